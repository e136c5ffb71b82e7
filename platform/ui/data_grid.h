#pragma once
// A grid over a dataset: a table view (or a banded view, with band captions over groups of
// columns), column captions, widths, visibility, alignment and display formats, footer summaries,
// per-row colours, a check column, multi-selection readable in selection order, a title-click
// hook, and export to .xlsx. The view keeps its current row in step with the dataset's.
#include <QHeaderView>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
#include <vector>

#include "platform/ui/dataset_model.h"
#include "platform/ui/sheet_writer.h"

namespace ordax::ui {

class GridFooter;
class GroupBands;

// Paints band captions above the column captions.
class BandedHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit BandedHeader(QWidget* parent = nullptr);
    void setBands(const QStringList& captions, std::vector<int> columnBands);
    const QStringList& bands() const { return bands_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    QStringList bands_;
    std::vector<int> columnBands_;
};

// The grid's cells are edited through this delegate: an editor keeps to what its column can hold,
// as the data edits do. Text takes no more than the column's declared length; a numeric column of
// declared precision takes a number as typed numbers are read ("-1.234,5", "2.5") with no more
// whole digits and decimals than it holds (whole numbers when its scale is 0), and keeps a text
// that is no such number in the editor rather than storing another one. A screen's own delegate
// derives from it.
class FieldDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

class DataGrid : public QWidget {
    Q_OBJECT
  public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return model_->dataSource(); }

    // Adds a column on a field; returns it for further settings (call applyColumns() afterwards
    // when changing settings of existing columns).
    GridColumn& addColumn(const QString& fieldName, const QString& caption = {}, int width = -1);
    std::vector<GridColumn>& columns() { return model_->columns(); }
    GridColumn* columnByField(const QString& fieldName);
    // The column of that name (GridColumn::name), else nullptr.
    GridColumn* columnByName(const QString& name);
    // Takes changed column settings into the view.
    void applyColumns();

    // Banded view: bands are numbered from 0 in the order added; a column joins one with its band.
    int addBand(const QString& caption);
    // A band's caption again (a language switch).
    void setBandCaption(int band, const QString& caption);
    bool banded() const { return !bands_.isEmpty(); }
    const QStringList& bandCaptions() const { return bands_; }

    void setReadOnly(bool on);
    bool isReadOnly() const { return model_->readOnly; }

    // Several rows may be selected; selectedRows() lists them in the order they were selected.
    void setMultiSelect(bool on);
    std::vector<int> selectedRows() const { return selectionOrder_; }
    void clearSelection();

    void setRowStyle(std::function<void(int row, RowStyle& style)> hook) {
        model_->rowStyle = std::move(hook);
    }
    // Called (inside the handler guard) when the user clicks a column's title.
    std::function<void(GridColumn& column)> onTitleClick;

    // The new-row line above the rows, showing `text` (empty hides it): a click appends a row to
    // the dataset (posting a pending one first) and puts the cursor in the row's first editable
    // column. Off while the grid is read-only or disabled.
    void setNewRowLine(const QString& text);
    QPushButton* newRowLine() const { return newRowLine_; }
    // Appends a row as the new-row line does; false when the dataset refused (a pending row that
    // could not be posted) or cannot take rows.
    bool appendRow();
    // Moves the cursor to the current row's first visible column that may be edited.
    void focusFirstEditableColumn();
    // Hands the text of a cell being typed to the dataset and closes its editor.
    void commitOpenEditor();

    // Called (inside the handler guard) when the button inside a column's cell is clicked, or F3
    // is pressed on such a cell; an open editor of the cell is closed first, without taking its text.
    std::function<void(GridColumn& column)> onCellButton;
    // The cell's editor of a button column gets its button and F3 (the grid's delegate calls it).
    void decorateButtonEditor(QLineEdit* editor, int column);
    void pressCellButton(int column, QWidget* editor = nullptr);

    // Groups the rows by one column: every run of rows with the same value gets a caption band
    // ("Caption: value") above its first row, every group shown expanded. The dataset's order
    // makes the groups; an empty name ends the grouping.
    void setGroupColumn(const QString& fieldName);
    const QString& groupColumn() const { return groupField_; }
    // The rows that begin a group, and the caption of the group a row begins.
    const std::vector<int>& groupStarts() const { return groupStarts_; }
    QString groupCaption(int row) const;

    void setFooterVisible(bool on);
    bool footerVisible() const;
    QString footerText(int column) const { return model_->summaryText(column); }

    QTableView* view() const { return view_; }
    DatasetModel* model() const { return model_; }
    BandedHeader* header() const { return header_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void syncFromDataset(int row);
    void updateNewRowLine();
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void regroup();

    DatasetModel* model_;
    QTableView* view_;
    BandedHeader* header_;
    GridFooter* footer_;
    QPushButton* newRowLine_ = nullptr;
    GroupBands* groupBands_ = nullptr;
    QString groupField_;
    std::vector<int> groupStarts_;
    QStringList bands_;
    std::vector<int> selectionOrder_;
    bool syncing_ = false;
};

// Writes the grid's visible columns and every row of its dataset to a spreadsheet file: a caption
// row (band captions above it in a banded view), one row per record with typed cells (numbers as
// numbers, dates as dates, text as text), and the footer summaries below. Throws SheetError when
// the file cannot be written or the rows do not fit the format (nothing is left on disk then).
void exportGrid(const DataGrid& grid, const QString& path, SheetFormat format, const QString& sheetName = {});

}  // namespace ordax::ui
