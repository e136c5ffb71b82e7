/*
 * Shows a query's rows in a modal grid and returns one field of the row the user accepts. Open
 * runs the dialog; formShow binds the search text and opens the query, and each new search closes,
 * rebinds and reopens it. On acceptance the current row is copied into Results before the query
 * closes, and GetResults reads from that copy. A click on a column title rewrites the statement's
 * ORDER BY and reopens the query with the same parameter values.
 */
#include "framework/tf_pesquisa_global.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/lookup_search.h"
#include "framework/title_sort.h"
#include "framework/wait_cursor.h"
#include "platform/db/error.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::framework {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : ToolBarForm(parent) {
    setObjectName("F_PesquisaGlobal");
    B_OK = Panel_ToolBar->addButton("B_OK", style()->standardIcon(QStyle::SP_DialogOkButton));
    B_Cancela = Panel_ToolBar->addButton("B_Cancela", style()->standardIcon(QStyle::SP_DialogCancelButton));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    auto* panel = new QHBoxLayout(Panel1);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName("Word_Search");
    auto* modos = new QGroupBox(Panel1);
    auto* modosLayout = new QHBoxLayout(modos);
    RadioConteudo = new QRadioButton(modos);
    RadioIniciado = new QRadioButton(modos);
    RadioFinalizado = new QRadioButton(modos);
    RadioConteudo->setChecked(true);
    modosLayout->addWidget(RadioConteudo);
    modosLayout->addWidget(RadioIniciado);
    modosLayout->addWidget(RadioFinalizado);
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName("B_Pesquisa");
    panel->addWidget(Word_Search, 1);
    panel->addWidget(modos);
    panel->addWidget(B_Pesquisa);
    bodyLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(&DataSource1);
    DBGrid1->setReadOnly(true);
    bodyLayout()->addWidget(DBGrid1, 1);
    DBGrid1->onTitleClick = [this](ui::GridColumn& c) {
        OrdenaPelaColunaPesquisa(c.fieldName.toStdString());
    };
    ui::connectGuarded(DBGrid1->view(), &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex&) { setModalResult(ui::mrOk); });

    PopupMenu1 = new QMenu(this);
    Pesquisar1 = PopupMenu1->addAction(QString());
    Pesquisar1->setObjectName("Pesquisar1");
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    // Adding the action to the form as well lets F3 work without the popup menu being open.
    addAction(Pesquisar1);

    ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this](bool) { setModalResult(ui::mrOk); });
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this,
                       [this](bool) { setModalResult(ui::mrCancel); });
    ui::connectGuarded(B_Pesquisa, &QToolButton::clicked, this, [this](bool) { B_PesquisaClick(); });
    ui::connectGuarded(Pesquisar1, &QAction::triggered, this, [this](bool) { B_PesquisaClick(); });
    setExitButton(B_Cancela);
    setKeyPreview(true);
    resize(640, 420);
    // The qualified call names this class's version, since virtual dispatch does not reach a
    // derived class during construction. It must come after the widgets it labels exist.
    TF_PesquisaGlobal::retranslateUi();
}

void TF_PesquisaGlobal::retranslateUi() {
    ToolBarForm::retranslateUi();
    setWindowTitle(tr("Pesquisa "));
    setButtonTexts(B_OK, tr("&OK"));
    setButtonTexts(B_Cancela, tr("&Cancela"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    RadioConteudo->setText(tr("Conteúdo"));
    RadioIniciado->setText(tr("Iniciado por"));
    RadioFinalizado->setText(tr("Finalizado por"));
    Pesquisar1->setText(tr("&Pesquisar"));
}

// Builds the LIKE pattern from the trimmed, upper-cased text: "silva" becomes "%SILVA%" for
// contains, "SILVA%" for starts with and "%SILVA" for ends with. The text goes through EscapaLike
// before the wildcards are added, so these stay active. Empty text leaves only wildcards, which
// match any non-null value.
void TF_PesquisaGlobal::bindWordSearch() {
    const QString texto = EscapaLike(Word_Search->text().trimmed().toUpper());
    QString valor;
    if (RadioIniciado->isChecked())
        valor = texto + "%";
    else if (RadioFinalizado->isChecked())
        valor = "%" + texto;
    else
        valor = "%" + texto + "%";
    Query.paramByName("WordSearch").setText(valor.toStdString());
}

void TF_PesquisaGlobal::formShow() {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    // The parameter is bound only when WordSearch is set, and after the box is cleared, so the
    // dialog opens on an unrestricted pattern.
    if (WordSearch) {
        Word_Search->setFocus();
        bindWordSearch();
    } else {
        DBGrid1->view()->setFocus();
    }
    Query.close();
    Query.open();
}

bool TF_PesquisaGlobal::formKeyPress(QKeyEvent* event) {
    // The keypad flag is masked out so that Enter on the numeric keypad counts as a plain Enter.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter inside the search panel runs the search; anywhere else, such as in the grid, it
        // accepts the current row.
        if (Panel1->isAncestorOf(activeControl()))
            B_PesquisaClick();
        else
            setModalResult(ui::mrOk);
        return true;
    }
    return ToolBarForm::formKeyPress(event);
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    WaitCursor wait;
    Query.close();
    bindWordSearch();
    Query.open();
}

db::Value TF_PesquisaGlobal::Open() {
    // The destructor closes the query on every way out, including cancel and exceptions. The
    // return value is built before it runs.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.close(); }
    } fecha{Query};
    if (showModal() != ui::mrOk) return {};
    Results.clear();
    // With no current row Results stays empty, and GetResults then yields an empty value.
    if (Query.active() && !Query.isEmpty())
        for (int i = 0; i < Query.fieldCount(); ++i) Results.push_back(Query.field(i).value());
    return GetResults(ResultField);
}

// The index counts from 1: 1 returns the first field, while 0 or a number past the last field
// returns an empty value.
db::Value TF_PesquisaGlobal::GetResults(int indice) const {
    if (indice < 1 || indice > int(Results.size())) return {};
    return Results[size_t(indice - 1)];
}

void TF_PesquisaGlobal::OrdenaPelaColunaPesquisa(const std::string& campo) {
    WaitCursor wait;
    const std::string antigo = Query.sql().text();
    // The parameters are copied by value before the statement text changes, then put back by name;
    // a name the new text lacks is skipped.
    std::vector<db::Param> parametros(Query.params().begin(), Query.params().end());
    auto devolveParametros = [&] {
        for (const db::Param& p : parametros)
            if (db::Param* alvo = Query.params().find(p.name())) *alvo = p;
    };
    auto semQuebraFinal = [](std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    };
    const std::string minusculo = QString::fromStdString(antigo).toLower().toStdString();
    const size_t w = minusculo.find("where");
    const size_t o = minusculo.find("order by");
    // npos is the largest size_t, so the minimum is the earlier keyword, or npos when neither
    // occurs; the next line then keeps the whole statement.
    const size_t primeiro = std::min(w, o);
    const std::string antes = antigo.substr(0, std::min(primeiro, antigo.size()));
    std::string condicao, ordemAntiga;
    if (w != std::string::npos && (o == std::string::npos || w < o)) {
        // Skips the five letters of "where" and one separator; the clamp keeps substr in range
        // when the text ends there. Below, 9 does the same for "order by".
        const size_t ini = std::min(w + 6, antigo.size());
        condicao = o == std::string::npos ? semQuebraFinal(antigo.substr(ini)) : antigo.substr(ini, o - ini);
    }
    if (o != std::string::npos) ordemAntiga = semQuebraFinal(antigo.substr(std::min(o + 9, antigo.size())));
    const std::string quoted = NomeEntreAspas(campo);
    std::string novo = antes;
    const QString cond = QString::fromStdString(condicao).trimmed();
    if (!cond.isEmpty()) novo += " where " + cond.toStdString();
    if (ordemAntiga != quoted) {
        // A column already sorted ascending turns descending; in other cases, such as a newly
        // clicked column, the sort starts ascending.
        const bool ascendente = QString::fromStdString(antigo).contains(
            QString::fromStdString(" order by " + quoted + std::string(kOrderAsc)), Qt::CaseInsensitive);
        novo += " order by " + quoted + std::string(ascendente ? kOrderDesc : kOrderAsc);
    }
    try {
        Query.close();
        Query.sql().setText(novo);
        devolveParametros();
        Query.open();
    } catch (const std::exception&) {
        ui::messageDlg(QStringLiteral("Erro no filtro!"), ui::DlgType::Error, ui::mbOK);
        // Restores the former statement and its parameter values and reopens it, so the grid shows
        // rows again before the abort stops the caller.
        Query.close();
        Query.sql().setText(antigo);
        devolveParametros();
        Query.open();
        throw db::SilentAbort();
    }
}

}  // namespace ordax::framework
