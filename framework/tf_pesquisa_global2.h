#pragma once
// A lookup dialog of the same design as TF_PesquisaGlobal5, with its own operator order, without
// a sort column, and where a search that finds one row still waits for the user.
#include "framework/lookup_form.h"

namespace ordax::framework {

class TF_PesquisaGlobal2 : public LookupForm {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    QToolButton* B_Pesquisa;

    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style, const ParametrosSQL& parametros = {});

    static const QStringList& operadores();

  protected:
    void retranslateUi() override;
};

}  // namespace ordax::framework
