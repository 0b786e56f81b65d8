/*
 * Sets up a workspace store over a temporary or given folder, fills it with rows that depend only
 * on a seed, and turns the database's contents into lines of text that can be compared. The store
 * works asynchronously, so each call to it is awaited with the event loop running, and a failure
 * is rethrown to the caller. The store's open database and a database file opened directly by path
 * and key go through the same reader, so their results can be compared line by line.
 */
#include "support/workspace_fixture.h"

#include "backends/local/sql.h"
#include "features/profile/domain/workspace_profile.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>

namespace {

// The order here is the order of the tables in the result. The names go into the SQL text, since a
// table name cannot be a bound parameter.
const char* const tables[] = {"workspace_profile", "clients", "vehicles", "client_vehicles", "orders", "order_items"};

QStringList readRows(Connection& connection)
{
    QStringList result;
    for (const char* table : tables) {
        // Sorting by the first column hides the order of insertion; rows equal in that column have
        // no promised order among themselves.
        const auto rows =
            connection.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
        for (const SqlRow& row : rows) {
            QStringList values;
            for (int i = 0; i < row.columnCount(); ++i) {
                const SqlValue& value = row.value(i);
                values.append(value.isNull() ? QStringLiteral("NULL")
                              : value.isInteger() ? QString::number(value.toInteger())
                                                  : value.toText());
            }
            // A link row with the columns client_id and vehicle_id, written with seed 1, reads
            // "client_vehicles:c1|v1".
            result.append(QLatin1String(table) + u':' + values.join(u'|'));
        }
    }
    return result;
}

}  // namespace

WorkspaceFixture::WorkspaceFixture() : WorkspaceFixture(QString()) {}

// An empty path selects "support" inside the temporary folder, so dir must stay declared before
// support, and both before workspaces.
WorkspaceFixture::WorkspaceFixture(const QString& supportPath, std::optional<QString> key)
    : support(supportPath.isEmpty() ? dir.filePath(QStringLiteral("support")) : supportPath),
      keys(std::make_shared<FakeDatabaseKeyStore>(std::move(key))),
      workspaces(std::make_unique<LocalWorkspaces>(support, keys, BackupKdfParameters{8, 1}))
{
}

QString WorkspaceFixture::path(const QString& relative) const
{
    return QDir(support).filePath(relative);
}

QStringList WorkspaceFixture::workspaceFolders() const
{
    // A folder that does not exist gives an empty list.
    return QDir(path(QStringLiteral("workspaces"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray WorkspaceFixture::fileText(const QString& relative) const
{
    QFile file(path(relative));
    // The marker tells a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void WorkspaceFixture::createWorkspace()
{
    WorkspaceProfile profile;
    profile.userName = QStringLiteral("Jan");
    profile.companyName = QStringLiteral("Warsztat");
    profile.companyAddress = QStringLiteral("Długa 1");
    awaitFuture(workspaces->createWorkspace(profile));
}

// Seed 7 gives the ids c7, v7, o7 and i7, so each call on the same workspace needs its own seed.
void WorkspaceFixture::writeSampleRows(int seed)
{
    const QString n = QString::number(seed);
    const auto database = awaitFuture(workspaces->database());
    awaitFuture(database->run([n](Connection& c) {
        c.transaction([&] {
            c.execute(QStringLiteral("INSERT INTO clients (id, name, phone, search_text) VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("c") + n, QStringLiteral("Klient ") + n, QStringLiteral("500") + n, n});
            c.execute(QStringLiteral("INSERT INTO vehicles (id, brand, model, plate, search_text) VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("v") + n, QStringLiteral("Audi"), QStringLiteral("A4"), QStringLiteral("WA") + n, n});
            c.execute(QStringLiteral("INSERT INTO client_vehicles (client_id, vehicle_id) VALUES (?, ?)"),
                      {QStringLiteral("c") + n, QStringLiteral("v") + n});
            // With no discount the total matches the single item below: 10000 + 2300 = 12300.
            c.execute(QStringLiteral("INSERT INTO orders (id, created_at, client_id, vehicle_id, discount_percent, "
                                     "vat_basis_points, total_gross) VALUES (?, ?, ?, ?, 0, 2300, ?)"),
                      {QStringLiteral("o") + n, 1700000000, QStringLiteral("c") + n, QStringLiteral("v") + n, 12300});
            c.execute(QStringLiteral("INSERT INTO order_items (id, order_id, position, title, work_gross, part_gross) "
                                     "VALUES (?, ?, 0, ?, 10000, 2300)"),
                      {QStringLiteral("i") + n, QStringLiteral("o") + n, QStringLiteral("Wymiana oleju ") + n});
        });
    }));
}

QStringList WorkspaceFixture::rows()
{
    const auto database = awaitFuture(workspaces->database());
    return awaitFuture(database->run([](Connection& c) { return readRows(c); }));
}

QStringList rowsOfFile(const QString& databasePath, const QString& key)
{
    const auto database = AppDatabase::file(databasePath, key);
    QStringList result = awaitFuture(database->run([](Connection& c) { return readRows(c); }));
    // The close is awaited so that it has finished before the caller goes on to use the file.
    awaitFuture(database->close());
    return result;
}
