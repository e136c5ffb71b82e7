// The order editor's layout: which tabs, panels, columns and buttons it shows and which fields it
// locks, by the company's parameters, the configuration, the connected user, where it was opened
// from and the order's state. The show applies them in its own order; the situation locks follow.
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

void mostraAba(QTabWidget* abas, QWidget* aba, bool visivel) {
    abas->setTabVisible(abas->indexOf(aba), visivel);
}

// Sets a field of a row in edit only when the value changes, so that a rule re-applied on every
// show does not make an untouched order look changed.
void atribui(db::Field& f, const db::Value& v) {
    if (f.value() != v) f.setValue(v);
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::AplicaConfiguracaoCategoria() {
    Q_Categoria.close();
    Q_Categoria.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO").value());
    Q_Categoria.open();
    const bool editavel = MainTable->editing();
    const auto limpaPorto = [&] {
        if (editavel) atribui(campo("SEQUENCIAL_PORTO"), db::Value());
    };
    if (Q_Categoria.isEmpty()) {
        mostraAba(PageControl1, Tab_Exp, false);
        limpaPorto();
    } else if (Q_Categoria.fieldByName("SUB_OPERACAO").asString() != "EXP" && vUf_Cliente != "EX") {
        mostraAba(PageControl1, Tab_Exp, false);
        limpaPorto();
    } else {
        mostraAba(PageControl1, Tab_Exp, true);
    }
    const bool remessa = !Q_Categoria.isEmpty() && inteiro(Q_Categoria.fieldByName("GERAR_NOTA_REMESSA").value()) == 1;
    if (!remessa) {
        mostraAba(PageControl1, tabRemessaContaOrdem, false);
        tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
        if (editavel) atribui(campo("CODIGO_CLIENTE_REMESSA"), db::Value());
        db::Query& obs = lista().Q_Observacoes;
        if (obs.active() && !obs.isEmpty()) {
            db::Field& nota = obs.fieldByName("OBSERVACAO_NOTA_REMESSA");
            if (!QString::fromStdString(nota.asString()).trimmed().isEmpty()) {
                if (!obs.editing()) obs.edit();
                nota.clear();
            }
        }
    } else {
        mostraAba(PageControl1, tabRemessaContaOrdem, true);
        const db::Value cliente = campo("CODIGO_CLIENTE_REMESSA").value();
        tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(
            !cliente.isNull() && db::atMostOne(base(), kRemessaNegativada, {{"cliente", cliente}}).has_value());
    }
}

void TF_DigitacaoPedidoDetalhe::UsaNumeracaoNFReservada() {
    if (inteiro(framework::ValorConfiguracao("CODIGO_PAIS_EMPRESA")) != 5860) return;
    const bool reservada =
        Q_Categoria.active() && !Q_Categoria.isEmpty() &&
        inteiro(Q_Categoria.fieldByName("UTILIZA_NUMERACAO_NF_RESERVADA").value()) == 1;
    pnlNumeroReservado->setVisible(reservada);
}

void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    if (inteiro(framework::ValorConfiguracao("CODIGO_PAIS_EMPRESA")) != 5860) return;
    db::Query& empresa = lista().Q_Empresa;
    const db::Value codigoEmpresa =
        empresa.active() && !empresa.isEmpty() ? empresa.fieldByName("CODIGO_EMPRESA").value() : db::Value();
    const auto indice = db::atMostOne(base(), kIndiceDolar,
                                      {{"tabela", campo("NUMERO_TABELA").value()}, {"empresa", codigoEmpresa}});
    IndiceDolar = indice && !(*indice)[0].isNull() ? (*indice)[0].asDouble() : 0;
}

QString TF_DigitacaoPedidoDetalhe::EquipeVendaDoUsuario(double agente) {
    const db::Rows equipes = db::all(base(), kEquipeVendaDoUsuario, {{"agente", agente}});
    if (equipes.empty() || equipes[0]["QUANTIDADE"].asInt() != 1) return {};
    return QString::fromStdString(equipes[0]["CODIGO_EQUIPE_VENDA"].asString());
}

void TF_DigitacaoPedidoDetalhe::aplicaBotoesItens() {
    if (framework::ValorConfiguracao("CALCULO_FATURAMENTO").asString() == "METODO_C") return;
    EntradaBotoesItens e;
    const db::Value forma = framework::ValorConfiguracao("FORMA_FATURAMENTO");
    e.formaFaturamento = forma.isNull() ? std::string() : forma.asString();
    e.origem = lista().origem.toStdString();
    e.condicaoPedido = campo("CONDICAO_PEDIDO").asString();
    e.situacaoPed = campo("SITUACAO_PED").asString();
    e.pedidoRefaturado = inteiro(campo("PEDIDO_REFATURADO").value());
    e.lacrado = !campo("NUMERO_LACRE").isNull();
    e.modoEmbarque = campo("MODO_EMBARQUE").isNull() ? 0 : campo("MODO_EMBARQUE").asDouble();
    e.itemSemLotes = !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty() ||
                     Q_Item_Pedido.fieldByName("EXPEDIDO").asDouble() <= 0;
    const BotoesItens b = regraBotoesItens(e);
    if (b.adiciona) B_Adiciona->setEnabled(*b.adiciona);
    if (b.altera) B_Altera->setEnabled(*b.altera);
    if (b.exclui) B_Exclui->setEnabled(*b.exclui);
}

void TF_DigitacaoPedidoDetalhe::aplicaRepresentanteConectado() {
    const auto agente = db::atMostOne(base(), kRepresentanteConectado);
    vRepresentanteDigitando = agente.has_value();
    vCodigoRepresentanteConectado = 0;
    vTipoRepresentante.clear();
    const bool inserindo = MainTable->state() == db::DatasetState::Insert;
    const std::string condicao = campo("CONDICAO_PEDIDO").asString();
    const bool alteravel = condicao != "FATURADO" && condicao != "CANCELADO" &&
                           inteiro(campo("PEDIDO_REFATURADO").value()) != 1;
    const auto agenteLivre = [&](bool livre) {
        DBEdit1->setReadOnly(!livre);
        ui::setEditColour(DBEdit1, livre);
        b_representante->setEnabled(livre);
    };
    if (agente) {
        const db::Row& r = *agente;
        vCodigoRepresentanteConectado = r["CODIGO_ENTIDADE"].isNull() ? 0 : r["CODIGO_ENTIDADE"].asDouble();
        vTipoRepresentante = QString::fromStdString(r["TIPO_AGENTE"].isNull() ? "" : r["TIPO_AGENTE"].asString());
        if (inserindo) {
            campo("CODIGO_ENTIDADE_REPRESENTANTE").setValue(r["CODIGO_ENTIDADE"]);
            campo("CODIGO_REPRESENTANTE").setValue(r["CODIGO_REPRESENTANTE"]);
            campo("NOME_FANTASIA_REPRESENTANTE").setValue(r["FANTASIA"]);
            campo("FORMA_PEDIDO").setValue(r["VENDA_PADRAO"]);
            if (campo("CODIGO_EQUIPE_VENDA").isNull() && vFiltro_digitacao_pedido == "E") {
                const QString equipe = EquipeVendaDoUsuario(campo("CODIGO_REPRESENTANTE").asDouble());
                campo("CODIGO_EQUIPE_VENDA").setValue(equipe.isEmpty() ? db::Value() : db::Value(equipe.toStdString()));
                dbEquipeVendaExit();
            }
        }
        if (vFiltro_digitacao_pedido == "E" && alteravel)
            agenteLivre(vTipoRepresentante == "S" || vTipoRepresentante == "G");
    } else {
        if (inserindo)
            for (const char* c :
                 {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
                campo(c).clear();
        if (alteravel) agenteLivre(true);
    }
}

void TF_DigitacaoPedidoDetalhe::aplicaTravasAgenteCliente() {
    if (MainTable->state() == db::DatasetState::Edit) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
            w->setEnabled(false);
        ui::setEditColour(DBEdit1, false);
        ui::setEditColour(DBEdit4, false);
        return;
    }
    DBEdit1->setEnabled(true);
    ui::setEditColour(DBEdit1, true);
    b_representante->setEnabled(vFiltro_digitacao_pedido != "E" || !vRepresentanteDigitando ||
                                vTipoRepresentante == "S" || vTipoRepresentante == "G");
    DBEdit4->setEnabled(true);
    ui::setEditColour(DBEdit4, true);
    B_Cliente->setEnabled(true);
}

void TF_DigitacaoPedidoDetalhe::aplicaPainelBoletim() {
    const bool boletim = lista().origem == "BO";
    gbAdicionaItensBO->setVisible(boletim);
    itensMenu[7]->setVisible(boletim);
    itensMenu[8]->setVisible(boletim);
    framework::HabilitaControles(gbAdicionaItensBO,
                                 boletim && MainTable->editing() && campo("SITUACAO_PED").asString() != "Faturado");
    if (ui::GridColumn* c = cxGridItens->columnByField("QUANTIDADE_EXPEDIDO")) c->visible = boletim;
    cxGridItens->applyColumns();
}

void TF_DigitacaoPedidoDetalhe::aplicaMenusVisualizacao() {
    const TF_DigitacaoPedido& l = lista();
    if (!l.somenteVisualizacao() && l.origem != "CO") return;
    B_Sair->setEnabled(true);
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    itensMenu[0]->setEnabled(false);
    itensMenu[2]->setEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::aplicaDistribuicaoRede() {
    const bool distribuicao = inteiro(campo("DISTRIBUICAO_REDE").value()) == 1;
    // Setting the box runs its click rule.
    ckbDistribuicaoRede->setChecked(distribuicao);
    mostraAba(PageControl1, tabDistribuicaoRede, distribuicao);
    Q_ItemDistribuicaoRede.close();
    if (!distribuicao) return;
    Q_ItemDistribuicaoRede.paramByName("SEQUENCIAL_PEDIDO").setValue(campo("SEQUENCIAL_PEDIDO").value());
    Q_ItemDistribuicaoRede.open();
}

void TF_DigitacaoPedidoDetalhe::aplicaSolicitaCredito() {
    Q_ValidaBotaoSolicitaCredito.close();
    Q_ValidaBotaoSolicitaCredito.paramByName("codigo_empresa").setValue(framework::EmpresaAtual());
    Q_ValidaBotaoSolicitaCredito.open();
    const bool linha = !Q_ValidaBotaoSolicitaCredito.isEmpty();
    const bool visivel = linha && inteiro(Q_ValidaBotaoSolicitaCredito.fieldByName("ATIVAR_CONTROLE_ANALI_CREDITO")
                                              .value()) == 1;
    const bool permitido =
        linha && inteiro(Q_ValidaBotaoSolicitaCredito.fieldByName("SOLICITAR_CREDITO").value()) == 1;
    B_SolicitaCredito->setVisible(visivel);
    B_SolicitaCredito->setEnabled(permitido);
    B_SolicitaCredito->setToolTip(permitido ? tr("Criar Solicitação de Crédito")
                                            : tr("Você não possui permissão para Solicitar Crédito!"));
}

void TF_DigitacaoPedidoDetalhe::aplicaHistoricoReentrega() {
    PgC_LocalEntrega->setCurrentWidget(TbS_Local);
    mostraAba(PgC_LocalEntrega, TbS_HistoricoReentrega, false);
    Q_HistoricoReentrega.close();
    if (inteiro(campo("REENTREGA").value()) != 1) return;
    Q_HistoricoReentrega.open();
    if (Q_HistoricoReentrega.isEmpty()) return;
    mostraAba(PgC_LocalEntrega, TbS_HistoricoReentrega, true);
    cxGridHistoricoReentrega->setEnabled(true);
}

void TF_DigitacaoPedidoDetalhe::AjustaAlturaPaineis() {
    const auto altura = [](QWidget* w) { return w->isHidden() ? 0 : w->minimumHeight(); };
    int categorias = altura(Panel4) + altura(pnlNotaDevolucao) + altura(pnlDataEntrega);
    if (!gbConsultaSefaz->isHidden() && categorias < 170) categorias = 170;
    Panel_Categoria_Tabela_Condi_Esp->setFixedHeight(categorias);
    int total = 0;
    for (QWidget* w : {Panel7, Panel_Agente_Cliente, Panel_EquipeVenda, Panel_AgenteCliente, Panel_Secao})
        total += altura(w);
    if (!Panel_Categoria_Tabela_Condi_Esp->isHidden()) total += categorias;
    Panel_Abaixo_DbEdits->setFixedHeight(total);
    // The new heights take effect now, not at the next pass of the event loop.
    if (layout()) layout()->activate();
}

void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacao() {
    const int botao = B_SolicitaCredito->sizeHint().height();
    pnlVencimentos->setFixedHeight(B_SolicitaCredito->isHidden() ? 35 - botao : 35);
    pnlSituacao->setFixedHeight(116);
    int altura = 168;
    if (!pnlSituacaoPagamento->isHidden()) altura += pnlSituacaoPagamento->minimumHeight();
    if (!pnlVencimentos->isHidden()) altura += pnlVencimentos->minimumHeight();
    gbSituacaoCliente->setFixedHeight(altura);
}

}  // namespace ordax::orders
