/*
 * Carries out what happens to an order's header when its client is looked up, entered or left.
 * Leaving the client field is the central path: it checks the client's link to the agent, reads
 * the client again, then fills region, category, price table, payment condition and charge
 * species, with later steps reading what earlier ones wrote. Values go into the order row through
 * one dataset, while locks, focus, messages and the flags for finished fields belong to the form
 * and its state. A failed check shows its message and throws a silent abort, so the rest of the
 * chain does not run.
 */
#include "orders/core/regras_cliente_pedido.h"

#include "orders/core/cabecalho_pedido_sql.h"
#include "orders/core/pedido_detalhe_sql.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/transaction.h"

namespace ordax::orders {

namespace {

// A key, flag or count where Null counts as 0.
double valorOuZero(const db::Value& v) {
    return v.isNull() ? 0 : v.asDouble();
}

QString textoDe(const db::Value& v) {
    // Null gives an empty text, so a comparison such as the one with "CT" simply fails for an
    // unset column.
    return v.isNull() ? QString() : QString::fromStdString(v.asString());
}

// A code as a message shows it: a number whole.
QString codigoDe(const db::Value& v) {
    if (v.isNull()) return {};
    if (v.kind() == db::ValueKind::Text) return QString::fromStdString(v.asString());
    return QString::number(v.asInt());
}

// A column of the last row (Null when there is none): the address checks read the last row.
db::Value ultimo(const db::Rows& linhas, const char* coluna) {
    // Null from here means either no row or an empty column, and the address checks refuse both
    // alike.
    return linhas.empty() ? db::Value() : linhas[linhas.size() - 1][coluna];
}

}  // namespace

bool RegrasClientePedido::inserindo() const {
    return q_.state() == db::DatasetState::Insert;
}

bool RegrasClientePedido::editando() const {
    return q_.editing();
}

// Puts the order row into edit first when needed, so callers may write without testing the
// dataset's state.
void RegrasClientePedido::grava(const char* coluna, const db::Value& valor) {
    if (!q_.editing()) q_.edit();
    campo(coluna).setValue(valor);
}

// A default may be written while sair is unset and the column is empty or the header was changed.
// A saved order with table 5 and an untouched header keeps 5; once the header changes, the default
// may replace it.
bool RegrasClientePedido::aplicaPadrao(const char* coluna) const {
    return !tela_.estado().sair && (campo(coluna).isNull() || tela_.cabecalhoAlterado());
}

// Does not return: callers rely on the throw, as regiaoDoCliente does when it reads the row right
// after its check.
void RegrasClientePedido::recusa(const QString& mensagem, TipoMensagem tipo) {
    tela_.mensagem(mensagem, tipo);
    throw db::SilentAbort();
}

// Reads the text on the form, not the order row. Blank or non-numeric text gives 0: "12" is 12,
// "12a" is 0.
double RegrasClientePedido::numeroDigitado(CampoCabecalho c) const {
    bool ok = false;
    const double n = tela_.textoDigitado(c).trimmed().toDouble(&ok);
    return ok ? n : 0;
}

// --- the client field ---

void RegrasClientePedido::entradaCliente() {
    // The code held on entry, which saidaCliente compares with the code on exit to tell whether
    // the client changed.
    tela_.estado().vcodClienteAntigo = valorOuZero(campo("CODIGO_ENTIDADE_CLIENTE").value());
}

// Runs the client lookup in one of three region modes: 0 passes no region, 1 passes the order's
// region, 2 uses the list put into the statement's IN clause.
void RegrasClientePedido::pesquisaCliente() {
    tela_.focaCampo(CampoCabecalho::Cliente);
    db::Value representante = campo("CODIGO_REPRESENTANTE").value();
    int modoRegiao = 0;
    db::Value regiao;
    // By region with the order's agent: the client is checked at once.
    bool saiDoCampo = false;
    if (tela_.estado().vFiltro_digitacao_pedido == "R") {
        const double regiaoPedido = valorOuZero(campo("SEQUENCIAL_REGIAO_VENDA").value());
        // Without an agent the lookup gets a Null agent and stays in mode 0.
        if (campo("CODIGO_ENTIDADE_REPRESENTANTE").isNull()) {
            representante = db::Value();
        } else if (regiaoPedido != 0) {
            modoRegiao = 1;
            regiao = db::Value(regiaoPedido);
            saiDoCampo = true;
        } else {
            // The agent's regions, or region 0 alone for an agent without any.
            std::vector<int64_t> regioes;
            for (const db::Row& r : db::all(base_, kRegioesDoRepresentante, {{"representante", representante}}))
                if (!r[0].isNull()) regioes.push_back(r[0].asInt());
            // Keeps the list from being empty, since standard SQL has no empty IN list.
            if (regioes.empty()) regioes.push_back(0);
            tela_.substituiClausulaIn(2, regioes);
            modoRegiao = 2;
            saiDoCampo = true;
        }
    }
    const db::Value escolhido =
        tela_.pesquisa(kPesquisaCliente, 1, 2, 3,
                       {{"representante", representante}, {"modo_regiao", db::Value(int64_t(modoRegiao))},
                        {"regiao", regiao}});
    // Nothing was chosen, so the order row stays as it was.
    if (escolhido.isNull()) return;
    grava("CODIGO_ENTIDADE_CLIENTE", escolhido);
    // In modes 1 and 2 the agent is known and the full exit runs. Otherwise the region and agent
    // are first worked out from the client.
    if (saiDoCampo)
        saidaCliente();
    else
        buscaRegiaoRepresentanteCliente();
}

// Reads the entity and client datasets again for the order's entity code, then copies client code,
// name and state. Without a client row it writes Null to code and name and empties the state, so
// nothing of the previous client remains.
void RegrasClientePedido::reabreCliente() {
    const db::Value entidade = campo("CODIGO_ENTIDADE_CLIENTE").value();
    entidade_.close();
    entidade_.paramByName("CODIGO_ENTIDADE").setValue(entidade);
    entidade_.open();
    cliente_.close();
    cliente_.paramByName("CODIGO_ENTIDADE").setValue(entidade);
    cliente_.paramByName("CODIGO_EMPRESA").setValue(campo("CODIGO_EMPRESA").value());
    cliente_.open();
    const bool temLinha = !cliente_.isEmpty();
    grava("CODIGO_CLIENTE", temLinha ? cliente_.fieldByName("CODIGO_CLIENTE").value() : db::Value());
    grava("NOME_CLIENTE", temLinha ? cliente_.fieldByName("NOME").value() : db::Value());
    tela_.estado().vUf_Cliente = temLinha ? textoDe(cliente_.fieldByName("UF").value()) : QString();
}

// Copies the client's region code and name into the order. It only ever returns true, as a client
// without a region leaves through the refusal.
bool RegrasClientePedido::regiaoDoCliente() {
    const auto r = db::atMostOne(base_, kRegiaoDoCliente, {{"cliente", campo("CODIGO_CLIENTE").value()}});
    if (!r || (*r)[0].isNull())
        recusa(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
               "informe uma região \r na tela de seleção de pedidos.",
               TipoMensagem::Informacao);
    grava("SEQUENCIAL_REGIAO_VENDA", (*r)[0]);
    grava("REGIAO_VENDA", (*r)[1]);
    return true;
}

void RegrasClientePedido::buscaRegiaoRepresentanteCliente() {
    // The reload comes first because regiaoDoCliente looks up by CODIGO_CLIENTE, which
    // reabreCliente derives from the entity code.
    if (!campo("CODIGO_ENTIDADE_CLIENTE").isNull() && tela_.cabecalhoAlterado() && !tela_.estado().sair)
        reabreCliente();
    regiaoDoCliente();
    const db::Rows agentes =
        db::all(base_, kRepresentantesDoClienteNaRegiao,
                {{"entidade", campo("CODIGO_ENTIDADE_CLIENTE").value()},
                 {"regiao", campo("SEQUENCIAL_REGIAO_VENDA").value()}});
    // Without an agent for this client in the region just written, the user is sent back to the
    // client field and the exit stops.
    if (agentes.empty()) {
        tela_.mensagem("Não existe Representante relacionado com este cliente!", TipoMensagem::Aviso);
        tela_.focaCampo(CampoCabecalho::Cliente);
        throw db::SilentAbort();
    }
    if (!tela_.textoDigitado(CampoCabecalho::Representante).trimmed().isEmpty() &&
        agentes[0]["QTDE_AGENTE"].asInt() == 1) {
        // The agent is written before saidaCliente is called: while it is set, that method does
        // not call back here, so the two do not loop.
        grava("CODIGO_ENTIDADE_REPRESENTANTE", agentes[0]["ENTIDADE_REPRESENTANTE"]);
        tela_.saidaRepresentante();
        saidaCliente();
    }
}

// Returns when the client is linked to the order's agent and throws otherwise. Outside the "R"
// filter one test without a region decides; under "R" the order's region is tried first, then the
// agent's regions.
void RegrasClientePedido::vinculoComRepresentante() {
    EstadoCabecalhoPedido& e = tela_.estado();
    const db::Value entidade = campo("CODIGO_ENTIDADE_CLIENTE").value();
    const db::Value representante = campo("CODIGO_REPRESENTANTE").value();
    const auto vinculo = [&](int modo, const db::Value& regiao) {
        return db::atMostOne(base_, kVinculoClienteRepresentante,
                             {{"entidade", entidade},
                              {"representante", representante},
                              {"modo_regiao", db::Value(int64_t(modo))},
                              {"regiao", regiao}})
            .has_value();
    };
    if (e.vFiltro_digitacao_pedido != "R") {
        if (vinculo(0, db::Value())) return;
        tela_.mensagem("Este Cliente não é deste Representante!", TipoMensagem::Aviso);
        tela_.focaCampo(CampoCabecalho::Cliente);
        throw db::SilentAbort();
    }
    const db::Value regiao = campo("SEQUENCIAL_REGIAO_VENDA").value();
    // The order's region counts only while the client is unchanged. With client 10 on entry and 25
    // on exit, the test goes to the agent's regions instead, and saidaCliente then writes client
    // 25's own region.
    if (valorOuZero(regiao) != 0 && e.vcodClienteAntigo == e.vcodClienteNovo && vinculo(1, regiao)) return;
    // Any region of the agent's, or region 0 alone for an agent without any.
    std::vector<int64_t> regioes;
    for (const db::Row& r : db::all(base_, kRegioesDoRepresentante, {{"representante", representante}}))
        if (!r[0].isNull()) regioes.push_back(r[0].asInt());
    if (regioes.empty()) regioes.push_back(0);
    // Must come before the mode 2 query, which gets its regions from this clause and a Null region
    // parameter.
    tela_.substituiClausulaIn(2, regioes);
    if (vinculo(2, db::Value())) return;
    tela_.mensagem(
        "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!",
        TipoMensagem::Aviso);
    // Unlike the refusal outside the "R" filter, this one also empties the client code.
    campo("CODIGO_ENTIDADE_CLIENTE").clear();
    tela_.focaCampo(CampoCabecalho::Cliente);
    throw db::SilentAbort();
}

void RegrasClientePedido::saidaCliente() {
    EstadoCabecalhoPedido& e = tela_.estado();
    // An emptied client field takes the derived code and name with it, but only while the row is
    // being edited; no check or default runs.
    if (campo("CODIGO_ENTIDADE_CLIENTE").isNull()) {
        if (editando()) {
            campo("CODIGO_CLIENTE").clear();
            campo("NOME_CLIENTE").clear();
        }
        return;
    }
    // This may run the whole method from inside, once it has found the agent. Control then
    // continues below for the same client, so the steps there must bear being repeated.
    if (campo("CODIGO_ENTIDADE_REPRESENTANTE").isNull() && tela_.cabecalhoAlterado())
        buscaRegiaoRepresentanteCliente();
    // Set before the link check, which compares it with the code held on entry.
    e.vcodClienteNovo = valorOuZero(campo("CODIGO_ENTIDADE_CLIENTE").value());
    const bool comAgente = !campo("CODIGO_ENTIDADE_REPRESENTANTE").isNull();
    if (comAgente && tela_.cabecalhoAlterado()) {
        vinculoComRepresentante();
        if (!e.sair) {
            // The species goes with the client: the field opens again, whatever lock the previous
            // client's species left on it, and the defaults below lock it where they decide.
            grava("ID_ESPECIE_COBRANCA", db::Value());
            tela_.travaCampo(CampoCabecalho::EspecieCobranca, TravaCampo::Aberto);
            reabreCliente();
            // Needs the reload above, which sets vUf_Cliente.
            tela_.paginaExportacao(e.vUf_Cliente == "EX");
            if (!cliente_.isEmpty()) {
                tela_.exibeCreditoRede();
                tela_.legendaLimite();
            }
            tela_.visualizaDescontos();
            // Set only once the link is accepted and the client read again; proximoCampo and the
            // active-entity check depend on it.
            e.Cliente_OK = true;
            tela_.mostraLocalEntrega();
            // Keeps the region only if the order has one and the client is the same. Region 7 with
            // client 10 on entry and exit stays; region 0, or a change from 10 to 25, reads the
            // client's region.
            if (!(valorOuZero(campo("SEQUENCIAL_REGIAO_VENDA").value()) != 0 &&
                  e.vcodClienteAntigo == e.vcodClienteNovo))
                regiaoDoCliente();
            // The order of these calls matters: the condition lookup uses the table number, the
            // species lookups use the condition, the payment panel uses the species type, and
            // proximoCampo reads the flags they leave.
            categoriaPadrao();
            tabelaPrecoPadrao();
            condicaoPagamentoPadrao();
            especieCobrancaDoCliente();
            especiePermitidaComCondicao();
            // An incomplete address stops the exit here: the defaults are already in the order
            // row, but the focus does not move on.
            enderecoEntidadeCompleto();
            enderecoClienteCompleto();
            situacaoPagamento();
            proximoCampo();
        }
        tela_.atualizaGrupoMix();
    }
    tela_.visualizaDescontos();
    // Only a changed client gets the default freight modality, so passing through the field again
    // keeps the one on the order.
    if (e.vcodClienteAntigo != e.vcodClienteNovo) {
        e.vExecutouAtualizacaoLimiteCredCliente = false;
        tela_.modalidadeFretePadrao();
    }
    if (!campo("CODIGO_ENTIDADE_CLIENTE").isNull()) tela_.atualizaCreditoCliente();
    if (e.Cliente_OK) entidadeClienteAtiva();
}

void RegrasClientePedido::aposAbrirCliente() {
    // A closed or empty client dataset counts as a client without sections and without the
    // purchase-order requirement.
    const bool temLinha = cliente_.active() && !cliente_.isEmpty();
    const double secoes = temLinha ? valorOuZero(cliente_.fieldByName("TEM_SECAO").value()) : 0;
    if (editando() && secoes > 0) tela_.painelSecao(true);
    // A client read again (the credit refresh reads it after the defaults) leaves the lock the
    // price-table default chose.
    EstadoCabecalhoPedido& e = tela_.estado();
    // The flag remembers that sections caused the lock. A client with 2 sections locks the field
    // and sets it; a next one with 0 opens the field and clears it; a further read with 0 leaves
    // the lock alone.
    if (inserindo() && (secoes > 0 || e.tabelaPrecoDaSecao)) {
        e.tabelaPrecoDaSecao = secoes > 0;
        tela_.travaCampo(CampoCabecalho::TabelaPreco, secoes > 0 ? TravaCampo::Travado : TravaCampo::Aberto);
    }
    e.vExigeInfPedidoCompraXML =
        temLinha ? int(valorOuZero(cliente_.fieldByName("EXIGE_INF_PEDIDO_COMPRA_XML").value())) : 0;
}

void RegrasClientePedido::pesquisaClienteRemessa() {
    tela_.focaCampo(CampoCabecalho::ClienteRemessa);
    const db::Value escolhido = tela_.pesquisa(kPesquisaClienteRemessa, 1, 2, 3,
                                               {{"representante", campo("CODIGO_REPRESENTANTE").value()}});
    if (escolhido.isNull()) return;
    grava("CODIGO_CLIENTE_REMESSA", escolhido);
    // Called after the write, so the field's exit rule sees the chosen code.
    tela_.saidaClienteRemessa();
}

// --- checks ---

void RegrasClientePedido::enderecoEntidadeCompleto() {
    // The checks follow the chain from postal code to city to IBGE municipality code, so the
    // message names the first missing link. A client without any address row is refused at the
    // postal code.
    const db::Value cliente = campo("CODIGO_CLIENTE").value();
    if (cliente.isNull()) return;
    const db::Rows r = db::all(base_, kEnderecoEntidadeCliente, {{"cliente", cliente}});
    const db::Value cep = ultimo(r, "CEP");
    if (cep.isNull())
        recusa("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", TipoMensagem::Aviso);
    if (ultimo(r, "ID_CIDADE").isNull())
        recusa("Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: " +
                   textoDe(cep),
               TipoMensagem::Aviso);
    if (ultimo(r, "CODIGO_MUNICIPIO_IBGE").isNull())
        recusa("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " +
                   codigoDe(ultimo(r, "ID_CIDADE")) + " - " + textoDe(ultimo(r, "DESCRICAO")),
               TipoMensagem::Aviso);
}

// The same chain for the client's own address. It runs after the entity's, so a gap in the
// entity's address is reported first.
void RegrasClientePedido::enderecoClienteCompleto() {
    const db::Value cliente = campo("CODIGO_CLIENTE").value();
    if (cliente.isNull()) return;
    const db::Rows r = db::all(base_, kEnderecoCliente, {{"cliente", cliente}});
    const db::Value cep = ultimo(r, "CEP");
    if (cep.isNull())
        recusa("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!",
               TipoMensagem::Aviso);
    if (ultimo(r, "ID_CIDADE").isNull())
        recusa("Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: " + textoDe(cep),
               TipoMensagem::Aviso);
    if (ultimo(r, "CODIGO_MUNICIPIO_IBGE").isNull())
        recusa("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " +
                   codigoDe(ultimo(r, "ID_CIDADE")) + " - " + textoDe(ultimo(r, "DESCRICAO")),
               TipoMensagem::Aviso);
}

void RegrasClientePedido::entidadeClienteAtiva() {
    const auto r = db::atMostOne(base_, kEntidadeDoCliente, {{"cliente", campo("CODIGO_CLIENTE").value()}});
    // An entity code of no client was refused by its link or region; nothing to read here.
    if (!r || (*r)[0].isNull()) return;
    // Any answer other than 1 refuses the client.
    if (tela_.entidadeAtiva((*r)[0].asDouble()) != 1)
        recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               TipoMensagem::Erro);
}

// --- defaults ---

void RegrasClientePedido::categoriaPadrao() {
    EstadoCabecalhoPedido& e = tela_.estado();
    if (aplicaPadrao("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        const db::Rows r = db::all(base_, kCategoriasDoPedido,
                                   {{"modo", db::Value(int64_t(e.vFiltroCategoriaVenda))},
                                    {"representante", campo("CODIGO_REPRESENTANTE").value()},
                                    {"cliente", campo("CODIGO_CLIENTE").value()}});
        const bool semCategoria = valorOuZero(campo("SEQUENCIAL_CATEGORIA_PEDIDO").value()) == 0;
        // Only the first row is considered, and it must have CATEGORIA_PEDIDO 1 or the default
        // mark. On a saved order it fills just an empty category: category 4 stays, 0 or Null is
        // replaced.
        if (!r.empty() && (r[0]["CATEGORIA_PEDIDO"].asInt() == 1 || valorOuZero(r[0]["Padrão"]) == 1) &&
            (inserindo() || semCategoria)) {
            grava("SEQUENCIAL_CATEGORIA_PEDIDO", r[0]["Código"]);
            grava("DESCRICAO_CATEGORIA", r[0]["Descrição"]);
            tela_.saidaCategoria();
        }
    }
    // Worked out even when no default was applied, so a category already on the order counts as
    // done.
    e.Categoria_OK = valorOuZero(campo("SEQUENCIAL_CATEGORIA_PEDIDO").value()) != 0;
}

// Copies a price table into the order, sets the field's lock, marks the table as done and passes
// its quantity rules to the mix.
void RegrasClientePedido::copiaTabela(const db::Row& t, bool travada) {
    grava("NUMERO_TABELA", t["NUMERO_TABELA"]);
    grava("DESCRICAO_TABELA_PRECO", t["DESCRICAO"]);
    grava("TIPO_QTDE_NEGOCIADA", t["TIPO_QTDE_NEGOCIADA"]);
    grava("VARIACAO_UNIDADE_VENDIDA", t["VARIACAO_UNIDADE_VENDIDA"]);
    tela_.travaCampo(CampoCabecalho::TabelaPreco, travada ? TravaCampo::Travado : TravaCampo::Aberto);
    tela_.estado().TabelaPreco_OK = true;
    const QString tipo = textoDe(t["TIPO_QTDE_NEGOCIADA"]);
    const bool variacao = valorOuZero(t["VARIACAO_UNIDADE_VENDIDA"]) == 1;
    // With variation 1, type "P" gives true, false, true and type "I" gives false, true, true;
    // with variation 0 all three are false.
    tela_.mixDaTabela(tipo == "P" && variacao, tipo == "I" && variacao, variacao);
}

void RegrasClientePedido::tabelaPrecoPadrao() {
    const bool temLinha = cliente_.active() && !cliente_.isEmpty();
    // A client with sections gets no default table here, and Secao_OK is not set on this path, so
    // the focus can stop at the section.
    if (temLinha && valorOuZero(cliente_.fieldByName("TEM_SECAO").value()) != 0) return;
    tela_.estado().Secao_OK = true;
    if (!aplicaPadrao("NUMERO_TABELA")) return;
    const db::Value descentralizada = tela_.parametroEmpresa("TABELA_PRECO_DESCENTRALIZADA");
    const db::Value descentralizadaInt = db::Value(int64_t(valorOuZero(descentralizada)));
    const db::Rows doCliente = db::all(base_, kTabelasPrecoDoCliente,
                                       {{"cliente", campo("CODIGO_CLIENTE").value()},
                                        {"descentralizada", descentralizadaInt},
                                        {"empresa", tela_.empresaLista()}});
    // The client's first table is proposed and is locked only when it is the sole one: one row
    // locks the field, three rows leave it open.
    if (!doCliente.empty())
        copiaTabela(doCliente[0], doCliente.size() == 1);
    else
        tela_.travaCampo(CampoCabecalho::TabelaPreco, TravaCampo::Aberto);
    // The agent's tables are tried only while the order has no table number, so one already there
    // is kept when the client has none.
    if (!campo("NUMERO_TABELA").isNull()) return;
    const db::Rows doAgente = db::all(base_, kTabelasPrecoDoRepresentante,
                                      {{"representante", campo("CODIGO_REPRESENTANTE").value()},
                                       {"descentralizada", descentralizadaInt},
                                       {"empresa", tela_.empresaLista()}});
    // Only a sole agent table is copied; with several, none is proposed and the user chooses.
    if (doAgente.size() == 1)
        copiaTabela(doAgente[0], true);
    else if (doAgente.empty())
        tela_.travaCampo(CampoCabecalho::TabelaPreco, TravaCampo::Aberto);
}

void RegrasClientePedido::condicaoPagamentoPadrao() {
    if (!aplicaPadrao("CODIGO_CONDICAO_PAGAMENTO")) return;
    // Uses the table number on the order, so the price-table default must have run.
    const db::Rows validas = db::all(base_, kCondicoesDaSituacao,
                                     {{"cliente", campo("CODIGO_CLIENTE").value()},
                                      {"tabela", campo("NUMERO_TABELA").value()}});
    const auto copia = [&](const db::Row& c) {
        grava("CODIGO_CONDICAO_PAGAMENTO", c["CODIGO_CONDICAO_PAGAMENTO"]);
        grava("DESCRICAO_CONDICAO_PAGAMENTO", c["DESCRICAO"]);
        // The order holds both the condition's code and its sequential number. The species lookups
        // use the latter, which becomes Null when the code is not found.
        const auto s = db::atMostOne(base_, kCondicaoPagamentoDoCodigo, {{"codigo", c["CODIGO_CONDICAO_PAGAMENTO"]}});
        grava("SEQUENCIAL_CONDICAO_PAGAMENTO", s ? (*s)[0] : db::Value());
    };
    if (validas.size() == 1) {
        copia(validas[0]);
        tela_.travaCampo(CampoCabecalho::CondicaoPagamento, TravaCampo::Travado);
        tela_.estado().CondicaoPagamento_OK = true;
        return;
    }
    // Several (or none): the first principal one is proposed, the field stays open.
    for (const db::Row& c : validas) {
        // Further principal rows are ignored once one is copied.
        if (valorOuZero(c["PRINCIPAL"]) != 1) continue;
        copia(c);
        break;
    }
    // CondicaoPagamento_OK is not set on this path, so proximoCampo can still stop at the field
    // for the user to confirm.
    tela_.travaCampo(CampoCabecalho::CondicaoPagamento, TravaCampo::Aberto);
}

void RegrasClientePedido::copiaEspecie(const db::Row& e) {
    grava("ID_ESPECIE_COBRANCA", e["ID_ESPECIE_COBRANCA"]);
    grava("DESCRICAO_ESPECIE_COBRANCA", e["DESCRICAO"]);
    grava("TIPO_ESPECIE_COBRANCA", e["TIPO"]);
    // The minimum is shown only when its check is switched on: a stored 150 with the switch at 0
    // still reads "Não há".
    grava("DESCR_VALOR_MIN_PARCELA",
          db::Value(valorOuZero(e["VALIDA_MINIMO_PARCELAS"]) == 1
                        ? db::formatNumber(valorOuZero(e["VALOR_MINIMO_PARCELA"]), "#,##0.00")
                        : std::string("Não há")));
}

void RegrasClientePedido::especieCobrancaDoCliente() {
    // Sources are tried in turn: the client's only species, the company's default when its
    // parameter is on, then the agent's only species.
    if (!editando()) return;
    // The lock is set after the species' exit rule, so that rule cannot leave a different one.
    const auto daUnica = [&](const db::Value& especie) {
        grava("ID_ESPECIE_COBRANCA", especie);
        tela_.saidaEspecieCobranca();
        tela_.travaCampo(CampoCabecalho::EspecieCobranca, TravaCampo::SomenteLeitura);
    };
    const double cliente = numeroDigitado(CampoCabecalho::Cliente);
    const db::Rows doCliente = db::all(base_, kEspeciesDoCliente, {{"cliente", db::Value(cliente)}});
    if (doCliente.size() == 1) {
        daUnica(doCliente[0][0]);
        return;
    }
    // With two or more species nothing is decided here; especiePermitidaComCondicao narrows them
    // by the payment condition.
    if (!doCliente.empty()) return;
    if (valorOuZero(tela_.parametroEmpresa("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0) {
        const db::Value especie =
            tela_.especieCobrancaPadrao(campo("CODIGO_EMPRESA").value(), cliente,
                                        numeroDigitado(CampoCabecalho::Categoria),
                                        campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
        // This path does not run the species' exit rule, so it fills description and minimum
        // itself. An unknown species gives a Null description and "Não há".
        grava("ID_ESPECIE_COBRANCA", especie);
        const auto r = db::atMostOne(base_, kEspecieCobrancaDoCodigo, {{"especie", especie}});
        grava("DESCRICAO_ESPECIE_COBRANCA", r ? (*r)["DESCRICAO"] : db::Value());
        grava("DESCR_VALOR_MIN_PARCELA",
              db::Value(r && valorOuZero((*r)["VALIDA_MINIMO_PARCELAS"]) == 1
                            ? db::formatNumber(valorOuZero((*r)["VALOR_MINIMO_PARCELA"]), "#,##0.00")
                            : std::string("Não há")));
        tela_.travaCampo(CampoCabecalho::EspecieCobranca, TravaCampo::SomenteLeitura);
        return;
    }
    const db::Rows doAgente = db::all(base_, kEspeciesDoRepresentante,
                                      {{"representante", db::Value(numeroDigitado(CampoCabecalho::Representante))}});
    // With no species or several, the field stays open, as saidaCliente left it.
    if (doAgente.size() == 1) daUnica(doAgente[0][0]);
}

void RegrasClientePedido::especiePermitidaComCondicao() {
    EstadoCabecalhoPedido& e = tela_.estado();
    // Reset before the early return, so the previous client's count does not linger.
    e.especie_pagamento_cliente_padrao = 0;
    // A species written by the step before fills the column, so this goes on only if it is still
    // empty or the header was changed.
    if (!aplicaPadrao("ID_ESPECIE_COBRANCA")) return;
    const db::Rows r = db::all(base_, kEspeciesClienteComCondicao,
                               {{"cliente", campo("CODIGO_CLIENTE").value()},
                                {"condicao", campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()}});
    const int quantidade = r.size();
    // The total is read from the first row alone, so the statement has to carry it there.
    const int padroes = r.empty() ? 0 : int(valorOuZero(r[0]["TOTAL_PADRAO"]));
    e.especie_pagamento_cliente = quantidade;
    e.especie_pagamento_cliente_padrao = padroes;
    if (quantidade == 1) {
        copiaEspecie(r[0]);
        tela_.travaCampo(CampoCabecalho::EspecieCobranca, TravaCampo::Travado);
        e.EspeciePagamento_OK = true;
        return;
    }
    // Copies the first row, so the statement must return the default species first. With three
    // species and one default, the company parameter decides whether the user may change it.
    if (padroes == 1) {
        copiaEspecie(r[0]);
        const bool busca = valorOuZero(tela_.parametroEmpresa("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0;
        tela_.travaCampo(CampoCabecalho::EspecieCobranca, busca ? TravaCampo::Travado : TravaCampo::Aberto);
    }
    // With several species and no default among them, the agent's only species is proposed and the
    // lock is left as it was.
    if (quantidade > 1 && padroes == 0) {
        const db::Rows doAgente = db::all(base_, kEspeciesRepresentanteCompletas,
                                          {{"representante", campo("CODIGO_REPRESENTANTE").value()}});
        if (doAgente.size() == 1) copiaEspecie(doAgente[0]);
    }
}

void RegrasClientePedido::situacaoPagamento() {
    tela_.painelSituacaoPagamento(textoDe(campo("TIPO_ESPECIE_COBRANCA").value()) == "CT");
}

void RegrasClientePedido::proximoCampo() {
    EstadoCabecalhoPedido& e = tela_.estado();
    // Focus is moved only in a new order whose agent is accepted; a saved order leaves it alone.
    if (!inserindo() || !e.Agente_OK) return;
    // The array's order is the order in which fields are visited. With client and section done but
    // not the category, the focus goes to the category even if later fields are done.
    const std::pair<bool, CampoCabecalho> campos[] = {
        {e.Cliente_OK, CampoCabecalho::Cliente},
        {e.Secao_OK, CampoCabecalho::Secao},
        {e.Categoria_OK, CampoCabecalho::Categoria},
        {e.TabelaPreco_OK, CampoCabecalho::TabelaPreco},
        {e.CondicaoPagamento_OK, CampoCabecalho::CondicaoPagamento},
        {e.EspeciePagamento_OK, CampoCabecalho::EspecieCobranca},
        {e.NotaDevolucao_Ok, CampoCabecalho::NotaDevolucao},
        {e.DataEntrega_OK, CampoCabecalho::DataEntrega},
        {e.QuantidadePrevista_OK, CampoCabecalho::QuantidadePrevista},
    };
    for (const auto& [ok, c] : campos) {
        if (ok) continue;
        tela_.focaCampo(c);
        return;
    }
    // Reached only when every field above is done: the form goes on to adding items, and an order
    // of origin "BO" also shows its panel.
    tela_.clicaAdiciona();
    if (tela_.origem() == "BO") tela_.mostraPainelBoletim();
}

// --- single rules ---

void RegrasClientePedido::registraOcorrenciaCliente(const QString& historico, double cliente) {
    // Written through runOutsideTransaction, so the occurrence does not depend on the order's own
    // transaction being committed.
    db::runOutsideTransaction(base_, [&] {
        db::run(base_, kRegistraOcorrenciaCliente,
                {{"cliente", db::Value(cliente)}, {"historico", db::Value(historico.toStdString())}});
    });
}

// Category 0 means none and gives true. An unknown category gives false; a known one gives true
// when its setting is Null or 1 and false for other values.
bool consultaSefazDaCategoria(double categoria, bool existe, const db::Value& consulta) {
    if (categoria == 0) return true;
    return existe && (consulta.isNull() || consulta.asDouble() == 1);
}

bool RegrasClientePedido::ativaConsultaSEFAZ(double categoria) {
    // Without a category the answer is already known, so the query is spared.
    if (categoria == 0) return true;
    const auto r = db::atMostOne(base_, kCategoriaConsultaSefaz, {{"categoria", db::Value(categoria)}});
    return consultaSefazDaCategoria(categoria, r.has_value(), r ? (*r)[0] : db::Value());
}

}  // namespace ordax::orders
