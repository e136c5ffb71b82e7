/*
 * Turns typed slots into SOAP messages or plain object XML and back, steered by class, property
 * and operation descriptions. XmlWriter recurses from a value to its element, in RPC style with
 * unqualified names and xsi:type, in document style with namespaces declared on containers.
 * XmlReader pulls tokens through one method that tracks depth and namespace scopes, and charges
 * what it builds to a memory budget. Its value methods start on an element's start tag and finish
 * on its end tag, which the loops over children rely on. The functions for requests and replies
 * add the envelope, argument and fault rules.
 */
#include "platform/soap/message.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <new>

#include "platform/soap/registry.h"
#include "platform/soap/xml_out.h"
#include "platform/soap/xml_scan.h"

namespace ordax::soap {

namespace {

// Building a string_view from a null pointer is undefined behaviour, so a null string becomes an
// empty view, which the writer takes as no namespace.
std::string_view sv(const char* s) {
    return s ? std::string_view(s) : std::string_view();
}

// Turns running out of memory inside the runtime into the runtime's own error, so callers that
// catch SoapError keep running.
template <class F>
auto guarded(F&& f) -> decltype(f()) {
    // A SoapError from f passes through unchanged. length_error is caught as well because a string
    // or vector asked to grow past its maximum size throws that instead of bad_alloc.
    try {
        return f();
    } catch (const std::bad_alloc&) {
        throw SoapError("not enough memory for the SOAP message");
    } catch (const std::length_error&) {
        throw SoapError("not enough memory for the SOAP message");
    }
}

// ---------------------------------------------------------------- writing

class XmlWriter {
  public:
    XmlWriter(XmlOut& w, bool rpc) : w_(w), rpc_(rpc) {}

    // Writes the element of one property or parameter; ns is the namespace of the element's name.
    void writeValue(const PropInfo& p, const Slot& v, std::string_view ns) {
        const std::string_view name = p.name;
        const std::string_view elNs = (p.flags & Unqualified) || rpc_ ? std::string_view() : ns;
        // An unbounded array has no container: each item is a repeated element under the
        // property's own name, so an empty array writes nothing. The test stands before the
        // switch, so even an unbounded array of bytes goes item by item and not as base64.
        if (p.kind == Kind::Array && (p.flags & Unbounded)) {
            writeArrayItems(p, v, elNs, name);
            return;
        }
        switch (p.kind) {
            case Kind::Record: {
                // A null record still writes an element, marked nil, which value() reads back as a
                // null pointer.
                const Remotable* r = std::get<RecordPtr>(v).get();
                if (!r)
                    writeNil(elNs, name);
                else
                    writeRecord(*r, elNs, name);
                return;
            }
            case Kind::Array: {
                if (p.arr->itemKind == Kind::UnsignedByte)
                    return writeBytes(std::get<ValueArray>(v), elNs, name);
                w_.startElement(elNs, name);
                // Attributes and declarations belong to the start tag, so they have to come before
                // the first item. In document style declareForChildren pushes an entry that
                // popChildren removes after the end tag.
                if (rpc_)
                    writeArrayType(p, v);
                else
                    declareForChildren(sv(p.arr->ns));
                writeArrayItems(p, v, rpc_ ? std::string_view() : sv(p.arr->ns),
                                p.itemName ? p.itemName : "item");
                w_.endElement();
                popChildren();
                return;
            }
            default:
                writeScalar(p.kind, p.enm, v, elNs, name, name);
        }
    }

    void writeRecord(const Remotable& r, std::string_view elNs, std::string_view name) {
        w_.startElement(elNs, name);
        // RPC style names the object's actual class in xsi:type, which lets record() build a
        // derived class on reading. In document style a class whose properties all travel
        // unqualified passes an empty namespace, and nothing is declared.
        if (rpc_)
            w_.attribute(kXsiNs, "type", qname(sv(r.typeInfo().ns), r.typeInfo().xmlName));
        else
            declareForChildren(anyQualified(r.typeInfo()) ? sv(r.typeInfo().ns) : std::string_view());
        writeChildren(r);
        w_.endElement();
        popChildren();
    }

    // Declares the namespace of the children on their container once, as WCF does, instead of on
    // every child; the stack remembers which namespace the enclosing containers declared.
    void declareForChildren(std::string_view ns) {
        bool inScope = false;
        // The whole stack is searched, not just its top, because a declaration on any open
        // container still holds here.
        for (auto& d : declared_) inScope = inScope || d == ns;
        if (!inScope && !ns.empty()) w_.declareNamespace(ns, prefixOf(ns));
        // Pushed even when nothing was declared, so that popChildren has one entry to remove per
        // container. For nested containers in namespaces A, B and A the stack holds three entries,
        // but only the first two caused a declaration.
        declared_.emplace_back(ns);
    }
    // A namespace the caller declared on an enclosing element (the default one of the root).
    void assumeDeclared(std::string_view ns) { declared_.emplace_back(ns); }
    void popChildren() {
        // RPC style never calls declareForChildren, so there is no entry to remove and popping
        // would hit an empty vector.
        if (!rpc_) declared_.pop_back();
    }

    void writeChildren(const Remotable& r) {
        const ClassInfo& c = r.typeInfo();
        for (std::size_t i = 0; i < r.slotCount(); ++i) {
            // An absent property gives no element at all, while a present record without a value
            // gives a nil one. The namespace is worked out per property, since inherited ones can
            // belong to another type.
            if (!r.isPresent(i)) continue;
            writeValue(c.prop(i), r.slotAt(i), sv(ownerOf(c, i).ns));
        }
    }

  private:
    // Whether any property of the class travels qualified (else its namespace is never named inside).
    static bool anyQualified(const ClassInfo& c) {
        for (std::size_t i = 0, n = c.totalPropCount(); i < n; ++i)
            if (!(c.prop(i).flags & Unqualified)) return true;
        return false;
    }

    // The class that declares property i (inherited properties travel in their declaring type's namespace).
    static const ClassInfo& ownerOf(const ClassInfo& c, std::size_t i) {
        // Inherited properties take the low indexes. If the base has 3 properties and the class 5
        // in all, index 1 is passed on to the base, while 3 and 4 belong to this class.
        std::size_t inherited = c.base ? c.base->totalPropCount() : 0;
        if (i < inherited) return ownerOf(*c.base, i);
        // The own properties of an element class are reported under its base, so they travel in
        // the base's namespace.
        if (c.isElementClass && c.base) return *c.base;
        return c;
    }

    const std::string& prefixOf(std::string_view ns) {
        // Prefixes are numbered in order of first use, ns1, ns2 and so on, and a namespace keeps
        // its prefix for as long as this writer lives.
        auto it = prefixes_.find(ns);
        if (it == prefixes_.end())
            it = prefixes_.emplace(std::string(ns), "ns" + std::to_string(prefixes_.size() + 1)).first;
        return it->second;
    }

    void writeNil(std::string_view ns, std::string_view name) {
        w_.startElement(ns, name);
        w_.attribute(kXsiNs, "nil", "true");
        w_.endElement();
    }

    // A QName whose prefix is declared on the element being written.
    std::string qname(std::string_view ns, std::string_view local) {
        // The prefix ends up inside an attribute value, which is plain text to XML, so its
        // declaration has to be asked for explicitly. Call this after startElement and before any
        // content of that element.
        const std::string& prefix = prefixOf(ns);
        w_.declareNamespace(ns, prefix);
        return prefix + ":" + std::string(local);
    }

    static const char* xsdName(Kind k) {
        // Record and enum items get their names from the catalogue before this is asked. Any falls
        // to the default, so an array of Any is announced as xsd:anyType.
        switch (k) {
            case Kind::String:
                return "string";
            case Kind::Int:
                return "int";
            case Kind::Short:
                return "short";
            case Kind::UnsignedByte:
                return "unsignedByte";
            case Kind::Long:
                return "long";
            case Kind::Double:
                return "double";
            case Kind::Boolean:
                return "boolean";
            case Kind::Decimal:
                return "decimal";
            case Kind::DateTime:
                return "dateTime";
            default:
                return "anyType";
        }
    }

    void writeArrayType(const PropInfo& p, const Slot& v) {
        // Records are held in a RecordArray and other items in a ValueArray, and std::get on the
        // wrong one would throw. Three strings give the arrayType xsd:string[3].
        std::size_t n = std::holds_alternative<RecordArray>(v) ? std::get<RecordArray>(v).size()
                                                               : std::get<ValueArray>(v).size();
        std::string item;
        if (p.arr->itemKind == Kind::Record)
            item = qname(sv(p.arr->itemClass->ns), p.arr->itemClass->xmlName);
        else if (p.arr->itemKind == Kind::Enum)
            item = qname(sv(p.arr->itemEnum->ns), p.arr->itemEnum->xmlName);
        else
            item = std::string("xsd:") + xsdName(p.arr->itemKind);
        // The soapenc prefix in this value is literal text and resolves only because writeRequest
        // declares it for RPC style.
        w_.attribute(kXsiNs, "type", "soapenc:Array");
        w_.attribute(kSoapEncodingNs, "arrayType", item + "[" + std::to_string(n) + "]");
    }

    void writeArrayItems(const PropInfo& p, const Slot& v, std::string_view itemNs,
                         std::string_view itemName) {
        // The content of the slot picks the branch. Null records become nil elements, so the items
        // after them keep their positions.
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
                writeAny(item, itemNs, itemName, p.name);
                continue;
            }
            // writeScalar expects a Slot holding the alternative of the item's kind. An item that
            // is null or of another type becomes an empty string, zero or false, but a decimal or
            // date-time becomes nullopt and goes out as nil.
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
                s = item.get<std::int64_t>()
                        ? *item.get<std::int64_t>()
                        : std::int64_t(item.get<std::int32_t>() ? *item.get<std::int32_t>() : 0);
            // Integer and enum items may be stored in 32 or 64 bits and have been widened to
            // int64, the one integer form writeScalar reads. An enum item stored as int32 2 is
            // looked up as member 2, the third one.
            writeScalar(p.arr->itemKind, p.arr->itemEnum, s, itemNs, itemName, p.name);
        }
    }

    // A byte array (a streamed body) travels as one base64Binary text, as byte arrays do in XML Schema.
    void writeBytes(const ValueArray& items, std::string_view ns, std::string_view name) {
        QByteArray bytes;
        bytes.reserve(qsizetype(items.size()));
        for (const AnyValue& item : items) {
            // Each byte is held as an int32. A null item, another type or a value outside 0 to 255
            // stops the whole message, because leaving it out or cutting it would silently change
            // the body.
            const std::int32_t* b = item.get<std::int32_t>();
            if (!b || *b < 0 || *b > 255) throw SoapError("a byte array holds a value that is not a byte");
            // The cast keeps the bits even where char is signed: 200 becomes the byte 0xC8, and
            // bytes() gets 200 back by way of unsigned char.
            bytes.append(char(*b));
        }
        w_.startElement(ns, name);
        if (rpc_) w_.attribute(kXsiNs, "type", "xsd:base64Binary");
        const QByteArray b64 = bytes.toBase64();
        // Base64 uses only letters, digits, plus, slash and the equals sign, so nothing in it
        // needs escaping. The bytes 1, 2, 3 give AQID.
        w_.plainCharacters(std::string_view(b64.constData(), std::size_t(b64.size())));
        w_.endElement();
    }

    void writeAny(const AnyValue& v, std::string_view ns, std::string_view name, std::string_view owner) {
        if (v.isNull()) {
            writeNil(ns, name);
            return;
        }
        w_.startElement(ns, name);
        // Written in both styles, because the property says nothing about the type; readAny takes
        // it from here.
        w_.attribute(kXsiNs, "type", std::string("xsd:") + v.xsdType());
        w_.characters(v.toText(), owner);
        w_.endElement();
    }

    // owner names the property in errors (for array items it is the array's).
    void writeScalar(Kind k, const EnumInfo* enm, const Slot& v, std::string_view ns, std::string_view name,
                     std::string_view owner) {
        std::string text;
        switch (k) {
            case Kind::String: {
                // Strings are written straight from the slot, without the copy into text that the
                // other kinds need. An empty string gives an empty element, not a nil one.
                const std::string& t = std::get<std::string>(v);
                w_.startElement(ns, name);
                if (rpc_) w_.attribute(kXsiNs, "type", "xsd:string");
                w_.characters(t, owner);
                w_.endElement();
                return;
            }
            case Kind::Int:
            case Kind::Short:
            case Kind::UnsignedByte:
            case Kind::Long:
                text = std::to_string(std::get<std::int64_t>(v));
                break;
            case Kind::Double:
                text = formatDouble(std::get<double>(v));
                break;
            case Kind::Boolean:
                text = std::get<bool>(v) ? "true" : "false";
                break;
            case Kind::Enum: {
                std::int64_t o = std::get<std::int64_t>(v);
                // The ordinal indexes the member table directly, so it is checked first: with
                // three members 0 to 2 pass, while -1 and 3 throw instead of reading outside the
                // table.
                if (o < 0 || std::size_t(o) >= enm->memberCount)
                    throw SoapError(std::string("no member ") + std::to_string(o) + " in " + enm->name);
                text = enm->members[o];
                break;
            }
            case Kind::Decimal: {
                auto& d = std::get<std::optional<Decimal>>(v);
                // writeNil writes a complete element, so none may be open yet. That is why the
                // switch only prepares the text and the element is started after it.
                if (!d) return writeNil(ns, name);
                text = d->toString();
                break;
            }
            case Kind::DateTime: {
                auto& d = std::get<std::optional<DateTime>>(v);
                if (!d) return writeNil(ns, name);
                text = d->toString();
                break;
            }
            case Kind::Any:
                return writeAny(std::get<AnyValue>(v), ns, name, owner);
            default:
                throw SoapError("not a simple value");
        }
        w_.startElement(ns, name);
        if (rpc_) {
            if (k == Kind::Enum)
                w_.attribute(kXsiNs, "type", qname(sv(enm->ns), enm->xmlName));
            else
                w_.attribute(kXsiNs, "type", std::string("xsd:") + xsdName(k));
        }
        w_.characters(text, owner);
        w_.endElement();
    }

    XmlOut& w_;
    bool rpc_;
    // The transparent comparison lets find() take a string_view without building a string for each
    // lookup.
    std::map<std::string, std::string, std::less<>> prefixes_;
    std::vector<std::string> declared_;
};

void declareCommon(XmlOut& w) {
    // The writer puts xsd: into type values as plain text and names the nil and type attributes by
    // the xsi namespace, so a document needs both declarations for its values to resolve.
    w.declareNamespace(kXsiNs, "xsi");
    w.declareNamespace(kXsdNs, "xsd");
}

}  // namespace

// ---------------------------------------------------------------- reading

class XmlReader {
  public:
    XmlReader(const QByteArray& data, const UnitInfo* unit, const ReaderLimits& limits)
        : unit_(unit), limits_(limits) {
        // The size is checked before anything walks the data, and the markup is counted before the
        // XML parser sees it. The depth limit is clamped in between, so the count and next() share
        // one value: 0 becomes 1, and a limit above kDepthCeiling is cut down to it.
        if (data.size() > limits.maxBytes) throw SoapError("SOAP message too large");
        limits_.maxDepth = std::clamp(limits.maxDepth, 1, ReaderLimits::kDepthCeiling);
        checkMarkupCounts(std::string_view(data.constData(), std::size_t(data.size())),
                          {limits_.maxAttributesPerElement, limits_.maxAttributes,
                           limits_.maxNamespaceDeclarationsInScope, limits_.maxDepth});
        // The budget is a fixed allowance plus a share for each byte received. A few bytes of
        // markup can become a much larger object, and charge() stops the reading once the total
        // passes this sum.
        budget_ = limits.memoryAllowance + limits.memoryPerByte * std::size_t(data.size());
        // Read through a device: the tokenizer then decodes the text a block at a time instead of
        // holding a UTF-16 copy of the whole message.
        buffer_.setData(data);
        // QByteArray shares its data, so the buffer adds no copy of the message. buffer_ is
        // declared before r_ and therefore destroyed after it, which keeps the device alive as
        // long as the reader.
        buffer_.open(QIODevice::ReadOnly);
        r_.setDevice(&buffer_);
    }

    // Moves to the next start element at the current level; false at the end of the enclosing element.
    bool nextChild() {
        while (true) {
            // Text between elements is passed over, so stray text inside a record is ignored. The
            // previous child must have been read to its end tag, otherwise its own children would
            // be taken for siblings.
            auto t = next();
            if (t == QXmlStreamReader::StartElement) return true;
            if (t == QXmlStreamReader::EndElement || t == QXmlStreamReader::EndDocument) return false;
        }
    }

    QXmlStreamReader::TokenType next() {
        // All reading has to advance through here; a direct readNext would leave depth_ and
        // scopes_ out of step with the parser.
        auto t = r_.readNext();
        switch (t) {
            case QXmlStreamReader::DTD:
                throw SoapError("SOAP message refused: document type declarations are not accepted");
            case QXmlStreamReader::EntityReference:
                throw SoapError("SOAP message refused: entity references are not accepted");
            case QXmlStreamReader::Invalid:
                throw SoapError("malformed SOAP message: " + r_.errorString().toStdString());
            case QXmlStreamReader::StartElement: {
                // Counted before the comparison, so with a limit of 3 a third level passes and a
                // fourth throws. Since value, record and fill recurse as elements nest, this also
                // bounds their stack use.
                if (++depth_ > limits_.maxDepth) throw SoapError("SOAP message nested too deep");
                for (const auto& d : r_.namespaceDeclarations())
                    scopes_.push_back({depth_, d.prefix().toString(), d.namespaceUri().toString()});
                break;
            }
            // The scopes are dropped before depth_ is lowered, because each is tagged with the
            // depth of the element that declared it. One element may have declared several.
            case QXmlStreamReader::EndElement:
                while (!scopes_.empty() && scopes_.back().depth == depth_) scopes_.pop_back();
                --depth_;
                break;
            default:
                break;
        }
        return t;
    }

    // After the document element: only comments, processing instructions and white space may follow.
    void expectEnd() {
        while (true) {
            // Reading on to the end also lets the parser report damage behind the root element,
            // which would go unnoticed if reading stopped at its end tag.
            auto t = next();
            if (t == QXmlStreamReader::EndDocument) return;
            if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::Characters)
                throw SoapError("malformed SOAP message: content after the envelope");
        }
    }

    void skipElement() {
        // Starts at 1 for the element whose start tag was just read, and stops with its end tag
        // consumed, so nextChild can go straight on to the next sibling.
        int level = 1;
        while (level > 0) {
            auto t = next();
            if (t == QXmlStreamReader::StartElement) ++level;
            if (t == QXmlStreamReader::EndElement) --level;
            if (t == QXmlStreamReader::EndDocument) throw SoapError("malformed SOAP message: unexpected end");
        }
    }

    // Text content of the current element as UTF-8; the element must hold no child elements.
    std::string text() {
        // The parser may deliver the text in several pieces, for example around a comment or CDATA
        // section, so they are joined up to the end tag. An empty element gives an empty string.
        std::string out;
        while (true) {
            auto t = next();
            if (t == QXmlStreamReader::Characters)
                appendUtf8(out, r_.text());
            else if (t == QXmlStreamReader::EndElement)
                return out;
            else if (t == QXmlStreamReader::StartElement)
                throw SoapError("unexpected element <" + r_.name().toString().toStdString() +
                                "> in a simple value");
            else if (t == QXmlStreamReader::EndDocument)
                throw SoapError("malformed SOAP message: unexpected end");
        }
    }

    // The attributes of the current element are read before the reader moves on; holding a copy
    // past that would make the tokenizer copy its own list at the next element.
    bool isNil() const {
        const QXmlStreamAttributes attrs = r_.attributes();
        if (attrs.isEmpty()) return false;
        auto v = attrs.value(QLatin1String(kXsiNs), QLatin1String("nil"));
        return v == QLatin1String("true") || v == QLatin1String("1");
    }

    // Resolves the xsi:type of the current element to (namespace, local name); empty when absent.
    std::pair<QString, QString> xsiType() const {
        const QXmlStreamAttributes attrs = r_.attributes();
        if (attrs.isEmpty()) return {};
        QString v = attrs.value(QLatin1String(kXsiNs), QLatin1String("type")).toString().trimmed();
        if (v.isEmpty()) return {};
        QString prefix, local = v;
        // A value without a colon keeps an empty prefix, which matches the scope entry of a
        // default namespace declaration.
        if (int c = v.indexOf(':'); c >= 0) {
            prefix = v.left(c);
            local = v.mid(c + 1);
        }
        // Searched from the innermost scope outwards, so a prefix declared again on an inner
        // element hides the outer meaning. A prefix found nowhere gives an empty namespace, which
        // readAny refuses.
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
            if (s->prefix == prefix) return {s->uri, local};
        return {QString(), local};
    }

    void refuseHref() const {
        // In SOAP encoding an element with href holds no content and points to a value elsewhere
        // in the message. Without this check it would be read as an empty value.
        const QXmlStreamAttributes attrs = r_.attributes();
        if (!attrs.isEmpty() && attrs.hasAttribute(QLatin1String("href")))
            throw SoapError("multi-reference values are not supported");
    }

    [[noreturn]] void bad(const PropInfo& p, const std::string& value, const char* what) const {
        // Only the first 80 UTF-16 units of the value are quoted, so a huge text cannot swell the
        // error message.
        throw SoapError(std::string(what) + " \"" + QString::fromStdString(value).left(80).toStdString() +
                        "\" in <" + p.name + ">");
    }

    // Counts what the reader builds against the message's budget.
    void charge(std::size_t bytes) {
        // Compared before subtracting, so the unsigned budget cannot wrap around. With 100 left, a
        // charge of 64 leaves 36 and a second one throws. Nothing is ever given back during a
        // message.
        if (bytes > budget_)
            throw SoapError("SOAP message refused: it would take more memory than its size warrants");
        budget_ -= bytes;
    }
    void chargeText(const std::string& s) {
        // A text shorter than the string object itself is not charged. Where that object has 32
        // bytes, 31 characters cost nothing and 40 cost 41, the terminator included.
        if (s.size() >= sizeof(std::string)) charge(s.size() + 1);
    }

    Slot scalar(Kind k, const EnumInfo* enm, const PropInfo& p) {
        refuseHref();
        // The attributes have to be looked at before text() moves the parser on. readAny makes its
        // own nil check and therefore branches off first.
        bool nil = isNil();
        if (k == Kind::Any) return readAny(p);
        std::string s = text();
        // The text has been consumed even for nil, which puts the reader on the end tag. What it
        // said is dropped, so a nil element with a malformed number raises no error.
        if (nil) return emptyOf(k);
        const std::string& t = s;
        switch (k) {
            case Kind::String:
                chargeText(s);
                return s;
            case Kind::Int:
            case Kind::Short:
            case Kind::UnsignedByte:
            case Kind::Long: {
                // All integer kinds share one slot type, so the width of the declared kind is
                // enforced here: a Short allows -32768 to 32767 and an UnsignedByte 0 to 255.
                auto lim = k == Kind::Int     ? std::pair<std::int64_t, std::int64_t>{INT32_MIN, INT32_MAX}
                           : k == Kind::Short ? std::pair<std::int64_t, std::int64_t>{INT16_MIN, INT16_MAX}
                           : k == Kind::UnsignedByte
                               ? std::pair<std::int64_t, std::int64_t>{0, 255}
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
                chargeText(v->toString());
                return std::optional<Decimal>(*v);
            }
            case Kind::DateTime: {
                auto v = DateTime::parse(s);
                if (!v) bad(p, t, "malformed date-time");
                return std::optional<DateTime>(*v);
            }
            default:
                throw SoapError("not a simple value");
        }
    }

    static Slot emptyOf(Kind k) {
        // emptySlot asks for a property, so a nameless one that carries just the kind is made up.
        // This serves the simple kinds; records and arrays also need their class or array
        // description.
        PropInfo p{"", k, 0};
        return emptySlot(p);
    }

    Slot readAny(const PropInfo& p) {
        if (isNil()) {
            // Called only to move to the end tag; the text is dropped.
            text();
            return AnyValue();
        }
        auto [ns, type] = xsiType();
        // An absent type is allowed and handed on as an empty name, but a type that is given must
        // be from the XML Schema namespace. Both are read before text() leaves the start tag.
        if (!type.isEmpty() && ns != QLatin1String(kXsdNs))
            throw SoapError(std::string("unsupported type of an untyped value in <") + p.name + ">");
        std::string t = text();
        auto v = AnyValue::fromText(type.toStdString(), t);
        if (!v) bad(p, t, "malformed value");
        if (auto* str = v->get<std::string>()) chargeText(*str);
        return *v;
    }

    // Reads the current element as a value of the property's kind.
    Slot value(const PropInfo& p) {
        switch (p.kind) {
            case Kind::Record: {
                refuseHref();
                // A nil record may still have children, so the whole element is skipped to put the
                // reader on its end tag.
                if (isNil()) {
                    skipElement();
                    return RecordPtr();
                }
                return record(p.cls);
            }
            case Kind::Array: {
                // An array slot has no null state of its own here, so a nil array and an empty one
                // both come back as the empty slot.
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
            default:
                return scalar(p.kind, p.enm, p);
        }
    }

    // A byte array written as one base64Binary text.
    Slot bytes(const PropInfo& p) {
        const std::string text = this->text();
        QByteArray compact = QByteArray::fromStdString(text);
        // Base64 in XML may be wrapped over lines, but the strict decoding below stops at any
        // character outside the alphabet, so white space goes first. The text "AQ ID" becomes AQID
        // and gives 1, 2, 3.
        compact.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
        auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) bad(p, text, "malformed base64 text");
        // Each decoded byte grows into a whole AnyValue, so the charge counts items at that size
        // and comes before the memory is reserved.
        charge(std::size_t(decoded.decoded.size()) * sizeof(AnyValue));
        ValueArray out;
        out.reserve(std::size_t(decoded.decoded.size()));
        for (char c : decoded.decoded) out.emplace_back(std::int32_t(static_cast<unsigned char>(c)));
        return out;
    }

    void appendItem(const PropInfo& p, Slot& arr) {
        if (p.arr->itemKind == Kind::Record) {
            refuseHref();
            // Charged before the item is built, nil items included, so a long run of tiny elements
            // uses up the budget too.
            charge(sizeof(RecordPtr));
            if (isNil()) {
                skipElement();
                // A nil item keeps its place as a null pointer, so the indexes of later items
                // match the message.
                std::get<RecordArray>(arr).push_back(nullptr);
            } else {
                std::get<RecordArray>(arr).push_back(record(p.arr->itemClass));
            }
            return;
        }
        charge(sizeof(AnyValue));
        Slot s = scalar(p.arr->itemKind, p.arr->itemEnum, p);
        AnyValue item;
        switch (p.arr->itemKind) {
            case Kind::Any:
                item = std::get<AnyValue>(s);
                break;
            case Kind::String:
                item = std::move(std::get<std::string>(s));
                break;
            case Kind::Long:
                item = std::get<std::int64_t>(s);
                break;
            case Kind::Double:
                item = std::get<double>(s);
                break;
            case Kind::Boolean:
                item = std::get<bool>(s);
                break;
            case Kind::Decimal:
                // A nil decimal leaves the item as a default AnyValue, which writeArrayItems turns
                // into a nil element again.
                if (auto& d = std::get<std::optional<Decimal>>(s)) item = *d;
                break;
            case Kind::DateTime:
                if (auto& d = std::get<std::optional<DateTime>>(s)) item = *d;
                break;
            default:
                // Int, Short, UnsignedByte and Enum items are stored as int32. The cast loses
                // nothing, because scalar() has already limited the numbers to their kind and an
                // ordinal comes from an int.
                item = std::int32_t(std::get<std::int64_t>(s));
                break;
        }
        std::get<ValueArray>(arr).push_back(std::move(item));
    }

    // Builds an object of the expected class (or of a derived class its xsi:type names) from the current
    // element.
    RecordPtr record(const ClassInfo* expected) {
        const ClassInfo* cls = expected;
        auto [ns, type] = xsiType();
        // The registry is asked only when the type differs from the expected one and a unit is
        // known; without a unit xsi:type has no effect.
        if (!type.isEmpty() && unit_ &&
            (type != QLatin1String(expected->xmlName) || ns != QLatin1String(expected->ns))) {
            const ClassInfo* named =
                Registry::instance().classByXml(*unit_, ns.toStdString(), type.toStdString());
            // The caller treats the result as the expected class, so only a class derived from it
            // may replace it. An unknown or unrelated type falls back to the expected class, and
            // elements that class lacks are skipped.
            if (named && named->derivesFrom(expected)) cls = named;
        }
        charge(kRecordCost);
        RecordPtr obj(cls->create());
        fill(*obj);
        return obj;
    }

    void fill(Remotable& obj) {
        const ClassInfo& c = obj.typeInfo();
        const std::size_t total = c.totalPropCount();
        std::size_t hint = 0;  // properties come in catalogue order: look from after the last one
        while (nextChild()) {
            const int i = propertyIndex(c, total, hint);
            if (i < 0) {  // an element this client does not know: newer service versions add members
                skipElement();
                continue;
            }
            hint = std::size_t(i) + 1;
            const PropInfo& p = c.prop(std::size_t(i));
            charge(kSlotCost);
            // Repeated elements are added to the same slot one at a time, in the order they
            // arrive, even when other elements stand between them.
            if (p.kind == Kind::Array && (p.flags & Unbounded)) {
                appendItem(p, obj.slotFor(std::size_t(i)));
                continue;
            }
            obj.assign(std::size_t(i), value(p));
        }
        obj.compact();
    }

    QXmlStreamReader& reader() { return r_; }

  private:
    // What a record and one stored property cost on the heap, allocator overhead included.
    static constexpr std::size_t kRecordCost = 64;
    // Charged per known element in fill, nil and repeated ones included.
    static constexpr std::size_t kSlotCost = 64;

    // Appends UTF-16 text as UTF-8, copying plain ASCII directly.
    static void appendUtf8(std::string& out, QStringView v) {
        const std::size_t start = out.size();
        // Sized for one byte per UTF-16 unit, which is exact as long as the text is ASCII.
        out.resize(start + std::size_t(v.size()));
        char* d = out.data() + start;
        for (qsizetype i = 0; i < v.size(); ++i) {
            const char16_t c = v[i].unicode();
            if (c >= 0x80) {
                // At the first other character the unused tail is cut off and the rest converted
                // in one go. For "abé" the string grows by 3, is cut back to 2 and gets the two
                // bytes of é, 4 in all. A surrogate pair is not split, as its first half already
                // ends the loop.
                out.resize(start + std::size_t(i));
                const QByteArray rest = v.mid(i).toUtf8();
                out.append(rest.constData(), std::size_t(rest.size()));
                return;
            }
            d[i] = char(c);
        }
    }

    // Element names are compared as they stand, without building a string per element.
    static bool sameName(QStringView a, const char* b) {
        qsizetype k = 0;
        for (; b[k]; ++k) {
            // Beyond ASCII, bytes and UTF-16 units no longer match one to one, so the whole name
            // is decoded and compared at once.
            if (static_cast<unsigned char>(b[k]) >= 0x80) return a == QString::fromUtf8(b);
            if (k >= a.size() || a[k].unicode() != static_cast<unsigned char>(b[k])) return false;
        }
        // The loop only proves that b is a prefix of a; without the length test "Ids" would match
        // "Id".
        return k == a.size();
    }

    int propertyIndex(const ClassInfo& c, std::size_t total, std::size_t hint) const {
        const QStringView name = r_.name();
        // Only local names are compared, not namespaces. With 5 properties and a hint of 3 the
        // order is 3, 4, 0, 1, 2, so elements in catalogue order match at once and others are
        // still found. A hint equal to total wraps to 0, and a class without properties never
        // reaches the modulo.
        for (std::size_t k = 0; k < total; ++k) {
            const std::size_t i = (hint + k) % total;
            if (sameName(name, c.prop(i).name)) return int(i);
        }
        return -1;
    }

    struct Scope {
        // Depth of the declaring element, as counted in next(), by which its end tag finds the
        // entries to drop.
        int depth;
        QString prefix, uri;
    };
    QBuffer buffer_;
    QXmlStreamReader r_;
    const UnitInfo* unit_;
    ReaderLimits limits_;
    std::size_t budget_ = 0;
    int depth_ = 0;
    std::vector<Scope> scopes_;  // namespace declarations in scope, innermost last
};

QByteArray writeObjectXml(const Remotable& obj, const char* elementName) {
    return guarded([&] {
        XmlOut w;
        XmlWriter xw(w, false);
        const ClassInfo& c = obj.typeInfo();
        // The root is written without a prefix and takes the class namespace as the default one,
        // which in XML applies to the element itself. A null elementName means the class's own XML
        // name.
        w.startElement({}, elementName ? elementName : c.xmlName);
        w.declareDefaultNamespace(sv(c.ns));
        declareCommon(w);
        // Puts the default namespace on the writer's stack, so nested containers in the same
        // namespace do not declare it again.
        xw.assumeDeclared(sv(c.ns));
        xw.writeChildren(obj);
        w.endElement();
        return w.take();
    });
}

RecordPtr readObjectXml(const ClassInfo& cls, const QByteArray& xml, const UnitInfo* unit,
                        const ReaderLimits& limits) {
    return guarded([&] {
        XmlReader r(xml, unit, limits);
        if (!r.nextChild()) throw SoapError("empty XML document");
        // The root element's name is not compared with the class, so an object written under
        // another elementName can be read back. An xsi:type on the root can still select a derived
        // class if a unit is given.
        RecordPtr obj = r.record(&cls);
        r.expectEnd();
        return obj;
    });
}

QByteArray writeRequest(const InterfaceInfo& intf, const OperationInfo& op, const std::vector<Slot>& args) {
    if (args.size() != op.paramCount)
        throw SoapError(std::string("wrong number of arguments for ") + op.name);
    return guarded([&] {
        const bool rpc = intf.style == Style::Rpc;
        const bool latin1 =
            QByteArray(intf.encoding ? intf.encoding : "").compare("ISO-8859-1", Qt::CaseInsensitive) == 0;
        XmlOut w;
        // For Latin-1 the XML declaration is left out here and put in front after the conversion,
        // because it has to name the encoding the bytes really have.
        if (!latin1) w.startDocument();
        w.declareNamespace(kSoapEnvelopeNs, "soap");
        declareCommon(w);
        if (rpc) w.declareNamespace(kSoapEncodingNs, "soapenc");
        w.startElement(kSoapEnvelopeNs, "Envelope");
        if (rpc) w.attribute(kSoapEnvelopeNs, "encodingStyle", kSoapEncodingNs);
        w.startElement(kSoapEnvelopeNs, "Body");
        if (rpc) {
            w.startElement(sv(intf.targetNamespace), op.name);
        } else {
            // Document style writes the operation element without a prefix and makes the target
            // namespace its default, while RPC style qualifies the name directly.
            w.startElement({}, op.name);
            w.declareDefaultNamespace(sv(intf.targetNamespace));
        }
        XmlWriter xw(w, rpc);
        for (std::size_t i = 0; i < op.paramCount; ++i) {
            const PropInfo& p = op.params[i];
            // The writer takes values out of the slot with std::get, which throws on the wrong
            // alternative, so the mismatch is caught here with the parameter's name. Out
            // parameters are checked as well, so their placeholders must have the right kind.
            if (args[i].index() != slotKindOf(p))
                throw SoapError(std::string("wrong kind of argument ") + p.name);
            if (p.flags & Out) continue;  // only read back
            xw.writeValue(p, args[i], sv(intf.targetNamespace));
        }
        w.endDocument();
        QByteArray out = w.take();
        // The body was built as UTF-8 and is converted as a whole; the declaration is plain ASCII
        // and can be joined to it as it stands.
        if (latin1)
            return QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") +
                   utf8ToLatin1Xml(std::string_view(out.constData(), std::size_t(out.size())));
        return out;
    });
}

namespace {
[[noreturn]] void throwFault(XmlReader& r, bool soap12) {
    std::string code, text, actor, detail;
    // Expects the reader on the Fault start tag. The parser reference is only for looking at the
    // current token; moving on goes through r, which keeps the depth and the scopes.
    auto& x = r.reader();
    while (r.nextChild()) {
        QString n = x.name().toString();
        if (!soap12 && n == "faultcode")
            code = QString::fromStdString(r.text()).trimmed().toStdString();
        else if (!soap12 && n == "faultstring")
            text = r.text();
        else if (!soap12 && n == "faultactor")
            actor = r.text();
        else if (soap12 && n == "Code") {
            // SOAP 1.2 nests the code in a Value element. Only the first direct one counts; a
            // Subcode is skipped whole, including the Value inside it.
            while (r.nextChild()) {
                if (x.name() == QLatin1String("Value") && code.empty())
                    code = QString::fromStdString(r.text()).trimmed().toStdString();
                else
                    r.skipElement();
            }
        } else if (soap12 && n == "Reason") {
            // A SOAP 1.2 reason may be given in several languages, one Text each, and the first
            // that is not empty is kept.
            while (r.nextChild()) {
                if (x.name() == QLatin1String("Text") && text.empty())
                    text = r.text();
                else
                    r.skipElement();
            }
        } else if (n == "detail" || n == "Detail") {
            // the detail is kept as its text content
            int level = 1;
            // Text from all levels is joined without separators, so a detail of <a>x</a><b>y</b>
            // becomes "xy".
            while (level > 0) {
                auto t = r.next();
                if (t == QXmlStreamReader::StartElement)
                    ++level;
                else if (t == QXmlStreamReader::EndElement)
                    --level;
                else if (t == QXmlStreamReader::Characters)
                    detail += x.text().toString().toStdString();
                else if (t == QXmlStreamReader::EndDocument)
                    throw SoapError("malformed SOAP fault");
            }
        } else {
            r.skipElement();
        }
    }
    throw SoapFault(code, text, actor, detail);
}

// The out or in-out parameter an element of the response carries; -1 for none.
int outParameter(const OperationInfo& op, QStringView name) {
    // Parameters that are only sent never match, so a reply element with such a name is not taken
    // for an output.
    for (std::size_t i = 0; i < op.paramCount; ++i)
        if ((op.params[i].flags & (InOut | Out)) && name == QString::fromUtf8(op.params[i].name))
            return int(i);
    return -1;
}
}  // namespace

Slot readResponse(const InterfaceInfo& intf, const OperationInfo& op, const QByteArray& reply,
                  const ReaderLimits& limits, std::vector<Slot>* outArgs) {
    // outArgs is indexed by parameter position, so it needs an entry for input parameters too.
    // Those entries, and outputs missing from the reply, keep what the caller put there.
    if (outArgs && outArgs->size() != op.paramCount)
        throw SoapError(std::string("wrong number of arguments for ") + op.name);
    return guarded([&]() -> Slot {
        XmlReader r(reply, Registry::instance().unitOfInterface(intf), limits);
        auto& x = r.reader();
        if (!r.nextChild() || x.name() != QLatin1String("Envelope"))
            throw SoapError("reply is not a SOAP envelope");
        // Copied, because the name views of the parser are valid only until it moves on, and the
        // namespace is compared again for the body and the fault.
        const QString envNs = x.namespaceUri().toString();
        const bool soap12 = envNs == QLatin1String(kSoap12EnvelopeNs);
        if (!soap12 && envNs != QLatin1String(kSoapEnvelopeNs))
            throw SoapError("reply is not a SOAP envelope");
        bool body = false;
        while (r.nextChild()) {
            if (x.name() == QLatin1String("Body") && x.namespaceUri() == envNs) {
                body = true;
                break;
            }
            r.skipElement();
        }
        if (!body) throw SoapError("SOAP reply without a body");
        // An operation without a result returns a default Slot, and an empty body is accepted for
        // it further down.
        Slot result = op.hasResult ? emptySlot(op.result) : Slot();
        if (r.nextChild()) {
            if (x.name() == QLatin1String("Fault") && x.namespaceUri() == envNs) throwFault(r, soap12);
            if (x.name() != QString::fromUtf8(op.name) + QLatin1String("Response"))
                throw SoapError("unexpected element <" + x.name().toString().toStdString() +
                                "> in the reply to " + op.name);
            // The response element holds the return element (document style: named as registered;
            // RPC style: the first child that is not an out parameter, whatever its name) and the
            // out parameters, by name.
            const bool rpc = intf.style == Style::Rpc;
            bool gotResult = false;
            while (r.nextChild()) {
                // Output parameters are tried first, so in RPC style they are not mistaken for the
                // return value even if they come before it.
                if (int k = outParameter(op, x.name()); k >= 0) {
                    // The value is read even when the caller passed no outArgs, so a malformed
                    // output still raises an error. Values are stored as they come, so an error
                    // later in the reply can leave outArgs partly updated.
                    Slot v = r.value(op.params[k]);
                    if (outArgs) (*outArgs)[std::size_t(k)] = std::move(v);
                } else if (op.hasResult && !gotResult &&
                           (rpc || x.name() == QString::fromUtf8(op.result.name))) {
                    result = r.value(op.result);
                    // Set for a nil return element too, so a nil result is returned as an empty
                    // value, while a missing element throws. Later elements that would match are
                    // skipped.
                    gotResult = true;
                } else {
                    r.skipElement();
                }
            }
            if (op.hasResult && !gotResult)
                throw SoapError(std::string("the reply to ") + op.name + " has no return element <" +
                                op.result.name + ">");
            // Has to come back false, which also consumes the end tag of the body. The branch for
            // an empty body has already done so, and both paths then go on from the same place.
            if (r.nextChild())
                throw SoapError("unexpected element <" + x.name().toString().toStdString() +
                                "> after the reply to " + op.name);
        } else if (op.hasResult) {
            throw SoapError(std::string("empty SOAP body in the reply to ") + op.name);
        }
        if (r.nextChild())
            throw SoapError("unexpected element <" + x.name().toString().toStdString() +
                            "> after the SOAP body");
        // The envelope's end tag was consumed just before, so only the end of the document may be
        // left.
        r.expectEnd();
        return result;
    });
}

}  // namespace ordax::soap
