#pragma once
// Text routines of the global unit that work on SQL text and plain values, without a database.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace ordax::framework {

// Every occurrence of `de` replaced by `para`, left to right; the inserted text is not scanned
// again. An empty `de` leaves the text as it is.
QString SubstituiTexto(const QString& texto, const QString& de, const QString& para);

// Switches the optional blocks named in `blocos` on (ativa) or off in a whole SQL text.
//   on:  /*NAME(I)*/ sql /*NAME(F)*/
//   off: /*NAME(R) sql NAME(R)*/   (colons inside written doubled)
QString AtivaBlocosTexto(QString sql, const QStringList& blocos, bool ativa);

// Currency amount as a count of ten-thousandths, rounded to a whole number: the remainder rounds
// up from half; negative amounts are truncated toward zero.
std::int64_t ArredondaMoeda(std::int64_t valorDezMilesimos);
// Rounds to `casas` decimals with ties to even, on the binary value.
double ArredondaDecimais(double valor, int casas);

QVariant IIf(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
QString SomenteNumeros(const QString& texto);
QDate PrimeiroDiaMes(const QDate& data);

}  // namespace ordax::framework
