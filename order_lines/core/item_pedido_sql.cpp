#include "order_lines/core/item_pedido_sql.h"

namespace ordax::order_lines {

namespace {

// Every line with its value in the order's currency, the lot count of the line as EXPEDIDO, and
// over the lines not cancelled the order's total value and quantity.
const char* const kItensPedido =
    "/*PRG#270*/\n"
    "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO,\n"
    "       PR.DESCRICAO AS NOME, IP.ROTULO, IP.TIPO_UNIDADE_MEDIDA,\n"
    "       CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'P' THEN COALESCE(PR.CODIGO_UNIDADE_PESO, 'KG')\n"
    "            ELSE PR.CODIGO_UNIDADE_MEDIDA END AS DESC_UNIDADE,\n"
    "       IP.QUANTIDADE, IP.QUANTIDADE_ORIGINAL, IP.QUANTIDADE_CORTE, IP.QUANTIDADE_PESO,\n"
    "       IP.QUANTIDADE_PESO_BRUTO, IP.QUANTIDADE_EXPEDIDO, IP.PESO_MEDIO_ESTOQUE, IP.VALOR_UNITARIO,\n"
    "       IP.VALOR_UNITARIO_TABELA, IP.COMISSAO, IP.CODIGO_ITEM_PEDIDO_CLIENTE, IP.CODIGO_PRODUTO_CLIENTE,\n"
    "       IP.QUANTIDADE_AUXILIAR, IP.OBSERVACAO, IP.NUMERO_DRAWNBACK, IP.SEQUENCIAL_TABELA_PRECO,\n"
    "       IP.ID_CAMPANHA_FIFO, TP.NUMERO_TABELA, TP.DESCRICAO AS DESCRICAO_TABELA,\n"
    "       (SELECT COUNT(*) FROM ORDAX_VEN.ITEM_PEDIDO_LOTE L\n"
    "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO) AS EXPEDIDO,\n"
    "       V.VALOR_TOTAL,\n"
    "       SUM(CASE WHEN COALESCE(IP.ROTULO, ' ') <> 'CANCELADO' THEN V.VALOR_TOTAL ELSE 0 END) OVER ()\n"
    "         AS VALOR_TOTAL_GERAL_PEDIDO,\n"
    "       SUM(CASE WHEN COALESCE(IP.ROTULO, ' ') <> 'CANCELADO'\n"
    "                THEN ORDAX_VEN.PKG_ITEM_PRECO__CALCULA_FATOR(P.SEQUENCIAL_TABELA_PRECO, "
    "IP.SEQUENCIAL_PRODUTO,\n"
    "                       IP.QUANTIDADE) ELSE 0 END) OVER () AS TOTAL_QUANTIDADE_ITEM,\n"
    "       CAST(NULL AS numeric) AS UNIDADES_VENDIDAS, CAST(NULL AS numeric) AS PRECO_MINIMO,\n"
    "       CAST(NULL AS numeric) AS LIMITE_CREDITO_CLIENTE\n"
    "  FROM ORDAX_VEN.ITEM_PEDIDO IP\n"
    "  JOIN ORDAX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "  JOIN ORDAX_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN ORDAX_VEN.TABELA_PRECO TP\n"
    "    ON TP.SEQUENCIAL_TABELA_PRECO = COALESCE(IP.SEQUENCIAL_TABELA_PRECO, P.SEQUENCIAL_TABELA_PRECO)\n"
    "  CROSS JOIN ORDAX.CONFIG_ORDAX CFG\n"
    "  CROSS JOIN LATERAL (\n"
    "    SELECT ORDAX_VEN.PKG_ITEM_PEDIDO__CALCULAR_VALOR_TOTAL(IP.EXPEDIDO, IP.TIPO_UNIDADE_MEDIDA,\n"
    "             IP.QUANTIDADE_PESO, IP.VALOR_UNITARIO, IP.QUANTIDADE_EXPEDIDO, IP.QUANTIDADE,\n"
    "             IP.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,\n"
    "             CFG.CODIGO_PAIS_EMPRESA, NULLIF(CAST(:V_INDICE_DOLAR AS numeric), 0), "
    "CFG.MOEDA_ESTRANGEIRA1, 2)\n"
    "             AS VALOR_TOTAL) V\n"
    " WHERE IP.SEQUENCIAL_PEDIDO = :Sequencial_pedido\n"
    " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO";

const char* const kWhereItem = " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

}  // namespace

const db::Statement kItemPedido{"order_lines.itens_pedido", kItensPedido};

// The original quantity is the one of the line's insert and is never rewritten.
const db::Statement kAlteraItemPedido{
    "order_lines.altera_item_pedido",
    std::string("/*PRG#270*/\n"
                "UPDATE ORDAX_VEN.ITEM_PEDIDO SET\n"
                "  SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,\n"
                "  QUANTIDADE = :QUANTIDADE, QUANTIDADE_PESO = :QUANTIDADE_PESO,\n"
                "  QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,\n"
                "  VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,\n"
                "  ROTULO = :ROTULO, CODIGO_ITEM_PEDIDO_CLIENTE = :CODIGO_ITEM_PEDIDO_CLIENTE,\n"
                "  CODIGO_PRODUTO_CLIENTE = :CODIGO_PRODUTO_CLIENTE, QUANTIDADE_AUXILIAR = "
                ":QUANTIDADE_AUXILIAR,\n"
                "  OBSERVACAO = :OBSERVACAO, PESO_MEDIO_ESTOQUE = :PESO_MEDIO_ESTOQUE,\n"
                "  NUMERO_DRAWNBACK = :NUMERO_DRAWNBACK, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n") +
        kWhereItem};

const db::Statement kInsereItemPedido{
    "order_lines.insere_item_pedido",
    "/*PRG#270*/\n"
    "INSERT INTO ORDAX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,\n"
    "  TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, ROTULO,\n"
    "  SEQUENCIAL_TABELA_PRECO, COMISSAO)\n"
    "VALUES (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_PRODUTO, :TIPO_UNIDADE_MEDIDA,\n"
    "  :QUANTIDADE, :QUANTIDADE, :VALOR_UNITARIO, :VALOR_UNITARIO_TABELA, :ROTULO, :SEQUENCIAL_TABELA_PRECO,\n"
    "  :COMISSAO)"};

const db::Statement kExcluiItemPedido{"order_lines.exclui_item_pedido",
                                      std::string("/*PRG#270*/ DELETE FROM ORDAX_VEN.ITEM_PEDIDO") + kWhereItem};

std::string comComissao(const std::string& alteraItem) {
    // The commission joins the columns the statement already writes, so whatever the line
    // editor sets on a line is written with it.
    const std::string set = "SET\n";
    const size_t at = alteraItem.find(set);
    if (at == std::string::npos || alteraItem.find("COMISSAO = :COMISSAO") != std::string::npos) return alteraItem;
    std::string texto = alteraItem;
    texto.insert(at + set.size(), "  COMISSAO = :COMISSAO,\n");
    return texto;
}

const db::Statement kAlteraItemPedidoComissao{"order_lines.altera_item_pedido_comissao",
                                              comComissao(kAlteraItemPedido.text())};

void preparaItemPedido(db::Query& itens, db::UpdateSql& atualizacao) {
    itens.name = "Q_Item_Pedido";
    itens.sql() = kItemPedido.text();
    itens.setCachedUpdates(true);
    itens.setUpdateObject(&atualizacao);
    atualizacao.insertSql = kInsereItemPedido.text();
    atualizacao.modifySql = kAlteraItemPedido.text();
    atualizacao.deleteSql = kExcluiItemPedido.text();
}

const db::Statement kPeso{"order_lines.peso_pedido",
                          "SELECT ORDAX_VEN.CALCULA_PESO_ITENS_PEDIDO(CAST(:Sequencial_pedido AS numeric)) AS PESO_BRUTO"};

void preparaPeso(db::Query& peso) {
    peso.name = "Q_Peso";
    peso.sql() = kPeso.text();
}

namespace {

std::string colunasLojas(const char* prefixo) {
    std::string s;
    for (int i = 1; i <= kLojasDistribuicao; ++i)
        s += std::string(i > 1 ? ", " : "") + prefixo + "QUANTIDADE_" + std::to_string(i);
    return s;
}

std::string alteraLojas() {
    std::string s;
    for (int i = 1; i <= kLojasDistribuicao; ++i) {
        const std::string c = "QUANTIDADE_" + std::to_string(i);
        s += std::string(i > 1 ? ", " : "") + c + " = :" + c;
    }
    return s;
}

}  // namespace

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

const db::Statement kAlteraDistribuicaoRede{
    "order_lines.altera_distribuicao_rede",
    "INSERT INTO ORDAX_VEN.PEDIDO_DISTRIBUICAO_REDE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, " +
        colunasLojas("") + ")\nVALUES (:OLD_SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PEDIDO, " + colunasLojas(":") +
        ")\nON CONFLICT (SEQUENCIAL_ITEM_PEDIDO) DO UPDATE SET " + alteraLojas()};

void preparaItemDistribuicaoRede(db::Query& distribuicao, db::UpdateSql& atualizacao) {
    distribuicao.name = "Q_ItemDistribuicaoRede";
    distribuicao.sql() = kItemDistribuicaoRede.text();
    distribuicao.setCachedUpdates(true);
    distribuicao.setUpdateObject(&atualizacao);
    atualizacao.modifySql = kAlteraDistribuicaoRede.text();
}

const db::Statement kLotesDoItem{
    "order_lines.lotes_do_item",
    "SELECT COUNT(*) FROM ORDAX_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :item"};

const db::Statement kOrigemDistribuicaoRede{
    "order_lines.origem_distribuicao_rede",
    "SELECT COALESCE(O.DISTRIBUICAO_REDE, 0) AS DISTRIBUICAO_REDE\n"
    "  FROM ORDAX_VEN.PEDIDO P JOIN ORDAX_VEN.PEDIDO O ON O.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO_ORIGEM\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :pedido"};

const db::Statement kFilhosDistribuicao{
    "order_lines.filhos_distribuicao",
    "SELECT 1 FROM ORDAX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :pedido LIMIT 1"};

}  // namespace ordax::order_lines
