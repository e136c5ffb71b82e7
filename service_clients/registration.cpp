#include "service_clients/registration.h"

#include "platform/soap/registry.h"
#include "service_clients/cargas.h"

namespace ordax::clients {

bool registerCargas() { return soap::Registry::instance().registerUnit(cargas::unitInfo()); }

void registerAll() {
    registerCargas();
}

}  // namespace ordax::clients
