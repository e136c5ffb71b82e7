#pragma once
// The price releases' rules: the defaults of a new release, the checks before one is written, the
// user's authority over a discount (by his ranges, or outside them with the staff flag), the release
// editor's field exits and suggestions, the commercial agreement's table value, and what an order
// line hands over to the editor. They work on the release dataset and reach the screen only through
// ContextoLiberacaoPreco, so they are tested without a window.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

namespace ordax::order_lines {

// Messages of the release rules.
inline constexpr const char kClienteInativoLiberacao[] =
    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char kAgenteInativoLiberacao[] =
    "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char kSemProdutoLiberacao[] = "Não foi informado o produto. Por favor, verifique!";
inline constexpr const char kSemPrecoLiberado[] = "Não foi informado o Preço Liberado. Por favor, verifique!";
inline constexpr const char kSemPermissaoLiberacao[] = "Usuário não tem permissão para liberação de preço.";
inline constexpr const char kTabelaNaoPermitida[] =
    "Tabela de Preço não existente ou não permitida para a empresa selecionada! ";
inline constexpr const char kCondicaoNaoCadastradaTabela[] =
    "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !";
inline constexpr const char kExigeQuantidadePrevista[] =
    "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.";
inline constexpr const char kRepresentanteNaoCadastrado[] = "Representante não cadastrado!";
inline constexpr const char kClienteNaoCadastradoLiberacao[] = "Cliente não cadastrado!";
inline constexpr const char kTabelaNaoCadastrada[] = "Tabela de preço não cadastrada!";
inline constexpr const char kProdutoNaoCadastrado[] = "Produto não cadastrado!";
inline constexpr const char kRestanteMixLiberacao[] =
    "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero";

// One authority range of the user.
struct FaixaLiberacao {
    double minimo = 0;
    double maximo = 0;
    std::string tipo;  // "V" a money value per unit, anything else a percentage
};

// The user's authority over a released price against the previous one.
struct AlcadaLiberacao {
    bool desconto = false;    // the released price is below the previous one
    bool permitida = true;    // the release may be written
    bool foraDaAlcada = false;  // written outside the user's ranges (staff flag)
    std::string recusa;       // the warning of a refusal (empty when permitted)
};
// The discount is measured in money (2 decimals, ties to even) for a "V" range and in percent of
// the previous price (2 decimals, ties to even) for the others; the first range, lowest minimum
// first, whose bounds (inclusive) hold the measure accepts it. When none does, the staff flag
// accepts it outside the ranges; without the flag the last range's kind of warning refuses it.
AlcadaLiberacao avaliaAlcada(double precoAnterior, double precoLiberado, const std::vector<FaixaLiberacao>& faixas,
                             bool permiteForaDaFaixa);
// The connected user's ranges and staff flag.
std::vector<FaixaLiberacao> leFaixasLiberacao(db::Connection& c);
bool lePermissaoForaDaFaixa(db::Connection& c);

// "Valor Tabela" of the agreement group: the price less the discount percent (2 decimals, ties to
// even) when the discount is added, else the price.
double valorTabelaAcordo(bool acrescido, double desconto, double preco);

// What the order editor hands over to the release editor for an order line.
struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0;        // the client's entity code
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0;  // the agent's entity code
    double SEQUENCIAL_TABELA_PRECO = 0;
    std::string NUMERO_TABELA;
    std::string CODIGO_PRODUTO;       // as the product's code reads, letters included
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    db::Value DATA;
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    std::string CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

// The order and line values a release of the line is made of.
struct PedidoParaLiberacao {
    db::Value codigoCliente, codigoEntidadeCliente, codigoRepresentante, codigoEntidadeRepresentante;
    db::Value sequencialTabelaPreco, numeroTabela, codigoEmpresa, dataEmissao, quantidadePrevista;
    db::Value tipoQtdeNegociada, sequencialCondicaoPagamento, codigoCondicaoPagamento;
    db::Value sequencialItemPedido, sequencialProduto, codigoProduto, valorUnitario, quantidadeItemFator;
};
// The quantity a release of the line is for: the order's expected quantity for a negotiated mix
// ("P"), the line's factor quantity when each line is negotiated ("I"), else 0.
double quantidadeLiberacaoItem(const PedidoParaLiberacao& p);
// The element for a new release of the line (every other field 0).
TLiberacaoTelaPedido novaLiberacaoDoItem(const PedidoParaLiberacao& p);
// The line's release: its own before a general one of the same terms and quantity; none when
// there is no such release.
std::optional<double> liberacaoDoItem(db::Connection& c, const PedidoParaLiberacao& p);

// What the rules need of the screen and of the host.
class ContextoLiberacaoPreco {
  public:
    virtual ~ContextoLiberacaoPreco() = default;
    // The list's company and whether its price tables belong to one company.
    virtual db::Value empresa() const = 0;
    virtual bool tabelaDescentralizada() const = 0;
    // An error and a warning dialog, each with OK.
    virtual void erro(const std::string& texto) = 0;
    virtual void aviso(const std::string& texto) = 0;
    // The editor's product code and released-price fields take the focus when they can.
    virtual void focaProduto() = 0;
    virtual void focaPrecoLiberado() = 0;
    // Whether the release dataset holds changes.
    virtual bool dadosAlterados() = 0;
    // The host's routines.
    virtual double proximoSequencial(const std::string& sequencia) = 0;
    virtual db::DateTime dataHoraServidor() = 0;
    virtual std::string usuarioBanco() = 0;
    virtual db::Value calculoFaturamento() = 0;
};

// What the table exit found: the condition applies unless the table is priced by unit, and the
// expected quantity matters when its price varies with the quantity.
struct TabelaLiberacao {
    bool condicaoAtiva = true;
    bool quantidadeAtiva = false;
};

// The agreement that applies to the release's parties.
struct AcordoLiberacao {
    double descontoFixo = 0;
    bool descontoAcrescido = false;
};

class RegrasLiberacaoPreco {
  public:
    RegrasLiberacaoPreco(db::Dataset& liberacoes, ContextoLiberacaoPreco& tela, db::Connection& base)
        : q_(liberacoes), tela_(tela), base_(base) {}

    // A new release: its key, the company and the server's day, the flags off, the user; under
    // "METODO_C" the parties of the company's newest release.
    void preencheNovo();
    // The checks before a release is written, in order; a refusal tells its message and throws the
    // silent abort with the row as typed.
    void validaGravacao();

    // The single checks, as validaGravacao runs them.
    void entidadesAtivas();
    void produtoInformado();
    void precoLiberadoInformado();
    void alcadaDoUsuario();
    void tabelaPermitida();
    void precoAnterior();
    void condicaoDaTabela();
    void quantidadePrevistaExigida();

    // The release editor's exits. Each throws the silent abort after its dialog.
    void saiRepresentante(const std::string& texto);
    void saiCliente(const std::string& texto);
    // Nothing when the table was left alone (empty or "0" text, or no change).
    std::optional<TabelaLiberacao> saiTabela(const std::string& texto);
    void saiCondicao(const std::string& texto);
    void saiProduto(const std::string& texto);
    // The date and quantity exits: a new release takes the table's price, cost and force-sale
    // setting for its quantity.
    void saiData();
    // The released-price exit: warns when the price is beyond the user's authority, never stops.
    void avisaAlcada();
    // A "UN" table clears the condition; another one lets it be chosen.
    void limpaCondicao();
    // Without quantity variation a new release's expected quantity goes; the row keeps the table's
    // flag.
    void ativaQuantidadePrevista(bool ativa);

    // The client's default table (or the agent's only one) and the only or principal condition,
    // when agent and client are chosen.
    void sugereTabelaCondicao();
    void sugereTabelaPreco();
    void sugereCondicaoPagamento();
    // The most specific agreement of client, agent, condition and company.
    std::optional<AcordoLiberacao> acordoComercial();

  private:
    db::Field& f(const char* nome) const { return q_.fieldByName(nome); }
    bool editando() const;
    void recusa(const std::string& texto, bool comoErro);
    std::optional<db::Row> entidade(const db::Value& codigo);
    void saiEntidade(const std::string& texto, bool cliente);
    void tomaCondicao(const std::string& codigo);

    db::Dataset& q_;
    ContextoLiberacaoPreco& tela_;
    db::Connection& base_;
};

}  // namespace ordax::order_lines
