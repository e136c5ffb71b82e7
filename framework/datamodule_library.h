#pragma once
// The shared data module: the module's one connection "Data_Base", the language dispatcher and
// the grid texts' translation file.
#include <QObject>
#include <QString>
#include <string>

#include "platform/db/connection.h"
#include "platform/ui/language.h"

namespace ordax::framework {

class TDataModule_Library : public QObject {
    Q_OBJECT
  public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    // Every statement of the module names this connection.
    db::Connection Database1{"Data_Base"};
    ui::LanguageDispatcher& siLangDispatcher_Main;

    // The grid texts' translation file beside the host program, when it exists (empty otherwise).
    const QString& translationFile() const { return translationFile_; }

    // Sets the session company through the session package.
    void SetEmpresa(double codigoEmpresa);

    // Reads this session's hand-over rows in n_value order and consumes them, in one statement;
    // returns the parameter lines ("KEY=value") joined with line breaks.
    std::string CarregaParametrosSessao();

    // The parameters a connection of the module's own starts with; the login settings come from
    // the environment (ORDAX_SERVER_NAME as host:port/database, ORDAX_USER_NAME, ORDAX_PASSWORD).
    static std::vector<std::string> configuredParams();

  private:
    void DataModuleCreate();
    void Database1AfterConnect(db::Connection& c);
    QString translationFile_;
};

// The company a connection of the module's own starts in: "DEFAULT COMPANY", or 1 when it is
// missing or not a number.
double defaultCompany(const db::Connection& c);
// The language a hand-over asks for: "LANGUAGE" as an integer, or 1.
int handOverLanguage(const db::Connection& c);

}  // namespace ordax::framework
