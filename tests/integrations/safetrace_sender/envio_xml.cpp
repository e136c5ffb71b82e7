// A traceability sender for the tests, with the production library's call contract: envioXML takes
// the service address, the XML, the user and the password (CP1252 texts) and answers with the
// service's text. It posts the XML as it came to the address, with the user and password as Basic
// credentials, and answers with the body of the reply (or "FALHA: " and the transport's error).
#include <string>

#include "platform/net/http_client.h"

namespace {

// The answer lives in the library, as the production library's does: the caller copies it
// before unloading.
std::string resposta;

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* envioXML(const char* url, const char* xml,
                                                                        const char* usuario, const char* senha) {
    ordax::net::HttpOptions opcoes;
    opcoes.allowPlainHttp = true;
    opcoes.totalTimeout = std::chrono::milliseconds(5000);
    ordax::net::HttpRequest pedido;
    pedido.method = ordax::net::Method::Post;
    pedido.url = url;
    pedido.headers = {{"Content-Type", "application/xml; charset=windows-1252"}};
    pedido.body = xml;
    pedido.auth = ordax::net::Auth::basic(usuario, senha);
    const ordax::net::HttpResponse r = ordax::net::HttpClient(opcoes).send(pedido);
    resposta = r.ok() ? r.body : "FALHA: " + r.error.text;
    return resposta.c_str();
}
