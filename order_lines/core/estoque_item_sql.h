#pragma once
// The line editor's stock datasets and statements: the commercial and quota stock of a product,
// the pallets and boxes reserved for a line with the candidates to reserve, and the line's shipping
// criteria.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

// Commercial stock of a product (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_PRODUTO the product's
// code, DATA_EMBARQUE): DISPONIVEL_CAIXA, DISPONIVEL_PESO, UNIDADE_MEDIDA, from the stock source the
// configuration's commercial stock version names.
void preparaEstoqueVenda(db::Query& estoque);
extern const db::Statement kEstoqueVenda;
// Quota stock of a product (p_codigo_empresa, p_sequencial_produto, p_sequencial_regiao_venda,
// p_sequencial_setor_venda, p_data, p_id_campanha_fifo): DISPONIVEL, DISPONIVEL_PESO, UNIDADE_MEDIDA.
void preparaDisponibilidade(db::Query& disponibilidade);
extern const db::Statement kDisponibilidade;

// A line's live reservations (parameter sequencial_item_pedido): pallets with their content of the
// line's product, boxes with their pallet, and the total reserved (TOTAL_RESERVA).
void preparaReservaPallet(db::Query& q);
void preparaReservaCaixa(db::Query& q);
void preparaReserva(db::Query& q);
extern const db::Statement kReservaPallet, kReservaCaixa, kReserva;

// The pallets and the boxes of a product (parameter sequencial_produto) that may be reserved, each
// with SELECIONADO 0. The optional block PESQUISA narrows them by a searched text (parameter
// pesquisa, a LIKE pattern): the pallet's number or the box's.
extern const db::Statement kSelecaoPallet, kSelecaoCaixa;
inline constexpr const char* kBlocoPesquisa = "PESQUISA";

// Reserving: one pallet or box for a line, unless another live reservation holds it already
// (nothing is inserted then). Parameters sequencial_item_pedido, id_pallet, quantidade_reservada /
// id_lote_entrada.
extern const db::Statement kReservaPalletInsere, kReservaCaixaInsere;
// Removing one reservation by its key (id).
extern const db::Statement kReservaPalletExclui, kReservaCaixaExclui;

// The line's shipping criteria (parameter Sequencial_item_pedido), cached, written through
// `atualizacao`.
void preparaCriterioExpedicao(db::Query& criterios, db::UpdateSql& atualizacao);
extern const db::Statement kCriterioExpedicao, kCriterioExpedicaoInsere, kCriterioExpedicaoAltera,
    kCriterioExpedicaoExclui;
// The line's quantity in units as stored (parameter item): its quantity for a unit line (0 for a
// weight line), times the units of each component for a composed product.
extern const db::Statement kQuantidadeUnidadesItem;
// The quantity the line's saved rules take (parameter item), for a unit line; 0 for none.
extern const db::Statement kQuantidadeCriteriosItem;

// Lookups of the criteria tab: the sales orders holding the line's product (parameter
// sequencial_produto) and the active slaughter destinations; the sales order's and an active
// destination's description (parameter id).
extern const db::Statement kPesquisaOrdemVenda, kPesquisaDestinoAbate, kDescricaoOrdemVenda, kDestinoAbateAtivo;

}  // namespace ordax::order_lines
