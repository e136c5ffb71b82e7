#pragma once
// The order editor's decisions that need no window: its two roundings, the situation colours, and
// which line buttons and which changes an order allows, from the order's state and where the
// editor was opened from.
#include <cstdint>
#include <optional>
#include <string>

namespace ordax::orders {

// Two decimals: the integer part plus the first two decimals, and one hundredth more when the
// third decimal is 5 or more (0.125 gives 0.13).
double Truncar(double valor);
// A whole number, ties to even (2.5 gives 2, 3.5 gives 4).
double arredondaInteiro(double valor);
// The value to 2 or 4 decimals, ties to even (0.125 gives 0.12).
double ArredondaCasas(uint8_t casas, double valor);
// The value cut to 2 or 4 decimals toward zero (1.23459 gives 1.2345). A value that holds those
// decimals exactly keeps them, though its binary form lies just below (1.2345 stays 1.2345).
double TruncaCasas(uint8_t casas, double valor);

// The background of the situation box as 0xRRGGBB; nothing for a name without a colour of its own
// (the box keeps the colour it has).
std::optional<uint32_t> corSituacaoPedido(const std::string& situacaoPed);

// What the rules read of the order and of the editor's origin.
struct EstadoPedido {
    std::string origem;           // "CA" order entry, "BO" re-invoicing, anything else view only
    int fechado = 0;              // FECHADO, empty as 0
    std::string condicaoPedido;   // CONDICAO_PEDIDO
    std::string situacaoPed;      // SITUACAO_PED
    int pedidoRefaturado = 0;     // PEDIDO_REFATURADO
    bool gerado = false;          // SEQUENCIAL_PEDIDO_ORIGEM not empty
    bool lacrado = false;         // the order's manifest has a seal number
    int distribuicaoRede = 0;     // DISTRIBUICAO_REDE
};

// Opened from neither order entry nor re-invoicing: the editor only shows the order.
bool somenteVisualizacao(const std::string& origem);
// The order may still be closed, its header and lines changed.
bool pedidoAberto(const EstadoPedido& p);
// Whether the close button responds for an order that is not open.
bool fechamentoDisponivel(const EstadoPedido& p);
// Whether the order may still be changed; the distribution children are asked only for a
// cancelled order.
bool podeAlterarPedido(const EstadoPedido& p, bool (*temFilhosDistribuicao)(void*), void* contexto);

// The line buttons: set on or off, or left as they are (nullopt).
struct BotoesItens {
    std::optional<bool> adiciona, altera, exclui;
};
struct EntradaBotoesItens {
    std::string formaFaturamento;  // configuration forma_faturamento
    std::string origem;
    std::string condicaoPedido;
    std::string situacaoPed;
    int pedidoRefaturado = 0;
    bool lacrado = false;
    double modoEmbarque = 0;
    bool itemSemLotes = true;  // the current line has no lots (or there is none)
};
BotoesItens regraBotoesItens(const EntradaBotoesItens& e);

// What the lines' enabling reads as the user moves through the lines: the order's state, the
// editor's origin, two configuration values and the current line's lots.
struct EntradaHabilitacaoItens {
    std::string calculoFaturamento;  // configuration CALCULO_FATURAMENTO
    std::string formaFaturamento;    // configuration forma_faturamento
    std::string origem;
    int fechado = 0;
    bool gerado = false;  // SEQUENCIAL_PEDIDO_ORIGEM set
    std::string condicaoPedido;
    std::string situacaoPed;
    int pedidoRefaturado = 0;
    bool lacreVazio = true;  // NUMERO_LACRE empty
    double modoEmbarque = 0;
    int lotesItem = 0;  // EXPEDIDO of the current line: its lots (0 without a line)
    bool mix = false;   // the order negotiates a mix
    bool temItens = false;
};
// The line controls: each set on or off, or left as it is (nullopt). The panel of line buttons is
// applied first, then the grid, then each button.
struct HabilitacaoItens {
    std::optional<bool> painel, grade;
    std::optional<bool> adiciona, altera, exclui, cortes;
    std::optional<bool> calcular;
};
// Which line controls respond as the user moves through the lines. An editor that only views the
// order changes nothing: its state routine has locked every control.
HabilitacaoItens habilitacaoItens(const EntradaHabilitacaoItens& e);

}  // namespace ordax::orders
