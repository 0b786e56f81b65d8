/*
 * Tests how a local workspace is recognised at start-up and how it is created. Each test lays out
 * files under a WorkspaceFixture, calls inspect() or createWorkspace(), and checks both the
 * reported state and what is on disk, often byte for byte, since a failed start must not alter the
 * user's data. Helpers build plaintext, encrypted and WAL databases and take snapshots of whole
 * folders. Input that could hang or exhaust the process, and creation stopped by SIGKILL, run in
 * child processes whose result the parent checks.
 */
#include "backends/local/database_key.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/sql.h"
#include "core/app_failure.h"
#include "support/child_process.h"
#include "support/child_test.h"
#include "support/test_data.h"
#include "support/wait.h"
#include "support/workspace_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// 64 hexadecimal digits, the 16 repeated four times. As a fixed value it is the same in parent and
// child, so it need not be passed on.
const QString key = QStringLiteral("0123456789abcdef").repeated(4);

// Returns an empty string on success. Only AppFailure is turned into text; another exception
// leaves the function and fails the test.
QString failureOf(QFuture<void> future)
{
    try {
        awaitFuture(future);
    } catch (const AppFailure& failure) {
        return failure.toString();
    }
    return {};
}

bool isReady(const StartupState& state)
{
    return std::holds_alternative<WorkspaceReady>(state);
}

TEST(LocalWorkspacesInspect, TellsTheStateOfTheFolder)
{
    // Well formed, but it names a database that none of the cases creates, so the last case fails
    // for the missing file alone.
    const QString validConfig = R"({"version":1,"mode":"local","databasePath":"workspaces/w/data.sqlite"})";
    struct Case {
        const char* what;
        std::function<void(WorkspaceFixture&)> prepare;
        bool needsSetup;
    };
    // The line between the outcomes is whether user data might be there. A ".tmp" folder and a
    // loose file do not count, so setup may go on. A previous- folder, another folder or a
    // "workspace.json" of whatever content does count, and the start fails instead of offering a
    // new workspace.
    const Case cases[] = {
        {"empty folder", [](WorkspaceFixture&) {}, true},
        {"only unfinished folders and files",
         [](WorkspaceFixture& f) {
             QDir().mkpath(f.path(QStringLiteral("workspaces/a.tmp")));
             writeTestFile(f.path(QStringLiteral("workspaces/stray.txt")), "x");
         },
         true},
        {"a previous- folder", [](WorkspaceFixture& f) { QDir().mkpath(f.path(QStringLiteral("workspaces/previous-a"))); },
         false},
        {"another folder", [](WorkspaceFixture& f) { QDir().mkpath(f.path(QStringLiteral("workspaces/a"))); }, false},
        {"workspace.json not JSON", [](WorkspaceFixture& f) { writeTestFile(f.path("workspace.json"), "nope"); }, false},
        {"workspace.json a list", [](WorkspaceFixture& f) { writeTestFile(f.path("workspace.json"), "[]"); }, false},
        {"version 2",
         [](WorkspaceFixture& f) {
             writeTestFile(f.path("workspace.json"), R"({"version":2,"mode":"local","databasePath":"workspaces/w/data.sqlite"})");
         },
         false},
        {"database missing", [&](WorkspaceFixture& f) { writeTestFile(f.path("workspace.json"), validConfig.toUtf8()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is given in advance, so the failures cannot come from a missing key.
        WorkspaceFixture fixture(QString(), key);
        QDir().mkpath(fixture.support);
        c.prepare(fixture);
        const StartupState state = awaitFuture(fixture.workspaces->inspect());
        if (c.needsSetup) {
            EXPECT_TRUE(std::holds_alternative<NeedsSetup>(state));
        } else {
            ASSERT_TRUE(std::holds_alternative<StartupFailed>(state));
            EXPECT_EQ(std::get<StartupFailed>(state).path, fixture.support);
            // Creation has to refuse in the same states where inspect() fails; otherwise a new
            // workspace could be put over data that could not be read.
            EXPECT_EQ(failureOf(fixture.workspaces->createWorkspace({})),
                      QStringLiteral("StorageFailure: Рабочее пространство уже существует"));
        }
    }
}

TEST(LocalWorkspacesCreate, MakesAPrivateWorkspaceThatOpensAtOnce)
{
    WorkspaceFixture fixture;
    // Here "data.sqlite" is itself a folder, inside a ".tmp" folder left by a stopped creation.
    // Clearing it takes a recursive removal, and the count of one folder below shows that it went.
    QDir().mkpath(fixture.path(QStringLiteral("workspaces/left-over.tmp/data.sqlite")));
    // A failed open from before the workspace existed must not outlive its creation.
    EXPECT_THROW((void)awaitFuture(fixture.workspaces->database()), std::exception);

    fixture.createWorkspace();

    const QStringList folders = fixture.workspaceFolders();
    ASSERT_EQ(folders.size(), 1);
    EXPECT_FALSE(folders[0].endsWith(QStringLiteral(".tmp")));
    // Compared to the byte: the folder's name serves as the workspaceId, and the databasePath is
    // relative, so it does not depend on where the support folder lies.
    EXPECT_EQ(fixture.fileText(QStringLiteral("workspace.json")),
              QByteArray("{\n  \"version\": 1,\n  \"workspaceId\": \"") + folders[0].toUtf8()
                  + "\",\n  \"mode\": \"local\",\n  \"databasePath\": \"workspaces/" + folders[0].toUtf8()
                  + "/data.sqlite\"\n}");
    ASSERT_TRUE(fixture.keys->key.has_value());
    // A second fixture is needed for the permissions: in the first one mkpath above already made
    // the support and workspaces folders, with the default mode. Here the program makes them
    // itself.
    WorkspaceFixture fresh;
    fresh.createWorkspace();
    for (const QString& folder : {fresh.support, fresh.path(QStringLiteral("workspaces"))}) {
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &info), 0);
        // The mask drops the file type bits of st_mode. What remains must be 0700: the owner alone
        // may list, write or enter.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder.toStdString();
    }
    // A new workspace holds the profile row and no other; NULL and the defaults appear as text.
    EXPECT_EQ(fixture.rows(),
              QStringList{QStringLiteral("workspace_profile:1|Jan|Warsztat|Długa 1|2300|NULL|pl|NULL|NULL|0|net")});
    EXPECT_TRUE(isReady(awaitFuture(fixture.workspaces->inspect())));
    EXPECT_EQ(failureOf(fixture.workspaces->createWorkspace({})),
              QStringLiteral("StorageFailure: Рабочее пространство уже существует"));
}

TEST(LocalWorkspacesCreate, AFailureLeavesNoFolderAndNoConfig)
{
    WorkspaceFixture fixture;
    // The failing key store stops the creation partway, which must be undone to the point where
    // neither folder nor description remains.
    fixture.keys->failing = true;
    const QString failure = failureOf(fixture.workspaces->createWorkspace({}));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("StorageFailure: Не удалось создать рабочее пространство: ")))
        << failure.toStdString();
    EXPECT_TRUE(fixture.workspaceFolders().isEmpty());
    EXPECT_FALSE(QFile::exists(fixture.path(QStringLiteral("workspace.json"))));
}

TEST(LocalWorkspacesInspect, WithoutAStoredKeyTheDatabaseIsLeftAlone)
{
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    // Closed first, so that the bytes read next are final and no open connection changes them.
    awaitFuture(fixture.workspaces->close());
    const QString database = fixture.path(QStringLiteral("workspaces/") + fixture.workspaceFolders()[0] + "/data.sqlite");
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // With the key gone, opening must fail without creating a new key or writing to the database;
    // the old bytes might still be readable once the key is back.
    fixture.keys->key.reset();
    EXPECT_TRUE(std::holds_alternative<StartupFailed>(awaitFuture(fixture.workspaces->inspect())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// Every file under the folder with its bytes, so a test can tell that nothing was written.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files and System entries are included, so a new "-wal" or ".tmp" file shows up as an
    // extra entry. Links to folders are not followed, as the iterator lacks that flag.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The relative path is the map's key, so comparing two maps finds added, missing and
        // changed files at once.
        files.insert(QDir(folder).relativeFilePath(file), readTestFile(file));
    }
    return files;
}

// Without a key the file is plaintext. The key must be applied before the first statement, because
// that statement already writes pages.
void makeDatabase(const QString& path, const std::optional<QString>& withKey, bool withTables)
{
    QDir().mkpath(QFileInfo(path).path());
    Connection connection(path, SqlOpenMode::createIfMissing);
    if (withKey) {
        applyDatabaseKey(connection, *withKey);
    }
    connection.execute(QStringLiteral("CREATE TABLE workspace_profile (id INTEGER PRIMARY KEY)"));
    connection.execute(QStringLiteral("INSERT INTO workspace_profile DEFAULT VALUES"));
    // Creating the table and dropping it again makes SQLite write real encrypted pages, so the
    // file is a valid database with an empty schema and not a file of zero bytes.
    if (!withTables) {
        connection.execute(QStringLiteral("DROP TABLE workspace_profile"));
    }
}

TEST(LocalWorkspacesInspect, ALayoutThatIsNoReadyWorkspaceFailsAndIsLeftAsItIs)
{
    // "empty" is a file of zero bytes; "encryptedWithoutTables" opens with the key but holds
    // nothing.
    enum class Made { plain, encrypted, empty, encryptedWithoutTables };
    struct Case {
        const char* what;
        // Where the database is made, relative to the fixture's temporary folder.
        QString file;
        Made made;
        // The description's databasePath; empty for the absolute path of the file.
        QString databasePath;
        // A symbolic link "support/workspaces/w" to the folder "outside".
        bool linked = false;
    };
    // The first six cases name a database outside "support/workspaces". For example,
    // "workspaces/../../outside/data.sqlite" goes from support up to the temporary folder and into
    // "outside", and "workspaces/../data.sqlite" stays in support but leaves workspaces. The link
    // case looks proper as text; only resolving the link shows that it leads out. Plaintext ones
    // matter because the program would otherwise encrypt them in place.
    const Case cases[] = {
        {"absolute path to a plaintext database", "outside/data.sqlite", Made::plain, {}},
        {"absolute path to an encrypted database", "outside/data.sqlite", Made::encrypted, {}},
        {"climbing out to a plaintext database", "outside/data.sqlite", Made::plain, "workspaces/../../outside/data.sqlite"},
        {"climbing out to an encrypted database", "outside/data.sqlite", Made::encrypted, "../outside/data.sqlite"},
        {"a database beside workspace.json", "support/data.sqlite", Made::plain, "workspaces/../data.sqlite"},
        {"a workspace folder that links outside", "outside/data.sqlite", Made::plain, "workspaces/w/data.sqlite", true},
        {"an empty data.sqlite", "support/workspaces/w/data.sqlite", Made::empty, "workspaces/w/data.sqlite"},
        {"a keyed database without tables", "support/workspaces/w/data.sqlite", Made::encryptedWithoutTables,
         "workspaces/w/data.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkspaceFixture fixture(QString(), key);
        QDir().mkpath(fixture.path(QStringLiteral("workspaces")));
        const QString file = fixture.dir.filePath(c.file);
        switch (c.made) {
        case Made::plain:
            makeDatabase(file, std::nullopt, true);
            break;
        case Made::encrypted:
            makeDatabase(file, key, true);
            break;
        case Made::encryptedWithoutTables:
            makeDatabase(file, key, false);
            break;
        case Made::empty:
            QDir().mkpath(QFileInfo(file).path());
            writeTestFile(file, "");
            break;
        }
        if (c.linked) {
            // The link is made after its target: makeDatabase has already created "outside" with
            // the database in it.
            ASSERT_TRUE(QFile::link(fixture.dir.filePath(QStringLiteral("outside")), fixture.path(QStringLiteral("workspaces/w"))));
        }
        const QString databasePath = c.databasePath.isEmpty() ? file : c.databasePath;
        writeTestFile(fixture.path(QStringLiteral("workspace.json")),
                      QStringLiteral(R"({"version":1,"mode":"local","databasePath":"%1"})").arg(databasePath).toUtf8());
        // Taken over the whole temporary folder, not only support, so that a write to "outside" is
        // noticed too.
        const QMap<QString, QByteArray> before = filesUnder(fixture.dir.path());

        const StartupState state = awaitFuture(fixture.workspaces->inspect());
        EXPECT_TRUE(std::holds_alternative<StartupFailed>(state));
        EXPECT_EQ(filesUnder(fixture.dir.path()), before);
    }
}

// A plaintext database in WAL mode whose last rows are still only in its -wal.
void makePlainDatabase(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    Connection connection(path, SqlOpenMode::createIfMissing);
    (void)connection.query(QStringLiteral("PRAGMA journal_mode = WAL"));
    // With automatic checkpoints off, SQLite does not move the rows from the -wal into the main
    // file while the connection is open.
    connection.execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    connection.execute(QStringLiteral("CREATE TABLE workspace_profile (id INTEGER PRIMARY KEY, user_name TEXT NOT NULL, "
                                      "company_name TEXT NOT NULL, company_address TEXT NOT NULL)"));
    connection.execute(QStringLiteral("INSERT INTO workspace_profile (user_name, company_name, company_address) "
                                      "VALUES ('Jan', 'Warsztat', 'Długa 1')"));
    connection.setUserVersion(1);
    // Copy the files while the connection is open: the -wal is the only home of the rows.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // Closing the last connection would merge the -wal into the database and delete it. The
        // suffix goes after ".snap" because SQLite looks for a log named like the database plus
        // "-wal".
        QFile::copy(path + QLatin1String(suffix), path + QStringLiteral(".snap") + QLatin1String(suffix));
    }
}

TEST(LocalWorkspacesInspect, APlaintextDatabaseIsEncryptedWithEverythingItHeld)
{
    // No key is given, so the conversion has to create and store one, as the check on the stored
    // key expects.
    WorkspaceFixture fixture;
    const QString folder = fixture.path(QStringLiteral("workspaces/w"));
    const QString database = folder + QStringLiteral("/data.sqlite");
    makePlainDatabase(database + QStringLiteral(".src"));
    for (const char* suffix : {"", "-wal", "-shm"}) {
        QFile::remove(database + QLatin1String(suffix));
        // "data.sqlite.src.snap-wal" becomes "data.sqlite-wal", and likewise for the other two, so
        // the database and its log match by name again.
        ASSERT_TRUE(QFile::rename(database + QStringLiteral(".src.snap") + QLatin1String(suffix),
                                  database + QLatin1String(suffix)));
    }
    for (const char* suffix : {".src", ".src-wal", ".src-shm"}) {
        // The originals must go, or they would appear in the listing of the folder at the end.
        QFile::remove(database + QLatin1String(suffix));
    }
    // Without a -wal the test would pass even if the conversion ignored it.
    ASSERT_TRUE(QFile::exists(database + QStringLiteral("-wal")));
    writeTestFile(database + QStringLiteral(".before-v1"), "old copy");
    // This file and the ".before-v1" copy belong to the database by name and must be gone after
    // the start. They hold plain text, not a database, so the conversion cannot build on them.
    writeTestFile(database + QStringLiteral(".tmp"), "half a conversion");
    // A file with an unrelated name in the same folder has to stay.
    writeTestFile(folder + QStringLiteral("/notes.txt"), "not the database's");
    QDir().mkpath(fixture.path(QStringLiteral("workspaces/previous-a")));
    QDir().mkpath(fixture.path(QStringLiteral("workspaces/previous-b")));
    writeTestFile(fixture.path(QStringLiteral("workspace.json")),
              R"({"version":1,"mode":"local","databasePath":"workspaces/w/data.sqlite"})");

    EXPECT_TRUE(isReady(awaitFuture(fixture.workspaces->inspect())));

    ASSERT_TRUE(fixture.keys->key.has_value());
    EXPECT_FALSE(isPlainDatabase(database));
    // The list is sorted by name and must match in full: no log, old copy or half conversion may
    // remain next to the encrypted file.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("data.sqlite"), QStringLiteral("notes.txt")}));
    // Both previous- folders are removed by a successful start as well.
    EXPECT_EQ(fixture.workspaceFolders(), QStringList{QStringLiteral("w")});
    const QStringList rows = rowsOfFile(database, *fixture.keys->key);
    ASSERT_FALSE(rows.isEmpty());
    // Only the beginning is compared: the old table had an id and three text columns, while the
    // row printed now may go on with columns added since.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("workspace_profile:1|Jan|Warsztat|Długa 1"))) << rows[0].toStdString();
}

}  // namespace

namespace {

// A FIFO would hold the start-up forever and a link to /dev/zero would read until the
// memory is gone; each runs in a child that the alarm or the memory cap ends instead.
TEST(LocalWorkspacesInspect, AWorkspaceJsonThatIsNoRegularFileFailsAtOnce)
{
    struct Case {
        const char* what;
        // Returns whether the obstacle could be made, so a case that was not set up stops the
        // test.
        std::function<bool(const QString&)> make;
    };
    // Opening a FIFO to read blocks until a writer comes, /dev/zero has no end, and the last file
    // is 2 << 20, that is 2097152 spaces. Reading until the end of the file is therefore no
    // option; the kind and size have to be checked.
    const Case cases[] = {
        {"a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link to /dev/zero", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a folder", [](const QString& path) { return QDir().mkpath(path); }},
        {"too large", [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write(QByteArray(2 << 20, ' ')) == (2 << 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkspaceFixture fixture(QString(), key);
        QDir().mkpath(fixture.support);
        ASSERT_TRUE(c.make(fixture.path(QStringLiteral("workspace.json"))));
        // The alarm ends the child by signal after 20 seconds, and the memory cap is 1 << 30
        // bytes, one gibibyte. Both act on the child alone; in the parent they would take down the
        // whole test run.
        const int code = runInChild([&] {
            ::alarm(20);
#if !defined(__SANITIZE_ADDRESS__)
            limitMemory(1L << 30);
#endif  // the address sanitizer stops a runaway read itself, and needs the address space
            const StartupState state = awaitFuture(fixture.workspaces->inspect());
            // Only StartupFailed gives 0. A wrong state gives 1, and a child ended by a signal
            // does not give 0 either.
            return std::holds_alternative<StartupFailed>(state) ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
    }
}

}  // namespace

namespace {

// The child side of the next test: creates the workspace and is killed at the given step.
TEST(LocalWorkspacesCreateChild, KilledDuringCreation)
{
    // In an ordinary run this test skips itself, since it would otherwise kill the test program.
    if (childValue("ZELBRIN_CHILD_TEST").isEmpty()) {
        GTEST_SKIP() << "runs only as the child of AKilledCreationLeavesNothingOrAWorkspace";
    }
    WorkspaceFixture fixture(childValue("ZELBRIN_SUPPORT"), key);
    // A missing or unreadable value becomes 0, which is none of the steps used.
    const int step = childValue("ZELBRIN_STEP").toInt();
    fixture.workspaces->setCreateStepHook([step](int reached) {
        if (reached == step) {
            // The signal cannot be handled, so no cleanup code runs and the files stay as they are
            // at this step.
            std::raise(SIGKILL);
        }
    });
    WorkspaceProfile profile;
    profile.userName = QStringLiteral("Jan");
    (void)failureOf(fixture.workspaces->createWorkspace(profile));
}

TEST(LocalWorkspacesCreate, AKilledCreationLeavesNothingOrAWorkspace)
{
    // Up to step 3 the folder may be in place, but "workspace.json" does not name it yet.
    for (const int step : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        // The support path is left empty, so the fixture picks its own folder, which the child
        // then receives.
        WorkspaceFixture fixture(QString(), key);
        QDir().mkpath(fixture.support);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("ZELBRIN_SUPPORT"), fixture.support);
        environment.insert(QStringLiteral("ZELBRIN_STEP"), QString::number(step));
        // The -1 is the result for a killed child; another value would mean that the step was not
        // reached.
        EXPECT_EQ(runTestInChild(QStringLiteral("LocalWorkspacesCreateChild.KilledDuringCreation"), environment), -1);

        // The next start.
        const StartupState state = awaitFuture(fixture.workspaces->inspect());
        // Before step 4 the stopped creation counts as nothing, even if its folder already has its
        // final name, and the user can set up again.
        if (step < 4) {
            EXPECT_TRUE(std::holds_alternative<NeedsSetup>(state));
            WorkspaceProfile profile;
            profile.userName = QStringLiteral("Anna");
            // An empty text means that the second creation succeeded over the remains of the
            // first.
            EXPECT_EQ(failureOf(fixture.workspaces->createWorkspace(profile)), QString());
            EXPECT_EQ(fixture.workspaceFolders().size(), 1) << "the stopped creation's folder is gone";
            EXPECT_TRUE(isReady(awaitFuture(fixture.workspaces->inspect())));
        } else {
            // At step 4 "workspace.json" already names the folder, so the workspace is complete,
            // although the creating process never returned.
            EXPECT_TRUE(isReady(state));
        }
        // Just the profile row, whether it came from the child or from the second creation.
        EXPECT_EQ(fixture.rows().size(), 1);
        // No marker file may stay in the finished workspace. value(0) gives an empty name if there
        // is no folder, where an index would be out of range.
        EXPECT_FALSE(QFileInfo::exists(fixture.path(QStringLiteral("workspaces/")
                                                     + fixture.workspaceFolders().value(0)
                                                     + QStringLiteral("/create-in-progress"))));
        awaitFuture(fixture.workspaces->close());
    }
}

}  // namespace
