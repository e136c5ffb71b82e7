#pragma once
// Small helpers of the load-assembly dialogs' lists: lists are snapshots read once, rows picked
// leave them without being written back, and a row's values are read by field name.
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

namespace ordax::manifests::montagem {

// Sets a parameter the statement names; others are left alone.
inline void defineParametro(db::Query& q, std::string_view nome, const db::Value& v) {
    if (db::Param* p = q.params().find(nome)) p->setValue(v);
}

// Row numbers sorted, each once.
inline std::vector<int> emOrdem(std::vector<int> linhas) {
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    return linhas;
}

// A value of a row by field name; Null when the list has no such field.
inline db::Value valorNaLinha(const db::Query& q, int linha, const char* campo) {
    const db::Field* f = q.findField(campo);
    return f ? q.valueAt(linha, f->index()) : db::Value();
}

// Takes the rows out of the list (not out of the database) and clears the grid's marks.
inline void retiraLinhas(db::Query& q, ui::DataGrid* grade, const std::vector<int>& linhas) {
    q.disableControls();
    for (auto i = linhas.rbegin(); i != linhas.rend(); ++i) {
        if (*i >= q.rowCount()) continue;
        q.moveTo(*i);
        q.remove();
    }
    q.enableControls();
    grade->clearSelection();
}

// Widths that show the usual content of the lists' columns whole.
void larguras(ui::DataGrid* g);

// The sector list's columns: sector, order, city and the figures of its deliveries, the keys hidden.
void colunasSetor(ui::DataGrid* g);

}  // namespace ordax::manifests::montagem
