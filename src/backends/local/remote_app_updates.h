#pragma once

#include "backends/local/system_external_links.h"
#include "features/updates/domain/app_updates.h"

#include <QUrl>

#include <chrono>
#include <memory>

// The limits of one read of the update feed.
struct FeedTimeouts {
    std::chrono::milliseconds connect{15000};  // until the TLS connection stands
    std::chrono::milliseconds total{15000};    // the request and the whole body
};

// The update feed on the download host: HTTPS, "/latest-windows.json".
[[nodiscard]] QUrl latestUrlFor();
// downloadPageUrl() (the product site's "/download") sits with the update interface, where the
// about tab reads it too.

// Reads the update feed with a web client of its own per check, on the calling thread,
// which must run an event loop. Opens the download page through the given links (the
// system browser when none is given).
class RemoteAppUpdates final : public AppUpdates {
public:
    RemoteAppUpdates(AppVersion current, QUrl feed, FeedTimeouts timeouts = {},
                     std::shared_ptr<ExternalLinks> links = nullptr);

    [[nodiscard]] AppVersion current() const override { return current_; }
    [[nodiscard]] QFuture<AppVersion> fetchLatest() override;
    [[nodiscard]] QFuture<bool> openDownloadPage() override;

    // The largest answer read; a longer one is refused.
    static constexpr qsizetype maxAnswerBytes = 4096;

private:
    AppVersion current_;
    QUrl feed_;
    FeedTimeouts timeouts_;
    std::shared_ptr<ExternalLinks> links_;
};
