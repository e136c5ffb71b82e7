#pragma once
// The credit-limit requests' rules: the defaults of a new request, the user's right to request
// credit (at the list's show and at every write), what the request editor lets the user change, how
// the client's tax number is shown, and the two client fields' exits. They work on the request
// dataset and reach the screen only through ContextoLimiteSolicitacao, so they are tested without a
// window.
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

namespace ordax::order_lines {

// Codes of a request's state and origin this module writes.
inline constexpr const char kSituacaoPendente[] = "P";
inline constexpr const char kSituacaoAprovada[] = "A";
inline constexpr const char kTextoPendente[] = "Pendente";
inline constexpr const char kOrigemManual[] = "MA";
inline constexpr const char kOrigemPedido[] = "PD";

// The refusals of the right to request credit.
inline constexpr const char kSemControleAnaliseCredito[] =
    "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de "
    "Crédito\" estiver marcado. Por favor, verifique!";
inline constexpr const char kSemPermissaoSolicitarCredito[] =
    "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em "
    "Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.";
inline constexpr const char kClienteNaoCadastrado[] = "Cliente não Cadastrado no Sistema!";
// What the list's client filter shows for every client.
inline constexpr const char kTodosClientes[] = "< Todos >";

// The text of an origin code, as the request list shows it (empty for an unknown code).
std::string textoOrigem(const std::string& origem);

// The company's credit-analysis switch and the user's right to request credit in it.
struct AcessoSolicitacao {
    bool controleAtivo = false;
    bool podeSolicitar = false;
};
AcessoSolicitacao leAcessoSolicitacao(db::Connection& c, const db::Value& empresa);
// The refusal a user gets, empty when the user may request credit: without the company's switch
// (or without any permission row there) the first, without the right the second.
std::string recusaAcesso(const AcessoSolicitacao& a);

// What the request editor lets the user change: the client (code, lookup and "&Novo") only on a new
// request, the amount and reason (and "&Grava") unless the request is approved.
struct EdicaoSolicitacao {
    bool trocaCliente = true;
    bool alteraValores = true;
};
EdicaoSolicitacao edicaoSolicitacao(bool alterando, const std::string& situacao);

// How a client's document is captioned and shown: "F" a person's CPF, "J" a company's CNPJ; any
// other type changes nothing.
struct RotulosDocumento {
    std::string documento, nome, mascara;
};
std::optional<RotulosDocumento> rotulosDocumento(const std::string& tipoPessoa);

// What the rules need of the screen and of the host.
class ContextoLimiteSolicitacao {
  public:
    virtual ~ContextoLimiteSolicitacao() = default;
    // The company whose switch and rights count.
    virtual db::Value empresa() const = 0;
    // An error dialog and a warning dialog, each with OK.
    virtual void erro(const std::string& texto) = 0;
    virtual void aviso(const std::string& texto) = 0;
    // The host's routines: the next value of a sequence, the server's time and the session's user.
    virtual double proximoSequencial(const std::string& sequencia) = 0;
    virtual db::DateTime dataHoraServidor() = 0;
    virtual std::string usuarioBanco() = 0;
};

class RegrasLimiteSolicitacao {
  public:
    RegrasLimiteSolicitacao(db::Dataset& solicitacoes, ContextoLimiteSolicitacao& tela, db::Connection& base)
        : q_(solicitacoes), tela_(tela), base_(base) {}

    // A new request: its own number, the server's time and the user, pending, made on the list.
    void preencheNovo();
    // Where the request is made from, with the origin's text.
    void defineOrigem(const std::string& origem);

    // The list's access: tells the refusal and answers false when the user may not request credit.
    bool acessoPermitido();
    // Before a request is written or deleted: without the right, tells the refusal and throws the
    // silent abort, so nothing is stored.
    void exigeDireitoDeSolicitar();

    // The request's client code was left: copies the client's tax number and names into the request
    // (blank when no client has the code) and answers the client's person type.
    std::string dadosDoCliente();

    // The list's client filter was left with this code: what the label shows ("< Todos >" for 0, the
    // legal name of a client); for a code no client has, warns and answers nothing.
    std::optional<std::string> nomeClienteFiltro(double codigo);

  private:
    db::Dataset& q_;
    ContextoLimiteSolicitacao& tela_;
    db::Connection& base_;
};

}  // namespace ordax::order_lines
