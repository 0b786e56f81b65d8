/*
 * Flattens store answers into text, so that two answers are equal when their strings are equal.
 * The larger overloads are built from the smaller: a page calls the row overload, and a report
 * goes through the sums down to the single amounts. Lists are written in the order they arrive, so
 * the same rows in another order count as a difference. The functions keep no state and can be
 * called in any order.
 */
#include "answer_text.h"

std::string answerText(const OrderSummary& row)
{
    // Each arg call fills the lowest marker still open, so the order of the calls decides the
    // fields: id and number take %1 and %2, the four texts %3 to %6, the total %7 and the status
    // %8.
    return QStringLiteral("%1 #%2 %3 %4 | %5 | %6 | %7 | %8")
        .arg(row.id)
        .arg(row.number)
        .arg(row.createdAt.toString(Qt::ISODate), row.clientName, row.vehicleTitle, row.plate)
        .arg(row.totalGross)
        .arg(static_cast<int>(row.status))
        .toStdString();
}

std::string answerText(const PagedResult<OrderSummary>& page)
{
    // The total is written apart from the rows, so two pages with equal rows but different totals
    // still differ. A page without rows is this line alone.
    std::string text = "total " + std::to_string(page.total) + "\n";
    for (const OrderSummary& row : page.items) {
        text += answerText(row) + "\n";
    }
    return text;
}

std::string answerText(const EarningsAmounts& amounts)
{
    // The slashes keep neighbouring figures apart: 1 and 23 give "1/23", while 12 and 3 give
    // "12/3".
    return std::to_string(amounts.count) + "/" + std::to_string(amounts.work) + "/" + std::to_string(amounts.parts)
           + "/" + std::to_string(amounts.partsCost) + "/" + std::to_string(amounts.discount) + "/"
           + std::to_string(amounts.vat);
}

std::string answerText(const EarningsSums& sums)
{
    return "net " + answerText(sums.net) + " gross " + answerText(sums.gross);
}

std::string answerText(const EarningsReport& report)
{
    std::string text = "rows " + std::to_string(report.rows.total) + " totals " + answerText(report.totals)
                       + " without cost " + std::to_string(report.partsWithoutCost) + "\n";
    for (const EarningsRow& row : report.rows.items) {
        text += row.date.toString(Qt::ISODate).toStdString() + " " + answerText(row.sums);
        // A row without an order ends after its sums.
        if (row.order) {
            const EarningsOrder& order = *row.order;
            text += QStringLiteral(" | %1 #%2 %3 | %4 | %5 | %6 %7/%8/%9")
                        .arg(order.id)
                        .arg(order.number)
                        .arg(order.clientName, order.vehicleTitle, order.plate, order.date.toString(Qt::ISODate))
                        .arg(order.discountPercent)
                        .arg(order.workDiscountPercent)
                        .arg(order.vatBasisPoints)
                        .toStdString();
            for (const OrderItem& item : order.items) {
                text += QStringLiteral(" [%1 %2 %3 %4 %5]")
                            .arg(item.id, item.title)
                            .arg(item.workGross)
                            .arg(item.partGross)
                            .arg(item.partCostGross)
                            .toStdString();
            }
        }
        text += "\n";
    }
    return text;
}

std::string answerText(const OrdersOverview& overview)
{
    // hasOrders is promoted to an integer here, so it appears as 1 or 0.
    std::string text = std::to_string(overview.hasOrders) + " " + std::to_string(overview.waitingCount) + " "
                       + std::to_string(overview.inProgressCount) + " " + std::to_string(overview.doneCount) + " "
                       + std::to_string(overview.doneTotal) + " " + std::to_string(overview.monthTotal) + " "
                       + std::to_string(overview.previousMonthTotal);
    for (const qint64 day : overview.lastSevenDays) {
        text += " " + std::to_string(day);
    }
    return text;
}

std::string answerText(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')).toStdString();
}
