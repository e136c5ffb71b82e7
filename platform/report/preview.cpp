#include "platform/report/preview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace ordax::report {

namespace {
constexpr double kScreenDpi = 96;
enum ZoomItem { PageWidth, WholePage, NormalSize, Z10, Z25, Z50, Z75, Z100, Z150 };
}  // namespace

QString withPdfExtension(const QString& path) {
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf");
}

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setWindowState(Qt::WindowMaximized);

    auto button = [this](const QString& name, const QString& text, const QString& hint = {}) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);  // the keys stay with the page edit
        return b;
    };
    first_ = button(QStringLiteral("B_Primeira"), QStringLiteral("|<"), tr("Primeira página"));
    prior_ = button(QStringLiteral("B_Anterior"), QStringLiteral("<"), tr("Página anterior"));
    next_ = button(QStringLiteral("B_Proxima"), QStringLiteral(">"), tr("Próxima página"));
    last_ = button(QStringLiteral("B_Ultima"), QStringLiteral(">|"), tr("Última página"));
    B_Imprime = button(QStringLiteral("B_Imprime"), tr("&Imprime"));
    B_Exportar = button(QStringLiteral("B_Exportar"), tr("E&xportar"));
    B_Sair = button(QStringLiteral("B_Sair"), tr("&Sair"));

    NumEdit1 = new QLineEdit(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setValidator(new QIntValidator(1, 999999, NumEdit1));
    NumEdit1->setAlignment(Qt::AlignRight);
    NumEdit1->setMaximumWidth(60);
    NumEdit1->installEventFilter(this);

    AdrockComboBox1 = new QComboBox(this);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"), QStringLiteral("10%"),
                               QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});

    L_Status = new QLabel(this);
    L_Status->setObjectName(QStringLiteral("L_Status"));

    pageLabel_ = new QLabel;
    pageLabel_->setAlignment(Qt::AlignCenter);
    ppViewer1 = new QScrollArea(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setWidget(pageLabel_);
    ppViewer1->setAlignment(Qt::AlignHCenter);
    ppViewer1->setBackgroundRole(QPalette::Dark);
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    ppViewer1->verticalScrollBar()->setSingleStep(20);
    ppViewer1->horizontalScrollBar()->setSingleStep(20);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{B_Imprime, B_Exportar, AdrockComboBox1, first_, prior_, NumEdit1, next_, last_})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(B_Sair);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(ppViewer1, 1);
    lay->addWidget(L_Status);

    connect(first_, &QToolButton::clicked, this, [this] { goToPage(0); });
    connect(prior_, &QToolButton::clicked, this, [this] { goToPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { goToPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { goToPage(pageCount() - 1); });
    connect(B_Imprime, &QToolButton::clicked, this, &TF_Preview::printReport);
    connect(B_Exportar, &QToolButton::clicked, this, &TF_Preview::exportPdf);
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::close);
    connect(AdrockComboBox1, &QComboBox::activated, this, [this](int i) {
        setZoomItem(i);
        NumEdit1->setFocus();
    });
    connect(NumEdit1, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int n = NumEdit1->text().toInt(&ok);
        if (ok) goToPage(n - 1);
    });

    askPrinter = [this](QPrinter& printer) {
        QPrintDialog dlg(&printer, this);
        return dlg.exec() == QDialog::Accepted;
    };
    askPdfPath = [this] {
        return QFileDialog::getSaveFileName(this, tr("Exportar"), QString(), tr("Arquivos PDF (*.pdf)"));
    };
}

// The page edit loses its focus while the children are destroyed; by then this window is no
// longer a TF_Preview and must not hear about it.
TF_Preview::~TF_Preview() {
    NumEdit1->removeEventFilter(this);
    NumEdit1->disconnect(this);
}

void TF_Preview::setReport(Report& report) {
    report_ = &report;
    doc_.reset();
    Executed = false;
}

int TF_Preview::Execute(Report& report) {
    setReport(report);
    produce();  // errors of the report reach the caller, before the window opens
    return exec();
}

void TF_Preview::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    AdrockComboBox1->setCurrentIndex(PageWidth);
    NumEdit1->setFocus();
    producedOnDemand();  // the focus may not arrive on a platform without a window system
    applyZoom();
}

void TF_Preview::produce() {
    if (!report_) return;
    doc_ = ordax::report::produce(*report_);
    Executed = true;
    page_ = 0;
    applyZoom();
}

// Inside Qt's event handling nothing may be thrown: a failing report shows its message instead.
void TF_Preview::producedOnDemand() {
    if (Executed || !report_) return;
    try {
        produce();
    } catch (const std::exception& ex) {
        Executed = true;  // not again on every focus change
        L_Status->setText(QString::fromStdString(ex.what()));
    }
}

void TF_Preview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (AdrockComboBox1->currentIndex() <= WholePage) applyZoom();
}

void TF_Preview::setZoomItem(int index) {
    AdrockComboBox1->setCurrentIndex(index);
    applyZoom();
}

void TF_Preview::applyZoom() {
    if (!doc_) return;
    const QSize view = ppViewer1->viewport()->size() - QSize(20, 20);
    const double wIn = doc_->page.paperWidth() / 25.4, hIn = doc_->page.paperHeight() / 25.4;
    switch (AdrockComboBox1->currentIndex()) {
    case PageWidth: dpi_ = std::max(10.0, view.width() / wIn); break;
    case WholePage: dpi_ = std::max(10.0, std::min(view.width() / wIn, view.height() / hIn)); break;
    case Z10: dpi_ = kScreenDpi * 0.10; break;
    case Z25: dpi_ = kScreenDpi * 0.25; break;
    case Z50: dpi_ = kScreenDpi * 0.50; break;
    case Z75: dpi_ = kScreenDpi * 0.75; break;
    case Z150: dpi_ = kScreenDpi * 1.5; break;
    default: dpi_ = kScreenDpi; break;  // "Tamanho Normal" and "100%"
    }
    renderPage();
}

void TF_Preview::renderPage() {
    if (!doc_) return;
    const QImage img = doc_->pageImage(page_, dpi_);
    pageLabel_->setPixmap(QPixmap::fromImage(img));
    pageLabel_->resize(img.size());
    NumEdit1->setText(QString::number(page_ + 1));
    L_Status->setText(tr("Página %1 de %2").arg(page_ + 1).arg(pageCount()));
}

void TF_Preview::goToPage(int index) {
    if (!doc_) return;
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (index == page_ && !pageLabel_->pixmap().isNull()) {
        NumEdit1->setText(QString::number(page_ + 1));
        return;
    }
    page_ = index;
    renderPage();
}

bool TF_Preview::pageKey(int key, Qt::KeyboardModifiers mods) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    const bool ctrl = mods & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_PageUp:
        if (v->value() > v->minimum()) v->setValue(v->value() - 10 * v->singleStep());
        else if (page_ > 0) {
            goToPage(page_ - 1);
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        if (v->value() < v->maximum()) v->setValue(v->value() + 10 * v->singleStep());
        else if (page_ < pageCount() - 1) {
            goToPage(page_ + 1);
            v->setValue(v->minimum());
        }
        return true;
    case Qt::Key_Home:
        if (ctrl) goToPage(0);
        else v->setValue(v->minimum());
        return true;
    case Qt::Key_End:
        if (ctrl) goToPage(pageCount() - 1);
        else v->setValue(v->maximum());
        return true;
    case Qt::Key_Up: v->setValue(v->value() - v->singleStep()); return true;
    case Qt::Key_Down: v->setValue(v->value() + v->singleStep()); return true;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); return true;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit NumEdit1->editingFinished(); return true;
    default: return false;
    }
}

// The window's menu keys: Ctrl+P prints, Ctrl+G goes to the page edit, Ctrl+Z to the zoom list, Esc
// leaves. Handled here rather than as shortcuts so the page edit cannot swallow them (Ctrl+Z).
bool TF_Preview::commandKey(int key, Qt::KeyboardModifiers mods) {
    const bool ctrl = mods & Qt::ControlModifier;
    if (ctrl && key == Qt::Key_P) printReport();
    else if (ctrl && key == Qt::Key_G) {
        NumEdit1->setFocus();
        NumEdit1->selectAll();
    } else if (ctrl && key == Qt::Key_Z) AdrockComboBox1->setFocus();
    else if (key == Qt::Key_Escape && mods == Qt::NoModifier) close();
    else return false;
    return true;
}

void TF_Preview::keyPressEvent(QKeyEvent* e) {
    if (!commandKey(e->key(), e->modifiers())) QDialog::keyPressEvent(e);
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* e) {
    if (watched == NumEdit1) {
        if (e->type() == QEvent::FocusIn) producedOnDemand();
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (commandKey(k->key(), k->modifiers()) || pageKey(k->key(), k->modifiers())) return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TF_Preview::printReport() {
    producedOnDemand();
    if (!doc_) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc_->jobName);
    printer.setFromTo(1, pageCount());
    if (!askPrinter || !askPrinter(printer)) return;
    try {
        doc_->print(printer);
    } catch (const std::exception& ex) {
        L_Status->setText(QString::fromStdString(ex.what()));
    }
}

void TF_Preview::exportPdf() {
    producedOnDemand();
    if (!doc_ || !askPdfPath) return;
    const QString path = askPdfPath();
    if (path.isEmpty()) return;
    try {
        doc_->exportPdf(withPdfExtension(path));
        L_Status->setText(tr("Relatório exportado com sucesso"));
    } catch (const std::exception& ex) {
        L_Status->setText(QString::fromStdString(ex.what()));
    }
}

}  // namespace ordax::report
