#pragma once
// The order lists of load assembly, written once for every dialog that assembles a load (the
// manifest's and the transshipment's): the order row with its computed columns (value, weight,
// packages, holidays in the delivery window, billing preference, address, sector order, derived
// situation), the candidate rules, the load and the delivery sectors, the criteria's value lists,
// the holiday lists, and the small statements Add and Remove run.
//
// Parameters of the lists: :data_saida (the manifest's departure date) and :codigo_empresa (its
// company) everywhere; :sequencial_romaneio where the list names the manifest (orders on other
// manifests, re-deliveries, the load); :ordem_carregamento_romaneio on the load (not 0: from the
// highest loading position down).
#include <string>

#include "platform/db/statement.h"

namespace ordax::manifests::montagem {

// The candidate lists of the "Avulso" page.
enum class Lista {
    Estrita,          // on no manifest, with lines, derived situation 'A'
    Ampla,            // also on their anticipated manifest, and without lines under 'METODO_D'
    OutrosRomaneios,  // on another manifest, nothing shipped yet
    Reentregas,       // returned orders whose bulletin has no delivery-control row yet
};

// The list's rows, unsorted, as "SELECT * FROM (...) V WHERE 1 = 1": criteria and the billing
// preference are appended as further conditions on V, then ordemCandidatos.
std::string sqlCandidatos(Lista lista);
std::string ordemCandidatos(Lista lista);
// Whether the list names the manifest (:sequencial_romaneio).
bool usaRomaneio(Lista lista);

// The manifest's own orders and re-deliveries, each once, sorted by loading position.
extern const db::Statement kCarga;
// A transshipment manifest's load: its active orders and, under method D, its invoiced orders
// without lines; no re-deliveries; by order number.
extern const db::Statement kCargaTransbordo;
// One row per delivery sector and city of the orders waiting for a manifest.
extern const db::Statement kSetores;
// The customers of the orders one sector row counts (:id_setor_entrega, :id_cidade), the orders
// the sector attach takes; read without locking them.
extern const db::Statement kClientesSetor;

// Orders of the manifest sent to the route planner (POSSUI_ROTEIRIZACAO) and the company's planner
// layout (LAYOUT_EXPORTACAO_DADOS): :romaneio, :codigo_empresa.
extern const db::Statement kRoteirizacao;
// Whether the connected user may change a manifest the route planner has.
extern const db::Statement kPermiteAlterarIntegrado;
// Order numbers among :pedidos (an array) with lots picked, re-deliveries left out.
extern const db::Statement kPedidosExpedidos;
// The smallest loading position kept under key 99 of the IN-list.
extern const db::Statement kMenorOrdemRemovida;
// Closes the gap the removed orders left: the manifest's active orders from :inicio on get
// consecutive positions from the larger of :inicio and 1.
extern const db::Statement kRenumeraCarga;

// The holidays (DATA, CIDADE, FERIADO) in the delivery window of the delivery cities of a list's
// rows that have one: the list's whole statement, less its final sorting, goes in as a sub-query
// with its own parameters; :data_saida and :codigo_empresa give the window.
std::string sqlFeriados(std::string sqlLista);

// The value list of a criterion (CHAVE, DESCRICAO) over the company's candidates; :codigo_empresa,
// and :data_saida for the billing-preference dates. Empty for an unknown criterion.
enum class Criterio {
    RegiaoVenda,
    AgenteVendas,
    Pedido,
    Cliente,
    NomeFantasia,
    Cidade,
    CategoriaPedido,
    DataPreferencia,
    SetorEntrega,
    SetorVenda,
    Nenhum,
};
const db::Statement* valoresCriterio(Criterio c);
// The condition a picked value adds to the list, bound as :valor (renamed by the caller when
// two criteria apply). Empty for "< Nenhum >".
std::string condicaoCriterio(Criterio c, const std::string& parametro);

}  // namespace ordax::manifests::montagem
