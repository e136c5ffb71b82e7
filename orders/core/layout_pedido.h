#pragma once
// The order editor's layout as a value: which tabs, panels, columns and buttons it shows and which
// fields it locks, computed from the company's parameters, the configuration, the connected user,
// where the editor was opened from and the order's state. No widget is reached from here: the
// editor's show fills the input, computes the layout and applies it; a rule that must lay the form
// out again (the client's exit) computes it again from a fresh input.
#include <optional>
#include <string>

#include "orders/core/regras_pedido_detalhe.h"

namespace ordax::orders {

struct EntradaLayoutPedido {
    // The header dataset's state.
    bool emEdicao = false;
    bool inserindo = false;
    // Where the editor was opened from ("CA", "BO", "CO", ...) and the list's view-only switch.
    std::string origem;
    bool somenteVisualizacao = false;
    int gerarRomaneioPedido = 0;  // the list's manifest-per-order switch

    // The configuration.
    bool multiTabela = false;  // MULTI_TABELA_APP_PEDIDO = 1
    std::string calculoFaturamento;
    std::string formaFaturamento;
    double codigoPaisEmpresa = 0;

    // The company's parameters (empty as 0 or as the empty text).
    bool corteAutomatico = false;
    int obsCorpo = 0;
    int obsFaturamento = 0;
    std::string filtroDigitacao;  // "E" by sales team
    int layoutExportacao = 0;
    int utilizaFrete = 0;
    int buscaEspecieCobranca = 0;

    // The connected user.
    bool visualizaFrete = false;
    bool representante = false;     // the user is an agent
    std::string tipoRepresentante;  // the agent's type ("S", "G", ...)
    bool permiteLiberarPreco = false;
    bool creditoControlado = false;  // the company's credit analysis is on
    bool solicitaCredito = false;    // the user may request credit

    // The order.
    std::string situacao;  // SITUACAO
    bool gerado = false;   // SEQUENCIAL_PEDIDO_ORIGEM not empty
    std::string condicaoPedido;
    std::string situacaoPed;
    int pedidoRefaturado = 0;
    bool lacrado = false;
    double modoEmbarque = 0;
    bool itemSemLotes = true;
    bool fechado = false;  // FECHADO = 1
    bool notaDevolucao = false;
    bool distribuicaoRede = false;
    bool reentrega = false;
    bool mix = false;  // VARIACAO_UNIDADE_VENDIDA > 0
    std::string tipoEspecieCobranca;
    std::string situacaoSintegra;
    bool notaOrigemAutorizada = false;  // a generated order whose source invoice is not authorised yet

    // The client and the category.
    std::string ufCliente;
    bool limitePorDia = false;  // the client's order limit is per day
    bool categoriaEncontrada = false;
    std::string subOperacao;
    bool gerarNotaRemessa = false;
    bool numeracaoReservada = false;
    bool clienteRemessa = false;            // the order names a remittance client
    bool clienteRemessaNegativado = false;  // ... blocked at the tax registry
};

struct LayoutPedido {
    bool colunasTabela = false;  // the price-table columns of the line grid
    // The export tab: its page (nothing for a new order) and its place in the tabs.
    std::optional<bool> paginaExportacao;
    bool abaExportacao = false;
    bool limpaPorto = false;
    // Remittance on behalf of the client: the tab, the registry warning, and clearing the client
    // and the remittance note when the category makes no remittance.
    bool abaRemessa = false;
    bool avisoRemessaNegativada = false;
    bool limpaClienteRemessa = false;
    bool limpaObservacaoRemessa = false;
    // A new order shows neither the second tab nor the remittance tab.
    bool escondeAbasDeNovo = false;

    bool botoesCorte = false;
    bool observacaoCorpo = false;
    bool observacaoFaturamento = false;
    int partesObservacao = 2;  // the note boxes share the panel's width in this many parts
    bool painelEquipeVenda = false;  // ... and the first focus on the team field
    bool painelOrdem = false;
    bool dataEntregaOk = true;
    bool categoriaLivre = false;
    std::optional<bool> limitePorDia;  // the limit caption, for an order in edit only
    bool habilitaPedidoSintegra = false;
    bool frete = false;
    BotoesItens botoesItens;
    // The connected agent: filled in or cleared on a new order; the agent field set free or locked
    // (nothing: left as it is).
    bool preencheRepresentante = false;
    bool limpaRepresentante = false;
    std::optional<bool> agenteLivre;
    // Agent and client of an order in edit are locked; otherwise free, the agent's search button
    // as the team filter allows.
    bool travaAgenteCliente = false;
    bool botaoRepresentante = true;
    bool painelBoletim = false;
    bool habilitaBoletim = false;
    bool notaDevolucao = false;
    bool menusSoVisualizacao = false;
    bool liberaPrecoHabilitado = false;
    bool liberaPrecoVisivel = false;
    bool colunasMix = false;
    bool distribuicaoRede = false;
    bool solicitaCreditoVisivel = false;
    bool solicitaCreditoHabilitado = false;
    bool travaEspecieCobranca = false;
    bool pedidoClienteLivre = false;
    bool painelSituacaoPagamento = false;
    bool historicoReentrega = false;  // look for the re-delivery history
    bool numeroReservado = false;
};

LayoutPedido layoutPedido(const EntradaLayoutPedido& e);

}  // namespace ordax::orders
