/*
 * Sends a trip to a monitoring web service or cancels it there, and keeps XML copies of the
 * exchange on the matching ordax_ven.romaneio row. EnviaViagem and CancelaViagem share one path:
 * read the company's settings, stop if monitoring is off or a setting is missing, load the
 * password, call the SOAP client, mask the answer, then render and optionally store it. The client
 * receives the objects themselves; the XML text is a separate rendering made by the local
 * serializer and is not what gets passed to the call. ExportaXMLViagem uses that same rendering
 * without contacting the service. Masking must come before the answer is rendered or quoted in a
 * message.
 */
#include "integrations/monitoring/u_integracao_monitoramento.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>
#include <optional>
#include <stdexcept>

#include "framework/base_dados.h"
#include "platform/db/db.h"
#include "platform/net/secret_mask.h"
#include "platform/soap/message.h"

namespace ordax::integrations {

namespace {

// The settings without the password, which is read only for a request that sends it.
const db::Statement kConfiguracao{
    "integrations.monitoramento_configuracao",
    "SELECT utiliza_monitoramento_viagem, layout_integracao, web_service_url, web_service_usuario,\n"
    "       COALESCE(web_service_senha, '') <> '' AS tem_senha, codigo_cancelamento\n"
    "  FROM ordax_ven.parametros\n"
    " WHERE codigo_empresa = :empresa"};
// Run by leSenha, after faltaConfiguracao has confirmed through tem_senha that a password is
// stored.
const db::Statement kSenha{"integrations.monitoramento_senha",
                           "SELECT web_service_senha FROM ordax_ven.parametros WHERE codigo_empresa = :empresa"};
const db::Statement kLeXml{"integrations.monitoramento_le_xml",
                           "SELECT r.xml_envio_monitoramento, r.xml_retorno_monitoramento\n"
                           "  FROM ordax_ven.romaneio r WHERE r.sequencial_romaneio = :romaneio"};
// Replaces one XML column and leaves status, dates and protocol alone, unlike kGravaEnvio, which
// sets them together.
const db::Statement kGravaXmlEnvio{
    "integrations.monitoramento_grava_xml_envio",
    "UPDATE ordax_ven.romaneio SET xml_envio_monitoramento = CAST(:xml AS text)\n"
    " WHERE sequencial_romaneio = :romaneio"};
const db::Statement kGravaXmlRetorno{
    "integrations.monitoramento_grava_xml_retorno",
    "UPDATE ordax_ven.romaneio SET xml_retorno_monitoramento = CAST(:xml AS text)\n"
    " WHERE sequencial_romaneio = :romaneio"};
// The sign of the protocol decides the whole row. With 123 the status becomes 'A' and date, user
// and protocol are filled; with 0 or a negative number it becomes 'P', and the CASE expressions
// without ELSE yield NULL, so values from an earlier accepted send are erased. Both XML texts are
// stored either way.
const db::Statement kGravaEnvio{
    "integrations.monitoramento_grava_envio",
    "UPDATE ordax_ven.romaneio\n"
    "   SET xml_envio_monitoramento = CAST(:envio AS text), xml_retorno_monitoramento = CAST(:retorno AS "
    "text),\n"
    "       status_monitoramento = CASE WHEN CAST(:protocolo AS integer) > 0 THEN 'A' ELSE 'P' END,\n"
    "       data_envio_monitoramento = CASE WHEN CAST(:protocolo AS integer) > 0 THEN ordax.sysdate() END,\n"
    "       usuario_envio_monitoramento = CASE WHEN CAST(:protocolo AS integer) > 0 THEN "
    "ordax.usuario_banco() END,\n"
    "       protocolo_envio_moni = CASE WHEN CAST(:protocolo AS integer) > 0 THEN CAST(:protocolo AS "
    "integer) END\n"
    " WHERE sequencial_romaneio = :romaneio"};
const db::Statement kGravaCancelamento{
    "integrations.monitoramento_grava_cancelamento",
    "UPDATE ordax_ven.romaneio\n"
    "   SET status_monitoramento = 'C', data_cancelamento_moni = ordax.sysdate(),\n"
    "       usuario_cancelamento_moni = ordax.usuario_banco()\n"
    " WHERE sequencial_romaneio = :romaneio"};

constexpr const char* kSoapEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
// Prefix shared by the failure messages of sending and of cancelling.
constexpr const char* kFalhaEnvio = "Falha no envio do XML. Erro: ";

using framework::base;

// Settings of one company. senha stays empty until leSenha fills it, so presence of a password has
// to be tested with temSenha, not with senha.
struct Configuracao {
    bool ativa = false;
    bool temSenha = false;
    QString url, login, senha, codigoCancelamento;
};

// The company's settings; raises when they cannot be read. No row reads as monitoring off.
Configuracao leConfiguracao(double empresa) {
    Configuracao c;
    const auto r = db::atMostOne(base(), kConfiguracao, {{"empresa", empresa}});
    if (!r) return c;
    // Trimming is applied to the URL and the layout; the login and the cancellation code are kept
    // exactly as stored.
    auto texto = [&](const char* campo) { return QString::fromStdString((*r)[campo].asString()).trimmed(); };
    const db::Value usa = (*r)["utiliza_monitoramento_viagem"];
    // Monitoring counts as on only when the flag equals 1 and the layout is "R". The null test
    // must come first, since it keeps asDecimal from running on a null flag.
    c.ativa =
        !usa.isNull() && usa.asDecimal() == db::Decimal::fromInt(1) && texto("layout_integracao") == "R";
    c.url = texto("web_service_url");
    c.login = QString::fromStdString((*r)["web_service_usuario"].asString());
    c.temSenha = !(*r)["tem_senha"].isNull() && (*r)["tem_senha"].asBool();
    c.codigoCancelamento = QString::fromStdString((*r)["codigo_cancelamento"].asString());
    return c;
}

// The message of the first missing setting, empty when all are there.
QString faltaConfiguracao(const Configuracao& c) {
    if (c.url.isEmpty()) return QStringLiteral("URL do webservice não está parametrizado!");
    if (c.login.isEmpty()) return QStringLiteral("O Usuário do webservice não está parametrizado!");
    if (!c.temSenha) return QStringLiteral("A Senha do webservice não está parametrizado!");
    return {};
}

// The password, for the request about to be sent.
void leSenha(Configuracao& c, double empresa) {
    const auto r = db::atMostOne(base(), kSenha, {{"empresa", empresa}});
    c.senha = r ? QString::fromStdString((*r)["web_service_senha"].asString()) : QString();
}

// A service may echo what it received, in a fault as in an ordinary answer: the credentials are
// masked in every text of it that is shown or copied (a short login only where it stands alone, so
// that the trip numbers and words of the message stay as they are).
QString mascaraCredenciais(const QString& t, const Configuracao& c) {
    return QString::fromStdString(net::maskSecrets(
        t.toStdString(), {c.senha.toStdString(), c.login.toStdString()}, kMascaraCredencial));
}

QString textoDoErro(const std::exception& e, const Configuracao& c) {
    return mascaraCredenciais(QString::fromUtf8(e.what()), c);
}

// Every text of the answer with the credentials masked, before the answer is copied or its message
// shown: a service may echo them in any field (the trip's identifier as well as the message).
void mascaraResposta(soap::Remotable& r, const Configuracao& c) {
    const soap::ClassInfo& classe = r.typeInfo();
    for (std::size_t i = 0; i < r.slotCount(); ++i) {
        const soap::Slot& valor = r.slotAt(i);
        if (classe.prop(i).kind == soap::Kind::Record) {
            // A null child record has nothing to mask and is skipped.
            if (const auto* filho = std::get_if<soap::RecordPtr>(&valor); filho && *filho)
                mascaraResposta(**filho, c);
            continue;
        }
        const auto* texto = std::get_if<std::string>(&valor);
        if (!texto) continue;
        // Copied before assign replaces the slot that texto points into; texto must not be used
        // after that.
        const QString original = QString::fromStdString(*texto);
        const QString mascarado = mascaraCredenciais(original, c);
        if (mascarado != original) r.assign(i, mascarado.toStdString());
    }
}

// Gives the operation name used for the envelope element and, with "Response" appended, for
// answers. Any value other than ImportarViagem yields "CancelarViagem".
const char* nomeServico(TServico s) {
    return s == TServico::ImportarViagem ? "ImportarViagem" : "CancelarViagem";
}

// Appends texto as XML character data or as an attribute value. dono is used only to name the
// element in the error raised for a control character.
void escapa(QByteArray& out, std::string_view texto, bool atributo, std::string_view dono) {
    for (char ch : texto) {
        // Unsigned, because where char is signed the bytes of accented UTF-8 letters would be
        // negative and fail the control character test below.
        const auto b = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                // A double quote ends an attribute value but is harmless between tags, so it is
                // escaped only for attributes.
                out += atributo ? "&quot;" : "\"";
                break;
            case '\r':
                // An XML parser turns a raw carriage return into a line feed; the character
                // reference preserves it.
                out += "&#13;";
                break;
            default:
                if (b < 0x20 && ch != '\t' && ch != '\n')
                    throw soap::SoapError("a text that XML cannot carry in <" + std::string(dono) + ">");
                out += ch;
        }
    }
}

// Writes one element with escaped text, or the short form <nome/> when the text is empty. The name
// goes out unescaped, so it must already be a valid XML name.
void elemento(QByteArray& out, std::string_view nome, std::string_view texto) {
    out += '<';
    out += QByteArray(nome.data(), qsizetype(nome.size()));
    if (texto.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    escapa(out, texto, false, nome);
    out += "</";
    out += QByteArray(nome.data(), qsizetype(nome.size()));
    out += '>';
}

// Plain notation with at most 15 significant digits, rounded half away from zero.
std::string decimal15(const std::string& canonico) {
    const bool negativo = !canonico.empty() && canonico[0] == '-';
    const std::string semSinal = negativo ? canonico.substr(1) : canonico;
    const auto ponto = semSinal.find('.');
    std::string inteira = ponto == std::string::npos ? semSinal : semSinal.substr(0, ponto);
    const std::string fracao = ponto == std::string::npos ? std::string() : semSinal.substr(ponto + 1);
    std::string digitos = inteira + fracao;
    std::size_t posPonto = inteira.size();
    const auto primeiro = digitos.find_first_not_of('0');
    // Zero in any form, "0.00" or "-0" included, becomes plain "0".
    if (primeiro == std::string::npos) return "0";
    const std::size_t fimSignificativo = primeiro + 15;
    // Fifteen significant digits or fewer need no rounding, and the input returns untouched,
    // trailing zeros included.
    if (fimSignificativo >= digitos.size()) return canonico;
    const bool sobe = digitos[fimSignificativo] >= '5';
    digitos.resize(fimSignificativo);
    if (sobe) {
        std::size_t i = digitos.size();
        while (i > 0 && digitos[i - 1] == '9') digitos[--i] = '0';
        // The carry ran through every digit: sixteen nines are cut to fifteen, which turn into
        // zeros, so a leading 1 is added and the point moves from 16 to 17.
        if (i == 0) {
            digitos.insert(digitos.begin(), '1');
            ++posPonto;
        } else {
            ++digitos[i - 1];
        }
    }
    // Restores the places cut from a long integer part. In the sixteen nines case one zero brings
    // 16 digits up to 17, giving 1 followed by sixteen zeros.
    if (digitos.size() < posPonto) digitos.append(posPonto - digitos.size(), '0');
    inteira = digitos.substr(0, posPonto);
    std::string frac = digitos.substr(posPonto);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    const auto naoZero = inteira.find_first_not_of('0');
    inteira = naoZero == std::string::npos ? "0" : inteira.substr(naoZero);
    std::string out = inteira + (frac.empty() ? "" : "." + frac);
    return negativo && out != "0" ? "-" + out : out;
}

// "YYYY-MM-DD hh:nn:ss" of the instant in local time (a value without zone is already local).
std::string dataLocal(const soap::DateTime& d) {
    const QDate dia(d.year, d.month, d.day);
    const QTime hora(d.hour, d.minute, d.second);
    const QDateTime t = d.offsetMinutes
                            ? QDateTime(dia, hora, Qt::OffsetFromUTC, *d.offsetMinutes * 60).toLocalTime()
                            : QDateTime(dia, hora, Qt::LocalTime);
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Declared ahead because serializa and propriedade call each other for nested records.
void serializa(QByteArray& pai, const soap::Remotable& objeto, std::string_view nome);

// Writes one property as one element. The kind selects which variant alternative is read, so the
// two must agree; std::get throws on a mismatch. Absent values still produce an empty element, so
// the property remains visible in the copy.
void propriedade(QByteArray& out, const soap::PropInfo& p, const soap::Slot& v) {
    switch (p.kind) {
        case soap::Kind::String:
            return elemento(out, p.name, std::get<std::string>(v));
        case soap::Kind::Int:
        case soap::Kind::Short:
        case soap::Kind::UnsignedByte:
        case soap::Kind::Long:
            return elemento(out, p.name, std::to_string(std::get<std::int64_t>(v)));
        case soap::Kind::Boolean:
            return elemento(out, p.name, std::get<bool>(v) ? "True" : "False");
        case soap::Kind::Double:
            return elemento(out, p.name, soap::formatDouble(std::get<double>(v)));
        case soap::Kind::Enum: {
            const auto o = std::get<std::int64_t>(v);
            // An ordinal outside the member table gives an empty element instead of reading past
            // its end: with three members, 0 to 2 are named and 3 is not.
            return elemento(out, p.name,
                            o >= 0 && std::size_t(o) < p.enm->memberCount ? p.enm->members[o] : "");
        }
        case soap::Kind::Decimal: {
            const auto& d = std::get<std::optional<soap::Decimal>>(v);
            return elemento(out, p.name, d ? decimal15(d->toString()) : std::string());
        }
        case soap::Kind::DateTime: {
            const auto& d = std::get<std::optional<soap::DateTime>>(v);
            return elemento(out, p.name, d ? dataLocal(*d) : std::string());
        }
        case soap::Kind::Any:
            return elemento(out, p.name, std::get<soap::AnyValue>(v).toText());
        case soap::Kind::Record: {
            const soap::Remotable* r = std::get<soap::RecordPtr>(v).get();
            if (!r) return elemento(out, p.name, {});
            return serializa(out, *r, p.name);
        }
        case soap::Kind::Array: {
            const auto* registros = std::get_if<soap::RecordArray>(&v);
            if (!registros || registros->empty()) return elemento(out, p.name, {});
            out += '<' + QByteArray(p.name) + '>';
            // The array element carries the property name, while each item inside carries the name
            // of its own class. Null items are left out.
            for (const soap::RecordPtr& r : *registros)
                if (r) serializa(out, *r, r->typeInfo().name);
            out += "</" + QByteArray(p.name) + '>';
            return;
        }
    }
}

// Writes the properties in slot order, which therefore fixes the element order in the copy.
void serializa(QByteArray& pai, const soap::Remotable& objeto, std::string_view nome) {
    const QByteArray n(nome.data(), qsizetype(nome.size()));
    pai += '<' + n + '>';
    const soap::ClassInfo& c = objeto.typeInfo();
    for (std::size_t i = 0; i < objeto.slotCount(); ++i) propriedade(pai, c.prop(i), objeto.slotAt(i));
    pai += "</" + n + '>';
}

// Where a copy goes: Arquivo, or "XMLEnvioViagem.xml" in the folder Arquivo names; nothing when
// Arquivo is empty or its folder does not exist.
std::optional<QString> destinoDoArquivo(const QString& Arquivo) {
    if (Arquivo.isEmpty()) return std::nullopt;
    const QFileInfo info(Arquivo);
    // A trailing slash marks a folder even when none exists there; the next test then yields no
    // destination instead of a file with an odd name.
    if (Arquivo.endsWith('/') || info.isDir()) {
        if (!QDir(Arquivo).exists()) return std::nullopt;
        return QDir(Arquivo).filePath(QStringLiteral("XMLEnvioViagem.xml"));
    }
    // A bare name such as "copia.xml" resolves against the current directory.
    if (!info.absoluteDir().exists()) return std::nullopt;
    return Arquivo;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed open,
// short write or failed commit leaves an existing file as it was and raises the error.
void gravaArquivo(const QString& caminho, const QByteArray& conteudo) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw std::runtime_error(
            ("Não foi possível gravar o arquivo " + caminho + ": " + f.errorString()).toStdString());
}

}  // namespace

// A request's root element takes the class name of the object; an answer's takes the operation
// name plus "Response", whatever its class.
void SerializaObjeto(QByteArray& Pai, const soap::Remotable& Objeto, TServico Servico, bool Resposta) {
    if (!Resposta) return serializa(Pai, Objeto, Objeto.typeInfo().name);
    const QByteArray nome = QByteArray(nomeServico(Servico)) + "Response";
    serializa(Pai, Objeto, std::string_view(nome.constData(), std::size_t(nome.size())));
}

// Builds the envelope as UTF-8 bytes and returns the same text it may write to disk. An Arquivo
// without a usable folder is skipped silently, but a failed write raises, and the caller then gets
// no text.
QString GeraXMLEnvelope(const soap::Remotable& Objeto, const QString& Login, const QString& Senha,
                        const QString& Namespace, bool Resposta, TServico Servico, const QString& Arquivo) {
    // The credentials are never written: whatever they are, the copy shows one fixed mask.
    Q_UNUSED(Login);
    Q_UNUSED(Senha);
    const QByteArray operacao = QByteArray(nomeServico(Servico)) + (Resposta ? "Response" : "");
    QByteArray x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    x += "<soap:Envelope xmlns:soap=\"" + QByteArray(kSoapEnvelope) + "\" xmlns:xsd=\"" + soap::kXsdNs +
         "\" xmlns:xsi=\"" + soap::kXsiNs + "\"><Body><" + operacao + " xmlns=\"";
    // The namespace is the configured URL, so an ampersand in its query part has to be escaped to
    // keep the attribute well formed.
    escapa(x, Namespace.toStdString(), true, operacao.toStdString());
    x += "\">";
    if (!Resposta) {
        // The empty xmlns takes these elements out of the operation's default namespace.
        x += "<Login xmlns=\"\">" + QByteArray(kMascaraCredencial) + "</Login>";
        x += "<Senha xmlns=\"\">" + QByteArray(kMascaraCredencial) + "</Senha>";
    }
    SerializaObjeto(x, Objeto, Servico, Resposta);
    x += "</" + operacao + "></Body></soap:Envelope>";
    if (const auto destino = destinoDoArquivo(Arquivo)) gravaArquivo(*destino, x);
    return QString::fromUtf8(x);
}

// The outputs tell the outcomes apart: monitoring off leaves Protocolo at -1 with no message, a
// missing setting leaves -1 with its message, and an answer gives for example "123 - " followed by
// the service's text. Failures from the password onward end up in Mensagem, except a lost session;
// an error reading the settings goes to the caller.
void EnviaViagem(double CodigoEmpresa, double SequencialRomaneio, bool Grava, QString& XMLEnvio,
                 QString& XMLRetorno, int& Protocolo, QString& Mensagem) {
    XMLEnvio.clear();
    XMLRetorno.clear();
    Mensagem.clear();
    Protocolo = -1;
    Configuracao c = leConfiguracao(CodigoEmpresa);
    if (!c.ativa) return;
    Mensagem = faltaConfiguracao(c);
    if (!Mensagem.isEmpty()) return;
    try {
        leSenha(c, CodigoEmpresa);
        auto cliente = GetSiviraFullWebServiceSoap(false, c.url);
        auto viagem = std::make_unique<ravex::Viagem>();
        MontaViagem(*viagem, SequencialRomaneio);
        // Rendered before the call, so the caller still has the request copy when the service
        // fails.
        XMLEnvio = GeraXMLEnvelope(*viagem, c.login, c.senha, c.url, false, TServico::ImportarViagem, {});
        const auto resposta = cliente->ImportarViagem(c.login, c.senha, viagem);
        // Must precede both the XML copy and Mensagem, which are taken from this object.
        mascaraResposta(*resposta, c);
        XMLRetorno = GeraXMLEnvelope(*resposta, {}, {}, c.url, true, TServico::ImportarViagem, {});
        Protocolo = resposta->Id();
        Mensagem = QString::number(Protocolo) + " - " + QString::fromStdString(resposta->Mensagem());
        // If storing fails, Protocolo and both XML texts already hold the service's result, while
        // Mensagem is replaced by the failure text.
        if (Grava) GravaEnvioMonitoramento(XMLEnvio, XMLRetorno, Protocolo, SequencialRomaneio);
    } catch (const std::exception& e) {
        // A lost session is not the service's answer: the caller's action ends on it.
        if (db::sessionLost(std::current_exception())) throw;
        Mensagem = kFalhaEnvio + textoDoErro(e, c);
    }
}

// Follows the same outcomes as EnviaViagem but produces no request copy. XMLRetorno is handed to
// the caller and not stored here; saving marks only the cancellation on the row.
void CancelaViagem(int IdViagem, const QString& Identificador, const QString& Cnpj, double CodigoEmpresa,
                   bool Grava, QString& XMLRetorno, int& Protocolo, QString& Mensagem) {
    XMLRetorno.clear();
    Mensagem.clear();
    Protocolo = -1;
    Configuracao c = leConfiguracao(CodigoEmpresa);
    if (!c.ativa) return;
    Mensagem = faltaConfiguracao(c);
    if (!Mensagem.isEmpty()) return;
    try {
        leSenha(c, CodigoEmpresa);
        auto cliente = GetSiviraFullWebServiceSoap(false, c.url);
        const auto resposta =
            cliente->CancelarViagem(c.login, c.senha, IdViagem, Identificador, Cnpj, c.codigoCancelamento);
        mascaraResposta(*resposta, c);
        XMLRetorno = GeraXMLEnvelope(*resposta, {}, {}, c.url, true, TServico::CancelarViagem, {});
        Protocolo = resposta->Id();
        Mensagem = QString::number(Protocolo) + " - " + QString::fromStdString(resposta->Mensagem());
        if (Grava) {
            bool numero = false;
            // Identificador doubles as the row key when saving, so " 4521 " updates romaneio 4521.
            // Without Grava it is passed to the service unparsed and may be any text.
            const double romaneio = Identificador.trimmed().toDouble(&numero);
            if (!numero) throw std::runtime_error(("Identificador inválido: " + Identificador).toStdString());
            GravaCancelamentoMonitoramento(Protocolo, romaneio);
        }
    } catch (const std::exception& e) {
        // A lost session is not the service's answer: the caller's action ends on it.
        if (db::sessionLost(std::current_exception())) throw;
        Mensagem = kFalhaEnvio + textoDoErro(e, c);
    }
}

// Needs neither active monitoring nor complete settings, and stores nothing in the database. There
// is no catch here, so errors from building the trip or writing the file reach the caller.
void ExportaXMLViagem(const QString& Arquivo, double CodigoEmpresa, double SequencialRomaneio,
                      QString& XMLEnvio) {
    const Configuracao c = leConfiguracao(CodigoEmpresa);
    ravex::Viagem viagem;
    MontaViagem(viagem, SequencialRomaneio);
    // The copy masks the credentials: the password is not read for it.
    XMLEnvio = GeraXMLEnvelope(viagem, c.login, {}, c.url, false, TServico::ImportarViagem, Arquivo);
}

// An unknown romaneio gives an empty text rather than an error.
QString LeXMLMonitoramento(bool Retorno, double SequencialRomaneio) {
    const auto r = db::atMostOne(base(), kLeXml, {{"romaneio", SequencialRomaneio}});
    if (!r) return {};
    return QString::fromStdString(
        (*r)[Retorno ? "xml_retorno_monitoramento" : "xml_envio_monitoramento"].asString());
}

void GravaXMLMonitoramento(const QString& Texto, bool Retorno, double SequencialRomaneio) {
    db::run(base(), Retorno ? kGravaXmlRetorno : kGravaXmlEnvio,
            {{"xml", Texto.toStdString()}, {"romaneio", SequencialRomaneio}});
}

// One UPDATE sets the texts, status and protocol, so the row cannot show a status from one send
// and XML from another.
void GravaEnvioMonitoramento(const QString& XMLEnvio, const QString& XMLRetorno, int Protocolo,
                             double SequencialRomaneio) {
    db::run(base(), kGravaEnvio,
            {{"envio", XMLEnvio.toStdString()},
             {"retorno", XMLRetorno.toStdString()},
             {"protocolo", Protocolo},
             {"romaneio", SequencialRomaneio}});
}

// A protocol of zero or less means the cancellation was not accepted, and the row keeps its
// status. The number acts only as this test and is not saved.
void GravaCancelamentoMonitoramento(int Protocolo, double SequencialRomaneio) {
    if (Protocolo <= 0) return;
    db::run(base(), kGravaCancelamento, {{"romaneio", SequencialRomaneio}});
}

// Ends the file with a line feed. The folder is not checked beforehand as in destinoDoArquivo, so
// a missing one raises an error instead of being skipped.
void SalvaTextoArquivo(const QString& Caminho, const QString& Texto) {
    gravaArquivo(Caminho, Texto.toUtf8() + '\n');
}

}  // namespace ordax::integrations
