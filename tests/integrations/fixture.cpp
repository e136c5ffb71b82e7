/*
 * Opens database sessions, resets rows and builds canned registry answers for the integration
 * suites. Sessions for the code under test go through a db::Connection whose hook sets role and
 * company, while demo rows and settings are written over a separate admin connection. The answer
 * builders nest: answer111 uses infCad for its default block, and answer112 wraps blocks the
 * caller has already built.
 */
#include "fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ordax::test {

std::unique_ptr<db::Connection> openSharedConnection(const std::string& role, const std::string& name) {
    const PgSettings& s = PgSettings::get();
    auto c = std::make_unique<db::Connection>(name);
    c->setParams({"SERVER NAME=" + s.host + ":" + s.port + "/" + suiteDatabase(), "USER NAME=" + role,
                  "PASSWORD=" + PgSettings::passwordOf(role)});
    // Assigned before open(), so the role and company are in place for the first statement a test
    // runs.
    c->afterConnect = [](db::Connection& conn) {
        conn.execute("SET ROLE ordax_user");
        conn.execute("SELECT ordax.pkg_ordax__set_empresa(1)");
    };
    c->open();
    return c;
}

void loadIntegrationDemoRows() {
    std::ifstream in(std::string(ORDAX_SOURCE_DIR) + "/host_erp/database/demo/500_integrations.sql");
    if (!in) throw std::runtime_error("demo rows not found");
    std::stringstream sql;
    sql << in.rdbuf();
    PgConn admin = connectAdmin();
    exec(admin.get(), sql.str());
}

void setEdocSettings(const std::string& host, const std::string& port, const std::string& grupo,
                     const std::string& user, const std::string& password) {
    PgConn admin = connectAdmin();
    // Both deletes come before the empty-host return, so an empty host leaves no settings and no
    // cached registry rows from an earlier test.
    exec(admin.get(), "DELETE FROM ordax_nfe.parametros");
    exec(admin.get(), "DELETE FROM ordax.cache_cadastro");
    if (host.empty()) return;
    auto q = [&](const std::string& v) {
        std::string out = "'";
        for (char ch : v) out += ch == '\'' ? std::string("''") : std::string(1, ch);
        return out + "'";
    };
    // The port goes in unquoted, so it must be digits or empty; the other texts are quoted, with
    // O'Neil becoming 'O''Neil'.
    exec(admin.get(),
         "INSERT INTO ordax_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
         "edoc_senha) "
         "VALUES (1, " +
             q(host) + ", " + (port.empty() ? "NULL" : port) + ", " + q(grupo) + ", " + q(user) + ", " +
             q(password) + ")");
}

// The texts are inserted as they are, so a name must already be XML-escaped, as the &amp; in
// answer111 shows.
std::string infCad(const std::string& cSit, const std::string& ie, const std::string& nome,
                   bool withAddress) {
    std::string b = "<infCad><IE>" + ie + "</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>" + cSit +
                    "</cSit><xNome>" + nome + "</xNome><xFant>FANTASIA " + ie +
                    "</xFant><xRegApur>NORMAL - REGIME PERIODICO DE APURACAO</xRegApur><CNAE>4711302</CNAE>";
    if (withAddress)
        b += "<ender><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xCpl>SALA 2</xCpl><xBairro>CENTRO</xBairro>"
             "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP></ender>";
    return b + "</infCad>";
}

// A non-empty extra replaces the whole default block, and cSit then has no effect.
std::string answer111(const std::string& cSit, const std::string& extra) {
    return "<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?><retConsCad><infCons><verAplic>SP_NFE</verAplic><cStat>111</cStat>"
           "<xMotivo>Consulta cadastro com uma ocorrencia</xMotivo><UF>SP</UF><CNPJ>11222333000181</CNPJ>" +
           (extra.empty() ? infCad(cSit, "110042490114", "MERCADO BOM PRECO &amp; CIA LTDA") : extra) +
           "</infCons></retConsCad>";
}

std::string answer112(const std::string& blocks) {
    return "<retConsCad><infCons><cStat>112</cStat><xMotivo>Consulta cadastro com mais de uma "
           "ocorrencia</xMotivo>" +
           blocks + "</infCons></retConsCad>";
}

}  // namespace ordax::test
