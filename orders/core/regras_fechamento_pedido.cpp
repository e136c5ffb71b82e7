/*
 * Decides what an order's close, reopen and enabling may do, and holds the SQL those actions run.
 * The functions are pure: they get values already read, and return a decision, a refusal text or
 * nothing, without touching the database or a window. Several statements supply the inputs of
 * those functions, such as the minimum of the charge species or the manifest's plate and seal. The
 * others change the order, its lines, its network distribution or its bulletin links, and their
 * sequence and transaction belong to the caller.
 */
#include "orders/core/regras_fechamento_pedido.h"

#include "platform/db/format.h"

namespace ordax::orders {

// The tests run from the widest exemption to the narrowest. A client with species of its own ends
// the check at once, whatever the total is.
DecisaoMinimo decideMinimoEspecie(const EntradaMinimoEspecie& e) {
    if (e.especiePagamentoCliente != 0) return DecisaoMinimo::NadaAVerificar;
    // A missing minimum or an order without lines leaves nothing to check only while no shipped
    // line lacks its quantity; with such a line the result is Atende instead of NadaAVerificar.
    if ((!e.temMinimo || !e.temItens) && e.itensExpedidosSemQuantidade == 0) return DecisaoMinimo::NadaAVerificar;
    // A shipped line without a shipped quantity keeps the minimum from refusing. Cents decide: a
    // total equal to the minimum reaches it whatever the binary forms of the two sums.
    const bool abaixo = e.temMinimo && e.pedidoMinimo - e.valorTotal > 0.000001;
    // A total below the minimum refuses only during a save or close; at other moments the answer
    // is Atende. With minimum 100.00 and total 99.99 the difference of 0.01 exceeds the tolerance,
    // so a save gives Abaixo, or AbaixoAoSair when the editor is being left.
    if (abaixo && e.itensExpedidosSemQuantidade == 0 && e.gravandoOuFechando)
        return e.sair ? DecisaoMinimo::AbaixoAoSair : DecisaoMinimo::Abaixo;
    return DecisaoMinimo::Atende;
}

// The flag aoSair goes with the AbaixoAoSair decision, as it turns the notice into a question to
// the user.
QString textoMinimoEspecie(double minimo, const QString& especie, bool aoSair) {
    QString texto = "O Valor do pedido está abaixo do valor mínimo ( " +
                    QString::fromStdString(db::formatNumber(minimo, "##,###,##0.00")) +
                    " ) para a Espécie Pagamento ( " + especie + " )!";
    if (aoSair) texto += "\nDeseja continuar digitando o pedido?";
    return texto;
}

// The first matching test wins, so a user without permission learns nothing of the order's other
// obstacles. Permission must be exactly 1, and the default 0 refuses.
std::optional<AvisoFechamento> recusaReabertura(const EntradaReabertura& e) {
    if (e.permiteReabrir != 1)
        return AvisoFechamento{"Atenção! Usuário sem permissão para Reabrir pedido. Verifique!", TipoAviso::Aviso};
    // A card order is held only once something was sent to the card operator; before that it may
    // reopen like any other.
    if (e.tipoEspecie == "CT" && e.cartaoEnviado)
        return AvisoFechamento{
            "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio "
            "de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!",
            TipoAviso::Erro};
    if (e.transferencia)
        return AvisoFechamento{"Operação não permitida! O Pedido " + e.numeroPedido +
                                   " é proveniente de uma transferência e não pode ser alterado nesta tela.",
                               TipoAviso::Erro};
    // The manifest holds the order only with both plate and seal: a plate alone still lets it
    // reopen. Orders that re-invoice a bulletin skip this test.
    if (!e.pedidoBoletim && e.romaneioComPlaca && e.romaneioComLacre)
        return AvisoFechamento{"Operação não permitida! O Pedido " + e.numeroPedido +
                                   " já teve seu romaneio encerrado ao receber o lacre.",
                               TipoAviso::Erro};
    return std::nullopt;
}

// The situation code alone decides; the text is only quoted in the message. Any other code, an
// empty one included, is not refused here.
std::optional<QString> recusaHabilitacaoPorSituacao(const std::string& situacaoSintegra,
                                                    const QString& textoSituacao) {
    if (situacaoSintegra != "B" && situacaoSintegra != "H" && situacaoSintegra != "F") return std::nullopt;
    return "Não é possivel Habilitar o pedido por que o pedido esta com a situação: " + textoSituacao;
}

// This constant and the statements below are visible to other files because the header declares
// them extern; a namespace-level const without such a declaration stays local to its file.
const char* const kSemPermissaoHabilitar = "Usuário sem permissão para Habilitar o Pedido";

// The comparison is with the exact label text, so rewording a label elsewhere would silence its
// notice. Other situations tell nothing.
std::optional<AvisoFechamento> avisoDistribuicaoRede(const QString& situacaoPed) {
    if (situacaoPed == "Pendente")
        return AvisoFechamento{
            "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no momento da "
            "aprovação a distribuição será gerada automativamente!",
            TipoAviso::Aviso};
    if (situacaoPed == "Cancelado")
        return AvisoFechamento{"Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.",
                               TipoAviso::Informacao};
    return std::nullopt;
}

// COUNT gives a row even for an order without lines. A null QUANTIDADE_EXPEDIDO does not match the
// = 0 test, so such a line is not counted.
const db::Statement kItensExpedidosSemQuantidade{
    "orders.itens_expedidos_sem_quantidade",
    "SELECT COUNT(*) FROM ORDAX_VEN.ITEM_PEDIDO\n"
    " WHERE SEQUENCIAL_PEDIDO = :pedido AND EXPEDIDO = 1 AND QUANTIDADE_EXPEDIDO = 0"};

// The minimum depends on the pair of species and representative; finding no row means there is no
// minimum, not a minimum of zero.
const db::Statement kPedidoMinimoEspecie{
    "orders.pedido_minimo_especie",
    "SELECT PEDIDO_MINIMO FROM ORDAX_FIN.ESPECIE_COBRANCA_REPRES\n"
    " WHERE ID_ESPECIE_COBRANCA = :especie AND CODIGO_REPRESENTANTE = :representante"};

// The order's lines go with the rows that hang on them (store quantities, export references).
const db::Statement kExcluiItensDoPedido{
    "orders.exclui_itens_do_pedido",
    "WITH D AS (DELETE FROM ORDAX_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_PEDIDO = :pedido),\n"
    "     E AS (DELETE FROM ORDAX_VEN.ITEM_PEDIDO_EXPORTACAO X\n"
    "            WHERE X.SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM ORDAX_VEN.ITEM_PEDIDO I\n"
    "                                                WHERE I.SEQUENCIAL_PEDIDO = :pedido))\n"
    "DELETE FROM ORDAX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido"};

// The package's validation: a refusal (up to 250 characters, as the caller holds it) ends the close
// with an application error carrying its text.
const db::Statement kValidaPedido{
    "orders.valida_pedido",
    "SELECT ORDAX.RAISE_APPLICATION_ERROR(-20001, SUBSTR(V.MOTIVO, 1, 250))\n"
    "  FROM (SELECT ORDAX_VEN.PKG_PEDIDO__VALIDAR_PEDIDO(:pedido) AS MOTIVO) V\n"
    " WHERE COALESCE(V.MOTIVO, '') <> ''"};

// Closing also clears the revalidation mark that kReabrePedido sets, so both columns have to
// change together.
const db::Statement kFechaPedido{
    "orders.fecha_pedido",
    "UPDATE ORDAX_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :pedido"};

// A SELECT run for the function's effect on the order, not for a figure to read.
const db::Statement kGeraDistribuicaoRede{"orders.gera_distribuicao_rede",
                                          "SELECT ORDAX_VEN.PKG_PEDIDO__GERA_PEDIDO_DISTRIBUICAO_REDE(:pedido)"};

// Takes back the cancellation along with the close, clearing its date and reason. Unlike
// kReabrePedido, it leaves REVALIDAR_PEDIDO as it is.
const db::Statement kReabrePedidoDistribuido{
    "orders.reabre_pedido_distribuido",
    "UPDATE ORDAX_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL, SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL,\n"
    "       FECHADO = 0\n"
    " WHERE SEQUENCIAL_PEDIDO = :pedido"};

const db::Statement kDesfazDistribuicaoRede{"orders.desfaz_distribuicao_rede",
                                            "SELECT ORDAX_VEN.PKG_PEDIDO__DESFAZ_PEDIDO_DISTRIB_REDE(:pedido)"};

// A plain reopen marks the order for a new validation in the same transaction.
const db::Statement kReabrePedido{
    "orders.reabre_pedido",
    "UPDATE ORDAX_VEN.PEDIDO SET FECHADO = 0, REVALIDAR_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :pedido"};

// The user comes from the database session, not from a parameter, so the caller cannot ask about
// someone else.
const db::Statement kPermiteReabrirPedido{
    "orders.permite_reabrir_pedido",
    "SELECT PERMITE_REABRIR_PEDIDO FROM ORDAX_RH.FUNCIONARIO WHERE USERNAME = ORDAX.USUARIO_BANCO()"};

// Supplies the type that recusaReabertura compares with "CT".
const db::Statement kTipoEspecieCobranca{
    "orders.tipo_especie_cobranca",
    "SELECT TIPO FROM ORDAX_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie"};

// The inner join returns no row for an order without a manifest, so the reader must take that as
// neither plate nor seal.
const db::Statement kRomaneioPlacaLacre{
    "orders.romaneio_placa_lacre",
    "SELECT R.PLACA_VEICULO, R.NUMERO_LACRE\n"
    "  FROM ORDAX_VEN.PEDIDO P JOIN ORDAX_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :pedido"};

// The latest bulletin the order re-invoices awaits its re-invoicing again, when the order has a
// line shipped from the bulletin.
const db::Statement kMarcaBoletimRefaturamento{
    "orders.marca_boletim_refaturamento",
    "UPDATE ORDAX_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 1\n"
    " WHERE ID_BOLETIM_OCORRENCIA_DEV =\n"
    "       (SELECT MAX(B.ID_BOLETIM_OCORRENCIA_DEV) FROM ORDAX_VEN.BOLETIM_PEDIDO_REFATURADO B\n"
    "         WHERE B.SEQUENCIAL_PEDIDO = :pedido\n"
    "           AND EXISTS (SELECT 1 FROM ORDAX_VEN.ITEM_PEDIDO I\n"
    "                        WHERE I.SEQUENCIAL_PEDIDO = :pedido AND I.MODO_EMBARQUE = 'B'))"};

// Asks about the user named in the parameter, whose surrounding blanks are trimmed; the next
// statement asks the same of the connected user.
const db::Statement kLiberaPedidoSemSintegra{
    "orders.libera_pedido_sem_sintegra",
    "SELECT LIBERA_PEDIDO_SEM_SINTEGRA FROM ORDAX_RH.FUNCIONARIO WHERE USERNAME = TRIM(:usuario)"};

const db::Statement kConectadoLiberaPedidoSemSintegra{
    "orders.conectado_libera_pedido_sem_sintegra",
    "SELECT LIBERA_PEDIDO_SEM_SINTEGRA FROM ORDAX_RH.FUNCIONARIO WHERE USERNAME = TRIM(ORDAX.USUARIO_BANCO())"};

// Removes only the order's links to bulletins; the bulletins and the order stay.
const db::Statement kExcluiBoletimPedido{
    "orders.exclui_boletim_pedido",
    "DELETE /*PRG# 8339*/ FROM ORDAX_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :pedido"};

// Deletes the header row alone: the lines and the bulletin links have their own statements,
// kExcluiItensDoPedido and kExcluiBoletimPedido.
const db::Statement kExcluiPedidoBoletim{"orders.exclui_pedido_boletim",
                                  "DELETE FROM ORDAX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido"};

}  // namespace ordax::orders
