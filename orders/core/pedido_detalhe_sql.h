#pragma once
// The order editor's statements: the order's situation as the editor derives it, the datasets of
// its tabs and side panel, and the single statements of its layout and lock rules.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::orders {

// The order's situation, condition and completeness (parameter SEQUENCIAL_PEDIDO).
void preparaBuscaSituacao(db::Query& situacao);
extern const db::Statement kBuscaSituacao;

// The flags of the order's category (SEQUENCIAL_CATEGORIA_PEDIDO).
void preparaCategoria(db::Query& categoria);
// The order's re-delivery history (sequencial_pedido).
void preparaHistoricoReentrega(db::Query& historico);
// The agent's commission entries of the order (sequencial_pedido), with the signed total.
void preparaItemComissao(db::Query& comissao);
// The credit-analysis switch of the session's company and the connected user's right to request
// credit.

// Single statements of the editor's rules.
extern const db::Statement kUfCliente;               // cliente
extern const db::Statement kRemessaNegativada;       // cliente
// The order company's parameters, when the list holds another company's.
extern const db::Statement kParametrosDoEditor;    // empresa
extern const db::Statement kEquipeVendaDoUsuario;    // agente (0: any)
extern const db::Statement kIndiceDolar;             // tabela, empresa
extern const db::Statement kEspeciesPermitidas;      // cliente, condicao
extern const db::Statement kOrdemTransferencia;      // pedido
extern const db::Statement kNotaDenegada;            // pedido
extern const db::Statement kNotaAutorizada;          // pedido
extern const db::Statement kGravaPedidoCliente;      // pedido, pedido_cliente
extern const db::Statement kRomaneioDoPedido;        // pedido
extern const db::Statement kEspeciesDoCliente;       // cliente
extern const db::Statement kEspecieDoCliente;        // cliente, especie
extern const db::Statement kEspecieDoRepresentante;  // representante, especie

}  // namespace ordax::orders
