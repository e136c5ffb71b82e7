/*
 * Rewrites a query's lines to sort by one column and reopens it under a wait cursor. The old sort
 * is cut first, then the optional WHERE marker and the new sort are appended, so the sort always
 * ends the statement.
 */
#include "framework/ordena_titulo.h"

#include <QApplication>
#include <QCursor>

#include "platform/db/query.h"

namespace ordax::framework {

void OrdenaPorTitulo(db::Query& query, const QString& campo, MarcaWhere marca, const QString& direcao) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor gives the cursor back even when reopening the query throws.
    struct Restaura {
        ~Restaura() { QApplication::restoreOverrideCursor(); }
    } restaura;

    std::vector<std::string> linhas = query.sql().lines();
    int ordem = -1;
    bool temWhere = false;
    for (int i = 0; i < int(linhas.size()); ++i) {
        if (linhas[size_t(i)].find("/* Clausula ORDER BY */") != std::string::npos && i > 0) ordem = i;
        if (linhas[size_t(i)].find("/* Clausula WHERE */") != std::string::npos) temWhere = true;
    }
    if (ordem > 0) linhas.resize(size_t(ordem));
    if ((marca == MarcaWhere::SemOrderBy && ordem < 0) || (marca == MarcaWhere::SemWhere && !temWhere))
        linhas.push_back("/* Clausula WHERE */");
    linhas.push_back("/* Clausula ORDER BY */");
    // Doubling the quotes keeps a column name that contains one a single identifier.
    linhas.push_back("ORDER BY \"" + QString(campo).replace("\"", "\"\"").toStdString() + "\"" +
                     direcao.toStdString());

    query.close();
    query.sql().setLines(std::move(linhas));
    query.open();
}

}  // namespace ordax::framework
