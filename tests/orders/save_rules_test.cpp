// The order header's save rules over the list's header dataset, with a stand-in for the list and
// the open editor: each rule that can refuse, on a row that breaks it, and the columns the save
// derives. Every save runs in a transaction that a refusal rolls back, as the editor's save does.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "framework/u_ordax.h"
#include "orders/core/regras_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "pedidos.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

namespace ordax::test {
namespace {

using orders::CampoGravacao;
using orders::PainelGravacao;
using orders::TipoMensagem;

// The list and the editor as the save rules see them; the host's checks and the client's records
// are the list's own.
class TelaGravacao : public orders::ContextoPedido {
  public:
    // Keeps a reference, not a copy, so the list must outlive this object. In the tests the list
    // belongs to the fixture and each TelaGravacao is a local of one save.
    explicit TelaGravacao(orders::TF_DigitacaoPedido& lista) : lista_(lista) {}
    // Company 1 throughout: it is also the company the orders are opened with and the one whose
    // ordax_ven.parametros row some cases change. Another number here would make those changes
    // miss the rule they aim at.
    db::Value empresaEscolhida() const override { return db::Value(int64_t(1)); }
    db::Value modalidadeFreteEmpresa() const override { return {}; }
    std::string origem() const override { return origemLista; }
    double clienteRefaturamento() const override { return 0; }
    int64_t regiaoVenda() const override { return 0; }
    std::string equipeVenda() const override { return "0"; }
    std::string descricaoRegiao() const override { return {}; }
    std::string descricaoEquipe() const override { return {}; }
    std::string filtroDigitacao() const override { return filtro; }
    std::optional<db::Date> inicioPeriodo() const override { return std::nullopt; }
    bool soMarcaSelecao() const override { return false; }
    bool validaGravacao() const override { return true; }
    // Forwarded to the framework rather than faked, so rows the rules insert take real sequence
    // numbers. The tests therefore count rows and compare columns they chose themselves, and do
    // not expect a given key.
    double proximoSequencial(const std::string& s) override { return framework::ProximoSequencial(s); }
    db::DateTime dataHoraServidor() override { return framework::DataHoraServidor(); }
    // The same user that insereDados puts in team 912. Team 999 has no user, which is what lets
    // code "99" be refused while "12" passes; the refusal text quotes this name too.
    std::string usuarioBanco() override { return "ORDAX_HOST"; }
    // A column a test did not set comes back as an empty db::Value, so a case names just the
    // parameter its rule reads.
    db::Value parametroLista(const char* coluna) const override { return de(parametros, coluna); }
    // Text and kind go to two parallel vectors: entry n of tipos is the kind of entry n of
    // mensagens. caixaAviso and pergunta follow the same scheme, so a test can read the order of
    // what the clerk saw whichever way it was shown.
    void mensagem(const std::string& texto, TipoMensagem tipo) override {
        mensagens.push_back(texto);
        tipos.push_back(tipo == TipoMensagem::Erro    ? "erro"
                        : tipo == TipoMensagem::Aviso ? "aviso"
                                                      : "informação");
    }
    bool dataEntregaMarcada() const override { return false; }
    void focaAgente() override {}
    void travaTabelaPreco() override {}
    // Switches the tax authority check on or off for the whole save. It is off by default, so
    // consultaCNPJ matters just to the test that sets both this and the result.
    bool ativaConsultaSEFAZ(double) override { return consultaSefaz; }
    void mostraAvisoRemessa(bool) override {}
    // Answers without a network: a fixed response text and a result code the test picks. With
    // resultadoSefaz = 1 the rules go on to show situation "B" and to write an occurrence and a
    // block row for the client.
    int consultaCNPJ(double, const std::string&, const std::string&, std::string& resposta) override {
        resposta = "<retConsCad/>";
        return resultadoSefaz;
    }
    // Passed on to the real list, so the row is really inserted. It has to fall inside the save's
    // transaction, because ALateRefusalUndoesWhatEarlierRulesWrote expects it gone after a
    // refusal.
    void registraOcorrenciaCliente(const std::string& cnpj, const std::string& resposta,
                                   double cliente) override {
        lista_.RegistraOcorrenciaClienteLista(QString::fromStdString(cnpj),
                                              {QString::fromStdString(resposta)}, cliente);
    }
    void registraBloqueioCliente(double cliente) override { lista_.RegistraBloqueioCliente(cliente); }

    db::Value permissaoUsuario(const char* coluna) const override { return de(permissoes, coluna); }
    db::Value configuracao(const char* coluna) const override { return de(configuracoes, coluna); }
    std::string tituloLista() const override { return "Digitação Pedido Venda"; }
    void lembraAgente(double a) override { agente = a; }
    // The kind carries the window title, as in "caixa .:: Advertência ::.", so a case checks the
    // title along with the text and can tell a titled box from a plain message.
    void caixaAviso(const std::string& texto, const std::string& titulo) override {
        mensagens.push_back(texto);
        tipos.push_back("caixa " + titulo);
    }
    // The question is recorded before it is answered, so a test sees it even when the answer is
    // No. The answer is the same for all questions of one save.
    bool pergunta(const std::string& texto) override {
        mensagens.push_back(texto);
        tipos.push_back("pergunta");
        return resposta;
    }
    // Runs the framework's own check against the database. An inactive category is reported by
    // that check in a dialog of its own, so the text ends up in script_ and mensagens stays empty.
    bool categoriaAtiva(double categoria) override { return framework::CategoriaPedidoAtiva(categoria); }
    // Strictly 1 counts as active; whatever else the framework's check returns is taken as
    // inactive.
    bool entidadeAtiva(double entidade) override { return framework::EntidadeAtiva(entidade) == 1; }
    // Visibility is how the rules learn which fields apply: a rule tied to a panel is exercised by
    // adding that panel to the set, with no form created.
    bool painelVisivel(PainelGravacao p) const override { return paineis.count(p) > 0; }
    bool tabelaPrecoHabilitada() const override { return tabelaHabilitada; }
    bool especiePagamentoCliente() const override { return especiesDoCliente; }
    bool modificaItem() const override { return false; }
    bool editorTemItens() const override { return comItens; }
    orders::TetosDesconto tetosDesconto() const override { return tetos; }
    db::Value localEntregaEscolhido() const override { return local; }
    bool ultrapassouLimiteCredito() override { return acimaCredito; }
    bool ultrapassouLimitePedido() override { return acimaPorPedido; }
    // Kept in call order, so a test can require that exactly one field got the focus, or none.
    void focaCampo(CampoGravacao c) override { focos.push_back(c); }
    void categoriaInvalida() override { categoriaOk = false; }
    void mostraSituacaoSefaz(const std::string& s) override { situacaoMostrada = s; }

    // The map's key is a std::string, so the lookup compares characters and not the pointer. An
    // absent column gives an empty value instead of an error, much as a null column would read.
    static db::Value de(const std::map<std::string, db::Value>& m, const char* c) {
        const auto i = m.find(c);
        return i == m.end() ? db::Value() : i->second;
    }

    // "R" is entry by region, under which the save clears the team; the team cases switch to "E".
    // "CA" leaves the origin alone as far as these tests look, while "BO" makes the save store "R"
    // in ORIGEM.
    std::string filtro = "R", origemLista = "CA";
    // By default the user sees every order but not every region. A case that needs the narrower
    // order permission sets VISUALIZAR_PEDIDOS to 0; the region rules for a user without the wider
    // view work with the default of 0.
    std::map<std::string, db::Value> parametros, configuracoes,
        permissoes{{"VISUALIZAR_PEDIDOS", db::Value(int64_t(1))},
                   {"VISUALIZAR_REGIOES", db::Value(int64_t(0))}};
    std::set<PainelGravacao> paineis;
    // The defaults let an ordinary save through: no tax check, no limit exceeded, and questions
    // answered Yes. Each case turns on the one condition it is about.
    bool consultaSefaz = false, tabelaHabilitada = false, especiesDoCliente = false, comItens = false,
         acimaCredito = false, acimaPorPedido = false, resposta = true, categoriaOk = true;
    int resultadoSefaz = 0;
    // Ceilings left alone do not limit: a special discount of 80 passes while only the promotional
    // ceiling is set.
    orders::TetosDesconto tetos;
    // Empty means no delivery place was chosen, and the save then clears the order's
    // SEQUENCIAL_LOCAL_ENTREGA, even if the row held 8001.
    db::Value local;
    double agente = 0;
    std::string situacaoMostrada;
    std::vector<std::string> mensagens, tipos;
    std::vector<CampoGravacao> focos;

  private:
    orders::TF_DigitacaoPedido& lista_;
};

// Categories 5 (inactive), 6 (returns a third party's goods), 7 (entry consistency), 8 (no ICMS
// group), 9 (the client's only), 10 (another company's), 12 (Suframa), 13 (indirect export), 14
// (nobody's);
// product 2 in ICMS group G10 for destination 3. Order 9001 (one line) keeps every rule; 9003 is
// invoiced with a transmitted invoice.
void insereDados(PGconn* admin) {
    // The shared registrations come first, because the script below updates rows of theirs, such
    // as region 71, client 7001 and category 1.
    insereCadastrosPedidos(admin);
    // Gaps in these rows are as deliberate as the rows. Category 8 is left out of the ICMS list,
    // which gives the others ids such as 101 and 114. Category 9 is linked to the client but not
    // to agent 7002, and 14 to neither. Condition 4 is allowed to the client's situation but is
    // not in the price table, and condition 2 is not allowed at all, so codes "45" and "60" are
    // refused by different rules.
    exec(admin, R"SQL(
INSERT INTO ordax_mat.estado (uf, codigo_regiao_uf) VALUES ('SP', 3) ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 3;
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda) VALUES (73, 'REGIAO ALHEIA', 9);
UPDATE ordax_fin.regiao_venda SET sequencial_setor_venda = 5 WHERE sequencial_regiao_venda = 71;
UPDATE ordax_fin.cliente SET sequencial_regiao_venda = 72 WHERE codigo_cliente = 7001;
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, retorno_benef_terceiro,
                                        gera_consistencia_entrada, valida_suframa, venda_exportacao_indireta,
                                        permissao_empresa) VALUES
  (5, 'INATIVA', 0, 0, 0, 0, 0, 0), (6, 'RETORNO', 1, 1, 0, 0, 0, 0), (7, 'CONSISTENCIA', 1, 0, 1, 0, 0, 0),
  (8, 'SEM GRUPO', 1, 0, 0, 0, 0, 0), (9, 'DO CLIENTE', 1, 0, 0, 0, 0, 0), (10, 'OUTRA EMPRESA', 1, 0, 0, 0, 0, 1),
  (12, 'SUFRAMA', 1, 0, 0, 1, 0, 0), (13, 'EXPORTACAO', 1, 0, 0, 0, 1, 0), (14, 'DE NINGUEM', 1, 0, 0, 0, 0, 0);
UPDATE ordax_ven.categoria_pedido SET ativa = 1 WHERE sequencial_categoria_pedido = 1;
INSERT INTO ordax_ven.categoria_pedido_representante (codigo_representante, sequencial_categoria_pedido) VALUES
  (7002, 5), (7002, 6), (7002, 7), (7002, 8), (7002, 10), (7002, 12), (7002, 13);
INSERT INTO ordax_ven.categoria_pedido_cliente (codigo_cliente, sequencial_categoria_pedido) VALUES (7001, 9);
INSERT INTO ordax_ven.grupo_icms (id_grupo_icms, codigo_grupo_icms, descricao) VALUES (10, 'G10', 'GRUPO DEZ');
UPDATE ordax_ven.produto SET id_grupo_icms = 10;
INSERT INTO ordax_ven.item_grupo_icms (id_item_grupo_icms, id_grupo_icms, sequencial_categoria_pedido, destino)
  SELECT 100 + c, 10, c, 3 FROM unnest(ARRAY[1, 5, 6, 7, 9, 10, 12, 13, 14]) c;
INSERT INTO ordax_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) VALUES
  (2, '60', '60 DIAS'), (4, '45', '45 DIAS');
INSERT INTO ordax_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento) VALUES (1, 4);
INSERT INTO ordax_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES (4, 1, 45);
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (2, 'CARTAO', 'CT');
INSERT INTO ordax_ven.equipe_venda VALUES (912, '12', 'EQUIPE DOZE'), (999, '99', 'EQUIPE ALHEIA');
INSERT INTO ordax_ven.equipe_venda_usuario (id_equipe_venda, username) VALUES (912, 'ORDAX_HOST');
INSERT INTO ordax_ven.secao_comercial VALUES (91, 'ACOUGUE'), (92, 'PADARIA');
INSERT INTO ordax_ven.porto (sequencial_porto, descricao, uf) VALUES (1, 'PORTO DE SANTOS', 'SP');
)SQL");
    // The single line carries product 2, whose group G10 is what the ICMS rule looks up for the
    // category and destination 3. Its key 90011 is used again by the tests that add distribution
    // rows.
    exec(admin, sqlPedido(9001, 1) + sqlItem(90011, 9001, 2, "U", 20, 10));
    // The invoice is found through two keys: nota_saida ties 99003 to order 9003, and nota_fiscal
    // holds the transmitted status under the same 99003. The case that uses this order edits
    // SITUACAO to "A" in the row and is still refused, so changing the status on screen does not
    // get past the rule.
    exec(
        admin,
        sqlPedido(9003, 1, "situacao = 'F'") +
            "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, numero_nota) VALUES "
            "(99003, 9003, 3);\n"
            "INSERT INTO ordax_nfe.nota_fiscal (sequencial_nota, situacao) VALUES (99003, 'A');\n");
    completaCadastrosParaGravar(admin);
}

// The database rows are made once for the suite and the list anew for each test. What a test
// commits is therefore seen by the next one, which is why each puts the rows it changed back at
// its end.
class SaveRules : public OrdersFixture {
  public:
    // Runs once before the first test, with insereDados as the loader. Data needed by one test
    // alone is added in that test through admin() instead.
    static void SetUpTestSuite() { abreSessao(insereDados); }
    // The base set-up has to run before the list is created, and both run before each test, so no
    // edit state carries over from one test to another.
    void SetUp() override {
        OrdersFixture::SetUp();
        criaLista();
    }
    // Returns the list's own dataset, not a copy: f() and grava() work on the same current row.
    // Calling it again reopens that dataset, so changes made to the tables since are read in.
    db::Query& pedido(int64_t p) {
        abrePedido(p, 1);
        return lista_->MainTable;
    }
    // Runs the save rules in a transaction, as the save does: committed when every rule passes,
    // rolled back by a refusal. True when the save was refused.
    bool grava(TelaGravacao& tela) {
        db::Query& q = lista_->MainTable;
        // Opened before the rules run, because some of them write rows. Leaving this function
        // without commit() rolls those back, which is the path a refusal takes.
        db::Transaction t(dm_->Database1);
        // SilentAbort is how a rule refuses, after it has told the clerk why. Other exceptions are
        // not caught, so a database error fails the test instead of passing for a refusal.
        try {
            orders::RegrasPedido(q, tela, dm_->Database1).validaGravacao();
        } catch (const db::SilentAbort&) {
            return true;
        }
        // Commits what the rules wrote to other tables. The header row itself is not posted here:
        // its derived columns stay in the dataset, still in edit, and the caller drops them with
        // cancel().
        t.commit();
        return false;
    }
    // Looks the field up in the current row at each call, so it also shows values the rules have
    // just set.
    db::Field& f(const char* c) { return lista_->MainTable.fieldByName(c); }
    // Both parts are pasted into the statement as they stand, so callers pass literal table names
    // and conditions. The condition "true" counts the whole table.
    int conta(const std::string& tabela, const std::string& onde) {
        return std::stoi(sql("SELECT count(*) FROM " + tabela + " WHERE " + onde));
    }
};

using Muda = std::function<void(db::Dataset&)>;
using Ajusta = std::function<void(TelaGravacao&)>;
// For cases whose broken rule lies in the tables or on the screen, where the order's row needs no
// change.
const Muda nada = [](db::Dataset&) {};
// For cases that need nothing special of the screen, so that the defaults of TelaGravacao apply.
const Ajusta assim = [](TelaGravacao&) {};

// Sets a typed value. Where a test calls setText instead, the text passes through the field as an
// entry would, and a missing column name fails inside fieldByName in both.
void poe(db::Dataset& q, const char* coluna, db::Value v) {
    q.fieldByName(coluna).setValue(v);
}

// Each case starts from an order that keeps every rule and breaks one thing, so the single message
// it yields names the rule under test. RowsThatKeepTheRulesSave holds the counterparts just inside
// several of these limits.
TEST_F(SaveRules, EachRuleRefusesARowThatBreaksIt) {
    struct Caso {
        const char* caso;
        std::string antes, depois;  // rows changed for the case, and put back
        Muda muda;
        Ajusta ajusta;
        // An empty text also changes how the loop prepares the save: it queues an answer for the
        // framework's dialog and checks the message there.
        std::string texto;  // the message; empty: refused with the host check's own message
        std::string tipo;
        // Left empty, the case requires that no field was focused, so a rule that starts moving
        // the cursor shows up as a failure.
        std::optional<CampoGravacao> foco = std::nullopt;
        int64_t pedido = 9001;
    };
    const auto i = [](int64_t v) { return db::Value(v); };
    const auto t = [](const char* v) { return db::Value(v); };
    // The database works out yesterday, as it does for the expiry date the Suframa case stores
    // with current_date - 1. Both sides then use one clock, and the format is the one the message
    // shows.
    const std::string ontem = sql("SELECT to_char(current_date - 1, 'DD/MM/YYYY')");
    // The cases run in this order and share rows: postal code 07999-000, without a city, is
    // inserted by the entity case and used again by the client case further down. What depois
    // restores is the link to it, not the inserted postal code.
    const std::vector<Caso> casos = {
        {"an inactive category", "", "", [&](db::Dataset& q) { poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", i(5)); },
         assim, "", "", CampoGravacao::Categoria},
        {"a line without the new category's ICMS group", "", "",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", i(8)); }, assim,
         "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria 8 e "
         "destino 3\r"
         "Grupo ICMS: G10\rProdutos: \r102 LINGUICA",
         "caixa Digitação Pedido Venda"},
        {"the client's entity without a postal code",
         "UPDATE ordax_ven.entidade SET cep = NULL WHERE id_entidade = 7001",
         "UPDATE ordax_ven.entidade SET cep = '07000-000' WHERE id_entidade = 7001", nada, assim,
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", "aviso"},
        {"the entity's postal code without a city",
         "INSERT INTO ordax_fin.cep (cep) VALUES ('07999-000'); "
         "UPDATE ordax_ven.entidade SET cep = '07999-000' WHERE id_entidade = 7001",
         "UPDATE ordax_ven.entidade SET cep = '07000-000' WHERE id_entidade = 7001", nada, assim,
         "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: "
         "07999-000",
         "aviso"},
        {"the entity's city without an IBGE code",
         "INSERT INTO ordax_fin.cidade (id_cidade, descricao) VALUES (7999, 'SEM IBGE'); "
         "INSERT INTO ordax_fin.cep (cep, codigo_cidade) VALUES ('07888-000', 7999); "
         "UPDATE ordax_ven.entidade SET cep = '07888-000' WHERE id_entidade = 7001",
         "UPDATE ordax_ven.entidade SET cep = '07000-000' WHERE id_entidade = 7001", nada, assim,
         "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 7999 - SEM "
         "IBGE",
         "aviso"},
        {"the client without a postal code",
         "UPDATE ordax_fin.cliente SET cep = NULL WHERE codigo_cliente = 7001",
         "UPDATE ordax_fin.cliente SET cep = '07000-000' WHERE codigo_cliente = 7001", nada, assim,
         "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!", "aviso"},
        {"the client's postal code without a city",
         "UPDATE ordax_fin.cliente SET cep = '07999-000' WHERE codigo_cliente = 7001",
         "UPDATE ordax_fin.cliente SET cep = '07000-000' WHERE codigo_cliente = 7001", nada, assim,
         "Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: 07999-000",
         "aviso"},
        {"no region and a client without one",
         "UPDATE ordax_fin.cliente SET sequencial_regiao_venda = NULL WHERE codigo_cliente = 7001",
         "UPDATE ordax_fin.cliente SET sequencial_regiao_venda = 72 WHERE codigo_cliente = 7001",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_REGIAO_VENDA", i(0)); }, assim,
         " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
         "informe uma "
         "região \r na tela de seleção de pedidos.",
         "informação"},
        {"a reserved number without its series", "", "",
         [&](db::Dataset& q) { poe(q, "NUMERO_RESERVADO_NOTA", i(500)); },
         [](TelaGravacao& t) { t.paineis.insert(PainelGravacao::NumeroReservado); },
         "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor "
         "Verifique!",
         "aviso"},
        {"a region of another user, who does not see every order", "", "",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_REGIAO_VENDA", i(73)); },
         [](TelaGravacao& t) { t.permissoes["VISUALIZAR_PEDIDOS"] = db::Value(int64_t(0)); },
         "Região de Venda não permitida para o usuário! ", "erro"},
        {"entry by team without a team", "", "", nada, [](TelaGravacao& t) { t.filtro = "E"; },
         "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.", "informação"},
        {"a team the user is not in", "", "", [&](db::Dataset& q) { poe(q, "CODIGO_EQUIPE_VENDA", t("99")); },
         [](TelaGravacao& t) { t.filtro = "E"; },
         "O usuário \"ORDAX_HOST\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada "
         "ou a "
         "equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!",
         "informação", CampoGravacao::Equipe},
        {"an agent outside the team", "", "", [&](db::Dataset& q) { poe(q, "CODIGO_EQUIPE_VENDA", t("12")); },
         [](TelaGravacao& t) { t.filtro = "E"; },
         "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !", "aviso",
         CampoGravacao::Representante},
        {"a blocked client",
         "INSERT INTO ordax_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, "
         "codigo_cliente) VALUES "
         "(1, timestamp '2026-01-01', 'L', 7001), (2, timestamp '2026-02-01', 'B', 7001)",
         "DELETE FROM ordax_fin.historico_bloqueio_cliente", nada, assim,
         "Não é possível realizar esta operação com um Cliente Bloqueado!", "erro"},
        {"a remittance client inactive at the tax authority",
         "INSERT INTO ordax_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, "
         "codigo_cliente, "
         "tipo_motivo) VALUES (3, timestamp '2026-02-01', 'B', 7004, 7)",
         "DELETE FROM ordax_fin.historico_bloqueio_cliente",
         [&](db::Dataset& q) { poe(q, "CODIGO_CLIENTE_REMESSA", i(7004)); }, assim,
         "Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está \"NEGATIVADO - INATIVO NA "
         "SEFAZ\"!",
         "erro"},
        {"a client of another agent", "", "",
         [&](db::Dataset& q) { poe(q, "CODIGO_REPRESENTANTE", i(7003)); }, assim,
         "Esse Cliente não é deste Representante!", "erro"},
        {"a blocked price table",
         "INSERT INTO ordax_ven.ocorrencia_tabela_preco (id_ocorrencia_tabela_preco, "
         "sequencial_tabela_preco, data, "
         "situacao) VALUES (1, 1, timestamp '2026-01-01', 'L'), (2, 1, timestamp '2026-02-01', 'B')",
         "DELETE FROM ordax_ven.ocorrencia_tabela_preco", nada, assim,
         "Não é possível realizar esta operação com uma Tabela Bloqueada!", "erro"},
        {"a table neither the agent's nor the client's",
         "DELETE FROM ordax_ven.tabela_preco_representante WHERE sequencial_tabela_preco = 1",
         "INSERT INTO ordax_ven.tabela_preco_representante VALUES (7002, 1)", nada,
         [](TelaGravacao& t) { t.tabelaHabilitada = true; },
         "Essa Tabela de Preço não pertence a este Representante!", "aviso"},
        {"a condition the client's situation does not allow", "", "",
         [&](db::Dataset& q) { poe(q, "CODIGO_CONDICAO_PAGAMENTO", t("60")); }, assim,
         "Esta Condição de Pagamento não é autorizada para este Cliente!", "erro"},
        {"a condition outside the price table", "", "",
         [&](db::Dataset& q) { poe(q, "CODIGO_CONDICAO_PAGAMENTO", t("45")); }, assim,
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", "aviso"},
        {"a species of another agent", "", "", [&](db::Dataset& q) { poe(q, "ID_ESPECIE_COBRANCA", i(2)); },
         assim,
         "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!",
         "erro"},
        {"a client with species of its own, not this one", "", "", nada,
         [](TelaGravacao& t) { t.especiesDoCliente = true; },
         "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de "
         "Pagamento!",
         "erro", CampoGravacao::EspecieCobranca},
        {"a species the region does not take", "INSERT INTO ordax_fin.regiao_especie_cobranca VALUES (71, 2)",
         "DELETE FROM ordax_fin.regiao_especie_cobranca", nada, assim,
         "Espécie de Cobrança não permitida para esta Região de Venda! ", "erro"},
        {"an agent outside the region",
         "DELETE FROM ordax_fin.regiao_representante WHERE sequencial_regiao_venda = 72",
         "INSERT INTO ordax_fin.regiao_representante VALUES (7002, 72)",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_REGIAO_VENDA", i(72)); }, assim,
         "Este agente não é permitido para a região do cliente!", "informação"},
        {"a region not the user's, for one who does not see every region",
         "INSERT INTO ordax_fin.regiao_representante VALUES (7002, 73)",
         "DELETE FROM ordax_fin.regiao_representante WHERE sequencial_regiao_venda = 73",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_REGIAO_VENDA", i(73)); }, assim,
         "Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as "
         "regiões de venda",
         "informação"},
        {"the user's region without the agent, for one who sees only some orders",
         "DELETE FROM ordax_fin.regiao_representante WHERE sequencial_regiao_venda = 72",
         "INSERT INTO ordax_fin.regiao_representante VALUES (7002, 72)",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_REGIAO_VENDA", i(72)); },
         [](TelaGravacao& t) { t.permissoes["VISUALIZAR_PEDIDOS"] = db::Value(int64_t(0)); },
         "Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! ", "informação"},
        {"a category not the agent's", "", "",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", i(9)); }, assim,
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!",
         "informação"},
        {"a category not the client's, by client",
         "UPDATE ordax_ven.parametros SET filtro_categoria_pedido = 1 WHERE codigo_empresa = 1",
         "UPDATE ordax_ven.parametros SET filtro_categoria_pedido = NULL WHERE codigo_empresa = 1", nada,
         assim, "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!",
         "informação"},
        {"a category of neither, by either",
         "UPDATE ordax_ven.parametros SET filtro_categoria_pedido = 3 WHERE codigo_empresa = 1",
         "UPDATE ordax_ven.parametros SET filtro_categoria_pedido = NULL WHERE codigo_empresa = 1",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", i(14)); }, assim,
         "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!",
         "informação"},
        {"the agent's category not allowed to the company", "", "",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", i(10)); }, assim,
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!",
         "informação"},
        {"a client entity not the agent's", "", "",
         [&](db::Dataset& q) { poe(q, "CODIGO_ENTIDADE_CLIENTE", i(7003)); }, assim,
         "Este Cliente não pertence ao Agente informado! ", "informação"},
        {"a third party's return without its warehouse", "", "",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", i(6)); }, assim,
         "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro 7001 - Cliente "
         "Modelo "
         "Ltda",
         "erro"},
        {"a dispatching order moved to a category of other entry consistency", "", "",
         [&](db::Dataset& q) {
             // Category 7 has the entry consistency flag set and category 1, which the order has
             // stored, does not. The message names both numbers, so the rule compares the stored
             // category with the edited one.
             poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", i(7));
             // The status is what brings the rule in. ALateRefusalUndoesWhatEarlierRulesWrote
             // makes the same move to category 7 without it and is not stopped here.
             poe(q, "SITUACAO_PED", t("Em Expedição"));
         },
         assim,
         "Não é permitido alterar a Categoria Pedido 1 para categoria 7, pois divergem no parâmetro Gera "
         "Consistência "
         "Entrada.\rInforme uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme "
         "a categoria "
         "anterior, ou caso \rseja necessário gere um novo pedido com a categoria desejada, e transfira as "
         "caixas "
         "expedidas pelo programa de \"Exportação Produtos Expedidos\".",
         "informação"},
        {"a total over the client's credit", "", "",
         [&](db::Dataset& q) { poe(q, "VALOR_TOTAL", db::Value(999.0)); },
         [](TelaGravacao& t) { t.acimaCredito = true; },
         "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", "caixa .:: Advertência ::."},
        {"a total over the client's limit per order", "", "", nada,
         [](TelaGravacao& t) { t.acimaPorPedido = true; },
         "Valor do Pedido Ultrapassou o limite por pedido do Cliente !", "caixa .:: Advertência ::."},
        {"a promotional discount over its ceiling", "", "",
         [&](db::Dataset& q) { poe(q, "DESCONTO_PROMOCIONAL", db::Value(5.5)); },
         [](TelaGravacao& t) { t.tetos.promocional = 5; },
         "O desconto promocional informado é maior que o desconto promocional máximo permitido.", "erro"},
        {"a special discount over its ceiling", "", "",
         [&](db::Dataset& q) { poe(q, "DESCONTO_ESPECIAL", db::Value(3.0)); },
         [](TelaGravacao& t) { t.tetos.especial = 2; },
         "O desconto especial informado é maior que o desconto especial máximo permitido.", "erro"},
        {"a financial discount over its ceiling", "", "",
         [&](db::Dataset& q) { poe(q, "DESCONTO_DUPLICATA", db::Value(1.5)); },
         [](TelaGravacao& t) { t.tetos.financeiro = 1; },
         "O desconto financeiro informado é maior que o desconto financeiro máximo permitido.", "erro"},
        {"a section the client does not have",
         "INSERT INTO ordax_ven.secao_comercial_cliente VALUES (7001, 91, 1)",
         "DELETE FROM ordax_ven.secao_comercial_cliente",
         [&](db::Dataset& q) { poe(q, "ID_SECAO_COMERCIAL", i(92)); }, assim,
         "Seção inválida para o cliente informado !", "erro"},
        {"a Suframa category for a client whose registration expired yesterday",
         "UPDATE ordax_fin.cliente SET suframa = '200100', data_validade_suframa = current_date - 1 "
         "WHERE codigo_cliente = 7001",
         "UPDATE ordax_fin.cliente SET suframa = NULL, data_validade_suframa = NULL WHERE codigo_cliente = "
         "7001",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", i(12)); }, assim,
         "A data de validade SUFRAMA deste cliente venceu dia " + ontem +
             "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide "
             "clientes "
             "suframa.",
         "erro"},
        {"a grouped platform order",
         "INSERT INTO ordax_ven.distribuicao_pedido VALUES (1, 9100); "
         "INSERT INTO ordax_ven.item_distribuicao_pedido VALUES (1, 9001, 1)",
         "DELETE FROM ordax_ven.item_distribuicao_pedido; DELETE FROM ordax_ven.distribuicao_pedido",
         [&](db::Dataset& q) { poe(q, "PEDIDO_PLATAFORMA", i(1)); },
         [](TelaGravacao& t) { t.configuracoes["UTILIZA_PEDIDO_PLATAFORMA"] = db::Value("1"); },
         "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!",
         "erro"},
        {"an invoiced order whose invoice was transmitted", "", "",
         [&](db::Dataset& q) { poe(q, "SITUACAO", t("A")); }, assim,
         "Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!", "erro",
         std::nullopt, 9003},
        {"an indirect export to a port that does not exist", "", "",
         [&](db::Dataset& q) {
             // Category 13 is the one marked as indirect export, and it belongs to the agent and
             // has an ICMS group, so the earlier category rules let it through to the port rule.
             poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", i(13));
             // Only port 1 is inserted. A number that matches no port is refused, while leaving
             // the port empty passes, as the matching case in the next test shows.
             poe(q, "SEQUENCIAL_PORTO", i(99));
         },
         [](TelaGravacao& t) {
             // The screen must show the export panel and hold items, as it does in the passing
             // counterpart, so the port number is the sole difference between the two.
             t.paineis.insert(PainelGravacao::Exportacao);
             t.comItens = true;
         },
         "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por "
         "favor "
         "verifique.",
         "aviso", CampoGravacao::Porto},
        {"a category that asks for the return note, without it", "", "", nada,
         [](TelaGravacao& t) { t.paineis.insert(PainelGravacao::NotaDevolucao); },
         "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!",
         "erro", CampoGravacao::NotaDevolucao},
        {"an export layout without the delivery date", "", "", nada,
         [](TelaGravacao& t) { t.parametros["LAYOUT_EXPORTACAO_DADOS"] = db::Value(int64_t(5)); },
         "É necessário informar a data de entrega!", "informação", CampoGravacao::DataEntrega},
        {"an inactive client", "UPDATE ordax_ven.entidade SET ativa = 0 WHERE id_entidade = 7001",
         "UPDATE ordax_ven.entidade SET ativa = 1 WHERE id_entidade = 7001", nada, assim,
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         "erro"},
        {"an inactive agent", "UPDATE ordax_ven.entidade SET ativa = 0 WHERE id_entidade = 7002",
         "UPDATE ordax_ven.entidade SET ativa = 1 WHERE id_entidade = 7002", nada, assim,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         "erro"},
        {"freight charged to the client with modality 1", "", "",
         [&](db::Dataset& q) {
             // Modality 1 is refused just in combination with the charge flag below;
             // DerivedColumns saves modalities 1, 2 and 4 without it. With the flag, 0 and 3 are
             // the ones allowed.
             poe(q, "CODIGO_MODALIDADE_FRETE", i(1));
             poe(q, "COBRAR_FRETE_VENDA", i(1));
         },
         assim, "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ",
         "erro"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // The table rows change before the order is opened, so the dataset already shows them when
        // the rules run.
        if (!c.antes.empty()) admin(c.antes);
        db::Query& q = pedido(c.pedido);
        // Stops the test if the order did not open; an edit on an empty dataset would make the
        // later checks meaningless.
        ASSERT_FALSE(q.isEmpty());
        q.edit();
        c.muda(q);
        // A new screen for each case: messages, focus and switches from the case before must not
        // leak into this one.
        TelaGravacao tela(*lista_);
        c.ajusta(tela);
        // The answer has to be queued before the save, since the dialog opens in the middle of it.
        // Cases with a text of their own do not open one, so an answer queued for them would be
        // left over for a later dialog.
        if (c.texto.empty()) script_->answer(ui::mrOk);
        EXPECT_TRUE(grava(tela));
        if (c.texto.empty()) {
            EXPECT_TRUE(tela.mensagens.empty());
            EXPECT_EQ(script_->last().text.toStdString(), "Atenção! Esta categoria está desativada!");
        } else {
            // An ASSERT, because the next two lines index the first entry. Exactly one message
            // also proves that the first refusal ends the save, with no later rule adding its own.
            ASSERT_EQ(tela.mensagens.size(), 1u);
            EXPECT_EQ(tela.mensagens[0], c.texto);
            EXPECT_EQ(tela.tipos[0], c.tipo);
        }
        // Compares the whole list, so both a missing focus and a second one fail.
        EXPECT_EQ(tela.focos, c.foco ? std::vector<CampoGravacao>{*c.foco} : std::vector<CampoGravacao>{});
        // A refused save must leave the row open with the clerk's entries, so they can correct it
        // and save again.
        EXPECT_EQ(q.state(), db::DatasetState::Edit);
        // Drops the edit before the rows are put back, so the next case can reopen the order from
        // a clean state.
        q.cancel();
        if (!c.depois.empty()) admin(c.depois);
    }
    // Counted over the whole table after all cases, including the one with reserved number 500 and
    // no series: no refusal may leave a voided invoice number behind.
    EXPECT_EQ(conta("ordax_mat.inutilizacao_nfe", "true"), 0);
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// Guards against rules that refuse too much. The cases sit at the limit or supply the one record
// whose absence is refused in EachRuleRefusesARowThatBreaksIt, and a pass means no message at all.
TEST_F(SaveRules, RowsThatKeepTheRulesSave) {
    struct Caso {
        const char* caso;
        std::string antes, depois;
        Muda muda;
        Ajusta ajusta;
    };
    const auto i = [](int64_t v) { return db::Value(v); };
    // The first case is the baseline: if the order as it stands does not save, the failures after
    // it say nothing about their own rules. The card case blocks the client exactly as a refused
    // case does and differs from it by the species type "CT".
    const std::vector<Caso> casos = {
        {"the order as it stands", "", "", nada, assim},
        {"a card species skips the blocks",
         "INSERT INTO ordax_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, "
         "codigo_cliente) VALUES "
         "(9, timestamp '2026-02-01', 'B', 7001)",
         "DELETE FROM ordax_fin.historico_bloqueio_cliente",
         [&](db::Dataset& q) { q.fieldByName("TIPO_ESPECIE_COBRANCA").setText("CT"); }, assim},
        {"a team the user and the agent are in",
         "INSERT INTO ordax_ven.equipe_venda_membro VALUES (912, 7002)",
         "DELETE FROM ordax_ven.equipe_venda_membro",
         [&](db::Dataset& q) { q.fieldByName("CODIGO_EQUIPE_VENDA").setText("12"); },
         [](TelaGravacao& t) { t.filtro = "E"; }},
        {"a third party's return with its warehouse",
         "INSERT INTO ordax_mat.almoxarifado (codigo_almoxarifado, descricao, id_entidade_relacionada) "
         "VALUES "
         "(1, 'TERCEIRO', 7001)",
         "DELETE FROM ordax_mat.almoxarifado",
         [&](db::Dataset& q) { q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(i(6)); }, assim},
        {"a dispatching order between categories of the same entry consistency", "", "",
         [&](db::Dataset& q) {
             // Categories 1 and 12 both have the entry consistency flag at 0, so the move is
             // allowed even while the order is dispatching. Category 7 in its place would be
             // refused.
             q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(i(12));
             q.fieldByName("SITUACAO_PED").setText("Em Expedição");
         },
         assim},
        {"a client's own species", "INSERT INTO ordax_fin.especie_cobranca_cliente VALUES (7001, 1, 1)",
         "DELETE FROM ordax_fin.especie_cobranca_cliente WHERE codigo_cliente = 7001", nada,
         [](TelaGravacao& t) { t.especiesDoCliente = true; }},
        {"discounts at their ceilings; a ceiling of 0 is none", "", "",
         [&](db::Dataset& q) {
             // 5.0 against a ceiling of 5 passes and 5.5 is refused in the test above, so the
             // comparison is strictly "greater than".
             q.fieldByName("DESCONTO_PROMOCIONAL").setValue(db::Value(5.0));
             // The special ceiling is not set in this case, so 80 is accepted: 0 stands for no
             // limit, not for no discount.
             q.fieldByName("DESCONTO_ESPECIAL").setValue(db::Value(80.0));
         },
         [](TelaGravacao& t) { t.tetos.promocional = 5; }},
        {"freight charged with modality 3", "", "",
         [&](db::Dataset& q) {
             // With 1 in place of 3 and the same charge flag the save is refused, so this pair
             // marks the boundary of the freight rule.
             q.fieldByName("CODIGO_MODALIDADE_FRETE").setValue(i(3));
             q.fieldByName("COBRAR_FRETE_VENDA").setValue(i(1));
         },
         assim},
        {"a Suframa registration valid today",
         "UPDATE ordax_fin.cliente SET suframa = '200100', data_validade_suframa = current_date "
         "WHERE codigo_cliente = 7001",
         "UPDATE ordax_fin.cliente SET suframa = NULL, data_validade_suframa = NULL WHERE codigo_cliente = "
         "7001",
         [&](db::Dataset& q) { q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(i(12)); }, assim},
        {"an indirect export without a port", "", "",
         [&](db::Dataset& q) { q.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(i(13)); },
         [](TelaGravacao& t) {
             // Panel and items are as in the refused case, but no port is set. An empty port is
             // accepted and an unknown one is not.
             t.paineis.insert(PainelGravacao::Exportacao);
             t.comItens = true;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        if (!c.antes.empty()) admin(c.antes);
        db::Query& q = pedido(9001);
        q.edit();
        c.muda(q);
        TelaGravacao tela(*lista_);
        c.ajusta(tela);
        // A pass commits what the rules wrote, unlike in the refusal test, so depois has to remove
        // nothing but the rows of antes only as long as the cases here trigger no writes of their
        // own.
        EXPECT_FALSE(grava(tela));
        // The message is printed on failure to show which rule spoke; the check for an empty list
        // keeps the failure text from indexing into nothing.
        EXPECT_TRUE(tela.mensagens.empty()) << (tela.mensagens.empty() ? "" : tela.mensagens[0]);
        q.cancel();
        if (!c.depois.empty()) admin(c.depois);
    }
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// Several rules write to the database before the last one has had its say. The test makes three of
// them write, refuses at the freight rule, then repeats the save with one value changed to show
// that the writes do happen when nothing refuses.
TEST_F(SaveRules, ALateRefusalUndoesWhatEarlierRulesWrote) {
    // The stored flag has to be 1, because the store rows are removed on the change from 1 to 0
    // and not merely because the edited value is 0.
    admin(
        "INSERT INTO ordax_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, "
        "sequencial_item_pedido, "
        "sequencial_pedido) VALUES (1, 90011, 9001); "
        "UPDATE ordax_ven.pedido SET distribuicao_rede = 1 WHERE sequencial_pedido = 9001");
    db::Query& q = pedido(9001);
    q.edit();
    // The reserved number, the client's tax status (blocked: occurrence and block row), the store
    // rows of a distribution switched off; then a freight the modality does not allow.
    f("SERIE_RESERVADO_NOTA").setText("1");
    // With its series filled in, the number passes the rule that refuses 500 without one, and the
    // save records it as voided from 777.
    f("NUMERO_RESERVADO_NOTA").setInt(777);
    f("SEQUENCIAL_CATEGORIA_PEDIDO").setInt(7);
    // Together with the stored 1 this is the switch-off that deletes the order's store rows.
    f("DISTRIBUICAO_REDE").setInt(0);
    // Modality 2 with freight charged is refused, since only 0 and 3 may charge it. This rule runs
    // after those that write.
    f("CODIGO_MODALIDADE_FRETE").setInt(2);
    f("COBRAR_FRETE_VENDA").setInt(1);
    TelaGravacao tela(*lista_);
    // Without the panel the reserved number rule has nothing to do, and the count of voided
    // numbers would be 0 for the wrong reason.
    tela.paineis.insert(PainelGravacao::NumeroReservado);
    tela.consultaSefaz = true;
    // Result 1 makes the rules treat the client as blocked, which leads to situation "B" and to
    // the two rows counted below.
    tela.resultadoSefaz = 1;
    EXPECT_TRUE(grava(tela));
    ASSERT_EQ(tela.mensagens.size(), 1u);
    EXPECT_EQ(tela.mensagens[0],
              "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ");
    // Proves that the tax check had already run when the refusal came. The zero counts that follow
    // are then the work of the rollback, not of a save that stopped too early to write anything.
    EXPECT_EQ(tela.situacaoMostrada, "B");
    EXPECT_EQ(q.state(), db::DatasetState::Edit);
    // These three rows were to be inserted and must be absent; the store row was to be deleted and
    // must be back, so the rollback is checked in both directions.
    EXPECT_EQ(conta("ordax_mat.inutilizacao_nfe", "sequencial_pedido = 9001"), 0);
    EXPECT_EQ(conta("ordax_fin.ocorrencia_cliente", "codigo_cliente = 7001"), 0);
    EXPECT_EQ(conta("ordax_fin.historico_bloqueio_cliente", "codigo_cliente = 7001"), 0);
    EXPECT_EQ(conta("ordax_ven.pedido_distribuicao_rede", "sequencial_pedido = 9001"), 1);

    // The same save with a freight it allows writes them all.
    f("CODIGO_MODALIDADE_FRETE").setInt(0);
    // A new screen, so messages of the refused save do not count, but the same dataset still in
    // edit: everything entered above is kept and the modality alone differs.
    TelaGravacao aceita(*lista_);
    aceita.paineis.insert(PainelGravacao::NumeroReservado);
    aceita.consultaSefaz = true;
    aceita.resultadoSefaz = 1;
    EXPECT_FALSE(grava(aceita));
    // Read from the dataset, as the situation is a column the save sets on the header row.
    EXPECT_EQ(f("SITUACAO_SINTEGRA").asString(), "B");
    // The counts are the reverse of those after the refusal: 1, 1 and 1 for the inserted rows and
    // 0 for the store row.
    EXPECT_EQ(conta("ordax_mat.inutilizacao_nfe", "sequencial_pedido = 9001 AND numero_inicial = 777"), 1);
    EXPECT_EQ(conta("ordax_fin.ocorrencia_cliente", "codigo_cliente = 7001"), 1);
    EXPECT_EQ(conta("ordax_fin.historico_bloqueio_cliente", "codigo_cliente = 7001"), 1);
    EXPECT_EQ(conta("ordax_ven.pedido_distribuicao_rede", "sequencial_pedido = 9001"), 0);
    // Drops the header's edits only. The rows counted above are already committed, so they are
    // deleted by hand next; a block row left behind would have client 7001 refused in the tests
    // that follow.
    q.cancel();
    admin(
        "DELETE FROM ordax_mat.inutilizacao_nfe; DELETE FROM ordax_fin.ocorrencia_cliente; "
        "DELETE FROM ordax_fin.historico_bloqueio_cliente; "
        "UPDATE ordax_ven.pedido SET distribuicao_rede = 0 WHERE sequencial_pedido = 9001");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

// The only rule here that asks instead of refusing outright. The test covers the parameter that
// turns it on, both answers, and the kinds of other order that do not count as duplicates.
TEST_F(SaveRules, AnotherOrderForTheSameDeliveryDayIsAsked) {
    // Order 9004: the same client, entered, on no manifest, for the same day, typed on the 2nd.
    admin(sqlPedido(9004, 1,
                    "situacao = 'E', data_entrega = DATE '2026-05-20', data_emissao = DATE '2026-05-02'") +
          "UPDATE ordax_ven.pedido SET data_entrega = DATE '2026-05-20' WHERE sequencial_pedido = 9001");
    // Both dates come from the data: the 20th is the shared delivery day and the 2nd is order
    // 9004's issue date, not that of the order being saved.
    const std::string pergunta =
        "Esse cliente já possui pedido para a entrega no dia 20/05/2026. Este pedido foi "
        "digitado em 02/05/2026! Deseja continuar?";
    struct Caso {
        const char* caso;
        db::Value parametro;
        bool resposta;
        std::vector<std::string> mensagens;
        bool recusado;
    };
    // The first case answers No with the check switched off and still saves, which shows that the
    // question was not asked, rather than asked and accepted.
    const Caso casos[] = {
        {"not checked", db::Value(int64_t(0)), false, {}, false},
        {"No", db::Value(int64_t(1)), false, {pergunta}, true},
        {"Yes", db::Value(int64_t(1)), true, {pergunta}, false},
    };
    // Opened once, after the delivery date was stored, and reused for all cases: each edit ends in
    // cancel(), which brings back the same row.
    db::Query& q = pedido(9001);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        q.edit();
        TelaGravacao tela(*lista_);
        tela.parametros["VALIDAR_DUPLICIDADE_PEDIDO"] = c.parametro;
        // Overrides the default Yes, so the case alone decides the answer.
        tela.resposta = c.resposta;
        EXPECT_EQ(grava(tela), c.recusado);
        // Comparing the full list covers both the case where nothing may be asked and those where
        // the question comes exactly once.
        EXPECT_EQ(tela.mensagens, c.mensagens);
        q.cancel();
    }
    // On a manifest, cancelled, or for another day, the other order does not count.
    for (const char* outro :
         {"sequencial_romaneio = 7100", "situacao = 'C'", "data_entrega = DATE '2026-05-21'"}) {
        SCOPED_TRACE(outro);
        // One condition at a time is made true of order 9004, so each is shown to be enough by
        // itself to take it out of the search.
        admin(std::string("UPDATE ordax_ven.pedido SET ") + outro + " WHERE sequencial_pedido = 9004");
        // Order 9001 is not reopened: the change is in the other order, which the rule looks up in
        // the table at save time.
        q.edit();
        TelaGravacao tela(*lista_);
        tela.parametros["VALIDAR_DUPLICIDADE_PEDIDO"] = db::Value(int64_t(1));
        // The parameter is on, so a pass without a message means the other order was not found.
        // The default answer is Yes, which is why the empty message list below has to be checked
        // too.
        EXPECT_FALSE(grava(tela));
        EXPECT_TRUE(tela.mensagens.empty());
        q.cancel();
        // Puts back all three columns whichever was changed, so the next round again starts from a
        // duplicate that counts.
        admin(
            "UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL, situacao = 'E', data_entrega = DATE "
            "'2026-05-20' WHERE sequencial_pedido = 9004");
    }
    // Order 9001 gets its empty delivery date back, which the export layout case relies on to be
    // refused.
    admin(
        "DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = 9004; "
        "UPDATE ordax_ven.pedido SET data_entrega = NULL WHERE sequencial_pedido = 9001");
}

// Checks what the save fills in by itself. Each case saves successfully and then reads the columns
// from the dataset before the edit is dropped; columns a case does not list are not checked.
TEST_F(SaveRules, DerivedColumns) {
    // Agreements: for any client 1% (financial), the client's own 2% and its head office's for the
    // network 3% (both by instruction), added and removed case by case.
    admin(R"SQL(
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, tipo_pessoa, sequencial_situacao_cliente, cgc)
  VALUES (7010, 7001, 'J', 1, '10.000.000/0001-00');
UPDATE ordax_fin.cliente SET cgc_matriz = '10.000.000/0001-00' WHERE codigo_cliente = 7001;
INSERT INTO ordax_ven.condicao_desconto (id_condicao_desconto, codigo_empresa, codigo_cliente, desconto_financeiro,
  desconto_financeiro_acrescido, desconto_instrucao, desconto_instrucao_acrescido, incluir_rede, id_secao_comercial) VALUES
  (1, NULL, NULL, 1, 0.1, NULL, NULL, 0, NULL);
)SQL");
    // There is no depois here: rows added by one case stay for those after it, and the end of the
    // test removes them.
    struct Caso {
        const char* caso;
        std::string antes;
        Muda muda;
        Ajusta ajusta;
        std::map<std::string, std::string> esperado;  // "<null>" for empty
    };
    const auto i = [](int64_t v) { return db::Value(v); };
    // The returned function is called after this one has ended, so m is captured by value; by
    // reference it would point to a parameter that no longer exists. The rest is captured by
    // reference and lives as long as the test.
    const auto modalidade = [&](int64_t m) {
        return [&, m](db::Dataset& q) { poe(q, "CODIGO_MODALIDADE_FRETE", i(m)); };
    };
    // The order matters. The section added for "an order without one" is what lets the next case
    // keep 91. For the agreements, 1 is there from the start, 3 and then 2 are added while 1 still
    // wins, then 1, 2 and the rest are deleted, so the value goes 1, 1, 1, 2, 3 and empty.
    const std::vector<Caso> casos = {
        {"modality 0: paid by the sender", "", modalidade(0), assim, {{"TIPO_FRETE", "C"}}},
        {"modality 1", "", modalidade(1), assim, {{"TIPO_FRETE", "F"}}},
        {"modality 2", "", modalidade(2), assim, {{"TIPO_FRETE", "F"}}},
        {"modality 3", "", modalidade(3), assim, {{"TIPO_FRETE", "C"}}},
        {"modality 4", "", modalidade(4), assim, {{"TIPO_FRETE", "F"}}},
        {"region 0 takes the client's, and its sector",
         "",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_REGIAO_VENDA", i(0)); },
         assim,
         {{"SEQUENCIAL_REGIAO_VENDA", "72"}}},
        {"the region's sector",
         "",
         nada,
         assim,
         {{"SEQUENCIAL_SETOR_VENDA", "5"}, {"SEQUENCIAL_REGIAO_VENDA", "71"}}},
        {"a client without sections: the section is cleared",
         "",
         [&](db::Dataset& q) { poe(q, "ID_SECAO_COMERCIAL", i(91)); },
         assim,
         {{"ID_SECAO_COMERCIAL", "<null>"}}},
        {"a client with sections and an order without one",
         "INSERT INTO ordax_ven.secao_comercial_cliente VALUES (7001, 91, 1)",
         nada,
         assim,
         {{"ID_SECAO_COMERCIAL", "<null>"}}},
        {"a client with sections keeps the order's",
         "",
         [&](db::Dataset& q) { poe(q, "ID_SECAO_COMERCIAL", i(91)); },
         assim,
         {{"ID_SECAO_COMERCIAL", "91"}}},
        {"table and condition from their codes",
         "",
         [&](db::Dataset& q) {
             // The two keys are zeroed while the codes on the row stay, so the expected 1 and 1
             // can only come from a lookup by code.
             poe(q, "SEQUENCIAL_TABELA_PRECO", i(0));
             poe(q, "SEQUENCIAL_CONDICAO_PAGAMENTO", i(0));
         },
         assim,
         {{"SEQUENCIAL_TABELA_PRECO", "1"}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", "1"}}},
        {"the delivery place chosen",
         "",
         nada,
         [](TelaGravacao& t) { t.local = db::Value(int64_t(8001)); },
         {{"SEQUENCIAL_LOCAL_ENTREGA", "8001"}}},
        {"no delivery place chosen",
         "",
         [&](db::Dataset& q) { poe(q, "SEQUENCIAL_LOCAL_ENTREGA", i(8001)); },
         assim,
         {{"SEQUENCIAL_LOCAL_ENTREGA", "<null>"}}},
        {"entry by region has no team",
         "",
         [&](db::Dataset& q) { poe(q, "ID_EQUIPE_VENDA", i(912)); },
         assim,
         {{"ID_EQUIPE_VENDA", "<null>"}}},
        {"entry by team takes the team's id and name",
         "INSERT INTO ordax_ven.equipe_venda_membro VALUES (912, 7002)",
         [&](db::Dataset& q) { q.fieldByName("CODIGO_EQUIPE_VENDA").setText("12"); },
         [](TelaGravacao& t) { t.filtro = "E"; },
         {{"ID_EQUIPE_VENDA", "912"}, {"DESCRICAO_EQUIPE_VENDA", "EQUIPE DOZE"}}},
        {"an order for a return bulletin comes from re-invoicing",
         "",
         nada,
         [](TelaGravacao& t) { t.origemLista = "BO"; },
         {{"ORIGEM", "R"}}},
        {"an agreement for any client",
         "",
         [&](db::Dataset& q) { poe(q, "CODIGO_CLIENTE", i(7001)); },
         assim,
         {{"CONDICAO_DESCONTO_VALOR", "1"}, {"CONDICAO_DESCONTO_ACRESCER", "0,1"}}},
        {"the client's agreements before the network's",
         "INSERT INTO ordax_ven.condicao_desconto (id_condicao_desconto, codigo_cliente, "
         "desconto_financeiro, "
         "desconto_instrucao, desconto_instrucao_acrescido, incluir_rede) VALUES (3, 7010, 0, 3, 0.3, 1)",
         nada,
         assim,
         {{"CONDICAO_DESCONTO_VALOR", "1"}}},
        {"an empty key first: the one for any client before the client's own",
         "INSERT INTO ordax_ven.condicao_desconto (id_condicao_desconto, codigo_cliente, "
         "desconto_financeiro, "
         "desconto_instrucao, desconto_instrucao_acrescido, incluir_rede) VALUES (2, 7001, 0, 2, 0.2, 0)",
         nada,
         assim,
         {{"CONDICAO_DESCONTO_VALOR", "1"}}},
        {"the client's own, by instruction when no financial discount",
         "DELETE FROM ordax_ven.condicao_desconto WHERE id_condicao_desconto = 1",
         nada,
         assim,
         {{"CONDICAO_DESCONTO_VALOR", "2"}, {"CONDICAO_DESCONTO_ACRESCER", "0,2"}}},
        {"the head office's network agreement when the client has none",
         "DELETE FROM ordax_ven.condicao_desconto WHERE id_condicao_desconto = 2",
         nada,
         assim,
         {{"CONDICAO_DESCONTO_VALOR", "3"}, {"CONDICAO_DESCONTO_ACRESCER", "0,3"}}},
        {"no agreement: both empty",
         "DELETE FROM ordax_ven.condicao_desconto",
         nada,
         assim,
         {{"CONDICAO_DESCONTO_VALOR", "<null>"}, {"CONDICAO_DESCONTO_ACRESCER", "<null>"}}},
    };
    // A stored section 0 is cleared or replaced by every save below: a key of the agreement
    // changed, so that it is looked up again.
    admin("UPDATE ordax_ven.pedido SET id_secao_comercial = 0 WHERE sequencial_pedido = 9001");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Applied before the order is opened and not undone afterwards, so the rows build up from
        // case to case.
        if (!c.antes.empty()) admin(c.antes);
        // Reopened each time, which brings back the stored section 0 that the save has to change.
        db::Query& q = pedido(9001);
        q.edit();
        c.muda(q);
        TelaGravacao tela(*lista_);
        c.ajusta(tela);
        // A value no agreement gives. It is set last, so the 1, 2 or 3 expected afterwards must
        // have been written by this save, and an empty result shows that the save cleared it.
        q.fieldByName("CONDICAO_DESCONTO_VALOR").setValue(db::Value(99.0));
        // A refusal would leave some columns underived and confuse the comparisons below, so its
        // message is printed.
        EXPECT_FALSE(grava(tela)) << (tela.mensagens.empty() ? "" : tela.mensagens[0]);
        for (const auto& [coluna, valor] : c.esperado) {
            // Empty is written as "<null>" to keep it apart from an empty text. Numbers compare as
            // the field shows them, with a decimal comma: 0.1 reads "0,1".
            const db::Field& campo = f(coluna.c_str());
            EXPECT_EQ(campo.isNull() ? "<null>" : campo.asString(), valor) << coluna;
        }
        // The derived values and the 99 are dropped, so the table still holds section 0 for the
        // next case.
        q.cancel();
    }
    // No key of the agreement changed: what the order holds stays.
    admin("UPDATE ordax_ven.pedido SET id_secao_comercial = NULL WHERE sequencial_pedido = 9001");
    db::Query& q = pedido(9001);
    q.edit();
    // The opposite check: the client still has a section from the cases above and the order has
    // none, so the section stays empty, no key changes, and the 99 must survive even though no
    // agreement is left in the table.
    f("CONDICAO_DESCONTO_VALOR").setValue(db::Value(99.0));
    TelaGravacao tela(*lista_);
    EXPECT_FALSE(grava(tela));
    EXPECT_EQ(f("CONDICAO_DESCONTO_VALOR").asString(), "99");
    q.cancel();
    // The agreements need no deleting here, as the last case emptied their table. The head office
    // link on client 7001 is removed along with client 7010, which it points to.
    admin(
        "DELETE FROM ordax_ven.secao_comercial_cliente; DELETE FROM ordax_ven.equipe_venda_membro; "
        "UPDATE ordax_fin.cliente SET cgc_matriz = NULL WHERE codigo_cliente = 7001; "
        "DELETE FROM ordax_fin.cliente WHERE codigo_cliente = 7010");
}

// The rows are lost for good once the save commits, so the deletion must hang on the change from 1
// to 0 and on nothing else.
TEST_F(SaveRules, DistributionRowsGoOnlyWhenTheDistributionIsSwitchedOff) {
    admin(
        "INSERT INTO ordax_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, "
        "sequencial_item_pedido, "
        "sequencial_pedido) VALUES (2, 90011, 9001)");
    // Queries at each call, so it gives the count after the save that has just run.
    const auto linhas = [&] {
        return conta("ordax_ven.pedido_distribuicao_rede", "sequencial_pedido = 9001");
    };
    struct Caso {
        const char* caso;
        // antes is stored in the table, agora is entered in the open row, and linhas is how many
        // store rows must be left after the save.
        int antes, agora, linhas;
    };
    // The single store row is inserted once for the three cases, so the one that deletes it has to
    // come last. Switching on and leaving on both keep 1 row, and switching off leaves 0.
    for (const Caso c : {Caso{"0 to 1", 0, 1, 1}, Caso{"1 to 1", 1, 1, 1}, Caso{"1 to 0", 1, 0, 0}}) {
        SCOPED_TRACE(c.caso);
        // Written before the order is opened, so that the dataset takes it as the old value and
        // the edit below counts as a change from it.
        admin("UPDATE ordax_ven.pedido SET distribuicao_rede = " + std::to_string(c.antes) +
              " WHERE sequencial_pedido = 9001");
        db::Query& q = pedido(9001);
        q.edit();
        f("DISTRIBUICAO_REDE").setInt(c.agora);
        TelaGravacao tela(*lista_);
        EXPECT_FALSE(grava(tela));
        EXPECT_EQ(linhas(), c.linhas);
        q.cancel();
    }
    admin("UPDATE ordax_ven.pedido SET distribuicao_rede = 0 WHERE sequencial_pedido = 9001");
}

// The same refusal through the real editor instead of TelaGravacao: its message goes through a
// dialog, and the header row is really posted when the save passes.
TEST_F(SaveRules, TheEditorsSaveRefusedStaysInEditAndWritesNothing) {
    lista_->origem = "CA";
    db::Query& q = pedido(9001);
    ASSERT_FALSE(q.isEmpty());
    orders::TF_DigitacaoPedidoDetalhe editor(*lista_);
    // Set by hand because the test builds the editor itself. It has to be cleared before the
    // editor goes out of scope, or the global would point to a destroyed form.
    orders::F_DigitacaoPedidoDetalhe = &editor;
    // The checks of this test sit inside the callback. Without this flag they would be skipped in
    // silence if the form did not open, and the test would pass.
    bool aberto = false;
    // Queued before AlteraRegistro, which shows the form; the callback then plays the clerk while
    // it is open.
    script_->answerForm([&](ui::Form&) {
        aberto = true;
        // Makes sure the row is in edit, whether or not the editor has already put it there.
        if (!q.editing()) q.edit();
        // A return note the category asks for is missing: the clerk is told and sent to it.
        editor.pnlNotaDevolucao->setVisible(true);
        // A value to look for in the table: it must be missing after the refusal and present after
        // the save that passes.
        f("VALOR_FRETE").setDouble(77);
        // Queued before Grava, because the message box opens inside that call and the call ends by
        // throwing.
        script_->answer(ui::mrOk);
        EXPECT_THROW(editor.Grava(), db::SilentAbort);
        EXPECT_EQ(script_->last().text.toStdString(),
                  "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor "
                  "verifique!");
        EXPECT_EQ(script_->last().type, ui::DlgType::Error);
        EXPECT_EQ(q.state(), db::DatasetState::Edit);
        // coalesce makes an empty freight read as 0, so the check holds whether the column was
        // null or 0 and fails just when the 77 got through.
        EXPECT_EQ(sql("SELECT CAST(coalesce(valor_frete, 0) AS integer) FROM ordax_ven.pedido WHERE "
                      "sequencial_pedido = 9001"),
                  "0");
        // Without the panel the same save goes through.
        editor.pnlNotaDevolucao->setVisible(false);
        // Called again with no new entry: the 77 typed before the refusal is still in the row, and
        // it is what reaches the table.
        editor.Grava();
        EXPECT_EQ(
            sql("SELECT CAST(valor_frete AS integer) FROM ordax_ven.pedido WHERE sequencial_pedido = 9001"),
            "77");
        // Closes the editing session; it does not undo the 77 just saved, which is why the freight
        // is emptied at the end of the test.
        editor.Cancela();
        return ui::mrCancel;
    });
    // Runs the callback above before it returns, so the global can be cleared right after it.
    editor.AlteraRegistro(q);
    orders::F_DigitacaoPedidoDetalhe = nullptr;
    EXPECT_TRUE(aberto);
    // Order 9001 is shared by the suite, so its freight goes back to empty for the tests that run
    // after this one.
    admin("UPDATE ordax_ven.pedido SET valor_frete = NULL WHERE sequencial_pedido = 9001");
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

}  // namespace
}  // namespace ordax::test
