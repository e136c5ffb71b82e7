/*
 * Gives the shared reason dialog the removal reasons and, on OK, looks up whether the manifest
 * holds planned orders. The caller fills in romaneio, calls MotivoRemocao, and on a key other than
 * 0 reads FRoteirizado to choose between removing single orders and removing them all.
 */
#include "manifests/tf_informar_motivo_remocao_pedido.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/guard.h"

namespace ordax::manifests {

namespace {
// One planned order among those now on the manifest is enough. LIMIT 1 keeps the answer to a
// single row however many match.
const db::Statement kRoteirizado{"manifests.romaneio_roteirizado",
                                 "/*PRG # 4232*/ SELECT 1 FROM ordax_ven.retorno_roteirizador_pedido rr\n"
                                 "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = rr.sequencial_pedido\n"
                                 " WHERE p.sequencial_romaneio = :romaneio LIMIT 1"};
}  // namespace

TF_InformarMotivoRemocaoPedido::TF_InformarMotivoRemocaoPedido(QWidget* parent)
    : MotivoDialog(parent, "F_InformarMotivoRemocaoPedido",
                   "/*PRG # 4232*/\n"
                   "SELECT id_motivo_remocao_rom_pedido, descricao FROM ordax_ven.motivo_remocao_rom_pedido\n"
                   " ORDER BY id_motivo_remocao_rom_pedido") {
    retranslateUi();
}

void TF_InformarMotivoRemocaoPedido::retranslateUi() {
    setWindowTitle(tr("Informe o Motivo da Remoção de Pedidos Romaneio"));
    MotivoDialog::retranslateUi();
}

double TF_InformarMotivoRemocaoPedido::MotivoRemocao() {
    return escolheMotivo();
}

void TF_InformarMotivoRemocaoPedido::B_OKClick() {
    if (!motivoInformado()) return;
    if (!db::atMostOne(db::Connection::named("Data_Base"), kRoteirizado, {{"romaneio", romaneio}})) {
        // Clears what an earlier showing of the same dialog may have left.
        FRoteirizado = false;
        setModalResult(ui::mrOk);
        return;
    }
    if (ui::messageDlg(
            "Não é permitido remover individualmente os pedidos desse Romaneio porque ele foi roteirizado "
            "automaticamente. Será necessário remover TODOS os pedidos de uma só vez. Confirma a operação?",
            ui::DlgType::Confirmation, ui::mbYesNo) == ui::mrYes) {
        FRoteirizado = true;
        setModalResult(ui::mrOk);
    } else {
        // FRoteirizado is not touched here, so it means something only after a nonzero key.
        setModalResult(ui::mrCancel);
    }
}

}  // namespace ordax::manifests
