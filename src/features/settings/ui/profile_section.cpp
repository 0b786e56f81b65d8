/*
 * Swaps a tab between a loading page, a failure page and the form in one stacked layout, following
 * the state of workspaceProfileProvider. The constructor builds the first two pages and subscribes
 * to the provider, then calls refresh once for the state that is already there. After makeForm_
 * has built the form, refresh only hands it settled profiles and no longer switches pages.
 */
#include "features/settings/ui/profile_section.h"

#include "core/app_failure.h"
#include "core/container.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/error_banner.h"
#include "app/theme/app_theme.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

ProfileSection::ProfileSection(Container& container, bool withRetry, FormMaker makeForm, QWidget* parent)
    : QWidget(parent), container_(container), makeForm_(std::move(makeForm))
{
    pages_ = new QStackedLayout(this);

    loading_ = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loading_);
    loadingLayout->setContentsMargins(0, 24, 0, 24);
    auto* spinner = new BusyIndicator(BusyIndicator::Shape::circular, loading_);
    spinner->setObjectName(QStringLiteral("profileLoading"));
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    pages_->addWidget(loading_);

    failed_ = new QWidget(this);
    failed_->setObjectName(QStringLiteral("profileLoadFailed"));
    auto* failedLayout = new QVBoxLayout(failed_);
    failedLayout->setContentsMargins(0, 0, 0, 0);
    failedLayout->setSpacing(16);
    failedBanner_ = new ErrorBanner(QString(), failed_);
    failedLayout->addWidget(failedBanner_);
    if (withRetry) {
        retry_ = new QPushButton(failed_);
        retry_->setObjectName(QStringLiteral("profileRetry"));
        setAppButtonKind(retry_, AppButtonKind::outlined);
        failedLayout->addWidget(retry_, 0, Qt::AlignRight);
        // The click switches no page itself: it invalidates the provider, and refresh picks the
        // page from the state that follows.
        connect(retry_, &QPushButton::clicked, this, [this] { container_.read(workspaceProfileProvider).invalidate(); });
    }
    failedLayout->addStretch(1);
    pages_->addWidget(failed_);

    connect(&container_.read(workspaceProfileProvider), &AsyncNotifierSignals::changed, this, &ProfileSection::refresh);
    const auto retranslate = [this] {
        const AppLocalizations& texts = AppLocalizations::of(this);
        failedBanner_->setMessage(texts.profileLoadFailed());
        // Without withRetry the button was never made and the pointer stays null.
        if (retry_ != nullptr) {
            retry_->setText(texts.listRetry());
        }
    };
    retranslateOnLanguageChange(this, retranslate);
    retranslate();
    // Comes last, because refresh switches to pages that must already be in the layout.
    refresh();
}

void ProfileSection::refresh()
{
    const AsyncValue<WorkspaceProfile>& state = container_.read(workspaceProfileProvider).state();
    if (form_ != nullptr) {
        // The form stays through reloads and failed reloads, keeping what was typed.
        if (state.value && !state.isLoading) {
            form_->setProfile(*state.value);
        }
        return;
    }
    // A value that arrives with isLoading still set does not build the form yet; the spinner stays
    // until the load settles.
    if (state.value && !state.isLoading) {
        form_ = makeForm_(*state.value, this);
        pages_->addWidget(form_);
        pages_->setCurrentWidget(form_);
        return;
    }
    // The failure page needs an error and no running load, so a retry after an error brings the
    // spinner back, and a state with neither value nor error counts as loading.
    pages_->setCurrentWidget(state.isLoading || !state.hasError() ? loading_ : failed_);
}
