#pragma once
// The error form: every error no routine of the module handles ends here. It asks the database for
// the user-facing text of the error and shows it, keeping the raw message for support. An error of
// the online accounting posting ("CTB_ONLINE") shows the recorded posting inconsistencies instead.
#include <QString>
#include <exception>

#include "platform/ui/form.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace ordax::framework {

class TF_Erro : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QPushButton* B_OK;
    QMenu* PopupMenu1;
    QAction* CopiarInformacoesTecnicas1;
    QAction* Fechar1;

    // The raw message of the error being shown.
    QString sMensagemTecnica;

    // Handles an error nobody else handled. Never throws: when the database cannot give the user
    // text (the transaction is aborted, the query fails) the raw message is shown.
    void Translate(QObject* Sender, const std::exception& E) noexcept;

    // Makes this form the handler guard's error sink (and F_Erro); the previous sink comes back
    // when the form is destroyed.
    void installAsErrorSink();

    void B_OKClick();
    void CopiarInformacoesTecnicas1Click();

  protected:
    void retranslateUi() override;

  private:
    void mostraMensagem(const QString& mensagem);
    bool trataContabilizacao(const QString& mensagem);
    bool installed_ = false;
    bool showing_ = false;
};

// The one instance, created at load by the library's start-up.
extern TF_Erro* F_Erro;

// The user text the database gives for an error message; the message itself when the database
// cannot answer.
QString mensagemErroUsuario(const QString& mensagemTecnica) noexcept;

}  // namespace ordax::framework
