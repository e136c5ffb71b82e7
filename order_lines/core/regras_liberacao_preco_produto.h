#pragma once
// The price-release sheet's rules: the header chain that derives agent, table and condition from the
// client (and the list from them), the steps of a product row's save under the user's authority, the
// row's write as one release of the sheet's terms and span, the delete of a product's releases, and
// the default products. They reach the screen only through ContextoPlanilhaLiberacao, so they are
// tested without a window. The table price, the condition check and the authority test are the
// release list's (regras_liberacao_preco.h).
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

namespace ordax::order_lines {

inline constexpr const char kClienteSemRepresentante[] =
    "Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!";
inline constexpr const char kCondicaoInexistentePlanilha[] = "Condição não informada ou não cadastrada!";
inline constexpr const char kProdutoNaoEncontradoPlanilha[] = "Produto não encontrado!";

// The terms every read and write of the sheet uses: the combo's company (0 for "<Todas>"), the
// chosen client, agent, table and condition (0 when not chosen), the span and the network box.
struct TermosPlanilha {
    double empresa = 0;
    double cliente = 0;
    double representante = 0;
    double tabela = 0;
    double condicao = 0;
    db::Date inicio;
    db::Date fim;
    bool rede = false;
};
// The terms as the sheet's statements take them (empresa ... data_vencimento_final).
db::Args argumentosTermos(const TermosPlanilha& t);

// What the header shows and what it has chosen: the code fields' texts, the names beside them, the
// condition field's state and the chosen keys (0 = none).
struct CabecalhoPlanilha {
    std::string cliente, representante, tabela, condicao;
    std::string nomeCliente, nomeRepresentante, descricaoTabela, descricaoCondicao;
    bool condicaoAtiva = true;
    double v_codigo_cliente = 0;
    double v_codigo_representante = 0;
    double v_sequencial_tabela_preco = 0;
    double v_sequencial_condicao_pagamento = 0;
    double v_codigo_empresa = 0;
    double v_variacao_unidade_vendida = 0;
};

// What the rules need of the sheet.
class ContextoPlanilhaLiberacao {
  public:
    virtual ~ContextoPlanilhaLiberacao() = default;
    virtual TermosPlanilha termos() const = 0;
    // Error and warning dialogs with OK, and the message box titled "Atenção" with a warning icon.
    virtual void erro(const std::string& texto) = 0;
    virtual void aviso(const std::string& texto) = 0;
    virtual void atencao(const std::string& texto) = 0;
    // The list read again for the chosen terms.
    virtual void reexecuta() = 0;
};

// The header's exits: each derives what follows it (client, agent, table, condition, list). A
// refusal tells its message and throws the silent abort, so the field keeps the focus.
class RegrasCabecalhoPlanilha {
  public:
    RegrasCabecalhoPlanilha(CabecalhoPlanilha& cabecalho, ContextoPlanilhaLiberacao& tela,
                            db::Connection& base)
        : c_(cabecalho), tela_(tela), base_(base) {}

    // The client of the typed entity code; its first agent, that agent's first table of the company
    // and the table's condition follow. An empty field chooses nothing.
    void saiCliente();
    // The agent of the typed entity code.
    void saiRepresentante();
    // The company's table of the typed number, else the client's own; a table by unit ("UN") has no
    // condition, another one takes the first condition the client's situation allows.
    void saiTabela();
    // The condition of the typed code, checked against client and table; the list follows.
    void saiCondicao();

  private:
    std::optional<db::Row> entidade(const std::string& codigo);

    CabecalhoPlanilha& c_;
    ContextoPlanilhaLiberacao& tela_;
    db::Connection& base_;
};

// A product row of the sheet (Q_Produtos): its product from the typed code, its table price from a
// typed quantity, and its save.
class RegrasPlanilhaProdutos {
  public:
    RegrasPlanilhaProdutos(db::Dataset& produtos, ContextoPlanilhaLiberacao& tela, db::Connection& base)
        : q_(produtos), tela_(tela), base_(base) {}

    // The product of the typed code with its minimum price as the table price, nothing released;
    // an unknown code is told, cleared and the row dropped.
    void carregaProduto();
    // A typed quantity on a table priced by quantity takes that tier's price as the table price.
    void quantidadeDigitada();

    // The row's save, in order; a refusal tells its message and throws the silent abort with the
    // row as typed.
    void validaGravacao();
    // A row without product is dropped.
    void descartaSemProduto();
    // Without a released price there is no commission.
    void semComissaoSemPreco();
    // The chosen condition must be one the client and table admit.
    void condicaoDaTabela();
    // The user's authority over the discount (0 released is a 100 % discount); true when the row is
    // written outside the user's ranges by his staff flag.
    bool alcadaDoUsuario();
    // A row with a released price updates the matching releases of its product, or inserts one,
    // in one transaction under a lock on the terms, so two clerks saving the same product give one
    // release. A row released at 0 writes nothing.
    void grava(bool foraDaAlcada);

  private:
    db::Field& f(const char* nome) const { return q_.fieldByName(nome); }
    [[noreturn]] void recusa(const std::string& texto);

    db::Dataset& q_;
    ContextoPlanilhaLiberacao& tela_;
    db::Connection& base_;
};

// The matching releases of the product go, in one transaction.
void excluiLiberacoesPlanilha(db::Connection& base, const TermosPlanilha& termos,
                              const db::Value& sequencialProduto);
// A default product added by its code, and one removed by its key.
void adicionaProdutoPadrao(db::Connection& base, const db::Value& codigoProduto);
void excluiProdutoPadrao(db::Connection& base, const db::Value& idProdutoPadrao);

}  // namespace ordax::order_lines
