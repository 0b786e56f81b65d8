/*
 * Turns a locale string into one of three shared, read-only catalogues. canonicalLanguageCode cuts
 * the string down to a lower-case language code, languageOfCode maps that to an AppLanguage, and
 * forLanguage returns the matching static instance. lookupAppLocalizations runs the whole chain
 * and throws when no language matches. of() skips the chain and asks appLanguageInEffect() on each
 * call, so a change of language shows the next time a text is fetched.
 */
#include "l10n/app_localizations.h"

#include "l10n/app_locale.h"

#include <stdexcept>

namespace {

struct DeprecatedCode {
    QStringView code;
    QStringView preferred;
};

// Two-letter language subtags that the IANA registry marks deprecated with a preferred value.
constexpr DeprecatedCode deprecatedCodes[] = {
    {u"in", u"id"},
    {u"iw", u"he"},
    {u"ji", u"yi"},
    {u"jw", u"jv"},
    {u"mo", u"ro"},
};

// Expects a code already in canonical form. The same three codes are written in localeName() and
// supportedAppLocales(), so keep them in step.
std::optional<AppLanguage> languageOfCode(QStringView code)
{
    if (code == u"pl") {
        return AppLanguage::pl;
    }
    if (code == u"ru") {
        return AppLanguage::ru;
    }
    if (code == u"uk") {
        return AppLanguage::uk;
    }
    return std::nullopt;
}

} // namespace

// TextArea is a virtual base, so this most derived constructor sets the language and the area
// classes' default initialisation of it is skipped.
AppLocalizations::AppLocalizations(AppLanguage language) : TextArea(language) {}

QString AppLocalizations::localeName() const
{
    switch (language()) {
    case AppLanguage::ru:
        return QStringLiteral("ru");
    case AppLanguage::uk:
        return QStringLiteral("uk");
    case AppLanguage::pl:
        break;
    }
    return QStringLiteral("pl");
}

const AppLocalizations& AppLocalizations::forLanguage(AppLanguage language)
{
    // Built on the first call and kept until program exit, so callers may hold the returned
    // reference.
    static const AppLocalizations pl(AppLanguage::pl);
    static const AppLocalizations ru(AppLanguage::ru);
    static const AppLocalizations uk(AppLanguage::uk);
    switch (language) {
    case AppLanguage::ru:
        return ru;
    case AppLanguage::uk:
        return uk;
    case AppLanguage::pl:
        break;
    }
    return pl;
}

const AppLocalizations& AppLocalizations::of(const QWidget* /*place*/)
{
    return forLanguage(appLanguageInEffect());
}

QString canonicalLanguageCode(QStringView locale)
{
    qsizetype end = 0;
    // "uk_UA.UTF-8" stops at index 2 and gives "uk"; an empty string or a leading separator gives
    // an empty code.
    while (end < locale.size() && locale[end] != u'-' && locale[end] != u'_' && locale[end] != u'.') {
        ++end;
    }
    const QString code = locale.left(end).toString().toLower();
    for (const DeprecatedCode& deprecated : deprecatedCodes) {
        if (code == deprecated.code) {
            return deprecated.preferred.toString();
        }
    }
    return code;
}

bool isSupportedAppLocale(QStringView locale)
{
    // Takes the same two steps as lookupAppLocalizations, so true means that a lookup finds a
    // catalogue.
    return languageOfCode(canonicalLanguageCode(locale)).has_value();
}

const AppLocalizations& lookupAppLocalizations(QStringView locale)
{
    const std::optional<AppLanguage> language = languageOfCode(canonicalLanguageCode(locale));
    if (!language) {
        throw std::invalid_argument("AppLocalizations is not available for the locale \""
            + locale.toString().toStdString() + "\"");
    }
    return AppLocalizations::forLanguage(*language);
}

const AppLocalizations& lookupAppLocalizations(const QLocale& locale)
{
    return lookupAppLocalizations(QLocale::languageToCode(locale.language()));
}

QStringList supportedAppLocales()
{
    return {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")};
}
