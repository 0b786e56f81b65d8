#include "backends/local/backup_content_check.h"

#include "backends/local/sql.h"
#include "backends/local/sql_table.h"
#include "backends/local/workspace_schema.h"
#include "core/app_failure.h"

#include <QStringList>

#include <stdexcept>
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
    const char* table;
    const char* column;
    RuleKind kind;
    qint64 low = 0;   // integer: the least value
    qint64 high = 0;  // integer: the greatest value; text: the longest length
    std::vector<const char*> names = {};  // oneOf: the texts allowed
};

constexpr qint64 idLength = 64;           // UUID version 7 texts have 36 characters
constexpr qint64 searchTextLength = 2000; // built from capped fields, lower-cased
constexpr qint64 phoneLength = 32;        // stored as at most 15 digits; the shop's phone as typed, 32
constexpr qint64 emailLength = 320;       // never written by the program, only kept
constexpr qint64 codeFactor = 3;          // plates and VINs are upper-cased: a letter may become three
constexpr qint64 amountHigh = 999'999'999;        // the money inputs stop below 10 000 000,00
constexpr qint64 orderTotalHigh = 1'000'000'000'000;  // a thousand lines at the highest price
constexpr qint64 orderNumberHigh = 1'000'000'000'000;
constexpr qint64 positionHigh = 1'000'000;
constexpr qint64 vatHigh = 10'000;        // 100 %
constexpr qint64 timeHigh = 253'402'300'799;  // the last second of the year 9999
constexpr qint64 yearHigh = 9999;         // the form takes 1900 to next year
constexpr qint64 mileageHigh = 9'999'999; // seven digits

// The limits of every column, in one place. Each text is capped at least at what its input
// allows; where the stored text is not the typed one, generously.
const std::vector<ColumnRule>& columnRules()
{
    using K = RuleKind;
    static const std::vector<ColumnRule> rules{
        {"workspace_profile", "id", K::integer, 1, 1},
        {"workspace_profile", "user_name", K::text, 0, 100},
        {"workspace_profile", "company_name", K::text, 0, 150},
        {"workspace_profile", "company_address", K::text, 0, 300},
        {"workspace_profile", "vat_basis_points", K::integer, 0, vatHigh},
        {"workspace_profile", "company_phone", K::text, 0, phoneLength},
        {"workspace_profile", "document_language", K::oneOf, 0, 0, {"pl", "ru", "uk"}},
        {"workspace_profile", "agreement_title", K::text, 0, 300},
        {"workspace_profile", "agreement_text", K::text, 0, 5000},
        {"workspace_profile", "show_order_statuses", K::integer, 0, 1},
        {"workspace_profile", "report_amounts", K::oneOf, 0, 0, {"net", "gross"}},

        {"clients", "id", K::text, 0, idLength},
        {"clients", "name", K::text, 0, 150},
        {"clients", "phone", K::text, 0, phoneLength},
        {"clients", "email", K::text, 0, emailLength},
        {"clients", "search_text", K::text, 0, searchTextLength},

        {"vehicles", "id", K::text, 0, idLength},
        {"vehicles", "brand", K::text, 0, 50},
        {"vehicles", "model", K::text, 0, 50},
        {"vehicles", "plate", K::text, 0, 20 * codeFactor},
        {"vehicles", "vin", K::text, 0, 32 * codeFactor},
        {"vehicles", "year", K::integer, 0, yearHigh},
        {"vehicles", "engine", K::text, 0, 100},
        {"vehicles", "engine_power", K::text, 0, 50},
        {"vehicles", "search_text", K::text, 0, searchTextLength},

        {"client_vehicles", "client_id", K::text, 0, idLength},
        {"client_vehicles", "vehicle_id", K::text, 0, idLength},

        {"orders", "number", K::integer, 1, orderNumberHigh},
        {"orders", "id", K::text, 0, idLength},
        {"orders", "created_at", K::integer, 0, timeHigh},
        {"orders", "client_id", K::text, 0, idLength},
        {"orders", "vehicle_id", K::text, 0, idLength},
        {"orders", "client_name", K::text, 0, 150},
        {"orders", "client_phone", K::text, 0, phoneLength},
        {"orders", "client_email", K::text, 0, emailLength},
        {"orders", "vehicle_brand", K::text, 0, 50},
        {"orders", "vehicle_model", K::text, 0, 50},
        {"orders", "vehicle_plate", K::text, 0, 20 * codeFactor},
        {"orders", "vehicle_vin", K::text, 0, 32 * codeFactor},
        {"orders", "vehicle_year", K::integer, 0, yearHigh},
        {"orders", "vehicle_engine", K::text, 0, 100},
        {"orders", "vehicle_engine_power", K::text, 0, 50},
        {"orders", "status", K::oneOf, 0, 0, {"waiting", "inProgress", "done", "archived"}},
        {"orders", "closed_at", K::integer, 0, timeHigh},
        {"orders", "search_text", K::text, 0, searchTextLength},
        {"orders", "mileage", K::integer, 0, mileageHigh},
        {"orders", "note", K::text, 0, 1000},
        {"orders", "discount_percent", K::integer, 0, 100},
        {"orders", "work_discount_percent", K::integer, 0, 100},
        {"orders", "vat_basis_points", K::integer, 0, vatHigh},
        {"orders", "total_gross", K::integer, 0, orderTotalHigh},

        {"order_items", "id", K::text, 0, idLength},
        {"order_items", "order_id", K::text, 0, idLength},
        {"order_items", "position", K::integer, 0, positionHigh},
        {"order_items", "title", K::text, 0, 200},
        {"order_items", "work_gross", K::integer, 0, amountHigh},
        {"order_items", "part_gross", K::integer, 0, amountHigh},
        {"order_items", "part_cost_gross", K::integer, 0, amountHigh},

        {"service_packages", "id", K::text, 0, idLength},
        {"service_packages", "name", K::text, 0, 100},
        {"service_packages", "search_name", K::text, 0, 100 * codeFactor},

        {"service_package_items", "package_id", K::text, 0, idLength},
        {"service_package_items", "position", K::integer, 0, positionHigh},
        {"service_package_items", "title", K::text, 0, 200},
        {"service_package_items", "work_gross", K::integer, 0, amountHigh},

        {"seen_tour_steps", "step_id", K::text, 0, 100},
    };
    return rules;
}

const ColumnRule& ruleOf(const QString& table, const QString& column)
{
    for (const ColumnRule& rule : columnRules()) {
        if (table == QLatin1String(rule.table) && column == QLatin1String(rule.column)) {
            return rule;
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
