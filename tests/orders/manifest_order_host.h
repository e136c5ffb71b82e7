#pragma once
// The order editor as a dispatch clerk reaches it through the host: the host hands over its
// session and opens the manifest list; the clerk alters a manifest, picks an order on its orders tab
// and opens "Detalhes do Pedido". Suites derive from it and make their copy of the demo once, in
// their SetUpTestSuite, through `usaBanco`.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>

#include "host/exports.h"
#include "host/library.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"
#include "support/qt_test.h"

namespace ordax::test {

// What the orders and their lines hold, to see that viewing changes nothing.
inline const char* const kRetrato =
    "SELECT string_agg(t, '|' ORDER BY t) FROM (SELECT CAST(p.* AS text) AS t FROM ordax_ven.pedido p "
    "UNION ALL SELECT CAST(i.* AS text) FROM ordax_ven.item_pedido i) x";

class ManifestOrderHost : public ::testing::Test {
  protected:
    static void usaBanco(std::string banco) {
        qtApp();
        banco_ = std::move(banco);
    }
    static void TearDownTestSuite() { banco_.clear(); }

    void SetUp() override {
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        script_ = s.get();
        anterior_ = ui::setInteraction(std::move(s));
        host_ = connectAs("ordax_host", PgSettings::passwordOf("ordax_host"), banco_);
        exec(host_.get(), "SET ROLE ordax_user");
        exec(host_.get(), "SELECT ordax.pkg_ordax__set_empresa(1)");
        admin_ = connectAdmin(banco_);
        DBSync(nullptr, host_.get(), nullptr);
        executa_romaneio(nullptr, false);
        lista_ = qobject_cast<manifests::TF_Romaneio*>(host::F_Romaneio);
        ASSERT_NE(lista_, nullptr);
    }
    void TearDown() override {
        LibExit();
        host_.reset();
        ui::setInteraction(std::move(anterior_));
    }

    // First column of the first row, read by the administrator ("" for no row or NULL).
    std::string sql(const std::string& consulta) {
        const auto r = rows(admin_.get(), consulta);
        return r.empty() || r[0].empty() ? std::string() : r[0][0];
    }

    // Alters the manifest, picks the order on its orders tab and opens its details. With an editor,
    // `olha` sees it and it is then left with "&Sair"; `semEditor` runs when no editor opened;
    // `antes` runs just before "Detalhes do Pedido" is pressed.
    void abre(int64_t romaneio, int64_t pedido, const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& olha,
              const std::function<void()>& semEditor = {}, const std::function<void()>& antes = {}) {
        lista_->Q_Romaneio.close();
        lista_->Q_Romaneio.open();
        ASSERT_TRUE(lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio)))
            << "manifest " << romaneio << " is not listed";
        bool editorVisto = false, listado = false;
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<manifests::TF_Romaneio_Detalhe&>(f);
            e.PageControl1->setCurrentWidget(e.TabSheet2);
            listado = e.Q_Pedido.locate("SEQUENCIAL_PEDIDO", db::Value(pedido));
            if (!listado) {
                e.Cancela();
                return ui::mrCancel;
            }
            if (olha)
                script_->answerForm([&](ui::Form& o) {
                    auto& editor = dynamic_cast<orders::TF_DigitacaoPedidoDetalhe&>(o);
                    editorVisto = true;
                    olha(editor);
                    QTest::mouseClick(editor.B_Sair, Qt::LeftButton);
                    EXPECT_FALSE(editor.isVisible());
                    return editor.modalResult();
                });
            if (antes) antes();
            QTest::mouseClick(e.B_DetalhesCarga, Qt::LeftButton);
            if (semEditor) semEditor();
            if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
            e.Cancela();
            return ui::mrCancel;
        });
        lista_->B_Altera->click();
        ASSERT_TRUE(listado) << "order " << pedido << " is not on the orders tab of manifest " << romaneio;
        EXPECT_EQ(editorVisto, bool(olha));
        EXPECT_EQ(orders::F_DigitacaoPedidoDetalhe, nullptr);
        EXPECT_EQ(orders::F_DigitacaoPedido, nullptr);
    }

    static inline std::string banco_;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> anterior_;
    PgConn host_, admin_;
    manifests::TF_Romaneio* lista_ = nullptr;
};

}  // namespace ordax::test
