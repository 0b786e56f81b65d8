/*
 * Turns the notifier's state into one replaceable body above a lasting footer: a failure, a
 * spinner, an empty notice, status groups or a paged list. The sheet does not connect to the
 * notifier, so its owner has to call refresh after the state changes. Each refresh builds a new
 * body and retires the old one, while clicks leave through the Actions callbacks. Builders whose
 * own texts need translating add setters to retranslators_, and changeEvent runs these on a
 * language change without rebuilding.
 */
#include "features/dashboard/ui/orders_sheet.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/money.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/app_table.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/list_pagination.h"
#include "features/dashboard/domain/dashboard_notifier.h"
#include "features/orders/ui/order_status_chip.h"
#include "features/orders/ui/order_table_row.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Sets both which statuses the grouped body looks at and their order from top to bottom. Orders in
// a status not listed here do not appear there, nor do they keep the empty notice away.
constexpr std::array<OrderStatus, 3> groupOrder{OrderStatus::done, OrderStatus::inProgress, OrderStatus::waiting};

// The footer's rule on top in the faint outline colour.
class SheetFooter final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 1), AppPalette::of(this).divider);
    }
};

// Installs the layout on the widget, which must not have one yet. Zero margins and spacing let
// bands, rows and the footer touch edge to edge.
QVBoxLayout* bareColumn(QWidget* widget)
{
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QPushButton* textButton(const QString& label, QWidget* parent)
{
    auto* button = new QPushButton(label, parent);
    button->setProperty("appButtonKind", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// The container and the notifier are held by reference and must outlive the sheet. The callbacks
// are called without a check, so each one needs a target before its control can be used; an empty
// std::function throws when called.
OrdersSheet::OrdersSheet(Container& container, const DashboardNotifier& notifier, Actions actions, QWidget* parent)
    : QWidget(parent), container_(container), notifier_(notifier), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("ordersSheet"));
    auto* content = new QWidget();
    auto* column = bareColumn(content);
    // This box is a fixed slot for the body: refresh swaps widgets inside it, and the footer keeps
    // its place below.
    auto* bodyBox = new QWidget(content);
    bodyColumn_ = bareColumn(bodyBox);
    column->addWidget(bodyBox);

    auto* footer = new SheetFooter(content);
    auto* footerLine = new QHBoxLayout(footer);
    footerLine->setContentsMargins(8, 5, 8, 4);
    footerLine->addStretch(1);
    allOrders_ = textButton(QString(), footer);
    allOrders_->setObjectName(QStringLiteral("sheetAllOrders"));
    connect(allOrders_, &QPushButton::clicked, this, [this] { actions_.allOrders(); });
    footerLine->addWidget(allOrders_);
    column->addWidget(footer);

    bareColumn(this)->addWidget(new AppPanel(content, std::nullopt, QMargins(0, 0, 0, 0), std::nullopt, this));
    // The button outlives every body, so changeEvent updates its text directly; a setter in
    // retranslators_ would be lost at the next refresh.
    allOrders_->setText(AppLocalizations::of(this).dashboardAllOrders());
    refresh();
}

void OrdersSheet::refresh()
{
    const DashboardNotifier::State& state = notifier_.state();
    // Must come before the builders, which fill the list again. The old setters hold plain
    // pointers into the old body and would reach deleted widgets if they stayed.
    retranslators_.clear();
    QWidget* next = nullptr;
    // A failure wins over loaded data: even with groups or a page present, the sheet shows the
    // banner and the retry button.
    if (state.listFailed) {
        next = buildFailure();
    } else if (notifier_.isGrouped()) {
        next = buildGroups();
    } else {
        next = buildList();
    }
    // There is no old body only on the first call, from the constructor. Deletion is deferred
    // because a callback may lead here while a button of that body is still delivering its click.
    // Hiding it at once keeps the two bodies from showing together until the event loop deletes
    // it.
    if (body_ != nullptr) {
        bodyColumn_->removeWidget(body_);
        body_->hide();
        body_->deleteLater();
    }
    body_ = next;
    bodyColumn_->addWidget(body_);
}

QWidget* OrdersSheet::buildFailure()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("sheetFailure"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* banner = new ErrorBanner(texts.dashboardLoadFailed(), box);
    column->addWidget(banner);
    auto* retry = new QPushButton(texts.listRetry(), box);
    // Captures only widgets inside the box, so the setter is valid for as long as this body is.
    retranslators_.append([banner, retry](const AppLocalizations& now) {
        banner->setMessage(now.dashboardLoadFailed());
        retry->setText(now.listRetry());
    });
    retry->setObjectName(QStringLiteral("sheetRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { actions_.retry(); });
    column->addWidget(retry, 0, Qt::AlignRight);
    return box;
}

// Stands in for both the groups and the list until their data is there. It has no text, so it adds
// no setter.
QWidget* OrdersSheet::buildSpinner()
{
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("sheetLoading"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new BusyIndicator(BusyIndicator::Shape::circular, box), 0, Qt::AlignCenter);
    return box;
}

QWidget* OrdersSheet::buildEmpty()
{
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 32, 16, 32);
    auto* text = new AppLabel(AppLocalizations::of(this).listNoResults(), appTextFont(AppTextRole::bodyMedium),
        &AppPalette::mutedText, box);
    text->setObjectName(QStringLiteral("sheetEmpty"));
    retranslators_.append([text](const AppLocalizations& now) { text->setText(now.listNoResults()); });
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    return box;
}

// Both callbacks capture the summary by value. The row lives on after the loop that passed the
// reference, and the notifier's state may have changed by the time of a click. The caller passes
// one number width for all its rows to keep that column straight.
QWidget* OrdersSheet::rowOf(const OrderSummary& summary, int numberWidth, QWidget* parent)
{
    auto* row = new OrderTableRow(
        container_, summary, [this, summary] { actions_.open(summary); },
        [this, summary] { actions_.print(summary); }, false, parent);
    row->setNumberWidth(numberWidth);
    return row;
}

QWidget* OrdersSheet::buildGroups()
{
    const DashboardNotifier::State& state = notifier_.state();
    // Groups that are not set mean that nothing has loaded yet; groups that are set but have zero
    // totals lead to the empty notice instead.
    if (!state.groups) {
        return buildSpinner();
    }
    bool any = false;
    for (const OrderStatus status : groupOrder) {
        any = any || state.groups->value(status).total > 0;
    }
    if (!any) {
        return buildEmpty();
    }
    const AppLocalizations& texts = AppLocalizations::of(this);
    // One number column for every group, so the groups line up.
    QList<OrderSummary> shown;
    for (const OrderStatus status : groupOrder) {
        shown << state.groups->value(status).items;
    }
    const int numberWidth = orderNumberColumnWidth(shown);
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("sheetGroups"));
    auto* column = bareColumn(box);
    for (const OrderStatus status : groupOrder) {
        const PagedResult<OrderSummary> group = state.groups->value(status);
        // An empty group gets no band at all. With totals of 0 done, 7 in progress and 2 waiting,
        // the body has two bands, in progress first.
        if (group.total == 0) {
            continue;
        }
        auto* heading = new QWidget();
        auto* line = new QHBoxLayout(heading);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        line->addWidget(new OrderStatusChip(container_, status, heading));
        line->addSpacing(10);
        auto* total = new AppLabel(QString::number(group.total), appMoneyStyle(std::nullopt, 14, 600).font,
            &AppPalette::text, heading);
        total->setObjectName(QStringLiteral("groupTotal"));
        line->addWidget(total);
        // The money value needs a loaded overview and a sum above zero. Otherwise a stretch takes
        // its place, so a button added after it still sits at the right edge.
        if (status == OrderStatus::done && state.overview && state.overview->doneTotal > 0) {
            line->addSpacing(12);
            auto* value = new AppLabel(texts.dashboardDoneValue(formatMoneyGrouped(state.overview->doneTotal)),
                appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, heading);
            value->setObjectName(QStringLiteral("doneValue"));
            // The setter keeps its own copy of the number, since it runs later, when the state
            // reference may no longer match this body. The count for the button below is copied
            // for the same reason.
            const qint64 doneTotal = state.overview->doneTotal;
            retranslators_.append([value, doneTotal](const AppLocalizations& now) {
                value->setText(now.dashboardDoneValue(formatMoneyGrouped(doneTotal)));
            });
            // Ignoring the width hint keeps a long text from widening the heading. The label gets
            // the leftover room through its stretch factor of 1.
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            line->addWidget(value, 1);
        } else {
            line->addStretch(1);
        }
        // Offered only when the group holds more orders than are shown: 5 items of 12 give a
        // button naming 12, while 12 of 12 give none.
        if (group.items.size() < group.total) {
            auto* showAll = textButton(texts.dashboardShowGroup(group.total), heading);
            showAll->setObjectName(QStringLiteral("showGroup-%1").arg(enumName(status)));
            showAll->setStyleSheet(QStringLiteral("min-height: 30px; padding: 0px 8px;"));
            connect(showAll, &QPushButton::clicked, this, [this, status] { actions_.showGroup(status); });
            const qint64 count = group.total;
            retranslators_.append([showAll, count](const AppLocalizations& now) {
                showAll->setText(now.dashboardShowGroup(count));
            });
            line->addWidget(showAll);
        }
        auto* band = new AppTableBand(heading, box);
        band->setObjectName(QStringLiteral("group-%1").arg(enumName(status)));
        column->addWidget(band);
        for (const OrderSummary& summary : group.items) {
            column->addWidget(rowOf(summary, numberWidth, box));
        }
    }
    return box;
}

// Shows the spinner while the page is unset and the empty notice when it has no items; in both
// cases the header and the pager are left out.
QWidget* OrdersSheet::buildList()
{
    const DashboardNotifier::State& state = notifier_.state();
    if (!state.page) {
        return buildSpinner();
    }
    if (state.page->items.isEmpty()) {
        return buildEmpty();
    }
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("sheetList"));
    auto* column = bareColumn(box);
    auto* header = new OrderTableHeader(container_, false, box);
    // Measured once over this page's items and given to the header and the rows alike, so the
    // heading stands over its numbers.
    const int numberWidth = orderNumberColumnWidth(state.page->items);
    header->setNumberWidth(numberWidth);
    column->addWidget(header);
    for (const OrderSummary& summary : state.page->items) {
        column->addWidget(rowOf(summary, numberWidth, box));
    }
    auto* pagerBox = new QWidget(box);
    auto* pagerLine = new QHBoxLayout(pagerBox);
    pagerLine->setContentsMargins(8, 4, 8, 4);
    auto* pager = new ListPagination([this](qint64 page) { actions_.openPage(page); }, pagerBox);
    pager->setObjectName(QStringLiteral("sheetPager"));
    // The pager receives the nominal page size and the actual number of items separately, because
    // a page may hold fewer than a full one.
    pager->setState(DashboardNotifier::pageSize, state.pageNumber, state.page->items.size(), state.page->total);
    pagerLine->addWidget(pager);
    column->addWidget(pagerBox);
    return box;
}

void OrdersSheet::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Rows and chips follow the language themselves; the body is not rebuilt, so nothing
        // here reads the providers again while the language changes.
        const AppLocalizations& texts = AppLocalizations::of(this);
        allOrders_->setText(texts.dashboardAllOrders());
        // The setters work from captured values, so a group built with 12 orders still says 12 in
        // the new language, whatever the state holds by then; only refresh brings in new numbers.
        for (const auto& retranslate : std::as_const(retranslators_)) {
            retranslate(texts);
        }
    }
    QWidget::changeEvent(event);
}
