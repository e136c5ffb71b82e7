#include "orders/editor/detalhes_do_pedido.h"

#include <memory>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/statement.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

using framework::base;

// The order as it stands now, to tell an order gone or moved to another day apart from one the
// user's visibility rules hide.
const db::Statement kPedidoAtual{"orders.pedido_atual",
                                 "SELECT DATA_EMISSAO FROM ORDAX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido"};

// Why the order the manifest listed cannot be shown.
const char* motivoSemPedido(const manifests::PedidoDoRomaneio& pedido) {
    const auto atual = db::atMostOne(base(), kPedidoAtual, {{"pedido", pedido.sequencialPedido}});
    if (!atual) return "O pedido foi excluído por outro usuário depois de ser listado no romaneio.";
    const db::Value data = (*atual)[0];
    if (data.isNull() || !(data.asDate() == pedido.dataEmissao))
        return "A data de emissão do pedido foi alterada por outro usuário depois de ser listada no romaneio. "
               "Recarregue o romaneio para visualizá-lo.";
    return "Não existem pedidos para serem visualizados!";
}

// The editor goes before the list whose datasets it shows, and both globals are cleared, however
// the opening ends.
struct Instancias {
    std::unique_ptr<TF_DigitacaoPedido> lista;
    std::unique_ptr<TF_DigitacaoPedidoDetalhe> editor;
    ~Instancias() {
        editor.reset();
        F_DigitacaoPedidoDetalhe = nullptr;
        lista.reset();
        F_DigitacaoPedido = nullptr;
    }
};

}  // namespace

void abreDetalhesDoPedido(manifests::TF_Romaneio_Detalhe& romaneio, const manifests::PedidoDoRomaneio& pedido) {
    Instancias i;
    i.lista = std::make_unique<TF_DigitacaoPedido>(&romaneio);
    F_DigitacaoPedido = i.lista.get();
    TF_DigitacaoPedido& lista = *i.lista;
    lista.origem = QStringLiteral("CO");
    // The order's own company rules it: its parameters and its company row.
    lista.escolheEmpresa(pedido.empresa);
    // Made for this one order: its show takes the settings the list has just read.
    lista.configuracoesRecemLidas();

    db::Query& pedidos = lista.MainTable;
    pedidos.close();
    // The emission day: an order the host stored with a time of day is still that day's.
    framework::SubstituiNoSQL(pedidos, "/*FILTRO_DATA*/", " AND CAST(PEDIDO.DATA_EMISSAO AS date) = CAST(:DATA AS date) ");
    framework::SubstituiNoSQL(pedidos, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    pedidos.paramByName("SOMENTE_AGUARDANDO_LIBERACAO").setInt(0);
    pedidos.paramByName("REGIAO_VENDA").setValue(pedido.regiaoVenda);
    pedidos.paramByName("CODIGO_EQUIPE_VENDA").setInt(0);
    pedidos.paramByName("CONSULTA").setInt(1);
    pedidos.paramByName("CODIGO_EMPRESA").setValue(pedido.empresa);
    pedidos.paramByName("SEQUENCIAL_PEDIDO").setValue(pedido.sequencialPedido);
    const db::Value dia(db::DateTime(pedido.dataEmissao));
    pedidos.paramByName("DATA").setValue(dia);
    pedidos.paramByName("DATA_FINAL").setValue(dia);
    pedidos.open();
    // An order the user's visibility rules hide: editing the empty list would start a new order.
    if (pedidos.isEmpty()) {
        ui::messageDlg(motivoSemPedido(pedido), ui::DlgType::Information, ui::mbOK);
        return;
    }

    i.editor = std::make_unique<TF_DigitacaoPedidoDetalhe>(lista, &romaneio);
    F_DigitacaoPedidoDetalhe = i.editor.get();
    TF_DigitacaoPedidoDetalhe& editor = *i.editor;
    editor.MainTable = &pedidos;
    if (!pedidos.active()) pedidos.open();
    pedidos.edit();
    editor.showModal();
}

void instalaDetalhesDoPedido() {
    manifests::TF_Romaneio_Detalhe::abrePedido = abreDetalhesDoPedido;
}

}  // namespace ordax::orders
