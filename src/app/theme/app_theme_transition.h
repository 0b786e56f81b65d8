#pragma once

#include "features/settings/domain/appearance.h"

#include <QObject>
#include <QPalette>

class QVariantAnimation;

// Moves the application from the theme shown now to another over 200 ms. Qt's colour roles
// blend on every frame; the AppPalette in effect and the style sheet switch once, half way,
// since re-polishing every widget on every frame would be too slow. The last frame leaves
// exactly what applyAppTheme gives.
class AppThemeTransition final : public QObject {
    Q_OBJECT
public:
    static constexpr int durationMs = 200;

    explicit AppThemeTransition(QObject* parent = nullptr);
    // An unfinished change still ends on its theme.
    ~AppThemeTransition() override;

    AppThemeTransition(const AppThemeTransition&) = delete;
    AppThemeTransition& operator=(const AppThemeTransition&) = delete;

    // Starts from the colours shown at this moment, also in the middle of another change.
    void start(AppThemeName theme);
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] AppThemeName target() const { return target_; }
    // The animation behind the change, so that tests can stop it at a given time.
    [[nodiscard]] QVariantAnimation* animation() const { return animation_; }

private:
    void show(double progress);

    QVariantAnimation* animation_;
    QPalette from_;
    QPalette to_;
    AppThemeName leaving_ = AppThemeName::graphite;
    AppThemeName target_ = AppThemeName::graphite;
};
