// The overdue-customer check as the screens that put orders on manifests run it: which receivables
// and cheques count, the question, and the supervisor's login that authorises a customer in default.
#include <QLineEdit>
#include <QTest>

#include "fixture.h"
#include "framework/tf_login_confirmacao.h"
#include "manifests/cliente_inadimplente.h"

using namespace ordax;
using namespace ordax::test;
using manifests::CarimboInclusao;
using Kind = ordax::ui::ScriptedInteraction::Kind;

namespace {

// The rows are loaded once per suite and shared, so a test that changes them must set the values
// it depends on itself.
class OverdueCustomer : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        // The base setup has to come first, because the statements after it already use session_
        // and admin_.
        ManifestFixture::SetUpTestSuite();
        // The server's clock stands still on 15/06/2026 for the whole suite.
        exec(session_, "SELECT set_config('ordax.test_clock_fixed', '2026-06-15 10:00:00', false)");
        // Each customer isolates one condition. 101 has neither titles nor cheques; 102 is due on
        // the fixed day itself; 104 differs by its charge species, 106 by its company and 107 by
        // its settlement dates. Customer 103 has two open titles, and the one with the lower id is
        // due later (14/06 against 10/06), so taking the first row instead of the earliest date
        // would show up in the question. Both cheques have the same kind of return movement, so
        // 107 passes only if the settled cheque is left out.
        exec(admin_, R"SQL(
INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Filial');
INSERT INTO ordax_ven.parametros (codigo_empresa, valida_cliente_dev_romaneio) VALUES (2, 1);
UPDATE ordax_ven.parametros SET valida_cliente_dev_romaneio = 1 WHERE codigo_empresa = 1;
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES
  (1, 'CARTEIRA', 'CA'), (2, 'COBRANCA', 'CO'), (3, 'BONIFICACAO', 'BO');
INSERT INTO ordax_fin.motivo_devolucao VALUES (11, 'SEM FUNDOS');
INSERT INTO ordax_fin.cliente (codigo_cliente, nome) VALUES
  (101, 'Em Dia'), (102, 'Vence Hoje'), (103, 'Venceu Ontem'), (104, 'Outra Especie'),
  (105, 'Cheque Devolvido'), (106, 'Devedor da Filial'), (107, 'Baixado');
INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, codigo_cliente, codigo_empresa_local, id_especie_cobranca,
    numero_titulo, data_vencimento, data_baixa, valor) VALUES
  (1, 102, 1, 1, 'T-102', '2026-06-15', NULL, 100),
  (2, 103, 1, 2, 'T-103', '2026-06-14', NULL, 100),
  (3, 103, 1, 1, 'T-103B', '2026-06-10', NULL, 50),
  (4, 104, 1, 3, 'T-104', '2020-01-01', NULL, 100),
  (5, 106, 2, 1, 'T-106', '2020-01-01', NULL, 100),
  (6, 107, 1, 1, 'T-107', '2020-01-01', '2020-02-01', 100);
INSERT INTO ordax_fin.cheque_pre (sequencial_cheque_pre, codigo_cliente, codigo_empresa_local, numero_cheque,
    vencimento, valor, data_baixa) VALUES
  (1, 105, 1, 778899, '2026-07-20', 300, NULL), (2, 107, 1, 1234, '2026-07-20', 300, '2026-06-01');
INSERT INTO ordax_fin.movimento_cheque_pre (id_movimento_cheque_pre, sequencial_cheque_pre, tipo, codigo_motivo_devolucao)
  VALUES (1, 1, 2, 11), (2, 2, 2, 11);
)SQL");
    }
    static void TearDownTestSuite() {
        // The session can be null if the setup failed early. The setting is undone before the base
        // teardown, while the connection is still there to use.
        if (session_) exec(session_, "SELECT set_config('ordax.test_clock_fixed', '', false)");
        ManifestFixture::TearDownTestSuite();
    }

    // The confirmation login: types the user and the password and presses Enter; a Cancel when
    // `usuario` is null.
    void login(const char* usuario) {
        // The lambda runs later, when the form is opened, and holds only a copy of the pointer, so
        // the text behind usuario must outlive this call. String literals do.
        script_->answerForm([usuario](ui::Form& f) {
            // The cast is unchecked, so the form that takes this answer must be the confirmation
            // login.
            auto& l = static_cast<framework::TF_Login_Confirmacao&>(f);
            if (!usuario) {
                l.B_CancelaClick();
                return f.modalResult();
            }
            // Typed keys are added to whatever the field already holds, so any prefilled user has
            // to go first.
            l.Usuario->clear();
            QTest::keyClicks(l.Usuario, usuario);
            QTest::keyClicks(l.Senha, QString::fromStdString(PgSettings::passwordOf(usuario)));
            QTest::keyClick(l.Senha, Qt::Key_Return);
            return f.modalResult();
        });
    }
};

}  // namespace

// Runs every row through the same steps: set the parameter, queue the answers, call the check,
// then compare the dialogs, the result and the stamp.
TEST_F(OverdueCustomer, WhoCountsAsInDefaultAndWhoAuthorises) {
    struct Caso {
        const char* nome;
        int parametro;  // the company's VALIDA_CLIENTE_DEV_ROMANEIO
        double cliente, empresa;
        const char* pergunta;  // the question asked, or none
        ui::ModalResult resposta;
        // Read only when resposta is mrYes; in the other rows null just means that no login is
        // expected.
        const char* login;  // who logs in after Yes (null: cancels)
        bool aceito;
        const char* carimbo;  // the stamp's user when accepted
        bool erro;            // the "no right" message was shown
    };
    const std::vector<Caso> casos = {
        {"check off: no question even years overdue", 0, 103, 1, nullptr, ui::mrNone, nullptr, true,
         "ORDAX_HOST", false},
        {"not in default", 1, 101, 1, nullptr, ui::mrNone, nullptr, true, "ORDAX_HOST", false},
        {"due today does not count", 1, 102, 1, nullptr, ui::mrNone, nullptr, true, "ORDAX_HOST", false},
        {"due yesterday counts: the oldest title is named, No skips", 1, 103, 1,
         "O cliente \"103 - Venceu Ontem\" possui título vencido desde 10/06/2026. Confirma a inclusão deste "
         "pedido no Romaneio?",
         ui::mrNo, nullptr, false, nullptr, false},
        {"another charge species does not count", 1, 104, 1, nullptr, ui::mrNone, nullptr, true, "ORDAX_HOST",
         false},
        {"a returned cheque counts whatever its due date", 1, 105, 1,
         "O cliente \"105 - Cheque Devolvido\" possui título vencido desde 20/07/2026. Confirma a inclusão "
         "deste "
         "pedido no Romaneio?",
         ui::mrNo, nullptr, false, nullptr, false},
        {"settled titles and cheques do not count", 1, 107, 1, nullptr, ui::mrNone, nullptr, true,
         "ORDAX_HOST", false},
        {"a default only in another company passes", 1, 106, 1, nullptr, ui::mrNone, nullptr, true,
         "ORDAX_HOST", false},
        {"the same default in its own company", 1, 106, 2,
         "O cliente \"106 - Devedor da Filial\" possui título vencido desde 01/01/2020. Confirma a inclusão "
         "deste "
         "pedido no Romaneio?",
         ui::mrNo, nullptr, false, nullptr, false},
        {"Yes and a login without the right", 1, 103, 1, "", ui::mrYes, "ordax_clerk", false, nullptr, true},
        {"Yes and a login with the right: stamped with that user", 1, 103, 1, "", ui::mrYes,
         "ordax_supervisor", true, "ORDAX_SUPERVISOR", false},
        {"Yes and the login cancelled", 1, 103, 1, "", ui::mrYes, nullptr, false, nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set again for every row, so no row inherits the switch from the one before. Only company
        // 1 is touched; the company 2 row relies on the 1 inserted by the suite setup.
        admin("UPDATE ordax_ven.parametros SET valida_cliente_dev_romaneio = " + std::to_string(c.parametro) +
              " WHERE codigo_empresa = 1");
        // Without this, q[0] below could be a question left from an earlier row.
        script_->clearQuestions();
        // The answers are queued before the call, in the order the dialogs appear: the question,
        // the login, then the error box. The ordax_clerk row needs all three, a No row just the
        // first.
        if (c.pergunta) script_->answer(c.resposta);
        if (c.resposta == ui::mrYes) login(c.login);
        if (c.erro) script_->answer(ui::mrOk);
        // Recognisable old values, so a stamp that was written can be told from one left alone.
        CarimboInclusao carimbo{"ANTES", db::DateTime::fromParts(2000, 1, 1)};
        EXPECT_EQ(manifests::validaClienteInadimplenteRomaneio(nullptr, c.cliente, c.empresa, carimbo),
                  c.aceito);
        // An answer left over means that an expected dialog never opened.
        EXPECT_EQ(script_->pendingAnswers(), 0);
        const auto& q = script_->questions();
        if (c.pergunta) {
            // An ASSERT leaves the whole test, not just this row, which keeps q[0] from being read
            // on an empty list.
            ASSERT_FALSE(q.empty());
            EXPECT_EQ(q[0].kind, Kind::MessageBox);
            EXPECT_EQ(q[0].caption, ".:Aviso:.");
            EXPECT_EQ(q[0].icon, ui::BoxIcon::Question);
            // Rows with an empty text still require the question, its caption and its icon, but
            // not its wording; for customer 103 the No row compares that.
            if (*c.pergunta) {
                EXPECT_EQ(q[0].text.toStdString(), c.pergunta);
            }
        } else {
            EXPECT_TRUE(q.empty());
        }
        // The error box is the last dialog of its row, so it is looked up from the back while the
        // question is looked up from the front.
        if (c.erro) {
            ASSERT_FALSE(q.empty());
            EXPECT_EQ(
                q.back().text.toStdString(),
                "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de "
                "Romaneio!");
            EXPECT_EQ(q.back().icon, ui::BoxIcon::Error);
        }
        if (c.aceito) {
            // Rows accepted without a login expect ORDAX_HOST. After an authorisation it is the
            // user who logged in, in upper case although the name was typed in lower case.
            EXPECT_EQ(carimbo.usuarioInclusaoRomaneio.toStdString(), c.carimbo);
            // This is the fixed server time from the suite setup, so a stamp taken from the local
            // clock would fail here.
            EXPECT_EQ(carimbo.dataInclusaoRomaneio, db::DateTime::fromParts(2026, 6, 15, 10, 0));
        } else {
            // A refusal must leave the caller's stamp as it was.
            EXPECT_EQ(carimbo.usuarioInclusaoRomaneio, "ANTES");
        }
    }
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}
