/*
 * Stores orders with their items in SQLite and answers lists, the overview, title suggestions and
 * earnings reports. Create and update write new records, the order, its items and the
 * client-vehicle link in one transaction. With cached reads, queries ask the connection's read
 * cache first and turn to the tables when it gives no value; lists of one client or vehicle skip
 * it. A save carries a CacheUpdate, made before the transaction, begun inside it and completed
 * after the commit. Report rows pass from RowCursor through collectEarnings and joinItems into
 * buildEarningsReport.
 */
#include "backends/local/local_orders_repository.h"

#include "backends/local/database_opener.h"
#include "backends/local/local_clients_repository.h"
#include "backends/local/local_vehicles_repository.h"
#include "backends/local/orders_read_cache.h"
#include "backends/local/sql.h"
#include "backends/local/sql_table.h"
#include "backends/local/storage_errors.h"
#include "backends/local/workspace_rows.h"
#include "backends/local/workspace_tables.h"
#include "core/app_failure.h"
#include "core/saturating.h"
#include "core/search_text.h"
#include "features/orders/domain/order_rules.h"
#include "features/orders/domain/order_totals.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// A forward-only reader for long results: columns are read in place, with no SqlRow (and
// no text conversion of columns that are not asked for) per row.
class RowCursor final {
public:
    // Compiles the SQL and binds the values by position, the first value to the first question
    // mark. A value that is neither integer nor text is refused with an exception.
    RowCursor(Connection& connection, const QString& sql, const SqlValues& values)
        : database_(connection.handle())
    {
        const QByteArray utf8 = sql.toUtf8();
        checkSqlite(database_,
                    sqlite3_prepare_v2(database_, utf8.constData(), static_cast<int>(utf8.size()), &statement_, nullptr),
                    "prepare");
        for (int i = 0; i < values.size(); ++i) {
            const SqlValue& value = values.at(i);
            int result = SQLITE_OK;
            if (value.isInteger()) {
                // SQLite numbers parameters from 1 while the list counts from 0, hence i + 1.
                result = sqlite3_bind_int64(statement_, i + 1, value.toInteger());
            } else if (value.isText()) {
                const QByteArray text = value.toText().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The byte array ends with
                // this branch, before the first step uses the parameter, so a pointer without a
                // copy would dangle.
                result = sqlite3_bind_text64(statement_, i + 1, text.constData(),
                                             static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            } else {
                throw SqlError(QStringLiteral("RowCursor binds integers and texts only"));
            }
            checkSqlite(database_, result, "bind");
        }
    }
    // A copy would finalize the same statement a second time.
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;
    ~RowCursor() { sqlite3_finalize(statement_); }

    // Has to be called before the first column is read. Any result other than a row goes to
    // checkSqlite; when that does not throw, the rows are at an end.
    [[nodiscard]] bool next()
    {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) {
            return true;
        }
        checkSqlite(database_, result, "step");
        return false;
    }

    [[nodiscard]] bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    [[nodiscard]] bool isText(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_TEXT; }

    [[nodiscard]] qint64 integer(int column) const
    {
        // The stored type is checked first because SQLite converts silently: a null or the text
        // 'abc' would come back as 0 and enter the sums unnoticed. A column that may be null, such
        // as the closing time, is therefore tested with isNull before it is read.
        if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER) {
            throw SqlError(QStringLiteral("No integer in result column %1").arg(column));
        }
        return sqlite3_column_int64(statement_, column);
    }

    [[nodiscard]] QString text(int column) const
    {
        if (sqlite3_column_type(statement_, column) != SQLITE_TEXT) {
            throw SqlError(QStringLiteral("No text in result column %1").arg(column));
        }
        // The text is fetched before its byte count, since fetching may convert the value to UTF-8
        // and the count has to describe that form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
    }

    // The text's UTF-8 bytes, valid until the next step.
    [[nodiscard]] std::string_view bytes(int column) const
    {
        if (sqlite3_column_type(statement_, column) != SQLITE_TEXT) {
            throw SqlError(QStringLiteral("No text in result column %1").arg(column));
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }

    // The stored status name, compared in place.
    [[nodiscard]] OrderStatus status(int column) const
    {
        // A null column gives a null pointer, which ends the loop before its first turn and leads
        // to the exception below.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
        // The position of a name is cast to the status, so the names have to stand in the order of
        // the enumerators.
        const auto& names = EnumNames<OrderStatus>::names;
        for (std::size_t i = 0; text != nullptr && i < names.size(); ++i) {
            // Lengths are compared first. This keeps a stored 'archive' of 7 bytes from matching
            // 'archived' of 8, and keeps memcmp within both texts.
            if (std::strlen(names[i]) == size && std::memcmp(names[i], text, size) == 0) {
                return static_cast<OrderStatus>(i);
            }
        }
        throw SqlError(QStringLiteral("orders.status holds an unknown status"));
    }

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

// Texts that repeat over many rows (titles, names) made once and shared by every row
// that holds them.
class TextPool final {
public:
    // Calls make only for bytes not seen before, so each distinct text is converted once. The
    // returned reference stays valid while the pool grows, because an unordered_map does not move
    // its elements on a rehash. A QString copied from it shares the characters.
    template <class Make>
    [[nodiscard]] const QString& text(std::string_view key, Make make)
    {
        auto found = texts_.find(key);
        if (found == texts_.end()) {
            found = texts_.emplace(std::string(key), make()).first;
        }
        return found->second;
    }

private:
    // Hash and std::equal_to<> both accept a string_view, so find can work on the cursor's bytes
    // without building a std::string for each row.
    struct Hash {
        using is_transparent = void;
        [[nodiscard]] std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts_;
};

const QString archivedName = QStringLiteral("archived");

// Stored times are seconds since the epoch; the result is in the system's local time.
[[nodiscard]] QDateTime localTime(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs);
}

[[nodiscard]] std::optional<QDateTime> optionalLocalTime(const std::optional<qint64>& secs)
{
    if (!secs) {
        return std::nullopt;
    }
    return localTime(*secs);
}

// An unknown name is an error and not a default status, so a damaged row cannot pass for an
// ordinary order.
[[nodiscard]] OrderStatus statusFromName(const QString& name)
{
    const auto status = enumFromName<OrderStatus>(name);
    if (!status) {
        throw SqlError(QStringLiteral("orders.status holds an unknown status"));
    }
    return *status;
}

[[nodiscard]] SqlValues statusNames(const QSet<OrderStatus>& statuses)
{
    // Sorted, so one status set always binds the same way.
    QList<OrderStatus> sorted(statuses.cbegin(), statuses.cend());
    std::sort(sorted.begin(), sorted.end());
    SqlValues names;
    for (const OrderStatus status : sorted) {
        names.append(enumName(status));
    }
    return names;
}

// Fills the columns that follow from the order alone. The number, the closing time and the search
// text stay unset here, since they depend on the stored row or the clock. The database gives the
// number on insert, and create and update supply the other two.
[[nodiscard]] OrdersCompanion toCompanion(const Order& order)
{
    OrdersCompanion values;
    values.id = order.id;
    values.createdAt = order.createdAt;
    values.clientId = order.client.id;
    values.clientName = order.client.name;
    values.clientPhone = order.client.phone;
    values.vehicleId = order.vehicle.id;
    values.vehicleBrand = order.vehicle.brand;
    values.vehicleModel = order.vehicle.model;
    values.vehiclePlate = order.vehicle.plate;
    values.vehicleVin = order.vehicle.vin;
    values.vehicleYear = order.vehicle.year;
    values.vehicleEngine = order.vehicle.engine;
    values.vehicleEnginePower = order.vehicle.enginePower;
    values.status = order.status;
    values.mileage = order.mileage;
    values.note = order.note;
    values.discountPercent = order.discountPercent;
    values.workDiscountPercent = order.workDiscountPercent;
    values.vatBasisPoints = order.vatBasisPoints;
    // The total is computed anew on each save and stored, so the lists and the overview can read
    // it without joining the items.
    values.totalGross =
        calculateOrderTotals(order.discountPercent, order.items, order.vatBasisPoints, order.workDiscountPercent)
            .totalGross;
    return values;
}

// The number is part of the text, so this can run only once the number is known: after the insert
// in create, after reading the stored row in update.
[[nodiscard]] QString searchText(const Order& order, qint64 number)
{
    return buildOrderSearchText(number, order.client.name, order.client.phone, order.vehicle.brand,
                                order.vehicle.model, order.vehicle.plate, order.vehicle.vin);
}

// Their own transactions become savepoints of the order's, so a later failure undoes them too.
void saveNewRecords(Connection& connection, const Order& order, bool newClient, bool newVehicle)
{
    if (newClient) {
        LocalClientsRepository::createOn(connection, order.client);
    }
    if (newVehicle) {
        LocalVehiclesRepository::createOn(connection, order.vehicle);
    }
}

// Expects the order's row to exist and no items to be stored for it. Create has just inserted the
// row, and update deletes the old items first.
void saveItemsAndLink(Connection& connection, const Order& order)
{
    if (!order.items.isEmpty()) {
        SqlStatement insert = connection.prepare(QStringLiteral(
            "INSERT INTO order_items (id, order_id, position, title, work_gross, part_gross, part_cost_gross) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // The index in the list becomes the stored position, from 0 without gaps. Reads sort by it
        // to give the items back in the user's order.
        for (qsizetype position = 0; position < order.items.size(); ++position) {
            const OrderItem& item = order.items.at(position);
            insert.bindAll({item.id, order.id, position, item.title, item.workGross, item.partGross,
                            item.partCostGross});
            (void)insert.step();
            // One prepared statement serves all items, and it has to be reset after a step before
            // it can be bound again.
            insert.reset();
        }
    }
    // A save also links the order's client and vehicle. The pair may exist from an earlier order,
    // so a conflict is ignored. When an update changes the client or vehicle, the earlier link
    // stays.
    SqlValueSet link;
    link.set(QStringLiteral("clientId"), order.client.id);
    link.set(QStringLiteral("vehicleId"), order.vehicle.id);
    (void)insertRow(connection, clientVehiclesTable(), link, SqlConflict::ignore);
}

[[nodiscard]] StorageFailure orderNotFound(const QString& id)
{
    return StorageFailure(QStringLiteral("Заказ не найден: ") + id);
}

[[nodiscard]] QString vehicleTitle(const SqlRow& row)
{
    // Joined this way also when the model is empty.
    return row.text(QStringLiteral("vehicle_brand")) + QLatin1Char(' ') + row.text(QStringLiteral("vehicle_model"));
}

// Client and vehicle come from the copies kept in the order's own row, not from their tables.
// Items are appended as they come, so the query has to deliver them sorted by position.
[[nodiscard]] Order orderFromRows(const OrderRow& row, const std::vector<SqlRow>& itemRows)
{
    Order order;
    order.id = row.id;
    order.number = row.number;
    order.createdAt = row.createdAt;
    order.client = Client{row.clientId, row.clientName, row.clientPhone};
    order.vehicle = Vehicle{row.vehicleId,  row.vehicleBrand,  row.vehicleModel,  row.vehiclePlate,
                            row.vehicleVin, row.vehicleYear, row.vehicleEngine, row.vehicleEnginePower};
    order.status = row.status;
    order.note = row.note;
    order.mileage = row.mileage;
    order.discountPercent = row.discountPercent;
    order.workDiscountPercent = row.workDiscountPercent;
    order.vatBasisPoints = row.vatBasisPoints;
    for (const SqlRow& itemRow : itemRows) {
        const OrderItemRow stored = OrderItemRow::read(itemRow);
        order.items.append(
            OrderItem{stored.id, stored.title, stored.workGross, stored.partGross, stored.partCostGross});
    }
    return order;
}

// summaryOf reads these columns by name, so a column added or removed here has to change there as
// well.
const QString listColumns = QStringLiteral(
    "id, number, created_at, client_name, vehicle_brand, vehicle_model, vehicle_plate, total_gross, status");

// The list ordering: open orders before archived ones, newest first, the higher number first
// within one second.
const QString listOrdering = QStringLiteral(" ORDER BY (status = 'archived') ASC, created_at DESC, number DESC");

// The order's date in reports: the closing time, else the creation time.
const QString orderDate = QStringLiteral("COALESCE(orders.closed_at, orders.created_at)");

[[nodiscard]] OrderSummary summaryOf(const SqlRow& row)
{
    return OrderSummary{row.text(QStringLiteral("id")), row.integer(QStringLiteral("number")),
                        localTime(row.integer(QStringLiteral("created_at"))), row.text(QStringLiteral("client_name")),
                        vehicleTitle(row), row.text(QStringLiteral("vehicle_plate")),
                        row.integer(QStringLiteral("total_gross")), statusFromName(row.text(QStringLiteral("status")))};
}

// What a list asks of the read cache.
struct CachedListQuery {
    unsigned statusMask = 0;
    std::vector<std::string> words;
    // Rows to skip and rows to take: page 2 with 50 rows a page gives offset 100 and size 50.
    qint64 offset = 0;
    qint64 size = 0;
};

// The list counted and paged in the read cache, its rows read by number; no value when the
// cache cannot answer.
[[nodiscard]] std::optional<PagedResult<OrderSummary>> cachedList(Connection& connection, const CachedListQuery& query)
{
    OrdersReadCache* cache = OrdersReadCache::current(connection);
    if (cache == nullptr) {
        return std::nullopt;
    }
    const OrdersReadCache::Page page = cache->page(query.statusMask, query.words, query.offset, query.size);
    PagedResult<OrderSummary> result;
    result.total = page.total;
    // A page past the end still reports the total. Returning here also avoids a query with an
    // empty IN list.
    if (page.numbers.empty()) {
        return result;
    }
    SqlValues numbers;
    QStringList marks;
    // One question mark per number, so three numbers give IN (?,?,?).
    for (const qint64 number : page.numbers) {
        numbers.append(number);
        marks.append(QStringLiteral("?"));
    }
    // The database may return the rows of an IN condition in any order. They are kept by number
    // and then laid out in the order that the cache gave.
    QHash<qint64, OrderSummary> byNumber;
    for (const SqlRow& row : connection.query(QStringLiteral("SELECT ") + listColumns
                                                  + QStringLiteral(" FROM orders WHERE number IN (")
                                                  + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                              numbers)) {
        OrderSummary summary = summaryOf(row);
        byNumber.insert(summary.number, std::move(summary));
    }
    for (const qint64 number : page.numbers) {
        const auto found = byNumber.find(number);
        // A number without a row means that cache and table disagree. The cache is discarded and
        // the caller reads the tables, instead of showing a page with a gap.
        if (found == byNumber.end()) {
            OrdersReadCache::discard(connection);
            return std::nullopt;
        }
        result.items.append(std::move(*found));
    }
    return result;
}

// The items in order of their order and position, moved into their orders.
struct CollectedItem {
    // The index into the collected orders, not the order's number.
    std::size_t order;
    qint64 position;
    OrderItem item;
};

// Moves the items into their orders and the orders out of collected, so both inputs are used up.
// The result keeps the sequence of collected, on which the parallel dates and statuses rely.
[[nodiscard]] QList<EarningsOrder> joinItems(std::vector<EarningsOrder>& collected, std::vector<CollectedItem>& items)
{
    const auto byOrderAndPosition = [](const CollectedItem& a, const CollectedItem& b) {
        return a.order != b.order ? a.order < b.order : a.position < b.position;
    };
    // The check costs one pass and saves the sort when the join already delivered the items in
    // order.
    if (!std::is_sorted(items.cbegin(), items.cend(), byOrderAndPosition)) {
        std::stable_sort(items.begin(), items.end(), byOrderAndPosition);
    }
    QList<EarningsOrder> orders;
    orders.reserve(static_cast<qsizetype>(collected.size()));
    auto item = items.begin();
    for (std::size_t index = 0; index < collected.size(); ++index) {
        EarningsOrder& order = collected[index];
        // One walk serves all orders, since the end of one run of equal indexes is the start of
        // the next. With items of the orders 0, 0 and 2, order 0 takes two, order 1 finds its run
        // empty and keeps no items, and order 2 takes the last.
        const auto end = std::find_if(item, items.end(), [index](const CollectedItem& each) { return each.order != index; });
        order.items.reserve(end - item);
        for (; item != end; ++item) {
            order.items.append(std::move(item->item));
        }
        orders.append(std::move(order));
    }
    return orders;
}

// Gives the report's order rows the texts the sums do not need: the order's id, client,
// vehicle and plate and its items' ids and titles. False when the stored items no longer
// pair with the summed ones.
[[nodiscard]] bool addOrderTexts(Connection& connection, EarningsReport& report)
{
    for (EarningsRow& row : report.rows.items) {
        if (!row.order) {
            continue;
        }
        EarningsOrder& order = *row.order;
        // The number leads back to the stored row, because the narrow read leaves the order's id
        // empty. The id read here then finds the items.
        RowCursor stored(connection,
                         QStringLiteral("SELECT id, client_name, vehicle_brand, vehicle_model, vehicle_plate FROM orders "
                                        "WHERE number = ?"),
                         {order.number});
        if (!stored.next()) {
            return false;
        }
        order.id = stored.text(0);
        order.clientName = stored.text(1);
        order.vehicleTitle = stored.text(2) + QLatin1Char(' ') + stored.text(3);
        order.plate = stored.text(4);
        // The items' index gives them in the order in which the sums' join read them.
        RowCursor item(connection,
                       QStringLiteral("SELECT id, title, work_gross, part_gross, part_cost_gross FROM order_items "
                                      "WHERE order_id = ? ORDER BY position"),
                       {order.id});
        qsizetype index = 0;
        while (item.next()) {
            // More stored items than summed ones ends the pairing, just as fewer do after the
            // loop.
            if (index >= order.items.size()) {
                return false;
            }
            OrderItem& each = order.items[index++];
            // The summed items carry no ids, so they are paired by sequence and confirmed by their
            // three amounts. If an item was summed with 500 of work and the row in its place holds
            // 300, the pairing fails. The caller then throws away the partly filled report.
            if (each.workGross != item.integer(2) || each.partGross != item.integer(3)
                || each.partCostGross != item.integer(4)) {
                return false;
            }
            each.id = item.text(0);
            each.title = item.text(1);
        }
        if (index != order.items.size()) {
            return false;
        }
    }
    return true;
}

// The orders of a report's read with their items in position order, their stored dates and,
// where the read asks for them, their statuses.
struct EarningsRead {
    // The lists run in parallel: dates[i] belongs to orders[i], and so does statuses[i] when the
    // read asks for statuses. Otherwise statuses stays empty.
    QList<EarningsOrder> orders;
    std::vector<qint64> dates;
    std::vector<std::uint8_t> statuses;
};

// Where a report's read finds each column; the texts and the status only where it reads them.
struct EarningsColumns {
    // Indexes count from 0 in the SELECT list of the query they are used with. A change of that
    // list needs new numbers where the struct is filled.
    int number;
    int createdAt;
    int closedAt;
    int discountPercent;
    int workDiscountPercent;
    int vatBasisPoints;
    int position;
    int workGross;
    int partGross;
    int partCostGross;
    // The item's id tells whether the joined row has an item; without texts, its position.
    int itemPresent;
    struct Texts {
        int id;
        int clientName;
        int vehicleBrand;
        int vehicleModel;
        int vehiclePlate;
        int itemId;
        int itemTitle;
    };
    std::optional<Texts> texts;
    std::optional<int> status;
};

// Collects a report's joined rows. Rows come grouped by order with the items in position
// order (the join walks the items' index), but nothing promises it: orders are told apart by
// number, and the items are put in order of their order and position when they come otherwise.
[[nodiscard]] EarningsRead collectEarnings(RowCursor& row, const EarningsColumns& columns)
{
    EarningsRead read;
    std::vector<EarningsOrder> collected;
    std::vector<CollectedItem> items;
    QHash<qint64, std::size_t> indexByNumber;
    TextPool names;
    TextPool vehicleTitles;
    TextPool titles;
    std::string vehicleKey;
    std::size_t current = 0;
    while (row.next()) {
        const qint64 number = row.integer(columns.number);
        // The empty check comes first, because current is 0 even before there is an order.
        // Consecutive rows of one order need no lookup; the hash is asked only when the number
        // changes.
        if (collected.empty() || collected[current].number != number) {
            const auto found = indexByNumber.constFind(number);
            // A number met before means that the order's rows came apart. Its further items still
            // go to the same order, and no second order is made.
            if (found != indexByNumber.cend()) {
                current = *found;
            } else {
                // The same rule as orderDate in SQL: an order created at 100 and closed at 250 is
                // dated 250, and one not closed is dated 100.
                const qint64 date =
                    row.isNull(columns.closedAt) ? row.integer(columns.createdAt) : row.integer(columns.closedAt);
                EarningsOrder order{{},
                                    number,
                                    {},
                                    {},
                                    {},
                                    localTime(date),
                                    {},
                                    row.integer(columns.discountPercent),
                                    row.integer(columns.workDiscountPercent),
                                    row.integer(columns.vatBasisPoints)};
                if (const auto& texts = columns.texts) {
                    // The zero byte keeps brand and model apart in the key. Without it, 'AB' with
                    // 'C' and 'A' with 'BC' would share one title.
                    vehicleKey.assign(row.bytes(texts->vehicleBrand));
                    vehicleKey.push_back('\0');
                    vehicleKey.append(row.bytes(texts->vehicleModel));
                    order.id = row.text(texts->id);
                    order.clientName =
                        names.text(row.bytes(texts->clientName), [&] { return row.text(texts->clientName); });
                    order.vehicleTitle = vehicleTitles.text(vehicleKey, [&] {
                        return row.text(texts->vehicleBrand) + QLatin1Char(' ') + row.text(texts->vehicleModel);
                    });
                    order.plate = row.text(texts->vehiclePlate);
                }
                if (columns.status) {
                    // A status that is not text is marked as unknown instead of raising an error,
                    // and still takes its place in the list so that the indexes stay equal.
                    read.statuses.push_back(row.isText(*columns.status) ? OrdersReadCache::statusIndex(row.bytes(*columns.status))
                                                                        : OrdersReadCache::unknownStatus);
                }
                // The date and the order are added together, and a new order's index is its place
                // in both lists.
                read.dates.push_back(date);
                collected.push_back(std::move(order));
                current = collected.size() - 1;
                indexByNumber.insert(number, current);
            }
        }
        // The outer join gives an order without items one row with nulls in the item columns. The
        // order is kept and its item list stays empty.
        if (!row.isNull(columns.itemPresent)) {
            OrderItem item{{}, {}, row.integer(columns.workGross), row.integer(columns.partGross),
                           row.integer(columns.partCostGross)};
            if (const auto& texts = columns.texts) {
                item.id = row.text(texts->itemId);
                item.title = titles.text(row.bytes(texts->itemTitle), [&] { return row.text(texts->itemTitle); });
            }
            items.push_back({current, row.integer(columns.position), std::move(item)});
        }
    }
    read.orders = joinItems(collected, items);
    return read;
}

// Only the columns that the sums, the dates and the status need, all in the covering indexes
// of the period and of the items.
[[nodiscard]] EarningsRead readEarnings(Connection& connection, const SqlWhere& where)
{
    RowCursor row(connection,
                  QStringLiteral("SELECT orders.number, orders.created_at, orders.closed_at, orders.discount_percent, "
                                 "orders.work_discount_percent, orders.vat_basis_points, order_items.position, "
                                 "order_items.work_gross, order_items.part_gross, order_items.part_cost_gross, "
                                 "orders.status "
                                 "FROM orders LEFT OUTER JOIN order_items ON order_items.order_id = orders.id WHERE ")
                      + where.sql,
                  where.values);
    // Column 6 serves twice, as the position and as the sign that the row has an item, since the
    // item's id is not read. The status is column 10.
    return collectEarnings(row, EarningsColumns{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 6, std::nullopt, 10});
}

// The report from the columns that its sums and dates need; the order rows of its page get
// their texts afterwards. No value when those texts cannot be paired (a save between the two
// reads cannot happen inside one transaction, so only odd stored items lead there).
[[nodiscard]] std::optional<EarningsReport> narrowEarnings(Connection& connection, const SqlWhere& where,
                                                           ReportGrouping grouping, qint64 page)
{
    // Sums come first and texts after, so texts are read just for the order rows of the requested
    // page and not for the whole period.
    EarningsReport report = buildEarningsReport(readEarnings(connection, where).orders, grouping, page);
    if (grouping == ReportGrouping::order && !addOrderTexts(connection, report)) {
        return std::nullopt;
    }
    return report;
}

// The start is included and the end is not, so adjoining periods share no order: one dated 200
// falls into 200 to 300 and not into 100 to 200.
[[nodiscard]] SqlWhere datedIn(qint64 from, qint64 to)
{
    return SqlWhere{orderDate + QStringLiteral(" >= ? AND ") + orderDate + QStringLiteral(" < ?"), {from, to}};
}

// The read cache's report entries of the orders of a condition; no value when a stored value
// is not what the program writes (the tables' own answer then tells).
[[nodiscard]] std::optional<std::vector<OrdersReadCache::ReportEntry>> reportEntriesOf(Connection& connection,
                                                                                      const SqlWhere& where)
{
    EarningsRead read;
    try {
        read = readEarnings(connection, where);
    } catch (const SqlError&) {
        return std::nullopt;
    }
    std::vector<OrdersReadCache::ReportEntry> entries;
    entries.reserve(read.dates.size());
    for (qsizetype i = 0; i < read.orders.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The entry keeps the order's sums instead of the order with its items. Date and status
        // are taken by the same index, as collectEarnings filled the lists together.
        entries.push_back({read.dates[index], read.statuses[index], summedEarningsOrder(read.orders.at(i))});
    }
    return entries;
}

// One order of a report's page in full, as the tables hold it.
[[nodiscard]] EarningsOrder earningsOrderOf(Connection& connection, qint64 number)
{
    RowCursor stored(connection,
                     QStringLiteral("SELECT id, client_name, vehicle_brand, vehicle_model, vehicle_plate, created_at, "
                                    "closed_at, discount_percent, work_discount_percent, vat_basis_points FROM orders "
                                    "WHERE number = ?"),
                     {number});
    if (!stored.next()) {
        // The number came from a report entry, so an empty order in its place would put wrong data
        // on the page. The call fails instead.
        throw SqlError(QStringLiteral("A reported order is gone"));
    }
    EarningsOrder order;
    order.id = stored.text(0);
    order.number = number;
    order.clientName = stored.text(1);
    order.vehicleTitle = stored.text(2) + QLatin1Char(' ') + stored.text(3);
    order.plate = stored.text(4);
    // Column 6 is closed_at and column 5 is created_at, so the choice matches orderDate.
    order.date = localTime(stored.isNull(6) ? stored.integer(5) : stored.integer(6));
    order.discountPercent = stored.integer(7);
    order.workDiscountPercent = stored.integer(8);
    order.vatBasisPoints = stored.integer(9);
    RowCursor item(connection,
                   QStringLiteral("SELECT id, title, work_gross, part_gross, part_cost_gross FROM order_items "
                                  "WHERE order_id = ? ORDER BY position"),
                   {order.id});
    while (item.next()) {
        order.items.append(OrderItem{item.text(0), item.text(1), item.integer(2), item.integer(3), item.integer(4)});
    }
    return order;
}

// Whether the sums of these orders, added in any order, can meet an end of qint64: where one
// can, the order of the additions matters and the tables' own order decides.
[[nodiscard]] bool mayStopAtLimit(const std::vector<SummedEarningsOrder>& orders)
{
    constexpr WideInteger limit = std::numeric_limits<qint64>::max();
    // The first five sums are for the net amounts and the last five for the gross ones.
    std::array<WideInteger, 10> sums{};
    const auto add = [&sums](std::size_t at, const EarningsAmounts& amounts) {
        for (const qint64 value : {amounts.work, amounts.parts, amounts.partsCost, amounts.discount, amounts.vat}) {
            // Adding absolute values bounds each partial sum in whatever order the amounts are
            // added. The amounts max, 1 and -1 end at max, which fits, yet adding 1 to max first
            // does not; their absolute sum, max + 2, exceeds the limit and shows it. The value is
            // widened before the minus, because the lowest qint64 has no positive counterpart.
            sums.at(at++) += value < 0 ? -static_cast<WideInteger>(value) : static_cast<WideInteger>(value);
        }
    };
    for (const SummedEarningsOrder& order : orders) {
        add(0, order.sums.net);
        add(5, order.sums.gross);
    }
    return std::any_of(sums.cbegin(), sums.cend(), [](WideInteger sum) { return sum > limit; })
           || static_cast<WideInteger>(orders.size()) > limit;
}

// A report's query as the read cache takes it.
struct CachedReportQuery {
    // Seconds since the epoch, with the start included and the end excluded, as in datedIn.
    qint64 from = 0;
    qint64 to = 0;
    // Bit n admits the status with index n, so index 3 is tested with the value 8.
    unsigned statusMask = 0;
    ReportGrouping grouping = ReportGrouping::order;
    qint64 page = 0;
};

// The report from the orders' sums kept in the read cache, the missing dates read first; the
// page's order rows are read in full. No value when the cache cannot answer.
[[nodiscard]] std::optional<EarningsReport> cachedEarnings(Connection& connection, const CachedReportQuery& query)
{
    OrdersReadCache* cache = OrdersReadCache::attachedCurrent(connection);
    // Only spans that the cache does not hold yet are read from the tables, and each is added
    // before the entries of the whole period are taken out.
    for (const OrdersReadCache::DateSpan& gap : cache->reportGaps(query.from, query.to)) {
        std::optional<std::vector<OrdersReadCache::ReportEntry>> entries =
            reportEntriesOf(connection, datedIn(gap.first, gap.second));
        // A gap that cannot be read ends the cached answer. The cache's report is dropped and the
        // caller turns to narrowEarnings.
        if (!entries) {
            cache->dropReport();
            return std::nullopt;
        }
        cache->addReport(gap, *std::move(entries));
    }
    const auto [begin, end] = cache->reportEntries(query.from, query.to);
    std::vector<SummedEarningsOrder> orders;
    for (const auto* entry = begin; entry != end; ++entry) {
        // Entries are kept whatever their status, so the filter is applied for each query. The
        // check against 32 keeps the shift within the width of the mask, and an index of 32 or
        // more matches no filter.
        if (entry->status < 32 && (query.statusMask & (1U << entry->status)) != 0) {
            orders.push_back(entry->summed);
        }
    }
    if (mayStopAtLimit(orders)) {
        return std::nullopt;
    }
    // The callback's index counts in the filtered list and not in the cache's entries, which is
    // why the number is looked up in orders.
    return buildEarningsReport(orders, query.grouping, query.page, [&connection, &orders](std::size_t index) {
        return earningsOrderOf(connection, orders[index].number);
    });
}

// Carries one save of the orders store into the connection's read cache: begun inside the
// save's transaction, taken in after its commit. A save inside a transaction of its caller
// drops the cache instead, since that transaction may still be undone.
class CacheUpdate final {
public:
    // Has to be made before the save opens its own transaction. Made inside it, inTransaction
    // would be true and the save would count as nested.
    explicit CacheUpdate(Connection& connection) : connection_(connection), nested_(connection.inTransaction()) {}

    void begin()
    {
        if (!nested_) {
            try {
                // A cache that cannot be checked is dropped, and the save continues without it.
                cache_ = OrdersReadCache::ifCurrent(connection_);
            } catch (const SqlError&) {
                drop();
            }
        }
    }
    [[nodiscard]] bool active() const { return cache_ != nullptr; }

    // Before the order's row or items change.
    void removing(qint64 number, const QString& orderId)
    {
        if (cache_ == nullptr) {
            return;
        }
        // An update passes its number here and again in saved, as the old state is replaced.
        // Create has no old state and does not call this step.
        change_.removedNumber = number;
        try {
            // The old titles have to be read while the items are still stored; after the DELETE
            // they would be gone.
            if (cache_->hasTitles() && !OrdersReadCache::titlesOf(connection_, orderId, change_.removedTitles)) {
                drop();
            }
        } catch (const SqlError&) {
            // The save goes on; the cache is read anew later.
            drop();
        }
    }

    // After the order and its items are written.
    void saved(qint64 number, const QString& orderId)
    {
        if (cache_ == nullptr) {
            return;
        }
        try {
            // Gathers only the parts that the cache holds, read back from the tables so that they
            // match what was stored. If one part fails, the whole cache is discarded, since a
            // partial change would leave its parts in disagreement.
            if ((cache_->hasEntries() && !OrdersReadCache::entryOf(connection_, number, change_))
                || (cache_->hasTitles() && !OrdersReadCache::titlesOf(connection_, orderId, change_.addedTitles))
                || (cache_->hasReport() && !reportEntryOf(number))) {
                drop();
            }
        } catch (const SqlError&) {
            drop();
        }
    }

    // Runs after the transaction has returned. When the save throws, this step is not reached and
    // the gathered change ends with the object, so nothing undone enters the cache.
    void committed()
    {
        if (nested_) {
            OrdersReadCache::discard(connection_);
        } else if (cache_ != nullptr) {
            cache_->apply(connection_, std::move(change_));
        }
    }

private:
    [[nodiscard]] bool reportEntryOf(qint64 number)
    {
        std::optional<std::vector<OrdersReadCache::ReportEntry>> entries =
            reportEntriesOf(connection_, SqlWhere{QStringLiteral("orders.number = ?"), {number}});
        // The condition names a single order, so any count other than one is treated as a failed
        // read.
        if (!entries || entries->size() != 1) {
            return false;
        }
        change_.reportSaved = entries->front();
        return true;
    }

    // Clearing the pointer turns the later steps of this save into no-ops and keeps them from
    // using a discarded cache.
    void drop()
    {
        OrdersReadCache::discard(connection_);
        cache_ = nullptr;
    }

    Connection& connection_;
    bool nested_;
    // Borrowed through the connection. Null in a nested save, when there is no current cache, and
    // after a drop.
    OrdersReadCache* cache_ = nullptr;
    OrdersReadCache::Change change_;
};

}  // namespace

LocalOrdersRepository::LocalOrdersRepository(DatabaseFunction database, std::shared_ptr<const Clock> clock,
                                             Reads reads)
    : database_(std::move(database)), clock_(std::move(clock)), reads_(reads)
{
}

QFuture<Order> LocalOrdersRepository::get(const QString& orderId)
{
    return guardedOnDatabase(database_, [orderId](Connection& connection) {
        const auto row = connection.queryFirst(QStringLiteral("SELECT * FROM orders WHERE id = ?"), {orderId});
        if (!row) {
            // A missing order is a failure here, while an order without items is returned with an
            // empty list.
            throw orderNotFound(orderId);
        }
        const auto items = connection.query(
            QStringLiteral("SELECT * FROM order_items WHERE order_id = ? ORDER BY position ASC"),
            {orderId});
        return orderFromRows(OrderRow::read(*row), items);
    });
}

QFuture<void> LocalOrdersRepository::create(const Order& order, bool newClient, bool newVehicle)
{
    // Order, flags and clock are captured by value, because the work may run after this call has
    // returned and its arguments are gone.
    return guardedOnDatabase(database_, [order, newClient, newVehicle, clock = clock_](Connection& connection) {
        CacheUpdate cache(connection);
        connection.transaction([&] {
            cache.begin();
            saveNewRecords(connection, order, newClient, newVehicle);
            OrdersCompanion values = toCompanion(order);
            // An order created in a closed status gets its closing time at once; any other starts
            // without one.
            values.closedAt = isClosedStatus(order.status) ? std::optional(clock->now()) : std::nullopt;
            // The insert yields the number, and only then can the search text that contains it be
            // written. Both statements share the transaction, so no order becomes visible without
            // its search text.
            const qint64 number = insertRow(connection, ordersTable(), values.values());
            connection.execute(QStringLiteral("UPDATE orders SET search_text = ? WHERE number = ?"),
                               {searchText(order, number), number});
            saveItemsAndLink(connection, order);
            cache.saved(number, order.id);
        });
        cache.committed();
    });
}

QFuture<void> LocalOrdersRepository::update(const Order& order, bool newClient, bool newVehicle)
{
    return guardedOnDatabase(database_, [order, newClient, newVehicle, clock = clock_](Connection& connection) {
        CacheUpdate cache(connection);
        connection.transaction([&] {
            cache.begin();
            saveNewRecords(connection, order, newClient, newVehicle);
            // The stored row is read before it is overwritten. Its number goes into the search
            // text, and its status and closing time are needed to work out the new closing time.
            const auto stored = connection.queryFirst(
                QStringLiteral("SELECT number, status, closed_at FROM orders WHERE id = ?"), {order.id});
            if (!stored) {
                throw orderNotFound(order.id);
            }
            const qint64 number = stored->integer(QStringLiteral("number"));
            OrdersCompanion values = toCompanion(order);
            values.closedAt =
                closedAtAfterSave(clock->now(), optionalLocalTime(stored->optionalInteger(QStringLiteral("closed_at"))),
                                  statusFromName(stored->text(QStringLiteral("status"))), order.status);
            values.searchText = searchText(order, number);
            // Has to come before the row is updated and the items are deleted, since it reads the
            // old titles from order_items.
            cache.removing(number, order.id);
            (void)updateRows(connection, ordersTable(), values.values(),
                             SqlWhere::equals(QStringLiteral("id"), order.id));
            // Items are replaced as a whole and not compared one by one, so positions start at 0
            // again and items the user removed need no separate handling.
            connection.execute(QStringLiteral("DELETE FROM order_items WHERE order_id = ?"), {order.id});
            saveItemsAndLink(connection, order);
            cache.saved(number, order.id);
        });
        cache.committed();
    });
}

QFuture<void> LocalOrdersRepository::remove(const QString& orderId)
{
    return guardedOnDatabase(database_, [orderId](Connection& connection) {
        CacheUpdate cache(connection);
        connection.transaction([&] {
            cache.begin();
            // Only the cache needs the number, so without an active cache the lookup is skipped.
            if (cache.active()) {
                const auto stored =
                    connection.queryFirst(QStringLiteral("SELECT number FROM orders WHERE id = ?"), {orderId});
                if (stored) {
                    cache.removing(stored->integer(QStringLiteral("number")), orderId);
                }
            }
            // Unlike update, an id without an order is no failure here: nothing is deleted and the
            // call succeeds.
            connection.execute(QStringLiteral("DELETE FROM orders WHERE id = ?"), {orderId});
        });
        cache.committed();
    });
}

QFuture<QStringList> LocalOrdersRepository::suggestItemTitles(const QString& query)
{
    return guardedOnDatabase(database_, [query, cached = reads_ == Reads::cached](Connection& connection) {
        if (cached) {
            // The transaction ties the check that the cache is current and the reading of its
            // titles to one state of the database.
            std::optional<QStringList> suggested = connection.transaction([&]() -> std::optional<QStringList> {
                OrdersReadCache* cache = OrdersReadCache::current(connection);
                const QStringList* titles = cache != nullptr ? cache->titles(connection) : nullptr;
                if (titles == nullptr) {
                    return std::nullopt;
                }
                return itemTitleSuggestions(*titles, query);
            });
            if (suggested) {
                return *suggested;
            }
        }
        QStringList titles;
        for (const SqlRow& row :
             connection.query(QStringLiteral("SELECT DISTINCT title FROM order_items ORDER BY title ASC"))) {
            titles.append(row.value(0).toText());
        }
        // Both ways end in the same suggestion rule, whether the titles come from the cache or
        // from the table.
        return itemTitleSuggestions(titles, query);
    });
}

QFuture<PagedResult<OrderSummary>> LocalOrdersRepository::list(qint64 page, const QSet<OrderStatus>& statuses,
                                                                const OrderListOptions& options)
{
    // The count and the page below use this one condition, so the total always refers to the same
    // filter as the rows.
    SqlWhere where = matchingWords(QStringLiteral("search_text"), options.query)
                     && SqlWhere::isIn(QStringLiteral("status"), statusNames(statuses));
    if (options.vehicleId) {
        where = where && SqlWhere::equals(QStringLiteral("vehicle_id"), *options.vehicleId);
    }
    if (options.clientId) {
        where = where && SqlWhere::equals(QStringLiteral("client_id"), *options.clientId);
    }
    const qint64 pageSize = options.pageSize;
    // The lists of one client or vehicle read few rows through their own indexes; odd pages
    // keep the database's own LIMIT and OFFSET rules.
    const bool cached = reads_ == Reads::cached && !options.clientId && !options.vehicleId && pageSize > 0
                        && page >= 0 && page < std::numeric_limits<qint64>::max() / pageSize - 1;
    CachedListQuery cachedQuery;
    if (cached) {
        // The limit on page in the condition above keeps both this product and the end of the page
        // within qint64.
        cachedQuery = CachedListQuery{statusMaskOf(statuses), queryWordsUtf8(options.query), page * pageSize, pageSize};
    }
    return guardedOnDatabase(database_, [where, page, pageSize, cached, cachedQuery,
                                         superseded = options.superseded](Connection& connection) {
        // Queued behind other work while the user typed on.
        if (superseded && superseded->load()) {
            // The answer is for a caller that no longer waits for it, so its total of 0 does not
            // mean that no orders match.
            return PagedResult<OrderSummary>{};
        }
        if (cached) {
            // One transaction covers the cache's page and the rows read by number, so a save from
            // another connection cannot come between them.
            std::optional<PagedResult<OrderSummary>> fromCache = connection.transaction([&] {
                return cachedList(connection, cachedQuery);
            });
            if (fromCache) {
                return *std::move(fromCache);
            }
        }
        PagedResult<OrderSummary> result;
        result.total =
            // COUNT(*) equals the count of ids (never null) and reads only the list index.
            connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM orders WHERE ") + where.sql, where.values)
                .toInteger();
        // Values bind by position: the condition's first, then LIMIT, then OFFSET.
        SqlValues values = where.values;
        values.append(pageSize);
        values.append(pageOffset(page, pageSize));
        for (const SqlRow& row : connection.query(QStringLiteral("SELECT ") + listColumns
                                                      + QStringLiteral(" FROM orders WHERE ") + where.sql
                                                      + listOrdering + QStringLiteral(" LIMIT ? OFFSET ?"),
                                                  values)) {
            result.items.append(summaryOf(row));
        }
        return result;
    });
}

QFuture<OrdersOverview> LocalOrdersRepository::overview(const QDateTime& now)
{
    // The month starts and the local midnights of the last seven days, as stored seconds:
    // a creation time falls on a calendar day exactly when it lies between that day's
    // midnight and the next one, also across a change of daylight-saving time.
    const QDate today = now.date();
    // For 31 March the bounds are 1 March, 1 April and 1 February. Starting from the first of the
    // month keeps the steps clear of months that have no 31st.
    const QDate monthStart(today.year(), today.month(), 1);
    OverviewBounds bounds;
    bounds.thisMonth = monthStart.startOfDay().toSecsSinceEpoch();
    bounds.nextMonth = monthStart.addMonths(1).startOfDay().toSecsSinceEpoch();
    bounds.previousMonth = monthStart.addMonths(-1).startOfDay().toSecsSinceEpoch();
    for (int slot = 0; slot < 8; ++slot) {
        // Slot 0 is the midnight six days ago, slot 6 today's and slot 7 tomorrow's, so eight
        // bounds enclose seven days.
        bounds.midnights.at(static_cast<std::size_t>(slot)) = today.addDays(slot - 6).startOfDay().toSecsSinceEpoch();
    }
    return guardedOnDatabase(database_, [bounds, cached = reads_ == Reads::cached](Connection& connection) {
        if (cached) {
            std::optional<OrdersOverview> fromCache = connection.transaction([&]() -> std::optional<OrdersOverview> {
                OrdersReadCache* cache = OrdersReadCache::current(connection);
                return cache != nullptr ? cache->overview(bounds) : std::nullopt;
            });
            if (fromCache) {
                return *std::move(fromCache);
            }
        }
        // Without a cached answer, all orders are read in one pass and added up row by row. A
        // total, time or status that cannot be read ends the call with an error instead of
        // distorting the sums.
        OverviewSums sums(bounds);
        RowCursor row(connection, QStringLiteral("SELECT status, total_gross, created_at FROM orders"), {});
        while (row.next()) {
            const qint64 total = row.integer(1);
            const qint64 createdAt = row.integer(2);
            sums.add(row.status(0), total, createdAt);
        }
        return sums.result();
    });
}

QFuture<EarningsReport> LocalOrdersRepository::earnings(const QDateTime& from, const QDateTime& to,
                                                        ReportGrouping grouping, const QSet<OrderStatus>& statuses,
                                                        qint64 page)
{
    SqlWhere where = datedIn(from.toSecsSinceEpoch(), to.toSecsSinceEpoch())
                     && SqlWhere::isIn(QStringLiteral("orders.status"), statusNames(statuses));
    // The period and statuses exist in two forms, as SQL for the tables and as seconds with a bit
    // mask for the cache. Both have to describe the same orders, since either may answer.
    const CachedReportQuery cachedQuery{from.toSecsSinceEpoch(), to.toSecsSinceEpoch(), statusMaskOf(statuses), grouping,
                                        page};
    return guardedOnDatabase(database_, [where, grouping, page, cachedQuery, cached = reads_ == Reads::cached](
                                             Connection& connection) {
        if (cached) {
            std::optional<EarningsReport> report = connection.transaction([&] {
                std::optional<EarningsReport> fromCache = cachedEarnings(connection, cachedQuery);
                // The narrow read follows in the same transaction when the cache gives nothing.
                // The full read below is used when the texts could not be paired, or when reads
                // are not cached.
                return fromCache ? fromCache : narrowEarnings(connection, where, grouping, page);
            });
            if (report) {
                return *std::move(report);
            }
        }
        // Without ORDER BY: sorting the joined rows in the database costs more than the whole
        // read, so the items are put in position order here.
        RowCursor row(connection,
                      QStringLiteral("SELECT orders.number, orders.id, orders.client_name, orders.vehicle_brand, "
                                     "orders.vehicle_model, orders.vehicle_plate, orders.created_at, orders.closed_at, "
                                     "orders.discount_percent, orders.work_discount_percent, orders.vat_basis_points, "
                                     "order_items.position, order_items.id, order_items.title, order_items.work_gross, "
                                     "order_items.part_gross, order_items.part_cost_gross "
                                     "FROM orders LEFT OUTER JOIN order_items ON order_items.order_id = orders.id "
                                     "WHERE ")
                          + where.sql,
                      where.values);
        // Period rows carry no order, so their report is built from the dates and amounts
        // alone, without making the texts.
        std::optional<EarningsColumns::Texts> texts;
        if (grouping == ReportGrouping::order) {
            // Indexes into the SELECT list above: the order's id is 1, the item's id 12 and its
            // title 13.
            texts = EarningsColumns::Texts{1, 2, 3, 4, 5, 12, 13};
        }
        // Here the item's id, column 12, shows whether a row has an item. No status column is
        // given, because the condition in SQL has already filtered the statuses.
        return buildEarningsReport(
            collectEarnings(row, EarningsColumns{0, 6, 7, 8, 9, 10, 11, 14, 15, 16, 12, texts, std::nullopt}).orders,
            grouping, page);
    });
}
