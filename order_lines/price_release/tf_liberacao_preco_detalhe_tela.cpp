// The release editor's construction: the parties, table, condition, product, date and quantity;
// the prices, cost and commission with their option boxes; the commercial agreement group; their
// captions in each language.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "order_lines/price_release/tf_liberacao_preco.h"
#include "order_lines/price_release/tf_liberacao_preco_detalhe.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"

namespace ordax::order_lines {

namespace {

// Creates an edit bound to one field of the data source. Ownership goes to `pai` through the Qt
// parent, so callers keep the returned pointer without ever deleting it. The field name is plain
// text that the compiler cannot check, so it has to match a column of the list's release dataset.
ui::DBEdit* editaLib(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo, int largura) {
    auto* e = new ui::DBEdit(pai);
    e->setObjectName(nome);
    e->setDataSource(fonte);
    e->setFieldName(campo);
    e->setFixedWidth(largura);
    return e;
}

// Shows a dataset field that the user does not type, such as the name that belongs to a code. The
// bold navy style sets these values apart from the plain captions beside them.
ui::DBText* textoLib(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* t = new ui::DBText(pai);
    t->setObjectName(nome);
    t->setDataSource(fonte);
    t->setFieldName(campo);
    t->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    return t;
}

// The box starts with an empty caption because `retranslateUi` supplies the text; a new box needs
// a line there as well or it appears bare.
ui::DBCheckBox* caixaLib(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* c = new ui::DBCheckBox(QString(), pai);
    c->setObjectName(nome);
    c->setDataSource(fonte);
    c->setFieldName(campo);
    return c;
}

// Makes a search button that takes no focus, so a click leaves the cursor in the edit beside it
// and Tab goes from edit to edit without stopping here.
QToolButton* pesquisaLib(QWidget* pai, const char* nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setIcon(pai->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Creates every control that the member pointers refer to, so it has to run before `retranslateUi`
// or anything else that uses them. The data controls share one source, the list's own, and
// therefore follow whichever release is current there.
void TF_LiberacaoPrecoDetalhe::montaTela() {
    setMinimumWidth(640);
    db::DataSource* r = &lista_.DS_MainTable;
    // Creates an empty label and records it under index `i`, which is also its position in the
    // `textos` array of `retranslateUi`. For example, `rotulo(5, chaves)` later receives
    // `textos[5]`, "Data". Renumbering has to be done in both places.
    auto rotulo = [&](int i, QWidget* pai) {
        rotulos_[i] = new QLabel(pai);
        return rotulos_[i];
    };

    // The release's terms.
    auto* chaves = new QWidget(this);
    chaves->setObjectName("Panel1");
    auto* g = new QGridLayout(chaves);
    int l = 0;
    // Lays out one coded field: caption, edit, search button and the name that goes with the code.
    // The control pointers come in by reference so that the call fills the members themselves. The
    // row counter `l` is also shared by reference, which makes the order of the calls the order on
    // screen.
    auto linhaCodigo = [&](int i, ui::DBEdit*& edit, const char* nomeEdit, const char* campo, int largura,
                           QToolButton*& botao, const char* nomeBotao, ui::DBText*& nome, const char* nomeTexto,
                           const char* campoNome) {
        // The label has to be created first, since `setBuddy` below reads it from `rotulos_[i]`.
        g->addWidget(rotulo(i, chaves), l, 0);
        auto* h = new QHBoxLayout;
        edit = editaLib(chaves, nomeEdit, r, campo, largura);
        rotulos_[i]->setBuddy(edit);
        h->addWidget(edit);
        botao = pesquisaLib(chaves, nomeBotao);
        h->addWidget(botao);
        nome = textoLib(chaves, nomeTexto, r, campoNome);
        // The stretch of 1 gives the name all the width left over by the fixed-width edit and the
        // button.
        h->addWidget(nome, 1);
        // The counter moves only here, after caption and controls have used the same row. The
        // agent takes row 0, the client row 1, the box for "REDE" row 2, and the table therefore
        // lands on row 3.
        g->addLayout(h, l++, 1);
    };
    linhaCodigo(0, DBEdit3, "DBEdit3", "CODIGO_ENTIDADE_REPRESENTANTE", 90, SpeedButton2, "SpeedButton2",
                lblRepresentante, "lblRepresentante", "REPRESENTANTE");
    linhaCodigo(1, DBEdit1, "DBEdit1", "CODIGO_ENTIDADE_CLIENTE", 90, SpeedButton8, "SpeedButton8", lblCliente,
                "lblCliente", "CLIENTE");
    ckhLiberarRede = caixaLib(chaves, "ckhLiberarRede", r, "REDE");
    g->addWidget(ckhLiberarRede, l++, 1);
    linhaCodigo(2, DBEdit5, "DBEdit5", "NUMERO_TABELA", 90, SpeedButton3, "SpeedButton3", lblTabela, "lblTabela",
                "TABELA_PRECO");
    linhaCodigo(3, DBEdit6, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", 90, SpeedButton4, "SpeedButton4", lblCondicao,
                "lblCondicao", "CONDICAO_PAGAMENTO");
    linhaCodigo(4, DBEdit2, "DBEdit2", "CODIGO_PRODUTO", 90, SpeedButton1, "SpeedButton1", lblProduto, "lblProduto",
                "PRODUTO");
    // The caption is placed without advancing `l`; the `l++` on the date edit closes the row. The
    // quantity below follows the same pattern.
    g->addWidget(rotulo(5, chaves), l, 0);
    AdrockDBDateTimeEdit1 = new ui::DBDateEdit(chaves);
    AdrockDBDateTimeEdit1->setObjectName("AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->setDataSource(r);
    AdrockDBDateTimeEdit1->setFieldName("DATA_VENCIMENTO");
    AdrockDBDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDBDateTimeEdit1->setFixedWidth(120);
    rotulos_[5]->setBuddy(AdrockDBDateTimeEdit1);
    g->addWidget(AdrockDBDateTimeEdit1, l++, 1, Qt::AlignLeft);
    g->addWidget(rotulo(6, chaves), l, 0);
    DBEdit9 = editaLib(chaves, "DBEdit9", r, "PESO_MINIMO_LIBERACAO", 120);
    rotulos_[6]->setBuddy(DBEdit9);
    g->addWidget(DBEdit9, l++, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    bodyLayout()->addWidget(chaves);

    // The prices.
    auto* precos = new QWidget(this);
    precos->setObjectName("Panel2");
    auto* p = new QGridLayout(precos);
    // This panel uses literal rows instead of a counter. Labels 7 to 12 sit on rows 0 to 5, so the
    // row is the label index minus 7: label 10, the commission, is on row 3. Inserting a line
    // means shifting both numbers.
    p->addWidget(rotulo(7, precos), 0, 0);
    txtPrecoAnterior = textoLib(precos, "txtPrecoAnterior", r, "PRECO_ANTERIOR");
    p->addWidget(txtPrecoAnterior, 0, 1);
    p->addWidget(rotulo(8, precos), 1, 0);
    DBEdit4 = editaLib(precos, "DBEdit4", r, "PRECO_LIBERADO", 120);
    rotulos_[8]->setBuddy(DBEdit4);
    p->addWidget(DBEdit4, 1, 1, Qt::AlignLeft);
    // Option boxes go in column 2, on the row of the edit they stand beside. That column takes the
    // spare width, so the edits keep their fixed size.
    DBChk_VendaLiberada = caixaLib(precos, "DBChk_VendaLiberada", r, "VENDA_LIBERADA");
    p->addWidget(DBChk_VendaLiberada, 1, 2);
    p->addWidget(rotulo(9, precos), 2, 0);
    DBEdit8 = editaLib(precos, "DBEdit8", r, "PRECO_CUSTO_LIBERADO", 120);
    rotulos_[9]->setBuddy(DBEdit8);
    p->addWidget(DBEdit8, 2, 1, Qt::AlignLeft);
    cxDBCheckBox1 = caixaLib(precos, "cxDBCheckBox1", r, "ALTERA_PRECO_CUSTO");
    p->addWidget(cxDBCheckBox1, 2, 2);
    p->addWidget(rotulo(10, precos), 3, 0);
    DBEdit7 = editaLib(precos, "DBEdit7", r, "COMISSAO", 120);
    rotulos_[10]->setBuddy(DBEdit7);
    p->addWidget(DBEdit7, 3, 1, Qt::AlignLeft);
    AdrockDBCheckBox1 = caixaLib(precos, "AdrockDBCheckBox1", r, "ALTERA_COMISSAO");
    p->addWidget(AdrockDBCheckBox1, 3, 2);
    p->addWidget(rotulo(11, precos), 4, 0);
    txtPrecoCustoAnterior = textoLib(precos, "txtPrecoCustoAnterior", r, "PRECO_CUSTO_ANTERIOR");
    p->addWidget(txtPrecoCustoAnterior, 4, 1);
    p->addWidget(rotulo(12, precos), 5, 0);
    txtUsuario = textoLib(precos, "txtUsuario", r, "USUARIO");
    // The user name spans columns 1 and 2 because no option box shares its row and a name can be
    // long.
    p->addWidget(txtUsuario, 5, 1, 1, 2);
    p->setColumnStretch(2, 1);
    bodyLayout()->addWidget(precos);

    // The commercial agreement.
    auto* painelAcordo = new QWidget(this);
    painelAcordo->setObjectName("Panel3");
    auto* a = new QVBoxLayout(painelAcordo);
    gbAcordoComercial = new QGroupBox(painelAcordo);
    gbAcordoComercial->setObjectName("gbAcordoComercial");
    auto* ga = new QGridLayout(gbAcordoComercial);
    ga->addWidget(rotulo(13, gbAcordoComercial), 0, 0);
    lblDescontoFixo = new QLabel(gbAcordoComercial);
    lblDescontoFixo->setObjectName("lblDescontoFixo");
    ga->addWidget(lblDescontoFixo, 0, 1);
    ga->addWidget(rotulo(14, gbAcordoComercial), 1, 0);
    lblValorTabela = new QLabel(gbAcordoComercial);
    lblValorTabela->setObjectName("lblValorTabela");
    ga->addWidget(lblValorTabela, 1, 1);
    chkDescontoAcrescido = new ui::CheckBox(QString(), gbAcordoComercial);
    chkDescontoAcrescido->setObjectName("chkDescontoAcrescido");
    // Built disabled, so the box displays a state and does not accept clicks.
    chkDescontoAcrescido->setEnabled(false);
    ga->addWidget(chkDescontoAcrescido, 2, 0, 1, 2);
    ga->setColumnStretch(1, 1);
    // The group starts hidden, so no empty agreement frame appears before one has been looked up.
    // The panel around it is still part of the layout and of `paineis_`.
    gbAcordoComercial->setVisible(false);
    a->addWidget(gbAcordoComercial);
    bodyLayout()->addWidget(painelAcordo);
    bodyLayout()->addStretch();
    paineis_ = {chaves, precos, painelAcordo};

    FirstTabField = DBEdit3;
    // Each key field, the quantity and the released price get a check tied to leaving them. The
    // lambdas capture `this`, which is valid as long as the controls are, since they are children
    // of this form.
    setExitRule(DBEdit3, [this] { DBEdit3Exit(); });
    setExitRule(DBEdit1, [this] { DBEdit1Exit(); });
    setExitRule(DBEdit5, [this] { DBEdit5Exit(); });
    setExitRule(DBEdit6, [this] { DBEdit6Exit(); });
    setExitRule(DBEdit2, [this] { DBEdit2Exit(); });
    setExitRule(AdrockDBDateTimeEdit1, [this] { AdrockDBDateTimeEdit1Exit(); });
    setExitRule(DBEdit9, [this] { DBEdit9Exit(); });
    setExitRule(DBEdit4, [this] { DBEdit4Exit(); });
    const std::pair<ui::DBEdit*, QToolButton*> pesquisas[] = {
        {DBEdit3, SpeedButton2}, {DBEdit1, SpeedButton8}, {DBEdit5, SpeedButton3}, {DBEdit6, SpeedButton4},
        {DBEdit2, SpeedButton1}};
    // The lookup of an edit is routed through its button, so keyboard and mouse share one path.
    // The capture is written `botao = botao` because C++17 does not let a lambda capture a
    // structured binding by its name alone.
    for (const auto& [campo, botao] : pesquisas)
        setLookup(campo, [botao = botao] {
            // A disabled button also blocks the lookup from the edit, so locking the key fields
            // only has to disable the buttons.
            if (botao->isEnabled()) botao->click();
        });
    ui::connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(); });
    ui::connectGuarded(SpeedButton8, &QToolButton::clicked, this, [this](bool) { SpeedButton8Click(); });
    ui::connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this](bool) { SpeedButton3Click(); });
    ui::connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this](bool) { SpeedButton4Click(); });
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(); });
    // The two option boxes whose edits are switched on and off report their clicks here; the other
    // boxes only write their field.
    AdrockDBCheckBox1->onClick = [this] { AdrockDBCheckBox1Click(); };
    cxDBCheckBox1->onClick = [this] { cxDBCheckBox1Click(); };
}

// Sets texts only and touches no data, so it can be repeated. Apart from the labels, the controls
// are used without a null test, which requires `montaTela` to have run.
void TF_LiberacaoPrecoDetalhe::retranslateUi() {
    framework::TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes da Liberação de Preço"));
    // The order follows the label indexes given out in `montaTela`, not the order of creation on
    // any one panel. Indexes 0 to 14 have a label; the last entry is an empty filler that brings
    // the array to `kRotulos`, 16.
    const QString textos[kRotulos] = {tr("Representante"),  tr("Cliente"),         tr("Tabela de Preço"),
                                      tr("Condição"),       tr("Produto"),         tr("Data"),
                                      tr("Quantidade Prevista"), tr("Preço Anterior"), tr("Preço Liberado"),
                                      tr("Preço Custo Liberado"), tr("Comissão"),  tr("Preço Custo Anterior"),
                                      tr("Usuário Liberação"), tr("Desconto Fixo"), tr("Valor Tabela"), QString()};
    // Index 15 has no label and stays null from the member's initializer, so the test skips it.
    for (int i = 0; i < kRotulos; ++i)
        if (rotulos_[i]) rotulos_[i]->setText(textos[i]);
    ckhLiberarRede->setText(tr("Liberar Rede"));
    DBChk_VendaLiberada->setText(tr("Forçar Venda Liberada"));
    DBChk_VendaLiberada->setToolTip(tr("A venda para o produto ficará liberada, independentemente de estar bloqueada "
                                       "na tabela de preços"));
    cxDBCheckBox1->setText(tr("Altera Preço Custo"));
    AdrockDBCheckBox1->setText(tr("Altera Comissão"));
    gbAcordoComercial->setTitle(tr("Acordo Comercial"));
    chkDescontoAcrescido->setText(tr("Desconto Acrescido"));
    SpeedButton2->setToolTip(tr("Pesquisa Representantes"));
    SpeedButton8->setToolTip(tr("Pesquisa Clientes"));
    SpeedButton3->setToolTip(tr("Pesquisa Tabela de Preços"));
    SpeedButton4->setToolTip(tr("Pesquisa Condições de Pagamento"));
    SpeedButton1->setToolTip(tr("Pesquisa Produtos"));
}

}  // namespace ordax::order_lines
