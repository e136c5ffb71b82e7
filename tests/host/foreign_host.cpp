// A host ERP that is not ours: a plain QApplication (no guarded application behind the module's
// windows) that reaches the module through its five exports only, as any host loading the file
// would. It loads, hands its session over, opens the manifest list, types numbers too long for
// any manifest into the list's number field and leaves it, finalises and unloads, and does all of
// it again in every language. Its own standard buttons must read as before the first load.
//
//   foreign_host              the cycles; exits 1 when it found a fault
//   foreign_host --cycles N   only the first N cycles (under valgrind)
//   foreign_host --no-exit    one cycle that ends the program without LibExit; must exit 0
#include <dlfcn.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/exports.h"
#include "support/pg_test.h"

using namespace ordax;

namespace {

int faults = 0;
// Closed after main returns, when the application and the module have gone.
test::PgConn sessionToTheEnd;

void check(bool ok, const std::string& what) {
    if (ok) return;
    ++faults;
    std::fprintf(stderr, "FAULT: %s\n", what.c_str());
}

std::string q(const QString& s) {
    return s.toStdString();
}

struct Module {
    void* handle = nullptr;
    host_api::DBSyncFn dbSync = nullptr;
    host_api::ExecutaRomaneioFn executaRomaneio = nullptr;
    host_api::LibExitFn libExit = nullptr;

    bool load() {
        handle = dlopen(ORDAX_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            check(false, std::string("dlopen: ") + dlerror());
            return false;
        }
        dbSync = reinterpret_cast<host_api::DBSyncFn>(dlsym(handle, "DBSync"));
        executaRomaneio = reinterpret_cast<host_api::ExecutaRomaneioFn>(dlsym(handle, "executa_romaneio"));
        libExit = reinterpret_cast<host_api::LibExitFn>(dlsym(handle, "LibExit"));
        check(dbSync && executaRomaneio && libExit && dlsym(handle, "ex_Impressao_Frete_CTRC_Palvreno") &&
                  dlsym(handle, "ex_impressao_frete_ctrc_tormelo"),
              "the five entry points");
        return dbSync && executaRomaneio && libExit;
    }
};

// The host's own session, set up as a host ERP does, with the hand-over rows for the module.
test::PgConn hostSession(int language) {
    test::PgConn conn = test::connectAs("ordax_host");
    test::exec(conn.get(), "SET ROLE ordax_user");
    test::exec(conn.get(), "SELECT ordax.set_nls_parameters()");
    test::exec(conn.get(), "SELECT ordax.pkg_ordax__set_empresa(1)");
    test::exec(conn.get(),
               "INSERT INTO ordax.ordax_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '" +
                   std::to_string(language) + "', 1)");
    return conn;
}

QStringList buttonTexts(const QDialogButtonBox& box) {
    return {box.button(QDialogButtonBox::Close)->text(), box.button(QDialogButtonBox::Yes)->text(),
            box.button(QDialogButtonBox::No)->text()};
}

QLineEdit* manifestNumberField() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto* edit = w->findChild<QLineEdit*>(QStringLiteral("NumEdit1"))) return edit;
    return nullptr;
}

// Gives the field the focus, puts the text in as a user does and leaves the field; then the
// field paints itself without the focus.
void typeAndLeave(QLineEdit* field, const QString& text, bool paste) {
    field->window()->activateWindow();
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(field, text);
    }
    QTest::keyClick(field, Qt::Key_Tab);
    field->repaint();
    QApplication::processEvents();
    check(!field->hasFocus(), "the number field lets the focus go");
    // Focus back in: the plain number again, and the text is still the one given.
    field->setFocus(Qt::MouseFocusReason);
    field->repaint();
    QTest::keyClick(field, Qt::Key_Tab);
}

// Load, hand-over, the list, the long numbers; LibExit and unload unless told otherwise.
bool cycle(int language, bool finalise) {
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    Module module;
    if (!module.load()) return false;
    test::PgConn session = hostSession(language);
    PGconn* const conn = session.get();
    // A host keeps its session open to its very end: past the application's, which finalises the
    // module on it.
    if (!finalise) sessionToTheEnd = std::move(session);
    module.dbSync(nullptr, conn, nullptr);
    module.executaRomaneio(nullptr, false);
    QApplication::processEvents();
    // The list's statements are prepared on the host's session, under the module's names.
    const std::string prepared =
        "SELECT count(*) FROM pg_prepared_statements WHERE starts_with(name, 'ordax_dispatch_')";
    check(test::scalar(conn, prepared) != "0", "the module's statements are prepared on the host's session");

    QLineEdit* number = manifestNumberField();
    check(number != nullptr, "the manifest list shows its number field");
    if (number) {
        typeAndLeave(number, QString(39, u'9'), false);
        check(number->text().count(u'9') == 39, "39 nines are kept: " + q(number->text()));
        typeAndLeave(number, QStringLiteral("-12345678901234567890123456789012345678901234"), true);
        check(number->text().startsWith(u'-'), "the pasted number keeps its sign: " + q(number->text()));
    }
    if (!finalise) return true;

    module.libExit();
    check(int(QApplication::topLevelWidgets().size()) == windowsBefore, "LibExit leaves no window behind");
    check(test::scalar(conn, prepared) == "0", "LibExit leaves none of the module's statements on the host's session");
    check(dlclose(module.handle) == 0, "dlclose");
    check(PQstatus(session.get()) == CONNECTION_OK && test::scalar(session.get(), "SELECT 1") == "1",
          "the host's session stays open and usable");
    check(QApplication::overrideCursor() == nullptr, "no override cursor stays");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool noExit = argc > 1 && std::strcmp(argv[1], "--no-exit") == 0;
    const int cycles = argc > 2 && std::strcmp(argv[1], "--cycles") == 0 ? std::atoi(argv[2]) : 4;
    try {
        QDialogButtonBox hostButtons(QDialogButtonBox::Close | QDialogButtonBox::Yes | QDialogButtonBox::No);
        const QStringList before = buttonTexts(hostButtons);
        if (noExit) {
            // Ends with the list open and the library loaded: the application's end must be clean.
            cycle(1, false);
            return faults ? 1 : 0;
        }
        const int languages[] = {1, 2, 3, 1};
        for (int i = 0; i < cycles && i < 4; ++i) {
            if (!cycle(languages[i], true)) break;
            check(buttonTexts(hostButtons) == before,
                  "the host's buttons read " + q(buttonTexts(hostButtons).join(u'|')) + " after unloading");
            QDialogButtonBox fresh(QDialogButtonBox::Close | QDialogButtonBox::Yes | QDialogButtonBox::No);
            check(buttonTexts(fresh) == before, "new host buttons read " + q(buttonTexts(fresh).join(u'|')));
        }
    } catch (const std::exception& e) {
        check(false, std::string("exception: ") + e.what());
    }
    std::fprintf(stderr, "%s: %d fault(s)\n", argv[0], faults);
    return faults ? 1 : 0;
}
