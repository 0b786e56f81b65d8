/*
 * Declares the order wording as one getter per text, grouped by the place where it is shown.
 * Callers never handle translations or placeholders: they call a getter, pass the values it needs
 * and receive a finished QString. The class is a base to be combined with other text classes, and
 * virtual inheritance lets all of them share one TextArea.
 */
#pragma once

#include "l10n/text_area.h"

// Texts of the order editor, its rows and the order document.
class OrderTexts : public virtual TextArea {
public:
    // Statuses, chips and order-list rows.
    [[nodiscard]] QString orderStatusWaiting() const;
    [[nodiscard]] QString orderStatusInProgress() const;
    // Work is finished, but this is a separate status from the archived one below, which locks the
    // order.
    [[nodiscard]] QString orderStatusDone() const;
    [[nodiscard]] QString orderStatusArchived() const;
    // Open and closed are the two states shown in place of the four statuses when those are
    // hidden.
    [[nodiscard]] QString orderStateOpen() const;
    [[nodiscard]] QString orderStateClosed() const;
    [[nodiscard]] QString orderStatusColumnShown() const;
    // Heading for the open or closed state, used when the statuses are hidden.
    [[nodiscard]] QString orderStatusColumnHidden() const;
    [[nodiscard]] QString orderNumberColumn() const;
    // The heading reads "Samochód", so the column is presented as the car and not just its plate.
    [[nodiscard]] QString orderPlateColumn() const;
    [[nodiscard]] QString orderClientColumn() const;
    [[nodiscard]] QString orderDateColumn() const;
    // The heading already names the currency and says gross, so cells need only the figure.
    [[nodiscard]] QString orderAmountColumn() const;
    [[nodiscard]] QString orderRowNumber(qint64 number) const;
    [[nodiscard]] QString orderPrint() const;

    // The order editor.
    [[nodiscard]] QString orderEditorPageTitle() const;
    [[nodiscard]] QString orderLoadFailed() const;
    [[nodiscard]] QString orderRetry() const;
    [[nodiscard]] QString orderSaved() const;
    [[nodiscard]] QString orderFixFields() const;
    // A new client or vehicle clashes with a stored one by phone or number; the user is told to
    // pick the existing record.
    [[nodiscard]] QString orderConflict() const;
    [[nodiscard]] QString orderStorageFailed() const;
    // Advises changing the status, which works only while statuses are visible; otherwise use the
    // next text.
    [[nodiscard]] QString orderLockedWithStatuses() const;
    [[nodiscard]] QString orderLockedWithoutStatuses() const;
    [[nodiscard]] QString orderClosedTitle(qint64 number) const;
    [[nodiscard]] QString orderClosedMessage() const;
    [[nodiscard]] QString orderToList() const;
    [[nodiscard]] QString orderReopened() const;
    [[nodiscard]] QString orderDeleteQuestion(qint64 number) const;
    [[nodiscard]] QString orderDeleteFailed() const;
    [[nodiscard]] QString orderNotChosen() const;
    // Marks a client or vehicle that will be stored along with the order.
    [[nodiscard]] QString orderNewRecord() const;
    [[nodiscard]] QString orderChooseClient() const;
    [[nodiscard]] QString orderChooseVehicle() const;
    [[nodiscard]] QString orderRecordDetails() const;
    [[nodiscard]] QString orderPick() const;
    [[nodiscard]] QString orderChange() const;
    [[nodiscard]] QString orderVin(const QString& vin) const;
    [[nodiscard]] QString orderMileageLabel() const;
    // For mileage that can't be read as a number of kilometres.
    [[nodiscard]] QString orderMileageError() const;
    [[nodiscard]] QString orderCalculation() const;
    [[nodiscard]] QString orderAmountBasis() const;
    [[nodiscard]] QString orderBasisGross() const;
    [[nodiscard]] QString orderBasisNet() const;
    [[nodiscard]] QString orderDetailsSwitch() const;
    [[nodiscard]] QString orderAddItem() const;
    [[nodiscard]] QString orderAddPackage() const;
    // Needs a title that isn't empty; the untitled variant below covers the other case.
    [[nodiscard]] QString orderRemoveItemTitled(const QString& title) const;
    [[nodiscard]] QString orderRemoveItemUntitled() const;
    [[nodiscard]] QString orderNote() const;
    // Tells the user that the note never reaches the document.
    [[nodiscard]] QString orderNoteHint() const;
    [[nodiscard]] QString orderItemTitle() const;
    [[nodiscard]] QString orderItemWorkNet() const;
    [[nodiscard]] QString orderItemWorkGross() const;
    [[nodiscard]] QString orderItemPartNet() const;
    [[nodiscard]] QString orderItemPartGross() const;
    [[nodiscard]] QString orderItemCostNet() const;
    [[nodiscard]] QString orderItemCostGross() const;
    [[nodiscard]] QString orderItemNet() const;
    [[nodiscard]] QString orderItemGross() const;
    [[nodiscard]] QString orderItemSum() const;
    // Takes a formatted amount, unlike the getters that accept a number.
    [[nodiscard]] QString orderItemCardGross(const QString& amount) const;
    [[nodiscard]] QString orderItemRemove() const;
    [[nodiscard]] QString orderItemAmountError() const;
    [[nodiscard]] QString orderNewTitle() const;
    [[nodiscard]] QString orderTitle(qint64 number) const;
    // Expects the date as display text.
    [[nodiscard]] QString orderCreated(const QString& date) const;
    [[nodiscard]] QString orderSave() const;
    [[nodiscard]] QString orderFinish() const;
    [[nodiscard]] QString orderReopen() const;
    [[nodiscard]] QString orderDelete() const;
    [[nodiscard]] QString orderPreferenceFailed() const;
    // Introduces the list of missing steps; the three hints below are its possible endings.
    [[nodiscard]] QString orderFinishHint() const;
    [[nodiscard]] QString orderHintVehicle() const;
    [[nodiscard]] QString orderHintClient() const;
    [[nodiscard]] QString orderHintItem() const;
    [[nodiscard]] QString orderWorkAfterDiscount() const;
    [[nodiscard]] QString orderPartsAfterDiscount() const;
    [[nodiscard]] QString orderTotalNet() const;
    // What is earned on parts, as opposed to the price the client pays for them.
    [[nodiscard]] QString orderPartsEarnings() const;
    [[nodiscard]] QString orderTotalGross() const;
    // Starts with a space, so append it directly to the amount.
    [[nodiscard]] QString orderCurrencySuffix() const;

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
    // Adds the unit itself; pass kilometres.
    [[nodiscard]] QString orderDocumentMileageValue(qint64 mileage) const;
    [[nodiscard]] QString orderDocumentDate() const;
    [[nodiscard]] QString orderDocumentWorkColumn() const;
    [[nodiscard]] QString orderDocumentWorkPriceColumn() const;
    [[nodiscard]] QString orderDocumentPartPriceColumn() const;
    [[nodiscard]] QString orderDocumentNetColumn() const;
    [[nodiscard]] QString orderDocumentGrossColumn() const;
    [[nodiscard]] QString orderDocumentTotalRow() const;
    // Order matters: work first, then parts, both in whole percents.
    [[nodiscard]] QString orderDocumentBothDiscounts(qint64 workPercent, qint64 partsPercent) const;
    [[nodiscard]] QString orderDocumentWorkDiscount(qint64 workPercent) const;
    [[nodiscard]] QString orderDocumentPartsDiscount(qint64 partsPercent) const;
    // Counts from one, with the total second.
    [[nodiscard]] QString orderDocumentPageCounter(int page, int pages) const;

protected:
    // Protected, so the texts can be created only as part of a derived class.
    OrderTexts();
    // Protected to keep outside code from deleting an object through a pointer to this base.
    ~OrderTexts() = default;
    // Copying is likewise left to derived classes. Declaring it removes the implicit default
    // constructor, which is why that one is declared above.
    OrderTexts(const OrderTexts&) = default;
};
