// The manifest list: what it lists and how it colours it, the cancel action, the legend and the
// authorisation login.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

#include "fixture.h"
#include "framework/list_print.h"
#include "framework/tf_pesquisa_global5.h"
#include "manifests/tf_informa_motivo_cancelamento.h"
#include "manifests/tf_informar_motivo_remocao_pedido.h"
#include "manifests/romaneio_sql.h"
#include "manifests/tf_login_romaneio.h"
#include "platform/db/format.h"
#include "platform/report/document.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/num_edit.h"

using namespace ordax;
using namespace ordax::test;
using manifests::TF_InformaMotivoCancelamento;

namespace {

// The rows are seeded once for the suite and the tests share one database, so a test can meet what
// an earlier one left. For that reason some of them put parameters back or delete their rows at
// the end, and a new test should do the same or use numbers of its own.
class ManifestList : public ManifestFixture {
  protected:
    // Hides the base class's function of the same name, so it has to call it: that call opens the
    // admin session and inserts the registry rows these manifests refer to.
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // Each manifest stands for one situation: 950 has a transshipment child (954) and no
        // orders, 951 has an order without an invoice, 952 an order with an invoice in state 'I',
        // 953 is cancelled, and 955 has no state and lies five days back.
        exec(admin_, R"SQL(
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora, valor_frete, liberado, possui_romaneio_transbordo) VALUES
  (950, 1, 'A', localtimestamp(0), 10, 1250, 0, 1), (951, 1, 'A', localtimestamp(0), 10, 0, 1, 0),
  (952, 1, 'A', localtimestamp(0), 11, 0, 1, 0), (953, 1, 'C', localtimestamp(0), 10, 0, 0, 0),
  (955, 1, NULL, localtimestamp(0) - interval '5 days', 10, 0, 0, 0);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, transbordo_carga, sequencial_romaneio_mestre)
  VALUES (954, 1, localtimestamp(0), 1, 950);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, expedido) VALUES
  (9511, 1, 951, 1), (9521, 1, 952, 1);
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao) VALUES (1, 952, 9521, 'I');
)SQL");
    }
    // The listed numbers from top to bottom. The rows are read by index, so the list's current row
    // does not move and the tests can call this between a locate and an action.
    std::vector<double> numeros() {
        std::vector<double> r;
        db::Query& q = lista_->Q_Romaneio;
        for (int i = 0; i < q.rowCount(); ++i)
            r.push_back(q.valueAt(i, q.fieldByName("SEQUENCIAL_ROMANEIO").index()).asDouble());
        return r;
    }
    // The text colour that the grid's model gives the first column of a row.
    QColor cor(int row) {
        return lista_->grdRomaneio->model()
            ->data(lista_->grdRomaneio->model()->index(row, 0), Qt::ForegroundRole)
            .value<QColor>();
    }
    // The position of a manifest in the list. One that is not listed gives the row count, one past
    // the last row, so this is for manifests known to be there.
    int linha(double romaneio) {
        const auto n = numeros();
        return int(std::find(n.begin(), n.end(), romaneio) - n.begin());
    }
    // The reason dialog: chooses the first reason and confirms with the given answer.
    void motivo(ui::ModalResult confirmacao) {
        // The form's answer is queued before the confirmation's, in the order the two appear:
        // B_OKClick asks for the confirmation while this function is still running, and the
        // dialog's result depends on that answer.
        script_->answerForm([](ui::Form& f) {
            auto& d = dynamic_cast<TF_InformaMotivoCancelamento&>(f);
            d.DBLKMotivo->setCurrentIndex(0);
            d.B_OKClick();
            return d.modalResult();
        });
        script_->answer(confirmacao);
    }
    // Reads one value of the manifest from the table, not from the list. The second argument may
    // be any SQL expression on the row: a comparison comes back as "true" or "false", and null as
    // "<null>". The number is cast to an integer first, because std::to_string of a double would
    // write 950.000000.
    std::string coluna(double romaneio, const std::string& c) {
        return sql("SELECT COALESCE(CAST(" + c +
                   " AS text), '<null>') FROM ordax_ven.romaneio WHERE sequencial_romaneio = " +
                   std::to_string(int64_t(romaneio)));
    }
};

}  // namespace

TEST_F(ManifestList, ListsTodaysMastersNewestFirstColouredByState) {
    abreLista();
    EXPECT_EQ(lista_->windowTitle(), "Romaneios");
    EXPECT_EQ(lista_->combo_empresas->currentText(), "( 01) Frigorifico Modelo Ltda");
    // No cancelled manifest, no transshipment child, nothing of another day.
    EXPECT_EQ(numeros(), (std::vector<double>{952, 951, 950}));
    // By the seeded rows, 952 is invoiced, 951 has an order still to be invoiced and 950 has no
    // order at all.
    EXPECT_EQ(cor(linha(952)), QColor(Qt::black));
    EXPECT_EQ(cor(linha(951)), QColor(0, 128, 0));
    EXPECT_EQ(cor(linha(950)), QColor(Qt::blue));
    const QPalette p = lista_->grdRomaneio->view()->palette();
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    // displayText reads the current row, so the list has to be moved first; displayTextAt below
    // takes the row as an argument. A freight of zero is written out as 0,00 and not left blank,
    // and 1250 becomes 1.250,00.
    lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(951.0));
    EXPECT_EQ(lista_->Q_Romaneio.fieldByName("VALOR_FRETE").displayText(), "0,00");
    EXPECT_EQ(lista_->Q_Romaneio.valueAt(linha(950), lista_->Q_Romaneio.fieldByName("VALOR_FRETE").index())
                  .asDouble(),
              1250);
    EXPECT_EQ(
        lista_->Q_Romaneio.displayTextAt(linha(950), lista_->Q_Romaneio.fieldByName("VALOR_FRETE").index()),
        "1.250,00");
    // The monitoring and traceability columns follow the company's parameters (both off here).
    EXPECT_FALSE(lista_->grdRomaneio->columnByField("SITUACAO_INTEGRACAO")->visible);
    EXPECT_FALSE(lista_->grdRomaneio->columnByField("SITUACAO_SAFETRACE")->visible);

    // Invoiced: details only, no cancel; assembling: change and cancel.
    lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(952.0));
    // Moving the dataset is enough for the buttons to follow; no click on the grid is needed.
    EXPECT_EQ(lista_->B_Altera->text(), "&Detalhes");
    EXPECT_FALSE(lista_->B_Exclui->isEnabled());
    lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(950.0));
    EXPECT_EQ(lista_->B_Altera->text(), "&Altera");
    EXPECT_TRUE(lista_->B_Exclui->isEnabled());

    // Cancelled manifests, in red, read-only.
    lista_->RB_Cancelados->click();
    // The radio button reads the list again by itself, whereas a number or a period typed below
    // takes effect with B_LocalizaClick.
    EXPECT_EQ(numeros(), (std::vector<double>{953}));
    EXPECT_EQ(cor(0), QColor(Qt::red));
    EXPECT_EQ(lista_->B_Altera->text(), "&Detalhes");
    EXPECT_FALSE(lista_->B_Exclui->isEnabled());

    // One manifest by its number, and a period that reaches back (a missing state counts as active).
    lista_->RB_Ativos->click();
    lista_->NumEdit1->SetValue(951);
    lista_->B_LocalizaClick();
    EXPECT_EQ(numeros(), (std::vector<double>{951}));
    // Zero stands for no number, so the list goes back to filtering by period.
    lista_->NumEdit1->SetValue(0);
    // Six days back takes in 955, which is dated five days ago.
    lista_->AdrockDateTimeEdit1->setDate(lista_->AdrockDateTimeEdit1->date().addDays(-6));
    lista_->B_LocalizaClick();
    // 955 has the oldest date and still comes first: the order is by manifest number, descending.
    EXPECT_EQ(numeros(), (std::vector<double>{955, 952, 951, 950}));
}

// Measures the text of each visible column, heading and cells, and requires the column to be wider
// than the widest of them.
TEST_F(ManifestList, ColumnsFitTheirCaptionsAndContents) {
    // Switched on before the list opens, so that the two columns that depend on the company's
    // parameters are measured as well.
    admin(
        "UPDATE ordax_ven.parametros SET utiliza_monitoramento_viagem = 1, layout_integracao = 'R', "
        "integra_safe_trace = 1");
    admin(
        "UPDATE ordax_ven.romaneio SET embarcacao = 'NAVIO SANTOS', placa_veiculo = 'ABC1D23' WHERE "
        "sequencial_romaneio = 950");
    abreLista();
    QTableView* v = lista_->grdRomaneio->view();
    const QAbstractItemModel* m = v->model();
    // Heading and cells may use different fonts, so each is measured with its own.
    const QFontMetrics titulo = v->horizontalHeader()->fontMetrics();
    const QFontMetrics texto = v->fontMetrics();
    int visiveis = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (v->isColumnHidden(c)) continue;
        ++visiveis;
        const QString caption = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        SCOPED_TRACE(caption.toStdString());
        // A caption must have at least 12 pixels to spare, and a cell below at least 8.
        EXPECT_GE(v->columnWidth(c), titulo.horizontalAdvance(caption) + 12);
        for (int r = 0; r < m->rowCount(); ++r)
            EXPECT_GE(v->columnWidth(c), texto.horizontalAdvance(m->data(m->index(r, c)).toString()) + 8)
                << r;
    }
    // The 13 columns that the print test names, plus the monitoring and traceability columns
    // switched on above. A column added to the list changes this number.
    EXPECT_EQ(visiveis, 15);
    // A picture of the list for someone to look at; nothing is checked on it.
    lista_->grab().save(QDir::temp().filePath("ordax_lista_romaneios.png"));
    // Puts the parameters back, as other tests here expect both columns to be hidden. The checks
    // above use EXPECT, so a failed one does not keep this from running.
    admin(
        "UPDATE ordax_ven.parametros SET utiliza_monitoramento_viagem = 0, layout_integracao = NULL, "
        "integra_safe_trace = 0");
}

// With monitoring in use, the column shows and takes its caption from the layout letter in the
// company's parameters.
TEST_F(ManifestList, MonitoringColumnTakesTheCompanysTitle) {
    admin(
        "UPDATE ordax_ven.parametros SET utiliza_monitoramento_viagem = 1, layout_integracao = 'R', "
        "integra_safe_trace = 1");
    abreLista();
    const ui::GridColumn* c = lista_->grdRomaneio->columnByField("SITUACAO_INTEGRACAO");
    EXPECT_TRUE(c->visible);
    EXPECT_EQ(c->caption, "Ravex");
    EXPECT_TRUE(lista_->grdRomaneio->columnByField("SITUACAO_SAFETRACE")->visible);
    // Undone for the same reason as in the test before: the database is shared by the suite.
    admin(
        "UPDATE ordax_ven.parametros SET utiliza_monitoramento_viagem = 0, layout_integracao = NULL, "
        "integra_safe_trace = 0");
}

// Goes through the cancel action in the order of its checks: permission, reason, confirmation,
// linked orders and at last the cancellation itself. Manifest 950 stays active through the first
// steps, because the last one needs it, and each step that stops short checks that its state is
// still 'A'.
TEST_F(ManifestList, Cancel) {
    abreLista();
    // Without the permission row of this company.
    admin("INSERT INTO ordax_ven.permissao_cancelar_romaneio VALUES (2, 'ORDAX_HOST')");
    // The user does have a permission row by now, but for company 2, so the action on a manifest
    // of company 1 must still refuse.
    ASSERT_TRUE(localiza(950));
    script_->answer(ui::mrOk);
    lista_->B_ExcluiClick();
    EXPECT_EQ(
        script_->last().text.toStdString(),
        "Usuário sem premissão para Cancelar Romaneios! Por favor, verifique as Permissões nos Parametros "
        "Comerciais!");
    EXPECT_EQ(coluna(950, "situacao"), "A");

    // From here on the permission is there, and it stays for the tests that follow.
    admin("INSERT INTO ordax_ven.permissao_cancelar_romaneio VALUES (1, 'ORDAX_HOST')");
    // The reason dialog closed with Cancel stops the action.
    script_->clearQuestions();
    script_->answerForm([](ui::Form& f) { return ui::mrCancel; });
    ASSERT_TRUE(localiza(950));
    lista_->B_ExcluiClick();
    // The dialog itself counts as the one question: no confirmation and no message came after it.
    EXPECT_EQ(script_->questions().size(), 1u);
    EXPECT_EQ(script_->last().caption, "Informe o Motivo do Cancelamento");
    // No reason chosen keeps the dialog open; No at the confirmation closes it with Cancel.
    script_->clearQuestions();
    // This runs while the reason dialog is open and uses up both answers queued below. The first
    // B_OKClick, with no reason chosen, takes the mrOk for its message; the second, with a reason,
    // takes the mrNo at the confirmation.
    script_->answerForm([this](ui::Form& f) {
        auto& d = dynamic_cast<TF_InformaMotivoCancelamento&>(f);
        d.B_OKClick();
        EXPECT_TRUE(d.isRunningModal());
        EXPECT_EQ(script_->last().text, "Por favor, informe o Motivo do Cancelamento!");
        d.DBLKMotivo->setCurrentIndex(1);
        d.B_OKClick();
        return d.modalResult();
    });
    script_->answer(ui::mrOk);
    script_->answer(ui::mrNo);
    ASSERT_TRUE(localiza(950));
    lista_->B_ExcluiClick();
    EXPECT_EQ(script_->last().text, "Confirma o Cancelamento do Romaneio 950?");
    EXPECT_EQ(script_->last().caption, "Cancelar Romaneio");
    EXPECT_EQ(coluna(950, "situacao"), "A");

    // Linked orders refuse after the reason was given; the list is refreshed anyway.
    ASSERT_TRUE(localiza(951));
    script_->clearQuestions();
    // The reason and the confirmation go through first; the mrOk queued next is for the refusal,
    // which comes only after them.
    motivo(ui::mrYes);
    script_->answer(ui::mrOk);
    lista_->B_ExcluiClick();
    EXPECT_EQ(script_->last().text.toStdString(),
              "Operação não permitida! O Romaneio 951 possui Pedidos vinculados a ele!\rPor favor, utilize a "
              "opção de "
              "Remover Pedidos do Romaneio e repita a operação!");
    EXPECT_EQ(coluna(951, "situacao"), "A");

    // Cancelled with user, date and reason, and gone from the active list.
    ASSERT_TRUE(localiza(950));
    script_->clearQuestions();
    motivo(ui::mrYes);
    lista_->B_ExcluiClick();
    // Both the reason and the confirmation were asked for.
    EXPECT_EQ(script_->pendingAnswers(), 0);
    EXPECT_EQ(coluna(950, "situacao"), "C");
    EXPECT_EQ(coluna(950, "usuario_cancelamento"), "ORDAX_HOST");
    // The first entry of the reason list, chosen by the helper, is the reason with id 1.
    EXPECT_EQ(coluna(950, "id_motivo_cancelamento"), "1");
    // The time of cancelling lies a little before the time of this query, so up to a minute of
    // difference is accepted.
    EXPECT_EQ(coluna(950,
                     "data_cancelamento = ordax.sysdate() OR data_cancelamento > ordax.sysdate() - interval "
                     "'1 minute'"),
              "true");
    EXPECT_EQ(numeros(), (std::vector<double>{952, 951}));

    // Invoiced and cancelled manifests cannot be cancelled, however the action is started.
    ASSERT_TRUE(localiza(952));
    script_->clearQuestions();
    // Calls the handler directly, past the disabled button: the action has to stop by itself, and
    // without any dialog.
    lista_->B_ExcluiClick();
    EXPECT_TRUE(script_->questions().empty());
    lista_->RB_Cancelados->click();
    // 950 is found among the cancelled ones because the step above cancelled it.
    ASSERT_TRUE(localiza(950));
    lista_->B_ExcluiClick();
    EXPECT_TRUE(script_->questions().empty());
}

// The list is a picture taken when it was read. Each case changes the database behind it, and the
// cancel action must go by what the table says at that moment and leave the other user's work as
// it is.
TEST_F(ManifestList, CancelChecksTheRowAsItStandsNotAsListed) {
    // The permission may be there already from the test before, hence ON CONFLICT; inserting it
    // here lets this test also run alone.
    admin(
        "INSERT INTO ordax_ven.permissao_cancelar_romaneio VALUES (1, 'ORDAX_HOST') ON CONFLICT DO NOTHING");
    admin(
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, "
        "sequencial_transportadora) "
        "VALUES (960, 1, 'A', localtimestamp(0), 10), (961, 1, 'A', localtimestamp(0), 10)");
    // A transshipment child of 960. The invoice of the first case is put on this child, to show
    // that it blocks the master as well, while 960 itself keeps state 'A'.
    admin(
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, transbordo_carga, "
        "sequencial_romaneio_mestre) VALUES (962, 1, localtimestamp(0), 1, 960)");
    abreLista();
    // What other sessions did after the list was read.
    struct {
        double romaneio;
        const char* entretanto;
        const char* situacao;
        const char* usuario;
    } casos[] = {
        {960,
         "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, "
         "situacao) "
         "VALUES (960, 962, NULL, 'I')",
         "A", "<null>"},
        {961,
         "UPDATE ordax_ven.romaneio SET situacao = 'C', usuario_cancelamento = 'OUTRO' WHERE "
         "sequencial_romaneio = 961",
         "C", "OUTRO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.romaneio);
        // Located anew in each round, because the action of the round before may have refreshed
        // the list.
        ASSERT_TRUE(localiza(c.romaneio));
        ASSERT_TRUE(lista_->B_Exclui->isEnabled()) << "listed as cancellable";
        // Comes after the row was located and found cancellable, so the list still shows the old
        // state when the action starts.
        admin(c.entretanto);
        script_->clearQuestions();
        // As in the test above, the refusal comes after the reason and the confirmation, so its
        // mrOk is queued last.
        motivo(ui::mrYes);
        script_->answer(ui::mrOk);
        lista_->B_ExcluiClick();
        EXPECT_EQ(script_->pendingAnswers(), 0);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Operação não permitida! O Romaneio " + std::to_string(int64_t(c.romaneio)) +
                      " foi cancelado ou faturado por outro usuário. Por favor, verifique!");
        EXPECT_EQ(coluna(c.romaneio, "situacao"), c.situacao);
        // For 961 the name must still be OUTRO: a second cancellation may not write over who
        // cancelled first.
        EXPECT_EQ(coluna(c.romaneio, "usuario_cancelamento"), c.usuario);
    }
}

// Only checks that the three buttons open the right window in the right mode; what the editor does
// inside has no part here.
TEST_F(ManifestList, LegendAndNewAndChangeReachTheEditor) {
    abreLista();
    script_->answerForm([](ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), "Legenda");
        return ui::mrOk;
    });
    lista_->B_LegendaClick();
    EXPECT_EQ(script_->pendingAnswers(), 0);

    // The editor opens over the list's row; leaving it without saving.
    auto sai = [this](ui::Form& f) {
        EXPECT_EQ(f.objectName(), "F_Romaneio_Detalhe");
        // A new manifest leaves the dataset in insert. Cancelling it here brings the list back to
        // its rows, so that the change that follows starts from an existing one.
        if (lista_->Q_Romaneio.editing()) lista_->Q_Romaneio.cancel();
        return ui::mrCancel;
    };
    // Queued before the click, as the editor runs modally inside B_NovoClick and would otherwise
    // find no answer.
    script_->answerForm(sai);
    lista_->B_NovoClick();
    // New sets flag to 1 and the editor's novo to 1; change, below, sets them to 2 and 0.
    EXPECT_EQ(lista_->flag, 1);
    EXPECT_EQ(lista_->F_Romaneio_Detalhe().novo, 1);
    script_->answerForm(sai);
    lista_->B_AlteraClick();
    EXPECT_EQ(lista_->flag, 2);
    EXPECT_EQ(lista_->F_Romaneio_Detalhe().novo, 0);
}

// The user is fixed to the one of the session and only the password is asked. Connected has to
// stay false through wrong and empty passwords and turn true with the right one.
TEST_F(ManifestList, LoginProvesThePasswordWithASecondSession) {
    manifests::TF_Login_Romaneio login;
    login.show();
    EXPECT_EQ(login.EDT_Usuario->text(), "ORDAX_HOST");
    EXPECT_FALSE(login.EDT_Usuario->isEnabled());
    // Tried twice, to show that a refused attempt leaves the dialog ready for the next.
    for (int vez = 0; vez < 2; ++vez) {
        login.EDT_Senha->setText("errada");
        script_->answer(ui::mrOk);
        login.B_OKClick();
        EXPECT_FALSE(login.Connected);
        EXPECT_EQ(script_->last().text, "Usuário e senha não combinam!");
    }
    login.EDT_Senha->setText("");
    script_->answer(ui::mrOk);
    login.B_OKClick();
    EXPECT_FALSE(login.Connected);
    // Typed as a user types it, capitals and all.
    const QString senha = QString::fromStdString(PgSettings::passwordOf("ordax_host"));
    // Without a capital in the password, a field that changed the case of what is typed could pass
    // unnoticed.
    ASSERT_NE(senha, senha.toLower()) << "the role's password needs a capital for this case";
    login.EDT_Senha->clear();
    login.EDT_Senha->setFocus();
    // Sent key by key, since setText would bypass what the field does with typed input.
    QTest::keyClicks(login.EDT_Senha, senha);
    EXPECT_EQ(login.EDT_Senha->text(), senha);
    QTest::mouseClick(login.B_OK, Qt::LeftButton);
    EXPECT_TRUE(login.Connected);
    EXPECT_EQ(login.modalResult(), ui::mrOk);
}

// Manifest 951 is not route-planned and 952 is. For 951 the chosen reason is returned without a
// question; for 952 the user must confirm, and No gives 0, which means no reason and so no
// removal.
TEST_F(ManifestList, RemovalReasonOfARoutePlannedManifestRemovesAllOrNothing) {
    // One planner row for order 9521 is what makes manifest 952 count as route-planned.
    admin("INSERT INTO ordax_ven.retorno_roteirizador_pedido VALUES (1, 9521)");
    auto escolhe = [this](ui::ModalResult resposta) {
        script_->answerForm([](ui::Form& f) {
            auto& d = dynamic_cast<manifests::TF_InformarMotivoRemocaoPedido&>(f);
            // The second entry of the list, which has the id 2 that the cases expect.
            d.DBLKMotivo->setCurrentIndex(1);
            d.B_OKClick();
            return d.modalResult();
        });
        // mrNone means that no confirmation is due, so none is queued. Together with the check for
        // pending answers below, each case shows whether the question was asked.
        if (resposta != ui::mrNone) script_->answer(resposta);
    };
    struct {
        double romaneio;
        ui::ModalResult resposta;
        double motivo;
        bool roteirizado;
    } casos[] = {{951, ui::mrNone, 2, false}, {952, ui::mrNo, 0, false}, {952, ui::mrYes, 2, true}};
    for (const auto& c : casos) {
        manifests::TF_InformarMotivoRemocaoPedido d;
        d.romaneio = c.romaneio;
        escolhe(c.resposta);
        // The call opens the dialog and returns once it is closed, so romaneio and the scripted
        // answers have to be set before.
        EXPECT_EQ(d.MotivoRemocao(), c.motivo);
        EXPECT_EQ(d.FRoteirizado, c.roteirizado);
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }
    EXPECT_EQ(script_->last().type, ui::DlgType::Confirmation);
}

// Prints the list to a PDF, turns it back into text and compares headings and rows with what the
// grid shows.
TEST_F(ManifestList, PrintListsTheGridsVisibleColumns) {
    abreLista();
    const QString pdf = QDir::temp().filePath("ordax_listagem_romaneios.pdf");
    // A file from an earlier run must not be taken for this one's.
    QFile::remove(pdf);
    const auto mostra = framework::MostraListagem;
    // The listing is shown through a replaceable function; here it writes the report to the file
    // instead of opening a window.
    framework::MostraListagem = [&](report::Report& r) { report::produce(r).exportPdf(pdf); };
    lista_->B_PrintClick();
    // Put back before the first ASSERT, which would leave the test early and keep the replacement
    // for later tests.
    framework::MostraListagem = mostra;

    QProcess p;
    // Needs pdftotext on the machine. The option -layout keeps the columns of a row on one line,
    // as the checks below need, and "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    EXPECT_EQ(linhas.filter("Listagem Romaneios").size(), 1);
    // The visible columns in the grid's order: those that fit the page on the heading line, the
    // rest named in the footer note; hidden columns nowhere.
    const QStringList titulos = {"Número",         "Data",         "Saída",         "Mestre",    "Transbordo",
                                 "Transportadora", "Razão Social", "Placa Veículo", "Motorista", "Frete",
                                 "Remessa",        "Embarcação",   "Observação"};
    const QStringList cabecalho = linhas.filter("Razão Social");
    ASSERT_EQ(cabecalho.size(), 1) << linhas.join('\n').toStdString();
    const QString nota = QStringLiteral("Colunas não impressas por falta de espaço: ");
    const QStringList notas = linhas.filter(nota);
    // No note means that every column fitted. Otherwise the omitted titles are what follows the
    // fixed text, split at the commas.
    const QStringList omitidas =
        notas.isEmpty() ? QStringList()
                        : notas[0].mid(notas[0].indexOf(nota) + nota.size()).trimmed().split(", ");
    QStringList impressas;
    qsizetype desde = 0;
    for (const QString& t : titulos) {
        // Each title is looked for after the end of the one before, so the order is checked too.
        // The first one not found ends the printed part.
        const qsizetype em = cabecalho[0].indexOf(t, desde);
        if (em < 0) break;
        impressas << t;
        desde = em + t.size();
    }
    // Printed and omitted titles together must give the full list in order. If ten fit, the note
    // has to name exactly the last three.
    EXPECT_EQ(impressas + omitidas, titulos) << cabecalho[0].toStdString();
    EXPECT_GE(impressas.size(), 8) << "a landscape page holds the identifying columns";
    for (const char* oculta : {"Safe Trace", "Ravex", "LIBERADO"})
        EXPECT_FALSE(linhas.join('\n').contains(oculta)) << oculta;

    // One line per listed manifest, with its number and carrier as the grid shows them.
    db::Query& q = lista_->Q_Romaneio;
    // Without any row the loop below would pass without checking anything.
    ASSERT_GT(q.rowCount(), 0);
    for (int r = 0; r < q.rowCount(); ++r) {
        const QString numero =
            QString::number(q.valueAt(r, q.fieldByName("SEQUENCIAL_ROMANEIO").index()).asInt());
        SCOPED_TRACE(numero.toStdString());
        // The number must open the line and end at a word boundary, so 95 would not match the line
        // of 951.
        const QStringList linha = linhas.filter(QRegularExpression("^\\s*" + numero + "\\b"));
        ASSERT_EQ(linha.size(), 1) << linhas.join('\n').toStdString();
        EXPECT_TRUE(linha[0].contains(QString::fromStdString(
            q.displayTextAt(r, q.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").index()))));
    }
}

// The lookup only fills in the number field; the list itself changes with the B_LocalizaClick that
// follows.
TEST_F(ManifestList, NumberLookupOverThePeriodSetsTheNumberFilter) {
    abreLista();
    script_->answerForm([](ui::Form& f) {
        auto& l = dynamic_cast<framework::TF_PesquisaGlobal5&>(f);
        // Stands for the user choosing a row: what the lookup returns is the row its query is on
        // when it closes with OK.
        l.Query.locate("Código", db::Value(951.0));
        return ui::mrOk;
    });
    lista_->b_RomaneioClick();
    EXPECT_EQ(lista_->NumEdit1->GetValue(), 951);
    lista_->B_LocalizaClick();
    EXPECT_EQ(numeros(), (std::vector<double>{951}));
}

// Another session moved a manifest's date: refreshing the list row takes the new date as read and
// asks nothing (the save rules are for the user's own saves).
TEST_F(ManifestList, RefreshingARowTakesAnotherSessionsChangeWithoutTheSaveRules) {
    abreLista();
    ASSERT_TRUE(localiza(952));
    // Another hour of the same day, whatever the time of the run: the list shows today's manifests.
    admin(
        "UPDATE ordax_ven.romaneio SET data = date_trunc('day', data) + CASE WHEN extract(hour FROM data) < "
        "12"
        " THEN interval '13 hours' ELSE interval '1 hour' END WHERE sequencial_romaneio = 952");
    // Read back from the database in the same form as the field is written below. A manifest dated
    // 09:30 now stands at 13:00 and one dated 15:10 at 01:00, so the new time differs from the old
    // except where it was exactly that hour.
    const std::string novaData = coluna(952, "to_char(data, 'DD/MM/YYYY HH24:MI')");
    lista_->AtualizaValueFields("SEQUENCIAL_ROMANEIO");
    // Writing the new date into the row must not start the rules that ask questions when the user
    // changes it.
    EXPECT_TRUE(script_->questions().empty());
    const db::Field& data = lista_->Q_Romaneio.fieldByName("DATA");
    EXPECT_EQ(db::formatDateTime(*data.value().get<db::DateTime>(), "dd/mm/yyyy hh:nn"), novaData);
    // The refreshed value counts as read from the database, so it is not waiting to be saved as
    // the user's own change.
    EXPECT_FALSE(lista_->Q_Romaneio.updatesPending());
    EXPECT_EQ(coluna(952, "situacao"), "A");
}

// The list reads its invoice and order figures through joins over the listed manifests; they say
// what the checks that write read for one manifest (the invoices of the manifest or of its
// transshipment children, a re-delivery's left out; re-delivered invoiced orders; orders with a
// live line and no invoice), case by case.
TEST_F(ManifestList, InvoiceAndOrderFiguresReadWhatTheWritesCheck) {
    // Dated 30 days back, so these rows stay out of the lists of today that the other tests read.
    admin(R"SQL(
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora,
    transbordo_carga, sequencial_romaneio_mestre)
SELECT n, 1, 'A', CAST(current_date - 30 AS timestamp) + interval '10 hours', 10, t, m
  FROM (VALUES (980, 0, NULL), (981, 0, NULL), (982, 0, NULL), (983, 0, NULL), (9831, 1, 983), (984, 0, NULL),
               (985, 0, NULL), (986, 0, 980), (987, 0, NULL)) v(n, t, m);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio) VALUES
  (9811, 1, 981), (9821, 1, 982), (98311, 1, 9831), (9841, 1, 984), (9842, 1, 984), (9851, 1, 985), (9852, 1, 985),
  (9861, 1, 986), (9871, 1, 980);
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, rotulo) VALUES
  (98511, 9851, NULL), (98521, 9852, 'CANCELADO'), (98411, 9841, NULL), (98421, 9842, NULL);
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao) VALUES
  (9801, 981, 9811, 'I'), (9802, 982, 9821, 'C'), (9803, 9831, 98311, 'I'), (9804, 984, 9841, 'I'),
  (9805, 986, 9861, 'I'), (9806, NULL, 9871, 'I');
-- 986 has 980 as its master; 984's invoice is a re-delivery's; invoiced orders went out again from 983 and 987.
INSERT INTO ordax_ven.controle_pedido_entregas (id_controle, sequencial_pedido, sequencial_romaneio,
    sequencial_romaneio_reentrega, situacao) VALUES
  (9801, 9841, 983, 984, 'F'), (9802, 9871, 987, 980, 'F'), (9803, 9851, 985, 981, 'P');
)SQL");
    abreLista();
    lista_->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-30));
    lista_->AdrockDateTimeEdit2->setDate(QDate::currentDate().addDays(-30));
    lista_->B_LocalizaClick();
    // 9831 is missing because it is a transshipment child. 986 also has a master, but it is not
    // marked as transshipment and so has a line of its own.
    ASSERT_EQ(numeros(), (std::vector<double>{987, 986, 985, 984, 983, 982, 981, 980}));

    // Per manifest: invoice, authorised invoice, re-delivery invoiced, orders, orders not invoiced.
    const std::map<int, std::string> esperado{
        {980, "1|1|1|1|0"}, {981, "1|1|0|1|0"}, {982, "1|0|0|1|0"}, {983, "1|1|1|0|0"},
        {984, "0|0|1|2|1"}, {985, "0|0|0|2|1"}, {986, "0|0|0|1|0"}, {987, "0|0|1|0|0"}};
    const std::string verificacao =
        std::string("SELECT r.sequencial_romaneio, concat_ws('|', CASE WHEN ") + manifests::sql::kTemNotaSaida +
        " THEN 1 ELSE 0 END, CASE WHEN " + manifests::sql::kTemNotaReentrega +
        " THEN 1 ELSE 0 END) FROM ordax_ven.romaneio r WHERE r.sequencial_romaneio BETWEEN 980 AND 987";
    std::map<int, std::string> verificado;
    // The checks used by the writes, run on the table itself, give the first and third figures
    // again from another source.
    for (const auto& r : rows(admin_, verificacao)) verificado[std::stoi(r[0])] = r[1];
    const db::Query& q = lista_->Q_Romaneio;
    auto campo = [&](int linha, const char* nome) {
        return std::to_string(q.valueAt(linha, q.fieldByName(nome).index()).asInt());
    };
    // Some figures traced: 980 has its invoice through 986, which itself shows none, as the
    // invoice counts for the master. 982's invoice is in state 'C', so it counts but not as
    // authorised. 984's own invoice belongs to a re-delivery and is left out, and its order 9842
    // is the one not invoiced. 985 has two orders but one live line, and its control row in state
    // 'P' counts for nothing.
    for (const auto& [romaneio, figuras] : esperado) {
        SCOPED_TRACE(romaneio);
        const int l = linha(romaneio);
        const std::string lido = campo(l, "SEQUENCIAL_NOTASAIDA") + "|" + campo(l, "ALTERA_TRANSBORDO") + "|" +
                                 campo(l, "SEQUENCIAL_NOTA_REENTREGA") + "|" + campo(l, "CONSULTA_SEFAZ") + "|" +
                                 campo(l, "POSSUI_PEDIDO_SEM_FATURAR");
        EXPECT_EQ(lido, figuras);
        EXPECT_EQ(campo(l, "SEQUENCIAL_NOTASAIDA") + "|" + campo(l, "SEQUENCIAL_NOTA_REENTREGA"),
                  verificado[romaneio]);
        // A third field, whose name differs from the first by one underscore, is 1 when either of
        // the two is: for 984 the flags 0 and 1 give 1, for 986 they give 0.
        EXPECT_EQ(campo(l, "SEQUENCIAL_NOTA_SAIDA"),
                  std::to_string(std::max(std::stoi(campo(l, "SEQUENCIAL_NOTASAIDA")),
                                          std::stoi(campo(l, "SEQUENCIAL_NOTA_REENTREGA")))));
    }
    // Rows that refer to others go first, manifests last. The ranges take in just this test's
    // rows: the other manifests here are numbered up to 962 or from 9990.
    admin("DELETE FROM ordax_ven.controle_pedido_entregas WHERE id_controle BETWEEN 9801 AND 9803;"
          "DELETE FROM ordax_mat.nota_saida WHERE sequencial_nota_saida BETWEEN 9801 AND 9806;"
          "DELETE FROM ordax_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 98411 AND 98521;"
          "DELETE FROM ordax_ven.pedido WHERE sequencial_pedido BETWEEN 9811 AND 98311;"
          "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio BETWEEN 980 AND 9831");
}

// Every name the list looks up comes from its own row: the region, warehouse, sector and weighing
// of the manifest, and its master's plate and driver (blanks where the master or its driver has none).
TEST_F(ManifestList, LooksUpNamesOfEachManifestsOwnRows) {
    // Two rows in each registry with different values, so that a name taken from the wrong
    // manifest shows. Region 9903, asked for by 9995, does not exist. Master 9991 has no driver
    // and master 9992 no plate. The 40 days keep all of them out of the other tests' lists.
    admin(R"SQL(
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (9901, 'Regiao Litoral'), (9902, 'Regiao Serra');
INSERT INTO ordax_ven.armazem_exportacao (id_armazem_exportacao, nome) VALUES (9901, 'Armazem Cais'), (9902, 'Armazem Seco');
INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, ativo)
  VALUES (9901, 'S-LIT', 'Setor Litoral', 1), (9902, 'S-SER', 'Setor Serra', 1);
INSERT INTO ordax_pec.pesagem (id_pesagem, codigo_empresa, placa, data_tara)
  VALUES (9901, 1, ' PES1A01 ', '2026-03-04 05:06:07'), (9902, 1, 'PES2B02', '2026-11-12 13:14:15');
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, placa_veiculo, codigo_motorista)
  VALUES (9990, 1, 'A', CAST(current_date - 40 AS timestamp), 'MST1A00', 2),
         (9991, 1, 'A', CAST(current_date - 40 AS timestamp), 'MST2B00', NULL),
         (9992, 1, 'A', CAST(current_date - 40 AS timestamp), NULL, 3);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_regiao_venda,
    id_armazem_exportacao, id_setor_entrega, id_pesagem, sequencial_romaneio_mestre)
SELECT n, 1, 'A', CAST(current_date - 40 AS timestamp) + interval '1 hour', rv, ae, se, pe, m
  FROM (VALUES (9993, 9901, 9901, 9901, 9901, 9990), (9994, 9902, 9902, 9902, 9902, 9991),
               (9995, 9903, NULL, NULL, NULL, 9992)) v(n, rv, ae, se, pe, m);
)SQL");
    abreLista();
    lista_->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-40));
    lista_->AdrockDateTimeEdit2->setDate(QDate::currentDate().addDays(-40));
    lista_->B_LocalizaClick();
    ASSERT_EQ(numeros(), (std::vector<double>{9995, 9994, 9993, 9992, 9991, 9990}));

    const db::Query& q = lista_->Q_Romaneio;
    // Joins the six looked-up names of a manifest, with null written out so that it cannot be
    // confused with an empty text.
    auto nomes = [&](double romaneio) {
        std::string s;
        for (const char* c : {"NOME_REGIAO", "NOME_ARMAZEM", "CODIGO_SETOR_ENTREGA", "DESCRICAO_SETOR_ENTREGA",
                              "DESCRICAO_PESAGEM", "DESCRICAO_ROMANEIO_MESTRE"}) {
            const db::Value v = q.valueAt(linha(romaneio), q.fieldByName(c).index());
            s += (v.isNull() ? std::string("<null>") : v.asString()) + "|";
        }
        return s;
    };
    // The weighing is its plate without the blanks around it, then the date with the day first: '
    // PES1A01 ' and 2026-03-04 05:06:07 give PES1A01 - 04/03/2026 05:06:07.
    EXPECT_EQ(nomes(9993), "Regiao Litoral|Armazem Cais|S-LIT|Setor Litoral|PES1A01 - 04/03/2026 05:06:07|"
                           "MST1A00 - Expedidor|");
    EXPECT_EQ(nomes(9994), "Regiao Serra|Armazem Seco|S-SER|Setor Serra|PES2B02 - 12/11/2026 13:14:15|MST2B00 -  |");
    // A region code that leads nowhere gives null and does not drop the manifest from the list.
    // The master has a driver but no plate, so its text begins with blanks before the dash.
    EXPECT_EQ(nomes(9995), "<null>|<null>|<null>|<null>|<null>|  - Supervisor de Expedicao|");
    // With no master the whole description is null, unlike the text with blanks of a master that
    // lacks a plate or a driver.
    EXPECT_EQ(nomes(9990), "<null>|<null>|<null>|<null>|<null>|<null>|");
    // The manifests that name a master go before the masters, and both before the registry rows
    // they point to.
    admin("DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio BETWEEN 9993 AND 9995;"
          "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio BETWEEN 9990 AND 9992;"
          "DELETE FROM ordax_pec.pesagem WHERE id_pesagem IN (9901, 9902);"
          "DELETE FROM ordax_ven.setor_entrega WHERE id_setor_entrega IN (9901, 9902);"
          "DELETE FROM ordax_ven.armazem_exportacao WHERE id_armazem_exportacao IN (9901, 9902);"
          "DELETE FROM ordax_fin.regiao_venda WHERE sequencial_regiao_venda IN (9901, 9902)");
}
