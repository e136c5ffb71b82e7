/*
 * Turns the text of a registration answer into record fields by searching for tags, without an XML
 * parser. BlocosInfCad cuts the answer into registration blocks, and PreencheBloco reads one block
 * into a TXMLCadastro through GetValueTag, decoding character references in names and address
 * texts. RespostaComExcecao and MotivoExcecao deal with answers that carry a failure instead. The
 * functions keep no state between calls beyond constant tables and patterns built on first use.
 */
#include "integrations/sefaz/xml_cadastro.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace ordax::integrations {

// Both searches start at the beginning of the text, so pass a single block when a tag can repeat.
// The angle brackets are part of the search: a tag with attributes, or a longer name with the same
// beginning, does not match. In "<UF>SP</UF>" the value starts at 4 and the closing tag is at 6,
// which gives "SP".
QString GetValueTag(const QString& sTag, const QString& sXML) {
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const qsizetype inicio = sXML.indexOf(abre);
    const qsizetype fim = sXML.indexOf(fecha);
    if (inicio < 0 || fim < 0) return {};
    const qsizetype de = inicio + abre.size();
    // Covers the empty element and a closing tag that stands before the opening one; mid must not
    // receive a negative length, which does not mean an empty result.
    if (fim <= de) return {};
    return sXML.mid(de, fim - de);
}

bool FindString(const QString& sSubString, const QString& sString) {
    return sString.contains(sSubString);
}

namespace {

// Built once, on the first call, and shared afterwards. Names are case-sensitive keys, since
// "Ccedil" and "ccedil" are different letters.
const QHash<QString, char32_t>& entidadesNomeadas() {
    static const QHash<QString, char32_t> tabela = [] {
        QHash<QString, char32_t> t{{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        // Latin-1 names, in code point order from 160.
        static const char* const latin1[] = {
            "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
            "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
            "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
            "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
            "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
            "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
            "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
            "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
            "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
            "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
            "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
        // The code point comes from the position in the list alone, so a name added, dropped or
        // moved shifts all those after it. "Agrave" is at index 32 and gets 192; "yuml", at index
        // 95, gets 255.
        char32_t cp = 160;
        for (const char* nome : latin1) t.insert(QString::fromLatin1(nome), cp++);
        return t;
    }();
    return tabela;
}

}  // namespace

QString DecodificaEntidades(const QString& texto) {
    if (!texto.contains(QLatin1Char('&'))) return texto;
    // The digit limits keep every number within 32 bits, so toUInt cannot overflow. The semicolon
    // is required: a bare "&" in a company name is ordinary text.
    static const QRegularExpression ref(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z][A-Za-z0-9]{1,8});"));
    QString saida;
    saida.reserve(texto.size());
    qsizetype pos = 0;
    // A single pass from left to right that never rereads its own output: "&amp;lt;" becomes
    // "&lt;" and not "<".
    for (auto it = ref.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        saida += QStringView(texto).mid(pos, m.capturedStart() - pos);
        pos = m.capturedEnd();
        const QString nome = m.captured(1);
        // Zero stands for "not decoded"; no accepted number or table entry has that value.
        char32_t cp = 0;
        if (nome.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = nome.size() > 1 && (nome[1] == QLatin1Char('x') || nome[1] == QLatin1Char('X'));
            const uint v = hex ? nome.mid(2).toUInt(&ok, 16) : nome.mid(1).toUInt(&ok, 10);
            // Control characters other than tab and line breaks, surrogates and values beyond
            // Unicode are not characters: the reference stays as written.
            if (ok && (v >= 0x20 || v == 9 || v == 10 || v == 13) && v <= 0x10FFFF &&
                !(v >= 0xD800 && v <= 0xDFFF))
                cp = v;
        } else {
            cp = entidadesNomeadas().value(nome, 0);
        }
        // Conversion goes through UCS-4 because a code point above 0xFFFF takes two QChars.
        if (cp == 0)
            saida += m.captured(0);
        else
            saida += QString::fromUcs4(&cp, 1);
    }
    // The text after the last reference, or the whole text when nothing matched.
    saida += QStringView(texto).mid(pos);
    return saida;
}

// "01310100" becomes "01310-100"; five characters or fewer leave nothing to put after the hyphen.
QString FormataCEP(const QString& cep) {
    if (cep.size() < 6) return cep;
    return cep.left(5) + QLatin1Char('-') + cep.mid(5);
}

// A tag absent from the block empties its field, so values of an earlier block do not linger. The
// address fields are the exception when comEndereco is false: they keep what the record already
// held.
void PreencheBloco(TXMLCadastro& c, const QString& bloco, bool comEndereco,
                   const std::function<QString(const QString&, const QString&)>& cidadePorCodigo) {
    c.SituacaoCadastro = GetValueTag("cSit", bloco);
    c.Nome = DecodificaEntidades(GetValueTag("xNome", bloco));
    c.Fantasia = DecodificaEntidades(GetValueTag("xFant", bloco));
    c.CNPJ = GetValueTag("CNPJ", bloco);
    c.IE = GetValueTag("IE", bloco);
    // Must be read before the city, because the lookup by code below receives c.UF.
    c.UF = GetValueTag("UF", bloco);
    c.RegimeApuracao = GetValueTag("xRegApur", bloco);
    c.CNAE = GetValueTag("CNAE", bloco);
    if (!comEndereco) return;
    c.Endereco = DecodificaEntidades(GetValueTag("xLgr", bloco));
    const QString complemento = GetValueTag("xCpl", bloco);
    // The complement joins the street: "Rua A" and "Sala 2" give "Rua A, Sala 2". The number stays
    // in its own field.
    if (!complemento.isEmpty()) c.Endereco += QStringLiteral(", ") + DecodificaEntidades(complemento);
    c.Numero = GetValueTag("nro", bloco);
    c.Bairro = DecodificaEntidades(GetValueTag("xBairro", bloco));
    c.CEP = GetValueTag("CEP", bloco);
    // City rule: the name as written, or, when missing or "-", the city of the IBGE code.
    c.Cidade.clear();
    if (bloco.contains(QStringLiteral("<xMun>"))) c.Cidade = DecodificaEntidades(GetValueTag("xMun", bloco));
    // A "-" without "<cMun>" stays as "-". With the code present the lookup result replaces it,
    // and an empty cidadePorCodigo leaves the city empty.
    if ((c.Cidade.isEmpty() || c.Cidade == QStringLiteral("-")) && bloco.contains(QStringLiteral("<cMun>")))
        c.Cidade = cidadePorCodigo ? cidadePorCodigo(GetValueTag("cMun", bloco), c.UF) : QString();
}

// The blocks keep their own tags, and text between blocks is dropped.
QStringList BlocosInfCad(const QString& xml) {
    static const QString abre = QStringLiteral("<infCad>");
    static const QString fecha = QStringLiteral("</infCad>");
    QStringList blocos;
    QString resto = xml;
    while (!resto.isEmpty()) {
        const qsizetype fim = resto.indexOf(fecha);
        // An opening tag that is never closed yields no block.
        if (fim < 0) break;
        const qsizetype inicio = resto.indexOf(abre);
        // Text from the first "<infCad>" to the end of the first "</infCad>"; a closing tag with no
        // opening before it holds no block.
        if (inicio >= 0 && inicio < fim) blocos << resto.mid(inicio, fim + fecha.size() - inicio);
        // Each pass removes at least the closing tag, so the loop ends.
        resto = resto.mid(fim + fecha.size());
    }
    return blocos;
}

// Case-sensitive, unlike the removal in MotivoExcecao: "Exception" alone does not mark a failure.
bool RespostaComExcecao(const QString& xml) {
    return xml.contains(QStringLiteral("EXCEPTION")) || xml.contains(QStringLiteral("EspdManNFeException"));
}

QString MotivoExcecao(const QString& xml) {
    QString motivo = xml;
    // The longer marker goes first. Since case is ignored, removing "EXCEPTION" before it would
    // cut its ending and leave "EspdManNFe" in the message.
    // "EXCEPTION|EspdManNFeException|Timeout" ends as "Timeout".
    motivo.remove(QStringLiteral("EspdManNFeException"), Qt::CaseInsensitive);
    motivo.remove(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive);
    motivo.remove(QLatin1Char('|'));
    motivo.remove(QLatin1Char(';'));
    return motivo;
}

}  // namespace ordax::integrations
