#pragma once
// Taxpayer-registration query: asks the company's e-document manager, which relays the state tax
// registry's registration query, whether a document's state registration is active. Answers are
// kept for a day in ORDAX.CACHE_CADASTRO. Callers use ConsultaCNPJ without showing the form; the
// form itself is the manual query (state picker and address confirmation).
#include <QString>

#include "integrations/sefaz/xml_cadastro.h"
#include "platform/net/http_client.h"
#include "platform/ui/form.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ordax::integrations {

class TF_CEP;

enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

class TF_SEFAZ : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);
    ~TF_SEFAZ() override;

    // 0 active, 1 not active, -1 the registry has no registration for it, 9 the registration could
    // not be read (no settings, transport failure, unusable answer). XMLCadastro holds the answer.
    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF);
    // Manual query: shows the form modally and returns its result (see _Resultado).
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ);
    void Inicializa(double CodigoEmpresa);
    QString NomeDocumento() const;

    TXMLCadastro XMLCadastro;

    // Options of the manager's HTTP client (read time-out, trusted authorities).
    net::HttpOptions& opcoesHttp() { return http_.options(); }
    TF_CEP* F_CEP() const { return _F_CEP; }

    QLabel* LProgresso = nullptr;
    QLabel* LTipoDocumento = nullptr;
    QLineEdit* edDocumento = nullptr;
    QComboBox* cmbUF = nullptr;
    QLabel* LUF = nullptr;
    QPushButton* cxButton1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* L_nome = nullptr;
    QRadioButton* R_endereco1 = nullptr;
    QRadioButton* R_endereco2 = nullptr;
    QLabel* L_cep = nullptr;
    QPushButton* b_confirmar = nullptr;

  protected:
    void retranslateUi() override;
    void formShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ConsultaCadastroManager(const QString& documento, const QString& uf, TXMLCadastro& cadastro);
    void Progresso(const QString& texto);
    void MostraEndereco(const TXMLCadastro& c);
    void cxButton1Click();
    void b_confirmarClick();

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    int v_Height = 0;
    TF_CEP* _F_CEP = nullptr;
    net::HttpClient http_;
};

}  // namespace ordax::integrations
