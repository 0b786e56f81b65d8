/*
 * Puts a title and subtitle beside a switch and makes the whole line act for it. A release on the
 * line becomes a click on the switch, whose own clicked signal is passed on as the line's, so both
 * ways of turning it reach listeners by one path. The checked state lives in the switch alone.
 */
#include "features/settings/ui/switch_line.h"

#include "app/theme/app_fonts.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_switch.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

SwitchLine::SwitchLine(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyLarge), &AppPalette::text, this);
    title_->setObjectName(QStringLiteral("switchLineTitle"));
    title_->setWordWrap(true);
    subtitle_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, this);
    subtitle_->setObjectName(QStringLiteral("switchLineSubtitle"));
    subtitle_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    switch_ = new AppSwitch(this);
    switch_->setObjectName(QStringLiteral("switchLineSwitch"));
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    connect(switch_, &AppSwitch::clicked, this, &SwitchLine::clicked);
    setCursor(Qt::PointingHandCursor);
}

void SwitchLine::setTexts(const QString& title, const QString& subtitle)
{
    title_->setText(title);
    subtitle_->setText(subtitle);
    // The labels are separate widgets, so the switch is given the same words for screen readers.
    switch_->setAccessibleName(title);
    switch_->setAccessibleDescription(subtitle);
}

void SwitchLine::setChecked(bool checked)
{
    switch_->setChecked(checked);
}

bool SwitchLine::isChecked() const
{
    return switch_->isChecked();
}

void SwitchLine::mouseReleaseEvent(QMouseEvent* event)
{
    // The widget that took the press also gets the release, even outside its bounds, so the
    // position is tested: dragging off the line before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint())) {
        switch_->click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
