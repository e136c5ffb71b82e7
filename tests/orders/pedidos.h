#pragma once
// The order rows the order suites share: the masters an order joins (client, agent, region, price
// tables, condition, category, charge species, products), and one order for each case of the
// derived order situation, with what the order list and the order editor derive for it.
#include <libpq-fe.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ordax::test {

// Masters of companies 1 to 4. Company 2 cuts its orders automatically; 3 and 4 are left to the
// visibility and alert cases. The connected user ORDAX_HOST sees every order entered by region and
// is the agent 7003.
void insereCadastrosPedidos(PGconn* admin);

// What an order of the shared masters needs besides for its header to pass the save rules, added
// where the suite has not added it already: the client's addresses with a city, the client and its
// regions linked to agent 7002, the user's regions, condition 1 allowed and with an instalment and
// fitting table 1, table 1 and category 1 allowed for the agent. Run after the suite's own rows.
void completaCadastrosParaGravar(PGconn* admin);

// An order of company `empresa`: client 7001, agent 7002 (minimum order 100 with species 1),
// region 71, price table 1, entered today by ORDAX_CLERK, approved and closed; `ajustes` is a SET
// list applied afterwards ("situacao = 'E', fechado = 0").
std::string sqlPedido(int64_t pedido, int empresa, const std::string& ajustes = "");
// A line: product 1 is a kilogram product of net weight 2, product 2 a unit product of 0.5;
// `colunas` and `valores` name further columns ("expedido, quantidade_peso", "1, 7.5").
std::string sqlItem(int64_t item, int64_t pedido, int produto, const char* tipo, double quantidade,
                    double valorUnitario, const std::string& colunas = "", const std::string& valores = "");

struct CasoSituacao {
    int64_t pedido;
    int empresa;
    const char* caso;
    // As the order list derives them.
    const char* situacaoPed;
    const char* situacaoPedido;
    const char* condicaoPedido;
    // SITUACAO_PED as the order editor derives it after a close or a reopen.
    const char* situacaoPedEditor;
};
const std::vector<CasoSituacao>& casosSituacao();
void inserePedidosSituacao(PGconn* admin);

}  // namespace ordax::test
