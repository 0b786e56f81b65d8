#pragma once

#include "backends/local/sql_table.h"

#include <QString>

#include <vector>

class Connection;

inline constexpr int workspaceSchemaVersion = 14;

// Brings a keyed connection whose file has the given user_version to the current schema:
// the creation or upgrade steps and the new user_version in one transaction (a failed
// upgrade leaves the file as it was), then the before-open settings. A version above the
// current one is refused with StorageFailure before anything is written.
void migrateWorkspaceDatabase(Connection& connection, int version);

// The settings every open makes after the schema work: foreign keys on, WAL journal.
void runBeforeOpen(Connection& connection);

// The indexes the program keeps for the reads of the stores, made on every open (so a file
// of the current version written before an index existed gets it too): CREATE INDEX <name>
// ON <definition>. The list and period indexes hold the very expressions of the orders
// store's ordering and report period; the list index also carries what the order counts, the
// search and the dashboard figures read, so those scan it instead of the much wider table.
// The search-text indexes let a page of clients stop after its rows instead of sorting every
// match; the brand index answers the brand and model suggestions without a sort.
struct WorkspaceIndex {
    QString name;
    QString table;
    QString definition;
};
// The period and item indexes also carry every column that the reports sum, so a year's
// report reads neither table.
[[nodiscard]] const std::vector<WorkspaceIndex>& workspaceIndexes();
// Indexes that earlier builds of this schema version made and an open drops: a file or backup
// written by them may still hold them.
[[nodiscard]] const std::vector<WorkspaceIndex>& retiredWorkspaceIndexes();

// The tables a file of the given version (1 to the current one) holds, each with the columns
// it has at that version, in their current definitions; older programs made no indexes.
[[nodiscard]] std::vector<SqlTable> workspaceTablesAt(int version);
