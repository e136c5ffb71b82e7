#pragma once
// Product cuts of an order: what a cut may take off a line, which selected cuts a rescue brings in
// and by how much, and the three writes (cut, discard, rescue), each one transaction of its own.
// No widget is reached from here: the dialogs show the refusals and ask the questions.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace ordax::orders {

// Why a cut is refused.
enum class RecusaCorte {
    Nenhuma,
    QuantidadeNaoPositiva,  // nothing, or less, to cut
    SemJustificativa,
    AcimaDoOriginal,  // more than the original quantity less what was cut before
};

// The line being cut, each figure empty as 0, in the line's unit.
struct LinhaCortada {
    double quantidade = 0;
    double quantidadeOriginal = 0;
    double quantidadeCorte = 0;
};

// The cut as decided: refused, or the line's new quantity (never below 0) and whether the line is
// left with nothing to ship.
struct DecisaoCorte {
    RecusaCorte recusa = RecusaCorte::Nenhuma;
    double novaQuantidade = 0;
    bool expedido = false;
};

// One row of the pending list, as the rescue gathers it.
struct CortePendente {
    int64_t item = 0;
    bool selecionado = false;
    double disponivelCaixa = 0;  // the list's stock of the product (empty as 0)
    double disponivelPeso = 0;
    double valorTotal = 0;  // the cut's value
};

// What a rescue takes from the list: every selected row counts; a row whose product has boxes
// and weight in stock goes to the rescue with its value.
struct SelecaoResgate {
    int selecionados = 0;
    std::vector<int64_t> itens;
    double valorPendente = 0;
};

// A cut line as the rescue finds it once locked: what is still pending, in the line's unit.
struct CorteParaResgate {
    std::string tipoUnidade;  // 'P' by weight, 'U' by units, other values other units
    double pesoMedio = 0;     // average weight of one unit (empty as 0)
    double pendente = 0;
};

// The stock of one product still free during a rescue.
struct EstoqueLivre {
    double caixas = 0;
    double peso = 0;
};

// Writes the key list the statements read (the global IN-list routine), on the rules' connection.
using EscreveChaves = std::function<void(const std::vector<int64_t>&)>;

class RegrasCortePedido {
  public:
    explicit RegrasCortePedido(db::Connection& base) : base_(base) {}

    // --- decisions ---
    static DecisaoCorte decideCorte(const LinhaCortada& linha, double quantidadeCortar,
                                    const std::string& justificativa);
    static SelecaoResgate selecionaResgate(const std::vector<CortePendente>& linhas);
    // How much of the cut is rescued, in the cut line's unit: what is pending, no more than the free
    // stock in that unit (weight for a line sold by weight, boxes otherwise), and nothing unless
    // both boxes and weight are still free. The stock taken is deducted, in both measures.
    static double quantidadeResgatada(const CorteParaResgate& corte, EstoqueLivre& estoque);
    // A quantity of a line of one unit type in the unit of a line of another: the same figure for
    // the same type, the cut's weight for a line sold by weight, its boxes for any other.
    static double naUnidade(double quantidade, const std::string& de, const std::string& para, double pesoMedio);
    // The cut's weight and boxes, as the lists show them.
    static double pesoCorte(double quantidade, const std::string& tipoUnidade, double pesoMedio);
    static double qtdeCorte(double quantidade, const std::string& tipoUnidade, double pesoMedio);

    // --- writes ---
    // Cuts `quantidade` off the current line of `itens` (the editor's lines, which the user saw):
    // the line is locked and refused when another session changed it; its quantity becomes the
    // decided one, then, in replication mode, the cut is recorded.
    void corta(db::Query& itens, double quantidade, const std::string& justificativa, const DecisaoCorte& decisao);
    // Discards the selected cuts still pending; returns how many.
    int64_t descarta(const std::vector<int64_t>& itens, const EscreveChaves& escreveChaves);
    // Rescues the selected cuts into the order `pedido`: each cut line is locked and read again,
    // so a cut another clerk discarded or rescued meanwhile brings in only what is still pending.
    // The order's first line of the product receives the rescue in its unit, or a new line is
    // added with the cut line's price, unit, shipping mode and table price. Returns how many cut
    // lines were rescued.
    int resgata(int64_t pedido, const std::vector<int64_t>& itens, const EscreveChaves& escreveChaves);

  private:
    db::Connection& base_;
};

}  // namespace ordax::orders
