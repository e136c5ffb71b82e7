/*
 * Builds the warehouse file from a manifest's order lines and stores finished bytes in the
 * manifest row. Quantity and weight are worked out in the SQL of Q_Arquivo; the C++ code only
 * formats them as text. geraArquivoArmazem runs the query and hands the rows to arquivoArmazem,
 * which encodes one linhaArquivoArmazem per row. Saving is a separate step: gravaArquivoGerado
 * takes the bytes from its caller and does not generate them.
 */
#include "manifests/arquivo_armazem.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>

#include "framework/valores.h"
#include "platform/db/connection.h"
#include "platform/db/format.h"
#include "platform/db/transaction.h"

namespace ordax::manifests {

// MEDIA_PESO_ESTOQUE is the reservation's average weight (0 without a usable reservation); in the
// quantity and weight below a 0 average counts as 1. Numeric arithmetic, so that the rounding is
// the database's half-away-from-zero on exact values.
const db::Statement Q_Arquivo{
    "manifests.arquivo_armazem",
    "SELECT pr.codigo_produto, pr.codigo_unidade_medida, pr.tipo_classificacao, r.placa_veiculo,\n"
    "       r.sequencial_romaneio, p.sequencial_pedido, se.codigo_setor_entrega, p.data_emissao,\n"
    "       m.media_peso_estoque,\n"
    "       round(CASE WHEN i.quantidade_expedido > 0 THEN i.quantidade_expedido\n"
    "                  WHEN i.quantidade_expedido = 0 AND i.tipo_unidade_medida = 'U' THEN i.quantidade\n"
    "                  WHEN i.quantidade_expedido = 0 AND i.tipo_unidade_medida = 'P'\n"
    "                    THEN round(i.quantidade / m.media + 0.499)\n"
    "                  ELSE i.quantidade END) AS quantidade,\n"
    "       CASE WHEN i.quantidade_peso > 0 THEN i.quantidade_peso\n"
    "            WHEN i.quantidade_peso = 0 AND i.tipo_unidade_medida = 'P' THEN i.quantidade\n"
    "            WHEN i.quantidade_peso = 0 AND i.tipo_unidade_medida = 'U' THEN round(i.quantidade * "
    "m.media, 3)\n"
    "            ELSE i.quantidade END AS peso\n"
    "  FROM ordax_ven.pedido p\n"
    "  JOIN ordax_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio\n"
    "  JOIN ordax_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido\n"
    "  JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = r.id_setor_entrega\n"
    "  LEFT JOIN ordax_ven.estoque_reservado er ON er.sequencial_item_pedido = i.sequencial_item_pedido\n"
    " CROSS JOIN LATERAL (\n"
    "       SELECT a.media_peso_estoque, CASE WHEN a.media_peso_estoque = 0 THEN 1 ELSE a.media_peso_estoque "
    "END AS media\n"
    "         FROM (SELECT CASE WHEN COALESCE(er.quantidade_reservada_peso, 0) = 0\n"
    "                             OR COALESCE(er.quantidade_reservada, 0) = 0 THEN 0\n"
    "                           ELSE COALESCE(i.peso_medio_estoque,\n"
    "                                         round(er.quantidade_reservada_peso / er.quantidade_reservada, "
    "3))\n"
    "                      END AS media_peso_estoque) a) m\n"
    " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND p.local_expedicao = 'A'\n"
    " ORDER BY p.sequencial_pedido, i.sequencial_item_pedido, er.id_estoque_reservado"};

namespace {

// Replaces whatever file the manifest row held before.
const db::Statement kGravaArquivo{"manifests.grava_arquivo_armazem",
                                  "UPDATE ordax_ven.romaneio SET arquivo_gerado = :ARQUIVO WHERE "
                                  "sequencial_romaneio = :SEQUENCIAL_ROMANEIO"};

using framework::comoTexto;

// Whole numbers and codes as the database writes them ("12", not "12,000").
QString numeroInteiro(const db::Value& v) {
    if (v.isNull()) return QString();
    return QString::fromStdString(v.asDecimal().withScale(0).toString());
}

// Pads and never cuts: "12" at length 5 gives "00012", while a text already that long comes back
// whole.
QString zerosAEsquerda(const QString& s, int tamanho) {
    return s.size() >= tamanho ? s : QString(tamanho - s.size(), '0') + s;
}

// "00000" of a whole number: at least five digits; a wider number is written whole.
QString quantidade(const db::Value& v) {
    if (v.isNull()) return QString();
    QString s = numeroInteiro(v);
    // The sign comes off before padding so that it lands ahead of the zeros: -12 gives "-00012",
    // one character wider than a positive value.
    const bool negativo = s.startsWith('-');
    if (negativo) s.remove(0, 1);
    return (negativo ? "-" : "") + zerosAEsquerda(s, 5);
}

// Ten integer digits and four decimals without the point: 12.5 gives "00000000125000".
QString peso(const db::Value& v) {
    if (v.isNull()) return QString();
    // Fixing the scale at 4 makes the decimals always four digits, which is what lets the point be
    // dropped: 12.5 is first "12.5000", then "12" is padded to ten digits and "5000" follows.
    QString s = QString::fromStdString(v.asDecimal().withScale(4).toString());
    const bool negativo = s.startsWith('-');
    if (negativo) s.remove(0, 1);
    const int ponto = int(s.indexOf('.'));
    const QString inteiros = ponto < 0 ? s : s.left(ponto);
    // Without a point the whole text is integer digits, and four zeros keep the scale.
    const QString decimais = ponto < 0 ? QString("0000") : s.mid(ponto + 1);
    return (negativo ? "-" : "") + zerosAEsquerda(inteiros, 10) + decimais;
}

// Only the date part is written; the time of day is dropped.
QString data(const db::Value& v) {
    if (v.isNull()) return QString();
    return QString::fromStdString(db::formatDate(v.asDateTime().date()));
}

}  // namespace

// Columns that must not exceed their width have to be cut by the caller, as the plate is below.
QString CompletaComEspacos(const QString& texto, int tamanho) {
    return texto.size() >= tamanho ? texto : texto + QString(tamanho - texto.size(), ' ');
}

// The order of the pieces is the file's layout, so inserting or resizing one moves every column
// after it. Blanks are counted in characters, before the text is encoded.
QString linhaArquivoArmazem(const db::Row& item) {
    QString placa = comoTexto(item["placa_veiculo"]);
    // Blanks go before the cut to seven characters: "ABC 1234" gives "ABC1234", where cutting
    // first would lose the last digit.
    placa.remove(' ');
    // The sector comes from a LEFT JOIN and may be null; "0" then pads to twenty zeros.
    const QString setor =
        item["codigo_setor_entrega"].isNull() ? QString("0") : comoTexto(item["codigo_setor_entrega"]);
    const QString emissao = data(item["data_emissao"]);
    const QString doisBrancos(2, ' ');
    // The product code and the quantity stand side by side, with no blanks between them. The issue
    // date fills two columns, and the last character is "S" only for classification "CCO".
    return CompletaComEspacos(comoTexto(item["codigo_produto"]), 20) + quantidade(item["quantidade"]) +
           doisBrancos + CompletaComEspacos(comoTexto(item["codigo_unidade_medida"]), 5) + doisBrancos +
           peso(item["peso"]) + doisBrancos + CompletaComEspacos(placa.left(7), 7) + doisBrancos +
           CompletaComEspacos(numeroInteiro(item["sequencial_romaneio"]), 20) + doisBrancos +
           CompletaComEspacos(numeroInteiro(item["sequencial_pedido"]), 20) + doisBrancos +
           zerosAEsquerda(setor, 20) + doisBrancos + emissao + doisBrancos + emissao + doisBrancos + "00" +
           QString(6, ' ') + "N" + QString(6, ' ') +
           (comoTexto(item["tipo_classificacao"]) == "CCO" ? "S" : "N");
}

// The last line gets its line end too, and a manifest without rows gives an empty array.
QByteArray arquivoArmazem(const db::Rows& itens) {
    QByteArray arquivo;
    for (const db::Row& item : itens) {
        arquivo += paraCp1252(linhaArquivoArmazem(item));
        arquivo += "\r\n";
    }
    return arquivo;
}

// In the query, a 'P' line with nothing in quantidade_expedido turns weight into units: 101 at an
// average of 12.5 is 8.08, plus 0.499 is 8.579, rounded to 9; exactly 100 gives 8.
QByteArray geraArquivoArmazem(db::Connection& c, const db::Value& romaneio) {
    return arquivoArmazem(db::all(c, Q_Arquivo, {{"SEQUENCIAL_ROMANEIO", romaneio}}));
}

// If the update throws, the commit is not reached.
void gravaArquivoGerado(db::Connection& c, const db::Value& romaneio, const QByteArray& bytes) {
    db::Transaction t(c);
    db::run(c, kGravaArquivo,
            {{"ARQUIVO", db::Bytes{bytes.toStdString()}}, {"SEQUENCIAL_ROMANEIO", romaneio}});
    t.commit();
}

}  // namespace ordax::manifests
