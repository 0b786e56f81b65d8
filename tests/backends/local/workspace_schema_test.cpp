/*
 * Tests that a keyed workspace file written at an older schema version ends up with the same
 * tables as a brand new one, and that a failed or refused open leaves the file usable. Fixtures
 * are built with plain SQL on a raw keyed connection and stamped with a user version. The program
 * then opens the same path through AppDatabase, which upgrades it before the test body runs.
 * Results are judged by comparing schema shapes, versions read from disk and the copies left
 * beside the file. A raw connection is used wherever the state must be seen or changed without
 * starting an upgrade.
 */
#include "backends/local/app_database.h"

#include "backends/local/backup_file.h"
#include "backends/local/database_key.h"
#include "backends/local/sql.h"
#include "backends/local/workspace_schema.h"
#include "core/app_failure.h"
#include "database_test_support.h"
#include "support/wait.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

// The shapes older versions of the program wrote, each built on the one before.
const QStringList version1{
    QStringLiteral("CREATE TABLE workspace_profile (id INTEGER NOT NULL DEFAULT 1 CHECK (id = 1), "
                   "user_name TEXT NOT NULL, company_name TEXT NOT NULL, company_address TEXT NOT NULL, PRIMARY KEY (id))"),
    QStringLiteral("INSERT INTO workspace_profile (user_name, company_name, company_address) VALUES ('u', 'c', 'a')"),
};
// Applied on top of version1, so it also brings the profile table up to date. Deleting a client or
// vehicle would cascade to its links in client_vehicles, but RESTRICT refuses it while an order
// still refers to it.
const QStringList version3{
    QStringLiteral("ALTER TABLE workspace_profile ADD COLUMN vat_basis_points INTEGER NOT NULL DEFAULT 2300"),
    QStringLiteral("CREATE TABLE clients (id TEXT NOT NULL, name TEXT NOT NULL, phone TEXT NOT NULL UNIQUE, "
                   "email TEXT NULL UNIQUE, search_text TEXT NOT NULL, PRIMARY KEY (id))"),
    QStringLiteral("CREATE TABLE vehicles (id TEXT NOT NULL, brand TEXT NOT NULL, model TEXT NOT NULL, "
                   "plate TEXT NOT NULL UNIQUE, vin TEXT NULL UNIQUE, year INTEGER NULL, engine TEXT NULL, "
                   "engine_power TEXT NULL, search_text TEXT NOT NULL, PRIMARY KEY (id))"),
    QStringLiteral("CREATE TABLE client_vehicles (client_id TEXT NOT NULL REFERENCES clients (id) ON DELETE CASCADE, "
                   "vehicle_id TEXT NOT NULL REFERENCES vehicles (id) ON DELETE CASCADE, PRIMARY KEY (client_id, vehicle_id))"),
    QStringLiteral("CREATE TABLE orders (number INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
                   "created_at INTEGER NOT NULL, client_id TEXT NOT NULL REFERENCES clients (id) ON DELETE RESTRICT, "
                   "vehicle_id TEXT NOT NULL REFERENCES vehicles (id) ON DELETE RESTRICT, "
                   "mileage INTEGER NULL, discount_percent INTEGER NOT NULL, vat_basis_points INTEGER NOT NULL, "
                   "total_gross INTEGER NOT NULL)"),
    QStringLiteral("CREATE TABLE order_items (id TEXT NOT NULL, order_id TEXT NOT NULL REFERENCES orders (id) ON DELETE CASCADE, "
                   "position INTEGER NOT NULL, title TEXT NOT NULL, work_gross INTEGER NOT NULL, part_gross INTEGER NOT NULL, "
                   "PRIMARY KEY (id))"),
};
// SQLite accepts a new NOT NULL column only with a non-null default, hence the empty strings here.
// Rows already in orders would keep those empty strings unless the upgrade fills them from clients
// and vehicles.
const QStringList version4{
    QStringLiteral("ALTER TABLE workspace_profile ADD COLUMN company_phone TEXT NULL"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN client_name TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN client_phone TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN client_email TEXT NULL"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN vehicle_brand TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN vehicle_model TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN vehicle_plate TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN vehicle_vin TEXT NULL"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN vehicle_year INTEGER NULL"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN vehicle_engine TEXT NULL"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN vehicle_engine_power TEXT NULL"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN status TEXT NOT NULL DEFAULT 'waiting'"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN search_text TEXT NOT NULL DEFAULT ''"),
};
// Goes straight from the version 4 shape to that of version 12, with no fixture for the steps
// between.
const QStringList version12{
    QStringLiteral("ALTER TABLE orders ADD COLUMN note TEXT NULL"),
    QStringLiteral("ALTER TABLE workspace_profile ADD COLUMN document_language TEXT NOT NULL DEFAULT 'pl'"),
    QStringLiteral("ALTER TABLE workspace_profile ADD COLUMN agreement_title TEXT NULL"),
    QStringLiteral("ALTER TABLE workspace_profile ADD COLUMN agreement_text TEXT NULL"),
    QStringLiteral("ALTER TABLE order_items ADD COLUMN part_cost_gross INTEGER NOT NULL DEFAULT 0"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN closed_at INTEGER NULL"),
    QStringLiteral("ALTER TABLE orders ADD COLUMN work_discount_percent INTEGER NOT NULL DEFAULT 0"),
    QStringLiteral("CREATE TABLE service_packages (id TEXT NOT NULL, name TEXT NOT NULL, search_name TEXT NOT NULL UNIQUE, "
                   "PRIMARY KEY (id))"),
    QStringLiteral("CREATE TABLE service_package_items (package_id TEXT NOT NULL REFERENCES service_packages (id) "
                   "ON DELETE CASCADE, position INTEGER NOT NULL, title TEXT NOT NULL, work_gross INTEGER NOT NULL, "
                   "PRIMARY KEY (package_id, position))"),
    QStringLiteral("ALTER TABLE workspace_profile ADD COLUMN show_order_statuses INTEGER NOT NULL DEFAULT 0 "
                   "CHECK (\"show_order_statuses\" IN (0, 1))"),
    QStringLiteral("ALTER TABLE workspace_profile ADD COLUMN report_amounts TEXT NOT NULL DEFAULT 'net'"),
};
const QStringList version13{
    QStringLiteral("CREATE TABLE seen_tour_steps (step_id TEXT NOT NULL, PRIMARY KEY (step_id))"),
};

// Lists are cumulative and run in order, since the later ones alter tables the earlier ones
// create. A version without its own list gets the nearest lower shape: 2 gives version1 alone, and
// 11 gives the same statements as 4. Callers should therefore pass only versions that have a list.
QStringList statementsUpTo(int version)
{
    QStringList statements = version1;
    if (version >= 3) {
        statements += version3;
    }
    if (version >= 4) {
        statements += version4;
    }
    if (version >= 12) {
        statements += version12;
    }
    if (version >= 13) {
        statements += version13;
    }
    return statements;
}

using ColumnShape = std::tuple<std::string, std::string, qint64, std::string>;  // name, type, not null, default
using SchemaShape = std::map<std::string, std::set<ColumnShape>>;

// Reduces a database to comparable values. Columns go into a set because an upgraded table has its
// added columns at the end, where a fresh one may order them differently. Keys, UNIQUE, CHECK,
// foreign keys and indexes are not part of the shape, so equal shapes say nothing about those.
// sqlite_sequence is left out because SQLite makes it by itself for AUTOINCREMENT.
SchemaShape schemaOf(Connection& connection)
{
    SchemaShape shape;
    for (const SqlRow& table : connection.query(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"))) {
        const QString name = table.text(QStringLiteral("name"));
        auto& columns = shape[name.toStdString()];
        for (const SqlRow& column : connection.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name))) {
            // A column without a default yields an empty string here, while DEFAULT '' yields the
            // two quote characters, so the two cases stay distinct.
            columns.emplace(column.text(QStringLiteral("name")).toStdString(),
                            column.text(QStringLiteral("type")).toStdString(), column.integer(QStringLiteral("notnull")),
                            column.optionalText(QStringLiteral("dflt_value")).value_or(QString()).toStdString());
        }
    }
    return shape;
}

// Ordered by rowid in sqlite_master, which follows creation order, so callers can check the order
// of tables as well as their presence.
QStringList tableNames(Connection& connection)
{
    QStringList names;
    for (const SqlRow& row : connection.query(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid"))) {
        names.append(row.text(QStringLiteral("name")));
    }
    return names;
}

class WorkspaceSchemaTest : public testing::Test {
protected:
    QTemporaryDir folder;
    // Initialised from folder, so it must stay declared after it: members are built in declaration
    // order.
    QString path = folder.filePath(QStringLiteral("data.sqlite"));

    // Expects no tables at path yet, because the CREATE statements fail on ones that exist; tests
    // that loop over versions delete the file first. Rows in extra go in after the schema is
    // complete and before the version is stamped.
    void writeFixture(int version, const QStringList& extra = {})
    {
        auto connection = openKeyed(path);
        for (const QString& statement : statementsUpTo(version) + extra) {
            connection->execute(statement);
        }
        connection->setUserVersion(version);
    }

    // Opens through the program's own path and gives the schema it left.
    template <class F>
    auto openAndRun(F&& body)
    {
        // The wait ends before database goes out of scope, so the body runs against a live
        // database. What the body returns must be plain values that don't point back into the
        // connection.
        auto database = AppDatabase::file(path, testKey);
        return awaitFuture(database->run(std::forward<F>(body)));
    }

    SchemaShape freshSchema()
    {
        // A separate folder keeps the file under test untouched. Declared before database so that
        // it is destroyed after it, and the folder is not removed under an open file.
        QTemporaryDir other;
        auto database = AppDatabase::file(other.filePath(QStringLiteral("fresh.sqlite")), testKey);
        return awaitFuture(database->run([](Connection& connection) { return schemaOf(connection); }));
    }

    // Reads the number over a raw connection, since opening through AppDatabase could upgrade the
    // file and change the answer.
    int versionOnDisk(const QString& file)
    {
        return openKeyed(file)->userVersion();
    }
};

TEST_F(WorkspaceSchemaTest, NewFileGetsAllTablesInOrderEmptyWithSettings)
{
    const auto [names, rows, foreignKeys, journal, version] = openAndRun([](Connection& connection) {
        qint64 rows = 0;
        for (const QString& table : tableNames(connection)) {
            rows += connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInteger();
        }
        // foreign_keys is a setting of the connection and not of the file, so it has to be read in
        // here, on the program's own connection.
        return std::tuple{tableNames(connection), rows,
                          connection.queryValue(QStringLiteral("PRAGMA foreign_keys")).toInteger(),
                          connection.queryValue(QStringLiteral("PRAGMA journal_mode")).toText(), connection.userVersion()};
    });
    EXPECT_EQ(names, (QStringList{"workspace_profile", "clients", "vehicles", "client_vehicles", "orders", "order_items",
                                  "service_packages", "service_package_items", "seen_tour_steps"}));
    // Covers workspace_profile too: a new file starts without a profile row.
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(foreignKeys, 1);
    EXPECT_EQ(journal, QStringLiteral("wal"));
    EXPECT_EQ(version, 14);
    // A new SQLite file reports user version 0, which must not be taken for an old version worth
    // copying.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".before-v0")));
}

TEST_F(WorkspaceSchemaTest, EveryOlderVersionEndsWithTheCurrentSchemaAndACopyOfItself)
{
    const SchemaShape fresh = freshSchema();
    // These are the versions with a statement list of their own; any other number would repeat one
    // of these shapes.
    for (const int version : {1, 3, 4, 12, 13}) {
        SCOPED_TRACE(version);
        QFile::remove(path);
        writeFixture(version);
        // Taken before the program opens the file, as the upgrade changes it in place. It is
        // compared with the copy further down.
        const SchemaShape before = [&] { return schemaOf(*openKeyed(path)); }();

        const auto [shape, profile, newVersion] = openAndRun([](Connection& connection) {
            return std::tuple{schemaOf(connection),
                              connection.query(QStringLiteral("SELECT vat_basis_points, document_language, "
                                                              "show_order_statuses, report_amounts FROM workspace_profile")),
                              connection.userVersion()};
        });
        EXPECT_EQ(shape, fresh);
        EXPECT_EQ(newVersion, 14);
        // Stops the test before profile[0] is read from an empty result. The one row is the
        // fixture's, so the upgrade must neither lose nor duplicate it.
        ASSERT_EQ(profile.size(), 1U);
        // For version 1 the four values can only come from the upgrade, as none of these columns
        // existed. For 12 and 13 they are already in the file and must survive.
        EXPECT_EQ(profile[0].integer(QStringLiteral("vat_basis_points")), 2300);
        EXPECT_EQ(profile[0].text(QStringLiteral("document_language")), QStringLiteral("pl"));
        EXPECT_EQ(profile[0].integer(QStringLiteral("show_order_statuses")), 0);
        EXPECT_EQ(profile[0].text(QStringLiteral("report_amounts")), QStringLiteral("net"));

        // The copy is the file as it was, keyed like it.
        const QString copy = path + QStringLiteral(".before-v") + QString::number(version);
        // The version in the name is the one before the upgrade: a version 3 file gives
        // data.sqlite.before-v3.
        ASSERT_TRUE(QFileInfo::exists(copy));
        EXPECT_FALSE(isPlainDatabase(copy));
        EXPECT_EQ(versionOnDisk(copy), version);
        EXPECT_EQ(schemaOf(*openKeyed(copy)), before);
        QFile::remove(copy);
    }
}

// What the backup check expects of a file of each version is what that version's upgrade
// completes: nothing missing, nothing made twice.
TEST_F(WorkspaceSchemaTest, TheTablesOfEachVersionAreWhatItsUpgradeCompletes)
{
    const SchemaShape fresh = freshSchema();
    // Unlike the written fixtures, this also covers versions such as 2 and 5 to 11, because
    // workspaceTablesAt supplies the tables. The current version is excluded, having nothing to
    // upgrade.
    for (int version = 1; version < workspaceSchemaVersion; ++version) {
        SCOPED_TRACE(version);
        QFile::remove(path);
        {
            auto connection = openKeyed(path);
            for (const SqlTable& table : workspaceTablesAt(version)) {
                connection->execute(table.createSql());
            }
            // Names only three columns, so it works at each version as long as later profile
            // columns are nullable or have a default.
            connection->execute(QStringLiteral(
                "INSERT INTO workspace_profile (user_name, company_name, company_address) VALUES ('u', 'c', 'a')"));
            connection->setUserVersion(version);
        }
        EXPECT_EQ(openAndRun([](Connection& connection) { return schemaOf(connection); }), fresh);
        QFile::remove(path + QStringLiteral(".before-v") + QString::number(version));
    }
}

// Files the program and its older versions wrote pass the check of a backup, with or
// without the indexes of the current version.
TEST_F(WorkspaceSchemaTest, FilesOfEveryVersionPassTheBackupCheck)
{
    // 14 has to stay last: the file it leaves at path is the one opened after the loop.
    for (const int version : {1, 3, 4, 12, 13, 14}) {
        SCOPED_TRACE(version);
        QFile::remove(path);
        // Version 14 adds no tables, so its file is the 13 fixture with a higher number: min(14,
        // 13) builds 13 and the next line stamps 14. That gives a current file without the current
        // indexes.
        writeFixture(std::min(version, 13));
        openKeyed(path)->setUserVersion(version);
        EXPECT_NO_THROW(awaitFuture(validateBackupFile(path, testKey)));
    }
    // The file already says 14, so no upgrade is due, yet opening it must still create the missing
    // indexes.
    auto database = AppDatabase::file(path, testKey);
    const qint64 indexes = awaitFuture(database->run([](Connection& connection) {
        // Indexes that SQLite makes for PRIMARY KEY and UNIQUE have NULL in sql, so they don't
        // match and only explicitly created ones are counted.
        return connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE 'CREATE INDEX%'"))
            .toInteger();
    }));
    // Awaited so that the backup check and the raw connection below don't meet a file the program
    // still has open.
    awaitFuture(database->close());
    EXPECT_EQ(indexes, static_cast<qint64>(workspaceIndexes().size()));
    EXPECT_NO_THROW(awaitFuture(validateBackupFile(path, testKey)));

    // A backup from a build that made the narrower report indexes, which an open now drops.
    {
        auto connection = openKeyed(path);
        for (const WorkspaceIndex& index : retiredWorkspaceIndexes()) {
            connection->execute(QStringLiteral("CREATE INDEX %1 ON %2").arg(index.name, index.definition));
        }
    }
    EXPECT_NO_THROW(awaitFuture(validateBackupFile(path, testKey)));
    database = AppDatabase::file(path, testKey);
    // Getting the same count as before shows that the retired indexes went away and the current
    // ones were not made twice.
    const qint64 afterOpen = awaitFuture(database->run([](Connection& connection) {
        return connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE 'CREATE INDEX%'"))
            .toInteger();
    }));
    awaitFuture(database->close());
    EXPECT_EQ(afterOpen, static_cast<qint64>(workspaceIndexes().size()));
}

TEST_F(WorkspaceSchemaTest, Version12GetsOnlyTheTourTable)
{
    writeFixture(12);
    const QStringList before = tableNames(*openKeyed(path));
    const QStringList after = openAndRun([](Connection& connection) { return tableNames(connection); });
    // Compares ordered lists, so the new table must come last and the existing ones must keep
    // their places.
    EXPECT_EQ(after, before + QStringList{QStringLiteral("seen_tour_steps")});
}

TEST_F(WorkspaceSchemaTest, Version3OrdersGetTheirSnapshotAndSearchText)
{
    // The client and vehicle rows are inserted by position, so they depend on the column order in
    // version3. The order has none of the snapshot columns yet; whatever they hold afterwards was
    // put there by the upgrade.
    writeFixture(3, {
        QStringLiteral("INSERT INTO clients VALUES ('c1', 'Client One', '555', 'one@example.com', 'client one 555')"),
        QStringLiteral("INSERT INTO vehicles VALUES ('v1', 'Audi', 'A4', 'WA1', NULL, 2004, '1.8', '110', 'audi a4 wa1')"),
        QStringLiteral("INSERT INTO orders (number, id, created_at, client_id, vehicle_id, discount_percent, "
                       "vat_basis_points, total_gross) VALUES (12, 'o12', 1700000000, 'c1', 'v1', 0, 2300, 1000)"),
    });
    const auto row = openAndRun([](Connection& connection) {
        return *connection.queryFirst(QStringLiteral("SELECT * FROM orders WHERE number = 12"));
    });
    EXPECT_EQ(row.text(QStringLiteral("client_name")), QStringLiteral("Client One"));
    EXPECT_EQ(row.text(QStringLiteral("client_phone")), QStringLiteral("555"));
    EXPECT_EQ(row.optionalText(QStringLiteral("client_email")), QStringLiteral("one@example.com"));
    EXPECT_EQ(row.text(QStringLiteral("vehicle_brand")), QStringLiteral("Audi"));
    EXPECT_EQ(row.text(QStringLiteral("vehicle_plate")), QStringLiteral("WA1"));
    // A missing VIN must stay NULL in the snapshot and not turn into an empty string.
    EXPECT_EQ(row.optionalText(QStringLiteral("vehicle_vin")), std::nullopt);
    EXPECT_EQ(row.optionalInteger(QStringLiteral("vehicle_year")), 2004);
    EXPECT_EQ(row.optionalText(QStringLiteral("vehicle_engine_power")), QStringLiteral("110"));
    EXPECT_EQ(row.text(QStringLiteral("status")), QStringLiteral("waiting"));
    // The order number, then the same text as the client's search_text and the vehicle's
    // search_text, joined by single spaces: "12", "client one 555", "audi a4 wa1".
    EXPECT_EQ(row.text(QStringLiteral("search_text")), QStringLiteral("12 client one 555 audi a4 wa1"));
    EXPECT_EQ(row.integer(QStringLiteral("work_discount_percent")), 0);
    EXPECT_EQ(row.optionalText(QStringLiteral("note")), std::nullopt);
}

TEST_F(WorkspaceSchemaTest, FailedUpgradeLeavesTheFileAsItWasAndReopenable)
{
    // An order whose client row is gone cannot get its snapshot.
    writeFixture(3, {
        QStringLiteral("INSERT INTO vehicles VALUES ('v1', 'Audi', 'A4', 'WA1', NULL, NULL, NULL, NULL, 'audi a4 wa1')"),
        QStringLiteral("INSERT INTO orders (number, id, created_at, client_id, vehicle_id, discount_percent, "
                       "vat_basis_points, total_gross) VALUES (1, 'o1', 0, 'gone', 'v1', 0, 2300, 0)"),
    });
    const SchemaShape before = schemaOf(*openKeyed(path));
    // The body does nothing, so the error comes from opening the file and reaches the test through
    // the awaited future.
    EXPECT_THROW(openAndRun([](Connection&) {}), SqlError);
    // Both the number and the shape must be unchanged: columns added before the failing step may
    // not remain, or the next attempt would add them a second time.
    EXPECT_EQ(versionOnDisk(path), 3);
    EXPECT_EQ(schemaOf(*openKeyed(path)), before);

    // Supplies the missing client, after which the same file upgrades from 3 all the way. This
    // proves that the failed attempt did no lasting harm.
    openKeyed(path)->execute(QStringLiteral("INSERT INTO clients VALUES ('gone', 'Back', '1', NULL, 'back 1')"));
    EXPECT_EQ(openAndRun([](Connection& connection) { return connection.userVersion(); }), 14);
}

TEST_F(WorkspaceSchemaTest, CurrentAndNewerVersionsGetNoCopy)
{
    writeFixture(13);
    openAndRun([](Connection&) {});
    // Removes the copy made by the 13 to 14 upgrade, so that the directory listing at the end can
    // only show files left by the later opens.
    QFile::remove(path + QStringLiteral(".before-v13"));
    const SchemaShape current = schemaOf(*openKeyed(path));

    openAndRun([](Connection&) {});  // version 14: settings only
    EXPECT_EQ(schemaOf(*openKeyed(path)), current);

    // One above the current version stands for a file written by a newer program, which must be
    // refused and not downgraded.
    openKeyed(path)->setUserVersion(15);
    try {
        openAndRun([](Connection&) {});
        // Reached only if the open succeeds. An exception of another type is not caught here and
        // fails the test as well.
        FAIL();
    } catch (const StorageFailure& failure) {
        EXPECT_TRUE(failure.message().endsWith(QStringLiteral("15")));
    }
    EXPECT_EQ(versionOnDisk(path), 15);
    // Exact equality rules out a .before-v copy and also leftover journal files next to the
    // database.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.sqlite")});
}

}  // namespace
