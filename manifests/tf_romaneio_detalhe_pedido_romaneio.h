#pragma once
// Load assembly: the orders a manifest may take (one by one, re-deliveries, orders of other
// manifests, whole delivery sectors), put on the manifest and taken off it through the assignment
// service, each order its own transaction. The lists are snapshots: rows picked leave the grids
// without being written back. The editor says which manifest it assembles when it opens it.
//
// Sources: the lists, Add and Remove (tf_romaneio_detalhe_pedido_romaneio.cpp); the criteria,
// billing preference, colours, holidays and viewers (tf_romaneio_detalhe_pedido_romaneio_filtro.cpp).
#include <memory>
#include <string>

#include "framework/tf_single_form.h"
#include "manifests/atribuicao_romaneio.h"
#include "manifests/montagem_carga_sql.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace ordax::ui {
class DataGrid;
struct RowStyle;
}

namespace ordax::manifests {

class CriteriosMontagem;
class TF_Romaneio_Detalhe;
class LegendaMontagem;

// The colour of an order row of a load-assembly list: red for a holiday in the delivery window,
// then (where the list shows them) green for a billing preference after today and blue for an
// advance billing; black otherwise.
void corPedidoMontagem(const db::Query& q, int linha, bool verde, bool azul, ui::RowStyle& s);

class TF_Romaneio_Detalhe_Pedido_Romaneio : public framework::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Romaneio_Detalhe_Pedido_Romaneio(TF_Romaneio_Detalhe& editor);
    ~TF_Romaneio_Detalhe_Pedido_Romaneio() override;

    // The sector list's column titles, in the active language (the transshipment dialog's too).
    static void titulosSetor(ui::DataGrid* g);
    // The order lists' and the load's column titles, in the active language (the transshipment
    // dialog's order lists and load too).
    static void titulosPedidos(ui::DataGrid* g);

    // What one assembly works on, given by the editor each time it opens the dialog.
    struct DadosMontagem {
        double romaneio = 0;
        double empresa = 0;
        // The manifest's departure day (the candidates') and date (the billing preference's).
        db::Value dataSaida, data;
        // The manifest has no invoice: orders may be added; otherwise they can only be given back.
        bool permiteAdicionar = true;
    };
    // Shows the dialog modally for that manifest, on "Avulso", "Pedidos Disponíveis".
    ui::ModalResult abre(const DadosMontagem& dados);
    // Sets the dialog on that manifest and page without showing it (abre does this first).
    void prepara(const DadosMontagem& dados);

    // The mode of the current assembly: the manifest has no invoice.
    bool permitiAdicionarPedido = true;
    // Statement behind the "Avulso" order grid (shared by "Pedidos Disponíveis" and "Pedidos
    // Montados").
    std::string sql_pedido_disponivel;
    // Who and when the current pick stamps (the overdue check sets them).
    QString usuarioInclusaoRomaneio;
    db::DateTime dataInclusaoRomaneio;

    // --- lists ---
    db::Query Q_Pedido_Disponivel;
    db::Query Q_Reentrega;
    db::Query Q_Carga;
    db::Query Q_Setor;
    // Writes nothing: rows dropped from a grid stay in the database as they are.
    db::UpdateSql Upd_Lista;
    db::DataSource DS_Pedido_Disponivel, DS_Reentrega, DS_Carga, DS_Setor;

    // --- pages ---
    QTabWidget* PageControl;
    QWidget* TabAvulso;
    QWidget* TabSetorEntrega;
    QTabWidget* PageControlAvulso;
    QWidget* TabPedidosDisponiveis;
    QWidget* TabReentregas;
    QWidget* TabPedidosMontados;
    ui::DataGrid* grdPedidosDisponiveis;
    ui::DataGrid* grdReentregas;
    ui::DataGrid* grdPedidosMontados;
    ui::DataGrid* grdSetor;
    ui::DataGrid* grdCarga;
    QGroupBox* GB_Carga;

    // --- buttons and menus ---
    QPushButton* B_Adiciona;
    QPushButton* B_Remove;
    QPushButton* B_ItensPedido;
    QPushButton* B_OrdemCarregamento;
    QToolButton* B_Feriados;
    QAction* acAdiciona;       // the candidate grids' menu
    QAction* acAdicionaSetor;  // the sector grid's menu
    QAction* acRemove;         // the load grid's menu

    // --- criteria ---
    CriteriosMontagem* GB_Filtro;

    // --- weights ---
    QLabel* lblPesoBruto;
    QLabel* lblCapacidade;
    QLabel* lblDisponivel;
    QLabel* lblValorTotal;
    QLabel* lblEntregas;
    QLabel* lblVolume;
    QLabel* lblCapacidadeM3;
    QLabel* lblDisponivelM3;

    // --- actions ---
    void B_AdicionaClick();
    void B_RemoveClick();
    void SelecionaTodos(ui::DataGrid* grade);
    // Whether the manifest may be changed (route-planner lock); sets the caption.
    bool romaneioAlteravel();
    void AtualizaBotoes();
    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);

    // --- criteria, colours, holidays, viewers ---
    void Filtrar();
    void PosicionaColunas();
    void B_FeriadosClick();
    void B_ItensPedidoClick();
    void ItensDoPedido(const db::Value& pedido);
    void B_OrdemCarregamentoClick();

  protected:
    void formShow() override;
    void formClose(ui::CloseAction& action) override;
    void retranslateUi() override;

  private:
    void montaPaginas();
    void ligaCores();
    void montaRodape();
    void ligaAcoes();
    void paginaAvulsoMudou(int indice);
    void paginaMudou(int indice);
    void abre(db::Query& q, const std::string& sql);
    void reabreCarga();
    void reabreSetores();
    void reabreReentregas();
    void mostraPesos();
    void mostraObservacoes();
    void retranslateColunas();
    QString legendaRoteirizador(int layout, bool descricao) const;

    double romaneio() const { return dados_.romaneio; }
    double empresa() const { return dados_.empresa; }

    TF_Romaneio_Detalhe& editor_;
    DadosMontagem dados_;
    LegendaMontagem* legenda_ = nullptr;
    QLabel* titulosPeso_[8] = {};
    QGroupBox* caixaSetor_ = nullptr;
    QPlainTextEdit* observacoes_[6] = {};
    QGroupBox* caixasObservacao_[6] = {};
    db::DataSource* fontesObservacao_[6] = {};
    // Pages set by the program do not swap the "Avulso" statement.
    bool paginaPorPrograma_ = false;
    // The planner's name of the last lock found, for the warning.
    QString roteirizador_;
};

}  // namespace ordax::manifests
