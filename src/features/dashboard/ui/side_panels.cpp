/*
 * Draws the dashboard's month total with its change, and its seven-row week chart. Setters store
 * the new data and call the panel's retranslate(), which writes the texts again from the stored
 * values, so a data change and a language change take the same path. Each panel constructor builds
 * its labels with empty texts and calls retranslate() last, because that method uses the widgets
 * without checking them. WeekPanel scales its bars against the largest stored value and hands each
 * WeekBar a share, which the bar clamps and paints.
 */
#include "features/dashboard/ui/side_panels.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/retranslate.h"
#include "features/dashboard/domain/dashboard_notifier.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int dayCellWidth = 30;
constexpr int valueCellWidth = 92;

QVBoxLayout* bareColumn(QWidget* widget, int spacing = 0)
{
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

}  // namespace

WeekBar::WeekBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WeekBar::setShare(double share)
{
    // The clamp keeps the fill inside the track: a negative value in the week gives a share below
    // zero and so an empty bar.
    share_ = std::clamp(share, 0.0, 1.0);
    update();
}

QSize WeekBar::sizeHint() const
{
    return {120, trackHeight};
}

void WeekBar::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    // The track keeps its 10 px and is centred when the widget is taller: at a height of 16 it
    // starts at y = 3.
    const QRect track(0, (height() - trackHeight) / 2, width(), trackHeight);
    painter.fillRect(track, palette.barTrack);
    // A track 300 px wide with a share of 0.5 gets 150 px of fill; a share that rounds to 0 px
    // paints none.
    const int filled = static_cast<int>(std::lround(track.width() * share_));
    if (filled > 0) {
        QRect fill = track;
        fill.setWidth(filled);
        if (isRightToLeft()) {
            // Ends the fill at the track's right edge: 150 px of 300 then cover x = 150 to 299.
            fill.moveRight(track.right());
        }
        painter.fillRect(fill, palette.text);
    }
}

MonthPanel::MonthPanel(QWidget* parent) : QWidget(parent)
{
    auto* content = new QWidget();
    auto* column = bareColumn(content);
    title_ = new AppLabel(QString(), appFont(14, 500), &AppPalette::mutedText, content);
    title_->setObjectName(QStringLiteral("monthTitle"));
    column->addWidget(title_);
    column->addSpacing(6);
    const AppTextStyle money = appMoneyStyle(std::nullopt, 28, 700, -0.6);
    value_ = new FittedLabel(QString(), money.font, &AppPalette::text, content);
    value_->setObjectName(QStringLiteral("monthValue"));
    value_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(value_);
    change_ = new AppLabel(QString(), appFont(12, 400), &AppPalette::mutedText, content);
    change_->setObjectName(QStringLiteral("monthChange"));
    change_->setFont(appMoneyStyle(std::nullopt, 12.5).font);
    column->addWidget(change_);
    panel_ = new AppPanel(content, std::nullopt, QMargins(16, 16, 16, 16), std::nullopt, this);
    bareColumn(this)->addWidget(panel_);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void MonthPanel::setOverview(const OrdersOverview& overview)
{
    overview_ = overview;
    retranslate();
}

QString MonthPanel::valueText() const
{
    return value_->text();
}

QString MonthPanel::changeText() const
{
    // isVisibleTo() asks whether the label would show if the panel were shown, so the text can be
    // read before the panel itself is on screen.
    return change_->isVisibleTo(this) ? change_->text() : QString();
}

void MonthPanel::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    title_->setText(texts.dashboardMonthTitle());
    value_->setText(texts.dashboardMonthValue(formatMoneyGrouped(overview_.monthTotal)));
    // No value here means there is no change to show; the label is then hidden and its old text
    // cleared.
    const std::optional<QString> change = formatMonthChange(overview_.monthChangePercent());
    change_->setVisible(change.has_value());
    change_->setText(change ? texts.dashboardMonthChange(*change) : QString());
}

WeekPanel::WeekPanel(QWidget* parent) : QWidget(parent)
{
    auto* content = new QWidget();
    auto* column = bareColumn(content);
    for (int i = 0; i < 7; ++i) {
        auto* box = new QWidget(content);
        box->setObjectName(QStringLiteral("weekRow%1").arg(i));
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 3, 0, 3);
        line->setSpacing(0);
        auto* day = new AppLabel(QString(), appFont(12), &AppPalette::mutedText, box);
        day->setFixedWidth(dayCellWidth);
        auto* bar = new WeekBar(box);
        auto* value = new AppLabel(QString(), appMoneyStyle(std::nullopt, 13, 400).font, &AppPalette::text, box);
        value->setFixedWidth(valueCellWidth);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(day);
        line->addWidget(bar, 1);
        line->addWidget(value);
        column->addWidget(box);
        rows_.append({day, bar, value, box});
    }
    panel_ = new AppPanel(content, QString(), QMargins(14, 10, 14, 12), std::nullopt, this);
    bareColumn(this)->addWidget(panel_);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void WeekPanel::setDays(const QList<QDate>& days, const QList<qint64>& values)
{
    days_ = days;
    values_ = values;
    retranslate();
}

void WeekPanel::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    panel_->setTitle(texts.dashboardWeekTitle());
    // Starts at zero, so a week without a positive value leaves it at 0 and the division below is
    // skipped.
    qint64 largest = 0;
    for (const qint64 value : std::as_const(values_)) {
        largest = std::max(largest, value);
    }
    // At least the 30 px cell; wider where the language's short names need it ("niedz.").
    int dayWidth = dayCellWidth;
    for (const QDate& day : std::as_const(days_)) {
        // All day labels use one font, so measuring with the first row is enough. A name 34 px
        // wide gives 38 px, set on every row to keep the bars aligned.
        dayWidth = std::max(dayWidth, rows_.first().day->fontMetrics().horizontalAdvance(
                                          weekdayShortName(day.dayOfWeek(), texts.localeName())) + 4);
    }
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        row.day->setFixedWidth(dayWidth);
        // Lists shorter than seven leave the remaining rows with a blank day and a value of 0.
        const qint64 value = i < values_.size() ? values_[i] : 0;
        row.day->setText(i < days_.size() ? weekdayShortName(days_[i].dayOfWeek(), texts.localeName()) : QString());
        // With 200 and 400 as the week's values, the shares are 0.5 and 1.0.
        row.bar->setShare(largest > 0 ? static_cast<double>(value) / static_cast<double>(largest) : 0.0);
        row.value->setText(value > 0 ? formatMoneyGrouped(value) : texts.dashboardNoValue());
        // The accessible name carries the amount even when the visible text is the no-value one.
        row.box->setAccessibleName(formatMoneyGrouped(value));
    }
}
