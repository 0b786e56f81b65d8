/*
 * Holds the absolute route paths as shared constants and declares the functions that add ids and
 * names to them. The router registers its top-level routes under these same constants, while the
 * paths below "/orders" repeat segments written out in the router.
 */
#pragma once

#include <QString>

// The route paths and the addresses that screens hand each other as text.
class AppRoutes final {
public:
    AppRoutes() = delete;

    static inline const QString dashboard = QStringLiteral("/dashboard");
    static inline const QString orders = QStringLiteral("/orders");
    // Must stay equal to the orders path plus the child segment "new" in ordersRoute; the same
    // holds for "service-packages" below.
    static inline const QString newOrder = QStringLiteral("/orders/new");
    static inline const QString servicePackages = QStringLiteral("/orders/service-packages");
    static inline const QString clients = QStringLiteral("/clients");
    static inline const QString vehicles = QStringLiteral("/vehicles");
    static inline const QString reports = QStringLiteral("/reports");
    static inline const QString settings = QStringLiteral("/settings");
    static inline const QString setup = QStringLiteral("/setup");
    static inline const QString startupError = QStringLiteral("/startup-error");

    // The ids go in unencoded; the names are query-encoded.
    [[nodiscard]] static QString orderDetails(const QString& orderId);
    // Extends the orderDetails address, just as the print route is a child of the order route.
    [[nodiscard]] static QString orderPrint(const QString& orderId);
    [[nodiscard]] static QString ordersOfClient(const QString& clientId, const QString& recordName);
    [[nodiscard]] static QString ordersOfVehicle(const QString& vehicleId, const QString& recordName);
};
