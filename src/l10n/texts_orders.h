#pragma once

#include "l10n/text_area.h"

// Texts of the order editor, its rows and the order document.
class OrderTexts : public virtual TextArea {
public:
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
