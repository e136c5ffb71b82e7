/*
 * Stacks two read-only holiday grids in one dialog, each bound to its own data source, so
 * setFeriados can supply the rows after construction.
 */
#include "manifests/tf_romaneio_detalhe_pedido_romaneio_feriado.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "manifests/traducoes.h"
#include "platform/ui/data_grid.h"

namespace ordax::manifests {

namespace {

// Captions start empty because retranslateUi fills them by position; the column order here must
// match its title array. The group box is the grid's parent, so the returned pointer doesn't own
// it.
ui::DataGrid* gradeFeriados(QGroupBox* caixa, db::DataSource* fonte) {
    auto* grade = new ui::DataGrid(caixa);
    grade->addColumn("DATA", {}, 80).displayFormat = "dd/mm/yyyy";
    grade->addColumn("CIDADE", {}, 200);
    grade->addColumn("FERIADO", {}, 260);
    grade->setReadOnly(true);
    grade->setDataSource(fonte);
    (new QVBoxLayout(caixa))->addWidget(grade);
    return grade;
}

}  // namespace

TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado::TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado(QWidget* parent)
    : TF_Single_Form(ComTraducoes(parent)) {
    setObjectName("F_Romaneio_Detalhe_Pedido_Romaneio_Feriado");
    GB_Pedidos = new QGroupBox(this);
    DBG_Feriado_Pedidos = gradeFeriados(GB_Pedidos, &DS_Feriado_Pedidos);
    GB_Carga = new QGroupBox(this);
    DBG_Feriado_Carga = gradeFeriados(GB_Carga, &DS_Feriado_Carga);
    // Equal stretch factors share spare height between the two groups.
    bodyLayout()->addWidget(GB_Pedidos, 1);
    bodyLayout()->addWidget(GB_Carga, 1);
    resize(620, 480);
    // Must come last, since it dereferences both groups and grids. The qualified name makes the
    // call non-virtual, as dispatch during construction would not reach a further subclass anyway.
    TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado::retranslateUi();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado::setFeriados(db::Dataset* pedidosDisponiveis,
                                                              db::Dataset* carga) {
    DS_Feriado_Pedidos.setDataset(pedidosDisponiveis);
    DS_Feriado_Carga.setDataset(carga);
}

void TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado::retranslateUi() {
    TF_Single_Form::retranslateUi();
    setWindowTitle(tr("Feriados"));
    GB_Pedidos->setTitle(tr("Pedidos Disponíveis"));
    GB_Carga->setTitle(tr("Carga"));
    for (ui::DataGrid* grade : {DBG_Feriado_Pedidos, DBG_Feriado_Carga}) {
        const QString titulos[] = {tr("Data"), tr("Cidade"), tr("Feriado")};
        // Index 0 titles DATA, 1 CIDADE and 2 FERIADO; a fourth column would need its own title
        // and a higher bound.
        for (int i = 0; i < 3; ++i) grade->columns()[i].caption = titulos[i];
        grade->applyColumns();
    }
}

}  // namespace ordax::manifests
