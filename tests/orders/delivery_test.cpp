// The order editor's discounts, freight and delivery controls: the discounts tab as a value, the
// discounts an order gets from its agent, client and discount conditions, the freight modalities an
// order may take, the freight charge and the delivery date and place, over the real editor offscreen.
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "fixture.h"
#include "orders/core/descontos_pedido.h"
#include "orders/core/pesquisas_pedido_sql.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/ui/data_controls.h"

namespace ordax::test {
namespace {

using orders::CampoDesconto;
using orders::EntradaDescontos;
using orders::TF_DigitacaoPedidoDetalhe;

// A picture of the form for a look, in ORDAX_SCREENSHOT_DIR (the working folder by default).
void salva(QWidget& w, const QString& nome) {
    // Renders the widget into an image through its own painting, so it works with no screen. The
    // test goes on after a failure here, because ASSERT returns only from this function, and skips
    // just the save.
    const QImage imagem = w.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    // The .png ending picks the image format. QImage::save creates no folders, so a missing
    // screenshot folder makes it return false and fails the test.
    EXPECT_TRUE(imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome + ".png"));
}

// --- the discounts tab as a value ---

TEST(DiscountsAsAValue, WhatEachDiscountShowsAndTakes) {
    // One row of input and expected layout. In the enabled and value columns -1 expects an empty
    // optional, while 0 expects a stored false or a stored zero, so the two are not
    // interchangeable. When aba is false the loop stops before these columns, and that row's -1
    // entries are never compared.
    struct Caso {
        const char* caso;
        EntradaDescontos e;
        bool aba;
        // promotional, financial, special: shown, enabled (-1 left), value (-1 left)
        int pv, ph;
        double pval;
        int fv, fh;
        double fval;
        int ev, eh;
        double eval;
        bool nota;
    };
    // Only the promotional limit is set, which is not enough to show the tab. The limit is still
    // compared for this row, so it has to reach the layout even when the tab is hidden.
    EntradaDescontos nada;
    nada.promocionalAte = 3;
    EntradaDescontos suframa;
    suframa.suframa = true;
    suframa.taxaSuframa = 7;
    // Each Suframa input is a copy of the one before, so a change to the first reaches all three.
    // This one holds both the rate 7 and the fixed 2.5, and the row expects 2.5.
    EntradaDescontos suframaEFixo = suframa;
    suframaEFixo.promocional = 2.5;
    // Carries the same 7 and 2.5 as the row before, plus the invoiced flag. The expected
    // promotional value is then -1: neither figure is written, though the field is still shown and
    // locked.
    EntradaDescontos suframaFaturado = suframaEFixo;
    suframaFaturado.faturado = true;
    // A grant is a switch and not a value: the promotional and financial fields are shown and open
    // for typing with their values left alone. The special discount, not granted, is hidden and
    // set to 0.
    EntradaDescontos agente;
    agente.agentePromocional = 1;
    agente.agenteFinanceiro = 1;
    // Special needs both switches, the agent's and the client's. With a fixed 4 the field is shown
    // but locked, as is the financial one with its fixed 1.5; the promotional one, with nothing to
    // show, is hidden and set to 0.
    EntradaDescontos especial;
    especial.agenteEspecial = 1;
    especial.clienteEspecial = 1;
    especial.especial = 4;
    especial.financeiro = 1.5;
    EntradaDescontos soAgenteEspecial;
    soAgenteEspecial.agenteEspecial = 1;
    // The fixed financial value brings the tab up, so the loop goes on to the special columns and
    // can check that the agent's switch alone leaves that discount hidden.
    soAgenteEspecial.financeiro = 1;
    const Caso casos[] = {
        {"nothing to apply", nada, false, 0, -1, -1, 0, -1, -1, 0, -1, -1, false},
        {"Suframa", suframa, true, 1, 0, 7, 0, -1, 0, 0, -1, 0, true},
        {"a fixed promotional value over the Suframa rate", suframaEFixo, true, 1, 0, 2.5, 0, -1, 0, 0, -1, 0, true},
        {"an invoiced order keeps its discounts", suframaFaturado, true, 1, 0, -1, 0, -1, -1, 0, -1, -1, true},
        {"what the agent may grant", agente, true, 1, 1, -1, 1, -1, -1, 0, -1, 0, false},
        {"fixed special and financial values", especial, true, 0, -1, 0, 1, 0, 1.5, 1, 0, 4, false},
        {"special needs the client's switch too", soAgenteEspecial, true, 0, -1, 0, 1, 0, 1, 0, -1, 0, false},
    };
    // Compares one field of the layout with its three expected columns. Comparing whole optionals
    // means an empty one simply fails the check and is never dereferenced.
    const auto confere = [](const CampoDesconto& c, int v, int h, double val) {
        EXPECT_EQ(c.visivel, v == 1);
        if (h < 0)
            EXPECT_FALSE(c.habilitado.has_value());
        else
            EXPECT_EQ(c.habilitado, std::optional<bool>(h == 1));
        // Zero takes the else branch, so a discount that must be cleared has to hold 0; an empty
        // optional would fail. The doubles are compared exactly, which holds because the expected
        // figures are passed on from the input and not calculated.
        if (val < 0)
            EXPECT_FALSE(c.valor.has_value());
        else
            EXPECT_EQ(c.valor, std::optional<double>(val));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const orders::LayoutDescontos l = orders::descontosPedido(c.e);
        EXPECT_EQ(l.aba, c.aba);
        // Checked before the jump below, so the limit is compared for hidden tabs too.
        EXPECT_EQ(l.promocionalAte, c.e.promocionalAte);
        if (!c.aba) continue;
        // The traces last until the end of the loop body and pile up: a failure in the special
        // check prints all three labels, and the latest one is the field concerned.
        SCOPED_TRACE("promotional");
        confere(l.promocional, c.pv, c.ph, c.pval);
        SCOPED_TRACE("financial");
        confere(l.financeiro, c.fv, c.fh, c.fval);
        SCOPED_TRACE("special");
        confere(l.especial, c.ev, c.eh, c.eval);
        EXPECT_EQ(l.notaSuframa, c.nota);
    }
}

// --- the editor over real rows ---

class OrderDelivery : public OrdersFixture {
  protected:
    // Runs once for the whole suite, so all its tests share these rows. A test that changes a row
    // others read has to put it back.
    static void SetUpTestSuite() {
        abreSessao([](PGconn* admin) {
            insereCadastrosPedidos(admin);
            // The freight rows are chosen around company 1's default of 2: client 7201 has the
            // lower 1 and client 7202 the higher 4. Company 2 has no default and an older layout.
            // Of the ICMS rows, 7 and 6 share destination 3, the region given to SP, and 12
            // belongs to destination 4, so the expected Suframa rate of 7 would expose a rate
            // taken from the wrong destination.
            exec(admin, R"SQL(
INSERT INTO ordax_ven.parametros (codigo_empresa) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM ordax_ven.parametros WHERE codigo_empresa = 1);
UPDATE ordax_ven.parametros SET frete_padrao = 2, versao_xml_nfe = '4.00', dias_maximo_entrega = 10 WHERE codigo_empresa = 1;
UPDATE ordax_ven.parametros SET frete_padrao = NULL, versao_xml_nfe = '3.10' WHERE codigo_empresa = 2;
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, razao_social) VALUES
  (7201, 7201, 'MODALIDADE UM', 'Cliente Modalidade Um'), (7202, 7202, 'MODALIDADE QUATRO', 'Cliente Modalidade Quatro'),
  (7203, 7203, 'SEM LOCAL', 'Cliente Sem Local');
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, tipo_pessoa, sequencial_situacao_cliente,
                               codigo_modalidade_frete, cobrar_frete_venda) VALUES
  (7201, 7201, 'J', 1, 1, 1), (7202, 7202, 'J', 1, 4, 1), (7203, 7203, 'J', 1, NULL, 0);
UPDATE ordax_fin.cliente SET endereco = 'AV BRASIL', numero = '100', bairro = 'CENTRO', cidade = 'SAO PAULO',
       cep = '01000-000', uf = 'SP' WHERE codigo_cliente IN (7001, 7203);
INSERT INTO ordax_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cidade, cep, uf)
VALUES (8001, 7001, 'RUA DO DEPOSITO', '5', 'DISTRITO', 'CAMPINAS', '13000-000', 'SP'),
       (8002, 7001, 'RUA DA LOJA', '9', 'JARDIM', 'SANTOS', '11000-000', 'SP');
INSERT INTO ordax_mat.estado (uf, codigo_regiao_uf) VALUES ('SP', 3) ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 3;
INSERT INTO ordax_ven.item_grupo_icms (id_item_grupo_icms, sequencial_categoria_pedido, destino, desconto_suframa)
VALUES (1, 1, 3, 7), (2, 1, 3, 6), (3, 1, 4, 12);
)SQL");
            // Starts open, charged and with a freight of 35, so the freight test can see the
            // charge and the value drop to 0. Its issue date is also the last valid day in the
            // Suframa cases.
            exec(admin, sqlPedido(6001, 1,
                                  "data_emissao = DATE '2026-03-10', situacao = 'A', fechado = 0, "
                                  "codigo_modalidade_frete = 0, cobrar_frete_venda = 1, valor_frete = 35"));
            exec(admin, sqlPedido(6002, 1,
                                  "data_emissao = DATE '2026-03-10', situacao = 'A', fechado = 0, "
                                  "data_entrega = DATE '2026-03-12', sequencial_local_entrega = 8002"));
            completaCadastrosParaGravar(admin);
        });
    }

    // Opens the order in the editor as order entry does and lets `olha` work on it; leaves without
    // saving.
    void edita(int64_t pedido, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha) {
        editaPedido(pedido, olha);
    }
    // A hidden tab keeps its index, so indexOf still finds it. A widget that is not a page gives
    // -1, which reads as not visible.
    static bool abaVisivel(TF_DigitacaoPedidoDetalhe& e, QWidget* aba) {
        return e.PageControl1->isTabVisible(e.PageControl1->indexOf(aba));
    }
    // Returns -1 for NULL so that an empty column is not mistaken for 0; it suits only columns
    // that hold no negative values.
    static double valor(TF_DigitacaoPedidoDetalhe& e, const char* coluna) {
        const db::Field& f = e.campo(coluna);
        return f.isNull() ? -1 : f.asDouble();
    }
};

TEST_F(OrderDelivery, DiscountsTheOrderGets) {
    struct Caso {
        const char* caso;
        const char* ajuste;  // run before the editor opens
        bool aba;
        double promocional;
        bool notaSuframa, promocionalHabilitado;
        double promocionalAte;
    };
    // The adjustments build on each other, so the order of the rows matters. The third changes
    // only the date and relies on the Suframa number set by the second; the fifth still has the
    // limit row of the fourth, which is why it expects 9 with the order's own 1.25 in place of the
    // fixed 2.5.
    const Caso casos[] = {
        {"nothing to apply hides the tab", "UPDATE ordax_fin.cliente SET suframa = NULL WHERE codigo_cliente = 7001",
         false, 0, false, false, 0},
        {"Suframa on its validity day",
         "UPDATE ordax_fin.cliente SET suframa = '123', data_validade_suframa = DATE '2026-03-10' "
         "WHERE codigo_cliente = 7001",
         true, 7, true, false, 0},
        {"Suframa a day after its validity",
         "UPDATE ordax_fin.cliente SET data_validade_suframa = DATE '2026-03-09' WHERE codigo_cliente = 7001", false,
         0, false, false, 0},
        {"a fixed promotional value over the Suframa rate",
         "UPDATE ordax_fin.cliente SET data_validade_suframa = DATE '2026-12-31' WHERE codigo_cliente = 7001;"
         "INSERT INTO ordax_ven.condicao_desconto_limite (id_condicao_desconto_limite, codigo_cliente, "
         "desconto_promocional, desconto_promocional_ate) VALUES (1, 7001, 2.5, 9)",
         true, 2.5, true, false, 9},
        {"an invoiced order keeps its discounts",
         "UPDATE ordax_ven.pedido SET situacao = 'F', desconto_promocional = 1.25 WHERE sequencial_pedido = 6001",
         true, 1.25, true, false, 9},
        {"the agent grants it",
         "UPDATE ordax_ven.pedido SET situacao = 'A', desconto_promocional = 3 WHERE sequencial_pedido = 6001;"
         "UPDATE ordax_fin.cliente SET suframa = NULL WHERE codigo_cliente = 7001;"
         "DELETE FROM ordax_ven.condicao_desconto_limite;"
         "UPDATE ordax_fin.representante SET desconto_promocional = 1 WHERE codigo_representante = 7002",
         true, 3, false, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        admin(c.ajuste);
        edita(6001, [&](TF_DigitacaoPedidoDetalhe& e) {
            EXPECT_EQ(abaVisivel(e, e.TabSheet1), c.aba);
            EXPECT_EQ(valor(e, "DESCONTO_PROMOCIONAL"), c.promocional);
            EXPECT_EQ(e.promocional_ate, c.promocionalAte);
            // Leaves only the lambda; the editor closes and the next case follows.
            if (!c.aba) return;
            // Asked relative to the tab page, because isVisible would be false for everything on a
            // page that is not the current one.
            EXPECT_EQ(e.lblSuframa->isVisibleTo(e.TabSheet1), c.notaSuframa);
            EXPECT_TRUE(e.DBEdit2->isVisibleTo(e.TabSheet1));
            EXPECT_EQ(e.DBEdit2->isEnabled(), c.promocionalHabilitado);
            // The financial and special discounts the agent does not grant stay hidden.
            EXPECT_FALSE(e.DBEdit8->isVisibleTo(e.TabSheet1));
            EXPECT_FALSE(e.DBEdit7->isVisibleTo(e.TabSheet1));
            // True for one case only, the Suframa rate on its last valid day, so a single picture
            // is taken. The tab has to be brought forward first to appear in it.
            if (c.notaSuframa && c.promocional == 7) {
                e.PageControl1->setCurrentWidget(e.TabSheet1);
                salva(e, "pedido_descontos");
            }
        });
    }
    // Puts back what the last case leaves behind. That case has already reopened the order,
    // cleared the Suframa number and deleted the limit row.
    admin("UPDATE ordax_fin.representante SET desconto_promocional = 0 WHERE codigo_representante = 7002;"
          "UPDATE ordax_ven.pedido SET desconto_promocional = 0 WHERE sequencial_pedido = 6001");
}

TEST_F(OrderDelivery, DefaultFreightModality) {
    struct Caso {
        const char* caso;
        int empresa;
        int cliente;
        const char* modalidades;  // code:PADRAO:COBRAR in the list's order
    };
    // Defaults come first, in code order, then the remaining codes in code order, so the first row
    // is the one to propose. For client 7201 that gives 1 (its own), 2 (the company's), then 0, 3,
    // 4, 9. The charge flag is 1 only on the client's own modality.
    const Caso casos[] = {
        {"the client's own, lower than the company's", 1, 7201, "1:1:1,2:1:0,0:0:0,3:0:0,4:0:0,9:0:0"},
        {"the company's alone", 1, 7001, "2:1:0,0:0:0,1:0:0,3:0:0,4:0:0,9:0:0"},
        {"the company's, lower than the client's", 1, 7202, "2:1:0,4:1:1,0:0:0,1:0:0,3:0:0,9:0:0"},
        {"neither: the lowest allowed", 2, 7001, "0:0:0,1:0:0,2:0:0,9:0:0"},
        {"a layout before version 4 lists neither 3 nor 4, not even the client's", 2, 7202, "0:0:0,1:0:0,2:0:0,9:0:0"},
    };
    db::Query q;
    // Prepared once and reused: each case closes the query, binds its company and client, and
    // opens it again.
    orders::preparaModalidadePadrao(q);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        q.close();
        q.paramByName("CODIGO_EMPRESA").setInt(c.empresa);
        q.paramByName("CODIGO_CLIENTE").setInt(c.cliente);
        q.open();
        std::string lista;
        // Joining the rows into one string lets a single comparison check which codes are listed,
        // their order and both flags.
        for (q.first(); !q.eof(); q.next())
            lista += (lista.empty() ? "" : ",") + std::to_string(q.fieldByName("CODIGO_MODALIDADE_FRETE").asInt()) +
                     ":" + std::to_string(q.fieldByName("PADRAO").asInt()) + ":" +
                     std::to_string(q.fieldByName("COBRAR_FRETE_VENDA").asInt());
        EXPECT_EQ(lista, c.modalidades);
    }
    q.close();
}

TEST_F(OrderDelivery, FreightModalityAndCharge) {
    edita(6001, [&](TF_DigitacaoPedidoDetalhe& e) {
        // The drop-down lists the company's modalities and shows the order's.
        ASSERT_GE(e.dblkModalidadeFrete->count(), 6);
        EXPECT_TRUE(e.dblkModalidadeFrete->currentText().startsWith("0 - ")) << e.dblkModalidadeFrete->currentText().toStdString();
        EXPECT_TRUE(e.chkCobrarFrete->isEnabled());
        EXPECT_TRUE(e.chkCobrarFrete->isChecked());
        EXPECT_FALSE(e.edtValorFrete->isReadOnly());
        // The clerk picks "9": the client is no longer charged and the box is off.
        const int nove = e.dblkModalidadeFrete->findText("9 - ", Qt::MatchStartsWith);
        e.dblkModalidadeFrete->setCurrentIndex(nove);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it itself to reach the editor's handler.
        emit e.dblkModalidadeFrete->activated(nove);
        EXPECT_EQ(valor(e, "CODIGO_MODALIDADE_FRETE"), 9);
        EXPECT_EQ(valor(e, "COBRAR_FRETE_VENDA"), 0);
        EXPECT_FALSE(e.chkCobrarFrete->isChecked());
        EXPECT_FALSE(e.chkCobrarFrete->isEnabled());
        EXPECT_TRUE(e.edtValorFrete->isReadOnly());
        // The order was opened with 35, so the 0 comes from the pick.
        EXPECT_EQ(valor(e, "VALOR_FRETE"), 0);
        // Back to "3": the box is on again, the charge as the clerk leaves it.
        const int tres = e.dblkModalidadeFrete->findText("3 - ", Qt::MatchStartsWith);
        e.dblkModalidadeFrete->setCurrentIndex(tres);
        emit e.dblkModalidadeFrete->activated(tres);
        EXPECT_TRUE(e.chkCobrarFrete->isEnabled());
        EXPECT_FALSE(e.chkCobrarFrete->isChecked());
        // Charged again, a freight is typed; unticking zeroes it.
        QTest::mouseClick(e.chkCobrarFrete, Qt::LeftButton, {}, QPoint(5, e.chkCobrarFrete->height() / 2));
        EXPECT_EQ(valor(e, "COBRAR_FRETE_VENDA"), 1);
        EXPECT_FALSE(e.edtValorFrete->isReadOnly());
        // The freight is 0 since the pick of 9, so a value has to be set for the next click to
        // have something to clear.
        e.campo("VALOR_FRETE").setDouble(48.5);
        QTest::mouseClick(e.chkCobrarFrete, Qt::LeftButton, {}, QPoint(5, e.chkCobrarFrete->height() / 2));
        EXPECT_EQ(valor(e, "COBRAR_FRETE_VENDA"), 0);
        EXPECT_EQ(valor(e, "VALOR_FRETE"), 0);
        EXPECT_TRUE(e.edtValorFrete->isReadOnly());
    });
}

// Only the ticked box of the pair is enabled, so the clerk switches by unticking the current
// choice, and the two can never be both on or both off. A null place key stands for the main
// address.
TEST_F(OrderDelivery, DeliveryPlaceIsAnExclusivePair) {
    const auto clica = [](QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2)); };
    edita(6001, [&](TF_DigitacaoPedidoDetalhe& e) {
        // No place: the main address, the place box and its search off and empty.
        EXPECT_TRUE(e.check_enderecoprincipal->isChecked());
        EXPECT_FALSE(e.check_outro->isChecked());
        EXPECT_FALSE(e.check_outro->isEnabled());
        EXPECT_FALSE(e.DBLookupComboBox2->isEnabled());
        EXPECT_FALSE(e.B_Local_Entrega->isEnabled());
        EXPECT_TRUE(e.chaveLocalEntrega().isNull());
        EXPECT_EQ(e.Q_LocalEntrega.fieldByName("ENDERECO_CLIENTE").asString(), "Endereço: AV BRASIL 100");
        EXPECT_EQ(e.Q_LocalEntrega.fieldByName("CIDADE_CLIENTE").asString(), "Cidade: SAO PAULO");
        // Unticking the main address ticks the other place and lists the client's places.
        clica(e.check_enderecoprincipal);
        EXPECT_TRUE(e.check_outro->isChecked());
        EXPECT_TRUE(e.check_outro->isEnabled());
        EXPECT_FALSE(e.check_enderecoprincipal->isChecked());
        EXPECT_FALSE(e.check_enderecoprincipal->isEnabled());
        EXPECT_TRUE(e.DBLookupComboBox2->isEnabled());
        EXPECT_TRUE(e.B_Local_Entrega->isEnabled());
        // Client 7001 has two places, 8001 and 8002; the test stops here if they are not listed,
        // since index 1 below picks the second.
        ASSERT_EQ(e.DBLookupComboBox2->count(), 2);
        e.DBLookupComboBox2->setCurrentIndex(1);
        emit e.DBLookupComboBox2->activated(1);
        EXPECT_EQ(e.chaveLocalEntrega(), db::Value(int64_t(8002)));
        EXPECT_EQ(e.lb_bairro_local_entrega->text(), "Bairro: JARDIM");
        EXPECT_EQ(e.lb_cidade_local_entrega->text(), "Cidade: SANTOS");
        EXPECT_EQ(e.lb_cep_local_entrega->text(), "Cep: 11000-000");
        EXPECT_EQ(e.lb_uf_local_entrega->text(), "UF: SP");
        e.PageControl1->setCurrentWidget(e.Tab_LocalEntrega);
        salva(e, "pedido_entrega");
        // Unticking the other place goes back to the main address: no place, labels cleared.
        clica(e.check_outro);
        EXPECT_TRUE(e.check_enderecoprincipal->isChecked());
        EXPECT_FALSE(e.DBLookupComboBox2->isEnabled());
        EXPECT_TRUE(e.chaveLocalEntrega().isNull());
        EXPECT_EQ(e.lb_cidade_local_entrega->text(), "");
    });
    // An order with a place shows it.
    edita(6002, [&](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_TRUE(e.check_outro->isChecked());
        EXPECT_TRUE(e.DBLookupComboBox2->isEnabled());
        EXPECT_EQ(e.chaveLocalEntrega(), db::Value(int64_t(8002)));
        EXPECT_EQ(e.lb_bairro_local_entrega->text(), "Bairro: JARDIM");
    });
    // A client without places: the other place lists the client's address with empty place lines.
    admin("UPDATE ordax_ven.pedido SET codigo_cliente = 7203 WHERE sequencial_pedido = 6001");
    edita(6001, [&](TF_DigitacaoPedidoDetalhe& e) {
        clica(e.check_enderecoprincipal);
        // A client without places still gives one row, with its address filled in and the place
        // columns NULL. A row count above zero therefore does not mean that a place exists.
        ASSERT_EQ(e.Q_LocalEntrega.rowCount(), 1);
        EXPECT_EQ(e.Q_LocalEntrega.fieldByName("ENDERECO_CLIENTE").asString(), "Endereço: AV BRASIL 100");
        EXPECT_TRUE(e.Q_LocalEntrega.fieldByName("ENDERECO_LOCAL_ENTREGA").isNull());
    });
    // Gives the order back to client 7001, whose address and places the first part of this test
    // relies on.
    admin("UPDATE ordax_ven.pedido SET codigo_cliente = 7001 WHERE sequencial_pedido = 6001");
}

TEST_F(OrderDelivery, DeliveryDate) {
    edita(6002, [&](TF_DigitacaoPedidoDetalhe& e) {
        EXPECT_TRUE(e.CheckBox1->isChecked());
        EXPECT_TRUE(e.AdrockDBDateTimeEdit1->isEnabled());
        // Unticking clears the date at once, before any save.
        QTest::mouseClick(e.CheckBox1, Qt::LeftButton, {}, QPoint(5, e.CheckBox1->height() / 2));
        EXPECT_TRUE(e.campo("DATA_ENTREGA").isNull());
        EXPECT_FALSE(e.AdrockDBDateTimeEdit1->isEnabled());
        // A date edit entered while the box is unticked is switched off and its date cleared again.
        e.campo("DATA_ENTREGA").setDateTime(db::DateTime(db::Date::fromYmd(2026, 3, 13)));
        // A disabled widget cannot take focus, so the edit is enabled by hand. The window must
        // also be active, or setFocus would not deliver the focus event that makes the editor
        // clear the date.
        e.AdrockDBDateTimeEdit1->setEnabled(true);
        e.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        e.AdrockDBDateTimeEdit1->setFocus();
        EXPECT_TRUE(e.campo("DATA_ENTREGA").isNull());
        EXPECT_FALSE(e.AdrockDBDateTimeEdit1->isEnabled());
    });
    // The clearing above touched only the editor's record; leaving without saving keeps the stored
    // 12th.
    EXPECT_EQ(sql("SELECT to_char(data_entrega, 'YYYY-MM-DD') FROM ordax_ven.pedido WHERE sequencial_pedido = 6002"),
              "2026-03-12");

    // An order generated from another one, its close button off, keeps a new date at once.
    admin("UPDATE ordax_ven.pedido SET sequencial_pedido_origem = 6001 WHERE sequencial_pedido = 6002");
    edita(6002, [&](TF_DigitacaoPedidoDetalhe& e) {
        e.B_FecharPedido->setEnabled(false);
        e.AdrockDBDateTimeEdit1->setDate(QDate(2026, 3, 14));
        // The date goes to the database while the order stays in edit, so the clerk's other
        // changes remain pending.
        EXPECT_TRUE(e.lista().MainTable.editing());
    });
    // The 14th is stored although the editor was left without saving.
    EXPECT_EQ(sql("SELECT to_char(data_entrega, 'YYYY-MM-DD') FROM ordax_ven.pedido WHERE sequencial_pedido = 6002"),
              "2026-03-14");
    // With its close button on, the date waits for the save.
    edita(6002, [&](TF_DigitacaoPedidoDetalhe& e) {
        // The order still has its origin, so the button is the only difference from the run
        // before: the 15th is lost on leaving and the 14th stays.
        e.B_FecharPedido->setEnabled(true);
        e.AdrockDBDateTimeEdit1->setDate(QDate(2026, 3, 15));
    });
    // Nothing is put back afterwards: order 6002 keeps the 14th and its link to 6001 for any test
    // added after this one.
    EXPECT_EQ(sql("SELECT to_char(data_entrega, 'YYYY-MM-DD') FROM ordax_ven.pedido WHERE sequencial_pedido = 6002"),
              "2026-03-14");
}

}  // namespace
}  // namespace ordax::test
