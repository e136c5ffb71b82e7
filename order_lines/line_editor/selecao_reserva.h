#pragma once
// What the two reservation dialogs share: the list of the line's product's pallets or boxes that
// may be reserved (Q_Selecao, cached, its update object writing nothing, so the selection mark never
// reaches the database), the search box with its button, "Selecionar Todos" / "Desmarcar Todos",
// and "&Grava" read as "&Reservar". "&Novo" is hidden; Enter in the search box searches.
#include <QString>

#include "framework/tf_detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QLineEdit;
class QPushButton;

namespace ordax::db {
class Statement;
}

namespace ordax::ui {
class DataGrid;
}

namespace ordax::order_lines {

class TF_DigitacaoPedidoDetalheProduto;

class SelecaoReserva : public framework::TF_DetailGrid5 {
    Q_OBJECT
  public:
    ~SelecaoReserva() override;

    db::Query Q_Selecao;
    db::UpdateSql Upd_Selecao;
    db::DataSource DS_Selecao{&Q_Selecao};
    // The list's statement as designed; each search starts from it.
    QString SQL_Original;

    QLineEdit* Word_Search;
    QPushButton* B_Pesquisa;
    QPushButton* b_SelecionarTodos;
    QPushButton* b_DesmarcarTodos;
    ui::DataGrid* DBGridSelecao;

    // Opens the list for the line's product and shows the dialog modally.
    void abre();
    void B_PesquisaClick();
    void b_SelecionarTodosClick() { MarcaTodos(1); }
    void b_DesmarcarTodosClick() { MarcaTodos(0); }
    // Every row the grid shows gets the mark.
    void MarcaTodos(int valor);
    void B_GravaClick() override = 0;

  protected:
    // `lista` is the list's statement, `colunaPesquisa` what the search text is looked for in.
    SelecaoReserva(TF_DigitacaoPedidoDetalheProduto& editor, const db::Statement& lista, const char* nome);
    void retranslateUi() override;
    // Enter is the search box's own (the base form's Enter handling is off).
    bool formKeyPress(QKeyEvent*) override { return false; }
    // The search button's caption and the list's columns in the current language.
    virtual QString tituloPesquisa() const = 0;
    virtual void titulosColunas() = 0;
    // After the reservations were written: the line editor's figures, and the dialog closes.
    void concluiReserva();

    TF_DigitacaoPedidoDetalheProduto& editor_;
};

}  // namespace ordax::order_lines
