// The order editor as a dispatch clerk reaches it over the demo rows: the host hands over its
// session, opens the manifest list, the clerk alters a manifest, picks an order on its orders tab
// and opens "Detalhes do Pedido". The editor only shows the order. A screenshot is saved for a look
// (ORDAX_SCREENSHOT_DIR, else the working folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/exports.h"
#include "host/library.h"
#include "manifest_order_host.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using orders::TF_DigitacaoPedidoDetalhe;

namespace {

// The demo rows of the manifests and their orders.
std::string bancoDemo() {
    return cloneDemoDatabase({"200_manifests.sql", "220_manifest_editor.sql", "230_manifest_orders.sql",
                              "300_orders.sql", "310_order_editor.sql", "321_order_credit.sql",
                              "322_order_lines.sql"});
}

void salva(QWidget& w, const QString& nome) {
    const QImage imagem = w.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome + ".png");
}

// The colour the line grid gives a line (by its key) in that role.
QColor corDaLinha(TF_DigitacaoPedidoDetalhe& e, int64_t item, int papel) {
    const db::Query& q = e.Q_Item_Pedido;
    for (int r = 0; r < q.rowCount(); ++r)
        if (q.valueAt(r, q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").index()).asInt() == item)
            return e.cxGridItens->model()->data(e.cxGridItens->model()->index(r, 0), papel).value<QColor>();
    ADD_FAILURE() << "no line " << item;
    return {};
}

class OrderEditorHost : public ManifestOrderHost {
  protected:
    static void SetUpTestSuite() { usaBanco(bancoDemo()); }
};

TEST_F(OrderEditorHost, AManifestOrderOpensReadOnlyInItsSituationColour) {
    const std::string antes = sql(kRetrato);
    abre(1002, 20001, [&](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_EQ(e.edtNumeroPedido->text(), "20001");
        // The list's situation, in its colour.
        EXPECT_EQ(e.txtSituacaoPedido->text(), "Expedido");
        EXPECT_EQ(e.txtSituacaoPedido->palette().color(QPalette::Window), QColor(0, 128, 0));
        // Only leaving, the payment history and the credit request respond.
        EXPECT_TRUE(e.B_Sair->isEnabled());
        EXPECT_TRUE(e.btnSituacaoPagamento->isEnabled());
        EXPECT_TRUE(e.B_SolicitaCredito->isVisible());
        EXPECT_TRUE(e.B_SolicitaCredito->isEnabled());
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 e.B_Novo, e.B_Grava, e.B_FecharPedido, e.B_Adiciona, e.B_Altera, e.B_Exclui, e.B_Cliente})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (QLineEdit* c : std::initializer_list<QLineEdit*>{e.DBEdit4, e.DBEdit1, e.DBEdit3, e.DBEdit12})
            EXPECT_TRUE(c->isReadOnly() || !c->isEnabled()) << c->objectName().toStdString();
        EXPECT_FALSE(e.DBMemo5->isEnabled());
        EXPECT_EQ(e.cxGridItens->model()->rowCount(), 1);
        // The four note boxes share the panel.
        for (QGroupBox* g : {e.gbObservacaoPedido, e.gbObservacaoCorpoNota, e.gbObservacaoExpedicao,
                             e.gbObservacaoFaturamento})
            EXPECT_TRUE(g->isVisible()) << g->objectName().toStdString();
        // Typing in a locked field changes nothing.
        QTest::keyClicks(e.DBEdit12, "999");
        salva(e, "pedido_detalhe_romaneio");
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    EXPECT_EQ(sql(kRetrato), antes);
}

TEST_F(OrderEditorHost, ANetworkStoresOrderShowsTheNetworksCredit) {
    // Order 20002 of store 3002, whose headquarters 3010 sets the limit per order; the store owes
    // more than its credit.
    abre(1002, 20002, [&](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_TRUE(e.lblCreditoRede->isVisible());
        EXPECT_TRUE(e.dbSaldoR->isVisible());
        EXPECT_FALSE(e.dbSaldoC->isVisible());
        EXPECT_TRUE(e.dbDebitoC->isVisible());
        EXPECT_EQ(e.dbLimitePedidoR->text(), "25.000,00");
        EXPECT_EQ(e.dbLimiteCreditoR->text(), "6.000,00");
        EXPECT_EQ(e.dbSaldoR->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(e.dbVencimentos->text().size(), 10);
        // The host's user has a permission row that lets it request credit.
        EXPECT_TRUE(e.B_SolicitaCredito->isVisible());
        EXPECT_TRUE(e.B_SolicitaCredito->isEnabled());
        EXPECT_FALSE(e.pnlLogoAnaliseCredito->isVisible());
        salva(e, "pedido_detalhe_credito_rede");
    });
    // Client 3001 has credit to spare: its own column, the balance in navy.
    abre(1002, 20001, [&](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_FALSE(e.lblCreditoRede->isVisible());
        EXPECT_EQ(e.dbSaldoC->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    });
    // A user whose permission row forbids requests sees the button disabled; without a row, none.
    exec(admin_.get(), "UPDATE ordax_ven.permissao_analise_credito SET solicitar_credito = 0 WHERE usuario = 'ORDAX_HOST'");
    abre(1002, 20002, [&](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_TRUE(e.B_SolicitaCredito->isVisible());
        EXPECT_FALSE(e.B_SolicitaCredito->isEnabled());
    });
    exec(admin_.get(), "DELETE FROM ordax_ven.permissao_analise_credito WHERE usuario = 'ORDAX_HOST'");
    abre(1002, 20002, [&](TF_DigitacaoPedidoDetalhe& e) { EXPECT_FALSE(e.B_SolicitaCredito->isVisible()); });
    exec(admin_.get(), "INSERT INTO ordax_ven.permissao_analise_credito VALUES (1, 'ORDAX_HOST', 1)");
    // Client 3003's credit is an outside analysis: its provider's logo.
    abre(1003, 20003, [&](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_TRUE(e.pnlLogoAnaliseCredito->isVisible());
        EXPECT_FALSE(e.imgLogoAnaliseCredito->pixmap().isNull());
        EXPECT_FALSE(e.B_SolicitaCredito->isVisible());
        salva(e, "pedido_detalhe_credito_analise_externa");
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// The round trips a session makes from start() to count(), read from libpq's trace of it: one per
// simple query and one per batch of statements closed by its sync (a statement with the lock bound
// that travels with it, or prepared on its first run, is still one).
class Rastro {
  public:
    explicit Rastro(PGconn* conn) : conn_(conn) {}
    Rastro(const Rastro&) = delete;
    Rastro& operator=(const Rastro&) = delete;
    ~Rastro() {
        para();
        free(texto_);
    }
    void start() {
        rastro_ = open_memstream(&texto_, &tamanho_);
        PQtrace(conn_, rastro_);
        PQsetTraceFlags(conn_, PQTRACE_SUPPRESS_TIMESTAMPS);
    }
    int count() {
        para();
        std::istringstream linhas(std::string(texto_ ? texto_ : "", tamanho_));
        int n = 0;
        for (std::string linha; std::getline(linhas, linha);) {
            // "F<tab>length<tab>Query ..." or "F<tab>length<tab>Sync"
            std::istringstream campos(linha);
            std::string direcao, comprimento, mensagem;
            std::getline(campos, direcao, '\t');
            std::getline(campos, comprimento, '\t');
            std::getline(campos, mensagem, '\t');
            if (direcao == "F" && (mensagem == "Query" || mensagem.rfind("Sync", 0) == 0)) ++n;
        }
        return n;
    }

  private:
    void para() {
        if (!rastro_) return;
        PQuntrace(conn_);
        fclose(rastro_);
        rastro_ = nullptr;
    }
    PGconn* conn_;
    FILE* rastro_ = nullptr;
    char* texto_ = nullptr;
    size_t tamanho_ = 0;
};

TEST_F(OrderEditorHost, OpeningAnOrderReadsItsSettingsOnce) {
    // Counted from "Detalhes do Pedido" until the order editor is up: the hidden order list, the
    // order, and the editor's show. Before the settings were read once, this sent 44 statements:
    // the company's parameters and the configuration one column at a time, the user's row three
    // times. Now each table the show needs is read once, by the list that hosts the editor; the
    // session's row brings the session's company and the credit request switch, and the list's
    // key list is replaced in one statement: at most a third of the 44. The client's credit panel
    // adds its two rows (the client read again for the credit, and the credit row); the show then
    // reads three things of its own, once each: the discounts the order gets, the client's delivery
    // places and the freight modalities the order may take.
    int enviados = -1;
    lista_->Q_Romaneio.close();
    lista_->Q_Romaneio.open();
    ASSERT_TRUE(lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(int64_t{1002})));
    script_->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        e.PageControl1->setCurrentWidget(e.TabSheet2);
        EXPECT_TRUE(e.Q_Pedido.locate("SEQUENCIAL_PEDIDO", db::Value(int64_t{20001})));
        Rastro rastro(host_.get());
        script_->answerForm([&](ui::Form& o) {
            enviados = rastro.count();
            auto& editor = dynamic_cast<TF_DigitacaoPedidoDetalhe&>(o);
            EXPECT_EQ(editor.edtNumeroPedido->text(), "20001");
            QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
            return editor.modalResult();
        });
        rastro.start();
        QTest::mouseClick(e.B_DetalhesCarga, Qt::LeftButton);
        e.Cancela();
        return ui::mrCancel;
    });
    lista_->B_Altera->click();
    std::cout << "round trips opening one order: " << enviados << std::endl;
    EXPECT_GT(enviados, 0);
    EXPECT_LE(enviados, 19);
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(OrderEditorHost, ViewingChangesNothingAndAHiddenOrderOpensNothing) {
    // One order open and lying on a manifest: leaving the viewer closes nothing.
    exec(admin_.get(), "UPDATE ordax_ven.pedido SET fechado = 0 WHERE sequencial_pedido = 20002");
    const std::string antes = sql(kRetrato);
    const struct {
        int64_t romaneio, pedido;
        const char* situacao;
    } pedidos[] = {{1002, 20001, "Expedido"}, {1002, 20002, "Incompleto"}, {1003, 20003, "Expedido"},
                   {1004, 20004, "Faturado"}, {2303, 23031, "Faturado"}};
    for (const auto& p : pedidos) {
        SCOPED_TRACE(p.pedido);
        abre(p.romaneio, p.pedido, [&](TF_DigitacaoPedidoDetalhe& e) {
            EXPECT_EQ(e.campo("SEQUENCIAL_PEDIDO").asInt(), p.pedido);
            EXPECT_EQ(e.txtSituacaoPedido->text(), p.situacao);
            EXPECT_FALSE(e.B_FecharPedido->isEnabled());
            EXPECT_FALSE(e.alterarPedido());
            if (p.pedido == 23031) {
                // The re-delivered order shows its history.
                EXPECT_TRUE(e.PgC_LocalEntrega->isTabVisible(e.PgC_LocalEntrega->indexOf(e.TbS_HistoricoReentrega)));
                EXPECT_EQ(e.Q_HistoricoReentrega.rowCount(), 1);
            }
            if (p.pedido == 20001) {
                // Its agent's commission, on the commission tab.
                QTest::mouseClick(e.PageControl1->tabBar(), Qt::LeftButton, {},
                                  e.PageControl1->tabBar()->tabRect(e.PageControl1->indexOf(e.tabComissao)).center());
                EXPECT_EQ(e.Q_ItemComissao.rowCount(), 2);
                EXPECT_EQ(e.lblTotalComissao->text(), "Total: 19,44");
                salva(e, "pedido_detalhe_comissao");
            }
        });
    }
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    EXPECT_EQ(sql(kRetrato), antes);

    // An order the user's regions do not reach: the orders tab's own information, and no new order
    // draws a number.
    exec(admin_.get(), "UPDATE ordax_rh.funcionario SET visualizar_pedidos = 0 WHERE username = 'ORDAX_HOST'");
    const std::string sequencia = sql("SELECT last_value || '/' || is_called FROM ordax_ven.sq_pedido");
    lista_->Q_Romaneio.close();
    lista_->Q_Romaneio.open();
    ASSERT_TRUE(lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(int64_t{1003})));
    script_->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        e.PageControl1->setCurrentWidget(e.TabSheet2);
        script_->answer(ui::mrOk);
        QTest::mouseClick(e.B_DetalhesCarga, Qt::LeftButton);
        EXPECT_EQ(script_->last().text.toStdString(), "Não existem pedidos para serem visualizados!");
        EXPECT_EQ(script_->last().type, ui::DlgType::Information);
        EXPECT_EQ(orders::F_DigitacaoPedido, nullptr);
        if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
        e.Cancela();
        return ui::mrCancel;
    });
    lista_->B_Altera->click();
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    EXPECT_EQ(sql("SELECT last_value || '/' || is_called FROM ordax_ven.sq_pedido"), sequencia);
    EXPECT_EQ(sql(kRetrato), antes);
    exec(admin_.get(), "UPDATE ordax_rh.funcionario SET visualizar_pedidos = 1 WHERE username = 'ORDAX_HOST';"
                       "UPDATE ordax_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 20002");
}

TEST_F(OrderEditorHost, TheDemoOrdersShowTheirLinesMixAndMinimumPrices) {
    const std::string antes = sql(kRetrato);
    // The negotiated mix: its lines, totals without the cancelled line, weight, what the plan still
    // lacks, and each line's minimum for the plan.
    abre(3220, 32201, [&](TF_DigitacaoPedidoDetalhe& e) {
        db::Query& q = e.Q_Item_Pedido;
        ASSERT_EQ(q.rowCount(), 4);
        EXPECT_EQ(q.fieldByName("VALOR_TOTAL_GERAL_PEDIDO").displayText(), "7.978,00");
        EXPECT_DOUBLE_EQ(q.fieldByName("TOTAL_QUANTIDADE_ITEM").asDouble(), 70);
        EXPECT_EQ(e.lblPeso->text(), "Peso Bruto: 485,000");
        EXPECT_TRUE(e.gbQtdeNegociadaMixProduto->isVisibleTo(&e));
        EXPECT_DOUBLE_EQ(e.campo("RESTANTE_MIX_PRODUTO").asDouble(), 30);
        EXPECT_FALSE(e.B_Calcular->isEnabled());
        const std::pair<int64_t, const char*> minimos[] = {{322011, "11,6000"}, {322012, "38,4000"}};
        for (const auto& [item, minimo] : minimos) {
            ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
            EXPECT_EQ(q.fieldByName("PRECO_MINIMO").displayText(), minimo) << item;
        }
        ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t{322013})));
        EXPECT_EQ(q.fieldByName("EXPEDIDO").asInt(), 2);
        q.first();
        // The cancelled line in red.
        EXPECT_EQ(corDaLinha(e, 322014, Qt::ForegroundRole), QColor(Qt::red));
        salva(e, "pedido_detalhe_mix");
    });
    // A user who may release prices sees the lines below their minimum in red, and the message.
    exec(admin_.get(),
         "UPDATE ordax_rh.funcionario SET permite_liberar_preco_venda = 1 WHERE username = 'ORDAX_HOST'");
    // Priced by units sold: each line's minimum for its own count, on its own table or the order's.
    abre(3220, 32202, [&](TF_DigitacaoPedidoDetalhe& e) {
        db::Query& q = e.Q_Item_Pedido;
        ASSERT_EQ(q.rowCount(), 4);
        EXPECT_FALSE(e.gbQtdeNegociadaMixProduto->isVisibleTo(&e));
        const std::pair<int64_t, const char*> minimos[] = {
            {322021, "11,8000"}, {322022, "38,9000"}, {322023, "12,4000"}, {322024, "10,9000"}};
        for (const auto& [item, minimo] : minimos) {
            ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
            EXPECT_EQ(q.fieldByName("PRECO_MINIMO").displayText(), minimo) << item;
        }
        ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t{322022})));
        EXPECT_EQ(q.fieldByName("NUMERO_TABELA").asInt(), 1);
        // The campaign's carcasses by weight count by their stock average.
        ASSERT_TRUE(q.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t{322024})));
        EXPECT_DOUBLE_EQ(q.fieldByName("QUANTIDADE_ITEM_FATOR").asDouble(), 2);
        q.first();
        // Priced by units sold: the item count and the minimum price are shown.
        for (const char* c : {"cxGridItensDBTVUNIDADES_VENDIDAS", "cxGridItensDBTVPRECO_MINIMO"})
            EXPECT_TRUE(e.cxGridItens->columnByName(c)->visible) << c;
        // The line below its minimum (11,50 for 11,80) is the selected one: red on dark blue; the
        // campaign line below its own (10,40 for 10,90) red; the line cut whole green.
        const QColor vermelho(Qt::red), verde(0, 128, 0), azul(10, 36, 106);
        EXPECT_EQ(corDaLinha(e, 322021, Qt::ForegroundRole), vermelho);
        EXPECT_EQ(corDaLinha(e, 322021, Qt::BackgroundRole), azul);
        EXPECT_EQ(corDaLinha(e, 322022, Qt::ForegroundRole), QColor(Qt::black));
        EXPECT_EQ(corDaLinha(e, 322023, Qt::ForegroundRole), verde);
        EXPECT_EQ(corDaLinha(e, 322024, Qt::ForegroundRole), vermelho);
        // The footers: lines, items, quantities, weight, values and original quantities.
        const std::pair<const char*, const char*> rodapes[] = {
            {"cxGridItensDBTVCODIGO_PRODUTO", "4"},     {"cxGridItensDBTVUNIDADES_VENDIDAS", "33"},
            {"cxGridItensDBTVQUANTIDADE", "33"},        {"cxGridItensDBTVPESO", "386,000"},
            {"cxGridItensDBTVVALOR_TOTAL", "6.454,00"}, {"cxGridItensDBTVQUANTIDADE_ORIGINAL", "191,000"}};
        for (const auto& [coluna, texto] : rodapes) {
            const int i = int(e.cxGridItens->columnByName(coluna) - e.cxGridItens->columns().data());
            EXPECT_EQ(e.cxGridItens->footerText(i).toStdString(), texto) << coluna;
        }
        // Only viewed: the grid, the line panel and its buttons are off.
        EXPECT_FALSE(e.cxGridItens->view()->isEnabled());
        for (QPushButton* b : {e.B_Adiciona, e.B_Altera, e.B_Exclui, e.btnListaCortesProdutos,
                               e.btnCortarProdutoPedido, e.btnLiberarPrecoVenda})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // The price message shows once the lines are painted.
        e.PageControl1->setCurrentWidget(e.Tab_Produto);
        e.cxGridItens->view()->viewport()->grab();
        QApplication::processEvents();
        EXPECT_FALSE(e.pnlMensagemGrid->isHidden());
        salva(e, "pedido_detalhe_unidades_vendidas");
    });
    exec(admin_.get(),
         "UPDATE ordax_rh.funcionario SET permite_liberar_preco_venda = 0 WHERE username = 'ORDAX_HOST'");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    EXPECT_EQ(sql(kRetrato), antes);
}

}  // namespace
