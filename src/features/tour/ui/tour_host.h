#pragma once

#include "app/pass_through.h"
#include "core/container.h"
#include "features/tour/domain/tour_controller.h"

#include <QCoroTask>
#include <QPointer>

class AppRouter;
class TourOverlay;
class TourStep;

// Whether a new shell starts the steps not shown yet. The program turns it on; a test of
// another screen leaves it off, so no tour walks over that screen.
struct TourAutoStart final {
    bool enabled = false;
};

inline const Provider<TourAutoStart> tourAutoStartProvider{
    "tourAutoStartProvider", [](Container&) { return std::make_shared<TourAutoStart>(); }};

// Turns the automatic start on.
void bindTourStart(Container& container);

// Stands around the shell: after its first show it starts the steps not shown yet, and on
// every change of the tour it goes to the step's screen, waits for the step's marker and
// highlights it.
class TourHost final : public PassThrough {
    Q_OBJECT
public:
    TourHost(Container& container, AppRouter& router, QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] TourOverlay* overlay() const { return overlay_; }
    // The step's marker that is on the screen under this host, or null; markers of hidden
    // branches and of rows being replaced never answer.
    [[nodiscard]] TourStep* target(TourStepId step) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void stateChanged();
    QCoro::Task<> showStep(TourStatePtr state);
    [[nodiscard]] bool isCurrent(const TourStatePtr& state) const;
    void closeOrderForm();
    void scrollIntoView(QWidget* target) const;

    Container& container_;
    AppRouter& router_;
    TourController& controller_;
    TourOverlay* overlay_;
    bool shownOnce_ = false;
};
