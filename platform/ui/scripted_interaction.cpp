/*
 * Answers the questions of the interaction service from a queue, without opening a dialog. Each
 * override packs its arguments into a Question and passes it to next, which records it and takes
 * the front answer if that has the type asked for. Answers are therefore used strictly in the
 * order they were queued, whatever their kind. A mismatch goes through fail, and the override then
 * returns what a cancelled dialog would.
 */
#include "platform/ui/scripted_interaction.h"

#include <stdexcept>

#include "platform/ui/form.h"

namespace ordax::ui {
namespace {

const char* kindName(ScriptedInteraction::Kind k) {
    switch (k) {
        case ScriptedInteraction::Kind::MessageDlg:
            return "message dialog";
        case ScriptedInteraction::Kind::MessageBox:
            return "message box";
        case ScriptedInteraction::Kind::InputBox:
            return "input box";
        case ScriptedInteraction::Kind::OpenFile:
            return "open-file dialog";
        case ScriptedInteraction::Kind::SaveFile:
            return "save-file dialog";
        case ScriptedInteraction::Kind::Print:
            return "print dialog";
        case ScriptedInteraction::Kind::Form:
            return "modal form";
    }
    return "?";
}

}  // namespace

QString describe(const ScriptedInteraction::Question& q) {
    // The three-argument form of arg replaces all the places in one pass, so a "%1" inside the
    // question's own text is left as it is.
    return QStringLiteral("%1 \"%2\" [%3]").arg(QString::fromLatin1(kindName(q.kind)), q.text, q.caption);
}

ScriptedInteraction::ScriptedInteraction(FailureReporter onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedInteraction& ScriptedInteraction::answer(ModalResult result) {
    answers_.emplace_back(result);
    return *this;
}
ScriptedInteraction& ScriptedInteraction::answerInput(InputAnswer value) {
    answers_.emplace_back(std::move(value));
    return *this;
}
ScriptedInteraction& ScriptedInteraction::answerFile(const QString& fileName, int filterIndex) {
    answers_.emplace_back(FileAnswer{fileName, filterIndex});
    return *this;
}
ScriptedInteraction& ScriptedInteraction::answerPrint(bool accepted) {
    answers_.emplace_back(PrintAnswer{accepted});
    return *this;
}
ScriptedInteraction& ScriptedInteraction::answerForm(FormScript script) {
    answers_.emplace_back(std::move(script));
    return *this;
}

// The text is kept in failures_ even when no callback was given.
void ScriptedInteraction::fail(const QString& why) {
    failures_ << why;
    if (onFailure_) onFailure_(why);
}

// Returns null after reporting a failure. An answer of the wrong type stays at the front of the
// queue, so it still meets the next question.
template <class T>
const T* ScriptedInteraction::next(const Question& q) {
    // Recorded before any check, so a question that finds no answer is listed in questions() too.
    questions_.push_back(q);
    if (answers_.empty()) {
        fail(QStringLiteral("unexpected question: ") + describe(q));
        return nullptr;
    }
    if (!std::holds_alternative<T>(answers_.front())) {
        fail(QStringLiteral("the next scripted answer is not for this question: ") + describe(q));
        return nullptr;
    }
    // Kept alive in a member until the next question (the caller reads it at once).
    static thread_local Answer current;
    current = std::move(answers_.front());
    answers_.pop_front();
    return &std::get<T>(current);
}

// An empty button set counts as OK alone. A scripted result that is not on offer is reported but
// still returned, so the code under test goes on with what the script said.
ModalResult ScriptedInteraction::buttonAnswer(const Question& q) {
    const ModalResult* r = next<ModalResult>(q);
    if (!r) return mrCancel;
    // A script answering with a button the dialog does not have is a mistake of the test.
    const DlgButtons offered = q.buttons ? q.buttons : DlgButtons(mbOK);
    for (DlgButton b : buttonList(offered))
        if (buttonResult(b) == *r) return *r;
    fail(QStringLiteral("the scripted answer is not one of the buttons of: ") + describe(q));
    return *r;
}

ModalResult ScriptedInteraction::messageDlg(const QString& text, DlgType type, DlgButtons buttons) {
    return buttonAnswer({Kind::MessageDlg, text, dialogCaption(type), type, BoxIcon::None, buttons, {}});
}

ModalResult ScriptedInteraction::messageBox(const QString& text, const QString& caption, BoxIcon icon,
                                            DlgButtons buttons) {
    return buttonAnswer({Kind::MessageBox, text, caption, DlgType::Information, icon, buttons, {}});
}

std::optional<QString> ScriptedInteraction::inputBox(const QString& caption, const QString& prompt,
                                                     const QString& value) {
    Question q{Kind::InputBox, prompt, caption, DlgType::Information, BoxIcon::None, mbOKCancel, value};
    const InputAnswer* r = next<InputAnswer>(q);
    // A queued Cancel and a missing answer both come back as no value; only the missing one leaves
    // a failure behind.
    return r ? *r : std::nullopt;
}

QString ScriptedInteraction::openFileName(const FileDialogOptions& o) {
    Question q{Kind::OpenFile, o.fileName, o.title,      DlgType::Information, BoxIcon::None,
               mbOKCancel,     o.filter,   o.initialDir, o.filterIndex};
    const FileAnswer* r = next<FileAnswer>(q);
    return r ? r->name : QString();
}

QString ScriptedInteraction::saveFileName(const FileDialogOptions& o) {
    Question q{Kind::SaveFile, o.fileName, o.title,      DlgType::Information, BoxIcon::None,
               mbOKCancel,     o.filter,   o.initialDir, o.filterIndex};
    const FileAnswer* r = next<FileAnswer>(q);
    if (!r) return {};
    return withDefaultExtension(
        r->name, o.extensionFromFilter ? filterExtension(o.filter, r->filterIndex) : o.defaultExt);
}

// The printer is not touched, whatever the answer.
bool ScriptedInteraction::printDialog(QPrinter&) {
    Question q{Kind::Print, {}, {}, DlgType::Information, BoxIcon::None, mbOKCancel, {}};
    const PrintAnswer* r = next<PrintAnswer>(q);
    return r && r->accepted;
}

ModalResult ScriptedInteraction::runModal(Form& form) {
    Question q{Kind::Form, form.objectName(), form.windowTitle(), DlgType::Information, BoxIcon::None, 0, {}};
    const FormScript* r = next<FormScript>(q);
    if (!r) return mrCancel;
    // The script must be copied: r points into the static that next refills, and a script that
    // runs another form modally would replace the function while it is still executing.
    FormScript script = *r;
    form.beginModalRun();
    ModalResult result = script(form);
    // A script that has already closed the form decides the result by that, and its return value
    // is ignored. Otherwise its result closes the form, with mrNone turned into mrCancel because a
    // modal run cannot end on it.
    if (form.isRunningModal()) form.setModalResult(result == mrNone ? mrCancel : result);
    // Asked a second time because the form may turn down the result just set; the run is then
    // ended by force so that it does not stay modal.
    if (form.isRunningModal()) {
        fail(QStringLiteral("the form refused to close: ") + describe(q));
        form.endModalRun(mrNone);
    }
    return form.modalResult();
}

}  // namespace ordax::ui
