/*
 * Builds the listing of a grid in one of two forms and hands the finished report to a replaceable
 * display function.
 */
#include "framework/list_print.h"

#include "framework/tf_listagem.h"
#include "framework/tf_listagem5.h"
#include "platform/report/preview.h"

namespace ordax::framework {

std::function<void(report::Report&)> MostraListagem = [](report::Report& r) {
    report::TF_Preview preview;
    preview.Execute(r);
};

void ImprimeListagem(ui::DataGrid& grid, const QString& titulo, bool somenteVisiveis) {
    std::unique_ptr<TF_Listagem> listagem =
        somenteVisiveis ? std::make_unique<TF_Listagem>() : std::make_unique<TF_Listagem5>();
    // The listing object is destroyed on return, so a replacement for MostraListagem should finish
    // with the report before it returns.
    listagem->CriaRelatorio(grid);
    listagem->setTitulo(titulo);
    MostraListagem(listagem->relatorio());
}

}  // namespace ordax::framework
