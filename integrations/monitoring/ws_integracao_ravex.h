#pragma once
// Client of the trip-monitoring service (SiviraFullWebService, document/literal SOAP over HTTP).
// The contract's classes, arrays and three interfaces are generated from
// service_clients/catalogue/ravex.soapcat and registered when the library loads; this is the
// typed face of the SOAP interface the module calls.
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/soap/remotable.h"
#include "service_clients/ravex.h"

namespace ordax::integrations {

namespace ravex = ordax::clients::ravex;

// The service's own address, used when a caller gives none (the module always passes the
// company's WEB_SERVICE_URL).
inline constexpr const char* kEnderecoPublicadoRavex =
    "https://ws.sivirafull.com.br/SiviraFullWebService.asmx";

// Transport options every new client starts from: time-outs and trusted authorities.
net::HttpOptions& OpcoesTransporteMonitoramento();

class SiviraFullWebServiceSoap {
  public:
    SiviraFullWebServiceSoap(std::string url, net::HttpOptions options);

    // Both raise on any failure: transport, HTTP, an unreadable answer (soap::SoapError) or a
    // fault of the service (soap::SoapFault). The message stays the caller's.
    std::unique_ptr<ravex::Retorno2> ImportarViagem(const QString& Login, const QString& Senha,
                                                    std::unique_ptr<ravex::Viagem>& Viagem);
    std::unique_ptr<ravex::Retorno2> CancelarViagem(const QString& Login, const QString& Senha, int IdViagem,
                                                    const QString& Identificador, const QString& Cnpj,
                                                    const QString& Anomalia);
    // Any other operation of the contract, with its arguments in order (see soap::SoapClient).
    soap::Slot invoke(std::string_view operacao, const std::vector<soap::Slot>& argumentos);

    const std::string& url() const { return url_; }
    net::HttpOptions& options() { return options_; }

  private:
    std::string url_;
    net::HttpOptions options_;
};

// The interface of the registered contract the client calls.
const soap::InterfaceInfo& InterfaceSiviraFullWebServiceSoap();

// A client bound to Addr (the published address when empty). Only direct addresses are supported:
// UseWSDL is refused. HTTPRIO, when given, is the transport the client uses instead of a new one.
// TLS is always verified; plain http only when the address itself says http://.
std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(
    bool UseWSDL = false, const QString& Addr = {}, std::optional<net::HttpOptions> HTTPRIO = std::nullopt);

}  // namespace ordax::integrations
