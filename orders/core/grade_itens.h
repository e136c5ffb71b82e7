#pragma once
// The order editor's line grid without its widgets: the colours a line is drawn in, and when the
// hint over the item count shows.
#include <cstdint>
#include <optional>
#include <string>

namespace ordax::orders {

// What a line's colours read: the line, whether it is the selected one, and, for a user who may
// release sale prices, the unit and minimum prices as the grid shows them.
struct EntradaCorItem {
    std::string rotulo;          // ROTULO
    double quantidade = 0;       // QUANTIDADE
    double quantidadeCorte = 0;  // QUANTIDADE_CORTE
    bool selecionada = false;
    bool permiteLiberarPreco = false;  // the user may release sale prices
    bool itensEmEdicao = false;        // the lines are in edit or insert
    std::string textoValorUnitario;    // the grid's texts ("9,5000")
    std::string textoPrecoMinimo;
};
struct CorItem {
    uint32_t fonte = 0x000000;      // 0xRRGGBB
    std::optional<uint32_t> fundo;  // nothing: the grid's own
    // The unit price is below the minimum: the grid's message panel shows.
    bool abaixoDoMinimo = false;
};
inline constexpr uint32_t kCorSelecao = 0x0A246A;  // red 10, green 36, blue 106
// Black; a cancelled line red, a line cut whole green; the selected line white on dark blue; red
// over all of these when the unit price is below the minimum for a user who may release prices.
// A price text that is not a number decides nothing.
CorItem corItem(const EntradaCorItem& e);

// The hint over the item-count column shows once per line: moving within the same line's cell
// leaves it, moving to another line's cell shows it again, any other cell or leaving the grid
// hides it and forgets the line.
class DicaItens {
  public:
    enum class Acao { Nada, Mostra, Esconde };
    Acao move(bool naColuna, int linha);
    Acao sai();

  private:
    std::optional<int> linha_;
};
inline constexpr const char* kDicaUnidadesVendidas =
    "Base de calculo para variação de preços por unidade vendida";

}  // namespace ordax::orders
