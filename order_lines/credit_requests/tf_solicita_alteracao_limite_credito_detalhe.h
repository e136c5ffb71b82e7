#pragma once
// The credit-limit request editor: the list's current request (its client, the amount asked for and
// the reason, who asked, when and from where, and its state) beside the client's credit position.
// The order editor starts a request for its order's client through `DadosCliente`. Controls are
// built in tf_solicita_alteracao_limite_credito_detalhe_tela.cpp.
#include <QString>

#include "framework/tf_detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QGroupBox;
class QLabel;
class QToolButton;

namespace ordax::ui {
class DBEdit;
class DBMemo;
class DBText;
}  // namespace ordax::ui

namespace ordax::order_lines {

class TF_Solicita_Alteracao_Limite_Credito;
class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

// The editor while it exists.
extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
  public:
    // The editor works on `lista`'s request dataset (the list outlives it).
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(TF_Solicita_Alteracao_Limite_Credito& lista,
                                                          QWidget* parent = nullptr);
    ~TF_Solicita_Alteracao_Limite_Credito_Detalhe() override;

    db::Query Q_Situacao_Cliente;
    db::DataSource DS_Situacao_Cliente{&Q_Situacao_Cliente};

    ui::DBEdit* DBE_Codigo;
    QToolButton* B_ProcuraCliente;
    QLabel* LBL_CNPJ;
    ui::DBText* DBT_CNPJ;
    QLabel* LBL_RazaoSocial;
    ui::DBText* DBT_RazaoSocial;
    ui::DBText* DBT_NomeFantasia;
    ui::DBEdit* DBE_LimiteSolicitado;
    ui::DBMemo* DBM_Motivo;
    QGroupBox* gbEstaSolicitacao;
    ui::DBText* DBT_Situacao;
    ui::DBText* DBT_User;
    ui::DBText* DBT_DataUser;
    ui::DBText* DBT_AprovadoPor;
    ui::DBText* DBT_Origem;
    QGroupBox* gbSituacaoCliente;
    QLabel* lblColunaCliente;
    QLabel* lblColunaRede;
    ui::DBText *dbLimitePedidoC, *dbLimiteCreditoC, *dbTolLimiteCreditoC, *dbDebitoC, *dbPedPendenteC, *dbSaldoC;
    ui::DBText *dbLimitePedidoR, *dbLimiteCreditoR, *dbTolLimiteCreditoR, *dbDebitoR, *dbPedPendenteR, *dbSaldoR;
    ui::DBText* DBT_SituacaoCliente;

    // Starts a new request for a client, from where it is made ("PD" the order editor), and shows
    // the editor modally with the client fixed; returns when the editor has closed.
    void DadosCliente(double ACodigoCliente, const QString& AOrigem);

    void FormShow() override;
    void DBE_CodigoExit();
    void B_ProcuraClienteClick();
    void ConfiguraTipoPessoa(const std::string& tipoPessoa);
    void ConfiguraRotulosDocumento(const QString& documento, const QString& nome, const std::string& mascara);
    void ExibeColunasRede();
    void ConfiguraMascaraValorSolicitado();
    void Q_Situacao_ClienteAfterOpen();

  protected:
    void formClose(ui::CloseAction& action) override;
    void retranslateUi() override;

  private:
    void montaTela();
    db::Field& campo(const char* nome) const;
    // Every control a request may lock, open again, so the next opening starts from the normal state.
    void liberaControles();

    TF_Solicita_Alteracao_Limite_Credito& lista_;
    static constexpr int kRotulos = 14;
    QLabel* rotulos_[kRotulos] = {};
};

}  // namespace ordax::order_lines
