// The order editor's construction: its controls, their places and bindings to the list's data
// sources, their captions in each language, and their teardown. What the editor does with them is in
// tf_digitacao_pedido_detalhe.cpp and the member files beside it.
#include "orders/editor/tf_digitacao_pedido_detalhe.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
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

// Every label of the form with its caption, set again on a language change.
struct TF_DigitacaoPedidoDetalhe::Rotulos {
    // The text is the untranslated source literal, so it can be translated afresh on each language
    // change. The labels belong to their parent widgets; this list just points at them.
    std::vector<std::pair<QLabel*, const char*>> labels;
    // Kept apart from the labels because a group box takes its caption through setTitle, not
    // setText.
    std::vector<std::pair<QGroupBox*, const char*>> grupos;
};

namespace {

// Without a focus policy the button is skipped by the Tab key, and a click leaves the focus in the
// code field beside it. The parent widget owns the button.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText("...");
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Made without a text; a button whose caption depends on the language gets it in retranslateUi.
// The parent widget owns it.
QPushButton* botao(QWidget* pai, const char* nome) {
    auto* b = new QPushButton(pai);
    b->setObjectName(nome);
    return b;
}

// The line grid's columns in their order: name, field, caption, shown, width, footer sum mask.
struct ColunaGradeItens {
    // The key by which retranslateUi finds the column again. It can differ from the field: the
    // column named for UNIDADES_VENDIDAS shows QUANTIDADE_ITEM_FATOR.
    const char* nome;
    const char* campo;
    // QT_TR_NOOP marks the literal for the translation tools and leaves it unchanged; the
    // translation happens in retranslateUi.
    const char* titulo;
    bool visivel;
    // A width of -1 stands for a column that asks for no width of its own.
    int largura;
    // Null means no total in the footer; otherwise the sum is shown with this number mask.
    const char* soma;
};
// A row added here gets its column from montaGradeItens and its caption from retranslateUi, with
// no other list to extend. The order of the rows is the order in which the columns are added.
const ColunaGradeItens kColunasGradeItens[] = {
    {"cxGridItensDBTVCODIGO_PRODUTO", "CODIGO_PRODUTO", QT_TR_NOOP("Produto"), true, -1, nullptr},
    {"cxGridItensDBTVNOME", "NOME", QT_TR_NOOP("Descrição"), true, 260, nullptr},
    {"cxGridItensDBTVDATA_VALIDADE", "DATA_VALIDADE", QT_TR_NOOP("Validade"), true, -1, nullptr},
    {"cxGridItensDBTVUNIDADES_VENDIDAS", "QUANTIDADE_ITEM_FATOR", QT_TR_NOOP("Nº Itens"), false, -1,
     "###,##0"},
    {"cxGridItensDBTVQUANTIDADE", "QUANTIDADE_ITEM", QT_TR_NOOP("Quantidade"), true, -1, "###,##0"},
    {"cxGridItensDBTVPESO", "PESO_ITEM", QT_TR_NOOP("Peso"), true, -1, "###,##0.000"},
    {"cxGridItensDBTVTIPO_UNIDADE_MEDIDA", "TIPO_UNIDADE_MEDIDA", QT_TR_NOOP("Und"), true, -1, nullptr},
    {"cxGridItensDBTVVALOR_UNITARIO", "VALOR_UNITARIO", QT_TR_NOOP("Unitário"), true, -1, nullptr},
    {"cxGridItensDBTVPRECO_MINIMO", "PRECO_MINIMO", QT_TR_NOOP("Preço Mínimo"), false, -1, nullptr},
    {"cxGridItensDBTVVALOR_TOTAL", "VALOR_TOTAL", QT_TR_NOOP("Total"), true, -1, "###,##0.00"},
    {"cxGridItensDBTVQUANTIDADE_ORIGINAL", "QUANTIDADE_ORIGINAL", QT_TR_NOOP("Qtde Original"), true, -1,
     "###,##0.000"},
    {"cxGridItensDBTVQUANTIDADE_EXPEDIDO", "QUANTIDADE_EXPEDIDO", QT_TR_NOOP("Unidade"), false, -1, nullptr},
    {"cxGridItensDBTVNUMERO_TABELA", "NUMERO_TABELA", QT_TR_NOOP("Código"), true, -1, nullptr},
    {"cxGridItensDBTVDESCRICAO_TABELA", "DESCRICAO_TABELA", QT_TR_NOOP("Tabela de Preço"), true, 160,
     nullptr},
};
// The keys the line actions read, in the grid but never shown.
const char* const kChavesGradeItens[] = {
    "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO", "TOTAL_QUANTIDADE_ITEM",  "SEQUENCIAL_LINHA",
    "QUANTIDADE_ITEM_FATOR",  "ID_CAMPANHA_FIFO",   "SEQUENCIAL_TABELA_PRECO"};

}  // namespace

// Adds the shown columns from the table, then the hidden keys. cxGridItens must exist already,
// which is why montaAbas calls this right after creating it.
void TF_DigitacaoPedidoDetalhe::montaGradeItens() {
    for (const ColunaGradeItens& c : kColunasGradeItens) {
        // The caption stays empty here because retranslateUi sets it, on the first build as on a
        // later language change.
        ui::GridColumn& g = cxGridItens->addColumn(c.campo, QString(), c.largura);
        g.name = c.nome;
        g.visible = c.visivel;
        if (c.soma) {
            g.summary = ui::Summary::Sum;
            g.summaryFormat = c.soma;
        }
    }
    // The line count sits under the product code.
    ui::GridColumn& produto = *cxGridItens->columnByName("cxGridItensDBTVCODIGO_PRODUTO");
    // The table can express sums only, so the product column's count is set by hand. This is
    // finished before the key columns are added, so the reference is not used across another
    // addColumn.
    produto.summary = ui::Summary::Count;
    produto.summaryFormat = ",##0";
    for (const char* chave : kChavesGradeItens) {
        ui::GridColumn& g = cxGridItens->addColumn(chave);
        // The suffix keeps names unique where a field is in both lists. QUANTIDADE_ITEM_FATOR, for
        // example, has the titled column and also this hidden one, and a search by name must tell
        // them apart.
        g.name = QStringLiteral("cxGridItensDBTV%1_CHAVE").arg(chave);
        g.visible = false;
    }
    cxGridItens->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridItens->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names, visibility and sums were set after addColumn had returned, so the finished set is
    // applied once at the end.
    cxGridItens->applyColumns();
}

// The order of the steps matters. The queries come first, then the controls that bind to them,
// then the events that need both. The captions follow, and with them the columns of the history
// and commission grids, so FormCreate finds a complete form. The editor holds a reference to the
// list and binds controls straight to its data sources, so the list has to outlive it.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(TF_DigitacaoPedido& lista, QWidget* parent)
    : framework::TF_DetailGrid5(ComTraducoes(parent)), lista_(lista), rotulos_(new Rotulos) {
    setObjectName("F_DigitacaoPedidoDetalhe");
    // Needed before montaTela, which passes this button on when it adds the close button to the
    // toolbar.
    B_Sair = qobject_cast<QToolButton*>(exitButton());
    montaConsultas();
    montaTela();
    ligaEventos();
    retranslateUi();
    FormCreate();
}

// FormDestroy runs while the controls still exist. The direct children are then deleted by hand
// because Qt would otherwise delete them in the base destructor, after this class's own data
// sources are gone.
TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    FormDestroy();
    // The controls go before the datasets they show.
    const auto filhos = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Deleting a direct child takes its descendants with it. A recursive search would list those
    // as well, and they would be deleted a second time.
    for (QWidget* w : filhos) delete w;
    delete rotulos_;
    // The global pointer is cleared only if it still names this editor, so a newer one that has
    // taken its place is left registered.
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

// Puts the header above the tabs on the left, the client's situation on the right and the notes
// across the bottom. The tabs and the row that holds them carry the stretch factors, so extra
// height goes to the tabs. Each part is built by its own method, which returns the widget to be
// placed here.
void TF_DigitacaoPedidoDetalhe::montaTela() {
    resize(1180, 760);
    B_FecharPedido =
        Panel_ToolBar->addButton("B_FecharPedido", style()->standardIcon(QStyle::SP_DialogApplyButton), B_Sair);

    auto* raiz = bodyLayout();
    auto* meio = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(montaCabecalho());
    esquerda->addWidget(montaAbas(), 1);
    meio->addLayout(esquerda, 1);
    meio->addWidget(montaLateral());
    raiz->addLayout(meio, 1);
    raiz->addWidget(montaObservacoes());
}

// Builds a stack of panels with no space between them, each with its own height. A hidden panel
// takes no room, so the rest close up. With everything shown the heights add up to 44 + 6 x 27 +
// 108 = 314 pixels; without the section panel, 287 remain. The codes and descriptions come from
// the list's main row, so editor and list work on the same record.
QWidget* TF_DigitacaoPedidoDetalhe::montaCabecalho() {
    TF_DigitacaoPedido& l = lista();
    auto rotulo = [this](QWidget* pai, const char* texto, int largura = 128) {
        auto* r = new QLabel(pai);
        r->setFixedWidth(largura);
        // Registering the label is what gives it a caption: the text is not set here but by
        // retranslateUi. A label created outside this helper must be registered as well or set its
        // own text.
        rotulos_->labels.emplace_back(r, texto);
        return r;
    };
    auto edit = [](QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo, int largura = -1) {
        auto* e = new ui::DBEdit(pai);
        e->setObjectName(nome);
        e->setDataSource(fonte);
        e->setFieldName(campo);
        // The default of -1 leaves the width to the layout, which the description fields and the
        // company name use to fill the row.
        if (largura > 0) e->setFixedWidth(largura);
        return e;
    };
    // A read-only text beside a code field.
    auto descricao = [&](QWidget* pai, const char* campo) {
        // These fields have no object name, so they cannot be looked up by one. They are skipped
        // by the Tab key and take the colour of a disabled field, since their value follows from
        // the code beside them.
        auto* e = edit(pai, "", &l.DS_MainTable, campo);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ui::setEditColour(e, false);
        return e;
    };
    auto painel = [](QWidget* pai, const char* nome, int altura) {
        auto* p = new QWidget(pai);
        p->setObjectName(nome);
        p->setFixedHeight(altura);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(2, 1, 2, 1);
        return p;
    };
    // The cast holds for widgets made by the painel helper, which gives them a horizontal layout.
    // Panel4 and the stacking panels have a vertical one and must not be passed here.
    auto linha = [](QWidget* p) { return static_cast<QHBoxLayout*>(p->layout()); };

    Panel_Abaixo_DbEdits = new QWidget(this);
    Panel_Abaixo_DbEdits->setObjectName("Panel_Abaixo_DbEdits");
    auto* pilha = new QVBoxLayout(Panel_Abaixo_DbEdits);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);

    Panel7 = painel(Panel_Abaixo_DbEdits, "Panel7", 44);
    linha(Panel7)->addWidget(rotulo(Panel7, QT_TR_NOOP("Pedido"), 60));
    edtNumeroPedido = edit(Panel7, "edtNumeroPedido", &l.DS_MainTable, "NUMERO_PEDIDO", 180);
    // Starts from the field's current font, so the enlarged number keeps the form's typeface and
    // grows with its base size: 9 points become 17.
    QFont grande = edtNumeroPedido->font();
    grande.setPointSize(grande.pointSize() + 8);
    grande.setBold(true);
    edtNumeroPedido->setFont(grande);
    edtNumeroPedido->setFixedHeight(36);
    edtNumeroPedido->setReadOnly(true);
    linha(Panel7)->addWidget(edtNumeroPedido);
    txtSituacaoPedido = new ui::DBText(Panel7);
    txtSituacaoPedido->setObjectName("txtSituacaoPedido");
    txtSituacaoPedido->setDataSource(&l.DS_MainTable);
    txtSituacaoPedido->setFieldName("SITUACAO_PED");
    txtSituacaoPedido->setAlignment(Qt::AlignCenter);
    txtSituacaoPedido->setFixedSize(200, 36);
    QFont negrito = txtSituacaoPedido->font();
    negrito.setPointSize(negrito.pointSize() + 4);
    negrito.setBold(true);
    txtSituacaoPedido->setFont(negrito);
    // A label does not paint its own background by default. Without this, the colours set here and
    // later by atualizaCorSituacaoPedido would not show.
    txtSituacaoPedido->setAutoFillBackground(true);
    {
        // The design colour is the one of "Pendente"; the text is white.
        QPalette p = txtSituacaoPedido->palette();
        // Remains in force for as long as atualizaCorSituacaoPedido finds no colour for the
        // order's situation, since that method then leaves the palette alone.
        p.setColor(QPalette::Window, QColor(30, 144, 255));
        p.setColor(QPalette::WindowText, Qt::white);
        txtSituacaoPedido->setPalette(p);
    }
    linha(Panel7)->addWidget(txtSituacaoPedido);
    linha(Panel7)->addStretch();
    pilha->addWidget(Panel7);

    // Not to be confused with Panel_AgenteCliente below, whose name differs by one underscore.
    // This one shows company, issue date, region and creation; the other holds the client and
    // agent codes.
    Panel_Agente_Cliente = painel(Panel_Abaixo_DbEdits, "Panel_Agente_Cliente", 27);
    {
        auto* h = linha(Panel_Agente_Cliente);
        h->addWidget(rotulo(Panel_Agente_Cliente, QT_TR_NOOP("Empresa"), 60));
        // Bound to the company query of the list, not to the order's row like the other header
        // fields, and therefore read-only.
        auto* empresa = edit(Panel_Agente_Cliente, "edtEmpresa", &l.DsQ_Empresa, "RAZAO_SOCIAL");
        empresa->setReadOnly(true);
        h->addWidget(empresa, 2);
        h->addWidget(rotulo(Panel_Agente_Cliente, QT_TR_NOOP("Emissão"), 55));
        auto* emissao = new ui::DBDateEdit(Panel_Agente_Cliente);
        emissao->setObjectName("edtDataEmissao");
        emissao->setDataSource(&l.DS_MainTable);
        emissao->setFieldName("DATA_EMISSAO");
        h->addWidget(emissao);
        h->addWidget(rotulo(Panel_Agente_Cliente, QT_TR_NOOP("Região"), 50));
        h->addWidget(descricao(Panel_Agente_Cliente, "REGIAO_VENDA"), 1);
        h->addWidget(rotulo(Panel_Agente_Cliente, QT_TR_NOOP("Criação"), 50));
        h->addWidget(descricao(Panel_Agente_Cliente, "CRIACAO"), 1);
    }
    pilha->addWidget(Panel_Agente_Cliente);

    Panel_EquipeVenda = painel(Panel_Abaixo_DbEdits, "Panel_EquipeVenda", 27);
    linha(Panel_EquipeVenda)->addWidget(rotulo(Panel_EquipeVenda, QT_TR_NOOP("Equipe de Venda")));
    dbEquipeVenda = edit(Panel_EquipeVenda, "dbEquipeVenda", &l.DS_MainTable, "CODIGO_EQUIPE_VENDA", 90);
    linha(Panel_EquipeVenda)->addWidget(dbEquipeVenda);
    b_EquipeVenda = botaoPesquisa(Panel_EquipeVenda, "b_EquipeVenda");
    linha(Panel_EquipeVenda)->addWidget(b_EquipeVenda);
    linha(Panel_EquipeVenda)->addWidget(descricao(Panel_EquipeVenda, "DESCRICAO_EQUIPE_VENDA"), 1);
    pilha->addWidget(Panel_EquipeVenda);

    Panel_AgenteCliente = painel(Panel_Abaixo_DbEdits, "Panel_AgenteCliente", 27);
    {
        auto* h = linha(Panel_AgenteCliente);
        h->addWidget(rotulo(Panel_AgenteCliente, QT_TR_NOOP("Cliente")));
        // The typed number is CODIGO_ENTIDADE_CLIENTE, while queries such as the one for the
        // discounts use CODIGO_CLIENTE. Code that reads the client from the order must pick the
        // right one of the two. The representative's field further on follows the same pattern.
        DBEdit4 = edit(Panel_AgenteCliente, "DBEdit4", &l.DS_MainTable, "CODIGO_ENTIDADE_CLIENTE", 90);
        h->addWidget(DBEdit4);
        B_Cliente = botaoPesquisa(Panel_AgenteCliente, "B_Cliente");
        h->addWidget(B_Cliente);
        h->addWidget(descricao(Panel_AgenteCliente, "NOME_CLIENTE"), 3);
        h->addWidget(rotulo(Panel_AgenteCliente, QT_TR_NOOP("Representante"), 95));
        DBEdit1 = edit(Panel_AgenteCliente, "DBEdit1", &l.DS_MainTable, "CODIGO_ENTIDADE_REPRESENTANTE", 80);
        h->addWidget(DBEdit1);
        b_representante = botaoPesquisa(Panel_AgenteCliente, "b_representante");
        h->addWidget(b_representante);
        h->addWidget(descricao(Panel_AgenteCliente, "NOME_FANTASIA_REPRESENTANTE"), 2);
    }
    pilha->addWidget(Panel_AgenteCliente);

    Panel_Secao = painel(Panel_Abaixo_DbEdits, "Panel_Secao", 27);
    linha(Panel_Secao)->addWidget(rotulo(Panel_Secao, QT_TR_NOOP("Seção Comercial")));
    DBEdit9 = edit(Panel_Secao, "DBEdit9", &l.DS_MainTable, "ID_SECAO_COMERCIAL", 90);
    linha(Panel_Secao)->addWidget(DBEdit9);
    b_secao = botaoPesquisa(Panel_Secao, "b_secao");
    linha(Panel_Secao)->addWidget(b_secao);
    linha(Panel_Secao)->addWidget(descricao(Panel_Secao, "DESCRICAO_SECAO_COMERCIAL"), 1);
    pilha->addWidget(Panel_Secao);

    // Groups the return note, the delivery date and the four code rows in a stack of their own, so
    // the first two can be hidden without leaving a gap above the codes.
    Panel_Categoria_Tabela_Condi_Esp = new QWidget(Panel_Abaixo_DbEdits);
    Panel_Categoria_Tabela_Condi_Esp->setObjectName("Panel_Categoria_Tabela_Condi_Esp");
    auto* categorias = new QVBoxLayout(Panel_Categoria_Tabela_Condi_Esp);
    categorias->setContentsMargins(0, 0, 0, 0);
    categorias->setSpacing(0);
    // Shown or hidden by the category rules through painelNotaDevolucao.
    pnlNotaDevolucao = painel(Panel_Categoria_Tabela_Condi_Esp, "pnlNotaDevolucao", 27);
    linha(pnlNotaDevolucao)->addWidget(rotulo(pnlNotaDevolucao, QT_TR_NOOP("Nota Devolução")));
    DBNotaDevolucao = edit(pnlNotaDevolucao, "DBNotaDevolucao", &l.DS_MainTable, "NOTA_DEVOLUCAO", 90);
    linha(pnlNotaDevolucao)->addWidget(DBNotaDevolucao);
    b_nota_dev = botaoPesquisa(pnlNotaDevolucao, "b_nota_dev");
    linha(pnlNotaDevolucao)->addWidget(b_nota_dev);
    linha(pnlNotaDevolucao)->addWidget(descricao(pnlNotaDevolucao, "DESC_ENTRADA_DEV"), 1);
    categorias->addWidget(pnlNotaDevolucao);
    pnlDataEntrega = painel(Panel_Categoria_Tabela_Condi_Esp, "pnlDataEntrega", 27);
    CheckBox1 = new ui::CheckBox(QString(), pnlDataEntrega);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setFixedWidth(128);
    linha(pnlDataEntrega)->addWidget(CheckBox1);
    AdrockDBDateTimeEdit1 = new ui::DBDateEdit(pnlDataEntrega);
    AdrockDBDateTimeEdit1->setObjectName("AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->setDataSource(&l.DS_MainTable);
    AdrockDBDateTimeEdit1->setFieldName("DATA_ENTREGA");
    // The date starts locked. For a generated order that is not yet invoiced,
    // HabilitaControlesPorSituacao unlocks it and ticks the box beside it if the order already has
    // a date.
    AdrockDBDateTimeEdit1->setEnabled(false);
    linha(pnlDataEntrega)->addWidget(AdrockDBDateTimeEdit1);
    linha(pnlDataEntrega)->addStretch();
    categorias->addWidget(pnlDataEntrega);
    Panel4 = new QWidget(Panel_Categoria_Tabela_Condi_Esp);
    Panel4->setObjectName("Panel4");
    // Room for four rows: the margins take 2 pixels and the three gaps 6, which leaves 100, or 25
    // for each row. A fifth row needs a larger height.
    Panel4->setFixedHeight(108);
    {
        auto* v = new QVBoxLayout(Panel4);
        v->setContentsMargins(2, 1, 2, 1);
        v->setSpacing(2);
        // The field and the button are passed as references to the member pointers, so the helper
        // fills in the members that the event wiring and the situation locks use later.
        auto codigo = [&](const char* texto, ui::DBEdit*& campo, const char* nome, const char* coluna,
                          QToolButton*& pesquisa, const char* nomeBotao, const char* colunaDescricao) {
            auto* h = new QHBoxLayout;
            h->addWidget(rotulo(Panel4, texto));
            campo = edit(Panel4, nome, &l.DS_MainTable, coluna, 90);
            h->addWidget(campo);
            pesquisa = botaoPesquisa(Panel4, nomeBotao);
            h->addWidget(pesquisa);
            h->addWidget(descricao(Panel4, colunaDescricao), 1);
            v->addLayout(h);
        };
        codigo(QT_TR_NOOP("Categoria"), DBEdit3, "DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO", B_Categoria,
               "B_Categoria", "DESCRICAO_CATEGORIA");
        // The price table and the payment condition show the number the user knows, while queries
        // elsewhere in the editor use a SEQUENCIAL_ key for the condition. The category and the
        // charge species are bound to the very column those queries read.
        codigo(QT_TR_NOOP("Tabela de Preço"), DBEdit5, "DBEdit5", "NUMERO_TABELA", B_TabelaPreco, "B_TabelaPreco",
               "DESCRICAO_TABELA_PRECO");
        codigo(QT_TR_NOOP("Condição Pagamento"), DBEdit6, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO",
               B_CondicaoPagamento, "B_CondicaoPagamento", "DESCRICAO_CONDICAO_PAGAMENTO");
        codigo(QT_TR_NOOP("Espécie Cobrança"), DBEdit11, "DBEdit11", "ID_ESPECIE_COBRANCA", B_EspeciePagamento,
               "B_EspeciePagamento", "DESCRICAO_ESPECIE_COBRANCA");
    }
    categorias->addWidget(Panel4);
    pilha->addWidget(Panel_Categoria_Tabela_Condi_Esp);
    return Panel_Abaixo_DbEdits;
}

// Builds the eight pages in a fixed order. retranslateUi sets their captions by index from 0 to 7,
// so inserting or moving a page here means changing the numbers there. Pages that do not apply are
// to be hidden rather than removed, as Visualiza_Descontos does, to keep those indexes valid.
QWidget* TF_DigitacaoPedidoDetalhe::montaAbas() {
    TF_DigitacaoPedido& l = lista();
    auto rotulo = [this](QWidget* pai, const char* texto) {
        auto* r = new QLabel(pai);
        rotulos_->labels.emplace_back(r, texto);
        return r;
    };
    auto edit = [](QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo, int largura = 110) {
        auto* e = new ui::DBEdit(pai);
        e->setObjectName(nome);
        e->setDataSource(fonte);
        e->setFieldName(campo);
        e->setFixedWidth(largura);
        return e;
    };
    // The page has no parent at first; it is handed to the tab control at the end of its block.
    auto aba = [](const char* nome) {
        auto* w = new QWidget;
        w->setObjectName(nome);
        return w;
    };
    // Grids start read-only. The store distribution grid is the one HabilitaControlesPorSituacao
    // switches later: writable for an open order with distribution, read-only again otherwise.
    auto grade = [](QWidget* pai, const char* nome, db::DataSource* fonte) {
        auto* g = new ui::DataGrid(pai);
        g->setObjectName(nome);
        g->setDataSource(fonte);
        g->setReadOnly(true);
        return g;
    };
    PageControl1 = new ui::TabPages(this);
    PageControl1->setObjectName("PageControl1");

    // Lines.
    Tab_Produto = aba("Tab_Produto");
    {
        auto* v = new QVBoxLayout(Tab_Produto);
        cxGridItens = grade(Tab_Produto, "cxGridItens", &DSQ_Item_Pedido);
        montaGradeItens();
        v->addWidget(cxGridItens, 1);
        pnlMensagemGrid = new QWidget(Tab_Produto);
        pnlMensagemGrid->setObjectName("pnlMensagemGrid");
        {
            auto* h = new QHBoxLayout(pnlMensagemGrid);
            h->setContentsMargins(0, 0, 0, 0);
            auto* aviso = rotulo(pnlMensagemGrid,
                                 QT_TR_NOOP("* Preço unitário venda menor que o preço mínimo permitido"));
            aviso->setObjectName("lblMensagemGrid");
            QPalette p = aviso->palette();
            p.setColor(QPalette::WindowText, Qt::red);
            aviso->setPalette(p);
            h->addWidget(aviso);
            h->addStretch();
        }
        // The red warning starts hidden, as it applies only when a line's price lies below the
        // permitted minimum.
        pnlMensagemGrid->hide();
        v->addWidget(pnlMensagemGrid);
        auto* botoes = new QHBoxLayout;
        // The line buttons' panel: switched on and off as a whole by the lines' enabling.
        Panel2 = new QWidget(Tab_Produto);
        // Since Qt disables the children of a disabled widget, the six buttons need not be
        // switched one by one. A button's own setting still counts while the panel is enabled.
        Panel2->setObjectName("Panel2");
        auto* painel = new QHBoxLayout(Panel2);
        painel->setContentsMargins(0, 0, 0, 0);
        B_Adiciona = botao(Panel2, "B_Adiciona");
        B_Altera = botao(Panel2, "B_Altera");
        B_Exclui = botao(Panel2, "B_Exclui");
        btnListaCortesProdutos = botao(Panel2, "btnListaCortesProdutos");
        btnCortarProdutoPedido = botao(Panel2, "btnCortarProdutoPedido");
        btnLiberarPrecoVenda = botao(Panel2, "btnLiberarPrecoVenda");
        for (QPushButton* b : {B_Adiciona, B_Altera, B_Exclui, btnListaCortesProdutos, btnCortarProdutoPedido,
                               btnLiberarPrecoVenda})
            painel->addWidget(b);
        botoes->addWidget(Panel2);
        ckbDistribuicaoRede = new ui::CheckBox(QString(), Tab_Produto);
        ckbDistribuicaoRede->setObjectName("ckbDistribuicaoRede");
        botoes->addWidget(ckbDistribuicaoRede);
        botoes->addStretch();
        lblPeso = new QLabel(Tab_Produto);
        lblPeso->setObjectName("lblPeso");
        botoes->addWidget(lblPeso);
        v->addLayout(botoes);
        auto* baixo = new QHBoxLayout;
        // Its visibility has a meaning beyond the layout: ValidaFecharAutomatico closes nothing
        // while this box is not hidden.
        gbAdicionaItensBO = new QGroupBox(Tab_Produto);
        gbAdicionaItensBO->setObjectName("gbAdicionaItensBO");
        rotulos_->grupos.emplace_back(gbAdicionaItensBO, QT_TR_NOOP("Boletim Ocorrência"));
        {
            auto* h = new QHBoxLayout(gbAdicionaItensBO);
            auto* incluir = botao(gbAdicionaItensBO, "btnIncluirItemBO");
            h->addWidget(incluir);
            // A sign and not a word, so it is set once here and left out of retranslateUi.
            incluir->setText(QStringLiteral("+"));
        }
        baixo->addWidget(gbAdicionaItensBO);
        gbQtdeNegociadaMixProduto = new QGroupBox(Tab_Produto);
        gbQtdeNegociadaMixProduto->setObjectName("gbQtdeNegociadaMixProduto");
        rotulos_->grupos.emplace_back(gbQtdeNegociadaMixProduto, QT_TR_NOOP("Quantidade Negociada Por Pedido (Mix de Produtos)"));
        {
            auto* h = new QHBoxLayout(gbQtdeNegociadaMixProduto);
            h->addWidget(rotulo(gbQtdeNegociadaMixProduto, QT_TR_NOOP("Prevista")));
            edtQuantidadePrevista =
                edit(gbQtdeNegociadaMixProduto, "edtQuantidadePrevista", &l.DS_MainTable, "QUANTIDADE_PREVISTA");
            h->addWidget(edtQuantidadePrevista);
            h->addWidget(rotulo(gbQtdeNegociadaMixProduto, QT_TR_NOOP("Restante")));
            auto* restante =
                edit(gbQtdeNegociadaMixProduto, "edtRestanteMix", &l.DS_MainTable, "RESTANTE_MIX_PRODUTO");
            // The remainder is shown for information; the figure the user enters is the planned
            // quantity beside it.
            restante->setReadOnly(true);
            h->addWidget(restante);
            B_Calcular = botao(gbQtdeNegociadaMixProduto, "B_Calcular");
            h->addWidget(B_Calcular);
        }
        baixo->addWidget(gbQtdeNegociadaMixProduto);
        baixo->addStretch();
        v->addLayout(baixo);
    }
    // The caption stays empty until retranslateUi names the tab by its index.
    PageControl1->addTab(Tab_Produto, QString());

    // Discounts.
    TabSheet1 = aba("TabSheet1");
    {
        auto* g = new QGridLayout(TabSheet1);
        // The references lead to the member pointers, so the loop below can create the widgets and
        // store them for Visualiza_Descontos, which shows, hides and enables them by discount.
        struct Desconto {
            QLabel*& rotulo;
            const char* texto;
            ui::DBEdit*& campo;
            const char* nome;
            const char* coluna;
            QLabel*& percentual;
        };
        const Desconto descontos[] = {
            {lblDescontoPromocional, QT_TR_NOOP("Desconto Promocional"), DBEdit2, "DBEdit2", "DESCONTO_PROMOCIONAL",
             lblPercentualPromocional},
            {lblDescontoFinanceiro, QT_TR_NOOP("Desconto Financeiro"), DBEdit8, "DBEdit8", "DESCONTO_DUPLICATA",
             lblPercentualFinanceiro},
            {lblDescontoEspecial, QT_TR_NOOP("Desconto Especial"), DBEdit7, "DBEdit7", "DESCONTO_ESPECIAL",
             lblPercentualEspecial}};
        // Counts the grid's rows: the three discounts take 0 to 2, the total 3 and the Suframa
        // note 4. The stretch then goes to row 5, which is empty and pushes the rest to the top. A
        // further discount in the table moves all of these down by itself.
        int linha = 0;
        for (const Desconto& d : descontos) {
            d.rotulo = rotulo(TabSheet1, d.texto);
            g->addWidget(d.rotulo, linha, 0);
            d.campo = edit(TabSheet1, d.nome, &l.DS_MainTable, d.coluna, 110);
            g->addWidget(d.campo, linha, 1);
            d.percentual = new QLabel(QStringLiteral("%"), TabSheet1);
            g->addWidget(d.percentual, linha, 2);
            ++linha;
        }
        // The total of the order's discounts, as the order holds it.
        g->addWidget(rotulo(TabSheet1, QT_TR_NOOP("Total Descontos")), linha, 0);
        auto* total = edit(TabSheet1, "TOTAL_DESCONTOS", &l.DS_MainTable, "TOTAL_DESCONTOS", 110);
        // The total stays visible whichever discounts Visualiza_Descontos hides, because it is not
        // among the three that method handles.
        total->setReadOnly(true);
        g->addWidget(total, linha, 1);
        g->addWidget(new QLabel(QStringLiteral("%"), TabSheet1), linha, 2);
        ++linha;
        lblSuframa = rotulo(TabSheet1, QT_TR_NOOP("* Desconto referênte ao Suframa"));
        lblSuframa->setObjectName("lblSuframa");
        lblSuframa->setStyleSheet(QStringLiteral("color: red"));
        // Hidden until Visualiza_Descontos decides whether the discount applies to this order.
        lblSuframa->setVisible(false);
        g->addWidget(lblSuframa, linha, 0, 1, 3);
        g->setRowStretch(linha + 1, 1);
        g->setColumnStretch(3, 1);
    }
    PageControl1->addTab(TabSheet1, QString());

    // Delivery.
    Tab_LocalEntrega = aba("Tab_LocalEntrega");
    {
        auto* v = new QVBoxLayout(Tab_LocalEntrega);
        auto* topo = new QHBoxLayout;
        pnlOrdem = new QWidget(Tab_LocalEntrega);
        pnlOrdem->setObjectName("pnlOrdem");
        {
            auto* h = new QHBoxLayout(pnlOrdem);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(rotulo(pnlOrdem, QT_TR_NOOP("Ordem Carregamento")));
            h->addWidget(edit(pnlOrdem, "DBEdit13", &l.DS_MainTable, "ORDEM_CARREGAMENTO", 70));
        }
        topo->addWidget(pnlOrdem);
        topo->addWidget(rotulo(Tab_LocalEntrega, QT_TR_NOOP("Pedido Cliente")));
        // Leaving this field can do more than fill it. When NotaOrigemAutorizada allows it,
        // DBEdit12Exit writes the number to the database at once, in a transaction of its own.
        // ExigePedidoCliente may also refuse to go on while the field is empty or holds "S/N".
        DBEdit12 = edit(Tab_LocalEntrega, "DBEdit12", &l.DS_MainTable, "PEDIDO_CLIENTE", 140);
        topo->addWidget(DBEdit12);
        // The note number and series sit in a panel of their own so that they can be shown or
        // hidden together.
        pnlNumeroReservado = new QWidget(Tab_LocalEntrega);
        pnlNumeroReservado->setObjectName("pnlNumeroReservado");
        {
            auto* h = new QHBoxLayout(pnlNumeroReservado);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(rotulo(pnlNumeroReservado, QT_TR_NOOP("Número Nota  Fiscal")));
            h->addWidget(edit(pnlNumeroReservado, "DBEdit16", &l.DS_MainTable, "NUMERO_RESERVADO_NOTA", 90));
            h->addWidget(rotulo(pnlNumeroReservado, QT_TR_NOOP("Série")));
            h->addWidget(edit(pnlNumeroReservado, "DBEdit17", &l.DS_MainTable, "SERIE_RESERVADO_NOTA", 50));
        }
        topo->addWidget(pnlNumeroReservado);
        topo->addStretch();
        v->addLayout(topo);
        PgC_LocalEntrega = new ui::TabPages(Tab_LocalEntrega);
        PgC_LocalEntrega->setObjectName("PgC_LocalEntrega");
        TbS_Local = aba("TbS_Local");
        {
            auto* h = new QHBoxLayout(TbS_Local);
            // The client's address, as the place query reads it.
            GroupBox6 = new QGroupBox(TbS_Local);
            GroupBox6->setObjectName("GroupBox6");
            rotulos_->grupos.emplace_back(GroupBox6, QT_TR_NOOP("Endereço do Cliente"));
            {
                auto* v = new QVBoxLayout(GroupBox6);
                // Each text takes its field's name as its object name, so one list serves both. A
                // field added here must also be delivered by the query behind DS_LocalEntrega.
                for (const char* campo : {"ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CIDADE_CLIENTE", "CEP_CLIENTE",
                                          "UF_CLIENTE"}) {
                    auto* t = new ui::DBText(GroupBox6);
                    t->setObjectName(QString::fromLatin1(campo));
                    t->setDataSource(&DS_LocalEntrega);
                    t->setFieldName(campo);
                    v->addWidget(t);
                }
                v->addStretch();
            }
            h->addWidget(GroupBox6, 1);
            GroupBox1 = new QGroupBox(TbS_Local);
            GroupBox1->setObjectName("GroupBox1");
            rotulos_->grupos.emplace_back(GroupBox1, QT_TR_NOOP("Local de Entrega"));
            {
                auto* v = new QVBoxLayout(GroupBox1);
                auto* marcas = new QHBoxLayout;
                check_enderecoprincipal = new ui::CheckBox(QString(), GroupBox1);
                check_enderecoprincipal->setObjectName("check_enderecoprincipal");
                marcas->addWidget(check_enderecoprincipal);
                check_outro = new ui::CheckBox(QString(), GroupBox1);
                check_outro->setObjectName("check_outro");
                marcas->addWidget(check_outro);
                marcas->addStretch();
                v->addLayout(marcas);
                auto* caixa = new QHBoxLayout;
                DBLookupComboBox2 = new ui::DBLookupComboBox(GroupBox1);
                DBLookupComboBox2->setObjectName("DBLookupComboBox2");
                DBLookupComboBox2->setDataSource(&l.DS_MainTable);
                DBLookupComboBox2->setFieldName("SEQUENCIAL_LOCAL_ENTREGA");
                // Two sources meet here: the choices come from DS_LocalEntrega, and the key of the
                // chosen one goes into the order's row. The client's address in the box beside it
                // is read from the same DS_LocalEntrega.
                DBLookupComboBox2->setListSource(&DS_LocalEntrega, "SEQUENCIAL_LOCAL_ENTREGA",
                                                 "ENDERECO_LOCAL_ENTREGA");
                caixa->addWidget(DBLookupComboBox2, 1);
                B_Local_Entrega = botaoPesquisa(GroupBox1, "B_Local_Entrega");
                caixa->addWidget(B_Local_Entrega);
                v->addLayout(caixa);
                // The loop works on the addresses of the member pointers so that it can fill them
                // in. The labels are not bound to a field and start empty, so their text has to be
                // set by code whenever the place changes.
                for (QLabel** r : {&lb_bairro_local_entrega, &lb_cidade_local_entrega, &lb_cep_local_entrega,
                                   &lb_uf_local_entrega}) {
                    *r = new QLabel(GroupBox1);
                    v->addWidget(*r);
                }
                lb_bairro_local_entrega->setObjectName("lb_bairro_local_entrega");
                lb_cidade_local_entrega->setObjectName("lb_cidade_local_entrega");
                lb_cep_local_entrega->setObjectName("lb_cep_local_entrega");
                lb_uf_local_entrega->setObjectName("lb_uf_local_entrega");
                v->addStretch();
            }
            h->addWidget(GroupBox1, 1);
        }
        PgC_LocalEntrega->addTab(TbS_Local, QString());
        TbS_HistoricoReentrega = aba("TbS_HistoricoReentrega");
        {
            auto* h = new QVBoxLayout(TbS_HistoricoReentrega);
            // Has no columns yet; retranslateUi creates them with their translated captions.
            cxGridHistoricoReentrega =
                grade(TbS_HistoricoReentrega, "cxGridHistoricoReentrega", &DS_HistoricoReentrega);
            h->addWidget(cxGridHistoricoReentrega);
        }
        PgC_LocalEntrega->addTab(TbS_HistoricoReentrega, QString());
        v->addWidget(PgC_LocalEntrega, 1);
    }
    PageControl1->addTab(Tab_LocalEntrega, QString());

    // Freight.
    TabFretes = aba("TabFretes");
    {
        auto* g = new QGridLayout(TabFretes);
        chkCobrarFrete = new ui::DBCheckBox(QString(), TabFretes);
        chkCobrarFrete->setObjectName("chkCobrarFrete");
        chkCobrarFrete->setDataSource(&l.DS_MainTable);
        chkCobrarFrete->setFieldName("COBRAR_FRETE_VENDA");
        chkCobrarFrete->setLayoutDirection(Qt::LeftToRight);
        g->addWidget(chkCobrarFrete, 0, 0, 1, 2);
        lblValorFrete = rotulo(TabFretes, QT_TR_NOOP("Valor do Frete "));
        lblValorFrete->setObjectName("lblValorFrete");
        g->addWidget(lblValorFrete, 1, 0);
        edtValorFrete = edit(TabFretes, "edtValorFrete", &l.DS_MainTable, "VALOR_FRETE");
        g->addWidget(edtValorFrete, 1, 1);
        g->addWidget(rotulo(TabFretes, QT_TR_NOOP("Modalidade Frete")), 2, 0);
        dblkModalidadeFrete = new ui::DBLookupComboBox(TabFretes);
        dblkModalidadeFrete->setObjectName("dblkModalidadeFrete");
        dblkModalidadeFrete->setDataSource(&l.DS_MainTable);
        dblkModalidadeFrete->setFieldName("CODIGO_MODALIDADE_FRETE");
        // Same pattern as the delivery place: the choices come from the editor's own source, the
        // chosen code is stored in the order.
        dblkModalidadeFrete->setListSource(&DS_ModalidadePadrao, "CODIGO_MODALIDADE_FRETE", "DESC_MODALIDADE");
        dblkModalidadeFrete->setMinimumWidth(320);
        g->addWidget(dblkModalidadeFrete, 2, 1, 1, 2);
        g->setRowStretch(3, 1);
        g->setColumnStretch(2, 1);
    }
    PageControl1->addTab(TabFretes, QString());

    // Export.
    Tab_Exp = aba("Tab_Exp");
    {
        auto* g = new QGridLayout(Tab_Exp);
        g->addWidget(rotulo(Tab_Exp, QT_TR_NOOP("Porto")), 0, 0);
        {
            auto* h = new QHBoxLayout;
            DBEdit14 = edit(Tab_Exp, "DBEdit14", &l.DS_MainTable, "SEQUENCIAL_PORTO", 90);
            h->addWidget(DBEdit14);
            b_porto = botaoPesquisa(Tab_Exp, "b_porto");
            h->addWidget(b_porto);
            g->addLayout(h, 0, 1);
        }
        // Made with this tab's helper, so unlike the header's descriptions it keeps the normal
        // colour and can take the focus.
        auto* porto = edit(Tab_Exp, "", &l.DS_MainTable, "DESCRICAO_PORTO", 300);
        porto->setReadOnly(true);
        g->addWidget(porto, 0, 2);
        g->addWidget(rotulo(Tab_Exp, QT_TR_NOOP("Data Embarque")), 1, 0);
        auto* embarque = new ui::DBDateEdit(Tab_Exp);
        embarque->setObjectName("edtDataEmbarque");
        embarque->setDataSource(&l.DS_MainTable);
        embarque->setFieldName("DATA_EMBARQUE");
        g->addWidget(embarque, 1, 1);
        g->setRowStretch(2, 1);
        g->setColumnStretch(3, 1);
    }
    PageControl1->addTab(Tab_Exp, QString());

    // Remittance on behalf of the client.
    tabRemessaContaOrdem = aba("tabRemessaContaOrdem");
    {
        auto* g = new QGridLayout(tabRemessaContaOrdem);
        g->addWidget(rotulo(tabRemessaContaOrdem, QT_TR_NOOP("Cliente Remessa")), 0, 0);
        DBEdit15 = edit(tabRemessaContaOrdem, "DBEdit15", &l.DS_MainTable, "CODIGO_CLIENTE_REMESSA", 90);
        g->addWidget(DBEdit15, 0, 1);
        SpeedButton4 = botaoPesquisa(tabRemessaContaOrdem, "SpeedButton4");
        g->addWidget(SpeedButton4, 0, 2);
        auto* razao = edit(tabRemessaContaOrdem, "", &l.DS_MainTable, "RAZAO_CLIENTE_REMESSA", 300);
        razao->setReadOnly(true);
        g->addWidget(razao, 0, 3);
        // The member is declared as a plain widget, so the list of captions needs the cast further
        // on. The cast holds because the object is created as a group box right here.
        tabRemessaContaOrdemPanelSituacaoSEFAZ = new QGroupBox(tabRemessaContaOrdem);
        tabRemessaContaOrdemPanelSituacaoSEFAZ->setObjectName("tabRemessaContaOrdemPanelSituacaoSEFAZ");
        rotulos_->grupos.emplace_back(static_cast<QGroupBox*>(tabRemessaContaOrdemPanelSituacaoSEFAZ),
                                      QT_TR_NOOP("Situação SEFAZ"));
        {
            auto* h = new QHBoxLayout(tabRemessaContaOrdemPanelSituacaoSEFAZ);
            // This warning is not registered for translation and reads the same in each language.
            // The rules show or hide the box around it through painelAvisoRemessa.
            auto* negativado = new QLabel(QStringLiteral("NEGATIVADO - INATIVO NA SEFAZ"),
                                          tabRemessaContaOrdemPanelSituacaoSEFAZ);
            negativado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
            h->addWidget(negativado);
        }
        g->addWidget(tabRemessaContaOrdemPanelSituacaoSEFAZ, 1, 0, 1, 3);
        g->addWidget(rotulo(tabRemessaContaOrdem, QT_TR_NOOP("Observação Nota Remessa")), 2, 0);
        auto* obs = new ui::DBMemo(tabRemessaContaOrdem);
        obs->setObjectName("memoObservacaoRemessa");
        // Bound to the list's notes source, as the memos at the bottom of the form are, and not to
        // the order's main row.
        obs->setDataSource(&l.DS_Observacoes);
        obs->setFieldName("OBSERVACAO_NOTA_REMESSA");
        g->addWidget(obs, 3, 0, 1, 4);
        g->setColumnStretch(3, 1);
    }
    PageControl1->addTab(tabRemessaContaOrdem, QString());

    // Store distribution.
    tabDistribuicaoRede = aba("tabDistribuicaoRede");
    {
        auto* v = new QVBoxLayout(tabDistribuicaoRede);
        cxGridDistribuicaoRede = grade(tabDistribuicaoRede, "cxGridDistribuicaoRede", &DS_ItemDistribuicaoRede);
        cxGridDistribuicaoRede->addColumn("CODIGO_PRODUTO");
        cxGridDistribuicaoRede->addColumn("NOME", QString(), 240);
        cxGridDistribuicaoRede->addColumn("QUANTIDADE");
        // Adds the stores' columns after the three fixed ones. Because of them, retranslateUi
        // changes captions in place in this grid and does not rebuild its columns.
        colunasLojasDistribuicao();
        v->addWidget(cxGridDistribuicaoRede);
    }
    PageControl1->addTab(tabDistribuicaoRede, QString());

    // The agent's commission.
    tabComissao = aba("tabComissao");
    {
        auto* v = new QVBoxLayout(tabComissao);
        cxGridComissao = grade(tabComissao, "cxGridComissao", &DS_ItemComissao);
        v->addWidget(cxGridComissao, 1);
        // Bound to no field, so the total's text has to be set by code.
        lblTotalComissao = new QLabel(tabComissao);
        lblTotalComissao->setObjectName("lblTotalComissao");
        lblTotalComissao->setAlignment(Qt::AlignRight);
        v->addWidget(lblTotalComissao);
    }
    PageControl1->addTab(tabComissao, QString());

    // The line grid's menu.
    PopupMenu5 = new QMenu(this);
    PopupMenu5->setObjectName("PopupMenu5");
    // Nine slots with separators at 3 and 6. The caption array in retranslateUi has null at the
    // same two places, so a change to this layout must be made in both.
    for (int i = 0; i < 9; ++i) {
        if (i == 3 || i == 6) {
            itensMenu[i] = PopupMenu5->addSeparator();
            continue;
        }
        itensMenu[i] = PopupMenu5->addAction(QString());
    }
    // Three of the entries get object names; the others are reached by their index in itensMenu.
    itensMenu[0]->setObjectName("Adiciona2");
    itensMenu[1]->setObjectName("Modifica2");
    itensMenu[2]->setObjectName("Exclui2");
    // With this policy the view emits a signal in place of a menu event. The position arrives in
    // the viewport's coordinates, so it is mapped from the viewport; mapping it from the view
    // would shift the menu by the height of the header.
    cxGridItens->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGridItens->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu5->popup(cxGridItens->view()->viewport()->mapToGlobal(p)); });
    return PageControl1;
}

// Builds a column of fixed width with the client's credit figures, due dates and payment
// situation, and below them the tax authority's view of the client. The credit values come from
// DsQ_Credito_Cliente and just the card's situation from the order's row. The trailing stretches
// keep the boxes at the top when parts of them are hidden.
QWidget* TF_DigitacaoPedidoDetalhe::montaLateral() {
    TF_DigitacaoPedido& l = lista();
    auto* lateral = new QWidget(this);
    lateral->setObjectName("pnlLateral");
    lateral->setFixedWidth(270);
    auto* v = new QVBoxLayout(lateral);
    v->setContentsMargins(0, 0, 0, 0);
    gbSituacaoCliente = new QGroupBox(lateral);
    gbSituacaoCliente->setObjectName("gbSituacaoCliente");
    rotulos_->grupos.emplace_back(gbSituacaoCliente, QT_TR_NOOP("Situação do Cliente "));
    auto* sv = new QVBoxLayout(gbSituacaoCliente);
    sv->setContentsMargins(4, 4, 4, 4);
    sv->setSpacing(2);
    pnlSituacao = new QWidget(gbSituacaoCliente);
    pnlSituacao->setObjectName("pnlSituacao");
    {
        // Six figures of the credit row, each in a "Cliente" and a "Rede" column; the "Limite p/
        // Pedido" row's caption says per order or per day.
        // A point smaller than the form, so that a network's figures fit the narrow side panel.
        QFont pequena = pnlSituacao->font();
        // A 9 point form gives 8, and the floor of 6 keeps small fonts readable. It also covers a
        // font sized in pixels, for which pointSize() returns -1: -2 would be invalid, so 6 is
        // used.
        pequena.setPointSize(std::max(6, pequena.pointSize() - 1));
        pnlSituacao->setFont(pequena);
        auto* g = new QGridLayout(pnlSituacao);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(2);
        g->setVerticalSpacing(1);
        // The heading copies the panel's font when it is created, so the smaller size must already
        // be set on the panel. Row 0 belongs to these two headings.
        auto cabecalho = [&](QLabel*& r, const char* texto, int coluna) {
            r = new QLabel(pnlSituacao);
            r->setAlignment(Qt::AlignCenter);
            QFont f = r->font();
            f.setBold(true);
            r->setFont(f);
            rotulos_->labels.emplace_back(r, texto);
            g->addWidget(r, 0, coluna);
        };
        cabecalho(lblCreditoCliente, QT_TR_NOOP("Cliente"), 1);
        cabecalho(lblCreditoRede, QT_TR_NOOP("Rede"), 2);
        // Creates the text and stores it in the member behind the reference, so the visibility
        // rules can reach each figure by name.
        auto valor = [&](ui::DBText*& t, const char* nome, const char* campo, int linha, int coluna) {
            t = new ui::DBText(pnlSituacao);
            t->setObjectName(nome);
            t->setDataSource(&DsQ_Credito_Cliente);
            t->setFieldName(campo);
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setFrameShape(QFrame::StyledPanel);
            g->addWidget(t, linha, coluna);
        };
        // One row of the table: a caption and two controls with their fields. Pointers to the
        // member pointers are kept so the loop can create the controls and store them in the
        // members. A null caption marks the row whose text changes at run time.
        struct Figura {
            const char* rotulo;
            ui::DBText** cliente;
            const char* nomeCliente;
            const char* campoCliente;
            ui::DBText** rede;
            const char* nomeRede;
            const char* campoRede;
        };
        // In five of the six rows both columns read the same field of the same record, so the
        // column made visible tells whose figure it is. The order limit is the exception, with a
        // separate field for the network.
        const Figura figuras[] = {
            {QT_TR_NOOP("Limite Crédito"), &dbLimiteCreditoC, "dbLimiteCreditoC", "VALOR_CREDITO_TOTAL",
             &dbLimiteCreditoR, "dbLimiteCreditoR", "VALOR_CREDITO_TOTAL"},
            {QT_TR_NOOP("Débito"), &dbDebitoC, "dbDebitoC", "VALOR_DEBITO_FINANCEIRO", &dbDebitoR, "dbDebitoR",
             "VALOR_DEBITO_FINANCEIRO"},
            {QT_TR_NOOP("Saldo"), &dbSaldoC, "dbSaldoC", "VALOR_DISPONIVEL_EXIBICAO", &dbSaldoR, "dbSaldoR",
             "VALOR_DISPONIVEL_EXIBICAO"},
            {nullptr, &dbLimitePedidoC, "dbLimitePedidoC", "VALOR_LIMITE_PEDIDO", &dbLimitePedidoR,
             "dbLimitePedidoR", "VALOR_LIMITE_PEDIDO_REDE"},
            {QT_TR_NOOP("Pedidos Pendentes"), &dbPedPendenteC, "dbPedPendenteC", "VALOR_DEBITO_PED_EXIBICAO",
             &dbPedPendenteR, "dbPedPendenteR", "VALOR_DEBITO_PED_EXIBICAO"},
            {QT_TR_NOOP("Tolerância Categ."), &dbTolLimiteCreditoC, "dbTolLimiteCreditoC", "VALOR_TOLERANCIA_CTG",
             &dbTolLimiteCreditoR, "dbTolLimiteCreditoR", "VALOR_TOLERANCIA_CTG"},
        };
        // Starts below the headings in row 0. The six figures take rows 1 to 6, which leaves 7 for
        // the client's situation after the loop.
        int linha = 1;
        for (const Figura& f : figuras) {
            QLabel* r = nullptr;
            if (f.rotulo) {
                r = new QLabel(pnlSituacao);
                rotulos_->labels.emplace_back(r, f.rotulo);
            } else {
                // Its caption is the show's (per order or per day), not the language switch's.
                Label20 = r = new QLabel(tr("Limite p/ Pedido"), pnlSituacao);
                // Stays out of the registered captions on purpose: retranslateUi would otherwise
                // overwrite the text chosen for the client shown.
                Label20->setObjectName("Label20");
            }
            g->addWidget(r, linha, 0);
            valor(*f.cliente, f.nomeCliente, f.campoCliente, linha, 1);
            valor(*f.rede, f.nomeRede, f.campoRede, linha, 2);
            ++linha;
        }
        auto* situacao = new QLabel(pnlSituacao);
        rotulos_->labels.emplace_back(situacao, QT_TR_NOOP("Situação Cliente"));
        g->addWidget(situacao, linha, 0);
        dbSituacaoCliente = new ui::DBText(pnlSituacao);
        dbSituacaoCliente->setObjectName("dbSituacaoCliente");
        dbSituacaoCliente->setDataSource(&DsQ_Credito_Cliente);
        dbSituacaoCliente->setFieldName("DESCRICAO_SITUACAO");
        dbSituacaoCliente->setFrameShape(QFrame::StyledPanel);
        g->addWidget(dbSituacaoCliente, linha, 1, 1, 2);
        // Both value columns get the same share of the width. While the network column is hidden,
        // the client column can use the space.
        g->setColumnStretch(1, 1);
        g->setColumnStretch(2, 1);
    }
    sv->addWidget(pnlSituacao);
    pnlVencimentos = new QWidget(gbSituacaoCliente);
    pnlVencimentos->setObjectName("pnlVencimentos");
    {
        auto* v = new QVBoxLayout(pnlVencimentos);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        auto* h = new QHBoxLayout;
        auto* vencimentos = new QLabel(pnlVencimentos);
        rotulos_->labels.emplace_back(vencimentos, QT_TR_NOOP("Vencimentos"));
        h->addWidget(vencimentos);
        dbVencimentos = new ui::DBText(pnlVencimentos);
        dbVencimentos->setObjectName("dbVencimentos");
        dbVencimentos->setDataSource(&DsQ_Credito_Cliente);
        dbVencimentos->setFieldName("VENCIMENTOS");
        dbVencimentos->setFrameShape(QFrame::StyledPanel);
        h->addWidget(dbVencimentos, 1);
        v->addLayout(h);
        auto* obs = new QHBoxLayout;
        // Read-only and outside the Tab order: the text is a remark of the credit record, not
        // something to be entered with the order.
        dbObsAtualizacaoLimiteCredito = new ui::DBMemo(pnlVencimentos);
        dbObsAtualizacaoLimiteCredito->setObjectName("dbObsAtualizacaoLimiteCredito");
        dbObsAtualizacaoLimiteCredito->setDataSource(&DsQ_Credito_Cliente);
        dbObsAtualizacaoLimiteCredito->setFieldName("OBSERVACAO_ATUALIZACAO");
        dbObsAtualizacaoLimiteCredito->setReadOnly(true);
        dbObsAtualizacaoLimiteCredito->setFocusPolicy(Qt::NoFocus);
        dbObsAtualizacaoLimiteCredito->setFixedHeight(34);
        obs->addWidget(dbObsAtualizacaoLimiteCredito, 1);
        btnAtualizaLimiteCredito = new QPushButton(pnlVencimentos);
        btnAtualizaLimiteCredito->setObjectName("btnAtualizaLimiteCredito");
        btnAtualizaLimiteCredito->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        btnAtualizaLimiteCredito->setFixedSize(34, 34);
        obs->addWidget(btnAtualizaLimiteCredito);
        v->addLayout(obs);
        B_SolicitaCredito = botao(pnlVencimentos, "B_SolicitaCredito");
        v->addWidget(B_SolicitaCredito);
        pnlLogoAnaliseCredito = new QWidget(pnlVencimentos);
        pnlLogoAnaliseCredito->setObjectName("pnlLogoAnaliseCredito");
        auto* logo = new QHBoxLayout(pnlLogoAnaliseCredito);
        logo->setContentsMargins(0, 0, 0, 0);
        imgLogoAnaliseCredito = new QLabel(pnlLogoAnaliseCredito);
        imgLogoAnaliseCredito->setObjectName("imgLogoAnaliseCredito");
        imgLogoAnaliseCredito->setAlignment(Qt::AlignCenter);
        imgLogoAnaliseCredito->setFixedHeight(40);
        logo->addWidget(imgLogoAnaliseCredito);
        // Hidden at the start; the image is not loaded here either.
        pnlLogoAnaliseCredito->setVisible(false);
        v->addWidget(pnlLogoAnaliseCredito);
        // Until a client's figures say otherwise: the client's column, no memo, no refresh.
        for (QWidget* w : std::initializer_list<QWidget*>{lblCreditoRede, dbLimiteCreditoR, dbDebitoR, dbSaldoR,
                                                          dbLimitePedidoR, dbPedPendenteR, dbTolLimiteCreditoR,
                                                          dbObsAtualizacaoLimiteCredito, btnAtualizaLimiteCredito})
            w->setVisible(false);
    }
    sv->addWidget(pnlVencimentos);
    // Each panel of the group, and the group, as tall as what it shows (see AjustaPainelSituacao).
    for (QWidget* w : {static_cast<QWidget*>(gbSituacaoCliente), pnlSituacao, pnlVencimentos})
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pnlSituacaoPagamento = new QWidget(gbSituacaoCliente);
    pnlSituacaoPagamento->setObjectName("pnlSituacaoPagamento");
    pnlSituacaoPagamento->setFixedHeight(50);
    {
        auto* h = new QVBoxLayout(pnlSituacaoPagamento);
        h->setContentsMargins(0, 0, 0, 0);
        auto* cartao = new ui::DBText(pnlSituacaoPagamento);
        cartao->setDataSource(&l.DS_MainTable);
        cartao->setFieldName("DESCRICAO_CARTAO_SITUACAO");
        h->addWidget(cartao);
        // HabilitaControlesPorSituacao enables this button again after locking the form for a
        // viewer or a closed order, so the payment history can still be consulted.
        btnSituacaoPagamento = botao(pnlSituacaoPagamento, "btnSituacaoPagamento");
        h->addWidget(btnSituacaoPagamento);
    }
    sv->addWidget(pnlSituacaoPagamento);
    sv->addStretch();
    v->addWidget(gbSituacaoCliente);

    // Shown or hidden according to the category, through grupoConsultaSefaz.
    gbConsultaSefaz = new QGroupBox(lateral);
    gbConsultaSefaz->setObjectName("gbConsultaSefaz");
    rotulos_->grupos.emplace_back(gbConsultaSefaz, QT_TR_NOOP("Situação Cliente Sefaz"));
    {
        auto* h = new QVBoxLayout(gbConsultaSefaz);
        txtSituacaoConsultaSefaz = new QLabel(gbConsultaSefaz);
        txtSituacaoConsultaSefaz->setObjectName("txtSituacaoConsultaSefaz");
        txtSituacaoConsultaSefaz->setWordWrap(true);
        h->addWidget(txtSituacaoConsultaSefaz);
        btnHabilitaPedido = botao(gbConsultaSefaz, "btnHabilitaPedido");
        h->addWidget(btnHabilitaPedido);
    }
    v->addWidget(gbConsultaSefaz);
    v->addStretch();
    return lateral;
}

// Builds the four note boxes side by side. They share one record of the list's notes source and
// differ in the field they edit.
QWidget* TF_DigitacaoPedidoDetalhe::montaObservacoes() {
    TF_DigitacaoPedido& l = lista();
    pnObervacao = new QWidget(this);
    pnObervacao->setObjectName("pnObervacao");
    pnObervacao->setFixedHeight(110);
    // The boxes take the widths the layout rules give them.
    auto* h = new QHBoxLayout(pnObervacao);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // The boxes are given no stretch here and are packed from the left, so the space of a hidden
    // box falls to the right-hand end.
    h->setAlignment(Qt::AlignLeft);
    // The box and the memo come back through references to the members. The box's title is
    // registered for translation, not set here.
    auto caixa = [&](QGroupBox*& grupo, const char* nome, const char* titulo, ui::DBMemo*& memo,
                     const char* nomeMemo, const char* campo) {
        grupo = new QGroupBox(pnObervacao);
        grupo->setObjectName(nome);
        rotulos_->grupos.emplace_back(grupo, titulo);
        auto* v = new QVBoxLayout(grupo);
        v->setContentsMargins(3, 3, 3, 3);
        memo = new ui::DBMemo(grupo);
        memo->setObjectName(nomeMemo);
        memo->setDataSource(&l.DS_Observacoes);
        memo->setFieldName(campo);
        v->addWidget(memo);
        h->addWidget(grupo);
    };
    caixa(gbObservacaoPedido, "gbObservacaoPedido", QT_TR_NOOP(" Observações do Pedido "), DBMemo5, "DBMemo5",
          "OBSERVACAO_PEDIDO");
    // From here on the object names of the memos differ from the members: memoCorpoNota is
    // DBMemo2, memoExpedicao DBMemo3 and memoFaturamento DBMemo4. A search by object name has to
    // use the latter.
    caixa(gbObservacaoCorpoNota, "gbObservacaoCorpoNota", QT_TR_NOOP(" Observações do Corpo da Nota  "),
          memoCorpoNota, "DBMemo2", "OBSERVACAO_CORPO_NOTA");
    caixa(gbObservacaoExpedicao, "gbObservacaoExpedicao", QT_TR_NOOP(" Observações de Expedição "),
          memoExpedicao, "DBMemo3", "OBSERVACAO");
    caixa(gbObservacaoFaturamento, "gbObservacaoFaturamento", QT_TR_NOOP(" Observações Faturamento"),
          memoFaturamento, "DBMemo4", "OBSERVACAO_NOTA");
    return pnObervacao;
}

// Runs at construction and again for a change of language, so each step must be repeatable.
// Captions are set anew on existing controls, and the two grids whose columns are created here are
// emptied first.
void TF_DigitacaoPedidoDetalhe::retranslateUi() {
    framework::TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhe Pedido"));
    // Without the list of captions nothing beyond the window title is touched.
    if (!rotulos_) return;
    for (auto& [label, texto] : rotulos_->labels)
        if (label) label->setText(tr(texto));
    for (auto& [grupo, texto] : rotulos_->grupos) grupo->setTitle(tr(texto));
    // The button's text also records whether the order is open or closed:
    // HabilitaControlesPorSituacao sets it and ValidaFecharAutomatico compares it with "&Fechar".
    // So the word is neither translated nor reset here. An empty text, as on the first call,
    // becomes "&Fechar".
    framework::setButtonTexts(B_FecharPedido,
                              B_FecharPedido->text().contains(QStringLiteral("Reabrir"))
                                  ? QStringLiteral("&Reabrir")
                                  : QStringLiteral("&Fechar"),
                              tr("Fechar Pedido"));
    // The indexes follow the order of the addTab calls in montaAbas.
    PageControl1->setTabText(0, tr("&Produtos"));
    PageControl1->setTabText(1, tr("&Descontos"));
    PageControl1->setTabText(2, tr("&Entrega"));
    PageControl1->setTabText(3, tr("&Fretes"));
    PageControl1->setTabText(4, tr("E&xportação"));
    PageControl1->setTabText(5, tr("Remessa por Conta e Ordem"));
    PageControl1->setTabText(6, tr("Distribuição Rede"));
    PageControl1->setTabText(7, tr("Comissão"));
    PgC_LocalEntrega->setTabText(0, tr("Local"));
    PgC_LocalEntrega->setTabText(1, tr("Histórico Reentrega"));
    B_Adiciona->setText(tr("&Adiciona"));
    B_Altera->setText(tr("&Altera"));
    B_Exclui->setText(tr("&Exclui"));
    btnListaCortesProdutos->setText(tr("Lista de Cortes de Produtos"));
    btnCortarProdutoPedido->setText(tr("Cortar Produto do Pedido"));
    btnLiberarPrecoVenda->setText(tr("Liberar Preço"));
    btnLiberarPrecoVenda->setToolTip(tr("Liberar Preço de Venda"));
    B_Calcular->setText(tr("&Calcular"));
    B_Calcular->setToolTip(tr("Calcula Preço Mínimo para os itens do pedido"));
    ckbDistribuicaoRede->setText(tr("Distribuição Rede"));
    CheckBox1->setText(tr("Data Entrega"));
    chkCobrarFrete->setText(tr("Cobrar Frete do Cliente"));
    check_enderecoprincipal->setText(tr("Endereço Principal"));
    check_outro->setText(tr("Outro"));
    B_SolicitaCredito->setText(tr("Solicitar &Crédito"));
    btnAtualizaLimiteCredito->setToolTip(tr("Atualizar Situação do Cliente"));
    btnSituacaoPagamento->setText(tr("Histórico Pagamento"));
    btnSituacaoPagamento->setToolTip(tr("Consultar Histórico das Transações de Pagamento"));
    btnHabilitaPedido->setText(tr("&Habilitar Pedido"));
    // Parallel to itensMenu, with null where montaAbas placed a separator.
    const char* menu[9] = {QT_TR_NOOP("&Adiciona"),
                           QT_TR_NOOP("&Modifica"),
                           QT_TR_NOOP("Exclui"),
                           nullptr,
                           QT_TR_NOOP("Lista de Cortes de Produtos"),
                           QT_TR_NOOP("Cortar Produto"),
                           nullptr,
                           QT_TR_NOOP("Incluir Produto do Boletim Ocorrência"),
                           QT_TR_NOOP("Incluir Produto Composição")};
    for (int i = 0; i < 9; ++i)
        if (menu[i]) itensMenu[i]->setText(tr(menu[i]));
    // Changes the captions in place, so widths and visibility that other code has set on the
    // columns survive. A column that cannot be found is skipped.
    for (const ColunaGradeItens& c : kColunasGradeItens)
        if (ui::GridColumn* g = cxGridItens->columnByName(c.nome)) g->caption = tr(c.titulo);
    cxGridItens->applyColumns();
    B_Adiciona->setToolTip(tr("Inclui Itens Pedido"));
    B_Altera->setToolTip(tr("Altera Itens Pedido"));
    B_Exclui->setToolTip(tr("Exclui Itens Pedido"));
    btnListaCortesProdutos->setToolTip(tr("Lista de Cortes de Produtos"));
    btnCortarProdutoPedido->setToolTip(tr("Cortar Produto do Pedido"));
    btnLiberarPrecoVenda->setToolTip(tr("Liberar Preço de Venda"));
    // Covers the three fixed columns only; the store columns are not renamed here.
    const char* distribuicao[][2] = {{"CODIGO_PRODUTO", QT_TR_NOOP("Código Produto")},
                                     {"NOME", QT_TR_NOOP("Produto")},
                                     {"QUANTIDADE", QT_TR_NOOP("Quantidade")}};
    for (const auto& c : distribuicao)
        if (ui::GridColumn* g = cxGridDistribuicaoRede->columnByField(c[0])) g->caption = tr(c[1]);
    cxGridDistribuicaoRede->applyColumns();
    const char* historico[][2] = {{"SEQUENCIAL_ROMANEIO_REENTREGA", QT_TR_NOOP("Romaneio")},
                                  {"ID_BOLETIM_OCORRENCIA_DEV", QT_TR_NOOP("Boletim Ocorrência")},
                                  {"MOTIVO", QT_TR_NOOP("Motivo")},
                                  {"OBSERVACAO", QT_TR_NOOP("Observação")},
                                  {"USUARIO", QT_TR_NOOP("Usuário")},
                                  {"DATA", QT_TR_NOOP("Data")}};
    // Matched to the rows above by position, so a new history column needs a width in the same
    // place.
    const int largurasHistorico[] = {80, 120, 220, 260, 110, 130};
    // Without this a second call would append the six columns again.
    cxGridHistoricoReentrega->columns().clear();
    int i = 0;
    for (const auto& c : historico) cxGridHistoricoReentrega->addColumn(c[0], tr(c[1]), largurasHistorico[i++]);
    cxGridHistoricoReentrega->columnByField("DATA")->displayFormat = "dd/mm/yyyy hh:nn";
    cxGridHistoricoReentrega->applyColumns();
    const char* comissao[][2] = {{"DATA_CRIACAO", QT_TR_NOOP("Data Criação")},
                                 {"DATA_LIBERACAO", QT_TR_NOOP("Data Liberação")},
                                 {"ESPECIE", QT_TR_NOOP("Espécie")},
                                 {"OPERACAO", QT_TR_NOOP("Operação")},
                                 {"DOCUMENTO", QT_TR_NOOP("Documento")},
                                 {"TITULO_LIBERACAO", QT_TR_NOOP("Título Liberação")},
                                 {"VALOR_BASE", QT_TR_NOOP("Valor Base")},
                                 {"ALIQUOTA", QT_TR_NOOP("Aliquota (%)")},
                                 {"VALOR", QT_TR_NOOP("Valor Comissão")}};
    // Each column as wide as its caption or what it usually holds (dates to the minute), in the
    // language and font of the moment, so that all of them fit the form's width.
    const char* const amostras[] = {"99/99/9999 99:99", "99/99/9999 99:99", "CARTEIRA", "Venda",
                                    "9999999", "9999999", "999.999,99", "99,99", "99.999,99"};
    // The captions are drawn in the header's font and the values in the table's, so each is
    // measured with its own.
    const QFontMetrics titulo = cxGridComissao->view()->horizontalHeader()->fontMetrics();
    const QFontMetrics texto = cxGridComissao->view()->fontMetrics();
    // If a caption measures 70 pixels and its sample 90, the column becomes 102 wide.
    constexpr int kFolga = 12;  // the cell margins
    cxGridComissao->columns().clear();
    // The counter served the history grid and starts again for the sample texts, of which there
    // must be one for each commission column.
    i = 0;
    for (const auto& c : comissao) {
        const QString caption = tr(c[1]);
        const int largura =
            std::max(titulo.horizontalAdvance(caption), texto.horizontalAdvance(QString::fromLatin1(amostras[i++])));
        ui::GridColumn& coluna = cxGridComissao->addColumn(c[0], caption, largura + kFolga);
        // The counter has already moved on in the width calculation, so it stands at 1 for the
        // first column and 2 for the second. Those are the two dates, and the third column, at 3,
        // gets no date format.
        if (i <= 2) coluna.displayFormat = "dd/mm/yyyy hh:nn";
    }
    // The formats were set after addColumn had returned, so the columns are applied once they are
    // complete.
    cxGridComissao->applyColumns();
}

}  // namespace ordax::orders
