#pragma once
// Template of the second-generation windows.
#include "framework/toolbar_template.h"

namespace ordax::framework {

class TF_Global_Form5 : public ToolBarForm {
    Q_OBJECT
  public:
    explicit TF_Global_Form5(QWidget* parent = nullptr) : ToolBarForm(parent) {
        setObjectName("TF_Global_Form5");
    }
};

}  // namespace ordax::framework
