#pragma once
// The price-release sheet's statements: its product list (default products and the releases of one
// client, agent, table, condition and span), the companies and parameter it reads, the header
// chain's reads, a product with its minimum price, the release a row saves or deletes, and the
// default products' list, insert and delete. The table price, the condition check and the entity
// by code are the release list's (liberacao_preco_sql.h).
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::order_lines {

// The sheet's rows (parameters empresa, cliente, representante, tabela_preco, condicao_pagamento,
// data_vencimento, data_vencimento_final), in the order of the digits of the product code: default
// products with their matching releases, default products without one at the table's minimum price,
// then other products with matching releases. Releases are grouped by product, condition and
// force-sale flag.
void preparaPlanilhaProdutos(db::Query& produtos);
extern const db::Statement kPlanilhaProdutos;

// The companies the user may see after "<Todas>" (code 0), and a company's parameter
// LIBERAR_PRECO_ACORDO_QTDE_NEG (CODIGO_EMPRESA).
void preparaPlanilhaEmpresas(db::Query& empresas);
extern const db::Statement kPlanilhaEmpresas;
extern const db::Statement kPlanilhaParametros;

// The client's agents, links not removed, highest entity code first (CODIGO_CLIENTE).
extern const db::Statement kPlanilhaRepresentantesDoCliente;
// The agent's tables of the company that are not cancelled (CODIGO_REPRESENTANTE, CODIGO_EMPRESA).
extern const db::Statement kPlanilhaTabelasDoRepresentante;
// The company's table of a number (NUMERO_TABELA, CODIGO_EMPRESA).
extern const db::Statement kPlanilhaTabela;
// The client's own table when it is not cancelled (CODIGO_CLIENTE).
extern const db::Statement kPlanilhaTabelaDoCliente;
// The first condition the client's situation allows (CODIGO_CLIENTE).
extern const db::Statement kPlanilhaPrimeiraCondicao;
// A product by its code with its minimum price on the table for the terms (codigo_produto,
// tabela_preco, empresa, cliente, condicao_pagamento, DATA).
extern const db::Statement kPlanilhaProduto;

// The lock a row save takes on its terms (empresa, cliente, representante, tabela_preco,
// condicao_pagamento, sequencial_produto) until its transaction ends.
extern const db::Statement kPlanilhaTravaTermos;
// The matching releases of the product take the row's values (the terms and span as in the list,
// sequencial_produto, preco_anterior, preco_liberado, peso_minimo_liberacao, comissao,
// altera_comissao, rede, venda_liberada, liberado_preco_fora_alcada).
extern const db::Statement kPlanilhaAtualizaLiberacoes;
// One new release of the row (the same parameters); condition 0 is stored as Null, the quantity of
// a network release too.
extern const db::Statement kPlanilhaInsereLiberacao;
// The matching releases of the product go (the terms and span, sequencial_produto).
extern const db::Statement kPlanilhaExcluiLiberacoes;

// The default products with code and description (Q_ProdutosPadrao), a product added by its code
// (codigo_produto) and one removed (ID_LIBERACAO_PRECO_PRODUTO).
void preparaProdutosPadrao(db::Query& padrao);
extern const db::Statement kProdutosPadrao;
extern const db::Statement kInsereProdutoPadrao;
extern const db::Statement kExcluiProdutoPadrao;

// The sheet's lookups.
extern const db::Statement kPlanilhaPesquisaCliente;
extern const db::Statement kPlanilhaPesquisaRepresentante;  // CODIGO_CLIENTE
extern const db::Statement kPlanilhaPesquisaTabela;         // CODIGO_REPRESENTANTE, CODIGO_EMPRESA
extern const db::Statement kPlanilhaPesquisaProduto;        // products that are not default ones

}  // namespace ordax::order_lines
