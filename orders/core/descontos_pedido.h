#pragma once
// The order editor's discounts tab as a value: which of the three discounts (promotional,
// financial, special) the order shows, which of them the clerk may type, the values the order
// takes, and the ceilings the save rules test, from what the order's agent, client and discount
// conditions allow.
#include <optional>

namespace ordax::orders {

struct EntradaDescontos {
    // The agent's switches: promotional and financial discounts, special discount (1 allows).
    int agentePromocional = 0, agenteFinanceiro = 0, agenteEspecial = 0;
    // The client's switch for the special discount.
    int clienteEspecial = 0;
    // The discount conditions' fixed values and ceilings (0 when none).
    double promocional = 0, promocionalAte = 0, especial = 0, especialAte = 0, financeiro = 0, financeiroAte = 0;
    // The client has a Suframa registration valid on the emission day, and the category's Suframa
    // rate for the client's region.
    bool suframa = false;
    double taxaSuframa = 0;
    // An invoiced order keeps its stored discounts.
    bool faturado = false;
};

// One discount field: shown or hidden, enabled or disabled (nullopt: left as it is), and the value
// the order takes (nullopt: left as it is).
struct CampoDesconto {
    bool visivel = false;
    std::optional<bool> habilitado;
    std::optional<double> valor;
};

struct LayoutDescontos {
    // Ceilings the save rules test (0: no ceiling).
    double promocionalAte = 0, especialAte = 0, financeiroAte = 0;
    // Nothing to apply hides the tab and leaves the fields and values alone.
    bool aba = false;
    bool notaSuframa = false;
    CampoDesconto promocional, financeiro, especial;
};

LayoutDescontos descontosPedido(const EntradaDescontos& e);

}  // namespace ordax::orders
