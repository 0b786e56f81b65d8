/*
 * The root widget follows three providers: a changed appearance animates to the new theme, a
 * changed locale applies other localizations, and a restart swaps the router and its view within
 * the running process. It also gives the close guard a way to bring the section of an asking
 * widget into view. The constructor puts theme and language in effect before it creates the
 * router, so the first screens are built under both.
 */
#include "app/zelbrin_one_app.h"

#include "app/app_router.h"
#include "app/router.h"
#include "app/theme/app_theme.h"
#include "app/theme/app_theme_transition.h"
#include "app/window_close_guard.h"
#include "core/container.h"
#include "features/orders/domain/unsaved_order_form.h"
#include "features/settings/domain/appearance.h"
#include "features/settings/domain/language_preference.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/setup/domain/app_restart.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QTimer>
#include <QVBoxLayout>

ZelbrinOneApp::ZelbrinOneApp(Container& container, StartupState startupState, QWidget* parent)
    : QWidget(parent), container_(container), layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("zelbrinOneApp"));
    setWindowTitle(QStringLiteral("Zelbrin One"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    connect(&container_.read(appearanceProvider), &AppearanceNotifier::changed, this, &ZelbrinOneApp::applyTheme);
    connect(&container_.read(selectedLocaleProvider), &SelectedLocale::changed, this,
            &ZelbrinOneApp::applyLanguage);
    connect(&container_.read(appRestartProvider), &AppRestart::changed, this, &ZelbrinOneApp::restart);
    // The first theme is put in effect at once; later changes are animated.
    applyAppTheme(container_.read(appearanceProvider).state().theme);
    themeTransition_ = new AppThemeTransition(this);
    applyLanguage();

    router_ = createAppRouter(startupState, container_);
    layout_->addWidget(router_->view());
    // The host's window, or this widget when it stands alone.
    closeGuard_ = new WindowCloseGuard(window(), [this](QWidget* widget) { reveal(widget); }, this);
}

// Climbs from the widget to its nearest BranchNavigator and switches the shell to that branch. A
// widget outside any branch, or a router without a shell, leaves the view unchanged.
void ZelbrinOneApp::reveal(QWidget* widget)
{
    // A page asks from its own section, shown as it was left.
    for (QWidget* ancestor = widget; ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* navigator = qobject_cast<BranchNavigator*>(ancestor)) {
            if (NavigationShell* shell = router_->navigationShell()) {
                shell->goBranch(navigator->branch(), false);
            }
            return;
        }
    }
}

// Defined here because destroying the unique_ptr members needs the complete AppRouter, which the
// header only declares.
ZelbrinOneApp::~ZelbrinOneApp() = default;

void ZelbrinOneApp::applyTheme()
{
    themeTransition_->start(container_.read(appearanceProvider).state().theme);
}

void ZelbrinOneApp::applyLanguage()
{
    const auto& locale = container_.read(selectedLocaleProvider).state();
    // Without a chosen locale this stays empty and the choice is left to resolveAppLocalizations.
    std::optional<QString> chosen;
    if (locale.has_value()) {
        chosen = QLocale::languageToCode(locale->language());
    }
    applyAppLocalizations(resolveAppLocalizations(chosen));
}

void ZelbrinOneApp::restart(const StartupState& state)
{
    // Nothing read from the replaced workspace may stay in force.
    if (container_.isBound(workspaceSettingsProvider)) {
        container_.read(workspaceSettingsProvider).invalidate();
    }
    container_.read(unsavedOrderFormProvider).setState(false);

    std::unique_ptr<AppRouter> old = std::move(router_);
    router_ = createAppRouter(state, container_);
    ++restartCount_;
    QWidget* outgoing = old->view();
    layout_->replaceWidget(outgoing, router_->view());
    // replaceWidget changes only the layout's entry: the old view stays a child of its parent and
    // would remain visible.
    outgoing->hide();
    // Two restarts before the event loop runs again both land here, and the first timer clears
    // them together.
    retired_.push_back(std::move(old));
    // The outgoing screens may still reach their router while the next frame tears them down.
    QTimer::singleShot(0, this, [this] { retired_.clear(); });
}
