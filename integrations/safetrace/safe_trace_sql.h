#pragma once
// Statements of the traceability tree of an order.
#include <string>

#include "platform/db/statement.h"

namespace ordax::integrations::safetrace::sql {

// A manifest or order number, held by the screens as a floating-point field, bound as the integer
// key it is.
inline db::Value chave(double v) {
    return db::Value(static_cast<long long>(v));
}

// Slaughter registrations of this plant (none: it only debones received raw material).
extern const db::Statement kQtdeAbates;
// The order of the manifest, with its company's inspection number and return address, when its
// customer takes part.
extern const db::Statement kPedido;
// The order's boxes, one row per box and invoice of the order.
extern const db::Statement kCaixas;
// Slaughter date and inspection number of a box's raw material, from its production order or its
// reception item.
extern const db::Statement kMateriaPrima;
// The database link of the unit the raw material behind the order's batches came from.
extern const db::Statement kLinkOrigem;
// Whether a foreign server of that name exists.
extern const db::Statement kServidorExiste;
// The statement time-out of the current transaction set to :limite (the text of a setting), and the
// one it replaces; kRestauraLimite puts that back.
extern const db::Statement kLimitaTempo;
extern const db::Statement kRestauraLimite;
// The slaughter and deboning records behind the batches, each row with the number of rows. The
// other unit's part is the optional block PARTE_B, whose registrations view stands in the schema
// marker below (this plant's schema, quoted), replaced by the link's schema, quoted.
extern const db::Statement kRegistros;
extern const char* const kPec;

// --- storing and sending ---
// The company's traceability settings.
extern const db::Statement kParametrosEnvio;
// The sender's password (:empresa), read only to send.
extern const db::Statement kSenhaEnvio;
// The manifest's orders that take part (their company integrates, a client of their CNPJ root is
// active), in order.
extern const db::Statement kPedidosParticipantes;
// The stored XML of the manifest's orders that take part, one order or all of them.
extern const db::Statement kXmlPedido;
extern const db::Statement kXmlPedidosRomaneio;
// The manifest's row and its orders' rows: stored, read, and their send state.
extern const db::Statement kGravaXmlRomaneio;
extern const db::Statement kGravaXmlPedido;
extern const db::Statement kLeXmlRomaneio;
extern const db::Statement kGravaEnvio;
extern const db::Statement kAlteraSituacao;
// The failure notification: its template, the manifest row's key, the notification itself.
extern const db::Statement kModeloNotificacao;
extern const db::Statement kChaveSafeTrace;
extern const db::Statement kInsereNotificacao;

// The local schema holding what a link imported of a remote schema ("<link>__<schema>").
std::string esquemaDoLink(const std::string& link, const std::string& esquema);

}  // namespace ordax::integrations::safetrace::sql
