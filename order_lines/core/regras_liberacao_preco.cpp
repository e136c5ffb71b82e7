/*
 * Judges, finds and fills in price releases, which let an order line be sold at a released price.
 * The free functions weigh a discount against the user's ranges and build or look up the release
 * of an order line. The class works on one release record: it fills a new one, reacts as the user
 * leaves each box by looking up keys, names, tables and prices, and checks everything again before
 * the save. A refusal shows a message and then throws db::SilentAbort, so the code after it does
 * not run.
 */
#include "order_lines/core/regras_liberacao_preco.h"

#include <QString>

#include "order_lines/core/liberacao_preco_sql.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

namespace {

// Reads a nullable number with null as 0, so flags and amounts can be compared without a null
// test. Code that must tell null from 0 has to test the field itself.
double valorOuZeroLiberacao(const db::Value& v) {
    return v.isNull() ? 0 : v.asDouble();
}

// Turns a code that may arrive as text or as a number into text. Text is kept as it is, so "007"
// keeps its zeros; a whole number loses its decimals, so 15.0 becomes "15"; null becomes the empty
// string.
std::string textoDeLib(const db::Value& v) {
    if (v.isNull()) return {};
    if (v.kind() == db::ValueKind::Text) return v.asString();
    const double d = v.asDouble();
    if (d == static_cast<double>(static_cast<int64_t>(d))) return std::to_string(static_cast<int64_t>(d));
    return v.asString();
}

// A percentage as plain text with a decimal comma and no fixed decimals ("12,5", "2").
std::string percentualTextoLib(double p) {
    // Fifteen significant digits hide the binary tail of a double, and the 'g' format drops
    // trailing zeros.
    return QString::number(p, 'g', 15).replace('.', ',').toStdString();
}

}  // namespace

// Measures the discount once as an amount and once as a percentage, then accepts it at the first
// range that holds the measure of its own type. From 10 to 8.75 the amount is 1.25 and the
// percentage 12.5, so a "V" range of 0 to 2 accepts it while a percentage range of 0 to 10 does
// not.
AlcadaLiberacao avaliaAlcada(double precoAnterior, double precoLiberado, const std::vector<FaixaLiberacao>& faixas,
                             bool permiteForaDaFaixa) {
    AlcadaLiberacao a;
    // An equal or higher released price is no discount, so the ranges and the permission are not
    // looked at.
    if (!(precoAnterior > precoLiberado)) return a;
    a.desconto = true;
    // Both measures are rounded to two places before the comparison, so binary noise cannot push a
    // discount just past a range's limit.
    const double valor = orders::ArredondaCasas(2, precoAnterior - precoLiberado);
    const double percentual = orders::ArredondaCasas(2, (precoAnterior - precoLiberado) / precoAnterior * 100);
    // A user with no ranges can discount only through the out-of-range permission, and the refusal
    // is a fixed text because there is no range to word it by.
    if (faixas.empty()) {
        if (permiteForaDaFaixa) {
            a.foraDaAlcada = true;
        } else {
            a.permitida = false;
            a.recusa = kSemPermissaoLiberacao;
        }
        return a;
    }
    for (const FaixaLiberacao& faixa : faixas) {
        // Any type other than "V", an empty one included, is compared as a percentage. Both limits
        // belong to the range.
        const double medida = faixa.tipo == "V" ? valor : percentual;
        if (faixa.minimo <= medida && medida <= faixa.maximo) return a;
    }
    if (permiteForaDaFaixa) {
        a.foraDaAlcada = true;
        return a;
    }
    a.permitida = false;
    // The last range's type alone words the refusal: "V" shows the released price with four
    // decimals, anything else the discount percentage. The order of the rows therefore shows in
    // the message. The empty list has already returned, so back() has an element.
    const FaixaLiberacao& ultima = faixas.back();
    a.recusa = "Usuário não tem permissão de liberação de preço de " +
               (ultima.tipo == "V" ? "R$ " + db::formatNumber(precoLiberado, "##,###,##0.0000")
                                   : percentualTextoLib(percentual) + "%");
    return a;
}

// Keeps the statement's row order, which avaliaAlcada relies on for its refusal text. A null limit
// becomes 0 and a null type the empty string, which is then judged as a percentage.
std::vector<FaixaLiberacao> leFaixasLiberacao(db::Connection& c) {
    std::vector<FaixaLiberacao> faixas;
    for (const db::Row& r : db::all(c, kFaixasLiberacaoUsuario))
        faixas.push_back({valorOuZeroLiberacao(r["PERCENTUAL_MINIMO"]), valorOuZeroLiberacao(r["PERCENTUAL_MAXIMO"]),
                          r["TIPO_FAIXA"].isNull() ? std::string() : r["TIPO_FAIXA"].asString()});
    return faixas;
}

bool lePermissaoForaDaFaixa(db::Connection& c) {
    return valorOuZeroLiberacao(db::one(c, kPermissaoForaFaixa)[0]) != 0;
}

// The price is lowered only when the agreement's flag is on: 50 with a discount of 4 gives 48.
// Otherwise it passes through unrounded.
double valorTabelaAcordo(bool acrescido, double desconto, double preco) {
    return acrescido ? orders::ArredondaCasas(2, preco - preco * desconto / 100) : preco;
}

// Picks the quantity by the order's kind of negotiated quantity: "P" takes the planned one, "I"
// the line's, and null or any other kind gives 0. Both novaLiberacaoDoItem and liberacaoDoItem go
// through here; if one of them chose differently, a stored release would no longer be found.
double quantidadeLiberacaoItem(const PedidoParaLiberacao& p) {
    const std::string tipo = p.tipoQtdeNegociada.isNull() ? std::string() : p.tipoQtdeNegociada.asString();
    if (tipo == "P") return valorOuZeroLiberacao(p.quantidadePrevista);
    if (tipo == "I") return valorOuZeroLiberacao(p.quantidadeItemFator);
    return 0;
}

// Builds the starting values of a release from the order line, with empty numbers as 0 and codes
// as text. The client and representative are taken from the entity codes, and the line's unit
// price becomes the released price.
TLiberacaoTelaPedido novaLiberacaoDoItem(const PedidoParaLiberacao& p) {
    TLiberacaoTelaPedido e;
    e.CODIGO_CLIENTE = valorOuZeroLiberacao(p.codigoEntidadeCliente);
    e.CODIGO_EMPRESA = valorOuZeroLiberacao(p.codigoEmpresa);
    e.CODIGO_REPRESENTANTE = valorOuZeroLiberacao(p.codigoEntidadeRepresentante);
    e.SEQUENCIAL_TABELA_PRECO = valorOuZeroLiberacao(p.sequencialTabelaPreco);
    e.NUMERO_TABELA = textoDeLib(p.numeroTabela);
    e.CODIGO_PRODUTO = textoDeLib(p.codigoProduto);
    e.PRECO_LIBERADO = valorOuZeroLiberacao(p.valorUnitario);
    e.DATA = p.dataEmissao;
    e.SEQUENCIAL_ITEM_PEDIDO = valorOuZeroLiberacao(p.sequencialItemPedido);
    e.PESO_MINIMO_LIBERACAO = quantidadeLiberacaoItem(p);
    e.SEQUENCIAL_CONDICAO_PAGAMENTO = valorOuZeroLiberacao(p.sequencialCondicaoPagamento);
    e.CODIGO_CONDICAO_PAGAMENTO = textoDeLib(p.codigoCondicaoPagamento);
    return e;
}

// Returns the first column of the first release found for the line, or nullopt when there is none.
std::optional<double> liberacaoDoItem(db::Connection& c, const PedidoParaLiberacao& p) {
    // Looked up by the quantity a new release of the line stores, so a release made here is found
    // again whatever the order's kind of negotiated quantity.
    const db::Value data = p.dataEmissao.isNull() ? db::Value() : db::Value(p.dataEmissao.asDateTime().date());
    const db::Rows r = db::all(c, kLiberacaoDoItem,
                               {{"CODIGO_CLIENTE", p.codigoCliente},
                                {"CODIGO_REPRESENTANTE", p.codigoRepresentante},
                                {"SEQUENCIAL_TABELA_PRECO", p.sequencialTabelaPreco},
                                {"SEQUENCIAL_PRODUTO", p.sequencialProduto},
                                {"CODIGO_EMPRESA", p.codigoEmpresa},
                                {"DATA_VENCIMENTO", data},
                                {"QUANTIDADE", db::Value(quantidadeLiberacaoItem(p))},
                                {"SEQUENCIAL_ITEM_PEDIDO", p.sequencialItemPedido}});
    if (r.empty()) return std::nullopt;
    return r[0][0].asDouble();
}

bool RegrasLiberacaoPreco::editando() const {
    return q_.editing();
}

// Shows the text as an error or as a warning and then throws, so it does not return. Callers count
// on that: several read the looked-up row straight after the call without a further test.
void RegrasLiberacaoPreco::recusa(const std::string& texto, bool comoErro) {
    if (comoErro)
        tela_.erro(texto);
    else
        tela_.aviso(texto);
    throw db::SilentAbort();
}

// Gives a new release its number, company, server date, zeroed flags and user. The date comes from
// the server so that the workstation's clock has no say.
void RegrasLiberacaoPreco::preencheNovo() {
    f("ID_LIBERACAO_PRECO").setDouble(tela_.proximoSequencial("ORDAX_VEN.SQ_LIBERACAO_PRECO"));
    f("CODIGO_EMPRESA").setValue(tela_.empresa());
    f("DATA_VENCIMENTO").setDate(tela_.dataHoraServidor().date());
    for (const char* c : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"}) f(c).setInt(0);
    f("USUARIO").setText(tela_.usuarioBanco());
    const db::Value metodo = tela_.calculoFaturamento();
    // Only under "METODO_C" does a new release start with the client, representative, table and
    // payment condition of the company's last one; with no earlier release those boxes stay as
    // they are.
    if (metodo.isNull() || metodo.asString() != "METODO_C") return;
    const auto ultima = db::atMostOne(base_, kUltimaLiberacao, {{"CODIGO_EMPRESA", tela_.empresa()}});
    if (!ultima) return;
    for (const char* c : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO",
                          "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_ENTIDADE_REPRESENTANTE", "REPRESENTANTE",
                          "CODIGO_ENTIDADE_CLIENTE", "CLIENTE", "NUMERO_TABELA", "TABELA_PRECO", "CONDICAO_PAGAMENTO",
                          "CODIGO_CONDICAO_PAGAMENTO"})
        f(c).setValue((*ultima)[c]);
}

// Runs the checks before a save and stops at the first refusal, since each one leaves by an
// exception.
void RegrasLiberacaoPreco::validaGravacao() {
    entidadesAtivas();
    produtoInformado();
    precoLiberadoInformado();
    // Cleared before the range check, which only ever sets it to 1; otherwise a release corrected
    // to a permitted price would keep the mark of its earlier save.
    f("LIBERADO_PRECO_FORA_ALCADA").setInt(0);
    // The discount is judged against the table price the release will store, so the table and its
    // price come first; every release, whatever range accepted it, is then checked against its
    // condition and quantity.
    tabelaPermitida();
    precoAnterior();
    alcadaDoUsuario();
    condicaoDaTabela();
    quantidadePrevistaExigida();
}

std::optional<db::Row> RegrasLiberacaoPreco::entidade(const db::Value& codigo) {
    return db::atMostOne(base_, kEntidadeLiberacao, {{"CODIGO_ENTIDADE", codigo}});
}

// An empty or zero code is skipped. An entity that is not found, or whose ATIVA is null, is
// refused with the same message as an inactive one.
void RegrasLiberacaoPreco::entidadesAtivas() {
    const std::pair<const char*, const char*> partes[] = {{"CODIGO_ENTIDADE_CLIENTE", kClienteInativoLiberacao},
                                                          {"CODIGO_ENTIDADE_REPRESENTANTE", kAgenteInativoLiberacao}};
    for (const auto& [campo, mensagem] : partes) {
        const db::Value codigo = f(campo).value();
        if (codigo.isNull() || codigo.asDouble() == 0) continue;
        const auto e = entidade(codigo);
        if (!e || valorOuZeroLiberacao((*e)["ATIVA"]) == 0) recusa(mensagem, true);
    }
}

// The message, focus and throw are written out because recusa would throw before the focus could
// move. precoLiberadoInformado does the same for its own box.
void RegrasLiberacaoPreco::produtoInformado() {
    if (!f("SEQUENCIAL_PRODUTO").isNull()) return;
    tela_.erro(kSemProdutoLiberacao);
    tela_.focaProduto();
    throw db::SilentAbort();
}

void RegrasLiberacaoPreco::precoLiberadoInformado() {
    if (!f("PRECO_LIBERADO").isNull()) return;
    tela_.erro(kSemPrecoLiberado);
    tela_.focaPrecoLiberado();
    throw db::SilentAbort();
}

// Applies avaliaAlcada to the prices in the record and must run after precoAnterior has set the
// one to compare with. Without a discount it returns before reading the ranges and leaves USUARIO
// alone; an accepted discount is signed with the connected user.
void RegrasLiberacaoPreco::alcadaDoUsuario() {
    const double anterior = valorOuZeroLiberacao(f("PRECO_ANTERIOR").value());
    const double liberado = valorOuZeroLiberacao(f("PRECO_LIBERADO").value());
    if (!(anterior > liberado)) return;
    const AlcadaLiberacao a = avaliaAlcada(anterior, liberado, leFaixasLiberacao(base_), lePermissaoForaDaFaixa(base_));
    if (!a.permitida) recusa(a.recusa, false);
    f("USUARIO").setText(tela_.usuarioBanco());
    if (a.foraDaAlcada) f("LIBERADO_PRECO_FORA_ALCADA").setInt(1);
}

// Checks the table by its number, with the same lookup as saiTabela, but only to refuse: no field
// is written here.
void RegrasLiberacaoPreco::tabelaPermitida() {
    const auto t = db::atMostOne(base_, kTabelaLiberacao,
                                 {{"NUMERO_TABELA", db::Value(textoDeLib(f("NUMERO_TABELA").value()))},
                                  {"DESCENTRALIZADA", db::Value(int64_t(tela_.tabelaDescentralizada() ? 1 : 0))},
                                  {"CODIGO_EMPRESA", f("CODIGO_EMPRESA").value()}});
    if (!t) recusa(kTabelaNaoPermitida, true);
}

// Refreshes the table price and cost on an insert, or on an edit that changed the product or the
// table. Any other edit keeps the stored prices, so a later change in the price table does not
// alter what an old release was judged against.
void RegrasLiberacaoPreco::precoAnterior() {
    const bool inserindo = q_.state() == db::DatasetState::Insert;
    // Going from empty to filled or back counts as a change. Two empty values do not, and the
    // numbers are compared only when both exist.
    auto mudou = [this](const char* c) {
        const db::Field& campo = f(c);
        const db::Value antes = campo.oldValue();
        if (antes.isNull() != campo.isNull()) return true;
        return !antes.isNull() && antes.asDouble() != campo.asDouble();
    };
    if (!inserindo && !(q_.state() == db::DatasetState::Edit &&
                        (mudou("SEQUENCIAL_PRODUTO") || mudou("SEQUENCIAL_TABELA_PRECO"))))
        return;
    // The quantity takes part in the price lookup only when the table varies by units sold: with
    // the flag at 1 and a quantity of 500 it sends 500, with the flag at 0 it sends 0.
    const double unidade =
        valorOuZeroLiberacao(f("VARIACAO_UNIDADE_VENDIDA").value()) == 1 ? valorOuZeroLiberacao(f("PESO_MINIMO_LIBERACAO").value())
                                                                        : 0;
    const auto preco = db::atMostOne(base_, kPrecoTabelaLiberacao,
                                     {{"SEQUENCIAL_TABELA_PRECO", f("SEQUENCIAL_TABELA_PRECO").value()},
                                      {"SEQUENCIAL_PRODUTO", f("SEQUENCIAL_PRODUTO").value()},
                                      {"SEQUENCIAL_CONDICAO_PAGAMENTO", f("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                                      {"UNIDADE", db::Value(unidade)}});
    // With no price row both stored prices stay as they were.
    if (!preco) return;
    f("PRECO_ANTERIOR").setValue((*preco)["PRECO"]);
    f("PRECO_CUSTO_ANTERIOR").setValue((*preco)["PRECO_CUSTO"]);
}

// A table found by kTabelaPorUnidade takes no payment condition, so the key is cleared and the
// check skipped. For other tables the condition must be allowed for this client and table
// together.
void RegrasLiberacaoPreco::condicaoDaTabela() {
    if (db::atMostOne(base_, kTabelaPorUnidade, {{"SEQUENCIAL_TABELA_PRECO", f("SEQUENCIAL_TABELA_PRECO").value()}})) {
        f("SEQUENCIAL_CONDICAO_PAGAMENTO").clear();
        return;
    }
    if (!db::atMostOne(base_, kCondicaoPermitida,
                       {{"CODIGO_CLIENTE", f("CODIGO_CLIENTE").value()},
                        {"SEQUENCIAL_CONDICAO_PAGAMENTO", f("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                        {"SEQUENCIAL_TABELA_PRECO", f("SEQUENCIAL_TABELA_PRECO").value()}}))
        recusa(kCondicaoNaoCadastradaTabela, false);
}

// A table that varies by units sold needs a quantity above zero; an empty one counts as 0 and is
// refused.
void RegrasLiberacaoPreco::quantidadePrevistaExigida() {
    if (valorOuZeroLiberacao(f("VARIACAO_UNIDADE_VENDIDA").value()) == 1 &&
        !(valorOuZeroLiberacao(f("PESO_MINIMO_LIBERACAO").value()) > 0))
        recusa(kExigeQuantidadePrevista, true);
}

// --- the editor's exits ---

void RegrasLiberacaoPreco::saiEntidade(const std::string& texto, bool cliente) {
    const char* codigo = cliente ? "CODIGO_CLIENTE" : "CODIGO_REPRESENTANTE";
    const char* nome = cliente ? "CLIENTE" : "REPRESENTANTE";
    if (texto.empty()) {
        f(codigo).clear();
        f(nome).clear();
    } else if (texto != "0" && tela_.dadosAlterados()) {
        const db::Value digitado = f(cliente ? "CODIGO_ENTIDADE_CLIENTE" : "CODIGO_ENTIDADE_REPRESENTANTE").value();
        const auto e = entidade(digitado);
        const db::Value chave = e ? (*e)[codigo] : db::Value();
        // The key is null both when the entity does not exist and when it exists without being a
        // client or representative. Past this refusal e holds a row, which the next lines read.
        if (chave.isNull()) recusa(cliente ? kClienteNaoCadastradoLiberacao : kRepresentanteNaoCadastrado, false);
        f(codigo).setValue(chave);
        f(nome).setValue((*e)["FANTASIA"]);
        // The key and name are already in the record when an inactive entity is refused;
        // entidadesAtivas tests the entity code again at the save.
        if (valorOuZeroLiberacao((*e)["ATIVA"]) == 0)
            recusa(cliente ? kClienteInativoLiberacao : kAgenteInativoLiberacao, true);
    }
    sugereTabelaCondicao();
}

void RegrasLiberacaoPreco::saiRepresentante(const std::string& texto) {
    saiEntidade(texto, false);
}

void RegrasLiberacaoPreco::saiCliente(const std::string& texto) {
    saiEntidade(texto, true);
}

// Looks up the typed table and returns which boxes it opens. nullopt means that no lookup was
// made, because the text was empty or "0" or nothing had changed, so it says nothing about those
// boxes.
std::optional<TabelaLiberacao> RegrasLiberacaoPreco::saiTabela(const std::string& texto) {
    if (texto.empty()) {
        f("SEQUENCIAL_TABELA_PRECO").clear();
        f("TABELA_PRECO").clear();
        return std::nullopt;
    }
    if (texto == "0" || !tela_.dadosAlterados()) return std::nullopt;
    const auto t = db::atMostOne(base_, kTabelaLiberacao,
                                 {{"NUMERO_TABELA", db::Value(texto)},
                                  {"DESCENTRALIZADA", db::Value(int64_t(tela_.tabelaDescentralizada() ? 1 : 0))},
                                  {"CODIGO_EMPRESA", f("CODIGO_EMPRESA").value()}});
    if (!t) recusa(kTabelaNaoCadastrada, false);
    f("SEQUENCIAL_TABELA_PRECO").setValue((*t)["SEQUENCIAL_TABELA_PRECO"]);
    f("TABELA_PRECO").setValue((*t)["DESCRICAO"]);
    TabelaLiberacao r;
    // A table priced "UN" closes the payment condition; a null price type leaves it open.
    r.condicaoAtiva = (*t)["TIPO_PRECO"].isNull() || (*t)["TIPO_PRECO"].asString() != "UN";
    r.quantidadeAtiva = valorOuZeroLiberacao((*t)["VARIACAO_UNIDADE_VENDIDA"]) == 1;
    return r;
}

// Resolves the typed code and then checks the condition against the client and table. The check
// also runs when the lookup was skipped, because the client or table may have changed since the
// condition was chosen.
void RegrasLiberacaoPreco::saiCondicao(const std::string& texto) {
    if (texto.empty()) {
        limpaCondicao();
        return;
    }
    if (f("CODIGO_CONDICAO_PAGAMENTO").isNull()) return;
    if (texto != "0" && tela_.dadosAlterados()) {
        const auto c = db::atMostOne(base_, kCondicaoPorCodigo, {{"CODIGO_CONDICAO_PAGAMENTO", db::Value(texto)}});
        // An unknown code empties the key and description instead of keeping those of the previous
        // condition, and the check below then runs with an empty key.
        f("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(c ? (*c)["SEQUENCIAL_CONDICAO_PAGAMENTO"] : db::Value());
        f("CONDICAO_PAGAMENTO").setValue(c ? (*c)["DESCRICAO"] : db::Value());
    }
    if (!db::atMostOne(base_, kCondicaoPermitida,
                       {{"CODIGO_CLIENTE", f("CODIGO_CLIENTE").value()},
                        {"SEQUENCIAL_CONDICAO_PAGAMENTO", f("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                        {"SEQUENCIAL_TABELA_PRECO", f("SEQUENCIAL_TABELA_PRECO").value()}})) {
        // Written out instead of calling recusa, which would throw before the rejected condition
        // could be cleared.
        tela_.aviso(kCondicaoNaoCadastradaTabela);
        limpaCondicao();
        throw db::SilentAbort();
    }
}

// Code, description and key are cleared together so that none of them is left describing a
// condition the others no longer hold.
void RegrasLiberacaoPreco::limpaCondicao() {
    for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
        f(c).clear();
}

// Switches the planned quantity on or off. The flag written here is the one that the price lookups
// and quantidadePrevistaExigida read to decide whether the quantity counts.
void RegrasLiberacaoPreco::ativaQuantidadePrevista(bool ativa) {
    if (!editando()) return;
    // A stored release keeps its quantity: its table cannot change any more, and the order line
    // finds its release again by that quantity.
    if (!ativa && q_.state() == db::DatasetState::Insert) f("PESO_MINIMO_LIBERACAO").clear();
    f("VARIACAO_UNIDADE_VENDIDA").setInt(ativa ? 1 : 0);
}

// Ends in saiData because the table price depends on the product. Unlike the client and table
// boxes, it looks the code up without asking whether the data changed.
void RegrasLiberacaoPreco::saiProduto(const std::string& texto) {
    if (texto.empty()) {
        f("SEQUENCIAL_PRODUTO").clear();
        f("PRODUTO").clear();
    } else {
        const auto p = db::atMostOne(base_, kProdutoLiberacao, {{"CODIGO_PRODUTO", db::Value(texto)}});
        if (!p) recusa(kProdutoNaoCadastrado, false);
        f("SEQUENCIAL_PRODUTO").setValue((*p)["SEQUENCIAL_PRODUTO"]);
        f("PRODUTO").setValue((*p)["DESCRICAO"]);
    }
    saiData();
}

// Shows the table price while a new release is being typed; a stored one is left alone.
// precoAnterior repeats the lookup at the save, but VENDA_LIBERADA is taken only here.
void RegrasLiberacaoPreco::saiData() {
    if (q_.state() != db::DatasetState::Insert) return;
    const double unidade = valorOuZeroLiberacao(f("VARIACAO_UNIDADE_VENDIDA").value()) == 1
                               ? valorOuZeroLiberacao(f("PESO_MINIMO_LIBERACAO").value())
                               : 0;
    const auto preco = db::atMostOne(base_, kPrecoTabelaLiberacao,
                                     {{"SEQUENCIAL_TABELA_PRECO", f("SEQUENCIAL_TABELA_PRECO").value()},
                                      {"SEQUENCIAL_PRODUTO", f("SEQUENCIAL_PRODUTO").value()},
                                      {"SEQUENCIAL_CONDICAO_PAGAMENTO", f("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                                      {"UNIDADE", db::Value(unidade)}});
    if (!preco) return;
    f("PRECO_ANTERIOR").setValue((*preco)["PRECO"]);
    f("PRECO_CUSTO_ANTERIOR").setValue((*preco)["PRECO_CUSTO"]);
    f("VENDA_LIBERADA").setValue((*preco)["VENDA_LIBERADA"]);
}

// Gives the verdict of alcadaDoUsuario early, as a warning only: it writes no field and does not
// throw, so typing can go on. The refusal itself comes at the save.
void RegrasLiberacaoPreco::avisaAlcada() {
    const double anterior = valorOuZeroLiberacao(f("PRECO_ANTERIOR").value());
    const double liberado = valorOuZeroLiberacao(f("PRECO_LIBERADO").value());
    if (!(anterior > liberado)) return;
    const AlcadaLiberacao a = avaliaAlcada(anterior, liberado, leFaixasLiberacao(base_), lePermissaoForaDaFaixa(base_));
    if (!a.permitida) tela_.aviso(a.recusa);
}

// Waits until both entity codes are filled. The table goes first because the conditions are looked
// up by the table key it may have just set.
void RegrasLiberacaoPreco::sugereTabelaCondicao() {
    if (f("CODIGO_ENTIDADE_REPRESENTANTE").isNull() || f("CODIGO_ENTIDADE_CLIENTE").isNull()) return;
    sugereTabelaPreco();
    sugereCondicaoPagamento();
}

// The client's first table replaces whatever the record holds. The representative's table is a
// fallback, used only when no table number stands and the lookup returns exactly one; with two or
// more the choice is left to the user.
void RegrasLiberacaoPreco::sugereTabelaPreco() {
    const db::Value descentralizada(int64_t(tela_.tabelaDescentralizada() ? 1 : 0));
    auto toma = [this](const db::Row& t) {
        f("SEQUENCIAL_TABELA_PRECO").setValue(t["SEQUENCIAL_TABELA_PRECO"]);
        f("NUMERO_TABELA").setValue(t["NUMERO_TABELA"]);
        f("TABELA_PRECO").setValue(t["DESCRICAO"]);
    };
    const db::Rows doCliente = db::all(base_, kTabelasDoCliente,
                                       {{"CODIGO_CLIENTE", f("CODIGO_CLIENTE").value()},
                                        {"DESCENTRALIZADA", descentralizada},
                                        {"CODIGO_EMPRESA", f("CODIGO_EMPRESA").value()}});
    if (!doCliente.empty()) toma(doCliente[0]);
    if (!f("NUMERO_TABELA").isNull() || f("CODIGO_REPRESENTANTE").isNull()) return;
    const db::Rows doAgente = db::all(base_, kTabelasDoRepresentante,
                                      {{"CODIGO_REPRESENTANTE", f("CODIGO_REPRESENTANTE").value()},
                                       {"DESCENTRALIZADA", descentralizada},
                                       {"CODIGO_EMPRESA", f("CODIGO_EMPRESA").value()}});
    if (doAgente.size() == 1) toma(doAgente[0]);
}

// Fills code, description and key from one lookup. If the code is not found it stays in the box
// with the other two empty.
void RegrasLiberacaoPreco::tomaCondicao(const std::string& codigo) {
    f("CODIGO_CONDICAO_PAGAMENTO").setText(codigo);
    const auto c = db::atMostOne(base_, kCondicaoPorCodigo, {{"CODIGO_CONDICAO_PAGAMENTO", db::Value(codigo)}});
    f("CONDICAO_PAGAMENTO").setValue(c ? (*c)["DESCRICAO"] : db::Value());
    f("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(c ? (*c)["SEQUENCIAL_CONDICAO_PAGAMENTO"] : db::Value());
}

// Takes a condition only when the choice is clear. A single row is taken whatever its PRINCIPAL;
// of three rows marked 1, 0, 0 the first is taken; of two marked 0, 0 none is, and the record
// keeps its condition.
void RegrasLiberacaoPreco::sugereCondicaoPagamento() {
    const db::Rows condicoes = db::all(base_, kCondicoesPermitidas,
                                       {{"CODIGO_CLIENTE", f("CODIGO_CLIENTE").value()},
                                        {"SEQUENCIAL_TABELA_PRECO", f("SEQUENCIAL_TABELA_PRECO").value()}});
    if (condicoes.empty()) return;
    // The principal ones come first.
    if (condicoes.size() == 1 || valorOuZeroLiberacao(condicoes[0]["PRINCIPAL"]) == 1)
        tomaCondicao(textoDeLib(condicoes[0]["CODIGO_CONDICAO_PAGAMENTO"]));
}

// Looks up the commercial agreement for the record's client, representative and condition and the
// current company. Empty keys are sent as 0 rather than null, and fractions are cut off. nullopt
// means no agreement, which differs from one with a discount of 0.
std::optional<AcordoLiberacao> RegrasLiberacaoPreco::acordoComercial() {
    auto inteiroOuZero = [](const db::Value& v) { return db::Value(int64_t(v.isNull() ? 0 : v.asDouble())); };
    const auto a = db::atMostOne(base_, kAcordoComercialLiberacao,
                                 {{"p_codigo_cliente", inteiroOuZero(f("CODIGO_CLIENTE").value())},
                                  {"p_codigo_representante", inteiroOuZero(f("CODIGO_REPRESENTANTE").value())},
                                  {"p_condicao_pagamento", inteiroOuZero(f("SEQUENCIAL_CONDICAO_PAGAMENTO").value())},
                                  {"p_codigo_empresa", inteiroOuZero(tela_.empresa())}});
    if (!a) return std::nullopt;
    return AcordoLiberacao{valorOuZeroLiberacao((*a)["DESCONTO_FIXO"]),
                           valorOuZeroLiberacao((*a)["DESCONTO_ACRESCIDO"]) == 1};
}

}  // namespace ordax::order_lines
