// Runs the library's start-up when the host loads it. The host has created its application
// object by then; without one, the start-up waits for the first hand-over.
#include <QCoreApplication>

#include "host/library.h"

namespace {
__attribute__((constructor)) void libraryLoaded() {
    if (QCoreApplication::instance()) ordax::host::IniciaBiblioteca();
}
}  // namespace
