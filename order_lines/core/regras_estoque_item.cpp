/*
 * Works out stock display, pallet reservation and shipping criteria from plain values, keeping no
 * state between calls. Results go back as small structs for the caller to apply, and refusals as
 * message texts. Only the pallet allocation acts outside itself, through the callback it is given.
 */
#include "order_lines/core/regras_estoque_item.h"

#include <cmath>

#include "platform/db/format.h"

namespace ordax::order_lines {

namespace {

// A quantity as a whole number, rounded as the line's integer quantity is read.
long long inteiroQuantidade(double v) {
    // Halves round away from zero, so 2.5 becomes 3.
    return std::llround(v);
}

}  // namespace

Estoques estoquesVisiveis(const EntradaEstoques& e) {
    if (!e.insercao && e.modoEmbarque != "L") return {};
    return e.validarCota ? Estoques{false, true} : Estoques{true, false};
}

db::Value dataEmbarqueEstoque(const db::Value& embarque, const db::Value& entrega, const db::Value& hoje) {
    if (!embarque.isNull()) return embarque;
    if (!entrega.isNull()) return entrega;
    return hoje;
}

// A quantity of 10 with 4 reserved gives "10" and "06"; an excess reservation shows "0", never a
// negative number.
RotulosReserva rotulosReserva(double quantidadeItem, double totalReserva) {
    const long long total = inteiroQuantidade(quantidadeItem);
    const long long faltam = total - inteiroQuantidade(totalReserva);
    return {db::formatNumber(int64_t(total), "00"), faltam < 1 ? std::string("0") : db::formatNumber(int64_t(faltam), "00")};
}

void alocaPallets(double quantidadeItem, double totalReserva, const std::vector<PalletSelecao>& pallets,
                  const ReservaPallet& reserva) {
    long long falta = inteiroQuantidade(quantidadeItem) - inteiroQuantidade(totalReserva);
    for (size_t i = 0; i < pallets.size() && falta > 0; ++i) {
        const PalletSelecao& p = pallets[i];
        if (!p.selecionado) continue;
        // The whole pallet is subtracted even when only part was reserved, which ends the loop.
        // With 10 missing and two pallets of 6, the calls ask for 6 and then 4, and the remainder
        // goes from 4 to -2.
        if (reserva(int(i), p.quantidade <= double(falta) ? p.quantidade : double(falta)))
            falta -= inteiroQuantidade(p.quantidade);
    }
}

// Production date wins when both flags are set.
CompletaCriterio completaCriterio(bool dataProducao, bool dataValidade) {
    if (dataProducao) return {"P", true, false};
    if (dataValidade) return {"V", true, false};
    return {"L", false, true};
}

// A weight line returns at once with total 0 and no message, even without a quantity.
LimiteCriterio limiteCriterio(const EntradaLimiteCriterio& e) {
    LimiteCriterio r;
    if (!e.linhaEmUnidades) return r;
    if (!e.quantidade) {
        r.semQuantidade = true;
        r.mensagem = kQuantidadeCriterioObrigatoria;
        return r;
    }
    // The saved total already includes the rule being changed, so its old quantity comes off
    // first: 50 saved, 20 before and 30 now make 60.
    r.total = e.quantidadeGravada + *e.quantidade - (e.alterando ? e.pesoAnterior : 0);
    if (r.total > e.quantidadePedido)
        r.mensagem = "Quantidade do critério(" + db::doubleToText(r.total) +
                     ") deve ser menor ou igual a quantidade do Pedido(" + db::doubleToText(e.quantidadePedido) +
                     ")!!\n\nObs: Aqui é considerado a quantidade da composição do produto.";
    return r;
}

// The null checks must come before the comparison, which reads both values as dates.
std::optional<FalhaDatasCriterio> validaDatasCriterio(const db::Value& inicial, const db::Value& final_) {
    if (inicial.isNull()) return FalhaDatasCriterio{"Data Inicial Deve Ser Preenchida.", 0};
    if (final_.isNull()) return FalhaDatasCriterio{"Data Final Deve Ser Preenchida.", 1};
    if (final_.asDate() < inicial.asDate()) return FalhaDatasCriterio{"Data Inicial Deve Ser Menor Que a Data Final", 1};
    return std::nullopt;
}

RadiosCriterio radiosCriterio(bool haCriterios, const std::string& criterioAtual) {
    if (!haCriterios) return {};
    return {false, criterioAtual == "P", criterioAtual == "V"};
}

ColunasCriterio colunasCriterio(bool dataProducao, bool dataValidade) {
    const bool datas = dataProducao || dataValidade;
    return {datas, !datas};
}

}  // namespace ordax::order_lines
