#pragma once

#include "core/widgets/plate_chip.h"
#include "features/orders/ui/order_table_row.h"

#include <QLabel>
#include <QString>
#include <QStringList>

// What is wrong with the number cells of the order rows shown under the root: a number that its
// label cuts, or that runs under the plate chip beside it. Empty when every number shows whole.
inline QStringList orderNumberFaults(const QWidget* root)
{
    QStringList faults;
    for (const OrderTableRow* row : root->findChildren<OrderTableRow*>()) {
        if (!row->isVisible()) {
            continue;
        }
        const auto* number = row->findChild<QLabel*>(QStringLiteral("orderNumber"));
        const auto* plate = row->findChild<PlateChip*>();
        if (number == nullptr || plate == nullptr) {
            faults << QStringLiteral("a row without its number or plate");
            continue;
        }
        const int needed = number->fontMetrics().horizontalAdvance(number->text());
        if (number->contentsRect().width() < needed) {
            faults << QStringLiteral("%1 in %2 px of %3").arg(number->text()).arg(number->width()).arg(needed);
        }
        const int numberRight = number->mapTo(row, QPoint(number->width(), 0)).x();
        const int plateLeft = plate->mapTo(row, QPoint(0, 0)).x();
        if (row->isWide() && numberRight > plateLeft) {
            faults << QStringLiteral("%1 ends at %2, under the plate from %3").arg(number->text()).arg(numberRight).arg(plateLeft);
        }
    }
    return faults;
}
