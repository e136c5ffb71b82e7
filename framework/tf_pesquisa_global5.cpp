#include "framework/tf_pesquisa_global5.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace ordax::framework {

namespace {
// The row-identity column of a caller's statement is never shown or offered for searching.
const QStringList kOcultas{QStringLiteral("ROWID")};

// Closes the dialog's query on every way out of Open, so no rows stay open between lookups.
struct FechaConsulta {
    db::Query& q;
    ~FechaConsulta() { q.close(); }
};
}  // namespace

const QStringList& TF_PesquisaGlobal5::operadores() {
    static const QStringList ops{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
    return ops;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : LookupForm(operadores(), "B_Localiza", parent) {
    setObjectName("F_PesquisaGlobal5");
    B_Localiza = searchButton;
    B_Tabela = Panel_ToolBar->addButton("B_Tabela", style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Panel_ToolBar->setButtonVisible(B_Tabela, false);
    TF_PesquisaGlobal5::retranslateUi();
}

void TF_PesquisaGlobal5::retranslateUi() {
    LookupForm::retranslateUi();
    setButtonTexts(B_Localiza, tr("&Localizar"), tr("Localiza um registro"));
    setButtonTexts(B_Tabela, tr("&Tabela"));
}

db::Value TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style, const std::string& OrderField,
                                   const ParametrosSQL& parametros) {
    FechaConsulta fecha{Query};
    Word_Search->clear();
    abreConsulta(SQL, OrderField, parametros);
    montaColunas(kOcultas);
    if (Style == pgWordSearch) {
        mostraPainel(true);
        preencheListas(DefaultField, DefaultOperator, kOcultas);
    } else {
        mostraPainel(false);
    }
    if (showModal() != ui::mrOk) return {};
    return valorColuna(ResultField);
}

void TF_PesquisaGlobal5::aposPesquisa() {
    // A search that finds exactly one row is the user's choice.
    if (Query.recordCount() == 1) B_OKClick();
}

}  // namespace ordax::framework
