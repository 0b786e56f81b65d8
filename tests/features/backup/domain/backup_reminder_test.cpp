/*
 * Checks that a reminder is due from its next moment on, that moment included, and never while it
 * is off.
 */
#include "features/backup/domain/backup_reminder.h"

#include <gtest/gtest.h>

namespace {

TEST(BackupReminderState, DueFromTheNextMomentOnWhileEnabled)
{
    const QDateTime next(QDate(2026, 3, 2), QTime(0, 0));
    struct Case {
        bool enabled;
        QDateTime time;
        bool due;
    };
    // A millisecond early is not due, while a year late still is: a missed reminder does not
    // lapse.
    const Case cases[] = {
        {true, next, true},
        {true, next.addMSecs(-1), false},
        {true, next.addYears(1), true},
        {false, next, false},
        {false, next.addYears(1), false},
    };
    for (const Case& c : cases) {
        const BackupReminderState state{c.enabled, BackupReminderSchedule::everyMonday, next};
        EXPECT_EQ(state.isDueAt(c.time), c.due) << c.enabled << " " << c.time.toString(Qt::ISODateWithMs).toStdString();
    }
}

}  // namespace
