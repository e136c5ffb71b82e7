/*
 * Collects texts as runs placed in inches, then turns them into printer bytes or plain text. Abrir
 * checks the set-up, copies it into the document and opens the job; Imp, ImpF, ImpD and LinhaH
 * convert columns to inches and pass through place, which clips the text and appends it to the
 * last page. Fechar closes the job and either previews or prints it. Placing text needs an open
 * job, while print works from the stored document and can be repeated after closing.
 */
#include "platform/textprint/text_printer.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/textprint/raw_queue.h"
#include "platform/textprint/text_preview.h"

namespace ordax::textprint {

namespace {

// Tolerance in inches for rounding in the clipping tests, so that a character ending exactly at
// the paper's edge is not dropped.
constexpr double kEps = 1e-9;

double cpi(Pitch p) {
    return double(int(p));
}

// Cell (0-based) of the default pitch nearest to a position in inches.
int cellOf(double x, Pitch grid) {
    return int(std::lround(x * cpi(grid)));
}

// Plain ASCII for the printer: accents dropped, anything else unknown becomes '?'.
QByteArray toPrinterAscii(const QString& text) {
    // Decomposing splits an accented letter into base letter and mark, and the mark is skipped:
    // "ação" becomes "acao". Control characters turn into '?', so a text cannot slip an ESC into
    // the command stream.
    QByteArray out;
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    for (QChar ch : decomposed) {
        if (ch.category() == QChar::Mark_NonSpacing) continue;
        const char16_t u = ch.unicode();
        out.append(u >= 0x20 && u < 0x7f ? char(u) : '?');
    }
    return out;
}

// Each sequence sets both the base pitch and the condensed mode, so it works whatever pitch was
// active before.
QByteArray pitchCommand(Pitch p) {
    switch (p) {
        case Pitch::Cpi10:
            return QByteArray("\x1bP\x12", 3);  // pica, condensed off
        case Pitch::Cpi12:
            return QByteArray("\x1bM\x12", 3);  // elite, condensed off
        case Pitch::Cpi17:
            return QByteArray("\x1bP\x0f", 3);  // pica condensed
        case Pitch::Cpi20:
            return QByteArray("\x1bM\x0f", 3);  // elite condensed
    }
    return {};
}

}  // namespace

QStringList TextDocument::plainTextPages() const {
    QStringList result;
    for (const TextPage& page : pages) {
        std::vector<QString> lines(size_t(setup.linesPerPage), QString());
        for (const TextRun& run : page.runs) {
            // place guarantees a line from 1 to linesPerPage, which this index depends on. Later
            // runs overwrite earlier ones in the same cells. With a 10 cpi grid, 17 characters at
            // 17 cpi and x = 1.0 start at cell 10 and fill 17 cells, though on paper they take one
            // inch.
            QString& l = lines[size_t(run.line - 1)];
            const int start = cellOf(run.x, setup.defaultPitch);
            if (l.size() < start + run.text.size()) l = l.leftJustified(start + run.text.size(), u' ');
            for (int i = 0; i < run.text.size(); ++i) l[start + i] = run.text[i];
        }
        QStringList trimmed;
        for (QString& l : lines) {
            int n = l.size();
            while (n > 0 && l[n - 1] == u' ') --n;
            trimmed << l.left(n);
        }
        result << trimmed.join(u'\n');
    }
    return result;
}

QByteArray TextDocument::escp() const {
    QByteArray out;
    out += "\x1b@";  // reset
    // The literals are split because a hex escape takes in every hex digit that follows: "\x1b0"
    // or "\x1bC" would be read as one longer number.
    out += setup.linesPerInch == 8 ? "\x1b"
                                     "0"
                                   : "\x1b"
                                     "2";  // 1/8 or 1/6 inch line spacing
    out +=
        "\x1b"
        "C";
    // Fits one byte because Abrir limits the value to 127.
    out += char(setup.linesPerPage);    // page length in lines
    // The explicit length keeps the trailing zero byte, at which a plain literal would end.
    out += QByteArray("\x1bx\x00", 3);  // draft quality
    Pitch current = setup.defaultPitch;
    out += pitchCommand(current);
    for (const TextPage& page : pages) {
        int lastLine = 0;
        for (const TextRun& r : page.runs) lastLine = std::max(lastLine, r.line);
        for (int line = 1; line <= lastLine; ++line) {
            std::vector<const TextRun*> runs;
            for (const TextRun& r : page.runs)
                if (r.line == line) runs.push_back(&r);
            // Stable, so runs at the same x keep the order they were placed in.
            std::stable_sort(runs.begin(), runs.end(), [](auto a, auto b) { return a->x < b->x; });
            for (const TextRun* r : runs) {
                // Sent low byte first: x = 7.5 inches gives 450, so 0xC2 then 0x01.
                const int pos = int(std::lround(r->x * 60));  // absolute position in 1/60 inch
                out += "\x1b$";
                out += char(pos & 0xff);
                out += char(pos >> 8);
                if (r->pitch != current) {
                    current = r->pitch;
                    out += pitchCommand(current);
                }
                out += toPrinterAscii(r->text);
            }
            out += "\r\n";
        }
        out += '\f';
    }
    out += "\x1b@";
    return out;
}

void TextPrinter::Abrir() {
    if (setup.linesPerPage < 1 || setup.linesPerPage > 127)
        throw std::invalid_argument("text page: lines per page must be between 1 and 127");
    if (setup.columns < 1 || setup.columns > 1000)
        throw std::invalid_argument("text page: columns must be between 1 and 1000");
    if (setup.linesPerInch != 6 && setup.linesPerInch != 8)
        throw std::invalid_argument("text page: lines per inch must be 6 or 8");
    // The set-up is copied, so later changes to setup do not touch the open job. Opening again
    // discards the previous pages, whereas a failed check above leaves them as they were.
    doc_ = TextDocument{setup, {TextPage{}}};
    open_ = true;
}

void TextPrinter::requireOpen() const {
    if (!open_) throw std::logic_error("text page: the print job is not open");
}

void TextPrinter::Novapagina() {
    requireOpen();
    doc_.pages.emplace_back();
}

Pitch TextPrinter::pitchOf(const QString& fontSet) const {
    const QString f = fontSet.trimmed().toLower();
    if (f.isEmpty()) return doc_.setup.defaultPitch;
    if (f == u"normal") return Pitch::Cpi10;
    if (f == u"comp17") return Pitch::Cpi17;
    throw std::invalid_argument("text page: unknown font set " + fontSet.toStdString());
}

// A bad line throws, but excess width is clipped. On paper 8 inches wide, 5 characters of 10 cpi
// at x = 7.7 would end at 8.2, so the first 3 stay; at x = -0.2 the first 2 go and the run starts
// at 0. Text wholly outside adds no run.
void TextPrinter::place(int line, double x, Pitch pitch, const QString& text) {
    requireOpen();
    if (line < 1 || line > doc_.setup.linesPerPage)
        throw std::out_of_range("text page: line " + std::to_string(line) + " is outside the page");
    // Keep only the characters that lie wholly on the paper.
    const double width = doc_.setup.columns / cpi(doc_.setup.defaultPitch);
    const double w = 1.0 / cpi(pitch);
    int first = 0;
    while (first < text.size() && x + first * w < -kEps) ++first;
    int last = int(text.size());
    while (last > first && x + last * w > width + kEps) --last;
    if (last <= first) return;
    doc_.pages.back().runs.push_back(TextRun{line, x + first * w, pitch, text.mid(first, last - first)});
}

void TextPrinter::Imp(int line, int column, const QString& text) {
    ImpF(line, column, text);
}

void TextPrinter::ImpF(int line, int column, const QString& text, const QString& fontSet) {
    requireOpen();
    place(line, (column - 1) / cpi(doc_.setup.defaultPitch), pitchOf(fontSet), text);
}

void TextPrinter::ImpD(int line, int column, const QString& text, const QString& fontSet) {
    requireOpen();
    const Pitch p = pitchOf(fontSet);
    const double end = column / cpi(doc_.setup.defaultPitch);
    // Counts back from the column's right edge: column 10 at 10 cpi ends at 1.0 inch, so 17
    // characters of 17 cpi start at 0.
    place(line, end - text.size() / cpi(p), p, text);
}

void TextPrinter::LinhaH(int line, int from, int to) {
    requireOpen();
    if (to <= 0) to = doc_.setup.columns;
    if (to < from) return;
    place(line, (from - 1) / cpi(doc_.setup.defaultPitch), doc_.setup.defaultPitch,
          QString(to - from + 1, u'-'));
}

void TextPrinter::Fechar() {
    requireOpen();
    // Closed before the output step, so if printing throws, the job stays closed but its pages
    // remain for another print().
    open_ = false;
    if (preview) {
        TextPreview dlg(doc_);
        dlg.onPrint = [this] { print(); };
        dlg.showModal();
    } else {
        print();
    }
}

void TextPrinter::print() const {
    const QByteArray bytes = doc_.escp();
    if (!outputFile.isEmpty()) {
        // QSaveFile replaces the target only on commit, so a failed write leaves an existing file
        // intact.
        QSaveFile f(outputFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw std::runtime_error("text page: cannot write " + outputFile.toStdString() + ": " +
                                     f.errorString().toStdString());
        return;
    }
    sendToRawQueue(printerQueue, bytes, doc_.setup.title);
}

}  // namespace ordax::textprint
