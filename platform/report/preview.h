#pragma once
// The report preview window: page pictures at a chosen zoom, page navigation from the page edit's
// keys and the buttons, printing and PDF export. Everything modal goes through the interaction
// service; errors go through the handler guard.
#include <optional>

#include "platform/report/document.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace ordax::ui {
class TNumEdit;
}

namespace ordax::report {

// A file name for a PDF export: ".pdf" is added unless the name already ends in it (any case).
QString withPdfExtension(const QString& path);

// Writes the document as a PDF file: asks before overwriting an existing file (No leaves it
// alone and returns false) and confirms the export. Errors propagate.
bool exportPdfAsking(const Document& doc, const QString& path);

class TF_Preview : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Lays the report out (its errors propagate), then runs the window modally.
    ui::ModalResult Execute(Report& report);
    // Attaches the report without showing the window (the first focus of the page edit produces it).
    void setReport(Report& report);

    bool Executed = false;
    int currentPage() const { return page_; }  // 0-based
    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }
    const Document* document() const { return doc_ ? &*doc_ : nullptr; }
    void goToPage(int index);
    void setZoomItem(int index);  // index into the zoom list
    double zoomDpi() const { return dpi_; }

    // "Imprime": the print dialog for the given printer (a default one from the button), then the pages.
    void printReport(QPrinter& printer);
    // "Exportar": asks for a file name, then exportPdfAsking.
    void exportPdf();

  protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void produce();
    void producedOnDemand();
    void renderPage();
    void applyZoom();
    bool pageKey(int key, Qt::KeyboardModifiers mods);
    bool commandKey(int key, Qt::KeyboardModifiers mods);
    void printWithDialog();

    Report* report_ = nullptr;
    std::optional<Document> doc_;
    int page_ = 0;
    double dpi_ = 96;

    QScrollArea* ppViewer1;
    QLabel* pageLabel_;
    QLabel* L_Status;
    ui::TNumEdit* NumEdit1;
    QComboBox* AdrockComboBox1;
    QToolButton *first_, *prior_, *next_, *last_;
    QToolButton *B_Imprime, *B_Exportar, *B_Sair;
};

}  // namespace ordax::report
