// The order header's field exits and searches over the list's header dataset: each exit as a row of
// one table (what was typed, the message and its kind, what the order holds afterwards), the
// complete header that clicks "&Adiciona", the condition locked once the order has a saved line and
// a card species. The editor is a stand-in; the statements run over the suite's database.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <map>

#include "fixture.h"
#include "framework/tf_pesquisa_global5.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "orders/core/regras_pesquisas_pedido.h"
#include "pedidos.h"
#include "platform/db/error.h"

namespace ordax::test {
namespace {

using orders::CampoCabecalho;
using orders::RegrasPesquisasPedido;
using orders::TipoMensagem;

// Gives textoDigitado the dataset column behind a header field. A field without an entry reads as
// empty text, as if nothing had been typed, so a rule that looks at the typed text of a field not
// listed here needs its column added first.
const std::map<CampoCabecalho, const char*> kColunas = {
    {CampoCabecalho::Representante, "CODIGO_ENTIDADE_REPRESENTANTE"},
    {CampoCabecalho::Cliente, "CODIGO_ENTIDADE_CLIENTE"},
    {CampoCabecalho::Secao, "ID_SECAO_COMERCIAL"},
    {CampoCabecalho::Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO"},
    {CampoCabecalho::TabelaPreco, "NUMERO_TABELA"},
    {CampoCabecalho::CondicaoPagamento, "CODIGO_CONDICAO_PAGAMENTO"},
    {CampoCabecalho::EspecieCobranca, "ID_ESPECIE_COBRANCA"},
    {CampoCabecalho::NotaDevolucao, "NOTA_DEVOLUCAO"},
    {CampoCabecalho::ClienteRemessa, "CODIGO_CLIENTE_REMESSA"},
};

// The order editor as the lookups see it: the fields show what the order holds.
class EditorDeTeste : public orders::ContextoCabecalhoPedido, public orders::ContextoPesquisasPedido {
  public:
    EditorDeTeste(db::Dataset& q, PGconn* admin) : q_(q), admin_(admin) {}
    orders::EstadoCabecalhoPedido& estado() override { return estado_; }
    bool cabecalhoAlterado() const override { return true; }
    std::string origem() const override { return origem_; }
    // A parameter the test did not set comes back as an empty db::Value instead of failing, so a
    // test lists only the company settings its rule depends on.
    db::Value parametroEmpresa(const char* coluna) override {
        const auto p = parametros.find(coluna);
        return p == parametros.end() ? db::Value() : p->second;
    }
    db::Value empresaLista() const override { return db::Value(int64_t(1)); }
    // Reads the column instead of a widget, so writing a value into the dataset counts as typing
    // it. A null column gives an empty QString, the same as a field left blank.
    QString textoDigitado(CampoCabecalho c) const override {
        const auto col = kColunas.find(c);
        if (col == kColunas.end()) return {};
        const db::Field& f = q_.fieldByName(col->second);
        return f.isNull() ? QString() : QString::fromStdString(f.asString());
    }
    // Text and kind go into two vectors at the same index, so mensagens[0] and tipos[0] describe
    // the same message. Nothing blocks waiting for an answer, so the exit runs on to its own end.
    void mensagem(const QString& texto, TipoMensagem tipo) override {
        mensagens.push_back(texto.toStdString());
        tipos.push_back(tipo);
    }
    // Records the request and reports success, so a rule that asks for the focus carries on as if
    // the field had taken it.
    bool focaCampo(CampoCabecalho c) override {
        focos.push_back(c);
        return true;
    }
    void travaCampo(CampoCabecalho c, orders::TravaCampo t) override { travas[c] = t; }
    // Answers at once with escolha and never runs the statement; just its name is kept. An empty
    // escolha plays the clerk who closes the search without choosing.
    db::Value pesquisa(const db::Statement& sql, int, int, int,
                       const std::vector<std::pair<std::string, db::Value>>&) override {
        pesquisas.push_back(sql.name());
        return escolha;
    }
    void substituiClausulaIn(int, const std::vector<int64_t>&) override {}
    // Asks the database through the admin connection, so the answer follows the ativa column
    // seeded for the suite; a null there counts as 0, inactive. The id goes through int64_t
    // because std::to_string of a double would write 7305 as 7305.000000.
    int entidadeAtiva(double id) override {
        return std::stoi(scalar(admin_, "SELECT COALESCE(ativa, 0) FROM ordax_ven.entidade WHERE id_entidade = " +
                                            std::to_string(int64_t(id))));
    }
    // These exits do nothing here: a rule that reaches another field's exit through the editor
    // stops at this point, so a test sees the effects of the exit it called itself and not of a
    // chain.
    void saidaRepresentante() override {}
    void saidaCategoria() override {}
    void saidaEspecieCobranca() override {}
    void saidaClienteRemessa() override {}
    db::Value especieCobrancaPadrao(const db::Value&, double, double, const db::Value&) override { return {}; }
    void visualizaDescontos() override { ++descontos; }
    void mostraLocalEntrega() override {}
    void modalidadeFretePadrao() override {}
    void exibeCreditoRede() override {}
    void atualizaCreditoCliente() override {}
    void legendaLimite() override {}
    void atualizaGrupoMix() override {}
    void paginaExportacao(bool) override {}
    void painelSecao(bool) override {}
    void painelSituacaoPagamento(bool visivel) override { situacaoPagamento = visivel; }
    void mixDaTabela(bool, bool, bool) override {}
    // Counts the click and saves nothing, so a test can make the header complete more than once
    // and the new order never reaches the database.
    void clicaAdiciona() override { ++adiciona; }
    void mostraPainelBoletim() override { ++boletim; }

    int visualizarPedidos() const override { return 1; }
    bool representanteDigitando() const override { return false; }
    // Matches the code of team 912, which the suite seeds as '12' with ORDAX_HOST as user and 7002
    // and 7305 as members. Changing one without the other breaks the team and agent rows of
    // FieldExits.
    QString equipeVendaDoUsuario(double) override { return "12"; }
    void saidaEquipeVenda() override {}
    void saidaCliente() override {}
    void aplicaConfiguracaoCategoria() override {}
    void reabreCategoria() override {}
    void ajustaPaineisCategoria() override {}
    bool ativaConsultaSEFAZ(double) override { return false; }
    void grupoConsultaSefaz(bool) override {}
    void ajustaPainelSituacao() override {}
    void painelNotaDevolucao(bool visivel) override { notaDevolucao = visivel; }
    void consultaRemessaSefaz() override { ++remessaSefaz; }
    void painelAvisoRemessa(bool visivel) override { avisoRemessa = visivel; }
    double paisEmpresa() override { return pais; }
    void indiceDolar(double i) override { indice = i; }
    void focaCaixaDataEntrega() override {}

    // Public so that a test can set the acceptance flags and filters the rules work from, and read
    // back the ones an exit has changed.
    orders::EstadoCabecalhoPedido estado_;
    std::string origem_ = "CA";
    std::map<std::string, db::Value> parametros;
    std::vector<std::string> mensagens, pesquisas;
    std::vector<TipoMensagem> tipos;
    std::vector<CampoCabecalho> focos;
    std::map<CampoCabecalho, orders::TravaCampo> travas;
    db::Value escolha;
    int descontos = 0, adiciona = 0, boletim = 0, remessaSefaz = 0;
    // The -1 stays until indiceDolar is called, which is how a test tells that no index was handed
    // over; the seeded index is 5, so the two cannot be confused.
    double pais = 1058, indice = -1;
    // Optional, so that a panel the rules never touched (no value) differs from one they hid
    // (false).
    std::optional<bool> situacaoPagamento, notaDevolucao, avisoRemessa;

  private:
    db::Dataset& q_;
    PGconn* admin_;
};

class OrderLookups : public OrdersFixture {
  public:
    // Seeds once for the whole suite, hence each test has to leave the database as it found it.
    // The common records go in first because the statements below update some of them, such as
    // entity 7001 and price table 1, and an UPDATE that finds no row passes without an error.
    static void SetUpTestSuite() {
        abreSessao([](PGconn* admin) {
            insereCadastrosPedidos(admin);
            // Each row sets up an outcome. Table 6 ends its occurrences on 'B' and is blocked;
            // table 1 has a 'B' followed by a later 'L' and is released. Table 5 belongs to
            // company 2, and table 7 is tied to client 7301 alone. Conditions 1 and 3 have an
            // instalment and condition 2 has none. Category 3 is linked to client 7001 only,
            // categories 1 and 4 to agent 7002. Changing a row here changes the expected results
            // of the tests below.
            exec(admin, R"SQL(
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, razao_social, ativa) VALUES
  (7301, 7301, 'TABELA PROPRIA', 'Cliente Tabela Propria', 1), (7305, 7305, 'AGENTE INATIVO', 'Agente Inativo', 0),
  (7306, 7306, 'SEM VINCULO', 'Cliente Sem Vinculo', 1);
UPDATE ordax_ven.entidade SET ativa = 1 WHERE id_entidade IN (7001, 7002, 7003, 7004);
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, tipo_pessoa, sequencial_situacao_cliente) VALUES
  (7301, 7301, 'J', 1), (7306, 7306, 'J', 1);
INSERT INTO ordax_fin.representante (codigo_representante, id_entidade) VALUES (7305, 7305);
INSERT INTO ordax_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (7004, 7002);
INSERT INTO ordax_fin.regiao_representante (codigo_representante, sequencial_regiao_venda) VALUES (7002, 71);
INSERT INTO ordax_fin.regiao_usuario (sequencial_regiao_venda, usuario) VALUES (71, 'ORDAX_HOST');
INSERT INTO ordax_ven.equipe_venda VALUES (912, '12', 'EQUIPE DOZE');
INSERT INTO ordax_ven.equipe_venda_usuario (id_equipe_venda, username) VALUES (912, 'ORDAX_HOST');
INSERT INTO ordax_ven.equipe_venda_membro (id_equipe_venda, codigo_representante) VALUES (912, 7002), (912, 7305);
UPDATE ordax_ven.tabela_preco SET tipo_preco = 'CA', codigo_empresa = 1 WHERE sequencial_tabela_preco = 1;
INSERT INTO ordax_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, codigo_empresa) VALUES
  (4, 4, 'TABELA UNICA', 'UN', 1), (5, 5, 'TABELA OUTRA EMPRESA', 'CA', 2), (6, 6, 'TABELA BLOQUEADA', 'CA', 1),
  (7, 7, 'TABELA DO CLIENTE', 'CA', 1);
INSERT INTO ordax_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco) VALUES
  (7002, 1), (7002, 4), (7002, 5), (7002, 6);
INSERT INTO ordax_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco) VALUES (7301, 7);
INSERT INTO ordax_ven.ocorrencia_tabela_preco (id_ocorrencia_tabela_preco, sequencial_tabela_preco, data, situacao) VALUES
  (1, 6, timestamp '2026-01-01', 'L'), (2, 6, timestamp '2026-02-01', 'B'), (3, 1, timestamp '2026-02-01', 'B'),
  (4, 1, timestamp '2026-03-01', 'L');
INSERT INTO ordax_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) VALUES
  (2, '60', '60 DIAS'), (3, '90', '90 DIAS');
INSERT INTO ordax_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento) VALUES (1, 1);
INSERT INTO ordax_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento) VALUES (1, 1), (1, 2), (1, 3);
INSERT INTO ordax_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES (1, 1, 30), (3, 1, 90);
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, valida_minimo_parcelas, valor_minimo_parcela)
VALUES (2, 'CARTAO', 'CT', '0', NULL), (3, 'CHEQUE', 'CH', '1', 1234.5);
INSERT INTO ordax_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (7002, 2), (7002, 3);
UPDATE ordax_ven.categoria_pedido SET ativa = 1 WHERE sequencial_categoria_pedido = 1;
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, faturamento_produto_falta) VALUES
  (3, 'SO DO CLIENTE', 1, 0), (4, 'DEVOLUCAO', 1, 1);
INSERT INTO ordax_ven.categoria_pedido_representante (codigo_representante, sequencial_categoria_pedido) VALUES (7002, 1), (7002, 4);
INSERT INTO ordax_ven.categoria_pedido_cliente (codigo_cliente, sequencial_categoria_pedido) VALUES (7001, 3);
INSERT INTO ordax_mat.categoria_nota_entrada VALUES (1, 'DEVOLUCAO', 1);
INSERT INTO ordax_mat.nota_entrada (sequencial_nota_entrada, numero_nota, serie, codigo_empresa, codigo_cliente, situacao,
                                    sequencial_categoria_nota_entrada) VALUES
  (501, 3501, '1', 1, 7004, 'A', 1), (502, 3502, '2', 1, 7001, 'A', 1), (503, 3503, '1', 1, 7001, 'F', 1);
INSERT INTO ordax_ven.porto (sequencial_porto, descricao, uf) VALUES (1, 'PORTO DE SANTOS', 'SP');
INSERT INTO ordax_fin.indice (codigo_indice, cotacao, descricao, cifra) VALUES (5, 5.1, 'DOLAR', 'US$');
UPDATE ordax_ven.tabela_preco SET codigo_indice = 5 WHERE sequencial_tabela_preco = 4;
)SQL");
            // Two open orders that differ in their lines: 8001 has none and 8002 has item 80021.
            // The test of the locked payment condition rests on that difference.
            exec(admin, sqlPedido(8001, 1, "situacao = 'A', fechado = 0"));
            exec(admin, sqlPedido(8002, 1, "situacao = 'A', fechado = 0"));
            exec(admin, sqlItem(80021, 8002, 1, "P", 1, 10));
            completaCadastrosParaGravar(admin);
        });
    }
    // Opens order 8001 afresh for each test. The assertion is fatal, and a fatal failure in SetUp
    // keeps the test body from running, so no test goes on to edit an empty dataset.
    void SetUp() override {
        OrdersFixture::SetUp();
        criaLista();
        abrePedido(8001, 1);
        ASSERT_FALSE(lista_->MainTable.isEmpty());
    }
    db::Query& q() { return lista_->MainTable; }
    // Null and empty text both come back as "", which is why a row of FieldExits can expect "" for
    // a column the exit has cleared.
    std::string texto(const char* coluna) {
        const db::Field& f = q().fieldByName(coluna);
        return f.isNull() ? std::string() : f.asString();
    }
};

// Every row starts from order 8001, overlays its own fields, runs one exit through a member
// pointer and then cancels the edit. Rows therefore do not build on each other and can be added or
// moved freely.
TEST_F(OrderLookups, FieldExits) {
    using Saida = void (RegrasPesquisasPedido::*)();
    struct Caso {
        const char* caso;
        // Written in the listed order straight into the dataset, on top of what order 8001 already
        // holds. Columns a row leaves out keep the order's own values, such as its client and
        // agent.
        std::vector<std::pair<const char*, db::Value>> campos;
        std::map<std::string, db::Value> parametros;
        Saida saida;
        const char* mensagem;  // "" none
        // Compared only when a message is expected. In a row with "" it is just a filler, which is
        // why the accepted remittance client can carry Erro.
        TipoMensagem tipo;
        const char* coluna;    // what the order holds afterwards
        const char* valor;
        // Left at 0 unless a row gives them. They become vFiltroCategoriaVenda and
        // especie_pagamento_cliente in the editor's state.
        int filtroCategoria = 0, especieCliente = 0;
    };
    const db::Value nulo;
    // The value's type follows the argument, so the rows spell out int64_t and std::string: a bare
    // literal would pass an int or a const char* instead.
    const auto v = [](auto x) { return db::Value(x); };
    // Conditions show how the checks are layered. Code 77 does not exist and 60 has no instalment,
    // so both fail the authorisation. Code 90 has one and passes, but table 1 lists condition 1
    // only and refuses it, while table 4, of type UN, takes it. Among the return notes, 501
    // belongs to client 7004, 503 has situation 'F', and 502 is accepted. A refused table 6 stays
    // in its column, whereas the refused remittance client 7306 is emptied.
    const Caso casos[] = {
        {"a blocked table", {{"NUMERO_TABELA", v(int64_t(6))}}, {}, &RegrasPesquisasPedido::saidaTabelaPreco,
         "Não é possível realizar esta operação com uma Tabela Bloqueada!", TipoMensagem::Aviso, "NUMERO_TABELA", "6"},
        {"a table blocked once and released", {{"NUMERO_TABELA", v(int64_t(1))}}, {},
         &RegrasPesquisasPedido::saidaTabelaPreco, "", TipoMensagem::Aviso, "DESCRICAO_TABELA_PRECO", "TABELA PADRAO"},
        {"an agent's table for a client with tables of its own",
         {{"CODIGO_CLIENTE", v(int64_t(7301))}, {"NUMERO_TABELA", v(int64_t(1))}}, {},
         &RegrasPesquisasPedido::saidaTabelaPreco, "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!",
         TipoMensagem::Aviso, "NUMERO_TABELA", "1"},
        {"the client's own table", {{"CODIGO_CLIENTE", v(int64_t(7301))}, {"NUMERO_TABELA", v(int64_t(7))}}, {},
         &RegrasPesquisasPedido::saidaTabelaPreco, "", TipoMensagem::Aviso, "DESCRICAO_TABELA_PRECO", "TABELA DO CLIENTE"},
        {"a decentralised table of another company", {{"NUMERO_TABELA", v(int64_t(5))}},
         {{"TABELA_PRECO_DESCENTRALIZADA", v(int64_t(1))}}, &RegrasPesquisasPedido::saidaTabelaPreco,
         "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", TipoMensagem::Aviso, "NUMERO_TABELA", "5"},
        {"condition 0 naming none", {{"CODIGO_CONDICAO_PAGAMENTO", v(std::string("0"))}}, {},
         &RegrasPesquisasPedido::saidaCondicaoPagamento, "", TipoMensagem::Aviso, "SEQUENCIAL_CONDICAO_PAGAMENTO", "1"},
        {"an unknown condition", {{"CODIGO_CONDICAO_PAGAMENTO", v(std::string("77"))}}, {},
         &RegrasPesquisasPedido::saidaCondicaoPagamento, "Esta Condição de Pagamento não é autorizada para este Cliente!",
         TipoMensagem::Erro, "SEQUENCIAL_CONDICAO_PAGAMENTO", ""},
        // The authorisation asks for instalments too: it refuses first.
        {"a condition without instalments", {{"CODIGO_CONDICAO_PAGAMENTO", v(std::string("60"))}}, {},
         &RegrasPesquisasPedido::saidaCondicaoPagamento, "Esta Condição de Pagamento não é autorizada para este Cliente!",
         TipoMensagem::Erro, "CODIGO_CONDICAO_PAGAMENTO", "60"},
        {"a condition not for the table", {{"NUMERO_TABELA", v(int64_t(1))}, {"CODIGO_CONDICAO_PAGAMENTO", v(std::string("90"))}},
         {}, &RegrasPesquisasPedido::saidaCondicaoPagamento,
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", TipoMensagem::Aviso,
         "CODIGO_CONDICAO_PAGAMENTO", "90"},
        {"a UN table takes any condition", {{"NUMERO_TABELA", v(int64_t(4))}, {"CODIGO_CONDICAO_PAGAMENTO", v(std::string("90"))}},
         {}, &RegrasPesquisasPedido::saidaCondicaoPagamento, "", TipoMensagem::Aviso, "DESCRICAO_CONDICAO_PAGAMENTO",
         "90 DIAS"},
        {"a species not the client's", {{"ID_ESPECIE_COBRANCA", v(int64_t(3))}}, {{"BUSCA_ESPECIE_COBRANCA_VENDA", v(int64_t(0))}},
         &RegrasPesquisasPedido::saidaEspecieCobranca, "Essa Espécie Cobrança não é autorizada para este Cliente!",
         TipoMensagem::Aviso, "ID_ESPECIE_COBRANCA", "3", 0, 1},
        {"a species not the agent's", {{"CODIGO_REPRESENTANTE", v(int64_t(7003))}, {"ID_ESPECIE_COBRANCA", v(int64_t(3))}},
         {{"BUSCA_ESPECIE_COBRANCA_VENDA", v(int64_t(0))}}, &RegrasPesquisasPedido::saidaEspecieCobranca,
         "Essa Espécie Cobrança não é deste Representante!", TipoMensagem::Aviso, "ID_ESPECIE_COBRANCA", "3"},
        {"a species with a minimum instalment", {{"ID_ESPECIE_COBRANCA", v(int64_t(3))}},
         {{"BUSCA_ESPECIE_COBRANCA_VENDA", v(int64_t(0))}}, &RegrasPesquisasPedido::saidaEspecieCobranca, "",
         TipoMensagem::Aviso, "DESCR_VALOR_MIN_PARCELA", "1.234,50"},
        {"a species without a minimum", {{"ID_ESPECIE_COBRANCA", v(int64_t(1))}},
         {{"BUSCA_ESPECIE_COBRANCA_VENDA", v(int64_t(0))}}, &RegrasPesquisasPedido::saidaEspecieCobranca, "",
         TipoMensagem::Aviso, "DESCR_VALOR_MIN_PARCELA", "Não há"},
        {"category mode 0 refuses a client's category", {{"SEQUENCIAL_CATEGORIA_PEDIDO", v(int64_t(3))}}, {},
         &RegrasPesquisasPedido::saidaCategoria,
         "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!",
         TipoMensagem::Aviso, "DESCRICAO_CATEGORIA", "SO DO CLIENTE", 0},
        {"category mode 2 takes it", {{"SEQUENCIAL_CATEGORIA_PEDIDO", v(int64_t(3))}}, {},
         &RegrasPesquisasPedido::saidaCategoria, "", TipoMensagem::Aviso, "DESCRICAO_CATEGORIA", "SO DO CLIENTE", 2},
        {"category mode 3 takes it", {{"SEQUENCIAL_CATEGORIA_PEDIDO", v(int64_t(3))}}, {},
         &RegrasPesquisasPedido::saidaCategoria, "", TipoMensagem::Aviso, "DESCRICAO_CATEGORIA", "SO DO CLIENTE", 3},
        {"an inactive agent is refused after its names are filled",
         {{"CODIGO_ENTIDADE_REPRESENTANTE", v(int64_t(7305))}, {"CODIGO_EQUIPE_VENDA", v(std::string("12"))}}, {},
         &RegrasPesquisasPedido::saidaRepresentante,
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         TipoMensagem::Erro, "NOME_FANTASIA_REPRESENTANTE", "AGENTE INATIVO"},
        {"an agent of the team", {{"CODIGO_ENTIDADE_REPRESENTANTE", v(int64_t(7002))}, {"CODIGO_EQUIPE_VENDA", v(std::string("12"))}},
         {}, &RegrasPesquisasPedido::saidaRepresentante, "", TipoMensagem::Aviso, "CODIGO_REPRESENTANTE", "7002"},
        {"an unknown team is emptied silently",
         {{"CODIGO_EQUIPE_VENDA", v(std::string("99"))}, {"DESCRICAO_EQUIPE_VENDA", v(std::string("VELHA"))}}, {},
         &RegrasPesquisasPedido::saidaEquipeVenda, "", TipoMensagem::Aviso, "DESCRICAO_EQUIPE_VENDA", ""},
        {"a hostile team stays a value", {{"CODIGO_EQUIPE_VENDA", v(std::string("12' OR '1'='1"))}}, {},
         &RegrasPesquisasPedido::saidaEquipeVenda, "", TipoMensagem::Aviso, "ID_EQUIPE_VENDA", ""},
        {"the user's team", {{"CODIGO_EQUIPE_VENDA", v(std::string("12"))}}, {}, &RegrasPesquisasPedido::saidaEquipeVenda,
         "", TipoMensagem::Aviso, "DESCRICAO_EQUIPE_VENDA", "EQUIPE DOZE"},
        {"a return note of another client", {{"NOTA_DEVOLUCAO", v(int64_t(501))}}, {},
         &RegrasPesquisasPedido::saidaNotaDevolucao,
         "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor "
         "Verifique!",
         TipoMensagem::Erro, "NOTA_DEVOLUCAO", "501"},
        {"a closed return note", {{"NOTA_DEVOLUCAO", v(int64_t(503))}}, {}, &RegrasPesquisasPedido::saidaNotaDevolucao,
         "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor "
         "Verifique!",
         TipoMensagem::Erro, "NOTA_DEVOLUCAO", "503"},
        {"the client's return note", {{"NOTA_DEVOLUCAO", v(int64_t(502))}}, {}, &RegrasPesquisasPedido::saidaNotaDevolucao,
         "", TipoMensagem::Aviso, "DESC_ENTRADA_DEV", "Nota: 3502 Série: 2"},
        {"a port", {{"SEQUENCIAL_PORTO", v(int64_t(1))}}, {}, &RegrasPesquisasPedido::saidaPorto, "", TipoMensagem::Aviso,
         "DESCRICAO_PORTO", "PORTO DE SANTOS"},
        {"a remittance client not linked to the agent", {{"CODIGO_CLIENTE_REMESSA", v(int64_t(7306))}}, {},
         &RegrasPesquisasPedido::saidaClienteRemessa, "Cliente não Encontrado", TipoMensagem::Erro,
         "CODIGO_CLIENTE_REMESSA", ""},
        {"a remittance client of the agent", {{"CODIGO_CLIENTE_REMESSA", v(int64_t(7004))}}, {},
         &RegrasPesquisasPedido::saidaClienteRemessa, "", TipoMensagem::Erro, "RAZAO_CLIENTE_REMESSA",
         "Cliente Uma Especie Ltda"},
    };
    (void)nulo;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        EditorDeTeste tela(q(), admin_);
        tela.parametros = c.parametros;
        // Category 3 shows what this mode changes: linked to the client and not to the agent, it
        // is refused under 0 and accepted under 2 and 3.
        tela.estado_.vFiltroCategoriaVenda = c.filtroCategoria;
        // With 1 here a typed species 3 is refused as not the client's. With 0 the same species
        // gets past the client and is judged by the agent: accepted for the order's own agent,
        // refused for 7003.
        tela.estado_.especie_pagamento_cliente = c.especieCliente;
        tela.estado_.vFiltro_digitacao_pedido = "E";
        q().edit();
        for (const auto& [coluna, valor] : c.campos) q().fieldByName(coluna).setValue(valor);
        RegrasPesquisasPedido regras(q(), tela, tela, dm_->Database1);
        bool abortou = false;
        // An exit may end by throwing SilentAbort. It is caught here so that the message and the
        // column can still be checked; any other exception escapes and fails the test.
        try {
            (regras.*c.saida)();
        } catch (const db::SilentAbort&) {
            abortou = true;
        }
        if (*c.mensagem) {
            // Fatal because the next lines read index 0. A failure here also ends the test, so the
            // rows after this one are not run.
            ASSERT_EQ(tela.mensagens.size(), 1u);
            EXPECT_EQ(tela.mensagens[0], c.mensagem);
            EXPECT_EQ(tela.tipos[0], c.tipo);
        } else {
            EXPECT_TRUE(tela.mensagens.empty()) << (tela.mensagens.empty() ? "" : tela.mensagens[0]);
            // An accepted value must let the exit run to its end. For a refused one the table
            // makes no demand, and both ways of ending are allowed.
            EXPECT_FALSE(abortou);
        }
        // Must come before the cancel, which drops the typed fields and whatever the exit filled
        // in.
        EXPECT_EQ(texto(c.coluna), c.valor);
        q().cancel();
    }
}

// Table 4 is the one seeded with a currency index, number 5, described as DOLAR. For country 5860
// the exit appends that name to the table's description and passes on 5; for 1058 the description
// stays plain and the index remains at -1.
TEST_F(OrderLookups, PriceTableOfACountryWithCurrencyIndex) {
    for (const double pais : {1058.0, 5860.0}) {
        SCOPED_TRACE(pais);
        EditorDeTeste tela(q(), admin_);
        tela.pais = pais;
        q().edit();
        q().fieldByName("NUMERO_TABELA").setInt(4);
        RegrasPesquisasPedido(q(), tela, tela, dm_->Database1).saidaTabelaPreco();
        EXPECT_EQ(texto("DESCRICAO_TABELA_PRECO"), pais == 5860 ? "TABELA UNICA - DOLAR" : "TABELA UNICA");
        EXPECT_EQ(tela.indice, pais == 5860 ? 5 : -1);
        q().cancel();
    }
}

// Goes through the last two acceptances in turn. The category's exit shows the return-note panel
// and leaves its flag false, so adiciona stays 0; accepting note 502 then raises it to 1.
TEST_F(OrderLookups, CompleteHeaderClicksAdd) {
    // A new order whose fields are all accepted saves its header through "&Adiciona", not before a
    // required return note is accepted.
    lista_->MainTable.append();
    EditorDeTeste tela(q(), admin_);
    auto& s = tela.estado_;
    // Stands for the exits the clerk has already been through. Categoria_OK and NotaDevolucao_Ok
    // are left out on purpose: the exits called below have to settle them.
    s.Agente_OK = s.Cliente_OK = s.TabelaPreco_OK = s.CondicaoPagamento_OK = s.EspeciePagamento_OK = true;
    s.DataEntrega_OK = s.QuantidadePrevista_OK = true;
    s.vFiltroCategoriaVenda = 0;
    RegrasPesquisasPedido regras(q(), tela, tela, dm_->Database1);
    // Written directly, without running their exits, because the later steps depend on them:
    // category 4 is accepted under mode 0 through agent 7002, and note 502 through client 7001.
    q().fieldByName("CODIGO_REPRESENTANTE").setInt(7002);
    q().fieldByName("CODIGO_CLIENTE").setInt(7001);
    q().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setInt(4);
    regras.saidaCategoria();
    EXPECT_TRUE(s.Categoria_OK);
    EXPECT_EQ(tela.notaDevolucao, std::optional<bool>(true));
    EXPECT_FALSE(s.NotaDevolucao_Ok);
    EXPECT_EQ(tela.adiciona, 0);
    q().fieldByName("NOTA_DEVOLUCAO").setInt(502);
    regras.saidaNotaDevolucao();
    EXPECT_EQ(tela.adiciona, 1);
    // The return-note exit leaves the bulletin panel alone, even for a bulletin order.
    tela.origem_ = "BO";
    // Running the exit again on an accepted note clicks once more, taking adiciona from 1 to 2:
    // the click follows each accepted exit and is not limited to the first.
    regras.saidaNotaDevolucao();
    EXPECT_EQ(tela.adiciona, 2);
    EXPECT_EQ(tela.boletim, 0);
    // Under the same 'BO' origin regraA does ask for the panel, taking boletim from 0 to 1. That
    // shows the 0 above is due to the return-note exit and not to the origin.
    regras.regraA();
    EXPECT_EQ(tela.boletim, 1);
    // Drops the appended order. It was never posted, since clicaAdiciona only counts, so the
    // database needs no clean-up.
    q().cancel();
}

TEST_F(OrderLookups, ConditionLockedWithSavedLinesAndCardSpecies) {
    EditorDeTeste tela(q(), admin_);
    RegrasPesquisasPedido regras(q(), tela, tela, dm_->Database1);
    regras.habilitaCondicaoPagamento();
    EXPECT_EQ(tela.travas[CampoCabecalho::CondicaoPagamento], orders::TravaCampo::Aberto);
    abrePedido(8002, 1);
    RegrasPesquisasPedido(q(), tela, tela, dm_->Database1).habilitaCondicaoPagamento();
    EXPECT_EQ(tela.travas[CampoCabecalho::CondicaoPagamento], orders::TravaCampo::Travado);

    // A card species shows the payment situation, waiting for its link.
    abrePedido(8001, 1);
    tela.parametros = {{"BUSCA_ESPECIE_COBRANCA_VENDA", db::Value(int64_t(0))}};
    q().edit();
    // Species 2 is the seeded card, type 'CT', and is linked to agent 7002, so it passes the agent
    // check and reaches the card handling.
    q().fieldByName("ID_ESPECIE_COBRANCA").setInt(2);
    // Emptied first, so that the text found afterwards can only have been written by the exit.
    q().fieldByName("DESCRICAO_CARTAO_SITUACAO").clear();
    RegrasPesquisasPedido(q(), tela, tela, dm_->Database1).saidaEspecieCobranca();
    EXPECT_EQ(tela.situacaoPagamento, std::optional<bool>(true));
    EXPECT_EQ(texto("DESCRICAO_CARTAO_SITUACAO"), "Aguardando geração do link.");
    EXPECT_TRUE(tela.estado_.EspeciePagamento_OK);
    q().cancel();
}

TEST_F(OrderLookups, SearchesWriteTheChosenValueAndRunTheExit) {
    EditorDeTeste tela(q(), admin_);
    tela.estado_.vFiltro_digitacao_pedido = "E";
    RegrasPesquisasPedido regras(q(), tela, tela, dm_->Database1);
    // The search writes the chosen key and then runs the field's exit. The port's name appearing
    // in the order proves the second step, since the answer holds only the number 1.
    tela.escolha = db::Value(int64_t(1));
    regras.pesquisaPorto();
    EXPECT_EQ(texto("DESCRICAO_PORTO"), "PORTO DE SANTOS");
    // The team is chosen by its code, which is text, so the answer is a string here and not a
    // number as for the port.
    tela.escolha = db::Value(std::string("12"));
    regras.pesquisaEquipeVenda();
    EXPECT_EQ(texto("DESCRICAO_EQUIPE_VENDA"), "EQUIPE DOZE");
    // Cancelled: nothing changes.
    tela.escolha = db::Value();
    // An empty answer must leave both the column and the exit alone: the order keeps table 1.
    regras.pesquisaTabelaPreco();
    EXPECT_EQ(texto("NUMERO_TABELA"), "1");
    // The client with tables of its own lists only them.
    q().fieldByName("CODIGO_CLIENTE").setInt(7301);
    // Compares only the name of the chosen statement. Client 7301 has table 7 of its own and gets
    // the client's list; client 7001 gets the agent's, and with "I" in place of "L" the agent's
    // list for items.
    EXPECT_EQ(regras.consultaTabelaPreco("L").sql->name(), "orders.pesquisa_tabela_cliente");
    q().fieldByName("CODIGO_CLIENTE").setInt(7001);
    EXPECT_EQ(regras.consultaTabelaPreco("L").sql->name(), "orders.pesquisa_tabela_representante");
    EXPECT_EQ(regras.consultaTabelaPreco("I").sql->name(), "orders.tabelas_representante_itens");
    q().cancel();
}

}  // namespace
}  // namespace ordax::test

namespace ordax::test {
namespace {

// The clerk in the real editor, offscreen: fields left with Tab, a search answered through the
// scripted dialogs, and a new header that saves itself once its last field is accepted.
TEST_F(OrderLookups, EntryThroughTheEditor) {
    using E = orders::TF_DigitacaoPedidoDetalhe;
    // Selecting everything first makes the typed text replace the old value instead of adding to
    // it. The Tab moves the focus on, and leaving the field is what runs its exit.
    const auto digita = [](QLineEdit* campo, const char* texto) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    };
    // An order being changed: a blocked table is refused and keeps the focus, a good one is taken.
    lista_->origem = "CA";
    {
        E editor(*lista_);
        // The global points at this local editor only while it is in use. It is set back to null
        // before the block ends, since it would otherwise point to a destroyed object.
        orders::F_DigitacaoPedidoDetalhe = &editor;
        // Registered before AlteraRegistro opens the form, because that call does not return until
        // the form is answered. The body therefore runs inside the call further down, not at this
        // point.
        script_->answerForm([&](ui::Form&) {
            editor.activateWindow();
            // Keyboard focus needs an active window; without it, setFocus and Tab would not bring
            // about the field exits the test relies on.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
            // Queued ahead of the typing because the refusal message comes up while the Tab key is
            // still being handled, when the test can no longer step in.
            script_->answer(ui::mrOk);
            digita(editor.DBEdit5, "6");
            EXPECT_EQ(script_->last().text.toStdString(), "Não é possível realizar esta operação com uma Tabela Bloqueada!");
            EXPECT_EQ(editor.activeControl(), editor.DBEdit5);
            digita(editor.DBEdit5, "4");
            EXPECT_EQ(texto("DESCRICAO_TABELA_PRECO"), "TABELA UNICA");
            EXPECT_TRUE(editor.TabelaPreco_OK);
            // F3 in the port field opens its search; the port chosen comes in with its name.
            script_->answerForm([](ui::Form& f) {
                // The cast is to a reference, so any other form opening here throws std::bad_cast
                // instead of being driven by mistake.
                auto& p = dynamic_cast<framework::TF_PesquisaGlobal5&>(f);
                EXPECT_TRUE(p.Query.locate("Código", db::Value(int64_t(1))));
                // Chooses the row that locate has just made current. The choice is made by the
                // double click, so the returned mrNone adds no answer of its own.
                emit p.DBGrid1->view()->doubleClicked(p.DBGrid1->view()->currentIndex());
                return ui::mrNone;
            });
            editor.DBEdit14->setFocus();
            QTest::keyClick(editor.DBEdit14, Qt::Key_F3);
            EXPECT_EQ(texto("SEQUENCIAL_PORTO"), "1");
            EXPECT_EQ(texto("DESCRICAO_PORTO"), "PORTO DE SANTOS");
            editor.Cancela();
            return ui::mrCancel;
        });
        editor.AlteraRegistro(lista_->MainTable);
        orders::F_DigitacaoPedidoDetalhe = nullptr;
    }

    // A new order: every field accepted but the species; the species left with Tab saves the header.
    const std::string antes = sql("SELECT count(*) FROM ordax_ven.pedido");
    // Declared outside the block because it is checked after the editor is gone. It stays empty if
    // the scripted steps never get as far as the save.
    std::string salvo;
    {
        E editor(*lista_);
        orders::F_DigitacaoPedidoDetalhe = &editor;
        script_->answerForm([&](ui::Form&) {
            editor.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
            EXPECT_EQ(q().state(), db::DatasetState::Insert);
            // Fills the columns directly, so no field exit runs for them. Entity codes and client
            // or agent codes are both written because no exit is there to derive one from the
            // other.
            for (const auto& [coluna, valor] :
                 std::vector<std::pair<const char*, int64_t>>{{"CODIGO_ENTIDADE_REPRESENTANTE", 7002},
                                                              {"CODIGO_REPRESENTANTE", 7002},
                                                              {"CODIGO_ENTIDADE_CLIENTE", 7001},
                                                              {"CODIGO_CLIENTE", 7001},
                                                              {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                                              {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1},
                                                              {"SEQUENCIAL_REGIAO_VENDA", 71},
                                                              {"NUMERO_TABELA", 1}})
                q().fieldByName(coluna).setInt(valor);
            q().fieldByName("CODIGO_CONDICAO_PAGAMENTO").setText("30");
            // Marks by hand what the skipped exits would have accepted. Only EspeciePagamento_OK
            // is left out, so the species is the last thing missing and its exit completes the
            // header.
            editor.Agente_OK = editor.Cliente_OK = editor.Categoria_OK = editor.TabelaPreco_OK = true;
            editor.CondicaoPagamento_OK = editor.DataEntrega_OK = true;
            editor.NotaDevolucao_Ok = editor.QuantidadePrevista_OK = true;
            // A disabled field cannot take the focus and a read-only one ignores typing; either
            // would keep the species exit from ever seeing the 3.
            editor.DBEdit11->setEnabled(true);
            editor.DBEdit11->setReadOnly(false);
            // "&Adiciona" opens the line editor on the first line, which the clerk leaves.
            script_->answerForm([](ui::Form& f) {
                EXPECT_EQ(f.windowTitle(), "Detalhe Itens");
                return ui::mrCancel;
            });
            digita(editor.DBEdit11, "3");
            EXPECT_TRUE(editor.EspeciePagamento_OK);
            // Species 3 is seeded with a minimum instalment of 1234.5, shown with a point for
            // thousands and a comma for decimals.
            EXPECT_EQ(texto("DESCR_VALOR_MIN_PARCELA"), "1.234,50");
            // "&Adiciona" saved the header and left it in edit for the first line.
            EXPECT_EQ(q().state(), db::DatasetState::Edit);
            // Taken while the new order is still the current record, before Cancela ends the
            // entry.
            salvo = texto("SEQUENCIAL_PEDIDO");
            editor.Cancela();
            return ui::mrCancel;
        });
        editor.NovoRegistro(lista_->MainTable);
        orders::F_DigitacaoPedidoDetalhe = nullptr;
    }
    // Fatal because the number is joined into the statements below; with empty text they would not
    // be valid SQL.
    ASSERT_FALSE(salvo.empty());
    // Read from the table after the editor was cancelled, which shows that the header saved by
    // "&Adiciona" stays even though the clerk leaves without a line.
    EXPECT_EQ(sql("SELECT concat_ws('|', codigo_cliente, id_especie_cobranca) FROM ordax_ven.pedido WHERE "
                  "sequencial_pedido = " + salvo),
              "7001|3");
    // The database is shared by the suite, so the saved order is removed here. The count that
    // follows must equal the one taken before, which would reveal a second order left behind.
    admin("DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = " + salvo);
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.pedido"), antes);
    EXPECT_TRUE(script_->failures().isEmpty()) << script_->failures().join("; ").toStdString();
}

}  // namespace
}  // namespace ordax::test
