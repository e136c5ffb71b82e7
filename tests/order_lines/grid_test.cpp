// The order editor's line grid and line buttons over a real database, as order entry opens an
// order: the grid's columns and footers, each line's colours and the price message, the hint over
// the item count, which line controls respond while the clerk moves through the lines, the check
// that a line may be cut, and the delete button and its menu keys.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <functional>

#include "fixture.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace ordax::test {
namespace {

using E = orders::TF_DigitacaoPedidoDetalhe;

// Order 5401 is open: a weight line, a unit line with a lot, a cancelled line and a line cut
// whole. Order 5402 is closed; 5403 is open with two lines to delete.
void insereDados(PGconn* a) {
    std::string s;
    s += sqlPedido(5401, 1, "fechado = 0, situacao = 'A'");
    s += sqlItem(54011, 5401, 1, "P", 10, 20, "quantidade_original", "10");
    s += sqlItem(54012, 5401, 2, "U", 4, 3, "quantidade_original", "4");
    s += sqlItem(54013, 5401, 2, "U", 2, 3, "quantidade_original, rotulo", "2, 'CANCELADO'");
    s += sqlItem(54014, 5401, 1, "P", 0, 20, "quantidade_original, quantidade_corte", "5, 5");
    s += "INSERT INTO ordax_ven.item_pedido_lote VALUES (540121, 54012);\n";
    s += sqlPedido(5402, 1) + sqlItem(54021, 5402, 2, "U", 4, 3);
    s += sqlPedido(5403, 1, "fechado = 0, situacao = 'A'") + sqlItem(54031, 5403, 2, "U", 4, 3) +
         sqlItem(54032, 5403, 1, "P", 5, 20);
    exec(a, s);
}

class LineGrid : public OrdersFixture {
  protected:
    static void SetUpTestSuite() {
        abreSessao([](PGconn* a) {
            insereCadastrosPedidos(a);
            insereDados(a);
            completaCadastrosParaGravar(a);
        });
    }

    // Opens the order as order entry does ("CA"), lets `olha` work on the editor and leaves it.
    void edita(int64_t pedido, const std::function<void(E&)>& olha) {
        editaPedido(pedido, olha);
    }

    static bool vai(E& e, int64_t item) {
        return e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item));
    }
    static ui::GridColumn& coluna(E& e, const char* nome) {
        ui::GridColumn* c = e.cxGridItens->columnByName(QStringLiteral("cxGridItensDBTV") + nome);
        if (!c) throw std::runtime_error(std::string("no column ") + nome);
        return *c;
    }
    static int indice(E& e, const char* nome) {
        return int(&coluna(e, nome) - e.cxGridItens->columns().data());
    }
    static int linhaDe(E& e, int64_t item) {
        db::Query& q = e.Q_Item_Pedido;
        for (int r = 0; r < q.rowCount(); ++r)
            if (q.valueAt(r, q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").index()).asInt() == item) return r;
        return -1;
    }
    static QColor cor(E& e, int64_t item, int papel) {
        return e.cxGridItens->model()
            ->data(e.cxGridItens->model()->index(linhaDe(e, item), 0), papel)
            .value<QColor>();
    }
    // A key as the clerk presses it on the grid: offered to the form's shortcuts first, then pressed.
    static void tecla(E& e, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* v = e.cxGridItens->view();
        QKeyEvent sobrepoe(QEvent::ShortcutOverride, k, m);
        QApplication::sendEvent(v, &sobrepoe);
        if (!sobrepoe.isAccepted()) return;
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(v, &press);
    }
    std::string linhas(int64_t pedido) {
        return sql(
            "SELECT string_agg(CAST(sequencial_item_pedido AS text), ',' ORDER BY sequencial_item_pedido) FROM "
            "ordax_ven.item_pedido "
            "WHERE sequencial_pedido = " +
            std::to_string(pedido));
    }
};

TEST_F(LineGrid, TheGridShowsItsColumnsHiddenKeysAndFooters) {
    edita(5401, [&](E& e) {
        const struct {
            const char* nome;
            const char* campo;
            const char* titulo;
            bool visivel;
        } colunas[] = {
            {"CODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto", true},
            {"NOME", "NOME", "Descrição", true},
            {"DATA_VALIDADE", "DATA_VALIDADE", "Validade", true},
            {"UNIDADES_VENDIDAS", "QUANTIDADE_ITEM_FATOR", "Nº Itens", false},
            {"QUANTIDADE", "QUANTIDADE_ITEM", "Quantidade", true},
            {"PESO", "PESO_ITEM", "Peso", true},
            {"TIPO_UNIDADE_MEDIDA", "TIPO_UNIDADE_MEDIDA", "Und", true},
            {"VALOR_UNITARIO", "VALOR_UNITARIO", "Unitário", true},
            {"PRECO_MINIMO", "PRECO_MINIMO", "Preço Mínimo", false},
            {"VALOR_TOTAL", "VALOR_TOTAL", "Total", true},
            {"QUANTIDADE_ORIGINAL", "QUANTIDADE_ORIGINAL", "Qtde Original", true},
            // Only for the occurrence report.
            {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_EXPEDIDO", "Unidade", false},
        };
        const auto& todas = e.cxGridItens->columns();
        for (size_t i = 0; i < std::size(colunas); ++i) {
            SCOPED_TRACE(colunas[i].nome);
            ASSERT_LT(i, todas.size());
            EXPECT_EQ(todas[i].name, QStringLiteral("cxGridItensDBTV") + colunas[i].nome);
            EXPECT_EQ(todas[i].fieldName, colunas[i].campo);
            EXPECT_EQ(todas[i].caption, colunas[i].titulo);
            EXPECT_EQ(todas[i].visible, colunas[i].visivel);
        }
        EXPECT_EQ(coluna(e, "NUMERO_TABELA").caption, "Código");
        EXPECT_EQ(coluna(e, "DESCRICAO_TABELA").caption, "Tabela de Preço");
        // The keys the line actions read are in the grid, never shown.
        for (const char* chave : {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO", "TOTAL_QUANTIDADE_ITEM",
                                  "SEQUENCIAL_LINHA", "ID_CAMPANHA_FIFO", "SEQUENCIAL_TABELA_PRECO"}) {
            const ui::GridColumn* c = e.cxGridItens->columnByField(chave);
            ASSERT_NE(c, nullptr) << chave;
            EXPECT_FALSE(c->visible) << chave;
        }
        // The footers: the line count, the weights (10 kg, 4 x 0,5, 2 x 0,5, nothing), the values
        // and the original quantities of every line.
        // The footers: the line count, the items (5 boxes of 2 kg, 4 and 2 units, a line cut whole
        // counting 1; the factor counts nothing for it), the weights (10 kg, 4 and 2 units of 0,5,
        // nothing), the values and the original quantities of every line.
        const struct {
            const char* nome;
            const char* texto;
        } rodapes[] = {{"CODIGO_PRODUTO", "4"},   {"UNIDADES_VENDIDAS", "11"},
                       {"QUANTIDADE", "12"},      {"PESO", "13,000"},
                       {"VALOR_TOTAL", "218,00"}, {"QUANTIDADE_ORIGINAL", "21,000"}};
        for (const auto& r : rodapes)
            EXPECT_EQ(e.cxGridItens->footerText(indice(e, r.nome)).toStdString(), r.texto) << r.nome;
        EXPECT_TRUE(e.cxGridItens->footerVisible());
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LineGrid, LinesAreDrawnInTheirColoursAndAPriceBelowTheMinimumShowsTheMessage) {
    const QColor preto(Qt::black), vermelho(Qt::red), verde(0, 128, 0), branco(Qt::white), azul(10, 36, 106);
    for (const bool permite : {false, true}) {
        SCOPED_TRACE(permite ? "may release prices" : "may not release prices");
        edita(5401, [&](E& e) {
            ASSERT_TRUE(vai(e, 54012));
            e.vPERMITE_LIBERAR_PRECO_VENDA = permite;
            // The weight line's minimum lies above its price of 20; the unit line's below its 3.
            e.precosMinimos = {{54011, 25.0}, {54012, 2.0}};
            e.Q_Item_Pedido.recalculate();
            const struct {
                int64_t item;
                QColor fonte, fundo;
            } linhas[] = {{54011, permite ? vermelho : preto, QColor()},
                          {54012, branco, azul},  // the selected line
                          {54013, vermelho, QColor()},
                          {54014, verde, QColor()}};
            for (const auto& l : linhas) {
                EXPECT_EQ(cor(e, l.item, Qt::ForegroundRole), l.fonte) << l.item;
                EXPECT_EQ(cor(e, l.item, Qt::BackgroundRole), l.fundo) << l.item;
            }
            EXPECT_TRUE(e.pnlMensagemGrid->isHidden());
            // The message shows once such a line is painted, and stays.
            e.cxGridItens->view()->viewport()->grab();
            QApplication::processEvents();
            EXPECT_EQ(e.pnlMensagemGrid->isHidden(), !permite);
            // Moving on repaints the line that was selected in its own colours.
            ASSERT_TRUE(vai(e, 54011));
            EXPECT_EQ(cor(e, 54012, Qt::ForegroundRole), preto);
            EXPECT_EQ(cor(e, 54011, Qt::BackgroundRole), azul);
            EXPECT_EQ(cor(e, 54011, Qt::ForegroundRole), permite ? vermelho : branco);
            if (permite) {
                e.PageControl1->setCurrentWidget(e.Tab_Produto);
                e.resize(1100, 700);
                EXPECT_TRUE(e.grab().save(QDir::current().filePath("order_lines_grid.png")));
            }
        });
    }
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LineGrid, TheHintOverTheItemCountShowsOncePerLine) {
    edita(5401, [&](E& e) {
        coluna(e, "UNIDADES_VENDIDAS").visible = true;
        e.cxGridItens->applyColumns();
        e.resize(1100, 700);
        e.show();
        QTableView* v = e.cxGridItens->view();
        QWidget* area = v->viewport();
        const auto move = [&](int linha, const char* nome) {
            const QRect r = v->visualRect(e.cxGridItens->model()->index(linha, indice(e, nome)));
            QMouseEvent m(QEvent::MouseMove, r.center(), area->mapToGlobal(r.center()), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(area, &m);
        };
        const QString dica = "Base de calculo para variação de preços por unidade vendida";
        // Over another column nothing shows; over the item count the hint does.
        move(1, "NOME");
        EXPECT_FALSE(QToolTip::isVisible());
        move(1, "UNIDADES_VENDIDAS");
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), dica);
        QEvent sai(QEvent::Leave);
        QApplication::sendEvent(area, &sai);
        e.hide();
    });
}

TEST_F(LineGrid, ALineWithLotsIsNotCutAndTheMessageNamesItsOwnProduct) {
    edita(5401, [&](E& e) {
        // The grid is on the weight line; the unit line is asked about.
        ASSERT_TRUE(vai(e, 54011));
        const size_t antes = script_->questions().size();
        EXPECT_TRUE(e.ItemExpedidoOuComLote("PICANHA", 54011));
        EXPECT_TRUE(e.ItemExpedidoOuComLote("", 99999));  // a line gone meanwhile
        EXPECT_EQ(script_->questions().size(), antes);
        script_->answer(ui::mrOk);
        EXPECT_FALSE(e.ItemExpedidoOuComLote("PICANHA", 54012));
        EXPECT_EQ(script_->last().text.toStdString(),
                  "ATENÇÃO: O produto 102 - LINGUICA encontra-se em expedição! Não será possível realizar o "
                  "corte de "
                  "produtos.");
        EXPECT_EQ(script_->last().type, ui::DlgType::Information);
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LineGrid, TheLineControlsFollowTheOrderAndTheCurrentLine) {
    // A closed order: only the change button, and the grid cannot be moved through.
    edita(5402, [&](E& e) {
        EXPECT_FALSE(e.B_Adiciona->isEnabled());
        EXPECT_TRUE(e.B_Altera->isEnabled());
        EXPECT_FALSE(e.B_Exclui->isEnabled());
        EXPECT_FALSE(e.btnCortarProdutoPedido->isEnabled());
        EXPECT_FALSE(e.cxGridItens->view()->isEnabled());
    });
    // An open order: a line with lots is changed, not deleted nor cut; the other lines may be.
    edita(5401, [&](E& e) {
        ASSERT_TRUE(vai(e, 54012));
        EXPECT_TRUE(e.B_Altera->isEnabled());
        EXPECT_FALSE(e.B_Exclui->isEnabled());
        EXPECT_FALSE(e.btnCortarProdutoPedido->isEnabled());
        ASSERT_TRUE(vai(e, 54011));
        EXPECT_TRUE(e.B_Exclui->isEnabled());
        EXPECT_TRUE(e.btnCortarProdutoPedido->isEnabled());
        EXPECT_TRUE(e.cxGridItens->view()->isEnabled());
    });
    // Invoiced by method C, moving through the lines changes nothing.
    admin("UPDATE ordax.config_ordax SET calculo_faturamento = 'METODO_C'");
    edita(5401, [&](E& e) {
        e.B_Exclui->setEnabled(true);
        e.B_Altera->setEnabled(false);
        ASSERT_TRUE(vai(e, 54012));
        ASSERT_TRUE(vai(e, 54013));
        EXPECT_TRUE(e.B_Exclui->isEnabled());
        EXPECT_FALSE(e.B_Altera->isEnabled());
    });
    admin("UPDATE ordax.config_ordax SET calculo_faturamento = NULL");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

TEST_F(LineGrid, DeletingALineAsksAndDeletesThroughTheButtonAndTheGridsKeys) {
    edita(5403, [&](E& e) {
        ASSERT_TRUE(vai(e, 54031));
        // No keeps the line.
        script_->answer(ui::mrNo);
        QTest::mouseClick(e.B_Exclui, Qt::LeftButton);
        EXPECT_EQ(script_->last().text.toStdString(), "Deseja excluir registro?");
        EXPECT_EQ(script_->last().type, ui::DlgType::Confirmation);
        EXPECT_EQ(linhas(5403), "54031,54032");
        // Yes deletes it at once; the grid reads the lines again.
        script_->answer(ui::mrYes);
        QTest::mouseClick(e.B_Exclui, Qt::LeftButton);
        EXPECT_EQ(linhas(5403), "54032");
        EXPECT_EQ(e.Q_Item_Pedido.rowCount(), 1);
        EXPECT_EQ(e.realiza_consulta, 0);
        EXPECT_TRUE(e.MainTable->editing());
        // The grid's menu keys: Ctrl+Enter does nothing, Insert is the grid's add and not the form's
        // new order, Ctrl+Del deletes.
        const size_t antes = script_->questions().size();
        tecla(e, Qt::Key_Return, Qt::ControlModifier);
        tecla(e, Qt::Key_Enter, Qt::ControlModifier);
        EXPECT_EQ(script_->questions().size(), antes);
        QString aberto;
        script_->answerForm([&](ui::Form& f) {
            aberto = f.windowTitle();
            return ui::mrCancel;
        });
        tecla(e, Qt::Key_Insert);
        EXPECT_EQ(aberto, "Detalhe Itens");
        EXPECT_EQ(e.MainTable->state(), db::DatasetState::Edit);
        EXPECT_EQ(e.campo("SEQUENCIAL_PEDIDO").asInt(), 5403);
        script_->answer(ui::mrYes);
        tecla(e, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(linhas(5403), "");
        EXPECT_TRUE(e.Q_Item_Pedido.isEmpty());
        // The agent and client stay locked after the last line is deleted, until the next action.
        EXPECT_FALSE(e.DBEdit4->isEnabled());
        EXPECT_FALSE(e.B_Cliente->isEnabled());
        const size_t depois = script_->questions().size();
        QTest::mouseClick(e.B_Exclui, Qt::LeftButton);
        e.itensMenu[2]->trigger();
        EXPECT_EQ(script_->questions().size(), depois);
        EXPECT_EQ(e.realiza_consulta, 1);
        EXPECT_TRUE(e.DBEdit4->isEnabled());
        EXPECT_TRUE(e.B_Cliente->isEnabled());
        EXPECT_TRUE(e.DBEdit1->isEnabled());
    });
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

}  // namespace
}  // namespace ordax::test
