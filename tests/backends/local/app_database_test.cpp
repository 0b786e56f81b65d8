/*
 * Checks that work handed to a database as closures runs on one worker thread, in the order given,
 * over a connection that opens with the first closure. run() and close() hand back futures, so
 * results and exceptions reach the test thread through awaitFuture. Further tests cover keys that
 * do not fit, closures given after close(), and the last shared owner being dropped on the worker
 * itself.
 */
#include "backends/local/app_database.h"

#include "backends/local/sql.h"
#include "core/app_failure.h"
#include "database_test_support.h"
#include "support/wait.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class AppDatabaseTest : public testing::Test {
protected:
    QTemporaryDir folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    QString path = folder.filePath(QStringLiteral("data.sqlite"));
};

TEST_F(AppDatabaseTest, OpensOnTheFirstClosureAndRunsClosuresInOrderOnOneThread)
{
    auto database = AppDatabase::file(path, testKey);
    EXPECT_FALSE(QFileInfo::exists(path));

    QList<QFuture<Qt::HANDLE>> threads;
    QList<QFuture<int>> order;
    for (int i = 0; i < 5; ++i) {
        order.append(database->run([i](Connection& connection) {
            connection.execute(QStringLiteral("INSERT INTO seen_tour_steps (step_id) VALUES (?)"), {QString::number(i)});
            return static_cast<int>(connection.lastInsertRowId());
        }));
        threads.append(database->run([](Connection&) { return QThread::currentThreadId(); }));
    }
    for (int i = 0; i < 5; ++i) {
        // Row ids count up from 1 in the empty table, so closure i, run in its turn, gets i + 1:
        // the third insert returns 3.
        EXPECT_EQ(awaitFuture(order[i]), i + 1);
        EXPECT_EQ(awaitFuture(threads[i]), awaitFuture(threads[0]));
    }
    EXPECT_NE(awaitFuture(threads[0]), QThread::currentThreadId());
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(AppDatabaseTest, ExceptionsKeepTheirClassAndTheConnectionGoesOn)
{
    auto database = AppDatabase::file(path, testKey);
    EXPECT_THROW(awaitFuture(database->run([](Connection&) -> int { throw ConflictFailure(QStringLiteral("x")); })),
                 ConflictFailure);
    EXPECT_THROW(awaitFuture(database->run([](Connection& connection) {
                     connection.execute(QStringLiteral("INSERT INTO clients (id) VALUES ('a')"));
                 })),
                 SqlError);
    // A third closure on the same database still reads the schema version, so neither failure
    // above ended the connection.
    EXPECT_EQ(awaitFuture(database->run([](Connection& connection) { return connection.userVersion(); })), 14);
}

TEST_F(AppDatabaseTest, WrongKeyFailsAtTheFirstClosureAndMalformedKeyBeforeSqlite)
{
    awaitFuture(AppDatabase::file(path, testKey)->run([](Connection&) {}));
    EXPECT_THROW(awaitFuture(AppDatabase::file(path, otherTestKey)->run([](Connection&) {})), SqlError);
    // The quote makes this key malformed; InvalidBackupFailure instead of SqlError tells the check
    // of the key's form from an error of the engine.
    EXPECT_THROW(awaitFuture(AppDatabase::file(path, QStringLiteral("x'; --"))->run([](Connection&) {})),
                 InvalidBackupFailure);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.sqlite")});
}

TEST_F(AppDatabaseTest, ClosedDatabaseRefusesLaterClosures)
{
    auto database = AppDatabase::file(path, testKey);
    auto first = database->run([](Connection& connection) { return connection.userVersion(); });
    auto closed = database->close();
    // The call itself does not throw after close(); the refusal arrives through the future.
    auto later = database->run([](Connection&) { return 1; });
    EXPECT_EQ(awaitFuture(first), 14);
    awaitFuture(closed);
    EXPECT_THROW(awaitFuture(later), SqlError);
}

TEST_F(AppDatabaseTest, LastOwnerMayLetGoOnTheWorkerThread)
{
    auto database = AppDatabase::file(path, testKey);
    const std::weak_ptr<AppDatabase> watched = database;
    auto slow = database->run([](Connection&) {
        QThread::msleep(50);  // so that the continuation below is attached first and runs on the worker
        return 1;
    });
    auto queued = database->run([](Connection&) { return 2; });
    // The lambda takes over the only strong reference, so owner.reset() destroys the database on
    // the thread that finished slow.
    auto dropped = slow.then([owner = std::move(database)](int) mutable { owner.reset(); });
    awaitFuture(dropped);
    EXPECT_TRUE(watched.expired());
    // A closure queued behind finds the database closed instead of gone.
    EXPECT_THROW(awaitFuture(queued), SqlError);
}

}  // namespace
