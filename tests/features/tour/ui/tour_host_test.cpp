// The tour over the real stores in a temporary encrypted workspace, inside the real shell, with
// pages that carry every step's marker.
#include "features/tour/ui/tour_host.h"

#include "app/app_routes.h"
#include "app/app_shell.h"
#include "app/location.h"
#include "app/router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "app_startup.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "core/container.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/qt_file_dialogs.h"
#include "core/widgets/widget_test_window.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/tour/domain/tour_progress_repository.h"
#include "features/tour/ui/tour_card.h"
#include "features/tour/ui/tour_overlay.h"
#include "features/tour/ui/tour_step.h"
#include "support/fake_database_key_store.h"
#include "support/wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

namespace {

// A page with one button per marker of its route; markers listed in `narrowHidden` leave the
// layout below 700 px, as a screen leaves out an element in a narrow window.
class MarkedPage final : public QWidget {
public:
    // The steps decide which markers the page carries, while narrowHidden may also name steps of
    // other pages. Each button is named "target_" plus the step's id, and the line edit
    // "pageField", so that tests can find them from the window.
    MarkedPage(const QList<TourStepId>& steps, QSet<TourStepId> narrowHidden) : narrowHidden_(std::move(narrowHidden))
    {
        auto* column = new QVBoxLayout(this);
        for (const TourStepId step : steps) {
            auto* button = new QPushButton(tourStepIdText(step));
            button->setObjectName(QStringLiteral("target_") + tourStepIdText(step));
            auto* marker = new TourStep(step, button);
            markers_[step] = marker;
            column->addWidget(marker);
        }
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("pageField"));
        column->addWidget(field);
        column->addStretch(1);
    }

protected:
    // Hiding the marker, not the button inside it, takes the whole entry out of the layout. A
    // width of exactly 700 still counts as wide.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        for (const TourStepId step : narrowHidden_) {
            // Every page receives the same hidden set, so a step this page has no marker for is
            // passed over here.
            if (const auto found = markers_.find(step); found != markers_.end()) {
                found->second->setVisible(width() >= 700);
            }
        }
    }

private:
    QSet<TourStepId> narrowHidden_;
    std::map<TourStepId, TourStep*> markers_;
};

// Routes are compared whole, so the steps of "/orders/new" do not land on the "/orders" page. The
// result keeps the order of the tour.
QList<TourStepId> stepsOfRoute(const QString& route)
{
    QList<TourStepId> steps;
    for (const TourStepId step : allTourSteps()) {
        // The menu steps are carried by the shell's own menus.
        if (tourStepRoute(step) == route && !tourStepIdText(step).endsWith(QStringLiteral(".menu"))) {
            steps.append(step);
        }
    }
    return steps;
}

// The program's store and the tour's memory, as the program binds them.
struct App {
    // Pass true for createWorkspace on the first run over a folder and false when a later App
    // reuses the same workspaces. The providers are bound before the container is read for the
    // setup, and each future is awaited, so the object is ready for use when the constructor
    // returns.
    App(std::shared_ptr<LocalWorkspaces> workspaces, const QString& folder, bool createWorkspace)
    {
        const AppVersion version{QStringLiteral("0.1.0"), 7};
        bindStartupProviders(container, StartupObjects{workspaces, awaitFuture(LocalPreferences::load(folder)), version,
                                            std::make_shared<RemoteAppUpdates>(version, latestUrlFor()),
                                            std::make_shared<QtFileDialogs>()});
        bindTourStart(container);
        if (createWorkspace) {
            WorkspaceProfile profile;
            profile.userName = QStringLiteral("Jan");
            profile.companyName = QStringLiteral("Auto Serwis");
            awaitFuture(container.read(workspaceSetupProvider).createWorkspace(profile));
        }
    }

    Container container;
};

// Each test gets its own temporary folder with a fresh workspace, so no step counts as seen at the
// start. A test sets extraMarkers and narrowHidden if it needs them, calls build(), and then waits
// with highlighted() before it touches the card.
class TourHostTest : public testing::Test {
protected:
    TourHostTest()
        : workspaces(std::make_shared<LocalWorkspaces>(
              folder.path(), std::make_shared<FakeDatabaseKeyStore>(), BackupKdfParameters{19456, 2}))
    {
        // The program's fonts and theme, as after any test that builds the whole window: the
        // card's buttons and lines take their real sizes.
        registerAppFonts();
        applyAppTheme(AppThemeName::graphite);
        app = std::make_unique<App>(workspaces, folder.path(), true);
    }

    // The window goes first because it holds the router's view and the shell, which use the router
    // and the container. The workspaces are closed and awaited here, before the members are
    // destroyed and the folder is removed from disk.
    ~TourHostTest() override
    {
        window.reset();
        router.reset();
        awaitFuture(workspaces->close());
    }

    // The shell over the test pages; the tour starts by itself after the first show.
    void build(QSize size = {1280, 720}, QString initial = AppRoutes::dashboard)
    {
        // A second build() must drop the old widgets before the router they refer to, hence the
        // window before the router.
        window.reset();
        router.reset();
        RouteTree tree;
        tree.initialLocation = std::move(initial);
        // The inner lambda outlives build(), so it holds the route by value and the fixture by
        // pointer. It reads extraMarkers and narrowHidden when the page is built, so a change made
        // afterwards does not reach a page that already exists.
        const auto page = [this](const QString& route) {
            return [this, route](const RouteState&) -> QWidget* {
                QList<TourStepId> steps = stepsOfRoute(route);
                steps.append(extraMarkers.value(route));
                auto* built = new MarkedPage(steps, narrowHidden);
                // The name is "page" plus the route, for example the dashboard's route after
                // "page", which lets a test tell one page's markers from another's.
                built->setObjectName(QStringLiteral("page") + route);
                return built;
            };
        };
        const auto route = [&page](const QString& path, std::vector<Route> children = {}) {
            return Route{path, page(path), {}, std::move(children)};
        };
        tree.shell.branches.push_back(route(AppRoutes::dashboard));
        // The child's path is relative to its parent, while its page is given the full route,
        // because the steps are matched by the full one.
        tree.shell.branches.push_back(route(AppRoutes::orders, {Route{QStringLiteral("new"), page(AppRoutes::newOrder), {}, {}}}));
        tree.shell.branches.push_back(route(AppRoutes::clients));
        tree.shell.branches.push_back(route(AppRoutes::vehicles));
        tree.shell.branches.push_back(route(AppRoutes::reports));
        tree.shell.branches.push_back(route(AppRoutes::settings));
        // The lambda dereferences router when it runs, not when it is stored, so it must not be
        // called before the assignment below has finished.
        tree.shell.builder = [this](NavigationShell& shell) -> QWidget* {
            return new TourHost(app->container, *router, new AppShell(app->container, shell, *router));
        };
        router = std::make_unique<AppRouter>(std::move(tree));
        // The window is already on screen when the router's view is added, so events are processed
        // afterwards to let the layout give the pages their real sizes.
        window = shownWindow(size);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->view());
        QApplication::processEvents();
    }

    // Acts as a restart of the program: the controller and its state are new, and what was stored
    // in the workspace remains. Window and router are gone afterwards, so build() has to follow
    // before host(), card() or path() is used.
    void rebuildApp()
    {
        window.reset();
        router.reset();
        app = std::make_unique<App>(workspaces, folder.path(), false);
    }

    // These lookups are made afresh at each call, so they stay right after rebuildApp() and
    // build(). Those that go through the window or the router need build() to have run.
    [[nodiscard]] TourController& tour() const { return app->container.read(tourProvider); }
    [[nodiscard]] TourHost* host() const { return window->findChild<TourHost*>(); }
    [[nodiscard]] TourOverlay* overlay() const { return host()->overlay(); }
    [[nodiscard]] TourCard* card() const { return overlay()->card(); }
    [[nodiscard]] QString path() const { return Location::parse(router->location()).path; }

    // Reads the repository rather than the controller, so it shows what a later start would find.
    [[nodiscard]] QSet<QString> stored()
    {
        return awaitFuture(app->container.read(tourProgressRepositoryProvider).loadSeen());
    }

    // Waits until the step's card stands over the step's marker.
    [[nodiscard]] bool highlighted(TourStepId step)
    {
        // The card's own state is compared, since the controller may already be on a later step.
        // The overlay's target must also equal a fresh lookup by the host; the null check is
        // needed because two missing targets would compare equal.
        return waitUntil([&] {
            const TourCard* shown = card();
            return shown != nullptr && shown->isVisible() && shown->state()->current() == step
                && overlay()->target() == host()->target(step) && overlay()->target() != nullptr;
        });
    }

    // A missing label and a hidden one both give an empty string, so a test can check for absence
    // without knowing which it is. The card itself must exist.
    [[nodiscard]] QString cardText(const QString& name) const
    {
        const auto* label = card()->findChild<QLabel*>(name);
        return label != nullptr && label->isVisible() ? label->text() : QString();
    }

    // The texts of the card's shown buttons, found by name (the skip button may wrap onto a row
    // of its own), in the card's order: skip, back, next.
    [[nodiscard]] QStringList buttons() const
    {
        QStringList names;
        for (const QString& name : {QStringLiteral("tourSkip"), QStringLiteral("tourBack"), QStringLiteral("tourNext")}) {
            const auto* button = card()->findChild<QPushButton*>(name);
            if (button != nullptr && button->isVisible()) {
                names << button->text();
            }
        }
        return names;
    }

    // The whole card reads without scrolling, and the highlight with its outline stays inside
    // the window.
    void expectWholeCardAndHighlightInside(const char* where) const
    {
        // An ASSERT in a helper leaves the helper and not the test, so a failure here is recorded
        // and the calling test goes on.
        const auto* scroll = card()->findChild<QScrollArea*>(QStringLiteral("tourCardScroll"));
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << where;
        const auto* body = card()->findChild<QLabel*>(QStringLiteral("tourCardBody"));
        EXPECT_GE(body->height(), body->heightForWidth(body->width())) << where;
        EXPECT_GE(scroll->viewport()->height(), scroll->widget()->height()) << where;
        const std::optional<QRect> cut = overlay()->cutOut();
        ASSERT_TRUE(cut.has_value()) << where;
        // The outline reaches 2 px beyond the cut-out on each side, so the cut-out is grown by
        // that much before it is compared with the overlay.
        EXPECT_TRUE(overlay()->rect().contains(cut->adjusted(-2, -2, 2, 2))) << where;
    }

    void press(const QString& name)
    {
        ASSERT_NE(card(), nullptr);
        auto* button = card()->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
    }

    // Runs the event loop for a while that the tour's waits (50 and 300 ms) fit in many times.
    static void idle(int ms = 700) { QTest::qWait(ms); }

    // The order of the members matters. They are initialised from the top, and workspaces needs
    // the path of folder; they are destroyed from the bottom, so the folder outlives everything
    // that may have files in it.
    QTemporaryDir folder;
    std::shared_ptr<LocalWorkspaces> workspaces;
    std::unique_ptr<App> app;
    std::unique_ptr<AppRouter> router;
    std::unique_ptr<QWidget> window;
    // Keyed by route: steps whose markers a page carries in addition to its own.
    QHash<QString, QList<TourStepId>> extraMarkers;
    QSet<TourStepId> narrowHidden;
};

TEST_F(TourHostTest, FullTourByDalejWithOneWsteczStoresEveryStep)
{
    build();
    const QList<TourStepId>& steps = allTourSteps();
    bool wentBack = false;
    for (int index = 0; index < steps.size(); ++index) {
        const TourStepId step = steps[index];
        ASSERT_TRUE(highlighted(step)) << tourStepIdText(step).toStdString();
        EXPECT_EQ(path(), tourStepRoute(step));
        EXPECT_TRUE(cardText(QStringLiteral("tourCardNews")).isEmpty());
        EXPECT_TRUE(cardText(QStringLiteral("tourCardProgress")).endsWith(QStringLiteral(" · krok %1 z 29").arg(index + 1)))
            << cardText(QStringLiteral("tourCardProgress")).toStdString();
        EXPECT_FALSE(cardText(QStringLiteral("tourCardTitle")).isEmpty());
        EXPECT_FALSE(cardText(QStringLiteral("tourCardBody")).isEmpty());
        // The first of 29 cards expects skip and next, those between expect skip, back and next,
        // and the last expects back and the closing button.
        QStringList expected;
        if (index + 1 < steps.size()) {
            expected << QStringLiteral("Pomiń wszystko");
        }
        if (index > 0) {
            expected << QStringLiteral("Wstecz");
        }
        expected << (index + 1 < steps.size() ? QStringLiteral("Dalej") : QStringLiteral("Rozumiem"));
        EXPECT_EQ(buttons(), expected) << index;
        expectWholeCardAndHighlightInside(tourStepIdText(step).toUtf8().constData());
        EXPECT_EQ(QApplication::focusWidget(), card()->mainButton());
        // Step 10 and step 9 both lie on the new order page. The detour goes back and forward
        // again without changing index, so the press at the end of the loop still leaves from the
        // step just checked.
        if (index == 10 && !wentBack) {
            wentBack = true;
            press(QStringLiteral("tourBack"));
            ASSERT_TRUE(highlighted(steps[9]));
            EXPECT_EQ(path(), AppRoutes::newOrder);
            press(QStringLiteral("tourNext"));
            ASSERT_TRUE(highlighted(step));
        }
        press(QStringLiteral("tourNext"));
    }
    ASSERT_TRUE(waitUntil([&] { return tour().state() == nullptr && !overlay()->isVisible(); }));
    EXPECT_EQ(path(), AppRoutes::settings);
    // Awaited apart from the overlay, since the last write may finish after the card has gone.
    ASSERT_TRUE(waitUntil([&] { return stored().size() == 29; }));
    EXPECT_TRUE(stored().contains(QStringLiteral("order.client")));
}

TEST_F(TourHostTest, SkipOnAnOrderStepReturnsToTheOrdersList)
{
    build();
    ASSERT_TRUE(highlighted(TourStepId::dashboardMenu));
    // Ten calls without the event loop in between move from index 0 to index 10, so the nine steps
    // between never get a card.
    for (int index = 0; index < 10; ++index) {
        tour().next();
    }
    ASSERT_TRUE(highlighted(TourStepId::orderItems));
    EXPECT_EQ(path(), AppRoutes::newOrder);
    press(QStringLiteral("tourSkip"));
    ASSERT_TRUE(waitUntil([&] { return path() == AppRoutes::orders; }));
    EXPECT_EQ(tour().state(), nullptr);
    EXPECT_FALSE(overlay()->isVisible());
    // The first step was shown, the current and every later one count as shown now; those
    // passed over too quickly to appear are offered again.
    QSet<QString> expected{tourStepIdText(TourStepId::dashboardMenu)};
    // From index 10 on there are 19 steps, which with the first one makes 20 stored ids.
    for (const TourStepId step : allTourSteps().mid(10)) {
        expected.insert(tourStepIdText(step));
    }
    ASSERT_TRUE(waitUntil([&] { return stored() == expected; }));
}

TEST_F(TourHostTest, ADialogOpenAtTheStartHoldsTheTourUntilItCloses)
{
    // Starting away from the dashboard makes it visible that a waiting tour does not change the
    // page either.
    build({1280, 720}, AppRoutes::clients);
    auto* dialog = new QLabel(QStringLiteral("question"));
    DialogHost::of(window.get()).open(dialog, DialogDismissal::buttonsOnly, [](const std::any&) {});
    // The controller has its state while the dialog is open; what waits is the overlay and the
    // move to the step's route.
    ASSERT_TRUE(waitUntil([&] { return tour().state() != nullptr; }));
    idle();
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_EQ(path(), AppRoutes::clients);
    closeDialog(dialog);
    ASSERT_TRUE(highlighted(TourStepId::dashboardMenu));
    EXPECT_EQ(path(), AppRoutes::dashboard);
}

TEST_F(TourHostTest, QuickDalejShowsOnlyTheLastStepReached)
{
    build();
    ASSERT_TRUE(highlighted(TourStepId::dashboardMenu));
    // One press and two direct calls move from index 0 to index 3 before the event loop can show
    // the steps between.
    press(QStringLiteral("tourNext"));
    tour().next();
    tour().next();
    ASSERT_TRUE(highlighted(TourStepId::dashboardMonth));
    idle();
    EXPECT_EQ(card()->state()->current(), TourStepId::dashboardMonth);
    EXPECT_EQ(card()->state(), tour().state());
    // Counts the cards under the overlay apart from the visible one, so a card left behind by a
    // skipped step would make this fail.
    EXPECT_EQ(overlay()->findChildren<TourCard*>().size() - (card()->isVisible() ? 1 : 0), 0);
}

TEST_F(TourHostTest, AHiddenBranchsMarkerIsNeverHighlighted)
{
    // The clients page, kept alive in its branch, carries a marker of a dashboard step too.
    extraMarkers[AppRoutes::clients] = {TourStepId::dashboardNewOrder};
    // The clients page is opened first so that it is already built, and merely hidden, once the
    // tour moves to the dashboard. Two markers for the same step then exist in the window.
    build({1280, 720}, AppRoutes::clients);
    ASSERT_TRUE(highlighted(TourStepId::dashboardMenu));
    press(QStringLiteral("tourNext"));
    ASSERT_TRUE(highlighted(TourStepId::dashboardNewOrder));
    const QWidget* dashboard = window->findChild<QWidget*>(QStringLiteral("page") + AppRoutes::dashboard);
    ASSERT_NE(dashboard, nullptr);
    EXPECT_TRUE(dashboard->isAncestorOf(overlay()->target()));
}

TEST_F(TourHostTest, AClickOnTheTargetMovesOnWithoutReachingIt)
{
    build();
    ASSERT_TRUE(highlighted(TourStepId::dashboardMenu));
    press(QStringLiteral("tourNext"));
    ASSERT_TRUE(highlighted(TourStepId::dashboardNewOrder));
    auto* button = window->findChild<QPushButton*>(QStringLiteral("target_dashboard.newOrder"));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

    // The dim area ignores clicks.
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(overlay()->width() - 4, overlay()->height() - 4));
    idle(200);
    EXPECT_EQ(tour().state()->current(), TourStepId::dashboardNewOrder);

    // The point is taken in the host's coordinates but sent to the overlay, which is right as long
    // as the overlay covers the host from its top left corner.
    const QPoint centre = button->mapTo(host(), button->rect().center());
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(highlighted(TourStepId::dashboardOpen));
    // The step moved on because the overlay took the click; the button underneath must not have
    // seen it.
    EXPECT_EQ(clicks, 0);
}

TEST_F(TourHostTest, KeysStayInTheCard)
{
    build();
    ASSERT_TRUE(highlighted(TourStepId::dashboardMenu));
    press(QStringLiteral("tourNext"));
    ASSERT_TRUE(highlighted(TourStepId::dashboardNewOrder));
    auto* field = window->findChild<QLineEdit*>(QStringLiteral("pageField"));
    // A page that focuses its field meanwhile does not take the keys.
    field->setFocus();
    QApplication::processEvents();
    // This step shows three buttons, so five tabs force the focus to wrap round inside the card.
    // The focus widget is read again for each key because the previous one moved it.
    for (int press = 0; press < 5; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(card()->isAncestorOf(QApplication::focusWidget()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(card()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(field->text().isEmpty());
    // Escape must neither close the tour nor change its step.
    EXPECT_EQ(tour().state()->current(), TourStepId::dashboardNewOrder);
    EXPECT_TRUE(overlay()->isVisible());
}

TEST_F(TourHostTest, ResizeAcrossAMenuBreakpointKeepsTheCutOutOnTheNewEntry)
{
    build();
    ASSERT_TRUE(highlighted(TourStepId::dashboardMenu));
    // Kept for comparing addresses alone; the old menu entry may be gone after the resize, so it
    // is not dereferenced.
    const QWidget* wide = overlay()->target();
    window->resize(500, 720);
    ASSERT_TRUE(waitUntil([&] {
        const QWidget* now = host()->target(TourStepId::dashboardMenu);
        return now != nullptr && now != wide && overlay()->target() == now;
    }));
    QApplication::processEvents();
    const QWidget* entry = overlay()->target();
    // The cut-out is the entry grown by 6 px and then clipped to 3 px inside the overlay. An entry
    // at x 0 would start at -6 and is clipped to 3, which leaves room for the 2 px outline.
    const QRect expected = QRect(entry->mapTo(host(), QPoint()), entry->size())
                               .adjusted(-6, -6, 6, 6)
                               .intersected(overlay()->rect().adjusted(3, 3, -3, -3));
    ASSERT_TRUE(overlay()->cutOut().has_value());
    EXPECT_EQ(*overlay()->cutOut(), expected);
    EXPECT_TRUE(overlay()->rect().contains(card()->geometry()));
}

TEST_F(TourHostTest, AnInterruptedTourResumesAsNewsAndSkipEndsItForGood)
{
    build();
    ASSERT_TRUE(highlighted(TourStepId::dashboardMenu));
    for (const TourStepId step : {TourStepId::dashboardNewOrder, TourStepId::dashboardOpen, TourStepId::dashboardMonth}) {
        press(QStringLiteral("tourNext"));
        ASSERT_TRUE(highlighted(step));
    }
    // The four writes must have landed before the restart, or the new run would start from an
    // earlier step.
    ASSERT_TRUE(waitUntil([&] { return stored().size() == 4; }));

    rebuildApp();
    build();
    ASSERT_TRUE(highlighted(TourStepId::ordersMenu));
    EXPECT_EQ(cardText(QStringLiteral("tourCardNews")), QStringLiteral("Co nowego"));
    // With four steps seen, 29 - 4 = 25 remain, and the count starts again at 1 for them.
    EXPECT_EQ(cardText(QStringLiteral("tourCardProgress")), QStringLiteral("Zamówienia · krok 1 z 25"));
    press(QStringLiteral("tourSkip"));
    ASSERT_TRUE(waitUntil([&] { return stored().size() == 29; }));

    rebuildApp();
    build();
    // No card will come that could be waited for, so the check for unseen steps is awaited itself
    // before its empty result is tested.
    awaitFuture(tour().startUnseen());
    idle(200);
    EXPECT_EQ(tour().state(), nullptr);
    EXPECT_FALSE(overlay()->isVisible());
}

TEST_F(TourHostTest, ANarrowWindowDropsAMissingStepAndOffersItAgainLater)
{
    narrowHidden = {TourStepId::clientsSearch};
    build({650, 720});
    ASSERT_TRUE(highlighted(TourStepId::dashboardMenu));
    // These are the steps at index 1 to 15; the next press therefore aims at index 16,
    // clientsSearch, whose marker is hidden at 650 px.
    for (const TourStepId step : allTourSteps().mid(1, 15)) {
        press(QStringLiteral("tourNext"));
        ASSERT_TRUE(highlighted(step));
    }
    press(QStringLiteral("tourNext"));
    // clientsSearch has no target here: after its polls the next step follows.
    ASSERT_TRUE(highlighted(TourStepId::clientsList));
    // The count stays as it was at the first card; the missing step is passed over.
    EXPECT_TRUE(cardText(QStringLiteral("tourCardProgress")).endsWith(QStringLiteral("krok 18 z 29")))
        << cardText(QStringLiteral("tourCardProgress")).toStdString();
    press(QStringLiteral("tourSkip"));
    // Skip stores the current step and the later ones, so the one that never had a card is the
    // single id missing from 29.
    ASSERT_TRUE(waitUntil([&] { return stored().size() == 28; }));
    EXPECT_FALSE(stored().contains(QStringLiteral("clients.search")));

    rebuildApp();
    // Cleared before build(), because each page takes its own copy of the set when it is created.
    narrowHidden.clear();
    build();
    ASSERT_TRUE(highlighted(TourStepId::clientsSearch));
    EXPECT_EQ(cardText(QStringLiteral("tourCardNews")), QStringLiteral("Co nowego"));
    EXPECT_EQ(cardText(QStringLiteral("tourCardProgress")), QStringLiteral("Klienci · krok 1 z 1"));
}

}  // namespace
