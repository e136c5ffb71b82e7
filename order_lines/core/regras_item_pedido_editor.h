#pragma once
// The line editor's decisions that need no window: which boxes the order's state locks, when a
// re-invoicing order keeps "&Novo" off, who may change a line's shipping mode, the unit family a
// line is entered in; and the statements the editor reads its settings and billing boxes with.
#include <optional>
#include <string>

#include "platform/db/statement.h"

namespace ordax::order_lines {

// What the locks read: the header, the order's origin and returns, the line.
struct EntradaTravasItem {
    bool fechado = false;              // the header's FECHADO is 1
    bool gerado = false;               // the header's SEQUENCIAL_PEDIDO_ORIGEM is set
    bool refaturamento = false;        // the order re-invoices a return, or the list came from "BO"
    bool linhaEmQuilos = false;        // the line's TIPO_UNIDADE_MEDIDA is "P"
    bool travaQtdeRefaturado = false;  // the line's TRAVA_QTDE_ITEM_REFATURADO is 1
    bool processoSimplificado = false; // the list's simplified manual shipping
};

// Enabled (true), disabled (false), or left as it is (nullopt); the re-invoicing panel shown or not.
struct TravasItem {
    bool produto = true;         // product box and its button
    bool tipoUnidade = true;     // unit-type radio
    bool formaExpedicao = true;  // shipping-mode radio
    std::optional<bool> quantidade;
    std::optional<bool> precoUnitario;
    bool painelRefaturamento = false;  // the shipped-quantity box of a re-invoiced kilo line
    std::optional<bool> quantidadeExpedida;
    std::optional<bool> botoesExportacao;
};

// A closed or generated order locks the line's product, unit, shipping mode, quantity and price; a
// re-invoicing order keeps product, unit and shipping mode and lets a kilo line show its shipped
// quantity (both quantities locked when the line says so); any other order frees the line.
TravasItem travasItem(const EntradaTravasItem& e);

// A re-invoicing bulletin's order not invoiced yet takes no new line from the editor, only the
// save; otherwise whether the order may be changed decides.
bool edicaoDeBoletim(const std::string& origem, const std::string& situacaoPed);

// The shipping mode may be changed: where the company locks it, only by a user listed for the
// company; elsewhere unless the order itself locks it.
bool permiteAlterarFormaExpedicao(int parametroBloqueia, bool usuarioLiberado, int pedidoBloqueia);
// The shipping-mode radio is enabled: never under the simplified manual shipping, else as above.
bool habilitaFormaExpedicao(bool processoSimplificado, bool permiteAlterar);

// The unit family of a line: "UN" for a new line, else "KG" unless the line is in units ("U").
std::string unidadeMedidaItem(bool insercao, const std::string& tipoUnidadeMedida);
// The stored unit type of a shown one ("UN" is "U", "KG" is "P"; any other stays).
std::string tipoUnidadeGravado(const std::string& tipoUnidadeMedida);

// The billing total: quantity times unit value, unrounded; an empty part counts 0.
double valorTotalFaturamento(std::optional<double> quantidade, std::optional<double> valorUnitario);

// --- statements of the line editor (named parameters as written) ---
// The company's default warehouse (ALMOXARIFADO_PADRAO) of the first parameters row whose warehouse
// belongs to the company: empresa.
extern const db::Statement kAlmoxarifadoPadraoItem;
// The connected user's line rights and tabs (PERMITE_VISUALIZAR_COMISSAO, MODO_ALTERACAO_COMISSAO,
// PERMITE_DESATIVAR_VALIDACAO, VISUALIZA_CRITERIO_EXPEDICAO).
extern const db::Statement kFuncionarioItemPedido;
// The company's billing criterion and shipping-mode lock (HABILITA_CRITERIO_FATURAMENTO,
// BLOQUEIA_FORMA_EXPEDICAO): empresa.
extern const db::Statement kParametrosItemPedido;
// A row when the connected user may change the shipping mode in the company: empresa.
extern const db::Statement kUsuarioFormaExpedicao;
// A row when the order re-invoices a returned order: pedido.
extern const db::Statement kPedidoRefaturadoDevolucao;
// The order's commission parameters (UTILIZA_COMISSAO_PEDIDO, ID_TIPO_COMISSAO, COMPOSICAO,
// ALTERA_COMISSAO_ITEM_PEDIDO) through the saved order: pedido.
extern const db::Statement kComissaoPedidoItem;
// The billing product lookup: every product by description.
extern const db::Statement kPesquisaProdutoFaturamento;
// The billing unit lookup: the units the product converts to: codigo_produto.
extern const db::Statement kPesquisaUnidadeFaturamento;

}  // namespace ordax::order_lines
