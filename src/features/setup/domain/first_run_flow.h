#pragma once

#include "features/profile/domain/workspace_profile.h"

#include <QObject>

#include <optional>

// The wizard's steps in their order; a step's index is its place here.
enum class WizardStep { language, start, workspace, settings, done };

enum class StartChoice { fresh, restore };

// Where the first-run wizard stands. It lives as long as the wizard is shown; nothing of it
// is stored.
class FirstRunFlow final : public QObject {
    Q_OBJECT
public:
    // Steps with a title: every step but done.
    static constexpr int titledSteps = 4;

    using QObject::QObject;

    [[nodiscard]] WizardStep step() const { return step_; }
    // Never moves back.
    [[nodiscard]] WizardStep furthest() const { return furthest_; }
    [[nodiscard]] const std::optional<StartChoice>& startChoice() const { return startChoice_; }
    // The last profile confirmed on the workspace step.
    [[nodiscard]] const std::optional<WorkspaceProfile>& draft() const { return draft_; }
    [[nodiscard]] bool settingsError() const { return settingsError_; }
    [[nodiscard]] bool restoring() const { return restoring_; }
    [[nodiscard]] bool languageError() const { return languageError_; }

    // No way back from the first step, from done, or while a restore runs.
    [[nodiscard]] bool canGoBack() const;
    // Rows of the step list lead nowhere on done or while a restore runs.
    [[nodiscard]] bool canJump() const;

    void goTo(WizardStep step);
    void back();
    // Only to a step reached before.
    void jumpTo(int index);

    void choose(StartChoice choice);
    void setRestoring(bool restoring);
    // Keeps the profile as the draft and moves on to the settings step.
    void confirmProfile(const WorkspaceProfile& profile);
    // The workspace exists; the done view tells whether every setting was stored.
    void finishSettings(bool hasSettingsError);

    // A language is being stored: the error goes until the outcome of this, the latest,
    // save is known. Returns the save's ticket.
    [[nodiscard]] int beginLanguageSave();
    // Only the latest save's outcome counts: an earlier one that fails late must not show
    // an error over a choice stored since.
    void endLanguageSave(int ticket, bool failed);
    void clearLanguageError();

Q_SIGNALS:
    void changed();

private:
    WizardStep step_ = WizardStep::language;
    WizardStep furthest_ = WizardStep::language;
    std::optional<StartChoice> startChoice_;
    std::optional<WorkspaceProfile> draft_;
    bool settingsError_ = false;
    bool restoring_ = false;
    bool languageError_ = false;
    int languageTicket_ = 0;
};

[[nodiscard]] constexpr int stepIndex(WizardStep step)
{
    return static_cast<int>(step);
}
