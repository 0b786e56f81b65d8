#include "features/backup/ui/backup_reminder_watcher.h"

BackupReminderWatcher::BackupReminderWatcher(QWidget* child, QWidget* parent) : PassThrough(child, parent)
{
    setObjectName(QStringLiteral("backupReminderWatcher"));
}
