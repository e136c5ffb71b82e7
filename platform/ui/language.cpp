#include "platform/ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ordax::ui {

LanguageDispatcher& LanguageDispatcher::instance() {
    static LanguageDispatcher d;
    return d;
}

namespace {
// Always there: the platform's own texts. Its name is held as a copy, never as a literal of a
// library that may be unloaded.
const QString& platformCatalog() {
    static const QString name = QString::fromLatin1("ordax_platform");
    return name;
}
}  // namespace

LanguageDispatcher::LanguageDispatcher() {
    catalogs_ << platformCatalog();
}

void LanguageDispatcher::reset() {
    removeInstalled();
    catalogs_ = QStringList{platformCatalog()};
    active_ = Portuguese;
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QString LanguageDispatcher::code(int language) {
    switch (language) {
        case Spanish:
            return QStringLiteral("es");
        case English:
            return QStringLiteral("en");
        default:
            return QStringLiteral("pt");
    }
}

void LanguageDispatcher::setActiveLanguage(int language) {
    if (language != Spanish && language != English) language = Portuguese;
    active_ = language;
    install();
}

void LanguageDispatcher::addCatalog(const QString& baseName) {
    if (catalogs_.contains(baseName)) return;
    // A deep copy: a literal's text stays in the library that wrote it, which may be unloaded
    // before this dispatcher goes.
    catalogs_ << QString(baseName.constData(), baseName.size());
    install();
}

void LanguageDispatcher::removeInstalled() {
    for (auto& t : installed_) QCoreApplication::removeTranslator(t.get());
    installed_.clear();
}

void LanguageDispatcher::install() {
    if (!QCoreApplication::instance()) return;
    removeInstalled();
    const QString lang = code(active_);
    // Qt's own texts (file and print dialogs) where the system has them; the platform catalogue
    // carries the standard dialog buttons itself, so they follow even without them.
    static const char* const qtNames[] = {"qtbase_pt_BR", "qtbase_es", "qtbase_en"};
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QString::fromLatin1(qtNames[active_ - 1]),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed_.push_back(std::move(qt));
    for (const QString& catalog : catalogs_) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(QStringLiteral(":/i18n/%1_%2.qm").arg(catalog, lang))) installed_.push_back(std::move(t));
    }
    // Later translators are searched first: the catalogues win over Qt's own files.
    for (auto& t : installed_) QCoreApplication::installTranslator(t.get());
    // Qt posts the change to every window; deliver it now, so that every open form shows the new
    // language when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

}  // namespace ordax::ui
