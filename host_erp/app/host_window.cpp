/*
 * Loads the module library at run time, hands it the host's session and offers its entry points in
 * a menu. Start-up runs in a fixed order: resolve the entry points, write the hand-over rows, call
 * DBSync, then adopt the same session for the host's own screens. A change of language repeats the
 * rows and the DBSync call. The destructor takes things down in the reverse sense, with the
 * freight list before the connection it reads through.
 */
#include "host_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <stdexcept>

namespace host {

HostWindow::HostWindow(HostSession& session, const QString& modulePath) : session_(session) {
    setWindowTitle("ORDAX - ERP");
    resize(900, 600);
    // The second call fills %2 to %5 in one pass, so a percent sign in a user or database name is
    // not taken for a placeholder.
    auto* label = new QLabel(QString("Empresa %1 — %2@%3:%4/%5")
                                 .arg(session.settings().company)
                                 .arg(session.settings().user, session.settings().host,
                                      session.settings().port, session.settings().database),
                             this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);

    // This throws when the module cannot be used, before any menu action could call an empty
    // function pointer.
    loadModule(modulePath);

    auto* vendas = menuBar()->addMenu("&Vendas");
    vendas->addAction("&Romaneios", this, [this] { openManifests(true); });
    vendas->addAction("Romaneios (&janela livre)", this, [this] { openManifests(false); });
    vendas->addAction("Conhecimentos de &Frete", this, [this] { openFreight(); });

    auto* idioma = menuBar()->addMenu("&Idioma");
    auto* group = new QActionGroup(this);
    const char* names[] = {"Português", "Español", "English"};
    for (int i = 0; i < 3; ++i) {
        // Languages count from 1: index 0 is Portuguese and is handed over as 1, index 2 is
        // English and is handed over as 3.
        QAction* a = idioma->addAction(names[i], this, [this, i] { setLanguage(i + 1); });
        a->setCheckable(true);
        a->setChecked(i + 1 == session.settings().language);
        group->addAction(a);
    }
    menuBar()->addMenu("&Sair")->addAction("Sair", this, &QWidget::close);

    // The rows come before DBSync because the module reads them during that call.
    session_.writeHandOverRows(session.settings().language);
    dbSync_(nullptr, session_.handle(), nullptr);
    database_ = std::make_unique<ordax::db::Connection>("Host_Base");
    database_->adopt(session_.handle());
}

HostWindow::~HostWindow() {
    // As a child widget the list would otherwise go only in the base destructor, after database_,
    // on which its queries are built. The QPointer makes this harmless when the list was never
    // opened.
    delete freight_.data();
    if (libExit_) libExit_();
    database_.reset();
}

TF_Fretes_CTRC* HostWindow::openFreight() {
    // The list is created once and then reused, so a reopened window keeps its filters. This
    // window stays its owner.
    if (!freight_)
        freight_ = new TF_Fretes_CTRC(*database_, session_.settings().company, printPalvreno_, printTormelo_,
                                      FreightPrinterSettings::fromEnvironment(), this);
    freight_->show();
    freight_->raise();
    freight_->activateWindow();
    return freight_;
}

void HostWindow::loadModule(const QString& path) {
    module_.setFileName(path);
    if (!module_.load()) throw std::runtime_error(module_.errorString().toStdString());
    dbSync_ = reinterpret_cast<ordax::host_api::DBSyncFn>(module_.resolve("DBSync"));
    executaRomaneio_ =
        reinterpret_cast<ordax::host_api::ExecutaRomaneioFn>(module_.resolve("executa_romaneio"));
    printPalvreno_ = reinterpret_cast<ordax::host_api::FreightPrintFn>(
        module_.resolve("ex_Impressao_Frete_CTRC_Palvreno"));
    printTormelo_ =
        reinterpret_cast<ordax::host_api::FreightPrintFn>(module_.resolve("ex_impressao_frete_ctrc_tormelo"));
    libExit_ = reinterpret_cast<ordax::host_api::LibExitFn>(module_.resolve("LibExit"));
    // The names are looked up exactly as exported, mixed case included, and resolve gives null for
    // one it does not find. All five are required, so the calls elsewhere need no check of their
    // own.
    if (!dbSync_ || !executaRomaneio_ || !printPalvreno_ || !printTormelo_ || !libExit_)
        throw std::runtime_error("the module library lacks one of its entry points");
}

void HostWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Tested after the base handler, which may have refused the close. exit leaves the event loop
    // directly and does not wait for other windows.
    if (event->isAccepted()) QCoreApplication::exit(0);
}

void HostWindow::openManifests(bool modal) {
    executaRomaneio_(nullptr, modal);
}

void HostWindow::setLanguage(int language) {
    // The host hands the session over again with the new language, as it does at start.
    session_.writeHandOverRows(language);
    dbSync_(nullptr, session_.handle(), nullptr);
}

}  // namespace host
