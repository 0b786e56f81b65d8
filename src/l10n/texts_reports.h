/*
 * Declares the getters that label the earnings reports, from the filters through the result
 * messages and summary to the table, cards and date dialog. The getters are const and return a
 * QString by value, so a caller can keep the result without depending on this object. Some labels
 * serve more than one place, as the notes beside them say, so a rewording must fit both. Methods
 * that take values expect them in display form, apart from the two whole numbers.
 */
#pragma once

#include "l10n/text_area.h"

// Texts of the earnings reports.
class ReportTexts : public virtual TextArea {
public:
    // Page frame and filters.
    [[nodiscard]] QString reportsTitle() const;
    // A separate text from reportsTitle: this one says "earnings", the other "reports".
    [[nodiscard]] QString reportsPanelTitle() const;
    [[nodiscard]] QString reportsPeriodCaption() const;  // also the period column
    [[nodiscard]] QString reportsThisMonth() const;
    [[nodiscard]] QString reportsLastMonth() const;
    [[nodiscard]] QString reportsThisYear() const;
    [[nodiscard]] QString reportsPickDates() const;  // also the date dialog's title
    [[nodiscard]] QString reportsGroupingCaption() const;
    [[nodiscard]] QString reportsGroupOrder() const;
    [[nodiscard]] QString reportsGroupDay() const;
    [[nodiscard]] QString reportsGroupWeek() const;
    [[nodiscard]] QString reportsGroupMonth() const;
    [[nodiscard]] QString reportsOrdersCaption() const;
    [[nodiscard]] QString reportsAllOrders() const;
    [[nodiscard]] QString reportsClosedOnly() const;
    [[nodiscard]] QString reportsStatusCaption() const;

    // Result states.
    [[nodiscard]] QString reportsNoStatus() const;
    [[nodiscard]] QString reportsLoadFailed() const;
    [[nodiscard]] QString reportsRetry() const;
    [[nodiscard]] QString reportsNoOrders() const;
    // This note and reportsNoteNet differ only in whether amounts include VAT. The caller must
    // pick the one that matches the figures shown, since neither method checks.
    [[nodiscard]] QString reportsNoteGross() const;
    [[nodiscard]] QString reportsNoteNet() const;
    // The count is placed in the sentence as given. There is no special case for 0, so the caller
    // decides whether the warning is needed.
    [[nodiscard]] QString reportsMissingCost(qint64 count) const;

    // Summary.
    [[nodiscard]] QString reportsRevenue() const;  // also the revenue column and card line
    [[nodiscard]] QString reportsPartsPurchase() const;
    [[nodiscard]] QString reportsEarnedTotal() const;
    [[nodiscard]] QString reportsOrderCount() const;
    [[nodiscard]] QString reportsAverageCheck() const;  // also the average column and card line
    [[nodiscard]] QString reportsWorkTotal() const;
    [[nodiscard]] QString reportsPartsForClient() const;
    [[nodiscard]] QString reportsWorkEarnings() const;
    [[nodiscard]] QString reportsPartsEarnings() const;
    [[nodiscard]] QString reportsAmount(const QString& amount) const;

    // Table and cards.
    [[nodiscard]] QString reportsColumnCount() const;
    [[nodiscard]] QString reportsColumnWork() const;
    [[nodiscard]] QString reportsColumnPartsSold() const;
    [[nodiscard]] QString reportsColumnPartsBought() const;
    [[nodiscard]] QString reportsColumnVat() const;
    [[nodiscard]] QString reportsColumnEarned() const;
    // Kept apart from reportsEarnedTotal although the Polish is identical, because the Russian and
    // Ukrainian wordings differ. Merging the two would change those languages.
    [[nodiscard]] QString reportsCardEarned() const;
    [[nodiscard]] QString reportsTotalsLabel() const;
    [[nodiscard]] QString reportsOrderLine(qint64 number, const QString& client) const;
    [[nodiscard]] QString reportsVehicleLine(const QString& vehicle, const QString& plate) const;
    [[nodiscard]] QString reportsDateRange(const QString& first, const QString& last) const;

    // Date range dialog.
    [[nodiscard]] QString reportsFromDate(const QString& date) const;
    [[nodiscard]] QString reportsToDate(const QString& date) const;
    [[nodiscard]] QString reportsCancel() const;
    [[nodiscard]] QString reportsApply() const;

protected:
    // Protected together with the destructor, so outside code can neither create a bare
    // ReportTexts nor delete an object through a ReportTexts pointer.
    ReportTexts();
    ~ReportTexts() = default;
    // Copying is open to derived classes only, which keeps outside code from slicing a larger
    // object down to this part.
    ReportTexts(const ReportTexts&) = default;
};
