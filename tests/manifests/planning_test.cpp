// Day planning on the manifest list: the sector figures and the orders still on no manifest, the
// planned manifests of the day, and moving orders onto them and off them.
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <map>

#include "fixture.h"
#include "framework/u_ordax.h"
#include "platform/db/messages.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/num_edit.h"

using namespace ordax;
using namespace ordax::test;

namespace {

// The rows seeded for the suite are shared by its tests. A test that puts seeded orders on a
// manifest or changes their state puts them back at its end, because the next test expects 70011,
// 70022 and 70023 closed, active and on no manifest.
class DayPlanning : public ManifestFixture {
  protected:
    // This static method hides the base fixture's, and GoogleTest calls only this one, so it has
    // to run the base setup itself. That must come first: the rows below are written over admin_
    // and refer to base rows such as sector 1.
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // Clients 7001 and 7002 belong to sector 1, while 7003 and 7004 have none. Order 70012 is
        // cancelled and 70013 is not closed, so both stay out of the expected figures. Sector 3 is
        // inactive, to show that it is not listed.
        exec(admin_, R"SQL(
INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, ativo) VALUES
  (2, 'S2', 'Setor Sul', 1), (3, 'S3', 'Setor Inativo', 0);
INSERT INTO ordax_ven.janela_entrega VALUES (3, 'Manhã', 1);
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, id_setor_entrega, id_janela_entrega) VALUES
  (7001, 'CLIENTE UM LTDA', 'UM', 1, 3), (7002, 'CLIENTE DOIS LTDA', 'DOIS', 1, NULL),
  (7003, 'CLIENTE TRES LTDA', 'TRES', NULL, 5), (7004, 'CLIENTE QUATRO LTDA', 'QUATRO', NULL, NULL);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido, peso_bruto, quantidade_caixa)
  VALUES (701, 701, 'CARNE', 'CX', 4, 5, 1);
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (1, 'BOLETO'), (2, 'DINHEIRO')
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca, pedido_minimo) VALUES (1, 1, 1000);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
  codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_categoria_pedido,
  id_especie_cobranca) VALUES
  (70011, 1, 11, 7001, 'A', 1, 1, 1, 1, 1, 1), (70021, 1, 21, 7002, 'A', 1, 1, 1, 1, 1, 1),
  (70031, 1, 31, 7003, 'A', 1, 1, 1, 1, 1, 1), (70041, 1, 41, 7004, 'A', 1, 1, 1, 1, 1, 1),
  (70012, 1, 12, 7001, 'C', 1, 1, 1, 1, 1, 1), (70013, 1, 13, 7001, 'A', 0, 1, 1, 1, 1, 1),
  (70022, 1, 22, 7002, 'A', 1, 1, 1, 1, 1, 1), (70023, 1, 23, 7002, 'A', 1, 1, 1, 1, 1, 1);
-- 70011: a shipped line by its weight (100) and a unit line by its average weight (2 x 5);
-- 70021 and 70041 weigh their quantity; 70031 is shipped without weight: its gross line weight.
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
  expedido, quantidade, quantidade_peso, quantidade_peso_bruto, peso_medio_estoque, valor_unitario, quantidade_faturar) VALUES
  (1, 70011, 701, 'P', 1, 100, 100, NULL, NULL, 10, 100), (2, 70011, 701, 'U', 0, 2, 0, NULL, 5, 10, 2),
  (3, 70021, 701, 'P', 0, 50, 0, NULL, NULL, 10, 50), (4, 70031, 701, 'P', 1, 30, 0, 30, NULL, 10, 30),
  (5, 70041, 701, 'P', 0, 20, 0, NULL, NULL, 10, 20), (6, 70012, 701, 'P', 0, 9, 0, NULL, NULL, 10, 9),
  (7, 70013, 701, 'P', 0, 9, 0, NULL, NULL, 10, 9), (8, 70022, 701, 'P', 0, 200, 0, NULL, NULL, 10, 200),
  (9, 70023, 701, 'P', 0, 150, 0, NULL, NULL, 10, 150);
)SQL");
    }

    // After this call the sector list and the planned manifests are already read: tests locate
    // rows in them straight away. A test therefore inserts its own rows first. The available
    // orders are read separately, through AbrePedidoDisponivel.
    void abrePlanejamento() {
        abreLista();
        lista_->PageControl->setCurrentWidget(lista_->TabPlanejamento);
    }
    // Turns a dataset into one string per row, in the dataset's own order, so that a single
    // comparison checks values, row count and sorting together. It reads by row index and does not
    // locate or step through rows.
    static std::vector<std::string> linhas(db::Query& q, std::initializer_list<const char*> campos) {
        std::vector<std::string> r;
        for (int i = 0; i < q.rowCount(); ++i) {
            std::string s;
            for (const char* c : campos) {
                const db::Value v = q.valueAt(i, q.fieldByName(c).index());
                // Null becomes "-", which keeps it apart from an empty text and from 0. Numbers
                // use the 'g' format with 12 digits, which drops trailing zeros: 4.0 gives "4" and
                // 126.25 stays "126.25".
                const std::string t = v.isNull() ? std::string("-")
                                      : v.kind() == db::ValueKind::Text
                                          ? v.asString()
                                          : QString::number(v.asDouble(), 'g', 12).toStdString();
                s += (s.empty() ? "" : "|") + t;
            }
            r.push_back(s);
        }
        return r;
    }
    // Marks one row as chosen, as a tick in the grid would. The row must be in the list as last
    // read, and it becomes the current row. The edit is posted at once, so the buttons find the
    // mark in the dataset.
    void marca(db::Query& q, const char* campo, double valor) {
        // A failed ASSERT leaves only this helper. The calling test carries on with the row
        // unmarked and the failure recorded.
        ASSERT_TRUE(q.locate(campo, db::Value(valor)));
        q.edit();
        q.fieldByName("SELECIONADO").setInt(1);
        q.post();
    }
    // Reads the order from the database, not from a dataset, so it shows what was really written.
    // The text in c goes into the query as it is and may be an expression: "sequencial_romaneio ||
    // '/' || ordem_carregamento" gives "7100/5". One null part makes the whole expression null,
    // hence "-".
    std::string pedido(double p, const std::string& c) {
        // The cast to an integer is needed because std::to_string on a double would give
        // "70011.000000".
        return sql(
            "SELECT COALESCE(CAST(" + c +
            " AS text), '-') FROM ordax_ven.pedido WHERE sequencial_pedido = " + std::to_string(int64_t(p)));
    }
};

TEST_F(DayPlanning, SectorFiguresFollowTheWindowAndTheSectorFilter) {
    abrePlanejamento();
    struct Caso {
        // 0 means no window filter: the box is left unticked.
        int janela;
        // True also lists active sectors without orders, which is where "Setor Sul|0|0|0" comes
        // from. The inactive sector 3 is missing even then.
        bool todos;
        // Setor Norte has orders 70011, 70021, 70022 and 70023 from two clients, weighing 110 + 50
        // + 200 + 150 = 510. Under window 3 only client 7001 is left, with one order of 110. The
        // row without sector is 30 + 20 = 50 in each case.
        std::vector<std::string> setores;  // description|orders|clients|weight
    } casos[] = {
        {0, false, {"Sem Setor Definido|2|2|50", "Setor Norte|4|2|510"}},
        // Window 3 counts only its clients, except on the row of clients without sector.
        {3, false, {"Sem Setor Definido|2|2|50", "Setor Norte|1|1|110"}},
        {0, true, {"Sem Setor Definido|2|2|50", "Setor Norte|4|2|510", "Setor Sul|0|0|0"}},
    };
    // The cases run on one open page, so each sets both filters again and inherits nothing from
    // the case before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        // setChecked() does not emit clicked(), so the click handler is called by hand on the next
        // line.
        lista_->cbJanela->setChecked(c.janela != 0);
        lista_->cbJanelaClick();
        // The number is set before the radio button is clicked. That click() emits clicked() even
        // if the button is already checked. No AbreSetorEntrega call follows, so the controls' own
        // handlers have to refresh the figures.
        lista_->edtJanela->SetValue(c.janela);
        (c.todos ? lista_->rbSetorTodos : lista_->rbSetorComPedidos)->click();
        std::vector<std::string> r;
        for (auto& l :
             linhas(lista_->Q_SetorEntrega, {"DESCRICAO", "QTDE_PEDIDO", "TOTAL_ENTREGAS", "PESO_BRUTO"}))
            r.push_back(l);
        // The comparison also fixes the order of the rows, with the one for clients without sector
        // first.
        EXPECT_EQ(r, c.setores);
    }
}

// The cases build on each other and their order matters: the second species row joins the one from
// the case before, and the registry states come on top of both. Only the last case resets the
// registry states before it sets its own condition.
TEST_F(DayPlanning, AvailableOrdersKeepTheMinimumAndTheRegistryAndTheUsersOwn) {
    const std::string usuario = framework::UsuarioBanco().toStdString();
    struct Caso {
        const char* nome;
        // An empty text means nothing to prepare. A null pointer marks the case whose SQL needs
        // the user's name, which is known only at run time, so it is built in the loop.
        const char* arranjo;
        // Order 70011 is worth 100 x 10 + 2 x 10 = 1020, just above the minimum. With exactly one
        // species row for client 7002 the order of 500 appears as well; with a second row it is
        // gone again.
        std::vector<std::string> pedidos;
    } casos[] = {
        // 70021 (500) is below the agent's minimum of 1000, 70022 (2000) and 70023 (1500) are not.
        {"minimum", "", {"11", "22", "23"}},
        {"one species row",
         "INSERT INTO ordax_fin.especie_cobranca_cliente VALUES (7002, 1)",
         {"11", "21", "22", "23"}},
        {"two species rows",
         "INSERT INTO ordax_fin.especie_cobranca_cliente VALUES (7002, 2)",
         {"11", "22", "23"}},
        {"registry states",
         "UPDATE ordax_ven.pedido SET situacao_sintegra = CASE sequencial_pedido WHEN 70022 THEN 'N' "
         "WHEN 70023 THEN 'B' ELSE 'S' END",
         {"11"}},
        {"own orders", nullptr, {"11"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The braces matter: without them the else would belong to the inner test for an empty
        // text, and the user's case would never run.
        if (c.arranjo) {
            if (*c.arranjo) admin(c.arranjo);
        } else
            admin("UPDATE ordax_rh.funcionario SET visualiza_pedidos_usuario = 1 WHERE username = '" +
                  usuario +
                  "';"
                  "UPDATE ordax_ven.pedido SET situacao_sintegra = NULL, usuario_digitacao = CASE "
                  "sequencial_pedido "
                  "WHEN 70011 THEN '" +
                  usuario + "' ELSE 'OUTRO' END");
        // The list is opened anew in each case, so that both the changed orders and the changed
        // user setting are read.
        abrePlanejamento();
        // The available orders are those of the current sector row, so the row has to be located
        // before they are read. That is why orders 31 and 41, whose clients have no sector, are
        // not expected.
        ASSERT_TRUE(lista_->Q_SetorEntrega.locate("DESCRICAO", db::Value(std::string("Setor Norte"))));
        lista_->AbrePedidoDisponivel();
        EXPECT_EQ(linhas(lista_->Q_PedidoDisponivel, {"NUMERO_PEDIDO"}), c.pedidos);
    }
    // Later tests need 70022 and 70023 among the available orders. With states N and B, or with
    // the user limited to their own orders, they would be missing.
    admin("UPDATE ordax_rh.funcionario SET visualiza_pedidos_usuario = 0 WHERE username = '" + usuario +
          "'; DELETE FROM ordax_fin.especie_cobranca_cliente;"
          "UPDATE ordax_ven.pedido SET situacao_sintegra = NULL, usuario_digitacao = NULL");
}

// Checks the calculated columns of the planned manifests: where the capacity comes from, the
// totals of the orders on board, and which manifests are listed at all.
TEST_F(DayPlanning, PlannedManifestFigures) {
    // Vehicle and carrier get different capacities, 5000/30 and 8000/40, so a row shows which of
    // the two was used. No vehicle has code 999. Manifests 7301 and 7302 carry no orders, so their
    // totals must come out as 0 and not as null.
    admin(R"SQL(
UPDATE ordax_fro.equipamento SET capacidade_carga = 5000, capacidade_m3 = 30 WHERE codigo_equipamento = 100;
UPDATE ordax_ven.transportadora SET capacidade_carga = 8000, capacidade_m3 = 40 WHERE sequencial_transportadora = 10;
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido, peso_bruto,
  quantidade_caixa, codigo_material, volume, quantidade_embalagem) VALUES
  (702, 702, 'BIFE', 'CX', 2, 2.5, 1, 9, 0.01, 1), (703, 703, 'BIFE 4UN', 'CX', 8, 10, 4, 9, 0.04, 4);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, tipo_transporte, codigo_veiculo,
  sequencial_transportadora) VALUES
  (7300, 1, localtimestamp(0), 'PR', 100, 10), (7301, 1, localtimestamp(0), 'PR', 999, 10),
  (7302, 1, localtimestamp(0), 'TE', 100, 10), (7303, 1, localtimestamp(0), 'PR', 100, 10);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
  sequencial_romaneio, ordem_carregamento) VALUES
  (73001, 1, 731, 7001, 'A', 1, 7300, 3), (73031, 1, 733, 7002, 'F', 1, 7303, 1);
-- (a) shipped, one per box: its weight; (b) unshipped, one per box: by the product; (c) and (d)
-- four per box: two whole boxes and two units, weighed as the single-unit product.
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
  expedido, quantidade, quantidade_peso, quantidade_faturar, valor_unitario) VALUES
  (731, 73001, 702, 'P', 1, 100, 100, 100, 1), (732, 73001, 702, 'U', 0, 10, 0, 10, 1),
  (733, 73001, 703, 'U', 0, 10, 0, 10, 1);
)SQL");
    abrePlanejamento();
    // Keyed by manifest number, so that other manifests of the day and the order of the rows do
    // not matter. The key is the first four characters of the line, which works because these
    // numbers have four digits.
    std::map<std::string, std::string> figuras;
    for (const auto& l : linhas(lista_->Q_RomaneioPlanejado,
                                {"SEQUENCIAL_ROMANEIO", "QUANTIDADE_TOTAL", "QUANTIDADE_ENTREGAS",
                                 "VALOR_TOTAL", "CAPACIDADE_CARGA", "CAPACIDADE_M3", "PESO_BRUTO",
                                 "PESO_LIQUIDO", "VOLUME_M3", "CAPACIDADE_DISPONIVEL", "ORDEM_CARREGAMENTO"}))
        figuras[l.substr(0, 4)] = l;
    // One order for one client, worth 100 + 10 + 10 = 120 at a price of 1. The free capacity is
    // the vehicle's 5000 less the gross weight of 126.25, which gives 4873.75. The final 3 is the
    // loading position of its order.
    EXPECT_EQ(figuras["7300"], "7300|1|1|120|5000|30|126.25|125|1.275|4873.75|3");
    // A vehicle not found: the carrier's capacity; a third party's: always the carrier's.
    EXPECT_EQ(figuras["7301"], "7301|0|0|0|8000|40|0|0|0|8000|0");
    // Here the vehicle exists and still does not count: transport type TE takes the carrier's
    // 8000, although vehicle 100 would give 5000.
    EXPECT_EQ(figuras["7302"], "7302|0|0|0|8000|40|0|0|0|8000|0");
    // An order invoiced away ('F') takes its manifest out of planning.
    EXPECT_EQ(figuras.count("7303"), 0u);
    // Items go before their orders and orders before their manifests, so no row is left pointing
    // at one already deleted.
    admin(
        "DELETE FROM ordax_ven.item_pedido WHERE sequencial_item_pedido IN (731, 732, 733);"
        "DELETE FROM ordax_ven.pedido WHERE sequencial_pedido IN (73001, 73031);"
        "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio BETWEEN 7300 AND 7303");
}

// Shows that the button asks before it creates anything, and that the marks outlive a No: the
// second click finds both sectors still chosen.
TEST_F(DayPlanning, PlusCreatesOneReleasedManifestPerChosenSector) {
    abrePlanejamento();
    const std::string antes = sql("SELECT count(*) FROM ordax_ven.romaneio");
    marca(lista_->Q_SetorEntrega, "ID_SETOR_ENTREGA", 1);
    // Id 0 is the list's row for clients without a sector. On the manifest it is saved as a null
    // sector, not as 0.
    marca(lista_->Q_SetorEntrega, "ID_SETOR_ENTREGA", 0);
    script_->answer(ui::mrNo);
    QTest::mouseClick(lista_->btnAdicionarRomaneio, Qt::LeftButton);
    // The answer No must leave the table as it was, so the count is compared with the one taken
    // before the click.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.romaneio"), antes);

    script_->answer(ui::mrYes);
    QTest::mouseClick(lista_->btnAdicionarRomaneio, Qt::LeftButton);
    // The condition takes the two highest numbers, which are the two manifests just created.
    // concat_ws skips nulls, so the missing sector is turned into -1 to keep its place. The sector
    // marked last comes first, so the manifests follow the list and not the order of marking. A
    // row without sector code leaves " - " at the start of the description.
    EXPECT_EQ(
        sql("SELECT string_agg(concat_ws('|', COALESCE(id_setor_entrega, -1), liberado, observacoes, "
            "codigo_modalidade_frete), ';' ORDER BY sequencial_romaneio) FROM ordax_ven.romaneio "
            "WHERE sequencial_romaneio > (SELECT max(sequencial_romaneio) - 2 FROM ordax_ven.romaneio)"),
        "-1|1| - Sem Setor Definido|0;1|1|S1 - Setor Norte|0");
    // Once the manifests exist the marks are gone, so another click would not create the same ones
    // again.
    for (auto& l : linhas(lista_->Q_SetorEntrega, {"SELECIONADO"})) EXPECT_EQ(l, "0");
    // The numbers come from the sequence and are not known here, so the new manifests are found by
    // today's date and the " - " in their description.
    admin(
        "DELETE FROM ordax_ven.romaneio WHERE CAST(data AS date) = CURRENT_DATE AND observacoes LIKE '% - "
        "%'");
}

TEST_F(DayPlanning, OrdersMoveOntoThePlannedManifestAndOffIt) {
    // Manifest 7100 already holds an order at position 4, so the first order added has to get 5
    // and not 1. Manifest 7101 is dated yesterday and only serves as the place where the other
    // user puts order 70022.
    admin(
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, liberado, observacoes) "
        "VALUES (7100, 1, localtimestamp(0), 1, 'PLANEJADO'), (7101, 1, localtimestamp(0) - interval '1 "
        "day', 0, 'OUTRO');"
        "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, "
        "fechado, "
        "sequencial_romaneio, ordem_carregamento) VALUES (71001, 1, 99, 7001, 1, 7100, 4)");
    abrePlanejamento();
    // The move works on the current rows: this one is the target manifest, and the sector located
    // next decides which orders are offered.
    ASSERT_TRUE(lista_->Q_RomaneioPlanejado.locate("SEQUENCIAL_ROMANEIO", db::Value(7100.0)));
    ASSERT_TRUE(lista_->Q_SetorEntrega.locate("DESCRICAO", db::Value(std::string("Setor Norte"))));
    lista_->AbrePedidoDisponivel();
    for (double p : {70011.0, 70022.0, 70023.0}) marca(lista_->Q_PedidoDisponivel, "SEQUENCIAL_PEDIDO", p);
    // Another user puts 70022 on a manifest after the page was read.
    admin("UPDATE ordax_ven.pedido SET sequencial_romaneio = 7101 WHERE sequencial_pedido = 70022");
    // One answer is queued because one of the three orders is refused. The other two are moved
    // without a message.
    script_->answer(ui::mrOk);
    QTest::mouseClick(lista_->btnAdicionarPedidosRomaneio, Qt::LeftButton);
    EXPECT_EQ(script_->last().text, "Atenção! O Pedido 22 já está no Romaneio 7101. Verifique!");
    EXPECT_EQ(script_->last().type, ui::DlgType::Error);
    // The manifest's last order stands at 4, so this one gets 4 + 1 = 5.
    EXPECT_EQ(pedido(70011, "sequencial_romaneio || '/' || ordem_carregamento"), "7100/5");
    EXPECT_EQ(pedido(70022, "sequencial_romaneio"), "7101");
    // The position is taken after the manifest's last order as it stands: the refused order uses none.
    EXPECT_EQ(pedido(70023, "sequencial_romaneio || '/' || ordem_carregamento"), "7100/6");
    // A move also records who put the order on the manifest and when. Taking it off clears the
    // user again, as checked further down.
    EXPECT_NE(pedido(70023, "usuario_inclusao_romaneio"), "-");
    EXPECT_NE(pedido(70023, "data_inclusao_romaneio"), "-");

    // The orders page: the arrows swap neighbours, "<" leaves a gap.
    lista_->cxPageControl1->setCurrentWidget(lista_->tabPlanPedidos);
    // The same dataset is read again after each click, so this reference stays good for the rest
    // of the test.
    db::Query& planejados = lista_->Q_PedidoRomaneioPlanejado;
    EXPECT_EQ(linhas(planejados, {"NUMERO_PEDIDO", "ORDEM_CARREGAMENTO"}),
              (std::vector<std::string>{"99|4", "11|5", "23|6"}));
    // The arrows act on the current row, not on the marked ones, so the order is located and not
    // marked.
    ASSERT_TRUE(planejados.locate("SEQUENCIAL_PEDIDO", db::Value(70023.0)));
    QTest::mouseClick(lista_->btnAdiantarOrdem, Qt::LeftButton);
    EXPECT_EQ(linhas(planejados, {"NUMERO_PEDIDO", "ORDEM_CARREGAMENTO"}),
              (std::vector<std::string>{"99|4", "23|5", "11|6"}));
    // The current row follows the order to its new place. The next click depends on this: it must
    // push the same order back down, not the one that now stands where it was.
    EXPECT_EQ(planejados.fieldByName("SEQUENCIAL_PEDIDO").asDouble(), 70023.0);
    QTest::mouseClick(lista_->btnRetardarOrdem, Qt::LeftButton);
    EXPECT_EQ(linhas(planejados, {"NUMERO_PEDIDO"}), (std::vector<std::string>{"99", "11", "23"}));

    // Removing works on the marked rows, unlike the arrows.
    marca(planejados, "SEQUENCIAL_PEDIDO", 70011);
    QTest::mouseClick(lista_->btnRemoverPedidosRomaneio, Qt::LeftButton);
    // The manifest number is cleared and the position goes back to 0. The nullable parts need
    // COALESCE, otherwise a single null would turn the whole result into "-".
    EXPECT_EQ(pedido(70011,
                     "COALESCE(sequencial_romaneio, 0) || '/' || ordem_carregamento || '/' || "
                     "COALESCE(usuario_inclusao_romaneio, '-')"),
              "0/0/-");
    // Position 5 stays free: the orders behind the removed one are not renumbered.
    EXPECT_EQ(linhas(planejados, {"NUMERO_PEDIDO", "ORDEM_CARREGAMENTO"}),
              (std::vector<std::string>{"99|4", "23|6"}));

    // Drawing the whole window proves that it can be painted with data in it. The picture is left
    // in the temporary folder for a look by eye, and whether it could be saved is not checked.
    const QImage foto = lista_->grab().toImage();
    EXPECT_FALSE(foto.isNull());
    EXPECT_EQ(lista_->PageControl->tabText(1), "Planejamento do Dia");
    foto.save(QDir::temp().filePath("ordax_planejamento_do_dia.png"));
    // Order 70011 needs no reset, since the removal above has already cleared it.
    admin(
        "UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = 0, "
        "usuario_inclusao_romaneio = NULL, data_inclusao_romaneio = NULL WHERE sequencial_pedido IN (70022, "
        "70023);"
        "DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = 71001; "
        "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio IN (7100, 7101)");
}

// The page shows orders as they were when it was read, so the move has to check each order again
// in the database and take the position from there too.
TEST_F(DayPlanning, OrdersChangedMeanwhileStayAndPositionsFollowTheManifestAsItStands) {
    // Order 71102 starts on no manifest. It is the one the other clerk adds later, behind the
    // order already at position 4.
    admin(
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, liberado, observacoes) "
        "VALUES (7110, 1, localtimestamp(0), 1, 'PLANEJADO');"
        "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, "
        "situacao, fechado, sequencial_romaneio, ordem_carregamento) VALUES "
        "(71101, 1, 98, 7001, 'A', 1, 7110, 4), (71102, 1, 97, 7001, 'A', 1, NULL, 0)");
    abrePlanejamento();
    ASSERT_TRUE(lista_->Q_RomaneioPlanejado.locate("SEQUENCIAL_ROMANEIO", db::Value(7110.0)));
    // This is the last position as the page knows it. It goes out of date as soon as the other
    // clerk's order arrives at 5.
    EXPECT_EQ(lista_->Q_RomaneioPlanejado.fieldByName("ORDEM_CARREGAMENTO").asDouble(), 4.0);
    ASSERT_TRUE(lista_->Q_SetorEntrega.locate("DESCRICAO", db::Value(std::string("Setor Norte"))));
    lista_->AbrePedidoDisponivel();
    for (double p : {70011.0, 70022.0, 70023.0}) marca(lista_->Q_PedidoDisponivel, "SEQUENCIAL_PEDIDO", p);
    // After the page was read: 70011 is cancelled, 70022 reopened, and another clerk puts an
    // order on the manifest at position 5.
    admin(
        "UPDATE ordax_ven.pedido SET situacao = 'C' WHERE sequencial_pedido = 70011;"
        "UPDATE ordax_ven.pedido SET fechado = 0 WHERE sequencial_pedido = 70022;"
        "UPDATE ordax_ven.pedido SET sequencial_romaneio = 7110, ordem_carregamento = 5 "
        "WHERE sequencial_pedido = 71102");
    // Two answers, because each of the two refused orders brings its own message.
    script_->answer(ui::mrOk);
    script_->answer(ui::mrOk);
    QTest::mouseClick(lista_->btnAdicionarPedidosRomaneio, Qt::LeftButton);
    // ASSERT and not EXPECT, because the lines below read both entries by index.
    ASSERT_EQ(script_->questions().size(), 2u);
    EXPECT_EQ(script_->questions()[0].text,
              "Atenção! O Pedido 11 foi cancelado e não pode ir para o romaneio. Verifique!");
    EXPECT_EQ(script_->questions()[1].text,
              "Atenção! O Pedido 22 não está fechado e não pode ir para o romaneio. Verifique!");
    // A refused order stays on no manifest, and it does not keep the valid one behind it from
    // being moved.
    EXPECT_EQ(pedido(70011, "sequencial_romaneio"), "-");
    EXPECT_EQ(pedido(70022, "sequencial_romaneio"), "-");
    // The position is 5 + 1 = 6. Counting on from the 4 shown on the page would have given 5, the
    // same place as the other clerk's order.
    EXPECT_EQ(pedido(70023, "sequencial_romaneio || '/' || ordem_carregamento"), "7110/6");
    script_->clearQuestions();
    admin(
        "UPDATE ordax_ven.pedido SET situacao = 'A', fechado = 1 WHERE sequencial_pedido IN (70011, 70022);"
        "UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = 0, "
        "usuario_inclusao_romaneio = NULL, data_inclusao_romaneio = NULL WHERE sequencial_pedido = 70023;"
        "DELETE FROM ordax_ven.pedido WHERE sequencial_pedido IN (71101, 71102);"
        "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = 7110");
}

// The client's legal name, its postal code, and the joined texts of a delivery place or a charge
// species with a part missing.
TEST_F(DayPlanning, PlannedOrdersShowTheClientsOwnNameAndPostalCodeAndEveryPartThereIs) {
    // Client 7005 has a street and a city but no house number, client 7001 has no address at all,
    // and species 3 has no description. In SQL, joining any of these nulls with || would make the
    // whole text null.
    admin(
        "INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (3, NULL);"
        "INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cep, endereco, numero, cidade, "
        "id_setor_entrega) VALUES (7005, 'CLIENTE CINCO LTDA', 'CINCO', '89000-000', 'Rua Cinco', NULL, "
        "'Xanxere', 1);"
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, liberado, observacoes) "
        "VALUES (7130, 1, localtimestamp(0), 1, 'PLANEJADO');"
        "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, "
        "situacao, fechado, sequencial_romaneio, ordem_carregamento, id_especie_cobranca) VALUES "
        "(71301, 1, 96, 7005, 'A', 1, 7130, 1, 3), (71302, 1, 95, 7001, 'A', 1, 7130, 2, 1)");
    abrePlanejamento();
    ASSERT_TRUE(lista_->Q_RomaneioPlanejado.locate("SEQUENCIAL_ROMANEIO", db::Value(7130.0)));
    // Changing to the orders page has to load the orders of the current manifest: no call to read
    // them follows.
    lista_->cxPageControl1->setCurrentWidget(lista_->tabPlanPedidos);
    // A missing part leaves its separators standing, as in "Rua Cinco -  ,Xanxere" or "3 - ". The
    // single "-" in the second row is different: it is how linhas shows a null postal code.
    EXPECT_EQ(linhas(lista_->Q_PedidoRomaneioPlanejado,
                     {"NUMERO_PEDIDO", "RAZAO_SOCIAL", "CEP", "LOCAL_ENTREGA", "ESPECIE_COBRANCA"}),
              (std::vector<std::string>{"96|CLIENTE CINCO LTDA|89000-000|Rua Cinco -  ,Xanxere|3 - ",
                                        "95|CLIENTE UM LTDA|-| -  ,|1 - BOLETO"}));
    // The available orders name the client the same way.
    lista_->cxPageControl1->setCurrentWidget(lista_->tabPlanRomaneios);
    ASSERT_TRUE(lista_->Q_SetorEntrega.locate("DESCRICAO", db::Value(std::string("Setor Norte"))));
    lista_->AbrePedidoDisponivel();
    ASSERT_TRUE(lista_->Q_PedidoDisponivel.locate("SEQUENCIAL_PEDIDO", db::Value(70011.0)));
    EXPECT_EQ(lista_->Q_PedidoDisponivel.fieldByName("RAZAO_SOCIAL").asString(), "CLIENTE UM LTDA");
    // The orders go first because they refer to the manifest, the client and the species deleted
    // after them.
    admin(
        "DELETE FROM ordax_ven.pedido WHERE sequencial_pedido IN (71301, 71302);"
        "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = 7130;"
        "DELETE FROM ordax_fin.cliente WHERE codigo_cliente = 7005;"
        "DELETE FROM ordax_fin.especie_cobranca WHERE id_especie_cobranca = 3");
}

// The description cell takes what the column holds: a clerk typing past it stops at its length
// and the row saves.
TEST_F(DayPlanning, TheDescriptionCellStopsAtTheColumnsLength) {
    // The description starts short, so the length reached at the end comes from the typing alone.
    admin(
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, liberado, observacoes) "
        "VALUES (7120, 1, localtimestamp(0), 1, 'CURTA')");
    abrePlanejamento();
    ASSERT_TRUE(lista_->Q_RomaneioPlanejado.locate("SEQUENCIAL_ROMANEIO", db::Value(7120.0)));
    ui::DataGrid* grade = lista_->grdRomaneioPlanejado;
    // The column is looked up by its field name, so the test survives a new column order. The loop
    // has no other end: the grid must have a column for OBSERVACOES. The index found serves the
    // model as well.
    int coluna = 0;
    while (grade->columns()[size_t(coluna)].fieldName != "OBSERVACOES") ++coluna;
    QAbstractItemView* v = grade->view();
    const QModelIndex celula = grade->model()->index(lista_->Q_RomaneioPlanejado.currentRow(), coluna);
    v->setCurrentIndex(celula);
    // Opens the cell's editor as a child of the viewport, where the loop below looks for it.
    v->edit(celula);
    QLineEdit* editor = nullptr;
    // The viewport may hold other line edits that are not shown, so only a visible one is taken.
    for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_TRUE(editor);
    // With the old text selected, the first key replaces it and the 2100 characters typed meet an
    // empty field.
    editor->selectAll();
    QTest::keyClicks(editor, QString(2100, QChar('d')));
    // The last 100 characters are not accepted while typing, so nothing has to be cut off when the
    // row is saved.
    EXPECT_EQ(editor->text().size(), 2000);
    // Leaving the cell with Tab passes the text from the editor to the dataset. Without it, post()
    // would not have the new text.
    QTest::keyClick(editor, Qt::Key_Tab);
    lista_->Q_RomaneioPlanejado.post();
    EXPECT_FALSE(lista_->Q_RomaneioPlanejado.editing());
    // The full 2000 characters reach the table, which shows that the editor's limit and the
    // column's length agree.
    EXPECT_EQ(sql("SELECT length(observacoes) FROM ordax_ven.romaneio WHERE sequencial_romaneio = 7120"), "2000");
    EXPECT_TRUE(script_->questions().empty());
    admin("DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = 7120");
}

// A window number past any window's matches none, however large.
TEST_F(DayPlanning, AHugeWindowNumberMatchesNoWindow) {
    abrePlanejamento();
    lista_->cbJanela->setChecked(true);
    lista_->cbJanelaClick();
    // 1e20 is above the largest 64-bit integer, about 9.2e18, so the number cannot pass through an
    // integer on its way into the query.
    lista_->edtJanela->SetValue(1e20);
    lista_->edtJanelaExit();
    // Leaving the field looks up the window's description. An unknown number gives an empty label
    // and no error.
    EXPECT_EQ(lista_->lblJanela->text(), "");
    lista_->AbreSetorEntrega();
    // No client matches, so Setor Norte has no orders and drops out of the list. The row for
    // clients without sector ignores the window and keeps its two orders.
    EXPECT_EQ(linhas(lista_->Q_SetorEntrega, {"DESCRICAO", "QTDE_PEDIDO"}),
              (std::vector<std::string>{"Sem Setor Definido|2"}));
    lista_->cbJanela->setChecked(false);
    lista_->cbJanelaClick();
}

// The host's session dies before ">" over three orders, then before "<" over the same three: one
// message each, the host's text, nothing written and no refresh tried; after the host hands a
// session over again, the same action works.
TEST_F(DayPlanning, ALostSessionEndsTheMoveWithOneMessageAndTheNextHandOverCarriesOn) {
    admin(
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, liberado, observacoes) "
        "VALUES (7210, 1, localtimestamp(0), 1, 'PLANEJADO')");
    abrePlanejamento();
    ASSERT_TRUE(lista_->Q_RomaneioPlanejado.locate("SEQUENCIAL_ROMANEIO", db::Value(7210.0)));
    ASSERT_TRUE(lista_->Q_SetorEntrega.locate("DESCRICAO", db::Value(std::string("Setor Norte"))));
    const std::vector<double> pedidos{70011.0, 70022.0, 70023.0};
    // The order of the two cases matters: "<" needs the orders that ">" has put on the manifest.
    struct Caso {
        const char* acao;
        QAbstractButton* botao;
        // A function and not a reference, because the list must be read when its case runs. When
        // this table is built, the manifest has no orders yet.
        std::function<db::Query&()> marcadas;  // the list the orders are marked in, read again
        std::string antes, depois;             // each order's manifest before and after the action
    } casos[] = {
        {">", lista_->btnAdicionarPedidosRomaneio,
         [&]() -> db::Query& {
             lista_->AbrePedidoDisponivel();
             return lista_->Q_PedidoDisponivel;
         },
         "-", "7210"},
        {"<", lista_->btnRemoverPedidosRomaneio,
         [&]() -> db::Query& {
             lista_->cxPageControl1->setCurrentWidget(lista_->tabPlanPedidos);
             lista_->AbrePedidoRomaneioPlanejado();
             return lista_->Q_PedidoRomaneioPlanejado;
         },
         "7210", "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        db::Query& q = c.marcadas();
        for (double p : pedidos) marca(q, "SEQUENCIAL_PEDIDO", p);

        // The session is lost after the orders are marked, so the failure hits the move itself and
        // not the reading of the list.
        perdeSessao();
        script_->clearQuestions();
        script_->answer(ui::mrOk);
        QTest::mouseClick(c.botao, Qt::LeftButton);
        // Three orders are marked and one message appears: the first failure has to end the loop,
        // not be reported once per order.
        ASSERT_EQ(script_->questions().size(), 1u);
        EXPECT_EQ(script_->last().text.toStdString(), db::kHostConnectionLostMessage);
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
        // The database must still hold the earlier state for all three orders, so no part of the
        // move was written.
        for (double p : pedidos) EXPECT_EQ(pedido(p, "sequencial_romaneio"), c.antes) << p;

        novaSessao();
        script_->clearQuestions();
        // Nothing is read or marked again here. The marks must have survived the failed attempt
        // for this click to move the three orders.
        QTest::mouseClick(c.botao, Qt::LeftButton);
        EXPECT_TRUE(script_->questions().empty());
        for (double p : pedidos) EXPECT_EQ(pedido(p, "sequencial_romaneio"), c.depois) << p;
    }
    admin(
        "UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = 0, "
        "usuario_inclusao_romaneio = NULL, data_inclusao_romaneio = NULL WHERE sequencial_pedido IN (70011, "
        "70022, 70023);"
        "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = 7210");
}

TEST_F(DayPlanning, ChangeAndCancelLocateThePlannedManifestFirst) {
    // The manifest is three days old, so the main list, which shows another date at first, has to
    // be moved to that date before it can find it.
    admin(
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, liberado, observacoes) "
        "VALUES (7200, 1, localtimestamp(0) - interval '3 days', 1, 'ANTIGO')");
    abrePlanejamento();
    // No planned manifest on the base date.
    lista_->edtplanDataBase->setDate(QDate(2000, 1, 1));
    // With no manifest on the base date there is no current row, and cancelling asks the user to
    // select one.
    lista_->AbreRomaneioPlanejado();
    script_->answer(ui::mrOk);
    lista_->B_ExcluiClick();
    EXPECT_EQ(script_->last().text, "Selecione um romaneio para realizar esta operação!");

    lista_->edtplanDataBase->setDate(QDate::currentDate().addDays(-3));
    lista_->AbreRomaneioPlanejado();
    ASSERT_TRUE(lista_->Q_RomaneioPlanejado.locate("SEQUENCIAL_ROMANEIO", db::Value(7200.0)));
    // The list's state filter hides it.
    lista_->RB_Cancelados->setChecked(true);
    // The manifest is active and the filter asks for cancelled ones, so it is found in the plan
    // but not in the main list.
    script_->answer(ui::mrOk);
    lista_->B_ExcluiClick();
    EXPECT_EQ(
        script_->last().text,
        "Romaneio não localizado! Por favor abra a aba Romaneios e altere o romaneio desejado por esta aba.");
    // The main list's date has been moved to the manifest's date although the search failed. The
    // user who follows the message finds the right day already set.
    EXPECT_EQ(lista_->AdrockDateTimeEdit1->date(), QDate::currentDate().addDays(-3));

    // With a fitting filter the same search succeeds and leaves the main list's dataset on the
    // manifest, which is what changing and cancelling work on.
    lista_->RB_Ativos->setChecked(true);
    ASSERT_TRUE(lista_->SincronizaRomaneioPlanejado());
    EXPECT_EQ(lista_->Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asDouble(), 7200.0);
    admin("DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = 7200");
}

}  // namespace
