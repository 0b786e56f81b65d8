#pragma once

#include <QList>
#include <QString>

#include <optional>

// Declaration order is the order of every tour.
enum class TourStepId {
    dashboardMenu,
    dashboardNewOrder,
    dashboardOpen,
    dashboardMonth,
    ordersMenu,
    ordersNew,
    ordersFilter,
    ordersPackages,
    ordersList,
    orderRecords,
    orderItems,
    orderDetails,
    orderTotals,
    orderSave,
    clientsMenu,
    clientsNew,
    clientsSearch,
    clientsList,
    vehiclesMenu,
    vehiclesNew,
    vehiclesList,
    reportsMenu,
    reportsPeriod,
    reportsGrouping,
    settingsMenu,
    settingsCompany,
    settingsDocuments,
    settingsBackup,
    settingsAbout,
};

// The stored identifier, persistent in the user's workspace.
[[nodiscard]] QString tourStepIdText(TourStepId step);
// The route of the screen that shows the step's target.
[[nodiscard]] QString tourStepRoute(TourStepId step);
[[nodiscard]] std::optional<TourStepId> tourStepFromIdText(const QString& id);
// All 29, in tour order.
[[nodiscard]] const QList<TourStepId>& allTourSteps();
