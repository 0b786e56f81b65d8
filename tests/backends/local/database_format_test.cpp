// The file format of the engine: new files in the current one, files of the SQLCipher 3
// line (tests/data, written by this program on SQLCipher 3.4.1) upgraded once.
#include "backends/local/backup_file.h"
#include "backends/local/database_key.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/sql.h"
#include "core/app_failure.h"
#include "database_test_support.h"
#include "support/test_data.h"
#include "support/wait.h"
#include "support/workspace_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The key and backup password the fixtures of the 3 format were written with.
const QString oldFormatKey = QStringLiteral("0123456789abcdef").repeated(4);
const QString oldFormatPassword = QStringLiteral("Zażółć gęślą jaźń");

// One line of the text file stands for one row. A newline at the end would give an empty last
// item, which is removed so that the list compares equal to the rows read from a database.
QStringList oldFormatRows()
{
    QStringList rows = QString::fromUtf8(readTestData(QStringLiteral("sqlcipher3_workspace_rows.txt"))).split(u'\n');
    rows.removeAll(QString());
    return rows;
}

// Reads the file with the key and the engine's defaults only (no fallback to older
// formats): the user_version, or the engine's error code.
std::variant<int, int> versionWithDefaults(const QString& path, const QString& key)
{
    Connection connection(path, SqlOpenMode::existingOnly);
    // Setting a key does not test it: SQLCipher notices a wrong key or another format at the first
    // read, so only the read below stands in the try block.
    applyDatabaseKey(connection, key);
    try {
        // Both alternatives are int, so the index carries the meaning: 0 for a version that was
        // read, 1 for an error code. Without in_place_index the constructor could not choose
        // between them.
        return std::variant<int, int>(std::in_place_index<0>, connection.userVersion());
    } catch (const SqlError& error) {
        return std::variant<int, int>(std::in_place_index<1>, error.code());
    }
}

// Maps relative paths to contents. Hidden and system files and subfolders are included, so
// comparing two of these maps shows a changed byte as well as a journal or temporary file left
// beside the database.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(QDir(folder).relativeFilePath(file), readTestFile(file));
    }
    return files;
}

// A workspace whose database is the fixture of the 3 format.
struct OldFormatWorkspace {
    OldFormatWorkspace()
    {
        folder = fixture.path(QStringLiteral("workspaces/w"));
        database = folder + QStringLiteral("/data.sqlite");
        writeTestFile(database, readTestData(QStringLiteral("sqlcipher3_workspace.sqlite")));
        // Stands in for what creating a workspace would write. The database path is relative to
        // the folder that holds this file and must match the one used above.
        writeTestFile(fixture.path(QStringLiteral("workspace.json")),
                      R"({"version":1,"mode":"local","databasePath":"workspaces/w/data.sqlite"})");
    }
    // The fixture starts with the key of the old file, so opening the workspace fails on the
    // format alone and not on the key.
    WorkspaceFixture fixture{QString(), oldFormatKey};
    QString folder;
    QString database;
};

TEST(DatabaseFormat, TheEngineIsSqlCipher4)
{
    QTemporaryDir folder;
    Connection connection(folder.filePath(QStringLiteral("x.sqlite")), SqlOpenMode::createIfMissing);
    // Only the start is compared, since SQLCipher adds the name of its edition after the number.
    // Both versions are pinned, so a change of engine has to be made here as well.
    EXPECT_TRUE(connection.queryValue(QStringLiteral("PRAGMA cipher_version")).toText().startsWith(QStringLiteral("4.14.0")));
    EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT sqlite_version()")).toText(), QStringLiteral("3.51.3"));
}

TEST(DatabaseFormat, ANewWorkspaceIsInTheCurrentFormat)
{
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    // The workspace is closed first, so that the file is read directly from disk with no
    // connection of the program still open on it.
    awaitFuture(fixture.workspaces->close());
    const QString database =
        fixture.path(QStringLiteral("workspaces/") + fixture.workspaceFolders()[0] + QStringLiteral("/data.sqlite"));
    // An unencrypted SQLite file begins with this text; in an encrypted one the start of the file
    // does not show it.
    EXPECT_FALSE(readTestFile(database).startsWith("SQLite format 3"));
    EXPECT_EQ(versionWithDefaults(database, *fixture.keys->key), (std::variant<int, int>(std::in_place_index<0>, 14)));
    // Re-keyed, it stays in the current format.
    awaitFuture(rekeyDatabase(*fixture.keys->key, testKey, database));
    EXPECT_EQ(versionWithDefaults(database, testKey), (std::variant<int, int>(std::in_place_index<0>, 14)));
}

TEST(DatabaseFormat, AWorkspaceOfTheOldFormatIsUpgradedOnceWithACopy)
{
    OldFormatWorkspace old;
    // 26 is SQLite's code for "file is not a database", which is what the default settings make of
    // the old format even with the right key. This confirms the starting point before the upgrade
    // is tested.
    ASSERT_EQ(versionWithDefaults(old.database, oldFormatKey), (std::variant<int, int>(std::in_place_index<1>, 26)));
    const QByteArray before = readTestFile(old.database);

    // Each key derivation is slow under the sanitizers: the opens get the time a restore gets.
    EXPECT_EQ(awaitFuture(old.fixture.workspaces->inspect(), 60000), StartupState{WorkspaceReady{}});
    EXPECT_EQ(old.fixture.rows(), oldFormatRows());
    awaitFuture(old.fixture.workspaces->close(), 60000);

    EXPECT_EQ(versionWithDefaults(old.database, oldFormatKey), (std::variant<int, int>(std::in_place_index<0>, 14)));
    // The rows are read once through the open workspace and once more from the closed file, which
    // shows that the upgraded content reached the disk.
    EXPECT_EQ(rowsOfFile(old.database, oldFormatKey), oldFormatRows());
    // The copy holds the file as it was, in its old format.
    const QString copy = formatUpgradeCopyPath(old.database);
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(versionWithDefaults(copy, oldFormatKey), (std::variant<int, int>(std::in_place_index<1>, 26)));
    {
        Connection connection(copy, SqlOpenMode::existingOnly);
        applyDatabaseKey(connection, oldFormatKey);
        // Comes after the key and before the first read, because the settings have to be in place
        // when the first page is decrypted.
        connection.execute(QStringLiteral("PRAGMA cipher_compatibility = 3"));
        EXPECT_EQ(connection.userVersion(), 14);
        EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM order_items")).toInteger(), 1);
    }
    EXPECT_NE(readTestFile(old.database), before);

    // Once upgraded, a later open neither copies nor changes the format again.
    const QByteArray copyBytes = readTestFile(copy);
    // A second object over the same folder and keys plays the part of the next program start.
    LocalWorkspaces again(old.fixture.support, old.fixture.keys);
    EXPECT_EQ(awaitFuture(again.inspect(), 60000), StartupState{WorkspaceReady{}});
    // By now the database is in the current format, so a copy made again would hold other bytes
    // than this one.
    EXPECT_EQ(readTestFile(copy), copyBytes);
}

TEST(DatabaseFormat, ABackupOfTheOldFormatRestoresToTheCurrentFormat)
{
    WorkspaceFixture fixture;
    // No workspace was created before, so the restore also has to set one up, and the first
    // workspace folder below is the restored one.
    awaitFuture(fixture.workspaces->restoreBackup(testDataPath(QStringLiteral("sqlcipher3_workspace.zelbrinbackup")),
                                                  oldFormatPassword),
                60000);
    EXPECT_EQ(fixture.rows(), oldFormatRows());
    awaitFuture(fixture.workspaces->close());
    const QString folder = fixture.path(QStringLiteral("workspaces/") + fixture.workspaceFolders()[0]);
    const QString database = folder + QStringLiteral("/data.sqlite");
    EXPECT_EQ(versionWithDefaults(database, *fixture.keys->key), (std::variant<int, int>(std::in_place_index<0>, 14)));
    // Only what a workspace holds: no copy of the old format under the backup's key, which the
    // installation's key does not open (the backup itself is that copy).
    EXPECT_NE(*fixture.keys->key, oldFormatKey);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("data.sqlite")});
    // After closing, inspect() finds the restored workspace again, so the configuration points to
    // it and the installation's key opens it.
    EXPECT_EQ(awaitFuture(fixture.workspaces->inspect()), StartupState{WorkspaceReady{}});
}

// A page that no table uses, made through the settings of the file's own format, so the file
// keeps its format; SQLite's integrity check reports the page as never used.
void leaveAnUnusedPage(const QString& path, bool oldFormat)
{
    Connection connection(path, SqlOpenMode::existingOnly);
    applyDatabaseKey(connection, oldFormatKey);
    if (oldFormat) {
        connection.execute(QStringLiteral("PRAGMA cipher_compatibility = 3"));
    }
    connection.execute(QStringLiteral("CREATE TABLE scrap (x TEXT)"));
    // The value is 6000 characters long, as hex() writes two for each of the 3000 zero bytes. That
    // is more than a page of either format holds, so the table takes up further pages beyond its
    // first.
    connection.execute(QStringLiteral("INSERT INTO scrap VALUES (hex(zeroblob(3000)))"));
    connection.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    // Only the schema row goes, while DROP TABLE would put the pages on the free list. They stay
    // in the file belonging to nothing, which is what the integrity check reports. SQLite allows
    // this delete only while writable_schema is on.
    connection.execute(QStringLiteral("DELETE FROM sqlite_master WHERE name = 'scrap'"));
    connection.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
}

QString integrityOf(const QString& path, bool oldFormat)
{
    Connection connection(path, SqlOpenMode::existingOnly);
    applyDatabaseKey(connection, oldFormatKey);
    if (oldFormat) {
        connection.execute(QStringLiteral("PRAGMA cipher_compatibility = 3"));
    }
    // A sound database gives the single text "ok"; otherwise the result describes the problems
    // found.
    return connection.queryValue(QStringLiteral("PRAGMA integrity_check")).toText();
}

// The fixture of the old format, as it is or brought to the current one, damaged or not.
struct FormatCase {
    const char* what;
    bool oldFormat;
    bool damaged;
};

void writeFormatCase(const QString& path, const FormatCase& c)
{
    // Both formats start from the same fixture, so a case in the current format holds the same
    // rows and differs only by the upgrade.
    writeTestFile(path, readTestData(QStringLiteral("sqlcipher3_workspace.sqlite")));
    if (!c.oldFormat) {
        awaitFuture(upgradeDatabaseFormat(path, oldFormatKey));
    }
    if (c.damaged) {
        leaveAnUnusedPage(path, c.oldFormat);
        ASSERT_TRUE(integrityOf(path, c.oldFormat).contains(QStringLiteral("never used")));
    }
    // Confirms that the file really has the format asked for, also after the damage: index 1 means
    // the default settings could not read it, index 0 that they could.
    ASSERT_EQ(versionWithDefaults(path, oldFormatKey).index(), c.oldFormat ? 1U : 0U);
}

TEST(DatabaseFormat, ADamagedBackupIsRefusedInEitherFormatAndChangesNothing)
{
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    fixture.writeSampleRows(3);
    // Configuration, folder names and rows are taken before the first attempt and compared after
    // each one, so a refused restore may not leave a new folder or switch the installation to
    // another workspace.
    const QByteArray config = fixture.fileText(QStringLiteral("workspace.json"));
    const QStringList folders = fixture.workspaceFolders();
    const QStringList rows = fixture.rows();
    for (const FormatCase& c : {FormatCase{"old format", true, true}, FormatCase{"current format", false, true}}) {
        SCOPED_TRACE(c.what);
        const QString database = fixture.dir.filePath(QStringLiteral("damaged.sqlite"));
        writeFormatCase(database, c);
        const QString backup = fixture.dir.filePath(QStringLiteral("damaged.zelbrinbackup"));
        // The damaged database is sealed properly, so password and authentication pass and the
        // refusal has to come from checking the database inside.
        encryptBackupFileNow(oldFormatKey, oldFormatPassword, database, backup, {8, 1});
        try {
            awaitFuture(fixture.workspaces->restoreBackup(backup, oldFormatPassword), 60000);
            // Reached only if the restore did not throw. An exception of another class is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "a damaged backup was restored";
        } catch (const InvalidBackupFailure& failure) {
            EXPECT_EQ(failure.message(), QStringLiteral("Файл повреждён"));
        }
        EXPECT_EQ(fixture.fileText(QStringLiteral("workspace.json")), config);
        EXPECT_EQ(fixture.workspaceFolders(), folders);
        EXPECT_EQ(fixture.rows(), rows);
    }
}

// Validation judges the file it is given as it lies and writes neither it nor anything
// beside it, whatever its format, version or state.
TEST(DatabaseFormat, ValidationWritesNothing)
{
    struct Case {
        FormatCase file;
        int version;  // set through the file's own format; 0 keeps it
        QString expected;
    };
    // A usable file gives an empty text in either format. The newer version is reported in the old
    // format too, so the version is read through the settings that fit the file.
    const Case cases[] = {
        {{"old format", true, false}, 0, QString()},
        {{"old format, newer version", true, false}, 15, QStringLiteral("NewerBackupFailure: Версия копии: 15")},
        {{"old format, damaged", true, true}, 0, QStringLiteral("InvalidBackupFailure: Файл повреждён")},
        {{"current format", false, false}, 0, QString()},
        {{"current format, newer version", false, false}, 15, QStringLiteral("NewerBackupFailure: Версия копии: 15")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.what);
        QTemporaryDir parent;
        // The path reaches SQLite as a URI: none of these may read as part of one.
        const QString folder = parent.filePath(QStringLiteral("kopia ż ?#%25&"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/data.sqlite");
        writeFormatCase(path, c.file);
        // The block closes this connection before the snapshot below is taken, so the change of
        // version counts as part of the starting state.
        if (c.version != 0) {
            Connection connection(path, SqlOpenMode::existingOnly);
            applyDatabaseKey(connection, oldFormatKey);
            if (c.file.oldFormat) {
                connection.execute(QStringLiteral("PRAGMA cipher_compatibility = 3"));
            }
            connection.setUserVersion(c.version);
        }
        const QMap<QString, QByteArray> before = filesUnder(folder);
        QString failure;
        try {
            awaitFuture(validateBackupFile(path, oldFormatKey));
        } catch (const AppFailure& error) {
            failure = error.toString();
        }
        // The whole text is compared and not just its beginning, and an empty one means that
        // validation did not throw.
        EXPECT_EQ(failure, c.expected);
        EXPECT_EQ(filesUnder(folder), before);
    }
}

TEST(DatabaseFormat, AWrongKeyFailsAsBeforeInEitherFormatAndWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
    };
    const Case cases[] = {
        {"current format",
         [](const QString& path) {
             // A small table is enough here: with the wrong key the schema is not reached, so it
             // need not match a real workspace.
             auto connection = openKeyed(path, oldFormatKey);
             connection->execute(QStringLiteral("CREATE TABLE workspace_profile (id INTEGER PRIMARY KEY)"));
             connection->execute(QStringLiteral("INSERT INTO workspace_profile DEFAULT VALUES"));
             connection->setUserVersion(14);
         }},
        {"old format", [](const QString& path) { writeTestFile(path, readTestData(QStringLiteral("sqlcipher3_workspace.sqlite"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("data.sqlite"));
        c.make(path);
        const QMap<QString, QByteArray> before = filesUnder(folder.path());

        // The three entry points report a wrong key in their own ways: this one answers false,
        // validation throws InvalidBackupFailure, and opening throws SqlError with code 26.
        EXPECT_FALSE(awaitFuture(databaseOpensWithKey(path, testKey)));
        try {
            awaitFuture(validateBackupFile(path, testKey));
            ADD_FAILURE() << "a wrong key was accepted";
        } catch (const InvalidBackupFailure& failure) {
            EXPECT_TRUE(failure.message().startsWith(QStringLiteral("Неверное содержимое файла: "))) << failure.message().toStdString();
        }
        try {
            (void)openKeyedDatabase(path, testKey);
            ADD_FAILURE() << "a wrong key was accepted";
        } catch (const SqlError& error) {
            EXPECT_EQ(error.code(), 26);
        }
        // Compared after all three attempts, so trying a key against the older format as well may
        // not upgrade the file or leave a copy beside it.
        EXPECT_EQ(filesUnder(folder.path()), before);
    }
}

// The engine's own log is compiled out: nothing reaches the terminal on a wrong key.
TEST(DatabaseFormat, AWrongKeyPrintsNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.sqlite"));
    writeTestFile(path, readTestData(QStringLiteral("sqlcipher3_workspace.sqlite")));
    const QString captured = folder.filePath(QStringLiteral("stderr.txt"));
    // Text still waiting in the buffer belongs to the terminal; without this flush it would end up
    // in the captured file.
    std::fflush(stderr);
    // Keeps the real stderr under a second descriptor, so that it can be put back after the call.
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(QFile::encodeName(captured).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    // The result is only stored here and checked once stderr is back, so no assertion can leave
    // the test while output is still redirected.
    const bool opened = awaitFuture(databaseOpensWithKey(path, testKey));
    // Pushes out what the call may have buffered while the descriptor still leads to the file;
    // later it would go to the terminal and the test would not see it.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    EXPECT_FALSE(opened);
    EXPECT_EQ(readTestFile(captured), QByteArray());
}

// The setup step takes the engine's sources only with the expected checksum.
TEST(DatabaseFormat, TheSetupStepRefusesAnotherTarball)
{
    QTemporaryDir cache;
    // The file has the name the setup step looks for but the wrong content, so the step finds it
    // in the cache and the checksum has to turn it down.
    writeTestFile(cache.filePath(QStringLiteral("journeyapps-sqlcipher-6.0.0.tgz")), "not the package");
    QProcess setup;
    // Starts from the system environment so that PATH and the rest stay set for bash and the
    // script; only the cache folder is replaced, which keeps the real cache out of the test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELBRIN_CACHE_DIR"), cache.path());
    setup.setProcessEnvironment(environment);
    setup.start(QStringLiteral("bash"), {testDataPath(QStringLiteral("../../tools/setup.sh")), QStringLiteral("sqlcipher")});
    // Also false when bash could not be started, so the checks below look at a script that really
    // ran.
    ASSERT_TRUE(setup.waitForFinished(120000));
    EXPECT_NE(setup.exitCode(), 0);
    EXPECT_TRUE(setup.readAllStandardError().contains("refused"));
    // Nothing may be unpacked from the refused file, and the file itself has to be gone, so that a
    // later run does not find it in the cache again.
    EXPECT_FALSE(QFileInfo::exists(cache.filePath(QStringLiteral("sqlcipher-amalgamation-6.0.0/sqlite3.c"))));
    EXPECT_FALSE(QFileInfo::exists(cache.filePath(QStringLiteral("journeyapps-sqlcipher-6.0.0.tgz"))));
}

}  // namespace
