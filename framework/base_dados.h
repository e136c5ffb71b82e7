#pragma once
// The module's one database connection, "Data_Base", opened by the data module on the session the
// host hands over; every screen and routine of the module runs its statements on it.
#include "platform/db/connection.h"

namespace ordax::framework {

inline db::Connection& base() {
    return db::Connection::named("Data_Base");
}

}  // namespace ordax::framework
