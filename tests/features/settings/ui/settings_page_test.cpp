/*
 * Tests the settings page on a real local workspace database, with a wrapper around the profile
 * repository that can refuse or delay saves. Text typed into the company and documents forms is
 * saved through the wrapper, then checked by reading the database directly and often by a second
 * page or the other form. Other tests cover the layout of the tab list by width and language, and
 * the selected tab, which is shared through the container. The fixture creates the workspace and
 * binds the repositories before it creates the router.
 */
#include "features/settings/ui/settings_page.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "backends/local/local_workspace_profile_repository.h"
#include "backends/local/local_workspace_settings_repository.h"
#include "core/app_failure.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_multi_line_field.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/error_banner.h"
#include "features/printing/domain/order_agreement.h"
#include "features/profile/ui/workspace_profile_fields.h"
#include "features/settings/ui/busy_button.h"
#include "features/settings/ui/company_tab.h"
#include "features/settings/ui/documents_tab.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/frame_fakes.h"
#include "support/wait.h"
#include "support/workspace_fixture.h"

#include <QComboBox>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The workspace's own profile store, which fails its saves while told to.
class FailableProfileRepository final : public WorkspaceProfileRepository {
public:
    explicit FailableProfileRepository(std::shared_ptr<WorkspaceProfileRepository> real) : real_(std::move(real)) {}
    QFuture<WorkspaceProfile> load() override { return real_->load(); }
    // Refusing is checked before holding, so a save fails at once if both flags are set. With
    // neither flag it goes straight to the real repository.
    QFuture<void> save(const WorkspaceProfile& profile) override
    {
        if (failSaves) {
            return failedFuture<void>(StorageFailure(QStringLiteral("Диск заполнен")));
        }
        if (holdSaves) {
            // There is one slot: a second held save would replace the first promise and profile,
            // and release() would answer the second alone.
            held = std::make_shared<QPromise<void>>();
            held->start();
            heldProfile = profile;
            return held->future();
        }
        return real_->save(profile);
    }
    // Stores the held save and answers it.
    void release()
    {
        // The profile is stored before the promise finishes, so a reader that reloads on the
        // answer finds the new data. A save must be held when this is called, as held is null
        // until then.
        awaitFuture(real_->save(heldProfile));
        held->finish();
    }
    bool failSaves = false;
    bool holdSaves = false;
    // Null until the first held save arrives, which lets a test wait for the moment a save reaches
    // the repository.
    std::shared_ptr<QPromise<void>> held;
    WorkspaceProfile heldProfile;

private:
    std::shared_ptr<WorkspaceProfileRepository> real_;
};

class SettingsPageTest : public testing::Test {
protected:
    SettingsPageTest()
    {
        // The workspace has to exist before its database is used by the repositories below.
        workspace.createWorkspace();
        const DatabaseFunction database = workspace.workspaces->databaseFunction();
        // Kept apart from the wrapper so that tests can read the database directly, whatever the
        // failure and hold flags say.
        stored = std::make_shared<LocalWorkspaceProfileRepository>(database);
        profiles = std::make_shared<FailableProfileRepository>(stored);
        container.bind<WorkspaceProfileRepository>(workspaceProfileRepositoryProvider, profiles);
        // Settings and profile use the same database function, as they belong to one workspace.
        container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider,
                                                     std::make_shared<LocalWorkspaceSettingsRepository>(database));
        // Comes after the bindings, so pages built by the router find these repositories in the
        // container.
        router = createAppRouter(WorkspaceReady{}, container);
        router->view()->resize(1200, 800);
        router->view()->show();
    }
    // The router and its pages go while the container they read from is still alive.
    ~SettingsPageTest() override { router.reset(); }

    // Uses expectations instead of assertions because a function that returns a value cannot
    // contain a fatal assertion. A failed visit can therefore return null.
    SettingsPage* openPage()
    {
        EXPECT_TRUE(awaitFuture(router->go(AppRoutes::settings)));
        auto* page = qobject_cast<SettingsPage*>(router->currentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    // A page of its own, as a later visit builds it.
    std::unique_ptr<SettingsPage> newPage()
    {
        // Built without the router's navigation, so the caller owns the page and may destroy it at
        // a moment of its choosing. It refers to the fixture's container and router and must not
        // outlive them.
        auto page = std::make_unique<SettingsPage>(PageContext{container, *router});
        page->resize(1000, 800);
        page->show();
        return page;
    }
    template <class Form>
    Form* formOf(SettingsPage* page, SettingsTab tab)
    {
        // Null means that the tab's body is not a profile section, that its form did not appear in
        // time, or that the form has another type. Callers assert on the result before using it.
        auto* section = qobject_cast<ProfileSection*>(page->tabBody(tab));
        if (section == nullptr) {
            return nullptr;
        }
        // The section has no form at first, so the form is awaited before it is cast.
        waitUntil([&] { return section->form() != nullptr; });
        return qobject_cast<Form*>(section->form());
    }
    static void press(BusyButton* save)
    {
        // The wait relies on the click making the button busy before it returns. A click that
        // starts no save leaves the button idle and the wait ends at once.
        save->click();
        waitUntil([&] { return !save->isBusy(); });
    }
    WorkspaceProfile storedProfile() { return awaitFuture(stored->load()); }

    WorkspaceFixture workspace;
    Container container;
    FrameFakes fakes{container};
    std::shared_ptr<LocalWorkspaceProfileRepository> stored;
    std::shared_ptr<FailableProfileRepository> profiles;
    std::unique_ptr<AppRouter> router;
};

TEST_F(SettingsPageTest, TheCompanyTabStoresWhatWasTypedAndANewPageReadsItBack)
{
    // Rates are stored in hundredths of a percent: 23,5 becomes 2350, 8.25 becomes 825 and 100
    // becomes 10000. Point and comma are both accepted, and the page shows a comma. A phone of
    // spaces is stored as none, and 32 characters is the longest phone accepted.
    const struct {
        const char* name;
        QString phone;
        QString vat;
        std::optional<QString> storedPhone;
        qint64 storedVat;
        QString shownVat;
    } cases[] = {
        {"a fraction of a percent and a phone of spaces", QStringLiteral("   "), QStringLiteral("23,5"), std::nullopt,
         2350, QStringLiteral("23,5")},
        {"a point and a phone with spaces around", QStringLiteral(" 600 700 800 "), QStringLiteral("8.25"),
         QStringLiteral("600 700 800"), 825, QStringLiteral("8,25")},
        {"the whole hundred", QString(32, QChar(u'5')), QStringLiteral("100"), QString(32, QChar(u'5')), 10000,
         QStringLiteral("100")},
    };
    SettingsPage* page = openPage();
    auto* form = formOf<CompanyForm>(page, SettingsTab::company);
    ASSERT_NE(form, nullptr);
    // The cases go through the same form one after another, so each also overwrites what the case
    // before it stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->fields()->userName()->setText(QStringLiteral("  Anna  "));
        form->fields()->companyName()->setText(QStringLiteral("Auto Nowak"));
        form->phone()->setText(c.phone);
        form->vat()->setText(c.vat);
        press(form->saveButton());

        const WorkspaceProfile saved = storedProfile();
        // The name was typed with two spaces on both sides and is stored without them.
        EXPECT_EQ(saved.userName, QStringLiteral("Anna"));
        EXPECT_EQ(saved.companyName, QStringLiteral("Auto Nowak"));
        EXPECT_EQ(saved.companyPhone, c.storedPhone);
        EXPECT_EQ(saved.vatBasisPoints, c.storedVat);

        // The shared profile loads again after a save. A page built before that ends could still
        // show the previous case's values.
        ASSERT_TRUE(waitUntil([&] { return !container.read(workspaceProfileProvider).state().isLoading; }));
        const auto later = newPage();
        auto* shown = formOf<CompanyForm>(later.get(), SettingsTab::company);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->fields()->userName()->text(), QStringLiteral("Anna"));
        // A phone stored as none is shown as an empty field.
        EXPECT_EQ(shown->phone()->text(), c.storedPhone.value_or(QString()));
        EXPECT_EQ(shown->vat()->text(), c.shownVat);
    }
}

TEST_F(SettingsPageTest, TheCompanyTabRefusesFieldsThatFailTheirChecks)
{
    // The values sit just past the limits: 33 characters against 32, and 100,01, which would be
    // 10001 against 10000. 23,456 has more decimals than hundredths of a percent can hold. A name
    // of spaces counts as missing.
    const struct {
        const char* name;
        QString companyName;
        QString phone;
        QString vat;
        QString field;
        QString message;
    } cases[] = {
        {"a phone of 33 characters", QStringLiteral("Warsztat"), QString(33, QChar(u'1')), QStringLiteral("23"),
         QStringLiteral("companyPhone"), QStringLiteral("Maksymalna liczba znaków: 32.")},
        {"a rate above a hundred", QStringLiteral("Warsztat"), QString(), QStringLiteral("100,01"),
         QStringLiteral("companyVat"), QStringLiteral("Wpisz stawkę od 0 do 100.")},
        {"no rate", QStringLiteral("Warsztat"), QString(), QString(), QStringLiteral("companyVat"),
         QStringLiteral("Wpisz stawkę od 0 do 100.")},
        {"three decimals", QStringLiteral("Warsztat"), QString(), QStringLiteral("23,456"), QStringLiteral("companyVat"),
         QStringLiteral("Wpisz stawkę od 0 do 100.")},
        {"a workshop name of spaces", QStringLiteral("   "), QString(), QStringLiteral("23"),
         QStringLiteral("profileCompanyName"), QStringLiteral("To pole jest wymagane.")},
    };
    SettingsPage* page = openPage();
    auto* form = formOf<CompanyForm>(page, SettingsTab::company);
    ASSERT_NE(form, nullptr);
    // Taken before the first attempt, so each case can show that the refused save changed no field
    // at all.
    const WorkspaceProfile before = storedProfile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The three fields are set in each case, so a wrong value from the case before cannot
        // cause this one's message.
        form->fields()->companyName()->setText(c.companyName);
        form->phone()->setText(c.phone);
        form->vat()->setText(c.vat);
        // Clicked directly because no save is expected to run. The turn of the event loop that
        // follows would let a wrongly started one show itself.
        form->saveButton()->click();
        QCoreApplication::processEvents();

        EXPECT_FALSE(form->saveButton()->isBusy());
        // Looking the field up by name proves that the message stands at the field that failed and
        // not at a neighbour.
        auto* field = form->findChild<AppTextField*>(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->errorText(), c.message);
        EXPECT_EQ(storedProfile(), before);
    }
}

TEST_F(SettingsPageTest, UntouchedAgreementDefaultsAreStoredAsNoneAndFollowANewCompanyName)
{
    SettingsPage* page = openPage();
    auto* documents = formOf<DocumentsForm>(page, SettingsTab::documents);
    auto* company = formOf<CompanyForm>(page, SettingsTab::company);
    ASSERT_NE(documents, nullptr);
    ASSERT_NE(company, nullptr);
    // The default text contains the company name, here the one the workspace was created with.
    EXPECT_EQ(documents->text()->text(), defaultAgreementText(QStringLiteral("Warsztat")));

    // Spaces around the default title still count as the default.
    documents->title()->setText(QStringLiteral("  ") + defaultAgreementTitle + QStringLiteral(" "));
    press(documents->saveButton());
    // Storing none instead of the words is what lets an untouched agreement follow a later change
    // of the company name.
    EXPECT_EQ(storedProfile().agreementTitle, std::nullopt);
    EXPECT_EQ(storedProfile().agreementText, std::nullopt);

    company->fields()->companyName()->setText(QStringLiteral("Auto Nowak"));
    press(company->saveButton());
    // The documents form was open during the company's save and updates its untouched text once
    // the new profile reaches it.
    ASSERT_TRUE(waitUntil([&] { return documents->text()->text() == defaultAgreementText(QStringLiteral("Auto Nowak")); }));

    // An edited text stays when the name changes again, and is stored as typed.
    documents->text()->setText(QStringLiteral("Gwarancja 12 miesięcy."));
    press(documents->saveButton());
    company->fields()->companyName()->setText(QStringLiteral("Auto Kowalski"));
    press(company->saveButton());
    ASSERT_TRUE(waitUntil([&] { return storedProfile().companyName == QStringLiteral("Auto Kowalski"); }));
    // Lets the reloaded profile reach the documents form, so the next check shows that the edited
    // text was spared and not just that the news had yet to come.
    QCoreApplication::processEvents();
    EXPECT_EQ(documents->text()->text(), QStringLiteral("Gwarancja 12 miesięcy."));
    EXPECT_EQ(storedProfile().agreementText, QStringLiteral("Gwarancja 12 miesięcy."));

    // An empty text is not the default: the document prints no agreement.
    documents->text()->setText(QString());
    press(documents->saveButton());
    // An optional without a value is not equal to an empty string, so this tells a stored empty
    // text from none.
    EXPECT_EQ(storedProfile().agreementText, QString());

    // Restoring the default stores none again.
    documents->restoreButton()->click();
    press(documents->saveButton());
    // Back to none on both fields, so the agreement would follow the company name again.
    EXPECT_EQ(storedProfile().agreementTitle, std::nullopt);
    EXPECT_EQ(storedProfile().agreementText, std::nullopt);
}

// A save hands the repository a whole profile, not single fields. A form that saved from the
// profile it first read would therefore put the other tab's old values back, so the second save
// has to build on the first.
TEST_F(SettingsPageTest, ASaveInOneTabKeepsWhatTheOtherTabSaved)
{
    SettingsPage* page = openPage();
    auto* documents = formOf<DocumentsForm>(page, SettingsTab::documents);
    auto* company = formOf<CompanyForm>(page, SettingsTab::company);
    ASSERT_NE(documents, nullptr);
    ASSERT_NE(company, nullptr);

    documents->language()->setCurrentValue(QStringLiteral("uk"));
    documents->text()->setText(QStringLiteral("Własne warunki"));
    // The company tab saves at once, while the profile reloads after the documents' save.
    documents->saveButton()->click();
    company->phone()->setText(QStringLiteral("601602603"));
    company->saveButton()->click();
    // Both buttons must be idle before the database is read, or the check could run between the
    // two saves.
    waitUntil([&] { return !documents->saveButton()->isBusy() && !company->saveButton()->isBusy(); });

    const WorkspaceProfile saved = storedProfile();
    EXPECT_EQ(saved.documentLanguage, QStringLiteral("uk"));
    EXPECT_EQ(saved.agreementText, QStringLiteral("Własne warunki"));
    EXPECT_EQ(saved.companyPhone, QStringLiteral("601602603"));
}

TEST_F(SettingsPageTest, AFailedSaveKeepsTheTypedTextAndShowsTheBanner)
{
    SettingsPage* page = openPage();
    auto* company = formOf<CompanyForm>(page, SettingsTab::company);
    auto* documents = formOf<DocumentsForm>(page, SettingsTab::documents);
    ASSERT_NE(company, nullptr);
    ASSERT_NE(documents, nullptr);
    // Set after the forms have appeared. It affects saves alone, so the profile still loads
    // normally.
    profiles->failSaves = true;

    company->fields()->userName()->setText(QStringLiteral("Piotr"));
    press(company->saveButton());
    documents->text()->setText(QStringLiteral("Nowe warunki"));
    press(documents->saveButton());

    auto* companyError = company->findChild<ErrorBanner*>(QStringLiteral("companySaveError"));
    auto* documentsError = documents->findChild<ErrorBanner*>(QStringLiteral("documentsSaveError"));
    ASSERT_NE(companyError, nullptr);
    ASSERT_NE(documentsError, nullptr);
    // The company tab is the one on show, so its banner is measured against the page. The
    // documents tab is hidden behind it, so that banner is measured against its own form, which
    // ignores the hidden parents.
    EXPECT_TRUE(companyError->isVisibleTo(page));
    EXPECT_TRUE(documentsError->isVisibleTo(documents));
    EXPECT_EQ(companyError->message(),
              QStringLiteral("Nie udało się zapisać danych. Sprawdź wolne miejsce na dysku i spróbuj ponownie."));
    EXPECT_EQ(company->fields()->userName()->text(), QStringLiteral("Piotr"));
    EXPECT_EQ(documents->text()->text(), QStringLiteral("Nowe warunki"));
    EXPECT_TRUE(company->saveButton()->isEnabled());
    // The database still holds the name it had before, while the form keeps Piotr.
    EXPECT_EQ(storedProfile().userName, QStringLiteral("Jan"));

    // The next successful save removes the banner.
    profiles->failSaves = false;
    // Nothing is typed again: the form still holds Piotr, and saving it now succeeds.
    press(company->saveButton());
    EXPECT_FALSE(companyError->isVisibleTo(page));
    EXPECT_EQ(storedProfile().userName, QStringLiteral("Piotr"));
}

TEST_F(SettingsPageTest, TheListStandsBesideTheTabsFrom820AndAboveThemBelow)
{
    // Above the tabs the items stand in one row while they fit, else wrap onto further rows.
    enum class Arrangement { column, row, rows };
    const auto page = newPage();
    // 820 is the first width with the list beside the tabs, and 819 the last with it above. The
    // order of the widths also makes one page switch in both directions: column, row, column,
    // rows.
    for (const auto& [width, arrangement] : {std::pair{820, Arrangement::column}, std::pair{819, Arrangement::row},
                                             std::pair{1200, Arrangement::column}, std::pair{400, Arrangement::rows}}) {
        SCOPED_TRACE(width);
        page->resize(width, 700);
        // The resize takes effect in the layout through events, so they run before positions are
        // read.
        QCoreApplication::processEvents();
        EXPECT_EQ(page->isListVertical(), arrangement == Arrangement::column);
        auto* about = page->findChild<SettingsTabItem*>(QStringLiteral("settings-tab-about"));
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(about->isVisibleTo(page.get()));
        const QRect company = page->findChild<SettingsTabItem*>(QStringLiteral("settings-tab-company"))->geometry();
        // Positions are translated into the page's coordinates, because the items and the panel
        // have different parents and their own coordinates cannot be compared.
        const QPoint aboutAt = about->mapTo(page.get(), QPoint(0, 0));
        const QPoint companyAt =
            page->findChild<SettingsTabItem*>(QStringLiteral("settings-tab-company"))->mapTo(page.get(), QPoint(0, 0));
        switch (arrangement) {
        case Arrangement::column:
            EXPECT_GT(aboutAt.y(), companyAt.y());
            EXPECT_EQ(aboutAt.x(), companyAt.x());
            break;
        case Arrangement::row:
            EXPECT_GT(aboutAt.x(), companyAt.x());
            EXPECT_EQ(aboutAt.y(), companyAt.y());
            break;
        case Arrangement::rows:
            // Where the last item lands sideways depends on how the row breaks, so its lower
            // position is the one thing checked.
            EXPECT_GT(aboutAt.y(), companyAt.y());
            break;
        }
        EXPECT_GE(company.height(), 46);
        // Above the tab, the list and the tab's panel start at one edge; beside it, the panel
        // follows the list with a gap.
        QWidget* panel = page->tabBody(SettingsTab::company);
        // Climbs from the tab's body to the panel around it. The loop ends with null if there is
        // none, and the assertion below reports that.
        while (panel != nullptr && qobject_cast<AppPanel*>(panel) == nullptr) {
            panel = panel->parentWidget();
        }
        ASSERT_NE(panel, nullptr);
        const int panelX = panel->mapTo(page.get(), QPoint(0, 0)).x();
        if (arrangement == Arrangement::column) {
            // The list's right edge is the item's x plus its width, and the panel must start
            // beyond it.
            EXPECT_GT(panelX, companyAt.x() + company.width());
        } else {
            EXPECT_EQ(panelX, companyAt.x());
        }
    }
}

// Where the list stands above the tabs, every tab shows its whole label in one line, within
// the page and without a scroll bar, in every language.
TEST_F(SettingsPageTest, TheListAboveTheTabsShowsEveryLabelWholeWithoutScrolling)
{
    const auto page = newPage();
    // The language changes at each width without a resize, as the application tab changes it.
    for (const int width : {600, 500, 400}) {
        page->resize(width, 700);
        for (const QString& language : supportedAppLocales()) {
            SCOPED_TRACE(language.toStdString() + " " + std::to_string(width));
            // The language applies to the whole process, and the open page relabels itself without
            // being rebuilt.
            applyAppLocalizations(lookupAppLocalizations(language));
            // The relabelled items' markers follow them a turn of the loop later.
            for (int turn = 0; turn < 3; ++turn) {
                QCoreApplication::processEvents();
            }
            // The three widths lie below 820, so the list must stand above the tabs before the
            // rest makes sense.
            ASSERT_FALSE(page->isListVertical());
            auto* area = page->findChild<QScrollArea*>(QStringLiteral("settingsTabListArea"));
            ASSERT_NE(area, nullptr);
            // A scroll bar in either direction would mean that the wrapped rows do not fit the
            // area.
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(area->verticalScrollBar()->isVisible());
            const QList<SettingsTabItem*> items = page->findChildren<SettingsTabItem*>();
            ASSERT_EQ(items.size(), 5);
            for (SettingsTabItem* item : items) {
                SCOPED_TRACE(item->text().toStdString());
                // The item's rectangle in the coordinates of the visible area. Being contained in
                // it means that no edge of the item is cut off.
                const QRect shown(item->mapTo(area->viewport(), QPoint(0, 0)), item->size());
                EXPECT_TRUE(area->viewport()->rect().contains(shown));
                // Checks the right edge against the page as well, since the list area could itself
                // reach beyond the page.
                EXPECT_LE(item->mapTo(page.get(), QPoint(item->width(), 0)).x(), width);
                // The item must have room for its text on one line plus 26 pixels: a label 80
                // pixels wide needs an item of at least 106.
                EXPECT_GE(item->width(), QFontMetrics(item->font()).horizontalAdvance(item->text()) + 2 * 13);
            }
        }
    }
    // Puts Polish back for the tests that follow, which compare Polish messages.
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
}

TEST_F(SettingsPageTest, TabsKeepTypedTextAndFollowTheSelectedTabFromOutside)
{
    // The container holds the selected tab, so a click on the page and a change from outside meet
    // in the same state.
    auto& selected = container.read(settingsTabProvider);
    SettingsPage* page = openPage();
    EXPECT_EQ(page->shownTab(), SettingsTab::company);
    auto* form = formOf<CompanyForm>(page, SettingsTab::company);
    ASSERT_NE(form, nullptr);
    // Typed but not saved, so the text lives in this form alone.
    form->fields()->address()->setText(QStringLiteral("Krótka 3"));

    QTest::mouseClick(page->findChild<SettingsTabItem*>(QStringLiteral("settings-tab-documents")), Qt::LeftButton);
    EXPECT_EQ(selected.state(), SettingsTab::documents);
    EXPECT_EQ(page->shownTab(), SettingsTab::documents);
    QTest::mouseClick(page->findChild<SettingsTabItem*>(QStringLiteral("settings-tab-company")), Qt::LeftButton);
    // The same form object is read after going to another tab and back, so switching tabs must
    // keep the form and not rebuild it.
    EXPECT_EQ(form->fields()->address()->text(), QStringLiteral("Krótka 3"));

    // Another screen picks the tab while the page is open, and before it is opened again.
    selected.setState(SettingsTab::backup);
    // No event loop turn comes between the change and this check: the page follows the selected
    // tab at once.
    EXPECT_EQ(page->shownTab(), SettingsTab::backup);
    EXPECT_TRUE(page->findChild<SettingsTabItem*>(QStringLiteral("settings-tab-backup"))->isChecked());
    EXPECT_FALSE(page->findChild<SettingsTabItem*>(QStringLiteral("settings-tab-company"))->isChecked());
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::dashboard)));
    // Changed while another route is open, so the page opened next has to read the tab when it is
    // built.
    selected.setState(SettingsTab::about);
    SettingsPage* again = openPage();
    EXPECT_EQ(again->shownTab(), SettingsTab::about);
    EXPECT_TRUE(again->findChild<SettingsTabItem*>(QStringLiteral("settings-tab-about"))->isChecked());
}

TEST_F(SettingsPageTest, APageClosedWhileItsSaveRunsLeavesTheSaveToFinish)
{
    // A page owned by the test can be destroyed in the middle of a save, which a page owned by the
    // router would not allow so directly.
    auto page = newPage();
    auto* form = formOf<CompanyForm>(page.get(), SettingsTab::company);
    ASSERT_NE(form, nullptr);
    profiles->holdSaves = true;
    form->fields()->userName()->setText(QStringLiteral("Marek"));
    form->saveButton()->click();
    // The save must have reached the repository before the page goes, otherwise there would be
    // nothing to release below.
    ASSERT_TRUE(waitUntil([&] { return profiles->held != nullptr; }));

    // Form and button are destroyed while the save is still open, so whatever handles the answer
    // must not touch them.
    page.reset();
    profiles->release();
    // The profile loads again for its other readers.
    auto& profile = container.read(workspaceProfileProvider);
    // Waits for the new name as well as for the end of loading, because the reload may not have
    // begun yet and the old profile would pass the first condition. Loading is tested first,
    // before the value is read.
    EXPECT_TRUE(waitUntil([&] { return !profile.state().isLoading && profile.state().value->userName == "Marek"; }));
    EXPECT_EQ(storedProfile().userName, QStringLiteral("Marek"));
}

}  // namespace
