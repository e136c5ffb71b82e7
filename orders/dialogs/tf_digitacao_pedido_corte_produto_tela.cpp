/*
 * Builds the cut dialog's controls and sets their texts. The constructor runs montaTela first,
 * which creates the button, the menu action, the texts bound to the caller's data source and the
 * two inputs, all without captions; retranslateUi then writes the captions through the control
 * pointers, so it has to come second. The inputs get the dialog itself as event filter, which is
 * how Enter and Tab reach FormKeyUp.
 */
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

#include "orders/dialogs/tf_digitacao_pedido_corte_produto.h"
#include "orders/traducoes.h"
#include "platform/db/data_source.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/num_edit.h"

namespace ordax::orders {

namespace {

// The justification's column holds it whole.
constexpr int kTamanhoJustificativa = 100;

}  // namespace

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(db::Query& itens, db::DataSource& linha,
                                                               QWidget* owner)
    : framework::TF_Single_Form5(ComTraducoes(owner)), itens_(itens) {
    setObjectName("F_DigitacaoPedidoCorteProduto");
    montaTela(linha);
    // Named with its class because virtual dispatch inside a constructor stops at this class
    // anyway. The control pointers it writes through have no value before montaTela.
    TF_DigitacaoPedidoCorteProduto::retranslateUi();
}

TF_DigitacaoPedidoCorteProduto::~TF_DigitacaoPedidoCorteProduto() = default;

void TF_DigitacaoPedidoCorteProduto::montaTela(db::DataSource& linha) {
    btnCortarProduto =
        Panel_ToolBar->addButton("btnCortarProduto", style()->standardIcon(QStyle::SP_DialogApplyButton), B_Sair);
    ui::connectGuarded(btnCortarProduto, &QToolButton::clicked, this, [this](bool) { btnCortarProdutoClick(); });
    CortarProduto1 = new QAction(this);
    CortarProduto1->setObjectName("CortarProduto1");
    PopupMenu3->insertAction(Sair1, CortarProduto1);
    // Goes through the button instead of calling the handler, so the menu obeys the button's
    // enabled state.
    ui::connectGuarded(CortarProduto1, &QAction::triggered, this, [this](bool) {
        if (btnCortarProduto->isEnabled()) btnCortarProduto->click();
    });

    auto* grade = new QGridLayout;
    grade->setContentsMargins(12, 12, 12, 12);
    grade->setHorizontalSpacing(8);
    // The row being filled. The last widget of each row moves it on with ++, which still places
    // that widget in the old row: the product name goes to row 0 and the quantity label then finds
    // 1. Rows can be added or moved without renumbering.
    int linhaGrade = 0;
    const auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        return l;
    };
    // Makes a framed text for one column of the line. The value comes through the data source, so
    // nothing here copies it; the field name must be a column of the editor's line query.
    const auto texto = [this, &linha](const char* nome, const char* campo, Qt::Alignment alinhamento) {
        auto* t = new ui::DBText(this);
        t->setObjectName(nome);
        t->setFrameShape(QFrame::StyledPanel);
        t->setAlignment(alinhamento | Qt::AlignVCenter);
        t->setMinimumWidth(110);
        t->setDataSource(&linha);
        t->setFieldName(campo);
        return t;
    };
    const auto direita = Qt::AlignRight;

    lblProduto = rotulo("lblProduto");
    txtCodigoProduto = texto("txtCodigoProduto", "CODIGO_PRODUTO", direita);
    txtNomeProduto = texto("txtNomeProduto", "NOME", Qt::AlignLeft);
    // Replaces the minimum of 110 that the helper gave.
    txtNomeProduto->setMinimumWidth(280);
    grade->addWidget(lblProduto, linhaGrade, 0);
    grade->addWidget(txtCodigoProduto, linhaGrade, 1);
    // Spans columns 2 and 3; column 3 has the stretch, so the name gains the width when the dialog
    // is widened.
    grade->addWidget(txtNomeProduto, linhaGrade++, 2, 1, 2);

    lblQuantidade = rotulo("lblQuantidade");
    txtQuantidade = texto("txtQuantidade", "QUANTIDADE", direita);
    txtUnidade = texto("txtUnidade", "DESC_UNIDADE", Qt::AlignLeft);
    txtUnidade->setMinimumWidth(40);
    grade->addWidget(lblQuantidade, linhaGrade, 0);
    grade->addWidget(txtQuantidade, linhaGrade, 1);
    // Without an alignment the unit's frame would fill the whole of column 2, which the product
    // name makes wide.
    grade->addWidget(txtUnidade, linhaGrade++, 2, Qt::AlignLeft);

    lblValorUnitario = rotulo("lblValorUnitario");
    txtValorUnitario = texto("txtValorUnitario", "VALOR_UNITARIO", direita);
    grade->addWidget(lblValorUnitario, linhaGrade, 0);
    grade->addWidget(txtValorUnitario, linhaGrade++, 1);

    lblQuantidadeOriginal = rotulo("lblQuantidadeOriginal");
    txtQuantidadeOriginal = texto("txtQuantidadeOriginal", "QUANTIDADE_ORIGINAL", direita);
    grade->addWidget(lblQuantidadeOriginal, linhaGrade, 0);
    grade->addWidget(txtQuantidadeOriginal, linhaGrade++, 1);

    lblQuantidadeCortada = rotulo("lblQuantidadeCortada");
    txtQuantidadeCortada = texto("txtQuantidadeCortada", "QUANTIDADE_CORTE", direita);
    grade->addWidget(lblQuantidadeCortada, linhaGrade, 0);
    grade->addWidget(txtQuantidadeCortada, linhaGrade++, 1);

    lblQuantidadeCortar = rotulo("lblQuantidadeCortar");
    // The number of decimals is not set here: FormShow sets it to 3 or 0 from the line's unit.
    edtQuantidadeCortar = new ui::TNumEdit(this);
    edtQuantidadeCortar->setObjectName("edtQuantidadeCortar");
    edtQuantidadeCortar->SetAlignment(Qt::AlignRight);
    edtQuantidadeCortar->SetShowSeparator(true);
    lblQuantidadeCortar->setBuddy(edtQuantidadeCortar);
    grade->addWidget(lblQuantidadeCortar, linhaGrade, 0);
    grade->addWidget(edtQuantidadeCortar, linhaGrade++, 1);

    lblJustificativa = rotulo("lblJustificativa");
    memJustificativa = new QPlainTextEdit(this);
    memJustificativa->setObjectName("memJustificativa");
    // Otherwise Tab would insert a tab character instead of leaving the memo. Enter still adds a
    // line break, which is trimmed when the justification is read.
    memJustificativa->setTabChangesFocus(true);
    memJustificativa->setFixedHeight(64);
    lblJustificativa->setBuddy(memJustificativa);
    // At most the column's length, typed or pasted.
    connect(memJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText emits textChanged again, so this handler is entered a second time. With 130
        // characters pasted, the first call cuts to 100 and the nested one finds 100 and returns,
        // which ends the recursion. What is dropped is the end of the text, even when the typing
        // was in the middle, and blanks count before they are trimmed.
        const QString t = memJustificativa->toPlainText();
        if (t.size() <= kTamanhoJustificativa) return;
        memJustificativa->setPlainText(t.left(kTamanhoJustificativa));
        // setPlainText puts the cursor back at the start; without this the next character typed
        // would land there.
        memJustificativa->moveCursor(QTextCursor::End);
    });
    grade->addWidget(lblJustificativa, linhaGrade, 0, Qt::AlignTop);
    grade->addWidget(memJustificativa, linhaGrade++, 1, 1, 3);
    // The spare width goes to column 3, so the labels and the number columns keep their size.
    grade->setColumnStretch(3, 1);

    bodyLayout()->addLayout(grade);
    bodyLayout()->addStretch();
    setTabOrder(edtQuantidadeCortar, memJustificativa);
    // The filter sits on both inputs because Tab moves the focus on press, and its release then
    // arrives at the widget that took the focus. Releases on other controls do not cut.
    for (QWidget* w : {static_cast<QWidget*>(edtQuantidadeCortar), static_cast<QWidget*>(memJustificativa)})
        w->installEventFilter(this);
    resize(560, 330);
}

// Sets texts and creates nothing, so it can run repeatedly. A label added in montaTela stays blank
// until it gets its text here.
void TF_DigitacaoPedidoCorteProduto::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Cortar Produto do Pedido"));
    framework::setButtonTexts(btnCortarProduto, tr("&Cortar Produto"), tr("Cortar Produto"));
    CortarProduto1->setText(tr("Cortar Produto"));
    lblProduto->setText(tr("Produto"));
    lblQuantidade->setText(tr("Quantidade"));
    lblValorUnitario->setText(tr("Valor Unitário"));
    lblQuantidadeOriginal->setText(tr("Quantidade Original"));
    lblQuantidadeCortada->setText(tr("Quantidade Já Cortada"));
    lblQuantidadeCortar->setText(tr("Quantidade à Cortar"));
    lblJustificativa->setText(tr("Justificativa"));
}

}  // namespace ordax::orders
