// The stand-in host ERP program.
//   ordax-host [--db NAME] [--language N] [--open manifests|freight] [--page NAME] [--screenshot FILE]
// Connection settings come from the environment (ORDAX_PGHOST, ORDAX_PGPORT, ORDAX_DEMO_DB,
// ORDAX_HOST_USER, ORDAX_HOST_PASSWORD); the freight documents are previewed unless
// ORDAX_FREIGHT_QUEUE names a raw printer queue or ORDAX_FREIGHT_FILE an output file.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "host_session.h"
#include "host_window.h"
#include "platform/ui/guard.h"

namespace {

void saveScreenshot(const QString& file) {
    // The window the user would be looking at: the active one, else the last visible top level.
    QWidget* target = QApplication::activeModalWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow()) target = w;
    }
    if (target && target->grab().save(file)) {
        std::printf("screenshot saved to %s\n", qPrintable(QDir(file).absolutePath()));
    } else {
        std::fprintf(stderr, "could not save the screenshot to %s\n", qPrintable(file));
    }
}

// Brings the page of that object name to the front in whichever open window holds it, so a
// screenshot can show a page other than the first.
void showPage(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->objectName() == name) {
                    tabs->setCurrentIndex(i);
                    return;
                }
            }
        }
    }
    std::fprintf(stderr, "no page named %s\n", qPrintable(name));
}

}  // namespace

int main(int argc, char** argv) {
    // Exceptions that reach the event loop go to the module's error sink instead of ending the program.
    ordax::ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("ordax-host");
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption dbOpt("db", "database name", "NAME");
    QCommandLineOption langOpt("language", "1 Portuguese, 2 Spanish, 3 English", "N", "1");
    QCommandLineOption openOpt("open", "open a screen at start (manifests, freight)", "SCREEN");
    QCommandLineOption pageOpt("page", "show the page of that name in the opened screen", "NAME");
    QCommandLineOption shotOpt("screenshot", "save a picture of the window and exit", "FILE");
    parser.addOptions({dbOpt, langOpt, openOpt, pageOpt, shotOpt});
    parser.process(app);

    auto settings = host::SessionSettings::fromEnvironment();
    if (parser.isSet(dbOpt)) settings.database = parser.value(dbOpt);
    settings.language = parser.value(langOpt).toInt();
    if (settings.language < 1 || settings.language > 3) settings.language = 1;

    std::unique_ptr<host::HostSession> session;
    std::unique_ptr<host::HostWindow> window;
    try {
        session = std::make_unique<host::HostSession>(settings);
        const QString module =
            QDir(QCoreApplication::applicationDirPath()).filePath("../../host/" ORDAX_MODULE_FILE);
        window = std::make_unique<host::HostWindow>(
            *session, QFileInfo::exists(module) ? module : QString(ORDAX_MODULE_FILE));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ordax-host: %s\n", e.what());
        if (!parser.isSet(shotOpt)) QMessageBox::critical(nullptr, "ORDAX", QString::fromUtf8(e.what()));
        return 1;
    }
    window->show();

    if (parser.value(openOpt) == "manifests")
        QTimer::singleShot(0, window.get(), [&] { window->openManifests(false); });
    if (parser.value(openOpt) == "freight")
        QTimer::singleShot(0, window.get(), [&] { window->openFreight(); });
    if (parser.isSet(pageOpt)) {
        const QString page = parser.value(pageOpt);
        QTimer::singleShot(500, &app, [page] { ordax::ui::guarded([&] { showPage(page); }); });
    }
    if (parser.isSet(shotOpt)) {
        const QString file = parser.value(shotOpt);
        QTimer::singleShot(1500, &app, [file] {
            saveScreenshot(file);
            // Straight out of the event loop: quit() would first ask the module's windows to
            // close, and a form's close cycle ignores the close event.
            QCoreApplication::exit(0);
        });
    }
    const int rc = app.exec();
    window.reset();
    return rc;
}
