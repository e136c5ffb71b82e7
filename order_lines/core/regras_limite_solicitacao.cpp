/*
 * Holds the rules for a client's limit request: who may make one, what a new one starts with, what
 * may still be changed later, and which client data it carries. Access is read for the company,
 * turned into a refusal text and from there into a message or an abort. The other rules write into
 * the request dataset or answer with labels and names.
 */
#include "order_lines/core/regras_limite_solicitacao.h"

#include "order_lines/core/limite_solicitacao_sql.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

namespace {

// Only exactly 1 switches a flag on; null, 0 or 2 count as off.
bool umDe(const db::Value& v) {
    return !v.isNull() && v.asDouble() == 1;
}

}  // namespace

std::string textoOrigem(const std::string& origem) {
    static const std::pair<const char*, const char*> textos[] = {
        {"MA", "Manual"},          {"TE", "Telemarketing"}, {"EN", "Entidade Novo"}, {"ES", "Entidade Solicitação"},
        {"PD", "Pedido Desktop"},  {"PW", "Pedido Web"},    {"FC", "Perfil Cliente"}};
    for (const auto& [codigo, texto] : textos)
        if (origem == codigo) return texto;
    return {};
}

AcessoSolicitacao leAcessoSolicitacao(db::Connection& c, const db::Value& empresa) {
    AcessoSolicitacao a;
    // No parameter row (or no permission row there) counts as both switched off.
    if (auto r = db::atMostOne(c, kValidaUsuarioSolicitacao, {{"CODIGO_EMPRESA", empresa}})) {
        a.controleAtivo = umDe((*r)["ATIVAR_CONTROLE_ANALI_CREDITO"]);
        a.podeSolicitar = umDe((*r)["SOLICITAR_CREDITO"]);
    }
    return a;
}

// The control is tested first, so when both are off the user reads about the missing control, not
// about his permission.
std::string recusaAcesso(const AcessoSolicitacao& a) {
    if (!a.controleAtivo) return kSemControleAnaliseCredito;
    if (!a.podeSolicitar) return kSemPermissaoSolicitarCredito;
    return {};
}

EdicaoSolicitacao edicaoSolicitacao(bool alterando, const std::string& situacao) {
    EdicaoSolicitacao e;
    if (!alterando) return e;
    // An existing request keeps its client whatever its situation; only the values depend on
    // approval.
    e.trocaCliente = false;
    e.alteraValores = situacao != kSituacaoAprovada;
    return e;
}

std::optional<RotulosDocumento> rotulosDocumento(const std::string& tipoPessoa) {
    if (tipoPessoa == "F") return RotulosDocumento{"CPF ", "Nome ", "999.999.999-99;0;_"};
    if (tipoPessoa == "J") return RotulosDocumento{"CNPJ ", "Razão Social ", "99.999.999/9999-99;0;_"};
    return std::nullopt;
}

void RegrasLimiteSolicitacao::preencheNovo() {
    q_.fieldByName("ID_LIMITE_SOLICITACAO").setDouble(tela_.proximoSequencial("ORDAX_FIN.SQ_LIMITE_SOLICITACAO"));
    q_.fieldByName("DATA").setDateTime(tela_.dataHoraServidor());
    q_.fieldByName("USUARIO").setText(tela_.usuarioBanco());
    q_.fieldByName("SITUACAO").setText(kSituacaoPendente);
    q_.fieldByName("INFO_SITUACAO").setText(kTextoPendente);
    // Overwrites an origin set earlier, so a caller that needs another one must call defineOrigem
    // after preencheNovo.
    defineOrigem(kOrigemManual);
}

// Code and text are written together so that they agree; an unlisted code is stored with an empty
// text.
void RegrasLimiteSolicitacao::defineOrigem(const std::string& origem) {
    q_.fieldByName("ORIGEM").setText(origem);
    q_.fieldByName("ORIGEM_SOLICITACAO").setText(textoOrigem(origem));
}

bool RegrasLimiteSolicitacao::acessoPermitido() {
    const std::string recusa = recusaAcesso(leAcessoSolicitacao(base_, tela_.empresa()));
    if (recusa.empty()) return true;
    tela_.erro(recusa);
    return false;
}

void RegrasLimiteSolicitacao::exigeDireitoDeSolicitar() {
    if (!acessoPermitido()) throw db::SilentAbort();
}

std::string RegrasLimiteSolicitacao::dadosDoCliente() {
    const auto cliente =
        db::atMostOne(base_, kClienteDaSolicitacao, {{"CODIGO_CLIENTE", q_.fieldByName("CODIGO_CLIENTE").value()}});
    auto copia = [&](const char* coluna) {
        // One name serves both the query's column and the dataset field. Without a client the
        // field becomes null, so no former client's data remains.
        q_.fieldByName(coluna).setValue(cliente ? (*cliente)[coluna] : db::Value());
    };
    copia("CGC");
    copia("RAZAO_SOCIAL");
    copia("NOME_FANTAZIA");
    // An unknown client gives an empty type, for which rotulosDocumento has no labels.
    return cliente ? (*cliente)["TIPO_PESSOA"].asString() : std::string();
}

std::optional<std::string> RegrasLimiteSolicitacao::nomeClienteFiltro(double codigo) {
    if (codigo == 0) return std::string(kTodosClientes);
    if (auto r = db::atMostOne(base_, kRazaoSocialCliente, {{"codigo", db::Value(codigo)}}))
        return (*r)[0].asString();
    tela_.aviso(kClienteNaoCadastrado);
    return std::nullopt;
}

}  // namespace ordax::order_lines
