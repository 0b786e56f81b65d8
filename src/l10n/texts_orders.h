#pragma once

#include "l10n/text_area.h"

// Texts of the order editor, its rows and the order document.
class OrderTexts : public virtual TextArea {
public:
    // Statuses, chips and order-list rows.
    [[nodiscard]] QString orderStatusWaiting() const;
    [[nodiscard]] QString orderStatusInProgress() const;
    [[nodiscard]] QString orderStatusDone() const;
    [[nodiscard]] QString orderStatusArchived() const;
    [[nodiscard]] QString orderStateOpen() const;
    [[nodiscard]] QString orderStateClosed() const;
    [[nodiscard]] QString orderStatusColumnShown() const;
    [[nodiscard]] QString orderStatusColumnHidden() const;
    [[nodiscard]] QString orderNumberColumn() const;
    [[nodiscard]] QString orderPlateColumn() const;
    [[nodiscard]] QString orderClientColumn() const;
    [[nodiscard]] QString orderDateColumn() const;
    [[nodiscard]] QString orderAmountColumn() const;
    [[nodiscard]] QString orderRowNumber(qint64 number) const;
    [[nodiscard]] QString orderPrint() const;

    // The order document.
    [[nodiscard]] QString orderDocumentTitle(qint64 number) const;
    [[nodiscard]] QString orderDocumentClient() const;
    [[nodiscard]] QString orderDocumentVehicle() const;
    [[nodiscard]] QString orderDocumentBrandModel() const;
    [[nodiscard]] QString orderDocumentPlate() const;
    [[nodiscard]] QString orderDocumentVin() const;
    [[nodiscard]] QString orderDocumentYear() const;
    [[nodiscard]] QString orderDocumentEngine() const;
    [[nodiscard]] QString orderDocumentEnginePower() const;
    [[nodiscard]] QString orderDocumentMileage() const;
    [[nodiscard]] QString orderDocumentMileageValue(qint64 mileage) const;
    [[nodiscard]] QString orderDocumentDate() const;
    [[nodiscard]] QString orderDocumentWorkColumn() const;
    [[nodiscard]] QString orderDocumentWorkPriceColumn() const;
    [[nodiscard]] QString orderDocumentPartPriceColumn() const;
    [[nodiscard]] QString orderDocumentNetColumn() const;
    [[nodiscard]] QString orderDocumentGrossColumn() const;
    [[nodiscard]] QString orderDocumentTotalRow() const;
    [[nodiscard]] QString orderDocumentBothDiscounts(qint64 workPercent, qint64 partsPercent) const;
    [[nodiscard]] QString orderDocumentWorkDiscount(qint64 workPercent) const;
    [[nodiscard]] QString orderDocumentPartsDiscount(qint64 partsPercent) const;
    [[nodiscard]] QString orderDocumentPageCounter(int page, int pages) const;

protected:
    OrderTexts();
    ~OrderTexts() = default;
    OrderTexts(const OrderTexts&) = default;
};
