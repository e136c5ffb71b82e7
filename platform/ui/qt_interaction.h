/*
 * Declares an implementation without data members, whose questions block until the user has
 * answered and hand the answer back as the return value.
 */
#pragma once
// The interaction service with real Qt dialogs.
#include "platform/ui/interaction.h"

namespace ordax::ui {

class QtInteraction : public Interaction {
  public:
    ModalResult messageDlg(const QString& text, DlgType type, DlgButtons buttons) override;
    ModalResult messageBox(const QString& text, const QString& caption, BoxIcon icon,
                           DlgButtons buttons) override;
    // Cancel gives no value, while an empty text that was accepted is still a value.
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& value) override;
    QString openFileName(const FileDialogOptions& options) override;
    QString saveFileName(const FileDialogOptions& options) override;
    bool printDialog(QPrinter& printer) override;
    void beep() override;
    ModalResult runModal(Form& form) override;
};

}  // namespace ordax::ui
