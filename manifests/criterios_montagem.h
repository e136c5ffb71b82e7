#pragma once
// The criteria box of the load-assembly dialogs: "F&iltro", two criteria with their value lookups
// and the billing-preference switch that configuration drives. It builds the conditions the
// "Avulso" candidate list appends and binds their values; the dialog owns the list and runs it.
#include <QGroupBox>
#include <QString>
#include <functional>
#include <string>

#include "platform/db/query.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ordax::manifests {

class CriteriosMontagem : public QGroupBox {
  public:
    // What the box asks of its dialog: the manifest's company and departure date for the lookups,
    // and the filter to run ("&Filtrar", or "F&iltro" unchecked while shown).
    struct Dialogo {
        std::function<double()> empresa;
        std::function<db::Value()> dataSaida;
        std::function<void()> filtrar;
    };
    CriteriosMontagem(QWidget* pai, Dialogo dialogo);

    QCheckBox* ckFiltro;
    QComboBox* cbCriterio1;
    QComboBox* cbCriterio2;
    QComboBox* cbValor1;
    QComboBox* cbValor2;
    QPushButton* B_Filtrar;
    QCheckBox* ckPreferenciaFaturamento;
    QRadioButton* rbVencidas;
    QRadioButton* rbAVencer;

    // Criterion conditions and the values they bind.
    std::string filtro1, filtro2;
    db::Value valorFiltro1, valorFiltro2;
    QString filtroDigitacao;

    void ckFiltroClick();
    void MontaCriterios();
    void CriterioChange(int qual);
    void ValorCloseUp(int qual);
    void ckPreferenciaFaturamentoClick();
    // The conditions on V the candidate list appends: the criteria the company's entry mode
    // allows, then the billing preference (bound to :data_preferencia).
    std::string condicao() const;
    void defineParametros(db::Query& q) const;
    void retranslate();

  private:
    void pinta();

    Dialogo dialogo_;
    QLabel* rotulos_[4] = {};
};

}  // namespace ordax::manifests
