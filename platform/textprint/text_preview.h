#pragma once
#include <QWidget>
#include <functional>

#include "platform/textprint/text_printer.h"
#include "platform/ui/form.h"

class QLabel;
class QPushButton;

namespace ordax::textprint {

// Draws one text page as the printer would put it on paper: monospace characters of each run's
// pitch at their physical positions.
class TextPageView : public QWidget {
    Q_OBJECT
  public:
    explicit TextPageView(const TextDocument& doc, QWidget* parent = nullptr);
    void setPage(int index);
    int page() const { return page_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    const TextDocument& doc_;
    int page_ = 0;
};

// Preview of a text print job with page navigation (buttons, Page Up/Down, Ctrl+Home/End) and a
// print button. Runs modally through the interaction service; errors go through the handler guard.
class TextPreview : public ui::Form {
    Q_OBJECT
  public:
    explicit TextPreview(const TextDocument& doc, QWidget* parent = nullptr);

    std::function<void()> onPrint;  // what "Imprime" does

    int currentPage() const { return view_->page(); }  // 0-based
    int pageCount() const { return int(doc_.pages.size()); }
    void goToPage(int index);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void retranslateUi() override;

  private:
    const TextDocument& doc_;
    TextPageView* view_;
    QLabel* status_;
};

}  // namespace ordax::textprint
