/*
 * Cuts quantities from order items, discards recorded cuts and brings pending cuts back into an
 * order as far as free stock allows. The decision and conversion functions touch no database: they
 * refuse or size a cut, turn weight into boxes and back, and draw down a running stock balance.
 * The three writing methods each run in one transaction of their own; discarding and bringing back
 * first have the caller's callback store the chosen item keys, which the statements then find
 * under a shared key. A cut takes the decision already made by decideCorte and does not check it
 * again.
 */
#include "orders/core/regras_corte_pedido.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

#include "orders/core/corte_pedido_sql.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ordax::orders {

namespace {

// Quantities and weights are kept with three decimals, rounded half away from zero.
double tresCasasCorte(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

double numeroCorte(const db::Value& v) {
    return v.isNull() ? 0.0 : v.asDouble();
}

std::string textoCorte(const db::Value& v) {
    return v.isNull() ? std::string() : v.asString();
}

// A numeric array as the statements bind it. The figures are written with a decimal point whatever
// the process locale (the application takes the user's, where a comma would split each figure in two).
std::string listaCorte(const std::vector<double>& valores) {
    // An empty vector gives "{}"; 1.5 and 2 give "{1.500,2.000}". A length above 1 means a figure
    // already follows the opening brace, so a comma is due.
    std::string s = "{";
    char numero[48];
    for (const double v : valores) {
        if (s.size() > 1) s += ',';
        const auto fim = std::to_chars(numero, numero + sizeof numero, v, std::chars_format::fixed, 3).ptr;
        s.append(numero, fim);
    }
    return s + '}';
}

std::string listaCorte(const std::vector<int64_t>& valores) {
    std::string s = "{";
    for (const int64_t v : valores) {
        if (s.size() > 1) s += ',';
        s += std::to_string(v);
    }
    return s + '}';
}

// Spaces, tabs and line breaks alone count as no text, as does an empty string.
bool semTextoCorte(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// Refusals are tested in order and only the first is reported; a refused decision keeps its
// default new quantity and shipped flag.
DecisaoCorte RegrasCortePedido::decideCorte(const LinhaCortada& linha, double quantidadeCortar,
                                            const std::string& justificativa) {
    DecisaoCorte d;
    if (quantidadeCortar <= 0) {
        d.recusa = RecusaCorte::QuantidadeNaoPositiva;
    } else if (semTextoCorte(justificativa)) {
        // Both sides are rounded before comparing, because 0.3 - 0.1 falls just under 0.2 in
        // binary and a cut of exactly the remainder would be refused.
        d.recusa = RecusaCorte::SemJustificativa;
    } else if (tresCasasCorte(quantidadeCortar) > tresCasasCorte(linha.quantidadeOriginal - linha.quantidadeCorte)) {
        d.recusa = RecusaCorte::AcimaDoOriginal;
    } else {
        // The limit comes from the original quantity but the subtraction from the current one,
        // which may be smaller. With original 10, 2 already cut and 5 current, a cut of 8 is
        // accepted and the result is held at 0 instead of -3, which marks the item as shipped.
        d.novaQuantidade = std::max(0.0, tresCasasCorte(linha.quantidade - quantidadeCortar));
        d.expedido = d.novaQuantidade == 0;
    }
    return d;
}

SelecaoResgate RegrasCortePedido::selecionaResgate(const std::vector<CortePendente>& linhas) {
    SelecaoResgate s;
    for (const CortePendente& l : linhas) {
        if (!l.selecionado) continue;
        ++s.selecionados;
        // A selected cut without both weight and boxes available still counts in selecionados, but
        // adds neither its item nor its value.
        if (l.disponivelPeso > 0 && l.disponivelCaixa > 0) {
            s.itens.push_back(l.item);
            s.valorPendente += l.valorTotal;
        }
    }
    return s;
}

double RegrasCortePedido::pesoCorte(double quantidade, const std::string& tipoUnidade, double pesoMedio) {
    return tipoUnidade == "P" ? quantidade : tresCasasCorte(quantidade * pesoMedio);
}

double RegrasCortePedido::qtdeCorte(double quantidade, const std::string& tipoUnidade, double pesoMedio) {
    if (tipoUnidade == "U") return quantidade;
    // Without an average weight there is nothing to divide by, so the result is 0 boxes.
    if (pesoMedio == 0) return 0.0;
    // Whole boxes, one more from a thousandth of a box up (the quantity over the average weight plus
    // 0.499, rounded), counted in millionths so that a binary fraction does not round it down.
    const long long milionesimos = std::llround(quantidade / pesoMedio * 1e6);
    if (milionesimos <= 0) return 0.0;
    // Integer division drops the rest: 20.01 at 10 a box is 2001000 millionths, plus 999000 makes
    // 3 boxes, while 20.005 gives 2999500 and stays at 2.
    return double((milionesimos + 499000 + 500000) / 1000000);
}

double RegrasCortePedido::naUnidade(double quantidade, const std::string& de, const std::string& para,
                                   double pesoMedio) {
    if (de == para) return quantidade;
    return para == "P" ? pesoCorte(quantidade, de, pesoMedio) : qtdeCorte(quantidade, de, pesoMedio);
}

// Returns what can be brought back in the cut's own unit and lowers estoque by it, so the next cut
// sharing that balance sees only what is left. Either measure at zero blocks the cut, whatever its
// unit.
double RegrasCortePedido::quantidadeResgatada(const CorteParaResgate& corte, EstoqueLivre& estoque) {
    if (corte.pendente <= 0 || estoque.caixas <= 0 || estoque.peso <= 0) return 0;
    const bool porPeso = corte.tipoUnidade == "P";
    const double livre = porPeso ? estoque.peso : estoque.caixas;
    const double resgate = tresCasasCorte(std::min(corte.pendente, livre));
    if (resgate <= 0) return 0;
    // The stock taken, in both measures; a figure that cannot be converted takes nothing of it.
    const double caixas = porPeso ? qtdeCorte(resgate, corte.tipoUnidade, corte.pesoMedio) : resgate;
    const double peso = porPeso ? resgate : pesoCorte(resgate, corte.tipoUnidade, corte.pesoMedio);
    // Boxes are rounded up and may exceed the balance, hence the floor at zero: 25 by weight at 10
    // a box takes 3 boxes even if 2 were free.
    estoque.caixas = std::max(0.0, tresCasasCorte(estoque.caixas - caixas));
    estoque.peso = std::max(0.0, tresCasasCorte(estoque.peso - peso));
    return resgate;
}

void RegrasCortePedido::corta(db::Query& itens, double quantidade, const std::string& justificativa,
                              const DecisaoCorte& decisao) {
    const db::Value item = itens.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
    db::Transaction t(base_);
    // The row is locked inside the transaction, before the first write, so the lock lasts until
    // the commit or rollback.
    itens.lockCurrentRow();
    // The quantity changes before replication mode is entered; only the record of the cut is
    // written within it.
    db::run(base_, kCortaQuantidadeItem, {{"item", item}, {"quantidade", decisao.novaQuantidade}});
    // Replication mode is a setting of the session inside this transaction: a failure rolls it
    // back with everything else, so the mode never outlives the block.
    db::run(base_, kEntraModoReplicacao);
    db::run(base_, kRegistraCorteItem,
            {{"item", item},
             {"corte", tresCasasCorte(quantidade)},
             {"justificativa", justificativa},
             {"expedido", decisao.expedido ? 1 : 0}});
    db::run(base_, kSaiModoReplicacao);
    t.commit();
}

int64_t RegrasCortePedido::descarta(const std::vector<int64_t>& itens, const EscreveChaves& escreveChaves) {
    db::Transaction t(base_);
    // The keys must be written before the statement that selects by them, and in the same
    // transaction, so a failure undoes both.
    escreveChaves(itens);
    const int64_t n = db::run(base_, kDescartaCortes, {{"chave", kChaveCortesSelecionados}});
    t.commit();
    return n;
}

int RegrasCortePedido::resgata(int64_t pedido, const std::vector<int64_t>& itens,
                               const EscreveChaves& escreveChaves) {
    db::Transaction t(base_);
    escreveChaves(itens);
    const db::Rows cortes = db::all(base_, kCortesParaResgate, {{"chave", kChaveCortesSelecionados}});
    // The free stock of each product of each company, taken as the walk goes.
    std::map<std::pair<double, double>, EstoqueLivre> estoques;
    std::vector<int64_t> resgatados;
    std::vector<double> quantidades;
    for (const db::Row& c : cortes) {
        const double produto = c["SEQUENCIAL_PRODUTO"].asDouble();
        // Only the first cut of a company and product loads the stock figures; later ones reuse
        // the reduced balance, otherwise the same stock would be handed out twice. A null company
        // is grouped under 0.
        const auto [it, novo] = estoques.try_emplace({numeroCorte(c["CODIGO_EMPRESA"]), produto});
        if (novo) it->second = {numeroCorte(c["DISPONIVEL_CAIXA"]), numeroCorte(c["DISPONIVEL_PESO"])};
        const CorteParaResgate corte{textoCorte(c["TIPO_UNIDADE_MEDIDA"]), numeroCorte(c["PESO_MEDIO_ESTOQUE"]),
                                     numeroCorte(c["PENDENTE"])};
        const double resgate = quantidadeResgatada(corte, it->second);
        if (resgate <= 0) continue;
        // The order is searched again for each cut with something to bring back, since an earlier
        // pass of this loop may have inserted a line for the same product.
        if (const auto linha = db::atMostOne(base_, kItemDoProdutoNoPedido, {{"pedido", pedido}, {"produto", produto}})) {
            // The existing line may be in another unit, so the amount is converted before it is
            // added: 25 by weight at 10 a box adds 3 to a line in "U".
            const double soma = naUnidade(resgate, corte.tipoUnidade, textoCorte((*linha)["TIPO_UNIDADE_MEDIDA"]),
                                          corte.pesoMedio);
            // The line's item is taken by position, so it has to stay the first column of the
            // lookup statement.
            db::run(base_, kSomaQuantidadeItem, {{"item", (*linha)[0]}, {"quantidade", soma}});
        } else {
            db::run(base_, kInsereItemResgatado,
                    {{"produto", produto},
                     {"pedido", pedido},
                     {"quantidade", resgate},
                     {"valor_unitario", c["VALOR_UNITARIO"]},
                     {"modo_embarque", c["MODO_EMBARQUE"]},
                     {"valor_unitario_tabela", c["VALOR_UNITARIO_TABELA"]},
                     {"tipo_unidade_medida", c["TIPO_UNIDADE_MEDIDA"]},
                     {"peso_medio_estoque", c["PESO_MEDIO_ESTOQUE"]}});
        }
        // Both vectors grow together, so the same position in the two arrays describes one cut;
        // the amount stays in the cut's unit, not the order line's.
        resgatados.push_back(c["SEQUENCIAL_ITEM_PEDIDO"].asInt());
        quantidades.push_back(resgate);
    }
    if (!resgatados.empty()) {
        db::run(base_, kEntraModoReplicacao);
        db::run(base_, kRegistraResgates,
                {{"itens", db::Value(listaCorte(resgatados))}, {"resgates", db::Value(listaCorte(quantidades))}});
        db::run(base_, kSaiModoReplicacao);
    }
    t.commit();
    // Counts the cuts brought back wholly or in part; those that found no stock are left out, and
    // 0 means no order line was touched.
    return int(resgatados.size());
}

}  // namespace ordax::orders
