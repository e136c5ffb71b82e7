#pragma once
// The editor of one transshipment child manifest: its carrier, vehicle, plate and crew, its notes,
// the orders it carries with their weights, and the load assembly that fills it from the master.
// It edits the current row of the master editor's child dataset (TF_Romaneio_Detalhe::
// Q_RomaneioTransbordo) and saves through the record editor's save cycle, which runs the child's
// save rules. The master editor creates it once and keeps it.
#include <memory>

#include "framework/tf_detail_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QLabel;
class QMenu;
class QToolButton;

namespace ordax::ui {
class DataGrid;
class DBEdit;
class DBMemo;
class DBText;
class TabPages;
}  // namespace ordax::ui

namespace ordax::manifests {

class TF_Romaneio_Detalhe;
class TF_Romaneio_Detalhe_Pedido_Transbordo;

class TF_Romaneio_Detalhe_Transbordo : public framework::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Romaneio_Detalhe_Transbordo(TF_Romaneio_Detalhe& mestre);
    ~TF_Romaneio_Detalhe_Transbordo() override;

    // The master manifest's editor, whose child dataset this editor edits.
    TF_Romaneio_Detalhe& mestre() const { return mestre_; }

    db::Query Q_Pedido;
    db::DataSource DS_Pedido;
    db::Query Q_Peso;
    db::DataSource DS_Peso;

    ui::DBText* DBTextNumero;
    ui::TabPages* PageControl1 = nullptr;
    QWidget* TabGeral;
    QWidget* TabCarga;
    ui::DBEdit* DBEditTransportadora;
    QToolButton* b_transportadora;
    ui::DBText* DBTextTransportadora;
    ui::DBEdit* DBEditVeiculo;
    QToolButton* b_veiculo;
    ui::DBText* DBTextVeiculo;
    ui::DBEdit* DBEditPlaca;
    ui::DBEdit* DBEditUFPlaca;
    ui::DBEdit* DBEditMotorista;
    QToolButton* b_motorista;
    ui::DBText* DBTextMotorista;
    ui::DBEdit* DBEditEntregador;
    QToolButton* b_entregador;
    ui::DBText* DBTextEntregador;
    ui::DBEdit* DBE_Entregador2;
    QToolButton* b_entregador2;
    ui::DBText* DBTextEntregador2;
    ui::DBMemo* DBMemoObservacoes;
    ui::DBMemo* DBMemoObservacoesNota;
    ui::DataGrid* DBGrid1;
    QToolButton* b_montagem;
    QMenu* PopupMenuPedido;
    QAction* Detalhes1;
    QLabel* lblBruto;
    QLabel* lblLiquido;
    QLabel* lblCapacidade;
    QLabel* lblDisponivel;
    QLabel* lblVolume;
    QLabel* lblDisponivelM3;

    // The child load assembly, created with this editor and kept for its whole life.
    std::unique_ptr<TF_Romaneio_Detalhe_Pedido_Transbordo> F_Romaneio_Detalhe_Pedido_Transbordo;

    // The child's number (Null while no child is current).
    db::Value numeroRomaneio() const;
    void AbrePedidos();
    void ReabrePeso();

    void DBEditTransportadoraExit();
    void DBEditVeiculoExit();
    void DBEditMotoristaExit();
    void DBEditEntregadorExit();
    void DBE_Entregador2Exit();
    void b_transportadoraClick();
    void b_veiculoClick();
    void b_motoristaClick();
    void b_entregadorClick();
    void b_entregador2Click();
    void b_montagemClick();

  protected:
    void FormShow() override;
    void retranslateUi() override;
    bool formKeyPress(QKeyEvent* event) override;

  private:
    void montaGeral();
    void montaCarga();
    db::Query& transbordo() const;
    // Puts a lookup's answer into the field and runs the field's rule.
    void preenche(const char* campo, const db::Value& valor, void (TF_Romaneio_Detalhe_Transbordo::*regra)());

    TF_Romaneio_Detalhe& mestre_;
};

}  // namespace ordax::manifests
