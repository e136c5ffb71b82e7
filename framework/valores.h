#pragma once
// Database values as the module's screens read them.
#include <QDate>
#include <QString>

#include "platform/db/value.h"

namespace ordax::framework {

// A code or number as the user reads it in a message: text as stored, a number whole, Null empty.
inline QString texto(const db::Value& v) {
    if (v.isNull()) return {};
    if (v.kind() == db::ValueKind::Text) return QString::fromStdString(v.asString());
    return QString::number(v.asInt());
}

// The value's text as the database gives it, Null empty.
inline QString comoTexto(const db::Value& v) {
    return v.isNull() ? QString() : QString::fromStdString(v.asString());
}

// A key, flag or count of a grid row, where Null counts as 0.
inline double numero(const db::Value& v) {
    return v.isNull() ? 0 : v.asDouble();
}

// A flag, code or count as a whole number, where Null counts as 0.
inline int inteiro(const db::Value& v) {
    return v.isNull() ? 0 : int(v.asDouble());
}

// A calendar day between the screens' and the database's representations.
inline db::Date paraData(const QDate& d) {
    return db::Date::fromYmd(d.year(), d.month(), d.day());
}
inline QDate deData(const db::Date& d) {
    return QDate(d.year(), d.month(), d.day());
}

}  // namespace ordax::framework
