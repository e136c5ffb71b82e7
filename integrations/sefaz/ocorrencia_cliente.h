#pragma once
// What a state tax registry answer leaves on a client: an occurrence row with the answer, and the
// block row of a client whose registration is not active. The release check and the order header
// write them alike, in the caller's transaction.
#include <QString>

namespace ordax::integrations {

// An occurrence of an automatic query (TIPO_CONSULTA "Z"): `historico` the description,
// `nomeArquivo` and `xml` the attached answer (empty texts are stored as Null).
void registraOcorrenciaCliente(double cliente, const QString& historico, const QString& nomeArquivo,
                               const QString& xml);
// The client blocked as inactive at the state tax registry.
void registraBloqueioCliente(double cliente);

}  // namespace ordax::integrations
