#include "backends/local/workspace_rows.h"

#include "backends/local/workspace_tables.h"
#include "core/enum_names.h"

namespace {

QString columnName(const QString& prefix, const char* column)
{
    return prefix.isEmpty() ? QString::fromLatin1(column) : prefix + QLatin1Char('.') + QLatin1String(column);
}

QDateTime timeFromSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds);
}

std::optional<QDateTime> optionalTime(const std::optional<qint64>& seconds)
{
    if (!seconds) {
        return std::nullopt;
    }
    return timeFromSeconds(*seconds);
}

template <class E>
E enumFromRow(const SqlRow& row, const QString& name)
{
    const auto value = enumFromName<E>(row.text(name));
    if (!value) {
        throw SqlError(QStringLiteral("Unknown name in column %1").arg(name));
    }
    return *value;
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

SqlValue toSql(OrderStatus value)
{
    return enumName(value);
}

SqlValue toSql(AmountBasis value)
{
    return enumName(value);
}

template <class T>
SqlValue toSql(const std::optional<T>& value)
{
    return value ? toSql(*value) : SqlValue();
}

template <class T>
void setIfPresent(SqlValueSet& values, const char* field, const std::optional<T>& value)
{
    if (value) {
        values.set(QString::fromLatin1(field), toSql(*value));
    }
}

}  // namespace

WorkspaceProfileRow WorkspaceProfileRow::read(const SqlRow& row, const QString& prefix)
{
    WorkspaceProfileRow result;
    result.id = row.integer(columnName(prefix, "id"));
    result.userName = row.text(columnName(prefix, "user_name"));
    result.companyName = row.text(columnName(prefix, "company_name"));
    result.companyAddress = row.text(columnName(prefix, "company_address"));
    result.vatBasisPoints = row.integer(columnName(prefix, "vat_basis_points"));
    result.companyPhone = row.optionalText(columnName(prefix, "company_phone"));
    result.documentLanguage = row.text(columnName(prefix, "document_language"));
    result.agreementTitle = row.optionalText(columnName(prefix, "agreement_title"));
    result.agreementText = row.optionalText(columnName(prefix, "agreement_text"));
    result.showOrderStatuses = row.boolean(columnName(prefix, "show_order_statuses"));
    result.reportAmounts = enumFromRow<AmountBasis>(row, columnName(prefix, "report_amounts"));
    return result;
}

SqlValueSet WorkspaceProfilesCompanion::values() const
{
    SqlValueSet values;
    setIfPresent(values, "id", id);
    setIfPresent(values, "userName", userName);
    setIfPresent(values, "companyName", companyName);
    setIfPresent(values, "companyAddress", companyAddress);
    setIfPresent(values, "vatBasisPoints", vatBasisPoints);
    setIfPresent(values, "companyPhone", companyPhone);
    setIfPresent(values, "documentLanguage", documentLanguage);
    setIfPresent(values, "agreementTitle", agreementTitle);
    setIfPresent(values, "agreementText", agreementText);
    setIfPresent(values, "showOrderStatuses", showOrderStatuses);
    setIfPresent(values, "reportAmounts", reportAmounts);
    return values;
}

ClientRow ClientRow::read(const SqlRow& row, const QString& prefix)
{
    ClientRow result;
    result.id = row.text(columnName(prefix, "id"));
    result.name = row.text(columnName(prefix, "name"));
    result.phone = row.text(columnName(prefix, "phone"));
    result.email = row.optionalText(columnName(prefix, "email"));
    result.searchText = row.text(columnName(prefix, "search_text"));
    return result;
}

SqlValueSet ClientsCompanion::values() const
{
    SqlValueSet values;
    setIfPresent(values, "id", id);
    setIfPresent(values, "name", name);
    setIfPresent(values, "phone", phone);
    setIfPresent(values, "email", email);
    setIfPresent(values, "searchText", searchText);
    return values;
}

VehicleRow VehicleRow::read(const SqlRow& row, const QString& prefix)
{
    VehicleRow result;
    result.id = row.text(columnName(prefix, "id"));
    result.brand = row.text(columnName(prefix, "brand"));
    result.model = row.text(columnName(prefix, "model"));
    result.plate = row.text(columnName(prefix, "plate"));
    result.vin = row.optionalText(columnName(prefix, "vin"));
    result.year = row.optionalInteger(columnName(prefix, "year"));
    result.engine = row.optionalText(columnName(prefix, "engine"));
    result.enginePower = row.optionalText(columnName(prefix, "engine_power"));
    result.searchText = row.text(columnName(prefix, "search_text"));
    return result;
}

SqlValueSet VehiclesCompanion::values() const
{
    SqlValueSet values;
    setIfPresent(values, "id", id);
    setIfPresent(values, "brand", brand);
    setIfPresent(values, "model", model);
    setIfPresent(values, "plate", plate);
    setIfPresent(values, "vin", vin);
    setIfPresent(values, "year", year);
    setIfPresent(values, "engine", engine);
    setIfPresent(values, "enginePower", enginePower);
    setIfPresent(values, "searchText", searchText);
    return values;
}

ClientVehicleRow ClientVehicleRow::read(const SqlRow& row, const QString& prefix)
{
    ClientVehicleRow result;
    result.clientId = row.text(columnName(prefix, "client_id"));
    result.vehicleId = row.text(columnName(prefix, "vehicle_id"));
    return result;
}

SqlValueSet ClientVehiclesCompanion::values() const
{
    SqlValueSet values;
    setIfPresent(values, "clientId", clientId);
    setIfPresent(values, "vehicleId", vehicleId);
    return values;
}

OrderRow OrderRow::read(const SqlRow& row, const QString& prefix)
{
    OrderRow result;
    result.number = row.integer(columnName(prefix, "number"));
    result.id = row.text(columnName(prefix, "id"));
    result.createdAt = timeFromSeconds(row.integer(columnName(prefix, "created_at")));
    result.clientId = row.text(columnName(prefix, "client_id"));
    result.vehicleId = row.text(columnName(prefix, "vehicle_id"));
    result.clientName = row.text(columnName(prefix, "client_name"));
    result.clientPhone = row.text(columnName(prefix, "client_phone"));
    result.clientEmail = row.optionalText(columnName(prefix, "client_email"));
    result.vehicleBrand = row.text(columnName(prefix, "vehicle_brand"));
    result.vehicleModel = row.text(columnName(prefix, "vehicle_model"));
    result.vehiclePlate = row.text(columnName(prefix, "vehicle_plate"));
    result.vehicleVin = row.optionalText(columnName(prefix, "vehicle_vin"));
    result.vehicleYear = row.optionalInteger(columnName(prefix, "vehicle_year"));
    result.vehicleEngine = row.optionalText(columnName(prefix, "vehicle_engine"));
    result.vehicleEnginePower = row.optionalText(columnName(prefix, "vehicle_engine_power"));
    result.status = enumFromRow<OrderStatus>(row, columnName(prefix, "status"));
    result.closedAt = optionalTime(row.optionalInteger(columnName(prefix, "closed_at")));
    result.searchText = row.text(columnName(prefix, "search_text"));
    result.mileage = row.optionalInteger(columnName(prefix, "mileage"));
    result.note = row.optionalText(columnName(prefix, "note"));
    result.discountPercent = row.integer(columnName(prefix, "discount_percent"));
    result.workDiscountPercent = row.integer(columnName(prefix, "work_discount_percent"));
    result.vatBasisPoints = row.integer(columnName(prefix, "vat_basis_points"));
    result.totalGross = row.integer(columnName(prefix, "total_gross"));
    return result;
}

SqlValueSet OrdersCompanion::values() const
{
    SqlValueSet values;
    setIfPresent(values, "number", number);
    setIfPresent(values, "id", id);
    setIfPresent(values, "createdAt", createdAt);
    setIfPresent(values, "clientId", clientId);
    setIfPresent(values, "vehicleId", vehicleId);
    setIfPresent(values, "clientName", clientName);
    setIfPresent(values, "clientPhone", clientPhone);
    setIfPresent(values, "clientEmail", clientEmail);
    setIfPresent(values, "vehicleBrand", vehicleBrand);
    setIfPresent(values, "vehicleModel", vehicleModel);
    setIfPresent(values, "vehiclePlate", vehiclePlate);
    setIfPresent(values, "vehicleVin", vehicleVin);
    setIfPresent(values, "vehicleYear", vehicleYear);
    setIfPresent(values, "vehicleEngine", vehicleEngine);
    setIfPresent(values, "vehicleEnginePower", vehicleEnginePower);
    setIfPresent(values, "status", status);
    setIfPresent(values, "closedAt", closedAt);
    setIfPresent(values, "searchText", searchText);
    setIfPresent(values, "mileage", mileage);
    setIfPresent(values, "note", note);
    setIfPresent(values, "discountPercent", discountPercent);
    setIfPresent(values, "workDiscountPercent", workDiscountPercent);
    setIfPresent(values, "vatBasisPoints", vatBasisPoints);
    setIfPresent(values, "totalGross", totalGross);
    return values;
}

OrderItemRow OrderItemRow::read(const SqlRow& row, const QString& prefix)
{
    OrderItemRow result;
    result.id = row.text(columnName(prefix, "id"));
    result.orderId = row.text(columnName(prefix, "order_id"));
    result.position = row.integer(columnName(prefix, "position"));
    result.title = row.text(columnName(prefix, "title"));
    result.workGross = row.integer(columnName(prefix, "work_gross"));
    result.partGross = row.integer(columnName(prefix, "part_gross"));
    result.partCostGross = row.integer(columnName(prefix, "part_cost_gross"));
    return result;
}

SqlValueSet OrderItemsCompanion::values() const
{
    SqlValueSet values;
    setIfPresent(values, "id", id);
    setIfPresent(values, "orderId", orderId);
    setIfPresent(values, "position", position);
    setIfPresent(values, "title", title);
    setIfPresent(values, "workGross", workGross);
    setIfPresent(values, "partGross", partGross);
    setIfPresent(values, "partCostGross", partCostGross);
    return values;
}

ServicePackageRow ServicePackageRow::read(const SqlRow& row, const QString& prefix)
{
    ServicePackageRow result;
    result.id = row.text(columnName(prefix, "id"));
    result.name = row.text(columnName(prefix, "name"));
    result.searchName = row.text(columnName(prefix, "search_name"));
    return result;
}

SqlValueSet ServicePackagesCompanion::values() const
{
    SqlValueSet values;
    setIfPresent(values, "id", id);
    setIfPresent(values, "name", name);
    setIfPresent(values, "searchName", searchName);
    return values;
}

ServicePackageItemRow ServicePackageItemRow::read(const SqlRow& row, const QString& prefix)
{
    ServicePackageItemRow result;
    result.packageId = row.text(columnName(prefix, "package_id"));
    result.position = row.integer(columnName(prefix, "position"));
    result.title = row.text(columnName(prefix, "title"));
    result.workGross = row.integer(columnName(prefix, "work_gross"));
    return result;
}

SqlValueSet ServicePackageItemsCompanion::values() const
{
    SqlValueSet values;
    setIfPresent(values, "packageId", packageId);
    setIfPresent(values, "position", position);
    setIfPresent(values, "title", title);
    setIfPresent(values, "workGross", workGross);
    return values;
}

SeenTourStepRow SeenTourStepRow::read(const SqlRow& row, const QString& prefix)
{
    SeenTourStepRow result;
    result.stepId = row.text(columnName(prefix, "step_id"));
    return result;
}

SqlValueSet SeenTourStepsCompanion::values() const
{
    SqlValueSet values;
    setIfPresent(values, "stepId", stepId);
    return values;
}

WorkspaceProfilesCompanion workspaceProfileInsert(QString userName, QString companyName, QString companyAddress)
{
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
