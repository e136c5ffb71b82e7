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
#include "service_clients/ravex.h"
#include "service_clients/smp.h"
#include "service_clients/visilog.h"

namespace ordax::clients {

namespace {

bool gMapsBuilt = false;  // by registerAll, so that a repeated call neither builds nor frees twice

using UnitFn = const soap::UnitInfo& (*)();
// The units in link order: the cargo client first of the freight-load platform's four, then the
// invoice, freight-bill and cargo-manifest clients, then the others, the trip-monitoring client last.
constexpr UnitFn kUnits[] = {
    cargas::unitInfo,  nfe::unitInfo, cte::unitInfo,     mdfe::unitInfo, invoicecare::unitInfo, mde::unitInfo,
    visilog::unitInfo, smp::unitInfo, pamcard::unitInfo, atm::unitInfo,  ravex::unitInfo,
};

}  // namespace

bool registerCargas() {
    return soap::Registry::instance().registerUnit(cargas::unitInfo());
}

void registerAll() {
    for (UnitFn unit : kUnits) soap::Registry::instance().registerUnit(unit());
    if (!gMapsBuilt) {
        bank_slip::initializeMaps();
        gMapsBuilt = true;
    }
}

void finalizeAll() {
    // The runtime's registry lives in the platform library and outlives this one, so the units
    // leave it with the tables they point into.
    for (UnitFn unit : kUnits) soap::Registry::instance().unregisterUnit(unit());
    if (!gMapsBuilt) return;
    bank_slip::finalizeMaps();
    gMapsBuilt = false;
}

}  // namespace ordax::clients
