#pragma once

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Runs a check in each of the program's languages at each window width, traced as "ru at 1280",
// and goes back to Polish after it. A fatal failure ends the run.
template <class Check>
void forEachLanguageAndWidth(std::initializer_list<int> widths, Check&& check)
{
    for (const AppLanguage language : {AppLanguage::pl, AppLanguage::ru, AppLanguage::uk}) {
        const AppLocalizations& texts = AppLocalizations::forLanguage(language);
        applyAppLocalizations(texts);
        for (const int width : widths) {
            SCOPED_TRACE(testing::Message() << texts.localeName().toStdString() << " at " << width);
            check(texts, width);
            if (testing::Test::HasFatalFailure()) {
                break;
            }
        }
        if (testing::Test::HasFatalFailure()) {
            break;
        }
    }
    applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::pl));
}
