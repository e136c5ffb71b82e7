/*
 * Decides the price, weight, total and refusals of one order line from plain values, with no
 * window involved. A price runs through three steps: precoProposto picks it and records its
 * origin, rotuloPreco words that origin, and the two escrevePreco functions say whether it may be
 * written to the line. mediaPeso works out the weight per unit and the text beside it, and
 * valorTotalItem takes such a weight as a factor. The refusal functions share one convention: a
 * message means refused, nullopt means accepted. Of all these, the price table check alone reads
 * the database.
 */
#include "order_lines/core/regras_preco_item.h"

#include <cmath>

#include "order_lines/core/preco_item_sql.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

using orders::ArredondaCasas;

PrecoProposto precoProposto(const PrecosPipeline& p) {
    PrecoProposto r;
    r.precoTabela = ArredondaCasas(4, p.minimo > 0 ? p.minimo : p.tabela);
    double preco = 0;
    if (p.liberado > 0) {
        preco = ArredondaCasas(4, p.liberado);
        r.origem = OrigemPreco::Liberado;
    } else if (p.promocao > 0) {
        preco = ArredondaCasas(4, p.promocao);
        r.origem = OrigemPreco::Promocional;
    }
    // Tests the rounded price, so it covers both no special price and one that rounds away: a
    // released 0.00004 becomes 0 and the table price is offered under its own origin.
    if (preco == 0) {
        preco = r.precoTabela;
        r.origem = OrigemPreco::Tabela;
    }
    // The agreement wins by rank, not by being lower: table 10, promotion 9 and agreement 9.5 give
    // 9.5. The test reads the recorded origin, so a released price that rounded to 0 does not hold
    // the agreement back.
    if (p.acordo > 0 && r.origem != OrigemPreco::Liberado) {
        preco = ArredondaCasas(4, p.acordo);
        r.origem = OrigemPreco::Acordo;
    }
    r.preco = preco;
    return r;
}

std::string rotuloPreco(const PrecoProposto& p) {
    const char* tipo = nullptr;
    switch (p.origem) {
        case OrigemPreco::Liberado: tipo = "(*Preço Liberado*)"; break;
        case OrigemPreco::Promocional: tipo = "(*Preço Promocional*)"; break;
        case OrigemPreco::Acordo: tipo = "(*Acordo Comercial sobre Preço Tabela*)"; break;
        case OrigemPreco::Tabela: return {};
    }
    // The table origin has already returned, so tipo is set by the time the text is built.
    return std::string(tipo) + " - Valor Tabela: " + db::formatNumber(p.precoTabela, "###,###,##0.0000");
}

namespace {

// The table's type fixes the price unless the order's discount condition is added to it.
bool precoLivre(const EntradaEscritaPreco& e) {
    return !e.alteraPreco || e.condicaoDescontoAcrescer;
}

}  // namespace

bool escrevePrecoNaSaidaProduto(const EntradaEscritaPreco& e) {
    if (e.qtdeNegociadaPorItem) return true;
    if (e.insercao) return precoLivre(e);
    // A saved line keeps its price unless that price is empty or the product changed; a changed
    // product gets the new price whatever precoLivre says.
    return (e.precoNulo && precoLivre(e)) || e.produtoMudou;
}

bool escrevePrecoNaQuantidade(const EntradaEscritaPreco& e) {
    if (e.qtdeNegociadaPorItem) return true;
    bool escreve = false;
    // A new line waits for the auxiliary quantity to be in use, while a saved line is priced here
    // just to fill an empty price.
    if (precoLivre(e)) escreve = e.insercao ? e.exigeQtdeAuxiliar : e.precoNulo;
    // A campaign line is always priced again.
    return escreve || e.comCampanha;
}

std::optional<std::string> recusaComissao(int permiteVisualizar, int modo, double anterior, double valor) {
    if (permiteVisualizar != 1) return std::nullopt;
    // Equal values pass in both modes: in mode 0 with 5 proposed, 4 is refused and 5 or 6 is
    // accepted. A mode other than 0 or 1 refuses nothing.
    if (modo == 0 && valor < anterior) return "Usuário não possui permissão para reduzir o percentual de comissão!";
    if (modo == 1 && valor > anterior) return "Usuário não possui permissão para aumentar o percentual de comissão!";
    return std::nullopt;
}

Media mediaPeso(const EntradaMedia& e) {
    Media m;
    // Real shipped figures replace the estimate when both are nonzero, which also keeps the
    // division below from dividing by zero.
    if (e.expedidoItem && e.pesoExpedido != 0 && e.quantidadeExpedida != 0) {
        m.xPeso = m.mediaPeso = e.pesoExpedido;
        if (e.unidade) {
            m.pesoMedio = true;
            m.texto = "0,000";
            // For 50 kg shipped in 20 units, xPeso becomes 2.5 while mediaPeso keeps the full 50.
            // Other products keep the whole weight in both.
            if (e.produtoEmKg) {
                m.xPeso = e.pesoExpedido / e.quantidadeExpedida;
                m.texto = db::formatNumber(m.xPeso, ",0.000");
            }
        } else {
            m.pesoMedio = false;
            // The cast drops the fraction, so 7.9 shows as 7.
            m.mediaQuantidade = static_cast<int>(e.quantidadeExpedida);
            m.texto = db::formatNumber(static_cast<int64_t>(m.mediaQuantidade), ",0");
        }
        return m;
    }
    const double liquido = e.pesoLiquido.value_or(0);
    if (e.estoqueReservado) {
        m.xPeso = m.mediaPeso = e.pesoMedio.value_or(0);
        if (m.xPeso == 0) {
            // The stock holds no average: the product's net weight per unit, by the quantity.
            m.xPeso = liquido;
            // With net weight 2 and quantity 10, xPeso is 2 and mediaPeso 20; with no product both
            // stay 0.
            if (e.pesoLiquido) m.mediaPeso = liquido * e.quantidade;
        }
    } else {
        m.xPeso = m.mediaPeso = liquido;
    }
    if (e.unidade) {
        m.pesoMedio = true;
        m.texto = e.produtoEmKg ? db::formatNumber(m.xPeso, ",0.000") : "0,000";
    } else {
        m.pesoMedio = false;
        // Both must be above 0, or the count stays 0 and no division happens. With weight 4, a
        // quantity of 10 gives 2.5 and shows 3; a quantity of 1 gives 0.25, which floors to 0 and
        // is lifted to 1.
        if (m.xPeso > 0 && e.quantidade > 0)
            // Halves up, and a line that holds anything shows at least one unit.
            m.mediaQuantidade = std::max(1, static_cast<int>(std::floor(e.quantidade / m.xPeso + 0.5)));
        m.texto = db::formatNumber(static_cast<int64_t>(m.mediaQuantidade), ",0");
    }
    return m;
}

double valorTotalItem(double valorUnitario, double quantidade, double desconto, bool unidadeEmKg, double xPeso,
                      bool semArredondar) {
    double bruto = valorUnitario * quantidade;
    if (unidadeEmKg) bruto *= xPeso;
    // The discount is a percentage: 3 at 10.00 less 5% gives 28.50. Rounding waits for the final
    // total, so the steps before it keep their full precision.
    const double total = bruto - desconto / 100 * bruto;
    return semArredondar ? total : ArredondaCasas(2, total);
}

std::optional<std::string> recusaQuantidadeExpedida(double expedido, const std::string& origem, double quantidade) {
    // A quantity equal to the shipped one passes.
    if (expedido <= 0 || origem == "BO" || quantidade >= expedido) return std::nullopt;
    return "Este Item está Expedido. Somente quantidades maiores do que a expedida (" +
           db::formatNumber(expedido, "###,###,##0.000") + ") serão aceitas.";
}

std::optional<std::string> recusaTabelaPrecoItem(db::Connection& base, const EntradaTabelaItem& e) {
    if (!db::atMostOne(base, kCondicaoTabelaItem, {{"numero", e.numeroTabela}, {"condicao", e.condicao}}))
        return "Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço informada "
               "neste Item !";
    // No occurrence row, or an empty code, counts as not blocked.
    const auto ocorrencia = db::atMostOne(base, kTabelaItemBloqueada, {{"numero", e.numeroTabela}});
    if (ocorrencia && !(*ocorrencia)[0].isNull() && (*ocorrencia)[0].asString() == "B")
        return "Não é possível realizar esta operação com uma Tabela Bloqueada!";
    if (!db::atMostOne(base, kTabelaItemDoPedido,
                       {{"numero", e.numeroTabela},
                        {"representante", e.representante},
                        {"cliente", e.cliente},
                        {"descentralizada", db::Value(int64_t(e.descentralizada ? 1 : 0))},
                        {"empresa", e.empresa}}))
        return "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!";
    return std::nullopt;
}

}  // namespace ordax::order_lines
