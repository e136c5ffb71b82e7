#pragma once
// A small streaming XML writer that appends UTF-8 straight to a byte array. Messages of several
// megabytes are written without a detour through UTF-16, and the writer decides exactly what goes
// on the wire:
// - namespace declarations belong to the element they are written on; one made between elements
//   goes on the next start element; a namespace without a prefix in scope gets one ("n1", "n2", ...);
// - a namespace hidden by a nearer default declaration (xmlns="") is never used for a name;
// - text is checked before it is written: invalid UTF-8 and characters XML 1.0 cannot carry are
//   refused with a SoapError naming the element; CR travels as "&#13;" so it comes back as CR.
#include <QByteArray>
#include <string>
#include <string_view>
#include <vector>

namespace ordax::soap {

class XmlOut {
  public:
    XmlOut() = default;
    // The document written so far (call once, at the end).
    QByteArray take();

    void startDocument() { put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }
    // Closes every open element and ends the document with a line break.
    void endDocument();

    // A prefixed declaration, on the open start element or else on the next one.
    void declareNamespace(std::string_view uri, std::string_view prefix);
    // A default declaration (an empty uri writes xmlns=""), on the open start element or the next one.
    void declareDefaultNamespace(std::string_view uri);
    // The namespace a name without prefix has here (empty when none).
    std::string_view defaultNamespace() const;

    void startElement(std::string_view uri, std::string_view name);
    void attribute(std::string_view uri, std::string_view name, std::string_view value);
    // Text content; `owner` names the element in the error when the text cannot be carried.
    void characters(std::string_view text, std::string_view owner);
    // Text known to be plain ASCII without markup characters (numbers, dates, base64).
    void plainCharacters(std::string_view text);
    void endElement();

    // The prefix under which a namespace is in scope for an attribute value (a QName), declaring
    // it on the open start element when it is not.
    std::string prefixFor(std::string_view uri);

  private:
    struct Decl {
        std::string prefix, uri;
    };
    struct Tag {
        std::string qname;
        std::size_t declsBefore;
    };
    const Decl* find(std::string_view uri, bool noDefault) const;
    const Decl& findOrDeclare(std::string_view uri, bool noDefault, bool writeNow);
    void writeDecl(const Decl& d);
    void finishStart();
    void escaped(std::string_view text, bool attribute);

    // Text goes into chunks of a fixed size, joined once at the end: no large block is copied
    // while it grows, and the joined document is written into memory exactly once.
    void put(std::string_view s) {
        if (cur_.capacity() - cur_.size() < s.size()) nextChunk(s.size());
        cur_.append(s);
    }
    void put(char c) { put(std::string_view(&c, 1)); }
    void nextChunk(std::size_t atLeast);

    std::vector<std::string> done_;
    std::string cur_;
    std::vector<Decl> decls_;
    std::vector<Tag> tags_;
    std::size_t written_ = 0;  // declarations up to here are on an element already
    bool inStart_ = false;
    int autoPrefixes_ = 0;
};

// Checks that text is valid UTF-8 made only of characters XML 1.0 can carry; throws SoapError
// naming `owner` otherwise.
void checkXmlText(std::string_view text, std::string_view owner);

// Re-encodes a UTF-8 document body for a service that speaks ISO-8859-1: characters outside
// Latin-1 travel as character references.
QByteArray utf8ToLatin1Xml(std::string_view utf8);

}  // namespace ordax::soap
