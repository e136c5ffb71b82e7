// The order list's construction: its company, period and search controls, the toolbar's two extra
// buttons, and their captions in each language.
#include "orders/list/tf_digitacao_pedido.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/u_ordax.h"
#include "platform/ui/guard.h"

namespace ordax::orders {

// Builds the controls without captions. retranslateUi writes the texts through these pointers, so
// it can run only after this method.
void TF_DigitacaoPedido::montaTela() {
    resize(1280, 640);
    B_Cancela =
        Panel_ToolBar->addButton("B_Cancela", style()->standardIcon(QStyle::SP_DialogCancelButton), B_Print);
    B_Carregamento =
        Panel_ToolBar->addButton("B_Carregamento", style()->standardIcon(QStyle::SP_ArrowForward), B_Print);
    auto* raiz = bodyLayout();
    auto* empresa = new QHBoxLayout;
    labelEmpresa_ = new QLabel(this);
    empresa->addWidget(labelEmpresa_);
    ComboEmpresa = new QComboBox(this);
    ComboEmpresa->setObjectName("ComboEmpresa");
    ComboEmpresa->setMinimumWidth(300);
    // The buddy makes the caption's shortcut letter move the focus to the combo.
    labelEmpresa_->setBuddy(ComboEmpresa);
    empresa->addWidget(ComboEmpresa);
    labelPeriodo_ = new QLabel(this);
    empresa->addWidget(labelPeriodo_);
    Data = criaData("Data");
    empresa->addWidget(Data);
    labelA_ = new QLabel(this);
    empresa->addWidget(labelA_);
    DataFinal = criaData("DataFinal");
    empresa->addWidget(DataFinal);
    empresa->addStretch();
    raiz->addLayout(empresa);

    auto* pesquisa = new QHBoxLayout;
    labelPesquisa_ = new QLabel(this);
    pesquisa->addWidget(labelPesquisa_);
    ComboCampo = new QComboBox(this);
    ComboCampo->setObjectName("ComboCampo");
    // Blank entries hold the places 0 to kPesquisaRegiao, so the index of each search field is
    // fixed before its text is known.
    for (int i = 0; i <= kPesquisaRegiao; ++i) ComboCampo->addItem(QString());
    labelPesquisa_->setBuddy(ComboCampo);
    pesquisa->addWidget(ComboCampo);
    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName("Word_Search");
    pesquisa->addWidget(Word_Search, 1);
    lblEqpVenda = new QLabel(this);
    lblEqpVenda->setObjectName("lblEqpVenda");
    pesquisa->addWidget(lblEqpVenda);
    lbRegiaoVenda = new QLabel(this);
    lbRegiaoVenda->setObjectName("lbRegiaoVenda");
    pesquisa->addWidget(lbRegiaoVenda);
    raiz->addLayout(pesquisa);
    raiz->addStretch();

    // activated fires only when the user picks an entry, not when code changes the index, so
    // selecting a company from code does not come back here.
    ui::connectGuarded(ComboEmpresa, qOverload<int>(&QComboBox::activated), this,
                       [this](int) { localizaEmpresa(empresaEscolhida()); });
}


QDateEdit* TF_DigitacaoPedido::criaData(const char* nome) {
    auto* data = new QDateEdit(this);
    data->setObjectName(nome);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    data->setCalendarPopup(true);
    // The lowest date stands for no date and shows blank.
    data->setMinimumDate(QDate(1752, 9, 14));
    // A single blank, because Qt takes an empty special text as none set and would show the lowest
    // date itself.
    data->setSpecialValueText(QStringLiteral(" "));
    // Has to follow setMinimumDate. A new field thus starts blank, which the rules' context reads
    // as no period.
    data->setDate(data->minimumDate());
    return data;
}


// Runs again when the language changes. Only texts are replaced, so the company, the dates and the
// chosen search field stay as they are.
void TF_DigitacaoPedido::retranslateUi() {
    framework::TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Digitação Pedido Venda"));
    framework::setButtonTexts(B_Cancela, tr("&Cancelar"), tr("Cancelar Pedido"));
    framework::setButtonTexts(B_Carregamento, tr("&Gerar Romaneio"), tr("Gerar Romaneio"));
    labelEmpresa_->setText(tr("Emp&resa"));
    labelPeriodo_->setText(tr("Perío&do"));
    labelA_->setText(tr("a"));
    labelPesquisa_->setText(tr("&Pesquisa"));
    // The order is the combo's index order, so a new search field needs its caption at the same
    // position. The seven captions cover indexes 0 to 6, and kPesquisaRegiao must not go beyond
    // the last one.
    const QString campos[] = {tr("Número Pedido"),  tr("Categoria"),        tr("Romaneio"),
                              tr("Cliente"),        tr("CNPJ/CPF Cliente"), tr("Equipe de Venda"),
                              tr("Região de Venda")};
    for (int i = 0; i <= kPesquisaRegiao; ++i) ComboCampo->setItemText(i, campos[i]);
}

}  // namespace ordax::orders
