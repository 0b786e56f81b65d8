/*
 * Checks how the next reminder date follows from a schedule and a moment, and how the notifier
 * loads, changes and stores it. The date tests call nextBackupReminder directly. The notifier
 * tests bind a fake preference and a fake clock into a container, build the notifier and compare
 * its state with the saves the preference recorded. The clock stands at Wednesday 2026-03-11 22:00
 * unless a test sets it, so the coming Friday is March 13, the coming Monday March 16 and the next
 * month start April 1.
 */
#include "features/backup/domain/backup_reminder_notifier.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "support/expect_failure.h"
#include "support/fake_backup_reminder_preference.h"
#include "support/fake_clock.h"
#include "support/time_zone_scope.h"
#include "support/wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A local time in the zone in force when it is called, at midnight unless an hour is given.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The day of now never counts, not even at its midnight: Monday March 2 at 0:00 gives March 9. The
// other cases cross the end of a week, a month and a year.
TEST(NextBackupReminder, LandsOnTheFirstMomentOfALaterReminderDay)
{
    using S = BackupReminderSchedule;
    struct Case {
        S schedule;
        QDateTime now;
        QDateTime next;
    };
    // 2026-03-02 is a Monday.
    const std::vector<Case> cases{
        {S::everyMonday, at(2026, 3, 2, 0, 0), at(2026, 3, 9)},
        {S::everyMonday, at(2026, 3, 3, 12), at(2026, 3, 9)},
        {S::everyMonday, at(2026, 3, 6, 12), at(2026, 3, 9)},
        {S::everyMonday, at(2026, 3, 8, 23, 59), at(2026, 3, 9)},
        {S::everyFriday, at(2026, 3, 2, 12), at(2026, 3, 6)},
        {S::everyFriday, at(2026, 3, 5, 0, 0), at(2026, 3, 6)},
        {S::everyFriday, at(2026, 3, 6, 23, 59), at(2026, 3, 13)},
        {S::everyFriday, at(2026, 3, 8, 12), at(2026, 3, 13)},
        {S::everyMonday, at(2023, 12, 31, 12), at(2024, 1, 1)},
        {S::monthStart, at(2026, 12, 31, 23, 59), at(2027, 1, 1)},
        {S::monthStart, at(2026, 3, 1, 0, 0), at(2026, 4, 1)},
        {S::monthStart, at(2026, 1, 31, 8), at(2026, 2, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextBackupReminder(c.schedule, c.now), c.next)
            << EnumNames<S>::names[static_cast<int>(c.schedule)] << " from "
            << c.now.toString(Qt::ISODate).toStdString();
    }
}

// Sets TZ for the test's life and puts the test run's zone back afterwards.
TEST(NextBackupReminder, ADayWithoutMidnightStartsAtItsFirstMoment)
{
    using S = BackupReminderSchedule;
    struct Case {
        const char* zone;
        S schedule;
        QDate today;
        QDate reminderDay;
        QTime firstMoment;
    };
    // In Asuncion and Damascus the clocks skip from 0:00 to 1:00 on the reminder day, so it begins
    // at 1:00. In Santiago the skip falls on today, which must not shift the start of the day
    // after.
    const Case cases[] = {
        {"America/Santiago", S::everyMonday, QDate(2024, 9, 8), QDate(2024, 9, 9), QTime(0, 0)},
        {"America/Asuncion", S::monthStart, QDate(2023, 9, 15), QDate(2023, 10, 1), QTime(1, 0)},
        {"Asia/Damascus", S::everyFriday, QDate(2022, 3, 24), QDate(2022, 3, 25), QTime(1, 0)},
    };
    for (const Case& c : cases) {
        // Must come before the dates below are built, since a local QDateTime is resolved in the
        // zone then in force.
        const TimeZoneScope zone(c.zone);
        const QDateTime now(c.today, QTime(10, 0));
        const QDateTime next = nextBackupReminder(c.schedule, now);
        ASSERT_TRUE(next.isValid()) << c.zone;
        EXPECT_EQ(next.date(), c.reminderDay) << c.zone;
        EXPECT_EQ(next.time(), c.firstMoment) << c.zone;
        const BackupReminderState state{true, c.schedule, next};
        EXPECT_FALSE(state.isDueAt(now)) << c.zone;
        // One second before the first moment still belongs to the day before, so nothing is due
        // yet.
        EXPECT_FALSE(state.isDueAt(next.addSecs(-1))) << c.zone;
        EXPECT_TRUE(state.isDueAt(next)) << c.zone;
    }
}

class BackupReminderNotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The container gets the same objects the fixture holds, so a test can still change them
        // after this.
        container.bind<BackupReminderPreference>(backupReminderPreferenceProvider, preference);
        container.bind<Clock>(backupReminderClockProvider, clock);
    }

    // Each call makes a new notifier over the same preference, as a new start of the app would.
    // Running the events lets what the constructor has queued take place before a test looks at
    // the saves.
    std::shared_ptr<BackupReminderNotifier> build()
    {
        auto notifier = std::make_shared<BackupReminderNotifier>(container);
        QCoreApplication::processEvents();
        return notifier;
    }

    Container container;
    std::shared_ptr<FakeBackupReminderPreference> preference = std::make_shared<FakeBackupReminderPreference>();
    // A Wednesday.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(at(2026, 3, 11, 22, 0));
};

TEST_F(BackupReminderNotifierTest, FirstBuildWritesTheComputedDateOnce)
{
    preference->schedule = BackupReminderSchedule::everyFriday;
    const auto notifier = build();
    EXPECT_EQ(notifier->state().next, at(2026, 3, 13));
    ASSERT_EQ(preference->saved.size(), 1u);
    EXPECT_EQ(preference->saved[0].next, at(2026, 3, 13));

    // A stored date, even a past one, is used as it is and not written again.
    preference->saved.clear();
    // March 1 lies before the clock's March 11, so this reminder is already due.
    preference->nextAt = at(2026, 3, 1);
    const auto again = build();
    EXPECT_EQ(again->state().next, at(2026, 3, 1));
    EXPECT_TRUE(again->state().isDueAt(clock->now()));
    EXPECT_TRUE(preference->saved.empty());
}

TEST_F(BackupReminderNotifierTest, ADateFurtherAheadThanAnyScheduleIsComputedAgain)
{
    // June 1 is 82 days ahead, while even the monthly schedule never reaches further than 31. The
    // date is replaced by the coming Monday, March 16, and saved.
    preference->nextAt = at(2026, 6, 1);
    const auto notifier = build();
    EXPECT_EQ(notifier->state().next, at(2026, 3, 16));
    ASSERT_EQ(preference->saved.size(), 1u);
}

TEST_F(BackupReminderNotifierTest, ChangesAreInEffectAtOnceAndStoredWhole)
{
    preference->nextAt = at(2026, 3, 1);
    const auto notifier = build();
    int changes = 0;
    // Counts the signals, to be matched with the saves at the end.
    QObject::connect(notifier.get(), &BackupReminderNotifier::changed, notifier.get(), [&] { ++changes; });

    awaitFuture(notifier->setEnabled(false));
    EXPECT_FALSE(notifier->state().enabled);
    EXPECT_EQ(notifier->state().next, at(2026, 3, 1));  // off keeps the date

    awaitFuture(notifier->setEnabled(true));
    EXPECT_EQ(notifier->state().next, at(2026, 3, 16));  // on computes it from now

    // A new schedule replaces the date at once, counted from the clock.
    awaitFuture(notifier->setSchedule(BackupReminderSchedule::monthStart));
    EXPECT_EQ(notifier->state().next, at(2026, 4, 1));

    awaitFuture(notifier->remindLater());
    EXPECT_EQ(notifier->state().next, at(2026, 3, 12, 3, 0));  // 22:00 + 5 h

    // The delay runs from the clock and not from the stored date: 10:00 and five hours give 15:00.
    clock->set(at(2026, 3, 12, 10, 0));
    awaitFuture(notifier->remindLater());
    EXPECT_EQ(notifier->state().next, at(2026, 3, 12, 15, 0));

    // Drops the postponed time and goes back to the schedule's own date.
    awaitFuture(notifier->moveToNextDate());
    EXPECT_EQ(notifier->state().next, at(2026, 4, 1));

    // Six calls give six signals and six saves; building added none, since a date was stored.
    EXPECT_EQ(changes, 6);
    ASSERT_EQ(preference->saved.size(), 6u);
    // The last call moved only the date, yet its save carries the schedule and the switch as well.
    EXPECT_EQ(preference->saved.back().schedule, BackupReminderSchedule::monthStart);
    EXPECT_TRUE(preference->saved.back().enabled);
}

TEST_F(BackupReminderNotifierTest, OnlyTheUsersOwnChangesPassAFailedSaveOn)
{
    preference->nextAt = at(2026, 3, 1);
    const auto notifier = build();
    // Set after the build, so the failures belong to the calls below.
    preference->failSaves = true;

    EXPECT_FALSE(failureMessage<StorageFailure>(notifier->setSchedule(BackupReminderSchedule::everyFriday)).isEmpty());
    EXPECT_EQ(notifier->state().schedule, BackupReminderSchedule::everyFriday);  // kept in memory
    EXPECT_FALSE(failureMessage<StorageFailure>(notifier->setEnabled(false)).isEmpty());
    EXPECT_FALSE(notifier->state().enabled);

    // These two swallow the failed save, but the new date still holds in memory, as the check
    // below shows.
    EXPECT_NO_THROW(awaitFuture(notifier->moveToNextDate()));
    EXPECT_NO_THROW(awaitFuture(notifier->remindLater()));
    EXPECT_EQ(notifier->state().next, at(2026, 3, 12, 3, 0));

    // The first build's save is quiet too.
    preference->nextAt.reset();
    EXPECT_NO_THROW(build());
}

}  // namespace
