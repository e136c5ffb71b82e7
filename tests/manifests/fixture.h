#pragma once
// A manifest list over the suite's database, its session and the scripted dialogs.
#include <gtest/gtest.h>

#include <memory>

#include "framework/datamodule_library.h"
#include "manifests/tf_romaneio.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"

namespace ordax::test {

class ManifestFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A fresh list, shown (company 1, today, active manifests).
    void abreLista();
    // Saves the list's current row through the record editor's save cycle. False when a rule
    // refused; the row is then back in edit (a new row in insert).
    bool grava();
    bool localiza(double romaneio);
    std::string sql(const std::string& s) { return scalar(admin_, s); }
    void admin(const std::string& s) { exec(admin_, s); }

    static inline PGconn* session_ = nullptr;
    static inline PGconn* admin_ = nullptr;
    static inline framework::TDataModule_Library* dm_ = nullptr;
    std::unique_ptr<manifests::TF_Romaneio> lista_;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
};

}  // namespace ordax::test
