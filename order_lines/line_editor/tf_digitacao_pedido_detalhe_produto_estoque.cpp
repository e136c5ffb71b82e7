// The line editor's stock boxes and reservations: the commercial and quota stock of the line's
// product, the pallets and boxes reserved for the line, and the two reservation dialogs' road.
#include <QGroupBox>
#include <QLabel>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "order_lines/core/estoque_item_sql.h"
#include "order_lines/core/regras_estoque_item.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_reserva_caixa.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_reserva_pallet.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

using framework::base;
using framework::numero;

// Sets up the five queries, the label hooks and the grids. It has to run before any of the queries
// is opened, or the stock labels would miss that opening.
void TF_DigitacaoPedidoDetalheProduto::montaDadosEstoque() {
    preparaEstoqueVenda(Q_Estoque_venda);
    preparaDisponibilidade(Q_Disponibilidade);
    preparaReservaPallet(Q_ReservaPallet);
    preparaReservaCaixa(Q_ReservaCaixa);
    preparaReserva(Q_Reserva);
    // The boxes' labels follow their queries.
    const auto estoque = [this](db::Dataset&) {
        mostraEstoque(Q_Estoque_venda, lblEstoqueVolumes, lblEstoqueQuantidade, "DISPONIVEL_CAIXA");
    };
    // The hook is set on opening and on closing, so closing the query is enough to blank the
    // labels; no other method has to clear them.
    Q_Estoque_venda.afterOpen = estoque;
    Q_Estoque_venda.afterClose = estoque;
    const auto cota = [this](db::Dataset&) {
        // The quota's volumes come from DISPONIVEL, whereas the commercial stock has them in
        // DISPONIVEL_CAIXA. The weight column has the same name in both.
        mostraEstoque(Q_Disponibilidade, lblCotaVolumes, lblCotaQuantidade, "DISPONIVEL");
    };
    Q_Disponibilidade.afterOpen = cota;
    Q_Disponibilidade.afterClose = cota;

    DBGridResrvaPallet->setDataSource(&DS_ReservaPallet);
    // The columns are created without captions; retraduzEstoque fills them in by field name, so a
    // field renamed here must be renamed there too.
    DBGridResrvaPallet->addColumn("ID_PALLET", QString(), 70);
    DBGridResrvaPallet->addColumn("CAMARA_DESCRICAO", QString(), 110);
    DBGridResrvaPallet->addColumn("ENDERECO_DESCRICAO", QString(), 110);
    DBGridResrvaPallet->addColumn("QUANTIDADE", QString(), 60);
    DBGridResrvaPallet->addColumn("QUANTIDADE_RESERVADA", QString(), 60);
    DBGridReservaCaixas->setDataSource(&DS_ReservaCaixa);
    DBGridReservaCaixas->addColumn("ID_LOTE_ENTRADA", QString(), 90);
    DBGridReservaCaixas->addColumn("ID_PALLET", QString(), 70);
    DBGridReservaCaixas->addColumn("CAMARA_DESCRICAO", QString(), 110);
    DBGridReservaCaixas->addColumn("ENDERECO_DESCRICAO", QString(), 110);
}

void TF_DigitacaoPedidoDetalheProduto::retraduzEstoque() {
    const auto titulos = [](ui::DataGrid* grade, std::initializer_list<std::pair<const char*, QString>> colunas) {
        for (const auto& [campo, titulo] : colunas)
            if (ui::GridColumn* c = grade->columnByField(campo)) c->caption = titulo;
        // The captions are changed in the column records first and applied once at the end.
        grade->applyColumns();
    };
    titulos(DBGridResrvaPallet, {{"ID_PALLET", tr("Pallet")},
                                 {"CAMARA_DESCRICAO", tr("Câmara")},
                                 {"ENDERECO_DESCRICAO", tr("Endereço")},
                                 {"QUANTIDADE", tr("Qtde.")},
                                 {"QUANTIDADE_RESERVADA", tr("Reserva")}});
    titulos(DBGridReservaCaixas, {{"ID_LOTE_ENTRADA", tr("Número Caixa")},
                                  {"ID_PALLET", tr("Pallet")},
                                  {"CAMARA_DESCRICAO", tr("Câmara")},
                                  {"ENDERECO_DESCRICAO", tr("Endereço")}});
    // The figures are kept apart from the translated words, so a change of language rebuilds both
    // labels without reading the reservations again.
    lblTotalItem->setText(tr("Total do Ítem:") + ' ' + rotuloTotal_);
    lblFaltam->setText(tr("Faltam:") + ' ' + rotuloFaltam_);
}

void TF_DigitacaoPedidoDetalheProduto::mostraEstoque(const db::Query& q, QLabel* volumes, QLabel* quantidade,
                                                     const char* campoVolumes) {
    const auto mostra = [&](QLabel* l, const char* campo) {
        // A closed or empty query, a missing field and a null all give a blank label. A stock of
        // zero is still written as a number, so the user can tell "none left" from "not read".
        const db::Field* f = q.active() && !q.isEmpty() ? q.findField(campo) : nullptr;
        l->setText(f && !f->isNull() ? QString::fromStdString(db::formatNumber(f->asDouble(), ",0.000")) : QString());
    };
    mostra(volumes, campoVolumes);
    mostra(quantidade, "DISPONIVEL_PESO");
}

// --- the quota box ---

void TF_DigitacaoPedidoDetalheProduto::abreDisponibilidade() {
    // A line being inserted has no product to look up yet; its quota is opened later by
    // Codigo_ProdutoExit.
    if (insercao())
        fechaDisponibilidade();
    else
        reabreDisponibilidade();
}

void TF_DigitacaoPedidoDetalheProduto::fechaDisponibilidade() {
    Q_Disponibilidade.close();
}

// Reads the product and campaign from the line and the rest from the order's header, so changes to
// those must be written before this call.
void TF_DigitacaoPedidoDetalheProduto::reabreDisponibilidade() {
    db::Query& q = Q_Disponibilidade;
    q.close();
    q.paramByName("p_codigo_empresa").setValue(cabecalho("CODIGO_EMPRESA").value());
    q.paramByName("p_sequencial_produto").setValue(item("SEQUENCIAL_PRODUTO").value());
    q.paramByName("p_sequencial_regiao_venda").setValue(cabecalho("SEQUENCIAL_REGIAO_VENDA").value());
    q.paramByName("p_sequencial_setor_venda").setValue(cabecalho("SEQUENCIAL_SETOR_VENDA").value());
    const db::Value emissao = cabecalho("DATA_EMISSAO").value();
    // Only the day of the issue date is passed, without its time; a null date stays null.
    q.paramByName("p_data").setValue(emissao.isNull() ? db::Value() : db::Value(emissao.asDate()));
    q.paramByName("p_id_campanha_fifo").setValue(item("ID_CAMPANHA_FIFO").value());
    q.open();
}

// Reads the quota again with the parameters of its last opening, so it does not pick up a product
// changed since.
void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click() {
    Q_Disponibilidade.close();
    Q_Disponibilidade.open();
}

// --- the commercial box ---

void TF_DigitacaoPedidoDetalheProduto::configuraEstoques() {
    EntradaEstoques e;
    e.insercao = insercao();
    e.modoEmbarque = item("MODO_EMBARQUE").asString();
    e.validarCota = pedido_.vValidarCotaEstoqueComercial;
    const Estoques mostra = estoquesVisiveis(e);
    // The visibility must be set before the stock is read, because Estoque_Vendas does nothing
    // while this group is hidden.
    gbEstoqueVirtual->setVisible(mostra.comercial);
    gbEstoqueDisponibilidade->setVisible(mostra.cota);
    if (insercao())
        Q_Estoque_venda.close();
    else
        Estoque_Vendas(numero(item("CODIGO_PRODUTO").value()));
}

// The parameter is the product's numeric code and hides the product box, the member of the same
// name, inside this method.
void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(double Codigo_Produto) {
    // Read only while the box shows.
    if (gbEstoqueVirtual->isHidden()) return;
    db::Query& q = Q_Estoque_venda;
    q.close();
    q.paramByName("CODIGO_EMPRESA").setValue(cabecalho("CODIGO_EMPRESA").value());
    q.paramByName("CODIGO_ALMOXARIFADO").setValue(db::Value(Codigo_Almoxarifado));
    q.paramByName("CODIGO_PRODUTO").setValue(db::Value(Codigo_Produto));
    const auto dia = [](const db::Value& v) { return v.isNull() ? v : db::Value(v.asDate()); };
    // The shipping date, the delivery date and the server's current day are handed over in that
    // order, each cut to the day, and dataEmbarqueEstoque picks the one to use.
    q.paramByName("DATA_EMBARQUE")
        .setValue(dataEmbarqueEstoque(dia(cabecalho("DATA_EMBARQUE").value()), dia(cabecalho("DATA_ENTREGA").value()),
                                      db::Value(framework::DataHoraServidor().date())));
    q.open();
}

void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick() {
    Q_Estoque_venda.close();
    // Takes the code from the box's text and not from the line, so a code still being typed is
    // used.
    if (!Codigo_Produto->text().trimmed().isEmpty()) Estoque_Vendas(Codigo_Produto->text().trimmed().toDouble());
    // With an empty box, or while the stock group is hidden, Estoque_Vendas has not opened the
    // query. It is then opened with the parameters it last had.
    if (!Q_Estoque_venda.active()) Q_Estoque_venda.open();
}

// Returns no value when the stock has not been read, which a caller must keep apart from a stock
// of 0. Units are measured in boxes, everything else in weight.
std::optional<double> TF_DigitacaoPedidoDetalheProduto::estoqueDisponivel(bool unidade) const {
    const db::Query& q = Q_Estoque_venda;
    if (!q.active() || q.isEmpty()) return std::nullopt;
    return numero(q.fieldByName(unidade ? "DISPONIVEL_CAIXA" : "DISPONIVEL_PESO").value());
}

// --- reservations ---

void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    // Reloads the two grids and the total together for the line's key. The total query must be
    // open before its TOTAL_RESERVA is read for the labels, so the loop comes first.
    const db::Value linha = item("SEQUENCIAL_ITEM_PEDIDO").value();
    for (db::Query* q : {&Q_ReservaPallet, &Q_ReservaCaixa, &Q_Reserva}) {
        q->close();
        q->paramByName("sequencial_item_pedido").setValue(linha);
        q->open();
    }
    const RotulosReserva r =
        rotulosReserva(numero(item("QUANTIDADE").value()), numero(Q_Reserva.fieldByName("TOTAL_RESERVA").value()));
    rotuloTotal_ = QString::fromStdString(r.total);
    rotuloFaltam_ = QString::fromStdString(r.faltam);
    lblTotalItem->setText(tr("Total do Ítem:") + ' ' + rotuloTotal_);
    lblFaltam->setText(tr("Faltam:") + ' ' + rotuloFaltam_);
}

// A total that has not been read counts as nothing reserved.
double TF_DigitacaoPedidoDetalheProduto::totalReserva() const {
    return Q_Reserva.active() && !Q_Reserva.isEmpty() ? numero(Q_Reserva.fieldByName("TOTAL_RESERVA").value()) : 0;
}

// Reservations are tied to the stored line by its key, so pending changes are saved before a
// dialog opens. Altera() then takes the line back into edit; if Grava() throws, the dialog does
// not open.
void TF_DigitacaoPedidoDetalheProduto::gravaLinhaAntes() {
    db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.editing()) return;
    Grava();
    Altera();
    // The line as now stored: closing the editor asks nothing for it.
    mostrada_ = linhaMostrada();
}

// The dialog lives only until abre() returns, and it works on this editor, whose line has just
// been stored.
void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick() {
    gravaLinhaAntes();
    TF_DigitacaoPedidoDetalheReservaPallet dialogo(*this);
    dialogo.abre();
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick() {
    gravaLinhaAntes();
    TF_DigitacaoPedidoDetalheReservaCaixa dialogo(*this);
    dialogo.abre();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick() {
    db::Query& q = Q_ReservaPallet;
    if (!q.active() || q.isEmpty()) return;
    if (ui::messageDlg("Deseja excluir o Pallet da reserva?", ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // The deletion goes straight to the database and does not wait for the line's save. All three
    // queries are then read again, because the total and the missing quantity change along with
    // the grid.
    db::run(base(), kReservaPalletExclui, {{"id", q.fieldByName("ID_ITEM_RESERVA_PALLET").value()}});
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick() {
    db::Query& q = Q_ReservaCaixa;
    if (!q.active() || q.isEmpty()) return;
    if (ui::messageDlg("Deseja excluir a Caixa da reserva?", ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Works as for pallets, but by the id of the box's reservation row.
    db::run(base(), kReservaCaixaExclui, {{"id", q.fieldByName("ID_ITEM_RESERVA_CAIXA").value()}});
    AtualizaDadosReserva();
}

}  // namespace ordax::order_lines
