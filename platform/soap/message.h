#pragma once
// Writing and reading SOAP messages for the declared service clients:
// - document/literal (the WCF, ASMX and JAX-WS services): elements named and ordered as the
//   catalogue gives them, qualified in their type's namespace, nil for absent objects;
// - RPC/encoded (the URN services): every value carries its xsi:type, arrays are SOAP-encoded arrays.
// The reader refuses DTDs, caps the size and nesting depth of a reply, the attributes of an element
// and the namespace declarations in scope (so any reply within the size cap is read or refused in
// time proportional to its size), charges what it builds against a memory budget tied to the
// reply's size, and treats an unknown enumeration value or a malformed number as an error. A reply
// is read to its end: a cut, trailing or otherwise incomplete answer is refused. A SOAP fault
// becomes a SoapFault. The writer refuses text that XML 1.0 cannot carry rather than alter it.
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
        : SoapError(text.empty() ? code : text),
          code_(std::move(code)),
          text_(std::move(text)),
          actor_(std::move(actor)),
          detail_(std::move(detail)) {}
    const std::string& faultCode() const { return code_; }
    const std::string& faultString() const { return text_; }
    const std::string& faultActor() const { return actor_; }
    const std::string& detail() const { return detail_; }

  private:
    std::string code_, text_, actor_, detail_;
};

struct ReaderLimits {
    // The reader recurses once per level; a caller may lower the depth but not raise it past this.
    static constexpr int kDepthCeiling = 512;
    qsizetype maxBytes = 16 * 1024 * 1024;
    int maxDepth = 64;                  // element nesting, envelope included (clamped to kDepthCeiling)
    int maxAttributesPerElement = 64;   // namespace declarations included
    qsizetype maxAttributes = 1 << 20;  // in the whole message
    int maxNamespaceDeclarationsInScope = 64;
    // What the reader may build: this many bytes of objects and values per byte of the message,
    // plus a fixed allowance for small messages.
    std::size_t memoryPerByte = 8;
    std::size_t memoryAllowance = 1 << 20;
};

// One object as a standalone element (document/literal), e.g. for logs and stored copies.
QByteArray writeObjectXml(const Remotable& obj, const char* elementName = nullptr);
// Reads an element written by writeObjectXml into a new object of the given class.
RecordPtr readObjectXml(const ClassInfo& cls, const QByteArray& xml, const UnitInfo* unit = nullptr,
                        const ReaderLimits& limits = {});

// A request envelope for an operation. args hold one value per parameter, in order, each of the
// parameter's kind (emptySlot(param) gives the empty value); the style comes from the interface.
// Out-only parameters are not sent (their value in args is only checked for its kind).
QByteArray writeRequest(const InterfaceInfo& intf, const OperationInfo& op, const std::vector<Slot>& args);
// Reads a reply envelope: the operation's return value, or throws SoapFault / SoapError. A missing
// return element of an operation with a result is an error (a nil one reads as the empty value).
// When outArgs is given (one slot per parameter), the out and in-out values the reply carries are
// stored at their parameter's index.
Slot readResponse(const InterfaceInfo& intf, const OperationInfo& op, const QByteArray& reply,
                  const ReaderLimits& limits = {}, std::vector<Slot>* outArgs = nullptr);

}  // namespace ordax::soap
