/*
 * Drives the workspace settings notifier through loads and saves that end when the test says so,
 * which makes overlapping and failing operations repeatable. The notifier shows a saved value at
 * once, then keeps it or goes back depending on how the repository answers. Two derived notifiers
 * expose one field each and are checked along with it. Requests are numbered from 0 in the order
 * the repository receives them, and a test settles one by its number.
 */
#include "features/settings/domain/workspace_settings_notifier.h"

#include "core/app_failure.h"
#include "support/wait.h"

#include <QPromise>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each load and save waits until the test settles it.
class PendingSettingsRepository final : public WorkspaceSettingsRepository {
public:
    // A new promise is appended per call, so earlier requests stay open and can be settled in
    // whatever order a test needs. Starting it makes the future count as running until it is
    // finished.
    QFuture<WorkspaceSettings> load() override
    {
        loads.push_back(std::make_shared<QPromise<WorkspaceSettings>>());
        loads.back()->start();
        return loads.back()->future();
    }
    // The value is ignored, because these tests judge the notifier's state and not what reached a
    // store.
    QFuture<void> save(const WorkspaceSettings&) override
    {
        saves.push_back(std::make_shared<QPromise<void>>());
        saves.back()->start();
        return saves.back()->future();
    }

    void finishLoad(std::size_t i, const WorkspaceSettings& value)
    {
        // The result has to go in before finish(), since a finished promise accepts no more
        // results. at() throws for a request that was not made, so settling a missing load fails
        // the test.
        loads.at(i)->addResult(value);
        loads.at(i)->finish();
    }
    void finishSave(std::size_t i, bool ok)
    {
        // The exception is set before finish() for the same reason as a load's result. Both
        // outcomes then finish, otherwise a waiting caller would hang.
        if (!ok) {
            saves.at(i)->setException(std::make_exception_ptr(StorageFailure("Не удалось сохранить настройки: disk")));
        }
        saves.at(i)->finish();
    }

    std::vector<std::shared_ptr<QPromise<WorkspaceSettings>>> loads;
    std::vector<std::shared_ptr<QPromise<void>>> saves;
};

class WorkspaceSettingsNotifierTest : public testing::Test {
protected:
    WorkspaceSettingsNotifierTest()
    {
        container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider, repository);
    }

    WorkspaceSettingsNotifier& settings() { return container.read(workspaceSettingsProvider); }
    // One pass of the event loop, for places where the state should stay unchanged and there is no
    // condition to wait for.
    void settle() { QCoreApplication::processEvents(); }

    // Neighbouring values differ in one field: loaded to statusesOn switches the statuses,
    // statusesOn to grossOn switches the amount basis. A notification can therefore be traced to a
    // single step.
    const WorkspaceSettings loaded{false, AmountBasis::net};
    const WorkspaceSettings statusesOn{true, AmountBasis::net};
    const WorkspaceSettings grossOn{true, AmountBasis::gross};
    std::shared_ptr<PendingSettingsRepository> repository = std::make_shared<PendingSettingsRepository>();
    Container container;
};

TEST(WorkspaceSettings, CopyWithReplacesOnlyGivenFields)
{
    const WorkspaceSettings base{true, AmountBasis::net};
    EXPECT_EQ(base.copyWith(), base);
    EXPECT_EQ(base.copyWith(std::nullopt, AmountBasis::gross), (WorkspaceSettings{true, AmountBasis::gross}));
    EXPECT_EQ(base.copyWith(false), (WorkspaceSettings{false, AmountBasis::net}));
}

TEST_F(WorkspaceSettingsNotifierTest, DerivedValuesFallBackWhileLoadingAndFollowTheValue)
{
    // The fallbacks are false and net. The load answers true and gross, so both derived values
    // visibly move away from them.
    EXPECT_EQ(container.read(showOrderStatusesProvider).state(), false);
    EXPECT_EQ(container.read(reportAmountBasisProvider).state(), AmountBasis::net);
    EXPECT_TRUE(settings().state().isLoading);

    repository->finishLoad(0, grossOn);
    ASSERT_TRUE(waitUntil([&] { return !settings().state().isLoading; }));
    EXPECT_EQ(settings().state().value, grossOn);
    EXPECT_TRUE(container.read(showOrderStatusesProvider).state());
    EXPECT_EQ(container.read(reportAmountBasisProvider).state(), AmountBasis::gross);
}

TEST_F(WorkspaceSettingsNotifierTest, DerivedValuesNotifyOnlyWhenTheirOwnFieldChanges)
{
    std::vector<bool> statuses;
    std::vector<AmountBasis> bases;
    ShowOrderStatusesNotifier& showStatuses = container.read(showOrderStatusesProvider);
    ReportAmountBasisNotifier& amountBasis = container.read(reportAmountBasisProvider);
    QObject::connect(&showStatuses, &ShowOrderStatusesNotifier::changed, &showStatuses,
                     [&statuses](bool state) { statuses.push_back(state); });
    QObject::connect(&amountBasis, &ReportAmountBasisNotifier::changed, &amountBasis,
                     [&bases](AmountBasis state) { bases.push_back(state); });

    // Reading the two derived providers was enough to request load 0, as settings() has not been
    // called yet. The loaded value equals the fallbacks, so it adds nothing to either list.
    repository->finishLoad(0, loaded);
    ASSERT_TRUE(waitUntil([&] { return settings().state().hasValue(); }));
    // The states run false/net, true/net, true/gross. The statuses change in the first step and
    // the basis in the second, which leaves one entry in each list.
    QFuture<void> first = settings().save(statusesOn);
    QFuture<void> second = settings().save(grossOn);
    repository->finishSave(0, true);
    repository->finishSave(1, true);
    awaitFuture(first);
    awaitFuture(second);

    EXPECT_EQ(statuses, std::vector<bool>({true}));
    EXPECT_EQ(bases, std::vector<AmountBasis>({AmountBasis::gross}));
}

TEST_F(WorkspaceSettingsNotifierTest, FailedSaveRestoresTheLoadedValueAndPassesTheFailure)
{
    (void)settings();
    // The settings() call above creates the notifier, and that requests load 0. Without it there
    // would be nothing to finish here.
    repository->finishLoad(0, loaded);
    ASSERT_TRUE(waitUntil([&] { return settings().state().hasValue(); }));

    QFuture<void> saved = settings().save(statusesOn);
    EXPECT_EQ(settings().state().value, statusesOn);  // shown before it is stored
    EXPECT_TRUE(container.read(showOrderStatusesProvider).state());

    repository->finishSave(0, false);
    EXPECT_THROW(awaitFuture(saved), StorageFailure);
    EXPECT_EQ(settings().state().value, loaded);
    EXPECT_FALSE(container.read(showOrderStatusesProvider).state());
}

TEST_F(WorkspaceSettingsNotifierTest, FailureOfAnOverlappedSaveDoesNotUndoTheLaterOne)
{
    (void)settings();
    repository->finishLoad(0, loaded);
    ASSERT_TRUE(waitUntil([&] { return settings().state().hasValue(); }));

    QFuture<void> first = settings().save(statusesOn);
    QFuture<void> second = settings().save(grossOn);
    // The first save fails while grossOn is already shown. Going back to loaded at this point
    // would wipe out the newer choice, so the state has to stay.
    repository->finishSave(0, false);
    EXPECT_THROW(awaitFuture(first), StorageFailure);
    EXPECT_EQ(settings().state().value, grossOn);

    // The later one failing goes back to what it replaced: the first save's settings.
    repository->finishSave(1, false);
    EXPECT_THROW(awaitFuture(second), StorageFailure);
    EXPECT_EQ(settings().state().value, statusesOn);
}

TEST_F(WorkspaceSettingsNotifierTest, SaveDuringTheLoadWinsAndAFailedOneLoadsAgain)
{
    (void)settings();
    QFuture<void> saved = settings().save(grossOn);
    repository->finishLoad(0, loaded);  // overtaken by the save
    // Gives the late load result its chance to arrive, so that the next check proves it was
    // dropped and not merely still queued.
    settle();
    EXPECT_EQ(settings().state().value, grossOn);

    repository->finishSave(0, false);
    EXPECT_THROW(awaitFuture(saved), StorageFailure);
    // The save began before a value was loaded, so there is nothing to go back to when it fails.
    // The notifier requests load 1 instead.
    ASSERT_EQ(repository->loads.size(), 2u);
    repository->finishLoad(1, loaded);
    ASSERT_TRUE(waitUntil([&] { return !settings().state().isLoading; }));
    EXPECT_EQ(settings().state().value, loaded);
}

TEST_F(WorkspaceSettingsNotifierTest, FailedLoadStaysUntilInvalidated)
{
    (void)settings();
    repository->loads.at(0)->setException(std::make_exception_ptr(StorageFailure("Не удалось прочитать настройки: x")));
    repository->loads.at(0)->finish();
    ASSERT_TRUE(waitUntil([&] { return settings().state().hasError(); }));
    EXPECT_FALSE(settings().state().hasValue());
    // The failed load is not repeated by itself: the count stays at one until invalidate() is
    // called.
    EXPECT_EQ(repository->loads.size(), 1u);

    settings().invalidate();
    // Load 1 must already be requested when invalidate() returns, because nothing reads the
    // notifier in between.
    repository->finishLoad(1, statusesOn);
    ASSERT_TRUE(waitUntil([&] { return settings().state().hasValue(); }));
    EXPECT_FALSE(settings().state().hasError());
    EXPECT_TRUE(container.read(showOrderStatusesProvider).state());
}

}  // namespace
