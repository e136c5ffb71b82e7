// The order editor's price release: the hidden release list it creates and frees, and the button that
// releases the current line's unit price through the list's release editor.
#include <QPushButton>
#include <QToolButton>
#include <exception>

#include "framework/base_dados.h"
#include "framework/valores.h"
#include "order_lines/core/regras_liberacao_preco.h"
#include "order_lines/price_release/tf_liberacao_preco.h"
#include "order_lines/price_release/tf_liberacao_preco_detalhe.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

// A column the dataset lacks yields a default-constructed value instead of an error, so the caller
// can copy fields without checking that each one exists.
db::Value valorDoCampoLib(const db::Dataset& d, const char* nome) {
    const db::Field* f = d.findField(nome);
    return f ? f->value() : db::Value();
}

// While the release editor works on a line: the hand-over is emptied and the lines are read again
// however the release ends.
class FimDaLiberacao {
  public:
    FimDaLiberacao(TF_DigitacaoPedidoDetalhe& e, order_lines::TF_LiberacaoPrecoDetalhe& d) : e_(e), d_(d) {}
    // The hand-over is cleared on every exit, but the lines are read again here only when an
    // exception is unwinding the scope. On a normal exit the click handler has already called
    // releLinhas itself, where an error can still reach its caller.
    ~FimDaLiberacao() {
        d_.vLiberacaoTelaPedido.clear();
        // Comparing with the count taken at construction detects a new exception: 0 then and 1 now
        // means this scope failed, while 1 and 1 means an older exception was already in flight.
        if (std::uncaught_exceptions() > excecoes_) {
            // The error that ended the release is the one the user is told of.
            try {
                // An exception leaving the destructor during unwinding would end the program, so a
                // failed re-read is swallowed.
                releLinhas();
            } catch (...) {
            }
        }
    }
    void releLinhas() {
        e_.Q_Item_Pedido.close();
        e_.Q_Item_Pedido.paramByName("Sequencial_pedido").setValue(e_.campo("SEQUENCIAL_PEDIDO").value());
        e_.Q_Item_Pedido.open();
    }

  private:
    TF_DigitacaoPedidoDetalhe& e_;
    order_lines::TF_LiberacaoPrecoDetalhe& d_;
    const int excecoes_ = std::uncaught_exceptions();
};

}  // namespace

void TF_DigitacaoPedidoDetalhe::criaLiberacaoPreco() {
    F_LiberacaoPreco = new order_lines::TF_LiberacaoPreco(this);
    ui::connectGuarded(btnLiberarPrecoVenda, &QPushButton::clicked, this,
                       [this](bool) { btnLiberarPrecoVendaClick(); });
}

// The member is nulled before the delete, so the click handler's null check holds even while the
// list is being destroyed. A second call deletes a null pointer, which does nothing.
void TF_DigitacaoPedidoDetalhe::liberaLiberacaoPreco() {
    order_lines::TF_LiberacaoPreco* lista = F_LiberacaoPreco;
    F_LiberacaoPreco = nullptr;
    delete lista;
}

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick() {
    if (!F_LiberacaoPreco || !Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return;
    // A remainder above zero, such as 5, stops the release with a message; zero or less goes on.
    // This return comes before the guard exists, so the lines are not read again.
    if (framework::numero(campo("RESTANTE_MIX_PRODUTO").value()) > 0) {
        ui::messageDlg(QString::fromUtf8(order_lines::kRestanteMixLiberacao), ui::DlgType::Error, ui::mbOK);
        return;
    }
    order_lines::TF_LiberacaoPreco& lista = *F_LiberacaoPreco;
    order_lines::TF_LiberacaoPrecoDetalhe& detalhe = lista.detalhe();
    // Declared before the hand-over is filled, so that an exception from any later step still
    // empties it.
    FimDaLiberacao fim(*this, detalhe);

    // Order and line values are gathered before the list is searched or its editor opened, and
    // both branches below work from this one copy.
    order_lines::PedidoParaLiberacao p;
    const db::Dataset& pedido = *MainTable;
    p.codigoCliente = valorDoCampoLib(pedido, "CODIGO_CLIENTE");
    p.codigoEntidadeCliente = valorDoCampoLib(pedido, "CODIGO_ENTIDADE_CLIENTE");
    p.codigoRepresentante = valorDoCampoLib(pedido, "CODIGO_REPRESENTANTE");
    p.codigoEntidadeRepresentante = valorDoCampoLib(pedido, "CODIGO_ENTIDADE_REPRESENTANTE");
    p.sequencialTabelaPreco = valorDoCampoLib(pedido, "SEQUENCIAL_TABELA_PRECO");
    p.numeroTabela = valorDoCampoLib(pedido, "NUMERO_TABELA");
    p.codigoEmpresa = valorDoCampoLib(pedido, "CODIGO_EMPRESA");
    p.dataEmissao = valorDoCampoLib(pedido, "DATA_EMISSAO");
    p.quantidadePrevista = valorDoCampoLib(pedido, "QUANTIDADE_PREVISTA");
    p.tipoQtdeNegociada = valorDoCampoLib(pedido, "TIPO_QTDE_NEGOCIADA");
    p.sequencialCondicaoPagamento = valorDoCampoLib(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO");
    p.codigoCondicaoPagamento = valorDoCampoLib(pedido, "CODIGO_CONDICAO_PAGAMENTO");
    p.sequencialItemPedido = valorDoCampoLib(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO");
    p.sequencialProduto = valorDoCampoLib(Q_Item_Pedido, "SEQUENCIAL_PRODUTO");
    p.codigoProduto = valorDoCampoLib(Q_Item_Pedido, "CODIGO_PRODUTO");
    p.valorUnitario = valorDoCampoLib(Q_Item_Pedido, "VALOR_UNITARIO");
    p.quantidadeItemFator = valorDoCampoLib(Q_Item_Pedido, "QUANTIDADE_ITEM_FATOR");

    const std::optional<double> existente = order_lines::liberacaoDoItem(framework::base(), p);
    lista.defineEmpresa(p.codigoEmpresa);
    // Leaves exactly one blank entry, whatever was there before; both branches rely on index 0
    // existing.
    detalhe.vLiberacaoTelaPedido.assign(1, order_lines::TLiberacaoTelaPedido{});
    lista.B_LocalizaClick();
    // An existing release is altered only if the list's search also brought it up. With id 42
    // found for the item but absent from the list's rows, a new release is started instead.
    if (existente && lista.MainTable.locate("ID_LIBERACAO_PRECO", db::Value(*existente))) {
        // The hand-over must be complete before B_NovoClick. When altering, only the price is set
        // and the other members keep their defaults; a new release replaces the whole entry.
        detalhe.vLiberacaoTelaPedido[0].PRECO_LIBERADO = framework::numero(p.valorUnitario);
        lista.B_NovoClick(lista.B_Altera);
    } else {
        detalhe.vLiberacaoTelaPedido[0] = order_lines::novaLiberacaoDoItem(p);
        lista.B_NovoClick(lista.B_Novo);
    }
    // If this re-read throws, the guard's destructor tries it once more and the first error still
    // propagates.
    fim.releLinhas();
}

}  // namespace ordax::orders
