/*
 * Holds the order editor's decisions on amounts, situation colours and permitted changes, computed
 * from the arguments alone. The two button functions take a filled struct and answer with
 * optionals, where nullopt tells the caller to leave a control as it is. podeAlterarPedido and
 * habilitacaoItens both rely on somenteVisualizacao to shut out origins other than "CA" and "BO".
 * arredondaInteiro alone touches outside state, the floating-point rounding mode, and
 * ArredondaCasas builds on it.
 */
#include "orders/core/regras_pedido_detalhe.h"

#include <cfenv>
#include <algorithm>
#include <cmath>

namespace ordax::orders {

double Truncar(double valor) {
    const double inteiro = std::trunc(valor);
    const double fracao = valor - inteiro;
    // The 0.0001 makes up for binary fractions that fall short: 0.29 times 100 comes out just
    // under 29 and would be cut to 28 without it.
    const double centesimos = std::trunc(fracao * 100 + 0.0001);
    double resultado = inteiro + centesimos / 100;
    // The third decimal, read the same way as the first two.
    const double milesimos = std::trunc(fracao * 1000 + 0.0001) - centesimos * 10;
    // For 2.345 the hundredths are 34 and the third decimal is 345 - 340 = 5, so 2.34 becomes
    // 2.35.
    if (milesimos >= 5) resultado += 0.01;
    return resultado;
}

double arredondaInteiro(double valor) {
    // The processor's own rounding: to the nearest, ties to even.
    const int modo = std::fegetround();
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back for the thread's other arithmetic.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(valor);
    std::fesetround(modo);
    return r;
}

double ArredondaCasas(uint8_t casas, double valor) {
    // Any count other than 4 is treated as 2 decimals.
    const double escala = casas == 4 ? 10000 : 100;
    // Ties are judged on the scaled value: 0.375 becomes 37.5, then 38, and gives 0.38.
    return arredondaInteiro(valor * escala) / escala;
}

double TruncaCasas(uint8_t casas, double valor) {
    const double escala = casas == 4 ? 10000 : 100;
    double x = valor * escala;
    // A product within a few units of the last place of a whole number is that whole number: the
    // decimal value had no more decimals, only its binary form fell short.
    const double inteiro = std::round(x);
    // The tolerance is 1e-9 for small products and grows with larger ones. A product of
    // 12344.999999999998 snaps to 12345, while 12345.9 is too far from 12346 and is cut to 12345.
    if (std::fabs(x - inteiro) <= 1e-9 * std::max(1.0, std::fabs(x))) x = inteiro;
    return std::trunc(x) / escala;
}

// The match is exact, case and accents included, so the source text and the stored text must share
// one encoding.
std::optional<uint32_t> corSituacaoPedido(const std::string& s) {
    if (s == "Pendente") return 0x1E90FF;
    if (s == "Incompleto") return 0xFF0000;
    if (s == "Em Expedição") return 0x3CB371;
    if (s == "Expedido") return 0x008000;
    if (s == "Aprovado") return 0x0000FF;
    if (s == "Cancelado") return 0x8C008C;
    if (s == "Faturado") return 0x808080;
    if (s == "Reprovado") return 0xFF6F28;
    return std::nullopt;
}

bool somenteVisualizacao(const std::string& origem) {
    return origem != "CA" && origem != "BO";
}

// A re-invoiced order counts as open when reached from "BO", though not from order entry.
bool pedidoAberto(const EstadoPedido& p) {
    return p.fechado != 1 && p.condicaoPedido != "FATURADO" && p.condicaoPedido != "CANCELADO" &&
           (p.pedidoRefaturado != 1 || p.origem == "BO");
}

bool fechamentoDisponivel(const EstadoPedido& p) {
    if (p.condicaoPedido == "CANCELADO" && p.distribuicaoRede != 1) return false;
    return p.condicaoPedido != "FATURADO";
}

bool podeAlterarPedido(const EstadoPedido& p, bool (*temFilhosDistribuicao)(void*), void* contexto) {
    if (p.gerado || p.fechado == 1 || p.situacaoPed == "Faturado") return false;
    if (p.pedidoRefaturado == 1 && p.origem != "BO") return false;
    if (p.condicaoPedido == "FATURADO") return false;
    // The callback runs only for a cancelled order that passed the tests above, so it must not be
    // null then. contexto is handed to it untouched.
    if (p.condicaoPedido == "CANCELADO" && !temFilhosDistribuicao(contexto)) return false;
    if (somenteVisualizacao(p.origem)) return false;
    return !p.lacrado;
}

BotoesItens regraBotoesItens(const EntradaBotoesItens& e) {
    const bool ligado = true, desligado = false;
    if (e.formaFaturamento != "R") {
        if (e.condicaoPedido == "FATURADO" || (e.pedidoRefaturado == 1 && e.origem != "BO"))
            return {desligado, std::nullopt, desligado};
        if (e.origem == "CA") return {ligado, ligado, e.itemSemLotes};
        if (e.origem == "BO") return {desligado, ligado, ligado};
        return {desligado, std::nullopt, desligado};
    }
    if (e.origem == "BO" && e.situacaoPed != "Faturado") return {desligado, ligado, ligado};
    // Under form "R" either an unsealed order from order entry or an order in shipping that is
    // neither invoiced nor re-invoiced may be changed. Delete still depends on the line having no
    // lots.
    if ((!e.lacrado && e.origem == "CA") ||
        (e.modoEmbarque > 0 && e.situacaoPed != "Faturado" && e.pedidoRefaturado != 1))
        return {ligado, ligado, e.itemSemLotes};
    return {desligado, std::nullopt, desligado};
}

HabilitacaoItens habilitacaoItens(const EntradaHabilitacaoItens& e) {
    // Every control starts as nullopt, so whatever no branch below sets stays as it is on screen.
    HabilitacaoItens h;
    if (somenteVisualizacao(e.origem)) return h;
    // A closed or generated order: its lines may only be looked at.
    if (e.fechado == 1 || e.gerado) {
        h.adiciona = h.exclui = h.cortes = false;
        h.altera = true;
        h.grade = false;
        return h;
    }
    // Invoicing by method C keeps the buttons as they are.
    if (e.calculoFaturamento == "METODO_C") return h;
    const bool comLotes = e.lotesItem > 0;
    if (e.formaFaturamento != "R") {
        if (e.condicaoPedido == "FATURADO" || (e.pedidoRefaturado == 1 && e.origem != "BO")) {
            h.adiciona = h.exclui = h.cortes = false;
            h.grade = false;
        } else if (e.origem == "BO") {
            h.adiciona = h.cortes = false;
            h.altera = h.exclui = true;
            h.grade = true;
        } else if (!comLotes) {
            // Only the panel and the grid are set here; the single buttons keep their state.
            h.painel = h.grade = true;
        } else {
            // A line with lots in shipping may be changed, not deleted nor cut.
            h.altera = true;
            h.exclui = h.cortes = false;
        }
    } else {
        const bool adiciona = (e.lacreVazio && e.origem == "CA") ||
                              (e.modoEmbarque > 0 && e.situacaoPed != "Faturado" && e.pedidoRefaturado != 1);
        if (adiciona) {
            h.adiciona = true;
            if (!comLotes) {
                h.painel = h.grade = true;
            } else {
                h.altera = true;
                h.exclui = h.cortes = false;
                h.grade = false;
            }
        } else if (e.origem == "BO" && e.situacaoPed != "Faturado") {
            h.adiciona = h.cortes = false;
            h.altera = h.exclui = true;
            h.grade = true;
        } else {
            h.altera = h.cortes = true;
        }
    }
    // The early returns above skip this, so a closed or generated order and METODO_C leave the
    // calculate button as it is.
    if (e.mix) h.calcular = e.temItens;
    return h;
}

}  // namespace ordax::orders
