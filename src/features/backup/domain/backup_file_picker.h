/*
 * The file dialogs of backup behind an interface: each answers later with a chosen path, and the
 * callers end quietly on none.
 */
#pragma once

#include "core/container.h"

#include <QFuture>
#include <QString>

#include <optional>

// Both give none when the dialog was cancelled.
class BackupFilePicker {
public:
    virtual ~BackupFilePicker() = default;

    [[nodiscard]] virtual QFuture<std::optional<QString>> pickSaveLocation(const QString& suggestedName) = 0;
    [[nodiscard]] virtual QFuture<std::optional<QString>> pickBackupFile() = 0;
};

inline const Provider<BackupFilePicker> backupFilePickerProvider{"backupFilePickerProvider"};
