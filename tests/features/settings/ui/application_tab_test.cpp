/*
 * Runs the whole application window with fakes and operates the application tab of the settings
 * page by keyboard and mouse. Theme, menu placement and language go to the preference store and
 * stay in effect even if storing fails, whereas a work rule goes back to its old value when its
 * save fails. A test binds its preferences or arranges failures first, then calls start(), which
 * builds the window and opens the page. Results are read from the widgets, the theme and language
 * in effect, and the stored data.
 */
#include "features/settings/ui/application_tab.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/app_shell.h"
#include "app/theme/app_theme.h"
#include "app/theme/app_theme_transition.h"
#include "app/zelbrin_one_app.h"
#include "backends/local/local_preferences.h"
#include "core/app_failure.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/app_switch.h"
#include "core/widgets/error_banner.h"
#include "features/settings/domain/settings_tab.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "features/settings/ui/settings_page.h"
#include "features/settings/ui/switch_line.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Chooses the item as a user does, so that the combo box says it was activated.
void choose(QComboBox* box, const QString& label)
{
    // findText() gives -1 for a missing label. The assertion then leaves this helper before the
    // loop, which could not reach row -1.
    const int target = box->findText(label);
    ASSERT_GE(target, 0) << label.toStdString();
    // A key press moves one row, so going from row 0 to row 2 also chooses row 1 on the way.
    // Stores and banners see those intermediate choices too.
    while (box->currentIndex() != target) {
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
}

class ApplicationTabTest : public testing::Test {
protected:
    // Theme and language belong to the process, not to the window, so they are put back for the
    // next test. The window is destroyed first, because members would otherwise outlive this body
    // and the window would still react to the reset.
    ~ApplicationTabTest() override
    {
        app.reset();
        applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::pl));
        applyAppTheme(AppThemeName::graphite);
    }

    // Bindings and planned failures must be in place before this call, since it creates the window
    // and opens the page that reads them. If an assertion here fails, page may still be null.
    void start()
    {
        fakes.profile->answerEveryLoadWith(QStringLiteral("Warsztat"));
        // The tab is picked before the page exists, so the page opens on it without a click.
        container.read(settingsTabProvider).setState(SettingsTab::application);
        app = std::make_unique<ZelbrinOneApp>(container, WorkspaceReady{});
        app->resize(1200, 800);
        app->show();
        ASSERT_TRUE(awaitFuture(app->router().go(AppRoutes::settings)));
        page = qobject_cast<SettingsPage*>(app->router().currentPage());
        ASSERT_NE(page, nullptr);
    }
    template <class T>
    T* child(const char* name)
    {
        // Gives null when the page has no child of that name and type. It needs the page that
        // start() sets.
        return page->findChild<T*>(QString::fromLatin1(name));
    }

    Container container;
    FrameFakes fakes{container};
    std::unique_ptr<ZelbrinOneApp> app;
    SettingsPage* page = nullptr;
};

TEST_F(ApplicationTabTest, ChoicesTakeEffectAtOnceAndAreStoredInThePreferencesFile)
{
    QTemporaryDir folder;
    // One preferences object serves both providers, so the look and the language end up in the
    // same file.
    const auto preferences = awaitFuture(LocalPreferences::load(folder.path()));
    container.bind<AppearancePreference>(appearancePreferenceProvider, preferences);
    container.bind<LanguagePreference>(languagePreferenceProvider, preferences);
    start();

    choose(child<QComboBox>("themeBox"), QStringLiteral("Noc"));
    // A theme change runs as a transition, so its end is awaited before the theme and palette are
    // read.
    EXPECT_TRUE(waitUntil([&] { return !app->themeTransition().isRunning(); }));
    EXPECT_EQ(appThemeInEffect(), AppThemeName::night);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), buildAppQPalette(appPaletteFor(AppThemeName::night)).color(QPalette::Window));

    auto* shell = app->findChild<AppShell*>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->menuKind(), ShellMenuKind::top);
    choose(child<QComboBox>("menuPlacementBox"), QStringLiteral("Po lewej"));
    EXPECT_EQ(shell->menuKind(), ShellMenuKind::side);

    choose(child<QComboBox>("appLanguageBox"), QStringLiteral("Українська"));
    EXPECT_EQ(appLanguageInEffect(), AppLanguage::uk);
    // The tab labels may change later than the language itself, so the wait is for the old Polish
    // label to go.
    EXPECT_TRUE(waitUntil([&] { return child<SettingsTabItem>("settings-tab-company")->text() != QStringLiteral("Dane warsztatu"); }));
    EXPECT_EQ(child<SettingsTabItem>("settings-tab-company")->text(), QStringLiteral("Дані СТО"));
    EXPECT_EQ(child<SettingsTabItem>("settings-tab-application")->text(), QStringLiteral("Налаштування застосунку"));
    EXPECT_TRUE(child<SettingsTabItem>("settings-tab-application")->isChecked());
    // The lists are renamed and keep what they show.
    EXPECT_EQ(child<QComboBox>("themeBox")->currentText(), QStringLiteral("Ніч"));
    EXPECT_EQ(child<QComboBox>("menuPlacementBox")->currentText(), QStringLiteral("Ліворуч"));

    QFile file(QDir(folder.path()).filePath(QStringLiteral("preferences.json")));
    QByteArray stored;
    // The file is written in the background, so it is read again until the language appears, that
    // being the last choice made. Closing it after each read lets the next round open it again.
    waitUntil([&] {
        if (file.open(QIODevice::ReadOnly)) {
            stored = file.readAll();
            file.close();
        }
        return stored.contains("\"uk\"");
    });
    // The quotes tie uk to a whole JSON string, as two letters could also turn up inside a longer
    // word.
    for (const char* expected : {"night", "side", "\"uk\""}) {
        EXPECT_TRUE(stored.contains(expected)) << expected << " in " << stored.toStdString();
    }
}

// Choices that cannot be stored.
class RefusingPreferences final : public AppearancePreference, public LanguagePreference {
public:
    // Reports default looks and no language, so the window starts as if nothing had been stored.
    Appearance appearance() const override { return {}; }
    QFuture<void> saveAppearance(const Appearance&) override { return refuse(); }
    std::optional<QString> languageCode() const override { return std::nullopt; }
    QFuture<void> save(const QString&) override { return refuse(); }

private:
    // The future has failed before the caller receives it, so the refusal needs no waiting or
    // releasing.
    static QFuture<void> refuse() { return failedFuture<void>(StorageFailure(QStringLiteral("Нет места"))); }
};

TEST_F(ApplicationTabTest, AChoiceThatCannotBeStoredStaysInEffectWithItsBanner)
{
    const auto refusing = std::make_shared<RefusingPreferences>();
    container.bind<AppearancePreference>(appearancePreferenceProvider, refusing);
    container.bind<LanguagePreference>(languagePreferenceProvider, refusing);
    start();

    // Each row pairs a box with the banner that reports its failed save. The look and the language
    // have separate banners.
    const struct {
        const char* box;
        QString choice;
        const char* banner;
    } cases[] = {
        {"themeBox", QStringLiteral("Granat"), "lookSaveError"},
        {"appLanguageBox", QStringLiteral("Русский"), "appLanguageSaveError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        choose(child<QComboBox>(c.box), c.choice);
        auto* banner = child<ErrorBanner>(c.banner);
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(waitUntil([&] { return banner->isVisible(); }));
    }
    EXPECT_TRUE(waitUntil([] { return appThemeInEffect() == AppThemeName::navy; }));
    EXPECT_EQ(appLanguageInEffect(), AppLanguage::ru);
    // The banner is worded in Russian, the language just chosen, which shows that the choice took
    // effect although it was not stored.
    EXPECT_EQ(child<ErrorBanner>("appLanguageSaveError")->message(),
              QStringLiteral("Не удалось сохранить язык. После перезапуска приложения выбор может быть потерян."));
}

TEST_F(ApplicationTabTest, AWorkRuleThatCannotBeSavedTurnsBackEverywhere)
{
    start();
    auto& statuses = container.read(showOrderStatusesProvider);
    auto* line = child<SwitchLine>("showOrderStatusesLine");
    ASSERT_NE(line, nullptr);
    // The line stays disabled until the work rules are loaded, and a click before that would
    // change nothing.
    ASSERT_TRUE(waitUntil([&] { return line->isEnabled(); }));
    EXPECT_FALSE(line->isChecked());

    // Holding keeps the save open after the click, so the switched state can be seen before the
    // failure arrives. Both calls must come before the click that starts the save.
    fakes.workRules->calls.hold();
    fakes.workRules->calls.failNext(QStringLiteral("save"), StorageFailure(QStringLiteral("Диск только для чтения")));
    QTest::mouseClick(line->toggle(), Qt::LeftButton);
    EXPECT_TRUE(line->isChecked());
    EXPECT_TRUE(statuses.state());

    // Letting the held save go delivers the failure, and the line and the derived notifier both
    // turn back.
    fakes.workRules->calls.releaseAll();
    auto* banner = child<ErrorBanner>("workRuleSaveError");
    EXPECT_TRUE(waitUntil([&] { return banner->isVisible(); }));
    EXPECT_FALSE(line->isChecked());
    EXPECT_FALSE(statuses.state());
    // The banner has its own wording in the page's language and does not repeat the text of the
    // storage failure.
    EXPECT_EQ(banner->message(), QStringLiteral("Nie udało się zapisać ustawienia. Spróbuj ponownie."));

    // The next change that is stored clears the banner.
    fakes.workRules->calls.hold(false);
    // Holding is off again by now, otherwise this save would also wait for a release. The planned
    // failure was used up by the first save.
    QTest::mouseClick(line->toggle(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !banner->isVisible(); }));
    EXPECT_TRUE(statuses.state());
    EXPECT_TRUE(fakes.workRules->stored.showOrderStatuses);
}

TEST_F(ApplicationTabTest, WorkRulesThatCannotBeLoadedOfferARetryAndNoChoice)
{
    // The failure is arranged before start() because opening the page is what loads the rules. It
    // covers the next load alone, so the retry below succeeds.
    fakes.workRules->calls.failNext(QStringLiteral("load"), StorageFailure(QStringLiteral("Нет базы")));
    start();
    auto* failed = child<QWidget>("workRulesLoadFailed");
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(waitUntil([&] { return failed->isVisible(); }));
    // The choices stay hidden while the rules are unknown, so no value can be picked over an
    // unread one.
    EXPECT_FALSE(child<SwitchLine>("showOrderStatusesLine")->isVisible());
    EXPECT_FALSE(child<QWidget>("reportAmounts")->isVisible());

    QTest::mouseClick(child<QPushButton>("workRulesRetry"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return child<QWidget>("reportAmounts")->isVisible(); }));
    EXPECT_FALSE(failed->isVisible());
    EXPECT_TRUE(child<SwitchLine>("showOrderStatusesLine")->isEnabled());
}

}  // namespace
