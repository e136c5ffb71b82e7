/*
 * Decides from plain values which boxes of an order line's editor are open, converts unit codes,
 * multiplies the billing total, and holds the SQL the editor reads its settings with. The
 * functions keep no state and touch neither window nor database, so the settings have to be read
 * first and passed in. The answer of permiteAlterarFormaExpedicao is the second argument of
 * habilitaFormaExpedicao. The statements are constants, and their named parameters are cast to
 * numeric inside the SQL.
 */
#include "order_lines/core/regras_item_pedido_editor.h"

namespace ordax::order_lines {

// The first matching state wins: a closed or generated order is locked even when it also
// re-invoices. Each branch sets just the optionals it decides; the unset ones leave their boxes
// untouched.
TravasItem travasItem(const EntradaTravasItem& e) {
    TravasItem t;
    if (e.fechado || e.gerado) {
        t.produto = t.tipoUnidade = t.formaExpedicao = false;
        t.quantidade = false;
        t.precoUnitario = false;
        t.painelRefaturamento = false;
        t.botoesExportacao = false;
        return t;
    }
    if (e.refaturamento) {
        t.produto = t.tipoUnidade = t.formaExpedicao = false;
        // A re-invoiced kilo line without the quantity lock opens both quantities, and with it
        // closes both. A line in units leaves quantidadeExpedida unset.
        t.painelRefaturamento = e.linhaEmQuilos;
        t.quantidade = !e.travaQtdeRefaturado;
        if (t.painelRefaturamento) t.quantidadeExpedida = !e.travaQtdeRefaturado;
        return t;
    }
    t.produto = t.tipoUnidade = true;
    t.quantidade = true;
    t.formaExpedicao = !e.processoSimplificado;
    t.painelRefaturamento = false;
    t.botoesExportacao = true;
    return t;
}

bool edicaoDeBoletim(const std::string& origem, const std::string& situacaoPed) {
    return origem == "BO" && situacaoPed != "Faturado";
}

bool permiteAlterarFormaExpedicao(int parametroBloqueia, bool usuarioLiberado, int pedidoBloqueia) {
    // With the company lock at 1 the order's own lock is not consulted, so a listed user may
    // change the mode even when pedidoBloqueia is 1.
    if (parametroBloqueia == 1) return usuarioLiberado;
    return pedidoBloqueia == 0;
}

bool habilitaFormaExpedicao(bool processoSimplificado, bool permiteAlterar) {
    return !processoSimplificado && permiteAlterar;
}

std::string unidadeMedidaItem(bool insercao, const std::string& tipoUnidadeMedida) {
    if (insercao) return "UN";
    // Whatever is not "U" gives "KG", an empty type included.
    return tipoUnidadeMedida != "U" ? "KG" : "UN";
}

std::string tipoUnidadeGravado(const std::string& tipoUnidadeMedida) {
    // A value already in stored form passes through, so a second call changes nothing: "KG"
    // becomes "P" and "P" stays "P".
    if (tipoUnidadeMedida == "UN") return "U";
    if (tipoUnidadeMedida == "KG") return "P";
    return tipoUnidadeMedida;
}

double valorTotalFaturamento(std::optional<double> quantidade, std::optional<double> valorUnitario) {
    return quantidade.value_or(0) * valorUnitario.value_or(0);
}

// The EXISTS tests the warehouse's company, not the company of the parameters row, so another
// company's row can answer. The ORDER BY settles which row wins when several qualify.
const db::Statement kAlmoxarifadoPadraoItem{
    "order_lines.almoxarifado_padrao_item",
    "SELECT /*PRG# 271*/ P.ALMOXARIFADO_PADRAO\n"
    "  FROM ORDAX_VEN.PARAMETROS P\n"
    " WHERE EXISTS (SELECT 1 FROM ORDAX_MAT.V_ALMOXARIFADO A\n"
    "                WHERE A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO\n"
    "                  AND A.CODIGO_EMPRESA = CAST(:empresa AS numeric))\n"
    " ORDER BY P.CODIGO_EMPRESA\n"
    " LIMIT 1"};

const db::Statement kFuncionarioItemPedido{
    "order_lines.funcionario_item_pedido",
    "SELECT /*PRG# 271*/ F.PERMITE_VISUALIZAR_COMISSAO, F.MODO_ALTERACAO_COMISSAO, F.PERMITE_DESATIVAR_VALIDACAO,\n"
    "       F.VISUALIZA_CRITERIO_EXPEDICAO\n"
    "  FROM ORDAX_RH.FUNCIONARIO F\n"
    " WHERE UPPER(F.USERNAME) = ORDAX.USUARIO_BANCO()\n"
    " LIMIT 1"};

const db::Statement kParametrosItemPedido{
    "order_lines.parametros_item_pedido",
    "SELECT /*PRG# 271*/ P.HABILITA_CRITERIO_FATURAMENTO, P.BLOQUEIA_FORMA_EXPEDICAO\n"
    "  FROM ORDAX_VEN.PARAMETROS P\n"
    " WHERE P.CODIGO_EMPRESA = CAST(:empresa AS numeric)"};

const db::Statement kUsuarioFormaExpedicao{
    "order_lines.usuario_forma_expedicao",
    "SELECT /*PRG# 271*/ 1\n"
    "  FROM ORDAX_VEN.USUARIO_FORMA_EXPEDICAO U\n"
    " WHERE UPPER(U.USUARIO) = UPPER(ORDAX.USUARIO_BANCO())\n"
    "   AND U.CODIGO_EMPRESA = CAST(:empresa AS numeric)\n"
    " LIMIT 1"};

const db::Statement kPedidoRefaturadoDevolucao{
    "order_lines.pedido_refaturado_devolucao",
    "SELECT /*PRG# 271*/ 1\n"
    "  FROM ORDAX_VEN.DEVOLUCAO_PEDIDO_REFATURADO DPR\n"
    "  JOIN ORDAX_VEN.DEVOLUCAO_PEDIDO DP ON DP.ID_DEVOLUCAO_PEDIDO = DPR.ID_DEVOLUCAO_PEDIDO\n"
    " WHERE DPR.SEQUENCIAL_PEDIDO = CAST(:pedido AS numeric)\n"
    " LIMIT 1"};

// The left joins keep the order's row when the representative, commission type or parameters are
// absent; their columns then come back null. CFG has no key to the order, hence the join on TRUE.
const db::Statement kComissaoPedidoItem{
    "order_lines.comissao_pedido_item",
    "SELECT /*PRG# 271*/ CFG.UTILIZA_COMISSAO_PEDIDO, R.ID_TIPO_COMISSAO, TC.COMPOSICAO,\n"
    "       PAR.ALTERA_COMISSAO_ITEM_PEDIDO\n"
    "  FROM ORDAX_VEN.PEDIDO P\n"
    "  LEFT JOIN ORDAX_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "  LEFT JOIN ORDAX_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
    "  LEFT JOIN ORDAX_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "  LEFT JOIN (SELECT C.UTILIZA_COMISSAO_PEDIDO FROM ORDAX.CONFIG_ORDAX C LIMIT 1) CFG ON TRUE\n"
    " WHERE P.SEQUENCIAL_PEDIDO = CAST(:pedido AS numeric)"};

const db::Statement kPesquisaProdutoFaturamento{
    "order_lines.pesquisa_produto_faturamento",
    "SELECT /*PRG# 271*/ DESCRICAO AS \"Descrição\", CODIGO_PRODUTO AS \"Cod. Produto\"\n"
    "  FROM ORDAX_VEN.PRODUTO\n"
    " ORDER BY DESCRICAO"};

// The product code is bound, not pasted into the text.
const db::Statement kPesquisaUnidadeFaturamento{
    "order_lines.pesquisa_unidade_faturamento",
    "SELECT /*PRG# 271*/ U.DESCRICAO AS \"Descrição\", U.CODIGO_UNIDADE_MEDIDA AS \"Código\"\n"
    "  FROM ORDAX_MAT.UNIDADE_MEDIDA U\n"
    "  JOIN ORDAX_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA\n"
    "  JOIN ORDAX_VEN.PRODUTO P ON P.CODIGO_MATERIAL = C.CODIGO_MATERIAL\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:codigo_produto AS numeric)"};

}  // namespace ordax::order_lines
