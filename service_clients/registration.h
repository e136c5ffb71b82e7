#pragma once
// Registration of the declared SOAP service clients with the SOAP runtime. The library calls
// registerAll() when it is loaded and finalizeAll() when it is unloaded; each function may be
// called again without effect.

namespace ordax::clients {

// The cargo service client (ICargas and its types). True when this call registered it.
bool registerCargas();

// Every declared client, in the order the units are linked (the cargo client first; then the
// invoice, freight-bill and cargo-manifest clients; then the invoice-care, destined-invoice,
// route-planner, trip-monitoring-request, freight-payment-card and cargo-insurance clients, and
// the trip-monitoring client), and the bank-slip field maps.
void registerAll();

// Frees the bank-slip field maps and takes the clients out of the SOAP runtime's registry, which
// outlives this library; the library's unload calls it.
void finalizeAll();

}  // namespace ordax::clients
