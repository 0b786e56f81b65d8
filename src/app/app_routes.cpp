/*
 * Puts together the addresses that carry an id: order ids become path segments, while client and
 * vehicle ids become filters in the query of the orders list.
 */
#include "app/app_routes.h"

#include "app/location.h"

namespace {

// Encodes both values, so "&" or "=" inside them cannot split the query: clientId, "7" and "Ann
// Lee" give "/orders?clientId=7&recordName=Ann+Lee".
QString ordersOf(const QString& parameter, const QString& id, const QString& recordName)
{
    return AppRoutes::orders + QLatin1Char('?') + parameter + QLatin1Char('=') + encodeQueryComponent(id) +
           QStringLiteral("&recordName=") + encodeQueryComponent(recordName);
}

}  // namespace

QString AppRoutes::orderDetails(const QString& orderId)
{
    return orders + QLatin1Char('/') + orderId;
}

QString AppRoutes::orderPrint(const QString& orderId)
{
    return orderDetails(orderId) + QStringLiteral("/print");
}

QString AppRoutes::ordersOfClient(const QString& clientId, const QString& recordName)
{
    return ordersOf(QStringLiteral("clientId"), clientId, recordName);
}

QString AppRoutes::ordersOfVehicle(const QString& vehicleId, const QString& recordName)
{
    return ordersOf(QStringLiteral("vehicleId"), vehicleId, recordName);
}
