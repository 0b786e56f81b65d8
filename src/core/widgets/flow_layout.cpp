/*
 * Places items left to right and starts a new line when the next one does not fit. arrange() does
 * the work for both questions a layout gets: heightForWidth() runs it without moving anything,
 * setGeometry() runs it again to place the items, so the height asked for and the height used come
 * from the same line breaks. Items that report themselves empty, such as hidden widgets, take no
 * room and no spacing.
 */
#include "core/widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing, Justify justify)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing), justify_(justify)
{
    setContentsMargins(0, 0, 0, 0);
    if (parent != nullptr) {
        // Without this the parent's layout asks only for the one-line size hint.
        QSizePolicy policy = parent->sizePolicy();
        policy.setHeightForWidth(true);
        parent->setSizePolicy(policy);
    }
}

// The layout owns its items, not the widgets in them; those belong to their parent widget.
FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int FlowLayout::count() const
{
    return static_cast<int>(items_.size());
}

// Gives null for an index out of range, which is how Qt's loops over a layout find the end.
QLayoutItem* FlowLayout::itemAt(int index) const
{
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    return items_.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// The largest single item, not the sum, because at the narrowest width each item can have a line
// to itself.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // Everything on one line.
    int width = 0;
    int height = 0;
    bool first = true;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        width += hint.width() + (first ? 0 : horizontalSpacing_);
        height = std::max(height, hint.height());
        first = false;
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Breaks the items into lines first, then walks the lines from the top; returns the total height
// with margins. The height of rect is not used, so heightForWidth() can pass 0.
int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Line {
        QList<QLayoutItem*> items;
        QList<QSize> sizes;
        int width = 0;
        int height = 0;
    };
    QList<Line> lines;
    Line current;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        QSize size = item->sizeHint();
        if (size.width() > area.width()) {
            // An item wider than the line gets the line's width (and the height it then needs).
            size.setWidth(std::max(area.width(), item->minimumSize().width()));
            if (item->hasHeightForWidth()) {
                size.setHeight(item->heightForWidth(size.width()));
            }
        }
        const int spacing = current.items.isEmpty() ? 0 : horizontalSpacing_;
        // The first item of a line is accepted whatever its width, so no line is empty. In an area
        // 100 wide with spacing 8, items of 40, 40 and 40 reach 88 after two; the third would need
        // 136 and wraps.
        if (!current.items.isEmpty() && current.width + spacing + size.width() > area.width()) {
            lines.append(current);
            current = Line();
        }
        current.width += (current.items.isEmpty() ? 0 : horizontalSpacing_) + size.width();
        current.height = std::max(current.height, size.height());
        current.items.append(item);
        current.sizes.append(size);
    }
    if (!current.items.isEmpty()) {
        lines.append(current);
    }

    int y = area.top();
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        if (l > 0) {
            y += verticalSpacing_;
        }
        if (apply) {
            // Zero at the least, as an item whose minimum width exceeds the area makes its line
            // wider than the area.
            const int free = std::max(0, area.width() - line.width);
            int x = area.left();
            int gap = 0;
            if (justify_ == Justify::end) {
                x += free;
            } else if (justify_ == Justify::spaceBetween) {
                if (line.items.size() > 1) {
                    // Whole pixels: 10 free among 4 items gives gaps of 3 and leaves 1 at the end
                    // of the line. A single item stays at the start.
                    gap = free / static_cast<int>(line.items.size() - 1);
                }
            }
            for (qsizetype i = 0; i < line.items.size(); ++i) {
                const QSize size = line.sizes[i];
                // Centres a lower item within the height of its line.
                const int top = y + (line.height - size.height()) / 2;
                line.items[i]->setGeometry(QRect(QPoint(x, top), size));
                x += size.width() + horizontalSpacing_ + gap;
            }
        }
        y += line.height;
    }
    const QMargins margins = contentsMargins();
    return y - area.top() + margins.top() + margins.bottom();
}
