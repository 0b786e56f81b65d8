/*
 * Tests making an encrypted backup of a local workspace and restoring it, on real files in
 * temporary folders. Many tests start from a BackedUp, restore its file into another
 * WorkspaceFixture, and compare rows, folder names and the bytes of "workspace.json" before and
 * after. Refusals are compared as text through failureOf. Interruptions come from a step hook that
 * throws, or from a child test process that kills itself or caps its file size. The parent passes
 * folder, key and step to the child in environment variables, then looks at what is left on disk.
 */
#include "backends/local/backup_file.h"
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
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The password has letters outside ASCII on purpose. The child tests use this same constant, so it
// does not have to travel through the environment.
const QString password = QStringLiteral("tajne hasło");

// An empty string means success. An AppFailure gives its type and message; another std::exception
// gives only its what(), for example "interrupted" when a step hook throws. Callers that drop the
// result only need the operation to have ended.
QString failureOf(QFuture<void> future)
{
    try {
        awaitFuture(future, 60000);
    } catch (const AppFailure& failure) {
        return failure.toString();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// A workspace with rows, and a backup of it in the fixture's temporary folder.
struct BackedUp {
    // The rows are read after the backup, but nothing writes in between, so they are exactly what
    // the file holds. The file lies in the temporary folder of "source", so keep this object alive
    // while the backup is in use.
    BackedUp()
    {
        source.createWorkspace();
        source.writeSampleRows(1);
        source.writeSampleRows(2);
        backupPath = source.dir.filePath(QStringLiteral("kopia.zelbrinbackup"));
        awaitFuture(source.workspaces->createBackup(backupPath, password), 60000);
        rows = source.rows();
    }
    WorkspaceFixture source;
    QString backupPath;
    QStringList rows;
};

// The pattern is anchored, so "previous-a" counts and "a.previous-b" does not. The cast gives a
// plain int for comparing with the literals in the tests.
int previousFolders(const WorkspaceFixture& fixture)
{
    return static_cast<int>(fixture.workspaceFolders().filter(QRegularExpression(QStringLiteral("^previous-"))).size());
}

// What any interruption must leave: "workspace.json" names a database that opens with the
// installation key, and at most one previous- folder.
void expectUsable(WorkspaceFixture& fixture)
{
    EXPECT_LE(previousFolders(fixture), 1) << fixture.workspaceFolders().join(u' ').toStdString();
    // ASSERT leaves only this helper when it fails; the calling test goes on with its next line.
    ASSERT_TRUE(fixture.keys->key.has_value());
    EXPECT_EQ(awaitFuture(fixture.workspaces->inspect()), StartupState{WorkspaceReady{}});
    // A state of WorkspaceReady alone would not show that the data survived, so the rows are read
    // as well.
    EXPECT_FALSE(fixture.rows().isEmpty());
}

TEST(LocalWorkspacesBackup, RestoresExactlyWhatWasBackedUp)
{
    BackedUp backup;
    // One row is the profile that a new workspace has; the other ten come from the two
    // writeSampleRows calls. The count keeps the later comparisons from passing on two empty
    // lists.
    EXPECT_EQ(backup.rows.size(), 11);
    EXPECT_TRUE(awaitFuture(backup.source.workspaces->lastBackupAt()).has_value());
    EXPECT_FALSE(QFile::exists(backup.source.path(QStringLiteral("backup-snapshot.tmp"))));
    EXPECT_FALSE(QFile::exists(backup.source.path(QStringLiteral("backup-check.tmp"))));
    EXPECT_FALSE(QFile::exists(backup.backupPath + QStringLiteral(".tmp")));

    backup.source.writeSampleRows(3);
    // The workspace must differ from the backup before the restore, or the equality after it would
    // prove nothing.
    ASSERT_NE(backup.source.rows(), backup.rows);
    // There is one folder at this point, so the joined text is simply its name. The restore is
    // expected to rename it: a folder "abc" becomes "previous-abc".
    const QString before = backup.source.workspaceFolders().join(u',');
    awaitFuture(backup.source.workspaces->restoreBackup(backup.backupPath, password), 60000);
    EXPECT_EQ(backup.source.rows(), backup.rows);
    EXPECT_EQ(previousFolders(backup.source), 1);
    EXPECT_TRUE(backup.source.workspaceFolders().contains(QStringLiteral("previous-") + before));

    // Another installation: its own key, no workspace yet.
    WorkspaceFixture other;
    awaitFuture(other.workspaces->restoreBackup(backup.backupPath, password), 60000);
    // Without this check an empty optional would also differ from the source's key, and the next
    // line would pass for the wrong reason.
    ASSERT_TRUE(other.keys->key.has_value());
    // The backup carries the source's database key, yet the restored workspace opens with a key of
    // this installation, so a restore has to change the key of the database it unpacks.
    EXPECT_NE(other.keys->key, backup.source.keys->key);
    EXPECT_EQ(other.rows(), backup.rows);
    // There was no workspace to set aside here, so no previous- folder may appear.
    EXPECT_EQ(previousFolders(other), 0);
    EXPECT_EQ(awaitFuture(other.workspaces->inspect()), StartupState{WorkspaceReady{}});
}

// The cases run in order on one fixture, and each first undoes the obstacle of the one before.
// Reordering them would leave two obstacles in place, and a case could then fail for a reason
// other than its own.
TEST(LocalWorkspacesBackup, AFailedBackupLeavesTheOldTargetAndNoTemporaryFiles)
{
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    const QString target = fixture.dir.filePath(QStringLiteral("stara.zelbrinbackup"));
    writeTestFile(target, "older backup");
    // Leftovers of an interrupted backup do not disturb the next one.
    writeTestFile(fixture.path(QStringLiteral("backup-snapshot.tmp")), "stale");
    writeTestFile(fixture.path(QStringLiteral("backup-check.tmp")), "stale");
    writeTestFile(target + QStringLiteral(".tmp"), "stale");

    struct Case {
        const char* what;
        std::function<void()> breakIt;
        QString target;
    };
    // Taking element 0 needs the workspace made above; the list would be empty without it.
    const QString insideWorkspaces = fixture.path(QStringLiteral("workspaces/") + fixture.workspaceFolders()[0] + "/k.zelbrinbackup");
    // Kept because the first case resets the stored key and the second has to put it back.
    const std::optional<QString> key = fixture.keys->key;
    const QString check = fixture.path(QStringLiteral("backup-check.tmp"));
    const Case cases[] = {
        {"no stored key", [&] { fixture.keys->key.reset(); }, target},
        {"a folder in the way of the check file",
         [&] {
             fixture.keys->key = key;
             QFile::remove(check);
             // The inner folder makes the obstacle a folder that is not empty, so neither deleting
             // a file nor removing an empty folder clears the path. The stale file of the same
             // name has to go first, or mkpath could not create the folder.
             QDir().mkpath(check + QStringLiteral("/inside"));
         },
         target},
        {"target inside the workspaces folder", [&] { QDir(check).removeRecursively(); }, insideWorkspaces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        const QString failure = failureOf(fixture.workspaces->createBackup(c.target, password));
        EXPECT_TRUE(failure.startsWith(QStringLiteral("StorageFailure: Не удалось создать копию: "))) << failure.toStdString();
        // The older backup must survive byte for byte, also in the last case, where the target is
        // another path.
        EXPECT_EQ(readTestFile(target), QByteArray("older backup"));
        EXPECT_FALSE(QFile::exists(c.target + QStringLiteral(".tmp")));
        EXPECT_FALSE(QFile::exists(insideWorkspaces));
        // A failed attempt must not be recorded as the last backup.
        EXPECT_EQ(awaitFuture(fixture.workspaces->lastBackupAt()), std::nullopt);
    }
    // The same fixture then succeeds with no reopening: the failures above must leave nothing
    // behind that blocks a later backup. This run replaces the old target and also clears the
    // temporary files.
    awaitFuture(fixture.workspaces->createBackup(target, password), 60000);
    EXPECT_NE(readTestFile(target), QByteArray("older backup"));
    for (const char* name : {"backup-snapshot.tmp", "backup-check.tmp"}) {
        EXPECT_FALSE(QFile::exists(fixture.path(QLatin1String(name)))) << name;
    }
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".tmp")));
}

TEST(LocalWorkspacesBackup, ATargetAmongTheProgramsOwnFilesIsRefused)
{
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    // The file has to exist beforehand, so that overwriting it would show as a change of its
    // bytes.
    writeTestFile(fixture.path(QStringLiteral("preferences.json")), "{}");
    const QStringList rows = fixture.rows();
    // The list mixes names the program uses itself with new names inside its support folder. The
    // folder "nowy" does not exist, so a refusal that came only after creating it would show up in
    // the listing below.
    const char* targets[] = {
        "backup-snapshot.tmp", "backup-check.tmp", "backup-info.json", "workspace.json", "preferences.json",
        "kopia.zelbrinbackup", "workspaces/kopia.zelbrinbackup", "nowy/kopia.zelbrinbackup",
    };
    for (const char* relative : targets) {
        SCOPED_TRACE(relative);
        const QString target = fixture.path(QLatin1String(relative));
        const QStringList before = QDir(fixture.support).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // The listing compares names only; the bytes of the two JSON files are kept to notice an
        // overwrite that leaves the names alike.
        const QByteArray config = fixture.fileText(QStringLiteral("workspace.json"));
        const QByteArray preferences = fixture.fileText(QStringLiteral("preferences.json"));
        const QString failure = failureOf(fixture.workspaces->createBackup(target, password));
        EXPECT_TRUE(failure.startsWith(QStringLiteral("StorageFailure: Не удалось создать копию: "))) << failure.toStdString();
        EXPECT_EQ(QDir(fixture.support).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        EXPECT_EQ(fixture.fileText(QStringLiteral("workspace.json")), config);
        EXPECT_EQ(fixture.fileText(QStringLiteral("preferences.json")), preferences);
        EXPECT_EQ(awaitFuture(fixture.workspaces->lastBackupAt()), std::nullopt);
        EXPECT_EQ(fixture.rows(), rows);
    }
    // Beside the support folder is fine.
    awaitFuture(fixture.workspaces->createBackup(fixture.dir.filePath(QStringLiteral("kopia.zelbrinbackup")), password),
                60000);
}

TEST(LocalWorkspacesBackup, ARefusedRestoreChangesNothing)
{
    BackedUp backup;
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    // Sample set 7 is not in the backup, which holds sets 1 and 2, so a restore that took effect
    // by mistake would change the rows.
    fixture.writeSampleRows(7);
    const QByteArray config = fixture.fileText(QStringLiteral("workspace.json"));
    const QStringList folders = fixture.workspaceFolders();
    const QStringList rows = fixture.rows();

    // A backup whose database claims a newer schema.
    const QString newer = fixture.dir.filePath(QStringLiteral("newer.zelbrinbackup"));
    {
        const QString database = fixture.dir.filePath(QStringLiteral("newer.sqlite"));
        const QString key = generateDatabaseKey();
        {
            // The inner scope closes the connection before the file is sealed, so the encryption
            // reads a finished database. The key is applied before the first statement, which
            // makes the new file an encrypted one from its first page.
            Connection connection(database, SqlOpenMode::createIfMissing);
            applyDatabaseKey(connection, key);
            connection.execute(QStringLiteral("CREATE TABLE workspace_profile (id INTEGER PRIMARY KEY)"));
            connection.execute(QStringLiteral("INSERT INTO workspace_profile DEFAULT VALUES"));
            // The number 15 comes back in the expected message, "Версия копии: 15". The table has
            // none of the program's other columns, so the version must be judged before the
            // schema, or the failure would be reported as damage.
            connection.setUserVersion(15);
        }
        awaitFuture(encryptBackupFile(key, password, database, newer, {8, 1}));
    }
    const QString unrelated = fixture.dir.filePath(QStringLiteral("photo.jpg"));
    // 5000 equal bytes, which do not form a backup. The expected failure differs from that of a
    // wrong password, so the file's form has to be told apart from a failed decryption.
    writeTestFile(unrelated, QByteArray(5000, 'j'));

    struct Case {
        QString file;
        QString password;
        QString expected;
    };
    // One case for each kind of refusal. A wrong password and a damaged file share one message.
    const Case cases[] = {
        {backup.backupPath, QStringLiteral("wrong"), QStringLiteral("WrongPasswordFailure: Неверный пароль или файл повреждён")},
        {newer, password, QStringLiteral("NewerBackupFailure: Версия копии: 15")},
        {unrelated, password, QStringLiteral("InvalidBackupFailure: Это не файл копии")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(failureOf(fixture.workspaces->restoreBackup(c.file, c.password)), c.expected);
        EXPECT_EQ(fixture.fileText(QStringLiteral("workspace.json")), config);
        EXPECT_EQ(fixture.workspaceFolders(), folders);
        EXPECT_EQ(fixture.rows(), rows);
    }
}

// A backup of the sample workspace whose database the SQL has changed, sealed again with
// the program's own writer under the same key and password.
QString craftedBackup(const BackedUp& backup, const QString& folder, const QString& name, const QStringList& sql)
{
    // The opened database stays in the folder as name + ".sqlite" beside the sealed file. The test
    // of the trigger below relies on this to open "live.sqlite" directly.
    const QString database = QDir(folder).filePath(name + QStringLiteral(".sqlite"));
    // Decrypting the backup returns the database key stored in it, and the unpacked database is
    // still encrypted with that key.
    const QString key = decryptBackupFileNow(password, backup.backupPath, database);
    {
        // existingOnly makes a missing file an error instead of a new empty database. The scope
        // ends before the sealing, so the changes are in the file by then.
        Connection connection(database, SqlOpenMode::existingOnly);
        applyDatabaseKey(connection, key);
        for (const QString& statement : sql) {
            connection.execute(statement);
        }
    }
    const QString sealed = QDir(folder).filePath(name + QStringLiteral(".zelbrinbackup"));
    encryptBackupFileNow(key, password, database, sealed, {8, 1});
    return sealed;
}

// A schema row written straight into sqlite_master: SQLite builds the object from its text,
// whatever its type column says.
QStringList schemaRow(const QString& type, const QString& name, const QString& table, const QString& sql)
{
    // SQLite rejects writes to sqlite_master unless writable_schema is on. The rootpage is 0
    // because triggers and views have no pages of their own. Quotes inside the SQL are doubled to
    // fit the literal: 'x' becomes ''x''. The four-argument arg() replaces all markers in one
    // pass, so a "%1" inside the inserted text would stay as it is.
    return {QStringLiteral("PRAGMA writable_schema = ON"),
            QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('%1', '%2', '%3', 0, "
                           "'%4')")
                .arg(type, name, table, QString(sql).replace(u'\'', QStringLiteral("''"))),
            QStringLiteral("PRAGMA writable_schema = OFF")};
}

// Saving order o1 with this trigger sets total_gross of each other order to 0 and deletes the
// items of those orders, while o1 itself looks right.
const QString zeroingTrigger = QStringLiteral(
    "CREATE TRIGGER t AFTER UPDATE ON orders BEGIN UPDATE orders SET total_gross = 0 WHERE id <> new.id; "
    "DELETE FROM order_items WHERE order_id <> new.id; END");

TEST(LocalWorkspacesBackup, ACraftedBackupIsRefusedAsDamagedAndChangesNothing)
{
    BackedUp backup;
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    fixture.writeSampleRows(7);
    const QByteArray config = fixture.fileText(QStringLiteral("workspace.json"));
    const QStringList folders = fixture.workspaceFolders();
    const QStringList rows = fixture.rows();
    // One letter more than the 150 that the restore at the end of this test accepts.
    const QString text151 = QString(151, u'x');

    const QString damaged = QStringLiteral("InvalidBackupFailure: Файл повреждён");
    // SQLite itself refuses a schema row whose text makes another kind of object than it says.
    const QString malformed = QStringLiteral("InvalidBackupFailure: Неверное содержимое файла: prepare: malformed");
    // An empty "expected" stands for the general message "damaged"; only cases that SQLite itself
    // rejects name another.
    struct Case {
        const char* what;
        QStringList sql;
        QString expected;
    };
    // Some row cases need care. 9e18 still fits a 64-bit integer, so only a range check can refuse
    // it. hex() writes two characters per byte, so 500000 bytes give a million characters.
    // SQLite's length() stops at a NUL, so the title starting with char(0) would measure 0. A
    // sequence at 9223372036854775807 leaves no larger id for the next order. 0.5 and 'dużo' keep
    // their type even in an integer column, since SQLite cannot convert them without loss.
    const Case cases[] = {
        // Schema.
        {"a trigger filed as TRIGGER", schemaRow("TRIGGER", "t", "orders", zeroingTrigger)},
        {"a trigger filed as Trigger", schemaRow("Trigger", "t", "orders", zeroingTrigger)},
        {"a trigger filed as a table", schemaRow("table", "t", "orders", zeroingTrigger), malformed},
        {"a trigger filed as one of the program's indexes",
         QStringList{QStringLiteral("DROP INDEX IF EXISTS orders_by_client")}
             + schemaRow("index", "orders_by_client", "orders", zeroingTrigger),
         malformed},
        {"a view", {QStringLiteral("CREATE VIEW v AS SELECT * FROM orders")}},
        {"a view filed as VIEW", schemaRow("VIEW", "v", "v", QStringLiteral("CREATE VIEW v AS SELECT 1"))},
        {"another table", {QStringLiteral("CREATE TABLE notes (x TEXT)")}},
        {"another index", {QStringLiteral("CREATE INDEX by_note ON orders (note)")}},
        {"one of the program's indexes made otherwise",
         {QStringLiteral("DROP INDEX IF EXISTS orders_by_client"),
          QStringLiteral("CREATE UNIQUE INDEX orders_by_client ON orders (client_id)")}},
        {"the statistics of ANALYZE", {QStringLiteral("ANALYZE")}},
        {"a missing column", {QStringLiteral("ALTER TABLE orders DROP COLUMN note")}},
        {"another column", {QStringLiteral("ALTER TABLE clients ADD COLUMN nickname TEXT NULL")}},
        {"a missing table", {QStringLiteral("DROP TABLE seen_tour_steps")}},
        // Rows.
        {"a status outside the set", {QStringLiteral("UPDATE orders SET status = 'paid'")}},
        {"text in an amount column", {QStringLiteral("UPDATE order_items SET work_gross = 'dużo'")}},
        {"an amount of 9e18", {QStringLiteral("UPDATE orders SET total_gross = 9000000000000000000")}},
        {"a negative amount", {QStringLiteral("UPDATE order_items SET part_gross = -1")}},
        {"a fraction in an amount column", {QStringLiteral("UPDATE order_items SET part_cost_gross = 0.5")}},
        {"a client name one character too long", {QStringLiteral("UPDATE orders SET client_name = '%1'").arg(text151)}},
        {"a note of a megabyte", {QStringLiteral("UPDATE orders SET note = hex(zeroblob(500000))")}},
        {"a long title behind a NUL character",
         {QStringLiteral("UPDATE order_items SET title = char(0) || hex(zeroblob(500000))")}},
        {"a blob as a name", {QStringLiteral("UPDATE clients SET name = x'41'")}},
        {"an order number the sequence cannot follow",
         {QStringLiteral("UPDATE sqlite_sequence SET seq = 9223372036854775807")}},
        {"an unknown document language", {QStringLiteral("UPDATE workspace_profile SET document_language = 'de'")}},
        {"a year of 10000", {QStringLiteral("UPDATE vehicles SET year = 10000")}},
    };
    // SQLite loads the trigger of the first case from its text: a save would zero the others.
    {
        (void)craftedBackup(backup, fixture.dir.path(), QStringLiteral("live"), cases[0].sql);
        Connection connection(fixture.dir.filePath(QStringLiteral("live.sqlite")), SqlOpenMode::existingOnly);
        // The unpacked database opens with the source installation's key, because the backup
        // carries that key.
        applyDatabaseKey(connection, *backup.source.keys->key);
        // Only order o1 is touched; the zero read from o2 next can therefore only come from the
        // trigger. This shows that the first case is a working trigger and not just an odd row.
        connection.execute(QStringLiteral("UPDATE orders SET note = 'x' WHERE id = 'o1'"));
        EXPECT_EQ(connection.queryValue(QStringLiteral("SELECT total_gross FROM orders WHERE id = 'o2'")), SqlValue(0));
    }
    // Numbers the files, crafted0, crafted1 and so on, so that no case unpacks over the database
    // of an earlier one.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = craftedBackup(backup, fixture.dir.path(), QStringLiteral("crafted%1").arg(index++), c.sql);
        const QString failure = failureOf(fixture.workspaces->restoreBackup(file, password));
        // Compared by prefix, since the text from SQLite goes on after "malformed".
        EXPECT_TRUE(failure.startsWith(c.expected.isEmpty() ? damaged : c.expected)) << failure.toStdString();
        EXPECT_EQ(fixture.fileText(QStringLiteral("workspace.json")), config);
        EXPECT_EQ(fixture.workspaceFolders(), folders);
        EXPECT_EQ(fixture.rows(), rows);
    }

    // Texts at the length the inputs allow, in letters of two bytes, restore.
    const QString file = craftedBackup(
        backup, fixture.dir.path(), QStringLiteral("at-the-limits"),
        {QStringLiteral("UPDATE orders SET client_name = '%1', note = '%2', total_gross = 1000000000000")
             .arg(QString(150, u'ż'), QString(1000, u'ł')),
         QStringLiteral("UPDATE order_items SET work_gross = 999999999, title = '%1'").arg(QString(200, u'ó'))});
    // The values sit at the edge: 150 letters 'ż' are 300 bytes in UTF-8 and 1000 letters 'ł' are
    // 2000, so a limit counted in bytes would refuse them.
    awaitFuture(fixture.workspaces->restoreBackup(file, password), 60000);
    EXPECT_NE(fixture.rows(), rows);
}

TEST(LocalWorkspacesBackup, ARestoreKeepsFoldersItDidNotMake)
{
    BackedUp backup;
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    struct Kept {
        const char* folder;
        const char* file;
    };
    // Folders of a user: one that looks like a workspace, with a name like an id and a
    // "data.sqlite" in it, one with an unrelated file, and an empty one, marked by a null file.
    const Kept kept[] = {
        {"0190b7a2-5c3e-7d41-9f00-1a2b3c4d5e6f", "data.sqlite"},
        {"kopie-zapasowe", "notatki.txt"},
        {"pusty", nullptr},
    };
    for (const Kept& k : kept) {
        const QString folder = fixture.path(QStringLiteral("workspaces/") + QLatin1String(k.folder));
        QDir().mkpath(folder);
        if (k.file) {
            // Each file holds its own folder's name, so a mixed-up or rewritten file would be
            // noticed.
            writeTestFile(QDir(folder).filePath(QLatin1String(k.file)), k.folder);
        }
    }
    // The second round matters most: now a previous- folder from the first round has to be cleared
    // away, and that clearing must not take the user's folders with it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        awaitFuture(fixture.workspaces->restoreBackup(backup.backupPath, password), 60000);
        EXPECT_EQ(fixture.rows(), backup.rows);
        EXPECT_EQ(previousFolders(fixture), 1);
        for (const Kept& k : kept) {
            SCOPED_TRACE(k.folder);
            const QString folder = QStringLiteral("workspaces/") + QLatin1String(k.folder);
            ASSERT_TRUE(fixture.workspaceFolders().contains(QLatin1String(k.folder)));
            if (k.file) {
                EXPECT_EQ(fixture.fileText(folder + u'/' + QLatin1String(k.file)), QByteArray(k.folder));
            }
        }
    }
    // Three kept folders, the current workspace and one previous- folder.
    EXPECT_EQ(fixture.workspaceFolders().size(), 5) << fixture.workspaceFolders().join(u' ').toStdString();
}

TEST(LocalWorkspacesBackup, RestoreWorksWhenTheWorkspaceCannotBeOpened)
{
    BackedUp backup;
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    awaitFuture(fixture.workspaces->close());
    // The key is gone (another user account, say): the cached open fails.
    fixture.keys->key.reset();
    // This call leaves a failed open behind, and the restore below has to work in spite of it.
    EXPECT_THROW((void)awaitFuture(fixture.workspaces->database()), StorageFailure);

    awaitFuture(fixture.workspaces->restoreBackup(backup.backupPath, password), 60000);
    EXPECT_EQ(fixture.rows(), backup.rows);
    // Once more, now starting from a healthy workspace with a previous- folder: two folders must
    // remain, the current one and the latest previous-.
    awaitFuture(fixture.workspaces->restoreBackup(backup.backupPath, password), 60000);
    EXPECT_EQ(previousFolders(fixture), 1);
    EXPECT_EQ(fixture.workspaceFolders().size(), 2);
}

TEST(LocalWorkspacesBackup, ADatabaseCallDuringTheSwitchWaitsForTheNewWorkspace)
{
    BackedUp backup;
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    (void)fixture.rows();
    // Optional, so that the test can tell whether the hook reached its step at all.
    std::optional<QFuture<std::shared_ptr<AppDatabase>>> during;
    fixture.workspaces->setRestoreStepHook([&](int step) {
        if (step == 11) {
            // Only the future is taken here. Waiting for it inside the hook would hold up the
            // restore that it depends on.
            during = fixture.workspaces->database();
        }
    });
    awaitFuture(fixture.workspaces->restoreBackup(backup.backupPath, password), 60000);
    ASSERT_TRUE(during.has_value());
    const std::shared_ptr<AppDatabase> database = awaitFuture(*during);
    // Both calls must give the same object, so the call made during the switch neither kept the
    // old database nor opened a second one.
    EXPECT_EQ(database, awaitFuture(fixture.workspaces->database()));
    EXPECT_EQ(fixture.rows(), backup.rows);
}

TEST(LocalWorkspacesBackup, BackupAndRestoreTakeTurns)
{
    BackedUp backup;
    WorkspaceFixture fixture;
    fixture.createWorkspace();
    fixture.writeSampleRows(5);
    const QStringList rows = fixture.rows();
    const QString target = fixture.dir.filePath(QStringLiteral("nowa.zelbrinbackup"));
    // Neither future is awaited before the second call, so the two operations are pending
    // together. The order of these calls decides which runs first.
    QFuture<void> backingUp = fixture.workspaces->createBackup(target, password);
    QFuture<void> restoring = fixture.workspaces->restoreBackup(backup.backupPath, password);
    awaitFuture(backingUp, 60000);
    awaitFuture(restoring, 60000);
    // The backup was made of the workspace before the restore, whole.
    WorkspaceFixture check;
    // Restoring the new backup into an empty installation is how its content is read. It must hold
    // the rows from before the restore, sample set 5 included.
    awaitFuture(check.workspaces->restoreBackup(target, password), 60000);
    EXPECT_EQ(check.rows(), rows);
    EXPECT_EQ(fixture.rows(), backup.rows);
}

// The steps the two interruption tests stop at. Each must be one that the restore reports: with a
// step that is not reached, the child would finish normally and no longer return the -1 expected
// of it.
constexpr int restoreSteps[] = {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13};

// After an interrupted restore: usable now, and the next restore leaves exactly the
// restored workspace and one previous- folder.
void expectUsableAndRestorable(WorkspaceFixture& fixture, const QString& backupPath)
{
    // Checked before the next restore, because that restore may clean up and so hide what the
    // interruption left.
    expectUsable(fixture);
    awaitFuture(fixture.workspaces->restoreBackup(backupPath, password), 60000);
    // The current workspace and one previous- folder; a half-made folder of the stopped restore
    // would make it three.
    EXPECT_EQ(fixture.workspaceFolders().size(), 2) << fixture.workspaceFolders().join(u' ').toStdString();
    expectUsable(fixture);
}

TEST(LocalWorkspacesBackup, ARestoreThatStopsAtAnyStepLeavesAUsableWorkspace)
{
    BackedUp backup;
    for (const int step : restoreSteps) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        WorkspaceFixture fixture;
        fixture.createWorkspace();
        // A first restore runs to its end, so the interrupted one starts with a previous- folder
        // already there and also has to deal with that.
        awaitFuture(fixture.workspaces->restoreBackup(backup.backupPath, password), 60000);
        fixture.workspaces->setRestoreStepHook([step](int reached) {
            if (reached == step) {
                // The exception unwinds through the restore, so its own cleanup gets to run,
                // unlike in the test with SIGKILL.
                throw std::runtime_error("interrupted");
            }
        });
        (void)failureOf(fixture.workspaces->restoreBackup(backup.backupPath, password));
        // The hook must be cleared, or the restore inside the next check would stop at the same
        // step.
        fixture.workspaces->setRestoreStepHook({});
        expectUsableAndRestorable(fixture, backup.backupPath);
    }
}

// The child side of the next test: restores and is killed at the given step.
TEST(LocalWorkspacesBackupChild, KilledDuringRestore)
{
    // A normal run of the whole suite comes through here too; without the variable the test skips
    // itself instead of killing the runner.
    if (childValue("ZELBRIN_CHILD_TEST").isEmpty()) {
        GTEST_SKIP() << "runs only as the child of KilledRestoreLeavesAUsableWorkspace";
    }
    // Built on the parent's folder and key, so the child works on the very workspace that the
    // parent inspects afterwards.
    WorkspaceFixture fixture(childValue("ZELBRIN_SUPPORT"), childValue("ZELBRIN_KEY"));
    const int step = childValue("ZELBRIN_STEP").toInt();
    fixture.workspaces->setRestoreStepHook([step](int reached) {
        if (reached == step) {
            // SIGKILL cannot be caught: no destructor, rollback or cleanup runs, so the disk stays
            // as it was at this step.
            std::raise(SIGKILL);
        }
    });
    (void)failureOf(fixture.workspaces->restoreBackup(childValue("ZELBRIN_BACKUP"), password));
}

TEST(LocalWorkspacesBackup, KilledRestoreLeavesAUsableWorkspace)
{
    BackedUp backup;
    for (const int step : restoreSteps) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        WorkspaceFixture fixture;
        fixture.createWorkspace();
        awaitFuture(fixture.workspaces->restoreBackup(backup.backupPath, password), 60000);
        // The parent lets go of the database first, so that only the child has it open.
        awaitFuture(fixture.workspaces->close());
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("ZELBRIN_SUPPORT"), fixture.support);
        environment.insert(QStringLiteral("ZELBRIN_KEY"), *fixture.keys->key);
        environment.insert(QStringLiteral("ZELBRIN_STEP"), QString::number(step));
        environment.insert(QStringLiteral("ZELBRIN_BACKUP"), backup.backupPath);
        // The -1 shows that the child was killed; a child that ran to its end would give its exit
        // code.
        EXPECT_EQ(runTestInChild(QStringLiteral("LocalWorkspacesBackupChild.KilledDuringRestore"), environment), -1);
        expectUsableAndRestorable(fixture, backup.backupPath);
    }
}

}  // namespace

namespace {

// The child side of the next test: a full disk at the write of "workspace.json" during a
// restore, or in the middle of a database transaction.
TEST(LocalWorkspacesDiskFullChild, Run)
{
    // This test lowers a limit for its whole process, so it must not run among the others.
    if (childValue("ZELBRIN_CHILD_TEST").isEmpty()) {
        GTEST_SKIP() << "runs only as the child of AFullDiskFailsCleanly";
    }
    WorkspaceFixture fixture(childValue("ZELBRIN_SUPPORT"), childValue("ZELBRIN_KEY"));
    if (childValue("ZELBRIN_CASE") == QStringLiteral("config")) {
        const QByteArray config = fixture.fileText(QStringLiteral("workspace.json"));
        fixture.workspaces->setRestoreStepHook([](int step) {
            if (step == 11) {
                // The cap comes only now, after the larger files of the restore are written.
                // Sixteen bytes are far too few for "workspace.json", so its replacement fails.
                limitFileSize(16);
            }
        });
        const QString failure = failureOf(fixture.workspaces->restoreBackup(childValue("ZELBRIN_BACKUP"), password));
        ASSERT_TRUE(failure.startsWith(QStringLiteral("StorageFailure: Не удалось восстановить копию: "))) << failure.toStdString();
        // The old description must still be there whole, not cut off at the limit.
        ASSERT_EQ(fixture.fileText(QStringLiteral("workspace.json")), config);
        return;
    }
    // The database is opened and read before the cap, so what fails is the transaction and not the
    // opening.
    const auto database = awaitFuture(fixture.workspaces->database());
    (void)fixture.rows();
    // The cap is 262144 bytes, while the 50 names of 20000 letters need about a million, so the
    // limit is hit within the one transaction.
    limitFileSize(256 * 1024);
    const QFuture<void> writing = database->run([](Connection& c) {
        c.transaction([&] {
            for (int i = 0; i < 50; ++i) {
                c.execute(QStringLiteral("INSERT INTO clients (id, name, phone, search_text) VALUES (?, ?, ?, '')"),
                          {QStringLiteral("big%1").arg(i), QString(20000, u'x'), QStringLiteral("9%1").arg(i)});
            }
        });
    });
    // The error inside the transaction has to reach the caller through the future.
    EXPECT_THROW(awaitFuture(writing), SqlError);
}

TEST(LocalWorkspacesBackup, AFullDiskFailsCleanly)
{
    BackedUp backup;
    // Each case gets its own child, since the two set different file size limits.
    for (const char* which : {"config", "transaction"}) {
        SCOPED_TRACE(which);
        WorkspaceFixture fixture;
        fixture.createWorkspace();
        fixture.writeSampleRows(4);
        const QStringList rows = fixture.rows();
        awaitFuture(fixture.workspaces->close());
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("ZELBRIN_SUPPORT"), fixture.support);
        environment.insert(QStringLiteral("ZELBRIN_KEY"), *fixture.keys->key);
        environment.insert(QStringLiteral("ZELBRIN_BACKUP"), backup.backupPath);
        environment.insert(QStringLiteral("ZELBRIN_CASE"), QLatin1String(which));
        EXPECT_EQ(runTestInChild(QStringLiteral("LocalWorkspacesDiskFullChild.Run"), environment), 0);
        // The parent reopens the workspace with no limit. For "transaction" this shows that none
        // of the 50 clients stayed; for "config", that the old workspace is still the one in use.
        EXPECT_EQ(fixture.rows(), rows);
        // The failed restore must leave neither its new folder nor a previous- one.
        EXPECT_EQ(fixture.workspaceFolders().size(), 1);
    }
}

}  // namespace
