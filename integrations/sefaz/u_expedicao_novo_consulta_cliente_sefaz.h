#pragma once
// Registration check at manifest release: every customer of the manifest's orders whose category
// asks for it is checked at the state tax registry; the outcome is printed as a coloured table,
// logged as a client occurrence, blocks customers whose registration is not active and is
// recorded on each order. The manifest screens read `bloqueado`, `qtdeNaoConsultado` and `sMsg`.
#include <QColor>
#include <QString>

#include "framework/tf_single_form5.h"

class QLabel;
class QProgressBar;
class QTextEdit;

namespace ordax::integrations {

class TF_SEFAZ;

class TF_ExpedicaoNovoConsultaClienteSefaz : public framework::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner = nullptr);
    ~TF_ExpedicaoNovoConsultaClienteSefaz() override;

    double romaneioConsulta = 0;   // in: the manifest (SEQUENCIAL_ROMANEIO)
    bool bloqueado = false;        // out: some customer is or became blocked
    double qtdeNaoConsultado = 0;  // out: orders whose customer could not be checked
    QString sMsg;                  // out: the blocked customers' codes, separated by "\r"
    // out: the check went through every order. False when it was cut short (a failure outside a
    // single customer's query, the dialog closed before it ran): the outcome above is then
    // incomplete and a release must not rely on it.
    bool consultaConcluida = false;

    void executaConsultaSefaz();
    // Shows the dialog modally (which runs the check) when the manifest's categories ask for it;
    // otherwise reports nothing blocked and nothing unchecked.
    void gerenciaConsultaClienteSefaz(double romaneio);
    // Authorises a release with unchecked customers: the user's release right, then a login of a
    // user holding it. Without the right: the warning and a silent cancel.
    bool validarPedidosSemConsulta();

    TF_SEFAZ* F_SEFAZ() const { return sefaz_; }

    QLabel* lblConsultandoRomaneio = nullptr;
    QProgressBar* barraProgressoConsulta = nullptr;
    QTextEdit* redtResultado = nullptr;

  protected:
    void retranslateUi() override;
    void formShow() override;
    void formActivate() override;

  private:
    static bool RomaneioExigeConsulta(double romaneio);
    void ConsultaClientesRomaneio(double romaneio);
    void AdicionaLinha(const QString& texto, const QColor& cor);

    TF_SEFAZ* sefaz_ = nullptr;
    bool consultaPendente_ = false;  // the check runs once per showing
};

}  // namespace ordax::integrations
