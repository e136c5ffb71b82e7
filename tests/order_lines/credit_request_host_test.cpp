// The credit-limit request as a clerk makes it, over the whole demo through the host's entry
// points: the manifest list, the manifest editor, its orders tab, "Detalhes do Pedido" and the order
// editor's "Solicitar &Crédito". A screenshot of the request editor is saved for a look
// (ORDAX_SCREENSHOT_DIR, else the working folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "host/exports.h"
#include "host/library.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito_detalhe.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/scripted_interaction.h"
#include "manifest_order_host.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using order_lines::TF_Solicita_Alteracao_Limite_Credito_Detalhe;
using orders::TF_DigitacaoPedidoDetalhe;

namespace {

// Keys sent by QTest reach a field only while its window holds the focus, so this runs before the
// setFocus and keyClicks calls. A window that does not become active fails the expectation, but
// the test goes on.
void ativa(QWidget& w) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

// The helper solicita walks from the manifest to the request editor and hands that editor to the
// test. What a test expects of the editor therefore runs inside a callback, while the click on the
// order editor's button is still being handled.
class CreditRequestThroughTheHost : public ManifestOrderHost {
  protected:
    // The demo database is cloned once for the suite, not for each test. This is why the tests
    // compare the number of requests with a count read beforehand instead of a fixed one.
    static void SetUpTestSuite() { usaBanco(cloneDemoDatabase(demoFiles())); }

    // Alters the manifest, opens the order's details from its orders tab and presses "Solicitar
    // &Crédito"; `pede` runs the request editor.
    void solicita(int64_t romaneio, int64_t pedido,
                  const std::function<ui::ModalResult(TF_Solicita_Alteracao_Limite_Credito_Detalhe&)>& pede) {
        // Set inside the nested callback. Without the check at the end, a click that opened
        // nothing would skip all of the expectations in `pede` and the test could still pass.
        bool pedido_visto = false;
        abre(romaneio, pedido, [&](TF_DigitacaoPedidoDetalhe& editor) {
            EXPECT_TRUE(editor.B_SolicitaCredito->isVisible());
            EXPECT_TRUE(editor.B_SolicitaCredito->isEnabled());
            // The answer has to be queued before the click, because the request editor opens and
            // is run while the click is handled.
            script_->answerForm([&](ui::Form& r) {
                pedido_visto = true;
                // The request list exists behind its editor although the clerk never opened it.
                // Both global pointers must be null again after the click.
                EXPECT_NE(order_lines::F_Solicita_Alteracao_Limite_Credito, nullptr);
                // A cast to a reference throws if some other form comes up, so `pede` never runs
                // on the wrong window.
                return pede(dynamic_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(r));
            });
            QTest::mouseClick(editor.B_SolicitaCredito, Qt::LeftButton);
            // The list and its editor go once the request editor has closed.
            EXPECT_EQ(order_lines::F_Solicita_Alteracao_Limite_Credito, nullptr);
            EXPECT_EQ(order_lines::F_Solicita_Alteracao_Limite_Credito_Detalhe, nullptr);
        });
        EXPECT_TRUE(pedido_visto);
    }
};

TEST_F(CreditRequestThroughTheHost, ADemoOrdersClientAsksForANewLimit) {
    const std::string cliente = sql("SELECT codigo_cliente FROM ordax_ven.pedido WHERE sequencial_pedido = 20001");
    // Requests may already be there, so this count is the base for the check after the save.
    const std::string antes = sql("SELECT count(*) FROM ordax_fin.limite_solicitacao");
    solicita(1002, 20001, [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& e) {
        EXPECT_EQ(e.DBE_Codigo->text().toStdString(), cliente);
        EXPECT_FALSE(e.DBE_Codigo->isEnabled());
        EXPECT_EQ(e.LBL_CNPJ->text(), "CNPJ ");
        EXPECT_EQ(e.LBL_RazaoSocial->text(), "Razão Social ");
        EXPECT_EQ(e.DBE_LimiteSolicitado->text(), "0,00");
        EXPECT_EQ(e.dbLimiteCreditoC->text(), "150.000,00");
        EXPECT_FALSE(e.dbSaldoC->text().isEmpty());
        EXPECT_FALSE(e.dbLimiteCreditoR->isVisible());
        ativa(e);
        e.DBE_LimiteSolicitado->setFocus();
        // The amount stays as typed until the field loses the focus. Moving to the reason turns
        // 25000 into 25.000,00.
        QTest::keyClicks(e.DBE_LimiteSolicitado, "25000");
        e.DBM_Motivo->setFocus();
        EXPECT_EQ(e.DBE_LimiteSolicitado->text(), "25.000,00");
        QTest::keyClicks(e.DBM_Motivo, "Pedidos de fim de ano");
        // The picture must be taken before the save, since a successful save closes the editor.
        const QImage imagem = e.grab().toImage();
        EXPECT_FALSE(imagem.isNull());
        imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/solicitacao_credito.png");
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
        return e.modalResult();
    });
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_fin.limite_solicitacao"), std::to_string(std::stoi(antes) + 1));
    // The highest id is the request just stored. The amount is compared as the database writes it,
    // 25000.00, not as the editor shows it, and PD is the origin given by the order editor's road.
    EXPECT_EQ(sql("SELECT situacao||'/'||origem||'/'||usuario||'/'||codigo_cliente||'/'||valor_solicitado||'/'||motivo "
                  "FROM ordax_fin.limite_solicitacao ORDER BY id_limite_solicitacao DESC LIMIT 1"),
              "P/PD/ORDAX_HOST/" + cliente + "/25000.00/Pedidos de fim de ano");
}

TEST_F(CreditRequestThroughTheHost, ANetworkStoreShowsItsNetwork) {
    // The order's client becomes a store of the demo's network.
    exec(admin_.get(), "UPDATE ordax_fin.cliente SET cgc_matriz = '44555666000101' WHERE codigo_cliente = 3001");
    const std::string antes = sql("SELECT count(*) FROM ordax_fin.limite_solicitacao");
    solicita(1002, 20001, [&](TF_Solicita_Alteracao_Limite_Credito_Detalhe& e) {
        EXPECT_EQ(e.DBT_CNPJ->text().toStdString(),
                  sql("SELECT cgc FROM ordax_fin.cliente WHERE codigo_cliente = 3001"));
        EXPECT_TRUE(e.lblColunaRede->isVisible());
        EXPECT_TRUE(e.dbLimitePedidoR->isVisible());
        // The network column is filled only for a client that has a headquarters. The previous
        // test sees its credit limit field hidden for the same order.
        EXPECT_EQ(e.dbLimitePedidoR->text(), "25.000,00");
        const QImage imagem = e.grab().toImage();
        imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/solicitacao_credito_rede.png");
        // Leaving with an amount typed asks; No stores nothing.
        ativa(e);
        e.DBE_LimiteSolicitado->setFocus();
        QTest::keyClicks(e.DBE_LimiteSolicitado, "100");
        // The question comes up while Escape is handled, so its answer must be waiting before the
        // key is sent.
        script_->answer(ui::mrNo);
        QTest::keyClick(&e, Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
        return e.modalResult();
    });
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_fin.limite_solicitacao"), antes);
}

}  // namespace
