/*
 * Checks the frame around the pages: which menu it shows, what opening a section does, and the
 * workspace name and bottom menu widths. The fixture builds a small route tree of plain named
 * widgets around a real AppShell and AppRouter, so a test can tell a page by its object name or by
 * its pointer. The form route uses a page that asks before it is left and waits for the test's
 * answer. The last two tests need no router and work on the widget or function directly.
 */
#include "app/app_shell.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/router.h"
#include "app/workspace_info.h"
#include "core/app_failure.h"
#include "features/orders/domain/unsaved_order_form.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QPromise>

#include <gtest/gtest.h>

namespace {

// Section numbers double as branch indexes, so the fixture's tree has to list its branches in the
// order of the enum.
constexpr int orders = static_cast<int>(AppSection::orders);
constexpr int settings = static_cast<int>(AppSection::settings);

// A route whose page is an empty widget named after the path as given: a child made with "detail"
// is named "detail", not by its full location.
Route named(const QString& path, std::vector<Route> children = {})
{
    return Route{path,
                 [path](const RouteState&) {
                     auto* page = new QWidget();
                     page->setObjectName(path);
                     return page;
                 },
                 {},
                 std::move(children)};
}

class AppShellTest : public testing::Test {
protected:
    explicit AppShellTest(Appearance appearance = {}) : fakes(container, appearance)
    {
        // Set before the shell exists, so that no test has to answer the load of the name itself.
        fakes.profile->answerEveryLoadWith(QStringLiteral("Auto Serwis Nowak"));
        RouteTree tree;
        Route form{QStringLiteral("form"), [](const RouteState&) { return new GuardedPage(); }, {}, {}};
        tree.shell.branches = {named(AppRoutes::dashboard),
                               named(AppRoutes::orders, {named(QStringLiteral("print")), form}),
                               named(AppRoutes::clients, {named(QStringLiteral("detail"))}),
                               named(AppRoutes::vehicles),
                               named(AppRoutes::reports),
                               named(AppRoutes::settings)};
        // Dereferences router when it runs, so it must not run before the assignment from
        // make_unique below has finished.
        tree.shell.builder = [this](NavigationShell& navigation) -> QWidget* {
            shell = new AppShell(container, navigation, *router);
            return shell;
        };
        tree.initialLocation = AppRoutes::dashboard;
        router = std::make_unique<AppRouter>(std::move(tree));
        router->view()->resize(1200, 700);
        // A hidden widget gets its resize event only once it is shown, and the menu test relies on
        // resizes taking effect at once.
        router->view()->show();
    }

    QString page() const { return router->currentPage()->objectName(); }
    bool go(const QString& location) { return awaitFuture(router->go(location)); }

    // The order matters: the fakes are constructed from the container, and the router, declared
    // last, is destroyed first, while what its pages use still exists.
    Container container;
    FrameFakes fakes;
    QPointer<AppShell> shell;
    std::unique_ptr<AppRouter> router;
};

TEST_F(AppShellTest, MenuFollowsWidthAndPlacement)
{
    struct Case {
        int width;
        NavigationPlacement placement;
        const char* menu;
    };
    // Each limit is tested one below and at its value: 600 ends the bottom menu for both
    // placements, then the compact menu gives way at 1000 for the top placement and already at 840
    // for the side one.
    const Case cases[]{
        {599, NavigationPlacement::top, "bottom-menu"},   {599, NavigationPlacement::side, "bottom-menu"},
        {600, NavigationPlacement::top, "compact-menu"},  {999, NavigationPlacement::top, "compact-menu"},
        {1000, NavigationPlacement::top, "top-menu"},     {600, NavigationPlacement::side, "compact-menu"},
        {839, NavigationPlacement::side, "compact-menu"}, {840, NavigationPlacement::side, "side-menu"},
        {1000, NavigationPlacement::side, "side-menu"},
    };
    auto& appearance = container.read(appearanceProvider);
    QPointer<QWidget> dashboard = router->currentPage();
    for (const Case& c : cases) {
        static_cast<void>(appearance.select(appearance.state().copyWith(std::nullopt, c.placement)));
        // Nothing waits after this, so the menu must have changed by the time resize() returns.
        // The shell is asked for its menu anew each turn because another widget may have taken its
        // place.
        router->view()->resize(c.width, 700);
        ASSERT_NE(shell->menu(), nullptr);
        EXPECT_EQ(shell->menu()->objectName(), QString::fromLatin1(c.menu)) << c.width;
        EXPECT_EQ(shell->menu()->current(), 0);
    }
    EXPECT_EQ(router->currentPage(), dashboard.data()) << "a new menu must not rebuild the pages";
}

TEST_F(AppShellTest, OtherSectionComesBackAsItWasLeftAndTheCurrentOneStartsOver)
{
    ASSERT_TRUE(go(QStringLiteral("/clients/detail")));
    QPointer<QWidget> detail = router->currentPage();

    shell->openSection(settings);
    EXPECT_EQ(page(), AppRoutes::settings);
    // Index 2 is the clients branch, third in the fixture's tree.
    shell->openSection(2);
    EXPECT_EQ(router->currentPage(), detail.data());
    EXPECT_EQ(shell->menu()->current(), 2);

    // The section is already current, so this time its stack goes back to the root page.
    shell->openSection(2);
    EXPECT_EQ(page(), AppRoutes::clients);
    EXPECT_EQ(router->location(), AppRoutes::clients);
}

TEST_F(AppShellTest, OrdersSectionReturnsToTheUnfilteredListWithoutUnsavedChanges)
{
    // A child page and a filtered list, each left once from within the section and once by way of
    // settings. Unlike clients, orders does not come back as it was left.
    for (const QString& from : {QStringLiteral("/orders/print"), QStringLiteral("/orders?clientId=c1")}) {
        ASSERT_TRUE(go(from));
        shell->openSection(orders);
        EXPECT_EQ(router->location(), AppRoutes::orders) << from.toStdString();

        ASSERT_TRUE(go(from));
        shell->openSection(settings);
        shell->openSection(orders);
        EXPECT_EQ(router->location(), AppRoutes::orders) << from.toStdString();
    }
}

TEST_F(AppShellTest, OrdersSectionAsksTheFormThatHoldsUnsavedChanges)
{
    ASSERT_TRUE(go(QStringLiteral("/orders/form")));
    auto* form = dynamic_cast<GuardedPage*>(router->currentPage());
    ASSERT_NE(form, nullptr);
    // Without this flag the section would return to the plain list without asking, as in the test
    // above.
    container.read(unsavedOrderFormProvider).setState(true);
    shell->openSection(settings);

    shell->openSection(orders);
    EXPECT_EQ(router->currentPage(), form) << "the form is shown while it asks";
    ASSERT_TRUE(waitUntil([&] { return form->asked == 1; }));
    form->answer(false);
    // The condition is never true, so this just lets events run up to the limit: a navigation that
    // wrongly followed the refusal would show by then.
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(router->currentPage(), form);

    shell->openSection(orders);
    // A second question proves that the refusal ended the first attempt and did not block later
    // ones.
    ASSERT_TRUE(waitUntil([&] { return form->asked == 2; }));
    form->answer(true);
    EXPECT_TRUE(waitUntil([&] { return router->location() == AppRoutes::orders; }));
}

TEST(WorkspaceInfo, ShowsNothingWhileLoadingThenTheNameAndKeepsItWhileReloading)
{
    Container container;
    FrameFakes fakes(container);
    WorkspaceInfo info(container, Qt::AlignLeft);
    EXPECT_TRUE(info.shownText().isEmpty());

    fakes.profile->answer(QStringLiteral("Warsztat Kowalski"));
    ASSERT_TRUE(waitUntil([&] { return info.shownText() == QStringLiteral("Warsztat Kowalski"); }));

    // Starts another load; the old name must stay while no answer has come, so the next check does
    // not wait.
    container.read(workspaceProfileProvider).invalidate();
    EXPECT_EQ(info.shownText(), QStringLiteral("Warsztat Kowalski"));
    fakes.profile->answer(QStringLiteral("Warsztat Nowak"));
    EXPECT_TRUE(waitUntil([&] { return info.shownText() == QStringLiteral("Warsztat Nowak"); }));

    // A failed reload, unlike a pending one, does replace the name with the message.
    container.read(workspaceProfileProvider).invalidate();
    fakes.profile->fail(StorageFailure(QStringLiteral("boom")));
    EXPECT_TRUE(waitUntil(
        [&] { return info.shownText() == QString::fromUtf8("Nie udało się wczytać danych warsztatu."); }));
}

TEST(BottomMenu, LongerLabelsGetWiderEntriesAndNoneIsBelow44)
{
    EXPECT_EQ(bottomMenuItemFlex(QString()), 44);
    EXPECT_EQ(bottomMenuItemFlex(QStringLiteral("Pulpit")), 44);
    // The labels have 12 and 10 letters, and both must lie above the minimum of 44, which even an
    // empty label gets.
    EXPECT_GT(bottomMenuItemFlex(QString::fromUtf8("Налаштування")), bottomMenuItemFlex(QStringLiteral("Ustawienia")));
    EXPECT_GT(bottomMenuItemFlex(QStringLiteral("Ustawienia")), 44);
}

}  // namespace
