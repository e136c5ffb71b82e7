#pragma once
// The first-generation filter and sort dialog. The user builds a selection criterion from the
// query's own columns, a fixed set of operators and typed values, and picks sort columns; OK gives
// a statement that wraps the list's initial statement. No typed text ever becomes SQL: each value
// is bound as a parameter, and a column is only ever one of the query's columns.
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "framework/tfilter.h"
#include "platform/db/sql.h"
#include "platform/db/value.h"

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ordax::db {
class Field;
class Query;
}  // namespace ordax::db

namespace ordax::framework {

// One piece of a criterion: a comparison of a column with typed values, a connector or a bracket.
struct TermoFiltro {
    enum class Tipo { Comparacao, E, OU, AbreParentese, FechaParentese };
    Tipo tipo = Tipo::Comparacao;
    QString campo;     // a column of the query's column list
    QString operador;  // "=", "<>", "<", "<=", ">", ">=", "like" or "BETWEEN"
    db::Value valor1;  // typed by the column's kind; for "like" the pattern with its "%"
    db::Value valor2;  // BETWEEN only
    bool operator==(const TermoFiltro&) const = default;
    // A connector or a bracket.
    static TermoFiltro simbolo(Tipo t) {
        TermoFiltro termo;
        termo.tipo = t;
        return termo;
    }
};
using CriterioFiltro = std::vector<TermoFiltro>;

// A parameter of the statement: the list query's own, or one holding a value of the criterion.
struct ParametroFiltro {
    db::Value valor;
    std::string nome;
    db::FieldType tipo = db::FieldType::Unknown;
};

class TF_FiltroGlobal : public TFilter {
    Q_OBJECT
  public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);
    ~TF_FiltroGlobal() override;

    // Set by the list before Filtro.
    std::string SQL_MAINTABLE;
    std::string CONDICAO_EXTRA;  // a condition of the list's own code, combined with the criterion
    CriterioFiltro Criterio;     // the criterion being built (shown in MemoWhere)

    CriterioFiltro StrWhere;  // the criterion the dialog opened with ("Restaurar")
    QTabWidget* PageControl1;
    QPlainTextEdit* MemoWhere;
    QListWidget* ListFieldWhere;
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;  // items: a column name, with " desc" for descending order
    QCheckBox* CheckBoxDesc;
    QPushButton *B_Limpar, *B_Restaurar;
    QPushButton *B_Igual, *B_Diferente, *B_Menor, *B_MenorIgual, *B_Maior, *B_MaiorIgual;
    QPushButton *B_AbreParentese, *B_FechaParentese, *B_E, *B_OU;
    QPushButton *B_Iniciado, *B_Contendo, *B_Finalizado, *B_Periodo;
    QPushButton *B_Adiciona, *B_Remove;

    db::Query* MTable = nullptr;
    int ParametersCount = 0;
    // The list query's parameters, then (after OK) those of the criterion's values: the list binds
    // every one of them by name.
    std::vector<ParametroFiltro> ParametersValues;
    std::string ResultCommand;
    std::unique_ptr<db::Query> Query1;

    // Returns the new statement, or the query's current statement when the user cancels (or, with
    // Oculto, when the criterion does not run).
    QString Filtro(db::Query& MainTable, bool Oculto);

    // The chosen sort columns ("NOME desc", "CODIGO"); names not in the query are left out.
    void setOrdenacao(const QStringList& itens);
    QStringList ordenacao() const;

    void B_OKClick() override;

    // The criterion as the memo shows it.
    static QString textoCriterio(const CriterioFiltro& criterio);
    // The sort clause of the chosen items: `"NOME" desc,CODIGO`.
    static std::string FormataOrdenacao(const QStringList& itens);

  protected:
    void retranslateUi() override;

  private:
    void comparacao(const QString& operador, const QString& descricao);
    void padrao(const QString& nome, const QString& antes, const QString& depois);
    void periodo();
    void acrescenta(TermoFiltro termo);
    void adicionaOrdem();
    void removeOrdem();
    void mostraCriterio();
    const db::Field* campoSelecionado() const;
    // The value typed for a column, as the column's kind needs it; SilentAbort after the message
    // for a date that is not one.
    db::Value FormataValorFiltro(const db::Field& campo, const QString& valor) const;
    // The statement for the current choices, with the criterion's parameters added to `params`.
    std::string comando(std::vector<ParametroFiltro>& params, bool teste) const;
};

// The one instance while a list filters.
extern TF_FiltroGlobal* F_FiltroGlobal;

// A column name as SQL: as it stands when it is a plain lower-case name, else in double quotes.
std::string nomeColunaSql(const std::string& nome);
// Always in double quotes (inner double quotes doubled).
std::string colunaEntreAspas(const std::string& nome);

}  // namespace ordax::framework
