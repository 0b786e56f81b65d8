/*
 * Builds the download page's URL from a host fixed at compile time; the typed form is derived from
 * it.
 */
#include "features/updates/domain/app_updates.h"

#include "zelbrin_version.h"

QUrl downloadPageUrl()
{
    QUrl page;
    page.setScheme(QStringLiteral("https"));
    page.setHost(QStringLiteral(ZELBRIN_SITE_HOST));
    page.setPath(QStringLiteral("/download"));
    return page;
}

QString downloadPageAddress()
{
    const QUrl page = downloadPageUrl();
    return page.host() + page.path();
}
