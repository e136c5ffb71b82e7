// Every statement the module library holds, prepared against the template schema: a renamed or
// dropped column, table or routine fails here instead of in a clerk's hands. The statements are
// the db::Statement constants of the shipped library, which register themselves when it loads, so
// a new screen's statements are checked as soon as they exist. Each one is prepared as written,
// with every optional block switched on and off (all together and one at a time) and with its
// markers replaced by their sample texts.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

#include "framework/sql_text.h"
#include "platform/db/sql.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;

namespace {

struct Variant {
    std::string label, text;
};

QStringList blockNames(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(R"(/\*([A-Za-z0-9_]+)\((?:I|R)\))"));
    QStringList names;
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        const QString n = it.next().captured(1);
        if (!names.contains(n)) names << n;
    }
    return names;
}

std::vector<Variant> variantsOf(const db::Statement& s) {
    std::vector<QString> withMarkers{QString::fromStdString(s.text())};
    if (!s.markers().empty()) {
        QString replaced = withMarkers[0];
        for (const auto& m : s.markers())
            replaced = framework::SubstituiTexto(replaced, QString::fromStdString(m.marker),
                                                 QString::fromStdString(m.sample));
        withMarkers.push_back(replaced);
    }
    std::vector<Variant> out;
    for (size_t m = 0; m < withMarkers.size(); ++m) {
        const QString& base = withMarkers[m];
        const std::string tag = m == 0 ? "" : " with marker samples";
        out.push_back({"as written" + tag, base.toStdString()});
        const QStringList blocks = blockNames(base);
        if (blocks.isEmpty()) continue;
        out.push_back({"all blocks on" + tag, framework::AtivaBlocosTexto(base, blocks, true).toStdString()});
        out.push_back(
            {"all blocks off" + tag, framework::AtivaBlocosTexto(base, blocks, false).toStdString()});
        for (const QString& b : blocks) {
            const QString off = framework::AtivaBlocosTexto(base, blocks, false);
            out.push_back({"only " + b.toStdString() + " on" + tag,
                           framework::AtivaBlocosTexto(off, {b}, true).toStdString()});
        }
    }
    return out;
}

}  // namespace

TEST(StatementCheck, EveryStatementOfTheModulePreparesAgainstTheSchema) {
    test::qtApp();  // the library builds its shared dialogs at load
    void* lib = dlopen(ORDAX_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto libExit = reinterpret_cast<void (*)()>(dlsym(lib, "LibExit"));
    ASSERT_NE(libExit, nullptr);
    const auto statements = db::statementCatalogue();
    // The module holds statements of every subsystem; an empty catalogue means the check checks nothing.
    ASSERT_GT(statements.size(), 20u);

    // The module's own role on its own session, as the library runs.
    auto c = test::connectAs("ordax_host");
    test::exec(c.get(), "SET ROLE ordax_user");

    std::set<std::string> names;
    for (const db::Statement* s : statements) {
        EXPECT_TRUE(names.insert(s->name()).second) << "two statements are called " << s->name();
        for (const Variant& v : variantsOf(*s)) {
            const db::ParsedSql parsed = db::parseSql(v.text);
            const std::unique_ptr<PGresult, void (*)(PGresult*)> r(
                PQprepare(c.get(), "", parsed.text.c_str(), 0, nullptr), PQclear);
            EXPECT_EQ(PQresultStatus(r.get()), PGRES_COMMAND_OK)
                << s->name() << " (" << v.label << "): " << PQresultErrorMessage(r.get()) << "\n"
                << v.text;
        }
    }
    libExit();
    dlclose(lib);
}

// The module's reading statements run over the demo data through the statement API twice: prepared
// on the session, as the library runs them, and sent unprepared as before. Every one answers the
// same rows, or fails the same way.
TEST(StatementCheck, EveryReadingStatementAnswersTheSameRowsPreparedAndUnprepared) {
    test::qtApp();
    void* lib = dlopen(ORDAX_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto libExit = reinterpret_cast<void (*)()>(dlsym(lib, "LibExit"));
    const std::string demo = test::cloneDemoDatabase(
        {"200_manifests.sql", "220_manifest_editor.sql", "230_manifest_orders.sql",
         "300_orders.sql", "310_order_editor.sql", "350_load_assembly.sql", "360_transshipment.sql"});
    auto preparedSession = test::connectAs("ordax_host", test::PgSettings::passwordOf("ordax_host"), demo);
    auto plainSession = test::connectAs("ordax_host", test::PgSettings::passwordOf("ordax_host"), demo);
    db::Connection prepared("ambos_preparado"), plain("ambos_sem_preparo");
    plain.setParam("PREPARED STATEMENTS", "0");
    prepared.adopt(preparedSession.get());
    plain.adopt(plainSession.get());
    for (db::Connection* c : {&prepared, &plain}) c->execute("SET ROLE ordax_user");

    // Values of the demo data, given to parameters by what their names speak of.
    const db::Row sample = db::one(prepared,
                                   "SELECT p.sequencial_romaneio, p.sequencial_pedido, p.codigo_cliente, "
                                   "       r.data_saida, p.numero_pedido"
                                   "  FROM ordax_ven.pedido p JOIN ordax_ven.romaneio r"
                                   "    ON r.sequencial_romaneio = p.sequencial_romaneio"
                                   " ORDER BY p.sequencial_pedido LIMIT 1");
    auto valueFor = [&](std::string name) -> db::Value {
        for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        if (name.find("romaneio") != std::string::npos) return sample[0];
        if (name.find("numero") != std::string::npos) return sample[4];
        if (name.find("pedido") != std::string::npos) return sample[1];
        if (name.find("cliente") != std::string::npos) return sample[2];
        if (name.find("data") != std::string::npos) return sample[3];
        if (name.find("empresa") != std::string::npos) return db::Value(1);
        return db::Value();
    };
    static const QRegularExpression reading(
        QStringLiteral(R"(^\s*(/\*[^*]*\*/\s*)*(SELECT|WITH)\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression writing(QStringLiteral(R"(\b(INSERT|UPDATE|DELETE|NEXTVAL|PKG_\w+|SET_CONFIG)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto answer = [&](db::Connection& c, const db::Statement& s, const db::Args& args) {
        std::vector<std::string> out;
        db::Transaction t(c);  // rolled back: a reading statement may still call a routine
        try {
            for (const db::Row& r : db::all(c, s, args)) {
                std::string line;
                for (int i = 0; i < r.columnCount(); ++i) line += r[i].asString() + "|";
                out.push_back(line);
            }
        } catch (const db::DbError& e) {
            out = {"error " + e.sqlState()};
        }
        return out;
    };
    int compared = 0, withRows = 0;
    for (const db::Statement* s : db::statementCatalogue()) {
        const QString text = QString::fromStdString(s->text());
        if (!s->markers().empty() || !reading.match(text).hasMatch() || writing.match(text).hasMatch()) continue;
        db::Args args;
        for (const std::string& n : db::parseSql(s->text()).names) args.push_back({n, valueFor(n)});
        const auto a = answer(prepared, *s, args);
        const auto b = answer(plain, *s, args);
        EXPECT_EQ(a, b) << s->name();
        ++compared;
        if (!a.empty() && a[0].rfind("error ", 0) != 0) ++withRows;
    }
    // Enough of them meet rows for the comparison to say something.
    EXPECT_GT(compared, 100);
    EXPECT_GT(withRows, 40);
    EXPECT_EQ(plain.preparedCount(), 0u);
    EXPECT_GT(prepared.preparedCount(), size_t(compared) / 2);
    prepared.release();
    plain.release();
    libExit();
    dlclose(lib);
}
