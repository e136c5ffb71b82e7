#include "host/library.h"

#include <QApplication>
#include <QLocale>
#include <memory>
#include <vector>

#include "framework/library_globals.h"
#include "framework/tf_erro.h"
#include "framework/tf_pesquisa_global.h"
#include "framework/tf_pesquisa_global2.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/tf_pesquisa_global5_report.h"
#include "framework/u_ordax.h"
#include "freight_print/impressao_frete_ctrc.h"
#include "host/exports.h"
#include "manifests/tf_romaneio.h"
#include "order_lines/credit_requests/solicitacao_credito_pedido.h"
#include "orders/editor/detalhes_do_pedido.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"
#include "platform/ui/language.h"

namespace ordax::host {

framework::TDataModule_Library* DataModule_Library = nullptr;
ui::Form* F_Romaneio = nullptr;

namespace {

// Held in a function so that the start-up the loader runs before this file's own initialisation
// finds it constructed.
ManifestListFactory& manifestListFactory() {
    static ManifestListFactory factory;
    return factory;
}
std::function<db::DateTime()> localClock = [] { return db::DateTime::now(); };
// Every manifest list shown without a modal run; they stay alive (hidden when closed) until LibExit.
std::vector<QPointer<ui::Form>> modelessForms;

constexpr int64_t kMaxClockDifference = db::DateTime::kUsecPerDay / 8;  // 0.125 day

}  // namespace

void setManifestListFactory(ManifestListFactory factory) {
    manifestListFactory() = std::move(factory);
}
void setLocalClock(std::function<db::DateTime()> clock) {
    localClock = std::move(clock);
}

namespace {
// Sets the global to null before its object goes.
template <class T>
void libera(T*& global) {
    T* objeto = global;
    global = nullptr;
    delete objeto;
}
}  // namespace

namespace {
// A host that ends without LibExit: the application's destructor runs this while the windows
// and the application still stand, so the module's objects go in their own order rather than
// with the application's children (the data module would close datasets of grids already gone).
void applicationEnding() {
    qWarning("ordax_dispatch: LibExit was not called; the module finalises with the application");
    FinalizaBiblioteca();
}
}  // namespace

void IniciaBiblioteca() {
    if (DataModule_Library) return;
    using namespace framework;
    qAddPostRoutine(applicationEnding);
    F_PesquisaGlobal = new TF_PesquisaGlobal();
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report();
    F_Erro = new TF_Erro();
    // Not a child of the application: it goes in FinalizaBiblioteca, after the windows on its data.
    DataModule_Library = new TDataModule_Library(nullptr);
    // The manifest list, unless a test has put another form in its place.
    if (!manifestListFactory()) manifestListFactory() = [] { return new manifests::TF_Romaneio(); };
    // The manifest editor opens its orders in the order editor.
    orders::instalaDetalhesDoPedido();
    // The order editor's credit request opens the request editor of the order lines.
    order_lines::instalaSolicitacaoCredito();
}

void FinalizaBiblioteca() {
    for (auto& form : modelessForms) delete form.data();
    modelessForms.clear();
    F_Romaneio = nullptr;
    using namespace framework;
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_PesquisaGlobal5Report);
    libera(F_Erro);  // gives the error sink back
    libera(DataModule_Library);
    // What the module's windows installed in the host's application goes with them.
    ui::LanguageDispatcher::instance().reset();
    ui::Form::removeApplicationFilter();
    qRemovePostRoutine(applicationEnding);
}

bool Iniciada() {
    return DataModule_Library != nullptr;
}

void MostraRomaneio(ui::Form* form, bool modal) {
    const db::DateTime server = framework::DataHoraServidor();
    const db::DateTime local = localClock();
    if (!modal) {
        form->show();
        modelessForms.emplace_back(form);
        return;
    }
    const bool tooFar = local.usecs() < server.usecs() - kMaxClockDifference ||
                        local.usecs() > server.usecs() + kMaxClockDifference;
    if (tooFar) {
        ui::messageDlg("Data/hora do servidor é muito diferente do computador local.", ui::DlgType::Warning,
                       ui::mbOK);
    } else {
        form->showModal();
    }
}

}  // namespace ordax::host

using namespace ordax;

extern "C" {

void DBSync(void*, PGconn* hostDatabase, void*) {
    host::IniciaBiblioteca();
    // Every error no routine handles ends in the error form from now on.
    framework::F_Erro->installAsErrorSink();
    db::Connection& database = host::DataModule_Library->Database1;
    // Adopting replaces a session of our own or an earlier hand-over; open lists keep their rows
    // and pending edits (a host that restored a lost session hands it over again).
    database.adopt(hostDatabase);
    const std::string linhas = host::DataModule_Library->CarregaParametrosSessao();
    database.release();
    database.setParamsText(linhas);
    database.adopt(hostDatabase);
    ui::setLanguage(framework::handOverLanguage(database));
}

void executa_romaneio(void*, bool modal) {
    // Errors end in the error form, as they do inside the list itself.
    ui::guarded([modal] {
        host::IniciaBiblioteca();
        if (!host::manifestListFactory()) return;
        std::unique_ptr<ui::Form> form(host::manifestListFactory()());
        ui::Form* const previous = host::F_Romaneio;
        host::F_Romaneio = form.get();
        if (!modal) {
            // The list stays ours until it is shown and kept among the modeless lists: when the
            // server-time read fails, it goes here and the newest list shown is the current one again.
            try {
                host::MostraRomaneio(form.get(), false);
            } catch (...) {
                host::F_Romaneio = previous;
                throw;
            }
            form.release();
            return;
        }
        struct Cleared {
            ~Cleared() { host::F_Romaneio = nullptr; }
        } cleared;
        host::MostraRomaneio(form.get(), true);
    });
}

// The host passes its freight list as a freight_print::ListaFretes*. A printing error cannot cross
// the C boundary: once the job is closed and the list refreshed, it goes to the error form.
void ex_Impressao_Frete_CTRC_Palvreno(void* hostForm) {
    ui::guarded([hostForm] {
        if (hostForm)
            freight_print::Impressao_Frete_CTRC_Palvreno(*static_cast<freight_print::ListaFretes*>(hostForm));
    });
}
void ex_impressao_frete_ctrc_tormelo(void* hostForm) {
    ui::guarded([hostForm] {
        if (hostForm)
            freight_print::Impressao_Frete_CTRC_Tormelo(*static_cast<freight_print::ListaFretes*>(hostForm));
    });
}

void LibExit() {
    host::FinalizaBiblioteca();
}
}
