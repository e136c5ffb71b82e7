// The order editor's layout: the settings and data the show reads once, the input of the layout
// (orders/core/layout_pedido.h) gathered from them, and the computed layout applied to the form's
// tabs, panels, columns, buttons and fields. The show applies it in its own order; the situation
// locks follow.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "orders/core/pedido_detalhe_sql.h"
#include "orders/core/layout_pedido.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"

namespace ordax::orders {

namespace {

using framework::base;

using framework::inteiro;

// The page is found by its widget, so the call does not depend on tab positions. A hidden page
// stays in the tab widget and its fields keep working.
void mostraAba(QTabWidget* abas, QWidget* aba, bool visivel) {
    abas->setTabVisible(abas->indexOf(aba), visivel);
}

// Sets a field of a row in edit only when the value changes, so that a rule re-applied on every
// show does not make an untouched order look changed.
void atribui(db::Field& f, const db::Value& v) {
    // Clearing a port that is already null, for instance, writes nothing and leaves the row
    // unmodified.
    if (f.value() != v) f.setValue(v);
}

// The first row of a statement's answer, if any.
std::optional<db::Row> primeiraLinha(const db::Rows& linhas) {
    // Returns a row of its own, so it can be kept in parametros_ after the statement's answer is
    // gone.
    if (linhas.empty()) return std::nullopt;
    return linhas[0];
}

// A missing row reads as a null column, so callers handle both cases in one way.
db::Value colunaDe(const std::optional<db::Row>& linha, const char* nome) {
    return linha ? (*linha)[nome] : db::Value();
}

// Null becomes empty text, which the layout input can compare without a null test.
std::string textoDe(const db::Value& v) {
    return v.isNull() ? std::string() : v.asString();
}

}  // namespace

// Has to run before the show gathers its layout input. Dropping the kept row makes the next
// parametroEmpresa for a company the list does not hold read the database again instead of reusing
// the last show's values.
void TF_DigitacaoPedidoDetalhe::leConfiguracoes() {
    // The list holds its company's parameters, the configuration and the user's row, as they stand
    // at this show; an order of another company reads its company's parameters at this show.
    lista().renovaConfiguracoes();
    parametros_.reset();
    empresaParametros_ = db::Value();
}

db::Value TF_DigitacaoPedidoDetalhe::parametroEmpresa(const char* nome) {
    // Always the parameters of the order's own company, whichever company the list is on and
    // whichever order the editor held before.
    const db::Value empresa = campo("CODIGO_EMPRESA").value();
    if (lista().temParametrosDe(empresa)) return lista().parametroDaEmpresa(empresa, nome);
    // One row is kept for one company, so the many reads of entradaLayout cost a single statement.
    // It is read again when the order's company changes; a company without a row gives null for
    // each name, and the next call asks again.
    if (!parametros_ || !TF_DigitacaoPedido::mesmaEmpresa(empresaParametros_, empresa)) {
        parametros_ = primeiraLinha(db::all(base(), kParametrosDoEditor, {{"empresa", empresa}}));
        empresaParametros_ = empresa;
    }
    return colunaDe(parametros_, nome);
}

db::Value TF_DigitacaoPedidoDetalhe::configuracao(const char* nome) {
    return lista().configuracao(nome);
}

// Null when the user's row is not loaded, which textoDe then turns into empty text.
db::Value TF_DigitacaoPedidoDetalhe::usuario(const char* nome) {
    const db::Query& u = lista().Q_VerificaPermissao;
    return u.active() && !u.isEmpty() ? u.fieldByName(nome).value() : db::Value();
}

// The set is closed first because a new parameter value takes effect only when the query is
// opened.
void TF_DigitacaoPedidoDetalhe::abreCategoria() {
    Q_Categoria.close();
    Q_Categoria.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    Q_Categoria.open();
}

// Collects everything layoutPedido decides from, so the rules themselves touch neither the form
// nor the database. Q_Categoria must already be open for this order, as
// AplicaConfiguracaoCategoria ensures, or the category's part keeps its defaults. Nothing is
// written here.
EntradaLayoutPedido TF_DigitacaoPedidoDetalhe::entradaLayout() {
    const TF_DigitacaoPedido& l = lista();
    EntradaLayoutPedido e;
    // Both flags are false while the row is only being browsed.
    e.emEdicao = MainTable->state() == db::DatasetState::Edit;
    e.inserindo = MainTable->state() == db::DatasetState::Insert;
    e.origem = l.origem.toStdString();
    e.somenteVisualizacao = l.somenteVisualizacao();
    e.gerarRomaneioPedido = l.vGerarRomaneioPedido;

    e.multiTabela = inteiro(configuracao("MULTI_TABELA_APP_PEDIDO")) == 1;
    e.calculoFaturamento = textoDe(configuracao("CALCULO_FATURAMENTO"));
    e.formaFaturamento = textoDe(configuracao("FORMA_FATURAMENTO"));
    e.codigoPaisEmpresa = inteiro(configuracao("CODIGO_PAIS_EMPRESA"));

    // Any value but zero turns this on, unlike the flags compared with 1: a stored 2 counts here,
    // but not for visualizaFrete.
    e.corteAutomatico = inteiro(parametroEmpresa("CORTE_AUTOMATICO_PEDIDO")) != 0;
    e.obsCorpo = inteiro(parametroEmpresa("PED_EXIBIR_OBS_CORPO"));
    e.obsFaturamento = inteiro(parametroEmpresa("PED_EXIBIR_OBS_FATURAMENTO"));
    e.filtroDigitacao = textoDe(parametroEmpresa("FILTRO_DIGITACAO_PEDIDO"));
    e.layoutExportacao = inteiro(parametroEmpresa("LAYOUT_EXPORTACAO_DADOS"));
    e.utilizaFrete = inteiro(parametroEmpresa("UTILIZA_FRETE_PEDIDO"));
    e.buscaEspecieCobranca = inteiro(parametroEmpresa("BUSCA_ESPECIE_COBRANCA_VENDA"));

    e.visualizaFrete = inteiro(usuario("VISUALIZA_FRETE_PEDIDO")) == 1;
    e.permiteLiberarPreco = inteiro(usuario("PERMITE_LIBERAR_PRECO_VENDA")) == 1;
    e.representante = inteiro(usuario("REPRESENTANTE")) == 1;
    e.tipoRepresentante = textoDe(usuario("TIPO_AGENTE"));
    // The credit request follows the order's company, whatever company the session is on.
    e.creditoControlado = inteiro(parametroEmpresa("ATIVAR_CONTROLE_ANALI_CREDITO")) == 1;
    e.solicitaCredito = inteiro(parametroEmpresa("SOLICITAR_CREDITO")) == 1;

    e.situacao = campo("SITUACAO").asString();
    e.gerado = !campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull();
    e.condicaoPedido = campo("CONDICAO_PEDIDO").asString();
    e.situacaoPed = campo("SITUACAO_PED").asString();
    e.pedidoRefaturado = inteiro(campo("PEDIDO_REFATURADO").value());
    e.lacrado = !campo("NUMERO_LACRE").isNull();
    // A missing shipping mode is treated as 0.
    e.modoEmbarque = campo("MODO_EMBARQUE").isNull() ? 0 : campo("MODO_EMBARQUE").asDouble();
    // An item set that is closed or empty counts as having no lots, and so does a current line
    // with nothing dispatched; only the current line is looked at.
    e.itemSemLotes = !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty() ||
                     Q_Item_Pedido.fieldByName("EXPEDIDO").asDouble() <= 0;
    e.fechado = !campo("FECHADO").isNull() && campo("FECHADO").asDouble() == 1;
    e.notaDevolucao = !campo("NOTA_DEVOLUCAO").isNull();
    e.distribuicaoRede = inteiro(campo("DISTRIBUICAO_REDE").value()) == 1;
    e.reentrega = inteiro(campo("REENTREGA").value()) == 1;
    e.mix = campo("VARIACAO_UNIDADE_VENDIDA").asDouble() > 0;
    e.tipoEspecieCobranca = campo("TIPO_ESPECIE_COBRANCA").asString();
    e.situacaoSintegra = campo("SITUACAO_SINTEGRA").asString();
    e.notaOrigemAutorizada = NotaOrigemAutorizada();

    e.ufCliente = vUf_Cliente.toStdString();
    e.limitePorDia = limiteDoClientePorDia();
    e.categoriaEncontrada = Q_Categoria.active() && !Q_Categoria.isEmpty();
    // Without a category these fields keep their defaults, and the remittance test below works
    // from them.
    if (e.categoriaEncontrada) {
        e.subOperacao = Q_Categoria.fieldByName("SUB_OPERACAO").asString();
        e.gerarNotaRemessa = inteiro(Q_Categoria.fieldByName("GERAR_NOTA_REMESSA").value()) == 1;
        e.numeracaoReservada = inteiro(Q_Categoria.fieldByName("UTILIZA_NUMERACAO_NF_RESERVADA").value()) == 1;
    }
    const db::Value clienteRemessa = campo("CODIGO_CLIENTE_REMESSA").value();
    e.clienteRemessa = !clienteRemessa.isNull();
    // The database is asked only when the category issues a remittance note and a remittance
    // client is set; in other cases the default stands.
    if (e.gerarNotaRemessa && e.clienteRemessa)
        e.clienteRemessaNegativado =
            db::atMostOne(base(), kRemessaNegativada, {{"cliente", clienteRemessa}}).has_value();
    return e;
}

// The order of the steps matters: the category is opened first because entradaLayout reads it, and
// the layout is computed before aplicaCategoria uses it. The whole of layout_ is replaced but only
// the category's part is applied, so the other parts take effect when their own methods next run.
void TF_DigitacaoPedidoDetalhe::AplicaConfiguracaoCategoria() {
    abreCategoria();
    layout_ = layoutPedido(entradaLayout());
    aplicaCategoria();
}

// Shows or hides what the category governs and empties the fields whose tab no longer applies. The
// clearing goes through atribui, so an order with nothing to clear is not marked as changed.
void TF_DigitacaoPedidoDetalhe::aplicaCategoria() {
    const LayoutPedido& v = layout_;
    mostraAba(PageControl1, Tab_Exp, v.abaExportacao);
    if (v.limpaPorto) atribui(campo("SEQUENCIAL_PORTO"), db::Value());
    mostraAba(PageControl1, tabRemessaContaOrdem, v.abaRemessa);
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(v.avisoRemessaNegativada);
    if (v.limpaClienteRemessa) atribui(campo("CODIGO_CLIENTE_REMESSA"), db::Value());
    // The remittance note text is the last step, so leaving here skips nothing else.
    if (!v.limpaObservacaoRemessa) return;
    db::Query& obs = lista().Q_Observacoes;
    if (obs.active() && !obs.isEmpty()) {
        db::Field& nota = obs.fieldByName("OBSERVACAO_NOTA_REMESSA");
        // Blank text counts as empty, so the list's observations are not put in edit for nothing.
        // When there is text, the set is left in edit with the field cleared; it is not posted
        // here.
        if (!QString::fromStdString(nota.asString()).trimmed().isEmpty()) {
            if (!obs.editing()) obs.edit();
            nota.clear();
        }
    }
}

// Reads the layout computed last, so after a change of category it must follow
// AplicaConfiguracaoCategoria.
void TF_DigitacaoPedidoDetalhe::UsaNumeracaoNFReservada() {
    pnlNumeroReservado->setVisible(layout_.numeroReservado);
}

void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    // For other country codes the method ends here and IndiceDolar keeps its earlier value.
    if (inteiro(configuracao("CODIGO_PAIS_EMPRESA")) != 5860) return;
    db::Query& empresa = lista().Q_Empresa;
    // The company comes from the list's company set, not from the order; it is null when that set
    // is closed or empty.
    const db::Value codigoEmpresa =
        empresa.active() && !empresa.isEmpty() ? empresa.fieldByName("CODIGO_EMPRESA").value() : db::Value();
    const auto indice = db::atMostOne(base(), kIndiceDolar,
                                      {{"tabela", campo("NUMERO_TABELA").value()}, {"empresa", codigoEmpresa}});
    // No index row and a null index both give 0.
    IndiceDolar = indice && !(*indice)[0].isNull() ? (*indice)[0].asDouble() : 0;
}

// Names a team only when the first row's QUANTIDADE is exactly 1. With none or with 2 the choice
// is not clear, and the empty result leaves the team for the user to fill.
QString TF_DigitacaoPedidoDetalhe::EquipeVendaDoUsuario(double agente) {
    const db::Rows equipes = db::all(base(), kEquipeVendaDoUsuario, {{"agente", agente}});
    if (equipes.empty() || equipes[0]["QUANTIDADE"].asInt() != 1) return {};
    return QString::fromStdString(equipes[0]["CODIGO_EQUIPE_VENDA"].asString());
}

// Each setting has three states: true, false, and not set, which leaves the button as an earlier
// step put it.
void TF_DigitacaoPedidoDetalhe::aplicaBotoesItens() {
    const BotoesItens& b = layout_.botoesItens;
    if (b.adiciona) B_Adiciona->setEnabled(*b.adiciona);
    if (b.altera) B_Altera->setEnabled(*b.altera);
    if (b.exclui) B_Exclui->setEnabled(*b.exclui);
}

// Sets the members that describe the connected representative, then fills or clears the order's
// representative as the layout says, and last locks or frees the agent field. The fields are
// written directly, so the layout must ask for filling or clearing only on a row open for editing.
void TF_DigitacaoPedidoDetalhe::aplicaRepresentanteConectado() {
    const LayoutPedido& v = layout_;
    vRepresentanteDigitando = inteiro(usuario("REPRESENTANTE")) == 1;
    // Reset first, so a user who is not a representative leaves no code or type from before.
    vCodigoRepresentanteConectado = 0;
    vTipoRepresentante.clear();
    if (vRepresentanteDigitando) {
        const db::Value entidade = usuario("CODIGO_ENTIDADE");
        vCodigoRepresentanteConectado = entidade.isNull() ? 0 : entidade.asDouble();
        vTipoRepresentante = QString::fromStdString(textoDe(usuario("TIPO_AGENTE")));
        if (v.preencheRepresentante) {
            campo("CODIGO_ENTIDADE_REPRESENTANTE").setValue(entidade);
            campo("CODIGO_REPRESENTANTE").setValue(usuario("CODIGO_REPRESENTANTE"));
            campo("NOME_FANTASIA_REPRESENTANTE").setValue(usuario("FANTASIA"));
            campo("FORMA_PEDIDO").setValue(usuario("VENDA_PADRAO"));
            // The team is only completed, never replaced, and only under the "E" filter. The
            // lookup uses the representative code written just above, so these lines cannot move
            // ahead of it.
            if (campo("CODIGO_EQUIPE_VENDA").isNull() && vFiltro_digitacao_pedido == "E") {
                const QString equipe = EquipeVendaDoUsuario(campo("CODIGO_REPRESENTANTE").asDouble());
                campo("CODIGO_EQUIPE_VENDA").setValue(equipe.isEmpty() ? db::Value() : db::Value(equipe.toStdString()));
                // The value was set by code and not typed, so the field's exit rule is run by
                // hand.
                dbEquipeVendaExit();
            }
        }
    } else if (v.limpaRepresentante) {
        for (const char* c :
             {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
            campo(c).clear();
    }
    // Not set means the agent field keeps its state. When set, read-only is its opposite: true
    // frees the field, colours it as editable and enables the search button.
    if (v.agenteLivre) {
        DBEdit1->setReadOnly(!*v.agenteLivre);
        ui::setEditColour(DBEdit1, *v.agenteLivre);
        b_representante->setEnabled(*v.agenteLivre);
    }
}

// Without a loaded client the limit counts as being per order.
bool TF_DigitacaoPedidoDetalhe::limiteDoClientePorDia() {
    return Q_Cliente.active() && !Q_Cliente.isEmpty() && Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == "D";
}

void TF_DigitacaoPedidoDetalhe::aplicaLegendaLimite(bool porDia) {
    Label20->setText(porDia ? tr("Limite p/ Dia") : tr("Limite p/ Pedido"));
}

// Both branches set the fields, their colours and the buttons, because the form may have shown a
// locked order before. Enabling is separate from the read-only setting of
// aplicaRepresentanteConectado, but b_representante is set by both, so the later call decides it.
void TF_DigitacaoPedidoDetalhe::aplicaTravasAgenteCliente() {
    if (layout_.travaAgenteCliente) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
            w->setEnabled(false);
        ui::setEditColour(DBEdit1, false);
        ui::setEditColour(DBEdit4, false);
        return;
    }
    DBEdit1->setEnabled(true);
    ui::setEditColour(DBEdit1, true);
    // The search button does not simply follow the unlocked fields; the layout may still keep it
    // disabled.
    b_representante->setEnabled(layout_.botaoRepresentante);
    DBEdit4->setEnabled(true);
    ui::setEditColour(DBEdit4, true);
    B_Cliente->setEnabled(true);
}

// The visibility set here is more than looks: the close tests this group to decide whether to mark
// the boletim, and the reopening passes it to its rules as pedidoBoletim.
void TF_DigitacaoPedidoDetalhe::aplicaPainelBoletim() {
    const bool boletim = layout_.painelBoletim;
    gbAdicionaItensBO->setVisible(boletim);
    // The menu entries are addressed by position, so inserting or moving an entry of itensMenu
    // means changing these indexes and those in aplicaMenusVisualizacao.
    itensMenu[7]->setVisible(boletim);
    itensMenu[8]->setVisible(boletim);
    // Shown and usable are separate decisions, so the panel can be visible with its controls
    // disabled.
    framework::HabilitaControles(gbAdicionaItensBO, layout_.habilitaBoletim);
    if (ui::GridColumn* c = cxGridItens->columnByName("cxGridItensDBTVQUANTIDADE_EXPEDIDO"))
        c->visible = boletim;
    // Makes the grid take up the changed visible flag; it comes after the column is set.
    cxGridItens->applyColumns();
}

// Only takes rights away, and does nothing in other modes, so it has to run after whatever enables
// these entries. The exit button is enabled explicitly so that a viewer can leave.
void TF_DigitacaoPedidoDetalhe::aplicaMenusVisualizacao() {
    if (!layout_.menusSoVisualizacao) return;
    B_Sair->setEnabled(true);
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    itensMenu[0]->setEnabled(false);
    itensMenu[2]->setEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::aplicaDistribuicaoRede() {
    const bool distribuicao = layout_.distribuicaoRede;
    // Setting the box runs its click rule.
    ckbDistribuicaoRede->setChecked(distribuicao);
    mostraAba(PageControl1, tabDistribuicaoRede, distribuicao);
    // Closed before the early return, so an order without distribution holds no lines of another
    // one; the close posts this set only when it is active.
    Q_ItemDistribuicaoRede.close();
    if (!distribuicao) return;
    Q_ItemDistribuicaoRede.paramByName("SEQUENCIAL_PEDIDO").setValue(campo("SEQUENCIAL_PEDIDO").value());
    Q_ItemDistribuicaoRede.open();
}

// Whether the button is seen and whether it can be used are decided apart: a user without the
// right still sees it disabled, with a tooltip that says why.
void TF_DigitacaoPedidoDetalhe::aplicaSolicitaCredito() {
    const bool permitido = layout_.solicitaCreditoHabilitado;
    // A client whose credit an outside analysis decides is not asked for here.
    const bool analiseExterna = Q_Credito_Cliente.active() && !Q_Credito_Cliente.isEmpty() &&
                                inteiro(Q_Credito_Cliente.fieldByName("FORMA_ANALISE_CREDITO").value()) == 2;
    B_SolicitaCredito->setVisible(layout_.solicitaCreditoVisivel && !analiseExterna);
    B_SolicitaCredito->setEnabled(permitido);
    B_SolicitaCredito->setToolTip(permitido ? tr("Criar Solicitação de Crédito")
                                            : tr("Você não possui permissão para Solicitar Crédito!"));
}

// Starts from the state without history and shows the tab only when the layout asks for it and the
// query returns rows. The address page is made current first, so the page being hidden is not the
// selected one.
void TF_DigitacaoPedidoDetalhe::aplicaHistoricoReentrega() {
    PgC_LocalEntrega->setCurrentWidget(TbS_Local);
    mostraAba(PgC_LocalEntrega, TbS_HistoricoReentrega, false);
    Q_HistoricoReentrega.close();
    if (!layout_.historicoReentrega) return;
    Q_HistoricoReentrega.open();
    if (Q_HistoricoReentrega.isEmpty()) return;
    mostraAba(PgC_LocalEntrega, TbS_HistoricoReentrega, true);
    cxGridHistoricoReentrega->setEnabled(true);
}

// Fixes two heights from the panels in use: first the category block, then the container, which
// includes that block. It must run again after one of these panels is shown or hidden.
void TF_DigitacaoPedidoDetalhe::AjustaAlturaPaineis() {
    // isHidden tells a panel switched off on purpose from one merely not on screen yet, so the
    // sums are right even before the form appears.
    const auto altura = [](QWidget* w) { return w->isHidden() ? 0 : w->minimumHeight(); };
    int categorias = altura(Panel4) + altura(pnlNotaDevolucao) + altura(pnlDataEntrega);
    // The registry group needs room beside the panels: with heights of 60 and 40 the block would
    // be 100 and is raised to 170, while a sum of 200 stays 200.
    if (!gbConsultaSefaz->isHidden() && categorias < 170) categorias = 170;
    Panel_Categoria_Tabela_Condi_Esp->setFixedHeight(categorias);
    int total = 0;
    for (QWidget* w : {Panel7, Panel_Agente_Cliente, Panel_EquipeVenda, Panel_AgenteCliente, Panel_Secao})
        total += altura(w);
    // With the other panels at 200 and the block at 170 the container gets 370, or 200 when the
    // block is hidden.
    if (!Panel_Categoria_Tabela_Condi_Esp->isHidden()) total += categorias;
    Panel_Abaixo_DbEdits->setFixedHeight(total);
    // The new heights take effect now, not at the next pass of the event loop.
    if (layout()) layout()->activate();
}

void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacao() {
    // The figures' panel is as tall as its rows, the due-date panel as what it shows (without the
    // request button's height when the button is hidden) and the group as the panels it shows, the
    // payment situation among them when visible: their heights follow their contents (fixed
    // vertical policies), recomputed here and whenever a panel is shown or hidden.
    for (QWidget* w : {pnlSituacao, pnlVencimentos, pnlSituacaoPagamento, static_cast<QWidget*>(gbSituacaoCliente)}) {
        // Invalidating drops the layout's remembered sizes, and updateGeometry tells the parent
        // that the size hint may have changed. The group comes last in the list, after the panels
        // it sizes itself by, and each of the four must have a layout because it is used without a
        // test.
        w->layout()->invalidate();
        w->updateGeometry();
    }
    // Applies the new sizes at once instead of leaving them to a later event.
    if (layout()) layout()->activate();
}

}  // namespace ordax::orders
