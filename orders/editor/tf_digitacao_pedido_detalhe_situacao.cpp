// The order's situation in the editor and the locks that follow it: the view-only lock of an
// editor opened from elsewhere than order entry, the transfer-order lock, the open and closed
// orders' controls, whether the order may still change, the client order number rules and the
// automatic close of an order that lies on a manifest.
#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "orders/core/pedido_detalhe_sql.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

using framework::base;

using framework::inteiro;

void liga(QWidget* campo, QAbstractButton* botao, bool ligado) {
    campo->setEnabled(ligado);
    ui::setControlReadOnly(campo, !ligado);
    ui::setEditColour(campo, ligado);
    if (botao) botao->setEnabled(ligado);
}

}  // namespace

EstadoPedido TF_DigitacaoPedidoDetalhe::estadoPedido() const {
    EstadoPedido p;
    p.origem = lista().origem.toStdString();
    p.fechado = inteiro(campo("FECHADO").value());
    p.condicaoPedido = campo("CONDICAO_PEDIDO").asString();
    p.situacaoPed = campo("SITUACAO_PED").asString();
    p.pedidoRefaturado = inteiro(campo("PEDIDO_REFATURADO").value());
    p.gerado = !campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull();
    p.lacrado = !campo("NUMERO_LACRE").isNull();
    p.distribuicaoRede = inteiro(campo("DISTRIBUICAO_REDE").value());
    return p;
}

void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
    Q_BuscaSituacao.close();
    Q_BuscaSituacao.paramByName("SEQUENCIAL_PEDIDO").setValue(campo("SEQUENCIAL_PEDIDO").value());
    Q_BuscaSituacao.open();
    if (MainTable->editing() && !Q_BuscaSituacao.isEmpty()) {
        // Derived columns: the row shows them, nothing writes them.
        campo("SITUACAO_PED").setValue(Q_BuscaSituacao.fieldByName("SITUACAO_PED").value());
        campo("CONDICAO_PEDIDO").setValue(Q_BuscaSituacao.fieldByName("CONDICAO_PEDIDO").value());
    }
    atualizaCorSituacaoPedido();
    HabilitaControlesPorSituacao();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    const auto cor = corSituacaoPedido(campo("SITUACAO_PED").asString());
    if (!cor) return;
    QPalette p = txtSituacaoPedido->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(QRgb(*cor)));
    p.setColor(QPalette::WindowText, Qt::white);
    txtSituacaoPedido->setPalette(p);
}

void TF_DigitacaoPedidoDetalhe::HabilitaControlesPorSituacao() {
    // Nothing here reports: a failure leaves the controls as far as they got.
    try {
        const EstadoPedido p = estadoPedido();
        if (somenteVisualizacao(p.origem)) {
            framework::HabilitaControles(this, false);
            B_Sair->setEnabled(true);
            btnSituacaoPagamento->setEnabled(true);
            return;
        }
        // An order the transfer process generated is only shown, as its lock told the user.
        if (v_gerado_automatico_ordem_transferencia) {
            framework::HabilitaControles(this, false);
            B_Sair->setEnabled(true);
            return;
        }
        if (pedidoAberto(p)) {
            framework::setButtonTexts(B_FecharPedido, QStringLiteral("&Fechar"), tr("Fechar Pedido"));
            if (!p.gerado) {
                framework::HabilitaControles(this, true);
                ajustaControlesEntrega();
            }
            if (p.gerado)
                ckbDistribuicaoRede->setEnabled(false);
            else if (Q_Cliente.active())
                ckbDistribuicaoRede->setEnabled(!Q_Cliente.isEmpty() &&
                                                !Q_Cliente.fieldByName("CGC_MATRIZ").isNull());
            else
                ckbDistribuicaoRede->setEnabled(true);
            liga(DBEdit9, b_secao, MainTable->state() == db::DatasetState::Insert);
            liga(DBEdit5, B_TabelaPreco, !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty());
            HabilitaCondicaoPagamento();
            if (p.distribuicaoRede == 1) cxGridDistribuicaoRede->setReadOnly(false);
        } else {
            if (p.fechado == 1) {
                framework::setButtonTexts(B_FecharPedido, QStringLiteral("&Reabrir"), tr("Fechar Pedido"));
                framework::HabilitaControles(this, false);
                cxGridItens->setEnabled(true);
                btnSituacaoPagamento->setEnabled(true);
            }
            B_Sair->setEnabled(true);
            B_FecharPedido->setEnabled(fechamentoDisponivel(p));
            exibeMensagem = false;
            if (db::atMostOne(base(), kNotaDenegada, {{"pedido", campo("SEQUENCIAL_PEDIDO").value()}})) {
                DBMemo5->setEnabled(true);
                B_Grava->setEnabled(true);
                exibeMensagem = true;
            }
            if (p.distribuicaoRede == 1) cxGridDistribuicaoRede->setReadOnly(true);
            Q_Item_PedidoAfterScroll();
        }

        if (!campo("ID_ESPECIE_COBRANCA").isNull() && p.fechado == 0) {
            const db::Row n = db::one(base(), kEspeciesPermitidas,
                                      {{"cliente", campo("CODIGO_CLIENTE").value()},
                                       {"condicao", campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()}});
            especie_pagamento_cliente = int(n[0].asInt());
            const db::Query& parametros = lista().Q_Parametros;
            const int busca = parametros.active() && !parametros.isEmpty()
                                  ? inteiro(parametros.fieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").value())
                                  : 0;
            liga(DBEdit11, B_EspeciePagamento, especie_pagamento_cliente != 1 && !p.gerado && busca == 0);
        }
        if (p.gerado) {
            B_FecharPedido->setEnabled(false);
            if (p.condicaoPedido != "FATURADO") {
                CheckBox1->setChecked(!campo("DATA_ENTREGA").isNull());
                pnlDataEntrega->setEnabled(true);
                AdrockDBDateTimeEdit1->setEnabled(true);
            }
        }
        LiberaObservacoesDistribuicao();
    } catch (...) {
    }
}

bool TF_DigitacaoPedidoDetalhe::alterarPedido() {
    return podeAlterarPedido(
        estadoPedido(),
        [](void* editor) { return static_cast<TF_DigitacaoPedidoDetalhe*>(editor)->PedidoTemFilhosDistribuicao(); },
        this);
}

void TF_DigitacaoPedidoDetalhe::PedidoGeradoPorTransferencia(const db::Value& pedido) {
    v_gerado_automatico_ordem_transferencia =
        db::atMostOne(base(), kOrdemTransferencia, {{"pedido", pedido}}).has_value();
}

void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoTransferencia() {
    if (!v_gerado_automatico_ordem_transferencia) return;
    framework::HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    ui::messageDlg(
        "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido "
        "visualizar os dados",
        ui::DlgType::Information, ui::mbOK);
}

bool TF_DigitacaoPedidoDetalhe::ExigePedidoCliente() {
    if (vExigeInfPedidoCompraXML != 1 || !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return true;
    // Leaving the field runs its exit rule first.
    if (activeControl() == DBEdit12) selectNextControl();
    const std::string pedidoCliente = campo("PEDIDO_CLIENTE").asString();
    if (!campo("PEDIDO_CLIENTE").isNull() && pedidoCliente != "S/N") {
        sair = true;
        permiteFechar = true;
        return true;
    }
    ui::messageDlg("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!",
                   ui::DlgType::Error, ui::mbOK);
    GravandoPedido = false;
    sair = false;
    permiteFechar = false;
    throw db::SilentAbort();
}

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
    if (!gbAdicionaItensBO->isHidden()) return;
    const auto romaneio =
        db::atMostOne(base(), kRomaneioDoPedido, {{"pedido", campo("SEQUENCIAL_PEDIDO").value()}});
    const double chave = romaneio && !(*romaneio)[0].isNull() ? (*romaneio)[0].asDouble() : 0;
    if (B_FecharPedido->text() != QStringLiteral("&Fechar") || chave <= 0) return;
    // A disabled close button (a viewer, an invoiced order) does not respond: only an editor that
    // may close the order closes it.
    if (!B_FecharPedido->isEnabled()) return;
    if (!MainTable->editing()) MainTable->edit();
    B_FecharPedido->click();
}

bool TF_DigitacaoPedidoDetalhe::NotaOrigemAutorizada() {
    if (campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) return false;
    return !db::atMostOne(base(), kNotaAutorizada, {{"pedido", campo("SEQUENCIAL_PEDIDO").value()}}).has_value();
}

void TF_DigitacaoPedidoDetalhe::DBEdit12Exit() {
    if (!NotaOrigemAutorizada() || campo("PEDIDO_CLIENTE").isNull()) return;
    // Written at once, outside the editor's save: the rest of the order stays locked. The row is
    // checked as a save would check it, and what was stored becomes the number's original, so
    // leaving neither asks to save it again nor takes it for another user's change.
    const db::Value numero = campo("PEDIDO_CLIENTE").value();
    db::Transaction t(base());
    MainTable->lockCurrentRow();
    db::run(base(), kGravaPedidoCliente, {{"pedido", campo("SEQUENCIAL_PEDIDO").value()}, {"pedido_cliente", numero}});
    t.commit();
    MainTable->takeStoredValue("PEDIDO_CLIENTE", numero);
}

}  // namespace ordax::orders
