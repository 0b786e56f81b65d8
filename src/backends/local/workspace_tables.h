#pragma once

#include "backends/local/sql_table.h"

#include <vector>

// The nine tables of the workspace database, columns in creation order. Stores name
// columns through qualified()/column() and read rows with the records of workspace_rows.h.
[[nodiscard]] const SqlTable& workspaceProfilesTable();
[[nodiscard]] const SqlTable& clientsTable();
[[nodiscard]] const SqlTable& vehiclesTable();
[[nodiscard]] const SqlTable& clientVehiclesTable();
[[nodiscard]] const SqlTable& ordersTable();
[[nodiscard]] const SqlTable& orderItemsTable();
[[nodiscard]] const SqlTable& servicePackagesTable();
[[nodiscard]] const SqlTable& servicePackageItemsTable();
[[nodiscard]] const SqlTable& seenTourStepsTable();

// All nine in creation order.
[[nodiscard]] const std::vector<const SqlTable*>& allSchemaEntities();
