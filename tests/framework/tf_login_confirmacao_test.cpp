// The supervisor's confirmation login: a real second session with the typed credentials.
#include "framework/tf_login_confirmacao.h"

#include <QLineEdit>
#include <QToolButton>

#include "dialog_fixture.h"

namespace ordax::framework {
namespace {

using testing::DialogDbTest;
using Kind = ui::ScriptedInteraction::Kind;

class LoginTest : public DialogDbTest {
  protected:
    // One modal run: types the user and password and presses Enter in the password box.
    ui::ModalResult login(TF_Login_Confirmacao& f, const QString& usuario, const QString& senha,
                          int tentativas = 1) {
        ui->answerForm([=](ui::Form& form) {
            auto& l = static_cast<TF_Login_Confirmacao&>(form);
            for (int i = 0; i < tentativas && l.isVisible(); ++i) {
                l.Usuario->clear();
                QTest::keyClicks(l.Usuario, usuario);
                l.Senha->clear();
                QTest::keyClicks(l.Senha, senha);
                QTest::keyClick(l.Senha, Qt::Key_Return);
            }
            return form.modalResult();
        });
        return f.showModal();
    }
    int sessionsOf(const std::string& role) {
        auto admin = ordax::test::connectAdmin();
        return std::stoi(ordax::test::scalar(
            admin.get(), "SELECT count(*) FROM pg_stat_activity WHERE usename = '" + role + "'"));
    }
};

TEST_F(LoginTest, RightPasswordConnectsAndTheRightIsReadForThatUser) {
    TF_Login_Confirmacao f;
    F_Login_Confirmacao = &f;
    EXPECT_EQ(login(f, "ordax_supervisor",
                    QString::fromStdString(ordax::test::PgSettings::passwordOf("ordax_supervisor"))),
              ui::mrOk);
    EXPECT_TRUE(f.conectou);
    EXPECT_EQ(f.current_user, "ORDAX_SUPERVISOR");
    EXPECT_TRUE(f.permiteClienteDevRomaneio());
    // The proving session is closed at once, and the password is not kept in the form.
    EXPECT_EQ(sessionsOf("ordax_supervisor"), 0);
    EXPECT_TRUE(f.Senha->text().isEmpty());

    // A clerk logs in on the same dialog: the right now follows the clerk.
    EXPECT_EQ(
        login(f, "ordax_clerk", QString::fromStdString(ordax::test::PgSettings::passwordOf("ordax_clerk"))),
        ui::mrOk);
    EXPECT_EQ(f.current_user, "ORDAX_CLERK");
    EXPECT_FALSE(f.permiteClienteDevRomaneio());

    // A later opening closed with the window's own button proves nobody.
    ui->answerForm([](ui::Form& form) {
        form.close();
        return form.modalResult();
    });
    EXPECT_EQ(f.showModal(), ui::mrCancel);
    EXPECT_FALSE(f.conectou);
    EXPECT_FALSE(f.permiteClienteDevRomaneio());
    EXPECT_TRUE(ui->failures().isEmpty());
}

TEST_F(LoginTest, ActivationFillsTheConnectedUserAndTypingIsUpperCase) {
    TF_Login_Confirmacao f;
    ui->answerForm([](ui::Form& form) {
        auto& l = static_cast<TF_Login_Confirmacao&>(form);
        l.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&l));
        EXPECT_EQ(l.Usuario->text(), "ORDAX_CLERK");
        l.Usuario->clear();
        QTest::keyClicks(l.Usuario, "super");
        EXPECT_EQ(l.Usuario->text(), "SUPER");
        // Enter in the user name does nothing; Esc cancels.
        QTest::keyClick(l.Usuario, Qt::Key_Return);
        EXPECT_TRUE(l.isVisible());
        QTest::keyClick(l.Usuario, Qt::Key_Escape);
        return l.modalResult();
    });
    EXPECT_EQ(f.showModal(), ui::mrCancel);
    EXPECT_FALSE(f.conectou);
}

TEST_F(LoginTest, WrongPasswordStaysOpenCancelGivesNoConnection) {
    TF_Login_Confirmacao f;
    ui->answerForm([](ui::Form& form) {
        auto& l = static_cast<TF_Login_Confirmacao&>(form);
        l.Usuario->setText("ORDAX_SUPERVISOR");
        l.Senha->setText("errada");
        l.B_OK->click();
        EXPECT_TRUE(l.isVisible());
        EXPECT_FALSE(l.conectou);
        EXPECT_EQ(l.focusWidget(), l.Senha);
        l.B_Cancela->click();
        return l.modalResult();
    });
    ui->answer(ui::mrOk);
    EXPECT_EQ(f.showModal(), ui::mrCancel);
    EXPECT_FALSE(f.conectou);
    EXPECT_FALSE(f.permiteClienteDevRomaneio());
    const auto& q = ui->questions();
    ASSERT_GE(q.size(), 2u);
    EXPECT_EQ(q[1].kind, Kind::MessageDlg);
    EXPECT_EQ(q[1].text, "Senha e usuário não combinam !");
    EXPECT_EQ(q[1].type, ui::DlgType::Error);
}

TEST_F(LoginTest, BadCredentialsOfEveryKindAndTheLimitOfTries) {
    const std::string supervisor = ordax::test::PgSettings::passwordOf("ordax_supervisor");
    // The password in other letter case, no password, an unknown user: all refused alike.
    QString upper = QString::fromStdString(supervisor).toUpper();
    if (upper == QString::fromStdString(supervisor)) upper = QString::fromStdString(supervisor).toLower();
    TF_Login_Confirmacao f;
    ui->answerForm([&](ui::Form& form) {
        auto& l = static_cast<TF_Login_Confirmacao&>(form);
        const std::pair<QString, QString> tries[] = {{"ORDAX_SUPERVISOR", upper},
                                                     {"ORDAX_SUPERVISOR", ""},
                                                     {"NINGUEM", QString::fromStdString(supervisor)}};
        for (const auto& [u, s] : tries) {
            l.Usuario->setText(u);
            l.Senha->setText(s);
            l.B_OK->click();
        }
        // The third failure ends this opening.
        EXPECT_FALSE(l.isVisible());
        return l.modalResult();
    });
    for (int i = 0; i < TF_Login_Confirmacao::kTentativas; ++i) ui->answer(ui::mrOk);
    EXPECT_EQ(f.showModal(), ui::mrCancel);
    EXPECT_FALSE(f.conectou);
    EXPECT_EQ(ui->questions().size(), 4u);

    // A new opening gives new tries.
    EXPECT_EQ(login(f, "ordax_supervisor", QString::fromStdString(supervisor)), ui::mrOk);
}

TEST_F(LoginTest, PasswordWithQuotesSpacesAndMixedCase) {
    const QString senha = QStringLiteral("Ab' \"c d;--X\\");
    auto admin = ordax::test::connectAdmin();
    ordax::test::exec(admin.get(), "DROP ROLE IF EXISTS ordax_teste_login");
    char* literal = PQescapeLiteral(admin.get(), senha.toUtf8().constData(), senha.toUtf8().size());
    const std::string senhaSql(literal);
    PQfreemem(literal);
    ordax::test::exec(admin.get(), "CREATE ROLE ordax_teste_login LOGIN PASSWORD " + senhaSql);
    ordax::test::exec(
        admin.get(),
        "INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome, username, permite_cliente_dev_romaneio)"
        " VALUES (90, 'Teste', 'ORDAX_TESTE_LOGIN', 1)");
    TF_Login_Confirmacao f;
    EXPECT_EQ(login(f, "ordax_teste_login", senha), ui::mrOk);
    EXPECT_TRUE(f.conectou);
    EXPECT_TRUE(f.permiteClienteDevRomaneio());

    // The module's own credentials in the parameter list never reach the second session.
    db->setParams({"SERVER NAME=" + *db->param("SERVER NAME"), "USER NAME=ordax_clerk", "user=ordax_clerk",
                   "password=" + ordax::test::PgSettings::passwordOf("ordax_clerk"),
                   "application_name=ordax"});
    const auto params = TF_Login_Confirmacao::parametrosLogin(*db, "ORDAX_TESTE_LOGIN", senha);
    EXPECT_EQ(params,
              (std::vector<std::string>{"application_name=ordax", "connect_timeout=10",
                                        "SERVER NAME=" + *db->param("SERVER NAME"),
                                        "USER NAME=ordax_teste_login", "PASSWORD=" + senha.toStdString()}));
    ordax::test::exec(admin.get(), "DELETE FROM ordax_rh.funcionario WHERE codigo_funcionario = 90");
    ordax::test::exec(admin.get(), "DROP ROLE ordax_teste_login");
}

// The dialog as a supervisor sees it with a name and a password typed: everything in view, and the
// password drawn masked (its picture differs from the same text shown plainly).
TEST_F(LoginTest, Screenshot) {
    TF_Login_Confirmacao f;
    ui->answerForm([&](ui::Form& form) {
        QTest::keyClicks(f.Usuario, "ordax_supervisor");
        QTest::keyClicks(f.Senha, "segredo");
        QCoreApplication::processEvents();
        testing::expectWholeOnScreen(form, "tf_login_confirmacao.png");
        const QImage mascarada = f.Senha->grab().toImage();
        const QLineEdit::EchoMode modo = f.Senha->echoMode();
        f.Senha->setEchoMode(QLineEdit::Normal);
        const QImage aberta = f.Senha->grab().toImage();
        f.Senha->setEchoMode(modo);
        EXPECT_NE(modo, QLineEdit::Normal);
        EXPECT_NE(mascarada, aberta) << "the password is drawn as typed";
        f.B_Cancela->click();
        return form.modalResult();
    });
    EXPECT_EQ(f.showModal(), ui::mrCancel);
}

}  // namespace
}  // namespace ordax::framework
