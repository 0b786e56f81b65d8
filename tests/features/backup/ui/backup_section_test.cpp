/*
 * Checks the backup part of the settings page and the text it shows for the next reminder. The
 * fixture binds fakes for the clock, the backups, the file picker and the stored reminder, and a
 * test adjusts them before build() creates the section in a shown window. Clicks then pass through
 * the section to the reminder provider or into dialogs over the window, and the results are read
 * from the labels, the provider's state and the saves the fake has recorded. Some tests hold or
 * fail those saves to see how the section deals with late and lost writes.
 */
#include "features/backup/ui/backup_section.h"

#include "app/app_router.h"
#include "core/app_failure.h"
#include "core/clock.h"
#include "core/container.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/setup/domain/startup_state.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_backups.h"
#include "support/fake_clock.h"
#include "support/frame_fakes.h"
#include "support/time_zone_scope.h"
#include "support/wait.h"
#include "core/widgets/widget_test_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QDateTime at(int d, int h, int min = 0)
{
    // March 2026; the 9th is a Monday, the 13th a Friday.
    return QDateTime(QDate(2026, 3, d), QTime(h, min));
}

// Only a time at the very start of a day is shown as a bare date: the 16th at 00:00 has no hours,
// while 00:30 on the 9th has them. The day's leading zero depends on the language, so the 9th is
// "9.03.2026" in Polish and "09.03.2026" in Ukrainian.
TEST(FormatBackupReminderAt, ADayStartShowsAsADateAnyOtherTimeWithItsHours)
{
    struct Case {
        QDateTime next;
        const char16_t* language;
        QString shown;
    };
    const Case cases[] = {
        {at(16, 0), u"pl", QStringLiteral("16.03.2026")},
        {at(2, 0), u"ru", QStringLiteral("02.03.2026")},
        {at(9, 15), u"pl", QStringLiteral("9.03.2026 15:00")},
        {at(9, 0, 30), u"uk", QStringLiteral("09.03.2026 00:30")},
        {at(9, 23, 59), u"pl", QStringLiteral("9.03.2026 23:59")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatBackupReminderAt(c.next, c.language), c.shown) << c.shown.toStdString();
    }
}

// In these zones the clocks go forward at midnight on the expected day, so that day begins at
// 01:00. A test for 00:00 would wrongly add hours to it; the formatting has to compare with the
// day's real start.
TEST(FormatBackupReminderAt, ADayWhoseMidnightIsSkippedStillShowsAsADate)
{
    struct Case {
        const char* zone;
        BackupReminderSchedule schedule;
        QDate today;
        QString shown;
    };
    const Case cases[] = {
        {"America/Asuncion", BackupReminderSchedule::monthStart, QDate(2023, 9, 15), QStringLiteral("1.10.2023")},
        {"Asia/Damascus", BackupReminderSchedule::everyFriday, QDate(2022, 3, 24), QStringLiteral("25.03.2022")},
    };
    for (const Case& c : cases) {
        // Must be in force before any of the local times below is built, as their meaning depends
        // on the zone.
        const TimeZoneScope zone(c.zone);
        // Counted from 15 September 2023 the next month start is 1 October; counted from Thursday,
        // 24 March 2022, the next Friday is the 25th.
        const QDateTime next = nextBackupReminder(c.schedule, QDateTime(c.today, QTime(10, 0)));
        EXPECT_EQ(formatBackupReminderAt(next, u"pl"), c.shown) << c.zone;
        // An hour after the 01:00 start is 02:00, an ordinary time, so the hours are back.
        EXPECT_EQ(formatBackupReminderAt(next.addSecs(3600), u"pl"), c.shown + QStringLiteral(" 02:00")) << c.zone;
    }
}

// The section refers to the container and the router, so the window that owns it is declared after
// both and is destroyed before them. The clock stands at Monday the 9th, 10:00, and the stored
// reminder at the 16th unless a test changes them before build().
class BackupSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        container.bind<Clock>(backupReminderClockProvider, clock);
        // Both clock providers get the same fake, so one set() moves the time for reminders and
        // for everything else alike.
        container.bind<Clock>(clockProvider, clock);
        container.bind<WorkspaceBackups>(workspaceBackupsProvider, backups);
        container.bind<BackupFilePicker>(backupFilePickerProvider, picker);
        fakes.backupReminder->nextAt = at(16, 0);
        router = createAppRouter(WorkspaceReady{}, container);
        window = shownWindow({900, 700});
    }
    // One test switches the language, which is shared by the whole process, so it is put back even
    // when that test stops early.
    void TearDown() override { applyAppLocalizations(lookupAppLocalizations(u"pl")); }

    // Call it after the fakes are set, as the section reads them while it is built. The window
    // owns the section; a test that builds a second one has to delete the first, or both would
    // react to the same provider.
    void build()
    {
        section = new BackupSection(PageContext{container, *router}, window.get());
        section->resize(820, 600);
        section->show();
        QApplication::processEvents();
    }

    template <class T>
    T* child(const char* name) const
    {
        return section->findChild<T*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return child<QLabel>(name)->text(); }
    QCheckBox* checkbox() const { return child<QCheckBox>("backupReminderEnabled"); }
    QComboBox* schedule() const { return child<QComboBox>("backupReminderSchedule"); }
    // Asks whether the label would show inside the section, so the answer does not depend on the
    // state of the window around it.
    bool nextShown() const { return child<QLabel>("backupNextReminder")->isVisibleTo(section); }
    bool bannerShown() const { return child<ErrorBanner>("backupReminderSaveError")->isVisibleTo(section); }
    // Plays a user's choice. setCurrentIndex() does not emit activated(), so the signal is sent by
    // hand, which also covers choosing the entry that is already current.
    void pick(int index) const
    {
        schedule()->setCurrentIndex(index);
        emit schedule()->activated(index);
        QApplication::processEvents();
    }
    // Looks in the whole window because the dialogs lie over it, outside the section. Null means
    // that no such button is on screen.
    QAbstractButton* dialogButton(const char* name) const { return shownChild<QAbstractButton>(window.get(), QString::fromLatin1(name)); }
    // An empty result means that no message is visible, so a test can wait for one to appear.
    QString snackBarText() const
    {
        QWidget* bar = DialogHost::of(window.get()).snackBar();
        if (bar == nullptr || !bar->isVisible()) {
            return {};
        }
        return bar->findChild<QLabel*>(QStringLiteral("snackBarText"))->text();
    }
    QDateTime next() { return container.read(backupReminderProvider).state().next; }

    Container container;
    FrameFakes fakes{container};
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(at(9, 10));
    std::shared_ptr<FakeWorkspaceBackups> backups = std::make_shared<FakeWorkspaceBackups>();
    std::shared_ptr<FakeBackupFilePicker> picker = std::make_shared<FakeBackupFilePicker>();
    std::unique_ptr<AppRouter> router;
    std::unique_ptr<QWidget> window;
    // Owned by the window; valid from build() until the window or the test deletes it.
    BackupSection* section = nullptr;
};

TEST_F(BackupSectionTest, TheReminderControlsShowTheStateAndEachPickRecomputesFromNow)
{
    // Off and on Fridays, so that the test sees the stored values and not the defaults.
    fakes.backupReminder->enabled = false;
    fakes.backupReminder->schedule = BackupReminderSchedule::everyFriday;
    build();
    EXPECT_FALSE(checkbox()->isChecked());
    EXPECT_FALSE(schedule()->isEnabled());
    EXPECT_EQ(schedule()->currentText(), QStringLiteral("W każdy piątek"));
    EXPECT_FALSE(nextShown());

    checkbox()->click();
    ASSERT_TRUE(waitUntil([&] { return nextShown(); }));
    EXPECT_TRUE(schedule()->isEnabled());
    // The stored time was the 16th. Turning reminders on does not keep it but counts from Monday
    // the 9th, which gives Friday the 13th.
    EXPECT_EQ(text("backupNextReminder"), QStringLiteral("Następne przypomnienie: 13.03.2026"));
    ASSERT_FALSE(fakes.backupReminder->saved.empty());
    EXPECT_TRUE(fakes.backupReminder->saved.back().enabled);

    // The entry already chosen still counts from the new now.
    clock->set(at(13, 9));
    // The count is taken before the pick, to show below that choosing the same entry again still
    // causes one save and no more.
    const size_t saves = fakes.backupReminder->saved.size();
    pick(1);
    // Today is itself a Friday, yet the result is the 20th: the schedule looks for the next
    // matching day after today.
    EXPECT_EQ(text("backupNextReminder"), QStringLiteral("Następne przypomnienie: 20.03.2026"));
    EXPECT_EQ(fakes.backupReminder->saved.size(), saves + 1);

    pick(2);
    EXPECT_EQ(text("backupNextReminder"), QStringLiteral("Następne przypomnienie: 1.04.2026"));
    EXPECT_EQ(fakes.backupReminder->saved.back().schedule, BackupReminderSchedule::monthStart);

    checkbox()->click();
    ASSERT_TRUE(waitUntil([&] { return !nextShown(); }));
    EXPECT_FALSE(schedule()->isEnabled());
    // Turning reminders off keeps the chosen schedule, so it is still there when they are turned
    // on again.
    EXPECT_EQ(schedule()->currentText(), QStringLiteral("Na początku miesiąca"));
}

TEST_F(BackupSectionTest, AFailedSaveShowsTheBannerUntilALaterChangeIsStored)
{
    build();
    EXPECT_FALSE(bannerShown());
    // Set after build(), which shows that the section starts without a banner and that the failed
    // save brings it up.
    fakes.backupReminder->failSaves = true;
    checkbox()->click();
    ASSERT_TRUE(waitUntil([&] { return bannerShown(); }));
    // The choice stays in effect although it was not stored.
    EXPECT_FALSE(checkbox()->isChecked());
    EXPECT_FALSE(container.read(backupReminderProvider).state().enabled);

    fakes.backupReminder->failSaves = false;
    checkbox()->click();
    EXPECT_TRUE(waitUntil([&] { return !bannerShown(); }));
    EXPECT_TRUE(fakes.backupReminder->saved.back().enabled);
}

// Two saves are held back and let go in either order. In the second case the later save fails
// first and the earlier one then succeeds; the banner must stay, as the latest choice is not
// stored. In the first case the later one succeeds, and the older failure arriving after it must
// not raise the banner.
TEST_F(BackupSectionTest, OnlyTheLatestChangeDecidesTheBanner)
{
    // Each save writes the whole reminder, so an older save's outcome says nothing of what is stored.
    struct Case {
        bool firstFails, secondFails;
        size_t releasedFirst;
        bool banner;
    };
    const Case cases[] = {
        {true, false, 1, false},
        {false, true, 1, true},
        {true, false, 0, false},
        {false, true, 0, true},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the two saves are at positions 0 and 1 again.
        fakes.backupReminder->held.clear();
        fakes.backupReminder->holdSaves = true;
        build();
        // Set before each of the two picks, so that each held save has its own outcome.
        fakes.backupReminder->failSaves = c.firstFails;
        pick(1);
        fakes.backupReminder->failSaves = c.secondFails;
        pick(2);
        ASSERT_EQ(fakes.backupReminder->held.size(), 2u);
        fakes.backupReminder->release(c.releasedFirst);
        // With positions 0 and 1, one minus the first gives the other. Letting one go does not
        // renumber the rest.
        fakes.backupReminder->release(1 - c.releasedFirst);
        QApplication::processEvents();
        EXPECT_EQ(bannerShown(), c.banner) << c.firstFails << c.secondFails << c.releasedFirst;
        // Removed by hand, since build() overwrites the pointer and the old section would go on
        // living in the window and following the provider.
        delete section;
        fakes.backupReminder->failSaves = false;
    }
}

TEST_F(BackupSectionTest, ChangesFromElsewhereShowAtOnce)
{
    build();
    EXPECT_EQ(text("backupNextReminder"), QStringLiteral("Następne przypomnienie: 16.03.2026"));
    // Goes straight to the provider, as the reminder dialog would, without touching the section's
    // controls. Ten o'clock plus five hours gives the 15:00 expected below.
    awaitFuture(container.read(backupReminderProvider).remindLater());
    EXPECT_EQ(text("backupNextReminder"), QStringLiteral("Następne przypomnienie: 9.03.2026 15:00"));
}

TEST_F(BackupSectionTest, ABackupMadeHereShowsItsTimeMovesTheReminderOnAndSaysSo)
{
    // A due reminder makes both outcomes visible: cancelling must leave it at the 9th, and a
    // finished backup must move it on to the 16th.
    fakes.backupReminder->nextAt = at(9, 0);  // due today
    build();
    EXPECT_EQ(text("backupLastBackup"), QStringLiteral("Kopia nie została jeszcze utworzona."));

    // Closing the dialog changes nothing.
    child<QPushButton>("backupCreateButton")->click();
    ASSERT_TRUE(waitUntil([&] { return dialogButton("backupCancel") != nullptr; }));
    dialogButton("backupCancel")->click();
    QApplication::processEvents();
    EXPECT_EQ(next(), at(9, 0));
    EXPECT_TRUE(snackBarText().isEmpty());

    child<QPushButton>("backupCreateButton")->click();
    ASSERT_TRUE(waitUntil([&] { return dialogButton("backupPrimary") != nullptr; }));
    // Both fields need the same password, and it is typed key by key so that the dialog sees it as
    // a user's input.
    for (const char* name : {"backupPassword", "backupPasswordRepeat"}) {
        QLineEdit* input = shownChild<AppTextField>(window.get(), QString::fromLatin1(name))->input();
        input->setFocus();
        QTest::keyClicks(input, QStringLiteral("Sekretne1"));
    }
    // The picker's answer and the time of the last backup are set before the click, because the
    // dialog and the section read them while the backup is being handled. The time shown
    // afterwards is the one set here.
    picker->saveAnswer = QStringLiteral("/media/usb/kopia.zelbrinbackup");
    backups->last = at(9, 10);
    dialogButton("backupPrimary")->click();
    ASSERT_TRUE(waitUntil([&] { return !snackBarText().isEmpty(); }));
    EXPECT_EQ(snackBarText(), QStringLiteral("Kopia została utworzona."));
    EXPECT_EQ(text("backupLastBackup"), QStringLiteral("Ostatnia kopia: 9.03.2026 10:00"));
    EXPECT_EQ(next(), at(16, 0));
    EXPECT_EQ(text("backupNextReminder"), QStringLiteral("Następne przypomnienie: 16.03.2026"));
}

TEST_F(BackupSectionTest, AnUnreadableLastBackupKeepsThePreviousText)
{
    // The failure is queued before build(), since the section asks for the last backup as it is
    // built.
    backups->calls.failNext(QStringLiteral("lastBackupAt"), StorageFailure(QStringLiteral("unreadable")));
    build();
    EXPECT_EQ(text("backupLastBackup"), QStringLiteral("Kopia nie została jeszcze utworzona."));
}

TEST_F(BackupSectionTest, OnlyAYesToTheQuestionOpensTheFileDialog)
{
    build();
    struct Case {
        const char* how;
        std::function<void()> dismiss;
    };
    // Three ways to say no, all of which must end without a file dialog, because a restore
    // replaces the current data.
    const Case cases[] = {
        {"cancel", [&] { dialogButton("deleteCancel")->click(); }},
        {"close", [&] { dialogButton("dialogCloseButton")->click(); }},
        {"escape", [&] { QTest::keyClick(dialogButton("deleteCancel"), Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        child<QPushButton>("backupRestoreButton")->click();
        ASSERT_TRUE(waitUntil([&] { return dialogButton("deleteConfirm") != nullptr; })) << c.how;
        EXPECT_EQ(dialogButton("deleteConfirm")->text(), QStringLiteral("Przywróć z kopii"));
        c.dismiss();
        ASSERT_TRUE(waitUntil([&] { return dialogButton("deleteConfirm") == nullptr; })) << c.how;
        // Gives a file dialog that was opened late the chance to show up before the count is
        // checked.
        QApplication::processEvents();
        EXPECT_EQ(picker->opened, 0) << c.how;
    }
    child<QPushButton>("backupRestoreButton")->click();
    ASSERT_TRUE(waitUntil([&] { return dialogButton("deleteConfirm") != nullptr; }));
    dialogButton("deleteConfirm")->click();
    // The count starts from zero even after three refusals, so exactly one opening belongs to this
    // yes.
    EXPECT_TRUE(waitUntil([&] { return picker->opened == 1; }));
}

TEST_F(BackupSectionTest, TextsEntriesAndDatesFollowTheLanguage)
{
    backups->last = at(2, 18, 5);
    build();
    ASSERT_TRUE(waitUntil([&] { return text("backupLastBackup") == QStringLiteral("Ostatnia kopia: 2.03.2026 18:05"); }));
    // The language changes while the section is open; nothing is rebuilt by the test, so the
    // section itself has to renew its texts.
    applyAppLocalizations(lookupAppLocalizations(u"uk"));
    QApplication::processEvents();
    // The date is formatted anew as well: the 2nd gains a leading zero in Ukrainian, which shows
    // that more than the words around it was replaced.
    EXPECT_EQ(text("backupLastBackup"), QStringLiteral("Остання копія: 02.03.2026 18:05"));
    EXPECT_EQ(text("backupNextReminder"), QStringLiteral("Наступне нагадування: 16.03.2026"));
    // The entries are renamed in place, so position 1 still means every Friday.
    EXPECT_EQ(schedule()->itemText(1), QStringLiteral("Кожної п'ятниці"));
    EXPECT_EQ(child<QPushButton>("backupCreateButton")->text(), QStringLiteral("Створити копію"));
}

}  // namespace
