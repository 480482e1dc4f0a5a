#pragma once

#include <QString>

// The private PostgreSQL cluster a server test run starts
// (tests/support/server-cluster.sh, a CTest fixture): the tests of the
// server run find its state folder in KORVA_TEST_SERVER. A test database is
// a copy of a template that holds the plant's schema, made once per schema.
namespace TestServer {

// True when the run is a server run.
bool named();
// A fresh database with the plant's schema; its location for hostdb.
QString newDatabase();
void dropDatabase(const QString &location);
// The test operator's password on this cluster (roles are the cluster's,
// shared by every test database).
QString operatorPassword();

} // namespace TestServer
