#include "integrations/safetrace/ws_integracao_safe_trace.h"

#include "platform/soap/registry.h"

namespace ordax::integrations {

namespace {

// The unit as the registry sees it: its interface, none of its classes or arrays.
const soap::UnitInfo& somenteInterface() {
    static const soap::UnitInfo unidade = [] {
        const soap::UnitInfo& gerada = clients::wsintegracaosafetrace::unitInfo();
        soap::UnitInfo u{};
        u.name = gerada.name;
        u.interfaces = gerada.interfaces;
        u.interfaceCount = gerada.interfaceCount;
        return u;
    }();
    return unidade;
}

}  // namespace

bool RegistraLeitorCarnesWS() {
    return soap::Registry::instance().registerUnit(somenteInterface());
}

void DesregistraLeitorCarnesWS() {
    soap::Registry::instance().unregisterUnit(somenteInterface());
}

}  // namespace ordax::integrations
