// The card transaction history as a dispatch clerk reaches it through the host over the demo: the
// manifest list, the manifest editor, its orders tab, "Detalhes do Pedido" and the viewer's
// payment-status button. A screenshot of the history is saved for a look (ORDAX_SCREENSHOT_DIR,
// else the working folder).
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "manifest_order_host.h"
#include "orders/dialogs/tf_historico_transacao_pagamento.h"
#include "platform/ui/data_grid.h"

using namespace ordax;
using namespace ordax::test;

namespace {

// Every test in the suite reads the same clone: usaBanco keeps its name in a static of the base,
// each SetUp connects to it again, and TearDownTestSuite clears it. A test that changed the orders
// would therefore change what the next one finds.
class OrderPaymentHistoryHost : public ManifestOrderHost {
  protected:
    static void SetUpTestSuite() {
        usaBanco(cloneDemoDatabase({"200_manifests.sql", "220_manifest_editor.sql", "230_manifest_orders.sql",
                                    "300_orders.sql", "310_order_editor.sql", "530_payment_link.sql",
                                    "534_payment_link_editor.sql", "990_orders_on_manifests.sql"}));
    }
};

TEST_F(OrderPaymentHistoryHost, TheViewerShowsTheCardOrdersHistory) {
    // Taken before any form opens and compared with the same query at the end. The query sorts the
    // row texts, so only a change in content can make the two differ.
    const std::string antes = sql(kRetrato);
    std::vector<std::string> linhas;
    QStringList titulos;
    // The asserts in this callback leave only the callback; abre still presses the exit button and
    // closes the manifest editor.
    abre(1002, 33401, [&](orders::TF_DigitacaoPedidoDetalhe& e) {
        ASSERT_TRUE(e.btnSituacaoPagamento->isVisible());
        ASSERT_TRUE(e.btnSituacaoPagamento->isEnabled());
        EXPECT_EQ(e.btnSituacaoPagamento->toolTip().toStdString(), "Consultar Histórico das Transações de Pagamento");
        // Queued before the click below, because the click opens the dialog modally and returns
        // only once this answer has closed it.
        script_->answerForm([&](ui::Form& f) {
            auto& h = dynamic_cast<orders::TF_HistoricoTransacaoPagamento&>(f);
            const QAbstractItemModel* m = h.cxGridTransacao->view()->model();
            for (int c = 0; c < m->columnCount(); ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < m->rowCount(); ++r) {
                QStringList l;
                // The dates depend on the day the demo is loaded: operation, value, status, reason.
                for (int c : {0, 4, 5, 6}) l << m->index(r, c).data(Qt::DisplayRole).toString();
                // The date is checked by length alone: dd/mm/yyyy, a space and hh:mm:ss make 10 +
                // 1 + 8 = 19 characters.
                EXPECT_EQ(m->index(r, 1).data(Qt::DisplayRole).toString().size(), 19);
                linhas.push_back(l.join('|').toStdString());
            }
            h.resize(1000, 320);
            const QImage imagem = h.grab().toImage();
            EXPECT_FALSE(imagem.isNull());
            imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) +
                        "/historico_transacao_pagamento.png");
            return ui::mrCancel;
        });
        QTest::mouseClick(e.btnSituacaoPagamento, Qt::LeftButton);
    });
    EXPECT_EQ(titulos.join('|').toStdString(), "Operação|Data|Data Evento|Vigência|Valor|Status|Motivo");
    // The order of the rows counts too. A row without a reason ends in a bar, and the cancelled
    // 150,79 is the 1.658,67 authorised less the 1.507,88 captured.
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "Pré-Autorização Crédito|1.658,67|Pendente|",
                          "Consulta Pré-Autorização|1.658,67|Negado|Cartão expirado",
                          "Consulta Pré-Autorização|1.658,67|Chargeback|",
                          "Consulta Pré-Autorização|1.658,67|Autorizado|Transação autorizada com sucesso",
                          "Consulta Faturamento|1.507,88|Pago|Transação autorizada com sucesso",
                          "Captura de Valor|1.507,88|Pago|Transação autorizada com sucesso",
                          "Cancelamento|150,79|Cancelado|",
                      }));
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    EXPECT_EQ(sql(kRetrato), antes);
}

}  // namespace
