/*
 * Declares getters that each return one finished QString for the screens handling clients,
 * vehicles, their links and service packages. A screen calls a getter and shows the result.
 * Getters with parameters work the caller's values into the sentence, while the rest return a
 * fixed phrase. The returned string is an independent value, so text already on display does not
 * follow a later language change until the getter is called again. The class derives virtually
 * from TextArea, so an object that combines several such text classes holds a single TextArea.
 */
#pragma once

#include "l10n/text_area.h"

// Texts of the client, vehicle and service-package screens.
class RecordTexts : public virtual TextArea {
public:
    // "{n} usługa", "{n} usługi", "{n} usług" by the plural rule of the language.
    [[nodiscard]] QString servicePackageItemCount(qint64 count) const;

    // Shared by the record forms and pickers.
    [[nodiscard]] QString recordCancel() const;
    // These captions name no particular record type, so rewording one changes it on each form or
    // picker that uses it.
    [[nodiscard]] QString recordSave() const;
    [[nodiscard]] QString recordDelete() const;
    [[nodiscard]] QString recordAdd() const;
    [[nodiscard]] QString recordClose() const;
    [[nodiscard]] QString recordRetry() const;
    [[nodiscard]] QString recordSaveFailed() const;
    [[nodiscard]] QString recordDeleteFailed() const;

    // Clients.
    [[nodiscard]] QString clientsTitle() const;
    [[nodiscard]] QString clientNew() const;
    [[nodiscard]] QString clientsEmpty() const;
    [[nodiscard]] QString clientTitle() const;
    [[nodiscard]] QString clientName() const;
    [[nodiscard]] QString clientPhone() const;
    [[nodiscard]] QString clientOrdersHeading() const;
    [[nodiscard]] QString clientPhoneInvalid() const;
    // The caller passes the name of the client that already has the number. clientUseExisting
    // takes a name too, so a message and the offer to switch can refer to the same client.
    [[nodiscard]] QString clientPhoneTaken(const QString& name) const;
    [[nodiscard]] QString clientUseExisting(const QString& name) const;
    [[nodiscard]] QString clientInUse() const;
    [[nodiscard]] QString clientOrders() const;
    [[nodiscard]] QString clientDeleteQuestion(const QString& name) const;
    [[nodiscard]] QString clientPickerTitle() const;

    // Vehicles.
    [[nodiscard]] QString vehiclesTitle() const;
    [[nodiscard]] QString vehicleNew() const;
    [[nodiscard]] QString vehiclesEmpty() const;
    [[nodiscard]] QString vehicleTitle() const;
    [[nodiscard]] QString vehicleBrand() const;
    [[nodiscard]] QString vehicleModel() const;
    [[nodiscard]] QString vehiclePlate() const;
    [[nodiscard]] QString vehicleVin() const;
    [[nodiscard]] QString vehicleYear() const;
    [[nodiscard]] QString vehicleEngine() const;
    [[nodiscard]] QString vehicleEnginePower() const;
    // VIN, year, engine and engine power have a second label for forms where the field may stay
    // empty. Brand, model and plate have no such variant.
    [[nodiscard]] QString vehicleVinOptional() const;
    [[nodiscard]] QString vehicleYearOptional() const;
    [[nodiscard]] QString vehicleEngineOptional() const;
    [[nodiscard]] QString vehicleEnginePowerOptional() const;
    // The limits come from the caller, so the message can quote the same range that the check
    // used. Both are plain ints, and swapping them would still compile.
    [[nodiscard]] QString vehicleYearInvalid(int min, int max) const;
    [[nodiscard]] QString vehiclePlateTaken(const QString& title) const;
    [[nodiscard]] QString vehicleVinTaken(const QString& title) const;
    [[nodiscard]] QString vehicleUseExisting(const QString& title) const;
    [[nodiscard]] QString vehicleInUse() const;
    [[nodiscard]] QString vehicleOrders() const;
    [[nodiscard]] QString vehicleDeleteQuestion(const QString& title, const QString& plate) const;
    [[nodiscard]] QString vehiclePickerTitle() const;

    // Links between clients and vehicles.
    [[nodiscard]] QString clientVehicles() const;
    [[nodiscard]] QString clientVehiclesEmpty() const;
    [[nodiscard]] QString vehicleClients() const;
    [[nodiscard]] QString vehicleClientsEmpty() const;
    [[nodiscard]] QString linksLoadFailed() const;
    [[nodiscard]] QString linkRemove() const;
    [[nodiscard]] QString linkSaveFailed() const;
    [[nodiscard]] QString linkRemoveTitle() const;
    [[nodiscard]] QString linkRemoveMessage(const QString& label) const;

    // Service packages.
    [[nodiscard]] QString packagesTitle() const;
    [[nodiscard]] QString packageNew() const;
    [[nodiscard]] QString packageEdit() const;
    [[nodiscard]] QString packageAdd() const;
    [[nodiscard]] QString packagesEmpty() const;
    [[nodiscard]] QString packageItemTitle() const;
    [[nodiscard]] QString packageItemWorkGross() const;
    // Takes text rather than a number, so rounding and decimal separators are settled before the
    // call. packageTotal works the same way.
    [[nodiscard]] QString packageAmount(const QString& total) const;
    [[nodiscard]] QString packageFormTitle() const;
    [[nodiscard]] QString packageName() const;
    [[nodiscard]] QString packageNameTaken() const;
    [[nodiscard]] QString packageAmountInvalid() const;
    [[nodiscard]] QString packageItemRemove() const;
    [[nodiscard]] QString packageItemAdd() const;
    [[nodiscard]] QString packageTotal(const QString& sum) const;
    [[nodiscard]] QString packageDeleteQuestion(const QString& name) const;
    [[nodiscard]] QString packagePickerTitle() const;

protected:
    // Protected, so the class serves only as a base and cannot be created on its own.
    RecordTexts();
    ~RecordTexts() = default;
    RecordTexts(const RecordTexts&) = default;
};
