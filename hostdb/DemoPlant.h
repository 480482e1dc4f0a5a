#pragma once

#include <QString>

namespace hostdb {

// Fills a host database with a small plant (company, configuration, lines,
// products, orders, layouts, a workstation) from the demo scripts, and
// creates its operator with the given password. Safe to run again.
void createDemoPlant(const QString &folder, const QString &user, const QString &password);

} // namespace hostdb
