#pragma once

class Connection;

// Checks of a database taken out of a backup, beyond SQLite's integrity check, for the
// given user_version (1 to the current one). Both only read, and refuse with the
// damaged-file failure (InvalidBackupFailure).

// Every object SQLite loads from the file is one a workspace of that version has: its
// tables, each with its columns, keys, UNIQUE constraints and foreign keys, SQLite's own
// sequence table and autoindexes, and the program's own indexes; nothing else, so no
// trigger, view or other table, whatever its schema row calls it.
void checkWorkspaceSchema(Connection& connection, int version);

// Every row is one the program could have written: texts within the length its inputs
// allow, numbers of the right type and range, statuses and other names from their sets.
// One scan per table. Expects a schema that passed checkWorkspaceSchema.
void checkWorkspaceRows(Connection& connection, int version);

