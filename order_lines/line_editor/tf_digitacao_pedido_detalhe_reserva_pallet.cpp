/*
 * Shows pallets as tickable rows and spreads what the order line needs over them. B_GravaClick
 * copies each row's mark and available quantity into a list, and alocaPallets works on that list,
 * calling back for each insert. The callback reports whether the insert took effect, so the
 * allocation can react to a pallet that is no longer available. Everything runs in one
 * transaction.
 */
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_reserva_pallet.h"

#include <vector>

#include "framework/base_dados.h"
#include "framework/valores.h"
#include "order_lines/core/estoque_item_sql.h"
#include "order_lines/core/regras_estoque_item.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(TF_DigitacaoPedidoDetalheProduto& editor)
    : SelecaoReserva(editor, kSelecaoPallet, "F_DigitacaoPedidoDetalheReservaPallet") {
    ui::DataGrid* g = DBGridSelecao;
    ui::GridColumn& marca = g->addColumn("SELECIONADO", QString(), 30);
    marca.checkBox = true;
    g->addColumn("ID_PALLET", QString(), 80).readOnly = true;
    g->addColumn("CAMARA", QString(), 120).readOnly = true;
    g->addColumn("ENDERECO", QString(), 120).readOnly = true;
    g->addColumn("DATA_PRODUCAO", QString(), 130).readOnly = true;
    g->addColumn("DATA_VALIDADE", QString(), 130).readOnly = true;
    g->addColumn("QUANTIDADE", QString(), 70).readOnly = true;
    // Comes after the columns are added, because titulosColunas looks them up by field name.
    TF_DigitacaoPedidoDetalheReservaPallet::retranslateUi();
}

void TF_DigitacaoPedidoDetalheReservaPallet::titulosColunas() {
    const std::pair<const char*, QString> titulos[] = {
        {"SELECIONADO", QStringLiteral(" ")},
        {"ID_PALLET", tr("Pallet")},
        {"CAMARA", tr("Câmara")},
        {"ENDERECO", tr("Endereço")},
        {"DATA_PRODUCAO", tr("Menor Data Produção")},
        {"DATA_VALIDADE", tr("Menor Data Validade")},
        {"QUANTIDADE", tr("Disponível")}};
    for (const auto& [campo, titulo] : titulos)
        if (ui::GridColumn* c = DBGridSelecao->columnByField(campo)) c->caption = titulo;
    DBGridSelecao->applyColumns();
    setWindowTitle(tr("Detalhe - Seleção de Pallet"));
}

// Any answer but Yes leaves before the query or the database is touched.
void TF_DigitacaoPedidoDetalheReservaPallet::B_GravaClick() {
    if (ui::messageDlg("Deseja incluir os Pallet's selecionados na reserva?", ui::DlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    db::Query& q = Q_Selecao;
    std::vector<PalletSelecao> pallets;
    // Runs parallel to pallets: the entry at one index in both vectors must describe the same row.
    std::vector<db::Value> ids;
    if (q.active()) {
        q.first();
        while (!q.eof()) {
            // Unticked rows are added too, with a false mark, to keep the two vectors aligned.
            // With rows A unticked and B ticked, index 1 means B in both; skipping A in only one
            // of them would reserve the wrong pallet.
            pallets.push_back({framework::inteiro(q.fieldByName("SELECIONADO").value()) == 1,
                               framework::numero(q.fieldByName("QUANTIDADE").value())});
            ids.push_back(q.fieldByName("ID_PALLET").value());
            q.next();
        }
    }
    const db::Query& linha = editor_.pedido().Q_Item_Pedido;
    // All or nothing; a pallet another line took meanwhile is left out and covers nothing, and the
    // labels then show what was really reserved.
    db::Connection& c = framework::base();
    db::Transaction t(c);
    // Receives the line's quantity and what is already reserved for it, for example 100 and 40.
    // The callback answers true only when exactly one row was inserted, so a count of 0 tells the
    // allocation that this pallet covered nothing.
    alocaPallets(framework::numero(linha.fieldByName("QUANTIDADE").value()), editor_.totalReserva(), pallets,
                 [&](int indice, double quantidade) {
                     return db::run(c, kReservaPalletInsere,
                                    {{"sequencial_item_pedido", linha.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()},
                                     {"id_pallet", ids[size_t(indice)]},
                                     {"quantidade_reservada", db::Value(quantidade)}}) == 1;
                 });
    t.commit();
    // Runs after the commit, so whatever it reads back already includes the new reservations.
    concluiReserva();
}

}  // namespace ordax::order_lines
