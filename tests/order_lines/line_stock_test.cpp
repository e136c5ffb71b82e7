// The line editor's stock over a real database, in entry mode: the commercial and quota stock boxes,
// the stock notice of a line's save, the pallets and boxes offered for reservation and reserving
// them through their dialogs, and the line's shipping criteria, sales order and destination market.
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

#include "fixture.h"
#include "framework/base_dados.h"
#include "framework/sql_text.h"
#include "framework/tf_pesquisa_global5.h"
#include "platform/db/format.h"
#include "order_lines/core/estoque_item_sql.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto_criterio_expedicao.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_reserva_caixa.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_reserva_pallet.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace ordax::test {
namespace {

using E = orders::TF_DigitacaoPedidoDetalhe;
using F = order_lines::TF_DigitacaoPedidoDetalheProduto;
using Pallets = order_lines::TF_DigitacaoPedidoDetalheReservaPallet;
using Caixas = order_lines::TF_DigitacaoPedidoDetalheReservaCaixa;
using Criterio = order_lines::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

// Products 101 (kilos) and 102 (units) of material 1 in warehouse 31 of company 1. The stock of
// material 1 differs by day: today, the shipping day 5 days ahead and the delivery day 9 days ahead,
// in each stock source. Orders: 5601 ships in 5 days (unit line of 10, reader), 5602 delivers in 9
// days (unit line of 8, reader), 5603 has neither date (unit line, reader), 5604 sells against
// quotas (unit line, reader), 5605 has a manual line, 5606 a campaign line and a kilo line.
void insereDados(PGconn* a) {
    exec(a, R"SQL(
INSERT INTO ordax_mat.material VALUES (1, 'CARNE', 'P');
UPDATE ordax_ven.produto SET codigo_material = 1, principal = 1, tempo_incubacao = 24, sequencial_linha = 7
 WHERE sequencial_produto IN (1, 2);
INSERT INTO ordax_ven.linha_representante VALUES (7, 7002);
INSERT INTO ordax_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('CX', 'CAIXA'), ('UN', 'UNIDADE')
  ON CONFLICT (codigo_unidade_medida) DO UPDATE SET descricao = EXCLUDED.descricao;
INSERT INTO ordax_mat.conversao_unidade VALUES (1, 'CX', 20), (1, 'UN', 1);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido,
                               codigo_material, principal)
  VALUES (3, 103, 'KIT CHURRASCO', 'UN', 1, 3, 0);
UPDATE ordax_ven.produto SET sequencial_linha = 7 WHERE sequencial_produto = 3;
INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto, quantidade_inicial,
                                  preco_tabela, preco_minimo, preco_maximo, preco_promocao, peso_minimo_negociado) VALUES
  (1, 1, 1, 0, 20, 18, 25, 0, 0), (2, 1, 2, 0, 3, 2.8, 3.5, 0, 0), (3, 1, 3, 0, 9, 8, 10, 0, 0);
INSERT INTO ordax_mat.almoxarifado VALUES (31, 1, 'CAMARA 31');
UPDATE ordax_ven.parametros SET almoxarifado_padrao = 31, corte_automatico_pedido = 1, id_camara_separacao = 3,
       dias_maximo_entrega = 30
 WHERE codigo_empresa = 1;
INSERT INTO ordax_mat.saldo_disponivel_estoque VALUES
  (1, 1, current_date, 11, 111), (1, 1, current_date + 5, 10, 15), (1, 1, current_date + 9, 5, 50);
INSERT INTO ordax_mat.saldo_comercial_disponivel VALUES
  (31, 1, current_date, 21, 211), (31, 1, current_date + 5, 25, 250), (31, 1, current_date + 9, 29, 290);
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, utiliza_cota_estoque)
  VALUES (2, 'COTA', 1);
INSERT INTO ordax_ven.cota_venda_produto (id_cota_venda_produto, codigo_empresa, sequencial_produto,
    sequencial_regiao_venda, data_inicial, data_final, quantidade, quantidade_utilizada) VALUES
  (1, 1, 2, NULL, current_date - 1, current_date + 30, 40, 6), (2, 1, 2, 99, current_date - 1, current_date + 30, 500, 0);
)SQL");
    const char* aberto = "fechado = 0, situacao = 'A'";
    const std::string leitor = "modo_embarque";
    exec(a, sqlPedido(5601, 1, std::string(aberto) + ", data_embarque = current_date + 5") +
                sqlItem(56011, 5601, 2, "U", 10, 3, leitor, "'L'") +
                sqlPedido(5602, 1, std::string(aberto) + ", data_entrega = current_date + 9") +
                sqlItem(56021, 5602, 2, "U", 8, 3, leitor, "'L'") + sqlPedido(5603, 1, aberto) +
                sqlItem(56031, 5603, 2, "U", 4, 3, leitor, "'L'") +
                sqlPedido(5604, 1, std::string(aberto) + ", sequencial_categoria_pedido = 2") +
                sqlItem(56041, 5604, 2, "U", 4, 3, leitor, "'L'") + sqlPedido(5605, 1, aberto) +
                sqlItem(56051, 5605, 2, "U", 4, 3, leitor, "'B'") + sqlPedido(5606, 1, aberto) +
                sqlItem(56061, 5606, 2, "U", 4, 3, "modo_embarque, id_campanha_fifo", "'L', 7") +
                sqlItem(56062, 5606, 1, "P", 100, 20, leitor, "'L'") +
                // A kit of three units (one of 101, two of 102) per unit.
                sqlItem(56052, 5605, 3, "U", 2, 9, leitor, "'B'") +
                "INSERT INTO ordax_ven.composicao (id_composicao, sequencial_produto, sequencial_produto_filho, quantidade) "
                "VALUES (1, 3, 1, 1), (2, 3, 2, 2);\n");
}

// Cold stores: 1 for sale, 2 not for sale, 3 the company's separation store. Addresses 11 "RUA A"
// and 12 "RUA B" in store 1, 21 in store 2, 31 in store 3. Pallets of product 102 (5 boxes each
// unless said): 9001 closed at RUA B, 9002 stored at RUA A, 9003 closed at RUA A (2 boxes), 9004
// being built, 9005 in store 2, 9006 in the separation store, 9007 with an open occurrence, 9008
// with a reversed one (1 box). Box numbers are "C" + the lot.
void insereEstoque(PGconn* a) {
    exec(a, R"SQL(
INSERT INTO ordax_mat.camara VALUES (1, 'CAMARA 1', 0), (2, 'CAMARA BLOQUEADA', 1), (3, 'SEPARACAO', 0);
INSERT INTO ordax_mat.endereco_almoxarifado VALUES (11, 'RUA A', 1, 31), (12, 'RUA B', 1, 31), (21, 'RUA Z', 2, 31),
  (31, 'DOCA', 3, 31);
INSERT INTO ordax_pcp.pallet VALUES (9001, 'C', 12), (9002, 'I', 11), (9003, 'C', 11), (9004, 'A', 11),
  (9005, 'C', 21), (9006, 'C', 31), (9007, 'C', 11), (9008, 'C', NULL);
INSERT INTO ordax_ven.lote_separacao_ocorrencia VALUES (1, 9007, 'AVARIA', now(), NULL), (2, 9008, 'AVARIA', now(), now());
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, numero_caixa, id_pallet, id_endereco_almoxarifado,
                                    data_producao, data_validade, quantidade)
SELECT p.id * 10 + n, 102, 'C' || (p.id * 10 + n), p.id, 12, current_date - p.dias, current_date + 60 - n, 2
  FROM (VALUES (9001, 10), (9002, 12), (9004, 10), (9005, 10), (9006, 10), (9007, 10)) AS p(id, dias),
       generate_series(1, 5) AS n;
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, numero_caixa, id_pallet, id_endereco_almoxarifado,
                                    data_producao, data_validade, quantidade) VALUES
  (90031, 102, 'C90031', 9003, NULL, current_date - 20, current_date + 40, 2),
  (90032, 102, 'C90032', 9003, NULL, current_date - 11, current_date + 41, 2),
  (90081, 102, 'C90081', 9008, 11, current_date - 10, current_date + 50, 2);
-- Lots of pallet 9002 each break one condition of their own: 90021 too young by its label date
-- although produced long ago, 90022 printed long ago although produced now, 90023 shipped,
-- 90024 cancelled.
UPDATE ordax_pcp.lote_entrada SET data_etiqueta = now() - interval '2 hours' WHERE id_lote_entrada = 90021;
UPDATE ordax_pcp.lote_entrada SET data_producao = now(), data_impressa = current_date - 12 WHERE id_lote_entrada = 90022;
UPDATE ordax_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 90023;
UPDATE ordax_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 90024;
-- A lot of the product that is no main product.
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, numero_caixa, id_pallet, data_producao, quantidade)
  VALUES (90091, 103, 'C90091', 9001, current_date - 10, 1);
INSERT INTO ordax_pec.destino_abate (id_destino_abate, descricao, sigla, ativo)
  VALUES (1, 'UNIAO EUROPEIA', 'UE', 1), (2, 'CHINA', 'CN', 0), (3, 'MERCADO INTERNO', 'MI', NULL);
INSERT INTO ordax_ven.ordem_venda (id_ordem_venda, codigo_empresa, descricao) VALUES
  (11, 1, 'CONTRATO LINGUICA'), (12, 1, 'CONTRATO PICANHA');
INSERT INTO ordax_ven.ordem_venda_item VALUES (111, 11, 2, 100), (121, 12, 1, 100);
)SQL");
}

class LineStock : public OrdersFixture {
  protected:
    static void SetUpTestSuite() {
        abreSessao([](PGconn* a) {
            insereCadastrosPedidos(a);
            insereDados(a);
            insereEstoque(a);
            exec(a, "UPDATE ordax_fin.especie_cobranca_repres SET pedido_minimo = 0 WHERE codigo_representante = 7002");
            completaCadastrosParaGravar(a);
            exec(a, "UPDATE ordax_rh.funcionario SET visualiza_criterio_expedicao = 1, permite_desativar_validacao = 1 "
                    "WHERE username = 'ORDAX_HOST'");
            exec(a, "INSERT INTO ordax_ven.categoria_pedido_representante (codigo_representante, "
                    "sequencial_categoria_pedido) VALUES (7002, 2)");
        });
        QDir().mkpath("screenshots");
    }

    void TearDown() override {
        admin("DELETE FROM ordax_ven.item_reserva_pallet; DELETE FROM ordax_ven.item_reserva_caixa;"
                      "DELETE FROM ordax_ven.criterio_expedicao; UPDATE ordax.config_ordax SET versao_estoque_comercial = 1;");
        OrdersFixture::TearDown();
    }

    // Opens the order in the order editor as order entry does, lets `olha` work on it and leaves it
    // without saving the header.
    void edita(int64_t pedido, const std::function<void(E&)>& olha) {
        editaPedido(pedido, [&](E& e) {
            e.activateWindow();
            olha(e);
        });
    }

    // The next line editor run: `faz` acts on it as the user does.
    void linha(const std::function<void(F&)>& faz) {
        script_->answerForm([faz](ui::Form& f) {
            auto& l = dynamic_cast<F&>(f);
            l.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&l));
            faz(l);
            return ui::mrCancel;
        });
    }

    // The line editor on line `item` of the order, opened as the change button opens it.
    void olhaLinha(int64_t pedido, int64_t item, const std::function<void(F&)>& olha) {
        edita(pedido, [&](E& e) {
            ASSERT_TRUE(e.Q_Item_Pedido.locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item))) << item;
            linha([&](F& l) {
                olha(l);
                if (l.isVisible()) l.Cancela();
            });
            QTest::mouseClick(e.B_Altera, Qt::LeftButton);
        });
    }

    static void digita(QWidget* campo, const QString& texto) {
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    // Ticks a row's check box with a click in it, as a user does.
    static void clica(ui::DataGrid* grade, int linha, int coluna) {
        ASSERT_GE(linha, 0);
        QTableView* v = grade->view();
        const QModelIndex idx = v->model()->index(linha, coluna);
        v->scrollTo(idx);
        QStyleOptionViewItem opt;
        opt.initFrom(v);
        opt.rect = v->visualRect(idx);
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect caixa = v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, v);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, caixa.center());
    }

    // A column of every row of a dataset, joined with '|'.
    static std::string coluna(db::Dataset& d, const char* campo) {
        std::string s;
        if (!d.active()) return s;
        const db::Bookmark b = d.bookmark();
        for (d.first(); !d.eof(); d.next()) s += (s.empty() ? "" : "|") + d.fieldByName(campo).displayText();
        if (d.bookmarkValid(b)) d.gotoBookmark(b);
        return s;
    }

    void semFalhas() { EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString(); }
};

// --- stock boxes ---

TEST_F(LineStock, StockBoxesShowTheCommercialOrQuotaStockOfTheShippingDay) {
    struct Caso {
        const char* nome;
        int64_t pedido, item;
        int versao;
        bool comercial, cota;
        const char* volumes;
        const char* quantidade;
    };
    const Caso casos[] = {
        {"version 1, shipping date", 5601, 56011, 1, true, false, "10,000", "15,000"},
        {"version 1, delivery date", 5602, 56021, 1, true, false, "5,000", "50,000"},
        {"version 1, today", 5603, 56031, 1, true, false, "11,000", "111,000"},
        {"version 2, shipping date", 5601, 56011, 2, true, false, "25,000", "250,000"},
        {"version 2, delivery date", 5602, 56021, 2, true, false, "29,000", "290,000"},
        {"version 2, today", 5603, 56031, 2, true, false, "21,000", "211,000"},
        // 40 less 6 taken; the quota of another region does not count. Net weight 0.5 each.
        {"quota category", 5604, 56041, 1, false, true, "34,000", "17,000"},
        {"manual line being changed", 5605, 56051, 1, false, false, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        admin("UPDATE ordax.config_ordax SET versao_estoque_comercial = " + std::to_string(c.versao));
        olhaLinha(c.pedido, c.item, [&](F& f) {
            EXPECT_EQ(f.gbEstoqueVirtual->isVisible(), c.comercial);
            EXPECT_EQ(f.gbEstoqueDisponibilidade->isVisible(), c.cota);
            QLabel* volumes = c.cota ? f.lblCotaVolumes : f.lblEstoqueVolumes;
            QLabel* quantidade = c.cota ? f.lblCotaQuantidade : f.lblEstoqueQuantidade;
            if (c.comercial || c.cota) {
                EXPECT_EQ(volumes->text().toStdString(), c.volumes);
                EXPECT_EQ(quantidade->text().toStdString(), c.quantidade);
            }
        });
    }
    semFalhas();
}

TEST_F(LineStock, TheRefreshButtonsReadTheStockAgain) {
    olhaLinha(5601, 56011, [&](F& f) {
        EXPECT_EQ(f.lblEstoqueVolumes->text().toStdString(), "10,000");
        admin("UPDATE ordax_mat.saldo_disponivel_estoque SET qtde_disponivel_producao = 7 "
                      "WHERE data = current_date + 5");
        QTest::mouseClick(f.btnAtualizaEstoque, Qt::LeftButton);
        EXPECT_EQ(f.lblEstoqueVolumes->text().toStdString(), "7,000");
        admin("UPDATE ordax_mat.saldo_disponivel_estoque SET qtde_disponivel_producao = 10 "
                      "WHERE data = current_date + 5");
    });
    olhaLinha(5604, 56041, [&](F& f) {
        EXPECT_EQ(f.lblCotaVolumes->text().toStdString(), "34,000");
        admin("UPDATE ordax_ven.cota_venda_produto SET quantidade_utilizada = 10 WHERE id_cota_venda_produto = 1");
        f.SpeedButton1->click();
        EXPECT_EQ(f.lblCotaVolumes->text().toStdString(), "30,000");
        admin("UPDATE ordax_ven.cota_venda_produto SET quantidade_utilizada = 6 WHERE id_cota_venda_produto = 1");
    });
    semFalhas();
}

// --- the stock notice of a line's save ---

TEST_F(LineStock, TheStockNoticeTellsWhatTheStockCannotCover) {
    const QString aviso =
        "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!";
    const auto avisos = [&] {
        int n = 0;
        for (const auto& q : script_->questions()) n += q.text == aviso;
        return n;
    };
    // A new reader line of 12 against 10 for the shipping day: told, and saved.
    edita(5601, [&](E& e) {
        linha([&](F& f) {
            digita(f.Codigo_Produto, "102");
            QTest::mouseClick(f.btnAtualizaEstoque, Qt::LeftButton);
            EXPECT_EQ(f.lblEstoqueVolumes->text().toStdString(), "10,000");
            digita(f.DBEdit2, "12");
            digita(f.DBEdit3, "3");
            f.pedido().Q_Item_Pedido.fieldByName("MODO_EMBARQUE").setValue(db::Value("L"));
            script_->answer(ui::mrOk);
            QTest::mouseClick(f.B_Grava, Qt::LeftButton);
        });
        const int antes = avisos();
        QTest::mouseClick(e.B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(avisos(), antes + 1);
    });
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = 5601 AND quantidade = 12"), "1");

    // The stored line of 8 changed to 12 against 5 on the delivery day: 8 of its own count.
    const int antes = avisos();
    olhaLinha(5602, 56021, [&](F& f) {
        EXPECT_EQ(f.lblEstoqueVolumes->text().toStdString(), "5,000");
        digita(f.DBEdit2, "12");
        QTest::mouseClick(f.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(avisos(), antes);
    EXPECT_EQ(sql("SELECT quantidade FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = 56021"), "12.000");

    // A manual line, and a company that does not cut automatically, are never told.
    olhaLinha(5605, 56051, [&](F& f) {
        digita(f.DBEdit2, "900");
        QTest::mouseClick(f.B_Grava, Qt::LeftButton);
    });
    admin("UPDATE ordax_ven.parametros SET corte_automatico_pedido = 0 WHERE codigo_empresa = 1");
    olhaLinha(5603, 56031, [&](F& f) {
        digita(f.DBEdit2, "900");
        QTest::mouseClick(f.B_Grava, Qt::LeftButton);
    });
    admin("UPDATE ordax_ven.parametros SET corte_automatico_pedido = 1 WHERE codigo_empresa = 1");
    EXPECT_EQ(avisos(), antes);
    EXPECT_EQ(sql("SELECT string_agg(quantidade::text, ',' ORDER BY sequencial_item_pedido) FROM ordax_ven.item_pedido "
                  "WHERE sequencial_item_pedido IN (56031, 56051)"),
              "900.000,900.000");
    admin("UPDATE ordax_ven.item_pedido SET quantidade = 4 WHERE sequencial_item_pedido IN (56031, 56051);"
                  "UPDATE ordax_ven.item_pedido SET quantidade = 8 WHERE sequencial_item_pedido = 56021;"
                  "DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = 5601 AND sequencial_item_pedido <> 56011");
    semFalhas();
}

// --- candidates ---

// The rows a selection statement offers for a product, searched or not.
std::vector<db::Row> candidatos(db::Connection& c, const db::Statement& s, int produto, const QString& pesquisa = {}) {
    const std::string texto =
        framework::AtivaBlocosTexto(QString::fromStdString(s.text()), {order_lines::kBlocoPesquisa}, !pesquisa.isEmpty())
            .toStdString();
    db::Args args{{"sequencial_produto", db::Value(produto)}};
    if (!pesquisa.isEmpty()) args.push_back({"pesquisa", db::Value(pesquisa.toStdString())});
    std::vector<db::Row> linhas;
    for (const db::Row& r : db::all(c, texto, args)) linhas.push_back(r);
    return linhas;
}

std::string juntos(const std::vector<db::Row>& linhas, const char* campo) {
    std::string s;
    for (const db::Row& r : linhas) s += (s.empty() ? "" : "|") + r[campo].asString();
    return s;
}

TEST_F(LineStock, OnlyLotsThatMayLeaveAreOffered) {
    admin("INSERT INTO ordax_ven.item_reserva_caixa (sequencial_item_pedido, id_lote_entrada) VALUES (56031, 90025)");
    const std::string caixas = juntos(candidatos(framework::base(), order_lines::kSelecaoCaixa, 2), "ID_LOTE_ENTRADA");
    struct Caso {
        const char* condicao;
        const char* lote;
        bool oferecido;
    };
    const Caso casos[] = {
        {"rested by its label date", "90022", true},
        {"too young by its label date", "90021", false},
        {"pallet being built", "90041", false},
        {"cold store not for sale", "90051", false},
        {"the separation cold store", "90061", false},
        {"shipped", "90023", false},
        {"cancelled", "90024", false},
        {"pallet with an open occurrence", "90071", false},
        {"pallet whose occurrence was reversed", "90081", true},
        {"box reserved", "90025", false},
        {"free box", "90011", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(("|" + caixas + "|").find("|" + std::string(c.lote) + "|") != std::string::npos, c.oferecido)
            << c.condicao;
    // Not a main product: nothing.
    EXPECT_TRUE(candidatos(framework::base(), order_lines::kSelecaoCaixa, 3).empty());
    // Oldest first, then by address: pallet 9003's oldest box (20 days), 9002's (12 days), 9003's
    // other (11), then the 10-day boxes at RUA A (9008's, at its own address, its pallet having
    // none) before those at RUA B.
    EXPECT_EQ(caixas, "90031|90022|90032|90081|90011|90012|90013|90014|90015") << caixas;

    // Pallets with the boxes they offer: 9003 (oldest 20 days, 2 boxes), 9002 (12 days, its one box
    // left), 9008 (RUA A, 1 box), 9001 (RUA B, 5 boxes).
    const auto pallets = candidatos(framework::base(), order_lines::kSelecaoPallet, 2);
    EXPECT_EQ(juntos(pallets, "ID_PALLET"), "9003|9002|9008|9001");
    EXPECT_EQ(juntos(pallets, "QUANTIDADE"), "2|1|1|5");
    ASSERT_EQ(pallets.size(), 4u);
    EXPECT_EQ(pallets[0]["DATA_PRODUCAO"].asDate(), db::Date::today().addDays(-20));
    EXPECT_EQ(pallets[0]["DATA_VALIDADE"].asDate(), db::Date::today().addDays(40));
    // A product moved by lot quantity counts the lots' quantities.
    admin("UPDATE ordax_ven.produto SET forma_movimentacao = 'L' WHERE sequencial_produto = 2");
    EXPECT_EQ(juntos(candidatos(framework::base(), order_lines::kSelecaoPallet, 2), "QUANTIDADE"), "4|2|2|10");
    admin("UPDATE ordax_ven.produto SET forma_movimentacao = NULL WHERE sequencial_produto = 2");
    // A searched text is a value: it narrows, and a quote or a wildcard of its own breaks nothing.
    EXPECT_EQ(juntos(candidatos(framework::base(), order_lines::kSelecaoCaixa, 2, "%9001%"), "ID_LOTE_ENTRADA"),
              "90011|90012|90013|90014|90015");
    EXPECT_TRUE(candidatos(framework::base(), order_lines::kSelecaoCaixa, 2, "%' OR '1'='1%").empty());
}

// --- reserving ---

// The row of a selection list holding `valor` in `campo`, or -1.
int linhaDe(db::Dataset& d, const char* campo, const std::string& valor) {
    int i = 0;
    for (d.first(); !d.eof(); d.next(), ++i)
        if (d.fieldByName(campo).asString() == valor) return i;
    return -1;
}

TEST_F(LineStock, PalletsReserveWhatTheLineStillMisses) {
    // The line of 10 holds 4 already (on a pallet no longer offered).
    admin("INSERT INTO ordax_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, quantidade_reservada) "
          "VALUES (56011, 9004, 4)");
    olhaLinha(5601, 56011, [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        EXPECT_EQ(f.lblTotalItem->text().toStdString(), "Total do Ítem: 10");
        EXPECT_EQ(f.lblFaltam->text().toStdString(), "Faltam: 06");
        std::string titulo, colunas;
        script_->answerForm([&](ui::Form& form) {
            auto& d = dynamic_cast<Pallets&>(form);
            titulo = d.windowTitle().toStdString();
            colunas = coluna(d.Q_Selecao, "ID_PALLET");
            // Pallets 9001 (5) and 9003 (2) are picked with the mouse; 9003 is taken by another clerk
            // meanwhile, so 9001 gives its 5 and 9008 the one still missing. 9002, unpicked, stays.
            clica(d.DBGridSelecao, linhaDe(d.Q_Selecao, "ID_PALLET", "9001"), 0);
            clica(d.DBGridSelecao, linhaDe(d.Q_Selecao, "ID_PALLET", "9003"), 0);
            clica(d.DBGridSelecao, linhaDe(d.Q_Selecao, "ID_PALLET", "9008"), 0);
            admin("INSERT INTO ordax_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, quantidade_reservada) "
                  "VALUES (56031, 9003, 2)");
            d.grab().save("screenshots/line_stock_pallets.png");
            script_->answer(ui::mrYes);
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return ui::mrOk;
        });
        QTest::mouseClick(f.btnReservaPallet, Qt::LeftButton);
        EXPECT_EQ(titulo, "Detalhe - Seleção de Pallet");
        EXPECT_EQ(colunas, "9003|9002|9008|9001");
        EXPECT_EQ(script_->questions().back().text.toStdString(), "Deseja incluir os Pallet's selecionados na reserva?");
        // The list's order decides: 9003 first (skipped, another line has it), 9008 the 1 it
        // holds, 9001 the rest of what is missing.
        EXPECT_EQ(sql("SELECT string_agg(id_pallet || ':' || quantidade_reservada::int, ',' ORDER BY id_item_reserva_pallet) "
                      "FROM ordax_ven.item_reserva_pallet WHERE sequencial_item_pedido = 56011"),
                  "9004:4,9008:1,9001:5");
        EXPECT_EQ(f.lblFaltam->text().toStdString(), "Faltam: 0");
        EXPECT_EQ(coluna(f.Q_ReservaPallet, "ID_PALLET"), "9004|9008|9001");
        EXPECT_EQ(coluna(f.Q_ReservaPallet, "CAMARA_DESCRICAO"), "CAMARA 1||CAMARA 1");
        f.grab().save("screenshots/line_stock_criteria_tab.png");

        // Fully reserved: "&Reservar" inserts nothing and closes.
        script_->answerForm([&](ui::Form& form) {
            auto& d = dynamic_cast<Pallets&>(form);
            clica(d.DBGridSelecao, 0, 0);
            script_->answer(ui::mrYes);
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            return ui::mrOk;
        });
        QTest::mouseClick(f.btnReservaPallet, Qt::LeftButton);
        EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.item_reserva_pallet WHERE sequencial_item_pedido = 56011"), "3");

        // Removing one asks first: No keeps it, Yes removes it.
        ASSERT_TRUE(f.Q_ReservaPallet.locate("ID_PALLET", db::Value(9001)));
        script_->answer(ui::mrNo);
        QTest::mouseClick(f.btnExcluiReservaPallet, Qt::LeftButton);
        EXPECT_EQ(script_->questions().back().text.toStdString(), "Deseja excluir o Pallet da reserva?");
        EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.item_reserva_pallet WHERE sequencial_item_pedido = 56011"), "3");
        ASSERT_TRUE(f.Q_ReservaPallet.locate("ID_PALLET", db::Value(9001)));
        script_->answer(ui::mrYes);
        QTest::mouseClick(f.btnExcluiReservaPallet, Qt::LeftButton);
        EXPECT_EQ(coluna(f.Q_ReservaPallet, "ID_PALLET"), "9004|9008");
        EXPECT_EQ(f.lblFaltam->text().toStdString(), "Faltam: 05");
    });
    semFalhas();
}

TEST_F(LineStock, BoxesAreReservedWithoutLimitAndLeaveBothLists) {
    olhaLinha(5603, 56031, [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        std::string marcados, antesDaPesquisa;
        script_->answerForm([&](ui::Form& form) {
            auto& d = dynamic_cast<Caixas&>(form);
            EXPECT_EQ(d.windowTitle().toStdString(), "Detalhe - Seleção de Caixas");
            antesDaPesquisa = coluna(d.Q_Selecao, "ID_LOTE_ENTRADA");
            // A search narrows the list; "Selecionar Todos" marks what it shows. The search text
            // is a value, never part of the statement.
            QTest::keyClicks(d.Word_Search, "C9001");
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
            QTest::mouseClick(d.b_SelecionarTodos, Qt::LeftButton);
            marcados = coluna(d.Q_Selecao, "SELECIONADO");
            d.Word_Search->setText("x' OR 'a'='a");
            QTest::mouseClick(d.B_Pesquisa, Qt::LeftButton);
            EXPECT_TRUE(d.Q_Selecao.isEmpty());
            d.Word_Search->setText("C9001");
            QTest::mouseClick(d.B_Pesquisa, Qt::LeftButton);
            QTest::mouseClick(d.b_SelecionarTodos, Qt::LeftButton);
            QTest::mouseClick(d.b_DesmarcarTodos, Qt::LeftButton);
            EXPECT_EQ(coluna(d.Q_Selecao, "SELECIONADO"), "0|0|0|0|0");
            QTest::mouseClick(d.b_SelecionarTodos, Qt::LeftButton);
            script_->answer(ui::mrYes);
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            return ui::mrOk;
        });
        QTest::mouseClick(f.btnReservaCaixa, Qt::LeftButton);
        EXPECT_EQ(antesDaPesquisa, "90031|90022|90025|90032|90081|90011|90012|90013|90014|90015");
        EXPECT_EQ(marcados, "1|1|1|1|1");
        EXPECT_EQ(script_->questions().back().text.toStdString(), "Deseja incluir as Caixas selecionados na reserva?");
        // Five boxes on a line of 4: no limit.
        EXPECT_EQ(coluna(f.Q_ReservaCaixa, "ID_LOTE_ENTRADA"), "90011|90012|90013|90014|90015");
        EXPECT_EQ(coluna(f.Q_ReservaCaixa, "ENDERECO_DESCRICAO"), "RUA B|RUA B|RUA B|RUA B|RUA B");
        EXPECT_EQ(f.lblFaltam->text().toStdString(), "Faltam: 0");
        // Reserved boxes leave both lists: pallet 9001 offers nothing any more.
        EXPECT_EQ(juntos(candidatos(framework::base(), order_lines::kSelecaoPallet, 2), "ID_PALLET"), "9003|9002|9008");
        EXPECT_EQ(juntos(candidatos(framework::base(), order_lines::kSelecaoCaixa, 2), "ID_LOTE_ENTRADA"),
                  "90031|90022|90025|90032|90081");
        ASSERT_TRUE(f.Q_ReservaCaixa.locate("ID_LOTE_ENTRADA", db::Value(90013)));
        script_->answer(ui::mrYes);
        QTest::mouseClick(f.btnExcluiReservaCaixa, Qt::LeftButton);
        EXPECT_EQ(script_->questions().back().text.toStdString(), "Deseja excluir a Caixa da reserva?");
        EXPECT_EQ(coluna(f.Q_ReservaCaixa, "ID_LOTE_ENTRADA"), "90011|90012|90014|90015");
    });
    semFalhas();
}

TEST_F(LineStock, ANewLineIsSavedBeforeItsReservationAndTakesThemWhenDeleted) {
    edita(5603, [&](E& e) {
        linha([&](F& f) {
            digita(f.Codigo_Produto, "102");
            digita(f.DBEdit2, "3");
            digita(f.DBEdit3, "3");
            f.PageControl1->setCurrentWidget(f.TabSheet2);
            std::string linhaNoBanco;
            script_->answerForm([&](ui::Form& form) {
                auto& d = dynamic_cast<Caixas&>(form);
                linhaNoBanco = sql("SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = 5603");
                clica(d.DBGridSelecao, 0, 0);
                script_->answer(ui::mrYes);
                QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                return ui::mrOk;
            });
            QTest::mouseClick(f.btnReservaCaixa, Qt::LeftButton);
            EXPECT_EQ(linhaNoBanco, "2");
            EXPECT_EQ(f.pedido().Q_Item_Pedido.state(), db::DatasetState::Edit);
            EXPECT_EQ(f.lblFaltam->text().toStdString(), "Faltam: 02");
            // Nothing else typed: leaving asks nothing.
            QTest::mouseClick(f.exitButton(), Qt::LeftButton);
            EXPECT_FALSE(f.isVisible());
        });
        QTest::mouseClick(e.B_Adiciona, Qt::LeftButton);
    });
    const std::string nova =
        sql("SELECT sequencial_item_pedido FROM ordax_ven.item_pedido WHERE sequencial_pedido = 5603 AND quantidade = 3");
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.item_reserva_caixa WHERE sequencial_item_pedido = " + nova), "1");
    admin("INSERT INTO ordax_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, quantidade, criterio) "
          "VALUES (nextval('ordax_ven.sq_criterio_expedicao'), " + nova + ", 1, 'L')");
    // A deleted line takes its reservations and criteria with it.
    exec(session_, "DELETE FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = " + nova);
    EXPECT_EQ(sql("SELECT (SELECT count(*) FROM ordax_ven.item_reserva_caixa) + (SELECT count(*) FROM "
                  "ordax_ven.criterio_expedicao WHERE sequencial_item_pedido = " + nova + ")"),
              "0");
    semFalhas();
}

// --- shipping criteria ---

TEST_F(LineStock, CriteriaOfAUnitLineStayWithinItsQuantityInUnits) {
    // Types a rule's quantity (and its lot when given; the final date as the dialog's date box holds
    // it) and saves it; true when the dialog saved. A refused rule is told (`recusa`) and then
    // dropped with "&Sair".
    const auto regra = [&](F& f, QPushButton* botao, bool recusa, const QString& quantidade,
                           std::optional<db::Date> final_ = {}, const QString& lote = {}) {
        bool aberto = false;
        script_->answerForm([&](ui::Form& form) {
            auto& d = dynamic_cast<Criterio&>(form);
            EXPECT_EQ(d.windowTitle().toStdString(), "Detalhes Critério Expedição");
            // The dialog's boxes edit the line editor's criteria row (a second modal window does
            // not take the focus offscreen, so the row takes the values as its boxes would).
            db::Query& c = f.Q_CriterioExpedicao;
            if (final_) c.fieldByName("DATA_FINAL").setValue(db::Value(*final_));
            if (!lote.isEmpty()) c.fieldByName("NUMERO_LOTE").setText(lote.toStdString());
            if (!quantidade.isNull()) c.fieldByName("QUANTIDADE").setText(quantidade.toStdString());
            if (recusa) script_->answer(ui::mrOk);
            QTest::mouseClick(d.B_Grava, Qt::LeftButton);
            aberto = d.isVisible();
            if (aberto) {
                script_->answer(ui::mrNo);
                QTest::mouseClick(d.exitButton(), Qt::LeftButton);
            }
            return ui::mrCancel;
        });
        QTest::mouseClick(botao, Qt::LeftButton);
        return !aberto;
    };
    const auto regras = [&](int64_t item) {
        return sql("SELECT string_agg(concat_ws(':', criterio, quantidade::int, data_inicial - current_date, "
                   "data_final - current_date, numero_lote), ',' ORDER BY id_criterio_expedicao) "
                   "FROM ordax_ven.criterio_expedicao WHERE sequencial_item_pedido = " + std::to_string(item));
    };
    const auto ultimaMensagem = [&] { return script_->questions().back().text.toStdString(); };

    olhaLinha(5601, 56011, [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        // Equal dates pass (today, as the dialog proposes); 6 and 4 fill the line of 10.
        EXPECT_TRUE(regra(f, f.B_Adiciona, false, "6"));
        EXPECT_TRUE(regra(f, f.B_Adiciona, false, "4"));
        EXPECT_EQ(regras(56011), "P:6:0:0,P:4:0:0");
        EXPECT_FALSE(f.RBDataProducao->isEnabled());
        EXPECT_TRUE(f.RBDataProducao->isChecked());
        EXPECT_TRUE(f.DBGrid1->columnByField("DATA_INICIAL")->visible);
        EXPECT_FALSE(f.DBGrid1->columnByField("QUANTIDADE")->visible);
        // A third of 1 would take 11.
        EXPECT_FALSE(regra(f, f.B_Adiciona, true, "1"));
        EXPECT_EQ(script_->questions()[script_->questions().size() - 2].text.toStdString(),
                  "Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10)!!\n\n"
                  "Obs: Aqui é considerado a quantidade da composição do produto.");
        // The 6 changed to 7 takes 11; to 5 it passes.
        ASSERT_TRUE(f.Q_CriterioExpedicao.locate("QUANTIDADE", db::Value(6)));
        EXPECT_FALSE(regra(f, f.B_Altera, true, "7"));
        ASSERT_TRUE(f.Q_CriterioExpedicao.locate("QUANTIDADE", db::Value(6)));
        EXPECT_TRUE(regra(f, f.B_Altera, false, "5"));
        EXPECT_EQ(regras(56011), "P:5:0:0,P:4:0:0");
        // A final date before the initial one is refused; so is a unit line's rule without quantity.
        EXPECT_FALSE(regra(f, f.B_Adiciona, true, "1", db::Date::today().addDays(-1)));
        EXPECT_EQ(script_->questions()[script_->questions().size() - 2].text.toStdString(),
                  "Data Inicial Deve Ser Menor Que a Data Final");
        EXPECT_FALSE(regra(f, f.B_Adiciona, true, QString()));
        EXPECT_EQ(script_->questions()[script_->questions().size() - 2].text.toStdString(),
                  "Quantidade Deve Ser Preenchida.");
        // Deleting asks first.
        ASSERT_TRUE(f.Q_CriterioExpedicao.locate("QUANTIDADE", db::Value(4)));
        script_->answer(ui::mrYes);
        QTest::mouseClick(f.B_Exclui, Qt::LeftButton);
        EXPECT_EQ(regras(56011), "P:5:0:0");
        f.grab().save("screenshots/line_stock_criteria.png");
    });

    // With neither radio a rule goes by lot: the lot is required, no dates are kept.
    olhaLinha(5603, 56031, [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        EXPECT_TRUE(f.RBDataProducao->isEnabled());
        f.RBDataProducao->setAutoExclusive(false);
        f.RBDataProducao->setChecked(false);
        f.RBDataProducao->setAutoExclusive(true);
        EXPECT_FALSE(regra(f, f.B_Adiciona, true, "2"));
        EXPECT_EQ(script_->questions()[script_->questions().size() - 2].text.toStdString(),
                  "Número do Lote dev ser Preenchido.");
        EXPECT_TRUE(regra(f, f.B_Adiciona, false, "2", {}, "L-77"));
        EXPECT_EQ(regras(56031), "L:2:L-77");
        EXPECT_FALSE(f.RBDataProducao->isEnabled());
        EXPECT_FALSE(f.RBDataProducao->isChecked() || f.RbDataValidade->isChecked());
        EXPECT_FALSE(f.DBGrid1->columnByField("DATA_INICIAL")->visible);
        EXPECT_TRUE(f.DBGrid1->columnByField("QUANTIDADE")->visible);
    });

    // A kit of 3 units per unit: a line of 2 takes rules up to 6; kilo lines have no ceiling.
    olhaLinha(5605, 56052, [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        EXPECT_FALSE(regra(f, f.B_Adiciona, true, "7"));
        EXPECT_TRUE(regra(f, f.B_Adiciona, false, "6"));
    });
    olhaLinha(5606, 56062, [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        EXPECT_TRUE(regra(f, f.B_Adiciona, false, "500"));
    });
    EXPECT_EQ(regras(56052), "P:6:0:0");
    EXPECT_EQ(regras(56062), "P:500:0:0");

    // Automatic rules are neither changed nor deleted, and set the radios; a campaign line gets
    // no rule by hand.
    admin("INSERT INTO ordax_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, data_inicial, "
          "data_final, quantidade, criterio, automatico) VALUES (nextval('ordax_ven.sq_criterio_expedicao'), 56021, "
          "current_date, current_date + 3, 8, 'V', 1)");
    olhaLinha(5602, 56021, [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        EXPECT_TRUE(f.RbDataValidade->isChecked());
        EXPECT_FALSE(f.RbDataValidade->isEnabled());
        script_->answer(ui::mrYes);
        QTest::mouseClick(f.B_Altera, Qt::LeftButton);
        EXPECT_EQ(ultimaMensagem(), "Critério de Expedição incluido automaticamente, não será possível Alterar !");
        script_->answer(ui::mrYes);
        QTest::mouseClick(f.B_Exclui, Qt::LeftButton);
        EXPECT_EQ(ultimaMensagem(), "Critério de Expedição incluido automaticamente, não será possível Excluir !");
    });
    EXPECT_EQ(regras(56021), "V:8:0:3");
    olhaLinha(5606, 56061, [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        script_->answer(ui::mrYes);
        QTest::mouseClick(f.B_Adiciona, Qt::LeftButton);
        EXPECT_EQ(ultimaMensagem(), "Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
    });
    EXPECT_EQ(regras(56061), "");
    semFalhas();
}

// --- sales order and destination market ---

TEST_F(LineStock, SalesOrderAndDestinationMarket) {
    admin("UPDATE ordax_ven.produto SET tipo_classificacao = 'CCO' WHERE sequencial_produto = 2");
    olhaLinha(5601, 56011, [&](F& f) {
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        const auto campo = [&](const char* nome) -> db::Field& { return f.pedido().Q_Item_Pedido.fieldByName(nome); };
        // The lookup lists the sales orders holding the line's product; a choice fills the box.
        std::string ordens;
        script_->answerForm([&](ui::Form& l) {
            auto& p = dynamic_cast<framework::TF_PesquisaGlobal5&>(l);
            ordens = coluna(p.Query, "Código");
            return ui::mrOk;
        });
        QTest::mouseClick(f.b_OrdemVenda, Qt::LeftButton);
        EXPECT_EQ(ordens, "11");
        EXPECT_EQ(campo("DESC_ORDEM_VENDA").asString(), "CONTRATO LINGUICA");
        // The switch clears and disables the sales order.
        QTest::mouseClick(f.DBCheckBox2, Qt::LeftButton, {}, QPoint(5, f.DBCheckBox2->height() / 2));
        EXPECT_FALSE(f.DBEdit9->isEnabled());
        EXPECT_FALSE(f.b_OrdemVenda->isEnabled());
        EXPECT_TRUE(campo("ID_ORDEM_VENDA").isNull());
        EXPECT_TRUE(campo("DESC_ORDEM_VENDA").isNull());
        QTest::mouseClick(f.DBCheckBox2, Qt::LeftButton, {}, QPoint(5, f.DBCheckBox2->height() / 2));
        EXPECT_TRUE(f.DBEdit9->isEnabled());

        // Destinations: an active one (or one without the flag) is taken, an inactive one refused
        // and cleared.
        EXPECT_TRUE(f.dbedtDestinoAbate->isVisible());
        digita(f.dbedtDestinoAbate, "3");
        EXPECT_EQ(campo("DESCRICAO_DESTINO_ABATE").asString(), "MERCADO INTERNO");
        script_->answer(ui::mrOk);
        digita(f.dbedtDestinoAbate, "2");
        EXPECT_EQ(script_->questions().back().text.toStdString(), "Destino Abate não cadastrado ou inativo!");
        EXPECT_TRUE(campo("ID_DESTINO_ABATE").isNull());
        std::string destinos;
        script_->answerForm([&](ui::Form& l) {
            auto& p = dynamic_cast<framework::TF_PesquisaGlobal5&>(l);
            destinos = coluna(p.Query, "Sigla");
            return ui::mrCancel;
        });
        QTest::mouseClick(f.btnDestinoAbate, Qt::LeftButton);
        EXPECT_EQ(destinos, "UE|MI");
    });
    admin("UPDATE ordax_ven.produto SET tipo_classificacao = NULL WHERE sequencial_produto = 2");
    semFalhas();
}

}  // namespace
}  // namespace ordax::test
