#pragma once

#include <QLayout>
#include <QList>

// The column grid of the earnings table: the period cell (5 shares of the free width, after a
// small inset), the count cell (72 px) and seven amount cells (2 shares each, a gap before each
// and one at the end). The heading, every line, the totals and the lines of nested drill-downs
// use it, so their cells line up at any width. Items are added in that order.
class EarningsColumnsLayout final : public QLayout {
public:
    static constexpr int cellCount = 9;
    static constexpr int periodInset = 4;
    static constexpr int countWidth = 72;
    static constexpr int gap = 8;
    static constexpr int periodShares = 5;
    static constexpr int amountShares = 2;

    explicit EarningsColumnsLayout(QWidget* parent = nullptr);
    ~EarningsColumnsLayout() override;
    EarningsColumnsLayout(const EarningsColumnsLayout&) = delete;
    EarningsColumnsLayout& operator=(const EarningsColumnsLayout&) = delete;

    // The cells' rectangles inside a line of the given rectangle.
    [[nodiscard]] static QList<QRect> cellRects(const QRect& line);

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    [[nodiscard]] QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    // A heading that wraps in its cell makes the line taller.
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // The item's height in a cell of that width.
    [[nodiscard]] static int heightIn(QLayoutItem* item, int width);

    QList<QLayoutItem*> items_;
};
