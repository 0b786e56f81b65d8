/*
 * Keeps the preferences as one JSON object in memory, backed by preferences.json. Loading reads
 * the file on a worker and hands out an object whose getters then answer from the cache under a
 * mutex, without touching the disk. The savers gather their keys into a small object and pass it
 * to `write`, which merges it into a copy of the cache, replaces the file and then the cache. A
 * getter therefore shows a new value only once its save has reached the file.
 */
#include "backends/local/local_preferences.h"

#include "backends/local/local_preferences_format.h"
#include "backends/local/workspace_files.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/enum_names.h"

#include <QDir>
#include <QFile>

namespace {

// A key that was never stored arrives here as null, so it takes the fallback just as a number or
// an unknown name does.
template <class E>
E enumValue(const nlohmann::ordered_json& value, E fallback)
{
    if (!value.is_string()) {
        return fallback;
    }
    return enumFromName<E>(QString::fromStdString(value.get<std::string>())).value_or(fallback);
}

template <class E>
std::string nameOf(E value)
{
    return enumName(value).toStdString();
}

}  // namespace

QFuture<std::shared_ptr<LocalPreferences>> LocalPreferences::load(const QString& directory)
{
    const QString path = QDir(directory).filePath(QStringLiteral("preferences.json"));
    return runOnWorker([path] {
        nlohmann::ordered_json cache = nlohmann::ordered_json::object();
        try {
            cache = parsePreferencesText(readSmallFile(path));
        } catch (const FileError&) {
            // No file, no access, not a regular file or too large: defaults.
        }
        return std::make_shared<LocalPreferences>(path, std::move(cache));
    });
}

LocalPreferences::LocalPreferences(QString filePath, nlohmann::ordered_json cache)
    : filePath_(std::move(filePath)), cache_(std::move(cache))
{
    // A single thread runs the saves one after another. With two, both could copy the same cache,
    // and the one finishing last would drop the other's keys.
    writer_.setMaxThreadCount(1);
}

LocalPreferences::~LocalPreferences()
{
    // Queued writes hold `this`, so they must finish before the members they use are destroyed.
    writer_.waitForDone();
}

// Returns a copy, since a reference could dangle once the lock is released and `write` replaces
// the cache. A missing key gives null.
nlohmann::ordered_json LocalPreferences::value(const char* key) const
{
    const std::lock_guard lock(mutex_);
    const auto found = cache_.find(key);
    return found == cache_.end() ? nlohmann::ordered_json() : *found;
}

QFuture<void> LocalPreferences::write(nlohmann::ordered_json changes)
{
    return runOnWorker(
        [this, changes = std::move(changes)] {
            nlohmann::ordered_json next;
            {
                // The lock covers only the copying, so getters need not wait for the disk.
                const std::lock_guard lock(mutex_);
                next = cache_;
            }
            // Merges top-level keys only: {"language": "en"} over {"theme": "graphite",
            // "language": "ru"} changes the language and keeps the theme.
            for (const auto& [key, value] : changes.items()) {
                next[key] = value;
            }
            try {
                // The file goes first: if replacing it fails, the throw skips the cache assignment
                // and getters keep the old values.
                replaceFileAtomically(filePath_, preferencesText(next));
            } catch (const FileError& error) {
                throw StorageFailure(QStringLiteral("Не удалось сохранить настройки: ") + QString::fromUtf8(error.what()));
            }
            // Only this thread writes the cache, so nothing came in between.
            const std::lock_guard lock(mutex_);
            cache_ = std::move(next);
        },
        &writer_);
}

Appearance LocalPreferences::appearance() const
{
    return Appearance{enumValue(value("theme"), AppThemeName::graphite),
                      enumValue(value("navigation"), NavigationPlacement::top)};
}

QFuture<void> LocalPreferences::saveAppearance(const Appearance& appearance)
{
    nlohmann::ordered_json changes;
    changes["theme"] = nameOf(appearance.theme);
    changes["navigation"] = nameOf(appearance.navigation);
    return write(std::move(changes));
}

std::optional<QString> LocalPreferences::languageCode() const
{
    const nlohmann::ordered_json stored = value("language");
    if (!stored.is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(stored.get<std::string>());
}

QFuture<void> LocalPreferences::save(const QString& languageCode)
{
    nlohmann::ordered_json changes;
    changes["language"] = languageCode.toStdString();
    return write(std::move(changes));
}

bool LocalPreferences::showOrderDetails() const
{
    const nlohmann::ordered_json stored = value("orderShowPartCost");
    // Off unless a real boolean true is stored; the number 1 or the string "true" counts as off.
    return stored.is_boolean() && stored.get<bool>();
}

QFuture<void> LocalPreferences::saveShowOrderDetails(bool show)
{
    nlohmann::ordered_json changes;
    changes["orderShowPartCost"] = show;
    return write(std::move(changes));
}

bool LocalPreferences::backupReminderEnabled() const
{
    const nlohmann::ordered_json stored = value("backupReminderEnabled");
    // On by default, unlike the other switches: only a stored boolean false turns it off, while a
    // missing or mistyped value leaves it on.
    return !(stored.is_boolean() && !stored.get<bool>());
}

BackupReminderSchedule LocalPreferences::backupReminderSchedule() const
{
    return enumValue(value("backupReminderSchedule"), BackupReminderSchedule::everyMonday);
}

std::optional<QDateTime> LocalPreferences::backupReminderNextAt() const
{
    return preferenceTime(value("backupReminderNextAt"));
}

QFuture<void> LocalPreferences::saveBackupReminder(const BackupReminderState& state)
{
    // All three keys go into one write, so the file never holds a new schedule beside the old next
    // time.
    nlohmann::ordered_json changes;
    changes["backupReminderEnabled"] = state.enabled;
    changes["backupReminderSchedule"] = nameOf(state.schedule);
    changes["backupReminderNextAt"] = preferenceTimeValue(state.next);
    return write(std::move(changes));
}

bool LocalPreferences::autoCheck() const
{
    const nlohmann::ordered_json stored = value("updateAutoCheck");
    return stored.is_boolean() && stored.get<bool>();
}

std::optional<QDateTime> LocalPreferences::lastCheckedAt() const
{
    return preferenceTime(value("updateLastCheckedAt"));
}

QFuture<void> LocalPreferences::saveAutoCheck(bool autoCheck)
{
    nlohmann::ordered_json changes;
    changes["updateAutoCheck"] = autoCheck;
    return write(std::move(changes));
}

QFuture<void> LocalPreferences::saveLastCheckedAt(const QDateTime& time)
{
    nlohmann::ordered_json changes;
    changes["updateLastCheckedAt"] = preferenceTimeValue(time);
    return write(std::move(changes));
}
