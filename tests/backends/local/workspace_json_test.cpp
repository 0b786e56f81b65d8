/*
 * Checks the small text files kept beside the database: the workspace description, the time of the
 * last backup, and the way a file is replaced. A bad workspace description throws FormatError,
 * while bad backup information just reads as no time.
 */
#include "backends/local/backup_info.h"
#include "backends/local/workspace_files.h"
#include "backends/local/workspace_json.h"
#include "support/child_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString id = QStringLiteral("0193a5e2-7c41-7d2a-9b1e-2f4c6a8d0e13");

TEST(WorkspaceJson, IsWrittenWithItsMembersInOrderAndReadsBack)
{
    // Compared byte for byte, so the member order, the two-space indent and the missing final
    // newline are all part of the format.
    EXPECT_EQ(workspaceConfigText(id),
              QByteArray("{\n"
                         "  \"version\": 1,\n"
                         "  \"workspaceId\": \"0193a5e2-7c41-7d2a-9b1e-2f4c6a8d0e13\",\n"
                         "  \"mode\": \"local\",\n"
                         "  \"databasePath\": \"workspaces/0193a5e2-7c41-7d2a-9b1e-2f4c6a8d0e13/data.sqlite\"\n"
                         "}"));
    EXPECT_EQ(workspaceDatabasePath(workspaceConfigText(id)),
              QStringLiteral("workspaces/") + id + QStringLiteral("/data.sqlite"));
}

TEST(WorkspaceJson, OnlyAValidDescriptionGivesAPath)
{
    // Member order does not matter and unknown members are ignored.
    const char* accepted[] = {
        R"({"version":1,"mode":"local","databasePath":"a/data.sqlite"})",
        R"({"databasePath":"a/data.sqlite","extra":[1,2],"mode":"local","version":1})",
    };
    for (const char* text : accepted) {
        SCOPED_TRACE(text);
        EXPECT_EQ(workspaceDatabasePath(text), QStringLiteral("a/data.sqlite"));
    }
    // The version must be the number 1, not the string "1", the mode must be "local", and the path
    // must be a string. Every refusal carries the same message.
    const char* refused[] = {
        "not json",
        "",
        R"([{"version":1,"mode":"local","databasePath":"a"}])",
        R"({"version":2,"mode":"local","databasePath":"a"})",
        R"({"version":"1","mode":"local","databasePath":"a"})",
        R"({"version":1,"mode":"cloud","databasePath":"a"})",
        R"({"version":1,"mode":"local"})",
        R"({"version":1,"mode":"local","databasePath":7})",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        try {
            (void)workspaceDatabasePath(text);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "Неизвестный формат workspace.json");
        }
    }
}

TEST(BackupInfo, WritesLocalTimeAndReadsItBack)
{
    // The 123 milliseconds must survive the round trip, and local time is written without a zone.
    const QDateTime time(QDate(2025, 3, 3), QTime(8, 5, 9, 123), Qt::LocalTime);
    EXPECT_EQ(backupInfoText(time), QByteArray(R"({"lastBackupAt":"2025-03-03T08:05:09.123"})"));
    EXPECT_EQ(parseLastBackupAt(backupInfoText(time)), time);
}

TEST(BackupInfo, AnythingUnreadableGivesNone)
{
    // Covers text that is no JSON, JSON of the wrong shape, and a value of the wrong type; none of
    // them may throw.
    const char* texts[] = {
        "", "not json", "[]", "{}", R"({"lastBackupAt":5})", R"({"lastBackupAt":"yesterday"})",
        R"({"lastBackupAt":null})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseLastBackupAt(text), std::nullopt);
    }
    // A zone, when present, is honoured.
    EXPECT_EQ(parseLastBackupAt(R"({"lastBackupAt":"2025-03-03T07:00:00.000Z"})"),
              QDateTime(QDate(2025, 3, 3), QTime(8, 0), Qt::LocalTime));
}

TEST(WorkspaceFiles, AFailedReplacementLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("workspace.json"));
    replaceFileAtomically(path, QByteArray("old"));
    // The size limit applies to a whole process, so it is set in a child and does not hinder later
    // tests.
    const int code = runInChild([&] {
        limitFileSize(10);
        try {
            // 100 bytes against a limit of 10, so the write has to fail. The child returns 0 for
            // the expected FileError and 1 if the replacement went through.
            replaceFileAtomically(path, QByteArray(100, 'n'));
        } catch (const FileError&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0);
    // Read in the parent, which sees what the failed attempt left on disk.
    EXPECT_EQ(readWholeFile(path), QByteArray("old"));
}

}  // namespace
