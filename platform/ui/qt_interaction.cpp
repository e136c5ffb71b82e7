/*
 * Puts each question of the interaction service to the user in a modal Qt dialog and turns the
 * outcome into the service's own types. Message questions come together in showBox, which builds
 * the buttons itself and finds the result by the button clicked. Both file questions start from
 * makeFileDialog and then add what differs between opening and saving. Dialogs built here take the
 * application's active window as parent, and nothing is kept between calls.
 */
#include "platform/ui/qt_interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <algorithm>

#include "platform/ui/form.h"

namespace ordax::ui {
namespace {

QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::None:
            return QMessageBox::NoIcon;
        case BoxIcon::Warning:
            return QMessageBox::Warning;
        case BoxIcon::Error:
            return QMessageBox::Critical;
        case BoxIcon::Information:
            return QMessageBox::Information;
        case BoxIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

BoxIcon iconOf(DlgType type) {
    switch (type) {
        case DlgType::Warning:
            return BoxIcon::Warning;
        case DlgType::Error:
            return BoxIcon::Error;
        case DlgType::Information:
            return BoxIcon::Information;
        case DlgType::Confirmation:
            return BoxIcon::Question;
    }
    return BoxIcon::None;
}

// The role decides where the platform's style places the button; it has no part in the result,
// which showBox finds by the button itself.
QMessageBox::ButtonRole roleOf(DlgButton b) {
    switch (b) {
        case mbYes:
        case mbOK:
        case mbAll:
        case mbYesToAll:
            return QMessageBox::AcceptRole;
        case mbNo:
        case mbNoToAll:
            return QMessageBox::NoRole;
        case mbCancel:
        case mbAbort:
            return QMessageBox::RejectRole;
        default:
            return QMessageBox::ActionRole;
    }
}

// The buttons are added by hand, so the return value of exec() does not tell which was chosen; the
// pairs in results map each button to its ModalResult. An empty button set becomes a lone OK, so
// there is always something to click.
ModalResult showBox(const QString& text, const QString& caption, BoxIcon icon, DlgButtons buttons) {
    if (buttons == 0) buttons = mbOK;
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<std::pair<QAbstractButton*, ModalResult>> results;
    for (DlgButton b : buttonList(buttons)) {
        QPushButton* pb = box.addButton(buttonCaption(b), roleOf(b));
        results.emplace_back(pb, buttonResult(b));
        // The first button of the list is the one Enter presses.
        if (results.size() == 1) box.setDefaultButton(pb);
    }
    // Esc (and the window's close button) answers Cancel, or No without a Cancel, or OK without
    // either, as the original's dialogs did.
    ModalResult escape = mrCancel;
    // The order is the priority: with Yes and No offered, mrCancel is not found, mrNo is, and Esc
    // answers No. If none of the three is offered, escape stays mrCancel.
    for (ModalResult candidate : {mrCancel, mrNo, mrOk}) {
        auto it =
            std::find_if(results.begin(), results.end(), [&](auto& r) { return r.second == candidate; });
        if (it != results.end()) {
            box.setEscapeButton(it->first);
            escape = candidate;
            break;
        }
    }
    box.exec();
    for (auto& [button, result] : results)
        if (box.clickedButton() == button) return result;
    return escape;
}

// Returns a dialog the caller must own; both callers hold it in a unique_ptr, so it goes at the
// end of the call and does not pile up under its parent window.
QFileDialog* makeFileDialog(const FileDialogOptions& o, QFileDialog::AcceptMode mode) {
    auto* dlg = new QFileDialog(QApplication::activeWindow(), o.title, o.initialDir, qtFileFilter(o.filter));
    dlg->setAcceptMode(mode);
    if (!o.defaultExt.isEmpty() && !o.extensionFromFilter) dlg->setDefaultSuffix(o.defaultExt);
    if (!o.fileName.isEmpty()) dlg->selectFile(o.fileName);
    const QStringList filtros = dlg->nameFilters();
    // filterIndex counts from 1: 2 selects filtros[1]. With 0 or a number past the end, Qt's own
    // initial choice stands.
    if (o.filterIndex > 0 && o.filterIndex <= filtros.size())
        dlg->selectNameFilter(filtros[o.filterIndex - 1]);
    return dlg;
}

}  // namespace

ModalResult QtInteraction::messageDlg(const QString& text, DlgType type, DlgButtons buttons) {
    return showBox(text, dialogCaption(type), iconOf(type), buttons);
}

ModalResult QtInteraction::messageBox(const QString& text, const QString& caption, BoxIcon icon,
                                      DlgButtons buttons) {
    return showBox(text, caption, icon, buttons);
}

std::optional<QString> QtInteraction::inputBox(const QString& caption, const QString& prompt,
                                               const QString& value) {
    bool ok = false;
    QString typed =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    // ok tells Cancel apart from an empty text that was accepted, which is returned as a value.
    if (!ok) return std::nullopt;
    return typed;
}

QString QtInteraction::openFileName(const FileDialogOptions& options) {
    std::unique_ptr<QFileDialog> dlg(makeFileDialog(options, QFileDialog::AcceptOpen));
    dlg->setFileMode(QFileDialog::ExistingFile);
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return {};
    return dlg->selectedFiles().first();
}

QString QtInteraction::saveFileName(const FileDialogOptions& options) {
    std::unique_ptr<QFileDialog> dlg(makeFileDialog(options, QFileDialog::AcceptSave));
    // Overwriting is the caller's question (it has its own text for it).
    dlg->setOption(QFileDialog::DontConfirmOverwrite);
    if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return {};
    QString ext = options.defaultExt;
    // The extension follows the filter the user left selected, found again by its text in the
    // converted filter list; the position passed on counts from 0.
    if (options.extensionFromFilter)
        ext = filterExtension(
            options.filter,
            int(qtFileFilter(options.filter).split(QStringLiteral(";;")).indexOf(dlg->selectedNameFilter())));
    return withDefaultExtension(dlg->selectedFiles().first(), ext);
}

bool QtInteraction::printDialog(QPrinter& printer) {
    // The dialog works on the caller's printer directly, so the user's choices are in it when this
    // returns true.
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted;
}

void QtInteraction::beep() {
    QApplication::beep();
}

ModalResult QtInteraction::runModal(Form& form) {
    return form.execModal();
}

}  // namespace ordax::ui
