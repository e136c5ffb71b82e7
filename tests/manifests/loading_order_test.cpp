// The loading-order editor as the load-assembly dialogs open it: the manifest editor's
// `numero_romaneio` names the manifest; the clerk types positions in the grid, closes, prints.
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "../platform/report/report_fixture.h"
#include "fixture.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_ordem_carregamento.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/language.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using manifests::TF_Romaneio_Detalhe_Ordem_Carregamento;
using Kind = ordax::ui::ScriptedInteraction::Kind;

namespace {

// Drives the loading-order editor against rows in the test database. A test opens the manifest
// list, `ordem` brings up the manifest editor with the loading-order editor above it, the test's
// lambda types through `digita`, and `posicoes` reads back what was stored. The rows are inserted
// once for the suite, so the tests on manifest 2502 set its positions first with `posiciona`, and
// a test that alters a company, city or configuration row puts it back before it ends.
class LoadingOrder : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // The clients' delivery sequences (3, 1, 2) differ from the order of insertion, so a list
        // sorted by them reads A-1, A-2, A-3 and cannot come out right by accident. A-C has
        // situation 'C' and must stay out of the list. The product's weight is 1 and the
        // quantities of manifest 2502 add up to 100 + 200.5 + 50 + 10 = 360.5, the total the
        // printout test looks for.
        exec(admin_, R"SQL(
INSERT INTO ordax_fin.cidade (id_cidade, descricao, uf) VALUES (10, 'Chapeco', 'SC');
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, endereco, numero, bairro, id_cidade,
    id_setor_entrega, sequencia_entrega) VALUES
  (1, 'Mercado Tres', 'TRES', 'Rua A', '30', 'Centro', 10, 1, 3),
  (2, 'Mercado Um', 'UM', 'Rua B', '10', 'Efapi', 10, 1, 1),
  (3, 'Mercado Dois', 'DOIS', 'Rua C', '20', 'Passo', 10, 1, 2);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, codigo_unidade_medida, peso_bruto) VALUES
  (1, 1, 'KG', 1);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora)
  SELECT g, 1, 'A', localtimestamp(0), 10 FROM generate_series(2500, 2503) g;
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao,
    sequencial_romaneio, ordem_carregamento, sequencial_romaneio_anterior) VALUES
  (25011, 1, 'A-3', 1, 'A', 2501, 0, NULL), (25012, 1, 'A-1', 2, 'A', 2501, 0, NULL),
  (25013, 1, 'A-2', 3, 'A', 2501, 0, 2500), (25014, 1, 'A-C', 1, 'C', 2501, 0, NULL),
  (25021, 1, 'B-1', 1, 'A', 2502, 1, NULL), (25022, 1, 'B-2', 2, 'A', 2502, 2, NULL),
  (25023, 1, 'B-3', 3, 'A', 2502, 3, NULL), (25024, 1, 'B-4', 1, 'A', 2502, 4, NULL),
  (25031, 1, 'C-1', 1, 'A', 2503, 1, NULL), (25032, 1, 'C-2', 2, 'A', 2503, 2, NULL);
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, quantidade, quantidade_faturar, valor_unitario) VALUES
  (1, 25021, 1, 'P', 100, 100, 10), (2, 25022, 1, 'P', 200.5, 200.5, 10), (3, 25023, 1, 'P', 50, 50, 10),
  (4, 25024, 1, 'P', 10, 10, 10);
)SQL");
    }

    // The manifest editor open on `romaneio`, and the loading-order editor over it, as the load
    // assembly opens it; `acao` runs while it is up, `fecha` decides how it ends.
    void ordem(double romaneio, const std::function<void(TF_Romaneio_Detalhe_Ordem_Carregamento&)>& acao) {
        // The list must already be open, so a test calls `abreLista` before this method. If
        // `localiza` does not find the manifest, the method returns without running `acao`.
        lista_->B_LocalizaClick();
        ASSERT_TRUE(localiza(romaneio));
        // Forms are answered by handlers queued beforehand: this one waits for the click on
        // B_Altera at the end, and itself queues the handler of the loading-order editor before
        // showing it. Both capture by reference, which works because the click returns after the
        // forms have closed.
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
            // Set before the next line builds the loading-order editor from `e`, so the number is
            // in place whenever that form reads it.
            e.numero_romaneio = romaneio;
            TF_Romaneio_Detalhe_Ordem_Carregamento o(e);
            script_->answerForm([&](ui::Form& of) {
                auto& oc = static_cast<TF_Romaneio_Detalhe_Ordem_Carregamento&>(of);
                acao(oc);
                return ui::mrOk;
            });
            o.showModal();
            // The list's row may still be in edit mode. Dropping the edit leaves the list ready
            // for another call, as when one test opens the editor twice over the same list.
            if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
            e.Cancela();
            return ui::mrCancel;
        });
        lista_->B_Altera->click();
    }
    static std::vector<std::string> coluna(db::Query& q, const char* campo) {
        // Rows are read by index in the order the query holds them, so the result also shows the
        // sorting. NULL and an empty string both come back as "".
        std::vector<std::string> r;
        const int c = q.fieldByName(campo).index();
        for (int i = 0; i < q.rowCount(); ++i)
            r.push_back(q.valueAt(i, c).isNull() ? "" : q.valueAt(i, c).asString());
        return r;
    }
    // Types a position on the order's row as the clerk does: a click on the row, the digits, Tab,
    // then down to the next row, which posts it.
    static void digita(TF_Romaneio_Detalhe_Ordem_Carregamento& o, const char* pedido, const char* posicao) {
        QLineEdit* editor = nullptr;
        // An ASSERT inside `escreve` returns from `escreve` alone. The wrapper makes its failure
        // stop this method too, before the post.
        ASSERT_NO_FATAL_FAILURE(escreve(o, pedido, posicao, editor));
        // Questions and warnings about the position have come up by the time this returns, so a
        // test queues their answers before it calls `digita`.
        o.Q_Pedido_Romaneio.post();
    }
    // The click on the order's row and the typing, up to the Tab; `editor` is the position's editor.
    static void escreve(TF_Romaneio_Detalhe_Ordem_Carregamento& o, const char* pedido, const char* posicao,
                        QLineEdit*& editor) {
        const auto pedidos = coluna(o.Q_Pedido_Romaneio, "NUMERO_PEDIDO");
        // The row is looked up again on each call, because a posted position can re-sort the grid.
        // An unknown order gives an index equal to the row count, for example 4 with four rows,
        // and the next line stops there.
        const int linha = int(std::find(pedidos.begin(), pedidos.end(), pedido) - pedidos.begin());
        ASSERT_LT(linha, int(pedidos.size()));
        // Keyboard focus needs an active window, so the click and the keys wait for it.
        o.activateWindow();
        QTest::qWaitForWindowActive(&o);
        QAbstractItemView* v = o.DBGrid1->view();
        // `visualRect` answers in viewport coordinates, so the click goes to the viewport and not
        // to the view. Column 3 is chosen because it is not the position column, which is 0.
        const QRect celula = v->visualRect(o.DBGrid1->model()->index(linha, 3));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celula.center());
        // The click opened the position's editor, whatever column was clicked.
        ASSERT_EQ(v->currentIndex().column(), 0);
        // Editors of earlier cells can linger hidden in the viewport, so the visible one is
        // picked. Clearing the pointer first keeps a value left by the caller from passing the
        // check below.
        editor = nullptr;
        for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_TRUE(editor);
        // Without the selection the digits would join the old value instead of replacing it.
        editor->selectAll();
        QTest::keyClicks(editor, posicao);
        // Tab asks the editor to commit. Text the editor does not accept, such as "2.5", leaves it
        // open and the value untaken.
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    // The positions of manifest 2502's orders B-1..B-4, set by each test that reads them.
    void posiciona(int b1, int b2, int b3, int b4) {
        // One statement sets the four rows: `posiciona(1, 2, 4, 3)` puts B-3 at 4 and B-4 at 3. It
        // has to run before `ordem`, so that the editor reads the new values.
        admin("UPDATE ordax_ven.pedido p SET ordem_carregamento = v.o FROM (VALUES (25021, " +
              std::to_string(b1) + "), (25022, " + std::to_string(b2) + "), (25023, " + std::to_string(b3) +
              "), (25024, " + std::to_string(b4) + ")) v(s, o) WHERE p.sequencial_pedido = v.s");
    }
    std::string posicoes(int romaneio) {
        // Sorted by order number and not by position, so the expected text stays comparable after
        // a renumbering. An order whose position is NULL would drop out of the text, since
        // `string_agg` skips NULL.
        return sql(
            "SELECT string_agg(numero_pedido || '=' || ordem_carregamento, ' ' ORDER BY numero_pedido)"
            " FROM ordax_ven.pedido WHERE situacao = 'A' AND sequencial_romaneio = " +
            std::to_string(romaneio));
    }
};

}  // namespace

// Nothing is typed here: opening the editor is what writes the positions. All orders start at 0;
// A-1 and A-3 take 1 and 3 from their clients.
TEST_F(LoadingOrder, OpeningWritesTheClientsSequencesExceptForOrdersThatTravelledBefore) {
    abreLista();
    ordem(2501, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        EXPECT_EQ(o.windowTitle(), "Detalhes Ordem Carregamento");
        EXPECT_EQ(coluna(o.Q_Pedido_Romaneio, "NUMERO_PEDIDO"),
                  (std::vector<std::string>{"A-1", "A-2", "A-3"}));
        EXPECT_EQ(o.DBGrid1->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                  "Ordem Embarque");
        ui::setLanguage(ui::English);
        EXPECT_EQ(o.windowTitle(), "Loading Order Details");
        EXPECT_EQ(o.B_Visualiza->text(), "&Preview");
        ui::setLanguage(ui::Spanish);
        EXPECT_EQ(o.DBGrid1->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Pedido");
        EXPECT_EQ(o.windowTitle(), "Detalles Orden de Carga");
        // Later tests compare Portuguese texts, so the language goes back before the editor
        // closes.
        ui::setLanguage(ui::Portuguese);
    });
    // A-2 came from manifest 2500: it is shown at its client's place but keeps no position.
    EXPECT_EQ(posicoes(2501), "A-1=1 A-2=0 A-3=3");
}

// B-4 is typed as 3, where B-3 already stands. On Yes, B-4 keeps 3 and B-3 moves to 4, while B-1
// and B-2, which lie before the repeat, stay at 1 and 2.
TEST_F(LoadingOrder, ARepeatedPositionRenumbersTheLaterOrdersOnYes) {
    posiciona(1, 2, 3, 4);
    abreLista();
    ordem(2502, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        script_->answer(ui::mrYes).answer(ui::mrOk);
        digita(o, "B-4", "3");
        // Two dialogs came up, the question and then the notice that the orders were renumbered,
        // so the question is the last but one.
        EXPECT_EQ(script_->questions()[script_->questions().size() - 2].text.toStdString(),
                  "Existe outro pedido com esta mesma ordem (Pedido: B-3), deseja reorganizar o mesmo e o(s) "
                  "demais subsequente(s) ?");
        EXPECT_EQ(script_->last().text.toStdString(), "Pedidos reorganizados !");
        EXPECT_EQ(coluna(o.Q_Pedido_Romaneio, "NUMERO_PEDIDO"),
                  (std::vector<std::string>{"B-1", "B-2", "B-4", "B-3"}));
        // `QImage::save` does not create a missing folder, so it is made first.
        QDir().mkpath(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()));
        const QImage foto = o.grab().toImage();
        EXPECT_FALSE(foto.isNull());
        foto.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) +
                  "/loading_order_editor.png");
    });
    EXPECT_EQ(posicoes(2502), "B-1=1 B-2=2 B-3=4 B-4=3");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// The position column holds whole numbers of five digits: its cell editor takes nothing else, so
// what the grid shows is what is stored and what the repeat question compares.
TEST_F(LoadingOrder, ThePositionCellTakesWholeNumbersThatFitTheColumn) {
    posiciona(1, 2, 3, 4);
    abreLista();
    ordem(2502, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        // Taken before any typing, so the comparison further down covers both the refused "2.5"
        // and the shortened "123456".
        const size_t perguntas = script_->questions().size();
        // "2.5" is no whole number: the editor keeps it, nothing is taken, Esc gives the cell back.
        QLineEdit* editor = nullptr;
        ASSERT_NO_FATAL_FAILURE(escreve(o, "B-4", "2.5", editor));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text(), "2.5");
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_FALSE(o.Q_Pedido_Romaneio.editing());
        // The editor stops at five digits, so the sixth is dropped and 12345 is what gets posted.
        // No other order stands there, hence no question.
        digita(o, "B-1", "123456");
        // No question, no error.
        EXPECT_EQ(script_->questions().size(), perguntas);
        const auto pedidos = coluna(o.Q_Pedido_Romaneio, "NUMERO_PEDIDO");
        const auto posicoesNaGrade = coluna(o.Q_Pedido_Romaneio, "ORDEM_CARREGAMENTO");
        std::vector<std::string> vistas;
        for (size_t i = 0; i < pedidos.size(); ++i) vistas.push_back(pedidos[i] + "=" + posicoesNaGrade[i]);
        // The grid's order depends on the positions, and B-1 has just jumped to 12345. Sorting by
        // order number keeps the check on the values alone.
        std::sort(vistas.begin(), vistas.end());
        EXPECT_EQ(vistas, (std::vector<std::string>{"B-1=12345", "B-2=2", "B-3=3", "B-4=4"}));
        // A typed 2 meets B-2 where it is stored.
        script_->answer(ui::mrNo);
        digita(o, "B-3", "2");
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Existe outro pedido com esta mesma ordem (Pedido: B-2), deseja reorganizar o mesmo e o(s) "
                  "demais subsequente(s) ?");
        // The No above left B-2 and B-3 both at 2. Putting B-3 back at 3 meets no other order, so
        // no answer is queued for it.
        digita(o, "B-3", "3");
    });
    EXPECT_EQ(posicoes(2502), "B-1=12345 B-2=2 B-3=3 B-4=4");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// With a state the printout shows "Chapeco (SC)". In SQL, joining text with NULL gives NULL, so a
// plain concatenation would empty the cell; the name has to survive alone, without brackets.
TEST_F(LoadingOrder, ACityWithoutItsStateKeepsItsName) {
    admin("UPDATE ordax_fin.cidade SET uf = NULL WHERE id_cidade = 10");
    abreLista();
    ordem(2503, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        EXPECT_EQ(coluna(o.Q_Pedido_Romaneio, "CIDADE"), (std::vector<std::string>{"Chapeco", "Chapeco"}));
    });
    // The printout test expects the state again.
    admin("UPDATE ordax_fin.cidade SET uf = 'SC' WHERE id_cidade = 10");
}

TEST_F(LoadingOrder, AMeatPackerCannotCloseWithRepeatedPositions) {
    abreLista();
    struct Caso {
        const char* ramo;
        // Whether B_Sair closes the editor while two orders share a position.
        bool fecha;
    };
    for (const Caso& c : {Caso{"01", true}, Caso{"FRIG", false}}) {
        SCOPED_TRACE(c.ramo);
        // Needed on each pass: the first one ends with B-1 and B-2 both stored at 2.
        posiciona(1, 2, 3, 4);
        admin("UPDATE ordax_fis.empresa SET ramo_atividade = '" + std::string(c.ramo) +
              "' WHERE codigo_empresa = 1");
        ordem(2502, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
            script_->answer(ui::mrNo);  // keep the repeat
            digita(o, "B-1", "2");
            // The warning comes up in the refused case alone; an answer queued for the other would
            // be left over.
            if (!c.fecha) script_->answer(ui::mrOk);
            o.B_Sair->click();
            EXPECT_EQ(o.isVisible(), !c.fecha);
            if (!c.fecha) {
                EXPECT_EQ(script_->last().caption, ".:: Advertência ::.");
                EXPECT_EQ(script_->last().text.toStdString(),
                          "Existem várias Ordens de Carregamento na Posição \"2\" !\r\n\r\nCorrija as ordens "
                          "antes de "
                          "Confirmar ou sair da Tela.");
                // Corrected, it closes.
                digita(o, "B-1", "1");
            }
        });
    }
    admin("UPDATE ordax_fis.empresa SET ramo_atividade = '01' WHERE codigo_empresa = 1");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// The configuration value 1 turns the grid to descending order and changes the position column's
// heading, and must be set before the editor opens. The printout has to ignore it and ascend.
TEST_F(LoadingOrder, HighestFirstOnScreenWhileThePrintoutAscends) {
    posiciona(1, 2, 4, 3);
    admin("UPDATE ordax.config_ordax SET ordem_carregamento_romaneio = 1");
    abreLista();
    // Declared outside the lambda so that the PDF still exists when its text is read after the
    // editor has closed.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ordem.pdf");
    ordem(2502, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        // Highest position first: B-3 is at 4.
        EXPECT_EQ(coluna(o.Q_Pedido_Romaneio, "NUMERO_PEDIDO").front(), "B-3");
        EXPECT_EQ(o.DBGrid1->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                  "Ordem Carregamento");
        script_->answerForm([&](ui::Form& f) {
            auto& p = static_cast<report::TF_Preview&>(f);
            EXPECT_GE(p.pageCount(), 1);
            p.document()->exportPdf(pdf);
            report::test::keepPicture(p.document()->pageImage(0, 90), "loading_order_report.png");
            return ui::mrOk;
        });
        QTest::mouseClick(o.B_Visualiza, Qt::LeftButton);
    });
    admin("UPDATE ordax.config_ordax SET ordem_carregamento_romaneio = 0");
    const QString texto = report::test::pdfText(pdf);
    // "360,50" is the sum of the four quantities with a decimal comma. "Rua C 20" joins the street
    // and number of B-3's client.
    for (const char* s : {"Listagem Detalhes Ordem Carregamento", "Romaneio:", "2502", "Ordem Carregamento",
                          "Razão Social", "Mercado Dois", "Rua C 20", "Chapeco (SC)", "TOTAL", "360,50",
                          "KANDIMOR Software", "Emissão:", "Pag.:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    // Ascending on paper: B-1 1, B-2 2, B-4 3, B-3 4.
    EXPECT_LT(texto.indexOf("B-1"), texto.indexOf("B-2"));
    EXPECT_LT(texto.indexOf("B-2"), texto.indexOf("B-4"));
    EXPECT_LT(texto.indexOf("B-4"), texto.indexOf("B-3"));
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// The grid still lists C-1 when its position is typed, so the check has to be made against the
// database at the moment of posting.
TEST_F(LoadingOrder, APositionIsRefusedForAnOrderTakenOffMeanwhile) {
    abreLista();
    ordem(2503, [&](TF_Romaneio_Detalhe_Ordem_Carregamento& o) {
        // Another clerk takes C-1 off this manifest while the list is on screen.
        admin("UPDATE ordax_ven.pedido SET sequencial_romaneio = 2500 WHERE sequencial_pedido = 25031");
        script_->answer(ui::mrOk);
        digita(o, "C-1", "5");
        // Zero shows that the warning really came up and used the queued answer.
        EXPECT_EQ(script_->pendingAnswers(), 0);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Atenção! O Pedido C-1 não está mais neste Romaneio. Verifique!");
        EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
        // The order still on the manifest takes its position as ever.
        digita(o, "C-2", "7");
    });
    // C-1 keeps the other clerk's manifest 2500 and its old position 1, so the typed 5 was not
    // written. C-2 takes 7.
    EXPECT_EQ(
        sql("SELECT string_agg(numero_pedido || '=' || sequencial_romaneio || '/' || ordem_carregamento, ' '"
            " ORDER BY numero_pedido) FROM ordax_ven.pedido WHERE sequencial_pedido IN (25031, 25032)"),
        "C-1=2500/1 C-2=2503/7");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}
