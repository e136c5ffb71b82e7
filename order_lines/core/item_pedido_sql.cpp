/*
 * Holds the SQL that reads, writes and checks the lines of an order, and wires the editable parts
 * into queries. kItensPedido reads the lines with their derived values, and preparaItemPedido
 * pairs it with insert, update and delete statements whose parameters are named after its columns.
 * The store distribution follows the same pattern with a single upsert. The remaining statements
 * are small lookups and writes for prices, products, shipping, grouping and a line's dependent
 * rows. Some texts are joined from pieces while the program's globals are initialised, so the
 * order of definitions matters.
 */
#include "order_lines/core/item_pedido_sql.h"

namespace ordax::order_lines {

namespace {

// The lines of one order. Innermost, each line with what its rules read of the product, the
// invoicing product and unit, the campaign, the sales order, the slaughter destination and the
// price table (its own, else the order's), its derived quantities, weight and value; then the
// order's total value and factor quantity over the lines not cancelled, repeated on every line;
// outermost, the 0-based line number. The table's columns are read plainly wherever the line shows
// them as stored, so a write through the update object compares them with the stored row.
const char* const kItensPedido =
    "/*PRG#270*/\n"
    "SELECT L2.*, (ROW_NUMBER() OVER (ORDER BY L2.SEQUENCIAL_ITEM_PEDIDO) - 1) AS NUM_LINHA\n"
    "  FROM (SELECT L1.*,\n"
    "               SUM(CASE WHEN COALESCE(L1.ROTULO, ' ') <> 'CANCELADO' THEN L1.VALOR_TOTAL ELSE 0 END)\n"
    "                 OVER () AS VALOR_TOTAL_GERAL_PEDIDO,\n"
    "               SUM(CASE WHEN COALESCE(L1.ROTULO, ' ') <> 'CANCELADO' THEN L1.QUANTIDADE_ITEM_FATOR ELSE 0 END)\n"
    "                 OVER () AS TOTAL_QUANTIDADE_ITEM\n"
    "          FROM (SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_PRODUTO,\n"
    "                       IT.QUANTIDADE, IT.QUANTIDADE_ORIGINAL, IT.VALOR_UNITARIO, IT.VALOR_UNITARIO_TABELA,\n"
    "                       IT.VALOR_UNITARIO_MINIMO, IT.ACRESCIMO_FINANCEIRO, IT.DESCONTO,\n"
    "                       CASE IT.TIPO_UNIDADE_MEDIDA WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG'\n"
    "                            ELSE IT.TIPO_UNIDADE_MEDIDA END AS TIPO_UNIDADE_MEDIDA,\n"
    "                       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN 'UNIDADE' ELSE 'QUILOS' END AS DESC_UNIDADE,\n"
    "                       IT.MODO_EMBARQUE, IT.PRECO_CUSTO, IT.EXPEDIDO AS EXPEDIDO_ITEM,\n"
    "                       (SELECT COUNT(*) FROM ORDAX_VEN.ITEM_PEDIDO_LOTE LT\n"
    "                         WHERE LT.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) AS EXPEDIDO,\n"
    "                       IT.PESO_MINIMO_EXPEDICAO, IT.COMISSAO, IT.PERMITE_CARREGAR_PRODUCAO_DIA,\n"
    "                       CASE WHEN IT.PERMITE_CARREGAR_PRODUCAO_DIA = 1 THEN 'Sim' ELSE 'Não' END\n"
    "                         AS SITUACAO_PERMITE_CARREGAR,\n"
    "                       CASE WHEN COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'\n"
    "                            THEN PR.PESO_LIQUIDO\n"
    "                            ELSE PR.PESO_LIQUIDO / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END AS PESO_BRUTO,\n"
    "                       IT.SEQUENCIAL_PRODUTO_FATURAMENTO, IT.UNIDADE_MEDIDA_FATURAMENTO,\n"
    "                       IT.QUANTIDADE_FATURAMENTO, IT.VALOR_UNITARIO_FATURAMENTO,\n"
    "                       IT.QUANTIDADE_FATURAMENTO * IT.VALOR_UNITARIO_FATURAMENTO AS VALOR_TOTAL_FATURAMENTO,\n"
    "                       PF.CODIGO_PRODUTO AS CODIGO_PRODUTO_FATURAMENTO, PF.DESCRICAO AS NOME_PRODUTO_FATURAMENTO,\n"
    "                       UN.DESCRICAO AS DESC_UNIDADE_MEDIDA_FAT, UNP.DESCRICAO AS DESC_UNIDADE_PRODUTO,\n"
    "                       COALESCE(IT.DESATIVAR_CONTRATO, 0) AS DESATIVAR_CONTRATO,\n"
    "                       IT.ID_ORDEM_VENDA, OV.DESCRICAO AS DESC_ORDEM_VENDA, IT.LIMITE_CREDITO_CLIENTE,\n"
    "                       IT.ID_DESTINO_ABATE, DEST.DESCRICAO AS DESCRICAO_DESTINO_ABATE,\n"
    "                       IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO, IT.QUANTIDADE_PESO_BRUTO, IT.DATA_VALIDADE,\n"
    "                       IT.PESO_MINIMO_NEGOCIADO, IT.CODIGO_ITEM_PEDIDO_CLIENTE, IT.CODIGO_PRODUTO_CLIENTE,\n"
    "                       IT.QUANTIDADE_AUXILIAR, IT.OBSERVACAO, IT.PESO_MEDIO_ESTOQUE, IT.NUMERO_DRAWNBACK,\n"
    "                       COALESCE(IT.ID_CAMPANHA_FIFO, 0) AS ID_CAMPANHA_FIFO, CF.DESCRICAO AS DESCRICAO_CAMPANHA,\n"
    "                       COALESCE(IT.SEQUENCIAL_TABELA_PRECO, PEDIDO.SEQUENCIAL_TABELA_PRECO)\n"
    "                         AS SEQUENCIAL_TABELA_PRECO,\n"
    "                       TP.NUMERO_TABELA, TP.DESCRICAO AS DESCRICAO_TABELA,\n"
    "                       IT.ROTULO, IT.ID_CONTRATO, IT.ID_TABELA_PCP,\n"
    "                       COALESCE(IT.QUANTIDADE_CORTE, 0) AS QUANTIDADE_CORTE,\n"
    "                       COALESCE(IT.TRAVA_QTDE_ITEM_REFATURADO, 0) AS TRAVA_QTDE_ITEM_REFATURADO,\n"
    "                       IT.VALOR_UNITARIO_US,\n"
    "                       (IT.VALOR_UNITARIO_US - IT.ACRESCIMO_FINANCEIRO) * IT.QUANTIDADE AS VALOR_TOTAL_US,\n"
    "                       PR.CODIGO_PRODUTO, PR.DESCRICAO AS NOME, PR.SEQUENCIAL_LINHA, PR.TIPO_CLASSIFICACAO,\n"
    "                       PR.QUANTIDADE_EMBALAGEM,\n"
    "                       COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) AS CODIGO_UNIDADE_MEDIDA,\n"
    "                       ORDAX_VEN.PKG_ITEM_PEDIDO__CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, IT.TIPO_UNIDADE_MEDIDA,\n"
    "                         IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE,\n"
    "                         IT.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,\n"
    "                         CFG.CODIGO_PAIS_EMPRESA, NULLIF(CAST(:V_INDICE_DOLAR AS numeric), 0),\n"
    "                         CFG.MOEDA_ESTRANGEIRA1, 2) AS VALOR_TOTAL,\n"
    "                       CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_PESO > 0 THEN IT.QUANTIDADE_PESO\n"
    "                            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'\n"
    "                            THEN IT.QUANTIDADE * COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO, 0)\n"
    "                            ELSE COALESCE(IT.QUANTIDADE, 0) END AS PESO_ITEM,\n"
    "                       CASE WHEN IT.EXPEDIDO = 1 THEN COALESCE(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), IT.QUANTIDADE)\n"
    "                            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN COALESCE(IT.QUANTIDADE, 1)\n"
    "                            WHEN IT.QUANTIDADE / NULLIF(COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0) >= 1\n"
    "                            THEN ROUND(IT.QUANTIDADE / NULLIF(COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0))\n"
    "                            ELSE 1 END AS QUANTIDADE_ITEM,\n"
    "                       ORDAX_VEN.PKG_ITEM_PRECO__CALCULA_FATOR(\n"
    "                         COALESCE(IT.SEQUENCIAL_TABELA_PRECO, PEDIDO.SEQUENCIAL_TABELA_PRECO), IT.SEQUENCIAL_PRODUTO,\n"
    "                         CASE WHEN IT.EXPEDIDO = 1 THEN COALESCE(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), IT.QUANTIDADE)\n"
    "                              WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE\n"
    "                              ELSE IT.QUANTIDADE / NULLIF(COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0)\n"
    "                         END) AS QUANTIDADE_ITEM_FATOR,\n"
    "                       COALESCE(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) AS PESO_MEDIO\n"
    "                  FROM ORDAX_VEN.ITEM_PEDIDO IT\n"
    "                  JOIN ORDAX_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO\n"
    "                  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
    "                  LEFT JOIN ORDAX_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO_FATURAMENTO\n"
    "                  LEFT JOIN ORDAX_VEN.CAMPANHA_FIFO CF ON CF.ID_CAMPANHA_FIFO = IT.ID_CAMPANHA_FIFO\n"
    "                  LEFT JOIN ORDAX_MAT.UNIDADE_MEDIDA UN ON UN.CODIGO_UNIDADE_MEDIDA = IT.UNIDADE_MEDIDA_FATURAMENTO\n"
    "                  LEFT JOIN ORDAX_MAT.UNIDADE_MEDIDA UNP ON UNP.CODIGO_UNIDADE_MEDIDA = PR.CODIGO_UNIDADE_MEDIDA\n"
    "                  LEFT JOIN ORDAX_PEC.DESTINO_ABATE DEST ON DEST.ID_DESTINO_ABATE = IT.ID_DESTINO_ABATE\n"
    "                  LEFT JOIN ORDAX_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA\n"
    "                  LEFT JOIN ORDAX_VEN.TABELA_PRECO TP\n"
    "                    ON TP.SEQUENCIAL_TABELA_PRECO = COALESCE(IT.SEQUENCIAL_TABELA_PRECO, PEDIDO.SEQUENCIAL_TABELA_PRECO)\n"
    "                 CROSS JOIN (SELECT C.CODIGO_PAIS_EMPRESA, C.MOEDA_ESTRANGEIRA1 FROM ORDAX.CONFIG_ORDAX C LIMIT 1) CFG\n"
    "                 WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "                   AND IT.SEQUENCIAL_ITEM_PEDIDO > 0) L1\n"
    "         ORDER BY L1.SEQUENCIAL_ITEM_PEDIDO) L2\n"
    " ORDER BY L2.SEQUENCIAL_ITEM_PEDIDO";

// The leading space is needed because the delete statement appends this directly after the table
// name. The OLD_ parameter carries the key as stored, apart from the value now in the row.
const char* const kWhereItem = " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

// The table only ever holds "U" and "P", whatever the line shows ("UN", "KG").
const char* const kUnidadeGravada =
    "CASE CAST(:TIPO_UNIDADE_MEDIDA AS text) WHEN 'UN' THEN 'U' WHEN 'KG' THEN 'P'\n"
    "    ELSE CAST(:TIPO_UNIDADE_MEDIDA AS text) END";

}  // namespace

// QUANTIDADE_ITEM turns a weight line into pieces: 100 at a mean weight of 15 is 6.67 and becomes
// 7, and 10 at 15 becomes 1, as does a line with no usable mean weight. QUANTIDADE_ITEM_FATOR
// passes the unrounded 6.67 to the factor function. A null ROTULO counts as not cancelled, and
// lines with a key of 0 or less are left out. The configuration is cross joined, so without a row
// there no line is returned at all.
const db::Statement kItemPedido{"order_lines.itens_pedido", kItensPedido};

// A line stores its own price table only when it is not the order's.
const db::Statement kAlteraItemPedido{
    "order_lines.altera_item_pedido",
    std::string("/*PRG#270*/\n"
                "UPDATE ORDAX_VEN.ITEM_PEDIDO SET\n"
                "  SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE,\n"
                "  VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,\n"
                "  ACRESCIMO_FINANCEIRO = COALESCE(CAST(:ACRESCIMO_FINANCEIRO AS numeric), 0), DESCONTO = :DESCONTO,\n"
                "  TIPO_UNIDADE_MEDIDA = ") +
        kUnidadeGravada +
        ",\n"
        "  MODO_EMBARQUE = :MODO_EMBARQUE, PRECO_CUSTO = :PRECO_CUSTO, EXPEDIDO = :EXPEDIDO_ITEM,\n"
        "  PESO_MINIMO_EXPEDICAO = :PESO_MINIMO_EXPEDICAO,\n"
        "  PERMITE_CARREGAR_PRODUCAO_DIA = :PERMITE_CARREGAR_PRODUCAO_DIA, PESO_BRUTO = :PESO_BRUTO,\n"
        "  SEQUENCIAL_PRODUTO_FATURAMENTO = :SEQUENCIAL_PRODUTO_FATURAMENTO,\n"
        "  UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,\n"
        "  QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,\n"
        "  DESATIVAR_CONTRATO = COALESCE(CAST(:DESATIVAR_CONTRATO AS numeric), 0), ID_ORDEM_VENDA = :ID_ORDEM_VENDA,\n"
        "  LIMITE_CREDITO_CLIENTE = :LIMITE_CREDITO_CLIENTE, ID_DESTINO_ABATE = :ID_DESTINO_ABATE,\n"
        "  PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO,\n"
        "  CODIGO_ITEM_PEDIDO_CLIENTE = :CODIGO_ITEM_PEDIDO_CLIENTE, CODIGO_PRODUTO_CLIENTE = :CODIGO_PRODUTO_CLIENTE,\n"
        "  QUANTIDADE_AUXILIAR = :QUANTIDADE_AUXILIAR, OBSERVACAO = :OBSERVACAO,\n"
        "  PESO_MEDIO_ESTOQUE = :PESO_MEDIO_ESTOQUE, NUMERO_DRAWNBACK = :NUMERO_DRAWNBACK,\n"
        "  SEQUENCIAL_TABELA_PRECO = NULLIF(CAST(:SEQUENCIAL_TABELA_PRECO AS numeric),\n"
        "    (SELECT P.SEQUENCIAL_TABELA_PRECO FROM ORDAX_VEN.PEDIDO P\n"
        "      WHERE P.SEQUENCIAL_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_PEDIDO)),\n"
        "  DATA_VALIDADE = :DATA_VALIDADE, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,\n"
        "  QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO\n" +
        kWhereItem};

// The original quantity is the one inserted; a line without a campaign stores none.
const db::Statement kInsereItemPedido{
    "order_lines.insere_item_pedido",
    std::string(
        "/*PRG#270*/\n"
        "INSERT INTO ORDAX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO,\n"
        "  QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, ACRESCIMO_FINANCEIRO, DESCONTO, TIPO_UNIDADE_MEDIDA,\n"
        "  MODO_EMBARQUE, PRECO_CUSTO, EXPEDIDO, PESO_MINIMO_EXPEDICAO, COMISSAO, QUANTIDADE_ORIGINAL,\n"
        "  PERMITE_CARREGAR_PRODUCAO_DIA, PESO_BRUTO, SEQUENCIAL_PRODUTO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO,\n"
        "  QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, DESATIVAR_CONTRATO, ID_ORDEM_VENDA,\n"
        "  LIMITE_CREDITO_CLIENTE, ID_DESTINO_ABATE, PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO,\n"
        "  CODIGO_ITEM_PEDIDO_CLIENTE, CODIGO_PRODUTO_CLIENTE, QUANTIDADE_AUXILIAR, OBSERVACAO, PESO_MEDIO_ESTOQUE,\n"
        "  NUMERO_DRAWNBACK, ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO)\n"
        "VALUES (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO,\n"
        "  :QUANTIDADE, :VALOR_UNITARIO, :VALOR_UNITARIO_TABELA, COALESCE(CAST(:ACRESCIMO_FINANCEIRO AS numeric), 0),\n"
        "  :DESCONTO, ") +
        kUnidadeGravada +
        ",\n"
        "  :MODO_EMBARQUE, :PRECO_CUSTO, :EXPEDIDO_ITEM, :PESO_MINIMO_EXPEDICAO, :COMISSAO, :QUANTIDADE,\n"
        "  :PERMITE_CARREGAR_PRODUCAO_DIA, :PESO_BRUTO, :SEQUENCIAL_PRODUTO_FATURAMENTO, :UNIDADE_MEDIDA_FATURAMENTO,\n"
        "  :QUANTIDADE_FATURAMENTO, :VALOR_UNITARIO_FATURAMENTO, COALESCE(CAST(:DESATIVAR_CONTRATO AS numeric), 0),\n"
        "  :ID_ORDEM_VENDA, :LIMITE_CREDITO_CLIENTE, :ID_DESTINO_ABATE, :PESO_MINIMO_NEGOCIADO, :VALOR_UNITARIO_MINIMO,\n"
        "  :CODIGO_ITEM_PEDIDO_CLIENTE, :CODIGO_PRODUTO_CLIENTE, :QUANTIDADE_AUXILIAR, :OBSERVACAO, :PESO_MEDIO_ESTOQUE,\n"
        "  :NUMERO_DRAWNBACK, NULLIF(CAST(:ID_CAMPANHA_FIFO AS numeric), 0),\n"
        "  NULLIF(CAST(:SEQUENCIAL_TABELA_PRECO AS numeric),\n"
        "    (SELECT P.SEQUENCIAL_TABELA_PRECO FROM ORDAX_VEN.PEDIDO P\n"
        "      WHERE P.SEQUENCIAL_PEDIDO = CAST(:SEQUENCIAL_PEDIDO AS numeric))))"};

// Removes only the line's own row. Its export and distribution rows have their own statements,
// kExcluiExportacaoItem and kExcluiDistribuicaoItem.
const db::Statement kExcluiItemPedido{"order_lines.exclui_item_pedido",
                                      std::string("delete from /*PRG#270*/ ORDAX_VEN.ITEM_PEDIDO") + kWhereItem};

// Returns a copy of the update text that also assigns COMISSAO. A text that already assigns it
// comes back unchanged, so applying the function twice adds the column once.
std::string comComissao(const std::string& alteraItem) {
    // The commission joins the columns the statement already writes, so whatever the line
    // editor sets on a line is written with it.
    const std::string set = "SET\n";
    // Looks for the first SET that ends its line, which in kAlteraItemPedido closes the UPDATE
    // clause. The match is exact in case and line break, so reformatting that first line would
    // make the function return the text without the commission, and without any error.
    const size_t at = alteraItem.find(set);
    // The test for npos must come before the insertion: npos + 4 wraps round to 3 and would place
    // the column in the middle of the opening words.
    if (at == std::string::npos || alteraItem.find("COMISSAO = :COMISSAO") != std::string::npos) return alteraItem;
    std::string texto = alteraItem;
    // SET and its line break are 4 characters, so a match at 40 inserts at 44. The new assignment
    // goes first, where its trailing comma is followed by the assignments already there.
    texto.insert(at + set.size(), "  COMISSAO = :COMISSAO,\n");
    return texto;
}

// Has to stay below kAlteraItemPedido. Globals of one source file are initialised in the order
// they are defined, and this one reads the other's finished text.
const db::Statement kAlteraItemPedidoComissao{"order_lines.altera_item_pedido_comissao",
                                              comComissao(kAlteraItemPedido.text())};

// Makes the line query editable. The select is a nested join with computed columns, so writing
// needs separate statements aimed at ITEM_PEDIDO alone. The calculated field is added only if it
// is missing, so preparing the same query again does not add it twice. The update object is passed
// by address and must outlive the pending edits.
void preparaItemPedido(db::Query& itens, db::UpdateSql& atualizacao) {
    itens.name = "Q_Item_Pedido";
    itens.sql() = kItemPedido.text();
    // The grid's minimum price of the line, which no statement reads or writes.
    if (!itens.findField(kCampoPrecoMinimo)) itens.addCalculatedField(kCampoPrecoMinimo, db::FieldType::Float);
    itens.setCachedUpdates(true);
    itens.setUpdateObject(&atualizacao);
    // The insert writes some columns that the update leaves alone: COMISSAO, QUANTIDADE_ORIGINAL
    // and ID_CAMPANHA_FIFO. A campaign shown as 0 is stored as null, the reverse of the COALESCE
    // in the select.
    atualizacao.insertSql = kInsereItemPedido.text();
    // This is the update without the commission; kAlteraItemPedidoComissao is the one that writes
    // it. If the order uses price table 5, a line showing 5 is stored with null and reads back as
    // 5 through the select's COALESCE, so it follows the order when the order's table changes. A
    // line showing 8 keeps 8.
    atualizacao.modifySql = kAlteraItemPedido.text();
    atualizacao.deleteSql = kExcluiItemPedido.text();
}

// Cancelled lines weigh nothing; a weight line weighs its quantity, a unit line its quantity
// times the product's net weight (per package for a product not weighed in kilograms).
const db::Statement kPeso{
    "order_lines.peso_pedido",
    "/*PRG#270*/\n"
    "SELECT SUM(CASE WHEN COALESCE(IT.ROTULO, ' ') = 'CANCELADO' THEN 0\n"
    "                WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN COALESCE(IT.QUANTIDADE, 0)\n"
    "                WHEN COALESCE(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'\n"
    "                THEN COALESCE(IT.QUANTIDADE * PR.PESO_LIQUIDO, 0)\n"
    "                ELSE COALESCE(IT.QUANTIDADE * PR.PESO_LIQUIDO / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0), 0) END)\n"
    "         AS PESO_BRUTO\n"
    "  FROM ORDAX_VEN.ITEM_PEDIDO IT\n"
    "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
    " WHERE IT.SEQUENCIAL_PEDIDO = :sequencial_pedido"};

// For 4 units at a net weight of 20, kPeso gives 80 when the product's unit is KG, and 4 * 20 / 10
// = 8 when it is another unit with 10 per package. A missing weight or a package of zero counts as
// 0 for that line. An order without lines still gives one row, but with a null PESO_BRUTO.
void preparaPeso(db::Query& peso) {
    peso.name = "Q_Peso";
    peso.sql() = kPeso.text();
}

// The price pipeline: every price a line may carry, one row.
const db::Statement kPrecoTabelaPPL{
    "order_lines.ppl_tabela_preco",
    "/*PRG#270*/\n"
    "SELECT PPL.* FROM ORDAX_VEN.PKG_TABELA_PRECO__PPL_TABELA_PRECO(CAST(:SEQ_TABELA_PRECO AS numeric),\n"
    "  CAST(:SEQ_PRODUTO AS numeric), CAST(:CODIGO_EMPRESA AS numeric), CAST(:CODIGO_CLIENTE AS numeric),\n"
    "  CAST(:SEQ_CONDICAO_PAGAMENTO AS numeric), CAST(:DATA AS timestamp), CAST(:SEQUENCIAL_LINHA AS numeric),\n"
    "  CAST(:SEQUENCIAL_REGIAO_VENDA AS numeric), CAST(:CODIGO_REPRESENTANTE AS numeric),\n"
    "  CAST(:SEQ_ESPECIE_COBRANCA AS numeric), CAST(:ID_SECAO_COMERCIAL AS numeric), CAST(:PESO AS numeric),\n"
    "  CAST(:QUANTIDADE_PREVISTA AS numeric), CAST(:SEQUENCIAL_ITEM_PEDIDO AS numeric),\n"
    "  CAST(:ID_CAMPANHA_FIFO AS numeric)) PPL"};

// The database function takes its arguments by position, so their order in kPrecoTabelaPPL must
// match its signature. The casts give each argument a type even when it is bound as null. The
// resulting fields are whatever the function returns, since the select takes PPL.*.
void preparaPrecoTabelaPPL(db::Query& ppl) {
    ppl.name = "Q_PPL_TABELA_PRECO";
    ppl.sql() = kPrecoTabelaPPL.text();
}

// One parameter fills both the unit price and the minimum price, so the two are equal afterwards,
// while the table price has its own parameter. The write goes straight to the table, so a line
// query that is already open shows the old prices until it is read again.
const db::Statement kAtualizaPrecoMinimoItem{
    "order_lines.atualiza_preco_minimo_item",
    "/*PRG#270*/\n"
    "UPDATE ORDAX_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = :PRECO_MINIMO,\n"
    "       PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_TABELA = :PRECO_MINIMO_TABELA,\n"
    "       VALOR_UNITARIO_MINIMO = :PRECO_MINIMO\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"};

namespace {

// Lists the store columns with a prefix on each: for three stores and "D." it gives
// "D.QUANTIDADE_1, D.QUANTIDADE_2, D.QUANTIDADE_3". An empty prefix gives the insert's column list
// and ":" its parameters. Both come from this one loop, so names and values stay in the same
// order.
std::string colunasLojas(const char* prefixo) {
    std::string s;
    // Counts from 1 to match the column names. The comma goes before each item but the first, so
    // none is left at the end.
    for (int i = 1; i <= kLojasDistribuicao; ++i)
        s += std::string(i > 1 ? ", " : "") + prefixo + "QUANTIDADE_" + std::to_string(i);
    return s;
}

// Gives "QUANTIDADE_1 = :QUANTIDADE_1, ..." for the update half of the upsert. It uses the same
// parameters as the VALUES list, so both halves store the same quantities.
std::string alteraLojas() {
    std::string s;
    for (int i = 1; i <= kLojasDistribuicao; ++i) {
        const std::string c = "QUANTIDADE_" + std::to_string(i);
        s += std::string(i > 1 ? ", " : "") + c + " = :" + c;
    }
    return s;
}

}  // namespace

// The left join keeps lines that have no distribution yet, with null store quantities, so they can
// be filled in. Both keys are read from the order line and not from the distribution row, so they
// are present for such lines too, and the upsert needs them.
const db::Statement kItemDistribuicaoRede{
    "order_lines.distribuicao_rede",
    "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO AS NOME, "
    "IP.QUANTIDADE,\n       " +
        colunasLojas("D.") +
        "\n  FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
        "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN ORDAX_VEN.PEDIDO_DISTRIBUICAO_REDE D ON D.SEQUENCIAL_ITEM_PEDIDO = "
        "IP.SEQUENCIAL_ITEM_PEDIDO\n"
        " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"};

// Has to be an upsert because an edited row may or may not have a stored distribution. The first
// save inserts it, and a later one meets the conflict on SEQUENCIAL_ITEM_PEDIDO and updates only
// the store quantities; the client codes in the same table are left as they are.
const db::Statement kAlteraDistribuicaoRede{
    "order_lines.altera_distribuicao_rede",
    "INSERT INTO ORDAX_VEN.PEDIDO_DISTRIBUICAO_REDE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, " +
        colunasLojas("") + ")\nVALUES (:OLD_SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PEDIDO, " + colunasLojas(":") +
        ")\nON CONFLICT (SEQUENCIAL_ITEM_PEDIDO) DO UPDATE SET " + alteraLojas()};

// Sets only the modify statement, since the rows are the order's lines and this dataset is not
// meant to add or remove them. Creating a missing distribution row is covered by the upsert
// itself.
void preparaItemDistribuicaoRede(db::Query& distribuicao, db::UpdateSql& atualizacao) {
    distribuicao.name = "Q_ItemDistribuicaoRede";
    distribuicao.sql() = kItemDistribuicaoRede.text();
    distribuicao.setCachedUpdates(true);
    distribuicao.setUpdateObject(&atualizacao);
    atualizacao.modifySql = kAlteraDistribuicaoRede.text();
}

// The line's shipped state, its product and its lots: no row for a line that is gone.
const db::Statement kLotesDoItem{
    "order_lines.lotes_do_item",
    "SELECT IP.EXPEDIDO, concat(P.CODIGO_PRODUTO, ' - ', P.DESCRICAO) AS DESCRICAO,\n"
    "       COUNT(IPL.SEQUENCIAL_ITEM_PEDIDO_LOTE) AS TEM_ITEM_LOTE\n"
    "  FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
    "  LEFT JOIN ORDAX_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
    "  JOIN ORDAX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :item\n"
    " GROUP BY concat(P.CODIGO_PRODUTO, ' - ', P.DESCRICAO), IP.EXPEDIDO"};

// An order without an origin gives no row, while an origin whose flag is null gives 0, so a reader
// has to handle both forms of absence.
const db::Statement kOrigemDistribuicaoRede{
    "order_lines.origem_distribuicao_rede",
    "SELECT COALESCE(O.DISTRIBUICAO_REDE, 0) AS DISTRIBUICAO_REDE\n"
    "  FROM ORDAX_VEN.PEDIDO P JOIN ORDAX_VEN.PEDIDO O ON O.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO_ORIGEM\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :pedido"};

const db::Statement kFilhosDistribuicao{
    "order_lines.filhos_distribuicao",
    "SELECT 1 FROM ORDAX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :pedido LIMIT 1"};

// The order row is locked while a line is counted and written, so two clerks adding lines to one
// order take turns at its line limits.
const db::Statement kTravaPedidoItens{
    "order_lines.trava_pedido_itens",
    "SELECT /*PRG#270*/ 1 FROM ORDAX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido FOR UPDATE"};

// Counts the other lines and adds one for the line being written, so a fifth line gives 5 whether
// it is new or already stored. To enforce a limit, take the lock of kTravaPedidoItens first in the
// same transaction; the lock ends with the transaction, so the write has to happen inside it too.
// The line's key must not be null: the comparison would then reject every row and the result would
// be 1.
const db::Statement kQuantidadeItensNota{
    "order_lines.quantidade_itens_nota",
    "select /*PRG#270*/ count(1) + 1 quantidade_itens from ordax_ven.item_pedido\n"
    " where sequencial_pedido = :sequencial_pedido and sequencial_item_pedido <> :sequencial_item_pedido"};

// Tests for recorded lots and not for the line's EXPEDIDO flag; no row means there are none.
const db::Statement kVerificaExpedicao{
    "order_lines.verifica_expedicao",
    "SELECT /*PRG#270*/ 1 FROM ORDAX_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido "
    "LIMIT 1"};

// The representative is linked to product lines and not to products, so the product's code is
// first resolved to its line. No row means the representative does not have that line.
const db::Statement kLinhaRepresentante{
    "order_lines.linha_representante",
    "select /*PRG#270*/ l.* from ordax_ven.produto p\n"
    "  join ordax_ven.linha_representante l on l.sequencial_linha = p.sequencial_linha\n"
    " where l.codigo_representante = :codigo_representante and p.codigo_produto = :codigo_produto limit 1"};

// A product without a material row is still found (its material type then counts as none).
const db::Statement kProdutoMaterial{
    "order_lines.produto_material",
    "SELECT /*PRG#270*/ P.SEQUENCIAL_PRODUTO SEQUENCIAL, P.PESO_LIQUIDO, M.TIPO_MATERIAL\n"
    "  FROM ORDAX_VEN.PRODUTO P LEFT JOIN ORDAX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    " WHERE P.CODIGO_PRODUTO = :codigo_produto"};

// Calls the same database function as QUANTIDADE_ITEM_FATOR in kItensPedido, so a quantity that is
// not stored yet can be given the factor a stored line would get.
const db::Statement kCalculaFator{
    "order_lines.calcula_fator",
    "select /*PRG#270*/ ordax_ven.pkg_item_preco__calcula_fator(:sequencial_tabela_preco, :sequencial_produto, "
    ":quantidade) quantidade_fator"};

// The inner join gives no row for a representative without a commission type.
const db::Statement kTipoComissao{
    "order_lines.tipo_comissao",
    "select /*PRG#270*/ t.composicao from ordax_fin.tipo_comissao t\n"
    "  join ordax_fin.representante r on r.id_tipo_comissao = t.id_tipo_comissao\n"
    " where r.codigo_representante = :codigo_representante"};

const db::Statement kValorUnitarioTabela{
    "order_lines.valor_unitario_tabela",
    "SELECT /*PRG#270*/ ORDAX_VEN.PKG_TABELA_PRECO__VALOR_UNITARIO_TABELA(:tabela, :produto, :linha, :condicao, "
    ":cliente, :regiao) valor_tabela"};

// Only tests that the product is listed in the price table; it does not return the price.
const db::Statement kProdutoNaTabela{
    "order_lines.produto_na_tabela",
    "select /*PRG#270*/ 1 from ordax_ven.item_preco\n"
    " where sequencial_produto = :sequencial_produto and sequencial_tabela_preco = :sequencial_tabela_preco limit 1"};

// Counts the lot's key and not the rows: the left join gives a line without lots one row of nulls,
// which count(*) would report as 1 instead of 0. A line that does not exist gives no row, because
// of the GROUP BY.
const db::Statement kExpedicaoItem{
    "order_lines.expedicao_item",
    "select /*PRG#270*/ ip.expedido, ip.quantidade_expedido, ip.quantidade_peso,\n"
    "       count(ipl.sequencial_item_pedido_lote) tem_item_lote\n"
    "  from ordax_ven.item_pedido ip\n"
    "  left join ordax_ven.item_pedido_lote ipl on ipl.sequencial_item_pedido = ip.sequencial_item_pedido\n"
    " where ip.sequencial_item_pedido = :sequencial_item_pedido\n"
    " group by ip.expedido, ip.quantidade_expedido, ip.quantidade_peso"};

// Cuts after the fourth decimal without rounding: 1.23456 becomes 1.2345 and -1.23456 becomes
// -1.2345. The cast to numeric makes the cut in decimal arithmetic.
const db::Statement kValorTruncado{"order_lines.valor_truncado",
                                   "select /*PRG#270*/ trunc(CAST(:valor AS numeric), 4) valor"};

const db::Statement kSequencialProduto{
    "order_lines.sequencial_produto",
    "SELECT /*PRG#270*/ SEQUENCIAL_PRODUTO FROM ORDAX_VEN.PRODUTO WHERE CODIGO_PRODUTO = :codigo_produto"};

// Serves as a check as well as a lookup: the unit's description comes back only if the product's
// material has a conversion to that unit. An unknown product, an unknown unit and a missing
// conversion all give no row.
const db::Statement kUnidadeConversao{
    "order_lines.unidade_conversao",
    "SELECT /*PRG#270*/ U.DESCRICAO\n"
    "  FROM ORDAX_MAT.UNIDADE_MEDIDA U, ORDAX_MAT.CONVERSAO_UNIDADE C, ORDAX_VEN.PRODUTO P\n"
    " WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO AND C.UNIDADE_MEDIDA_CONVERSAO = :unidade\n"
    "   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND P.CODIGO_PRODUTO = :codigo_produto\n"
    " LIMIT 1"};

// The order is looked up as a member, through ITEM_DISTRIBUICAO_PEDIDO, while the note is searched
// by the distribution's own order, D.SEQUENCIAL_PEDIDO. The two counts are separate subqueries, so
// the note join cannot inflate the first one.
const db::Statement kAgrupamentoPlataforma{
    "order_lines.agrupamento_plataforma",
    "SELECT /*PRG#270*/\n"
    "  (SELECT COUNT(*) FROM ORDAX_VEN.DISTRIBUICAO_PEDIDO D\n"
    "     JOIN ORDAX_VEN.ITEM_DISTRIBUICAO_PEDIDO I ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
    "    WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido) TEM_DISTRIBUICAO,\n"
    "  (SELECT COUNT(*) FROM ORDAX_VEN.DISTRIBUICAO_PEDIDO D\n"
    "     JOIN ORDAX_VEN.ITEM_DISTRIBUICAO_PEDIDO I ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
    "     LEFT JOIN ORDAX_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
    "    WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido AND COALESCE(N.SITUACAO, 'X') <> 'C') TEM_NOTA"};

// Tests the opposite role to kAgrupamentoPlataforma: here the order is the distribution's own
// order and not one of its members.
const db::Statement kPedidoAgrupado{
    "order_lines.pedido_agrupado",
    "SELECT /*PRG#270*/ 1 FROM ORDAX_VEN.DISTRIBUICAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido LIMIT 1"};

const db::Statement kSituacaoPedido{
    "order_lines.situacao_pedido",
    "SELECT /*PRG#270*/ P.SITUACAO FROM ORDAX_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :sequencial_pedido"};

// The weight comes before the quantity in the argument list, with a fixed 0 between them, so the
// two are easy to swap.
const db::Statement kPesoBrutoRefaturar{
    "order_lines.peso_bruto_refaturar",
    " SELECT /*PRG#270*/ ordax_ven.peso_bruto_produto(:p_sequencial_produto,:p_peso_refaturar,0,"
    ":p_quantidade_refaturar) qtde_peso_bruto "};

// Creates the distribution row of a line and copies the fifty client codes from the order's other
// line with the lowest key, so a given store column means the same client on both lines. The
// one-row source X with a left join ensures that a row is inserted even when no other line has
// one; the codes are then null. Store quantities are not copied. A line that already has a row
// keeps it untouched.
const db::Statement kDistribuicaoItem{
    "order_lines.distribuicao_item",
    "INSERT /*PRG#270*/ INTO ORDAX_VEN.PEDIDO_DISTRIBUICAO_REDE\n"
    "  (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, codigo_cliente_1, codigo_cliente_2, codigo_cliente_3, codigo_cliente_4, codigo_cliente_5, codigo_cliente_6, codigo_cliente_7, codigo_cliente_8, codigo_cliente_9, codigo_cliente_10, codigo_cliente_11, codigo_cliente_12, codigo_cliente_13, codigo_cliente_14, codigo_cliente_15, codigo_cliente_16, codigo_cliente_17, codigo_cliente_18, codigo_cliente_19, codigo_cliente_20, codigo_cliente_21, codigo_cliente_22, codigo_cliente_23, codigo_cliente_24, codigo_cliente_25, codigo_cliente_26, codigo_cliente_27, codigo_cliente_28, codigo_cliente_29, codigo_cliente_30, codigo_cliente_31, codigo_cliente_32, codigo_cliente_33, codigo_cliente_34, codigo_cliente_35, codigo_cliente_36, codigo_cliente_37, codigo_cliente_38, codigo_cliente_39, codigo_cliente_40, codigo_cliente_41, codigo_cliente_42, codigo_cliente_43, codigo_cliente_44, codigo_cliente_45, codigo_cliente_46, codigo_cliente_47, codigo_cliente_48, codigo_cliente_49, codigo_cliente_50)\n"
    "SELECT nextval('ordax_ven.sq_pedido_distribuicao_rede'), CAST(:sequencial_item_pedido AS numeric),\n"
    "       CAST(:sequencial_pedido AS numeric), o.codigo_cliente_1, o.codigo_cliente_2, o.codigo_cliente_3, o.codigo_cliente_4, o.codigo_cliente_5, o.codigo_cliente_6, o.codigo_cliente_7, o.codigo_cliente_8, o.codigo_cliente_9, o.codigo_cliente_10, o.codigo_cliente_11, o.codigo_cliente_12, o.codigo_cliente_13, o.codigo_cliente_14, o.codigo_cliente_15, o.codigo_cliente_16, o.codigo_cliente_17, o.codigo_cliente_18, o.codigo_cliente_19, o.codigo_cliente_20, o.codigo_cliente_21, o.codigo_cliente_22, o.codigo_cliente_23, o.codigo_cliente_24, o.codigo_cliente_25, o.codigo_cliente_26, o.codigo_cliente_27, o.codigo_cliente_28, o.codigo_cliente_29, o.codigo_cliente_30, o.codigo_cliente_31, o.codigo_cliente_32, o.codigo_cliente_33, o.codigo_cliente_34, o.codigo_cliente_35, o.codigo_cliente_36, o.codigo_cliente_37, o.codigo_cliente_38, o.codigo_cliente_39, o.codigo_cliente_40, o.codigo_cliente_41, o.codigo_cliente_42, o.codigo_cliente_43, o.codigo_cliente_44, o.codigo_cliente_45, o.codigo_cliente_46, o.codigo_cliente_47, o.codigo_cliente_48, o.codigo_cliente_49, o.codigo_cliente_50\n"
    "  FROM (SELECT 1) X\n"
    "  LEFT JOIN LATERAL (SELECT * FROM ORDAX_VEN.PEDIDO_DISTRIBUICAO_REDE R\n"
    "                      WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
    "                        AND R.SEQUENCIAL_ITEM_PEDIDO <> :sequencial_item_pedido\n"
    "                      ORDER BY R.SEQUENCIAL_ITEM_PEDIDO LIMIT 1) O ON TRUE\n"
    "ON CONFLICT (SEQUENCIAL_ITEM_PEDIDO) DO NOTHING"};

// Removes all export rows of the line; a line that has none is not an error.
const db::Statement kExcluiExportacaoItem{
    "order_lines.exclui_exportacao_item",
    "delete /*PRG#270*/ from ordax_ven.item_pedido_exportacao where sequencial_item_pedido = :sequencial_item_pedido "};

// The client codes removed with this row survive only in the rows of the order's other lines, from
// which kDistribuicaoItem copies them.
const db::Statement kExcluiDistribuicaoItem{
    "order_lines.exclui_distribuicao_item",
    "DELETE /*PRG#270*/ FROM ORDAX_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido"};

}  // namespace ordax::order_lines
