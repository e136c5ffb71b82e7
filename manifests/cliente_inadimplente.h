#pragma once
// The overdue-customer check run before an order goes onto a manifest: a customer with an open
// receivable past due, or a returned post-dated cheque still open, goes on only when a user who
// holds the right logs in to authorise it. Every screen that puts orders on manifests calls this
// one routine from its own validaClienteInadimplenteRomaneio, with its own stamp members.
#include "manifests/atribuicao_romaneio.h"

class QWidget;

namespace ordax::manifests {

// True: go on and add the order, stamped with `carimbo` (the connected user, or the supervisor who
// authorised the customer, and the server's time). False: skip it; `carimbo` is left as it was.
// `dono` owns the login dialog. A failure while the login is shown stops the caller silently.
bool validaClienteInadimplenteRomaneio(QWidget* dono, double codigoCliente, double codigoEmpresa,
                                       CarimboInclusao& carimbo);

// A delivery sector's customer check for a screen with its own validaClienteInadimplenteRomaneio
// and stamp members: each customer through the screen's check, its orders with the stamp it leaves.
template <class Tela>
AtribuicaoRomaneio::VerificaCliente verificaClientesPela(Tela& tela, double codigoEmpresa) {
    return [&tela, codigoEmpresa](double cliente) -> std::optional<CarimboInclusao> {
        if (!tela.validaClienteInadimplenteRomaneio(cliente, codigoEmpresa)) return std::nullopt;
        return CarimboInclusao{tela.usuarioInclusaoRomaneio, tela.dataInclusaoRomaneio};
    };
}

}  // namespace ordax::manifests
