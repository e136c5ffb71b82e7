// Transshipment children from the master manifest's editor: created with the master's defaults,
// saved through their own rules, altered while the master's invoices allow, deleted at once unless
// they still hold orders; the carrier's and vehicle's field rules; and the child's orders, weights
// and load assembly.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <vector>

#include "fixture.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_transbordo.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using Filho = manifests::TF_Romaneio_Detalhe_Transbordo;

namespace {

const char* const kSemMetodo =
    "Atenção! É necessário configurar o Método de Cálculo Frete Transbordo para esta Transportadora! Verifique "
    "cadastro de Transportadora, aba Frete Venda!";

// Fixture that works the child editor from inside the master's editor. Master 970 has no invoices
// and the children 971 and 974; master 972 has an invoice of its own and child 973; master 976 has
// the children 977 and 978, both named by invoices. mestre() opens the master and runs an action
// in it, and filho(), called from that action, does the same for a child, so two modal editors are
// nested.
class Transshipment : public ManifestFixture {
  public:
    // GoogleTest runs this once for the suite. It hides the base class's function, which therefore
    // has to be called by hand, and first, because the seed builds on rows not inserted here, such
    // as carrier 10.
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // Rows come in contrasting pairs. Carrier 10 has a transshipment method and 11 has NULL;
        // vehicle 103 has a crew row (driver 20, deliverer 21) and 104 has none; child 971 has its
        // own plate and 974 has none. Order 9770 lies in child 977, yet invoice 9781 ties it to
        // child 978, which gives a child with an invoice but no orders. Departure dates are
        // counted from the current day.
        exec(admin_, R"SQL(
UPDATE ordax.config_ordax SET forma_faturamento = NULL;
INSERT INTO ordax_ven.transportadora_frete_venda VALUES (10, 1, 1), (11, 1, NULL), (12, 1, 3);
UPDATE ordax_ven.transportadora SET placa_veiculo = 'TRA1A11', uf_placa = 'MG' WHERE sequencial_transportadora = 10;
INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (21, 'Entregador Ativo', 204);
INSERT INTO ordax_fro.equipamento (codigo_equipamento, descricao, numero_placa, ativo_inativo, uf_placa) VALUES
  (103, 'COM EQUIPE', 'EQP-1A23', 'A', 'GO'), (104, 'SEM EQUIPE', 'SEM-9Z99', 'A', 'PR');
INSERT INTO ordax_ven.parametro_equipamento VALUES (103, 20, 21);
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (97, 'REGIAO DO MESTRE');
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida, sequencial_transportadora,
    codigo_modalidade_frete, frete, tipo_transporte, expedido, liberado, sequencial_regiao_venda, id_setor_entrega,
    possui_romaneio_transbordo, transbordo_carga, sequencial_romaneio_mestre, placa_veiculo, uf_placa) VALUES
  (970, 1, 'A', localtimestamp(0), CAST(localtimestamp(0) AS date) + 1, 10, 0, 'CF', 'TE', 0, 1, 97, 1, 1, 0, NULL, NULL, NULL),
  (971, 1, 'A', localtimestamp(0), NULL, 10, 0, NULL, 'PR', 0, 0, NULL, NULL, 0, 1, 970, 'FIL1A00', 'SP'),
  (972, 1, 'A', localtimestamp(0), NULL, 10, 0, NULL, 'PR', 0, 0, NULL, 1, 1, 0, NULL, NULL, NULL),
  (973, 1, 'A', localtimestamp(0), NULL, 10, 0, NULL, 'PR', 0, 0, NULL, NULL, 0, 1, 972, NULL, NULL),
  (974, 1, 'A', localtimestamp(0), NULL, 10, 0, NULL, 'PR', 0, 0, NULL, NULL, 0, 1, 970, NULL, NULL),
  (976, 1, 'A', localtimestamp(0), CAST(localtimestamp(0) AS date) + 1, 10, 0, 'CF', 'TE', 0, 1, 97, 1, 1, 0, NULL, NULL, NULL),
  (977, 1, 'A', localtimestamp(0), NULL, 10, 0, NULL, 'PR', 0, 0, NULL, NULL, 0, 1, 976, NULL, NULL),
  (978, 1, 'A', localtimestamp(0), NULL, 10, 0, NULL, 'PR', 0, 0, NULL, NULL, 0, 1, 976, NULL, NULL);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio) VALUES
  (9710, 1, 'P-9710', 971), (9720, 1, 'P-9720', 972), (9770, 1, 'P-9770', 977);
-- 9781 went to the child 978 with its order, which came back without it.
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao)
  VALUES (9720, 972, 9720, 'G'), (9771, 977, 9770, 'I'), (9781, 978, 9770, 'I');
)SQL");
    }

  protected:
    // Returns the editor's own query, not a copy, so a locate() on it also chooses the child that
    // the editor's change and delete buttons act on.
    db::Query& filhos(TF_Romaneio_Detalhe& e) { return e.Q_RomaneioTransbordo; }
    // Reads the table, not the editor's dataset. NULL comes back as a marker text, so it can be
    // told from an empty string.
    std::string noBanco(double romaneio, const std::string& coluna) {
        return sql("SELECT COALESCE(CAST(" + coluna + " AS text), '<null>') FROM ordax_ven.romaneio WHERE " +
                   "sequencial_romaneio = " + std::to_string(int64_t(romaneio)));
    }
    // Replaces a field's content as a user would. Selecting all first lets Delete clear the whole
    // line; in a widget that is not a QLineEdit, Delete acts just at the cursor. The final Tab
    // moves the focus on, which sets off the field's exit rule.
    static void digitaESai(QWidget* campo, const QString& texto) {
        campo->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        if (!texto.isEmpty()) QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    static void salva(QWidget& w, const QString& nome) {
        const QImage imagem = w.grab().toImage();
        ASSERT_FALSE(imagem.isNull());
        imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome);
    }
    // The master's editor over the list's row, left without saving.
    void mestre(double romaneio, const std::function<void(TF_Romaneio_Detalhe&)>& acao) {
        ASSERT_TRUE(localiza(romaneio)) << romaneio;
        // The answer has to be queued before the click below, because the click runs the editor
        // modally and returns only once it is closed. That is also why the lambda may capture by
        // reference.
        script_->answerForm([&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
            e.PageControl1->setCurrentWidget(e.Tab_Transbordo);
            acao(e);
            // Drops unsaved changes, so the list's query is not left in edit state for the next
            // call. If the action saved and the query is no longer editing, nothing happens.
            if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
            return ui::mrCancel;
        });
        lista_->B_Altera->click();
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }
    // The child editor, opened by a button of the master's tab.
    void filho(QToolButton* botao, const std::function<void(Filho&)>& acao) {
        script_->answerForm([&](ui::Form& f) {
            auto& c = dynamic_cast<Filho&>(f);
            // Focus changes and key presses need the active window; without the wait, the exit
            // rules that the tests depend on might not run.
            c.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&c));
            acao(c);
            // A successful save has already closed the editor. If it is still up, the dataset is
            // cancelled before the form, so no half-edited child stays in the master's query.
            if (c.isRunningModal()) {
                // Leaves without saving.
                if (c.MainTable->editing()) c.MainTable->cancel();
                c.Cancela();
            }
            return ui::mrCancel;
        });
        botao->click();
    }
};

// Checks both halves of the name: the master's values are copied when the child is created, and a
// later change of the master does not reach the child.
TEST_F(Transshipment, NewChildTakesTheMastersDefaultsOnce) {
    abreLista();
    double numero = 0;
    mestre(970, [&](TF_Romaneio_Detalhe& e) {
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.Tab_Transbordo)));
        EXPECT_EQ(filhos(e).rowCount(), 2);
        filho(e.b_incluitransbordo, [&](Filho& c) {
            // The child editor works on the master's child query itself, so its Insert state can
            // be seen from here. The number is already assigned before the save.
            const db::Query& q = filhos(e);
            EXPECT_EQ(q.state(), db::DatasetState::Insert);
            numero = q.fieldByName("SEQUENCIAL_ROMANEIO").asDouble();
            EXPECT_GT(numero, 0);
            EXPECT_EQ(c.DBTextNumero->text().toDouble(), numero);
            EXPECT_EQ(c.PageControl1->currentWidget(), c.TabGeral);
            // The carrier's plate comes with it on a new child.
            digitaESai(c.DBEditTransportadora, "10");
            EXPECT_EQ(c.DBTextTransportadora->text(), "Frota Propria");
            EXPECT_EQ(c.DBEditPlaca->text(), "TRA1A11");
            EXPECT_EQ(c.DBEditUFPlaca->text(), "MG");
            // A vehicle with its crew fills driver and deliverer.
            digitaESai(c.DBEditVeiculo, "103");
            EXPECT_EQ(c.DBEditMotorista->text(), "20");
            EXPECT_EQ(c.DBTextMotorista->text(), "Motorista Ativo");
            EXPECT_EQ(c.DBEditEntregador->text(), "21");
            EXPECT_EQ(c.DBTextEntregador->text(), "Entregador Ativo");
            // Vehicle 103 has a plate of its own, EQP-1A23, but the plate that came with the
            // carrier is already there and stays.
            EXPECT_EQ(c.DBEditPlaca->text(), "TRA1A11");
            salva(c, "transshipment_child_editor.png");
            c.B_Grava->click();
            EXPECT_FALSE(c.isRunningModal());
        });
        EXPECT_EQ(filhos(e).rowCount(), 3);
        EXPECT_TRUE(e.b_alteratransbordo->isEnabled());
        salva(e, "transshipment_tab.png");
    });
    const std::string n = std::to_string(int64_t(numero));
    // concat_ws skips NULL arguments, so a column left empty would shorten the string and fail the
    // comparison. The t says that the data column equals the master's. Region, departure, freight
    // payer, transport type and the 0 and 1 match master 970; plate, vehicle and crew follow from
    // the carrier and vehicle typed.
    EXPECT_EQ(sql("SELECT concat_ws('|', codigo_empresa, sequencial_romaneio_mestre, transbordo_carga, "
                  "sequencial_regiao_venda, data = (SELECT data FROM ordax_ven.romaneio WHERE sequencial_romaneio = 970), "
                  "data_saida, frete, tipo_transporte, expedido, liberado, placa_veiculo, codigo_veiculo, "
                  "codigo_motorista, codigo_entregador) FROM ordax_ven.romaneio WHERE sequencial_romaneio = " + n),
              "1|970|1|97|t|" + sql("SELECT CAST(CAST(localtimestamp(0) AS date) + 1 AS text)") +
                  " 00:00:00|CF|TE|0|1|TRA1A11|103|20|21");
    // The master saved again with another freight payer leaves the child's as it was.
    ASSERT_TRUE(localiza(970));
    lista_->Q_Romaneio.edit();
    lista_->Q_Romaneio.fieldByName("FRETE").setText("FOB");
    ASSERT_TRUE(grava());
    EXPECT_EQ(noBanco(970, "frete"), "FOB");
    EXPECT_EQ(noBanco(numero, "frete"), "CF");
    // Takes the extra child out and restores the freight payer, so that the tests after this one
    // find 970 as seeded.
    admin("DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = " + n +
          "; UPDATE ordax_ven.romaneio SET frete = 'CF' WHERE sequencial_romaneio = 970");
}

// Each save rule refuses with its message and leaves the child editor up, nothing written.
TEST_F(Transshipment, SaveRulesOfAChild) {
    // One refusal. The sql member holds assignments pasted after SET, while depois is a whole
    // statement and may be null.
    struct Caso {
        const char* nome;
        const char* sql;  // applied to child 974 before the editor opens
        const char* mensagem;
        bool avisoAoSair;             // leaving the carrier field already tells the user
        const char* depois = nullptr;  // applied once the fields were left, before the save
    };
    // Each case gives the child a single fault, so the message shows which rule refused. Carrier
    // 10 is still active when the editor opens and is switched off only after the fields were
    // left, so the check made on saving has to catch it.
    const Caso casos[] = {
        {"sem transportadora", "sequencial_transportadora = NULL",
         "Atenção! É obrigatório informar uma transportadora!", false},
        {"sem metodo de transbordo", "sequencial_transportadora = 11", kSemMetodo, true},
        {"transportadora inativa", "sequencial_transportadora = 10",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", false,
         "UPDATE ordax_ven.entidade SET ativa = 0 WHERE id_entidade = "
         "(SELECT id_entidade FROM ordax_ven.transportadora WHERE sequencial_transportadora = 10)"},
        {"motorista inativo", "codigo_motorista = 22",
         "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false},
        {"entregador 2 inativo", "codigo_entregador2 = 22",
         "Atenção! Esse Entregador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The first update brings child 974 back to a valid state and empties its notes, the
        // second applies the case. Without the first, the missing carrier of the first case would
        // still be there in the driver's case.
        admin(std::string("UPDATE ordax_ven.romaneio SET sequencial_transportadora = 10, codigo_motorista = NULL, "
                        "codigo_entregador2 = NULL, observacoes = NULL WHERE sequencial_romaneio = 974; "
                        "UPDATE ordax_ven.romaneio SET ") +
            caso.sql + " WHERE sequencial_romaneio = 974");
        abreLista();
        mestre(970, [&](TF_Romaneio_Detalhe& e) {
            ASSERT_TRUE(filhos(e).locate("SEQUENCIAL_ROMANEIO", db::Value(974)));
            filho(e.b_alteratransbordo, [&](Filho& c) {
                // Moving to the notes leaves the carrier field, and with carrier 11 that alone
                // brings up the warning, so its answer must be queued before the focus moves.
                if (caso.avisoAoSair) script_->answer(ui::mrOk);
                c.DBMemoObservacoes->setFocus();
                // Typing puts the query into edit state and leaves a mark: had the save gone
                // through, the notes in the table would no longer be NULL.
                QTest::keyClicks(c.DBMemoObservacoes, "nota");
                if (caso.depois) admin(caso.depois);
                // Forgets the warning given on leaving the field, so that the count of one below
                // covers the save alone.
                script_->clearQuestions();
                script_->answer(ui::mrOk);
                c.B_Grava->click();
                // The save's own rule refuses: one message.
                ASSERT_EQ(script_->questions().size(), 1u);
                EXPECT_EQ(script_->last().text.toStdString(), caso.mensagem);
                EXPECT_EQ(script_->last().type, ui::DlgType::Error);
                EXPECT_TRUE(c.isRunningModal());
                EXPECT_EQ(filhos(e).state(), db::DatasetState::Edit);
            });
        });
        EXPECT_EQ(noBanco(974, "observacoes"), "<null>");
        admin("UPDATE ordax_ven.entidade SET ativa = 1 WHERE id_entidade = "
              "(SELECT id_entidade FROM ordax_ven.transportadora WHERE sequencial_transportadora = 10)");
    }
}

TEST_F(Transshipment, CarrierAndVehicleRulesOfAnExistingChild) {
    // Child 971 already holds P-9710, which has no client. With a second order that has one,
    // sorting by number and sorting by client name give different results. The order must exist
    // before the editor loads the child's orders.
    admin("INSERT INTO ordax_fin.cliente (codigo_cliente, nome) VALUES (9799, 'Mercado do Transbordo'); "
          "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, "
          "codigo_cliente) VALUES (9799, 1, 'P-9799', 971, 9799)");
    abreLista();
    mestre(970, [&](TF_Romaneio_Detalhe& e) {
        ASSERT_TRUE(filhos(e).locate("SEQUENCIAL_ROMANEIO", db::Value(971)));
        filho(e.b_alteratransbordo, [&](Filho& c) {
            // No transshipment method: a warning only, the field keeps the carrier.
            script_->answer(ui::mrOk);
            digitaESai(c.DBEditTransportadora, "11");
            EXPECT_EQ(script_->last().text.toStdString(), kSemMetodo);
            EXPECT_EQ(QApplication::focusWidget(), c.DBEditVeiculo);
            // An existing child with a plate keeps it.
            digitaESai(c.DBEditTransportadora, "10");
            // On a new child carrier 10 would bring TRA1A11; here the stored plate wins.
            EXPECT_EQ(c.DBEditPlaca->text(), "FIL1A00");
            // A vehicle without crew leaves driver and deliverer empty and the plate as it was.
            digitaESai(c.DBEditMotorista, "");
            digitaESai(c.DBEditVeiculo, "104");
            EXPECT_EQ(c.DBTextVeiculo->text(), "SEM EQUIPE - SEM-9Z99");
            EXPECT_EQ(c.DBEditMotorista->text(), "");
            EXPECT_EQ(c.DBEditPlaca->text(), "FIL1A00");
            // An emptied plate takes the crew vehicle's, the dash made a blank.
            digitaESai(c.DBEditPlaca, "");
            digitaESai(c.DBEditVeiculo, "103");
            EXPECT_EQ(c.DBEditPlaca->text(), "EQP 1A23");
            EXPECT_EQ(c.DBEditUFPlaca->text(), "GO");
            // The notes take 512 characters at most.
            c.DBMemoObservacoesNota->setFocus();
            QTest::keyClicks(c.DBMemoObservacoesNota, QString(600, 'x'));
            EXPECT_EQ(c.DBMemoObservacoesNota->toPlainText().size(), 512);
            // The child's orders, by number; a title click sorts them by that column (the order
            // without a client last).
            auto numeros = [&c] {
                // Reads the rows by index in the order the query holds them at the moment, so it
                // serves before and after the sort.
                std::vector<std::string> n;
                for (int i = 0; i < c.Q_Pedido.rowCount(); ++i)
                    n.push_back(c.Q_Pedido.valueAt(i, c.Q_Pedido.fieldByName("NUMERO_PEDIDO").index()).asString());
                return n;
            };
            EXPECT_EQ(numeros(), (std::vector<std::string>{"P-9710", "P-9799"}));
            // Calls the grid's title handler directly instead of clicking at a position in the
            // header, so column widths do not matter.
            c.DBGrid1->onTitleClick(*c.DBGrid1->columnByField("RAZAO_SOCIAL"));
            EXPECT_EQ(numeros(), (std::vector<std::string>{"P-9799", "P-9710"}));
        });
    });
    EXPECT_EQ(noBanco(971, "sequencial_transportadora"), "10");
    admin("DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = 9799; "
          "DELETE FROM ordax_fin.cliente WHERE codigo_cliente = 9799");
}

TEST_F(Transshipment, AlterFollowsTheMastersInvoices) {
    abreLista();
    // An invoiced master without an authorised invoice: the child opens read-only, Sair still works.
    mestre(972, [&](TF_Romaneio_Detalhe& e) {
        ASSERT_EQ(filhos(e).rowCount(), 1);
        EXPECT_FALSE(e.chk_Transbordo->isEnabled());
        filho(e.b_alteratransbordo, [&](Filho& c) {
            EXPECT_TRUE(c.DBEditTransportadora->isReadOnly());
            EXPECT_TRUE(c.findChild<QToolButton*>("B_Sair")->isEnabled());
            // F3 in a locked field opens no lookup.
            c.DBEditTransportadora->setFocus();
            script_->clearQuestions();
            QTest::keyClick(c.DBEditTransportadora, Qt::Key_F3);
            EXPECT_TRUE(script_->questions().empty());
        });
    });
    // A master without invoices: editable, a new child too, whatever the last alteration left;
    // with children and no authorised invoice the check box stays locked.
    mestre(970, [&](TF_Romaneio_Detalhe& e) {
        // Master 970 has children, and no invoice names it or them, so nothing frees the box.
        EXPECT_FALSE(e.chk_Transbordo->isEnabled());
        filho(e.b_incluitransbordo, [&](Filho& c) {
            EXPECT_FALSE(c.DBEditTransportadora->isReadOnly());
            EXPECT_TRUE(c.B_Grava->isEnabled());
        });
        filho(e.b_alteratransbordo, [&](Filho& c) { EXPECT_FALSE(c.DBEditTransportadora->isReadOnly()); });
    });
}

TEST_F(Transshipment, UncheckingHidesTheTabAndKeepsTheChildren) {
    abreLista();
    // A child's authorised invoice frees the check box of a master with children.
    mestre(976, [&](TF_Romaneio_Detalhe& e) {
        // mestre() starts on the transshipment tab, but the check box sits on this one, and a
        // mouse click needs a visible widget.
        e.PageControl1->setCurrentWidget(e.TabSheet1);
        ASSERT_TRUE(e.chk_Transbordo->isEnabled());
        // Three clicks in all: off, on, off. Tab and DBEdit8 switch in opposite ways, the field
        // being enabled while the tab is hidden. The last click leaves the box off for the save.
        QTest::mouseClick(e.chk_Transbordo, Qt::LeftButton);
        EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.Tab_Transbordo)));
        EXPECT_TRUE(e.DBEdit8->isEnabled());
        QTest::mouseClick(e.chk_Transbordo, Qt::LeftButton);
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.Tab_Transbordo)));
        EXPECT_FALSE(e.DBEdit8->isEnabled());
        QTest::mouseClick(e.chk_Transbordo, Qt::LeftButton);
        e.B_Grava->click();
    });
    EXPECT_EQ(noBanco(976, "possui_romaneio_transbordo"), "0");
    // Children 977 and 978 still name 976 as their master: the save clears the flag and leaves the
    // links alone.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.romaneio WHERE sequencial_romaneio_mestre = 976"), "2");
    admin("UPDATE ordax_ven.romaneio SET possui_romaneio_transbordo = 1 WHERE sequencial_romaneio = 976");
}

TEST_F(Transshipment, DeleteAtOnceUnlessTheChildHoldsOrders) {
    // A child made for this test alone, because it is really deleted further down. It has no
    // orders and no invoices.
    admin("INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, transbordo_carga, "
        "sequencial_romaneio_mestre) VALUES (975, 1, localtimestamp(0), 1, 970)");
    abreLista();
    // Without the delete right: refused, nothing deleted.
    exec(session_, "SELECT ordax.pkg_ordax__set_direitos(0, 0, 1)");
    mestre(970, [&](TF_Romaneio_Detalhe& e) {
        ASSERT_TRUE(filhos(e).locate("SEQUENCIAL_ROMANEIO", db::Value(975)));
        script_->answer(ui::mrOk);
        e.b_excluitransbordo->click();
        EXPECT_EQ(script_->last().text.toStdString(), "Usuário sem permissão para excluir registros!");
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
    });
    // The third argument decides here: with 1 the deletion was refused, with 0 the next deletions
    // get as far as the checks on orders and invoices.
    exec(session_, "SELECT ordax.pkg_ordax__set_direitos(0, 0, 0)");
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.romaneio WHERE sequencial_romaneio = 975"), "1");
    mestre(970, [&](TF_Romaneio_Detalhe& e) {
        // Holding an order: the guard's message, nothing deleted.
        ASSERT_TRUE(filhos(e).locate("SEQUENCIAL_ROMANEIO", db::Value(971)));
        script_->answer(ui::mrOk);
        e.b_excluitransbordo->click();
        // The one order counted is P-9710. The line break is a bare carriage return, so the
        // comparison needs \r and not \n.
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Este romaneio possui 1 pedidos relacionados em sua carga!\rRemova esses pedidos da carga para "
                  "excluir o romaneio.");
        EXPECT_EQ(script_->last().caption.toStdString(), ".:: Advertência ::.");
        // Empty: deleted without a question.
        ASSERT_TRUE(filhos(e).locate("SEQUENCIAL_ROMANEIO", db::Value(975)));
        // The list starts empty and no answer is queued, so a confirmation question would be
        // noticed.
        script_->clearQuestions();
        e.b_excluitransbordo->click();
        EXPECT_TRUE(script_->questions().empty());
        EXPECT_FALSE(filhos(e).locate("SEQUENCIAL_ROMANEIO", db::Value(975)));
    });
    // Cancelling the master does not bring it back.
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.romaneio WHERE sequencial_romaneio IN (971, 975)"), "1");
    // A child without orders that an invoice still names is not deleted.
    mestre(976, [&](TF_Romaneio_Detalhe& e) {
        // Invoice 9781 names child 978, while its order 9770 lies in child 977. The check for
        // orders finds nothing here, so the refusal has to come from the separate check for
        // invoices.
        ASSERT_TRUE(filhos(e).locate("SEQUENCIAL_ROMANEIO", db::Value(978)));
        script_->answer(ui::mrOk);
        e.b_excluitransbordo->click();
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Este romaneio possui 1 notas fiscais relacionadas!\rTransfira essas notas fiscais para o romaneio "
                  "mestre para excluir o romaneio.");
    });
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.romaneio WHERE sequencial_romaneio = 978"), "1");
}

}  // namespace
