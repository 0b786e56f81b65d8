#pragma once

// In-memory client, vehicle, link and service-package stores with the local stores' rules
// (unique phone, plate, VIN and package name; delete refused while orders refer), failures
// injected per operation, and calls that can be held until the test answers them.

#include "features/clients/domain/clients_repository.h"
#include "features/links/domain/client_vehicle_links_repository.h"
#include "features/service_packages/domain/service_packages_repository.h"
#include "features/vehicles/domain/vehicles_repository.h"
#include "support/held_calls.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class Container;

// What every fake store shares: the log of calls, and failures and held answers by operation
// name ("create", "list", ...).
class FakeStoreControl {
public:
    // Every call as "operation" or "operation:argument", in order.
    QStringList calls;
    HeldCalls answers;

    template <class E>
    void failNext(const QString& operation, E error)
    {
        answers.failNext(operation, std::move(error));
    }
    // While held, answers are computed and given when released.
    void hold(bool held) { answers.hold(held); }
    [[nodiscard]] int heldCount() const { return static_cast<int>(answers.pendingCount()); }
    void release(int index) { answers.release(index); }
    void releaseAll() { answers.releaseAll(); }
    [[nodiscard]] int count(const QString& operation) const { return answers.count(operation); }

protected:
    FakeStoreControl() = default;
    ~FakeStoreControl() = default;

    template <class T>
    QFuture<T> answer(const QString& call, std::function<T()> body)
    {
        calls << call;
        return answers.answer<T>(call.section(u':', 0, 0), std::move(body));
    }
};

class FakeRecordStores;

class FakeClientsRepository final : public ClientsRepository, public FakeStoreControl {
public:
    explicit FakeClientsRepository(FakeRecordStores& stores) : stores_(stores) {}

    QFuture<PagedResult<Client>> list(qint64 page, const QString& query) override;
    QFuture<PagedResult<ClientListItem>> listWithOrderCounts(qint64 page, const QString& query) override;
    QFuture<std::optional<ClientDuplicate>> findDuplicate(const Client& client) override;
    QFuture<void> create(const Client& client) override;
    QFuture<void> update(const Client& client) override;
    QFuture<void> remove(const QString& clientId) override;

    // Stored clients by id; order counts by client id (absent: 0).
    QHash<QString, Client> rows;
    QHash<QString, qint64> orderCounts;
    void put(const Client& client) { rows.insert(client.id, client); }

private:
    [[nodiscard]] QList<Client> matching(const QString& query) const;
    FakeRecordStores& stores_;
};

class FakeVehiclesRepository final : public VehiclesRepository, public FakeStoreControl {
public:
    explicit FakeVehiclesRepository(FakeRecordStores& stores) : stores_(stores) {}

    QFuture<PagedResult<Vehicle>> list(qint64 page, const QString& query) override;
    QFuture<std::optional<VehicleDuplicate>> findDuplicate(const Vehicle& vehicle) override;
    QFuture<void> create(const Vehicle& vehicle) override;
    QFuture<void> update(const Vehicle& vehicle) override;
    QFuture<void> remove(const QString& vehicleId) override;
    QFuture<QStringList> suggestBrands(const QString& prefix) override;
    QFuture<QStringList> suggestModels(const QString& brand, const QString& prefix) override;

    QHash<QString, Vehicle> rows;
    QHash<QString, qint64> orderCounts;
    void put(const Vehicle& vehicle) { rows.insert(vehicle.id, vehicle); }

private:
    [[nodiscard]] std::optional<VehicleDuplicate> duplicateOf(const Vehicle& vehicle) const;
    FakeRecordStores& stores_;
};

class FakeLinksRepository final : public ClientVehicleLinksRepository, public FakeStoreControl {
public:
    explicit FakeLinksRepository(FakeRecordStores& stores) : stores_(stores) {}

    QFuture<void> link(const QString& clientId, const QString& vehicleId) override;
    QFuture<void> unlink(const QString& clientId, const QString& vehicleId) override;
    QFuture<QList<Client>> clientsOfVehicle(const QString& vehicleId) override;
    QFuture<QList<Vehicle>> vehiclesOfClient(const QString& clientId) override;

    // Pairs of client id and vehicle id.
    QSet<std::pair<QString, QString>> pairs;

private:
    FakeRecordStores& stores_;
};

class FakeServicePackagesRepository final : public ServicePackagesRepository, public FakeStoreControl {
public:
    QFuture<PagedResult<ServicePackage>> list(qint64 page, const QString& query) override;
    QFuture<void> create(const ServicePackage& servicePackage) override;
    QFuture<void> update(const ServicePackage& servicePackage) override;
    QFuture<void> remove(const QString& packageId) override;

    QList<ServicePackage> rows;
    void put(const ServicePackage& servicePackage) { rows.append(servicePackage); }
    [[nodiscard]] const ServicePackage* find(const QString& id) const;

private:
    [[nodiscard]] bool nameTaken(const ServicePackage& servicePackage) const;
};

// The four fakes over one in-memory data set.
class FakeRecordStores final {
public:
    FakeRecordStores();
    FakeRecordStores(const FakeRecordStores&) = delete;
    FakeRecordStores& operator=(const FakeRecordStores&) = delete;

    // Binds the four repositories of the container to these fakes.
    void bindTo(Container& container);

    std::shared_ptr<FakeClientsRepository> clients;
    std::shared_ptr<FakeVehiclesRepository> vehicles;
    std::shared_ptr<FakeLinksRepository> links;
    std::shared_ptr<FakeServicePackagesRepository> packages;
};
