/*
 * Asks the session package for the three withheld-right flags and turns them into booleans.
 */
#include "framework/direitos.h"

#include "platform/db/query.h"

namespace ordax::framework {

Direitos LeDireitos() {
    db::Query q("Data_Base");
    q.sql() =
        "SELECT COALESCE(ordax.pkg_ordax__get_no_insert(), 0) AS no_insert,\n"
        "       COALESCE(ordax.pkg_ordax__get_no_update(), 0) AS no_update,\n"
        "       COALESCE(ordax.pkg_ordax__get_no_delete(), 0) AS no_delete";
    q.open();
    Direitos d;
    // Only the value 1 withholds a right; COALESCE turns a null into 0, which leaves the right
    // granted.
    d.NO_Insert = q.fieldByName("no_insert").asInt() == 1;
    d.NO_Update = q.fieldByName("no_update").asInt() == 1;
    d.NO_Delete = q.fieldByName("no_delete").asInt() == 1;
    return d;
}

}  // namespace ordax::framework
