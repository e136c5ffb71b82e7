#pragma once
// Text pages for dot-matrix layouts: the caller puts texts on a grid of lines and columns, page
// by page, and the job goes to a preview, to a raw printer queue as Epson ESC/P, or to plain text.
//
// Geometry: columns are cells of the default pitch (1/defaultCpi inch wide), lines are 1/linesPerInch
// inch high; both count from 1. A text printed in another font set keeps its own pitch, so it starts
// (left-aligned) or ends (right-aligned) at the given column and is physically narrower or wider
// than the same number of grid cells. Characters that would fall outside the page width are dropped.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace ordax::textprint {

// Characters per inch a text run is printed in.
enum class Pitch { Cpi10 = 10, Cpi12 = 12, Cpi17 = 17, Cpi20 = 20 };

struct PageSetup {
    int linesPerPage = 66;  // page length in lines
    int columns = 80;       // page width in columns of the default pitch
    int linesPerInch = 6;   // 6 or 8
    Pitch defaultPitch = Pitch::Cpi10;
    QString title;  // job title and preview caption
};

// One text placed on a page. x is the distance from the left edge in inches.
struct TextRun {
    int line = 1;
    double x = 0;
    Pitch pitch = Pitch::Cpi10;
    QString text;
};

struct TextPage {
    std::vector<TextRun> runs;  // in print order
};

struct TextDocument {
    PageSetup setup;
    std::vector<TextPage> pages;

    // One string per page, one line per page line ("\n" between them), trailing blanks removed.
    // Each character takes one cell, starting at the cell nearest its physical position.
    QStringList plainTextPages() const;
    // The whole job as Epson ESC/P bytes (accents transliterated to plain ASCII).
    QByteArray escp() const;
};

class TextPrinter {
  public:
    PageSetup setup;
    bool preview = false;  // Fechar shows the preview instead of printing
    QString printerQueue;  // raw queue for lp (empty: the system's default destination)
    QString outputFile;    // when set, printing writes the ESC/P bytes to this file instead

    // Starts a new job with the current set-up and one empty page.
    void Abrir();
    void Novapagina();
    // Left-aligned at a line and column in the default font set.
    void Imp(int line, int column, const QString& text);
    // Left-aligned at a line and column; fontSet is "" (default), "normal" (10 cpi) or "comp17" (17 cpi).
    void ImpF(int line, int column, const QString& text, const QString& fontSet = QString());
    // Right-aligned so that the text ends at the given column.
    void ImpD(int line, int column, const QString& text, const QString& fontSet = QString());
    // A horizontal rule of '-' from column `from` to column `to` (0: the last column).
    void LinhaH(int line, int from = 1, int to = 0);
    // Ends the job: preview (modal, through the interaction service) or print according to the
    // settings. The pages stay readable.
    void Fechar();

    bool isOpen() const { return open_; }
    const TextDocument& document() const { return doc_; }
    int pageCount() const { return int(doc_.pages.size()); }

    // Sends the finished job to the printer queue, or to outputFile when set.
    void print() const;

  private:
    void place(int line, double x, Pitch pitch, const QString& text);
    void requireOpen() const;
    Pitch pitchOf(const QString& fontSet) const;

    TextDocument doc_;
    bool open_ = false;
};

}  // namespace ordax::textprint
