#pragma once
// A manifest list over the suite's database, its session and the scripted dialogs.
#include <gtest/gtest.h>

#include <memory>

#include "manifests/tf_romaneio.h"
#include "support/module_fixture.h"

namespace ordax::test {

class ManifestFixture : public ModuleFixture {
  protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // A fresh list, shown (company 1, today, active manifests).
    void abreLista();
    // Saves the list's current row through the record editor's save cycle. False when a rule
    // refused; the row is then back in edit (a new row in insert).
    bool grava();
    bool localiza(double romaneio);
    std::unique_ptr<manifests::TF_Romaneio> lista_;
};

}  // namespace ordax::test
