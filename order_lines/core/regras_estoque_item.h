#pragma once
// The line editor's stock and shipping-criteria decisions, without widgets or a database: which
// stock box shows, the shipping day the stock is read for, how the selected pallets cover what the
// line still misses, the reservation labels, the quantity ceiling of a line's criteria, how a rule
// is completed, and what the criteria controls show.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace ordax::order_lines {

// --- stock boxes ---

struct EntradaEstoques {
    bool insercao = false;     // the line is new
    std::string modoEmbarque;  // the line's shipping mode ("L" reader, "B" counted, "M" manual ...)
    bool validarCota = false;  // the order's category sells against quotas
};
struct Estoques {
    bool comercial = false;  // the commercial stock box shows
    bool cota = false;       // the quota box shows
};
// A line being changed that is not shipped by the reader shows no stock; otherwise the category
// decides between the quota and the commercial stock.
Estoques estoquesVisiveis(const EntradaEstoques& e);

// The day the commercial stock is read for: the order's shipping date, else its delivery date, else
// today.
db::Value dataEmbarqueEstoque(const db::Value& embarque, const db::Value& entrega, const db::Value& hoje);

// --- reservations ---

// The labels under the reservations: the line's quantity and what it still misses, both as whole
// numbers of at least two digits; nothing missing shows "0".
struct RotulosReserva {
    std::string total, faltam;
};
RotulosReserva rotulosReserva(double quantidadeItem, double totalReserva);

// A pallet of the selection list as the reservation reads it.
struct PalletSelecao {
    bool selecionado = false;
    double quantidade = 0;  // what the pallet holds of the product
};
// Reserves the pallet at a position of the list for a quantity; false when it could not be had
// (another line took it meanwhile).
using ReservaPallet = std::function<bool(int indice, double quantidade)>;
// The selected pallets, in list order, reserve what the line misses (its quantity less what is
// reserved, as whole numbers): each the whole pallet while it fits, the last one the rest. A pallet
// that could not be had covers nothing. Nothing when the line misses nothing.
void alocaPallets(double quantidadeItem, double totalReserva, const std::vector<PalletSelecao>& pallets,
                  const ReservaPallet& reserva);

// --- shipping criteria ---

// How a rule is completed before it is saved: by production date ("P"), by expiry date ("V"), or by
// lot ("L", without dates); a date rule has no lot.
struct CompletaCriterio {
    std::string criterio;
    bool limpaLote = false;
    bool limpaDatas = false;
};
CompletaCriterio completaCriterio(bool dataProducao, bool dataValidade);

struct EntradaLimiteCriterio {
    bool linhaEmUnidades = false;    // the line's unit type is "U"
    double quantidadeGravada = 0;    // what the line's saved rules take
    std::optional<double> quantidade;  // the rule's quantity (none typed)
    bool alterando = false;          // a saved rule is being changed
    int pesoAnterior = 0;            // that rule's saved quantity
    double quantidadePedido = 0;     // the line's quantity in units (components counted)
};
// What the rules of a unit line would take with this one, and the message when that is above the
// line's quantity in units; a weight line has no ceiling. A unit line's rule needs a quantity.
struct LimiteCriterio {
    double total = 0;
    std::string mensagem;    // empty: the rule passes
    bool semQuantidade = false;  // refused because the rule has no quantity
};
LimiteCriterio limiteCriterio(const EntradaLimiteCriterio& e);
inline constexpr const char* kQuantidadeCriterioObrigatoria = "Quantidade Deve Ser Preenchida.";

// The dialog's date check of a date rule: the message and the date to focus (0 initial, 1 final),
// or nothing when the dates pass. Equal dates pass.
struct FalhaDatasCriterio {
    std::string mensagem;
    int campo = 0;
};
std::optional<FalhaDatasCriterio> validaDatasCriterio(const db::Value& inicial, const db::Value& final_);

// The FIFO/FEFO radios: free (and as they were) without rules; otherwise locked and set from the
// current rule.
struct RadiosCriterio {
    bool habilitados = true;
    std::optional<bool> producao, validade;  // none: keep
};
RadiosCriterio radiosCriterio(bool haCriterios, const std::string& criterioAtual);

// The criteria grid shows the dates of a date rule, or the quantity of a lot rule.
struct ColunasCriterio {
    bool datas = false;
    bool quantidade = false;
};
ColunasCriterio colunasCriterio(bool dataProducao, bool dataValidade);

}  // namespace ordax::order_lines
