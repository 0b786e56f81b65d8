/*
 * Wraps the SQLite C interface in typed values, rows, statements and connections, and turns its
 * error codes into SqlError. A Connection opens the database and checks the library; its query
 * methods then prepare a statement, bind the values, step through it and copy rows out, so that
 * rows outlive the statement. Transactions nest by a depth counter that begin(), commit() and
 * rollback() keep in step. The commit hook reports a replaced file to commit() through a shared
 * flag.
 */
#include "backends/local/sql.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVariant>

#include <sqlite3.h>

#include <sys/stat.h>

namespace {

// The case numbers follow the order of the alternatives in SqlValue::Storage, so a change there
// must be repeated here. Messages built from this carry the kind of a value and not its content.
QString kindName(const SqlValue::Storage& value)
{
    switch (value.index()) {
    case 0: return QStringLiteral("NULL");
    case 1: return QStringLiteral("integer");
    case 2: return QStringLiteral("real");
    case 3: return QStringLiteral("text");
    default: return QStringLiteral("blob");
    }
}

[[noreturn]] void wrongKind(const SqlValue::Storage& value, const char* wanted)
{
    throw SqlError(QStringLiteral("Expected %1, got %2").arg(QLatin1String(wanted), kindName(value)));
}

SqlValue readColumn(sqlite3_stmt* statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER: return SqlValue(static_cast<qint64>(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT: return SqlValue(sqlite3_column_double(statement, index));
    case SQLITE_TEXT: {
        // The text is fetched before its length because that call may convert the encoding, and
        // the length must be that of the UTF-8 form. Passing the length keeps text after an
        // embedded zero character.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return SqlValue(QString::fromUtf8(text, sqlite3_column_bytes(statement, index)));
    }
    case SQLITE_BLOB: {
        // An empty blob comes back as a null pointer with length 0, which still gives a blob value
        // and not NULL.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
        return SqlValue(QByteArray(data, sqlite3_column_bytes(statement, index)));
    }
    default: return SqlValue();
    }
}

}  // namespace

// With a connection at hand the message is that of its latest failed call, so this must run
// directly after the call being checked. Without one, the general text for the code is used.
void checkSqlite(sqlite3* database, int resultCode, const char* operation)
{
    if (resultCode == SQLITE_OK || resultCode == SQLITE_ROW || resultCode == SQLITE_DONE) {
        return;
    }
    // The library's message names tables, columns and constraints, never bound values.
    const char* message = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(resultCode);
    throw SqlError(QStringLiteral("%1: %2 (%3)")
                       .arg(QLatin1String(operation), QString::fromUtf8(message))
                       .arg(resultCode),
                   resultCode);
}

// No conversion takes place: a stored 3.0 is refused, not cut to 3.
qint64 SqlValue::toInteger() const
{
    if (const auto* value = std::get_if<qint64>(&value_)) {
        return *value;
    }
    wrongKind(value_, "integer");
}

// Integers are accepted because a whole number may be stored as one. Beyond 2^53 the result is
// rounded: 9007199254740993 becomes 9007199254740992.
double SqlValue::toDouble() const
{
    if (const auto* value = std::get_if<double>(&value_)) {
        return *value;
    }
    if (const auto* value = std::get_if<qint64>(&value_)) {
        return static_cast<double>(*value);
    }
    wrongKind(value_, "real");
}

QString SqlValue::toText() const
{
    if (const auto* value = std::get_if<QString>(&value_)) {
        return *value;
    }
    wrongKind(value_, "text");
}

QByteArray SqlValue::toBlob() const
{
    if (const auto* value = std::get_if<QByteArray>(&value_)) {
        return *value;
    }
    wrongKind(value_, "blob");
}

SqlRow::SqlRow(std::shared_ptr<const QStringList> names, std::vector<SqlValue> values)
    : names_(std::move(names)), values_(std::move(values))
{
}

// With three columns the valid indexes are 0 to 2.
const SqlValue& SqlRow::value(int index) const
{
    if (index < 0 || index >= columnCount()) {
        throw SqlError(QStringLiteral("No result column %1").arg(index));
    }
    return values_[static_cast<std::size_t>(index)];
}

// The comparison is case-sensitive and the first match wins. When a join yields two columns named
// "id", the second is reachable by index or through an alias.
const SqlValue& SqlRow::value(const QString& name) const
{
    const qsizetype index = names_->indexOf(name);
    if (index < 0) {
        throw SqlError(QStringLiteral("No result column %1").arg(name));
    }
    return values_[static_cast<std::size_t>(index)];
}

// NULL is tested here because toText() would report it without the column name.
QString SqlRow::text(const QString& name) const
{
    const SqlValue& found = value(name);
    if (found.isNull()) {
        throw SqlError(QStringLiteral("NULL in column %1").arg(name));
    }
    return found.toText();
}

// An empty optional means NULL; a column that is absent from the row still throws.
std::optional<QString> SqlRow::optionalText(const QString& name) const
{
    const SqlValue& found = value(name);
    if (found.isNull()) {
        return std::nullopt;
    }
    return found.toText();
}

qint64 SqlRow::integer(const QString& name) const
{
    const SqlValue& found = value(name);
    if (found.isNull()) {
        throw SqlError(QStringLiteral("NULL in column %1").arg(name));
    }
    return found.toInteger();
}

std::optional<qint64> SqlRow::optionalInteger(const QString& name) const
{
    const SqlValue& found = value(name);
    if (found.isNull()) {
        return std::nullopt;
    }
    return found.toInteger();
}

// A stored 2 or -1 throws instead of counting as true, and NULL already throws in integer().
bool SqlRow::boolean(const QString& name) const
{
    const qint64 stored = integer(name);
    if (stored != 0 && stored != 1) {
        throw SqlError(QStringLiteral("Not a boolean in column %1").arg(name));
    }
    return stored == 1;
}

// The column goes into the SQL text as it is, so it must be a constant of the program. A NULL
// value matches no row, since SQL's "= NULL" is not true.
SqlWhere SqlWhere::equals(const QString& column, SqlValue value)
{
    return {column + QStringLiteral(" = ?"), {std::move(value)}};
}

// Rows whose column is NULL are not matched either, because a comparison with NULL is not true in
// SQL.
SqlWhere SqlWhere::notEquals(const QString& column, SqlValue value)
{
    return {column + QStringLiteral(" <> ?"), {std::move(value)}};
}

// One mark is made per value: isIn("id", {4, 7}) gives "id IN (?, ?)" with 4 and 7 bound in that
// order.
SqlWhere SqlWhere::isIn(const QString& column, const SqlValues& values)
{
    if (values.isEmpty()) {
        return never();
    }
    QStringList marks;
    marks.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        marks.append(QStringLiteral("?"));
    }
    return {column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"), values};
}

SqlWhere SqlWhere::from(const SqlCondition& condition)
{
    // An empty condition becomes "1", which is true for every row; a WHERE with nothing after it
    // would be a syntax error.
    SqlWhere where{condition.sql.isEmpty() ? QStringLiteral("1") : condition.sql, {}};
    for (const QVariant& value : condition.values) {
        switch (value.typeId()) {
        case QMetaType::QString: where.values.append(value.toString()); break;
        case QMetaType::Bool: where.values.append(value.toBool()); break;
        case QMetaType::Int:
        case QMetaType::LongLong: where.values.append(value.toLongLong()); break;
        // An empty QVariant is bound as NULL and other types are refused. A null QString has the
        // string type, so it takes the text case above and does not become NULL.
        default:
            if (!value.isNull()) {
                throw SqlError(QStringLiteral("Unsupported condition value"));
            }
            where.values.append(SqlValue());
        }
    }
    return where;
}

// The parentheses keep an OR inside one side: "a = ? OR b = ?" with "c = ?" gives "(a = ? OR b =
// ?) AND (c = ?)". The right values follow the left ones to match the order of the marks.
SqlWhere operator&&(const SqlWhere& left, const SqlWhere& right)
{
    SqlWhere result{QStringLiteral("(") + left.sql + QStringLiteral(") AND (") + right.sql + QStringLiteral(")"),
                        left.values};
    result.values.append(right.values);
    return result;
}

// Takes over the statement, which the destructor finalizes. The column names are read once and
// shared by the rows made from it; a statement without results has an empty list.
SqlStatement::SqlStatement(sqlite3* database, sqlite3_stmt* statement)
    : database_(database), statement_(statement)
{
    QStringList names;
    const int count = sqlite3_column_count(statement_);
    for (int i = 0; i < count; ++i) {
        names.append(QString::fromUtf8(sqlite3_column_name(statement_, i)));
    }
    names_ = std::make_shared<const QStringList>(std::move(names));
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : database_(other.database_), statement_(other.statement_), names_(std::move(other.names_))
{
    // Leaves the moved-from object nothing to finalize; sqlite3_finalize() accepts null.
    other.statement_ = nullptr;
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(statement_);
}

void SqlStatement::bind(int index, const SqlValue& value)
{
    int result = SQLITE_OK;
    const auto& stored = value.storage();
    if (std::holds_alternative<std::monostate>(stored)) {
        result = sqlite3_bind_null(statement_, index);
    } else if (const auto* integer = std::get_if<qint64>(&stored)) {
        result = sqlite3_bind_int64(statement_, index, *integer);
    } else if (const auto* real = std::get_if<double>(&stored)) {
        result = sqlite3_bind_double(statement_, index, *real);
    } else if (const auto* text = std::get_if<QString>(&stored)) {
        // This buffer ends with the branch, before the statement runs, so SQLITE_TRANSIENT makes
        // SQLite take its own copy. The blob below is copied too, as the caller's value may be
        // gone by then.
        const QByteArray utf8 = text->toUtf8();
        result = sqlite3_bind_text64(statement_, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        const auto& blob = std::get<QByteArray>(stored);
        result = sqlite3_bind_blob64(statement_, index, blob.constData(), static_cast<sqlite3_uint64>(blob.size()),
                                     SQLITE_TRANSIENT);
    }
    checkSqlite(database_, result, "bind");
}

// SQLite would treat an unbound mark as NULL without complaint, so two marks with one value throw
// here instead of running.
void SqlStatement::bindAll(const SqlValues& values)
{
    const int expected = sqlite3_bind_parameter_count(statement_);
    if (expected != values.size()) {
        throw SqlError(QStringLiteral("Statement takes %1 values, %2 given").arg(expected).arg(values.size()));
    }
    for (int i = 0; i < expected; ++i) {
        // The list counts from 0, SQLite's parameters from 1.
        bind(i + 1, values[i]);
    }
}

bool SqlStatement::step()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    // Only error codes are left at this point, so this call throws.
    checkSqlite(database_, result, "step");
    return false;
}

// Meant for use after step() has returned true; otherwise the data count is 0 and the row is
// empty. The values are copies and stay valid after the next step.
SqlRow SqlStatement::row() const
{
    std::vector<SqlValue> values;
    const int count = sqlite3_data_count(statement_);
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        values.push_back(readColumn(statement_, i));
    }
    return SqlRow(names_, std::move(values));
}

void SqlStatement::reset()
{
    // The result is ignored because it repeats the failure of the last step, which step() has
    // already thrown. Resetting alone would keep the old values bound, hence the second call.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

Connection::Connection(const QString& path, SqlOpenMode mode)
    // A relative "file:" name can never read as a URI.
    : path_(mode == SqlOpenMode::inMemory ? QStringLiteral(":memory:") : QFileInfo(path).absoluteFilePath())
{
    // Each connection is used by one thread at a time, so SQLite need not lock it.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    QByteArray name = path_.toUtf8();
    if (mode == SqlOpenMode::createIfMissing) {
        flags |= SQLITE_OPEN_CREATE;
    } else if (mode == SqlOpenMode::readOnly) {
        // Immutable: no lock, journal, -wal or -shm file is made, even for a file whose
        // header asks for WAL. The path is percent-encoded, so no part of it reads as a parameter.
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        name = QUrl::fromLocalFile(path_).toEncoded() + "?immutable=1";
    }
    // A failed open usually still yields a handle. It holds the message and must be closed, so the
    // text is copied out before the close.
    const int result = sqlite3_open_v2(name.constData(), &database_, flags, nullptr);
    if (result != SQLITE_OK) {
        const QString message = database_ != nullptr ? QString::fromUtf8(sqlite3_errmsg(database_))
                                                     : QString::fromUtf8(sqlite3_errstr(result));
        sqlite3_close_v2(database_);
        database_ = nullptr;
        throw SqlError(QStringLiteral("open: %1 (%2)").arg(message).arg(result), result);
    }
    // Errors carry the primary code: a broken UNIQUE constraint is reported as 19, not as its
    // extended form 2067.
    sqlite3_extended_result_codes(database_, 0);
    // Another connection's write lock is waited for, not reported at once as a failure.
    sqlite3_busy_timeout(database_, busyTimeoutMs);
    encodedPath_ = QFile::encodeName(path_);
    struct stat info {};
    // A failed stat is no error here; the identity stays unknown and the commit hook can record it
    // later.
    if (::stat(encodedPath_.constData(), &info) == 0) {
        identityKnown_ = true;
        device_ = static_cast<quint64>(info.st_dev);
        inode_ = static_cast<quint64>(info.st_ino);
    }
    // A constructor that throws gets no destructor call, so the handle has to be closed here.
    try {
        // A plain SQLite would silently write unencrypted files, and the file format and
        // defaults relied on are those of the 4 line.
        const auto version = queryFirst(QStringLiteral("PRAGMA cipher_version"));
        if (!version || version->value(0).isNull()) {
            throw SqlError(QStringLiteral("The SQLite library has no encryption"));
        }
        // The dot belongs to the prefix, so a version starting with "40." would not pass.
        if (!version->value(0).toText().startsWith(QStringLiteral("4."))) {
            throw SqlError(QStringLiteral("SQLCipher 4 is needed, found ") + version->value(0).toText());
        }
    } catch (...) {
        sqlite3_close_v2(database_);
        database_ = nullptr;
        throw;
    }
}

Connection::~Connection()
{
    // If a statement is still alive, this form of close waits for it to be finalized before
    // releasing the connection.
    sqlite3_close_v2(database_);
}

SqlStatement Connection::prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    checkSqlite(database_, sqlite3_prepare_v2(database_, utf8.constData(), static_cast<int>(utf8.size()), &statement,
                                              &tail),
                "prepare");
    // Blank text or a lone comment prepares without an error but yields no statement.
    if (statement == nullptr) {
        throw SqlError(QStringLiteral("prepare: empty statement"));
    }
    // Wrapped before the check of the remaining text, so that a throw there finalizes the
    // statement.
    SqlStatement prepared(database_, statement);
    // One statement per call: a second one would run unseen.
    for (; tail != nullptr && *tail != '\0'; ++tail) {
        // "SELECT 1; " passes, while "SELECT 1; DELETE ..." throws, as does a comment after the
        // semicolon. The scan covers just what follows the first statement, so a semicolon inside
        // a literal does no harm.
        if (!QChar::isSpace(static_cast<uchar>(*tail)) && *tail != ';') {
            throw SqlError(QStringLiteral("prepare: more than one statement"));
        }
    }
    return prepared;
}

// The count is meaningful for INSERT, UPDATE and DELETE; after another kind of statement SQLite
// still reports the number from the last of those.
int Connection::execute(const QString& sql, const SqlValues& values)
{
    SqlStatement statement = prepare(sql);
    statement.bindAll(values);
    while (statement.step()) {
    }
    return changes();
}

// Holds the whole result in memory, so large reads need a LIMIT or a statement stepped by hand.
std::vector<SqlRow> Connection::query(const QString& sql, const SqlValues& values)
{
    SqlStatement statement = prepare(sql);
    statement.bindAll(values);
    std::vector<SqlRow> rows;
    while (statement.step()) {
        rows.push_back(statement.row());
    }
    return rows;
}

// Steps once and drops the statement on return, leaving any further rows unread.
std::optional<SqlRow> Connection::queryFirst(const QString& sql, const SqlValues& values)
{
    SqlStatement statement = prepare(sql);
    statement.bindAll(values);
    if (statement.step()) {
        return statement.row();
    }
    return std::nullopt;
}

// NULL in the column is a valid result; only a missing row or column throws.
SqlValue Connection::queryValue(const QString& sql, const SqlValues& values)
{
    const auto row = queryFirst(sql, values);
    if (!row || row->columnCount() == 0) {
        throw SqlError(QStringLiteral("query gave no row"));
    }
    return row->value(0);
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(database_);
}

int Connection::changes() const
{
    return sqlite3_changes(database_);
}

bool Connection::inTransaction() const
{
    // SQLite turns autocommit off while a transaction is open, including one that SQL text opened
    // directly.
    return sqlite3_get_autocommit(database_) == 0;
}

int Connection::userVersion()
{
    return static_cast<int>(queryValue(QStringLiteral("PRAGMA user_version")).toInteger());
}

void Connection::setUserVersion(int version)
{
    // PRAGMA takes no parameters; the text is made from an integer only.
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// SQLite keeps this object's address, so the Connection must stay in place; its deleted copy
// operations ensure that.
void Connection::checkFileOnCommit()
{
    sqlite3_commit_hook(database_, &Connection::commitHook, this);
}

// SQLite calls this while committing, and a nonzero return turns the commit into a rollback. It
// must not use the connection, so it only looks at the file and leaves the reason in
// fileReplaced_.
int Connection::commitHook(void* connection)
{
    auto* self = static_cast<Connection*>(connection);
    struct stat info {};
    if (::stat(self->encodedPath_.constData(), &info) != 0) {
        self->fileReplaced_ = true;
        return 1;
    }
    if (!self->identityKnown_) {
        // The file came into being with this connection's first write.
        self->identityKnown_ = true;
        self->device_ = static_cast<quint64>(info.st_dev);
        self->inode_ = static_cast<quint64>(info.st_ino);
        return 0;
    }
    // Inode numbers are unique within one device only, so both are compared.
    if (static_cast<quint64>(info.st_dev) != self->device_ || static_cast<quint64>(info.st_ino) != self->inode_) {
        self->fileReplaced_ = true;
        return 1;
    }
    return 0;
}

void Connection::begin()
{
    if (depth_ > 0 && !inTransaction()) {
        // An earlier failure ended the outer transaction; do not go on outside of it.
        throw SqlError(QStringLiteral("transaction: the enclosing transaction has ended"));
    }
    // The first level runs BEGIN, the next SAVEPOINT nested_1, then nested_2. The depth grows
    // after success only: transaction() calls this outside its try block, so a failed begin is not
    // followed by a rollback.
    execute(depth_ == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT nested_%1").arg(depth_));
    ++depth_;
}

void Connection::commit()
{
    const int level = depth_ - 1;
    if (level == 0) {
        try {
            execute(QStringLiteral("COMMIT"));
        } catch (const SqlError&) {
            // The error SQLite gives for a refused commit does not say why the hook refused; the
            // flag supplies the reason.
            if (fileReplaced_) {
                throw SqlError(QStringLiteral("commit: the database file was deleted or replaced: ") + path_);
            }
            throw;
        }
    } else {
        execute(QStringLiteral("RELEASE nested_%1").arg(level));
    }
    // Skipped when the statement above throws; rollback() then lowers the depth, so each level is
    // counted down once.
    --depth_;
}

// Runs while another exception is on its way, so it calls sqlite3_exec() and ignores the results
// instead of using execute(), which throws.
void Connection::rollback() noexcept
{
    // Lowered even when SQLite has already ended the transaction, so the enclosing levels still
    // count correctly.
    const int level = --depth_;
    if (!inTransaction()) {
        return;  // SQLite has rolled back already (a failed COMMIT, a full disk)
    }
    if (level == 0) {
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = QByteArrayLiteral("nested_") + QByteArray::number(level);
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
        // From depth 2 this runs "ROLLBACK TO nested_1; RELEASE nested_1" and the outer
        // transaction goes on.
        sqlite3_exec(database_, ("ROLLBACK TO " + name + "; RELEASE " + name).constData(), nullptr, nullptr, nullptr);
    }
}
