// Product cuts in order entry, over real rows: the cut dialog on the editor's current line, the
// client's cut list with its filter, pages, selection and discard, the rescue into the editor's
// order, two clerks rescuing one cut, and blocks that fail writing nothing.
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <functional>
#include <thread>

#include "fixture.h"
#include "framework/base_dados.h"
#include "orders/core/corte_pedido_sql.h"
#include "orders/core/regras_corte_pedido.h"
#include "orders/dialogs/tf_digitacao_pedido_corte_produto.h"
#include "orders/dialogs/tf_digitacao_pedido_lista_cortes_produtos.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/connection.h"
#include "platform/db/messages.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "framework/u_ordax.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/num_edit.h"

namespace ordax::test {
namespace {

using orders::TF_DigitacaoPedidoCorteProduto;
using orders::TF_DigitacaoPedidoDetalhe;
using orders::TF_DigitacaoPedidoListaCortesProdutos;
using Q = ui::ScriptedInteraction::Question;

// Order 4801 is the one in the editor; 4802 is another order of its client (7001), 4803 an order
// of another client. Products: 1 by weight (2 kg a box), 2 by units (0.5 kg), 3 only on 4802,
// 4 on the editor's order with a stock row of nothing, 5 without a stock row.
const char* const kCortes = R"SQL(
DELETE FROM ordax_ven.item_pedido_lote WHERE sequencial_item_pedido BETWEEN 48000 AND 48999;
DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido IN (4801, 4802, 4803);
DELETE FROM ordax_ven.pedido WHERE sequencial_pedido IN (4801, 4802, 4803);
DELETE FROM ordax_mat.saldo_disponivel_estoque;
INSERT INTO ordax_mat.saldo_disponivel_estoque VALUES
  (1, 1, CAST(ordax.sysdate() AS date), 100, 200), (1, 2, CAST(ordax.sysdate() AS date), 50, 25),
  (1, 3, CAST(ordax.sysdate() AS date), 10, 10), (1, 4, CAST(ordax.sysdate() AS date), 0, 0),
  (1, 3, CAST(ordax.sysdate() AS date) - 1, 99, 99);
)SQL";

// Builds the INSERT of one order line through sqlItem. A `corte` of zero leaves the cut quantity,
// date, user and justification NULL, so the line counts as not cut. Otherwise the last digit of
// `item` sets how many hours ago it was cut: 48021 one hour, 48022 two. The table price is `preco`
// plus one, so a price of 7 gives the 8.0000 the rescue test expects. `extra` and `valoresExtra`
// must name columns and values in the same order. std::to_string writes doubles in the C locale's
// format, so this has to run under a decimal point.
std::string linhaCorte(int64_t item, int64_t pedido, int produto, const char* tipo, double quantidade,
                       double preco, double original, double corte, double pesoMedio, const std::string& extra = "",
                       const std::string& valoresExtra = "") {
    return sqlItem(item, pedido, produto, tipo, quantidade, preco,
                   "quantidade_original, quantidade_corte, peso_medio_estoque, modo_embarque, valor_unitario_tabela, "
                   "data_corte, usuario_corte, justificativa_corte" +
                       (extra.empty() ? "" : ", " + extra),
                   std::to_string(original) + ", " + (corte > 0 ? std::to_string(corte) : "NULL") + ", " +
                       std::to_string(pesoMedio) + ", 'B', " + std::to_string(preco + 1) + ", " +
                       (corte > 0 ? "ordax.sysdate() - interval '" + std::to_string(item % 10) +
                                        " hours', 'ORDAX_CLERK', 'FALTA " + std::to_string(item) + "'"
                                  : "NULL, NULL, NULL") +
                       (valoresExtra.empty() ? "" : ", " + valoresExtra));
}

// Seeds the orders and drives the real forms with queued answers. A click that opens a modal form
// does not return until that form closes, so the helpers queue the answer first and do their
// checks inside the callback.
class ProductCuts : public OrdersFixture {
  protected:
    // Runs once for the suite. Each product used here gets its own number as material code, which
    // is what ties it to the stock rows that SetUp writes. Product 5 gets a material too but no
    // stock row, so its cut 48025 tests the list's need for one.
    static void SetUpTestSuite() {
        OrdersFixture::SetUpTestSuite();
        exec(admin_, R"SQL(
UPDATE ordax_ven.parametros SET corte_automatico_pedido = 1 WHERE codigo_empresa = 1;
UPDATE ordax_ven.produto SET codigo_material = sequencial_produto WHERE sequencial_produto IN (1, 2);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida,
                               codigo_unidade_peso, peso_liquido, codigo_material) VALUES
  (3, 103, 'FRALDINHA', 'CX', 'KG', 1, 3), (4, 104, 'COSTELA', 'KG', 'KG', 1, 4),
  (5, 105, 'ACEM', 'CX', 'KG', 1, 5);
)SQL");
    }

    // Table-driven tests call this again for each case, on top of the call the framework makes
    // before the test. The script therefore starts with its deletes; those by order number also
    // remove lines a rescue added to 4801 under generated keys.
    void SetUp() override {
        OrdersFixture::SetUp();
        std::string s = kCortes;
        // Order 4801 has 100 kg of product 1 and 20 units of product 2, both uncut, and a line of
        // product 4 whose 4 units were all cut. That last line is the editor's own pending cut,
        // and its stock row holds zero.
        s += sqlPedido(4801, 1, "fechado = 0") + linhaCorte(48011, 4801, 1, "P", 100, 30, 100, 0, 2) +
             linhaCorte(48012, 4801, 2, "U", 20, 10, 20, 0, 0.5) +
             linhaCorte(48013, 4801, 4, "U", 0, 9, 4, 4, 1);
        // The cuts of 4802 cover the list's cases: 48021 cut whole, 48022 cut by half (5 of 10),
        // 48023 a weight line cut by 30 of 100 kg, 48024 already discarded, and 48025 whose
        // product has no stock row.
        s += sqlPedido(4802, 1, "fechado = 0") + linhaCorte(48021, 4802, 2, "U", 0, 10, 10, 10, 0.5) +
             linhaCorte(48022, 4802, 3, "U", 5, 7, 10, 5, 1) + linhaCorte(48023, 4802, 1, "P", 70, 30, 100, 30, 2) +
             linhaCorte(48024, 4802, 2, "U", 0, 10, 6, 6, 0.5, "data_descarte, usuario_descarte",
                        "ordax.sysdate() - interval '1 day', 'ORDAX_CLERK'") +
             linhaCorte(48025, 4802, 5, "U", 0, 10, 2, 2, 1);
        // Belongs to client 7004, so its cut must not show up when the editor is on an order of
        // client 7001.
        s += sqlPedido(4803, 1, "codigo_cliente = 7004") + linhaCorte(48031, 4803, 2, "U", 0, 10, 3, 3, 0.5);
        admin(s);
    }

    // Opens order 4801 in order entry (or as `origem` says) through the hidden list and lets `olha`
    // act on the editor.
    void edita(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha, const char* origem = "CA") {
        // The list must hold the order before the editor is built on it. A failed ASSERT here
        // returns from this helper only; the test goes on, without `olha` having run.
        criaLista();
        lista_->origem = origem;
        abrePedido(4801, 1);
        ASSERT_FALSE(lista_->MainTable.isEmpty());
        TF_DigitacaoPedidoDetalhe editor(*lista_);
        // Published before the form runs and cleared after it, because the editor lives on this
        // stack frame and the global pointer would dangle once the helper returns.
        orders::F_DigitacaoPedidoDetalhe = &editor;
        // Queued before AlteraRegistro, which runs the form modally and calls this back. Cancela
        // ends the edit after `olha`, so what a test finds in the database afterwards was written
        // by the cut dialogs and not by saving the editor.
        script_->answerForm([&](ui::Form&) {
            olha(editor);
            editor.Cancela();
            return ui::mrCancel;
        });
        editor.AlteraRegistro(lista_->MainTable);
        orders::F_DigitacaoPedidoDetalhe = nullptr;
    }

    // The editor's cut dialog on line `item`, driven by `acao`.
    void corta(TF_DigitacaoPedidoDetalhe& e, int64_t item,
               const std::function<ui::ModalResult(TF_DigitacaoPedidoCorteProduto&)>& acao) {
        // The dialog works on the editor's current line, so the cursor has to stand on `item`
        // before the click.
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
        // The cast is to a reference, so it throws if the click opens some other form. The answer
        // comes before the click because the click returns only after the dialog has closed.
        script_->answerForm([&](ui::Form& f) { return acao(dynamic_cast<TF_DigitacaoPedidoCorteProduto&>(f)); });
        QTest::mouseClick(e.btnCortarProdutoPedido, Qt::LeftButton);
    }

    // The editor's cut list, driven by `acao`.
    void listaCortes(TF_DigitacaoPedidoDetalhe& e,
                     const std::function<ui::ModalResult(TF_DigitacaoPedidoListaCortesProdutos&)>& acao) {
        script_->answerForm(
            [&](ui::Form& f) { return acao(dynamic_cast<TF_DigitacaoPedidoListaCortesProdutos&>(f)); });
        QTest::mouseClick(e.btnListaCortesProdutos, Qt::LeftButton);
    }

    // Types a quantity and a justification as a clerk does.
    static void digita(TF_DigitacaoPedidoCorteProduto& d, const QString& quantidade, const QString& justificativa) {
        // Goes through focus and key events instead of setting values, so the edit's own input
        // handling takes part. Decimals are typed with a comma, as in "12,345".
        d.edtQuantidadeCortar->setFocus();
        QTest::keyClicks(d.edtQuantidadeCortar, quantidade);
        d.memJustificativa->setFocus();
        QTest::keyClicks(d.memJustificativa, justificativa);
    }

    // The line keys the pending grid shows, in its order.
    static std::vector<int64_t> itens(db::Query& q) {
        // Reads by row number, so the result has the order of the query's rows. marca depends on
        // that when it turns a key into a grid row.
        std::vector<int64_t> r;
        const int c = q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").index();
        for (int row = 0; row < q.rowCount(); ++row) r.push_back(q.valueAt(row, c).asInt());
        return r;
    }

    // Ticks the row of cut line `item` with a click in its check box.
    static void marca(TF_DigitacaoPedidoListaCortesProdutos& l, int64_t item) {
        // Maps the key to its position among the query's rows and uses that as the model row,
        // which holds as long as the grid shows the query in the same order. With the seeded rows,
        // 48021 is second and so is row 1.
        const auto linhas = itens(l.Q_Pendentes);
        const auto it = std::find(linhas.begin(), linhas.end(), item);
        ASSERT_NE(it, linhas.end()) << item;
        QTableView* v = l.grdPendentes->view();
        const QModelIndex idx = l.grdPendentes->model()->index(int(it - linhas.begin()), 0);
        // Brings the row into view first, since visualRect is in viewport coordinates and a click
        // on a row scrolled out of sight would miss it.
        v->scrollTo(idx);
        QStyleOptionViewItem opt;
        opt.initFrom(v);
        opt.rect = v->visualRect(idx);
        // Tells the style that the item has a check box, so that it can work out the box's
        // rectangle. The click goes to the centre of that rectangle, on the viewport, which is the
        // widget that receives an item view's mouse events.
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect caixa = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, v);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, caixa.center());
    }

    // What a line holds now: "quantidade/corte/resgatada".
    std::string linha(int64_t item) {
        // concat_ws leaves out NULLs together with their separator, so a line that was never cut
        // gives just its quantity, such as "90.000", and a cut not yet rescued gives two parts.
        return sql("SELECT concat_ws('/', quantidade, quantidade_corte, quantidade_resgatada) FROM "
                   "ordax_ven.item_pedido WHERE sequencial_item_pedido = " +
                   std::to_string(item));
    }

    std::string modoReplicacao() {
        // Asked on the application's own connection, because the setting belongs to a session. A
        // setting that was never made reads as an empty string here, which is why the tests check
        // that it is not "1" instead of expecting one exact value.
        return db::one(framework::base(), "SELECT coalesce(current_setting('ordax.replication_mode', true), '')")[0]
            .asString();
    }

    // The error an action ended with, through the handler guard's sink.
    std::string erro(const std::function<void()>& acao) {
        // Swaps in a sink that keeps the message, runs the action and puts the former sink back.
        // An empty result means nothing was reported; with several errors the last one wins.
        std::string visto;
        auto anterior = ui::setErrorSink([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                visto = x.what();
            }
        });
        acao();
        ui::setErrorSink(anterior);
        return visto;
    }

    // Checks both directions: the script recorded no failure, and no queued answer is left over. A
    // left-over answer means that a form or message the test counted on did not appear.
    void confereSemFalhas() {
        EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }
};

// Three refusals and three cuts through the same steps; an empty `mensagem` marks a cut. The cuts
// trace as 20 - 8 = 12, 20 - 20 = 0 and 100 - 12.345 = 87.655, and only the one that leaves
// nothing sets `expedido` to 1.
TEST_F(ProductCuts, TheCutDialog) {
    struct Caso {
        const char* caso;
        int64_t item;
        QString quantidade, justificativa;
        // The message a refusal shows; empty for a cut.
        QString mensagem;
        // Compared only for refusals, so the cuts leave it value-initialised.
        ui::DlgType tipo;
        // quantidade/corte/resgatada/expedido/usuario/justificativa afterwards.
        const char* linha;
    } casos[] = {
        {"nothing to cut", 48012, "0", "falta", "A quantidade à cortar deve ser maior que zero!",
         ui::DlgType::Information, "20.000/0"},
        {"no justification", 48012, "5", "", "A Justificativa deve ser preenchida!", ui::DlgType::Information,
         "20.000/0"},
        {"more than the original", 48012, "21", "falta",
         "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do "
         "pedido!",
         ui::DlgType::Warning, "20.000/0"},
        {"part of a unit line", 48012, "8", "falta de estoque", "", {}, "12.000/8.000/0.000/0/ORDAX_HOST/falta de estoque"},
        {"the whole remainder", 48012, "20", "falta", "", {}, "0.000/20.000/0.000/1/ORDAX_HOST/falta"},
        {"three decimals of a weight line", 48011, "12,345", "quebra", "", {},
         "87.655/12.345/0.000/0/ORDAX_HOST/quebra"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        SetUp();
        edita([&](TF_DigitacaoPedidoDetalhe& e) {
            corta(e, c.item, [&](TF_DigitacaoPedidoCorteProduto& d) {
                // Weight lines in kilograms with three decimals, the others in whole units.
                const bool peso = c.item == 48011;
                // The dialog formats with a decimal comma, so "100,000" is one hundred kilograms
                // with three decimals and not a hundred thousand.
                EXPECT_EQ(d.txtQuantidade->text(), peso ? "100,000" : "20");
                EXPECT_EQ(d.txtQuantidadeOriginal->text(), peso ? "100,000" : "20");
                EXPECT_EQ(d.edtQuantidadeCortar->Decimals(), peso ? 3 : 0);
                EXPECT_EQ(d.edtQuantidadeCortar->GetValue(), 0);
                digita(d, c.quantidade, c.justificativa);
                // Queued only where a message is expected. For a cut it would stay unused and
                // confereSemFalhas would report it.
                if (!c.mensagem.isEmpty()) script_->answer(ui::mrOk);
                QTest::mouseClick(d.btnCortarProduto, Qt::LeftButton);
                if (c.mensagem.isEmpty()) {
                    EXPECT_FALSE(d.isRunningModal()) << "a cut closes the dialog";
                    return ui::mrOk;
                }
                // A refused clerk must be able to correct the entry: the dialog stays open and the
                // typed quantity and justification are still in it.
                EXPECT_TRUE(d.isRunningModal()) << "a refusal keeps the dialog";
                EXPECT_EQ(script_->last().text, c.mensagem);
                EXPECT_EQ(script_->last().type, c.tipo);
                EXPECT_EQ(d.edtQuantidadeCortar->GetValue(), ui::TNumEdit::TextoParaValor(c.quantidade));
                EXPECT_EQ(d.memJustificativa->toPlainText(), c.justificativa);
                if (c.justificativa.isEmpty()) {
                    EXPECT_EQ(d.focusWidget(), d.memJustificativa);
                }
                return ui::mrCancel;
            });
            // The editor has read its lines again.
            ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(c.item)));
            // Compares the editor's reloaded quantity with the part of the expected text before
            // the first slash, for example 87.655. After a refusal that is still 20.
            EXPECT_EQ(e.Q_Item_Pedido.fieldByName("QUANTIDADE").asDouble(),
                      std::stod(std::string(c.linha).substr(0, std::string(c.linha).find('/'))));
        });
        // NULL columns drop out of the text, so an untouched line reads "20.000/0", its quantity
        // and then `expedido`. After a cut the rescued quantity shows as 0.000, so the cut has
        // turned that column from NULL into zero.
        EXPECT_EQ(sql("SELECT concat_ws('/', quantidade, quantidade_corte, quantidade_resgatada, expedido, "
                      "usuario_corte, justificativa_corte) FROM ordax_ven.item_pedido WHERE "
                      "sequencial_item_pedido = " +
                      std::to_string(c.item)),
                  c.linha);
    }
    confereSemFalhas();
}

// Starts from a line of 20 with 6 cut, 4 of them rescued. Cutting 5 gives 9 left and 11 cut;
// cutting 2 more gives 7 and 13. Quantity and cut still add up to 20, the rescued 4 stays, and the
// last justification replaces the one before.
TEST_F(ProductCuts, CuttingAgainAddsToTheCutAndKeepsWhatWasRescued) {
    admin("UPDATE ordax_ven.item_pedido SET quantidade = 14, quantidade_corte = 6, quantidade_resgatada = 4 "
          "WHERE sequencial_item_pedido = 48012");
    edita([&](TF_DigitacaoPedidoDetalhe& e) {
        corta(e, 48012, [&](TF_DigitacaoPedidoCorteProduto& d) {
            EXPECT_EQ(d.txtQuantidadeCortada->text(), "6");
            digita(d, "5", "de novo");
            QTest::mouseClick(d.btnCortarProduto, Qt::LeftButton);
            return ui::mrOk;
        });
        // Pressing Enter with a quantity and a justification cuts as well.
        corta(e, 48012, [&](TF_DigitacaoPedidoCorteProduto& d) {
            digita(d, "2", "pela tecla");
            // The justification is a multi-line field, where Return would normally insert a line
            // break. Here it has to start the cut, and the stored text must be "pela tecla" with
            // no break in it.
            QTest::keyClick(d.memJustificativa, Qt::Key_Return);
            EXPECT_FALSE(d.isRunningModal());
            return ui::mrOk;
        });
    });
    EXPECT_EQ(sql("SELECT concat_ws('/', quantidade, quantidade_corte, quantidade_resgatada, justificativa_corte) "
                  "FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = 48012"),
              "7.000/13.000/4.000/pela tecla");
    // Only the cut's columns were written in replication mode, and the mode is off again.
    EXPECT_NE(modoReplicacao(), "1");
    confereSemFalhas();
}

// The editor works on rows it read earlier. Both changes below are made over the admin connection
// behind its back, so the cut itself has to notice them and cannot rely on the state of the
// button.
TEST_F(ProductCuts, ALineWithLotsOrChangedMeanwhileIsNotCut) {
    edita([&](TF_DigitacaoPedidoDetalhe& e) {
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(48012))));
        // The line is shipped after the editor read it: its cut button is still on, the cut says why
        // nothing is cut.
        ASSERT_TRUE(e.btnCortarProdutoPedido->isEnabled());
        admin("INSERT INTO ordax_ven.item_pedido_lote VALUES (48012, 48012)");
        // Only a message is answered and no form is queued, because the cut dialog must not open
        // for a line that has a lot.
        script_->answer(ui::mrOk);
        QTest::mouseClick(e.btnCortarProdutoPedido, Qt::LeftButton);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "ATENÇÃO: O produto 102 - LINGUICA encontra-se em expedição! Não será possível realizar o corte de "
                  "produtos.");
        EXPECT_EQ(script_->last().kind, ui::ScriptedInteraction::Kind::MessageDlg);

        // Another clerk changes the line after the editor read it: the cut is refused.
        admin("UPDATE ordax_ven.item_pedido SET quantidade = 90 WHERE sequencial_item_pedido = 48011");
        // The dialog opens on the 100 kg the editor knows, while the row now holds 90. The write
        // has to fail on that difference; otherwise the cut would be worked out from an outdated
        // quantity.
        const std::string visto = erro([&] {
            corta(e, 48011, [&](TF_DigitacaoPedidoCorteProduto& d) {
                digita(d, "10", "falta");
                QTest::mouseClick(d.btnCortarProduto, Qt::LeftButton);
                EXPECT_TRUE(d.isRunningModal());
                return ui::mrCancel;
            });
        });
        EXPECT_EQ(visto, db::kRowChangedMessage);
        // The editor reads the line as it stands.
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(48011))));
        // The refusal also reloads the editor, so the clerk sees 90 and can decide again.
        EXPECT_EQ(e.Q_Item_Pedido.fieldByName("QUANTIDADE").asDouble(), 90);
    });
    // A single part means that the cut and rescued columns are still NULL: the refused cut left
    // nothing behind.
    EXPECT_EQ(linha(48011), "90.000");
    // An order only viewed opens neither dialog.
    edita(
        [&](TF_DigitacaoPedidoDetalhe& e) {
            // No answers are queued, so a dialog that did open would have nothing to close it and
            // is left to the script's failure list. The buttons are clicked only if enabled, while
            // the menu entries are triggered either way.
            for (QPushButton* b : {e.btnCortarProdutoPedido, e.btnListaCortesProdutos})
                if (b->isEnabled()) QTest::mouseClick(b, Qt::LeftButton);
            e.itensMenu[4]->trigger();
            e.itensMenu[5]->trigger();
        },
        "CO");
    confereSemFalhas();
}

TEST_F(ProductCuts, TheCutListFilterPagesSelectionAndDiscard) {
    edita([&](TF_DigitacaoPedidoDetalhe& e) {
        listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
            // Every order of the client, by product code then cut time; another client's cuts,
            // cuts without a stock row and discarded ones are not pending here.
            EXPECT_EQ(l.pgcCortes->currentWidget(), l.tabPendentes);
            // Left out are 48031 (another client), 48025 (no stock row) and 48024 (discarded).
            // 48013 stays in although its stock is zero: a row has to exist, not hold anything.
            // 48022 must come up once, even though its material also has a stock row dated
            // yesterday.
            EXPECT_EQ(itens(l.Q_Pendentes), (std::vector<int64_t>{48023, 48021, 48022, 48013}));
            EXPECT_EQ(itens(l.Q_Descartados), (std::vector<int64_t>{48024}));
            EXPECT_TRUE(l.btnRecuperar->isEnabled());
            EXPECT_TRUE(l.btnInverterSelecao->isEnabled());
            // locate makes the row current, and the field checks that follow read from that row.
            EXPECT_TRUE(l.Q_Pendentes.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(48023))));
            // A weight cut: 30 kg are 15 boxes; its product is sold by the box, so it is worth 15
            // boxes at 30.
            EXPECT_EQ(l.Q_Pendentes.fieldByName("PESO_CORTE").displayText(), "30,000");
            EXPECT_EQ(l.Q_Pendentes.fieldByName("QTDE_CORTE").asDouble(), 15);
            EXPECT_EQ(l.Q_Pendentes.fieldByName("CODIGO_UNIDADE_MEDIDO").asString(), "KG");
            EXPECT_EQ(l.Q_Pendentes.fieldByName("VALOR_TOTAL_ITEM").displayText(), "450,00");
            // Taken from today's stock row of product 1, which holds 100 boxes and 200 kg.
            EXPECT_EQ(l.Q_Pendentes.fieldByName("DISPONIVEL_CAIXA").asDouble(), 100);
            EXPECT_EQ(l.Q_Pendentes.fieldByName("VALOR_UNITARIO").displayText(), "30,0000");
            EXPECT_TRUE(l.Q_Pendentes.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(48021))));
            // A unit line sold in a box unit ('CX'): 10 units at 10.
            EXPECT_EQ(l.Q_Pendentes.fieldByName("PESO_CORTE").asDouble(), 5);
            EXPECT_EQ(l.Q_Pendentes.fieldByName("VALOR_TOTAL_ITEM").asDouble(), 100);
            EXPECT_EQ(l.grdPendentes->bandCaptions(), (QStringList{"Corte", "Estoque Diponível"}));

            // The selection buttons, one click each.
            const auto marcados = [&] {
                // A row is ticked when its FLAG is 1. Keys are collected in grid order, so the
                // comparisons below depend on order as well.
                std::vector<int64_t> r;
                for (int row = 0; row < l.Q_Pendentes.rowCount(); ++row)
                    if (l.Q_Pendentes.valueAt(row, l.Q_Pendentes.fieldByName("FLAG").index()).asInt() == 1)
                        r.push_back(l.Q_Pendentes.valueAt(row, l.Q_Pendentes.fieldByName("SEQUENCIAL_ITEM_PEDIDO").index())
                                        .asInt());
                return r;
            };
            QTest::mouseClick(l.btnSelecionarTodos, Qt::LeftButton);
            EXPECT_EQ(marcados().size(), 4u);
            QTest::mouseClick(l.btnDesmarcarTodos, Qt::LeftButton);
            EXPECT_TRUE(marcados().empty());
            marca(l, 48021);
            EXPECT_EQ(marcados(), (std::vector<int64_t>{48021}));
            QTest::mouseClick(l.btnInverterSelecao, Qt::LeftButton);
            // With only 48021 ticked, inverting must tick exactly the other three.
            EXPECT_EQ(marcados(), (std::vector<int64_t>{48023, 48022, 48013}));
            // Unticks everything, so that the discard that follows really has no selection.
            QTest::mouseClick(l.btnDesmarcarTodos, Qt::LeftButton);

            // Discarding nothing warns; No writes nothing; Yes discards and both pages show it.
            script_->answer(ui::mrOk);
            QTest::mouseClick(l.btnDescartar, Qt::LeftButton);
            EXPECT_EQ(script_->last().text, "Não há itens selecionados para realizar o descarte!");
            EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
            marca(l, 48022);
            // Only the answer differs between this click and the next. The row is not ticked again
            // in between, so "No" must also leave the selection as it was.
            script_->answer(ui::mrNo);
            QTest::mouseClick(l.btnDescartar, Qt::LeftButton);
            EXPECT_EQ(script_->last().text, "Os itens selecionados serão descartados e não aparecerão mais como "
                                            "corte a ser resgatado. Confirma Operação?");
            EXPECT_EQ(script_->last().type, ui::DlgType::Confirmation);
            // The one discarded line is the seeded 48024. The count covers the whole table, so it
            // holds only while no other seeded line is discarded.
            EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE data_descarte IS NOT NULL"), "1");
            script_->answer(ui::mrYes);
            QTest::mouseClick(l.btnDescartar, Qt::LeftButton);
            EXPECT_EQ(itens(l.Q_Pendentes), (std::vector<int64_t>{48023, 48021, 48013}));
            // Both pages are read again after the discard. The discarded page is in product order
            // as well: 48024 is product 2, 48022 product 3.
            EXPECT_EQ(itens(l.Q_Descartados), (std::vector<int64_t>{48024, 48022}));
            EXPECT_TRUE(marcados().empty());

            // "Meu Pedido": this order's cuts only.
            QTest::mouseClick(l.rbMeuPedido, Qt::LeftButton);
            EXPECT_EQ(l.tipoFiltro(), 1);
            // 48013 is the only cut on order 4801. Both discarded lines belong to 4802, so the
            // other page becomes empty.
            EXPECT_EQ(itens(l.Q_Pendentes), (std::vector<int64_t>{48013}));
            EXPECT_TRUE(itens(l.Q_Descartados).empty());
            QTabBar* abas = l.pgcCortes->tabBar();
            QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
            EXPECT_EQ(l.pgcCortes->currentWidget(), l.tabDescartados);
            return ui::mrCancel;
        });
    });
    // The seeded discard carries ORDAX_CLERK, so ORDAX_HOST here shows that the stamp comes from
    // the session that pressed the button. A boolean inside concat_ws prints as "t".
    EXPECT_EQ(sql("SELECT concat_ws('/', usuario_descarte, data_descarte IS NOT NULL) FROM ordax_ven.item_pedido "
                  "WHERE sequencial_item_pedido = 48022"),
              "ORDAX_HOST/t");
    // An order whose client has no pending cut: the buttons stay off.
    admin("UPDATE ordax_ven.item_pedido SET data_descarte = ordax.sysdate(), usuario_descarte = 'X' "
          "WHERE quantidade_corte > 0");
    edita([&](TF_DigitacaoPedidoDetalhe& e) {
        listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
            EXPECT_TRUE(l.Q_Pendentes.isEmpty());
            // The list is typed explicitly so that buttons of different classes can stand in it
            // through their common base.
            for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                     l.btnRecuperar, l.btnDescartar, l.btnSelecionarTodos, l.btnDesmarcarTodos, l.btnInverterSelecao})
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            return ui::mrCancel;
        });
    });
    confereSemFalhas();
}

// Stock caps what comes in, and the receiving line's unit decides how it is added. 30 kg at 2 kg a
// box become 15 boxes on a unit line (100 + 15 = 115), and 10 units at 0.5 kg become 5 kg on a
// weight line (20 + 5 = 25). The cut line keeps counting in its own unit, so it records 30 and 10
// as rescued.
TEST_F(ProductCuts, TheRescue) {
    struct Caso {
        const char* caso;
        // SQL run after the reset to change units or stock; empty when the seeded rows will do.
        const char* arranjo;
        std::vector<int64_t> marcados;
        // Lines of order 4801 afterwards: "item:produto:quantidade:preco:modo:tabela:tipo", new lines as
        // "novo"; and the cut lines' "corte/resgatada".
        std::string pedido;
        // Listed in the order of `marcados`. A cut that was not rescued keeps a NULL there, so
        // 48013 ends as "4.000" with no second part.
        std::string cortes;
    } casos[] = {
        {"a product the order has adds to its line", "", {48021},
         "48011:1:100.000|48012:2:30.000|48013:4:0.000", "48021:10.000/10.000"},
        {"another product adds a line with the cut line's price and unit", "", {48022},
         "48011:1:100.000|48012:2:20.000|48013:4:0.000|novo:3:5.000:7.0000:B:8.0000:U", "48022:5.000/5.000"},
        {"a weight cut served whole", "", {48023}, "48011:1:130.000|48012:2:20.000|48013:4:0.000",
         "48023:30.000/30.000"},
        {"a weight cut into a unit line and a unit cut into a weight line",
         "UPDATE ordax_ven.item_pedido SET tipo_unidade_medida = 'U' WHERE sequencial_item_pedido = 48011;"
         "UPDATE ordax_ven.item_pedido SET tipo_unidade_medida = 'P' WHERE sequencial_item_pedido = 48012",
         {48021, 48023}, "48011:1:115.000|48012:2:25.000|48013:4:0.000", "48021:10.000/10.000|48023:30.000/30.000"},
        {"a selected cut without stock counts but is not rescued", "", {48013},
         "48011:1:100.000|48012:2:20.000|48013:4:0.000", "48013:4.000"},
        {"fewer boxes than cut", "UPDATE ordax_mat.saldo_disponivel_estoque SET qtde_disponivel_producao = 3 "
                                 "WHERE codigo_material = 3",
         {48022}, "48011:1:100.000|48012:2:20.000|48013:4:0.000|novo:3:3.000:7.0000:B:8.0000:U",
         "48022:5.000/3.000"},
        {"less weight than cut",
         "UPDATE ordax_mat.saldo_disponivel_estoque SET peso_disponivel_producao = 12.5 WHERE codigo_material = 1",
         {48023}, "48011:1:112.500|48012:2:20.000|48013:4:0.000", "48023:30.000/12.500"},
    };
    // The reset also removes lines that an earlier case added to 4801, which would otherwise
    // receive the next rescue of the same product.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        SetUp();
        if (*c.arranjo) admin(c.arranjo);
        edita([&](TF_DigitacaoPedidoDetalhe& e) {
            listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
                // Each call toggles one check box, so a key may appear only once in the case's
                // list.
                for (int64_t item : c.marcados) marca(l, item);
                QTest::mouseClick(l.btnRecuperar, Qt::LeftButton);
                EXPECT_FALSE(l.isRunningModal()) << "a rescue closes the list";
                return ui::mrOk;
            });
            // The editor shows the order's lines as they stand.
            EXPECT_EQ(e.Q_Item_Pedido.rowCount(),
                      std::stoi(sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = 4801")));
        });
        // New lines get generated keys that a test cannot predict, so keys outside 48000 to 48999
        // are written as "novo". Price, packing and unit are shown for those alone, since their
        // CASE gives NULL for the others and concat_ws drops it. False sorts before true, so the
        // seeded lines come first.
        EXPECT_EQ(sql("SELECT string_agg(concat_ws(':', CASE WHEN sequencial_item_pedido < 48000 OR "
                      "sequencial_item_pedido > 48999 THEN 'novo' ELSE CAST(sequencial_item_pedido AS text) END, "
                      "sequencial_produto, quantidade, CASE WHEN sequencial_item_pedido NOT BETWEEN 48000 AND 48999 "
                      "THEN concat_ws(':', valor_unitario, modo_embarque, valor_unitario_tabela, tipo_unidade_medida) "
                      "END), '|' ORDER BY sequencial_item_pedido NOT BETWEEN 48000 AND 48999, "
                      "sequencial_item_pedido) FROM "
                      "ordax_ven.item_pedido WHERE sequencial_pedido = 4801"),
                  c.pedido);
        std::string cortes;
        for (int64_t item : c.marcados)
            cortes += (cortes.empty() ? "" : "|") + std::to_string(item) + ":" +
                      sql("SELECT concat_ws('/', quantidade_corte, quantidade_resgatada) FROM ordax_ven.item_pedido "
                          "WHERE sequencial_item_pedido = " +
                          std::to_string(item));
        EXPECT_EQ(cortes, c.cortes);
        // Checked per case, including the one in which nothing could be rescued.
        EXPECT_NE(modoReplicacao(), "1");
    }
    confereSemFalhas();
}

TEST_F(ProductCuts, ARescueNeverBringsInMoreThanTheCut) {
    // Three of five boxes first; the rest stays pending and shows as two boxes.
    admin("UPDATE ordax_mat.saldo_disponivel_estoque SET qtde_disponivel_producao = 3 WHERE codigo_material = 3");
    // Opens a new editor and list each time, so the second rescue works from what the first one
    // stored and not from rows still in memory.
    const auto resgata = [&](int64_t item) {
        edita([&](TF_DigitacaoPedidoDetalhe& e) {
            listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
                marca(l, item);
                QTest::mouseClick(l.btnRecuperar, Qt::LeftButton);
                return ui::mrOk;
            });
        });
    };
    // With 3 boxes in stock, 3 of the 5 cut are rescued. Order 4801 had no line of product 3, so
    // this adds one.
    resgata(48022);
    admin("UPDATE ordax_mat.saldo_disponivel_estoque SET qtde_disponivel_producao = 10 WHERE codigo_material = 3");
    edita([&](TF_DigitacaoPedidoDetalhe& e) {
        listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
            EXPECT_TRUE(l.Q_Pendentes.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(48022))));
            // What is pending is the cut less what was rescued, 5 - 3 = 2, and its value follows:
            // 2 at 7 is 14.
            EXPECT_EQ(l.Q_Pendentes.fieldByName("QTDE_CORTE").asDouble(), 2);
            EXPECT_EQ(l.Q_Pendentes.fieldByName("VALOR_TOTAL_ITEM").asDouble(), 14);
            return ui::mrCancel;
        });
    });
    // Stock now offers 10, but only 2 are still owed, so the total has to stop at 5.
    resgata(48022);
    EXPECT_EQ(sql("SELECT concat_ws('/', quantidade_corte, quantidade_resgatada) FROM ordax_ven.item_pedido WHERE "
                  "sequencial_item_pedido = 48022"),
              "5.000/5.000");
    // Summed over the product, so the check holds whether the second rescue adds to the line of
    // the first or opens another.
    EXPECT_EQ(sql("SELECT sum(quantidade) FROM ordax_ven.item_pedido WHERE sequencial_pedido = 4801 AND "
                  "sequencial_produto = 3"),
              "5.000");
    // Served whole, the cut leaves the list.
    edita([&](TF_DigitacaoPedidoDetalhe& e) {
        listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
            EXPECT_FALSE(l.Q_Pendentes.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(48022))));
            // Nothing ticked: the rescue says so.
            script_->answer(ui::mrOk);
            QTest::mouseClick(l.btnRecuperar, Qt::LeftButton);
            EXPECT_EQ(script_->last().text, "Não há itens selecionados para recuperar!");
            EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
            EXPECT_TRUE(l.isRunningModal());
            return ui::mrCancel;
        });
    });
    confereSemFalhas();
}

// Each limit is set so low that rescuing 48021, worth 10 x 10 = 100, must be refused: a credit
// limit of 0, or 50 per order or per day. The refusal has to come before anything is stored on the
// order's line or on the cut line.
TEST_F(ProductCuts, CreditRefusalsOfARescueWriteNothing) {
    struct Caso {
        const char* caso;
        const char* arranjo;
        const char* mensagem;
    } casos[] = {
        {"over the available credit",
         "UPDATE ordax_fin.cliente SET bloqueio_limite = 1, limite_credito = 0 WHERE codigo_cliente = 7001;"
         "UPDATE ordax_ven.categoria_pedido SET bloqueio_por_limite = 1 WHERE sequencial_categoria_pedido = 1",
         "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"},
        {"over the limit per order", "UPDATE ordax_fin.cliente SET limite_pedido = 50 WHERE codigo_cliente = 7001",
         "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
        {"over the limit per day",
         "UPDATE ordax_fin.cliente SET limite_pedido = 50, tipo_limite_pedido = 'D' WHERE codigo_cliente = 7001",
         "Valor do Pedido Ultrapassou o limite por Dia do Cliente !"},
    };
    // The seeding script does not touch the client or the category, so each case takes back its
    // own settings. A limit left behind would refuse the next case for the wrong reason.
    const char* desfaz =
        "UPDATE ordax_fin.cliente SET bloqueio_limite = 0, limite_credito = NULL, limite_pedido = NULL, "
        "tipo_limite_pedido = NULL WHERE codigo_cliente = 7001;"
        "UPDATE ordax_ven.categoria_pedido SET bloqueio_por_limite = 0 WHERE sequencial_categoria_pedido = 1";
    // Covers every order line, not just those of 4801, because a rescue writes to the cut line of
    // another order as well as to the receiving one.
    const std::string linhas = "SELECT string_agg(concat_ws('/', sequencial_item_pedido, quantidade, "
                               "quantidade_resgatada), '|' ORDER BY sequencial_item_pedido) FROM ordax_ven.item_pedido";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        SetUp();
        admin(c.arranjo);
        // Taken after the reset and the case's settings, so any difference later comes from the
        // rescue attempt.
        const std::string antes = sql(linhas);
        edita([&](TF_DigitacaoPedidoDetalhe& e) {
            listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
                marca(l, 48021);
                script_->answer(ui::mrOk);
                QTest::mouseClick(l.btnRecuperar, Qt::LeftButton);
                // This refusal comes as a message box with its own caption and icon, unlike the
                // MessageDlg of the cut button, so the kind is checked too.
                EXPECT_EQ(script_->last().kind, ui::ScriptedInteraction::Kind::MessageBox);
                EXPECT_EQ(script_->last().text.toStdString(), c.mensagem);
                EXPECT_EQ(script_->last().caption.toStdString(), ".:: Advertência ::.");
                EXPECT_EQ(script_->last().icon, ui::BoxIcon::Warning);
                EXPECT_TRUE(l.isRunningModal()) << "the list stays";
                return ui::mrCancel;
            });
        });
        EXPECT_EQ(sql(linhas), antes);
        admin(desfaz);
    }
    // Within the limits the same rescue goes through.
    SetUp();
    // Control case: the per-order limit is still set, but high enough. It shows that the refusals
    // above come from the amount and not from having a limit at all.
    admin("UPDATE ordax_fin.cliente SET limite_pedido = 100000 WHERE codigo_cliente = 7001");
    edita([&](TF_DigitacaoPedidoDetalhe& e) {
        listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
            marca(l, 48021);
            QTest::mouseClick(l.btnRecuperar, Qt::LeftButton);
            return ui::mrOk;
        });
    });
    admin(desfaz);
    // 20 + 10 units; the line itself was never cut, so only its quantity is printed.
    EXPECT_EQ(linha(48012), "30.000");
    confereSemFalhas();
}

// A second clerk's session, as the module holds it.
struct OutraSessao {
    // Declared before the connection that adopts it, so it is destroyed after it and the raw
    // handle stays valid for as long as `c` exists.
    PgConn pg = connectAs("ordax_host");
    db::Connection c{"outra_sessao_cortes"};
    OutraSessao() {
        // Role and company are set on the raw session before it is adopted, so that the order
        // rules find the same setting as in the application.
        exec(pg.get(), "SET ROLE ordax_user");
        exec(pg.get(), "SELECT ordax.pkg_ordax__set_empresa(1)");
        c.adopt(pg.get());
    }
    // Writes the selected line keys on this clerk's own connection; the helper the other tests use
    // takes no connection to write to. The callback captures `this`, so the session object must
    // outlive it.
    orders::EscreveChaves chaves() {
        return [this](const std::vector<int64_t>& itens) {
            // Builds a PostgreSQL array literal such as "{48021,48023}". A size above 1 means a
            // key already follows the brace, so a comma is due. An empty selection gives "{}" and
            // inserts no rows.
            std::string lista = "{";
            for (int64_t i : itens) lista += (lista.size() > 1 ? "," : "") + std::to_string(i);
            // Removes the keys of an earlier selection first, or they would be rescued along with
            // the new ones.
            db::run(c, "DELETE FROM ordax.clausula_in WHERE chave = 19");
            db::run(c, "INSERT INTO ordax.clausula_in (chave, numero) SELECT 19, unnest(CAST(:l AS numeric[]))",
                    {{"l", db::Value(lista + "}")}});
        };
    }
};

// Calls the rules directly on two connections, without dialogs. Three threads take part: this one
// blocks in its rescue, one watches until that wait is visible in the server, and one then commits
// the other clerk's transaction.
TEST_F(ProductCuts, TwoClerksRescuingOneCutBringItInOnce) {
    OutraSessao outra;
    // The other clerk's rescue holds the cut line locked in its transaction while this clerk's
    // rescue starts; it commits once this one waits for the line.
    db::Transaction aberta(outra.c);
    // Rescues one cut line, but the transaction opened above stays open, so the row lock is held
    // until `aberta` commits.
    EXPECT_EQ(orders::RegrasCortePedido(outra.c).resgata(4801, {48021}, outra.chaves()), 1);
    // Written by the watcher and read by this thread, hence atomic.
    std::atomic<bool> esperando = false;
    std::thread vigia([&] {
        // Needs its own connection, since both clerks' sessions are busy: one is blocked, the
        // other is holding the lock.
        PgConn olha = connectAdmin();
        // Asked until this clerk's session waits for a lock, for at most half a minute.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!esperando && std::chrono::steady_clock::now() < fim)
            esperando = scalar(olha.get(), "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                           "AND pid = " + std::to_string(PQbackendPID(session_))) == "1";
    });
    std::thread comita([&] {
        // Joining the watcher first puts the commit after the observed wait. The watcher also
        // stops at its deadline, so the commit still happens if no wait was seen, and the test
        // fails on `esperando` instead of hanging.
        vigia.join();
        aberta.commit();
    });
    // Blocks here until the other clerk commits. Only then can it see that 48021 is already
    // served, so the remainder has to be worked out after the lock is obtained.
    const int resgatados = orders::RegrasCortePedido(framework::base())
                               .resgata(4801, {48021}, [](const std::vector<int64_t>& itens) {
                                   framework::SubstituiClausulaIn(orders::kChaveCortesSelecionados, itens);
                               });
    // Also covers the watcher, which that thread has joined. Afterwards nothing else touches
    // `esperando` or the transaction.
    comita.join();
    EXPECT_TRUE(esperando) << "this clerk's rescue waited for the other's";
    // All 10 units were already rescued, so nothing is left for this clerk, and the order's line
    // stays at 20 + 10 = 30 instead of reaching 40.
    EXPECT_EQ(resgatados, 0);
    EXPECT_EQ(linha(48012), "30.000");
    EXPECT_EQ(sql("SELECT concat_ws('/', quantidade_corte, quantidade_resgatada) FROM ordax_ven.item_pedido WHERE "
                  "sequencial_item_pedido = 48021"),
              "10.000/10.000");
}

TEST_F(ProductCuts, ARescueKeepsItsFiguresUnderADecimalCommaLocale) {
    // The application takes the user's locale; its decimal comma must not reach the rescued figures.
    struct Localidade {
        // Copied into a string, because a later setlocale call may overwrite the buffer it
        // returned. The destructor restores the locale even when the ASSERT below leaves the test
        // early, so later tests are not affected.
        std::string antes = std::setlocale(LC_NUMERIC, nullptr);
        ~Localidade() { std::setlocale(LC_NUMERIC, antes.c_str()); }
    } localidade;
    // Set after SetUp has run, so the seeded figures were already written before the comma came
    // into force.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"), nullptr) << "scripts/setup generates the pt_BR.UTF-8 locale";
    admin("UPDATE ordax_mat.saldo_disponivel_estoque SET peso_disponivel_producao = 12.5 WHERE codigo_material = 1");
    // One unit cut and one weight cut. The weight is capped at 12.5 kg, a figure with a fraction,
    // which is where a decimal comma would show up.
    EXPECT_EQ(orders::RegrasCortePedido(framework::base())
                  .resgata(4801, {48021, 48023},
                           [](const std::vector<int64_t>& itens) {
                               framework::SubstituiClausulaIn(orders::kChaveCortesSelecionados, itens);
                           }),
              2);
    EXPECT_EQ(sql("SELECT string_agg(concat_ws('/', sequencial_item_pedido, quantidade_corte, quantidade_resgatada), "
                  "'|' ORDER BY sequencial_item_pedido) FROM ordax_ven.item_pedido WHERE sequencial_item_pedido IN (48021, 48023)"),
              "48021/10.000/10.000|48023/30.000/12.500");
    // 100 + 12.5 kg. The text is formatted by the server, so the expected value has a point
    // whatever the client's locale.
    EXPECT_EQ(linha(48011), "112.500");
}

TEST_F(ProductCuts, AFailingBlockWritesNothingAndLeavesNoReplicationMode) {
    // Any write in replication mode fails, and so does a discard.
    admin(R"SQL(
CREATE FUNCTION pg_temp.falha() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(current_setting('ordax.replication_mode', true), '0') = '1'
     OR (NEW.data_descarte IS NOT NULL AND OLD.data_descarte IS NULL) THEN
    RAISE EXCEPTION 'falha de teste';
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER falha BEFORE UPDATE ON ordax_ven.item_pedido FOR EACH ROW EXECUTE FUNCTION pg_temp.falha();
)SQL");
    // Includes the discard date, as a failed discard is one of the three actions tried below.
    const std::string antes = sql("SELECT string_agg(concat_ws('/', sequencial_item_pedido, quantidade, "
                                  "quantidade_corte, quantidade_resgatada, data_descarte), '|' ORDER BY sequencial_item_pedido) FROM "
                                  "ordax_ven.item_pedido");
    edita([&](TF_DigitacaoPedidoDetalhe& e) {
        // The trigger's exception passes through the button's handler to the error sink. Searching
        // for its text shows that the action failed for this reason and not for another.
        EXPECT_NE(erro([&] {
                      corta(e, 48012, [&](TF_DigitacaoPedidoCorteProduto& d) {
                          digita(d, "5", "falta");
                          QTest::mouseClick(d.btnCortarProduto, Qt::LeftButton);
                          return ui::mrCancel;
                      });
                  }).find("falha de teste"),
                  std::string::npos);
        // A failed action must not leave the mode on: the session goes on being used, and later
        // ordinary writes would then run in replication mode.
        EXPECT_NE(modoReplicacao(), "1");
        listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
            marca(l, 48021);
            EXPECT_NE(erro([&] { QTest::mouseClick(l.btnRecuperar, Qt::LeftButton); }).find("falha de teste"),
                      std::string::npos);
            EXPECT_NE(modoReplicacao(), "1");
            // The discard asks for confirmation before it writes, so the answer has to be "Yes"
            // for the trigger to be reached at all.
            script_->answer(ui::mrYes);
            EXPECT_NE(erro([&] { QTest::mouseClick(l.btnDescartar, Qt::LeftButton); }).find("falha de teste"),
                      std::string::npos);
            return ui::mrCancel;
        });
    });
    admin("DROP TRIGGER falha ON ordax_ven.item_pedido");
    // Same text as the snapshot: each of the three failed actions was undone as a whole.
    EXPECT_EQ(sql("SELECT string_agg(concat_ws('/', sequencial_item_pedido, quantidade, quantidade_corte, "
                  "quantidade_resgatada, data_descarte), '|' ORDER BY sequencial_item_pedido) FROM ordax_ven.item_pedido"),
              antes);
    EXPECT_NE(modoReplicacao(), "1");
    confereSemFalhas();
}

// Writes a picture of each dialog to the current directory. Both forms are cancelled, so no cut or
// rescue is stored.
TEST_F(ProductCuts, ScreenshotsOfTheDialogs) {
    edita([&](TF_DigitacaoPedidoDetalhe& e) {
        listaCortes(e, [&](TF_DigitacaoPedidoListaCortesProdutos& l) {
            // One row is ticked so that the picture shows a selection too.
            marca(l, 48021);
            EXPECT_TRUE(l.grab().save(QDir::current().filePath(QStringLiteral("orders_cut_list.png"))));
            EXPECT_EQ(l.grdPendentes->model()->rowCount(), 4);
            return ui::mrCancel;
        });
        corta(e, 48011, [&](TF_DigitacaoPedidoCorteProduto& d) {
            // Taken on the weight line, where the quantity accepts decimals.
            digita(d, "12,5", "Quebra na expedicao");
            EXPECT_TRUE(d.grab().save(QDir::current().filePath(QStringLiteral("orders_cut_dialog.png"))));
            return ui::mrCancel;
        });
    });
    confereSemFalhas();
}

}  // namespace
}  // namespace ordax::test
