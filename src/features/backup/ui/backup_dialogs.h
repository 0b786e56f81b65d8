#pragma once

#include <QFuture>
#include <QString>

class Container;
class QWidget;

// Asks for a password twice and a place, and writes the backup there. True when a file was
// written; false when the dialog was closed.
[[nodiscard]] QFuture<bool> showCreateBackupDialog(QWidget* place, Container& container);

// Asks for the password of the chosen backup and restores it. True when the workspace now
// holds the backup's data.
[[nodiscard]] QFuture<bool> showRestoreBackupDialog(QWidget* place, Container& container, const QString& path);

// Choose a file, give its password, read the confirmation, restart on the restored data.
// Finishes when the file dialog was cancelled, the restore dialog closed without success, or
// the restart was asked for. Once the restore succeeded the rest runs even if the place is gone.
QFuture<void> pickAndRestoreBackup(QWidget* place, Container& container);
