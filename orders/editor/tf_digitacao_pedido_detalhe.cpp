/*
 * Edits one order on top of the order list's header dataset, which the opener assigns to MainTable
 * before the form is shown. FormShow does most of the work: it reads the settings, client,
 * category and lines, computes one layout result from them, and then applies visibility, locks and
 * starting flags in a fixed sequence. Saving, starting a new order and leaving run this form's own
 * checks first and then hand over to the base form. Flags such as mostrando_, GravandoPedido and
 * sair mark which of these steps is under way.
 */
#include "orders/editor/tf_digitacao_pedido_detalhe.h"

#include <QAction>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "orders/core/credito_pedido_sql.h"
#include "orders/core/cabecalho_pedido_sql.h"
#include "orders/core/cartao_pedido_sql.h"
#include "orders/core/pedido_detalhe_sql.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "orders/traducoes.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

// abreDetalhesDoPedido stores its editor here before showing it and sets this back to null once
// the editor is destroyed.
TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

namespace {

using framework::base;

using framework::inteiro;

// The number typed in a field, as the activation's checks read it.
double numeroDigitado(const QLineEdit* campo) {
    bool ok = false;
    const double n = campo->text().trimmed().toDouble(&ok);
    // The text must be a whole number or a decimal with a point: "12.5" gives 12.5, while "12,5",
    // letters or a blank field throw. FormShow and FormActivate therefore stop here when a code
    // they need is missing.
    if (!ok) throw framework::AppError("'" + campo->text().toStdString() + "' is not a valid floating point value");
    return n;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::montaConsultas() {
    preparaConsultasItens();
    preparaBuscaSituacao(Q_BuscaSituacao);
    preparaEspecieCobrancaCartao(Q_EspecieCobranca);
    preparaCategoria(Q_Categoria);
    preparaCliente(Q_Cliente);
    preparaEntidade(Q_Entidade);
    preparaHistoricoReentrega(Q_HistoricoReentrega);
    preparaItemComissao(Q_ItemComissao);
    // Gets only its name here. Its SQL is copied from Q_CreditoCliente at each showing, so it
    // cannot be opened before FormShow has done that.
    Q_Credito_Cliente.name = "Q_Credito_Cliente";
    Q_CreditoCliente.name = "Q_CreditoCliente";
    preparaCreditoCliente(Q_CreditoCliente, false);
    Q_CreditoClienteRPL.name = "Q_CreditoClienteRPL";
    preparaCreditoCliente(Q_CreditoClienteRPL, true);
    preparaLogoAnaliseCredito(Q_LogoAnaliseCredito);
}

void TF_DigitacaoPedidoDetalhe::ligaEventos() {
    Q_ItemComissao.afterOpen = [this](db::Dataset&) { Q_ItemComissaoAfterOpen(); };
    Q_HistoricoReentrega.beforeOpen = [this](db::Dataset&) { Q_HistoricoReentregaBeforeOpen(); };
    Q_Item_Pedido.beforeOpen = [this](db::Dataset&) { Q_Item_PedidoBeforeOpen(); };
    ligaEventosItens();
    Q_Item_Pedido.afterScroll = [this](db::Dataset&) { Q_Item_PedidoAfterScroll(); };
    Q_Cliente.afterOpen = [this](db::Dataset&) { Q_ClienteAfterOpen(); };
    Q_Credito_Cliente.afterOpen = [this](db::Dataset&) { Q_Credito_ClienteAfterOpen(); };
    ui::connectGuarded(btnAtualizaLimiteCredito, &QPushButton::clicked, this,
                       [this](bool) { btnAtualizaLimiteCreditoClick(); });
    ui::connectGuarded(B_FecharPedido, &QToolButton::clicked, this, [this](bool) { B_FecharPedidoClick(); });
    ui::connectGuarded(B_Adiciona, &QPushButton::clicked, this, [this](bool) { B_AdicionaClick(); });
    ui::connectGuarded(B_SolicitaCredito, &QPushButton::clicked, this, [this](bool) { B_SolicitaCreditoClick(); });
    ui::connectGuarded(btnHabilitaPedido, &QPushButton::clicked, this, [this](bool) { btnHabilitaPedidoClick(); });
    ui::connectGuarded(btnSituacaoPagamento, &QPushButton::clicked, this,
                       [this](bool) { btnSituacaoPagamentoClick(); });
    // FormShow hides tabs and selects pages itself. Those changes must not run the page rules on a
    // half-prepared form, so they are ignored while mostrando_ is set.
    ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (!mostrando_) PageControl1Change();
    });
    // Goes through the button because click() does nothing on a disabled one, so the menu item
    // obeys the button's lock. The two cut items further down call their handlers directly;
    // FormShow hides them together with their buttons.
    ui::connectGuarded(itensMenu[0], &QAction::triggered, this, [this](bool) { B_Adiciona->click(); });
    ui::connectGuarded(btnCortarProdutoPedido, &QPushButton::clicked, this,
                       [this](bool) { btnCortarProdutoPedidoClick(); });
    ui::connectGuarded(btnListaCortesProdutos, &QPushButton::clicked, this,
                       [this](bool) { btnListaCortesProdutosClick(); });
    ui::connectGuarded(itensMenu[4], &QAction::triggered, this, [this](bool) { btnListaCortesProdutosClick(); });
    ui::connectGuarded(itensMenu[5], &QAction::triggered, this, [this](bool) { btnCortarProdutoPedidoClick(); });
    CheckBox1->onClick = [this] { CheckBox1Click(); };
    ckbDistribuicaoRede->onClick = [this] { ckbDistribuicaoRedeClick(); };
    ligaEventosEntrega();
    ligaEventosPesquisas();
    setExitRule(DBEdit12, [this] { DBEdit12Exit(); });
    ligaEventosCliente();
    setExitRule(edtQuantidadePrevista, [this] { edtQuantidadePrevistaExit(); });
    // Leaving replaces the base's exit action: the leave rules of this form run first.
    disconnect(B_Sair, &QToolButton::clicked, this, nullptr);
    // Works only together with the disconnect above: with both connections in place, one click
    // would run the base's exit as well as this one.
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
}

void TF_DigitacaoPedidoDetalhe::FormCreate() {
    FConsultaRomaneio = false;
    FEdicaoDoRomaneio = false;
    v_gerado_automatico_ordem_transferencia = false;
    FirstTabField = DBEdit4;
    promocional_ate = especial_ate = financeiro_ate = 0;
    criaLiberacaoPreco();
}

// Counterpart of criaLiberacaoPreco in FormCreate; the two calls must stay paired.
void TF_DigitacaoPedidoDetalhe::FormDestroy() {
    liberaLiberacaoPreco();
}

// Needs MainTable open on the order. Data is read first, the layout is computed from it, and the
// controls follow. Later steps deliberately override earlier ones, so moving a block can change
// which lock wins. An order being edited also loads its client, discounts and permitted species;
// an order being inserted skips those reads.
void TF_DigitacaoPedidoDetalhe::FormShow() {
    TF_DigitacaoPedido& l = lista();
    mostrando_ = true;
    // Clears mostrando_ on every way out, including an exception from one of the reads below.
    // Otherwise tab changes would stay ignored for as long as the form lives.
    struct Fim {
        bool& mostrando;
        ~Fim() { mostrando = false; }
    } fim{mostrando_};
    // Type 1 is passed on as a deletion, for which GravaObservacoesPedido posts nothing.
    OnCommit = [this](uint8_t tipo) { GravaObservacoesPedido(tipo == 1); };
    const bool emEdicao = MainTable->state() == db::DatasetState::Edit;
    const bool inserindo = MainTable->state() == db::DatasetState::Insert;

    // What the layout reads: the settings once, then the order's data.
    leConfiguracoes();
    // Copied again at each showing, so changes made to this query's text during an earlier one do
    // not carry over.
    Q_Credito_Cliente.sql() = Q_CreditoCliente.sql().text();
    l.Q_Observacoes.close();
    l.Q_Observacoes.paramByName("SEQUENCIAL_PEDIDO").setValue(campo("SEQUENCIAL_PEDIDO").value());
    l.Q_Observacoes.open();
    // The notes stay in edit state while the form is open; GravaObservacoesPedido posts them on
    // commit, and B_SairClick does so for network distribution orders.
    if (!l.Q_Observacoes.editing()) l.Q_Observacoes.edit();
    ValidaIndiceDolar();
    if (emEdicao) {
        Q_Cliente.close();
        Q_Cliente.paramByName("CODIGO_ENTIDADE").setValue(campo("CODIGO_ENTIDADE_CLIENTE").value());
        Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(campo("CODIGO_EMPRESA").value());
        Q_Cliente.open();
    }
    if (!inserindo) {
        // The client's state, from the client row when it is the client typed.
        const double cliente = numeroDigitado(DBEdit4);
        // Saves a query when the row already open belongs to the typed client; otherwise
        // kUfCliente reads the state. A missing row and a null state both leave vUf_Cliente empty.
        if (Q_Cliente.active() && !Q_Cliente.isEmpty() && !Q_Cliente.fieldByName("CODIGO_CLIENTE").isNull() &&
            Q_Cliente.fieldByName("CODIGO_CLIENTE").asDouble() == cliente) {
            const db::Field& uf = Q_Cliente.fieldByName("UF");
            vUf_Cliente = uf.isNull() ? QString() : QString::fromStdString(uf.asString());
        } else {
            const auto uf = db::atMostOne(base(), kUfCliente, {{"cliente", cliente}});
            vUf_Cliente = uf && !(*uf)[0].isNull() ? QString::fromStdString((*uf)[0].asString()) : QString();
        }
    }
    abreCategoria();
    // The lines' open rules read whether the order's table negotiates a mix.
    const QString tipoQtde = QString::fromStdString(campo("TIPO_QTDE_NEGOCIADA").asString());
    const bool variacao = inteiro(campo("VARIACAO_UNIDADE_VENDIDA").value()) == 1;
    // Type "P" with a variation of 1 sets only the first flag, type "I" with 1 only the second,
    // and any other pair clears both. They live on the list form and must be set before
    // Q_Item_Pedido opens below.
    l.vExibirQtdeNegociadaMixProduto = tipoQtde == "P" && variacao;
    l.vQtdeNegociadaPorItem = tipoQtde == "I" && variacao;
    Q_Item_Pedido.close();
    Q_Item_Pedido.paramByName("Sequencial_pedido").setValue(campo("SEQUENCIAL_PEDIDO").value());
    Q_Item_Pedido.open();
    // The tests on v from here on use this one result, so anything entradaLayout depends on has to
    // be loaded above this line.
    layout_ = layoutPedido(entradaLayout());
    const LayoutPedido& v = layout_;

    for (const char* c : {"cxGridItensDBTVNUMERO_TABELA", "cxGridItensDBTVDESCRICAO_TABELA"})
        if (ui::GridColumn* g = cxGridItens->columnByName(c)) g->visible = v.colunasTabela;
    cxGridItens->applyColumns();

    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;

    // A page shows or hides through its tab: the page widget itself belongs to the tab widget.
    if (v.paginaExportacao) PageControl1->setTabVisible(PageControl1->indexOf(Tab_Exp), *v.paginaExportacao);
    aplicaCategoria();

    aplicaComissaoDosItens(inteiro(parametroEmpresa("ALTERA_COMISSAO_ITEM_PEDIDO")) != 0);

    for (QPushButton* b : {btnListaCortesProdutos, btnCortarProdutoPedido}) {
        b->setEnabled(v.botoesCorte);
        b->setVisible(v.botoesCorte);
    }
    itensMenu[4]->setVisible(v.botoesCorte);
    itensMenu[5]->setVisible(v.botoesCorte);

    gbObservacaoCorpoNota->setVisible(v.observacaoCorpo);
    gbObservacaoFaturamento->setVisible(v.observacaoFaturamento);
    // The note groups get equal widths by integer division: 1002 pixels in 4 parts give 250 each
    // and 2 are left over. The hidden groups receive the width too, and partesObservacao must not
    // be zero.
    const int largura = pnObervacao->width() / v.partesObservacao;
    for (QGroupBox* g : {gbObservacaoPedido, gbObservacaoCorpoNota, gbObservacaoExpedicao, gbObservacaoFaturamento})
        g->setFixedWidth(largura);

    const auto texto = [&](const char* coluna) {
        const db::Value valor = parametroEmpresa(coluna);
        return valor.isNull() ? QString() : QString::fromStdString(valor.asString());
    };
    vFiltroCategoriaVenda = inteiro(parametroEmpresa("FILTRO_CATEGORIA_PEDIDO"));
    vFiltro_digitacao_pedido = texto("FILTRO_DIGITACAO_PEDIDO");
    vCota_Estoque_Segmentar = texto("COTA_ESTOQUE_SEGMENTAR");

    Panel_EquipeVenda->setVisible(v.painelEquipeVenda);
    // The sales team field takes the focus only when its panel is shown, since a hidden field
    // cannot hold it. The cast gives both branches of the conditional one pointer type.
    setActiveControl(v.painelEquipeVenda ? static_cast<QWidget*>(dbEquipeVenda) : DBEdit1);

    limite_itens_pedido = inteiro(configuracao("LIMITE_ITENS_PEDIDO"));
    pnlNumeroReservado->setVisible(false);
    vUtilizaReplicacaoDados = configuracao("UTILIZA_REPLICACAO_DADOS");
    // A null setting becomes 0 here, whereas vUtilizaLimiteCreditoRpl below stays a null value
    // when Q_Parametros is closed or empty. Code reading the two must allow for that difference.
    if (vUtilizaReplicacaoDados.isNull()) vUtilizaReplicacaoDados = db::Value(int64_t(0));
    vUtilizaLimiteCreditoRpl = l.Q_Parametros.active() && !l.Q_Parametros.isEmpty()
                                   ? l.Q_Parametros.fieldByName("UTILIZA_LIMITE_CREDITO_RPL").value()
                                   : db::Value();
    vcodClienteAntigo = campo("CODIGO_ENTIDADE_CLIENTE").asDouble();

    pnlOrdem->setVisible(v.painelOrdem);

    modifica_item = inseriu = false;
    // The entries start as not yet validated, except the return note and the expected quantity,
    // which start as passed. The delivery date takes its start from the layout, and
    // NotaDevolucao_Ok is set again further down.
    Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK =
        Secao_OK = false;
    NotaDevolucao_Ok = QuantidadePrevista_OK = true;
    DataEntrega_OK = v.dataEntregaOk;

    DBEdit3->setEnabled(v.categoriaLivre);
    B_Categoria->setEnabled(v.categoriaLivre);
    ui::setEditColour(DBEdit3, v.categoriaLivre);
    Panel_Secao->setVisible(false);
    // The client row read above for the layout takes its after-open rule here, in the show's
    // order: the section panel and the order-number demand are the client's.
    if (emEdicao && Q_Cliente.active()) Q_ClienteAfterOpen();

    if (emEdicao) {
        Visualiza_Descontos();
        vExigeInfQtdeAuxiliar = inteiro(campo("INFORMAR_QTDE_AUX_MOV_ESTOQUE").value());
        UsaNumeracaoNFReservada();
        // limitePorDia is optional: without a value the legend is left as it is.
        if (v.limitePorDia) aplicaLegendaLimite(*v.limitePorDia);
        ExibeCreditoRede();
    } else if (v.escondeAbasDeNovo) {
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), false);
        PageControl1->setTabVisible(PageControl1->indexOf(tabRemessaContaOrdem), false);
    }
    MostraLocalEntrega();

    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();

    mostraPesoBruto();
    sair = false;

    if (emEdicao) {
        const db::Row n = db::one(base(), kEspeciesPermitidas,
                                  {{"cliente", campo("CODIGO_CLIENTE").value()},
                                   {"condicao", campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()}});
        // Reduces the count to a yes or no: 3 permitted species give 1, none gives 0.
        especie_pagamento_cliente = n[0].asInt() > 0 ? 1 : 0;
    }
    CheckBox1->setChecked(!campo("DATA_ENTREGA").isNull());
    HabilitaDataEntrega();

    btnHabilitaPedido->setEnabled(v.habilitaPedidoSintegra);
    txtSituacaoConsultaSefaz->setText(QString::fromStdString(campo("DESCRICAO_SITUACAO_SINTEGRA").asString()));

    for (QWidget* w : std::initializer_list<QWidget*>{chkCobrarFrete, lblValorFrete, edtValorFrete})
        w->setVisible(v.frete);

    aplicaBotoesItens();
    aplicaRepresentanteConectado();
    PageControl1->setTabVisible(PageControl1->indexOf(TabFretes), true);
    aplicaTravasAgenteCliente();
    B_Altera->setEnabled(true);
    aplicaPainelBoletim();
    // The order's category was read above: its switch decides without another reading.
    const bool categoriaLida = Q_Categoria.active() && !Q_Categoria.isEmpty();
    gbConsultaSefaz->setVisible(consultaSefazDaCategoria(
        campo("SEQUENCIAL_CATEGORIA_PEDIDO").asDouble(), categoriaLida,
        categoriaLida ? Q_Categoria.fieldByName("CONSULTA_SIT_CLIENTE_SEFAZ").value() : db::Value()));

    AjustaPainelSituacao();
    if (Q_Item_Pedido.active()) Q_Item_Pedido.first();

    v_codigo_pais_empresa = configuracao("CODIGO_PAIS_EMPRESA").isNull()
                                ? 0
                                : configuracao("CODIGO_PAIS_EMPRESA").asDouble();
    v_total_itens_nota =
        configuracao("TOTAL_ITENS_NOTA").isNull() ? 0 : configuracao("TOTAL_ITENS_NOTA").asDouble();

    pnlNotaDevolucao->setVisible(v.notaDevolucao);
    // Replaces the true set above: with the return note panel visible the note still has to be
    // validated, without it nothing is asked.
    NotaDevolucao_Ok = !v.notaDevolucao;
    aplicaMenusVisualizacao();

    PedidoGeradoPorTransferencia(campo("SEQUENCIAL_PEDIDO").value());
    BloqueiaPedidoTransferencia();
    AtualizaGrupoMix();

    vPERMITE_LIBERAR_PRECO_VENDA = v.liberaPrecoVisivel;

    for (const char* c : {"cxGridItensDBTVUNIDADES_VENDIDAS", "cxGridItensDBTVPRECO_MINIMO"})
        if (ui::GridColumn* g = cxGridItens->columnByName(c)) g->visible = v.colunasMix;
    // Applied a second time because these two columns changed after the first applyColumns.
    cxGridItens->applyColumns();
    btnLiberarPrecoVenda->setEnabled(v.liberaPrecoHabilitado);
    btnLiberarPrecoVenda->setVisible(v.liberaPrecoVisivel);
    // The lines' minimum prices were computed when the lines opened above, from the same order:
    // computing them again would ask the price pipeline twice per line.

    aplicaDistribuicaoRede();

    HabilitaControlesPorSituacao();
    atualizaCorSituacaoPedido();
    ModalidadeFretePadrao();
    dblkModalidadeFreteCloseUp();

    AjustaAlturaPaineis();

    aplicaSolicitaCredito();
    // This lock and the release of DBEdit12 below come after HabilitaControlesPorSituacao, so that
    // the general rules for the order's situation do not overwrite them.
    if (v.travaEspecieCobranca) {
        DBEdit11->setEnabled(false);
        ui::setEditColour(DBEdit11, false);
        B_EspeciePagamento->setEnabled(false);
    }
    if (v.pedidoClienteLivre) {
        DBEdit12->setReadOnly(false);
        DBEdit12->setEnabled(true);
        ui::setEditColour(DBEdit12, true);
    }

    if (PageControl1->isTabVisible(PageControl1->indexOf(Tab_LocalEntrega)))
        PageControl1->setCurrentWidget(Tab_LocalEntrega);
    // The show ends on the products page whichever page was selected before. mostrando_ is still
    // set, so PageControl1Change does not run for it; that is why LiberaObservacoesDistribuicao,
    // which the handler would call, is called directly at the end.
    PageControl1->setCurrentWidget(Tab_Produto);

    pnlSituacaoPagamento->setVisible(v.painelSituacaoPagamento);
    // Repeated because the payment panel's visibility was set only after the first call.
    AjustaPainelSituacao();
    vValidarCotaEstoqueComercial = inteiro(campo("UTILIZA_COTA_ESTOQUE").value()) == 1;

    aplicaHistoricoReentrega();
    LiberaObservacoesDistribuicao();
}

// Reads the weight again from the database for the current order. An empty result leaves the label
// with its caption and no number.
void TF_DigitacaoPedidoDetalhe::mostraPesoBruto() {
    Q_Peso.close();
    Q_Peso.paramByName("Sequencial_pedido").setValue(campo("SEQUENCIAL_PEDIDO").value());
    Q_Peso.open();
    // In the weight's display format.
    lblPeso->setText(tr("Peso Bruto: %1")
                         .arg(QString::fromStdString(Q_Peso.isEmpty() ? std::string()
                                                                      : Q_Peso.field(0).displayText())));
}

void TF_DigitacaoPedidoDetalhe::formActivate() {
    TF_DetailGrid5::formActivate();
    FormActivate();
}

// Checks at each activation that the charge species typed is allowed for the order. A client with
// species of its own is held to those, and the representative's count only when the client has
// none: if the client has 1 and 2, a typed 3 is refused even when the representative has it.
// Orders being inserted are skipped, and the check applies only while BUSCA_ESPECIE_COBRANCA_VENDA
// is 0.
void TF_DigitacaoPedidoDetalhe::FormActivate() {
    if (!MainTable || MainTable->state() == db::DatasetState::Insert) return;
    // A viewer cannot save a species: its lock stays closed.
    if (somenteVisualizacao(lista().origem.toStdString())) return;
    const double cliente = numeroDigitado(DBEdit4);
    const bool clienteTemEspecies =
        !db::all(base(), kEspeciesDoCliente, {{"cliente", cliente}}).empty();
    const int busca = inteiro(parametroEmpresa("BUSCA_ESPECIE_COBRANCA_VENDA"));
    if (busca != 0) return;
    bool autorizada = true;
    if (!clienteTemEspecies)
        autorizada = db::atMostOne(base(), kEspecieDoRepresentante,
                                   {{"representante", numeroDigitado(DBEdit1)},
                                    {"especie", numeroDigitado(DBEdit11)}})
                         .has_value();
    else
        autorizada = db::atMostOne(base(), kEspecieDoCliente,
                                   {{"cliente", cliente}, {"especie", numeroDigitado(DBEdit11)}})
                         .has_value();
    if (autorizada) return;
    ui::messageDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::DlgType::Error, ui::mbOK);
    // FormShow may have locked this field and its button, and the user needs both to correct the
    // species.
    DBEdit11->setEnabled(true);
    DBEdit11->setReadOnly(false);
    ui::setEditColour(DBEdit11, true);
    DBEdit11->setFocus();
    B_EspeciePagamento->setEnabled(true);
    // Thrown rather than returned, so that whatever called formActivate stops too. The user has
    // already seen the message.
    throw db::SilentAbort();
}

// The checks and the question about closing concern the order now on screen, so they run before
// the base's action; an exception from one of them keeps that action from starting. The
// representative and client fields are unlocked first, since a new order needs them.
void TF_DigitacaoPedidoDetalhe::B_NovoClick() {
    DBEdit1->setEnabled(true);
    b_representante->setEnabled(true);
    DBEdit4->setEnabled(true);
    B_Cliente->setEnabled(true);
    GravandoPedido = true;
    VerificaValorMinimoEspecie();
    ExigePedidoCliente();
    lista().altera = false;
    setActiveControl(Panel_EquipeVenda->isVisible() ? static_cast<QWidget*>(dbEquipeVenda) : DBEdit1);
    // Becomes 0 when the current order has lines loaded and 1 when it has none. The value holds
    // through the checks and the base's action, after which it returns to 1.
    realiza_consulta = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty() ? 0 : 1;
    AtualizaGrupoMix();
    ValidaFecharAutomatico();
    perguntaFechar();
    TF_DetailGrid5::B_NovoClick();
    realiza_consulta = 1;
    GravandoPedido = false;
    // Set only after the base's action, so code running inside that action still sees the previous
    // value.
    lista().novo = true;
    lista().altera = false;
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_GravaClick() {
    // A distribution line still being typed is posted before the checks, so that its values are in
    // the dataset when the order is validated and saved.
    if (Q_ItemDistribuicaoRede.active() && Q_ItemDistribuicaoRede.editing()) Q_ItemDistribuicaoRede.post();
    GravandoPedido = true;
    VerificaValorMinimoEspecie();
    ExigePedidoCliente();
    ValidaFecharAutomatico();
    perguntaFechar();
    TF_DetailGrid5::B_GravaClick();
    GravandoPedido = false;
}

// An order that already has a SEQUENCIAL_ROMANEIO is not asked about. Answering no just returns,
// so the caller still saves or starts the new order; only the closing steps are skipped.
void TF_DigitacaoPedidoDetalhe::perguntaFechar() {
    if (!campo("SEQUENCIAL_ROMANEIO").isNull()) return;
    if (ui::messageDlg("Fechar o pedido?", ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes) return;
    GeraSuperLinkCartao();
    ValidarPedidoFechamento();
}

void TF_DigitacaoPedidoDetalhe::B_SairClick() {
    TF_DigitacaoPedido& l = lista();
    if (OrigemEhDistribuicaoRede() && l.Q_Observacoes.active() && l.Q_Observacoes.editing())
        l.Q_Observacoes.post();
    // Both flags are set before close(), because formCloseQuery and FormClose run inside that
    // call.
    GravandoPedido = false;
    sair = true;
    close();
}

// This form's rules decide first. The base is asked only while exibeMensagem is true, so clearing
// that flag closes without the base's own check. FormClose runs last, once nothing has refused the
// close.
bool TF_DigitacaoPedidoDetalhe::formCloseQuery() {
    if (!FormCloseQuery()) return false;
    if (exibeMensagem && !TF_DetailGrid5::formCloseQuery()) return false;
    FormClose();
    return true;
}

// Left empty because formCloseQuery has already run FormClose; calling it here would apply the
// closing rules twice.
void TF_DigitacaoPedidoDetalhe::formClose(ui::CloseAction&) {}

void TF_DigitacaoPedidoDetalhe::FormClose() {
    ValidaFecharAutomatico();
    const QString origem = lista().origem;
    // Origin "CA" also unlocks the representative and client fields, while "BO" only marks the
    // exit. Other origins leave sair as it was, so it is true for them only if something else,
    // such as B_SairClick, set it.
    if (origem == "CA") {
        sair = true;
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
            w->setEnabled(true);
    } else if (origem == "BO") {
        sair = true;
    }
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change() {
    PageControl1->setFocus();
    // Invoicing locks the two notes; a tab change switches on nothing the viewer or the situation
    // locks switched off, since nothing would save what was typed there.
    const bool semFaturamento = campo("DATA_FATURAMENTO").isNull();
    // The result can only stay the same or switch off: an invoiced order gives false, an order not
    // invoiced keeps the memo's present state.
    DBMemo5->setEnabled(semFaturamento && DBMemo5->isEnabled());
    memoCorpoNota->setEnabled(semFaturamento && memoCorpoNota->isEnabled());
    if (PageControl1->currentWidget() == tabDistribuicaoRede) ConfiguraColunasDistribuicao();
    if (PageControl1->currentWidget() == tabComissao) {
        // Closed and opened at each visit to the tab, so the commissions and their total reflect
        // what is stored at that moment.
        Q_ItemComissao.close();
        Q_ItemComissao.paramByName("sequencial_pedido").setValue(campo("SEQUENCIAL_PEDIDO").value());
        Q_ItemComissao.open();
    }
    LiberaObservacoesDistribuicao();
}

void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(bool exclusao) {
    TF_DigitacaoPedido& l = lista();
    // Only a notes row in edit state is posted. A closed dataset or one in another state is passed
    // over without an error.
    if (!exclusao && l.Q_Observacoes.active() && l.Q_Observacoes.state() == db::DatasetState::Edit)
        l.Q_Observacoes.post();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen() {
    for (const char* c : {"VALOR_BASE", "ALIQUOTA", "VALOR"}) Q_ItemComissao.fieldByName(c).setDisplayFormat("###,###0.00");
    // The total comes from the TOTAL column of the current row and is not added up here. Without
    // rows the label shows no number.
    const std::string total =
        Q_ItemComissao.isEmpty() ? std::string() : db::formatNumber(Q_ItemComissao.fieldByName("TOTAL").asDouble(), "###,###0.00");
    lblTotalComissao->setText(tr("Total: %1").arg(QString::fromStdString(total)));
}

void TF_DigitacaoPedidoDetalhe::Q_HistoricoReentregaBeforeOpen() {
    // Filled in just before opening, so whoever opens the history gets the current order without
    // setting the parameter.
    Q_HistoricoReentrega.paramByName("sequencial_pedido").setValue(campo("SEQUENCIAL_PEDIDO").value());
}

double TF_DigitacaoPedidoDetalhe::Truncar(double valor) const {
    // The qualifier is essential here and in the two methods below: inside the class the bare name
    // would find the method itself and recurse without end.
    return orders::Truncar(valor);
}

double TF_DigitacaoPedidoDetalhe::ArredondaCasas(uint8_t casas, double valor) const {
    return orders::ArredondaCasas(casas, valor);
}

double TF_DigitacaoPedidoDetalhe::TruncaCasas(uint8_t casas, double valor) const {
    return orders::TruncaCasas(casas, valor);
}

}  // namespace ordax::orders
