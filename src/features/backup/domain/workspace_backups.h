/*
 * The backup operations on the workspace, as the dialogs call them.
 */
#pragma once

#include "core/container.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <optional>

class WorkspaceBackups {
public:
    virtual ~WorkspaceBackups() = default;

    // A missing or damaged record gives none, never a failure.
    [[nodiscard]] virtual QFuture<std::optional<QDateTime>> lastBackupAt() = 0;
    [[nodiscard]] virtual QFuture<void> createBackup(const QString& targetPath, const QString& password) = 0;
    // The restore dialog picks its message by the type of the failure, so a wrong password, an
    // invalid file and a newer one need their own types.
    [[nodiscard]] virtual QFuture<void> restoreBackup(const QString& backupPath, const QString& password) = 0;
};

inline const Provider<WorkspaceBackups> workspaceBackupsProvider{"workspaceBackupsProvider"};
