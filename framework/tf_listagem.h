#pragma once
// The run-time listing of a list form's "Imprime": what the grid shows, one printed column per
// visible grid column (caption, width, alignment, display format), under the company logo and the
// title, with the issue date and time and the page number in the page footer. Columns that do
// not fit even a landscape page are named in a footer note.
//
// The caller builds the listing with CriaRelatorio, sets the title, previews it and drops it.
#include <memory>

#include "platform/report/dataset_source.h"
#include "platform/report/listing.h"
#include "platform/ui/interaction.h"

namespace ordax::ui {
class DataGrid;
}

namespace ordax::framework {

class TF_Listagem {
  public:
    TF_Listagem();
    virtual ~TF_Listagem();
    TF_Listagem(const TF_Listagem&) = delete;
    TF_Listagem& operator=(const TF_Listagem&) = delete;

    // Binds the listing to the dataset behind the grid and adds its visible columns. A grid
    // without an open dataset gives a listing without columns.
    void CriaRelatorio(const ui::DataGrid& grid);

    // The title label of the page header ("Título do Relatório" until set).
    void setTitulo(const QString& titulo);
    QString titulo() const;

    report::Report& relatorio() { return listing_.report; }
    // Captions of the columns left out for lack of room.
    const QStringList& colunasOmitidas() const { return listing_.omittedColumns; }

    // Runs the preview window on the listing.
    ui::ModalResult Preview();

  protected:
    // Second-generation listings align by field type only and carry a leading blank in the
    // system's name.
    explicit TF_Listagem(bool segundaGeracao);

  private:
    bool segundaGeracao_ = false;
    std::unique_ptr<report::DatasetRowSource> source_;
    report::Listing listing_;
};

}  // namespace ordax::framework
