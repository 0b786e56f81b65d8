/*
 * Splits a line into the cells of the earnings grid and places layout items in them by index.
 * cellRects works from the line's rectangle alone, so lines of equal width get equal columns
 * whatever they contain. heightForWidth and setGeometry both go through it after taking off the
 * margins, so the reported height is based on the widths the items then receive. The layout owns
 * its items and deletes them when it is destroyed.
 */
#include "features/reports/ui/earnings_columns.h"

#include <QWidget>

#include <algorithm>

EarningsColumnsLayout::EarningsColumnsLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

EarningsColumnsLayout::~EarningsColumnsLayout()
{
    // takeAt returns null once the list is empty, which ends the loop. Deleting an item does not
    // delete the widget it wraps.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

QList<QRect> EarningsColumnsLayout::cellRects(const QRect& line)
{
    constexpr int amounts = cellCount - 2;
    constexpr int shares = periodShares + amounts * amountShares;
    const int fixed = periodInset + countWidth + (amounts + 1) * gap;
    const int free = std::max(0, line.width() - fixed);
    QList<QRect> cells;
    int x = line.left() + periodInset;
    const int period = free * periodShares / shares;
    cells.append(QRect(x, line.top(), period, line.height()));
    x += period;
    cells.append(QRect(x, line.top(), countWidth, line.height()));
    x += countWidth;
    // The last amount takes the rounding remainder, so the end gap stays the same on every line.
    const int amountWidth = free * amountShares / shares;
    for (int i = 0; i < amounts; ++i) {
        x += gap;
        // At 910 px the last amount starts at 820 and gets 910 - 8 - 820 = 82. Below the fixed 140
        // px this turns negative, hence the clamp to 0.
        const int width = i == amounts - 1 ? line.right() + 1 - gap - x : amountWidth;
        cells.append(QRect(x, line.top(), std::max(0, width), line.height()));
        x += width;
    }
    return cells;
}

void EarningsColumnsLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int EarningsColumnsLayout::count() const
{
    return static_cast<int>(items_.size());
}

QLayoutItem* EarningsColumnsLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* EarningsColumnsLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations EarningsColumnsLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

QSize EarningsColumnsLayout::sizeHint() const
{
    int height = 0;
    for (QLayoutItem* item : items_) {
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {periodInset + countWidth + 8 * gap + 200 + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize EarningsColumnsLayout::minimumSize() const
{
    int height = 0;
    for (QLayoutItem* item : items_) {
        height = std::max(height, item->minimumSize().height());
    }
    const QMargins m = contentsMargins();
    return {periodInset + countWidth + 8 * gap + m.left() + m.right(), height + m.top() + m.bottom()};
}

int EarningsColumnsLayout::heightIn(QLayoutItem* item, int width)
{
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

bool EarningsColumnsLayout::hasHeightForWidth() const
{
    return std::any_of(items_.begin(), items_.end(), [](QLayoutItem* item) { return item->hasHeightForWidth(); });
}

int EarningsColumnsLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const QList<QRect> cells = cellRects(QRect(0, 0, width - m.left() - m.right(), 0));
    int height = 0;
    for (int i = 0; i < items_.size() && i < cells.size(); ++i) {
        height = std::max({height, heightIn(items_.at(i), cells.at(i).width()), items_.at(i)->minimumSize().height()});
    }
    return height + m.top() + m.bottom();
}

void EarningsColumnsLayout::setGeometry(const QRect& rect)
{
    // The base class stores the rectangle that contentsRect() reads next, so this call comes
    // first.
    QLayout::setGeometry(rect);
    const QList<QRect> cells = cellRects(contentsRect());
    for (int i = 0; i < items_.size() && i < cells.size(); ++i) {
        QRect cell = cells.at(i);
        const int height = std::min(cell.height(), heightIn(items_.at(i), cell.width()));
        // Centres the item: 20 px in a 40 px cell moves the top down by 10. setTop keeps the
        // bottom edge, so the height is set afterwards.
        cell.setTop(cell.top() + (cell.height() - height) / 2);
        cell.setHeight(height);
        items_.at(i)->setGeometry(cell);
    }
}
