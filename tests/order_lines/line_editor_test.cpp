// The order-line editor "Detalhe Itens" over a real database, as order entry opens it from the order
// editor's line buttons: lines added, saved, started anew, refused, left and changed; what the
// order's state, the user and the company lock or show on it; its billing criterion tab; and a line
// another clerk changed meanwhile.
#include <QAbstractItemView>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "fixture.h"
#include "framework/tf_pesquisa_global5.h"
#include "order_lines/core/regras_item_pedido.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/messages.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace ordax::test {
namespace {

using E = orders::TF_DigitacaoPedidoDetalhe;
using F = order_lines::TF_DigitacaoPedidoDetalheProduto;

// Products 101 (kilos) and 102 (units) on line 7, which agent 7002 sells, on table 1; material 1
// converts to boxes ("CX") and units ("UN"). Order 5401 is open, with one unit line; 5402 is the
// same with a kilo line for the locks.
void insereDados(PGconn* a) {
    exec(a, R"SQL(
INSERT INTO ordax_mat.material VALUES (1, 'CARNE', 'P');
UPDATE ordax_ven.produto SET sequencial_linha = 7, codigo_material = 1 WHERE sequencial_produto IN (1, 2);
INSERT INTO ordax_ven.linha_representante VALUES (7, 7002);
INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto, quantidade_inicial,
                                  preco_tabela, preco_minimo, preco_maximo, preco_promocao, peso_minimo_negociado) VALUES
  (1, 1, 1, 0, 20, 18, 25, 0, 0), (2, 1, 2, 0, 3, 2.8, 3.5, 0, 0);
INSERT INTO ordax_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('CX', 'CAIXA'), ('UN', 'UNIDADE')
  ON CONFLICT (codigo_unidade_medida) DO UPDATE SET descricao = EXCLUDED.descricao;
INSERT INTO ordax_mat.conversao_unidade VALUES (1, 'CX', 20), (1, 'UN', 1);
INSERT INTO ordax_mat.almoxarifado VALUES (31, 1, 'CAMARA 31');
UPDATE ordax_ven.parametros SET almoxarifado_padrao = 31 WHERE codigo_empresa = 1;
)SQL");
    const char* aberto = "fechado = 0, situacao = 'A'";
    exec(a, sqlPedido(5401, 1, aberto) + sqlItem(54011, 5401, 2, "U", 2, 3) + sqlPedido(5402, 1, aberto) +
                sqlItem(54021, 5402, 1, "P", 10, 20));
    // For the locks: a closed order, an order generated from another, an order re-invoicing a
    // returned one (a kilo line, a locked kilo line, a unit line), and an open order with a shipped
    // line.
    exec(a, sqlPedido(5403, 1, "fechado = 1, situacao = 'A'") + sqlItem(54031, 5403, 2, "U", 2, 3) +
                sqlPedido(5404, 1, "fechado = 0, situacao = 'A', sequencial_pedido_origem = 5401") +
                sqlItem(54041, 5404, 2, "U", 2, 3) + sqlPedido(5405, 1, aberto) +
                sqlItem(54051, 5405, 1, "P", 10, 20) +
                sqlItem(54052, 5405, 1, "P", 10, 20, "trava_qtde_item_refaturado", "1") +
                sqlItem(54053, 5405, 2, "U", 2, 3) + sqlPedido(5406, 1, aberto) +
                sqlItem(54061, 5406, 2, "U", 2, 3) +
                "INSERT INTO ordax_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido) VALUES (1, 5401);\n"
                "INSERT INTO ordax_ven.devolucao_pedido_refaturado VALUES (1, 1, 5405);\n"
                "INSERT INTO ordax_ven.item_pedido_lote VALUES (540611, 54061);\n");
}

class LineEditor : public OrdersFixture {
  protected:
    static void SetUpTestSuite() {
        abreSessao([](PGconn* a) {
            insereCadastrosPedidos(a);
            insereDados(a);
            // The suite's orders lie below the agent's minimum for their species, which would hold
            // the way out of the editor: no minimum here.
            exec(a, "UPDATE ordax_fin.especie_cobranca_repres SET pedido_minimo = 0 WHERE codigo_representante = 7002");
            completaCadastrosParaGravar(a);
        });
        // Where the suite leaves pictures of the editor.
        QDir().mkpath("screenshots");
    }

    // Opens the order in the order editor as order entry does ("CA"), lets `olha` work on it and
    // leaves it without saving the header.
    void edita(int64_t pedido, const std::function<void(E&)>& olha, const char* origem = "CA") {
        editaPedido(
            pedido,
            [&](E& e) {
                e.activateWindow();
                olha(e);
            },
            origem);
    }

    // The next line editor run: `faz` acts on it as the user does; it is left as `faz` leaves it.
    void linha(const std::function<void(F&)>& faz) {
        script_->answerForm([faz](ui::Form& f) {
            auto& l = dynamic_cast<F&>(f);
            l.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&l));
            faz(l);
            return ui::mrCancel;
        });
    }

    // The user types `texto` into a box and leaves it with Tab.
    static void digita(QWidget* campo, const QString& texto) {
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    std::string linhas(int64_t pedido) {
        return sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = " + std::to_string(pedido));
    }
    // Opens the line editor as the change button does, on line `item` of the order, and lets
    // `olha` see it; `antes` acts on the order editor first.
    void olhaLinha(int64_t pedido, int64_t item, const char* origem, const std::function<void(F&)>& olha,
                   const std::function<void(E&)>& antes = nullptr) {
        edita(
            pedido,
            [&](E& e) {
                if (antes) antes(e);
                ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item))) << item;
                F f(e);
                linha([&](F& l) {
                    olha(l);
                    l.Cancela();
                });
                f.AlteraRegistro(e.Q_Item_Pedido);
            },
            origem);
    }

    void semFalhas() { EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString(); }
};

TEST_F(LineEditor, EntryModeAddsSavesStartsAnewAndChangesLines) {
    edita(5401, [&](E& e) {
        // A pending change of the header is saved before the line editor opens on a new line.
        e.campo("PEDIDO_CLIENTE").setValue(db::Value(std::string("PC-1")));
        std::string estado, titulo;
        bool global = false;
        linha([&](F& f) {
            estado = f.pedido().Q_Item_Pedido.state() == db::DatasetState::Insert ? "insert" : "other";
            titulo = f.windowTitle().toStdString();
            global = order_lines::F_DigitacaoPedidoDetalheProduto == &f && order_lines::editorItemPedido != nullptr;
            EXPECT_EQ(sql("SELECT pedido_cliente FROM ordax_ven.pedido WHERE sequencial_pedido = 5401"), "PC-1");
            EXPECT_TRUE(e.MainTable->editing());
            // A second click of a line button while the editor is up does nothing.
            e.B_Adiciona->click();
            e.B_Altera->click();
            digita(f.Codigo_Produto, "102");
            digita(f.DBEdit2, "4");
            digita(f.DBEdit3, "3,1");
            QTest::mouseClick(f.B_Grava, Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
            // A second press saves nothing more.
            f.B_Grava->click();
        });
        QTest::mouseClick(e.B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(estado, "insert");
        EXPECT_EQ(titulo, "Detalhe Itens");
        EXPECT_TRUE(global);
        EXPECT_EQ(order_lines::F_DigitacaoPedidoDetalheProduto, nullptr);
        EXPECT_EQ(order_lines::editorItemPedido, nullptr);
        EXPECT_EQ(linhas(5401), "2");
        EXPECT_EQ(sql("SELECT concat_ws(':', quantidade, valor_unitario) FROM ordax_ven.item_pedido WHERE "
                      "sequencial_pedido = 5401 AND sequencial_item_pedido <> 54011"),
                  "4.000:3.1000");
        // The grid shows it; the agent and client are fixed while the order has lines.
        EXPECT_EQ(e.Q_Item_Pedido.rowCount(), 2);
        EXPECT_FALSE(e.DBEdit1->isEnabled());
        EXPECT_FALSE(e.DBEdit4->isEnabled());

        // "&Novo" saves and starts the next line; a save it cannot make keeps the line with the
        // rule's one message; leaving a typed line asks, and No drops it.
        linha([&](F& f) {
            digita(f.Codigo_Produto, "102");
            digita(f.DBEdit2, "1");
            digita(f.DBEdit3, "3");
            QTest::mouseClick(f.B_Novo, Qt::LeftButton);
            EXPECT_EQ(linhas(5401), "3");
            EXPECT_EQ(f.pedido().Q_Item_Pedido.state(), db::DatasetState::Insert);
            EXPECT_TRUE(f.Codigo_Produto->text().isEmpty());
            EXPECT_FALSE(f.Gravou);

            digita(f.Codigo_Produto, "102");
            digita(f.DBEdit2, "0");
            digita(f.DBEdit3, "3");
            const size_t perguntas = script_->questions().size();
            script_->answer(ui::mrOk);
            QTest::mouseClick(f.B_Novo, Qt::LeftButton);
            ASSERT_EQ(script_->questions().size(), perguntas + 1);
            EXPECT_EQ(script_->last().text.toStdString(), "Valor inválido para o campo quantidade.\nValor informado: 0");
            EXPECT_EQ(f.pedido().Q_Item_Pedido.state(), db::DatasetState::Insert);
            EXPECT_EQ(f.Codigo_Produto->text(), "102");
            EXPECT_TRUE(f.isVisible());

            script_->answer(ui::mrNo);
            QTest::keyClick(f.DBEdit3, Qt::Key_Escape);
            EXPECT_EQ(script_->last().text.toStdString(), "Dados alterados. Deseja gravar o registro?");
            EXPECT_FALSE(f.isVisible());
        });
        QTest::mouseClick(e.B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(linhas(5401), "3");
        EXPECT_EQ(e.Q_Item_Pedido.rowCount(), 3);

        // Enter in the empty product box of a new line closes the editor, asking nothing.
        linha([&](F& f) {
            f.Codigo_Produto->setFocus();
            const size_t perguntas = script_->questions().size();
            QTest::keyClick(f.Codigo_Produto, Qt::Key_Return);
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(script_->questions().size(), perguntas);
        });
        QTest::mouseClick(e.B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(linhas(5401), "3");

        // A double click changes the line under the mouse.
        QAbstractItemView* grade = e.cxGridItens->view();
        int linha54011 = -1;
        for (int r = 0; r < e.Q_Item_Pedido.rowCount(); ++r)
            if (e.Q_Item_Pedido.valueAt(r, e.Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").index()).asInt() == 54011)
                linha54011 = r;
        const QRect celula = grade->visualRect(grade->model()->index(linha54011, 0));
        linha([&](F& f) {
            EXPECT_EQ(f.pedido().Q_Item_Pedido.state(), db::DatasetState::Edit);
            EXPECT_EQ(f.pedido().Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asInt(), 54011);
            EXPECT_FALSE(f.Codigo_Produto->isEnabled());
            digita(f.DBEdit2, "5");
            f.grab().save("screenshots/line_editor.png");
            QTest::mouseClick(f.B_Grava, Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
        });
        // The user picks the line and double-clicks it.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        emit grade->doubleClicked(grade->currentIndex());
        EXPECT_EQ(sql("SELECT quantidade FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = 54011"), "5.000");
        e.grab().save("screenshots/line_editor_grid.png");
    });
    semFalhas();
}

TEST_F(LineEditor, ALineChangedThroughAnotherConnectionIsRefusedAtGrava) {
    edita(5402, [&](E& e) {
        linha([&](F& f) {
            digita(f.DBEdit2, "12");
            admin("UPDATE ordax_ven.item_pedido SET valor_unitario = 21 WHERE sequencial_item_pedido = 54021");
            script_->answer(ui::mrOk);
            QTest::mouseClick(f.B_Grava, Qt::LeftButton);
            EXPECT_EQ(script_->last().text.toStdString(), db::kRowChangedMessage);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.pedido().Q_Item_Pedido.state(), db::DatasetState::Edit);
            EXPECT_FALSE(f.Gravou);
            script_->answer(ui::mrNo);
            QTest::mouseClick(f.exitButton(), Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
        });
        QTest::mouseClick(e.B_Altera, Qt::LeftButton);
    });
    EXPECT_EQ(sql("SELECT concat_ws(':', quantidade, valor_unitario) FROM ordax_ven.item_pedido WHERE "
                  "sequencial_item_pedido = 54021"),
              "10.000:21.0000");
    admin("UPDATE ordax_ven.item_pedido SET valor_unitario = 20 WHERE sequencial_item_pedido = 54021");
    semFalhas();
}

// What the order's state, the origin, the user and the company lock or show on a line.
TEST_F(LineEditor, ShowAndLocksAsATable) {
    struct Visto {
        bool quantidade, preco, refaturamento, expedida, novo, grava, criterio, faturamento, comissao, forma,
            criterios;
    };
    const auto visto = [](F& f) {
        return Visto{f.DBEdit2->isEnabled(),
                     f.DBEdit3->isEnabled(),
                     f.pnlRefaturamento->isVisible(),
                     f.edtQtdeExpedido->isEnabled(),
                     f.B_Novo->isEnabled(),
                     f.B_Grava->isEnabled(),
                     f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet2)),
                     f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet3)),
                     f.DBEdit1->isVisible(),
                     f.AdrockDBRadioGroup2->isEnabled(),
                     f.DBCheckBox1->isEnabled() && f.B_Adiciona->isEnabled() && f.DBEdit9->isEnabled()};
    };
    const auto funcionario = [](const std::string& set) {
        return "UPDATE ordax_rh.funcionario SET " + set + " WHERE username = 'ORDAX_HOST';";
    };
    const auto parametro = [](const std::string& set) {
        return "UPDATE ordax_ven.parametros SET " + set + " WHERE codigo_empresa = 1;";
    };
    const std::string restaura = funcionario("visualiza_criterio_expedicao = 0, permite_visualizar_comissao = 0") +
                                 parametro("habilita_criterio_faturamento = 0, altera_comissao_item_pedido = 0, "
                                           "bloqueia_forma_expedicao = 0") +
                                 "DELETE FROM ordax_ven.usuario_forma_expedicao;";
    const struct {
        const char* caso;
        int64_t pedido, item;
        const char* origem;
        std::string prepara;
        bool simplificado;
        Visto esperado;
    } casos[] = {
        // quantity, price, re-invoicing panel, shipped quantity, new, save, criteria tab, billing tab,
        // commission, shipping mode, criteria controls
        {"closed order", 5403, 54031, "CA", "", false,
         {false, false, false, true, false, false, false, false, false, false, false}},
        {"generated order", 5404, 54041, "CA", "", false,
         {false, false, false, true, false, false, false, false, false, false, false}},
        {"re-invoicing, kilo line", 5405, 54051, "CA", "", false,
         {true, true, true, true, true, true, false, false, false, false, true}},
        {"re-invoicing, kilo line locked", 5405, 54052, "CA", "", false,
         {false, true, true, false, true, true, false, false, false, false, true}},
        {"re-invoicing, unit line", 5405, 54053, "CA", "", false,
         {true, true, false, true, true, true, false, false, false, false, true}},
        {"bulletin origin, not invoiced: no new line", 5401, 54011, "BO", "", false,
         {true, true, false, true, false, true, false, false, false, false, true}},
        {"open order", 5401, 54011, "CA", "", false,
         {true, true, false, true, true, true, false, false, false, true, true}},
        {"criteria tab for the user who sees it, billing tab by the company", 5401, 54011, "CA",
         funcionario("visualiza_criterio_expedicao = 1") + parametro("habilita_criterio_faturamento = 1"), false,
         {true, true, false, true, true, true, true, true, false, true, true}},
        {"commission box by company and user", 5401, 54011, "CA",
         funcionario("permite_visualizar_comissao = 1") + parametro("altera_comissao_item_pedido = 1"), false,
         {true, true, false, true, true, true, false, false, true, true, true}},
        {"commission box not for a user without the right", 5401, 54011, "CA", parametro("altera_comissao_item_pedido = 1"),
         false, {true, true, false, true, true, true, false, false, false, true, true}},
        {"shipping mode locked by the company", 5401, 54011, "CA", parametro("bloqueia_forma_expedicao = 1"), false,
         {true, true, false, true, true, true, false, false, false, false, true}},
        {"shipping mode locked by the company, the user is listed", 5401, 54011, "CA",
         parametro("bloqueia_forma_expedicao = 1") +
             "INSERT INTO ordax_ven.usuario_forma_expedicao VALUES ('ordax_host', 1);",
         false, {true, true, false, true, true, true, false, false, false, true, true}},
        {"simplified manual shipping", 5401, 54011, "CA", "", true,
         {true, true, false, true, true, true, false, false, false, false, true}},
        {"shipped line: criteria off", 5406, 54061, "CA", funcionario("visualiza_criterio_expedicao = 1"), false,
         {true, true, false, true, true, true, true, false, false, true, false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (!c.prepara.empty()) admin(c.prepara);
        bool viu = false;
        olhaLinha(
            c.pedido, c.item, c.origem,
            [&](F& f) {
                viu = true;
                const Visto v = visto(f);
                const Visto& x = c.esperado;
                EXPECT_EQ(v.quantidade, x.quantidade);
                EXPECT_EQ(v.preco, x.preco);
                EXPECT_EQ(v.refaturamento, x.refaturamento);
                if (x.refaturamento) EXPECT_EQ(v.expedida, x.expedida);
                EXPECT_EQ(v.novo, x.novo);
                EXPECT_EQ(v.grava, x.grava);
                EXPECT_TRUE(f.exitButton()->isEnabled());
                EXPECT_EQ(v.criterio, x.criterio);
                EXPECT_EQ(v.faturamento, x.faturamento);
                EXPECT_EQ(v.comissao, x.comissao);
                EXPECT_EQ(v.forma, x.forma);
                EXPECT_EQ(v.criterios, x.criterios);
                // The pop-up menu's "&Novo" (Ins) acts only while the toolbar's does.
                if (!x.novo) {
                    f.Novo1->trigger();
                    EXPECT_EQ(f.pedido().Q_Item_Pedido.state(), db::DatasetState::Edit);
                }
                if (x.criterio && x.criterios) {
                    f.PageControl1->setCurrentWidget(f.TabSheet2);
                    f.grab().save("screenshots/line_editor_criteria.png");
                }
                // A changed line keeps its product; the editor knows the company's warehouse.
                EXPECT_FALSE(f.Codigo_Produto->isEnabled());
                EXPECT_EQ(f.Codigo_Almoxarifado, 31);
            },
            [&](E&) { lista_->ProcessoSimplificadoExpedicaoManual = c.simplificado; });
        EXPECT_TRUE(viu);
        admin(restaura);
    }
    semFalhas();
}

// The billing criterion tab: the unit must convert from the billing product (or the line's), its
// description follows it, the total is not rounded, and the line's own unit family is refused at the
// save.
TEST_F(LineEditor, BillingTab) {
    admin("UPDATE ordax_ven.parametros SET habilita_criterio_faturamento = 1 WHERE codigo_empresa = 1");
    const auto campo = [](F& f, const char* c) {
        const db::Field& x = f.pedido().Q_Item_Pedido.fieldByName(c);
        return x.isNull() ? std::string("<null>") : x.asString();
    };
    olhaLinha(5401, 54011, "CA", [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet3);
        // The line's product (102) has no conversion to "PC".
        script_->answer(ui::mrOk);
        digita(f.DBEdit6, "pc");
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                  "unidade do cadastro de produto.");
        EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
        EXPECT_EQ(campo(f, "UNIDADE_MEDIDA_FATURAMENTO"), "PC");
        EXPECT_EQ(campo(f, "DESC_UNIDADE_MEDIDA_FAT"), "<null>");
        EXPECT_EQ(f.activeControl(), f.DBEdit6);
        digita(f.DBEdit6, "cx");
        EXPECT_EQ(campo(f, "DESC_UNIDADE_MEDIDA_FAT"), "CAIXA");

        // A billing product of its own: its name, and the units it converts to in the lookup.
        digita(f.DBEdit4, "101");
        EXPECT_EQ(campo(f, "NOME_PRODUTO_FATURAMENTO"), "PICANHA");
        int unidades = -1;
        script_->answerForm([&](ui::Form& l) {
            unidades = dynamic_cast<framework::TF_PesquisaGlobal5&>(l).Query.rowCount();
            return ui::mrCancel;
        });
        f.btnUnidade->click();
        EXPECT_EQ(unidades, 2);

        digita(f.DBEdit7, "3");
        digita(f.DBEdit8, "1,2345");
        EXPECT_DOUBLE_EQ(f.pedido().Q_Item_Pedido.fieldByName("VALOR_TOTAL_FATURAMENTO").asDouble(), 3.7035);
        f.grab().save("screenshots/line_editor_billing.png");

        // A billing unit equal to the line's unit family is refused at the save.
        digita(f.DBEdit6, "UN");
        EXPECT_EQ(campo(f, "DESC_UNIDADE_MEDIDA_FAT"), "UNIDADE");
        script_->answer(ui::mrOk);
        QTest::mouseClick(f.B_Grava, Qt::LeftButton);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida "
                  "informada no folder geral opção \"Tipo de Medida\".");
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.activeControl(), f.DBEdit6);
        EXPECT_FALSE(f.Gravou);
    });
    EXPECT_EQ(sql("SELECT concat_ws(':', unidade_medida_faturamento, quantidade_faturamento) FROM ordax_ven.item_pedido "
                  "WHERE sequencial_item_pedido = 54011"),
              "");
    admin("UPDATE ordax_ven.parametros SET habilita_criterio_faturamento = 0 WHERE codigo_empresa = 1");
    semFalhas();
}

// A line is deleted by the line editor, as the delete button creates it for the action: the question,
// the row removed in its own unit of work, and the editor freed with its global cleared, also when
// another clerk changed the line meanwhile and the delete is refused.
TEST_F(LineEditor, DeleteGoesThroughTheLineEditor) {
    const char* aberto = "fechado = 0, situacao = 'A'";
    admin(sqlPedido(5407, 1, aberto) + sqlItem(54071, 5407, 2, "U", 2, 3) + sqlItem(54072, 5407, 2, "U", 1, 3));
    edita(5407, [&](E& e) {
        bool comEditor = false;
        const auto antes = e.Q_Item_Pedido.beforeDelete;
        e.Q_Item_Pedido.beforeDelete = [&, antes](db::Dataset& d) {
            comEditor = order_lines::F_DigitacaoPedidoDetalheProduto != nullptr &&
                        order_lines::editorItemPedido != nullptr;
            antes(d);
        };
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(54071))));
        script_->answer(ui::mrYes);
        QTest::mouseClick(e.B_Exclui, Qt::LeftButton);
        EXPECT_EQ(script_->last().text.toStdString(), "Deseja excluir registro?");
        EXPECT_TRUE(comEditor);
        EXPECT_EQ(linhas(5407), "1");
        EXPECT_EQ(order_lines::F_DigitacaoPedidoDetalheProduto, nullptr);
        EXPECT_EQ(order_lines::editorItemPedido, nullptr);

        // A line another clerk changed since the grid read it stays, and the editor is gone.
        ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(int64_t(54072))));
        admin("UPDATE ordax_ven.item_pedido SET valor_unitario = 4 WHERE sequencial_item_pedido = 54072");
        script_->answer(ui::mrYes).answer(ui::mrOk);
        QTest::mouseClick(e.B_Exclui, Qt::LeftButton);
        EXPECT_EQ(script_->last().text.toStdString(), db::kRowChangedMessage);
        EXPECT_EQ(linhas(5407), "1");
        EXPECT_EQ(e.Q_Item_Pedido.rowCount(), 1);
        EXPECT_EQ(order_lines::F_DigitacaoPedidoDetalheProduto, nullptr);
        EXPECT_EQ(order_lines::editorItemPedido, nullptr);
        e.Q_Item_Pedido.beforeDelete = antes;
    });
    semFalhas();
}

}  // namespace
}  // namespace ordax::test
