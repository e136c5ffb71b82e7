#pragma once
// The customers' tax-registration check that releasing a manifest runs, and the authorisation to
// release when some customers could not be checked. The check belongs to the integrations; the
// manifest record reaches it only through these two calls, installed at start-up.
#include <QString>
#include <functional>

class QWidget;

namespace ordax::manifests {

struct ResultadoConsultaSefaz {
    bool bloqueado = false;     // some customer is blocked
    int qtdeNaoConsultado = 0;  // orders whose customer could not be checked
    QString sMsg;               // the blocked customers, one per line
};

struct ConsultaSefazLiberacao {
    // Runs the check of the manifest's customers (showing its dialog owned by `dono`).
    std::function<ResultadoConsultaSefaz(double romaneio, QWidget* dono)> consulta;
    // The authorisation to release without every customer checked; false refuses. May throw the
    // silent cancel.
    std::function<bool(QWidget* dono)> validarPedidosSemConsulta;
};

// The installed check; without one, releasing a manifest with orders is refused with an error.
void setConsultaSefazLiberacao(ConsultaSefazLiberacao c);
const ConsultaSefazLiberacao& consultaSefazLiberacao();

}  // namespace ordax::manifests
