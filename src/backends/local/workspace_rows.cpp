/*
 * Turns result rows into typed records, and sparse value sets into SQL values, for the workspace
 * tables. One mapping per table pairs the record's members with the value set's members and checks
 * their order against the table definition. A read walks the mapping and picks a readCell overload
 * by member type; a write walks the same mapping, skips absent members and picks a toSql overload.
 * A new column therefore needs a member in the record, one in the value set and an entry at the
 * column's position in the list.
 */
#include "backends/local/workspace_rows.h"

#include "backends/local/workspace_tables.h"
#include "core/enum_names.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

// ---- How each kind of member is read from a cell and written to one ----

template <class E>
concept StoredByName = std::is_enum_v<E>;

// The output parameter selects the overload: a non-const reference binds to the exact member type,
// so a member of an unsupported type fails to compile instead of being converted.
void readCell(const SqlRow& row, const QString& name, QString& out)
{
    out = row.text(name);
}

void readCell(const SqlRow& row, const QString& name, std::optional<QString>& out)
{
    out = row.optionalText(name);
}

void readCell(const SqlRow& row, const QString& name, qint64& out)
{
    out = row.integer(name);
}

void readCell(const SqlRow& row, const QString& name, std::optional<qint64>& out)
{
    out = row.optionalInteger(name);
}

void readCell(const SqlRow& row, const QString& name, bool& out)
{
    out = row.boolean(name);
}

void readCell(const SqlRow& row, const QString& name, QDateTime& out)
{
    // The cell counts seconds from 1970-01-01 UTC, and the one-argument call presents that instant
    // in local time: 0 reads as 03:00 where the local zone is UTC+3.
    out = QDateTime::fromSecsSinceEpoch(row.integer(name));
}

void readCell(const SqlRow& row, const QString& name, std::optional<QDateTime>& out)
{
    // NULL is told apart first, since 0 seconds is a valid moment and cannot serve as the mark for
    // "no value".
    const std::optional<qint64> seconds = row.optionalInteger(name);
    out = seconds ? std::optional(QDateTime::fromSecsSinceEpoch(*seconds)) : std::nullopt;
}

// One template serves the enumerations, such as OrderStatus and AmountBasis; the concept keeps it
// away from text, numbers and dates.
template <StoredByName E>
void readCell(const SqlRow& row, const QString& name, E& out)
{
    const auto value = enumFromName<E>(row.text(name));
    // A stored name that matches no enumerator stops the whole read instead of leaving the member
    // at its initial value. The message carries the name as looked up, with the join prefix if
    // there is one.
    if (!value) {
        throw SqlError(QStringLiteral("Unknown name in column %1").arg(name));
    }
    out = *value;
}

SqlValue toSql(const QString& value)
{
    return value;
}

SqlValue toSql(qint64 value)
{
    return value;
}

SqlValue toSql(bool value)
{
    return value;
}

// A fraction of a second is dropped.
SqlValue toSql(const QDateTime& value)
{
    return value.toSecsSinceEpoch();
}

// Writes the name that readCell later passes to enumFromName, so a change to an enumerator's name
// makes rows stored under the old one unreadable.
template <StoredByName E>
SqlValue toSql(E value)
{
    return enumName(value);
}

// An empty optional becomes a default SqlValue, which stands for NULL; a full one goes to the
// overload for T. The overloads for built-in types must be declared above this template, because
// argument-dependent lookup finds nothing for qint64 or bool.
template <class T>
SqlValue toSql(const std::optional<T>& value)
{
    return value ? toSql(*value) : SqlValue();
}

// ---- One description per table ----

// A column as the row record and the value set hold it: T in the record, an optional T in
// the value set (for a NULL-able column T is itself an optional).
template <class Row, class Set, class T>
struct Field {
    const char* field;
    T Row::*row;
    std::optional<T> Set::*set;
};

// Deduces T from both member pointers, so a record and a value set that disagree do not compile:
// an optional text in the record requires an optional of an optional text in the set.
template <class Row, class Set, class T>
constexpr Field<Row, Set, T> field(const char* name, T Row::*row, std::optional<T> Set::*set)
{
    return {name, row, set};
}

// The fields of a table, listed in the order of its columns; the column names come from
// the table's definition.
template <class Row, class Set, class... T>
class TableMapping final {
public:
    // Throws std::logic_error when the list does not match the table. Without this check, two
    // swapped text columns would compile and silently exchange their values.
    TableMapping(const SqlTable& table, Field<Row, Set, T>... fields) : fields_(fields...)
    {
        const std::vector<const char*> names{fields.field...};
        // The count is compared first because the loop below indexes table.columns by position in
        // the list.
        if (names.size() != table.columns.size()) {
            throw std::logic_error("The row record of " + table.name.toStdString() + " has "
                                   + std::to_string(names.size()) + " fields for "
                                   + std::to_string(table.columns.size()) + " columns");
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (table.columns[i].field != QLatin1String(names[i])) {
                throw std::logic_error("The row record of " + table.name.toStdString() + " lists "
                                       + std::string(names[i]) + " out of place");
            }
            // Points into the table's own column list, so the table must outlive this mapping and
            // its columns must not move.
            columns_.push_back(&table.columns[i]);
        }
    }

    [[nodiscard]] Row read(const SqlRow& row, const QString& prefix) const
    {
        Row result;
        std::apply(
            [&](const auto&... each) {
                // The comma fold runs left to right, so i stays in step with the fields: the first
                // field takes column 0, the next one column 1.
                std::size_t i = 0;
                (readCell(row, columnName(prefix, i++), result.*(each.row)), ...);
            },
            fields_);
        return result;
    }

    // A set with just phone present gives one entry; one whose email is present but null gives an
    // entry holding NULL. A set with nothing present gives no entries.
    [[nodiscard]] SqlValueSet values(const Set& set) const
    {
        SqlValueSet values;
        std::apply(
            [&](const auto&... each) {
                // Entries are keyed by the definition's field name, whereas read looks cells up by
                // the column's SQL name.
                std::size_t i = 0;
                (setIfPresent(values, columns_[i++]->field, set.*(each.set)), ...);
            },
            fields_);
        return values;
    }

private:
    // With the prefix o, the column client_name is looked up as o.client_name; with an empty
    // prefix the bare name is used.
    QString columnName(const QString& prefix, std::size_t index) const
    {
        const QString& name = columns_[index]->name;
        return prefix.isEmpty() ? name : prefix + QLatin1Char('.') + name;
    }

    template <class V>
    static void setIfPresent(SqlValueSet& values, const QString& field, const std::optional<V>& value)
    {
        if (value) {
            values.set(field, toSql(*value));
        }
    }

    std::tuple<Field<Row, Set, T>...> fields_;
    std::vector<const SqlColumn*> columns_;
};

// Built once, on the first read or values() for this table, and shared afterwards, so a mismatch
// with the table definition surfaces as an exception at that first use. The other mapping
// functions work the same way.
const auto& workspaceProfileMapping()
{
    using R = WorkspaceProfileRow;
    using S = WorkspaceProfilesCompanion;
    static const TableMapping mapping{
        workspaceProfilesTable(),
        field("id", &R::id, &S::id),
        field("userName", &R::userName, &S::userName),
        field("companyName", &R::companyName, &S::companyName),
        field("companyAddress", &R::companyAddress, &S::companyAddress),
        field("vatBasisPoints", &R::vatBasisPoints, &S::vatBasisPoints),
        field("companyPhone", &R::companyPhone, &S::companyPhone),
        field("documentLanguage", &R::documentLanguage, &S::documentLanguage),
        field("agreementTitle", &R::agreementTitle, &S::agreementTitle),
        field("agreementText", &R::agreementText, &S::agreementText),
        field("showOrderStatuses", &R::showOrderStatuses, &S::showOrderStatuses),
        field("reportAmounts", &R::reportAmounts, &S::reportAmounts),
    };
    return mapping;
}

const auto& clientMapping()
{
    using R = ClientRow;
    using S = ClientsCompanion;
    static const TableMapping mapping{
        clientsTable(),
        field("id", &R::id, &S::id),
        field("name", &R::name, &S::name),
        field("phone", &R::phone, &S::phone),
        field("email", &R::email, &S::email),
        field("searchText", &R::searchText, &S::searchText),
    };
    return mapping;
}

const auto& vehicleMapping()
{
    using R = VehicleRow;
    using S = VehiclesCompanion;
    static const TableMapping mapping{
        vehiclesTable(),
        field("id", &R::id, &S::id),
        field("brand", &R::brand, &S::brand),
        field("model", &R::model, &S::model),
        field("plate", &R::plate, &S::plate),
        field("vin", &R::vin, &S::vin),
        field("year", &R::year, &S::year),
        field("engine", &R::engine, &S::engine),
        field("enginePower", &R::enginePower, &S::enginePower),
        field("searchText", &R::searchText, &S::searchText),
    };
    return mapping;
}

const auto& clientVehicleMapping()
{
    using R = ClientVehicleRow;
    using S = ClientVehiclesCompanion;
    static const TableMapping mapping{
        clientVehiclesTable(),
        field("clientId", &R::clientId, &S::clientId),
        field("vehicleId", &R::vehicleId, &S::vehicleId),
    };
    return mapping;
}

// The number stands before the id because the list follows the table's column order. Moving an
// entry here fails the constructor's check, while reordering members in the record has no effect
// on it.
const auto& orderMapping()
{
    using R = OrderRow;
    using S = OrdersCompanion;
    static const TableMapping mapping{
        ordersTable(),
        field("number", &R::number, &S::number),
        field("id", &R::id, &S::id),
        field("createdAt", &R::createdAt, &S::createdAt),
        field("clientId", &R::clientId, &S::clientId),
        field("vehicleId", &R::vehicleId, &S::vehicleId),
        field("clientName", &R::clientName, &S::clientName),
        field("clientPhone", &R::clientPhone, &S::clientPhone),
        field("clientEmail", &R::clientEmail, &S::clientEmail),
        field("vehicleBrand", &R::vehicleBrand, &S::vehicleBrand),
        field("vehicleModel", &R::vehicleModel, &S::vehicleModel),
        field("vehiclePlate", &R::vehiclePlate, &S::vehiclePlate),
        field("vehicleVin", &R::vehicleVin, &S::vehicleVin),
        field("vehicleYear", &R::vehicleYear, &S::vehicleYear),
        field("vehicleEngine", &R::vehicleEngine, &S::vehicleEngine),
        field("vehicleEnginePower", &R::vehicleEnginePower, &S::vehicleEnginePower),
        field("status", &R::status, &S::status),
        field("closedAt", &R::closedAt, &S::closedAt),
        field("searchText", &R::searchText, &S::searchText),
        field("mileage", &R::mileage, &S::mileage),
        field("note", &R::note, &S::note),
        field("discountPercent", &R::discountPercent, &S::discountPercent),
        field("workDiscountPercent", &R::workDiscountPercent, &S::workDiscountPercent),
        field("vatBasisPoints", &R::vatBasisPoints, &S::vatBasisPoints),
        field("totalGross", &R::totalGross, &S::totalGross),
    };
    return mapping;
}

const auto& orderItemMapping()
{
    using R = OrderItemRow;
    using S = OrderItemsCompanion;
    static const TableMapping mapping{
        orderItemsTable(),
        field("id", &R::id, &S::id),
        field("orderId", &R::orderId, &S::orderId),
        field("position", &R::position, &S::position),
        field("title", &R::title, &S::title),
        field("workGross", &R::workGross, &S::workGross),
        field("partGross", &R::partGross, &S::partGross),
        field("partCostGross", &R::partCostGross, &S::partCostGross),
    };
    return mapping;
}

const auto& servicePackageMapping()
{
    using R = ServicePackageRow;
    using S = ServicePackagesCompanion;
    static const TableMapping mapping{
        servicePackagesTable(),
        field("id", &R::id, &S::id),
        field("name", &R::name, &S::name),
        field("searchName", &R::searchName, &S::searchName),
    };
    return mapping;
}

const auto& servicePackageItemMapping()
{
    using R = ServicePackageItemRow;
    using S = ServicePackageItemsCompanion;
    static const TableMapping mapping{
        servicePackageItemsTable(),
        field("packageId", &R::packageId, &S::packageId),
        field("position", &R::position, &S::position),
        field("title", &R::title, &S::title),
        field("workGross", &R::workGross, &S::workGross),
    };
    return mapping;
}

const auto& seenTourStepMapping()
{
    static const TableMapping mapping{
        seenTourStepsTable(),
        field("stepId", &SeenTourStepRow::stepId, &SeenTourStepsCompanion::stepId),
    };
    return mapping;
}

}  // namespace

// A table's record and value set, both through its description.
#define ZELBRIN_WORKSPACE_ROWS(Row, Set, mapping)                   \
    Row Row::read(const SqlRow& row, const QString& prefix)         \
    {                                                               \
        return mapping().read(row, prefix);                         \
    }                                                               \
    SqlValueSet Set::values() const                                 \
    {                                                               \
        return mapping().values(*this);                             \
    }

// Each line defines one record's read and one value set's values(). They stand after the mapping
// functions because a deduced return type must be known before the function is used.
ZELBRIN_WORKSPACE_ROWS(WorkspaceProfileRow, WorkspaceProfilesCompanion, workspaceProfileMapping)
ZELBRIN_WORKSPACE_ROWS(ClientRow, ClientsCompanion, clientMapping)
ZELBRIN_WORKSPACE_ROWS(VehicleRow, VehiclesCompanion, vehicleMapping)
ZELBRIN_WORKSPACE_ROWS(ClientVehicleRow, ClientVehiclesCompanion, clientVehicleMapping)
ZELBRIN_WORKSPACE_ROWS(OrderRow, OrdersCompanion, orderMapping)
ZELBRIN_WORKSPACE_ROWS(OrderItemRow, OrderItemsCompanion, orderItemMapping)
ZELBRIN_WORKSPACE_ROWS(ServicePackageRow, ServicePackagesCompanion, servicePackageMapping)
ZELBRIN_WORKSPACE_ROWS(ServicePackageItemRow, ServicePackageItemsCompanion, servicePackageItemMapping)
ZELBRIN_WORKSPACE_ROWS(SeenTourStepRow, SeenTourStepsCompanion, seenTourStepMapping)

#undef ZELBRIN_WORKSPACE_ROWS

WorkspaceProfilesCompanion workspaceProfileInsert(QString userName, QString companyName, QString companyAddress)
{
    // Eight of the eleven columns stay absent, id among them, so values() yields three entries.
    WorkspaceProfilesCompanion values;
    values.userName = std::move(userName);
    values.companyName = std::move(companyName);
    values.companyAddress = std::move(companyAddress);
    return values;
}

ClientVehiclesCompanion clientVehicleInsert(QString clientId, QString vehicleId)
{
    ClientVehiclesCompanion values;
    values.clientId = std::move(clientId);
    values.vehicleId = std::move(vehicleId);
    return values;
}
