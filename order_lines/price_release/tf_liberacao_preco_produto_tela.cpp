// The release sheet's construction: the company, client, agent, table, condition, network box and
// span on top with the search button; the product grid with its new-row line and the row buttons
// beside it; the note below; the pop-up menu and keys; their captions in each language.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/toolbar_template.h"
#include "order_lines/price_release/tf_liberacao_preco_produto.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/num_edit.h"

namespace ordax::order_lines {

namespace {

// Search button for one header field. It takes no focus, so a click leaves the keyboard focus
// where it was instead of pulling it out of the field being edited.
QToolButton* pesquisaPlanilha(QWidget* pai, const char* nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setIcon(pai->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The minimum width keeps room for a name while the label is still empty, so the row doesn't
// change size when a code is resolved.
QLabel* nomePlanilha(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    l->setMinimumWidth(260);
    return l;
}

// Number field for a code: no decimals and no grouping, so 12345 reads as plain digits and not as
// an amount.
ui::TNumEdit* codigoPlanilha(QWidget* pai, const char* nome) {
    auto* e = new ui::TNumEdit(pai);
    e->setObjectName(nome);
    e->SetDecimals(0);
    e->SetShowSeparator(false);
    e->setFixedWidth(90);
    return e;
}

// The display format is fixed, so day comes before month whatever the system's locale is.
QDateEdit* dataPlanilha(QWidget* pai, const char* nome) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

// Builds the controls without captions; retranslateUi supplies those and dereferences the pointers
// set here, so it can only run afterwards. The order inside matters too: an edit exists before its
// header row is laid out, grid columns exist before they are looked up by field, and the search
// buttons exist before the keyboard lookups that click them.
void TF_LiberacaoPrecoProduto::montaTela() {
    resize(980, 600);

    b_execute =
        Panel_ToolBar->addButton("b_execute", style()->standardIcon(QStyle::SP_BrowserReload), B_Sair);
    Execute1 = new QAction(this);
    Execute1->setObjectName("Execute1");
    Execute1->setShortcut(QKeySequence(Qt::Key_F9));
    // The action sits in no menu, so attaching it to the form is what makes F9 work.
    addAction(Execute1);

    auto* topo = new QWidget(this);
    topo->setObjectName("Panel_Top");
    auto* g = new QGridLayout(topo);
    lblEmpresa = new QLabel(topo);
    g->addWidget(lblEmpresa, 0, 0);
    dblEmpresa = new QComboBox(topo);
    dblEmpresa->setObjectName("dblEmpresa");
    dblEmpresa->setMinimumWidth(320);
    lblEmpresa->setBuddy(dblEmpresa);
    // The combo spans columns 1 to 3 but is aligned left, so it keeps its own width and does not
    // stretch across the form.
    g->addWidget(dblEmpresa, 0, 1, 1, 3, Qt::AlignLeft);

    // Lays out one header row: label, edit, search button, resolved name. The edit is made by the
    // caller because its type differs between rows, while the other three are created here and
    // handed back through the reference parameters, which are the form's own members. Rows 1 to 4
    // are used this way; row 0 is the company and row 5 the dates.
    auto linha = [&](int l, QLabel*& rotulo, QWidget* edit, QToolButton*& botao, const char* nomeBotao,
                     QLabel*& nome, const char* nomeLabel) {
        rotulo = new QLabel(topo);
        rotulo->setBuddy(edit);
        g->addWidget(rotulo, l, 0);
        g->addWidget(edit, l, 1);
        botao = pesquisaPlanilha(topo, nomeBotao);
        g->addWidget(botao, l, 2);
        nome = nomePlanilha(topo, nomeLabel);
        g->addWidget(nome, l, 3);
    };
    NumEdit2 = codigoPlanilha(topo, "NumEdit2");
    linha(1, lblCliente, NumEdit2, SpeedButton8, "SpeedButton8", lblNomeCliente, "lblNomeCliente");
    NumEdit1 = codigoPlanilha(topo, "NumEdit1");
    linha(2, lblRepresentante, NumEdit1, SpeedButton2, "SpeedButton2", lblNomeRepresentante,
          "lblNomeRepresentante");
    // NumEdit3 and NumEdit4 are plain text edits despite their names, so the table and condition
    // codes arrive as text, unlike the client and agent codes.
    NumEdit3 = new QLineEdit(topo);
    NumEdit3->setObjectName("NumEdit3");
    NumEdit3->setFixedWidth(90);
    linha(3, lblTabela, NumEdit3, SpeedButton3, "SpeedButton3", lblDescricaoTabela, "lblDescricaoTabela");
    NumEdit4 = new QLineEdit(topo);
    NumEdit4->setObjectName("NumEdit4");
    NumEdit4->setFixedWidth(90);
    linha(4, lblCondicao, NumEdit4, SpeedButton4, "SpeedButton4", lblDescricaoCondicao,
          "lblDescricaoCondicao");

    auto* datas = new QHBoxLayout;
    CheckBox1 = new QCheckBox(topo);
    CheckBox1->setObjectName("CheckBox1");
    datas->addWidget(CheckBox1);
    datas->addSpacing(20);
    lblData = new QLabel(topo);
    datas->addWidget(lblData);
    AdrockDateTimeEdit1 = dataPlanilha(topo, "AdrockDateTimeEdit1");
    lblData->setBuddy(AdrockDateTimeEdit1);
    datas->addWidget(AdrockDateTimeEdit1);
    lblDataA = new QLabel(topo);
    datas->addWidget(lblDataA);
    AdrockDateTimeEdit2 = dataPlanilha(topo, "AdrockDateTimeEdit2");
    datas->addWidget(AdrockDateTimeEdit2);
    datas->addStretch();
    // The check box and the dates share one line across the four columns, so their widths don't
    // disturb the code and button columns above.
    g->addLayout(datas, 5, 0, 1, 4);
    // Extra width goes to the resolved names; the codes and buttons keep their size.
    g->setColumnStretch(3, 1);
    bodyLayout()->addWidget(topo);

    auto* meio = new QHBoxLayout;
    DTVProduto = new ui::DataGrid(this);
    DTVProduto->setObjectName("DTVProduto");
    struct Coluna {
        const char* campo;
        int largura;
        bool somenteLeitura;
    };
    // The flag marks a column as read-only. The minimum weight starts that way and
    // ajustaQuantidade decides later whether it may be typed. The widths add up to 784 against a
    // form width of 980, which leaves room for the row buttons on the right.
    const Coluna colunas[] = {{"CODIGO_PRODUTO", 80, false},       {"DESCRICAO", 280, true},
                              {"PESO_MINIMO_LIBERACAO", 90, true}, {"PRECO_ANTERIOR", 90, true},
                              {"PRECO_LIBERADO", 90, false},       {"VENDA_LIBERADA", 60, false},
                              {"ALTERA_COMISSAO", 24, false},      {"COMISSAO", 70, false}};
    for (const Coluna& c : colunas)
        DTVProduto->addColumn(c.campo, QString(), c.largura).readOnly = c.somenteLeitura;
    DTVProduto->columnByField("CODIGO_PRODUTO")->button = true;
    for (const char* c : {"VENDA_LIBERADA", "ALTERA_COMISSAO"}) {
        ui::GridColumn* col = DTVProduto->columnByField(c);
        col->checkBox = true;
        // A box is ticked as part of the row; the row is saved when the cursor leaves it.
        col->checkPosts = false;
    }
    DTVProduto->applyColumns();
    DTVProduto->setDataSource(&DS_Produtos);
    // The handler ignores which column was clicked. That holds while only the product code has a
    // button; a second button column would also end up in the product code's handler.
    DTVProduto->onCellButton = [this](ui::GridColumn&) { DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(); };
    meio->addWidget(DTVProduto, 1);

    auto* botoes = new QVBoxLayout;
    B_Adiciona = new QPushButton(this);
    B_Adiciona->setObjectName("B_Adiciona");
    B_Adiciona->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    B_Exclui = new QPushButton(this);
    B_Exclui->setObjectName("B_Exclui");
    B_Exclui->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    // No row is loaded at this point, so there is nothing to remove yet.
    B_Exclui->setEnabled(false);
    b_produtos = new QPushButton(this);
    b_produtos->setObjectName("b_produtos");
    b_produtos->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    for (QPushButton* b : {B_Adiciona, B_Exclui, b_produtos}) botoes->addWidget(b);
    botoes->addStretch();
    meio->addLayout(botoes);
    bodyLayout()->addLayout(meio, 1);

    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    // Reserves one text line plus 8 pixels, so a font height of 16 gives at least 24. Without it
    // an empty note could shrink and the grid would move when text appears.
    Panel1->setMinimumHeight(fontMetrics().height() + 8);
    bodyLayout()->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Incluir1 = PopupMenu1->addAction(QString());
    Incluir1->setObjectName("Incluir1");
    Incluir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Excluir1 = PopupMenu1->addAction(QString());
    Excluir1->setObjectName("Excluir1");
    Excluir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ProdutosPadrao1 = PopupMenu1->addAction(QString());
    ProdutosPadrao1->setObjectName("ProdutosPadrao1");
    // The actions are added to the form as well as to the menu, so Ctrl+Insert and Ctrl+Delete
    // work while the pop-up is closed.
    for (QAction* a : {Incluir1, Excluir1, ProdutosPadrao1}) addAction(a);
    DTVProduto->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view reports the point in viewport coordinates, so it is mapped from the viewport.
    // Mapping from the view itself would shift the menu by the size of the headers.
    connect(DTVProduto->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DTVProduto->view()->viewport()->mapToGlobal(p)); });

    // Exit rules cover the four code fields and the end date; the start date has none, so changing
    // it alone runs no rule here.
    setExitRule(NumEdit2, [this] { NumEdit2Exit(); });
    setExitRule(NumEdit1, [this] { NumEdit1Exit(); });
    setExitRule(NumEdit3, [this] { NumEdit3Exit(); });
    setExitRule(NumEdit4, [this] { NumEdit4Exit(); });
    setExitRule(AdrockDateTimeEdit2, [this] { AdrockDateTimeEdit2Exit(); });
    // Keyboard lookups click the search button instead of calling the handler, so both ways share
    // one guarded connection, and a disabled button blocks the keyboard as well.
    setLookup(NumEdit2, [this] { SpeedButton8->click(); });
    setLookup(NumEdit1, [this] { SpeedButton2->click(); });
    setLookup(NumEdit3, [this] { SpeedButton3->click(); });
    setLookup(NumEdit4, [this] { SpeedButton4->click(); });

    ui::connectGuarded(b_execute, &QToolButton::clicked, this, [this](bool) { b_executeClick(); });
    ui::connectGuarded(Execute1, &QAction::triggered, this, [this](bool) { b_executeClick(); });
    // activated fires on a user's choice only, so filling the combo or setting its index in code
    // does not run the handler. It also fires when the same company is picked again.
    ui::connectGuarded(dblEmpresa, QOverload<int>::of(&QComboBox::activated), this,
                       [this](int) { dblEmpresaClick(); });
    // clicked, unlike toggled, is not emitted by setChecked, so code can set the box without
    // starting the handler.
    ui::connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this](bool) { CheckBox1Click(); });
    ui::connectGuarded(SpeedButton8, &QToolButton::clicked, this, [this](bool) { SpeedButton8Click(); });
    ui::connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(); });
    ui::connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this](bool) { SpeedButton3Click(); });
    ui::connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this](bool) { SpeedButton4Click(); });
    ui::connectGuarded(B_Adiciona, &QPushButton::clicked, this, [this](bool) { B_AdicionaClick(); });
    ui::connectGuarded(B_Exclui, &QPushButton::clicked, this, [this](bool) { B_ExcluiClick(); });
    ui::connectGuarded(b_produtos, &QPushButton::clicked, this, [this](bool) { b_produtosClick(); });
    ui::connectGuarded(Incluir1, &QAction::triggered, this, [this](bool) {
        // The shortcut stays reachable while the button is disabled, so the action checks the
        // button's state before adding a row.
        if (B_Adiciona->isEnabled()) B_AdicionaClick();
    });
    ui::connectGuarded(Excluir1, &QAction::triggered, this, [this](bool) { B_ExcluiClick(); });
    ui::connectGuarded(ProdutosPadrao1, &QAction::triggered, this, [this](bool) { b_produtosClick(); });
    // The connection belongs to the selection model the view has now, so it comes after
    // setDataSource; a QTableView given another model gets another selection model and this
    // connection would no longer hear it. Both handlers run on a move between cells of the same
    // row too, not just on a change of row.
    ui::connectGuarded(DTVProduto->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                       [this](const QModelIndex&, const QModelIndex&) {
                           DTVProdutoFocusedItemChanged();
                           DTVProdutoFocusedRecordChanged();
                       });
}

// Runs again for a change of language, so it only sets texts on existing controls and creates
// nothing.
void TF_LiberacaoPrecoProduto::retranslateUi() {
    framework::TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Planilha de Liberação"));
    framework::setButtonTexts(b_execute, tr("Execute"), tr("Execute (F9)"));
    Execute1->setText(tr("Execute"));
    lblEmpresa->setText(tr("Empresa"));
    lblCliente->setText(tr("Cliente"));
    lblRepresentante->setText(tr("Representante"));
    lblTabela->setText(tr("Tabela de Preço"));
    lblCondicao->setText(tr("Condição"));
    CheckBox1->setText(tr("Rede"));
    lblData->setText(tr("Data"));
    lblDataA->setText(tr("a"));
    for (QToolButton* b : {SpeedButton8, SpeedButton2, SpeedButton3, SpeedButton4})
        b->setToolTip(tr("Pesquisa (F3)"));
    B_Adiciona->setToolTip(tr("Incluir"));
    B_Exclui->setToolTip(tr("Excluir"));
    b_produtos->setToolTip(tr("Produtos Padrão"));
    Incluir1->setText(tr("&Incluir"));
    Excluir1->setText(tr("&Excluir"));
    ProdutosPadrao1->setText(tr("&Produtos Padrão"));
    DTVProduto->setNewRowLine(tr("Clique aqui para incluir um novo registro"));
    // Titles are matched by field name, so reordering the columns in montaTela cannot shift them.
    // The lookup result is used unchecked, so a field named here must exist as a column. The
    // commission box is only 24 wide and gets a blank title, which needs no translation.
    const std::pair<const char*, QString> titulos[] = {{"CODIGO_PRODUTO", tr("Código")},
                                                       {"DESCRICAO", tr("Descrição")},
                                                       {"PESO_MINIMO_LIBERACAO", tr("Peso Mínimo")},
                                                       {"PRECO_ANTERIOR", tr("Preço Tabela")},
                                                       {"PRECO_LIBERADO", tr("Preço Liberado")},
                                                       {"VENDA_LIBERADA", tr("Forçar Venda Liberada")},
                                                       {"ALTERA_COMISSAO", QStringLiteral(" ")},
                                                       {"COMISSAO", tr("Comissão")}};
    for (const auto& [campo, titulo] : titulos) DTVProduto->columnByField(campo)->caption = titulo;
    // Comes after the loop because it sets the quantity column's caption for the current terms;
    // run earlier, its text would be overwritten by the general title.
    ajustaQuantidade();
    DTVProdutoFocusedItemChanged();
}

}  // namespace ordax::order_lines
