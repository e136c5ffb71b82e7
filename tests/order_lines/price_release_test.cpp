// Price releases: the user's authority over a discount, the quantity and values a line hands over,
// the release a line finds again, the release list's save rules over a real database, and the order
// editor's "Liberar Preço de Venda" on a line, as order entry opens it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <optional>

#include "fixture.h"
#include "framework/base_dados.h"
#include "framework/list_print.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "framework/valores.h"
#include "platform/db/messages.h"
#include "order_lines/core/regras_liberacao_preco.h"
#include "order_lines/price_release/tf_liberacao_preco.h"
#include "order_lines/price_release/tf_liberacao_preco_detalhe.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/error.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace ordax::test {
namespace {

using E = orders::TF_DigitacaoPedidoDetalhe;
using order_lines::FaixaLiberacao;
using order_lines::TF_LiberacaoPreco;
using order_lines::TF_LiberacaoPrecoDetalhe;

// Each row gives a previous price, a released price, the user's ranges and the staff flag, and
// states whether the release is permitted, whether it is marked as outside the ranges, and the
// refusal text. The discount is measured in the unit of each range: from 100 to 87.5 is 12.5 % for
// a "P" range, from 10 to 9.5 is 0.50 for a "V" range.
TEST(PriceReleaseAuthority, RangesStaffFlagAndRounding) {
    // The ranges leave a gap between 5 and 5.01, which two-decimal comparison closes. A price of
    // 94.99 against 100 is a discount of 5.01 %, exactly where the second range starts.
    const std::vector<FaixaLiberacao> percentual{{0, 5, "P"}, {5.01, 10, "P"}};
    // A value range: 10 less 9.875 is 0.125, which is over 0.12 until it is cut to two decimals.
    // Together with 2.005 % compared as 2.00, it pins that a half in the third decimal does not
    // round up here.
    const std::vector<FaixaLiberacao> valor{{0, 0.12, "V"}};
    // Mixed kinds show which range decides what. From 100 to 50 neither covers, and the last one,
    // "V", makes the refusal quote the price instead of a percentage. From 100 to 99.5 the first
    // one already covers 0.5 %, so the release is accepted.
    const std::vector<FaixaLiberacao> mistas{{0, 1, "P"}, {0.5, 2, "V"}};
    struct Caso {
        const char* caso;
        double anterior, liberado;
        std::vector<FaixaLiberacao> faixas;
        bool fora;  // staff flag
        // The two results are separate: a release can be permitted and still be marked. The mark
        // is expected where the staff flag alone let the discount through, so a covered discount
        // stays unmarked.
        bool permitida, marcada;
        // Empty when the release is permitted. Otherwise the exact text, including the Brazilian
        // number format: "12,5%" without trailing zeros, but prices with four decimals.
        const char* recusa;
    } casos[] = {
        {"no discount needs nothing", 10, 10, {}, false, true, false, ""},
        {"a price above the previous one needs nothing", 10, 12, {}, false, true, false, ""},
        {"no range, no flag", 10, 9, {}, false, false, false, "Usuário não tem permissão para liberação de preço."},
        {"no range, the flag marks it", 10, 9, {}, true, true, true, ""},
        {"the upper bound is covered", 100, 95, percentual, false, true, false, ""},
        {"the second range covers", 100, 92, percentual, false, true, false, ""},
        {"the lower bound of the second range", 100, 94.99, percentual, false, true, false, ""},
        {"2.005 % is compared as 2.00", 200, 195.99, {{0, 2.00, "P"}}, false, true, false, ""},
        {"above every range, percent warning", 100, 87.5, percentual, false, false, false,
         "Usuário não tem permissão de liberação de preço de 12,5%"},
        {"above every range with the flag", 100, 87.5, percentual, true, true, true, ""},
        {"0.125 is compared as 0.12", 10, 9.875, valor, false, true, false, ""},
        {"a value beyond the range warns with the released price", 10, 9.5, valor, false, false, false,
         "Usuário não tem permissão de liberação de preço de R$ 9,5000"},
        {"the last range's kind words the warning", 100, 50, mistas, false, false, false,
         "Usuário não tem permissão de liberação de preço de R$ 50,0000"},
        {"the first covering range accepts, whatever the next says", 100, 99.5, mistas, false, true, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto a = order_lines::avaliaAlcada(c.anterior, c.liberado, c.faixas, c.fora);
        EXPECT_EQ(a.permitida, c.permitida);
        EXPECT_EQ(a.foraDaAlcada, c.marcada);
        EXPECT_EQ(a.recusa, c.recusa);
    }
}

// The first half checks which quantity a release is stored with, the second which fields of the
// line reach the new release. The lookup of an existing release depends on the same quantity, so a
// change here also changes which releases a line finds again.
TEST(PriceReleaseHandOver, QuantityByNegotiationKindAndTheLinesValues) {
    order_lines::PedidoParaLiberacao p;
    p.quantidadePrevista = db::Value(500.0);
    p.quantidadeItemFator = db::Value(40.0);
    // "P" takes the order's planned quantity (500) and "I" the line's factor quantity (40). An
    // unknown kind and a null one both give 0 and raise no error.
    const std::pair<db::Value, double> casos[] = {{db::Value(std::string("P")), 500},
                                                  {db::Value(std::string("I")), 40},
                                                  {db::Value(std::string("X")), 0},
                                                  {db::Value(), 0}};
    for (const auto& [tipo, quantidade] : casos) {
        p.tipoQtdeNegociada = tipo;
        EXPECT_EQ(order_lines::quantidadeLiberacaoItem(p), quantidade);
    }
    // The loop left the kind null, which would give quantity 0. Setting "I" again is what makes
    // PESO_MINIMO_LIBERACAO come out as 40 below.
    p.tipoQtdeNegociada = db::Value(std::string("I"));
    p.codigoEntidadeCliente = db::Value(7001.0);
    p.codigoEntidadeRepresentante = db::Value(7002.0);
    // The table number goes in as an integer and is expected as the text "3", since the hand-over
    // carries table numbers and product codes as text.
    p.numeroTabela = db::Value(int64_t(3));
    p.codigoProduto = db::Value(std::string("AB-12"));
    p.valorUnitario = db::Value(17.25);
    p.codigoCondicaoPagamento = db::Value(std::string("30"));
    p.sequencialItemPedido = db::Value(int64_t(99));
    const auto e = order_lines::novaLiberacaoDoItem(p);
    EXPECT_EQ(e.CODIGO_CLIENTE, 7001);
    EXPECT_EQ(e.CODIGO_REPRESENTANTE, 7002);
    EXPECT_EQ(e.NUMERO_TABELA, "3");
    // A product code with letters is handed over as it reads.
    EXPECT_EQ(e.CODIGO_PRODUTO, "AB-12");
    EXPECT_EQ(e.PRECO_LIBERADO, 17.25);
    // The hand-over does not know the previous price and passes 0. The editor fills it in from the
    // price table, as the order entry test shows with 20,0000.
    EXPECT_EQ(e.PRECO_ANTERIOR, 0);
    EXPECT_EQ(e.PESO_MINIMO_LIBERACAO, 40);
    EXPECT_EQ(e.CODIGO_CONDICAO_PAGAMENTO, "30");
    EXPECT_EQ(e.SEQUENCIAL_ITEM_PEDIDO, 99);
}

// Table 1 is priced by condition ("CA") at 20 for product 1 (cost 12) and 3 for product 2; condition
// 1 ("30") is the client's situation's and the table's. Table 4 ("UN") prices by unit; table 5 by
// quantity (tiers from 0 and from 100); table 6 belongs to company 2. Order 5901 (open, client 7001,
// agent 7002) has line 59011 of product 1 at 18.
void cadastros(PGconn* a) {
    // The base rows must exist first: the script below updates price table 1 and the user's
    // funcionario row instead of inserting them, and its new rows refer to products, clients and
    // agents it does not create.
    insereCadastrosPedidos(a);
    // The user's one range is 0 to 10 %, so with a table price of 20 the lowest price within it is
    // 18.00, and 17.90 is already 10.5 %. Client situation 1 accepts conditions 1 and 2 but table
    // 1 lists just condition 1, which lets the tests separate the two refusals. Agent 7002 has
    // tables 1, 4 and 5, too many for one to be suggested as the sole table.
    exec(a, R"SQL(
UPDATE ordax_ven.tabela_preco SET tipo_preco = 'CA', codigo_empresa = 1 WHERE sequencial_tabela_preco = 1;
INSERT INTO ordax_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco,
    variacao_unidade_vendida, codigo_empresa) VALUES
  (4, 4, 'TABELA UNIDADE', 'UN', 0, 1), (5, 5, 'TABELA QUANTIDADE', 'CA', 1, 1), (6, 6, 'TABELA OUTRA', 'CA', 0, 2);
INSERT INTO ordax_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento) VALUES
  (1, 1), (5, 1), (6, 1);
INSERT INTO ordax_ven.condicao_pagamento VALUES (2, '60', '60 DIAS');
INSERT INTO ordax_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento, principal)
  VALUES (1, 1, 1), (1, 2, 0);
INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto,
    quantidade_inicial, preco_tabela, preco_custo) VALUES
  (5901, 1, 1, 0, 20, 12), (5902, 1, 2, 0, 3, 2), (5903, 4, 1, 0, 19, 11), (5904, 5, 1, 0, 30, 15),
  (5905, 5, 1, 100, 25, 15), (5906, 6, 1, 0, 21, 12);
INSERT INTO ordax_fin.cliente_tabela_preco VALUES (7001, 1, 1);
INSERT INTO ordax_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (7001, 7002);
INSERT INTO ordax_ven.tabela_preco_representante VALUES (7002, 1), (7002, 4), (7002, 5);
INSERT INTO ordax_ven.faixa_liberacao_preco VALUES (1, 'ATE 10%', 0, 10, 'P');
INSERT INTO ordax_ven.faixa_liberacao_preco_user VALUES (1, 'ORDAX_HOST');
UPDATE ordax_rh.funcionario SET permite_liberar_preco_venda = 1 WHERE username = 'ORDAX_HOST';
)SQL");
    // A fragment of column assignments for sqlPedido. Further assignments are appended after a
    // comma, so it must not end with one.
    const char* aberto = "fechado = 0, situacao = 'A'";
    std::string s = sqlPedido(5901, 1, aberto) + sqlItem(59011, 5901, 1, "U", 10, 18);
    // Closed, generated from another order, and a negotiated mix with quantity left.
    s += sqlPedido(5902, 1, "fechado = 1") + sqlItem(59021, 5902, 1, "U", 10, 18);
    // The origin order is what makes 5903 a generated order. It is otherwise open, so the disabled
    // button can be put down to the origin alone.
    s += sqlPedido(5903, 1, std::string(aberto) + ", sequencial_pedido_origem = 5901") +
         sqlItem(59031, 5903, 1, "U", 10, 18);
    // A planned quantity of 1000 against a single line of 10 leaves quantity in the mix. The
    // button test asserts that the remainder is above zero before it relies on this order.
    s += sqlPedido(5904, 1, std::string(aberto) + ", quantidade_prevista = 1000, sequencial_tabela_preco = 2") +
         sqlItem(59041, 5904, 1, "U", 10, 18);
    // Each line negotiated ("I") on the table priced by quantity.
    s += "UPDATE ordax_ven.tabela_preco SET tipo_qtde_negociada = 'I' WHERE sequencial_tabela_preco = 5;\n";
    // The quantity of 120 lies in the tier from 100, priced at 25. The line's 24 is 4 % below that
    // and so inside the user's 10 %. In the tier from 0, priced at 30, the same 24 would be 20 %
    // off and be refused.
    s += sqlPedido(5905, 1, std::string(aberto) + ", sequencial_tabela_preco = 5") +
         sqlItem(59051, 5905, 1, "U", 120, 24);
    exec(a, s);
}

// Qt gives a widget keyboard focus only in the active window, and the field exits under test are
// driven by focus moving. Tests that type into the editor therefore call this first and wait until
// the activation has happened.
void ativa(QWidget& w) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Types into a field and leaves it with Tab, as the clerk does.
void digitaESai(QWidget* campo, const QString& texto) {
    // The old content is selected and deleted before typing, so the text replaces what was there,
    // including text left by a refused entry. An empty `texto` thus clears the field. Tab then
    // moves the focus, which triggers the exit handling. A refusing exit keeps the focus on the
    // field, so callers must not assume it has moved.
    campo->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    if (!texto.isEmpty()) QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

// Fixture for the tests that need the database and the forms. Price tables, orders and user flags
// are shared by the whole suite, so a test that changes them must put them back itself; TearDown
// clears nothing but the releases.
class PriceRelease : public OrdersFixture {
  protected:
    // Runs once for the whole suite, so `cadastros` inserts its fixed keys a single time. Running
    // it per test would collide with the rows already there.
    static void SetUpTestSuite() { abreSessao(cadastros); }

    void TearDown() override {
        // The forms are destroyed before the releases are deleted and before the base class tears
        // down, so no window or dataset is still open on what goes away. Keep this order when
        // adding members that hold forms.
        libs_.reset();
        lista_.reset();
        // Done here as well as at the start of several tests, so that a test which stops halfway
        // on an ASSERT leaves no release for the next one to find.
        admin("DELETE FROM ordax_ven.liberacao_preco");
        OrdersFixture::TearDown();
    }

    // Opens the order as order entry does ("CA"), lets `olha` work on the editor and leaves it.
    void edita(int64_t pedido, const std::function<void(E&)>& olha) {
        editaPedido(pedido, olha);
    }

    // The release list as the order editor creates it, on company 1, its releases listed.
    void abreListaLiberacoes() {
        // The table is emptied first, so a test that begins with this helper starts from an empty
        // list. Releases a test wants listed must be inserted after this call and then read with
        // B_LocalizaClick.
        admin("DELETE FROM ordax_ven.liberacao_preco");
        libs_ = std::make_unique<TF_LiberacaoPreco>();
        // The company comes before the search because the list shows the releases of one company,
        // and new rows take it as their CODIGO_EMPRESA.
        libs_->defineEmpresa(db::Value(int64_t(1)));
        libs_->B_LocalizaClick();
    }
    // The dataset shared by the list and its detail editor, so tests can inspect here what the
    // editor's fields wrote. Valid only once `libs_` has been created.
    db::Query& q() { return libs_->MainTable; }
    // Writes to the row directly and bypasses the editor's field exits. The save tests use it so
    // that whatever is refused is refused by the rules that run on post.
    void poe(const char* campo, const db::Value& v) { q().fieldByName(campo).setValue(v); }
    // A release of product 1 on table 1 at 28 days for client 7001 through agent 7002 at `liberado`.
    void nova(double liberado) {
        // The row stays in Insert state and is not posted, so a case can still alter it. The
        // previous price is left out on purpose: the save has to take it from the price table, 20
        // for this product.
        q().insert();
        poe("CODIGO_CLIENTE", db::Value(int64_t(7001)));
        poe("CODIGO_ENTIDADE_CLIENTE", db::Value(int64_t(7001)));
        poe("CODIGO_REPRESENTANTE", db::Value(int64_t(7002)));
        poe("CODIGO_ENTIDADE_REPRESENTANTE", db::Value(int64_t(7002)));
        poe("SEQUENCIAL_TABELA_PRECO", db::Value(int64_t(1)));
        poe("NUMERO_TABELA", db::Value(std::string("1")));
        poe("SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(int64_t(1)));
        poe("SEQUENCIAL_PRODUTO", db::Value(int64_t(1)));
        poe("PRECO_LIBERADO", db::Value(liberado));
        poe("PESO_MINIMO_LIBERACAO", db::Value(0.0));
    }
    // Owned by the fixture and null until a test creates it. Tests that go through the order
    // editor leave it null, as that editor has its own release list in F_LiberacaoPreco.
    std::unique_ptr<TF_LiberacaoPreco> libs_;

    std::string liberacoes(const std::string& colunas) {
        // `colunas` is an SQL expression evaluated per release, and the results are joined in key
        // order. An empty table gives an empty string instead of null. Callers mostly pass
        // concat_ws, which skips nulls without leaving a separator, so a missing last value
        // shortens the text; wrap a column in coalesce to keep its place.
        return sql("SELECT coalesce(string_agg(" + colunas +
                   ", ' | ' ORDER BY id_liberacao_preco), '') FROM ordax_ven.liberacao_preco");
    }
};

// The whole way from the order line to the stored release: press the button, check what the editor
// shows and locks, save, then read both the stored row and the price the line's pipeline returns
// for it.
TEST_F(PriceRelease, EntryReleasesTheLinesPriceAndThePipelineGivesIt) {
    admin("DELETE FROM ordax_ven.liberacao_preco");
    edita(5901, [&](E& e) {
        ASSERT_TRUE(e.btnLiberarPrecoVenda->isVisible());
        ASSERT_TRUE(e.btnLiberarPrecoVenda->isEnabled());
        EXPECT_EQ(e.btnLiberarPrecoVenda->toolTip(), "Liberar Preço de Venda");
        // The release is made for the current line, so the cursor must be on the wanted line
        // before the button is pressed.
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(59011))));
        // The callback runs while the editor is open, so it must be registered before the click
        // that opens it. What it returns becomes the form's result.
        script_->answerForm([&](ui::Form& f) {
            // The cast to a reference throws if some other form opened, so a wrong form fails at
            // once and is not read as if it were the release editor.
            auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
            EXPECT_EQ(d.lblRepresentante->text(), "AGENTE");
            EXPECT_EQ(d.lblCliente->text(), "CLIENTE");
            EXPECT_EQ(d.lblTabela->text(), "TABELA PADRAO");
            EXPECT_EQ(d.lblCondicao->text(), "30 DIAS");
            EXPECT_EQ(d.lblProduto->text(), "PICANHA");
            // 20 is the price of product 1 in table 1 and 18 is the line's own price. The first
            // was looked up by the editor, the second handed over by the line.
            EXPECT_EQ(d.txtPrecoAnterior->text(), "20,0000");
            EXPECT_EQ(d.DBEdit4->text(), "18,0000");
            // Terms taken from the order line cannot be changed here, neither by typing, nor by
            // the search buttons, nor by starting another release. Otherwise the release would no
            // longer match the line it was opened for. The released price and the sale flag stay
            // open.
            for (QWidget* w : {static_cast<QWidget*>(d.DBEdit3), static_cast<QWidget*>(d.DBEdit1),
                               static_cast<QWidget*>(d.DBEdit5), static_cast<QWidget*>(d.DBEdit6),
                               static_cast<QWidget*>(d.DBEdit2), static_cast<QWidget*>(d.DBEdit9),
                               static_cast<QWidget*>(d.AdrockDBDateTimeEdit1), static_cast<QWidget*>(d.B_Novo),
                               static_cast<QWidget*>(d.SpeedButton2), static_cast<QWidget*>(d.SpeedButton8),
                               static_cast<QWidget*>(d.SpeedButton3), static_cast<QWidget*>(d.SpeedButton4),
                               static_cast<QWidget*>(d.SpeedButton1)})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(d.DBEdit4->isEnabled());
            EXPECT_TRUE(d.DBChk_VendaLiberada->isEnabled());
            // The picture looked at: the editor as the clerk finds it.
            EXPECT_TRUE(d.grab().save("price_release_editor.png"));
            // A successful save closes the editor by itself, which the next line checks. A refused
            // save would leave it visible.
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return d.modalResult();
        });
        e.btnLiberarPrecoVenda->click();
        // The hand-over must be empty afterwards, otherwise the next opening of the editor could
        // take over the values of this line.
        EXPECT_TRUE(e.F_LiberacaoPreco->detalhe().vLiberacaoTelaPedido.empty());
        // The lines were read again.
        EXPECT_TRUE(e.Q_Item_Pedido.active());
    });
    // 18 against 20 is exactly 10 %, the upper bound of the range, so the last column is 0. The
    // quantity is 0.000 because table 1 has no negotiation kind at this point, and the "t" is the
    // comparison of the due date with today.
    EXPECT_EQ(liberacoes("concat_ws('/', codigo_empresa, codigo_cliente, codigo_representante, sequencial_tabela_preco, "
                         "sequencial_condicao_pagamento, sequencial_produto, preco_anterior, preco_liberado, "
                         "data_vencimento = current_date, peso_minimo_liberacao, sequencial_item_pedido, usuario, "
                         "liberado_preco_fora_alcada)"),
              "1/7001/7002/1/1/1/20.0000/18.0000/t/0.000/59011/ORDAX_HOST/0");
    // The line's pipeline now gives the released price.
    EXPECT_EQ(sql("SELECT preco_liberado FROM ordax_ven.pkg_tabela_preco__ppl_tabela_preco(1, 1, 1, 7001, 1, "
                  "current_date, NULL, NULL, 7002, 1, NULL, 10, 0, 59011, NULL)"),
              "18.0000");
}

// Which release a line finds: its own before a general one of the same terms, by the quantity a new
// release of the line stores.
TEST_F(PriceRelease, TheLineFindsItsReleaseByTermsAndQuantity) {
    // No payment condition is set here and none is stored by `libera`, so the terms agree on that
    // point and the cases differ in quantity and line alone.
    order_lines::PedidoParaLiberacao p;
    p.codigoCliente = db::Value(int64_t(7001));
    p.codigoRepresentante = db::Value(int64_t(7002));
    p.sequencialTabelaPreco = db::Value(int64_t(1));
    p.sequencialProduto = db::Value(int64_t(1));
    p.codigoEmpresa = db::Value(int64_t(1));
    // Matches the due date that `libera` stores. Both are fixed, so the outcome does not depend on
    // the day the test runs.
    p.dataEmissao = db::Value(db::Date::fromYmd(2026, 3, 2));
    p.sequencialItemPedido = db::Value(int64_t(59011));
    // Two clearly different quantities, so that a lookup by the wrong one finds nothing and does
    // not pass by chance.
    p.quantidadePrevista = db::Value(500.0);
    p.quantidadeItemFator = db::Value(40.0);
    // Inserts straight into the table, past the save rules. `quantidade` and `item` are pasted in
    // as SQL text, which is why "NULL" can stand for a release without a line.
    auto libera = [&](int id, const char* quantidade, const char* item) {
        admin("INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
              "codigo_representante, sequencial_tabela_preco, sequencial_produto, preco_anterior, preco_liberado, "
              "data_vencimento, peso_minimo_liberacao, sequencial_item_pedido) VALUES (" +
              std::to_string(id) + ", 1, 7001, 7002, 1, 1, 20, 18, DATE '2026-03-02', " + quantidade + ", " + item +
              ")");
    };
    struct Caso {
        const char* caso;
        std::function<void()> arranjo;
        const char* tipo;
        std::optional<double> achada;
    } casos[] = {
        {"nothing to find", [] {}, "P", std::nullopt},
        {"a general release of the same terms is reused", [&] { libera(101, "500", "NULL"); }, "P", 101},
        {"the line's own release comes first", [&] { libera(102, "500", "59011"); }, "P", 102},
        {"another line's release is not this line's", [&] { libera(103, "40", "59099"); }, "I", std::nullopt},
        {"another planned quantity finds nothing", [&] { admin("UPDATE ordax_ven.liberacao_preco SET "
                                                              "peso_minimo_liberacao = 400 WHERE id_liberacao_preco "
                                                              "IN (101, 102)"); },
         "P", std::nullopt},
        {"each line negotiated: the line's factor quantity", [&] { libera(104, "40", "59011"); }, "I", 104},
        {"neither kind: quantity 0", [&] { libera(105, "0", "NULL"); }, "X", 105},
    };
    // Emptied once before the loop and not between cases, since later cases need the releases
    // inserted by earlier ones.
    admin("DELETE FROM ordax_ven.liberacao_preco");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        c.arranjo();
        // The kind alone decides which quantity is searched for: 500 for "P", 40 for "I", 0 for
        // "X". The rest of `p` stays the same throughout.
        p.tipoQtdeNegociada = db::Value(std::string(c.tipo));
        EXPECT_EQ(order_lines::liberacaoDoItem(framework::base(), p), c.achada);
    }
    admin("DELETE FROM ordax_ven.liberacao_preco");
}

TEST_F(PriceRelease, AFoundReleaseOpensInEditWithTheLinesPriceAndWritesOnlyItsColumns) {
    admin("DELETE FROM ordax_ven.liberacao_preco");
    // The stored values differ from the line's on purpose: price 17 against 18, another user, no
    // line number. After the save the price is 18 while the user and the previous price are
    // unchanged. The line number is still null, so concat_ws drops it and the expected text ends
    // at the user.
    admin("INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
          "codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, "
          "preco_anterior, preco_liberado, data_vencimento, peso_minimo_liberacao, sequencial_item_pedido, usuario, "
          "venda_liberada) VALUES (201, 1, 7001, 7002, 1, 1, 1, 20, 17, current_date, 0, NULL, 'OUTRO', 0)");
    edita(5901, [&](E& e) {
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(59011))));
        script_->answerForm([&](ui::Form& f) {
            auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
            // Edit instead of Insert shows that the release was found. Quantity 0 on both sides is
            // what makes this general release match the line.
            EXPECT_EQ(d.MainTable->state(), db::DatasetState::Edit);
            EXPECT_EQ(d.DBEdit4->text(), "18,0000");
            // Finding a release does not unlock its terms: the product stays locked and the price
            // stays editable, as for a new one.
            EXPECT_FALSE(d.DBEdit2->isEnabled());
            EXPECT_TRUE(d.DBEdit4->isEnabled());
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            return d.modalResult();
        });
        e.btnLiberarPrecoVenda->click();
    });
    // Only the update's columns: the previous price and the user stay as stored.
    EXPECT_EQ(liberacoes("concat_ws('/', id_liberacao_preco, preco_anterior, preco_liberado, usuario, "
                         "sequencial_item_pedido)"),
              "201/20.0000/18.0000/OUTRO");
    admin("DELETE FROM ordax_ven.liberacao_preco");
}

TEST_F(PriceRelease, TheButtonFollowsTheUsersFlagAndTheOrder) {
    edita(5902, [](E& e) { EXPECT_FALSE(e.btnLiberarPrecoVenda->isEnabled()) << "closed"; });
    edita(5903, [](E& e) { EXPECT_FALSE(e.btnLiberarPrecoVenda->isEnabled()) << "generated"; });
    // The negotiated mix with quantity left refuses, whatever the line.
    edita(5904, [&](E& e) {
        // A precondition of the case: without a remainder in the mix the button would open the
        // release editor, and the message expected below would not come.
        ASSERT_GT(e.campo("RESTANTE_MIX_PRODUTO").asDouble(), 0);
        // The answer to the message is queued before the click because the click does not return
        // until the message is answered. No form answer is queued, as no editor may open here.
        script_->answer(ui::mrOk);
        e.btnLiberarPrecoVenda->click();
        EXPECT_EQ(script_->last().text.toStdString(), order_lines::kRestanteMixLiberacao);
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
    });
    // Neither the disabled buttons nor the refusal may write anything. The count can be 0 because
    // the previous test's releases were removed on teardown.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.liberacao_preco"), "0");
    // The consultation road keeps it off.
    criaLista();
    // The origin must be set before the editor is built on this list. Order 5901 is the one whose
    // button is enabled in order entry, so the origin alone accounts for the difference.
    lista_->origem = "CO";
    abrePedido(5901, 1);
    {
        E editor(*lista_);
        script_->answerForm([&](ui::Form&) {
            EXPECT_FALSE(editor.btnLiberarPrecoVenda->isEnabled());
            editor.Cancela();
            return ui::mrCancel;
        });
        // Opens the editor on the list's current order and runs the callback above, whose Cancela
        // leaves without saving.
        editor.AlteraRegistro(lista_->MainTable);
    }
    // The flag sits in a row shared by the suite, so it is set back right after the check. Without
    // the permission the button is hidden altogether, whereas a closed or generated order just
    // disables it.
    admin("UPDATE ordax_rh.funcionario SET permite_liberar_preco_venda = 0 WHERE username = 'ORDAX_HOST'");
    edita(5901, [](E& e) { EXPECT_FALSE(e.btnLiberarPrecoVenda->isVisible()); });
    admin("UPDATE ordax_rh.funcionario SET permite_liberar_preco_venda = 1 WHERE username = 'ORDAX_HOST'");
}

// Each case starts from the same valid row, changes one thing and posts it. The base row releases
// at 18 against 20, the edge of the 10 % range, so it saves unmarked, while 17.90 is 10.5 % and
// needs the staff flag.
TEST_F(PriceRelease, SaveRules) {
    abreListaLiberacoes();
    using T = ui::DlgType;
    struct Caso {
        const char* caso;
        std::function<void()> arranjo;  // on the new row (and the database)
        const char* mensagem;            // empty: saved
        // Compared only when a message is expected. Cases that save carry T::Error merely to fill
        // the column.
        T tipo;
        const char* gravado;             // table, condition, previous price, released, outside ranges
        // SQL that takes back the database change of the case, or empty. It is needed because the
        // rows of `arranjoBanco` are shared with the cases and tests that follow.
        const char* desfaz;
    } casos[] = {
        {"within the range, the table price taken", [] {}, "", T::Error, "1/1/20.0000/18.0000/0", ""},
        {"inactive client", [] {}, order_lines::kClienteInativoLiberacao, T::Error, "",
         "UPDATE ordax_ven.entidade SET ativa = 1 WHERE id_entidade = 7001"},
        {"inactive agent", [] {}, order_lines::kAgenteInativoLiberacao, T::Error, "",
         "UPDATE ordax_ven.entidade SET ativa = 1 WHERE id_entidade = 7002"},
        {"no product", [this] { poe("SEQUENCIAL_PRODUTO", db::Value()); }, order_lines::kSemProdutoLiberacao, T::Error,
         "", ""},
        {"no released price", [this] { poe("PRECO_LIBERADO", db::Value()); }, order_lines::kSemPrecoLiberado, T::Error,
         "", ""},
        {"beyond the range, no flag", [this] { poe("PRECO_LIBERADO", db::Value(17.9)); },
         "Usuário não tem permissão de liberação de preço de 10,5%", T::Warning, "", ""},
        {"beyond the range with the flag: marked", [this] { poe("PRECO_LIBERADO", db::Value(17.9)); }, "", T::Error,
         "1/1/20.0000/17.9000/1", "UPDATE ordax_rh.funcionario SET permite_prec_fora_fx_liberacao = 0"},
        {"at or above the previous price needs no range", [this] { poe("PRECO_LIBERADO", db::Value(25.0)); }, "",
         T::Error, "1/1/20.0000/25.0000/0", ""},
        {"a table of another company when tables are decentralised",
         [this] {
             // Number and key are set together, as they must name the same table. Table 6 belongs
             // to company 2 and is refused only while the company's tables are decentralised.
             poe("NUMERO_TABELA", db::Value(std::string("6")));
             poe("SEQUENCIAL_TABELA_PRECO", db::Value(int64_t(6)));
         },
         order_lines::kTabelaNaoPermitida, T::Error, "",
         "UPDATE ordax_ven.parametros SET tabela_preco_descentralizada = 0 WHERE codigo_empresa = 1"},
        {"a unit table clears the condition",
         [this] {
             // The row still has condition 1 from `nova`, and the save itself has to drop it:
             // hence the empty second part in "4//19.0000/18.0000/0". 18 against the unit price 19
             // is about 5.3 %, within the range.
             poe("NUMERO_TABELA", db::Value(std::string("4")));
             poe("SEQUENCIAL_TABELA_PRECO", db::Value(int64_t(4)));
         },
         "", T::Error, "4//19.0000/18.0000/0", ""},
        {"a condition the situation does not allow", [this] { poe("SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(int64_t(9))); },
         order_lines::kCondicaoNaoCadastradaTabela, T::Warning, "", ""},
        {"a condition the table does not list", [this] { poe("SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(int64_t(2))); },
         order_lines::kCondicaoNaoCadastradaTabela, T::Warning, "", ""},
        {"a quantity-priced table without quantity",
         [this] {
             poe("NUMERO_TABELA", db::Value(std::string("5")));
             poe("SEQUENCIAL_TABELA_PRECO", db::Value(int64_t(5)));
             poe("VARIACAO_UNIDADE_VENDIDA", db::Value(int64_t(1)));
             // 28 against the first tier's 30 is about 6.7 %, within the range, so the missing
             // quantity is the one thing left to refuse.
             poe("PRECO_LIBERADO", db::Value(28.0));
         },
         order_lines::kExigeQuantidadePrevista, T::Error, "", ""},
        {"a quantity-priced table takes its tier's price",
         [this] {
             poe("NUMERO_TABELA", db::Value(std::string("5")));
             poe("SEQUENCIAL_TABELA_PRECO", db::Value(int64_t(5)));
             poe("VARIACAO_UNIDADE_VENDIDA", db::Value(int64_t(1)));
             // 150 reaches the tier from 100, so the previous price is 25 and not 30. With 30 the
             // released 24 would be 20 % off and refused; against 25 it is 4 %.
             poe("PESO_MINIMO_LIBERACAO", db::Value(150.0));
             poe("PRECO_LIBERADO", db::Value(24.0));
         },
         "", T::Error, "5/1/25.0000/24.0000/0", ""},
    };
    // Changes to the database, looked up by the case's description. A key that no longer matches
    // the text in `casos` is silently skipped, so both must be edited together.
    const std::map<std::string, std::string> arranjoBanco = {
        {"inactive client", "UPDATE ordax_ven.entidade SET ativa = 0 WHERE id_entidade = 7001"},
        {"inactive agent", "UPDATE ordax_ven.entidade SET ativa = 0 WHERE id_entidade = 7002"},
        {"beyond the range with the flag: marked", "UPDATE ordax_rh.funcionario SET permite_prec_fora_fx_liberacao = 1"},
        {"a table of another company when tables are decentralised",
         "UPDATE ordax_ven.parametros SET tabela_preco_descentralizada = 1 WHERE codigo_empresa = 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        if (auto a = arranjoBanco.find(c.caso); a != arranjoBanco.end()) admin(a->second);
        // The company is set again after the database change of the case and before the new row,
        // so the row starts out under the case's parameters.
        libs_->defineEmpresa(db::Value(int64_t(1)));
        nova(18);
        c.arranjo();
        // Remembered so that a successful save can be shown to be silent: the number of questions
        // must not have grown.
        const size_t antes = script_->questions().size();
        if (*c.mensagem) {
            script_->answer(ui::mrOk);
            // The rules tell the user themselves and then abort silently, so the exception carries
            // no further message. The row stays in Insert with its values and must be cancelled
            // before the next case can insert.
            EXPECT_THROW(q().post(), db::SilentAbort);
            EXPECT_EQ(script_->last().text.toStdString(), c.mensagem);
            EXPECT_EQ(script_->last().type, c.tipo);
            EXPECT_EQ(q().state(), db::DatasetState::Insert);
            q().cancel();
        } else {
            // Posting runs the rules and applyUpdates sends the row to the database. Without the
            // second step the query below would find no release.
            q().post();
            q().applyUpdates();
            EXPECT_EQ(script_->questions().size(), antes);
            EXPECT_EQ(liberacoes("concat_ws('/', sequencial_tabela_preco, coalesce(sequencial_condicao_pagamento::text, ''), "
                                 "preco_anterior, preco_liberado, liberado_preco_fora_alcada)"),
                      c.gravado);
            // Removing the release keeps the expected text of the next case to one row. The list
            // is read again because this delete went past it.
            admin("DELETE FROM ordax_ven.liberacao_preco");
            libs_->B_LocalizaClick();
        }
        if (*c.desfaz) admin(c.desfaz);
    }
}

// The editor's field exits as a clerk types a new release, and what they leave in the row.
TEST_F(PriceRelease, EditorExits) {
    abreListaLiberacoes();
    // Agent 7009 exists and is inactive, unlike 9999, which does not exist at all, so the two
    // refusals can be told apart. The entity remains for the rest of the suite; only the table
    // granted to agent 7003 is taken back at the end.
    admin("INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, ativa) VALUES "
          "(7009, 7009, 'AGENTE INATIVO', 0); INSERT INTO ordax_fin.representante VALUES (7009, 7009);"
          "INSERT INTO ordax_ven.tabela_preco_representante VALUES (7003, 4)");
    // Reads the row and not the widget, because the point is what each exit left in the dataset.
    auto campo = [&](const char* c) { return q().fieldByName(c).value(); };
    auto texto = [&](const char* c) { return framework::comoTexto(campo(c)).toStdString(); };
    script_->answerForm([&](ui::Form& f) {
        auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
        ativa(d);
        // A refusal has three parts: the message, its kind, and the focus staying on the field.
        // The refused text stays selected for replacement by the next digitaESai, so refusals can
        // follow one another on the same field.
        auto recusa = [&](QWidget* w, const char* digitado, const char* mensagem, ui::DlgType tipo) {
            SCOPED_TRACE(digitado);
            script_->answer(ui::mrOk);
            digitaESai(w, digitado);
            EXPECT_EQ(script_->last().text.toStdString(), mensagem);
            EXPECT_EQ(script_->last().type, tipo);
            EXPECT_TRUE(w->hasFocus());
        };
        // 0 leaves the row, empty clears.
        digitaESai(d.DBEdit3, "0");
        EXPECT_TRUE(campo("CODIGO_REPRESENTANTE").isNull());
        recusa(d.DBEdit3, "9999", order_lines::kRepresentanteNaoCadastrado, ui::DlgType::Warning);
        recusa(d.DBEdit3, "7009", order_lines::kAgenteInativoLiberacao, ui::DlgType::Error);
        digitaESai(d.DBEdit3, "");
        EXPECT_TRUE(campo("CODIGO_REPRESENTANTE").isNull());
        EXPECT_TRUE(campo("REPRESENTANTE").isNull());
        digitaESai(d.DBEdit3, "7002");
        EXPECT_EQ(texto("REPRESENTANTE"), "AGENTE");
        // 7002 is an existing entity, but an agent. The client field must look among clients and
        // not among all entities.
        recusa(d.DBEdit1, "7002", order_lines::kClienteNaoCadastradoLiberacao, ui::DlgType::Warning);
        // Agent and client chosen: the client's default table and the principal condition.
        digitaESai(d.DBEdit1, "7001");
        EXPECT_EQ(texto("CLIENTE"), "CLIENTE");
        EXPECT_EQ(texto("NUMERO_TABELA"), "1");
        EXPECT_EQ(texto("CODIGO_CONDICAO_PAGAMENTO"), "30");
        EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").asInt(), 1);
        // A unit table clears and locks the condition; another table frees it.
        digitaESai(d.DBEdit5, "4");
        // Prices in table 4 go by unit, so a condition would have no meaning there. The one
        // suggested a moment ago is removed from the row, and both typing and searching for
        // another are blocked.
        EXPECT_TRUE(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull());
        EXPECT_TRUE(d.DBEdit6->isReadOnly());
        EXPECT_FALSE(d.SpeedButton4->isEnabled());
        digitaESai(d.DBEdit5, "5");
        EXPECT_FALSE(d.DBEdit6->isReadOnly());
        EXPECT_EQ(campo("VARIACAO_UNIDADE_VENDIDA").asInt(), 1);
        // Typed so that the switch back to table 1 has a quantity to clear. On an empty field the
        // check below would prove nothing.
        digitaESai(d.DBEdit9, "150");
        // A table not priced by quantity clears "Quantidade Prevista".
        digitaESai(d.DBEdit5, "1");
        EXPECT_TRUE(campo("PESO_MINIMO_LIBERACAO").isNull());
        EXPECT_EQ(campo("VARIACAO_UNIDADE_VENDIDA").asInt(), 0);
        recusa(d.DBEdit5, "77", order_lines::kTabelaNaoCadastrada, ui::DlgType::Warning);
        // Hostile text is only a value.
        recusa(d.DBEdit5, "1' OR '1'='1", order_lines::kTabelaNaoCadastrada, ui::DlgType::Warning);
        // A valid table must be in place before the condition is tested, since the refused text
        // above kept the focus on the table field.
        digitaESai(d.DBEdit5, "1");
        // Condition "60" exists and the client's situation allows it, but table 1 does not list
        // it. That is enough to refuse it and to clear the code from the row.
        recusa(d.DBEdit6, "60", order_lines::kCondicaoNaoCadastradaTabela, ui::DlgType::Warning);
        EXPECT_TRUE(campo("CODIGO_CONDICAO_PAGAMENTO").isNull());
        recusa(d.DBEdit6, "30' --", order_lines::kCondicaoNaoCadastradaTabela, ui::DlgType::Warning);
        digitaESai(d.DBEdit6, "30");
        EXPECT_EQ(texto("CONDICAO_PAGAMENTO"), "30 DIAS");
        recusa(d.DBEdit2, "999", order_lines::kProdutoNaoCadastrado, ui::DlgType::Warning);
        recusa(d.DBEdit2, "101'; DELETE FROM ordax_ven.produto; --", order_lines::kProdutoNaoCadastrado,
               ui::DlgType::Warning);
        // Products are entered by code: "101" is the product with key 1. Its prices, 20 and cost
        // 12, come from table 1 as chosen above.
        digitaESai(d.DBEdit2, "101");
        EXPECT_EQ(texto("PRODUTO"), "PICANHA");
        EXPECT_EQ(d.txtPrecoAnterior->text(), "20,0000");
        EXPECT_EQ(d.txtPrecoCustoAnterior->text(), "12,0000");
        // Beyond the user's range the released price warns and lets the clerk go on.
        script_->answer(ui::mrOk);
        // 17 against 20 is 15 %, beyond the 10 % range. On leaving the field this is just a
        // warning and the focus moves on; the refusal proper comes on save.
        digitaESai(d.DBEdit4, "17");
        EXPECT_EQ(script_->last().text.toStdString(), "Usuário não tem permissão de liberação de preço de 15%");
        EXPECT_FALSE(d.DBEdit4->hasFocus());
        // isVisibleTo asks whether the group would show within the form, so the result depends on
        // the group's own state. No agreement exists for this client yet.
        EXPECT_FALSE(d.gbAcordoComercial->isVisibleTo(&d));
        d.Cancela();
        return ui::mrCancel;
    });
    // Opens the editor, which runs the callback above. All of the typing takes place inside this
    // call.
    libs_->B_Novo->click();
    // Still both products: the text typed into the product field with a DELETE in it was used as a
    // search value and not run as SQL.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.produto"), "2");
    admin("DELETE FROM ordax_ven.tabela_preco_representante WHERE codigo_representante = 7003");
}

TEST_F(PriceRelease, SuggestionsAndTheAgreementGroup) {
    abreListaLiberacoes();
    // Agent and client are typed, and the table and condition that appear without being typed are
    // compared. An empty expected value means that nothing may be suggested, which is the rule
    // whenever more than one candidate is left and none is marked as preferred.
    struct Caso {
        const char* caso;
        const char* arranjo;
        const char* desfaz;
        const char* agente;
        const char* cliente;
        const char* tabela;
        const char* condicao;
    } casos[] = {
        {"the client's default table, the only condition", "", "", "7002", "7001", "1", "30"},
        {"no client table: the agent's only table", "INSERT INTO ordax_ven.tabela_preco_representante VALUES (7003, 1)",
         "DELETE FROM ordax_ven.tabela_preco_representante WHERE codigo_representante = 7003", "7003", "7004", "1",
         "30"},
        {"the agent has several tables: none", "", "", "7002", "7004", "", ""},
        {"several conditions, none principal: none",
         "INSERT INTO ordax_ven.tabela_preco_condicao VALUES (1, 2);"
         "UPDATE ordax_fin.condicao_situacao SET principal = 0",
         "DELETE FROM ordax_ven.tabela_preco_condicao WHERE sequencial_tabela_preco = 1 AND "
         "sequencial_condicao_pagamento = 2; UPDATE ordax_fin.condicao_situacao SET principal = 1 WHERE "
         "sequencial_condicao_pagamento = 1",
         "7002", "7001", "1", ""},
        {"several conditions: the principal one",
         "INSERT INTO ordax_ven.tabela_preco_condicao VALUES (1, 2)",
         "DELETE FROM ordax_ven.tabela_preco_condicao WHERE sequencial_tabela_preco = 1 AND "
         "sequencial_condicao_pagamento = 2",
         "7002", "7001", "1", "30"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        if (*c.arranjo) admin(c.arranjo);
        script_->answerForm([&](ui::Form& f) {
            auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
            ativa(d);
            // The agent goes first and the client second, because the suggestion needs both. Agent
            // 7002 has three tables and gives none on its own, whereas client 7001 has a default
            // one.
            digitaESai(d.DBEdit3, c.agente);
            digitaESai(d.DBEdit1, c.cliente);
            EXPECT_EQ(framework::comoTexto(q().fieldByName("NUMERO_TABELA").value()).toStdString(), c.tabela);
            EXPECT_EQ(framework::comoTexto(q().fieldByName("CODIGO_CONDICAO_PAGAMENTO").value()).toStdString(),
                      c.condicao);
            // Every case leaves without saving, so no release is stored that a later case could
            // come across.
            d.Cancela();
            return ui::mrCancel;
        });
        libs_->B_Novo->click();
        if (*c.desfaz) admin(c.desfaz);
    }
    // The agreement group shows with a matching agreement; "Valor Tabela" less the fixed discount
    // only when it is added.
    for (int acrescido : {0, 1}) {
        // The fixed discount is 10 %. Added, it takes the table value from 20 to 18; not added,
        // the group still shows 10,00 % but the value stays at 20.
        SCOPED_TRACE(acrescido);
        admin("INSERT INTO ordax_ven.condicao_desconto (id_condicao_desconto, codigo_cliente, desconto_instrucao, "
              "desconto_instrucao_acrescido) VALUES (59, 7001, 10, " + std::to_string(acrescido) + ")");
        script_->answerForm([&](ui::Form& f) {
            auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
            ativa(d);
            digitaESai(d.DBEdit3, "7002");
            digitaESai(d.DBEdit1, "7001");
            // The table value needs a product. Until one is typed there is no price to take the
            // discount from.
            digitaESai(d.DBEdit2, "101");
            EXPECT_TRUE(d.gbAcordoComercial->isVisibleTo(&d));
            EXPECT_EQ(d.lblDescontoFixo->text(), "10,00 %");
            EXPECT_EQ(d.chkDescontoAcrescido->isChecked(), acrescido == 1);
            EXPECT_EQ(d.lblValorTabela->text(), acrescido ? "18,0000" : "20,0000");
            d.Cancela();
            return ui::mrCancel;
        });
        libs_->B_Novo->click();
        // The agreement is removed on each pass because the next one, and the case after the loop,
        // insert the same key again.
        admin("DELETE FROM ordax_ven.condicao_desconto WHERE id_condicao_desconto = 59");
    }
    // An agreement of one condition follows the condition the clerk types.
    admin("INSERT INTO ordax_ven.condicao_desconto (id_condicao_desconto, codigo_cliente, "
          "sequencial_condicao_pagamento, desconto_instrucao, desconto_instrucao_acrescido) VALUES (59, 7001, 1, 5, 0)");
    script_->answerForm([&](ui::Form& f) {
        auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
        ativa(d);
        digitaESai(d.DBEdit3, "7002");
        digitaESai(d.DBEdit1, "7001");
        EXPECT_TRUE(d.gbAcordoComercial->isVisibleTo(&d)) << "the suggested condition's agreement";
        // This agreement is tied to condition 1, so clearing the condition must hide the group at
        // once and typing it again must bring it back. The group has to be looked up on each exit
        // of the condition field, not just when the client is chosen.
        digitaESai(d.DBEdit6, "");
        EXPECT_FALSE(d.gbAcordoComercial->isVisibleTo(&d)) << "no condition, no agreement";
        digitaESai(d.DBEdit6, "30");
        EXPECT_TRUE(d.gbAcordoComercial->isVisibleTo(&d)) << "the typed condition's agreement";
        EXPECT_EQ(d.lblDescontoFixo->text(), "5,00 %");
        d.Cancela();
        return ui::mrCancel;
    });
    libs_->B_Novo->click();
    admin("DELETE FROM ordax_ven.condicao_desconto WHERE id_condicao_desconto = 59");
}

// New-row defaults, and under "METODO_C" the parties of the company's newest release.
TEST_F(PriceRelease, NewRowDefaults) {
    abreListaLiberacoes();
    // The release to copy from. The rows inserted in the loop are cancelled and not saved, so it
    // is still the newest of company 1 when "METODO_C" gets its turn.
    admin("INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
          "codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, "
          "preco_anterior, preco_liberado, data_vencimento) VALUES (301, 1, 7001, 7002, 1, 1, 1, 20, 19, current_date)");
    for (const char* metodo : {"METODO_A", "METODO_C"}) {
        SCOPED_TRACE(metodo);
        // Changed while the list stays open: the method is read when a row is inserted, not when
        // the list is created.
        admin(std::string("UPDATE ordax.config_ordax SET calculo_faturamento = '") + metodo + "'");
        q().insert();
        // The key is assigned as soon as the row is inserted and not on save. A missing sequence
        // therefore fails before the editor opens, which the last test makes use of.
        EXPECT_GT(q().fieldByName("ID_LIBERACAO_PRECO").asDouble(), 0);
        EXPECT_EQ(q().fieldByName("CODIGO_EMPRESA").asInt(), 1);
        EXPECT_EQ(q().fieldByName("DATA_VENCIMENTO").asDate(), db::Date::today());
        for (const char* c : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
            EXPECT_EQ(q().fieldByName(c).asInt(), 0) << c;
        EXPECT_EQ(q().fieldByName("USUARIO").asString(), "ORDAX_HOST");
        const bool copia = std::string(metodo) == "METODO_C";
        // Under "METODO_A" the parties stay empty. Under "METODO_C" client, agent, table and
        // condition are copied, but the product is not, so the clerk still has to choose it.
        EXPECT_EQ(q().fieldByName("CODIGO_ENTIDADE_CLIENTE").isNull(), !copia);
        if (copia) {
            EXPECT_EQ(q().fieldByName("NUMERO_TABELA").asString(), "1");
            EXPECT_EQ(q().fieldByName("CODIGO_CONDICAO_PAGAMENTO").asString(), "30");
            EXPECT_EQ(q().fieldByName("REPRESENTANTE").asString(), "AGENTE");
            EXPECT_TRUE(q().fieldByName("SEQUENCIAL_PRODUTO").isNull());
        }
        q().cancel();
    }
    // The configuration row is shared by the suite and goes back to null, so that later new rows
    // do not start with copied parties.
    admin("UPDATE ordax.config_ordax SET calculo_faturamento = NULL");
}

// Two sessions on one release: the second save is refused with the reload message and the row
// stays in the editor.
TEST_F(PriceRelease, AReleaseChangedMeanwhileIsRefused) {
    abreListaLiberacoes();
    admin("INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
          "codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, "
          "preco_anterior, preco_liberado, data_vencimento, peso_minimo_liberacao) VALUES "
          "(401, 1, 7001, 7002, 1, 1, 1, 20, 19, current_date, 0)");
    libs_->B_LocalizaClick();
    ASSERT_EQ(q().rowCount(), 1);
    // Comes after the list has read the row at 19, so the list now holds an outdated copy. This
    // plays the part of the second session.
    admin("UPDATE ordax_ven.liberacao_preco SET preco_liberado = 18.5 WHERE id_liberacao_preco = 401");
    script_->answerForm([&](ui::Form& f) {
        auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
        ativa(d);
        // 18,80 against 20 is 6 %, within the range, so the changed row is the only thing that can
        // stop this save.
        digitaESai(d.DBEdit4, "18,8");
        script_->answer(ui::mrOk);
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        // After the refusal the editor is still open and the row still in Edit, so the clerk's
        // input is not lost. Cancela then gives it up, and the other session's 18.5 stays stored.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(q().state(), db::DatasetState::Edit);
        d.Cancela();
        return ui::mrCancel;
    });
    libs_->B_Altera->click();
    bool avisado = false;
    // The message is looked for among all questions asked, so the check does not depend on it
    // being the last one.
    for (const auto& pergunta : script_->questions())
        avisado = avisado || pergunta.text.toStdString().find(db::kRowChangedMessage) != std::string::npos;
    EXPECT_TRUE(avisado);
    EXPECT_EQ(sql("SELECT preco_liberado FROM ordax_ven.liberacao_preco WHERE id_liberacao_preco = 401"), "18.5000");
    // Nor is a delete of a release changed since the list read it: the row stays, in the table and
    // in the list.
    libs_->B_LocalizaClick();
    ASSERT_EQ(q().rowCount(), 1);
    // The list has just been read again, so this second change is needed to make its copy outdated
    // once more.
    admin("UPDATE ordax_ven.liberacao_preco SET preco_liberado = 18.6 WHERE id_liberacao_preco = 401");
    // Two answers in the order they are used: yes to the delete question, then OK to the message
    // that the row has changed.
    script_->answer(ui::mrYes);
    script_->answer(ui::mrOk);
    libs_->B_Exclui->click();
    EXPECT_EQ(script_->last().text.toStdString(), db::kRowChangedMessage);
    EXPECT_EQ(sql("SELECT preco_liberado FROM ordax_ven.liberacao_preco WHERE id_liberacao_preco = 401"), "18.6000");
    EXPECT_EQ(q().rowCount(), 1);
}

// The list shown: company choice, the title sort, the printed listing and a delete.
TEST_F(PriceRelease, TheListShown) {
    admin("INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
          "codigo_representante, sequencial_tabela_preco, sequencial_produto, preco_anterior, preco_liberado, "
          "data_vencimento) VALUES (501, 1, 7001, 7002, 1, 1, 20, 19, current_date - 1), "
          "(502, 1, 7001, 7002, 1, 2, 3, 2.9, current_date), (503, 2, 7001, 7002, 6, 1, 21, 20, current_date)");
    // Built by hand and not through abreListaLiberacoes, which would delete the releases inserted
    // above. The company is not set either, as the list has to start on the session's own.
    libs_ = std::make_unique<TF_LiberacaoPreco>();
    libs_->show();
    // Reads the keys by row number in the order displayed, which is what the sort checks need, and
    // leaves the current row where it is.
    auto ids = [&] {
        std::vector<int64_t> r;
        for (int i = 0; i < q().rowCount(); ++i) r.push_back(q().valueAt(i, q().fieldByName("ID_LIBERACAO_PRECO").index()).asInt());
        return r;
    };
    // Newest first, of the session's company.
    EXPECT_EQ(ids(), (std::vector<int64_t>{502, 501}));
    // Sorted by the clicked title.
    libs_->CliqueTitulo(*libs_->DBGrid1, libs_->DBGrid1->columns()[0]);
    EXPECT_EQ(ids(), (std::vector<int64_t>{501, 502}));
    // The printed listing of the grid.
    const QString pdf = QDir::temp().filePath("ordax_listagem_liberacoes_preco.pdf");
    // The file name is fixed, so one left from an earlier run is removed first. Otherwise a
    // listing that failed to print could pass on the old text.
    QFile::remove(pdf);
    // MostraListagem is a global hook. It is replaced so the listing goes to a file and not to a
    // preview, and put back right after the click so later listings are not affected.
    const auto mostra = framework::MostraListagem;
    framework::MostraListagem = [&](report::Report& r) { report::produce(r).exportPdf(pdf); };
    libs_->B_Print->click();
    framework::MostraListagem = mostra;
    QProcess p;
    // Needs the pdftotext program on the path. "-layout" keeps the columns in place and the final
    // "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString impresso = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"Listagem Liberação de Preço", "PICANHA", "LINGUICA", "19,0000", "2,9000"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(t))) << t << "\n" << impresso.toStdString();
    // Another company.
    const int outra = libs_->DBLookupComboBox1->findText("(02)", Qt::MatchStartsWith);
    ASSERT_GE(outra, 0);
    libs_->DBLookupComboBox1->setCurrentIndex(outra);
    // QComboBox emits `activated` on user interaction and not on setCurrentIndex, so the test
    // sends the signal itself. Without it the list would stay on the first company.
    emit libs_->DBLookupComboBox1->activated(outra);
    EXPECT_EQ(ids(), (std::vector<int64_t>{503}));
    // Delete, asked first.
    script_->answer(ui::mrYes);
    // Release 503 is the one row listed for company 2, so it is the one deleted. Both releases of
    // company 1 must survive.
    libs_->B_Exclui->click();
    EXPECT_EQ(sql("SELECT string_agg(id_liberacao_preco::text, ',' ORDER BY id_liberacao_preco) FROM ordax_ven.liberacao_preco"),
              "501,502");
    libs_->close();
}

// Opened from its own list while the list is shown, a release made from an order line is only
// looked at; a general release is edited.
TEST_F(PriceRelease, TheShownListOpensALinesReleaseReadOnly) {
    admin("INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
          "codigo_representante, sequencial_tabela_preco, sequencial_produto, preco_anterior, preco_liberado, "
          "data_vencimento, sequencial_item_pedido) VALUES (601, 1, 7001, 7002, 1, 1, 20, 19, current_date, 59011), "
          "(602, 1, 7001, 7002, 1, 2, 3, 2.9, current_date - 1, NULL)");
    libs_ = std::make_unique<TF_LiberacaoPreco>();
    // Showing the list is part of the condition. Opened from an order line the list stays hidden,
    // and there the same kind of release can be edited.
    libs_->show();
    for (const auto& [id, editavel] : {std::pair{601, false}, std::pair{602, true}}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(q().locate("ID_LIBERACAO_PRECO", db::Value(int64_t(id))));
        // `editavel` is captured by an explicit copy because C++17 lambdas cannot capture a
        // structured binding by name alone.
        script_->answerForm([&, editavel = editavel](ui::Form& f) -> ui::ModalResult {
            auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
            for (const char* painel : {"Panel1", "Panel2", "Panel3"}) {
                auto* w = d.findChild<QWidget*>(painel);
                // The pointer is tested first, so a renamed panel fails the check with its name
                // instead of crashing the test.
                EXPECT_TRUE(w && w->isEnabled() == editavel) << painel;
            }
            EXPECT_EQ(d.DBEdit4->isEnabled(), editavel);
            d.Cancela();
            return ui::mrCancel;
        });
        libs_->B_Altera->click();
    }
    libs_->close();
}

// An order whose lines are each negotiated: the first press makes the line's release for the line's
// factor quantity, the second finds it and opens it in edit.
TEST_F(PriceRelease, EachLineNegotiatedFindsItsReleaseOnTheSecondPress) {
    // Kept outside the lambda because the stored quantity is compared with it after the editor has
    // closed.
    double fator = 0;
    edita(5905, [&](E& e) {
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(59051))));
        fator = e.Q_Item_Pedido.fieldByName("QUANTIDADE_ITEM_FATOR").asDouble();
        ASSERT_GT(fator, 0);
        // Both presses take place in one opening of the order. The second finds a release only if
        // it searches by the same quantity the first one stored, the line's factor quantity.
        for (db::DatasetState esperado : {db::DatasetState::Insert, db::DatasetState::Edit}) {
            script_->answerForm([&](ui::Form& f) {
                auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
                EXPECT_EQ(d.MainTable->state(), esperado);
                QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                return d.modalResult();
            });
            // The lines are read again after each release, so the cursor is put back on the line
            // before every press.
            ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(59051))));
            e.btnLiberarPrecoVenda->click();
        }
    });
    // The quantity is cast to float8 and the expected one written with QString::number, so both
    // appear without trailing zeros. 25 is the price of the tier from 100, and 24 is the line's
    // own price.
    EXPECT_EQ(liberacoes("concat_ws('/', sequencial_tabela_preco, peso_minimo_liberacao::float8, preco_anterior, "
                         "preco_liberado, sequencial_item_pedido)"),
              "5/" + QString::number(fator).toStdString() + "/25.0000/24.0000/59051");
}

// An order negotiated as a mix ("P") on a table whose price does not vary with the quantity: the
// release is made for the order's planned quantity and found again on every later press, also after
// it was saved in edit; another planned quantity makes a new release.
TEST_F(PriceRelease, ANegotiatedMixFindsItsReleaseByThePlannedQuantity) {
    // Runs its function when the test ends, also when it ends early or by exception. Table 1 and
    // order 5901 are used by other tests, which would look for different quantities if these
    // values stayed.
    struct Desfaz {
        std::function<void()> f;
        ~Desfaz() { f(); }
    } desfaz{[this] {
        admin("UPDATE ordax_ven.tabela_preco SET tipo_qtde_negociada = NULL WHERE sequencial_tabela_preco = 1;"
              "UPDATE ordax_ven.pedido SET quantidade_prevista = NULL WHERE sequencial_pedido = 5901");
    }};
    admin("DELETE FROM ordax_ven.liberacao_preco");
    admin("UPDATE ordax_ven.tabela_preco SET tipo_qtde_negociada = 'P' WHERE sequencial_tabela_preco = 1");
    // Stores the planned quantity, opens the order and presses the button once for each expected
    // state: Insert where a new release is made, Edit where one is found.
    auto pressiona = [&](const char* prevista, const std::vector<db::DatasetState>& estados) {
        SCOPED_TRACE(prevista);
        // Written before the order is opened, so that the editor loads the new planned quantity.
        admin(std::string("UPDATE ordax_ven.pedido SET quantidade_prevista = ") + prevista +
              " WHERE sequencial_pedido = 5901");
        edita(5901, [&](E& e) {
            // The opposite of the case in the button test: with quantity left in the mix the
            // button would refuse. Planned quantities of 2 and 3 are below the 10 already on the
            // line.
            ASSERT_LE(e.campo("RESTANTE_MIX_PRODUTO").asDouble(), 0);
            for (db::DatasetState esperado : estados) {
                script_->answerForm([&](ui::Form& f) {
                    auto& d = dynamic_cast<TF_LiberacaoPrecoDetalhe&>(f);
                    EXPECT_EQ(d.MainTable->state(), esperado);
                    QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                    EXPECT_FALSE(d.isVisible());
                    return d.modalResult();
                });
                ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(59011))));
                e.btnLiberarPrecoVenda->click();
            }
        });
    };
    // The third press checks that saving in Edit did not alter the stored quantity, which would
    // keep the release from being found again.
    pressiona("2", {db::DatasetState::Insert, db::DatasetState::Edit, db::DatasetState::Edit});
    // The release for 2 still exists but does not match 3, so a second one is made and the first
    // is left as it was.
    pressiona("3", {db::DatasetState::Insert});
    EXPECT_EQ(liberacoes("concat_ws('/', peso_minimo_liberacao::float8, sequencial_item_pedido)"), "2/59011 | 3/59011");
}

// A release that fails before the editor opens (its key's sequence is missing): the error is told,
// the hand-over is emptied and the lines are read again all the same.
TEST_F(PriceRelease, AFailedReleaseStillEmptiesTheHandOverAndRereadsTheLines) {
    admin("DELETE FROM ordax_ven.liberacao_preco");
    // Takes away the source of the release's key, so that the insert fails before any editor is
    // shown. For that reason no form answer is queued below, just one for the error message.
    admin("ALTER SEQUENCE ordax_ven.sq_liberacao_preco RENAME TO sq_liberacao_preco_fora");
    struct Desfaz {
        std::function<void()> f;
        // The sequence gets its name back however the test ends. Otherwise every later release in
        // the suite would fail.
        ~Desfaz() { f(); }
    } desfaz{[this] { admin("ALTER SEQUENCE ordax_ven.sq_liberacao_preco_fora RENAME TO sq_liberacao_preco"); }};
    edita(5901, [&](E& e) {
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(59011))));
        // Changed meanwhile: what the lines show after the release says whether they were read again.
        admin("UPDATE ordax_ven.item_pedido SET valor_unitario = 18.25 WHERE sequencial_item_pedido = 59011");
        script_->answer(ui::mrOk);
        e.btnLiberarPrecoVenda->click();
        EXPECT_NE(script_->last().text.toStdString().find("Sequence ORDAX_VEN.SQ_LIBERACAO_PRECO"), std::string::npos)
            << script_->last().text.toStdString();
        // Cleaning up must not depend on success: values left in the hand-over would be taken up
        // by the next release.
        EXPECT_TRUE(e.F_LiberacaoPreco->detalhe().vLiberacaoTelaPedido.empty());
        ASSERT_TRUE(e.Q_Item_Pedido.active());
        // 18.25 was written after the lines had been loaded, so it can only show here if they were
        // read again. That the dataset is active would not prove it.
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("VALOR_UNITARIO").asDouble(), 18.25);
    });
    admin("UPDATE ordax_ven.item_pedido SET valor_unitario = 18 WHERE sequencial_item_pedido = 59011");
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.liberacao_preco"), "0");
}

}  // namespace
}  // namespace ordax::test
