/*
 * Turns raw card transaction values into the Portuguese text the user sees, and tests whether a
 * charge species goes through the payment link. Status and integration type both pass through one
 * tolerant number reader, so a malformed value falls to the default answer instead of throwing.
 */
#include "orders/core/cartao_pedido.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace ordax::orders {

namespace {

// A whole number held in a value of any kind; nothing when it is empty, not a number or not whole.
std::optional<int> numeroInteiro(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    try {
        const double d = v.asDouble();
        // NaN fails the floor comparison, and the range keeps the cast within int.
        if (d != std::floor(d) || d < -1e9 || d > 1e9) return std::nullopt;
        return static_cast<int>(d);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

QString rotuloOperacaoCartao(const db::Value& operacao) {
    // A value not held as a string yields a blank label.
    const std::string* t = operacao.get<std::string>();
    if (!t) return {};
    const std::string& o = *t;
    if (o == "A") return QStringLiteral("Pré-Autorização Crédito");
    if (o == "C") return QStringLiteral("Cancelamento");
    if (o == "P") return QStringLiteral("Consulta Pré-Autorização");
    if (o == "F") return QStringLiteral("Consulta Faturamento");
    if (o == "V") return QStringLiteral("Captura de Valor");
    return {};
}

QString rotuloStatusCartao(const db::Value& status) {
    static const char* const rotulos[] = {"Pendente",  "Pago",           "Negado",    "Expirado",
                                          "Cancelado", "Não Finalizado", "Autorizado"};
    const auto v = numeroInteiro(status);
    // Status 2 reads index 1, "Pago"; 0, 8 or 2.5 fall through.
    if (v && *v >= 1 && *v <= 7) return QString::fromUtf8(rotulos[*v - 1]);
    return QStringLiteral("Chargeback");
}

bool especieLinkCartao(const QString& tipo, const db::Value& tipoIntegracao) {
    // An empty optional never equals 1, so a null or non-numeric integration gives false.
    return tipo == QStringLiteral("CT") && numeroInteiro(tipoIntegracao) == 1;
}

QString erroComunicacaoCielo(const QString& motivo) {
    return QStringLiteral("Erro ao comunicar com a Cielo ") + QChar('\r') + motivo;
}

}  // namespace ordax::orders
