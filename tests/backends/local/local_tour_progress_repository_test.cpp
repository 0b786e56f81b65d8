/*
 * Checks that LocalTourProgressRepository stores seen steps as a set, writes a batch wholly or not
 * at all, and puts the failed operation's name before the cause.
 */
#include "backends/local/local_tour_progress_repository.h"

#include "support/expect_failure.h"
#include "support/temp_workspace.h"

#include <gtest/gtest.h>

namespace {

class LocalTourProgressRepositoryTest : public testing::Test {
protected:
    // Declared before the store, whose initializer uses it.
    TempWorkspace workspace;
    LocalTourProgressRepository store{workspace.databaseFunction()};
};

TEST_F(LocalTourProgressRepositoryTest, MarkSeenAddsOnlyNewStepsAndFailsAsAWhole)
{
    EXPECT_TRUE(awaitFuture(store.loadSeen()).isEmpty());
    awaitFuture(store.markSeen({}));
    awaitFuture(store.markSeen({"shell.dashboard", "orders.new"}));
    // "orders.new" is already stored and must be passed over, not refused.
    awaitFuture(store.markSeen({"orders.new", "clients.list"}));
    EXPECT_EQ(awaitFuture(store.loadSeen()), (QSet<QString>{"shell.dashboard", "orders.new", "clients.list"}));

    // A refused row in the middle of a batch.
    workspace.execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON seen_tour_steps WHEN NEW.step_id = 'bad' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // ABORT undoes only the refused statement, so rows inserted earlier in the batch vanish only
    // if the whole batch is one transaction. The count therefore stays 3.
    EXPECT_TRUE(failureMessage<StorageFailure>(store.markSeen({"a", "bad", "z"})).startsWith("Не удалось сохранить шаги тура: "));
    EXPECT_EQ(awaitFuture(store.loadSeen()).size(), 3);
}

TEST(LocalTourProgressRepositoryFailureTest, FailuresNameTheOperation)
{
    // The database never opens here, so both operations fail before any query.
    LocalTourProgressRepository keyless([] {
        return failedFuture<std::shared_ptr<AppDatabase>>(StorageFailure(QStringLiteral("Нет ключа базы")));
    });
    EXPECT_EQ(failureMessage<StorageFailure>(keyless.loadSeen()),
              "Не удалось прочитать шаги тура: StorageFailure: Нет ключа базы");
    EXPECT_EQ(failureMessage<StorageFailure>(keyless.markSeen({"a"})),
              "Не удалось сохранить шаги тура: StorageFailure: Нет ключа базы");
}

}  // namespace
