// libFuzzer driver over the SOAP readers (built with -DORDAX_BUILD_FUZZ=ON by scripts/fuzz). The
// first byte picks the reader, the rest is the message. A reader may refuse a message only with a
// SoapError: any other exception, a crash, a leak or undefined behaviour is a finding. A record
// that was read must also write and read back.
#include <cstddef>
#include <cstdint>

#include "platform/soap/message.h"
#include "platform/soap/registry.h"
#include "service_clients/soaptest.h"

using namespace ordax::soap;
namespace t = ordax::clients::soaptest;

namespace {

const InterfaceInfo& intf(const char* name) {
    return *Registry::instance().interface(name);
}

// What was read writes and reads back (the written text may be smaller than the one read, so the
// second read gets a roomy memory budget).
void readBack(const Remotable& r) {
    ReaderLimits roomy;
    roomy.memoryAllowance = std::size_t(1) << 30;
    try {
        if (!readObjectXml(r.typeInfo(), writeObjectXml(r), &t::unitInfo(), roomy)) __builtin_trap();
    } catch (const SoapError&) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = Registry::instance().registerUnit(t::unitInfo()) || true;
    (void)registered;
    if (size < 1) return 0;
    const QByteArray msg(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        switch (data[0] % 4) {
            case 0: {
                const InterfaceInfo& doc = intf("IDoc");
                Slot r = readResponse(doc, *doc.operation("Enviar"), msg);
                if (auto* rec = std::get_if<RecordPtr>(&r); rec && *rec) readBack(**rec);
                break;
            }
            case 1: {
                const InterfaceInfo& postal = intf("IPostal");
                readResponse(postal, *postal.operation("Pesquisa"), msg);
                break;
            }
            case 2: {
                const RecordPtr r = readObjectXml(*Registry::instance().classByName(t::unitInfo(), "Node"),
                                                  msg, &t::unitInfo());
                readBack(*r);
                break;
            }
            default: {
                const InterfaceInfo& provider = intf("IProvider");
                const OperationInfo& op = *provider.operation("Aplicar");
                std::vector<Slot> out;
                for (std::size_t i = 0; i < op.paramCount; ++i) out.push_back(emptySlot(op.params[i]));
                readResponse(provider, op, msg, {}, &out);
            }
        }
    } catch (const SoapError&) {
    }
    return 0;
}
