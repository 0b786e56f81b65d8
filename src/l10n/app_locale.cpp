/*
 * Chooses the application's language and puts it into effect. A supported explicit choice wins,
 * then a supported system language, then Polish. Applying it updates the stored language, the
 * default QLocale and Qt's own translations.
 */
#include "l10n/app_locale.h"

#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTranslator>

#include <atomic>

namespace {

std::atomic<AppLanguage> languageInEffect{AppLanguage::pl};

QPointer<QTranslator>& installedTranslator()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

const AppLocalizations& resolveAppLocalizations(
    const std::optional<QString>& chosenLanguage, const QLocale& system)
{
    if (chosenLanguage && isSupportedAppLocale(*chosenLanguage)) {
        return lookupAppLocalizations(*chosenLanguage);
    }
    const QString systemCode = QLocale::languageToCode(system.language());
    if (isSupportedAppLocale(systemCode)) {
        return lookupAppLocalizations(systemCode);
    }
    return AppLocalizations::forLanguage(AppLanguage::pl);
}

void applyAppLocalizations(const AppLocalizations& localizations)
{
    // Set before any translator changes, so that a screen reacting to the language event already
    // reads the new language.
    languageInEffect = localizations.language();
    QLocale::setDefault(QLocale(localizations.localeName()));

    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    QPointer<QTranslator>& current = installedTranslator();
    // The translator is a child of the application, so this pointer clears itself when the
    // application is destroyed.
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
    }
    auto* translator = new QTranslator(application);
    if (translator->load(QStringLiteral(":/translations/qtbase_%1.qm").arg(localizations.localeName()))) {
        // Installing sends the language change event itself, which is why only the other branch
        // sends one by hand.
        QCoreApplication::installTranslator(translator);
        current = translator;
    } else {
        delete translator;
        // Still tell every screen to re-read its texts.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(application, &change);
    }
}

AppLanguage appLanguageInEffect()
{
    return languageInEffect;
}
