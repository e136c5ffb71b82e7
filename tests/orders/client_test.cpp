// The order header's client: the client field's exit and lookups, the defaults a chosen client
// brings into an order and the category's tax-status switch, first as rules over the header dataset
// with a stand-in editor, then through the order editor as a clerk enters a new order.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "framework/tf_pesquisa_global5.h"
#include "orders/core/cabecalho_pedido_sql.h"
#include "orders/core/pedido_sql.h"
#include "orders/core/regras_cliente_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace ordax::test {
namespace {

using orders::CampoCabecalho;
using orders::TipoMensagem;
using orders::TravaCampo;

// Clients 8001 to 8012 (entity code = client code = entity key), agents 8101 (region 81), 8102
// (region 81) and 8103 (no region). 8001 is complete and linked to 8101; the others each lack one
// thing, as their names say.
void insereClientes(PGconn* admin) {
    // The tests depend on what these rows leave out as much as on what they hold. Entity 8010 has
    // no row in cliente, client 8009's link carries a deletion date, agent 8103 has no region and
    // client 8011 is in region 0 with state EX. Many expected values are counts or single matches
    // over these rows, so a new link, table, condition or species for an existing client can turn
    // an only choice into one of several.
    exec(admin, R"SQL(
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (81, 'REGIAO OITENTA'), (82, 'REGIAO OITENTA E DOIS');
INSERT INTO ordax_fin.regiao_usuario VALUES ('ORDAX_CLERK', 81);
INSERT INTO ordax_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES
  (801, 'CURITIBA', 'PR', 4106902), (802, 'SEM IBGE', 'PR', NULL);
INSERT INTO ordax_fin.cep (cep, codigo_cidade) VALUES ('80000-000', 801), ('89999-999', NULL), ('88888-000', 802);
INSERT INTO ordax_fin.situacao_cliente VALUES (81, 'SITUACAO UNICA'), (82, 'SITUACAO TRES');
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, razao_social, nome_fantasia, cpf_cnpj, uf, cep, ativa) VALUES
  (8001, 8001, 'COMPLETO', 'Completo Ltda', 'COMPLETO', '81.000.001/0001-01', 'PR', '80000-000', 1),
  (8002, 8002, 'SEM REGIAO', 'Sem Regiao Ltda', 'SEM REGIAO', '81.000.002/0001-02', 'PR', '80000-000', 1),
  (8003, 8003, 'ENTIDADE SEM CEP', 'Entidade Sem Cep Ltda', 'SEM CEP', '81.000.003/0001-03', 'PR', NULL, 1),
  (8004, 8004, 'CEP SEM CIDADE', 'Cep Sem Cidade Ltda', 'SEM CIDADE', '81.000.004/0001-04', 'PR', '89999-999', 1),
  (8005, 8005, 'CIDADE SEM IBGE', 'Cidade Sem Ibge Ltda', 'SEM IBGE', '81.000.005/0001-05', 'PR', '88888-000', 1),
  (8006, 8006, 'CLIENTE SEM CEP', 'Cliente Sem Cep Ltda', 'CLIENTE SEM CEP', '81.000.006/0001-06', 'PR', '80000-000', 1),
  (8007, 8007, 'INATIVO', 'Inativo Ltda', 'INATIVO', '81.000.007/0001-07', 'PR', '80000-000', 0),
  (8008, 8008, 'OUTRO AGENTE', 'Outro Agente Ltda', 'OUTRO AGENTE', '81.000.008/0001-08', 'PR', '80000-000', 1),
  (8009, 8009, 'VINCULO EXCLUIDO', 'Vinculo Excluido Ltda', 'EXCLUIDO', '81.000.009/0001-09', 'PR', '80000-000', 1),
  (8010, 8010, 'SO ENTIDADE', 'So Entidade Ltda', 'SO ENTIDADE', '81.000.010/0001-10', 'PR', '80000-000', 1),
  (8011, 8011, 'REGIAO ZERO', 'Regiao Zero Ltda', 'REGIAO ZERO', '81.000.011/0001-11', 'PR', '80000-000', 1),
  (8012, 8012, 'REGIAO 82', 'Regiao 82 Ltda', 'REGIAO 82', '81.000.012/0001-12', 'PR', '80000-000', 1),
  (8101, 8101, 'AGENTE 81', 'Agente 81', 'AGENTE 81', '81.000.101/0001-01', 'PR', NULL, 1),
  (8102, 8102, 'AGENTE OUTRO', 'Agente Outro', 'AGENTE OUTRO', '81.000.102/0001-02', 'PR', NULL, 1),
  (8103, 8103, 'AGENTE SEM REGIAO', 'Agente Sem Regiao', 'SEM REGIAO', '81.000.103/0001-03', 'PR', NULL, 1);
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, uf, cep, sequencial_regiao_venda, sequencial_situacao_cliente) VALUES
  (8001, 8001, 'PR', '80000-000', 81, 81), (8002, 8002, 'PR', '80000-000', NULL, 82),
  (8003, 8003, 'PR', '80000-000', 81, 81), (8004, 8004, 'PR', '80000-000', 81, 81),
  (8005, 8005, 'PR', '80000-000', 81, 81), (8006, 8006, 'PR', NULL, 81, 81),
  (8007, 8007, 'PR', '80000-000', 81, 81), (8008, 8008, 'PR', '80000-000', 81, 81),
  (8009, 8009, 'PR', '80000-000', 81, 81), (8011, 8011, 'EX', '80000-000', 0, 81),
  (8012, 8012, 'PR', '80000-000', 82, 81);
INSERT INTO ordax_fin.representante (codigo_representante, id_entidade) VALUES (8101, 8101), (8102, 8102), (8103, 8103);
INSERT INTO ordax_fin.regiao_representante VALUES (8101, 81), (8102, 81);
INSERT INTO ordax_fin.cliente_representante (codigo_cliente, codigo_representante, data_exclusao, usuario_exclusao) VALUES
  (8001, 8101, NULL, NULL), (8002, 8101, NULL, NULL), (8003, 8101, NULL, NULL), (8004, 8101, NULL, NULL),
  (8005, 8101, NULL, NULL), (8006, 8101, NULL, NULL), (8007, 8101, NULL, NULL), (8008, 8102, NULL, NULL),
  (8009, 8101, '2026-01-02', 'ORDAX_CLERK'), (8011, 8103, NULL, NULL), (8012, 8103, NULL, NULL);

-- Categories: the agent's default 81, the client's default 83, 82 in both without a default and
-- the proposed one among equals, 84 alone for client 8006.
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, categoria_default, consulta_sit_cliente_sefaz) VALUES
  (81, 'VENDA AGENTE', 0, 1), (82, 'BONIFICACAO', 1, NULL), (83, 'VENDA CLIENTE', 0, 0), (84, 'UNICA', 0, 0);
INSERT INTO ordax_ven.categoria_pedido_representante VALUES (8101, 81, 1), (8101, 82, 0);
INSERT INTO ordax_ven.categoria_pedido_cliente VALUES (8001, 83, 1), (8001, 82, 0), (8006, 84, 0);

-- Price tables: 81 priced by condition, 82 by unit, 83 per item and condition, 84 cancelled,
-- 85 the agent's, 86 another company's.
INSERT INTO ordax_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, tipo_qtde_negociada,
                                    variacao_unidade_vendida, cancelado, codigo_empresa) VALUES
  (81, 81, 'TABELA UNICA', 'CA', NULL, 0, 0, 1), (82, 82, 'TABELA UNIDADE', 'UN', 'P', 1, 0, 1),
  (83, 83, 'TABELA ITEM', 'CO', NULL, 0, 0, 1), (84, 84, 'TABELA CANCELADA', 'UN', NULL, 0, 1, 1),
  (85, 85, 'TABELA AGENTE', 'UN', NULL, 0, 0, 1), (86, 86, 'TABELA OUTRA EMPRESA', 'UN', NULL, 0, 0, 2);
INSERT INTO ordax_fin.cliente_tabela_preco VALUES (8001, 81, NULL), (8001, 84, 1), (8002, 82, 0), (8002, 83, 1),
  (8003, 86, 1);
INSERT INTO ordax_ven.tabela_preco_representante VALUES (8101, 85);
INSERT INTO ordax_ven.secao_comercial VALUES (81, 'ACOUGUE');
INSERT INTO ordax_ven.secao_comercial_cliente VALUES (8005, 81, 82);

-- Conditions: situation 81 admits 81 only, situation 82 admits all three, 82 and 83 principal.
INSERT INTO ordax_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) VALUES
  (81, '81', 'A VISTA'), (82, '82', '30 DIAS'), (83, '83', '60 DIAS');
INSERT INTO ordax_fin.condicao_situacao VALUES (81, 81, 0), (82, 81, 0), (82, 82, 1), (82, 83, 1);
INSERT INTO ordax_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES (81, 1, 0);
INSERT INTO ordax_fin.regiao_usuario VALUES ('ORDAX_HOST', 81);
INSERT INTO ordax_ven.tabela_preco_condicao VALUES (81, 81), (81, 82), (81, 83);
INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto, sequencial_condicao_pagamento)
  VALUES (8301, 83, 1, 83);

-- Species: 81 with a minimum instalment, 82 a card going with condition 82 only, 83 the agent's.
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, valida_minimo_parcelas, valor_minimo_parcela) VALUES
  (81, 'BOLETO OITENTA', 'BL', 1, 1250.5), (82, 'CARTAO', 'CT', 0, NULL), (83, 'DEPOSITO', 'DP', 0, NULL);
INSERT INTO ordax_fin.especie_cobranca_condicao VALUES (82, 82);
INSERT INTO ordax_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca, padrao) VALUES
  (8001, 81, NULL), (8002, 81, 0), (8002, 82, 1), (8006, 81, NULL), (8006, 83, NULL);
INSERT INTO ordax_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (8101, 83);
)SQL");
}

// The order editor as the client rules see it: what they asked, locked, focused and ran.
class EditorDeTeste : public orders::ContextoCabecalhoPedido {
  public:
    // Keeps a reference to the connection, which must outlive the editor.
    explicit EditorDeTeste(db::Connection& base) : base_(base) {}

    // Handed out by reference, so the flags the rules set are the ones a test arranges beforehand
    // and reads afterwards.
    orders::EstadoCabecalhoPedido& estado() override { return estado_; }
    bool cabecalhoAlterado() const override { return alterado; }
    std::string origem() const override { return origem_; }
    // A parameter that the test did not set comes back as a null value rather than failing.
    db::Value parametroEmpresa(const char* coluna) override {
        const auto p = parametros.find(coluna);
        return p == parametros.end() ? db::Value() : p->second;
    }
    db::Value empresaLista() const override { return db::Value(int64_t(1)); }
    // What a field shows is kept apart from what the dataset holds. A test that needs a rule to
    // see a filled field must put its text in textos, as setting the dataset field does not change
    // this answer.
    QString textoDigitado(CampoCabecalho c) const override {
        const auto t = textos.find(c);
        return t == textos.end() ? QString() : t->second;
    }
    void mensagem(const QString& texto, TipoMensagem tipo) override { mensagens.push_back({texto, tipo}); }
    // Reports success each time, so a rule that depends on the focus having moved carries on.
    bool focaCampo(CampoCabecalho c) override {
        focos.push_back(c);
        return true;
    }
    // The last lock given to a field replaces the earlier ones. A field missing from the map was
    // left alone by the rule, which is not the same as being set to Aberto.
    void travaCampo(CampoCabecalho c, TravaCampo t) override { travas[c] = t; }
    // The lookup's statement really runs against the database, so its filters are tested, but the
    // row picked is the one preset in escolha, whether or not it was listed. A null escolha plays
    // the cancelled lookup. The three integers are ignored.
    db::Value pesquisa(const db::Statement& sql, int, int, int,
                       const std::vector<std::pair<std::string, db::Value>>& p) override {
        pesquisas.push_back(sql.name());
        db::Args args;
        for (const auto& [nome, valor] : p) args.push_back({nome, valor});
        // What the lookup lists, by code.
        listados.clear();
        // Takes the first column as the code, so a lookup statement must keep the code in front.
        for (const db::Row& r : db::all(base_, sql, args)) listados.push_back(r[0].asInt());
        return escolha;
    }
    // Writes the keys to the real table too, because SQL run by the rules can read them there. The
    // old rows of the key go first; otherwise the regions of an earlier case would still match.
    void substituiClausulaIn(int chave, const std::vector<int64_t>& numeros) override {
        clausulaIn = numeros;
        db::run(base_, "DELETE FROM ordax.clausula_in WHERE chave = :chave", {{"chave", chave}});
        for (int64_t n : numeros)
            db::run(base_, "INSERT INTO ordax.clausula_in (chave, numero) VALUES (:chave, :n)",
                    {{"chave", chave}, {"n", n}});
    }
    // An entity that does not exist and one whose flag is null both count as inactive.
    int entidadeAtiva(double id) override {
        const auto r = db::atMostOne(base_, "SELECT ativa FROM ordax_ven.entidade WHERE id_entidade = :id", {{"id", id}});
        return r && !(*r)[0].isNull() ? int((*r)[0].asInt()) : 0;
    }
    // Does the one part of the agent's exit that the client rules build on: it turns the entity
    // code on the order into the agent's code, or into null when no agent has that entity. The
    // remaining exits below just record that they were called.
    void saidaRepresentante() override {
        chamadas.push_back("representante");
        if (pedido) {
            const auto r = db::atMostOne(base_,
                                         "SELECT R.CODIGO_REPRESENTANTE FROM ORDAX_FIN.REPRESENTANTE R JOIN "
                                         "ORDAX_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE "
                                         "E.CODIGO_ENTIDADE = :e",
                                         {{"e", pedido->fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").value()}});
            pedido->fieldByName("CODIGO_REPRESENTANTE").setValue(r ? (*r)[0] : db::Value());
        }
    }
    void saidaCategoria() override { chamadas.push_back("categoria"); }
    void saidaEspecieCobranca() override { chamadas.push_back("especie"); }
    void saidaClienteRemessa() override { chamadas.push_back("remessa"); }
    // Answers species 82 whatever it is asked, and records the client and category as whole
    // numbers, for example "padrao 8003/0". A test can thus check both the question and the use
    // made of the answer.
    db::Value especieCobrancaPadrao(const db::Value&, double cliente, double categoria, const db::Value&) override {
        chamadas.push_back("padrao " + std::to_string(int64_t(cliente)) + "/" + std::to_string(int64_t(categoria)));
        return db::Value(int64_t(82));
    }
    void visualizaDescontos() override { chamadas.push_back("descontos"); }
    void mostraLocalEntrega() override { chamadas.push_back("local"); }
    void modalidadeFretePadrao() override { chamadas.push_back("modalidade"); }
    void exibeCreditoRede() override { chamadas.push_back("credito rede"); }
    void atualizaCreditoCliente() override { chamadas.push_back("credito"); }
    void legendaLimite() override { chamadas.push_back("legenda"); }
    void atualizaGrupoMix() override { chamadas.push_back("mix"); }
    void paginaExportacao(bool v) override { exportacao = v; }
    void painelSecao(bool v) override { secao = v; }
    void painelSituacaoPagamento(bool v) override { situacaoPagamento = v; }
    void mixDaTabela(bool exibir, bool porItem, bool variacao) override {
        // Each flag becomes one digit, so "101" means shown, not per item, with variation. An
        // empty string means that the method was not called.
        mix = std::to_string(exibir) + std::to_string(porItem) + std::to_string(variacao);
    }
    void clicaAdiciona() override { chamadas.push_back("adiciona"); }
    void mostraPainelBoletim() override { chamadas.push_back("boletim"); }

    // Compares whole entries, so asking for "credito" is not satisfied by "credito rede".
    bool chamou(const std::string& c) const {
        for (const std::string& x : chamadas)
            if (x == c) return true;
        return false;
    }

    struct Mensagem {
        QString texto;
        TipoMensagem tipo;
    };
    orders::EstadoCabecalhoPedido estado_;
    // True by default, as for a header with pending changes. Setting it to false lets a table
    // already chosen stand.
    bool alterado = true;
    std::string origem_ = "CA";
    std::map<std::string, db::Value> parametros;
    std::map<CampoCabecalho, QString> textos;
    std::vector<Mensagem> mensagens;
    std::vector<CampoCabecalho> focos;
    std::map<CampoCabecalho, TravaCampo> travas;
    std::vector<std::string> pesquisas;
    std::vector<int64_t> listados;
    db::Value escolha;
    // Being optional, it keeps a key list that was not written apart from one written empty.
    std::optional<std::vector<int64_t>> clausulaIn;
    std::vector<std::string> chamadas;
    // Left without a value until a rule calls the matching method, so comparing with false also
    // proves that the call was made.
    std::optional<bool> exportacao, secao, situacaoPagamento;
    std::string mix;
    // Not owned. novoPedido points it at the fixture's dataset, and without it saidaRepresentante
    // only records its call.
    db::Dataset* pedido = nullptr;

  private:
    db::Connection& base_;
};

// Holds the header dataset, the client and entity queries and the recording editor that the rules
// work on. Its members are public because the table lambdas reach them through an OrderClient
// reference, which protected access would refuse inside a test class derived from it.
class OrderClient : public OrdersFixture {
  public:
    using OrdersFixture::admin;
    static void SetUpTestSuite() {
        // The base setup has to come first, since the rows are inserted through its administrator
        // connection. They are inserted once for the whole suite, so a test that changes one must
        // put it back.
        OrdersFixture::SetUpTestSuite();
        insereClientes(admin_);
    }
    void TearDown() override {
        // The queries are closed while the base fixture is still up, before its own teardown runs.
        q_.close();
        cliente_.close();
        entidade_.close();
        OrdersFixture::TearDown();
    }

    // A new order header of company 1 taken by the agent `agente` (0: none), in region `regiao`,
    // and a fresh stand-in editor entering orders by `modo`.
    void novoPedido(int64_t agente, int64_t regiao, const char* modo = "E") {
        // Closed first because the table tests call this once per row and the statement is
        // prepared again each time.
        q_.close();
        orders::preparaPedidos(q_, upd_);
        // The selection's parameters are given values before the query opens. The rows it may
        // return play no part, as the tests work on the record appended next.
        q_.paramByName("SOMENTE_AGUARDANDO_LIBERACAO").setInt(0);
        q_.paramByName("REGIAO_VENDA").setInt(0);
        q_.paramByName("CODIGO_EQUIPE_VENDA").setInt(0);
        q_.paramByName("CONSULTA").setInt(1);
        q_.paramByName("CODIGO_EMPRESA").setInt(-1);
        q_.paramByName("DATA").setValue(db::Value());
        q_.paramByName("DATA_FINAL").setValue(db::Value());
        q_.open();
        // Leaves the dataset inserting, which is how the rules tell a new order from an existing
        // one. Tests of existing orders post and edit the record afterwards.
        q_.append();
        q_.fieldByName("CODIGO_EMPRESA").setInt(1);
        // Without an agent both fields stay null. With one, the same number serves as entity code
        // and agent code, because the test agents have equal codes in both tables.
        if (agente) {
            q_.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").setInt(agente);
            q_.fieldByName("CODIGO_REPRESENTANTE").setInt(agente);
        }
        q_.fieldByName("SEQUENCIAL_REGIAO_VENDA").setInt(regiao);
        // The client and entity queries are prepared but not opened here. A case that needs the
        // client row in place before its rule runs opens the query itself.
        orders::preparaCliente(cliente_);
        orders::preparaEntidade(entidade_);
        // Replaces the previous editor with all its recorded messages, calls, locks and focus
        // moves, so nothing carries over from one table row to the next.
        tela_.emplace(dm_->Database1);
        tela_->pedido = &q_;
        // "E" is entry by team, where the agent's link to the client decides. "R" is entry by
        // region, where the regions count as well.
        tela_->estado_.vFiltro_digitacao_pedido = modo;
        tela_->estado_.Agente_OK = agente != 0;
        // As the editor's show leaves them for an order without a return note or a negotiated mix.
        tela_->estado_.NotaDevolucao_Ok = tela_->estado_.DataEntrega_OK = tela_->estado_.QuantidadePrevista_OK = true;
        // By default the company does not seek a charge species of its own; the cases about that
        // search set the parameter to 1.
        tela_->parametros["BUSCA_ESPECIE_COBRANCA_VENDA"] = db::Value(int64_t(0));
    }
    // Builds a new rules object for each call over the same datasets and editor, so what one rule
    // leaves for the next has to be in those.
    orders::RegrasClientePedido regras() {
        return orders::RegrasClientePedido(q_, cliente_, entidade_, *tela_, dm_->Database1);
    }
    // Runs a rule as the handler guard does: true when it went through, false on the silent abort.
    bool roda(const std::function<void(orders::RegrasClientePedido&)>& regra) {
        // Only the silent abort, by which a rule refuses without an error of its own, becomes
        // false. Another exception leaves this method and fails the test.
        orders::RegrasClientePedido r = regras();
        try {
            regra(r);
            return true;
        } catch (const db::SilentAbort&) {
            return false;
        }
    }
    std::string f(const char* nome) {
        // A null field reads "<null>", which keeps it apart from an empty text.
        const db::Field& c = q_.fieldByName(nome);
        return c.isNull() ? "<null>" : c.asString();
    }
    std::string mensagem() const {
        // Gives the latest message, or an empty text when there was none, so an expected "" also
        // checks that the rule stayed quiet.
        return tela_->mensagens.empty() ? "" : tela_->mensagens.back().texto.toStdString();
    }

    db::Query q_;
    db::UpdateSql upd_;
    db::Query cliente_, entidade_;
    std::optional<EditorDeTeste> tela_;
};

const char* const kOutroRepresentante = "Este Cliente não é deste Representante!";
const char* const kForaDaRegiao =
    "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!";
// Compared character by character: the leading space, the carriage returns and the blanks around
// them belong to the expected text.
const char* const kSemRegiao =
    " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
    "região \r na tela de seleção de pedidos.";

// Runs the client field's exit once per row, on a fresh order with the entity code already typed.
// The rows go from entry by team to entry by region, to orders without an agent, and then to
// clients refused for a gap in their own data. The common checks cover the outcome, the message
// and the client code, and confere adds what is particular to a row.
TEST_F(OrderClient, ClientExit) {
    struct Caso {
        const char* caso;
        int64_t agente, regiao;
        const char* modo;
        int64_t cliente;  // 0: the field is emptied
        // Runs after the typed code is on the order and before the exit, so it can build on that
        // code or overwrite it.
        std::function<void(EditorDeTeste&, db::Dataset&)> arranja;
        bool passa;
        std::string mensagem;
        // Left empty where no message is expected, which skips the check of its type.
        std::optional<TipoMensagem> tipo;
        std::string codigoCliente;  // what the order's CODIGO_CLIENTE holds after the exit
        std::function<void(OrderClient&, EditorDeTeste&)> confere;
    } casos[] = {
        {"an emptied field clears the client's code and name only", 8101, 81, "E", 0,
         [](EditorDeTeste&, db::Dataset& q) {
             // The code and name of the earlier client are still on the order while the typed
             // entity code is null, as when the clerk wipes the field.
             q.fieldByName("CODIGO_CLIENTE").setInt(8001);
             q.fieldByName("NOME_CLIENTE").setText("Completo Ltda");
         },
         true, "", std::nullopt, "<null>",
         [](OrderClient& t, EditorDeTeste& e) {
             EXPECT_EQ(t.f("NOME_CLIENTE"), "<null>");
             // The region is kept, so emptying the client does not undo the selection the order
             // was started with.
             EXPECT_EQ(t.f("SEQUENCIAL_REGIAO_VENDA"), "81");
             EXPECT_TRUE(e.chamadas.empty());
             EXPECT_FALSE(e.estado_.Cliente_OK);
         }},
        {"by team: a client of the agent comes in whole", 8101, 0, "E", 8001, nullptr, true, "", std::nullopt, "8001",
         [](OrderClient& t, EditorDeTeste& e) {
             EXPECT_EQ(t.f("NOME_CLIENTE"), "Completo Ltda");
             // The order began with region 0 and takes the client's own region, 81, together with
             // its name.
             EXPECT_EQ(t.f("SEQUENCIAL_REGIAO_VENDA"), "81");
             EXPECT_EQ(t.f("REGIAO_VENDA"), "REGIAO OITENTA");
             EXPECT_EQ(e.estado_.vUf_Cliente, "PR");
             // The client's state decides this: PR hides the export page, while client 8011, whose
             // state is EX, shows it.
             EXPECT_EQ(e.exportacao, false);
             EXPECT_TRUE(e.estado_.Cliente_OK);
             // Entry by team checks the link alone and writes no region keys.
             EXPECT_FALSE(e.clausulaIn.has_value());
             for (const char* c : {"credito rede", "legenda", "descontos", "local", "mix", "modalidade", "credito"})
                 EXPECT_TRUE(e.chamou(c)) << c;
             // What the client brings, each field locked as the only choice, then the first line.
             EXPECT_EQ(t.f("SEQUENCIAL_CATEGORIA_PEDIDO"), "81");
             // One table is left because the client's other one, 84, is cancelled. Situation 81
             // then admits condition 81 alone, and the client has the single species 81. With one
             // choice at each step, the three fields come in filled and locked.
             EXPECT_EQ(t.f("NUMERO_TABELA"), "81");
             EXPECT_EQ(t.f("CODIGO_CONDICAO_PAGAMENTO"), "81");
             EXPECT_EQ(t.f("SEQUENCIAL_CONDICAO_PAGAMENTO"), "81");
             EXPECT_EQ(t.f("ID_ESPECIE_COBRANCA"), "81");
             // The minimum instalment of 1250.5 is shown with a point for thousands, a comma for
             // decimals and two decimal places.
             EXPECT_EQ(t.f("DESCR_VALOR_MIN_PARCELA"), "1.250,50");
             EXPECT_EQ(e.travas.at(CampoCabecalho::TabelaPreco), TravaCampo::Travado);
             EXPECT_EQ(e.travas.at(CampoCabecalho::CondicaoPagamento), TravaCampo::Travado);
             EXPECT_EQ(e.travas.at(CampoCabecalho::EspecieCobranca), TravaCampo::Travado);
             EXPECT_EQ(e.situacaoPagamento, false);
             // With the header complete the first line is started at once, and so no field is
             // given the focus.
             EXPECT_TRUE(e.chamou("adiciona"));
             EXPECT_TRUE(e.focos.empty());
         }},
        {"by team: another agent's client", 8101, 0, "E", 8008, nullptr, false, kOutroRepresentante,
         TipoMensagem::Aviso, "<null>",
         [](OrderClient& t, EditorDeTeste& e) {
             // A refusal by team leaves the typed code for the clerk to correct, while a refusal
             // by region, tested below, clears it. In both the client code stays null and the
             // focus returns to the field.
             EXPECT_EQ(t.f("CODIGO_ENTIDADE_CLIENTE"), "8008");
             EXPECT_EQ(e.focos, std::vector<CampoCabecalho>{CampoCabecalho::Cliente});
         }},
        {"by team: a deleted link", 8101, 0, "E", 8009, nullptr, false, kOutroRepresentante, TipoMensagem::Aviso,
         "<null>", nullptr},
        {"by team: an entity of no client is refused by the link check", 8101, 0, "E", 8010, nullptr, false,
         kOutroRepresentante, TipoMensagem::Aviso, "<null>", nullptr},
        {"by region: a client of the agent's regions", 8101, 0, "R", 8001, nullptr, true, "", std::nullopt, "8001",
         [](OrderClient&, EditorDeTeste& e) { EXPECT_EQ(e.clausulaIn, std::vector<int64_t>{81}); }},
        {"by region: another agent's client is removed", 8101, 0, "R", 8008, nullptr, false, kForaDaRegiao,
         TipoMensagem::Aviso, "<null>",
         [](OrderClient& t, EditorDeTeste& e) {
             EXPECT_EQ(t.f("CODIGO_ENTIDADE_CLIENTE"), "<null>");
             EXPECT_EQ(e.focos, std::vector<CampoCabecalho>{CampoCabecalho::Cliente});
         }},
        {"by region: the same client again with the order's region skips the key list and the region", 8101, 81,
         "R", 8001,
         [](EditorDeTeste& e, db::Dataset& q) {
             // The earlier client equals the typed one and the order already has region 81, which
             // together let the exit skip the region work. The marker text in REGIAO_VENDA would
             // be overwritten by "REGIAO OITENTA" if the region were read again.
             e.estado_.vcodClienteAntigo = 8001;
             q.fieldByName("REGIAO_VENDA").setText("COMO ESTAVA");
         },
         true, "", std::nullopt, "8001",
         [](OrderClient& t, EditorDeTeste& e) {
             EXPECT_FALSE(e.clausulaIn.has_value());
             EXPECT_EQ(t.f("REGIAO_VENDA"), "COMO ESTAVA");
             EXPECT_FALSE(e.chamou("modalidade"));
         }},
        {"by region: an agent without regions takes clients of region 0", 8103, 0, "R", 8011, nullptr, true, "",
         std::nullopt, "8011",
         [](OrderClient&, EditorDeTeste& e) {
             // An agent without regions is given the single key 0 instead of an empty list. Client
             // 8011 of region 0 therefore matches, while client 8012 of region 82 is refused in
             // the next row even though it is linked to the same agent.
             EXPECT_EQ(e.clausulaIn, std::vector<int64_t>{0});
             EXPECT_EQ(e.exportacao, true);
         }},
        {"by region: an agent without regions refuses its client of region 82", 8103, 0, "R", 8012, nullptr, false,
         kForaDaRegiao, TipoMensagem::Aviso, "<null>", nullptr},
        {"no agent: an entity of no client is refused by the region check", 0, 0, "E", 8010, nullptr, false,
         kSemRegiao, TipoMensagem::Informacao, "<null>", nullptr},
        {"no agent: the client's region, the agent field empty", 0, 0, "E", 8001, nullptr, true, "", std::nullopt,
         "8001",
         [](OrderClient& t, EditorDeTeste& e) {
             // Without an agent the client's region still comes in, but Cliente_OK stays false as
             // long as the agent field shows nothing. In the next row the field shows a "0", and
             // that is enough for the exit to look for an agent.
             EXPECT_EQ(t.f("SEQUENCIAL_REGIAO_VENDA"), "81");
             EXPECT_EQ(t.f("CODIGO_ENTIDADE_REPRESENTANTE"), "<null>");
             EXPECT_FALSE(e.estado_.Cliente_OK);
         }},
        {"no agent: the client's only agent in its region when the agent field shows one", 0, 0, "E", 8001,
         [](EditorDeTeste& e, db::Dataset&) { e.textos[CampoCabecalho::Representante] = "0"; }, true, "",
         std::nullopt, "8001",
         [](OrderClient& t, EditorDeTeste& e) {
             // Client 8001 has one link, to agent 8101 in region 81. The agent's exit has to run
             // after the entity code is written, because it derives the agent code from it.
             EXPECT_EQ(t.f("CODIGO_ENTIDADE_REPRESENTANTE"), "8101");
             EXPECT_TRUE(e.chamou("representante"));
             EXPECT_TRUE(e.estado_.Cliente_OK);
         }},
        {"a client without a region", 8101, 0, "E", 8002, nullptr, false, kSemRegiao, TipoMensagem::Informacao,
         "8002", nullptr},
        {"the entity without a postal code", 8101, 0, "E", 8003, nullptr, false,
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", TipoMensagem::Aviso, "8003",
         nullptr},
        {"the entity's postal code without a city", 8101, 0, "E", 8004, nullptr, false,
         "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 89999-999",
         TipoMensagem::Aviso, "8004", nullptr},
        {"the entity's city without an IBGE code", 8101, 0, "E", 8005, nullptr, false,
         "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 802 - SEM IBGE",
         TipoMensagem::Aviso, "8005", nullptr},
        {"the client without a postal code", 8101, 0, "E", 8006, nullptr, false,
         "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!",
         TipoMensagem::Aviso, "8006", nullptr},
        {"an inactive entity", 8101, 0, "E", 8007, nullptr, false,
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         TipoMensagem::Erro, "8007", nullptr},
        {"leaving the editor: no defaults, no checks of the address", 8101, 0, "E", 8003,
         [](EditorDeTeste& e, db::Dataset&) { e.estado_.sair = true; }, true, "", std::nullopt, "<null>",
         [](OrderClient&, EditorDeTeste& e) {
             // Client 8003 has no postal code on its entity and is refused in an ordinary exit.
             // With sair set, the exit goes through without a message, still refreshes the mix
             // group, and leaves both the client code and the delivery place alone.
             EXPECT_TRUE(e.chamou("mix"));
             EXPECT_FALSE(e.chamou("local"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        novoPedido(c.agente, c.regiao, c.modo);
        // Client 0 leaves the entity code null, which is the emptied field.
        if (c.cliente) q_.fieldByName("CODIGO_ENTIDADE_CLIENTE").setInt(c.cliente);
        if (c.arranja) c.arranja(*tela_, q_);
        EXPECT_EQ(roda([](orders::RegrasClientePedido& r) { r.saidaCliente(); }), c.passa);
        EXPECT_EQ(mensagem(), c.mensagem);
        if (c.tipo) {
            // Stops here when there is no message, as back() on an empty vector is undefined.
            ASSERT_FALSE(tela_->mensagens.empty());
            EXPECT_EQ(tela_->mensagens.back().tipo, *c.tipo);
        }
        // Shows how far the exit went. A refusal by link or region leaves the code null, whereas a
        // client without a region, with an address gap or with an inactive entity has its code on
        // the order by the time it is refused.
        EXPECT_EQ(f("CODIGO_CLIENTE"), c.codigoCliente);
        if (c.confere) c.confere(*this, *tela_);
    }
}

// Each row opens the client lookup under one combination of agent, region and entry mode, and
// compares the codes its SQL returns. Where a client is picked, the test goes on to check what the
// choice puts on the order.
TEST_F(OrderClient, ClientLookups) {
    struct Caso {
        const char* caso;
        int64_t agente, regiao;
        const char* modo;
        // By team, agent 8101 gets clients 8001 to 8007, with or without a region. By region 81,
        // client 8002 drops out because it has none. Client 8009, whose link is deleted, is listed
        // only in the row without an agent. Entity 8010 is in no list, as it is no client.
        std::vector<int64_t> listados;
        // Zero leaves the editor's choice null, so the lookup ends as if it had been cancelled.
        int64_t escolha;
        bool saiDoCampo;  // the exit ran at once (the defaults came in)
    } casos[] = {
        {"by team: the agent's live links", 8101, 0, "E", {8001, 8003, 8004, 8005, 8006, 8007, 8002}, 8001, false},
        {"by region without an agent: every linked client", 0, 0, "R",
         {8001, 8003, 8004, 8005, 8006, 8009, 8007, 8008, 8011, 8012, 8002}, 0, false},
        {"by region: the order's region", 8101, 81, "R", {8001, 8003, 8004, 8005, 8006, 8007}, 8001, true},
        {"by region: the agent's regions", 8101, 0, "R", {8001, 8003, 8004, 8005, 8006, 8007}, 8001, true},
        {"by region: an agent without regions, region 0", 8103, 0, "R", {8011}, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        novoPedido(c.agente, c.regiao, c.modo);
        // The agent is given as the field's text as well as on the dataset, so the lookup sees the
        // field as the clerk would have left it.
        tela_->textos[CampoCabecalho::Representante] = c.agente ? QString::number(c.agente) : QString();
        if (c.escolha) tela_->escolha = db::Value(c.escolha);
        EXPECT_TRUE(roda([](orders::RegrasClientePedido& r) { r.pesquisaCliente(); }));
        EXPECT_EQ(tela_->pesquisas, std::vector<std::string>{"orders.pesquisa_cliente"});
        // Compared as sets: neither the lookup's order nor a repeated code matters here.
        EXPECT_EQ(std::set<int64_t>(tela_->listados.begin(), tela_->listados.end()),
                  std::set<int64_t>(c.listados.begin(), c.listados.end()));
        // Just the first focus move is checked, because an exit that follows the choice may move
        // the focus on.
        EXPECT_EQ(tela_->focos.front(), CampoCabecalho::Cliente);
        if (!c.escolha) {
            EXPECT_EQ(f("CODIGO_ENTIDADE_CLIENTE"), "<null>") << "a cancelled lookup changes nothing";
            continue;
        }
        EXPECT_EQ(f("CODIGO_ENTIDADE_CLIENTE"), std::to_string(c.escolha));
        EXPECT_EQ(f("NOME_CLIENTE"), "Completo Ltda");
        EXPECT_EQ(f("SEQUENCIAL_REGIAO_VENDA"), "81");
        EXPECT_EQ(tela_->estado_.Cliente_OK, c.saiDoCampo || c.agente != 0);
    }

    // The remittance client: the agent's live links over the entities, then the field's exit.
    novoPedido(8103, 0);
    // Client 8012 belongs to region 82, outside what a lookup by region offers agent 8103. This
    // lookup goes by the live links alone, so 8011 and 8012 are both listed.
    tela_->escolha = db::Value(int64_t(8012));
    EXPECT_TRUE(roda([](orders::RegrasClientePedido& r) { r.pesquisaClienteRemessa(); }));
    EXPECT_EQ(tela_->pesquisas, std::vector<std::string>{"orders.pesquisa_cliente_remessa"});
    EXPECT_EQ(std::set<int64_t>(tela_->listados.begin(), tela_->listados.end()), (std::set<int64_t>{8011, 8012}));
    EXPECT_EQ(f("CODIGO_CLIENTE_REMESSA"), "8012");
    EXPECT_EQ(tela_->focos, std::vector<CampoCabecalho>{CampoCabecalho::ClienteRemessa});
    EXPECT_TRUE(tela_->chamou("remessa"));
}

// The defaults a client brings, one rule at a time over an order of agent 8101 whose client is set.
TEST_F(OrderClient, HeaderDefaults) {
    using R = orders::RegrasClientePedido;
    // Each row arranges the order or the editor, runs one rule or a short chain of rules, and then
    // checks the fields, locks and flags. arranja may be null, but regra and confere must be
    // given, since the loop calls them without a test.
    struct Caso {
        const char* caso;
        int64_t cliente;
        std::function<void(OrderClient&, EditorDeTeste&)> arranja;
        std::function<void(R&)> regra;
        std::function<void(OrderClient&, EditorDeTeste&)> confere;
    } casos[] = {
        // Price tables.
        {"one price table: taken and locked", 8001, nullptr, [](R& r) { r.tabelaPrecoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // Client 8001 is linked to tables 81 and 84. Table 84 carries the default mark but is
             // cancelled, so 81 is the only one left and is locked without being a default itself.
             EXPECT_EQ(t.f("NUMERO_TABELA"), "81");
             EXPECT_EQ(t.f("DESCRICAO_TABELA_PRECO"), "TABELA UNICA");
             EXPECT_EQ(e.travas.at(CampoCabecalho::TabelaPreco), TravaCampo::Travado);
             EXPECT_TRUE(e.estado_.TabelaPreco_OK);
             // Client 8001 has no commercial section, so the section counts as settled by the same
             // rule.
             EXPECT_TRUE(e.estado_.Secao_OK);
             EXPECT_EQ(e.mix, "000");
         }},
        {"two price tables: the default proposed, the field open", 8002, nullptr,
         [](R& r) { r.tabelaPrecoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // Table 83 is marked as the default and 82 is not, so 83 is proposed. The field stays
             // open because there is still a choice, yet the table already counts as filled in.
             EXPECT_EQ(t.f("NUMERO_TABELA"), "83");
             EXPECT_EQ(e.travas.at(CampoCabecalho::TabelaPreco), TravaCampo::Aberto);
             EXPECT_TRUE(e.estado_.TabelaPreco_OK);
         }},
        {"a decentralised company offers its own tables only: the agent's single one", 8003,
         [](OrderClient&, EditorDeTeste& e) { e.parametros["TABELA_PRECO_DESCENTRALIZADA"] = db::Value(int64_t(1)); },
         [](R& r) { r.tabelaPrecoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // The client's only table, 86, belongs to company 2 and is left out, so the search
             // falls to table 85 of agent 8101. Without the parameter, the same client gets 86 in
             // the next row.
             EXPECT_EQ(t.f("NUMERO_TABELA"), "85");
             EXPECT_EQ(e.travas.at(CampoCabecalho::TabelaPreco), TravaCampo::Travado);
         }},
        {"other companies' tables when not decentralised", 8003, nullptr, [](R& r) { r.tabelaPrecoPadrao(); },
         [](OrderClient& t, EditorDeTeste&) { EXPECT_EQ(t.f("NUMERO_TABELA"), "86"); }},
        {"a client with sections gets no table", 8005,
         [](OrderClient& t, EditorDeTeste&) {
             // The client row must be open before the rule runs, because its sections are looked
             // for there. The rule then leaves the table to the section: it neither fills the
             // field nor locks it.
             t.cliente_.paramByName("CODIGO_ENTIDADE").setInt(8005);
             t.cliente_.paramByName("CODIGO_EMPRESA").setInt(1);
             t.cliente_.open();
         },
         [](R& r) { r.tabelaPrecoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             EXPECT_EQ(t.f("NUMERO_TABELA"), "<null>");
             EXPECT_FALSE(e.estado_.Secao_OK);
             EXPECT_FALSE(e.estado_.TabelaPreco_OK);
             EXPECT_TRUE(e.travas.empty());
         }},
        {"a mix table sets the list's switches and the mix columns", 8002,
         [](OrderClient& t, EditorDeTeste&) { t.admin("UPDATE ordax_fin.cliente_tabela_preco SET padrao = 2 WHERE codigo_cliente = 8002 AND sequencial_tabela_preco = 82"); },
         [](R& r) { r.tabelaPrecoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // Put back as soon as the rule has run, since the suite shares these rows. While the
             // mark was 2, table 82 came before table 83 with its mark of 1.
             t.admin("UPDATE ordax_fin.cliente_tabela_preco SET padrao = 0 WHERE codigo_cliente = 8002 AND sequencial_tabela_preco = 82");
             EXPECT_EQ(t.f("NUMERO_TABELA"), "82");
             // Table 82 allows variation and is not set per item, which gives the digits 1, 0 and
             // 1.
             EXPECT_EQ(e.mix, "101");
         }},
        {"a table already chosen stays when nothing changed", 8002,
         [](OrderClient& t, EditorDeTeste& e) {
             // Table 82 is not the client's default. With the header unchanged it is kept all the
             // same, and the absence of locks shows that the field was not touched.
             t.q_.fieldByName("NUMERO_TABELA").setInt(82);
             e.alterado = false;
         },
         [](R& r) { r.tabelaPrecoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             EXPECT_EQ(t.f("NUMERO_TABELA"), "82");
             EXPECT_TRUE(e.travas.empty());
         }},
        // Payment conditions.
        {"one condition of the situation for the table: locked", 8001,
         [](OrderClient& t, EditorDeTeste&) { t.q_.fieldByName("NUMERO_TABELA").setInt(81); },
         [](R& r) { r.condicaoPagamentoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // Table 81 goes with conditions 81, 82 and 83, but the client's situation admits only
             // 81. What counts is the overlap of the two lists, here a single condition.
             EXPECT_EQ(t.f("CODIGO_CONDICAO_PAGAMENTO"), "81");
             EXPECT_EQ(t.f("DESCRICAO_CONDICAO_PAGAMENTO"), "A VISTA");
             EXPECT_EQ(t.f("SEQUENCIAL_CONDICAO_PAGAMENTO"), "81");
             EXPECT_EQ(e.travas.at(CampoCabecalho::CondicaoPagamento), TravaCampo::Travado);
             EXPECT_TRUE(e.estado_.CondicaoPagamento_OK);
         }},
        {"several principal conditions: the first proposed, open", 8002,
         [](OrderClient& t, EditorDeTeste&) { t.q_.fieldByName("NUMERO_TABELA").setInt(82); },
         [](R& r) { r.condicaoPagamentoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // Situation 82 marks both 82 and 83 as principal. The first is proposed, but
             // CondicaoPagamento_OK stays false so that the clerk still has to settle the field.
             EXPECT_EQ(t.f("CODIGO_CONDICAO_PAGAMENTO"), "82");
             EXPECT_EQ(e.travas.at(CampoCabecalho::CondicaoPagamento), TravaCampo::Aberto);
             EXPECT_FALSE(e.estado_.CondicaoPagamento_OK);
         }},
        {"a table priced per item admits the conditions of its items", 8002,
         [](OrderClient& t, EditorDeTeste&) { t.q_.fieldByName("NUMERO_TABELA").setInt(83); },
         [](R& r) { r.condicaoPagamentoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // The one item price of table 83 is for condition 83. That leaves a single condition
             // out of the three the situation admits, so it is locked.
             EXPECT_EQ(t.f("CODIGO_CONDICAO_PAGAMENTO"), "83");
             EXPECT_EQ(e.travas.at(CampoCabecalho::CondicaoPagamento), TravaCampo::Travado);
         }},
        {"no table, no condition: the field open", 8002, nullptr, [](R& r) { r.condicaoPagamentoPadrao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // Without a table there is nothing to match the conditions against, so the clerk gets
             // an empty, open field.
             EXPECT_EQ(t.f("CODIGO_CONDICAO_PAGAMENTO"), "<null>");
             EXPECT_EQ(e.travas.at(CampoCabecalho::CondicaoPagamento), TravaCampo::Aberto);
         }},
        // The client's charge species: its only one, else the agent's only one, else the company's
        // default when the company seeks it; several leave the field to the clerk.
        {"the client's only species: shown read-only, its exit run", 8001,
         [](OrderClient&, EditorDeTeste& e) { e.textos[CampoCabecalho::Cliente] = "8001"; },
         [](R& r) { r.especieCobrancaDoCliente(); },
         [](OrderClient& t, EditorDeTeste& e) {
             EXPECT_EQ(t.f("ID_ESPECIE_COBRANCA"), "81");
             EXPECT_TRUE(e.chamou("especie"));
             // The lock here is read-only, unlike the full lock that the rule for species and
             // condition gives further down.
             EXPECT_EQ(e.travas.at(CampoCabecalho::EspecieCobranca), TravaCampo::SomenteLeitura);
         }},
        {"no species of the client: the agent's only one", 8003,
         [](OrderClient&, EditorDeTeste& e) {
             // Both fields need their text: client 8003 has no species of its own, and the search
             // moves on to the agent shown in the field. Agent 8101 has species 83 alone.
             e.textos[CampoCabecalho::Cliente] = "8003";
             e.textos[CampoCabecalho::Representante] = "8101";
         },
         [](R& r) { r.especieCobrancaDoCliente(); },
         [](OrderClient& t, EditorDeTeste&) { EXPECT_EQ(t.f("ID_ESPECIE_COBRANCA"), "83"); }},
        {"no species of the client, sought by the company: its default", 8003,
         [](OrderClient&, EditorDeTeste& e) {
             e.textos[CampoCabecalho::Cliente] = "8003";
             e.textos[CampoCabecalho::Categoria] = "x";
             // No agent text is given, so the search gets as far as the company's default. The
             // call is recorded with category 0, since no category number was given.
             e.parametros["BUSCA_ESPECIE_COBRANCA_VENDA"] = db::Value(int64_t(1));
         },
         [](R& r) { r.especieCobrancaDoCliente(); },
         [](OrderClient& t, EditorDeTeste& e) {
             EXPECT_TRUE(e.chamou("padrao 8003/0"));
             // Number 82 is the editor's fixed answer, while the name and the minimum come from
             // that species' own row. A species without a minimum instalment reads "Não há".
             EXPECT_EQ(t.f("ID_ESPECIE_COBRANCA"), "82");
             EXPECT_EQ(t.f("DESCRICAO_ESPECIE_COBRANCA"), "CARTAO");
             EXPECT_EQ(t.f("DESCR_VALOR_MIN_PARCELA"), "Não há");
             EXPECT_EQ(e.travas.at(CampoCabecalho::EspecieCobranca), TravaCampo::SomenteLeitura);
         }},
        {"several species of the client: nothing here", 8002,
         [](OrderClient&, EditorDeTeste& e) { e.textos[CampoCabecalho::Cliente] = "8002"; },
         [](R& r) { r.especieCobrancaDoCliente(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // With species 81 and 82 to choose from, this rule leaves the field and its lock
             // untouched, and the payment condition narrows the choice later.
             EXPECT_EQ(t.f("ID_ESPECIE_COBRANCA"), "<null>");
             EXPECT_TRUE(e.travas.empty());
         }},
        // The species the payment condition allows: the client's default when it goes with the
        // condition, else the agent's only one; one that does not go with it drops out. With them, whether
        // the payment panel still asks for a species.
        {"the default species that goes with the condition, open without the company's search", 8002,
         [](OrderClient& t, EditorDeTeste&) { t.q_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setInt(82); },
         [](R& r) {
             // The species is decided first, so the panel's answer that follows reflects the
             // decision just made.
             r.especiePermitidaComCondicao();
             r.situacaoPagamento();
         },
         [](OrderClient& t, EditorDeTeste& e) {
             EXPECT_EQ(t.f("ID_ESPECIE_COBRANCA"), "82");
             EXPECT_EQ(t.f("TIPO_ESPECIE_COBRANCA"), "CT");
             // Both species count under condition 82: species 82 is tied to it, and species 81 is
             // tied to no condition and goes with either one tried here. One of the two is the
             // default. Because there is still a choice, the field stays open and the panel keeps
             // asking.
             EXPECT_EQ(e.estado_.especie_pagamento_cliente, 2);
             EXPECT_EQ(e.estado_.especie_pagamento_cliente_padrao, 1);
             EXPECT_EQ(e.travas.at(CampoCabecalho::EspecieCobranca), TravaCampo::Aberto);
             EXPECT_FALSE(e.estado_.EspeciePagamento_OK);
             EXPECT_EQ(e.situacaoPagamento, true);
         }},
        {"a species that does not go with the condition drops out", 8002,
         [](OrderClient& t, EditorDeTeste&) { t.q_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setInt(81); },
         [](R& r) {
             r.especiePermitidaComCondicao();
             r.situacaoPagamento();
         },
         [](OrderClient& t, EditorDeTeste& e) {
             // Species 82 is the client's default but goes with condition 82 alone, so under
             // condition 81 it is dropped. Species 81 remains, the count falls to 1, and the field
             // is locked and settled.
             EXPECT_EQ(t.f("ID_ESPECIE_COBRANCA"), "81");
             EXPECT_EQ(e.estado_.especie_pagamento_cliente, 1);
             EXPECT_EQ(e.travas.at(CampoCabecalho::EspecieCobranca), TravaCampo::Travado);
             EXPECT_TRUE(e.estado_.EspeciePagamento_OK);
             EXPECT_EQ(e.situacaoPagamento, false);
         }},
        {"the default species locked when the company seeks it", 8002,
         [](OrderClient& t, EditorDeTeste& e) {
             t.q_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setInt(82);
             // The same order and species as two rows above, with the company's search turned on:
             // that alone changes the lock from open to locked.
             e.parametros["BUSCA_ESPECIE_COBRANCA_VENDA"] = db::Value(int64_t(1));
         },
         [](R& r) { r.especiePermitidaComCondicao(); },
         [](OrderClient&, EditorDeTeste& e) {
             EXPECT_EQ(e.travas.at(CampoCabecalho::EspecieCobranca), TravaCampo::Travado);
         }},
        {"several species without a default: the agent's only one", 8006,
         [](OrderClient& t, EditorDeTeste&) { t.q_.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setInt(81); },
         [](R& r) { r.especiePermitidaComCondicao(); },
         [](OrderClient& t, EditorDeTeste& e) {
             // Client 8006 has species 81 and 83 and neither is marked as default, so the agent's
             // only species, 83, breaks the tie. The count stays at 2 and no lock is set.
             EXPECT_EQ(t.f("ID_ESPECIE_COBRANCA"), "83");
             EXPECT_EQ(t.f("DESCRICAO_ESPECIE_COBRANCA"), "DEPOSITO");
             EXPECT_EQ(e.estado_.especie_pagamento_cliente, 2);
             EXPECT_TRUE(e.travas.empty());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        novoPedido(8101, 81);
        // Both codes are set by hand because the client's exit, which would derive one from the
        // other, does not run here.
        q_.fieldByName("CODIGO_ENTIDADE_CLIENTE").setInt(c.cliente);
        q_.fieldByName("CODIGO_CLIENTE").setInt(c.cliente);
        if (c.arranja) c.arranja(*this, *tela_);
        EXPECT_TRUE(roda(c.regra));
        // A default that cannot be found is no error, so not one of these rules may show a
        // message.
        EXPECT_TRUE(tela_->mensagens.empty());
        c.confere(*this, *tela_);
    }
}

// Whose categories an order may take; the first one is taken when it is the only one or a default.
TEST_F(OrderClient, CategoryByMode) {
    // Agent 8101 has categories 81 (default) and 82, client 8001 has 83 (default) and 82, and
    // client 8006 has just 84. Modes 0 and 2 read the agent's list, modes 1 and 3 the client's,
    // and mode 4 reads none.
    struct Caso {
        const char* caso;
        int modo;
        int64_t cliente;
        bool existente;
        std::string categoria;
    } casos[] = {
        {"0: the agent's default", 0, 8001, false, "81"},
        {"1: the client's default", 1, 8001, false, "83"},
        {"2: the agent's first", 2, 8001, false, "81"},
        {"3: the client's first", 3, 8001, false, "83"},
        {"1: the client's only category, no default", 1, 8006, false, "84"},
        {"4: no list", 4, 8001, false, "<null>"},
        {"an existing order keeps its category", 1, 8006, true, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        novoPedido(8101, 81);
        q_.fieldByName("CODIGO_CLIENTE").setInt(c.cliente);
        tela_->estado_.vFiltroCategoriaVenda = c.modo;
        if (c.existente) {
            // Category 1 is in neither list, so finding it afterwards proves that the rule kept
            // it.
            q_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setInt(1);
            // As an order read from the list: in edit, not inserting.
            q_.post();
            // Posting and editing again takes the record out of the insert state, which is what
            // makes the order an existing one for the rule.
            q_.edit();
        }
        EXPECT_TRUE(roda([](orders::RegrasClientePedido& r) { r.categoriaPadrao(); }));
        EXPECT_EQ(f("SEQUENCIAL_CATEGORIA_PEDIDO"), c.categoria);
        // A category that was kept counts as settled just like one newly filled in.
        EXPECT_EQ(tela_->estado_.Categoria_OK, c.categoria != "<null>");
        // The category's exit runs only when the rule itself wrote the category, not when one was
        // kept or none was found.
        EXPECT_EQ(tela_->chamou("categoria"), !c.existente && c.categoria != "<null>");
        // Drops the unsaved record, posted or not, before the next row opens the query again.
        q_.cancelUpdates();
    }
}

// The next field of a new order: the first incomplete one, or the first line.
TEST_F(OrderClient, NextFieldOfANewOrder) {
    using E = orders::EstadoCabecalhoPedido;
    // foco without a value means that no field may receive the focus. chamadas is compared as a
    // whole, so an extra call or a different order fails too.
    struct Caso {
        const char* caso;
        std::function<void(E&)> arranja;
        const char* origem;
        std::optional<CampoCabecalho> foco;
        std::vector<std::string> chamadas;
    } casos[] = {
        {"complete: the first line", nullptr, "CA", std::nullopt, {"adiciona"}},
        {"complete, for a return bulletin: the bulletin panel too", nullptr, "BO", std::nullopt,
         {"adiciona", "boletim"}},
        {"the section alone missing", [](E& e) { e.Secao_OK = false; }, "CA", CampoCabecalho::Secao, {}},
        {"the species and the delivery date missing: the species first",
         [](E& e) {
             // Two gaps at once show the order of the fields: the species is reached before the
             // delivery date.
             e.EspeciePagamento_OK = false;
             e.DataEntrega_OK = false;
         },
         "CA", CampoCabecalho::EspecieCobranca, {}},
        {"the planned quantity missing", [](E& e) { e.QuantidadePrevista_OK = false; }, "CA",
         CampoCabecalho::QuantidadePrevista, {}},
        {"no agent yet: nothing", [](E& e) { e.Agente_OK = false; }, "CA", std::nullopt, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        novoPedido(8101, 81);
        E& e = tela_->estado_;
        // The agent, return note, delivery date and planned quantity were already marked complete
        // by novoPedido. These six make the header whole, so each row only has to take away what
        // it tests.
        e.Cliente_OK = e.Secao_OK = e.Categoria_OK = e.TabelaPreco_OK = e.CondicaoPagamento_OK =
            e.EspeciePagamento_OK = true;
        tela_->origem_ = c.origem;
        if (c.arranja) c.arranja(e);
        EXPECT_TRUE(roda([](orders::RegrasClientePedido& r) { r.proximoCampo(); }));
        if (c.foco)
            EXPECT_EQ(tela_->focos, std::vector<CampoCabecalho>{*c.foco});
        else
            EXPECT_TRUE(tela_->focos.empty());
        // For a return bulletin the line is added first and the panel shown afterwards.
        EXPECT_EQ(tela_->chamadas, c.chamadas);
    }
    // An existing order is never moved on.
    novoPedido(8101, 81);
    q_.post();
    q_.edit();
    // On a new order this gap would send the focus to the client field, so an untouched focus
    // shows that the record's state is what stops the rule.
    tela_->estado_.Cliente_OK = false;
    EXPECT_TRUE(roda([](orders::RegrasClientePedido& r) { r.proximoCampo(); }));
    EXPECT_TRUE(tela_->focos.empty());
    q_.cancelUpdates();
}

TEST_F(OrderClient, TaxStatusOfTheCategoryAndTheClientOccurrence) {
    // The order only serves to build the rules object: the results below depend on the category
    // number and the client code passed in.
    novoPedido(8101, 81);
    struct Caso {
        double categoria;
        bool ativa;
    } casos[] = {{81, true}, {82, true}, {83, false}, {999, false}};
    // A null switch counts as on, so category 82 is checked like 81, whose switch is 1. Category
    // 83 has it at 0, and 999 does not exist, so both give false.
    for (const Caso& c : casos) EXPECT_EQ(regras().ativaConsultaSEFAZ(c.categoria), c.ativa) << c.categoria;
    // Category 0 is checked without reading: no category row is needed.
    EXPECT_TRUE(regras().ativaConsultaSEFAZ(0));
    // The decision without the database: category 0 is checked even though no row was found and
    // the switch is null.
    EXPECT_TRUE(orders::consultaSefazDaCategoria(0, false, db::Value()));

    // The occurrence is written at once and stays when the caller's work is undone.
    {
        // This transaction is left without a commit, which undoes its work. The row read below
        // survives, so the occurrence was not written as part of it.
        db::Transaction t(dm_->Database1);
        regras().registraOcorrenciaCliente("PEDIDO HABILITADO SEM CONSULTA", 8001);
    }
    // concat_ws skips null columns, so a missing value would shorten the text and fail the
    // comparison.
    EXPECT_EQ(sql("SELECT concat_ws('/', tipo_consulta, tipo_ocorrencia, historico, usuario) "
                  "FROM ordax_fin.ocorrencia_cliente WHERE codigo_cliente = 8001"),
              "O/0/PEDIDO HABILITADO SEM CONSULTA/ORDAX_HOST");
}

// A clerk enters a new order in the editor (order entry, reached through the hidden list): the agent
// is on the order, the client is typed or sought with F3 and the field left with Tab.
TEST_F(OrderClient, ClientFieldOfANewOrder) {
    using E = orders::TF_DigitacaoPedidoDetalhe;
    // A second species of the client, neither a default: the agent's proposes one, the clerk confirms.
    admin("INSERT INTO ordax_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca) VALUES (8001, 83)");
    // Filled inside the dialog's script, while the saved order's key can still be read, and used
    // after the editor closes to delete that order.
    std::string salvo;
    criaLista();
    lista_->origem = "CA";
    abreEmpresa(1);
    E editor(*lista_);
    // The shared pointer must name this editor while it is in use. The editor is a local object,
    // so the pointer is cleared again before the test ends.
    orders::F_DigitacaoPedidoDetalhe = &editor;
    const auto campo = [&](const char* nome) {
        const db::Field& c = lista_->MainTable.fieldByName(nome);
        return c.isNull() ? std::string("<null>") : c.asString();
    };
    // Selecting the old content first makes the typed code replace it, and Tab then triggers the
    // field's exit as it would for a clerk.
    const auto saiDoCliente = [&](E& e, const char* texto) {
        e.DBEdit4->setFocus();
        e.DBEdit4->selectAll();
        QTest::keyClicks(e.DBEdit4, texto);
        QTest::keyClick(e.DBEdit4, Qt::Key_Tab);
    };
    // Nothing in this block runs yet. It is queued as the answer to the editor's form and runs
    // once NovoRegistro opens it at the end of the test.
    script_->answerForm([&](ui::Form&) {
        E& e = editor;
        e.activateWindow();
        // Keyboard focus needs an active window, and the field exits tested here depend on the
        // focus really moving.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        EXPECT_EQ(lista_->MainTable.state(), db::DatasetState::Insert);
        lista_->MainTable.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").setInt(8101);
        lista_->MainTable.fieldByName("CODIGO_REPRESENTANTE").setInt(8101);
        // The agent's codes were put straight on the dataset, so the agent field's exit did not
        // run and its flag has to be set by hand.
        e.Agente_OK = true;

        // Entry by region: another agent's client is told and removed, the field keeps the focus.
        script_->answer(ui::mrOk);
        // The reply to the warning was queued beforehand because the message box opens during this
        // exit and would otherwise have no answer.
        saiDoCliente(e, "8008");
        EXPECT_EQ(script_->last().text.toStdString(), kForaDaRegiao);
        EXPECT_EQ(script_->last().type, ui::DlgType::Warning);
        // The focus is back on the client field although Tab was pressed, so the clerk can type
        // another code straight away.
        EXPECT_EQ(e.activeControl(), e.DBEdit4);
        EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE"), "<null>");
        EXPECT_EQ(campo("CODIGO_CLIENTE"), "<null>");

        // A client with sections: its panel shows, the price table is the section's to give, and
        // the section is the field to fill next.
        admin("UPDATE ordax_ven.entidade SET cep = '80000-000' WHERE id_entidade = 8005;"
              "UPDATE ordax_fin.cep SET codigo_cidade = 801 WHERE cep = '88888-000'");
        // Client 8005 is normally refused because its city has no IBGE code. The postal data was
        // completed just before this exit and is put back right after it, as another test expects
        // the refusal.
        saiDoCliente(e, "8005");
        admin("UPDATE ordax_ven.entidade SET cep = '88888-000' WHERE id_entidade = 8005;"
              "UPDATE ordax_fin.cep SET codigo_cidade = 802 WHERE cep = '88888-000'");
        EXPECT_EQ(campo("NOME_CLIENTE"), "Cidade Sem Ibge Ltda");
        EXPECT_TRUE(e.Panel_Secao->isVisible());
        EXPECT_FALSE(e.DBEdit5->isEnabled());
        // Client 8005's section has price table 82, but no table is filled in until the section
        // itself is chosen.
        EXPECT_EQ(campo("NUMERO_TABELA"), "<null>");
        EXPECT_FALSE(e.Secao_OK);
        EXPECT_EQ(e.activeControl(), e.DBEdit9);
        // The agent's only species came with it, read-only.
        EXPECT_EQ(campo("ID_ESPECIE_COBRANCA"), "83");
        EXPECT_TRUE(e.DBEdit11->isReadOnly());

        // F3 lists the agent's clients of its regions; the chosen one comes in at once with what
        // it brings, its only price table and condition locked (the credit refresh that reads the
        // client again leaves them so).
        script_->answerForm([](ui::Form& f) {
            // Casting to a reference throws if another form opens first, so a wrong dialog cannot
            // pass unnoticed.
            auto& p = dynamic_cast<framework::TF_PesquisaGlobal5&>(f);
            EXPECT_EQ(p.ComboBox1->currentText(), "Fantasia");
            // Six clients: 8001 and 8003 to 8007, which have a live link to agent 8101 and lie in
            // its region 81.
            EXPECT_EQ(p.Query.rowCount(), 6);
            EXPECT_TRUE(p.Query.locate("Código", db::Value(int64_t(8001))));
            // The double click picks the row that locate made current and closes the lookup
            // through its own handler, so the script returns mrNone instead of a result of its
            // own.
            emit p.DBGrid1->view()->doubleClicked(p.DBGrid1->view()->currentIndex());
            return ui::mrNone;
        });
        // The complete header opens the line editor on the first line, which the clerk leaves.
        script_->answerForm([](ui::Form& f) {
            // Second in the queue, because answers are used in the order they were given: the
            // lookup opens first, and the line editor follows from the choice.
            EXPECT_EQ(f.windowTitle(), "Detalhe Itens");
            return ui::mrCancel;
        });
        e.DBEdit4->setFocus();
        // One key press runs the whole chain: the lookup, the field's exit, the defaults, the save
        // and the line editor. By the next line both queued forms have been answered.
        QTest::keyClick(e.DBEdit4, Qt::Key_F3);
        EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE"), "8001");
        EXPECT_EQ(campo("NOME_CLIENTE"), "Completo Ltda");
        EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA"), "81");
        EXPECT_EQ(campo("REGIAO_VENDA"), "REGIAO OITENTA");
        EXPECT_EQ(campo("NUMERO_TABELA"), "81");
        EXPECT_FALSE(e.DBEdit5->isEnabled());
        EXPECT_FALSE(e.B_TabelaPreco->isEnabled());
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO"), "81");
        EXPECT_FALSE(e.DBEdit6->isEnabled());
        // The species proposed stays open; its exit accepts it, and the header, complete now, saves
        // itself through "&Adiciona" and stays in edit for the first line.
        EXPECT_EQ(campo("ID_ESPECIE_COBRANCA"), "83");
        EXPECT_TRUE(e.DBEdit11->isEnabled());
        // This client has species of its own to choose from: the previous client's lock is gone.
        EXPECT_FALSE(e.DBEdit11->isReadOnly());
        EXPECT_TRUE(e.B_EspeciePagamento->isEnabled());
        EXPECT_TRUE(e.EspeciePagamento_OK);
        // Edit instead of Insert shows that the new header was saved and reopened. Its key is read
        // on the next line because the row now has to be deleted at the end.
        EXPECT_EQ(e.MainTable->state(), db::DatasetState::Edit);
        salvo = campo("SEQUENCIAL_PEDIDO");
        EXPECT_EQ(e.Label20->text(), "Limite p/ Pedido");
        // The client's tax query on the save keeps the window painted, which lets the lookup's
        // closing deactivate the editor: the clerk comes back to it.
        e.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        // Entering the field again keeps the client it holds as the one it had.
        e.DBEdit4->setFocus();
        // Entering the field stores the current client as the earlier one, which the exit compares
        // with to skip the region work when the client has not changed.
        EXPECT_EQ(e.vcodClienteAntigo, 8001);

        // An emptied field leaves the order without a client.
        e.DBEdit4->setFocus();
        e.DBEdit4->selectAll();
        // Deleting the selected text and leaving with Tab takes the same exit as a typed code
        // does, this time with nothing in the field.
        QTest::keyClick(e.DBEdit4, Qt::Key_Delete);
        QTest::keyClick(e.DBEdit4, Qt::Key_Tab);
        EXPECT_EQ(campo("CODIGO_CLIENTE"), "<null>");
        EXPECT_EQ(campo("NOME_CLIENTE"), "<null>");
        // Gives up the changes made since the save, so the form can close without the emptied
        // client being written. The header saved earlier stays in the database.
        e.Cancela();
        return ui::mrCancel;
    });
    // Opens the editor and returns once it has closed, so the queued script has finished before
    // the cleanup below starts.
    editor.NovoRegistro(lista_->MainTable);
    orders::F_DigitacaoPedidoDetalhe = nullptr;
    // Other tests count on client 8001 having species 81 alone, so the second one must not stay
    // behind.
    admin("DELETE FROM ordax_fin.especie_cobranca_cliente WHERE codigo_cliente = 8001 AND id_especie_cobranca = 83");
    // Skipped when the script ended before a key was read, as the statement would then be
    // incomplete or match nothing.
    if (!salvo.empty() && salvo != "<null>") admin("DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = " + salvo);
    // Brings the problems the dialog script collected while the forms were open into the test's
    // result, with their texts.
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

}  // namespace
}  // namespace ordax::test
