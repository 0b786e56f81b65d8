/*
 * Declares the asynchronous store for service packages and the provider through which a container
 * hands it out. The package form awaits these futures and takes a ConflictFailure from create or
 * update to mean that the name is in use.
 */
#pragma once

#include "core/container.h"
#include "core/paged_result.h"
#include "features/service_packages/domain/service_package.h"

#include <QFuture>
#include <QString>

class ServicePackagesRepository {
public:
    virtual ~ServicePackagesRepository() = default;

    [[nodiscard]] virtual QFuture<PagedResult<ServicePackage>> list(qint64 page, const QString& query) = 0;
    [[nodiscard]] virtual QFuture<void> create(const ServicePackage& servicePackage) = 0;
    [[nodiscard]] virtual QFuture<void> update(const ServicePackage& servicePackage) = 0;
    [[nodiscard]] virtual QFuture<void> remove(const QString& packageId) = 0;
};

inline const Provider<ServicePackagesRepository> servicePackagesRepositoryProvider{
    "servicePackagesRepositoryProvider"};
