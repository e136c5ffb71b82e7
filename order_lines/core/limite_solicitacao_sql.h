#pragma once
// The credit-limit requests' statements: the request list's dataset with its update object, the
// client's credit position the request editor shows, the client reads and lookup, and the user's
// right to request credit.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

// The requests of a period, of one client or of every client (parameters codigo_cliente, 0 for
// every client, DATA_INICIO and DATA_FINAL, dates: from the first day's midnight up to and including
// the midnight after the last day), oldest first, with the state and origin texts and the client's
// person type, tax number and names; cached, written through `atualizacao` (a new request whole, a
// change only its amount and reason). Without parameters it lists nothing.
void preparaSolicitacoes(db::Query& solicitacoes, db::UpdateSql& atualizacao);
extern const db::Statement kSolicitacoes;

// The client's credit position (parameters CODIGO_CLIENTE and SEQUENCIAL_CATEGORIA_PEDIDO, the
// category whose tolerance counts; none counts none).
void preparaSituacaoCliente(db::Query& situacao);
extern const db::Statement kSituacaoClienteSolicitacao;

// Single statements.
extern const db::Statement kClienteDaSolicitacao;        // CODIGO_CLIENTE
extern const db::Statement kRazaoSocialCliente;          // codigo
// The company's credit-analysis switch and the connected user's right to request credit in it
// (CODIGO_EMPRESA); both 0 when the user has no credit permission row in the company.
extern const db::Statement kValidaUsuarioSolicitacao;
// The clients a lookup lists: code, legal name and tax number.
extern const db::Statement kPesquisaClienteSolicitacao;

}  // namespace ordax::order_lines
