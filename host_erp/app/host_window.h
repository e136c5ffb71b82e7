#pragma once
#include <QLibrary>
#include <QMainWindow>

#include "host/exports.h"
#include "host_session.h"

namespace host {

// The host ERP's main window: the module's entry points in a menu.
class HostWindow : public QMainWindow {
    Q_OBJECT
  public:
    HostWindow(HostSession& session, const QString& modulePath);
    ~HostWindow() override;

    void openManifests(bool modal);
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
};

}  // namespace host
