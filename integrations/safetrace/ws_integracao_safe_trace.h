#pragma once
// The traceability service's message tree (romaneio, pedido, caixa, loteDesossa, entrada), generated
// from wsintegracaosafetrace.soapcat: a romaneio owns its pedidos, a pedido its entradas and caixas,
// a caixa its loteDesossa; freeing the root frees the whole tree.
#include "integrations/safetrace/leitor_carnes_ws.h"
#include "service_clients/wsintegracaosafetrace.h"

namespace ordax::integrations {

using romaneio = clients::wsintegracaosafetrace::romaneio;
using pedido = clients::wsintegracaosafetrace::pedido;
using caixa = clients::wsintegracaosafetrace::caixa;
using loteDesossa = clients::wsintegracaosafetrace::loteDesossa;
using entrada = clients::wsintegracaosafetrace::entrada;

}  // namespace ordax::integrations
