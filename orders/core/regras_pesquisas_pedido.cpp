/*
 * Runs the lookups and checks behind the header fields of an order being edited. A pesquisa method
 * opens a selection on tela_, writes the chosen key into the dataset with grava and calls the
 * matching saida method, which checks the key through base_ and fills the dependent columns.
 * Successful checks raise flags in the state shared through tela_.estado(), and regraA reads those
 * flags to decide when items can be added. A failed check usually goes through recusa, which
 * throws, so the statements after it do not run. Order matters, because later checks read the
 * representative, client, price table and condition columns stored by earlier steps.
 */
#include "orders/core/regras_pesquisas_pedido.h"

#include "orders/core/pedido_detalhe_sql.h"
#include "orders/core/pesquisas_pedido_sql.h"
#include "platform/db/error.h"
#include "platform/db/format.h"

namespace ordax::orders {

namespace {

// Text made only of spaces counts as empty, but "0" does not. Callers that also want to treat zero
// as missing use numeroDoCampo.
bool campoVazio(const db::Field& f) {
    return f.isNull() || QString::fromStdString(f.asString()).trimmed().isEmpty();
}

// Null becomes 0, so a query parameter built from an unset key is bound as 0 and not as SQL NULL,
// which would match no equality test.
double numeroPesquisa(const db::Value& v) {
    return v.isNull() ? 0 : v.asDouble();
}

int inteiroPesquisa(const db::Value& v) {
    // The conversion goes through double and cuts off the fraction, so 1.9 gives 1. It suits flags
    // and small codes, not large keys.
    return v.isNull() ? 0 : int(v.asDouble());
}

std::string textoPesquisa(const db::Value& v) {
    // Null becomes an empty string, so comparisons with codes such as "B" or "P" just come out
    // false and need no null test of their own.
    return v.isNull() ? std::string() : v.asString();
}

// A number the field holds, 0 when it holds none or no number.
double numeroDoCampo(const db::Field& f) {
    if (f.isNull()) return 0;
    bool ok = false;
    const double n = QString::fromStdString(f.asString()).trimmed().toDouble(&ok);
    return ok ? n : 0;
}

}  // namespace


// Insert counts as editing too. Clearing code tests this first so that leaving an empty field does
// not by itself open an edit.
bool RegrasPesquisasPedido::editando() const {
    return q_.state() == db::DatasetState::Edit || q_.state() == db::DatasetState::Insert;
}

bool RegrasPesquisasPedido::inserindo() const {
    return q_.state() == db::DatasetState::Insert;
}

// A write opens an edit when the dataset is in neither Edit nor Insert, so calling this has a side
// effect beyond the column. That is why several callers compare or test for null before writing a
// value that may already be there.
void RegrasPesquisasPedido::grava(const char* coluna, const db::Value& valor) {
    if (!editando()) q_.edit();
    campo(coluna).setValue(valor);
}

// Does not return to its caller. Code after a call relies on this, for example by dereferencing an
// optional that the refused case would have left empty.
void RegrasPesquisasPedido::recusa(const QString& mensagem, TipoMensagem tipo, std::optional<CampoCabecalho> foco) {
    tela_.mensagem(mensagem, tipo);
    if (foco) tela_.focaCampo(*foco);
    // Thrown after the message is shown, so the exception carries no text. It also leaves the
    // pesquisa method that called the check, and columns written before the refusal are not
    // restored here.
    throw db::SilentAbort();
}

int RegrasPesquisasPedido::descentralizada() const {
    return inteiroPesquisa(parametro("TABELA_PRECO_DESCENTRALIZADA"));
}

// Called at the end of several checks, in whatever order the user fills the fields. The call made
// when the last missing flag goes up is the one that gets through.
void RegrasPesquisasPedido::regraA(bool comBoletim) {
    const EstadoCabecalhoPedido& s = tela_.estado();
    if (!inserindo()) return;
    // Nine flags must be up together. Secao_OK is not one of them, so a missing section does not
    // hold the order back.
    if (!(s.Agente_OK && s.Cliente_OK && s.Categoria_OK && s.DataEntrega_OK && s.TabelaPreco_OK &&
          s.CondicaoPagamento_OK && s.EspeciePagamento_OK && s.NotaDevolucao_Ok && s.QuantidadePrevista_OK))
        return;
    tela_.clicaAdiciona();
    // The panel opens only for origin "BO", and a caller can suppress it by passing false, as
    // saidaNotaDevolucao does.
    if (comBoletim && tela_.origem() == "BO") tela_.mostraPainelBoletim();
}

// --- agent ---

void RegrasPesquisasPedido::pesquisaRepresentante() {
    const bool regiao = tela_.estado().vFiltro_digitacao_pedido == "R";
    // Taken before the search and the writes below, so the decision at the end rests on the client
    // the order had when the search began.
    const bool tinhaCliente = !campoVazio(campo("CODIGO_ENTIDADE_CLIENTE"));
    tela_.focaCampo(CampoCabecalho::Representante);
    db::Value escolhido;
    if (regiao) {
        escolhido = tela_.pesquisa(kPesquisaRepresentanteRegiao, 1, 2, 3,
                                   {{"todas", db::Value(int64_t(editor_.visualizarPedidos() != 0))},
                                    {"regiao", db::Value(numeroPesquisa(campo("SEQUENCIAL_REGIAO_VENDA").value()))},
                                    {"entidade_cliente", campo("CODIGO_ENTIDADE_CLIENTE").value()}});
    } else {
        const std::string equipe = textoPesquisa(campo("CODIGO_EQUIPE_VENDA").value());
        // An order without a team sends "0" in place of an empty string. saidaRepresentante makes
        // the same substitution, so the list and the later check use the same team value.
        escolhido = tela_.pesquisa(kPesquisaRepresentanteEquipe, 1, 2, 3,
                                   {{"equipe", db::Value(equipe.empty() ? std::string("0") : equipe)}});
    }
    // A null result means nothing was chosen. The order is left as it was and no check runs.
    if (escolhido.isNull()) return;
    grava("CODIGO_ENTIDADE_REPRESENTANTE", escolhido);
    saidaRepresentante();
    // In team mode the client check is always repeated for the new representative. In region mode
    // it is repeated only if a client was already filled in. A refusal in saidaRepresentante
    // throws past this line.
    if (!regiao || tinhaCliente) editor_.saidaCliente();
}

void RegrasPesquisasPedido::saidaRepresentante() {
    EstadoCabecalhoPedido& s = tela_.estado();
    const double entidade = numeroDoCampo(campo("CODIGO_ENTIDADE_REPRESENTANTE"));
    // The membership checks need a changed header and sair not set. The representative's data
    // further down is still loaded when they are skipped.
    if (entidade != 0 && tela_.cabecalhoAlterado() && !s.sair) {
        if (s.vFiltro_digitacao_pedido == "R") {
            const int todas = editor_.visualizarPedidos() != 0 ? 1 : 0;
            const double regiao = numeroPesquisa(campo("SEQUENCIAL_REGIAO_VENDA").value());
            // Only the existence of a row matters here. todas is sent as 1 or 0 whatever non-zero
            // number visualizarPedidos gives.
            const bool serve = db::atMostOne(base_, kRepresentanteNaRegiao,
                                             {{"entidade", entidade}, {"regiao", regiao}, {"todas", todas}})
                                   .has_value();
            if (!serve) {
                if (regiao != 0)
                    recusa(todas ? QStringLiteral("Este representante não está relacionado com a região de venda ou \n"
                                                  "não há permissões na região de venda para o usuário ! ")
                                 : QStringLiteral("Este representante não está relacionado com pelo a região de venda ou \n"
                                                  "não há permissões nas região de venda para o usuário ! "),
                           TipoMensagem::Aviso, CampoCabecalho::Representante);
                // Reached only when the order has no region, since the refusal above throws. This
                // one leaves the focus where it is.
                recusa(QStringLiteral("Este representante não está relacionado com pelo menos uma região de venda ou \n"
                                      "não há permissões nas regiões de venda para o usuário ! "),
                       TipoMensagem::Aviso);
            }
        } else {
            const std::string equipe = textoPesquisa(campo("CODIGO_EQUIPE_VENDA").value());
            const bool membro =
                db::atMostOne(base_, kRepresentanteNaEquipe,
                              {{"entidade", entidade}, {"equipe", db::Value(equipe.empty() ? std::string("0") : equipe)}})
                    .has_value();
            // While the editor reports that the representative is being typed, the refusal passes
            // no focus target, so the cursor is not moved.
            if (!membro)
                recusa(QStringLiteral("Este representante não existe ou não está relacionado\n"
                                      "com a Equipe de Venda informada !"),
                       TipoMensagem::Aviso,
                       editor_.representanteDigitando() ? std::nullopt
                                                        : std::optional<CampoCabecalho>(CampoCabecalho::Representante));
        }
    }
    std::optional<db::Row> agente;
    if (entidade != 0) {
        agente = db::atMostOne(base_, kRepresentanteDaEntidade, {{"entidade", entidade}});
        // When the entity has no representative row, null is written to these three columns, so
        // the name and order form of the previous one do not stay on the order.
        grava("CODIGO_REPRESENTANTE", agente ? (*agente)["CODIGO_REPRESENTANTE"] : db::Value());
        grava("NOME_FANTASIA_REPRESENTANTE", agente ? (*agente)["FANTASIA"] : db::Value());
        grava("FORMA_PEDIDO", agente ? (*agente)["VENDA_PADRAO"] : db::Value());
        // Must follow the writes above, because the default team is derived from the
        // CODIGO_REPRESENTANTE just stored. A team already on the order is kept, and filter "R"
        // works by region and gets no default team.
        if (campoVazio(campo("CODIGO_EQUIPE_VENDA")) && s.vFiltro_digitacao_pedido != "R") {
            grava("CODIGO_EQUIPE_VENDA",
                  db::Value(editor_.equipeVendaDoUsuario(numeroPesquisa(campo("CODIGO_REPRESENTANTE").value())).toStdString()));
            editor_.saidaEquipeVenda();
        }
    } else if (editando()) {
        // Only columns that still hold something are cleared, which avoids marking the record as
        // changed for nothing.
        for (const char* c : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            if (!campo(c).isNull()) grava(c, db::Value());
    }
    tela_.visualizaDescontos();
    // The flag follows the lookup: an empty or zero entity, or one without a representative row,
    // lowers it and so blocks regraA.
    s.Agente_OK = agente.has_value();
    if (agente && tela_.entidadeAtiva(numeroPesquisa((*agente)["ID_ENTIDADE"])) != 1)
        recusa(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               TipoMensagem::Erro);
}

// --- sales team ---

void RegrasPesquisasPedido::pesquisaEquipeVenda() {
    const db::Value escolhido = tela_.pesquisa(kPesquisaEquipe, 1, 2, 1, {});
    if (escolhido.isNull()) return;
    // Stored as text whatever type the search returns, because saidaEquipeVenda looks the code up
    // as a string.
    grava("CODIGO_EQUIPE_VENDA", db::Value(escolhido.asString()));
    saidaEquipeVenda();
}

void RegrasPesquisasPedido::saidaEquipeVenda() {
    if (campoVazio(campo("CODIGO_EQUIPE_VENDA")) || !tela_.cabecalhoAlterado()) return;
    // The code is a text: whatever was typed is looked up as it is.
    const auto equipe = db::atMostOne(base_, kEquipeDoUsuario, {{"codigo", db::Value(campo("CODIGO_EQUIPE_VENDA").asString())}});
    // An unknown team is not refused. Its description and id are set to null, which shows that the
    // typed code matched nothing.
    grava("DESCRICAO_EQUIPE_VENDA", equipe ? (*equipe)[0] : db::Value());
    grava("ID_EQUIPE_VENDA", equipe ? (*equipe)[1] : db::Value());
}

// --- commercial section ---

void RegrasPesquisasPedido::pesquisaSecao() {
    tela_.focaCampo(CampoCabecalho::Secao);
    const db::Value escolhido =
        tela_.pesquisa(kPesquisaSecao, 2, 1, 3, {{"cliente", db::Value(numeroPesquisa(campo("CODIGO_CLIENTE").value()))}});
    if (escolhido.isNull()) return;
    grava("ID_SECAO_COMERCIAL", escolhido);
    saidaSecao();
}

void RegrasPesquisasPedido::saidaSecao() {
    if (campoVazio(campo("ID_SECAO_COMERCIAL")) || !tela_.cabecalhoAlterado()) return;
    // The section is looked up together with the client, so a section number that exists only for
    // another client finds no row.
    const auto secao = db::atMostOne(base_, kSecaoDoCliente,
                                     {{"secao", db::Value(numeroDoCampo(campo("ID_SECAO_COMERCIAL")))},
                                      {"cliente", db::Value(numeroPesquisa(campo("CODIGO_CLIENTE").value()))}});
    // No row means no change: the description, price table and flags keep their earlier values and
    // no message appears.
    if (!secao) return;
    grava("DESCRICAO_SECAO_COMERCIAL", (*secao)["DESCRICAO"]);
    // The section brings its own price table, replacing the one on the order. This is why
    // TabelaPreco_OK is raised below without passing through saidaTabelaPreco.
    grava("NUMERO_TABELA", (*secao)["NUMERO_TABELA"]);
    grava("DESCRICAO_TABELA_PRECO", (*secao)["DESCRICAO_TABELA"]);
    tela_.estado().Secao_OK = true;
    tela_.estado().TabelaPreco_OK = true;
}

// --- category ---

void RegrasPesquisasPedido::pesquisaCategoria() {
    tela_.focaCampo(CampoCabecalho::Categoria);
    // The mode decides whose categories are listed: 0 the representative's, 1 the client's, and 2
    // or any other value one of the two combined queries.
    const int modo = tela_.estado().vFiltroCategoriaVenda;
    const db::Statement& sql = modo == 0   ? kPesquisaCategoriaRepresentante
                               : modo == 1 ? kPesquisaCategoriaCliente
                               : modo == 2 ? kPesquisaCategoriaAmbas
                                           : kPesquisaCategoriaAmbasCliente;
    std::vector<std::pair<std::string, db::Value>> p{{"empresa", campo("CODIGO_EMPRESA").value()}};
    // Parameters must match the chosen statement. Mode 0 sends company and representative, mode 1
    // company and client, and mode 2 all three.
    if (modo != 1) p.emplace_back("representante", db::Value(numeroPesquisa(campo("CODIGO_REPRESENTANTE").value())));
    if (modo != 0) p.emplace_back("cliente", db::Value(numeroPesquisa(campo("CODIGO_CLIENTE").value())));
    const db::Value escolhido = tela_.pesquisa(sql, 1, 2, 3, p);
    if (escolhido.isNull()) return;
    grava("SEQUENCIAL_CATEGORIA_PEDIDO", escolhido);
    saidaCategoria();
}

void RegrasPesquisasPedido::saidaCategoria() {
    EstadoCabecalhoPedido& s = tela_.estado();
    if (texto(CampoCabecalho::Categoria).isEmpty()) {
        // Leaving the field empty removes only the old description, and only during an edit.
        // Categoria_OK is not touched on this path.
        if (editando() && !campo("DESCRICAO_CATEGORIA").isNull()) grava("DESCRICAO_CATEGORIA", db::Value());
        return;
    }
    const double categoria = numeroDoCampo(campo("SEQUENCIAL_CATEGORIA_PEDIDO"));
    // Read once because it is needed again for the charge species below, after several writes.
    // Both blocks then act on the same answer.
    const bool alterado = tela_.cabecalhoAlterado();
    if (categoria != 0 && alterado) {
        editor_.aplicaConfiguracaoCategoria();
        const auto descricao = db::atMostOne(base_, kDescricaoCategoriaAtiva, {{"categoria", categoria}});
        grava("DESCRICAO_CATEGORIA", descricao ? (*descricao)[0] : db::Value());
        // The row proves that the category is linked to the representative or client under the
        // current mode, and its first column tells whether a return note is required.
        const auto vinculo = db::atMostOne(base_, kCategoriaVinculada,
                                           {{"categoria", categoria},
                                            {"modo", s.vFiltroCategoriaVenda},
                                            {"representante", db::Value(numeroPesquisa(campo("CODIGO_REPRESENTANTE").value()))},
                                            {"cliente", db::Value(numeroPesquisa(campo("CODIGO_CLIENTE").value()))}});
        s.Categoria_OK = vinculo.has_value();
        tela_.atualizaCreditoCliente();
        const bool exigeNota = vinculo && inteiroPesquisa((*vinculo)[0]) == 1;
        // A category that needs no note drops any old one and counts the note as settled, so
        // regraA is not held up. One that needs it lowers the flag until saidaNotaDevolucao finds
        // a valid note. With no link row, exigeNota is false and the note panel is hidden before
        // the refusal.
        if (!exigeNota) {
            if (!campo("NOTA_DEVOLUCAO").isNull()) grava("NOTA_DEVOLUCAO", db::Value());
            editor_.painelNotaDevolucao(false);
            s.NotaDevolucao_Ok = true;
        } else {
            editor_.painelNotaDevolucao(true);
            s.NotaDevolucao_Ok = false;
        }
        if (!vinculo)
            recusa(QStringLiteral("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                                  "Representante, ou se está ativa!"),
                   TipoMensagem::Aviso, CampoCabecalho::Categoria);
        editor_.reabreCategoria();
        editor_.grupoConsultaSefaz(editor_.ativaConsultaSEFAZ(categoria));
        regraA();
    }
    // Also runs when the category was not changed, so the panels match an order that is merely
    // being visited.
    editor_.ajustaPaineisCategoria();
    // With this parameter at 1 the charge species is worked out from the order instead of being
    // chosen, and the field becomes read-only. It depends on the category, so it is recomputed
    // when this field is left after a change.
    if (inteiroPesquisa(parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 1 && alterado) {
        bool ok = false;
        // The client comes from the typed text, not from the dataset column. Text that is not a
        // number counts as client 0.
        const double cliente = tela_.textoDigitado(CampoCabecalho::Cliente).trimmed().toDouble(&ok);
        const double especie = especieCobrancaPadrao(numeroPesquisa(campo("CODIGO_EMPRESA").value()), ok ? cliente : 0,
                                                     categoria, numeroPesquisa(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()));
        grava("ID_ESPECIE_COBRANCA", db::Value(especie));
        const auto descricao = db::atMostOne(base_, kDescricaoEspecie, {{"especie", especie}});
        grava("DESCRICAO_ESPECIE_COBRANCA", descricao ? (*descricao)[0] : db::Value());
        tela_.travaCampo(CampoCabecalho::EspecieCobranca, TravaCampo::SomenteLeitura);
    }
}

// --- price table ---

ConsultaTabelaPreco RegrasPesquisasPedido::consultaTabelaPreco(const std::string& tipo) {
    const db::Value cliente(numeroPesquisa(campo("CODIGO_CLIENTE").value()));
    // A client with price tables of its own is offered only those. In that case tipo has no effect
    // and the representative's tables are not considered.
    if (db::atMostOne(base_, kTemTabelaPropria, {{"cliente", cliente}})) return {&kPesquisaTabelaCliente, {{"cliente", cliente}}};
    // Both statements take the same three parameters, so tipo changes only the query: "L" gives
    // the one used by the search, other values the one for items.
    return {tipo == "L" ? &kPesquisaTabelaRepresentante : &kTabelasRepresentanteItens,
            {{"representante", db::Value(numeroPesquisa(campo("CODIGO_REPRESENTANTE").value()))},
             {"descentralizada", db::Value(int64_t(descentralizada()))},
             {"empresa", tela_.empresaLista()}}};
}

void RegrasPesquisasPedido::pesquisaTabelaPreco() {
    tela_.focaCampo(CampoCabecalho::TabelaPreco);
    const ConsultaTabelaPreco c = consultaTabelaPreco("L");
    const db::Value escolhido = tela_.pesquisa(*c.sql, 2, 1, 3, c.parametros);
    if (escolhido.isNull()) return;
    grava("NUMERO_TABELA", escolhido);
    saidaTabelaPreco();
}

void RegrasPesquisasPedido::saidaTabelaPreco() {
    if (texto(CampoCabecalho::TabelaPreco).isEmpty()) {
        if (editando() && !campo("DESCRICAO_TABELA_PRECO").isNull()) grava("DESCRICAO_TABELA_PRECO", db::Value());
        return;
    }
    const double numeroTabela = numeroDoCampo(campo("NUMERO_TABELA"));
    if (numeroTabela == 0 || !tela_.cabecalhoAlterado()) return;
    const auto situacao = db::atMostOne(base_, kSituacaoTabelaPreco, {{"numero", numeroTabela}});
    // Checked before anything is written, so a blocked table leaves the order's price columns
    // alone. An unknown number gives no row, passes here and is stopped by the next query.
    if (situacao && textoPesquisa((*situacao)[0]) == "B")
        recusa(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"), TipoMensagem::Aviso,
               CampoCabecalho::TabelaPreco);
    // Several rows may match, as a table can be reached through both client and representative.
    // Finding none means a refusal, otherwise the first row is used.
    const db::Rows tabelas =
        db::all(base_, kTabelaPrecoDoPedido,
                {{"numero", numeroTabela},
                 {"representante", db::Value(numeroPesquisa(campo("CODIGO_REPRESENTANTE").value()))},
                 {"cliente", db::Value(numeroPesquisa(campo("CODIGO_CLIENTE").value()))},
                 {"descentralizada", descentralizada()},
                 {"empresa", campo("CODIGO_EMPRESA").value()}});
    if (tabelas.empty())
        recusa(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"), TipoMensagem::Aviso,
               CampoCabecalho::TabelaPreco);
    const db::Row t = tabelas[0];
    const std::string tipoQtde = textoPesquisa(t["TIPO_QTDE_NEGOCIADA"]);
    const int variacao = inteiroPesquisa(t["VARIACAO_UNIDADE_VENDIDA"]);
    // The first two arguments need a variation of exactly 1, the third any positive one. Type "P"
    // with variation 1 gives true, false, true; type "I" with variation 2 gives false, false,
    // true.
    tela_.mixDaTabela(tipoQtde == "P" && variacao == 1, tipoQtde == "I" && variacao == 1, variacao > 0);
    grava("TIPO_PRECO", t["TIPO_PRECO"]);
    grava("VARIACAO_UNIDADE_VENDIDA", t["VARIACAO_UNIDADE_VENDIDA"]);
    grava("TIPO_QTDE_NEGOCIADA", t["TIPO_QTDE_NEGOCIADA"]);
    // The description, of the list's company's table where tables are decentralised or the
    // installation is of country 5860, whose tables also carry their currency index.
    const bool pais5860 = editor_.paisEmpresa() == 5860;
    const auto descricao = db::atMostOne(base_, kDescricaoTabelaPreco,
                                         {{"numero", numeroTabela},
                                          {"descentralizada", pais5860 ? 1 : descentralizada()},
                                          {"empresa", tela_.empresaLista()}});
    grava("DESCRICAO_TABELA_PRECO", descricao ? (*descricao)[0] : db::Value());
    if (pais5860) {
        const auto indice =
            db::atMostOne(base_, kIndiceTabelaPreco, {{"numero", numeroTabela}, {"empresa", tela_.empresaLista()}});
        // A missing index is reported as 0, so an index from a previously chosen table does not
        // linger in the editor.
        editor_.indiceDolar(indice ? numeroPesquisa((*indice)["CODIGO_INDICE"]) : 0);
        // The index row overrides what the table row set above: the description becomes "table -
        // index", and the mix and both quantity columns are set again. This block must therefore
        // stay after those writes.
        if (indice) {
            grava("DESCRICAO_TABELA_PRECO",
                  db::Value(textoPesquisa(descricao ? (*descricao)[0] : db::Value()) + " - " +
                            textoPesquisa((*indice)["DESCRICAO"])));
            const std::string tipo = textoPesquisa((*indice)["TIPO_QTDE_NEGOCIADA"]);
            const int var = inteiroPesquisa((*indice)["VARIACAO_UNIDADE_VENDIDA"]);
            tela_.mixDaTabela(tipo == "P" && var == 1, tipo == "I" && var == 1, var > 0);
            grava("VARIACAO_UNIDADE_VENDIDA", (*indice)["VARIACAO_UNIDADE_VENDIDA"]);
            grava("TIPO_QTDE_NEGOCIADA", (*indice)["TIPO_QTDE_NEGOCIADA"]);
        }
    }
    // The flag is raised only after the columns and mix are in place, because regraA may go
    // straight on to adding items with them.
    tela_.estado().TabelaPreco_OK = true;
    tela_.atualizaGrupoMix();
    regraA();
}

// --- payment condition ---

void RegrasPesquisasPedido::pesquisaCondicaoPagamento() {
    tela_.focaCampo(CampoCabecalho::CondicaoPagamento);
    const db::Value escolhido =
        tela_.pesquisa(kPesquisaCondicao, 2, 1, 3,
                       {{"cliente", db::Value(numeroPesquisa(campo("CODIGO_CLIENTE").value()))},
                        {"empresa", tela_.empresaLista()},
                        {"numero", db::Value(numeroDoCampo(campo("NUMERO_TABELA")))}});
    if (escolhido.isNull()) return;
    // The search yields the visible code. The internal SEQUENCIAL_CONDICAO_PAGAMENTO, which the
    // species checks use, is filled in by saidaCondicaoPagamento.
    grava("CODIGO_CONDICAO_PAGAMENTO", escolhido);
    saidaCondicaoPagamento();
}

void RegrasPesquisasPedido::saidaCondicaoPagamento() {
    const QString codigo = texto(CampoCabecalho::CondicaoPagamento);
    if (codigo.isEmpty()) {
        if (editando()) {
            if (!campo("DESCRICAO_CONDICAO_PAGAMENTO").isNull()) grava("DESCRICAO_CONDICAO_PAGAMENTO", db::Value());
            if (!campo("SEQUENCIAL_CONDICAO_PAGAMENTO").isNull()) grava("SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value());
        }
        return;
    }
    const auto condicao = db::atMostOne(base_, kCondicaoDoCodigo, {{"codigo", db::Value(codigo.toStdString())}});
    // A "0" that names no condition is left alone.
    if (!condicao && codigo == "0") return;
    if (!tela_.cabecalhoAlterado()) return;
    // Written before the checks, so an unknown code replaces the previous condition's description
    // and key with null instead of leaving them beside the new code.
    grava("DESCRICAO_CONDICAO_PAGAMENTO", condicao ? (*condicao)[1] : db::Value());
    grava("SEQUENCIAL_CONDICAO_PAGAMENTO", condicao ? (*condicao)[0] : db::Value());
    // The && keeps the query from running, and condicao from being dereferenced, when the code
    // matched nothing. That case is refused with the same message as an unauthorised condition.
    const bool autorizada = condicao && db::atMostOne(base_, kCondicaoAutorizada,
                                                      {{"condicao", (*condicao)[0]},
                                                       {"cliente", db::Value(numeroPesquisa(campo("CODIGO_CLIENTE").value()))},
                                                       {"empresa", campo("CODIGO_EMPRESA").value()}})
                                             .has_value();
    if (!autorizada)
        recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), TipoMensagem::Erro);
    if (!db::atMostOne(base_, kParcelasDaCondicao, {{"codigo", db::Value(codigo.toStdString())}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"), TipoMensagem::Aviso);
    // From here condicao surely holds a row, since the refusal above throws otherwise. The price
    // table is read from the order, so it has to be filled in first; an empty one is sent as 0.
    if (!db::atMostOne(base_, kCondicaoDaTabela,
                       {{"condicao", (*condicao)[0]}, {"numero", db::Value(numeroDoCampo(campo("NUMERO_TABELA")))}}))
        recusa(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
               TipoMensagem::Aviso);
    tela_.estado().CondicaoPagamento_OK = true;
    regraA();
    tela_.visualizaDescontos();
    tela_.atualizaCreditoCliente();
}

// Relies on the query giving a single row whose first column is the item count.
int RegrasPesquisasPedido::quantidadeItensPedido(const db::Value& pedido) {
    return int(db::one(base_, kItensDoPedido, {{"pedido", pedido}})[0].asInt());
}

void RegrasPesquisasPedido::habilitaCondicaoPagamento() {
    // Once the order has an item the condition is locked; removing the last one and calling this
    // again opens it.
    const bool livre = quantidadeItensPedido(campo("SEQUENCIAL_PEDIDO").value()) <= 0;
    tela_.travaCampo(CampoCabecalho::CondicaoPagamento, livre ? TravaCampo::Aberto : TravaCampo::Travado);
}

// --- charge species ---

void RegrasPesquisasPedido::pesquisaEspecieCobranca() {
    tela_.focaCampo(CampoCabecalho::EspecieCobranca);
    // Any non-zero value closes the manual search, since the species is then not meant to be
    // picked by hand.
    if (inteiroPesquisa(parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0) return;
    const bool doCliente = tela_.estado().especie_pagamento_cliente != 0;
    const db::Value condicao(numeroPesquisa(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()));
    const db::Statement& sql = doCliente ? kPesquisaEspecieCliente : kPesquisaEspecieRepresentante;
    // The second parameter's name and source column switch together with the statement. A change
    // to one of the three must be made in the others.
    const std::vector<std::pair<std::string, db::Value>> p{
        {"condicao", condicao},
        {doCliente ? "cliente" : "representante",
         db::Value(numeroPesquisa(campo(doCliente ? "CODIGO_CLIENTE" : "CODIGO_REPRESENTANTE").value()))}};
    db::Args args;
    for (const auto& [n, v] : p) args.push_back({n, v});
    // The query is run once beforehand so that an empty result explains what is missing from the
    // registration, instead of opening a search with nothing to choose.
    if (db::all(base_, sql, args).empty())
        recusa(doCliente ? QStringLiteral("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na "
                                          "Condição, verifique!")
                         : QStringLiteral("As Espécies de Cobrança permitidas neste Representante não estão cadastradas "
                                          "na Condição, verifique!"),
               TipoMensagem::Aviso);
    const db::Value escolhido = tela_.pesquisa(sql, 2, 1, 3, p);
    if (escolhido.isNull()) return;
    grava("ID_ESPECIE_COBRANCA", escolhido);
    saidaEspecieCobranca();
}

void RegrasPesquisasPedido::saidaEspecieCobranca() {
    EstadoCabecalhoPedido& s = tela_.estado();
    if (texto(CampoCabecalho::EspecieCobranca).isEmpty()) {
        if (editando())
            for (const char* c : {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"})
                if (!campo(c).isNull()) grava(c, db::Value());
        return;
    }
    const double especie = numeroDoCampo(campo("ID_ESPECIE_COBRANCA"));
    if (especie == 0 || !tela_.cabecalhoAlterado()) return;
    const double condicao = numeroPesquisa(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
    // Without a payment condition there is nothing to match the species against, so this check and
    // the three descriptive columns it fills are skipped.
    if (condicao > 0) {
        const auto e = db::atMostOne(base_, kEspecieDaCondicao, {{"especie", especie}, {"condicao", condicao}});
        if (!e) {
            // The old descriptions are cleared before the refusal, because nothing after recusa
            // would run.
            grava("DESCRICAO_ESPECIE_COBRANCA", db::Value());
            grava("DESCR_VALOR_MIN_PARCELA", db::Value());
            recusa(QStringLiteral("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"),
                   TipoMensagem::Aviso);
        }
        grava("DESCRICAO_ESPECIE_COBRANCA", (*e)["DESCRICAO"]);
        grava("TIPO_ESPECIE_COBRANCA", (*e)["TIPO"]);
        // The minimum instalment is shown as an amount only when its validation is switched on
        // with "1"; otherwise the text says there is none, even if the row holds a value.
        grava("DESCR_VALOR_MIN_PARCELA",
              textoPesquisa((*e)["VALIDA_MINIMO_PARCELAS"]) != "1"
                  ? db::Value(std::string("Não há"))
                  : db::Value(db::formatNumber(numeroPesquisa((*e)["VALOR_MINIMO_PARCELA"]), ",0.00")));
    }
    // Ownership is checked only for a species chosen by hand. especie_pagamento_cliente selects
    // client or representative, just as in pesquisaEspecieCobranca, so what the search offers is
    // judged by the same side.
    if (inteiroPesquisa(parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 0) {
        if (s.especie_pagamento_cliente != 0) {
            if (!db::atMostOne(base_, kEspecieDoCliente,
                               {{"especie", especie}, {"cliente", db::Value(numeroPesquisa(campo("CODIGO_CLIENTE").value()))}}))
                recusa(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"), TipoMensagem::Aviso);
        } else if (!db::atMostOne(base_, kEspecieDoRepresentante,
                                  {{"especie", especie},
                                   {"representante", db::Value(numeroPesquisa(campo("CODIGO_REPRESENTANTE").value()))}})) {
            recusa(QStringLiteral("Essa Espécie Cobrança não é deste Representante!"), TipoMensagem::Aviso);
        }
    }
    s.EspeciePagamento_OK = true;
    // Read back from the order, not from the query row, so it also works when the condition block
    // above was skipped and the type was stored earlier.
    const bool cartao = textoPesquisa(campo("TIPO_ESPECIE_COBRANCA").value()) == "CT";
    tela_.painelSituacaoPagamento(cartao);
    // Filled only when blank, so a card status already recorded survives another visit to this
    // field.
    if (cartao && editando() && campoVazio(campo("DESCRICAO_CARTAO_SITUACAO")))
        grava("DESCRICAO_CARTAO_SITUACAO", db::Value(std::string("Aguardando geração do link.")));
    editor_.ajustaPainelSituacao();
    regraA();
    editor_.focaCaixaDataEntrega();
}

double RegrasPesquisasPedido::especieCobrancaPadrao(double empresa, double cliente, double categoria, double condicao) {
    double especie = 0;
    // Sources are tried in order: the client's default for the condition, then the species of the
    // last invoiced order, then the system parameter. Finding a row settles the first step even if
    // its value is null: the species is then 0, the last invoiced order is not consulted, and the
    // parameter decides.
    if (const auto r = db::atMostOne(base_, kEspeciePadraoDoCliente, {{"cliente", cliente}, {"condicao", condicao}}))
        especie = numeroPesquisa((*r)[0]);
    else if (const auto f = db::atMostOne(base_, kEspecieDoUltimoFaturado,
                                          {{"cliente", cliente}, {"categoria", categoria}, {"empresa", empresa}}))
        especie = numeroPesquisa((*f)[0]);
    return especie != 0 ? especie : numeroPesquisa(parametro("ID_ESPECIE_COBRANCA_PADRAO"));
}

// --- return note, export port, remittance client ---

void RegrasPesquisasPedido::pesquisaNotaDevolucao() {
    tela_.focaCampo(CampoCabecalho::NotaDevolucao);
    const db::Value escolhido = tela_.pesquisa(kPesquisaNotaDevolucao, 1, 4, 3, {{"empresa", campo("CODIGO_EMPRESA").value()}});
    if (escolhido.isNull()) return;
    grava("NOTA_DEVOLUCAO", escolhido);
    saidaNotaDevolucao();
}

void RegrasPesquisasPedido::saidaNotaDevolucao() {
    const double nota = numeroDoCampo(campo("NOTA_DEVOLUCAO"));
    // Unlike most of the other checks, this one depends on the dataset being in Edit or Insert and
    // not on cabecalhoAlterado.
    if (nota == 0 || !editando()) return;
    EstadoCabecalhoPedido& s = tela_.estado();
    const auto r = db::atMostOne(base_, kNotaDevolucaoDoCliente,
                                 {{"nota", nota}, {"cliente", db::Value(numeroPesquisa(campo("CODIGO_CLIENTE").value()))}});
    if (!r) {
        // Lowered before the refusal throws, so a note accepted earlier cannot keep regraA open
        // after being replaced by an invalid one.
        s.NotaDevolucao_Ok = false;
        recusa(QStringLiteral("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste "
                              "pedido! Por favor Verifique!"),
               TipoMensagem::Erro);
    }
    const std::string numeroNota = (*r)[0].isNull() ? std::string() : std::to_string((*r)[0].asInt());
    // For note 123 of series A this stores "Nota: 123 Série: A". A null number or series leaves
    // its place blank.
    grava("DESC_ENTRADA_DEV", db::Value("Nota: " + numeroNota + " Série: " + textoPesquisa((*r)[1])));
    grava("NRO_NOTA_DEV", db::Value(numeroNota));
    s.NotaDevolucao_Ok = true;
    regraA(false);
}

void RegrasPesquisasPedido::pesquisaPorto() {
    const db::Value escolhido = tela_.pesquisa(kPesquisaPorto, 1, 2, 1, {});
    if (escolhido.isNull()) return;
    grava("SEQUENCIAL_PORTO", escolhido);
    saidaPorto();
}

void RegrasPesquisasPedido::saidaPorto() {
    if (campoVazio(campo("SEQUENCIAL_PORTO"))) return;
    const auto r = db::atMostOne(base_, kDescricaoPorto, {{"porto", db::Value(numeroDoCampo(campo("SEQUENCIAL_PORTO")))}});
    const db::Value descricao = r ? (*r)[0] : db::Value();
    // Written only when different, because grava would otherwise open an edit on an order that is
    // just being viewed. An unknown port gives a null description.
    if (!(campo("DESCRICAO_PORTO").value() == descricao)) grava("DESCRICAO_PORTO", descricao);
}

void RegrasPesquisasPedido::saidaClienteRemessa() {
    if (campoVazio(campo("CODIGO_CLIENTE_REMESSA"))) {
        editor_.painelAvisoRemessa(false);
        return;
    }
    // The remittance client must belong to the order's representative, so a client that exists
    // under another one is treated as not found.
    const auto r = db::atMostOne(base_, kClienteRemessaDoRepresentante,
                                 {{"cliente", db::Value(numeroDoCampo(campo("CODIGO_CLIENTE_REMESSA")))},
                                  {"representante", db::Value(numeroPesquisa(campo("CODIGO_REPRESENTANTE").value()))}});
    if (r) {
        grava("RAZAO_CLIENTE_REMESSA", (*r)[0]);
        editor_.consultaRemessaSefaz();
        return;
    }
    // Uses a plain message instead of recusa because execution has to continue: the name and the
    // rejected code are both cleared and the warning panel is hidden, with no exception reaching
    // the caller.
    tela_.mensagem(QStringLiteral("Cliente não Encontrado"), TipoMensagem::Erro);
    grava("RAZAO_CLIENTE_REMESSA", db::Value());
    grava("CODIGO_CLIENTE_REMESSA", db::Value());
    editor_.painelAvisoRemessa(false);
}

}  // namespace ordax::orders
