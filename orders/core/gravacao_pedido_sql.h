#pragma once
// The statements of the order header's save rules (orders/core/regras_pedido_gravacao.cpp): what
// each rule reads of the masters, and the store rows a distribution switched off removes. The
// rules also run statements of the header's lookups (pesquisas_pedido_sql.h), of the client field
// (cabecalho_pedido_sql.h) and of the list (pedido_sql.h).
#include "platform/db/statement.h"

namespace ordax::orders {

// The order's lines as "code description" (first 20 characters) when their product's ICMS group
// has no row for the category and destination, and each line's group code (pedido, categoria,
// destino); in line order.
extern const db::Statement kGruposIcmsSemCategoria;
// The region exists; it is one of the connected user's; the agent (its entity code) serves it
// (regiao, entidade).
extern const db::Statement kRegiaoDoPedido;
// Another order of the company and client, entered or approved and on no manifest, for the same
// delivery (pedido, empresa, cliente, entrega): its delivery and emission as the user reads them.
extern const db::Statement kPedidoNaMesmaEntrega;
// The client's last block row: TIPO and TIPO_MOTIVO (cliente).
extern const db::Statement kUltimoBloqueioCliente;
// The client is linked to the agent (cliente, representante).
extern const db::Statement kClienteDoRepresentante;
// The price table of a number (numero, descentralizada, empresa); its last occurrence's
// situation (tabela); the table allowed for the agent or the client (tabela, representante,
// cliente).
extern const db::Statement kTabelaPrecoDoNumero;
extern const db::Statement kUltimaOcorrenciaTabela;
extern const db::Statement kTabelaDoRepresentanteOuCliente;
// The charge species registered for the client (or the agent) and allowed with the condition
// (especie, cliente | representante, condicao).
extern const db::Statement kEspecieDoClienteNaCondicao;
extern const db::Statement kEspecieDoRepresentanteNaCondicao;
// The company's choice of whose categories an order may take (empresa).
extern const db::Statement kFiltroCategoriaDaEmpresa;
// The category allowed for the agent and/or the client (modo 0, 1, 2) and for the order's company;
// its RETORNO_BENEF_TERCEIRO (modo, representante, cliente, categoria, empresa).
extern const db::Statement kCategoriaPermitida;
// The client entity linked to the agent, with its name (representante, entidade); a third party's
// warehouse of that entity (entidade).
extern const db::Statement kClienteDoAgente;
extern const db::Statement kAlmoxarifadoDeTerceiro;
// GERA_CONSISTENCIA_ENTRADA of two categories, empty read as 0 (antiga, nova).
extern const db::Statement kConsistenciaEntrada;
// How many sections the client has, and whether the order's is one of them (cliente, secao).
extern const db::Statement kSecoesDoCliente;
// The category's Suframa switch with the client's registration and validity (categoria, cliente).
extern const db::Statement kSuframaDoCliente;
// The order's grouping rows, and those whose grouping order has no invoice or one not cancelled
// (pedido).
extern const db::Statement kAgrupamentoDoPedido;
// The situation of the electronic document of the order's first invoice (pedido).
extern const db::Statement kDocumentoDaPrimeiraNota;
// The category's indirect export switch, empty read as 0 (categoria).
extern const db::Statement kExportacaoIndiretaDaCategoria;
// The region's sales sector (regiao).
extern const db::Statement kSetorDaRegiao;
// The store rows of the order's lines (pedido).
extern const db::Statement kExcluiDistribuicaoRede;
// The entities of the client and of the agent (cliente, representante).
extern const db::Statement kEntidadesDoPedido;

}  // namespace ordax::orders
