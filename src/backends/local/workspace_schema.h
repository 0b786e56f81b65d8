#pragma once

class Connection;

inline constexpr int workspaceSchemaVersion = 14;

// Brings a keyed connection whose file has the given user_version to the current schema:
// the creation or upgrade steps and the new user_version in one transaction (a failed
// upgrade leaves the file as it was), then the before-open settings. A version above the
// current one is refused with StorageFailure before anything is written.
void migrateWorkspaceDatabase(Connection& connection, int version);

// The settings every open makes after the schema work: foreign keys on, WAL journal.
void runBeforeOpen(Connection& connection);
