/*
 * Tests key generation and validation, then opening, copying, re-keying and encrypting database
 * files, on real files in a temporary folder. The fixture writes a small database whose rows, user
 * version and AUTOINCREMENT sequence differ from a fresh file's defaults, and the same three
 * values are read back after a copy, a re-key or an encryption. Two fixed keys stand for the right
 * key and a different but well-formed one. Calls that return futures are awaited at once, so each
 * step sees the finished result of the one before.
 */
#include "backends/local/database_key.h"

#include "backends/local/database_copy.h"
#include "backends/local/sql.h"
#include "core/app_failure.h"
#include "database_test_support.h"
#include "support/wait.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DatabaseKeyTest, GeneratedKeysAreValidAndDiffer)
{
    const QString first = generateDatabaseKey();
    EXPECT_EQ(first.size(), 64);
    EXPECT_TRUE(isValidDatabaseKey(first));
    EXPECT_NE(first, generateDatabaseKey());
}

TEST(DatabaseKeyTest, OnlyExactly64LowerCaseHexCharactersAreAKey)
{
    // The key holds letters, so toUpper() really changes it. The rows ending in a quote or in g
    // keep the length at 64, so just the character check can turn them down; the newline row has
    // 65 characters and catches a pattern whose end anchor tolerates a final line break.
    const QString valid = testKey;
    const std::vector<std::pair<QString, bool>> cases{
        {valid, true},
        {valid.left(63), false},
        {valid + QLatin1Char('0'), false},
        {valid.toUpper(), false},
        {valid + QLatin1Char('\n'), false},
        {valid.left(63) + QLatin1Char('\''), false},
        {valid.left(63) + QLatin1Char('g'), false},
        {QString(), false},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(isValidDatabaseKey(key), expected) << key.toStdString();
    }
}

class KeyedFileTest : public testing::Test {
protected:
    QTemporaryDir folder;
    // Built from folder, so it has to be declared after it: members are initialised in declaration
    // order.
    QString path = folder.filePath(QStringLiteral("data.sqlite"));

    void writeEncrypted(const QString& key = testKey)
    {
        auto connection = openKeyed(path, key);
        (void)connection->query(QStringLiteral("PRAGMA journal_mode = WAL"));
        // AUTOINCREMENT makes SQLite keep the highest n ever given in sqlite_sequence, which
        // expectSameContent reads.
        connection->execute(QStringLiteral("CREATE TABLE t (n INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
        connection->execute(QStringLiteral("INSERT INTO t (v) VALUES ('a'), ('b')"));
        // Removing the row with the highest n leaves one row with n = 1 while the sequence stays
        // at 2. A sequence rebuilt from the remaining rows would give 1 and be noticed.
        connection->execute(QStringLiteral("DELETE FROM t WHERE v = 'b'"));
        // A new SQLite file has user version 0, so 7 shows that the version was really carried
        // over.
        connection->setUserVersion(7);
    }

    // Rows, version and the AUTOINCREMENT sequence of the file written above.
    void expectSameContent(const QString& file, const QString& key, const QString& rows = QStringLiteral("a"))
    {
        auto connection = openKeyed(file, key);
        EXPECT_EQ(connection->queryValue(QStringLiteral("SELECT group_concat(v) FROM t")), SqlValue(rows));
        EXPECT_EQ(connection->userVersion(), 7);
        EXPECT_EQ(connection->queryValue(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 't'")), SqlValue(2));
    }
};

TEST_F(KeyedFileTest, ApplyingAMalformedKeyNeverReachesSqlite)
{
    Connection connection(path, SqlOpenMode::createIfMissing);
    // The quote in this text would end an SQL string literal. The two calls report a malformed key
    // with different failure types, so both are pinned here.
    EXPECT_THROW(applyDatabaseKey(connection, QStringLiteral("x'; ATTACH 'evil' AS e; --")), InvalidBackupFailure);
    EXPECT_THROW(rekeyConnection(connection, QStringLiteral("x'")), StorageFailure);
}

TEST_F(KeyedFileTest, OpensWithKeyAnswersForRightAndWrongKeysAndFailsForMalformedOnes)
{
    writeEncrypted();
    EXPECT_FALSE(isPlainDatabase(path));
    EXPECT_TRUE(awaitFuture(databaseOpensWithKey(path, testKey)));
    // A wrong but well-formed key is an ordinary answer, false; a malformed key or a missing file
    // is a failure.
    EXPECT_FALSE(awaitFuture(databaseOpensWithKey(path, otherTestKey)));
    EXPECT_THROW(awaitFuture(databaseOpensWithKey(path, testKey.toUpper())), InvalidBackupFailure);
    // Testing a file never creates one.
    const QString missing = folder.filePath(QStringLiteral("missing.sqlite"));
    EXPECT_THROW(awaitFuture(databaseOpensWithKey(missing, testKey)), SqlError);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(KeyedFileTest, CopyKeepsRowsVersionAndSequenceAndReplacesAnOldTarget)
{
    writeEncrypted();
    const QString target = folder.filePath(QStringLiteral("copy.sqlite"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Leftover bytes that SQLite cannot open, so the copy succeeds just when the old target is
        // replaced and not written into.
        old.write("not a database at all, and not empty");
    }
    auto source = openKeyed(path);
    // Rows still in the write-ahead log are part of the copy.
    (void)source->query(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    // With automatic checkpoints off this change stays in the log. A copy of the main file alone
    // would still give 'a' where 'z' is expected below.
    source->execute(QStringLiteral("UPDATE t SET v = 'z'"));
    // The source is open with testKey, so this also shows that a copy can take a key of its own.
    copyDatabase(*source, target, otherTestKey);
    EXPECT_FALSE(source->inTransaction());
    EXPECT_FALSE(isPlainDatabase(target));
    expectSameContent(target, otherTestKey, QStringLiteral("z"));
    // The source connection goes on as before.
    EXPECT_EQ(source->userVersion(), 7);
    // A copy inside an open transaction is refused. The exception is caught within the lambda, so
    // the surrounding transaction still ends normally.
    source->transaction([&] { EXPECT_THROW(copyDatabase(*source, target, testKey), SqlError); });
}

TEST_F(KeyedFileTest, RekeyChangesTheKeyOfAnEncryptedFile)
{
    writeEncrypted();
    awaitFuture(rekeyDatabase(testKey, otherTestKey, path));
    // The old key has to stop working; opening with the new one alone would not show that.
    EXPECT_FALSE(awaitFuture(databaseOpensWithKey(path, testKey)));
    expectSameContent(path, otherTestKey);
}

TEST_F(KeyedFileTest, PlainDatabaseBecomesAnEncryptedCopyWithItsRowsAndVersion)
{
    {
        Connection plain(path, SqlOpenMode::createIfMissing);
        plain.execute(QStringLiteral("CREATE TABLE t (n INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"));
        plain.execute(QStringLiteral("INSERT INTO t (v) VALUES ('a'), ('b')"));
        plain.execute(QStringLiteral("DELETE FROM t WHERE v = 'b'"));
        plain.setUserVersion(7);
    }
    ASSERT_TRUE(isPlainDatabase(path));
    // Re-keying never turns a plaintext file into an encrypted one.
    EXPECT_ANY_THROW(awaitFuture(rekeyDatabase(testKey, otherTestKey, path)));
    EXPECT_TRUE(isPlainDatabase(path));

    const QString target = folder.filePath(QStringLiteral("data.sqlite.tmp"));
    // The encrypted result goes to a separate target, and the plain source is still plain
    // afterwards.
    awaitFuture(encryptPlainDatabaseCopy(testKey, path, target));
    EXPECT_TRUE(isPlainDatabase(path));
    EXPECT_FALSE(isPlainDatabase(target));
    expectSameContent(target, testKey);
}

// The text "SQLite format " is 14 bytes and too short, while "SQLite format 3X" counts as plain,
// so the sixteenth byte is not looked at.
TEST_F(KeyedFileTest, PlainDatabaseIsKnownByItsFirst15Bytes)
{
    const std::vector<std::pair<QByteArray, bool>> cases{
        {QByteArray(), false},
        {QByteArray("SQLite format "), false},
        {QByteArray("SQLite format 3"), true},
        {QByteArray("SQLite format 3X and more"), true},
        {QByteArray("sqlite format 3"), false},
    };
    for (const auto& [content, expected] : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing writes out the buffered bytes before isPlainDatabase opens the file by its path.
        file.close();
        EXPECT_EQ(isPlainDatabase(path), expected) << content.toStdString();
    }
    // A missing file is answered with false and not with a failure.
    EXPECT_FALSE(isPlainDatabase(folder.filePath(QStringLiteral("missing"))));
}

}  // namespace
