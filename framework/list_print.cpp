#include "framework/list_print.h"

#include "framework/u_ordax.h"
#include "platform/db/dataset.h"
#include "platform/report/listing.h"
#include "platform/report/preview.h"
#include "platform/report/dataset_source.h"
#include "platform/ui/data_grid.h"

namespace ordax::framework {

std::function<void(report::Report&)> MostraListagem = [](report::Report& r) {
    report::TF_Preview preview;
    preview.Execute(r);
};

namespace {

bool numerico(db::FieldType t) {
    return t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Numeric;
}

}  // namespace

void ImprimeListagem(ui::DataGrid& grid, const QString& titulo, bool somenteVisiveis) {
    db::Dataset* ds = grid.dataSource() ? grid.dataSource()->dataset() : nullptr;
    std::vector<report::ListingColumn> colunas;
    std::unique_ptr<report::DatasetRowSource> linhas;
    if (ds && ds->active()) {
        linhas = std::make_unique<report::DatasetRowSource>(*ds);
        for (int c = 0; c < int(grid.columns().size()); ++c) {
            const ui::GridColumn& gc = grid.columns()[size_t(c)];
            if (somenteVisiveis && !gc.visible) continue;
            const db::Field* f = ds->findField(gc.fieldName.toStdString());
            if (!f) continue;
            report::ListingColumn lc;
            lc.caption = grid.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            lc.field = gc.fieldName;
            const int px = grid.view()->columnWidth(c) > 0 ? grid.view()->columnWidth(c) : 80;
            lc.width = px * 25.4 / 96.0;
            lc.alignment = numerico(f->type()) ? Qt::AlignRight : Qt::AlignLeft;
            lc.displayFormat = gc.displayFormat.isEmpty() ? QString::fromStdString(f->displayFormat()) : gc.displayFormat;
            colunas.push_back(lc);
        }
    }
    report::ListingOptions opcoes;
    opcoes.title = titulo;
    opcoes.logo = LogotipoEmpresa();
    report::Listing listagem = report::buildListing(linhas.get(), colunas, opcoes);
    listagem.report.jobName = titulo;
    MostraListagem(listagem.report);
}

}  // namespace ordax::framework
