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
#include "platform/db/statement.h"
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
