#pragma once
// The pending and discarded cuts of the order editor's client: the pending ones are ticked and then
// discarded, or rescued into the editor's order when their product has stock. Every change is
// written at once in a transaction of its own. The selection column is a mark of this screen
// only: nothing is ever written from the list. Its controls are built in
// tf_digitacao_pedido_lista_cortes_produtos_tela.cpp.
#include <cstdint>
#include <vector>

#include "framework/tf_single_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QAction;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ordax::ui {
class DataGrid;
class TabPages;
}  // namespace ordax::ui

namespace ordax::orders {

class TF_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoListaCortesProdutos : public framework::TF_Single_Form5 {
    Q_OBJECT
  public:
    // Lists the cuts of the client of `editor`'s order and rescues into that order; the editor
    // must outlive the dialog.
    TF_DigitacaoPedidoListaCortesProdutos(TF_DigitacaoPedidoDetalhe& editor, QWidget* owner);
    ~TF_DigitacaoPedidoListaCortesProdutos() override;

    QToolButton* btnDescartar;
    QToolButton* btnRecuperar;
    QAction* Descartar1;
    QAction* Recuperar1;
    QGroupBox* rdgTipoFiltro;
    QRadioButton* rbTodos;
    QRadioButton* rbMeuPedido;
    ui::TabPages* pgcCortes;
    QWidget* tabPendentes;
    QWidget* tabDescartados;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnDesmarcarTodos;
    QPushButton* btnInverterSelecao;
    ui::DataGrid* grdPendentes;
    ui::DataGrid* grdDescartados;

    db::Query Q_Pendentes;
    db::DataSource DS_Pendentes{&Q_Pendentes};
    db::Query Q_Descartados;
    db::DataSource DS_Descartados{&Q_Descartados};

    void FormShow();
    void Q_PendentesBeforeOpen();
    void Q_PendentesAfterOpen();
    void Q_DescartadosBeforeOpen();
    void Q_DescartadosAfterOpen();
    void rdgTipoFiltroClick();
    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();
    void btnDescartarClick();
    void btnRecuperarClick();

    // The filter's index: 0 "Todos", 1 "Meu Pedido".
    int tipoFiltro() const;

  protected:
    void formShow() override;
    void retranslateUi() override;

  private:
    void montaTela();
    void montaGrades();
    // Ticks (1), unticks (0) or, with -1, inverts every pending row; rows already as wanted are
    // left alone.
    void marca(int valor);
    // The rows ticked, with what the rescue reads of them.
    std::vector<int64_t> selecionados();
    // Both lists again.
    void reabre();
    // Whether the client's credit refuses a rescue worth `valorPendente` (each refusal shows its box).
    bool creditoRecusa(double valorPendente);

    TF_DigitacaoPedidoDetalhe& editor_;
};

}  // namespace ordax::orders
