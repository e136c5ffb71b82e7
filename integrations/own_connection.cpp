#include "integrations/own_connection.h"

#include <QString>
#include <atomic>
#include <stdexcept>
#include <string>

#include "framework/datamodule_library.h"
#include "framework/tf_login_confirmacao.h"
#include "platform/db/sql.h"
#include "platform/db/statement.h"

namespace ordax::integrations {

namespace {

const db::Statement kSetEmpresa{"integrations.sessao_propria_empresa",
                                "SELECT ordax.pkg_ordax__set_empresa(:empresa)"};

std::string valor(const std::vector<std::string>& linhas, std::string_view chave) {
    for (const auto& l : linhas) {
        const size_t eq = l.find('=');
        if (eq != std::string::npos && db::sameName(std::string_view(l).substr(0, eq), chave))
            return l.substr(eq + 1);
    }
    return {};
}

}  // namespace

std::unique_ptr<db::Connection> openOwnConnection(std::string_view purpose, OwnConnectionOptions options) {
    db::Connection* modulo = db::Connection::find("Data_Base");
    const std::vector<std::string> proprias = framework::TDataModule_Library::configuredParams();
    const std::string usuario = valor(proprias, "USER NAME");
    const std::string senha = valor(proprias, "PASSWORD");
    // An empty password would let the client library fall back on a stored one.
    if (!modulo || usuario.empty() || senha.empty()) throw std::runtime_error(kSemConexao);

    std::vector<std::string> params = framework::TF_Login_Confirmacao::parametrosLogin(
        *modulo, QString::fromStdString(usuario), QString::fromStdString(senha));
    for (auto& l : params)
        if (l == "SERVER NAME=") l += valor(proprias, "SERVER NAME");

    // Names are unique in the registry, and an operation may need a second session meanwhile.
    static std::atomic<unsigned> serial{0};
    auto c = std::make_unique<db::Connection>(std::string(purpose) + "#" + std::to_string(++serial));
    c->setParams(std::move(params));
    const bool empresa = options.setCompany;
    c->afterConnect = [empresa](db::Connection& s) {
        // The module's rights come with its role; membership is checked by the server.
        s.execute("SET ROLE ordax_user");
        s.execute("SELECT ordax.set_nls_parameters()");
        if (empresa) db::run(s, kSetEmpresa, {{"empresa", framework::defaultCompany(s)}});
    };
    try {
        c->open();
    } catch (const std::exception&) {
        throw std::runtime_error(kSemConexao);
    }
    return c;
}

}  // namespace ordax::integrations
