#pragma once
// The state tax registry's registration answer, as relayed by the company's e-document manager:
// the result record and the plain-text tag reading the answer is parsed with.
#include <QString>
#include <functional>

namespace ordax::integrations {

// Result record of a registration query (16 texts).
struct TXMLCadastro {
    QString XML;               // the whole answer text
    QString SituacaoRetorno;   // cStat: "111" one registration, "112" several
    QString MotivoRetorno;     // xMotivo, or the failure text
    QString SituacaoCadastro;  // cSit of the chosen registration ("1" active)
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

// Result codes of the registration query.
enum ResultadoConsulta : int {
    kAtivo = 0,         // registration active
    kInativo = 1,       // registered, not active
    kSemCadastro = -1,  // the registry answered without a registration (exempt)
    // The registration could not be read: no settings, transport failure, or an answer without a
    // usable status. Callers count it as not checked.
    kNaoConsultado = 9,
};

// Text between the first "<tag>" and the first "</tag>"; empty when either is missing. Plain,
// case-sensitive text search: the answer is not parsed as XML.
QString GetValueTag(const QString& sTag, const QString& sXML);
bool FindString(const QString& sSubString, const QString& sString);

// Decodes HTML character references: the XML five, numeric ones and the Latin-1 named ones.
// Unknown references stay as they are.
QString DecodificaEntidades(const QString& texto);

// "00000000" -> "00000-000": a hyphen before the sixth character when the text has one.
QString FormataCEP(const QString& cep);

// Fills from one registration block the fields that come from it (not XML, SituacaoRetorno,
// MotivoRetorno). `cidadePorCodigo(cMun, UF)` gives the city name for the city rule. `comEndereco`
// false skips the address fields (a block without "<ender>"). The CEP is left as in the block.
void PreencheBloco(TXMLCadastro& c, const QString& bloco, bool comEndereco,
                   const std::function<QString(const QString&, const QString&)>& cidadePorCodigo);

// Blocks "<infCad>...</infCad>" of an answer, in order.
QStringList BlocosInfCad(const QString& xml);

// An answer of the manager that reports its own failure instead of the registry's answer.
bool RespostaComExcecao(const QString& xml);
// The failure text of such an answer: the marker words, "|" and ";" removed.
QString MotivoExcecao(const QString& xml);

}  // namespace ordax::integrations
