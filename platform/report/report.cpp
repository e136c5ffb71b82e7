/*
 * Supplies the paper size by orientation, element storage and lookup in a band, group keys and the
 * default font.
 */
#include "platform/report/report.h"

namespace ordax::report {

namespace {
constexpr double kA4Width = 210, kA4Height = 297;
}

double PageSetup::paperWidth() const {
    return orientation == Orientation::Portrait ? kA4Width : kA4Height;
}
double PageSetup::paperHeight() const {
    return orientation == Orientation::Portrait ? kA4Height : kA4Width;
}

Element& Band::add(Element e) {
    // The returned reference holds only until the next add, which may move the vector's elements.
    elements.push_back(std::move(e));
    return elements.back();
}

Element* Band::find(const QString& name) {
    for (Element& e : elements)
        if (e.name == name) return &e;
    return nullptr;
}

QString Group::keyOf(const Row& row) const {
    // A key expression takes precedence over the field. A null field value gives the same key as
    // an empty text.
    if (key) return key(row);
    const QVariant v = row.value(field);
    return v.isNull() ? QString() : v.toString();
}

Report::Report() {
    defaultFont = QFont(QStringLiteral("Arial"));
    defaultFont.setPointSizeF(9);
}

}  // namespace ordax::report
