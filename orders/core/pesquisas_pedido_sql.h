#pragma once
// The order editor's statements for its header lookups: the discounts an order gets, the delivery
// places of its client, the freight modalities it may take, and the lookup lists.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::orders {

// The agent's discount switches, the client's special-discount switch and Suframa registration,
// the discount conditions' values and ceilings and the category's Suframa rate for the client's
// region; one row always (agente, cliente, empresa, especie, condicao, categoria).
extern const db::Statement kDescontosDoPedido;

// The client's address lines and its delivery places (CODIGO_CLIENTE; SEQUENCIAL_LOCAL_ENTREGA, 0
// for every place; LOCAL_ENTREGA, 0 leaves the place lines empty).
void preparaLocalEntrega(db::Query& local);
// The client's delivery places for the lookup (cliente).
extern const db::Statement kPesquisaLocalEntrega;

// The freight modalities an order of the company may take, the client's own and the company's
// default first (CODIGO_EMPRESA, CODIGO_CLIENTE).
void preparaModalidadePadrao(db::Query& modalidades);

}  // namespace ordax::orders

namespace ordax::orders {

// --- the header fields' exits and lookups ---

// Agent: its region links (entidade, regiao 0 any, todas 1 for any user), its team links (entidade,
// equipe "0" any), and its names (entidade).
extern const db::Statement kRepresentanteNaRegiao;
extern const db::Statement kRepresentanteNaEquipe;
extern const db::Statement kRepresentanteDaEntidade;
extern const db::Statement kPesquisaRepresentanteEquipe;  // equipe
extern const db::Statement kPesquisaRepresentanteRegiao;  // todas, regiao, entidade_cliente
// Sales team of the connected user (codigo, bound as text) and the lookup.
extern const db::Statement kEquipeDoUsuario;
extern const db::Statement kPesquisaEquipe;
// Commercial section linked to the client with its price table (secao, cliente) and the lookup.
extern const db::Statement kSecaoDoCliente;
extern const db::Statement kPesquisaSecao;  // cliente
// Category: the active category's description, its link to the order (modo, representante, cliente,
// categoria) and the lookups by mode (representante, cliente, empresa).
extern const db::Statement kDescricaoCategoriaAtiva;  // categoria
extern const db::Statement kCategoriaVinculada;
extern const db::Statement kPesquisaCategoriaRepresentante;
extern const db::Statement kPesquisaCategoriaCliente;
extern const db::Statement kPesquisaCategoriaAmbas;     // kind 'R' first
extern const db::Statement kPesquisaCategoriaAmbasCliente;  // kind 'C' first
// Price table: its latest occurrence (numero), the tables of that number the order may use
// (numero, representante, cliente, descentralizada, empresa) and its description (numero,
// descentralizada, empresa); the lookups of the client's and the agent's tables.
extern const db::Statement kSituacaoTabelaPreco;
extern const db::Statement kTabelaPrecoDoPedido;
extern const db::Statement kDescricaoTabelaPreco;
extern const db::Statement kTemTabelaPropria;                // cliente
// The currency index of the company's table of that number (numero, empresa).
extern const db::Statement kIndiceTabelaPreco;
extern const db::Statement kPesquisaTabelaCliente;           // cliente
extern const db::Statement kPesquisaTabelaRepresentante;     // representante, descentralizada, empresa
extern const db::Statement kTabelasRepresentanteItens;       // representante, descentralizada, empresa
// Payment condition: by code (codigo), authorised for the client (condicao, cliente, empresa), its
// instalments (codigo), its fit with the price table (numero, condicao), the order's saved lines
// (pedido) and the lookup (cliente, empresa, numero).
extern const db::Statement kCondicaoDoCodigo;
extern const db::Statement kCondicaoAutorizada;
extern const db::Statement kParcelasDaCondicao;
extern const db::Statement kCondicaoDaTabela;
extern const db::Statement kItensDoPedido;
extern const db::Statement kPesquisaCondicao;
// Charge species: allowed with the condition (especie, condicao), the lookups (condicao, cliente;
// condicao, representante), the client's default (cliente, condicao) and the last invoiced order's
// (cliente, categoria, empresa), its description (especie).
extern const db::Statement kEspecieDaCondicao;
extern const db::Statement kPesquisaEspecieCliente;
extern const db::Statement kPesquisaEspecieRepresentante;
extern const db::Statement kEspeciePadraoDoCliente;
extern const db::Statement kEspecieDoUltimoFaturado;
extern const db::Statement kDescricaoEspecie;
// Return note (nota, cliente) and the lookup (empresa); port (porto) and its lookup; the remittance
// client linked to the agent (cliente, representante).
extern const db::Statement kNotaDevolucaoDoCliente;
extern const db::Statement kPesquisaNotaDevolucao;
extern const db::Statement kDescricaoPorto;
extern const db::Statement kPesquisaPorto;
extern const db::Statement kClienteRemessaDoRepresentante;

}  // namespace ordax::orders
