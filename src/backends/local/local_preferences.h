#pragma once

#include "features/backup/domain/backup_reminder.h"
#include "features/orders/domain/order_form_preference.h"
#include "features/settings/domain/appearance.h"
#include "features/settings/domain/language_preference.h"
#include "features/updates/domain/update_preference.h"

#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>

// The per-user "preferences.json", read once and kept in memory. Saves rewrite the whole
// file through "preferences.json.tmp"; they run one after another in the order issued,
// each onto the content the previous one left, so no completed save is lost.
class LocalPreferences final : public AppearancePreference,
                               public LanguagePreference,
                               public OrderFormPreference,
                               public BackupReminderPreference,
                               public UpdatePreference {
public:
    // Never fails because of the file: an unreadable one gives empty preferences.
    [[nodiscard]] static QFuture<std::shared_ptr<LocalPreferences>> load(const QString& directory);

    LocalPreferences(QString filePath, nlohmann::ordered_json cache);
    ~LocalPreferences() override;
    LocalPreferences(const LocalPreferences&) = delete;
    LocalPreferences& operator=(const LocalPreferences&) = delete;

    [[nodiscard]] Appearance appearance() const override;
    [[nodiscard]] QFuture<void> saveAppearance(const Appearance& appearance) override;

    [[nodiscard]] std::optional<QString> languageCode() const override;
    [[nodiscard]] QFuture<void> save(const QString& languageCode) override;

    [[nodiscard]] bool showOrderDetails() const override;
    [[nodiscard]] QFuture<void> saveShowOrderDetails(bool show) override;

    [[nodiscard]] bool backupReminderEnabled() const override;
    [[nodiscard]] BackupReminderSchedule backupReminderSchedule() const override;
    [[nodiscard]] std::optional<QDateTime> backupReminderNextAt() const override;
    [[nodiscard]] QFuture<void> saveBackupReminder(const BackupReminderState& state) override;

    [[nodiscard]] bool autoCheck() const override;
    [[nodiscard]] std::optional<QDateTime> lastCheckedAt() const override;
    [[nodiscard]] QFuture<void> saveAutoCheck(bool autoCheck) override;
    [[nodiscard]] QFuture<void> saveLastCheckedAt(const QDateTime& time) override;

    [[nodiscard]] const QString& filePath() const { return filePath_; }

private:
    [[nodiscard]] nlohmann::ordered_json value(const char* key) const;
    [[nodiscard]] QFuture<void> write(nlohmann::ordered_json changes);

    const QString filePath_;
    mutable std::mutex mutex_;
    nlohmann::ordered_json cache_;
    // One thread, so saves are applied in the order they were issued. Last member: it is
    // destroyed first, after the saves still queued have finished.
    QThreadPool writer_;
};
