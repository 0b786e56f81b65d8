/*
 * Maps a tour step to the three texts of its card, taken from the localization catalogue passed
 * in. It keeps no state, so the same catalogue, step and flag select the same texts. The flag
 * reaches the card from TourHost, which reads it from a provider and hands it to the overlay when
 * a step is highlighted. Only the orders filter step looks at it.
 */
#include "features/tour/ui/tour_step_text.h"

#include "l10n/app_localizations.h"

TourStepText tourStepText(const AppLocalizations& texts, TourStepId step, bool orderStatusesShown)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point at
    // a step added to the enum without texts here.
    switch (step) {
    // The braces fill TourStepText in its declared order: section, body, title. All three are
    // strings, so a swapped pair would still compile and show up only on the card. The menu steps
    // have no title of their own and repeat the section name as the title.
    case TourStepId::dashboardMenu:
        return {texts.tourSectionDashboard(), texts.tourBodyDashboardMenu(), texts.tourSectionDashboard()};
    case TourStepId::dashboardNewOrder:
        return {texts.tourSectionDashboard(), texts.tourBodyDashboardNewOrder(), texts.tourTitleDashboardNewOrder()};
    case TourStepId::dashboardOpen:
        return {texts.tourSectionDashboard(), texts.tourBodyDashboardOpen(), texts.tourTitleDashboardOpen()};
    case TourStepId::dashboardMonth:
        return {texts.tourSectionDashboard(), texts.tourBodyDashboardMonth(), texts.tourTitleDashboardMonth()};
    case TourStepId::ordersMenu:
        return {texts.tourSectionOrders(), texts.tourBodyOrdersMenu(), texts.tourSectionOrders()};
    case TourStepId::ordersNew:
        return {texts.tourSectionOrders(), texts.tourBodyOrdersNew(), texts.tourTitleOrdersNew()};
    // The body must match the choices the page offers: with the flag off it takes the text written
    // for orders without statuses. Section and title are the same either way.
    case TourStepId::ordersFilter:
        return {texts.tourSectionOrders(),
                orderStatusesShown ? texts.tourBodyOrdersFilter() : texts.tourBodyOrdersFilterWithoutStatuses(),
                texts.tourTitleOrdersFilter()};
    case TourStepId::ordersPackages:
        return {texts.tourSectionOrders(), texts.tourBodyOrdersPackages(), texts.tourTitleOrdersPackages()};
    case TourStepId::ordersList:
        return {texts.tourSectionOrders(), texts.tourBodyOrdersList(), texts.tourTitleOrdersList()};
    // The steps from here to orderSave have names of their own but still belong to the orders
    // section.
    case TourStepId::orderRecords:
        return {texts.tourSectionOrders(), texts.tourBodyOrderRecords(), texts.tourTitleOrderRecords()};
    case TourStepId::orderItems:
        return {texts.tourSectionOrders(), texts.tourBodyOrderItems(), texts.tourTitleOrderItems()};
    case TourStepId::orderDetails:
        return {texts.tourSectionOrders(), texts.tourBodyOrderDetails(), texts.tourTitleOrderDetails()};
    case TourStepId::orderTotals:
        return {texts.tourSectionOrders(), texts.tourBodyOrderTotals(), texts.tourTitleOrderTotals()};
    case TourStepId::orderSave:
        return {texts.tourSectionOrders(), texts.tourBodyOrderSave(), texts.tourTitleOrderSave()};
    case TourStepId::clientsMenu:
        return {texts.tourSectionClients(), texts.tourBodyClientsMenu(), texts.tourSectionClients()};
    case TourStepId::clientsNew:
        return {texts.tourSectionClients(), texts.tourBodyClientsNew(), texts.tourTitleClientsNew()};
    case TourStepId::clientsSearch:
        return {texts.tourSectionClients(), texts.tourBodyClientsSearch(), texts.tourTitleClientsSearch()};
    case TourStepId::clientsList:
        return {texts.tourSectionClients(), texts.tourBodyClientsList(), texts.tourTitleClientsList()};
    case TourStepId::vehiclesMenu:
        return {texts.tourSectionVehicles(), texts.tourBodyVehiclesMenu(), texts.tourSectionVehicles()};
    case TourStepId::vehiclesNew:
        return {texts.tourSectionVehicles(), texts.tourBodyVehiclesNew(), texts.tourTitleVehiclesNew()};
    case TourStepId::vehiclesList:
        return {texts.tourSectionVehicles(), texts.tourBodyVehiclesList(), texts.tourTitleVehiclesList()};
    case TourStepId::reportsMenu:
        return {texts.tourSectionReports(), texts.tourBodyReportsMenu(), texts.tourSectionReports()};
    case TourStepId::reportsPeriod:
        return {texts.tourSectionReports(), texts.tourBodyReportsPeriod(), texts.tourTitleReportsPeriod()};
    case TourStepId::reportsGrouping:
        return {texts.tourSectionReports(), texts.tourBodyReportsGrouping(), texts.tourTitleReportsGrouping()};
    case TourStepId::settingsMenu:
        return {texts.tourSectionSettings(), texts.tourBodySettingsMenu(), texts.tourSectionSettings()};
    case TourStepId::settingsCompany:
        return {texts.tourSectionSettings(), texts.tourBodySettingsCompany(), texts.tourTitleSettingsCompany()};
    case TourStepId::settingsDocuments:
        return {texts.tourSectionSettings(), texts.tourBodySettingsDocuments(), texts.tourTitleSettingsDocuments()};
    case TourStepId::settingsBackup:
        return {texts.tourSectionSettings(), texts.tourBodySettingsBackup(), texts.tourTitleSettingsBackup()};
    case TourStepId::settingsAbout:
        return {texts.tourSectionSettings(), texts.tourBodySettingsAbout(), texts.tourTitleSettingsAbout()};
    }
    // Reached only for a value that matches no case. The result is three empty strings rather than
    // an error.
    return {};
}
