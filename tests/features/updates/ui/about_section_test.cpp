/*
 * Clicks through AboutSection and reads its labels and banners by object name, over a real
 * UpdateNotifier with a fake source, clock and preference. The fixture binds these first, and
 * show() then creates the section from the container. Answers reach the widgets through futures,
 * so the tests wait for a widget to appear before they look at the others. The preference keeps
 * each save open, which lets a test end the saves in any order it likes.
 */
#include "features/updates/ui/about_section.h"

#include "core/widgets/app_label.h"
#include "core/widgets/error_banner.h"
#include "features/orders/domain/unsaved_order_form.h"
#include "features/settings/ui/busy_button.h"
#include "features/tour/domain/tour_controller.h"
#include "features/updates/domain/update_notifier.h"
#include "support/fake_clock.h"
#include "support/update_fakes.h"
#include "support/wait.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Automatic-check saves that wait until the test settles them.
class PendingUpdatePreference final : public UpdatePreference {
public:
    // It stays false whatever is saved, so a choice that shows as switched on can come only from
    // the notifier's state.
    bool autoCheck() const override { return false; }
    std::optional<QDateTime> lastCheckedAt() const override { return std::nullopt; }
    QFuture<void> saveAutoCheck(bool) override
    {
        // The promises are kept in the order of the saves, so the index given to settle() is the
        // number of the save, counted from 0.
        saves.push_back(std::make_shared<QPromise<void>>());
        saves.back()->start();
        return saves.back()->future();
    }
    QFuture<void> saveLastCheckedAt(const QDateTime&) override { return readyFuture(); }

    void settle(std::size_t i, bool ok)
    {
        if (!ok) {
            saves.at(i)->setException(std::make_exception_ptr(StorageFailure(QStringLiteral("Нет места"))));
        }
        // The future completes here in both cases; an exception has to be set before this to be
        // reported.
        saves.at(i)->finish();
    }
    std::vector<std::shared_ptr<QPromise<void>>> saves;
};

class AboutSectionTest : public testing::Test {
protected:
    AboutSectionTest()
    {
        container.bind<AppUpdates>(appUpdatesProvider, updates);
        container.bind<UpdatePreference>(updatePreferenceProvider, preference);
        // The notifier draws on the two bindings above, so it is bound after them.
        container.bind<UpdateNotifier>(updateProvider,
                                       std::make_shared<UpdateNotifier>(container, std::make_shared<FakeClock>()));
    }
    void show()
    {
        about = std::make_unique<AboutSection>(container);
        about->resize(700, 600);
        about->show();
    }
    template <class T>
    T* child(const char* name) const
    {
        // The result is null when no child has both this name and this type, so the tests depend
        // on the section's object names.
        return about->findChild<T*>(QString::fromLatin1(name));
    }

    Container container;
    std::shared_ptr<FakeAppUpdates> updates = std::make_shared<FakeAppUpdates>();
    std::shared_ptr<PendingUpdatePreference> preference = std::make_shared<PendingUpdatePreference>();
    std::unique_ptr<AboutSection> about;
};

TEST_F(AboutSectionTest, BeforeAnyCheckOnlyTheVersionAndTheCheckButtonShow)
{
    show();
    EXPECT_EQ(child<AppLabel>("aboutVersion")->text(), QStringLiteral("Wersja 1.4.0-12"));
    EXPECT_EQ(child<AppLabel>("aboutLastChecked")->text(), QStringLiteral("Wersja nie była jeszcze sprawdzana."));
    EXPECT_TRUE(about->checkButton()->isVisible());
    // These widgets exist from the start and are merely hidden; creating one of them only when
    // needed would make this lookup give null.
    for (const char* hidden : {"aboutDownload", "aboutAvailable", "aboutUpToDate", "aboutPageOpened", "aboutProblem",
                               "aboutAutoCheckError", "aboutTourBlocked"}) {
        EXPECT_FALSE(child<QWidget>(hidden)->isVisible()) << hidden;
    }
    EXPECT_TRUE(about->tourButton()->isEnabled());
}

TEST_F(AboutSectionTest, ALauncherThatFailsOrThrowsShowsTheAddressInstead)
{
    updates->answerEveryFetchWith(AppVersion{QStringLiteral("1.5.0"), 1});
    show();
    about->checkButton()->click();
    ASSERT_TRUE(waitUntil([&] { return about->downloadButton()->isVisible(); }));

    // The throwing case would otherwise report success, so its failure can come from the exception
    // alone.
    const struct {
        const char* name;
        bool opened;
        std::exception_ptr thrown;
    } cases[] = {
        {"the launcher says no", false, nullptr},
        {"the launcher throws", true, std::make_exception_ptr(std::runtime_error("no launcher"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        updates->pageOpened = c.opened;
        updates->throwOnOpen = c.thrown;
        about->downloadButton()->click();
        auto* problem = child<ErrorBanner>("aboutProblem");
        ASSERT_TRUE(waitUntil([&] { return problem->isVisible(); }));
        EXPECT_TRUE(problem->message().endsWith(downloadPageAddress() + QStringLiteral(".")));
        EXPECT_FALSE(child<QWidget>("aboutPageOpened")->isVisible());

        // The next press takes the old message away before its answer.
        updates->pageOpened = true;
        updates->throwOnOpen = nullptr;
        about->downloadButton()->click();
        ASSERT_TRUE(waitUntil([&] { return child<QWidget>("aboutPageOpened")->isVisible(); }));
        // Hiding the old message also prepares the next case: its wait for the same banner would
        // otherwise end at once on this one.
        EXPECT_FALSE(problem->isVisible());
    }
}

TEST_F(AboutSectionTest, OnlyTheLatestAutomaticCheckChoiceSetsItsBanner)
{
    show();
    QCheckBox* box = about->autoCheckBox();
    box->click();
    box->click();
    // The first click switches on and the second off again, each with a save of its own, and both
    // are still open here.
    ASSERT_EQ(preference->saves.size(), 2u);
    EXPECT_FALSE(box->isChecked());

    // The first save fails after the second has succeeded: it says nothing any more.
    preference->settle(1, true);
    preference->settle(0, false);
    // The condition is never met, so this just lets 30 ms of events pass. A banner that must not
    // appear gives nothing to wait for.
    waitUntil([] { return false; }, 30);
    EXPECT_FALSE(child<QWidget>("aboutAutoCheckError")->isVisible());

    box->click();
    // This save belongs to the latest click, so its failure does count, unlike that of save 0.
    preference->settle(2, false);
    EXPECT_TRUE(waitUntil([&] { return child<QWidget>("aboutAutoCheckError")->isVisible(); }));
    EXPECT_TRUE(box->isChecked()) << "the choice stays as made";
    EXPECT_TRUE(container.read(updateProvider).state().autoCheck);
}

TEST_F(AboutSectionTest, TheTourWaitsForAnOpenOrderToBeSavedOrClosed)
{
    show();
    ASSERT_TRUE(about->tourButton()->isVisible());
    auto& unsaved = container.read(unsavedOrderFormProvider);
    auto& tour = container.read(tourProvider);

    // The flag is set directly in the provider; the section looks at it when the button is
    // pressed, and no order form has to be open.
    unsaved.setState(true);
    about->tourButton()->click();
    EXPECT_EQ(tour.state(), nullptr);
    EXPECT_TRUE(child<QWidget>("aboutTourBlocked")->isVisible());

    unsaved.setState(false);
    about->tourButton()->click();
    ASSERT_NE(tour.state(), nullptr);
    // A tour started from here begins at the first step and is the full one, not the tour of news.
    EXPECT_EQ(tour.state()->index, 0);
    EXPECT_FALSE(tour.state()->whatsNew);
    EXPECT_FALSE(child<QWidget>("aboutTourBlocked")->isVisible());
}

}  // namespace
