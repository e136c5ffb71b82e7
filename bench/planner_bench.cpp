// Statements the planner is given columns it can estimate: the manifest list's statement over
// 100,000 manifests (orders on a third of them, invoices on a tenth, the period covering them all)
// and load assembly's candidate list over 10,000 waiting orders, each against the statement the
// screen ran before, kept here as the reference. Both sides go through plain libpq with the same
// values and read every value of every row; before timing, both results are compared row by row
// and the run stops if they differ. Each side has a fresh copy of the template.
// Connection settings come from the environment of scripts/bench (ORDAX_PGHOST, ...).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QDate>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_db.h"
#include "manifests/montagem_carga_sql.h"
#include "manifests/romaneio_sql.h"
#include "platform/db/query.h"

using namespace ordax;

namespace {

using ordax::bench::conninfo;
using ordax::bench::env;
using ordax::bench::exec;

// The manifest list's statement as the list ran it before.
const char* const kListaAnterior = R"SQL(/*PRG # 4232*/
SELECT x.*,
       CASE WHEN x.sequencial_nota_reentrega > 0 THEN x.sequencial_nota_reentrega
            ELSE x.sequencial_notasaida END AS sequencial_nota_saida
  FROM (
SELECT r.sequencial_romaneio, r.codigo_empresa, r.situacao, r.data_cancelamento, r.usuario_cancelamento,
       r.id_motivo_cancelamento, r.data, r.data_saida, r.horario_saida, r.data_remessa, r.horario_saida_remessa,
       r.sequencial_transportadora, r.tipo_transporte, r.codigo_veiculo, r.placa_veiculo, r.placa_carreta,
       r.placa_carreta2, r.uf_placa, r.codigo_motorista, r.codigo_entregador, r.codigo_entregador2,
       r.sequencial_regiao_venda, r.observacoes, r.observacao_nota_geral, r.exportacao, r.embarcacao,
       r.numero_container, r.numero_lacre_agencia, r.numero_lacre, r.selo_fiscal_numero, r.selo_fiscal_digito,
       r.selo_fiscal_serie, r.frete, r.valor_frete, r.codigo_modalidade_frete, r.liberado, r.expedido,
       r.carregamento, r.local_expedicao, r.id_armazem_exportacao, r.id_setor_entrega,
       r.sequencial_romaneio_mestre, COALESCE(r.transbordo_carga, 0) AS transbordo_carga,
       COALESCE(r.possui_romaneio_transbordo, 0) AS possui_romaneio_transbordo, r.id_pesagem, r.id_cte_pedido,
       r.id_tipo_operacao_transp, r.status_monitoramento, r.data_envio_monitoramento,
       r.usuario_envio_monitoramento, r.data_cancelamento_moni, r.usuario_cancelamento_moni,
       r.protocolo_envio_moni, r.usuario_visto, r.km_inicial, r.km_final, r.data_baixa, r.usuario_baixa,
       r.data_visto, r.vale, r.data_retorno, r.data_financeiro,
       substr(r.observacoes, 1, 100) AS obs_carga,
       CASE WHEN r.exportacao = 1 THEN 'S' ELSE 'N' END AS descricao_exportacao,
       rv.nome AS nome_regiao, ae.nome AS nome_armazem, se.codigo_setor_entrega,
       se.descricao AS descricao_setor_entrega,
       CASE WHEN pe.id_pesagem IS NOT NULL THEN
            concat(trim(pe.placa), ' - ', to_char(pe.data_tara, 'DD/MM/YYYY HH24:MI:SS')) END AS descricao_pesagem,
       CASE WHEN EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns
          JOIN ordax_ven.romaneio rf ON rf.sequencial_romaneio = ns.sequencial_romaneio
         WHERE (rf.sequencial_romaneio = r.sequencial_romaneio AND rf.sequencial_romaneio_mestre IS NULL
                OR rf.sequencial_romaneio_mestre = r.sequencial_romaneio)
           AND NOT EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce
                            WHERE ce.sequencial_pedido = ns.sequencial_pedido
                              AND ce.sequencial_romaneio_reentrega = rf.sequencial_romaneio)) THEN 1 ELSE 0 END AS sequencial_notasaida,
       CASE WHEN EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns
                           JOIN ordax_ven.romaneio rf ON rf.sequencial_romaneio = ns.sequencial_romaneio
                          WHERE (rf.sequencial_romaneio = r.sequencial_romaneio
                                 AND rf.sequencial_romaneio_mestre IS NULL
                                 OR rf.sequencial_romaneio_mestre = r.sequencial_romaneio)
                            AND ns.situacao = 'I'
                            AND NOT EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce
                                             WHERE ce.sequencial_pedido = ns.sequencial_pedido
                                               AND ce.sequencial_romaneio_reentrega = rf.sequencial_romaneio))
            THEN 1 ELSE 0 END AS altera_transbordo,
       CASE WHEN EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce
         WHERE ce.situacao = 'F'
           AND (ce.sequencial_romaneio_reentrega = r.sequencial_romaneio
                OR ce.sequencial_romaneio = r.sequencial_romaneio)
           AND EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns
                        WHERE ns.sequencial_pedido = ce.sequencial_pedido)) THEN 1 ELSE 0 END AS sequencial_nota_reentrega,
       (SELECT count(*) FROM ordax_ven.pedido p WHERE p.sequencial_romaneio = r.sequencial_romaneio) AS consulta_sefaz,
       (SELECT count(*) FROM ordax_ven.pedido p
         WHERE p.sequencial_romaneio = r.sequencial_romaneio
           AND EXISTS (SELECT 1 FROM ordax_ven.item_pedido i
                        WHERE i.sequencial_pedido = p.sequencial_pedido
                          AND COALESCE(i.rotulo, ' ') <> 'CANCELADO')
           AND NOT EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns
                            WHERE ns.sequencial_pedido = p.sequencial_pedido)) AS possui_pedido_sem_faturar,
       CASE WHEN r.sequencial_transportadora IS NULL THEN NULL
            WHEN COALESCE(r.status_monitoramento, 'P') = 'A' THEN 'Enviado'
            WHEN COALESCE(r.status_monitoramento, 'P') = 'M' THEN 'Enviado Manualmente'
            WHEN COALESCE(r.status_monitoramento, 'P') = 'C' THEN 'Cancelado'
            WHEN COALESCE(t.utiliza_sistema_monitoramento, 0) = 0 THEN NULL
            ELSE 'Pendente' END AS situacao_integracao,
       CASE st.situacao WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Enviado' ELSE 'N/A' END AS situacao_safetrace,
       CASE WHEN r.sequencial_romaneio_mestre IS NOT NULL THEN
            concat(COALESCE(m.placa_veiculo, ' '), ' - ', COALESCE(fm.nome, ' ')) END AS descricao_romaneio_mestre,
       t.razao_social AS razao_social_transportadora, mot.nome AS motorista_nome,
       COALESCE(t.utiliza_sistema_monitoramento, 0) AS utiliza_sistema_monitoramento,
       e1.nome AS entregador_nome, e2.nome AS entregador_nome2,
       substr(ordax_fro.descricao_equipamento(r.codigo_veiculo), 1, 100) AS veiculo_descricao,
       CASE WHEN COALESCE(r.situacao, 'A') = 'C' THEN 'CANCELADO' ELSE 'APROVADO' END AS desc_situacao_romaneio,
       mc.descricao AS motivo_cancelamento, pa.ativar_controle_pallet
  FROM ordax_ven.romaneio r
  LEFT JOIN ordax_ven.transportadora t ON t.sequencial_transportadora = r.sequencial_transportadora
  LEFT JOIN ordax_rh.funcionario mot ON mot.codigo_funcionario = r.codigo_motorista
  LEFT JOIN ordax_rh.funcionario e1 ON e1.codigo_funcionario = r.codigo_entregador
  LEFT JOIN ordax_rh.funcionario e2 ON e2.codigo_funcionario = r.codigo_entregador2
  LEFT JOIN ordax_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda
  LEFT JOIN ordax_ven.armazem_exportacao ae ON ae.id_armazem_exportacao = r.id_armazem_exportacao
  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = r.id_setor_entrega
  LEFT JOIN ordax_pec.pesagem pe ON pe.id_pesagem = r.id_pesagem
  LEFT JOIN ordax_ven.safetrace st ON st.sequencial_romaneio = r.sequencial_romaneio
  LEFT JOIN ordax_ven.romaneio m ON m.sequencial_romaneio = r.sequencial_romaneio_mestre
  LEFT JOIN ordax_rh.funcionario fm ON fm.codigo_funcionario = m.codigo_motorista
  LEFT JOIN ordax_ven.motivo_cancelamento_romaneio mc ON mc.id_motivo_cancelamento = r.id_motivo_cancelamento
  LEFT JOIN ordax_ven.parametros pa ON pa.codigo_empresa = r.codigo_empresa
 WHERE r.codigo_empresa = :CODIGO_EMPRESA
   AND CAST(r.data AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)
   AND COALESCE(r.situacao, 'A') = :SITUACAO
   AND (CAST(:SEQUENCIAL_ROMANEIO AS numeric) = 0 OR r.sequencial_romaneio = CAST(:SEQUENCIAL_ROMANEIO AS numeric))
   AND COALESCE(r.transbordo_carga, 0) = 0
) x
 ORDER BY x.sequencial_romaneio DESC)SQL";

// The strict candidate list of load assembly as the dialog ran it before.
const char* const kCandidatosAnterior = R"SQL(SELECT /*PRG #4712*/ * FROM (
SELECT * FROM (
SELECT p.sequencial_pedido, p.numero_pedido, p.data_chegada, p.codigo_empresa,
       COALESCE(ordax_ven.data_preferencia_faturamento(p.preferencia_faturamento), CAST(p.data_entrega AS date)) AS preferencia_faturamento,
       c.codigo_cliente, c.cgc, c.nome AS razao_social, c.nome_fantazia, c.horario_recebimento,
       c.id_setor_entrega, se.codigo_setor_entrega, se.descricao AS descricao_setor_entrega,
       se.descricao AS setor_entrega,
       CASE WHEN le.sequencial_local_entrega IS NOT NULL
            THEN concat_ws(' ', le.endereco, le.numero) ELSE concat_ws(' ', c.endereco, c.numero) END
         AS endereco,
       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.bairro ELSE c.bairro END AS bairro,
       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN COALESCE(cle.descricao, le.cidade)
            ELSE cc.descricao END AS cidade,
       cc.codigo AS codigo_cidade, ce.codigo AS codigo_cidade_entrega,
       CASE WHEN le.sequencial_local_entrega IS NULL THEN 0 ELSE le.sequencial_local_entrega END
         AS local_entrega,
       (SELECT sec.ordem FROM ordax_ven.setor_entrega_cidade sec
         WHERE sec.id_setor_entrega = c.id_setor_entrega AND sec.id_cidade = c.id_cidade
         ORDER BY sec.ordem LIMIT 1) AS ordem,
       sv.sequencial_setor_venda, sv.nome AS setor_venda, rsv.razao_social AS representante,
       p.codigo_representante, p.sequencial_regiao_venda, p.sequencial_categoria_pedido,
       cat.faturamento_antecipado,
       CASE WHEN COALESCE(p.reentrega, 0) = 1 THEN 'Sim' ELSE 'Não' END AS descricao_reentrega,
       p.observacao, p.observacao_nota, p.situacao, p.sequencial_romaneio,
       l.valor_total, l.peso_bruto, l.total_volume, l.linhas,
       (SELECT count(*) FROM (SELECT f.id_cidade, d.dia, f.descricao FROM ordax_ven.feriado_cidade f
   CROSS JOIN LATERAL generate_series(CAST(extract(year FROM CAST(:data_saida AS date)) AS integer),
                                      CAST(extract(year FROM (CAST(:data_saida AS date) + CAST(COALESCE(pa.dias_maximo_entrega, 0) AS integer))) AS integer)) a(ano)
   CROSS JOIN LATERAL (SELECT make_date(a.ano, CAST(f.mes AS integer), 1)
                              + CAST(f.dia - 1 AS integer) AS dia) d
  WHERE f.id_cidade = ce.codigo AND extract(month FROM d.dia) = f.mes
    AND d.dia BETWEEN CAST(:data_saida AS date) AND (CAST(:data_saida AS date) + CAST(COALESCE(pa.dias_maximo_entrega, 0) AS integer))) fj) AS feriado_cidade,
       CASE WHEN COALESCE(p.situacao, ' ') <> 'C'
             AND (l.linhas = 0 OR l.valor_total < ecr.pedido_minimo OR p.situacao_sintegra = 'N')
            THEN 'P' ELSE p.situacao END AS situacao_derivada
  FROM ordax_ven.pedido p
  LEFT JOIN ordax_ven.parametros pa ON pa.codigo_empresa = p.codigo_empresa
  LEFT JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
  LEFT JOIN ordax_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega
        AND le.codigo_cliente = p.codigo_cliente
  LEFT JOIN ordax_fin.cidade cle ON cle.id_cidade = le.id_cidade
  LEFT JOIN ordax_fin.cidade cc ON cc.id_cidade = c.id_cidade
  LEFT JOIN ordax_fin.cidade ce ON ce.id_cidade = COALESCE(le.id_cidade, c.id_cidade)
  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega
  LEFT JOIN ordax_fin.regiao_venda rv ON rv.sequencial_regiao_venda = p.sequencial_regiao_venda
  LEFT JOIN ordax_fin.setor_venda sv ON sv.sequencial_setor_venda = rv.sequencial_setor_venda
  LEFT JOIN ordax_fin.representante rsv ON rsv.codigo_representante = sv.codigo_representante
  LEFT JOIN ordax_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido
  LEFT JOIN ordax_fin.especie_cobranca_repres ecr ON ecr.codigo_representante = p.codigo_representante
        AND ecr.id_especie_cobranca = p.id_especie_cobranca
  CROSS JOIN LATERAL (
    SELECT count(*) AS linhas, count(*) FILTER (WHERE x.expedido > 0) AS linhas_expedidas,
           COALESCE(sum(x.valor), 0) AS valor_total, COALESCE(sum(x.peso), 0) AS peso_bruto,
           COALESCE(sum(x.volume), 0) AS total_volume
      FROM (SELECT CASE WHEN COALESCE(i.rotulo, ' ') = 'CANCELADO' THEN 0 ELSE COALESCE(
                   CASE WHEN i.expedido = 1 THEN
                          CASE WHEN i.tipo_unidade_medida = 'U' THEN
                                 CASE WHEN k.kg THEN COALESCE(NULLIF(i.quantidade_peso, 0),
                                                              COALESCE(i.quantidade, 0) * COALESCE(pr.peso_liquido, 0))
                                      ELSE COALESCE(NULLIF(i.quantidade_expedido, 0), COALESCE(i.quantidade, 0)) END
                               ELSE COALESCE(NULLIF(i.quantidade_peso, 0), COALESCE(i.quantidade, 0)) END
                        WHEN i.tipo_unidade_medida = 'U' AND k.kg
                          THEN COALESCE(i.quantidade, 0) * COALESCE(pr.peso_liquido, 0)
                        ELSE COALESCE(i.quantidade, 0) END * i.valor_unitario, 0) END AS valor,
                   CASE WHEN i.tipo_unidade_medida = 'P' THEN COALESCE(i.quantidade_faturar, 0)
                        WHEN k.kg THEN COALESCE(pr.peso_bruto, 0) * COALESCE(i.quantidade_faturar, 0)
                        ELSE COALESCE(pr.peso_bruto, 0) / COALESCE(NULLIF(pr.quantidade_embalagem, 0), 1)
                             * COALESCE(i.quantidade_faturar, 0) END AS peso,
                   CASE WHEN i.tipo_unidade_medida = 'P'
                          THEN COALESCE(round(COALESCE(i.quantidade_faturar, 0) / NULLIF(pr.peso_bruto, 0)), 0)
                        WHEN k.kg THEN COALESCE(i.quantidade_faturar, 0)
                        ELSE COALESCE(i.quantidade_faturar, 0) / COALESCE(NULLIF(pr.quantidade_embalagem, 0), 1)
                   END AS volume,
                   COALESCE(i.quantidade_expedido, 0) AS expedido
              FROM ordax_ven.item_pedido i
              LEFT JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
             CROSS JOIN LATERAL (SELECT COALESCE(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG' AS kg) k
             WHERE i.sequencial_pedido = p.sequencial_pedido) x) l
 WHERE p.sequencial_romaneio IS NULL AND l.linhas > 0
   AND p.codigo_empresa = :codigo_empresa
   AND (COALESCE(pa.pedido_troca_romaneio, 0) = 1 OR COALESCE(cat.operacao, ' ') <> 'T')
   AND COALESCE(p.pedido_plataforma, 0) <> 1
) R WHERE R.situacao_derivada = 'A'
) V WHERE 1 = 1
 ORDER BY V.data_chegada DESC, V.numero_pedido)SQL";

// Adds a data set to what bench::copiaDoModelo gives: `dados` is one string of many statements,
// run on the new copy's connection, which then goes to the caller for its queries. The bench:: in
// the body is needed, since the bare name would be looked up in this namespace first and find this
// two-argument function.
PGconn* copiaDoModelo(const std::string& banco, const std::string& dados) {
    PGconn* c = bench::copiaDoModelo(banco);
    exec(c, dados);
    return c;
}

// A statement with its named parameters as positional ones, in the order given.
std::string posicional(std::string sql, const std::vector<std::string>& nomes) {
    // The place in `nomes` gives the number: with {"data_saida", "codigo_empresa"}, :data_saida
    // becomes $1 in all four places the old candidate statement has it, and :codigo_empresa
    // becomes $2. The match is plain text and case-sensitive, so names are given exactly as the
    // statement spells them, and a name that begins another one has to come after it in the list.
    for (size_t i = 0; i < nomes.size(); ++i)
        for (size_t p = sql.find(":" + nomes[i]); p != std::string::npos; p = sql.find(":" + nomes[i]))
            sql.replace(p, nomes[i].size() + 1, "$" + std::to_string(i + 1));
    return sql;
}

// One statement ready to send: where, what and with which values. It is filled once by the set-up
// functions and only read afterwards, by the comparison and by the timed loop alike.
struct Consulta {
    // Borrowed: a Consulta neither opens nor closes it, and the two of a pair hold the same
    // pointer.
    PGconn* banco = nullptr;
    // Already in positional form ($1, $2, ...), as libpq does not know named parameters.
    std::string sql;
    // Values as text, the first for $1, the second for $2 and so on. The server refuses a
    // statement when this count and the parameters it uses do not agree, so every name given to
    // posicional has to occur in the statement.
    std::vector<std::string> valores;
};

// Runs the statement and reads every value; the result as text, one line per row.
std::string roda(const Consulta& q, bool comTexto, int& linhas) {
    // Pointers into the strings of `q`, not copies: they hold as long as `q` is alive and
    // unchanged, which covers the call below.
    std::vector<const char*> v;
    for (const auto& s : q.valores) v.push_back(s.c_str());
    // With no types given the server infers each parameter's from its use, for example date from
    // CAST($1 AS date). The null lengths and formats mean text parameters, and the final 0 asks
    // for text results. The statement goes unnamed, so it is parsed and planned again on every
    // call: planning time is part of what is measured.
    PGresult* r = PQexecParams(q.banco, q.sql.c_str(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
    // A statement that returns rows ends in PGRES_TUPLES_OK, even with zero rows. A null result,
    // which libpq gives when it cannot even send or allocate, reads as a fatal error and lands
    // here too.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        // The message belongs to the result, so it is copied before PQclear frees it; the throw
        // then leaves nothing of the result behind.
        const std::string erro = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(erro);
    }
    const int n = PQntuples(r), cols = PQnfields(r);
    std::string texto;
    // A running sum that depends on every value, so that the timed runs really touch the whole
    // result without building any text.
    size_t soma = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < cols; ++j) {
            // PQgetvalue gives an empty string for a null as well, so only this call tells the two
            // apart; the text below then writes <null> for one and nothing for the other.
            const bool nulo = PQgetisnull(r, i, j);
            // Length plus first byte: "A" adds 1 + 65 = 66. An empty value adds 0, since its first
            // byte is the terminator libpq places after every text value. The total has no meaning
            // of its own and may wrap.
            soma += nulo ? 0 : size_t(PQgetlength(r, i, j)) + size_t(*PQgetvalue(r, i, j));
            // The column's name goes in with the value, as in "codigo_empresa=1|", so two texts
            // are equal only if names, column order and values agree. It costs a string per value,
            // which is why only the comparison asks for it.
            if (comTexto) texto += std::string(PQfname(r, j)) + "=" + (nulo ? "<null>" : PQgetvalue(r, i, j)) + "|";
        }
        // Ends the row, so even a row of no columns leaves a mark and an empty text means no rows.
        if (comTexto) texto += "\n";
    }
    // Without this the sum is never used and the compiler could drop the additions that go with
    // reading the values.
    benchmark::DoNotOptimize(soma);
    // Set only on success; after a throw the caller's count keeps its earlier value.
    linhas = n;
    PQclear(r);
    return texto;
}

// Both statements return the same rows, or the run stops.
void mesmasLinhas(const Consulta& nova, const Consulta& anterior, const char* nome) {
    // Separate counters, because the two calls below may be evaluated in either order.
    int n1 = 0, n2 = 0;
    // The texts are compared as they come, so the order of the rows counts as well: a statement
    // that returned the same rows sorted differently would fail here. Both results are held in
    // memory as text at once, for the larger list about 100,000 rows each.
    if (roda(nova, true, n1) != roda(anterior, true, n2))
        throw std::runtime_error(std::string(nome) + ": the statement and its reference return different rows");
    // Two empty results are equal and would pass the test above, leaving a benchmark that times
    // nothing. Looking at n1 is enough, since the texts are equal by now.
    if (n1 == 0) throw std::runtime_error(std::string(nome) + ": no rows");
}

// What one set-up yields: the screen's present statement and its reference, bound to the same
// connection and the same values, so that the text of the SQL is the only difference between them.
struct Lista {
    // `nova` is built from the text the manifests code supplies, `anterior` from the constants
    // above.
    Consulta nova, anterior;
};

// Built on the first call and shared by both manifest benchmarks. The library calls a benchmark
// function several times while it looks for an iteration count; the static keeps those calls from
// copying the database and loading it again.
Lista& listaRomaneios() {
    static Lista* l = [] {
        // Manifest g is dated g % 100 days back plus g % 600 minutes: number 250 falls 50 days ago
        // at 04:10. The minutes stop at 599, so they never push it into the next day. Multiples of
        // 3 get an order with one line (33,333), and multiples of 30 an invoice on that order
        // (3,333): manifest 3 has an order without invoice, manifest 30 one with invoice, manifest
        // 1 neither. ANALYZE comes last, so that the planner's statistics describe these rows and
        // not the tables as they were copied.
        PGconn* c = copiaDoModelo("ordax_bench_planner_romaneios", R"SQL(
INSERT INTO ordax_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, utiliza_sistema_monitoramento)
  VALUES (10, 'Transportes Rapido Sul Ltda', NULL, 1);
INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome) VALUES (20, 'Carlos Motorista');
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida, sequencial_transportadora,
    placa_veiculo, uf_placa, codigo_motorista, valor_frete, observacoes, liberado, transbordo_carga)
SELECT g, 1, 'A', CAST(current_date AS timestamp) - (g % 100) * interval '1 day' + (g % 600) * interval '1 minute',
       current_date - (g % 100), 10, 'ABC1D23', 'SP', 20, (g % 5000) + 0.5, 'Carga ' || g, g % 2, 0
  FROM generate_series(1, 100000) g;
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, expedido)
SELECT g, 1, g, 1 FROM generate_series(1, 100000) g WHERE g % 3 = 0;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido)
SELECT g, g FROM generate_series(1, 100000) g WHERE g % 3 = 0;
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao)
SELECT g, g, g, 'I' FROM generate_series(1, 100000) g WHERE g % 30 = 0;
ANALYZE;
)SQL");
        // The statement comes from the manifests code itself, so a change made there is measured
        // here without touching this file, and is held against the reference again. Only the text
        // is taken from `q`; `u` is there because the call wants it.
        db::Query q;
        db::UpdateSql u;
        manifests::preparaRomaneios(q, u);
        // Both statements are converted with this one list, so $1 to $5 mean the same in each.
        // SEQUENCIAL_ROMANEIO occurs twice in the reference, and both places become $5.
        const std::vector<std::string> nomes{"CODIGO_EMPRESA", "DATA_INICIAL", "DATA_FINAL", "SITUACAO",
                                             "SEQUENCIAL_ROMANEIO"};
        // In the order of `nomes`. The oldest manifest is 99 days old, so a period of 120 days
        // takes in the whole set; a narrower one would change how many rows the filter keeps. The
        // final "0" switches off the filter by number, which lets everything through when its
        // parameter is 0.
        const std::vector<std::string> valores{
            "1", QDate::currentDate().addDays(-120).toString("yyyy-MM-dd").toStdString(),
            QDate::currentDate().toString("yyyy-MM-dd").toStdString(), "A", "0"};
        // Allocated and never freed, so the references handed out stay good until the process
        // ends.
        auto* lista = new Lista{{c, posicional(q.sql().text(), nomes), valores},
                                {c, posicional(kListaAnterior, nomes), valores}};
        // A throw here leaves the static unset, so no caller gets a pair that has not been
        // compared. The order of the rows is settled by the manifest number, which is unique in
        // this set.
        mesmasLinhas(lista->nova, lista->anterior, "manifest list");
        return lista;
    }();
    // The pointer is set by now: the initializer either returned a pair or threw.
    return *l;
}

// The counterpart of listaRomaneios for load assembly, also built once, in a database of its own
// so that the two data sets and their statistics do not mix.
Lista& candidatos() {
    static Lista* l = [] {
        // 10,000 waiting orders of 500 customers in 20 cities, some holidays in the delivery window,
        // three lines each.
        PGconn* c = copiaDoModelo("ordax_bench_planner_montagem", R"SQL(UPDATE ordax_ven.parametros SET valida_cliente_dev_romaneio = 1, dias_maximo_entrega = 7 WHERE codigo_empresa = 1;
INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf) SELECT 9000 + g, 9000 + g, 'CIDADE ' || g, 'SP' FROM generate_series(1, 20) g
  ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.feriado_cidade (id_feriado_cidade, id_cidade, mes, dia, descricao)
SELECT g, 9000 + g, extract(month FROM current_date + g), extract(day FROM current_date + g), 'FERIADO ' || g FROM generate_series(1, 20, 3) g;
INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, ativo) VALUES (90, 'S90', 'SETOR', 1);
INSERT INTO ordax_ven.setor_entrega_cidade (id_setor_entrega, id_cidade, ordem) SELECT 90, 9000 + g, g FROM generate_series(1, 20) g;
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, id_cidade, id_setor_entrega)
SELECT g, 'Cliente ' || g, 'C' || g, 9001 + g % 20, 90 FROM generate_series(1, 500) g;
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, peso_liquido,
    peso_bruto, quantidade_embalagem, quantidade_caixa) VALUES (1, 1, 'CORTE', 'CX', 9, 10, 1, 1), (2, 2, 'PECA', 'KG', 1, 1, 1, 1);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
    data_emissao, data_chegada, ordem_carregamento, reentrega, preferencia_faturamento)
SELECT g, 1, 'P' || g, 1 + g % 500, 'A', 1, localtimestamp(0), localtimestamp(0) - g * interval '1 minute', 0, 0,
       CASE WHEN g % 4 = 0 THEN to_char(current_date + g % 5, 'DD/MM/YYYY') END
  FROM generate_series(1, 10000) g;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    quantidade, quantidade_faturar, valor_unitario)
SELECT g, 1 + g % 10000, 1 + g % 2, CASE WHEN g % 2 = 0 THEN 'U' ELSE 'P' END, 2, 2, 50 FROM generate_series(1, 30000) g;
ANALYZE;
)SQL");
        using manifests::montagem::Lista;
        // Lower case here, as this statement spells its parameters; the names of the manifest list
        // would not match.
        const std::vector<std::string> nomes{"data_saida", "codigo_empresa"};
        // Departure today. With dias_maximo_entrega at 7 the holiday window runs from today to
        // today + 7. The holidays lie 1, 4, 7, 10, 13, 16 and 19 days ahead, one city each, so the
        // first three are inside it and the other four outside: the count has both outcomes to
        // deal with.
        const std::vector<std::string> valores{QDate::currentDate().toString("yyyy-MM-dd").toStdString(), "1"};
        // Inside this lambda the using declaration makes Lista the type from manifests::montagem,
        // so the struct of this file has to be written ::Lista. Statement and ordering are asked
        // for with the same Estrita and joined before the parameters are replaced; the reference
        // has its ORDER BY in its own text.
        auto* lista = new ::Lista{
            {c,
             posicional(manifests::montagem::sqlCandidatos(Lista::Estrita) +
                            manifests::montagem::ordemCandidatos(Lista::Estrita),
                        nomes),
             valores},
            {c, posicional(kCandidatosAnterior, nomes), valores}};
        mesmasLinhas(lista->nova, lista->anterior, "load assembly candidates");
        return lista;
    }();
    return *l;
}

// The timed part shared by the four benchmarks. An error from the server leaves it as an exception
// from roda.
void mede(benchmark::State& state, const Consulta& q) {
    int linhas = 0;
    // Passing false keeps the text out of the timing: an iteration is the round trip, the reading
    // of the values and the freeing of the result.
    for (auto _ : state) roda(q, false, linhas);
    // The count of the last run, put beside the time so that a change in the amount of data shows
    // up in the report and is not taken for a change in speed.
    state.counters["rows"] = linhas;
}

// The pair is fetched before mede is entered, so the copy, the loading and the comparison stay
// outside its timed loop even when this is the first call.
void BM_ManifestListStatement(benchmark::State& state) {
    mede(state, listaRomaneios().nova);
}
// Uses the same pair and connection as the benchmark above, but does not rely on it having run:
// started alone through a filter, it builds the pair itself.
void BM_ManifestListStatementBefore(benchmark::State& state) {
    mede(state, listaRomaneios().anterior);
}
// The first use of the load assembly data; a run filtered to the manifest list never creates that
// database.
void BM_LoadAssemblyCandidates(benchmark::State& state) {
    mede(state, candidatos().nova);
}
// The reference side of the candidates, on the same rows, values and connection as the new one.
void BM_LoadAssemblyCandidatesBefore(benchmark::State& state) {
    mede(state, candidatos().anterior);
}

}  // namespace

// UseRealTime because the work is done in the server while this process waits: its own CPU time
// would show little more than the reading of the result. Iterations are added until at least 2
// seconds have been measured.
BENCHMARK(BM_ManifestListStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// Registered right after its counterpart, with the same settings, so the two times stand together
// in the report and can be compared directly.
BENCHMARK(BM_ManifestListStatementBefore)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// The settings match those of the manifest list, though its times are not comparable with these:
// the statement and the amount of data differ.
BENCHMARK(BM_LoadAssemblyCandidates)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_LoadAssemblyCandidatesBefore)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Supplies main, which runs the benchmarks registered above. Nothing in this file catches what the
// set-up or roda throws, so a failed statement or comparison ends the program instead of leaving a
// line in the report.
BENCHMARK_MAIN();
