// Credit-limit requests over a real database, offscreen: the request editor as the order editor's
// road opens it (client fixed, credit position, the request stored at once), the user's right at
// every save, the request list's show, filter, colours, actions and listing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "framework/list_print.h"
#include "framework/tf_pesquisa_global5.h"
#include "order_lines/core/regras_limite_solicitacao.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito_detalhe.h"
#include "platform/db/messages.h"
#include "platform/report/report.h"
#include "platform/report/document.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/num_edit.h"
#include "support/module_fixture.h"

using namespace ordax;
using namespace ordax::test;
using order_lines::TF_Solicita_Alteracao_Limite_Credito;
using order_lines::TF_Solicita_Alteracao_Limite_Credito_Detalhe;

namespace {

// A person, a company, a network's headquarters with a limit per order and one of its stores.
void cadastros(PGconn* c) {
    // The figures differ so that a value read from the wrong row shows. Client 5004 points to 5003
    // through cgc_matriz and has a limit per order of 0 against the headquarters' 9000. The one
    // open title, 2500, belongs to 5002 and leaves 7500 of its credit of 10000.
    exec(c, R"(
INSERT INTO ordax_fin.situacao_cliente VALUES (1, 'ATIVO'), (2, 'BLOQUEADO');
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, tipo_pessoa, cgc, cgc_matriz,
                               sequencial_situacao_cliente, limite_pedido, limite_credito) VALUES
  (5001, 'Maria Pessoa Fisica', 'MARIA', 'F', '12345678909', NULL, 1, 1000, 4000),
  (5002, 'Empresa Cliente Ltda', 'EMPRESA', 'J', '12345678000190', NULL, 2, 2000, 10000),
  (5003, 'Rede Matriz S/A', 'MATRIZ', 'J', '55666777000101', NULL, 1, 9000, 50000),
  (5004, 'Rede Matriz S/A - Loja 2', 'LOJA 2', 'J', '55666777000282', '55666777000101', 1, 0, 3000);
INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, valor, codigo_cliente) VALUES (1, 2500, 5002);
)");
}

// The window takes the keyboard, as the clerk's does.
void ativa(QWidget& w) {
    // In an inactive window setFocus takes effect only once the window is activated, so focus
    // checks and typed keys would miss their field.
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Types into a field and leaves it with Tab, as the clerk does.
void digitaESai(QWidget* campo, const QString& texto) {
    // Selecting everything first makes Delete clear the old value, so the new text replaces it
    // instead of being added to it. An empty text just clears the field. The Tab matters as much
    // as the typing: leaving the field is what formats an amount or looks up a client code.
    campo->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    if (!texto.isEmpty()) QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

// The session and its clients are shared by the suite, while the requests, the user's right and
// the list are set anew for each test. Tests may change those three freely but should leave the
// clients as they are.
class CreditRequests : public ModuleFixture {
  protected:
    static void SetUpTestSuite() { abreSessao(cadastros); }

    void SetUp() override {
        ModuleFixture::SetUp();
        // Many checks read the whole table through solicitacoes(), so a request left by an earlier
        // test would change their result.
        admin("DELETE FROM ordax_fin.limite_solicitacao");
        direito(1, 1);
        lista_ = std::make_unique<TF_Solicita_Alteracao_Limite_Credito>();
    }
    void TearDown() override {
        // The list is destroyed here and not with the fixture, so that the two global pointers can
        // be checked after every test and before the base class takes its own setup down.
        lista_.reset();
        EXPECT_EQ(order_lines::F_Solicita_Alteracao_Limite_Credito, nullptr);
        EXPECT_EQ(order_lines::F_Solicita_Alteracao_Limite_Credito_Detalhe, nullptr);
        ModuleFixture::TearDown();
    }

    // The company's switch and the host user's right (-1: no permission row).
    void direito(int controle, int solicitar) {
        // The switch is a column of company 1, the right a row of the user. The row is deleted
        // first and inserted only for 0 or 1, which leaves three distinct states: right given,
        // right denied and no row at all.
        admin("UPDATE ordax_ven.parametros SET ativar_controle_anali_credito = " + std::to_string(controle) +
              " WHERE codigo_empresa = 1");
        admin("DELETE FROM ordax_ven.permissao_analise_credito");
        if (solicitar >= 0)
            admin("INSERT INTO ordax_ven.permissao_analise_credito VALUES (1, 'ORDAX_HOST', " +
                  std::to_string(solicitar) + ")");
    }
    // Writes straight to the table, past the editor and its checks, so a test can have a request
    // of any date and situation. The user ORDAX_CLERK, the origin TE and the reason 'antes' tell
    // these rows from those the editor stores. Returns the new id.
    int64_t solicitacao(int cliente, const std::string& data, const char* situacao, double valor = 100) {
        return std::stoll(sql("INSERT INTO ordax_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, "
                              "usuario, valor_solicitado, motivo, situacao, origem) VALUES "
                              "(nextval('ordax_fin.sq_limite_solicitacao'), " +
                              std::to_string(cliente) + ", TIMESTAMP '" + data + "', 'ORDAX_CLERK', " +
                              std::to_string(valor) + ", 'antes', '" + situacao +
                              "', 'TE') RETURNING id_limite_solicitacao"));
    }
    // Joins the requests in id order into one text, empty when there are none. concat_ws leaves
    // out null columns, so a request without a reason reads P/PD/700.00 with three parts. With ||
    // instead, one null column makes the row's text null and string_agg drops that row, hence the
    // coalesce in a caller that expects nulls.
    std::string solicitacoes(const std::string& colunas = "concat_ws('/', situacao, origem, valor_solicitado, motivo)") {
        return sql("SELECT coalesce(string_agg(" + colunas +
                   ", ' | ' ORDER BY id_limite_solicitacao), '') FROM ordax_fin.limite_solicitacao");
    }
    // Lists the period and client of the filter.
    void localiza(QDate de, QDate ate, int cliente) {
        // Both dates are given as the clerk sees them, the last day included. A client of 0 means
        // no client filter.
        lista_->edtDataInicial->setDate(de);
        lista_->edtDataFinal->setDate(ate);
        lista_->edtCliente->SetValue(cliente);
        lista_->B_Localiza->click();
    }
    // Column 0 holds the request's id. The ids come in the order of the query, so comparing the
    // vectors checks the sorting as well as the selection.
    std::vector<int64_t> listados() {
        std::vector<int64_t> r;
        db::Query& q = lista_->MainTable;
        for (int i = 0; i < q.rowCount(); ++i) r.push_back(q.valueAt(i, 0).asInt());
        return r;
    }
    // Forms that were opened are recorded among the questions too and are left out here. What
    // remains are the messages since the last clearQuestions(), in the order shown.
    std::vector<std::string> mensagens() const {
        std::vector<std::string> r;
        for (const auto& q : script_->questions())
            if (q.kind != ui::ScriptedInteraction::Kind::Form) r.push_back(q.text.toStdString());
        return r;
    }
    // The order editor's road: a new request of the client, the editor run by `script`.
    void pedeCredito(double cliente, const std::function<ui::ModalResult(TF_Solicita_Alteracao_Limite_Credito_Detalhe&)>& script) {
        // The script is queued first because DadosCliente opens the editor and comes back only
        // when it has closed. The window is activated before the script so that its keys arrive.
        // "PD" is the origin the request is stored with.
        script_->answerForm([&](ui::Form& f) {
            ativa(f);
            return script(dynamic_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f));
        });
        lista_->detalhe().DadosCliente(cliente, "PD");
    }
    // The kind of the dialog that showed a text.
    ui::DlgType tipoDe(const char* texto) const {
        // Finds the first message dialog with exactly this text. When there is none the test is
        // marked as failed, and the value returned after that only completes the function.
        for (const auto& q : script_->questions())
            if (q.kind == ui::ScriptedInteraction::Kind::MessageDlg && q.text == QString::fromUtf8(texto)) return q.type;
        ADD_FAILURE() << "not shown: " << texto;
        return ui::DlgType::Information;
    }

    // Held by pointer so that a test can replace the list with a new one and TearDown can destroy
    // it at a chosen moment.
    std::unique_ptr<TF_Solicita_Alteracao_Limite_Credito> lista_;
};

TEST_F(CreditRequests, OrderRoadShowsTheClientAndStoresTheRequestAtOnce) {
    // Taken from the database's own clock, the one the upper bound uses too, so a different clock
    // on the test machine does not matter. Cutting it to whole seconds can only move the lower
    // bound earlier.
    const std::string antes = sql("SELECT to_char(ordax.sysdate(), 'YYYY-MM-DD HH24:MI:SS')");
    pedeCredito(5002, [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& e) {
        EXPECT_EQ(e.windowTitle(), "Detalhes Solicitação de Limite de Crédito");
        // The client is fixed: no other code, no lookup, no second request.
        EXPECT_FALSE(e.DBE_Codigo->isEnabled());
        EXPECT_FALSE(e.B_ProcuraCliente->isEnabled());
        EXPECT_FALSE(e.B_Novo->isEnabled());
        EXPECT_EQ(e.DBE_Codigo->text(), "5002");
        EXPECT_EQ(e.LBL_CNPJ->text(), "CNPJ ");
        EXPECT_EQ(e.LBL_RazaoSocial->text(), "Razão Social ");
        EXPECT_EQ(e.DBT_CNPJ->text(), "12.345.678/0001-90");
        EXPECT_EQ(e.DBT_RazaoSocial->text(), "Empresa Cliente Ltda");
        EXPECT_EQ(e.DBT_NomeFantasia->text(), "EMPRESA");
        EXPECT_EQ(e.DBT_Situacao->text(), "Pendente");
        EXPECT_TRUE(e.DBT_Situacao->styleSheet().contains("red"));
        // The origin is stored as the code PD and shown as a text, as the situation P is shown as
        // "Pendente".
        EXPECT_EQ(e.DBT_Origem->text(), "Pedido Desktop");
        EXPECT_EQ(e.DBE_LimiteSolicitado->text(), "0,00");
        // Credit 10.000 with no category tolerance, less the open debt of 2.500 and the pending orders.
        EXPECT_EQ(e.dbLimitePedidoC->text(), "2.000,00");
        EXPECT_EQ(e.dbLimiteCreditoC->text(), "10.000,00");
        EXPECT_EQ(e.dbTolLimiteCreditoC->text(), "0,00");
        EXPECT_EQ(e.dbDebitoC->text(), "2.500,00");
        EXPECT_EQ(e.dbPedPendenteC->text(), "0,00");
        // 10.000 of credit plus 0 of tolerance, less 2.500 of debt and 0 of pending orders, gives
        // 7.500.
        EXPECT_EQ(e.dbSaldoC->text(), "7.500,00");
        // The client is blocked on purpose: this does not stop the request, which is stored below.
        EXPECT_EQ(e.DBT_SituacaoCliente->text(), "BLOQUEADO");
        EXPECT_FALSE(e.dbSaldoR->isVisible());
        EXPECT_FALSE(e.lblColunaRede->isVisible());
        // The comma is the decimal sign. 15000,5 is shown as 15.000,50 after the Tab and stored as
        // 15000.50.
        digitaESai(e.DBE_LimiteSolicitado, "15000,5");
        EXPECT_EQ(e.DBE_LimiteSolicitado->text(), "15.000,50");
        e.DBM_Motivo->setFocus();
        QTest::keyClicks(e.DBM_Motivo, "Pedido grande");
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
        return e.modalResult();
    });
    EXPECT_TRUE(mensagens().empty());
    EXPECT_EQ(solicitacoes(), "P/PD/15000.50/Pedido grande");
    // The request carries the user of the session, not a name typed in the editor.
    EXPECT_EQ(solicitacoes("usuario||'/'||codigo_cliente"), "ORDAX_HOST/5002");
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_fin.limite_solicitacao WHERE data BETWEEN TIMESTAMP '" + antes +
                  "' AND ordax.sysdate()"),
              "1");
    // Stored in its own transaction, nothing left open.
    EXPECT_FALSE(dm_->Database1.inTransaction());
}

TEST_F(CreditRequests, ThePersonAndTheNetworkStore) {
    pedeCredito(5001, [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& e) {
        // The labels follow the client's type: F gives CPF and Nome, J gives CNPJ and Razão
        // Social. The number's mask changes with them.
        EXPECT_EQ(e.LBL_CNPJ->text(), "CPF ");
        EXPECT_EQ(e.LBL_RazaoSocial->text(), "Nome ");
        EXPECT_EQ(e.DBT_CNPJ->text(), "123.456.789-09");
        EXPECT_FALSE(e.dbLimitePedidoR->isVisible());
        // Saved with nothing typed. Amount and reason are not required, and the amount is stored
        // as null rather than as zero, which the -1 in the last check stands for.
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        return e.modalResult();
    });
    // A store shows its network's column, whose limit per order is the headquarters'.
    pedeCredito(5004, [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& e) {
        EXPECT_EQ(e.LBL_CNPJ->text(), "CNPJ ");
        EXPECT_EQ(e.DBT_CNPJ->text(), "55.666.777/0002-82");
        EXPECT_TRUE(e.lblColunaRede->isVisible());
        EXPECT_TRUE(e.dbLimitePedidoR->isVisible());
        // The store's own limit per order is 0, so the 9.000 beside it can only come from
        // headquarters 5003.
        EXPECT_EQ(e.dbLimitePedidoC->text(), "0,00");
        EXPECT_EQ(e.dbLimitePedidoR->text(), "9.000,00");
        // The credit limit does not follow the same rule: the column shows 3.000, the figure of
        // store 5004, and not the 50.000 of the headquarters' row.
        EXPECT_EQ(e.dbLimiteCreditoR->text(), "3.000,00");
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        return e.modalResult();
    });
    EXPECT_EQ(solicitacoes("codigo_cliente||'/'||origem||'/'||coalesce(valor_solicitado, -1)"), "5001/PD/-1 | 5004/PD/-1");
}

TEST_F(CreditRequests, ClosingWithAnAmountTypedAsks) {
    pedeCredito(5002, [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& e) {
        digitaESai(e.DBE_LimiteSolicitado, "900");
        // Queued after the amount has been typed and before Escape, which is what brings up the
        // question.
        script_->answer(ui::mrNo);
        QTest::keyClick(&e, Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
        return e.modalResult();
    });
    EXPECT_EQ(mensagens(), std::vector<std::string>{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(solicitacoes(), "");
    // Answering No must also drop the edit from the list's dataset, or a later write from the list
    // could still carry it.
    EXPECT_FALSE(lista_->MainTable.updatesPending());
}

TEST_F(CreditRequests, TheRightIsCheckedAtEverySave) {
    // A user with no permission row gets the message about the missing control, the same as when
    // the company's switch is off. Only a row holding 0 gives the message about the missing
    // permission.
    struct Caso {
        int controle, solicitar;
        const char* recusa;  // nullptr: stored
    } casos[] = {
        {0, 1, order_lines::kSemControleAnaliseCredito},
        {1, 0, order_lines::kSemPermissaoSolicitarCredito},
        {1, -1, order_lines::kSemControleAnaliseCredito},
        {1, 1, nullptr},
    };
    // SetUp runs once for the test, not for each case, so the table, the right and the recorded
    // messages are reset at the top of the loop.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.controle) + "/" + std::to_string(c.solicitar));
        admin("DELETE FROM ordax_fin.limite_solicitacao");
        direito(c.controle, c.solicitar);
        script_->clearQuestions();
        pedeCredito(5002, [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& e) {
            digitaESai(e.DBE_LimiteSolicitado, "700");
            // The button stays enabled for a user without the right, because the right is checked
            // when saving and not when the editor opens.
            EXPECT_TRUE(e.B_Grava->isEnabled());
            // The Tab has already put the amount into the dataset, so a refused save starts from a
            // real change.
            EXPECT_EQ(e.MainTable->fieldByName("VALOR_SOLICITADO").asString(), "700");
            // Only a refusal opens a dialog. The stored case queues no answer and expects no
            // message.
            if (c.recusa) script_->answer(ui::mrOk);
            QTest::mouseClick(e.B_Grava, Qt::LeftButton);
            EXPECT_EQ(e.isVisible(), c.recusa != nullptr);
            if (c.recusa) {
                // Refused: the editor stays with what was typed; leaving it stores nothing.
                EXPECT_TRUE(e.isVisible());
                // The typed amount is still pending after a refusal, so leaving asks whether to
                // store it. Yes would try the save again.
                script_->answer(ui::mrNo);
                QTest::mouseClick(qobject_cast<QToolButton*>(e.exitButton()), Qt::LeftButton);
            }
            return e.modalResult();
        });
        if (c.recusa) {
            // Stops the test here, because front() on an empty vector is undefined.
            ASSERT_FALSE(mensagens().empty());
            // The refusal comes first and the question on leaving second, so only the front is
            // compared.
            EXPECT_EQ(mensagens().front(), c.recusa);
            EXPECT_EQ(tipoDe(c.recusa), ui::DlgType::Error);
            EXPECT_EQ(solicitacoes(), "");
        } else {
            EXPECT_TRUE(mensagens().empty());
            EXPECT_EQ(solicitacoes(), "P/PD/700.00");
        }
        // Checked for each case, since a refused save must not leave a transaction open either.
        EXPECT_FALSE(dm_->Database1.inTransaction());
    }
}

TEST_F(CreditRequests, TheListsShowRefusesAUserWithoutTheRight) {
    struct Caso {
        int controle, solicitar;
        const char* recusa;
    } casos[] = {
        {0, 1, order_lines::kSemControleAnaliseCredito},
        {1, 0, order_lines::kSemPermissaoSolicitarCredito},
        {1, -1, order_lines::kSemControleAnaliseCredito},
        {1, 1, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.controle) + "/" + std::to_string(c.solicitar));
        direito(c.controle, c.solicitar);
        script_->clearQuestions();
        // Each case needs a new list, as the check under test belongs to the show and the previous
        // list has already had its own.
        lista_ = std::make_unique<TF_Solicita_Alteracao_Limite_Credito>();
        // The refusal is shown from within show(), so its answer has to be there before the call.
        if (c.recusa) script_->answer(ui::mrOk);
        lista_->show();
        // The list is still there for its show; it closes once the show has finished.
        EXPECT_TRUE(lista_->isVisible());
        // The close is put off until the event loop runs. Without this call a refused list would
        // still be visible at the next check.
        QCoreApplication::processEvents();
        EXPECT_EQ(lista_->isVisible(), c.recusa == nullptr);
        if (c.recusa) {
            EXPECT_EQ(mensagens(), std::vector<std::string>{c.recusa});
            EXPECT_EQ(script_->last().type, ui::DlgType::Error);
        } else {
            EXPECT_TRUE(mensagens().empty());
        }
    }
}

TEST_F(CreditRequests, TheListsPeriodClientAndColours) {
    // The requests sit around the edges of a search from 10 to 12 March. One second before the
    // 10th is out and midnight of the 10th is in. Midnight at the end of the 12th, written as the
    // 13th at 00:00:00, is still in, and one second later is out.
    const int64_t antes = solicitacao(5001, "2026-03-09 23:59:59", "P");
    const int64_t inicio = solicitacao(5002, "2026-03-10 00:00:00", "P");
    const int64_t aprovada = solicitacao(5001, "2026-03-11 15:00:00", "A");
    const int64_t fim = solicitacao(5001, "2026-03-13 00:00:00", "C");
    const int64_t depois = solicitacao(5002, "2026-03-13 00:00:01", "E");
    // Inserted last but dated second within the period, so the expected order shows that the list
    // sorts by date and not by id.
    const int64_t primeira = solicitacao(5002, "2026-03-10 08:00:00", "E");
    (void)antes;
    (void)depois;
    lista_->show();
    ativa(*lista_);
    EXPECT_TRUE(lista_->MainTable.isEmpty());  // today's
    localiza(QDate(2026, 3, 10), QDate(2026, 3, 12), 0);
    EXPECT_EQ(listados(), (std::vector<int64_t>{inicio, primeira, aprovada, fim}));
    EXPECT_EQ(lista_->lblCliente->text(), "< Todos >");
    // Pending rows red, the others in the grid's own colour.
    auto* modelo = lista_->gridManutencaoCredito->view()->model();
    // A row in the grid's own colour may return no colour at all. That reads as an invalid QColor,
    // which differs from red, so one comparison covers both kinds of row.
    for (int i = 0; i < modelo->rowCount(); ++i) {
        const bool pendente = lista_->MainTable.valueAt(i, lista_->MainTable.fieldByName("SITUACAO").index()).asString() == "P";
        EXPECT_EQ(modelo->index(i, 0).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red), pendente) << i;
    }
    // Row 0 is the request of midnight on the 10th, whose origin TE is shown as a text. Row 2 is
    // the approved one.
    EXPECT_EQ(modelo->index(0, 1).data().toString(), "Telemarketing");
    EXPECT_EQ(modelo->index(2, 11).data().toString(), "Aprovada");
    EXPECT_EQ(lista_->gridManutencaoCredito->bandCaptions(), (QStringList{"Solicitação", "Aprovação"}));
    {
        const QImage imagem = lista_->grab().toImage();
        ASSERT_FALSE(imagem.isNull());
        imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/solicitacoes_credito.png");
    }

    // Of the four rows in the period two belong to 5001. The client's request of the 9th stays
    // out, so both filters apply together.
    localiza(QDate(2026, 3, 10), QDate(2026, 3, 12), 5001);
    EXPECT_EQ(listados(), (std::vector<int64_t>{aprovada, fim}));
    EXPECT_EQ(lista_->lblCliente->text(), "Maria Pessoa Fisica");

    // An unknown code is refused and emptied, and F9 searches again.
    script_->answer(ui::mrOk);
    // The code is checked when the Tab leaves the field. It goes back to 0, so the F9 below lists
    // every client's requests again, four in all.
    digitaESai(lista_->edtCliente, "9999");
    EXPECT_EQ(mensagens(), std::vector<std::string>{"Cliente não Cadastrado no Sistema!"});
    EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
    EXPECT_EQ(lista_->edtCliente->GetValue(), 0);
    QTest::keyClick(lista_.get(), Qt::Key_F9);
    EXPECT_EQ(listados().size(), 4u);
    EXPECT_EQ(lista_->lblCliente->text(), "< Todos >");

    // F3 in the client field looks the client up by name; the choice is the filter.
    script_->answerForm([](ui::Form& f) {
        // The lookup returns its current row, so the callback moves to client 5002 and closes with
        // OK as if the clerk had picked it.
        auto& l = dynamic_cast<framework::TF_PesquisaGlobal5&>(f);
        EXPECT_TRUE(l.Query.locate("Código", db::Value(5002.0)));
        return ui::mrOk;
    });
    lista_->edtCliente->setFocus();
    QTest::keyClick(lista_->edtCliente, Qt::Key_F3);
    // The choice fills the field and the name beside it. The rows follow only with the next
    // search, hence the click on B_Localiza.
    EXPECT_EQ(lista_->edtCliente->GetValue(), 5002);
    EXPECT_EQ(lista_->lblCliente->text(), "Empresa Cliente Ltda");
    lista_->B_Localiza->click();
    EXPECT_EQ(listados(), (std::vector<int64_t>{inicio, primeira}));
}

// The steps build on each other: the pending request goes from 300 to 350 and is then approved
// from outside, and the approved one is deleted at the end. Moving a step changes the figures
// expected after it.
TEST_F(CreditRequests, NewAlterAndDeleteFromTheList) {
    const int64_t pendente = solicitacao(5002, "2026-03-10 10:00:00", "P", 300);
    const int64_t aprovada = solicitacao(5001, "2026-03-10 11:00:00", "A", 400);
    lista_->show();
    localiza(QDate(2026, 3, 10), QDate(2026, 3, 10), 0);

    // "&Novo": the clerk types the client, the amount and the reason.
    script_->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        ativa(e);
        // Opened from the list, a new request leaves the client open and starts there, whereas the
        // order editor's road fixes it.
        EXPECT_TRUE(e.DBE_Codigo->isEnabled());
        EXPECT_TRUE(e.DBE_Codigo->hasFocus());
        // Leaving the code field loads the client, which sets the name and switches the label to
        // CPF.
        digitaESai(e.DBE_Codigo, "5001");
        EXPECT_EQ(e.DBT_RazaoSocial->text(), "Maria Pessoa Fisica");
        EXPECT_EQ(e.LBL_CNPJ->text(), "CPF ");
        digitaESai(e.DBE_LimiteSolicitado, "1200");
        e.DBM_Motivo->setFocus();
        QTest::keyClicks(e.DBM_Motivo, "manual");
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        return e.modalResult();
    });
    lista_->B_Novo->click();
    // MA is the origin of a request typed in from the list. The reason 'manual' picks it out from
    // the approved request of the same client.
    EXPECT_EQ(sql("SELECT situacao||'/'||origem||'/'||valor_solicitado||'/'||motivo||'/'||usuario FROM "
                  "ordax_fin.limite_solicitacao WHERE codigo_cliente = 5001 AND motivo = 'manual'"),
              "P/MA/1200.00/manual/ORDAX_HOST");

    // A pending request changes only its amount and reason.
    ASSERT_TRUE(lista_->MainTable.locate("ID_LIMITE_SOLICITACAO", db::Value(pendente)));
    // B_Altera opens the list's current row, so the locate above decides which request this editor
    // shows.
    script_->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        ativa(e);
        EXPECT_FALSE(e.DBE_Codigo->isEnabled());
        EXPECT_FALSE(e.B_ProcuraCliente->isEnabled());
        EXPECT_TRUE(e.DBE_LimiteSolicitado->isEnabled());
        EXPECT_TRUE(e.B_Grava->isEnabled());
        EXPECT_EQ(e.DBE_LimiteSolicitado->text(), "300,00");
        digitaESai(e.DBE_LimiteSolicitado, "350");
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        return e.modalResult();
    });
    lista_->B_Altera->click();
    // Only the amount differs from what was inserted. Origin, date and the user ORDAX_CLERK stay,
    // although ORDAX_HOST made the change.
    EXPECT_EQ(sql("SELECT situacao||'/'||origem||'/'||valor_solicitado||'/'||usuario||'/'||data FROM "
                  "ordax_fin.limite_solicitacao WHERE id_limite_solicitacao = " + std::to_string(pendente)),
              "P/TE/350.00/ORDAX_CLERK/2026-03-10 10:00:00");

    // An approved one opens without its amount, reason and "&Grava"; the next opening is normal again.
    ASSERT_TRUE(lista_->MainTable.locate("ID_LIMITE_SOLICITACAO", db::Value(aprovada)));
    script_->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        ativa(e);
        EXPECT_FALSE(e.DBE_LimiteSolicitado->isEnabled());
        EXPECT_FALSE(e.DBM_Motivo->isEnabled());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_TRUE(e.DBT_Situacao->styleSheet().contains("navy"));
        // Nothing could be changed here, so Escape closes without a question and no answer is
        // queued.
        QTest::keyClick(&e, Qt::Key_Escape);
        return e.modalResult();
    });
    lista_->B_Altera->click();
    ASSERT_TRUE(lista_->MainTable.locate("ID_LIMITE_SOLICITACAO", db::Value(pendente)));
    // The same pending request again, right after a locked one, to show that the disabled fields
    // do not carry over.
    script_->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        ativa(e);
        EXPECT_TRUE(e.DBE_LimiteSolicitado->isEnabled());
        EXPECT_TRUE(e.DBM_Motivo->isEnabled());
        EXPECT_TRUE(e.B_Grava->isEnabled());
        // Approved by the credit analysis after the show: the change is refused, nothing written.
        admin("UPDATE ordax_fin.limite_solicitacao SET situacao = 'A', valor_aprovado = 320 "
              "WHERE id_limite_solicitacao = " + std::to_string(pendente));
        // The editor still holds the row as it was read, with situation P, while the database now
        // has A. The save notices the difference instead of writing over the approval.
        digitaESai(e.DBE_LimiteSolicitado, "999");
        script_->answer(ui::mrOk);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        EXPECT_EQ(script_->last().text.toStdString(), db::kRowChangedMessage);
        EXPECT_TRUE(e.isVisible());
        // The refused amount is still pending in the editor, so Escape asks once more.
        script_->answer(ui::mrNo);
        QTest::keyClick(&e, Qt::Key_Escape);
        return e.modalResult();
    });
    lista_->B_Altera->click();
    // 350 is the amount from the earlier change. Neither the refused 999 nor the approved 320
    // replaced it.
    EXPECT_EQ(sql("SELECT situacao||'/'||valor_solicitado FROM ordax_fin.limite_solicitacao "
                  "WHERE id_limite_solicitacao = " + std::to_string(pendente)),
              "A/350.00");
    EXPECT_FALSE(dm_->Database1.inTransaction());

    // Delete asks first; No keeps the request, Yes deletes it.
    lista_->B_Localiza->click();
    ASSERT_TRUE(lista_->MainTable.locate("ID_LIMITE_SOLICITACAO", db::Value(aprovada)));
    script_->clearQuestions();
    script_->answer(ui::mrNo);
    lista_->B_Exclui->click();
    EXPECT_EQ(mensagens(), std::vector<std::string>{"Deseja excluir registro?"});
    // The No left the list on the same row, so the second click needs no new locate.
    script_->answer(ui::mrYes);
    lista_->B_Exclui->click();
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_fin.limite_solicitacao WHERE id_limite_solicitacao = " +
                  std::to_string(aprovada)),
              "0");
    // What remains is the altered request and the one typed in by hand.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_fin.limite_solicitacao"), "2");
}

TEST_F(CreditRequests, AlterAndDeleteNeedTheRightAtTheirWrite) {
    const int64_t pendente = solicitacao(5002, "2026-03-10 10:00:00", "P", 300);
    // The list is shown while the user still has the right, otherwise it would close itself. What
    // is tested is that each write asks again instead of relying on the check made at the show.
    lista_->show();
    localiza(QDate(2026, 3, 10), QDate(2026, 3, 10), 0);
    // The right is taken away while the list is open.
    direito(1, 0);

    ASSERT_TRUE(lista_->MainTable.locate("ID_LIMITE_SOLICITACAO", db::Value(pendente)));
    script_->clearQuestions();
    script_->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        ativa(e);
        digitaESai(e.DBE_LimiteSolicitado, "999");
        // Two dialogs follow: the refusal, answered with OK, and the question on leaving, answered
        // with No. Each answer is queued just before the action that needs it.
        script_->answer(ui::mrOk);
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        EXPECT_TRUE(e.isVisible());
        script_->answer(ui::mrNo);
        QTest::keyClick(&e, Qt::Key_Escape);
        return e.modalResult();
    });
    lista_->B_Altera->click();
    ASSERT_FALSE(mensagens().empty());
    EXPECT_EQ(mensagens().front(), order_lines::kSemPermissaoSolicitarCredito);

    ASSERT_TRUE(lista_->MainTable.locate("ID_LIMITE_SOLICITACAO", db::Value(pendente)));
    script_->clearQuestions();
    // The answers are used in the order given: Yes to the deletion, then OK to the refusal. The
    // right is checked only after the clerk has confirmed.
    script_->answer(ui::mrYes);
    script_->answer(ui::mrOk);
    lista_->B_Exclui->click();
    EXPECT_EQ(mensagens(),
              (std::vector<std::string>{"Deseja excluir registro?", order_lines::kSemPermissaoSolicitarCredito}));
    // Neither the 999 nor the deletion reached the table. The row must also still be found in the
    // list, so a refused deletion does not remove it from the screen.
    EXPECT_EQ(solicitacoes(), "P/TE/300.00/antes");
    EXPECT_TRUE(lista_->MainTable.locate("ID_LIMITE_SOLICITACAO", db::Value(pendente)));
    EXPECT_FALSE(dm_->Database1.inTransaction());
}

TEST_F(CreditRequests, PrintListsTheBandedGrid) {
    solicitacao(5002, "2026-03-10 10:00:00", "P", 300);
    solicitacao(5001, "2026-03-10 11:00:00", "A", 400);
    lista_->show();
    localiza(QDate(2026, 3, 10), QDate(2026, 3, 10), 0);
    const QString pdf = QDir::temp().filePath("ordax_listagem_solicitacoes_limite.pdf");
    // A listing left by an earlier run would satisfy the checks below even if nothing were printed
    // now.
    QFile::remove(pdf);
    const auto mostra = framework::MostraListagem;
    // The hook that shows a listing is replaced so that the report goes to a file and no preview
    // opens. It captures the path by reference, so it must not outlive this test.
    framework::MostraListagem = [&](report::Report& r) { report::produce(r).exportPdf(pdf); };
    lista_->B_Print->click();
    // The hook is global, so the original goes back as soon as the print is done and before any
    // assertion that could end the test early.
    framework::MostraListagem = mostra;

    QProcess p;
    // Needs the pdftotext program on the machine; if it cannot be started the wait below fails.
    // The option -layout keeps the columns in place and the final dash sends the text to standard
    // output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("Listagem Solicitação de Limite de Crédito")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Empresa Cliente Ltda")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Maria Pessoa Fisica")) << texto.toStdString();
    // The listing prints the origin's text as the grid does, not the stored code TE.
    EXPECT_TRUE(texto.contains("Telemarketing")) << texto.toStdString();
    // The columns that do not fit the page are named below it.
    EXPECT_TRUE(texto.contains("Colunas não impressas por falta de espaço: ")) << texto.toStdString();
}

// The widget-free decisions: what the editor opens and how a document is shown.
TEST(CreditRequestRules, EditingAndDocuments) {
    using order_lines::edicaoSolicitacao;
    // The first argument tells whether the request already exists. A new one has no situation yet
    // and leaves both the client and the values open.
    EXPECT_TRUE(edicaoSolicitacao(false, "").trocaCliente);
    EXPECT_TRUE(edicaoSolicitacao(false, "").alteraValores);
    // Once stored, a request keeps its client whatever its situation, while its amount and reason
    // stay open in these three. Only A locks them.
    for (const char* s : {"P", "E", "C"}) {
        EXPECT_FALSE(edicaoSolicitacao(true, s).trocaCliente) << s;
        EXPECT_TRUE(edicaoSolicitacao(true, s).alteraValores) << s;
    }
    EXPECT_FALSE(edicaoSolicitacao(true, "A").alteraValores);
    EXPECT_EQ(order_lines::rotulosDocumento("F")->mascara, "999.999.999-99;0;_");
    // The blank at the end belongs to the label, and the editor tests compare it too.
    EXPECT_EQ(order_lines::rotulosDocumento("J")->documento, "CNPJ ");
    // An unknown or empty type has no labels and the result tests as false, so a caller has to
    // check it before using -> on it.
    EXPECT_FALSE(order_lines::rotulosDocumento("X"));
    EXPECT_FALSE(order_lines::rotulosDocumento(""));
}

}  // namespace
