#pragma once
// Lookups the manifest editors share.
#include "framework/tf_pesquisa_global.h"
#include "framework/tf_pesquisa_global5.h"
#include "manifests/pesquisas_romaneio_sql.h"

namespace ordax::manifests {

// The first-generation lookup over a statement that compares its search column with :WordSearch.
inline db::Value pesquisaSimples(QWidget* dono, const db::Statement& sql, int coluna) {
    framework::TF_PesquisaGlobal pesquisa(dono);
    pesquisa.Query.sql() = sql.text();
    pesquisa.ResultField = coluna;
    pesquisa.WordSearch = true;
    return pesquisa.Open();
}

// The vehicle lookup of both manifest editors: the chosen vehicle's code, Null when cancelled.
inline db::Value pesquisaVeiculo(QWidget* dono) {
    framework::TF_PesquisaGlobal5 pesquisa(dono);
    return pesquisa.Open(kPesquisaVeiculo.text(), 2, 1, 1, framework::pgWordSearch, "");
}

}  // namespace ordax::manifests
