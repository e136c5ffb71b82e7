#pragma once
// Dialog base of the second generation: the close button "Sair" (Esc clicks it through the pop-up
// menu item), and Enter moving to the next control, while a memo keeps Enter for its new lines.
#include "framework/tf_global_form5.h"

class QMenu;
class QAction;

namespace ordax::framework {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
  public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    // Clicks B_Sair, so that a form that re-binds the button changes Esc as well.
    void Sair1Click();

  protected:
    void retranslateUi() override;
};

}  // namespace ordax::framework
