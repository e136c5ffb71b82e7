/*
 * Decides whether an order line may be saved and fills the columns derived from it; a few free
 * functions settle mix quantities and how a new line starts. validaGravacao runs the checks one
 * after another on the line's row, and a failed check leaves by exception, so later steps can rely
 * on what earlier ones proved. The order matters because steps feed one another through the row
 * and through members: the product key is looked up before the price pipeline is opened, the
 * pipeline row serves the price floors, and the campaign price, count and weight are kept for the
 * closing steps. Values written before a refusal stay in the row.
 */
#include "order_lines/core/regras_item_pedido.h"

#include "orders/core/regras_pedido_detalhe.h"

namespace ordax::order_lines {

// With 100 planned and 97.4 on the lines, 2.6 rounds to 3; with 103 on the lines, -3 becomes 0.
double restanteMix(double quantidadePrevista, double totalQuantidadeItem) {
    const double r = orders::arredondaInteiro(quantidadePrevista - totalQuantidadeItem);
    return r < 0 ? 0 : r;
}

double quantidadePrecoMinimo(bool mix, double quantidadePrevista, double totalQuantidadeItem,
                             double quantidadeItemFator) {
    // Outside a mix the two order-wide quantities are ignored, so the caller may pass whatever it
    // has there.
    if (!mix) return quantidadeItemFator;
    return quantidadePrevista >= totalQuantidadeItem ? quantidadePrevista : totalQuantidadeItem;
}

bool totaisEmTresCasas(std::optional<double> paisEmpresa, std::optional<double> moedaEstrangeira1,
                       double indiceDolar) {
    // Each optional is tested before it is read, so a missing country or currency gives false. The
    // numbers are compared exactly, with no tolerance.
    return paisEmpresa && *paisEmpresa == 5860 && moedaEstrangeira1 && *moedaEstrangeira1 == indiceDolar;
}

NovoItem novoItem(bool processoSimplificadoExpedicaoManual, bool notaDevolucaoVisivel,
                  const std::string& calculoFaturamento) {
    // Either flag alone is enough for "B". The invoicing text must match exactly, so an empty or
    // differently cased value gives 0.
    return {processoSimplificadoExpedicaoManual || notaDevolucaoVisivel ? "B" : "L",
            calculoFaturamento == "METODO_J" ? 1 : 0};
}

std::optional<std::string> recusaNovoItem(const std::string& situacaoSintegra, bool mix,
                                          double quantidadePrevista) {
    // The blocked client is tested first, so a line that fails both tests gets only this message.
    if (situacaoSintegra == "B")
        return std::string("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz");
    // A planned quantity of zero or less matters only for a mix order; elsewhere it is not looked
    // at.
    if (mix && quantidadePrevista <= 0)
        return std::string(
            "Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido "
            "(Mix de Produtos) e não foi informado a Quantidade Prevista!");
    return std::nullopt;
}

}  // namespace ordax::order_lines

// ---------------------------------------------------------------------------------------------

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "order_lines/core/item_pedido_sql.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

namespace {

// Null reads as 0, so the rules built on this cannot tell an empty column from a zero. Where the
// difference matters, the code asks isNull itself.
double comoNumero(const db::Value& v) { return v.isNull() ? 0.0 : v.asDouble(); }

std::string comoTexto(const db::Value& v) { return v.isNull() ? std::string() : v.asString(); }

// Only spaces and tabs at the two ends go. "  KG " starts at 2 and ends at 3, so two characters
// are taken; a blank text leaves early because there is no first character to cut from.
std::string apara(std::string s) {
    const auto inicio = s.find_first_not_of(" \t");
    if (inicio == std::string::npos) return {};
    return s.substr(inicio, s.find_last_not_of(" \t") - inicio + 1);
}

// A number as the user reads it: shortest form, decimal comma.
std::string numeroTexto(double v) {
    // 64 characters hold the shortest form of any double, so the result code is not consulted.
    // to_chars writes no terminator, which is why the string is built from the two pointers.
    // 1234.5 gives "1234,5".
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v);
    std::string s(b, r.ptr);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// A price with four decimals and a decimal comma, as the refusals name it.
std::string quatroCasas(double v) {
    // snprintf stops at the buffer's size. Under a locale that already prints a comma, the loop
    // finds nothing to change.
    char b[64];
    std::snprintf(b, sizeof b, "%.4f", v);
    std::string s(b);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// Four decimals, ties to even, in extended precision.
long double r4(double v) {
    // The result stays multiplied by 10000, so it may only be compared with another r4 result:
    // 12.34561 gives 123456, the same as 12.3456. The rounding mode belongs to the whole thread
    // and is put back before returning.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(static_cast<long double>(v) * 10000.0L);
    std::fesetround(modo);
    return r;
}

bool unidadeEmUnidades(const std::string& u) { return u == "U" || u == "UN"; }

}  // namespace

EditorItemPedido* editorItemPedido = nullptr;

// The price floors often apply p4 to a t4 result, which keeps a fifth decimal from lifting a
// price: 10.00009 is 10.0001 through p4 alone but 10.0000 through t4 first.
double p4(double valor) { return orders::ArredondaCasas(4, valor); }
double t4(double valor) { return orders::TruncaCasas(4, valor); }

bool RegrasItemPedido::insercao() const { return item_.state() == db::DatasetState::Insert; }

// Compares against the value the row had before the edit, so a field changed and then set back
// counts as unchanged.
bool RegrasItemPedido::mudou(const char* campo) const {
    const db::Field& f = item_.fieldByName(campo);
    return !(f.value() == f.oldValue());
}

// An empty column gives 0, so tests such as "<= 0" also catch a field that was never filled in.
double RegrasItemPedido::num(const char* campo) const { return comoNumero(item_.fieldByName(campo).value()); }

// A null campaign and campaign 0 both mean the line belongs to none.
bool RegrasItemPedido::semCampanha() const { return num("ID_CAMPANHA_FIFO") == 0; }

// Never returns, and callers count on it: code after a call runs only when the check passed. The
// message comes before the focus, because the focus has to return after the dialog. A named column
// is passed on even for a hidden editor, while the general refocus needs a visible one.
void RegrasItemPedido::recusa(TipoMensagem tipo, const std::string& texto, const char* foco) {
    tela_.mensagem(tipo, texto);
    if (EditorItemPedido* e = tela_.editor()) {
        if (foco)
            e->foca(foco);
        else if (e->visivel())
            e->focaEditAposMensagem();
    }
    throw db::SilentAbort();
}

void RegrasItemPedido::falhaPiso(double valor) {
    // A campaign line is let through here and the caller carries on, so code after a falhaPiso
    // call must still make sense for a price below the floor. Such a line has its own floor in
    // pisoCampanhaFifo.
    if (!semCampanha()) return;
    recusa(TipoMensagem::Aviso, "Valor unitário não pode ser menor que " + quatroCasas(valor) + " !", "VALOR_UNITARIO");
}

// The line's own table wins, and null falls back on the order's. Because tabelaPrecoDoItem clears
// a table equal to the order's, steps that need the table must ask here and not read the column.
db::Value RegrasItemPedido::tabelaDoItem() const {
    const db::Value propria = item_.fieldByName("SEQUENCIAL_TABELA_PRECO").value();
    return propria.isNull() ? tela_.pedido().fieldByName("SEQUENCIAL_TABELA_PRECO").value() : propria;
}

// Moving a step can break a later one: produtoComPeso sets the product key that vendaLiberada
// passes on, vendaLiberada sets ppl_ for the price steps, and pisoCampanhaFifo sets precoFifo_ for
// precoUnitarioFinal. produtoFaturamento must also precede pedidoAgrupado, which asks whether that
// key changed.
double RegrasItemPedido::validaGravacao() {
    tabelaPrecoDoItem();
    limpaAtualizacaoCredito();
    limiteItensPedido();
    formaExpedicaoComLote();
    quantidadeValida();
    linhaLiberadaAgente();
    contagemEPeso();
    produtoComPeso();
    vendaLiberada();
    pisoCampanhaFifo();
    pisosDePreco();
    precoTabelaPorComissao();
    const double valor = valorDaAlteracao();
    limitesCredito(valor);
    // The order's total gains the line's value once the line has passed every check (the caller
    // adds it), so a refused attempt adds nothing.
    produtoNaTabela();
    estadoExpedicao();
    precoUnitarioFinal();
    produtoFaturamento();
    unidadeFaturamento();
    unidadeCriterio();
    verificacoesDoEditor();
    pedidoAgrupado();
    pedidoFaturado();
    refaturamento();
    itensPorNota();
    dadosDoCliente();
    ajustesFinais();
    return valor;
}

void RegrasItemPedido::tabelaPrecoDoItem() {
    db::Field& propria = item_.fieldByName("SEQUENCIAL_TABELA_PRECO");
    const db::Value cabecalho = tela_.pedido().fieldByName("SEQUENCIAL_TABELA_PRECO").value();
    // A line on the order's own table is stored as following the order.
    if (!propria.isNull() && !cabecalho.isNull() && propria.asDouble() == cabecalho.asDouble()) propria.clear();
    // Tested again because the line above may have cleared it: a line that follows the order needs
    // no check of its own table.
    if (!propria.isNull())
        if (EditorItemPedido* e = tela_.editor()) e->validaTabelaPrecoItem();
}

void RegrasItemPedido::limpaAtualizacaoCredito() {
    // An edit that leaves the total alone does not touch the mark.
    if (insercao() || mudou("VALOR_TOTAL")) tela_.marcaAtualizacaoLimiteCredito(false);
}

void RegrasItemPedido::limiteItensPedido() {
    const int limite = tela_.limiteItensPedido();
    // A limit of zero or less means no limit, and editing an existing line is not counted against
    // it.
    if (!insercao() || limite <= 0) return;
    const db::Value pedido = tela_.pedido().fieldByName("SEQUENCIAL_PEDIDO").value();
    // Counted with the order row locked: two clerks adding lines take turns.
    db::run(base_, kTravaPedidoItens, {{"sequencial_pedido", pedido}});
    // The line being inserted comes on top of those counted, hence ">=": with a limit of 10, a
    // count of 9 passes and a count of 10 is refused.
    if (tela_.quantidadeItensPedido(pedido) >= limite)
        recusa(TipoMensagem::Aviso, "Quantidade de itens maior que a quantidade permitida.");
}

void RegrasItemPedido::formaExpedicaoComLote() {
    if (insercao() || !mudou("MODO_EMBARQUE")) return;
    // A row found means the line has already been shipped; no row lets the new shipping mode
    // through.
    if (!db::atMostOne(base_, kVerificaExpedicao,
                       {{"sequencial_item_pedido", item_.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}}))
        return;
    if (EditorItemPedido* e = tela_.editor()) e->focaEditAposMensagem();
    // Not a refusal of the save but an error the error form shows.
    throw std::runtime_error(
        "Existe Expedição efetuada para este item!\nFaça o estorno para poder alterar a \"Forma de Expedição\"!");
}

void RegrasItemPedido::quantidadeValida() {
    const db::Value q = item_.fieldByName("QUANTIDADE").value();
    // Null counts as 0 and is refused with zero and negative quantities. The message then shows
    // nothing after the colon for a null, but "0" for a typed zero. Later steps rely on a quantity
    // above 0.
    if (comoNumero(q) > 0) return;
    recusa(TipoMensagem::Aviso, "Valor inválido para o campo quantidade.\nValor informado: " +
                                    (q.isNull() ? std::string() : numeroTexto(q.asDouble())));
}

void RegrasItemPedido::linhaLiberadaAgente() {
    // The permission is the row itself: finding one for this agent and product lets the line pass.
    if (db::atMostOne(base_, kLinhaRepresentante,
                      {{"codigo_representante", tela_.pedido().fieldByName("CODIGO_REPRESENTANTE").value()},
                       {"codigo_produto", item_.fieldByName("CODIGO_PRODUTO").value()}}))
        return;
    recusa(TipoMensagem::Aviso,
           "Este produto pertence a uma linha que não está liberada para o agente.\n"
           "Verifique as preferências do cadastro do agente.");
}

// One figure is the typed quantity and the other the editor's average, depending on the unit. For
// 12 in "U", the count is 12 and the weight is mediaPeso; for 12 in "KG", the weight is 12 and the
// count is mediaQuantidade. Without an editor the averaged figure is 0. ajustesFinais writes both
// to the row.
void RegrasItemPedido::contagemEPeso() {
    const EditorItemPedido* e = tela_.editor();
    if (unidadeEmUnidades(comoTexto(item_.fieldByName("TIPO_UNIDADE_MEDIDA").value()))) {
        contagem_ = num("QUANTIDADE");
        peso_ = e ? e->mediaPeso() : 0;
    } else {
        contagem_ = e ? e->mediaQuantidade() : 0;
        peso_ = num("QUANTIDADE");
    }
}

void RegrasItemPedido::produtoComPeso() {
    const auto p = db::atMostOne(base_, kProdutoMaterial, {{"codigo_produto", item_.fieldByName("CODIGO_PRODUTO").value()}});
    // An unknown product sets the key to null, and the check below then refuses it, since its
    // weight reads as 0 and its type as empty.
    item_.fieldByName("SEQUENCIAL_PRODUTO").setValue(p ? (*p)["SEQUENCIAL"] : db::Value());
    const double peso = p ? comoNumero((*p)["PESO_LIQUIDO"]) : 0;
    const std::string tipo = p ? comoTexto((*p)["TIPO_MATERIAL"]) : std::string();
    // Type "S" is the one type that may go without a net weight.
    if (peso <= 0 && tipo != "S") recusa(TipoMensagem::Aviso, "Produto sem Peso Líquido Cadastrado!");
}

double RegrasItemPedido::quantidadePipeline() {
    // A mix is priced on the larger figure: 30 on the line with 500 planned asks for 500.
    if (tela_.mix()) return std::max(num("QUANTIDADE"), comoNumero(tela_.pedido().fieldByName("QUANTIDADE_PREVISTA").value()));
    // The factor is worked out again only for a new line or a changed quantity; otherwise the
    // stored one is used.
    if (insercao() || mudou("QUANTIDADE")) {
        const std::string u = comoTexto(item_.fieldByName("TIPO_UNIDADE_MEDIDA").value());
        const EditorItemPedido* e = tela_.editor();
        // Searching for an empty text succeeds at position 0, so without the first test a line
        // with no unit would count as a weight line.
        const bool peso = !u.empty() && std::string("KG,P").find(u) != std::string::npos;
        // The factor is asked for pieces, so a weight line uses the editor's average count, or 0
        // when no editor is open.
        const double contagem = peso ? (e ? e->media() : 0) : num("QUANTIDADE");
        const db::Row f = db::one(base_, kCalculaFator,
                                  {{"sequencial_tabela_preco", tabelaDoItem()},
                                   {"sequencial_produto", item_.fieldByName("SEQUENCIAL_PRODUTO").value()},
                                   {"quantidade", contagem}});
        return comoNumero(f[0]);
    }
    return num("QUANTIDADE_ITEM_FATOR");
}

void RegrasItemPedido::vendaLiberada() {
    const double quantidade = quantidadePipeline();
    // The row is kept by pointer for the price steps that follow. Another abrePrecoTabelaPPL call
    // before they finish would change what they read.
    ppl_ = &tela_.abrePrecoTabelaPPL(tabelaDoItem(), item_.fieldByName("SEQUENCIAL_PRODUTO").value(), quantidade);
    // Only 1 releases the product; a null reads as 0 and is refused.
    if (comoNumero(ppl_->fieldByName("VENDA_LIBERADA").value()) != 1)
        recusa(TipoMensagem::Aviso, "Este produto não está liberado na tabela de preço ! ");
}

void RegrasItemPedido::pisoCampanhaFifo() {
    // Set again on each run, so a price from an earlier attempt does not linger. 0 means there is
    // no campaign floor.
    precoFifo_ = num("CODIGO_PRODUTO") > 0 && num("ID_CAMPANHA_FIFO") > 0
                     ? comoNumero(ppl_->fieldByName("PRECO_FIFO").value())
                     : 0;
    // Compared at four decimals: 9.99996 against 10 becomes 100000 on both sides and passes.
    // precoUnitarioFinal then raises it to exactly 10.
    if (precoFifo_ > 0 && r4(num("VALOR_UNITARIO")) < r4(precoFifo_)) {
        // Both are typed again.
        item_.fieldByName("QUANTIDADE").clear();
        item_.fieldByName("VALOR_UNITARIO").clear();
        recusa(TipoMensagem::Aviso, "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ " +
                                        quatroCasas(precoFifo_) + " ) !");
    }
}

// Picks one of several price regimes, and the first that applies ends the method: sales below the
// table allowed, the order's discount condition, no table validation, then the base table or the
// table's own minimum. falhaPiso refuses unless the line is in a campaign.
void RegrasItemPedido::pisosDePreco() {
    const auto ppl = [&](const char* c) { return comoNumero(ppl_->fieldByName(c).value()); };
    const double digitado = num("VALOR_UNITARIO");
    const auto pesoNegociado = [&] {
        item_.fieldByName("PESO_MINIMO_NEGOCIADO").setValue(ppl_->fieldByName("PESO_MINIMO_NEGOCIADO").value());
    };
    const auto maximo = [&] {
        tela_.verificaValorMaximoAprovacao(p4(digitado), p4(ppl("PRECO_TABELA")), p4(ppl("PRECO_LIBERADO")),
                                           p4(ppl("PRECO_MAXIMO")));
    };
    // With this parameter on, no floor or ceiling is checked here; only the table price is
    // recorded.
    if (comoNumero(tela_.parametro("ITEM_PEDIDO_ABAIXO_TABELA")) != 0) {
        item_.fieldByName("VALOR_UNITARIO_TABELA").setValue(ppl_->fieldByName("PRECO_MINIMO_TABELA").value());
        return;
    }
    if (comoNumero(tela_.pedido().fieldByName("CONDICAO_DESCONTO_ACRESCER").value()) == 1) {
        // A released price takes the place of the agreed one, even when it is lower. The agreed
        // price counts only when none is released.
        if (ppl("PRECO_LIBERADO") > 0) {
            pesoNegociado();
            if (p4(ppl("PRECO_LIBERADO")) > p4(t4(digitado))) falhaPiso(p4(ppl("PRECO_LIBERADO")));
        } else if (p4(ppl("PRECO_ACORDO")) > p4(t4(digitado))) {
            falhaPiso(p4(ppl("PRECO_ACORDO")));
        }
        // Also reached by a campaign line below the floor, because falhaPiso returns for it.
        maximo();
        return;
    }
    // Leaving here skips the ceiling too, and the table and minimum price columns keep their
    // values.
    if (!tela_.validaTabelaPreco()) return;
    if (ppl("TABELA_PRECO_BASE") != 0) {
        // Calls recusa directly, so a campaign line is refused here as well.
        if (ppl_->fieldByName("SEQUENCIAL_PRODUTO_BASE").isNull())
            recusa(TipoMensagem::Aviso,
                   "O Produto " + comoTexto(item_.fieldByName("CODIGO_PRODUTO").value()) +
                       " não está informado na Tabela Base " + comoTexto(ppl_->fieldByName("NUMERO_TABELA_BASE").value()) +
                       " .Verifique!",
                   "CODIGO_PRODUTO");
        // Being below the base price is not yet a refusal; the released, promotion or table price
        // decides. With base 10 and released 9, a typed 9.50 passes and 8.99 is refused, naming
        // 9,0000.
        if (p4(ppl("PRECO_BASE")) > p4(t4(digitado))) {
            if (ppl("PRECO_LIBERADO") > 0) {
                pesoNegociado();
                if (p4(t4(ppl("PRECO_LIBERADO"))) > p4(t4(digitado))) falhaPiso(p4(t4(ppl("PRECO_LIBERADO"))));
            } else {
                // The promotion is compared with the rounded price, the table price below with the
                // truncated one: 9.99996 reads as 10.0000 here and as 9.9999 there.
                if (ppl("PRECO_PROMOCAO") > 0 && p4(ppl("PRECO_PROMOCAO")) > p4(digitado))
                    falhaPiso(p4(ppl("PRECO_PROMOCAO")));
                if (p4(ppl("PRECO_TABELA")) > p4(t4(digitado))) falhaPiso(p4(ppl("PRECO_TABELA")));
            }
        }
    } else if (p4(ppl("PRECO_MINIMO")) > p4(digitado)) {
        falhaPiso(p4(ppl("PRECO_MINIMO")));
    }
    pesoNegociado();
    item_.fieldByName("VALOR_UNITARIO_TABELA").setValue(ppl_->fieldByName("PRECO_MINIMO_TABELA").value());
    item_.fieldByName("VALOR_UNITARIO_MINIMO").setValue(ppl_->fieldByName("PRECO_MINIMO").value());
    maximo();
}

void RegrasItemPedido::precoTabelaPorComissao() {
    const db::Dataset& h = tela_.pedido();
    const auto tipo =
        db::atMostOne(base_, kTipoComissao, {{"codigo_representante", h.fieldByName("CODIGO_REPRESENTANTE").value()}});
    // Only commission type "O" goes further; for other agents the table price stays as
    // pisosDePreco left it.
    if (!tipo || comoTexto((*tipo)[0]) != "O") return;
    // Runs after pisosDePreco and overwrites the table price it may have set. With "T" the price
    // comes from a query on client, region and payment terms.
    if (comoTexto(tela_.configuracao("VALOR_UNITARIO_TABELA_PRECO")) == "T") {
        const db::Row v = db::one(base_, kValorUnitarioTabela,
                                  {{"tabela", tabelaDoItem()},
                                   {"produto", item_.fieldByName("SEQUENCIAL_PRODUTO").value()},
                                   {"linha", tela_.sequencialLinha()},
                                   {"condicao", h.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                                   {"cliente", h.fieldByName("CODIGO_CLIENTE").value()},
                                   {"regiao", h.fieldByName("SEQUENCIAL_REGIAO_VENDA").value()}});
        item_.fieldByName("VALOR_UNITARIO_TABELA").setValue(v[0]);
    } else {
        // This also fills the column on the paths where pisosDePreco returned without writing it.
        item_.fieldByName("VALOR_UNITARIO_TABELA").setValue(ppl_->fieldByName("PRECO_MINIMO_TABELA").value());
    }
}

double RegrasItemPedido::valorDaAlteracao() {
    const db::Field& total = item_.fieldByName("VALOR_TOTAL");
    // A new line counts in full, an edit only by its difference: a total going from 150 to 120
    // gives -30. A null on either side counts as 0.
    const double v = insercao() ? comoNumero(total.value()) : comoNumero(total.value()) - comoNumero(total.oldValue());
    return orders::ArredondaCasas(2, v);
}

void RegrasItemPedido::limitesCredito(double valor) {
    // An edit that keeps or lowers the total skips the limits, so a client already over the limit
    // can still reduce an order. A new line is checked whatever its value.
    if (!insercao() && valor <= 0) return;
    const std::string tipo = tela_.tipoLimitePedido();
    // Does the work of recusa with the credit box instead of the plain message. It throws, so the
    // first limit exceeded is the only one reported.
    const auto caixa = [&](const char* texto) {
        tela_.caixaAdvertencia(texto);
        if (EditorItemPedido* e = tela_.editor(); e && e->visivel()) e->focaEditAposMensagem();
        throw db::SilentAbort();
    };
    if (tela_.ultrapassouLimiteCredito(valor)) caixa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    // The credit limit applies to both types; after it, "D" checks the day's limit and any other
    // type the order's.
    if (tipo == "D") {
        if (tela_.ultrapassouLimiteDia(valor)) caixa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    } else if (tela_.ultrapassouLimitePedido(valor)) {
        caixa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    }
}

void RegrasItemPedido::produtoNaTabela() {
    if (db::atMostOne(base_, kProdutoNaTabela,
                      {{"sequencial_produto", item_.fieldByName("SEQUENCIAL_PRODUTO").value()},
                       {"sequencial_tabela_preco", tabelaDoItem()}}))
        return;
    recusa(TipoMensagem::Aviso, "Este produto não pertence à esta tabela! ");
}

void RegrasItemPedido::estadoExpedicao() {
    // For other origins the shipped figures are read afresh, and go to 0 when the line has no lot.
    // Under "BO" they are left alone, since refaturamento works them out when the quantity
    // changes.
    if (tela_.origem() != "BO") {
        const auto r = db::atMostOne(base_, kExpedicaoItem,
                                     {{"sequencial_item_pedido", item_.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
        const bool comLote = r && comoNumero((*r)["TEM_ITEM_LOTE"]) > 0;
        item_.fieldByName("QUANTIDADE_EXPEDIDO").setValue(comLote ? (*r)["QUANTIDADE_EXPEDIDO"] : db::Value(0.0));
        item_.fieldByName("QUANTIDADE_PESO").setValue(comLote ? (*r)["QUANTIDADE_PESO"] : db::Value(0.0));
        item_.fieldByName("EXPEDIDO_ITEM").setValue(comLote ? (*r)["EXPEDIDO"] : db::Value(0.0));
    }
    const EditorItemPedido* e = tela_.editor();
    // Raising the quantity above what the editor opened with reopens the line: from 10 to 15 it is
    // no longer fully shipped. Without an editor the comparison is with 0, so a positive quantity
    // reopens it.
    if (num("QUANTIDADE") > (e ? e->quantidade() : 0)) item_.fieldByName("EXPEDIDO_ITEM").setDouble(0);
    if (!tela_.processoSimplificadoExpedicaoManual()) {
        const std::string modo = comoTexto(item_.fieldByName("MODO_EMBARQUE").value());
        // Set last, so mode "B" marks the line as shipped even if the test above has just cleared
        // it. Mode "L" clears the mark only when neither pieces nor weight have gone out.
        if (modo == "B")
            item_.fieldByName("EXPEDIDO_ITEM").setDouble(1);
        else if (modo == "L" && num("QUANTIDADE_EXPEDIDO") == 0 && num("QUANTIDADE_PESO") == 0)
            item_.fieldByName("EXPEDIDO_ITEM").setDouble(0);
    }
}

void RegrasItemPedido::precoUnitarioFinal() {
    db::Field& preco = item_.fieldByName("VALOR_UNITARIO");
    // Compares the raw price, unlike pisoCampanhaFifo, and so catches one that passed there only
    // by rounding.
    if (!semCampanha() && num("VALOR_UNITARIO") < precoFifo_) {
        preco.setDouble(precoFifo_);
    } else {
        preco.setValue(db::one(base_, kValorTruncado, {{"valor", preco.value()}})[0]);
    }
    // Tested after the price was replaced, so it is the value to be stored that must not be zero.
    if (num("VALOR_UNITARIO") == 0) {
        EditorItemPedido* e = tela_.editor();
        // With a hidden editor no column is named, and recusa then leaves the focus alone.
        recusa(TipoMensagem::Erro, "O item está com o valor unitário zerado. Verifique!",
               e && e->visivel() ? "VALOR_UNITARIO" : nullptr);
    }
}

void RegrasItemPedido::produtoFaturamento() {
    const db::Value codigo = item_.fieldByName("CODIGO_PRODUTO_FATURAMENTO").value();
    db::Field& sequencial = item_.fieldByName("SEQUENCIAL_PRODUTO_FATURAMENTO");
    // Without an invoicing code the key is cleared, so that an earlier product's key does not stay
    // behind. A code that is not found gives null too.
    if (codigo.isNull()) {
        sequencial.clear();
        return;
    }
    const auto p = db::atMostOne(base_, kSequencialProduto, {{"codigo_produto", codigo}});
    sequencial.setValue(p ? (*p)[0] : db::Value());
}

void RegrasItemPedido::unidadeFaturamento() {
    const std::string unidade = apara(comoTexto(item_.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").value()));
    // A blank unit means no invoicing unit was chosen, and nothing is checked.
    if (unidade.empty()) return;
    std::string produto = apara(comoTexto(item_.fieldByName("CODIGO_PRODUTO_FATURAMENTO").value()));
    // The conversion is looked up for the invoicing product if there is one, else for the line's
    // own product.
    if (produto.empty()) produto = comoTexto(item_.fieldByName("CODIGO_PRODUTO").value());
    if (db::atMostOne(base_, kUnidadeConversao, {{"unidade", unidade}, {"codigo_produto", produto}})) return;
    recusa(TipoMensagem::Aviso,
           "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade "
           "do cadastro de produto.");
}

void RegrasItemPedido::unidadeCriterio() {
    EditorItemPedido* e = tela_.editor();
    // The rule holds only while the editor shows the invoicing criterion; other saves skip it.
    if (!e || e->vVisualizaCriterioFat() != 1) return;
    if (comoTexto(item_.fieldByName("UNIDADE_MEDIDA_FATURAMENTO").value()) != e->vUnidadeMedida()) return;
    recusa(TipoMensagem::Erro,
           "A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida informada no "
           "folder geral opção \"Tipo de Medida\".",
           "UNIDADE_MEDIDA_FATURAMENTO");
}

void RegrasItemPedido::verificacoesDoEditor() {
    EditorItemPedido* e = tela_.editor();
    if (!e) return;
    e->verificaExpedicao();
    // Throws without a message because the editor has already spoken. The commission is checked
    // only for edits, and not under "BO".
    if (!insercao() && tela_.origem() != "BO" && !e->validaPermissaoUsuario(num("COMISSAO"))) throw db::SilentAbort();
}

void RegrasItemPedido::pedidoAgrupado() {
    if (insercao()) return;
    const EditorItemPedido* e = tela_.editor();
    // The product key and unit price compared here are those earlier steps wrote, not only what
    // was typed. A changed price counts only while the criterion is shown.
    const bool mudouCriterio = mudou("SEQUENCIAL_PRODUTO_FATURAMENTO") || mudou("UNIDADE_MEDIDA_FATURAMENTO") ||
                               mudou("QUANTIDADE_FATURAMENTO") || mudou("VALOR_UNITARIO_FATURAMENTO") ||
                               mudou("SEQUENCIAL_PRODUTO") || mudou("QUANTIDADE") ||
                               (mudou("VALOR_UNITARIO") && e && e->vVisualizaCriterioFat() == 1);
    if (!mudouCriterio || comoTexto(tela_.configuracao("UTILIZA_PEDIDO_PLATAFORMA")) != "1") return;
    const db::Value pedido = item_.fieldByName("SEQUENCIAL_PEDIDO").value();
    // A platform order is locked only when it has both a distribution and an invoice; any other
    // order is locked as soon as the grouping query finds it.
    if (comoNumero(tela_.pedido().fieldByName("PEDIDO_PLATAFORMA").value()) == 1) {
        const db::Row r = db::one(base_, kAgrupamentoPlataforma, {{"sequencial_pedido", pedido}});
        if (comoNumero(r["TEM_DISTRIBUICAO"]) != 0 && comoNumero(r["TEM_NOTA"]) == 1)
            recusa(TipoMensagem::Erro,
                   "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!");
    } else if (db::atMostOne(base_, kPedidoAgrupado, {{"sequencial_pedido", pedido}})) {
        recusa(TipoMensagem::Erro,
               "Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário Desfazer o "
               "Agrupamento para efetuar a alteração!");
    }
}

void RegrasItemPedido::pedidoFaturado() {
    // The order's state is read from the database and not from the header on screen. The check
    // covers new lines as well as edits.
    const auto r =
        db::atMostOne(base_, kSituacaoPedido, {{"sequencial_pedido", item_.fieldByName("SEQUENCIAL_PEDIDO").value()}});
    if (r && comoTexto((*r)[0]) == "F") recusa(TipoMensagem::Erro, "Alteração não permitida! O Pedido já foi faturado!");
}

void RegrasItemPedido::refaturamento() {
    if (tela_.origem() != "BO" || !mudou("QUANTIDADE")) return;
    const double q = num("QUANTIDADE"), pesoBruto = num("PESO_BRUTO");
    // Both spellings are accepted because ajustesFinais turns "KG" into "P" only at the end of the
    // save.
    if (comoTexto(item_.fieldByName("TIPO_UNIDADE_MEDIDA").value()) == "P" ||
        comoTexto(item_.fieldByName("TIPO_UNIDADE_MEDIDA").value()) == "KG") {
        item_.fieldByName("QUANTIDADE_PESO").setDouble(q);
        // The typed figure is a weight, so pieces are derived from it: 250 at 12.5 each gives 20.
        // A gross weight of 0 gives 0 pieces instead of a division by zero.
        item_.fieldByName("QUANTIDADE_EXPEDIDO").setDouble(pesoBruto != 0 ? orders::arredondaInteiro(q / pesoBruto) : 0);
    } else {
        item_.fieldByName("QUANTIDADE_EXPEDIDO").setDouble(q);
        const double embalagem = num("QUANTIDADE_EMBALAGEM");
        // Unit code "P" multiplies directly, so 20 at 1.5 weigh 30. Other codes take the gross
        // weight as that of a package: 120 pieces at 6 per package of 12 weigh 60. A package size
        // of 0 gives 0.
        item_.fieldByName("QUANTIDADE_PESO")
            .setDouble(comoTexto(item_.fieldByName("CODIGO_UNIDADE_MEDIDA").value()) == "P"
                           ? q * pesoBruto
                           : (embalagem != 0 ? q * pesoBruto / embalagem : 0));
    }
    const db::Row r = db::one(base_, kPesoBrutoRefaturar,
                              {{"p_sequencial_produto", item_.fieldByName("SEQUENCIAL_PRODUTO").value()},
                               {"p_peso_refaturar", q},
                               {"p_quantidade_refaturar", item_.fieldByName("QUANTIDADE_EXPEDIDO").value()}});
    // A null or zero answer keeps the gross weight already stored.
    if (comoNumero(r[0]) > 0) item_.fieldByName("QUANTIDADE_PESO_BRUTO").setValue(r[0]);
}

void RegrasItemPedido::itensPorNota() {
    const double limite = tela_.totalItensNota();
    if (tela_.codigoPaisEmpresa() != 5860 || limite <= 0) return;
    // limiteItensPedido has already locked the order when it has a limit, so the lock is taken
    // here only when that step was skipped.
    if (insercao() && tela_.limiteItensPedido() <= 0)
        db::run(base_, kTravaPedidoItens, {{"sequencial_pedido", item_.fieldByName("SEQUENCIAL_PEDIDO").value()}});
    const db::Row r = db::one(base_, kQuantidadeItensNota,
                              {{"sequencial_pedido", item_.fieldByName("SEQUENCIAL_PEDIDO").value()},
                               {"sequencial_item_pedido", item_.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
    // The limit itself is still allowed: with 50, a result of 50 passes and 51 is refused.
    if (comoNumero(r[0]) > limite)
        recusa(TipoMensagem::Erro,
               "Este pedido excedeu o total de " + numeroTexto(limite) + " itens! Por favor, gere um novo pedido! ");
}

void RegrasItemPedido::dadosDoCliente() {
    if (tela_.exigeInfPedidoCompraXML() == 1) {
        // An empty item number reads as 0 and is refused like a typed 0; the product code below
        // must hold more than blanks.
        if (num("CODIGO_ITEM_PEDIDO_CLIENTE") <= 0)
            recusa(TipoMensagem::Aviso, "ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!",
                   "CODIGO_ITEM_PEDIDO_CLIENTE");
        if (apara(comoTexto(item_.fieldByName("CODIGO_PRODUTO_CLIENTE").value())).empty())
            recusa(TipoMensagem::Aviso,
                   "ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!",
                   "CODIGO_PRODUTO_CLIENTE");
    }
    // The auxiliary quantity is demanded only for shipping mode "B", and only when the setting is
    // 1.
    if (tela_.exigeInfQtdeAuxiliar() == 1 && comoTexto(item_.fieldByName("MODO_EMBARQUE").value()) == "B" &&
        num("QUANTIDADE_AUXILIAR") <= 0)
        recusa(TipoMensagem::Aviso, "ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!",
               "QUANTIDADE_AUXILIAR");
}

void RegrasItemPedido::ajustesFinais() {
    db::Field& unidade = item_.fieldByName("TIPO_UNIDADE_MEDIDA");
    // A copy taken before the unit is rewritten, so the tests below all look at the original
    // spelling.
    const std::string u = comoTexto(unidade.value());
    // The weight average is the line editor's; without one the stored average stays.
    if ((u == "P" || u == "KG") && tela_.editor())
        item_.fieldByName("PESO_MEDIO_ESTOQUE").setDouble(tela_.editor()->xPeso());
    // The count and weight found by contagemEPeso reach the row only now, after the last check
    // that could refuse the line.
    item_.fieldByName("QUANTIDADE_ITEM").setDouble(contagem_);
    item_.fieldByName("PESO_ITEM").setDouble(peso_);
    // "KG" is stored as "P" and "UN" as "U"; other units stay as they are.
    if (u == "KG") unidade.setText("P");
    if (u == "UN") unidade.setText("U");
}

}  // namespace ordax::order_lines
