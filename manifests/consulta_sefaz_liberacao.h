#pragma once
// The customers' tax-registration check that releasing a manifest runs, and the authorisation to
// release when some customers could not be checked. The check belongs to the integrations; the
// manifest record reaches it through this interface, so tests can put a stand-in in its place.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace ordax::manifests {

class ConsultaSefazLiberacao {
  public:
    virtual ~ConsultaSefazLiberacao() = default;
    // Runs the check of the manifest's customers (showing its dialog when the categories ask).
    virtual void gerenciaConsultaClienteSefaz(double romaneio) = 0;
    virtual bool bloqueado() const = 0;            // some customer is blocked
    virtual double qtdeNaoConsultado() const = 0;  // orders whose customer could not be checked
    virtual QString sMsg() const = 0;              // the blocked customers, one per line
    // The check went through every order; the outcome above counts only then.
    virtual bool concluida() const = 0;
    // The authorisation to release without every customer checked; false refuses. May throw the
    // silent cancel.
    virtual bool validarPedidosSemConsulta() = 0;
};

using FabricaConsultaSefaz = std::function<std::unique_ptr<ConsultaSefazLiberacao>(QWidget* dono)>;

// Replaces the check (nullptr: the integrations' check dialog, owned by `dono`).
void setFabricaConsultaSefaz(FabricaConsultaSefaz fabrica);
std::unique_ptr<ConsultaSefazLiberacao> criaConsultaSefaz(QWidget* dono);

}  // namespace ordax::manifests
