#include "fixture.h"

#include "cadastros.h"
#include "framework/tf_detail_grid2.h"
#include "support/qt_test.h"

namespace ordax::test {

void ManifestFixture::SetUpTestSuite() {
    qtApp();
    admin_ = connectAdmin().release();
    insereCadastros(admin_);
    session_ = connectAs("ordax_host").release();
    exec(session_, "SET ROLE ordax_user");
    exec(session_, "SELECT ordax.pkg_ordax__set_empresa(1)");
    dm_ = new framework::TDataModule_Library();
    dm_->Database1.adopt(session_);
    dm_->Database1.setParams(
        {"SERVER NAME=" + PgSettings::get().host + ":" + PgSettings::get().port + "/" + suiteDatabase()});
}

void ManifestFixture::TearDownTestSuite() {
    delete dm_;
    PQfinish(session_);
    PQfinish(admin_);
}

void ManifestFixture::SetUp() {
    auto s = std::make_unique<ui::ScriptedInteraction>(
        [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
    script_ = s.get();
    previous_ = ui::setInteraction(std::move(s));
}

void ManifestFixture::TearDown() {
    lista_.reset();
    if (dm_->Database1.inTransaction()) dm_->Database1.rollback();
    ui::setInteraction(std::move(previous_));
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
