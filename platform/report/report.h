#pragma once
// Band reports. A report is a page set-up, page header and footer bands, an optional title band
// and a main section over a row source. A section has a column header (repeated at the top of every
// page while the section prints), nested groups (a header and a footer each, keyed on a field or an
// expression), a detail band printed once per row, and a summary. A band may carry sub-sections
// printed after it for each row (the lines of an order below the order's band).
//
// Data texts in the page header read the main row the page starts with, in the page footer the
// last main row printed on the page.
//
// Positions and sizes are in millimetres; a band's elements are placed relative to the band's top
// left corner, which sits at the page's left margin.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/row_source.h"

namespace ordax::report {

enum class ElementKind { Label, DataText, Memo, Image, Line, Shape, SystemValue };

// System values: the date and time the report was produced, the page number, the page count, the
// row number within the section (or within the innermost group).
enum class SystemKind { Date, Time, DateTime, PageNumber, PageCount, PageNofM, RowNumber };

enum class Aggregate { None, Sum, Count };

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;
    QRectF rect;  // mm, relative to the band
    bool visible = true;

    // Texts (Label, DataText, Memo, SystemValue)
    QString text;   // Label: the caption; Memo: fixed text when no field; SystemValue: template
    QString field;  // DataText and Memo: the field printed
    std::function<QVariant(const Row&)> expression;  // DataText: computed value in place of a field
    QString displayFormat;                           // see format.h; empty: the field's own format
    Aggregate aggregate = Aggregate::None;  // DataText in a group footer or a summary: over the group's rows
    SystemKind system = SystemKind::Date;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QFont font;
    QColor color = Qt::black;
    bool wordWrap = false;  // Memo wraps always; others when set
    bool stretch = false;   // Memo: the band grows to show all of the text

    // Image
    QImage image;
    bool keepAspect = true;

    // Line and Shape: a line runs along the rect's top edge when it is wider than high, else along
    // its left edge. A shape is the rect (rounded when `radius` > 0).
    double penWidth = 0.2;  // mm; 0 draws no outline
    QColor penColor = Qt::black;
    QColor fill = Qt::transparent;
    double radius = 0;
};

class Band;
struct Section;

class Band {
  public:
    double height = 0;  // mm
    bool visible = true;
    std::vector<Element> elements;
    // A band that does not fit on the rest of the page starts a new page (unless the page body is
    // still empty: a band taller than a page is cut at the page's bottom).
    // Sub-sections print below this band, for each row.
    std::vector<std::shared_ptr<Section>> subSections;

    // Runs before the band is measured and placed: may change visibility, texts, formats, colours
    // (the changes stay, as on a designed form).
    std::function<void(Band&, const Row&)> beforePrint;
    std::function<void(Band&, const Row&)> afterPrint;

    Element& add(Element e);
    Element* find(const QString& name);
    bool empty() const { return elements.empty() && subSections.empty() && height <= 0; }
};

struct Group {
    QString field;                           // key field ...
    std::function<QString(const Row&)> key;  // ... or a key expression
    Band header;
    Band footer;
    bool newPage = false;      // each group starts on a new page
    bool keepTogether = true;  // the header never ends a page alone
    QString keyOf(const Row& row) const;
};

struct Section {
    const RowSource* source = nullptr;
    Band columnHeader;
    std::vector<Group> groups;  // outermost first
    Band detail;
    Band summary;
    // Runs when the section starts printing, before its rows are counted (to reopen a detail query
    // for the current master row).
    std::function<void(const Row& master)> beforeOpen;
};

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;  // mm
    double paperWidth() const;  // mm, A4 in the chosen orientation
    double paperHeight() const;
    double bodyWidth() const { return paperWidth() - marginLeft - marginRight; }
};

class Report {
  public:
    Report();
    QString jobName;  // the job's name (print spooler, PDF title)
    PageSetup page;
    QFont defaultFont;  // elements whose font family is empty take this one
    Band pageHeader;
    Band title;  // first page only, below the page header
    Band pageFooter;
    Section main;
    QDateTime printedAt;  // stamp of the system date and time values; now when not set

    std::function<void(Report&)> beforePrint;  // once per production (logo loading and the like)
};

}  // namespace ordax::report
