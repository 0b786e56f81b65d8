/*
 * Compares the tour's card texts with the rest of the program's catalogues in Polish, Russian and
 * Ukrainian. Each test asks tourStepText for a step in one language and checks the section, title
 * or body it gets back: that they are filled in, that chosen ones read as expected, and that
 * button and filter names in a body match the labels the screens take from the same catalogue. A
 * label changed in one place but not in the card's text therefore fails here.
 */
#include "features/tour/ui/tour_step_text.h"

#include "features/orders/ui/orders_page.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

#include <vector>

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
            // The text is built anew for each pair of language and step, and the failure message
            // carries both, so a gap in one catalogue can be found directly.
            const TourStepText text = tourStepText(texts(code), step);
            EXPECT_FALSE(text.section.isEmpty() || text.title.isEmpty() || text.body.isEmpty())
                << code << " " << tourStepIdText(step).toStdString();
            // Apostrophes are typographic, as in the rest of the program's Ukrainian.
            EXPECT_FALSE(text.body.contains(QLatin1Char('\''))) << code << " " << tourStepIdText(step).toStdString();
        }
        // A menu step introduces a whole section, so its title has to repeat the section name; in
        // Russian the dashboard's menu step has "Обзор" for both.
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

// A body names a button by the label that button carries in the same language.
TEST(TourStepText, QuotedButtonNamesAreTheButtonsOwnLabels)
{
    struct Case {
        TourStepId step;
        // A pointer to the label's getter rather than its text, so that one table of cases serves
        // each catalogue in turn.
        QString (AppLocalizations::*label)() const;
    };
    // orderSave stands here twice because its body has to quote two different labels.
    const std::vector<Case> cases{
        {TourStepId::orderItems, &AppLocalizations::orderAddPackage},
        {TourStepId::orderSave, &AppLocalizations::orderPrint},
        {TourStepId::orderSave, &AppLocalizations::orderFinish},
        {TourStepId::settingsAbout, &AppLocalizations::tourButton},
    };
    const std::vector<std::pair<const char*, std::pair<QString, QString>>> quotes{
        {"pl", {QStringLiteral("„"), QStringLiteral("”")}},
        {"ru", {QStringLiteral("«"), QStringLiteral("»")}},
        {"uk", {QStringLiteral("«"), QStringLiteral("»")}},
    };
    for (const auto& [code, marks] : quotes) {
        for (const Case& c : cases) {
            // The label is searched for together with its quotation marks: in Polish the text must
            // hold „label”, so the same words unquoted, or in the marks of another language, do
            // not pass.
            const QString quoted = marks.first + (texts(code).*c.label)() + marks.second;
            EXPECT_TRUE(tourStepText(texts(code), c.step).body.contains(quoted))
                << code << " " << tourStepIdText(c.step).toStdString() << " " << quoted.toStdString();
        }
        // The details step is titled as the switch it highlights.
        EXPECT_EQ(tourStepText(texts(code), TourStepId::orderDetails).title, texts(code).orderDetailsSwitch()) << code;
    }
}

// The status filter's card names every choice the orders page shows, with statuses and without.
TEST(TourStepText, TheStatusFilterTextNamesEachChoiceOfTheScreen)
{
    for (const char* code : {"pl", "ru", "uk"}) {
        for (const bool statuses : {true, false}) {
            const QString body = tourStepText(texts(code), TourStepId::ordersFilter, statuses).body;
            // The same flag goes to the body, the list of filters and the labels, since all three
            // are asked for a given mode; mixing modes would compare a card with choices its
            // screen does not offer.
            for (const OrdersPage::StatusFilter filter : OrdersPage::offeredFilters(statuses)) {
                const QString label = OrdersPage::filterLabel(texts(code), filter, statuses);
                // Case is ignored so that a label written in lower case in the middle of a
                // sentence still counts.
                EXPECT_TRUE(body.contains(label, Qt::CaseInsensitive))
                    << code << (statuses ? " with" : " without") << " statuses: " << label.toStdString();
            }
        }
    }
}

}  // namespace
