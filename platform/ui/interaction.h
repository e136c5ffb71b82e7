#pragma once
// Everything modal goes through one interaction service: message dialogs, message boxes, input
// boxes, file and print dialogs, the beep, and running a form modally. The Qt implementation
// shows real dialogs; tests install the scripted one, so no test can ever block on a window.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;

namespace ordax::ui {

class Form;

// Results of modal runs and of dialog buttons, numbered as the original toolkit numbered them
// (callers compare against these and sometimes pass them around as integers).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// The four kinds of message dialog; each has its own icon and caption.
enum class DlgType { Warning, Error, Information, Confirmation };

// Buttons of a message dialog or box, combinable.
enum DlgButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
};
using DlgButtons = unsigned;
inline constexpr DlgButtons mbYesNo = mbYes | mbNo;
inline constexpr DlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr DlgButtons mbOKCancel = mbOK | mbCancel;

// Icon of a message box with an explicit caption.
enum class BoxIcon { None, Warning, Error, Information, Question };

// The caption a message dialog of this type shows (in the active language).
QString dialogCaption(DlgType type);
// The caption of one button (in the active language, with its accelerator).
QString buttonCaption(DlgButton button);
// The modal result a button ends the dialog with.
ModalResult buttonResult(DlgButton button);
// The buttons of a set, in the order they are shown.
QList<DlgButton> buttonList(DlgButtons buttons);

struct FileDialogOptions {
    QString title;
    // Filter in the original's form: pairs "description|pattern" joined by '|',
    // for example "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS".
    QString filter;
    // Appended (with a dot) to a typed name without extension; empty for none.
    QString defaultExt;
    // Instead of defaultExt: a typed name without extension gets the extension of the filter the
    // user chose (its first pattern, in lower case).
    bool extensionFromFilter = false;
    QString initialDir;
    QString fileName;
    // The filter shown first, counted from 1 in the filter's order; 0 for the first.
    int filterIndex = 0;
};

class Interaction {
  public:
    virtual ~Interaction() = default;

    // A message dialog of one of the four types with the given buttons; returns the button's result.
    virtual ModalResult messageDlg(const QString& text, DlgType type, DlgButtons buttons) = 0;
    // A message box with an explicit caption and icon.
    virtual ModalResult messageBox(const QString& text, const QString& caption, BoxIcon icon,
                                   DlgButtons buttons) = 0;
    // An input box; nothing when the user cancels.
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                            const QString& value) = 0;
    // File dialogs; the empty text when the user cancels.
    virtual QString openFileName(const FileDialogOptions& options) = 0;
    virtual QString saveFileName(const FileDialogOptions& options) = 0;
    // The print set-up dialog for a printer; false when the user cancels.
    virtual bool printDialog(QPrinter& printer) = 0;
    virtual void beep() = 0;
    // Runs a form modally and returns its modal result.
    virtual ModalResult runModal(Form& form) = 0;
};

// The service in use. Until one is installed, the Qt implementation.
Interaction& interaction();
// Installs a service (tests install the scripted one); returns the previous one.
std::unique_ptr<Interaction> setInteraction(std::unique_ptr<Interaction> service);

// Short forms for the common calls.
inline ModalResult messageDlg(const QString& text, DlgType type, DlgButtons buttons) {
    return interaction().messageDlg(text, type, buttons);
}
inline void showMessage(const QString& text) {
    interaction().messageDlg(text, DlgType::Information, mbOK);
}
inline void beep() {
    interaction().beep();
}

// Turns a filter of the original's form into Qt's "description (patterns);;..." form.
QString qtFileFilter(const QString& filter);
// Appends the default extension to a file name that has none.
QString withDefaultExtension(const QString& fileName, const QString& defaultExt);
// The extension of the index-th filter of a filter in the original's form ("*.XLSX" gives "xlsx");
// empty when there is no such filter or its pattern names no extension.
QString filterExtension(const QString& filter, int index);

}  // namespace ordax::ui
