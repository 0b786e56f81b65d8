#include "backends/local/backup_content_check.h"

#include "backends/local/sql.h"
#include "backends/local/sql_table.h"
#include "backends/local/workspace_schema.h"
#include "backends/local/workspace_tables.h"
#include "core/app_failure.h"
#include "core/enum_names.h"
#include "features/orders/domain/order.h"
#include "features/settings/domain/workspace_settings.h"

#include <QStringList>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void refuse(const QString& detail)
{
    // A name taken from the file may be of any length.
    throw InvalidBackupFailure(QStringLiteral("Файл повреждён: ") + detail.left(200));
}

// ---- Schema ----

QString cellText(const SqlValue& value)
{
    const SqlValue::Storage& storage = value.storage();
    if (std::holds_alternative<std::monostate>(storage)) {
        return QStringLiteral("null");
    }
    if (const auto* integer = std::get_if<qint64>(&storage)) {
        return QStringLiteral("i:") + QString::number(*integer);
    }
    if (const auto* real = std::get_if<double>(&storage)) {
        return QStringLiteral("r:") + QString::number(*real, 'g', 17);
    }
    if (const auto* text = std::get_if<QString>(&storage)) {
        return QStringLiteral("t:") + *text;
    }
    return QStringLiteral("b:") + QString::fromLatin1(std::get<QByteArray>(storage).toHex());
}

// Each result row as one text, sorted, so two results compare as sets with repeats.
QStringList rowTexts(Connection& connection, const QString& sql, const SqlValues& values = {})
{
    QStringList rows;
    for (const SqlRow& row : connection.query(sql, values)) {
        QStringList cells;
        for (int i = 0; i < row.columnCount(); ++i) {
            cells.append(cellText(row.value(i)));
        }
        rows.append(cells.join(QChar(0x1f)));
    }
    rows.sort();
    return rows;
}

// The schema rows, the text of a table's statement left out: ALTER TABLE ... ADD COLUMN
// writes it differently from a table made in one statement, and what it makes is compared
// through the pragmas below. Every other row must carry its exact text. Autoindexes go by
// their table only: their numbers follow the order of the constraints in the statement.
const QString schemaRowsSql = QStringLiteral(
    "SELECT type, "
    "CASE WHEN type = 'index' AND sql IS NULL AND name LIKE 'sqlite^_autoindex^_%' ESCAPE '^' "
    "THEN 'sqlite_autoindex' ELSE name END, "
    "tbl_name, CASE WHEN type = 'table' THEN NULL ELSE sql END FROM main.sqlite_schema");

QString indexRowText(const WorkspaceIndex& index)
{
    return QStringList{QStringLiteral("t:index"), QStringLiteral("t:") + index.name, QStringLiteral("t:") + index.table,
                       QStringLiteral("t:CREATE INDEX %1 ON %2").arg(index.name, index.definition)}
        .join(QChar(0x1f));
}

// What SQLite made of the file, one list per kind of fact.
struct LoadedSchema {
    QStringList rows;
    QStringList tables;
    QStringList columns;
    QStringList foreignKeys;
    QStringList constraintIndexes;
};

LoadedSchema loadedSchema(Connection& connection, const QStringList& tableNames)
{
    LoadedSchema schema;
    schema.rows = rowTexts(connection, schemaRowsSql);
    // The tables and views SQLite parsed, not what the schema rows say they are.
    schema.tables = rowTexts(
        connection, QStringLiteral("SELECT name, type, ncol, wr, strict FROM pragma_table_list WHERE schema = 'main'"));
    for (const QString& table : tableNames) {
        const SqlValues name{table};
        for (const QString& row : rowTexts(connection,
                                           QStringLiteral("SELECT name, upper(type), \"notnull\", dflt_value, pk, hidden "
                                                          "FROM pragma_table_xinfo(?, 'main')"),
                                           name)) {
            schema.columns.append(table + QChar(0x1e) + row);
        }
        for (const QString& row : rowTexts(connection,
                                           QStringLiteral("SELECT \"table\", \"from\", \"to\", on_update, on_delete, "
                                                          "\"match\" FROM pragma_foreign_key_list(?, 'main')"),
                                           name)) {
            schema.foreignKeys.append(table + QChar(0x1e) + row);
        }
        // The indexes of PRIMARY KEY and UNIQUE constraints, by their columns.
        for (const QString& row : rowTexts(
                 connection,
                 QStringLiteral("SELECT list.\"unique\", list.origin, list.partial, "
                                "(SELECT group_concat(coalesce(name, '?'), ',') FROM "
                                "(SELECT name FROM pragma_index_info(list.name, 'main') ORDER BY seqno)) "
                                "FROM pragma_index_list(?, 'main') AS list WHERE list.origin <> 'c'"),
                 name)) {
            schema.constraintIndexes.append(table + QChar(0x1e) + row);
        }
    }
    schema.columns.sort();
    schema.foreignKeys.sort();
    schema.constraintIndexes.sort();
    return schema;
}

// The first entry of one list that the other lacks, for the message.
QString firstDifference(const QStringList& found, const QStringList& expected)
{
    for (const QString& row : found) {
        if (!expected.contains(row)) {
            return QStringLiteral("лишнее ") + QString(row).replace(QChar(0x1f), u' ').replace(QChar(0x1e), u' ');
        }
    }
    for (const QString& row : expected) {
        if (!found.contains(row)) {
            return QStringLiteral("нет ") + QString(row).replace(QChar(0x1f), u' ').replace(QChar(0x1e), u' ');
        }
    }
    return QStringLiteral("повторы");
}

void expectSame(const char* what, const QStringList& found, const QStringList& expected)
{
    if (found != expected) {
        refuse(QStringLiteral("схема (%1): ").arg(QLatin1String(what)) + firstDifference(found, expected));
    }
}

// ---- Rows ----

enum class RuleKind { text, integer, oneOf };

// What a column may hold. Texts: the length the input that writes it allows (SQLite counts
// characters, never more than the UTF-16 units the inputs count); numbers: the range.
struct ColumnRule {
    RuleKind kind;
    qint64 low = 0;   // integer: the least value
    qint64 high = 0;  // integer: the greatest value; text: the longest length
    std::vector<const char*> names = {};  // oneOf: the texts allowed
};

ColumnRule textUpTo(qint64 longest)
{
    return {RuleKind::text, 0, longest};
}

ColumnRule integerIn(qint64 low, qint64 high)
{
    return {RuleKind::integer, low, high};
}

template <class E>
ColumnRule nameOf()
{
    const auto& names = EnumNames<E>::names;
    return {RuleKind::oneOf, 0, 0, {names.begin(), names.end()}};
}

constexpr qint64 searchTextLength = 2000; // built from capped fields, lower-cased
constexpr qint64 codeFactor = 3;          // plates and VINs are upper-cased: a letter may become three
constexpr qint64 amountHigh = 999'999'999;        // the money inputs stop below 10 000 000,00
constexpr qint64 orderTotalHigh = 1'000'000'000'000;  // a thousand lines at the highest price
constexpr qint64 orderNumberHigh = 1'000'000'000'000;
constexpr qint64 positionHigh = 1'000'000;
constexpr qint64 vatHigh = 10'000;        // 100 %
constexpr qint64 timeHigh = 253'402'300'799;  // the last second of the year 9999

struct TableRules {
    const SqlTable& table;
    std::vector<std::pair<const char*, ColumnRule>> columns;
};

// The limits of every column, in one place. Each text is capped at least at what its input
// allows; where the stored text is not the typed one, generously. An order keeps a copy of
// its client's and vehicle's fields under the same limits.
const std::vector<TableRules>& tableRules()
{
    static const std::vector<TableRules> rules = [] {
        const ColumnRule id = textUpTo(64);             // UUID version 7 texts have 36 characters
        const ColumnRule searchText = textUpTo(searchTextLength);
        const ColumnRule phone = textUpTo(32);          // stored as at most 15 digits; the shop's phone as typed, 32
        const ColumnRule email = textUpTo(320);         // never written by the program, only kept
        const ColumnRule clientName = textUpTo(150);
        const ColumnRule brand = textUpTo(50);
        const ColumnRule model = textUpTo(50);
        const ColumnRule plate = textUpTo(20 * codeFactor);
        const ColumnRule vin = textUpTo(32 * codeFactor);
        const ColumnRule year = integerIn(0, 9999);     // the form takes 1900 to next year
        const ColumnRule engine = textUpTo(100);
        const ColumnRule enginePower = textUpTo(50);
        const ColumnRule position = integerIn(0, positionHigh);
        const ColumnRule itemTitle = textUpTo(200);
        const ColumnRule amount = integerIn(0, amountHigh);
        const ColumnRule vat = integerIn(0, vatHigh);
        const ColumnRule time = integerIn(0, timeHigh);
        const ColumnRule percent = integerIn(0, 100);
        return std::vector<TableRules>{
            {workspaceProfilesTable(),
             {{"id", integerIn(1, 1)},
              {"user_name", textUpTo(100)},
              {"company_name", textUpTo(150)},
              {"company_address", textUpTo(300)},
              {"vat_basis_points", vat},
              {"company_phone", phone},
              {"document_language", {RuleKind::oneOf, 0, 0, {"pl", "ru", "uk"}}},
              {"agreement_title", textUpTo(300)},
              {"agreement_text", textUpTo(5000)},
              {"show_order_statuses", integerIn(0, 1)},
              {"report_amounts", nameOf<AmountBasis>()}}},
            {clientsTable(),
             {{"id", id}, {"name", clientName}, {"phone", phone}, {"email", email}, {"search_text", searchText}}},
            {vehiclesTable(),
             {{"id", id},
              {"brand", brand},
              {"model", model},
              {"plate", plate},
              {"vin", vin},
              {"year", year},
              {"engine", engine},
              {"engine_power", enginePower},
              {"search_text", searchText}}},
            {clientVehiclesTable(), {{"client_id", id}, {"vehicle_id", id}}},
            {ordersTable(),
             {{"number", integerIn(1, orderNumberHigh)},
              {"id", id},
              {"created_at", time},
              {"client_id", id},
              {"vehicle_id", id},
              {"client_name", clientName},
              {"client_phone", phone},
              {"client_email", email},
              {"vehicle_brand", brand},
              {"vehicle_model", model},
              {"vehicle_plate", plate},
              {"vehicle_vin", vin},
              {"vehicle_year", year},
              {"vehicle_engine", engine},
              {"vehicle_engine_power", enginePower},
              {"status", nameOf<OrderStatus>()},
              {"closed_at", time},
              {"search_text", searchText},
              {"mileage", integerIn(0, 9'999'999)},  // seven digits
              {"note", textUpTo(1000)},
              {"discount_percent", percent},
              {"work_discount_percent", percent},
              {"vat_basis_points", vat},
              {"total_gross", integerIn(0, orderTotalHigh)}}},
            {orderItemsTable(),
             {{"id", id},
              {"order_id", id},
              {"position", position},
              {"title", itemTitle},
              {"work_gross", amount},
              {"part_gross", amount},
              {"part_cost_gross", amount}}},
            {servicePackagesTable(),
             {{"id", id}, {"name", textUpTo(100)}, {"search_name", textUpTo(100 * codeFactor)}}},
            {servicePackageItemsTable(),
             {{"package_id", id}, {"position", position}, {"title", itemTitle}, {"work_gross", amount}}},
            {seenTourStepsTable(), {{"step_id", textUpTo(100)}}},
        };
    }();
    return rules;
}

const ColumnRule& ruleOf(const QString& table, const QString& column)
{
    for (const TableRules& rules : tableRules()) {
        if (rules.table.name != table) {
            continue;
        }
        for (const auto& [name, rule] : rules.columns) {
            if (column == QLatin1String(name)) {
                return rule;
            }
        }
    }
    throw std::logic_error("A workspace column has no content rule: " + (table + u'.' + column).toStdString());
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString valueCondition(const ColumnRule& rule, const QString& column)
{
    switch (rule.kind) {
    case RuleKind::integer:
        return QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN %2 AND %3").arg(column).arg(rule.low).arg(rule.high);
    case RuleKind::text:
        // length() stops at a NUL character; the bytes do not.
        return QStringLiteral("typeof(%1) = 'text' AND length(%1) <= %2 AND octet_length(%1) <= %3")
            .arg(column)
            .arg(rule.high)
            .arg(rule.high * 4);
    case RuleKind::oneOf: {
        QStringList names;
        for (const char* name : rule.names) {
            names.append(QLatin1Char('\'') + QLatin1String(name) + QLatin1Char('\''));
        }
        return QStringLiteral("typeof(%1) = 'text' AND %1 IN (%2)").arg(column, names.join(QStringLiteral(", ")));
    }
    }
    throw std::logic_error("Unknown content rule");
}

QString rowCondition(const SqlTable& table)
{
    QStringList conditions;
    for (const SqlColumn& column : table.columns) {
        const QString name = quoted(column.name);
        const QString value = valueCondition(ruleOf(table.name, column.name), name);
        conditions.append(column.nullable ? QStringLiteral("(%1 IS NULL OR (%2))").arg(name, value)
                                          : QStringLiteral("(%1)").arg(value));
    }
    return conditions.join(QStringLiteral(" AND "));
}

bool anyRowFails(Connection& connection, const QString& table, const QString& condition)
{
    // "IS NOT 1": a condition that comes out NULL fails as well.
    return connection
               .queryValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.%1 WHERE (%2) IS NOT 1)")
                               .arg(quoted(table), condition))
               .toInteger()
           != 0;
}

}  // namespace

void checkWorkspaceSchema(Connection& connection, int version)
{
    const std::vector<SqlTable> tables = workspaceTablesAt(version);
    QStringList tableNames;
    Connection reference(QString(), SqlOpenMode::inMemory);
    for (const SqlTable& table : tables) {
        tableNames.append(table.name);
        reference.execute(table.createSql());
    }
    const LoadedSchema expected = loadedSchema(reference, tableNames);
    LoadedSchema found = loadedSchema(connection, tableNames);

    // The program's own indexes, as it makes them now or as earlier builds of this version
    // made them, are the one addition a file of the current version may have; older programs
    // made none.
    if (version == workspaceSchemaVersion) {
        for (const WorkspaceIndex& index : workspaceIndexes()) {
            found.rows.removeOne(indexRowText(index));
        }
        for (const WorkspaceIndex& index : retiredWorkspaceIndexes()) {
            found.rows.removeOne(indexRowText(index));
        }
    }
    expectSame("объекты", found.rows, expected.rows);
    expectSame("таблицы", found.tables, expected.tables);
    expectSame("столбцы", found.columns, expected.columns);
    expectSame("внешние ключи", found.foreignKeys, expected.foreignKeys);
    expectSame("ключи и UNIQUE", found.constraintIndexes, expected.constraintIndexes);
}

void checkWorkspaceRows(Connection& connection, int version)
{
    for (const SqlTable& table : workspaceTablesAt(version)) {
        if (anyRowFails(connection, table.name, rowCondition(table))) {
            refuse(QStringLiteral("недопустимые данные в таблице ") + table.name);
        }
        if (table.name == QLatin1String("orders")
            && anyRowFails(connection, QStringLiteral("sqlite_sequence"),
                           QStringLiteral("name = 'orders' AND typeof(seq) = 'integer' AND seq BETWEEN 0 AND %1")
                               .arg(orderNumberHigh))) {
            refuse(QStringLiteral("недопустимые данные в таблице sqlite_sequence"));
        }
    }
}
