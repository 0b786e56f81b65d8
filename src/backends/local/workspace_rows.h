/*
 * Holds the plain data types that carry rows out of and into the workspace database. A table has a
 * record, filled by read from a result row, and a value set with the same member names, each
 * wrapped in one more optional, which values() turns into the entries of an insert or a partial
 * update. The types compute nothing from one another, so a derived column such as an order's
 * search text has to be set by the code that writes the row.
 */
#pragma once

#include "backends/local/sql.h"
#include "backends/local/sql_table.h"
#include "features/orders/domain/order.h"
#include "features/settings/domain/workspace_settings.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Row records (one field per column, read from a result row) and value sets (per column
// either absent or a value, for inserts and partial updates) of the nine workspace tables.
//
// read(row, prefix) takes each column under "<prefix>.<column>" when a prefix is given, as
// SqlTable::selectList(prefix) names them in a join. Date-times are whole Unix seconds read
// back as local time; enumerations are stored by name, and an unknown name fails the read.
// In a value set a NULL-able column is an optional of an optional: absent, or a value that
// may itself be null. values() gives the present ones for insertRow/updateRows.

struct WorkspaceProfileRow {
    // Numbers, flags and enumerations have initial values so that a default-constructed record is
    // fully defined and can be compared; read overwrites them.
    qint64 id = 0;
    QString userName;
    QString companyName;
    QString companyAddress;
    qint64 vatBasisPoints = 0;
    // NULL and an empty string are different values here, and the comparison treats them as
    // unequal.
    std::optional<QString> companyPhone;
    QString documentLanguage;
    std::optional<QString> agreementTitle;
    std::optional<QString> agreementText;
    bool showOrderStatuses = false;
    // The value net is just the start of an empty record: read replaces it with the stored one or
    // throws.
    AmountBasis reportAmounts = AmountBasis::net;

    [[nodiscard]] static WorkspaceProfileRow read(const SqlRow& row, const QString& prefix = {});
    friend bool operator==(const WorkspaceProfileRow&, const WorkspaceProfileRow&) = default;
};

// Starts with nothing present, so a caller sets just the members it wants written. The member
// types must stay those of WorkspaceProfileRow with one more optional around them, or the mapping
// does not compile.
struct WorkspaceProfilesCompanion {
    std::optional<qint64> id;
    std::optional<QString> userName;
    std::optional<QString> companyName;
    std::optional<QString> companyAddress;
    std::optional<qint64> vatBasisPoints;
    // Three states: absent, present with NULL, present with a number. Assigning std::nullopt
    // clears the outer optional and so means absent; to store NULL, assign an empty optional text
    // instead.
    std::optional<std::optional<QString>> companyPhone;
    std::optional<QString> documentLanguage;
    std::optional<std::optional<QString>> agreementTitle;
    std::optional<std::optional<QString>> agreementText;
    std::optional<bool> showOrderStatuses;
    std::optional<AmountBasis> reportAmounts;

    // Goes through the same mapping as WorkspaceProfileRow::read, so both directions agree on the
    // columns.
    [[nodiscard]] SqlValueSet values() const;
    friend bool operator==(const WorkspaceProfilesCompanion&, const WorkspaceProfilesCompanion&) = default;
};

struct ClientRow {
    QString id;
    QString name;
    QString phone;
    std::optional<QString> email;
    QString searchText;

    [[nodiscard]] static ClientRow read(const SqlRow& row, const QString& prefix = {});
    friend bool operator==(const ClientRow&, const ClientRow&) = default;
};

struct ClientsCompanion {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<std::optional<QString>> email;
    std::optional<QString> searchText;

    [[nodiscard]] SqlValueSet values() const;
    friend bool operator==(const ClientsCompanion&, const ClientsCompanion&) = default;
};

// The four optional members have optional counterparts in OrderRow, so a vehicle copied into an
// order keeps its missing details missing.
struct VehicleRow {
    QString id;
    QString brand;
    QString model;
    QString plate;
    std::optional<QString> vin;
    std::optional<qint64> year;
    std::optional<QString> engine;
    std::optional<QString> enginePower;
    QString searchText;

    [[nodiscard]] static VehicleRow read(const SqlRow& row, const QString& prefix = {});
    friend bool operator==(const VehicleRow&, const VehicleRow&) = default;
};

struct VehiclesCompanion {
    std::optional<QString> id;
    std::optional<QString> brand;
    std::optional<QString> model;
    std::optional<QString> plate;
    std::optional<std::optional<QString>> vin;
    std::optional<std::optional<qint64>> year;
    std::optional<std::optional<QString>> engine;
    std::optional<std::optional<QString>> enginePower;
    std::optional<QString> searchText;

    [[nodiscard]] SqlValueSet values() const;
    friend bool operator==(const VehiclesCompanion&, const VehiclesCompanion&) = default;
};

// Links a client with a vehicle by their ids and carries nothing else.
struct ClientVehicleRow {
    QString clientId;
    QString vehicleId;

    [[nodiscard]] static ClientVehicleRow read(const SqlRow& row, const QString& prefix = {});
    friend bool operator==(const ClientVehicleRow&, const ClientVehicleRow&) = default;
};

struct ClientVehiclesCompanion {
    std::optional<QString> clientId;
    std::optional<QString> vehicleId;

    [[nodiscard]] SqlValueSet values() const;
    friend bool operator==(const ClientVehiclesCompanion&, const ClientVehiclesCompanion&) = default;
};

// An order holds its own copy of the client's and the vehicle's details beside their ids. Reading
// these details needs no join, and they can differ from the client's or vehicle's present row.
struct OrderRow {
    qint64 number = 0;
    QString id;
    // Kept as whole seconds in the database: a record written with 12:00:00.750 comes back as
    // 12:00:00.000 and compares unequal to the original.
    QDateTime createdAt;
    QString clientId;
    QString vehicleId;
    QString clientName;
    QString clientPhone;
    std::optional<QString> clientEmail;
    QString vehicleBrand;
    QString vehicleModel;
    QString vehiclePlate;
    std::optional<QString> vehicleVin;
    std::optional<qint64> vehicleYear;
    std::optional<QString> vehicleEngine;
    std::optional<QString> vehicleEnginePower;
    OrderStatus status = OrderStatus::waiting;
    // Empty when no closing time is stored; the index orders_by_period_amounts then places the
    // order by its creation time.
    std::optional<QDateTime> closedAt;
    // The upgrade from version 3 builds this from the number, the client's name and phone, and the
    // vehicle's brand, model, plate and VIN. It is stored text, so writing one of those members
    // through a value set does not refresh it.
    QString searchText;
    std::optional<qint64> mileage;
    std::optional<QString> note;
    qint64 discountPercent = 0;
    qint64 workDiscountPercent = 0;
    qint64 vatBasisPoints = 0;
    qint64 totalGross = 0;

    // The prefix has to equal the one given to the select list: with o the id is sought as o.id,
    // which keeps it apart from a client's id in the same joined row.
    [[nodiscard]] static OrderRow read(const SqlRow& row, const QString& prefix = {});
    friend bool operator==(const OrderRow&, const OrderRow&) = default;
};

struct OrdersCompanion {
    std::optional<qint64> number;
    std::optional<QString> id;
    std::optional<QDateTime> createdAt;
    std::optional<QString> clientId;
    std::optional<QString> vehicleId;
    std::optional<QString> clientName;
    std::optional<QString> clientPhone;
    std::optional<std::optional<QString>> clientEmail;
    std::optional<QString> vehicleBrand;
    std::optional<QString> vehicleModel;
    std::optional<QString> vehiclePlate;
    std::optional<std::optional<QString>> vehicleVin;
    std::optional<std::optional<qint64>> vehicleYear;
    std::optional<std::optional<QString>> vehicleEngine;
    std::optional<std::optional<QString>> vehicleEnginePower;
    std::optional<OrderStatus> status;
    // To clear a stored closing time, make this present with an empty inner optional; leaving it
    // absent does not write the column.
    std::optional<std::optional<QDateTime>> closedAt;
    std::optional<QString> searchText;
    std::optional<std::optional<qint64>> mileage;
    std::optional<std::optional<QString>> note;
    std::optional<qint64> discountPercent;
    std::optional<qint64> workDiscountPercent;
    std::optional<qint64> vatBasisPoints;
    std::optional<qint64> totalGross;

    [[nodiscard]] SqlValueSet values() const;
    friend bool operator==(const OrdersCompanion&, const OrdersCompanion&) = default;
};

struct OrderItemRow {
    QString id;
    QString orderId;
    // The place of the item within its order; the index order_items_by_order_amounts sorts by
    // order and then by this number.
    qint64 position = 0;
    QString title;
    qint64 workGross = 0;
    qint64 partGross = 0;
    qint64 partCostGross = 0;

    [[nodiscard]] static OrderItemRow read(const SqlRow& row, const QString& prefix = {});
    friend bool operator==(const OrderItemRow&, const OrderItemRow&) = default;
};

struct OrderItemsCompanion {
    std::optional<QString> id;
    std::optional<QString> orderId;
    std::optional<qint64> position;
    std::optional<QString> title;
    std::optional<qint64> workGross;
    std::optional<qint64> partGross;
    std::optional<qint64> partCostGross;

    [[nodiscard]] SqlValueSet values() const;
    friend bool operator==(const OrderItemsCompanion&, const OrderItemsCompanion&) = default;
};

struct ServicePackageRow {
    QString id;
    QString name;
    QString searchName;

    [[nodiscard]] static ServicePackageRow read(const SqlRow& row, const QString& prefix = {});
    friend bool operator==(const ServicePackageRow&, const ServicePackageRow&) = default;
};

struct ServicePackagesCompanion {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> searchName;

    [[nodiscard]] SqlValueSet values() const;
    friend bool operator==(const ServicePackagesCompanion&, const ServicePackagesCompanion&) = default;
};

// An item has no id of its own: the package id and the position are what place it. Unlike an order
// item, it has an amount for work and none for parts.
struct ServicePackageItemRow {
    QString packageId;
    qint64 position = 0;
    QString title;
    qint64 workGross = 0;

    [[nodiscard]] static ServicePackageItemRow read(const SqlRow& row, const QString& prefix = {});
    friend bool operator==(const ServicePackageItemRow&, const ServicePackageItemRow&) = default;
};

struct ServicePackageItemsCompanion {
    std::optional<QString> packageId;
    std::optional<qint64> position;
    std::optional<QString> title;
    std::optional<qint64> workGross;

    [[nodiscard]] SqlValueSet values() const;
    friend bool operator==(const ServicePackageItemsCompanion&, const ServicePackageItemsCompanion&) = default;
};

// The row holds a single id, so the presence of a step is all that the table records.
struct SeenTourStepRow {
    QString stepId;

    [[nodiscard]] static SeenTourStepRow read(const SqlRow& row, const QString& prefix = {});
    friend bool operator==(const SeenTourStepRow&, const SeenTourStepRow&) = default;
};

struct SeenTourStepsCompanion {
    std::optional<QString> stepId;

    [[nodiscard]] SqlValueSet values() const;
    friend bool operator==(const SeenTourStepsCompanion&, const SeenTourStepsCompanion&) = default;
};

// The profile of a new workspace: the three names, every other column from its default.
[[nodiscard]] WorkspaceProfilesCompanion workspaceProfileInsert(QString userName, QString companyName,
                                                                QString companyAddress);
// Sets both columns of the link, so values() on the result gives a complete row.
[[nodiscard]] ClientVehiclesCompanion clientVehicleInsert(QString clientId, QString vehicleId);
