// An order's close, reopen and enabling without the tax registry: the decisions as tables, then
// through the order editor as order entry opens it (the viewer from a manifest, a re-invoicing
// order from a return bulletin), over the real database.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "fixture.h"
#include "framework/tf_login_confirmacao.h"
#include "orders/core/regras_fechamento_pedido.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "orders/dialogs/tf_motivo_sintegra.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/messages.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"

namespace ordax::test {
namespace {

using orders::TF_DigitacaoPedidoDetalhe;
using E = TF_DigitacaoPedidoDetalhe;

TEST(OrderCloseRules, SpeciesMinimum) {
    using orders::DecisaoMinimo;
    using orders::EntradaMinimoEspecie;
    // The baseline is an order held to a minimum: a minimum row, lines, and a save or close in
    // progress. Each case below changes only what it is about, so a different decision can be
    // traced to that change.
    const auto entrada = [](double minimo, double total) {
        EntradaMinimoEspecie e;
        e.temMinimo = true;
        e.pedidoMinimo = minimo;
        e.temItens = true;
        e.valorTotal = total;
        e.gravandoOuFechando = true;
        return e;
    };
    struct Caso {
        const char* caso;
        EntradaMinimoEspecie e;
        DecisaoMinimo esperado;
    };
    std::vector<Caso> casos;
    // The bound is inclusive: a total of 100 against a minimum of 100 passes, while 99.99 in the
    // next case is refused.
    casos.push_back({"equal passes", entrada(100, 100), DecisaoMinimo::Atende});
    casos.push_back({"a cent below", entrada(100, 99.99), DecisaoMinimo::Abaixo});
    // gravandoOuFechando is still true here, so this case also fixes the precedence: with sair
    // set, the shortfall becomes AbaixoAoSair, which asks, instead of Abaixo, which refuses.
    auto sair = entrada(100, 99.99);
    sair.sair = true;
    casos.push_back({"a cent below on the way out", sair, DecisaoMinimo::AbaixoAoSair});
    // A total of 1 against 100 would be refused for any other client; a nonzero
    // especiePagamentoCliente takes the order out of the check altogether.
    auto propria = entrada(100, 1);
    propria.especiePagamentoCliente = 2;
    casos.push_back({"client with species of its own", propria, DecisaoMinimo::NadaAVerificar});
    auto semLinha = entrada(100, 1);
    semLinha.temMinimo = false;
    casos.push_back({"no minimum row", semLinha, DecisaoMinimo::NadaAVerificar});
    // An order without lines has a total of 0, which is below any positive minimum, so the absence
    // of lines has to be looked at before the totals are compared.
    auto semItens = entrada(100, 0);
    semItens.temItens = false;
    casos.push_back({"no lines", semItens, DecisaoMinimo::NadaAVerificar});
    // The expected value is Atende and not NadaAVerificar: the check does take place and passes,
    // even at 1 against 100.
    auto expedido = entrada(100, 1);
    expedido.itensExpedidosSemQuantidade = 1;
    casos.push_back({"a shipped line without quantity never refuses", expedido, DecisaoMinimo::Atende});
    // The same entry goes on without its minimum row. On its own that gives NadaAVerificar, as in
    // semLinha above, so the shipped line has to be considered before the missing row.
    expedido.temMinimo = false;
    casos.push_back({"a shipped line without quantity checks without a row", expedido, DecisaoMinimo::Atende});
    auto parado = entrada(100, 1);
    parado.gravandoOuFechando = false;
    casos.push_back({"neither saving nor closing", parado, DecisaoMinimo::Atende});
    for (const Caso& c : casos) EXPECT_EQ(orders::decideMinimoEspecie(c.e), c.esperado) << c.caso;
    // Amounts take a dot for thousands and a comma with two decimals, so 1234.5 reads 1.234,50.
    // The last argument adds the question on a second line, the form used when leaving the editor.
    EXPECT_EQ(orders::textoMinimoEspecie(1234.5, "3", false),
              "O Valor do pedido está abaixo do valor mínimo ( 1.234,50 ) para a Espécie Pagamento ( 3 )!");
    EXPECT_EQ(orders::textoMinimoEspecie(100, "1", true),
              "O Valor do pedido está abaixo do valor mínimo ( 100,00 ) para a Espécie Pagamento ( 1 )!\n"
              "Deseja continuar digitando o pedido?");
}

TEST(OrderCloseRules, ReopenRefusalsAndEnablingSituations) {
    using orders::EntradaReabertura;
    using orders::TipoAviso;
    // This order has nothing against its reopening. The number 77 is set because the transfer and
    // seal texts quote it.
    EntradaReabertura livre;
    livre.permiteReabrir = 1;
    livre.numeroPedido = "77";
    // Most refusals are errors, hence the default type; only the missing right overrides it with a
    // warning. Where the text is empty the type is not looked at.
    struct Caso {
        const char* caso;
        std::function<void(EntradaReabertura&)> ajusta;
        const char* texto;  // empty: reopens
        TipoAviso tipo = TipoAviso::Erro;
    } casos[] = {
        {"free", [](EntradaReabertura&) {}, ""},
        {"no right", [](EntradaReabertura& e) { e.permiteReabrir = 0; },
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!", TipoAviso::Aviso},
        {"card sent",
         [](EntradaReabertura& e) {
             // Both conditions are needed for this refusal. The two cases after it set one each,
             // card species alone and sent alone, and both reopen.
             e.tipoEspecie = "CT";
             e.cartaoEnviado = true;
         },
         "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
         "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!"},
        {"card not sent", [](EntradaReabertura& e) { e.tipoEspecie = "CT"; }, ""},
        {"other species sent", [](EntradaReabertura& e) { e.cartaoEnviado = true; }, ""},
        {"transfer", [](EntradaReabertura& e) { e.transferencia = true; },
         "Operação não permitida! O Pedido 77 é proveniente de uma transferência e não pode ser alterado nesta "
         "tela."},
        {"plate and seal",
         [](EntradaReabertura& e) { e.romaneioComPlaca = e.romaneioComLacre = true; },
         "Operação não permitida! O Pedido 77 já teve seu romaneio encerrado ao receber o lacre."},
        {"plate alone", [](EntradaReabertura& e) { e.romaneioComPlaca = true; }, ""},
        {"plate and seal, re-invoicing",
         [](EntradaReabertura& e) { e.romaneioComPlaca = e.romaneioComLacre = e.pedidoBoletim = true; }, ""},
    };
    for (const Caso& c : casos) {
        // Each case adjusts its own copy, so a flag set by one never reaches the next.
        EntradaReabertura e = livre;
        c.ajusta(e);
        const auto r = orders::recusaReabertura(e);
        if (!*c.texto) {
            EXPECT_FALSE(r) << c.caso;
            continue;
        }
        // A refusal that did not come ends the test here, before r is dereferenced below.
        ASSERT_TRUE(r) << c.caso;
        EXPECT_EQ(r->texto, c.texto) << c.caso;
        EXPECT_EQ(r->tipo, c.tipo) << c.caso;
    }
    // These three situations refuse with the description passed in as the second argument.
    // value_or turns a refusal that did not come into an empty string, which shows up as a plain
    // mismatch.
    for (const char* s : {"B", "H", "F"}) {
        EXPECT_EQ(orders::recusaHabilitacaoPorSituacao(s, "CONSULTADO").value_or(""),
                  "Não é possivel Habilitar o pedido por que o pedido esta com a situação: CONSULTADO")
            << s;
    }
    for (const char* s : {"N", ""}) EXPECT_FALSE(orders::recusaHabilitacaoPorSituacao(s, "X")) << s;
    // A pending distribution warns, a cancelled one only informs, and an approved one has nothing
    // to say.
    EXPECT_EQ(orders::avisoDistribuicaoRede("Pendente")->tipo, TipoAviso::Aviso);
    EXPECT_EQ(orders::avisoDistribuicaoRede("Cancelado")->tipo, TipoAviso::Informacao);
    EXPECT_FALSE(orders::avisoDistribuicaoRede("Aprovado"));
}

// Both distribution texts are compared whole with the dialog the editor shows, so a change of
// wording there, down to a single letter, has to be repeated here.
const char* const kPendente =
    "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no momento da aprovação a "
    "distribuição será gerada automativamente!";
const char* const kGerada = "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.";

// The orders are created once for the whole suite, not per test. What a test changes in shared
// rows, such as the user's rights or the manifest, stays for the tests after it, so each test puts
// those back at its end.
class OrderClose : public OrdersFixture {
  protected:
    // Open orders of client 7001 by agent 7002 (minimum 100 with species 1): 3001 to 3004 at 200,
    // 3005 at exactly 100, 3006 a cent below, 3007 below for the client of its own species (7004),
    // 3008 and 3009 network orders of two stores (approved, awaiting approval), 3010 closed.
    static void SetUpTestSuite() {
        // gtest calls only the most derived SetUpTestSuite, so the base's has to be called by
        // hand, and before admin_ is used below.
        OrdersFixture::SetUpTestSuite();
        std::string s;
        for (int64_t p : {3001, 3002, 3003, 3004}) s += sqlPedido(p, 1, "fechado = 0") + sqlItem(p * 10 + 1, p, 2, "U", 20, 10);
        s += sqlPedido(3005, 1, "fechado = 0") + sqlItem(30051, 3005, 2, "U", 10, 10);
        s += sqlPedido(3006, 1, "fechado = 0") + sqlItem(30061, 3006, 2, "U", 1, 99.99);
        s += sqlPedido(3007, 1, "fechado = 0, codigo_cliente = 7004") + sqlItem(30071, 3007, 2, "U", 1, 5);
        // The two store quantities, 12 and 8, add up to the 20 units of the order's line. Only
        // 3009 gets situation E; 3008 keeps the one sqlPedido gives it.
        for (int64_t p : {3008, 3009}) {
            s += sqlPedido(p, 1, std::string("fechado = 0, distribuicao_rede = 1") + (p == 3009 ? ", situacao = 'E'" : "")) +
                 sqlItem(p * 10 + 1, p, 2, "U", 20, 10) +
                 "INSERT INTO ordax_ven.pedido_distribuicao_rede (sequencial_item_pedido, sequencial_pedido, "
                 "codigo_cliente_1, quantidade_1, codigo_cliente_2, quantidade_2) VALUES (" +
                 std::to_string(p * 10 + 1) + ", " + std::to_string(p) + ", 7001, 12, 7004, 8);\n";
        }
        s += sqlPedido(3010, 1) + sqlItem(30101, 3010, 2, "U", 20, 10);
        exec(admin_, s);
        completaCadastrosParaGravar(admin_);
    }

    // Opens the order as the list's change action does, from `origem`, and lets `olha` work in the
    // editor. An editor `olha` leaves open is left without saving.
    void edita(int64_t pedido, const char* origem, const std::function<void(E&)>& olha) {
        criaLista();
        lista_->origem = origem;
        abrePedido(pedido, 1);
        // An ASSERT leaves only the function it stands in: an order that was not found ends this
        // call before the editor exists, and the calling test goes on with its next step.
        ASSERT_FALSE(lista_->MainTable.isEmpty()) << pedido;
        E editor(*lista_);
        // The global pointer refers to an editor on this function's stack, so it is valid only
        // while AlteraRegistro runs and is cleared right after.
        orders::F_DigitacaoPedidoDetalhe = &editor;
        // The answer is queued before AlteraRegistro, since the script works inside the editor's
        // modal run. If olha has already closed the editor, its own result is passed on; otherwise
        // it is cancelled, also when an ASSERT made olha return early.
        script_->answerForm([&](ui::Form& f) {
            olha(editor);
            if (!f.isRunningModal()) return f.modalResult();
            editor.Cancela();
            return ui::mrCancel;
        });
        editor.AlteraRegistro(lista_->MainTable);
        orders::F_DigitacaoPedidoDetalhe = nullptr;
    }

    // The error an action ended with, through the handler guard's sink.
    std::string erro(const std::function<void()>& acao) {
        std::string visto;
        // The sink in force is kept and put back after the action, so that later errors go where
        // they went before. An empty result means that no error arrived; if several did, the last
        // one remains.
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

    // Columns come back joined by slashes, so "fechado, revalidar_pedido" reads "0/1". concat_ws
    // leaves nulls out along with their slash, so a column that may be null needs a coalesce to
    // keep its place.
    std::string pedido(int64_t p, const char* colunas) {
        return sql(std::string("SELECT concat_ws('/', ") + colunas + ") FROM ordax_ven.pedido WHERE sequencial_pedido = " +
                   std::to_string(p));
    }

    // The click is handled before this returns, with whatever dialogs it opens, so the answers
    // have to be queued before the call.
    void clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // An answer still pending means that a dialog the test expected never opened, which is as much
    // a failure as an unexpected one. Each test ends with this check.
    void confereSemFalhas() {
        EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }
};

// Close and reopen of a plain order: the package's refusal, the close, the reopen's right and its
// revalidation mark, and a change another session made meanwhile.
TEST_F(OrderClose, CloseAndReopen) {
    // This row makes the close of 3001 end in the given text, which has to reach the user through
    // the error sink.
    admin("INSERT INTO ordax_ven.recusa_validacao_pedido VALUES (3001, 'Pedido sem rota de entrega')");
    edita(3001, "CA", [&](E& e) {
        ASSERT_EQ(e.B_FecharPedido->text(), "&Fechar");
        EXPECT_NE(erro([&] { clica(e.B_FecharPedido); }).find("Pedido sem rota de entrega"), std::string::npos);
        // A refused close leaves no trace: the row is untouched, the editor is still open and in
        // edit, the button still offers the close and FechandoPedido is down again, so the user
        // can correct the order and go on.
        EXPECT_EQ(pedido(3001, "fechado, revalidar_pedido"), "0/0");
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(lista_->MainTable.editing());
        EXPECT_EQ(e.B_FecharPedido->text(), "&Fechar");
        EXPECT_FALSE(e.FechandoPedido);
        // Without the refusal the order closes and the editor with it.
        admin("DELETE FROM ordax_ven.recusa_validacao_pedido; UPDATE ordax_ven.pedido SET revalidar_pedido = 1 "
              "WHERE sequencial_pedido = 3001");
    });
    // The marker written meanwhile is another session's change: the order is read again.
    edita(3001, "CA", [&](E& e) {
        EXPECT_EQ(erro([&] { clica(e.B_FecharPedido); }), "");
        EXPECT_FALSE(e.isVisible());
    });
    // The close cleared the revalidation mark: it had been set to 1 above and reads 0 here.
    EXPECT_EQ(pedido(3001, "fechado, revalidar_pedido, situacao"), "1/0/A");

    // Reopening needs the user's right.
    edita(3001, "CA", [&](E& e) {
        ASSERT_EQ(e.B_FecharPedido->text(), "&Reabrir");
        script_->answer(ui::mrOk);
        clica(e.B_FecharPedido);
        EXPECT_EQ(script_->last().text.toStdString(), "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!");
        EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
        EXPECT_EQ(pedido(3001, "fechado"), "1");
        // The right is granted while the editor is already open, and the next click goes through
        // without a message. It is therefore read at the click and not when the order is opened.
        admin("UPDATE ordax_rh.funcionario SET permite_reabrir_pedido = 1 WHERE username = 'ORDAX_HOST'");
        clica(e.B_FecharPedido);
        // Reopening writes to the database at once, without waiting for a save, and sets the
        // revalidation mark. The editor then turns into an editable one in place.
        EXPECT_EQ(pedido(3001, "fechado, revalidar_pedido"), "0/1");
        EXPECT_EQ(e.B_FecharPedido->text(), "&Fechar");
        EXPECT_TRUE(lista_->MainTable.editing());
        EXPECT_FALSE(e.DBEdit12->isReadOnly());
        // The reopened header saves without taking its own write for another user's.
        script_->answer(ui::mrNo);
        // The answer queued above is for the question whether to close the order, which a
        // successful save asks. No saves it and leaves it open.
        clica(e.B_Grava);
        EXPECT_FALSE(e.isVisible());
    });

    // Another session closes the order while it is open here: the close is refused, nothing written.
    edita(3002, "CA", [&](E& e) {
        // The mark is set along with fechado so that the result tells the two sessions apart: a
        // close from this editor would have written 1/0, as for 3001, while 1/1 is what the other
        // session left.
        admin("UPDATE ordax_ven.pedido SET fechado = 1, revalidar_pedido = 1 WHERE sequencial_pedido = 3002");
        EXPECT_NE(erro([&] { clica(e.B_FecharPedido); }).find(db::kRowChangedMessage), std::string::npos);
        EXPECT_EQ(pedido(3002, "fechado, revalidar_pedido"), "1/1");
    });
    // ...and reopens it while it is shown closed here: the reopen is refused.
    edita(3002, "CA", [&](E& e) {
        // The right given for 3001 is still in force, so this refusal comes from the changed row.
        // The error text is the evidence here, because a reopen that succeeded would also read
        // 0/1.
        admin("UPDATE ordax_ven.pedido SET fechado = 0 WHERE sequencial_pedido = 3002");
        EXPECT_NE(erro([&] { clica(e.B_FecharPedido); }).find(db::kRowChangedMessage), std::string::npos);
        EXPECT_EQ(pedido(3002, "fechado, revalidar_pedido"), "0/1");
        admin("UPDATE ordax_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 3002");
    });

    // Refusals of the reopen by the order: a card order already sent, a sealed manifest; a plate alone passes.
    admin("INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (9, 'CARTAO', 'CT');"
          "UPDATE ordax_ven.pedido SET id_especie_cobranca = 9, cartao_situacao = 'P' WHERE sequencial_pedido = 3010");
    // Species 9 is of type CT and cartao_situacao holds P, which together meet both conditions of
    // the card refusal in the rules table.
    edita(3010, "CA", [&](E& e) {
        script_->answer(ui::mrOk);
        clica(e.B_FecharPedido);
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
        EXPECT_NE(script_->last().text.indexOf("Cartão de Crédito"), -1);
    });
    // The card data is taken back so that only the manifest can refuse. Plate and seal are both
    // filled in, as the rule needs the two together.
    admin("UPDATE ordax_ven.pedido SET id_especie_cobranca = 1, cartao_situacao = NULL, sequencial_romaneio = 7100 "
          "WHERE sequencial_pedido = 3010;"
          "UPDATE ordax_ven.romaneio SET placa_veiculo = 'ABC1234', numero_lacre = 'L-1' WHERE sequencial_romaneio = 7100");
    edita(3010, "CA", [&](E& e) {
        script_->answer(ui::mrOk);
        clica(e.B_FecharPedido);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Operação não permitida! O Pedido 3010 já teve seu romaneio encerrado ao receber o lacre.");
        EXPECT_EQ(pedido(3010, "fechado"), "1");
    });
    admin("UPDATE ordax_ven.romaneio SET numero_lacre = NULL WHERE sequencial_romaneio = 7100");
    // No answer is queued: with the seal gone the plate alone does not refuse, and a message here
    // would be reported as a failure by the final check.
    edita(3010, "CA", [&](E& e) {
        clica(e.B_FecharPedido);
        EXPECT_EQ(pedido(3010, "fechado"), "0");
    });
    // Manifest 7100 and the user's right are shared with the other tests, so both go back to what
    // they were.
    admin("UPDATE ordax_ven.romaneio SET placa_veiculo = NULL WHERE sequencial_romaneio = 7100;"
          "UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL WHERE sequencial_pedido = 3010;"
          "UPDATE ordax_rh.funcionario SET permite_reabrir_pedido = 0 WHERE username = 'ORDAX_HOST'");
    confereSemFalhas();
}

// A network order closed after its approval generates its store orders and is cancelled; before,
// it waits for the approval; the reopen of the cancelled one undoes its store orders.
TEST_F(OrderClose, NetworkDistribution) {
    // Lists the store orders that point back to network order p as client/quantity pairs sorted by
    // client. With no store orders string_agg gives null, which the outer concat_ws turns into an
    // empty string.
    const auto lojas = [&](int64_t p) {
        return sql("SELECT concat_ws(';', string_agg(concat_ws('/', l.codigo_cliente, i.quantidade), ';' ORDER BY "
                   "l.codigo_cliente)) FROM ordax_ven.pedido l JOIN ordax_ven.item_pedido i ON i.sequencial_pedido = "
                   "l.sequencial_pedido WHERE l.sequencial_pedido_origem = " + std::to_string(p));
    };
    // The package's refusal leaves the network order open without store orders.
    admin("UPDATE ordax_ven.pedido SET situacao = 'A' WHERE sequencial_pedido = 3008;"
          "INSERT INTO ordax_ven.recusa_validacao_pedido VALUES (3008, 'Lojas sem rota')");
    edita(3008, "CA", [&](E& e) {
        EXPECT_NE(erro([&] { clica(e.B_FecharPedido); }).find("Lojas sem rota"), std::string::npos);
        EXPECT_TRUE(e.isVisible());
    });
    // The refusal undoes the whole step: the order is neither closed nor cancelled, and no store
    // order remains from the attempt.
    EXPECT_EQ(pedido(3008, "fechado, situacao"), "0/A");
    EXPECT_EQ(lojas(3008), "");
    admin("DELETE FROM ordax_ven.recusa_validacao_pedido");

    // While approval is pending the message does not stop the close: the order ends up closed,
    // still in situation E and without store orders.
    edita(3009, "CA", [&](E& e) {
        script_->answer(ui::mrOk);
        clica(e.B_FecharPedido);
        EXPECT_EQ(script_->last().text.toStdString(), kPendente);
        EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(pedido(3009, "fechado, situacao"), "1/E");
    EXPECT_EQ(lojas(3009), "");

    edita(3008, "CA", [&](E& e) {
        script_->answer(ui::mrOk);
        clica(e.B_FecharPedido);
        EXPECT_EQ(script_->last().text.toStdString(), kGerada);
        EXPECT_EQ(script_->last().type, ui::DlgType::Information);
        EXPECT_FALSE(e.isVisible());
    });
    // Once approved, the same click closes the order, generates the store orders and cancels the
    // network order, whose quantities now live in the orders of clients 7001 and 7004.
    EXPECT_EQ(pedido(3008, "fechado, situacao, data_cancelamento IS NOT NULL"), "1/C/t");
    EXPECT_EQ(lojas(3008), "7001/12.000;7004/8.000");

    // The cancellation gets a reason here so that the check after the reopen can show it being
    // cleared, together with the date.
    admin("UPDATE ordax_rh.funcionario SET permite_reabrir_pedido = 1 WHERE username = 'ORDAX_HOST';"
          "UPDATE ordax_ven.pedido SET sequencial_motivo_cancelamento = 5 WHERE sequencial_pedido = 3008");
    edita(3008, "CA", [&](E& e) {
        ASSERT_EQ(e.B_FecharPedido->text(), "&Reabrir");
        clica(e.B_FecharPedido);
        EXPECT_EQ(e.B_FecharPedido->text(), "&Fechar");
        // The header holds the order as reopened: its save writes no cancellation back.
        script_->answer(ui::mrNo);
        clica(e.B_Grava);
        EXPECT_FALSE(e.isVisible());
    });
    // The dashes stand for null: without the coalesce, concat_ws would drop both columns and the
    // string could not tell which were empty. The situation is back to A, not to a pending one.
    EXPECT_EQ(pedido(3008, "fechado, situacao, coalesce(data_cancelamento::text, '-'), "
                           "coalesce(sequencial_motivo_cancelamento::text, '-'), revalidar_pedido"),
              "0/A/-/-/0");
    EXPECT_EQ(lojas(3008), "");
    admin("UPDATE ordax_rh.funcionario SET permite_reabrir_pedido = 0 WHERE username = 'ORDAX_HOST'");
    confereSemFalhas();
}

// The species minimum on save and on the way out; the viewer leaves without it.
TEST_F(OrderClose, SpeciesMinimum) {
    // Also the first line of the question asked on leaving, which is compared below as this text
    // plus one more line.
    const char* const abaixo =
        "O Valor do pedido está abaixo do valor mínimo ( 100,00 ) para a Espécie Pagamento ( 1 )!";
    // Equal passes: the save goes on to its close question.
    edita(3005, "CA", [&](E& e) {
        script_->answer(ui::mrNo);
        clica(e.B_Grava);
        EXPECT_EQ(script_->last().text.toStdString(), "Fechar o pedido?");
        EXPECT_FALSE(e.isVisible());
    });
    // A cent below is refused and the editor stays in edit.
    edita(3006, "CA", [&](E& e) {
        script_->answer(ui::mrOk);
        clica(e.B_Grava);
        EXPECT_EQ(script_->last().text.toStdString(), abaixo);
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(lista_->MainTable.editing());
        // permiteFechar has to stay false after the refusal, since the order was not accepted by
        // the save.
        EXPECT_FALSE(e.permiteFechar);
        // Leaving: OK keeps typing, Cancel drops the lines and leaves.
        script_->answer(ui::mrOk);
        clica(e.B_Sair);
        EXPECT_EQ(script_->last().text.toStdString(), std::string(abaixo) + "\nDeseja continuar digitando o pedido?");
        // The question is whether to keep typing, so OK stays and Cancel is the answer that
        // leaves.
        EXPECT_EQ(script_->last().buttons, ui::mbOKCancel);
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = 3006"), "1");
        // Leaving this way deletes the order's lines but not the order, which the viewer opens
        // again further down.
        script_->answer(ui::mrCancel);
        clica(e.B_Sair);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = 3006"), "0");
    // The client of its own species is never held.
    edita(3007, "CA", [&](E& e) {
        // Its total is 5 against a minimum of 100, so only the nonzero species of client 7004 lets
        // the save through to the close question.
        EXPECT_NE(e.especie_pagamento_cliente, 0);
        script_->answer(ui::mrNo);
        clica(e.B_Grava);
        EXPECT_EQ(script_->last().text.toStdString(), "Fechar o pedido?");
        EXPECT_FALSE(e.isVisible());
    });
    // The viewer of an open order below its minimum leaves without a question and writes nothing.
    admin(sqlItem(30062, 3006, 2, "U", 1, 50));
    edita(3006, "CO", [&](E& e) {
        // The list of questions is emptied first, so that what it holds afterwards comes from this
        // click alone.
        script_->clearQuestions();
        clica(e.B_Sair);
        EXPECT_FALSE(e.isVisible());
        EXPECT_TRUE(script_->questions().empty());
    });
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = 3006"), "1");
    confereSemFalhas();
}

// A mix order closes only once its lines reach the planned quantity, which then takes their total.
TEST_F(OrderClose, MixOrder) {
    admin(sqlPedido(3011, 1, "fechado = 0, sequencial_tabela_preco = 2, quantidade_prevista = 30") +
          sqlItem(30111, 3011, 2, "U", 20, 10) + sqlItem(30112, 3011, 2, "U", 2.5, 10));
    edita(3011, "CA", [&](E& e) {
        // The planned quantity matters only in this mode, so the test stops if the order's price
        // table did not switch it on.
        ASSERT_TRUE(lista_->vExibirQtdeNegociadaMixProduto);
        const double total = e.Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").asDouble();
        // The lines hold 20 and 2.5 against a plan of 30; the total is read from the editor's own
        // query, the figure the close is compared with below.
        ASSERT_LT(total, 30);
        script_->answer(ui::mrOk);
        clica(e.B_FecharPedido);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista "
                  "para realizar o Fechamento do Pedido!");
        EXPECT_EQ(pedido(3011, "fechado"), "0");
        EXPECT_TRUE(lista_->MainTable.editing());
        // Planned below the lines: the close rounds the plan to their total, ties to even.
        admin("UPDATE ordax_ven.pedido SET quantidade_prevista = 10 WHERE sequencial_pedido = 3011");
    });
    edita(3011, "CA", [&](E& e) {
        // Read before the click, because the close takes the editor away.
        const double total = e.Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").asDouble();
        clica(e.B_FecharPedido);
        EXPECT_FALSE(e.isVisible());
        // Both sides go through arredondaInteiro's rounding, so the plan has to take the rounded
        // total and not the total itself: a sum of 22.5, for example, becomes 22.
        EXPECT_EQ(pedido(3011, "fechado, quantidade_prevista::numeric::integer"),
                  "1/" + std::to_string(int(orders::arredondaInteiro(total))));
    });
    confereSemFalhas();
}

// A re-invoicing order: the close marks its latest bulletin; leaving with a line at zero price asks
// once and deletes the order on Yes.
TEST_F(OrderClose, ReinvoicingOrder) {
    // Order 3003 has two bulletins, 91 and 92, to show that only the later one is marked; 93
    // belongs to the other order and must stay at 0.
    admin("INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, pendente_refaturamento) VALUES "
          "(91, 0), (92, 0), (93, 0);"
          "INSERT INTO ordax_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, id_boletim_ocorrencia_dev, "
          "sequencial_pedido) VALUES (1, 91, 3003), (2, 92, 3003), (3, 93, 3004);"
          "UPDATE ordax_ven.item_pedido SET modo_embarque = 'B' WHERE sequencial_pedido = 3003");
    edita(3003, "BO", [&](E& e) {
        ASSERT_FALSE(e.gbAdicionaItensBO->isHidden());
        clica(e.B_FecharPedido);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(sql("SELECT string_agg(concat_ws('/', id_boletim_ocorrencia_dev, pendente_refaturamento), ';' ORDER BY "
                  "id_boletim_ocorrencia_dev) FROM ordax_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev > 90"),
              "91/0;92/1;93/0");

    // Two lines at zero show that the question comes once per attempt and not once per line. The
    // third, worth 100, brings the total exactly to the species minimum, so the minimum question
    // cannot get in the way.
    admin("UPDATE ordax_ven.item_pedido SET valor_unitario = 0 WHERE sequencial_pedido = 3004;" +
          sqlItem(30042, 3004, 2, "U", 1, 0) + sqlItem(30043, 3004, 2, "U", 1, 100));
    const char* const pergunta =
        "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?";
    edita(3004, "BO", [&](E& e) {
        script_->clearQuestions();
        script_->answer(ui::mrNo);
        clica(e.B_Sair);
        EXPECT_TRUE(e.isVisible());
        script_->answer(ui::mrYes);
        clica(e.B_Sair);
        EXPECT_FALSE(e.isVisible());
        // Two questions for two clicks: the one answered No, which stays, and the one answered
        // Yes, which leaves.
        ASSERT_EQ(script_->questions().size(), 2u);
        for (const auto& q : script_->questions()) EXPECT_EQ(q.text.toStdString(), pergunta);
    });
    // The order, its lines and its link to the bulletin all have to go; the three counts are read
    // together as one string.
    EXPECT_EQ(sql("SELECT concat_ws('/', (SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_pedido = 3004), "
                  "(SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = 3004), "
                  "(SELECT count(*) FROM ordax_ven.boletim_pedido_refaturado WHERE sequencial_pedido = 3004))"),
              "0/0/0");
    confereSemFalhas();
}

// Enabling an order without the tax registry: the situations that refuse, the rights, the login and
// the reason.
TEST_F(OrderClose, EnablingWithoutTaxRegistry) {
    const auto senha = [](const char* papel) { return QString::fromStdString(PgSettings::passwordOf(papel)); };
    // The scripted login: types the user and password and presses Enter in the password box.
    const auto login = [&](const char* usuario, QString senhaDigitada) {
        // The form is filled in later, inside the click on the enable button, when the parameters
        // of login no longer exist, so they are captured by value.
        script_->answerForm([=](ui::Form& f) {
            auto& l = static_cast<framework::TF_Login_Confirmacao&>(f);
            l.Usuario->setText(usuario);
            l.Senha->setText(senhaDigitada);
            l.B_OK->click();
            // A refused password leaves the login open, and the script has to cancel it or its
            // modal run would never end.
            if (l.isRunningModal()) l.B_Cancela->click();
            return l.modalResult();
        });
    };
    const auto motivo = [&](const QString& texto, bool confirma) {
        // texto is a reference to the caller's string; capturing by value copies it, as this too
        // runs after motivo has returned.
        script_->answerForm([=, this](ui::Form& f) {
            auto& m = static_cast<orders::TF_MotivoSintegra&>(f);
            EXPECT_EQ(orders::F_MotivoSintegra, &m);
            // An empty reason keeps the dialog open.
            script_->answer(ui::mrOk);
            QTest::mouseClick(m.B_Sair, Qt::LeftButton);
            EXPECT_EQ(script_->last().text.toStdString(), "Informe um Motivo!");
            EXPECT_TRUE(m.isRunningModal());
            QTest::keyClicks(m.Memo1, texto);
            // In this dialog B_Sair is the button that confirms, and SpeedButton1 the one that
            // cancels.
            QTest::mouseClick(confirma ? m.B_Sair : m.SpeedButton1, Qt::LeftButton);
            return m.modalResult();
        });
    };
    const auto ocorrencias = [&] {
        return sql("SELECT count(*) FROM ordax_fin.ocorrencia_cliente WHERE codigo_cliente = 7001");
    };
    // Only the difference matters, so occurrences that client 7001 already had do not disturb the
    // checks.
    const std::string antes = ocorrencias();
    for (const char* situacao : {"B", "H", "F"}) {
        admin(std::string("UPDATE ordax_ven.pedido SET situacao_sintegra = '") + situacao +
              "' WHERE sequencial_pedido = 3002");
        edita(3002, "CA", [&](E& e) {
            script_->answer(ui::mrOk);
            // The handler is called directly because the refusal has to hold whatever the state of
            // the button, which is disabled, for one, after an enabling leaves the order in
            // situation F.
            e.btnHabilitaPedidoClick();
            EXPECT_EQ(script_->last().text.toStdString(),
                      "Não é possivel Habilitar o pedido por que o pedido esta com a situação: " +
                          e.txtSituacaoConsultaSefaz->text().toStdString());
        });
    }
    // N is a situation that allows the enabling, so from here on only rights, login and reason
    // decide.
    admin("UPDATE ordax_ven.pedido SET situacao_sintegra = 'N', fechado = 0 WHERE sequencial_pedido = 3002");
    // A null usuario means that the login must not even appear: the connected user's own right is
    // checked first.
    struct Caso {
        const char* caso;
        int direitoConectado;
        const char* usuario;
        bool senhaCerta;
        const char* mensagem;  // the last message, empty when none
    } casos[] = {
        {"the connected user lacks the right", 0, nullptr, true, orders::kSemPermissaoHabilitar},
        {"wrong password", 1, "ordax_supervisor", false, ""},
        {"a login without the right", 1, "ordax_clerk", true, orders::kSemPermissaoHabilitar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        admin("UPDATE ordax_rh.funcionario SET libera_pedido_sem_sintegra = " + std::to_string(c.direitoConectado) +
              " WHERE username = 'ORDAX_HOST'");
        edita(3002, "CA", [&](E& e) {
            script_->clearQuestions();
            // The answers are queued in the order the dialogs come: the login, the message about a
            // wrong password, then the missing right. The first case needs only the last of these,
            // the second the first two, the third the login and the last.
            if (c.usuario) login(c.usuario, c.senhaCerta ? senha(c.usuario) : QStringLiteral("errada"));
            if (c.usuario && !c.senhaCerta) script_->answer(ui::mrOk);
            if (*c.mensagem) script_->answer(ui::mrOk);
            clica(e.btnHabilitaPedido);
            if (*c.mensagem) {
                EXPECT_EQ(script_->last().text.toStdString(), c.mensagem);
            }
            EXPECT_EQ(pedido(3002, "situacao_sintegra"), "N");
            EXPECT_TRUE(e.btnHabilitaPedido->isEnabled());
        });
    }
    EXPECT_EQ(ocorrencias(), antes);

    // A header the save refuses is not enabled, neither now nor by its next save.
    admin("UPDATE ordax_rh.funcionario SET libera_pedido_sem_sintegra = 1 WHERE username = 'ORDAX_HOST'");
    edita(3002, "CA", [&](E& e) {
        const QString situacao = e.txtSituacaoConsultaSefaz->text();
        // The client is blocked after the editor opened, so the login and the reason go through
        // and it is the save of the header that fails.
        admin("INSERT INTO ordax_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente) "
              "VALUES (9901, timestamp '2026-02-01', 'B', 7001)");
        login("ordax_supervisor", senha("ordax_supervisor"));
        motivo("CADASTRO CONFIRMADO", true);
        script_->answer(ui::mrOk);
        clica(e.btnHabilitaPedido);
        EXPECT_EQ(script_->last().text.toStdString(), "Não é possível realizar esta operação com um Cliente Bloqueado!");
        EXPECT_TRUE(lista_->MainTable.editing());
        // The field in memory has to return to N along with the label. If it kept the enabled
        // situation, the save further down, made once the block is lifted, would write it to the
        // order.
        EXPECT_EQ(e.campo("SITUACAO_SINTEGRA").asString(), "N");
        EXPECT_EQ(e.txtSituacaoConsultaSefaz->text(), situacao);
        EXPECT_TRUE(e.btnHabilitaPedido->isEnabled());
        admin("DELETE FROM ordax_fin.historico_bloqueio_cliente WHERE id_historico_bloqueio = 9901");
        script_->answer(ui::mrNo);
        clica(e.B_Grava);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(pedido(3002, "situacao_sintegra"), "N");
    EXPECT_EQ(ocorrencias(), antes);

    // Cancel saves the header and records nothing; Ok enables the order with its reason.
    edita(3002, "CA", [&](E& e) {
        login("ordax_supervisor", senha("ordax_supervisor"));
        motivo("sem motivo", false);
        // Cancelling the reason leaves the editor in edit and the situation at N, so the same
        // order can be enabled straight away by the second attempt.
        clica(e.btnHabilitaPedido);
        EXPECT_EQ(pedido(3002, "situacao_sintegra"), "N");
        EXPECT_EQ(ocorrencias(), antes);
        EXPECT_TRUE(lista_->MainTable.editing());
        login("ordax_supervisor", senha("ordax_supervisor"));
        motivo("CADASTRO CONFIRMADO POR TELEFONE", true);
        clica(e.btnHabilitaPedido);
        EXPECT_EQ(pedido(3002, "situacao_sintegra"), "F");
        EXPECT_EQ(e.txtSituacaoConsultaSefaz->text(), "HABILITADO PELO USUÁRIO");
        EXPECT_FALSE(e.btnHabilitaPedido->isEnabled());
        EXPECT_TRUE(lista_->MainTable.editing());
        EXPECT_EQ(orders::F_MotivoSintegra, nullptr);
    });
    // The pattern would also match the reason typed in the refused attempt, so a single row with
    // the longer text shows that the failed one left nothing behind.
    EXPECT_EQ(sql("SELECT concat_ws('/', tipo_consulta, historico) FROM ordax_fin.ocorrencia_cliente WHERE "
                  "codigo_cliente = 7001 AND historico LIKE 'CADASTRO%'"),
              "O/CADASTRO CONFIRMADO POR TELEFONE");
    admin("UPDATE ordax_rh.funcionario SET libera_pedido_sem_sintegra = 0 WHERE username = 'ORDAX_HOST'");
    confereSemFalhas();
}

}  // namespace
}  // namespace ordax::test
