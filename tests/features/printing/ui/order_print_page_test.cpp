/*
 * Opens the print page through the application's router with fakes for the stores, the documents
 * and the dialogs, and checks what the page shows and writes. A test sets up its answers, failures
 * or held calls first, opens the page, waits until the bar has actions, then clicks and waits for
 * a file, a dialog request or a snack bar. The preview is a plain label by default, so a document
 * is built only when a test or a click asks for it. The save tests also change the environment and
 * the file system to cover the proposed folder and the reasons for a failed write.
 */
#include "features/printing/ui/order_print_page.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "core/app_failure.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/qt_file_dialogs.h"
#include "features/printing/domain/order_documents.h"
#include "features/printing/ui/order_pdf_preview.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_print_dialogs.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace {

// The profile as the test sets it; a failure set answers the next load.
class ProfileStore final : public WorkspaceProfileRepository {
public:
    WorkspaceProfile profile;
    HeldCalls calls;
    QFuture<WorkspaceProfile> load() override
    {
        return calls.answer<WorkspaceProfile>(QStringLiteral("load"), [this] { return profile; });
    }
    // Reports success and drops the argument, so the profile stays as the test set it.
    QFuture<void> save(const WorkspaceProfile&) override { return readyFuture(); }
};

// Records the language of every document; builds are answered, failed or held.
class FakeOrderDocuments final : public OrderDocuments {
public:
    HeldCalls calls;
    QStringList languages;
    QByteArray bytes = QByteArrayLiteral("%PDF-fake");

    QFuture<QByteArray> buildOrderPdf(const AppLocalizations& texts, const Order&, const WorkspaceProfile&) override
    {
        // Noted before the call is answered, so a build that is held or fails leaves its language
        // in the list too.
        languages.append(texts.localeName());
        return calls.answer<QByteArray>(QStringLiteral("build"), [this] { return bytes; });
    }
    // Shares the list of languages with the builds but is counted under its own name, "print". The
    // printer is ignored and nothing is painted.
    QFuture<void> printOrder(const AppLocalizations& texts, const Order&, const WorkspaceProfile&,
        std::shared_ptr<QPrinter>) override
    {
        languages.append(texts.localeName());
        return calls.answer<void>(QStringLiteral("print"), [] {});
    }
};

struct PreviewCall {
    QString fileName;
};

// Holds one order, number 17, and the fakes around the page. Fakes are changed before open() when
// the loading itself is under test, and after it when only a click is.
class PrintPageTest : public testing::Test {
protected:
    PrintPageTest()
    {
        applyAppLocalizations(lookupAppLocalizations(u"pl"));
        Order order;
        order.id = QStringLiteral("o17");
        order.number = 17;
        order.createdAt = QDateTime(QDate(2026, 3, 5), QTime(9, 30));
        fakes.orders->orders = {order};
        profiles->profile.companyName = QStringLiteral("Auto-Serwis");
        // Differs from the Polish interface on purpose of the checks: a document built in the
        // interface's language would be recorded as "pl" instead of "uk".
        profiles->profile.documentLanguage = QStringLiteral("uk");
        container.bind<WorkspaceProfileRepository>(workspaceProfileRepositoryProvider, profiles);
        container.bind<OrderDocuments>(orderDocumentsProvider, documents);
        container.bind<FileDialogs>(fileDialogsProvider, fileDialogs);
        container.bind<PrintDialogs>(printDialogsProvider, printDialogs);
        // A plain label stands for the preview unless a test wants the real one.
        container.bind(orderPdfPreviewBuilderProvider,
            std::make_shared<OrderPdfPreviewBuilder>([this](QWidget*, OrderPdfBuild build, const QString& fileName) {
                // Keeps the file name and the build function without running it. A test that wants
                // the document calls lastBuild itself, and the number of entries tells how often
                // the page made a preview.
                previews.append({fileName});
                lastBuild = std::move(build);
                return new QLabel(QStringLiteral("preview"));
            }));
    }
    // The applied language is not tied to the container or the page, and a test may switch it, so
    // Polish is put back for whatever runs next.
    ~PrintPageTest() override { applyAppLocalizations(lookupAppLocalizations(u"pl")); }

    // Replaces the label's binding, and so is called before open(), while there is no page that
    // could have taken the label already.
    void useRealPreview()
    {
        container.bind(orderPdfPreviewBuilderProvider, std::make_shared<OrderPdfPreviewBuilder>(&buildOrderPdfPreview));
    }

    // Returns as soon as the navigation is done, which may be before the order is loaded; callers
    // wait for loaded() before they click. The result is null when the router shows some other
    // page.
    OrderPrintPage* open(int width = 1000, const QString& id = QStringLiteral("o17"))
    {
        router = createAppRouter(WorkspaceReady{}, container);
        QWidget* view = router->view();
        view->resize(width, 700);
        view->show();
        awaitFuture(router->go(AppRoutes::orderPrint(id)));
        return qobject_cast<OrderPrintPage*>(router->currentPage());
    }

    QString title(OrderPrintPage* page) const { return page->pageBar()->title(); }
    // The bar gets its actions only with the order, so their presence serves as the sign that
    // loading has succeeded.
    bool loaded(OrderPrintPage* page) const { return !page->pageBar()->actions().isEmpty(); }
    // A hidden bar counts as no bar and gives an empty text, which lets a test hide one message
    // and wait for the next.
    QString snackBarText() const
    {
        QWidget* bar = DialogHost::of(router->view()).snackBar();
        if (bar == nullptr || !bar->isVisible()) {
            return {};
        }
        return bar->findChild<QLabel*>(QStringLiteral("snackBarText"))->text();
    }
    // The bar's current action of that name (replaced ones linger until deleted).
    static QAbstractButton* barButton(OrderPrintPage* page, const char* name)
    {
        for (QWidget* action : page->pageBar()->actions()) {
            if (action->objectName() == QString::fromLatin1(name)) {
                return qobject_cast<QAbstractButton*>(action);
            }
        }
        return nullptr;
    }
    // The bar's current actions come first, since a search of the whole page could find a replaced
    // button. Buttons outside the bar, such as the retry, are found by the second lookup. A failed
    // assertion here leaves only this helper, not the test that called it.
    void click(OrderPrintPage* page, const char* name) const
    {
        auto* button = barButton(page, name);
        if (button == nullptr) {
            button = page->findChild<QAbstractButton*>(QString::fromLatin1(name));
        }
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    Container container;
    // Takes the container in its initialiser and therefore has to be declared after it.
    FrameFakes fakes{container};
    std::shared_ptr<ProfileStore> profiles = std::make_shared<ProfileStore>();
    std::shared_ptr<FakeOrderDocuments> documents = std::make_shared<FakeOrderDocuments>();
    std::shared_ptr<FakeFileDialogs> fileDialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<FakePrintDialogs> printDialogs = std::make_shared<FakePrintDialogs>();
    QList<PreviewCall> previews;
    OrderPdfBuild lastBuild;
    // Declared last and so destroyed first: the pages go while the container and the fakes they
    // use are still alive.
    std::unique_ptr<AppRouter> router;
};

TEST_F(PrintPageTest, TitleAndFileNameSpeakTheInterfaceWhileTheDocumentSpeaksItsOwnLanguage)
{
    // Held before the page opens, so that its state without an order lasts long enough to be
    // checked.
    fakes.orders->calls.hold();
    OrderPrintPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(title(page), QStringLiteral("Drukuj"));
    EXPECT_FALSE(loaded(page)) << "no actions before the order is loaded";
    fakes.orders->calls.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    EXPECT_EQ(title(page), QStringLiteral("Zamówienie nr 17"));
    EXPECT_EQ(page->fileName(), QStringLiteral("zamowienie-17.pdf"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews.first().fileName, QStringLiteral("zamowienie-17.pdf"));
    (void)awaitFuture(lastBuild());
    // One entry only: making the preview built nothing, and the single build is the one the test
    // has just asked for.
    EXPECT_EQ(documents->languages, QStringList{QStringLiteral("uk")});

    // The title follows the new language on the open page, but the file name does not, and no
    // second preview is made for it.
    applyAppLocalizations(lookupAppLocalizations(u"ru"));
    QApplication::processEvents();
    EXPECT_EQ(title(page), QStringLiteral("Заказ № 17"));
    EXPECT_EQ(page->fileName(), QStringLiteral("zamowienie-17.pdf")) << "the same name in every language";
    EXPECT_EQ(previews.size(), 1) << "the document is left alone";
}

TEST_F(PrintPageTest, AnUnknownDocumentLanguageGivesAPolishDocument)
{
    // A language that has no document texts here; the build must fall back to Polish rather than
    // fail.
    profiles->profile.documentLanguage = QStringLiteral("de");
    OrderPrintPage* page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    (void)awaitFuture(lastBuild());
    EXPECT_EQ(documents->languages, QStringList{QStringLiteral("pl")});
}

struct WidthCase {
    int width;
    bool labelled;
};

// Joins the page fixture with the width parameter, so each case gets a fresh container and router.
class PrintPageWidths : public PrintPageTest, public testing::WithParamInterface<WidthCase> {};

// Checks both sides of the limit twice: once by opening at the width and once by crossing it with
// a resize. Without a label the text moves to the tool tip.
TEST_P(PrintPageWidths, LabelledButtonsFrom720)
{
    OrderPrintPage* page = open(GetParam().width);
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    auto* save = barButton(page, "printSave");
    auto* print = barButton(page, "printPrint");
    if (GetParam().labelled) {
        EXPECT_EQ(save->text(), QStringLiteral("Zapisz PDF"));
        EXPECT_EQ(print->text(), QStringLiteral("Drukuj"));
    } else {
        EXPECT_TRUE(save->text().isEmpty());
        EXPECT_EQ(save->toolTip(), QStringLiteral("Zapisz PDF"));
        EXPECT_TRUE(print->text().isEmpty());
        EXPECT_EQ(print->toolTip(), QStringLiteral("Drukuj"));
    }
    // The other side of the limit after a resize of the window.
    router->view()->resize(GetParam().labelled ? 719 : 720, 700);
    QApplication::processEvents();
    // Deferred deletions are not carried out by processEvents() outside an event loop, so replaced
    // buttons are removed here explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* resized = barButton(page, "printSave");
    // The expectation is turned round by the resize: a page opened at 720 with labels is now at
    // 719 and must have none, and the one opened at 719 must have gained them.
    EXPECT_EQ(resized->text().isEmpty(), GetParam().labelled);
}

// Names each case after its width, so a failure reads as 719 or 720 instead of an index.
INSTANTIATE_TEST_SUITE_P(PrintPage, PrintPageWidths, testing::Values(WidthCase{719, false}, WidthCase{720, true}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::to_string(info.param.width); });

TEST_F(PrintPageTest, AFailedLoadOffersARetryThatReadsTheProfileAgain)
{
    // Only the next load fails. It is set before the page opens, and the retry further down then
    // gets a normal answer.
    profiles->calls.failNext(QStringLiteral("load"), StorageFailure(QStringLiteral("disk")));
    OrderPrintPage* page = open();
    auto* failure = page->findChild<QWidget*>(QStringLiteral("printLoadFailure"));
    ASSERT_TRUE(waitUntil([&] { return failure->isVisible(); }));
    EXPECT_EQ(page->findChild<ErrorBanner*>()->message(), QStringLiteral("Nie udało się wczytać zamówienia."));
    EXPECT_EQ(title(page), QStringLiteral("Drukuj"));
    // Counted before the click, so the check below is about the retry alone: exactly one more
    // load, however many the opening took.
    const int loadsBefore = profiles->calls.count(QStringLiteral("load"));

    click(page, "printRetry");
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    EXPECT_EQ(profiles->calls.count(QStringLiteral("load")), loadsBefore + 1);
    EXPECT_EQ(title(page), QStringLiteral("Zamówienie nr 17"));
}

TEST_F(PrintPageTest, AMissingOrderShowsTheLoadFailure)
{
    // The fake store holds only "o17", so this id finds no order. The page must treat that like a
    // failed read.
    OrderPrintPage* page = open(1000, QStringLiteral("gone"));
    auto* failure = page->findChild<QWidget*>(QStringLiteral("printLoadFailure"));
    EXPECT_TRUE(waitUntil([&] { return failure->isVisible(); }));
}

TEST_F(PrintPageTest, AFailingBuildShowsThePreviewBannerAndTheActionsTheSnackBar)
{
    useRealPreview();
    // Every build has to fail, not just the next one, because the preview and the save button each
    // ask for their own.
    documents->calls.failEvery(QStringLiteral("build"), StorageFailure(QStringLiteral("font")));
    OrderPrintPage* page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    auto* preview = page->findChild<OrderPdfPreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(waitUntil([&] { return preview->hasFailed(); }));
    EXPECT_EQ(preview->findChild<ErrorBanner*>()->message(), QStringLiteral("Nie udało się przygotować dokumentu."));

    QTemporaryDir dir;
    // A path is ready in case the dialog is asked after all; the file would then appear and the
    // last check would catch it.
    fileDialogs->answer = dir.filePath(QStringLiteral("never.pdf"));
    click(page, "printSave");
    EXPECT_TRUE(waitUntil(
        [&] { return snackBarText() == QStringLiteral("Nie udało się wykonać tej operacji. Spróbuj ponownie."); }));
    // The document is built before the user is asked for a place, so a failed build never reaches
    // the dialog.
    EXPECT_TRUE(fileDialogs->saveRequests.isEmpty()) << "no dialog without a document";
    EXPECT_FALSE(QFile::exists(*fileDialogs->answer));
}

TEST_F(PrintPageTest, APrintThatFailsShowsTheSnackBar)
{
    QTemporaryDir dir;
    // With an output path the fake dialog counts as confirmed, so the page goes on to print and
    // meets the failure set below.
    printDialogs->outputPath = dir.filePath(QStringLiteral("out.pdf"));
    documents->calls.failNext(QStringLiteral("print"), StorageFailure(QStringLiteral("printer")));
    OrderPrintPage* page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    click(page, "printPrint");
    EXPECT_TRUE(waitUntil([&] { return !snackBarText().isEmpty(); }));
    EXPECT_EQ(printDialogs->documentNames, QStringList{QStringLiteral("zamowienie-17.pdf")});
}

TEST_F(PrintPageTest, CancelledDialogsWriteNothingAndSayNothing)
{
    // Neither fake dialog has been given an answer, which makes both behave as cancelled.
    OrderPrintPage* page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    click(page, "printSave");
    ASSERT_TRUE(waitUntil([&] { return fileDialogs->saveRequests.size() == 1; }));
    const SaveFileRequest request = fileDialogs->saveRequests.first();
    EXPECT_TRUE(request.suggestedName.endsWith(QStringLiteral("/zamowienie-17.pdf")));
    EXPECT_EQ(request.filters, (QList<FileTypeFilter>{{QStringLiteral("PDF"), {QStringLiteral("pdf")}}}));
    click(page, "printPrint");
    // There is no event to wait for when nothing should happen, so the page gets a short time in
    // which a wrong print or message could still show up.
    QTest::qWait(30);
    EXPECT_EQ(documents->calls.count(QStringLiteral("print")), 0);
    EXPECT_TRUE(snackBarText().isEmpty());
}

TEST_F(PrintPageTest, SaveWritesTheBuiltBytesAtTheChosenPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wybrany.pdf"));
    fileDialogs->answer = path;
    OrderPrintPage* page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    click(page, "printSave");
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared with the bytes of the fake, which are no real PDF: the page must write what the
    // build returned without looking into it.
    EXPECT_EQ(file.readAll(), documents->bytes);
    EXPECT_TRUE(snackBarText().isEmpty());
}

// The home folder and the desktop's folder names of the test, for as long as it runs.
class HomeScope {
public:
    // The old values are read in the initialisers, before the body overwrites them. The
    // configuration folder is set as well, since a value inherited from the session would
    // otherwise point outside the test's home.
    explicit HomeScope(const QString& home)
        : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")), hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral(".config")).toLocal8Bit());
    }
    ~HomeScope()
    {
        qputenv("HOME", home_);
        // An unset variable and an empty one both read as an empty array, so the flag decides
        // whether to restore the value or remove the variable again.
        if (hadConfig_) {
            qputenv("XDG_CONFIG_HOME", config_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }
    // A copy would restore the old environment at the end of its own life, while the first scope
    // is still in use.
    HomeScope(const HomeScope&) = delete;
    HomeScope& operator=(const HomeScope&) = delete;

private:
    QByteArray home_;
    QByteArray config_;
    bool hadConfig_;
};

// The proposal must be a folder that is there: the documents folder if it exists, otherwise the
// home folder itself. For "a Polish desktop" that is Dokumenty below the home folder; when the
// desktop names Dokumenty but it was never made, the name is proposed directly in the home folder.
TEST_F(PrintPageTest, SaveProposesAFolderThatExists)
{
    struct Case {
        const char* name;
        QString documents;    // made in the home folder; none for an account without one
        QString userDirs;     // the desktop's folder names, when it has them
        QString proposed;     // the proposed folder, below the home folder
    };
    const Case cases[] = {
        {"a new account", QString(), QString(), QString()},
        {"a documents folder", QStringLiteral("Documents"), QString(), QStringLiteral("Documents")},
        {"a Polish desktop", QStringLiteral("Dokumenty"), QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n"),
            QStringLiteral("Dokumenty")},
        {"a desktop naming a folder that is gone", QString(),
            QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n"), QString()},
    };
    // One page serves all the cases, so the folder has to be worked out at each click and not once
    // when the page opens.
    OrderPrintPage* page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        // Declared after the temporary home, so the environment is restored before that folder is
        // deleted.
        const HomeScope scope(home.path());
        if (!c.documents.isEmpty()) {
            ASSERT_TRUE(QDir(home.path()).mkpath(c.documents));
        }
        if (!c.userDirs.isEmpty()) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".config")));
            // The file in which a desktop following the XDG convention keeps its folder names; it
            // is written before the click that depends on it.
            QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write(c.userDirs.toUtf8());
        }
        // The requests of earlier cases stay in the list, so each case waits for one more than
        // there were and then looks at the last.
        const qsizetype asked = fileDialogs->saveRequests.size();
        click(page, "printSave");
        ASSERT_TRUE(waitUntil([&] { return fileDialogs->saveRequests.size() == asked + 1; }));
        const QString expected = QDir(home.path()).filePath(c.proposed.isEmpty() ? QStringLiteral("zamowienie-17.pdf")
                                                                                 : c.proposed + QStringLiteral("/zamowienie-17.pdf"));
        EXPECT_EQ(fileDialogs->saveRequests.last().suggestedName.toStdString(), expected.toStdString());
    }
}

TEST_F(PrintPageTest, AFailedSaveNamesTheFileAndTheReason)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString path;
        QString reason;
    };
    std::vector<Case> cases{
        {"a folder that is not there", dir.filePath(QStringLiteral("Documents/zamowienie-17.pdf")),
            QStringLiteral("ten folder nie istnieje.")},
        {"a file in place of the folder", dir.filePath(QStringLiteral("plik/zamowienie-17.pdf")),
            QStringLiteral("ten folder nie istnieje.")},
    };
    // An ordinary file named like the folder in the second case, so the path leads through
    // something that cannot contain files.
    QFile plain(dir.filePath(QStringLiteral("plik")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A folder without write permission; the superuser writes anywhere but in the kernel's
    // own folders.
    if (geteuid() == 0) {
        cases.push_back({"a folder nobody may write to", QStringLiteral("/sys/zamowienie-17.pdf"),
            QStringLiteral("brak uprawnień do zapisu w tym folderze.")});
    } else {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
        // The owner may list and enter the folder but not write to it, so it exists and only the
        // permission is the reason for the failure.
        ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner));
        cases.push_back({"a folder nobody may write to", dir.filePath(QStringLiteral("locked/zamowienie-17.pdf")),
            QStringLiteral("brak uprawnień do zapisu w tym folderze.")});
    }
    OrderPrintPage* page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fileDialogs->answer = c.path;
        click(page, "printSave");
        // Both values are filled in by one call, so a percent sign followed by a digit in the path
        // would not be taken for a placeholder.
        const QString expected = QStringLiteral("Nie udało się zapisać pliku %1: %2").arg(c.path, c.reason);
        EXPECT_TRUE(waitUntil([&] { return snackBarText() == expected; })) << snackBarText().toStdString();
        EXPECT_FALSE(QFile::exists(c.path));
        // Takes the message away before the next case, so that one has to bring up a bar of its
        // own.
        DialogHost::of(router->view()).snackBar()->hide();
    }
    // Gives the owner the write permission back before the temporary directory is removed. For the
    // superuser no such folder was made and the call changes nothing.
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PrintPageTest, APageGoneWhileItsBuildRunsShowsNothingAndDoesNotCrash)
{
    OrderPrintPage* page = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    QTemporaryDir dir;
    fileDialogs->answer = dir.filePath(QStringLiteral("never.pdf"));
    // Held only after the page has loaded, so the build started by the save click is the single
    // one pending.
    documents->calls.hold();
    // The build fails once the page is gone: nobody is told.
    documents->calls.failEvery(QStringLiteral("build"), StorageFailure(QStringLiteral("late")));
    // Becomes null when the page is destroyed, which is how the test knows that the page is really
    // gone and not just left.
    QPointer<OrderPrintPage> watched = page;
    click(page, "printSave");
    ASSERT_EQ(documents->calls.pendingCount(), 1);
    ASSERT_TRUE(awaitFuture(router->go(AppRoutes::orders)));
    ASSERT_TRUE(waitUntil([&] {
        // The page may be waiting for a deferred deletion, so such events are delivered in each
        // round of the wait.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    }));
    // The answer arrives only now, with no page left to receive it. The snack bar belongs to the
    // router's view, which is still there, so a message shown by mistake would be seen.
    documents->calls.releaseAll();
    QTest::qWait(30);
    EXPECT_TRUE(snackBarText().isEmpty());
}

} // namespace
