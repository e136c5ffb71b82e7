#pragma once
// The order list over the suite's database: created hidden, as the manifest editor creates it, with
// the session, the scripted dialogs and the shared order rows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "support/module_fixture.h"

namespace ordax::test {

class OrdersFixture : public ModuleFixture {
  protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // The list, hidden, reached from the manifest editor ("CO").
    void criaLista();
    // Opens one order as the manifest editor's order detail does: only that order, on its emission
    // day, export orders included, for the manifest list's company.
    void abrePedido(int64_t pedido, int64_t empresa, int64_t regiao = 0);
    // Opens the list's query of a company with its markers untouched.
    void abreEmpresa(int64_t empresa, int consulta = 1, int somenteAguardando = 0);
    // The keys of the rows the list holds, in its order.
    std::vector<int64_t> chaves();
    // Opens one order in the order editor as the list opens it for `origem` ("CA": order entry),
    // lets `olha` work on the shown editor and leaves it with Cancel. `prepara` runs on the editor
    // before it is shown.
    void editaPedido(int64_t pedido, const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& olha,
                     const char* origem = "CA",
                     const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& prepara = {});

    std::unique_ptr<orders::TF_DigitacaoPedido> lista_;
};

}  // namespace ordax::test
