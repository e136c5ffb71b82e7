#pragma once
// The price releases' statements: the release list's dataset with its update object, the user's
// authority ranges and staff flag, the table a release is on, the table price of a product for a
// quantity, the payment conditions a client and table admit, the release editor's lookups and
// suggestions, the commercial agreement it shows, and the release of an order line.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

// The company's releases (parameter CODIGO_EMPRESA), newest first, with client, agent, product,
// table and condition; every column of the release is read plainly, so the row guard refuses a
// change or deletion of a release another session changed. Cached, written through `atualizacao`:
// a new release whole (with the releasing database user), a change only its price, cost, flags,
// commission and quantity, a delete by key.
void preparaLiberacoes(db::Query& liberacoes, db::UpdateSql& atualizacao);
extern const db::Statement kLiberacoes;
// The company's newest release on a table that is not cancelled (CODIGO_EMPRESA), with the list's
// columns: the parties a new release starts from.
extern const db::Statement kUltimaLiberacao;

// The connected user's authority ranges, lowest minimum first.
extern const db::Statement kFaixasLiberacaoUsuario;
// The connected user's staff flag (PERMITE_PREC_FORA_FX_LIBERACAO, 0 without a staff row).
extern const db::Statement kPermissaoForaFaixa;

// The table of a number (NUMERO_TABELA as text; DESCENTRALIZADA 1 keeps to CODIGO_EMPRESA's tables),
// the company's own first: key, description, price type and whether the price varies with the
// quantity sold.
extern const db::Statement kTabelaLiberacao;
// A row when the table (SEQUENCIAL_TABELA_PRECO) is priced by unit ("UN").
extern const db::Statement kTabelaPorUnidade;
// The table price of a product (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO,
// SEQUENCIAL_CONDICAO_PAGAMENTO, UNIDADE: the quantity that picks the tier of a table whose price
// varies with the quantity): PRECO, PRECO_CUSTO, VENDA_LIBERADA.
extern const db::Statement kPrecoTabelaLiberacao;
// A row when the condition (SEQUENCIAL_CONDICAO_PAGAMENTO) is allowed by the client's situation
// (CODIGO_CLIENTE) and accepted by the table (SEQUENCIAL_TABELA_PRECO).
extern const db::Statement kCondicaoPermitida;
// The conditions that pass that check (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO), principal ones of
// the client's situation first, with how many there are.
extern const db::Statement kCondicoesPermitidas;

// An entity by its code (CODIGO_ENTIDADE): id, trade name, whether it is active, and the client and
// agent it is.
extern const db::Statement kEntidadeLiberacao;
// A product by its code (CODIGO_PRODUTO, as text): key and description.
extern const db::Statement kProdutoLiberacao;
// A payment condition by its code (CODIGO_CONDICAO_PAGAMENTO): key and description.
extern const db::Statement kCondicaoPorCodigo;
// The client's tables, his default first (CODIGO_CLIENTE, DESCENTRALIZADA, CODIGO_EMPRESA).
extern const db::Statement kTabelasDoCliente;
// The agent's tables with their count (CODIGO_REPRESENTANTE, DESCENTRALIZADA, CODIGO_EMPRESA).
extern const db::Statement kTabelasDoRepresentante;
// The most specific commercial agreement of client, agent, condition and company (p_codigo_cliente,
// p_codigo_representante, p_condicao_pagamento, p_codigo_empresa; 0 for none).
extern const db::Statement kAcordoComercialLiberacao;

// The release editor's lookups.
extern const db::Statement kPesquisaRepresentanteLiberacao;
extern const db::Statement kPesquisaClienteLiberacao;   // CODIGO_REPRESENTANTE
extern const db::Statement kPesquisaTabelaLiberacao;    // CODIGO_REPRESENTANTE, DESCENTRALIZADA, CODIGO_EMPRESA
extern const db::Statement kPesquisaCondicaoLiberacao;  // CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO
extern const db::Statement kPesquisaProdutoLiberacao;   // SEQUENCIAL_TABELA_PRECO

// The list's companies the user may see, and a company's sales parameters (CODIGO_EMPRESA).
void preparaEmpresasLiberacao(db::Query& empresas);
extern const db::Statement kEmpresasLiberacao;
extern const db::Statement kParametrosLiberacao;

// The release of an order line: the line's own (SEQUENCIAL_ITEM_PEDIDO) before a general one of the
// same client, agent, table, product, company, date and quantity.
extern const db::Statement kLiberacaoDoItem;

}  // namespace ordax::order_lines
