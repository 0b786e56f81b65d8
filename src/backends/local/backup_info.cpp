/*
 * Turns the time of the last backup into a small JSON text and back, in local time on both sides;
 * whatever cannot be read comes back as no time rather than as an exception.
 */
#include "backends/local/backup_info.h"

#include <nlohmann/json.hpp>

QByteArray backupInfoText(const QDateTime& lastBackupAt)
{
    // QDateTime keeps milliseconds, so the microsecond digits never apply.
    nlohmann::json info;
    info["lastBackupAt"] = lastBackupAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")).toStdString();
    const std::string text = info.dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QDateTime> parseLastBackupAt(const QByteArray& text)
{
    // The last argument turns parse exceptions off: broken JSON gives a discarded value, which is
    // not an object.
    const nlohmann::json parsed = nlohmann::json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    const auto found = parsed.find("lastBackupAt");
    if (found == parsed.end() || !found->is_string()) {
        return std::nullopt;
    }
    // Text without a zone is taken as local time, while one ending in "Z" is read as UTC and
    // converted below.
    const QDateTime time = QDateTime::fromString(QString::fromStdString(found->get<std::string>()), Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time.toLocalTime();
}
