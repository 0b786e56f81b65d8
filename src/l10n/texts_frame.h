#pragma once

#include "l10n/text_area.h"

// Texts of the frame: menus, the branded page and the start-up error page.
class FrameTexts : public virtual TextArea {
public:
    [[nodiscard]] QString menuDashboard() const;
    [[nodiscard]] QString menuOrders() const;
    [[nodiscard]] QString menuClients() const;
    [[nodiscard]] QString menuVehicles() const;
    [[nodiscard]] QString menuReports() const;
    [[nodiscard]] QString menuSettings() const;
    [[nodiscard]] QString workshopNameLoadFailed() const;

    [[nodiscard]] QString brandTagline() const;
    [[nodiscard]] QString brandFeatureOrders() const;
    [[nodiscard]] QString brandFeatureDocuments() const;
    [[nodiscard]] QString brandFeatureEncrypted() const;

    [[nodiscard]] QString startupErrorTitle() const;
    // "…Katalog danych: " followed directly by the path.
    [[nodiscard]] QString startupErrorDataFolder(const QString& path) const;
    [[nodiscard]] QString startupErrorRestore() const;
    // What kept the data from opening, when that is known.
    [[nodiscard]] QString startupErrorKeyCause() const;
    [[nodiscard]] QString startupErrorDamagedCause() const;
    [[nodiscard]] QString startupErrorLockedCause() const;
    // The page shown while start-up opens the data (the keyring may be asking meanwhile).
    [[nodiscard]] QString startupOpeningTitle() const;
    [[nodiscard]] QString startupOpeningKeyring() const;
    // A second start on the same data while the first cannot be brought to the front.
    [[nodiscard]] QString startupAlreadyOpen() const;
    // The message box shown when the program cannot start at all.
    [[nodiscard]] QString startupCrashed() const;

protected:
    FrameTexts();
    ~FrameTexts() = default;
    FrameTexts(const FrameTexts&) = default;
};
