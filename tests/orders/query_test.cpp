// The order list's query over real rows: the derived situation, the line totals and which orders
// a user sees.
#include <algorithm>

#include "fixture.h"
#include "pedidos.h"

namespace ordax::test {
namespace {

// Each test inserts orders under numbers of its own, 2001 on in company 1 and 3001 to 3007 in
// company 3, then opens the list for one company with abreEmpresa and reads the rows from
// lista_->MainTable.
class OrderQuery : public OrdersFixture {
  protected:
    // Static functions are not virtual, so this one hides the base's. Without the explicit call
    // the base setup would not run for this suite.
    static void SetUpTestSuite() {
        OrdersFixture::SetUpTestSuite();
        inserePedidosSituacao(admin_);
    }

    // Moves the list's cursor to the order and reads the field from that row. NULL and an empty
    // text both come back as "", while an order the list leaves out gives "<not listed>", so a
    // missing row cannot pass for an empty field.
    std::string campo(int64_t pedido, const char* nome) {
        db::Query& q = lista_->MainTable;
        if (!q.locate("SEQUENCIAL_PEDIDO", db::Value(pedido))) return "<not listed>";
        return q.fieldByName(nome).isNull() ? std::string() : q.fieldByName(nome).asString();
    }
};

TEST_F(OrderQuery, DerivedSituationOfEachCase) {
    criaLista();
    for (int empresa : {1, 2}) {
        abreEmpresa(empresa);
        for (const CasoSituacao& c : casosSituacao()) {
            // The list is opened for one company at a time, so cases of the other wait for their
            // turn. A case for a company other than 1 or 2 would be skipped without a failure.
            if (c.empresa != empresa) continue;
            SCOPED_TRACE(c.caso);
            EXPECT_EQ(campo(c.pedido, "SITUACAO_PED"), c.situacaoPed);
            EXPECT_EQ(campo(c.pedido, "SITUACAO_PEDIDO"), c.situacaoPedido);
            EXPECT_EQ(campo(c.pedido, "CONDICAO_PEDIDO"), c.condicaoPedido);
        }
    }
}

TEST_F(OrderQuery, LineValueWeightAndRemainingMix) {
    // Product 1: kilograms, net weight 2; product 2: units, 0.5. Every line at 10; the order expects 100.
    struct Caso {
        const char* caso;
        int produto;
        const char* tipo;
        double quantidade;
        // Extra columns of the line, matched by position with the values in the next field. Both
        // empty leaves the line with the plain arguments only.
        const char* colunas;
        const char* valores;
        // At price 10, 3 units of net weight 2 make 6 kg and 60; weighed at 7.5 kg they make 75,
        // and so does a stock average of 2.5 (3 x 2.5). Product 2 is priced by the unit: 5 ordered
        // give 50, 4 dispatched give 40.
        double valor;
        // The unit product keeps 5 x 0.5 = 2.5 even when only 4 were dispatched. A stock average
        // of 0 brings a unit line to 0 but leaves a weight line at its own 8.
        double peso;
        // What is left of the 100 expected: 100 - 3 = 97 for a unit line. A weight line of 8
        // counts as 8 / 2 = 4 units and leaves 96, but once dispatched and weighed it takes off
        // the full 8 and leaves 92.
        double restante;
    } casos[] = {
        {"unit line of a kilogram product", 1, "U", 3, "", "", 60.00, 6, 97},
        {"the same dispatched and weighed", 1, "U", 3, "expedido, quantidade_peso", "1, 7.5", 75.00, 7.5, 97},
        {"dispatched unweighed, stock average", 1, "U", 3, "expedido, peso_medio_estoque", "1, 2.5", 75.00,
         7.5, 97},
        {"unit product dispatched in part", 2, "U", 5, "expedido, quantidade_expedido", "1, 4", 40.00, 2.5,
         96},
        {"unit product not dispatched", 2, "U", 5, "", "", 50.00, 2.5, 95},
        {"weight line", 1, "P", 8, "", "", 80.00, 8, 96},
        {"weight line dispatched and weighed", 1, "P", 8, "expedido, quantidade_peso", "1, 8.4", 84.00, 8.4,
         92},
        {"weight line, stock average 0", 1, "P", 8, "peso_medio_estoque", "0", 80.00, 8, 96},
        {"unit line, stock average 0", 1, "U", 3, "peso_medio_estoque", "0", 0.00, 0, 97},
        // The mix still lacks what a cancelled line would have counted.
        {"cancelled line", 2, "U", 5, "rotulo", "'CANCELADO'", 50.00, 2.5, 100},
    };
    std::string s;
    int64_t pedido = 2000;
    for (const Caso& c : casos) {
        ++pedido;
        s += sqlPedido(pedido, 1, "quantidade_prevista = 100") +
             sqlItem(pedido * 10, pedido, c.produto, c.tipo, c.quantidade, 10, c.colunas, c.valores);
    }
    admin(s);
    criaLista();
    abreEmpresa(1);
    pedido = 2000;
    db::Query& q = lista_->MainTable;
    for (const Caso& c : casos) {
        ++pedido;
        SCOPED_TRACE(c.caso);
        // An assertion that ends the test, because the reads below take whatever row the cursor is
        // on.
        ASSERT_TRUE(q.locate("SEQUENCIAL_PEDIDO", db::Value(pedido)));
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asDouble(), c.valor);
        EXPECT_DOUBLE_EQ(q.fieldByName("PESO").asDouble(), c.peso);
        EXPECT_DOUBLE_EQ(q.fieldByName("RESTANTE_MIX_PRODUTO").asDouble(), c.restante);
    }
    // An order without lines: no value, no weight.
    ASSERT_TRUE(q.locate("SEQUENCIAL_PEDIDO", db::Value(int64_t{1004})));
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asDouble(), 0);
    EXPECT_TRUE(q.fieldByName("PESO").isNull());
    // campo would give "" for NULL, so this also proves that the count is a real 0.
    EXPECT_EQ(campo(1004, "QUANTIA_ITENS"), "0");
}

TEST_F(OrderQuery, WhichOrdersAUserSees) {
    // Company 3: orders by region 71 and 72, by team 81 (ORDAX_HOST a member) and 82 (not), one
    // export order, and an order with two invoices. ORDAX_HOST's region is 71; its agent is 7003.
    admin(sqlPedido(3001, 3) +
          sqlPedido(3002, 3, "sequencial_regiao_venda = 72, usuario_digitacao = 'ORDAX_HOST'") +
          sqlPedido(3003, 3, "sequencial_regiao_venda = 72, codigo_representante = 7003") +
          sqlPedido(3004, 3, "id_equipe_venda = 81") +
          sqlPedido(3005, 3, "id_equipe_venda = 81, usuario_digitacao = 'ORDAX_HOST'") +
          sqlPedido(3006, 3, "id_equipe_venda = 82, usuario_digitacao = 'ORDAX_HOST'") + sqlPedido(3007, 3) +
          sqlItem(30021, 3002, 2, "U", 20, 10, "valor_unitario_tabela", "12") + R"SQL(
INSERT INTO ordax_ven.container (id_container, sequencial_pedido) VALUES (1, 3007);
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, numero_nota) VALUES (93001, 3001, 1), (93002, 3001, 2);
INSERT INTO ordax_ven.equipe_venda VALUES (81, '81', 'EQUIPE NORTE'), (82, '82', 'EQUIPE SUL');
INSERT INTO ordax_ven.equipe_venda_usuario VALUES (81, 'ORDAX_HOST', 0);
INSERT INTO ordax_fin.regiao_usuario VALUES ('ORDAX_HOST', 71);
)SQL");
    struct Caso {
        const char* caso;
        // Switch to change for this case, written without a WHERE clause; empty changes nothing.
        const char* ajuste;
        // With 0 the export order 3007 drops out; with 1 it is listed.
        int consulta;
        // With 1 only orders waiting for a price release remain. That is 3002, whose line costs 10
        // against a table price of 12, and only for a user with the release right.
        int somenteAguardando;
        // Ascending, with 3001 twice because each of its invoices makes a row. Without the team
        // switch, 3004 stays hidden while 3005, typed by ORDAX_HOST, shows. 3006 is in no case:
        // typing it does not help, as its team is not the user's.
        std::vector<int64_t> esperado;
    } casos[] = {
        {"every region order", "", 1, 0, {3001, 3001, 3002, 3003, 3005, 3007}},
        {"export orders left out", "", 0, 0, {3001, 3001, 3002, 3003, 3005}},
        {"the user's regions only",
         "UPDATE ordax_rh.funcionario SET visualizar_pedidos = 0",
         1,
         0,
         {3001, 3001, 3005, 3007}},
        {"own orders only",
         "UPDATE ordax_rh.funcionario SET visualiza_pedidos_usuario = 1",
         1,
         0,
         {3002, 3003, 3005}},
        {"the whole team",
         "UPDATE ordax_ven.equipe_venda_usuario SET visualiza_pedido_equipe = 1",
         1,
         0,
         {3001, 3001, 3002, 3003, 3004, 3005, 3007}},
        {"waiting for a price release, without the release right", "", 1, 1, {}},
        {"waiting for a price release, with the release right",
         "UPDATE ordax_rh.funcionario SET permite_liberar_preco_venda = 1",
         1,
         1,
         {3002}},
    };
    // Created once, before any switch is set, so the cases rely on the rights taking effect when
    // abreEmpresa opens the list.
    criaLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Puts every switch back first, so that no case inherits the rights of the one before.
        admin(
            "UPDATE ordax_rh.funcionario SET visualizar_pedidos = 1, visualiza_pedidos_usuario = 0, "
            "permite_liberar_preco_venda = 0 WHERE username = 'ORDAX_HOST';"
            "UPDATE ordax_ven.equipe_venda_usuario SET visualiza_pedido_equipe = 0;");
        // Only the employee table gets the user filter; the team update runs on the whole table.
        // The appended text starts with a space, since the adjustment ends in its value.
        if (*c.ajuste)
            admin(std::string(c.ajuste) + (std::string(c.ajuste).find("funcionario") != std::string::npos
                                               ? " WHERE username = 'ORDAX_HOST'"
                                               : ""));
        abreEmpresa(3, c.consulta, c.somenteAguardando);
        std::vector<int64_t> vistos = chaves();
        // The order of the rows is not under test, but their number is: comparing vectors keeps
        // the duplicate 3001 significant.
        std::sort(vistos.begin(), vistos.end());
        EXPECT_EQ(vistos, c.esperado);
    }
    // The two rows of the order with two invoices carry one invoice each.
    abreEmpresa(3);
    std::vector<std::string> notas;
    db::Query& q = lista_->MainTable;
    // Goes through the rows by index because locate would stop at just one of the two rows that
    // share the key 3001.
    for (int row = 0; row < q.rowCount(); ++row)
        if (q.valueAt(row, q.fieldByName("SEQUENCIAL_PEDIDO").index()).asInt() == 3001)
            notas.push_back(q.valueAt(row, q.fieldByName("NR_NF").index()).asString());
    std::sort(notas.begin(), notas.end());
    EXPECT_EQ(notas, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace ordax::test
