/*
 * Draws a tab made of a text and a number, and fades its colours between an unselected and a
 * selected look. The fade rests on one value, shown_: setSelected moves it between 0 and 1,
 * through the animation or at once, and paintEvent mixes each pair of colours by it. The setters
 * also refresh the accessible name and the geometry, because the text and the digits decide the
 * size hints.
 */
#include "features/dashboard/ui/metric_tab.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int horizontalPadding = 14;
constexpr int labelGap = 9;
constexpr int tabMinimumHeight = 42;

// Moves each channel linearly: t = 0 gives from, t = 1 gives to, and a channel going from 0.2 to
// 1.0 is 0.4 at t = 0.25. Alpha is not carried over, so the result is opaque.
QColor mixed(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
        static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
        static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

}  // namespace

MetricTab::MetricTab(const QString& label, qint64 count, bool tappable, QWidget* parent)
    : QAbstractButton(parent), count_(count), swap_(new QVariantAnimation(this))
{
    setText(label);
    setFont(appFont(14, 600));
    // A tab that isn't tappable stays uncheckable, which makes setSelected return early and leaves
    // shown_ at 0.
    setCheckable(tappable);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (tappable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        setFocusPolicy(Qt::NoFocus);
        // Mouse events pass through to whatever lies beneath the tab.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    refreshAccessibleName();
    swap_->setDuration(swapMs);
    connect(swap_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toDouble();
        update();
    });
}

void MetricTab::setLabel(const QString& label)
{
    setText(label);
    refreshAccessibleName();
    updateGeometry();
}

void MetricTab::setCount(qint64 count)
{
    if (count == count_) {
        return;
    }
    count_ = count;
    refreshAccessibleName();
    updateGeometry();
    update();
}

void MetricTab::setSelected(bool selected)
{
    // The checked state flips when a fade starts, so this compares with the fade's target, and
    // repeating a call midway does not restart it.
    if (!isCheckable() || selected == isChecked()) {
        return;
    }
    setChecked(selected);
    swap_->stop();
    // Starting from shown_ avoids a jump when a fade is reversed: deselecting at 0.6 runs from 0.6
    // down to 0.
    swap_->setStartValue(shown_);
    swap_->setEndValue(selected ? 1.0 : 0.0);
    if (isVisible()) {
        swap_->start();
    } else {
        // A hidden tab takes the end value directly, so it appears later in its final colours.
        shown_ = selected ? 1.0 : 0.0;
    }
}

void MetricTab::refreshAccessibleName()
{
    setAccessibleName(text() + u' ' + QString::number(count_));
}

QFont MetricTab::countFont() const
{
    return appMoneyStyle(std::nullopt, 12.5, 600).font;
}

QSize MetricTab::sizeHint() const
{
    const int labelWidth = fontMetrics().horizontalAdvance(text());
    const int countWidth = QFontMetrics(countFont()).horizontalAdvance(QString::number(count_));
    // A little room over the measured advances: the elision works on fractional widths.
    return {2 * horizontalPadding + labelWidth + labelGap + countWidth + 2, tabMinimumHeight};
}

QSize MetricTab::minimumSizeHint() const
{
    const int countWidth = QFontMetrics(countFont()).horizontalAdvance(QString::number(count_));
    // The label may shrink to an ellipsis, but the count keeps its full width.
    return {2 * horizontalPadding + labelGap + countWidth + fontMetrics().horizontalAdvance(u'…'), tabMinimumHeight};
}

void MetricTab::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), palette.border);
    // The border colour fills everything first; this inset leaves one pixel of it visible as the
    // frame.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, mixed(palette.surface, palette.text, shown_));
    if (hasFocus()) {
        painter.setPen(QPen(palette.accentText, 2));
        painter.drawRect(inside.adjusted(1, 1, -1, -1));
    }
    // The arguments are the reverse of the background's, so text and surface trade places as
    // shown_ goes to 1.
    const QColor ink = mixed(palette.text, palette.surface, shown_);
    painter.setPen(ink);

    const QString count = QString::number(count_);
    const QFont figures = countFont();
    const int countWidth = QFontMetrics(figures).horizontalAdvance(count);
    // One pixel is already gone to the frame, hence the minus 1. With a 50 px label and a 16 px
    // count, sizeHint gives 105: inside is 103 wide, content 77, and 52 remain for the label.
    const QRect content = inside.adjusted(horizontalPadding - 1, 0, -(horizontalPadding - 1), 0);
    const int labelWidth = std::max(0, content.width() - labelGap - countWidth);
    const QString label = fontMetrics().elidedText(text(), Qt::ElideRight, labelWidth);
    // The count follows the text as drawn, not the right edge, and the cap keeps it within the
    // content when the label is elided.
    const int usedLabel = std::min(labelWidth, fontMetrics().horizontalAdvance(label));
    painter.setFont(font());
    painter.drawText(QRect(content.left(), content.top(), labelWidth, content.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
    painter.setFont(figures);
    painter.drawText(QRect(content.left() + usedLabel + labelGap, content.top(), countWidth, content.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, count);
}
