/*
 * Builds SQLite statements as text from column descriptions held in memory, and runs checked
 * inserts and updates through a Connection. Lookups and writes name a column by its field; the
 * search through the table's columns turns that into the column name, and an unknown field ends in
 * an SqlError. A write passes checkWrite first, then becomes a statement with one "?" per value,
 * the values being bound in the same order as the marks. Table and column names go into the SQL
 * text itself.
 */
#include "backends/local/sql_table.h"

namespace {

// The quotes let a name that is also an SQL keyword work as an identifier. The name is taken as it
// is and must hold no double quote itself.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

}  // namespace

QString SqlColumn::definition() const
{
    QString text = quoted(name) + (type == SqlType::integer ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
    text += nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    if (!constraint.isEmpty()) {
        text += QLatin1Char(' ') + constraint;
    }
    if (!defaultSql.isEmpty()) {
        text += QStringLiteral(" DEFAULT ") + defaultSql;
    }
    return text;
}

// The reference points into the columns vector, so it holds only until that vector changes.
const SqlColumn& SqlTable::column(const QString& field) const
{
    for (const SqlColumn& candidate : columns) {
        if (candidate.field == field) {
            return candidate;
        }
    }
    throw SqlError(QStringLiteral("%1 has no field %2").arg(name, field));
}

QString SqlTable::qualified(const QString& field) const
{
    return name + QLatin1Char('.') + column(field).name;
}

QString SqlTable::createSql() const
{
    QStringList parts;
    for (const SqlColumn& each : columns) {
        parts.append(each.definition());
    }
    // The key entries are column names, not field names: they are quoted directly, without a
    // lookup through column().
    if (!primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& key : primaryKey) {
            keys.append(quoted(key));
        }
        parts.append(QStringLiteral("PRIMARY KEY (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(name) + QStringLiteral(" (")
           + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString SqlTable::addColumnSql(const QString& field) const
{
    return QStringLiteral("ALTER TABLE ") + quoted(name) + QStringLiteral(" ADD COLUMN ") + column(field).definition();
}

QString SqlTable::selectList(const QString& prefix) const
{
    QStringList parts;
    for (const SqlColumn& each : columns) {
        QString part = quoted(name) + QLatin1Char('.') + quoted(each.name);
        if (!prefix.isEmpty()) {
            // Prefix and column form one quoted name: table "orders", column "id" and prefix "o"
            // give "orders"."id" AS "o.id".
            part += QStringLiteral(" AS ") + quoted(prefix + QLatin1Char('.') + each.name);
        }
        parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

void SqlValueSet::set(const QString& field, SqlValue value)
{
    // A field set twice keeps its first position and takes the later value. No field is therefore
    // listed twice, and no statement built from the set names a column twice for it.
    for (auto& [name, stored] : values_) {
        if (name == field) {
            stored = std::move(value);
            return;
        }
    }
    values_.emplace_back(field, std::move(value));
}

void checkWrite(const SqlTable& table, const SqlValueSet& values, SqlWrite write)
{
    QStringList failed;
    for (const auto& [field, value] : values.values()) {
        const SqlColumn* found = nullptr;
        for (const SqlColumn& each : table.columns) {
            if (each.field == field) {
                found = &each;
            }
        }
        if (found == nullptr || (value.isNull() && !found->nullable)) {
            failed.append(field);
        }
    }
    if (write == SqlWrite::insert) {
        for (const SqlColumn& each : table.columns) {
            if (!each.requiredOnInsert()) {
                continue;
            }
            // A field given as null counts as present here. If its column is NOT NULL, the loop
            // above has already listed it, so it is not reported a second time.
            bool present = false;
            for (const auto& [field, value] : values.values()) {
                present = present || field == each.field;
            }
            if (!present) {
                failed.append(each.field);
            }
        }
    }
    if (!failed.isEmpty()) {
        throw SqlError(QStringLiteral("%1 of %2 refused, missing or null: %3")
                           .arg(write == SqlWrite::insert ? QStringLiteral("Insert") : QStringLiteral("Update"),
                                table.name, failed.join(QStringLiteral(", "))));
    }
}

qint64 insertRow(Connection& connection, const SqlTable& table, const SqlValueSet& values, SqlConflict conflict)
{
    checkWrite(table, values, SqlWrite::insert);
    // SQLite's OR IGNORE also skips a row with a NULL in a NOT NULL column; the check above has
    // already made an error of that case.
    QString sql = conflict == SqlConflict::ignore ? QStringLiteral("INSERT OR IGNORE INTO ") : QStringLiteral("INSERT INTO ");
    sql += quoted(table.name);
    SqlValues bound;
    // SQLite takes no empty column list, so a row made of defaults alone needs its own form.
    if (values.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList names;
        QStringList marks;
        for (const auto& [field, value] : values.values()) {
            names.append(quoted(table.column(field).name));
            marks.append(QStringLiteral("?"));
            bound.append(value);
        }
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
               + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    const int changed = connection.execute(sql, bound);
    // A skipped insert leaves the connection's last rowid at that of an earlier insert, so it must
    // not be read then.
    return changed > 0 ? connection.lastInsertRowId() : 0;
}

int updateRows(Connection& connection, const SqlTable& table, const SqlValueSet& values, const SqlWhere& where)
{
    checkWrite(table, values, SqlWrite::update);
    // checkWrite accepts an empty set for an update, but SET needs at least one assignment.
    if (values.isEmpty()) {
        throw SqlError(QStringLiteral("Update of %1 without values").arg(table.name));
    }
    QStringList assignments;
    SqlValues bound;
    for (const auto& [field, value] : values.values()) {
        assignments.append(quoted(table.column(field).name) + QStringLiteral(" = ?"));
        bound.append(value);
    }
    // Marks are filled from left to right, so the condition's values must follow those of SET: two
    // assignments and a condition with one "?" bind three values, the last one for WHERE.
    bound.append(where.values);
    return connection.execute(QStringLiteral("UPDATE ") + quoted(table.name) + QStringLiteral(" SET ")
                                  + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where.sql,
                              bound);
}
