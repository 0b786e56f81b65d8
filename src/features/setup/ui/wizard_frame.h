#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class AppLogo;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace wizard_frame_detail {
class StepRow;
class ProgressBar;
class ActionBar;
}  // namespace wizard_frame_detail

// The step list of one moment of the wizard.
struct WizardNav final {
    QStringList stepTitles;
    int currentIndex = 0;
    int furthestIndex = 0;
    // No back button without it.
    std::function<void()> back;
    // No step can be chosen from the list without it.
    std::function<void(int)> stepTap;
};

// The step's main button.
struct WizardAction final {
    QString label;
    // Disabled without it.
    std::function<void()> action;
    // A spinner in place of the label; the button and the back button are disabled.
    bool busy = false;
    // Shown above the buttons unless empty.
    QString hint;
};

// The frame every wizard step is drawn in, for the wizard's whole life and updated in place:
// the step list (a side panel when wide, a header with a progress bar when narrow), the step's
// content, and the action bar with the back and main buttons.
class WizardFrame final : public QWidget {
    Q_OBJECT
public:
    static constexpr int wideFrom = 900;
    static constexpr int stepsPanelWidth = 340;
    static constexpr int contentMaxWidth = 520;

    explicit WizardFrame(QWidget* parent = nullptr);

    void setNav(WizardNav nav);
    void setAction(WizardAction action);
    // Takes the body; the one before is deleted.
    void setBody(QWidget* body);
    // After a change of step, where the step did not take the focus itself: the main button
    // while it can be pressed, else the step's first control. Left alone, the focus of a
    // button that went away or turned off would land on a step row, and Enter there goes back.
    void focusStep();

    [[nodiscard]] const WizardNav& nav() const { return nav_; }
    [[nodiscard]] QWidget* body() const { return body_; }
    [[nodiscard]] bool isWide() const { return wide_; }

    // For tests and the screenshots.
    [[nodiscard]] QPushButton* backButton() const;
    [[nodiscard]] QPushButton* mainButton() const;
    [[nodiscard]] QString headerText() const;
    // The narrow header's bar, from 0 to 1.
    [[nodiscard]] double progress() const;
    [[nodiscard]] bool stepRowTappable(int index) const;
    void tapStepRow(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);
    void rebuildSteps();
    void refreshHeader();

    WizardNav nav_;
    WizardAction action_;
    bool wide_ = true;

    QWidget* stepsPanel_ = nullptr;
    QVBoxLayout* stepRows_ = nullptr;
    std::vector<wizard_frame_detail::StepRow*> rows_;
    QWidget* header_ = nullptr;
    QLabel* headerText_ = nullptr;
    wizard_frame_detail::ProgressBar* headerBar_ = nullptr;
    QScrollArea* content_ = nullptr;
    QVBoxLayout* bodySlot_ = nullptr;
    QWidget* body_ = nullptr;
    wizard_frame_detail::ActionBar* actionBar_ = nullptr;
};
