#pragma once
// The language dispatcher: the texts of every form follow the active language (1 Portuguese,
// 2 Spanish, 3 English). Source texts are Portuguese; each catalogue is a set of .qm files built
// from .ts files, one per language, embedded under ":/i18n/<catalogue>_<pt|es|en>.qm". Switching
// installs the new translators, and Qt sends every widget a language change, so every open form
// retranslates at once; Qt's own dialog buttons follow through the platform catalogue, and Qt's
// own dialogs (file, print) through Qt's catalogues of the system.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;
class QWidget;

namespace ordax::ui {

enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };

class LanguageDispatcher {
  public:
    static LanguageDispatcher& instance();

    int activeLanguage() const { return active_; }
    // Anything but 2 or 3 means Portuguese.
    void setActiveLanguage(int language);

    // Adds a catalogue (base name of its .qm files); it takes effect at once.
    void addCatalog(const QString& baseName);

    // "pt", "es" or "en".
    static QString code(int language);

    // Takes every translator out of the application and forgets the catalogues added since
    // start-up (their names may live in a library about to be unloaded); back to Portuguese.
    void reset();

  private:
    LanguageDispatcher();
    void install();
    void removeInstalled();

    int active_ = Portuguese;
    QStringList catalogs_;
    std::vector<std::unique_ptr<QTranslator>> installed_;
};

// For constructors' initialiser lists: adds a catalogue before the form exists (adding it sends
// every widget a language change at once) and hands the parent on.
inline QWidget* withCatalog(const QString& baseName, QWidget* parent) {
    LanguageDispatcher::instance().addCatalog(baseName);
    return parent;
}

inline void setLanguage(int language) {
    LanguageDispatcher::instance().setActiveLanguage(language);
}
inline int activeLanguage() {
    return LanguageDispatcher::instance().activeLanguage();
}

}  // namespace ordax::ui
