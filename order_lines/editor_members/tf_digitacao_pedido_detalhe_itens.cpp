// The order editor's line members: the lines' open rule, the negotiated-mix group, the lot and
// store-distribution checks, and the add button of a new order. The line editor, the per-unit
// price variation and the distribution columns join them with the line screens.
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "order_lines/core/item_pedido_sql.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

using framework::base;

}  // namespace

TF_DigitacaoPedidoDetalhe::FormulariosItens TF_DigitacaoPedidoDetalhe::formulariosItens;

void TF_DigitacaoPedidoDetalhe::preparaConsultasItens() {
    order_lines::preparaItemPedido(Q_Item_Pedido, UpdQ_Item_Pedido);
    Q_UpdateItemPedido.name = "Q_UpdateItemPedido";
    order_lines::preparaPeso(Q_Peso);
    order_lines::preparaItemDistribuicaoRede(Q_ItemDistribuicaoRede, UPD_ItemDistribuicaoRede);
}

void TF_DigitacaoPedidoDetalhe::colunasLojasDistribuicao() {
    for (int i = 1; i <= order_lines::kLojasDistribuicao; ++i)
        cxGridDistribuicaoRede->addColumn(QStringLiteral("QUANTIDADE_%1").arg(i), QString::number(i), 60);
}

void TF_DigitacaoPedidoDetalhe::aplicaComissaoDosItens(bool alteraComissao) {
    // The modify statement as it stands; with commission editing it writes the commission too.
    vUpdateItemPedido = UpdQ_Item_Pedido.modifySql.text();
    UpdQ_Item_Pedido.modifySql.clear();
    if (alteraComissao) {
        Q_UpdateItemPedido.sql() = order_lines::comComissao(vUpdateItemPedido);
        UpdQ_Item_Pedido.modifySql = Q_UpdateItemPedido.sql().text();
    } else {
        UpdQ_Item_Pedido.modifySql = vUpdateItemPedido;
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen() {
    const db::Value pais = configuracao("CODIGO_PAIS_EMPRESA");
    if (!pais.isNull() && pais.asDouble() == 5860) {
        Q_Item_Pedido.paramByName("V_INDICE_DOLAR").setDouble(IndiceDolar);
    } else {
        Q_Item_Pedido.paramByName("V_INDICE_DOLAR").setDouble(0);
        IndiceDolar = 0;
    }
}

void TF_DigitacaoPedidoDetalhe::AtualizaGrupoMix() {
    const TF_DigitacaoPedido& l = lista();
    gbQtdeNegociadaMixProduto->setVisible(campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull() &&
                                          l.vExibirQtdeNegociadaMixProduto);
    const double prevista = campo("QUANTIDADE_PREVISTA").isNull() ? 0 : campo("QUANTIDADE_PREVISTA").asDouble();
    QuantidadePrevista_OK = !l.vExibirQtdeNegociadaMixProduto || prevista > 0;
    const bool aberto = campo("FECHADO").isNull() || campo("FECHADO").asDouble() != 1;
    edtQuantidadePrevista->setReadOnly(!aberto);
    B_Calcular->setEnabled(aberto && Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty());
    framework::setButtonTexts(B_FecharPedido, aberto ? QStringLiteral("&Fechar") : QStringLiteral("&Reabrir"),
                              B_FecharPedido->toolTip());
}

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit() {
    if (lista().vExibirQtdeNegociadaMixProduto) {
        if (!MainTable->editing()) MainTable->edit();
        const double prevista =
            campo("QUANTIDADE_PREVISTA").isNull() ? 0 : campo("QUANTIDADE_PREVISTA").asDouble();
        const double itens = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty() &&
                                     !Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").isNull()
                                 ? Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").asDouble()
                                 : 0;
        const double restante = std::round(prevista - itens);
        campo("RESTANTE_MIX_PRODUTO").setDouble(restante < 0 ? 0 : restante);
        QuantidadePrevista_OK = prevista > 0;
    }
    CalculaVariacaoUnidadeVendida();
}

bool TF_DigitacaoPedidoDetalhe::ItemExpedidoOuComLote(const QString& produto, double item) {
    const db::Row lotes = db::one(base(), order_lines::kLotesDoItem, {{"item", item}});
    if (lotes[0].asInt() == 0) return true;
    const QString codigo =
        Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty()
            ? QString::fromStdString(Q_Item_Pedido.fieldByName("CODIGO_PRODUTO").displayText())
            : QString();
    const QString descricao = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty()
                                  ? QString::fromStdString(Q_Item_Pedido.fieldByName("NOME").asString())
                                  : produto;
    ui::messageDlg("ATENÇÃO: O produto " + codigo + " - " + descricao +
                       " encontra-se em expedição! Não será possível realizar o corte de produtos.",
                   ui::DlgType::Information, ui::mbOK);
    return false;
}

bool TF_DigitacaoPedidoDetalhe::OrigemEhDistribuicaoRede() {
    if (campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) return false;
    const auto origem =
        db::atMostOne(base(), order_lines::kOrigemDistribuicaoRede, {{"pedido", campo("SEQUENCIAL_PEDIDO").value()}});
    return origem && (*origem)[0].asDouble() == 1;
}

bool TF_DigitacaoPedidoDetalhe::PedidoTemFilhosDistribuicao() {
    if (!campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) return false;
    if (campo("DISTRIBUICAO_REDE").isNull() || campo("DISTRIBUICAO_REDE").asDouble() != 1) return false;
    return db::atMostOne(base(), order_lines::kFilhosDistribuicao, {{"pedido", campo("SEQUENCIAL_PEDIDO").value()}})
        .has_value();
}

void TF_DigitacaoPedidoDetalhe::LiberaObservacoesDistribuicao() {
    if (!OrigemEhDistribuicaoRede()) return;
    for (ui::DBMemo* m : {DBMemo5, memoCorpoNota, memoExpedicao, memoFaturamento}) {
        m->setEnabled(true);
        m->setReadOnly(false);
    }
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick() {
    // A new order's header is saved before its first line; the line editor comes with the line
    // screens.
    if (MainTable->state() == db::DatasetState::Insert) {
        Grava();
        MainTable->edit();
    }
}

}  // namespace ordax::orders
