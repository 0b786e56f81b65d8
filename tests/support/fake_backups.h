#pragma once

#include "features/backup/domain/backup_file_picker.h"
#include "features/backup/domain/workspace_backups.h"
#include "support/held_calls.h"

#include <QStringList>

#include <optional>

// The file dialogs of backups: each answers the prepared path, or none for a cancel.
class FakeBackupFilePicker final : public BackupFilePicker {
public:
    std::optional<QString> saveAnswer;
    std::optional<QString> openAnswer;
    QStringList suggestedNames;
    int opened = 0;

    QFuture<std::optional<QString>> pickSaveLocation(const QString& suggestedName) override
    {
        suggestedNames.append(suggestedName);
        return readyFuture(saveAnswer);
    }
    QFuture<std::optional<QString>> pickBackupFile() override
    {
        ++opened;
        return readyFuture(openAnswer);
    }
};

// Backups that write nothing; calls go through HeldCalls ("lastBackupAt", "createBackup",
// "restoreBackup"), so a test can fail or hold them.
class FakeWorkspaceBackups final : public WorkspaceBackups {
public:
    HeldCalls calls;
    std::optional<QDateTime> last;
    QStringList passwords;

    QFuture<std::optional<QDateTime>> lastBackupAt() override
    {
        return calls.answer<std::optional<QDateTime>>(QStringLiteral("lastBackupAt"), [this] { return last; });
    }
    QFuture<void> createBackup(const QString&, const QString& password) override
    {
        passwords.append(password);
        return calls.answer<void>(QStringLiteral("createBackup"), [] {});
    }
    QFuture<void> restoreBackup(const QString&, const QString& password) override
    {
        passwords.append(password);
        return calls.answer<void>(QStringLiteral("restoreBackup"), [] {});
    }
};
