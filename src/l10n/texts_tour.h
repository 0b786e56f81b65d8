/*
 * Declares the tour's texts as const methods that return QString by value, so a caller may keep a
 * text after this object is gone. The names carry the structure: Section for an area, Title and
 * Body for a step, with the same ending for the two halves of one step. The class is a base to be
 * combined with other text areas over one shared virtual TextArea, not an object to create by
 * itself.
 */
#pragma once

#include "l10n/text_area.h"

// Texts of the guided tour.
class TourTexts : public virtual TextArea {
public:
    // The area a step belongs to.
    [[nodiscard]] QString tourSectionDashboard() const;
    // The area's name is also what tourProgress takes as its first argument.
    [[nodiscard]] QString tourSectionOrders() const;
    [[nodiscard]] QString tourSectionClients() const;
    [[nodiscard]] QString tourSectionVehicles() const;
    [[nodiscard]] QString tourSectionReports() const;
    [[nodiscard]] QString tourSectionSettings() const;
    // Titles of the steps that are not an area's menu step, and the bodies of all.
    [[nodiscard]] QString tourTitleDashboardNewOrder() const;
    [[nodiscard]] QString tourTitleDashboardOpen() const;
    [[nodiscard]] QString tourTitleDashboardMonth() const;
    [[nodiscard]] QString tourTitleOrdersNew() const;
    [[nodiscard]] QString tourTitleOrdersFilter() const;
    [[nodiscard]] QString tourTitleOrdersPackages() const;
    [[nodiscard]] QString tourTitleOrdersList() const;
    // The steps with Order in the singular describe a single order's form; there is no separate
    // area name for them among the six above.
    [[nodiscard]] QString tourTitleOrderRecords() const;
    [[nodiscard]] QString tourTitleOrderItems() const;
    [[nodiscard]] QString tourTitleOrderDetails() const;
    [[nodiscard]] QString tourTitleOrderTotals() const;
    [[nodiscard]] QString tourTitleOrderSave() const;
    [[nodiscard]] QString tourTitleClientsNew() const;
    [[nodiscard]] QString tourTitleClientsSearch() const;
    [[nodiscard]] QString tourTitleClientsList() const;
    [[nodiscard]] QString tourTitleVehiclesNew() const;
    [[nodiscard]] QString tourTitleVehiclesList() const;
    [[nodiscard]] QString tourTitleReportsPeriod() const;
    [[nodiscard]] QString tourTitleReportsGrouping() const;
    [[nodiscard]] QString tourTitleSettingsCompany() const;
    [[nodiscard]] QString tourTitleSettingsDocuments() const;
    [[nodiscard]] QString tourTitleSettingsBackup() const;
    [[nodiscard]] QString tourTitleSettingsAbout() const;
    // Bodies ending in Menu describe a whole area, one for each of the six area names, and have no
    // matching title.
    [[nodiscard]] QString tourBodyDashboardMenu() const;
    [[nodiscard]] QString tourBodyDashboardNewOrder() const;
    [[nodiscard]] QString tourBodyDashboardOpen() const;
    [[nodiscard]] QString tourBodyDashboardMonth() const;
    [[nodiscard]] QString tourBodyOrdersMenu() const;
    [[nodiscard]] QString tourBodyOrdersNew() const;
    [[nodiscard]] QString tourBodyOrdersFilter() const;
    // Alternative to tourBodyOrdersFilter under the same title, tourTitleOrdersFilter. The caller
    // has to choose between the two, as neither method checks whether order states are in use.
    [[nodiscard]] QString tourBodyOrdersFilterWithoutStatuses() const;
    [[nodiscard]] QString tourBodyOrdersPackages() const;
    [[nodiscard]] QString tourBodyOrdersList() const;
    [[nodiscard]] QString tourBodyOrderRecords() const;
    [[nodiscard]] QString tourBodyOrderItems() const;
    [[nodiscard]] QString tourBodyOrderDetails() const;
    [[nodiscard]] QString tourBodyOrderTotals() const;
    [[nodiscard]] QString tourBodyOrderSave() const;
    [[nodiscard]] QString tourBodyClientsMenu() const;
    [[nodiscard]] QString tourBodyClientsNew() const;
    [[nodiscard]] QString tourBodyClientsSearch() const;
    [[nodiscard]] QString tourBodyClientsList() const;
    [[nodiscard]] QString tourBodyVehiclesMenu() const;
    [[nodiscard]] QString tourBodyVehiclesNew() const;
    [[nodiscard]] QString tourBodyVehiclesList() const;
    [[nodiscard]] QString tourBodyReportsMenu() const;
    [[nodiscard]] QString tourBodyReportsPeriod() const;
    [[nodiscard]] QString tourBodyReportsGrouping() const;
    [[nodiscard]] QString tourBodySettingsMenu() const;
    [[nodiscard]] QString tourBodySettingsCompany() const;
    [[nodiscard]] QString tourBodySettingsDocuments() const;
    [[nodiscard]] QString tourBodySettingsBackup() const;
    [[nodiscard]] QString tourBodySettingsAbout() const;

    // The tour card.
    [[nodiscard]] QString tourNews() const;
    // Expects a translated section name and a step counted from one; neither the range of step nor
    // its relation to count is checked.
    [[nodiscard]] QString tourProgress(const QString& section, int step, int count) const;
    [[nodiscard]] QString tourSkip() const;
    [[nodiscard]] QString tourBack() const;
    [[nodiscard]] QString tourNext() const;
    [[nodiscard]] QString tourDone() const;

protected:
    // Protected to allow creation only as the base part of a derived object.
    TourTexts();
    // Protected and non-virtual, so deleting through a TourTexts pointer doesn't compile outside
    // the class family.
    ~TourTexts() = default;
    // Needed for copying a derived class, and closed to others so that this part can't be copied
    // out alone.
    TourTexts(const TourTexts&) = default;
};
