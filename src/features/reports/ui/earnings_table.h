#pragma once

#include "app/page_context.h"
#include "features/reports/domain/reports_notifier.h"
#include "features/settings/domain/workspace_settings_notifier.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class AppLabel;
class BusyIndicator;
class ElidedLabel;
class ErrorBanner;
class FittedLabel;
class ListPagination;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The amounts of one line on the chosen basis, with the average check 0 when there are no orders.
struct EarningsFigures {
    qint64 count = 0;
    qint64 revenue = 0;
    qint64 work = 0;
    qint64 partsSold = 0;
    qint64 partsBought = 0;
    qint64 vat = 0;
    qint64 averageCheck = 0;
    qint64 earned = 0;
};
[[nodiscard]] EarningsFigures earningsFigures(const EarningsSums& sums, AmountBasis basis);

// The period cell of a row: an indent by depth, a chevron slot, then the period's label or the
// order's two lines. Re-reads its texts and dates on a language change.
class EarningsRowLabel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int indentPerDepth = 18;
    static constexpr int chevronSlot = 24;

    EarningsRowLabel(EarningsRow row, RowsQuery query, int depth, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString secondLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QString firstText_;
    QString secondText_;
    EarningsRow row_;
    RowsQuery query_;
    int depth_;
    bool expanded_ = false;
    ElidedLabel* first_;
    ElidedLabel* second_ = nullptr;
};

// One table line: the period cell, the count and seven amounts in the shared column grid.
class EarningsAmountsRow final : public QWidget {
    Q_OBJECT
public:
    EarningsAmountsRow(Container& container, QWidget* label, EarningsSums sums, bool bold, bool showCount,
                       QWidget* parent = nullptr);

    [[nodiscard]] QStringList cellTexts() const;  // count, then the seven amounts

private:
    void refresh();

    std::shared_ptr<ReportAmountBasisNotifier> basis_;
    EarningsSums sums_;
    bool showCount_;
    FittedLabel* count_;
    QList<FittedLabel*> amounts_;
};

// One card: the label on top, then one line per figure.
class EarningsCard final : public QWidget {
    Q_OBJECT
public:
    EarningsCard(Container& container, QWidget* label, bool showCount, EarningsSums sums, int depth = 0,
                 QWidget* parent = nullptr);

    [[nodiscard]] QStringList valueTexts() const;

private:
    void refresh();

    std::shared_ptr<ReportAmountBasisNotifier> basis_;
    EarningsSums sums_;
    bool showCount_;
    QList<AppLabel*> captions_;
    QList<FittedLabel*> values_;
};

class EarningsChildren;

// One row that a tap opens, closes (period rows) or follows (order rows).
class EarningsRowTile final : public QWidget {
    Q_OBJECT
public:
    EarningsRowTile(PageContext context, EarningsRow row, RowsQuery query, int depth, bool wide,
                    QWidget* parent = nullptr);

    void setWide(bool wide);
    void tap();
    [[nodiscard]] bool isExpanded() const { return children_ != nullptr; }
    [[nodiscard]] const EarningsRow& row() const { return row_; }
    [[nodiscard]] EarningsRowLabel* label() const { return label_; }
    [[nodiscard]] EarningsChildren* children() const { return children_; }
    [[nodiscard]] QWidget* line() const { return line_; }

private:
    void buildLine();

    PageContext context_;
    EarningsRow row_;
    RowsQuery query_;
    int depth_;
    bool wide_;
    QVBoxLayout* column_;
    QWidget* line_ = nullptr;
    EarningsRowLabel* label_ = nullptr;
    EarningsChildren* children_ = nullptr;
};

// The rows inside an opened period row, page by page; a failure replaces only these rows.
class EarningsChildren final : public QWidget {
    Q_OBJECT
public:
    EarningsChildren(PageContext context, RowsQuery query, int depth, bool wide, QWidget* parent = nullptr);

    void setWide(bool wide);
    [[nodiscard]] EarningsDrillDown& drillDown() const { return *drillDown_; }
    [[nodiscard]] QList<EarningsRowTile*> tiles() const { return tiles_; }
    [[nodiscard]] ListPagination* pager() const { return pager_; }

private:
    void refresh();

    PageContext context_;
    int depth_;
    bool wide_;
    EarningsDrillDown* drillDown_;
    qint64 builtAnswers_ = -1;
    QVBoxLayout* rows_;
    BusyIndicator* bar_;
    QWidget* failure_;
    ErrorBanner* banner_;
    QPushButton* retry_;
    QList<EarningsRowTile*> tiles_;
    ListPagination* pager_;
};

// The rows of one page and the totals of the whole report: a table when wide, cards otherwise.
class EarningsTable final : public QWidget {
    Q_OBJECT
public:
    EarningsTable(PageContext context, const EarningsReport& report, RowsQuery query, bool wide,
                  QWidget* parent = nullptr);

    // Keeps every tile, its open drill-downs and their pages.
    void setWide(bool wide);
    [[nodiscard]] bool isWide() const { return wide_; }
    [[nodiscard]] QList<EarningsRowTile*> tiles() const { return tiles_; }
    [[nodiscard]] QWidget* totals() const { return totals_; }

private:
    void buildHeading();
    void buildTotals();
    void retranslate();

    PageContext context_;
    EarningsSums totalsSums_;
    bool wide_;
    QVBoxLayout* column_;
    QWidget* heading_ = nullptr;
    QList<EarningsRowTile*> tiles_;
    QWidget* totals_ = nullptr;
};
