#pragma once

#include "app/page_context.h"
#include "features/setup/domain/first_run_flow.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class SettingsStep;
class WizardFrame;
struct WizardAction;
struct WizardNav;

// The first screen of an installation without a workspace: language, an empty start or a
// restore, the workshop's profile, the first settings and a closing view. One frame for the
// wizard's life; a step's body is made when the step is shown and deleted when it is left.
class FirstRunWizard final : public QWidget {
    Q_OBJECT
public:
    explicit FirstRunWizard(PageContext context, QWidget* parent = nullptr);

    [[nodiscard]] FirstRunFlow& flow() const { return *flow_; }
    [[nodiscard]] WizardFrame* frame() const { return frame_; }

    QCoro::Task<> selectLanguage(QString code);

private:
    void refresh();
    void showStep();
    [[nodiscard]] WizardNav nav() const;
    [[nodiscard]] WizardAction action();

    QCoro::Task<> confirmLanguage();
    QCoro::Task<> restore();

    PageContext context_;
    FirstRunFlow* flow_;
    WizardFrame* frame_;
    std::optional<WizardStep> shown_;
    QPointer<QWidget> body_;
    QPointer<SettingsStep> settingsStep_;
};
