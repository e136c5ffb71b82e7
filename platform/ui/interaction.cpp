/*
 * Holds the one interaction service that modal calls go through, and the tables and text helpers
 * its dialogs need. The service is created on first use and can be swapped by setInteraction.
 * Button sets are split by buttonList, then each button maps to a caption and a modal result. The
 * filter helpers read the "description|pattern" form by position: even parts are descriptions, odd
 * parts are patterns.
 */
#include "platform/ui/interaction.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/ui/qt_interaction.h"

namespace ordax::ui {
namespace {

std::unique_ptr<Interaction>& current() {
    static std::unique_ptr<Interaction> service;
    return service;
}

const char* const kContext = "ordax::ui::Dialogs";

}  // namespace

QString dialogCaption(DlgType type) {
    switch (type) {
        case DlgType::Warning:
            return QCoreApplication::translate(kContext, "Aviso");
        case DlgType::Error:
            return QCoreApplication::translate(kContext, "Erro");
        case DlgType::Information:
            return QCoreApplication::translate(kContext, "Informação");
        case DlgType::Confirmation:
            return QCoreApplication::translate(kContext, "Confirmação");
    }
    return {};
}

QString buttonCaption(DlgButton button) {
    switch (button) {
        case mbYes:
            return QCoreApplication::translate(kContext, "&Sim");
        case mbNo:
            return QCoreApplication::translate(kContext, "&Não");
        case mbOK:
            return QCoreApplication::translate(kContext, "OK");
        case mbCancel:
            return QCoreApplication::translate(kContext, "Cancelar");
        case mbAbort:
            return QCoreApplication::translate(kContext, "&Abortar");
        case mbRetry:
            return QCoreApplication::translate(kContext, "&Repetir");
        case mbIgnore:
            return QCoreApplication::translate(kContext, "&Ignorar");
        case mbAll:
            return QCoreApplication::translate(kContext, "&Todos");
        case mbNoToAll:
            return QCoreApplication::translate(kContext, "N&ão para todos");
        case mbYesToAll:
            return QCoreApplication::translate(kContext, "S&im para todos");
    }
    return {};
}

// A value that is not exactly one known button, such as mbYesNo cast to DlgButton, falls through
// to mrNone.
ModalResult buttonResult(DlgButton button) {
    switch (button) {
        case mbYes:
            return mrYes;
        case mbNo:
            return mrNo;
        case mbOK:
            return mrOk;
        case mbCancel:
            return mrCancel;
        case mbAbort:
            return mrAbort;
        case mbRetry:
            return mrRetry;
        case mbIgnore:
            return mrIgnore;
        case mbAll:
            return mrAll;
        case mbNoToAll:
            return mrNoToAll;
        case mbYesToAll:
            return mrYesToAll;
    }
    return mrNone;
}

// The order comes from this table, not from how the set was combined: mbCancel | mbYes gives Yes,
// then Cancel. Bits outside the table are ignored.
QList<DlgButton> buttonList(DlgButtons buttons) {
    static const DlgButton order[] = {mbYes,   mbNo,     mbOK,  mbCancel,  mbAbort,
                                      mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll};
    QList<DlgButton> out;
    for (DlgButton b : order)
        if (buttons & b) out.append(b);
    return out;
}

// The reference stays valid only while that service lives; once setInteraction swaps it out, its
// lifetime is up to whoever holds the returned pointer.
Interaction& interaction() {
    auto& s = current();
    if (!s) s = std::make_unique<QtInteraction>();
    return *s;
}

// Passing null leaves no service, so the next interaction() call creates a new Qt one.
std::unique_ptr<Interaction> setInteraction(std::unique_ptr<Interaction> service) {
    auto old = std::move(current());
    current() = std::move(service);
    return old;
}

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps by pairs; a last description without a pattern is dropped. "Text|*.txt;*.csv" becomes
    // "Text (*.txt *.csv)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

// The index counts from 0, unlike FileDialogOptions::filterIndex. In "A|*.XLSX|B|*.XLS;*.XLT",
// index 1 reads part 3, takes its first pattern "*.XLS" and gives "xls".
QString filterExtension(const QString& filter, int index) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (index < 0 || 2 * index + 1 >= parts.size()) return {};
    const QString first = parts[2 * index + 1].split(QLatin1Char(';')).first().trimmed();
    const QString ext = first.mid(2);
    // Wildcards after the dot name no single extension, so "*.*" gives the empty text.
    if (!first.startsWith(QStringLiteral("*.")) || ext.isEmpty() || ext.contains(QLatin1Char('*')) ||
        ext.contains(QLatin1Char('?')))
        return {};
    return ext.toLower();
}

QString withDefaultExtension(const QString& fileName, const QString& defaultExt) {
    // Any text after the last dot counts as an extension: with "xlsx", "report" becomes
    // "report.xlsx" but "report.v2" stays as it is.
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + defaultExt;
}

}  // namespace ordax::ui
