/*
 * Turns database values into the fixed texts the order tree is filled with, and parses the numbers
 * it needs as integers. The formatters test for NULL before reading the value, and both date forms
 * share one ISO date helper. The functions keep no state, so they can be called in any order.
 */
#include "integrations/safetrace/safe_trace_textos.h"

#include <cstdio>
#include <limits>

#include "platform/db/format.h"

namespace ordax::integrations::safetrace {

namespace {

std::string dataIso(const db::Date& d) {
    int ano = 0, mes = 0, dia = 0;
    d.ymd(ano, mes, dia);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", ano, mes, dia);
    return buf;
}

}  // namespace

std::string textoDataHora(const db::Value& v) {
    if (v.isNull()) return " UTC";
    const db::DateTime t = v.asDateTime();
    int h = 0, m = 0, s = 0, us = 0;
    t.hms(h, m, s, us);
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", h, m, s);
    return dataIso(t.date()) + buf + " UTC";
}

std::string textoDataAbate(const db::Value& v) {
    if (v.isNull()) return {};
    return dataIso(v.asDate()) + " UTC";
}

std::string textoPeso(const db::Value& v) {
    if (v.isNull()) return {};
    // Fixing the scale at 3 makes units() a count of thousandths: 12.5 becomes 12500, split below
    // into 12 and 500.
    const db::Decimal d = v.asDecimal().rounded(3).withScale(3);
    const bool negativo = d.isNegative();
    const db::Int128 unidades = negativo ? -d.units() : d.units();
    const db::Int128 inteiro = unidades / 1000;
    const int milesimos = int(unidades % 1000);
    constexpr int kLargura = 10;  // sign, four digits, one separator, point, three decimals
    // Tested after rounding, so 9999.9996 becomes 10000.000 and gives the '#' text. The longest
    // text left, "-9,999.999", fills the width exactly, so the padding count below cannot go below
    // zero.
    if (inteiro >= 10000) return std::string(kLargura, '#');
    std::string corpo = std::to_string(int(inteiro));
    // The whole part has exactly four digits here, so the separator goes after the first.
    if (inteiro >= 1000) corpo.insert(1, ",");
    char decimais[8];
    std::snprintf(decimais, sizeof decimais, ".%03d", milesimos);
    corpo = (negativo ? "-" : "") + corpo + decimais;
    return std::string(kLargura - corpo.size(), ' ') + corpo;
}

std::string textoCoordenada(const db::Value& v) {
    if (v.isNull()) return {};
    return db::decimalToText(v.asDecimal().normalized());
}

std::string corta(const std::string& texto, std::size_t n) {
    std::size_t i = 0, caracteres = 0;
    while (i < texto.size() && caracteres < n) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        ++i;
        while (i < texto.size() && (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) ++i;
        ++caracteres;
    }
    return texto.substr(0, i);
}

std::int64_t paraInt64(const std::string& texto) {
    const auto invalido = [&] { return ConversaoInvalida("'" + texto + "' is not a valid integer value"); };
    std::size_t i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    // Rejects a lone sign as well as the empty text.
    if (i == texto.size()) throw invalido();
    // Accumulated as a negative number, whose range is one larger, so the minimum fits too.
    std::int64_t valor = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c < '0' || c > '9') throw invalido();
        const int digito = c - '0';
        // Checked before multiplying, as signed overflow is undefined. Division truncates toward
        // zero, so after 922337203685477580 a digit 8 passes and a 9 throws.
        if (valor < (kMin + digito) / 10) throw invalido();
        valor = valor * 10 - digito;
    }
    if (!negativo) {
        // The minimum has no positive counterpart, so 9223372036854775808 is accepted only with a
        // minus sign.
        if (valor == kMin) throw invalido();
        valor = -valor;
    }
    return valor;
}

}  // namespace ordax::integrations::safetrace
