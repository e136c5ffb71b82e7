/*
 * Sets up a consult dialog's toolbar and gives derived forms a common start for a search and a
 * sort by grid title. The constructor adds the buttons and connects only the search one, then sets
 * the texts. A title click goes from the grid through its data source to the query, which
 * OrdenaPorTitulo sorts.
 */
#include "framework/tf_consult_form5.h"

#include <QStyle>
#include <QToolButton>

#include "framework/ordena_titulo.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName("TF_Consult_Form5");
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Localiza = Panel_ToolBar->addButton("B_Localiza",
                                          style()->standardIcon(QStyle::SP_FileDialogContentsView), B_Sair);
    b_detalhe = Panel_ToolBar->addButton("b_detalhe",
                                         style()->standardIcon(QStyle::SP_FileDialogDetailedView), B_Sair);
    b_imprime =
        Panel_ToolBar->addButton("b_imprime", style()->standardIcon(QStyle::SP_DialogSaveButton), B_Sair);
    b_grafico =
        Panel_ToolBar->addButton("b_grafico", style()->standardIcon(QStyle::SP_FileDialogInfoView), B_Sair);
    Panel_ToolBar->setButtonVisible(b_grafico, false);
    // The lambda makes a virtual call, so a click runs the derived form's B_LocalizaClick.
    ui::connectGuarded(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    TF_Consult_Form5::retranslateUi();
}

void TF_Consult_Form5::B_LocalizaClick() {
    setActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(ui::DataGrid& grid, const ui::GridColumn& column) {
    db::DataSource* source = grid.dataSource();
    // A grid without a source, or on a dataset that is not a db::Query, ignores the click.
    auto* query = source ? dynamic_cast<db::Query*>(source->dataset()) : nullptr;
    if (!query) return;
    OrdenaPorTitulo(*query, column.fieldName, MarcaWhere::SemOrderBy);
}

void TF_Consult_Form5::retranslateUi() {
    // The base goes first so that the B_Sair texts set below are the ones that stay.
    TF_Single_Form5::retranslateUi();
    setButtonTexts(B_Localiza, tr("&Localizar"), tr("Localiza um registro"));
    setButtonTexts(b_detalhe, tr("&Detalhes"), tr("Exibir detalhes do item selecionado"));
    setButtonTexts(b_imprime, tr("&Imprime"), tr("Imprimir os dados da consulta"));
    setButtonTexts(b_grafico, tr("&Gráfico"), tr("Exibir o gráfico da consulta"));
    setButtonTexts(B_Sair, tr("&Sair"), tr("Fechar a janela"));
}

}  // namespace ordax::framework
