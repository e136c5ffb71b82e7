// The line editor's construction: its five tabs with their controls bound to the order editor's
// line data source, their captions in each language, and its life as the global instance and as
// the save rules' line editor. What the editor does with them is in
// tf_digitacao_pedido_detalhe_produto.cpp.
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "order_lines/core/regras_item_pedido.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/traducoes.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"

namespace ordax::order_lines {

// Every caption of the form, set again on a language change.
struct TF_DigitacaoPedidoDetalheProduto::Rotulos {
    // Pairs each label with its untranslated source text, which retranslateUi passes to tr() on
    // every run. Only the pointer to the text is kept, so it has to be a string literal or
    // something else that outlives the form.
    std::vector<std::pair<QLabel*, const char*>> labels;
    std::vector<std::pair<QGroupBox*, const char*>> grupos;
    // Typed on the common Qt base class so that check boxes and radio buttons share one table,
    // since setText is all retranslateUi needs from them. Push buttons whose captions are set by
    // name in retranslateUi are not entered here.
    std::vector<std::pair<QAbstractButton*, const char*>> botoes;
};

namespace {

// The small "..." button beside a code box. With NoFocus a click leaves the keyboard focus where
// it was and Tab skips the button, so typing flows from one box to the next.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText("...");
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Returns a button with neither caption nor icon. The caller adds an icon, or retranslateUi sets
// the text, so no language-dependent text is fixed here.
QPushButton* botao(QWidget* pai, const char* nome) {
    auto* b = new QPushButton(pai);
    b->setObjectName(nome);
    return b;
}

// Makes an edit box bound to one field of the data source. The field name is a plain string the
// compiler can't check against the data set, so a renamed field has to be changed here by hand. A
// largura of 0 leaves the width to the layout, while 90 pins the box at 90 pixels whatever room
// the row has.
ui::DBEdit* edit(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo, int largura = 0) {
    auto* e = new ui::DBEdit(pai);
    e->setObjectName(nome);
    e->setDataSource(fonte);
    e->setFieldName(campo);
    if (largura > 0) e->setFixedWidth(largura);
    return e;
}

// The display counterpart of edit: a bound text that shows a field without offering a place to
// type. The navy bold style sets data apart from the plain captions around it.
ui::DBText* texto(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* t = new ui::DBText(pai);
    t->setObjectName(nome);
    t->setDataSource(fonte);
    t->setFieldName(campo);
    t->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    return t;
}

// A bare container. The tab builders pass a null parent because addTab gives the page its parent
// later. Inner panels get theirs at once, and let a label and its boxes be shown or hidden with a
// single call.
QWidget* painel(QWidget* pai, const char* nome) {
    auto* p = new QWidget(pai);
    p->setObjectName(nome);
    return p;
}

}  // namespace

// The form keeps a reference to the order editor, and its controls point at that editor's
// DSQ_Item_Pedido, so the order editor has to outlive this form. The line editor object is made
// from *this before a single control exists, so its constructor can't use the controls. The
// caption tables must exist before montaTela, because the tab builders append to them as they go.
TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(orders::TF_DigitacaoPedidoDetalhe& pedido)
    : framework::TF_DetailGrid5(orders::ComTraducoes(&pedido)),
      pedido_(pedido),
      editorDaLinha_(std::make_unique<EditorDaLinha>(*this)),
      rotulos_(new Rotulos) {
    setObjectName("F_DigitacaoPedidoDetalheProduto");
    // This comes first because the steps below work on the controls it creates: ligaEventos
    // connects them and retranslateUi writes their captions through stored pointers.
    montaTela();
    montaDadosEstoque();
    montaDadosCriterio();
    ligaEventos();
    // Naming the class picks this version of retranslateUi explicitly, with no virtual dispatch
    // during construction. The controls were built without captions, so this call gives them their
    // first text as well.
    TF_DigitacaoPedidoDetalheProduto::retranslateUi();
    FormCreate();
    // The globals are set last, so other code can't reach a half-built form through them. It also
    // means that code run by FormCreate can't yet find this instance there.
    F_DigitacaoPedidoDetalheProduto = this;
    // A borrowed pointer: editorDaLinha_ remains the owner, which is why the destructor has to
    // clear the global before the object goes away.
    editorItemPedido = editorDaLinha_.get();
}

// Each global is cleared only if it still points to this instance. If form A is built, then form
// B, and A is destroyed first, both globals already belong to B and stay as they are. Clearing
// comes before FormDestroy, so code run during the teardown doesn't find this form through the
// globals.
TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() {
    if (editorItemPedido == editorDaLinha_.get()) editorItemPedido = nullptr;
    if (F_DigitacaoPedidoDetalheProduto == this) F_DigitacaoPedidoDetalheProduto = nullptr;
    FormDestroy();
    // Frees the caption tables only. The widgets listed in them belong to their Qt parents and are
    // destroyed with the form, after this body ends. retranslateUi must not run from here on.
    delete rotulos_;
}

// Builds the five pages and hands them to the tab control. Each builder returns a page without a
// parent, and fills the member pointers to its controls on the way.
void TF_DigitacaoPedidoDetalheProduto::montaTela() {
    setMinimumSize(720, 470);
    PageControl1 = new ui::TabPages(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = montaGeral();
    TabSheet2 = montaCriterioExpedicao();
    TabSheet3 = montaCriterioFaturamento();
    tabObs = montaObservacao();
    TabSheetExport = montaExportacao();
    // The order in this list is the order of the tabs on screen. Captions start empty, and
    // retranslateUi finds each tab by its page rather than by position, so reordering the list
    // doesn't mix up the captions. addTab also takes the page into the tab control's ownership.
    for (QWidget* aba : {TabSheet1, TabSheet2, TabSheet3, tabObs, TabSheetExport}) PageControl1->addTab(aba, QString());
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 4, 6, 6);
    corpo->addWidget(PageControl1);
    bodyLayout()->addLayout(corpo, 1);
    // Codigo_Produto is created by montaGeral, so this assignment has to stay after that call.
    FirstTabField = Codigo_Produto;
}

// Stacks the General page from top to bottom: price table panel, grid of line values, stock boxes,
// campaign panel and customer product panel. Optional parts are built here every time and merely
// hidden, so code that fills or shows them never has to check whether they exist.
QWidget* TF_DigitacaoPedidoDetalheProduto::montaGeral() {
    db::DataSource* fonte = &pedido_.DSQ_Item_Pedido;
    QWidget* aba = painel(nullptr, "TabSheet1");
    auto* v = new QVBoxLayout(aba);
    // Creates a label without text and records it with its source text. QT_TR_NOOP marks the
    // literal for Qt's extraction tool but returns it unchanged, so the translation itself takes
    // place in retranslateUi. A label made without this helper keeps its text when the language
    // changes.
    const auto rotulo = [&](QWidget* pai, const char* texto) {
        auto* l = new QLabel(pai);
        rotulos_->labels.emplace_back(l, texto);
        return l;
    };

    pnlTabelaPreco = painel(aba, "pnlTabelaPreco");
    {
        auto* h = new QHBoxLayout(pnlTabelaPreco);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(rotulo(pnlTabelaPreco, QT_TR_NOOP("Tabela Preço")));
        cmbTabelaPreco = new ui::DBLookupComboBox(pnlTabelaPreco);
        cmbTabelaPreco->setObjectName("cmbTabelaPreco");
        cmbTabelaPreco->setDataSource(fonte);
        cmbTabelaPreco->setFieldName("SEQUENCIAL_TABELA_PRECO");
        cmbTabelaPreco->setMinimumWidth(260);
        h->addWidget(cmbTabelaPreco);
        h->addStretch();
    }
    // An explicit hide survives the showing of the form: Qt leaves such a child hidden until
    // setVisible(true) is called on it. The other optional panels rely on the same rule.
    pnlTabelaPreco->setVisible(false);
    v->addWidget(pnlTabelaPreco);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    v->addLayout(g);
    // Current grid row. The last widget placed in a row carries linha++, so a new row can be
    // inserted without renumbering the ones below. A widget added to a row after that increment
    // would land one row too low.
    int linha = 0;
    g->addWidget(rotulo(aba, QT_TR_NOOP("Produto")), linha, 0);
    {
        auto* h = new QHBoxLayout;
        Codigo_Produto = edit(aba, "Codigo_Produto", fonte, "CODIGO_PRODUTO", 90);
        h->addWidget(Codigo_Produto);
        B_Produto = botaoPesquisa(aba, "B_Produto");
        h->addWidget(B_Produto);
        lblNomeProduto = texto(aba, "lblNomeProduto", fonte, "NOME");
        h->addWidget(lblNomeProduto, 1);
        // Starts in column 1 and spans three columns, which leaves column 0 to the caption. The
        // product name has the only stretch in this row, so it takes the spare width while the
        // code box stays at 90.
        g->addLayout(h, linha++, 1, 1, 3);
    }
    {
        auto* h = new QHBoxLayout;
        // Built without title or options. retranslateUi supplies both, together with the values
        // that stand behind the options, so the group has nothing to choose from until that first
        // call.
        dbRgTipoUnidadeMedida = new ui::DBRadioGroup(QString(), aba);
        dbRgTipoUnidadeMedida->setObjectName("dbRgTipoUnidadeMedida");
        dbRgTipoUnidadeMedida->setDataSource(fonte);
        dbRgTipoUnidadeMedida->setFieldName("TIPO_UNIDADE_MEDIDA");
        h->addWidget(dbRgTipoUnidadeMedida);
        AdrockDBRadioGroup2 = new ui::DBRadioGroup(QString(), aba);
        AdrockDBRadioGroup2->setObjectName("AdrockDBRadioGroup2");
        AdrockDBRadioGroup2->setDataSource(fonte);
        AdrockDBRadioGroup2->setFieldName("MODO_EMBARQUE");
        h->addWidget(AdrockDBRadioGroup2);
        h->addStretch();
        g->addLayout(h, linha++, 0, 1, 4);
    }
    g->addWidget(rotulo(aba, QT_TR_NOOP("Quantidade")), linha, 0);
    {
        auto* h = new QHBoxLayout;
        DBEdit2 = edit(aba, "DBEdit2", fonte, "QUANTIDADE", 120);
        DBEdit2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(DBEdit2);
        lblDescUnidade = texto(aba, "lblDescUnidade", fonte, "DESC_UNIDADE");
        h->addWidget(lblDescUnidade);
        // The shipped quantity sits in the same grid row as the ordered quantity. Wrapping its
        // caption and box in a panel lets both appear or vanish without disturbing the rest of the
        // row.
        pnlRefaturamento = painel(aba, "pnlRefaturamento");
        {
            auto* r = new QHBoxLayout(pnlRefaturamento);
            r->setContentsMargins(0, 0, 0, 0);
            r->addWidget(rotulo(pnlRefaturamento, QT_TR_NOOP("Qtde Expedida")));
            edtQtdeExpedido = edit(pnlRefaturamento, "edtQtdeExpedido", fonte, "QUANTIDADE_EXPEDIDO", 100);
            edtQtdeExpedido->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            r->addWidget(edtQtdeExpedido);
        }
        pnlRefaturamento->setVisible(false);
        h->addWidget(pnlRefaturamento);
        h->addStretch();
        g->addLayout(h, linha++, 1, 1, 3);
    }
    pnlItemPedidoQtdeAuxiliar = painel(aba, "pnlItemPedidoQtdeAuxiliar");
    {
        auto* h = new QHBoxLayout(pnlItemPedidoQtdeAuxiliar);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(rotulo(pnlItemPedidoQtdeAuxiliar, QT_TR_NOOP("Quantidade Auxiliar")));
        DBEdit10 = edit(pnlItemPedidoQtdeAuxiliar, "DBEdit10", fonte, "QUANTIDADE_AUXILIAR", 100);
        DBEdit10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(DBEdit10);
        lblDescUnidadeProduto = texto(pnlItemPedidoQtdeAuxiliar, "lblDescUnidadeProduto", fonte, "DESC_UNIDADE_PRODUTO");
        h->addWidget(lblDescUnidadeProduto);
        h->addStretch();
    }
    pnlItemPedidoQtdeAuxiliar->setVisible(false);
    // This panel has a grid row to itself across all four columns. While hidden it takes no
    // height, so the rows below close up, yet its row number stays reserved.
    g->addWidget(pnlItemPedidoQtdeAuxiliar, linha++, 0, 1, 4);

    g->addWidget(rotulo(aba, QT_TR_NOOP("Valor Unitário")), linha, 0);
    DBEdit3 = edit(aba, "DBEdit3", fonte, "VALOR_UNITARIO", 120);
    DBEdit3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(DBEdit3, linha, 1, Qt::AlignLeft);
    // Deliberately kept out of the caption tables: its text is content, not a caption, so a
    // language change doesn't reset it to the initial dash.
    lb_descricao_preco = new QLabel(QStringLiteral("-"), aba);
    lb_descricao_preco->setObjectName("lb_descricao_preco");
    lb_descricao_preco->setStyleSheet(QStringLiteral("color: maroon;"));
    g->addWidget(lb_descricao_preco, linha++, 2, 1, 2);

    // The label is kept in a member, unlike most captions here, because it sits directly in the
    // grid and has to be shown or hidden along with its box and percent sign.
    lblDesconto = rotulo(aba, QT_TR_NOOP("Desconto"));
    g->addWidget(lblDesconto, linha, 0);
    DBEdit5 = edit(aba, "DBEdit5", fonte, "DESCONTO", 80);
    DBEdit5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(DBEdit5, linha, 1, Qt::AlignLeft);
    lblDescontoPerc = new QLabel(QStringLiteral("%"), aba);
    g->addWidget(lblDescontoPerc, linha++, 2);
    // The list type is spelled out because the three pointers have different classes, and a plain
    // braced list couldn't deduce a common one. All three are hidden together, otherwise a lone
    // caption or percent sign would remain in the row.
    for (QWidget* w : std::initializer_list<QWidget*>{lblDesconto, DBEdit5, lblDescontoPerc}) w->setVisible(false);
    lblComissao = rotulo(aba, QT_TR_NOOP("Comissão"));
    g->addWidget(lblComissao, linha, 0);
    DBEdit1 = edit(aba, "DBEdit1", fonte, "COMISSAO", 80);
    DBEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(DBEdit1, linha, 1, Qt::AlignLeft);
    lblComissaoPerc = new QLabel(QStringLiteral("%"), aba);
    g->addWidget(lblComissaoPerc, linha++, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{lblComissao, DBEdit1, lblComissaoPerc}) w->setVisible(false);

    g->addWidget(rotulo(aba, QT_TR_NOOP("Total do Item")), linha, 0);
    lblValorTotal = texto(aba, "lblValorTotal", fonte, "VALOR_TOTAL");
    // No increment here, since the order total shares this row in columns 2 and 3. The row
    // advances only once lblValorTotalPedido is in place.
    g->addWidget(lblValorTotal, linha, 1);
    g->addWidget(rotulo(aba, QT_TR_NOOP("Total do Pedido")), linha, 2);
    lblValorTotalPedido = texto(aba, "lblValorTotalPedido", fonte, "VALOR_TOTAL_GERAL_PEDIDO");
    g->addWidget(lblValorTotalPedido, linha++, 3);
    // Created empty and left out of the caption tables. retranslateUi gives it a default caption
    // only while it is still empty, so a text set elsewhere isn't overwritten there.
    lbDescMedia = new QLabel(aba);
    lbDescMedia->setObjectName("lbDescMedia");
    g->addWidget(lbDescMedia, linha, 0);
    lbMedia = new QLabel(aba);
    lbMedia->setObjectName("lbMedia");
    g->addWidget(lbMedia, linha++, 1);
    g->setColumnStretch(3, 1);

    // The stock boxes.
    auto* estoques = new QHBoxLayout;
    v->addLayout(estoques);
    // Builds one stock box and writes the new widgets into the member pointers passed by
    // reference, so both boxes get the same layout. The box titles are missing here because they
    // differ, and retranslateUi sets them. The lambda appends to estoques, so the boxes appear
    // from left to right in the order of the calls.
    const auto caixaEstoque = [&](QGroupBox*& caixa, const char* nome, QLabel*& volumes, QLabel*& quantidade,
                                  QToolButton*& atualiza, const char* nomeBotao) {
        caixa = new QGroupBox(aba);
        caixa->setObjectName(nome);
        auto* cg = new QGridLayout(caixa);
        cg->addWidget(rotulo(caixa, QT_TR_NOOP("Volumes")), 0, 0);
        volumes = new QLabel(caixa);
        volumes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cg->addWidget(volumes, 0, 1);
        cg->addWidget(rotulo(caixa, QT_TR_NOOP("Quantidade")), 1, 0);
        quantidade = new QLabel(caixa);
        quantidade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cg->addWidget(quantidade, 1, 1);
        atualiza = new QToolButton(caixa);
        atualiza->setObjectName(nomeBotao);
        atualiza->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        atualiza->setFocusPolicy(Qt::NoFocus);
        // Row 0, column 2, two rows high and one column wide: the refresh button stands beside
        // both the volumes and the quantity.
        cg->addWidget(atualiza, 0, 2, 2, 1);
        estoques->addWidget(caixa);
    };
    caixaEstoque(gbEstoqueVirtual, "gbEstoqueVirtual", lblEstoqueVolumes, lblEstoqueQuantidade, btnAtualizaEstoque,
                 "btnAtualizaEstoque");
    caixaEstoque(gbEstoqueDisponibilidade, "gbEstoqueDisponibilidade", lblCotaVolumes, lblCotaQuantidade, SpeedButton1,
                 "SpeedButton1");
    estoques->addStretch();

    // Unlike the other optional-looking panels on this page, this one is not hidden during
    // construction.
    PnlItemPedidoCampanhaFIFO = painel(aba, "PnlItemPedidoCampanhaFIFO");
    {
        auto* h = new QHBoxLayout(PnlItemPedidoCampanhaFIFO);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(rotulo(PnlItemPedidoCampanhaFIFO, QT_TR_NOOP("Campanha")));
        edtI_CamanhaFIFO = edit(PnlItemPedidoCampanhaFIFO, "edtI_CamanhaFIFO", fonte, "ID_CAMPANHA_FIFO", 80);
        h->addWidget(edtI_CamanhaFIFO);
        B_Campanha = botaoPesquisa(PnlItemPedidoCampanhaFIFO, "B_Campanha");
        h->addWidget(B_Campanha);
        lblDescricaoCampanha = texto(PnlItemPedidoCampanhaFIFO, "lblDescricaoCampanha", fonte, "DESCRICAO_CAMPANHA");
        h->addWidget(lblDescricaoCampanha, 1);
    }
    v->addWidget(PnlItemPedidoCampanhaFIFO);

    pnlProdutoCliente = painel(aba, "pnlProdutoCliente");
    {
        auto* h = new QHBoxLayout(pnlProdutoCliente);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(rotulo(pnlProdutoCliente, QT_TR_NOOP("Item Pedido Cliente")));
        edtItemPedidoCliente = edit(pnlProdutoCliente, "edtItemPedidoCliente", fonte, "CODIGO_ITEM_PEDIDO_CLIENTE", 90);
        h->addWidget(edtItemPedidoCliente);
        h->addWidget(rotulo(pnlProdutoCliente, QT_TR_NOOP("Código Produto Cliente")));
        edtCodigoProdutoCliente =
            edit(pnlProdutoCliente, "edtCodigoProdutoCliente", fonte, "CODIGO_PRODUTO_CLIENTE", 140);
        h->addWidget(edtCodigoProdutoCliente);
        h->addStretch();
    }
    pnlProdutoCliente->setVisible(false);
    v->addWidget(pnlProdutoCliente);
    // The closing stretch absorbs spare height, so the rows stay packed at the top when the window
    // grows.
    v->addStretch();
    return aba;
}

// Builds the shipping page: two check boxes, the sales order and destination lookups, the
// FIFO/FEFO criteria and the reservations. The grids are only created and named here, and their
// buttons are connected later in ligaEventos.
QWidget* TF_DigitacaoPedidoDetalheProduto::montaCriterioExpedicao() {
    db::DataSource* fonte = &pedido_.DSQ_Item_Pedido;
    QWidget* aba = painel(nullptr, "TabSheet2");
    auto* v = new QVBoxLayout(aba);
    const auto rotulo = [&](QWidget* pai, const char* texto) {
        auto* l = new QLabel(pai);
        rotulos_->labels.emplace_back(l, texto);
        return l;
    };
    DBCheckBox1 = new ui::DBCheckBox(QString(), aba);
    DBCheckBox1->setObjectName("DBCheckBox1");
    DBCheckBox1->setDataSource(fonte);
    DBCheckBox1->setFieldName("PERMITE_CARREGAR_PRODUCAO_DIA");
    // The field holds the text "1" or "0", not a boolean, and the check box translates between
    // those two texts and its own state.
    DBCheckBox1->setValues("1", "0");
    rotulos_->botoes.emplace_back(DBCheckBox1, QT_TR_NOOP("Permite Carregar Produção Dia"));
    v->addWidget(DBCheckBox1);
    pnlDesativarValidacao = painel(aba, "pnlDesativarValidacao");
    {
        auto* h = new QHBoxLayout(pnlDesativarValidacao);
        h->setContentsMargins(0, 0, 0, 0);
        DBCheckBox2 = new ui::DBCheckBox(QString(), pnlDesativarValidacao);
        DBCheckBox2->setObjectName("DBCheckBox2");
        DBCheckBox2->setDataSource(fonte);
        DBCheckBox2->setFieldName("DESATIVAR_CONTRATO");
        DBCheckBox2->setValues("1", "0");
        rotulos_->botoes.emplace_back(DBCheckBox2, QT_TR_NOOP("Desativar Validação da Ordem de Venda"));
        h->addWidget(DBCheckBox2);
    }
    v->addWidget(pnlDesativarValidacao);
    auto* g = new QGridLayout;
    v->addLayout(g);
    lblOrdemVenda = rotulo(aba, QT_TR_NOOP("Ordem de Venda"));
    g->addWidget(lblOrdemVenda, 0, 0);
    DBEdit9 = edit(aba, "DBEdit9", fonte, "ID_ORDEM_VENDA", 90);
    g->addWidget(DBEdit9, 0, 1);
    b_OrdemVenda = botaoPesquisa(aba, "b_OrdemVenda");
    g->addWidget(b_OrdemVenda, 0, 2);
    lblDescOrdemVenda = texto(aba, "lblDescOrdemVenda", fonte, "DESC_ORDEM_VENDA");
    g->addWidget(lblDescOrdemVenda, 0, 3);
    lblMercadoDestino = rotulo(aba, QT_TR_NOOP("Mercado Destino"));
    g->addWidget(lblMercadoDestino, 1, 0);
    dbedtDestinoAbate = edit(aba, "dbedtDestinoAbate", fonte, "ID_DESTINO_ABATE", 90);
    g->addWidget(dbedtDestinoAbate, 1, 1);
    btnDestinoAbate = botaoPesquisa(aba, "btnDestinoAbate");
    g->addWidget(btnDestinoAbate, 1, 2);
    lblDescDestinoAbate = texto(aba, "lblDescDestinoAbate", fonte, "DESCRICAO_DESTINO_ABATE");
    g->addWidget(lblDescDestinoAbate, 1, 3);
    // Column 3 holds the descriptions, so they receive the spare width while the code boxes and
    // lookup buttons keep their size.
    g->setColumnStretch(3, 1);

    gbFifoFefo = new QGroupBox(aba);
    gbFifoFefo->setObjectName("gbFifoFefo");
    rotulos_->grupos.emplace_back(gbFifoFefo, QT_TR_NOOP(" FIFO / FEFO "));
    {
        auto* h = new QHBoxLayout(gbFifoFefo);
        auto* lado = new QVBoxLayout;
        RBDataProducao = new QRadioButton(gbFifoFefo);
        RBDataProducao->setObjectName("RBDataProducao");
        // Production date is the starting choice. setChecked doesn't emit clicked, so
        // RBDataProducaoClick doesn't run because of this line. The two radio buttons exclude each
        // other because they share gbFifoFefo as parent; moving one to another parent would let
        // both be checked.
        RBDataProducao->setChecked(true);
        rotulos_->botoes.emplace_back(RBDataProducao, QT_TR_NOOP("Data de Produção"));
        lado->addWidget(RBDataProducao);
        RbDataValidade = new QRadioButton(gbFifoFefo);
        RbDataValidade->setObjectName("RbDataValidade");
        rotulos_->botoes.emplace_back(RbDataValidade, QT_TR_NOOP("Data de Validade"));
        lado->addWidget(RbDataValidade);
        lado->addStretch();
        h->addLayout(lado);
        DBGrid1 = new ui::DataGrid(gbFifoFefo);
        DBGrid1->setObjectName("DBGrid1");
        // Rows can't be typed into directly. Adding, changing and deleting go through the three
        // buttons beside the grid and their handlers.
        DBGrid1->setReadOnly(true);
        h->addWidget(DBGrid1, 1);
        auto* botoes = new QVBoxLayout;
        B_Adiciona = botao(gbFifoFefo, "B_Adiciona");
        B_Altera = botao(gbFifoFefo, "B_Altera");
        B_Exclui = botao(gbFifoFefo, "B_Exclui");
        for (QPushButton* b : {B_Adiciona, B_Altera, B_Exclui}) {
            // The button is identified by comparing pointers: B_Adiciona gets the new-folder icon,
            // B_Altera the detailed view, and the remaining one the trash can. A fourth button
            // added to the loop would also get the trash can unless this expression is extended.
            b->setIcon(style()->standardIcon(b == B_Adiciona  ? QStyle::SP_FileDialogNewFolder
                                             : b == B_Altera ? QStyle::SP_FileDialogDetailedView
                                                             : QStyle::SP_TrashIcon));
            botoes->addWidget(b);
        }
        botoes->addStretch();
        h->addLayout(botoes);
    }
    v->addWidget(gbFifoFefo, 1);

    gbReservas = new QGroupBox(aba);
    gbReservas->setObjectName("gbReservas");
    rotulos_->grupos.emplace_back(gbReservas, QT_TR_NOOP("Reservas"));
    {
        auto* h = new QHBoxLayout(gbReservas);
        // Builds one reservation column, a read-only grid above its include and delete buttons,
        // and stores the new widgets through the reference parameters. Both columns enter the row
        // with stretch 1, so pallets and boxes share the width equally.
        const auto grade = [&](ui::DataGrid*& d, const char* nome, QPushButton*& inclui, const char* nomeInclui,
                               QPushButton*& exclui, const char* nomeExclui) {
            auto* col = new QVBoxLayout;
            d = new ui::DataGrid(gbReservas);
            d->setObjectName(nome);
            d->setReadOnly(true);
            col->addWidget(d, 1);
            auto* b = new QHBoxLayout;
            inclui = botao(gbReservas, nomeInclui);
            inclui->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
            exclui = botao(gbReservas, nomeExclui);
            exclui->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
            b->addWidget(inclui);
            b->addWidget(exclui);
            b->addStretch();
            col->addLayout(b);
            h->addLayout(col, 1);
        };
        grade(DBGridResrvaPallet, "DBGridResrvaPallet", btnReservaPallet, "btnReservaPallet", btnExcluiReservaPallet,
              "btnExcluiReservaPallet");
        grade(DBGridReservaCaixas, "DBGridReservaCaixas", btnReservaCaixa, "btnReservaCaixa", btnExcluiReservaCaixa,
              "btnExcluiReservaCaixa");
        auto* totais = new QVBoxLayout;
        // This label and the next are in the caption tables, so each retranslateUi puts the bare
        // caption back. A figure appended to the text is lost at that point and has to be written
        // again.
        lblTotalItem = rotulo(gbReservas, QT_TR_NOOP("Total do Ítem:"));
        lblFaltam = rotulo(gbReservas, QT_TR_NOOP("Faltam:"));
        totais->addWidget(lblTotalItem);
        totais->addWidget(lblFaltam);
        totais->addStretch();
        h->addLayout(totais);
    }
    // The same stretch factor as gbFifoFefo, so the two groups divide the spare height of the page
    // evenly.
    v->addWidget(gbReservas, 1);
    return aba;
}

// Builds the billing page as a two-column grid with fixed row numbers, 0 for the product down to 4
// for the total. Every control is bound to the billing fields of the same line record as the
// General page, so both pages show the same line.
QWidget* TF_DigitacaoPedidoDetalheProduto::montaCriterioFaturamento() {
    db::DataSource* fonte = &pedido_.DSQ_Item_Pedido;
    QWidget* aba = painel(nullptr, "TabSheet3");
    auto* g = new QGridLayout(aba);
    // Same role as the helper in the other builders, but with the page as fixed parent, because
    // this page has no inner panels.
    const auto rotulo = [&](const char* texto) {
        auto* l = new QLabel(aba);
        rotulos_->labels.emplace_back(l, texto);
        return l;
    };
    g->addWidget(rotulo(QT_TR_NOOP("Produto")), 0, 0);
    // A code box, its lookup button and the description it finds, side by side.
    const auto codigo = [&](int linha, ui::DBEdit* caixa, QToolButton* botao, ui::DBText* descricao) {
        auto* h = new QHBoxLayout;
        h->addWidget(caixa);
        h->addWidget(botao);
        h->addWidget(descricao, 1);
        g->addLayout(h, linha, 1);
    };
    DBEdit4 = edit(aba, "DBEdit4", fonte, "CODIGO_PRODUTO_FATURAMENTO", 90);
    b_DescFaturamento = botaoPesquisa(aba, "b_DescFaturamento");
    lblNomeProdutoFaturamento = texto(aba, "lblNomeProdutoFaturamento", fonte, "NOME_PRODUTO_FATURAMENTO");
    codigo(0, DBEdit4, b_DescFaturamento, lblNomeProdutoFaturamento);
    g->addWidget(rotulo(QT_TR_NOOP("Unidade")), 1, 0);
    DBEdit6 = edit(aba, "DBEdit6", fonte, "UNIDADE_MEDIDA_FATURAMENTO", 60);
    // Unit codes are entered in capitals, whatever the state of the keyboard.
    DBEdit6->setCharCase(ui::CharCase::Upper);
    btnUnidade = botaoPesquisa(aba, "btnUnidade");
    lblDescUnidadeFaturamento = texto(aba, "lblDescUnidadeFaturamento", fonte, "DESC_UNIDADE_MEDIDA_FAT");
    codigo(1, DBEdit6, btnUnidade, lblDescUnidadeFaturamento);
    g->addWidget(rotulo(QT_TR_NOOP("Quantidade")), 2, 0);
    DBEdit7 = edit(aba, "DBEdit7", fonte, "QUANTIDADE_FATURAMENTO", 110);
    DBEdit7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The left alignment matters for a fixed-width box: without it Qt would centre the box in
    // column 1, which stretches with the window.
    g->addWidget(DBEdit7, 2, 1, Qt::AlignLeft);
    g->addWidget(rotulo(QT_TR_NOOP("Valor Unitário")), 3, 0);
    DBEdit8 = edit(aba, "DBEdit8", fonte, "VALOR_UNITARIO_FATURAMENTO", 110);
    DBEdit8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(DBEdit8, 3, 1, Qt::AlignLeft);
    g->addWidget(rotulo(QT_TR_NOOP("Valor Total")), 4, 0);
    lblValorTotalFaturamento = texto(aba, "lblValorTotalFaturamento", fonte, "VALOR_TOTAL_FATURAMENTO");
    g->addWidget(lblValorTotalFaturamento, 4, 1);
    g->setColumnStretch(1, 1);
    // Row 5 is empty and takes all the spare height, which keeps rows 0 to 4 together at the top.
    g->setRowStretch(5, 1);
    return aba;
}

// The notes page holds a single memo and no caption, so there is nothing to add to the caption
// tables.
QWidget* TF_DigitacaoPedidoDetalheProduto::montaObservacao() {
    QWidget* aba = painel(nullptr, "tabObs");
    auto* v = new QVBoxLayout(aba);
    DBMemo1 = new ui::DBMemo(aba);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setDataSource(&pedido_.DSQ_Item_Pedido);
    DBMemo1->setFieldName("OBSERVACAO");
    v->addWidget(DBMemo1);
    return aba;
}

// Builds the export page: the drawback number, a read-only grid and its row of buttons. The grid
// has the only stretch, so it grows with the page while the number and the buttons keep their
// height.
QWidget* TF_DigitacaoPedidoDetalheProduto::montaExportacao() {
    QWidget* aba = painel(nullptr, "TabSheetExport");
    auto* v = new QVBoxLayout(aba);
    auto* h = new QHBoxLayout;
    auto* l = new QLabel(aba);
    rotulos_->labels.emplace_back(l, QT_TR_NOOP("Drawback"));
    h->addWidget(l);
    edtNumeroDrawnback = edit(aba, "edtNumeroDrawnback", &pedido_.DSQ_Item_Pedido, "NUMERO_DRAWNBACK", 160);
    h->addWidget(edtNumeroDrawnback);
    h->addStretch();
    v->addLayout(h);
    DBGridExportacao = new ui::DataGrid(aba);
    DBGridExportacao->setObjectName("DBGridExportacao");
    DBGridExportacao->setReadOnly(true);
    v->addWidget(DBGridExportacao, 1);
    // The three buttons have a panel of their own, so they can be hidden or disabled as a group
    // without touching the grid above.
    pnlBotoesExportacao = painel(aba, "pnlBotoesExportacao");
    {
        auto* b = new QHBoxLayout(pnlBotoesExportacao);
        b->setContentsMargins(0, 0, 0, 0);
        btnincluiNEEXP = botao(pnlBotoesExportacao, "btnincluiNEEXP");
        btnAlteraItemExp = botao(pnlBotoesExportacao, "btnAlteraItemExp");
        btnexcluiItemExp = botao(pnlBotoesExportacao, "btnexcluiItemExp");
        for (QPushButton* x : {btnincluiNEEXP, btnAlteraItemExp, btnexcluiItemExp}) b->addWidget(x);
        b->addStretch();
    }
    v->addWidget(pnlBotoesExportacao);
    return aba;
}

// Connects the controls to their handlers. It has to run after montaTela, as it reads the control
// pointers, and only once per form, since a second run would connect the Qt signals again and each
// click would run its handler twice.
void TF_DigitacaoPedidoDetalheProduto::ligaEventos() {
    // The pop-up menu's "&Novo" and "&Grava" act only while their toolbar buttons do.
    disconnect(Novo1, &QAction::triggered, this, nullptr);
    disconnect(Grava1, &QAction::triggered, this, nullptr);
    // These connections must follow the disconnect calls. Those pass a null slot, which removes
    // every connection from the signal to this form, so they would cut the new ones too. Without
    // them, handlers already connected to this form would run in addition to Novo1Click and
    // Grava1Click.
    ui::connectGuarded(Novo1, &QAction::triggered, this, [this](bool) { Novo1Click(); });
    ui::connectGuarded(Grava1, &QAction::triggered, this, [this](bool) { Grava1Click(); });

    // Adapts a handler without parameters to the clicked signal by dropping its checked flag. The
    // inner lambda copies h, because it is called long after ligaEventos has returned; a reference
    // would dangle.
    const auto clique = [this](QAbstractButton* b, void (TF_DigitacaoPedidoDetalheProduto::*h)()) {
        ui::connectGuarded(b, &QAbstractButton::clicked, this, [this, h](bool) { (this->*h)(); });
    };
    // Registers a handler as the exit rule of a control. As in clique, this and the member pointer
    // are captured by value because the rule outlives this call.
    const auto saida = [this](QWidget* w, void (TF_DigitacaoPedidoDetalheProduto::*h)()) {
        setExitRule(w, [this, h] { (this->*h)(); });
    };
    // Product entry and line values.
    saida(Codigo_Produto, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit);
    // The lookup goes through the button's click() rather than calling the handler, so it follows
    // the same path as the mouse. Qt ignores click() on a disabled button, which means disabling
    // B_Produto turns off this lookup too. The other code boxes follow the same pattern.
    setLookup(Codigo_Produto, [this] { B_Produto->click(); });
    clique(B_Produto, &TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick);
    // The radio groups offer a callback member instead of a Qt signal, so assigning it replaces an
    // earlier handler rather than adding a second one.
    dbRgTipoUnidadeMedida->onClick = [this] { dbRgTipoUnidadeMedidaClick(); };
    saida(dbRgTipoUnidadeMedida, &TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit);
    AdrockDBRadioGroup2->onClick = [this] { AdrockDBRadioGroup2Click(); };
    // The ordered, shipped and auxiliary quantities share one exit handler. A change to
    // DBEdit2Exit therefore affects all three boxes, including the two that sit in optional
    // panels.
    for (QWidget* q : {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(edtQtdeExpedido),
                       static_cast<QWidget*>(DBEdit10)})
        saida(q, &TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit);
    saida(DBEdit3, &TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit);
    saida(DBEdit5, &TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit);
    saida(DBEdit1, &TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit);
    ligaEventosEntrada();
    // Pricing and campaigns.
    saida(cmbTabelaPreco, &TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit);
    clique(B_Campanha, &TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick);
    saida(edtI_CamanhaFIFO, &TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit);
    setLookup(edtI_CamanhaFIFO, [this] { B_Campanha->click(); });
    // Stock and reservations.
    clique(btnAtualizaEstoque, &TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick);
    clique(SpeedButton1, &TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click);
    clique(btnReservaPallet, &TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick);
    clique(btnReservaCaixa, &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick);
    clique(btnExcluiReservaPallet, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick);
    clique(btnExcluiReservaCaixa, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick);
    // Shipping criteria.
    clique(B_Adiciona, &TF_DigitacaoPedidoDetalheProduto::b_adicionaClick);
    clique(B_Altera, &TF_DigitacaoPedidoDetalheProduto::b_alteraClick);
    clique(B_Exclui, &TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick);
    clique(RBDataProducao, &TF_DigitacaoPedidoDetalheProduto::RBDataProducaoClick);
    clique(RbDataValidade, &TF_DigitacaoPedidoDetalheProduto::RbDataValidadeClick);
    DBCheckBox2->onClick = [this] { DBCheckBox2Click(); };
    clique(b_OrdemVenda, &TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick);
    saida(DBEdit9, &TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit);
    setLookup(DBEdit9, [this] { b_OrdemVenda->click(); });
    clique(btnDestinoAbate, &TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick);
    saida(dbedtDestinoAbate, &TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit);
    setLookup(dbedtDestinoAbate, [this] { btnDestinoAbate->click(); });
    // Billing criterion.
    clique(b_DescFaturamento, &TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick);
    saida(DBEdit4, &TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit);
    setLookup(DBEdit4, [this] { b_DescFaturamento->click(); });
    clique(btnUnidade, &TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick);
    saida(DBEdit6, &TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit);
    setLookup(DBEdit6, [this] { btnUnidade->click(); });
    saida(DBEdit7, &TF_DigitacaoPedidoDetalheProduto::DBEdit7Exit);
    saida(DBEdit8, &TF_DigitacaoPedidoDetalheProduto::DBEdit8Exit);
    // Export.
    clique(btnincluiNEEXP, &TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick);
    clique(btnAlteraItemExp, &TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick);
    clique(btnexcluiItemExp, &TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick);
    // Connected only after the pages are in place. Adding the first tab already makes it current
    // and emits currentChanged, so an earlier connection would run PageControl1Change in the
    // middle of construction.
    ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
}

// Rewrites every caption from its source text, first during construction and then on each language
// change, so it has to give the same result however often it runs. The base class goes first,
// which lets this class have the last word on the window title.
void TF_DigitacaoPedidoDetalheProduto::retranslateUi() {
    framework::TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhe Itens"));
    const std::pair<QWidget*, const char*> abas[] = {{TabSheet1, QT_TR_NOOP("Geral")},
                                                     {TabSheet2, QT_TR_NOOP("Critério Expedição")},
                                                     {TabSheet3, QT_TR_NOOP("Critério Faturamento")},
                                                     {tabObs, QT_TR_NOOP("Observação")},
                                                     {TabSheetExport, QT_TR_NOOP("Exportação")}};
    // The tab index is looked up from the page each time, so the captions stay right even if the
    // tabs are reordered.
    for (const auto& [aba, texto] : abas) PageControl1->setTabText(PageControl1->indexOf(aba), tr(texto));
    for (const auto& [l, texto] : rotulos_->labels) l->setText(tr(texto));
    for (const auto& [g, texto] : rotulos_->grupos) g->setTitle(tr(texto));
    for (const auto& [b, texto] : rotulos_->botoes) b->setText(tr(texto));
    dbRgTipoUnidadeMedida->setTitle(tr("Tipo de Medida"));
    // Captions and stored values are matched by position: the first option writes "U" and the
    // second "P". Only the captions are translated; the values have to stay the same in every
    // language, or lines already saved would match no option.
    dbRgTipoUnidadeMedida->setItems({tr("Unidade"), tr("Quilos")}, {"U", "P"});
    AdrockDBRadioGroup2->setTitle(tr("Forma de Expedição"));
    // Same pairing as above: the reader option stands for "L" and the manual one for "B".
    // Reordering one list without the other would store the wrong value.
    AdrockDBRadioGroup2->setItems({tr("Leitor"), tr("Manual")}, {"L", "B"});
    gbEstoqueVirtual->setTitle(tr("Estoque Comercial"));
    gbEstoqueDisponibilidade->setTitle(tr("Estoque Vendas (Cota)"));
    for (QToolButton* b : {btnAtualizaEstoque, SpeedButton1}) b->setToolTip(tr("Atualizar Situação do Cliente"));
    for (QPushButton* b : {B_Adiciona, btnReservaPallet, btnReservaCaixa}) b->setToolTip(tr("Inclui Itens Pedido"));
    B_Altera->setToolTip(tr("Altera Itens Pedido"));
    for (QPushButton* b : {B_Exclui, btnExcluiReservaPallet, btnExcluiReservaCaixa})
        b->setToolTip(tr("Exclui Itens Pedido"));
    // These captions are set directly rather than through the botoes table, so a further export
    // button needs its own line here.
    btnincluiNEEXP->setText(tr("Incluir"));
    btnAlteraItemExp->setText(tr("Alterar"));
    btnexcluiItemExp->setText(tr("Excluir"));
    // Fills in the default only when the label is empty, so a text that has been placed there in
    // the meantime survives a language change.
    if (lbDescMedia->text().isEmpty()) lbDescMedia->setText(tr("Peso Médio :"));
    // The last two calls come after the tables have been applied, so whatever text they set isn't
    // overwritten by the plain captions.
    retraduzEstoque();
    retraduzCriterio();
}

}  // namespace ordax::order_lines
