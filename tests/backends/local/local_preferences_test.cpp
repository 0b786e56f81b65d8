/*
 * Checks how LocalPreferences reads and writes preferences.json in a temporary folder that each
 * fixture test gets afresh. A test writes raw bytes or leaves the file out, loads the object,
 * calls getters or saves, then compares the getters and often the exact text on disk, so key order
 * and spacing count too. Saves return futures; awaitFuture waits for one and rethrows its failure.
 * Cases that could block or use up the process, or that change its limits, run in a child process
 * whose exit code carries the result.
 */
#include "backends/local/local_preferences.h"

#include "core/app_failure.h"
#include "support/child_process.h"
#include "support/child_test.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class LocalPreferencesTest : public testing::Test {
protected:
    QString filePath() const { return dir.filePath(QStringLiteral("preferences.json")); }

    void writeFile(const QByteArray& text)
    {
        // The file is closed when this function returns, so a load that follows sees all the
        // bytes. A failed ASSERT here leaves only this helper, not the test that called it.
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray fileText() const
    {
        QFile file(filePath());
        // The marker keeps a missing file apart from an empty one in a failed comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    std::shared_ptr<LocalPreferences> load() { return awaitFuture(LocalPreferences::load(dir.path())); }

    std::shared_ptr<LocalPreferences> loadFrom(const QByteArray& text)
    {
        writeFile(text);
        return load();
    }

    QTemporaryDir dir;
};

// Comparisons with 07:00Z hold only where local time is one hour ahead of UTC on this date, as it
// is in Warsaw in winter.
const QDateTime warsawMorning(QDate(2025, 3, 3), QTime(8, 0), Qt::LocalTime);

void expectDefaults(const LocalPreferences& preferences)
{
    EXPECT_EQ(preferences.appearance().theme, AppThemeName::graphite);
    EXPECT_EQ(preferences.appearance().navigation, NavigationPlacement::top);
    EXPECT_EQ(preferences.languageCode(), std::nullopt);
    EXPECT_FALSE(preferences.showOrderDetails());
    EXPECT_TRUE(preferences.backupReminderEnabled());
    EXPECT_EQ(preferences.backupReminderSchedule(), BackupReminderSchedule::everyMonday);
    EXPECT_EQ(preferences.backupReminderNextAt(), std::nullopt);
    EXPECT_FALSE(preferences.autoCheck());
    EXPECT_EQ(preferences.lastCheckedAt(), std::nullopt);
}

TEST_F(LocalPreferencesTest, AMissingOrUnusableFileGivesTheDefaults)
{
    SCOPED_TRACE("no file");
    expectDefaults(*load());
    // Valid JSON that is no object counts as unusable too. The object cut off before its closing
    // brace holds a good theme, yet nothing of it may be taken: the theme must still be graphite.
    for (const char* text : {"[1,2]", "42", "null", "{broken", "{\"theme\":\"night\"", "\xff\xfe{}"}) {
        SCOPED_TRACE(text);
        expectDefaults(*loadFrom(text));
    }
}

TEST_F(LocalPreferencesTest, EachKeyIsReadByItsOwnRule)
{
    struct Case {
        const char* file;
        std::function<void(const LocalPreferences&)> check;
    };
    // A bad value costs only its own key: "Navy" has the wrong letter case and falls back to
    // graphite, while "side" beside it is still read. Flags take JSON booleans alone, so 0 does
    // not turn the reminder off and 1 does not turn order details on. Any default must therefore
    // differ from what a loose conversion would give. A language is kept as it stands if it is a
    // string, even "xx", and a date that cannot be parsed reads as unset.
    const Case cases[] = {
        {R"({"theme":"Navy","navigation":"side"})",
         [](const LocalPreferences& p) {
             EXPECT_EQ(p.appearance().theme, AppThemeName::graphite);
             EXPECT_EQ(p.appearance().navigation, NavigationPlacement::side);
         }},
        {R"({"theme":"night"})",
         [](const LocalPreferences& p) {
             EXPECT_EQ(p.appearance().theme, AppThemeName::night);
             EXPECT_EQ(p.appearance().navigation, NavigationPlacement::top);
         }},
        {R"({"backupReminderEnabled":"no"})", [](const LocalPreferences& p) { EXPECT_TRUE(p.backupReminderEnabled()); }},
        {R"({"backupReminderEnabled":0})", [](const LocalPreferences& p) { EXPECT_TRUE(p.backupReminderEnabled()); }},
        {R"({"backupReminderEnabled":false})", [](const LocalPreferences& p) { EXPECT_FALSE(p.backupReminderEnabled()); }},
        {R"({"orderShowPartCost":1})", [](const LocalPreferences& p) { EXPECT_FALSE(p.showOrderDetails()); }},
        {R"({"orderShowPartCost":true})", [](const LocalPreferences& p) { EXPECT_TRUE(p.showOrderDetails()); }},
        {R"({"updateAutoCheck":"true"})", [](const LocalPreferences& p) { EXPECT_FALSE(p.autoCheck()); }},
        {R"({"updateAutoCheck":true})", [](const LocalPreferences& p) { EXPECT_TRUE(p.autoCheck()); }},
        {R"({"language":5})", [](const LocalPreferences& p) { EXPECT_EQ(p.languageCode(), std::nullopt); }},
        {R"({"language":"xx"})", [](const LocalPreferences& p) { EXPECT_EQ(p.languageCode(), QStringLiteral("xx")); }},
        {R"({"backupReminderSchedule":"monthStart"})",
         [](const LocalPreferences& p) { EXPECT_EQ(p.backupReminderSchedule(), BackupReminderSchedule::monthStart); }},
        {R"({"backupReminderSchedule":"everyfriday"})",
         [](const LocalPreferences& p) { EXPECT_EQ(p.backupReminderSchedule(), BackupReminderSchedule::everyMonday); }},
        {R"({"backupReminderNextAt":"2025-03-03T07:00:00.000Z"})",
         [](const LocalPreferences& p) { EXPECT_EQ(p.backupReminderNextAt(), warsawMorning); }},
        {R"({"backupReminderNextAt":"soon"})",
         [](const LocalPreferences& p) { EXPECT_EQ(p.backupReminderNextAt(), std::nullopt); }},
        {R"({"updateLastCheckedAt":"2025-03-03T07:00:00.000Z"})",
         [](const LocalPreferences& p) { EXPECT_EQ(p.lastCheckedAt(), warsawMorning); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The shared pointer is a temporary that lives until the end of this statement, so the
        // reference stays valid throughout the check.
        c.check(*loadFrom(c.file));
    }
}

TEST_F(LocalPreferencesTest, AFirstSaveWritesOnlyItsKeysInTheirOrder)
{
    const BackupReminderState reminder{false, BackupReminderSchedule::everyFriday, warsawMorning};
    struct Case {
        std::function<QFuture<void>(LocalPreferences&)> save;
        QByteArray expected;
    };
    // The expected bytes fix compact JSON, the order of keys within one save, and dates in UTC
    // with milliseconds: 08:00 local becomes 07:00:00.000Z.
    const Case cases[] = {
        {[](LocalPreferences& p) { return p.saveAppearance({AppThemeName::navy, NavigationPlacement::side}); },
         R"({"theme":"navy","navigation":"side"})"},
        {[](LocalPreferences& p) { return p.save(QStringLiteral("uk")); }, R"({"language":"uk"})"},
        {[](LocalPreferences& p) { return p.saveShowOrderDetails(true); }, R"({"orderShowPartCost":true})"},
        {[&](LocalPreferences& p) { return p.saveBackupReminder(reminder); },
         R"({"backupReminderEnabled":false,"backupReminderSchedule":"everyFriday","backupReminderNextAt":"2025-03-03T07:00:00.000Z"})"},
        {[](LocalPreferences& p) { return p.saveAutoCheck(false); }, R"({"updateAutoCheck":false})"},
        {[](LocalPreferences& p) { return p.saveLastCheckedAt(warsawMorning); },
         R"({"updateLastCheckedAt":"2025-03-03T07:00:00.000Z"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Each case needs a folder without the file and a newly loaded object; otherwise the keys
        // of the case before would appear in the text.
        QFile::remove(filePath());
        auto preferences = load();
        awaitFuture(c.save(*preferences));
        EXPECT_EQ(fileText(), c.expected);
        // The temporary file has been moved or removed by the time the future finishes.
        EXPECT_FALSE(QFile::exists(filePath() + QStringLiteral(".tmp")));
    }
}

TEST_F(LocalPreferencesTest, UnknownKeysKeepTheirPlaceAndValuesSurviveARestart)
{
    // The theme is replaced where it stands, between two keys the class does not know, while
    // navigation is missing from the file and so goes to the end. The nested value must come back
    // unchanged, its null included.
    auto preferences = loadFrom(R"({"a":1,"theme":"navy","z":{"deep":[true,null]}})");
    awaitFuture(preferences->saveAppearance({AppThemeName::night, NavigationPlacement::side}));
    EXPECT_EQ(fileText(), QByteArray(R"({"a":1,"theme":"night","z":{"deep":[true,null]},"navigation":"side"})"));
    EXPECT_EQ(preferences->appearance().theme, AppThemeName::night);

    awaitFuture(preferences->saveBackupReminder({true, BackupReminderSchedule::monthStart, warsawMorning}));
    // A second object reads only the disk, so finding navigation from the first save shows that
    // the second save did not drop it.
    const auto reloaded = load();
    EXPECT_EQ(reloaded->appearance().navigation, NavigationPlacement::side);
    EXPECT_EQ(reloaded->backupReminderSchedule(), BackupReminderSchedule::monthStart);
    EXPECT_EQ(reloaded->backupReminderNextAt(), warsawMorning);
}

TEST_F(LocalPreferencesTest, OverlappingSavesAreAllKept)
{
    auto preferences = load();
    // All 61 saves are started before one is awaited. They touch different keys, so a save that
    // wrote from an outdated copy would lose what another had just stored.
    QList<QFuture<void>> saves;
    for (int i = 0; i < 20; ++i) {
        saves.append(preferences->save(QStringLiteral("l%1").arg(i)));
        saves.append(preferences->saveShowOrderDetails(i % 2 == 0));
        saves.append(preferences->saveAutoCheck(i % 2 == 1));
    }
    saves.append(preferences->saveAppearance({AppThemeName::night, NavigationPlacement::side}));
    for (const QFuture<void>& save : saves) {
        awaitFuture(save);
    }
    // The last round has i = 19, which gives "l19", false for 19 % 2 == 0 and true for 19 % 2 ==
    // 1. Keys stand in the order in which they were first saved, so appearance comes last.
    EXPECT_EQ(fileText(),
              QByteArray(R"({"language":"l19","orderShowPartCost":false,"updateAutoCheck":true,"theme":"night","navigation":"side"})"));
    EXPECT_EQ(preferences->languageCode(), QStringLiteral("l19"));
}

TEST_F(LocalPreferencesTest, AFailedSaveKeepsTheOldValuesAndFile)
{
    auto preferences = loadFrom(R"({"language":"pl"})");
    // breakIt puts an obstacle in the way of the save and mend takes it away again, so that the
    // next case starts from the same file.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mend;
    };
    const QString tmp = filePath() + QStringLiteral(".tmp");
    const Case cases[] = {
        // The temporary file cannot be made.
        {"temporary is a folder", [&] { QDir().mkdir(tmp); }, [&] { QDir(tmp).removeRecursively(); }},
        // The rename over the old file fails.
        {"target is a folder",
         [&] {
             QFile::remove(filePath());
             QDir().mkpath(filePath() + QStringLiteral("/inside"));
         },
         [&] {
             QDir(filePath()).removeRecursively();
             // breakIt deleted the real file to make room for the folder, so it has to be written
             // anew.
             writeFile(R"({"language":"pl"})");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        try {
            awaitFuture(preferences->save(QStringLiteral("ru")));
            // This records a failure without leaving the test, so mend still runs.
            ADD_FAILURE() << "saved";
        } catch (const StorageFailure& failure) {
            EXPECT_TRUE(failure.message().startsWith(QStringLiteral("Не удалось сохранить настройки: ")));
        }
        // The object must not take over the new value before it is on disk.
        EXPECT_EQ(preferences->languageCode(), QStringLiteral("pl"));
        c.mend();
    }
    EXPECT_EQ(fileText(), QByteArray(R"({"language":"pl"})"));
    // The same object must still be able to save after two failures.
    awaitFuture(preferences->save(QStringLiteral("ru")));
    EXPECT_EQ(fileText(), QByteArray(R"({"language":"ru"})"));
}

TEST_F(LocalPreferencesTest, ASaveThatDoesNotFitFailsCleanly)
{
    auto preferences = loadFrom(R"({"language":"pl"})");
    const QString longCode(4000, u'x');
    // The file size limit would stay with the process and hit later tests, so it is set in a
    // child. The code of 4000 characters cannot fit in 1000 bytes. The child returns 0 if the save
    // failed and "pl" was kept, 2 if it failed but the value changed, and 1 if no failure came.
    const int code = runInChild([&] {
        limitFileSize(1000);
        QFuture<void> save = preferences->save(longCode);
        try {
            save.waitForFinished();
        } catch (const StorageFailure&) {
            return preferences->languageCode() == QStringLiteral("pl") ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    // The parent looks at the same folder, so a file cut short by the child would show here.
    EXPECT_EQ(fileText(), QByteArray(R"({"language":"pl"})"));
}

}  // namespace

namespace {

// The child side of the next test: loads the folder's preferences, ended by the alarm when it
// waits on a FIFO and by the memory cap when it reads on and on.
TEST(LocalPreferencesChild, LoadsTheDefaults)
{
    // In an ordinary run the value is empty and the test skips, which keeps the alarm and the
    // memory cap out of the process shared by the other tests.
    if (childValue("ZELBRIN_CHILD_TEST").isEmpty()) {
        GTEST_SKIP() << "runs only as the child of AFileThatIsNoRegularFileGivesTheDefaultsAtOnce";
    }
    ::alarm(20);
#if !defined(__SANITIZE_ADDRESS__)
    limitMemory(2L << 30);
#endif  // the address sanitizer stops a runaway read itself, and needs the address space
    auto preferences = LocalPreferences::load(childValue("ZELBRIN_SUPPORT"));
    preferences.waitForFinished();
    // Leaves at once with the answer as exit code, without running destructors or the rest of the
    // test program.
    std::_Exit(preferences.result()->languageCode() == std::nullopt ? 0 : 1);
}

TEST_F(LocalPreferencesTest, AFileThatIsNoRegularFileGivesTheDefaultsAtOnce)
{
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end.
    // A plain open and read would hang on the one and grow without bound on the other.
    const Case cases[] = {
        {"a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link to /dev/zero", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The FIFO of the first case must go, since a link cannot be made where a name already
        // exists.
        QFile::remove(filePath());
        ASSERT_TRUE(c.make(filePath()));
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("ZELBRIN_SUPPORT"), dir.path());
        // Zero means that the child loaded the defaults itself; being ended by the alarm or
        // failing on memory does not give it.
        EXPECT_EQ(runTestInChild(QStringLiteral("LocalPreferencesChild.LoadsTheDefaults"), environment), 0);
    }
}

TEST_F(LocalPreferencesTest, APlantedTemporaryLinkIsNotWrittenThrough)
{
    const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
    {
        // The inner scope closes the file, so its text is on disk before the save begins.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    // The link sits at the very name the save uses for its temporary file. Opening that name in
    // the usual way would follow the link and overwrite elsewhere.txt.
    ASSERT_TRUE(QFile::link(target, filePath() + QStringLiteral(".tmp")));
    auto preferences = load();
    awaitFuture(preferences->save(QStringLiteral("ru")));

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
    EXPECT_EQ(fileText(), QByteArray(R"({"language":"ru"})"));
    // Renaming the link itself into place would leave the right name pointing at the other file,
    // so the result must be no link.
    EXPECT_FALSE(QFileInfo(filePath()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(filePath() + QStringLiteral(".tmp")));
}

}  // namespace
