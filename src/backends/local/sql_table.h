#pragma once

#include "backends/local/sql.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class Connection;

enum class SqlType { integer, text };

// One column as CREATE TABLE and ALTER TABLE ... ADD COLUMN write it.
struct SqlColumn {
    QString name;        // snake_case column name
    QString field;       // lowerCamelCase field of the row record and the value set
    SqlType type = SqlType::text;
    bool nullable = false;
    QString defaultSql;  // SQL literal, empty when none
    QString constraint;  // CHECK / UNIQUE / REFERENCES / PRIMARY KEY AUTOINCREMENT, empty when none
    bool autoIncrement = false;

    [[nodiscard]] QString definition() const;
    // Required on insert: NOT NULL, no default, not assigned by the database.
    [[nodiscard]] bool requiredOnInsert() const { return !nullable && defaultSql.isEmpty() && !autoIncrement; }
};

// A table: its columns in creation order and its table-level key (empty when a column
// carries the key itself).
struct SqlTable {
    QString name;
    std::vector<SqlColumn> columns;
    QStringList primaryKey;

    [[nodiscard]] const SqlColumn& column(const QString& field) const;
    // "<table>.<column>" for conditions and orderings.
    [[nodiscard]] QString qualified(const QString& field) const;
    // CREATE TABLE IF NOT EXISTS with every column and the key clause.
    [[nodiscard]] QString createSql() const;
    [[nodiscard]] QString addColumnSql(const QString& field) const;
    // The select list of every column; with a prefix each is named "<prefix>.<column>", so
    // that the rows of several tables can be read from one joined result.
    [[nodiscard]] QString selectList(const QString& prefix = {}) const;
};

// The present values of a write, by field name, in the order they were set. A field that
// is not set is absent: an insert takes the column's default, an update leaves it alone.
class SqlValueSet final {
public:
    void set(const QString& field, SqlValue value);
    // Sets the field only when the value is present.
    template <class T>
    void setIfPresent(const QString& field, const std::optional<T>& value)
    {
        if (value) {
            set(field, SqlValue(*value));
        }
    }
    [[nodiscard]] bool isEmpty() const { return values_.empty(); }
    [[nodiscard]] const std::vector<std::pair<QString, SqlValue>>& values() const { return values_; }

private:
    std::vector<std::pair<QString, SqlValue>> values_;
};

enum class SqlWrite { insert, update };

// Refuses a write before any SQL runs: an unknown field, a NULL for a NOT NULL column, or
// on insert a missing required column. The SqlError names every failed field.
void checkWrite(const SqlTable& table, const SqlValueSet& values, SqlWrite write);

enum class SqlConflict { abort, ignore };

// Checked insert; gives the new row's rowid (for orders its number). With ignore, a row
// that breaks a key or UNIQUE constraint is skipped and the result is 0.
qint64 insertRow(Connection& connection, const SqlTable& table, const SqlValueSet& values,
                 SqlConflict conflict = SqlConflict::abort);
// Checked update of the rows that match; gives the number of changed rows.
int updateRows(Connection& connection, const SqlTable& table, const SqlValueSet& values,
               const SqlWhere& where);
