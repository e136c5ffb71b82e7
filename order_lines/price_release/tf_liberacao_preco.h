#pragma once
// The price-release list: a company's releases, newest first, and the actions that create, alter
// and delete them through the release editor. The module creates it only as the hidden host of that
// editor (the order editor's "Liberar Preço de Venda"); it owns the release dataset with its
// defaults and save rules, the company it works in and that company's parameters, and its editor.
// Controls are built in tf_liberacao_preco_tela.cpp.
#include <memory>

#include "framework/tf_entry_grid5.h"
#include "platform/db/value.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ordax::ui {
class DataGrid;
}

namespace ordax::order_lines {

class TF_LiberacaoPreco;
class TF_LiberacaoPrecoDetalhe;
class ContextoDaLiberacao;
class ContextoLiberacaoPreco;

class TF_LiberacaoPreco : public framework::TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_LiberacaoPreco(QWidget* parent = nullptr);
    ~TF_LiberacaoPreco() override;

    // The companies the user may see, the chosen company's sales parameters and the user's staff row.
    db::Query Q_Empresa;
    db::Query Q_Parametros;

    QLabel* lblEmpresa;
    QComboBox* DBLookupComboBox1;
    ui::DataGrid* DBGrid1;
    QPushButton* SpeedButton1;

    // The rules' view of the list.
    ContextoLiberacaoPreco& contexto() const;
    TF_LiberacaoPrecoDetalhe& detalhe() const { return *detalhe_; }

    // The company combo's key: moves Q_Empresa to that company when the user may see it, and its
    // parameters follow.
    void defineEmpresa(const db::Value& codigoEmpresa);
    // The list's company (Q_Empresa's current one) and whether its tables belong to one company.
    db::Value empresa() const;
    bool tabelaDescentralizada() const;

    void B_LocalizaClick() override;
    // The one handler of new, change, delete and the grid's double-click; Sender says which.
    void B_NovoClick(QObject* Sender);
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void DBLookupComboBox1CloseUp();
    void SpeedButton1Click();

    void MainTableAfterOpen();
    void MainTableAfterInsert();
    void MainTableBeforePost();

  protected:
    void formShow() override;
    void retranslateUi() override;

  private:
    void montaTela();
    void abreParametros();
    void abreEmpresas();
    void preencheEmpresas();

    std::unique_ptr<ContextoDaLiberacao> contexto_;
    std::unique_ptr<TF_LiberacaoPrecoDetalhe> detalhe_;
};

}  // namespace ordax::order_lines
