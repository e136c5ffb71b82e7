/*
 * Builds the hidden list for a test, opens its main query with chosen parameters and runs the
 * detail editor over the row found. criaLista must come before the open helpers and chaves, which
 * all use lista_; editaPedido calls it itself. abrePedido narrows the query text to one order, and
 * abreEmpresa first restores the text from MainTableOriginal.
 */
#include "fixture.h"

#include "framework/u_ordax.h"
#include "pedidos.h"
#include "platform/ui/scripted_interaction.h"

namespace ordax::test {

void OrdersFixture::SetUpTestSuite() {
    abreSessao(insereCadastrosPedidos);
}

void OrdersFixture::TearDown() {
    // The list goes first, so it is destroyed before the base class takes down what it set up.
    lista_.reset();
    ModuleFixture::TearDown();
}

void OrdersFixture::criaLista() {
    lista_ = std::make_unique<orders::TF_DigitacaoPedido>();
    // Set after the assignment because a second call builds the new list before the old one is
    // destroyed.
    orders::F_DigitacaoPedido = lista_.get();
    lista_->origem = "CO";
}

void OrdersFixture::abrePedido(int64_t pedido, int64_t empresa, int64_t regiao) {
    db::Query& q = lista_->MainTable;
    q.close();
    framework::SubstituiNoSQL(q, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
    // This condition brings in :SEQUENCIAL_PEDIDO, so it must be in the text before the parameter
    // is bound below.
    framework::SubstituiNoSQL(q, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    const std::string dia =
        sql("SELECT to_char(data_emissao, 'YYYY-MM-DD') FROM ordax_ven.pedido WHERE sequencial_pedido = " +
            std::to_string(pedido));
    // The text has fixed positions: "2024-03-15" is cut into 2024, 03 and 15.
    const db::Date data = db::Date::fromYmd(std::stoi(dia.substr(0, 4)), std::stoi(dia.substr(5, 2)),
                                            std::stoi(dia.substr(8, 2)));
    q.paramByName("SOMENTE_AGUARDANDO_LIBERACAO").setInt(0);
    q.paramByName("REGIAO_VENDA").setInt(regiao);
    q.paramByName("CODIGO_EQUIPE_VENDA").setInt(0);
    q.paramByName("CONSULTA").setInt(1);
    q.paramByName("CODIGO_EMPRESA").setInt(empresa);
    q.paramByName("SEQUENCIAL_PEDIDO").setInt(pedido);
    q.paramByName("DATA").setValue(db::Value(db::DateTime(data)));
    q.paramByName("DATA_FINAL").setValue(db::Value(db::DateTime(data)));
    q.open();
}

void OrdersFixture::abreEmpresa(int64_t empresa, int consulta, int somenteAguardando) {
    db::Query& q = lista_->MainTable;
    q.close();
    q.sql() = lista_->MainTableOriginal;
    q.paramByName("SOMENTE_AGUARDANDO_LIBERACAO").setInt(somenteAguardando);
    q.paramByName("REGIAO_VENDA").setInt(0);
    q.paramByName("CODIGO_EQUIPE_VENDA").setInt(0);
    q.paramByName("CONSULTA").setInt(consulta);
    q.paramByName("CODIGO_EMPRESA").setInt(empresa);
    q.paramByName("DATA").setValue(db::Value());
    q.paramByName("DATA_FINAL").setValue(db::Value());
    q.open();
}

std::vector<int64_t> OrdersFixture::chaves() {
    std::vector<int64_t> r;
    db::Query& q = lista_->MainTable;
    const int coluna = q.fieldByName("SEQUENCIAL_PEDIDO").index();
    for (int row = 0; row < q.rowCount(); ++row) r.push_back(q.valueAt(row, coluna).asInt());
    return r;
}

void OrdersFixture::editaPedido(int64_t pedido,
                                const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& olha,
                                const char* origem,
                                const std::function<void(orders::TF_DigitacaoPedidoDetalhe&)>& prepara) {
    criaLista();
    lista_->origem = origem;
    abrePedido(pedido, 1);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(lista_->MainTable.isEmpty()) << pedido;
    orders::TF_DigitacaoPedidoDetalhe editor(*lista_);
    orders::F_DigitacaoPedidoDetalhe = &editor;
    // Declared after the editor, so it is destroyed before it: the global is null before the
    // editor dies, even when an exception ends the call.
    struct Solta {
        ~Solta() { orders::F_DigitacaoPedidoDetalhe = nullptr; }
    } solta;
    if (prepara) prepara(editor);
    // The answer has to be registered before AlteraRegistro shows the form.
    script_->answerForm([&](ui::Form&) {
        olha(editor);
        editor.Cancela();
        return ui::mrCancel;
    });
    editor.AlteraRegistro(lista_->MainTable);
}

}  // namespace ordax::test
