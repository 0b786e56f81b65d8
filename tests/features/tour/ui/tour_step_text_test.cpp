#include "features/tour/ui/tour_step_text.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace {

const AppLocalizations& texts(const char* code)
{
    return lookupAppLocalizations(QString::fromLatin1(code));
}

TEST(TourStepText, EveryStepHasItsThreeTextsInEveryLanguage)
{
    const TourStepId menus[] = {TourStepId::dashboardMenu, TourStepId::ordersMenu, TourStepId::clientsMenu,
                                TourStepId::vehiclesMenu, TourStepId::reportsMenu, TourStepId::settingsMenu};
    for (const char* code : {"pl", "ru", "uk"}) {
        for (const TourStepId step : allTourSteps()) {
            const TourStepText text = tourStepText(texts(code), step);
            EXPECT_FALSE(text.section.isEmpty() || text.title.isEmpty() || text.body.isEmpty())
                << code << " " << tourStepIdText(step).toStdString();
            // Apostrophes are typographic, as in the rest of the program's Ukrainian.
            EXPECT_FALSE(text.body.contains(QLatin1Char('\''))) << code << " " << tourStepIdText(step).toStdString();
        }
        for (const TourStepId menu : menus) {
            const TourStepText text = tourStepText(texts(code), menu);
            EXPECT_EQ(text.title, text.section) << code;
        }
    }
}

TEST(TourStepText, ChosenTextsOfThePolishAndRussianCatalogues)
{
    EXPECT_EQ(tourStepText(texts("pl"), TourStepId::orderDetails).title, QStringLiteral("Szczegóły"));
    EXPECT_EQ(tourStepText(texts("pl"), TourStepId::dashboardMenu).section, QStringLiteral("Pulpit"));
    const TourStepText russian = tourStepText(texts("ru"), TourStepId::dashboardMenu);
    EXPECT_EQ(russian.section, QStringLiteral("Обзор"));
    EXPECT_EQ(russian.title, QStringLiteral("Обзор"));
    EXPECT_EQ(tourStepText(texts("uk"), TourStepId::dashboardMonth).section, QStringLiteral("Огляд"));
    EXPECT_EQ(tourStepText(texts("uk"), TourStepId::settingsCompany).title, QStringLiteral("Дані СТО"));
}

}  // namespace
