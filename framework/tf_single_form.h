#pragma once
// Dialog base of the first generation: the close button "Sair" (Esc clicks it through the pop-up
// menu item), and Enter moving to the next control, out of memos too.
#include "framework/tf_global_form.h"

class QMenu;
class QAction;

namespace ordax::framework {

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Single_Form(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    // Clicks B_Sair, so that a form that re-binds the button changes Esc as well.
    void Sair1Click();

  protected:
    void retranslateUi() override;
};

}  // namespace ordax::framework
