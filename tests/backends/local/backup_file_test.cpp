/*
 * Pins the byte layout of encrypted backup files and the failures that reading, writing and
 * validating them give. A password and a salt are stretched into a key with Argon2id, and
 * AES-256-GCM then seals the database key together with the database. The tests go from known
 * vectors for these two primitives, through golden files and single changed bytes, to round trips
 * and child processes with tight limits. The last part builds keyed databases with plain SQL and
 * checks which of them validation accepts.
 */
#include "backends/local/backup_file.h"

#include "backends/local/backup_crypto.h"
#include "backends/local/backup_file_format.h"
#include "backends/local/sql_table.h"
#include "backends/local/workspace_schema.h"
#include "core/app_failure.h"
#include "support/child_process.h"
#include "support/test_data.h"
#include "support/wait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Letters outside ASCII make the golden files also pin how the password's text is turned into the
// bytes that the key is derived from.
const QString goldenPassword = QStringLiteral("Zażółć gęślą jaźń");
// Sixteen characters repeated four times give 64 lower-case hex digits, the form of database key
// that validation accepts; the same digits in upper case are refused further down.
const QString goldenKey = QStringLiteral("0123456789abcdef").repeated(4);
const QString otherKey = QStringLiteral("fedcba9876543210").repeated(4);
// 8 KiB of memory and one pass, the lowest cost the header check accepts, so tests that write
// backups spend little time on key derivation.
const BackupKdfParameters cheapCost{8, 1};

QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// "Class: message" of what the call threw, or "" when it did not throw.
QString failureOf(const std::function<void()>& call)
{
    // AppFailure is tried first so that its class name stays in the text. Other standard
    // exceptions get the "other: " prefix, which lets a test tell a file system error from a
    // failure the program words itself.
    try {
        call();
    } catch (const AppFailure& failure) {
        return failure.toString();
    } catch (const std::exception& error) {
        return QStringLiteral("other: ") + QString::fromUtf8(error.what());
    }
    return {};
}

// Each test gets a fresh instance and so a folder of its own, deleted with the instance; equal
// file names in different tests do not meet.
class BackupFileTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST(BackupCrypto, Argon2idMatchesTheReferenceVector)
{
    // Reference implementation's test vector: t=2, m=2^16 KiB, p=1.
    const SecretBytes key = deriveBackupKey(QStringLiteral("password"), QByteArrayLiteral("somesalt"), 65536, 2);
    const QByteArray derived(reinterpret_cast<const char*>(key.data()), static_cast<qsizetype>(key.size()));
    EXPECT_EQ(derived.toHex(), QByteArray("09316115d5cf24ed5a15a31a3ba326e5cf32edc24702987c02b6566f61913cf7"));
}

TEST(BackupCrypto, AesGcmMatchesTheStandardVectorAndRejectsAChangedTag)
{
    // Published GCM test case 16 (256-bit key, 96-bit IV, associated data).
    const QByteArray keyBytes = fromHex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    const SecretBytes key(keyBytes.constData(), static_cast<std::size_t>(keyBytes.size()));
    const QByteArray nonce = fromHex("cafebabefacedbaddecaf888");
    // These are 60 bytes, not a multiple of the 16-byte AES block, so the vector also covers a
    // last block that is only partly filled.
    const QByteArray plaintext = fromHex(
        "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525"
        "b16aedf5aa0de657ba637b39");
    const QByteArray associated = fromHex("feedfacedeadbeeffeedfacedeadbeefabaddad2");

    // The caller provides the output space: GCM ciphertext is exactly as long as the plaintext,
    // and the tag goes separately into its own 16 bytes.
    QByteArray ciphertext(plaintext.size(), '\0');
    QByteArray tag(16, '\0');
    aes256GcmEncrypt(key, nonce, associated, reinterpret_cast<const unsigned char*>(plaintext.constData()),
                     static_cast<std::size_t>(plaintext.size()), reinterpret_cast<unsigned char*>(ciphertext.data()),
                     reinterpret_cast<unsigned char*>(tag.data()));
    EXPECT_EQ(ciphertext.toHex(),
              QByteArray("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b"
                         "1056828838c5f61e6393ba7a0abcc9f662"));
    EXPECT_EQ(tag.toHex(), QByteArray("76fc6ece0f4e1768cddf8853bb2d551b"));

    SecretBytes decrypted;
    ASSERT_TRUE(aes256GcmDecrypt(key, nonce, associated, reinterpret_cast<const unsigned char*>(ciphertext.constData()),
                                 static_cast<std::size_t>(ciphertext.size()),
                                 reinterpret_cast<const unsigned char*>(tag.constData()), decrypted));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(decrypted.data()), static_cast<qsizetype>(decrypted.size())),
              plaintext);
    // One flipped bit in the tag is enough for authentication to fail, while key, nonce,
    // associated data and ciphertext stay right.
    tag[0] = static_cast<char>(tag[0] ^ 1);
    EXPECT_FALSE(aes256GcmDecrypt(key, nonce, associated,
                                  reinterpret_cast<const unsigned char*>(ciphertext.constData()),
                                  static_cast<std::size_t>(ciphertext.size()),
                                  reinterpret_cast<const unsigned char*>(tag.constData()), decrypted));
    // The buffer still held the plaintext of the successful call above, so a refused decryption
    // must also empty what it was given.
    EXPECT_TRUE(decrypted.empty());
}

TEST_F(BackupFileTest, GoldenFilesDecryptToTheirKeyAndDatabase)
{
    // Both files go to the same output path, so the second decryption also has to replace a file
    // that is already there. The two differ in name by their magic, and both must give the same
    // key and database.
    for (const QString& name : {QStringLiteral("golden.zelbrinbackup"), QStringLiteral("golden_earlier_magic.zelbrinbackup")}) {
        SCOPED_TRACE(name.toStdString());
        const QString out = path(QStringLiteral("out.sqlite"));
        const QString key = awaitFuture(decryptBackupFile(goldenPassword, testDataPath(name), out));
        EXPECT_EQ(key, goldenKey);
        EXPECT_EQ(readTestFile(out), readTestData(QStringLiteral("golden_database.bin")));
    }
}

TEST_F(BackupFileTest, CorruptedFilesFailWithTheirOwnClass)
{
    // The offsets below follow the header: magic at 0, memory cost at 8, pass count at 12, salt at
    // 16, nonce at 32, tag at 44, ciphertext from 60 on. Costs are 4-byte big-endian numbers. A
    // change to this layout needs new offsets here and new golden files.
    const QByteArray golden = readTestData(QStringLiteral("golden.zelbrinbackup"));
    // The cases index into the file by fixed offsets, so a fixture of another size stops the test
    // before they are used.
    ASSERT_EQ(golden.size(), 419);
    const QString notBackup = QStringLiteral("InvalidBackupFailure: Это не файл копии");
    const QString badCost = QStringLiteral("InvalidBackupFailure: Неверные настройки в файле копии");
    const QString wrongPassword = QStringLiteral("WrongPasswordFailure: Неверный пароль или файл повреждён");

    struct Case {
        const char* what;
        std::function<QByteArray(QByteArray)> change;
        QString expected;
    };
    // XOR with 0xFF inverts all eight bits, so the byte is sure to differ from the original. On
    // the first byte of a cost, which is 0 for an accepted value, it gives 0xFF000000 or more, far
    // above both upper bounds.
    auto flip = [](qsizetype offset) {
        return [offset](QByteArray bytes) {
            bytes[offset] = static_cast<char>(bytes[offset] ^ 0xFF);
            return bytes;
        };
    };
    // Adding 1 to the last byte of a cost gives a neighbouring value. It passes the bounds check
    // but derives another key, so the failure shows up as a wrong password and not as bad
    // settings.
    auto bump = [](qsizetype offset) {
        return [offset](QByteArray bytes) {
            bytes[offset] = static_cast<char>(bytes[offset] + 1);
            return bytes;
        };
    };
    // Three outcomes are told apart: no recognisable header, costs out of bounds, and failed
    // authentication. A wrong password and damaged data share the last message because GCM cannot
    // tell them apart. The lengths 59 and 60 mark the border: 59 bytes are less than a header,
    // while 60 are a whole header with no ciphertext, which only the tag check refuses.
    const std::vector<Case> cases = {
        {"magic", flip(0), notBackup},
        {"memory, out of bounds", flip(8), badCost},
        {"iterations, out of bounds", flip(12), badCost},
        {"memory, another accepted value", bump(11), wrongPassword},
        {"iterations, another accepted value", bump(15), wrongPassword},
        {"salt", flip(16), wrongPassword},
        {"nonce", flip(32), wrongPassword},
        {"tag", flip(44), wrongPassword},
        {"first ciphertext byte", flip(60), wrongPassword},
        {"last byte", flip(golden.size() - 1), wrongPassword},
        {"59 bytes", [](QByteArray b) { return b.first(59); }, notBackup},
        {"60 bytes", [](QByteArray b) { return b.first(60); }, wrongPassword},
        {"empty", [](QByteArray) { return QByteArray(); }, notBackup},
        {"one byte appended", [](QByteArray b) { return b + 'x'; }, wrongPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString in = path(QStringLiteral("in.zelbrinbackup"));
        const QString out = path(QStringLiteral("out.sqlite"));
        writeTestFile(in, c.change(golden));
        EXPECT_EQ(failureOf([&] { (void)awaitFuture(decryptBackupFile(goldenPassword, in, out)); }), c.expected);
        // A refused file must leave nothing at the output path, not even a part of the decrypted
        // data.
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(BackupFileTest, AuthenticPlaintextsWithoutAUsableKeyAreRefused)
{
    struct Case {
        const char* file;
        QString expected;
    };
    // Both files pass authentication with the golden password, so the refusal comes from looking
    // at the decrypted content: one holds no database key at all, the other holds a key of the
    // wrong form.
    for (const Case& c : {Case{"empty_plaintext.zelbrinbackup", QStringLiteral("InvalidBackupFailure: В копии нет ключа базы")},
                          Case{"bad_key.zelbrinbackup", QStringLiteral("InvalidBackupFailure: Неверный ключ базы в копии")}}) {
        SCOPED_TRACE(c.file);
        const QString out = path(QStringLiteral("out.sqlite"));
        EXPECT_EQ(failureOf([&] {
                      (void)awaitFuture(decryptBackupFile(goldenPassword, testDataPath(QString::fromLatin1(c.file)), out));
                  }),
                  c.expected);
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(BackupHeader, CostBoundsAreCheckedOnTheHeaderAlone)
{
    struct Case {
        quint32 memory;
        quint32 iterations;
        bool accepted;
    };
    // The accepted ranges are 8 to 1048576 KiB of memory (1 GiB) and 1 to 16 passes, both ends
    // included. The cases take each end and the value just outside it, and the last one the
    // largest numbers the fields can hold.
    const Case cases[] = {
        {7, 1, false}, {1048577, 1, false}, {8, 0, false}, {8, 17, false},
        {8, 16, true}, {1048576, 1, true},  {0xFFFFFFFFu, 0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.memory << " KiB, " << c.iterations << " passes");
        // 8 bytes of magic and 52 zero bytes make the 60 bytes of a full header. Salt, nonce and
        // tag stay zero, since the header check does not judge them.
        QByteArray prefix = QByteArrayLiteral("ZELBACK2") + QByteArray(52, '\0');
        qToBigEndian(c.memory, prefix.data() + 8);
        qToBigEndian(c.iterations, prefix.data() + 12);
        const QString failure = failureOf([&] { (void)readBackupHeader(prefix); });
        if (c.accepted) {
            EXPECT_EQ(failure, QString());
        } else {
            EXPECT_EQ(failure, QStringLiteral("InvalidBackupFailure: Неверные настройки в файле копии"));
        }
    }
}

TEST_F(BackupFileTest, RoundTripKeepsKeyAndBytesAndEveryFileIsSealedAfresh)
{
    const QString database = path(QStringLiteral("db.sqlite"));
    // The length is passed explicitly because the literal starts with a zero byte and would
    // otherwise be read as empty. Zero bytes in the content show that it is handled as binary data
    // and not as a C string.
    const QByteArray content = QByteArray(5000, 'd') + QByteArray("\0\1\2", 3);
    writeTestFile(database, content);
    const QString first = path(QStringLiteral("first.zelbrinbackup"));
    const QString second = path(QStringLiteral("second.zelbrinbackup"));
    // The same key, password, database and cost are used twice, so differences between the two
    // files can only come from what is drawn anew for each.
    awaitFuture(encryptBackupFile(goldenKey, QStringLiteral("hasło"), database, first, cheapCost));
    awaitFuture(encryptBackupFile(goldenKey, QStringLiteral("hasło"), database, second, cheapCost));

    const QByteArray a = readTestFile(first);
    const QByteArray b = readTestFile(second);
    // The fixed overhead is the 60-byte header and the 64 characters of the database key: 5003
    // bytes of content give a file of 5127.
    EXPECT_EQ(a.size(), content.size() + 124);
    // Magic, then 8 KiB and one pass as big-endian numbers. The explicit 16 keeps the zero bytes
    // inside the literal.
    EXPECT_EQ(a.first(16), QByteArray("ZELBACK2\0\0\0\x08\0\0\0\x01", 16));
    // Salt, nonce, and the rest from the tag on must all differ. Using a nonce again under the
    // same key would break the protection GCM gives.
    EXPECT_NE(a.sliced(16, 16), b.sliced(16, 16));
    EXPECT_NE(a.sliced(32, 12), b.sliced(32, 12));
    EXPECT_NE(a.sliced(44), b.sliced(44));

    const QString out = path(QStringLiteral("out.sqlite"));
    EXPECT_EQ(awaitFuture(decryptBackupFile(QStringLiteral("hasło"), first, out)), goldenKey);
    EXPECT_EQ(readTestFile(out), content);
    // One letter without its stroke is another password: accents are not folded away before the
    // key is derived.
    EXPECT_EQ(failureOf([&] { (void)awaitFuture(decryptBackupFile(QStringLiteral("haslo"), first, out)); }),
              QStringLiteral("WrongPasswordFailure: Неверный пароль или файл повреждён"));
}

// An unreadable source or an unwritable target is not an AppFailure. The three calls cover a
// source that does not exist for decryption, a target in a folder that does not exist, and a
// source that does not exist for encryption.
TEST_F(BackupFileTest, FileSystemFailuresPassAsTheyAre)
{
    const QString missing = path(QStringLiteral("missing"));
    const QString inNoFolder = path(QStringLiteral("no/such/folder/out"));
    EXPECT_TRUE(failureOf([&] { (void)awaitFuture(decryptBackupFile(goldenPassword, missing, path("o"))); })
                    .startsWith(QStringLiteral("other: ")));
    EXPECT_TRUE(failureOf([&] {
                    (void)awaitFuture(decryptBackupFile(
                        goldenPassword, testDataPath(QStringLiteral("golden.zelbrinbackup")), inNoFolder));
                }).startsWith(QStringLiteral("other: ")));
    EXPECT_TRUE(failureOf([&] { awaitFuture(encryptBackupFile(goldenKey, goldenPassword, missing, path("o"), cheapCost)); })
                    .startsWith(QStringLiteral("other: ")));
}

TEST_F(BackupFileTest, AHugeUnrelatedFileFailsOnItsHeader)
{
    const QString huge = path(QStringLiteral("huge.iso"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(64) << 30));  // sparse: takes no disk space
    }
    // The memory limit holds for a whole process, so it is set in a child and leaves the test
    // process alone. With 512 MiB allowed and a file of 64 GiB, the expected message can only come
    // if the header is judged before the content is loaded.
    const int code = runInChild([&] {
#if !defined(__SANITIZE_ADDRESS__)
        // The address sanitizer holds far more address space already: its next map would fail.
        limitMemory(512L << 20);
#endif
        return failureOf([&] { (void)decryptBackupFileNow(goldenPassword, huge, path("o")); })
                       == QStringLiteral("InvalidBackupFailure: Это не файл копии")
                   ? 0
                   : 1;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(BackupFileTest, AHostileCostFailsCleanlyWhenMemoryRunsOut)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the child may have";
#endif
    // 160 bytes: a full header and 100 bytes of filler as ciphertext. The filler is never
    // authenticated here, because the key derivation before it already fails.
    QByteArray file = QByteArrayLiteral("ZELBACK2") + QByteArray(52 + 100, '\x5a');
    // Both costs are the highest accepted values, so the header check lets them pass. Derivation
    // then asks for 1 GiB in a child that may have 256 MiB, and this must end in a CryptoError
    // that can be caught.
    qToBigEndian(quint32(1048576), file.data() + 8);
    qToBigEndian(quint32(16), file.data() + 12);
    const QString in = path(QStringLiteral("hostile.zelbrinbackup"));
    writeTestFile(in, file);
    const int code = runInChild([&] {
        limitMemory(256L << 20);
        try {
            (void)decryptBackupFileNow(goldenPassword, in, path("o"));
        } catch (const CryptoError&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(BackupFileTest, ABackupThatDoesNotFitFailsCleanly)
{
    const QString database = path(QStringLiteral("db.sqlite"));
    // Written in the parent, before the child limits its file size. The backup would need 200124
    // bytes, about twice the 100000 allowed, so writing it has to fail part of the way.
    writeTestFile(database, QByteArray(200000, 'd'));
    const QString out = path(QStringLiteral("out.zelbrinbackup"));
    const int code = runInChild([&] {
        limitFileSize(100000);
        try {
            encryptBackupFileNow(goldenKey, goldenPassword, database, out, cheapCost);
        } catch (const std::runtime_error&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
}

// A keyed database made with plain SQL in the tables of a workspace of the version (those of
// version 1 for a version outside the program's), with the profile rows and extra SQL given.
void makeDatabase(const QString& path, const QString& key, int userVersion, int profileRows,
                  const char* extraSql = nullptr)
{
    sqlite3* db = nullptr;
    // ASSERT macros return from the function they stand in, so this helper has to return void, and
    // a failure here does not by itself stop the calling test.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    const QByteArray keyBytes = key.toLatin1();
    // The key has to be set before the first statement; otherwise SQLite would write the file
    // unencrypted.
    sqlite3_key(db, keyBytes.constData(), static_cast<int>(keyBytes.size()));
    QByteArray sql;
    // Versions 0 and 15 both get the tables of version 1, as workspaceTablesAt is asked only for
    // versions the program has. The user_version written below is still the one given.
    const int shape = userVersion >= 1 && userVersion <= workspaceSchemaVersion ? userVersion : 1;
    for (const SqlTable& table : workspaceTablesAt(shape)) {
        QString create = table.createSql();
        // The check allows only the row with id 1, so it is cut from the SQL when a second profile
        // row has to go in.
        if (profileRows > 1) {
            create.replace(QStringLiteral(" CHECK (id = 1)"), QString());
        }
        sql += create.toUtf8() + ";";
    }
    for (int i = 1; i <= profileRows; ++i) {
        sql += "INSERT INTO workspace_profile (id, user_name, company_name, company_address) VALUES (" +
               QByteArray::number(i) + ", 'x', 'x', 'x');";
    }
    sql += "PRAGMA user_version = " + QByteArray::number(userVersion) + ";";
    // Runs last, so that it can alter tables that already exist and hold their rows.
    if (extraSql) {
        sql += extraSql;
    }
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(BackupFileTest, ValidationTellsWhyACopyIsNotUsable)
{
    struct Case {
        const char* what;
        int version;
        int rows;
        const char* extraSql;
        QString key;
        QString expected;  // a prefix of the failure; empty when the copy is usable
    };
    // Apart from the two usable copies, each case spoils one thing: the version number, the count
    // of profile rows, the key, or the schema. The schema cases add a trigger, a view, a table or
    // column from a later version, another column type, or another foreign key action. Together
    // they show that the schema is compared with the tables of the file's own version, not with
    // the newest ones.
    const Case cases[] = {
        {"usable at 14", 14, 1, nullptr, goldenKey, QString()},
        {"usable at 1", 1, 1, nullptr, goldenKey, QString()},
        {"newer", 15, 1, nullptr, goldenKey, QStringLiteral("NewerBackupFailure: Версия копии: 15")},
        {"not ours", 0, 1, nullptr, goldenKey, QStringLiteral("InvalidBackupFailure: Это не копия приложения")},
        {"no profile", 14, 0, nullptr, goldenKey, QStringLiteral("InvalidBackupFailure: В копии нет данных СТО")},
        {"two profiles", 14, 2, nullptr, goldenKey, QStringLiteral("InvalidBackupFailure: В копии нет данных СТО")},
        {"wrong key", 14, 1, nullptr, otherKey, QStringLiteral("InvalidBackupFailure: Неверное содержимое файла: ")},
        {"malformed key", 14, 1, nullptr, goldenKey.toUpper(),
         QStringLiteral("InvalidBackupFailure: Неверный формат ключа базы")},
        {"trigger", 14, 1,
         "CREATE TRIGGER t AFTER INSERT ON workspace_profile BEGIN DELETE FROM workspace_profile; END;", goldenKey,
         QStringLiteral("InvalidBackupFailure: Файл повреждён: ")},
        {"view", 14, 1, "CREATE VIEW v AS SELECT 1;", goldenKey, QStringLiteral("InvalidBackupFailure: Файл повреждён: ")},
        {"a table of version 14 in a file of version 1", 1, 1, "CREATE TABLE seen_tour_steps (step_id TEXT);",
         goldenKey, QStringLiteral("InvalidBackupFailure: Файл повреждён: ")},
        {"a column of version 14 in a file of version 3", 3, 1,
         "ALTER TABLE orders ADD COLUMN \"note\" TEXT NULL;", goldenKey,
         QStringLiteral("InvalidBackupFailure: Файл повреждён: ")},
        {"a column of another type", 14, 1,
         "ALTER TABLE seen_tour_steps RENAME TO old; CREATE TABLE seen_tour_steps (step_id INTEGER NOT NULL, "
         "PRIMARY KEY (step_id)); DROP TABLE old;",
         goldenKey, QStringLiteral("InvalidBackupFailure: Файл повреждён: ")},
        {"a foreign key that cascades", 14, 1,
         "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'ON DELETE RESTRICT', "
         "'ON DELETE CASCADE') WHERE name = 'orders'; PRAGMA writable_schema = OFF;",
         goldenKey, QStringLiteral("InvalidBackupFailure: Файл повреждён: ")},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A numbered file for each case lets makeDatabase start from an empty database.
        const QString database = path(QStringLiteral("db%1.sqlite").arg(index++));
        makeDatabase(database, goldenKey, c.version, c.rows, c.extraSql);
        const QByteArray before = readTestFile(database);
        const QString failure = failureOf([&] { awaitFuture(validateBackupFile(database, c.key)); });
        // The usable copies need their own branch: a text starts with the empty prefix whatever it
        // says, so startsWith would accept a failure here too.
        if (c.expected.isEmpty()) {
            EXPECT_EQ(failure, QString());
        } else {
            EXPECT_TRUE(failure.startsWith(c.expected)) << failure.toStdString();
        }
        // Holds for accepted and refused copies alike: validation leaves the file's bytes as they
        // were.
        EXPECT_EQ(readTestFile(database), before);
    }
    const QString missing = path(QStringLiteral("missing.sqlite"));
    EXPECT_EQ(failureOf([&] { awaitFuture(validateBackupFile(missing, goldenKey)); }),
              QStringLiteral("InvalidBackupFailure: Файл не открывается"));
    // Opening must not create the file, as SQLite does by default for a path that does not exist.
    EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
