#pragma once
// Template of the first-generation windows.
#include "framework/toolbar_template.h"

namespace ordax::framework {

class TF_Global_Form : public ToolBarForm {
    Q_OBJECT
  public:
    explicit TF_Global_Form(QWidget* parent = nullptr) : ToolBarForm(parent) {
        setObjectName("TF_Global_Form");
    }
};

}  // namespace ordax::framework
