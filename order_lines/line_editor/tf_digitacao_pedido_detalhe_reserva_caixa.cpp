/*
 * Shows boxes as tickable rows and turns the ticked ones into reservations for the current order
 * line. The constructor declares the columns by field name with empty captions, and titulosColunas
 * fills the captions in by the same names. B_GravaClick gathers the ticked lots from the query
 * first, then inserts them in one transaction and ends in concluiReserva.
 */
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_reserva_caixa.h"

#include <vector>

#include "framework/base_dados.h"
#include "framework/valores.h"
#include "order_lines/core/estoque_item_sql.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(TF_DigitacaoPedidoDetalheProduto& editor)
    : SelecaoReserva(editor, kSelecaoCaixa, "F_DigitacaoPedidoDetalheReservaCaixa") {
    ui::DataGrid* g = DBGridSelecao;
    ui::GridColumn& marca = g->addColumn("SELECIONADO", QString(), 30);
    // The mark is the one column here not set read-only, since it is the user's only input.
    marca.checkBox = true;
    g->addColumn("NUMERO_CAIXA", QString(), 90).readOnly = true;
    g->addColumn("ID_PALLET", QString(), 80).readOnly = true;
    g->addColumn("CAMARA", QString(), 110).readOnly = true;
    g->addColumn("ENDERECO", QString(), 110).readOnly = true;
    g->addColumn("DATA_PRODUCAO", QString(), 130).readOnly = true;
    g->addColumn("DATA_VALIDADE", QString(), 130).readOnly = true;
    // The qualified name fixes which version runs. A virtual call made in the base constructor
    // would not reach this class's overrides.
    TF_DigitacaoPedidoDetalheReservaCaixa::retranslateUi();
}

void TF_DigitacaoPedidoDetalheReservaCaixa::titulosColunas() {
    const std::pair<const char*, QString> titulos[] = {
        {"SELECIONADO", QStringLiteral(" ")},
        {"NUMERO_CAIXA", tr("Caixa")},
        {"ID_PALLET", tr("Pallet")},
        {"CAMARA", tr("Câmara")},
        {"ENDERECO", tr("Endereço")},
        {"DATA_PRODUCAO", tr("Data Produção")},
        {"DATA_VALIDADE", tr(" Data Validade")}};
    // A title whose field has no column is skipped, so removing a column does not break this loop.
    for (const auto& [campo, titulo] : titulos)
        if (ui::GridColumn* c = DBGridSelecao->columnByField(campo)) c->caption = titulo;
    DBGridSelecao->applyColumns();
    setWindowTitle(tr("Detalhe - Seleção de Caixas"));
}

void TF_DigitacaoPedidoDetalheReservaCaixa::B_GravaClick() {
    if (ui::messageDlg("Deseja incluir as Caixas selecionados na reserva?", ui::DlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    db::Query& q = Q_Selecao;
    std::vector<db::Value> caixas;
    if (q.active()) {
        q.first();
        while (!q.eof()) {
            // Only a mark of exactly 1 counts: marks 1, 0, 1 give two lots to insert.
            if (framework::inteiro(q.fieldByName("SELECIONADO").value()) == 1)
                caixas.push_back(q.fieldByName("ID_LOTE_ENTRADA").value());
            q.next();
        }
    }
    // With nothing ticked no transaction is opened, yet concluiReserva still runs.
    if (!caixas.empty()) {
        // All or nothing; a box another line took meanwhile is left out.
        db::Connection& c = framework::base();
        db::Transaction t(c);
        const db::Value linha = editor_.pedido().Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
        // The line's key was read once before the loop, so every box goes to the same order line.
        for (const db::Value& caixa : caixas)
            db::run(c, kReservaCaixaInsere, {{"sequencial_item_pedido", linha}, {"id_lote_entrada", caixa}});
        t.commit();
    }
    concluiReserva();
}

}  // namespace ordax::order_lines
