/*
 * Gives a column its typed access and its text forms, while the dataset keeps the row data. Reads
 * and writes go through the Dataset behind ds_, and convert() turns a value into the column's
 * type. Display and edit texts are built from the value's kind and the formats stored here. A
 * change of label, display format, mask, width or visibility is reported to the dataset.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/db/format.h"

namespace ordax::db {

// ds is kept as a bare pointer and used without a null check, so the dataset has to outlive its
// fields.
Field::Field(Dataset* ds, std::string name, FieldType type, FieldKind kind, int slot)
    : ds_(ds), name_(std::move(name)), type_(type), kind_(kind), slot_(slot) {}

void Field::setDisplayLabel(std::string s) {
    // Setting the same label again returns early, so no needless layout notice goes out; the
    // setters below follow the same pattern.
    if (s == label_) return;
    label_ = std::move(s);
    ds_->fieldLayoutChanged(*this);
}

void Field::setDisplayFormat(std::string s) {
    if (s == displayFormat_) return;
    displayFormat_ = std::move(s);
    ds_->fieldLayoutChanged(*this);
}

void Field::setEditMask(std::string s) {
    if (s == editMask_) return;
    editMask_ = std::move(s);
    ds_->fieldLayoutChanged(*this);
}

void Field::setDisplayWidth(int w) {
    if (w == displayWidth_) return;
    displayWidth_ = w;
    ds_->fieldLayoutChanged(*this);
}

void Field::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    ds_->fieldLayoutChanged(*this);
}

Value Field::value() const {
    return ds_->currentValue(*this);
}

Value Field::oldValue() const {
    return ds_->currentOldValue(*this);
}

void Field::setValue(const Value& v) {
    ds_->setFieldValue(*this, v);
}

Value Field::convert(const Value& v) const {
    if (v.isNull()) return v;
    // Empty text becomes Null for every type, text columns included, so a cleared input never
    // reaches the number or date conversions below.
    if (v.kind() == ValueKind::Text && v.get<std::string>()->empty()) return Value();
    try {
        switch (type_) {
            case FieldType::Integer:
                return v.kind() == ValueKind::Int ? v : Value(v.asInt());
            case FieldType::Float:
                return v.kind() == ValueKind::Double ? v : Value(v.asDouble());
            case FieldType::Numeric:
                return v.kind() == ValueKind::Decimal ? v : Value(v.asDecimal());
            case FieldType::Text:
                return v.kind() == ValueKind::Text ? v : Value(v.asString());
            case FieldType::DateTime:
                return Value(v.asDateTime());
            case FieldType::Time: {
                if (v.kind() == ValueKind::Text) {
                    // "hh:nn[:ss]" alone is a time of day.
                    auto t = parseDateTime("01/01/1970 " + *v.get<std::string>());
                    if (t) return Value(*t);
                }
                return Value(DateTime(v.asDateTime().timeOfDay()));
            }
            case FieldType::Date:
                return Value(v.asDate());
            case FieldType::Bool:
                return Value(v.asBool());
            case FieldType::Bytes:
                return Value(v.asBytes());
            case FieldType::Unknown:
                return v;
        }
    } catch (const std::invalid_argument& e) {
        // The label shows which column refused the input. Exceptions of other types pass through
        // unchanged.
        throw std::invalid_argument(std::string(e.what()) + " for field '" + displayLabel() + "'");
    }
    return v;
}

std::string Field::displayTextOf(const Value& v) const {
    if (v.isNull()) return {};
    // The value's kind decides, not the field's type. A display format has no effect on text,
    // which goes through the edit mask instead.
    switch (v.kind()) {
        case ValueKind::Int:
            return formatNumber(*v.get<int64_t>(), displayFormat_);
        case ValueKind::Double:
            return formatNumber(*v.get<double>(), displayFormat_);
        case ValueKind::Decimal:
            return formatNumber(*v.get<Decimal>(), displayFormat_);
        case ValueKind::DateTime:
            if (!displayFormat_.empty()) return formatDateTime(*v.get<DateTime>(), displayFormat_);
            if (type_ == FieldType::Time) return formatDateTime(*v.get<DateTime>(), "hh:nn:ss");
            return v.asString();
        case ValueKind::Date:
            if (!displayFormat_.empty()) return formatDate(*v.get<Date>(), displayFormat_);
            return v.asString();
        case ValueKind::Text:
            if (!editMask_.empty()) return formatMaskText(editMask_, *v.get<std::string>());
            return v.asString();
        default:
            return v.asString();
    }
}

std::string Field::displayText() const {
    return displayTextOf(value());
}

std::string Field::editText() const {
    Value v = value();
    if (v.isNull()) return {};
    // Neither the display format nor the edit mask is used here, so the text being edited can
    // differ from the text shown.
    if (editFormat_.empty()) {
        if (type_ == FieldType::Time) return formatDateTime(v.asDateTime(), "hh:nn:ss");
        return v.asString();
    }
    switch (v.kind()) {
        case ValueKind::Int:
            return formatNumber(*v.get<int64_t>(), editFormat_);
        case ValueKind::Double:
            return formatNumber(*v.get<double>(), editFormat_);
        case ValueKind::Decimal:
            return formatNumber(*v.get<Decimal>(), editFormat_);
        case ValueKind::DateTime:
            return formatDateTime(*v.get<DateTime>(), editFormat_);
        case ValueKind::Date:
            return formatDate(*v.get<Date>(), editFormat_);
        default:
            return v.asString();
    }
}

}  // namespace ordax::db
