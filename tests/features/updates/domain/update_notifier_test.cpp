/*
 * Drives UpdateNotifier with a clock that moves only when told, an update source that counts
 * fetches and answers on demand, and a preference held in memory. A test first calls make(), then
 * lets a due check start with settle(), and ends a pending fetch through answer() or fail(). Since
 * the clock stands still in between, the next check can be compared to the second: six hours after
 * the last one, or at once when that has passed.
 */
#include "features/updates/domain/update_notifier.h"

#include "support/fake_clock.h"
#include "support/update_fakes.h"
#include "support/wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

const AppVersion running{QStringLiteral("1.4.0"), 12};
const AppVersion newer{QStringLiteral("1.4.1"), 13};

class UpdateNotifierTest : public testing::Test {
protected:
    // It can be called again within a test: it binds the source that updates points to at that
    // moment and a fresh preference, then replaces the notifier. A test that wants a new source
    // has to assign it before the call.
    void make(bool autoCheck, std::optional<QDateTime> last = std::nullopt, std::chrono::milliseconds poll = 1min)
    {
        preference = std::make_shared<FakeUpdatePreference>(autoCheck, last);
        container.bind<AppUpdates>(appUpdatesProvider, updates);
        container.bind<UpdatePreference>(updatePreferenceProvider, preference);
        notifier = std::make_unique<UpdateNotifier>(container, clock, poll);
    }
    void settle()
    {
        // Several rounds, because handling one event can post the next. No time is waited for, so
        // a fetch that shows up afterwards was due at once.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    QDateTime now() const { return clock->now(); }

    Container container;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeAppUpdates> updates = std::make_shared<FakeAppUpdates>(running);
    std::shared_ptr<FakeUpdatePreference> preference;
    std::unique_ptr<UpdateNotifier> notifier;
};

// The wait is six hours less the age of the stored check, and never below zero: 2 hours ago leaves
// 4, 7 hours ago leaves 0. A stored time in the future counts as now, which gives 6 hours and not
// 8.
TEST_F(UpdateNotifierTest, TheAutomaticCheckComesSixHoursAfterTheStoredOne)
{
    const struct {
        const char* name;
        std::optional<qint64> lastSecsAgo;
        qint64 dueInSecs;
    } cases[] = {
        {"never checked", std::nullopt, 0},
        {"2 hours ago", 2 * 3600, 4 * 3600},
        {"exactly 6 hours ago", 6 * 3600, 0},
        {"7 hours ago", 7 * 3600, 0},
        {"in the future: the clock was moved back", -2 * 3600, 6 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source for each case, since its count of fetches would otherwise go on from the
        // case before.
        updates = std::make_shared<FakeAppUpdates>(running);
        std::optional<QDateTime> last;
        if (c.lastSecsAgo) {
            // A negative age gives a moment ahead of the clock: -7200 becomes now plus 7200
            // seconds.
            last = now().addSecs(-*c.lastSecsAgo);
        }
        make(true, last);
        ASSERT_TRUE(notifier->nextCheckAt().has_value());
        EXPECT_EQ(now().secsTo(*notifier->nextCheckAt()), c.dueInSecs);
        settle();
        EXPECT_EQ(updates->fetches, c.dueInSecs == 0 ? 1 : 0);
    }
}

TEST_F(UpdateNotifierTest, WithAutomaticChecksOffNothingIsArmedAndTheStoredStateIsShown)
{
    const QDateTime last = now().addSecs(-3600);
    make(false, last);
    settle();

    EXPECT_FALSE(notifier->nextCheckAt().has_value());
    EXPECT_EQ(updates->fetches, 0);
    // Comparing the whole state shows that the stored time is taken over even though no check will
    // run, and that no find is reported.
    EXPECT_EQ(notifier->state(), (UpdateState{false, last, false, std::nullopt, false}));
}

TEST_F(UpdateNotifierTest, AHandCheckAndAnAutomaticOneShareOneFetchAndItsResult)
{
    make(true);
    settle();
    ASSERT_EQ(updates->fetches, 1);

    // The automatic fetch is still unanswered here, so the call has to join it instead of starting
    // a second one; the single answer below then completes this future too.
    QFuture<UpdateCheckResult> byHand = notifier->check();
    EXPECT_TRUE(notifier->state().isChecking);
    EXPECT_EQ(updates->fetches, 1);

    updates->answer(newer);
    EXPECT_EQ(awaitFuture(byHand), UpdateCheckResult::available);
    EXPECT_EQ(updates->fetches, 1);
    EXPECT_FALSE(notifier->state().isChecking);
    EXPECT_EQ(notifier->state().available, newer);
    EXPECT_EQ(notifier->state().lastCheckedAt, now());
    EXPECT_EQ(preference->lastCheckedAt(), now());
    ASSERT_TRUE(notifier->nextCheckAt().has_value());
    // The interval runs from the end of the check, and the clock has not moved since.
    EXPECT_EQ(now().secsTo(*notifier->nextCheckAt()), 6 * 3600);
}

TEST_F(UpdateNotifierTest, SwitchingAutomaticChecksOffDuringACheckArmsNothingAfterIt)
{
    make(true);
    settle();
    ASSERT_EQ(updates->fetches, 1);

    // Switching off drops the schedule but not the fetch already under way. When that fetch ends,
    // its time is still recorded, but the notifier must go by the new choice and not arm itself
    // again.
    awaitFuture(notifier->setAutoCheck(false));
    EXPECT_FALSE(notifier->nextCheckAt().has_value());
    updates->answer(running);
    settle();

    EXPECT_FALSE(notifier->nextCheckAt().has_value());
    EXPECT_FALSE(preference->autoCheck());
    EXPECT_EQ(notifier->state().lastCheckedAt, now());
}

TEST_F(UpdateNotifierTest, ACheckThatThrowsEndsAsFailedAndTheScheduleGoesOn)
{
    const struct {
        const char* name;
        bool synchronously;
        std::exception_ptr error;
    } cases[] = {
        {"a network failure", false, std::make_exception_ptr(NetworkFailure(QStringLiteral("Не удалось проверить")))},
        {"another failed future", false, std::make_exception_ptr(std::runtime_error("socket gone"))},
        {"a throw before any future", true, std::make_exception_ptr(std::runtime_error("no client"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        updates = std::make_shared<FakeAppUpdates>(running);
        // With a check 3 hours old the automatic one is 3 hours away, so the fetch made below
        // belongs to the check by hand alone.
        const QDateTime earlier = now().addSecs(-3 * 3600);
        make(true, earlier);
        if (c.synchronously) {
            // This has to be set before check(), because the throw comes from the fetch call
            // itself; the other cases fail a future that already exists.
            updates->throwOnFetch = c.error;
        }

        QFuture<UpdateCheckResult> byHand = notifier->check();
        if (!c.synchronously) {
            updates->fail(c.error);
        }
        // The error arrives as a result value; the future returned by check() does not throw.
        EXPECT_EQ(awaitFuture(byHand), UpdateCheckResult::failed);
        EXPECT_FALSE(notifier->state().isChecking);
        // A failed attempt does not count as a check, so the earlier time stays.
        EXPECT_EQ(notifier->state().lastCheckedAt, earlier);
        // A failed check by hand leaves the automatic one where it was.
        ASSERT_TRUE(notifier->nextCheckAt().has_value());
        EXPECT_EQ(now().secsTo(*notifier->nextCheckAt()), 3 * 3600);

        // The automatic check that fails the same way is armed again an interval later.
        updates->throwOnFetch = nullptr;
        // Without a stored time the automatic check is due at once. The source is still the one
        // from above, so its fetch is the second.
        make(true);
        settle();
        ASSERT_EQ(updates->fetches, 2);
        updates->fail(c.error);
        settle();
        ASSERT_TRUE(notifier->nextCheckAt().has_value());
        // Even without a recorded check the next attempt waits the full interval; being due at
        // once again would repeat the failing request without pause.
        EXPECT_EQ(now().secsTo(*notifier->nextCheckAt()), 6 * 3600);
        EXPECT_FALSE(notifier->state().lastCheckedAt.has_value());
    }
}

TEST_F(UpdateNotifierTest, TheWallClockPassingTheDueMomentStartsTheCheck)
{
    // Monotonic timers stop while the machine sleeps; the wall clock goes on.
    make(true, now(), 1ms);
    settle();
    EXPECT_EQ(updates->fetches, 0);

    // Seven hours pass on the wall clock alone, one more than the interval. The poll of 1 ms
    // passed to make() is what notices it; the 5000 ms are only an upper limit.
    clock->set(now().addSecs(7 * 3600));
    EXPECT_TRUE(waitUntil([&] { return updates->fetches == 1; }, 5000));
}

TEST_F(UpdateNotifierTest, ALaterCheckClearsAnEarlierFindAndAClosedBannerStaysClosed)
{
    make(false);
    updates->answerEveryFetchWith(newer);
    EXPECT_EQ(awaitFuture(notifier->check()), UpdateCheckResult::available);
    notifier->closeBanner();

    updates->answerEveryFetchWith(running);
    EXPECT_EQ(awaitFuture(notifier->check()), UpdateCheckResult::upToDate);
    EXPECT_FALSE(notifier->state().available.has_value());

    updates->answerEveryFetchWith(AppVersion{QStringLiteral("1.5.0"), 1});
    EXPECT_EQ(awaitFuture(notifier->check()), UpdateCheckResult::available);
    EXPECT_EQ(notifier->state().available, (AppVersion{QStringLiteral("1.5.0"), 1}));
    // The closed banner outlives both the check that cleared the find and the later find of a
    // different version.
    EXPECT_TRUE(notifier->state().isBannerClosed);
}

TEST_F(UpdateNotifierTest, StoringFailuresLeaveTheStateAsChosen)
{
    make(false);
    preference->failSaves = true;
    updates->answerEveryFetchWith(newer);

    // The check's time lives in the state when it cannot be stored.
    EXPECT_EQ(awaitFuture(notifier->check()), UpdateCheckResult::available);
    EXPECT_EQ(notifier->state().lastCheckedAt, now());
    EXPECT_FALSE(preference->lastCheckedAt().has_value());

    // The choice takes effect in the state and the schedule first; the failed save is reported
    // only through the future.
    QFuture<void> saving = notifier->setAutoCheck(true);
    EXPECT_THROW(awaitFuture(saving), StorageFailure);
    EXPECT_TRUE(notifier->state().autoCheck);
    ASSERT_TRUE(notifier->nextCheckAt().has_value());
    // The six hours count from the check time kept in the state. Going by the preference, which
    // has none, the check would be due at once.
    EXPECT_EQ(now().secsTo(*notifier->nextCheckAt()), 6 * 3600);
}

}  // namespace
