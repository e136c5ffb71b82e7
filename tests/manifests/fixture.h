#pragma once
// A manifest list over the suite's database, its session and the scripted dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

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
    // Another clerk, on a session of their own, locks the order's row without waiting and lets go
    // at once: "" when the lock was had, else the server's message.
    static std::string travaSemEsperar(int pedido);
    std::unique_ptr<manifests::TF_Romaneio> lista_;
};

}  // namespace ordax::test
