/*
 * Declares the getters behind the settings page, grouped roughly by tab: workshop profile,
 * documents, application look, work rules, then version checks and the tour. A caller asks for one
 * text at a time and gets a QString of its own. Four of the getters put a caller's string into a
 * sentence, and the others return fixed wording. Because the first-run wizard uses some of the
 * same texts, wording that mentions a place on the settings page would not suit both.
 */
#pragma once

#include "l10n/text_area.h"

// Texts of the settings page, its tabs and the update check. The first-run wizard shares the
// profile fields, the work rules, the automatic update check and the save error.
class SettingsTexts : public virtual TextArea {
public:
    // The getters are const and marked nodiscard: calling one changes nothing in the object, so a
    // call whose result is dropped is a mistake the compiler can warn about.
    [[nodiscard]] QString settingsTitle() const;
    [[nodiscard]] QString settingsTabCompany() const;
    [[nodiscard]] QString settingsTabDocuments() const;
    [[nodiscard]] QString settingsTabApplication() const;
    [[nodiscard]] QString settingsTabBackup() const;
    [[nodiscard]] QString settingsTabAbout() const;
    [[nodiscard]] QString profileUserName() const;
    [[nodiscard]] QString profileCompanyName() const;
    [[nodiscard]] QString profileAddress() const;
    [[nodiscard]] QString profileLoadFailed() const;
    [[nodiscard]] QString profilePhoneLabel() const;
    [[nodiscard]] QString profilePhoneHelp() const;
    [[nodiscard]] QString profileVatLabel() const;
    [[nodiscard]] QString profileVatHelp() const;
    [[nodiscard]] QString profileVatInvalid() const;
    // A general save error that mentions disk space. The language, look, work rule and automatic
    // check choices have errors of their own, and all of these except the work rule one warn that
    // the choice may be lost after a restart.
    [[nodiscard]] QString settingsSaveFailed() const;
    [[nodiscard]] QString settingsSave() const;
    [[nodiscard]] QString settingsSaved() const;
    [[nodiscard]] QString documentLanguageLabel() const;
    [[nodiscard]] QString documentLanguageHelp() const;
    [[nodiscard]] QString documentsNote() const;
    [[nodiscard]] QString agreementTitleLabel() const;
    [[nodiscard]] QString agreementTextLabel() const;
    [[nodiscard]] QString agreementTextHelp() const;
    [[nodiscard]] QString agreementRestoreDefault() const;
    [[nodiscard]] QString appLanguageLabel() const;
    [[nodiscard]] QString appLanguageSaveFailed() const;
    [[nodiscard]] QString themeLabel() const;
    [[nodiscard]] QString themeGraphite() const;
    [[nodiscard]] QString themeNavy() const;
    [[nodiscard]] QString themeNight() const;
    [[nodiscard]] QString menuPlacementLabel() const;
    [[nodiscard]] QString menuPlacementSide() const;
    [[nodiscard]] QString menuPlacementTop() const;
    [[nodiscard]] QString lookSaveFailed() const;
    [[nodiscard]] QString workRulesHeading() const;
    [[nodiscard]] QString workRulesLoadFailed() const;
    [[nodiscard]] QString showOrderStatuses() const;
    [[nodiscard]] QString showOrderStatusesSubtitle() const;
    [[nodiscard]] QString reportAmountsLabel() const;
    [[nodiscard]] QString reportAmountsNet() const;
    [[nodiscard]] QString reportAmountsGross() const;
    [[nodiscard]] QString reportAmountsNote() const;
    [[nodiscard]] QString workRuleSaveFailed() const;
    // Takes the version as display text, with no parsing or comparison. Deciding whether a version
    // is newer happens before updateAvailable is called.
    [[nodiscard]] QString aboutVersion(const QString& label) const;
    [[nodiscard]] QString aboutNeverChecked() const;
    [[nodiscard]] QString aboutLastChecked(const QString& lastCheckedAt) const;
    [[nodiscard]] QString updateAvailable(const QString& label) const;
    [[nodiscard]] QString checkForUpdates() const;
    [[nodiscard]] QString updateNow() const;
    [[nodiscard]] QString upToDate() const;
    [[nodiscard]] QString downloadPageOpened() const;
    [[nodiscard]] QString updateCheckFailed() const;
    [[nodiscard]] QString browserOpenFailed(const QString& downloadPage) const;
    [[nodiscard]] QString autoCheckUpdates() const;
    [[nodiscard]] QString autoCheckUpdatesSubtitle() const;
    [[nodiscard]] QString autoCheckSaveFailed() const;
    [[nodiscard]] QString tourButton() const;
    [[nodiscard]] QString tourBlocked() const;
    [[nodiscard]] QString updateBannerDetails() const;

protected:
    // Only a derived class can run this constructor. That class, if it is the most derived one,
    // also constructs the shared TextArea.
    SettingsTexts();
    ~SettingsTexts() = default;
    // Declaring the copy constructor means no move constructor is generated, so moving a derived
    // object copies this part.
    SettingsTexts(const SettingsTexts&) = default;
};
