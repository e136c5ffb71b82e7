#pragma once
// The registry rows the manifest suites share: the own company's tax number, carriers (own,
// outside, inactive, another issuer), drivers, vehicles, weighings, transport-document orders,
// a warehouse and a delivery sector.
#include <libpq-fe.h>

namespace ordax::test {

void insereCadastros(PGconn* admin);

}  // namespace ordax::test
