#pragma once
// A blocking SOAP client for one registered interface at one address: writes the request, posts
// it over HTTP(S) with the interface's SOAPAction and encoding, and reads the reply.
// Transport failures, HTTP errors and malformed replies raise SoapError; a fault raises SoapFault.
#include <QByteArray>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/soap/message.h"

namespace ordax::soap {

class SoapClient {
  public:
    SoapClient(const InterfaceInfo& intf, std::string url, net::HttpOptions options = {});

    net::HttpOptions& httpOptions() { return http_.options(); }
    ReaderLimits& limits() { return limits_; }
    const std::string& url() const { return url_; }

    // Calls the named operation; args follow writeRequest. Returns the operation's return value;
    // when outArgs is given, the out and in-out values of the answer are stored there (see readResponse).
    Slot invoke(std::string_view operation, const std::vector<Slot>& args,
                std::vector<Slot>* outArgs = nullptr);

    // The last request and reply as they travelled (for stored message copies and diagnostics).
    const QByteArray& lastRequest() const { return lastRequest_; }
    const QByteArray& lastResponse() const { return lastResponse_; }

  private:
    const InterfaceInfo& intf_;
    std::string url_;
    net::HttpClient http_;
    ReaderLimits limits_;
    QByteArray lastRequest_, lastResponse_;
};

}  // namespace ordax::soap
