// A line's save as order entry runs it: the line's checks refuse with their message and leave the
// line in edit with nothing written, a line that passes is written at once with its derived
// columns and raises the order's total once, a distributed order's line gets its store row, and a
// deleted line takes its export and store rows with it, or, refused, leaves everything as it was.
#include <functional>
#include <chrono>
#include <map>
#include <thread>

#include "order_lines/core/item_pedido_sql.h"
#include "platform/db/memory_dataset.h"

#include "fixture.h"
#include "order_lines/core/regras_item_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/error.h"
#include "framework/base_dados.h"
#include "platform/db/transaction.h"

namespace ordax::test {
namespace {

using E = orders::TF_DigitacaoPedidoDetalhe;

// Products 1 (kg) and 2 (units) are on line 7, which agent 7002 sells, and on table 1; product 4
// is on line 8, not the agent's; product 5 weighs nothing and is no service; product 6 is a
// service without weight.
void insereDados(PGconn* a) {
    // Products 1 and 2 are expected to exist already, so they are updated and not inserted. Their
    // price rows, like the others, start at quantity 0, so any quantity finds them. Product 2
    // sells at 3 with a floor of 2.8 and a ceiling of 3.5, which is why the tests that are not
    // about price type 3.
    exec(a, R"SQL(
INSERT INTO ordax_mat.material VALUES (1, 'CARNE', 'P'), (2, 'SERVICO', 'S');
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, codigo_unidade_peso,
                               peso_liquido, sequencial_linha, codigo_material) VALUES
  (4, 104, 'COSTELA', 'CX', 'KG', 3, 8, 1), (5, 105, 'SEM PESO', 'UN', NULL, 0, 7, 1),
  (6, 106, 'FRETE', 'UN', NULL, 0, 7, 2);
UPDATE ordax_ven.produto SET sequencial_linha = 7, codigo_material = 1 WHERE sequencial_produto IN (1, 2);
INSERT INTO ordax_ven.linha_representante VALUES (7, 7002);
INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto, quantidade_inicial,
                                  preco_tabela, preco_minimo, preco_maximo, preco_promocao, peso_minimo_negociado) VALUES
  (1, 1, 1, 0, 20, 18, 25, 0, 0), (2, 1, 2, 0, 3, 2.8, 3.5, 0, 0), (3, 1, 4, 0, 3, 2.8, 3.5, 0, 0),
  (4, 1, 5, 0, 3, 2.8, 3.5, 0, 0), (5, 1, 6, 0, 3, 2.8, 3.5, 0, 0);
)SQL");
    // Each order serves one kind of test: 5301 is plain with one line, 5302 is distributed and has
    // a line with stores, 5303 is distributed and has no line, and 5304 has two lines that each
    // own an export row and a store row. Changing the line count or the flags here changes the
    // numbers the tests expect.
    std::string s;
    const char* aberto = "fechado = 0, situacao = 'A'";
    s += sqlPedido(5301, 1, aberto) + sqlItem(53011, 5301, 2, "U", 2, 3);
    s += sqlPedido(5302, 1, std::string(aberto) + ", distribuicao_rede = 1") + sqlItem(53021, 5302, 2, "U", 2, 3);
    s += "INSERT INTO ordax_ven.pedido_distribuicao_rede (sequencial_item_pedido, sequencial_pedido, codigo_cliente_1, "
         "codigo_cliente_2, quantidade_1) VALUES (53021, 5302, 9001, 9002, 5);\n";
    s += sqlPedido(5303, 1, std::string(aberto) + ", distribuicao_rede = 1");
    s += sqlPedido(5304, 1, aberto) + sqlItem(53041, 5304, 2, "U", 2, 3) + sqlItem(53042, 5304, 2, "U", 4, 3);
    s += "INSERT INTO ordax_ven.item_pedido_exportacao VALUES (1, 53041, NULL, 1, 2, 'RE1');\n";
    s += "INSERT INTO ordax_ven.pedido_distribuicao_rede (sequencial_item_pedido, sequencial_pedido) VALUES "
         "(53041, 5304), (53042, 5304);\n";
    s += "INSERT INTO ordax_ven.item_pedido_exportacao VALUES (2, 53042, NULL, 1, 4, 'RE2');\n";
    exec(a, s);
    // The database refuses to delete line 53042.
    exec(a, R"SQL(
CREATE FUNCTION ordax_ven.recusa_exclusao() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF OLD.sequencial_item_pedido = 53042 THEN RAISE EXCEPTION 'linha presa'; END IF;
  RETURN OLD;
END $$;
CREATE TRIGGER recusa_exclusao BEFORE DELETE ON ordax_ven.item_pedido FOR EACH ROW EXECUTE FUNCTION ordax_ven.recusa_exclusao();
)SQL");
}

// Drives the real editor and the database through the data loaded above. The first tests go
// through the editor's post, while the later ones call the rules directly with TelaFalsa and Linha
// and never post the line.
class LineSave : public OrdersFixture {
  protected:
    // The data is loaded once for the whole suite, so what a test commits can reach the next one.
    // That is why tests that change shared rows with admin() put them back.
    static void SetUpTestSuite() {
        abreSessao([](PGconn* a) {
            insereCadastrosPedidos(a);
            // Must come after the base records: its UPDATE of products 1 and 2 would touch no row,
            // and raise no error, if they were missing.
            insereDados(a);
            // The suite's orders lie below the agent's minimum for their species, which would hold
            // the way out of the editor: no minimum here.
            exec(a, "UPDATE ordax_fin.especie_cobranca_repres SET pedido_minimo = 0 WHERE codigo_representante = 7002");
            completaCadastrosParaGravar(a);
        });
    }

    // Opens the order as order entry does ("CA"), lets `olha` work on the editor and leaves it.
    void edita(int64_t pedido, const std::function<void(E&)>& olha) {
        editaPedido(pedido, olha);
    }

    // A new line of product `codigo`, as the line editor leaves it before its save.
    static void novaLinha(E& e, int codigo, double quantidade, double preco, double valorTotal) {
        // Leaves the row in insert state, so the caller has to post or cancel it. VALOR_TOTAL is
        // handed in and not multiplied out here, so the order totals the tests expect are built
        // from the value passed.
        db::Query& q = e.Q_Item_Pedido;
        q.append();
        q.fieldByName("CODIGO_PRODUTO").setInt(codigo);
        q.fieldByName("QUANTIDADE").setDouble(quantidade);
        q.fieldByName("VALOR_UNITARIO").setDouble(preco);
        q.fieldByName("VALOR_TOTAL").setDouble(valorTotal);
    }
    // Reads the value held by the editor, which can differ from the stored header until that is
    // saved.
    static double total(E& e) { return e.campo("VALOR_TOTAL").asDouble(); }

    // Counts rows in the table and not in the editor's dataset, so a line that is still being
    // inserted does not count. The result is text, to be compared as such.
    std::string linhas(int64_t pedido) {
        return sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = " + std::to_string(pedido));
    }
};

TEST_F(LineSave, ASavedLineIsWrittenAtOnceWithItsDerivedColumnsAndRaisesTheTotalOnce) {
    edita(5301, [&](E& e) {
        const double antes = total(e);
        // Refused first (no price), then corrected: the total rises once.
        novaLinha(e, 102, 4, 0, 0);
        // The answer has to be queued before the post, because the refusal shows its dialog while
        // post() is still running.
        script_->answer(ui::mrOk);
        EXPECT_THROW(e.Q_Item_Pedido.post(), db::SilentAbort);
        EXPECT_EQ(script_->last().text.toStdString(), "O item está com o valor unitário zerado. Verifique!");
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
        // Still in insert, so the same row can be corrected below and posted again without a new
        // append.
        EXPECT_EQ(e.Q_Item_Pedido.state(), db::DatasetState::Insert);
        EXPECT_EQ(linhas(5301), "1");
        EXPECT_DOUBLE_EQ(total(e), antes);

        // The price tells truncation from rounding: 3.123456 cut at four decimals is 3.1234, while
        // rounding would store 3.1235.
        e.Q_Item_Pedido.fieldByName("VALOR_UNITARIO").setDouble(3.123456);
        e.Q_Item_Pedido.fieldByName("VALOR_TOTAL").setDouble(12.49);
        e.Q_Item_Pedido.post();
        // The key is read after the post, when the row is written. In the query below concat_ws
        // skips NULLs, so four parts for five columns mean that sequencial_tabela_preco was stored
        // as NULL. The leading 2 is the product key found from the typed code 102.
        const std::string item = e.Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asString();
        // Written before the header is saved, with the product key, the truncated price, the unit
        // code and the table minimum.
        EXPECT_EQ(sql("SELECT concat_ws(':', sequencial_produto, valor_unitario, tipo_unidade_medida, expedido, "
                      "sequencial_tabela_preco) FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = " + item),
                  "2:3.1234:U:0");
        EXPECT_DOUBLE_EQ(total(e), antes + 12.49);
        // The line went to the table on its own: the header is still open for editing while the
        // lines have nothing left to apply.
        EXPECT_TRUE(e.MainTable->editing());
        EXPECT_FALSE(e.Q_Item_Pedido.updatesPending());

        // A change adds the difference.
        e.Q_Item_Pedido.edit();
        e.Q_Item_Pedido.fieldByName("QUANTIDADE").setDouble(5);
        // The total must move by 15.61 - 12.49 = 3.12. Adding the whole new value on top of the
        // old one would end at antes + 28.10 instead of antes + 15.61.
        e.Q_Item_Pedido.fieldByName("VALOR_TOTAL").setDouble(15.61);
        e.Q_Item_Pedido.post();
        // Compared with a tolerance, since adding and subtracting doubles need not give exactly
        // the same bits as antes + 15.61.
        EXPECT_NEAR(total(e), antes + 15.61, 1e-9);
        EXPECT_EQ(sql("SELECT quantidade FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = " + item), "5.000");
    });
    // Checked once the editor is closed, so that failures recorded on the way out count as well.
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LineSave, RefusedLinesSayWhyAndWriteNothing) {
    // prepara may be null. It runs with the editor already open and before the line is appended,
    // which is what lets the last case change the order's status behind an editor that has already
    // read it. texto and tipo are the text and kind of the dialog expected.
    const struct {
        const char* caso;
        int codigo;
        double quantidade;
        std::function<void(E&)> prepara;
        const char* texto;
        ui::DlgType tipo;
    } casos[] = {
        {"quantity 0", 102, 0, nullptr, "Valor inválido para o campo quantidade.\nValor informado: 0",
         ui::DlgType::Warning},
        {"line not the agent's", 104, 1, nullptr,
         "Este produto pertence a uma linha que não está liberada para o agente.\nVerifique as preferências do "
         "cadastro do agente.",
         ui::DlgType::Warning},
        {"no net weight", 105, 1, nullptr, "Produto sem Peso Líquido Cadastrado!", ui::DlgType::Warning},
        {"lines per order", 102, 1, [](E& e) { e.limite_itens_pedido = 1; },
         "Quantidade de itens maior que a quantidade permitida.", ui::DlgType::Warning},
        {"lines per invoice", 102, 1,
         [](E& e) {
             // The limit of 1 is the number printed in the message. Order 5301 already holds a
             // line, so one more goes over it.
             e.v_codigo_pais_empresa = 5860;
             e.v_total_itens_nota = 1;
         },
         "Este pedido excedeu o total de 1 itens! Por favor, gere um novo pedido! ", ui::DlgType::Error},
        {"invoiced meanwhile", 102, 1,
         [this](E&) { admin("UPDATE ordax_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 5301"); },
         "Alteração não permitida! O Pedido já foi faturado!", ui::DlgType::Error},
    };
    // Taken from the table and not written as a number, so the check holds however many lines
    // order 5301 has by now.
    const std::string linhasAntes = linhas(5301);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        edita(5301, [&](E& e) {
            if (c.prepara) c.prepara(e);
            const double antes = total(e);
            // Price 3 lies within the 2.8 to 3.5 stored for every product used here, so the price
            // is not what refuses the line.
            novaLinha(e, c.codigo, c.quantidade, 3, 3);
            script_->answer(ui::mrOk);
            EXPECT_THROW(e.Q_Item_Pedido.post(), db::SilentAbort);
            EXPECT_EQ(script_->last().text.toStdString(), c.texto);
            EXPECT_EQ(script_->last().type, c.tipo);
            EXPECT_EQ(e.Q_Item_Pedido.state(), db::DatasetState::Insert);
            EXPECT_DOUBLE_EQ(total(e), antes);
            // The refused line is still in insert state. It is dropped here so that the editor is
            // left without a half-entered line.
            e.Q_Item_Pedido.cancel();
        });
        EXPECT_EQ(linhas(5301), linhasAntes);
        // Reopens the order after each case, though just the last one invoices it. Without this
        // the service line below would be refused as belonging to an invoiced order.
        admin("UPDATE ordax_ven.pedido SET situacao = 'A' WHERE sequencial_pedido = 5301");
    }
    // A service needs no net weight.
    edita(5301, [&](E& e) {
        // Product 106 has net weight 0 just like the refused 105. What differs is its material, 2
        // of type 'S' instead of 1 of type 'P'.
        novaLinha(e, 106, 1, 3, 3);
        e.Q_Item_Pedido.post();
    });
    EXPECT_EQ(linhas(5301), std::to_string(std::stoi(linhasAntes) + 1));
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LineSave, ADistributedOrdersLineGetsOneRowWithTheOrdersStores) {
    // Lists the order's store rows by line key, each as client 1, client 2 and quantity. concat_ws
    // leaves a NULL quantity out, so "9001:9002" is the new line's row, with the stores copied and
    // no quantity, and "9001:9002:5.0000" is the row loaded with the data. The new line comes
    // first because its key is lower than 53021.
    const auto lojas = [&](int64_t pedido) {
        return sql("SELECT string_agg(concat_ws(':', codigo_cliente_1, codigo_cliente_2, quantidade_1), ' ' ORDER BY "
                   "sequencial_item_pedido) FROM ordax_ven.pedido_distribuicao_rede WHERE sequencial_pedido = " +
                   std::to_string(pedido));
    };
    edita(5302, [&](E& e) {
        novaLinha(e, 102, 2, 3, 6);
        e.Q_Item_Pedido.post();
        EXPECT_EQ(lojas(5302), "9001:9002 9001:9002:5.0000");
        // Saving it again makes no second row.
        e.Q_Item_Pedido.edit();
        e.Q_Item_Pedido.fieldByName("QUANTIDADE").setDouble(3);
        e.Q_Item_Pedido.post();
        EXPECT_EQ(lojas(5302), "9001:9002 9001:9002:5.0000");
    });
    // The first line of an order without rows: no stores.
    edita(5303, [&](E& e) {
        // With no earlier row to copy stores from, the line still gets its row, with
        // codigo_cliente_1 left NULL.
        novaLinha(e, 102, 2, 3, 6);
        e.Q_Item_Pedido.post();
        EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.pedido_distribuicao_rede WHERE sequencial_pedido = 5303 AND "
                      "codigo_cliente_1 IS NULL"),
                  "1");
    });
    // An order not distributed gets none.
    edita(5301, [&](E& e) {
        // Order 5301 was loaded without distribuicao_rede = 1, and that flag is what separates it
        // from the two orders above.
        novaLinha(e, 102, 2, 3, 6);
        e.Q_Item_Pedido.post();
        EXPECT_EQ(e.Q_Item_Pedido.updatesPending(), false);
    });
    // Counted after the editor is closed, so a row written while leaving it would show up too.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.pedido_distribuicao_rede WHERE sequencial_pedido = 5301"), "0");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LineSave, ADeletedLineTakesItsRowsOrRefusedLeavesAllAsItWas) {
    // Gives the counts of the line, its export rows and its store rows as one text: "1:1:1" means
    // nothing was lost and "0:0:0" means all three are gone.
    const auto resto = [&](int64_t item) {
        const std::string i = std::to_string(item);
        return sql("SELECT concat_ws(':', (SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = " +
                   i + "), (SELECT count(*) FROM ordax_ven.item_pedido_exportacao WHERE sequencial_item_pedido = " + i +
                   "), (SELECT count(*) FROM ordax_ven.pedido_distribuicao_rede WHERE sequencial_item_pedido = " + i +
                   "))");
    };
    edita(5304, [&](E& e) {
        db::Query& q = e.Q_Item_Pedido;
        // The header is being edited: the delete saves it too.
        const double antes = total(e);
        ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(53042))));
        {
            // The transaction is left without commit(), so it is rolled back at the closing brace.
            // The block ends there so that the counts below read the state after the rollback.
            db::Transaction t(framework::base());
            EXPECT_THROW(q.remove(), db::DbError);
        }
        // The rollback restores the tables but not the dataset in memory. This brings the removed
        // row back into the editor's list, which has to match the database again.
        q.revertLastDelete();
        EXPECT_EQ(resto(53042), "1:1:1");
        EXPECT_DOUBLE_EQ(total(e), antes);
        EXPECT_TRUE(e.MainTable->editing());
        // The refused delete must not have saved the header either: its changes are still pending.
        // After the successful delete below, the same check gives false.
        EXPECT_TRUE(e.MainTable->updatesPending());

        ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(53041))));
        // Read before the delete, as the row and its value are gone from the dataset afterwards.
        const double valor1 = q.fieldByName("VALOR_TOTAL").asDouble();
        {
            db::Transaction t(framework::base());
            q.remove();
            t.commit();
        }
        // Comes after the database commit, so the dataset settles the delete only once it is
        // final. It is the counterpart of revertLastDelete() in the refused case.
        q.commitUpdates();
        EXPECT_EQ(resto(53041), "0:0:0");
        EXPECT_NEAR(total(e), antes - valor1, 1e-9);
        EXPECT_FALSE(e.MainTable->updatesPending());
        // The header was saved along with the delete, yet stays in edit so that the clerk can go
        // on with the order.
        EXPECT_TRUE(e.MainTable->editing());
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// ---------------------------------------------------------------------------------------------
// The rules alone, over a stand-in of the editor and of the line editor, on a line of order 5301.

struct EditorFalso : order_lines::EditorItemPedido {
    // These fields are what the overrides below hand back. A test sets just the ones its rule
    // looks at, and the rest stay zero.
    double media_ = 0, mediaQuantidade_ = 0, mediaPeso_ = 0, xPeso_ = 0, quantidade_ = 0;
    int criterio = 0;
    std::string unidade = "UN";
    bool permite = true;
    // Stands for the editor's own shipping check. Empty means it passes, and a test makes it
    // refuse by throwing from here.
    std::function<void()> expedicao;
    // Focus requests in the order they came: the column name for foca(), "voltar" for
    // focaEditAposMensagem().
    std::vector<std::string> focos;
    double media() const override { return media_; }
    double mediaQuantidade() const override { return mediaQuantidade_; }
    double mediaPeso() const override { return mediaPeso_; }
    double xPeso() const override { return xPeso_; }
    double quantidade() const override { return quantidade_; }
    int vVisualizaCriterioFat() const override { return criterio; }
    std::string vUnidadeMedida() const override { return unidade; }
    bool visivel() const override { return true; }
    void validaTabelaPrecoItem() override {}
    void focaEditAposMensagem() override { focos.push_back("voltar"); }
    void foca(const std::string& coluna) override { focos.push_back(coluna); }
    void verificaExpedicao() override {
        if (expedicao) expedicao();
    }
    bool validaPermissaoUsuario(double) override { return permite; }
    // No stock figure is given, so the lines in these tests are judged without one.
    std::optional<double> estoqueDisponivel(bool) const override { return std::nullopt; }
};

// Answers the questions the rules put to the order editor from plain fields, and records messages
// instead of showing them. Header and price list are one-row datasets in memory, while the rules
// still read the real database through the connection valida passes them.
struct TelaFalsa : order_lines::ContextoItemPedido {
    db::MemoryDataset cabecalho, ppl;
    // Not owned. Null means that the line is saved without the line editor, and when it is set,
    // the object pointed to has to outlive the calls to valida.
    EditorFalso* editor_ = nullptr;
    std::map<std::string, db::Value> parametros, configuracoes;
    bool tabelaPreco = false, credito = false, porPedido = false, porDia = false;
    std::string tipoLimite;
    int limite = 0;
    double pais = 0, itensNota = 0;
    int pedidoCompraXML = 0, qtdeAuxiliar = 0;
    std::string origem_ = "CA";
    std::vector<std::string> mensagens;  // "tipo:texto"
    // The four arguments of the last verificaValorMaximoAprovacao call, empty until it has been
    // made.
    std::vector<double> maximo;

    // Gives the header the keys of order 5301. Columns added but not filled, such as
    // CONDICAO_DESCONTO_ACRESCER, stay null until a test sets them.
    TelaFalsa() {
        for (const char* c : {"SEQUENCIAL_PEDIDO", "SEQUENCIAL_TABELA_PRECO", "CODIGO_REPRESENTANTE", "QUANTIDADE_PREVISTA",
                              "CONDICAO_DESCONTO_ACRESCER", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CLIENTE",
                              "SEQUENCIAL_REGIAO_VENDA", "PEDIDO_PLATAFORMA"})
            cabecalho.addField(c, db::FieldType::Float);
        cabecalho.open();
        cabecalho.append();
        // The first element names std::pair because the list's element type is deduced from it.
        // With bare braces throughout, the loop would not compile.
        for (auto [c, v] : {std::pair{"SEQUENCIAL_PEDIDO", 5301.0}, {"SEQUENCIAL_TABELA_PRECO", 1.0},
                            {"CODIGO_REPRESENTANTE", 7002.0}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1.0},
                            {"CODIGO_CLIENTE", 7001.0}, {"SEQUENCIAL_REGIAO_VENDA", 71.0}})
            cabecalho.fieldByName(c).setDouble(v);
        cabecalho.post();
        for (const char* c : {"VENDA_LIBERADA", "PRECO_TABELA", "PRECO_LIBERADO", "PRECO_ACORDO", "PRECO_MAXIMO",
                              "PRECO_MINIMO", "PRECO_MINIMO_TABELA", "PRECO_BASE", "PRECO_PROMOCAO", "PRECO_FIFO",
                              "TABELA_PRECO_BASE", "NUMERO_TABELA_BASE", "SEQUENCIAL_PRODUTO_BASE",
                              "PESO_MINIMO_NEGOCIADO"})
            ppl.addField(c, db::FieldType::Float);
        ppl.open();
        ppl.append();
        // Released by default, so a case states its prices alone. Set to 0, it makes the rules
        // refuse the line as not released in the price table.
        ppl.fieldByName("VENDA_LIBERADA").setDouble(1);
        ppl.post();
    }
    void precos(std::initializer_list<std::pair<const char*, double>> v) {
        // Edits the single row in place. Prices not named in the list keep what they had, which is
        // null in a fresh TelaFalsa.
        ppl.edit();
        for (auto [c, x] : v) ppl.fieldByName(c).setDouble(x);
        ppl.post();
    }
    db::Dataset& pedido() override { return cabecalho; }
    order_lines::EditorItemPedido* editor() override { return editor_; }
    bool mix() const override { return false; }
    bool processoSimplificadoExpedicaoManual() const override { return false; }
    std::string origem() const override { return origem_; }
    db::Value codigoEmpresa() const override { return db::Value(1.0); }
    // A parameter that was not set comes back as an empty value and not as 0, as does a
    // configuration below.
    db::Value parametro(const char* c) override { return parametros.count(c) ? parametros[c] : db::Value(); }
    db::Value configuracao(const char* c) override { return configuracoes.count(c) ? configuracoes[c] : db::Value(); }
    int limiteItensPedido() const override { return limite; }
    double codigoPaisEmpresa() const override { return pais; }
    double totalItensNota() const override { return itensNota; }
    int exigeInfPedidoCompraXML() const override { return pedidoCompraXML; }
    int exigeInfQtdeAuxiliar() const override { return qtdeAuxiliar; }
    double sequencialLinha() const override { return 7; }
    void marcaAtualizacaoLimiteCredito(bool) override {}
    int quantidadeItensPedido(const db::Value&) override { return 0; }
    bool validaTabelaPreco() override { return tabelaPreco; }
    // Returns the same row whatever keys are asked for, so the prices depend on precos() and not
    // on the product or table.
    db::Dataset& abrePrecoTabelaPPL(const db::Value&, const db::Value&, const db::Value&) override { return ppl; }
    void verificaValorMaximoAprovacao(double d, double t, double l, double m) override { maximo = {d, t, l, m}; }
    std::string tipoLimitePedido() override { return tipoLimite; }
    bool ultrapassouLimiteCredito(double) override { return credito; }
    bool ultrapassouLimitePedido(double) override { return porPedido; }
    bool ultrapassouLimiteDia(double) override { return porDia; }
    void mensagem(order_lines::TipoMensagem t, const std::string& texto) override {
        mensagens.push_back(std::string(t == order_lines::TipoMensagem::Erro ? "erro" : "aviso") + ":" + texto);
    }
    void caixaAdvertencia(const std::string& texto) override { mensagens.push_back("caixa:" + texto); }
};

// A new line of order 5301 (or the stored line 53011 put in edit) with product `codigo`.
struct Linha {
    db::Query q;
    db::UpdateSql u;
    explicit Linha(int codigo, double preco = 3, bool nova = true) {
        order_lines::preparaItemPedido(q, u);
        // The parameters select the lines read by open(), so they have to be set before it.
        q.paramByName("SEQUENCIAL_PEDIDO").setInt(5301);
        q.paramByName("V_INDICE_DOLAR").setInt(0);
        q.open();
        if (nova) {
            q.append();
            // Keys and defaults are filled by hand because no editor does it here. The number is
            // never stored, as the row is not posted.
            q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setInt(99001);
            q.fieldByName("SEQUENCIAL_PEDIDO").setInt(5301);
            q.fieldByName("TIPO_UNIDADE_MEDIDA").setText("UN");
            q.fieldByName("MODO_EMBARQUE").setText("L");
            q.fieldByName("ID_CAMPANHA_FIFO").setInt(0);
            q.fieldByName("QUANTIDADE").setDouble(2);
            q.fieldByName("VALOR_TOTAL").setDouble(6);
        } else {
            q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(53011)));
            q.edit();
        }
        q.fieldByName("CODIGO_PRODUTO").setInt(codigo);
        q.fieldByName("VALOR_UNITARIO").setDouble(preco);
    }
    db::Field& operator[](const char* c) { return q.fieldByName(c); }
};

// Runs the rules in the save's unit of work (rolled back); the refusal's message, or "" when the
// line passes.
std::string valida(Linha& l, TelaFalsa& t) {
    // Never committed, so whatever the rules do in the database is undone on return. The fields
    // they set in the line's row stay, and the tests read the derived columns from there.
    db::Transaction unidade(framework::base());
    // One TelaFalsa can serve several calls, and an old message would otherwise pass for the
    // reason of a later silent refusal.
    t.mensagens.clear();
    try {
        order_lines::RegrasItemPedido(l.q, t, framework::base()).validaGravacao();
    } catch (const db::SilentAbort&) {
        // A refusal without a message must not look like the "" of a line that passes. Exceptions
        // of other types are not caught here and reach the test.
        return t.mensagens.empty() ? "(silencio)" : t.mensagens.back();
    }
    return "";
}

TEST_F(LineSave, PriceFloorsByRegime) {
    // The loop turns regime into settings: 'A' sets the parameter ITEM_PEDIDO_ABAIXO_TABELA, 'C'
    // makes validaTabelaPreco answer true, 'B' sets CONDICAO_DESCONTO_ACRESCER in the header and
    // 'D' sets none. An empty recusa means the line passes, and unitarioGravado is read in that
    // case alone. Rounding shows in the figures: 10.00009 is cut to 10.0000 and falls under the
    // floor of 10.0001, which rounding would have let it meet.
    const struct {
        const char* caso;
        char regime;
        std::initializer_list<std::pair<const char*, double>> precos;
        double digitado;
        int campanha;
        const char* recusa;
        double unitarioGravado;
    } casos[] = {
        {"C minimum, P4 of 9.99994 is 9.9999", 'C', {{"PRECO_MINIMO", 10}}, 9.99994, 0,
         "aviso:Valor unitário não pode ser menor que 10,0000 !", 0},
        {"C minimum met", 'C', {{"PRECO_MINIMO", 10}, {"PRECO_MINIMO_TABELA", 9.5}}, 10, 0, "", 10},
        {"C base table, T4 of 10.00009 under 10.0001", 'C',
         {{"TABELA_PRECO_BASE", 1}, {"SEQUENCIAL_PRODUTO_BASE", 2}, {"PRECO_BASE", 12}, {"PRECO_TABELA", 10.0001}},
         10.00009, 0, "aviso:Valor unitário não pode ser menor que 10,0001 !", 0},
        {"C base table, promotion", 'C',
         {{"TABELA_PRECO_BASE", 1}, {"SEQUENCIAL_PRODUTO_BASE", 2}, {"PRECO_BASE", 12}, {"PRECO_PROMOCAO", 11},
          {"PRECO_TABELA", 9}},
         10.5, 0, "aviso:Valor unitário não pode ser menor que 11,0000 !", 0},
        {"C product missing from the base table", 'C',
         {{"TABELA_PRECO_BASE", 1}, {"NUMERO_TABELA_BASE", 9}, {"PRECO_BASE", 12}}, 13, 0,
         "aviso:O Produto 102 não está informado na Tabela Base 9 .Verifique!", 0},
        {"C FIFO line skips the floors and takes the campaign price", 'C',
         {{"PRECO_MINIMO", 12}, {"PRECO_FIFO", 10.00004}}, 10, 1, "", 10.00004},
        {"FIFO floor", 'C', {{"PRECO_FIFO", 10.5}}, 10, 1,
         "aviso:Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 10,5000 ) !", 0},
        {"A any price", 'A', {{"PRECO_MINIMO", 50}, {"PRECO_MINIMO_TABELA", 48}}, 1, 0, "", 1},
        {"B released price", 'B', {{"PRECO_LIBERADO", 11}}, 10.5, 0,
         "aviso:Valor unitário não pode ser menor que 11,0000 !", 0},
        {"B agreement price", 'B', {{"PRECO_ACORDO", 10}}, 9.5, 0,
         "aviso:Valor unitário não pode ser menor que 10,0000 !", 0},
        {"B agreement met", 'B', {{"PRECO_ACORDO", 10}, {"PRECO_MAXIMO", 12.00005}}, 10.12345, 0, "", 10.1234},
        {"D nothing", 'D', {{"PRECO_MINIMO", 50}}, 1, 0, "", 1},
        {"sale not released", 'D', {{"VENDA_LIBERADA", 0}}, 1, 0,
         "aviso:Este produto não está liberado na tabela de preço ! ", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TelaFalsa t;
        t.parametros["ITEM_PEDIDO_ABAIXO_TABELA"] = db::Value(c.regime == 'A' ? 1.0 : 0.0);
        t.tabelaPreco = c.regime == 'C';
        if (c.regime == 'B') {
            t.cabecalho.edit();
            t.cabecalho.fieldByName("CONDICAO_DESCONTO_ACRESCER").setDouble(1);
            t.cabecalho.post();
        }
        t.precos(c.precos);
        Linha l(102, c.digitado);
        // Set after construction, because Linha starts every new line with campaign 0. With
        // campaign 1 a typed 10 passes against PRECO_FIFO 10.00004, equal at four decimals, and
        // the line takes 10.00004 although PRECO_MINIMO is 12.
        l["ID_CAMPANHA_FIFO"].setInt(c.campanha);
        EXPECT_EQ(valida(l, t), c.recusa);
        if (!*c.recusa) EXPECT_NEAR(l["VALOR_UNITARIO"].asDouble(), c.unitarioGravado, 1e-9);
        // In these cases the line also records the table minimum: 48 under 'A', where the typed
        // price is 1, and 9.5 in the met 'C' case, where the floor is 10.
        if (c.regime == 'A' || std::string(c.caso) == "C minimum met")
            EXPECT_DOUBLE_EQ(l["VALOR_UNITARIO_TABELA"].asDouble(), t.ppl.fieldByName("PRECO_MINIMO_TABELA").asDouble());
    }
    // The maximum check gets the four prices at four decimals.
    TelaFalsa t;
    // This is the header setting that stands for regime 'B' in the loop above.
    t.cabecalho.edit();
    t.cabecalho.fieldByName("CONDICAO_DESCONTO_ACRESCER").setDouble(1);
    t.cabecalho.post();
    t.precos({{"PRECO_TABELA", 10.00005}, {"PRECO_LIBERADO", 9.99996}, {"PRECO_MAXIMO", 12.34567}});
    Linha l(102, 10.00004);
    EXPECT_EQ(valida(l, t), "");
    // Here the prices are rounded and not cut: 9.99996 becomes 10.0 and 12.34567 becomes 12.3457,
    // where truncation would give 9.9999 and 12.3456. The vectors are compared exactly, so
    // unrounded values would fail.
    EXPECT_EQ(t.maximo, (std::vector<double>{10.0, 10.0, 10.0, 12.3457}));
}

TEST_F(LineSave, RulesWithTheLineEditorAndTheDerivedColumns) {
    // With the line editor: the criterion unit, its own checks, the commission right, the weight.
    {
        TelaFalsa t;
        EditorFalso e;
        t.editor_ = &e;
        e.criterio = 1;
        e.unidade = "CX";
        // The default price 3 is far below the 18 stored as product 1's floor, but no price regime
        // is switched on here, so price does not get in the way.
        Linha l(101);
        l["UNIDADE_MEDIDA_FATURAMENTO"].setText("CX");
        // Gives product 1 a conversion for CX, so the first refusal comes from CX being the line's
        // own unit and not from a missing conversion. PC has none in this data and runs into the
        // second rule.
        admin("INSERT INTO ordax_mat.unidade_medida VALUES ('CX', 'CAIXA') ON CONFLICT DO NOTHING;"
              "INSERT INTO ordax_mat.conversao_unidade VALUES (1, 'CX', 20) ON CONFLICT DO NOTHING");
        EXPECT_EQ(valida(l, t),
                  "erro:A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida "
                  "informada no folder geral opção \"Tipo de Medida\".");
        EXPECT_EQ(e.focos.back(), "UNIDADE_MEDIDA_FATURAMENTO");
        l["UNIDADE_MEDIDA_FATURAMENTO"].setText("PC");
        EXPECT_EQ(valida(l, t),
                  "aviso:Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões "
                  "de unidade do cadastro de produto.");
        // An empty criterion unit lets both unit checks pass, so the next refusal comes from the
        // shipping check.
        l["UNIDADE_MEDIDA_FATURAMENTO"].clear();
        e.expedicao = [] { throw db::SilentAbort(); };
        EXPECT_EQ(valida(l, t), "(silencio)");
        e.expedicao = nullptr;
        // A weight line: its count is the editor's, its weight the quantity, its average the editor's.
        l["TIPO_UNIDADE_MEDIDA"].setText("KG");
        l["QUANTIDADE"].setDouble(40);
        // The figures agree, 2 pieces of 20 make the quantity 40, but all differ, so a mix-up of
        // sources would show. The editor's quantity of 100 must appear in none of the columns
        // checked.
        e.mediaQuantidade_ = 2;
        e.xPeso_ = 20;
        e.quantidade_ = 100;
        EXPECT_EQ(valida(l, t), "");
        EXPECT_EQ(l["TIPO_UNIDADE_MEDIDA"].asString(), "P");
        EXPECT_DOUBLE_EQ(l["PESO_MEDIO_ESTOQUE"].asDouble(), 20);
        EXPECT_DOUBLE_EQ(l["QUANTIDADE_ITEM"].asDouble(), 2);
        EXPECT_DOUBLE_EQ(l["PESO_ITEM"].asDouble(), 40);
        EXPECT_EQ(l["SEQUENCIAL_PRODUTO"].asInt(), 1);
    }
    {
        // A change the user may not make to the commission.
        TelaFalsa t;
        EditorFalso e;
        t.editor_ = &e;
        e.permite = false;
        // The stored line is used because the point is a change to an existing one. The user's
        // right is refused without a message from the rules, hence the silent result.
        Linha l(102, 3, false);
        EXPECT_EQ(valida(l, t), "(silencio)");
    }
    // Without the line editor: refusals of the order, the client and the credit.
    const struct {
        // prepara runs after the line is built, so it can override the defaults of both objects.
        // Each case sets off one refusal on a line that otherwise passes.
        const char* caso;
        std::function<void(TelaFalsa&, Linha&)> prepara;
        const char* recusa;
    } casos[] = {
        {"client item", [](TelaFalsa& t, Linha&) { t.pedidoCompraXML = 1; },
         "aviso:ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"},
        {"client product",
         [](TelaFalsa& t, Linha& l) {
             // Both client fields are required by the same setting and the item number is asked
             // for first. Filling it in takes the check on to the product code.
             t.pedidoCompraXML = 1;
             l["CODIGO_ITEM_PEDIDO_CLIENTE"].setDouble(1);
         },
         "aviso:ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"},
        {"auxiliary quantity in mode B",
         [](TelaFalsa& t, Linha& l) {
             t.qtdeAuxiliar = 1;
             l["MODO_EMBARQUE"].setText("B");
         },
         "aviso:ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"},
        {"credit", [](TelaFalsa& t, Linha&) { t.credito = true; },
         "caixa:Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"},
        {"per order", [](TelaFalsa& t, Linha&) { t.porPedido = true; },
         "caixa:Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
        {"per day",
         [](TelaFalsa& t, Linha&) {
             // The daily limit needs both: the answer that it is exceeded and the limit type "D".
             // The per-order case above leaves the type empty.
             t.porDia = true;
             t.tipoLimite = "D";
         },
         "caixa:Valor do Pedido Ultrapassou o limite por Dia do Cliente !"},
        {"product outside the line's table", [](TelaFalsa&, Linha& l) { l["SEQUENCIAL_TABELA_PRECO"].setDouble(3); },
         "aviso:Este produto não pertence à esta tabela! "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TelaFalsa t;
        Linha l(102);
        c.prepara(t, l);
        EXPECT_EQ(valida(l, t), c.recusa);
    }
    // Derived columns: the shipped flag by mode, the table price by commission type "O".
    {
        TelaFalsa t;
        t.configuracoes["VALOR_UNITARIO_TABELA_PRECO"] = db::Value("T");
        // Changes the agent's row for the whole suite, so it is taken back at the end of the
        // block.
        admin("INSERT INTO ordax_fin.tipo_comissao VALUES (2, 'TABELA', 'O') ON CONFLICT DO NOTHING;"
              "UPDATE ordax_fin.representante SET id_tipo_comissao = 2 WHERE codigo_representante = 7002");
        Linha l(102);
        l["MODO_EMBARQUE"].setText("B");
        l["SEQUENCIAL_TABELA_PRECO"].setDouble(1);
        EXPECT_EQ(valida(l, t), "");
        // 3 is the price stored for product 2 in table 1. The price list in memory holds no prices
        // in this block, so it cannot be the source.
        EXPECT_DOUBLE_EQ(l["VALOR_UNITARIO_TABELA"].asDouble(), 3);
        // The table number served to find the price and is cleared afterwards, which agrees with
        // the NULL stored by the first test.
        EXPECT_TRUE(l["SEQUENCIAL_TABELA_PRECO"].isNull());
        EXPECT_EQ(l["EXPEDIDO_ITEM"].asInt(), 1);
        EXPECT_EQ(l["TIPO_UNIDADE_MEDIDA"].asString(), "U");
        admin("UPDATE ordax_fin.representante SET id_tipo_comissao = NULL WHERE codigo_representante = 7002");
    }
}

TEST_F(LineSave, ChangesOfShippedAndGroupedLines) {
    admin("INSERT INTO ordax_ven.item_pedido_lote VALUES (530111, 53011)");
    {
        TelaFalsa t;
        Linha l(102, 3, false);
        // Flips the mode whatever the stored one is, so that the rules always see a change.
        l["MODO_EMBARQUE"].setText(l["MODO_EMBARQUE"].asString() == "B" ? "L" : "B");
        db::Transaction unidade(framework::base());
        try {
            // Called directly and not through valida, because this refusal is an exception that
            // carries its own text instead of a message followed by SilentAbort.
            order_lines::RegrasItemPedido(l.q, t, framework::base()).validaGravacao();
            ADD_FAILURE() << "passed";
        } catch (const std::runtime_error& erro) {
            EXPECT_STREQ(erro.what(), "Existe Expedição efetuada para este item!\nFaça o estorno para poder alterar a "
                                      "\"Forma de Expedição\"!");
        }
    }
    // The lot is removed first so that the rest of the test is about grouping alone. The new row
    // marks order 5301 as produced by grouping orders.
    admin("DELETE FROM ordax_ven.item_pedido_lote WHERE sequencial_item_pedido_lote = 530111;"
          "INSERT INTO ordax_ven.distribuicao_pedido VALUES (1, 5301)");
    TelaFalsa t;
    t.configuracoes["UTILIZA_PEDIDO_PLATAFORMA"] = db::Value("1");
    Linha l(102, 3, false);
    // A change of the note alone is allowed on a grouped order. Raising the quantity by 1 on the
    // same line below is refused.
    l["OBSERVACAO"].setText("SO A NOTA");
    EXPECT_EQ(valida(l, t), "");
    l["QUANTIDADE"].setDouble(l["QUANTIDADE"].asDouble() + 1);
    EXPECT_EQ(valida(l, t),
              "erro:Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário Desfazer "
              "o Agrupamento para efetuar a alteração!");
    // Other tests also edit order 5301 and would be refused while it counts as grouped.
    admin("DELETE FROM ordax_ven.distribuicao_pedido WHERE id_distribuicao_pedido = 1");
}

// Two clerks add a line each to an order one line short of its limit: the second waits for the
// first and is refused.
TEST_F(LineSave, TwoClerksAtTheLineLimitTakeTurns) {
    // The other clerk's transaction stays open after this call: it holds the lock on the order row
    // and a line that nobody else can see yet. It has to start before the save, or there would be
    // nothing to wait for.
    PgConn outra = connectAdmin();
    exec(outra.get(), "BEGIN; SELECT 1 FROM ordax_ven.pedido WHERE sequencial_pedido = 5303 FOR UPDATE;"
                      "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
                      "tipo_unidade_medida, quantidade, valor_unitario) VALUES (53031, 5303, 2, 'U', 1, 3)");
    std::string resultado;
    bool esperou = false;
    edita(5303, [&](E& e) {
        // The uncommitted line is not counted here. If the order shows 1 line the limit becomes 2:
        // this clerk's line fits by itself, but once the other one is committed it would be the
        // third.
        e.limite_itens_pedido = e.QuantidadeItensPedido(5303) + 1;
        novaLinha(e, 102, 1, 3, 3);
        // The other clerk's line is written once this save waits for the order row.
        std::thread outroEscriturario([&] {
            // A connection of its own, since the main thread is blocked in its save and outra is
            // kept for the COMMIT.
            PgConn espia = connectAdmin();
            // Gives up after 500 rounds of 10 ms, about 5 seconds, and commits anyway, so the save
            // cannot hang for good. esperou then stays false and the test fails on it.
            for (int i = 0; i < 500 && !esperou; ++i) {
                // An entry with granted false is a session waiting for a lock, here the save
                // waiting for the order row.
                esperou = scalar(espia.get(), "SELECT count(*) FROM pg_locks WHERE NOT granted") != "0";
                if (!esperou) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Releases the order row and makes the line visible in one step, so the waiting save
            // counts it when it goes on.
            exec(outra.get(), "COMMIT");
        });
        script_->answer(ui::mrOk);
        try {
            e.Q_Item_Pedido.post();
            resultado = "gravou";
        } catch (const db::SilentAbort&) {
            resultado = script_->last().text.toStdString();
        }
        // Joined before the lambda ends, because the thread works on variables of this test by
        // reference. After this, esperou can be read without a race.
        outroEscriturario.join();
        // A refused line is still in insert and has to be dropped before leaving the editor,
        // whereas a saved one has nothing to cancel.
        if (e.Q_Item_Pedido.editing()) e.Q_Item_Pedido.cancel();
    });
    // Without this check the test could pass on the limit alone, even if the save had never waited
    // for the other clerk.
    EXPECT_TRUE(esperou);
    EXPECT_EQ(resultado, "Quantidade de itens maior que a quantidade permitida.");
}

}  // namespace
}  // namespace ordax::test
