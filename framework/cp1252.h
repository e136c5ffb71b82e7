#pragma once
// Texts in Windows-1252, the code page of the outside systems the module exchanges files and
// library calls with.
#include <QByteArray>
#include <QString>

namespace ordax::framework {

// The text as Windows-1252 bytes; a character the code page lacks becomes its nearest plain form
// or '?'.
QByteArray paraCp1252(const QString& texto);

// Windows-1252 bytes as text; the five bytes the code page leaves undefined stand for the control
// characters of the same value.
QString deCp1252(const QByteArray& bytes);

}  // namespace ordax::framework
