#include "integrations/monitoring/ws_integracao_ravex.h"

#include <QSet>
#include <QXmlStreamReader>

#include "platform/soap/client.h"
#include "platform/soap/message.h"
#include "platform/soap/registry.h"

namespace ordax::integrations {

const soap::InterfaceInfo& InterfaceSiviraFullWebServiceSoap() {
    // The library registers the unit at load; a program that uses the client without the library
    // (a test) gets it registered here, once.
    soap::Registry::instance().registerUnit(ravex::unitInfo());
    return *ravex::unitInfo().interfaces[0];
}

net::HttpOptions& OpcoesTransporteMonitoramento() {
    static net::HttpOptions opcoes;
    return opcoes;
}

SiviraFullWebServiceSoap::SiviraFullWebServiceSoap(std::string url, net::HttpOptions options)
    : url_(std::move(url)), options_(std::move(options)) {
    // An address written with http:// is the setting's explicit choice of a plain connection.
    options_.allowPlainHttp =
        QString::fromStdString(url_).startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
}

namespace {

// The answer the reader took is read once more for what it does not look at: the operation's
// response, its result and each member of the result must be in the service's namespace (an answer
// of another service is no answer), and no member may come twice (the reader would keep the last
// of two trip ids). The reader has already refused a malformed, hostile or oversized answer.
void confereResposta(const QByteArray& resposta, std::string_view operacao) {
    const QString ns = QString::fromUtf8(InterfaceSiviraFullWebServiceSoap().targetNamespace);
    const QString op = QString::fromUtf8(operacao.data(), qsizetype(operacao.size()));
    // The path of elements from the envelope down, each as it stands; only the path Envelope, Body,
    // response, result and a member of the result is looked at.
    const QString esperado[] = {QString(), QString(), op + QLatin1String("Response"),
                                op + QLatin1String("Result")};
    QXmlStreamReader r(resposta);
    int nivel = 0;
    int noCaminho = 0;  // how many levels from the top lie on the path looked at
    QSet<QString> membros;
    auto recusa = [](const QString& nome, const char* porque) {
        throw soap::SoapError("a resposta traz <" + nome.toStdString() + "> " + porque);
    };
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::EndElement) {
            if (noCaminho == nivel) --noCaminho;
            --nivel;
            continue;
        }
        if (t != QXmlStreamReader::StartElement) continue;
        ++nivel;
        if (noCaminho != nivel - 1) continue;
        const QString nome = r.name().toString();
        if (nivel == 2 && nome != QLatin1String("Body")) continue;
        if (nivel == 3 || nivel == 4) {
            if (nivel == 3 && nome == QLatin1String("Fault")) return;
            if (nome != esperado[nivel - 1]) continue;
        }
        if (nivel >= 3 && r.namespaceUri() != ns) recusa(nome, "fora do namespace do serviço");
        if (nivel == 5) {
            if (membros.contains(nome)) recusa(nome, "repetido");
            membros.insert(nome);
            continue;  // a member's own content is the reader's
        }
        noCaminho = nivel;
    }
}

}  // namespace

soap::Slot SiviraFullWebServiceSoap::invoke(std::string_view operacao,
                                            const std::vector<soap::Slot>& argumentos) {
    soap::SoapClient cliente(InterfaceSiviraFullWebServiceSoap(), url_, options_);
    soap::Slot resultado = cliente.invoke(operacao, argumentos);
    confereResposta(cliente.lastResponse(), operacao);
    return resultado;
}

namespace {

std::unique_ptr<ravex::Retorno2> comoRetorno(soap::Slot resposta) {
    auto* registro = std::get_if<soap::RecordPtr>(&resposta);
    if (!registro || !*registro) return std::make_unique<ravex::Retorno2>();  // a nil answer reads as empty
    auto* retorno = dynamic_cast<ravex::Retorno2*>(registro->get());
    if (!retorno) throw soap::SoapError("the monitoring service answered with an unexpected type");
    registro->release();
    return std::unique_ptr<ravex::Retorno2>(retorno);
}

}  // namespace

std::unique_ptr<ravex::Retorno2> SiviraFullWebServiceSoap::ImportarViagem(
    const QString& Login, const QString& Senha, std::unique_ptr<ravex::Viagem>& Viagem) {
    std::vector<soap::Slot> argumentos;
    argumentos.emplace_back(Login.toStdString());
    argumentos.emplace_back(Senha.toStdString());
    argumentos.emplace_back(soap::RecordPtr(Viagem.release()));
    // The message goes back to the caller whatever the call does.
    struct Devolve {
        std::vector<soap::Slot>& args;
        std::unique_ptr<ravex::Viagem>& viagem;
        ~Devolve() {
            viagem.reset(static_cast<ravex::Viagem*>(std::get<soap::RecordPtr>(args[2]).release()));
        }
    } devolve{argumentos, Viagem};
    return comoRetorno(invoke("ImportarViagem", argumentos));
}

std::unique_ptr<ravex::Retorno2> SiviraFullWebServiceSoap::CancelarViagem(const QString& Login,
                                                                          const QString& Senha, int IdViagem,
                                                                          const QString& Identificador,
                                                                          const QString& Cnpj,
                                                                          const QString& Anomalia) {
    std::vector<soap::Slot> argumentos;
    argumentos.emplace_back(Login.toStdString());
    argumentos.emplace_back(Senha.toStdString());
    argumentos.emplace_back(std::int64_t(IdViagem));
    argumentos.emplace_back(Identificador.toStdString());
    argumentos.emplace_back(Cnpj.toStdString());
    argumentos.emplace_back(Anomalia.toStdString());
    return comoRetorno(invoke("CancelarViagem", argumentos));
}

std::unique_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(
    bool UseWSDL, const QString& Addr, std::optional<net::HttpOptions> HTTPRIO) {
    if (UseWSDL)
        throw soap::SoapError("SiviraFullWebServiceSoap: WSDL locations are not supported, give the address");
    const QString endereco =
        Addr.trimmed().isEmpty() ? QString::fromLatin1(kEnderecoPublicadoRavex) : Addr.trimmed();
    return std::make_unique<SiviraFullWebServiceSoap>(endereco.toStdString(),
                                                      HTTPRIO ? *HTTPRIO : OpcoesTransporteMonitoramento());
}

}  // namespace ordax::integrations
