#pragma once
// The order header's client statements: the client row of an entity, the client lookups, the
// client's links with agents and regions, the address checks, the defaults a client brings into an
// order (category, price table, payment condition, charge species) and the client occurrence.
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace ordax::orders {

// The client row of an entity (CODIGO_ENTIDADE, CODIGO_EMPRESA): the entity outer-joined to its
// client, so an entity without a client still gives its row with an empty client.
void preparaCliente(db::Query& cliente);
extern const db::Statement kClienteDaEntidade;
// The entity's key (CODIGO_ENTIDADE).
void preparaEntidade(db::Query& entidade);
extern const db::Statement kEntidadeDoCodigo;

// Client lookups: the entities of clients linked to agents. :representante Null takes every link,
// otherwise only that agent's live links; :modo_regiao 0 takes every region, 1 the region
// :regiao, 2 the regions of the IN-list key 2.
extern const db::Statement kPesquisaCliente;
// The remittance client lookup: the same over the entities themselves.
extern const db::Statement kPesquisaClienteRemessa;

// A live link of the client entity (:entidade) with the agent (:representante), in the regions
// chosen as in the lookups (:modo_regiao, :regiao).
extern const db::Statement kVinculoClienteRepresentante;  // entidade, representante, modo_regiao, regiao
// The agent's regions.
extern const db::Statement kRegioesDoRepresentante;  // representante
// The client's region and its name.
extern const db::Statement kRegiaoDoCliente;  // cliente
// The client's agents in a region, with how many there are.
extern const db::Statement kRepresentantesDoClienteNaRegiao;  // entidade, regiao
// The client's entity key.
extern const db::Statement kEntidadeDoCliente;  // cliente

// The address checks: the postal code, its city and the city's IBGE code of the client's entity
// and of the client itself.
extern const db::Statement kEnderecoEntidadeCliente;  // cliente
extern const db::Statement kEnderecoCliente;          // cliente

// The category's tax-status switch (consultaSefazDaCategoria decides).
extern const db::Statement kCategoriaConsultaSefaz;  // categoria

// A client occurrence, written at once.
extern const db::Statement kRegistraOcorrenciaCliente;  // cliente, historico

// The defaults a client brings.
extern const db::Statement kCategoriasDoPedido;           // modo, representante, cliente
extern const db::Statement kTabelasPrecoDoCliente;        // cliente, descentralizada, empresa
extern const db::Statement kTabelasPrecoDoRepresentante;  // representante, descentralizada, empresa
extern const db::Statement kCondicoesDaSituacao;          // cliente, tabela
extern const db::Statement kCondicaoPagamentoDoCodigo;    // codigo
extern const db::Statement kEspeciesDoRepresentante;      // representante
extern const db::Statement kEspecieCobrancaDoCodigo;              // especie
extern const db::Statement kEspeciesClienteComCondicao;   // cliente, condicao
extern const db::Statement kEspeciesRepresentanteCompletas;  // representante

}  // namespace ordax::orders
