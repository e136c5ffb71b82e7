#include "orders/core/descontos_pedido.h"

namespace ordax::orders {

namespace {

// A value the order takes, unless it is invoiced.
void valor(CampoDesconto& c, double v, bool faturado) {
    if (!faturado) c.valor = v;
}

// A fixed value of the discount conditions is the order's, shown and not typed.
void valorFixo(CampoDesconto& c, double v, bool faturado) {
    if (v <= 0) return;
    valor(c, v, faturado);
    c.visivel = true;
    c.habilitado = false;
}

}  // namespace

LayoutDescontos descontosPedido(const EntradaDescontos& e) {
    LayoutDescontos l;
    l.promocionalAte = e.promocionalAte;
    l.especialAte = e.especialAte;
    l.financeiroAte = e.financeiroAte;
    const bool especialPermitido = e.clienteEspecial == 1 && e.agenteEspecial == 1;
    l.aba = e.agentePromocional == 1 || e.promocional > 0 || e.agenteFinanceiro == 1 || e.financeiro > 0 ||
            e.suframa || especialPermitido;
    if (!l.aba) return l;

    // Promotional: the Suframa rate when the client's registration is valid, else what the agent may
    // grant; a fixed value of the conditions overrides both.
    if (e.suframa) {
        l.promocional.visivel = true;
        l.promocional.habilitado = false;
        l.notaSuframa = true;
        valor(l.promocional, e.taxaSuframa, e.faturado);
    } else if (e.agentePromocional != 1) {
        valor(l.promocional, 0, e.faturado);
    } else {
        l.promocional.visivel = true;
        l.promocional.habilitado = true;
    }
    valorFixo(l.promocional, e.promocional, e.faturado);

    if (e.agenteFinanceiro != 1)
        valor(l.financeiro, 0, e.faturado);
    else
        l.financeiro.visivel = true;
    valorFixo(l.financeiro, e.financeiro, e.faturado);

    if (!especialPermitido)
        valor(l.especial, 0, e.faturado);
    else
        l.especial.visivel = true;
    valorFixo(l.especial, e.especial, e.faturado);
    return l;
}

}  // namespace ordax::orders
