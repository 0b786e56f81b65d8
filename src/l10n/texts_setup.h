/*
 * Declares the wizard's texts as methods of a class that can only serve as a base. Each method
 * returns a finished QString by value and is const, so asking for a text changes nothing in the
 * object. TextArea is a virtual base, which means that a class combining this one with other text
 * areas holds a single TextArea shared by them all.
 */
#pragma once

#include "l10n/text_area.h"

// Texts of the first-run wizard.
class SetupTexts : public virtual TextArea {
public:
    // The wizard's frame.
    [[nodiscard]] QString wizardStepOf(int n, int m, const QString& title) const;
    [[nodiscard]] QString wizardBack() const;

    // The flow: step titles, buttons and the language, start and done steps.
    [[nodiscard]] QString wizardStepLanguage() const;
    [[nodiscard]] QString wizardStepStart() const;
    [[nodiscard]] QString wizardStepWorkspace() const;
    [[nodiscard]] QString wizardStepSettings() const;
    [[nodiscard]] QString wizardNext() const;
    [[nodiscard]] QString wizardPickBackup() const;
    [[nodiscard]] QString wizardChooseOption() const;
    [[nodiscard]] QString wizardStartWork() const;
    [[nodiscard]] QString wizardLanguageNote() const;
    [[nodiscard]] QString wizardLanguageSaveFailed() const;
    [[nodiscard]] QString wizardStartTitle() const;
    [[nodiscard]] QString wizardStartFresh() const;
    [[nodiscard]] QString wizardStartFreshNote() const;
    [[nodiscard]] QString wizardStartRestore() const;
    [[nodiscard]] QString wizardStartRestoreNote() const;
    [[nodiscard]] QString wizardDoneTitle() const;
    // The name is a value to insert, not a key to look up, and it appears in the result unchanged.
    [[nodiscard]] QString wizardDoneWorkshop(const QString& companyName) const;
    [[nodiscard]] QString wizardDoneSettingsFailed() const;
    [[nodiscard]] QString wizardDoneTourNote() const;

    // The workspace step.
    [[nodiscard]] QString wizardWorkspaceTitle() const;
    [[nodiscard]] QString wizardWorkspaceNote() const;
    [[nodiscard]] QString wizardWorkspaceLocalNote() const;

    // The settings step.
    [[nodiscard]] QString wizardCreate() const;
    [[nodiscard]] QString wizardSettingsTitle() const;
    [[nodiscard]] QString wizardSettingsNote() const;
    [[nodiscard]] QString wizardRulesSection() const;
    [[nodiscard]] QString wizardBackupSection() const;
    [[nodiscard]] QString wizardRemind() const;
    [[nodiscard]] QString wizardRemindNote() const;
    [[nodiscard]] QString wizardRemindWhen() const;
    [[nodiscard]] QString wizardEveryMonday() const;
    [[nodiscard]] QString wizardEveryFriday() const;
    [[nodiscard]] QString wizardMonthStart() const;
    [[nodiscard]] QString wizardUpdatesSection() const;
    [[nodiscard]] QString wizardAutoCheck() const;
    [[nodiscard]] QString wizardAutoCheckNote() const;
    [[nodiscard]] QString wizardCreateFailed() const;

protected:
    // Protected, so a SetupTexts can't be created on its own, only as part of a derived class.
    SetupTexts();
    // Not public and not virtual: code outside can't delete an object through a SetupTexts
    // pointer, and ownership has to stay with the derived type.
    ~SetupTexts() = default;
    // Lets a derived class be copied while outside code can't slice out this part. Declaring it
    // also means that no move constructor is generated, so moving a derived object copies this
    // base.
    SetupTexts(const SetupTexts&) = default;
};
