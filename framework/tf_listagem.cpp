/*
 * Turns the visible columns of a data grid into a printable listing and previews it. CriaRelatorio
 * reads the grid's model, keeps a row source over its dataset and hands both to the report
 * builder; the title calls and Preview then work on the listing it stored. Build first, because
 * each build replaces the whole listing, title included.
 */
#include "framework/tf_listagem.h"

#include <QImage>

#include "framework/u_ordax.h"
#include "platform/db/field.h"
#include "platform/report/preview.h"
#include "platform/ui/data_grid.h"

namespace ordax::framework {

namespace {

// At 96 pixels to the inch, a 200 pixel column prints about 52.9 mm wide.
constexpr double kMmPerPixel = 25.4 / 96;  // grid widths are screen pixels
constexpr int kFallbackWidth = 100;

bool numeric(const db::Field* f) {
    if (!f) return false;
    switch (f->type()) {
        case db::FieldType::Integer:
        case db::FieldType::Float:
        case db::FieldType::Numeric:
            return true;
        default:
            return false;
    }
}

QImage logotipo() {
    try {
        return LogotipoEmpresa();
    } catch (...) {
        return {};  // a listing prints without its logo rather than not at all
    }
}

}  // namespace

TF_Listagem::TF_Listagem() = default;
TF_Listagem::TF_Listagem(bool segundaGeracao) : segundaGeracao_(segundaGeracao) {}
TF_Listagem::~TF_Listagem() = default;

void TF_Listagem::CriaRelatorio(const ui::DataGrid& grid) {
    const ui::DatasetModel& model = *grid.model();
    std::vector<report::ListingColumn> columns;
    source_.reset();
    if (const db::Dataset* ds = model.dataset()) {
        // The report builder gets a plain pointer to this row source, so a member owns it beyond
        // this call.
        source_ = std::make_unique<report::DatasetRowSource>(*ds);
        const auto& defs = model.columns();
        for (int i = 0; i < int(defs.size()); ++i) {
            const ui::GridColumn& c = defs[size_t(i)];
            // Hidden columns stay off the paper, as do columns on a field the dataset lacks.
            if (!c.visible || grid.view()->isColumnHidden(i) || !model.field(i)) continue;
            // The width set on the column wins, then the width on screen, then the fallback, so no
            // column prints with zero width.
            int px = c.width > 0 ? c.width : grid.view()->columnWidth(i);
            if (px <= 0) px = kFallbackWidth;
            const bool number = numeric(model.field(i));
            Qt::Alignment align = number ? Qt::AlignRight : Qt::AlignLeft;
            // Only the first generation honours the column's own horizontal alignment; with no
            // horizontal flag set, the choice by field type stands.
            if (!segundaGeracao_ && (c.alignment & Qt::AlignHorizontal_Mask))
                align = c.alignment & Qt::AlignHorizontal_Mask;
            columns.push_back({model.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(), c.fieldName,
                               px * kMmPerPixel, align, c.displayFormat});
        }
    }
    report::ListingOptions options;
    options.logo = logotipo();
    options.systemName = segundaGeracao_ ? QStringLiteral(" ORDAX - Sistemas Corporativos")
                                         : QStringLiteral("ORDAX - Sistemas Corporativos");
    listing_ = report::buildListing(source_.get(), columns, options);
}

// The job name changes even when the page header has no title element.
void TF_Listagem::setTitulo(const QString& titulo) {
    if (report::Element* e = listing_.report.pageHeader.find(report::kListingTitle)) e->text = titulo;
    listing_.report.jobName = titulo;
}

QString TF_Listagem::titulo() const {
    for (const report::Element& e : listing_.report.pageHeader.elements)
        if (e.name == report::kListingTitle) return e.text;
    return {};
}

ui::ModalResult TF_Listagem::Preview() {
    report::TF_Preview preview;
    return preview.Execute(listing_.report);
}

}  // namespace ordax::framework
