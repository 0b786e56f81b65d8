/*
 * Passes the picker's two requests on to the shared dialogs and returns their futures unchanged,
 * so a cancelled dialog arrives as no value.
 */
#include "backends/local/file_selector_backup_picker.h"

namespace {

// One list serves both dialogs, so a saved backup matches the open dialog's filter.
const QList<FileTypeFilter> backupFiles{FileTypeFilter{QStringLiteral("Zelbrin One"), {QStringLiteral("zelbrinbackup")}}};

}  // namespace

FileSelectorBackupPicker::FileSelectorBackupPicker(std::shared_ptr<FileDialogs> dialogs)
    : dialogs_(std::move(dialogs))
{
}

QFuture<std::optional<QString>> FileSelectorBackupPicker::pickSaveLocation(const QString& suggestedName)
{
    return dialogs_->saveFile({suggestedName, backupFiles});
}

QFuture<std::optional<QString>> FileSelectorBackupPicker::pickBackupFile()
{
    return dialogs_->openFile({backupFiles});
}
