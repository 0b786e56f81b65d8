/*
 * Lets the user pick the first and last day of a report on two calendars and hands the range back
 * through a dialog. ReportDateRangeBody holds the range and keeps firstDate_ <= start_ <= end_ <=
 * lastDate_ through construction and each selection. Calendar signals lead to selectStart or
 * selectEnd, which update the fields first and then the calendars and captions. The body also
 * stacks the calendars or sets them side by side by width. showReportDateRangeDialog wraps it in a
 * frame whose title and buttons follow the body's language signal.
 */
#include "features/reports/ui/report_date_range_dialog.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/date_format.h"
#include "core/widgets/app_label.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

#include <algorithm>

namespace {

QLocale calendarLocale(const QString& code)
{
    if (code == u"ru") {
        return QLocale(QLocale::Russian, QLocale::Russia);
    }
    if (code == u"uk") {
        return QLocale(QLocale::Ukrainian, QLocale::Ukraine);
    }
    // Codes other than "ru" and "uk" end up here, so the calendars always get a definite locale.
    return QLocale(QLocale::Polish, QLocale::Poland);
}

}  // namespace

// A last date before the first one is raised to it, leaving a one-day span. std::clamp below needs
// its lower bound not to exceed the upper one.
ReportDateRangeBody::ReportDateRangeBody(QDate firstDate, ReportDateRange initial, QDate lastDate, QWidget* parent)
    : QWidget(parent), firstDate_(firstDate), lastDate_(std::max(firstDate, lastDate))
{
    setObjectName(QStringLiteral("reportDateRange"));
    // start_ comes first because it is the lower bound for end_. With limits 1 to 31 March, an
    // initial range of 20 February to 5 March becomes 1 to 5 March, and a reversed 9 to 4 March
    // becomes 9 to 9 March.
    start_ = std::clamp(initial.first, firstDate_, lastDate_);
    end_ = std::clamp(initial.last, start_, lastDate_);

    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(24);
    grid_->setVerticalSpacing(8);
    const QFont captionFont = appTextFont(AppTextRole::titleMedium);
    startCaption_ = new AppLabel(QString(), captionFont, &AppPalette::text, this);
    startCaption_->setObjectName(QStringLiteral("startCaption"));
    endCaption_ = new AppLabel(QString(), captionFont, &AppPalette::text, this);
    endCaption_->setObjectName(QStringLiteral("endCaption"));
    const auto makeCalendar = [this](const char* name) {
        auto* calendar = new QCalendarWidget(this);
        calendar->setObjectName(QString::fromLatin1(name));
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Both calendars share the upper limit; the lower one differs and is set after each is
        // made.
        calendar->setMaximumDate(lastDate_);
        calendar->setMinimumHeight(260);
        return calendar;
    };
    startCalendar_ = makeCalendar("startCalendar");
    startCalendar_->setMinimumDate(firstDate_);
    // Selections are set before the signals are connected, so construction does not run the
    // handlers.
    startCalendar_->setSelectedDate(start_);
    endCalendar_ = makeCalendar("endCalendar");
    endCalendar_->setMinimumDate(start_);
    endCalendar_->setSelectedDate(end_);
    // One click can reach the handler through several of these signals. Repeating it with the same
    // day changes nothing, and setSelectedDate stays silent when the date is unchanged, so the
    // calls do not loop.
    connect(startCalendar_, &QCalendarWidget::clicked, this, &ReportDateRangeBody::selectStart);
    connect(startCalendar_, &QCalendarWidget::activated, this, &ReportDateRangeBody::selectStart);
    connect(endCalendar_, &QCalendarWidget::clicked, this, &ReportDateRangeBody::selectEnd);
    connect(endCalendar_, &QCalendarWidget::activated, this, &ReportDateRangeBody::selectEnd);
    // The arrow and page keys move the selection without a click: the dialog follows what is shown.
    connect(startCalendar_, &QCalendarWidget::selectionChanged, this,
            [this] { selectStart(startCalendar_->selectedDate()); });
    connect(endCalendar_, &QCalendarWidget::selectionChanged, this,
            [this] { selectEnd(endCalendar_->selectedDate()); });
    place(false);
    retranslate();
    retranslateOnLanguageChange(this, [this] {
        retranslate();
        Q_EMIT languageChanged();
    });
}

// Moves the first day and pushes the last day along when it would fall before it: with 10 to 12
// selected, picking 15 gives 15 to 15, while picking 8 gives 8 to 12. Days outside the limits are
// ignored.
void ReportDateRangeBody::selectStart(const QDate& day)
{
    if (!day.isValid() || day < firstDate_ || day > lastDate_) {
        return;
    }
    // Both fields are settled before any calendar is touched. The setters below can emit
    // selectionChanged and re-enter selectStart or selectEnd, which must then find the new range.
    start_ = day;
    if (end_ < day) {
        end_ = day;
    }
    startCalendar_->setSelectedDate(start_);
    // The last-day calendar starts anew on the month of the last day.
    endCalendar_->setMinimumDate(start_);
    endCalendar_->setSelectedDate(end_);
    endCalendar_->setCurrentPage(end_.year(), end_.month());
    retranslate();
}

void ReportDateRangeBody::selectEnd(const QDate& day)
{
    // A day before start_ is refused rather than moving the start, so the range cannot be reversed
    // from this side.
    if (!day.isValid() || day < start_ || day > lastDate_) {
        return;
    }
    end_ = day;
    endCalendar_->setSelectedDate(end_);
    retranslate();
}

void ReportDateRangeBody::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place(width() >= sideBySideFrom);
}

// Rearranges the same four widgets in the grid. Resizing calls this often, so an unchanged
// arrangement returns early; the count check lets the first call through while the grid is still
// empty.
void ReportDateRangeBody::place(bool sideBySide)
{
    if (sideBySide == sideBySide_ && grid_->count() > 0) {
        return;
    }
    sideBySide_ = sideBySide;
    for (QWidget* widget : {static_cast<QWidget*>(startCaption_), static_cast<QWidget*>(startCalendar_),
                            static_cast<QWidget*>(endCaption_), static_cast<QWidget*>(endCalendar_)}) {
        // Takes the widget out of the grid without deleting it, so the calendars keep their
        // selection and page.
        grid_->removeWidget(widget);
    }
    // In the stacked form column 1 is empty, and a stretch left from the other form would still
    // give it half of the width.
    grid_->setColumnStretch(1, 0);
    if (sideBySide) {
        grid_->addWidget(startCaption_, 0, 0);
        grid_->addWidget(startCalendar_, 1, 0);
        grid_->addWidget(endCaption_, 0, 1);
        grid_->addWidget(endCalendar_, 1, 1);
        grid_->setColumnStretch(0, 1);
        grid_->setColumnStretch(1, 1);
    } else {
        grid_->addWidget(startCaption_, 0, 0);
        grid_->addWidget(startCalendar_, 1, 0);
        grid_->addWidget(endCaption_, 2, 0);
        grid_->addWidget(endCalendar_, 3, 0);
        grid_->setColumnStretch(0, 1);
    }
}

// Runs after date changes as well as language changes, because the captions contain the formatted
// dates.
void ReportDateRangeBody::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const QString code = texts.localeName();
    startCaption_->setText(texts.reportsFromDate(formatAppDate(start_, code)));
    endCaption_->setText(texts.reportsToDate(formatAppDate(end_, code)));
    const QLocale locale = calendarLocale(code);
    for (QCalendarWidget* calendar : {startCalendar_, endCalendar_}) {
        calendar->setLocale(locale);
        // Setting the locale puts back the locale's own first day.
        calendar->setFirstDayOfWeek(Qt::Monday);
    }
}

// The builder captures its arguments by value, so it does not depend on this function's parameters
// still existing when it runs. Cancel closes the dialog without a range, while apply passes on the
// range the body holds at the moment of the click.
QFuture<std::optional<ReportDateRange>> showReportDateRangeDialog(QWidget* place, QDate firstDate,
                                                                  ReportDateRange initial, QDate lastDate)
{
    return showFormDialog<ReportDateRange>(place, [=]() -> QWidget* {
        const AppLocalizations& texts = AppLocalizations::of(place);
        auto* body = new ReportDateRangeBody(firstDate, initial, lastDate);
        auto* cancel = new QPushButton(texts.reportsCancel());
        cancel->setObjectName(QStringLiteral("dateRangeCancel"));
        setAppButtonKind(cancel, AppButtonKind::text);
        auto* apply = new QPushButton(texts.reportsApply());
        apply->setObjectName(QStringLiteral("dateRangeApply"));
        setAppButtonKind(apply, AppButtonKind::filled);
        auto* frame = new FormDialogFrame(texts.reportsPickDates(), body, {cancel, apply},
                                          [body] { closeDialog(body); }, true, 760);
        frame->setObjectName(QStringLiteral("reportDateRangeDialog"));
        // body is the context object of both button connections, so they end with it and cannot
        // use a deleted body.
        QObject::connect(cancel, &QPushButton::clicked, body, [body] { closeDialog(body); });
        QObject::connect(apply, &QPushButton::clicked, body, [body] { closeDialogWith(body, body->range()); });
        // The title and buttons lie outside the body and hold fixed texts, so they are renewed
        // here. The body emits the signal after updating its own captions.
        QObject::connect(body, &ReportDateRangeBody::languageChanged, frame, [frame, cancel, apply] {
            const AppLocalizations& current = AppLocalizations::of(frame);
            frame->setTitle(current.reportsPickDates());
            cancel->setText(current.reportsCancel());
            apply->setText(current.reportsApply());
        });
        return frame;
    });
}
