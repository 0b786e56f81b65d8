/*
 * Turns an order status into a label and colours and paints them as a small rounded chip. When the
 * workspace hides statuses, both collapse to two cases, archived and everything else. The chip
 * stores the real status and works out label and look on demand from the shared setting, so a
 * change of status, setting, language or font only needs refresh().
 */
#include "features/orders/ui/order_status_chip.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/container.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalPadding = 7;
constexpr int verticalPadding = 3;

} // namespace

QString orderStatusLabel(const AppLocalizations& texts, OrderStatus status)
{
    switch (status) {
    case OrderStatus::waiting:
        return texts.orderStatusWaiting();
    case OrderStatus::inProgress:
        return texts.orderStatusInProgress();
    case OrderStatus::done:
        return texts.orderStatusDone();
    case OrderStatus::archived:
        return texts.orderStatusArchived();
    }
    // Reached only by a value outside the enum; it then reads as waiting, matching the fallback
    // colours below.
    return texts.orderStatusWaiting();
}

QString orderStatusHeading(const AppLocalizations& texts, bool statusesShown)
{
    return statusesShown ? texts.orderStatusColumnShown() : texts.orderStatusColumnHidden();
}

QString orderStatusChipLabel(const AppLocalizations& texts, OrderStatus status, bool statusesShown)
{
    if (statusesShown) {
        return orderStatusLabel(texts, status);
    }
    return status == OrderStatus::archived ? texts.orderStateClosed() : texts.orderStateOpen();
}

// With statuses hidden, done and inProgress both come back as waiting, so the colours can't reveal
// what the label leaves out.
OrderStatus orderStatusLookOf(OrderStatus status, bool statusesShown)
{
    if (statusesShown) {
        return status;
    }
    return status == OrderStatus::archived ? OrderStatus::archived : OrderStatus::waiting;
}

OrderStatusColors orderStatusColors(const AppPalette& palette, OrderStatus look)
{
    switch (look) {
    case OrderStatus::waiting:
        // The one outlined look: its border takes the text colour.
        return {palette.neutralChip, palette.onNeutralChip, palette.onNeutralChip};
    case OrderStatus::inProgress:
        return {palette.progressChip, palette.onProgressChip, palette.progressChip};
    case OrderStatus::done:
        return {palette.success, palette.onSuccess, palette.success};
    case OrderStatus::archived:
        return {palette.tint, palette.mutedText, palette.tint};
    }
    return {palette.neutralChip, palette.onNeutralChip, palette.onNeutralChip};
}

// shown_ has to be set before refresh(), which reads the setting through label().
OrderStatusChip::OrderStatusChip(Container& container, OrderStatus status, QWidget* parent)
    : QWidget(parent), shown_(container.get(showOrderStatusesProvider)), status_(status)
{
    setObjectName(QStringLiteral("orderStatusChip"));
    setFont(appTextFont(AppTextRole::labelSmall));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(shown_.get(), &ShowOrderStatusesNotifier::changed, this, [this] { refresh(); });
    refresh();
}

void OrderStatusChip::setStatus(OrderStatus status)
{
    // An unchanged status skips the new layout and repaint.
    if (status != status_) {
        status_ = status;
        refresh();
    }
}

bool OrderStatusChip::statusesShown() const
{
    return shown_->state();
}

QString OrderStatusChip::label() const
{
    return orderStatusChipLabel(AppLocalizations::of(this), status_, statusesShown());
}

OrderStatus OrderStatusChip::look() const
{
    return orderStatusLookOf(status_, statusesShown());
}

QSize OrderStatusChip::sizeHint() const
{
    // A label 40 wide in a font 14 high gives 40 + 14 + 4 = 58 by 14 + 6 + 2 = 22.
    const QFontMetrics metrics = fontMetrics();
    // Two pixels spare: advances are fractional, the sum rounds down.
    return {metrics.horizontalAdvance(label()) + 2 * horizontalPadding + 4,
        metrics.height() + 2 * verticalPadding + 2};
}

// Leaves room for just the ellipsis, so a tight layout can shrink the chip and paintEvent shortens
// the label.
QSize OrderStatusChip::minimumSizeHint() const
{
    return {2 * horizontalPadding + 2 + fontMetrics().horizontalAdvance(QStringLiteral("…")), sizeHint().height()};
}

void OrderStatusChip::paintEvent(QPaintEvent* /*event*/)
{
    const OrderStatusColors colors = orderStatusColors(AppPalette::of(this), look());
    const QSize hint = sizeHint();
    // The half-pixel inset puts the one-pixel border on whole pixels inside the widget. Capping at
    // the hint keeps the chip its natural size, at the top left, when the layout gives it more
    // room.
    const QRectF box(0.5, 0.5, std::min(width(), hint.width()) - 1.0, std::min(height(), hint.height()) - 1.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box, 2, 2);
    painter.fillPath(path, colors.background);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(path);
    painter.setPen(colors.text);
    // At the hinted width of 58, taking 8 off each side leaves 42 for a label of 40, so it isn't
    // elided.
    const QRect textArea = box.toAlignedRect().adjusted(horizontalPadding + 1, 0, -horizontalPadding - 1, 0);
    const QString shown = fontMetrics().elidedText(label(), Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void OrderStatusChip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) {
        refresh();
    }
    QWidget::changeEvent(event);
}

// The label's width may have changed, so the layout is asked to measure again as well as the chip
// to repaint.
void OrderStatusChip::refresh()
{
    setAccessibleName(label());
    updateGeometry();
    update();
}
