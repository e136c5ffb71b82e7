/*
 * Supplies the taxpayer check behind an interface, so callers do not depend on the integrations'
 * dialog. By default each call is forwarded to that dialog; a factory set beforehand supplies
 * another implementation instead.
 */
#include "manifests/consulta_sefaz_liberacao.h"

#include "integrations/sefaz/u_expedicao_novo_consulta_cliente_sefaz.h"

namespace ordax::manifests {

namespace {

// The integrations' check dialog, alive from the check to the authorisation.
class ConsultaIntegrada : public ConsultaSefazLiberacao {
  public:
    explicit ConsultaIntegrada(QWidget* dono)
        : form_(new integrations::TF_ExpedicaoNovoConsultaClienteSefaz(dono)) {}
    void gerenciaConsultaClienteSefaz(double romaneio) override {
        form_->gerenciaConsultaClienteSefaz(romaneio);
    }
    // This and the getters below read the form at each call, so they follow its state as the check
    // proceeds.
    bool bloqueado() const override { return form_->bloqueado; }
    double qtdeNaoConsultado() const override { return form_->qtdeNaoConsultado; }
    QString sMsg() const override { return form_->sMsg; }
    bool concluida() const override { return form_->consultaConcluida; }
    bool validarPedidosSemConsulta() override { return form_->validarPedidosSemConsulta(); }

  private:
    std::unique_ptr<integrations::TF_ExpedicaoNovoConsultaClienteSefaz> form_;
};

// A local static is built on first use, so a factory can be set even during static initialisation.
FabricaConsultaSefaz& fabrica() {
    static FabricaConsultaSefaz f;
    return f;
}

}  // namespace

void setFabricaConsultaSefaz(FabricaConsultaSefaz f) {
    fabrica() = std::move(f);
}

std::unique_ptr<ConsultaSefazLiberacao> criaConsultaSefaz(QWidget* dono) {
    // An empty factory tests false, so setting an empty one brings the default back.
    if (fabrica()) return fabrica()(dono);
    return std::make_unique<ConsultaIntegrada>(dono);
}

}  // namespace ordax::manifests
