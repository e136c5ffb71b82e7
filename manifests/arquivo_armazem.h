#pragma once
// The export warehouse's item file: one fixed-width line per order line shipped from the warehouse
// (one per stock reservation of the line), CP1252, each line ended by CR LF. The manifest keeps the
// bytes of the last file saved, and the e-mail to the warehouse sends those bytes.
#include <QByteArray>
#include <QString>

#include "framework/cp1252.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

namespace ordax::db {
class Connection;
}

namespace ordax::manifests {

// The item rows of a manifest, with the quantity and weight the file writes worked out on numeric.
extern const db::Statement Q_Arquivo;

// The text followed by blanks up to the length; a longer text comes back unchanged.
QString CompletaComEspacos(const QString& texto, int tamanho);

// One line of the file (without its line end) from one row of Q_Arquivo.
QString linhaArquivoArmazem(const db::Row& item);
// The whole file from the rows of Q_Arquivo: CP1252 bytes, every line ended by CR LF.
QByteArray arquivoArmazem(const db::Rows& itens);
// Reads the manifest's item rows and makes its file.
QByteArray geraArquivoArmazem(db::Connection& c, const db::Value& romaneio);
// Keeps the saved bytes in the manifest row (ARQUIVO_GERADO); commits at once.
void gravaArquivoGerado(db::Connection& c, const db::Value& romaneio, const QByteArray& bytes);

// Windows-1252 bytes are what the warehouse's systems read.
using framework::paraCp1252;

}  // namespace ordax::manifests
