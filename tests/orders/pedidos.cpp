/*
 * Seeds a test database with the rows the order suites work on, as SQL text run on an
 * administrator's connection. The masters have to be in first, since the orders name their
 * clients, agent, price tables and manifest. The two row builders return text and touch no
 * database, so a caller can join an order and its lines and send them together. The situation
 * orders are built that way, and the table of expected results is matched to them by order number
 * alone, so a change to one needs the same change to the other.
 */
#include "pedidos.h"

#include "support/pg_test.h"

namespace ordax::test {

// Company 1 is not inserted here although manifest 7100 belongs to it, so it has to exist already.
// These inserts carry no conflict clause, unlike those of completaCadastrosParaGravar.
void insereCadastrosPedidos(PGconn* admin) {
    // Entities come before the clients and agents that carry their numbers. The UPDATE needs an
    // existing employee row for ORDAX_HOST: with none it changes nothing and raises no error.
    // Price tables 2 and 3 differ in one value, 'P' against NULL, and orders 1015 and 1016 rest on
    // that difference. Client 7004 alone gets a row in especie_cobranca_cliente, which sets order
    // 1006 apart from 1005.
    exec(admin, R"SQL(
INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social) VALUES
  (2, 'Empresa Corte Automatico'), (3, 'Empresa Visibilidade'), (4, 'Empresa Alertas');
INSERT INTO ordax_ven.parametros (codigo_empresa, corte_automatico_pedido) VALUES (2, 1), (3, 0), (4, 0);
INSERT INTO ordax_fin.situacao_cliente VALUES (1, 'ATIVO');
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, razao_social, nome_fantasia, cpf_cnpj, uf) VALUES
  (7001, 7001, 'CLIENTE', 'Cliente Modelo Ltda', 'CLIENTE MODELO', '11.111.111/0001-11', 'SP'),
  (7002, 7002, 'AGENTE', 'Agente de Vendas', 'AGENTE', '22.222.222/0001-22', 'SP'),
  (7003, 7003, 'AGENTE HOST', 'Agente do Host', 'HOST', '33.333.333/0001-33', 'SP'),
  (7004, 7004, 'CLIENTE UMA ESPECIE', 'Cliente Uma Especie Ltda', 'UMA ESPECIE', '444.444.444-44', 'PR');
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, tipo_pessoa, sequencial_situacao_cliente) VALUES
  (7001, 7001, 'J', 1), (7004, 7004, 'F', 1);
INSERT INTO ordax_fin.representante VALUES (7002, 7002), (7003, 7003);
UPDATE ordax_rh.funcionario SET id_entidade = 7003, visualizar_pedidos = 1 WHERE username = 'ORDAX_HOST';
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (71, 'REGIAO NORTE'), (72, 'REGIAO SUL');
INSERT INTO ordax_ven.tabela_preco VALUES
  (1, 1, 'TABELA PADRAO', 'N', NULL, 0, NULL), (2, 2, 'TABELA MIX', 'N', 'P', 1, NULL),
  (3, 3, 'TABELA SEM TIPO', 'N', NULL, 1, NULL);
INSERT INTO ordax_ven.condicao_pagamento VALUES (1, '30', '30 DIAS');
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'VENDA');
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (1, 'BOLETO', 'BL');
INSERT INTO ordax_fin.especie_cobranca_repres VALUES (7002, 1, 100);
INSERT INTO ordax_fin.especie_cobranca_cliente VALUES (7004, 1);
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, codigo_unidade_peso,
                               peso_liquido) VALUES
  (1, 101, 'PICANHA', 'CX', 'KG', 2), (2, 102, 'LINGUICA', 'UN', NULL, 0.5);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (7100, 1);
)SQL");
}

// Fills gaps without overwriting: updates touch rows whose cep is null, and inserts skip rows
// already there. The agent link tests NOT EXISTS itself, so it needs no unique key on the pair.
void completaCadastrosParaGravar(PGconn* admin) {
    // The order of statements matters twice. Null postal codes are filled before the codes in use
    // are copied to the cep table, so that copy meets no null from these clients. Condition 1 is
    // linked to the tables of type 'N' before the UPDATE turns them into 'CA'; the other way
    // round, only table 1 would still be found.
    exec(admin, R"SQL(
INSERT INTO ordax_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES (7000, 'CIDADE MODELO', 'SP', 3550308)
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.cep (cep, codigo_cidade) VALUES ('07000-000', 7000) ON CONFLICT DO NOTHING;
UPDATE ordax_ven.entidade SET cep = '07000-000' WHERE id_entidade IN (7001, 7004) AND cep IS NULL;
UPDATE ordax_fin.cliente SET cep = '07000-000' WHERE codigo_cliente IN (7001, 7004) AND cep IS NULL;
INSERT INTO ordax_fin.cep (cep, codigo_cidade)
  SELECT cep, 7000 FROM ordax_ven.entidade WHERE id_entidade IN (7001, 7004)
  UNION SELECT cep, 7000 FROM ordax_fin.cliente WHERE codigo_cliente IN (7001, 7004)
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.cliente_representante (codigo_cliente, codigo_representante)
  SELECT c, 7002 FROM (VALUES (7001), (7004)) v(c)
   WHERE NOT EXISTS (SELECT 1 FROM ordax_fin.cliente_representante x WHERE x.codigo_cliente = v.c AND x.codigo_representante = 7002);
INSERT INTO ordax_fin.regiao_representante (codigo_representante, sequencial_regiao_venda) VALUES (7002, 71), (7002, 72)
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.regiao_usuario (usuario, sequencial_regiao_venda) VALUES ('ORDAX_HOST', 71), ('ORDAX_HOST', 72)
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento) VALUES (1, 1)
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES (1, 1, 30)
  ON CONFLICT DO NOTHING;
-- Tables of no price type (the shared ones and those a suite adds so) take condition 1.
INSERT INTO ordax_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento)
  SELECT sequencial_tabela_preco, 1 FROM ordax_ven.tabela_preco WHERE tipo_preco = 'N' OR sequencial_tabela_preco = 1
  ON CONFLICT DO NOTHING;
UPDATE ordax_ven.tabela_preco SET tipo_preco = 'CA' WHERE tipo_preco = 'N';
INSERT INTO ordax_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco)
  SELECT 7002, sequencial_tabela_preco FROM ordax_ven.tabela_preco WHERE sequencial_tabela_preco IN (1, 2, 3)
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.categoria_pedido_representante (codigo_representante, sequencial_categoria_pedido) VALUES (7002, 1)
  ON CONFLICT DO NOTHING;
)SQL");
}

// Returns the statements without running them. The number also serves as numero_pedido, as text.
// `ajustes` goes into the SQL as written, so text values must bring their own quotes.
std::string sqlPedido(int64_t pedido, int empresa, const std::string& ajustes) {
    const std::string n = std::to_string(pedido);
    std::string s =
        "INSERT INTO ordax_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, "
        "codigo_cliente,\n"
        "  codigo_representante, sequencial_regiao_venda, sequencial_tabela_preco, "
        "sequencial_condicao_pagamento,\n"
        "  sequencial_categoria_pedido, id_especie_cobranca, situacao, fechado, situacao_sintegra, "
        "usuario_digitacao)\n"
        "VALUES (" +
        n + ", '" + n + "', " + std::to_string(empresa) +
        ", current_date, 7001, 7002, 71, 1, 1, 1, 1, 'A', 1, 'H', 'ORDAX_CLERK');\n";
    // A separate UPDATE lets an adjustment replace a column the INSERT has already set, such as
    // situacao. With an empty list the statement would read SET WHERE, a syntax error, so it is
    // left out.
    if (!ajustes.empty())
        s += "UPDATE ordax_ven.pedido SET " + ajustes + " WHERE sequencial_pedido = " + n + ";\n";
    return s;
}

// `colunas` and `valores` must name the same number of items in the same order, or be empty
// together. `tipo` is quoted here, while `valores` is pasted as it stands.
std::string sqlItem(int64_t item, int64_t pedido, int produto, const char* tipo, double quantidade,
                    double valorUnitario, const std::string& colunas, const std::string& valores) {
    // std::to_string writes a double with six decimals: quantity 20 at 10 with extras "1, 20" ends
    // in 'U', 20.000000, 10.000000, 1, 20. Finer fractions are rounded.
    return "INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
           "sequencial_produto, "
           "tipo_unidade_medida, quantidade, valor_unitario" +
           (colunas.empty() ? "" : ", " + colunas) + ") VALUES (" + std::to_string(item) + ", " +
           std::to_string(pedido) + ", " + std::to_string(produto) + ", '" + tipo + "', " +
           std::to_string(quantidade) + ", " + std::to_string(valorUnitario) +
           (valores.empty() ? "" : ", " + valores) + ");\n";
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<CasoSituacao>& casosSituacao() {
    // List and editor disagree on purpose for 1006, 1009, 1010 and 1013. An empty text, as for
    // 1016, is itself the expected result.
    static const std::vector<CasoSituacao> casos = {
        {1001, 1, "closed in entry, at the minimum", "Pendente", "C", "ABERTO", "Pendente"},
        {1002, 2, "closed in entry, below the minimum, automatic cut", "Pendente", "E", "ABERTO", "Pendente"},
        {1003, 1, "open", "Incompleto", "C", "ABERTO", "Incompleto"},
        {1004, 1, "closed without lines", "Incompleto", "E", "ABERTO", "Incompleto"},
        {1005, 1, "below the minimum", "Incompleto", "E", "ABERTO", "Incompleto"},
        {1006, 1, "below the minimum, client of one species", "Aprovado", "E", "ABERTO", "Incompleto"},
        {1007, 1, "approved, registry not queried", "Incompleto", "C", "ABERTO", "Incompleto"},
        {1008, 1, "pending, registry not queried", "Pendente", "C", "ABERTO", "Pendente"},
        {1009, 1, "every line dispatched, on a manifest", "Expedido", "C", "EXPEDIDO", "Em Expedição"},
        {1010, 1, "some quantity dispatched", "Em Expedição", "C", "ABERTO", "Aprovado"},
        {1011, 1, "approved", "Aprovado", "C", "ABERTO", "Aprovado"},
        {1012, 1, "cancelled", "Cancelado", "CA", "CANCELADO", "Cancelado"},
        {1013, 1, "invoiced, open, with an invoice", "Faturado", "C", "FATURADO", "Incompleto"},
        {1014, 1, "rejected", "Reprovado", "C", "ABERTO", "Reprovado"},
        {1015, 1, "pending on a mix table", "Pendente", "C", "ABERTO", "Pendente"},
        {1016, 1, "pending on a table of unknown mix", "", "C", "ABERTO", ""},
        {1017, 1, "invoiced at a whole special discount", "Faturado", "C", "FATURADO", "Faturado"},
        {1018, 1, "platform order with store rows", "Aprovado", "C", "FATURADO", "Aprovado"},
    };
    return casos;
}

// Needs insereCadastrosPedidos first: the orders use client 7004, company 2, manifest 7100 and
// price tables 2 and 3.
void inserePedidosSituacao(PGconn* admin) {
    // 20 units at 10 reach the agent's minimum of 100; 5 units do not.
    const auto acima = [](int64_t p) { return sqlItem(p * 10 + 1, p, 2, "U", 20, 10); };
    // Line ids are the order number times ten plus one, 1005 giving 10051, which leaves 10102 free
    // for the second line of 1010.
    const auto abaixo = [](int64_t p) { return sqlItem(p * 10 + 1, p, 2, "U", 5, 10); };
    std::string s;
    s += sqlPedido(1001, 1, "situacao = 'E'") + acima(1001);
    s += sqlPedido(1002, 2, "situacao = 'E'") + abaixo(1002);
    s += sqlPedido(1003, 1, "fechado = 0") + acima(1003);
    // No line is added, which is the whole case.
    s += sqlPedido(1004, 1);
    s += sqlPedido(1005, 1) + abaixo(1005);
    s += sqlPedido(1006, 1, "codigo_cliente = 7004") + abaixo(1006);
    s += sqlPedido(1007, 1, "situacao_sintegra = 'N'") + acima(1007);
    s += sqlPedido(1008, 1, "situacao = 'E', situacao_sintegra = 'N'") + acima(1008);
    // All 20 of 20 units are dispatched and the order is on a manifest. Order 1010 has neither: 10
    // of its 40 units are out.
    s += sqlPedido(1009, 1, "sequencial_romaneio = 7100") +
         sqlItem(10091, 1009, 2, "U", 20, 10, "expedido, quantidade_expedido", "1, 20");
    s += sqlPedido(1010, 1) + sqlItem(10101, 1010, 2, "U", 20, 10, "expedido, quantidade_expedido", "1, 10") +
         sqlItem(10102, 1010, 2, "U", 20, 10);
    s += sqlPedido(1011, 1) + acima(1011);
    s += sqlPedido(1012, 1, "situacao = 'C', fechado = 0") + acima(1012);
    // Still open although invoiced, so the list says Faturado and the editor Incompleto.
    s += sqlPedido(1013, 1, "situacao = 'F', fechado = 0") + acima(1013) +
         "INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, numero_nota) VALUES "
         "(91013, 1013, 13);\n";
    s += sqlPedido(1014, 1, "situacao = 'R'") + acima(1014);
    s += sqlPedido(1015, 1, "situacao = 'E', sequencial_tabela_preco = 2") + acima(1015);
    s += sqlPedido(1016, 1, "situacao = 'E', sequencial_tabela_preco = 3") + acima(1016);
    s += sqlPedido(1017, 1, "situacao = 'F', desconto_especial = 100") + acima(1017);
    // The order itself stays at 'A'; the list's FATURADO goes with the platform flag and the
    // distribution row.
    s += sqlPedido(1018, 1, "pedido_plataforma = 1") + acima(1018) +
         "INSERT INTO ordax_ven.item_distribuicao_pedido VALUES (1, 1018);\n";
    // Within the text each order precedes its lines, invoice or distribution row, which refer to
    // it.
    exec(admin, s);
}

}  // namespace ordax::test
