#include "manifests/tf_informar_motivo_remocao_pedido.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/connection.h"
#include "platform/ui/guard.h"

namespace ordax::manifests {

TF_InformarMotivoRemocaoPedido::TF_InformarMotivoRemocaoPedido(QWidget* parent) : ui::Form(parent) {
    setObjectName("F_InformarMotivoRemocaoPedido");
    Q_Motivo.sql() =
        "/*PRG # 4232*/\n"
        "SELECT id_motivo_remocao_rom_pedido, descricao FROM ordax_ven.motivo_remocao_rom_pedido\n"
        " ORDER BY id_motivo_remocao_rom_pedido";
    auto* raiz = new QVBoxLayout(this);
    rotulo_ = new QLabel(this);
    raiz->addWidget(rotulo_);
    DBLKMotivo = new QComboBox(this);
    DBLKMotivo->setMinimumWidth(320);
    raiz->addWidget(DBLKMotivo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    B_OK = new QPushButton(this);
    B_Cancela = new QPushButton(this);
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);
    raiz->addLayout(botoes);
    setExitButton(B_Cancela);
    ui::connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    ui::connectGuarded(B_Cancela, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    retranslateUi();
}

void TF_InformarMotivoRemocaoPedido::retranslateUi() {
    setWindowTitle(tr("Informe o Motivo da Remoção de Pedidos Romaneio"));
    rotulo_->setText(tr("Motivo"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
}

double TF_InformarMotivoRemocaoPedido::MotivoRemocao() {
    Q_Motivo.close();
    Q_Motivo.open();
    DBLKMotivo->clear();
    for (int row = 0; row < Q_Motivo.rowCount(); ++row)
        DBLKMotivo->addItem(QString::fromStdString(Q_Motivo.valueAt(row, 1).asString()),
                            QVariant::fromValue(Q_Motivo.valueAt(row, 0).asDouble()));
    DBLKMotivo->setCurrentIndex(-1);
    if (showModal() != ui::mrOk) return 0;
    return DBLKMotivo->currentData().toDouble();
}

void TF_InformarMotivoRemocaoPedido::B_OKClick() {
    if (DBLKMotivo->currentIndex() < 0 || DBLKMotivo->currentText().trimmed().isEmpty()) {
        ui::messageDlg("Por favor, informe o Motivo do Cancelamento!", ui::DlgType::Error, ui::mbOK);
        return;
    }
    const db::Value roteirizado = db::Connection::named("Data_Base")
                                      .scalar("/*PRG # 4232*/ SELECT 1 FROM ordax_ven.retorno_roteirizador_pedido rr\n"
                                              "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = rr.sequencial_pedido\n"
                                              " WHERE p.sequencial_romaneio = $1 LIMIT 1",
                                              {db::Value(romaneio)});
    if (roteirizado.isNull()) {
        FRoteirizado = false;
        setModalResult(ui::mrOk);
        return;
    }
    if (ui::messageDlg("Não é permitido remover individualmente os pedidos desse Romaneio porque ele foi roteirizado "
                       "automaticamente. Será necessário remover TODOS os pedidos de uma só vez. Confirma a operação?",
                       ui::DlgType::Confirmation, ui::mbYesNo) == ui::mrYes) {
        FRoteirizado = true;
        setModalResult(ui::mrOk);
    } else {
        setModalResult(ui::mrCancel);
    }
}

}  // namespace ordax::manifests
