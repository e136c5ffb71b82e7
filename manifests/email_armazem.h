#pragma once
// The e-mail that takes a manifest's item file to its export warehouse: the company's outgoing-mail
// settings, the sender (the user's own "TA" address, else the company's), the warehouse's address,
// and the stored file as the attachment "ROMANEIO<number>.TXT", handed to the SMTP client from
// memory. Every failure leaves as an exception whose message is the one the user sees.
#include <QString>
#include <functional>
#include <string>

#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "platform/net/smtp_client.h"

namespace ordax::db {
class Connection;
}

namespace ordax::manifests {

extern const db::Statement Q_DadosEmail;

// Everything one send needs, in the order the host ERP's mail routine took it. The POP fields are
// carried from the settings as the record has always held them, except the POP password, which
// nothing uses and so is never read; sending needs SMTP only.
struct TEmail {
    QString hostPop;
    int portPop = 0;
    QString userPop;
    QString passPop;
    QString hostSmtp;
    int portSmtp = 0;
    QString userSmtp;
    QString passSmtp;
    QString origem;
    QString displayLabel;
    QString destino;
    QString subject;
    QString anexo;  // the attachment's file name
    QString corpo;
    int autenticado = 0;
    int possuiSSL = 0;
    QString identidade;
    QByteArray anexoBytes;  // the attachment's content
};

// Fills the record from the manifest's mail settings and builds the attachment; true when filled.
// Throws std::runtime_error with the user's message when the sender or recipient settings are
// missing.
bool PreencheDadosEmail(db::Connection& c, const db::Value& romaneio, TEmail& email);

// Where the SMTP client looks for certificate authorities besides the system's (tests point it at
// their own).
struct OpcoesEmail {
    std::string caFile;
};
OpcoesEmail& opcoesEmail();

// How the connection is secured: SSL on port 465 is TLS from the first byte, SSL elsewhere is
// STARTTLS; without SSL the connection is still upgraded with STARTTLS, and goes in clear only to a
// server that asks for no login, so the password never crosses the network unencrypted.
net::SmtpSettings::Security segurancaSmtp(int possuiSSL, int porta, bool autenticado);

// Sends the record through the SMTP client; a failure throws std::runtime_error with the client's
// reason (which never holds the password).
void Enviar(const TEmail& email);

// Fills the record and sends it; a send failure is "ERRO NO ENVIO DO EMAIL, ERRO : " and the reason.
void EnviaEmailArmazem(db::Connection& c, const db::Value& romaneio);

}  // namespace ordax::manifests
