#pragma once
// The statements of day planning on the manifest list: the sector summary, the orders still on no
// manifest, the planned manifests of a day with their figures and the orders of one of them, and
// the writes of the planning page.
#include "platform/db/statement.h"

namespace ordax::manifests::planejamento {

// Sectors with their open orders (parameters EMPRESA, FLAG_ENTREGA, DATA_ENTREGA_INICIAL,
// DATA_ENTREGA_FINAL, JANELA, TODOS).
extern const db::Statement kSetorEntrega;
// Orders of one sector (SETOR; 0 = clients without sector) still on no manifest (EMPRESA,
// FLAG_ENTREGA, DATA_ENTREGA_INICIAL, DATA_ENTREGA_FINAL, JANELA).
extern const db::Statement kPedidoDisponivel;
// Manifests of a day still being planned, with their figures (EMPRESA, DATA_BASE, JANELA).
extern const db::Statement kRomaneioPlanejado;
// Orders of one planned manifest (EMPRESA, ROMANEIO).
extern const db::Statement kPedidoRomaneioPlanejado;

// A released manifest for one sector (empresa, setor, observacoes, data_saida).
extern const db::Statement kGeraRomaneioSetor;
// Puts an order on a planned manifest at a loading position (pedido, romaneio, ordem).
extern const db::Statement kAtribuiPedidoPlanejado;
// Takes an order off the planned manifest (pedido, romaneio).
extern const db::Statement kRemovePedidoPlanejado;
// The description of a planned manifest (observacoes, romaneio).
extern const db::Statement kDescricaoRomaneio;
// The active delivery windows, and the description of one.
extern const db::Statement kJanelas;
extern const db::Statement kDescricaoJanela;

}  // namespace ordax::manifests::planejamento
