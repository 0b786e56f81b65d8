/*
 * Shows the about tab as a view over the shared update notifier. The widgets are built once;
 * refresh() then sets their visibility and changing texts from the notifier's state and a few
 * flags kept here. The check and download handlers clear old messages, await the work, record the
 * outcome and refresh. The tab can be destroyed while a handler is suspended, so each coroutine
 * holds a QPointer to it and tests that before touching a member again. A language change sets the
 * fixed texts anew and ends in the same refresh().
 */
#include "features/updates/ui/about_section.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/date_format.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/retranslate.h"
#include "features/orders/domain/unsaved_order_form.h"
#include "features/settings/ui/busy_button.h"
#include "features/tour/domain/tour_controller.h"
#include "features/updates/domain/app_updates.h"
#include "features/updates/domain/update_notifier.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QCoroFuture>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

AppLabel* line(const char* name, const QFont& font, AppLabel::ColorRole role, QWidget* parent)
{
    auto* label = new AppLabel(QString(), font, role, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

}  // namespace

AboutSection::AboutSection(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), updates_(container.get(updateProvider)),
      appUpdates_(container.get(appUpdatesProvider))
{
    setObjectName(QStringLiteral("aboutSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* product = line("aboutProduct", appTextFont(AppTextRole::titleLarge), &AppPalette::text, this);
    product->setText(QStringLiteral("Zelbrin One"));
    column->addWidget(product);
    version_ = line("aboutVersion", appTextFont(AppTextRole::bodyLarge), &AppPalette::text, this);
    column->addWidget(version_);
    lastChecked_ = line("aboutLastChecked", appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    column->addWidget(lastChecked_);
    QFont semiBold = appTextFont(AppTextRole::bodyLarge);
    semiBold.setWeight(QFont::DemiBold);
    available_ = line("aboutAvailable", semiBold, &AppPalette::text, this);
    column->addWidget(available_);

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, 8, 8);
    check_ = new BusyButton(BusyButton::SpinnerPlace::icon, buttons);
    check_->setObjectName(QStringLiteral("aboutCheck"));
    setAppButtonKind(check_, AppButtonKind::outlined);
    check_->setIdleIcon(appIcon(u"refresh"));
    flow->addWidget(check_);
    download_ = new QPushButton(buttons);
    download_->setObjectName(QStringLiteral("aboutDownload"));
    setAppButtonKind(download_, AppButtonKind::filled);
    download_->setIcon(appIcon(u"download"));
    flow->addWidget(download_);
    column->addWidget(buttons);

    upToDate_ = line("aboutUpToDate", appTextFont(AppTextRole::bodyMedium), &AppPalette::text, this);
    column->addWidget(upToDate_);
    pageOpened_ = line("aboutPageOpened", appTextFont(AppTextRole::bodyMedium), &AppPalette::text, this);
    column->addWidget(pageOpened_);
    problemBanner_ = new ErrorBanner(QString(), this);
    problemBanner_->setObjectName(QStringLiteral("aboutProblem"));
    column->addWidget(problemBanner_);

    auto* autoCheckRow = new QVBoxLayout;
    autoCheckRow->setSpacing(2);
    autoCheck_ = new QCheckBox(this);
    autoCheck_->setObjectName(QStringLiteral("aboutAutoCheck"));
    autoCheckRow->addWidget(autoCheck_);
    autoCheckSubtitle_ = line("aboutAutoCheckSubtitle", appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    autoCheckSubtitle_->setContentsMargins(28, 0, 0, 0);
    autoCheckRow->addWidget(autoCheckSubtitle_);
    column->addLayout(autoCheckRow);
    autoCheckError_ = new ErrorBanner(QString(), this);
    autoCheckError_->setObjectName(QStringLiteral("aboutAutoCheckError"));
    column->addWidget(autoCheckError_);

    tour_ = new QPushButton(this);
    tour_->setObjectName(QStringLiteral("aboutTour"));
    setAppButtonKind(tour_, AppButtonKind::outlined);
    tour_->setIcon(appIcon(u"school"));
    column->addWidget(tour_, 0, Qt::AlignLeft);
    tourBlocked_ = new ErrorBanner(QString(), this);
    tourBlocked_->setObjectName(QStringLiteral("aboutTourBlocked"));
    column->addWidget(tourBlocked_);
    column->addStretch(1);

    // The returned task is dropped on purpose: a QCoro task starts at once and runs on after its
    // Task object is gone, so the click returns at the first suspension.
    connect(check_, &QPushButton::clicked, this, [this] { checkNow(); });
    connect(download_, &QPushButton::clicked, this, [this] { openDownloadPage(); });
    // setChecked() emits toggled but not clicked, so refresh() can set the box from the state
    // without starting another save.
    connect(autoCheck_, &QCheckBox::clicked, this, [this](bool on) { setAutoCheck(on); });
    connect(tour_, &QPushButton::clicked, this, &AboutSection::startTour);
    connect(updates_.get(), &UpdateNotifier::changed, this, &AboutSection::refresh);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    // The translated labels were built empty; this first call fills them and hides what does not
    // apply yet.
    retranslate();
}

// Ends with refresh() because the last-check line, the found version and the problem message
// depend on the language and on the state together.
void AboutSection::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    version_->setText(texts.aboutVersion((*appUpdates_).current().label()));
    check_->setLabel(texts.checkForUpdates());
    download_->setText(texts.updateNow());
    upToDate_->setText(texts.upToDate());
    pageOpened_->setText(texts.downloadPageOpened());
    autoCheck_->setText(texts.autoCheckUpdates());
    autoCheckSubtitle_->setText(texts.autoCheckUpdatesSubtitle());
    autoCheckError_->setMessage(texts.autoCheckSaveFailed());
    tour_->setText(texts.tourButton());
    tourBlocked_->setMessage(texts.tourBlocked());
    refresh();
}

// Works everything out from the present state and flags, so the notifier's signal, the handlers
// and retranslate() can call it in any order and as often as they like. The signal's argument is
// not taken; the state is read from the notifier.
void AboutSection::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const UpdateState& state = (*updates_).state();
    lastChecked_->setText(state.lastCheckedAt
                              ? texts.aboutLastChecked(formatAppDateTime(*state.lastCheckedAt, texts.localeName()))
                              : texts.aboutNeverChecked());
    available_->setVisible(state.available.has_value());
    if (state.available) {
        available_->setText(texts.updateAvailable(state.available->label()));
    }
    check_->setBusy(state.isChecking);
    download_->setVisible(state.available.has_value());
    upToDate_->setVisible(upToDateShown_);
    pageOpened_->setVisible(pageOpenedShown_);
    // The problem is kept as a kind and turned into text here, so a banner already on screen
    // follows a language change. A failed browser launch also gives the address to open by hand.
    if (problem_) {
        problemBanner_->setMessage(*problem_ == Problem::checkFailed
                                       ? texts.updateCheckFailed()
                                       : texts.browserOpenFailed(downloadPageAddress()));
    }
    problemBanner_->setVisible(problem_.has_value());
    autoCheck_->setChecked(state.autoCheck);
    autoCheckError_->setVisible(autoCheckSaveError_);
    tourBlocked_->setVisible(tourBlockedShown_);
}

// Drops the outcome of the last check or download before a new one starts. The save error and the
// tour warning stay, as they belong to other controls.
void AboutSection::clearMessages()
{
    problem_.reset();
    upToDateShown_ = false;
    pageOpenedShown_ = false;
    refresh();
}

QCoro::Task<> AboutSection::checkNow()
{
    const QPointer<AboutSection> self(this);
    clearMessages();
    QFuture<UpdateCheckResult> checking = (*updates_).check();
    const UpdateCheckResult result = co_await checking;
    if (!self) {
        co_return;
    }
    // `upToDate` gives the message and no problem, `failed` gives no message and checkFailed.
    // `available` sets neither, because refresh() shows the found version from the notifier's
    // state.
    self->upToDateShown_ = result == UpdateCheckResult::upToDate;
    self->problem_ = result == UpdateCheckResult::failed ? std::optional(Problem::checkFailed) : std::nullopt;
    self->refresh();
}

QCoro::Task<> AboutSection::openDownloadPage()
{
    const QPointer<AboutSection> self(this);
    clearMessages();
    bool opened = false;
    try {
        QFuture<bool> opening = (*appUpdates_).openDownloadPage();
        // The void view of the same future waits for the end without taking a value. A launch that
        // finished without a result has a resultCount() of 0 and counts as not opened, instead of
        // being read.
        QFuture<void> finished(opening);
        co_await finished;
        opened = opening.resultCount() > 0 && opening.result();
    } catch (...) {
        // A launcher that throws did not open the page; the user gets the address instead.
        reportUnexpected(std::current_exception(), "AboutSection::openDownloadPage");
    }
    if (!self) {
        co_return;
    }
    self->pageOpenedShown_ = opened;
    self->problem_ = opened ? std::nullopt : std::optional(Problem::openFailed);
    self->refresh();
}

QCoro::Task<> AboutSection::setAutoCheck(bool on)
{
    const QPointer<AboutSection> self(this);
    // Numbers this click. After two quick clicks the saves hold 1 and 2 while the counter is 2, so
    // the first save's outcome is dropped whenever it ends.
    const quint64 change = ++autoCheckChanges_;
    autoCheckSaveError_ = false;
    bool failed = false;
    try {
        QFuture<void> saving = (*updates_).setAutoCheck(on);
        // Runs before the wait, so an earlier save error disappears without waiting for the new
        // save.
        refresh();
        co_await saving;
    } catch (const AppFailure&) {
        // An AppFailure is an expected outcome and goes to the banner alone; other exceptions are
        // reported too.
        failed = true;
    } catch (...) {
        reportUnexpected(std::current_exception(), "AboutSection::setAutoCheck");
        failed = true;
    }
    // Only the latest change speaks: an older save that fails after a newer one succeeded says nothing.
    if (self && change == self->autoCheckChanges_) {
        self->autoCheckSaveError_ = failed;
        self->refresh();
    }
}

void AboutSection::startTour()
{
    // Set anew on each click, so a warning left by a blocked try goes away on the next click made
    // with no unsaved order.
    tourBlockedShown_ = container_.read(unsavedOrderFormProvider).state();
    refresh();
    // The tour leaves the order editor, so it waits until the open order is saved or closed.
    if (!tourBlockedShown_) {
        container_.read(tourProvider).startFull();
    }
}
