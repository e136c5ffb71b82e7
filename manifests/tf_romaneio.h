#pragma once
// The manifest list: the manifests of one company in a period, coloured by state, with cancel,
// legend and printing. It owns the manifest dataset (Q_Romaneio) through which the manifest editor
// reads and saves the current manifest; the dataset's handlers are in tf_romaneio_registro.cpp and
// its rules in regras_romaneio.h.
#include <QDate>
#include <memory>

#include "framework/tf_entry_grid2.h"
#include "manifests/romaneio_editor.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace ordax::ui {
class DataGrid;
class TNumEdit;
}  // namespace ordax::ui

namespace ordax::manifests {

class TF_Romaneio : public framework::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Romaneio(QWidget* parent = nullptr);
    ~TF_Romaneio() override;

    // Why the editor was opened: 1 new, 2 change.
    int flag = 0;
    bool Selecionando = false;
    double LiberadoOld = 0;
    double LiberadoNew = 0;
    int OrigemAcesso = 0;

    db::Query Q_Empresa;
    db::Query Q_Romaneio;
    db::UpdateSql Upd_Romaneio;
    db::DataSource DS_Romaneio;

    QComboBox* combo_empresas;
    QTabWidget* PageControl;
    QWidget* TabRomaneios;
    QDateEdit* AdrockDateTimeEdit1;
    QDateEdit* AdrockDateTimeEdit2;
    ui::TNumEdit* NumEdit1;
    QToolButton* b_Romaneio;
    QRadioButton* RB_Ativos;
    QRadioButton* RB_Cancelados;
    ui::DataGrid* grdRomaneio;

    QToolButton* B_Legenda;

    // --- day planning (tf_romaneio_planejamento.cpp) ---
    QWidget* TabPlanejamento;
    QDateEdit* edtplanDataBase;
    QCheckBox* ckbplanDataEntrega;
    QDateEdit* edtplanDataEntregaInicial;
    QDateEdit* edtplanDataEntregaFinal;
    // Sector filter: "Com Pedidos" (0) or "Todos" (1); client names by trade (0) or legal name (1).
    QRadioButton* rbSetorComPedidos;
    QRadioButton* rbSetorTodos;
    QRadioButton* rbNomeFantasia;
    QRadioButton* rbRazaoSocial;
    QCheckBox* cbJanela;
    ui::TNumEdit* edtJanela;
    QToolButton* btnJanela;
    QLabel* lblJanela;
    QTabWidget* cxPageControl1;
    QWidget* tabPlanRomaneios;
    QWidget* tabPlanPedidos;
    QToolButton* btnAdicionarRomaneio;
    QToolButton* btnAdicionarPedidosRomaneio;
    QToolButton* btnRemoverPedidosRomaneio;
    QToolButton* btnAdiantarOrdem;
    QToolButton* btnRetardarOrdem;
    QToolButton* btnRomaneioAnterior;
    QToolButton* btnRomaneioProximo;
    ui::DataGrid* grdSetorEntrega;
    ui::DataGrid* grdPedidoDisponivel;
    ui::DataGrid* grdRomaneioPlanejado;
    ui::DataGrid* grdPedidoRomaneioPlanejado;
    // Select all, clear all, invert, per selectable grid.
    struct BotoesSelecao {
        QPushButton* todos;
        QPushButton* nenhum;
        QPushButton* inverte;
    };
    BotoesSelecao selSetor, selDisponivel, selPlanejado;

    db::Query Q_SetorEntrega;
    db::Query Q_PedidoDisponivel;
    db::Query Q_RomaneioPlanejado;
    db::UpdateSql Upd_RomaneioPlanejado;
    db::Query Q_PedidoRomaneioPlanejado;
    db::DataSource DS_SetorEntrega, DS_PedidoDisponivel, DS_RomaneioPlanejado, DS_PedidoRomaneioPlanejado;

    bool planejamentoAtivo() const;
    void PageControl1Change();
    void cxPageControl1Change();
    void AbreSetorEntrega();
    void AbrePedidoDisponivel();
    void AbreRomaneioPlanejado();
    void AbrePedidoRomaneioPlanejado();
    void AtualizaPedidosPlanejados();
    void btnAdicionarRomaneioClick();
    void btnAdicionarPedidosRomaneioClick();
    void btnRemoverPedidosRomaneioClick();
    void btnAdiantarOrdemClick();
    void btnRetardarOrdemClick();
    void btnJanelaClick();
    void edtJanelaExit();
    void cbJanelaClick();
    void ckbplanDataEntregaClick();
    void rgdFiltroIdentificarClientesClick();
    void GeraRomaneioSetor(const db::Value& setor, const QString& observacoes);
    bool AtribuiPedidoPlanejado(double pedido, double romaneio);
    bool RemovePedidoPlanejado(double pedido, double romaneio);
    // Locates the planned manifest chosen on the planning page in the list; false when it cannot.
    bool SincronizaRomaneioPlanejado();
    void MarcaSelecao(db::Query& q, int modo);

    // The manifest editor, created with the list and kept for its lifetime.
    EditorRomaneio& F_Romaneio_Detalhe() { return *editor_; }
    void setEditor(std::unique_ptr<EditorRomaneio> editor);

    // Company chosen in the company box (Null when none), and one of its settings as the company
    // query read them (Null when none is chosen).
    db::Value empresaEscolhida() const;
    db::Value campoEmpresa(const char* coluna) const;

    // --- actions ---
    void B_NovoClick() override;
    void B_AlteraClick() override;
    // What the change action sets on the editor's load controls for the current manifest.
    ControlesCarga controlesDaAlteracao() const;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_LegendaClick();
    void B_PrintClick() override;
    void b_RomaneioClick();
    void combo_empresasCloseUp();

    // --- the manifest row (tf_romaneio_registro.cpp) ---
    void Q_RomaneioAfterInsert();
    void Q_RomaneioBeforePost();
    void Q_RomaneioBeforeDelete();
    void Q_RomaneioAfterOpen();
    void Q_RomaneioAfterScroll();

    // --- cancel ---
    bool VerificaPedidosVinculados(double romaneio);
    void CancelaRomaneio(double romaneio, double motivo);

  protected:
    void formShow() override;
    void retranslateUi() override;
    bool formKeyPress(QKeyEvent* event) override;

  private:
    void montaConsultas();
    void montaTela();
    void ajustaColunasEmpresa();
    void ajustaLarguras();
    void localizaEmpresa(const db::Value& codigo);
    void montaPlanejamento();
    void retranslatePlanejamento();
    void atualizaBotoesPlanejamento();
    int64_t janelaEscolhida() const;

    std::unique_ptr<EditorRomaneio> editor_;
    QLabel* labelA_ = nullptr;
    QLabel* labelEmpresa_ = nullptr;
    QLabel* labelPeriodo_ = nullptr;
    QLabel* labelNumero_ = nullptr;
    QLabel* labelDataBase_ = nullptr;
    QLabel* labelAte_ = nullptr;
    QGroupBox* grupoSetor_ = nullptr;
    QGroupBox* grupoNome_ = nullptr;
};

}  // namespace ordax::manifests
