#pragma once

#include "features/updates/domain/app_updates.h"

#include <QUrl>

#include <chrono>

// The limits of one read of the update feed.
struct FeedTimeouts {
    std::chrono::milliseconds connect{15000};  // until the TLS connection stands
    std::chrono::milliseconds total{15000};    // the request and the whole body
};

// The update feed on the download host: HTTPS, "/latest-windows.json".
[[nodiscard]] QUrl latestUrlFor();

// Reads the update feed with a web client of its own per check, on the calling thread,
// which must run an event loop.
class RemoteAppUpdates final : public AppUpdates {
public:
    RemoteAppUpdates(AppVersion current, QUrl feed, FeedTimeouts timeouts = {});

    [[nodiscard]] AppVersion current() const override { return current_; }
    [[nodiscard]] QFuture<AppVersion> fetchLatest() override;
    [[nodiscard]] QFuture<bool> openDownloadPage() override;

    // The largest answer read; a longer one is refused.
    static constexpr qsizetype maxAnswerBytes = 4096;

private:
    AppVersion current_;
    QUrl feed_;
    FeedTimeouts timeouts_;
};
