#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

// "backup-info.json": {"lastBackupAt":"<local time without a zone>"}, compact.
[[nodiscard]] QByteArray backupInfoText(const QDateTime& lastBackupAt);

// The recorded time in local time; none for anything unreadable.
[[nodiscard]] std::optional<QDateTime> parseLastBackupAt(const QByteArray& text);
