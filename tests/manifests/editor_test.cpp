// The manifest editor as a clerk reaches it: New and Alter of the list open it over the list's
// row; what the showing sets from the manifest and the company; each general-tab field's rule,
// reached by leaving the field and through its lookup; saving and closing; the certificates; the
// load tab; the list's change action; and two lists side by side.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "fixture.h"
#include "framework/tf_pesquisa_global.h"
#include "framework/tf_pesquisa_global5.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_transbordo.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_Romaneio_Detalhe;
using ordax::ui::DlgType;
using Kind = ordax::ui::ScriptedInteraction::Kind;

namespace {

// Makes a lambda without captures, which converts to the plain function pointer held in the case
// table. The control is looked up on the editor passed in, because the table is built before the
// editor of a case is on screen.
#define CAMPO(nome) [](TF_Romaneio_Detalhe& e) -> QWidget* { return e.nome; }

// Drives the editor through the list's own buttons. A helper queues an answer for the form about
// to open and clicks the button; while the editor is up the answer runs roda(), which runs the
// test's action and closes whatever the action left open. Checks read either the list's current
// row through campo() or the stored row through noBanco().
class ManifestEditor : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // Companies 1 and 2 have opposite settings for the fiscal seal, the certificates and the
        // departure times, so switching company flips all three. Manifests 940 to 943 are
        // candidates for master: 941 is dated yesterday, 942 has an invoice and 943 has no plate.
        // Manifest 960 is a master with child 961, and order 9620 links it to 955 through a
        // re-delivery. These rows are inserted once for the suite, so a test that changes a shared
        // one has to put it back.
        exec(admin_, R"SQL(
UPDATE ordax.config_ordax SET utiliza_liberacao_romaneio = 1, forma_faturamento = NULL;
UPDATE ordax_ven.parametros SET utiliza_selo_fiscal = 0, utiliza_controle_csn = 1, hora_saida_faturamento = 1,
       sequencial_transportadora = 10 WHERE codigo_empresa = 1;
INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES (2, 'Frigorifico Dois', 'FRIG');
INSERT INTO ordax_ven.parametros (codigo_empresa, utiliza_selo_fiscal, utiliza_controle_csn, hora_saida_faturamento)
  VALUES (2, 1, 0, 0);
UPDATE ordax_ven.transportadora SET gerar_conhecimento_transporte = 1 WHERE sequencial_transportadora = 11;
INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (21, 'Entregador Ativo', 201);
INSERT INTO ordax_fro.equipamento (codigo_equipamento, descricao, numero_placa, ativo_inativo, uf_placa) VALUES
  (103, 'COM EQUIPE', 'EQP-1A23', 'A', 'MG'), (104, 'SO MOTORISTA', 'MOT-2B34', 'A', 'PR');
INSERT INTO ordax_ven.parametro_equipamento VALUES (103, 20, 21), (104, 20, NULL);
INSERT INTO ordax_pec.pesagem (id_pesagem, codigo_empresa, id_categoria_pesagem, data_criacao, tara, cancelado,
    placa, uf_placa) VALUES (3, 1, 1, localtimestamp(0), 7000, 0, 'PES1A11', 'RJ');
INSERT INTO ordax_ven.armazem_exportacao (id_armazem_exportacao, nome, forma_integracao) VALUES (2, 'Armazem Web', 'W');
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'VENDA');

INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora,
    codigo_modalidade_frete, placa_veiculo, uf_placa, numero_lacre, codigo_motorista, data_saida, transbordo_carga) VALUES
  (940, 1, 'A', localtimestamp(0), 10, 0, 'MST1A00', 'SP', 'L1', 20, NULL, 0),
  (941, 1, 'A', localtimestamp(0) - interval '1 day', 10, 0, 'MST1A01', 'SP', 'L1', 20, NULL, 0),
  (942, 1, 'A', localtimestamp(0), 10, 0, 'MST1A02', 'SP', 'L1', 20, NULL, 0),
  (943, 1, 'A', localtimestamp(0), 10, 0, NULL, NULL, NULL, 20, NULL, 0),
  (950, 1, 'A', localtimestamp(0), 11, 0, 'ABC1D23', 'SP', NULL, NULL, CAST(localtimestamp(0) AS date), 0),
  (951, 1, 'A', localtimestamp(0), 10, 0, 'ABC1D23', 'SP', NULL, NULL, CAST(localtimestamp(0) AS date), 0),
  (952, 1, 'A', localtimestamp(0), 10, 0, NULL, NULL, NULL, NULL, NULL, 0),
  (953, 1, 'A', localtimestamp(0), 10, 0, NULL, NULL, NULL, NULL, NULL, 0),
  (954, 1, 'C', localtimestamp(0), 10, 0, NULL, NULL, NULL, NULL, NULL, 0),
  (955, 1, 'A', localtimestamp(0), 10, 0, NULL, NULL, NULL, NULL, NULL, 0),
  (960, 1, 'A', localtimestamp(0), 10, 0, 'PES9Z99', 'SP', NULL, NULL, CAST(localtimestamp(0) AS date), 0);
UPDATE ordax_ven.romaneio SET possui_romaneio_transbordo = 1 WHERE sequencial_romaneio = 960;
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora,
    transbordo_carga, sequencial_romaneio_mestre) VALUES (961, 1, 'A', localtimestamp(0), 10, 1, 960);
UPDATE ordax_ven.romaneio SET id_motivo_cancelamento = 2, usuario_cancelamento = 'ORDAX_HOST',
       data_cancelamento = localtimestamp(0) WHERE sequencial_romaneio = 954;

INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, peso_liquido, peso_bruto, quantidade_caixa,
    codigo_unidade_medida) VALUES (1, 1, 10, 11, 1, 'KG'), (2, 2, 2, 2.5, 1, 'UN');
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, situacao,
    sequencial_categoria_pedido, id_especie_cobranca, reentrega, expedido, ordem_carregamento) VALUES
  (9400, 1, 'M-940', 940, 'A', 1, 1, 0, 1, 1), (9410, 1, 'M-941', 941, 'A', 1, 1, 0, 1, 1),
  (9420, 1, 'M-942', 942, 'F', 1, 1, 0, 1, 1), (9430, 1, 'M-943', 943, 'A', 1, 1, 0, 1, 1),
  (9600, 1, 'P-9600', 960, 'A', 1, 1, 0, 0, 1), (9610, 1, 'P-9610', 961, 'A', 1, 1, 0, 0, 2),
  (9620, 1, 'P-9620', 955, 'A', 1, 1, 1, 0, 3);
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
    quantidade_faturar, quantidade_peso, expedido, tipo_unidade_medida, valor_unitario) VALUES
  (94001, 9400, 1, 10, 10, 0, 0, 'P', 5), (94101, 9410, 1, 10, 10, 0, 0, 'P', 5), (94201, 9420, 1, 10, 10, 0, 0, 'P', 5),
  (94301, 9430, 1, 10, 10, 0, 0, 'P', 5), (96001, 9600, 1, 100, 100, 0, 0, 'P', 5),
  (96101, 9610, 2, 50, 50, 0, 0, 'U', 3);
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao) VALUES
  (94201, 942, 9420, 'I');
INSERT INTO ordax_ven.controle_pedido_entregas (id_controle, sequencial_pedido, sequencial_romaneio,
    sequencial_romaneio_reentrega, situacao) VALUES (1, 9620, 960, 955, NULL);
)SQL");
    }

    TF_Romaneio_Detalhe& editor() { return dynamic_cast<TF_Romaneio_Detalhe&>(lista_->F_Romaneio_Detalhe()); }
    db::Query& q() { return lista_->Q_Romaneio; }
    // Reads the stored row, not the dataset, so unsaved typing does not show here. The number is
    // cast to an integer first, because std::to_string of a double would give "950.000000". The
    // column goes into the SQL as it stands.
    std::string noBanco(double romaneio, const std::string& coluna) {
        return sql("SELECT COALESCE(CAST(" + coluna +
                   " AS text), '<null>') FROM ordax_ven.romaneio WHERE sequencial_romaneio = " +
                   std::to_string(int64_t(romaneio)));
    }

    // Opens the editor on a manifest through the list's change button and runs `acao` while it is
    // up; afterwards the editor is closed without saving.
    void altera(double romaneio, const std::function<void(TF_Romaneio_Detalhe&)>& acao) {
        ASSERT_TRUE(localiza(romaneio)) << romaneio;
        // The answer is queued before the click, because the click does not return until the
        // editor has closed. Capturing by reference is fine for the same reason: acao is still
        // alive when the lambda runs.
        script_->answerForm([&](ui::Form& f) { return roda(f, acao); });
        lista_->B_Altera->click();
        // An answer left in the queue means that the expected form never opened, so the action and
        // its checks never ran.
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }
    // Works as altera() does, but needs no row located first, since the New button inserts one.
    void novo(const std::function<void(TF_Romaneio_Detalhe&)>& acao) {
        script_->answerForm([&](ui::Form& f) { return roda(f, acao); });
        lista_->B_Novo->click();
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }
    ui::ModalResult roda(ui::Form& f, const std::function<void(TF_Romaneio_Detalhe&)>& acao) {
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        e.activateWindow();
        // Leaving a field and QApplication::focusWidget() depend on the window being active.
        // Without this wait the typed keys and the focus checks would be unreliable.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        acao(e);
        // The action may already have closed the editor by saving or leaving. If it has not, the
        // row's edit is dropped before Cancela(), so nothing typed in one case reaches the
        // database or the next case.
        if (e.isRunningModal()) {
            // Leaves without saving.
            if (q().editing()) q().cancel();
            e.Cancela();
        }
        return ui::mrCancel;
    }
    void empresa(int codigo) {
        // The code is wrapped as qlonglong to be compared with the item data. If no entry matches,
        // findData gives -1, which clears the choice in the combo box. The list is then searched
        // again for the chosen company.
        lista_->combo_empresas->setCurrentIndex(
            lista_->combo_empresas->findData(QVariant::fromValue<qlonglong>(codigo)));
        lista_->B_LocalizaClick();
    }
    // Types into a field and leaves it with Tab, as the clerk does.
    static void digitaESai(QWidget* campo, const QString& texto) {
        campo->setFocus();
        // Selecting everything makes the Delete key remove the whole old value; otherwise "12"
        // would be typed into the "11" already there. This applies to line edits alone, so a memo
        // has to be emptied another way.
        if (auto* e = qobject_cast<QLineEdit*>(campo)) e->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        if (!texto.isEmpty()) QTest::keyClicks(campo, texto);
        // Tab is what triggers the field's rule. After a refusal the focus is expected back on the
        // same control. With an empty text the rule runs on an emptied field.
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    // Reads the list's current row as the editor has it, including values not yet saved. NULL
    // comes back as "<null>", so it can't be mistaken for an empty string.
    std::string campo(const char* nome) {
        const db::Field& f = q().fieldByName(nome);
        return f.isNull() ? "<null>" : f.asString();
    }
    static void salva(QWidget& w, const QString& nome) {
        // An empty grab fails the check before anything is written. The picture goes to the folder
        // named by ORDAX_SCREENSHOT_DIR, or to the working directory when that is unset.
        const QImage imagem = w.grab().toImage();
        ASSERT_FALSE(imagem.isNull());
        imagem.save(qEnvironmentVariable("ORDAX_SCREENSHOT_DIR", QDir::currentPath()) + "/" + nome);
    }
};

TEST_F(ManifestEditor, NewAndAlterOpenTheEditorOverTheListRow) {
    abreLista();
    novo([&](TF_Romaneio_Detalhe& e) {
        // Compares addresses: the editor must work on this very list object, not on another
        // instance of the same class.
        EXPECT_EQ(&e.lista(), lista_.get());
        EXPECT_EQ(q().state(), db::DatasetState::Insert);
        // The company's carrier and today; the carrier's rule filled its name.
        EXPECT_EQ(campo("SEQUENCIAL_TRANSPORTADORA"), "10");
        // Nobody has left the carrier field yet, so the name shows that the default carrier went
        // through the same rule as a typed one.
        EXPECT_EQ(campo("RAZAO_SOCIAL_TRANSPORTADORA"), "Frota Propria");
        EXPECT_FALSE(q().fieldByName("DATA").isNull());
        EXPECT_EQ(e.numero_romaneio, q().fieldByName("SEQUENCIAL_ROMANEIO").asDouble());
        EXPECT_EQ(e.PageControl1->currentWidget(), e.TabSheet1);
        salva(e, "manifest_editor_new_general.png");
    });
    // The insert above was cancelled by roda(), so the list can move to 950. The editor must show
    // that row's carrier and number, not what is left of the new manifest.
    altera(950, [&](TF_Romaneio_Detalhe& e) {
        EXPECT_EQ(q().state(), db::DatasetState::Edit);
        EXPECT_EQ(e.DBEdit2->text(), "11");
        EXPECT_EQ(e.DBText3->text(), "950");
    });
}

// What the showing makes of the manifest and of the company.
TEST_F(ManifestEditor, ShowingFollowsTheManifestAndTheCompany) {
    // One invoice row pointing at the manifest is enough to make 952 count as invoiced, even with
    // no order in it.
    admin(
        "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido) "
        "VALUES (9520, 952, NULL)");
    // Both weighings carry the plate of 951, one with a hyphen and one with a space, and must
    // still match "ABC1D23". The newer one decides: today's is 40 kg and yesterday's 40.01 kg.
    // Manifest 951 has no orders, so the whole weight is the difference.
    admin(
        "INSERT INTO ordax_pec.pesagem (id_pesagem, codigo_empresa, id_categoria_pesagem, placa, peso_bruto, "
        "peso_liquido, data_peso_bruto)"
        " VALUES (10, 1, 1, 'ABC-1D23', 1, 40.01, localtimestamp(0) - interval '1 day'), (11, 1, 1, 'ABC "
        "1D23', 1, 40, localtimestamp(0))");
    abreLista();
    // For each case prepara runs before the list is read again, and confere runs while the editor
    // is open.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        double romaneio;
        std::function<void(TF_Romaneio_Detalhe&)> confere;
    };
    // The order of the cases matters. The red case deletes weighing 11, which the navy case before
    // it needs, and the cancelled case comes last because it switches the list's filter.
    const std::vector<Caso> casos = {
        {"invoiced opens read-only", [] {}, 952,
         [&](TF_Romaneio_Detalhe& e) {
             EXPECT_TRUE(e.DBDateEdit1->isReadOnly());
             EXPECT_TRUE(e.DBDateEdit3->isReadOnly());
             EXPECT_FALSE(e.DBCheckBox1->isEnabled());
             EXPECT_TRUE(e.grdCarga->isReadOnly());
             EXPECT_FALSE(e.B_Novo->isEnabled());
         }},
        {"not invoiced is editable", [] {}, 953,
         [&](TF_Romaneio_Detalhe& e) {
             EXPECT_FALSE(e.DBDateEdit1->isReadOnly());
             EXPECT_TRUE(e.DBCheckBox1->isEnabled());
             EXPECT_FALSE(e.grdCarga->isReadOnly());
             EXPECT_TRUE(e.B_Novo->isEnabled());
         }},
        {"release box hidden by configuration",
         [&] { admin("UPDATE ordax.config_ordax SET utiliza_liberacao_romaneio = 0"); }, 953,
         [&](TF_Romaneio_Detalhe& e) {
             EXPECT_TRUE(e.Panel2->isHidden());
             // Put back while the editor is still open, so the cases after this one start from the
             // usual configuration.
             admin("UPDATE ordax.config_ordax SET utiliza_liberacao_romaneio = 1");
         }},
        {"certificates and departure times by parameter", [] {}, 953,
         [&](TF_Romaneio_Detalhe& e) {
             EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabSheetCSN)));
             EXPECT_TRUE(e.DBEditCarregamento->isVisibleTo(&e));
             EXPECT_TRUE(e.Edt_HoraSaida->isVisibleTo(&e));
             // With departure times the date field stands at x = 402; the test for company 2,
             // which has none, expects 356.
             EXPECT_EQ(e.DBDateEdit3->x(), 402);
             EXPECT_EQ(e.GBX_CancelamentoRomaneio->pos(), QPoint(590, 29));
         }},
        {"weighing 40 kg off is navy", [] {}, 951,
         [&](TF_Romaneio_Detalhe& e) {
             ASSERT_TRUE(e.Panel5->isVisibleTo(&e));
             // The limit itself still counts as a match: 40.00 kg is navy and 40.01 kg, in the
             // next case, is red.
             EXPECT_EQ(e.lblPesoBalancao->palette().color(QPalette::WindowText), QColor(0, 0, 128));
         }},
        {"weighing 40.01 kg off is red",
         [&] { admin("DELETE FROM ordax_pec.pesagem WHERE id_pesagem = 11"); }, 951,
         [&](TF_Romaneio_Detalhe& e) {
             ASSERT_TRUE(e.Panel5->isVisibleTo(&e));
             EXPECT_EQ(e.lblPesoBalancao->palette().color(QPalette::WindowText), QColor(Qt::red));
         }},
        {"no weighing hides the panel", [] {}, 953,
         [&](TF_Romaneio_Detalhe& e) { EXPECT_FALSE(e.Panel5->isVisibleTo(&e)); }},
        {"cancelled shows its box", [&] { lista_->RB_Cancelados->click(); }, 954,
         [&](TF_Romaneio_Detalhe& e) {
             EXPECT_TRUE(e.GBX_CancelamentoRomaneio->isVisibleTo(&e));
             // The answer for the reason window is queued before the link is activated, because
             // that window opens modally.
             script_->answerForm([](ui::Form& m) {
                 EXPECT_TRUE(m.findChild<QPlainTextEdit*>()->toPlainText().startsWith("Motivo: VEICULO"));
                 return ui::mrOk;
             });
             emit e.LBLMotivo->linkActivated("#");
         }},
    };
    // Manifest 954 names reason 2, so the row has to exist before the loop reaches it. If there is
    // one already, it is kept.
    admin(
        "INSERT INTO ordax_ven.motivo_cancelamento_romaneio VALUES (2, 'VEICULO INDISPONIVEL') ON CONFLICT "
        "DO NOTHING");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // The list is read again after prepara, so that the editor opens on rows and settings as
        // they are now.
        lista_->B_LocalizaClick();
        altera(c.romaneio, c.confere);
        EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    }
    // Takes the list off the cancelled manifests, where the last case left it.
    lista_->RB_Ativos->click();
}

TEST_F(ManifestEditor, MeatPackerReleasesShippingAndMovesNothingTwice) {
    abreLista();
    // Manifest 953 is lent to company 2, whose ramo_atividade is 'FRIG'. The row is moved before
    // empresa() searches, or the list of that company would not contain it.
    admin("UPDATE ordax_ven.romaneio SET codigo_empresa = 2 WHERE sequencial_romaneio = 953");
    empresa(2);
    int designTop = 0;
    // Shown twice, because a caption, a field binding or a position adjusted on showing could go
    // wrong only the second time.
    for (int vez = 0; vez < 2; ++vez) {
        altera(953, [&](TF_Romaneio_Detalhe& e) {
            // The box releases the shipping and the manifest counts as released for invoicing.
            EXPECT_EQ(e.DBCheckBox2->text(), "Liberar para a Expedição");
            // The caption and the bound column change together: this company's box writes
            // EXPEDIDO, company 1's writes LIBERADO.
            EXPECT_EQ(QString::fromStdString(e.DBCheckBox2->field()->name()).toUpper(), "EXPEDIDO");
            EXPECT_EQ(campo("LIBERADO"), "1");
            // This company has the fiscal seal and no departure times.
            EXPECT_TRUE(e.DBEdit14->isVisibleTo(&e));
            // With the fiscal seal visible nothing is shifted, so this is the memo's designed
            // height, kept as the reference for company 1 below.
            designTop = e.DBMemo1->y();
            EXPECT_EQ(e.DBDateEdit3->x(), 356);
            EXPECT_FALSE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.TabSheetCSN)));
        });
    }
    admin("UPDATE ordax_ven.romaneio SET codigo_empresa = 1 WHERE sequencial_romaneio = 953");
    empresa(1);
    // Without the fiscal seal the sixteen controls stand 22 px higher on every showing.
    for (int vez = 0; vez < 2; ++vez) {
        altera(953, [&](TF_Romaneio_Detalhe& e) {
            EXPECT_FALSE(e.DBEdit14->isVisibleTo(&e));
            // The shift has to be taken from the designed place. If it were added to the current
            // one, the second showing would stand at designTop - 44.
            EXPECT_EQ(e.DBMemo1->y(), designTop - 22);
            EXPECT_EQ(e.DBCheckBox2->text(), "Liberar para o Faturamento");
            EXPECT_EQ(QString::fromStdString(e.DBCheckBox2->field()->name()).toUpper(), "LIBERADO");
            // "&Novo" shows it again without closing it.
            if (vez == 1) {
                // This is one more showing without the seal, and the memo must still be just 22 px
                // up.
                e.B_Novo->click();
                EXPECT_EQ(e.DBMemo1->y(), designTop - 22);
            }
        });
    }
}

// Each field's rule, reached by leaving the field: its refusal with the message, the focus kept
// and the row in edit, or what it fills.
TEST_F(ManifestEditor, FieldRulesRunWhenTheFieldIsLeft) {
    abreLista();
    // A null mensagem means that the rule must stay silent. In those cases tipo is mere filler and
    // is not checked. The pairs in colunas are the values expected in the row after the field has
    // been left.
    struct Caso {
        const char* nome;
        QWidget* (*campo)(TF_Romaneio_Detalhe&);
        const char* texto;
        const char* mensagem;  // nullptr: none
        DlgType tipo;
        std::vector<std::pair<const char*, const char*>> colunas;
    };
    const auto E = DlgType::Error, W = DlgType::Warning, I = DlgType::Information, C = DlgType::Confirmation;
    // The cases start from 950, which has carrier 11, plate "ABC1D23" and today's date. A refusal
    // can still fill something: the inactive carrier's name appears beside its message. Plates
    // change their hyphen for a space, so "EQP-1A23" becomes "EQP 1A23". CT-e order 5 belongs to
    // entity 204 and carrier 11 to entity 202, hence the issuer message. Order 4 has 100 of 100
    // used, so no balance is left.
    const std::vector<Caso> casos = {
        {"inactive carrier",
         CAMPO(DBEdit2),
         "12",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
         E,
         {{"RAZAO_SOCIAL_TRANSPORTADORA", "Transportadora Inativa"}}},
        {"unknown vehicle", CAMPO(DBEdit4), "999", "Atenção! Veículo não localizado. Verifique!", W, {}},
        {"inactive vehicle",
         CAMPO(DBEdit4),
         "102",
         "Atenção! Veículo encontra-se Inativo no sistema. Verifique!",
         W,
         {}},
        {"vehicle brings plate, state and crew and drops the weighing",
         CAMPO(DBEdit4),
         "103",
         nullptr,
         I,
         {{"PLACA_VEICULO", "EQP 1A23"},
          {"UF_PLACA", "MG"},
          {"ID_PESAGEM", "<null>"},
          {"CODIGO_MOTORISTA", "20"},
          {"MOTORISTA_NOME", "Motorista Ativo"},
          {"CODIGO_ENTREGADOR", "21"},
          {"ENTREGADOR_NOME", "Entregador Ativo"}}},
        {"a crew without deliverer leaves both empty",
         CAMPO(DBEdit4),
         "104",
         nullptr,
         I,
         {{"CODIGO_MOTORISTA", "<null>"}, {"CODIGO_ENTREGADOR", "<null>"}, {"PLACA_VEICULO", "MOT 2B34"}}},
        {"inactive driver",
         CAMPO(DBEdit5),
         "22",
         "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         E,
         {}},
        {"unknown driver is no error", CAMPO(DBEdit5), "999", nullptr, I, {{"MOTORISTA_NOME", "<null>"}}},
        {"inactive second deliverer",
         CAMPO(DBE_Entregador2),
         "22",
         "Atenção! Esse Entregador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         E,
         {}},
        {"master of another day",
         CAMPO(DBEdit8),
         "941",
         "Atenção! Romaneio mestre incompatível.",
         I,
         {{"SEQUENCIAL_ROMANEIO_MESTRE", "<null>"}}},
        {"master invoiced and printed (class I)",
         CAMPO(DBEdit8),
         "942",
         "Atenção! Romaneio mestre incompatível.",
         I,
         {{"SEQUENCIAL_ROMANEIO_MESTRE", "<null>"}}},
        {"master without plate shows its driver",
         CAMPO(DBEdit8),
         "943",
         nullptr,
         I,
         {{"DESCRICAO_ROMANEIO_MESTRE", "Motorista Ativo"}}},
        {"master with plate",
         CAMPO(DBEdit8),
         "940",
         nullptr,
         I,
         {{"DESCRICAO_ROMANEIO_MESTRE", "MST1A00 - Motorista Ativo"}}},
        {"cancelled weighing clears plate and state",
         CAMPO(DBEdit13),
         "2",
         "ATENÇÃO! Pesagem Balanção informada foi Cancelada.",
         E,
         {{"ID_PESAGEM", "<null>"}, {"PLACA_VEICULO", "<null>"}, {"UF_PLACA", "<null>"}}},
        {"weighing gives plate and state",
         CAMPO(DBEdit13),
         "3",
         nullptr,
         I,
         {{"PLACA_VEICULO", "PES1A11"}, {"UF_PLACA", "RJ"}}},
        {"CT-e unknown", CAMPO(edtPedidoCTe), "999", "Atenção! Pedido CT-e não cadastrado.", I, {}},
        {"CT-e of another issuer",
         CAMPO(edtPedidoCTe),
         "5",
         "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.",
         C,
         {}},
        {"CT-e closed", CAMPO(edtPedidoCTe), "2", "Atenção! O Pedido CT-e informado já está Fechado.", C, {}},
        {"CT-e cancelled",
         CAMPO(edtPedidoCTe),
         "3",
         "Atenção! O Pedido CT-e informado foi Cancelado.",
         C,
         {}},
        {"CT-e without balance",
         CAMPO(edtPedidoCTe),
         "4",
         "Atenção! O Saldo do Pedido CT-e deve ser maior que zero.",
         I,
         {}},
        {"CT-e valid", CAMPO(edtPedidoCTe), "1", nullptr, I, {{"ID_CTE_PEDIDO", "1"}}},
        {"sector by its code",
         CAMPO(edt_SetorEntrega),
         "S1",
         nullptr,
         I,
         {{"ID_SETOR_ENTREGA", "1"}, {"DESCRICAO_SETOR_ENTREGA", "Setor Norte"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new showing for every case: roda() cancels the edit afterwards, so no case sees what
        // an earlier one typed.
        altera(950, [&](TF_Romaneio_Detalhe& e) {
            // The weighing case starts from a linked weighing, which the vehicle must drop.
            if (std::string(c.nome).find("vehicle brings") == 0) q().fieldByName("ID_PESAGEM").setInt(1);
            QWidget* w = c.campo(e);
            // Earlier questions are forgotten here, so the count below covers this field alone.
            script_->clearQuestions();
            // Queued before the typing, because the message appears while Tab is still being
            // handled.
            if (c.mensagem) script_->answer(ui::mrOk);
            digitaESai(w, c.texto);
            if (c.mensagem) {
                // Exactly one message: the rule must not run a second time when the focus returns
                // to the field.
                ASSERT_EQ(script_->questions().size(), 1u);
                EXPECT_EQ(script_->last().text.toStdString(), c.mensagem);
                EXPECT_EQ(script_->last().type, c.tipo);
                EXPECT_EQ(QApplication::focusWidget(), w);
            } else {
                EXPECT_TRUE(script_->questions().empty()) << describe(script_->last()).toStdString();
                // An accepted value lets the focus go on; a refused one holds it.
                EXPECT_NE(QApplication::focusWidget(), w);
            }
            // A refusal does not cancel the edit, so whatever else the clerk typed is kept.
            EXPECT_EQ(q().state(), db::DatasetState::Edit);
            for (const auto& [coluna, valor] : c.colunas) EXPECT_EQ(campo(coluna), valor) << coluna;
        });
    }
}

TEST_F(ManifestEditor, EmptiedSectorAndWebServiceWarehouse) {
    abreLista();
    altera(950, [&](TF_Romaneio_Detalhe& e) {
        // A real sector is set first, so the "<null>" checks below prove that emptying the code
        // removed something.
        digitaESai(e.edt_SetorEntrega, "S1");
        EXPECT_EQ(campo("ID_SETOR_ENTREGA"), "1");
        // An emptied code leaves no sector behind.
        digitaESai(e.edt_SetorEntrega, "");
        EXPECT_EQ(campo("ID_SETOR_ENTREGA"), "<null>");
        EXPECT_EQ(campo("DESCRICAO_SETOR_ENTREGA"), "<null>");

        // The second radio button picks expedition through a warehouse, which is what enables the
        // warehouse field.
        e.cxDBRGLocalExpedicao->findChildren<QRadioButton*>().at(1)->click();
        EXPECT_TRUE(e.DBELocalExpedicao->isEnabled());
        digitaESai(e.DBELocalExpedicao, "2");
        // Warehouse 2 has forma_integracao 'W', and for it the two file buttons disappear.
        EXPECT_EQ(campo("NOME_ARMAZEM"), "Armazem Web");
        EXPECT_FALSE(e.B_SalvarArquivo->isVisibleTo(&e));
        EXPECT_FALSE(e.B_EnviarArquivo->isVisibleTo(&e));
        // Warehouse 1 has no forma_integracao, so the button must come back within the same
        // showing.
        digitaESai(e.DBELocalExpedicao, "1");
        EXPECT_TRUE(e.B_SalvarArquivo->isVisibleTo(&e));
        // Back to a local expedition: no warehouse.
        e.cxDBRGLocalExpedicao->findChildren<QRadioButton*>().at(0)->click();
        EXPECT_EQ(campo("ID_ARMAZEM_EXPORTACAO"), "<null>");
        EXPECT_FALSE(e.DBELocalExpedicao->isEnabled());
    });
}

// The same rules through the lookups: the chosen row fills the field and its rule runs.
TEST_F(ManifestEditor, LookupsEndInTheFieldRule) {
    abreLista();
    altera(950, [&](TF_Romaneio_Detalhe& e) {
        // Queues the choice of one row in the next lookup. The inner lambda copies coluna and
        // valor because it runs later, during the click, when this call has already returned.
        auto escolhe5 = [&](const char* coluna, int64_t valor) {
            script_->answerForm([=](ui::Form& f) {
                auto& p = dynamic_cast<framework::TF_PesquisaGlobal5&>(f);
                EXPECT_TRUE(p.Query.locate(coluna, db::Value(valor))) << coluna << " " << valor;
                // A double click on the located row is how a clerk picks it. The lookup takes the
                // row from that, and so the answer itself returns mrNone.
                emit p.DBGrid1->view()->doubleClicked(p.DBGrid1->view()->currentIndex());
                return ui::mrNone;
            });
        };
        // A weighing is linked first, so that the "<null>" below shows that the vehicle's rule ran
        // after the lookup and dropped it.
        q().fieldByName("ID_PESAGEM").setInt(1);
        escolhe5("Código", 103);
        e.b_veiculo->click();
        EXPECT_EQ(campo("CODIGO_VEICULO"), "103");
        EXPECT_EQ(campo("PLACA_VEICULO"), "EQP 1A23");
        EXPECT_EQ(campo("ID_PESAGEM"), "<null>");

        // Candidates are today's open masters other than this manifest.
        script_->answerForm([&](ui::Form& f) {
            auto& p = dynamic_cast<framework::TF_PesquisaGlobal5&>(f);
            std::vector<std::string> numeros;
            for (int i = 0; i < p.Query.rowCount(); ++i) numeros.push_back(p.Query.valueAt(i, 0).asString());
            // The newest number comes first. Manifests 941, dated yesterday, and 942, already
            // invoiced, are missing here, and typing them in the field is refused too.
            EXPECT_EQ(numeros, (std::vector<std::string>{"960", "943", "940"}));
            return ui::mrCancel;
        });
        e.b_romaneio_mestre->click();
        EXPECT_EQ(campo("SEQUENCIAL_ROMANEIO_MESTRE"), "<null>");

        // Without a vehicle every recent weighing of the company is offered.
        q().fieldByName("CODIGO_VEICULO").clear();
        // Weighing 3 belongs to plate PES1A11, not to vehicle 103 chosen above. It can be picked
        // because the vehicle was cleared first.
        escolhe5("Pesagem", 3);
        e.btn_pesagem->click();
        EXPECT_EQ(campo("ID_PESAGEM"), "3");
        EXPECT_EQ(campo("PLACA_VEICULO"), "PES1A11");

        // Cancelling the CT-e lookup empties the field.
        q().fieldByName("ID_CTE_PEDIDO").setInt(1);
        // The field holds 1 before the lookup, so "<null>" afterwards comes from the cancelling
        // and not from a field that was empty all along.
        script_->answerForm([](ui::Form&) { return ui::mrCancel; });
        e.btnPesquisaPedidoCTe->click();
        EXPECT_EQ(campo("ID_CTE_PEDIDO"), "<null>");

        script_->answerForm([&](ui::Form& f) {
            // The driver has a different lookup form, closed with its OK button instead of a
            // double click.
            auto& p = dynamic_cast<framework::TF_PesquisaGlobal&>(f);
            EXPECT_TRUE(p.Query.locate("Código", db::Value(22)));
            p.B_OK->click();
            return ui::mrNone;
        });
        // Queued after the form's answer because the two are used up in that order: first the
        // lookup, then the refusal from the driver's rule.
        script_->answer(ui::mrOk);
        e.b_motorista->click();
        EXPECT_EQ(
            script_->last().text.toStdString(),
            "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        // The focus ends in the driver's field although the lookup was opened from the button, so
        // the clerk can correct the code at once.
        EXPECT_EQ(QApplication::focusWidget(), e.DBEdit5);
    });
}

TEST_F(ManifestEditor, SavingAndClosing) {
    abreLista();
    // A refusing save rule keeps the editor up and the row in edit.
    altera(953, [&](TF_Romaneio_Detalhe& e) {
        // Manifest 953 has no state, so a plate typed alone breaks the rule that a plate needs
        // one.
        digitaESai(e.DBEdit1, "ZZZ9Z99");
        script_->answer(ui::mrOk);
        e.B_Grava->click();
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, "
                  "verifique!");
        // The editor stays open after the refusal, and it is roda() that closes it and drops the
        // typed plate.
        EXPECT_TRUE(e.isRunningModal());
        EXPECT_EQ(q().state(), db::DatasetState::Edit);
    });
    EXPECT_EQ(noBanco(953, "placa_veiculo"), "<null>");

    // "00:00" is no time; an empty certificate is not kept; the save closes the editor.
    const std::string certificados = sql("SELECT count(*) FROM ordax_ven.romaneio_certificado");
    altera(953, [&](TF_Romaneio_Detalhe& e) {
        digitaESai(e.Edt_HoraSaida, "00:00");
        EXPECT_EQ(campo("HORARIO_SAIDA"), "<null>");
        e.PageControl1->setCurrentWidget(e.TabSheetCSN);
        // Adds a certificate and leaves it blank. The save has to drop this pending row, which is
        // why the total is compared with the count taken before.
        e.btn_Adiciona->click();
        EXPECT_EQ(e.Q_Certificado.state(), db::DatasetState::Insert);
        e.B_Grava->click();
        // The save has closed the editor by now, so roda() finds nothing left to cancel.
        EXPECT_FALSE(e.isRunningModal());
    });
    EXPECT_EQ(noBanco(953, "horario_saida"), "<null>");
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.romaneio_certificado"), certificados);

    // A certificate with text is written row by row.
    altera(953, [&](TF_Romaneio_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.TabSheetCSN);
        e.btn_Adiciona->click();
        e.Q_Certificado.fieldByName("CERTIFICADO_SANITARIO_NACIONAL").setText("CSN-1");
        // Adding a second certificate posts the first, which is why "CSN-1" is found in the table
        // although the manifest has not been saved.
        e.btn_Adiciona->click();
        EXPECT_EQ(
            sql("SELECT string_agg(certificado_sanitario_nacional, ',') FROM ordax_ven.romaneio_certificado "
                "WHERE sequencial_romaneio = 953"),
            "CSN-1");
        // Two deletions are needed: one for the blank row just added and one for the stored
        // "CSN-1".
        e.btn_excluir->click();
        e.btn_excluir->click();
        EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.romaneio_certificado WHERE sequencial_romaneio = 953"),
                  "0");
        // With no rows left, a third deletion changes nothing and gives a warning instead.
        script_->answer(ui::mrOk);
        e.btn_excluir->click();
        EXPECT_EQ(script_->last().text, "Não existe nenhum registro para ser excluído!");
        EXPECT_EQ(script_->last().caption, ".:: Advertência ::.");
    });

    // Closing with changes asks; No leaves the manifest as it was.
    altera(953, [&](TF_Romaneio_Detalhe& e) {
        digitaESai(e.DBEdit11, "CAR1A11");
        // The answer is queued before the exit button is clicked, because the question comes up
        // during the click. No still closes the editor, but without saving.
        script_->answer(ui::mrNo);
        e.exitButton()->click();
        EXPECT_EQ(script_->last().text, "Dados alterados. Deseja gravar o registro?");
        EXPECT_FALSE(e.isRunningModal());
    });
    EXPECT_EQ(noBanco(953, "placa_carreta"), "<null>");
}

// The two notes memos: Enter moves on, and at most 512 characters go in, typed or pasted.
TEST_F(ManifestEditor, NotesMemosTakeOneLineOfAtMost512Characters) {
    abreLista();
    altera(953, [&](TF_Romaneio_Detalhe& e) {
        // Both memos go through the same steps within one showing and are saved together at the
        // end.
        for (ui::DBMemo* memo : {e.DBMemo1, e.DBMemo2}) {
            SCOPED_TRACE(memo->objectName().toStdString());
            memo->setFocus();
            // Ctrl+A and Delete empty the memo, since digitaESai() selects the old text in line
            // edits alone.
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Delete);
            QTest::keyClicks(memo, "LINHA1");
            QTest::keyClick(memo, Qt::Key_Return);
            EXPECT_NE(QApplication::focusWidget(), memo);
            // Enter has moved the focus on and left no line break in the text.
            EXPECT_EQ(memo->toPlainText().toStdString(), "LINHA1");

            memo->setFocus();
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(memo, QString(600, 'X'));
            // The 6 characters of "LINHA1" leave room for 506 of the 600 typed, and the other 94
            // are dropped.
            EXPECT_EQ(memo->toPlainText().toStdString(), "LINHA1" + std::string(506, 'X'));
            // Pasting over "LINHA1" takes only the six characters that fit.
            QApplication::clipboard()->setText(QString(50, 'Y'));
            QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
            // Selects "LINHA1" from the start. Replacing it frees 512 - 506 = 6 places, so 6 of
            // the 50 pasted characters go in and the X's behind them stay.
            for (int i = 0; i < 6; ++i) QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(memo->toPlainText().toStdString(), std::string(6, 'Y') + std::string(506, 'X'));
        }
        e.B_Grava->click();
        EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
    });
    // Both columns hold the full 512 characters, so nothing was cut or refused on the way to the
    // database.
    EXPECT_EQ(
        sql("SELECT length(observacoes) || '/' || length(observacao_nota_geral) FROM ordax_ven.romaneio "
            "WHERE sequencial_romaneio = 953"),
        "512/512");
}

TEST_F(ManifestEditor, LoadTabShowsTheMasterAndItsChild) {
    abreLista();
    altera(960, [&](TF_Romaneio_Detalhe& e) {
        e.PageControl1->setCurrentWidget(e.TabSheet2);
        std::vector<std::string> pedidos;
        // The rows come in the order of ordem_carregamento, 1 to 3, and mix three sources: the
        // master's own order, that of child 961, and 9620, linked to 960 through
        // controle_pedido_entregas.
        for (int i = 0; i < e.Q_Pedido.rowCount(); ++i)
            pedidos.push_back(
                e.Q_Pedido.valueAt(i, e.Q_Pedido.fieldByName("NUMERO_PEDIDO").index()).asString());
        EXPECT_EQ(pedidos, (std::vector<std::string>{"P-9600", "P-9610", "P-9620"}));
        // The re-delivered order travels on its new manifest and is red.
        ASSERT_TRUE(e.Q_Pedido.locate("SEQUENCIAL_PEDIDO", db::Value(9620)));
        EXPECT_EQ(e.Q_Pedido.fieldByName("SEQUENCIAL_ROMANEIO").asString(), "955");
        // Row 2 is P-9620, the re-delivered order. Row 0, an order of the master itself, is the
        // black one to compare it with.
        const QModelIndex vermelho = e.grdCarga->model()->index(2, 3);
        EXPECT_EQ(vermelho.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        const QModelIndex preto = e.grdCarga->model()->index(0, 3);
        EXPECT_EQ(preto.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // 100 kg of the weight line and 50 units of 2 kg net.
        EXPECT_EQ(e.lblBruto->text(), "200,00");
        EXPECT_TRUE(e.PageControl1->isTabVisible(e.PageControl1->indexOf(e.Tab_Transbordo)));
        // The one transshipment row is child 961, whose sequencial_romaneio_mestre is 960.
        EXPECT_EQ(e.Q_RomaneioTransbordo.rowCount(), 1);
        salva(e, "manifest_editor_load_master_child.png");

        // "Expedir" is written at once.
        ASSERT_TRUE(e.Q_Pedido.locate("SEQUENCIAL_PEDIDO", db::Value(9600)));
        // Changes the row directly in the dataset, as the grid's editor would. The post alone must
        // reach the table, so the check reads it while the editor is still open.
        e.Q_Pedido.edit();
        e.Q_Pedido.fieldByName("LOCAL_EXPEDICAO").setText("A");
        e.Q_Pedido.post();
        EXPECT_EQ(sql("SELECT local_expedicao FROM ordax_ven.pedido WHERE sequencial_pedido = 9600"), "A");

        // Marking posts every row but writes no place it did not change: another clerk's
        // warehouse for 9610 stays.
        admin("UPDATE ordax_ven.pedido SET local_expedicao = 'A' WHERE sequencial_pedido = 9610");
        // Selecting all and then inverting touches the mark of each row twice, which posts them
        // all.
        e.b_SelecionarTodos->click();
        e.b_InverterSelecao->click();
        // The dataset loaded 9610 before the other update, so it still holds no place for it. Had
        // the marking written that stale value, the result would read "9610=L".
        EXPECT_EQ(
            sql("SELECT string_agg(sequencial_pedido || '=' || COALESCE(local_expedicao, 'L'), ',' "
                "ORDER BY sequencial_pedido) FROM ordax_ven.pedido WHERE sequencial_pedido IN (9600, 9610)"),
            "9600=A,9610=A");
        EXPECT_TRUE(script_->failures().isEmpty());
    });
}

// The load tab's weights panel: a transport kind of no capacity shows neither the capacity nor
// what is available of it; the current row of the load grid is selected as a whole.
TEST_F(ManifestEditor, LoadTabWeightsFollowTheTransportKindAndTheCurrentRowIsWhole) {
    // Carrier 10 gets a capacity so that there is something to show or to hide, and both changes
    // are undone at the end of the test.
    admin("UPDATE ordax_ven.transportadora SET capacidade_carga = 8000 WHERE sequencial_transportadora = 10;"
          "UPDATE ordax_ven.parametros SET ativar_integracao_multi_cte = 1 WHERE codigo_empresa = 1");
    struct Caso {
        const char* tipo;
        const char* capacidade;
        const char* disponivel;
    } casos[] = {{"TE", "8.000,00", "7.800,00"}, {"OU", "", ""}};
    abreLista();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        admin("UPDATE ordax_ven.romaneio SET tipo_transporte = '" + std::string(c.tipo) +
              "' WHERE sequencial_romaneio = 960");
        // The transport kind was changed behind the list's back, so the list is read again before
        // the editor opens on its row.
        lista_->B_LocalizaClick();
        altera(960, [&](TF_Romaneio_Detalhe& e) {
            e.PageControl1->setCurrentWidget(e.TabSheet2);
            EXPECT_EQ(e.lblBruto->text(), "200,00");
            // For "TE" the available weight is 8000 - 200 = "7.800,00". For "OU" both labels are
            // empty although the carrier's capacity is still 8000.
            EXPECT_EQ(e.lblCapacidade->text(), c.capacidade);
            EXPECT_EQ(e.lblDisponivel->text(), c.disponivel);
            // Every caption of the load grid reads whole ("Ordem Embarque" among them).
            const QFontMetrics fm(e.grdCarga->view()->horizontalHeader()->font());
            for (int col = 0; col < int(e.grdCarga->columns().size()); ++col) {
                // Hidden columns are left out, since nobody reads their captions.
                if (!e.grdCarga->columns()[size_t(col)].visible) continue;
                const QString titulo =
                    e.grdCarga->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
                // The column needs the width of its caption in the header's font plus 8 px, or the
                // text would be cut.
                EXPECT_GE(e.grdCarga->view()->columnWidth(col), fm.horizontalAdvance(titulo) + 8)
                    << titulo.toStdString();
            }
            // The dataset is moved, not the grid: the selection has to follow the current record,
            // take in all of row 1 and let go of row 0.
            e.Q_Pedido.moveTo(1);
            QItemSelectionModel* sel = e.grdCarga->view()->selectionModel();
            EXPECT_TRUE(sel->isRowSelected(1, {}));
            EXPECT_FALSE(sel->isRowSelected(0, {}));
            if (std::string(c.tipo) == "TE") salva(e, "manifest_editor_load_tab.png");
        });
    }
    // A carrier operation type without its integration code still shows its description.
    admin("INSERT INTO ordax_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, "
          "descricao) VALUES (9601, NULL, 'SEM CODIGO')");
    altera(960, [&](TF_Romaneio_Detalhe& e) {
        ASSERT_TRUE(e.Q_TipoOperacaoTransportadora.locate("ID_TIPO_OPERACAO_TRANSP", db::Value(9601)));
        // A NULL code has to count as empty text. Joined with the || operator as it stands, it
        // would turn the whole description into NULL.
        EXPECT_EQ(e.Q_TipoOperacaoTransportadora.fieldByName("DESCRICAO").asString(), " - SEM CODIGO");
    });
    // Removes the extra operation type and switches the integration off again.
    admin("DELETE FROM ordax_ven.tipo_operacao_transp WHERE id_tipo_operacao_transp = 9601;"
          "UPDATE ordax_ven.parametros SET ativar_integracao_multi_cte = 0 WHERE codigo_empresa = 1");
    admin(
        "UPDATE ordax_ven.romaneio SET tipo_transporte = 'PR' WHERE sequencial_romaneio = 960;"
        "UPDATE ordax_ven.transportadora SET capacidade_carga = NULL WHERE sequencial_transportadora = 10");
}

// The list's change action over billing by manifest.
TEST_F(ManifestEditor, ChangeActionSetsTheLoadControls) {
    // Four new manifests, so the invoices and the cancellation below do not disturb the ones other
    // tests use.
    admin(
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, "
        "sequencial_transportadora) VALUES "
        "(970, 1, 'A', localtimestamp(0), 10), (971, 1, 'A', localtimestamp(0), 10), (972, 1, 'A', "
        "localtimestamp(0), 10), "
        "(973, 1, 'A', localtimestamp(0), 10)");
    admin("UPDATE ordax.config_ordax SET forma_faturamento = 'R'");
    // Manifest 973 gets no order, because its case is about being cancelled and not about
    // invoices.
    admin(
        "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio) VALUES (9700, "
        "1, 970), (9710, 1, 971), (9720, 1, 972)");
    admin(
        "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) VALUES (97001, 9700)");
    abreLista();
    // The three flags are independent groups of controls: building the load, working on its
    // orders, and transshipment.
    struct Caso {
        const char* nome;
        const char* sql;
        double romaneio;
        bool montagem, pedidos, transbordo;
    };
    // The two invoiced cases differ in the invoice's situacao alone: with 'I' the load can still
    // be built but its orders are locked, and with 'G' all three groups are off.
    const std::vector<Caso> casos = {
        {"orders without invoice", "", 970, true, true, true},
        {"invoiced, unprinted invoices",
         "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, "
         "situacao) VALUES (97101, 971, 9710, 'I')",
         971, true, false, true},
        {"invoiced, printed invoices",
         "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, "
         "situacao) VALUES (97201, 972, 9720, 'G')",
         972, false, false, false},
        // Cancelling stops the load, not the transshipment the invoicing state allows.
        {"cancelled", "UPDATE ordax_ven.romaneio SET situacao = 'C' WHERE sequencial_romaneio = 973", 973,
         false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first case has an empty statement, which is skipped: manifest 970 is used as
        // inserted.
        if (*c.sql) admin(c.sql);
        // Once cancelled, 973 no longer shows among the active manifests, so the filter is
        // switched before the search.
        if (c.romaneio == 973) lista_->RB_Cancelados->click();
        lista_->B_LocalizaClick();
        altera(c.romaneio, [&](TF_Romaneio_Detalhe& e) {
            EXPECT_EQ(e.B_MontagemCarga->isEnabled(), c.montagem);
            EXPECT_EQ(e.B_RemoverPedido->isEnabled(), c.pedidos);
            EXPECT_EQ(e.B_DetalhesCarga->isEnabled(), c.pedidos);
            EXPECT_EQ(e.B_AdiantarOrdemCarregamento->isEnabled(), c.pedidos);
            EXPECT_EQ(e.B_RetardarOrdemCarregamento->isEnabled(), c.pedidos);
            // The marking column is hidden instead of disabled, but it follows the same flag as
            // the order buttons.
            EXPECT_EQ(e.grdCarga->columnByField("MARCAR")->visible, c.pedidos);
            // The general tab and Panel1 are in this group, so they are closed to the clerk just
            // for 972.
            for (QWidget* w : std::initializer_list<QWidget*>{e.b_incluitransbordo, e.b_excluitransbordo,
                                                              e.F_Romaneio_Detalhe_Transbordo->b_montagem,
                                                              e.Panel1, e.TabSheet1})
                EXPECT_EQ(w->isEnabled(), c.transbordo) << w->objectName().toStdString();
        });
    }
    // The filter and the billing setting go back to what the other tests start from.
    lista_->RB_Ativos->click();
    admin("UPDATE ordax.config_ordax SET forma_faturamento = NULL");
}

// Each list's editor edits its own list's manifest.
TEST_F(ManifestEditor, TwoListsEachEditTheirOwnManifest) {
    abreLista();
    auto outra = std::make_unique<manifests::TF_Romaneio>();
    outra->show();
    // The second list stands on 955 while the first goes to 951. Any state shared between the two
    // would bring up the wrong row in one of the editors.
    ASSERT_TRUE(outra->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(955)));
    altera(951, [&](TF_Romaneio_Detalhe& e) {
        // Two lists must mean two editor objects, since an editor edits the row of the list that
        // owns it.
        EXPECT_NE(&e, &outra->F_Romaneio_Detalhe());
        digitaESai(e.DBEdit11, "CAR1A11");
        e.B_Grava->click();
    });
    // Written out in full because altera() is tied to lista_ and its button, while this editor has
    // to open from the other list.
    script_->answerForm([&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Romaneio_Detalhe&>(f);
        EXPECT_EQ(&e.lista(), outra.get());
        e.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        digitaESai(e.DBEdit11, "CAR2B22");
        e.B_Grava->click();
        return ui::mrOk;
    });
    outra->B_Altera->click();
    // Both plates are read from the database after both saves, so neither save has landed on the
    // other list's manifest.
    EXPECT_EQ(noBanco(951, "placa_carreta"), "CAR1A11");
    EXPECT_EQ(noBanco(955, "placa_carreta"), "CAR2B22");
    outra.reset();
}

}  // namespace
