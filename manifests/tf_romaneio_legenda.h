#pragma once
// The colours of the manifest list.
#include "platform/ui/form.h"

class QLabel;

namespace ordax::manifests {

class TF_Romaneio_Legenda : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Romaneio_Legenda(QWidget* parent = nullptr);

  protected:
    void retranslateUi() override;

  private:
    QLabel* textos_[4];
};

}  // namespace ordax::manifests
