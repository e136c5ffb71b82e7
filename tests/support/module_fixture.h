#pragma once
// The module as the host hands it over, for suites that open its screens: the host's session in the
// user role for company 1 adopted by the data module, an administrator connection for arranging
// and reading rows, and the scripted dialogs for every test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/datamodule_library.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

namespace ordax::test {

class ModuleFixture : public ::testing::Test {
  protected:
    // `cadastros` writes the rows the suite's tests share, before the session opens.
    static void abreSessao(void (*cadastros)(PGconn*)) {
        qtApp();
        admin_ = connectAdmin().release();
        cadastros(admin_);
        session_ = connectAs("ordax_host").release();
        exec(session_, "SET ROLE ordax_user");
        exec(session_, "SELECT ordax.pkg_ordax__set_empresa(1)");
        dm_ = new framework::TDataModule_Library();
        dm_->Database1.adopt(session_);
        dm_->Database1.setParams(
            {"SERVER NAME=" + PgSettings::get().host + ":" + PgSettings::get().port + "/" + suiteDatabase()});
    }

    // The server ends the host's session (an administrator, a dropped network): the module finds
    // out at its next statement.
    static void perdeSessao() {
        exec(admin_, "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(session_)) + ")");
    }
    // The host opens its session again and hands it over, as it does after restoring a lost one.
    static void novaSessao() {
        PGconn* nova = connectAs("ordax_host").release();
        exec(nova, "SET ROLE ordax_user");
        exec(nova, "SELECT ordax.pkg_ordax__set_empresa(1)");
        dm_->Database1.adopt(nova);
        PQfinish(session_);
        session_ = nova;
    }

    static void TearDownTestSuite() {
        delete dm_;
        dm_ = nullptr;
        PQfinish(session_);
        session_ = nullptr;
        PQfinish(admin_);
        admin_ = nullptr;
    }

    void SetUp() override {
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        script_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
    }

    // Derived fixtures drop their forms first: a form may still hold the session's transaction.
    void TearDown() override {
        if (dm_->Database1.inTransaction()) dm_->Database1.rollback();
        ui::setInteraction(std::move(previous_));
    }

    std::string sql(const std::string& s) { return scalar(admin_, s); }
    void admin(const std::string& s) { exec(admin_, s); }

    static inline PGconn* session_ = nullptr;
    static inline PGconn* admin_ = nullptr;
    static inline framework::TDataModule_Library* dm_ = nullptr;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
};

}  // namespace ordax::test
