#pragma once

// Stand-ins for what the frame reads at start: the appearance and language choices and the
// workshop profile; and a page that asks before it is left.

#include "app/router.h"
#include "core/async.h"
#include "core/container.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/settings/domain/appearance.h"
#include "features/settings/domain/language_preference.h"
#include "support/fake_backup_reminder_preference.h"
#include "support/fake_orders_repository.h"
#include "support/fake_record_stores.h"
#include "support/fake_workspace_settings_repository.h"
#include "support/update_fakes.h"

#include <QPromise>
#include <QWidget>

#include <memory>
#include <optional>

class FakeAppearancePreference final : public AppearancePreference {
public:
    explicit FakeAppearancePreference(Appearance stored = {}) : stored_(stored) {}
    Appearance appearance() const override { return stored_; }
    QFuture<void> saveAppearance(const Appearance& appearance) override
    {
        stored_ = appearance;
        return readyFuture();
    }

private:
    Appearance stored_;
};

class FakeLanguagePreference final : public LanguagePreference {
public:
    std::optional<QString> languageCode() const override { return code_; }
    QFuture<void> save(const QString& languageCode) override
    {
        code_ = languageCode;
        return readyFuture();
    }

private:
    std::optional<QString> code_;
};

// Each load waits until the test answers it.
class FakeWorkspaceProfileRepository final : public WorkspaceProfileRepository {
public:
    QFuture<WorkspaceProfile> load() override
    {
        pending_ = std::make_shared<QPromise<WorkspaceProfile>>();
        pending_->start();
        if (answerAtOnce_) {
            QFuture<WorkspaceProfile> future = pending_->future();
            answer(*answerAtOnce_);
            return future;
        }
        return pending_->future();
    }
    QFuture<void> save(const WorkspaceProfile&) override { return readyFuture(); }

    void answerEveryLoadWith(const QString& companyName) { answerAtOnce_ = companyName; }
    void answer(const QString& companyName)
    {
        WorkspaceProfile profile;
        profile.companyName = companyName;
        pending_->addResult(profile);
        pending_->finish();
    }
    template <class E>
    void fail(E error)
    {
        pending_->setException(std::make_exception_ptr(std::move(error)));
        pending_->finish();
    }

private:
    std::shared_ptr<QPromise<WorkspaceProfile>> pending_;
    std::optional<QString> answerAtOnce_;
};

// A page that asks before it is left and waits for the test's answer.
class GuardedPage final : public QWidget, public LeaveGuard {
public:
    QFuture<bool> mayLeave() override
    {
        ++asked;
        promise = std::make_shared<QPromise<bool>>();
        promise->start();
        return promise->future();
    }
    void answer(bool allow)
    {
        promise->addResult(allow);
        promise->finish();
    }

    int asked = 0;
    std::shared_ptr<QPromise<bool>> promise;
};

// A container with the frame's reads bound to the fakes above, and the orders store and
// the work rules answering empty, so pages that read them at start have their answers.
struct FrameFakes {
    explicit FrameFakes(Container& container, Appearance appearance = {})
        : appearance(std::make_shared<FakeAppearancePreference>(appearance)),
          language(std::make_shared<FakeLanguagePreference>()),
          profile(std::make_shared<FakeWorkspaceProfileRepository>()),
          orders(std::make_shared<FakeOrdersRepository>()),
          workRules(std::make_shared<FakeWorkspaceSettingsRepository>()),
          updates(std::make_shared<FakeAppUpdates>()),
          updatePreference(std::make_shared<FakeUpdatePreference>()),
          backupReminder(std::make_shared<FakeBackupReminderPreference>())
    {
        container.bind<AppearancePreference>(appearancePreferenceProvider, this->appearance);
        container.bind<LanguagePreference>(languagePreferenceProvider, language);
        container.bind<WorkspaceProfileRepository>(workspaceProfileRepositoryProvider, profile);
        container.bind<OrdersRepository>(ordersRepositoryProvider, orders);
        container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider, workRules);
        // The shell's update banner reads the update check.
        container.bind<AppUpdates>(appUpdatesProvider, updates);
        container.bind<UpdatePreference>(updatePreferenceProvider, updatePreference);
        container.bind<BackupReminderPreference>(backupReminderPreferenceProvider, backupReminder);
        records->bindTo(container);
    }

    std::shared_ptr<FakeAppearancePreference> appearance;
    std::shared_ptr<FakeLanguagePreference> language;
    std::shared_ptr<FakeWorkspaceProfileRepository> profile;
    std::shared_ptr<FakeOrdersRepository> orders;
    std::shared_ptr<FakeWorkspaceSettingsRepository> workRules;
    std::shared_ptr<FakeAppUpdates> updates;
    std::shared_ptr<FakeUpdatePreference> updatePreference;
    // Nothing stored: the reminder's first date lies ahead, so no reminder asks.
    std::shared_ptr<FakeBackupReminderPreference> backupReminder;
    // Clients, vehicles, links and service packages, empty.
    std::shared_ptr<FakeRecordStores> records = std::make_shared<FakeRecordStores>();
};
