#pragma once

#include "features/orders/domain/order.h"

#include <QDate>
#include <QList>
#include <QWidget>

class AppLabel;
class AppPanel;
class FittedLabel;

// One day's share of the week's largest value: a track with a fill from the start side.
class WeekBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int trackHeight = 10;

    explicit WeekBar(QWidget* parent = nullptr);

    // 0..1 of the track.
    void setShare(double share);
    [[nodiscard]] double share() const { return share_; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double share_ = 0.0;
};

// This month's value and its change against the month before.
class MonthPanel final : public QWidget {
    Q_OBJECT
public:
    explicit MonthPanel(QWidget* parent = nullptr);

    void setOverview(const OrdersOverview& overview);
    [[nodiscard]] QString valueText() const;
    // Empty when hidden.
    [[nodiscard]] QString changeText() const;

private:
    void retranslate();

    OrdersOverview overview_;
    AppPanel* panel_;
    AppLabel* title_;
    FittedLabel* value_;
    AppLabel* change_;
};

// The value of each of the last seven days as a bar, oldest first.
class WeekPanel final : public QWidget {
    Q_OBJECT
public:
    explicit WeekPanel(QWidget* parent = nullptr);

    // The days are the calendar days the values were summed by.
    void setDays(const QList<QDate>& days, const QList<qint64>& values);

    struct Row {
        AppLabel* day;
        WeekBar* bar;
        AppLabel* value;
        QWidget* box;
    };
    [[nodiscard]] const QList<Row>& rows() const { return rows_; }

private:
    void retranslate();

    QList<QDate> days_;
    QList<qint64> values_;
    AppPanel* panel_;
    QList<Row> rows_;
};
