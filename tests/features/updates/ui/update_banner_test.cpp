/*
 * Checks the update banner inside the program's own router, with the services behind it replaced
 * by fakes. A find is produced by giving the fake source a version and running a check to its end,
 * after which the banner has to appear, take its space from the page, and lead to the about tab.
 * The fakes are bound to the container before the router is created from it.
 */
#include "features/updates/ui/update_banner.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "features/settings/domain/settings_tab.h"
#include "features/updates/domain/update_notifier.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QToolButton>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class UpdateBannerTest : public testing::Test {
protected:
    UpdateBannerTest()
    {
        fakes.profile->answerEveryLoadWith(QStringLiteral("Warsztat"));
        router = createAppRouter(WorkspaceReady{}, container);
        router->view()->resize(1100, 700);
        router->view()->show();
    }
    // The router and its widgets go while the container and the fakes they use still exist.
    ~UpdateBannerTest() override { router.reset(); }

    UpdateBanner* banner() const { return router->view()->findChild<UpdateBanner*>(); }
    void find(const QString& version)
    {
        fakes.updates->answerEveryFetchWith(AppVersion{version, 1});
        awaitFuture(container.read(updateProvider).check());
    }

    Container container;
    FrameFakes fakes{container};
    std::unique_ptr<AppRouter> router;
};

TEST_F(UpdateBannerTest, HiddenItTakesNoSpaceAndClosedItStaysClosed)
{
    ASSERT_NE(banner(), nullptr);
    // isHidden looks at the widget's own flag, so it cannot pass merely because a parent is not
    // shown.
    EXPECT_TRUE(banner()->isHidden());
    QWidget* content = router->navigationShell();
    QCoreApplication::processEvents();
    const int before = content->height();

    find(QStringLiteral("1.5.0"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(banner()->isVisible());
    EXPECT_EQ(banner()->message(), QStringLiteral("Dostępna jest nowa wersja 1.5.0-1."));
    // The banner's space is taken from the content below it. The new layout may need more than one
    // round of events, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return content->height() < before; }));

    QTest::mouseClick(banner()->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(banner()->isHidden());
    find(QStringLiteral("1.6.0"));
    // Closing holds for a later version as well, not only for the one that was shown.
    EXPECT_TRUE(banner()->isHidden());
    EXPECT_TRUE(waitUntil([&] { return content->height() == before; })) << content->height() << " " << before;
}

TEST_F(UpdateBannerTest, DetailsOpenTheAboutTabFromAnySection)
{
    find(QStringLiteral("1.5.0"));
    container.read(settingsTabProvider).setState(SettingsTab::documents);
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::settings)));
    // Starting from the settings themselves the location does not change, so only the tab can show
    // that the click worked. It is set to another tab before each click for that reason.
    for (const QString& section : {AppRoutes::orders, AppRoutes::settings}) {
        SCOPED_TRACE(section.toStdString());
        ASSERT_TRUE(awaitFuture(router->go(section)));
        container.read(settingsTabProvider).setState(SettingsTab::company);
        QTest::mouseClick(banner()->detailsButton(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return router->location() == AppRoutes::settings; }));
        EXPECT_EQ(container.read(settingsTabProvider).state(), SettingsTab::about);
    }
}

}  // namespace
