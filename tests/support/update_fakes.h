/*
 * Plays the update feed and the stored update choices in memory, with switches for each way they
 * can fail. A fetch hands out the future of a fresh promise, which the test completes later
 * through answer() or fail(), or which is completed at once when a standing answer is set.
 * Preference writes finish immediately, as a success or a storage failure.
 */
#pragma once

// Stand-ins for the update feed and the stored update choices.

#include "core/app_failure.h"
#include "core/async.h"
#include "features/updates/domain/app_updates.h"
#include "features/updates/domain/update_preference.h"

#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Each fetch waits until the test answers it, unless an answer for every fetch is set.
class FakeAppUpdates final : public AppUpdates {
public:
    explicit FakeAppUpdates(AppVersion running = {QStringLiteral("1.4.0"), 12}) : running_(std::move(running)) {}

    AppVersion current() const override { return running_; }
    QFuture<AppVersion> fetchLatest() override
    {
        ++fetches;
        // Thrown straight from the call, not through the future; the fetch is counted, but no new
        // promise is made.
        if (throwOnFetch) {
            std::rethrow_exception(throwOnFetch);
        }
        // Replaces the earlier promise, so answer() and fail() reach only the newest fetch.
        pending_ = std::make_shared<QPromise<AppVersion>>();
        pending_->start();
        // Taken before a standing answer finishes the promise, so the caller gets an already
        // finished future.
        QFuture<AppVersion> future = pending_->future();
        if (answerEvery_) {
            answer(*answerEvery_);
        }
        return future;
    }
    QFuture<bool> openDownloadPage() override
    {
        ++pageOpens;
        if (throwOnOpen) {
            std::rethrow_exception(throwOnOpen);
        }
        return readyFuture(pageOpened);
    }

    // Passing nullopt makes later fetches wait again.
    void answerEveryFetchWith(std::optional<AppVersion> version) { answerEvery_ = std::move(version); }
    void answer(const AppVersion& version)
    {
        // Needs an earlier fetch that is still unanswered, since the promise exists only after
        // one.
        pending_->addResult(version);
        pending_->finish();
    }
    void fail(std::exception_ptr error)
    {
        pending_->setException(std::move(error));
        pending_->finish();
    }

    int fetches = 0;
    int pageOpens = 0;
    // What openDownloadPage() reports; false plays a page that did not open, without an exception.
    bool pageOpened = true;
    std::exception_ptr throwOnFetch;
    std::exception_ptr throwOnOpen;

private:
    AppVersion running_;
    std::shared_ptr<QPromise<AppVersion>> pending_;
    std::optional<AppVersion> answerEvery_;
};

class FakeUpdatePreference final : public UpdatePreference {
public:
    FakeUpdatePreference(bool autoCheck = false, std::optional<QDateTime> lastCheckedAt = std::nullopt)
        : autoCheck_(autoCheck), lastCheckedAt_(std::move(lastCheckedAt))
    {
    }

    bool autoCheck() const override { return autoCheck_; }
    std::optional<QDateTime> lastCheckedAt() const override { return lastCheckedAt_; }
    QFuture<void> saveAutoCheck(bool autoCheck) override
    {
        // Returns before the assignment, so a failed save keeps the old choice.
        if (failSaves) {
            return failedFuture<void>(StorageFailure(QStringLiteral("Не удалось записать настройки")));
        }
        autoCheck_ = autoCheck;
        return readyFuture();
    }
    QFuture<void> saveLastCheckedAt(const QDateTime& time) override
    {
        if (failSaves) {
            return failedFuture<void>(StorageFailure(QStringLiteral("Не удалось записать настройки")));
        }
        lastCheckedAt_ = time;
        return readyFuture();
    }

    bool failSaves = false;

private:
    bool autoCheck_;
    std::optional<QDateTime> lastCheckedAt_;
};
