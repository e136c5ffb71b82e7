/*
 * Edits a criterion as rows of connector, column, operator and two values, and writes it as a
 * WHERE clause into the list query's own SQL. The rows live in Q_Criterio; the grid's widgets are
 * rebuilt from it, and edits go back through gravaCampo. After OK, linhasCriterio cuts the earlier
 * clause at its marker comments and generates a new one, TestaCriterio runs it, and only then does
 * Filtro replace the query's text and reopen it. Grid row numbers serve as record positions, so
 * the two must stay in the same order.
 */
#include "framework/tf_filtro_global2.h"

#include <libpq-fe.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <regex>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

namespace {

// Grid column positions; the header labels in retranslateUi follow the same order.
enum Coluna { cConector, cCampo, cOperador, cValor1, cValor2 };

// INICIADO, FINALIZADO and CONTENDO share LIKE; they differ only in where linhasCriterio puts the
// "%". Each entry of operadores() needs a row in this table, or building the clause throws.
std::string sqlDoOperador(const QString& op) {
    static const std::pair<const char*, const char*> tabela[] = {
        {"IGUAL", "="},       {"DIFERENTE", "<>"},   {"MAIOR", ">"},       {"MAIOR IGUAL", ">="},
        {"MENOR", "<"},       {"MENOR IGUAL", "<="}, {"INICIADO", "LIKE"}, {"FINALIZADO", "LIKE"},
        {"CONTENDO", "LIKE"}, {"ENTRE", "BETWEEN"},  {"DENTRO", "IN"},     {"NULO", "IS NULL"}};
    for (const auto& [nome, sql] : tabela)
        if (op == QLatin1String(nome)) return sql;
    throw std::invalid_argument("Operador inválido: " + op.toStdString());
}

std::string texto(const db::Dataset& d, const char* campo) {
    return d.fieldByName(campo).asString();
}

std::string aspasDuplas(const std::string& nome) {
    std::string out = "\"";
    for (char c : nome) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

const QStringList& TF_FiltroGlobal2::operadores() {
    static const QStringList lista = {"IGUAL",    "DIFERENTE",   "MAIOR",    "MAIOR IGUAL",
                                      "MENOR",    "MENOR IGUAL", "INICIADO", "FINALIZADO",
                                      "CONTENDO", "ENTRE",       "DENTRO",   "NULO"};
    return lista;
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent)
    : TFilter(parent), QryTeste(std::make_unique<db::Query>()) {
    setObjectName("F_FiltroGlobal2");
    QryTeste->name = "QryTeste";
    Q_Criterio.name = "Q_Criterio";
    Q_Criterio.addField("CONECTOR", db::FieldType::Text, 2);
    Q_Criterio.addField("CAMPO", db::FieldType::Text, 30);
    Q_Criterio.addField("OPERADOR", db::FieldType::Text, 15);
    Q_Criterio.addField("VALOR1", db::FieldType::Text, 40);
    Q_Criterio.addField("VALOR2", db::FieldType::Text, 40);
    Q_Criterio.open();
    // Runs for each appended record. It reads CampoDefault at that moment, so new rows start on
    // the first column of the query passed to the latest Filtro call.
    Q_Criterio.onNewRecord = [this](db::Dataset& d) {
        d.fieldByName("CONECTOR").setText("E");
        d.fieldByName("OPERADOR").setText("IGUAL");
        if (d.fieldByName("CAMPO").isNull()) d.fieldByName("CAMPO").setText(CampoDefault.toStdString());
    };

    B_Inserir =
        Panel_ToolBar->addButton("B_Inserir", style()->standardIcon(QStyle::SP_FileDialogNewFolder), B_OK);
    B_Excluir = Panel_ToolBar->addButton("B_Excluir", style()->standardIcon(QStyle::SP_TrashIcon), B_OK);
    ui::connectGuarded(B_Inserir, &QToolButton::clicked, this, [this](bool) { insereLinha(); });
    ui::connectGuarded(B_Excluir, &QToolButton::clicked, this, [this](bool) { excluiLinha(); });

    DBCtrlGrid1 = new QTableWidget(0, 5, this);
    DBCtrlGrid1->setObjectName("DBCtrlGrid1");
    DBCtrlGrid1->verticalHeader()->hide();
    DBCtrlGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBCtrlGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBCtrlGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    bodyLayout()->addWidget(DBCtrlGrid1, 1);
    resize(640, 320);
    TF_FiltroGlobal2::retranslateUi();
}

// Defined in this file because deleting the db::Query held by unique_ptr needs its complete type,
// which is included here.
TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::retranslateUi() {
    TFilter::retranslateUi();
    setWindowTitle(tr("Filtro"));
    setButtonTexts(B_Inserir, tr("&Inserir"), tr("Inserir um critério"));
    setButtonTexts(B_Excluir, tr("&Excluir"), tr("Excluir o critério"));
    DBCtrlGrid1->setHorizontalHeaderLabels(
        {tr("Conector"), tr("Campo"), tr("Operador"), tr("Valor"), tr("Valor final")});
}

// The record is posted with its defaults first and the grid rebuilt from the dataset, so the new
// row appears last and can be selected by count.
void TF_FiltroGlobal2::insereLinha() {
    Q_Criterio.append();
    Q_Criterio.post();
    mostraLinhas();
    DBCtrlGrid1->selectRow(Q_Criterio.recordCount() - 1);
}

void TF_FiltroGlobal2::excluiLinha() {
    const int row = DBCtrlGrid1->currentRow();
    // currentRow is -1 when nothing is selected.
    if (row < 0 || row >= Q_Criterio.recordCount()) return;
    Q_Criterio.moveTo(row);
    Q_Criterio.remove();
    // A full rebuild is needed because the signal handlers of the rows below still carry their old
    // row numbers.
    mostraLinhas();
}

void TF_FiltroGlobal2::gravaCampo(int row, const char* campo, const QString& valor) {
    // Values set by the program while the grid is being filled must not be written back as user
    // edits.
    if (mostrando_) return;
    Q_Criterio.moveTo(row);
    Q_Criterio.edit();
    Q_Criterio.fieldByName(campo).setText(valor.toStdString());
    if (std::string_view(campo) == "OPERADOR") {
        // NULO takes no value; only ENTRE takes the second one.
        if (valor == "NULO") Q_Criterio.fieldByName("VALOR1").clear();
        if (valor != "ENTRE") Q_Criterio.fieldByName("VALOR2").clear();
    }
    Q_Criterio.post();
    // Only this row is refreshed. Rebuilding the grid here would delete the combo box whose signal
    // is still being handled.
    if (std::string_view(campo) == "OPERADOR") ajustaLinha(row);
}

void TF_FiltroGlobal2::ajustaLinha(int row) {
    Q_Criterio.moveTo(row);
    const QString op = QString::fromStdString(texto(Q_Criterio, "OPERADOR"));
    // The casts are unchecked: both value cells must already hold the line edits that mostraLinhas
    // creates.
    auto* v1 = static_cast<QLineEdit*>(DBCtrlGrid1->cellWidget(row, cValor1));
    auto* v2 = static_cast<QLineEdit*>(DBCtrlGrid1->cellWidget(row, cValor2));
    mostrando_ = true;
    v1->setText(QString::fromStdString(texto(Q_Criterio, "VALOR1")));
    v2->setText(QString::fromStdString(texto(Q_Criterio, "VALOR2")));
    mostrando_ = false;
    // Locks the cells whose values gravaCampo clears: NULO locks both, ENTRE opens both, and other
    // operators leave only the first open.
    v1->setReadOnly(op == "NULO");
    v2->setReadOnly(op != "ENTRE");
}

void TF_FiltroGlobal2::mostraLinhas() {
    mostrando_ = true;
    // Going through zero rows removes the old cell widgets together with the row numbers captured
    // in their handlers.
    DBCtrlGrid1->setRowCount(0);
    DBCtrlGrid1->setRowCount(Q_Criterio.recordCount());
    for (int row = 0; row < Q_Criterio.recordCount(); ++row) {
        Q_Criterio.moveTo(row);
        auto combo = [&](const QStringList& itens, const char* campo, int col) {
            auto* c = new QComboBox;
            c->addItems(itens);
            // A column kept from another query is not in the list; the index is then -1 and the
            // box is blank, while the record keeps the old name until the user picks another.
            // Selecting before connecting avoids a write-back.
            c->setCurrentIndex(int(itens.indexOf(QString::fromStdString(texto(Q_Criterio, campo)))));
            connect(c, &QComboBox::currentTextChanged, this, [this, row, campo](const QString& t) {
                ui::guarded([&] { gravaCampo(row, campo, t); });
            });
            DBCtrlGrid1->setCellWidget(row, col, c);
        };
        auto edit = [&](const char* campo, int col) {
            auto* e = new QLineEdit(QString::fromStdString(texto(Q_Criterio, campo)));
            // Matches the size of the VALOR1 and VALOR2 fields.
            e->setMaxLength(40);
            // textEdited fires for typing but not for setText, so the refresh in ajustaLinha does
            // not come back as an edit. The field name is a string literal, so the captured
            // pointer stays valid.
            connect(e, &QLineEdit::textEdited, this, [this, row, campo](const QString& t) {
                ui::guarded([&] { gravaCampo(row, campo, t); });
            });
            DBCtrlGrid1->setCellWidget(row, col, e);
        };
        combo({"E", "OU"}, "CONECTOR", cConector);
        combo(Campos, "CAMPO", cCampo);
        combo(operadores(), "OPERADOR", cOperador);
        edit("VALOR1", cValor1);
        edit("VALOR2", cValor2);
    }
    mostrando_ = false;
    // A separate pass, because ajustaLinha resets mostrando_ to false and would lift the guard
    // while later rows were still being filled.
    for (int row = 0; row < Q_Criterio.recordCount(); ++row) ajustaLinha(row);
}

// Returns a value as an SQL literal suited to the column's type. The text goes straight into the
// statement, so each branch either escapes, reformats or fully checks what was typed.
std::string TF_FiltroGlobal2::valorSql(const db::Query& MTable, const std::string& campo,
                                       const QString& valor) {
    const db::Field& f = MTable.fieldByName(campo);
    switch (f.type()) {
        case db::FieldType::Text: {
            const std::string s = valor.toStdString();
            // PQescapeStringConn stops at a zero byte, which would silently shorten the value.
            if (s.find('\0') != std::string::npos) throw std::invalid_argument("Texto inválido");
            // The client library doubles what the session's string rules need doubled.
            PGconn* c = const_cast<db::Query&>(MTable).connection()->handle();
            // The function needs room for twice the input plus a terminator and returns the length
            // without it: D'AGUA has 6 bytes, gets 13, and comes back as D''AGUA with 7.
            std::string out(s.size() * 2 + 1, '\0');
            int erro = 0;
            out.resize(PQescapeStringConn(c, out.data(), s.data(), s.size(), &erro));
            if (erro) throw std::invalid_argument("Texto inválido");
            return "'" + out + "'";
        }
        case db::FieldType::Date:
        case db::FieldType::DateTime: {
            auto d = db::parseDate(valor.trimmed().toStdString());
            if (!d) {
                ui::messageDlg(QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"),
                               ui::DlgType::Error, ui::mbOK);
                throw db::SilentAbort();
            }
            // The literal is rebuilt from the parsed date, so none of the typed text reaches the
            // SQL.
            return "TO_DATE('" + db::formatDate(*d, "dd/mm/yyyy") + "','DD-MM-YYYY')";
        }
        default: {
            // Numbers are written without quotes, so the whole text must match: 12, -3.5 and .5
            // pass, while 1,5 and 1e3 are refused. So is 12%, which means the three pattern
            // operators fail on a numeric column.
            static const std::regex numero(R"([+-]?(\d+(\.\d*)?|\.\d+))");
            const std::string s = valor.trimmed().toStdString();
            if (!std::regex_match(s, numero)) throw std::invalid_argument("Número inválido: " + s);
            return s;
        }
    }
}

// Returns the statement up to and including the new WHERE lines, and moves the sort lines into
// cauda so the caller can test without them. Markers must begin their own lines, because a cut
// removes the whole marked line and what follows.
std::vector<std::string> TF_FiltroGlobal2::linhasCriterio(const std::vector<std::string>& original,
                                                          std::vector<std::string>& cauda,
                                                          const db::Query& MTable) {
    std::vector<std::string> linhas = original;
    auto ultima = [&](const char* marca) {
        int achada = -1;
        for (int i = 0; i < int(linhas.size()); ++i)
            if (linhas[size_t(i)].find(marca) != std::string::npos) achada = i;
        return achada > 0 ? achada : -1;  // a marker on the first line counts as not found
    };
    const int ordem = ultima("/* Clausula ORDER BY */");
    const int onde = ultima("/* Clausula WHERE */");
    cauda.clear();
    if (ordem > 0) {
        cauda.assign(linhas.begin() + ordem, linhas.end());
        linhas.resize(size_t(ordem));
    }
    // Dropping the clause of the previous run lets the new criterion replace it instead of adding
    // to it. A marker at or beyond the sort cut is already gone.
    if (onde > 0 && onde < int(linhas.size())) linhas.resize(size_t(onde));

    bool primeira = true;
    for (Q_Criterio.first(); !Q_Criterio.eof(); Q_Criterio.next()) {
        const QString op = QString::fromStdString(texto(Q_Criterio, "OPERADOR")).trimmed();
        const std::string sqlOp = sqlDoOperador(op);
        const std::string nome = QString::fromStdString(texto(Q_Criterio, "CAMPO")).trimmed().toStdString();
        const db::Field* f = MTable.findField(nome);
        if (nome.empty() || !f) throw std::invalid_argument("Campo inexistente: " + nome);
        std::string conector;
        // The connector of the first row is ignored, since there is nothing before it to join;
        // that row opens the clause instead. The marker written here is what the next run searches
        // for.
        if (!primeira) {
            const std::string c = texto(Q_Criterio, "CONECTOR");
            if (c == "E")
                conector = "AND";
            else if (c == "OU")
                conector = "OR";
            else
                throw std::invalid_argument("Conector inválido: " + c);
        } else {
            linhas.push_back("/* Clausula WHERE */");
            linhas.push_back("WHERE ");
        }
        const QString v1 = QString::fromStdString(texto(Q_Criterio, "VALOR1")).trimmed();
        const QString v2 = QString::fromStdString(texto(Q_Criterio, "VALOR2")).trimmed();
        std::string valor;
        // IS NULL takes no operand, so the value stays empty.
        if (op == "NULO") {
        } else if (op == "INICIADO") {
            valor = valorSql(MTable, f->name(), v1 + "%");
        } else if (op == "FINALIZADO") {
            valor = valorSql(MTable, f->name(), "%" + v1);
        } else if (op == "CONTENDO") {
            valor = valorSql(MTable, f->name(), "%" + v1 + "%");
        } else if (op == "ENTRE") {
            valor = valorSql(MTable, f->name(), v1) + " AND " + valorSql(MTable, f->name(), v2);
        } else if (op == "DENTRO") {
            // Each item becomes its own literal: "1, 2,3" on a numeric column gives (1,2,3). An
            // empty item there fails the number check and rejects the criterion.
            for (const QString& item : v1.split(',')) {
                if (!valor.empty()) valor += ",";
                valor += valorSql(MTable, f->name(), item.trimmed());
            }
            valor = "(" + valor + ")";
        } else {
            valor = valorSql(MTable, f->name(), v1);
        }
        // The second row CONTENDO ana on NOME becomes AND  "NOME" LIKE '%ana%'. The column name
        // comes from the field found, not from the stored text.
        linhas.push_back(conector + "  " + aspasDuplas(f->name()) + " " + sqlOp + " " + valor);
        primeira = false;
    }
    return linhas;
}

bool TF_FiltroGlobal2::TestaCriterio(db::Query& MTable, const std::vector<std::string>& linhas,
                                     bool temLinhas) {
    try {
        QryTeste->close();
        std::vector<std::string> teste = linhas;
        // linhasCriterio has already written a WHERE when there are rows, so the extra condition
        // must join it with AND; without rows it needs its own WHERE. It could not follow a sort
        // clause, which is why linhas comes without cauda.
        teste.push_back(temLinhas ? "AND 1 = 0" : "WHERE 1 = 0");
        QryTeste->sql().setLines(std::move(teste));
        QryTeste->setConnection(*MTable.connection());
        // Values are matched by position, and the shorter of the two lists sets the limit.
        for (int i = 0; i < QryTeste->params().count() && i < int(ParametersValues.size()); ++i)
            QryTeste->params()[i].setValue(ParametersValues[size_t(i)]);
        // Under a savepoint: a failing test must not spoil a transaction the list has open.
        MTable.connection()->withSavepoint([&] {
            QryTeste->open();
            QryTeste->close();
        });
        return true;
    } catch (const db::SilentAbort&) {
        // Passed on because SilentAbort means the user has already been told; returning false
        // would bring up a second message.
        throw;
    } catch (...) {
        return false;
    }
}

// Leaves MTable untouched until the new clause has passed its test. Callers learn the outcome from
// OK, which stays false after a cancel or an error.
void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
    OK = false;
    Campos.clear();
    for (int i = 0; i < MTable.fieldCount(); ++i) Campos << QString::fromStdString(MTable.field(i).name());
    CampoDefault = Campos.value(0);
    ParametersValues.clear();
    for (const auto& p : MTable.params()) ParametersValues.push_back(p.value());
    const std::vector<std::string> copia = MTable.sql().lines();

    // Q_Criterio is not cleared between calls, so the rows of the previous run are offered again.
    mostraLinhas();
    if (showModal() != ui::mrOk) return;

    std::vector<std::string> cauda, linhas;
    bool valido = true;
    try {
        linhas = linhasCriterio(copia, cauda, MTable);
    } catch (const std::invalid_argument&) {
        valido = false;
    }
    if (valido) valido = TestaCriterio(MTable, linhas, !Q_Criterio.isEmpty());
    if (!valido) {
        ui::messageDlg(QStringLiteral("Erro no Critério de Seleção!"), ui::DlgType::Error, ui::mbOK);
        return;
    }
    // The sort lines go back behind the new clause only after the test.
    linhas.insert(linhas.end(), cauda.begin(), cauda.end());
    MTable.close();
    MTable.sql().setLines(std::move(linhas));
    // The parameter values saved at the start are put back once the text has been replaced, and
    // before the query is opened.
    for (int i = 0; i < MTable.params().count() && i < int(ParametersValues.size()); ++i)
        MTable.params()[i].setValue(ParametersValues[size_t(i)]);
    MTable.open();
    // Set last, so an exception from open leaves it false.
    OK = true;
}

}  // namespace ordax::framework
