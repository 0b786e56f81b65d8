/*
 * Checks the Polish, Russian and Ukrainian texts of the program and the way one of the three
 * languages is chosen. The first tests walk the whole registered catalogue, so a text added later
 * is covered without a new test. Others follow a locale from its code to a catalogue: a strict
 * lookup that throws for other languages, and a resolver that falls back to Polish. The rest apply
 * a language to the running program and fill placeholders and plural forms.
 */
#include "l10n/app_localizations.h"

#include "l10n/app_locale.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Returns a set, so a translation may reorder or repeat its placeholders and still compare equal:
// "{a} of {b}" and "{b}: {a}, {a}" both give a and b. Braces around other characters, or none, do
// not count.
QSet<QString> placeholders(const QString& form)
{
    QSet<QString> names;
    static const QRegularExpression pattern(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    for (auto it = pattern.globalMatch(form); it.hasNext();) {
        names.insert(it.next().captured(1));
    }
    return names;
}

TEST(AppLocalizationsCatalogue, EveryTextHasThreeFormsWithTheSamePlaceholders)
{
    // Touch the catalogue so that every area is linked and registered.
    (void)AppLocalizations::forLanguage(AppLanguage::pl).localeName();
    // An empty catalogue would let the loop below pass without checking anything.
    ASSERT_FALSE(allTextForms().empty());
    QSet<QString> keys;
    for (const TextForms& forms : allTextForms()) {
        const QString key = QStringLiteral("%1.%2").arg(QString::fromUtf8(forms.area), QString::fromUtf8(forms.key));
        SCOPED_TRACE(key.toStdString());
        // Area and key together identify a text, so the same key may occur in two areas but not
        // twice in one.
        EXPECT_FALSE(keys.contains(key)) << "registered twice";
        keys.insert(key);
        const QStringList all = {QString::fromUtf8(forms.pl), QString::fromUtf8(forms.ru), QString::fromUtf8(forms.uk)};
        for (const QString& form : all) {
            EXPECT_FALSE(form.trimmed().isEmpty());
            // A plural text holds its variants in one string, separated by |. Other texts are
            // treated as a single variant, so the checks below serve both.
            const QStringList variants = forms.plural ? form.split(u'|') : QStringList{form};
            if (forms.plural) {
                EXPECT_EQ(variants.size(), 3) << form.toStdString();
            }
            for (const QString& variant : variants) {
                EXPECT_FALSE(variant.trimmed().isEmpty()) << form.toStdString();
                // Every variant in every language is measured against the first Polish one, so a
                // plural variant that drops the number's placeholder fails here.
                EXPECT_EQ(placeholders(variant), placeholders(QString::fromUtf8(forms.pl).split(u'|').first()))
                    << variant.toStdString();
            }
        }
    }
}

TEST(AppLocalizationsCatalogue, ChoosesTheFormOfItsLanguage)
{
    EXPECT_EQ(lookupAppLocalizations(u"pl").menuDashboard(), QStringLiteral("Pulpit"));
    EXPECT_EQ(lookupAppLocalizations(u"ru").menuDashboard(), QStringLiteral("Обзор"));
    EXPECT_EQ(lookupAppLocalizations(u"uk").menuDashboard(), QStringLiteral("Огляд"));
}

// Region, script, separator and letter case must not matter: pl-DE still gives Polish and
// uk-Cyrl-UA Ukrainian.
TEST(AppLocalizationsLookup, UsesTheLanguageCodeAlone)
{
    struct Case {
        const char16_t* locale;
        const char* localeName;
    };
    const Case cases[] = {
        {u"pl", "pl"}, {u"pl_PL", "pl"}, {u"pl-DE", "pl"}, {u"PL", "pl"},
        {u"ru_UA", "ru"}, {u"uk", "uk"}, {u"uk-Cyrl-UA", "uk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.locale).toStdString());
        EXPECT_EQ(lookupAppLocalizations(QStringView(c.locale)).localeName(), QString::fromLatin1(c.localeName));
    }
    // Compares addresses: both ways must lead to the same catalogue object, not to an equal one.
    EXPECT_EQ(&lookupAppLocalizations(QLocale(QLocale::Ukrainian, QLocale::Ukraine)),
        &AppLocalizations::forLanguage(AppLanguage::uk));
}

TEST(AppLocalizationsLookup, OtherLanguagesRaiseAnErrorNamingTheLocale)
{
    for (const char16_t* locale : {u"en", u"en_US", u"de", u"", u"be"}) {
        try {
            (void)lookupAppLocalizations(QStringView(locale));
            // Reached only when nothing was thrown. An exception of a type not derived from
            // std::invalid_argument is not caught below and fails the test as well.
            ADD_FAILURE() << "no error for " << QString::fromUtf16(locale).toStdString();
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(QString::fromUtf16(locale).toStdString()), std::string::npos);
        }
    }
}

TEST(AppLocalizationsLookup, DeprecatedCodesAreNormalised)
{
    // The code is normalised whether or not the program supports the language: he, id and ro are
    // not among the three supported ones. in_ID also loses its region.
    EXPECT_EQ(canonicalLanguageCode(u"iw"), QStringLiteral("he"));
    EXPECT_EQ(canonicalLanguageCode(u"in_ID"), QStringLiteral("id"));
    EXPECT_EQ(canonicalLanguageCode(u"mo"), QStringLiteral("ro"));
    for (const char16_t* kept : {u"pl", u"ru", u"uk"}) {
        EXPECT_EQ(canonicalLanguageCode(QStringView(kept)), QString::fromUtf16(kept));
    }
    EXPECT_EQ(supportedAppLocales(), (QStringList{"pl", "ru", "uk"}));
}

TEST(AppLocalizationsResolve, ChosenThenSystemThenPolish)
{
    // The chosen language wins over the system's. The last case shows the difference from the
    // plain lookup: neither en nor German is supported, yet the result is Polish and no exception.
    EXPECT_EQ(resolveAppLocalizations(QStringLiteral("uk"), QLocale(QLocale::Russian)).localeName(), "uk");
    EXPECT_EQ(resolveAppLocalizations(std::nullopt, QLocale(QLocale::Russian)).localeName(), "ru");
    EXPECT_EQ(resolveAppLocalizations(std::nullopt, QLocale(QLocale::English)).localeName(), "pl");
    EXPECT_EQ(resolveAppLocalizations(QStringLiteral("en"), QLocale(QLocale::German)).localeName(), "pl");
}

// The language is state of the whole process. Switching from Russian to Polish shows that the
// second call replaces the first one's Qt translation, and leaves Polish in effect for tests that
// run later.
TEST(AppLocalizationsApply, PutsTheCatalogueAndQtTextsInEffect)
{
    applyAppLocalizations(lookupAppLocalizations(u"ru"));
    EXPECT_EQ(AppLocalizations::of().localeName(), "ru");
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    // A text of Qt's own controls comes from the embedded qtbase translation.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));

    applyAppLocalizations(lookupAppLocalizations(u"pl"));
    EXPECT_EQ(AppLocalizations::of().localeName(), "pl");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
}

TEST(TextPlaceholders, AreFilledInOnePass)
{
    // The {b} that came in as a value must stay. Replacing one name after the other would fill it
    // too and give "x and x".
    EXPECT_EQ(fillPlaceholders(u"{a} and {b}", {{u"a", QStringLiteral("{b}")}, {u"b", QStringLiteral("x")}}),
        QStringLiteral("{b} and x"));
    // A name without a value and a brace that is never closed stay as they are.
    EXPECT_EQ(fillPlaceholders(u"{missing} {a", {{u"a", QStringLiteral("1")}}), QStringLiteral("{missing} {a"));
    EXPECT_EQ(lookupAppLocalizations(u"pl").startupErrorDataFolder(QStringLiteral("C:\\{path}\\Zelbrin")),
        QStringLiteral("Dane nie zostały zmienione. Katalog danych: C:\\{path}\\Zelbrin"));
}

TEST(TextPlurals, ServicePackageItemCountFollowsTheLanguageRules)
{
    struct Case {
        const char16_t* locale;
        qint64 count;
        const char* expected;
    };
    // Polish uses the first form for 1 alone, so 21 and 101 take the last. Endings 2 to 4 take the
    // middle form except 12 to 14: 22 usługi, but 112 usług. Russian and Ukrainian also use the
    // first form for 21, but not for 11 or 111.
    const Case cases[] = {
        {u"pl", 0, "0 usług"}, {u"pl", 1, "1 usługa"}, {u"pl", 2, "2 usługi"}, {u"pl", 4, "4 usługi"},
        {u"pl", 5, "5 usług"}, {u"pl", 12, "12 usług"}, {u"pl", 14, "14 usług"}, {u"pl", 21, "21 usług"},
        {u"pl", 22, "22 usługi"}, {u"pl", 101, "101 usług"}, {u"pl", 112, "112 usług"},
        {u"ru", 1, "1 услуга"}, {u"ru", 21, "21 услуга"}, {u"ru", 11, "11 услуг"}, {u"ru", 3, "3 услуги"},
        {u"ru", 0, "0 услуг"}, {u"ru", 111, "111 услуг"}, {u"ru", 104, "104 услуги"},
        {u"uk", 21, "21 послуга"}, {u"uk", 14, "14 послуг"}, {u"uk", 2, "2 послуги"}, {u"uk", 5, "5 послуг"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.locale).toStdString() + " " + std::to_string(c.count));
        EXPECT_EQ(lookupAppLocalizations(QStringView(c.locale)).servicePackageItemCount(c.count),
            QString::fromUtf8(c.expected));
    }
}

} // namespace
