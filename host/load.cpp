// Runs the library's start-up when the host loads it. The host has created its application
// object by then; without one, the start-up waits for the first hand-over. Unloading takes the
// declared service clients out of the SOAP runtime again (and finalises a module the host did
// not finalise).
#include <QCoreApplication>

#include "host/library.h"
#include "integrations/safetrace/leitor_carnes_ws.h"
#include "service_clients/registration.h"

namespace {
__attribute__((constructor)) void libraryLoaded() {
    // The declared service clients register with the SOAP runtime first, application or not.
    ordax::clients::registerAll();
    ordax::integrations::RegistraLeitorCarnesWS();
    if (QCoreApplication::instance()) ordax::host::IniciaBiblioteca();
}

__attribute__((destructor)) void libraryUnloaded() {
    // Unloaded without LibExit while the application still runs: nothing of the module may stay
    // behind in it.
    if (ordax::host::Iniciada() && QCoreApplication::instance()) {
        qWarning("ordax_dispatch: unloaded without LibExit; the module finalises now");
        ordax::host::FinalizaBiblioteca();
    }
    ordax::integrations::DesregistraLeitorCarnesWS();
    ordax::clients::finalizeAll();
}
}  // namespace
