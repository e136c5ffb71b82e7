#include "service_clients/registration.h"

#include "platform/soap/registry.h"
#include "service_clients/atm.h"
#include "service_clients/bank_slip/U_MapeamentoDadosPlugBoleto.h"
#include "service_clients/cargas.h"
#include "service_clients/cte.h"
#include "service_clients/invoicecare.h"
#include "service_clients/mde.h"
#include "service_clients/mdfe.h"
#include "service_clients/nfe.h"
#include "service_clients/pamcard.h"
#include "service_clients/smp.h"
#include "service_clients/visilog.h"

namespace ordax::clients {

namespace {
bool gMapsBuilt = false;  // by registerAll, so that a repeated call neither builds nor frees twice
}

bool registerCargas() { return soap::Registry::instance().registerUnit(cargas::unitInfo()); }

void registerAll() {
    registerCargas();
    using UnitFn = const soap::UnitInfo& (*)();
    static constexpr UnitFn units[] = {
        nfe::unitInfo, cte::unitInfo, mdfe::unitInfo,
        invoicecare::unitInfo, mde::unitInfo, visilog::unitInfo, smp::unitInfo, pamcard::unitInfo, atm::unitInfo,
    };
    for (UnitFn unit : units) soap::Registry::instance().registerUnit(unit());
    if (!gMapsBuilt) {
        bank_slip::initializeMaps();
        gMapsBuilt = true;
    }
}

void finalizeAll() {
    if (!gMapsBuilt) return;
    bank_slip::finalizeMaps();
    gMapsBuilt = false;
}

}  // namespace ordax::clients
