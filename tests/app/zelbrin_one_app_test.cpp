/*
 * Runs the whole application on fake data and checks what must survive a change and what must not.
 * Switching theme or language has to keep the same page objects, navigation stacks and typed text.
 * A restart has to replace the router, clear the unsaved mark, read the settings again and land on
 * the dashboard. Closing the window has to wait for an answer when settings were typed and go
 * through at once otherwise. The tests drive the app through its router and the shared container,
 * and wait for work that finishes later through the event loop.
 */
#include "app/zelbrin_one_app.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/app_shell.h"
#include "app/theme/app_theme.h"
#include "app/theme/app_theme_transition.h"
#include "features/dashboard/ui/dashboard_page.h"
#include "features/orders/domain/unsaved_order_form.h"
#include "features/settings/domain/settings_tab.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/setup/domain/app_restart.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "core/widgets/widget_test_window.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers at once with default settings and counts the reads, so a test can tell whether a restart
// loaded them again. Saving succeeds without keeping anything.
class CountingSettingsRepository final : public WorkspaceSettingsRepository {
public:
    QFuture<WorkspaceSettings> load() override
    {
        ++loads;
        return readyFuture(WorkspaceSettings{});
    }
    QFuture<void> save(const WorkspaceSettings&) override { return readyFuture(); }
    int loads = 0;
};

class ZelbrinOneAppTest : public testing::Test {
protected:
    ZelbrinOneAppTest()
    {
        // This name later appears in the company field, where the closing test adds to it.
        fakes.profile->answerEveryLoadWith(QStringLiteral("Warsztat"));
        container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider, settings);
    }
    ~ZelbrinOneAppTest() override
    {
        // Language and theme belong to the whole process, so a test that changed them would
        // otherwise affect the next one.
        applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::pl));
        applyAppTheme(AppThemeName::graphite);
    }

    // Members are built in the order they are declared. The container has to come before the
    // fakes, which receive a reference to it, and all three exist before the constructor's body
    // binds the repository.
    Container container;
    FrameFakes fakes{container};
    std::shared_ptr<CountingSettingsRepository> settings = std::make_shared<CountingSettingsRepository>();
};

TEST_F(ZelbrinOneAppTest, ThemeAndLanguageChangesKeepPagesStacksAndTypedText)
{
    ZelbrinOneApp app(container, WorkspaceReady{});
    app.resize(1200, 700);
    app.show();
    ASSERT_TRUE(awaitFuture(app.router().go(QStringLiteral("/orders/o1"))));
    // The pointer serves as the page's identity. The field added to it below is its child, so a
    // page built anew would lose both the field and its text.
    QWidget* form = app.router().currentPage();
    auto* field = new QLineEdit(form);
    field->show();
    QTest::keyClicks(field, QStringLiteral("wymiana oleju"));
    auto* shell = app.findChild<AppShell*>();
    ASSERT_NE(shell, nullptr);

    auto& appearance = container.read(appearanceProvider);
    static_cast<void>(appearance.select(appearance.state().copyWith(AppThemeName::night)));
    EXPECT_TRUE(app.themeTransition().isRunning()) << "the change is animated";
    // The new theme takes effect only part of the way through the animation, so the test has to
    // wait for it.
    EXPECT_TRUE(waitUntil([] { return appThemeInEffect() == AppThemeName::night; }));
    static_cast<void>(container.read(selectedLocaleProvider).select(QLocale(QStringLiteral("ru"))));
    EXPECT_EQ(appLanguageInEffect(), AppLanguage::ru);
    // The condition is never true, so this simply lets the event loop run for 50 ms, in which a
    // delayed rebuild would show itself.
    waitUntil([] { return false; }, 50);

    EXPECT_EQ(app.router().currentPage(), form);
    EXPECT_EQ(field->text(), QStringLiteral("wymiana oleju"));
    // The opened order still lies on top of another page in the second branch of the navigation.
    EXPECT_EQ(app.router().navigationShell()->navigator(1)->depth(), 2);
    EXPECT_EQ(app.findChild<AppShell*>(), shell);
    ASSERT_NE(shell->menu(), nullptr);
    // The label must be in the new language although the shell is the same object, so its text was
    // updated in place.
    EXPECT_EQ(shell->menu()->sections()[2].label, QString::fromUtf8("Клиенты"));
}

TEST_F(ZelbrinOneAppTest, EveryRestartStartsOverOnTheDashboardAndDisposesTheOldRouterOnce)
{
    ZelbrinOneApp app(container, StartupFailed{QStringLiteral("/data")});
    EXPECT_EQ(app.router().location(), AppRoutes::startupError);
    auto& restart = container.read(appRestartProvider);
    static_cast<void>(container.read(workspaceSettingsProvider));
    // Taken after the provider has been read for the first time, so that load is not counted. Each
    // restart must then add exactly one: the first round expects one more than this, the second
    // two more.
    const int loadsBefore = settings->loads;

    // Two rounds show that a restart also works on what an earlier restart has built.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(awaitFuture(app.router().go(AppRoutes::orderDetails(QStringLiteral("o1")))));
        // Marked as unsaved on purpose: the restart must neither be held up by the mark nor carry
        // it over.
        container.read(unsavedOrderFormProvider).setState(true);
        int disposed = 0;
        QObject::connect(&app.router(), &QObject::destroyed, &app, [&disposed] { ++disposed; });
        // QPointer turns null once the router is deleted, so the deletion can be awaited without
        // touching a dead object.
        QPointer<AppRouter> old = &app.router();

        restart.restart();
        EXPECT_EQ(app.restartCount(), round);
        EXPECT_NE(&app.router(), old.data());
        EXPECT_EQ(app.router().location(), AppRoutes::dashboard);
        EXPECT_NE(qobject_cast<DashboardPage*>(app.router().currentPage()), nullptr);
        // After a restart the startup error page is no longer reachable, although the app began on
        // it.
        EXPECT_FALSE(awaitFuture(app.router().go(AppRoutes::startupError)));
        // The order opened before the restart was in this branch, which the new router has not
        // created yet.
        EXPECT_EQ(app.router().navigationShell()->navigator(1), nullptr) << "no order stays open";
        EXPECT_FALSE(container.read(unsavedOrderFormProvider).state());
        EXPECT_EQ(settings->loads, loadsBefore + round) << "the work rules are read again";

        // The old router may outlive the restart call for a while. Only when it is gone does the
        // counter show whether it was destroyed exactly once.
        EXPECT_TRUE(waitUntil([&] { return old.isNull(); }));
        EXPECT_EQ(disposed, 1);
    }
}

TEST_F(ZelbrinOneAppTest, ClosingTheWindowAsksAboutTypedSettingsAndClosesAtOnceWithoutThem)
{
    // The program's root in a window of its own, as the host puts it there.
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is the parent and deletes the app, so the raw pointer is valid as long as the
    // window is.
    auto* app = new ZelbrinOneApp(container, WorkspaceReady{}, window.get());
    layout->addWidget(app);
    window->resize(1200, 800);
    // Sends the close event to the native window handle, the way a request from the desktop
    // arrives, instead of calling close on the widget. The handle exists only once the window has
    // been shown, and the events are processed so that the reaction has happened on return.
    const auto closeFromTheWindowManager = [&] {
        window->show();
        QCloseEvent event;
        QApplication::sendEvent(window->windowHandle(), &event);
        QCoreApplication::processEvents();
    };
    window->show();
    ASSERT_TRUE(awaitFuture(app->router().go(AppRoutes::settings)));
    QLineEdit* name = nullptr;
    // The form may appear only after its data has loaded, so the search repeats until the shown
    // field contains its line edit.
    ASSERT_TRUE(waitUntil([&] {
        auto* field = shownChild<QWidget>(window.get(), QStringLiteral("profileCompanyName"));
        name = field != nullptr ? field->findChild<QLineEdit*>() : nullptr;
        return name != nullptr;
    }));

    // Untouched, the form lets the window close at once.
    closeFromTheWindowManager();
    EXPECT_FALSE(window->isVisible());

    // Typed: the window stays while the form asks, from its own tab and section.
    window->show();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral(" Sp. z o.o."));
    // Both the tab and the page are changed, so the form holding the typed text is out of sight
    // when the close request comes. The question must bring the user back to the company tab in
    // the settings.
    container.read(settingsTabProvider).setState(SettingsTab::about);
    ASSERT_TRUE(awaitFuture(app->router().go(AppRoutes::dashboard)));
    closeFromTheWindowManager();
    auto* stay = qobject_cast<QAbstractButton*>(shownChild<QWidget>(window.get(), QStringLiteral("unsavedStay")));
    ASSERT_NE(stay, nullptr);
    EXPECT_EQ(app->router().location(), AppRoutes::settings);
    EXPECT_EQ(container.read(settingsTabProvider).state(), SettingsTab::company);
    stay->click();
    // Gives a close that was merely delayed the time to happen, so that the window still being
    // visible means it was really called off.
    waitUntil([] { return false; }, 50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("Warsztat Sp. z o.o."));

    // The text is still unsaved after staying, so a second request has to ask again. This time
    // discarding it lets the window close, possibly a little later, hence the wait.
    closeFromTheWindowManager();
    auto* discard = qobject_cast<QAbstractButton*>(shownChild<QWidget>(window.get(), QStringLiteral("unsavedDiscard")));
    ASSERT_NE(discard, nullptr);
    discard->click();
    EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); }));
}

}  // namespace
