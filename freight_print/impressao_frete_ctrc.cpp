/*
 * Prints freight documents for the rows selected in the host's list, placing each value at a fixed
 * line and column of a text printer. Each public entry point hands its page length, title and
 * layout function to one shared job runner. The runner opens the printer, moves the list's query
 * to each selected row, calls the layout, and at the end closes the job and reruns the query. The
 * layouts read whatever row is current in that shared query, so it must not be moved or reopened
 * while a document is being printed. Rural properties are read through a second shared query,
 * reopened for each party that needs it.
 */
#include "freight_print/impressao_frete_ctrc.h"

#include <exception>

#include "platform/db/connection.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"

namespace ordax::freight_print {

namespace {

// The charge species of the freight invoice's first receivable title; no title is cash.
const db::Statement kTipoCobranca{
    "freight_print.tipo_cobranca_nota_frete",
    "SELECT ec.tipo FROM ordax_fin.relacionamento_titulo_receber rt\n"
    "  JOIN ordax_fin.titulo_receber t ON t.id_titulo_receber = rt.id_titulo_receber\n"
    "  JOIN ordax_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca\n"
    " WHERE rt.sequencial_nota_saida = :nota\n"
    " ORDER BY t.id_titulo_receber\n"
    " LIMIT 1"};

// Address, city, state, tax number and registration of a sender or recipient.
struct Parte {
    // The braced returns in remetente and destinatario fill these by position. As all are QString,
    // changing the order here would swap printed values without a compile error.
    QString endereco, cidade, uf, cpf, inscricao;
};

// One document: the current row of the host's list, printed on its text printer.
class Documento {
  public:
    // `fonte` is the font for every value printed without one of its own. The list, its query and
    // its printer are held by reference and must outlive this object.
    Documento(ListaFretes& lista, QString fonte)
        : l_(lista), q_(lista.Q_Fretes()), p_(lista.RDprint1()), fonte_(std::move(fonte)) {}

    QString texto(const char* campo) const { return valor(q_.fieldByName(campo).value()); }
    // A number in its mask with the decimal comma; an empty number prints as 0.
    QString numero(const char* campo, const char* mascara) const {
        // The mask sets the decimals and leading zeros: 12.5 under "0.00" prints as "12,50", and
        // 1234 under "000000" as "001234".
        const db::Value v = q_.fieldByName(campo).value();
        return QString::fromStdString(db::formatNumber(v.isNull() ? db::Decimal() : v.asDecimal(), mascara))
            .trimmed();
    }
    // An empty number reads as 0, as the list's integer fields always did.
    bool umNumero(const char* campo, int valor) const {
        const db::Value v = q_.fieldByName(campo).value();
        return (v.isNull() ? 0.0 : v.asDouble()) == valor;
    }
    QString data(const char* campo) const {
        // The time of day is dropped, and a Null date gives an empty text, not a default day.
        const db::Value v = q_.fieldByName(campo).value();
        return v.isNull() ? QString() : QString::fromStdString(db::formatDate(v.asDateTime().date()));
    }

    void esquerda(int linha, int coluna, const QString& t, const char* fonte = nullptr) {
        p_.ImpF(linha, coluna, t, fonte ? QString(fonte) : fonte_);
    }
    void direita(int linha, int coluna, const QString& t, const char* fonte = nullptr) {
        p_.ImpD(linha, coluna, t, fonte ? QString(fonte) : fonte_);
    }

    // Takes the sender from the row itself, or from the rural property when the flag is 1. The
    // texts are copied out, so reopening the property query for the recipient does not change a
    // Parte already returned.
    Parte remetente() {
        if (!umNumero("PROPRIEDADE_RURAL_REMETENTE", 1))
            return {texto("END_REMETENTE"), texto("CID_REMETENTE"), texto("UF_REMETENTE"),
                    texto("CPF_CNPJ_REMETENTE"), texto("RG_INSC_REMETENTE")};
        abrePropriedade("ID_PROPRIEDADE_REMETENTE");
        return {propriedade("PROPRIEDADE"), propriedade("CIDADE"), propriedade("UF"), propriedade("CPF"),
                propriedade("INSCRICAO")};
    }
    bool destinatarioRural() const { return umNumero("PROPRIEDADE_RURAL_DESTINATARIO", 1); }
    Parte destinatario() {
        // For a rural recipient, the address, city and state on the row still come first and the
        // property only fills the empty ones, while tax number and registration come from the
        // property alone. Otherwise the second set of row fields fills the gaps.
        if (!destinatarioRural())
            return {ou(texto("ENDERECO_DESTINATARIO"), texto("END_DESTIN")),
                    ou(texto("CIDADE_DESTINATARIO"), texto("CID_DESTIN")),
                    ou(texto("UF_DESTINATARIO"), texto("UF_DESTIN")), texto("CPF_CNPJ_DESTINATARIO"),
                    texto("RG_INSC_DESTINATARIO")};
        abrePropriedade("ID_PROPRIEDADE_DESTINATARIO");
        return {ou(texto("ENDERECO_DESTINATARIO"), propriedade("PROPRIEDADE")),
                ou(texto("CIDADE_DESTINATARIO"), propriedade("CIDADE")),
                ou(texto("UF_DESTINATARIO"), propriedade("UF")), propriedade("CPF"),
                propriedade("INSCRICAO")};
    }

    static QString ou(const QString& a, const QString& b) { return a.isEmpty() ? b : a; }

  private:
    static QString valor(const db::Value& v) {
        return v.isNull() ? QString() : QString::fromStdString(v.asString());
    }
    // Closes the query before binding the new key, so that the rows of the previous party's
    // property are not read again.
    void abrePropriedade(const char* campo) {
        db::Query& r = l_.Q_PropriedadeRural();
        r.close();
        r.paramByName("PROPRIEDADE").setValue(q_.fieldByName(campo).value());
        r.open();
    }
    QString propriedade(const char* campo) const {
        // A property that is not found prints as blanks and does not stop the document.
        db::Query& r = l_.Q_PropriedadeRural();
        return r.isEmpty() ? QString() : valor(r.fieldByName(campo).value());
    }

    ListaFretes& l_;
    db::Query& q_;
    textprint::TextPrinter& p_;
    QString fonte_;
};

// Returns "AV" when no title with a species is found, which includes a Null invoice number, since
// it matches no row in SQL. A title whose species has a Null type gives an empty text, which the
// caller treats as not cash.
QString tipoCobranca(ListaFretes& lista) {
    const db::Value nota = lista.Q_Fretes().fieldByName("SEQUENCIAL_NOTA_SAIDA_FRETE").value();
    const auto titulo = db::atMostOne(db::Connection::named("Data_Base"), kTipoCobranca, {{"nota", nota}});
    if (!titulo) return "AV";
    return (*titulo)[0].isNull() ? QString() : QString::fromStdString((*titulo)[0].asString());
}

// Lays out one document for the current row. Its lines must stay within the 36 that its entry
// point sets and its columns within the 140 set by imprime.
void palvreno(ListaFretes& lista) {
    Documento d(lista, QString());
    d.esquerda(2, 120, d.texto("CODIGO_NATUREZA_OPERACAO"));
    d.esquerda(3, 120, d.numero("NUMERO_CTRC", "000000"));
    d.esquerda(4, 120, d.data("DATA_EMISSAO"));
    d.esquerda(8, 12, d.texto("NOME_REMETENTE"));
    d.esquerda(8, 81, d.texto("NOME_DESTINATARIO"));
    const Parte r = d.remetente();
    d.esquerda(9, 12, r.endereco);
    d.esquerda(10, 12, r.cidade);
    d.esquerda(10, 60, r.uf);
    d.esquerda(11, 12, r.inscricao);
    d.esquerda(11, 41, r.cpf);
    // Asked separately because Parte does not tell where its texts came from, and the registration
    // starts one column further left for a rural recipient.
    const bool rural = d.destinatarioRural();
    const Parte t = d.destinatario();
    d.esquerda(9, 81, t.endereco);
    d.esquerda(10, 81, t.cidade);
    d.esquerda(10, 130, t.uf);
    d.esquerda(11, rural ? 80 : 81, t.inscricao);
    d.esquerda(11, 110, t.cpf);
    d.esquerda(13, 12, d.texto("NOME_CONSIGNATARIO"));
    d.esquerda(14, 12, d.texto("ENDERECO_CONSIGNATARIO"));
    d.esquerda(15, 12, d.texto("CIDADE_CONSIGNATARIO"));
    d.esquerda(15, 60, d.texto("UF_CONSIGNATARIO"));
    const bool aVista = tipoCobranca(lista) == "AV";
    const bool quemPagaZero = d.umNumero("QUEMPAGA", 0);
    // One X marks both the payment type and the payer: columns 24 and 30 for cash, 50 and 57
    // otherwise. An empty QUEMPAGA counts as 0, so a document with no title and no payer is marked
    // at column 24.
    d.esquerda(17, aVista ? (quemPagaZero ? 24 : 30) : (quemPagaZero ? 50 : 57), "X");
    d.direita(20, 11, d.numero("PESO_FRETE", "0.00"));
    d.direita(20, 29, d.numero("VALOR_SUBTOTAL", "0.00"));
    // These two amounts are constants, not fields of the row, and so are written with the decimal
    // comma already in place.
    d.direita(20, 43, "0,00");
    d.direita(20, 56, "0,00");
    d.direita(20, 66, d.numero("VALOR_DESPESAS", "0.00"));
    d.direita(20, 76, d.numero("VALOR_OUTROS", "0.00"));
    d.direita(20, 94, d.numero("VALOR_TOTAL", "0.00"));
    d.direita(20, 110, d.numero("BASE_CALCULO", "0.00"));
    d.direita(20, 119, d.numero("ALIQUOTA", "0.0"));
    d.direita(20, 132, d.numero("VALOR_ICMS", "0.00"));
    d.esquerda(23, 3, d.texto("DESCRICAO_NATUREZA"));
    d.esquerda(23, 25, d.numero("QTDE_VOLUMES", "0"));
    d.esquerda(23, 37, d.texto("ESPECIE"));
    d.direita(23, 63, d.numero("PESO_FATURA", "0.00"));
    d.direita(23, 84, d.numero("TOTAL_FATURA", "0.00"));
    d.esquerda(25, 3, d.numero("NOTA_SAIDA_TRANSPORTADA", "000000"));
    d.esquerda(28, 6, RemoveQuebrasLinha(d.texto("OBSERVACAO")));
}

// Lays out one document on a 48-line page. Values without a font of their own use "normal". Unlike
// palvreno, it does not query the receivable title.
void tormelo(ListaFretes& lista) {
    Documento d(lista, "normal");
    d.esquerda(6, 86, d.texto("CODIGO_NATUREZA_OPERACAO"));
    // The date is cut by position into three boxes: "05/03/2024" gives "05", "03" and "2024". This
    // depends on formatDate returning parts of two, two and four characters with one separator
    // between them. An empty date leaves all three blank.
    const QString emissao = d.data("DATA_EMISSAO");
    d.esquerda(8, 83, emissao.mid(0, 2));
    d.esquerda(8, 90, emissao.mid(3, 2));
    d.esquerda(8, 97, emissao.mid(6, 4));
    d.esquerda(10, 11, d.texto("NOME_REMETENTE"));
    const Parte r = d.remetente();
    d.esquerda(12, 11, r.endereco);
    d.esquerda(13, 11, r.cidade);
    d.esquerda(13, 76, r.uf);
    d.esquerda(14, 11, r.cpf);
    d.esquerda(15, 11, r.inscricao);
    d.esquerda(17, 11, d.texto("NOME_DESTINATARIO"));
    const Parte t = d.destinatario();
    d.esquerda(19, 11, t.endereco);
    d.esquerda(20, 11, t.cidade);
    d.esquerda(20, 76, t.uf);
    d.esquerda(21, 11, t.cpf);
    d.esquerda(22, 11, t.inscricao);
    // Column 12 is marked when QUEMPAGA is 0 or empty, column 24 for any other value.
    d.esquerda(24, d.umNumero("QUEMPAGA", 0) ? 12 : 24, "X");
    // Read from the row even for a rural recipient, so this city can differ from the one in the
    // recipient's block, which may come from the property.
    d.esquerda(24, 63, Documento::ou(d.texto("CIDADE_DESTINATARIO"), d.texto("CID_DESTIN")));
    d.esquerda(28, 1, d.texto("DESCRICAO_NATUREZA"), "comp17");
    d.esquerda(28, 29, d.numero("QTDE_VOLUMES", "0"));
    d.esquerda(28, 42, d.texto("ESPECIE"));
    d.direita(28, 71, d.numero("PESO_FATURA", "0.00"));
    // Printed as stored, without a mask, so an empty value stays blank where the neighbouring
    // amounts would show zero.
    d.direita(28, 83, d.texto("M3_LITROS"));
    d.esquerda(28, 86, d.numero("NOTA_SAIDA_TRANSPORTADA", "000000"));
    d.direita(28, 130, d.numero("TOTAL_FATURA", "0.00"));
    d.direita(32, 16, d.numero("PESO_FRETE", "0.00"), "comp17");
    d.direita(32, 35, d.numero("VALOR_SUBTOTAL", "0.00"));
    d.direita(32, 47, d.numero("VALOR_SEC_CAT", "0.00"), "comp17");
    d.direita(32, 58, d.numero("VALOR_DESPESAS", "0.00"), "comp17");
    d.direita(32, 67, d.numero("VALOR_PEDAGIO", "0.00"), "comp17");
    d.direita(32, 76, d.numero("VALOR_OUTROS", "0.00"), "comp17");
    d.direita(32, 94, d.numero("VALOR_TOTAL", "0.00"));
    d.direita(32, 110, d.numero("BASE_CALCULO", "0.00"));
    d.direita(32, 119, d.numero("ALIQUOTA", "0.0"));
    d.direita(32, 130, d.numero("VALOR_ICMS", "0.00"));
    d.esquerda(34, 82, RemoveQuebrasLinha(d.texto("OBSERVACAO")), "comp17");
    // The carrier's data runs down the left side and the driver's and vehicle's down the right.
    // All are plain texts, so whatever is missing is left blank.
    d.esquerda(36, 10, d.texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    d.esquerda(36, 78, d.texto("NOME_MOTORISTA"));
    d.esquerda(37, 10, d.texto("ENDERECO_TRANSPORTADORA"));
    d.esquerda(37, 78, d.texto("CNH_MOTORISTA"));
    d.esquerda(37, 105, d.texto("RG_MOTORISTA"));
    d.esquerda(38, 10, d.texto("CIDADE_TRANSPORTADORA"));
    d.esquerda(38, 78, d.texto("PLACA"));
    d.esquerda(38, 112, d.texto("PLACA_CARRETA"));
    d.esquerda(39, 10, d.texto("CGC_TRANSPORTADORA"));
    d.esquerda(39, 47, d.texto("TELEFONE_TRANSPORTADORA"));
    d.esquerda(39, 78, d.texto("CIDADE_PLACA"));
    d.esquerda(40, 78, d.texto("FONE_MOTORISTA"));
    d.esquerda(40, 105, d.texto("CPF_MOTORISTA"));
}

// Closes the job, then refreshes the list, each whatever failed before it; the first failure (the
// document's, else the closing's, else the refresh's) then goes on to the caller.
void encerra(ListaFretes& lista, textprint::TextPrinter& p, std::exception_ptr falha) {
    try {
        p.Fechar();
    } catch (...) {
        if (!falha) falha = std::current_exception();
    }
    try {
        AtualizaListaFretes(lista);
    } catch (...) {
        if (!falha) falha = std::current_exception();
    }
    // Rethrown only after both steps have been tried, with its original type, so callers can still
    // catch specific errors.
    if (falha) std::rethrow_exception(falha);
}

// One page per selected document, then the job is closed and the list refreshed, also when a
// document fails.
void imprime(ListaFretes& lista, int linhasPorPagina, const QString& titulo,
             void (*documento)(ListaFretes&)) {
    textprint::TextPrinter& p = lista.RDprint1();
    p.setup.linesPerInch = 6;
    p.setup.defaultPitch = textprint::Pitch::Cpi17;
    p.setup.columns = 140;
    p.setup.linesPerPage = linhasPorPagina;
    p.setup.title = titulo;
    // Opening stands outside the try block: if it fails, the error goes straight to the caller,
    // with no closing and no refresh.
    p.Abrir();
    std::exception_ptr falha;
    try {
        bool primeiro = true;
        for (int linha : lista.linhasSelecionadas()) {
            // Selected rows are positions in the open result, so the list may only be refreshed
            // after the loop; reopening it earlier could put other rows at those positions.
            lista.Q_Fretes().moveTo(linha);
            // Called between documents only: three documents cause two page changes, leaving no
            // blank page at the start or the end.
            if (!primeiro) p.Novapagina();
            primeiro = false;
            documento(lista);
        }
    } catch (...) {
        // A failure ends the loop, so the remaining selected documents are not printed. It is kept
        // here so that encerra still runs.
        falha = std::current_exception();
    }
    encerra(lista, p, falha);
}

}  // namespace

// At 6 lines per inch, 36 lines make a page 6 inches high.
void Impressao_Frete_CTRC_Palvreno(ListaFretes& lista) {
    imprime(lista, 36, "Conhecimento de Frete", palvreno);
}

// At 6 lines per inch, 48 lines make a page 8 inches high.
void Impressao_Frete_CTRC_Tormelo(ListaFretes& lista) {
    imprime(lista, 48, "Conhecimento de Frete", tormelo);
}

// Makes a text fit on one printed line. Breaks at the ends are trimmed away first, then each
// remaining carriage return or line feed becomes a space, so a Windows line end inside the text
// leaves two spaces.
QString RemoveQuebrasLinha(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QChar(13), QChar(' '));
    t.replace(QChar(10), QChar(' '));
    return t;
}

// Closes the query, applies the host's current filters and runs it again. The current row is not
// restored, so callers must not rely on the list's position afterwards.
void AtualizaListaFretes(ListaFretes& lista) {
    db::Query& q = lista.Q_Fretes();
    q.close();
    aplicaFiltros(q, lista.filtros());
    q.open();
}

}  // namespace ordax::freight_print
