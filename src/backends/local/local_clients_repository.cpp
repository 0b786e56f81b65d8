/*
 * Stores clients in SQLite, searches them page by page and guards the rule that no two clients
 * share a phone. The public methods hand their work to guardedOnDatabase, and helpers on an open
 * connection do the reading and checking. Creating, updating and removing run their check and
 * their write in one transaction, so that the check still holds when the write happens. Lists read
 * the search text that toCompanion builds anew on each save.
 */
#include "backends/local/local_clients_repository.h"

#include "backends/local/sql_table.h"
#include "backends/local/workspace_rows.h"
#include "backends/local/workspace_tables.h"
#include "core/search_text.h"

#include <QHash>

namespace {

// The search text is derived from name and phone here, for inserts and updates alike. A write that
// bypassed this function would leave the client findable under its old values.
SqlValueSet toCompanion(const Client& client)
{
    ClientsCompanion values;
    values.id = client.id;
    values.name = client.name;
    values.phone = client.phone;
    values.searchText = buildSearchText({client.name, client.phone});
    return values.values();
}

// Looks for a client that meets the condition but has another id. Without the exclusion, an update
// that keeps the phone would find the client itself and be refused.
std::optional<Client> findOther(Connection& connection, const QString& id, const SqlWhere& condition)
{
    const SqlTable& clients = clientsTable();
    const SqlWhere where = condition && SqlWhere::notEquals(clients.qualified(QStringLiteral("id")), id);
    const auto row = connection.queryFirst(QStringLiteral("SELECT %1 FROM clients WHERE %2 LIMIT 1")
                                               .arg(clients.selectList(), where.sql),
                                           where.values);
    if (!row) {
        return std::nullopt;
    }
    return clientFromRow(ClientRow::read(*row));
}

std::optional<ClientDuplicate> findDuplicateOn(Connection& connection, const Client& client)
{
    // The phone alone decides; two clients may have the same name.
    auto other = findOther(connection, client.id,
                           SqlWhere::equals(clientsTable().qualified(QStringLiteral("phone")), client.phone));
    if (!other) {
        return std::nullopt;
    }
    return ClientDuplicate{*other};
}

// Has to run in the transaction of the write that follows. Otherwise another save could take the
// phone between the check and the write.
void ensureNoDuplicate(Connection& connection, const Client& client)
{
    if (findDuplicateOn(connection, client)) {
        throw ConflictFailure(QStringLiteral("Значение занято: phone"));
    }
}

PagedResult<Client> listOn(Connection& connection, qint64 page, const QString& query, int pageSize)
{
    const SqlTable& clients = clientsTable();
    // The count and the page use this same condition, so the total covers all matches and not just
    // those on the page.
    const SqlWhere where = matchingWords(clients.qualified(QStringLiteral("searchText")), query);
    PagedResult<Client> result;
    result.total =
        connection.queryValue(QStringLiteral("SELECT COUNT(clients.id) FROM clients WHERE %1").arg(where.sql), where.values)
            .toInteger();
    SqlValues values = where.values;
    // Values bind by position: those of the condition first, then LIMIT, then OFFSET, as the
    // question marks stand in the query.
    values << pageSize << pageOffset(page, pageSize);
    // The id settles ties, so that pages neither repeat nor skip a row.
    const auto rows = connection.query(
        QStringLiteral("SELECT %1 FROM clients WHERE %2 ORDER BY clients.search_text ASC, clients.id ASC LIMIT ? OFFSET ?")
            .arg(clients.selectList(), where.sql),
        values);
    for (const SqlRow& row : rows) {
        result.items.append(clientFromRow(ClientRow::read(row)));
    }
    return result;
}

}  // namespace

// Also used by the links store, so both build a client from a row in the same way.
Client clientFromRow(const ClientRow& row)
{
    return Client{row.id, row.name, row.phone};
}

LocalClientsRepository::LocalClientsRepository(DatabaseFunction database) : database_(std::move(database)) {}

QFuture<PagedResult<Client>> LocalClientsRepository::list(qint64 page, const QString& query)
{
    return list(page, query, defaultPageSize);
}

QFuture<PagedResult<Client>> LocalClientsRepository::list(qint64 page, const QString& query, int pageSize)
{
    return guardedOnDatabase(database_, [page, query, pageSize](Connection& connection) {
        return listOn(connection, page, query, pageSize);
    });
}

QFuture<PagedResult<ClientListItem>> LocalClientsRepository::listWithOrderCounts(qint64 page, const QString& query)
{
    return listWithOrderCounts(page, query, defaultPageSize);
}

QFuture<PagedResult<ClientListItem>> LocalClientsRepository::listWithOrderCounts(qint64 page, const QString& query,
                                                                                 int pageSize)
{
    return guardedOnDatabase(database_, [page, query, pageSize](Connection& connection) {
        // The page is read first and the orders are counted for its clients alone, with one
        // grouped query instead of one query per client.
        const PagedResult<Client> clients = listOn(connection, page, query, pageSize);
        SqlValues ids;
        for (const Client& client : clients.items) {
            ids.append(client.id);
        }
        const SqlWhere where = SqlWhere::isIn(ordersTable().qualified(QStringLiteral("clientId")), ids);
        QHash<QString, qint64> counts;
        const auto rows = connection.query(
            QStringLiteral("SELECT orders.client_id AS client_id, COUNT(orders.id) AS order_count FROM orders "
                           "WHERE %1 GROUP BY orders.client_id")
                .arg(where.sql),
            where.values);
        for (const SqlRow& row : rows) {
            counts.insert(row.text(QStringLiteral("client_id")), row.integer(QStringLiteral("order_count")));
        }
        PagedResult<ClientListItem> result;
        result.total = clients.total;
        for (const Client& client : clients.items) {
            // The grouped query returns no row for a client without orders, hence the default of
            // 0. For clients A, B and C with rows A 3 and C 1, the counts become 3, 0 and 1.
            result.items.append(ClientListItem{client, counts.value(client.id, 0)});
        }
        return result;
    });
}

// The answer can be outdated by the time of a save, which is why create and update check again
// inside their transactions.
QFuture<std::optional<ClientDuplicate>> LocalClientsRepository::findDuplicate(const Client& client)
{
    return guardedOnDatabase(database_, [client](Connection& connection) { return findDuplicateOn(connection, client); });
}

void LocalClientsRepository::createOn(Connection& connection, const Client& client)
{
    connection.transaction([&] {
        ensureNoDuplicate(connection, client);
        insertRow(connection, clientsTable(), toCompanion(client));
    });
}

QFuture<void> LocalClientsRepository::create(const Client& client)
{
    return guardedOnDatabase(database_, [client](Connection& connection) { createOn(connection, client); });
}

QFuture<void> LocalClientsRepository::update(const Client& client)
{
    return guardedOnDatabase(database_, [client](Connection& connection) {
        connection.transaction([&] {
            // The duplicate check comes before the write, so a taken phone is reported even when
            // the client itself does not exist.
            ensureNoDuplicate(connection, client);
            const int changed = updateRows(connection, clientsTable(), toCompanion(client),
                                           SqlWhere::equals(clientsTable().qualified(QStringLiteral("id")), client.id));
            // An update that meets no row would otherwise look like a success. The exception is
            // thrown inside the transaction.
            if (changed == 0) {
                throw StorageFailure(QStringLiteral("Клиент не найден: ") + client.id);
            }
        });
    });
}

QFuture<void> LocalClientsRepository::remove(const QString& clientId)
{
    return guardedOnDatabase(database_, [clientId](Connection& connection) {
        connection.transaction([&] {
            // One order is enough to refuse the removal, hence LIMIT 1. The check shares the
            // transaction with the DELETE, so no order can be added for this client between them.
            // An unknown id passes the check and deletes nothing.
            const SqlWhere used = SqlWhere::equals(ordersTable().qualified(QStringLiteral("clientId")), clientId);
            if (connection.queryFirst(QStringLiteral("SELECT orders.number FROM orders WHERE %1 LIMIT 1").arg(used.sql),
                                      used.values)) {
                throw InUseFailure(QStringLiteral("У клиента есть заказы: ") + clientId);
            }
            connection.execute(QStringLiteral("DELETE FROM clients WHERE clients.id = ?"), {clientId});
        });
    });
}
