#pragma once
// The price-release sheet "Planilha de Liberação": releases prices of many products at once for one
// client, agent, price table, payment condition and validity span. The header derives agent, table
// and condition from the client; the grid lists the default products (always, at their minimum
// price) and the products released on those terms, and saves each row as the cursor leaves it.
// Opened by the release list's "Planilha de Liberação". Controls are built in
// tf_liberacao_preco_produto_tela.cpp.
#include <memory>

#include "framework/tf_single_form5.h"
#include "order_lines/core/regras_liberacao_preco_produto.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ordax::ui {
class DataGrid;
class TNumEdit;
}  // namespace ordax::ui

namespace ordax::order_lines {

class ContextoDaPlanilha;

class TF_LiberacaoPrecoProduto : public framework::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_LiberacaoPrecoProduto(QWidget* parent = nullptr);
    ~TF_LiberacaoPrecoProduto() override;

    // The companies after "<Todas>", the combo company's parameter, the product rows.
    db::Query QEmpresa;
    db::Query Q_Parametros;
    db::Query Q_Produtos;
    db::DataSource DS_Produtos;

    QLabel* lblEmpresa;
    QComboBox* dblEmpresa;
    QLabel* lblCliente;
    ui::TNumEdit* NumEdit2;
    QToolButton* SpeedButton8;
    QLabel* lblNomeCliente;
    QLabel* lblRepresentante;
    ui::TNumEdit* NumEdit1;
    QToolButton* SpeedButton2;
    QLabel* lblNomeRepresentante;
    QLabel* lblTabela;
    QLineEdit* NumEdit3;
    QToolButton* SpeedButton3;
    QLabel* lblDescricaoTabela;
    QLabel* lblCondicao;
    QLineEdit* NumEdit4;
    QToolButton* SpeedButton4;
    QLabel* lblDescricaoCondicao;
    QCheckBox* CheckBox1;
    QLabel* lblData;
    QDateEdit* AdrockDateTimeEdit1;
    QLabel* lblDataA;
    QDateEdit* AdrockDateTimeEdit2;
    QToolButton* b_execute;
    QAction* Execute1;
    ui::DataGrid* DTVProduto;
    QPushButton* B_Adiciona;
    QPushButton* B_Exclui;
    QPushButton* b_produtos;
    QMenu* PopupMenu1;
    QAction* Incluir1;
    QAction* Excluir1;
    QAction* ProdutosPadrao1;
    QLabel* Panel1;

    // What the header has chosen, and the terms every read and write uses.
    const CabecalhoPlanilha& cabecalho() const { return cab_; }
    TermosPlanilha termos() const;

    void FormShow();
    void B_SairClick() override;
    void NumEdit2Exit();
    void NumEdit1Exit();
    void NumEdit3Exit();
    void NumEdit4Exit();
    void AdrockDateTimeEdit2Exit();
    void dblEmpresaClick();
    void CheckBox1Click();
    void b_executeClick();
    void b_produtosClick();
    void SpeedButton8Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    void DTVProdutoCODIGO_PRODUTOPropertiesValidate();
    void DTVProdutoPESO_MINIMOPropertiesValidate();
    void DTVProdutoFocusedRecordChanged();
    void DTVProdutoFocusedItemChanged();
    void Q_ProdutosBeforeOpen();
    void Q_ProdutosAfterOpen();
    void Q_ProdutosAfterScroll();
    void Q_ProdutosAfterInsert();
    void Q_ProdutosBeforePost();
    void B_AdicionaClick();
    void B_ExcluiClick();
    void CarregaProduto();

  protected:
    void formShow() override;
    void retranslateUi() override;
    bool formKeyPress(QKeyEvent* event) override;

  private:
    void montaTela();
    void preencheEmpresas();
    void abreParametros();
    // A pending grid row is posted (its save runs).
    void postaPendente();
    // The quantity column's caption, format and editability for the table, "Rede" and parameter.
    void ajustaQuantidade();
    void ajustaBotoes();
    bool liberaQuantidadeAcordo() const;
    // Runs a header exit over the fields' texts and shows what it derived, refused or not.
    template <typename F>
    void noCabecalho(F&& regra);
    void leCabecalho();
    void mostraCabecalho();

    std::unique_ptr<ContextoDaPlanilha> contexto_;
    CabecalhoPlanilha cab_;
    // While a product or quantity is being loaded, the fields it sets run no rules again.
    bool carregando_ = false;
};

}  // namespace ordax::order_lines
