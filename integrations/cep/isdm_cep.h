#pragma once
// Client of the postal-code service ISDMCep (RPC/encoded SOAP over HTTP). The endpoint address
// and the authentication value the service requires are settings (ORDAX.CONFIG_ORDAX).
#include <QString>
#include <memory>
#include <vector>

#include "platform/net/http_client.h"

namespace ordax::integrations {

// One postal code as the service answers it.
struct CepStruct {
    QString cod_munic, cep, endereco, uf, nome_munic, bairro;
};
using CepStructArray = std::vector<CepStruct>;

class ISDMCep {
  public:
    explicit ISDMCep(QString endpoint, net::HttpOptions options = {});

    // Both throw on any failure: transport, an answer that is no SOAP reply (soap::SoapError), a
    // fault of the service (soap::SoapFault).
    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo);
    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                    const QString& nome_munic, const QString& uf, int limit,
                                    const QString& pInfo);

    const QString& endpoint() const { return endpoint_; }
    net::HttpOptions& options() { return options_; }

  private:
    CepStructArray chama(const char* operacao, const std::vector<QString>& textos, int limite);
    QString endpoint_;
    net::HttpOptions options_;
};

// Registers the interface and its types with the SOAP runtime (once; later calls add nothing).
void RegistraISDMCep();

// The service at the given address; an empty address means the configured endpoint
// (ORDAX.CONFIG_ORDAX.CEP_WS_ENDERECO). Only the direct endpoint is supported: reading the
// address as a WSDL location is refused.
std::unique_ptr<ISDMCep> GetISDMCep(bool UseWSDL = false, const QString& Addr = {});

// The configured authentication value of the service.
QString HashAutenticacaoCep();

}  // namespace ordax::integrations
