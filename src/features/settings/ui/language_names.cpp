/*
 * The code is compared exactly, so "PL" or "pl_PL" matches nothing and is returned as it came.
 */
#include "features/settings/ui/language_names.h"

QString languageNativeName(const QString& code)
{
    if (code == u"pl") {
        return QStringLiteral("Polski");
    }
    if (code == u"ru") {
        return QStringLiteral("Русский");
    }
    if (code == u"uk") {
        return QStringLiteral("Українська");
    }
    return code;
}
