/*
 * Drives the first-run wizard through the real application widget, with clicks on named controls
 * and fakes standing behind the container. The fixture binds the fakes, opens the app with
 * NeedsSetup, and finds the wizard inside it; from there each test walks language, start,
 * workspace and settings, some as far as the done view. The fakes' HeldCalls objects let a test
 * fail a save or keep it pending, so the screen can be inspected before the answer comes. Leaving
 * the language step and creating the workspace end asynchronously, which is why those moves are
 * awaited with waitUntil while the others are checked straight after the click.
 */
#include "features/setup/ui/first_run_wizard.h"

#include "app/app_routes.h"
#include "app/zelbrin_one_app.h"
#include "core/app_failure.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/app_switch.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "features/backup/domain/backup_file_picker.h"
#include "features/backup/domain/backup_reminder_notifier.h"
#include "features/backup/domain/workspace_backups.h"
#include "features/profile/ui/workspace_profile_fields.h"
#include "features/settings/domain/language_preference.h"
#include "features/settings/ui/switch_line.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/setup/ui/settings_step.h"
#include "features/setup/ui/wizard_frame.h"
#include "features/setup/ui/workspace_step.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_backups.h"
#include "support/fake_clock.h"
#include "support/frame_fakes.h"
#include "support/held_calls.h"
#include "support/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands in for workspace creation. It keeps the profiles it was handed and leaves the outcome of
// each call to calls.
class HeldWorkspaceSetup final : public WorkspaceSetup {
public:
    QFuture<void> createWorkspace(const WorkspaceProfile& profile) override
    {
        // The profile is recorded before the answer is decided, so a failed or held attempt counts
        // as well: one failure followed by a successful retry leaves two entries.
        created.push_back(profile);
        return calls.answer<void>(QStringLiteral("create"), [] {});
    }
    HeldCalls calls;
    std::vector<WorkspaceProfile> created;
};

// Stands in for the stored language. The optional starts empty, as on a machine where no language
// has been saved yet, and tests read code directly to see what was stored.
class HeldLanguagePreference final : public LanguagePreference {
public:
    std::optional<QString> languageCode() const override { return code; }
    QFuture<void> save(const QString& languageCode) override
    {
        // The assignment sits in the callback, so a save that fails leaves code as it was.
        // languageCode is captured by value because a held call can run long after the caller's
        // reference has ended; this relies on the fixture keeping the fake alive past app.reset().
        return calls.answer<void>(QStringLiteral("save"), [this, languageCode] { code = languageCode; });
    }
    HeldCalls calls;
    std::optional<QString> code;
};

// The program started on a machine without a workspace, over fakes.
class FirstRunWizardTest : public ::testing::Test {
protected:
    FirstRunWizardTest()
    {
        // All members exist by the time this body runs, so the fakes can be bound here. The
        // bindings have to be in place before SetUp builds the app from the same container.
        container.bind<LanguagePreference>(languagePreferenceProvider, language);
        container.bind<WorkspaceSetup>(workspaceSetupProvider, setup);
        container.bind<BackupFilePicker>(backupFilePickerProvider, picker);
        container.bind<WorkspaceBackups>(workspaceBackupsProvider, backups);
        container.bind<Clock>(backupReminderClockProvider, std::make_shared<FakeClock>());
        fakes.updates->answerEveryFetchWith(AppVersion(QStringLiteral("1.4.0"), 12));
    }

    void SetUp() override
    {
        // The localization is shared by the whole process and the tests compare Polish literals,
        // so it is set before the first widget takes its texts.
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        app = std::make_unique<ZelbrinOneApp>(container, NeedsSetup{});
        // At this width the frame uses its wide layout; tests that read the narrow header shrink
        // the window to 420 themselves.
        app->resize(1000, 760);
        app->show();
        QApplication::processEvents();
        wizard = app->findChild<FirstRunWizard*>();
        // A fatal failure in SetUp keeps the test body from running, so the helpers below can
        // dereference wizard without checking it.
        ASSERT_NE(wizard, nullptr);
    }

    void TearDown() override
    {
        // The app goes before the container and the fakes it works with. In tests that have
        // already reset it this does nothing.
        app.reset();
        // A language tap changes the texts of the whole process, so Polish is put back for
        // whichever test runs next.
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
    }

    [[nodiscard]] WizardFrame* frame() const { return wizard->frame(); }
    [[nodiscard]] QPushButton* mainButton() const { return frame()->mainButton(); }
    [[nodiscard]] WizardStep step() const { return wizard->flow().step(); }

    // Looks the button up by object name in the current body at every call, because a change of
    // step replaces the body. A failed ASSERT ends only this helper, not the test that called it.
    void clickNamed(const QString& name)
    {
        auto* button = frame()->body()->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // One pass of the event loop is enough for moves made directly in the click handler. Where a
    // stored answer has to arrive first, the caller adds waitUntil.
    void clickMain()
    {
        QTest::mouseClick(mainButton(), Qt::LeftButton);
        QApplication::processEvents();
    }
    // The body shown now; a body just left is deleted later.
    [[nodiscard]] WorkspaceStep* workspaceStep() const { return qobject_cast<WorkspaceStep*>(frame()->body()); }
    // Null when another step is shown, so the step is checked before the result is used. The
    // pointer must not be kept across a change of step.
    [[nodiscard]] SettingsStep* settingsStep() const { return qobject_cast<SettingsStep*>(frame()->body()); }

    // Needs the workspace step on screen. The texts are set as given, spaces included, and nothing
    // is submitted until "Dalej" is clicked.
    void fillProfile(const QString& user, const QString& company, const QString& address)
    {
        WorkspaceProfileFields* fields = workspaceStep()->fields();
        fields->userName()->setText(user);
        fields->companyName()->setText(company);
        fields->address()->setText(address);
    }

    // Language, fresh start, a valid profile: the settings step.
    void reachSettings()
    {
        // The language step is left only once its save has ended, hence the wait. The start and
        // workspace steps move on within the click, so a plain check follows them.
        clickMain();
        ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::start; }));
        clickNamed(QStringLiteral("wizardStartFresh"));
        clickMain();
        ASSERT_EQ(step(), WizardStep::workspace);
        // The spaces around the name are deliberate: when the step is opened again from the draft,
        // the field must show "Jan".
        fillProfile(QStringLiteral(" Jan "), QStringLiteral("Auto Serwis"), QStringLiteral("Długa 1"));
        clickMain();
        ASSERT_EQ(step(), WizardStep::settings);
    }

    // Declaration order matters here: fakes is built from container, so container must come first.
    Container container;
    FrameFakes fakes{container};
    std::shared_ptr<HeldLanguagePreference> language = std::make_shared<HeldLanguagePreference>();
    std::shared_ptr<HeldWorkspaceSetup> setup = std::make_shared<HeldWorkspaceSetup>();
    std::shared_ptr<FakeBackupFilePicker> picker = std::make_shared<FakeBackupFilePicker>();
    std::shared_ptr<FakeWorkspaceBackups> backups = std::make_shared<FakeWorkspaceBackups>();
    // Owns the whole window, including the wizard. Declared after the container and the fakes, it
    // would also be destroyed before them.
    std::unique_ptr<ZelbrinOneApp> app;
    // Borrowed from the widget tree of app. After app.reset() it dangles, and so do frame(),
    // step() and the other helpers that go through it.
    FirstRunWizard* wizard = nullptr;
};

TEST_F(FirstRunWizardTest, OpensOnTheLanguageStepWithNothingToGoBackTo)
{
    EXPECT_EQ(app->router().location(), AppRoutes::setup);
    EXPECT_EQ(frame()->nav().stepTitles,
              (QStringList{QStringLiteral("Język"), QStringLiteral("Początek pracy"), QStringLiteral("Warsztat"),
                           QStringLiteral("Ustawienia")}));
    EXPECT_FALSE(frame()->backButton()->isVisible());
    // No step has been completed yet, so there is neither an earlier row to return to nor a later
    // one already reached.
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(frame()->stepRowTappable(row)) << row;
    }
    EXPECT_EQ(mainButton()->text(), QStringLiteral("Dalej"));
    EXPECT_TRUE(mainButton()->isEnabled());

    app->resize(420, 760);
    QApplication::processEvents();
    EXPECT_EQ(frame()->headerText(), QStringLiteral("Krok 1 z 4 · Język"));
    // The first of four steps counts as a full quarter: 1 / 4 = 0.25, not zero.
    EXPECT_DOUBLE_EQ(frame()->progress(), 0.25);
}

TEST_F(FirstRunWizardTest, StartStepAsksForAChoiceAndNamesTheRestoreButton)
{
    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::start; }));
    // The hint can be held across the clicks below because choosing an option keeps the same step
    // and body.
    auto* hint = app->findChild<QLabel*>(QStringLiteral("wizardHint"));
    EXPECT_FALSE(mainButton()->isEnabled());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Wybierz jedną z opcji."));

    clickNamed(QStringLiteral("wizardStartRestore"));
    EXPECT_EQ(mainButton()->text(), QStringLiteral("Wybierz plik kopii"));
    EXPECT_TRUE(mainButton()->isEnabled());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(app->findChild<QAbstractButton*>(QStringLiteral("wizardStartRestore"))->isChecked());

    // The two options exclude each other: choosing the fresh start unchecks the restore and gives
    // the main button its ordinary label again.
    clickNamed(QStringLiteral("wizardStartFresh"));
    EXPECT_EQ(mainButton()->text(), QStringLiteral("Dalej"));
    EXPECT_FALSE(app->findChild<QAbstractButton*>(QStringLiteral("wizardStartRestore"))->isChecked());
    // A tap moves no step.
    EXPECT_EQ(step(), WizardStep::start);
}

TEST_F(FirstRunWizardTest, StepRowsLeadBackAndForthAndStepsRefillAsTheyShould)
{
    reachSettings();
    // A choice on the settings step is lost when it is left.
    QTest::mouseClick(settingsStep()->statusesLine(), Qt::LeftButton);
    ASSERT_TRUE(settingsStep()->choices().rules.showOrderStatuses);

    frame()->tapStepRow(0);
    ASSERT_EQ(step(), WizardStep::language);
    // Going back does not shrink the reach. The settings step was already open, so rows 1 to 3
    // stay tappable from row 0, and only the current row is not.
    for (int row = 1; row < 4; ++row) {
        EXPECT_TRUE(frame()->stepRowTappable(row)) << row;
    }
    EXPECT_FALSE(frame()->stepRowTappable(0));

    frame()->tapStepRow(2);
    ASSERT_EQ(step(), WizardStep::workspace);
    WorkspaceProfileFields* fields = workspaceStep()->fields();
    EXPECT_EQ(fields->userName()->text(), QStringLiteral("Jan"));
    EXPECT_EQ(fields->companyName()->text(), QStringLiteral("Auto Serwis"));
    EXPECT_EQ(fields->address()->text(), QStringLiteral("Długa 1"));
    // With a draft the focus is not taken.
    EXPECT_FALSE(fields->userName()->input()->hasFocus());
    // An edit left without "Dalej" is dropped.
    fields->companyName()->setText(QStringLiteral("Inna nazwa"));
    // The back button leaves the step without writing the fields into the draft, which is what the
    // reopened step shows below.
    QTest::mouseClick(frame()->backButton(), Qt::LeftButton);
    ASSERT_EQ(step(), WizardStep::start);
    // The start step still remembers the fresh start, so the main button is enabled and leads on
    // without another choice.
    clickMain();
    EXPECT_EQ(workspaceStep()->fields()->companyName()->text(), QStringLiteral("Auto Serwis"));

    frame()->tapStepRow(3);
    ASSERT_EQ(step(), WizardStep::settings);
    // The settings step is built anew with its defaults, so the toggle made at the start of the
    // test is gone, while the profile came back from the draft.
    EXPECT_FALSE(settingsStep()->choices().rules.showOrderStatuses);
    EXPECT_FALSE(settingsStep()->statusesLine()->isChecked());
    EXPECT_EQ(settingsStep()->amounts()->selected(), AmountBasis::net);
}

// After a change of step the focus stays in the content: on a step row, Enter or Space would
// take the user back.
TEST_F(FirstRunWizardTest, AChangeOfStepLeavesTheFocusInTheContent)
{
    // Qt reports keyboard focus only in the active window, so every focus check below depends on
    // this wait.
    app->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));
    // With no focus widget the cast gives null and the condition stops there, before objectName()
    // is called on it.
    const auto focusedRow = [] { return qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr &&
                                        QApplication::focusWidget()->objectName().startsWith(u"wizardStep-"); };

    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::start; }));
    // "Dalej" waits for a choice: the first one has the focus.
    EXPECT_FALSE(focusedRow());
    EXPECT_EQ(QApplication::focusWidget(), frame()->body()->findChild<QAbstractButton*>(QStringLiteral("wizardStartFresh")));

    clickNamed(QStringLiteral("wizardStartFresh"));
    clickMain();
    ASSERT_EQ(step(), WizardStep::workspace);
    // Without a draft the step gives the name field the focus itself.
    EXPECT_TRUE(workspaceStep()->fields()->userName()->input()->hasFocus());

    QTest::mouseClick(frame()->backButton(), Qt::LeftButton);
    ASSERT_EQ(step(), WizardStep::start);
    // This time the start step already has its choice, so "Dalej" is enabled and takes the focus
    // instead of the first option.
    EXPECT_EQ(QApplication::focusWidget(), mainButton());

    clickMain();
    frame()->tapStepRow(0);
    ASSERT_EQ(step(), WizardStep::language);
    EXPECT_FALSE(focusedRow());
    EXPECT_EQ(QApplication::focusWidget(), mainButton());
}

TEST_F(FirstRunWizardTest, WorkspaceStepChecksOnlyOnDalejAndHandsOverTrimmedTexts)
{
    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::start; }));
    clickNamed(QStringLiteral("wizardStartFresh"));
    clickMain();
    ASSERT_EQ(step(), WizardStep::workspace);
    WorkspaceProfileFields* fields = workspaceStep()->fields();
    // No draft yet: the name takes the focus, and nothing is checked before "Dalej".
    EXPECT_TRUE(waitUntil([&] { return fields->userName()->input()->hasFocus(); }));
    fields->companyName()->setText(QStringLiteral("   "));
    EXPECT_FALSE(fields->companyName()->errorText().has_value());

    // Exactly the longest company name the step accepts; one more letter must be refused.
    const QString fits = QString(150, QLatin1Char('a'));
    // For a refused name, error holds the exact message, or nothing when it is enough that the
    // message mentions the limit. An accepted name does not use it.
    struct Case {
        const char* name;
        QString companyName;
        std::optional<QString> error;
    };
    // The accepted name has to come last. It moves the wizard to the settings step, after which
    // neither fields nor fillProfile could be used for another round.
    const Case cases[] = {
        {"spaces only", QStringLiteral("   "), QStringLiteral("To pole jest wymagane.")},
        {"151 after trimming", QStringLiteral("  ") + fits + QStringLiteral("b  "), std::nullopt},
        {"150 after trimming", QStringLiteral("  ") + fits + QStringLiteral("  "), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillProfile(QStringLiteral("  Jan "), c.companyName, QStringLiteral(" Długa 1 "));
        clickMain();
        // The limit applies to the trimmed text. The three names trim to 0, 151 and 150
        // characters, so only the last one passes even though it is 154 long as typed.
        const bool passes = QString(c.companyName).trimmed().size() <= 150 && !c.companyName.trimmed().isEmpty();
        if (passes) {
            ASSERT_EQ(step(), WizardStep::settings);
            // The draft is dereferenced only after the step has moved on, since a refused profile
            // may leave it empty.
            const WorkspaceProfile& draft = *wizard->flow().draft();
            EXPECT_EQ(draft.userName, QStringLiteral("Jan"));
            EXPECT_EQ(draft.companyName, fits);
            EXPECT_EQ(draft.companyAddress, QStringLiteral("Długa 1"));
            // Nobody typed these values: the wizard fills in a VAT rate of 2300 basis points,
            // which is 23 percent, and the document language, and leaves the phone unset rather
            // than empty.
            EXPECT_EQ(draft.vatBasisPoints, 2300);
            EXPECT_EQ(draft.documentLanguage, QStringLiteral("pl"));
            EXPECT_FALSE(draft.companyPhone.has_value());
        } else {
            EXPECT_EQ(step(), WizardStep::workspace);
            EXPECT_TRUE(fields->companyName()->errorText().has_value());
            if (c.error) {
                EXPECT_EQ(fields->companyName()->errorText(), c.error);
            } else {
                EXPECT_TRUE(fields->companyName()->errorText()->contains(QStringLiteral("150")));
            }
        }
    }
}

TEST_F(FirstRunWizardTest, ALanguageTapSwitchesEveryScreenAndIsStored)
{
    // A separate top-level widget with no tie to the wizard. It shows that a language tap reaches
    // widgets outside the wizard's own tree.
    WorkspaceProfileFields outside(false);
    outside.show();
    // Kept for the identity check further down: had the step rebuilt its cards, a new lookup would
    // return a different pointer.
    QAbstractButton* card = app->findChild<QAbstractButton*>(QStringLiteral("wizardLanguage-uk"));
    clickNamed(QStringLiteral("wizardLanguage-uk"));
    QApplication::processEvents();
    EXPECT_EQ(language->code, QStringLiteral("uk"));
    EXPECT_EQ(mainButton()->text(), QStringLiteral("Далі"));
    EXPECT_EQ(frame()->nav().stepTitles.at(0), QStringLiteral("Мова"));
    QStringList outsideTexts;
    for (QLabel* label : outside.findChildren<QLabel*>()) {
        outsideTexts << label->text();
    }
    EXPECT_TRUE(outsideTexts.contains(QStringLiteral("Ваше ім’я"))) << outsideTexts.join(u'|').toStdString();
    EXPECT_TRUE(app->findChild<QAbstractButton*>(QStringLiteral("wizardLanguage-uk"))->isChecked());
    EXPECT_FALSE(app->findChild<QAbstractButton*>(QStringLiteral("wizardLanguage-pl"))->isChecked());
    // Nothing was rebuilt, so the tapped card keeps the focus.
    EXPECT_EQ(app->findChild<QAbstractButton*>(QStringLiteral("wizardLanguage-uk")), card);

    frame()->resize(420, 700);
    QApplication::processEvents();
    EXPECT_EQ(frame()->headerText(), QStringLiteral("Крок 1 з 4 · Мова"));
}

TEST_F(FirstRunWizardTest, AFailedLanguageStoreShowsUnderTheNoteAndDalejMovesOnWithASnackBar)
{
    // Every save has to fail, not just the next one, because "Dalej" saves the language again. The
    // first failure fills the label on the step, the second one brings up the snack bar.
    language->calls.failEvery(QStringLiteral("save"), StorageFailure(QStringLiteral("disk full")));
    clickNamed(QStringLiteral("wizardLanguage-ru"));
    auto* error = app->findChild<QLabel*>(QStringLiteral("wizardLanguageError"));
    ASSERT_TRUE(waitUntil([&] { return error->isVisible(); }));
    EXPECT_EQ(error->text(), QStringLiteral("Не удалось сохранить язык. После перезапуска приложения выбор может быть потерян."));

    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::start; }));
    // The snack bar belongs to the window's dialog host, so the message can still be read after
    // the language step has been replaced.
    QWidget* bar = DialogHost::of(app.get()).snackBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("snackBarText"))->text(),
              QStringLiteral("Не удалось сохранить язык. После перезапуска приложения выбор может быть потерян."));
}

TEST_F(FirstRunWizardTest, DalejStoresTheLanguageInEffect)
{
    // No card is tapped here. The store starts empty, so the value found afterwards can only come
    // from the save that "Dalej" makes.
    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::start; }));
    EXPECT_EQ(language->code, QStringLiteral("pl"));
}

TEST_F(FirstRunWizardTest, OnlyTheLatestTapDecidesTheLanguageError)
{
    // Both saves are held so they can end in reverse order. The "uk" save is set to fail and the
    // later "ru" save to succeed; "ru" is released first, and the failure of "uk" then arrives
    // late. It must neither show an error nor change the stored "ru".
    language->calls.hold();
    language->calls.failNext(QStringLiteral("save"), StorageFailure(QStringLiteral("slow and failing")));
    clickNamed(QStringLiteral("wizardLanguage-uk"));
    clickNamed(QStringLiteral("wizardLanguage-ru"));
    language->calls.releaseLast();
    language->calls.releaseAll();
    QApplication::processEvents();
    auto* error = app->findChild<QLabel*>(QStringLiteral("wizardLanguageError"));
    EXPECT_FALSE(error->isVisible());
    EXPECT_FALSE(wizard->flow().languageError());
    EXPECT_EQ(language->code, QStringLiteral("ru"));
}

TEST_F(FirstRunWizardTest, AFailedCreationShowsTheBannerAndARetryRepeatsEverything)
{
    reachSettings();
    setup->calls.failNext(QStringLiteral("create"), StorageFailure(QStringLiteral("no key store")));
    clickMain();
    auto* banner = app->findChild<ErrorBanner*>(QStringLiteral("wizardCreateError"));
    ASSERT_TRUE(waitUntil([&] { return banner->isVisible(); }));
    EXPECT_EQ(banner->message(),
              QStringLiteral("Nie udało się zapisać danych. Sprawdź wolne miejsce na dysku i spróbuj ponownie."));
    EXPECT_EQ(step(), WizardStep::settings);
    EXPECT_TRUE(mainButton()->isEnabled());
    EXPECT_TRUE(settingsStep()->reminderBox()->isEnabled());
    // The first settings are written only after the workspace has been created, so a failed
    // creation must not have tried to save them.
    EXPECT_EQ(fakes.workRules->calls.count(QStringLiteral("save")), 0);

    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::done; }));
    // The retry hands the profile over a second time, giving two creation attempts but a single
    // save of the settings.
    EXPECT_EQ(setup->created.size(), 2U);
    EXPECT_EQ(fakes.workRules->calls.count(QStringLiteral("save")), 1);
    EXPECT_FALSE(app->findChild<ErrorBanner*>(QStringLiteral("wizardDoneSettingsError"))->isVisible());
}

TEST_F(FirstRunWizardTest, AFailedCreationSaysItsCause)
{
    reachSettings();
    // The expected messages come from the same localization as the screen, so this test checks
    // which cause picks which text. The literal at the end ties one of them to its actual wording.
    const AppLocalizations& texts = AppLocalizations::of();
    const std::pair<StorageCause, QString> cases[] = {
        {StorageCause::key, texts.saveFailedKey()},
        {StorageCause::damaged, texts.saveFailedDamaged()},
        {StorageCause::locked, texts.saveFailedLocked()},
        {StorageCause::storage, texts.wizardCreateFailed()},
    };
    auto* banner = app->findChild<ErrorBanner*>(QStringLiteral("wizardCreateError"));
    for (const auto& [cause, text] : cases) {
        setup->calls.failNext(QStringLiteral("create"), StorageFailure(QStringLiteral("failed"), cause));
        clickMain();
        // From the second round on the banner may still be showing the previous message, so its
        // visibility alone proves nothing. The step must also have stopped being busy before the
        // text is read.
        ASSERT_TRUE(waitUntil([&] { return banner->isVisible() && !settingsStep()->busy(); }));
        EXPECT_EQ(banner->message(), text);
    }
    EXPECT_TRUE(texts.saveFailedKey().contains(QStringLiteral("pęku kluczy")));
}

TEST_F(FirstRunWizardTest, WhileCreatingNothingOnTheStepMoves)
{
    reachSettings();
    // Holding the creation keeps the step in its busy state for as long as the checks need. The
    // pointers taken below stay good because the step cannot change before releaseAll().
    setup->calls.hold();
    clickMain();
    SettingsStep* settings = settingsStep();
    ASSERT_TRUE(settings->busy());
    EXPECT_FALSE(mainButton()->isEnabled());
    EXPECT_FALSE(frame()->backButton()->isEnabled());
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(frame()->stepRowTappable(row)) << row;
    }
    const std::vector<QWidget*> controls{settings->statusesLine(), settings->amounts(), settings->reminderBox(),
                                         settings->scheduleField(), settings->autoCheckBox()};
    for (QWidget* control : controls) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    setup->calls.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::done; }));
}

TEST_F(FirstRunWizardTest, ScheduleFollowsTheReminderBox)
{
    reachSettings();
    SettingsStep* settings = settingsStep();
    ASSERT_TRUE(settings->reminderBox()->isChecked());
    EXPECT_TRUE(settings->scheduleField()->isEnabled());
    // A check box reacts only over its indicator and label, so in a stretched one the default
    // click at the centre could miss. The point lies 8 pixels from the left edge, at half height.
    QTest::mouseClick(settings->reminderBox(), Qt::LeftButton, {}, QPoint(8, settings->reminderBox()->height() / 2));
    EXPECT_FALSE(settings->choices().reminderEnabled);
    EXPECT_FALSE(settings->scheduleField()->isEnabled());
    QTest::mouseClick(settings->reminderBox(), Qt::LeftButton, {}, QPoint(8, settings->reminderBox()->height() / 2));
    EXPECT_TRUE(settings->scheduleField()->isEnabled());
}

TEST_F(FirstRunWizardTest, DoneViewLeadsToTheDashboardOnly)
{
    // Only the save of the settings fails. Unlike a failed creation this does not keep the user on
    // the settings step: the workspace exists, so the done view opens and carries the error
    // itself.
    fakes.workRules->calls.failNext(QStringLiteral("save"), StorageFailure(QStringLiteral("disk full")));
    reachSettings();
    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::done; }));
    EXPECT_TRUE(app->findChild<ErrorBanner*>(QStringLiteral("wizardDoneSettingsError"))->isVisible());
    EXPECT_EQ(app->findChild<QLabel*>(QStringLiteral("wizardDoneWorkshop"))->text(),
              QStringLiteral("Warsztat: Auto Serwis"));
    // With the workspace created there is nothing to return to, so both the back button and the
    // step rows are closed.
    EXPECT_FALSE(frame()->backButton()->isVisible());
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(frame()->stepRowTappable(row)) << row;
    }
    EXPECT_EQ(mainButton()->text(), QStringLiteral("Rozpocznij pracę"));
    EXPECT_TRUE(mainButton()->icon().isNull());
    app->resize(420, 760);
    QApplication::processEvents();
    // Only the logo in the narrow header.
    EXPECT_TRUE(frame()->headerText().isEmpty());
    clickMain();
    EXPECT_TRUE(waitUntil([&] { return app->router().location() == AppRoutes::dashboard; }));
}

TEST_F(FirstRunWizardTest, ACancelledFileDialogLeavesTheRestoreChosen)
{
    clickMain();
    ASSERT_TRUE(waitUntil([&] { return step() == WizardStep::start; }));
    clickNamed(QStringLiteral("wizardStartRestore"));
    // An empty answer is how the fake picker reports a dialog closed without a file.
    picker->openAnswer = std::nullopt;
    clickMain();
    ASSERT_TRUE(waitUntil([&] { return !wizard->flow().restoring(); }));
    // The wait above would also end at once if no restore had ever begun, so this count proves
    // that the dialog was really opened.
    EXPECT_EQ(picker->opened, 1);
    EXPECT_EQ(step(), WizardStep::start);
    EXPECT_EQ(wizard->flow().startChoice(), StartChoice::restore);
    EXPECT_TRUE(mainButton()->isEnabled());
    EXPECT_TRUE(frame()->backButton()->isVisible());
}

TEST_F(FirstRunWizardTest, ACreationOutlivesTheWizardAndStoresEverySetting)
{
    reachSettings();
    QCheckBox* remind = settingsStep()->reminderBox();
    // Moves the reminder away from its checked default, so the value stored at the end shows that
    // the user's choice was carried over.
    QTest::mouseClick(remind, Qt::LeftButton, {}, QPoint(8, remind->height() / 2));
    ASSERT_FALSE(settingsStep()->choices().reminderEnabled);
    setup->calls.hold();
    clickMain();
    ASSERT_EQ(setup->created.size(), 1U);
    // Destroys the window while the creation is still pending. From here on only the fakes may be
    // used, since the wizard and its helpers are gone.
    app.reset();
    setup->calls.releaseAll();
    QApplication::processEvents();
    // The workspace exists, so the first settings follow it with no screen waiting.
    EXPECT_TRUE(waitUntil([&] { return fakes.workRules->calls.count(QStringLiteral("save")) == 1; }));
    EXPECT_TRUE(waitUntil([&] { return !fakes.backupReminder->enabled; }));
}

TEST_F(FirstRunWizardTest, ALanguageSaveEndingAfterTheWizardIsGoneTouchesNothing)
{
    // The save is still pending when the window is destroyed and then ends with an error. Its
    // continuation must not reach for the deleted wizard; with no screen left to inspect, the test
    // checks only that releasing the call passes and that no second save was made.
    language->calls.hold();
    language->calls.failNext(QStringLiteral("save"), StorageFailure(QStringLiteral("disk full")));
    clickNamed(QStringLiteral("wizardLanguage-ru"));
    app.reset();
    language->calls.releaseAll();
    QApplication::processEvents();
    EXPECT_EQ(language->calls.count(QStringLiteral("save")), 1);
}

}  // namespace
