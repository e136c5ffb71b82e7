// The order header's save rules: what the header must hold before it is posted, and the columns the
// save derives from the masters. Each rule is one member of RegrasPedido; validaGravacao runs them
// in their order and the first refusal ends the save.
#include <optional>
#include <string>
#include <vector>

#include "orders/core/cabecalho_pedido_sql.h"
#include "orders/core/gravacao_pedido_sql.h"
#include "orders/core/pedido_sql.h"
#include "orders/core/pesquisas_pedido_sql.h"
#include "orders/core/regras_pedido.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"

namespace ordax::orders {

namespace {

// A value as a number, empty read as 0.
double numeroGravado(const db::Value& v) {
    // To the rules a null and a stored 0 are the same, so a code or flag of 0 means not chosen or
    // switched off.
    return v.isNull() ? 0 : v.asDouble();
}

// A value as the user reads it, empty as the empty text.
std::string textoGravado(const db::Value& v) {
    return v.isNull() ? std::string() : v.asString();
}

// Caption of the two limit warnings. The ICMS group warning carries the list's caption instead.
const char* const kCaixaAdvertencia = ".:: Advertência ::.";

}  // namespace

bool RegrasPedido::inserindo() const {
    return q_.state() == db::DatasetState::Insert;
}

bool RegrasPedido::mudou(const char* coluna) const {
    // A new row has no stored values to compare with, so rules guarded by mudou run in full on
    // insert. Rules that concern stored orders alone test inserindo themselves first.
    if (inserindo()) return true;
    const db::Field& f = q_.fieldByName(coluna);
    // The comparison is with the stored value, so a column changed and then put back counts as
    // unchanged.
    return !(f.value() == f.oldValue());
}

// The user has been told by the time SilentAbort leaves. Because this does not return, rules that
// must also move the focus or mark a field show their message, do that and throw by themselves.
void RegrasPedido::recusa(const std::string& texto, TipoMensagem tipo) {
    tela_.mensagem(texto, tipo);
    throw db::SilentAbort();
}

// The order matters, because rules read columns that earlier ones set. regiaoDoCliente fills the
// region that regiaoPermitidaAoUsuario and setorDaRegiao use, tabelaPrecoDoNumero sets the table
// that the next two rules check, and condicaoDoCodigo sets the condition that the payment and
// charge species rules look up. Moving a rule above its source would check the value of the
// previous save.
void RegrasPedido::validaGravacao() {
    if (tela_.soMarcaSelecao() || !tela_.validaGravacao()) return;
    categoriaAtiva();
    tipoFreteDaModalidade();
    gruposIcmsDaCategoria();
    enderecoDaEntidadeDoCliente();
    enderecoDoCliente();
    regiaoDoCliente();
    numeroReservadoComSerie();
    regiaoPermitidaAoUsuario();
    equipeDeVenda();
    lembraAgente();
    pedidoNaMesmaEntrega();
    clienteBloqueado();
    clienteRemessaInativoNaSefaz();
    clienteDoRepresentante();
    tabelaPrecoDoNumero();
    tabelaPrecoBloqueada();
    tabelaPrecoDoRepresentanteOuCliente();
    condicaoDoCodigo();
    condicaoAutorizadaAoCliente();
    condicaoComParcelas();
    condicaoDaTabelaPreco();
    especieCobrancaPermitida();
    especieEAgenteDaRegiao();
    // The argument runs first, so a category that is not permitted is refused before the agent's
    // client is looked at. Its result tells clienteDoAgente whether a third party's store is
    // needed.
    clienteDoAgente(categoriaPermitida());
    consistenciaEntradaDaCategoria();
    limiteCredito();
    limitePorPedido();
    descontosNosTetos();
    localEntrega();
    secaoDoCliente();
    validadeSuframa();
    pedidoAgrupado();
    notaTransmitida();
    portoDeExportacao();
    situacaoSefazDoCliente();
    situacaoSefazDaRemessa();
    origemComEquipe();
    acordoComercial();
    notaDevolucaoExigida();
    setorDaRegiao();
    distribuicaoRedeDesfeita();
    dataEntregaExigida();
    partesAtivas();
    freteCobradoPelaModalidade();
}

// --- category, freight type and ICMS groups ---

void RegrasPedido::categoriaAtiva() {
    // A category that did not change is not checked again, so an order whose category was
    // deactivated later can still be saved.
    if (!mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
    // The check tells the user why the category is refused.
    if (tela_.categoriaAtiva(numeroGravado(q_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()))) return;
    tela_.focaCampo(CampoGravacao::Categoria);
    throw db::SilentAbort();
}

void RegrasPedido::tipoFreteDaModalidade() {
    const double modalidade = numeroGravado(q_.fieldByName("CODIGO_MODALIDADE_FRETE").value());
    // Modalities 1, 2 and 4 give "F"; any other, an empty one included, gives "C". The column is
    // derived at each save, so it replaces the new order's default and anything set before.
    q_.fieldByName("TIPO_FRETE").setText(modalidade == 1 || modalidade == 2 || modalidade == 4 ? "F" : "C");
}

void RegrasPedido::gruposIcmsDaCategoria() {
    const db::Field& categoria = q_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    // Concerns a stored order that moves to another, non-empty category, whose lines may then lack
    // an ICMS group for the new category and destination.
    if (inserindo() || categoria.isNull() || !mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
    const db::Value destino = q_.fieldByName("CODIGO_REGIAO_UF").value();
    const db::Rows linhas = db::all(base_, kGruposIcmsSemCategoria,
                                    {{"pedido", q_.fieldByName("SEQUENCIAL_PEDIDO").value()},
                                     {"categoria", categoria.value()},
                                     {"destino", destino}});
    std::string produtos;
    // Names are joined without a leading separator, so A and B give A\rB. Rows without a name are
    // skipped, and if no name is left the save goes on.
    for (const db::Row& l : linhas)
        if (!l[1].isNull()) produtos += (produtos.empty() ? "" : "\r") + l[1].asString();
    if (produtos.empty()) return;
    tela_.caixaAviso(
        "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria " +
            textoGravado(categoria.value()) + " e destino " + textoGravado(destino) +
            "\rGrupo ICMS: " + textoGravado(linhas[linhas.size() - 1][0]) + "\rProdutos: \r" + produtos,
        tela_.tituloLista());
    throw db::SilentAbort();
}

// --- addresses ---

namespace {

// The address of the last row read: a postal code, a city for it, the city's IBGE code.
struct EnderecoLido {
    db::Value cep, cidade, descricao, ibge;
};

// With several rows the last one decides, so the query's order matters, and its columns must come
// as postal code, city, description and IBGE code. No row gives nullopt, which both address rules
// take as nothing to check.
std::optional<EnderecoLido> ultimoEndereco(const db::Rows& linhas) {
    if (linhas.empty()) return std::nullopt;
    const db::Row l = linhas[linhas.size() - 1];
    return EnderecoLido{l[0], l[1], l[2], l[3]};
}

std::string textoCidade(const EnderecoLido& e) {
    return "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " +
           textoGravado(e.cidade) + " - " + textoGravado(e.descricao);
}

}  // namespace

// The tests follow the chain from postal code to city to IBGE code, because each is found through
// the one before. The first gap names the register to correct; a missing city must be told before
// its code, which would be missing too.
void RegrasPedido::enderecoDaEntidadeDoCliente() {
    const db::Value cliente = q_.fieldByName("CODIGO_CLIENTE").value();
    if (cliente.isNull()) return;
    const auto e = ultimoEndereco(db::all(base_, kEnderecoEntidadeCliente, {{"cliente", cliente}}));
    if (!e) return;
    if (e->cep.isNull())
        recusa("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!",
               TipoMensagem::Aviso);
    if (e->cidade.isNull())
        recusa(
            "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: " +
                textoGravado(e->cep),
            TipoMensagem::Aviso);
    if (e->ibge.isNull()) recusa(textoCidade(*e), TipoMensagem::Aviso);
}

// Same chain as enderecoDaEntidadeDoCliente, but on the address in the client's own detail, so a
// complete entity address does not make up for a gap here.
void RegrasPedido::enderecoDoCliente() {
    const db::Value cliente = q_.fieldByName("CODIGO_CLIENTE").value();
    if (cliente.isNull()) return;
    const auto e = ultimoEndereco(db::all(base_, kEnderecoCliente, {{"cliente", cliente}}));
    if (!e) return;
    if (e->cep.isNull())
        recusa("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!",
               TipoMensagem::Aviso);
    if (e->cidade.isNull())
        recusa("Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: " +
                   textoGravado(e->cep),
               TipoMensagem::Aviso);
    if (e->ibge.isNull()) recusa(textoCidade(*e), TipoMensagem::Aviso);
}

// --- region, reserved invoice number, team ---

void RegrasPedido::regiaoDoCliente() {
    db::Field& regiao = q_.fieldByName("SEQUENCIAL_REGIAO_VENDA");
    // A region already on the order is kept; the client's own region serves as a default.
    if (numeroGravado(regiao.value()) != 0) return;
    const auto r =
        db::atMostOne(base_, kRegiaoDoCliente, {{"cliente", q_.fieldByName("CODIGO_CLIENTE").value()}});
    // A missing row and a region of 0 are refused alike, so past this rule the order has a nonzero
    // region.
    if (!r || numeroGravado((*r)[0]) == 0)
        recusa(
            " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
            "informe uma região \r na tela de seleção de pedidos.",
            TipoMensagem::Informacao);
    regiao.setValue((*r)[0]);
}

void RegrasPedido::numeroReservadoComSerie() {
    // With the panel hidden the reservation is left alone, so an earlier one is not released
    // either.
    if (!tela_.painelVisivel(PainelGravacao::NumeroReservado)) return;
    if (numeroGravado(q_.fieldByName("NUMERO_RESERVADO_NOTA").value()) > 0 &&
        q_.fieldByName("SERIE_RESERVADO_NOTA").isNull())
        recusa(
            "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor "
            "Verifique!",
            TipoMensagem::Aviso);
    // Called even when no number was typed, since that is how an emptied number gives up its
    // earlier reservation. It writes to the database before the header is posted.
    geraRegistroNumeroReservado();
}

void RegrasPedido::regiaoPermitidaAoUsuario() {
    if (tela_.filtroDigitacao() != "R") return;
    const db::Row r = db::one(base_, kRegiaoDoPedido,
                              {{"regiao", q_.fieldByName("SEQUENCIAL_REGIAO_VENDA").value()},
                               {"entidade", q_.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").value()}});
    const bool todas = numeroGravado(tela_.permissaoUsuario("VISUALIZAR_PEDIDOS")) != 0;
    // The first column must hold in every case. The second, which especieEAgenteDaRegiao reads as
    // the user's own right to the region, is waived for a user with VISUALIZAR_PEDIDOS.
    if (r[0].asBool() && (todas || r[1].asBool())) return;
    recusa("Região de Venda não permitida para o usuário! ", TipoMensagem::Erro);
}

void RegrasPedido::equipeDeVenda() {
    // Unless orders are entered by team, no team is asked for and the team id is emptied.
    if (tela_.filtroDigitacao() != "E") {
        q_.fieldByName("ID_EQUIPE_VENDA").clear();
        return;
    }
    const db::Value codigo = q_.fieldByName("CODIGO_EQUIPE_VENDA").value();
    if (codigo.isNull())
        recusa("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.",
               TipoMensagem::Informacao);
    // The code is bound as text whatever type its column has. It was tested for null above, so
    // asString has a value to read.
    const auto equipe = db::atMostOne(base_, kEquipeDoUsuario, {{"codigo", db::Value(codigo.asString())}});
    if (!equipe) {
        tela_.mensagem(
            "O usuário \"" + tela_.usuarioBanco() +
                "\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou a "
                "equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!",
            TipoMensagem::Informacao);
        tela_.focaCampo(CampoGravacao::Equipe);
        throw db::SilentAbort();
    }
    // The id and description are taken from the master again at each save, so they follow the code
    // now on the row and not the one it had before.
    q_.fieldByName("ID_EQUIPE_VENDA").setValue((*equipe)[1]);
    q_.fieldByName("DESCRICAO_EQUIPE_VENDA").setValue((*equipe)[0]);
    // Runs once the team is known to exist, so a failure here is about the agent, and the focus
    // goes to the agent rather than to the team.
    if (!db::atMostOne(base_, kRepresentanteNaEquipe,
                       {{"entidade", q_.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").value()},
                        {"equipe", db::Value(codigo.asString())}})) {
        tela_.mensagem(
            "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !",
            TipoMensagem::Aviso);
        tela_.focaCampo(CampoGravacao::Representante);
        throw db::SilentAbort();
    }
}

void RegrasPedido::lembraAgente() {
    // Refuses nothing. It runs ahead of most checks, so the list remembers the agent even when a
    // later rule stops the save; 0 is passed when there is none.
    tela_.lembraAgente(numeroGravado(q_.fieldByName("CODIGO_REPRESENTANTE").value()));
}

// --- duplicates and blocks ---

void RegrasPedido::pedidoNaMesmaEntrega() {
    // Off unless the company parameter is exactly 1; a missing parameter reads as 0.
    if (numeroGravado(tela_.parametroLista("VALIDAR_DUPLICIDADE_PEDIDO")) != 1) return;
    const db::Value entrega = q_.fieldByName("DATA_ENTREGA").value();
    if (entrega.isNull()) return;  // an empty delivery equals no other
    const auto outro = db::atMostOne(base_, kPedidoNaMesmaEntrega,
                                     {{"pedido", q_.fieldByName("SEQUENCIAL_PEDIDO").value()},
                                      {"empresa", tela_.empresaEscolhida()},
                                      {"cliente", q_.fieldByName("CODIGO_CLIENTE").value()},
                                      {"entrega", entrega}});
    if (!outro) return;
    // A question rather than a refusal: Yes saves the order beside the other one. No aborts
    // without a further message, and a context that keeps the default answer also aborts.
    if (!tela_.pergunta("Esse cliente já possui pedido para a entrega no dia " + textoGravado((*outro)[0]) +
                        ". Este pedido foi digitado em " + textoGravado((*outro)[1]) + "! Deseja continuar?"))
        throw db::SilentAbort();
}

void RegrasPedido::clienteBloqueado() {
    // Charge type "CT" passes even for a blocked client.
    if (textoGravado(q_.fieldByName("TIPO_ESPECIE_COBRANCA").value()) == "CT") return;
    const auto b =
        db::atMostOne(base_, kUltimoBloqueioCliente, {{"cliente", q_.fieldByName("CODIGO_CLIENTE").value()}});
    // The one row read decides: "B" refuses, any other value passes, and so does a client without
    // a row.
    if (b && textoGravado((*b)[0]) == "B")
        recusa("Não é possível realizar esta operação com um Cliente Bloqueado!", TipoMensagem::Erro);
}

void RegrasPedido::clienteRemessaInativoNaSefaz() {
    if (textoGravado(q_.fieldByName("TIPO_ESPECIE_COBRANCA").value()) == "CT") return;
    const db::Value remessa = q_.fieldByName("CODIGO_CLIENTE_REMESSA").value();
    if (remessa.isNull()) return;
    const auto b = db::atMostOne(base_, kUltimoBloqueioCliente, {{"cliente", remessa}});
    // Narrower than clienteBloqueado, because the second column must also be 7. A remittance
    // client blocked with another value there does not stop the save.
    if (b && textoGravado((*b)[0]) == "B" && numeroGravado((*b)[1]) == 7)
        recusa(
            "Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está \"NEGATIVADO - INATIVO "
            "NA "
            "SEFAZ\"!",
            TipoMensagem::Erro);
}

void RegrasPedido::clienteDoRepresentante() {
    // The existence of a row proves the link between client and agent; its content is not read.
    if (!db::atMostOne(base_, kClienteDoRepresentante,
                       {{"cliente", q_.fieldByName("CODIGO_CLIENTE").value()},
                        {"representante", q_.fieldByName("CODIGO_REPRESENTANTE").value()}}))
        recusa("Esse Cliente não é deste Representante!", TipoMensagem::Erro);
}

// --- price table, payment condition, charge species ---

void RegrasPedido::tabelaPrecoDoNumero() {
    const auto t = db::atMostOne(
        base_, kTabelaPrecoDoNumero,
        {{"numero", q_.fieldByName("NUMERO_TABELA").value()},
         {"descentralizada",
          db::Value(int64_t(numeroGravado(tela_.parametroLista("TABELA_PRECO_DESCENTRALIZADA"))))},
         {"empresa", tela_.empresaEscolhida()}});
    // The key is derived from the table number at each save. An unknown number sets it to 0
    // instead of refusing here, and the following rules then look up table 0.
    q_.fieldByName("SEQUENCIAL_TABELA_PRECO").setValue(t ? (*t)[0] : db::Value(int64_t(0)));
}

void RegrasPedido::tabelaPrecoBloqueada() {
    const auto o = db::atMostOne(base_, kUltimaOcorrenciaTabela,
                                 {{"tabela", q_.fieldByName("SEQUENCIAL_TABELA_PRECO").value()}});
    // A table without an occurrence is free; the one read blocks it only when it is "B".
    if (o && textoGravado((*o)[0]) == "B")
        recusa("Não é possível realizar esta operação com uma Tabela Bloqueada!", TipoMensagem::Erro);
}

void RegrasPedido::tabelaPrecoDoRepresentanteOuCliente() {
    // The check applies while the editor's price-table button is enabled, so a locked table is not
    // questioned again.
    if (!tela_.tabelaPrecoHabilitada()) return;
    const db::Row r = db::one(base_, kTabelaDoRepresentanteOuCliente,
                              {{"tabela", q_.fieldByName("SEQUENCIAL_TABELA_PRECO").value()},
                               {"representante", q_.fieldByName("CODIGO_REPRESENTANTE").value()},
                               {"cliente", q_.fieldByName("CODIGO_CLIENTE").value()}});
    if (!r[0].asBool())
        recusa("Essa Tabela de Preço não pertence a este Representante!", TipoMensagem::Aviso);
}

void RegrasPedido::condicaoDoCodigo() {
    const db::Value codigo = q_.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value();
    // A null code has no text to bind, so the query is skipped. An empty or unknown code empties
    // the key instead of keeping the old one, and the refusal is left to the condition rules that
    // follow; condicaoComParcelas refuses an empty code in any case.
    const auto c = codigo.isNull()
                       ? std::nullopt
                       : db::atMostOne(base_, kCondicaoDoCodigo, {{"codigo", db::Value(codigo.asString())}});
    q_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(c ? (*c)[0] : db::Value());
}

void RegrasPedido::condicaoAutorizadaAoCliente() {
    // Looks up the key that condicaoDoCodigo has just set, not the code typed, so it must run
    // after that rule.
    if (!db::atMostOne(base_, kCondicaoAutorizada,
                       {{"condicao", q_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                        {"cliente", q_.fieldByName("CODIGO_CLIENTE").value()},
                        {"empresa", q_.fieldByName("CODIGO_EMPRESA").value()}}))
        recusa("Esta Condição de Pagamento não é autorizada para este Cliente!", TipoMensagem::Erro);
}

void RegrasPedido::condicaoComParcelas() {
    const db::Value codigo = q_.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value();
    // The null test comes first because asString needs a value. An empty code gets the same
    // message as a condition without instalments.
    if (codigo.isNull() ||
        !db::atMostOne(base_, kParcelasDaCondicao, {{"codigo", db::Value(codigo.asString())}}))
        recusa("Esta Condição de Pagamento não possui parcelas cadastradas !", TipoMensagem::Erro);
}

void RegrasPedido::condicaoDaTabelaPreco() {
    // Pairs the condition's key with the table number on the order, not with the table key that
    // tabelaPrecoDoNumero derives.
    if (!db::atMostOne(base_, kCondicaoDaTabela,
                       {{"condicao", q_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                        {"numero", q_.fieldByName("NUMERO_TABELA").value()}}))
        recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
               TipoMensagem::Aviso);
}

void RegrasPedido::especieCobrancaPermitida() {
    // Any nonzero parameter switches the rule off, while a missing one reads as 0 and keeps it on.
    if (numeroGravado(tela_.parametroLista("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0) return;
    const db::Value especie = q_.fieldByName("ID_ESPECIE_COBRANCA").value();
    const db::Value condicao = q_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
    // A client with charge species of its own is judged by those alone; the agent's species are
    // asked for the other clients. Both are checked together with the payment condition, so a
    // permitted species may still fail with another condition.
    if (tela_.especiePagamentoCliente()) {
        if (db::atMostOne(base_, kEspecieDoClienteNaCondicao,
                          {{"especie", especie},
                           {"cliente", q_.fieldByName("CODIGO_CLIENTE").value()},
                           {"condicao", condicao}}))
            return;
        tela_.mensagem(
            "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de "
            "Pagamento!",
            TipoMensagem::Erro);
        tela_.focaCampo(CampoGravacao::EspecieCobranca);
        throw db::SilentAbort();
    }
    if (!db::atMostOne(base_, kEspecieDoRepresentanteNaCondicao,
                       {{"especie", especie},
                        {"representante", q_.fieldByName("CODIGO_REPRESENTANTE").value()},
                        {"condicao", condicao}}))
        recusa(
            "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!",
            TipoMensagem::Erro);
}

void RegrasPedido::especieEAgenteDaRegiao() {
    if (tela_.filtroDigitacao() != "R") return;
    const db::Value regiao = q_.fieldByName("SEQUENCIAL_REGIAO_VENDA").value();
    // The region's species (none listed: every species).
    const db::Rows especies =
        db::all(base_, kEspecieCobranca,
                {{"SEQUENCIAL_REGIAO_VENDA", regiao}, {"ID_ESPECIE_COBRANCA", db::Value(int64_t(0))}});
    if (!especies.empty()) {
        const double especie = numeroGravado(q_.fieldByName("ID_ESPECIE_COBRANCA").value());
        bool permitida = false;
        // One match in the region's list is enough: with 3, 5 and 7 listed, species 5 passes and 4
        // is refused. An order without a species counts as 0 and passes only if 0 is listed.
        for (const db::Row& e : especies) permitida = permitida || numeroGravado(e[1]) == especie;
        if (!permitida)
            recusa("Espécie de Cobrança não permitida para esta Região de Venda! ", TipoMensagem::Erro);
    }
    const db::Row r =
        db::one(base_, kRegiaoDoPedido,
                {{"regiao", regiao}, {"entidade", q_.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").value()}});
    const bool doUsuario = r[1].asBool(), doAgente = r[2].asBool();
    // With VISUALIZAR_PEDIDOS the agent must belong to the region, and the user too unless
    // VISUALIZAR_REGIOES is set. Without it both must belong. An agent outside the region is
    // therefore refused whatever rights the user has.
    if (numeroGravado(tela_.permissaoUsuario("VISUALIZAR_PEDIDOS")) != 0) {
        if (!doAgente)
            recusa("Este agente não é permitido para a região do cliente!", TipoMensagem::Informacao);
        if (numeroGravado(tela_.permissaoUsuario("VISUALIZAR_REGIOES")) == 0 && !doUsuario)
            recusa(
                "Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as "
                "regiões de venda",
                TipoMensagem::Informacao);
    } else if (!doAgente || !doUsuario) {
        recusa("Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! ",
               TipoMensagem::Informacao);
    }
}

// --- category rights, client of agent, consistency ---

bool RegrasPedido::categoriaPermitida() {
    const auto f = db::atMostOne(base_, kFiltroCategoriaDaEmpresa, {{"empresa", tela_.empresaEscolhida()}});
    // An empty choice is the agent's categories; one outside 0 to 3 allows none.
    const int filtro = f ? int(numeroGravado((*f)[0])) : 0;
    // 0 and 1 pass through, and 2 and 3 share mode 2. A 7 becomes -1, which falls to the last of
    // the three messages below.
    const int modo = filtro == 0 || filtro == 1 ? filtro : filtro == 2 || filtro == 3 ? 2 : -1;
    const auto c = db::atMostOne(base_, kCategoriaPermitida,
                                 {{"modo", db::Value(int64_t(modo))},
                                  {"representante", q_.fieldByName("CODIGO_REPRESENTANTE").value()},
                                  {"cliente", q_.fieldByName("CODIGO_CLIENTE").value()},
                                  {"categoria", q_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()},
                                  {"empresa", q_.fieldByName("CODIGO_EMPRESA").value()}});
    if (!c)
        recusa(
            modo == 0
                ? "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"
            : modo == 1
                ? "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!"
                : "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  "
                  "Pedido!",
            TipoMensagem::Informacao);
    // recusa does not return, so a row exists here. The result is true for exactly 1 in its first
    // column; null or any other number is false.
    return numeroGravado((*c)[0]) == 1;
}

void RegrasPedido::clienteDoAgente(bool retornoBeneficiamento) {
    // The link is looked up by the client's entity code, whereas clienteDoRepresentante uses the
    // client code.
    const auto c = db::atMostOne(base_, kClienteDoAgente,
                                 {{"representante", q_.fieldByName("CODIGO_REPRESENTANTE").value()},
                                  {"entidade", q_.fieldByName("CODIGO_ENTIDADE_CLIENTE").value()}});
    if (!c) recusa("Este Cliente não pertence ao Agente informado! ", TipoMensagem::Informacao);
    // Only a category that returns processed goods needs a third party's store, and it is looked
    // up for the entity the first query gave back.
    if (retornoBeneficiamento && !db::atMostOne(base_, kAlmoxarifadoDeTerceiro, {{"entidade", (*c)[0]}}))
        recusa("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro " +
                   textoGravado((*c)[0]) + " - " + textoGravado((*c)[1]),
               TipoMensagem::Erro);
}

void RegrasPedido::consistenciaEntradaDaCategoria() {
    if (inserindo() || !mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
    const std::string situacao = textoGravado(q_.fieldByName("SITUACAO_PED").value());
    // In any situation other than these two the category may change freely. The texts must match
    // exactly, accents included.
    if (situacao != "Expedido" && situacao != "Em Expedição") return;
    const db::Field& categoria = q_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    const db::Row r =
        db::one(base_, kConsistenciaEntrada, {{"antiga", categoria.oldValue()}, {"nova", categoria.value()}});
    // The two flags are compared as numbers with null as 0, so going from empty to 0 passes while
    // 0 to 1 is refused.
    if (numeroGravado(r[0]) == numeroGravado(r[1])) return;
    recusa("Não é permitido alterar a Categoria Pedido " + textoGravado(categoria.oldValue()) +
               " para categoria " + textoGravado(categoria.value()) +
               ", pois divergem no parâmetro Gera Consistência Entrada.\rInforme uma categoria com o "
               "parâmetro Gera "
               "Consistência Entrada, parametrizado conforme a categoria anterior, ou caso \rseja necessário "
               "gere um "
               "novo pedido com a categoria desejada, e transfira as caixas expedidas pelo programa de "
               "\"Exportação "
               "Produtos Expedidos\".",
           TipoMensagem::Informacao);
}

// --- credit and discounts ---

void RegrasPedido::limiteCredito() {
    // mudou is true for everything on insert, so a new order is judged by its total instead, and a
    // total of 0 is not checked. A stored order is checked when its total, client or category
    // changed. The limit itself is asked last, so an unrelated edit does not trigger it.
    const bool verifica =
        inserindo() ? numeroGravado(q_.fieldByName("VALOR_TOTAL").value()) != 0
                    : mudou("VALOR_TOTAL") || mudou("CODIGO_CLIENTE") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (!verifica || !tela_.ultrapassouLimiteCredito()) return;
    tela_.caixaAviso("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", kCaixaAdvertencia);
    throw db::SilentAbort();
}

void RegrasPedido::limitePorPedido() {
    // Unlike the credit limit, this one is asked at each save, whichever columns changed.
    if (!tela_.ultrapassouLimitePedido()) return;
    tela_.caixaAviso("Valor do Pedido Ultrapassou o limite por pedido do Cliente !", kCaixaAdvertencia);
    throw db::SilentAbort();
}

void RegrasPedido::descontosNosTetos() {
    const TetosDesconto tetos = tela_.tetosDesconto();
    const auto acima = [this](const char* coluna, double teto) {
        // A discount equal to its ceiling passes: with a ceiling of 5, 5 is accepted and 5.01
        // refused. An empty discount counts as 0.
        return teto != 0 && numeroGravado(q_.fieldByName(coluna).value()) > teto;
    };
    if (acima("DESCONTO_PROMOCIONAL", tetos.promocional))
        recusa("O desconto promocional informado é maior que o desconto promocional máximo permitido.",
               TipoMensagem::Erro);
    if (acima("DESCONTO_ESPECIAL", tetos.especial))
        recusa("O desconto especial informado é maior que o desconto especial máximo permitido.",
               TipoMensagem::Erro);
    if (acima("DESCONTO_DUPLICATA", tetos.financeiro))
        recusa("O desconto financeiro informado é maior que o desconto financeiro máximo permitido.",
               TipoMensagem::Erro);
}

// --- delivery place, section, Suframa, grouped and transmitted orders, export port ---

void RegrasPedido::localEntrega() {
    // The editor's choice replaces the column at each save, and no choice empties it.
    q_.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").setValue(tela_.localEntregaEscolhido());
}

void RegrasPedido::secaoDoCliente() {
    db::Field& secao = q_.fieldByName("ID_SECAO_COMERCIAL");
    const db::Row r =
        db::one(base_, kSecoesDoCliente,
                {{"cliente", q_.fieldByName("CODIGO_CLIENTE").value()}, {"secao", secao.value()}});
    // The first number counts the client's sections and the second tells whether the one chosen is
    // among them. With 3 sections, a chosen one that does not match is refused.
    if (r[0].asInt() > 0 && numeroGravado(secao.value()) != 0) {
        if (r[1].asInt() == 0) recusa("Seção inválida para o cliente informado !", TipoMensagem::Erro);
        return;
    }
    // Reached when the client has no sections or none was chosen, so a section left from another
    // client is dropped. acordoComercial runs later and reads the column as it stands after this.
    if (!secao.isNull()) secao.clear();
}

void RegrasPedido::validadeSuframa() {
    const auto s = db::atMostOne(base_, kSuframaDoCliente,
                                 {{"categoria", q_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()},
                                  {"cliente", q_.fieldByName("CODIGO_CLIENTE").value()}});
    // Three things must meet for a refusal: the first column is 1, the second is filled and the
    // fourth is 1. The third column only feeds the message, and a client without a row passes.
    if (!s || numeroGravado((*s)[0]) != 1 || (*s)[1].isNull() || numeroGravado((*s)[3]) != 1) return;
    tela_.mensagem(
        "A data de validade SUFRAMA deste cliente venceu dia " + textoGravado((*s)[2]) +
            "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide "
            "clientes suframa.",
        TipoMensagem::Erro);
    // The category is marked on screen before the throw, because choosing another one is one of
    // the two ways out the message offers.
    tela_.categoriaInvalida();
    throw db::SilentAbort();
}

void RegrasPedido::pedidoAgrupado() {
    // New orders and changes to a line are exempt. Both the order's own flag and the configuration
    // must be on, and the configuration is compared as text, so its value has to read exactly "1".
    if (inserindo() || tela_.modificaItem() ||
        numeroGravado(q_.fieldByName("PEDIDO_PLATAFORMA").value()) != 1 ||
        textoGravado(tela_.configuracao("UTILIZA_PEDIDO_PLATAFORMA")) != "1")
        return;
    const db::Row r =
        db::one(base_, kAgrupamentoDoPedido, {{"pedido", q_.fieldByName("SEQUENCIAL_PEDIDO").value()}});
    // Refuses when the first number is nonzero and the second is exactly 1; either one alone lets
    // the change through.
    if (r[0].asInt() != 0 && r[1].asInt() == 1)
        recusa("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!",
               TipoMensagem::Erro);
}

void RegrasPedido::notaTransmitida() {
    if (inserindo() || !mudou("SITUACAO")) return;
    // The stored value is tested, so the rule concerns an order leaving "F"; one that is just
    // being set to "F" passes.
    if (textoGravado(q_.fieldByName("SITUACAO").oldValue()) != "F") return;
    const auto nota = db::atMostOne(base_, kDocumentoDaPrimeiraNota,
                                    {{"pedido", q_.fieldByName("SEQUENCIAL_PEDIDO").value()}});
    // An order without a note may change, and so may one whose first note reads "D". Any other
    // value, an empty one included, is taken as transmitted.
    if (nota && textoGravado((*nota)[0]) != "D")
        recusa("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!",
               TipoMensagem::Erro);
}

void RegrasPedido::portoDeExportacao() {
    if (!tela_.painelVisivel(PainelGravacao::Exportacao) || !tela_.editorTemItens()) return;
    const db::Value porto = q_.fieldByName("SEQUENCIAL_PORTO").value();
    if (porto.isNull()) return;
    const auto exportacao =
        db::atMostOne(base_, kExportacaoIndiretaDaCategoria,
                      {{"categoria", q_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    if (!exportacao || numeroGravado((*exportacao)[0]) <= 0) return;
    // The query serves to prove that the port exists; the description it returns is not used.
    if (db::atMostOne(base_, kDescricaoPorto, {{"porto", porto}})) return;
    tela_.mensagem(
        "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! "
        "Por favor verifique.",
        TipoMensagem::Aviso);
    tela_.focaCampo(CampoGravacao::Porto);
    throw db::SilentAbort();
}

// --- state tax status ---

void RegrasPedido::situacaoSefazDoCliente() {
    // The registry is asked again only when the client or the category changed, so other edits
    // keep the stored status. On insert both count as changed.
    if (!mudou("CODIGO_CLIENTE") && !mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
    if (!tela_.ativaConsultaSEFAZ(numeroGravado(q_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value())))
        return;
    const std::string situacao = consultaSituacaoClienteSEFAZ(
        numeroGravado(q_.fieldByName("CODIGO_CLIENTE").value()), numeroGravado(tela_.empresaEscolhida()));
    // A "B" is stored and shown but does not refuse this save.
    q_.fieldByName("SITUACAO_SINTEGRA").setText(situacao);
    tela_.mostraSituacaoSefaz(situacao);
}

void RegrasPedido::situacaoSefazDaRemessa() {
    // The same limit on repeated queries as for the main client. When it does run, the called
    // method also clears the status if no remittance client is left.
    if (mudou("CODIGO_CLIENTE_REMESSA") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        consultaClienteNotaRemessaSituacaoSEFAZ();
}

// --- origin, commercial agreement, return note ---

void RegrasPedido::origemComEquipe() {
    // The origin is marked before the test below, so an order reached from a return bulletin is
    // already "R" when the team is asked for.
    marcaOrigemRefaturamento();
    if (tela_.filtroDigitacao() == "E" && textoGravado(q_.fieldByName("ORIGEM").value()) == "R" &&
        q_.fieldByName("CODIGO_EQUIPE_VENDA").isNull())
        recusa("Atenção! Informe a Equipe de Venda!", TipoMensagem::Aviso);
}

void RegrasPedido::acordoComercial() {
    // These six columns pick the agreement. When none of them changed, the discount on the order
    // stays, so an agreement altered later does not reprice an order that is saved again.
    if (!mudou("CODIGO_EMPRESA") && !mudou("CODIGO_CLIENTE") && !mudou("CODIGO_REPRESENTANTE") &&
        !mudou("ID_ESPECIE_COBRANCA") && !mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") &&
        !mudou("ID_SECAO_COMERCIAL"))
        return;
    const db::Value secao = q_.fieldByName("ID_SECAO_COMERCIAL").value();
    const db::Rows acordos =
        db::all(base_, kAcordoComercial,
                {{"CODIGO_EMPRESA", q_.fieldByName("CODIGO_EMPRESA").value()},
                 {"CODIGO_CLIENTE", q_.fieldByName("CODIGO_CLIENTE").value()},
                 {"CODIGO_REPRESENTANTE", q_.fieldByName("CODIGO_REPRESENTANTE").value()},
                 {"ID_ESPECIE_COBRANCA", q_.fieldByName("ID_ESPECIE_COBRANCA").value()},
                 {"SEQUENCIAL_CONDICAO_PAGAMENTO", q_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                 {"ID_SECAO_COMERCIAL", secao.isNull() ? db::Value(int64_t(0)) : secao}});
    db::Field& valor = q_.fieldByName("CONDICAO_DESCONTO_VALOR");
    db::Field& acrescer = q_.fieldByName("CONDICAO_DESCONTO_ACRESCER");
    // Without an agreement both columns are emptied, so the discount of an earlier client or
    // condition does not linger.
    if (acordos.empty()) {
        valor.clear();
        acrescer.clear();
        return;
    }
    // The first row is the most specific agreement: the client's own before its network's.
    const db::Row acordo = acordos[0];
    // Positions 6 and 7, counted from 0, depend on the column order of kAcordoComercial and must
    // move with it.
    valor.setValue(acordo[6]);
    acrescer.setValue(acordo[7]);
}

void RegrasPedido::notaDevolucaoExigida() {
    // The visible panel is what makes the note mandatory; with it hidden an empty note passes.
    if (!q_.fieldByName("NOTA_DEVOLUCAO").isNull() || !tela_.painelVisivel(PainelGravacao::NotaDevolucao))
        return;
    tela_.mensagem(
        "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!",
        TipoMensagem::Erro);
    tela_.focaCampo(CampoGravacao::NotaDevolucao);
    throw db::SilentAbort();
}

// --- derived values, distribution, delivery date, active parties, freight charge ---

void RegrasPedido::setorDaRegiao() {
    const db::Value regiao = q_.fieldByName("SEQUENCIAL_REGIAO_VENDA").value();
    // After regiaoDoCliente the region is nonzero, so this return matters when the rule is called
    // by itself. A region without a sector empties the column rather than keeping the old sector.
    if (numeroGravado(regiao) == 0) return;
    const auto s = db::atMostOne(base_, kSetorDaRegiao, {{"regiao", regiao}});
    q_.fieldByName("SEQUENCIAL_SETOR_VENDA").setValue(s ? (*s)[0] : db::Value());
}

void RegrasPedido::distribuicaoRedeDesfeita() {
    const db::Field& rede = q_.fieldByName("DISTRIBUICAO_REDE");
    // A new order has no earlier distribution to undo, so its former value is taken as 0.
    const double antes = inserindo() ? 0 : numeroGravado(rede.oldValue());
    // Only a step from 1 to 0 or to empty deletes the distribution. The delete runs before the
    // post and before rules that may still refuse, so it relies on the save cycle to roll it back.
    if (numeroGravado(rede.value()) == 0 && antes == 1)
        db::run(base_, kExcluiDistribuicaoRede, {{"pedido", q_.fieldByName("SEQUENCIAL_PEDIDO").value()}});
}

void RegrasPedido::dataEntregaExigida() {
    const double layout = numeroGravado(tela_.parametroLista("LAYOUT_EXPORTACAO_DADOS"));
    // Layouts 3 and 5 need a delivery date; with any other layout, or none, an empty date passes.
    if ((layout != 3 && layout != 5) || !q_.fieldByName("DATA_ENTREGA").isNull()) return;
    tela_.mensagem("É necessário informar a data de entrega!", TipoMensagem::Informacao);
    tela_.focaCampo(CampoGravacao::DataEntrega);
    throw db::SilentAbort();
}

void RegrasPedido::partesAtivas() {
    const db::Value cliente = q_.fieldByName("CODIGO_CLIENTE").value();
    const db::Value representante = q_.fieldByName("CODIGO_REPRESENTANTE").value();
    const bool comCliente = numeroGravado(cliente) != 0, comRepresentante = numeroGravado(representante) != 0;
    // With neither a client nor an agent on the order there is nobody to check, and the lookup is
    // skipped.
    if (!comCliente && !comRepresentante) return;
    const db::Row e =
        db::one(base_, kEntidadesDoPedido, {{"cliente", cliente}, {"representante", representante}});
    // entidadeAtiva takes an entity code, not a client or agent code, which is why the lookup
    // above translates both. Its first column is the client's entity and its second the agent's.
    if (comCliente && !tela_.entidadeAtiva(numeroGravado(e[0])))
        recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               TipoMensagem::Erro);
    if (comRepresentante && !tela_.entidadeAtiva(numeroGravado(e[1])))
        recusa("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               TipoMensagem::Erro);
}

void RegrasPedido::freteCobradoPelaModalidade() {
    const double modalidade = numeroGravado(q_.fieldByName("CODIGO_MODALIDADE_FRETE").value());
    // With the charge flag at 1, modality 1 is refused while 0 and 3 pass. An empty modality reads
    // as 0 and passes as well, and with the flag off every modality is accepted.
    if (modalidade != 0 && modalidade != 3 &&
        numeroGravado(q_.fieldByName("COBRAR_FRETE_VENDA").value()) == 1)
        recusa("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ",
               TipoMensagem::Erro);
}

}  // namespace ordax::orders
