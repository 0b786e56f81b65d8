/*
 * Exercises the SQLite wrapper on a real file: binding and reading values, refusing misuse,
 * nesting transactions, waiting for locks, and building conditions. The later tests add a table
 * description, from which checkWrite, insertRow and updateRows take the column names, the required
 * fields and the defaults. Each test starts from a new file with one table t, made in SetUp.
 * Values go in through placeholders and come back through queryValue or a row's typed getters,
 * which throw SqlError when the content does not fit.
 */
#include "backends/local/sql.h"
#include "backends/local/sql_table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class SqlTest : public testing::Test {
protected:
    // Declared before the connection because the connection's path comes from it. Destruction runs
    // in reverse, so the file is closed before its folder is removed.
    QTemporaryDir folder;
    Connection connection{folder.filePath(QStringLiteral("plain.sqlite")), SqlOpenMode::createIfMissing};

    void SetUp() override
    {
        // Column v has no declared type, so SQLite keeps each value in the kind it was bound with
        // instead of converting it.
        connection.execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v)"));
    }

    int rowCount() { return static_cast<int>(connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM t")).toInteger()); }
};

TEST_F(SqlTest, BoundValuesComeBackAsTheyWent)
{
    // The integer is -(2^53 + 1), which would come back changed if it passed through a double. The
    // byte array starts with a zero byte and needs its explicit length of 3, and the empty
    // optional has to arrive as NULL.
    const std::vector<SqlValue> values{
        SqlValue(), SqlValue(qint64{-9007199254740993}), SqlValue(true), SqlValue(QStringLiteral("Łucja ' \"; DROP TABLE t; --")),
        SqlValue(QByteArray("\0\1\2", 3)), SqlValue(std::optional<QString>{}), SqlValue(std::optional<int>{7}),
    };
    for (const SqlValue& value : values) {
        connection.execute(QStringLiteral("DELETE FROM t"));
        connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {value});
        EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT v FROM t")), value);
    }
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(SqlTest, MisuseIsRefusedWithSqlError)
{
    // A second statement would run unseen; placeholders and values must match.
    EXPECT_THROW(connection.execute(QStringLiteral("DELETE FROM t; DROP TABLE t")), SqlError);
    // One placeholder with no value and, below, one placeholder with two values: both directions
    // of a mismatch are refused.
    EXPECT_THROW(connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (?)")), SqlError);
    EXPECT_THROW(connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {1, 2}), SqlError);
    // The table is still empty here, and queryValue treats a missing row as an error.
    EXPECT_THROW((void)connection.queryValue(QStringLiteral("SELECT v FROM t")), SqlError);
    connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (NULL)"));
    const auto row = connection.queryFirst(QStringLiteral("SELECT v FROM t"));
    ASSERT_TRUE(row);
    // NULL is an error for the plain getter and an empty optional for optionalText, so the caller
    // chooses by the getter whether NULL is acceptable.
    EXPECT_THROW((void)row->text(QStringLiteral("v")), SqlError);
    EXPECT_THROW((void)row->integer(QStringLiteral("missing")), SqlError);
    EXPECT_EQ(row->optionalText(QStringLiteral("v")), std::nullopt);
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(SqlTest, ErrorTextsCarryNoBoundValues)
{
    connection.execute(QStringLiteral("CREATE TABLE u (v TEXT UNIQUE)"));
    connection.execute(QStringLiteral("INSERT INTO u VALUES (?)"), {QStringLiteral("secret-value")});
    try {
        // The repeated value breaks the UNIQUE rule. The error must still name that rule while
        // leaving out the bound text.
        connection.execute(QStringLiteral("INSERT INTO u VALUES (?)"), {QStringLiteral("secret-value")});
        FAIL();
    } catch (const SqlError& error) {
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("secret")));
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("UNIQUE")));
    }
}

TEST_F(SqlTest, TransactionsNestAndUndoOnlyWhatFailed)
{
    // Row 1 is written by the outer level, row 2 is undone with its failed inner transaction, and
    // row 3 stays, which gives "1,3" below. The inner exception is caught inside the outer body;
    // if it left that body, the outer transaction would fail too.
    connection.transaction([&] {
        connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
        // A failed inner transaction undoes only its own statements when the outer goes on.
        EXPECT_THROW(connection.transaction([&] {
            connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (2)"));
            throw std::runtime_error("inner");
        }),
                     std::runtime_error);
        // The body's return value is passed on as the result of transaction().
        const int inner = connection.transaction([&] {
            connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (3)"));
            return 3;
        });
        EXPECT_EQ(inner, 3);
    });
    EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT group_concat(v) FROM t")), SqlValue(QStringLiteral("1,3")));

    // The inner transaction finishes normally, yet row 5 goes away with row 4 when the outer one
    // throws. Rows 1 and 3 from before remain, hence the count of 2.
    EXPECT_THROW(connection.transaction([&] {
        connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (4)"));
        connection.transaction([&] { connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (5)")); });
        throw std::logic_error("outer");
    }),
                 std::logic_error);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_FALSE(connection.inTransaction());
}

TEST_F(SqlTest, AWriterWaitsForAnotherConnectionsLock)
{
    // Without a wait, a second writer on the same file fails at once with "database is locked".
    Connection other(connection.path(), SqlOpenMode::existingOnly);
    EXPECT_GE(other.queryValue(QStringLiteral("PRAGMA busy_timeout")).toInteger(), 1000);
    // IMMEDIATE takes the write lock at once, without waiting for a first write.
    other.execute(QStringLiteral("BEGIN IMMEDIATE"));
    std::string failure;
    // The exception is caught inside the thread because one that escaped it would end the whole
    // process.
    std::thread writer([&] {
        try {
            connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
        } catch (const SqlError& error) {
            failure = error.what();
        }
    });
    // Released while the writer waits, or before it asks: either way the insert goes in.
    other.execute(QStringLiteral("COMMIT"));
    // Must come before failure and connection are used again, as the writer thread works with
    // both.
    writer.join();
    EXPECT_EQ(failure, std::string());
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(SqlTest, ConditionsCombineWithTheirValuesInOrder)
{
    for (int v : {1, 2, 3, 4}) {
        connection.execute(QStringLiteral("INSERT INTO t (v) VALUES (?)"), {v});
    }
    // The list lets 1, 2 and 3 through and the second condition takes out 2, leaving 1 and 3. The
    // values must stand in the order of the placeholders in the joined text.
    const SqlWhere where = SqlWhere::isIn(QStringLiteral("v"), {1, 2, 3}) && SqlWhere::notEquals(QStringLiteral("v"), 2);
    const auto rows = connection.query(QStringLiteral("SELECT v FROM t WHERE ") + where.sql + QStringLiteral(" ORDER BY v"),
                                       where.values);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1].integer(QStringLiteral("v")), 3);
    connection.execute(QStringLiteral("CREATE TABLE s (text TEXT)"));
    connection.execute(QStringLiteral("INSERT INTO s VALUES ('jan kowalski 123456789'), ('50% off_')"));
    // Each word must occur somewhere in the text, in any order and letter case: "KOW 456" finds
    // the first row, while "nowak" is missing from both. A blank query matches both rows. The
    // characters % and _ are taken literally and find one row each; as LIKE wildcards they would
    // find two.
    const std::vector<std::pair<QString, qint64>> searches{
        {QStringLiteral("KOW 456"), 1}, {QStringLiteral("   "), 2}, {QStringLiteral("%"), 1}, {QStringLiteral("_"), 1},
        {QStringLiteral("kowal nowak"), 0},
    };
    for (const auto& [query, found] : searches) {
        const SqlWhere search = SqlWhere::from(matchesAllWords(QStringLiteral("text"), query));
        EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM s WHERE ") + search.sql, search.values),
                  SqlValue(found))
            << query.toStdString();
    }
    // An empty list gives a condition that is valid SQL, matches nothing and needs no values.
    const SqlWhere none = SqlWhere::isIn(QStringLiteral("v"), {});
    EXPECT_TRUE(connection.query(QStringLiteral("SELECT v FROM t WHERE ") + none.sql).empty());
}

// Each column has its database name first and its field name second: value sets use titleText,
// result rows use title_text. Only note may be NULL, and rank falls back to 5.
const SqlTable sample{
    QStringLiteral("sample"),
    {
        {QStringLiteral("id"), QStringLiteral("id"), SqlType::text, false, {}, {}, false},
        {QStringLiteral("title_text"), QStringLiteral("titleText"), SqlType::text, false, {}, {}, false},
        {QStringLiteral("note"), QStringLiteral("note"), SqlType::text, true, {}, {}, false},
        {QStringLiteral("rank"), QStringLiteral("rank"), SqlType::integer, false, QStringLiteral("5"), {}, false},
    },
    {QStringLiteral("id")}};

TEST_F(SqlTest, WriteCheckRefusesMissingAndNullValuesBeforeAnySql)
{
    connection.execute(sample.createSql());
    struct Case {
        const char* name;
        SqlWrite write;
        std::vector<std::pair<QString, SqlValue>> values;
        QString failedFields;  // empty: accepted
    };
    // A missing field fails an insert but not an update. In the first row rank is missing too, yet
    // it is not listed because it has a default; an explicit NULL for it is refused all the same.
    const std::vector<Case> cases{
        {"insert without required", SqlWrite::insert, {{QStringLiteral("note"), SqlValue()}}, QStringLiteral("id, titleText")},
        {"insert with null required", SqlWrite::insert,
         {{QStringLiteral("id"), QStringLiteral("a")}, {QStringLiteral("titleText"), SqlValue()}}, QStringLiteral("titleText")},
        {"null for a defaulted column", SqlWrite::update, {{QStringLiteral("rank"), SqlValue()}}, QStringLiteral("rank")},
        {"unknown field", SqlWrite::update, {{QStringLiteral("other"), 1}}, QStringLiteral("other")},
        {"update of a subset", SqlWrite::update, {{QStringLiteral("note"), SqlValue()}}, {}},
        {"insert of the required only", SqlWrite::insert,
         {{QStringLiteral("id"), QStringLiteral("a")}, {QStringLiteral("titleText"), QStringLiteral("t")}}, {}},
    };
    for (const Case& each : cases) {
        SqlValueSet values;
        for (const auto& [field, value] : each.values) {
            values.set(field, value);
        }
        if (each.failedFields.isEmpty()) {
            EXPECT_NO_THROW(checkWrite(sample, values, each.write)) << each.name;
            continue;
        }
        try {
            checkWrite(sample, values, each.write);
            ADD_FAILURE() << each.name;
        } catch (const SqlError& error) {
            // The message ends with the refused field names, joined by a comma and a blank.
            EXPECT_TRUE(QString::fromUtf8(error.what()).endsWith(each.failedFields)) << each.name << ": " << error.what();
        }
    }
}

TEST_F(SqlTest, InsertAndUpdateWriteOnlyPresentValues)
{
    connection.execute(sample.createSql());
    SqlValueSet insert;
    insert.set(QStringLiteral("id"), QStringLiteral("a"));
    insert.set(QStringLiteral("titleText"), QStringLiteral("first"));
    // The result is the new row's id, or 0 when SqlConflict::ignore skips a duplicate; without
    // that option the duplicate throws.
    EXPECT_GT(insertRow(connection, sample, insert), 0);
    EXPECT_EQ(insertRow(connection, sample, insert, SqlConflict::ignore), 0);
    EXPECT_THROW(insertRow(connection, sample, insert), SqlError);

    SqlValueSet update;
    update.set(QStringLiteral("note"), QStringLiteral("n"));
    // The result is the number of rows matched, so an unknown id gives 0 and no error.
    EXPECT_EQ(updateRows(connection, sample, update, SqlWhere::equals(sample.qualified(QStringLiteral("id")), QStringLiteral("a"))), 1);
    EXPECT_EQ(updateRows(connection, sample, update, SqlWhere::equals(sample.qualified(QStringLiteral("id")), QStringLiteral("b"))), 0);

    // The select list names its result columns with the given prefix, a dot and the database name,
    // which is how they are read below.
    const auto row = connection.queryFirst(QStringLiteral("SELECT ") + sample.selectList(QStringLiteral("s"))
                                           + QStringLiteral(" FROM sample"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("s.title_text")), QStringLiteral("first"));
    EXPECT_EQ(row->optionalText(QStringLiteral("s.note")), QStringLiteral("n"));
    // The insert left rank out, so the column's default was stored.
    EXPECT_EQ(row->integer(QStringLiteral("s.rank")), 5);
}

}  // namespace
