/*
 * Runs the appearance and interface language notifiers against an in-memory store, and compares
 * startup states by kind. One object implements both preference interfaces and is bound to both
 * providers before a test body reads a notifier, so whatever a notifier saves can be read straight
 * from that object's fields. The notifiers keep the chosen value themselves, which lets the tests
 * compare what is in effect with what was stored.
 */
#include "features/settings/domain/appearance.h"
#include "features/settings/domain/language_preference.h"
#include "features/setup/domain/startup_state.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Both interfaces count into the same writes field, while failing applies to appearance saves
// alone: a language save succeeds whatever the flag says.
class MemoryPreferences final : public AppearancePreference, public LanguagePreference {
public:
    Appearance appearance() const override { return stored; }
    QFuture<void> saveAppearance(const Appearance& appearance) override
    {
        // Returning before the assignment leaves stored and writes as the last successful save
        // made them.
        if (failing) {
            return failedFuture<void>(StorageFailure("Не удалось сохранить настройки: x"));
        }
        stored = appearance;
        ++writes;
        return readyFuture();
    }
    std::optional<QString> languageCode() const override { return code; }
    QFuture<void> save(const QString& languageCode) override
    {
        code = languageCode;
        ++writes;
        return readyFuture();
    }

    Appearance stored;
    std::optional<QString> code;
    bool failing = false;
    int writes = 0;
};

class PreferenceHoldersTest : public testing::Test {
protected:
    PreferenceHoldersTest()
    {
        container.bind<AppearancePreference>(appearancePreferenceProvider, preferences);
        container.bind<LanguagePreference>(languagePreferenceProvider, preferences);
    }
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    Container container;
};

TEST_F(PreferenceHoldersTest, DefaultsAreGraphiteTopAndTheSystemLanguage)
{
    EXPECT_EQ(container.read(appearanceProvider).state().theme, AppThemeName::graphite);
    EXPECT_EQ(container.read(appearanceProvider).state().navigation, NavigationPlacement::top);
    // With no stored code the state is empty rather than some concrete locale.
    EXPECT_EQ(container.read(selectedLocaleProvider).state(), std::nullopt);
}

TEST_F(PreferenceHoldersTest, SelectionTakesEffectAtOnceAndStaysWhenTheSaveFails)
{
    AppearanceNotifier& appearance = container.read(appearanceProvider);
    int notified = 0;
    QObject::connect(&appearance, &AppearanceNotifier::changed, &appearance, [&notified] { ++notified; });

    awaitFuture(appearance.select(appearance.state().copyWith(AppThemeName::night)));
    awaitFuture(appearance.select(appearance.state()));  // the same again still writes
    EXPECT_EQ(preferences->writes, 2);
    EXPECT_EQ(notified, 2);

    preferences->failing = true;
    // Passing nullopt keeps the theme, so night/top becomes night/side. The notifier keeps side
    // although the future throws, while the store still holds top from the second successful save.
    EXPECT_THROW(awaitFuture(appearance.select(appearance.state().copyWith(std::nullopt, NavigationPlacement::side))),
                 StorageFailure);
    EXPECT_EQ(appearance.state().navigation, NavigationPlacement::side);
    EXPECT_EQ(appearance.state().theme, AppThemeName::night);
    EXPECT_EQ(preferences->stored.navigation, NavigationPlacement::top);
}

TEST_F(PreferenceHoldersTest, LocaleIsStoredAsItsBareCurrentLanguageCode)
{
    SelectedLocale& locale = container.read(selectedLocaleProvider);
    struct Case {
        QString locale;
        QString stored;
    };
    // A territory is dropped, so uk_UA is stored as uk. The old codes iw and in are stored as
    // their present forms, he and id.
    const Case cases[] = {{"uk_UA", "uk"}, {"pl", "pl"}, {"ru", "ru"}, {"iw", "he"}, {"in", "id"}};
    for (const Case& c : cases) {
        awaitFuture(locale.select(QLocale(c.locale)));
        EXPECT_EQ(preferences->code, c.stored) << c.locale.toStdString();
    }
    // The state equals the locale from the last row, even though the stored code for it is id.
    EXPECT_EQ(locale.state(), QLocale("in"));
}

TEST(StartupState, SettledKindsAreEqualAndFailureKeepsItsPath)
{
    EXPECT_EQ(StartupState(WorkspaceReady{}), StartupState(WorkspaceReady{}));
    EXPECT_EQ(StartupState(NeedsSetup{}), StartupState(NeedsSetup{}));
    EXPECT_NE(StartupState(NeedsSetup{}), StartupState(WorkspaceReady{}));
    const StartupState failed = StartupFailed{"/home/u/.local/share/Zelbrin/Zelbrin One"};
    EXPECT_EQ(std::get<StartupFailed>(failed).path, "/home/u/.local/share/Zelbrin/Zelbrin One");
}

}  // namespace
