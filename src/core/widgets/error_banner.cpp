/*
 * Draws a framed message box and raises an accessibility alert for its text. The label is the one
 * place where the message is stored: the getter reads it back and the setter compares with it, so
 * setting the same message again does nothing. An alert goes out when the banner is shown, or on a
 * new message while it is visible; a change made while hidden is announced by the later show
 * event.
 */
#include "core/widgets/error_banner.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_label.h"

#include <QAccessible>
#include <QPainter>
#include <QVBoxLayout>

ErrorBanner::ErrorBanner(const QString& message, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("errorBanner"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    text_ = new AppLabel(message, appTextFont(AppTextRole::bodyMedium), &AppPalette::onErrorContainer, this);
    text_->setObjectName(QStringLiteral("errorBannerText"));
    text_->setWordWrap(true);
    layout->addWidget(text_);
    setAccessibleName(message);
}

void ErrorBanner::setMessage(const QString& message)
{
    if (message == text_->text()) {
        return;
    }
    text_->setText(message);
    setAccessibleName(message);
    if (isVisible()) {
        announce();
    }
}

QString ErrorBanner::message() const
{
    return text_->text();
}

void ErrorBanner::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.error, 1));
    painter.setBrush(palette.errorContainer);
    // Half a pixel inwards on each side: a 1 px pen is centred on its path, so the border then
    // fills whole pixels inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

void ErrorBanner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    announce();
}

void ErrorBanner::announce()
{
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
