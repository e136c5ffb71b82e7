#pragma once
// The second-generation filter: a table of criteria rows (connector, column, operator, values)
// that rewrites the part of the list's statement after the marker "/* Clausula WHERE */" and
// reopens the list. Columns are only ever the query's own; every value is written as a checked
// literal of its column's type (text quoted by the client library, dates and numbers validated).
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "framework/tfilter.h"
#include "platform/db/memory_dataset.h"
#include "platform/db/value.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace ordax::db {
class Query;
}

namespace ordax::framework {

class TF_FiltroGlobal2 : public TFilter {
    Q_OBJECT
  public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // The criteria rows: CONECTOR (2), CAMPO (30), OPERADOR (15), VALOR1 (40), VALOR2 (40).
    db::MemoryDataset Q_Criterio;
    QTableWidget* DBCtrlGrid1;
    QToolButton* B_Inserir;
    QToolButton* B_Excluir;
    std::unique_ptr<db::Query> QryTeste;

    bool OK = false;
    QString CampoDefault;
    std::vector<db::Value> ParametersValues;
    QStringList Campos;  // the query's columns

    // The operators and their SQL.
    static const QStringList& operadores();

    // Shows the criteria; after OK with valid criteria rewrites and reopens MTable and sets OK.
    void Filtro(db::Query& MTable);

    // The statement lines for the criteria rows; throws std::invalid_argument for a criterion
    // that cannot be written (a column not in the list, an unknown operator, a bad number).
    std::vector<std::string> linhasCriterio(const std::vector<std::string>& linhas,
                                            std::vector<std::string>& cauda, const db::Query& MTable);

  protected:
    void retranslateUi() override;

  private:
    void mostraLinhas();
    void ajustaLinha(int row);
    void gravaCampo(int row, const char* campo, const QString& valor);
    void insereLinha();
    void excluiLinha();
    std::string valorSql(const db::Query& MTable, const std::string& campo, const QString& valor);
    bool TestaCriterio(db::Query& MTable, const std::vector<std::string>& linhas, bool temLinhas);
    bool mostrando_ = false;
};

}  // namespace ordax::framework
