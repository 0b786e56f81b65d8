#include "backends/local/system_external_links.h"

#include "core/async.h"

#include <QDesktopServices>
#include <QUrl>

QFuture<bool> SystemExternalLinks::open(const QString& address)
{
    // The launcher answers false for a platform failure; that is the whole answer.
    return readyFuture(QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)));
}
