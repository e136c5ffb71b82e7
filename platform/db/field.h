#pragma once
// A column of a dataset as seen at the current row.
#include <functional>
#include <string>

#include "platform/db/sql.h"
#include "platform/db/value.h"

namespace ordax::db {

class Dataset;

enum class FieldKind : uint8_t { Data, Calculated };

class Field {
  public:
    Field(Dataset* ds, std::string name, FieldType type, FieldKind kind, int slot);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& dataset() const { return *ds_; }
    const std::string& name() const { return name_; }
    FieldType type() const { return type_; }
    FieldKind kind() const { return kind_; }
    bool calculated() const { return kind_ == FieldKind::Calculated; }
    // Position among the dataset's fields.
    int index() const { return index_; }
    // Text columns: declared length (0 = unlimited). Numeric columns: precision and scale (0 when free).
    int size() const { return size_; }
    int precision() const { return precision_; }
    int scale() const { return scale_; }

    // Value at the current row (the edit buffer while editing or inserting).
    Value value() const;
    bool isNull() const { return value().isNull(); }
    int64_t asInt() const { return value().asInt(); }
    double asDouble() const { return value().asDouble(); }
    Decimal asDecimal() const { return value().asDecimal(); }
    // Brazilian text: "0,3", "17/12/2026" (see format.h); "" for Null.
    std::string asString() const { return value().asString(); }
    DateTime asDateTime() const { return value().asDateTime(); }
    Date asDate() const { return value().asDate(); }
    bool asBool() const { return value().asBool(); }
    Bytes asBytes() const { return value().asBytes(); }

    // Setting needs the dataset in edit or insert state (calculated fields: inside OnCalcFields).
    // The value is converted to the field's type (text is read the Brazilian way); empty text is
    // Null. Runs onValidate (which may throw to refuse), stores, then runs onChange.
    void setValue(const Value& v);
    void setInt(int64_t v) { setValue(Value(v)); }
    void setDouble(double v) { setValue(Value(v)); }
    void setDecimal(const Decimal& v) { setValue(Value(v)); }
    void setText(std::string_view v) { setValue(Value(v)); }
    void setDateTime(const DateTime& v) { setValue(Value(v)); }
    void setDate(const Date& v) { setValue(Value(v)); }
    void setBool(bool v) { setValue(Value(v)); }
    void setBytes(Bytes v) { setValue(Value(std::move(v))); }
    void clear() { setValue(Value()); }

    // Value the row had when it was read or last committed (Null for a new row).
    Value oldValue() const;

    // Text for display: display format applied ("#,##0.00" -> "1.234,50", "dd/mm/yyyy").
    std::string displayText() const;
    // Text for editing: edit format when set, else the plain Brazilian text.
    std::string editText() const;
    // Same formatting applied to any value of this field (grids format rows other than the current).
    std::string displayTextOf(const Value& v) const;

    // Presentation and rules; they survive reopening the dataset while the column keeps its name.
    // Changing label, formats, width or visibility tells attached controls (LayoutChanged).
    std::string displayLabel() const { return label_.empty() ? name_ : label_; }
    void setDisplayLabel(std::string s);
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string s);
    // An edit mask ("99.999.999/9999-99;0;_") through which a text value is displayed.
    const std::string& editMask() const { return editMask_; }
    void setEditMask(std::string s);
    const std::string& editFormat() const { return editFormat_; }
    void setEditFormat(std::string s) { editFormat_ = std::move(s); }
    int displayWidth() const { return displayWidth_; }
    void setDisplayWidth(int w);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool v) { readOnly_ = v; }
    bool required() const { return required_; }
    void setRequired(bool v) { required_ = v; }

    // Called with the new value before it is stored; throw to refuse it.
    std::function<void(Field&, const Value&)> onValidate;
    // Called after a new value was stored.
    std::function<void(Field&)> onChange;

  private:
    friend class Dataset;
    Value convert(const Value& v) const;
    Dataset* ds_;
    std::string name_;
    FieldType type_;
    FieldKind kind_;
    int slot_;  // data column or calculated slot
    int index_ = 0;
    int size_ = 0, precision_ = 0, scale_ = 0;
    std::string label_, displayFormat_, editFormat_, editMask_;
    int displayWidth_ = 0;
    bool visible_ = true, readOnly_ = false, required_ = false;
};

}  // namespace ordax::db
