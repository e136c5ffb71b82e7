/*
 * Builds the SQL text behind the load-assembly dialogs and wraps the finished texts as named
 * statements. One row builder, linhaPedido, yields the same order columns for the candidate lists,
 * for a manifest's own load and for the billing-date criterion, so a column changed there changes
 * in each of them. A candidate query is put together in a fixed order: sqlCandidatos leaves its
 * outer WHERE open, condicaoCriterio's text is appended to it, and ordemCandidatos closes it. The
 * outer alias V is the contract between those three pieces. The sector list and the attach by
 * sector start from one shared set of orders. Smaller statements cover routing, shipped orders and
 * renumbering of the loading order.
 */
#include "manifests/montagem_carga_sql.h"

namespace ordax::manifests::montagem {

namespace {

// Orders without lines join a list only under this billing method.
const char* const kMetodoD = "(SELECT calculo_faturamento FROM ordax.config_ordax LIMIT 1) = 'METODO_D'";

// The day a billing preference names (the order's column is text).
const char* const kPreferencia = "ordax_ven.data_preferencia_faturamento(p.preferencia_faturamento)";

// Per order, over its lines: value (a line labelled 'CANCELADO' is worth nothing, as in every other
// total of the order), gross weight, packages, how many lines and how many shipped.
const char* const kTotaisLinhas =
    "count(*) AS linhas, count(*) FILTER (WHERE x.expedido > 0) AS linhas_expedidas,\n"
    "           COALESCE(sum(x.valor), 0) AS valor_total, COALESCE(sum(x.peso), 0) AS peso_bruto,\n"
    "           COALESCE(sum(x.volume), 0) AS total_volume\n";
// One line's figures (alias i, with its product pr), for kTotaisLinhas over alias x.
const char* const kValoresLinha =
    "SELECT i.sequencial_pedido, CASE WHEN COALESCE(i.rotulo, ' ') = 'CANCELADO' THEN 0 ELSE COALESCE(\n"
    "                   CASE WHEN i.expedido = 1 THEN\n"
    "                          CASE WHEN i.tipo_unidade_medida = 'U' THEN\n"
    "                                 CASE WHEN k.kg THEN COALESCE(NULLIF(i.quantidade_peso, 0),\n"
    "                                                              COALESCE(i.quantidade, 0) * COALESCE(pr.peso_liquido, 0))\n"
    "                                      ELSE COALESCE(NULLIF(i.quantidade_expedido, 0), COALESCE(i.quantidade, 0)) END\n"
    "                               ELSE COALESCE(NULLIF(i.quantidade_peso, 0), COALESCE(i.quantidade, 0)) END\n"
    "                        WHEN i.tipo_unidade_medida = 'U' AND k.kg\n"
    "                          THEN COALESCE(i.quantidade, 0) * COALESCE(pr.peso_liquido, 0)\n"
    "                        ELSE COALESCE(i.quantidade, 0) END * i.valor_unitario, 0) END AS valor,\n"
    "                   CASE WHEN i.tipo_unidade_medida = 'P' THEN COALESCE(i.quantidade_faturar, 0)\n"
    "                        WHEN k.kg THEN COALESCE(pr.peso_bruto, 0) * COALESCE(i.quantidade_faturar, 0)\n"
    "                        ELSE COALESCE(pr.peso_bruto, 0) / COALESCE(NULLIF(pr.quantidade_embalagem, 0), 1)\n"
    "                             * COALESCE(i.quantidade_faturar, 0) END AS peso,\n"
    "                   CASE WHEN i.tipo_unidade_medida = 'P'\n"
    "                          THEN COALESCE(round(COALESCE(i.quantidade_faturar, 0) / NULLIF(pr.peso_bruto, 0)), 0)\n"
    "                        WHEN k.kg THEN COALESCE(i.quantidade_faturar, 0)\n"
    "                        ELSE COALESCE(i.quantidade_faturar, 0) / COALESCE(NULLIF(pr.quantidade_embalagem, 0), 1)\n"
    "                   END AS volume,\n"
    "                   COALESCE(i.quantidade_expedido, 0) AS expedido\n"
    "              FROM ordax_ven.item_pedido i\n"
    "              LEFT JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "             CROSS JOIN LATERAL (SELECT COALESCE(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG' AS kg) k\n";

// The lines' totals of order p as l. Without `pedidosDasLinhas`, one order at a time (a list of a
// few orders: one manifest's load, the re-deliveries). With it, a condition on alias pl that takes
// at least the list's orders: their lines are totalled in one pass and joined, which is what a list
// of thousands of waiting orders needs (the planner hashes them, or looks a few up by key).
std::string totaisLinhas(const std::string& pedidosDasLinhas) {
    // An aggregate without GROUP BY returns one row even over nothing, so the CROSS JOIN keeps an
    // order without lines and gives it linhas = 0 and zero sums. The WHERE ties the lines to p,
    // which is why this text has to follow the FROM that introduces p. For a 'U' line not in KG,
    // with 24 to invoice, 12 per package and a package weight of 12, the weight is 12 / 12 * 24 =
    // 24 and the packages are 24 / 12 = 2.
    if (pedidosDasLinhas.empty())
        return std::string("  CROSS JOIN LATERAL (\n    SELECT ") + kTotaisLinhas + "      FROM (" + kValoresLinha +
               "             WHERE i.sequencial_pedido = p.sequencial_pedido) x) l\n";
    // Here the totals are grouped, so an order without lines has no row in lt; the LEFT JOIN keeps
    // the order and the lateral after it turns the missing figures into zeros under the same alias
    // l. An order that pedidosDasLinhas fails to cover looks exactly the same, as if it had no
    // lines. Whoever narrows that condition must therefore keep it at least as wide as the list's
    // own WHERE, or orders silently drop out or turn into 'P'.
    return std::string("  LEFT JOIN (\n    SELECT x.sequencial_pedido, ") + kTotaisLinhas + "      FROM (" +
           kValoresLinha +
           "              JOIN ordax_ven.pedido pl ON pl.sequencial_pedido = i.sequencial_pedido\n"
           "             WHERE " + pedidosDasLinhas + ") x\n"
           "     GROUP BY x.sequencial_pedido) lt ON lt.sequencial_pedido = p.sequencial_pedido\n"
           // An order without lines counts none.
           "  CROSS JOIN LATERAL (SELECT COALESCE(lt.linhas, 0) AS linhas,\n"
           "                             COALESCE(lt.linhas_expedidas, 0) AS linhas_expedidas,\n"
           "                             COALESCE(lt.valor_total, 0) AS valor_total,\n"
           "                             COALESCE(lt.peso_bruto, 0) AS peso_bruto,\n"
           "                             COALESCE(lt.total_volume, 0) AS total_volume) l\n";
}

// The holidays of city `codigo` (CIDADE.CODIGO; every city when empty) placed in every year the
// delivery window [:data_saida, :data_saida + `dias`] touches; a day that a year lacks (29 February)
// is skipped.
std::string feriadosNaJanela(const std::string& codigo, const std::string& dias) {
    // The cast fixes the parameter's type as a date, which adding a number of days and extracting
    // the year both rely on.
    const std::string inicio = "CAST(:data_saida AS date)";
    // Missing days count as 0, which leaves a window of the departure day alone.
    const std::string fim = "(" + inicio + " + CAST(COALESCE(" + dias + ", 0) AS integer))";
    // The day is reached by adding dia - 1 to the first of the month, because make_date would
    // raise an error for 29 February in a common year. In 2023 that sum gives 1 March, whose month
    // is not f.mes, so the row is dropped. The series of years covers a window across New Year:
    // leaving on 28/12/2024 with 10 days, a 1 January holiday is tried in 2024 and 2025, and only
    // 01/01/2025 lies inside. Both ends of the window count. The text in codigo follows an equals
    // sign, so it may also be an ANY (...) sub-query.
    return "SELECT f.id_cidade, d.dia, f.descricao FROM ordax_ven.feriado_cidade f\n"
           "   CROSS JOIN LATERAL generate_series(CAST(extract(year FROM " + inicio + ") AS integer),\n"
           "                                      CAST(extract(year FROM " + fim + ") AS integer)) a(ano)\n"
           "   CROSS JOIN LATERAL (SELECT make_date(a.ano, CAST(f.mes AS integer), 1)\n"
           "                              + CAST(f.dia - 1 AS integer) AS dia) d\n"
           "  WHERE " + (codigo.empty() ? std::string() : "f.id_cidade = " + codigo + " AND ") +
           "extract(month FROM d.dia) = f.mes\n"
           "    AND d.dia BETWEEN " + inicio + " AND " + fim;
}

// How many holidays each city (FERIADOS by ID_CIDADE, CIDADE.CODIGO) has in the delivery window of
// each company's longest delivery (DIAS, 0 for a company without settings): every city's holidays
// counted once for the whole list.
std::string feriadosPorCidade() {
    // UNION without ALL leaves each number of days once, so companies with equal settings share a
    // count, and the extra 0 serves orders whose company has no settings row. Grouping by days and
    // city gives linhaPedido at most one row to join per order, so the join can't multiply orders.
    // A city without holidays in the window has no row here and becomes 0 there.
    return "SELECT dj.dias, fj.id_cidade, count(*) AS feriados\n"
           "               FROM (SELECT COALESCE(dias_maximo_entrega, 0) AS dias FROM ordax_ven.parametros\n"
           "                     UNION SELECT 0) dj\n"
           "              CROSS JOIN LATERAL (" + feriadosNaJanela("", "dj.dias") + ") fj\n"
           "              GROUP BY dj.dias, fj.id_cidade";
}

// The order row: every list shows these columns. `extra` adds columns, `juncao` joins;
// `pedidosDasLinhas` as totaisLinhas takes it. The sector position and the holidays are joins over
// their small tables, not a sub-query per order.
std::string linhaPedido(const std::string& extra, const std::string& juncao, bool comBairro = true,
                        const std::string& pedidosDasLinhas = {}) {
    // situacao_derivada shows 'P' for an order, unless its state is 'C', when it has no lines, is
    // worth less than the minimum of its representative and billing kind, or has situacao_sintegra
    // 'N'. With a minimum of 500, an active order worth 450 reads 'P' and one worth 500 reads 'A'.
    // Without a minimum on file the comparison is null and doesn't count against the order. The
    // text ends right after the joins, with the totals last, so callers append their own WHERE and
    // may test p, pa, cat and l in it.
    return "SELECT p.sequencial_pedido, p.numero_pedido, p.data_chegada, p.codigo_empresa,\n"
           "       COALESCE(" + std::string(kPreferencia) + ", CAST(p.data_entrega AS date)) AS preferencia_faturamento,\n"
           "       c.codigo_cliente, c.cgc, c.nome AS razao_social, c.nome_fantazia, c.horario_recebimento,\n"
           "       c.id_setor_entrega, se.codigo_setor_entrega, se.descricao AS descricao_setor_entrega,\n"
           "       se.descricao AS setor_entrega,\n"
           "       CASE WHEN le.sequencial_local_entrega IS NOT NULL\n"
           "            THEN concat_ws(' ', le.endereco, le.numero) ELSE concat_ws(' ', c.endereco, c.numero) END\n"
           "         AS endereco,\n" +
           (comBairro ? "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.bairro ELSE c.bairro END AS bairro,\n"
                      : "       CAST(NULL AS varchar) AS bairro,\n") +
           "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN COALESCE(cle.descricao, le.cidade)\n"
           "            ELSE cc.descricao END AS cidade,\n"
           "       cc.codigo AS codigo_cidade, ce.codigo AS codigo_cidade_entrega,\n"
           "       CASE WHEN le.sequencial_local_entrega IS NULL THEN 0 ELSE le.sequencial_local_entrega END\n"
           "         AS local_entrega,\n"
           "       sec.ordem,\n"
           "       sv.sequencial_setor_venda, sv.nome AS setor_venda, rsv.razao_social AS representante,\n"
           "       p.codigo_representante, p.sequencial_regiao_venda, p.sequencial_categoria_pedido,\n"
           "       cat.faturamento_antecipado,\n"
           "       CASE WHEN COALESCE(p.reentrega, 0) = 1 THEN 'Sim' ELSE 'Não' END AS descricao_reentrega,\n"
           "       p.observacao, p.observacao_nota, p.situacao, p.sequencial_romaneio,\n"
           "       l.valor_total, l.peso_bruto, l.total_volume, l.linhas,\n"
           "       COALESCE(fer.feriados, 0) AS feriado_cidade,\n"
           "       CASE WHEN COALESCE(p.situacao, ' ') <> 'C'\n"
           "             AND (l.linhas = 0 OR l.valor_total < ecr.pedido_minimo OR p.situacao_sintegra = 'N')\n"
           "            THEN 'P' ELSE p.situacao END AS situacao_derivada" +
           extra +
           "\n  FROM ordax_ven.pedido p\n"
           "  LEFT JOIN ordax_ven.parametros pa ON pa.codigo_empresa = p.codigo_empresa\n"
           "  LEFT JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
           "  LEFT JOIN ordax_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
           "        AND le.codigo_cliente = p.codigo_cliente\n"
           "  LEFT JOIN ordax_fin.cidade cle ON cle.id_cidade = le.id_cidade\n"
           "  LEFT JOIN ordax_fin.cidade cc ON cc.id_cidade = c.id_cidade\n"
           "  LEFT JOIN ordax_fin.cidade ce ON ce.id_cidade = COALESCE(le.id_cidade, c.id_cidade)\n"
           "  LEFT JOIN (SELECT id_setor_entrega, id_cidade, min(ordem) AS ordem FROM ordax_ven.setor_entrega_cidade\n"
           "              GROUP BY id_setor_entrega, id_cidade) sec\n"
           "         ON sec.id_setor_entrega = c.id_setor_entrega AND sec.id_cidade = c.id_cidade\n"
           "  LEFT JOIN (" + feriadosPorCidade() + ") fer\n"
           "         ON fer.dias = COALESCE(pa.dias_maximo_entrega, 0) AND fer.id_cidade = ce.codigo\n"
           "  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega\n"
           "  LEFT JOIN ordax_fin.regiao_venda rv ON rv.sequencial_regiao_venda = p.sequencial_regiao_venda\n"
           "  LEFT JOIN ordax_fin.setor_venda sv ON sv.sequencial_setor_venda = rv.sequencial_setor_venda\n"
           "  LEFT JOIN ordax_fin.representante rsv ON rsv.codigo_representante = sv.codigo_representante\n"
           "  LEFT JOIN ordax_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
           "  LEFT JOIN ordax_fin.especie_cobranca_repres ecr ON ecr.codigo_representante = p.codigo_representante\n"
           "        AND ecr.id_especie_cobranca = p.id_especie_cobranca\n" +
           juncao + totaisLinhas(pedidosDasLinhas);
}

// Every candidate list: the manifest's company, exchange orders only where the company takes
// them on manifests, never an order of the sales platform.
const char* const kRegrasCandidato =
    "   AND p.codigo_empresa = :codigo_empresa\n"
    "   AND (COALESCE(pa.pedido_troca_romaneio, 0) = 1 OR COALESCE(cat.operacao, ' ') <> 'T')\n"
    "   AND COALESCE(p.pedido_plataforma, 0) <> 1\n";

// The two layers exist because WHERE can't see aliases of its own SELECT. Inside R,
// condicaoExterna can test computed columns such as situacao_derivada; outside, V carries an
// always-true WHERE so that any number of "AND V...." conditions can be appended without checking
// whether one is already there. Conditions go on first and the ORDER BY last.
std::string embrulha(const std::string& linhas, const std::string& condicaoExterna) {
    return "SELECT /*PRG #4712*/ * FROM (\nSELECT * FROM (\n" + linhas + ") R WHERE " + condicaoExterna +
           "\n) V WHERE 1 = 1";
}

}  // namespace

// Tells which candidate lists name :sequencial_romaneio, the manifest being assembled. The other
// two don't have that parameter, while all four need :codigo_empresa and, for the holiday count,
// :data_saida. Keep this in step with the WHERE texts in sqlCandidatos.
bool usaRomaneio(Lista lista) {
    return lista == Lista::OutrosRomaneios || lista == Lista::Reentregas;
}

// Returns the list's query without sorting, open for further conditions on V. The inner WHERE
// tests stored columns and line totals, and the second argument of embrulha tests the derived
// state. A value outside the enumeration gives an empty text.
std::string sqlCandidatos(Lista lista) {
    switch (lista) {
        case Lista::Estrita:
            // The condition on pl repeats the list's own limits on manifest and company, so the
            // lines of every listed order are totalled. Asking for a derived 'A' also asks for a
            // stored 'A', since the derived state is either 'P' or the stored one; orders below
            // their minimum stay out.
            return embrulha(linhaPedido("", "", true,
                                        "pl.sequencial_romaneio IS NULL AND pl.codigo_empresa = :codigo_empresa") +
                                " WHERE p.sequencial_romaneio IS NULL AND l.linhas > 0\n" + kRegrasCandidato,
                            "R.situacao_derivada = 'A'");
        case Lista::Ampla:
            // Wider than the strict list in three ways: an order whose manifest is its
            // sequencial_romaneio_antecipado still qualifies, an order without lines qualifies
            // under 'METODO_D' while it is on no manifest, and the derived state isn't tested, so
            // an order below its minimum appears, marked 'P'. An active order outside the pl
            // condition would show linhas = 0, but it is on another manifest and the branch for
            // orders without lines refuses it. The district is left null here, though the column
            // stays so the row keeps its shape.
            return embrulha(linhaPedido("", "", false,
                                        "pl.situacao = 'A' AND pl.codigo_empresa = :codigo_empresa\n"
                                        "               AND (pl.sequencial_romaneio IS NULL\n"
                                        "                    OR pl.sequencial_romaneio = pl.sequencial_romaneio_antecipado)") +
                                " WHERE p.situacao = 'A'\n"
                                "   AND ((l.linhas > 0 AND (p.sequencial_romaneio IS NULL\n"
                                "                           OR p.sequencial_romaneio = p.sequencial_romaneio_antecipado))\n"
                                "        OR (l.linhas = 0 AND p.sequencial_romaneio IS NULL AND " +
                                kMetodoD + "))\n" + kRegrasCandidato,
                            "1 = 1");
        case Lista::OutrosRomaneios:
            // A single line with a shipped quantity keeps the order where it is: linhas_expedidas
            // must be 0. An order without lines passes that test too, but its derived state is 'P'
            // and the outer condition removes it. The added romaneio column is the one
            // ordemCandidatos sorts by. With a null :sequencial_romaneio the inequality is never
            // true and the list is empty.
            return embrulha(linhaPedido(",\n       p.sequencial_romaneio AS romaneio", "") +
                                " WHERE p.situacao = 'A' AND p.sequencial_romaneio IS NOT NULL\n"
                                "   AND p.sequencial_romaneio <> :sequencial_romaneio AND l.linhas_expedidas = 0\n" +
                                kRegrasCandidato,
                            "R.situacao_derivada = 'A'");
        case Lista::Reentregas:
            // The join gives a row per 'R' bulletin of the order, and NOT EXISTS removes a
            // bulletin that already has a delivery-control row for that order, so the same return
            // isn't offered twice. The manifest compared is the earlier one when it is recorded,
            // otherwise the present one: an order on manifest 40 with no earlier manifest isn't
            // offered to manifest 40. The outer test asks for 'F', so an invoiced order whose
            // derived state is 'P' stays out as well.
            return embrulha(
                linhaPedido(",\n       b.id_boletim_ocorrencia_dev",
                            "  JOIN ordax_ven.boletim_ocorrencia_dev b ON b.sequencial_pedido = p.sequencial_pedido\n"
                            "        AND b.codigo_empresa = p.codigo_empresa AND b.operacao = 'R'\n") +
                    " WHERE p.situacao = 'F' AND l.linhas > 0 AND p.sequencial_romaneio IS NOT NULL\n"
                    "   AND COALESCE(p.sequencial_romaneio_anterior, p.sequencial_romaneio) <> :sequencial_romaneio\n"
                    "   AND NOT EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce2\n"
                    "                    WHERE ce2.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev\n"
                    "                      AND ce2.sequencial_pedido = p.sequencial_pedido)\n" +
                    kRegrasCandidato,
                "R.situacao_derivada = 'F'");
    }
    return {};
}

// Goes after the last appended condition. V.romaneio exists in the one list that sorts by it, so
// the choice can't be swapped freely. The opening "\n ORDER BY" is also the exact text sqlFeriados
// searches for when it strips a list's sorting; a change of spacing here would defeat that search.
std::string ordemCandidatos(Lista lista) {
    return lista == Lista::OutrosRomaneios ? "\n ORDER BY V.romaneio, V.numero_pedido, V.data_chegada DESC"
                                           : "\n ORDER BY V.data_chegada DESC, V.numero_pedido";
}

namespace {

// A re-delivery on the manifest: the bulletin of its latest pending delivery-control row for the
// manifest it travels on now (an order that came back twice has a row for each trip).
const char* const kBoletimPendente =
    "(SELECT b.id_boletim_ocorrencia_dev FROM ordax_ven.boletim_ocorrencia_dev b\n"
    "   JOIN ordax_ven.controle_pedido_entregas cpe ON cpe.id_boletim_ocorrencia_dev = "
    "b.id_boletim_ocorrencia_dev\n"
    "        AND cpe.sequencial_pedido = p.sequencial_pedido\n"
    "  WHERE b.sequencial_pedido = p.sequencial_pedido AND b.operacao = 'R' AND cpe.situacao = 'P'\n"
    "    AND cpe.sequencial_romaneio_reentrega = p.sequencial_romaneio\n"
    "  ORDER BY cpe.id_controle DESC LIMIT 1)";

// The query of one manifest's load, used whole by kCarga and as a sub-query by kCargaTransbordo.
// Besides the manifest it needs :data_saida for the holidays and :ordem_carregamento_romaneio for
// the direction of the sorting.
std::string sqlCarga() {
    // Active orders belong to the load as they are; an 'F' order belongs only without lines under
    // 'METODO_D' or with a pending bulletin for this manifest. The lateral f calls the pricing
    // function once for the four places that use it. Each discount is taken from the full value
    // and not from what the previous one left: 1000 with 10, 5 and 2 gives 1000 - 100 - 50 - 20 =
    // 830. Of the two CASE sort keys one is null on every row, so a zero or null parameter sorts
    // ascending and any other value descending, where orders without a position come first.
    return "SELECT /*PRG #4712*/ * FROM (\n" +
           linhaPedido(",\n       p.ordem_carregamento,\n"
                       "       CASE WHEN p.situacao = 'F' THEN " + std::string(kBoletimPendente) +
                           " END AS id_boletim_ocorrencia_dev,\n"
                           "       f.valor_faturar - f.valor_faturar * COALESCE(p.desconto_promocional, 0) / 100\n"
                           "         - f.valor_faturar * COALESCE(p.desconto_concedido, 0) / 100\n"
                           "         - f.valor_faturar * COALESCE(p.desconto_especial, 0) / 100 AS valor_total_faturar",
                       "  CROSS JOIN LATERAL (SELECT COALESCE(ordax_ven.valor_pedido_faturar(p.sequencial_pedido), 0)\n"
                       "                        AS valor_faturar) f\n") +
           " WHERE p.sequencial_romaneio = :sequencial_romaneio\n"
           "   AND (p.situacao = 'A'\n"
           "        OR (p.situacao = 'F' AND l.linhas = 0 AND " + kMetodoD + ")\n"
           "        OR (p.situacao = 'F' AND " + kBoletimPendente + " IS NOT NULL))\n"
           ") V\n"
           " ORDER BY CASE WHEN COALESCE(CAST(:ordem_carregamento_romaneio AS numeric), 0) = 0\n"
           "               THEN V.ordem_carregamento END,\n"
           "          CASE WHEN COALESCE(CAST(:ordem_carregamento_romaneio AS numeric), 0) <> 0\n"
           "               THEN V.ordem_carregamento END DESC,\n"
           "          V.numero_pedido";
}

// The sector list's orders: waiting for a manifest, active or invoiced, billing preference today
// or earlier or none. The orders the sector attach takes, too.
const std::string kSqlCandidatosSetor =
    "WITH cand AS (\n"
    "  SELECT p.sequencial_pedido, p.codigo_cliente, p.sequencial_local_entrega,\n"
    "         p.desconto_promocional, p.desconto_concedido, p.desconto_especial,\n"
    "         c.id_setor_entrega, se.descricao AS nome_setor,\n"
    "         (SELECT sec.ordem FROM ordax_ven.setor_entrega_cidade sec\n"
    "           WHERE sec.id_setor_entrega = c.id_setor_entrega AND sec.id_cidade = c.id_cidade\n"
    "           ORDER BY sec.ordem LIMIT 1) AS ordem,\n"
    "         c.id_cidade, cc.codigo AS codigo_cidade,\n"
    "         CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN COALESCE(cle.descricao, le.cidade)\n"
    "              ELSE cc.descricao END AS nome_cidade,\n"
    "         EXISTS (SELECT 1 FROM ordax_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido)\n"
    "           AS com_linhas\n"
    "    FROM ordax_ven.pedido p\n"
    "    LEFT JOIN ordax_ven.parametros pa ON pa.codigo_empresa = p.codigo_empresa\n"
    "    LEFT JOIN ordax_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
    "    LEFT JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    "    LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega\n"
    "    LEFT JOIN ordax_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
    "          AND le.codigo_cliente = p.codigo_cliente\n"
    "    LEFT JOIN ordax_fin.cidade cle ON cle.id_cidade = le.id_cidade\n"
    "    LEFT JOIN ordax_fin.cidade cc ON cc.id_cidade = c.id_cidade\n"
    "   WHERE p.sequencial_romaneio IS NULL AND p.situacao IN ('A', 'F')\n"
    "     AND (ordax_ven.data_preferencia_faturamento(p.preferencia_faturamento) IS NULL\n"
    "          OR ordax_ven.data_preferencia_faturamento(p.preferencia_faturamento)\n"
    "             <= CAST(ordax.sysdate() AS date))\n"
    "     AND p.codigo_empresa = :codigo_empresa\n"
    "     AND (COALESCE(pa.pedido_troca_romaneio, 0) = 1 OR COALESCE(cat.operacao, ' ') <> 'T')\n"
    "     AND COALESCE(p.pedido_plataforma, 0) <> 1\n"
    ")\n";

// Two halves are stacked and then summed: the first carries order and delivery counts with zero
// money and weight, the second the reverse, so joining lines can't inflate the counts. A delivery
// is one customer and delivery place; all orders without lines of a sector and city form one
// delivery together. Two orders of customer A to one place, one of B and three without lines give
// 3 deliveries and 6 orders. This string has to stay below kSqlCandidatosSetor, because strings at
// namespace scope are initialised in the order they are defined.
const std::string kSqlSetores =
    kSqlCandidatosSetor +
    ", produtos AS (\n"
    "  SELECT k.id_setor_entrega, k.nome_setor, k.ordem, k.id_cidade, k.codigo_cidade, k.nome_cidade,\n"
    "         k.codigo_cliente, k.sequencial_local_entrega, i.sequencial_produto,\n"
    "         sum(round(COALESCE(i.quantidade, 0) * COALESCE(i.valor_unitario, 0)\n"
    "                   * (1 - COALESCE(i.desconto, 0) / 100) * (1 - COALESCE(k.desconto_promocional, 0) / 100)\n"
    "                   * (1 - COALESCE(k.desconto_concedido, 0) / 100)\n"
    "                   * (1 - COALESCE(k.desconto_especial, 0) / 100), 2)) AS valor,\n"
    "         sum(CASE WHEN i.quantidade > 0 THEN i.quantidade ELSE 0 END) AS s\n"
    "    FROM cand k JOIN ordax_ven.item_pedido i ON i.sequencial_pedido = k.sequencial_pedido\n"
    "   GROUP BY k.id_setor_entrega, k.nome_setor, k.ordem, k.id_cidade, k.codigo_cidade, k.nome_cidade,\n"
    "            k.codigo_cliente, k.sequencial_local_entrega, i.sequencial_produto\n"
    "), figuras AS (\n"
    "  SELECT id_setor_entrega, nome_setor, ordem, id_cidade, codigo_cidade, nome_cidade,\n"
    "         count(DISTINCT sequencial_pedido) AS quantidade, 0 AS valor_total, 0 AS peso, 1 AS total_entregas\n"
    "    FROM cand\n"
    "   GROUP BY id_setor_entrega, nome_setor, ordem, id_cidade, codigo_cidade, nome_cidade, com_linhas,\n"
    "            CASE WHEN com_linhas THEN codigo_cliente END,\n"
    "            CASE WHEN com_linhas THEN sequencial_local_entrega END\n"
    "  UNION ALL\n"
    "  SELECT x.id_setor_entrega, x.nome_setor, x.ordem, x.id_cidade, x.codigo_cidade, x.nome_cidade, 0, x.valor,\n"
    "         CASE WHEN COALESCE(pr.quantidade_caixa, 1) = 1 THEN x.s * COALESCE(pr.peso_bruto, 0)\n"
    "              ELSE trunc(x.s / pr.quantidade_caixa) * COALESCE(u.peso_bruto, 0)\n"
    "                   + (x.s / pr.quantidade_caixa - trunc(x.s / pr.quantidade_caixa)) * pr.quantidade_caixa\n"
    "                     * (COALESCE(u.peso_bruto, 0) / pr.quantidade_caixa) END,\n"
    "         0\n"
    "    FROM produtos x\n"
    "    LEFT JOIN ordax_ven.produto pr ON pr.sequencial_produto = x.sequencial_produto\n"
    "    LEFT JOIN LATERAL (SELECT u.peso_bruto FROM ordax_ven.produto u\n"
    "                        WHERE u.codigo_material = pr.codigo_material AND u.quantidade_caixa = 1\n"
    "                        ORDER BY u.sequencial_produto LIMIT 1) u ON true\n"
    ")\n"
    "SELECT /*PRG #4712*/ concat(id_setor_entrega, id_cidade) AS chave,\n"
    "       id_setor_entrega, nome_setor, ordem, id_cidade, codigo_cidade, nome_cidade,\n"
    "       sum(total_entregas) AS total_entregas, sum(quantidade) AS quantidade,\n"
    "       sum(valor_total) AS valor_total, sum(peso) AS peso\n"
    "  FROM figuras\n"
    " GROUP BY id_setor_entrega, nome_setor, ordem, id_cidade, codigo_cidade, nome_cidade\n"
    " ORDER BY nome_setor, ordem, nome_cidade";

}  // namespace

const db::Statement kCarga{"manifests.montagem_carga", sqlCarga()};
// Rows with a bulletin, the re-deliveries, are left out. The outer ORDER BY decides the final
// order, so the loading-order sorting inside has no effect on it, yet its parameter is still named
// in the text.
const db::Statement kCargaTransbordo{"manifests.montagem_carga_transbordo",
                                     "SELECT /*PRG #4712*/ C.* FROM (" + sqlCarga() +
                                         ") C\n WHERE C.id_boletim_ocorrencia_dev IS NULL\n ORDER BY C.numero_pedido"};
const db::Statement kSetores{"manifests.montagem_setores", kSqlSetores};
// Built on the same cand set as the sector list, so the customers returned are those of the very
// orders that list counts. DISTINCT gives each customer once however many orders are waiting. A
// change to the set's conditions reaches both statements together.
const db::Statement kClientesSetor{"manifests.montagem_clientes_setor",
                                   kSqlCandidatosSetor +
                                       "SELECT DISTINCT codigo_cliente FROM cand\n"
                                       " WHERE id_setor_entrega = :id_setor_entrega AND id_cidade = :id_cidade\n"
                                       " ORDER BY codigo_cliente"};

namespace {

// The candidate lists as the dialogs open them, for the statement check.
const db::Statement kEstrita{"manifests.montagem_estrita",
                             sqlCandidatos(Lista::Estrita) + ordemCandidatos(Lista::Estrita)};
const db::Statement kAmpla{"manifests.montagem_ampla", sqlCandidatos(Lista::Ampla) + ordemCandidatos(Lista::Ampla)};
const db::Statement kOutrosRomaneios{"manifests.montagem_outros_romaneios",
                                     sqlCandidatos(Lista::OutrosRomaneios) + ordemCandidatos(Lista::OutrosRomaneios)};
const db::Statement kReentregas{"manifests.montagem_reentregas",
                                sqlCandidatos(Lista::Reentregas) + ordemCandidatos(Lista::Reentregas)};
// Takes the list without ordemCandidatos, so sqlFeriados finds no sorting to remove.
const db::Statement kFeriadosEstrita{"manifests.montagem_feriados", sqlFeriados(sqlCandidatos(Lista::Estrita))};

}  // namespace

// The aggregate without GROUP BY returns exactly one row: an empty manifest gives 0 through the
// outer COALESCE, and an order without an integration row counts as 'P', hence 0. One order in 'E'
// or 'R' is enough for 1. The layout comes from a sub-query that doesn't depend on the orders, so
// it is there even for an empty manifest, and null when the company has no settings row.
const db::Statement kRoteirizacao{
    "manifests.montagem_roteirizacao",
    "SELECT /*PRG #4712*/ COALESCE(max(CASE WHEN COALESCE(pi.situacao_integracao, 'P') IN ('E', 'R')\n"
    "                                       THEN 1 ELSE 0 END), 0) AS possui_roteirizacao,\n"
    "       (SELECT pa.layout_exportacao_dados FROM ordax_ven.parametros pa\n"
    "         WHERE pa.codigo_empresa = :codigo_empresa) AS layout_exportacao_dados\n"
    "  FROM ordax_ven.pedido p\n"
    "  LEFT JOIN ordax_ven.pedido_integracao pi ON pi.sequencial_pedido = p.sequencial_pedido\n"
    " WHERE p.sequencial_romaneio = :romaneio"};

// COALESCE covers a null flag, not a missing employee: a database user without a row in
// funcionario gives an empty result, which the reader must handle apart from 0.
const db::Statement kPermiteAlterarIntegrado{
    "manifests.montagem_permite_alterar_integrado",
    "SELECT /*PRG #4712*/ COALESCE(permite_alterar_rom_integrado, 0) AS permite FROM ordax_rh.funcionario\n"
    " WHERE username = ordax.usuario_banco() LIMIT 1"};

// The parameter is one text in PostgreSQL's array form, such as {101,102}, so the statement stays
// the same for any number of orders, and {} finds none. An order with several lots would repeat,
// hence DISTINCT. Orders flagged as re-deliveries are passed over, even if their lines have lots.
const db::Statement kPedidosExpedidos{
    "manifests.montagem_pedidos_expedidos",
    "SELECT /*PRG #4712*/ DISTINCT p.numero_pedido FROM ordax_ven.item_pedido_lote lo\n"
    "  JOIN ordax_ven.item_pedido i ON i.sequencial_item_pedido = lo.sequencial_item_pedido\n"
    "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido\n"
    " WHERE p.sequencial_pedido = ANY (CAST(:pedidos AS numeric[])) AND COALESCE(p.reentrega, 0) = 0\n"
    " ORDER BY p.numero_pedido"};

// The minimum over no rows is null and becomes 0, so there is always one row with a number in it.
const db::Statement kMenorOrdemRemovida{
    "manifests.montagem_menor_ordem_removida",
    "SELECT /*PRG #4712*/ COALESCE(min(numero), 0) AS ordem FROM ordax.clausula_in WHERE chave = 99"};

// Closes the gaps in the loading order from :inicio on. With :inicio = 3 and positions 4, 5 and 7
// left, the base is greatest(3, 1) - 1 = 2 and the rows become 3, 4 and 5; with 0 the base is 0
// and numbering starts at 1. Equal positions are split by sequencial_pedido. Only active orders
// with a position at or after :inicio take part, so one with a null position keeps it. The last
// condition avoids rewriting rows that already have the right number.
const db::Statement kRenumeraCarga{
    "manifests.montagem_renumera_carga",
    "UPDATE /*PRG #4712*/ ordax_ven.pedido p SET ordem_carregamento = n.nova\n"
    "  FROM (SELECT sequencial_pedido,\n"
    "               greatest(CAST(:inicio AS numeric), 1) - 1\n"
    "                 + row_number() OVER (ORDER BY ordem_carregamento, sequencial_pedido) AS nova\n"
    "          FROM ordax_ven.pedido\n"
    "         WHERE sequencial_romaneio = :romaneio AND situacao = 'A'\n"
    "           AND ordem_carregamento >= CAST(:inicio AS numeric)) n\n"
    " WHERE p.sequencial_pedido = n.sequencial_pedido AND p.ordem_carregamento IS DISTINCT FROM n.nova"};

// Lists the dated holidays behind a list's feriado_cidade counts. The argument is a whole list
// query, with or without its sorting; it is taken by value because the sorting is cut from this
// copy. The result keeps the list's parameters and also names :codigo_empresa and :data_saida.
std::string sqlFeriados(std::string sqlLista) {
    // A list's final sorting has no place in a sub-query; a sorting that closes a bracket it did
    // not open is inside one and stays.
    if (const size_t i = sqlLista.rfind("\n ORDER BY"); i != std::string::npos) {
        // Counts brackets from the last ORDER BY to the end of the text. "ORDER BY COALESCE(V.a,
        // 0)" goes to 1 and back to 0, so it is the list's own sorting. "ORDER BY x LIMIT 1) V"
        // goes to -1, so it sits in a sub-query and cutting there would leave that bracket open.
        int abertos = 0;
        // Stopping at the first negative count matters: a later opening bracket could otherwise
        // bring it back to 0 and make an inner sorting look like the final one.
        for (size_t j = i; j < sqlLista.size() && abertos >= 0; ++j)
            abertos += sqlLista[j] == '(' ? 1 : sqlLista[j] == ')' ? -1 : 0;
        if (abertos == 0) sqlLista.erase(i);
    }
    // Only cities where the list counted a holiday are searched, through the delivery city's
    // codigo, the same key the count was joined on. The days come from the settings of
    // :codigo_empresa and a missing value becomes 0, as in the count, so for a list limited to
    // that company the dates agree with the figures shown. The numbers in ORDER BY stand for date,
    // city and holiday.
    return "SELECT /*PRG #4712*/ DISTINCT fj.dia AS data, ci.descricao AS cidade, fj.descricao AS feriado\n"
           "  FROM (" +
           feriadosNaJanela(
               "ANY (SELECT L.codigo_cidade_entrega FROM (\n" + sqlLista + "\n) L WHERE L.feriado_cidade > 0)",
               "(SELECT pa.dias_maximo_entrega FROM ordax_ven.parametros pa WHERE pa.codigo_empresa = "
               ":codigo_empresa)") +
           ") fj\n"
           "  JOIN ordax_fin.cidade ci ON ci.codigo = fj.id_cidade\n"
           " ORDER BY 1, 2, 3";
}

namespace {

// The company's orders a criterion can pick among: active, on no manifest, with lines (or
// without under 'METODO_D'), exchange orders only where the company takes them on manifests.
std::string candidatos() {
    // EXISTS asks for lines without joining them, so an order with many lines still gives one row.
    // The only parameter is :codigo_empresa.
    return "SELECT p.* FROM ordax_ven.pedido p\n"
           "  LEFT JOIN ordax_ven.parametros pa ON pa.codigo_empresa = p.codigo_empresa\n"
           "  LEFT JOIN ordax_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
           " WHERE p.codigo_empresa = :codigo_empresa AND p.situacao = 'A' AND p.sequencial_romaneio IS NULL\n"
           "   AND (EXISTS (SELECT 1 FROM ordax_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido)\n"
           "        OR " + std::string(kMetodoD) + ")\n"
           "   AND (COALESCE(pa.pedido_troca_romaneio, 0) = 1 OR COALESCE(cat.operacao, ' ') <> 'T')";
}

// Wraps the candidate orders as k for one criterion's list of values. selecao must yield the
// columns chave and descricao and carries its own DISTINCT where several orders share a value;
// resto follows FROM directly, so it holds joins first, then any WHERE, then the sorting.
std::string valores(const std::string& selecao, const std::string& resto) {
    return "SELECT /*PRG #4712*/ " + selecao + "\n  FROM (" + candidatos() + ") k\n" + resto;
}

const db::Statement kValoresRegiao{
    "manifests.montagem_criterio_regiao",
    valores("DISTINCT rv.sequencial_regiao_venda AS chave, rv.nome AS descricao",
            "  JOIN ordax_fin.cliente c ON c.codigo_cliente = k.codigo_cliente\n"
            "  JOIN ordax_fin.regiao_venda rv ON rv.sequencial_regiao_venda = c.sequencial_regiao_venda\n"
            " ORDER BY 2")};
// razao_social is selected a second time on its own because PostgreSQL, with DISTINCT, sorts only
// by expressions in the select list. Sorting by it keeps the code in brackets out of the
// alphabetical order; the code then settles equal names. kValoresCliente selects c.nome for the
// same reason.
const db::Statement kValoresAgente{
    "manifests.montagem_criterio_agente",
    valores("DISTINCT r.codigo_representante AS chave,\n"
            "       concat(r.razao_social, ' (', r.codigo_representante, ')') AS descricao,\n"
            "       r.razao_social",
            "  JOIN ordax_fin.representante r ON r.codigo_representante = k.codigo_representante\n"
            " ORDER BY r.razao_social, 1")};
const db::Statement kValoresPedido{
    "manifests.montagem_criterio_pedido",
    valores("k.sequencial_pedido AS chave, k.numero_pedido AS descricao", " ORDER BY k.numero_pedido")};
const db::Statement kValoresCliente{
    "manifests.montagem_criterio_cliente",
    valores("DISTINCT c.codigo_cliente AS chave, concat(c.nome, ' (', c.cgc, ')') AS descricao, c.nome",
            "  JOIN ordax_fin.cliente c ON c.codigo_cliente = k.codigo_cliente\n"
            " ORDER BY c.nome, 1")};
// The key is the customer code, so two customers with the same trade name remain two entries and
// choosing one doesn't bring in the other's orders.
const db::Statement kValoresFantasia{
    "manifests.montagem_criterio_fantasia",
    valores("DISTINCT c.codigo_cliente AS chave, c.nome_fantazia AS descricao",
            "  JOIN ordax_fin.cliente c ON c.codigo_cliente = k.codigo_cliente\n"
            " ORDER BY 2, 1")};
// The key is the city's codigo and not id_cidade, because condicaoCriterio compares it with
// V.codigo_cidade and LC.codigo. The state in brackets tells apart cities of the same name.
const db::Statement kValoresCidade{
    "manifests.montagem_criterio_cidade",
    valores("DISTINCT ci.codigo AS chave, concat(ci.descricao, ' (', ci.uf, ')') AS descricao",
            "  JOIN ordax_fin.cliente c ON c.codigo_cliente = k.codigo_cliente\n"
            "  JOIN ordax_fin.cidade ci ON ci.id_cidade = c.id_cidade\n"
            " ORDER BY 2, 1")};
// Exchange categories are left out here even when the company takes exchange orders on manifests,
// which candidatos alone would let through. A category with a null operacao stays.
const db::Statement kValoresCategoria{
    "manifests.montagem_criterio_categoria",
    valores("DISTINCT cp.sequencial_categoria_pedido AS chave, cp.descricao",
            "  JOIN ordax_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = k.sequencial_categoria_pedido\n"
            " WHERE COALESCE(cp.operacao, ' ') <> 'T'\n"
            " ORDER BY 2, 1")};
const db::Statement kValoresSetorEntrega{
    "manifests.montagem_criterio_setor_entrega",
    valores("DISTINCT se.id_setor_entrega AS chave, se.descricao",
            "  JOIN ordax_fin.cliente c ON c.codigo_cliente = k.codigo_cliente\n"
            "  JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega\n"
            " ORDER BY 2, 1")};
const db::Statement kValoresSetorVenda{
    "manifests.montagem_criterio_setor_venda",
    valores("DISTINCT sv.sequencial_setor_venda AS chave, sv.nome AS descricao",
            "  JOIN ordax_fin.regiao_venda rv ON rv.sequencial_regiao_venda = k.sequencial_regiao_venda\n"
            "  JOIN ordax_fin.setor_venda sv ON sv.sequencial_setor_venda = rv.sequencial_setor_venda\n"
            " ORDER BY 2, 1")};
// The dates in the session's own month and day names.
const db::Statement kValoresDataPreferencia{
    "manifests.montagem_criterio_data_preferencia",
    "SELECT /*PRG #4712*/ DISTINCT V.preferencia_faturamento AS chave,\n"
    "       concat_ws(' - ', to_char(V.preferencia_faturamento, 'DD/MM/YYYY'), to_char(V.preferencia_faturamento, 'TMMON'),\n"
    "                 to_char(V.preferencia_faturamento, 'TMDAY')) AS descricao\n"
    "  FROM (" +
        linhaPedido("", "") +
        " WHERE p.sequencial_pedido IN (SELECT k.sequencial_pedido FROM (" + candidatos() +
        ") k)) V\n"
        " WHERE V.situacao_derivada = 'A' AND V.preferencia_faturamento IS NOT NULL\n"
        " ORDER BY 1"};

}  // namespace

// Each list's chave is the value to bind to the parameter condicaoCriterio names for the same
// criterion, so the two switches must change together. The pointer refers to a statement that
// lives as long as the program and isn't the caller's to free; Nenhum has no list and gives
// nullptr, which must be checked before use.
const db::Statement* valoresCriterio(Criterio c) {
    switch (c) {
        case Criterio::RegiaoVenda: return &kValoresRegiao;
        case Criterio::AgenteVendas: return &kValoresAgente;
        case Criterio::Pedido: return &kValoresPedido;
        case Criterio::Cliente: return &kValoresCliente;
        case Criterio::NomeFantasia: return &kValoresFantasia;
        case Criterio::Cidade: return &kValoresCidade;
        case Criterio::CategoriaPedido: return &kValoresCategoria;
        // The one list built on linhaPedido, so it needs :data_saida besides :codigo_empresa. It
        // offers dates as the row computes them, with the delivery date standing in for a missing
        // preference.
        case Criterio::DataPreferencia: return &kValoresDataPreferencia;
        case Criterio::SetorEntrega: return &kValoresSetorEntrega;
        case Criterio::SetorVenda: return &kValoresSetorVenda;
        case Criterio::Nenhum: return nullptr;
    }
    return nullptr;
}

// Gives the text to append to a sqlCandidatos query before its sorting. parametro is the bare
// name, without the colon: Criterio::Pedido with "valor" gives "AND V.sequencial_pedido = :valor".
// The name becomes part of the SQL, while the chosen value is left to be bound. Nenhum adds
// nothing and leaves the list unfiltered.
std::string condicaoCriterio(Criterio c, const std::string& parametro) {
    const std::string v = ":" + parametro;
    switch (c) {
        case Criterio::RegiaoVenda: return "\n AND V.sequencial_regiao_venda = " + v;
        case Criterio::AgenteVendas: return "\n AND V.codigo_representante = " + v;
        case Criterio::Pedido: return "\n AND V.sequencial_pedido = " + v;
        // Both lists of values carry the customer code as their key, so one condition serves them.
        case Criterio::Cliente:
        case Criterio::NomeFantasia: return "\n AND V.codigo_cliente = " + v;
        // linhaPedido writes 0 and never null into local_entrega when the order has no delivery
        // place of its customer, so an order is tested by one of the two branches. The parameter
        // appears twice under one name and takes the same value in both.
        case Criterio::Cidade:
            // A delivery place anywhere in the city, or the client's own city.
            return "\n AND ((V.local_entrega > 0 AND EXISTS (SELECT 1 FROM ordax_fin.local_entrega LE\n"
                   "        JOIN ordax_fin.cidade LC ON LC.id_cidade = LE.id_cidade\n"
                   "       WHERE LC.codigo = " + v + " AND LE.codigo_cliente = V.codigo_cliente))\n"
                   "      OR (V.local_entrega = 0 AND V.codigo_cidade = " + v + "))";
        case Criterio::CategoriaPedido: return "\n AND V.sequencial_categoria_pedido = " + v;
        // The column is a computed date, so the bound value is cast to a date and a time of day in
        // it doesn't prevent a match. Orders with neither a preference nor a delivery date are
        // null here and never match.
        case Criterio::DataPreferencia: return "\n AND V.preferencia_faturamento = CAST(" + v + " AS date)";
        case Criterio::SetorEntrega: return "\n AND V.id_setor_entrega = " + v;
        case Criterio::SetorVenda: return "\n AND V.sequencial_setor_venda = " + v;
        case Criterio::Nenhum: return {};
    }
    return {};
}

}  // namespace ordax::manifests::montagem
