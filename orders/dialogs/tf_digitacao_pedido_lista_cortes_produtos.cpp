/*
 * Lists the pending and the discarded cuts of the editor's client and lets the ticked pending ones
 * be discarded or rescued into the editor's order. Each opening takes client, order and filter
 * afresh through the BeforeOpen hooks; AfterOpen then sets formats and which buttons work. The
 * ticks live in the FLAG column of the pending dataset: marca writes them, selecionados and
 * btnRecuperarClick read them, and they are cancelled before a reload. Writes go through
 * RegrasCortePedido, a rescue only after the credit checks.
 */
#include "orders/dialogs/tf_digitacao_pedido_lista_cortes_produtos.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "orders/core/corte_pedido_sql.h"
#include "orders/core/regras_corte_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/error.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

// A null stock or value enters the rescue selection as zero.
double numeroDoCorte(const db::Value& v) {
    return v.isNull() ? 0.0 : v.asDouble();
}

// The selected cut lines go to the statements through the global key list.
void escreveCortesSelecionados(const std::vector<int64_t>& itens) {
    // Given as a callback to descarta and resgata rather than called here, so the moment of
    // writing the keys is theirs.
    framework::SubstituiClausulaIn(kChaveCortesSelecionados, itens);
}

}  // namespace

int TF_DigitacaoPedidoListaCortesProdutos::tipoFiltro() const {
    return rbMeuPedido->isChecked() ? 1 : 0;
}

void TF_DigitacaoPedidoListaCortesProdutos::formShow() {
    TF_Single_Form5::formShow();
    FormShow();
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow() {
    // Each showing starts on the pending tab with fresh lists, whichever tab was left open.
    pgcCortes->setCurrentWidget(tabPendentes);
    reabre();
}

void TF_DigitacaoPedidoListaCortesProdutos::reabre() {
    // The ticks are marks of this screen: they go with the rows.
    if (Q_Pendentes.active()) Q_Pendentes.cancelUpdates();
    // Closed and opened again so that BeforeOpen binds the parameters anew; this is how a changed
    // filter takes effect.
    Q_Pendentes.close();
    Q_Pendentes.open();
    // A discard turns a pending cut into a discarded one, so both lists are read again. The grid
    // of this one is read-only, so there are no ticks to cancel.
    Q_Descartados.close();
    Q_Descartados.open();
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesBeforeOpen() {
    // Read from the editor at each opening, so the list follows the order as it stands then.
    Q_Pendentes.paramByName("CODIGO_CLIENTE").setValue(editor_.campo("CODIGO_CLIENTE").value());
    Q_Pendentes.paramByName("SEQUENCIAL_PEDIDO").setValue(editor_.campo("SEQUENCIAL_PEDIDO").value());
    Q_Pendentes.paramByName("LISTA_PEDIDOS").setInt(tipoFiltro());
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen() {
    // With no rows the commands, the marking buttons and the menu actions are all disabled; the
    // discard and rescue handlers test their button and so do nothing either.
    const bool linhas = !Q_Pendentes.isEmpty();
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             btnRecuperar, btnDescartar, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        b->setEnabled(linhas);
    Descartar1->setEnabled(linhas);
    Recuperar1->setEnabled(linhas);
    Q_Pendentes.fieldByName("VALOR_UNITARIO").setDisplayFormat("###,##0.0000");
    Q_Pendentes.fieldByName("VALOR_TOTAL_ITEM").setDisplayFormat("###,##0.00");
    Q_Pendentes.fieldByName("PESO_CORTE").setDisplayFormat("###,##0.000");
    Q_Pendentes.fieldByName("DISPONIVEL_PESO").setDisplayFormat("###,##0.000");
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosBeforeOpen() {
    Q_Descartados.paramByName("CODIGO_CLIENTE").setValue(editor_.campo("CODIGO_CLIENTE").value());
    Q_Descartados.paramByName("SEQUENCIAL_PEDIDO").setValue(editor_.campo("SEQUENCIAL_PEDIDO").value());
    Q_Descartados.paramByName("LISTA_PEDIDOS").setInt(tipoFiltro());
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen() {
    Q_Descartados.fieldByName("VALOR_UNITARIO").setDisplayFormat("###,##0.0000");
    Q_Descartados.fieldByName("PESO_CORTE").setDisplayFormat("###,##0.000");
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick() {
    reabre();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick() {
    marca(1);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick() {
    marca(0);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick() {
    marca(-1);
}

void TF_DigitacaoPedidoListaCortesProdutos::marca(int valor) {
    if (!Q_Pendentes.active() || Q_Pendentes.isEmpty()) return;
    // A tick still being edited is posted first, so that it counts below and the cursor can move
    // on.
    if (Q_Pendentes.editing()) Q_Pendentes.post();
    const int atual = Q_Pendentes.currentRow();
    const int flag = Q_Pendentes.fieldByName("FLAG").index();
    Q_Pendentes.disableControls();
    // The destructor switches the controls on again even when edit or post throws; otherwise the
    // grid would stay cut off from the dataset. On the normal path it runs after the cursor is
    // back on its row.
    struct Libera {
        db::Dataset& q;
        ~Libera() { q.enableControls(); }
    } libera{Q_Pendentes};
    for (int row = 0; row < Q_Pendentes.rowCount(); ++row) {
        const int tem = Q_Pendentes.valueAt(row, flag).isNull() ? 0 : int(Q_Pendentes.valueAt(row, flag).asInt());
        // With -1 a row at 1 becomes 0 and any other, null included, becomes 1. With 0 a null row
        // already reads as 0, is skipped and keeps its null.
        const int quer = valor < 0 ? (tem == 1 ? 0 : 1) : valor;
        if (tem == quer) continue;
        // edit works on the current row, so the cursor moves, but only to rows that change;
        // valueAt reads the others in place.
        Q_Pendentes.moveTo(row);
        Q_Pendentes.edit();
        Q_Pendentes.fieldByName("FLAG").setInt(quer);
        Q_Pendentes.post();
    }
    Q_Pendentes.moveTo(atual);
}

std::vector<int64_t> TF_DigitacaoPedidoListaCortesProdutos::selecionados() {
    std::vector<int64_t> itens;
    if (!Q_Pendentes.active()) return itens;
    // The last tick may still be in editing; unposted, it could be missing from the rows read
    // below.
    if (Q_Pendentes.editing()) Q_Pendentes.post();
    const int flag = Q_Pendentes.fieldByName("FLAG").index();
    const int item = Q_Pendentes.fieldByName("SEQUENCIAL_ITEM_PEDIDO").index();
    for (int row = 0; row < Q_Pendentes.rowCount(); ++row)
        if (!Q_Pendentes.valueAt(row, flag).isNull() && Q_Pendentes.valueAt(row, flag).asInt() == 1)
            itens.push_back(Q_Pendentes.valueAt(row, item).asInt());
    return itens;
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick() {
    if (!btnDescartar->isEnabled()) return;
    const std::vector<int64_t> itens = selecionados();
    if (itens.empty()) {
        ui::messageDlg(QStringLiteral("Não há itens selecionados para realizar o descarte!"), ui::DlgType::Warning,
                       ui::mbOK);
        return;
    }
    // Any answer other than Yes ends here, with nothing written and the ticks kept.
    if (ui::messageDlg(QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como corte a "
                                      "ser resgatado. Confirma Operação?"),
                       ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // If this throws, reabre is not reached and the list keeps its rows and ticks.
    RegrasCortePedido(framework::base()).descarta(itens, escreveCortesSelecionados);
    reabre();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick() {
    if (!btnRecuperar->isEnabled()) return;
    if (Q_Pendentes.editing()) Q_Pendentes.post();
    // All the rows are handed over, ticked or not; selecionaResgate chooses among them and adds up
    // the value.
    std::vector<CortePendente> linhas;
    linhas.reserve(size_t(Q_Pendentes.rowCount()));
    const int flag = Q_Pendentes.fieldByName("FLAG").index();
    const int item = Q_Pendentes.fieldByName("SEQUENCIAL_ITEM_PEDIDO").index();
    const int caixa = Q_Pendentes.fieldByName("DISPONIVEL_CAIXA").index();
    const int peso = Q_Pendentes.fieldByName("DISPONIVEL_PESO").index();
    const int valor = Q_Pendentes.fieldByName("VALOR_TOTAL_ITEM").index();
    for (int row = 0; row < Q_Pendentes.rowCount(); ++row) {
        const db::Value marca = Q_Pendentes.valueAt(row, flag);
        // Filled by position: item, ticked, boxes available, weight available, value. The last
        // three are all doubles, so the compiler would not notice a swap. A null FLAG means not
        // ticked.
        linhas.push_back({Q_Pendentes.valueAt(row, item).asInt(), !marca.isNull() && marca.asInt() == 1,
                          numeroDoCorte(Q_Pendentes.valueAt(row, caixa)),
                          numeroDoCorte(Q_Pendentes.valueAt(row, peso)),
                          numeroDoCorte(Q_Pendentes.valueAt(row, valor))});
    }
    const SelecaoResgate selecao = RegrasCortePedido::selecionaResgate(linhas);

    // creditoRecusa has already shown its message; the throw leaves before anything is written.
    // Credit is asked before the empty selection is tested, so a client over the limit gets the
    // credit warning even with nothing selected.
    if (creditoRecusa(selecao.valorPendente)) throw db::SilentAbort();
    if (selecao.selecionados == 0) {
        ui::messageDlg(QStringLiteral("Não há itens selecionados para recuperar!"), ui::DlgType::Warning, ui::mbOK);
        return;
    }
    RegrasCortePedido(framework::base())
        .resgata(editor_.campo("SEQUENCIAL_PEDIDO").asInt(), selecao.itens, escreveCortesSelecionados);
    if (Q_Pendentes.active()) Q_Pendentes.cancelUpdates();
    Q_Pendentes.close();
    Q_Pendentes.open();
    // A rescue closes the dialog, unlike a discard, which stays on the reloaded lists.
    setModalResult(ui::mrOk);
}

// Tests the credit limit first, then one of two others: the limit per day when TIPO_LIMITE_PEDIDO
// is "D", else the limit per order. The first one exceeded shows its box and ends the checks.
bool TF_DigitacaoPedidoListaCortesProdutos::creditoRecusa(double valorPendente) {
    // The client row of the order, as the credit checks read it.
    db::Query& cliente = editor_.Q_Cliente;
    // This is the editor's own query, not a copy: it is reopened for the order's client and
    // company and stays open afterwards.
    cliente.close();
    cliente.paramByName("CODIGO_ENTIDADE").setValue(editor_.campo("CODIGO_ENTIDADE_CLIENTE").value());
    cliente.paramByName("CODIGO_EMPRESA").setValue(editor_.campo("CODIGO_EMPRESA").value());
    cliente.open();
    // Always returns true, so a refusal is shown and reported in one return statement.
    const auto recusa = [](const char* texto) {
        ui::interaction().messageBox(QString::fromUtf8(texto), QStringLiteral(".:: Advertência ::."),
                                     ui::BoxIcon::Warning, ui::mbOK);
        return true;
    };
    if (editor_.UltrapassouLimiteCredito(valorPendente, true))
        return recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    // No client row, no such column or a null value all fall back to the limit per order.
    const db::Field* tipo = cliente.active() && !cliente.isEmpty() ? cliente.findField("TIPO_LIMITE_PEDIDO") : nullptr;
    const bool porDia = tipo && !tipo->isNull() && tipo->asString() == "D";
    if (!porDia && editor_.UltrapassouLimitePedido(valorPendente))
        return recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    if (porDia && editor_.UltrapassouLimiteDia(valorPendente))
        return recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    return false;
}

}  // namespace ordax::orders
