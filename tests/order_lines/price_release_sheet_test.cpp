// The price-release sheet: opened from the release list's "Planilha de Liberação", its header chain
// from the client, its product list of default and released products for one set of terms and span,
// the rows saved as a clerk types them into the grid (one release per product and span, under the
// user's authority, two clerks at once giving one), the delete, and the default products' dialog.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <functional>
#include <thread>

#include "framework/base_dados.h"
#include "framework/lookup_form.h"
#include "framework/tf_pesquisa_global5.h"
#include "order_lines/core/regras_liberacao_preco.h"
#include "order_lines/core/regras_liberacao_preco_produto.h"
#include "order_lines/price_release/tf_liberacao_preco.h"
#include "order_lines/price_release/tf_liberacao_preco_produto.h"
#include "order_lines/price_release/tf_liberacao_preco_produto_padrao.h"
#include "pedidos.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/num_edit.h"
#include "support/module_fixture.h"

namespace ordax::test {
namespace {

using order_lines::TF_LiberacaoPreco;
using order_lines::TF_LiberacaoPrecoProduto;
using order_lines::TF_LiberacaoPrecoProdutoPadrao;
using Kind = ui::ScriptedInteraction::Kind;

// Client 7001 (agent 7002, own table 1) and client 7004 without agent; client 7005 and agent 7006
// inactive. Table 1 ("CA", condition "30" only), table 4 by unit ("UN"), table 5 priced by quantity
// (30 from 0, 25 from 100). Products 2 (LINGUICA) and 3 (ALCATRA) are default products; product 4
// (COSTELA) is priced 100. The host's user releases up to 10 % or R$ 5,00.
void cadastrosPlanilha(PGconn* a) {
    insereCadastrosPedidos(a);
    exec(a, R"SQL(
UPDATE ordax_ven.tabela_preco SET tipo_preco = 'CA', codigo_empresa = 1 WHERE sequencial_tabela_preco = 1;
INSERT INTO ordax_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco,
    variacao_unidade_vendida, codigo_empresa) VALUES
  (4, 4, 'TABELA UNIDADE', 'UN', 0, 1), (5, 5, 'TABELA QUANTIDADE', 'CA', 1, 1);
INSERT INTO ordax_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento) VALUES
  (1, 1), (5, 1);
INSERT INTO ordax_ven.condicao_pagamento VALUES (2, '60', '60 DIAS');
INSERT INTO ordax_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento, principal)
  VALUES (1, 1, 1), (1, 2, 0);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida) VALUES
  (3, 103, 'ALCATRA', 'KG'), (4, 104, 'COSTELA', 'KG');
INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto,
    quantidade_inicial, preco_tabela, preco_minimo) VALUES
  (6001, 1, 1, 0, 20, 20), (6002, 1, 2, 0, 3, 3), (6003, 1, 3, 0, 8, 7.5), (6004, 1, 4, 0, 100, 100),
  (6005, 4, 1, 0, 19, 19), (6006, 5, 1, 0, 30, 30), (6007, 5, 1, 100, 25, 25);
UPDATE ordax_fin.cliente SET sequencial_tabela_preco = 1 WHERE codigo_cliente = 7001;
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, ativa) VALUES
  (7005, 7005, 'CLIENTE INATIVO', 0), (7006, 7006, 'AGENTE INATIVO', 0);
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, tipo_pessoa, sequencial_situacao_cliente) VALUES
  (7005, 7005, 'J', 1);
INSERT INTO ordax_fin.representante VALUES (7006, 7006);
INSERT INTO ordax_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (7001, 7002), (7005, 7002);
INSERT INTO ordax_ven.tabela_preco_representante VALUES (7002, 1), (7002, 4), (7002, 5);
INSERT INTO ordax_ven.faixa_liberacao_preco VALUES (1, 'ATE 10%', 0, 10, 'P'), (2, 'ATE R$ 5', 0, 5, 'V');
INSERT INTO ordax_ven.faixa_liberacao_preco_user VALUES (1, 'ORDAX_HOST'), (2, 'ORDAX_HOST');
INSERT INTO ordax_ven.liberacao_preco_produto VALUES (1, 2), (2, 3);
SELECT setval('ordax_ven.sq_liberacao_preco', 1000);
SELECT setval('ordax_ven.sq_liberacao_preco_produto', 10);
)SQL");
}

void ativa(QWidget& w) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

class PriceReleaseSheet : public ModuleFixture {
  protected:
    static void SetUpTestSuite() { abreSessao(cadastrosPlanilha); }

    void TearDown() override {
        admin("DELETE FROM ordax_ven.liberacao_preco");
        admin("UPDATE ordax_rh.funcionario SET permite_prec_fora_fx_liberacao = 0");
        ModuleFixture::TearDown();
    }

    // The release list created as the module creates it, its sheet button clicked; `trabalha` works
    // on the sheet while it runs, then the sheet is closed with "Sair".
    void naPlanilha(const std::function<void(TF_LiberacaoPrecoProduto&)>& trabalha) {
        TF_LiberacaoPreco lista;
        lista.defineEmpresa(db::Value(int64_t(1)));
        script_->answerForm([&](ui::Form& f) {
            auto& p = dynamic_cast<TF_LiberacaoPrecoProduto&>(f);
            ativa(p);
            trabalha(p);
            QTest::mouseClick(p.B_Sair, Qt::LeftButton);
            return p.modalResult();
        });
        QTest::mouseClick(lista.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }

    // Types into a header field and leaves it with Tab; the field is reached without running the
    // exit of the one left before (a refused field keeps the focus until the clerk mends it).
    static void digita(QWidget* campo, const QString& texto) {
        {
            ui::FocusRefusal calado;
            campo->setFocus();
        }
        if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        if (!texto.isEmpty()) QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    // Leaves a field for `destino` (a date edit keeps Tab for its day, month and year).
    static void sai(QWidget* campo, QWidget* destino) {
        {
            ui::FocusRefusal calado;
            campo->setFocus();
        }
        destino->setFocus();
    }

    // The sheet on client 7001 (agent 7002, table 1, condition "30") for today.
    static void cliente7001(TF_LiberacaoPrecoProduto& p) { digita(p.NumEdit2, "7001"); }

    // Types into a grid cell of the current row and hands the text over with Enter.
    static void celula(TF_LiberacaoPrecoProduto& p, const char* campo, const QString& texto) {
        ui::DataGrid* g = p.DTVProduto;
        int coluna = -1;
        for (size_t i = 0; i < g->columns().size(); ++i)
            if (g->columns()[i].fieldName == QLatin1String(campo)) coluna = int(i);
        ASSERT_GE(coluna, 0) << campo;
        const QModelIndex i = g->model()->index(p.Q_Produtos.currentRow(), coluna);
        g->view()->setFocus();
        g->view()->setCurrentIndex(i);
        g->view()->edit(i);
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr) << campo;
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // A new row through the new-row line: its code, then its released price; Enter in the
    // commission saves it and starts the next row.
    static void linhaNova(TF_LiberacaoPrecoProduto& p, const QString& codigo, const QString& liberado) {
        QTest::mouseClick(p.DTVProduto->newRowLine(), Qt::LeftButton);
        ASSERT_EQ(p.Q_Produtos.state(), db::DatasetState::Insert);
        celula(p, "CODIGO_PRODUTO", codigo);
        if (p.Q_Produtos.state() != db::DatasetState::Insert) return;  // the code was refused
        celula(p, "PRECO_LIBERADO", liberado);
        celula(p, "COMISSAO", "0");
    }

    // The row of a product code in the sheet's list.
    static bool vaiPara(TF_LiberacaoPrecoProduto& p, const char* codigo) {
        return p.Q_Produtos.locate("CODIGO_PRODUTO", db::Value(std::string(codigo)));
    }

    // The sheet's rows as "code/default/table price/released".
    static std::string lista(TF_LiberacaoPrecoProduto& p) {
        std::string s;
        auto& q = p.Q_Produtos;
        for (int r = 0; r < q.rowCount(); ++r) {
            const auto texto = [&](const char* c) {
                const db::Value v = q.valueAt(r, q.fieldByName(c).index());
                return v.isNull() ? std::string("-") : QString::number(v.asDouble(), 'g', 10).toStdString();
            };
            s += (s.empty() ? "" : " | ") + q.valueAt(r, q.fieldByName("CODIGO_PRODUTO").index()).asString() +
                 "/" + texto("PADRAO") + "/" + texto("PRECO_ANTERIOR") + "/" + texto("PRECO_LIBERADO");
        }
        return s;
    }

    std::string liberacoes(const std::string& colunas) {
        return sql("SELECT coalesce(string_agg(" + colunas +
                   ", ' | ' ORDER BY id_liberacao_preco), '') FROM ordax_ven.liberacao_preco");
    }

    // A release of the sheet's terms (company 1, client 7001, agent 7002, table 1, condition 1)
    // from `inicio` to `fim` days from today.
    void libera(int id, int produto, double liberado, int inicio, int fim, const char* condicao = "1",
                double anterior = 20) {
        admin(
            "INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
            "codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, "
            "sequencial_produto, "
            "preco_anterior, preco_liberado, data_vencimento, data_vencimento_final, venda_liberada) VALUES "
            "(" +
            std::to_string(id) + ", 1, 7001, 7002, 1, " + condicao + ", " + std::to_string(produto) + ", " +
            std::to_string(anterior) + ", " + std::to_string(liberado) + ", current_date + " +
            std::to_string(inicio) + ", current_date + " + std::to_string(fim) + ", 0)");
    }

    QString ultimaPergunta() const {
        return script_->questions().empty() ? QString() : script_->questions().back().text;
    }
};

TEST_F(PriceReleaseSheet, TheHeaderChainFromTheClient) {
    naPlanilha([&](TF_LiberacaoPrecoProduto& p) {
        EXPECT_EQ(p.windowTitle(), "Planilha de Liberação");
        EXPECT_EQ(p.dblEmpresa->currentText().toStdString(),
                  sql("SELECT concat('(01) ', razao_social) FROM "
                      "ordax_fis.empresa WHERE codigo_empresa = 1"));
        EXPECT_FALSE(p.B_Adiciona->isEnabled());
        EXPECT_FALSE(p.B_Exclui->isEnabled());
        struct Caso {
            const char* caso;
            QWidget* campo;
            const char* texto;
            const char* mensagem;  // empty: none
            std::function<void()> confere;
        } casos[] = {
            {"a client brings his agent, its first table and the first condition allowed", p.NumEdit2, "7001",
             "",
             [&] {
                 EXPECT_EQ(p.NumEdit1->text(), "7002");
                 EXPECT_EQ(p.lblNomeRepresentante->text(), "AGENTE");
                 EXPECT_EQ(p.NumEdit3->text(), "1");
                 EXPECT_EQ(p.lblDescricaoTabela->text(), "TABELA PADRAO");
                 EXPECT_EQ(p.NumEdit4->text(), "30");
                 EXPECT_EQ(p.lblDescricaoCondicao->text(), "30 DIAS");
                 EXPECT_EQ(p.cabecalho().v_codigo_cliente, 7001);
                 EXPECT_EQ(p.cabecalho().v_sequencial_condicao_pagamento, 1);
                 EXPECT_TRUE(p.B_Adiciona->isEnabled());
             }},
            {"a client without agent", p.NumEdit2, "7004", order_lines::kClienteSemRepresentante, [] {}},
            {"an inactive client", p.NumEdit2, "7005", order_lines::kClienteInativoLiberacao,
             [&] { EXPECT_EQ(p.cabecalho().v_codigo_cliente, 0); }},
            {"the client again", p.NumEdit2, "7001", "", [] {}},
            {"an inactive agent", p.NumEdit1, "7006", order_lines::kAgenteInativoLiberacao,
             [&] { EXPECT_EQ(p.cabecalho().v_codigo_representante, 0); }},
            {"the agent again", p.NumEdit1, "7002", "",
             [&] { EXPECT_EQ(p.cabecalho().v_codigo_representante, 7002); }},
            {"an unknown table takes the client's own", p.NumEdit3, "99", "",
             [&] {
                 EXPECT_EQ(p.NumEdit3->text(), "1");
                 EXPECT_EQ(p.cabecalho().v_sequencial_tabela_preco, 1);
             }},
            {"a condition that does not exist", p.NumEdit4, "77", order_lines::kCondicaoInexistentePlanilha,
             [&] {
                 EXPECT_EQ(script_->questions().back().kind, Kind::MessageBox);
                 EXPECT_EQ(script_->questions().back().caption, "Atenção");
                 EXPECT_EQ(p.cabecalho().v_sequencial_condicao_pagamento, 0);
             }},
            {"a condition the table does not take", p.NumEdit4, "60",
             order_lines::kCondicaoNaoCadastradaTabela,
             [&] {
                 EXPECT_EQ(script_->questions().back().type, ui::DlgType::Warning);
                 EXPECT_EQ(p.lblDescricaoCondicao->text(), "");
             }},
            {"the condition again", p.NumEdit4, "30", "",
             [&] { EXPECT_EQ(p.cabecalho().v_sequencial_condicao_pagamento, 1); }},
            {"a table by unit empties, locks and forgets the condition", p.NumEdit3, "4", "",
             [&] {
                 EXPECT_EQ(p.NumEdit4->text(), "");
                 EXPECT_FALSE(p.NumEdit4->isEnabled());
                 EXPECT_FALSE(p.SpeedButton4->isEnabled());
                 EXPECT_EQ(p.cabecalho().v_sequencial_condicao_pagamento, 0);
                 EXPECT_EQ(p.termos().condicao, 0);
             }},
            {"another table gives the condition back", p.NumEdit3, "1", "",
             [&] {
                 EXPECT_TRUE(p.NumEdit4->isEnabled());
                 EXPECT_EQ(p.NumEdit4->text(), "30");
             }},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.caso);
            const size_t antes = script_->questions().size();
            if (*c.mensagem) script_->answer(ui::mrOk);
            digita(c.campo, c.texto);
            if (*c.mensagem) {
                ASSERT_EQ(script_->questions().size(), antes + 1);
                EXPECT_EQ(ultimaPergunta(), QString::fromUtf8(c.mensagem));
                // A refused field keeps the focus.
                EXPECT_EQ(p.activeControl(), c.campo);
            } else {
                EXPECT_EQ(script_->questions().size(), antes);
            }
            c.confere();
        }
    });
}

// Default products always, with their release or at the table's minimum with nothing released;
// other products only with a release; a release whose span does not hold both chosen dates is
// neither shown, updated nor deleted.
TEST_F(PriceReleaseSheet, TheListOfDefaultAndReleasedProductsForTheSpan) {
    libera(11, 2, 2.8, -5, 5);           // default product with a release in the span
    libera(12, 1, 19, 0, 0);             // another product released for today only
    libera(13, 4, 95, 1, 10);            // begins tomorrow: not for today
    libera(14, 1, 18.5, -3, 0, "NULL");  // no condition: another set of terms
    naPlanilha([&](TF_LiberacaoPrecoProduto& p) {
        cliente7001(p);
        EXPECT_EQ(lista(p), "101/0/20/19 | 102/1/20/2.8 | 103/1/7.5/0");
        ASSERT_TRUE(vaiPara(p, "101"));
        EXPECT_TRUE(p.B_Exclui->isEnabled());
        ASSERT_TRUE(vaiPara(p, "102"));
        EXPECT_FALSE(p.B_Exclui->isEnabled());
        // The span up to tomorrow: the release of today only no longer holds it.
        p.AdrockDateTimeEdit2->setDate(p.AdrockDateTimeEdit2->date().addDays(1));
        sai(p.AdrockDateTimeEdit2, p.DTVProduto->view());
        EXPECT_EQ(lista(p), "102/1/20/2.8 | 103/1/7.5/0");
        // Saving product 1 now inserts a release for the new span; the one of today stays.
        linhaNova(p, "101", "19,5");
        EXPECT_EQ(liberacoes("concat_ws('/', id_liberacao_preco < 1000, sequencial_produto, preco_liberado, "
                             "data_vencimento_final - data_vencimento)"),
                  "t/2/2.8000/10 | t/1/19.0000/0 | t/4/95.0000/9 | t/1/18.5000/3 | f/1/19.5000/1");
        // Deleting it takes only the new one.
        ASSERT_TRUE(vaiPara(p, "101"));
        script_->answer(ui::mrYes);
        QTest::mouseClick(p.B_Exclui, Qt::LeftButton);
        EXPECT_EQ(ultimaPergunta(), "Deseja excluir registro?");
        EXPECT_EQ(liberacoes("id_liberacao_preco::text"), "11 | 12 | 13 | 14");
        EXPECT_EQ(lista(p), "102/1/20/2.8 | 103/1/7.5/0");
    });
}

// Rows typed into the grid and saved as the cursor leaves them, each case on the sheet as the
// previous one left it.
TEST_F(PriceReleaseSheet, RowSavesAsTheClerkTypesThem) {
    libera(21, 2, 2.8, -5, 5, "1", 3);
    const std::string colunas =
        "concat_ws('/', sequencial_produto, coalesce(sequencial_condicao_pagamento::text, '-'), "
        "preco_anterior, "
        "preco_liberado, coalesce(peso_minimo_liberacao::text, '-'), rede, liberado_preco_fora_alcada)";
    const std::string ate104 = "2/1/3.0000/2.9000/-/0/0 | 4/1/100.0000/92.0000/-/0/0";
    const std::string ate101 = ate104 + " | 1/1/20.0000/16.0000/-/0/0";
    naPlanilha([&](TF_LiberacaoPrecoProduto& p) {
        cliente7001(p);
        EXPECT_TRUE(p.DTVProduto->columnByField("PESO_MINIMO_LIBERACAO")->readOnly);
        struct Caso {
            const char* caso;
            std::function<void()> digita;
            const char* mensagem;  // empty: none
            std::string gravadas;  // the releases after it, by key
        } casos[] = {
            {"a default product released at 0 is a 100 % discount beyond the ranges",
             [&] {
                 ASSERT_TRUE(vaiPara(p, "103"));
                 celula(p, "PRECO_LIBERADO", "0");
                 p.b_execute->click();
                 EXPECT_EQ(p.Q_Produtos.state(), db::DatasetState::Edit);
             },
             "Usuário não tem permissão de liberação de preço de R$ 0,0000", "2/1/3.0000/2.8000/-/0/0"},
            {"with the staff flag it passes and writes nothing",
             [&] {
                 admin(
                     "UPDATE ordax_rh.funcionario SET permite_prec_fora_fx_liberacao = 1 WHERE username = "
                     "'ORDAX_HOST'");
                 p.b_execute->click();
                 admin("UPDATE ordax_rh.funcionario SET permite_prec_fora_fx_liberacao = 0");
                 EXPECT_EQ(p.Q_Produtos.state(), db::DatasetState::Browse);
             },
             "", "2/1/3.0000/2.8000/-/0/0"},
            {"a matching release is updated",
             [&] {
                 ASSERT_TRUE(vaiPara(p, "102"));
                 celula(p, "PRECO_LIBERADO", "2,9");
                 p.b_execute->click();
             },
             "", "2/1/3.0000/2.9000/-/0/0"},
            {"the percent range covers what the value range does not", [&] { linhaNova(p, "104", "92"); }, "",
             ate104},
            {"the value range covers what the percent range does not", [&] { linhaNova(p, "101", "16"); }, "",
             ate101},
            {"beyond both, the last range's kind words the refusal",
             [&] {
                 linhaNova(p, "103", "1");
                 // The refused row stays as typed.
                 EXPECT_EQ(p.Q_Produtos.state(), db::DatasetState::Insert);
                 p.Q_Produtos.cancel();
             },
             "Usuário não tem permissão de liberação de preço de R$ 1,0000", ate101},
            {"an unknown code is refused and its row dropped",
             [&] {
                 const int linhas = p.Q_Produtos.rowCount();
                 linhaNova(p, "999", "");
                 EXPECT_EQ(p.Q_Produtos.rowCount(), linhas);
             },
             order_lines::kProdutoNaoEncontradoPlanilha, ate101},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.caso);
            const size_t antes = script_->questions().size();
            if (*c.mensagem) script_->answer(ui::mrOk);
            c.digita();
            if (*c.mensagem) {
                ASSERT_EQ(script_->questions().size(), antes + 1);
                EXPECT_EQ(ultimaPergunta(), QString::fromUtf8(c.mensagem));
            } else {
                EXPECT_EQ(script_->questions().size(), antes);
            }
            EXPECT_EQ(liberacoes(colunas), c.gravadas);
        }
    });
    // What the sheet writes it writes as the session's user.
    EXPECT_EQ(sql("SELECT string_agg(DISTINCT usuario, ',') FROM ordax_ven.liberacao_preco WHERE "
                  "id_liberacao_preco "
                  "<> 21"),
              "ORDAX_HOST");
    admin("DELETE FROM ordax_ven.liberacao_preco");
    admin("UPDATE ordax_ven.parametros SET liberar_preco_acordo_qtde_neg = 1 WHERE codigo_empresa = 1");
    naPlanilha([&](TF_LiberacaoPrecoProduto& p) {
        cliente7001(p);
        // Agreement releases take a quantity; a network release keeps none.
        EXPECT_FALSE(p.DTVProduto->columnByField("PESO_MINIMO_LIBERACAO")->readOnly);
        QTest::mouseClick(p.CheckBox1, Qt::LeftButton);
        EXPECT_TRUE(p.DTVProduto->columnByField("PESO_MINIMO_LIBERACAO")->readOnly);
        linhaNova(p, "101", "19");
        // On the table by unit the release has no condition, and a later save updates it.
        digita(p.NumEdit3, "4");
        p.b_execute->click();
        linhaNova(p, "101", "18");
        ASSERT_TRUE(vaiPara(p, "101"));
        celula(p, "PRECO_LIBERADO", "17,5");
        p.b_execute->click();
        EXPECT_EQ(liberacoes(
                      "concat_ws('/', sequencial_tabela_preco, coalesce(sequencial_condicao_pagamento::text, "
                      "'-'), preco_liberado, coalesce(peso_minimo_liberacao::text, '-'), rede)"),
                  "1/1/19.0000/-/1 | 4/-/17.5000/-/1");
        // A quantity on the table priced by quantity takes that tier's price.
        QTest::mouseClick(p.CheckBox1, Qt::LeftButton);
        digita(p.NumEdit3, "5");
        EXPECT_EQ(p.DTVProduto->columnByField("PESO_MINIMO_LIBERACAO")->caption, "Qtde Prevista");
        EXPECT_FALSE(p.DTVProduto->columnByField("PESO_MINIMO_LIBERACAO")->readOnly);
        QTest::mouseClick(p.DTVProduto->newRowLine(), Qt::LeftButton);
        celula(p, "CODIGO_PRODUTO", "101");
        EXPECT_EQ(p.Q_Produtos.fieldByName("PRECO_ANTERIOR").value().asDouble(), 30);
        celula(p, "PESO_MINIMO_LIBERACAO", "150");
        EXPECT_EQ(p.Q_Produtos.fieldByName("PRECO_ANTERIOR").value().asDouble(), 25);
        EXPECT_EQ(p.Q_Produtos.fieldByName("PESO_MINIMO_LIBERACAO").value().asDouble(), 150);
        p.Q_Produtos.cancel();
    });
    admin("UPDATE ordax_ven.parametros SET liberar_preco_acordo_qtde_neg = 0 WHERE codigo_empresa = 1");
}

// Two clerks saving the same product and span at once leave one release: the second waits for the
// first's lock on the terms, then finds its release and updates it.
TEST_F(PriceReleaseSheet, TwoSessionsSavingTheSameProductGiveOneRelease) {
    PGconn* outra = connectAs("ordax_host").release();
    exec(outra, "SET ROLE ordax_user");
    exec(
        outra,
        "BEGIN; SELECT pg_advisory_xact_lock(hashtextextended(concat_ws('|', 'liberacao_preco', 1, 7001, "
        "7002, 1, 1, "
        "1), 0)); INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, "
        "codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, "
        "preco_anterior, preco_liberado, data_vencimento, data_vencimento_final) VALUES (31, 1, 7001, 7002, "
        "1, 1, 1, "
        "20, 19, current_date, current_date)");
    std::atomic<bool> esperou{false};
    std::thread primeiro([&] {
        // The first commits once the second waits for its lock.
        PGconn* olha = connectAdmin().release();
        for (int i = 0; i < 2000 && !esperou; ++i)
            esperou =
                scalar(olha, "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted") !=
                "0";
        PQfinish(olha);
        exec(outra, "COMMIT");
    });
    naPlanilha([&](TF_LiberacaoPrecoProduto& p) {
        cliente7001(p);
        linhaNova(p, "101", "18,5");
    });
    primeiro.join();
    PQfinish(outra);
    EXPECT_TRUE(esperou);
    EXPECT_EQ(liberacoes("concat_ws('/', id_liberacao_preco, preco_liberado)"), "31/18.5000");
}

// The default products' dialog adds a product through the lookup and removes one after the
// question; the sheet's list follows.
TEST_F(PriceReleaseSheet, DefaultProductsAddedAndRemoved) {
    naPlanilha([&](TF_LiberacaoPrecoProduto& p) {
        cliente7001(p);
        EXPECT_EQ(lista(p), "102/1/3/0 | 103/1/7.5/0");
        script_->answerForm([&](ui::Form& f) {
            auto& d = dynamic_cast<TF_LiberacaoPrecoProdutoPadrao&>(f);
            EXPECT_EQ(d.windowTitle(), "Produtos Padrão");
            EXPECT_EQ(d.Q_ProdutosPadrao.rowCount(), 2);
            // The lookup offers the products that are not default ones.
            script_->answerForm([](ui::Form& f) {
                auto& l = dynamic_cast<framework::TF_PesquisaGlobal5&>(f);
                EXPECT_EQ(l.Query.rowCount(), 2);
                EXPECT_TRUE(l.Query.locate("Código", db::Value(std::string("104"))));
                emit l.DBGrid1->view()->doubleClicked(l.DBGrid1->view()->currentIndex());
                return ui::mrNone;
            });
            QTest::mouseClick(d.B_Adiciona, Qt::LeftButton);
            EXPECT_EQ(d.Q_ProdutosPadrao.rowCount(), 3);
            EXPECT_TRUE(d.Q_ProdutosPadrao.locate("CODIGO_PRODUTO", db::Value(std::string("102"))));
            script_->answer(ui::mrNo);
            QTest::mouseClick(d.B_Exclui, Qt::LeftButton);
            EXPECT_EQ(d.Q_ProdutosPadrao.rowCount(), 3);
            script_->answer(ui::mrYes);
            QTest::mouseClick(d.B_Exclui, Qt::LeftButton);
            EXPECT_EQ(ultimaPergunta(), "Deseja excluir registro?");
            EXPECT_EQ(d.Q_ProdutosPadrao.rowCount(), 2);
            QTest::mouseClick(d.B_Sair, Qt::LeftButton);
            return d.modalResult();
        });
        QTest::mouseClick(p.b_produtos, Qt::LeftButton);
        EXPECT_EQ(lista(p), "103/1/7.5/0 | 104/1/100/0");
    });
    admin("DELETE FROM ordax_ven.liberacao_preco_produto WHERE sequencial_produto NOT IN (2, 3)");
    admin("INSERT INTO ordax_ven.liberacao_preco_produto VALUES (1, 2) ON CONFLICT DO NOTHING");
}

// The code cell's button and F3 open the lookup of the products that are not default ones; the
// product chosen comes in with its minimum price. Leaving the sheet saves the row typed.
TEST_F(PriceReleaseSheet, TheCodeCellsLookupAndLeavingSavesTheRow) {
    naPlanilha([&](TF_LiberacaoPrecoProduto& p) {
        cliente7001(p);
        QTest::mouseClick(p.DTVProduto->newRowLine(), Qt::LeftButton);
        auto escolhe = [&](const char* codigo) {
            script_->answerForm([&, codigo](ui::Form& f) {
                auto& l = dynamic_cast<framework::TF_PesquisaGlobal5&>(f);
                EXPECT_EQ(l.Query.rowCount(), 2);
                EXPECT_TRUE(l.Query.locate("Código", db::Value(std::string(codigo))));
                emit l.DBGrid1->view()->doubleClicked(l.DBGrid1->view()->currentIndex());
                return ui::mrNone;
            });
        };
        // F3 on the cell.
        escolhe("104");
        QTest::keyClick(p.DTVProduto->view(), Qt::Key_F3);
        EXPECT_EQ(p.Q_Produtos.fieldByName("DESCRICAO").value().asString(), "COSTELA");
        EXPECT_EQ(p.Q_Produtos.fieldByName("PRECO_ANTERIOR").value().asDouble(), 100);
        // The button inside the cell's editor.
        const QModelIndex codigo = p.DTVProduto->model()->index(p.Q_Produtos.currentRow(), 0);
        p.DTVProduto->view()->setCurrentIndex(codigo);
        p.DTVProduto->view()->edit(codigo);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        auto* botao = editor->findChild<QAction*>("cellButton");
        ASSERT_NE(botao, nullptr);
        escolhe("101");
        botao->trigger();
        EXPECT_EQ(p.Q_Produtos.fieldByName("DESCRICAO").value().asString(), "PICANHA");
        EXPECT_EQ(p.Q_Produtos.fieldByName("PRECO_ANTERIOR").value().asDouble(), 20);
        celula(p, "PRECO_LIBERADO", "19");
    });
    EXPECT_EQ(liberacoes("concat_ws('/', sequencial_produto, preco_liberado)"), "1/19.0000");
}

// The picture looked at: the sheet with default and released products.
TEST_F(PriceReleaseSheet, Screenshot) {
    libera(41, 2, 2.8, -5, 5);
    libera(42, 1, 18.9, 0, 3);
    naPlanilha([&](TF_LiberacaoPrecoProduto& p) {
        cliente7001(p);
        ASSERT_TRUE(vaiPara(p, "102"));
        auto* g = p.DTVProduto;
        g->view()->setFocus();
        g->view()->setCurrentIndex(g->model()->index(p.Q_Produtos.currentRow(), 5));
        EXPECT_TRUE(p.Panel1->text().startsWith("* Forçar Venda Liberada"));
        EXPECT_TRUE(p.grab().save("price_release_sheet.png"));
    });
}

}  // namespace
}  // namespace ordax::test
