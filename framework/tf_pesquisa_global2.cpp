/*
 * Runs a modal lookup over a caller's statement: the query is opened first, because the grid
 * columns and the search lists are built from its result, and after OK one column of the chosen
 * row is returned.
 */
#include "framework/tf_pesquisa_global2.h"

#include <QLineEdit>
#include <QToolButton>

namespace ordax::framework {

// Position matters here: DefaultOperator picks from this list, so 1 means "Contendo" in this
// dialog but "Iniciado" in TF_PesquisaGlobal5.
const QStringList& TF_PesquisaGlobal2::operadores() {
    static const QStringList ops{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    return ops;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : LookupForm(operadores(), "B_Pesquisa", parent) {
    setObjectName("F_PesquisaGlobal2");
    B_Pesquisa = searchButton;
    TF_PesquisaGlobal2::retranslateUi();
}

void TF_PesquisaGlobal2::retranslateUi() {
    LookupForm::retranslateUi();
    setButtonTexts(B_Pesquisa, tr("&Pesquisar"));
}

db::Value TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style, const ParametrosSQL& parametros) {
    // Closes the query on OK, on Cancel and when an exception leaves Open; the value from
    // valorColuna is already built by then.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.close(); }
    } fecha{Query};
    Word_Search->clear();
    abreConsulta(SQL, {}, parametros);
    montaColunas({});
    mostraPainel(Style == pgWordSearch);
    if (Style == pgWordSearch) preencheListas(DefaultField, DefaultOperator, {});
    if (showModal() != ui::mrOk) return {};
    return valorColuna(ResultField);
}

}  // namespace ordax::framework
