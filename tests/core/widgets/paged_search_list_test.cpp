/*
 * Checks PagedSearchList from the first fetch to the rows on screen, and the ListPagination below
 * it. FakePages stands in for the storage: it records each fetch as a call and leaves its future
 * open until the test answers or fails it, so a test decides when and in what order answers
 * arrive. ListFixture builds a list over such a source in a shown window. The tests index the
 * calls in the order they were made, so a call must have been made before it can be answered.
 */
#include "core/widgets/paged_search_list.h"

#include "core/widgets/list_pagination.h"

#include "core/app_failure.h"
#include "core/widgets/widget_test_window.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page source whose answers the test gives, in any order.
struct FakePages {
    // One fetch: what was asked for and the promise the test answers. A QPromise destroyed before
    // it is finished cancels its future, so the shared pointer keeps it alive here.
    struct Call {
        qint64 page;
        QString query;
        std::shared_ptr<QPromise<PagedResult<QString>>> answer;
    };
    std::vector<Call> calls;

    QFuture<PagedResult<QString>> fetch(qint64 page, const QString& query)
    {
        auto promise = std::make_shared<QPromise<PagedResult<QString>>>();
        // QFuture relies on start() to know that the work is under way and the result still to
        // come.
        promise->start();
        calls.push_back({page, query, promise});
        return promise->future();
    }

    static void answer(const Call& call, PagedResult<QString> result)
    {
        // The result must be added before finish(), since a finished promise takes no more
        // results.
        call.answer->addResult(std::move(result));
        call.answer->finish();
    }

    static void fail(const Call& call)
    {
        call.answer->setException(std::make_exception_ptr(StorageFailure(QStringLiteral("disk"))));
        call.answer->finish();
    }
};

// The total is given apart from the names, because it counts the rows of all pages: one name with
// a total of 60 is a valid first page.
PagedResult<QString> rows(std::initializer_list<const char*> names, qint64 total)
{
    PagedResult<QString> result;
    for (const char* name : names) {
        result.items << QString::fromLatin1(name);
    }
    result.total = total;
    return result;
}

struct ListFixture {
    // Members are destroyed in reverse order, so the window goes first, and the list in it, whose
    // fetch function refers to pages.
    FakePages pages;
    std::unique_ptr<QWidget> window = shownWindow();
    PagedSearchList<QString>* list = nullptr;
    QPushButton* create = new QPushButton(QStringLiteral("Add"));

    ListFixture()
    {
        create->setObjectName(QStringLiteral("create"));
        auto* layout = new QVBoxLayout(window.get());
        list = new PagedSearchList<QString>(
            [this](qint64 page, const QString& query) { return pages.fetch(page, query); },
            [](const QString& name) {
                auto* label = new QLabel(name);
                label->setObjectName(QStringLiteral("row"));
                return label;
            },
            PagedSearchListOptions{.emptyText = QStringLiteral("No clients yet"), .createButton = create, .filters = nullptr,
                .header = nullptr, .searchFieldWrapper = {}, .firstRowWrapper = {}});
        layout->addWidget(list);
        // The first load starts without being asked for, so calls[0] exists once the constructor
        // is done.
        QApplication::processEvents();
    }

    [[nodiscard]] QStringList shownRows() const
    {
        QStringList names;
        for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("row"))) {
            // findChildren also returns rows that are hidden, for example under another page of
            // the list, and those must not count as shown.
            if (label->isVisible()) {
                names << label->text();
            }
        }
        return names;
    }

    [[nodiscard]] bool shows(const char* pageName) const
    {
        auto* page = list->findChild<QWidget*>(QString::fromLatin1(pageName));
        return page != nullptr && page->isVisible();
    }

    [[nodiscard]] bool reloadBarShown() const { return list->findChild<QWidget*>(QStringLiteral("busyBar"))->isVisible(); }

    // For checks that nothing has changed: there is no condition to wait for, so the events simply
    // get a short time to run.
    void settle() const { QTest::qWait(5); }
};

TEST(PagedSearchList, FirstLoadShowsTheSpinnerThenTheRows)
{
    ListFixture f;
    ASSERT_EQ(f.pages.calls.size(), 1U);
    EXPECT_EQ(f.pages.calls[0].page, 0);
    EXPECT_EQ(f.pages.calls[0].query, QString());
    EXPECT_TRUE(f.shows("listSpinnerPage"));
    // Before the first answer the total is not known, so there is nothing for the pager to show.
    EXPECT_FALSE(f.list->findChild<QWidget*>(QStringLiteral("listPagination"))->isVisible());

    FakePages::answer(f.pages.calls[0], rows({"Anna", "Piotr"}, 2));
    ASSERT_TRUE(waitUntil([&] { return f.shows("listRowsPage"); }));
    EXPECT_EQ(f.shownRows(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Piotr")}));
    EXPECT_FALSE(f.reloadBarShown());
}

TEST(PagedSearchList, ThreeKeystrokesWithinTheDelayFetchOnceForTheTrimmedText)
{
    ListFixture f;
    FakePages::answer(f.pages.calls[0], rows({"Anna"}, 1));
    QTest::keyClicks(f.list->searchField(), QStringLiteral(" an"));
    // The field now holds " an ", and the trailing space must not reach the query either.
    QTest::keyClick(f.list->searchField(), Qt::Key_Space);
    // The wait stops 100 ms short of the delay, which leaves room for a slow timer.
    QTest::qWait(PagedSearchListState::queryDelayMs - 100);
    EXPECT_EQ(f.pages.calls.size(), 1U) << "nothing before the delay has passed";
    ASSERT_TRUE(waitUntil([&] { return f.pages.calls.size() == 2; }));
    // A second fetch started by one of the earlier keys would arrive within one more delay, so the
    // count is checked again after it.
    QTest::qWait(PagedSearchListState::queryDelayMs + 50);
    ASSERT_EQ(f.pages.calls.size(), 2U);
    EXPECT_EQ(f.pages.calls[1].query, QStringLiteral("an"));
    EXPECT_EQ(f.pages.calls[1].page, 0);
}

TEST(PagedSearchList, OnlyTheNewestOfTwoAnswersIsShownWhenTheyArriveReversed)
{
    ListFixture f;
    FakePages::answer(f.pages.calls[0], rows({"Anna"}, 1));
    ASSERT_TRUE(waitUntil([&] { return f.shows("listRowsPage"); }));
    // Both reloads are under way at once as calls 1 and 2, and neither has been answered.
    [[maybe_unused]] auto first = f.list->reload();
    [[maybe_unused]] auto second = f.list->reload();
    ASSERT_EQ(f.pages.calls.size(), 3U);
    FakePages::answer(f.pages.calls[2], rows({"Newest"}, 1));
    ASSERT_TRUE(waitUntil([&] { return f.shownRows() == QStringList{QStringLiteral("Newest")}; }));
    // The older answer comes in last. Showing it would replace newer rows with outdated ones.
    FakePages::answer(f.pages.calls[1], rows({"Stale"}, 1));
    f.settle();
    EXPECT_EQ(f.shownRows(), QStringList{QStringLiteral("Newest")});
}

TEST(PagedSearchList, AStaleFailureIsIgnored)
{
    ListFixture f;
    // The reload starts before the first load is answered and makes it stale, so its failure must
    // not put the error page over a load still running.
    [[maybe_unused]] auto newer = f.list->reload();
    FakePages::fail(f.pages.calls[0]);
    f.settle();
    EXPECT_FALSE(f.list->state().hasError());
    FakePages::answer(f.pages.calls[1], rows({"Anna"}, 1));
    ASSERT_TRUE(waitUntil([&] { return f.shows("listRowsPage"); }));
}

TEST(PagedSearchList, StepsBackWhenThePageBecameEmpty)
{
    ListFixture f;
    // Pages count from 0. With 25 rows to a page, 51 rows fill pages 0 and 1 and leave a single
    // one for page 2.
    FakePages::answer(f.pages.calls[0], rows({"a"}, 51));
    f.list->state().openPage(2);
    FakePages::answer(f.pages.calls[1], rows({"last"}, 51));
    ASSERT_TRUE(waitUntil([&] { return f.shownRows() == QStringList{QStringLiteral("last")}; }));

    // The only row of page 2 was deleted elsewhere.
    auto reloaded = f.list->reload();
    // No rows and a total of 50 mean that page 2 no longer exists and page 1 is the last.
    FakePages::answer(f.pages.calls[2], rows({}, 50));
    ASSERT_TRUE(waitUntil([&] { return f.pages.calls.size() == 4; }));
    EXPECT_EQ(f.pages.calls[3].page, 1);
    EXPECT_TRUE(f.list->state().isLoading()) << "no empty page in between";
    EXPECT_EQ(f.shownRows(), QStringList{QStringLiteral("last")});
    // The reload covers the step back too: its future finishes when page 1 has arrived, not with
    // the empty answer.
    EXPECT_FALSE(reloaded.isFinished());
    FakePages::answer(f.pages.calls[3], rows({"p1"}, 50));
    ASSERT_TRUE(waitUntil([&] { return reloaded.isFinished(); }));
    EXPECT_EQ(f.list->state().page(), 1);
    EXPECT_EQ(f.shownRows(), QStringList{QStringLiteral("p1")});
}

TEST(PagedSearchList, KeepsTheOldRowsUnderTheThinBarWhileReloading)
{
    ListFixture f;
    FakePages::answer(f.pages.calls[0], rows({"Anna"}, 1));
    ASSERT_TRUE(waitUntil([&] { return f.shows("listRowsPage"); }));
    [[maybe_unused]] auto reloading = f.list->reload();
    f.settle();
    EXPECT_TRUE(f.shows("listRowsPage"));
    // The spinner page belongs to loads with no rows to keep; with rows on screen the bar alone
    // shows that a load is running.
    EXPECT_TRUE(f.reloadBarShown());
    EXPECT_EQ(f.shownRows(), QStringList{QStringLiteral("Anna")});
    FakePages::answer(f.pages.calls[1], rows({"Anna"}, 1));
    ASSERT_TRUE(waitUntil([&] { return !f.reloadBarShown(); }));
}

TEST(PagedSearchList, FailureShowsTheErrorAndRetryLoadsAgain)
{
    ListFixture f;
    FakePages::fail(f.pages.calls[0]);
    ASSERT_TRUE(waitUntil([&] { return f.shows("listErrorPage"); }));
    // The search stays usable after a failure, so the user can also go on with another query.
    EXPECT_TRUE(f.list->searchField()->isEnabled());
    QTest::mouseClick(f.list->findChild<QPushButton*>(QStringLiteral("listRetry")), Qt::LeftButton);
    ASSERT_EQ(f.pages.calls.size(), 2U);
    // There are no earlier rows to keep, so the retry shows the spinner instead of the bar.
    EXPECT_TRUE(f.shows("listSpinnerPage"));
    FakePages::answer(f.pages.calls[1], rows({"Anna"}, 1));
    ASSERT_TRUE(waitUntil([&] { return f.shows("listRowsPage"); }));
}

TEST(PagedSearchList, CreateButtonOnlyForAnEmptyListWithoutQuery)
{
    ListFixture f;
    FakePages::answer(f.pages.calls[0], rows({}, 0));
    ASSERT_TRUE(waitUntil([&] { return f.shows("listEmptyPage"); }));
    auto* text = f.list->findChild<QLabel*>(QStringLiteral("listEmptyText"));
    EXPECT_EQ(text->text(), QStringLiteral("No clients yet"));
    EXPECT_TRUE(f.create->isVisible());
    EXPECT_FALSE(f.list->findChild<QWidget*>(QStringLiteral("listPagination"))->isVisible());

    // With a query the empty list means that nothing matched, so the text changes and the offer to
    // add a first entry goes away.
    QTest::keyClicks(f.list->searchField(), QStringLiteral("zz"));
    ASSERT_TRUE(waitUntil([&] { return f.pages.calls.size() == 2; }));
    FakePages::answer(f.pages.calls[1], rows({}, 0));
    ASSERT_TRUE(waitUntil([&] { return text->text() == QStringLiteral("Brak wyników dla tego wyszukiwania."); }));
    EXPECT_FALSE(f.create->isVisible());
}

TEST(PagedSearchList, LongEmptyTextWrapsWhole)
{
    ListFixture f;
    FakePages::answer(f.pages.calls[0], rows({}, 0));
    ASSERT_TRUE(waitUntil([&] { return f.shows("listEmptyPage"); }));
    f.list->setEmptyText(QStringLiteral("Nie ma jeszcze żadnych pakietów usług. Dodaj pierwszy pakiet, aby szybciej "
                                        "wypełniać zamówienia. Pakiety można później zmieniać."));
    auto* text = f.list->findChild<QLabel*>(QStringLiteral("listEmptyText"));
    // The narrower the window, the more lines the text needs. At 900 pixels the label stops at its
    // limit of 520 instead of filling the window.
    for (int width : {300, 500, 900}) {
        f.window->resize(width, 600);
        QApplication::processEvents();
        // heightForWidth gives the height the wrapped text needs at this width; a lower label
        // would cut off its last lines.
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << width << " cuts the lower lines";
        EXPECT_LE(text->width(), 520);
    }
}

TEST(PagedSearchList, PagerButtonsOpenTheirPages)
{
    ListFixture f;
    FakePages::answer(f.pages.calls[0], rows({"a"}, 60));
    ASSERT_TRUE(waitUntil([&] { return f.shows("listRowsPage"); }));
    auto* next = f.list->findChild<QToolButton*>(QStringLiteral("paginationNext"));
    QTest::mouseClick(next, Qt::LeftButton);
    // The click starts the fetch at once, so there is no need to wait for it.
    ASSERT_EQ(f.pages.calls.size(), 2U);
    EXPECT_EQ(f.pages.calls[1].page, 1);
}

// A state of the pager, with the page counted from 0, and the range text and buttons it should
// lead to.
struct PagerCase {
    qint64 page;
    qint64 rowsShown;
    qint64 total;
    const char* text;
    bool previous;
    bool next;
};

class ListPaginationCases : public testing::TestWithParam<PagerCase> {};

TEST_P(ListPaginationCases, ShowsTheRangeAndEnablesTheButtons)
{
    const PagerCase c = GetParam();
    ListPagination pager([](qint64) {});
    pager.setState(25, c.page, c.rowsShown, c.total);
    EXPECT_EQ(pager.findChild<QLabel*>(QStringLiteral("paginationRange"))->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(pager.findChild<QToolButton*>(QStringLiteral("paginationPrevious"))->isEnabled(), c.previous);
    EXPECT_EQ(pager.findChild<QToolButton*>(QStringLiteral("paginationNext"))->isEnabled(), c.next);
}

// The first number shown is page * 25 + 1 and the last adds the rows shown: page 1 with 25 rows
// gives 26 to 50, page 2 with 10 rows gives 51 to 60. Next is off once the last number reaches the
// total, and previous is off on page 0.
INSTANTIATE_TEST_SUITE_P(Widgets, ListPaginationCases,
    testing::Values(PagerCase{1, 25, 60, "26–50 z 60", true, true}, PagerCase{0, 25, 60, "1–25 z 60", false, true},
        PagerCase{2, 10, 60, "51–60 z 60", true, false}, PagerCase{0, 3, 3, "1–3 z 3", false, false}));

} // namespace

namespace {

TEST(PagedSearchList, EmptyTextCanChangeAndRowsFollowTheLanguage)
{
    ListFixture f;
    FakePages::answer(f.pages.calls[0], rows({}, 0));
    ASSERT_TRUE(waitUntil([&] { return f.shows("listEmptyPage"); }));
    auto* empty = f.list->findChild<QLabel*>(QStringLiteral("listEmptyText"));
    EXPECT_EQ(empty->text(), QStringLiteral("No clients yet"));
    f.list->setEmptyText(QStringLiteral("Brak klientów"));
    EXPECT_EQ(empty->text(), QStringLiteral("Brak klientów"));

    // Rows that show a text of the language in effect.
    FakePages pages;
    // A second list is needed because the fixture's rows show nothing but the name. These take the
    // search hint when they are built, so a change of language shows up only if they are built
    // again.
    auto* list = new PagedSearchList<QString>(
        [&pages](qint64 page, const QString& query) { return pages.fetch(page, query); },
        [](const QString& name) {
            auto* label = new QLabel(name + u' ' + AppLocalizations::of().searchHint());
            label->setObjectName(QStringLiteral("languageRow"));
            return label;
        },
        {}, f.window.get());
    list->show();
    FakePages::answer(pages.calls[0], rows({"Anna"}, 1));
    // Old rows may still exist beside the new ones after the change, so the first visible one is
    // read.
    auto shownRow = [list] {
        for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("languageRow"))) {
            if (label->isVisible()) {
                return label->text();
            }
        }
        return QString();
    };
    ASSERT_TRUE(waitUntil([&] { return shownRow() == QStringLiteral("Anna Szukaj"); }));
    applyAppLocalizations(lookupAppLocalizations(u"ru"));
    EXPECT_TRUE(waitUntil([&] { return shownRow() == QStringLiteral("Anna Поиск"); })) << shownRow().toStdString();
    EXPECT_EQ(pages.calls.size(), 1U) << "the last answer is used again, nothing is fetched";
    // The language is shared with the other tests, which expect Polish.
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
}

} // namespace
