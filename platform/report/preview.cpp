/*
 * Shows a laid-out document one page at a time as a picture in a scroll area, and prints or
 * exports it. setReport attaches a report; Execute lays it out at once, otherwise producedOnDemand
 * does so at the first show, page edit focus, print or export. The result lives in doc_, with
 * page_ and dpi_ saying what is shown. Zoom changes go through applyZoom and page changes through
 * goToPage, and both reach renderPage, which brings the picture, page edit and status line into
 * step. Buttons and keys feed these same methods.
 */
#include "platform/report/preview.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"
#include "platform/ui/language.h"
#include "platform/ui/num_edit.h"

namespace ordax::report {

namespace {
constexpr double kScreenDpi = 96;
// The order is that of the zoom list: the constructor creates the nine entries and retranslateUi
// names them by position. resizeEvent also relies on the two entries that depend on the window
// size coming first.
enum ZoomItem { PageWidth, WholePage, NormalSize, Z10, Z25, Z50, Z75, Z100, Z150 };
}  // namespace

// Another extension is kept and extended: "lista.txt" becomes "lista.txt.pdf", while "lista.PDF"
// stays as it is.
QString withPdfExtension(const QString& path) {
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf");
}

bool exportPdfAsking(const Document& doc, const QString& path) {
    if (QFile::exists(path) &&
        ui::messageDlg(
            QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
            ui::DlgType::Warning, ui::mbYesNo) != ui::mrYes)
        return false;
    doc.exportPdf(path);
    ui::showMessage(QStringLiteral("Relatório exportado com sucesso"));
    return true;
}

TF_Preview::TF_Preview(QWidget* parent) : ui::Form(ui::withCatalog(QStringLiteral("ordax_report"), parent)) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowState(Qt::WindowMaximized);

    auto button = [this](const QString& name, const QString& text, const QString& hint = {}) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);  // the keys stay with the page edit
        return b;
    };
    first_ = button(QStringLiteral("B_Primeira"), QStringLiteral("|<"));
    prior_ = button(QStringLiteral("B_Anterior"), QStringLiteral("<"));
    next_ = button(QStringLiteral("B_Proxima"), QStringLiteral(">"));
    last_ = button(QStringLiteral("B_Ultima"), QStringLiteral(">|"));
    B_Imprime = button(QStringLiteral("B_Imprime"), QString());
    B_Exportar = button(QStringLiteral("B_Exportar"), QString());
    B_Sair = button(QStringLiteral("B_Sair"), QString());
    setExitButton(B_Sair);

    NumEdit1 = new ui::TNumEdit(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(false);
    NumEdit1->setMaximumWidth(60);
    // The filter lets this window see the edit's keys before the edit does, which eventFilter
    // needs for paging and commands.
    NumEdit1->installEventFilter(this);

    AdrockComboBox1 = new QComboBox(this);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    // The entries start empty because retranslateUi sets texts on existing items and adds none.
    for (int i = 0; i < 9; ++i) AdrockComboBox1->addItem(QString());

    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));

    pageLabel_ = new QLabel;
    pageLabel_->setAlignment(Qt::AlignCenter);
    ppViewer1 = new QScrollArea(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The scroll area takes ownership of the label. It is not told to resize its widget, so
    // renderPage sizes the label itself.
    ppViewer1->setWidget(pageLabel_);
    ppViewer1->setAlignment(Qt::AlignHCenter);
    ppViewer1->setBackgroundRole(QPalette::Dark);
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    ppViewer1->verticalScrollBar()->setSingleStep(20);
    ppViewer1->horizontalScrollBar()->setSingleStep(20);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{B_Imprime, B_Exportar, AdrockComboBox1, first_, prior_,
                                                      NumEdit1, next_, last_})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(B_Sair);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(ppViewer1, 1);
    lay->addWidget(L_Status);

    using ui::connectGuarded;
    connectGuarded(first_, &QToolButton::clicked, this, [this] { goToPage(0); });
    connectGuarded(prior_, &QToolButton::clicked, this, [this] { goToPage(page_ - 1); });
    connectGuarded(next_, &QToolButton::clicked, this, [this] { goToPage(page_ + 1); });
    connectGuarded(last_, &QToolButton::clicked, this, [this] { goToPage(pageCount() - 1); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { printWithDialog(); });
    connectGuarded(B_Exportar, &QToolButton::clicked, this, [this] { exportPdf(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { close(); });
    // activated fires only on a user's choice, so the setCurrentIndex calls in this class do not
    // come back here. The focus then returns to the page edit, where the paging keys work.
    connectGuarded(AdrockComboBox1, &QComboBox::activated, this, [this](int i) {
        setZoomItem(i);
        NumEdit1->setFocus();
    });
    connectGuarded(NumEdit1, &QLineEdit::editingFinished, this,
                   [this] { goToPage(int(NumEdit1->GetValue()) - 1); });
    // This comes last because it sets texts on the widgets created above.
    retranslateUi();
}

void TF_Preview::retranslateUi() {
    setWindowTitle(tr("Visualização"));
    first_->setToolTip(tr("Primeira página"));
    prior_->setToolTip(tr("Página anterior"));
    next_->setToolTip(tr("Próxima página"));
    last_->setToolTip(tr("Última página"));
    B_Imprime->setText(tr("&Imprime"));
    B_Exportar->setText(tr("E&xportar"));
    B_Sair->setText(tr("&Sair"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    const QStringList zoom{tr("Largura da Página"), tr("Página Inteira"),   tr("Tamanho Normal"),
                           QStringLiteral("10%"),   QStringLiteral("25%"),  QStringLiteral("50%"),
                           QStringLiteral("75%"),   QStringLiteral("100%"), QStringLiteral("150%")};
    for (int i = 0; i < zoom.size(); ++i) AdrockComboBox1->setItemText(i, zoom[i]);
    // The status line is translated inside renderPage, so a page on show is drawn again. During
    // construction there is no document yet.
    if (doc_) renderPage();
}
// The page edit loses its focus while the children are destroyed; by then this window is no
// longer a TF_Preview and must not hear about it.
TF_Preview::~TF_Preview() {
    NumEdit1->removeEventFilter(this);
    NumEdit1->disconnect(this);
}

// Only the address is kept, so the report must stay alive until it has been laid out. Clearing
// doc_ and Executed makes producedOnDemand run again for the new report.
void TF_Preview::setReport(Report& report) {
    report_ = &report;
    doc_.reset();
    Executed = false;
}

ui::ModalResult TF_Preview::Execute(Report& report) {
    setReport(report);
    produce();  // errors of the report reach the caller, before the window opens
    return showModal();
}

void TF_Preview::showEvent(QShowEvent* e) {
    ui::Form::showEvent(e);
    AdrockComboBox1->setCurrentIndex(PageWidth);
    NumEdit1->setFocus();
    producedOnDemand();  // the focus may not arrive on a platform without a window system
    // Execute lays the report out before the window is shown, so the page-width zoom is worked out
    // again here from the present viewport.
    applyZoom();
}

void TF_Preview::produce() {
    if (!report_) return;
    // The qualified name is needed because the member of the same name hides the free function. If
    // it throws, doc_, page_ and Executed keep their values.
    doc_ = ordax::report::produce(*report_);
    Executed = true;
    page_ = 0;
    applyZoom();
}

// Inside Qt's event handling nothing may be thrown: a failing report goes to the error sink once.
void TF_Preview::producedOnDemand() {
    if (Executed || !report_) return;
    // Set before the attempt, so a focus event arriving meanwhile cannot start a second one; after
    // a failure, setReport clears it.
    Executed = true;  // not again on every focus change
    ui::guarded([this] { produce(); });
}

void TF_Preview::resizeEvent(QResizeEvent* e) {
    ui::Form::resizeEvent(e);
    // Only the page-width and whole-page zooms follow the window; the fixed ones keep their
    // picture.
    if (AdrockComboBox1->currentIndex() <= WholePage) applyZoom();
}

void TF_Preview::setZoomItem(int index) {
    AdrockComboBox1->setCurrentIndex(index);
    applyZoom();
}

void TF_Preview::applyZoom() {
    if (!doc_) return;
    // The 20 pixels leave some space around the page. A viewport 847 pixels wide leaves 827, which
    // over the 8.27 inches of portrait A4 gives about 100 dpi.
    const QSize view = ppViewer1->viewport()->size() - QSize(20, 20);
    const double wIn = doc_->page.paperWidth() / 25.4, hIn = doc_->page.paperHeight() / 25.4;
    switch (AdrockComboBox1->currentIndex()) {
        case PageWidth:
            // The lower bound keeps the resolution positive when the window is so small that the
            // remaining size is zero or negative.
            dpi_ = std::max(10.0, view.width() / wIn);
            break;
        case WholePage:
            // The smaller of the two ratios is taken so that both width and height fit.
            dpi_ = std::max(10.0, std::min(view.width() / wIn, view.height() / hIn));
            break;
        case Z10:
            dpi_ = kScreenDpi * 0.10;
            break;
        case Z25:
            dpi_ = kScreenDpi * 0.25;
            break;
        case Z50:
            dpi_ = kScreenDpi * 0.50;
            break;
        case Z75:
            dpi_ = kScreenDpi * 0.75;
            break;
        case Z150:
            // 150% is 144 dpi, which makes portrait A4 1191 pixels wide.
            dpi_ = kScreenDpi * 1.5;
            break;
        default:
            dpi_ = kScreenDpi;
            break;  // "Tamanho Normal" and "100%"
    }
    renderPage();
}

void TF_Preview::renderPage() {
    if (!doc_) return;
    const QImage img = doc_->pageImage(page_, dpi_);
    pageLabel_->setPixmap(QPixmap::fromImage(img));
    pageLabel_->resize(img.size());
    // Writing the number back replaces whatever was typed, so the edit always agrees with page_
    // after a redraw.
    NumEdit1->SetValue(page_ + 1);
    L_Status->setText(tr("Página %1 de %2").arg(page_ + 1).arg(pageCount()));
}

void TF_Preview::goToPage(int index) {
    if (!doc_) return;
    // The inner max keeps the upper bound from falling below 0 for a document without pages, which
    // std::clamp does not allow. With five pages, a typed 9 arrives as index 8 and becomes 4, the
    // last page.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    // The page is already on show, so drawing is skipped, but a number typed out of range still
    // has to be replaced in the edit.
    if (index == page_ && !pageLabel_->pixmap().isNull()) {
        NumEdit1->SetValue(page_ + 1);
        return;
    }
    page_ = index;
    renderPage();
}

// Returns true for a key it has taken, even when nothing could move, so that the edit does not act
// on it as well. Digits and other keys return false and reach the edit.
bool TF_Preview::pageKey(int key, Qt::KeyboardModifiers mods) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    const bool ctrl = mods & Qt::ControlModifier;
    switch (key) {
        case Qt::Key_PageUp:
            // One press scrolls ten steps of 20 pixels. Only a press made at the very top turns
            // back a page, and it lands at that page's bottom so that reading continues upwards.
            if (v->value() > v->minimum())
                v->setValue(v->value() - 10 * v->singleStep());
            else if (page_ > 0) {
                goToPage(page_ - 1);
                v->setValue(v->maximum());
            }
            return true;
        case Qt::Key_PageDown:
            // A page that fits the viewport has equal minimum and maximum, so the first press
            // already turns the page.
            if (v->value() < v->maximum())
                v->setValue(v->value() + 10 * v->singleStep());
            else if (page_ < pageCount() - 1) {
                goToPage(page_ + 1);
                // The position is set after goToPage because the scroll range depends on the new
                // picture's size.
                v->setValue(v->minimum());
            }
            return true;
        case Qt::Key_Home:
            if (ctrl)
                goToPage(0);
            else
                v->setValue(v->minimum());
            return true;
        case Qt::Key_End:
            if (ctrl)
                goToPage(pageCount() - 1);
            else
                v->setValue(v->maximum());
            return true;
        case Qt::Key_Up:
            v->setValue(v->value() - v->singleStep());
            return true;
        case Qt::Key_Down:
            v->setValue(v->value() + v->singleStep());
            return true;
        case Qt::Key_Left:
            h->setValue(h->value() - h->singleStep());
            return true;
        case Qt::Key_Right:
            h->setValue(h->value() + h->singleStep());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The edit never sees this key, since the filter consumes it, so its signal is raised
            // here to go to the typed page.
            emit NumEdit1->editingFinished();
            return true;
        default:
            return false;
    }
}

// The window's menu keys: Ctrl+P prints, Ctrl+G goes to the page edit, Ctrl+Z to the zoom list, Esc
// leaves. Handled here rather than as shortcuts so the page edit cannot swallow them (Ctrl+Z).
bool TF_Preview::commandKey(int key, Qt::KeyboardModifiers mods) {
    const bool ctrl = mods & Qt::ControlModifier;
    if (ctrl && key == Qt::Key_P)
        printWithDialog();
    else if (ctrl && key == Qt::Key_G) {
        NumEdit1->setFocus();
        NumEdit1->selectAll();
    } else if (ctrl && key == Qt::Key_Z)
        AdrockComboBox1->setFocus();
    else if (key == Qt::Key_Escape && mods == Qt::NoModifier)
        B_Sair->click();
    else
        return false;
    return true;
}

void TF_Preview::keyPressEvent(QKeyEvent* e) {
    bool done = false;
    // If the command throws, done stays false and the key goes on to the base class. The paging
    // keys are not tried here, so they work only while the page edit has the focus.
    ui::guarded([&] { done = commandKey(e->key(), e->modifiers()); });
    if (!done) ui::Form::keyPressEvent(e);
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* e) {
    if (watched == NumEdit1) {
        if (e->type() == QEvent::FocusIn) producedOnDemand();
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            bool done = false;
            ui::guarded(
                [&] { done = commandKey(k->key(), k->modifiers()) || pageKey(k->key(), k->modifiers()); });
            if (done) return true;
        }
    }
    return ui::Form::eventFilter(watched, e);
}

void TF_Preview::printWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    printReport(printer);
}

void TF_Preview::printReport(QPrinter& printer) {
    // Allows printing after setReport alone, without the window ever being shown. If the layout
    // fails, doc_ stays empty and nothing is printed.
    producedOnDemand();
    if (!doc_) return;
    printer.setDocName(doc_->jobName);
    // Offers the whole document as the starting range; Document::print reads the limits only when
    // a page range is selected.
    printer.setFromTo(1, pageCount());
    if (!ui::interaction().printDialog(printer)) return;
    doc_->print(printer);
}

void TF_Preview::exportPdf() {
    producedOnDemand();
    if (!doc_) return;
    ui::FileDialogOptions options;
    options.title = tr("Exportar");
    options.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    const QString path = ui::interaction().saveFileName(options);
    if (path.isEmpty()) return;
    // The extension is added before the check for an existing file, so the question concerns the
    // name that will really be written.
    exportPdfAsking(*doc_, withPdfExtension(path));
}

}  // namespace ordax::report
