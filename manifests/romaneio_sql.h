#pragma once
// The manifest row's statements: the list query with its derived columns and the update object,
// and the conditions on a row (alias r) that the list shows and the actions that write check
// again at the moment they write, so both read the same thing.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::manifests {

// The manifests of one company in a period (parameters CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL,
// SITUACAO, SEQUENCIAL_ROMANEIO; transshipment children left out), with cached updates written
// through `atualizacao`.
void preparaRomaneios(db::Query& romaneios, db::UpdateSql& atualizacao);

// How many orders a manifest holds (argument "romaneio").
extern const db::Statement kPedidosDoRomaneio;

}  // namespace ordax::manifests

namespace ordax::manifests::sql {

// The manifest or one of its transshipment children has an invoice that is not a re-delivery's.
// "The manifest or its children" is written as two conditions the keys of the manifest and of its
// master can answer: an expression over both columns would read every manifest for each row.
inline constexpr const char* kTemNotaSaida =
    "EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns\n"
    "          JOIN ordax_ven.romaneio rf ON rf.sequencial_romaneio = ns.sequencial_romaneio\n"
    "         WHERE (rf.sequencial_romaneio = r.sequencial_romaneio AND rf.sequencial_romaneio_mestre IS "
    "NULL\n"
    "                OR rf.sequencial_romaneio_mestre = r.sequencial_romaneio)\n"
    "           AND NOT EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce\n"
    "                            WHERE ce.sequencial_pedido = ns.sequencial_pedido\n"
    "                              AND ce.sequencial_romaneio_reentrega = rf.sequencial_romaneio))";

// An order re-delivered on or from the manifest has been invoiced.
inline constexpr const char* kTemNotaReentrega =
    "EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce\n"
    "         WHERE ce.situacao = 'F'\n"
    "           AND (ce.sequencial_romaneio_reentrega = r.sequencial_romaneio\n"
    "                OR ce.sequencial_romaneio = r.sequencial_romaneio)\n"
    "           AND EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns\n"
    "                        WHERE ns.sequencial_pedido = ce.sequencial_pedido))";

}  // namespace ordax::manifests::sql
