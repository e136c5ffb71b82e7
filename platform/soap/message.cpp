#include "platform/soap/message.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>

#include "platform/soap/registry.h"

namespace ordax::soap {

namespace {

QString qs(const char* s) { return QString::fromUtf8(s ? s : ""); }
QString qs(const std::string& s) { return QString::fromStdString(s); }

// ---------------------------------------------------------------- writing

class XmlWriter {
public:
    XmlWriter(QXmlStreamWriter& w, bool rpc) : w_(w), rpc_(rpc) {}

    // Writes the element of one property or parameter; ns is the namespace of the element's name.
    void writeValue(const PropInfo& p, const Slot& v, const QString& ns) {
        const QString name = qs(p.name);
        const QString elNs = (p.flags & Unqualified) || rpc_ ? QString() : ns;
        if (p.kind == Kind::Array && (p.flags & Unbounded)) {
            writeArrayItems(p, v, elNs, name);
            return;
        }
        switch (p.kind) {
        case Kind::Record: {
            const Remotable* r = std::get<RecordPtr>(v).get();
            if (!r)
                writeNil(elNs, name);
            else
                writeRecord(*r, elNs, name);
            return;
        }
        case Kind::Array: {
            if (p.arr->itemKind == Kind::UnsignedByte) return writeBytes(std::get<ValueArray>(v), elNs, name);
            start(elNs, name);
            if (rpc_) writeArrayType(p, v);
            else declareForChildren(qs(p.arr->ns));
            writeArrayItems(p, v, rpc_ ? QString() : qs(p.arr->ns), qs(p.itemName ? p.itemName : "item"));
            w_.writeEndElement();
            popChildren();
            return;
        }
        default: writeScalar(p.kind, p.enm, v, elNs, name);
        }
    }

    void writeRecord(const Remotable& r, const QString& elNs, const QString& name) {
        start(elNs, name);
        if (rpc_) w_.writeAttribute(qs(kXsiNs), "type", qname(qs(r.typeInfo().ns), qs(r.typeInfo().xmlName)));
        else declareForChildren(qs(r.typeInfo().ns));
        writeChildren(r);
        w_.writeEndElement();
        popChildren();
    }

    // Declares the namespace of the children on their container once, as WCF does, instead of on
    // every child; the stack remembers which namespace the enclosing containers declared.
    void declareForChildren(const QString& ns) {
        bool inScope = false;
        for (auto& d : declared_) inScope = inScope || d == ns;
        if (!inScope && !ns.isEmpty()) {
            auto it = prefixes_.find(ns);
            if (it == prefixes_.end()) it = prefixes_.emplace(ns, QStringLiteral("ns%1").arg(prefixes_.size() + 1)).first;
            w_.writeNamespace(ns, it->second);
        }
        declared_.push_back(ns);
    }
    // A namespace the caller declared on an enclosing element (the default one of the root).
    void assumeDeclared(const QString& ns) { declared_.push_back(ns); }
    void popChildren() {
        if (!rpc_) declared_.pop_back();
    }

    void writeChildren(const Remotable& r) {
        const ClassInfo& c = r.typeInfo();
        for (std::size_t i = 0; i < r.slotCount(); ++i) {
            if (!r.isPresent(i)) continue;
            const PropInfo& p = c.prop(i);
            writeValue(p, r.slotAt(i), qs(ownerOf(c, i).ns));
        }
    }

private:
    // The class that declares property i (inherited properties travel in their declaring type's namespace).
    static const ClassInfo& ownerOf(const ClassInfo& c, std::size_t i) {
        std::size_t inherited = c.base ? c.base->totalPropCount() : 0;
        if (i < inherited) return ownerOf(*c.base, i);
        if (c.isElementClass && c.base) return *c.base;
        return c;
    }

    void start(const QString& ns, const QString& name) {
        if (ns.isEmpty())
            w_.writeStartElement(name);
        else
            w_.writeStartElement(ns, name);
    }

    void writeNil(const QString& ns, const QString& name) {
        start(ns, name);
        w_.writeAttribute(qs(kXsiNs), "nil", "true");
        w_.writeEndElement();
    }

    // A QName whose prefix is declared on the element being written when it is not in scope yet.
    QString qname(const QString& ns, const QString& local) {
        auto it = prefixes_.find(ns);
        if (it == prefixes_.end()) it = prefixes_.emplace(ns, QStringLiteral("ns%1").arg(prefixes_.size() + 1)).first;
        w_.writeNamespace(ns, it->second);
        return it->second + ":" + local;
    }

    static const char* xsdName(Kind k) {
        switch (k) {
        case Kind::String: return "string";
        case Kind::Int: return "int";
        case Kind::Short: return "short";
        case Kind::UnsignedByte: return "unsignedByte";
        case Kind::Long: return "long";
        case Kind::Double: return "double";
        case Kind::Boolean: return "boolean";
        case Kind::Decimal: return "decimal";
        case Kind::DateTime: return "dateTime";
        default: return "anyType";
        }
    }

    void writeArrayType(const PropInfo& p, const Slot& v) {
        std::size_t n = std::holds_alternative<RecordArray>(v) ? std::get<RecordArray>(v).size() : std::get<ValueArray>(v).size();
        QString item;
        if (p.arr->itemKind == Kind::Record)
            item = qname(qs(p.arr->itemClass->ns), qs(p.arr->itemClass->xmlName));
        else if (p.arr->itemKind == Kind::Enum)
            item = qname(qs(p.arr->itemEnum->ns), qs(p.arr->itemEnum->xmlName));
        else
            item = "xsd:" + qs(xsdName(p.arr->itemKind));
        w_.writeAttribute(qs(kXsiNs), "type", "soapenc:Array");
        w_.writeAttribute(qs(kSoapEncodingNs), "arrayType", QStringLiteral("%1[%2]").arg(item).arg(n));
    }

    void writeArrayItems(const PropInfo& p, const Slot& v, const QString& itemNs, const QString& itemName) {
        if (auto* recs = std::get_if<RecordArray>(&v)) {
            for (const RecordPtr& r : *recs) {
                if (r)
                    writeRecord(*r, itemNs, itemName);
                else
                    writeNil(itemNs, itemName);
            }
            return;
        }
        for (const AnyValue& item : std::get<ValueArray>(v)) {
            if (p.arr->itemKind == Kind::Any) {
                writeAny(item, itemNs, itemName);
                continue;
            }
            Slot s;
            if (p.arr->itemKind == Kind::String)
                s = item.get<std::string>() ? *item.get<std::string>() : std::string();
            else if (p.arr->itemKind == Kind::Double)
                s = item.get<double>() ? *item.get<double>() : 0.0;
            else if (p.arr->itemKind == Kind::Boolean)
                s = item.get<bool>() ? *item.get<bool>() : false;
            else if (p.arr->itemKind == Kind::Decimal)
                s = item.get<Decimal>() ? std::optional<Decimal>(*item.get<Decimal>()) : std::nullopt;
            else if (p.arr->itemKind == Kind::DateTime)
                s = item.get<DateTime>() ? std::optional<DateTime>(*item.get<DateTime>()) : std::nullopt;
            else
                s = item.get<std::int64_t>() ? *item.get<std::int64_t>() : std::int64_t(item.get<std::int32_t>() ? *item.get<std::int32_t>() : 0);
            writeScalar(p.arr->itemKind, p.arr->itemEnum, s, itemNs, itemName);
        }
    }

    // A byte array (a streamed body) travels as one base64Binary text, as byte arrays do in XML Schema.
    void writeBytes(const ValueArray& items, const QString& ns, const QString& name) {
        QByteArray bytes;
        bytes.reserve(qsizetype(items.size()));
        for (const AnyValue& item : items) {
            const std::int32_t* b = item.get<std::int32_t>();
            if (!b || *b < 0 || *b > 255) throw SoapError("a byte array holds a value that is not a byte");
            bytes.append(char(*b));
        }
        start(ns, name);
        if (rpc_) w_.writeAttribute(qs(kXsiNs), "type", "xsd:base64Binary");
        w_.writeCharacters(QString::fromLatin1(bytes.toBase64()));
        w_.writeEndElement();
    }

    void writeAny(const AnyValue& v, const QString& ns, const QString& name) {
        if (v.isNull()) {
            writeNil(ns, name);
            return;
        }
        start(ns, name);
        w_.writeAttribute(qs(kXsiNs), "type", QStringLiteral("xsd:") + v.xsdType());
        w_.writeCharacters(qs(v.toText()));
        w_.writeEndElement();
    }

    void writeScalar(Kind k, const EnumInfo* enm, const Slot& v, const QString& ns, const QString& name) {
        QString text;
        switch (k) {
        case Kind::String: text = qs(std::get<std::string>(v)); break;
        case Kind::Int:
        case Kind::Short:
        case Kind::UnsignedByte:
        case Kind::Long: text = QString::number(std::get<std::int64_t>(v)); break;
        case Kind::Double: text = qs(formatDouble(std::get<double>(v))); break;
        case Kind::Boolean: text = std::get<bool>(v) ? "true" : "false"; break;
        case Kind::Enum: {
            std::int64_t o = std::get<std::int64_t>(v);
            if (o < 0 || std::size_t(o) >= enm->memberCount) throw SoapError(std::string("no member ") + std::to_string(o) + " in " + enm->name);
            text = qs(enm->members[o]);
            break;
        }
        case Kind::Decimal: {
            auto& d = std::get<std::optional<Decimal>>(v);
            if (!d) return writeNil(ns, name);
            text = qs(d->toString());
            break;
        }
        case Kind::DateTime: {
            auto& d = std::get<std::optional<DateTime>>(v);
            if (!d) return writeNil(ns, name);
            text = qs(d->toString());
            break;
        }
        case Kind::Any: return writeAny(std::get<AnyValue>(v), ns, name);
        default: throw SoapError("not a simple value");
        }
        start(ns, name);
        if (rpc_) {
            if (k == Kind::Enum)
                w_.writeAttribute(qs(kXsiNs), "type", qname(qs(enm->ns), qs(enm->xmlName)));
            else
                w_.writeAttribute(qs(kXsiNs), "type", QStringLiteral("xsd:") + xsdName(k));
        }
        w_.writeCharacters(text);
        w_.writeEndElement();
    }

    QXmlStreamWriter& w_;
    bool rpc_;
    std::map<QString, QString> prefixes_;
    std::vector<QString> declared_;
};

void declareCommon(QXmlStreamWriter& w) {
    w.writeNamespace(qs(kXsiNs), "xsi");
    w.writeNamespace(qs(kXsdNs), "xsd");
}

}  // namespace

// ---------------------------------------------------------------- reading

class XmlReader {
public:
    XmlReader(const QByteArray& data, const UnitInfo* unit, const ReaderLimits& limits) : unit_(unit), limits_(limits) {
        if (data.size() > limits.maxBytes) throw SoapError("SOAP message too large");
        r_.addData(data);
    }

    // Moves to the next start element at the current level; false at the end of the enclosing element.
    bool nextChild() {
        while (true) {
            auto t = next();
            if (t == QXmlStreamReader::StartElement) return true;
            if (t == QXmlStreamReader::EndElement || t == QXmlStreamReader::EndDocument) return false;
        }
    }

    QXmlStreamReader::TokenType next() {
        auto t = r_.readNext();
        switch (t) {
        case QXmlStreamReader::DTD: throw SoapError("SOAP message refused: document type declarations are not accepted");
        case QXmlStreamReader::EntityReference: throw SoapError("SOAP message refused: entity references are not accepted");
        case QXmlStreamReader::Invalid: throw SoapError("malformed SOAP message: " + r_.errorString().toStdString());
        case QXmlStreamReader::StartElement: {
            if (++depth_ > limits_.maxDepth) throw SoapError("SOAP message nested too deep");
            std::vector<std::pair<QString, QString>> decls;
            for (const auto& d : r_.namespaceDeclarations()) decls.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
            scopes_.push_back(std::move(decls));
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth_;
            scopes_.pop_back();
            break;
        default: break;
        }
        return t;
    }

    void skipElement() {
        int level = 1;
        while (level > 0) {
            auto t = next();
            if (t == QXmlStreamReader::StartElement) ++level;
            if (t == QXmlStreamReader::EndElement) --level;
            if (t == QXmlStreamReader::EndDocument) throw SoapError("malformed SOAP message: unexpected end");
        }
    }

    // Text content of the current element, which must hold no child elements.
    QString text() {
        QString out;
        while (true) {
            auto t = next();
            if (t == QXmlStreamReader::Characters) out += r_.text();
            else if (t == QXmlStreamReader::EndElement) return out;
            else if (t == QXmlStreamReader::StartElement) throw SoapError("unexpected element <" + r_.name().toString().toStdString() + "> in a simple value");
            else if (t == QXmlStreamReader::EndDocument) throw SoapError("malformed SOAP message: unexpected end");
        }
    }

    bool isNil() const {
        auto v = r_.attributes().value(qs(kXsiNs), "nil");
        return v == QLatin1String("true") || v == QLatin1String("1");
    }

    // Resolves the xsi:type of the current element to (namespace, local name); empty when absent.
    std::pair<QString, QString> xsiType() const {
        QString v = r_.attributes().value(qs(kXsiNs), "type").toString().trimmed();
        if (v.isEmpty()) return {};
        QString prefix, local = v;
        if (int c = v.indexOf(':'); c >= 0) {
            prefix = v.left(c);
            local = v.mid(c + 1);
        }
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
            for (auto& d : *s)
                if (d.first == prefix) return {d.second, local};
        return {QString(), local};
    }

    void refuseHref() const {
        if (r_.attributes().hasAttribute("href")) throw SoapError("multi-reference values are not supported");
    }

    [[noreturn]] void bad(const PropInfo& p, const QString& value, const char* what) const {
        throw SoapError(std::string(what) + " \"" + value.left(80).toStdString() + "\" in <" + p.name + ">");
    }

    Slot scalar(Kind k, const EnumInfo* enm, const PropInfo& p) {
        refuseHref();
        bool nil = isNil();
        if (k == Kind::Any) return readAny(p);
        QString t = text();
        if (nil) return emptyOf(k);
        std::string s = t.toStdString();
        switch (k) {
        case Kind::String: return s;
        case Kind::Int:
        case Kind::Short:
        case Kind::UnsignedByte:
        case Kind::Long: {
            auto lim = k == Kind::Int ? std::pair<std::int64_t, std::int64_t>{INT32_MIN, INT32_MAX}
                     : k == Kind::Short ? std::pair<std::int64_t, std::int64_t>{INT16_MIN, INT16_MAX}
                     : k == Kind::UnsignedByte ? std::pair<std::int64_t, std::int64_t>{0, 255}
                                               : std::pair<std::int64_t, std::int64_t>{INT64_MIN, INT64_MAX};
            auto v = parseInteger(s, lim.first, lim.second);
            if (!v) bad(p, t, "malformed number");
            return *v;
        }
        case Kind::Double: {
            auto v = parseDouble(s);
            if (!v) bad(p, t, "malformed number");
            return *v;
        }
        case Kind::Boolean: {
            auto v = parseBoolean(s);
            if (!v) bad(p, t, "malformed boolean");
            return *v;
        }
        case Kind::Enum: {
            int o = enm->ordinalOf(s);
            if (o < 0) bad(p, t, "unknown enumeration value");
            return std::int64_t(o);
        }
        case Kind::Decimal: {
            auto v = Decimal::parse(s);
            if (!v) bad(p, t, "malformed decimal");
            return std::optional<Decimal>(*v);
        }
        case Kind::DateTime: {
            auto v = DateTime::parse(s);
            if (!v) bad(p, t, "malformed date-time");
            return std::optional<DateTime>(*v);
        }
        default: throw SoapError("not a simple value");
        }
    }

    static Slot emptyOf(Kind k) {
        PropInfo p{"", k, 0};
        return emptySlot(p);
    }

    Slot readAny(const PropInfo& p) {
        if (isNil()) {
            text();
            return AnyValue();
        }
        auto [ns, type] = xsiType();
        if (!type.isEmpty() && ns != qs(kXsdNs)) throw SoapError(std::string("unsupported type of an untyped value in <") + p.name + ">");
        QString t = text();
        auto v = AnyValue::fromText(type.toStdString(), t.toStdString());
        if (!v) bad(p, t, "malformed value");
        return *v;
    }

    // Reads the current element as a value of the property's kind.
    Slot value(const PropInfo& p) {
        switch (p.kind) {
        case Kind::Record: {
            refuseHref();
            if (isNil()) {
                skipElement();
                return RecordPtr();
            }
            return record(p.cls);
        }
        case Kind::Array: {
            Slot out = emptySlot(p);
            refuseHref();
            if (isNil()) {
                skipElement();
                return out;
            }
            if (p.arr->itemKind == Kind::UnsignedByte) return bytes(p);
            while (nextChild()) appendItem(p, out);
            return out;
        }
        default: return scalar(p.kind, p.enm, p);
        }
    }

    // A byte array written as one base64Binary text.
    Slot bytes(const PropInfo& p) {
        const QString text = this->text();
        QByteArray compact = text.toLatin1();
        compact.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
        auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) bad(p, text, "malformed base64 text");
        ValueArray out;
        out.reserve(std::size_t(decoded.decoded.size()));
        for (char c : decoded.decoded) out.emplace_back(std::int32_t(static_cast<unsigned char>(c)));
        return out;
    }

    void appendItem(const PropInfo& p, Slot& arr) {
        if (p.arr->itemKind == Kind::Record) {
            refuseHref();
            if (isNil()) {
                skipElement();
                std::get<RecordArray>(arr).push_back(nullptr);
            } else {
                std::get<RecordArray>(arr).push_back(record(p.arr->itemClass));
            }
            return;
        }
        Slot s = scalar(p.arr->itemKind, p.arr->itemEnum, p);
        AnyValue item;
        switch (p.arr->itemKind) {
        case Kind::Any: item = std::get<AnyValue>(s); break;
        case Kind::String: item = std::get<std::string>(s); break;
        case Kind::Long: item = std::get<std::int64_t>(s); break;
        case Kind::Double: item = std::get<double>(s); break;
        case Kind::Boolean: item = std::get<bool>(s); break;
        case Kind::Decimal:
            if (auto& d = std::get<std::optional<Decimal>>(s)) item = *d;
            break;
        case Kind::DateTime:
            if (auto& d = std::get<std::optional<DateTime>>(s)) item = *d;
            break;
        default: item = std::int32_t(std::get<std::int64_t>(s)); break;
        }
        std::get<ValueArray>(arr).push_back(std::move(item));
    }

    // Builds an object of the expected class (or of a derived class its xsi:type names) from the current element.
    RecordPtr record(const ClassInfo* expected) {
        const ClassInfo* cls = expected;
        auto [ns, type] = xsiType();
        if (!type.isEmpty() && unit_ && (type != qs(expected->xmlName) || ns != qs(expected->ns))) {
            const ClassInfo* named = Registry::instance().classByXml(*unit_, ns.toStdString(), type.toStdString());
            if (named && named->derivesFrom(expected)) cls = named;
        }
        RecordPtr obj(cls->create());
        fill(*obj);
        return obj;
    }

    void fill(Remotable& obj) {
        const ClassInfo& c = obj.typeInfo();
        while (nextChild()) {
            int i = c.indexOf(r_.name().toString().toStdString());
            if (i < 0) {  // an element this client does not know: newer service versions add members
                skipElement();
                continue;
            }
            const PropInfo& p = c.prop(std::size_t(i));
            if (p.kind == Kind::Array && (p.flags & Unbounded)) {
                Slot items = std::move(obj.slots_[std::size_t(i)]);
                appendItem(p, items);
                obj.assign(std::size_t(i), std::move(items));
                continue;
            }
            obj.assign(std::size_t(i), value(p));
        }
    }

    QXmlStreamReader& reader() { return r_; }

private:
    QXmlStreamReader r_;
    const UnitInfo* unit_;
    ReaderLimits limits_;
    int depth_ = 0;
    std::vector<std::vector<std::pair<QString, QString>>> scopes_;
};

QByteArray writeObjectXml(const Remotable& obj, const char* elementName) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    XmlWriter xw(w, false);
    const ClassInfo& c = obj.typeInfo();
    w.writeStartElement(qs(elementName ? elementName : c.xmlName));
    w.writeDefaultNamespace(qs(c.ns));
    declareCommon(w);
    xw.assumeDeclared(qs(c.ns));
    xw.writeChildren(obj);
    w.writeEndElement();
    return out;
}

RecordPtr readObjectXml(const ClassInfo& cls, const QByteArray& xml, const UnitInfo* unit, const ReaderLimits& limits) {
    XmlReader r(xml, unit, limits);
    if (!r.nextChild()) throw SoapError("empty XML document");
    return r.record(&cls);
}

namespace {
// Re-encodes a UTF-8 document for a service that speaks ISO-8859-1: the declaration names the
// encoding and characters outside Latin-1 travel as character references (names are ASCII).
QByteArray toLatin1Xml(const QByteArray& utf8) {
    QString doc = QString::fromUtf8(utf8);
    if (doc.startsWith("<?xml")) doc = doc.mid(doc.indexOf("?>") + 2);
    QByteArray out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    for (auto it = doc.cbegin(); it != doc.cend(); ++it) {
        char32_t c = it->unicode();
        if (it->isHighSurrogate() && it + 1 != doc.cend()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        if (c < 256)
            out += char(c);
        else
            out += "&#" + QByteArray::number(uint(c)) + ";";
    }
    return out;
}
}  // namespace

QByteArray writeRequest(const InterfaceInfo& intf, const OperationInfo& op, const std::vector<Slot>& args) {
    if (args.size() != op.paramCount) throw SoapError(std::string("wrong number of arguments for ") + op.name);
    const bool rpc = intf.style == Style::Rpc;
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(qs(kSoapEnvelopeNs), "soap");
    declareCommon(w);
    if (rpc) w.writeNamespace(qs(kSoapEncodingNs), "soapenc");
    w.writeStartElement(qs(kSoapEnvelopeNs), "Envelope");
    if (rpc) w.writeAttribute(qs(kSoapEnvelopeNs), "encodingStyle", qs(kSoapEncodingNs));
    w.writeStartElement(qs(kSoapEnvelopeNs), "Body");
    if (rpc) {
        w.writeStartElement(qs(intf.targetNamespace), qs(op.name));
    } else {
        w.writeStartElement(qs(op.name));
        w.writeDefaultNamespace(qs(intf.targetNamespace));
    }
    XmlWriter xw(w, rpc);
    for (std::size_t i = 0; i < op.paramCount; ++i) {
        const PropInfo& p = op.params[i];
        if (args[i].index() != emptySlot(p).index()) throw SoapError(std::string("wrong kind of argument ") + p.name);
        xw.writeValue(p, args[i], qs(intf.targetNamespace));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (QString::fromUtf8(intf.encoding ? intf.encoding : "").compare("ISO-8859-1", Qt::CaseInsensitive) == 0) return toLatin1Xml(out);
    return out;
}

namespace {
[[noreturn]] void throwFault(XmlReader& r, bool soap12) {
    std::string code, text, actor, detail;
    auto& x = r.reader();
    while (r.nextChild()) {
        QString n = x.name().toString();
        if (!soap12 && n == "faultcode") code = r.text().trimmed().toStdString();
        else if (!soap12 && n == "faultstring") text = r.text().toStdString();
        else if (!soap12 && n == "faultactor") actor = r.text().toStdString();
        else if (soap12 && n == "Code") {
            while (r.nextChild()) {
                if (x.name() == QLatin1String("Value") && code.empty()) code = r.text().trimmed().toStdString();
                else r.skipElement();
            }
        } else if (soap12 && n == "Reason") {
            while (r.nextChild()) {
                if (x.name() == QLatin1String("Text") && text.empty()) text = r.text().toStdString();
                else r.skipElement();
            }
        } else if (n == "detail" || n == "Detail") {
            // the detail is kept as its text content
            int level = 1;
            while (level > 0) {
                auto t = r.next();
                if (t == QXmlStreamReader::StartElement) ++level;
                else if (t == QXmlStreamReader::EndElement) --level;
                else if (t == QXmlStreamReader::Characters) detail += x.text().toString().toStdString();
                else if (t == QXmlStreamReader::EndDocument) throw SoapError("malformed SOAP fault");
            }
        } else {
            r.skipElement();
        }
    }
    throw SoapFault(code, text, actor, detail);
}
}  // namespace

Slot readResponse(const InterfaceInfo& intf, const OperationInfo& op, const QByteArray& reply, const ReaderLimits& limits) {
    XmlReader r(reply, Registry::instance().unitOfInterface(intf), limits);
    auto& x = r.reader();
    if (!r.nextChild() || x.name() != QLatin1String("Envelope")) throw SoapError("reply is not a SOAP envelope");
    const QString envNs = x.namespaceUri().toString();
    const bool soap12 = envNs == qs(kSoap12EnvelopeNs);
    if (!soap12 && envNs != qs(kSoapEnvelopeNs)) throw SoapError("reply is not a SOAP envelope");
    bool body = false;
    while (r.nextChild()) {
        if (x.name() == QLatin1String("Body") && x.namespaceUri() == envNs) {
            body = true;
            break;
        }
        r.skipElement();
    }
    if (!body) throw SoapError("SOAP reply without a body");
    if (!r.nextChild()) {
        if (!op.hasResult) return std::monostate();
        throw SoapError(std::string("empty SOAP body in the reply to ") + op.name);
    }
    if (x.name() == QLatin1String("Fault") && x.namespaceUri() == envNs) throwFault(r, soap12);
    // The response element holds the return element (document style: named as registered;
    // RPC style: the first child, whatever its name).
    if (!op.hasResult) return std::monostate();
    const bool rpc = intf.style == Style::Rpc;
    while (r.nextChild()) {
        if (rpc || x.name() == qs(op.result.name)) return r.value(op.result);
        r.skipElement();
    }
    return emptySlot(op.result);  // no return element: the empty value
}

}  // namespace ordax::soap
