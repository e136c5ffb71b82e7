/*
 * Backs the planning screen that moves orders from delivery sectors onto manifests. kSetorEntrega
 * counts the waiting orders per sector, kPedidoDisponivel lists those of one sector, and the
 * updates attach them to a manifest or detach them, kGeraRomaneioSetor having inserted a new one
 * where needed; kRomaneioPlanejado and kPedidoRomaneioPlanejado then show the manifests of a day
 * and their orders. The link between the two sides is pedido.sequencial_romaneio: null leaves an
 * order open for planning, a number puts it in a load. The macros are pasted into the SQL text and
 * count on the aliases p, c and ec of the statement around them.
 */
#include "manifests/planejamento_sql.h"

namespace ordax::manifests::planejamento {

namespace {

// An order (alias p) of the company that is closed, open and on no manifest, delivered in the
// chosen range when the range is on.
#define PEDIDO_ELEGIVEL                                                                     \
    "p.codigo_empresa = CAST(:EMPRESA AS numeric)\n"                                        \
    "   AND p.sequencial_romaneio IS NULL\n"                                                \
    "   AND COALESCE(p.situacao, 'A') NOT IN ('C', 'R', 'E')\n"                             \
    "   AND p.fechado = 1\n"                                                                \
    "   AND (CAST(:FLAG_ENTREGA AS numeric) = 0\n"                                          \
    "        OR CAST(p.data_entrega AS date) BETWEEN CAST(:DATA_ENTREGA_INICIAL AS date)\n" \
    "                                            AND CAST(:DATA_ENTREGA_FINAL AS date))\n"

// The client (alias c) is served in the chosen window; window 0 is every window, and a client
// without window is served in window 0.
#define JANELA_CLIENTE \
    "(CAST(:JANELA AS numeric) = 0 OR COALESCE(c.id_janela_entrega, 0) = CAST(:JANELA AS numeric))"

// The value of an order (alias p): a unit line of a product weighed in kilograms is sold by its
// weight, another unit line by what was shipped once it was.
#define VALOR_PEDIDO                                                                                        \
    "(SELECT round(sum(CASE WHEN i.tipo_unidade_medida = 'U'\n"                                             \
    "                            AND COALESCE(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'\n"   \
    "                         THEN i.quantidade * COALESCE(pr.peso_bruto, 0) * i.valor_unitario\n"          \
    "                       WHEN i.tipo_unidade_medida = 'U' AND COALESCE(i.quantidade_expedido, 0) <> 0\n" \
    "                         THEN i.quantidade_expedido * i.valor_unitario\n"                              \
    "                       ELSE i.quantidade * i.valor_unitario END), 2)\n"                                \
    "   FROM ordax_ven.item_pedido i\n"                                                                     \
    "   LEFT JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"                   \
    "  WHERE i.sequencial_pedido = p.sequencial_pedido)"

// Needs the alias p. With no ELSE, a null or unlisted code gives NULL, not an error: 'M' reads
// 'Margem', 'X' reads nothing. The text ends in END without a space or line break, so what follows
// it must begin with one, as " AS tipo_comissao" does.
#define TIPO_COMISSAO                                                                                     \
    "CASE p.tipo_comissao WHEN 'S' THEN 'Padrão' WHEN 'O' THEN 'Sobre Preço' WHEN 'R' THEN 'Repasse'\n" \
    "       WHEN 'M' THEN 'Margem' END"

// Needs p and, left joined, ec. PostgreSQL's concat treats null as empty text, so without the CASE
// an order with no charge species would show a bare ' - '. With species 3 described as 'Boleto' it
// gives '3 - Boleto'. As in TIPO_COMISSAO, the text after it must begin with a space.
#define ESPECIE_COBRANCA \
    "CASE WHEN p.id_especie_cobranca IS NOT NULL THEN concat(p.id_especie_cobranca, ' - ', ec.descricao) END"

}  // namespace

const db::Statement kSetorEntrega{
    "manifests.planejamento_setor_entrega",
    "/*PRG # 4232*/\n"
    "SELECT 0 AS selecionado, s.id_setor_entrega, s.descricao, s.codigo_setor_entrega,\n"
    "       sum(s.qtde_pedido) AS qtde_pedido, sum(s.total_entregas) AS total_entregas,\n"
    "       sum(s.peso_bruto) AS peso_bruto\n"
    "  FROM (\n"
    // Orders of clients with a sector, in the chosen window.
    "SELECT c.id_setor_entrega, se.descricao, se.codigo_setor_entrega,\n"
    "       count(DISTINCT p.sequencial_pedido) AS qtde_pedido,\n"
    "       count(DISTINCT p.codigo_cliente) AS total_entregas,\n"
    "       COALESCE(sum(CASE WHEN i.expedido = 1 AND COALESCE(i.quantidade_peso, 0) > 0 THEN "
    "i.quantidade_peso\n"
    "                         WHEN i.tipo_unidade_medida = 'U'\n"
    "                           THEN i.quantidade * COALESCE(i.peso_medio_estoque, pr.peso_liquido, 0)\n"
    "                         ELSE i.quantidade END), 0) AS peso_bruto\n"
    "  FROM ordax_ven.pedido p\n"
    "  JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    "  JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega\n"
    "  LEFT JOIN ordax_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido\n"
    "  LEFT JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    " WHERE " PEDIDO_ELEGIVEL "   AND " JANELA_CLIENTE
    "\n"
    "   AND COALESCE(p.pedido_plataforma, 0) <> 1\n"
    "   AND (EXISTS (SELECT 1 FROM ordax_ven.parametros pa\n"
    "                 WHERE pa.codigo_empresa = p.codigo_empresa AND pa.pedido_troca_romaneio = 1)\n"
    "        OR NOT EXISTS (SELECT 1 FROM ordax_ven.categoria_pedido cp\n"
    "                        WHERE cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
    "                          AND cp.operacao = 'T'))\n"
    " GROUP BY c.id_setor_entrega, se.descricao, se.codigo_setor_entrega\n"
    "UNION ALL\n"
    // Orders of clients without sector, whatever their window.
    "SELECT 0, CAST('Sem Setor Definido' AS varchar), CAST(NULL AS varchar),\n"
    "       count(DISTINCT p.sequencial_pedido), count(DISTINCT p.codigo_cliente),\n"
    "       COALESCE(sum(CASE WHEN i.expedido = 1\n"
    "                           THEN COALESCE(NULLIF(i.quantidade_peso, 0), i.quantidade_peso_bruto)\n"
    "                         WHEN i.tipo_unidade_medida = 'U'\n"
    "                           THEN i.quantidade * COALESCE(i.peso_medio_estoque, pr.peso_liquido, 0)\n"
    "                         ELSE i.quantidade END), 0)\n"
    "  FROM ordax_ven.pedido p\n"
    "  JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    "  LEFT JOIN ordax_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido\n"
    "  LEFT JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    " WHERE " PEDIDO_ELEGIVEL
    "   AND c.id_setor_entrega IS NULL\n"
    "   AND COALESCE(p.pedido_plataforma, 0) <> 1\n"
    "   AND (EXISTS (SELECT 1 FROM ordax_ven.parametros pa\n"
    "                 WHERE pa.codigo_empresa = p.codigo_empresa AND pa.pedido_troca_romaneio = 1)\n"
    "        OR NOT EXISTS (SELECT 1 FROM ordax_ven.categoria_pedido cp\n"
    "                        WHERE cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
    "                          AND cp.operacao = 'T'))\n"
    // With "Todos" the row stays with zeros, as the empty sectors do.
    "HAVING count(p.sequencial_pedido) > 0 OR CAST(:TODOS AS numeric) = 1\n"
    "UNION ALL\n"
    // Every active sector, so that the empty ones show.
    "SELECT se.id_setor_entrega, se.descricao, se.codigo_setor_entrega, 0, 0, 0\n"
    "  FROM ordax_ven.setor_entrega se\n"
    " WHERE se.ativo = 1 AND CAST(:TODOS AS numeric) = 1\n"
    ") s\n"
    " GROUP BY s.id_setor_entrega, s.descricao, s.codigo_setor_entrega\n"
    " ORDER BY s.descricao, s.codigo_setor_entrega"};

// :SETOR 0 lists clients without sector. The lateral v works out the value once for both the
// column and the minimum test. With a minimum of 100, an order of 80 passes only if its client has
// exactly one charge species; none or two fail. No row for the agent and species means a minimum
// of 0, and more than one would make the sub-query fail. The COALESCE on situacao_sintegra
// matters: NOT IN on a null would drop the order. Sort keys 6 and 10 are the positions of valor
// and local_entrega, so a new column before them changes the sorting.
const db::Statement kPedidoDisponivel{
    "manifests.planejamento_pedido_disponivel",
    "/*PRG # 4232*/\n"
    "SELECT 0 AS selecionado, p.sequencial_pedido, p.numero_pedido, p.data_emissao, p.data_entrega,\n"
    "       COALESCE(v.valor, 0) AS valor, p.codigo_cliente, c.nome_fantazia, c.nome AS razao_social,\n"
    "       substr(ordax_fin.pkg_cliente__retorna_local_entrega(p.codigo_cliente, "
    "p.sequencial_local_entrega),\n"
    "              1, 200) AS local_entrega,\n"
    "       substr(mf.descricao, 1, 120) AS frete, c.cep,\n"
    "       COALESCE(le.cidade, ci.descricao, c.cidade) AS cidade,\n"
    "       COALESCE(le.bairro, e.bairro, c.bairro) AS bairro,\n"
    "       " TIPO_COMISSAO
    " AS tipo_comissao,\n"
    "       COALESCE(ordax_ven.calcula_peso_itens_pedido(p.sequencial_pedido), 0) AS peso_bruto,\n"
    "       p.data_embarque, COALESCE(se.descricao, 'NÃO DEFINDO') AS setor_entrega,\n"
    "       c.horario_recebimento, " ESPECIE_COBRANCA
    " AS especie_cobranca\n"
    "  FROM ordax_ven.pedido p\n"
    "  JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    "  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega\n"
    "  LEFT JOIN ordax_ven.entidade e ON e.id_entidade = c.id_entidade\n"
    "  LEFT JOIN ordax_fin.cidade ci ON ci.id_cidade = c.id_cidade\n"
    "  LEFT JOIN ordax_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
    "  LEFT JOIN ordax_fis.modalidade_frete_nfe mf ON mf.codigo_modalidade_frete = "
    "p.codigo_modalidade_frete\n"
    "  LEFT JOIN ordax_fin.especie_cobranca ec ON ec.id_especie_cobranca = p.id_especie_cobranca\n"
    "  CROSS JOIN LATERAL (SELECT " VALOR_PEDIDO
    " AS valor) v\n"
    " WHERE " PEDIDO_ELEGIVEL "   AND " JANELA_CLIENTE
    "\n"
    "   AND COALESCE(c.id_setor_entrega, 0) = CAST(:SETOR AS numeric)\n"
    "   AND p.codigo_representante IS NOT NULL AND p.sequencial_tabela_preco IS NOT NULL\n"
    "   AND p.sequencial_condicao_pagamento IS NOT NULL AND p.sequencial_categoria_pedido IS NOT NULL\n"
    "   AND p.id_especie_cobranca IS NOT NULL\n"
    "   AND EXISTS (SELECT 1 FROM ordax_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido)\n"
    "   AND COALESCE(p.situacao_sintegra, ' ') NOT IN ('N', 'B')\n"
    // A clerk whose staff row says so sees only the orders they typed.
    "   AND (p.usuario_digitacao = ordax.usuario_banco()\n"
    "        OR NOT EXISTS (SELECT 1 FROM ordax_rh.funcionario f\n"
    "                        WHERE f.username = ordax.usuario_banco() AND f.visualiza_pedidos_usuario = 1))\n"
    // Below the minimum of the agent's charge species only for a client tied to one species.
    "   AND (COALESCE(v.valor, 0) >= COALESCE((SELECT r.pedido_minimo FROM ordax_fin.especie_cobranca_repres "
    "r\n"
    "                                           WHERE r.codigo_representante = p.codigo_representante\n"
    "                                             AND r.id_especie_cobranca = p.id_especie_cobranca), 0)\n"
    "        OR (SELECT count(*) FROM ordax_fin.especie_cobranca_cliente ecc\n"
    "             WHERE ecc.codigo_cliente = p.codigo_cliente) = 1)\n"
    " ORDER BY se.descricao, p.sequencial_pedido, p.data_emissao, 6, p.codigo_cliente, c.nome_fantazia, 10"};

// Weighs each manifest from its lines still to invoice, in two groups. Products of one per box are
// weighed line by line; larger boxes are summed per material first, as leftovers of several orders
// can fill a box. For 25 units at 10 per box, caixa gives 2 boxes and 5 left over; with a
// single-unit product of 4 kg, caixa_peso makes 2 * 4 + 5 * 4 / 10 = 10. The left joins keep a
// manifest without orders, with zeros. The window narrows weights, counts and value, but not the
// manifests listed or their last loading position. One order in situation 'F' hides the manifest.
const db::Statement kRomaneioPlanejado{
    "manifests.planejamento_romaneio_planejado",
    "/*PRG # 4232*/\n"
    "WITH linha AS (\n"
    // The lines to invoice of the manifests' orders, of clients in the chosen window.
    "  SELECT p.sequencial_romaneio, i.*, pr.quantidade_caixa, pr.codigo_material,\n"
    "         pr.peso_liquido, pr.peso_bruto AS peso_bruto_produto, pr.volume, pr.quantidade_embalagem,\n"
    "         COALESCE(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG' AS kg,\n"
    "         CASE WHEN COALESCE(i.quantidade_peso, 0) <> 0 THEN i.quantidade_peso\n"
    "              WHEN CASE WHEN i.modo_embarque = 'L' THEN i.expedido = 1\n"
    "                        ELSE COALESCE(i.quantidade_peso, 0) <> 0 END THEN COALESCE(i.quantidade_peso, "
    "0)\n"
    "              WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade\n"
    "              ELSE i.quantidade * COALESCE(pr.peso_liquido, 0) END AS bruto\n"
    "    FROM ordax_ven.romaneio r\n"
    "    JOIN ordax_ven.pedido p ON p.sequencial_romaneio = r.sequencial_romaneio\n"
    "    JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    "    JOIN ordax_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido\n"
    "    JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "   WHERE r.codigo_empresa = CAST(:EMPRESA AS numeric)\n"
    "     AND CAST(r.data AS date) = CAST(:DATA_BASE AS date)\n"
    "     AND COALESCE(p.situacao, 'A') <> 'C' AND " JANELA_CLIENTE
    "\n"
    "     AND COALESCE(i.quantidade_faturar, 0) > 0),\n"
    "unitario AS (\n"
    // Products one per box: shipped lines by what was weighed, the others by the product.
    "  SELECT sequencial_romaneio, bruto AS peso_bruto,\n"
    "         CASE WHEN expedido = 1 THEN\n"
    "                CASE WHEN COALESCE(quantidade_peso, 0) > 0 THEN quantidade_peso\n"
    "                     WHEN tipo_unidade_medida = 'U'\n"
    "                       THEN quantidade * COALESCE(peso_medio_estoque, peso_liquido, 0)\n"
    "                     ELSE quantidade END\n"
    "              WHEN tipo_unidade_medida = 'P' THEN quantidade\n"
    "              WHEN kg THEN quantidade * COALESCE(peso_liquido, 0)\n"
    "              ELSE quantidade * COALESCE(peso_liquido, 0) / COALESCE(NULLIF(quantidade_embalagem, 0), "
    "1)\n"
    "         END AS peso_liquido,\n"
    "         CASE WHEN expedido = 1 THEN COALESCE(quantidade_peso, 0) * COALESCE(volume, 0)\n"
    "              WHEN tipo_unidade_medida = 'P' THEN quantidade * COALESCE(volume, 0)\n"
    "              WHEN kg THEN quantidade * COALESCE(peso_bruto_produto, 0) * COALESCE(volume, 0)\n"
    "              ELSE quantidade * COALESCE(peso_bruto_produto, 0) / COALESCE(NULLIF(quantidade_embalagem, 0), 1)\n"
    "                   * COALESCE(volume, 0)\n"
    "         END AS volume_m3\n"
    "    FROM linha WHERE quantidade_caixa = 1),\n"
    "caixa AS (\n"
    // Products of several units per box: the whole boxes and the units left over, weighed as the
    // single-unit product of the same material.
    "  SELECT l.sequencial_romaneio, l.quantidade_caixa, l.codigo_material,\n"
    "         trunc(sum(l.quantidade_faturar) / l.quantidade_caixa) AS caixas,\n"
    "         (sum(l.quantidade_faturar) / l.quantidade_caixa - trunc(sum(l.quantidade_faturar) / "
    "l.quantidade_caixa))\n"
    "           * l.quantidade_caixa AS sobra\n"
    "    FROM linha l WHERE l.quantidade_caixa > 1\n"
    "   GROUP BY l.sequencial_romaneio, l.quantidade_caixa, l.codigo_material),\n"
    "caixa_peso AS (\n"
    "  SELECT k.sequencial_romaneio,\n"
    "         CASE WHEN k.caixas > 0 THEN k.caixas ELSE 0 END * u.peso_bruto\n"
    "           + CASE WHEN k.sobra > 0 THEN k.sobra ELSE 0 END * u.peso_bruto / k.quantidade_caixa AS "
    "peso_bruto,\n"
    "         CASE WHEN k.caixas > 0 THEN k.caixas ELSE 0 END * u.peso_liquido\n"
    "           + CASE WHEN k.sobra > 0 THEN k.sobra ELSE 0 END * u.peso_liquido / k.quantidade_caixa AS "
    "peso_liquido,\n"
    "         CASE WHEN k.caixas > 0 THEN k.caixas ELSE 0 END * u.volume\n"
    "           + CASE WHEN k.sobra > 0 THEN k.sobra ELSE 0 END * u.volume / k.quantidade_caixa AS "
    "volume_m3\n"
    "    FROM caixa k\n"
    "    CROSS JOIN LATERAL (SELECT COALESCE(pu.peso_bruto, 0) AS peso_bruto,\n"
    "                               COALESCE(pu.peso_liquido, 0) AS peso_liquido, COALESCE(pu.volume, 0) AS "
    "volume\n"
    "                          FROM ordax_ven.produto pu\n"
    "                         WHERE pu.codigo_material = k.codigo_material AND pu.quantidade_caixa = 1\n"
    "                         ORDER BY pu.sequencial_produto LIMIT 1) u),\n"
    "peso AS (\n"
    "  SELECT sequencial_romaneio, sum(peso_bruto) AS peso_bruto, sum(peso_liquido) AS peso_liquido,\n"
    "         sum(volume_m3) AS volume_m3\n"
    "    FROM (SELECT * FROM unitario UNION ALL SELECT * FROM caixa_peso) g\n"
    "   GROUP BY sequencial_romaneio)\n"
    "SELECT x.*, x.capacidade_carga - x.peso_bruto AS capacidade_disponivel,\n"
    "       x.capacidade_m3 - x.volume_m3 AS capacidade_disponivel_m3\n"
    "  FROM (\n"
    "SELECT r.sequencial_romaneio, r.data_saida, CAST(r.data AS date) AS data, r.observacoes,\n"
    "       substr(r.observacoes, 1, 120) AS descricao,\n"
    "       COALESCE(q.quantidade_total, 0) AS quantidade_total,\n"
    "       COALESCE(q.quantidade_entregas, 0) AS quantidade_entregas,\n"
    "       COALESCE(q.valor_total, 0) AS valor_total,\n"
    "       COALESCE(CASE r.tipo_transporte WHEN 'PR' THEN COALESCE(eq.capacidade_carga, "
    "t.capacidade_carga)\n"
    "                                       WHEN 'TE' THEN t.capacidade_carga END, 0) AS capacidade_carga,\n"
    "       COALESCE(CASE r.tipo_transporte WHEN 'PR' THEN COALESCE(eq.capacidade_m3, t.capacidade_m3)\n"
    "                                       WHEN 'TE' THEN t.capacidade_m3 END, 0) AS capacidade_m3,\n"
    "       COALESCE(w.peso_bruto, 0) AS peso_bruto, COALESCE(w.peso_liquido, 0) AS peso_liquido,\n"
    "       COALESCE(w.volume_m3, 0) AS volume_m3,\n"
    "       COALESCE((SELECT max(p.ordem_carregamento) FROM ordax_ven.pedido p\n"
    "                  WHERE p.sequencial_romaneio = r.sequencial_romaneio), 0) AS ordem_carregamento\n"
    "  FROM ordax_ven.romaneio r\n"
    "  LEFT JOIN ordax_fro.equipamento eq ON eq.codigo_equipamento = r.codigo_veiculo\n"
    "  LEFT JOIN ordax_ven.transportadora t ON t.sequencial_transportadora = r.sequencial_transportadora\n"
    "  LEFT JOIN peso w ON w.sequencial_romaneio = r.sequencial_romaneio\n"
    "  LEFT JOIN LATERAL (\n"
    "    SELECT count(DISTINCT p.sequencial_pedido) AS quantidade_total,\n"
    "           count(DISTINCT p.codigo_cliente) AS quantidade_entregas,\n"
    "           sum(CASE WHEN i.expedido = 1 THEN\n"
    "                      CASE WHEN i.tipo_unidade_medida = 'U'\n"
    "                                AND COALESCE(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'\n"
    "                             THEN COALESCE(NULLIF(i.quantidade_peso, 0), i.quantidade * "
    "COALESCE(pr.peso_bruto, 0))\n"
    "                           WHEN i.tipo_unidade_medida = 'U'\n"
    "                             THEN COALESCE(NULLIF(i.quantidade_expedido, 0), i.quantidade)\n"
    "                           ELSE COALESCE(NULLIF(i.quantidade_peso, 0), i.quantidade) END\n"
    "                    WHEN i.tipo_unidade_medida = 'U'\n"
    "                         AND COALESCE(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'\n"
    "                      THEN i.quantidade * COALESCE(pr.peso_bruto, 0)\n"
    "                    ELSE i.quantidade END * i.valor_unitario) AS valor_total\n"
    "      FROM ordax_ven.pedido p\n"
    "      JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    "      JOIN ordax_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido\n"
    "      LEFT JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "     WHERE p.sequencial_romaneio = r.sequencial_romaneio\n"
    "       AND COALESCE(p.situacao, 'A') <> 'C' AND " JANELA_CLIENTE
    ") q ON true\n"
    " WHERE r.codigo_empresa = CAST(:EMPRESA AS numeric)\n"
    "   AND CAST(r.data AS date) = CAST(:DATA_BASE AS date)\n"
    "   AND COALESCE(r.situacao, 'A') <> 'C'\n"
    "   AND NOT EXISTS (SELECT 1 FROM ordax_ven.pedido p\n"
    "                    WHERE p.sequencial_romaneio = r.sequencial_romaneio AND p.situacao = 'F')\n"
    ") x\n"
    " ORDER BY x.sequencial_romaneio"};

// Applies neither window nor situation, so it can list orders that kRomaneioPlanejado leaves out
// of its totals. qdte_expedido counts the lots of the whole manifest, not of the order: it is the
// same on every row, and above 0 once a line of the load has a lot. Orders without a loading
// position sort as 9999, so positions 2, 0, 1 come out as 1, 2, 0. Sort keys 6 and 11 are valor
// and local_entrega by position. The address comes whole from the delivery place when there is
// one, else from the client: 'Rua A - 10 ,Santos'.
const db::Statement kPedidoRomaneioPlanejado{
    "manifests.planejamento_pedido_romaneio_planejado",
    "/*PRG # 4232*/\n"
    "SELECT 0 AS selecionado, p.ordem_carregamento, p.sequencial_pedido, p.numero_pedido, p.data_emissao,\n"
    "       COALESCE(v.valor, 0) AS valor, p.codigo_cliente, c.nome AS razao_social, c.nome_fantazia, c.cep,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NOT NULL\n"
    "              THEN concat(le.endereco, ' - ', le.numero, ' ,', le.cidade)\n"
    "            ELSE concat(c.endereco, ' - ', c.numero, ' ,', COALESCE(ci.descricao, c.cidade)) END\n"
    "         AS local_entrega,\n"
    "       substr(mf.descricao, 1, 120) AS frete,\n"
    "       COALESCE(le.cidade, ci.descricao, c.cidade) AS cidade,\n"
    "       COALESCE(le.bairro, e.bairro, c.bairro) AS bairro,\n"
    "       COALESCE(ordax_ven.calcula_peso_itens_pedido(p.sequencial_pedido), 0) AS peso_pedido,\n"
    "       c.horario_recebimento, " ESPECIE_COBRANCA
    " AS especie_cobranca,\n"
    "       (SELECT count(*) FROM ordax_ven.item_pedido_lote l\n"
    "          JOIN ordax_ven.item_pedido il ON il.sequencial_item_pedido = l.sequencial_item_pedido\n"
    "          JOIN ordax_ven.pedido pl ON pl.sequencial_pedido = il.sequencial_pedido\n"
    "         WHERE pl.sequencial_romaneio = p.sequencial_romaneio) AS qdte_expedido\n"
    "  FROM ordax_ven.pedido p\n"
    "  JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    "  LEFT JOIN ordax_ven.entidade e ON e.id_entidade = c.id_entidade\n"
    "  LEFT JOIN ordax_fin.cidade ci ON ci.id_cidade = c.id_cidade\n"
    "  LEFT JOIN ordax_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
    "  LEFT JOIN ordax_fis.modalidade_frete_nfe mf ON mf.codigo_modalidade_frete = "
    "p.codigo_modalidade_frete\n"
    "  LEFT JOIN ordax_fin.especie_cobranca ec ON ec.id_especie_cobranca = p.id_especie_cobranca\n"
    "  CROSS JOIN LATERAL (SELECT " VALOR_PEDIDO
    " AS valor) v\n"
    " WHERE p.codigo_empresa = CAST(:EMPRESA AS numeric)\n"
    "   AND p.sequencial_romaneio = CAST(:ROMANEIO AS numeric)\n"
    " ORDER BY CASE WHEN COALESCE(p.ordem_carregamento, 0) = 0 THEN 9999 ELSE p.ordem_carregamento END,\n"
    "          p.numero_pedido, p.data_emissao, 6, p.codigo_cliente, 11"};

// The sequence gives the number, so two clerks creating manifests at once get different ones, and
// a rolled-back insert leaves a gap. The number is not handed back; currval on the same connection
// reads it afterwards. The manifest's date is the current one whatever :data_saida says, so
// kRomaneioPlanejado finds the new manifest with today as :DATA_BASE, not with the departure date.
// It starts without orders; kAtribuiPedidoPlanejado adds them and gives the first one position 1.
const db::Statement kGeraRomaneioSetor{
    "manifests.planejamento_gera_romaneio_setor",
    "/*PRG # 4232*/\n"
    "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida, usuario_visto,\n"
    "       id_setor_entrega, liberado, observacoes, codigo_modalidade_frete)\n"
    "VALUES (nextval('ordax_ven.sq_romaneio'), :empresa, ordax.sysdate(), :data_saida,\n"
    "        ordax.usuario_banco(), :setor, 1, :observacoes, 0)"};

// Only while the order is still on no manifest: the assignment service has checked it under lock.
// The order goes after the manifest's last one as it stands now: the service holds the manifest
// locked, so two clerks adding at once never share a position.
const db::Statement kAtribuiPedidoPlanejado{
    "manifests.planejamento_atribui_pedido",
    "/*PRG # 4232*/\n"
    "UPDATE ordax_ven.pedido SET sequencial_romaneio = :romaneio,\n"
    "       ordem_carregamento = (SELECT COALESCE(max(o.ordem_carregamento), 0) + 1 FROM ordax_ven.pedido o\n"
    "                              WHERE o.sequencial_romaneio = :romaneio)\n"
    " WHERE sequencial_pedido = :pedido AND sequencial_romaneio IS NULL"};

// The condition on :romaneio guards against a stale screen: if the order has meanwhile gone to
// another manifest, no row changes and it stays there. Clearing sequencial_romaneio is what makes
// the order eligible again, as long as it meets the other conditions of PEDIDO_ELEGIVEL. The
// orders that remain keep their positions: taking 2 out of 1, 2, 3 leaves 1 and 3, and the next
// order attached gets 4, the highest plus 1.
const db::Statement kRemovePedidoPlanejado{
    "manifests.planejamento_remove_pedido",
    "/*PRG # 4232*/\n"
    "UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = 0\n"
    " WHERE sequencial_pedido = :pedido AND sequencial_romaneio = :romaneio"};

// Replaces the whole note. kRomaneioPlanejado returns it in full as observacoes and cut to 120
// characters as descricao, so the text to edit and save must come from observacoes: a note of 200
// characters saved back from descricao would lose its last 80.
const db::Statement kDescricaoRomaneio{
    "manifests.planejamento_descricao_romaneio",
    "/*PRG # 4232*/\n"
    "UPDATE ordax_ven.romaneio SET observacoes = :observacoes WHERE sequencial_romaneio = :romaneio"};

// The '<Todas>' entry carries code 0, the value that makes JANELA_CLIENTE accept every client, so
// the chosen code can be bound to :JANELA as it is. The first SELECT of the union names the
// columns for both. A window whose ativo is null counts as inactive and is left out. Wrapping the
// union as j lets a condition or sorting added at the end apply to '<Todas>' as well as to the
// table's rows.
const db::Statement kJanelas{
    "manifests.planejamento_janelas",
    "/*PRG # 4232*/\n"
    "SELECT * FROM (SELECT CAST('<Todas>' AS varchar) AS \"Descrição\", 0 AS \"Código\"\n"
    "               UNION ALL\n"
    "               SELECT descricao, id_janela_entrega FROM ordax_ven.janela_entrega\n"
    "                WHERE COALESCE(ativo, 0) = 1) j"};
// Uses the same test for active windows as kJanelas, so a window switched off since it was chosen
// gives no row. '<Todas>' is made up in kJanelas and not read from the table, so its name must not
// be looked up here; the caller has to cope with an empty result.
const db::Statement kDescricaoJanela{"manifests.planejamento_descricao_janela",
                                     "/*PRG # 4232*/\n"
                                     "SELECT descricao FROM ordax_ven.janela_entrega\n"
                                     " WHERE id_janela_entrega = :janela AND COALESCE(ativo, 0) = 1"};

}  // namespace ordax::manifests::planejamento
