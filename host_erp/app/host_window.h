#pragma once
#include <QLibrary>
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "host/exports.h"
#include "host_session.h"
#include "platform/db/connection.h"
#include "tf_fretes_ctrc.h"

namespace host {

// The host ERP's main window: the module's entry points in a menu.
class HostWindow : public QMainWindow {
    Q_OBJECT
  public:
    HostWindow(HostSession& session, const QString& modulePath);
    ~HostWindow() override;

    void openManifests(bool modal);
    // The freight-document list, printed through the module's freight exports.
    TF_Fretes_CTRC* openFreight();
    void setLanguage(int language);

  protected:
    // Closing the main window ends the program, even while module windows are open.
    void closeEvent(QCloseEvent* event) override;

  private:
    void loadModule(const QString& path);
    HostSession& session_;
    QLibrary module_;
    ordax::host_api::DBSyncFn dbSync_ = nullptr;
    ordax::host_api::ExecutaRomaneioFn executaRomaneio_ = nullptr;
    ordax::host_api::FreightPrintFn printPalvreno_ = nullptr;
    ordax::host_api::FreightPrintFn printTormelo_ = nullptr;
    ordax::host_api::LibExitFn libExit_ = nullptr;
    // The host's own screens read through this connection over the host's session.
    std::unique_ptr<ordax::db::Connection> database_;
    QPointer<TF_Fretes_CTRC> freight_;
};

}  // namespace host
