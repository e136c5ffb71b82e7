/*
 * Picks a grid line's colours by letting later rules overwrite earlier ones, and remembers the
 * hinted line so that its hint shows once.
 */
#include "orders/core/grade_itens.h"

#include "platform/db/format.h"

namespace ordax::orders {

CorItem corItem(const EntradaCorItem& e) {
    CorItem c;
    if (e.rotulo == "CANCELADO")
        c.fonte = 0xFF0000;
    else if (e.quantidade == 0 && e.quantidadeCorte > 0)
        c.fonte = 0x008000;
    if (e.selecionada) {
        c.fonte = 0xFFFFFF;
        c.fundo = kCorSelecao;
    }
    // Only the font changes here, so a selected line below the minimum keeps its blue background.
    // Equal prices are not marked: 9,5000 against 9,5000 passes.
    if (e.permiteLiberarPreco && !e.itensEmEdicao) {
        const auto minimo = db::parseNumber(e.textoPrecoMinimo);
        const auto unitario = db::parseNumber(e.textoValorUnitario);
        if (minimo && unitario && unitario->toDouble() < minimo->toDouble()) {
            c.fonte = 0xFF0000;
            c.abaixoDoMinimo = true;
        }
    }
    return c;
}

DicaItens::Acao DicaItens::move(bool naColuna, int linha) {
    if (!naColuna) return sai();
    if (linha_ == linha) return Acao::Nada;
    linha_ = linha;
    return Acao::Mostra;
}

// Answers Esconde even when no hint was showing.
DicaItens::Acao DicaItens::sai() {
    linha_.reset();
    return Acao::Esconde;
}

}  // namespace ordax::orders
