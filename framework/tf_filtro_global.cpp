/*
 * Turns a list's query into a filtered and sorted statement by wrapping the list's SQL as a
 * subquery. Filtro copies the query's parameters and fields, then either shows the window or runs
 * the OK step directly. Buttons append terms to Criterio and the memo is redrawn from it, while
 * the sort choice is held only in its list widget. B_OKClick has comando build the statement
 * twice, for the result and for a trial run, and publishes the result only if the trial succeeds.
 * SQL_MAINTABLE must be set before Filtro, and the query must outlive the dialog's use of it.
 */
#include "framework/tf_filtro_global.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/errors.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

TF_FiltroGlobal* F_FiltroGlobal = nullptr;

namespace {

// The column's class decides how typed text is parsed, which type its parameter is bound with and
// whether a like comparison needs a cast.
enum class Classe { Texto, Data, Numero, Outro };

// Field types not listed fall into Outro: their values are kept as typed and bound with an Unknown
// type.
Classe classeDe(db::FieldType t) {
    switch (t) {
        case db::FieldType::Text:
            return Classe::Texto;
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return Classe::Data;
        case db::FieldType::Integer:
        case db::FieldType::Float:
        case db::FieldType::Numeric:
            return Classe::Numero;
        default:
            return Classe::Outro;
    }
}

// Used for display only; the statement binds its values instead. Inner quotes are doubled, so
// D'AGUA shows as 'D''AGUA'.
QString aspasSimples(const QString& s) {
    return "'" + QString(s).replace("'", "''") + "'";
}

// How the memo shows a value.
QString valorTexto(const db::Value& v) {
    // Text and dates get quotes. Other kinds, such as parsed numbers, are shown bare, so a number
    // typed into a text column still appears quoted.
    switch (v.kind()) {
        case db::ValueKind::Text:
            return aspasSimples(QString::fromStdString(v.asString()));
        case db::ValueKind::Date:
        case db::ValueKind::DateTime:
            return aspasSimples(QString::fromStdString(db::dateToText(v.asDate())));
        default:
            return QString::fromStdString(v.asString());
    }
}

// The operator is joined into the SQL as text, so comando accepts nothing outside this list. The
// match is case-sensitive: "like" passes and "LIKE" does not.
bool termoValido(const QString& op) {
    for (const char* o : {"=", "<>", "<", "<=", ">", ">=", "like", "BETWEEN"})
        if (op == QLatin1String(o)) return true;
    return false;
}

// The suffix includes its leading space, so a column whose name merely ends in "desc" is not taken
// for a descending one.
bool terminaEmDesc(const QString& item) {
    return item.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
}

// Cuts the five characters of " desc": "NOME desc" has nine, which leaves "NOME". Items without
// the suffix come back unchanged.
QString semDesc(const QString& item) {
    return terminaEmDesc(item) ? item.left(item.size() - 5) : item;
}

}  // namespace

// Doubling an inner quote keeps it part of the identifier instead of ending it: a"b becomes
// "a""b".
std::string colunaEntreAspas(const std::string& nome) {
    std::string out = "\"";
    for (char c : nome) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Unquoted names are folded to lower case by PostgreSQL, so an upper-case letter forces quotes:
// cod_1 stays bare, while CODIGO and 1cod are quoted. An empty name is quoted too.
std::string nomeColunaSql(const std::string& nome) {
    bool simples = !nome.empty() && !(nome[0] >= '0' && nome[0] <= '9');
    for (char c : nome)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) simples = false;
    return simples ? nome : colunaEntreAspas(nome);
}

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : TFilter(parent), Query1(std::make_unique<db::Query>()) {
    setObjectName("F_FiltroGlobal");
    Query1->name = "Query1";
    resize(560, 420);

    PageControl1 = new ui::TabPages(this);
    bodyLayout()->addWidget(PageControl1, 1);

    // Selection criterion page.
    auto* criterio = new QWidget;
    auto* lista = new QVBoxLayout;
    lista->addWidget(new QLabel(tr("Campos disponíveis")));
    ListFieldWhere = new QListWidget;
    ListFieldWhere->setObjectName("ListFieldWhere");
    lista->addWidget(ListFieldWhere);
    auto* memo = new QVBoxLayout;
    memo->addWidget(new QLabel(tr("Critério")));
    MemoWhere = new QPlainTextEdit;
    MemoWhere->setObjectName("MemoWhere");
    // The criterion is built with the buttons only; the memo shows it.
    MemoWhere->setReadOnly(true);
    memo->addWidget(MemoWhere, 1);
    auto* limpa = new QHBoxLayout;
    B_Limpar = new QPushButton;
    B_Restaurar = new QPushButton;
    limpa->addWidget(B_Limpar);
    limpa->addWidget(B_Restaurar);
    limpa->addStretch(1);
    memo->addLayout(limpa);
    auto* operadores = new QGroupBox(tr("Operadores"));
    auto* ops = new QGridLayout(operadores);
    // Pointers to the members let one loop create and place all the operator buttons. The captions
    // given here last only until retranslateUi replaces the translatable ones.
    const std::pair<QPushButton**, const char*> botoes[] = {{&B_Igual, "="},
                                                            {&B_Diferente, "<>"},
                                                            {&B_Menor, "<"},
                                                            {&B_MenorIgual, "<="},
                                                            {&B_Maior, ">"},
                                                            {&B_MaiorIgual, ">="},
                                                            {&B_AbreParentese, "("},
                                                            {&B_FechaParentese, ")"},
                                                            {&B_E, "E"},
                                                            {&B_OU, "OU"},
                                                            {&B_Iniciado, "Iniciado por"},
                                                            {&B_Contendo, "Contendo"},
                                                            {&B_Finalizado, "Finalizado por"},
                                                            {&B_Periodo, "Período"}};
    int i = 0;
    for (const auto& [botao, texto] : botoes) {
        *botao = new QPushButton(QString::fromUtf8(texto));
        (*botao)->setAutoDefault(false);
        // Fills the grid two buttons to a row: index 9 goes to row 4, column 1, and index 13 to
        // row 6, column 1.
        ops->addWidget(*botao, i < 10 ? i / 2 : 5 + (i - 10) / 2, i < 10 ? i % 2 : (i - 10) % 2);
        ++i;
    }
    auto* pagina1 = new QHBoxLayout(criterio);
    pagina1->addLayout(lista, 1);
    pagina1->addLayout(memo, 2);
    pagina1->addWidget(operadores);
    // Titles are left empty because retranslateUi sets them by index. This page must therefore be
    // added first and the sort page second.
    PageControl1->addTab(criterio, QString());

    // Sort page.
    auto* classificacao = new QWidget;
    auto* disp = new QVBoxLayout;
    disp->addWidget(new QLabel(tr("Campos disponíveis")));
    ListFieldOrder = new QListWidget;
    ListFieldOrder->setObjectName("ListFieldOrder");
    disp->addWidget(ListFieldOrder);
    auto* meio = new QVBoxLayout;
    B_Adiciona = new QPushButton;
    B_Remove = new QPushButton;
    CheckBoxDesc = new QCheckBox;
    meio->addStretch(1);
    meio->addWidget(B_Adiciona);
    meio->addWidget(B_Remove);
    meio->addWidget(CheckBoxDesc);
    meio->addStretch(1);
    auto* sel = new QVBoxLayout;
    sel->addWidget(new QLabel(tr("Classificar por")));
    ListFieldOrderSelect = new QListWidget;
    ListFieldOrderSelect->setObjectName("ListFieldOrderSelect");
    sel->addWidget(ListFieldOrderSelect);
    auto* pagina2 = new QHBoxLayout(classificacao);
    pagina2->addLayout(disp, 1);
    pagina2->addLayout(meio);
    pagina2->addLayout(sel, 1);
    PageControl1->addTab(classificacao, QString());

    // Common wiring for the buttons. Auto-default is switched off so that Enter in the dialog does
    // not trigger whichever of them has the focus.
    auto on = [this](QPushButton* b, auto handler) {
        b->setAutoDefault(false);
        ui::connectGuarded(b, &QPushButton::clicked, this, [handler](bool) { handler(); });
    };
    on(B_Igual, [this] { comparacao("=", tr("Valor igual a")); });
    on(B_Diferente, [this] { comparacao("<>", tr("Diferente de")); });
    on(B_Menor, [this] { comparacao("<", tr("Menor que")); });
    on(B_MenorIgual, [this] { comparacao("<=", tr("Menor ou igual a")); });
    on(B_Maior, [this] { comparacao(">", tr("Maior que")); });
    on(B_MaiorIgual, [this] { comparacao(">=", tr("Maior ou igual a")); });
    on(B_AbreParentese, [this] { acrescenta(TermoFiltro::simbolo(TermoFiltro::Tipo::AbreParentese)); });
    on(B_FechaParentese, [this] { acrescenta(TermoFiltro::simbolo(TermoFiltro::Tipo::FechaParentese)); });
    on(B_E, [this] { acrescenta(TermoFiltro::simbolo(TermoFiltro::Tipo::E)); });
    on(B_OU, [this] { acrescenta(TermoFiltro::simbolo(TermoFiltro::Tipo::OU)); });
    // The prompt reads the button's caption at click time, so it follows the current language. The
    // last two arguments are placed before and after the typed text.
    on(B_Iniciado, [this] { padrao(B_Iniciado->text(), "", "%"); });
    on(B_Contendo, [this] { padrao(B_Contendo->text(), "%", "%"); });
    on(B_Finalizado, [this] { padrao(B_Finalizado->text(), "%", ""); });
    on(B_Periodo, [this] { periodo(); });
    on(B_Limpar, [this] {
        Criterio.clear();
        mostraCriterio();
    });
    // Goes back to the copy Filtro took on opening, not to the previous step; the sort columns are
    // left as they are.
    on(B_Restaurar, [this] {
        Criterio = StrWhere;
        mostraCriterio();
    });
    on(B_Adiciona, [this] { adicionaOrdem(); });
    on(B_Remove, [this] { removeOrdem(); });
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { adicionaOrdem(); }); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { removeOrdem(); }); });
    // The class is named because a virtual call from a constructor does not reach a derived
    // override. It has to come last, since it writes to the widgets created above.
    TF_FiltroGlobal::retranslateUi();
}

TF_FiltroGlobal::~TF_FiltroGlobal() {
    // Another instance may have been registered meanwhile; only a pointer to this object is
    // cleared, so that it does not dangle.
    if (F_FiltroGlobal == this) F_FiltroGlobal = nullptr;
}

void TF_FiltroGlobal::retranslateUi() {
    TFilter::retranslateUi();
    setWindowTitle(tr("Filtro"));
    PageControl1->setTabText(0, tr("Critério de Seleção"));
    PageControl1->setTabText(1, tr("Classificação"));
    B_Limpar->setText(tr("&Limpar"));
    B_Restaurar->setText(tr("&Restaurar"));
    B_E->setText(tr("E"));
    B_OU->setText(tr("OU"));
    B_Iniciado->setText(tr("Iniciado por"));
    B_Contendo->setText(tr("Contendo"));
    B_Finalizado->setText(tr("Finalizado por"));
    B_Periodo->setText(tr("Período"));
    B_Adiciona->setText(tr("&Adiciona >>"));
    B_Remove->setText(tr("<< &Remove"));
    CheckBoxDesc->setText(tr("Decrescente"));
}

QString TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
    // Kept as a plain pointer without ownership. Column lookups, setOrdenacao and the trial run's
    // connection depend on it, and it is not reset when Filtro returns.
    MTable = &MainTable;
    // Restarting from the query's own parameters drops those a previous OK added for criterion
    // values; otherwise they would pile up from run to run.
    ParametersValues.clear();
    for (const auto& p : MainTable.params()) ParametersValues.push_back({p.value(), p.name(), p.dataType()});
    ParametersCount = int(ParametersValues.size());

    // Copied first because setOrdenacao below clears the widget this is read from.
    const QStringList escolhidas = ordenacao();
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    QStringList nomesEscolhidos;
    for (const QString& item : escolhidas) nomesEscolhidos << semDesc(item);
    for (int i = 0; i < MainTable.fieldCount(); ++i) {
        const QString nome = QString::fromStdString(MainTable.field(i).name());
        ListFieldWhere->addItem(nome);
        // A column already chosen for sorting is left out here, so the two sort lists do not offer
        // it twice. The comparison ignores the " desc" suffix.
        if (!nomesEscolhidos.contains(nome)) ListFieldOrder->addItem(nome);
    }
    setOrdenacao(escolhidas);  // drops names the query does not have
    StrWhere = Criterio;
    mostraCriterio();

    const QString atual = QString::fromStdString(MainTable.sql().text());
    // An empty command is the sign that OK did not succeed, so the text of an earlier run must not
    // survive.
    ResultCommand.clear();
    // The hidden path uses the same build and trial run as the button. A failure still shows its
    // message, after which the current statement is returned.
    if (Oculto) {
        B_OKClick();
        return ResultCommand.empty() ? atual : QString::fromStdString(ResultCommand);
    }
    return showModal() == ui::mrOk && !ResultCommand.empty() ? QString::fromStdString(ResultCommand) : atual;
}

void TF_FiltroGlobal::setOrdenacao(const QStringList& itens) {
    ListFieldOrderSelect->clear();
    for (const QString& item : itens) {
        const QString nome = semDesc(item.trimmed());
        // Before the first Filtro there is no query to check against, so names are accepted as
        // given; Filtro passes them through here again once MTable is set.
        if (MTable && !MTable->findField(nome.toStdString())) continue;
        // Stores one normal form: " NOME DESC " is trimmed and becomes "NOME desc".
        ListFieldOrderSelect->addItem(terminaEmDesc(item.trimmed()) ? nome + " desc" : nome);
    }
}

QStringList TF_FiltroGlobal::ordenacao() const {
    QStringList itens;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) itens << ListFieldOrderSelect->item(i)->text();
    return itens;
}

// Null when no row is selected or Filtro has not run yet. The field belongs to the query, so
// callers must not keep it.
const db::Field* TF_FiltroGlobal::campoSelecionado() const {
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    if (!item || !MTable) return nullptr;
    return MTable->findField(item->text().toStdString());
}

db::Value TF_FiltroGlobal::FormataValorFiltro(const db::Field& campo, const QString& valor) const {
    const std::string texto = valor.toStdString();
    switch (classeDe(campo.type())) {
        case Classe::Data:
            // Surrounding blanks are tolerated for dates, while text values are kept exactly as
            // typed.
            if (auto d = db::parseDate(valor.trimmed().toStdString())) return db::Value(*d);
            ui::messageDlg(QStringLiteral("Data Inválida!\nEstilo válido : DD/MM/AAAA"), ui::DlgType::Error,
                           ui::mbOK);
            // Leaves before the caller reaches acrescenta, so a bad date adds no term to the
            // criterion.
            throw db::SilentAbort();
        case Classe::Numero:
            // A value that is not a number stays text; the criterion then fails its test run.
            if (auto n = db::parseNumber(texto)) return db::Value(*n);
            return db::Value(texto);
        default:
            return db::Value(texto);
    }
}

void TF_FiltroGlobal::comparacao(const QString& operador, const QString& descricao) {
    const db::Field* campo = campoSelecionado();
    if (!campo) {
        ui::messageDlg(QStringLiteral("Selecione um campo disponível!"), ui::DlgType::Error, ui::mbOK);
        return;
    }
    auto valor = ui::interaction().inputBox(descricao, QString::fromStdString(campo->name()), QString());
    // Cancelling and confirming an empty box both leave the criterion unchanged, so a comparison
    // with empty text cannot be entered here.
    if (!valor || valor->isEmpty()) return;
    acrescenta({TermoFiltro::Tipo::Comparacao,
                QString::fromStdString(campo->name()),
                operador,
                FormataValorFiltro(*campo, *valor),
                {}});
}

// Builds a like term by putting the fixed parts around the typed text: "%" on both sides turns ana
// into %ana%. The pattern stays text even for date and number columns; comando casts the column to
// match.
void TF_FiltroGlobal::padrao(const QString& nome, const QString& antes, const QString& depois) {
    const db::Field* campo = campoSelecionado();
    if (!campo) throw AppError("Nenhum campo foi selecionado !");
    auto valor = ui::interaction().inputBox(nome, QString::fromStdString(campo->name()), QString());
    if (!valor || valor->isEmpty()) return;
    acrescenta({TermoFiltro::Tipo::Comparacao,
                QString::fromStdString(campo->name()),
                "like",
                db::Value((antes + *valor + depois).toStdString()),
                {}});
}

void TF_FiltroGlobal::periodo() {
    const db::Field* campo = campoSelecionado();
    if (!campo) {
        ui::messageDlg(QStringLiteral("Selecione um campo disponível!"), ui::DlgType::Error, ui::mbOK);
        return;
    }
    const QString nome = QString::fromStdString(campo->name());
    auto inicial = ui::interaction().inputBox(tr("Valor Inicial"), nome, QString());
    if (!inicial || inicial->isEmpty()) return;
    // The second value is asked for only after the first was given, and cancelling it discards
    // both.
    auto final_ = ui::interaction().inputBox(tr("Valor Final"), nome, QString());
    if (!final_ || final_->isEmpty()) return;
    // Braced arguments are evaluated left to right, so a bad initial date is reported before the
    // final one is looked at.
    acrescenta({TermoFiltro::Tipo::Comparacao, nome, "BETWEEN", FormataValorFiltro(*campo, *inicial),
                FormataValorFiltro(*campo, *final_)});
}

// Buttons add terms through here, which keeps the memo in step with Criterio. The order of terms
// is not checked; an unbalanced bracket only shows up in the trial run.
void TF_FiltroGlobal::acrescenta(TermoFiltro termo) {
    Criterio.push_back(std::move(termo));
    mostraCriterio();
}

void TF_FiltroGlobal::mostraCriterio() {
    MemoWhere->setPlainText(textoCriterio(Criterio));
}

// Produces text for reading, with values written out where comando puts parameters. A Contendo
// term on NOME with ana reads "NOME" like '%ana%'. Its layout follows the term cases in comando,
// so a new kind of term needs both.
QString TF_FiltroGlobal::textoCriterio(const CriterioFiltro& criterio) {
    QString texto;
    for (const auto& t : criterio) {
        switch (t.tipo) {
            case TermoFiltro::Tipo::E:
                texto += " AND ";
                break;
            case TermoFiltro::Tipo::OU:
                texto += " OR ";
                break;
            case TermoFiltro::Tipo::AbreParentese:
                texto += " ( ";
                break;
            case TermoFiltro::Tipo::FechaParentese:
                texto += " ) ";
                break;
            case TermoFiltro::Tipo::Comparacao:
                texto += " \"" + t.campo + "\"";
                if (t.operador == "like") {
                    texto += " like " + valorTexto(t.valor1);
                } else if (t.operador == "BETWEEN") {
                    texto += " BETWEEN " + valorTexto(t.valor1) + " AND " + valorTexto(t.valor2);
                } else {
                    texto += " " + t.operador + " " + valorTexto(t.valor1);
                }
                break;
        }
    }
    return texto;
}

void TF_FiltroGlobal::adicionaOrdem() {
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item) return;
    const QString nome = item->text();
    // takeItem hands ownership to the caller, hence the delete. The name was copied above because
    // the item is gone afterwards.
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    ListFieldOrderSelect->addItem(CheckBoxDesc->isChecked() ? nome + " desc" : nome);
}

void TF_FiltroGlobal::removeOrdem() {
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item) return;
    // The suffix is dropped on the way back, so adding the column again takes its direction from
    // the check box. It returns at the end of the list, not at its old place.
    const QString nome = semDesc(item->text());
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(nome);
}

std::string TF_FiltroGlobal::FormataOrdenacao(const QStringList& itens) {
    std::string sort;
    for (const QString& item : itens) {
        if (!sort.empty()) sort += ",";
        const std::string nome = semDesc(item).toStdString();
        // Descending items are always quoted, ascending ones only when the name needs it: "NOME
        // desc" and "codigo" give "NOME" desc,codigo. The order of the items is the sort priority.
        sort += terminaEmDesc(item) ? colunaEntreAspas(nome) + " desc" : nomeColunaSql(nome);
    }
    return sort;
}

// On entry params holds the list's own parameters, and each criterion value is appended to it.
// Equal starting contents give equal names, which B_OKClick relies on. Bad terms are reported with
// invalid_argument.
std::string TF_FiltroGlobal::comando(std::vector<ParametroFiltro>& params, bool teste) const {
    // Parameter names of the criterion's values must not meet the list query's own.
    auto nomeLivre = [&](int n) {
        std::string nome = "FILTRO_" + std::to_string(n);
        // Each renaming restarts the scan, since the longer name may be taken as well. With two
        // parameters present the first value tries FILTRO_3, then FFILTRO_3.
        for (bool usado = true; usado;) {
            usado = false;
            for (const auto& p : params)
                if (db::sameName(p.nome, nome)) usado = true;
            if (usado) nome = "F" + nome;
        }
        return nome;
    };
    auto parametro = [&](const db::Field& campo, const db::Value& valor, bool padrao) {
        const Classe classe = padrao ? Classe::Texto : classeDe(campo.type());
        // FormataValorFiltro leaves unparsable numbers as text; they are refused here, before any
        // SQL runs. Patterns are exempt because they count as text.
        if (classe == Classe::Numero && valor.kind() == db::ValueKind::Text)
            throw std::invalid_argument("Valor inválido para o campo " + campo.name() + ": " +
                                        valor.asString());
        const std::string nome = nomeLivre(int(params.size()) + 1);
        db::FieldType tipo = classe == Classe::Texto    ? db::FieldType::Text
                             : classe == Classe::Data   ? db::FieldType::Date
                             : classe == Classe::Numero ? db::FieldType::Numeric
                                                        : db::FieldType::Unknown;
        // The value goes into the list and only its placeholder into the SQL, such as :FILTRO_1
        // when the list was empty.
        params.push_back({valor, nome, tipo});
        return ":" + nome;
    };

    std::string criterio;
    for (const auto& t : Criterio) {
        switch (t.tipo) {
            case TermoFiltro::Tipo::E:
                criterio += " AND ";
                break;
            case TermoFiltro::Tipo::OU:
                criterio += " OR ";
                break;
            case TermoFiltro::Tipo::AbreParentese:
                criterio += " ( ";
                break;
            case TermoFiltro::Tipo::FechaParentese:
                criterio += " ) ";
                break;
            case TermoFiltro::Tipo::Comparacao: {
                const db::Field* campo = MTable ? MTable->findField(t.campo.toStdString()) : nullptr;
                // The name must equal the field's own exactly, whatever the lookup accepts, so the
                // statement quotes the spelling the query reports.
                if (!campo || campo->name() != t.campo.toStdString())
                    throw std::invalid_argument("Campo inexistente: " + t.campo.toStdString());
                if (!termoValido(t.operador))
                    throw std::invalid_argument("Operador inválido: " + t.operador.toStdString());
                const std::string coluna = colunaEntreAspas(campo->name());
                if (t.operador == "like") {
                    // like works on text, so a column of another class is cast to varchar first
                    // and compared as its text form.
                    const std::string alvo =
                        classeDe(campo->type()) == Classe::Texto ? coluna : "CAST(" + coluna + " AS varchar)";
                    criterio += " " + alvo + " like " + parametro(*campo, t.valor1, true);
                } else if (t.operador == "BETWEEN") {
                    // C++ does not fix which of the two calls runs first, so the lower bound may
                    // get the higher number. Each placeholder still names its own value because
                    // binding goes by name.
                    criterio += " " + coluna + " BETWEEN " + parametro(*campo, t.valor1, false) + " AND " +
                                parametro(*campo, t.valor2, false);
                } else {
                    criterio += " " + coluna + " " + t.operador.toStdString() + " " +
                                parametro(*campo, t.valor1, false);
                }
                break;
            }
        }
    }

    // A condition made of blanks and line breaks counts as absent; otherwise empty brackets would
    // end up in the statement.
    auto vazio = [](const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; };
    // The brackets keep an OR inside its own part: A OR B with extra condition C gives (A OR B)
    // AND (C), not A OR (B AND C).
    std::string condicao;
    if (!vazio(criterio) && !vazio(CONDICAO_EXTRA))
        condicao = "(" + criterio + ") AND (" + CONDICAO_EXTRA + "\n)";
    else if (!vazio(criterio))
        condicao = "(" + criterio + ")";
    else if (!vazio(CONDICAO_EXTRA))
        condicao = "(" + CONDICAO_EXTRA + "\n)";

    // The list's statement and its extra condition end with a line break, so that a trailing line
    // comment in them cannot swallow the bracket and what follows.
    std::string sql = "SELECT * FROM (\n" + SQL_MAINTABLE + "\n) X";
    if (!condicao.empty()) sql += " where " + condicao;
    // The trial statement is still parsed and planned by the server but returns no rows. This goes
    // in before the sort clause, where a condition is still allowed.
    if (teste) sql += condicao.empty() ? " where 1 = 0" : " and 1 = 0";
    const QStringList ordem = ordenacao();
    if (!ordem.isEmpty()) sql += "/* Clausula ORDER BY */ order by " + FormataOrdenacao(ordem);
    return sql;
}

void TF_FiltroGlobal::B_OKClick() {
    // Works on a copy, so a failed attempt leaves the stored parameters as they were and the next
    // OK starts again from the same list.
    std::vector<ParametroFiltro> params = ParametersValues;
    std::string resultado;
    try {
        resultado = comando(params, false);
        // The second build appends its parameters to a throwaway copy. Starting from the same
        // contents it yields the same names, so params from the first build can be bound to the
        // trial query.
        std::vector<ParametroFiltro> ignorados = ParametersValues;
        Query1->close();
        Query1->sql() = comando(ignorados, true);
        if (MTable && MTable->connection()) Query1->setConnection(*MTable->connection());
        for (const auto& p : params) {
            // Binding goes by name, and a parameter that the statement does not mention is
            // skipped.
            if (db::Param* q = Query1->params().find(p.nome)) {
                q->setValue(p.valor);
                q->setDataType(p.tipo);
            }
        }
        // Under a savepoint: a failing test must not spoil a transaction the list has open.
        db::Connection* c = Query1->connection();
        c->withSavepoint([&] {
            Query1->open();
            Query1->close();
        });
    } catch (const std::exception& e) {
        ui::messageDlg(
            QStringLiteral("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n") +
                QString::fromUtf8(e.what()),
            ui::DlgType::Error, ui::mbOK);
        // The dialog stays open with the criterion intact, so the user can correct it.
        return;
    }
    // Reached only after a successful trial. The list later needs the statement and the parameters
    // together, so both are replaced here.
    ParametersValues = std::move(params);
    ParametersCount = int(ParametersValues.size());
    ResultCommand = resultado;
    // In the hidden path no window is open and there is nothing to close; Filtro then reads
    // ResultCommand directly.
    if (isVisible()) closeWith(ui::mrOk);
}

}  // namespace ordax::framework
