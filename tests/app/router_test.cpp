/*
 * Drives a router over a small tree of routes and checks which pages exist, which one is current
 * and when a page may stop a navigation. Three branches live in a shell and keep stacks of their
 * own, while one route stands outside it and takes its place. Pages carry their route's path as
 * object name, so a test can tell which page is shown, and pointers are compared where the very
 * same page must survive. Navigation by go, replace and maybePop answers through a future, so a
 * test either waits for it or first gives the answer that a guarded page owes.
 */
#include "app/router.h"

#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

QWidget* named(const QString& name)
{
    auto* page = new QWidget();
    page->setObjectName(name);
    return page;
}

// The path is captured by value, since the builder runs long after this function has returned.
Route leaf(const QString& path, std::vector<Route> children = {})
{
    return Route{path, [path](const RouteState&) { return named(path); }, {}, std::move(children)};
}

// Child paths are relative to their parent: "x" under "/a" is reached as "/a/x". "/full" lies
// beside the shell, not in one of its branches.
RouteTree testTree()
{
    // This page holds back a navigation that would drop it until the test answers.
    Route guarded{QStringLiteral("edit"), [](const RouteState&) { return new GuardedPage(); }, {}, {}};
    RouteTree tree;
    tree.shell.branches = {leaf(QStringLiteral("/a"), {leaf(QStringLiteral("x")), guarded}),
                           leaf(QStringLiteral("/b")), leaf(QStringLiteral("/c"))};
    tree.routes = {leaf(QStringLiteral("/full"))};
    tree.initialLocation = QStringLiteral("/a");
    return tree;
}

class RouterTest : public testing::Test {
protected:
    // The router member is already built when this body runs. The view is requested for the call
    // itself, and the cast drops the result on purpose.
    RouterTest() { static_cast<void>(router.view()); }

    // Waits for the outcome, so it does not suit a navigation that asks a guarded page: the answer
    // could not be given until this had returned.
    bool go(const QString& location) { return awaitFuture(router.go(location)); }
    // There is no shell while a full-screen route is shown, so this must not be called then.
    NavigationShell& shell() { return *router.navigationShell(); }

    AppRouter router{testTree()};
};

TEST_F(RouterTest, BuildsBranchesOnlyWhenFirstShown)
{
    EXPECT_EQ(router.location(), QStringLiteral("/a"));
    ASSERT_NE(shell().navigator(0), nullptr);
    EXPECT_EQ(shell().navigator(1), nullptr);
    EXPECT_EQ(shell().navigator(2), nullptr);

    shell().goBranch(1);
    EXPECT_EQ(router.location(), QStringLiteral("/b"));
    EXPECT_NE(shell().navigator(1), nullptr);
    EXPECT_EQ(shell().navigator(2), nullptr);
}

TEST_F(RouterTest, UnknownLocationsChangeNothing)
{
    QWidget* before = router.currentPage();
    // In turn: no such route, a trailing slash, wrong case, one level too deep, no leading slash,
    // and empty.
    for (const char* location : {"/nowhere", "/a/", "/A", "/a/x/y", "a", ""}) {
        EXPECT_FALSE(go(QString::fromLatin1(location))) << location;
        EXPECT_EQ(router.location(), QStringLiteral("/a"));
        EXPECT_EQ(router.currentPage(), before);
    }
}

TEST_F(RouterTest, BranchThatIsNotCurrentKeepsItsStack)
{
    ASSERT_TRUE(go(QStringLiteral("/a/x")));
    const QList<QWidget*> stack = shell().navigator(0)->pages();
    // Going to a nested location puts its parent's page below it, so the stack holds "/a" and
    // "/a/x".
    ASSERT_EQ(stack.size(), 2);

    shell().goBranch(2);
    EXPECT_EQ(router.currentPage()->objectName(), QStringLiteral("/c"));
    shell().goBranch(0);
    // The lists hold pointers, so equality means that the pages were kept and not built again.
    EXPECT_EQ(shell().navigator(0)->pages(), stack);
    EXPECT_EQ(router.location(), QStringLiteral("/a/x"));

    // Chosen again while current: back to its first page, the same object as before.
    shell().goBranch(0, true);
    EXPECT_EQ(shell().navigator(0)->pages(), QList<QWidget*>{stack.first()});
    EXPECT_EQ(router.location(), QStringLiteral("/a"));
}

// The depth goes from 1 to 3, as pushing the current location again adds another page. A pop makes
// it 2, replace swaps the top page and keeps 2, and the next pop leaves the first page.
TEST_F(RouterTest, PushPopAndReplaceWorkOnTheBranchStack)
{
    ASSERT_TRUE(router.push(QStringLiteral("/a/x")));
    ASSERT_TRUE(router.push(QStringLiteral("/a/x")));
    EXPECT_EQ(shell().navigator(0)->depth(), 3);
    router.pop();
    EXPECT_EQ(shell().navigator(0)->depth(), 2);
    EXPECT_TRUE(awaitFuture(router.replace(QStringLiteral("/a"))));
    EXPECT_EQ(shell().navigator(0)->depth(), 2);
    EXPECT_EQ(router.currentPage()->objectName(), QStringLiteral("/a"));
    router.pop();
    router.pop();  // the first page stays
    EXPECT_EQ(shell().navigator(0)->depth(), 1);
    // With nothing left to pop the future still finishes, with false.
    EXPECT_FALSE(awaitFuture(router.maybePop()));
}

TEST_F(RouterTest, PageThatWouldBeDroppedIsAskedFirst)
{
    ASSERT_TRUE(go(QStringLiteral("/a/edit")));
    auto* page = dynamic_cast<GuardedPage*>(router.currentPage());
    ASSERT_NE(page, nullptr);

    // Another branch keeps the page: nothing to ask.
    ASSERT_TRUE(go(QStringLiteral("/b")));
    EXPECT_EQ(page->asked, 0);
    shell().goBranch(0);

    struct Step {
        std::function<QFuture<bool>()> navigate;
        bool allow;
    };
    // Each step starts from "/a/edit", which holds because a refusal leaves the page in place. The
    // allowing step has to be last, since it removes the page that the others ask.
    const std::vector<Step> steps{
        {[&] { return router.go(QStringLiteral("/a/x")); }, false},
        {[&] { return router.maybePop(); }, false},
        {[&] { return router.replace(QStringLiteral("/a/x")); }, false},
        {[&] { return router.go(QStringLiteral("/full")); }, false},
        {[&] { return router.maybePop(); }, true},
    };
    int asked = 0;
    for (const Step& step : steps) {
        QFuture<bool> result = step.navigate();
        // The count must rise by exactly one per step, so a page asked twice or not at all fails
        // here.
        ASSERT_TRUE(waitUntil([&] { return page->asked == asked + 1; }));
        ++asked;
        // The future is still open at this point; neither the location nor the page may change
        // until the answer.
        EXPECT_EQ(router.location(), QStringLiteral("/a/edit")) << "changed before the page answered";
        page->answer(step.allow);
        EXPECT_EQ(awaitFuture(result), step.allow);
        if (!step.allow) {
            EXPECT_EQ(router.currentPage(), page);
        }
    }
    EXPECT_EQ(router.location(), QStringLiteral("/a"));
}

// Back from a page pushed over it (the print page over the order), the focus is where it was, not on
// the window's first control, the top menu.
TEST_F(RouterTest, FocusComesBackToWhereItWasInThePageBelow)
{
    struct Case {
        const char* name;
        std::function<void(AppRouter&)> back;
    };
    const Case cases[] = {
        {"pop", [](AppRouter& r) { r.pop(); }},
        {"go", [](AppRouter& r) { EXPECT_TRUE(awaitFuture(r.go(QStringLiteral("/a")))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh router for each way back, so that the second does not start from what the first
        // left. The window is declared after it and therefore destroyed first, while the router
        // still exists.
        AppRouter local{testTree()};
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* menu = new QPushButton(QStringLiteral("Pulpit"), &window);
        layout->addWidget(menu);
        layout->addWidget(local.view());
        window.show();
        QApplication::setActiveWindow(&window);
        // A widget has the focus only in an active window, so the checks below would mean nothing
        // before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* page = local.currentPage();
        auto* pageLayout = new QVBoxLayout(page);
        // The field comes before the button, so focus that merely lands on the page's first
        // control fails the test as well.
        pageLayout->addWidget(new QLineEdit(page));
        auto* print = new QPushButton(QStringLiteral("Drukuj"), page);
        pageLayout->addWidget(print);
        QApplication::processEvents();
        print->setFocus();
        ASSERT_TRUE(print->hasFocus());

        ASSERT_TRUE(local.push(QStringLiteral("/a/x")));
        QApplication::processEvents();
        c.back(local);
        QApplication::processEvents();
        EXPECT_EQ(local.currentPage(), page);
        EXPECT_TRUE(print->hasFocus());
        EXPECT_FALSE(menu->hasFocus());
    }
}

TEST_F(RouterTest, FullScreenRouteReplacesTheShell)
{
    ASSERT_TRUE(go(QStringLiteral("/full")));
    EXPECT_EQ(router.navigationShell(), nullptr);
    EXPECT_EQ(router.currentPage()->objectName(), QStringLiteral("/full"));
    ASSERT_TRUE(go(QStringLiteral("/b")));
    EXPECT_EQ(router.currentPage()->objectName(), QStringLiteral("/b"));
    // The full-screen page must be gone from the view's widget tree, not just hidden behind the
    // shell.
    EXPECT_EQ(router.view()->findChildren<QWidget*>(QStringLiteral("/full")).size(), 0);
}

}  // namespace
