#pragma once

#include "backends/local/database_opener.h"
#include "features/clients/domain/clients_repository.h"

#include <QString>

#include <optional>

class Connection;
struct ClientRow;

[[nodiscard]] Client clientFromRow(const ClientRow& row);

class LocalClientsRepository final : public ClientsRepository {
public:
    explicit LocalClientsRepository(DatabaseFunction database);

    [[nodiscard]] QFuture<PagedResult<Client>> list(qint64 page, const QString& query) override;
    [[nodiscard]] QFuture<PagedResult<Client>> list(qint64 page, const QString& query, int pageSize);
    [[nodiscard]] QFuture<PagedResult<ClientListItem>> listWithOrderCounts(qint64 page, const QString& query) override;
    [[nodiscard]] QFuture<PagedResult<ClientListItem>> listWithOrderCounts(qint64 page, const QString& query,
                                                                           int pageSize);
    [[nodiscard]] QFuture<std::optional<ClientDuplicate>> findDuplicate(const Client& client) override;
    [[nodiscard]] QFuture<void> create(const Client& client) override;
    [[nodiscard]] QFuture<void> update(const Client& client) override;
    [[nodiscard]] QFuture<void> remove(const QString& clientId) override;

    // The work of create on an open connection, in a transaction of its own (a savepoint
    // inside one already open), for stores that add a client within their own transaction.
    static void createOn(Connection& connection, const Client& client);

private:
    DatabaseFunction database_;
};
