/*
 * Shows endless progress as a turning arc or a sliding bar, both driven by one looping animation
 * from 0 to 1. Each animation step only requests a repaint, and painting turns the current value
 * into a position.
 */
#include "core/widgets/busy_indicator.h"

#include "app/theme/app_palette.h"

#include <QPainter>
#include <QVariantAnimation>

BusyIndicator::BusyIndicator(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape)
{
    setObjectName(shape == Shape::circular ? QStringLiteral("busySpinner") : QStringLiteral("busyBar"));
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(shape == Shape::circular ? 1400 : 1600);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    if (shape == Shape::linear) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(4);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

QSize BusyIndicator::sizeHint() const
{
    return shape_ == Shape::circular ? QSize(40, 40) : QSize(120, 4);
}

// The animation runs only between show and hide, so a hidden indicator causes no timer work.
void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    animation_->start();
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    animation_->stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    const double progress = animation_->currentValue().toDouble();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (shape_ == Shape::linear) {
        painter.fillRect(rect(), palette.barTrack);
        const double segment = width() * 0.35;
        // The segment starts just outside the left edge and ends just past the right one, so the
        // loop restarts unseen. At a width of 200 it is 70 wide and travels from -70 to 200.
        const double left = -segment + progress * (width() + segment);
        painter.fillRect(QRectF(left, 0, segment, height()), palette.accentText);
        return;
    }
    const int side = std::min(width(), height());
    const QRectF ring = QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side).adjusted(4, 4, -4, -4);
    painter.setPen(QPen(palette.accentText, 4, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arc angles in sixteenths of a degree, and negative ones run clockwise: a progress
    // of 0.25 gives -1440, a quarter turn.
    const int start = static_cast<int>(-progress * 360 * 16);
    painter.drawArc(ring, start, 270 * 16);
}
