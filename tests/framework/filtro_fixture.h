/*
 * Puts seven known rows into a table before each test, through an admin connection of its own,
 * after the base set-up has opened the connection the tests query with. The rows include NULLs, an
 * accented name, a quote and comment signs, so that conditions meet awkward values. Helpers turn a
 * result into a list of codes and count the table's rows from the admin side.
 */
#pragma once
// A small table to filter: text, whole and decimal numbers, and dates.
#include <algorithm>

#include "dialog_fixture.h"
#include "platform/db/query.h"

namespace ordax::framework::testing {

class FiltroTest : public DialogDbTest {
  protected:
    void SetUp() override {
        DialogDbTest::SetUp();
        auto admin = ordax::test::connectAdmin();
        ordax::test::exec(
            admin.get(),
            "CREATE TABLE IF NOT EXISTS public.filtro_teste (codigo integer, nome varchar(40), valor "
            "numeric(10,2),"
            " cadastro timestamp(0));"
            "GRANT ALL ON public.filtro_teste TO PUBLIC;"
            "TRUNCATE public.filtro_teste;"
            "INSERT INTO public.filtro_teste VALUES"
            " (1, 'Ana', 10.50, '2026-01-05'), (2, 'João', 20, '2026-02-10'), (3, 'Joana', 7.25, "
            "'2026-03-15'),"
            " (4, 'O''Brien', 12, '2026-03-20'), (5, 'Zeca; --', NULL, NULL), (6, NULL, 3, '2026-12-01'),"
            " (120, 'Fora', 1, '2026-01-01')");
    }
    // The codes of the rows a statement returns, in order.
    static std::vector<int> codigos(db::Query& q) {
        std::vector<int> out;
        // Starts from first(), so a query already read to its end still gives its full list.
        for (q.first(); !q.eof(); q.next()) out.push_back(int(q.fieldByName("codigo").asInt()));
        return out;
    }
    static std::vector<int> ordenados(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    int linhasDaTabela() {
        auto admin = ordax::test::connectAdmin();
        return std::stoi(ordax::test::scalar(admin.get(), "SELECT count(*) FROM public.filtro_teste"));
    }
};

}  // namespace ordax::framework::testing
