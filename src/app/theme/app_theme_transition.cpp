/*
 * Drives a theme change from a 0 to 1 animation: start records both ends, and each animation value
 * goes to show, which sets a blended palette and, at the switch, the sheet. Because start reads
 * its starting point from the application, a change can be redirected midway.
 */
#include "app/theme/app_theme_transition.h"

#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"

#include <QApplication>
#include <QVariantAnimation>

AppThemeTransition::AppThemeTransition(QObject* parent)
    : QObject(parent), animation_(new QVariantAnimation(this)), leaving_(appThemeInEffect()),
      target_(appThemeInEffect())
{
    animation_->setDuration(durationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { show(value.toDouble()); });
}

AppThemeTransition::~AppThemeTransition()
{
    if (isRunning()) {
        animation_->stop();
        if (!QCoreApplication::closingDown()) {
            applyAppTheme(target_);
        }
    }
}

bool AppThemeTransition::isRunning() const
{
    return animation_->state() != QAbstractAnimation::Stopped;
}

void AppThemeTransition::start(AppThemeName theme)
{
    // While running, the target is compared: going back to the theme still in effect has to
    // reverse the blend, not return early.
    if (isRunning() ? theme == target_ : theme == appThemeInEffect()) {
        return;
    }
    animation_->stop();
    from_ = QApplication::palette();
    to_ = buildAppQPalette(appPaletteFor(theme));
    leaving_ = appThemeInEffect();
    target_ = theme;
    animation_->start();
}

void AppThemeTransition::show(double progress)
{
    // The last step goes through applyAppTheme, which polishes again if the sheet was set under
    // blended colours.
    if (progress >= 1.0) {
        applyAppTheme(target_);
        return;
    }
    const AppThemeName shown = blendAppPalettes(appPaletteFor(leaving_), &appPaletteFor(target_), progress).theme;
    if (shown != appThemeInEffect()) {
        applyAppThemeSheet(shown);
    }
    QApplication::setPalette(blendQPalettes(from_, to_, progress));
}
