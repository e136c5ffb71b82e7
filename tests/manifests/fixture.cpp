/*
 * Opens the module's test session with the registry rows in place and drives a manifest list on
 * it. abreLista has to run before grava or localiza, which work on the list's own dataset;
 * travaSemEsperar needs no list, as it tries an order's row lock from a session of its own.
 */
#include "fixture.h"

#include <stdexcept>

#include "cadastros.h"
#include "framework/tf_detail_grid2.h"

namespace ordax::test {

void ManifestFixture::SetUpTestSuite() {
    abreSessao(insereCadastros);
}

void ManifestFixture::TearDown() {
    // The list goes before the base class takes down what it runs on.
    lista_.reset();
    ModuleFixture::TearDown();
}

void ManifestFixture::abreLista() {
    lista_ = std::make_unique<manifests::TF_Romaneio>();
    lista_->show();
}

bool ManifestFixture::grava() {
    // The manifest editor's save cycle is the first-generation record editor's.
    framework::TF_DetailGrid2 editor;
    editor.MainTable = &lista_->Q_Romaneio;
    try {
        editor.Grava();
    } catch (const db::SilentAbort&) {
        return false;
    }
    return true;
}

bool ManifestFixture::localiza(double romaneio) {
    return lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio));
}

std::string ManifestFixture::travaSemEsperar(int pedido) {
    PgConn outro = connectAs("ordax_clerk");
    exec(outro.get(), "SET ROLE ordax_user");
    exec(outro.get(), "BEGIN");
    std::string erro;
    try {
        // NOWAIT makes a held lock an immediate error, whose text is the result.
        exec(outro.get(), "SELECT 1 FROM ordax_ven.pedido WHERE sequencial_pedido = " + std::to_string(pedido) +
                              " FOR UPDATE NOWAIT");
    } catch (const std::runtime_error& e) {
        erro = e.what();
    }
    // Ends the transaction whether the lock was had or the statement failed.
    exec(outro.get(), "ROLLBACK");
    return erro;
}

}  // namespace ordax::test
