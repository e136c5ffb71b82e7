#pragma once
// The traceability service's SOAP interface LeitorCarnesWS: declared with the message tree and
// registered with the SOAP runtime at load, never called (the documents travel through an outside
// library). Its data classes stay out of the registry.

namespace ordax::integrations {

// Registers the interface alone (once; later calls add nothing). True when this call registered it.
bool RegistraLeitorCarnesWS();
// Takes it out of the registry again, before the library that holds its tables is unloaded.
void DesregistraLeitorCarnesWS();

}  // namespace ordax::integrations
