/*
 * Builds the dashboard screen and keeps it in step with its notifier. Every change signal leads to
 * one refresh, which reads the whole state and decides which of the failure, loading, invitation
 * and overview blocks is visible. User actions go the other way: filters, paging and retries to
 * the notifier, opening orders to the router. Showing and hiding the page is passed on to the
 * notifier, which then reloads at once or later. Texts are set apart from construction, so a
 * language change can run the same step again.
 */
#include "features/dashboard/ui/dashboard_page.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/data_revision.h"
#include "core/date_format.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/flow_layout.h"
#include "features/dashboard/domain/dashboard_notifier.h"
#include "features/dashboard/ui/metric_tab.h"
#include "features/dashboard/ui/orders_sheet.h"
#include "features/dashboard/ui/side_panels.h"
#include "features/orders/domain/orders_repository.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/tour/ui/tour_step.h"
#include "l10n/app_localizations.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int ordersSection = static_cast<int>(AppSection::orders);

// Pairs a status with the text method that names it. Storing the method instead of a string keeps
// the table constant and lets the label follow the language in use.
struct MetricKind {
    OrderStatus status;
    QString (DashboardTexts::*label)() const;
};
// Tabs are matched to this table by position, and the counts in refresh() are listed in the same
// order. Change one and the other must follow.
constexpr std::array<MetricKind, 3> metricKinds{{
    {OrderStatus::done, &DashboardTexts::dashboardMetricDone},
    {OrderStatus::inProgress, &DashboardTexts::dashboardMetricInProgress},
    {OrderStatus::waiting, &DashboardTexts::dashboardMetricWaiting},
}};

QVBoxLayout* bareColumn(QWidget* widget, int spacing = 0)
{
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

QFont titleFont()
{
    QFont font = appTextFont(AppTextRole::headlineSmall);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    return font;
}

}  // namespace

DashboardPage::DashboardPage(PageContext context, QWidget* parent)
    : QWidget(parent), container_(context.container), router_(context.router)
{
    setObjectName(QStringLiteral("dashboardPage"));
    clock_ = container_.get(clockProvider);
    // The notifier is a child of the page and starts with the current status setting; later
    // changes of that setting arrive through the connection below.
    notifier_ = new DashboardNotifier(container_.get(ordersRepositoryProvider), clock_,
        container_.read(showOrderStatusesProvider).state(), this);

    // Used for the header and for the invitation. Each button is remembered in the list, through
    // which retranslate() gives it its text and changeEvent() a new icon; until then the text is
    // empty.
    auto newOrderButton = [this](QWidget* parent) {
        auto* button = new QPushButton(appIcon(u"plus", AppPalette::of(this).onAccent), QString(), parent);
        button->setProperty("appButtonKind", QStringLiteral("filled"));
        button->setObjectName(QStringLiteral("dashboardNewOrder"));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this,
            [this] { static_cast<void>(futureOf(openOrder(AppRoutes::newOrder))); });
        newOrderButtons_ << button;
        return new TourStep(TourStepId::dashboardNewOrder, button, parent);
    };

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    bareColumn(this)->addWidget(scroll_);
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("dashboardContent"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 28);
    column->setSpacing(0);

    // Header: title and date, the new-order button on the far side; two lines when narrow.
    auto* header = new QWidget(page);
    auto* headerFlow = new FlowLayout(header, 16, 12, FlowLayout::Justify::spaceBetween);
    auto* titles = new QWidget(header);
    auto* titleColumn = bareColumn(titles, 2);
    title_ = new AppLabel(QString(), titleFont(), &AppPalette::text, titles);
    title_->setObjectName(QStringLiteral("dashboardTitle"));
    date_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, titles);
    date_->setObjectName(QStringLiteral("dashboardDate"));
    titleColumn->addWidget(title_);
    titleColumn->addWidget(date_);
    headerFlow->addWidget(titles);
    headerNewOrder_ = newOrderButton(header);
    headerFlow->addWidget(headerNewOrder_);
    column->addWidget(header);
    column->addSpacing(14);

    // The overview failed.
    failure_ = new QWidget(page);
    failure_->setObjectName(QStringLiteral("dashboardFailure"));
    auto* failureColumn = bareColumn(failure_, 16);
    failureBanner_ = new ErrorBanner(QString(), failure_);
    failureColumn->addWidget(failureBanner_);
    failureRetry_ = new QPushButton(failure_);
    failureRetry_->setObjectName(QStringLiteral("dashboardRetry"));
    connect(failureRetry_, &QPushButton::clicked, this, [this] { notifier_->retryOverview(); });
    failureColumn->addWidget(failureRetry_, 0, Qt::AlignLeft);
    column->addWidget(failure_);

    // No overview yet.
    loading_ = new QWidget(page);
    loading_->setObjectName(QStringLiteral("dashboardLoading"));
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->setContentsMargins(48, 48, 48, 48);
    loadingColumn->addWidget(new BusyIndicator(BusyIndicator::Shape::circular, loading_), 0, Qt::AlignCenter);
    column->addWidget(loading_);

    // A workspace without orders.
    auto* invitationBox = new QWidget();
    auto* invitationColumn = bareColumn(invitationBox, 8);
    auto* icon = new QLabel(invitationBox);
    icon->setPixmap(appIconPixmap(u"note-plus-outline", 40, AppPalette::of(this).mutedText, devicePixelRatioF()));
    invitationColumn->addWidget(icon, 0, Qt::AlignHCenter);
    QFont invitationFont = appTextFont(AppTextRole::titleLarge);
    invitationFont.setWeight(QFont::DemiBold);
    invitationTitle_ = new AppLabel(QString(), invitationFont, &AppPalette::text, invitationBox);
    invitationTitle_->setAlignment(Qt::AlignHCenter);
    invitationTitle_->setWordWrap(true);
    invitationColumn->addWidget(invitationTitle_);
    invitationText_ =
        new AppLabel(QString(), appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, invitationBox);
    invitationText_->setAlignment(Qt::AlignHCenter);
    invitationText_->setWordWrap(true);
    invitationColumn->addWidget(invitationText_);
    invitationColumn->addSpacing(8);
    invitationColumn->addWidget(newOrderButton(invitationBox), 0, Qt::AlignHCenter);
    invitation_ = new AppPanel(invitationBox, std::nullopt, QMargins(16, 16, 16, 16), std::nullopt, page);
    invitation_->setObjectName(QStringLiteral("dashboardInvitation"));
    column->addWidget(invitation_);

    // The overview with its sheet and side panels.
    content_ = new QWidget(page);
    content_->setObjectName(QStringLiteral("dashboardOverview"));
    auto* contentColumn = bareColumn(content_);
    metrics_ = new QWidget(content_);
    metrics_->setObjectName(QStringLiteral("dashboardMetrics"));
    new FlowLayout(metrics_, -1, -1);
    contentColumn->addWidget(metrics_);
    contentColumn->addSpacing(12);
    split_ = new QWidget(content_);
    // Starts stacked; placeSidePanels() turns the direction when there is room for the side column
    // next to the sheet.
    splitLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, split_);
    splitLayout_->setContentsMargins(0, 0, 0, 0);
    splitLayout_->setSpacing(14);
    // The callbacks are given by position, so their order must match the fields of the actions
    // type.
    OrdersSheet::Actions actions{
        [this](const OrderSummary& order) {
            static_cast<void>(futureOf(openOrder(AppRoutes::orderDetails(order.id))));
        },
        [this](const OrderSummary& order) {
            static_cast<void>(futureOf(openOrder(AppRoutes::orderPrint(order.id))));
        },
        [this](OrderStatus status) { notifier_->toggleStatusFilter(status); },
        [this](qint64 page) { notifier_->openPage(page); },
        [this] { notifier_->loadList(); },
        [this] { static_cast<void>(router_.go(AppRoutes::orders)); },
    };
    sheet_ = new OrdersSheet(container_, *notifier_, std::move(actions), split_);
    sideColumn_ = new QWidget(split_);
    auto* side = bareColumn(sideColumn_, 14);
    month_ = new MonthPanel(sideColumn_);
    month_->setObjectName(QStringLiteral("monthPanel"));
    side->addWidget(new TourStep(TourStepId::dashboardMonth, month_, sideColumn_));
    week_ = new WeekPanel(sideColumn_);
    week_->setObjectName(QStringLiteral("weekPanel"));
    side->addWidget(week_);
    splitLayout_->addWidget(sheet_);
    splitLayout_->addWidget(sideColumn_);
    // The placement depends on the width of this inner widget, so its own resize events are
    // watched instead of the page's.
    split_->installEventFilter(this);
    contentColumn->addWidget(split_);
    column->addWidget(content_);
    column->addStretch(1);
    scroll_->setWidget(page);

    connect(notifier_, &DashboardNotifier::changed, this, &DashboardPage::refresh);
    connect(&container_.read(dataRevisionProvider), &DataRevision::changed, this,
        [this] { notifier_->dataChanged(); });
    connect(&container_.read(showOrderStatusesProvider), &ShowOrderStatusesNotifier::changed, this,
        [this](bool shown) {
            // When the setting really changes, this emits the change signal at once, so refresh()
            // runs while the old tabs are still there. The tabs are then rebuilt with counts of 0,
            // and the second refresh() fills them in.
            notifier_->setShowStatuses(shown);
            buildMetrics();
            refresh();
        });

    // The tabs must exist before the texts are set and before the first refresh() fills them.
    buildMetrics();
    retranslate();
    placeSidePanels();
    // The notifier counts itself as shown from the start, but the page is not yet on screen. From
    // here until it is shown, data changes only mark the state stale.
    notifier_->setShown(false);
    // The first load is started by hand despite the hidden state. It also clears the stale mark,
    // so the first showing does not load a second time unless the data changed in between.
    notifier_->load();
    // Nothing is loaded yet, so this puts up the loading block.
    refresh();
}

DashboardPage::~DashboardPage() = default;

void DashboardPage::buildMetrics()
{
    const bool forStatuses = notifier_->state().showStatuses;
    // Tabs that already fit the setting are kept; only the first call or a real switch builds
    // them.
    if (!tabs_.isEmpty() && forStatuses == tabsForStatuses_) {
        return;
    }
    tabsForStatuses_ = forStatuses;
    QLayout* flow = metrics_->layout();
    // An item taken out of a layout belongs to the caller and is deleted here. Its widget is still
    // a child of the metrics widget, so it is hidden now and deleted once control is back in the
    // event loop.
    while (QLayoutItem* item = flow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Emptied before new tabs are added, so that no index reaches one that is about to be deleted.
    tabs_.clear();
    const AppLocalizations& texts = AppLocalizations::of(this);
    if (forStatuses) {
        for (const MetricKind& kind : metricKinds) {
            auto* tab = new MetricTab((texts.*kind.label)(), 0, true, metrics_);
            tab->setObjectName(QStringLiteral("metric-%1").arg(enumName(kind.status)));
            const OrderStatus status = kind.status;
            connect(tab, &QAbstractButton::clicked, this, [this, status] { notifier_->toggleStatusFilter(status); });
            tabs_ << tab;
            // Only the first tab is wrapped for the tour. The single tab in the other mode gets
            // the same step, so the tour finds its target either way.
            if (tabs_.size() == 1) {
                flow->addWidget(new TourStep(TourStepId::dashboardOpen, tab, metrics_));
            } else {
                flow->addWidget(tab);
            }
        }
    } else {
        // This tab stands for all open orders together and has no click handler, as there is no
        // single status to filter by.
        auto* tab = new MetricTab(texts.dashboardMetricOpen(), 0, false, metrics_);
        tab->setObjectName(QStringLiteral("metric-open"));
        tabs_ << tab;
        flow->addWidget(new TourStep(TourStepId::dashboardOpen, tab, metrics_));
    }
}

void DashboardPage::refresh()
{
    const DashboardNotifier::State& state = notifier_->state();
    // False as well while there is no overview, so the new-order button in the header stays hidden
    // during the first load. In an empty workspace the invitation has its own button.
    const bool hasOrders = state.overview && state.overview->hasOrders;
    headerNewOrder_->setVisible(hasOrders);
    // The four conditions exclude each other: a failure hides the rest, no overview means loading,
    // and an overview leads to the content or, without orders, to the invitation. After a failed
    // reload the banner therefore replaces older figures that are still stored.
    failure_->setVisible(state.overviewFailed);
    loading_->setVisible(!state.overviewFailed && !state.overview);
    content_->setVisible(!state.overviewFailed && hasOrders);
    invitation_->setVisible(!state.overviewFailed && state.overview && !hasOrders);

    // A default overview stands in for a missing one, so the panels below can be filled without
    // checking for it.
    const OrdersOverview overview = state.overview.value_or(OrdersOverview{});
    if (state.showStatuses) {
        const std::array<qint64, 3> counts{overview.doneCount, overview.inProgressCount, overview.waitingCount};
        // Bounded by the tabs that exist, because this can run with a single tab just after the
        // statuses were switched on and before the tabs are rebuilt.
        for (qsizetype i = 0; i < tabs_.size() && i < 3; ++i) {
            tabs_[i]->setCount(counts[static_cast<std::size_t>(i)]);
            // Without a filter the comparison is false for each tab, so none is selected.
            tabs_[i]->setSelected(state.filter == metricKinds[static_cast<std::size_t>(i)].status);
        }
    } else if (!tabs_.isEmpty()) {
        // The single tab shows the sum: 4 waiting, 3 in progress and 2 done give 9.
        tabs_.first()->setCount(overview.waitingCount + overview.inProgressCount + overview.doneCount);
    }
    sheet_->refresh();
    month_->setOverview(overview);
    // The week panel is shown only if at least one of the seven days has a value above 0.
    bool anyDay = false;
    for (const qint64 value : overview.lastSevenDays) {
        anyDay = anyDay || value > 0;
    }
    week_->setVisible(anyDay);
    week_->setDays(notifier_->weekDays(), overview.lastSevenDays);
}

void DashboardPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    title_->setText(texts.dashboardTitle());
    date_->setText(formatAppDayHeader(clock_->now().date(), texts.localeName()));
    failureBanner_->setMessage(texts.dashboardLoadFailed());
    failureRetry_->setText(texts.listRetry());
    invitationTitle_->setText(texts.dashboardInvitationTitle());
    invitationText_->setText(texts.dashboardInvitationText());
    for (QPushButton* button : std::as_const(newOrderButtons_)) {
        button->setText(texts.ordersNewOrder());
    }
    // Goes by what the tabs were built for, not by the notifier's setting, which can already be
    // different before a rebuild.
    if (tabsForStatuses_) {
        for (qsizetype i = 0; i < tabs_.size() && i < 3; ++i) {
            tabs_[i]->setLabel((texts.*metricKinds[static_cast<std::size_t>(i)].label)());
        }
    } else if (!tabs_.isEmpty()) {
        tabs_.first()->setLabel(texts.dashboardMetricOpen());
    }
}

void DashboardPage::placeSidePanels()
{
    // Measured as if the page had no vertical scroll bar: the stacked panels make the page tall
    // enough to show it, and its width taken off would flip the placement to and fro for ever
    // when the page is just as wide as the switch.
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // If the split is 10 pixels short of the limit and a visible bar takes 14, the sum is past the
    // limit and the panels go beside the sheet.
    const bool beside = split_->width() + (bar->isVisible() ? bar->width() : 0) >= sideBySideWidth;
    // The remembered flag and the layout's real direction must both agree before the work is
    // skipped.
    if (beside == beside_ && splitLayout_->direction() == (beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom)) {
        return;
    }
    beside_ = beside;
    splitLayout_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // A fixed width sets the minimum and the maximum alike. When stacked, the largest size lifts
    // the upper limit, and the minimum has to be put back to 0 below, or the column would demand
    // that huge width.
    sideColumn_->setFixedWidth(beside ? sideColumnWidth : QWIDGETSIZE_MAX);
    if (!beside) {
        sideColumn_->setMinimumWidth(0);
    }
    // Beside each other, the sheet takes the spare width and both parts keep to the top at their
    // own height. Stacked, both fill the width.
    splitLayout_->setStretchFactor(sheet_, beside ? 1 : 0);
    splitLayout_->setAlignment(sheet_, beside ? Qt::AlignTop : Qt::Alignment());
    splitLayout_->setAlignment(sideColumn_, beside ? Qt::AlignTop : Qt::Alignment());
}

bool DashboardPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == split_ && event->type() == QEvent::Resize) {
        placeSidePanels();
    }
    // The event is only observed; passing it on lets the split handle its own resize as usual.
    return QWidget::eventFilter(watched, event);
}

bool DashboardPage::event(QEvent* event)
{
    // Taking a widget out of its parent sends this event. The flag makes the step run once and
    // also keeps a later language change from setting texts again.
    if (event->type() == QEvent::ParentChange && parent() == nullptr && !isVisible() && !discarded_) {
        // The router let go of the page and deletes it later: the providers it was built
        // with may be gone before then, so answers still on their way are not shown.
        discarded_ = true;
        disconnect(notifier_, nullptr, this, nullptr);
    }
    return QWidget::event(event);
}

void DashboardPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && !discarded_) {
        retranslate();
    }
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The plus is drawn in the colour on the accent, which each theme has its own of.
        for (QPushButton* button : std::as_const(newOrderButtons_)) {
            button->setIcon(appIcon(u"plus", AppPalette::of(this).onAccent));
        }
    }
    QWidget::changeEvent(event);
}

void DashboardPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The date may have moved on while the page was hidden.
    date_->setText(formatAppDayHeader(clock_->now().date(),
        AppLocalizations::of(this).localeName()));
    // Loads now if the data changed while the page was hidden, otherwise does nothing more.
    notifier_->setShown(true);
}

void DashboardPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    notifier_->setShown(false);
}

// Brings the Orders section to the front, returns it to its list and puts the location on top. The
// location is taken by value because a coroutine keeps its own copy across waits, while a
// reference could outlive its string.
QCoro::Task<> DashboardPage::openOrder(QString location)
{
    try {
        QPointer<DashboardPage> self(this);
        AppRouter* router = &router_;
        // The list is the fallback when the section has no navigator or nothing open; otherwise
        // the place where the user left it is used.
        QString here = AppRoutes::orders;
        if (NavigationShell* shell = router->navigationShell()) {
            if (BranchNavigator* navigator = shell->navigator(ordersSection); navigator && navigator->depth() > 0) {
                here = navigator->location();
            }
        }
        // The section as it stands first, so that an editor with changes is what the user sees
        // when it asks; only a confirmed way back to the list may put the location on top.
        QFuture<bool> showing = router->go(here);
        const bool shown = co_await showing;
        // The page can be destroyed during either wait, so it is checked after each one along with
        // the router's answer.
        if (!self || !shown) {
            co_return;
        }
        QFuture<bool> leaving = router->go(AppRoutes::orders);
        const bool left = co_await leaving;
        // A refusal, such as from an editor with changes, leaves the user where they are, and the
        // order is not opened.
        if (!self || !left) {
            co_return;
        }
        // Pushed on top of the list, so that going back from the order leads to the list.
        router->push(location);
    } catch (...) {
        // The callers drop the returned task, so an exception that got out of here would reach
        // nobody.
        reportUnexpected(std::current_exception(), "dashboard open order");
    }
}
