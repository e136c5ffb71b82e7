/*
 * Shows a dataset as an editable table with optional column bands, row groups, a summary footer
 * and an append button, and exports the same view to a spreadsheet. The grid joins a DatasetModel
 * to a QTableView and keeps their current rows equal in both directions; syncing_ marks moves made
 * by the grid itself so that they are not sent back to the dataset. The column list drives the
 * layout: applyColumns turns it into widths, hidden sections, header bands and footer visibility,
 * and has to run again after columns or bands change. Group starts found by regroup are shared by
 * the row heights, the delegate and the painted bands. Application hooks and dataset moves started
 * from Qt signals run inside guarded, so their exceptions do not travel through Qt.
 */
#include "platform/ui/data_grid.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "platform/db/format.h"
#include "platform/db/sql.h"
#include "platform/ui/guard.h"
#include "platform/ui/sheet_writer.h"

namespace ordax::ui {

// ---------------------------------------------------------------------------------------------
BandedHeader::BandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// columnBands is indexed by logical column and holds an index into captions; a negative or
// out-of-range index means no band. Whether there are bands decides the height in sizeHint, so the
// layout is told as well as the viewport repainted.
void BandedHeader::setBands(const QStringList& captions, std::vector<int> columnBands) {
    bands_ = captions;
    columnBands_ = std::move(columnBands);
    updateGeometry();
    viewport()->update();
}

QSize BandedHeader::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    // The second half of the height is for the bands: a header of 24 pixels becomes 48, and
    // paintSection and paintEvent both split it at the middle again.
    if (!bands_.isEmpty()) s.setHeight(s.height() * 2);
    return s;
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (bands_.isEmpty()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Column captions take the lower half; the bands are painted over the upper half.
    QRect lower = rect;
    lower.setTop(rect.top() + rect.height() / 2);
    QHeaderView::paintSection(painter, lower, logicalIndex);
}

void BandedHeader::paintEvent(QPaintEvent* event) {
    // The base class paints the column captions first, through paintSection, and the bands go on
    // top afterwards. In the other order the base painting could cover them.
    QHeaderView::paintEvent(event);
    if (bands_.isEmpty()) return;
    QPainter p(viewport());
    const int half = viewport()->height() / 2;
    auto paintBox = [&](int left, int right, const QString& text) {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(left, 0, right - left, half);
        opt.text = text;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    };
    // Each band spans its visible columns; columns outside any band get an empty box.
    std::vector<std::pair<int, int>> spans(size_t(bands_.size()), {INT_MAX, INT_MIN});
    // Sections are walked by logical index, and sectionViewportPosition already accounts for
    // scrolling and moved columns. Two columns of band 0 at 0-80 and 80-200 widen its span to
    // 0-200. A span runs from its leftmost to its rightmost column, so the columns of one band are
    // expected to stand side by side.
    for (int col = 0; col < count(); ++col) {
        if (isSectionHidden(col)) continue;
        const int left = sectionViewportPosition(col), right = left + sectionSize(col);
        const int band = col < int(columnBands_.size()) ? columnBands_[size_t(col)] : -1;
        if (band < 0 || band >= bands_.size()) {
            paintBox(left, right, QString());
            continue;
        }
        spans[size_t(band)].first = std::min(spans[size_t(band)].first, left);
        spans[size_t(band)].second = std::max(spans[size_t(band)].second, right);
    }
    // A band without a visible column still has its starting values, with left greater than right,
    // and is skipped.
    for (int b = 0; b < bands_.size(); ++b)
        if (spans[size_t(b)].first < spans[size_t(b)].second)
            paintBox(spans[size_t(b)].first, spans[size_t(b)].second, bands_[b]);
}

// ---------------------------------------------------------------------------------------------
class GridFooter : public QWidget {
  public:
    GridFooter(DataGrid* grid) : QWidget(grid), grid_(grid) {
        setFixedHeight(fontMetrics().height() + 8);
        setAutoFillBackground(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QTableView* view = grid_->view();
        QHeaderView* header = view->horizontalHeader();
        // Section positions count from the left edge of the table's viewport, which lies to the
        // right of the row header. The offset turns them into footer coordinates, so that each
        // total stands under its own column.
        const int offset = view->viewport()->mapTo(grid_, QPoint(0, 0)).x() - x();
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        const auto& cols = grid_->columns();
        for (int c = 0; c < int(cols.size()); ++c) {
            if (header->isSectionHidden(c) || cols[size_t(c)].summary == Summary::None) continue;
            QRect r(offset + header->sectionViewportPosition(c), 2, header->sectionSize(c), height() - 4);
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::WindowText));
            const QRect textRect = r.adjusted(3, 0, -3, 0);
            const QString text = grid_->footerText(c);
            // A column without an alignment of its own gets its total on the right, the usual side
            // for numbers.
            Qt::Alignment a = cols[size_t(c)].alignment ? cols[size_t(c)].alignment : Qt::AlignRight;
            // A text wider than its column shows its beginning ("Total: ...") rather than its end.
            if (fontMetrics().horizontalAdvance(text) > textRect.width()) a = Qt::AlignLeft;
            p.drawText(textRect, int(a | Qt::AlignVCenter), text);
        }
    }

  private:
    DataGrid* grid_;
};

// The caption bands of a grouped grid, painted over the top of each group's first row; the
// cells of that row paint below the band.
class GroupBands : public QWidget {
  public:
    GroupBands(DataGrid* grid, QWidget* viewport) : QWidget(viewport), grid_(grid) {
        // The bands lie over the cells as a child of the viewport, so mouse events have to pass
        // through them for the table to receive clicks there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        viewport->installEventFilter(this);
        setGeometry(viewport->rect());
    }
    int bandHeight() const { return fontMetrics().height() + 6; }
    // The binary search needs the group starts in ascending order; regroup keeps that by adding
    // them while it walks the rows from the top.
    bool starts(int row) const {
        const auto& s = grid_->groupStarts();
        return std::binary_search(s.begin(), s.end(), row);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Follows the viewport's size, since no layout manages this overlay. The filter returns
        // false so that the viewport still handles its own resize.
        if (event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        const int h = bandHeight();
        for (int row : grid_->groupStarts()) {
            const int y = grid_->view()->rowViewportPosition(row);
            // Groups scrolled out above or below the viewport are not painted.
            if (y + h < 0 || y > height()) continue;
            const QRect band(0, y, width(), h);
            p.fillRect(band, palette().color(QPalette::Button));
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(band.bottomLeft(), band.bottomRight());
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(band.adjusted(6, 0, -6, 0), int(Qt::AlignLeft | Qt::AlignVCenter), grid_->groupCaption(row));
        }
    }

  private:
    DataGrid* grid_;
};

// ---------------------------------------------------------------------------------------------
namespace {

// A numeric cell's text, read as every typed number is read (a decimal comma, or a lone '.' as the
// decimal point, '.' between thousands otherwise; a leading minus), kept to what the column holds.
// A whole digit past the column's, or a decimal past its scale after a comma, is refused as typed;
// a text that is not yet a number that fits ("-", "2.", "1.234" on its way to "1.234,5") stays in
// the editor and is not taken until it is one.
class ColumnNumberValidator : public QValidator {
  public:
    ColumnNumberValidator(int wholeDigits, int decimals, QObject* parent)
        : QValidator(parent), wholeDigits_(wholeDigits), decimals_(decimals) {}
    // For a column with 3 whole digits and 2 decimals, "1234" is Invalid because of its fourth
    // whole digit, "1,234" is Invalid because of its third decimal, and "1.234" is Intermediate,
    // as more typing can turn its point into a thousands separator. An empty text is Acceptable,
    // so a cell can be cleared.
    State validate(QString& input, int&) const override {
        const QString t = input.trimmed();
        if (t.isEmpty()) return Acceptable;
        for (QChar c : t)
            if (!c.isDigit() && c != u'-' && c != u',' && c != u'.') return Invalid;
        // lastIndexOf gives -1 without a minus and 0 for a leading one, so a result above 0 means
        // a minus inside the number or a second one.
        if (t.lastIndexOf(u'-') > 0 || t.count(u',') > 1) return Invalid;
        const auto d = db::parseNumber(t.toStdString());
        if (!d) return Intermediate;
        const std::string n = d->normalized().toString();
        const size_t point = n.find('.');
        const int decimals = point == std::string::npos ? 0 : int(n.size() - point - 1);
        std::string whole = n.substr(0, point);
        if (!whole.empty() && whole.front() == '-') whole.erase(0, 1);
        // Leading zeros do not count as whole digits, so "0,5" fits a column with no whole digits
        // at all. For a text of zeros alone the search finds nothing, and min turns that result
        // into the full length, which erases everything.
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
        if (int(whole.size()) > wholeDigits_) return Invalid;
        // After a comma the decimals are decimals; a lone '.' may still become a thousands point.
        if (decimals > decimals_) return t.contains(u',') ? Invalid : Intermediate;
        return Acceptable;
    }

  private:
    int wholeDigits_, decimals_;
};

}  // namespace

// Starts from Qt's standard editor and adds the limits of the column's field: a length for text, a
// validator for numbers, and the button where the column has one. An editor that is not a
// QLineEdit, or an index from another model, is returned as Qt made it.
QWidget* FieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* linha = qobject_cast<QLineEdit*>(editor);
    const auto* modelo = qobject_cast<const DatasetModel*>(index.model());
    if (!linha || !modelo) return editor;
    // Nothing may leave a delegate call: a column that cannot be read keeps an editor without limit.
    guarded([&] {
        const db::Field* f = modelo->field(index.column());
        if (!f) return;
        if (f->type() == db::FieldType::Text && f->size() > 0) {
            linha->setMaxLength(f->size());
        } else if (f->type() == db::FieldType::Numeric && f->precision() > 0) {
            // Precision counts all digits and scale those after the decimal point, so precision 10
            // with scale 2 leaves 8 whole digits. The max calls keep both limits from going below
            // zero. The editor owns the validator, and the two are deleted together.
            linha->setValidator(new ColumnNumberValidator(std::max(f->precision() - f->scale(), 0),
                                                          std::max(f->scale(), 0), linha));
        }
        if (!modelo->columns()[size_t(index.column())].button) return;
        // The delegate holds no pointer to its grid, so the grid is looked for among the ancestors
        // of the editor's parent. A table used outside a DataGrid finds none and its editor gets
        // no button.
        for (QWidget* w = parent; w; w = w->parentWidget())
            if (auto* grid = qobject_cast<DataGrid*>(w)) {
                grid->decorateButtonEditor(linha, index.column());
                break;
            }
    });
    return editor;
}

namespace {

class GroupRowDelegate : public FieldDelegate {
  public:
    GroupRowDelegate(GroupBands* bands, QObject* parent) : FieldDelegate(parent), bands_(bands) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only a group's first row is taller, so the other rows paint in their whole rectangle.
        // With a base height of 20 and a band of 20 the first row is 40 high, and its cells paint
        // in the lower 20. The height added in regroup and the shift here must both come from
        // bandHeight.
        if (!bands_->starts(index.row())) return FieldDelegate::paint(painter, option, index);
        QStyleOptionViewItem o(option);
        o.rect.setTop(o.rect.top() + bands_->bandHeight());
        FieldDelegate::paint(painter, o, index);
    }

  private:
    GroupBands* bands_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    model_ = new DatasetModel(this);
    view_ = new QTableView(this);
    header_ = new BandedHeader(view_);
    // The order of these calls matters. Setting the header makes the column-selection connections
    // that are cut below, and setting the model creates the selection model whose signals are
    // connected at the end of the constructor.
    view_->setHorizontalHeader(header_);
    view_->setModel(model_);
    view_->setItemDelegate(new FieldDelegate(view_));
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setFixedWidth(14);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->setWordWrap(false);
    view_->setAlternatingRowColors(false);
    // A title click is the title-click hook's, not a column selection.
    QObject::disconnect(header_, SIGNAL(sectionPressed(int)), view_, SLOT(selectColumn(int)));
    QObject::disconnect(header_, SIGNAL(sectionEntered(int)), view_, SLOT(_q_selectColumn(int)));
    footer_ = new GridFooter(this);
    footer_->hide();
    newRowLine_ = new QPushButton(this);
    newRowLine_->setObjectName("newRowLine");
    newRowLine_->setFlat(true);
    // Clicking the line must not take the focus; appendRow and focusFirstEditableColumn decide
    // where it goes.
    newRowLine_->setFocusPolicy(Qt::NoFocus);
    newRowLine_->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px; color: gray;"));
    newRowLine_->hide();
    connect(newRowLine_, &QPushButton::clicked, this, [this] {
        if (appendRow()) focusFirstEditableColumn();
    });
    // Lets eventFilter catch F3 while the table has the focus and no cell editor is open.
    view_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(newRowLine_);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    setFocusProxy(view_);

    connect(header_, &QHeaderView::sectionClicked, this, [this](int section) {
        if (onTitleClick && section >= 0 && section < int(columns().size()))
            guarded([&] { onTitleClick(columns()[size_t(section)]); });
    });
    // The footer paints from the header's section positions and the model's summaries and has no
    // signal of its own, so each change to either has to ask for a repaint.
    auto repaintFooter = [this] { footer_->update(); };
    connect(header_, &QHeaderView::sectionResized, this, repaintFooter);
    connect(header_, &QHeaderView::sectionMoved, this, repaintFooter);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
    connect(model_, &DatasetModel::summariesChanged, this, repaintFooter);
    connect(model_, &DatasetModel::currentRowMoved, this, &DataGrid::syncFromDataset);
    // A selection model that is reset clears itself without emitting selectionChanged, so the
    // remembered row order has to be emptied here or it would keep row numbers from before the
    // reset.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        selectionOrder_.clear();
        applyColumns();
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                db::Dataset* ds = model_->dataset();
                // Nothing is sent to the dataset when the grid itself moves the cell, or when the
                // dataset already stands on that row, as after a move between columns. Without
                // these tests the two sides could keep answering each other.
                if (syncing_ || !ds || !current.isValid() || current.row() == ds->currentRow()) return;
                if (!guarded([&] { ds->moveTo(current.row()); })) {
                    // The dataset refused to leave its row (a post that failed): stay on it.
                    syncFromDataset(ds->currentRow());
                }
            });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DataGrid::selectionChanged);
}

// The overlay, its delegate and the connections are made once, at the first non-empty name; later
// calls change the field and regroup. An empty name hides the overlay, and regroup then finds no
// group starts, so the rows return to their normal height and the delegate paints them as plain
// rows.
void DataGrid::setGroupColumn(const QString& fieldName) {
    groupField_ = fieldName;
    if (!groupBands_ && !fieldName.isEmpty()) {
        groupBands_ = new GroupBands(this, view_->viewport());
        view_->setItemDelegate(new GroupRowDelegate(groupBands_, view_));
        auto again = [this] { regroup(); };
        connect(model_, &QAbstractItemModel::modelReset, this, again);
        connect(model_, &QAbstractItemModel::rowsInserted, this, again);
        connect(model_, &QAbstractItemModel::rowsRemoved, this, again);
        connect(model_, &QAbstractItemModel::dataChanged, this, again);
        connect(model_, &QAbstractItemModel::layoutChanged, this, again);
        // Scrolling changes where the rows stand but not the groups, so the overlay is repainted
        // without grouping again.
        connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, groupBands_, [this] { groupBands_->update(); });
        connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, groupBands_, [this] { groupBands_->update(); });
    }
    if (groupBands_) groupBands_->setVisible(!fieldName.isEmpty());
    regroup();
}

// Builds "caption: value", such as "City: Lisbon", from the text of the given row. The name comes
// from the grid column on that field when it has a caption, else from the field's display label.
// Without an open dataset, the field or a valid row the result is empty.
QString DataGrid::groupCaption(int row) const {
    const db::Dataset* ds = model_->dataset();
    const db::Field* f = ds && ds->active() ? ds->findField(groupField_.toStdString()) : nullptr;
    if (!f || row < 0 || row >= ds->rowCount()) return {};
    QString caption;
    for (const GridColumn& c : model_->columns())
        if (c.fieldName.compare(groupField_, Qt::CaseInsensitive) == 0) caption = c.caption;
    if (caption.isEmpty()) caption = QString::fromStdString(f->displayLabel());
    return caption + ": " + QString::fromStdString(ds->displayTextAt(row, f->index()));
}

void DataGrid::regroup() {
    groupStarts_.clear();
    const db::Dataset* ds = model_->dataset();
    const db::Field* f = ds && ds->active() && !groupField_.isEmpty() ? ds->findField(groupField_.toStdString())
                                                                       : nullptr;
    const int base = view_->verticalHeader()->defaultSectionSize();
    if (f) {
        std::string anterior;
        for (int r = 0; r < ds->rowCount(); ++r) {
            const std::string v = ds->displayTextAt(r, f->index());
            // Each row is compared with the one before it, so equal values share a band only when
            // they are adjacent: A, A, B, A gives starts 0, 2 and 3. Sort the dataset by this
            // field to get one band per value. The test for row 0 is needed because a first value
            // that is empty equals the initial text.
            if (r == 0 || v != anterior) groupStarts_.push_back(r);
            anterior = v;
        }
    }
    if (groupBands_) {
        const int rows = model_->rowCount();
        for (int r = 0; r < rows; ++r) {
            const bool start = std::binary_search(groupStarts_.begin(), groupStarts_.end(), r);
            const int h = start ? base + groupBands_->bandHeight() : base;
            // Heights are compared first because this runs on every data change, and setting a
            // row's height makes the table lay itself out again.
            if (view_->rowHeight(r) != h) view_->setRowHeight(r, h);
        }
        groupBands_->raise();
        groupBands_->update();
    }
}

void DataGrid::setDataSource(db::DataSource* source) {
    model_->setDataSource(source);
    // A newly attached dataset may already stand on a row, and no move signal will announce it. A
    // row outside the model, as with an empty dataset, is ignored by syncFromDataset.
    if (db::Dataset* ds = model_->dataset()) syncFromDataset(ds->currentRow());
}

// Returns the stored column so that the caller can set its band, summary or format. Use the
// reference before adding another column, since a growing list may move its entries. What is set
// after this call reaches the layout with the next applyColumns, for instance through addBand or a
// model reset.
GridColumn& DataGrid::addColumn(const QString& fieldName, const QString& caption, int width) {
    GridColumn c;
    c.fieldName = fieldName;
    c.caption = caption;
    c.width = width;
    columns().push_back(c);
    model_->columnsChanged();
    return columns().back();
}

GridColumn* DataGrid::columnByField(const QString& fieldName) {
    for (auto& c : columns())
        if (c.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Columns without a name are passed over, so an empty name matches nothing and gives nullptr.
GridColumn* DataGrid::columnByName(const QString& name) {
    for (auto& c : columns())
        if (!c.name.isEmpty() && c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The returned index is what a column stores in its band member to stand under this caption.
int DataGrid::addBand(const QString& caption) {
    bands_ << caption;
    applyColumns();
    return int(bands_.size()) - 1;
}

void DataGrid::setBandCaption(int band, const QString& caption) {
    if (band < 0 || band >= bands_.size()) return;
    bands_[band] = caption;
    applyColumns();
}

void DataGrid::applyColumns() {
    auto& cols = columns();
    std::vector<int> bandOf;
    bool footer = false;
    for (int c = 0; c < int(cols.size()); ++c) {
        const GridColumn& col = cols[size_t(c)];
        view_->setColumnHidden(c, !col.visible);
        int w = col.width;
        // A negative width asks for an automatic one: the widest of the field's display width, its
        // mask and its caption, plus 16 pixels, and at least 40. With 10 characters of 7 pixels, a
        // mask of 10 zeros at 8 pixels and a caption of 30 pixels, the width is 80 + 16 = 96.
        if (w < 0) {
            int chars = 0;
            int maskChars = 0;
            if (db::Field* f = model_->field(c)) {
                chars = f->displayWidth();
                // A masked value ("dd/mm/yyyy", "##,##0.00") is as wide as its mask in digits.
                maskChars =
                    int(col.displayFormat.isEmpty() ? QString::fromStdString(f->displayFormat()).size()
                                                    : col.displayFormat.size());
            }
            const QString caption = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            w = std::max({chars * view_->fontMetrics().averageCharWidth(),
                          view_->fontMetrics().horizontalAdvance(QString(maskChars, QLatin1Char('0'))),
                          view_->fontMetrics().horizontalAdvance(caption)}) +
                16;
            w = std::max(w, 40);
        } else if (col.visible) {
            // A column given a width still shows its caption whole in the header's font.
            const QString caption = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            // A given width is a minimum here: 50 pixels under a caption of 60 becomes 76.
            w = std::max(w, header_->fontMetrics().horizontalAdvance(caption) + 16);
        }
        view_->setColumnWidth(c, w);
        bandOf.push_back(col.band);
        footer = footer || col.summary != Summary::None;
    }
    header_->setBands(bands_, bandOf);
    // The footer shows when at least one column has a summary, hidden columns included. This
    // replaces whatever setFooterVisible had set.
    footer_->setVisible(footer);
    footer_->update();
    view_->viewport()->update();
}

void DataGrid::setReadOnly(bool on) {
    model_->readOnly = on;
    view_->viewport()->update();
    updateNewRowLine();
}

void DataGrid::setNewRowLine(const QString& text) {
    newRowLine_->setText(text);
    newRowLine_->setVisible(!text.isEmpty());
    updateNewRowLine();
}

void DataGrid::updateNewRowLine() {
    newRowLine_->setEnabled(isEnabled() && !model_->readOnly);
}

void DataGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The line is disabled explicitly, and Qt does not lift that when the parent is enabled again.
    // The state therefore has to be worked out on both changes.
    if (event->type() == QEvent::EnabledChange) updateNewRowLine();
}

// Returns false without a dataset, when the grid is read-only or disabled, or when the append
// throws. The open editor is committed first so that its text goes to the row it was typed in,
// before append moves the dataset to the new one.
bool DataGrid::appendRow() {
    db::Dataset* ds = model_->dataset();
    if (!ds || model_->readOnly || !isEnabled()) return false;
    commitOpenEditor();
    return guarded([&] { ds->append(); });
}

void DataGrid::commitOpenEditor() {
    // Leaving the current cell hands a typed text to the dataset and closes its editor.
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return;
    // Leaving the cell and coming back are two changes of the current index, and neither is a move
    // by the user. The flag keeps the row handler from passing them to the dataset.
    syncing_ = true;
    view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
}

void DataGrid::focusFirstEditableColumn() {
    db::Dataset* ds = model_->dataset();
    if (!ds || ds->currentRow() < 0) return;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (view_->isColumnHidden(c)) continue;
        const QModelIndex i = model_->index(ds->currentRow(), c);
        // Check box cells count as editable although they have no text editor. When no column
        // qualifies, the current cell stays and the table still takes the focus.
        if (!(model_->flags(i) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) continue;
        view_->setCurrentIndex(i);
        break;
    }
    view_->setFocus();
}

void DataGrid::decorateButtonEditor(QLineEdit* editor, int column) {
    QAction* botao = editor->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                       QLineEdit::TrailingPosition);
    botao->setObjectName("cellButton");
    // The view may delete the editor before the action's handler uses it. The guarded pointer then
    // reads as null, and pressCellButton takes that as having no editor to close.
    QPointer<QLineEdit> e(editor);
    connect(botao, &QAction::triggered, this, [this, column, e] { pressCellButton(column, e); });
    editor->installEventFilter(this);
    // The property is how eventFilter tells a decorated editor from other widgets and learns which
    // column's button F3 should press.
    editor->setProperty("ordaxCellButtonColumn", column);
}

void DataGrid::pressCellButton(int column, QWidget* editor) {
    if (column < 0 || column >= int(columns().size()) || !columns()[size_t(column)].button) return;
    // The editor is closed before the hook runs, so the hook can open a dialog or change the field
    // without an editor still lying over the cell. With no editor, as for F3 on the table itself,
    // this step is skipped.
    if (editor) emit view_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (onCellButton) guarded([&] { onCellButton(columns()[size_t(column)]); });
}

// Makes F3 press the cell button, both on the table's current cell and inside an open editor. The
// keypad flag is ignored, but Shift, Ctrl or Alt leave the key to its usual handling. Returning
// true ends the event; on a column without a button it goes on to the table.
bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F3 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    if (watched == view_) {
        const QModelIndex i = view_->currentIndex();
        if (!i.isValid() || !columns()[size_t(i.column())].button) return false;
        pressCellButton(i.column());
        return true;
    }
    auto* editor = qobject_cast<QWidget*>(watched);
    const QVariant column = editor ? editor->property("ordaxCellButtonColumn") : QVariant();
    if (!column.isValid()) return false;
    pressCellButton(column.toInt(), editor);
    return true;
}

void DataGrid::setMultiSelect(bool on) {
    view_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Rows or cells selected under the old mode have no meaning in the new one, so both the view's
    // selection and the remembered order start empty.
    clearSelection();
}

void DataGrid::clearSelection() {
    view_->clearSelection();
    selectionOrder_.clear();
}

// Keeps selected rows in the order they were picked, which the selection model does not record.
// Picking 5, 2 and 9 gives 5, 2, 9, and dropping 2 leaves 5, 9. A range picked at once is added
// from top to bottom. Outside extended selection nothing is recorded.
void DataGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (view_->selectionMode() != QAbstractItemView::ExtendedSelection) return;
    auto* sm = view_->selectionModel();
    for (const QItemSelectionRange& r : deselected)
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (!sm->isRowSelected(row, {})) std::erase(selectionOrder_, row);
    for (const QItemSelectionRange& r : selected)
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (std::find(selectionOrder_.begin(), selectionOrder_.end(), row) == selectionOrder_.end())
                selectionOrder_.push_back(row);
}

void DataGrid::syncFromDataset(int row) {
    // Also covers a dataset without a current row, where the row is negative: the table then keeps
    // its cell.
    if (row < 0 || row >= model_->rowCount()) return;
    // The user's column is kept when the row changes. If it is hidden, the next visible one to its
    // right is taken, stopping at the last column.
    int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
    while (column < model_->columnCount() - 1 && view_->isColumnHidden(column)) ++column;
    // In extended selection the flags are NoUpdate, so a move of the dataset changes the current
    // cell without losing the rows the user has picked.
    syncing_ = true;
    // A grid that selects whole rows shows the current row selected as a whole, not its cell.
    const auto flags = view_->selectionMode() == QAbstractItemView::ExtendedSelection
                           ? QItemSelectionModel::SelectionFlags(QItemSelectionModel::NoUpdate)
                       : view_->selectionBehavior() == QAbstractItemView::SelectRows
                           ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::SelectionFlags(QItemSelectionModel::ClearAndSelect);
    view_->selectionModel()->setCurrentIndex(model_->index(row, column), flags);
    syncing_ = false;
}

void DataGrid::setFooterVisible(bool on) {
    // Holds until the next applyColumns, which decides again from the columns' summaries.
    footer_->setVisible(on);
}
bool DataGrid::footerVisible() const {
    // Qt also reports false while the grid itself is not on screen, even when the footer is
    // switched on.
    return footer_->isVisible();
}

// ---------------------------------------------------------------------------------------------
namespace {

// Writes one value as the cell type that matches its kind, so the spreadsheet can calculate with
// numbers and dates. A null leaves the cell empty. The kind is tested before each get, which is
// why the results are dereferenced without a check.
void writeValue(SheetWriter& out, int row, int col, const db::Field& field, const db::Value& v,
                const QString& mask) {
    using K = db::ValueKind;
    switch (v.kind()) {
        case K::Null:
            return;
        case K::Int:
        case K::Double:
        case K::Decimal:
            // The column's own mask comes before the field's. Decimals pass through a double,
            // which holds about 15 significant digits.
            out.writeNumber(row, col, v.asDouble(),
                            mask.isEmpty() ? QString::fromStdString(field.displayFormat()) : mask);
            return;
        case K::Date: {
            int y, m, d;
            v.get<db::Date>()->ymd(y, m, d);
            out.writeDate(row, col, QDate(y, m, d));
            return;
        }
        case K::DateTime: {
            const db::DateTime dt = *v.get<db::DateTime>();
            int y, m, d, hh, mm, ss, us;
            dt.date().ymd(y, m, d);
            dt.hms(hh, mm, ss, us);
            // A time of exactly midnight counts as a plain date: 5 March at 00:00:00 is written as
            // a date, and at 14:30 as date and time. A field of type Date is written without its
            // time in both cases.
            if (field.type() == db::FieldType::Date || (hh == 0 && mm == 0 && ss == 0 && us == 0))
                out.writeDate(row, col, QDate(y, m, d));
            else
                out.writeDateTime(row, col, QDateTime(QDate(y, m, d), QTime(hh, mm, ss, us / 1000)));
            return;
        }
        case K::Bool:
            out.writeBoolean(row, col, *v.get<bool>());
            return;
        default:
            out.writeText(row, col, QString::fromStdString(v.asString()));
            return;
    }
}

}  // namespace

// Writes what the grid shows: visible columns in their visual order, then caption rows, data rows
// and a summary row. The sheet column is the position in cols, not the grid's column number.
// Errors leave as exceptions, with SheetError for too many rows, so callers have to handle them.
void exportGrid(const DataGrid& grid, const QString& path, SheetFormat format, const QString& sheetName) {
    const DatasetModel* model = grid.model();
    db::Dataset* ds = model->dataset();
    QHeaderView* header = grid.view()->horizontalHeader();
    std::vector<int> cols;  // logical columns in visual order
    for (int v = 0; v < header->count(); ++v) {
        int c = header->logicalIndex(v);
        // Columns whose field is not found are left out here, which is what allows the data loop
        // to dereference the field without a test.
        if (!header->isSectionHidden(c) && model->field(c)) cols.push_back(c);
    }
    auto writer = SheetWriter::create(format, path);
    SheetWriter& out = *writer;
    const int rows = ds ? ds->rowCount() : 0;
    // Counts the data rows, one caption row or two with bands, and one summary row even if no
    // column has a summary. With bands, 65,533 data rows need 65,536 sheet rows. The check comes
    // before the first cell is written.
    const int needed = rows + (grid.banded() ? 2 : 1) + 1;
    if (needed > out.maxRows())
        throw SheetError(QStringLiteral("O grid tem %1 linhas; a planilha comporta no máximo %2.")
                             .arg(rows)
                             .arg(out.maxRows())
                             .toStdString());
    out.addSheet(sheetName);
    int row = 0;
    if (grid.banded()) {
        // The start value -2 differs from every band index and from -1. A caption is written at
        // the first column of each run: bands 0, 0, 1, -1, 1 give captions at columns 0, 2 and 4,
        // so a band split by moving columns is named again.
        int lastBand = -2;
        for (int i = 0; i < int(cols.size()); ++i) {
            const int band = grid.model()->columns()[size_t(cols[size_t(i)])].band;
            if (band >= 0 && band != lastBand) out.writeBoldText(row, i, grid.bandCaptions().value(band));
            lastBand = band;
        }
        ++row;
    }
    for (int i = 0; i < int(cols.size()); ++i) {
        out.writeBoldText(row, i,
                          model->headerData(cols[size_t(i)], Qt::Horizontal, Qt::DisplayRole).toString());
        // The pixel width is divided by 7 and kept at 8 or more: 140 pixels give 20, and 40 pixels
        // give 8.
        out.setColumnWidth(i, std::max(8.0, header->sectionSize(cols[size_t(i)]) / 7.0));
    }
    ++row;
    // Values are read by row number with no call to moveTo, so exporting does not move the grid's
    // current row. After the loop, row points just below the data, where the summaries go.
    for (int r = 0; r < rows; ++r, ++row) {
        for (int i = 0; i < int(cols.size()); ++i) {
            const int c = cols[size_t(i)];
            const db::Field& f = *model->field(c);
            writeValue(out, row, i, f, ds->valueAt(r, f.index()), model->columns()[size_t(c)].displayFormat);
        }
    }
    // The display masks are Excel number formats as they stand.
    for (int i = 0; i < int(cols.size()); ++i) {
        const GridColumn& col = model->columns()[size_t(cols[size_t(i)])];
        if (col.summary == Summary::None) continue;
        // A count is a plain number of rows, so it does not take the column's mask, which
        // describes the values counted, such as dates or amounts.
        out.writeNumber(row, i, model->summaryValue(cols[size_t(i)]).toDouble(),
                        col.summary == Summary::Count ? QString() : col.displayFormat);
    }
    out.close();
}

}  // namespace ordax::ui
