#pragma once
// The order-line editor "Detalhe Itens": the record editor of the order editor's current line. It
// edits the row of the order editor's Q_Item_Pedido in place (its controls are bound to the order
// editor's DSQ_Item_Pedido) and saves it only through the base form's save, so the line's checks
// are the dataset's own. The order editor creates it for each line action and frees it afterwards;
// while it lives it is the global F_DigitacaoPedidoDetalheProduto and the line editor the line's
// save rules read (order_lines::editorItemPedido). Controls are built in
// tf_digitacao_pedido_detalhe_produto_tela.cpp; the decisions without widgets are in
// order_lines/core/regras_item_pedido_editor.h. The stock boxes and reservations, the shipping
// criteria, pricing (..._produto_preco.cpp) and product entry with the line values
// (..._produto_entrada.cpp, decisions in order_lines/core/regras_preco_item.h) have member
// files of their own.
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/tf_detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/value.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace ordax::ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class DataGrid;
class TabPages;
}  // namespace ordax::ui

namespace ordax::orders {
class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;
}  // namespace ordax::orders

namespace ordax::order_lines {

class TF_DigitacaoPedidoDetalheProduto;

// The line editor while it exists.
extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProduto : public framework::TF_DetailGrid5 {
    Q_OBJECT
  public:
    // The editor works on `pedido`'s current line (the order editor outlives it and owns it). It
    // becomes the global instance and the line editor of the save rules until it is destroyed.
    explicit TF_DigitacaoPedidoDetalheProduto(orders::TF_DigitacaoPedidoDetalhe& pedido);
    ~TF_DigitacaoPedidoDetalheProduto() override;

    // --- state ---
    double sequencial_produto = 0;
    double vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    double Codigo_Almoxarifado = 0;
    QString Old_produto, New_produto;
    double Old_quantidade = 0, New_quantidade = 0;
    double quantidade_pedido = 0;
    int situacao_alteracao = 0;
    int peso_anterior = 0;
    bool AlteraPreco = false;
    bool Gravou = false;
    ui::DBRadioGroup* ChkFormaExpedicaoOLD = nullptr;
    double xPeso = 0, MediaPeso = 0;
    int MediaQuantidade = 0;
    double Quantidade = 0;
    double v_preco_tabela = 0;
    QString vUnidadeMedida;
    int vVisualizaCriterioFat = 0;
    double OldComissao = 0;
    // The connected user's row, read at each show (empty when the user has none).
    int permiteVisualizarComissao = 0, modoAlteracaoComissao = 0, permiteDesativarValidacao = 0,
        visualizaCriterioExpedicao = 0;

    // --- controls ---
    ui::TabPages* PageControl1;
    QWidget* TabSheet1;       // "Geral"
    QWidget* TabSheet2;       // "Critério Expedição"
    QWidget* TabSheet3;       // "Critério Faturamento"
    QWidget* tabObs;          // "Observação"
    QWidget* TabSheetExport;  // "Exportação"

    // General tab.
    ui::DBEdit* Codigo_Produto;
    QToolButton* B_Produto;
    ui::DBText* lblNomeProduto;
    ui::DBRadioGroup* dbRgTipoUnidadeMedida;
    ui::DBRadioGroup* AdrockDBRadioGroup2;  // shipping mode
    ui::DBEdit* DBEdit2;                    // quantity
    ui::DBText* lblDescUnidade;
    QWidget* pnlRefaturamento;
    ui::DBEdit* edtQtdeExpedido;
    QWidget* pnlItemPedidoQtdeAuxiliar;
    ui::DBEdit* DBEdit10;  // auxiliary quantity
    ui::DBText* lblDescUnidadeProduto;
    ui::DBEdit* DBEdit3;  // unit price
    QLabel* lblDesconto;
    ui::DBEdit* DBEdit5;  // discount
    QLabel* lblDescontoPerc;
    QLabel* lblComissao;
    ui::DBEdit* DBEdit1;  // commission
    QLabel* lblComissaoPerc;
    ui::DBText* lblValorTotal;
    ui::DBText* lblValorTotalPedido;
    QLabel* lbDescMedia;
    QLabel* lbMedia;
    QLabel* lb_descricao_preco;
    QGroupBox* gbEstoqueVirtual;
    QLabel* lblEstoqueVolumes;
    QLabel* lblEstoqueQuantidade;
    QToolButton* btnAtualizaEstoque;
    QGroupBox* gbEstoqueDisponibilidade;
    QLabel* lblCotaVolumes;
    QLabel* lblCotaQuantidade;
    QToolButton* SpeedButton1;
    QWidget* PnlItemPedidoCampanhaFIFO;
    ui::DBEdit* edtI_CamanhaFIFO;
    QToolButton* B_Campanha;
    ui::DBText* lblDescricaoCampanha;
    QWidget* pnlProdutoCliente;
    ui::DBEdit* edtItemPedidoCliente;
    ui::DBEdit* edtCodigoProdutoCliente;
    QWidget* pnlTabelaPreco;
    ui::DBLookupComboBox* cmbTabelaPreco;

    // Shipping criteria tab.
    ui::DBCheckBox* DBCheckBox1;  // production-day flag
    QWidget* pnlDesativarValidacao;
    ui::DBCheckBox* DBCheckBox2;  // sales-order validation switch
    QLabel* lblOrdemVenda;
    ui::DBEdit* DBEdit9;  // sales order
    QToolButton* b_OrdemVenda;
    ui::DBText* lblDescOrdemVenda;
    QLabel* lblMercadoDestino;
    ui::DBEdit* dbedtDestinoAbate;
    QToolButton* btnDestinoAbate;
    ui::DBText* lblDescDestinoAbate;
    QGroupBox* gbFifoFefo;
    QRadioButton* RBDataProducao;
    QRadioButton* RbDataValidade;
    ui::DataGrid* DBGrid1;
    QPushButton* B_Adiciona;
    QPushButton* B_Altera;
    QPushButton* B_Exclui;
    QGroupBox* gbReservas;
    ui::DataGrid* DBGridResrvaPallet;
    QPushButton* btnReservaPallet;
    QPushButton* btnExcluiReservaPallet;
    ui::DataGrid* DBGridReservaCaixas;
    QPushButton* btnReservaCaixa;
    QPushButton* btnExcluiReservaCaixa;
    QLabel* lblTotalItem;
    QLabel* lblFaltam;

    // Billing criterion tab.
    ui::DBEdit* DBEdit4;  // billing product
    QToolButton* b_DescFaturamento;
    ui::DBText* lblNomeProdutoFaturamento;
    ui::DBEdit* DBEdit6;  // billing unit
    QToolButton* btnUnidade;
    ui::DBText* lblDescUnidadeFaturamento;
    ui::DBEdit* DBEdit7;  // billing quantity
    ui::DBEdit* DBEdit8;  // billing unit value
    ui::DBText* lblValorTotalFaturamento;

    // Remarks tab.
    ui::DBMemo* DBMemo1;

    // Export tab.
    ui::DBEdit* edtNumeroDrawnback;
    ui::DataGrid* DBGridExportacao;
    QWidget* pnlBotoesExportacao;
    QPushButton* btnincluiNEEXP;
    QPushButton* btnAlteraItemExp;
    QPushButton* btnexcluiItemExp;

    // --- this form ---
    void FormCreate();
    void FormShow() override;
    void FormActivate();
    void FormDestroy();
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;
    void Novo1Click();
    void Grava1Click();
    // Focuses the product box of a new line, the quantity box of a changed one, when it can.
    void FocaEditAposMensagem();
    void ConfiguraEdicaoItem();
    void HabilitaFormaExpedicao();
    int ParametroBloqueiaFormaExpedicao(const db::Value& codigoEmpresa);
    bool PermiteAlterarFormaExpedicao();
    // The billing criterion tab.
    void b_DescFaturamentoClick();
    void DBEdit4Exit();
    void btnUnidadeClick();
    void DBEdit6Exit();
    void DBEdit7Exit() { CalculaValorFaturamento(); }
    void DBEdit8Exit() { CalculaValorFaturamento(); }
    void CalculaValorFaturamento();

    // --- pricing and FIFO campaigns (tf_digitacao_pedido_detalhe_produto_preco.cpp) ---
    db::Query Q_TabelaPreco;
    db::DataSource DS_TabelaPreco{&Q_TabelaPreco};
    void mostraTabelaPrecoItem();
    bool PermiteAlterarPreco(double tabela);
    bool validaTabelaPrecoItem();
    double PrecoTabelaDoItem(const QString& codigoProduto);
    void cmbTabelaPrecoCloseUp();
    void cmbTabelaPrecoExit();
    void B_CampanhaClick();
    void edtI_CamanhaFIFOExit();
    bool CampanhaVigente(const QString& codigoProduto);
    // A parameter of the order's company the pricing reads.
    db::Value parametroPreco(const char* coluna) const;
    // The campaigns offered the line's product: the panel shown and focused, or hidden and the
    // line's campaign cleared.
    void ofereceCampanha();

    // --- stock boxes and reservations (tf_digitacao_pedido_detalhe_produto_estoque.cpp) ---
    db::Query Q_Estoque_venda;
    db::Query Q_Disponibilidade;
    db::Query Q_ReservaPallet;
    db::Query Q_ReservaCaixa;
    db::Query Q_Reserva;
    db::DataSource DS_ReservaPallet{&Q_ReservaPallet};
    db::DataSource DS_ReservaCaixa{&Q_ReservaCaixa};
    // The quota box at show: opened for a line being changed, closed for a new one.
    void abreDisponibilidade();
    // The quota box for the line's product and campaign as they stand (the product and campaign
    // exits), and closed (at the start of the product exit).
    void reabreDisponibilidade();
    void fechaDisponibilidade();
    // The boxes shown at show, and the commercial stock read for the line's product.
    void configuraEstoques();
    void Estoque_Vendas(double Codigo_Produto);
    void btnAtualizaEstoqueClick();
    void SpeedButton1Click();
    void AtualizaDadosReserva();
    void btnReservaPalletClick();
    void btnReservaCaixaClick();
    void btnExcluiReservaPalletClick();
    void btnExcluiReservaCaixaClick();
    // Stock available for sale: boxes for a unit line, else weight; nothing when none was read.
    std::optional<double> estoqueDisponivel(bool unidade) const;
    // What the line's live reservations hold (pallet quantities and boxes), as last read.
    double totalReserva() const;
    // The line saved (and back in edit) before something is written for it.
    void gravaLinhaAntes();

    // --- shipping criteria, sales order and destination market
    //     (tf_digitacao_pedido_detalhe_produto_criterio.cpp) ---
    db::Query Q_CriterioExpedicao;
    db::UpdateSql Upd_CriterioExpedicao;
    db::DataSource DS_CriterioExpedicao{&Q_CriterioExpedicao};
    void abreCriterioExpedicao();
    void ConfiguraCriterioFIFO();
    void ConfiguraColunasCriterio();
    void AtualizaCriterioExpedicao();
    void b_adicionaClick();
    void b_alteraClick();
    void B_ExcluiClick();
    void RBDataProducaoClick() { ConfiguraColunasCriterio(); }
    void RbDataValidadeClick() { ConfiguraColunasCriterio(); }
    void DBCheckBox2Click();
    void b_OrdemVendaClick();
    void DBEdit9Exit();
    void btnDestinoAbateClick();
    void dbedtDestinoAbateExit();
    void Q_CriterioExpedicaoAfterInsert();
    void Q_CriterioExpedicaoBeforePost();
    // The line's quantity in units as saved, components counted.
    double quantidadePedidoCriterio();

    // --- indirect export (filled by the line export) ---
    void ConfiguraExportacao() {}
    void validaQuantidadeExpIndireta() {}
    void PageControl1Change() {}
    void btnincluiNEEXPClick() {}
    void btnAlteraItemExpClick() {}
    void btnexcluiItemExpClick() {}

    // --- product entry and line values (tf_digitacao_pedido_detalhe_produto_entrada.cpp) ---
    void Codigo_ProdutoEnter();
    void Codigo_ProdutoExit();
    void B_ProdutoClick();
    void dbRgTipoUnidadeMedidaClick();
    void dbRgTipoUnidadeMedidaExit();
    void AdrockDBRadioGroup2Click();
    void DBEdit2Enter();
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit5Exit();
    void DBEdit5KeyDown(int key);
    void DBEdit1Exit();
    void VerificaExpedicao();
    void MediaPesoExpedido();
    void Valor_Total();
    bool ValidaPermissaoUsuario(double Value);
    void AvancaParaNovoItem(bool Value);
    double RetornaSequencialProduto(double ACod);
    // The commission proposed for the line's product when the company and the user allow it.
    void propoeComissao();
    // "&Grava" is saving: leaving the price on its way does not start another line.
    bool gravando = false;

    // The order editor and the order list this editor works for.
    orders::TF_DigitacaoPedidoDetalhe& pedido() const { return pedido_; }
    orders::TF_DigitacaoPedido& lista() const;

  protected:
    void retranslateUi() override;
    void formActivate() override;
    bool formCloseQuery() override;
    void formClose(ui::CloseAction& action) override;
    bool formKeyPress(QKeyEvent* event) override;
    // The close runs the focused box's exit rule itself, before it compares the line.
    bool executaOnExitAoFechar() const override { return !saidaExecutada_; }

  private:
    void montaTela();
    QWidget* montaGeral();
    QWidget* montaCriterioExpedicao();
    QWidget* montaCriterioFaturamento();
    QWidget* montaObservacao();
    QWidget* montaExportacao();
    void ligaEventos();
    // The stock and criteria datasets, their events and the grids over them.
    void montaDadosEstoque();
    void montaDadosCriterio();
    // The commercial or quota box's labels from its query.
    void mostraEstoque(const db::Query& q, QLabel* volumes, QLabel* quantidade, const char* campoVolumes);
    // Captions of the stock and criteria grids and labels in the current language.
    void retraduzEstoque();
    void retraduzCriterio();
    // The enter rules of the product and quantity boxes and the table combo's close-up.
    void ligaEventosEntrada();
    db::Field& item(const char* nome) const;
    db::Field& cabecalho(const char* nome) const;
    bool insercao() const;
    bool edicao() const;
    // The order's state locks the line's boxes.
    void aplicaTravas();
    // The commission box shown or hidden, below the discount when that is shown.
    void mostraComissao(bool visivel);
    // The shipping criteria controls of the line, enabled or not.
    void habilitaCriterios(bool habilitar);
    // The line as the show left it: an untouched line asks nothing when the editor closes.
    std::map<std::string, std::string> linhaMostrada() const;

    class EditorDaLinha;
    orders::TF_DigitacaoPedidoDetalhe& pedido_;
    std::unique_ptr<EditorDaLinha> editorDaLinha_;
    std::map<std::string, std::string> mostrada_;
    bool saidaExecutada_ = false;
    // The order's state (closed, generated, re-invoicing) locks the shipping mode of this show.
    bool formaExpedicaoTravada_ = false;
    // The reservation labels' figures.
    QString rotuloTotal_, rotuloFaltam_;
    struct Rotulos;
    Rotulos* rotulos_ = nullptr;
};

}  // namespace ordax::order_lines
