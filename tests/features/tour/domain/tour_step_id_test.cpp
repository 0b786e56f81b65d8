/*
 * Checks the fixed list of tour steps: the text form of each must be unique and lead back to its
 * step, and each route must be absolute. The second test pins single values, so a changed id or
 * route fails here.
 */
#include "features/tour/domain/tour_step_id.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(TourStepId, TwentyNineStepsWithUniqueStoredIds)
{
    const QList<TourStepId>& steps = allTourSteps();
    ASSERT_EQ(steps.size(), 29);
    EXPECT_EQ(steps.first(), TourStepId::dashboardMenu);
    EXPECT_EQ(steps.last(), TourStepId::settingsAbout);
    QSet<QString> ids;
    for (const TourStepId step : steps) {
        ids.insert(tourStepIdText(step));
        EXPECT_EQ(tourStepFromIdText(tourStepIdText(step)), step);
        EXPECT_TRUE(tourStepRoute(step).startsWith('/'));
    }
    EXPECT_EQ(ids.size(), 29);
}

TEST(TourStepId, StoredFormsAndRoutes)
{
    EXPECT_EQ(tourStepIdText(TourStepId::orderRecords), "order.client");
    EXPECT_EQ(tourStepRoute(TourStepId::orderRecords), "/orders/new");
    EXPECT_EQ(tourStepIdText(TourStepId::dashboardNewOrder), "dashboard.newOrder");
    EXPECT_EQ(tourStepRoute(TourStepId::vehiclesList), "/vehicles");
    EXPECT_EQ(tourStepIdText(TourStepId::reportsGrouping), "reports.grouping");
    // The text of orderRecords is "order.client", so the form its name suggests must find no step.
    EXPECT_EQ(tourStepFromIdText("order.records"), std::nullopt);
}

}  // namespace
