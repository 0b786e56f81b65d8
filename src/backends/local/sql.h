#pragma once

#include "backends/local/storage_errors.h"
#include "core/search_text.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A small typed layer over SQLCipher. Every value travels as a bound parameter; SQL
// text is made only from constants of the program (table and column names, clauses).
//
// Use inside AppDatabase::run closures (or on a raw Connection of a worker):
//   auto rows = connection.query(QStringLiteral("SELECT ... WHERE phone = ?"), {phone});
//   connection.execute(QStringLiteral("DELETE FROM clients WHERE id = ?"), {id});
//   connection.transaction([&] { ...; });  // nests as a SAVEPOINT inside an open one
//   qint64 number = insertRow(connection, ordersTable(), values);  // see sql_table.h

// One SQL value: NULL, a 64-bit integer, a double, a text or a blob.
class SqlValue final {
public:
    using Storage = std::variant<std::monostate, qint64, double, QString, QByteArray>;

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(bool value) : value_(qint64{value ? 1 : 0}) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    SqlValue(I value) : value_(static_cast<qint64>(value))
    {
    }
    SqlValue(double value) : value_(value) {}
    SqlValue(QString value) : value_(std::move(value)) {}
    SqlValue(QByteArray value) : value_(std::move(value)) {}
    // A C string would silently turn into a bool; texts are QStrings.
    SqlValue(const char*) = delete;
    template <class T>
    SqlValue(const std::optional<T>& value)
    {
        if (value) {
            *this = SqlValue(*value);
        }
    }

    [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    [[nodiscard]] bool isInteger() const { return std::holds_alternative<qint64>(value_); }
    [[nodiscard]] bool isText() const { return std::holds_alternative<QString>(value_); }
    // Each throws SqlError when the value is of another kind (NULL included).
    [[nodiscard]] qint64 toInteger() const;
    [[nodiscard]] double toDouble() const;
    [[nodiscard]] QString toText() const;
    [[nodiscard]] QByteArray toBlob() const;
    [[nodiscard]] const Storage& storage() const { return value_; }

    friend bool operator==(const SqlValue&, const SqlValue&) = default;

private:
    Storage value_;
};

using SqlValues = QList<SqlValue>;

// One result row, its values reached by column name (as the statement names them) or index.
class SqlRow final {
public:
    SqlRow(std::shared_ptr<const QStringList> names, std::vector<SqlValue> values);

    [[nodiscard]] int columnCount() const { return static_cast<int>(values_.size()); }
    [[nodiscard]] const SqlValue& value(int index) const;
    // Throws SqlError naming the column when the row has no such column.
    [[nodiscard]] const SqlValue& value(const QString& name) const;
    [[nodiscard]] bool isNull(const QString& name) const { return value(name).isNull(); }

    // Typed reads; a NULL in a required read throws SqlError naming the column.
    [[nodiscard]] QString text(const QString& name) const;
    [[nodiscard]] std::optional<QString> optionalText(const QString& name) const;
    [[nodiscard]] qint64 integer(const QString& name) const;
    [[nodiscard]] std::optional<qint64> optionalInteger(const QString& name) const;
    // Accepts only 0 and 1.
    [[nodiscard]] bool boolean(const QString& name) const;

private:
    std::shared_ptr<const QStringList> names_;
    std::vector<SqlValue> values_;
};

// A condition for a WHERE clause: SQL text with "?" placeholders and their values in order.
struct SqlWhere {
    QString sql = QStringLiteral("1");
    SqlValues values;

    [[nodiscard]] static SqlWhere always() { return {}; }
    [[nodiscard]] static SqlWhere never() { return {QStringLiteral("0"), {}}; }
    // "<column> = ?"
    [[nodiscard]] static SqlWhere equals(const QString& column, SqlValue value);
    [[nodiscard]] static SqlWhere notEquals(const QString& column, SqlValue value);
    // "<column> IN (?, ...)"; an empty list matches nothing.
    [[nodiscard]] static SqlWhere isIn(const QString& column, const SqlValues& values);
    // The shared search condition (matchesAllWords); its values are texts, integers or null.
    [[nodiscard]] static SqlWhere from(const SqlCondition& condition);
};

[[nodiscard]] SqlWhere operator&&(const SqlWhere& left, const SqlWhere& right);

// A prepared statement of one Connection; finalized when destroyed.
class SqlStatement final {
public:
    SqlStatement(sqlite3* database, sqlite3_stmt* statement);
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&&) = delete;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();

    // index is 1-based, as in SQLite.
    void bind(int index, const SqlValue& value);
    // Binds every placeholder in order; the count must match exactly.
    void bindAll(const SqlValues& values);
    // Runs to the next row: true when a row is ready, false when done.
    [[nodiscard]] bool step();
    [[nodiscard]] SqlRow row() const;
    // Ready for new bindings and another run.
    void reset();

private:
    sqlite3* database_;
    sqlite3_stmt* statement_;
    std::shared_ptr<const QStringList> names_;
};

enum class SqlOpenMode {
    // The file is made when missing (a new workspace).
    createIfMissing,
    // The file must exist: connections that only test, validate or convert a file.
    existingOnly,
    // The file must exist and is only read, as it lies: nothing is written to it or beside it.
    readOnly,
    // A private database in memory; the path is not used.
    inMemory,
};

// One SQLite connection, used by one thread at a time. Not a QObject; lives inside
// AppDatabase's worker or in a worker function that opens and closes it.
class Connection final {
public:
    // Opens the file (never as a URI). Throws SqlError when the file cannot be opened or
    // the library is not SQLCipher.
    Connection(const QString& path, SqlOpenMode mode);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    [[nodiscard]] const QString& path() const { return path_; }
    [[nodiscard]] sqlite3* handle() const { return database_; }

    [[nodiscard]] SqlStatement prepare(const QString& sql);
    // Runs one statement to its end, discarding rows; gives the number of changed rows.
    int execute(const QString& sql, const SqlValues& values = {});
    [[nodiscard]] std::vector<SqlRow> query(const QString& sql, const SqlValues& values = {});
    [[nodiscard]] std::optional<SqlRow> queryFirst(const QString& sql, const SqlValues& values = {});
    // The first column of the first row; SqlError when there is no row.
    [[nodiscard]] SqlValue queryValue(const QString& sql, const SqlValues& values = {});

    [[nodiscard]] qint64 lastInsertRowId() const;
    [[nodiscard]] int changes() const;
    [[nodiscard]] bool inTransaction() const;

    [[nodiscard]] int userVersion();
    void setUserVersion(int version);

    // The key the connection was given (empty for a plaintext one), so a copy can tell
    // whether it may keep the connection's own encryption.
    [[nodiscard]] const QString& key() const { return key_; }
    void rememberKey(const QString& key) { key_ = key; }

    // From now on every write transaction first checks that the path still names the file
    // this connection opened (same device and inode); when it was deleted or replaced, the
    // commit becomes a rollback and fails, rather than writing where nobody will read.
    // One stat per commit.
    void checkFileOnCommit();
    // How long a statement waits for another connection's lock before it fails as busy.
    static constexpr int busyTimeoutMs = 5000;

    // Runs the body in a transaction (BEGIN/COMMIT), or in a SAVEPOINT when one is open
    // already. An exception undoes what the body did and passes on unchanged. Batches of
    // writes are bodies of one transaction.
    template <class F>
    auto transaction(F&& body) -> std::invoke_result_t<F&>
    {
        using T = std::invoke_result_t<F&>;
        begin();
        try {
            if constexpr (std::is_void_v<T>) {
                body();
                commit();
            } else {
                T result = body();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    void begin();
    void commit();
    void rollback() noexcept;

    static int commitHook(void* connection);

    QString path_;
    QString key_;
    sqlite3* database_ = nullptr;
    int depth_ = 0;
    // The opened file's identity, taken right after the open.
    QByteArray encodedPath_;
    bool identityKnown_ = false;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    bool fileReplaced_ = false;
};

// Throws SqlError for a result code other than OK, ROW and DONE, with the connection's message.
void checkSqlite(sqlite3* database, int resultCode, const char* operation);
