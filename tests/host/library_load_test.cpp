// The module as the host sees it: a shared library with five entry points of its own.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QWidget>
#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "host/exports.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax::test;

namespace {

// Examines the built module from outside, first through its symbol table and then by loading it
// and calling it through function pointers. This helper parses the output of nm: a line such as
// "0000000000001a2b T LibExit" yields LibExit, and only code symbols, type T or weak W, are kept.
// If nm cannot be started the set is empty, so the comparison with the expected names fails.
std::set<std::string> definedDynamicSymbols(const std::string& path) {
    std::set<std::string> out;
    const std::string cmd = "nm -D --defined-only '" + path + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 512> line{};
    while (fgets(line.data(), line.size(), p)) {
        char type = 0;
        char name[400] = {};
        unsigned long long addr = 0;
        if (std::sscanf(line.data(), "%llx %c %399s", &addr, &type, name) == 3 &&
            (type == 'T' || type == 'W'))
            out.insert(name);
    }
    pclose(p);
    return out;
}

}  // namespace

TEST(ModuleLibrary, ExportsExactlyTheFiveEntryPoints) {
    const std::set<std::string> expected = {"DBSync", "executa_romaneio", "ex_Impressao_Frete_CTRC_Palvreno",
                                            "ex_impressao_frete_ctrc_tormelo", "LibExit"};
    // Equality of the sets catches a missing entry point as well as any additional function that
    // became visible.
    EXPECT_EQ(definedDynamicSymbols(ORDAX_MODULE_PATH), expected);
}

TEST(ModuleLibrary, LoadHandOverAndUnload) {
    // The application must exist before dlopen, because the module creates widgets while it loads.
    qtApp();
    PgConn hostSession = connectAs("ordax_host");
    exec(hostSession.get(), "SET ROLE ordax_user");
    exec(hostSession.get(),
         "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1)");

    // Counted before loading: the library creates windows of its own at load (the error form).
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_LOCAL keeps the
    // module's symbols out of the lookup for other libraries.
    void* lib = dlopen(ORDAX_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<ordax::host_api::DBSyncFn>(dlsym(lib, "DBSync"));
    auto libExit = reinterpret_cast<ordax::host_api::LibExitFn>(dlsym(lib, "LibExit"));
    ASSERT_TRUE(dbSync && libExit);

    dbSync(nullptr, hostSession.get(), nullptr);
    EXPECT_EQ(scalar(hostSession.get(), "SELECT count(*) FROM ordax.ordax_session"), "0");

    // Must come before dlclose: the windows run code that lies in the library.
    libExit();
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windowsBefore);
    EXPECT_EQ(dlclose(lib), 0);
    // The host's session is still the host's.
    EXPECT_EQ(PQstatus(hostSession.get()), CONNECTION_OK);
    EXPECT_EQ(scalar(hostSession.get(), "SELECT 1"), "1");
}
