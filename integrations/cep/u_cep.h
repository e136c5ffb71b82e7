#pragma once
// Postal-code lookup: asks the postal-code service for a CEP (Consulta) or for the codes of an
// address (Pesquisa, the form's own search), and adds the cities and postal codes it learns to
// ORDAX_FIN.CIDADE and ORDAX_FIN.CEP.
#include <QString>
#include <memory>

#include "platform/db/data_source.h"
#include "platform/db/memory_dataset.h"
#include "platform/ui/form.h"

class QAction;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace ordax::ui {
class DataGrid;
}

namespace ordax::integrations {

class ISDMCep;

struct TDadosCEP {
    double IDCidade = 0;      // the city's id in ORDAX_FIN.CIDADE
    QString CodigoMunicipio;  // IBGE code of the municipality
    QString CEP;              // "00000-000"
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

// Adds the city and the postal code of dados to the tables when missing (the city's id goes into
// dados), on the given connection, in one transaction; safe when two sessions add the same city or
// postal code at once.
void SincronizaCidadeCep(db::Connection& c, TDadosCEP& dados);

class TF_CEP : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_CEP(QWidget* owner = nullptr);
    ~TF_CEP() override;

    // 0 found (Dados filled and the tables completed), -1 not found or not written "00000-000",
    // 9 the exchange or the database failed.
    int Consulta(const QString& pCEP);
    // The address search: -2 when not closed with OK, else Consulta of the chosen row's code.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    TDadosCEP Dados;

    // The service in use; by default the configured endpoint, created on first use.
    void setServico(std::unique_ptr<ISDMCep> servico);

    QLineEdit* edtMunic = nullptr;
    QLineEdit* edtUf = nullptr;
    QLineEdit* edtEnd = nullptr;
    QLineEdit* edtBairro = nullptr;
    QSpinBox* spnLimite = nullptr;
    ui::DataGrid* cxGrid1 = nullptr;
    db::MemoryDataset CDS;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localizar = nullptr;

    void B_LocalizarClick();

  protected:
    void retranslateUi() override;

  private:
    ISDMCep& servico();
    void criaCDS();
    std::unique_ptr<ISDMCep> servico_;
    db::DataSource DS_{&CDS};
    QAction* Localizar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
};

// Session identification sent with every query (server, client, database and users).
QString RetornaInfoSessao();

}  // namespace ordax::integrations
