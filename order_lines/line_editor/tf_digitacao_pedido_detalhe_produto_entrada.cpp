// The line editor's "Geral" tab: choosing the line's product and the checks that guard it, the unit
// type and shipping mode, the quantities and their shipped-quantity guard, the average weight, the
// line total, the commission proposal and rights, and the keyboard flow that saves a line and
// starts the next.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <stdexcept>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "order_lines/core/item_pedido_sql.h"
#include "order_lines/core/preco_item_sql.h"
#include "order_lines/core/regras_item_pedido_editor.h"
#include "order_lines/core/regras_preco_item.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

namespace {

using framework::base;
using framework::inteiro;
using framework::numero;

// The product box's code as typed, trimmed.
QString codigoDigitado(const db::Field& f) {
    // Callers test the result with isEmpty(), so a code of blanks counts as no product.
    return framework::texto(f.value()).trimmed();
}

}  // namespace

// focusChanged belongs to the whole application, so one connection serves the product box and the
// three quantity boxes, and the handler has to sort out which widget took the focus.
void TF_DigitacaoPedidoDetalheProduto::ligaEventosEntrada() {
    // Entering the product and the quantity boxes records what they held.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        // The new widget is null when the focus leaves the application, and it may belong to
        // another window. Both cases must stop here, before the comparison with this editor's
        // boxes.
        if (!agora || !isAncestorOf(agora)) return;
        ui::guarded([&] {
            if (agora == Codigo_Produto) Codigo_ProdutoEnter();
            else if (agora == DBEdit2 || agora == edtQtdeExpedido || agora == DBEdit10) DBEdit2Enter();
        });
    });
    ui::connectGuarded(cmbTabelaPreco, qOverload<int>(&QComboBox::activated), this,
                       [this](int) { cmbTabelaPrecoCloseUp(); });
}

// Old_produto is what Codigo_ProdutoExit compares with the code it finds. Entering with 100 and
// leaving with 200 counts as a change and brings in the new product's defaults; leaving with 100
// does not.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter() {
    Old_produto = codigoDigitado(item("CODIGO_PRODUTO"));
    DBEdit3->setEnabled(true);
}

// Lets the user pick the product from a search and then runs the same exit as a typed code.
// Focusing the box first makes Codigo_ProdutoEnter record the former code before the choice
// overwrites it.
void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick() {
    if (!B_Produto->isEnabled()) return;
    if (Codigo_Produto->isEnabled() && Codigo_Produto->isVisible()) Codigo_Produto->setFocus();
    // The search takes the table, price type, payment condition and NOTA_DEVOLUCAO that
    // Codigo_ProdutoExit checks again afterwards, so keep the two parameter lists in step.
    const db::Value escolhido = framework::TF_PesquisaGlobal5(this).Open(
        kPesquisaProdutoItem.text(), 2, 1, 3, framework::pgWordSearch, "",
        {{"representante", cabecalho("CODIGO_REPRESENTANTE").value()},
         {"tabela", vSequencialTabelaPreco},
         {"tipo_preco", cabecalho("TIPO_PRECO").value()},
         {"condicao", cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
         {"nota", cabecalho("NOTA_DEVOLUCAO").value()}});
    // Nothing was chosen: the line keeps its product and the dataset is not put into edit.
    if (escolhido.isNull()) return;
    db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.editing()) q.edit();
    item("CODIGO_PRODUTO").setValue(escolhido);
    Codigo_Produto->refresh();
    // The value was set by code and the focus may still be in the box, so the exit is called by
    // hand to run the checks and fill the dependent fields.
    Codigo_ProdutoExit();
}

// Checks the product and fills what depends on it, in a fixed order: the price table, a new line's
// defaults, the agent's right to the product's line, the blocking, then stock and price. A check
// that fails keeps the later steps from running on a refused product.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit() {
    db::Query& q = pedido_.Q_Item_Pedido;
    // Writes only a value that differs. Passing through the box without a change therefore does
    // not put the line into edit.
    const auto grava = [&](const char* coluna, const db::Value& v) {
        if (item(coluna).value() == v) return;
        if (!q.editing()) q.edit();
        item(coluna).setValue(v);
    };
    const orders::TF_DigitacaoPedido& l = lista();
    // The quota shown belongs to the former product. It is closed before the checks, so a refusal
    // does not leave it standing beside another code; it opens again once the new
    // SEQUENCIAL_PRODUTO is on the line.
    fechaDisponibilidade();
    const QString codigo = codigoDigitado(item("CODIGO_PRODUTO"));
    if (!codigo.isEmpty()) {
        New_produto = codigo;
        const db::Value codigoProduto(codigo.toStdString());
        const db::Value nota = cabecalho("NOTA_DEVOLUCAO").value();
        if (!db::atMostOne(base(), kProdutoNaTabelaItem,
                           {{"codigo_produto", codigoProduto},
                            {"tabela", vSequencialTabelaPreco},
                            {"tipo_preco", cabecalho("TIPO_PRECO").value()},
                            {"condicao", cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                            {"nota", nota}})) {
            // The code is cleared before the focus goes back, so that Codigo_ProdutoEnter, if the
            // focus had moved on, records the cleared value as the old one. The SilentAbort then
            // also stops whatever called this exit, such as a save.
            grava("CODIGO_PRODUTO", db::Value());
            grava("NOME", db::Value());
            if (Codigo_Produto->isEnabled()) Codigo_Produto->setFocus();
            ui::messageDlg("Este produto não pertence à tabela de preço selecionada ! ", ui::DlgType::Warning, ui::mbOK);
            throw db::SilentAbort();
        }
        const auto produto = db::atMostOne(base(), kProdutoEntradaItem,
                                           {{"codigo_produto", codigoProduto},
                                            {"representante", cabecalho("CODIGO_REPRESENTANTE").value()}});
        // Gives null for every column when no product was read. After the check of the agent's
        // line below, which returns in that case, a product is certain to exist.
        const auto col = [&](const char* nome) { return produto ? (*produto)[nome] : db::Value(); };
        const bool mudou = New_produto != Old_produto;

        // A new line takes the product's unit and shipping defaults.
        if (insercao() && mudou && nota.isNull() && produto) {
            // Material type "S" has its shipping mode set to "B" with the radio group closed, and
            // so has every product under the simplified manual process. Otherwise
            // FORMA_EXPEDICAO_PADRAO decides: "L" gives "L", and any other value or null gives
            // "B".
            if (framework::texto(col("TIPO_MATERIAL")) != "S") {
                if (l.ProcessoSimplificadoExpedicaoManual) {
                    AdrockDBRadioGroup2->setEnabled(false);
                    grava("MODO_EMBARQUE", db::Value("B"));
                } else {
                    // (An indirect export line ships by hand: its group joins the editor with the
                    // export boxes.)
                    const bool leitor = framework::texto(col("FORMA_EXPEDICAO_PADRAO")) == "L";
                    grava("MODO_EMBARQUE", db::Value(leitor ? "L" : "B"));
                }
            } else {
                AdrockDBRadioGroup2->setEnabled(false);
                grava("MODO_EMBARQUE", db::Value("B"));
            }
            grava("DESC_UNIDADE_PRODUTO", col("DESC_UNIDADE_PRODUTO"));
            // A product without a unit type of its own leaves the line's.
            if (!col("TIPO_UNIDADE_EXPEDICAO").isNull()) grava("TIPO_UNIDADE_MEDIDA", col("TIPO_UNIDADE_EXPEDICAO"));
            grava("CODIGO_UNIDADE_MEDIDA", col("UNIDADE_PESO_ESTOQUE"));
        }

        // The agent must sell the product's line: the box is cleared, the entry goes on.
        if (!produto || !col("LINHA_LIBERADA").asBool()) {
            // This refusal returns instead of throwing, so the caller goes on. The return also
            // skips the commission, stock and campaign steps at the end, and the quota stays
            // closed.
            ui::messageDlg("Este produto pertence a uma linha que não está liberada para o agente.\n"
                           "Verifique as preferências do cadastro do agente.",
                           ui::DlgType::Warning, ui::mbOK);
            grava("CODIGO_PRODUTO", db::Value());
            if (Codigo_Produto->isEnabled()) Codigo_Produto->setFocus();
            return;
        }

        // Uses the codes recorded on entry, so leaving the box with the same product keeps the
        // destination already chosen.
        if (mudou) {
            grava("PERMITE_CARREGAR_PRODUCAO_DIA", col("PERMITE_CARREGAR_PRODUCAO_DIA"));
            const bool cco = framework::texto(col("TIPO_CLASSIFICACAO")) == "CCO";
            for (QWidget* w : std::initializer_list<QWidget*>{lblMercadoDestino, dbedtDestinoAbate, btnDestinoAbate,
                                                              lblDescDestinoAbate})
                w->setVisible(cco);
            // The destination boxes are hidden for this product, so their values are emptied too;
            // otherwise the former product's destination would stay on the line where the user
            // can't see it.
            if (!cco) {
                grava("ID_DESTINO_ABATE", db::Value());
                grava("DESCRICAO_DESTINO_ABATE", db::Value());
            }
        }
        grava("NOME", col("DESCRICAO"));

        // Here the code stays in the box, unlike in the two refusals above. The abort comes before
        // the stock and the price are read for the blocked product.
        if (framework::texto(col("BLOQUEIO")) == "B") {
            ui::interaction().messageBox("Não é possível realizar esta operação com um material bloqueado",
                                         "Material bloqueado", ui::BoxIcon::Warning, ui::mbOK);
            if (Codigo_Produto->isEnabled()) Codigo_Produto->setFocus();
            throw db::SilentAbort();
        }

        // The discount is open where the agent's line grants one.
        const bool desconto = numero(col("DESCONTO_LINHA")) != 0;
        DBEdit5->setEnabled(desconto);
        DBEdit5->setStyleSheet(desconto ? QString() : QStringLiteral("background-color: silver;"));
        // A null line keeps the last sequencial_linha. This value and sequencial_produto are what
        // PrecoTabelaDoItem hands to the price pipeline, so both must be set before the price is
        // asked for below.
        if (!col("SEQUENCIAL_LINHA").isNull()) pedido_.sequencial_linha = numero(col("SEQUENCIAL_LINHA"));
        sequencial_produto = numero(col("SEQUENCIAL_PRODUTO"));
        grava("SEQUENCIAL_PRODUTO", col("SEQUENCIAL_PRODUTO"));
        // Must follow the write of SEQUENCIAL_PRODUTO, because the quota query takes its product
        // from the line and not from sequencial_produto.
        reabreDisponibilidade();

        // Collects the facts from which escrevePrecoNaSaidaProduto decides whether the table price
        // may replace the line's price. The decision itself stays out of the form.
        EntradaEscritaPreco e;
        e.qtdeNegociadaPorItem = l.vQtdeNegociadaPorItem;
        e.insercao = insercao();
        e.alteraPreco = AlteraPreco;
        e.condicaoDescontoAcrescer = numero(cabecalho("CONDICAO_DESCONTO_ACRESCER").value()) == 1;
        e.precoNulo = item("VALOR_UNITARIO").isNull();
        // Compares with the field's oldValue() and not with Old_produto, so it can differ from
        // mudou. With oldValue() still 100, going to 200 and in a second visit back to 100 makes
        // mudou true and produtoMudou false.
        e.produtoMudou = item("CODIGO_PRODUTO").value() != item("CODIGO_PRODUTO").oldValue();
        if (!e.qtdeNegociadaPorItem && e.insercao && pedido_.vExigeInfQtdeAuxiliar == 1)
            grava("CODIGO_UNIDADE_MEDIDA", col("UNIDADE_PESO_ESTOQUE"));
        // PrecoTabelaDoItem runs the pipeline and changes the price label and v_preco_tabela, so
        // it is called only when the price will be written.
        if (escrevePrecoNaSaidaProduto(e)) grava("VALOR_UNITARIO", db::Value(PrecoTabelaDoItem(codigo)));
    }

    // From here on the steps also run for an empty code, which is how a cleared product gets its
    // campaign panel hidden by ofereceCampanha.
    propoeComissao();
    if (!codigo.isEmpty()) {
        Estoque_Vendas(numero(item("CODIGO_PRODUTO").value()));
        // The client's own product code is looked up only while the field is null, so a code
        // already on the line is not overwritten. Without an earlier one the field stays as it is.
        if (pedido_.vExigeInfPedidoCompraXML == 1 && item("CODIGO_PRODUTO_CLIENTE").isNull()) {
            const auto anterior = db::atMostOne(base(), kCodigoProdutoClienteAnterior,
                                                {{"produto", sequencial_produto},
                                                 {"cliente", cabecalho("CODIGO_CLIENTE").value()},
                                                 {"empresa", cabecalho("CODIGO_EMPRESA").value()},
                                                 {"pedido", cabecalho("SEQUENCIAL_PEDIDO").value()}});
            if (anterior) grava("CODIGO_PRODUTO_CLIENTE", (*anterior)[0]);
        }
    }
    ofereceCampanha();
    HabilitaFormaExpedicao();
}

// Proposes the rate for the line's product and table. It does nothing unless the order's
// commission row exists, its fourth column is 1 and the user may see commissions.
void TF_DigitacaoPedidoDetalheProduto::propoeComissao() {
    const auto comissao =
        db::atMostOne(base(), kComissaoPedidoItem, {{"pedido", cabecalho("SEQUENCIAL_PEDIDO").value()}});
    if (!comissao || inteiro((*comissao)[3]) != 1 || permiteVisualizarComissao != 1) return;
    // An agent without a rate for the product earns none.
    const double proposta = numero(db::one(base(), kComissaoProdutoItem,
                                           {{"pedido", cabecalho("SEQUENCIAL_PEDIDO").value()},
                                            {"produto", item("SEQUENCIAL_PRODUTO").value()},
                                            {"tabela", item("SEQUENCIAL_TABELA_PRECO").value()}})[0]);
    db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.editing()) q.edit();
    // A line being inserted always takes the proposal, while a stored line keeps its own rate
    // unless it is null.
    if (insercao() || item("COMISSAO").isNull()) item("COMISSAO").setDouble(proposta);
    // The reference is the proposal even when the line keeps another rate. With 3 on a stored line
    // and 5 proposed, the line stays at 3 and ValidaPermissaoUsuario judges a new rate against 5.
    OldComissao = proposta;
    mostraComissao(true);
}

// Returns false after it has told the user the reason, so a caller only needs to stop and should
// not show a second message.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double Value) {
    const auto recusa = recusaComissao(permiteVisualizarComissao, modoAlteracaoComissao, OldComissao, Value);
    if (!recusa) return true;
    ui::messageDlg(QString::fromStdString(*recusa), ui::DlgType::Information, ui::mbOK);
    return false;
}

// The quantity was entered in the former unit, so a change of unit empties it instead of letting
// 10 units be read as 10 kilos. A quantity that is already null leaves the dataset out of edit.
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick() {
    db::Query& q = pedido_.Q_Item_Pedido;
    if (item("QUANTIDADE").isNull()) return;
    if (!q.editing()) q.edit();
    item("QUANTIDADE").clear();
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit() {
    db::Query& q = pedido_.Q_Item_Pedido;
    if (q.editing()) {
        item("QUANTIDADE").setDisplayFormat("###,###,##0.000");
        // Any stored type other than "U" is described as kilos. The comparison before the write
        // avoids marking the line as changed for the same text.
        const db::Value desc(tipoUnidadeGravado(item("TIPO_UNIDADE_MEDIDA").asString()) != "U" ? "QUILOS" : "UNIDADE");
        if (item("DESC_UNIDADE").value() != desc) item("DESC_UNIDADE").setValue(desc);
        // The average depends on the unit type, so it is worked out again after a possible change.
        MediaPesoExpedido();
    }
    const QString codigo = codigoDigitado(item("CODIGO_PRODUTO"));
    // The name is read again from the product table whether or not the line is in edit; an empty
    // code gives a null name. Only a difference starts an edit.
    const db::Value nome =
        codigo.isEmpty() ? db::Value()
                         : framework::BuscaValor("ORDAX_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "",
                                                 db::Value(codigo.toStdString()));
    if (item("NOME").value() != nome) {
        if (!q.editing()) q.edit();
        item("NOME").setValue(nome);
    }
}

// Mode "L" takes no auxiliary quantity, so its panel goes. In the other modes the panel is shown
// only where the order demands that quantity and the simplified manual process is off; when
// neither branch applies it is left as it was.
void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click() {
    if (item("MODO_EMBARQUE").asString() == "L") {
        pnlItemPedidoQtdeAuxiliar->setVisible(false);
    } else if (lista().ProcessoSimplificadoExpedicaoManual) {
        AdrockDBRadioGroup2->setEnabled(false);
    } else if (pedido_.vExigeInfQtdeAuxiliar == 1) {
        pnlItemPedidoQtdeAuxiliar->setVisible(true);
    }
}

// Runs on entry to any of the three quantity boxes. A quantity needs a product first, so with an
// empty code the focus is sent back to the product box while that is open.
void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter() {
    vUnidadeMedida = tipoUnidadeGravado(item("TIPO_UNIDADE_MEDIDA").asString()) == "U" ? "UN" : "KG";
    if (codigoDigitado(item("CODIGO_PRODUTO")).isEmpty() && Codigo_Produto->isEnabled()) Codigo_Produto->setFocus();
    Old_quantidade = numero(item("QUANTIDADE").value());
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit() {
    // The shipped-quantity guard runs before anything is written. It throws on a refusal, so the
    // price and the total then stay as they were.
    if (activeControl()) VerificaExpedicao();
    New_quantidade = numero(item("QUANTIDADE").value());
    // An unchanged quantity must not touch the price, or a mere pass through the box could replace
    // one typed by hand.
    if (!pedido_.Q_Item_Pedido.editing() || New_quantidade == Old_quantidade) return;
    EntradaEscritaPreco e;
    e.qtdeNegociadaPorItem = lista().vQtdeNegociadaPorItem;
    e.insercao = insercao();
    e.alteraPreco = AlteraPreco;
    e.condicaoDescontoAcrescer = numero(cabecalho("CONDICAO_DESCONTO_ACRESCER").value()) == 1;
    e.precoNulo = item("VALOR_UNITARIO").isNull();
    e.exigeQtdeAuxiliar = pedido_.vExigeInfQtdeAuxiliar == 1;
    e.comCampanha = numero(item("ID_CAMPANHA_FIFO").value()) != 0;
    // The price may depend on the quantity, because PrecoTabelaDoItem passes the line's weight or
    // planned quantity to the pipeline.
    if (escrevePrecoNaQuantidade(e))
        item("VALOR_UNITARIO").setDouble(PrecoTabelaDoItem(codigoDigitado(item("CODIGO_PRODUTO"))));
    // The save can run this exit again without a new entry; with the old quantity brought up to
    // date, that second run finds no change.
    Old_quantidade = New_quantidade;
    Valor_Total();
}

// Compares the line's quantity with what was shipped in the same measure: the shipped QUANTIDADE
// for a unit line, the shipped PESO for the others. A refusal is thrown as an exception, so the
// calling exit stops there.
void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
    const auto expedido = db::one(base(), kExpedidoItem, {{"item", item("SEQUENCIAL_ITEM_PEDIDO").value()}});
    const bool unidade = tipoUnidadeGravado(item("TIPO_UNIDADE_MEDIDA").asString()) == "U";
    const double quantidade = numero(expedido[unidade ? "QUANTIDADE" : "PESO"]);
    if (const auto recusa =
            recusaQuantidadeExpedida(quantidade, lista().origem.toStdString(), numero(item("QUANTIDADE").value())))
        throw std::runtime_error(*recusa);
}

// Works out the line's average from what was shipped or, failing that, from the product's data.
// The result goes to xPeso, MediaPeso, MediaQuantidade and the label, which Valor_Total and
// PrecoTabelaDoItem use.
void TF_DigitacaoPedidoDetalheProduto::MediaPesoExpedido() {
    EntradaMedia e;
    const db::Value chave = item("SEQUENCIAL_ITEM_PEDIDO").value();
    // A line without a key is not stored yet, so there are no shipments to look up.
    if (!chave.isNull()) {
        const auto expedido = db::one(base(), kExpedidoItem, {{"item", chave}});
        e.pesoExpedido = numero(expedido["PESO"]);
        e.quantidadeExpedida = numero(expedido["QUANTIDADE"]);
    }
    e.expedidoItem = inteiro(item("EXPEDIDO_ITEM").value()) == 1;
    e.unidade = tipoUnidadeGravado(item("TIPO_UNIDADE_MEDIDA").asString()) == "U";
    e.produtoEmKg = item("CODIGO_UNIDADE_MEDIDA").asString() == "KG";
    e.quantidade = numero(item("QUANTIDADE").value());
    // Shipped figures count only if the line is flagged as shipped and both weight and quantity
    // are nonzero. With 250 kilos but a quantity of 0, the product's data are read instead.
    const bool expedidoLido = e.expedidoItem && e.pesoExpedido != 0 && e.quantidadeExpedida != 0;
    if (!expedidoLido) {
        const QString codigo = codigoDigitado(item("CODIGO_PRODUTO"));
        if (!codigo.isEmpty()) {
            const auto produto =
                db::atMostOne(base(), kProdutoMaterial, {{"codigo_produto", db::Value(codigo.toStdString())}});
            if (produto) e.pesoLiquido = numero((*produto)["PESO_LIQUIDO"]);
            e.estoqueReservado = inteiro(parametroPreco("UTILIZA_ESTOQUE_RESERVADO")) == 1;
            if (produto && e.estoqueReservado) {
                const auto medio = db::one(base(), kPesoMedioItem,
                                           {{"produto", (*produto)["SEQUENCIAL"]},
                                            {"empresa", cabecalho("CODIGO_EMPRESA").value()},
                                            {"data", db::Value(framework::DataHoraServidor())},
                                            {"almoxarifado", Codigo_Almoxarifado}});
                // A null average leaves pesoMedio unassigned, so that a missing average is not
                // taken for an average of zero.
                if (!medio[0].isNull()) e.pesoMedio = medio[0].asDouble();
            }
        }
    }
    const Media m = mediaPeso(e);
    xPeso = m.xPeso;
    MediaPeso = m.mediaPeso;
    MediaQuantidade = m.mediaQuantidade;
    lbDescMedia->setText(m.pesoMedio ? tr("Peso Médio :") : tr("Unidade Média :"));
    // This text is more than display: PrecoTabelaDoItem parses it back into a number. A change of
    // its number format has to be made there as well.
    lbMedia->setText(QString::fromStdString(m.texto));
}

void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    // Must come first, since it sets the xPeso used in the total below.
    MediaPesoExpedido();
    const bool unidadeEmKg = tipoUnidadeGravado(item("TIPO_UNIDADE_MEDIDA").asString()) == "U" &&
                             item("CODIGO_UNIDADE_MEDIDA").asString() == "KG";
    const db::Value pais = lista().configuracao("CODIGO_PAIS_EMPRESA");
    const db::Value moeda = lista().configuracao("MOEDA_ESTRANGEIRA1");
    // Both settings must be present and match for the total to go unrounded; a null country or
    // currency keeps the rounding.
    const bool semArredondar = !pais.isNull() && pais.asDouble() == 5860 && !moeda.isNull() &&
                               moeda.asDouble() == orders::IndiceDolar;
    const double total = valorTotalItem(numero(item("VALOR_UNITARIO").value()), numero(item("QUANTIDADE").value()),
                                        numero(item("DESCONTO").value()), unidadeEmKg, xPeso, semArredondar);
    db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.active() || q.isEmpty()) return;
    // Box exits call this again and again. Without the comparison each of them would put a line
    // into edit even when its total is already right.
    if (!item("VALOR_TOTAL").isNull() && item("VALOR_TOTAL").asDouble() == total) return;
    if (!q.editing()) q.edit();
    item("VALOR_TOTAL").setDouble(total);
}

// Returns 0 for an unknown code; edtI_CamanhaFIFOExit relies on this when it tests for a value
// above 0.
double TF_DigitacaoPedidoDetalheProduto::RetornaSequencialProduto(double ACod) {
    const auto p = db::atMostOne(base(), kSequencialProduto, {{"codigo_produto", ACod}});
    return p ? numero((*p)[0]) : 0;
}

// --- keyboard flow ---

void TF_DigitacaoPedidoDetalheProduto::AvancaParaNovoItem(bool Value) {
    // Moves on only from a line being inserted that has a product and an open product box, and not
    // while a save is running. Callers may therefore call it freely on every exit.
    if (!Value || gravando || codigoDigitado(item("CODIGO_PRODUTO")).isEmpty() || !Codigo_Produto->isEnabled() || !insercao())
        return;
    // The save runs the focused box's exit again; that exit does not save a second time.
    static bool avancando = false;
    if (avancando || !B_Novo->isEnabled()) return;
    avancando = true;
    // The destructor resets the flag even when the click leaves by an exception, such as a refused
    // line. Without it, one refusal would block the keyboard flow for good, because the flag is
    // static.
    struct Fim {
        ~Fim() { avancando = false; }
    } fim;
    B_Novo->click();
}

namespace {

// The product box opens again where its lookup button is open.
void reabreProduto(QWidget* produto, QWidget* botao) {
    // Only ever opens the box: one that is already open stays open even where the button is
    // closed.
    if (!produto->isEnabled()) produto->setEnabled(botao->isEnabled());
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit() {
    Valor_Total();
    // With the discount box and DBEdit1 both hidden, the price is the last box of the line and
    // leaving it ends the entry. If either is visible, that box's exit goes on from there.
    const bool ocultos = !DBEdit5->isVisible() && !DBEdit1->isVisible();
    const bool exportacao = PageControl1->isTabVisible(PageControl1->indexOf(TabSheetExport));
    if (lista().origem == "BO" || !ocultos || numero(item("VALOR_UNITARIO").value()) <= 0 ||
        numero(item("QUANTIDADE").value()) <= 0 || exportacao)
        return;
    // Must come before the advance, because AvancaParaNovoItem gives up while the product box is
    // disabled.
    reabreProduto(Codigo_Produto, B_Produto);
    if (insercao()) {
        AvancaParaNovoItem(true);
    } else if (edicao()) {
        // An edited line is saved but no new one is started. The gravando test prevents a second
        // save when this exit runs as part of one.
        if (!gravando && B_Grava->isEnabled()) B_Grava->click();
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit() {
    Valor_Total();
    // While DBEdit1 is visible it comes after the discount, and its own exit starts the next line.
    // A line without a positive price does not advance.
    if (DBEdit1->isVisible() || numero(item("VALOR_UNITARIO").value()) <= 0) return;
    reabreProduto(Codigo_Produto, B_Produto);
    AvancaParaNovoItem(true);
}

// Enter ends the line from inside the discount box, without waiting for the focus to move.
void TF_DigitacaoPedidoDetalheProduto::DBEdit5KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) AvancaParaNovoItem(true);
}

// The last box of the flow, so it does not ask which other boxes are visible. The total is brought
// up to date before the advance saves the line.
void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit() {
    Valor_Total();
    reabreProduto(Codigo_Produto, B_Produto);
    AvancaParaNovoItem(true);
}

}  // namespace ordax::order_lines
