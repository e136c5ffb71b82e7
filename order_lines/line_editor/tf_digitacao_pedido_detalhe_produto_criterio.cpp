// The line editor's "Critério Expedição" tab: the line's shipping rules (FIFO on production date,
// FEFO on expiry date, or a lot) edited in their dialog, the sales order the line must match with
// its validation switch, and the destination market.
#include <QPalette>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "order_lines/core/estoque_item_sql.h"
#include "order_lines/core/regras_estoque_item.h"
#include "order_lines/core/regras_item_pedido_editor.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto_criterio_expedicao.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

using framework::base;
using framework::numero;

// Ties the criteria dataset to this form's rules: an insert fills the key and the line's number, a
// post is completed and checked first, and after a post or a delete the radios and columns are set
// again from the row then current. The grid columns get empty captions here because
// retraduzCriterio writes them in the current language.
void TF_DigitacaoPedidoDetalheProduto::montaDadosCriterio() {
    preparaCriterioExpedicao(Q_CriterioExpedicao, Upd_CriterioExpedicao);
    Q_CriterioExpedicao.afterInsert = [this](db::Dataset&) { Q_CriterioExpedicaoAfterInsert(); };
    Q_CriterioExpedicao.beforePost = [this](db::Dataset&) { Q_CriterioExpedicaoBeforePost(); };
    Q_CriterioExpedicao.afterPost = [this](db::Dataset&) { ConfiguraCriterioFIFO(); };
    Q_CriterioExpedicao.afterDelete = [this](db::Dataset&) { ConfiguraCriterioFIFO(); };
    DBGrid1->setDataSource(&DS_CriterioExpedicao);
    DBGrid1->addColumn("DATA_INICIAL", QString(), 90);
    DBGrid1->addColumn("DATA_FINAL", QString(), 90);
    DBGrid1->addColumn("QUANTIDADE", QString(), 80);
}

void TF_DigitacaoPedidoDetalheProduto::retraduzCriterio() {
    const std::pair<const char*, QString> titulos[] = {
        {"DATA_INICIAL", tr("Data Inicial")}, {"DATA_FINAL", tr("Data Final")}, {"QUANTIDADE", tr("Quantidade")}};
    for (const auto& [campo, titulo] : titulos)
        if (ui::GridColumn* c = DBGrid1->columnByField(campo)) c->caption = titulo;
    DBGrid1->applyColumns();
}

void TF_DigitacaoPedidoDetalheProduto::abreCriterioExpedicao() {
    AtualizaCriterioExpedicao();
}

// Re-reads the rules of the current line: the dataset has to be closed for the new line number to
// take effect at the open. The radios are not touched, so callers that need them to follow the
// rows run ConfiguraCriterioFIFO afterwards.
void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterioExpedicao() {
    db::Query& q = Q_CriterioExpedicao;
    q.close();
    q.paramByName("Sequencial_item_pedido").setValue(item("SEQUENCIAL_ITEM_PEDIDO").value());
    q.open();
}

// Sets the two radios from the current rule. With the dataset closed or empty, radiosCriterio gets
// an empty criterion. Each radio's answer is optional: one without a value keeps the check it had,
// which leaves the user's choice for the next rule standing.
void TF_DigitacaoPedidoDetalheProduto::ConfiguraCriterioFIFO() {
    const db::Query& q = Q_CriterioExpedicao;
    const bool haCriterios = q.active() && !q.isEmpty();
    const RadiosCriterio r = radiosCriterio(haCriterios, haCriterios ? q.fieldByName("CRITERIO").asString() : "");
    RBDataProducao->setEnabled(r.habilitados);
    RbDataValidade->setEnabled(r.habilitados);
    if (r.producao || r.validade) {
        // Both may end unchecked (a lot rule): the group must let go of its checked button.
        for (QRadioButton* b : {RBDataProducao, RbDataValidade}) b->setAutoExclusive(false);
        if (r.producao) RBDataProducao->setChecked(*r.producao);
        if (r.validade) RbDataValidade->setChecked(*r.validade);
        for (QRadioButton* b : {RBDataProducao, RbDataValidade}) b->setAutoExclusive(true);
    }
    // Runs even when neither radio was changed, so the columns match the checks however this
    // method was reached.
    ConfiguraColunasCriterio();
}

// Shows or hides the grid's columns from the radios alone, not from the rows. This lets the radio
// clicks use it directly, before any rule exists.
void TF_DigitacaoPedidoDetalheProduto::ConfiguraColunasCriterio() {
    const ColunasCriterio c = colunasCriterio(RBDataProducao->isChecked(), RbDataValidade->isChecked());
    for (const char* campo : {"DATA_INICIAL", "DATA_FINAL"})
        if (ui::GridColumn* col = DBGrid1->columnByField(campo)) col->visible = c.datas;
    if (ui::GridColumn* col = DBGrid1->columnByField("QUANTIDADE")) col->visible = c.quantidade;
    DBGrid1->applyColumns();
}

// Reads the database, not the line's fields, so the line must be saved before the call. No row
// gives 0.
double TF_DigitacaoPedidoDetalheProduto::quantidadePedidoCriterio() {
    const auto r = db::atMostOne(base(), kQuantidadeUnidadesItem, {{"item", item("SEQUENCIAL_ITEM_PEDIDO").value()}});
    return r ? numero((*r)[0]) : 0;
}

// Gives the new rule its key from the sequence and links it to the order line at once, so both are
// there before the dialog shows the row.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoAfterInsert() {
    db::Query& q = Q_CriterioExpedicao;
    q.fieldByName("ID_CRITERIO_EXPEDICAO").setValue(db::Value(framework::ProximoSequencial("Ordax_Ven.SQ_Criterio_Expedicao")));
    q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setValue(item("SEQUENCIAL_ITEM_PEDIDO").value());
}

// Works in two steps: it completes the row from the radios, then checks its quantity against the
// line. The second step applies to unit lines only. An exception here stops the post, and the
// afterPost refresh does not run.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost() {
    db::Query& q = Q_CriterioExpedicao;
    q.fieldByName("USUARIO_CRIACAO").setValue(db::Value(framework::UsuarioBanco().toStdString()));
    // The radios, not the row, decide the criterion that is written. The lot or the dates are
    // cleared when they do not belong to it, so a value typed under another choice is not saved
    // with the rule.
    const CompletaCriterio c = completaCriterio(RBDataProducao->isChecked(), RbDataValidade->isChecked());
    if (c.limpaLote) q.fieldByName("NUMERO_LOTE").clear();
    if (c.limpaDatas) {
        q.fieldByName("DATA_INICIAL").clear();
        q.fieldByName("DATA_FINAL").clear();
    }
    q.fieldByName("CRITERIO").setValue(db::Value(c.criterio));

    EntradaLimiteCriterio e;
    e.linhaEmUnidades = tipoUnidadeGravado(item("TIPO_UNIDADE_MEDIDA").asString()) == "U";
    if (!e.linhaEmUnidades) return;
    // This total comes from the database, where a rule being changed still has its old quantity.
    // That is why the old quantity goes along in pesoAnterior, with alterando telling that it
    // counts.
    const auto gravada =
        db::atMostOne(base(), kQuantidadeCriteriosItem, {{"item", item("SEQUENCIAL_ITEM_PEDIDO").value()}});
    e.quantidadeGravada = gravada ? numero((*gravada)[0]) : 0;
    // A null quantity is not copied, so the limit rule can tell a missing quantity from one that
    // was typed.
    if (!q.fieldByName("QUANTIDADE").isNull()) e.quantidade = q.fieldByName("QUANTIDADE").asDouble();
    e.alterando = situacao_alteracao == 1;
    e.pesoAnterior = peso_anterior;
    e.quantidadePedido = quantidade_pedido;
    const LimiteCriterio l = limiteCriterio(e);
    // An empty message means the quantity is accepted and the post goes on.
    if (l.mensagem.empty()) return;
    ui::messageDlg(QString::fromStdString(l.mensagem),
                   l.semQuantidade ? ui::DlgType::Information : ui::DlgType::Warning, ui::mbOK);
    throw db::SilentAbort();
}

namespace {

// Does not return: it shows the message and throws, so the callers need no return after it.
void recusaCriterio(const char* mensagem) {
    ui::messageDlg(mensagem, ui::DlgType::Warning, ui::mbYes);
    throw db::SilentAbort();
}

}  // namespace

// Adds a rule by hand; a line with a FIFO campaign is refused before anything is saved. The order
// matters: the line is saved first, because the new rule refers to it and quantidadePedidoCriterio
// reads its saved quantity. situacao_alteracao and quantidade_pedido must be set before the
// dialog, since the before-post check reads them.
void TF_DigitacaoPedidoDetalheProduto::b_adicionaClick() {
    if (numero(item("ID_CAMPANHA_FIFO").value()) != 0)
        recusaCriterio("Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao dialogo(*this);
    gravaLinhaAntes();
    situacao_alteracao = 0;
    quantidade_pedido = quantidadePedidoCriterio();
    if (!Q_CriterioExpedicao.active()) AtualizaCriterioExpedicao();
    dialogo.NovoRegistro(Q_CriterioExpedicao);
    // Reads the rows again and then sets the radios from them, whether or not the dialog saved a
    // rule.
    AtualizaCriterioExpedicao();
    ConfiguraCriterioFIFO();
}

// Changes the current rule; does nothing without one, and refuses a rule marked AUTOMATICO = 1. As
// in b_adicionaClick, the line is saved before its quantity is read.
void TF_DigitacaoPedidoDetalheProduto::b_alteraClick() {
    db::Query& q = Q_CriterioExpedicao;
    if (!q.active() || q.isEmpty()) return;
    if (framework::inteiro(q.fieldByName("AUTOMATICO").value()) == 1)
        recusaCriterio("Critério de Expedição incluido automaticamente, não será possível Alterar !");
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao dialogo(*this);
    gravaLinhaAntes();
    // Taken before the dialog opens, while the field still has the saved quantity. It is kept as a
    // whole number: 12.6 becomes 13.
    peso_anterior = int(std::llround(numero(q.fieldByName("QUANTIDADE").value())));
    situacao_alteracao = 1;
    quantidade_pedido = quantidadePedidoCriterio();
    // Puts situacao_alteracao back to 0 on every way out, an exception from the dialog included,
    // so a later post is not checked as a change.
    struct Fim {
        int& situacao;
        ~Fim() { situacao = 0; }
    } fim{situacao_alteracao};
    dialogo.AlteraRegistro(q);
}

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick() {
    db::Query& q = Q_CriterioExpedicao;
    if (!q.active() || q.isEmpty()) return;
    if (framework::inteiro(q.fieldByName("AUTOMATICO").value()) == 1)
        recusaCriterio("Critério de Expedição incluido automaticamente, não será possível Excluir !");
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao dialogo(*this);
    // A delete that fails may leave the dataset different from the database, so the rows and
    // radios are read again before the exception goes on to the caller.
    try {
        dialogo.ExcluiRegistro(q, true, ui::mrNo);
    } catch (...) {
        AtualizaCriterioExpedicao();
        ConfiguraCriterioFIFO();
        throw;
    }
    AtualizaCriterioExpedicao();
    ConfiguraCriterioFIFO();
}

// --- sales order ---

void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click() {
    // A line with a non-zero EXPEDIDO keeps its sales order and the state of its controls,
    // whatever the box says.
    if (numero(item("EXPEDIDO").value()) != 0) return;
    const bool desativada = DBCheckBox2->isChecked();
    QPalette p = DBEdit9->palette();
    p.setColor(QPalette::Base, desativada ? palette().color(QPalette::Window) : palette().color(QPalette::Base));
    DBEdit9->setPalette(p);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit9, lblDescOrdemVenda, b_OrdemVenda})
        w->setEnabled(!desativada);
    db::Query& l = pedido_.Q_Item_Pedido;
    // Switching the validation off drops the sales order, but only on a line already in edit and
    // only for fields that have a value. Otherwise the line is not changed.
    if (desativada && l.editing()) {
        if (!item("ID_ORDEM_VENDA").isNull()) item("ID_ORDEM_VENDA").clear();
        if (!item("DESC_ORDEM_VENDA").isNull()) item("DESC_ORDEM_VENDA").clear();
    }
}

// Searches among the sales orders for the line's product. A null answer leaves the line as it was.
// Otherwise the line is put in edit and the box's exit rule is called directly to fetch the
// description.
void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick() {
    DBEdit9->setFocus();
    const db::Value escolhido =
        framework::TF_PesquisaGlobal5(this).Open(kPesquisaOrdemVenda.text(), 1, 2, 3, framework::pgWordSearch, "",
                                                 {{"sequencial_produto", item("SEQUENCIAL_PRODUTO").value()}});
    if (escolhido.isNull()) return;
    db::Query& l = pedido_.Q_Item_Pedido;
    if (!l.editing()) l.edit();
    item("ID_ORDEM_VENDA").setValue(escolhido);
    DBEdit9->refresh();
    DBEdit9Exit();
}

// Keeps the description in step with the typed number. A null number, or one that finds no row,
// gives a null description, written only when it differs from the present one.
void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit() {
    db::Query& l = pedido_.Q_Item_Pedido;
    if (!l.editing()) return;
    const db::Value id = item("ID_ORDEM_VENDA").value();
    std::optional<db::Row> r;
    if (!id.isNull()) r = db::atMostOne(base(), kDescricaoOrdemVenda, {{"id", id}});
    const db::Value descricao = r ? (*r)[0] : db::Value();
    if (item("DESC_ORDEM_VENDA").value() != descricao) item("DESC_ORDEM_VENDA").setValue(descricao);
}

// --- destination market ---

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick() {
    const db::Value escolhido =
        framework::TF_PesquisaGlobal5(this).Open(kPesquisaDestinoAbate.text(), 1, 2, 3, framework::pgWordSearch, "");
    if (escolhido.isNull()) return;
    db::Query& l = pedido_.Q_Item_Pedido;
    if (!l.editing()) l.edit();
    item("ID_DESTINO_ABATE").setValue(escolhido);
    dbedtDestinoAbate->refresh();
    dbedtDestinoAbateExit();
}

// Checks the destination and fills in its description. The helper puts the line in edit only when
// a value really differs, so passing through the box unchanged does not start an edit.
void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit() {
    db::Query& l = pedido_.Q_Item_Pedido;
    const auto grava = [&](const char* campo, const db::Value& v) {
        if (item(campo).value() == v) return;
        if (!l.editing()) l.edit();
        item(campo).setValue(v);
    };
    const db::Value id = item("ID_DESTINO_ABATE").value();
    if (id.isNull()) {
        grava("DESCRICAO_DESTINO_ABATE", db::Value());
        return;
    }
    const auto r = db::atMostOne(base(), kDestinoAbateAtivo, {{"id", id}});
    if (!r) {
        ui::messageDlg("Destino Abate não cadastrado ou inativo!", ui::DlgType::Warning, ui::mbOK);
        // Number and description are cleared before the abort. The next exit then finds a null
        // number and returns quietly instead of showing the message again.
        grava("ID_DESTINO_ABATE", db::Value());
        grava("DESCRICAO_DESTINO_ABATE", db::Value());
        throw db::SilentAbort();
    }
    grava("DESCRICAO_DESTINO_ABATE", (*r)[0]);
}

}  // namespace ordax::order_lines
