/*
 * Shows the orders as a searchable, paged list under a status filter, limited to one client or
 * vehicle when the page is given such an id. A chosen segment goes through chooseFilter into
 * filter_, and the list's fetch callback reads it from there when it asks the repository for a
 * page; the row callback then turns each summary into a table row whose taps push routes. The
 * constructor builds the widgets without texts, and retranslate fills them in at its end and after
 * a language or setting change. Widths in the bar follow the window, which the page watches
 * through an event filter once shown.
 */
#include "features/orders/ui/orders_page.h"

#include "app/app_routes.h"
#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "core/text_rules.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/flow_layout.h"
#include "features/orders/domain/orders_repository.h"
#include "features/orders/ui/order_status_chip.h"
#include "features/orders/ui/order_table_row.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/tour/ui/tour_step.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A filled button whose one-line label is cut with an ellipsis to its maximum width.
class ElidingButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

    void setFullText(const QString& text)
    {
        // The whole label is kept apart from the shown one, so a wider limit or a smaller font can
        // bring cut letters back.
        full_ = text;
        fit();
    }
    [[nodiscard]] const QString& fullText() const { return full_; }
    void setWidthLimit(int width)
    {
        setMaximumWidth(width);
        fit();
    }

protected:
    // The style sheet's padding and font arrive with polishing; measure again then.
    void changeEvent(QEvent* event) override
    {
        QPushButton::changeEvent(event);
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
            fit();
        }
    }
    void showEvent(QShowEvent* event) override
    {
        fit();
        QPushButton::showEvent(event);
    }

private:
    void fit()
    {
        // Measuring can polish the button, and polishing sends style and font changes back into
        // changeEvent; the flag keeps that from calling fitNow inside itself.
        if (fitting_) {
            return;
        }
        fitting_ = true;
        fitNow();
        fitting_ = false;
    }
    void fitNow()
    {
        // The whole label goes in first, because sizeHint measures the text the button holds;
        // measuring an already cut one would make it look as if it fitted.
        setText(full_);
        const int wanted = sizeHint().width();
        if (wanted <= maximumWidth()) {
            return;
        }
        // What the button needs besides its text, such as icon and padding. With a wanted width of
        // 260 of which the text takes 180, this is 80, so a limit of 200 leaves 120 for the cut
        // label.
        const int chrome = wanted - fontMetrics().horizontalAdvance(full_);
        // A limit smaller than the icon and padding would give a negative width, hence the floor
        // of 0.
        setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, maximumWidth() - chrome)));
    }

    QString full_;
    bool fitting_ = false;
};

// The record the list is limited to, with a button that lifts the limit.
class RecordChip final : public QWidget {
public:
    explicit RecordChip(QWidget* parent) : QWidget(parent)
    {
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(10, 2, 2, 2);
        line->setSpacing(4);
        text_ = new QLabel(this);
        text_->setObjectName(QStringLiteral("recordChipText"));
        text_->setTextFormat(Qt::PlainText);
        text_->setFont(appFont(14, 500));
        text_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        line->addWidget(text_, 1);
        remove_ = new QToolButton(this);
        remove_->setObjectName(QStringLiteral("recordChipRemove"));
        remove_->setIcon(appIcon(u"close"));
        remove_->setIconSize(QSize(16, 16));
        remove_->setCursor(Qt::PointingHandCursor);
        line->addWidget(remove_);
        setMaximumWidth(OrdersPage::recordChipMaxWidth);
        // With the Maximum policy the size hint is also the upper bound, so a short name gives a
        // short chip instead of one stretched to the limit.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        setMinimumHeight(36);
    }

    void setText(const QString& text)
    {
        full_ = text;
        elide();
        // The size hint depends on full_, so the surrounding layout has to ask for it again; if
        // the chip is then resized, resizeEvent cuts the text anew.
        updateGeometry();
    }
    [[nodiscard]] const QString& text() const { return full_; }
    [[nodiscard]] QLabel* label() const { return text_; }
    [[nodiscard]] QToolButton* removeButton() const { return remove_; }

    // Measured from full_ and not from the label, whose text may already be cut; otherwise a chip
    // once narrowed could not ask for its width back. With a 22 px button, a 150 px text gives 10
    // + 150 + 4 + 22 + 2 = 188, while a 400 px text gives 438 and is held to 300. The height stays
    // 36 until the button is taller than 32.
    [[nodiscard]] QSize sizeHint() const override
    {
        const QMargins margins = layout()->contentsMargins();
        const int width = margins.left() + text_->fontMetrics().horizontalAdvance(full_) + layout()->spacing() +
                          remove_->sizeHint().width() + margins.right();
        return {std::min(width, OrdersPage::recordChipMaxWidth), std::max(36, remove_->sizeHint().height() + 4)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {80, 36}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Qt lets the layout handle a resize before this handler runs, so the label already has
        // its new width here.
        elide();
    }
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const AppPalette& palette = AppPalette::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette.border, 1));
        painter.setBrush(palette.tint);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
            // The label keeps its own copy of the text colour, which would stay that of the old
            // theme if it were not set again.
            QPalette colors = text_->palette();
            colors.setColor(QPalette::WindowText, AppPalette::of(this).onTint);
            text_->setPalette(colors);
        }
        QWidget::changeEvent(event);
    }

private:
    void elide()
    {
        const int room = std::max(0, text_->width());
        // A record's name can be megabytes long in a crafted file; only its start is shaped.
        const QString shown = shownTextPart(full_);
        text_->setText(text_->fontMetrics().elidedText(shown, Qt::ElideRight, room));
        // A tooltip appears only when the label differs from the full text. For a very long name
        // it holds the same shortened start, not the whole name.
        text_->setToolTip(text_->text() == full_ ? QString() : shown);
    }

    QString full_;
    QLabel* text_;
    QToolButton* remove_;
};

}  // namespace

// Translates a filter into the statuses the repository is asked for. Here active means everything
// but archived, so a done order still counts as active.
QSet<OrderStatus> OrdersPage::statusesOf(StatusFilter filter)
{
    switch (filter) {
    case StatusFilter::active:
        return {OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done};
    case StatusFilter::waiting:
        return {OrderStatus::waiting};
    case StatusFilter::inProgress:
        return {OrderStatus::inProgress};
    case StatusFilter::done:
        return {OrderStatus::done};
    case StatusFilter::archived:
        return {OrderStatus::archived};
    case StatusFilter::all:
        break;
    }
    // Reached by all, which names every status instead of passing an empty set.
    return {OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done, OrderStatus::archived};
}

// The order here is the order of the segments. All, active and archived are in both lists and so
// outlive a change of the setting; the three single statuses do not, and statusesShownChanged has
// to replace them.
QList<OrdersPage::StatusFilter> OrdersPage::offeredFilters(bool statusesShown)
{
    if (statusesShown) {
        return {StatusFilter::all, StatusFilter::active, StatusFilter::waiting, StatusFilter::inProgress,
            StatusFilter::done, StatusFilter::archived};
    }
    return {StatusFilter::all, StatusFilter::active, StatusFilter::archived};
}

QString OrdersPage::filterLabel(const AppLocalizations& texts, StatusFilter filter, bool statusesShown)
{
    switch (filter) {
    case StatusFilter::all:
        return texts.ordersFilterAll();
    case StatusFilter::active:
        // Only the word changes with the setting; statusesOf gives the same orders for this filter
        // either way.
        return statusesShown ? texts.ordersFilterActive() : texts.ordersFilterOpen();
    case StatusFilter::waiting:
        return orderStatusLabel(texts, OrderStatus::waiting);
    case StatusFilter::inProgress:
        return orderStatusLabel(texts, OrderStatus::inProgress);
    case StatusFilter::done:
        return orderStatusLabel(texts, OrderStatus::done);
    case StatusFilter::archived:
        return statusesShown ? orderStatusLabel(texts, OrderStatus::archived) : texts.ordersFilterClosed();
    }
    // No enumerator gets here; the return covers a value outside the enum.
    return {};
}

OrdersPage::OrdersPage(PageContext context, std::optional<QString> clientId, std::optional<QString> vehicleId,
                       std::optional<QString> recordName, QWidget* parent)
    : QWidget(parent), container_(context.container), router_(context.router), clientId_(std::move(clientId)),
      vehicleId_(std::move(vehicleId)), recordName_(std::move(recordName)),
      statusesShown_(container_.read(showOrderStatusesProvider).state()),
      orders_(container_.get(ordersRepositoryProvider))
{
    setObjectName(QStringLiteral("ordersPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The bar's actions: the service packages (labelled in a wide window) and a new order.
    bar_ = new AppPageBar(QString(), this);
    auto* packages = new QWidget();
    auto* packagesLine = new QHBoxLayout(packages);
    packagesLine->setContentsMargins(0, 0, 0, 0);
    packagesLabelled_ = new QPushButton(appIcon(u"package-variant"), QString(), packages);
    packagesLabelled_->setObjectName(QStringLiteral("ordersPackagesLabelled"));
    packagesLabelled_->setProperty("appButtonKind", QStringLiteral("text"));
    packagesIcon_ = new QToolButton(packages);
    packagesIcon_->setObjectName(QStringLiteral("ordersPackagesIcon"));
    packagesIcon_->setIcon(appIcon(u"package-variant"));
    packagesIcon_->setIconSize(QSize(24, 24));
    packagesLine->addWidget(packagesLabelled_);
    packagesLine->addWidget(packagesIcon_);
    // The labelled button and the icon are two forms of one action. The icon stays hidden until
    // fitToWindow knows the window's width and shows one of them.
    packagesIcon_->hide();
    // The casts give the two button classes the common type that the braced list needs.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(packagesLabelled_),
             static_cast<QAbstractButton*>(packagesIcon_)}) {
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QAbstractButton::clicked, this, [this] { router_.push(AppRoutes::servicePackages); });
    }
    auto* newOrder = new ElidingButton(appIcon(u"plus", AppPalette::of(this).onAccent), QString());
    newOrder->setObjectName(QStringLiteral("ordersNewOrder"));
    newOrder->setProperty("appButtonKind", QStringLiteral("filled"));
    newOrder->setCursor(Qt::PointingHandCursor);
    connect(newOrder, &QPushButton::clicked, this, [this] { router_.push(AppRoutes::newOrder); });
    // The header knows this button only as a QPushButton, since ElidingButton is local to this
    // file. The casts in retranslate and fitToWindow rely on this being the only assignment.
    newOrder_ = newOrder;
    bar_->setActions({new TourStep(TourStepId::ordersPackages, packages),
        new TourStep(TourStepId::ordersNew, newOrder_)});
    column->addWidget(bar_);

    // Filters beside the search field: the statuses and the record the list is limited to.
    auto* filters = new QWidget();
    auto* filterFlow = new FlowLayout(filters, 12, 8);
    // The control starts without options; retranslate supplies them with their labels. Its
    // callback uses list_, which is created further down, so no choice may be reported before the
    // constructor is through.
    segmented_ = new AppSegmented<StatusFilter>({}, filter_, [this](const StatusFilter& chosen) {
        chooseFilter(chosen);
    });
    segmented_->setObjectName(QStringLiteral("ordersStatusFilter"));
    filterFlow->addWidget(new TourStep(TourStepId::ordersFilter, segmented_, filters));
    if (clientId_ || vehicleId_) {
        auto* chip = new RecordChip(filters);
        chip->setObjectName(QStringLiteral("recordChip"));
        chip_ = chip;
        chipText_ = chip->label();
        chipRemove_ = chip->removeButton();
        // The go replaces this page with an unlimited one; nothing of the page is touched after it.
        connect(chipRemove_, &QToolButton::clicked, this, [this] { static_cast<void>(router_.go(AppRoutes::orders)); });
        filterFlow->addWidget(chip_);
    }

    PagedSearchListOptions listOptions;
    listOptions.filters = filters;
    header_ = new OrderTableHeader(container_, true);
    listOptions.header = header_;
    // Wraps the first row in a tour step, so the tour can point at a real order.
    listOptions.firstRowWrapper = [](QWidget* first) -> QWidget* { return new TourStep(TourStepId::ordersList, first); };
    list_ = new PagedSearchList<OrderSummary>(
        [this](qint64 page, const QString& query) {
            // The filter as it is when the list asks, not when the list was made.
            if (listSuperseded_) {
                // Tells the previous request, which shares this flag, that its answer is no longer
                // wanted.
                listSuperseded_->store(true);
            }
            // A new flag and not the old one set back to false: that would revive the request just
            // marked. Shared ownership keeps the old flag alive for whoever still holds it.
            listSuperseded_ = std::make_shared<std::atomic_bool>(false);
            return orders_->list(page, statusesOf(filter_),
                                 OrderListOptions{clientId_, defaultPageSize, query, vehicleId_, listSuperseded_});
        },
        [this](const OrderSummary& summary) -> QWidget* {
            if (discarded_) {
                // The list still gets a widget, but nothing is read from the container for a page
                // that has been let go.
                return new QWidget();
            }
            // The handlers keep their own copy of the id, because a click comes long after this
            // call, when the summary reference may no longer be valid.
            const QString id = summary.id;
            auto* row = new OrderTableRow(
                container_, summary, [this, id] { router_.push(AppRoutes::orderDetails(id)); },
                [this, id] { router_.push(AppRoutes::orderPrint(id)); }, true);
            // The rows are built from the page the list shows: its largest number sets the column.
            const int numberWidth = list_->lastResult() != nullptr ? orderNumberColumnWidth(list_->lastResult()->items)
                                                                   : orderNumberColumnWidth(summary.number);
            // All rows of a page measure the same items and so get the same width: if the largest
            // number is 1250, the row of order 7 leaves room for four digits too. Without a result
            // yet, the row's own number has to do.
            row->setNumberWidth(numberWidth);
            // The header gets the same width with each row, which keeps its headings above the
            // columns.
            header_->setNumberWidth(numberWidth);
            return row;
        },
        std::move(listOptions));
    list_->setObjectName(QStringLiteral("ordersList"));

    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(24, 0, 24, 20);
    bodyColumn->addWidget(new AppPanel(list_, std::nullopt, QMargins(0, 0, 0, 0), std::nullopt, body));
    column->addWidget(body, 1);

    // With the page as context object, Qt drops the connection when the page is destroyed, so the
    // lambda cannot reach a deleted list.
    connect(&container_.read(dataRevisionProvider), &DataRevision::changed, this,
        [this] { static_cast<void>(list_->reload()); });
    connect(&container_.read(showOrderStatusesProvider), &ShowOrderStatusesNotifier::changed, this,
        &OrdersPage::statusesShownChanged);

    // Has to come last, as it writes to the bar, the buttons, the filter, the chip and the list.
    retranslate();
}

QString OrdersPage::recordChipText() const
{
    // Gives the full text, even while the chip shows a cut one. The cast holds because chip_ is
    // only ever set to a RecordChip.
    return chip_ != nullptr ? static_cast<RecordChip*>(chip_)->text() : QString();
}

QString OrdersPage::emptyText() const
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    // The filter is checked before the record: a client without archived orders gets the "no
    // results" text under that filter, as the client may well have other orders.
    if (filter_ != StatusFilter::all) {
        return texts.listNoResults();
    }
    return clientId_ || vehicleId_ ? texts.ordersEmptyForRecord() : texts.ordersEmpty();
}

void OrdersPage::chooseFilter(StatusFilter filter)
{
    // Set before the reload, since the fetch callback reads filter_ and would otherwise ask for
    // the old statuses.
    filter_ = filter;
    segmented_->setSelected(filter_);
    list_->setEmptyText(emptyText());
    // Starts over at the first page because the new filter may have fewer: page 5 of all orders
    // need not exist among the archived ones.
    list_->reloadFromFirstPage();
}

void OrdersPage::statusesShownChanged(bool shown)
{
    if (shown == statusesShown_) {
        return;
    }
    statusesShown_ = shown;
    // When statuses get hidden, a list filtered by waiting falls back to all, since no segment
    // would stand for its filter any more; one filtered by active keeps it under its other label.
    if (!offeredFilters(shown).contains(filter_)) {
        filter_ = StatusFilter::all;
        // Comes after the change of filter_, which decides both the selected segment and the empty
        // text.
        retranslate();
        list_->reloadFromFirstPage();
        return;
    }
    // The filter still selects the same orders, so new labels are enough and the list is not
    // loaded again.
    retranslate();
}

void OrdersPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    bar_->setTitle(texts.ordersPageTitle());
    packagesLabelled_->setText(texts.ordersServicePackages());
    packagesIcon_->setToolTip(texts.ordersServicePackages());
    packagesIcon_->setAccessibleName(texts.ordersServicePackages());
    static_cast<ElidingButton*>(newOrder_)->setFullText(texts.ordersNewOrder());
    QList<std::pair<StatusFilter, QString>> options;
    for (const StatusFilter member : offeredFilters(statusesShown_)) {
        options.append({member, filterLabel(texts, member, statusesShown_)});
    }
    // The selection is passed along with the options, so replacing the segments keeps the current
    // filter marked.
    segmented_->setOptions(options, filter_);
    if (chip_ != nullptr) {
        const QString name = recordName_.value_or(QString());
        // If both ids are given, the client's wording is used, although the list is limited by
        // both.
        static_cast<RecordChip*>(chip_)->setText(clientId_ ? texts.ordersOfClientChip(name)
                                                           : texts.ordersOfVehicleChip(name));
        chipRemove_->setToolTip(texts.ordersShowAll());
        chipRemove_->setAccessibleName(texts.ordersShowAll());
    }
    list_->setEmptyText(emptyText());
}

bool OrdersPage::event(QEvent* event)
{
    // Qt sends ParentChange after the new parent is in place, so a null parent here means the page
    // was just detached. The visibility check leaves out a page that is on screen as a window of
    // its own.
    if (event->type() == QEvent::ParentChange && parent() == nullptr && !isVisible()) {
        // The router let go of the page and deletes it later; the providers its rows are
        // built with may be gone before then.
        discarded_ = true;
    }
    return QWidget::event(event);
}

void OrdersPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    // newOrder_ is null until the constructor has made the button, and a palette or style change
    // can arrive before that.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) && newOrder_ != nullptr) {
        // The plus is drawn in the colour on the accent, which each theme has its own of.
        newOrder_->setIcon(appIcon(u"plus", AppPalette::of(this).onAccent));
    }
    QWidget::changeEvent(event);
}

// Only once the page is shown is it certain which window it sits in, and it may be a different one
// from last time.
void OrdersPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followWindow();
}

void OrdersPage::followWindow()
{
    QWidget* current = window();
    if (current != window_) {
        // window_ is a QPointer and turns null when its window is destroyed, so the filter is only
        // removed from a window that still exists.
        if (window_ != nullptr) {
            window_->removeEventFilter(this);
        }
        window_ = current;
        // A page that is its own window gets its size through resizeEvent and needs no filter on
        // itself.
        if (window_ != this) {
            window_->installEventFilter(this);
        }
    }
    // Runs on every show, also in an unchanged window, so the bar fits before any resize arrives.
    fitToWindow(window_->width());
}

bool OrdersPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        fitToWindow(window_->width());
    }
    // The event is only observed; passing it to the base class lets the window handle its resize
    // as usual.
    return QWidget::eventFilter(watched, event);
}

void OrdersPage::fitToWindow(int windowWidth)
{
    // The window, not the page: the side menu takes part of the window's width.
    const bool labelled = windowWidth >= packagesLabelFromWidth;
    packagesLabelled_->setVisible(labelled);
    packagesIcon_->setVisible(!labelled);
    // The cast drops the fraction. A window 1200 wide shows the packages label and allows this
    // button 660; one 900 wide shows only the icon and allows 495.
    static_cast<ElidingButton*>(newOrder_)->setWidthLimit(static_cast<int>(windowWidth * newOrderWidthShare));
}

void OrdersPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Inside another window the page's own width is ignored, as it would be smaller than the one
    // fitToWindow expects.
    if (window() == this) {
        fitToWindow(width());
    }
}
