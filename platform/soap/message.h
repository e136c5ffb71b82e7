#pragma once
// Writing and reading SOAP messages for the declared service clients:
// - document/literal (the WCF, ASMX and JAX-WS services): elements named and ordered as the
//   catalogue gives them, qualified in their type's namespace, nil for absent objects;
// - RPC/encoded (the URN services): every value carries its xsi:type, arrays are SOAP-encoded arrays.
// The reader refuses DTDs, caps the size and nesting depth of a reply, and treats an unknown
// enumeration value or a malformed number as an error. A SOAP fault becomes a SoapFault.
#include <QByteArray>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/soap/catalog.h"
#include "platform/soap/remotable.h"

class QXmlStreamWriter;

namespace ordax::soap {

inline constexpr const char* kSoapEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kSoap12EnvelopeNs = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr const char* kSoapEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char* kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsdNs = "http://www.w3.org/2001/XMLSchema";

// A message that cannot be written or read (malformed, too large, too deep, unknown value).
class SoapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault answered by the service.
class SoapFault : public SoapError {
public:
    SoapFault(std::string code, std::string text, std::string actor, std::string detail)
        : SoapError(text.empty() ? code : text), code_(std::move(code)), text_(std::move(text)), actor_(std::move(actor)),
          detail_(std::move(detail)) {}
    const std::string& faultCode() const { return code_; }
    const std::string& faultString() const { return text_; }
    const std::string& faultActor() const { return actor_; }
    const std::string& detail() const { return detail_; }
private:
    std::string code_, text_, actor_, detail_;
};

struct ReaderLimits {
    qsizetype maxBytes = 16 * 1024 * 1024;
    int maxDepth = 64;  // element nesting, envelope included
};

// One object as a standalone element (document/literal), e.g. for logs and stored copies.
QByteArray writeObjectXml(const Remotable& obj, const char* elementName = nullptr);
// Reads an element written by writeObjectXml into a new object of the given class.
RecordPtr readObjectXml(const ClassInfo& cls, const QByteArray& xml, const UnitInfo* unit = nullptr, const ReaderLimits& limits = {});

// A request envelope for an operation. args hold one value per parameter, in order, each of the
// parameter's kind (emptySlot(param) gives the empty value); the style comes from the interface.
QByteArray writeRequest(const InterfaceInfo& intf, const OperationInfo& op, const std::vector<Slot>& args);
// Reads a reply envelope: the operation's return value, or throws SoapFault / SoapError.
Slot readResponse(const InterfaceInfo& intf, const OperationInfo& op, const QByteArray& reply, const ReaderLimits& limits = {});

}  // namespace ordax::soap
