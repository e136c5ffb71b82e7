#pragma once
// The lookup dialog most screens use: the caller gives a statement, the column to return, the
// column and operator preselected for searching, the style and a sort column; the user searches,
// picks a row and gets one of its values back.
#include "framework/lookup_form.h"

namespace ordax::framework {

class TF_PesquisaGlobal5 : public LookupForm {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    QToolButton* B_Localiza;
    QToolButton* B_Tabela;

    // ResultField and DefaultField are 1-based column positions (a ROWID column counts),
    // DefaultOperator 1-based in the operator list. Values the statement needs are passed in
    // `parametros` and bound by name. Returns the ResultField value of the chosen row, or Null
    // when the user cancels.
    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style, const std::string& OrderField, const ParametrosSQL& parametros = {});

    static const QStringList& operadores();

  protected:
    void retranslateUi() override;
    void aposPesquisa() override;
};

}  // namespace ordax::framework
