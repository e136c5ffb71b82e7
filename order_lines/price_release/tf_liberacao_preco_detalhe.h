#pragma once
// The price-release editor: the list's current release (agent, client, table, condition, product,
// date and quantity, the table price and the released price, cost and commission overrides, the
// force-sale flag) with the commercial agreement that applies. Each key field is checked when it is
// left; the client's table and condition are suggested. The order editor hands an order line over
// through `vLiberacaoTelaPedido`: a new release comes filled from it (an existing one takes its
// unit price) with the key fields locked. Controls are built in tf_liberacao_preco_detalhe_tela.cpp.
#include <vector>

#include "framework/tf_detail_grid5.h"
#include "order_lines/core/regras_liberacao_preco.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ordax::ui {
class DBEdit;
class DBText;
class DBCheckBox;
class DBDateEdit;
class CheckBox;
}  // namespace ordax::ui

namespace ordax::order_lines {

class TF_LiberacaoPreco;

class TF_LiberacaoPrecoDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
  public:
    // The editor works on `lista`'s release dataset (the list outlives it).
    explicit TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco& lista, QWidget* parent = nullptr);
    ~TF_LiberacaoPrecoDetalhe() override;

    // The order line's hand-over: element 0 pre-fills the release while it is there.
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;
    // Set while the editor is shown: the option boxes react only then.
    bool Ativo = false;

    ui::DBEdit* DBEdit3;  // agent
    ui::DBText* lblRepresentante;
    QToolButton* SpeedButton2;
    ui::DBEdit* DBEdit1;  // client
    ui::DBText* lblCliente;
    QToolButton* SpeedButton8;
    ui::DBCheckBox* ckhLiberarRede;
    ui::DBEdit* DBEdit5;  // table
    ui::DBText* lblTabela;
    QToolButton* SpeedButton3;
    ui::DBEdit* DBEdit6;  // condition
    ui::DBText* lblCondicao;
    QToolButton* SpeedButton4;
    ui::DBEdit* DBEdit2;  // product
    ui::DBText* lblProduto;
    QToolButton* SpeedButton1;
    ui::DBDateEdit* AdrockDBDateTimeEdit1;
    ui::DBEdit* DBEdit9;  // expected quantity
    ui::DBText* txtPrecoAnterior;
    ui::DBEdit* DBEdit4;  // released price
    ui::DBCheckBox* DBChk_VendaLiberada;
    ui::DBEdit* DBEdit8;  // released cost price
    ui::DBCheckBox* cxDBCheckBox1;
    ui::DBEdit* DBEdit7;  // commission
    ui::DBCheckBox* AdrockDBCheckBox1;
    ui::DBText* txtPrecoCustoAnterior;
    ui::DBText* txtUsuario;
    QGroupBox* gbAcordoComercial;
    QLabel* lblDescontoFixo;
    QLabel* lblValorTabela;
    ui::CheckBox* chkDescontoAcrescido;

    void FormShow() override;
    void DBEdit3Exit();
    void DBEdit1Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBEdit2Exit();
    void AdrockDBDateTimeEdit1Exit();
    void DBEdit9Exit();
    void DBEdit4Exit();
    void SpeedButton2Click();
    void SpeedButton8Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
    void AdrockDBCheckBox1Click();
    void cxDBCheckBox1Click();

    void AplicaDadosPedido();
    void SugereTabelaCondicao();
    void AtivaCondicao(bool ativa);
    void AtivaQuantidadePrevista(bool ativa);
    void AtualizaAcordoComercial();
    void MostraValorTabela(double acrescido, double desconto, double preco);

    // Focuses a control when it can take the focus.
    void focaSePuder(QWidget* w);
    bool condicaoAtiva() const { return CondicaoAtiva; }

  protected:
    void formClose(ui::CloseAction& action) override;
    void retranslateUi() override;

  private:
    void montaTela();
    RegrasLiberacaoPreco regras() const;
    db::Field& campo(const char* nome) const;
    // An option box's field: enables (window colour) and focuses it, or disables it (button-face
    // colour) and empties it while the row is being edited.
    void ativaOpcao(ui::DBEdit* edit, const char* campoValor, bool ativa, bool foca);
    // The key fields and lookups, editable or locked.
    void travaChaves(bool travar);
    // The agreement found by the last AtualizaAcordoComercial.
    std::optional<AcordoLiberacao> acordo_;
    // The three panels of data controls.
    std::vector<QWidget*> paineis_;

    TF_LiberacaoPreco& lista_;
    bool CondicaoAtiva = true;
    static constexpr int kRotulos = 16;
    QLabel* rotulos_[kRotulos] = {};
};

}  // namespace ordax::order_lines
