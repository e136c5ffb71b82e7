#pragma once
// The OK/Cancel dialog base: "OK" and "Cancela" on the toolbar, Esc cancels, and Enter moves to the
// next control while a memo keeps Enter for its new lines.
#include "framework/toolbar_template.h"

namespace ordax::framework {

class TFilter : public ToolBarForm {
    Q_OBJECT
  public:
    explicit TFilter(QWidget* parent = nullptr);

    QToolButton* B_OK;
    QToolButton* B_Cancela;

    // Close the form with the button's own result (OK, Cancel); derived forms re-bind them.
    virtual void B_OKClick();
    virtual void B_CancelaClick();

  protected:
    void retranslateUi() override;
    // Ends the form with a result, also when it is not running modally.
    void closeWith(ui::ModalResult result);
};

}  // namespace ordax::framework
