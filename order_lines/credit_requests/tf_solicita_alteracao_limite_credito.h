#pragma once
// The credit-limit request list: the requests of a period, of one client or of every client, with
// their state of approval, and the actions that create, alter and delete requests through the
// request editor. The module creates it only as the hidden host of that editor (the order editor's
// "Solicitar &Crédito"); its own screen refuses to stay open for a user without the right to request
// credit. The list owns the request dataset with its defaults and write rules, and its editor.
// Controls are built in tf_solicita_alteracao_limite_credito_tela.cpp.
#include <memory>

#include "framework/tf_entry_grid5.h"
#include "platform/db/value.h"

class QAction;
class QDateEdit;
class QLabel;
class QToolButton;
class QWidget;

namespace ordax::ui {
class DataGrid;
class TNumEdit;
}  // namespace ordax::ui

namespace ordax::order_lines {

class TF_Solicita_Alteracao_Limite_Credito;
class TF_Solicita_Alteracao_Limite_Credito_Detalhe;
class ContextoDaSolicitacao;
class ContextoLimiteSolicitacao;

// The list while it exists.
extern TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito;

class TF_Solicita_Alteracao_Limite_Credito : public framework::TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Solicita_Alteracao_Limite_Credito(QWidget* parent = nullptr);
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    // The company whose credit-analysis switch and request right count: the session's, unless the
    // caller sets another (the order editor sets its order's).
    db::Value empresaSolicitacao;

    QWidget* Panel_Top;
    QDateEdit* edtDataInicial;
    QDateEdit* edtDataFinal;
    ui::TNumEdit* edtCliente;
    QToolButton* B_ClienteSolicitaLimite;
    QLabel* lblCliente;
    ui::DataGrid* gridManutencaoCredito;
    // The grid's banded view (the same grid).
    ui::DataGrid* gridManutencaoCreditoDBBandedTableView1;
    QAction* Localiza1;

    // The rules' view of the list.
    ContextoLimiteSolicitacao& contexto() const;
    // The request editor the list owns.
    TF_Solicita_Alteracao_Limite_Credito_Detalhe& detalhe() const { return *detalhe_; }

    void B_LocalizaClick() override;
    void Localiza1Click();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_ClienteSolicitaLimiteClick();
    void edtClienteExit();
    void ValidaPermissaoSolicitacao();

    void MainTableAfterInsert();
    void MainTableAfterOpen();
    void MainTableBeforePost();
    void MainTableBeforeDelete();

  protected:
    void formShow() override;
    void formClose(ui::CloseAction& action) override;
    bool formKeyPress(QKeyEvent* event) override;
    void retranslateUi() override;

  private:
    void montaTela();
    // The requests again, with the period and client of the filter.
    void abreSolicitacoes();

    std::unique_ptr<ContextoDaSolicitacao> contexto_;
    std::unique_ptr<TF_Solicita_Alteracao_Limite_Credito_Detalhe> detalhe_;
    QLabel* labelPeriodo_ = nullptr;
    QLabel* labelA_ = nullptr;
    QLabel* labelCliente_ = nullptr;
};

}  // namespace ordax::order_lines
