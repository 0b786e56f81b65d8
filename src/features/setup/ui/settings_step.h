#pragma once

#include "core/app_failure.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/setup/domain/first_workspace.h"

#include <QCoroTask>
#include <QWidget>

template <class T>
class AppSegmented;
class AppChoiceField;
class AppLabel;
class Container;
class ErrorBanner;
class QCheckBox;
class SwitchLine;
class WorkRuleFields;

// The wizard's settings step: the first work rules, the backup reminder and the update
// check. "Create" makes the workspace with the draft and then stores these choices. Every
// showing starts from the defaults and the state holders' current values.
class SettingsStep final : public QWidget {
    Q_OBJECT
public:
    SettingsStep(Container& container, WorkspaceProfile draft, QWidget* parent = nullptr);

    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] const FirstSettings& choices() const { return choices_; }

    QCoro::Task<> create();

    // For tests and the screenshots.
    [[nodiscard]] SwitchLine* statusesLine() const;
    [[nodiscard]] AppSegmented<AmountBasis>* amounts() const;
    [[nodiscard]] QCheckBox* reminderBox() const { return reminder_; }
    [[nodiscard]] AppChoiceField* scheduleField() const { return schedule_; }
    [[nodiscard]] QCheckBox* autoCheckBox() const { return autoCheck_; }
    [[nodiscard]] ErrorBanner* createError() const { return error_; }
    void showBusyForScreenshot() { setBusy(true); }
    void showErrorForScreenshot() { setCreateError(true); }

Q_SIGNALS:
    void busyChanged(bool busy);
    // The workspace exists; the step is done.
    void finished(bool hasSettingsError);

private:
    void retranslate();
    void refresh();
    void setBusy(bool busy);
    void setCreateError(bool shown, StorageCause cause = StorageCause::storage);

    Container& container_;
    WorkspaceProfile draft_;
    FirstSettings choices_;
    bool busy_ = false;
    StorageCause createCause_ = StorageCause::storage;

    AppLabel* title_;
    AppLabel* note_;
    AppLabel* rulesSection_;
    WorkRuleFields* rules_;
    AppLabel* backupSection_;
    QCheckBox* reminder_;
    AppLabel* reminderNote_;
    AppChoiceField* schedule_;
    AppLabel* updatesSection_;
    QCheckBox* autoCheck_;
    AppLabel* autoCheckNote_;
    QWidget* errorRow_;
    ErrorBanner* error_;
};
