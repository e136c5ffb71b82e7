#pragma once
// The statements behind the manifest screens' lookups. Each names the values it binds; those that
// compare a search column with :WordSearch are for the first-generation lookup (pesquisaSimples).
#include "platform/db/statement.h"

namespace ordax::manifests {

// Carriers with an entity, by trade name (trade name, legal name, code).
extern const db::Statement kPesquisaTransportadora;
// Carriers with an entity, by legal name (legal name, code): the transshipment child's.
extern const db::Statement kPesquisaTransportadoraTransbordo;
// Active vehicles with their usual driver and whether they are the company's own.
extern const db::Statement kPesquisaVeiculo;
// Staff members with an entity, for the driver and deliverer lookups.
extern const db::Statement kPesquisaFuncionario;
// Every staff member, for the transshipment child's second deliverer.
extern const db::Statement kPesquisaFuncionarioTransbordo;
extern const db::Statement kPesquisaRegiaoVenda;
// The candidate master manifests of :empresa on :data, but the manifest itself (:romaneio).
extern const db::Statement kPesquisaRomaneioMestre;
// The company's (:empresa) weighings of the last week with a tare, not cancelled; with
// :por_placa 1 only those of the plate (:placa) and, when given, of its state (:uf).
extern const db::Statement kPesquisaPesagem;
// Transport-document orders with a balance of the company (:empresa) issued by the carrier
// (:transportadora).
extern const db::Statement kPesquisaPedidoCte;
extern const db::Statement kPesquisaSetorEntrega;
extern const db::Statement kPesquisaArmazem;
// The company's (:empresa) manifests dated between :data_inicial and :data_final.
extern const db::Statement kPesquisaRomaneio;

}  // namespace ordax::manifests
