#pragma once

#include "core/container.h"
#include "core/paged_result.h"
#include "features/clients/domain/client.h"

#include <QFuture>
#include <QString>

#include <optional>

class ClientsRepository {
public:
    virtual ~ClientsRepository() = default;

    // The clients whose search text holds every word of the query, 25 a page.
    [[nodiscard]] virtual QFuture<PagedResult<Client>> list(qint64 page, const QString& query) = 0;
    [[nodiscard]] virtual QFuture<PagedResult<ClientListItem>> listWithOrderCounts(qint64 page, const QString& query) = 0;
    // Another client (a different id) with the same phone.
    [[nodiscard]] virtual QFuture<std::optional<ClientDuplicate>> findDuplicate(const Client& client) = 0;
    [[nodiscard]] virtual QFuture<void> create(const Client& client) = 0;
    [[nodiscard]] virtual QFuture<void> update(const Client& client) = 0;
    [[nodiscard]] virtual QFuture<void> remove(const QString& clientId) = 0;
};

inline const Provider<ClientsRepository> clientsRepositoryProvider{"clientsRepositoryProvider"};
