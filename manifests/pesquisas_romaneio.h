#pragma once
// Lookups the manifest editors share.
#include <string>

#include "framework/tf_pesquisa_global.h"

namespace ordax::manifests {

// The first-generation lookup over a statement that compares its search column with :WordSearch.
inline db::Value pesquisaSimples(QWidget* dono, const std::string& sql, int coluna) {
    framework::TF_PesquisaGlobal pesquisa(dono);
    pesquisa.Query.sql() = sql;
    pesquisa.ResultField = coluna;
    pesquisa.WordSearch = true;
    return pesquisa.Open();
}

// Staff members with an entity, for the driver and deliverer lookups.
inline constexpr const char* kPesquisaFuncionario =
    "/*PRG # 4233*/\n"
    "SELECT f.nome AS \"Nome\", f.codigo_funcionario AS \"Código\"\n"
    "  FROM ordax_rh.funcionario f\n"
    "  JOIN ordax_ven.v_entidade e ON e.id_entidade = f.id_entidade\n"
    " WHERE upper(f.nome) LIKE :WordSearch\n"
    " ORDER BY f.nome";

}  // namespace ordax::manifests
