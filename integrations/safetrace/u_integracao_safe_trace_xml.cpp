// The traceability tree as XML. The service reads plain, unindented XML without namespaces, element
// names being the property and class names, so the tree is walked here rather than written by the
// SOAP runtime.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <stdexcept>

#include "integrations/safetrace/u_integracao_safe_trace.h"
#include "platform/soap/values.h"

namespace ordax::integrations {

namespace {

QString texto(const std::string& s) {
    return QString::fromStdString(s);
}

// The text of an element exactly as it is: a CR as a character reference (a reader would take a
// raw one for a line feed). A character XML cannot carry at all (a control character, U+FFFE,
// U+FFFF, half a surrogate pair) refuses the message, naming the field, instead of going missing.
void escreveTexto(QXmlStreamWriter& w, const QString& nome, const QString& valor) {
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const char16_t c = valor[i].unicode();
        bool valido = c >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r';
        if (QChar::isHighSurrogate(c))
            valido = i + 1 < valor.size() && QChar::isLowSurrogate(valor[++i].unicode());
        else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            valido = false;
        if (!valido)
            throw std::runtime_error(
                QStringLiteral("O campo %1 tem um caractere que o XML não transporta (U+%2).")
                    .arg(nome, QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'))
                    .toStdString());
    }
    w.writeStartElement(nome);
    const QStringList partes = valor.split(u'\r');
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0) w.writeEntityReference(QStringLiteral("#13"));
        if (!partes[i].isEmpty()) w.writeCharacters(partes[i]);
    }
    w.writeEndElement();
}

void escrevePropriedade(QXmlStreamWriter& w, const soap::PropInfo& p, const soap::Slot& valor) {
    const QString nome = QString::fromLatin1(p.name);
    switch (p.kind) {
        case soap::Kind::Record: {
            // The nested object stands in place of its property, named after its class.
            if (const auto* r = std::get_if<soap::RecordPtr>(&valor); r && *r)
                SerializaObjetoSafeTrace(w, **r);
            return;
        }
        case soap::Kind::Array: {
            w.writeStartElement(nome);
            if (const auto* itens = std::get_if<soap::RecordArray>(&valor))
                for (const soap::RecordPtr& item : *itens)
                    if (item) SerializaObjetoSafeTrace(w, *item);
            w.writeEndElement();
            return;
        }
        case soap::Kind::String: {
            const auto* s = std::get_if<std::string>(&valor);
            if (s && !s->empty())
                escreveTexto(w, nome, texto(*s));
            else
                w.writeEmptyElement(nome);
            return;
        }
        case soap::Kind::Int:
        case soap::Kind::Short:
        case soap::Kind::UnsignedByte:
        case soap::Kind::Long: {
            const auto* n = std::get_if<std::int64_t>(&valor);
            w.writeTextElement(nome, QString::number(n ? *n : 0));
            return;
        }
        case soap::Kind::DateTime: {
            const auto* d = std::get_if<std::optional<soap::DateTime>>(&valor);
            if (d && *d) {
                const soap::DateTime& t = **d;
                w.writeTextElement(nome, QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d UTC", t.year,
                                                           t.month, t.day, t.hour, t.minute, t.second));
            }
            return;
        }
        case soap::Kind::Decimal: {
            const auto* d = std::get_if<std::optional<soap::Decimal>>(&valor);
            if (d && *d) w.writeTextElement(nome, texto(d->value().toString()));
            return;
        }
        default:
            return;  // nothing else is part of a traceability message
    }
}

}  // namespace

void SerializaObjetoSafeTrace(QXmlStreamWriter& pai, const soap::Remotable& objeto) {
    const soap::ClassInfo& classe = objeto.typeInfo();
    pai.writeStartElement(QString::fromLatin1(classe.name));
    for (std::size_t i = 0; i < objeto.slotCount(); ++i) {
        const soap::PropInfo& p = classe.prop(i);
        // A property that cannot be read spoils only its own element. Reading is all that can
        // fail: once the value is in hand, writing it does not.
        const soap::Slot* valor = nullptr;
        try {
            valor = &objeto.slotAt(i);
        } catch (const std::exception&) {
            pai.writeEmptyElement(QString::fromLatin1(p.name));
            continue;
        }
        escrevePropriedade(pai, p, *valor);
    }
    pai.writeEndElement();
}

QString GeraXMLSafeTrace(const soap::Remotable& objeto, const QString& Arquivo) {
    QString corpo;
    {
        QXmlStreamWriter w(&corpo);
        w.setAutoFormatting(false);
        w.writeStartElement(QStringLiteral("Envelope"));
        w.writeStartElement(QStringLiteral("Body"));
        SerializaObjetoSafeTrace(w, objeto);
        w.writeEndElement();
        w.writeEndElement();
    }
    const QString documento = QStringLiteral("<?xml version=\"1.0\"?>") + corpo;

    if (!Arquivo.isEmpty()) {
        const QFileInfo info(Arquivo);
        const QString pasta = Arquivo.endsWith(u'/') ? Arquivo : info.path();
        if (QDir(pasta).exists()) {
            const QString destino = Arquivo.endsWith(u'/') || info.isDir()
                                        ? QDir(Arquivo).filePath(QStringLiteral("XMLEnvioSafeTrace.xml"))
                                        : Arquivo;
            QFile f(destino);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(documento.toUtf8());
        }
    }

    QString armazenado = documento;
    for (const char* marca : {"<Envelope><Body><romaneio>", "</romaneio></Body></Envelope>",
                              "<Envelope><Body>", "</Body></Envelope>"}) {
        const qsizetype at = armazenado.indexOf(QLatin1String(marca));
        if (at >= 0) armazenado.remove(at, qsizetype(std::strlen(marca)));
    }
    return armazenado;
}

}  // namespace ordax::integrations
