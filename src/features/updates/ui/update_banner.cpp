/*
 * Shows a strip naming the newer version. The close button only tells the notifier and relies on
 * its changed signal to reach refresh(), which works out the visibility, so the strip keeps no
 * flag of its own. The details button picks the about tab and then goes to the settings.
 */
#include "features/updates/ui/update_banner.h"

#include "app/app_routes.h"
#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/container.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/retranslate.h"
#include "features/settings/domain/settings_tab.h"
#include "features/updates/domain/update_notifier.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

UpdateBanner::UpdateBanner(Container& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), container_(container), router_(router), updates_(container.get(updateProvider))
{
    setObjectName(QStringLiteral("updateBanner"));
    // Maximum makes the size hint the upper limit, so spare height goes to the content below and
    // not to the strip.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(8);
    text_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyMedium), &AppPalette::onTint, this);
    text_->setObjectName(QStringLiteral("updateBannerText"));
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    details_ = new QPushButton(this);
    details_->setObjectName(QStringLiteral("updateBannerDetails"));
    setAppButtonKind(details_, AppButtonKind::text);
    row->addWidget(details_);
    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("updateBannerClose"));
    close_->setIcon(appIcon(u"close"));
    close_->setAutoRaise(true);
    row->addWidget(close_);

    connect(details_, &QPushButton::clicked, this, &UpdateBanner::openDetails);
    connect(close_, &QToolButton::clicked, this, [this] { updates_->closeBanner(); });
    connect(updates_.get(), &UpdateNotifier::changed, this, &UpdateBanner::refresh);
    const auto retranslate = [this] {
        const AppLocalizations& texts = AppLocalizations::of(this);
        details_->setText(texts.updateBannerDetails());
        close_->setToolTip(texts.dialogClose());
        // The button shows only an icon, so a screen reader needs this name.
        close_->setAccessibleName(texts.dialogClose());
        refresh();
    };
    retranslateOnLanguageChange(this, retranslate);
    retranslate();
}

// Reads the label back, so a hidden banner still gives the last message set.
QString UpdateBanner::message() const
{
    return text_->text();
}

void UpdateBanner::refresh()
{
    const UpdateState& state = updates_->state();
    const bool shown = state.available.has_value() && !state.isBannerClosed;
    if (state.available) {
        const QString message = AppLocalizations::of(this).updateAvailable(state.available->label());
        text_->setText(message);
        setAccessibleName(message);
    }
    // Must be read before setVisible(). isHidden() looks at the strip's own flag, while
    // !isVisible() would also be true under a parent not yet shown and repeat the alert. Two
    // refreshes with a version found alert once: the second finds wasHidden false.
    const bool wasHidden = isHidden();
    setVisible(shown);
    if (shown && wasHidden) {
        // Told to assistive technology as soon as it appears, as an error banner is.
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void UpdateBanner::openDetails()
{
    // The tab is chosen before the route changes, so the settings open on it.
    container_.read(settingsTabProvider).setState(SettingsTab::about);
    static_cast<void>(router_.go(AppRoutes::settings));
}

void UpdateBanner::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The colour is looked up at each paint, so a repaint after a theme change uses the new one.
    painter.fillRect(rect(), AppPalette::of(this).tint);
}
