#pragma once

#include "app/pass_through.h"

// Shows its child; the backup reminder itself is not built yet.
class BackupReminderWatcher final : public PassThrough {
    Q_OBJECT
public:
    explicit BackupReminderWatcher(QWidget* child, QWidget* parent = nullptr);
};
