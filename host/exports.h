#pragma once
// The five entry points of the module library, as the host ERP calls them.
#include <libpq-fe.h>

extern "C" {
// Hands the host's open session to the module. Only the second argument is read.
void DBSync(void* a, PGconn* hostDatabase, void* c);
// Opens the manifest list; modal runs it to the end, modeless returns at once.
void executa_romaneio(void* a, bool modal);
// Print the documents selected in the host's freight-document list, passed as an
// ordax::freight_print::ListaFretes* (freight_print/lista_fretes.h).
void ex_Impressao_Frete_CTRC_Palvreno(void* hostForm);
void ex_impressao_frete_ctrc_tormelo(void* hostForm);
// Frees every window and object of the module before the host unloads it.
void LibExit();
}

namespace ordax::host_api {
using DBSyncFn = void (*)(void*, PGconn*, void*);
using ExecutaRomaneioFn = void (*)(void*, bool);
using FreightPrintFn = void (*)(void*);
using LibExitFn = void (*)();
}  // namespace ordax::host_api
