// The module's writes that go outside a transaction, each against a row another clerk holds locked
// far past the module's lock timeout: every one is refused within the bound with the lock's
// message, writes nothing, and leaves the host's own lock_timeout as it was.
#include <QTest>
#include <chrono>

#include "fixture.h"
#include "pedidos.h"
#include "integrations/monitoring/u_integracao_monitoramento.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/messages.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"

using namespace ordax;
using namespace ordax::test;
using orders::TF_DigitacaoPedidoDetalhe;
using namespace ordax::integrations;

namespace {

// Another clerk's session holding rows locked; it is ended after `seconds` whatever happens, so a
// write that waits unbounded shows as a long wait instead of a test that never ends.
class OtherClerk {
  public:
    OtherClerk(const std::string& lockSql, int seconds) : session_(connectAdmin()), watch_(connectAdmin()) {
        exec(session_.get(), "BEGIN");
        exec(session_.get(), lockSql);
        const std::string sql = "SELECT pg_sleep(" + std::to_string(seconds) + "), pg_terminate_backend(" +
                                std::to_string(PQbackendPID(session_.get())) + ")";
        PQsendQuery(watch_.get(), sql.c_str());
    }
    ~OtherClerk() {
        PQclear(PQexec(session_.get(), "ROLLBACK"));
        PQrequestCancel(watch_.get());
        while (PGresult* r = PQgetResult(watch_.get())) PQclear(r);
    }

  private:
    PgConn session_, watch_;
};

class LockWait : public OrdersFixture {
  protected:
    static void SetUpTestSuite() {
        OrdersFixture::SetUpTestSuite();
        inserePedidosSituacao(admin_);
    }
    // Opens the order in the editor as the list's change action does and lets `olha` act on it.
    void edita(int64_t pedido, const char* origem, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha) {
        criaLista();
        lista_->origem = origem;
        abrePedido(pedido, 1);
        ASSERT_FALSE(lista_->MainTable.isEmpty()) << pedido;
        TF_DigitacaoPedidoDetalhe editor(*lista_);
        orders::F_DigitacaoPedidoDetalhe = &editor;
        script_->answerForm([&](ui::Form&) {
            olha(editor);
            editor.Cancela();
            return ui::mrCancel;
        });
        editor.AlteraRegistro(lista_->MainTable);
        orders::F_DigitacaoPedidoDetalhe = nullptr;
    }
    // The error the action ended with, through the handler guard's sink or thrown.
    std::string refusal(const std::function<void()>& action) {
        std::string seen;
        auto previous = ui::setErrorSink([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                seen = x.what();
            }
        });
        try {
            action();
        } catch (const std::exception& x) {
            seen = x.what();
        }
        ui::setErrorSink(std::move(previous));
        return seen;
    }
};

}  // namespace

TEST_F(LockWait, EveryWriteOutsideATransactionWaitsAtMostTheLockTimeout) {
    admin("INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data)"
          " VALUES (9701, 1, 'A', ordax.sysdate()) ON CONFLICT DO NOTHING;"
          "UPDATE ordax_ven.pedido SET sequencial_pedido_origem = 1011 WHERE sequencial_pedido = 1005");
    dm_->Database1.setParam("LOCK TIMEOUT", "0.5");
    exec(session_, "SET lock_timeout = '7s'");  // the host's own, which must stay

    const std::string manifestRow = "SELECT 1 FROM ordax_ven.romaneio WHERE sequencial_romaneio = 9701 FOR UPDATE";
    const std::string manifestState =
        "SELECT concat_ws('|', xml_envio_monitoramento, xml_retorno_monitoramento, status_monitoramento)"
        "  FROM ordax_ven.romaneio WHERE sequencial_romaneio = 9701";
    struct Case {
        const char* write;
        std::string lock, stored;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"the client order number, on leaving its field in the order editor",
         "SELECT 1 FROM ordax_ven.pedido WHERE sequencial_pedido = 1005 FOR UPDATE",
         "SELECT coalesce(pedido_cliente, '-') FROM ordax_ven.pedido WHERE sequencial_pedido = 1005",
         [&] {
             edita(1005, "CO", [&](TF_DigitacaoPedidoDetalhe& e) {
                 e.activateWindow();
                 ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
                 e.PageControl1->setCurrentWidget(e.Tab_LocalEntrega);
                 e.DBEdit12->setFocus();
                 e.DBEdit12->selectAll();
                 QTest::keyClicks(e.DBEdit12, "007A");
                 QTest::keyClick(e.DBEdit12, Qt::Key_Tab);
             });
         }},
        {"the trip monitoring's sent message", manifestRow, manifestState,
         [] { GravaXMLMonitoramento("<envio/>", false, 9701); }},
        {"the trip monitoring's answer", manifestRow, manifestState,
         [] { GravaXMLMonitoramento("<retorno/>", true, 9701); }},
        {"the trip monitoring's sending with its protocol", manifestRow, manifestState,
         [] { GravaEnvioMonitoramento("<envio/>", "<retorno/>", 77, 9701); }},
        {"the trip monitoring's cancelling", manifestRow, manifestState,
         [] { GravaCancelamentoMonitoramento(77, 9701); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        const std::string before = sql(c.stored);
        std::string seen;
        std::chrono::duration<double> waited{};
        {
            OtherClerk other(c.lock, 6);
            const auto start = std::chrono::steady_clock::now();
            seen = refusal(c.act);
            waited = std::chrono::steady_clock::now() - start;
        }
        EXPECT_EQ(seen, db::kLockTimeoutMessage);
        EXPECT_LT(waited.count(), 3.0);
        EXPECT_EQ(sql(c.stored), before);
        EXPECT_EQ(scalar(session_, "SHOW lock_timeout"), "7s");
        EXPECT_EQ(PQtransactionStatus(session_), PQTRANS_IDLE);
    }
    // Unlocked, the same writes go through.
    GravaCancelamentoMonitoramento(77, 9701);
    EXPECT_EQ(sql("SELECT status_monitoramento FROM ordax_ven.romaneio WHERE sequencial_romaneio = 9701"), "C");
    exec(session_, "RESET lock_timeout");
    admin("DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = 9701;"
          "UPDATE ordax_ven.pedido SET sequencial_pedido_origem = NULL, pedido_cliente = NULL"
          " WHERE sequencial_pedido = 1005");
}
