#include "orders/core/layout_pedido.h"

namespace ordax::orders {

namespace {

bool agenteQueEscolhe(const std::string& tipo) {
    // Supervisors and managers choose the agent of an order; other agents enter their own.
    return tipo == "S" || tipo == "G";
}

}  // namespace

LayoutPedido layoutPedido(const EntradaLayoutPedido& e) {
    LayoutPedido v;
    // A viewer (opened from elsewhere than order entry, or switched to view only) cannot save the
    // order: it clears and defaults nothing.
    const bool editavel = (e.emEdicao || e.inserindo) && !e.somenteVisualizacao && !somenteVisualizacao(e.origem);
    const bool filtroPorEquipe = e.filtroDigitacao == "E";

    v.colunasTabela = e.multiTabela;

    // Export: the client's state decides the export page of an order already saved; the category's
    // sub-operation or the client's state the tab. An order that is no export loses its port.
    if (!e.inserindo) v.paginaExportacao = e.ufCliente == "EX";
    v.abaExportacao = e.categoriaEncontrada && (e.subOperacao == "EXP" || e.ufCliente == "EX");
    v.limpaPorto = !v.abaExportacao && editavel;

    // Remittance on behalf of the client, when the category makes a remittance note.
    const bool remessa = e.categoriaEncontrada && e.gerarNotaRemessa;
    v.abaRemessa = remessa;
    v.avisoRemessaNegativada = remessa && e.clienteRemessa && e.clienteRemessaNegativado;
    v.limpaClienteRemessa = !remessa && editavel;
    v.limpaObservacaoRemessa = !remessa && editavel;
    v.escondeAbasDeNovo = !e.emEdicao && e.inserindo;

    v.botoesCorte = e.corteAutomatico;
    v.observacaoCorpo = e.obsCorpo == 1;
    v.observacaoFaturamento = e.obsFaturamento == 1;
    v.partesObservacao = e.obsCorpo + e.obsFaturamento + 2;
    v.painelEquipeVenda = filtroPorEquipe;
    v.painelOrdem = e.gerarRomaneioPedido == 0;
    v.dataEntregaOk = e.layoutExportacao != 3;
    // The category of a closed or of a generated order stays.
    v.categoriaLivre = e.situacao != "F" && !e.gerado;
    if (e.emEdicao) v.limitePorDia = e.limitePorDia;
    v.habilitaPedidoSintegra = e.situacaoSintegra == "N";
    v.frete = e.utilizaFrete == 1 && e.visualizaFrete;

    if (e.calculoFaturamento != "METODO_C") {
        EntradaBotoesItens b;
        b.formaFaturamento = e.formaFaturamento;
        b.origem = e.origem;
        b.condicaoPedido = e.condicaoPedido;
        b.situacaoPed = e.situacaoPed;
        b.pedidoRefaturado = e.pedidoRefaturado;
        b.lacrado = e.lacrado;
        b.modoEmbarque = e.modoEmbarque;
        b.itemSemLotes = e.itemSemLotes;
        v.botoesItens = regraBotoesItens(b);
    }

    // The connected agent: a new order takes them as its agent; with orders by team, only a
    // supervisor or manager may change the agent of an order that may still change.
    const bool alteravel = e.condicaoPedido != "FATURADO" && e.condicaoPedido != "CANCELADO" && e.pedidoRefaturado != 1;
    if (e.representante) {
        v.preencheRepresentante = e.inserindo;
        if (filtroPorEquipe && alteravel) v.agenteLivre = agenteQueEscolhe(e.tipoRepresentante);
    } else {
        v.limpaRepresentante = e.inserindo;
        if (alteravel) v.agenteLivre = true;
    }
    v.travaAgenteCliente = e.emEdicao;
    v.botaoRepresentante = !filtroPorEquipe || !e.representante || agenteQueEscolhe(e.tipoRepresentante);

    // Re-invoicing for a return bulletin adds the bulletin's lines while the order is not invoiced.
    v.painelBoletim = e.origem == "BO";
    v.habilitaBoletim = v.painelBoletim && editavel && e.situacaoPed != "Faturado";
    v.notaDevolucao = e.emEdicao && e.notaDevolucao;
    v.menusSoVisualizacao = e.somenteVisualizacao || e.origem == "CO";
    v.liberaPrecoHabilitado = !e.fechado && !e.gerado;
    v.liberaPrecoVisivel = e.permiteLiberarPreco;
    v.colunasMix = e.mix;
    v.distribuicaoRede = e.distribuicaoRede;
    v.solicitaCreditoVisivel = e.creditoControlado;
    v.solicitaCreditoHabilitado = e.solicitaCredito;
    v.travaEspecieCobranca = e.buscaEspecieCobranca == 1;
    v.pedidoClienteLivre = e.notaOrigemAutorizada;
    v.painelSituacaoPagamento = e.tipoEspecieCobranca == "CT";
    v.historicoReentrega = e.reentrega;
    // Country 5860 numbers the invoices of some categories from a reserved range.
    v.numeroReservado =
        e.emEdicao && e.codigoPaisEmpresa == 5860 && e.categoriaEncontrada && e.numeracaoReservada;
    return v;
}

}  // namespace ordax::orders
