#pragma once
// The library's start-up, its globals and the hooks the entry points use.
#include <QPointer>
#include <functional>

#include "framework/datamodule_library.h"
#include "platform/db/value.h"
#include "platform/ui/form.h"

namespace ordax::host {

// Library-wide objects, created at start-up and freed by LibExit.
extern framework::TDataModule_Library* DataModule_Library;
// The manifest list of the newest executa_romaneio call.
extern ui::Form* F_Romaneio;

// Creates the library-wide objects (run once when the library is loaded).
void IniciaBiblioteca();
// Frees them and every window the library created, and takes out of the host's application
// what the module installed there (translators, the forms' key filter).
void FinalizaBiblioteca();
// Whether the library-wide objects exist.
bool Iniciada();

// Creates the manifest list form.
using ManifestListFactory = std::function<ui::Form*()>;
void setManifestListFactory(ManifestListFactory factory);
// The local clock compared with the server's (tests replace it).
void setLocalClock(std::function<db::DateTime()> clock);

// Shows the manifest list after reading the server's time: modal runs it after the server-time
// check; modeless shows it, keeps it among the lists LibExit frees and returns. When the read
// throws, the form stays the caller's.
void MostraRomaneio(ui::Form* form, bool modal);

}  // namespace ordax::host
