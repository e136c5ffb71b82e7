// The order lines over a real database: the line query as the grid reads it, the order's weight,
// the update object's three statements, a new line's rules, the price pipeline's stand-in, and
// the order editor's negotiated mix and minimum prices as order entry opens the editor.
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "fixture.h"
#include "order_lines/core/item_pedido_sql.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"

namespace ordax::test {
namespace {

using orders::TF_DigitacaoPedidoDetalhe;
using E = TF_DigitacaoPedidoDetalhe;

// Product 3 weighs 4 kg a box and has no stock average; table 2 is the negotiated mix, table 3
// prices by units sold and draws on table 1 as its base.
void insereLinhas(PGconn* admin) {
    exec(admin, R"SQL(
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, codigo_unidade_peso,
                               peso_liquido, sequencial_linha) VALUES (3, 103, 'ALCATRA', 'CX', 'KG', 4, 7);
UPDATE ordax_ven.produto SET sequencial_linha = 7 WHERE sequencial_produto IN (1, 2);
INSERT INTO ordax_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, tipo_qtde_negociada,
                                    variacao_unidade_vendida, sequencial_tabela_preco_base)
VALUES (4, 4, 'TABELA UNIDADES', 'N', 'I', 1, 1);
INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto, quantidade_inicial,
                                  preco_tabela, preco_minimo, preco_maximo, preco_promocao, peso_minimo_negociado) VALUES
  (1, 1, 2, 0, 3.0, 2.8, 3.5, 0, 0),   (2, 1, 3, 0, 20, 18, 25, 19, 0),
  (11, 2, 2, 0, 3.0, 2.9, 3.5, 0, 0),  (12, 2, 2, 80, 3.0, 2.7, 3.5, 0, 40), (13, 2, 2, 100, 3.0, 2.5, 3.5, 0, 60),
  (21, 4, 2, 0, 3.2, 3.1, 3.6, 0, 0),  (22, 4, 2, 20, 3.2, 2.95, 3.6, 0, 0);
INSERT INTO ordax_ven.campanha_fifo VALUES (1, 1, 1, 'CAMPANHA ALCATRA', current_date - 5, current_date + 5);
INSERT INTO ordax_ven.campanha_fifo_item VALUES (1, 3, 17.5);
INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, codigo_representante,
    sequencial_tabela_preco, sequencial_produto, preco_liberado, data_vencimento, venda_liberada, peso_minimo_liberacao)
VALUES (1, 1, 7001, 7002, 1, 1, 9.5, current_date, NULL, 0),
       (2, 1, 7001, 7002, 1, 3, 16, current_date, 1, 10);
INSERT INTO ordax_ven.condicao_desconto (id_condicao_desconto, codigo_empresa, codigo_cliente, desconto_instrucao)
VALUES (1, 1, 7001, 10);
)SQL");
    std::string s;
    // The line table: weight lines of 10 and 0.5 kg, a unit line, a shipped line with two lots on a
    // table of its own, a cancelled line.
    s += sqlPedido(5201, 1, "fechado = 0");
    s += sqlItem(52011, 5201, 3, "P", 10, 5) + sqlItem(52012, 5201, 3, "P", 0.5, 5) +
         sqlItem(52013, 5201, 2, "U", 8, 2.5) +
         sqlItem(52014, 5201, 2, "U", 6, 2.5, "expedido, quantidade_expedido, sequencial_tabela_preco", "1, 5, 2") +
         sqlItem(52015, 5201, 2, "U", 100, 2.5, "rotulo", "'CANCELADO'");
    s += "INSERT INTO ordax_ven.item_pedido_lote VALUES (520141, 52014), (520142, 52014);\n";
    // Only a cancelled line.
    s += sqlPedido(5202, 1, "fechado = 0") + sqlItem(52021, 5202, 2, "U", 4, 2, "rotulo", "'CANCELADO'");
    // Lines the update object writes.
    s += sqlPedido(5203, 1, "fechado = 0") +
         sqlItem(52031, 5203, 2, "U", 5, 3,
                 "quantidade_original, comissao, id_campanha_fifo, rotulo, quantidade_expedido, data_validade",
                 "7, 2.5, 1, 'ROT', 0, NULL");
    // Mix orders: plan 100 with lines of 80; plan 80 reached; a line without a price item; a
    // closed one; a generated one.
    const char* mix = "fechado = 0, sequencial_tabela_preco = 2, quantidade_prevista = ";
    s += sqlPedido(5210, 1, std::string(mix) + "100") + sqlItem(52101, 5210, 2, "U", 50, 3) +
         sqlItem(52102, 5210, 2, "U", 30, 3);
    s += sqlPedido(5211, 1, std::string(mix) + "80") + sqlItem(52111, 5211, 2, "U", 80, 3) +
         sqlItem(52112, 5211, 3, "U", 0, 21);
    s += sqlPedido(5212, 1, std::string(mix) + "80") + sqlItem(52121, 5212, 2, "U", 40, 3) +
         sqlItem(52122, 5212, 2, "U", 40, 3);
    s += sqlPedido(5213, 1, "fechado = 1, sequencial_tabela_preco = 2, quantidade_prevista = 80") +
         sqlItem(52131, 5213, 2, "U", 80, 3);
    s += sqlPedido(5214, 1, std::string(mix) + "0, sequencial_pedido_origem = 5210") +
         sqlItem(52141, 5214, 2, "U", 80, 3);
    // Priced by units sold: a line on the order's table, one on a table of its own.
    s += sqlPedido(5220, 1, "fechado = 0, sequencial_tabela_preco = 4") + sqlItem(52201, 5220, 2, "U", 25, 3) +
         sqlItem(52202, 5220, 2, "U", 4, 3, "sequencial_tabela_preco", "1");
    exec(admin, s);
}

class LineDataset : public OrdersFixture {
  protected:
    static void SetUpTestSuite() {
        abreSessao([](PGconn* a) {
            insereCadastrosPedidos(a);
            insereLinhas(a);
            // The suite's orders lie below the agent's minimum for their species, which would hold
            // the way out of the editor: no minimum here.
            exec(a, "UPDATE ordax_fin.especie_cobranca_repres SET pedido_minimo = 0 WHERE codigo_representante = 7002");
            completaCadastrosParaGravar(a);
        });
    }

    // Opens the order as order entry does ("CA"), lets `olha` see the editor and leaves it.
    void edita(int64_t pedido, const std::function<void(E&)>& olha, const char* origem = "CA") {
        editaPedido(pedido, olha, origem);
    }

    // The lines of an order as the editor's query reads them.
    void abreItens(db::Query& q, db::UpdateSql& u, int64_t pedido) {
        order_lines::preparaItemPedido(q, u);
        q.paramByName("SEQUENCIAL_PEDIDO").setInt(pedido);
        q.paramByName("V_INDICE_DOLAR").setInt(0);
        q.open();
    }

    // The line's column as stored.
    std::string coluna(int64_t item, const std::string& c) {
        return sql("SELECT " + c + " FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = " + std::to_string(item));
    }
    std::string precos(int64_t pedido) {
        return sql("SELECT string_agg(concat_ws(':', valor_unitario, valor_unitario_tabela, valor_unitario_minimo, "
                   "peso_minimo_negociado), ' ' ORDER BY sequencial_item_pedido) FROM ordax_ven.item_pedido "
                   "WHERE sequencial_pedido = " +
                   std::to_string(pedido));
    }
    static double minimo(E& e, int64_t item) {
        EXPECT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item))) << item;
        return e.Q_Item_Pedido.fieldByName("PRECO_MINIMO").asDouble();
    }
    // Every line's minimum price as the grid draws it, without moving to the line.
    static std::vector<double> minimosNaGrade(E& e) {
        const db::Query& q = e.Q_Item_Pedido;
        std::vector<double> m;
        for (int row = 0; row < q.rowCount(); ++row)
            m.push_back(q.valueAt(row, q.fieldByName("PRECO_MINIMO").index()).asDouble());
        return m;
    }
};

TEST_F(LineDataset, TheLineQueryDerivesQuantitiesWeightsValuesAndTotals) {
    db::Query q;
    db::UpdateSql u;
    abreItens(q, u, 5201);
    ASSERT_EQ(q.rowCount(), 5);
    const struct {
        int64_t item;
        const char* unidade;
        const char* descricao;
        int lotes;
        double quantidadeItem, pesoItem, valorTotal, fator;
        int tabela;
    } linhas[] = {{52011, "KG", "QUILOS", 0, 3, 10, 50, 2.5, 1},    {52012, "KG", "QUILOS", 0, 1, 0.5, 2.5, 0.125, 1},
                  {52013, "UN", "UNIDADE", 0, 8, 4, 20, 8, 1},      {52014, "UN", "UNIDADE", 2, 5, 3, 12.5, 5, 2},
                  {52015, "UN", "UNIDADE", 0, 100, 50, 250, 100, 1}};
    int linha = 0;
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.item);
        ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(l.item)));
        EXPECT_EQ(q.fieldByName("NUM_LINHA").asInt(), linha++);
        EXPECT_EQ(q.fieldByName("TIPO_UNIDADE_MEDIDA").asString(), l.unidade);
        EXPECT_EQ(q.fieldByName("DESC_UNIDADE").asString(), l.descricao);
        EXPECT_EQ(q.fieldByName("EXPEDIDO").asInt(), l.lotes);
        EXPECT_DOUBLE_EQ(q.fieldByName("QUANTIDADE_ITEM").asDouble(), l.quantidadeItem);
        EXPECT_DOUBLE_EQ(q.fieldByName("PESO_ITEM").asDouble(), l.pesoItem);
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asDouble(), l.valorTotal);
        EXPECT_DOUBLE_EQ(q.fieldByName("QUANTIDADE_ITEM_FATOR").asDouble(), l.fator);
        // The line's own table, else the order's.
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_TABELA_PRECO").asInt(), l.tabela);
        EXPECT_EQ(q.fieldByName("NUMERO_TABELA").asInt(), l.tabela);
        // Totals without the cancelled line, on every line.
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL_GERAL_PEDIDO").asDouble(), 85);
        EXPECT_DOUBLE_EQ(q.fieldByName("TOTAL_QUANTIDADE_ITEM").asDouble(), 15.625);
    }
    EXPECT_EQ(q.fieldByName("EXPEDIDO_ITEM").asInt(), 0);
    // What a save compares with the stored line.
    const std::vector<std::string> guardadas = q.guardedColumns();
    for (const char* c : {"sequencial_item_pedido", "quantidade", "valor_unitario", "valor_unitario_tabela",
                          "observacao", "rotulo", "quantidade_expedido", "comissao", "data_validade"})
        EXPECT_NE(std::find(guardadas.begin(), guardadas.end(), c), guardadas.end()) << c;

    // An order whose only line is cancelled totals nothing.
    q.close();
    q.paramByName("SEQUENCIAL_PEDIDO").setInt(5202);
    q.open();
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL_GERAL_PEDIDO").asDouble(), 0);
    EXPECT_DOUBLE_EQ(q.fieldByName("TOTAL_QUANTIDADE_ITEM").asDouble(), 0);

    // The order's weight: cancelled lines weigh nothing.
    db::Query peso;
    order_lines::preparaPeso(peso);
    for (const auto& [pedido, kg] : {std::pair<int64_t, double>{5201, 17.5}, {5202, 0}}) {
        peso.close();
        peso.paramByName("sequencial_pedido").setInt(pedido);
        peso.open();
        EXPECT_DOUBLE_EQ(peso.fieldByName("PESO_BRUTO").asDouble(), kg) << pedido;
    }
}

TEST_F(LineDataset, TheUpdateObjectWritesExactlyItsColumns) {
    db::Query q;
    db::UpdateSql u;
    abreItens(q, u, 5203);
    const auto grava = [&] {
        q.post();
        q.applyUpdates();
        q.commitUpdates();
    };
    // A change: shipped quantities and expiry written; commission, original quantity, campaign and
    // label never; empty surcharge and contract switch as 0; the order's own table as none.
    q.edit();
    q.fieldByName("QUANTIDADE").setDouble(6);
    q.fieldByName("COMISSAO").setDouble(9);
    q.fieldByName("ID_CAMPANHA_FIFO").setInt(0);
    q.fieldByName("ROTULO").setValue("CANCELADO");
    q.fieldByName("QUANTIDADE_EXPEDIDO").setDouble(4);
    q.fieldByName("DATA_VALIDADE").setValue(db::Value(db::DateTime(db::Date::fromYmd(2027, 3, 1))));
    q.fieldByName("ACRESCIMO_FINANCEIRO").setValue(db::Value());
    q.fieldByName("DESATIVAR_CONTRATO").setValue(db::Value());
    q.fieldByName("OBSERVACAO").setValue("sem osso");
    q.fieldByName("SEQUENCIAL_TABELA_PRECO").setInt(1);
    grava();
    EXPECT_EQ(coluna(52031, "concat_ws('|', quantidade, comissao, quantidade_original, id_campanha_fifo, rotulo, "
                            "quantidade_expedido, to_char(data_validade, 'YYYY-MM-DD'), acrescimo_financeiro, "
                            "desativar_contrato, observacao, tipo_unidade_medida, "
                            "coalesce(sequencial_tabela_preco, -1))"),
              "6.000|2.5000|7.000|1|ROT|4.000|2027-03-01|0.0000|0|sem osso|U|-1");

    // With commission editing the commission goes too; the client's codes and the note still do,
    // and the original quantity stays.
    u.modifySql = order_lines::comComissao(u.modifySql.text());
    q.edit();
    q.fieldByName("QUANTIDADE").setDouble(8);
    q.fieldByName("COMISSAO").setDouble(3.5);
    q.fieldByName("CODIGO_ITEM_PEDIDO_CLIENTE").setValue("PC-9");
    q.fieldByName("OBSERVACAO").setValue("com osso");
    grava();
    EXPECT_EQ(coluna(52031, "concat_ws('|', quantidade, comissao, quantidade_original, codigo_item_pedido_cliente, "
                            "observacao)"),
              "8.000|3.5000|7.000|PC-9|com osso");

    // A new line: original quantity, commission and campaign at insert, no shipped quantities.
    q.append();
    const std::pair<const char*, db::Value> valores[] = {
        {"SEQUENCIAL_ITEM_PEDIDO", 52032}, {"SEQUENCIAL_PEDIDO", 5203},  {"SEQUENCIAL_PRODUTO", 3},
        {"QUANTIDADE", 12.5},              {"VALOR_UNITARIO", 20.0},     {"TIPO_UNIDADE_MEDIDA", "KG"},
        {"COMISSAO", 1.5},                 {"ID_CAMPANHA_FIFO", 1},      {"QUANTIDADE_EXPEDIDO", 3.0},
        {"ROTULO", "X"},                   {"SEQUENCIAL_TABELA_PRECO", 2}, {"EXPEDIDO_ITEM", 0}};
    for (const auto& [c, v] : valores) q.fieldByName(c).setValue(v);
    grava();
    EXPECT_EQ(coluna(52032, "concat_ws('|', quantidade, quantidade_original, comissao, id_campanha_fifo, "
                            "coalesce(quantidade_expedido, 0), coalesce(rotulo, '-'), tipo_unidade_medida, "
                            "sequencial_tabela_preco, acrescimo_financeiro, desativar_contrato)"),
              "12.500|12.500|1.5000|1|0.000|-|P|2|0.0000|0");

    // A line another connection changed since it was read is refused, and nothing is written.
    admin("UPDATE ordax_ven.item_pedido SET valor_unitario = 3.33 WHERE sequencial_item_pedido = 52031");
    ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(52031)));
    q.edit();
    q.fieldByName("QUANTIDADE").setDouble(99);
    q.post();
    try {
        q.applyUpdates();
        ADD_FAILURE() << "a changed line was written over";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), "40001");
    }
    q.cancelUpdates();
    EXPECT_EQ(coluna(52031, "concat_ws('|', quantidade, valor_unitario)"), "8.000|3.3300");
    // The delete removes the line.
    q.close();
    q.open();
    ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(52032)));
    q.remove();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(coluna(52032, "count(*)"), "0");
}

TEST_F(LineDataset, ThePipelineStandInTakesEachPriceFromItsRows) {
    // Table, product, client, quantity, campaign: the prices the pipeline gives.
    const struct {
        const char* caso;
        int tabela, produto, cliente;
        double quantidade;
        int campanha;
        const char* esperado;  // venda|tabela|liberado|acordo|maximo|minimo|minimo tabela|base|promocao|fifo|peso
    } casos[] = {
        {"tier of the mix", 2, 2, 7004, 90, 0, "1|3.0000|0|0|3.5000|2.7000|2.9000|0|0.0000|0|40.000"},
        {"first tier", 2, 2, 7004, 10, 0, "1|3.0000|0|0|3.5000|2.9000|2.9000|0|0.0000|0|0.000"},
        {"base table", 4, 2, 7004, 25, 0, "1|3.2000|0|0|3.6000|2.9500|3.1000|3.0000|0.0000|0|0.000"},
        {"agreement and campaign", 1, 3, 7001, 5, 1, "1|20.0000|0|18.0000|25.0000|18.0000|18.0000|0|19.0000|17.5000|0.000"},
        {"release for the quantity", 1, 3, 7001, 10, 0,
         "1|20.0000|16.0000|18.0000|25.0000|18.0000|18.0000|0|19.0000|0|0.000"},
        {"release forces the sale", 1, 1, 7001, 1, 0, "1|0|9.5000|0|0|0|0|0|0|0|0"},
        {"nothing on the table", 1, 1, 7004, 1, 0, "0|0|0|0|0|0|0|0|0|0|0"},
    };
    for (const auto& c : casos) {
        const std::string r = sql(
            "SELECT concat_ws('|', venda_liberada, preco_tabela, preco_liberado, preco_acordo, preco_maximo, "
            "preco_minimo, preco_minimo_tabela, preco_base, preco_promocao, preco_fifo, peso_minimo_negociado) "
            "FROM ordax_ven.pkg_tabela_preco__ppl_tabela_preco(" +
            std::to_string(c.tabela) + ", " + std::to_string(c.produto) + ", 1, " + std::to_string(c.cliente) +
            ", 1, current_date, 7, 71, 7002, 1, NULL, 0, " + std::to_string(c.quantidade) + ", 0, " +
            std::to_string(c.campanha) + ")");
        EXPECT_EQ(r, c.esperado) << c.caso;
    }
    EXPECT_EQ(sql("SELECT concat_ws('|', tabela_preco_base, numero_tabela_base, sequencial_produto_base) FROM "
                  "ordax_ven.pkg_tabela_preco__ppl_tabela_preco(4, 2, 1, 7004, 1, current_date, 7, 71, 7002, 1, "
                  "NULL, 0, 1, 0, 0)"),
              "1|1|2");
    // A product the base table does not hold: the base table, no base product.
    EXPECT_EQ(sql("SELECT concat_ws('|', tabela_preco_base, numero_tabela_base, "
                  "coalesce(sequencial_produto_base, -1)) FROM ordax_ven.pkg_tabela_preco__ppl_tabela_preco(4, 1, 1, "
                  "7004, 1, current_date, 7, 71, 7002, 1, NULL, 0, 1, 0, 0)"),
              "1|1|-1");
}

TEST_F(LineDataset, ANewLineIsRefusedOrStartsWithItsDefaults) {
    edita(5201, [&](E& e) {
        db::Query& q = e.Q_Item_Pedido;
        const int linhas = q.rowCount();
        // A client blocked at the state tax authority, then a mix order without its plan: the
        // dataset stays as it was.
        e.campo("SITUACAO_SINTEGRA").setValue("B");
        script_->answer(ui::mrOk);
        EXPECT_THROW(q.append(), db::SilentAbort);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz");
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
        EXPECT_EQ(q.state(), db::DatasetState::Browse);
        EXPECT_EQ(q.rowCount(), linhas);
        e.campo("SITUACAO_SINTEGRA").setValue("H");
        lista_->vExibirQtdeNegociadaMixProduto = true;
        e.campo("QUANTIDADE_PREVISTA").setValue(db::Value());
        script_->answer(ui::mrOk);
        EXPECT_THROW(q.append(), db::SilentAbort);
        EXPECT_NE(script_->last().text.indexOf("não foi informado a Quantidade Prevista!"), -1);
        EXPECT_EQ(q.rowCount(), linhas);
        lista_->vExibirQtdeNegociadaMixProduto = false;

        // The defaults: a key, the order, units, no discount nor cost, reader shipping.
        q.append();
        EXPECT_EQ(q.state(), db::DatasetState::Insert);
        EXPECT_GT(q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asInt(), 0);
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_PEDIDO").asInt(), 5201);
        EXPECT_EQ(q.fieldByName("TIPO_UNIDADE_MEDIDA").asString(), "U");
        EXPECT_EQ(q.fieldByName("DESCONTO").asDouble(), 0);
        EXPECT_EQ(q.fieldByName("PRECO_CUSTO").asDouble(), 0);
        EXPECT_EQ(q.fieldByName("DESATIVAR_CONTRATO").asDouble(), 0);
        EXPECT_EQ(q.fieldByName("MODO_EMBARQUE").asString(), "L");
        EXPECT_EQ(q.fieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").asInt(), 0);
        q.cancel();
        // Manual shipping under the simplified manual process or with the return-note panel.
        lista_->ProcessoSimplificadoExpedicaoManual = true;
        q.append();
        EXPECT_EQ(q.fieldByName("MODO_EMBARQUE").asString(), "B");
        q.cancel();
        lista_->ProcessoSimplificadoExpedicaoManual = false;
        e.pnlNotaDevolucao->setVisible(true);
        q.append();
        EXPECT_EQ(q.fieldByName("MODO_EMBARQUE").asString(), "B");
        q.cancel();

        // Without its sequence a line cannot start: the message, and no row.
        admin("ALTER SEQUENCE ordax_ven.sq_item_pedido RENAME TO sq_item_pedido_fora");
        try {
            q.append();
            ADD_FAILURE() << "a line started without a key";
        } catch (const std::exception& x) {
            EXPECT_NE(std::string(x.what()).find("não existe!"), std::string::npos) << x.what();
        }
        admin("ALTER SEQUENCE ordax_ven.sq_item_pedido_fora RENAME TO sq_item_pedido");
        EXPECT_EQ(q.state(), db::DatasetState::Browse);
        EXPECT_EQ(q.rowCount(), linhas);
    });
    // Same-day production under the "METODO_J" invoicing.
    admin("UPDATE ordax.config_ordax SET calculo_faturamento = 'METODO_J'");
    edita(5201, [&](E& e) {
        e.Q_Item_Pedido.append();
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").asInt(), 1);
        e.Q_Item_Pedido.cancel();
    });
    admin("UPDATE ordax.config_ordax SET calculo_faturamento = NULL");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LineDataset, TotalsShowThreeDecimalsOnlyForTheCountryWithItsIndex) {
    edita(5201, [](E& e) {
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("VALOR_TOTAL").displayFormat(), "#,###,###,##0.00");
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("VALOR_TOTAL_GERAL_PEDIDO").displayFormat(), "###,##0.00");
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("QUANTIDADE_ITEM").displayFormat(), "###,##0.#");
        EXPECT_EQ(e.Q_Peso.fieldByName("PESO_BRUTO").displayText(), "17,500");
    });
    admin("INSERT INTO ordax_fin.indice (codigo_indice, descricao, cotacao) VALUES (9, 'DOLAR', 1);"
          "UPDATE ordax_ven.tabela_preco SET codigo_indice = 9, codigo_empresa = 1 WHERE sequencial_tabela_preco = 1;"
          "UPDATE ordax.config_ordax SET codigo_pais_empresa = 5860, moeda_estrangeira1 = 9");
    edita(5201, [](E& e) {
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("VALOR_TOTAL").displayFormat(), "###,###0.000");
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("VALOR_TOTAL_GERAL_PEDIDO").displayFormat(), "###,##0.000");
    });
    // The country without the index's currency: two decimals.
    admin("UPDATE ordax.config_ordax SET moeda_estrangeira1 = 8");
    edita(5201, [](E& e) {
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("VALOR_TOTAL").displayFormat(), "#,###,###,##0.00");
    });
    admin("UPDATE ordax.config_ordax SET codigo_pais_empresa = 1058, moeda_estrangeira1 = NULL;"
          "UPDATE ordax_ven.tabela_preco SET codigo_indice = NULL WHERE sequencial_tabela_preco = 1");
}

TEST_F(LineDataset, MinimumPricesLiveInTheGridOnly) {
    const std::string antes = precos(5220) + precos(5210);
    // Units sold: each line's own count on its own table, or the order's, asked once per line as
    // the editor shows the order.
    int pipeline = 0;
    dm_->Database1.onStatementSent = [&](const db::Connection::SentStatement& x) {
        pipeline += x.sql.find("PKG_TABELA_PRECO__PPL_TABELA_PRECO") != std::string::npos;
    };
    edita(5220, [&](E& e) {
        dm_->Database1.onStatementSent = nullptr;
        EXPECT_EQ(pipeline, 2);
        EXPECT_EQ(minimosNaGrade(e), (std::vector<double>{2.95, 2.8}));
        EXPECT_DOUBLE_EQ(minimo(e, 52201), 2.95);
        EXPECT_DOUBLE_EQ(minimo(e, 52202), 2.8);
        EXPECT_FALSE(e.Q_Item_Pedido.updatesPending());
        EXPECT_EQ(e.Q_Item_Pedido.state(), db::DatasetState::Browse);
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("PRECO_MINIMO").displayText(), "2,8000");
    });
    dm_->Database1.onStatementSent = nullptr;
    // The mix: the plan, unless the lines passed it.
    edita(5210, [&](E& e) {
        EXPECT_DOUBLE_EQ(minimo(e, 52101), 2.5);
        EXPECT_DOUBLE_EQ(minimo(e, 52102), 2.5);
        EXPECT_DOUBLE_EQ(e.campo("RESTANTE_MIX_PRODUTO").asDouble(), 20);
        EXPECT_FALSE(e.MainTable->modified());
        // A plan of 90 falls in the tier of 80: every line shows its minimum, the current one too.
        e.campo("QUANTIDADE_PREVISTA").setDouble(90);
        e.edtQuantidadePrevistaExit();
        EXPECT_EQ(minimosNaGrade(e), (std::vector<double>{2.7, 2.7}));
        e.MainTable->cancel();
    });
    EXPECT_EQ(precos(5220) + precos(5210), antes);
    // A closed order computes none.
    edita(5213, [&](E& e) { EXPECT_DOUBLE_EQ(minimo(e, 52131), 0); });
}

TEST_F(LineDataset, TheMixGroupFollowsTheOrder) {
    // Closed: shown, read-only, the button off.
    edita(5213, [](E& e) {
        EXPECT_TRUE(e.gbQtdeNegociadaMixProduto->isVisibleTo(&e));
        EXPECT_TRUE(e.edtQuantidadePrevista->isReadOnly());
        EXPECT_FALSE(e.B_Calcular->isEnabled());
        EXPECT_TRUE(e.QuantidadePrevista_OK);
    });
    // Generated from another order: never shown, and its plan is no check.
    edita(5214, [](E& e) {
        EXPECT_FALSE(e.gbQtdeNegociadaMixProduto->isVisibleTo(&e));
        EXPECT_TRUE(e.QuantidadePrevista_OK);
    });
    // Open: editable, the button on; leaving a complete new header's plan adds the first line.
    edita(5210, [](E& e) {
        EXPECT_TRUE(e.gbQtdeNegociadaMixProduto->isVisibleTo(&e));
        EXPECT_FALSE(e.edtQuantidadePrevista->isReadOnly());
        EXPECT_TRUE(e.B_Calcular->isEnabled());
        e.campo("QUANTIDADE_PREVISTA").setDouble(90);
        e.edtQuantidadePrevistaExit();
        EXPECT_DOUBLE_EQ(e.campo("RESTANTE_MIX_PRODUTO").asDouble(), 10);
        const auto cabecalhoCompleto = [&] {
            e.Agente_OK = e.Cliente_OK = e.Categoria_OK = e.DataEntrega_OK = e.TabelaPreco_OK =
                e.CondicaoPagamento_OK = e.EspeciePagamento_OK = e.NotaDevolucao_Ok = true;
        };
        cabecalhoCompleto();
        QObject::disconnect(e.B_Adiciona, &QPushButton::clicked, nullptr, nullptr);
        QSignalSpy adiciona(e.B_Adiciona, &QPushButton::clicked);
        e.edtQuantidadePrevistaExit();
        EXPECT_EQ(adiciona.count(), 0);  // a header being changed is not a new one
        e.MainTable->cancel();
        e.MainTable->append();
        e.campo("QUANTIDADE_PREVISTA").setDouble(40);
        // The new header's client and mix table entered.
        cabecalhoCompleto();
        e.lista().vExibirQtdeNegociadaMixProduto = true;
        ASSERT_EQ(e.MainTable->state(), db::DatasetState::Insert);
        EXPECT_TRUE(e.B_Adiciona->isEnabled());
        e.edtQuantidadePrevistaExit();
        EXPECT_EQ(adiciona.count(), 1);
        EXPECT_TRUE(e.QuantidadePrevista_OK);
        e.MainTable->cancel();
    });
}

TEST_F(LineDataset, CalcularSetsEveryLineToTheMinimumOfThePlanOrNone) {
    const std::string antes = precos(5210);
    // Below the plan: the question; No changes nothing.
    edita(5210, [&](E& e) {
        script_->answer(ui::mrNo);
        QTest::mouseClick(e.B_Calcular, Qt::LeftButton);
        EXPECT_NE(script_->last().text.indexOf("A Quantidade Prevista Negociada não foi atingida"), -1);
        EXPECT_EQ(precos(5210), antes);
        EXPECT_DOUBLE_EQ(e.campo("QUANTIDADE_PREVISTA").asDouble(), 100);
    });
    EXPECT_EQ(sql("SELECT quantidade_prevista FROM ordax_ven.pedido WHERE sequencial_pedido = 5210"), "100.000");
    // Yes: the plan becomes the lines' 80, nothing remains, each price the minimum for 80.
    edita(5210, [&](E& e) {
        script_->answer(ui::mrYes);
        QTest::mouseClick(e.B_Calcular, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(e.campo("QUANTIDADE_PREVISTA").asDouble(), 80);
        EXPECT_DOUBLE_EQ(e.campo("RESTANTE_MIX_PRODUTO").asDouble(), 0);
        EXPECT_EQ(minimosNaGrade(e), (std::vector<double>{2.7, 2.7}));
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(52101)));
        EXPECT_DOUBLE_EQ(e.Q_Item_Pedido.fieldByName("VALOR_UNITARIO").asDouble(), 2.7);
    });
    EXPECT_EQ(sql("SELECT quantidade_prevista FROM ordax_ven.pedido WHERE sequencial_pedido = 5210"), "80.000");
    EXPECT_EQ(precos(5210), "2.7000:2.9000:2.7000:40.000 2.7000:2.9000:2.7000:40.000");
    // The plan reached: no question; a line without a minimum keeps its prices.
    edita(5211, [&](E& e) { QTest::mouseClick(e.B_Calcular, Qt::LeftButton); });
    EXPECT_EQ(precos(5211), "2.7000:2.9000:2.7000:40.000 21.0000");
    // A line another clerk changed meanwhile: refused, every line as it was.
    edita(5212, [&](E& e) {
        admin("UPDATE ordax_ven.item_pedido SET observacao = 'outro' WHERE sequencial_item_pedido = 52122");
        const std::string meio = precos(5212);
        try {
            e.btnCalcularClick();
            ADD_FAILURE() << "a changed line was recomputed";
        } catch (const db::DbError& x) {
            EXPECT_EQ(x.sqlState(), "40001");
        }
        EXPECT_EQ(precos(5212), meio);
        EXPECT_FALSE(e.Q_Item_Pedido.controlsDisabled());
    });
    EXPECT_EQ(precos(5212), "3.0000 3.0000");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

}  // namespace
}  // namespace ordax::test
