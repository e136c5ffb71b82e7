#pragma once
// The manifest editor: the header and general tab of one manifest, its orders and weights, its
// transshipment children and its sanitary certificates. It has no dataset of its own for the
// manifest: it edits the current row of the list that owns it (TF_Romaneio::Q_Romaneio) and saves
// through the record editor's save cycle, which runs the row's save rules. Everything it opens
// reaches the manifest, the company box and the release fields through that same list, so two
// lists open side by side never edit each other's manifest.
//
// Sources: the form and its show, save and close (tf_romaneio_detalhe.cpp), the general tab's
// lookups and field rules (tf_romaneio_detalhe_campos.cpp), the load tab's orders and weights
// (tf_romaneio_detalhe_carga.cpp), the warehouse's item file and its e-mail
// (tf_romaneio_detalhe_arquivo.cpp).
#include <QPointer>
#include <functional>
#include <memory>

#include "framework/tf_detail_grid2.h"
#include "manifests/romaneio_editor.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/interaction.h"

class QAction;
class QColor;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;

namespace ordax::ui {
class DataGrid;
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class TabPages;
}  // namespace ordax::ui

namespace ordax::db {
class Statement;
}

namespace ordax::manifests {

class TF_Romaneio;
class TF_Romaneio_Detalhe_Pedido_Romaneio;
class TF_Romaneio_Detalhe_Transbordo;

// The order of the load tab's current row, as the order editor needs it to open that one order.
struct PedidoDoRomaneio {
    db::Value sequencialPedido;
    db::Value regiaoVenda;
    db::Value empresa;
    db::Date dataEmissao;
};

class TF_Romaneio_Detalhe : public framework::TF_DetailGrid2, public EditorRomaneio {
    Q_OBJECT
  public:
    explicit TF_Romaneio_Detalhe(TF_Romaneio& lista);
    ~TF_Romaneio_Detalhe() override;

    // The list whose manifest this editor edits.
    TF_Romaneio& lista() const { return lista_; }

    // Read by the load-assembly dialogs before they open the loading-order editor.
    double numero_romaneio = 0;
    double v_ordem_carregamento_romaneio = 0;
    double v_obriga_inf_horario_recebimento = 0;
    double V_HoraSaidaFaturamento = 0;

    // --- EditorRomaneio: what the list and the row's rules use ---
    void NovoRegistro(db::Query& romaneios) override;
    void AlteraRegistro(db::Query& romaneios) override;
    QString legendaLiberacao() const override;
    bool ctePedidoVisivel() const override;
    QString textoTransportadora() const override;
    void focaLacre() override;
    void focaCtePedido() override;
    void aplicaControlesCarga(const ControlesCarga& c) override;
    void habilitaCabecalho() override;

    // --- datasets ---
    db::Query Q_Certificado;
    db::UpdateSql UpdateSQLCertificado;
    db::DataSource DS_Certificado;
    db::Query Q_UF;
    db::Query Q_ModalidadePadrao;
    db::DataSource DS_ModalidadePadrao;
    db::Query Q_TipoOperacaoTransportadora;
    db::DataSource DS_TipoOperacaoTransportadora;
    db::Query Q_Pesagem;
    db::Query Q_Pedido;
    db::UpdateSql uptPedido;
    db::DataSource DS_Pedido;
    db::Query Q_Peso;
    db::DataSource DS_Peso;
    db::Query Q_DescricaoLocal;
    db::Query Q_RomaneioTransbordo;
    db::UpdateSql Upd_RomaneioTransbordo;
    db::DataSource DS_RomaneioTransbordo;

    // --- header ---
    QToolButton* btnControlePallet;
    QWidget* Panel1;
    ui::DBText* DBText3;
    ui::DBDateEdit* DBDateEdit1;
    ui::DBDateEdit* DBDateEdit2;
    ui::DBEdit* Edt_HoraSaida;
    ui::DBDateEdit* DBDateEdit3;
    ui::DBEdit* Edt_HoraSaidaSimples;
    QLabel* LabelDataRemessa;
    ui::DBCheckBox* DBCheckBox1;
    QLabel* LabelCarregamento;
    ui::DBEdit* DBEditCarregamento;
    ui::DBCheckBox* chk_Transbordo;
    QWidget* Panel2;
    ui::DBCheckBox* DBCheckBox2;
    QGroupBox* GBX_CancelamentoRomaneio;
    QLabel* LBLMotivo;

    // --- pages ---
    ui::TabPages* PageControl1 = nullptr;
    QWidget* TabSheet1;
    QWidget* Tab_Transbordo;
    QWidget* TabSheet2;
    QWidget* TabSheetCSN;
    QWidget* tabMonitoramento;
    QWidget* tabSafeTrace;

    // --- general tab ---
    ui::DBEdit* DBEdit2;
    QToolButton* b_transportadora;
    ui::DBRadioGroup* radio_transporte;
    ui::DBLookupComboBox* dblkModalidadeFrete;
    QLabel* lblTipoOperacaoTransportadora;
    ui::DBLookupComboBox* cmbTipoOperacaoTransportadora;
    ui::DBEdit* DBEdit4;
    QToolButton* b_veiculo;
    ui::DBEdit* DBEdit1;
    ui::DBComboBox* cmbUF;
    ui::DBEdit* DBEdit11;
    ui::DBEdit* DBEdit12;
    ui::DBEdit* DBEdit13;
    QToolButton* btn_pesagem;
    QLabel* lblPedidoCTe;
    ui::DBEdit* edtPedidoCTe;
    QToolButton* btnPesquisaPedidoCTe;
    ui::DBEdit* DBEdit5;
    QToolButton* b_motorista;
    ui::DBEdit* DBEdit6;
    QToolButton* b_entregador;
    ui::DBEdit* DBE_Entregador2;
    QToolButton* b_entregador2;
    ui::DBEdit* edt_SetorEntrega;
    QToolButton* b_setor_entrega;
    ui::DBEdit* DBEdit8;
    QToolButton* b_romaneio_mestre;
    QLabel* lblLacre;
    ui::DBEdit* DBEdit9;
    QLabel* Label35;
    QLabel* Label36;
    ui::DBEdit* DBEdit14;
    ui::DBEdit* DBEdit16;
    ui::DBEdit* DBEdit15;
    QLabel* Label7;
    ui::DBEdit* DBEdit3;
    QLabel* Label16;
    ui::DBEdit* DBEdit7;
    QToolButton* b_regiao_venda;
    ui::DBText* DBText8;
    QLabel* Label5;
    ui::DBMemo* DBMemo1;
    QLabel* Label22;
    ui::DBMemo* DBMemo2;
    QGroupBox* GBExpedicao;
    ui::DBRadioGroup* cxDBRGLocalExpedicao;
    ui::DBEdit* DBELocalExpedicao;
    QToolButton* B_Armazem;
    QPushButton* B_SalvarArquivo;
    QPushButton* B_EnviarArquivo;
    QWidget* Panel5;
    QLabel* lblPesoBruto;
    QLabel* lblPesoBalancao;

    // --- load tab ---
    QToolButton* B_MontagemCarga;
    QToolButton* B_DetalhesCarga;
    QToolButton* B_RemoverPedido;
    QToolButton* B_AdiantarOrdemCarregamento;
    QToolButton* B_RetardarOrdemCarregamento;
    QPushButton* b_SelecionarTodos;
    QPushButton* b_DesmarcarTodos;
    QPushButton* b_InverterSelecao;
    ui::DataGrid* grdCarga;
    QLabel* lblBruto;
    QLabel* lblCapacidade;
    QLabel* lblDisponivel;
    QLabel* lblVolume;
    QLabel* lblCapacidadeM3;
    QLabel* lblDisponivelM3;

    // --- transshipment tab ---
    ui::DataGrid* grdTransbordo;
    QToolButton* b_incluitransbordo;
    QToolButton* b_excluitransbordo;
    QToolButton* b_alteratransbordo;

    // --- transshipment tab (tf_romaneio_detalhe_aba_transbordo.cpp) ---
    void b_incluitransbordoClick();
    void b_alteratransbordoClick();
    void b_excluitransbordoClick();
    void chk_TransbordoClick();
    void Q_RomaneioTransbordoAfterInsert();
    void Q_RomaneioTransbordoBeforePost();
    void Q_RomaneioTransbordoAfterPost();
    void Q_RomaneioTransbordoAfterDelete();
    // The child manifests' editor, created with this editor and kept for its whole life.
    std::unique_ptr<TF_Romaneio_Detalhe_Transbordo> F_Romaneio_Detalhe_Transbordo;

    // --- certificate tab ---
    ui::DataGrid* DBGrid2;
    QPushButton* btn_Adiciona;
    QPushButton* btn_excluir;

    // --- actions ---
    void B_NovoClick() override;
    void B_GravaClick() override;
    void DBCheckBox1Click();
    void btn_AdicionaClick();
    void btn_excluirClick();
    void LBLMotivoClick();
    void ExibeAbaMonitoramento();
    void ExibeTipoOperacaoTransportadora();
    void recuperarTopComponentes();
    void restaurarTopComponentes();

    // --- general tab's field rules and lookups (tf_romaneio_detalhe_campos.cpp) ---
    void DBEdit2Exit();
    void DBEdit4Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBE_Entregador2Exit();
    void DBEdit7Exit();
    void DBEdit8Exit();
    void radio_transporteExit();
    void DBEdit13Exit();
    void edtPedidoCTeExit();
    void edt_SetorEntregaExit();
    void cxDBRGLocalExpedicaoClick();
    void DBELocalExpedicaoExit();
    void b_transportadoraClick();
    void b_veiculoClick();
    void b_motoristaClick();
    void b_entregadorClick();
    void b_entregador2Click();
    void b_regiao_vendaClick();
    void b_romaneio_mestreClick();
    void btn_pesagemClick();
    void btnPesquisaPedidoCTeClick();
    void b_setor_entregaClick();
    void B_ArmazemClick();
    void ExibePedidoCTe(bool visivel);

    // --- the warehouse's item file and its e-mail (tf_romaneio_detalhe_arquivo.cpp) ---
    void B_SalvarArquivoClick();
    void B_EnviarArquivoClick();

    // --- load tab (tf_romaneio_detalhe_carga.cpp) ---
    void AtualizaPedidosRomaneio();
    void ReabrePeso();
    // Load assembly: saves the manifest and shows the dialog over it.
    void B_MontagemCargaClick();
    QAction* acDetalhesCarga = nullptr;
    // Created with the editor and kept for its whole life.
    std::unique_ptr<TF_Romaneio_Detalhe_Pedido_Romaneio> F_Romaneio_Detalhe_Pedido_Romaneio;

    // --- orders on the manifest: marking, removal, loading order, details
    //     (tf_romaneio_detalhe_pedidos.cpp) ---
    void AtualizaPedidosMantendoPosicao();
    void MarcaTodosPedidos(int valor);
    void InverteMarcacaoPedidos();
    bool PermiteRemoverPedido();
    void B_RemoverPedidoClick();
    void B_AdiantarOrdemCarregamentoClick();
    void B_RetardarOrdemCarregamentoClick();
    void B_DetalhesCargaClick();
    // Opens one order in the order editor, owned by this editor. Set by the order screens; until
    // then "Detalhes do Pedido" runs its checks and opens nothing.
    static std::function<void(TF_Romaneio_Detalhe&, const PedidoDoRomaneio&)> abrePedido;

    // --- the integration tabs' progress log, XML save dialog and timer
    //     (tf_romaneio_detalhe_progresso.cpp) ---
    // Appends one line in that colour (bold unless black) and lets repaints and the timer run;
    // user input waits until the operation that logs has ended.
    void AdicionaLog(QTextEdit* richEdit, const QString& texto, const QColor& cor);
    // Settings of the XML save dialog, kept between uses: its file name is the last one chosen.
    ui::FileDialogOptions SaveDialogXML;
    // Opens the save dialog in the company's export folder with the XML filter and the suggested
    // name; false when the user cancels, else the chosen name is in SaveDialogXML.fileName.
    bool ExecutaSaveDialogXML(const QString& nomeSugerido);
    // Ticks once a second while an export runs; Timer1Tag counts the seconds.
    QTimer* Timer1 = nullptr;
    int Timer1Tag = 0;
    void Timer1Timer();

    // --- monitoring tab (tf_romaneio_detalhe_aba_monitoramento.cpp) ---
    ui::DBText* txtSituacao;
    ui::DBText* txtDataEnvio;
    ui::DBText* txtUsuarioEnvio;
    ui::DBText* txtDataCancelamento;
    ui::DBText* txtUsuarioCancelamento;
    ui::DBEdit* edtProtocoloMonitoramento;
    QGroupBox* grpOperacoes;
    QPushButton* btnEnvia;
    QPushButton* btnMarcarEnviado;
    QPushButton* btnCancelar;
    QGroupBox* grpExportarXML;
    QPushButton* btnExportarXMLEnvio;
    QPushButton* btnExportarXMLRetorno;
    QGroupBox* grpProgresso;
    QTextEdit* richProgresso;
    void HabilitaBotoesMonitoramento();
    void PageControl1Change();
    void btnEnviaClick();
    void btnMarcarEnviadoClick();
    void btnCancelarClick();
    void btnExportarXMLEnvioClick();
    void btnExportarXMLRetornoClick();

    // --- traceability tab (tf_romaneio_detalhe_aba_safe_trace.cpp) ---
    db::Query Q_SafeTrace;
    db::DataSource DS_SafeTrace;
    ui::DBText* txtSituacaoSafeTrace;
    ui::DBText* txtDataGeracaoSafeTrace;
    ui::DBText* txtUsuarioGeracaoSafeTrace;
    ui::DBText* txtDataEnvioSafeTrace;
    ui::DBText* txtUsuarioEnvioSafeTrace;
    QGroupBox* grpOperacoesSafeTrace;
    QPushButton* btnRegrarXMLSafeTrace;
    QPushButton* btnEnviarXMLSafeTrace;
    QPushButton* btnExportarXMLSafeTrace;
    QPushButton* btnMarcarEnviadoSafeTrace;
    QGroupBox* grpProgressoSafeTrace;
    QTextEdit* richPregressoSafeTrace;
    // Whether the selected company integrates traceability and the manifest has an order of a
    // customer that takes part.
    bool RomaneioPossuiClienteSafeTrace();
    // Reopens the tab's state for the manifest.
    void AtualizaSafeTrace();
    void AdicionaLogSafeTrace(const QString& texto, const QColor& cor);
    void btnRegrarXMLSafeTraceClick();
    void btnEnviarXMLSafeTraceClick();
    void btnExportarXMLSafeTraceClick();
    void btnMarcarEnviadoSafeTraceClick();

  protected:
    void FormShow() override;
    void formClose(ui::CloseAction& action) override;
    void retranslateUi() override;
    bool formKeyPress(QKeyEvent* event) override;

  private:
    // A marked row of the load tab, as it was when the removal began.
    struct PedidoMarcado {
        double pedido;
        double romaneio;
        double reentrega;
        db::Value boletim;
    };
    void ligaPedidos();
    bool romaneioCancelado() const;
    void RemovePedidoRomaneio(const PedidoMarcado& p, double motivo);
    void RemoveTodosPedidosRomaneio(double motivo);
    // Moves the current order one place earlier (true) or later in the loading order.
    void moveOrdemCarregamento(bool adianta);

    void montaConsultas();
    void montaCabecalho();
    void montaGeral();
    void montaCarga();
    void montaTransbordo();
    void retranslateTransbordo();
    // The check box and the alter button as the children and the master's invoices allow.
    void habilitaTransbordo();
    // The child editor's controls as the master's invoices allow.
    void habilitaFilho();
    void montaCertificados();
    void ligaCampos();
    void montaConsultasCarga();
    void mostraPesagem();
    void configuraColunasCarga();
    void retranslateCarga();
    void postaCertificado();
    void posicionaDatasRemessa(bool comHorario);
    void montaProgresso();
    void montaMonitoramento();
    void retranslateMonitoramento();
    void montaSafeTrace();
    void retranslateSafeTrace();
    // Refuses a monitoring action of a user who may not change the manifest.
    void exigeAlteracaoMonitoramento();
    // Saves the manifest through the save cycle and puts it back in edit.
    void gravaEEdita();
    // The manifest row being edited and one of its fields.
    db::Query& romaneio() const;
    db::Field& campo(const char* nome) const;

    TF_Romaneio& lista_;
    struct Posicao {
        QWidget* controle;
        int top;
    };
    std::vector<Posicao> tops_;
    bool botoesArquivo_ = true;
    // True while a monitoring operation runs: a click that reaches a button meanwhile is ignored.
    bool operacaoMonitoramento_ = false;
    // The same for a traceability operation.
    bool operacaoSafeTrace_ = false;
};

}  // namespace ordax::manifests
