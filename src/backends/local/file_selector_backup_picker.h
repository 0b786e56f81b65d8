#pragma once

#include "backends/local/file_dialogs.h"
#include "features/backup/domain/backup_file_picker.h"

#include <memory>

// Backup locations through the file dialogs; it neither reads nor writes files.
class FileSelectorBackupPicker final : public BackupFilePicker {
public:
    explicit FileSelectorBackupPicker(std::shared_ptr<FileDialogs> dialogs);

    // The save dialog with the suggested name and only the "Zelbrin One" filter.
    [[nodiscard]] QFuture<std::optional<QString>> pickSaveLocation(const QString& suggestedName) override;
    // The open dialog for any one existing file.
    [[nodiscard]] QFuture<std::optional<QString>> pickBackupFile() override;

private:
    std::shared_ptr<FileDialogs> dialogs_;
};
