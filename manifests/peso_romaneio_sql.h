#pragma once
// The load's weights and volume against the truck's capacity: one row with the order count, the
// load value, gross and net weight, volume, capacities and what is left. Parameters: the
// vehicle (:CODIGO_VEICULO), the transport type (:TIPO_TRANSPORTE) and the carrier
// (:SEQUENCIAL_TRANSPORTADORA); the manifest editor's load is the manifests under key 1 of the
// session's IN-list, a transshipment manifest's load is its own orders (:ROMANEIO).
#include <string>

namespace ordax::manifests {

std::string sqlPesoRomaneio(bool transbordo);

}  // namespace ordax::manifests
