/*
 * Runs the local workspace opener and the stores above it on real temporary folders, with a fake
 * key store in place of the system's. The path under test starts at workspace.json, which names
 * the database file, goes on to the key and ends in an AppDatabase that all callers share until
 * close() drops it. Holding the fake's key read lets a test stop an open halfway and act while
 * callers wait. The later tests swap, delete or replace the database file behind an open
 * connection, and check which failure and which cause reach the caller of a store.
 */
#include "backends/local/local_workspaces.h"

#include "backends/local/local_clients_repository.h"
#include "backends/local/storage_errors.h"
#include "backends/local/workspace_files.h"
#include "core/app_failure.h"
#include "core/storage_guard.h"
#include "features/profile/domain/workspace_profile.h"
#include "database_test_support.h"
#include "support/fake_database_key_store.h"
#include "support/test_data.h"
#include "support/wait.h"
#include "support/workspace_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Member order matters: workspaces is built from folder and keyStore, so it comes last, and is
// destroyed first, before QTemporaryDir removes the directory. Building it does not need
// workspace.json yet, which is why each test can write the file, or leave it out, afterwards.
class LocalWorkspacesTest : public testing::Test {
protected:
    QTemporaryDir folder;
    // Shared with workspaces, so a test can hold reads, take the key away or count the reads after
    // construction.
    std::shared_ptr<FakeDatabaseKeyStore> keyStore = std::make_shared<FakeDatabaseKeyStore>(testKey);
    LocalWorkspaces workspaces{folder.path(), keyStore};

    // Truncate lets a second call replace the earlier text completely. The QFile closes as the
    // function returns, so the bytes are on disk before a test asks for the database. The ASSERT
    // leaves only this helper, not the test that called it.
    void writeConfig(const QByteArray& text)
    {
        QFile config(QDir(folder.path()).filePath(QStringLiteral("workspace.json")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(text);
    }

    // Creates the folder but not data.sqlite: SQLite can create a missing file, not a missing
    // directory.
    void writeValidConfig()
    {
        QDir(folder.path()).mkpath(QStringLiteral("workspaces/w1"));
        writeConfig(R"({"version": 1, "workspaceId": "w1", "mode": "local", "databasePath": "workspaces/w1/data.sqlite"})");
    }

    // Also serves as the check that a database is usable, since the query throws SqlError once the
    // connection has been closed.
    static int userVersion(const std::shared_ptr<AppDatabase>& database)
    {
        return awaitFuture(database->run([](Connection& connection) { return connection.userVersion(); }));
    }
};

TEST_F(LocalWorkspacesTest, OpensTheDatabaseThatWorkspaceJsonNames)
{
    writeValidConfig();
    const auto database = awaitFuture(workspaces.database());
    // The relative databasePath is resolved against the folder that holds workspace.json, not the
    // working directory.
    EXPECT_EQ(database->path(), QDir(folder.path()).filePath(QStringLiteral("workspaces/w1/data.sqlite")));
    // The file did not exist before, so the open itself has to bring it to version 14. Raising
    // that version means changing each check of it here.
    EXPECT_EQ(userVersion(database), 14);
    // Compares pointers: the function handed to stores must give the cached object, not a second
    // connection to the same file.
    EXPECT_EQ(awaitFuture(workspaces.databaseFunction()()), database);
}

TEST_F(LocalWorkspacesTest, CallsBeforeTheOpenFinishesShareOneOpen)
{
    writeValidConfig();
    // Without the hold the first open could finish before the second call, and the test would show
    // only caching, not sharing.
    keyStore->holdReads = true;
    auto first = workspaces.database();
    auto second = workspaces.database();
    EXPECT_FALSE(first.isFinished());
    keyStore->releaseRead();
    EXPECT_EQ(awaitFuture(first), awaitFuture(second));
    EXPECT_EQ(keyStore->reads, 1);
}

TEST_F(LocalWorkspacesTest, EveryCallerDuringTheOpenGetsItsResult)
{
    // Each store chains its own continuation onto what database() gives, and close() one
    // more; none may take the place of another.
    writeValidConfig();
    keyStore->holdReads = true;
    // A QFuture keeps a single continuation, so if database() handed both callers the same future,
    // the second then() would replace the first and one result would never come.
    QFuture<int> first = workspaces.database().then(QtFuture::Launch::Sync, [](const std::shared_ptr<AppDatabase>&) { return 1; });
    QFuture<int> second = workspaces.database().then(QtFuture::Launch::Sync, [](const std::shared_ptr<AppDatabase>&) { return 2; });
    QFuture<void> closing = workspaces.close();
    keyStore->releaseRead();
    for (QFuture<int>* future : {&first, &second}) {
        ASSERT_TRUE(waitUntil([future] { return future->isFinished(); }));
        // A cancelled future counts as finished too, so the result count is what shows that the
        // continuation ran.
        EXPECT_EQ(future->resultCount(), 1);
    }
    // result() must not be called on a future without one; the fallback 0 differs from both 1 and
    // 2 and fails the check cleanly.
    EXPECT_EQ(first.resultCount() > 0 ? first.result() : 0, 1);
    EXPECT_EQ(second.resultCount() > 0 ? second.result() : 0, 2);
    ASSERT_TRUE(waitUntil([&closing] { return closing.isFinished(); }));
    EXPECT_FALSE(closing.isCanceled());
}

TEST_F(LocalWorkspacesTest, AnOpenThatEndsWithoutAnAnswerCancelsEveryCaller)
{
    // The key store lets go of its read without answering it.
    writeValidConfig();
    keyStore->holdReads = true;
    QFuture<std::shared_ptr<AppDatabase>> first = workspaces.database();
    QFuture<std::shared_ptr<AppDatabase>> second = workspaces.database();
    // Dropping the read instead of releasing it gives the open neither a key nor an error, the
    // case in which callers could wait forever.
    keyStore->heldRead.reset();
    for (QFuture<std::shared_ptr<AppDatabase>>* future : {&first, &second}) {
        ASSERT_TRUE(waitUntil([future] { return future->isFinished(); }));
        EXPECT_TRUE(future->isCanceled());
        EXPECT_EQ(future->resultCount(), 0);
    }
}

TEST_F(LocalWorkspacesTest, FailedOpenStaysCachedUntilClose)
{
    // No workspace.json: the file system's failure, and the key store is not asked.
    EXPECT_THROW(awaitFuture(workspaces.database()), FileError);
    // The file is valid now, yet the next call still fails: a failed open is cached like a good
    // one and not retried.
    writeValidConfig();
    EXPECT_THROW(awaitFuture(workspaces.database()), FileError);
    EXPECT_EQ(keyStore->reads, 0);

    // close() reports the failed open's error and still forgets it, so the call after it reads the
    // new file.
    EXPECT_THROW(awaitFuture(workspaces.close()), FileError);
    EXPECT_EQ(userVersion(awaitFuture(workspaces.database())), 14);
}

TEST_F(LocalWorkspacesTest, BrokenWorkspaceJsonIsAFormatFailure)
{
    // In order: no JSON at all, an array at the top, an unknown version, an unknown mode, no path,
    // and a path that is not a string.
    const std::vector<QByteArray> broken{
        "not json",
        R"(["version", 1])",
        R"({"version": 2, "mode": "local", "databasePath": "a"})",
        R"({"version": 1, "mode": "remote", "databasePath": "a"})",
        R"({"version": 1, "mode": "local"})",
        R"({"version": 1, "mode": "local", "databasePath": 5})",
    };
    for (const QByteArray& text : broken) {
        writeConfig(text);
        try {
            (void)awaitFuture(workspaces.database());
            ADD_FAILURE() << text.toStdString();
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Неизвестный формат workspace.json");
        }
        // Needed between the texts: without it the next one would get the cached failure of the
        // one before and never be read.
        EXPECT_ANY_THROW(awaitFuture(workspaces.close()));
    }
}

TEST_F(LocalWorkspacesTest, MissingKeyIsAStorageFailure)
{
    writeValidConfig();
    // The configuration is valid, so the open gets as far as the key and finds none.
    keyStore->key.reset();
    try {
        (void)awaitFuture(workspaces.database());
        FAIL();
    } catch (const StorageFailure& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Нет ключа базы"));
    }
}

TEST_F(LocalWorkspacesTest, CloseEndsTheOpenDatabaseAndTheNextCallOpensAnew)
{
    awaitFuture(workspaces.close());  // nothing cached: nothing to do
    writeValidConfig();
    const auto first = awaitFuture(workspaces.database());
    EXPECT_EQ(userVersion(first), 14);
    awaitFuture(workspaces.close());
    // The test still holds the object, so close() has to end the connection itself; dropping the
    // cached pointer would not be enough.
    EXPECT_THROW(userVersion(first), SqlError);

    const auto second = awaitFuture(workspaces.database());
    // Because first is still alive, its address cannot be reused, and different pointers do mean a
    // new database.
    EXPECT_NE(second, first);
    EXPECT_EQ(userVersion(second), 14);
}

}  // namespace

namespace {

// Start-up derives the key once: the first open after a successful inspection works on the
// connection the inspection kept, and later opens (after close) on new ones.
TEST(LocalWorkspacesKeptConnection, TheFirstOpenAfterInspectionUsesItsConnection)
{
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    fixture.writeSampleRows(1);
    const QStringList rows = fixture.rows();
    // Leaves nothing open, so that the connection used below can only come from inspect().
    awaitFuture(fixture.workspaces->close());

    ASSERT_EQ(awaitFuture(fixture.workspaces->inspect()), StartupState{WorkspaceReady{}});
    // Another file under the database's name: only a connection opened before reads the rows.
    const QString file =
        fixture.path(QStringLiteral("workspaces/") + fixture.workspaceFolders()[0] + QStringLiteral("/data.sqlite"));
    // On POSIX systems an open descriptor follows the file through a rename, so the kept
    // connection goes on reading the real rows from the .aside file.
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".aside")));
    writeTestFile(file, QByteArray(8192, 'x'));
    EXPECT_EQ(fixture.rows(), rows);

    awaitFuture(fixture.workspaces->close());
    // With the kept connection closed, a new open meets the 8192 bytes of x, which are no
    // database.
    EXPECT_THROW((void)fixture.rows(), SqlError);
    awaitFuture(fixture.workspaces->close());
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".aside"), file));
    EXPECT_EQ(fixture.rows(), rows);
}

}  // namespace

namespace {

// A save into a file that is no longer the workspace's data.sqlite is gone at exit, so it
// must not be reported as done.
TEST(LocalWorkspacesSaves, FailWhenTheDatabaseFileWasDeletedOrReplaced)
{
    // change runs while the store's connection is open, between a save that must succeed and one
    // that must fail.
    struct Case {
        const char* what;
        std::function<void(const QString& file)> change;
    };
    const Case cases[] = {
        {"deleted",
         [](const QString& file) {
             // In WAL mode SQLite keeps recent writes in -wal and its index in -shm, so both go
             // with the main file. QFile::remove on a missing one just returns false.
             for (const char* suffix : {"", "-wal", "-shm"}) {
                 QFile::remove(file + QLatin1String(suffix));
             }
         }},
        {"replaced by a copy",
         [](const QString& file) {
             // The copy has the same name and content, so a check that the path exists or looks
             // right would miss it; only the file's identity differs.
             ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".copy")));
             renameReplacing(file + QStringLiteral(".copy"), file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkspaceFixture fixture;
        fixture.createWorkspace();
        LocalClientsRepository clients(fixture.workspaces->databaseFunction());
        // Opens and caches the database on the original file before it is changed.
        awaitFuture(clients.create(Client{QStringLiteral("c1"), QStringLiteral("Anna"), QStringLiteral("600100200")}));
        const QString file = awaitFuture(fixture.workspaces->database())->path();

        c.change(file);
        try {
            awaitFuture(clients.create(Client{QStringLiteral("c2"), QStringLiteral("Ewa"), QStringLiteral("600100201")}));
            ADD_FAILURE() << "the save was reported as done";
        } catch (const StorageFailure& failure) {
            EXPECT_TRUE(failure.message().contains(QStringLiteral("deleted or replaced"))) << failure.toString().toStdString();
        }
        awaitFuture(fixture.workspaces->close());
    }
}

}  // namespace

namespace {

// Screens name the cause of a failed save, so it must survive the guard and the stores' own
// wrapping.
TEST(StorageFailureCause, IsKeptFromWhatTheStorageLayerMet)
{
    // The numbers are SQLite's result codes: 5 busy, 6 locked, 11 corrupt, 26 not a database, 13
    // full. An exception of no known kind falls back to storage.
    const std::pair<std::exception_ptr, StorageCause> cases[] = {
        {std::make_exception_ptr(SqlError(QStringLiteral("database is locked"), 5)), StorageCause::locked},
        {std::make_exception_ptr(SqlError(QStringLiteral("database table is locked"), 6)), StorageCause::locked},
        {std::make_exception_ptr(SqlError(QStringLiteral("database disk image is malformed"), 11)), StorageCause::damaged},
        {std::make_exception_ptr(SqlError(QStringLiteral("file is not a database"), 26)), StorageCause::damaged},
        {std::make_exception_ptr(SqlError(QStringLiteral("database or disk is full"), 13)), StorageCause::storage},
        {std::make_exception_ptr(KeyStoreError(QStringLiteral("the keyring is locked"))), StorageCause::key},
        {std::make_exception_ptr(FileError(QStringLiteral("cannot write"))), StorageCause::storage},
        {std::make_exception_ptr(std::runtime_error("other")), StorageCause::storage},
    };
    for (const auto& [error, cause] : cases) {
        SCOPED_TRACE(exceptionText(error).toStdString());
        try {
            awaitFuture(storageGuard([error] { return failedFuture<int>(error); }));
            ADD_FAILURE() << "no failure";
        } catch (const StorageFailure& failure) {
            EXPECT_EQ(failure.cause(), cause);
        }
    }

    // A missing key, through the open of every store operation and the profile store's wrapping.
    QTemporaryDir folder;
    auto keys = std::make_shared<FakeDatabaseKeyStore>(testKey);
    LocalWorkspaces workspaces(folder.path(), keys, BackupKdfParameters{8, 1});
    awaitFuture(workspaces.createWorkspace(WorkspaceProfile{}));
    // Taken away only once the workspace exists, so the save fails for want of a key and not of a
    // workspace.
    keys->key.reset();
    try {
        awaitFuture(LocalClientsRepository(workspaces.databaseFunction()).create(
            Client{QStringLiteral("c1"), QStringLiteral("Anna"), QStringLiteral("600100200")}));
        ADD_FAILURE() << "no failure";
    } catch (const StorageFailure& failure) {
        EXPECT_EQ(failure.cause(), StorageCause::key) << failure.toString().toStdString();
    }
}

}  // namespace
