#pragma once
// The texts of the traceability tree as the service receives them: dates and weights in the fixed
// forms the service reads, coordinates in the module's number format, cut fields and the 64-bit
// numbers (product codes, CNPJ and CPF) that must be whole numbers.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/db/value.h"

namespace ordax::integrations::safetrace {

// A text that is not a whole number where one is required.
class ConversaoInvalida : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "YYYY-MM-DD HH:MM:SS UTC"; a NULL date gives the suffix alone (" UTC").
std::string textoDataHora(const db::Value& v);
// "YYYY-MM-DD UTC"; a NULL date gives the empty text.
std::string textoDataAbate(const db::Value& v);
// A weight with three decimals, ',' between thousands and '.' before the decimals, right-aligned in
// ten characters with room for a sign ("    12.500", " 1,234.567"); rounded half away from zero. A
// weight of 10,000 or more does not fit and gives ten '#'. NULL gives the empty text.
std::string textoPeso(const db::Value& v);
// A coordinate with decimal comma and no thousands separator ("-23,5505"); NULL gives "".
std::string textoCoordenada(const db::Value& v);
// The first n characters (not bytes) of a UTF-8 text.
std::string corta(const std::string& texto, std::size_t n);
// A whole number of 64 bits, optionally signed; anything else (empty text included) throws
// ConversaoInvalida "'<text>' is not a valid integer value".
std::int64_t paraInt64(const std::string& texto);

}  // namespace ordax::integrations::safetrace
