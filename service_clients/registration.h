#pragma once
// Registration of the declared SOAP service clients with the SOAP runtime. The library's start-up
// calls registerAll() once when it is loaded; each function may be called again without effect.

namespace ordax::clients {

// The cargo service client (ICargas and its types). True when this call registered it.
bool registerCargas();

// Every declared client, in the order the units are linked.
void registerAll();

}  // namespace ordax::clients
