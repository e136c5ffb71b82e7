#include "manifests/tf_romaneio_detalhe_itens_pedido.h"

#include <QTableView>
#include <QVBoxLayout>
#include <memory>

#include "framework/title_sort.h"
#include "framework/u_ordax.h"
#include "manifests/traducoes.h"
#include "platform/ui/data_grid.h"

namespace ordax::manifests {

namespace {

// The value of a line: a shipped line by what the dispatch recorded (the weight of a unit line of
// a kilogram product, else its quantity times the product's net weight; the shipped units of other
// unit lines, else the quantity; the weight of weighed lines, else the quantity), an unshipped
// line by its quantity (times the net weight for unit lines of kilogram products); all times the
// unit price.
const char* const kSqlItens = R"(SELECT P.CODIGO_PRODUTO, P.DESCRICAO_FATURAMENTO,
       COALESCE(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) AS UNIDADE,
       IP.QUANTIDADE, V.VALOR_TOTAL, IP.QUANTIDADE_FATURAR, V.VALOR_TOTAL_FATURAR,
       IP.QUANTIDADE - IP.QUANTIDADE_FATURAR AS QUANTIDADE_CORTE,
       V.VALOR_TOTAL - V.VALOR_TOTAL_FATURAR AS VALOR_TOTAL_CORTE
  FROM ORDAX_VEN.ITEM_PEDIDO IP
  JOIN ORDAX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
  CROSS JOIN LATERAL (
    SELECT COALESCE(CASE
             WHEN IP.EXPEDIDO = 1 AND IP.TIPO_UNIDADE_MEDIDA = 'U' AND P.CODIGO_UNIDADE_PESO = 'KG'
               THEN COALESCE(NULLIF(IP.QUANTIDADE_PESO, 0), IP.QUANTIDADE * P.PESO_LIQUIDO)
             WHEN IP.EXPEDIDO = 1 AND IP.TIPO_UNIDADE_MEDIDA = 'U'
               THEN COALESCE(NULLIF(IP.QUANTIDADE_EXPEDIDO, 0), IP.QUANTIDADE)
             WHEN IP.EXPEDIDO = 1
               THEN COALESCE(NULLIF(IP.QUANTIDADE_PESO, 0), IP.QUANTIDADE)
             WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND P.CODIGO_UNIDADE_PESO = 'KG'
               THEN IP.QUANTIDADE * P.PESO_LIQUIDO
             ELSE IP.QUANTIDADE
           END * IP.VALOR_UNITARIO, 0) AS VALOR_TOTAL,
           ROUND(IP.QUANTIDADE_FATURAR * (IP.VALOR_UNITARIO - IP.VALOR_UNITARIO * IP.DESCONTO / 100), 2)
             AS VALOR_TOTAL_FATURAR) V
 WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// An order invoiced by the 'METODO_D' method may have no lines: it is shown as one line carrying
// the start of its observation.
const char* const kSqlPedidoSemItens = R"(
UNION ALL
SELECT NULL, SUBSTR(PD.OBSERVACAO, 1, 50), NULL, 1, 0, 1, 0, 0, 0
  FROM ORDAX_VEN.PEDIDO PD
 WHERE PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND NOT EXISTS (SELECT 1 FROM ORDAX_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO))";

const char* const kColunas[] = {"CODIGO_PRODUTO", "DESCRICAO_FATURAMENTO", "UNIDADE",
                                "QUANTIDADE",     "QUANTIDADE_FATURAR",    "QUANTIDADE_CORTE",
                                "VALOR_TOTAL",    "VALOR_TOTAL_FATURAR",   "VALOR_TOTAL_CORTE"};

}  // namespace

TF_Romaneio_Detalhe_Itens_Pedido::TF_Romaneio_Detalhe_Itens_Pedido(QWidget* parent)
    : TF_Single_Form(ComTraducoes(parent)) {
    setObjectName("F_Romaneio_Detalhe_Itens_Pedido");
    std::string sql = kSqlItens;
    const db::Value calculo = framework::ValorConfiguracao("CALCULO_FATURAMENTO");
    if (!calculo.isNull() && calculo.asString() == "METODO_D") sql += kSqlPedidoSemItens;
    Q_Itens_Pedido.sql().setText("SELECT * FROM (\n" + sql + "\n) X\n" +
                                 std::string(framework::kClausulaOrderBy) + "\nORDER BY \"codigo_produto\"");
    DS_Itens_Pedido.setDataset(&Q_Itens_Pedido);

    DBG_Itens_Pedido = new ui::DataGrid(this);
    const int larguras[] = {60, 260, 35, 80, 90, 80, 90, 90, 90};
    for (int i = 0; i < 9; ++i) {
        ui::GridColumn& c = DBG_Itens_Pedido->addColumn(kColunas[i], {}, larguras[i]);
        if (i >= 3) c.displayFormat = i < 6 ? ",0.000" : ",0.00";
    }
    DBG_Itens_Pedido->setReadOnly(true);
    DBG_Itens_Pedido->setDataSource(&DS_Itens_Pedido);
    DBG_Itens_Pedido->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A cut line (less to invoice than ordered) in red.
    DBG_Itens_Pedido->setRowStyle([this](int row, ui::RowStyle& s) {
        const db::Value q = Q_Itens_Pedido.valueAt(row, Q_Itens_Pedido.fieldByName("QUANTIDADE").index());
        const db::Value f =
            Q_Itens_Pedido.valueAt(row, Q_Itens_Pedido.fieldByName("QUANTIDADE_FATURAR").index());
        const bool corte = q.isNull() != f.isNull() || (!q.isNull() && q.asDecimal() != f.asDecimal());
        s.foreground = corte ? Qt::red : Qt::black;
    });
    DBG_Itens_Pedido->onTitleClick = [this](ui::GridColumn& coluna) {
        if (const db::Field* f = Q_Itens_Pedido.findField(coluna.fieldName.toStdString()))
            framework::OrdenaPelaColuna(Q_Itens_Pedido, f->name());
    };
    bodyLayout()->addWidget(DBG_Itens_Pedido, 1);
    resize(900, 360);
    TF_Romaneio_Detalhe_Itens_Pedido::retranslateUi();
}

void TF_Romaneio_Detalhe_Itens_Pedido::retranslateUi() {
    TF_Single_Form::retranslateUi();
    setWindowTitle(tr("Itens Pedido"));
    const QString titulos[] = {tr("Código"),     tr("Produto"),       tr("UN"),
                               tr("Quantidade"), tr("Qtde. Faturar"), tr("Qtde. Corte"),
                               tr("Valor"),      tr("Valor Faturar"), tr("Valor Corte")};
    for (int i = 0; i < 9; ++i) DBG_Itens_Pedido->columns()[i].caption = titulos[i];
    DBG_Itens_Pedido->applyColumns();
}

void MostraItensPedido(QWidget* dono, const db::Value& pedido) {
    auto itens = std::make_unique<TF_Romaneio_Detalhe_Itens_Pedido>(dono);
    itens->Q_Itens_Pedido.paramByName("SEQUENCIAL_PEDIDO").setValue(pedido);
    itens->Q_Itens_Pedido.open();
    itens->showModal();
}

}  // namespace ordax::manifests
