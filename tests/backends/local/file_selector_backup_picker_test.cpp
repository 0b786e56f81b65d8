/*
 * Checks that the backup picker turns a save or an open request into a single dialog request with
 * the backup file type and returns the dialog's answer as it came. A fake dialog service, shared
 * with the picker, gives a preset answer and records what it was asked.
 */
#include "backends/local/file_selector_backup_picker.h"

#include "support/fake_file_dialogs.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace {

TEST(FileSelectorBackupPicker, AsksTheRightDialogAndGivesItsAnswerUnchanged)
{
    // The path has spaces and no extension, so an extension added by the picker would show. The
    // empty answer is a cancelled dialog.
    const std::optional<QString> answers[] = {QStringLiteral("/home/u/kopia bez rozszerzenia"), std::nullopt};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.value_or(QStringLiteral("cancelled")).toStdString());
        auto dialogs = std::make_shared<FakeFileDialogs>();
        dialogs->answer = answer;
        FileSelectorBackupPicker picker(dialogs);

        EXPECT_EQ(awaitFuture(picker.pickSaveLocation(QStringLiteral("zelbrin-2025-03-03.zelbrinbackup"))), answer);
        // Stops the test here on a wrong count, because the next lines index the list.
        ASSERT_EQ(dialogs->saveRequests.size(), 1);
        EXPECT_EQ(dialogs->saveRequests[0].suggestedName, QStringLiteral("zelbrin-2025-03-03.zelbrinbackup"));
        EXPECT_EQ(dialogs->saveRequests[0].filters,
                  (QList<FileTypeFilter>{{QStringLiteral("Zelbrin One"), {QStringLiteral("zelbrinbackup")}}}));

        EXPECT_EQ(awaitFuture(picker.pickBackupFile()), answer);
        ASSERT_EQ(dialogs->openRequests.size(), 1);
        // The backups' own type first; the dialog still lets any file be chosen.
        EXPECT_EQ(dialogs->openRequests[0].filters,
                  (QList<FileTypeFilter>{{QStringLiteral("Zelbrin One"), {QStringLiteral("zelbrinbackup")}}}));
    }
}

}  // namespace
