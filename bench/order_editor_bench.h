#pragma once
// The order editor opened on one order as order entry opens it for changes: the hidden order list
// ("CA") narrowed to the order, the editor's AlteraRegistro on its row, and the editor's form
// answered through the scripted interaction.
#include <functional>
#include <stdexcept>

#include "framework/u_ordax.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/ui/scripted_interaction.h"

namespace ordax::bench {

// Which emission dates the list reads: today's only, or any.
enum class Emissao { hoje, qualquer };

// Runs `acao` in the editor of `pedido`, listed through `lista`; the editor is cancelled when
// `acao` returns.
inline void noEditorDoPedido(orders::TF_DigitacaoPedido& lista, ui::ScriptedInteraction& roteiro, int pedido,
                             Emissao emissao,
                             const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& acao) {
    orders::F_DigitacaoPedido = &lista;
    lista.origem = "CA";
    db::Query& q = lista.MainTable;
    q.close();
    if (emissao == Emissao::hoje)
        framework::SubstituiNoSQL(q, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
    framework::SubstituiNoSQL(q, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    q.paramByName("SOMENTE_AGUARDANDO_LIBERACAO").setInt(0);
    q.paramByName("REGIAO_VENDA").setInt(0);
    q.paramByName("CODIGO_EQUIPE_VENDA").setInt(0);
    q.paramByName("CONSULTA").setInt(1);
    q.paramByName("CODIGO_EMPRESA").setInt(1);
    q.paramByName("SEQUENCIAL_PEDIDO").setInt(pedido);
    const auto dia = [emissao] {
        return emissao == Emissao::hoje ? db::Value(db::DateTime(framework::DataHoraServidor().date()))
                                        : db::Value();
    };
    q.paramByName("DATA").setValue(dia());
    q.paramByName("DATA_FINAL").setValue(dia());
    q.open();
    if (q.isEmpty()) throw std::runtime_error("the order is not listed");
    orders::TF_DigitacaoPedidoDetalhe editor(lista);
    orders::F_DigitacaoPedidoDetalhe = &editor;
    bool aberto = false;
    roteiro.answerForm([&](ui::Form&) {
        aberto = true;
        acao(editor);
        editor.Cancela();
        return ui::mrCancel;
    });
    editor.AlteraRegistro(q);
    orders::F_DigitacaoPedidoDetalhe = nullptr;
    orders::F_DigitacaoPedido = nullptr;
    if (!aberto) throw std::runtime_error("the order editor was not opened");
}

}  // namespace ordax::bench
