/*
 * Keeps the wizard's position and answers, and announces changes through one signal without
 * arguments, after which listeners read the accessors again. The moves end in goTo, which accepts
 * any step unchecked; back and jumpTo put their guards in front of it.
 */
#include "features/setup/domain/first_run_flow.h"

bool FirstRunFlow::canGoBack() const
{
    return step_ != WizardStep::language && step_ != WizardStep::done && !restoring_;
}

bool FirstRunFlow::canJump() const
{
    return step_ != WizardStep::done && !restoring_;
}

void FirstRunFlow::goTo(WizardStep step)
{
    step_ = step;
    if (stepIndex(step) > stepIndex(furthest_)) {
        furthest_ = step;
    }
    Q_EMIT changed();
}

void FirstRunFlow::back()
{
    if (canGoBack()) {
        // From settings, index 3, this leads to workspace, index 2; canGoBack rules out index 0.
        goTo(static_cast<WizardStep>(stepIndex(step_) - 1));
    }
}

void FirstRunFlow::jumpTo(int index)
{
    if (canJump() && index >= 0 && index <= stepIndex(furthest_) && index < titledSteps) {
        goTo(static_cast<WizardStep>(index));
    }
}

void FirstRunFlow::choose(StartChoice choice)
{
    startChoice_ = choice;
    Q_EMIT changed();
}

void FirstRunFlow::setRestoring(bool restoring)
{
    restoring_ = restoring;
    Q_EMIT changed();
}

void FirstRunFlow::confirmProfile(const WorkspaceProfile& profile)
{
    // Stored before the move, because listeners to changed may build the settings step from the
    // draft.
    draft_ = profile;
    goTo(WizardStep::settings);
}

void FirstRunFlow::finishSettings(bool hasSettingsError)
{
    settingsError_ = hasSettingsError;
    goTo(WizardStep::done);
}

int FirstRunFlow::beginLanguageSave()
{
    clearLanguageError();
    return ++languageTicket_;
}

void FirstRunFlow::endLanguageSave(int ticket, bool failed)
{
    // With saves 1 and 2 begun, the outcome of ticket 1 is dropped.
    if (ticket != languageTicket_ || languageError_ == failed) {
        return;
    }
    languageError_ = failed;
    Q_EMIT changed();
}

void FirstRunFlow::clearLanguageError()
{
    if (languageError_) {
        languageError_ = false;
        Q_EMIT changed();
    }
}
