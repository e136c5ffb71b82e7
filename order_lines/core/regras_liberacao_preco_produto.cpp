/*
 * Drives a price-release sheet from the typed header codes down to the stored releases. In the
 * header, an exit looks its code up, keeps the key found and may call the next exit, so one client
 * entry can settle agent, table and condition. The row rules take their keys from the screen's
 * terms, fill in the product and its table price, and run a save as an ordered series of checks
 * that ends in one transaction. Key 0 stands for nothing chosen, and a silent abort stops whatever
 * exits or steps were still to run.
 */
#include "order_lines/core/regras_liberacao_preco_produto.h"

#include <QString>
#include <algorithm>
#include <cctype>

#include "order_lines/core/liberacao_preco_produto_sql.h"
#include "order_lines/core/liberacao_preco_sql.h"
#include "order_lines/core/regras_liberacao_preco.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

namespace ordax::order_lines {

namespace {

// Null and a value whose conversion throws both come back as 0, which the callers read as no key,
// no price or a flag that is off.
double numeroPlanilha(const db::Value& v) {
    if (v.isNull()) return 0;
    try {
        return v.asDouble();
    } catch (const std::exception&) {
        return 0;
    }
}

// Gives a whole number without decimals: a numeric 12 becomes "12", so it can go into a header
// field and be looked up again by entidade, which takes digits only. A fractional 12.5 keeps the
// value's own text, and null gives an empty string.
std::string textoPlanilha(const db::Value& v) {
    if (v.isNull()) return {};
    if (v.kind() == db::ValueKind::Text) return v.asString();
    const double d = v.asDouble();
    if (d == static_cast<double>(static_cast<int64_t>(d))) return std::to_string(static_cast<int64_t>(d));
    return v.asString();
}

std::string aparado(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

db::Value numeroValor(double d) {
    return db::Value(d);
}

}  // namespace

// The order counts as well as the names: grava passes the first five entries to its lock statement
// by index, so a new entry may only go after condicao_pagamento.
db::Args argumentosTermos(const TermosPlanilha& t) {
    return {{"empresa", numeroValor(t.empresa)},
            {"cliente", numeroValor(t.cliente)},
            {"representante", numeroValor(t.representante)},
            {"tabela_preco", numeroValor(t.tabela)},
            {"condicao_pagamento", numeroValor(t.condicao)},
            {"data_vencimento", db::Value(t.inicio)},
            {"data_vencimento_final", db::Value(t.fim)}};
}

// --- header ---

std::optional<db::Row> RegrasCabecalhoPlanilha::entidade(const std::string& codigo) {
    // The code fields take whole numbers: anything else is no entity.
    if (codigo.empty() || codigo.size() > 15 ||
        !std::all_of(codigo.begin(), codigo.end(), [](unsigned char ch) { return std::isdigit(ch); }))
        return std::nullopt;
    return db::atMostOne(base_, kEntidadeLiberacao, {{"CODIGO_ENTIDADE", db::Value(codigo)}});
}

void RegrasCabecalhoPlanilha::saiCliente() {
    // Clearing key and name first means that an empty, unknown or inactive code cannot leave the
    // former client's key behind.
    c_.v_codigo_cliente = 0;
    c_.nomeCliente.clear();
    const std::string codigo = aparado(c_.cliente);
    if (codigo.empty()) return;
    const auto e = entidade(codigo);
    if (e) {
        c_.nomeCliente = textoPlanilha((*e)["FANTASIA"]);
        c_.v_codigo_cliente = numeroPlanilha((*e)["CODIGO_CLIENTE"]);
        if (numeroPlanilha((*e)["ATIVA"]) == 0) {
            c_.v_codigo_cliente = 0;
            tela_.erro(kClienteInativoLiberacao);
            throw db::SilentAbort();
        }
    }
    const db::Rows agentes = db::all(base_, kPlanilhaRepresentantesDoCliente,
                                     {{"CODIGO_CLIENTE", db::Value(c_.v_codigo_cliente)}});
    if (agentes.empty()) {
        tela_.erro(kClienteSemRepresentante);
        throw db::SilentAbort();
    }
    // The first row of the query wins. saiRepresentante turns its entity code into the agent key
    // that the table query below binds, so the two steps cannot be swapped; an inactive agent
    // throws there and leaves the table untouched.
    c_.representante = textoPlanilha(agentes[0]["CODIGO_ENTIDADE"]);
    saiRepresentante();
    const db::Rows tabelas = db::all(base_, kPlanilhaTabelasDoRepresentante,
                                     {{"CODIGO_REPRESENTANTE", db::Value(c_.v_codigo_representante)},
                                      {"CODIGO_EMPRESA", db::Value(c_.v_codigo_empresa)}});
    // With no table for the agent the field is emptied, and saiTabela then falls back on the
    // client's own table.
    c_.tabela = tabelas.empty() ? std::string() : textoPlanilha(tabelas[0]["NUMERO_TABELA"]);
    saiTabela();
}

void RegrasCabecalhoPlanilha::saiRepresentante() {
    c_.v_codigo_representante = 0;
    c_.nomeRepresentante.clear();
    const auto e = entidade(aparado(c_.representante));
    if (!e) return;
    c_.nomeRepresentante = textoPlanilha((*e)["FANTASIA"]);
    c_.v_codigo_representante = numeroPlanilha((*e)["CODIGO_REPRESENTANTE"]);
    if (numeroPlanilha((*e)["ATIVA"]) == 0) {
        c_.v_codigo_representante = 0;
        tela_.erro(kAgenteInativoLiberacao);
        throw db::SilentAbort();
    }
}

void RegrasCabecalhoPlanilha::saiTabela() {
    c_.v_sequencial_tabela_preco = 0;
    const std::string numero = aparado(c_.tabela);
    std::optional<db::Row> t;
    if (!numero.empty())
        t = db::atMostOne(
            base_, kPlanilhaTabela,
            {{"NUMERO_TABELA", db::Value(numero)}, {"CODIGO_EMPRESA", db::Value(c_.v_codigo_empresa)}});
    const bool propria = !t;
    if (propria) {
        // Not a table of the company: the client's own table, when he has one.
        t = db::atMostOne(base_, kPlanilhaTabelaDoCliente,
                          {{"CODIGO_CLIENTE", db::Value(c_.v_codigo_cliente)}});
        c_.tabela = t ? textoPlanilha((*t)["NUMERO_TABELA"]) : std::string();
    }
    c_.descricaoTabela = t ? textoPlanilha((*t)["DESCRICAO"]) : std::string();
    c_.v_variacao_unidade_vendida = t ? numeroPlanilha((*t)["VARIACAO_UNIDADE_VENDIDA"]) : 0;
    if (!t) return;
    c_.v_sequencial_tabela_preco = numeroPlanilha((*t)["SEQUENCIAL_TABELA_PRECO"]);
    if (textoPlanilha((*t)["TIPO_PRECO"]) == "UN") {
        // A table by unit takes no condition: none is kept for the list and the saves either.
        c_.condicaoAtiva = false;
        c_.condicao.clear();
        c_.descricaoCondicao.clear();
        c_.v_sequencial_condicao_pagamento = 0;
        return;
    }
    c_.condicaoAtiva = true;
    if (propria) return;
    const auto primeira =
        db::atMostOne(base_, kPlanilhaPrimeiraCondicao, {{"CODIGO_CLIENTE", db::Value(c_.v_codigo_cliente)}});
    c_.condicao = primeira ? textoPlanilha((*primeira)[0]) : std::string();
    // The table key has to be set by now, because saiCondicao checks the suggested condition
    // against client and table. A refusal there throws on through this method and through
    // saiCliente when that started the chain.
    saiCondicao();
}

void RegrasCabecalhoPlanilha::saiCondicao() {
    c_.v_sequencial_condicao_pagamento = 0;
    const std::string codigo = aparado(c_.condicao);
    if (codigo.empty()) {
        c_.descricaoCondicao.clear();
        return;
    }
    const auto cp =
        db::atMostOne(base_, kCondicaoPorCodigo, {{"CODIGO_CONDICAO_PAGAMENTO", db::Value(codigo)}});
    if (!cp) {
        tela_.atencao(kCondicaoInexistentePlanilha);
        throw db::SilentAbort();
    }
    // Kept in a local until the permission check passes, so a refused condition leaves the chosen
    // key at 0.
    const double sequencial = numeroPlanilha((*cp)["SEQUENCIAL_CONDICAO_PAGAMENTO"]);
    if (!db::atMostOne(base_, kCondicaoPermitida,
                       {{"CODIGO_CLIENTE", db::Value(c_.v_codigo_cliente)},
                        {"SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(sequencial)},
                        {"SEQUENCIAL_TABELA_PRECO", db::Value(c_.v_sequencial_tabela_preco)}})) {
        tela_.aviso(kCondicaoNaoCadastradaTabela);
        c_.descricaoCondicao.clear();
        throw db::SilentAbort();
    }
    c_.v_sequencial_condicao_pagamento = sequencial;
    c_.descricaoCondicao = textoPlanilha((*cp)["DESCRICAO"]);
    tela_.reexecuta();
}

// --- rows ---

void RegrasPlanilhaProdutos::recusa(const std::string& texto) {
    tela_.aviso(texto);
    throw db::SilentAbort();
}

void RegrasPlanilhaProdutos::carregaProduto() {
    if (!q_.editing()) return;
    const TermosPlanilha t = tela_.termos();
    const db::Value codigo = f("CODIGO_PRODUTO").value();
    std::optional<db::Row> p;
    if (!codigo.isNull())
        p = db::atMostOne(base_, kPlanilhaProduto,
                          {{"codigo_produto", db::Value(aparado(textoPlanilha(codigo)))},
                           {"tabela_preco", db::Value(t.tabela)},
                           {"empresa", db::Value(t.empresa)},
                           {"cliente", db::Value(t.cliente)},
                           {"condicao_pagamento", db::Value(t.condicao)},
                           {"DATA", db::Value(t.inicio)}});
    if (!p) {
        tela_.erro(kProdutoNaoEncontradoPlanilha);
        // The save drops a row without product.
        f("CODIGO_PRODUTO").clear();
        q_.post();
        return;
    }
    f("DESCRICAO").setValue((*p)["DESCRICAO"]);
    f("SEQUENCIAL_PRODUTO").setValue((*p)["SEQUENCIAL_PRODUTO"]);
    // The minimum price becomes the base from which alcadaDoUsuario later measures the discount.
    f("PRECO_ANTERIOR").setValue((*p)["PRECO_MINIMO"]);
    // A changed product must not inherit the price or commission entered for the former one.
    for (const char* c : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"}) f(c).setInt(0);
}

void RegrasPlanilhaProdutos::quantidadeDigitada() {
    if (!q_.editing()) return;
    const TermosPlanilha t = tela_.termos();
    // A null quantity is searched as 0, and when a price is found that 0 is also written back to
    // the row.
    const double quantidade = numeroPlanilha(f("PESO_MINIMO_LIBERACAO").value());
    const auto preco = db::atMostOne(base_, kPrecoTabelaLiberacao,
                                     {{"SEQUENCIAL_TABELA_PRECO", db::Value(t.tabela)},
                                      {"SEQUENCIAL_PRODUTO", f("SEQUENCIAL_PRODUTO").value()},
                                      {"SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(t.condicao)},
                                      {"UNIDADE", db::Value(quantidade)}});
    if (!preco) return;
    f("PRECO_ANTERIOR").setValue((*preco)["PRECO"]);
    f("PESO_MINIMO_LIBERACAO").setDouble(quantidade);
}

// The order matters: rows without product leave before anything is queried for them, commission is
// cleared before it can be stored, and both checks that can refuse run ahead of the write. The
// answer of alcadaDoUsuario is carried to grava, which stores it with the release.
void RegrasPlanilhaProdutos::validaGravacao() {
    descartaSemProduto();
    semComissaoSemPreco();
    condicaoDaTabela();
    const bool fora = alcadaDoUsuario();
    grava(fora);
}

void RegrasPlanilhaProdutos::descartaSemProduto() {
    // Both fields are required: a code that was not resolved has no SEQUENCIAL_PRODUTO, and grava
    // would have no product key to bind.
    if (!f("CODIGO_PRODUTO").isNull() && !f("SEQUENCIAL_PRODUTO").isNull()) return;
    q_.cancel();
    throw db::SilentAbort();
}

void RegrasPlanilhaProdutos::semComissaoSemPreco() {
    if (numeroPlanilha(f("PRECO_LIBERADO").value()) != 0) return;
    f("COMISSAO").setInt(0);
    f("ALTERA_COMISSAO").setInt(0);
}

void RegrasPlanilhaProdutos::condicaoDaTabela() {
    const TermosPlanilha t = tela_.termos();
    if (t.condicao == 0) return;
    if (!db::atMostOne(base_, kCondicaoPermitida,
                       {{"CODIGO_CLIENTE", db::Value(t.cliente)},
                        {"SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(t.condicao)},
                        {"SEQUENCIAL_TABELA_PRECO", db::Value(t.tabela)}}))
        recusa(kCondicaoNaoCadastradaTabela);
}

bool RegrasPlanilhaProdutos::alcadaDoUsuario() {
    const double anterior = numeroPlanilha(f("PRECO_ANTERIOR").value());
    const double liberado = numeroPlanilha(f("PRECO_LIBERADO").value());
    // An equal or higher price needs no authority, and the ranges are not even read. Going from
    // 10.00 to 9.00 is tested as a discount of 1.00 or of 10 %, depending on the range's type;
    // from 10.00 to 10.00 returns false.
    if (!(anterior > liberado)) return false;
    const AlcadaLiberacao a =
        avaliaAlcada(anterior, liberado, leFaixasLiberacao(base_), lePermissaoForaDaFaixa(base_));
    if (!a.permitida) recusa(a.recusa);
    return a.foraDaAlcada;
}

void RegrasPlanilhaProdutos::grava(bool foraDaAlcada) {
    if (numeroPlanilha(f("PRECO_LIBERADO").value()) == 0) return;
    const TermosPlanilha t = tela_.termos();
    db::Args args = argumentosTermos(t);
    args.push_back({"sequencial_produto", f("SEQUENCIAL_PRODUTO").value()});
    db::Transaction tx(base_);
    // The lock has to come before the update: otherwise two saves could both update 0 rows and
    // both insert. It takes the first five terms and the product but not the two dates, so it does
    // not tell spans apart.
    db::run(base_, kPlanilhaTravaTermos,
            {args[0],
             args[1],
             args[2],
             args[3],
             args[4],
             {"sequencial_produto", f("SEQUENCIAL_PRODUTO").value()}});
    args.push_back({"preco_anterior", f("PRECO_ANTERIOR").value()});
    args.push_back({"preco_liberado", f("PRECO_LIBERADO").value()});
    args.push_back({"peso_minimo_liberacao", f("PESO_MINIMO_LIBERACAO").value()});
    args.push_back({"comissao", f("COMISSAO").value()});
    // A null flag is stored as 0, whereas the commission itself is passed on as it is.
    args.push_back({"altera_comissao", db::Value(numeroPlanilha(f("ALTERA_COMISSAO").value()))});
    args.push_back({"rede", db::Value(t.rede ? 1.0 : 0.0)});
    args.push_back({"venda_liberada", db::Value(numeroPlanilha(f("VENDA_LIBERADA").value()))});
    args.push_back({"liberado_preco_fora_alcada", db::Value(foraDaAlcada ? 1.0 : 0.0)});
    // The count of updated rows picks the path: 0 means that no release matched and one is
    // inserted from the same arguments; 2 means that two were updated and nothing is added.
    if (db::run(base_, kPlanilhaAtualizaLiberacoes, args) == 0)
        db::run(base_, kPlanilhaInsereLiberacao, args);
    tx.commit();
}

// Binds the same seven terms as grava, both dates included, plus the product.
void excluiLiberacoesPlanilha(db::Connection& base, const TermosPlanilha& termos,
                              const db::Value& sequencialProduto) {
    db::Args args = argumentosTermos(termos);
    args.push_back({"sequencial_produto", sequencialProduto});
    db::Transaction tx(base);
    db::run(base, kPlanilhaExcluiLiberacoes, args);
    tx.commit();
}

void adicionaProdutoPadrao(db::Connection& base, const db::Value& codigoProduto) {
    db::Transaction tx(base);
    db::run(base, kInsereProdutoPadrao, {{"codigo_produto", codigoProduto}});
    tx.commit();
}

void excluiProdutoPadrao(db::Connection& base, const db::Value& idProdutoPadrao) {
    db::Transaction tx(base);
    db::run(base, kExcluiProdutoPadrao, {{"ID_LIBERACAO_PRECO_PRODUTO", idProdutoPadrao}});
    tx.commit();
}

}  // namespace ordax::order_lines
