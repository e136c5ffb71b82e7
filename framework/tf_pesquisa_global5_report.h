#pragma once
// The lookup for report parameters: the same search as TF_PesquisaGlobal5, a filter on an
// "active" column, and, when asked, several rows chosen with check boxes.
#include <QStringList>
#include <optional>

#include "framework/lookup_form.h"

class QCheckBox;

namespace ordax::framework {

struct TParametrosPesquisa {
    std::string Sql;
    db::Value ResultField = 1;
    db::Value DefaultField = 2;
    db::Value DefaultOperator = 3;
    std::string nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    // Values the caller's statement needs, bound by name.
    ParametrosSQL parametros;
};

class TF_PesquisaGlobal5Report : public LookupForm {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    QToolButton* B_Localiza;
    QWidget* PanelMultiplaSelecao;
    QToolButton* B_SelecionaTodos;
    QToolButton* B_LimpaSelecao;
    QToolButton* B_InverteSelecao;
    QWidget* PanelAtivo;
    QCheckBox* CheckAtivos;
    QCheckBox* CheckInativos;

    // Puts the parameters back to their defaults.
    void LimpaParametrosPesquisa();
    // The ResultField values of the chosen rows (the caller owns the list); nothing on Cancel.
    std::optional<QStringList> Open();
    void MontaSqlPesquisa();

    void SelecionaTodos();
    void LimpaSelecao();
    void InverteSelecao();

  protected:
    void retranslateUi() override;
    void formShow() override;
    std::string condicaoExtra() override;

  private:
    void marcaLinhas(int modo);  // 1 all, 0 none, -1 invert
    bool ativoVisivel() const { return !parametrosPesquisa.nomeCampoAtivo.empty(); }
    bool pesquisaBloqueada_ = false;
};

}  // namespace ordax::framework
