/*
 * Holds the chosen locale, read from the stored code at construction; a selection is announced
 * before it is saved.
 */
#include "features/settings/domain/language_preference.h"

SelectedLocale::SelectedLocale(Container& container, QObject* parent) : QObject(parent), container_(container)
{
    if (const auto code = container.read(languagePreferenceProvider).languageCode()) {
        state_ = QLocale(*code);
    }
}

QFuture<void> SelectedLocale::select(const QLocale& locale)
{
    state_ = locale;
    Q_EMIT changed(state_);
    // Only the language is stored: pl_PL is saved as "pl".
    LanguagePreference& preference = container_.read(languagePreferenceProvider);
    // QLocale maps deprecated subtags to their preferred language already.
    return preference.save(QLocale::languageToCode(locale.language()));
}
