#pragma once
// The printed listing of a list form: what its grid shows, built at run time by the report
// engine's listing, titled, with the company logo, then previewed.
#include <QString>
#include <functional>

#include "platform/report/report.h"

namespace ordax::ui {
class DataGrid;
}

namespace ordax::framework {

// somenteVisiveis: the first-generation listing (TF_Listagem) when set, else the second
// (TF_Listagem5). Both print the grid's visible columns only.
void ImprimeListagem(ui::DataGrid& grid, const QString& titulo, bool somenteVisiveis);

// Shows a produced listing; by default the report preview window. Replaceable (a host without a
// screen, tests).
extern std::function<void(report::Report&)> MostraListagem;

}  // namespace ordax::framework
