/*
 * Stores service packages in two tables: service_packages has one row per package,
 * service_package_items its lines, tied by package_id and ordered by position. create and update
 * check the name, write the package row and then the items inside one transaction, so a failure at
 * any step leaves the previous content. Reading takes one query for a page of packages and one for
 * the items of that whole page, and joins the two in memory. The lower-cased name stored beside
 * the name serves the name check, the search and the sort order.
 */
#include "backends/local/local_service_packages_repository.h"

#include "backends/local/sql_table.h"
#include "backends/local/workspace_rows.h"
#include "backends/local/workspace_tables.h"
#include "core/text_rules.h"

#include <QHash>

namespace {

QString packageColumn(const QString& field)
{
    return servicePackagesTable().qualified(field);
}

// The search name is derived here on each write, so a rename cannot leave it behind the visible
// name.
SqlValueSet toCompanion(const ServicePackage& servicePackage)
{
    ServicePackagesCompanion values;
    values.id = servicePackage.id;
    values.name = servicePackage.name;
    values.searchName = lowerText(servicePackage.name);
    return values.values();
}

// Two names that differ only in case count as the same, because lower-cased forms are compared.
// The package's own id is left out, so update may keep its name or change its case. Call it inside
// the transaction that does the write, or another write could take the name in between.
void ensureNameFree(Connection& connection, const ServicePackage& servicePackage)
{
    const SqlWhere where = SqlWhere::equals(packageColumn(QStringLiteral("searchName")), lowerText(servicePackage.name))
                           && SqlWhere::notEquals(packageColumn(QStringLiteral("id")), servicePackage.id);
    if (connection.queryFirst(QStringLiteral("SELECT service_packages.id FROM service_packages WHERE %1 LIMIT 1").arg(where.sql),
                              where.values)) {
        throw ConflictFailure(QStringLiteral("Название пакета занято: ") + servicePackage.name);
    }
}

// The position is the index in the list, from 0, and list sorts by it to restore the order. Rows
// are only added, so update has to delete the old ones first. A package without items writes
// nothing.
void insertItems(Connection& connection, const ServicePackage& servicePackage)
{
    connection.transaction([&] {
        for (qsizetype position = 0; position < servicePackage.items.size(); ++position) {
            const ServicePackageItem& item = servicePackage.items[position];
            ServicePackageItemsCompanion values;
            values.packageId = servicePackage.id;
            values.position = position;
            values.title = item.title;
            values.workGross = item.workGross;
            insertRow(connection, servicePackageItemsTable(), values.values());
        }
    });
}

}  // namespace

LocalServicePackagesRepository::LocalServicePackagesRepository(DatabaseFunction database)
    : database_(std::move(database))
{
}

QFuture<PagedResult<ServicePackage>> LocalServicePackagesRepository::list(qint64 page, const QString& query)
{
    return list(page, query, defaultPageSize);
}

QFuture<PagedResult<ServicePackage>> LocalServicePackagesRepository::list(qint64 page, const QString& query,
                                                                          int pageSize)
{
    return guardedOnDatabase(database_, [page, query, pageSize](Connection& connection) {
        const SqlWhere where = matchingWords(packageColumn(QStringLiteral("searchName")), query);
        PagedResult<ServicePackage> result;
        // Counted with the same condition but without the limit, so the total covers the matches
        // on other pages too.
        result.total = connection
                           .queryValue(QStringLiteral("SELECT COUNT(service_packages.id) FROM service_packages WHERE %1")
                                           .arg(where.sql),
                                       where.values)
                           .toInteger();
        // Values are bound in the order of the placeholders: those of the condition come first,
        // then the limit and the offset.
        SqlValues values = where.values;
        values << pageSize << pageOffset(page, pageSize);
        // search_name is unique, so the order is total.
        const auto rows = connection.query(QStringLiteral("SELECT %1 FROM service_packages WHERE %2 ORDER BY "
                                                          "service_packages.search_name ASC LIMIT ? OFFSET ?")
                                               .arg(servicePackagesTable().selectList(), where.sql),
                                           values);
        SqlValues ids;
        for (const SqlRow& row : rows) {
            ids.append(row.text(QStringLiteral("id")));
        }
        const SqlWhere ofPage = SqlWhere::isIn(servicePackageItemsTable().qualified(QStringLiteral("packageId")), ids);
        const auto itemRows = connection.query(
            QStringLiteral("SELECT %1 FROM service_package_items WHERE %2 ORDER BY service_package_items.position ASC")
                .arg(servicePackageItemsTable().selectList(), ofPage.sql),
            ofPage.values);
        // The rows are sorted by position across the packages, so appending keeps each package's
        // own order: (A, 0), (B, 0), (A, 1) gives A its two items in order and B one.
        QHash<QString, QList<ServicePackageItem>> items;
        for (const SqlRow& row : itemRows) {
            items[row.text(QStringLiteral("package_id"))].append(
                ServicePackageItem{row.text(QStringLiteral("title")), row.integer(QStringLiteral("work_gross"))});
        }
        // Goes through the package rows again, since a QHash has no order and the page would lose
        // its sorting. A package without items gets an empty list from value().
        for (const SqlRow& row : rows) {
            const QString id = row.text(QStringLiteral("id"));
            result.items.append(ServicePackage{id, row.text(QStringLiteral("name")), items.value(id)});
        }
        return result;
    });
}

QFuture<void> LocalServicePackagesRepository::create(const ServicePackage& servicePackage)
{
    // The callback holds its own copy, as the caller's reference may be gone when it runs.
    return guardedOnDatabase(database_, [servicePackage](Connection& connection) {
        connection.transaction([&] {
            ensureNameFree(connection, servicePackage);
            insertRow(connection, servicePackagesTable(), toCompanion(servicePackage));
            insertItems(connection, servicePackage);
        });
    });
}

QFuture<void> LocalServicePackagesRepository::update(const ServicePackage& servicePackage)
{
    return guardedOnDatabase(database_, [servicePackage](Connection& connection) {
        connection.transaction([&] {
            ensureNameFree(connection, servicePackage);
            const int changed = updateRows(connection, servicePackagesTable(), toCompanion(servicePackage),
                                           SqlWhere::equals(packageColumn(QStringLiteral("id")), servicePackage.id));
            // Throwing before the items are touched keeps items from being stored for a package
            // that does not exist.
            if (changed == 0) {
                throw StorageFailure(QStringLiteral("Пакет не найден: ") + servicePackage.id);
            }
            // The items are replaced as a whole. Going from three items to two without this would
            // leave the old row at position 2.
            connection.execute(QStringLiteral("DELETE FROM service_package_items WHERE service_package_items.package_id = ?"),
                               {servicePackage.id});
            insertItems(connection, servicePackage);
        });
    });
}

QFuture<void> LocalServicePackagesRepository::remove(const QString& packageId)
{
    // The number of deleted rows is not looked at, so an unknown id passes silently, while update
    // throws for one.
    return guardedOnDatabase(database_, [packageId](Connection& connection) {
        connection.execute(QStringLiteral("DELETE FROM service_packages WHERE service_packages.id = ?"), {packageId});
    });
}
