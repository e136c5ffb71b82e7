#include "fixture.h"

#include "cadastros.h"
#include "framework/tf_detail_grid2.h"

namespace ordax::test {

void ManifestFixture::SetUpTestSuite() {
    abreSessao(insereCadastros);
}

void ManifestFixture::TearDown() {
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

}  // namespace ordax::test
