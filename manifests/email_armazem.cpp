/*
 * Reads in one query what is needed to mail a manifest's stored file, checks it, and hands the
 * message to the SMTP client. EnviaEmailArmazem() is the whole path: PreencheDadosEmail() fills a
 * TEmail from the database row, then Enviar() turns that record into connection settings and a
 * message. Only the first half uses the database, so a filled record can be sent without a
 * connection to it.
 */
#include "manifests/email_armazem.h"

#include <stdexcept>

#include "platform/db/connection.h"

namespace ordax::manifests {

// The warehouse is an inner join: a manifest without one gives no row, which reads as missing
// sender settings. The mail password is read only when the server is logged in to (the POP side is
// never used, so its password is never read).
const db::Statement Q_DadosEmail{
    "manifests.dados_email_armazem",
    "SELECT e.smtp AS host_pop, e.pop3 AS port_pop, e.mail_faturamento_saida AS user_pop,\n"
    "       e.smtp AS host_smtp, e.porta AS port_smtp, e.mail_faturamento_saida AS user_smtp,\n"
    "       CASE WHEN e.utiliza_autenticacao_servidor = 1 THEN e.senha_faturamento END AS pass_smtp,\n"
    "       e.utiliza_autenticacao_servidor AS autenticado, e.possui_conexao_segura_ssl AS possui_ssl,\n"
    "       COALESCE((SELECT min(m.e_mail) FROM ordax_rh.funcionario f\n"
    "                   JOIN ordax_ven.entidade_email m ON m.id_entidade = f.id_entidade AND m.tipo_mail = "
    "'TA'\n"
    "                  WHERE f.username = ordax.usuario_banco()),\n"
    "                e.mail_faturamento_saida) AS remetente,\n"
    "       a.e_mail AS destino, r.arquivo_gerado\n"
    "  FROM ordax_ven.romaneio r\n"
    "  JOIN ordax_fis.empresa e ON e.codigo_empresa = r.codigo_empresa\n"
    "  JOIN ordax_ven.armazem_exportacao a ON a.id_armazem_exportacao = r.id_armazem_exportacao\n"
    " WHERE r.sequencial_romaneio = :sequencial_romaneio"};

namespace {

// The record's short texts hold at most 255 characters.
QString curto(const db::Value& v) {
    // Null becomes empty, so the checks in PreencheDadosEmail() treat a null setting and an empty
    // one alike.
    return v.isNull() ? QString() : QString::fromStdString(v.asString()).left(255);
}
// Null becomes 0, which fails the port check and reads as off for the authentication and SSL
// flags.
int inteiro(const db::Value& v) {
    return v.isNull() ? 0 : int(v.asInt());
}

// Scale 0 keeps decimals out of the subject and the file name: 1234.00 gives 1234.
QString numeroRomaneio(const db::Value& romaneio) {
    return QString::fromStdString(romaneio.asDecimal().withScale(0).toString());
}

}  // namespace

OpcoesEmail& opcoesEmail() {
    // One object serves the whole process. Enviar() reads it at each send, so a change applies
    // from the next message on.
    static OpcoesEmail opcoes;
    return opcoes;
}

bool PreencheDadosEmail(db::Connection& c, const db::Value& romaneio, TEmail& email) {
    const auto dados = db::atMostOne(c, Q_DadosEmail, {{"sequencial_romaneio", romaneio}});
    // The test on dados must come first because the others read the row. Both checks precede the
    // first assignment, so missing settings leave email as the caller passed it.
    if (!dados || curto((*dados)["host_smtp"]).isEmpty() || inteiro((*dados)["port_smtp"]) <= 0 ||
        curto((*dados)["user_smtp"]).isEmpty())
        throw std::runtime_error(
            "ATENÇÃO! É necessário configurar os dados do E-mail do Remetente no\r\n"
            "Cadastro de Empresas aba Parâmetros Internet. Por favor verifique.");
    const db::Row& d = *dados;
    if (curto(d["destino"]).isEmpty())
        throw std::runtime_error(
            "ATENÇÃO! É necessário configurar o E-mail do Destinatário no Cadastro do Armazem. Por favor "
            "verifique.");
    const QString numero = numeroRomaneio(romaneio);
    email.hostPop = curto(d["host_pop"]);
    email.portPop = inteiro(d["port_pop"]);
    email.userPop = curto(d["user_pop"]);
    email.hostSmtp = curto(d["host_smtp"]);
    email.portSmtp = inteiro(d["port_smtp"]);
    email.userSmtp = curto(d["user_smtp"]);
    email.passSmtp = curto(d["pass_smtp"]);
    email.origem = curto(d["remetente"]);
    email.displayLabel = curto(d["remetente"]);
    email.destino = curto(d["destino"]);
    email.subject = "Referente ao Romaneio " + numero;
    email.corpo = "Segue e-mail com o arquivo em anexo referente ao Romaneio " + numero;
    email.autenticado = inteiro(d["autenticado"]);
    email.possuiSSL = inteiro(d["possui_ssl"]);
    email.identidade =
        d["remetente"].isNull() ? QString() : QString::fromStdString(d["remetente"].asString());
    // The stored file and one line end; a file never saved is sent as the line end alone. It goes to
    // the mail client from memory: nothing is written to a shared folder.
    const db::Value arquivo = d["arquivo_gerado"];
    email.anexoBytes = arquivo.isNull() ? QByteArray() : QByteArray::fromStdString(arquivo.asBytes().data);
    email.anexoBytes += "\r\n";
    email.anexo = "ROMANEIO" + numero + ".TXT";
    return true;
}

// The port counts only with SSL on: SSL gives Tls on 465 and StartTls on 587, while a login
// without SSL gives StartTls on either. Only 1 means SSL; any other number is treated as off.
net::SmtpSettings::Security segurancaSmtp(int possuiSSL, int porta, bool autenticado) {
    using Security = net::SmtpSettings::Security;
    if (possuiSSL == 1) return porta == 465 ? Security::Tls : Security::StartTls;
    return autenticado ? Security::StartTls : Security::None;
}

void Enviar(const TEmail& email) {
    net::SmtpSettings s;
    s.host = email.hostSmtp.toStdString();
    s.port = email.portSmtp;
    s.authenticate = email.autenticado == 1;
    s.user = email.userSmtp.toStdString();
    s.password = email.passSmtp.toStdString();
    s.caFile = opcoesEmail().caFile;
    // Reads s.authenticate, so that field must be set before this line.
    s.security = segurancaSmtp(email.possuiSSL, email.portSmtp, s.authenticate);

    net::MailMessage m;
    m.from = email.origem.toStdString();
    m.fromName = email.displayLabel.toStdString();
    m.to = {email.destino.toStdString()};
    m.subject = email.subject.toStdString();
    m.text = email.corpo.toStdString();
    m.attachments.push_back({email.anexo.toStdString(), email.anexoBytes.toStdString(), "text/plain"});
    // sendMail() reports failure through its return value; the exception keeps a caller from
    // taking an unsent message for a sent one.
    if (const net::NetError erro = net::sendMail(s, m)) throw std::runtime_error(erro.text);
}

void EnviaEmailArmazem(db::Connection& c, const db::Value& romaneio) {
    TEmail email;
    // Stays outside the try block, so a message about missing settings reaches the user as
    // written, without the send-error prefix.
    PreencheDadosEmail(c, romaneio, email);
    try {
        Enviar(email);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("ERRO NO ENVIO DO EMAIL, ERRO : ") + e.what());
    }
}

}  // namespace ordax::manifests
