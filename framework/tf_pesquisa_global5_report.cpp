/*
 * Lets the user pick one or several rows from a caller's statement and returns one column of them
 * as text. The caller fills parametrosPesquisa and calls Open, which wraps the statement, opens
 * it, builds the grid from the resulting fields and shows the dialog. Showing it sets the two
 * check boxes and searches again, this time with the condition from condicaoExtra. Marks for
 * multiple selection are kept in an extra first column of the query, which shifts the caller's
 * column numbers by one. The parameters are cleared when Open ends, so they must be filled before
 * each call.
 */
#include "framework/tf_pesquisa_global5_report.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/tf_pesquisa_global5.h"
#include "framework/title_sort.h"
#include "platform/db/error.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::framework {

namespace {
// Must stay equal to the alias written in MontaSqlPesquisa, since the marks are found by this
// field name.
const char* const kSel = "SEL";
// Data columns past this number still get a grid column, but a hidden one.
constexpr int kColunasGrade = 10;
}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : LookupForm(TF_PesquisaGlobal5::operadores(), "B_Localiza", parent) {
    setObjectName("F_PesquisaGlobal5Report");
    B_Localiza = searchButton;

    PanelMultiplaSelecao = new QFrame(this);
    PanelMultiplaSelecao->setObjectName("PanelMultiplaSelecao");
    auto* sel = new QHBoxLayout(PanelMultiplaSelecao);
    B_SelecionaTodos = new QToolButton(PanelMultiplaSelecao);
    B_LimpaSelecao = new QToolButton(PanelMultiplaSelecao);
    B_InverteSelecao = new QToolButton(PanelMultiplaSelecao);
    sel->addWidget(B_SelecionaTodos);
    sel->addWidget(B_LimpaSelecao);
    sel->addWidget(B_InverteSelecao);
    sel->addStretch(1);

    PanelAtivo = new QFrame(this);
    PanelAtivo->setObjectName("PanelAtivo");
    auto* ativo = new QHBoxLayout(PanelAtivo);
    CheckAtivos = new QCheckBox(PanelAtivo);
    CheckInativos = new QCheckBox(PanelAtivo);
    ativo->addWidget(CheckAtivos);
    ativo->addWidget(CheckInativos);
    ativo->addStretch(1);

    // Both inserts go in at the grid's current index, so the second panel lands between the first
    // and the grid: selection buttons, then check boxes, then rows.
    bodyLayout()->insertWidget(bodyLayout()->indexOf(DBGrid1), PanelMultiplaSelecao);
    bodyLayout()->insertWidget(bodyLayout()->indexOf(DBGrid1), PanelAtivo);

    ui::connectGuarded(B_SelecionaTodos, &QToolButton::clicked, this, [this](bool) { SelecionaTodos(); });
    ui::connectGuarded(B_LimpaSelecao, &QToolButton::clicked, this, [this](bool) { LimpaSelecao(); });
    ui::connectGuarded(B_InverteSelecao, &QToolButton::clicked, this, [this](bool) { InverteSelecao(); });
    // The signal is clicked, not toggled: setChecked in formShow does not emit it, so setting the
    // initial state starts no search of its own.
    ui::connectGuarded(CheckAtivos, &QCheckBox::clicked, this, [this](bool) { Pesquisa(); });
    ui::connectGuarded(CheckInativos, &QCheckBox::clicked, this, [this](bool) { Pesquisa(); });

    // A double click marks the row (multi-select) and then ends with OK: the base's handler is
    // replaced so that the mark comes first.
    QObject::disconnect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, nullptr);
    ui::connectGuarded(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        // The SEL field exists only with multiple selection, and edit needs a current row, so in
        // other cases the double click goes straight to OK.
        if (parametrosPesquisa.utilizaMultiplasSelecao && Query.active() && !Query.isEmpty()) {
            Query.edit();
            Query.fieldByName(kSel).setText("1");
            Query.post();
        }
        B_OKClick();
    });

    // Colours a row by its active column: black when the value is "1", red for null or anything
    // else. Without an active column, or when the query has no such field, the style is left
    // alone.
    DBGrid1->setRowStyle([this](int row, ui::RowStyle& style) {
        if (!ativoVisivel() || !Query.active()) return;
        const db::Field* f = Query.findField(parametrosPesquisa.nomeCampoAtivo);
        if (!f) return;
        const db::Value v = Query.valueAt(row, f->index());
        style.foreground = (!v.isNull() && v.asString() == "1") ? QColor(Qt::black) : QColor(Qt::red);
    });
    // Selected row in white on dark blue (the original's colour 6956042, BGR 0x6A240A).
    QPalette p = DBGrid1->view()->palette();
    p.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    p.setColor(QPalette::HighlightedText, Qt::white);
    DBGrid1->view()->setPalette(p);

    LimpaParametrosPesquisa();
    TF_PesquisaGlobal5Report::retranslateUi();
}

void TF_PesquisaGlobal5Report::retranslateUi() {
    LookupForm::retranslateUi();
    setButtonTexts(B_Localiza, tr("&Localizar"), tr("Localiza um registro"));
    B_SelecionaTodos->setText(tr("Selecionar todos"));
    B_LimpaSelecao->setText(tr("Limpar seleção"));
    B_InverteSelecao->setText(tr("Inverter seleção"));
    CheckAtivos->setText(tr("Ativos"));
    CheckInativos->setText(tr("Inativos"));
}

// Assigning a fresh struct restores the defaults declared with it: result column 1, search column
// 2, operator 3, word search, single selection, and empty statement, active column and parameters.
void TF_PesquisaGlobal5Report::LimpaParametrosPesquisa() {
    parametrosPesquisa = TParametrosPesquisa{};
}

// Wraps the caller's statement as a derived table so that conditions and sorting apply to its
// output columns, whatever joins it has inside. With multiple selection, "SELECT A, B FROM X"
// becomes SELECT ... AS "SEL", T.* FROM ( SELECT A, B FROM X ) T, followed by the two clause
// lines. SEL comes out as field 0, which Open relies on when it builds the columns and shifts
// positions.
void TF_PesquisaGlobal5Report::MontaSqlPesquisa() {
    const TParametrosPesquisa& pp = parametrosPesquisa;
    Query.close();
    std::vector<std::string> linhas;
    linhas.push_back(pp.utilizaMultiplasSelecao ? "SELECT CAST('0' AS varchar(1)) AS \"SEL\", T.*  FROM ("
                                                : "SELECT T.*  FROM (");
    db::SqlLines corpo;
    corpo.setText(pp.Sql);
    for (const auto& l : corpo.lines()) linhas.push_back(l);
    linhas.emplace_back(") T ");
    linhas.emplace_back(kClausulaWhere);
    linhas.emplace_back(kClausulaOrderBy);
    Query.sql().setLines(std::move(linhas));
    AplicaParametros(Query, pp.parametros);
    // Marks live only in the dialog's rows; nothing is ever written.
    Query.setCachedUpdates(true);
    Query.open();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    // Runs after the returned list is built and also on Cancel or an exception, so one lookup's
    // statement, column choices and bound values never reach the next.
    struct Limpa {
        TF_PesquisaGlobal5Report& f;
        ~Limpa() {
            f.Query.close();
            f.LimpaParametrosPesquisa();
        }
    } limpa{*this};
    TParametrosPesquisa& pp = parametrosPesquisa;
    const bool multi = pp.utilizaMultiplasSelecao;
    PanelMultiplaSelecao->setVisible(multi);
    // A plain text match on the whole statement, so INATIVO or an alias containing the word also
    // counts. It only proposes the name; once the query is open, the name is dropped if no such
    // field came back.
    if (pp.nomeCampoAtivo.empty() && QString::fromStdString(pp.Sql).contains("ATIVO", Qt::CaseInsensitive))
        pp.nomeCampoAtivo = "ATIVO";
    Word_Search->clear();
    MontaSqlPesquisa();
    // The active column by the name the server gives it (or none when the statement lacks it).
    if (ativoVisivel()) {
        const db::Field* ativo = Query.findField(pp.nomeCampoAtivo);
        pp.nomeCampoAtivo = ativo ? ativo->name() : std::string();
    }
    PanelAtivo->setVisible(ativoVisivel());

    // Columns: SEL as a check column, up to ten data columns, the active column last.
    DBGrid1->columns().clear();
    int dados = 0;
    for (int i = 0; i < Query.fieldCount(); ++i) {
        const QString nome = QString::fromStdString(Query.field(i).name());
        // Field 0 is the mark added by MontaSqlPesquisa. Unlike the other columns it is not made
        // read-only, so the user can tick it.
        if (multi && i == 0) {
            ui::GridColumn& c = DBGrid1->addColumn(nome, " ");
            c.checkBox = true;
            continue;
        }
        if (ativoVisivel() && db::sameName(nome.toStdString(), pp.nomeCampoAtivo)) continue;
        ui::GridColumn& c = DBGrid1->addColumn(nome);
        c.readOnly = true;
        // The count goes up before the comparison: the tenth data column is shown and the eleventh
        // is hidden.
        c.visible = ++dados <= kColunasGrade;
    }
    if (ativoVisivel()) DBGrid1->addColumn(QString::fromStdString(pp.nomeCampoAtivo)).readOnly = true;
    DBGrid1->setReadOnly(!multi);
    DBGrid1->applyColumns();
    // The count includes hidden columns. Up to three share the grid's width; from four on each is
    // as wide as its contents.
    DBGrid1->view()->horizontalHeader()->setSectionResizeMode(dados > 3 ? QHeaderView::ResizeToContents
                                                                        : QHeaderView::Stretch);

    QStringList excluidas;
    // The mark and the active column have their own controls, so neither is offered as a search
    // column.
    if (multi) excluidas << kSel;
    if (ativoVisivel()) excluidas << QString::fromStdString(pp.nomeCampoAtivo);
    mostraPainel(pp.Style == pgWordSearch);
    // DefaultField counts the statement's own columns.
    preencheListas(int(pp.DefaultField.asInt()) + (multi ? 1 : 0), int(pp.DefaultOperator.asInt()),
                   excluidas);

    // Still counted from 1, but moved past SEL: ResultField 1 becomes 2 with multiple selection,
    // and the later "- 1" turns that into field index 1, the statement's first column.
    const int resultado = int(pp.ResultField.asInt()) + (multi ? 1 : 0);
    if (showModal() != ui::mrOk) return std::nullopt;
    QStringList lista;
    // With multiple selection a lone row is taken even if unmarked. Among several rows only marked
    // ones are returned, so OK without marks gives an empty list, which differs from the nullopt
    // of Cancel.
    if (multi) {
        const int selIdx = Query.fieldByName(kSel).index();
        for (int r = 0; r < Query.rowCount(); ++r)
            if (Query.rowCount() == 1 || Query.valueAt(r, selIdx).asString() == "1")
                lista << QString::fromStdString(Query.valueAt(r, resultado - 1).asString());
    } else if (Query.active() && !Query.isEmpty() && resultado >= 1 && resultado <= Query.fieldCount()) {
        lista << QString::fromStdString(Query.field(resultado - 1).asString());
    }
    return lista;
}

// The boxes are set before Pesquisa because condicaoExtra reads them; each showing therefore
// starts with active rows only, whatever was ticked last time.
void TF_PesquisaGlobal5Report::formShow() {
    CheckAtivos->setChecked(true);
    CheckInativos->setChecked(false);
    LookupForm::formShow();
    Pesquisa();
}

// Turns the two boxes into a condition on the wrapped statement: only "Ativos" gives the active
// column = 1, only "Inativos" gives = 0, and both ticked, or no active column, adds nothing. With
// neither ticked the user is told and the exception leaves before a condition is returned. The
// quoted name is the one Open took from the query's own field, as a quoted name has to match
// exactly.
std::string TF_PesquisaGlobal5Report::condicaoExtra() {
    if (!ativoVisivel()) return {};
    const bool ativos = CheckAtivos->isChecked(), inativos = CheckInativos->isChecked();
    if (!ativos && !inativos) {
        ui::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::DlgType::Information, ui::mbOK);
        throw db::SilentAbort();
    }
    if (ativos && inativos) return {};
    return NomeEntreAspas(parametrosPesquisa.nomeCampoAtivo) + (ativos ? " = 1" : " = 0");
}

void TF_PesquisaGlobal5Report::marcaLinhas(int modo) {
    if (!Query.active() || Query.isEmpty()) return;
    // The loop moves the query's own cursor, so the user's row is remembered and restored, and the
    // controls are detached meanwhile so that the grid does not follow every step.
    const db::Bookmark volta = Query.bookmark();
    Query.disableControls();
    for (Query.first(); !Query.eof(); Query.next()) {
        db::Field& sel = Query.fieldByName(kSel);
        // Any mode other than 1 or 0 inverts: "1" becomes "0", and any other text becomes "1".
        const std::string novo = modo == 1 ? "1" : modo == 0 ? "0" : (sel.asString() == "1" ? "0" : "1");
        Query.edit();
        sel.setText(novo);
        Query.post();
    }
    Query.gotoBookmark(volta);
    Query.enableControls();
}

void TF_PesquisaGlobal5Report::SelecionaTodos() {
    marcaLinhas(1);
}
void TF_PesquisaGlobal5Report::LimpaSelecao() {
    marcaLinhas(0);
}
void TF_PesquisaGlobal5Report::InverteSelecao() {
    marcaLinhas(-1);
}

}  // namespace ordax::framework
