#pragma once
// Load assembly of a transshipment child manifest. While no invoice of the master or of its
// children is authorised (order mode) it assembles the child from the open orders and the orders
// of other manifests, the master's included, through the assignment service. Once one is
// (invoice mode) it moves authorised invoices, each with its order, between the master and the
// child. The mode is chosen at each show from the master's row in the manifest list.
#include <QString>
#include <string>
#include <vector>

#include "framework/tf_single_form.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ordax::ui {
class DataGrid;
}

namespace ordax::manifests {

class CriteriosMontagem;
class LegendaMontagem;
class TF_Romaneio_Detalhe_Transbordo;

class TF_Romaneio_Detalhe_Pedido_Transbordo : public framework::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Romaneio_Detalhe_Pedido_Transbordo(TF_Romaneio_Detalhe_Transbordo& editor);
    ~TF_Romaneio_Detalhe_Pedido_Transbordo() override;

    // Statement behind the "Avulso" order grid (shared by "Pedidos Disponíveis" and "Pedidos
    // Montados").
    std::string sql_pedido_disponivel;
    // Who and when the current pick stamps (the overdue check sets them).
    QString usuarioInclusaoRomaneio;
    db::DateTime dataInclusaoRomaneio;

    // --- order mode ---
    db::Query Q_Pedido_Disponivel;
    db::Query Q_Carga;
    db::Query Q_Setor;
    // --- invoice mode: the master's and the child's authorised invoices ---
    db::Query Q_NotasMestre;
    db::Query Q_NotasTransbordo;
    // Writes nothing: rows dropped from a grid and marks stay in the lists.
    db::UpdateSql Upd_Lista;
    db::DataSource DS_Pedido_Disponivel, DS_Carga, DS_Setor, DS_NotasMestre, DS_NotasTransbordo;

    CriteriosMontagem* GB_Filtro;
    LegendaMontagem* GB_Legenda;
    QToolButton* B_Feriados;
    QTabWidget* PageControl;
    QWidget* TabAvulso;
    QWidget* TabSetorEntrega;
    QWidget* TabNotas;
    QTabWidget* PageControlAvulso;
    QWidget* TabPedidosDisponiveis;
    QWidget* TabPedidosMontados;
    ui::DataGrid* grdPedidosDisponiveis;
    ui::DataGrid* grdPedidosMontados;
    ui::DataGrid* grdSetor;
    ui::DataGrid* grdCarga;
    ui::DataGrid* grdNotasMestre;
    ui::DataGrid* grdNotasTransbordo;
    QGroupBox* GB_Carga;
    QGroupBox* GB_NotasMestre;
    QGroupBox* GB_NotasTransbordo;
    QWidget* PanelPeso;
    QWidget* PanelBotoes;
    QWidget* PanelRomaneio;
    QLabel* lblRomaneio;
    QLabel* lblPesoBruto;
    QLabel* lblCapacidade;
    QLabel* lblDisponivel;
    QPushButton* B_Adiciona;
    QPushButton* B_Remove;
    QPushButton* B_ItensPedido;
    QPushButton* B_OrdemCarregamento;
    QPushButton* B_AdicionaNota;
    QPushButton* B_RemoveNota;
    // Under each invoice list: select all, unselect all, invert.
    QToolButton* B_MarcaMestre[3];
    QToolButton* B_MarcaTransbordo[3];

    // Whether the master or one of its children has an authorised invoice.
    bool modoNotas() const;
    // The border icons of the mode the next show takes (invoice mode can be maximised). Called
    // before the dialog shows: a window whose flags change while shown is hidden again.
    void defineBordas();

    // --- order mode ---
    void Filtrar();
    void B_AdicionaClick();
    void B_RemoveClick();
    void B_OrdemCarregamentoClick();
    void B_FeriadosClick();
    // Marks every row of a grid, walking its list from the last row to the first.
    void SelecionaTodos(ui::DataGrid* grade);
    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);

    // --- invoice mode ---
    void B_AdicionaNotaClick();
    void B_RemoveNotaClick();
    // 1 marks every row, 0 unmarks, -1 inverts.
    void MarcaNotas(db::Query& q, int valor);

  protected:
    void formShow() override;
    void formClose(ui::CloseAction& action) override;
    void retranslateUi() override;

  private:
    void montaPedidos();
    void montaNotas();
    void abre(db::Query& q, const std::string& sql);
    void abreNotas(db::Query& q, const db::Value& romaneio);
    void reabrePedidos();
    void reabreCarga();
    void reabreSetores();
    void mostraPesos();
    void atualizaBotoes();
    void paginaAvulsoMudou();
    // Moves the marked invoices of `origem` (shown on manifest `de`) to manifest `para`.
    void transfereNotas(db::Query& origem, const db::Value& de, const db::Value& para, const char* aviso);

    db::Query& mestre() const;
    db::Value romaneioMestre() const;
    db::Value romaneioFilho() const;
    double empresa() const;

    TF_Romaneio_Detalhe_Transbordo& editor_;
};

}  // namespace ordax::manifests
