#pragma once
// The interaction service for tests: every question is recorded with its text, caption, type and
// buttons and answered from a queue the test fills beforehand. A question with no answer left, or
// of another kind than the next answer expects, is reported through the failure callback and
// answered with Cancel (or nothing), so a test fails instead of hanging on a window.
#include <QString>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

#include "platform/ui/interaction.h"

namespace ordax::ui {

class ScriptedInteraction : public Interaction {
  public:
    enum class Kind { MessageDlg, MessageBox, InputBox, OpenFile, SaveFile, Print, Form };

    struct Question {
        Kind kind;
        QString text;     // message text, input prompt, or the form's object name
        QString caption;  // dialog caption, box caption, input or file dialog title, form title
        DlgType type = DlgType::Information;  // message dialogs only
        BoxIcon icon = BoxIcon::None;         // message boxes only
        DlgButtons buttons = 0;
        QString value;  // input box's default value; file dialog's filter
        QString folder;       // file dialogs: the initial folder
        int filterIndex = 0;  // file dialogs: the filter shown first
    };

    // What a form does while it "runs modally": it may act on the form, and returns its result.
    using FormScript = std::function<ModalResult(Form&)>;
    // The answer to an input box: a text, or nothing for Cancel.
    using InputAnswer = std::optional<QString>;

    using FailureReporter = std::function<void(const QString&)>;

    explicit ScriptedInteraction(FailureReporter onFailure);

    // Queues the answer to the next message dialog or message box.
    ScriptedInteraction& answer(ModalResult result);
    // Queues the answer to the next input box.
    ScriptedInteraction& answerInput(InputAnswer value);
    // Queues the answer to the next open or save file dialog ("" for Cancel); filterIndex is the
    // filter the user chose.
    ScriptedInteraction& answerFile(const QString& fileName, int filterIndex = 0);
    // Queues the answer to the next print dialog.
    ScriptedInteraction& answerPrint(bool accepted);
    // Queues what the next modally run form does.
    ScriptedInteraction& answerForm(FormScript script);

    const std::vector<Question>& questions() const { return questions_; }
    const Question& last() const { return questions_.back(); }
    void clearQuestions() { questions_.clear(); }
    int beeps() const { return beeps_; }
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    const QStringList& failures() const { return failures_; }

    ModalResult messageDlg(const QString& text, DlgType type, DlgButtons buttons) override;
    ModalResult messageBox(const QString& text, const QString& caption, BoxIcon icon,
                           DlgButtons buttons) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& value) override;
    QString openFileName(const FileDialogOptions& options) override;
    QString saveFileName(const FileDialogOptions& options) override;
    bool printDialog(QPrinter& printer) override;
    void beep() override { ++beeps_; }
    ModalResult runModal(Form& form) override;

  private:
    struct FileAnswer {
        QString name;
        int filterIndex = 0;
    };
    struct PrintAnswer {
        bool accepted;
    };
    using Answer = std::variant<ModalResult, InputAnswer, FileAnswer, PrintAnswer, FormScript>;

    template <class T>
    const T* next(const Question& q);
    ModalResult buttonAnswer(const Question& q);
    void fail(const QString& why);

    FailureReporter onFailure_;
    std::deque<Answer> answers_;
    std::vector<Question> questions_;
    QStringList failures_;
    int beeps_ = 0;
};

// Text for failure messages and test output.
QString describe(const ScriptedInteraction::Question& q);

}  // namespace ordax::ui
