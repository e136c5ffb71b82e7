#pragma once
// SQL text as a list of lines, parameter parsing and parameter lists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace ordax::db {

enum class FieldType : uint8_t { Unknown, Integer, Float, Numeric, Text, DateTime, Date, Time, Bytes, Bool };
const char* fieldTypeName(FieldType t);

// The statement as lines. Markers and sort clauses are edited line by line; every change runs the
// owner's change hook (a query closes itself and re-reads its parameters).
class SqlLines {
  public:
    SqlLines() = default;
    explicit SqlLines(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
    SqlLines(const SqlLines&) = delete;
    SqlLines& operator=(const SqlLines&) = delete;

    int count() const { return int(lines_.size()); }
    bool empty() const { return lines_.empty(); }
    const std::string& operator[](int i) const { return lines_.at(size_t(i)); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Lines joined with '\n' (no trailing line break).
    std::string text() const;

    void add(std::string line);
    void insert(int index, std::string line);
    void set(int index, std::string line);
    void remove(int index);
    void clear();
    // Replaces everything; the text is split at line breaks ("\r\n" or "\n").
    void setText(std::string_view text);
    void setLines(std::vector<std::string> lines);
    SqlLines& operator=(std::string_view text) {
        setText(text);
        return *this;
    }

  private:
    void changed();
    std::vector<std::string> lines_;
    std::function<void()> onChange_;
};

// Result of reading the parameters of a statement: the text for the server with $1..$n in place
// of the names, and the distinct names in order of first appearance (a repeated name is one
// parameter). Names are ":name" (letters, digits, '_') or ":1"; nothing is read inside string
// literals, quoted identifiers, comments or dollar-quoted bodies; "::" is a cast and stays, and so
// does the ':' between the bounds of an array slice ("a[1:2]"; "ARRAY[:a, :b]" holds parameters).
// A positional "$n" is not numbered: it is kept in `positional` so that whoever runs the statement
// can refuse it instead of letting it take a named parameter's value.
struct ParsedSql {
    std::string text;
    std::vector<std::string> names;
    std::string positional;  // the first "$n" of the text, empty when there is none
};
ParsedSql parseSql(std::string_view sql);
// True when the text holds nothing but blanks and comments.
bool isBlankSql(std::string_view sql);

enum class ParamDirection : uint8_t { Input, Output, InputOutput, Result };

class Param {
  public:
    Param() = default;
    Param(std::string name, FieldType type = FieldType::Unknown, ParamDirection dir = ParamDirection::Input)
        : name_(std::move(name)), type_(type), dir_(dir) {}

    const std::string& name() const { return name_; }
    FieldType dataType() const { return type_; }
    void setDataType(FieldType t) { type_ = t; }
    ParamDirection direction() const { return dir_; }
    void setDirection(ParamDirection d) { dir_ = d; }

    const Value& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }
    // Setting a value also sets the data type when none was given.
    Param& setValue(Value v);
    Param& setInt(int64_t v) {
        type_ = FieldType::Integer;
        value_ = v;
        return *this;
    }
    Param& setDouble(double v) {
        type_ = FieldType::Float;
        value_ = v;
        return *this;
    }
    Param& setDecimal(const Decimal& v) {
        type_ = FieldType::Numeric;
        value_ = v;
        return *this;
    }
    Param& setText(std::string v) {
        type_ = FieldType::Text;
        value_ = std::move(v);
        return *this;
    }
    Param& setDateTime(const DateTime& v) {
        type_ = FieldType::DateTime;
        value_ = v;
        return *this;
    }
    Param& setDate(const Date& v) {
        type_ = FieldType::Date;
        value_ = v;
        return *this;
    }
    Param& setBytes(Bytes v) {
        type_ = FieldType::Bytes;
        value_ = std::move(v);
        return *this;
    }
    Param& setBool(bool v) {
        type_ = FieldType::Bool;
        value_ = v;
        return *this;
    }
    Param& clear() {
        value_ = Value();
        return *this;
    }

    int64_t asInt() const { return value_.asInt(); }
    double asDouble() const { return value_.asDouble(); }
    Decimal asDecimal() const { return value_.asDecimal(); }
    std::string asString() const { return value_.asString(); }
    DateTime asDateTime() const { return value_.asDateTime(); }

  private:
    std::string name_;
    FieldType type_ = FieldType::Unknown;
    ParamDirection dir_ = ParamDirection::Input;
    Value value_;
};

// Parameters by position and by name (names compared without regard to case).
class Params {
  public:
    int count() const { return int(items_.size()); }
    Param& operator[](int i) { return items_.at(size_t(i)); }
    const Param& operator[](int i) const { return items_.at(size_t(i)); }
    // Throws DatasetError "Parameter 'x' not found" when missing.
    Param& byName(std::string_view name);
    const Param& byName(std::string_view name) const;
    Param* find(std::string_view name);
    const Param* find(std::string_view name) const;
    Param& add(Param p);
    void clear() { items_.clear(); }
    std::vector<Param>::iterator begin() { return items_.begin(); }
    std::vector<Param>::iterator end() { return items_.end(); }
    std::vector<Param>::const_iterator begin() const { return items_.begin(); }
    std::vector<Param>::const_iterator end() const { return items_.end(); }

  private:
    std::vector<Param> items_;
};

// Case-insensitive comparison of ASCII names (field, parameter and connection names).
bool sameName(std::string_view a, std::string_view b);

}  // namespace ordax::db
