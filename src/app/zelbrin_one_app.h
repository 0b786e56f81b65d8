#pragma once

#include "features/setup/domain/startup_state.h"

#include <QWidget>

#include <memory>
#include <vector>

class AppRouter;
class AppThemeTransition;
class Container;
class QVBoxLayout;
class WindowCloseGuard;

// The root of the screens: puts the chosen theme and language in effect and owns the router,
// which a restart replaces.
class ZelbrinOneApp final : public QWidget {
    Q_OBJECT
public:
    ZelbrinOneApp(Container& container, StartupState startupState, QWidget* parent = nullptr);
    ~ZelbrinOneApp() override;

    [[nodiscard]] AppRouter& router() const { return *router_; }
    [[nodiscard]] int restartCount() const { return restartCount_; }
    [[nodiscard]] AppThemeTransition& themeTransition() const { return *themeTransition_; }
    [[nodiscard]] WindowCloseGuard& closeGuard() const { return *closeGuard_; }

private:
    void restart(const StartupState& state);
    void applyTheme();
    void applyLanguage();
    void reveal(QWidget* widget);

    Container& container_;
    QVBoxLayout* layout_;
    AppThemeTransition* themeTransition_ = nullptr;
    WindowCloseGuard* closeGuard_ = nullptr;
    std::unique_ptr<AppRouter> router_;
    // Routers replaced by a restart, kept until the frame after the swap.
    std::vector<std::unique_ptr<AppRouter>> retired_;
    int restartCount_ = 0;
};
