#pragma once
// The order editor. It edits the current order header of the order list it is given (which must
// outlive it): its header controls are bound to the list's data sources, and it reads the list's
// origin, company, parameters, configuration and switches. Its controls are built in
// tf_digitacao_pedido_detalhe_tela.cpp; its life cycle, state and buttons are in
// tf_digitacao_pedido_detalhe.cpp; the layout (computed by orders/core/layout_pedido.h) is gathered
// and applied in tf_digitacao_pedido_detalhe_layout.cpp; the situation and edit locks in
// tf_digitacao_pedido_detalhe_situacao.cpp; the line members in
// order_lines/editor_members/tf_digitacao_pedido_detalhe_itens.cpp (the orders never include the
// order lines: the line members are defined there, and the line forms are opened through the hooks
// of `FormulariosItens`, which the line forms install at library start). Members that other parts
// of the order editor fill (client, delivery, lookups, close and reopen, freight modality)
// are declared here and do nothing yet. The client's credit is in
// tf_digitacao_pedido_detalhe_credito.cpp; the card payment link in
// tf_digitacao_pedido_detalhe_cartao.cpp.
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/tf_detail_grid5.h"
#include "orders/core/grade_itens.h"
#include "orders/core/layout_pedido.h"
#include "orders/core/regras_cliente_pedido.h"
#include "orders/core/regras_pesquisas_pedido.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;
class QToolButton;
class QWidget;

namespace ordax::order_lines {
class TF_DigitacaoPedidoDetalheProduto;
}  // namespace ordax::order_lines

namespace ordax::ui {
class CheckBox;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBText;
class DataGrid;
class TabPages;
struct RowStyle;
}  // namespace ordax::ui

namespace ordax::order_lines {
class TF_LiberacaoPreco;
}

namespace ordax::orders {

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;
struct EstadoPedido;

// The editor while it exists.
extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoDetalhe : public framework::TF_DetailGrid5, public EstadoCabecalhoPedido {
    Q_OBJECT
  public:
    // The editor works on `lista`'s current order header, binds its controls to the list's data
    // sources and reads the list's origin, company, parameters and switches.
    explicit TF_DigitacaoPedidoDetalhe(TF_DigitacaoPedido& lista, QWidget* parent = nullptr);
    ~TF_DigitacaoPedidoDetalhe() override;

    // --- state shared by the editor's rules ---
    // (sair, the completeness flags, the client's entity codes and state, the sales and category
    // modes, the order-number demand, the species counts and the credit refresh are the header
    // rules' state, EstadoCabecalhoPedido.)
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool permiteFechar = false;
    bool exibeMensagem = false;
    int realiza_consulta = 0;
    QString vCota_Estoque_Segmentar;
    db::Value vUtilizaReplicacaoDados;
    db::Value vUtilizaLimiteCreditoRpl;
    int limite_itens_pedido = 0;
    int vExigeInfQtdeAuxiliar = 0;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;
    std::string vUpdateItemPedido;
    double v_codigo_pais_empresa = 0, v_total_itens_nota = 0;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vValidarCotaEstoqueComercial = false;
    double promocional_ate = 0, especial_ate = 0, financeiro_ate = 0;
    bool inseriu = false, modifica_item = false;
    // The product line of the product the line editor chose, and the product it had.
    double sequencial_linha = 0;
    double old_sequencial_produto = 0;
    bool FConsultaRomaneio = false, FEdicaoDoRomaneio = false;
    bool v_gerado_automatico_ordem_transferencia = false;

    // --- datasets ---
    db::Query Q_Item_Pedido;
    db::UpdateSql UpdQ_Item_Pedido;
    db::DataSource DSQ_Item_Pedido{&Q_Item_Pedido};
    db::Query Q_UpdateItemPedido;
    db::Query Q_Peso;
    db::Query Q_Entidade;
    db::Query Q_PPL_TABELA_PRECO;
    db::Query Q_Cliente;
    db::Query Q_Categoria;
    db::Query Q_LocalEntrega;
    db::DataSource DS_LocalEntrega{&Q_LocalEntrega};
    db::Query Q_ModalidadePadrao;
    db::DataSource DS_ModalidadePadrao{&Q_ModalidadePadrao};
    db::Query Q_HistoricoReentrega;
    db::DataSource DS_HistoricoReentrega{&Q_HistoricoReentrega};
    db::Query Q_ItemComissao;
    db::DataSource DS_ItemComissao{&Q_ItemComissao};
    db::Query Q_Credito_Cliente;
    db::DataSource DsQ_Credito_Cliente{&Q_Credito_Cliente};
    db::Query Q_CreditoCliente;
    db::Query Q_CreditoClienteRPL;
    db::Query Q_LogoAnaliseCredito;
    db::Query Q_BuscaSituacao{"data_base"};
    db::Query Q_ItemDistribuicaoRede;
    db::UpdateSql UPD_ItemDistribuicaoRede;
    db::DataSource DS_ItemDistribuicaoRede{&Q_ItemDistribuicaoRede};

    // --- controls the rules address ---
    QToolButton* B_Sair;
    QToolButton* B_FecharPedido;
    QWidget* Panel_Abaixo_DbEdits;
    QWidget* Panel7;
    QWidget* Panel_Agente_Cliente;
    QWidget* Panel_Secao;
    QWidget* Panel_Categoria_Tabela_Condi_Esp;
    QWidget* pnlNotaDevolucao;
    QWidget* pnlDataEntrega;
    QWidget* Panel4;
    QWidget* Panel_AgenteCliente;
    QWidget* Panel_EquipeVenda;
    ui::DBEdit* edtNumeroPedido;
    ui::DBText* txtSituacaoPedido;
    ui::DBEdit* DBEdit9;  // commercial section
    QToolButton* b_secao;
    ui::DBEdit* DBEdit3;  // category
    QToolButton* B_Categoria;
    ui::DBEdit* DBEdit5;  // price table
    QToolButton* B_TabelaPreco;
    ui::DBEdit* DBEdit6;  // payment condition
    QToolButton* B_CondicaoPagamento;
    ui::DBEdit* DBEdit11;  // charge species
    QToolButton* B_EspeciePagamento;
    ui::DBEdit* DBNotaDevolucao;
    ui::CheckBox* CheckBox1;  // "Data Entrega"
    ui::DBDateEdit* AdrockDBDateTimeEdit1;
    ui::DBEdit* DBEdit4;  // client
    QToolButton* B_Cliente;
    ui::DBEdit* DBEdit1;  // agent
    QToolButton* b_representante;
    ui::DBEdit* dbEquipeVenda;
    QToolButton* b_EquipeVenda;
    QToolButton* b_nota_dev;
    ui::DBEdit* DBEdit14;  // export port
    QToolButton* b_porto;

    // The discounts tab: promotional, financial and special discount with their captions and "%".
    ui::DBEdit* DBEdit2;
    ui::DBEdit* DBEdit8;
    ui::DBEdit* DBEdit7;
    QLabel* lblDescontoPromocional;
    QLabel* lblPercentualPromocional;
    QLabel* lblDescontoFinanceiro;
    QLabel* lblPercentualFinanceiro;
    QLabel* lblDescontoEspecial;
    QLabel* lblPercentualEspecial;
    QLabel* lblSuframa;

    // The delivery place: the client's address, the main-address or other-place pair, the place
    // box, its search and the place's parts.
    QGroupBox* GroupBox6;
    QGroupBox* GroupBox1;
    ui::CheckBox* check_enderecoprincipal;
    ui::CheckBox* check_outro;
    ui::DBLookupComboBox* DBLookupComboBox2;
    QToolButton* B_Local_Entrega;
    QLabel* lb_bairro_local_entrega;
    QLabel* lb_cidade_local_entrega;
    QLabel* lb_cep_local_entrega;
    QLabel* lb_uf_local_entrega;
    ui::DBLookupComboBox* dblkModalidadeFrete;

    ui::TabPages* PageControl1;
    QWidget* Tab_Produto;
    QWidget* TabSheet1;
    QWidget* Tab_LocalEntrega;
    QWidget* TabFretes;
    QWidget* Tab_Exp;
    QWidget* tabRemessaContaOrdem;
    QWidget* tabDistribuicaoRede;
    QWidget* tabComissao;
    ui::DataGrid* cxGridItens;
    // Shown once a line is drawn with its unit price below the minimum.
    QWidget* pnlMensagemGrid;
    // The line buttons.
    QWidget* Panel2;
    QPushButton* B_Adiciona;
    QPushButton* B_Altera;
    QPushButton* B_Exclui;
    QPushButton* btnListaCortesProdutos;
    QPushButton* btnCortarProdutoPedido;
    QPushButton* btnLiberarPrecoVenda;
    QGroupBox* gbAdicionaItensBO;
    QGroupBox* gbQtdeNegociadaMixProduto;
    ui::DBEdit* edtQuantidadePrevista;
    QPushButton* B_Calcular;
    ui::CheckBox* ckbDistribuicaoRede;
    QLabel* lblPeso;
    QWidget* pnlOrdem;
    ui::DBEdit* DBEdit12;  // client order number
    QWidget* pnlNumeroReservado;
    ui::TabPages* PgC_LocalEntrega;
    QWidget* TbS_Local;
    QWidget* TbS_HistoricoReentrega;
    ui::DataGrid* cxGridHistoricoReentrega;
    ui::DBCheckBox* chkCobrarFrete;
    QLabel* lblValorFrete;
    ui::DBEdit* edtValorFrete;
    ui::DBEdit* DBEdit15;  // remittance client
    QToolButton* SpeedButton4;
    QWidget* tabRemessaContaOrdemPanelSituacaoSEFAZ;
    ui::DataGrid* cxGridDistribuicaoRede;
    ui::DataGrid* cxGridComissao;
    QLabel* lblTotalComissao;

    QGroupBox* gbSituacaoCliente;
    QWidget* pnlSituacao;
    QLabel* Label20;
    QWidget* pnlVencimentos;
    // The credit panel: a "Cliente" and a "Rede" column of figures.
    QLabel* lblCreditoCliente;
    QLabel* lblCreditoRede;
    ui::DBText *dbLimiteCreditoC, *dbLimiteCreditoR, *dbDebitoC, *dbDebitoR, *dbSaldoC, *dbSaldoR,
        *dbLimitePedidoC, *dbLimitePedidoR, *dbPedPendenteC, *dbPedPendenteR, *dbTolLimiteCreditoC,
        *dbTolLimiteCreditoR;
    ui::DBText* dbSituacaoCliente;
    ui::DBText* dbVencimentos;
    ui::DBMemo* dbObsAtualizacaoLimiteCredito;
    QPushButton* btnAtualizaLimiteCredito;
    QWidget* pnlLogoAnaliseCredito;
    QLabel* imgLogoAnaliseCredito;
    QPushButton* B_SolicitaCredito;
    QWidget* pnlSituacaoPagamento;
    QPushButton* btnSituacaoPagamento;
    QGroupBox* gbConsultaSefaz;
    QLabel* txtSituacaoConsultaSefaz;
    QPushButton* btnHabilitaPedido;

    QWidget* pnObervacao;
    QGroupBox* gbObservacaoPedido;
    QGroupBox* gbObservacaoCorpoNota;
    QGroupBox* gbObservacaoExpedicao;
    QGroupBox* gbObservacaoFaturamento;
    ui::DBMemo* DBMemo5;  // OBSERVACAO_PEDIDO
    ui::DBMemo* memoCorpoNota;
    ui::DBMemo* memoExpedicao;
    ui::DBMemo* memoFaturamento;

    QMenu* PopupMenu5;
    QAction* itensMenu[9] = {};

    // --- this form ---
    void FormCreate();
    void FormShow() override;
    void FormActivate();
    void FormClose();
    void FormDestroy();
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick();
    void PageControl1Change();
    void GravaObservacoesPedido(bool exclusao);
    void Q_ItemComissaoAfterOpen();
    void Q_HistoricoReentregaBeforeOpen();
    void PreparaEdicaoItem() {}
    double Truncar(double valor) const;
    double ArredondaCasas(uint8_t casas, double valor) const;
    double TruncaCasas(uint8_t casas, double valor) const;

    // --- layout rules (tf_digitacao_pedido_detalhe_layout.cpp) ---
    void AplicaConfiguracaoCategoria();
    void UsaNumeracaoNFReservada();
    void ValidaIndiceDolar();
    QString EquipeVendaDoUsuario(double agente);
    void AjustaAlturaPaineis();
    void AjustaPainelSituacao();

    // --- situation and edit locks (tf_digitacao_pedido_detalhe_situacao.cpp) ---
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();
    void HabilitaControlesPorSituacao();
    bool alterarPedido();
    void PedidoGeradoPorTransferencia(const db::Value& pedido);
    void BloqueiaPedidoTransferencia();
    bool ExigePedidoCliente();
    void ValidaFecharAutomatico();
    bool NotaOrigemAutorizada();
    void DBEdit12Exit();

    // --- lines (order_lines/editor_members/tf_digitacao_pedido_detalhe_itens.cpp) ---
    // The lines' datasets and statements, the distribution grid's store columns, and the lines'
    // modify statement with or without the commission.
    void preparaConsultasItens();
    void colunasLojasDistribuicao();
    void aplicaComissaoDosItens(bool alteraComissao);
    // The lines' dataset events and the mix button.
    void ligaEventosItens();
    void Q_Item_PedidoBeforeOpen();
    void Q_Item_PedidoAfterOpen();
    void Q_Item_PedidoBeforeInsert();
    void Q_Item_PedidoAfterInsert();
    // Which line controls respond, from the order's state and the current line
    // (orders::habilitacaoItens); the header side runs it too when the order's state changes.
    void Q_Item_PedidoAfterScroll();
    // A line's save: its checks and derived columns, then, once posted, the line written at once
    // with the order's weight, the client's credit, the stock notice and a distributed order's
    // distribution row; a deleted line takes its export and distribution rows with it. A line's
    // save runs in one unit of work from its checks to its write.
    void Q_Item_PedidoBeforePost();
    void Q_Item_PedidoAfterPost();
    void Q_Item_PedidoBeforeDelete();
    void Q_Item_PedidoAfterDelete();
    // What the line rules read of this editor (the line members' file).
    class ContextoItens;
    void Q_PesoAfterOpen();
    // Opens the price pipeline for one line; arguments in the pipeline's order (an empty value
    // passes as null).
    void AbrePrecoTabelaPPL(const db::Value& tabela, const db::Value& produto, const db::Value& empresa,
                            const db::Value& cliente, const db::Value& condicao, const db::Value& data,
                            const db::Value& linha, const db::Value& regiao, const db::Value& representante,
                            const db::Value& especie, const db::Value& secao, const db::Value& peso,
                            const db::Value& quantidadePrevista, const db::Value& item, const db::Value& campanha);
    void AtualizaGrupoMix();
    void edtQuantidadePrevistaExit();
    void btnCalcularClick();
    void CalculaVariacaoUnidadeVendida();
    // The grid's minimum price of each line, by line key, until the lines are read again.
    std::map<int64_t, double> precosMinimos;
    bool ItemExpedidoOuComLote(const QString& produto, double item);
    bool OrigemEhDistribuicaoRede();
    bool PedidoTemFilhosDistribuicao();
    void LiberaObservacoesDistribuicao();
    void ConfiguraColunasDistribuicao() {}
    void ckbDistribuicaoRedeClick() {}
    // The line buttons: each runs the line editor over a new or the current line (a second click
    // while one runs does nothing), reads the lines and the order's weight again and switches the
    // agent and client fields by whether the order has lines. A double click on the grid changes.
    void B_AdicionaClick();
    void B_AlteraClick();
    void cxGridItensDBTVDblClick();
    void habilitaAgenteClientePorItens();
    // The delete button and the menu's "Exclui": asks, then deletes the current line.
    void B_ExcluiClick();
    // The line grid's colours (orders::corItem) and the hint over its item count.
    void cxGridItensDBTVCustomDrawCell(int row, ui::RowStyle& style);
    void cxGridItensDBTVMouseMove(QMouseEvent* event);
    void cxGridItensDBTVMouseLeave();
    DicaItens dicaItens;

    // --- client field and the defaults it brings (tf_digitacao_pedido_detalhe_cliente.cpp) ---
    void B_ClienteClick();
    void DBEdit4Enter();
    // F3 searches, Esc goes back to the agent; true when the key was taken.
    bool DBEdit4KeyDown(int key);
    void DBEdit4Exit();
    void BuscaRegiaoRepresentanteCliente();
    void Q_ClienteAfterOpen();
    void SpeedButton4Click();
    void RegistraOcorrenciaCliente(const QString& historico, double cliente);
    bool ativaConsultaSEFAZ(double categoria);
    // What the header rules read of this editor (the handlers' file).
    class ContextoDoEditor;
    std::unique_ptr<ContextoCabecalhoPedido> contextoCabecalho();

    // --- delivery date, delivery place, freight (tf_digitacao_pedido_detalhe_entrega.cpp) ---
    void HabilitaDataEntrega();
    void CheckBox1Click();
    void AdrockDBDateTimeEdit1Enter();
    void AdrockDBDateTimeEdit1Exit();
    void AdrockDBDateTimeEdit1PropertiesChange();
    void MostraLocalEntrega();
    // The date edit and the place pair follow their boxes again after the form's controls were
    // switched on together.
    void ajustaControlesEntrega();
    void check_enderecoprincipalClick();
    void check_outroClick();
    void DBLookupComboBox2CloseUp();
    void DBLookupComboBox2Exit() { DBLookupComboBox2CloseUp(); }
    void B_Local_EntregaClick();
    // The place the place box holds (Null when it holds none); the order keeps it at the save.
    db::Value chaveLocalEntrega() const;
    void cxDBCheckBox1PropertiesChange();
    void ModalidadeFretePadrao();
    void dblkModalidadeFreteCloseUp();

    // --- header lookups and discounts (tf_digitacao_pedido_detalhe_pesquisas.cpp) ---
    void b_representanteClick();
    void DBEdit1Exit();
    void b_EquipeVendaClick();
    void dbEquipeVendaExit();
    void b_secaoClick();
    void DBEdit9Exit();
    void B_CategoriaClick();
    void DBEdit3Exit();
    void Q_CategoriaAfterOpen();
    void B_TabelaPrecoClick();
    void DBEdit5Exit();
    // The price-table list for the header lookup ("L") or the line editor, with what it binds.
    ConsultaTabelaPreco alimentaSqlTabelaPreco(const QString& pTipo);
    bool ValidaTabelaPreco();
    void B_CondicaoPagamentoClick();
    void DBEdit6Exit();
    int QuantidadeItensPedido(double seqPedido);
    void HabilitaCondicaoPagamento();
    void B_EspeciePagamentoClick();
    void DBEdit11Exit();
    double buscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente, double codigoCategoria,
                                      double sequencialCondicaoPagamento);
    void b_nota_devClick();
    void DBNotaDevolucaoExit();
    void b_portoClick();
    void DBEdit14Exit();
    void DBEdit15Exit();
    void Visualiza_Descontos();
    // The header is complete while a new order is entered: the line button is clicked, which saves
    // the header and opens the line editor.
    bool CabecalhoCompleto() const;


    // --- product cuts (tf_digitacao_pedido_detalhe_cortes.cpp) ---
    // Cuts a quantity off the current line; lists the client's cuts to discard or rescue them.
    // Each runs only while its button is enabled, and the lines, the weight and the credit are
    // read again afterwards, also after an error.
    void btnCortarProdutoPedidoClick();
    void btnListaCortesProdutosClick();

    // --- close, reopen and enabling (tf_digitacao_pedido_detalhe_fechamento.cpp) ---
    // The close button: closes an open order (validated by the order package, handed to approval)
    // or reopens a closed one.
    void B_FecharPedidoClick();
    // The minimum order value of the charge species; true when leaving below it dropped the
    // order's lines, which lets the editor close.
    bool VerificaValorMinimoEspecie();
    void ValidarPedidoFechamento();
    void ReabrirPedido();
    // Enables an order whose client's state tax registry could not be confirmed, with a reason.
    void btnHabilitaPedidoClick();
    bool FormCloseQuery();
    int qtd_item_expedido = 0;

    // --- card payment link (tf_digitacao_pedido_detalhe_cartao.cpp) ---
    // The charge species of the order as the link actions read it (ID_ESPECIE_COBRANCA).
    db::Query Q_EspecieCobranca;
    // Closing an order of an integrated card species makes its payment link at the acquirer,
    // after the header was saved; the header is edited again afterwards. Always false.
    bool GeraSuperLinkCartao();
    // Deletes the order's payment link at the acquirer; refused once a pre-authorisation was sent.
    // Always false when it returns.
    bool ExcluiSuperLinkCartao();
    // Shows the order's card transaction history.
    void btnSituacaoPagamentoClick();

    // --- the client's credit (tf_digitacao_pedido_detalhe_credito.cpp) ---
    // Reads the client and credit rows of the order anew (refreshing the replicated history first
    // once until the next reset).
    void AtualizaCreditoCliente();
    // Shows the network's credit column for a store of a network, else the client's own.
    void ExibeCreditoRede();
    void Q_Credito_ClienteAfterOpen();
    void btnAtualizaLimiteCreditoClick();
    void B_SolicitaCreditoClick();

    // --- price release (order_lines/editor_members/tf_digitacao_pedido_detalhe_liberacao.cpp) ---
    // The price-release list, created hidden with the editor as the host of the release editor and
    // freed with it.
    order_lines::TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;
    void criaLiberacaoPreco();
    void liberaLiberacaoPreco();
    // Releases the current line's unit price: the line's release (or a general one of the same
    // terms) opens in edit with the line's price, else a new release filled from order and line.
    void btnLiberarPrecoVendaClick();
    // The checks the header and line saves ask of the credit (orders/core/regras_credito_pedido.h).
    bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem);
    bool UltrapassouLimitePedido(double valorPendente);
    bool UltrapassouLimiteDia(double valorPendente);
    void VerificaValorMaximoAprovacao(double precoDigitado, double precoTabela, double precoLiberado,
                                      double precoMaximo);
    // How the history refresh waits between attempts; tests replace it.
    std::function<void(int milissegundos)> aguardaTentativaCredito;

    // How the editor opens the line forms (line editor, price release, store distribution). The line
    // forms live with the order lines, which build on the orders: each installs its hook at library
    // start, beside the manifest editor's road into this editor. An empty hook opens nothing.
    struct FormulariosItens {
        std::function<void(TF_DigitacaoPedidoDetalhe&)> editorItem;
        std::function<void(TF_DigitacaoPedidoDetalhe&)> liberacaoPreco;
        std::function<void(TF_DigitacaoPedidoDetalhe&)> distribuicaoLojas;
        // A credit-limit request for the order's client, made through the request editor; returns
        // when the editor has closed.
        std::function<void(TF_DigitacaoPedidoDetalhe&)> solicitacaoCredito;
    };
    static FormulariosItens formulariosItens;

    // The list this editor works on.
    TF_DigitacaoPedido& lista() const { return lista_; }
    // The current order's field.
    db::Field& campo(const char* nome) const { return MainTable->fieldByName(nome); }
    // The state the lock rules read, from the current order and the list's origin.
    EstadoPedido estadoPedido() const;

  protected:
    void retranslateUi() override;
    void formActivate() override;
    bool formCloseQuery() override;
    void formClose(ui::CloseAction& action) override;

  private:
    void montaTela();
    void montaGradeItens();
    // The grid's events, its colours and the line buttons' connections (the line members' file).
    void ligaGradeItens();
    QWidget* montaCabecalho();
    QWidget* montaAbas();
    QWidget* montaLateral();
    QWidget* montaObservacoes();
    void montaConsultas();
    void ligaEventos();
    void ligaEventosCliente();
    void ligaEventosEntrega();
    void ligaEventosPesquisas();
    // Q_LocalEntrega of the order's client, for one place or all (0), with or without the place lines.
    void abreLocalEntrega(const db::Value& sequencial, int local);
    // The place labels from the current place row, or cleared.
    void mostraRotulosLocal(bool comLocal);
    // The settings the show reads, as they stand at the show: the order company's parameters (the
    // list's, unless the order is of another company, then read once per show and company), the
    // configuration and the connected user's rights, switches and agent (the list's).
    void leConfiguracoes();
    db::Value parametroEmpresa(const char* coluna);
    db::Value configuracao(const char* coluna);
    db::Value usuario(const char* coluna);
    // The layout's input from the settings and the order's data, and the category the layout reads.
    EntradaLayoutPedido entradaLayout();
    void abreCategoria();
    // The computed layout, applied part by part in the show's order.
    void aplicaCategoria();
    void aplicaBotoesItens();
    void aplicaRepresentanteConectado();
    void aplicaTravasAgenteCliente();
    // The order-limit caption: per day when the client row's limit is per day.
    bool limiteDoClientePorDia();
    void aplicaLegendaLimite(bool porDia);
    void aplicaPainelBoletim();
    void aplicaMenusVisualizacao();
    void aplicaDistribuicaoRede();
    void aplicaSolicitaCredito();
    void aplicaHistoricoReentrega();
    // The lines, the order's weight and the client's credit again, after a cut dialog.
    void reabreItensAposCorte();
    // The order's gross weight in its label.
    void mostraPesoBruto();
    // An order on no manifest may be closed on the way out of new and save.
    void perguntaFechar();
    // The order's row as the database holds it now, after a statement of the editor's own wrote
    // it (the close, the reopen): the list's row is read again, and the header edited again when it
    // was being edited.
    void releCabecalho();
    // Q_EspecieCobranca for the order's charge species; whether it is paid by the acquirer's link.
    void abreEspecieCobranca();
    bool especieEhLinkCartao();
    // The order re-invoices a return bulletin: its bulletin awaits re-invoicing again.
    void marcaBoletimRefaturamento();
    // Leaving an order of a return bulletin with a line at zero price: the order goes, once the
    // user confirms; false keeps the editor open.
    bool excluiPedidoBoletimSemPreco();

    TF_DigitacaoPedido& lista_;
    // The parameters of an order whose company is not the list's, and that company.
    std::optional<db::Row> parametros_;
    db::Value empresaParametros_;
    LayoutPedido layout_;
    // Labels the captions are set on.
    struct Rotulos;
    Rotulos* rotulos_ = nullptr;
    // While the show lays the form out, its page changes are not the user's.
    bool mostrando_ = false;
    // The unit of work of the line being saved, and what the order's total gains when it is written.
    std::unique_ptr<db::Transaction> transacaoItem_;
    double valorItemPendente_ = 0;
    // A line action is running (the line editor is up).
    struct AcaoItem;
    bool acaoItemEmCurso_ = false;
    void reabreItensAposAcao();
    // Runs one line action over a line editor made for it, under the action's mark; the lines and
    // the weight are read again afterwards, also after an error.
    void executaAcaoItem(const std::function<void(order_lines::TF_DigitacaoPedidoDetalheProduto&)>& acao);
};

}  // namespace ordax::orders
