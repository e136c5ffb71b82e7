/*
 * Asks the postal-code service over SOAP and hands its records back as plain structs of Qt
 * strings. GetISDMCep settles the endpoint and builds the client. Both queries then go through
 * chama, which lays out the arguments from the registered operation's parameter list, invokes it
 * and copies the reply. A SOAP client is built for each call, so a change made through options()
 * takes effect on the next query.
 */
#include "integrations/cep/isdm_cep.h"

#include "framework/u_ordax.h"
#include "platform/db/db.h"
#include "platform/soap/client.h"
#include "platform/soap/registry.h"
#include "service_clients/isdmcep.h"

namespace ordax::integrations {

namespace gen = ordax::clients::isdmcep;

namespace {

// Registering here, before the interface is handed out, means chama works even when nobody called
// RegistraISDMCep first.
const soap::InterfaceInfo& interfaceInfo() {
    RegistraISDMCep();
    return *gen::unitInfo().interfaces[0];
}

QString configuracao(const char* coluna) {
    // Column names are fixed texts of this file.
    const db::Value v = framework::ValorConfiguracao(coluna);
    // Trimming makes a setting of blanks count as empty, so GetISDMCep refuses it instead of
    // calling a blank address.
    return QString::fromStdString(v.asString()).trimmed();
}

}  // namespace

void RegistraISDMCep() {
    soap::Registry::instance().registerUnit(gen::unitInfo());
}

QString HashAutenticacaoCep() {
    return configuracao("cep_ws_hash_aut");
}

std::unique_ptr<ISDMCep> GetISDMCep(bool UseWSDL, const QString& Addr) {
    if (UseWSDL) throw soap::SoapError("ISDMCep: WSDL locations are not supported, give the endpoint");
    // A given address wins over the configured one, and the setting is read only when the argument
    // is blank.
    QString endereco = Addr.trimmed();
    if (endereco.isEmpty()) endereco = configuracao("cep_ws_endereco");
    if (endereco.isEmpty())
        throw soap::SoapError("ISDMCep: the postal-code service has no address configured");
    return std::make_unique<ISDMCep>(endereco);
}

ISDMCep::ISDMCep(QString endpoint, net::HttpOptions options)
    : endpoint_(std::move(endpoint)), options_(std::move(options)) {
    // An address written with http:// is the setting's explicit choice of a plain connection.
    options_.allowPlainHttp = endpoint_.startsWith(QStringLiteral("http://"));
}

// textos fills the parameters that are not integers, in the order the interface lists them, and
// limite fills the integer ones. Too few texts make at() throw before anything is sent.
CepStructArray ISDMCep::chama(const char* operacao, const std::vector<QString>& textos, int limite) {
    const soap::InterfaceInfo& intf = interfaceInfo();
    // operacao must name an operation of the interface, because the result is dereferenced at
    // once.
    const soap::OperationInfo& op = *intf.operation(operacao);
    std::vector<soap::Slot> args;
    std::size_t texto = 0;
    for (std::size_t i = 0; i < op.paramCount; ++i) {
        if (op.params[i].kind == soap::Kind::Int)
            args.emplace_back(std::int64_t(limite));
        else
            args.emplace_back(textos.at(texto++).toStdString());
    }
    soap::SoapClient cliente(intf, endpoint_.toStdString(), options_);
    const soap::Slot resultado = cliente.invoke(operacao, args);
    CepStructArray out;
    // A reply that is no record array gives an empty list, which callers read as nothing found.
    // Records of another type are skipped.
    if (const auto* itens = std::get_if<soap::RecordArray>(&resultado)) {
        for (const soap::RecordPtr& item : *itens) {
            const auto* c = dynamic_cast<const gen::CepStruct*>(item.get());
            if (!c) continue;
            out.push_back({QString::fromStdString(c->cod_munic()), QString::fromStdString(c->cep()),
                           QString::fromStdString(c->endereco()), QString::fromStdString(c->uf()),
                           QString::fromStdString(c->nome_munic()), QString::fromStdString(c->bairro())});
        }
    }
    return out;
}

CepStructArray ISDMCep::ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) {
    return chama("ConsultaCep", {pHashAut, cep, pInfo}, 0);
}

CepStructArray ISDMCep::ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                         const QString& bairro, const QString& nome_munic, const QString& uf,
                                         int limit, const QString& pInfo) {
    return chama("ConsultaEndereco", {pHashAut, endereco, bairro, nome_munic, uf, pInfo}, limit);
}

}  // namespace ordax::integrations
