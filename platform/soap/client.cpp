/*
 * Runs one blocking SOAP call: the operation is looked up, the arguments become a request that is
 * posted, and the HTTP status decides how the reply is read. Each call overwrites the stored
 * messages, and the interface description is held by reference, so it has to outlive the client.
 */
#include "platform/soap/client.h"

namespace ordax::soap {

SoapClient::SoapClient(const InterfaceInfo& intf, std::string url, net::HttpOptions options)
    : intf_(intf), url_(std::move(url)), http_(std::move(options)) {}

Slot SoapClient::invoke(std::string_view operation, const std::vector<Slot>& args,
                        std::vector<Slot>* outArgs) {
    const OperationInfo* op = intf_.operation(operation);
    if (!op)
        throw SoapError(std::string("the interface ") + intf_.name + " has no operation " +
                        std::string(operation));
    // Built before the old reply is cleared, so arguments that writeRequest refuses leave both
    // messages of the previous call in place.
    lastRequest_ = writeRequest(intf_, *op, args);
    lastResponse_.clear();

    net::HttpRequest req;
    req.method = net::Method::Post;
    req.url = url_;
    std::string charset = intf_.encoding && *intf_.encoding ? intf_.encoding : "utf-8";
    req.headers.push_back({"Content-Type", "text/xml; charset=" + charset});
    req.headers.push_back({"SOAPAction", "\"" + intf_.soapAction(*op) + "\""});
    req.body = lastRequest_.toStdString();
    net::HttpResponse resp = http_.send(req);
    if (resp.error) throw SoapError(resp.error.text);
    lastResponse_ = QByteArray::fromStdString(resp.body);
    if (resp.status == 200) return readResponse(intf_, *op, lastResponse_, limits_, outArgs);
    if (resp.status == 500 && !resp.body.empty()) {
        // A SOAP 1.1 service answers a fault with status 500; anything else there is an HTTP error.
        try {
            // Without outArgs a 500 reply leaves the caller's values alone. Only a fault gets out
            // of this block; even a readable normal answer ends in the HTTP error below.
            readResponse(intf_, *op, lastResponse_, limits_);
        } catch (const SoapFault&) {
            throw;
        } catch (const SoapError&) {
        }
    }
    throw SoapError("HTTP " + std::to_string(resp.status) + " from " + url_);
}

}  // namespace ordax::soap
