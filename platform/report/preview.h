#pragma once
// The report preview window: page pictures at a chosen zoom, page navigation from the page edit's
// keys and the buttons, printing and PDF export.
#include "platform/report/document.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace ordax::report {

// A file name for a PDF export: ".pdf" is added unless the name already ends in it (any case).
QString withPdfExtension(const QString& path);

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Lays the report out (its errors propagate), then shows the window modally.
    int Execute(Report& report);
    // Attaches the report without showing the window (the first focus of the page edit produces it).
    void setReport(Report& report);

    // What the print and export buttons ask; replaceable for tests and for the host's dialogs.
    std::function<bool(QPrinter&)> askPrinter;   // default: the print dialog
    std::function<QString()> askPdfPath;         // default: a save dialog; empty = cancelled

    bool Executed = false;
    int currentPage() const { return page_; }    // 0-based
    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }
    const Document* document() const { return doc_ ? &*doc_ : nullptr; }
    void goToPage(int index);
    void setZoomItem(int index);                 // index into the zoom list
    double zoomDpi() const { return dpi_; }

    void printReport();
    void exportPdf();

protected:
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

    Report* report_ = nullptr;
    std::optional<Document> doc_;
    int page_ = 0;
    double dpi_ = 96;

    QScrollArea* ppViewer1;
    QLabel* pageLabel_;
    QLabel* L_Status;
    QLineEdit* NumEdit1;
    QComboBox* AdrockComboBox1;
    QToolButton *first_, *prior_, *next_, *last_;
    QToolButton *B_Imprime, *B_Exportar, *B_Sair;
};

}  // namespace ordax::report
