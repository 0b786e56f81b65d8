/*
 * Implements four in-memory repositories that search, page and refuse conflicting changes. Each
 * operation passes a lambda to answer() with a call string: the whole string is logged, and the
 * part before the first colon names the operation for failures and holds. Clients, vehicles and
 * links reach each other through stores_, so deleting a client or vehicle also drops its pairs,
 * and a link lookup reads the rows of the other stores. Conflict and in-use checks run before a
 * change, so a refused call leaves the data as it was.
 */
#include "support/fake_record_stores.h"

#include "core/app_failure.h"
#include "core/container.h"
#include "core/search_text.h"

#include <algorithm>

namespace {

// Only the query is lowercased, so the text must already be in lower case. Words match in any
// order and inside longer words: "kow ann" finds "anna kowalska". A query without words matches
// everything.
bool holdsEveryWord(const QString& text, const QString& query)
{
    const QStringList words = query.toLower().split(u' ', Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(), [&](const QString& word) { return text.contains(word); });
}

// Serves both matching and sorting, so a change here moves records in the lists as well as
// changing what is found.
QString searchTextOf(const Client& client)
{
    return buildSearchText({client.name, client.phone});
}

QString searchTextOf(const Vehicle& vehicle)
{
    return buildSearchText({vehicle.brand, vehicle.model, vehicle.plate, vehicle.vin});
}

// Pages count from 0, and total is the size of the whole list, not of the page. A page past the
// end has no items but still the full total.
template <class T>
PagedResult<T> pageOf(const QList<T>& all, qint64 page)
{
    PagedResult<T> result;
    result.total = all.size();
    result.items = all.mid(page * defaultPageSize, defaultPageSize);
    return result;
}

// Records come out of hash containers in no fixed order, so without this sort pages could differ
// from run to run. Records with equal search text still keep the order they arrived in.
template <class T>
void sortBySearchText(QList<T>& records)
{
    std::stable_sort(records.begin(), records.end(),
        [](const T& a, const T& b) { return searchTextOf(a) < searchTextOf(b); });
}

}  // namespace

// Shared by both client lists, so the same page and query give the same clients in the same order
// with or without counts.
QList<Client> FakeClientsRepository::matching(const QString& query) const
{
    QList<Client> found;
    for (const Client& client : rows) {
        if (holdsEveryWord(searchTextOf(client), query)) {
            found << client;
        }
    }
    sortBySearchText(found);
    return found;
}

QFuture<PagedResult<Client>> FakeClientsRepository::list(qint64 page, const QString& query)
{
    // Arguments are copied into the lambda, since a held body can run after the caller's
    // references are gone. Page 2 is logged as "list:2", but a failure for it is set under "list".
    return answer<PagedResult<Client>>(QStringLiteral("list:%1").arg(page), [=, this] {
        return pageOf(matching(query), page);
    });
}

QFuture<PagedResult<ClientListItem>> FakeClientsRepository::listWithOrderCounts(qint64 page, const QString& query)
{
    return answer<PagedResult<ClientListItem>>(QStringLiteral("listWithOrderCounts:%1").arg(page), [=, this] {
        QList<ClientListItem> items;
        for (const Client& client : matching(query)) {
            items << ClientListItem{client, orderCounts.value(client.id)};
        }
        return pageOf(items, page);
    });
}

// Skips the client's own id, so an edited client is not reported as a duplicate of itself. Phones
// are compared exactly as stored.
QFuture<std::optional<ClientDuplicate>> FakeClientsRepository::findDuplicate(const Client& client)
{
    return answer<std::optional<ClientDuplicate>>(QStringLiteral("findDuplicate"), [=, this] {
        for (const Client& other : rows) {
            if (other.id != client.id && other.phone == client.phone) {
                return std::optional<ClientDuplicate>(ClientDuplicate{other});
            }
        }
        return std::optional<ClientDuplicate>();
    });
}

// Compares with every row and, unlike update, does not pass over the same id, so creating the same
// client twice ends in a conflict on its phone.
QFuture<void> FakeClientsRepository::create(const Client& client)
{
    return answer<void>(QStringLiteral("create:") + client.id, [=, this] {
        for (const Client& other : rows) {
            if (other.phone == client.phone) {
                throw ConflictFailure(QStringLiteral("phone taken"));
            }
        }
        rows.insert(client.id, client);
    });
}

// The id is checked first: an unknown client gives StorageFailure even when its phone is taken
// too.
QFuture<void> FakeClientsRepository::update(const Client& client)
{
    return answer<void>(QStringLiteral("update:") + client.id, [=, this] {
        if (!rows.contains(client.id)) {
            throw StorageFailure(QStringLiteral("no such client"));
        }
        for (const Client& other : rows) {
            if (other.id != client.id && other.phone == client.phone) {
                throw ConflictFailure(QStringLiteral("phone taken"));
            }
        }
        rows.insert(client.id, client);
    });
}

// The refusal depends on orderCounts, which the test fills in, not on any stored orders. An
// unknown id with no count passes without error.
QFuture<void> FakeClientsRepository::remove(const QString& clientId)
{
    return answer<void>(QStringLiteral("remove:") + clientId, [=, this] {
        if (orderCounts.value(clientId) > 0) {
            throw InUseFailure(QStringLiteral("client has orders"));
        }
        rows.remove(clientId);
        auto& pairs = stores_.links->pairs;
        // erase() returns the next position, so the loop must either erase or advance, not both.
        // All pairs are scanned because the set can only look up a whole pair.
        for (auto it = pairs.begin(); it != pairs.end();) {
            it = it->first == clientId ? pairs.erase(it) : std::next(it);
        }
    });
}

// The plate is checked against all rows before any VIN. If one vehicle shares the plate and
// another the VIN, the plate is the field reported.
std::optional<VehicleDuplicate> FakeVehiclesRepository::duplicateOf(const Vehicle& vehicle) const
{
    for (const Vehicle& other : rows) {
        if (other.id != vehicle.id && other.plate == vehicle.plate) {
            return VehicleDuplicate{VehicleUniqueField::plate, other};
        }
    }
    // Two empty optionals compare equal, so without this check any two vehicles with no VIN would
    // count as duplicates.
    if (vehicle.vin) {
        for (const Vehicle& other : rows) {
            if (other.id != vehicle.id && other.vin == vehicle.vin) {
                return VehicleDuplicate{VehicleUniqueField::vin, other};
            }
        }
    }
    return std::nullopt;
}

QFuture<PagedResult<Vehicle>> FakeVehiclesRepository::list(qint64 page, const QString& query)
{
    return answer<PagedResult<Vehicle>>(QStringLiteral("list:%1").arg(page), [=, this] {
        QList<Vehicle> found;
        for (const Vehicle& vehicle : rows) {
            if (holdsEveryWord(searchTextOf(vehicle), query)) {
                found << vehicle;
            }
        }
        sortBySearchText(found);
        return pageOf(found, page);
    });
}

QFuture<std::optional<VehicleDuplicate>> FakeVehiclesRepository::findDuplicate(const Vehicle& vehicle)
{
    return answer<std::optional<VehicleDuplicate>>(QStringLiteral("findDuplicate"), [=, this] {
        return duplicateOf(vehicle);
    });
}

QFuture<void> FakeVehiclesRepository::create(const Vehicle& vehicle)
{
    return answer<void>(QStringLiteral("create:") + vehicle.id, [=, this] {
        // duplicateOf() skips rows with the same id, so the id needs its own check here to refuse
        // a vehicle that is already stored.
        if (duplicateOf(vehicle) || rows.contains(vehicle.id)) {
            throw ConflictFailure(QStringLiteral("plate or VIN taken"));
        }
        rows.insert(vehicle.id, vehicle);
    });
}

// A missing row is reported before a conflict. Keeping its own plate and VIN is allowed, since
// duplicateOf() passes over the vehicle's own id.
QFuture<void> FakeVehiclesRepository::update(const Vehicle& vehicle)
{
    return answer<void>(QStringLiteral("update:") + vehicle.id, [=, this] {
        if (!rows.contains(vehicle.id)) {
            throw StorageFailure(QStringLiteral("no such vehicle"));
        }
        if (duplicateOf(vehicle)) {
            throw ConflictFailure(QStringLiteral("plate or VIN taken"));
        }
        rows.insert(vehicle.id, vehicle);
    });
}

// Works like the removal of a client, but matches the second half of each pair, where the vehicle
// id is kept.
QFuture<void> FakeVehiclesRepository::remove(const QString& vehicleId)
{
    return answer<void>(QStringLiteral("remove:") + vehicleId, [=, this] {
        if (orderCounts.value(vehicleId) > 0) {
            throw InUseFailure(QStringLiteral("vehicle has orders"));
        }
        rows.remove(vehicleId);
        auto& pairs = stores_.links->pairs;
        for (auto it = pairs.begin(); it != pairs.end();) {
            it = it->second == vehicleId ? pairs.erase(it) : std::next(it);
        }
    });
}

namespace {

// The set gives each value once but in no fixed order, so sorting must come before the cut: of 12
// matches, the first 10 in order are kept. The prefix ignores case but the sort does not, so
// "Zeta" comes before "alfa". An empty prefix matches every value.
QStringList firstTenStartingWith(QSet<QString> values, const QString& prefix)
{
    QStringList found;
    for (const QString& value : values) {
        if (value.toLower().startsWith(prefix.toLower())) {
            found << value;
        }
    }
    std::sort(found.begin(), found.end());
    return found.mid(0, 10);
}

}  // namespace

QFuture<QStringList> FakeVehiclesRepository::suggestBrands(const QString& prefix)
{
    return answer<QStringList>(QStringLiteral("suggestBrands:") + prefix, [=, this] {
        QSet<QString> brands;
        for (const Vehicle& vehicle : rows) {
            brands.insert(vehicle.brand);
        }
        return firstTenStartingWith(brands, prefix);
    });
}

// The brand must match exactly, case included, while the model prefix ignores case. Brand "Opel"
// with prefix "as" is logged as "suggestModels:Opel/as".
QFuture<QStringList> FakeVehiclesRepository::suggestModels(const QString& brand, const QString& prefix)
{
    return answer<QStringList>(QStringLiteral("suggestModels:") + brand + u'/' + prefix, [=, this] {
        QSet<QString> models;
        for (const Vehicle& vehicle : rows) {
            if (vehicle.brand == brand) {
                models.insert(vehicle.model);
            }
        }
        return firstTenStartingWith(models, prefix);
    });
}

// Linking the same pair twice leaves one entry. Neither id is checked against the stored rows, so
// a pair may name a record that does not exist.
QFuture<void> FakeLinksRepository::link(const QString& clientId, const QString& vehicleId)
{
    return answer<void>(QStringLiteral("link:") + clientId + u'/' + vehicleId,
        [=, this] { pairs.insert({clientId, vehicleId}); });
}

// Removing a pair that is not there changes nothing and is no error.
QFuture<void> FakeLinksRepository::unlink(const QString& clientId, const QString& vehicleId)
{
    return answer<void>(QStringLiteral("unlink:") + clientId + u'/' + vehicleId,
        [=, this] { pairs.remove({clientId, vehicleId}); });
}

QFuture<QList<Client>> FakeLinksRepository::clientsOfVehicle(const QString& vehicleId)
{
    return answer<QList<Client>>(QStringLiteral("clientsOfVehicle:") + vehicleId, [=, this] {
        QList<Client> found;
        for (const auto& pair : pairs) {
            // Pairs may name a client that was never stored. Without the contains() check, value()
            // would add a default-built client for it.
            if (pair.second == vehicleId && stores_.clients->rows.contains(pair.first)) {
                found << stores_.clients->rows.value(pair.first);
            }
        }
        sortBySearchText(found);
        return found;
    });
}

// The same lookup from the other side: filters on the client id and skips vehicles that are not
// stored.
QFuture<QList<Vehicle>> FakeLinksRepository::vehiclesOfClient(const QString& clientId)
{
    return answer<QList<Vehicle>>(QStringLiteral("vehiclesOfClient:") + clientId, [=, this] {
        QList<Vehicle> found;
        for (const auto& pair : pairs) {
            if (pair.first == clientId && stores_.vehicles->rows.contains(pair.second)) {
                found << stores_.vehicles->rows.value(pair.second);
            }
        }
        sortBySearchText(found);
        return found;
    });
}

// The pointer leads into rows, so use it before the list changes. Null means that no package has
// the id.
const ServicePackage* FakeServicePackagesRepository::find(const QString& id) const
{
    for (const ServicePackage& row : rows) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Ignores case and the package's own id, so "Oil change" may be renamed to "OIL CHANGE", while
// another package cannot take either spelling.
bool FakeServicePackagesRepository::nameTaken(const ServicePackage& servicePackage) const
{
    return std::any_of(rows.begin(), rows.end(), [&](const ServicePackage& row) {
        return row.id != servicePackage.id && row.name.toLower() == servicePackage.name.toLower();
    });
}

QFuture<PagedResult<ServicePackage>> FakeServicePackagesRepository::list(qint64 page, const QString& query)
{
    return answer<PagedResult<ServicePackage>>(QStringLiteral("list:%1").arg(page), [=, this] {
        QList<ServicePackage> found;
        for (const ServicePackage& row : rows) {
            // The name is lowercased here because holdsEveryWord() lowercases only the query.
            if (holdsEveryWord(row.name.toLower(), query)) {
                found << row;
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const ServicePackage& a, const ServicePackage& b) {
            return a.name.toLower() < b.name.toLower();
        });
        return pageOf(found, page);
    });
}

QFuture<void> FakeServicePackagesRepository::create(const ServicePackage& servicePackage)
{
    return answer<void>(QStringLiteral("create:") + servicePackage.id, [=, this] {
        if (nameTaken(servicePackage)) {
            throw ConflictFailure(QStringLiteral("name taken"));
        }
        rows.append(servicePackage);
    });
}

// The name is checked before the id, the reverse of clients and vehicles: an unknown package with
// a taken name gives ConflictFailure, not StorageFailure.
QFuture<void> FakeServicePackagesRepository::update(const ServicePackage& servicePackage)
{
    return answer<void>(QStringLiteral("update:") + servicePackage.id, [=, this] {
        if (nameTaken(servicePackage)) {
            throw ConflictFailure(QStringLiteral("name taken"));
        }
        for (ServicePackage& row : rows) {
            if (row.id == servicePackage.id) {
                row = servicePackage;
                // Leaves the lambda, so the throw below is reached only when no row had the id.
                return;
            }
        }
        throw StorageFailure(QStringLiteral("no such package"));
    });
}

// Has no in-use check, unlike clients and vehicles; an unknown id removes nothing.
QFuture<void> FakeServicePackagesRepository::remove(const QString& packageId)
{
    return answer<void>(QStringLiteral("remove:") + packageId, [=, this] {
        rows.removeIf([&](const ServicePackage& row) { return row.id == packageId; });
    });
}

// Three of the fakes keep a reference to this object while it is still being built, so their
// constructors must only store it. This object must outlive their use, even where a shared pointer
// keeps a fake itself alive. Package operations touch no other store, so that fake takes no
// reference.
FakeRecordStores::FakeRecordStores()
    : clients(std::make_shared<FakeClientsRepository>(*this)),
      vehicles(std::make_shared<FakeVehiclesRepository>(*this)),
      links(std::make_shared<FakeLinksRepository>(*this)),
      packages(std::make_shared<FakeServicePackagesRepository>())
{
}

void FakeRecordStores::bindTo(Container& container)
{
    container.bind<ClientsRepository>(clientsRepositoryProvider, clients);
    container.bind<VehiclesRepository>(vehiclesRepositoryProvider, vehicles);
    container.bind<ClientVehicleLinksRepository>(clientVehicleLinksRepositoryProvider, links);
    container.bind<ServicePackagesRepository>(servicePackagesRepositoryProvider, packages);
}
