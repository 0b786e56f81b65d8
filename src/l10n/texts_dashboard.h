/*
 * Declares the dashboard's area of the catalogue, whose accessors look up the language in the
 * virtual TextArea base at each call. Those with parameters insert already formatted text, except
 * for the count.
 */
#pragma once

#include "l10n/text_area.h"

// Texts of the dashboard.
class DashboardTexts : public virtual TextArea {
public:
    [[nodiscard]] QString dashboardTitle() const;
    [[nodiscard]] QString dashboardLoadFailed() const;
    [[nodiscard]] QString dashboardInvitationTitle() const;
    [[nodiscard]] QString dashboardInvitationText() const;
    [[nodiscard]] QString dashboardMetricDone() const;
    [[nodiscard]] QString dashboardMetricInProgress() const;
    [[nodiscard]] QString dashboardMetricWaiting() const;
    [[nodiscard]] QString dashboardMetricOpen() const;
    [[nodiscard]] QString dashboardAllOrders() const;
    // {amount} is a grouped amount.
    [[nodiscard]] QString dashboardDoneValue(const QString& amount) const;
    // Takes the raw number and turns it into digits itself.
    [[nodiscard]] QString dashboardShowGroup(qint64 count) const;
    [[nodiscard]] QString dashboardMonthTitle() const;
    [[nodiscard]] QString dashboardMonthValue(const QString& amount) const;
    // {change} is signed: "+13", "0", "−13".
    [[nodiscard]] QString dashboardMonthChange(const QString& change) const;
    [[nodiscard]] QString dashboardWeekTitle() const;
    // A dash that reads the same in every language, for a figure that cannot be given.
    [[nodiscard]] QString dashboardNoValue() const;

protected:
    // Protected: only a derived catalogue can construct this area.
    DashboardTexts();
    ~DashboardTexts() = default;
    DashboardTexts(const DashboardTexts&) = default;
};
