/*
 * Opens a database file, creating it if missing, and applies the key before handing the connection
 * over.
 */
#include "database_test_support.h"

#include "backends/local/database_key.h"

std::unique_ptr<Connection> openKeyed(const QString& path, const QString& key)
{
    auto connection = std::make_unique<Connection>(path, SqlOpenMode::createIfMissing);
    applyDatabaseKey(*connection, key);
    return connection;
}
