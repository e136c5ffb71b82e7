/*
 * Runs a modal search dialog over any SELECT statement. abreConsulta wraps the statement and opens
 * it, after which montaColunas and preencheListas build the grid columns and the field list from
 * the open query's fields. Pesquisa turns the panel's entries into a condition, puts it into the
 * same query and opens it again. The dialog ends with a modal result, and valorColuna then reads
 * the chosen row, so the query has to stay open until the caller has its values.
 */
#include "framework/lookup_form.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/ordena_titulo.h"
#include "framework/title_sort.h"
#include "framework/wait_cursor.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

LookupForm::LookupForm(QStringList operadores, const QString& searchButtonName, QWidget* parent)
    : ToolBarForm(parent), operadores_(std::move(operadores)) {
    B_OK = Panel_ToolBar->addButton("B_OK", style()->standardIcon(QStyle::SP_DialogOkButton));
    B_Cancela = Panel_ToolBar->addButton("B_Cancela", style()->standardIcon(QStyle::SP_DialogCancelButton));
    searchButton =
        Panel_ToolBar->addButton(searchButtonName, style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Matches the empty search box; the textChanged connection below switches it from then on.
    searchButton->setEnabled(false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    auto* panel = new QGridLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName("Word_Search");
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->addItems(operadores_);
    auto* caixa = new QGroupBox(Panel1);
    auto* caixaLayout = new QHBoxLayout(caixa);
    RadioMaiuscula = new QRadioButton(caixa);
    RadioMaiuscula->setObjectName("RadioMaiuscula");
    RadioMinuscula = new QRadioButton(caixa);
    RadioMinuscula->setObjectName("RadioMinuscula");
    RadioIdentico = new QRadioButton(caixa);
    RadioIdentico->setObjectName("RadioIdentico");
    RadioMaiuscula->setChecked(true);
    caixaLayout->addWidget(RadioMaiuscula);
    caixaLayout->addWidget(RadioMinuscula);
    caixaLayout->addWidget(RadioIdentico);
    panel->addWidget(Word_Search, 0, 0, 1, 3);
    panel->addWidget(ComboBox1, 1, 0);
    panel->addWidget(ComboBox2, 1, 1);
    panel->addWidget(caixa, 0, 3, 2, 1);
    panel->setColumnStretch(0, 2);
    panel->setColumnStretch(1, 1);
    bodyLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(&DS_Query);
    DBGrid1->setReadOnly(true);
    bodyLayout()->addWidget(DBGrid1, 1);
    // A title click re-sorts the dialog's query; the condition after the WHERE marker stays.
    DBGrid1->onTitleClick = [this](ui::GridColumn& column) {
        const QString campo = column.fieldName;
        OrdenaPorTitulo(Query, campo, MarcaWhere::Nunca);
    };
    ui::connectGuarded(DBGrid1->view(), &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex&) { B_OKClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Pesquisar1 = PopupMenu1->addAction(QString());
    Pesquisar1->setObjectName("Pesquisar1");
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    OK1 = PopupMenu1->addAction(QString());
    OK1->setObjectName("OK1");
    Cancela1 = PopupMenu1->addAction(QString());
    Cancela1->setObjectName("Cancela1");
    // Added to the form too, so that F3 searches while the pop-up menu is closed.
    addAction(Pesquisar1);
    Localizar1 = new QAction(this);
    Localizar1->setObjectName("Localizar1");
    // With this policy the box's own context menu shows its actions, here Localizar1, in place of
    // the standard edit menu.
    Word_Search->setContextMenuPolicy(Qt::ActionsContextMenu);
    Word_Search->addAction(Localizar1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(); });
    ui::connectGuarded(searchButton, &QToolButton::clicked, this, [this](bool) { Pesquisa(); });
    ui::connectGuarded(Pesquisar1, &QAction::triggered, this, [this](bool) { Pesquisa(); });
    ui::connectGuarded(Localizar1, &QAction::triggered, this, [this](bool) { Pesquisa(); });
    ui::connectGuarded(OK1, &QAction::triggered, this, [this](bool) { B_OKClick(); });
    ui::connectGuarded(Cancela1, &QAction::triggered, this, [this](bool) { B_CancelaClick(); });
    // Blanks alone also enable the button; Pesquisa trims the text and then searches without a
    // text condition.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& t) { searchButton->setEnabled(!t.isEmpty()); });

    setExitButton(B_Cancela);
    setKeyPreview(true);
    resize(640, 420);
    LookupForm::retranslateUi();
}

void LookupForm::retranslateUi() {
    ToolBarForm::retranslateUi();
    setWindowTitle(tr("Pesquisa "));
    setButtonTexts(B_OK, tr("&OK"));
    setButtonTexts(B_Cancela, tr("&Cancela"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
}

// With the panel hidden there is nothing to type into, so the grid takes the focus and the arrow
// keys work at once.
void LookupForm::formShow() {
    if (wordSearch_ && Word_Search->isVisible() && Word_Search->isEnabled())
        Word_Search->setFocus();
    else
        DBGrid1->view()->setFocus();
}

bool LookupForm::formKeyPress(QKeyEvent* event) {
    // Enter on the numeric keypad carries KeypadModifier, which is masked out so that both Enter
    // keys act alike.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (activeControl() == Word_Search) {
            // Enter in an empty box does nothing but is still consumed, so it cannot accept the
            // dialog by accident.
            if (!Word_Search->text().isEmpty()) Pesquisa();
        } else {
            B_OKClick();
        }
        return true;
    }
    return ToolBarForm::formKeyPress(event);
}

void LookupForm::B_OKClick() {
    setModalResult(ui::mrOk);
}

void LookupForm::B_CancelaClick() {
    setModalResult(ui::mrCancel);
}

// Upper case is the fallback as well as the initial choice, so a result exists even if no button
// is checked.
ModoCaixa LookupForm::modo() const {
    if (RadioMinuscula->isChecked()) return ModoCaixa::Minusculas;
    if (RadioIdentico->isChecked()) return ModoCaixa::Identico;
    return ModoCaixa::Maiusculas;
}

// Wraps the caller's statement as a subquery, so that later conditions and sorting can name its
// output columns, aliases included, without touching its text. With orderField "NOME" the lines
// are "SELECT * FROM (", the statement, ") X", the WHERE marker, the ORDER BY marker and an ORDER
// BY on the quoted name. The markers stand on lines of their own. A blank orderField leaves the
// sort line out.
void LookupForm::abreConsulta(const std::string& sql, const std::string& orderField,
                              const ParametrosSQL& parametros, const std::string& selecao) {
    Query.close();
    std::vector<std::string> linhas{"SELECT " + (selecao.empty() ? std::string("*") : selecao) + " FROM ("};
    db::SqlLines corpo;
    corpo.setText(sql);
    for (const auto& l : corpo.lines()) linhas.push_back(l);
    linhas.emplace_back(") X");
    linhas.emplace_back(kClausulaWhere);
    linhas.emplace_back(kClausulaOrderBy);
    std::string ordem = QString::fromStdString(orderField).trimmed().toStdString();
    if (!ordem.empty()) linhas.push_back("ORDER BY " + NomeEntreAspas(ordem));
    Query.sql().setLines(std::move(linhas));
    // The parameters belong to the statement text, so they are filled after the text is set and
    // before the query opens.
    AplicaParametros(Query, parametros);
    Query.open();
}

// Needs the query open, since the columns come from its fields. A column listed in ocultas is
// created but not visible, so the grid still has one column per query field; case is ignored in
// the comparison.
void LookupForm::montaColunas(const QStringList& ocultas) {
    DBGrid1->columns().clear();
    for (int i = 0; i < Query.fieldCount(); ++i) {
        const QString nome = QString::fromStdString(Query.field(i).name());
        ui::GridColumn& c = DBGrid1->addColumn(nome);
        c.visible = !ocultas.contains(nome, Qt::CaseInsensitive);
    }
    DBGrid1->applyColumns();
    ajustaLarguras();
}

// Needs the query open. Both default numbers count from 1, so an operator number of 0 or 1 selects
// the first operator.
void LookupForm::preencheListas(int defaultField, int defaultOperator, const QStringList& excluidas) {
    ComboBox1->clear();
    for (int i = 0; i < Query.fieldCount(); ++i)
        ComboBox1->addItem(QString::fromStdString(Query.field(i).name()));
    // With four fields, 2 gives index 1, 9 is held to index 3 and 0 gives -1, no selection. The
    // choice is made before the removals below, so the number counts every field of the query,
    // excluded ones too.
    ComboBox1->setCurrentIndex(std::clamp(defaultField - 1, -1, ComboBox1->count() - 1));
    for (const QString& nome : excluidas) {
        const int at = ComboBox1->findText(nome, Qt::MatchFixedString);
        if (at >= 0) ComboBox1->removeItem(at);
    }
    // Catches a default of 0: the first remaining field is selected, because Pesquisa ignores the
    // typed text when no column is chosen.
    if (ComboBox1->currentIndex() < 0 && ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(std::clamp(defaultOperator - 1, 0, ComboBox2->count() - 1));
}

void LookupForm::mostraPainel(bool visivel) {
    // Kept as a flag for formShow, which picks the first focus. Disabling Pesquisar1 below also
    // turns off F3, so a hidden panel cannot start a search.
    wordSearch_ = visivel;
    Panel1->setVisible(visivel);
    Panel_ToolBar->setButtonVisible(searchButton, visivel);
    Pesquisar1->setEnabled(visivel);
}

// Each search replaces the previous condition instead of narrowing it. With no usable text and no
// extra condition the condition is empty, and the query is still reopened.
void LookupForm::Pesquisa() {
    WaitCursor wait;
    std::vector<std::string> partes;
    db::Value valor;
    const QString texto = Word_Search->text();
    const QString coluna = ComboBox1->currentText();
    const bool comTexto = !texto.trimmed().isEmpty() && !coluna.isEmpty();
    if (comTexto) {
        // The field type is read while the query is still open, so this must stay ahead of the
        // close below. A column that is not found is treated as text.
        const db::Field* f = Query.findField(coluna.toStdString());
        const db::FieldType tipo = f ? f->type() : db::FieldType::Text;
        CondicaoPesquisa c =
            MontaCondicaoPesquisa(coluna.toStdString(), tipo, ComboBox2->currentText(), modo(), texto);
        partes.push_back(c.sql);
        valor = c.valor;
    }
    const std::string extra = condicaoExtra();
    if (!extra.empty()) partes.push_back(extra);
    std::string condicoes;
    // Two parts "A" and "B" become "A AND B". No parentheses are added, so a condicaoExtra with an
    // OR at its top level has to bring its own.
    for (const auto& p : partes) condicoes += (condicoes.empty() ? "" : " AND ") + p;
    Query.close();
    AplicaCondicao(Query, condicoes);
    // The parameter is part of the text condition, so it is set only when that condition was
    // added, and after AplicaCondicao has put it into the statement.
    if (comTexto) Query.paramByName(kParametroPesquisa).setText(valor.asString());
    Query.open();
    ajustaLarguras();
    // The hook runs last, when the new rows are loaded and the widths set.
    aposPesquisa();
}

// Widths follow the contents, so this is repeated after each search; the last column takes up the
// remaining space.
void LookupForm::ajustaLarguras() {
    DBGrid1->view()->resizeColumnsToContents();
    DBGrid1->view()->horizontalHeader()->setStretchLastSection(true);
}

// Columns count from 1, so 1 reads field 0. A closed query, an empty result or a number out of
// range gives an empty value instead of an error.
db::Value LookupForm::valorColuna(int coluna) const {
    if (!Query.active() || Query.isEmpty() || coluna < 1 || coluna > Query.fieldCount()) return {};
    return Query.field(coluna - 1).value();
}

}  // namespace ordax::framework
