/*
 * Service packages in the local database; the object keeps no packages, only the function its
 * operations get the database from.
 */
#pragma once

#include "backends/local/database_opener.h"
#include "features/service_packages/domain/service_packages_repository.h"

class LocalServicePackagesRepository final : public ServicePackagesRepository {
public:
    explicit LocalServicePackagesRepository(DatabaseFunction database);

    [[nodiscard]] QFuture<PagedResult<ServicePackage>> list(qint64 page, const QString& query) override;
    /* Outside the interface: the override above forwards to it with defaultPageSize, and holders
       of this class can pick another size. */
    [[nodiscard]] QFuture<PagedResult<ServicePackage>> list(qint64 page, const QString& query, int pageSize);
    [[nodiscard]] QFuture<void> create(const ServicePackage& servicePackage) override;
    [[nodiscard]] QFuture<void> update(const ServicePackage& servicePackage) override;
    [[nodiscard]] QFuture<void> remove(const QString& packageId) override;

private:
    DatabaseFunction database_;
};
