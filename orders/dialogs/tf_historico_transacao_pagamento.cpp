/*
 * Shows one order's card transactions in a read-only grid and reads them again at each showing.
 * The caller stores the order's key with SetSequencialPedido; formShow then hands it to the query
 * as a parameter and opens it. Opening fills the two label fields from the stored codes and sets
 * the value's display format. One column table serves both the constructor, which creates the grid
 * columns from it, and retranslateUi, which finds each caption in it by field name.
 */
#include "orders/dialogs/tf_historico_transacao_pagamento.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <iterator>

#include "orders/core/cartao_pedido.h"
#include "orders/core/cartao_pedido_sql.h"
#include "orders/traducoes.h"
#include "platform/db/field.h"
#include "platform/ui/data_grid.h"

namespace ordax::orders {

namespace {

// The grid's columns: the operation and the status show their labels (calculated fields beside
// the stored codes).
struct ColunaHistorico {
    const char* campo;
    const char* titulo;
};

// Order matters: the constructor stretches the last entry, so a column added after MOTIVO would
// take the spare width instead. The titles are only marked here and translated by tr in
// retranslateUi, which searches under the class's full name, so the context given must stay equal
// to it.
const ColunaHistorico kColunas[] = {
    {"OPERACAO_ROTULO", QT_TRANSLATE_NOOP("ordax::orders::TF_HistoricoTransacaoPagamento", "Operação")},
    {"DATA", QT_TRANSLATE_NOOP("ordax::orders::TF_HistoricoTransacaoPagamento", "Data")},
    {"DATA_EVENTO", QT_TRANSLATE_NOOP("ordax::orders::TF_HistoricoTransacaoPagamento", "Data Evento")},
    {"VIGENCIA_AUTORIZACAO", QT_TRANSLATE_NOOP("ordax::orders::TF_HistoricoTransacaoPagamento", "Vigência")},
    {"VALOR", QT_TRANSLATE_NOOP("ordax::orders::TF_HistoricoTransacaoPagamento", "Valor")},
    {"STATUS_ROTULO", QT_TRANSLATE_NOOP("ordax::orders::TF_HistoricoTransacaoPagamento", "Status")},
    {"MOTIVO", QT_TRANSLATE_NOOP("ordax::orders::TF_HistoricoTransacaoPagamento", "Motivo")},
};

}  // namespace

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(QWidget* owner)
    : framework::TF_Single_Form5(ComTraducoes(owner)) {
    setObjectName("F_HistoricoTransacaoPagamento");
    preparaHistoricoTransacaoPagamento(Q_HistoricoTransacaoPagamento);
    Q_HistoricoTransacaoPagamento.addCalculatedField("OPERACAO_ROTULO", db::FieldType::Text, 40);
    Q_HistoricoTransacaoPagamento.addCalculatedField("STATUS_ROTULO", db::FieldType::Text, 40);
    // Reads OPERACAO and STATUS from the same record, so the query must keep selecting both
    // although no grid column shows them.
    Q_HistoricoTransacaoPagamento.onCalcFields = [](db::Dataset& d) {
        d.fieldByName("OPERACAO_ROTULO").setValue(rotuloOperacaoCartao(d.fieldByName("OPERACAO").value()).toStdString());
        d.fieldByName("STATUS_ROTULO").setValue(rotuloStatusCartao(d.fieldByName("STATUS").value()).toStdString());
    };
    Q_HistoricoTransacaoPagamento.afterOpen = [this](db::Dataset&) { Q_HistoricoTransacaoPagamentoAfterOpen(); };

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 8, 8, 8);
    cxGridTransacao = new ui::DataGrid(this);
    cxGridTransacao->setObjectName("cxGridTransacao");
    for (const ColunaHistorico& c : kColunas) {
        ui::GridColumn& g = cxGridTransacao->addColumn(c.campo);
        g.readOnly = true;
    }
    cxGridTransacao->setReadOnly(true);
    cxGridTransacao->setDataSource(&DS_HistoricoTransacaoPagamento);
    // The columns fill the grid's width: each as wide as what it shows, the reason takes the rest.
    QHeaderView* cabecalho = cxGridTransacao->view()->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Seven entries give index 6, MOTIVO. This has to follow the call for all sections, which
    // would otherwise set this one back to ResizeToContents.
    cabecalho->setSectionResizeMode(int(std::size(kColunas)) - 1, QHeaderView::Stretch);
    cxGridTransacao->view()->setWordWrap(true);
    corpo->addWidget(cxGridTransacao, 1);
    bodyLayout()->addLayout(corpo, 1);
    resize(900, 360);
    TF_HistoricoTransacaoPagamento::retranslateUi();
}

// The query and the data source are members, destroyed before the base class deletes its child
// widgets, so the grid outlives them.
TF_HistoricoTransacaoPagamento::~TF_HistoricoTransacaoPagamento() {
    // The grid lets go of the dataset before the dataset goes.
    cxGridTransacao->setDataSource(nullptr);
}

void TF_HistoricoTransacaoPagamento::SetSequencialPedido(double ASequencialPedido) {
    VSequencialPedido = ASequencialPedido;
}

void TF_HistoricoTransacaoPagamento::formShow() {
    TF_Single_Form5::formShow();
    FormShow();
}

void TF_HistoricoTransacaoPagamento::FormShow() {
    // Closed first, so a dialog shown a second time reads again with the key now stored.
    Q_HistoricoTransacaoPagamento.close();
    Q_HistoricoTransacaoPagamento.paramByName("SEQUENCIAL_PEDIDO").setValue(VSequencialPedido);
    Q_HistoricoTransacaoPagamento.open();
}

void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen() {
    Q_HistoricoTransacaoPagamento.fieldByName("VALOR").setDisplayFormat(",0.00");
}

void TF_HistoricoTransacaoPagamento::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Histórico Transação Pagamento"));
    for (ui::GridColumn& g : cxGridTransacao->columns()) {
        for (const ColunaHistorico& c : kColunas)
            if (g.fieldName == QLatin1String(c.campo)) g.caption = tr(c.titulo);
    }
    cxGridTransacao->applyColumns();
}

}  // namespace ordax::orders
