/*
 * Holds the SQL that the manifest screens' lookup windows run, as constants built once at
 * start-up. pesquisaSimples picks its result by column number, so the order of a SELECT list
 * matters to the callers as much as its names do. Statements with :WordSearch compare it with the
 * upper-cased column, so the bound text must be in upper case and bring its own % signs to find
 * part of a name.
 */
#include "manifests/pesquisas_romaneio_sql.h"

#include <string>

#include "manifests/regras_romaneio_detalhe.h"

namespace ordax::manifests {

// The inner join supplies the trade name and also drops carriers without an entity row; a carrier
// whose trade name is null fails the LIKE and does not show either.
const db::Statement kPesquisaTransportadora{
    "manifests.pesquisa_transportadora",
    "/*PRG # 4233*/\n"
    "SELECT e.fantasia AS \"Nome Fantasia\", t.razao_social AS \"Razão Social\",\n"
    "       t.sequencial_transportadora AS \"Código\"\n"
    "  FROM ordax_ven.transportadora t\n"
    "  JOIN ordax_ven.v_entidade e ON e.id_entidade = t.id_entidade\n"
    " WHERE upper(e.fantasia) LIKE :WordSearch\n"
    " ORDER BY e.fantasia"};

// No column of e is read: the join stays only to drop carriers without an entity row.
const db::Statement kPesquisaTransportadoraTransbordo{
    "manifests.pesquisa_transportadora_transbordo",
    "/*PRG # 4233*/\n"
    "SELECT t.razao_social AS \"Razão Social\",\n"
    "       t.sequencial_transportadora AS \"Código\"\n"
    "  FROM ordax_ven.transportadora t\n"
    "  JOIN ordax_ven.v_entidade e ON e.id_entidade = t.id_entidade\n"
    " WHERE upper(t.razao_social) LIKE :WordSearch\n"
    " ORDER BY t.razao_social"};

// The left joins keep vehicles that have no parameter row or no driver. DISTINCT merges rows that
// come out equal, but a vehicle with parameter rows for two different drivers shows twice. A
// condition other than 'P', null included, reads 'Terceiro'. The plate 'ABC-1234' shows as 'ABC
// 1234'.
const db::Statement kPesquisaVeiculo{
    "manifests.pesquisa_veiculo",
    "/*PRG # 4233*/\n"
    "SELECT DISTINCT substr(ordax_fro.descricao_equipamento(e.codigo_equipamento), 1, 30) AS \"Descrição\",\n"
    "       e.codigo_equipamento AS \"Código\", replace(e.numero_placa, '-', ' ') AS \"Placa\",\n"
    "       m.nome AS \"Motorista\",\n"
    "       CASE WHEN e.condicao_equipamento = 'P' THEN 'Próprio' ELSE 'Terceiro' END AS \"Transporte\"\n"
    "  FROM ordax_fro.equipamento e\n"
    "  LEFT JOIN ordax_ven.parametro_equipamento pe ON pe.codigo_equipamento = e.codigo_equipamento\n"
    "  LEFT JOIN ordax_rh.funcionario m ON m.codigo_funcionario = pe.codigo_motorista\n"
    " WHERE e.ativo_inativo = 'A'"};

// The join to v_entidade is a filter, as no column of it is read; kPesquisaFuncionarioTransbordo
// leaves it out to list staff without an entity too.
const db::Statement kPesquisaFuncionario{"manifests.pesquisa_funcionario",
                                         "/*PRG # 4233*/\n"
                                         "SELECT f.nome AS \"Nome\", f.codigo_funcionario AS \"Código\"\n"
                                         "  FROM ordax_rh.funcionario f\n"
                                         "  JOIN ordax_ven.v_entidade e ON e.id_entidade = f.id_entidade\n"
                                         " WHERE upper(f.nome) LIKE :WordSearch\n"
                                         " ORDER BY f.nome"};

const db::Statement kPesquisaFuncionarioTransbordo{
    "manifests.pesquisa_funcionario_transbordo",
    "/*PRG # 4233*/\n"
    "SELECT f.nome AS \"Nome\", f.codigo_funcionario AS \"Código\"\n"
    "  FROM ordax_rh.funcionario f\n"
    " WHERE upper(f.nome) LIKE :WordSearch\n"
    " ORDER BY f.nome"};

const db::Statement kPesquisaRegiaoVenda{
    "manifests.pesquisa_regiao_venda",
    "/*PRG # 4233*/\n"
    "SELECT sequencial_regiao_venda AS \"Código Região\", nome AS \"Nome\"\n"
    "  FROM ordax_fin.regiao_venda\n"
    " WHERE upper(nome) LIKE :WordSearch\n"
    " ORDER BY nome"};

// The candidate rule comes from RegrasRomaneioDetalhe, called while this constant is initialised,
// so that function must not rely on another source file's globals being ready. Its rows must offer
// sequencial_romaneio, placa_veiculo, motorista and data. The oldest date comes first, and within
// a date the highest number.
const db::Statement kPesquisaRomaneioMestre{
    "manifests.pesquisa_romaneio_mestre",
    "/*PRG # 4233*/\n"
    "SELECT m.sequencial_romaneio AS \"Romaneio\", m.placa_veiculo AS \"Placa Veículo\",\n"
    "       m.motorista AS \"Motorista\"\n"
    "  FROM (" +
        RegrasRomaneioDetalhe::sqlCandidatosMestre() +
        ") m\n"
        " WHERE m.sequencial_romaneio <> :romaneio\n"
        " ORDER BY m.data, m.sequencial_romaneio DESC"};

// Both ends of the range count: on the 15th it takes weighings created from the 8th to the 15th. A
// null cancelado passes as not cancelled, while a null tare fails. :por_placa 0 switches the plate
// test off, and a null :uf accepts the plate from whichever state.
const db::Statement kPesquisaPesagem{
    "manifests.pesquisa_pesagem",
    "/*PRG # 4233*/\n"
    "SELECT p.placa AS \"Placa\", p.uf_placa AS \"UF\", p.id_pesagem AS \"Pesagem\",\n"
    "       p.data_tara AS \"Data Pesagem Tara\", p.observacao AS \"Observação\"\n"
    "  FROM ordax_pec.pesagem p\n"
    "  JOIN ordax_pec.categoria_pesagem c ON c.id_categoria_pesagem = p.id_categoria_pesagem\n"
    " WHERE p.codigo_empresa = :empresa\n"
    "   AND COALESCE(p.cancelado, 0) = 0\n"
    "   AND p.tara > 0\n"
    "   AND CAST(p.data_criacao AS date) BETWEEN CAST(ordax.sysdate() AS date) - 7 AND "
    "CAST(ordax.sysdate() AS date)\n"
    "   AND (CAST(:por_placa AS integer) = 0\n"
    "        OR (p.placa = :placa AND (CAST(:uf AS varchar) IS NULL OR p.uf_placa = :uf)))\n"
    " ORDER BY p.id_pesagem DESC"};

// The carrier is matched through the entity that issued the order. The left join keeps orders
// without a sender, with an empty name. The balance is worked out by the database function, so
// orders used up drop out by themselves.
const db::Statement kPesquisaPedidoCte{
    "manifests.pesquisa_pedido_cte",
    "/*PRG # 4233*/\n"
    "SELECT c.id_cte_pedido AS \"Pedido\", c.data_emissao AS \"Data Emissao\", r.nome AS \"Emitente\",\n"
    "       ordax_fis.pkg_cte_pedido__saldo_pedido_cte(c.id_cte_pedido) AS \"Saldo Pedido\"\n"
    "  FROM ordax_fis.cte_pedido c\n"
    "  JOIN ordax_ven.transportadora t ON t.id_entidade = c.id_entidade_emitente\n"
    "  LEFT JOIN ordax_ven.v_entidade r ON r.id_entidade = c.id_remetente\n"
    " WHERE c.codigo_empresa = :empresa\n"
    "   AND c.situacao IN ('P', 'A')\n"
    "   AND t.sequencial_transportadora = :transportadora\n"
    "   AND ordax_fis.pkg_cte_pedido__saldo_pedido_cte(c.id_cte_pedido) > 0\n"
    " ORDER BY c.id_cte_pedido"};

const db::Statement kPesquisaSetorEntrega{
    "manifests.pesquisa_setor_entrega",
    "/*PRG # 4233*/\n"
    "SELECT descricao AS \"Descrição\", codigo_setor_entrega AS \"Código\"\n"
    "  FROM ordax_ven.setor_entrega\n"
    " WHERE upper(descricao) LIKE :WordSearch\n"
    " ORDER BY descricao"};

const db::Statement kPesquisaArmazem{"manifests.pesquisa_armazem",
                                     "/*PRG # 4233*/\n"
                                     "SELECT nome AS \"Nome\", id_armazem_exportacao AS \"Código\"\n"
                                     "  FROM ordax_ven.armazem_exportacao"};

// The casts drop the time of day, so a manifest dated 17:30 on :data_final is still found.
const db::Statement kPesquisaRomaneio{
    "manifests.pesquisa_romaneio",
    "/*PRG # 4232*/\n"
    "SELECT sequencial_romaneio AS \"Código\", substr(observacoes, 1, 30) AS \"Observação\"\n"
    "  FROM ordax_ven.romaneio\n"
    " WHERE codigo_empresa = :empresa\n"
    "   AND CAST(data AS date) BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)"};

}  // namespace ordax::manifests
