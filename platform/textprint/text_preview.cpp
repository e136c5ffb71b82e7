/*
 * Shows a text job on screen at 96 pixels to the inch, one page at a time. Buttons and keys both
 * end in goToPage, which clamps the index, hands it to the page view and rewrites the status
 * label; the view then repaints from the document's runs. The current page is stored in the view
 * alone. Both widgets hold a reference to the document, so it must outlive them.
 */
#include "platform/textprint/text_preview.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/guard.h"
#include "platform/ui/language.h"

namespace ordax::textprint {

namespace {
constexpr double kDpi = 96;       // screen pixels per inch of paper
constexpr double kMargin = 0.25;  // inches of white around the printable grid
}  // namespace

TextPageView::TextPageView(const TextDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setAutoFillBackground(false);
}

QSize TextPageView::sizeHint() const {
    const double w = doc_.setup.columns / double(int(doc_.setup.defaultPitch)) + 2 * kMargin;
    const double h = doc_.setup.linesPerPage / double(doc_.setup.linesPerInch) + 2 * kMargin;
    return QSize(int(w * kDpi), int(h * kDpi));
}

void TextPageView::setPage(int index) {
    page_ = index;
    update();
}

void TextPageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);  // paper colours, whatever the palette around the page says
    // An index outside the document leaves a blank white sheet.
    if (page_ < 0 || page_ >= int(doc_.pages.size())) return;
    const double lineH = kDpi / doc_.setup.linesPerInch;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const TextRun& r : doc_.pages[size_t(page_)].runs) {
        const double cellW = kDpi / int(r.pitch);
        // The smaller limit wins, so glyphs suit both line height and cell: at 6 lines per inch,
        // 10 cpi gives min(12.8, 15.36), so 12 pixels, while at 17 cpi the cell decides and gives
        // 9.
        font.setPixelSize(std::max(6, int(std::min(lineH * 0.8, cellW * 1.6))));
        p.setFont(font);
        const double baseline = (kMargin * kDpi) + r.line * lineH - lineH * 0.25;
        // One character per cell keeps the columns exact whatever the font's own advance.
        for (int i = 0; i < r.text.size(); ++i)
            p.drawText(QPointF(kMargin * kDpi + r.x * kDpi + i * cellW, baseline), QString(r.text[i]));
    }
}

TextPreview::TextPreview(const TextDocument& doc, QWidget* parent)
    : ui::Form(ui::withCatalog(QStringLiteral("ordax_report"), parent)),
      doc_(doc),
      view_(new TextPageView(doc, this)),
      status_(new QLabel(this)) {
    auto* first = new QPushButton(QStringLiteral("<<"), this);
    auto* prev = new QPushButton(QStringLiteral("<"), this);
    auto* next = new QPushButton(QStringLiteral(">"), this);
    auto* last = new QPushButton(QStringLiteral(">>"), this);
    auto* print = new QPushButton(this);
    auto* quit = new QPushButton(this);
    for (QPushButton* b : {first, prev, next, last, print, quit}) b->setAutoDefault(false);
    first->setObjectName("first");
    prev->setObjectName("prior");
    next->setObjectName("next");
    last->setObjectName("last");
    // retranslateUi finds these two buttons by name, so the names must be set before it runs
    // below.
    print->setObjectName("B_Imprime");
    quit->setObjectName("B_Sair");
    using ui::connectGuarded;
    connectGuarded(first, &QPushButton::clicked, this, [this] { goToPage(0); });
    connectGuarded(prev, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connectGuarded(next, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connectGuarded(last, &QPushButton::clicked, this, [this] { goToPage(pageCount() - 1); });
    connectGuarded(quit, &QPushButton::clicked, this, [this] { close(); });
    connectGuarded(print, &QPushButton::clicked, this, [this] {
        if (onPrint) onPrint();
    });
    setExitButton(quit);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{first, prev, next, last, status_, print, quit})
        bar->addWidget(w);
    // Index 5 falls after the status label, which pushes print and exit to the right.
    bar->insertStretch(5);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(view_);
    // A scroll area does not resize its widget by default, so the view needs its size set here.
    view_->resize(view_->sizeHint());
    scroll->setBackgroundRole(QPalette::Dark);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(scroll);
    resize(view_->sizeHint().width() + 60, 700);
    retranslateUi();
}

void TextPreview::retranslateUi() {
    setWindowTitle(doc_.setup.title.isEmpty() ? tr("Visualização") : doc_.setup.title);
    findChild<QPushButton*>(QStringLiteral("B_Imprime"))->setText(tr("&Imprime"));
    findChild<QPushButton*>(QStringLiteral("B_Sair"))->setText(tr("&Sair"));
    goToPage(currentPage());
}

void TextPreview::goToPage(int index) {
    // The inner max keeps the upper bound at 0 or more, as clamp requires. Callers rely on the
    // clamping: "<" on the first page asks for -1 and stays at 0.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    view_->setPage(index);
    status_->setText(tr("Página %1 de %2").arg(index + 1).arg(pageCount()));
}

void TextPreview::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
        case Qt::Key_PageDown:
            goToPage(currentPage() + 1);
            return;
        case Qt::Key_PageUp:
            goToPage(currentPage() - 1);
            return;
        case Qt::Key_Home:
            if (ctrl) {
                goToPage(0);
                return;
            }
            break;
        case Qt::Key_End:
            if (ctrl) {
                goToPage(pageCount() - 1);
                return;
            }
            break;
        default:
            break;
    }
    ui::Form::keyPressEvent(e);
}

}  // namespace ordax::textprint
