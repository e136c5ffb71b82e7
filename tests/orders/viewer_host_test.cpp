// The order viewer a manifest opens, over the whole demo: every demo order that lies on a manifest
// opens, and leaving changes nothing and asks nothing; the locks the viewer closes stay closed; the
// client order number it lets the clerk write leaves quietly; an order deleted or re-dated since
// the manifest listed it says so. Screenshots of the header, discounts and commission tabs are
// saved for a look (ORDAX_SCREENSHOT_DIR, else the working folder).
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "host/exports.h"
#include "framework/u_ordax.h"
#include "host/library.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_interaction.h"
#include "manifest_order_host.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using orders::TF_DigitacaoPedidoDetalhe;

namespace {

// The whole demo, as `scripts/db demo` loads it.
std::string bancoDemo() {
    return cloneDemoDatabase({"200_manifests.sql", "220_manifest_editor.sql", "230_manifest_orders.sql",
                              "240_freight_documents.sql", "240_warehouse_file.sql", "260_day_planning.sql",
                              "300_orders.sql", "310_order_editor.sql", "350_load_assembly.sql",
                              "360_transshipment.sql", "500_integrations.sql", "510_trip_monitoring.sql",
                              "520_traceability.sql", "521_traceability_send.sql", "530_payment_link.sql",
                              "990_orders_on_manifests.sql"});
}

void salva(QWidget& w, const QString& nome) {
    const QImage imagem = w.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome + ".png");
}

class OrderViewer : public ManifestOrderHost {
  protected:
    static void SetUpTestSuite() { usaBanco(bancoDemo()); }

    // The messages and questions shown since the last clear (forms run are left out).
    std::vector<std::string> mensagens() const {
        std::vector<std::string> r;
        for (const auto& q : script_->questions())
            if (q.kind != ui::ScriptedInteraction::Kind::Form) r.push_back(q.text.toStdString());
        return r;
    }
};

// Each order is opened as the manifest editor's "Detalhes do Pedido" opens the order picked on
// its orders tab (the editor's hand-over with the row's order, region, company and emission day),
// from one manifest editor: orders of transshipment manifests too, which the manifest list leaves
// out.
TEST_F(OrderViewer, EveryDemoOrderOnAManifestOpensAndLeavingChangesNothing) {
    // An order with a remittance client and an export port its category does not use, and no
    // granted discount: the viewer clears and defaults none of them.
    exec(admin_.get(),
         "INSERT INTO ordax_ven.porto VALUES (77, 'PORTO DE SANTOS') ON CONFLICT DO NOTHING;"
         "UPDATE ordax_ven.pedido SET codigo_cliente_remessa = 3003, sequencial_porto = 77, desconto_concedido = NULL "
         "WHERE sequencial_pedido = 20002");
    // An agent who may grant the financial discount but not the promotional one: the promotional
    // discount the order was saved with stays as it is.
    const std::string agente = sql(
        "SELECT concat_ws(',', coalesce(desconto_concedido, -1), coalesce(desconto_promocional, -1)) "
        "FROM ordax_fin.representante WHERE codigo_representante = 3101");
    exec(admin_.get(),
         "UPDATE ordax_fin.representante SET desconto_concedido = 1, desconto_promocional = 0 "
         "WHERE codigo_representante = 3101;"
         "UPDATE ordax_ven.pedido SET desconto_promocional = 2 WHERE sequencial_pedido = 20002");
    const std::string antes = sql(kRetrato);
    const auto pedidos =
        rows(admin_.get(),
             "SELECT p.sequencial_romaneio, p.sequencial_pedido, p.sequencial_regiao_venda, p.codigo_empresa, "
             "to_char(p.data_emissao, 'YYYY-MM-DD') FROM ordax_ven.pedido p "
             "JOIN ordax_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio "
             "WHERE r.codigo_empresa = 1 ORDER BY 1, 2");
    ASSERT_GE(pedidos.size(), size_t(40));
    lista_->Q_Romaneio.close();
    lista_->Q_Romaneio.open();
    ASSERT_TRUE(lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(int64_t{1002})));
    script_->answerForm([&](ui::Form& f) {
        auto& romaneio = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        for (const auto& p : pedidos) {
            SCOPED_TRACE("manifest " + p[0] + ", order " + p[1]);
            const QDate dia = QDate::fromString(QString::fromStdString(p[4]), Qt::ISODate);
            const manifests::PedidoDoRomaneio pedido{db::Value(std::stoll(p[1])),
                                                     p[2].empty() ? db::Value() : db::Value(std::stoll(p[2])),
                                                     db::Value(std::stoll(p[3])),
                                                     db::Date::fromYmd(dia.year(), dia.month(), dia.day())};
            bool editorVisto = false;
            script_->answerForm([&](ui::Form& o) {
                auto& e = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(o);
                editorVisto = true;
                EXPECT_EQ(e.campo("SEQUENCIAL_PEDIDO").asString(), p[1]);
                // Nothing the show did counts as a change of the order.
                EXPECT_FALSE(framework::DataSetAlterado(e.MainTable));
                QTest::mouseClick(e.B_Sair, Qt::LeftButton);
                EXPECT_FALSE(e.isVisible());
                return e.modalResult();
            });
            TF_Romaneio_Detalhe::abrePedido(romaneio, pedido);
            EXPECT_TRUE(editorVisto);
            // No question, no message: leaving the viewer asked nothing.
            EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
            EXPECT_EQ(mensagens(), std::vector<std::string>{});
            script_->clearQuestions();
            if (HasFailure()) break;
        }
        if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
        romaneio.Cancela();
        return ui::mrCancel;
    });
    lista_->B_Altera->click();
    EXPECT_EQ(sql(kRetrato), antes);
    const auto sep = agente.find(',');
    exec(admin_.get(), "UPDATE ordax_fin.representante SET desconto_concedido = nullif(" + agente.substr(0, sep) +
                           ", -1), desconto_promocional = nullif(" + agente.substr(sep + 1) +
                           ", -1) WHERE codigo_representante = 3101");
}

// The charge species that the client's list does not authorise stays locked in the viewer, which
// cannot save it: no message, no open field.
TEST_F(OrderViewer, TheSpeciesStaysLockedInTheViewer) {
    exec(admin_.get(),
         "UPDATE ordax_ven.parametros SET busca_especie_cobranca_venda = 0 WHERE codigo_empresa = 1;"
         "INSERT INTO ordax_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca) "
         "SELECT codigo_cliente, 2 FROM ordax_ven.pedido WHERE sequencial_pedido = 20001;"
         "UPDATE ordax_ven.pedido SET id_especie_cobranca = 1 WHERE sequencial_pedido = 20001");
    const std::string antes = sql(kRetrato);
    abre(1002, 20001, [&](TF_DigitacaoPedidoDetalhe& e) {
        // The rule runs when the window becomes active.
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        EXPECT_TRUE(e.DBEdit11->isReadOnly() || !e.DBEdit11->isEnabled());
        EXPECT_FALSE(e.B_EspeciePagamento->isEnabled());
        // A locked field looks locked.
        EXPECT_NE(e.DBEdit11->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    EXPECT_EQ(mensagens(), std::vector<std::string>{});
    EXPECT_EQ(sql(kRetrato), antes);
    exec(admin_.get(),
         "DELETE FROM ordax_fin.especie_cobranca_cliente WHERE id_especie_cobranca = 2 AND codigo_cliente = "
         "(SELECT codigo_cliente FROM ordax_ven.pedido WHERE sequencial_pedido = 20001)");
}

// An open order below its species minimum, with a line at zero price: the viewer leaves it without
// the minimum's question, drops no line and writes nothing.
TEST_F(OrderViewer, AnOpenOrderBelowItsMinimumIsLeftQuietly) {
    const std::string ajuste =
        sql("SELECT concat_ws(',', coalesce(fechado, -1), (SELECT string_agg(concat_ws(':', sequencial_item_pedido, "
            "valor_unitario), ';') FROM ordax_ven.item_pedido WHERE sequencial_pedido = 20001)) FROM ordax_ven.pedido "
            "WHERE sequencial_pedido = 20001");
    exec(admin_.get(),
         "UPDATE ordax_ven.pedido SET fechado = 0 WHERE sequencial_pedido = 20001;"
         "UPDATE ordax_ven.item_pedido SET valor_unitario = 0 WHERE sequencial_pedido = 20001");
    const std::string antes = sql(kRetrato);
    abre(1002, 20001, [&](TF_DigitacaoPedidoDetalhe& e) { EXPECT_EQ(e.especie_pagamento_cliente, 0); });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    EXPECT_EQ(mensagens(), std::vector<std::string>{});
    EXPECT_EQ(sql(kRetrato), antes);
    const auto sep = ajuste.find(',');
    exec(admin_.get(), "UPDATE ordax_ven.pedido SET fechado = nullif(" + ajuste.substr(0, sep) +
                           ", -1) WHERE sequencial_pedido = 20001");
    for (const QString& linha : QString::fromStdString(ajuste.substr(sep + 1)).split(';')) {
        const QStringList l = linha.split(':');
        exec(admin_.get(), "UPDATE ordax_ven.item_pedido SET valor_unitario = " + l[1].toStdString() +
                               " WHERE sequencial_item_pedido = " + l[0].toStdString());
    }
}

// A generated order's client order number is written at once as typed; leaving the viewer then
// asks nothing and writes nothing else.
TEST_F(OrderViewer, TheClientOrderNumberIsWrittenAndTheViewerLeftQuietly) {
    exec(admin_.get(), "UPDATE ordax_ven.pedido SET sequencial_pedido_origem = 20002 WHERE sequencial_pedido = 20001");
    const std::string antes = sql(kRetrato);
    const std::string outros =
        "SELECT string_agg(t, '|' ORDER BY t) FROM (SELECT CAST(p.* AS text) AS t FROM ordax_ven.pedido p "
        "WHERE p.sequencial_pedido <> 20001) x";
    const std::string outrosAntes = sql(outros);
    abre(1002, 20001, [&](TF_DigitacaoPedidoDetalhe& e) {
        ASSERT_FALSE(e.DBEdit12->isReadOnly());
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        e.PageControl1->setCurrentWidget(e.Tab_LocalEntrega);
        e.DBEdit12->setFocus();
        e.DBEdit12->selectAll();
        QTest::keyClicks(e.DBEdit12, "OC-555");
        QTest::keyClick(e.DBEdit12, Qt::Key_Tab);
        EXPECT_EQ(sql("SELECT pedido_cliente FROM ordax_ven.pedido WHERE sequencial_pedido = 20001"), "OC-555");
        EXPECT_FALSE(framework::DataSetAlterado(e.MainTable));
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    EXPECT_EQ(mensagens(), std::vector<std::string>{});
    EXPECT_EQ(sql(outros), outrosAntes);
    EXPECT_NE(sql(kRetrato), antes);
    exec(admin_.get(),
         "UPDATE ordax_ven.pedido SET sequencial_pedido_origem = NULL, pedido_cliente = NULL "
         "WHERE sequencial_pedido = 20001");
}

// An order deleted or re-dated since the manifest listed it says so, instead of the visibility
// message.
TEST_F(OrderViewer, AnOrderDeletedOrReDatedMeanwhileSaysSo) {
    const struct {
        const char* caso;
        const char* mudanca;
        const char* desfaz;
        const char* mensagem;
    } casos[] = {
        {"re-dated", "UPDATE ordax_ven.pedido SET data_emissao = data_emissao - interval '1 day' WHERE sequencial_pedido = 20003",
         "UPDATE ordax_ven.pedido SET data_emissao = data_emissao + interval '1 day' WHERE sequencial_pedido = 20003",
         "A data de emissão do pedido foi alterada por outro usuário depois de ser listada no romaneio. "
         "Recarregue o romaneio para visualizá-lo."},
        {"deleted",
         "CREATE TEMP TABLE guardado AS SELECT * FROM ordax_ven.pedido WHERE sequencial_pedido = 20003;"
         "CREATE TEMP TABLE guardados AS SELECT * FROM ordax_ven.item_pedido WHERE sequencial_pedido = 20003;"
         "DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = 20003;"
         "DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = 20003",
         "INSERT INTO ordax_ven.pedido SELECT * FROM guardado; INSERT INTO ordax_ven.item_pedido SELECT * FROM "
         "guardados; DROP TABLE guardado; DROP TABLE guardados",
         "O pedido foi excluído por outro usuário depois de ser listado no romaneio."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        script_->clearQuestions();
        lista_->Q_Romaneio.close();
        lista_->Q_Romaneio.open();
        ASSERT_TRUE(lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(int64_t{1003})));
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
            e.PageControl1->setCurrentWidget(e.TabSheet2);
            EXPECT_TRUE(e.Q_Pedido.locate("SEQUENCIAL_PEDIDO", db::Value(int64_t{20003})));
            exec(admin_.get(), c.mudanca);
            script_->answer(ui::mrOk);
            QTest::mouseClick(e.B_DetalhesCarga, Qt::LeftButton);
            EXPECT_EQ(script_->last().text.toStdString(), c.mensagem);
            EXPECT_EQ(orders::F_DigitacaoPedido, nullptr);
            if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
            e.Cancela();
            return ui::mrCancel;
        });
        lista_->B_Altera->click();
        exec(admin_.get(), c.desfaz);
        EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    }
}

// What the clerk sees: the weight in the grid's weight format, one format for the discounts, the
// credit button by the order's company, and the commission columns whole at the form's width.
TEST_F(OrderViewer, HeaderDiscountsAndCommissionTabsAsTheClerkSeesThem) {
    // The session is on a company without credit control when the viewer opens; the order's
    // company has it.
    exec(admin_.get(), "UPDATE ordax_ven.parametros SET ativar_controle_anali_credito = 0 WHERE codigo_empresa = 2");
    const auto outraEmpresa = [&] { exec(host_.get(), "SELECT ordax.pkg_ordax__set_empresa(2)"); };
    abre(1002, 20001, [&](TF_DigitacaoPedidoDetalhe& e) {
        exec(host_.get(), "SELECT ordax.pkg_ordax__set_empresa(1)");
        EXPECT_TRUE(e.B_SolicitaCredito->isVisible());
        EXPECT_TRUE(e.B_SolicitaCredito->isEnabled());
        EXPECT_TRUE(e.lblPeso->text().startsWith("Peso Bruto: ")) << e.lblPeso->text().toStdString();
        EXPECT_TRUE(e.lblPeso->text().contains(',')) << e.lblPeso->text().toStdString();
        // The line grid keeps the widths it was given: nothing sizes its columns by their content.
        const auto& colunas = e.cxGridItens->columns();
        for (int i = 0; i < int(colunas.size()); ++i)
            if (colunas[size_t(i)].fieldName == "NOME") {
                EXPECT_EQ(e.cxGridItens->view()->columnWidth(i), 260);
            }
        salva(e, "visualizador_cabecalho");
        e.PageControl1->setCurrentWidget(e.TabSheet1);
        // The total in the format of the discounts beside it.
        for (const char* campo : {"DBEdit7", "DBEdit8", "TOTAL_DESCONTOS"}) {
            auto* edit = e.findChild<QLineEdit*>(campo);
            ASSERT_NE(edit, nullptr) << campo;
            EXPECT_EQ(edit->text().toStdString(), "0,00") << campo;
        }
        salva(e, "visualizador_descontos");
        QTest::mouseClick(e.PageControl1->tabBar(), Qt::LeftButton, {},
                          e.PageControl1->tabBar()->tabRect(e.PageControl1->indexOf(e.tabComissao)).center());
        QHeaderView* cabecalho = e.cxGridComissao->view()->horizontalHeader();
        for (int i = 0; i < cabecalho->count(); ++i) {
            const QString titulo = e.cxGridComissao->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_GE(cabecalho->sectionSize(i), cabecalho->fontMetrics().horizontalAdvance(titulo) + 8)
                << titulo.toStdString();
        }
        EXPECT_LE(cabecalho->length(), e.cxGridComissao->view()->viewport()->width());
        salva(e, "visualizador_comissao");
    }, {}, outraEmpresa);
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

}  // namespace
