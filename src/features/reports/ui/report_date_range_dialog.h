#pragma once

#include "features/reports/domain/reports_notifier.h"

#include <QDate>
#include <QFuture>
#include <QWidget>

#include <optional>

class AppLabel;
class QCalendarWidget;
class QGridLayout;

// The body of the date-range dialog: "Od" and "Do" month calendars, side by side from 640 px.
// The last-day calendar never offers a day before the first day.
class ReportDateRangeBody final : public QWidget {
    Q_OBJECT
public:
    static constexpr int sideBySideFrom = 640;

    ReportDateRangeBody(QDate firstDate, ReportDateRange initial, QDate lastDate, QWidget* parent = nullptr);

    [[nodiscard]] ReportDateRange range() const { return {start_, end_}; }
    [[nodiscard]] QCalendarWidget* startCalendar() const { return startCalendar_; }
    [[nodiscard]] QCalendarWidget* endCalendar() const { return endCalendar_; }
    [[nodiscard]] bool isSideBySide() const { return sideBySide_; }

    void selectStart(const QDate& day);
    void selectEnd(const QDate& day);

Q_SIGNALS:
    void languageChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void place(bool sideBySide);

    QDate firstDate_;
    QDate lastDate_;
    QDate start_;
    QDate end_;
    bool sideBySide_ = false;
    QGridLayout* grid_;
    AppLabel* startCaption_;
    AppLabel* endCaption_;
    QCalendarWidget* startCalendar_;
    QCalendarWidget* endCalendar_;
};

// Asks for the first and last day of a custom report period; none when cancelled or closed.
// An initial range outside [firstDate, lastDate] is clamped into it.
[[nodiscard]] QFuture<std::optional<ReportDateRange>> showReportDateRangeDialog(QWidget* place, QDate firstDate,
                                                                                ReportDateRange initial,
                                                                                QDate lastDate);
