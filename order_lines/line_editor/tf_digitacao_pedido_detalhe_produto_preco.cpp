// The line editor's pricing: the line's own price table, the checks that it fits the order, the
// price proposed from the pipeline and its label, and the FIFO campaigns a line may take.
#include <QLabel>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "order_lines/core/preco_item_sql.h"
#include "order_lines/core/regras_preco_item.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

namespace {

using framework::base;
using framework::inteiro;
using framework::numero;

}  // namespace

// Uses the parameters the order list already holds when they are those of the order's company, and
// otherwise queries them. The result is null when the company has no row, so callers must allow
// for that.
db::Value TF_DigitacaoPedidoDetalheProduto::parametroPreco(const char* coluna) const {
    const db::Value empresa = cabecalho("CODIGO_EMPRESA").value();
    orders::TF_DigitacaoPedido& l = lista();
    if (l.temParametrosDe(empresa)) return l.parametroDaEmpresa(empresa, coluna);
    const auto p = db::atMostOne(base(), kParametrosPrecoItem, {{"empresa", empresa}});
    return p ? (*p)[coluna] : db::Value();
}

void TF_DigitacaoPedidoDetalheProduto::mostraTabelaPrecoItem() {
    // With this setting off, the lines all follow the order's table and the combo is hidden;
    // vSequencialTabelaPreco must still be set, since the product search and the pricing use it.
    vMultiTabelaAppPedido = inteiro(lista().configuracao("MULTI_TABELA_APP_PEDIDO")) == 1;
    pnlTabelaPreco->setVisible(vMultiTabelaAppPedido);
    const db::Value tabelaPedido = cabecalho("SEQUENCIAL_TABELA_PRECO").value();
    if (!vMultiTabelaAppPedido) {
        vSequencialTabelaPreco = numero(tabelaPedido);
        return;
    }
    // The tables the order's client or agent may use, of the order's unit variation.
    const orders::ConsultaTabelaPreco consulta = pedido_.alimentaSqlTabelaPreco("P");
    db::Query& t = Q_TabelaPreco;
    t.close();
    // The order's own query is wrapped as a subselect, so the extra filters apply to its result
    // without any change to its text.
    std::string sql = "SELECT TMP.* FROM (" + consulta.sql->text() +
                      ") TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA";
    const bool variacao = inteiro(cabecalho("VARIACAO_UNIDADE_VENDIDA").value()) == 1;
    // The parameter exists in the SQL only under this condition, so its binding below has to stay
    // under the same one.
    if (variacao) sql += " AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA";
    t.sql() = sql;
    for (const auto& [nome, valor] : consulta.parametros) t.paramByName(nome).setValue(valor);
    t.paramByName("VARIACAO_UNIDADE_VENDIDA").setValue(cabecalho("VARIACAO_UNIDADE_VENDIDA").value());
    if (variacao) t.paramByName("TIPO_QTDE_NEGOCIADA").setValue(cabecalho("TIPO_QTDE_NEGOCIADA").value());
    t.open();
    cmbTabelaPreco->setListSource(&DS_TabelaPreco, "SEQUENCIAL_TABELA_PRECO", "DESCRICAO");
    if (insercao()) {
        cmbTabelaPreco->setEnabled(true);
        // A new line starts on the order's table or, if that is not in the list, on the first one.
        // The choice is also written to the line, because the combo's handlers look the table up
        // from there.
        if (!t.locate("SEQUENCIAL_TABELA_PRECO", tabelaPedido)) t.first();
        if (!t.isEmpty()) item("SEQUENCIAL_TABELA_PRECO").setValue(t.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
    } else {
        // The table of an existing line is fixed: the combo only shows it.
        cmbTabelaPreco->setEnabled(false);
        t.locate("SEQUENCIAL_TABELA_PRECO", item("SEQUENCIAL_TABELA_PRECO").value());
    }
    cmbTabelaPreco->refresh();
    // An empty list falls back on the order's table, so that pricing still has a table to work
    // with.
    const db::Value atual = t.isEmpty() ? db::Value() : t.fieldByName("SEQUENCIAL_TABELA_PRECO").value();
    vSequencialTabelaPreco = numero(atual.isNull() ? tabelaPedido : atual);
}

// A table that is not found does not forbid the change; only a value other than 1 does.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double tabela) {
    const auto tipo = db::atMostOne(base(), kPermiteAlterarPreco, {{"tabela", tabela}});
    return !tipo || inteiro((*tipo)[0]) == 1;
}

// A refusal does not come back as false: it is shown and then thrown as SilentAbort, which stops
// the save or exit that asked. With a single table for the order there is nothing to check.
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
    if (!vMultiTabelaAppPedido || !Q_TabelaPreco.active() || Q_TabelaPreco.isEmpty()) return true;
    EntradaTabelaItem e;
    e.numeroTabela = Q_TabelaPreco.fieldByName("NUMERO_TABELA").value();
    e.condicao = cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
    e.representante = cabecalho("CODIGO_REPRESENTANTE").value();
    e.cliente = cabecalho("CODIGO_CLIENTE").value();
    e.empresa = cabecalho("CODIGO_EMPRESA").value();
    e.descentralizada = inteiro(parametroPreco("TABELA_PRECO_DESCENTRALIZADA")) == 1;
    if (const auto recusa = recusaTabelaPrecoItem(base(), e)) {
        ui::messageDlg(QString::fromStdString(*recusa), ui::DlgType::Warning, ui::mbOK);
        throw db::SilentAbort();
    }
    return true;
}

namespace {

// The table the combo shows now, in the list.
db::Value tabelaDoCombo(db::Query& tabelas, const db::Field& daLinha) {
    if (!tabelas.active() || tabelas.isEmpty()) return {};
    // Moves the list's cursor to the line's table. validaTabelaPrecoItem later reads NUMERO_TABELA
    // from the current row, so it depends on this position.
    tabelas.locate("SEQUENCIAL_TABELA_PRECO", daLinha.value());
    return tabelas.fieldByName("SEQUENCIAL_TABELA_PRECO").value();
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp() {
    const db::Value tabela = tabelaDoCombo(Q_TabelaPreco, item("SEQUENCIAL_TABELA_PRECO"));
    if (tabela.isNull() || numero(tabela) == vSequencialTabelaPreco) return;
    // Set before the product's exit runs and before the check. It also makes cmbTabelaPrecoExit
    // see no change afterwards, so the same choice is not handled twice.
    vSequencialTabelaPreco = numero(tabela);
    // Another table: the product chosen under the old one goes.
    item("CODIGO_PRODUTO").clear();
    item("NOME").clear();
    // With the code now empty this exit skips the product checks, closes the quota and hides the
    // campaign panel.
    Codigo_ProdutoExit();
    validaTabelaPrecoItem();
}

// Catches a table change that cmbTabelaPrecoCloseUp has not handled yet; after that handler has
// run, the two values are equal and this returns at once.
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit() {
    const db::Value tabela = tabelaDoCombo(Q_TabelaPreco, item("SEQUENCIAL_TABELA_PRECO"));
    if (tabela.isNull() || numero(tabela) == vSequencialTabelaPreco) return;
    vSequencialTabelaPreco = numero(tabela);
    item("CODIGO_PRODUTO").clear();
    item("NOME").clear();
    validaTabelaPrecoItem();
}

// Asks the price pipeline for the current line and returns the proposed price without writing it
// to the line. The product comes from sequencial_produto and pedido_.sequencial_linha, which
// Codigo_ProdutoExit sets, so they must be up to date before the call.
double TF_DigitacaoPedidoDetalheProduto::PrecoTabelaDoItem(const QString&) {
    lb_descricao_preco->clear();
    // The weight the pipeline prices by: a unit line weighs its units by the average shown.
    auto media = [this] {
        QString t = lbMedia->text().trimmed();
        // The label uses a point for thousands and a comma for decimals: "1.234,500" becomes
        // "1234.500" and is read as 1234.5. Text that is not a number gives 0, which starts the
        // fallback below.
        t.remove('.');
        t.replace(',', '.');
        bool ok = false;
        const double n = t.toDouble(&ok);
        return ok ? n : 0.0;
    };
    double fator = media();
    if (fator <= 0) {
        // The label may not have been filled yet, so the average is worked out once and read
        // again.
        MediaPesoExpedido();
        fator = media();
    }
    // Without any average a unit is weighed as 1, since a factor of 0 would ask for the price of a
    // weight of 0.
    if (fator <= 0) fator = 1;

    const orders::TF_DigitacaoPedido& l = lista();
    const db::Dataset& h = *pedido_.MainTable;
    const double quantidade = numero(item("QUANTIDADE").value());
    double peso = 0, quantidadePrevista = 0;
    if (l.vExibirQtdeNegociadaMixProduto) {
        const double prevista = numero(h.fieldByName("QUANTIDADE_PREVISTA").value());
        const double total = numero(item("TOTAL_QUANTIDADE_ITEM").value());
        // The larger of the planned quantity and the items' total counts: 500 planned and 620
        // entered gives 620. The weight stays 0 in this mode.
        quantidadePrevista = total > prevista ? total : prevista;
    } else {
        // A quantity in kilos is the weight itself. Otherwise the average converts it: 10 units at
        // 12.5 give a weight of 125.
        peso = item("TIPO_UNIDADE_MEDIDA").asString() == "P" || item("TIPO_UNIDADE_MEDIDA").asString() == "KG"
                   ? quantidade
                   : quantidade * fator;
    }
    // Fills pedido_.Q_PPL_TABELA_PRECO, which is read right below. The campaign is one of the
    // parameters, so a new campaign can mean a new price.
    pedido_.AbrePrecoTabelaPPL(vSequencialTabelaPreco, sequencial_produto,
                               l.Q_Empresa.fieldByName("CODIGO_EMPRESA").value(), h.fieldByName("CODIGO_CLIENTE").value(),
                               h.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value(),
                               h.fieldByName("DATA_EMISSAO").value(), pedido_.sequencial_linha,
                               h.fieldByName("SEQUENCIAL_REGIAO_VENDA").value(),
                               h.fieldByName("CODIGO_REPRESENTANTE").value(), h.fieldByName("ID_ESPECIE_COBRANCA").value(),
                               h.fieldByName("ID_SECAO_COMERCIAL").value(), peso, quantidadePrevista,
                               item("SEQUENCIAL_ITEM_PEDIDO").value(), item("ID_CAMPANHA_FIFO").value());
    const db::Query& p = pedido_.Q_PPL_TABELA_PRECO;
    PrecosPipeline precos;
    // Without a row the prices keep their initial values, and precoProposto still decides on the
    // price and the label.
    if (!p.isEmpty()) {
        precos.minimo = numero(p.fieldByName("PRECO_MINIMO").value());
        precos.tabela = numero(p.fieldByName("PRECO_TABELA").value());
        precos.liberado = numero(p.fieldByName("PRECO_LIBERADO").value());
        precos.promocao = numero(p.fieldByName("PRECO_PROMOCAO").value());
        precos.acordo = numero(p.fieldByName("PRECO_ACORDO").value());
    }
    const PrecoProposto proposto = precoProposto(precos);
    // Kept for later use beside the returned price, because the proposed price need not be the
    // table's.
    v_preco_tabela = proposto.precoTabela;
    lb_descricao_preco->setText(QString::fromStdString(rotuloPreco(proposto)));
    return proposto.preco;
}

void TF_DigitacaoPedidoDetalheProduto::ofereceCampanha() {
    // Called at the end of each product exit that was not refused, so it must also cope with a
    // cleared product, for which no campaign is offered.
    if (framework::texto(item("CODIGO_PRODUTO").value()).trimmed().isEmpty()) {
        PnlItemPedidoCampanhaFIFO->setVisible(false);
        return;
    }
    const auto campanha = db::atMostOne(base(), kCampanhasDoItem,
                                        {{"empresa", cabecalho("CODIGO_EMPRESA").value()},
                                         {"data", cabecalho("DATA_EMISSAO").value()},
                                         {"produto", sequencial_produto},
                                         {"numero_tabela", cabecalho("NUMERO_TABELA").value()},
                                         {"entidade", cabecalho("CODIGO_ENTIDADE_REPRESENTANTE").value()}});
    if (campanha) {
        // The panel is shown first, then its box takes the focus, so the user is led to the
        // campaign right after the product.
        PnlItemPedidoCampanhaFIFO->setVisible(true);
        if (edtI_CamanhaFIFO->isEnabled()) edtI_CamanhaFIFO->setFocus();
    } else {
        PnlItemPedidoCampanhaFIFO->setVisible(false);
        // The panel is hidden now, so a campaign left from the former product could neither be
        // seen nor removed by the user. The test keeps a line without a campaign from being
        // changed.
        if (numero(item("ID_CAMPANHA_FIFO").value()) != 0) item("ID_CAMPANHA_FIFO").clear();
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick() {
    if (edtI_CamanhaFIFO->isEnabled() && edtI_CamanhaFIFO->isVisible()) edtI_CamanhaFIFO->setFocus();
    framework::TF_PesquisaGlobal5 pesquisa(this);
    pesquisa.setWindowTitle("Pesquisa Campanha FIFO");
    const db::Value escolhida =
        pesquisa.Open(kPesquisaCampanhaItem.text(), 1, 2, 3, framework::pgWordSearch, "",
                      {{"produto", item("CODIGO_PRODUTO").value()},
                       {"data", cabecalho("DATA_EMISSAO").value()},
                       {"empresa", cabecalho("CODIGO_EMPRESA").value()}});
    pesquisa.setWindowTitle("Pesquisa");
    if (escolhida.isNull()) return;
    db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.editing()) q.edit();
    item("ID_CAMPANHA_FIFO").setValue(escolhida);
    edtI_CamanhaFIFO->refresh();
    // The chosen campaign goes through the same checks and repricing as a typed one.
    edtI_CamanhaFIFOExit();
}

// Checks the campaign and takes its description and price to the line. An unknown or expired
// campaign ends in SilentAbort, so the quota at the end is read only for an accepted campaign or
// for none.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit() {
    db::Query& q = pedido_.Q_Item_Pedido;
    const auto grava = [&](const char* coluna, const db::Value& v) {
        if (item(coluna).value() == v) return;
        if (!q.editing()) q.edit();
        item(coluna).setValue(v);
    };
    const db::Value campanha = item("ID_CAMPANHA_FIFO").value();
    const QString produto = framework::texto(item("CODIGO_PRODUTO").value());
    // Null and 0 both mean no campaign; in that case only the description is cleared.
    if (numero(campanha) != 0) {
        const auto descricao = db::atMostOne(base(), kDescricaoCampanhaItem, {{"campanha", campanha}});
        if (descricao) {
            if (!CampanhaVigente(produto)) {
                ui::messageDlg("Data de vigência da campanha " + framework::texto(campanha) +
                                   " está fora da data de emissão deste pedido!",
                               ui::DlgType::Warning, ui::mbOK);
                // The campaign's number stays on the line for the user to correct, but neither its
                // description nor its price has been written yet.
                if (edtI_CamanhaFIFO->isEnabled()) edtI_CamanhaFIFO->setFocus();
                throw db::SilentAbort();
            }
            grava("DESCRICAO_CAMPANHA", (*descricao)[0]);
            // The campaign number is already on the line, and PrecoTabelaDoItem reads it from
            // there, so the price returned is the one for this campaign.
            grava("VALOR_UNITARIO", db::Value(PrecoTabelaDoItem(produto)));
        } else if (edtI_CamanhaFIFO->isEnabled() && edtI_CamanhaFIFO->isVisible()) {
            ui::messageDlg("Não foi localizado Campanha. Por favor verifique.", ui::DlgType::Warning, ui::mbOK);
            // An unknown campaign is refused only while its box is open and visible, since the
            // user could not correct it otherwise. The old description is removed so that it does
            // not stand beside the wrong number.
            grava("DESCRICAO_CAMPANHA", db::Value());
            edtI_CamanhaFIFO->setFocus();
            throw db::SilentAbort();
        }
    } else {
        grava("DESCRICAO_CAMPANHA", db::Value());
    }
    // The quota query has the campaign among its parameters, so it is read again even when the
    // campaign was removed, provided the product code is known.
    if (!produto.trimmed().isEmpty() && RetornaSequencialProduto(numero(item("CODIGO_PRODUTO").value())) > 0)
        reabreDisponibilidade();
}

bool TF_DigitacaoPedidoDetalheProduto::CampanhaVigente(const QString& codigoProduto) {
    // Without a product a campaign counts as not in force, and no query is made. Otherwise the
    // order's issue date is checked, not the current day, so an older order is judged by its own
    // date.
    if (codigoProduto.trimmed().isEmpty()) return false;
    return db::atMostOne(base(), kCampanhaVigenteItem,
                         {{"campanha", item("ID_CAMPANHA_FIFO").value()},
                          {"empresa", cabecalho("CODIGO_EMPRESA").value()},
                          {"data", cabecalho("DATA_EMISSAO").value()},
                          {"produto", db::Value(codigoProduto.trimmed().toStdString())}})
        .has_value();
}

}  // namespace ordax::order_lines
