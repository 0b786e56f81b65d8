/*
 * Declares the widgets of the report summary: a labelled figure, the operator bars between
 * figures, and the block that arranges them. The block owns the figures as child widgets and feeds
 * them text; the figures know nothing of totals or amount basis. Height depends on width
 * throughout, so a parent layout has to honour heightForWidth for the wrapped rows to fit.
 */
#pragma once

#include "features/reports/domain/earnings_report.h"

#include <QList>
#include <QWidget>

#include <memory>

class ElidedLabel;
class Container;
class FittedLabel;
class ReportAmountBasisNotifier;

// A label above a value; the emphasised one stands on the highlight colour.
class SummaryFigure final : public QWidget {
    Q_OBJECT
public:
    SummaryFigure(int valueSize, bool emphasised, QWidget* parent = nullptr);

    void setTexts(const QString& label, const QString& value);
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString value() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    // Taken from the value's size hint, so unlike the label's height it does not depend on the
    // width.
    [[nodiscard]] int valueHeight() const;
    void applyColors();

    bool emphasised_;
    ElidedLabel* label_;
    FittedLabel* value_;
};

// A column of short bars between the headline figures: one for minus, two for equals.
class SummaryOperator final : public QWidget {
    Q_OBJECT
public:
    SummaryOperator(int bars, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {32, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int bars_;
};

// The period's summary: revenue − parts cost = earned, then six details, on the chosen basis.
class ReportSummary final : public QWidget {
    Q_OBJECT
public:
    // From this width on, the headline figures stand in one line with the operators between them;
    // below it they are stacked and the operators hidden.
    static constexpr int headlineInLineFrom = 720;

    ReportSummary(Container& container, QWidget* parent = nullptr);

    void setTotals(const EarningsSums& totals);
    [[nodiscard]] QList<SummaryFigure*> headline() const { return headline_; }
    [[nodiscard]] QList<SummaryFigure*> details() const { return details_; }
    [[nodiscard]] QList<SummaryOperator*> operators() const { return operators_; }
    [[nodiscard]] int detailColumns() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int arrange(int width, bool apply);
    void refresh();

    std::shared_ptr<ReportAmountBasisNotifier> basis_;
    // Holds the gross and the net amounts together, so a change of basis needs only a refresh and
    // no new totals.
    EarningsSums totals_;
    QList<SummaryFigure*> headline_;
    QList<SummaryOperator*> operators_;
    QList<SummaryFigure*> details_;
    // Top of the rule under the headline, written by arrange when it applies a layout and read by
    // paintEvent.
    int ruleY_ = 0;
    // Cells of the detail figures in this widget's coordinates, rebuilt on each applied layout so
    // that the lines follow the figures.
    QList<QRect> detailCells_;
};
