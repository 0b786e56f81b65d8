#pragma once

#include "core/container.h"
#include "features/updates/domain/app_version.h"

#include <QFuture>
#include <QString>
#include <QUrl>

class AppUpdates {
public:
    virtual ~AppUpdates() = default;

    // The running version.
    [[nodiscard]] virtual AppVersion current() const = 0;
    // Fails with NetworkFailure.
    [[nodiscard]] virtual QFuture<AppVersion> fetchLatest() = 0;
    // True when the page was handed to the browser.
    [[nodiscard]] virtual QFuture<bool> openDownloadPage() = 0;
};

// The product site's download page: HTTPS, "/download".
[[nodiscard]] QUrl downloadPageUrl();
// The same page as a user would type it: the host and the path, without the scheme.
[[nodiscard]] QString downloadPageAddress();

inline const Provider<AppUpdates> appUpdatesProvider{"appUpdatesProvider"};
