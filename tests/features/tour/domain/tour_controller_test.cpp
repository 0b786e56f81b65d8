/*
 * Checks how the tour controller moves through its steps and what it records about them. The
 * controller takes its store from the container; the fake store keeps the ids already seen and
 * each set it was asked to add. A tour exists while state() is set: starting creates it, moving
 * stores nothing, and markShown and skip write ids. Store failures must never surface as
 * exceptions.
 */
#include "features/tour/domain/tour_controller.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "features/tour/domain/tour_progress_repository.h"
#include "support/wait.h"

#include <QPromise>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An in-memory store with switches for failing or delaying its answers.
class FakeTourProgress final : public TourProgressRepository {
public:
    QSet<QString> seen;
    bool failLoad = false;
    bool failMark = false;
    bool holdLoad = false;
    // One entry for each successful markSeen call, so tests can tell what was stored by the
    // controller from what was seen beforehand.
    std::vector<QSet<QString>> marked;
    std::shared_ptr<QPromise<QSet<QString>>> heldLoad;

    QFuture<QSet<QString>> loadSeen() override
    {
        // Failing takes precedence over holding when both switches are set.
        if (failLoad) {
            return failedFuture<QSet<QString>>(StorageFailure(QStringLiteral("read")));
        }
        if (holdLoad) {
            heldLoad = std::make_shared<QPromise<QSet<QString>>>();
            heldLoad->start();
            return heldLoad->future();
        }
        return readyFuture(seen);
    }
    QFuture<void> markSeen(const QSet<QString>& ids) override
    {
        if (failMark) {
            return failedFuture<void>(StorageFailure(QStringLiteral("write")));
        }
        marked.push_back(ids);
        seen.unite(ids);
        return readyFuture();
    }
    // Needs a load that was started while holdLoad was set. The answer is seen as it stands now,
    // not as it was when the load began, and it must be added before finish(), after which a
    // promise takes no more results.
    void releaseLoad()
    {
        heldLoad->addResult(seen);
        heldLoad->finish();
    }
};

QSet<QString> idsOf(const QList<TourStepId>& steps)
{
    QSet<QString> ids;
    for (const TourStepId step : steps) {
        ids.insert(tourStepIdText(step));
    }
    return ids;
}

class TourControllerTest : public ::testing::Test {
protected:
    // The controller member has already been built when this runs, so it has to look the store up
    // when it is used rather than in its constructor.
    void SetUp() override { container.bind<TourProgressRepository>(tourProgressRepositoryProvider, progress); }

    void startUnseen() { awaitFuture(controller.startUnseen()); }

    Container container;
    std::shared_ptr<FakeTourProgress> progress = std::make_shared<FakeTourProgress>();
    TourController controller{container};
};

TEST_F(TourControllerTest, StartUnseenOffersWhatTheStoredSetLacks)
{
    const QList<TourStepId>& all = allTourSteps();
    struct Case {
        const char* name;
        QSet<QString> seen;
        qsizetype steps;  // 0: no tour
        bool whatsNew;
    };
    // The tour has 29 steps; with 27 of them seen, 2 remain. The last case shows that whatsNew
    // depends on the stored set being non-empty, not on its ids being known: two unknown ids hide
    // no step, yet the user no longer counts as new.
    const std::vector<Case> cases{
        {"new user", {}, 29, false},
        {"all seen", idsOf(all), 0, false},
        {"27 seen", idsOf(all.mid(0, 27)), 2, true},
        {"unknown ids only", {QStringLiteral("retired.step"), QStringLiteral("x")}, 29, true},
    };
    for (const Case& c : cases) {
        // A new controller for each case, so a tour left running by the previous one cannot
        // influence the result.
        TourController fresh(container);
        progress->seen = c.seen;
        awaitFuture(fresh.startUnseen());
        if (c.steps == 0) {
            EXPECT_FALSE(fresh.state()) << c.name;
            continue;
        }
        ASSERT_TRUE(fresh.state()) << c.name;
        EXPECT_EQ(fresh.state()->steps.size(), c.steps) << c.name;
        EXPECT_EQ(fresh.state()->index, 0) << c.name;
        EXPECT_EQ(fresh.state()->whatsNew, c.whatsNew) << c.name;
    }
    progress->seen = idsOf(all.mid(0, 27));
    TourController news(container);
    awaitFuture(news.startUnseen());
    // The first 27 steps hold positions 0 to 26, so the tour opens at position 27.
    EXPECT_EQ(news.state()->current(), all.at(27));
}

TEST_F(TourControllerTest, MovesWithinTheTourAndEndsAfterTheLast)
{
    controller.startFull();
    // States are compared by pointer, so an equal result means the controller did not even replace
    // its state.
    const TourStatePtr first = controller.state();
    controller.back();
    EXPECT_EQ(controller.state(), first);  // back on the first does nothing

    int changes = 0;
    QObject::connect(&controller, &TourController::changed, &controller, [&] { ++changes; });
    controller.startFull();  // at its first step already: nothing changes
    EXPECT_EQ(changes, 0);

    // 28 moves lead from index 0 to index 28, the last of the 29 steps.
    for (int i = 1; i < 29; ++i) {
        controller.next();
    }
    ASSERT_TRUE(controller.state());
    EXPECT_TRUE(controller.state()->isLast());
    controller.back();
    EXPECT_EQ(controller.state()->index, 27);
    controller.next();
    // The move before this one returns to the last step; this one goes past it and ends the tour.
    controller.next();
    EXPECT_FALSE(controller.state());
    EXPECT_TRUE(progress->marked.empty());  // moving stores nothing

    // Without a tour both moves are ignored instead of starting one.
    controller.next();
    controller.back();
    EXPECT_FALSE(controller.state());
}

TEST_F(TourControllerTest, StartFullRestartsARunningTour)
{
    controller.startFull();
    controller.next();
    controller.next();
    controller.startFull();
    EXPECT_EQ(controller.state()->index, 0);
    EXPECT_EQ(controller.state()->steps.size(), 29);
    EXPECT_FALSE(controller.state()->whatsNew);
}

TEST_F(TourControllerTest, SkipStoresTheCurrentAndLaterSteps)
{
    controller.startFull();
    for (int i = 0; i < 4; ++i) {
        controller.next();
    }
    // The future is kept rather than awaited at once, so the state can be read between the call
    // and its completion.
    const QFuture<void> skipping = controller.skip();
    EXPECT_FALSE(controller.state());  // cleared before the store answers
    awaitFuture(skipping);
    ASSERT_EQ(progress->marked.size(), 1u);
    // Four moves lead to index 4, so the 25 steps from there on are stored and the four already
    // passed are not.
    EXPECT_EQ(progress->marked[0], idsOf(allTourSteps().mid(4)));
}

TEST_F(TourControllerTest, MarkShownStoresTheCurrentStepByItsId)
{
    controller.startFull();
    for (int i = 0; i < 9; ++i) {
        controller.next();
    }
    ASSERT_EQ(controller.state()->current(), TourStepId::orderRecords);
    awaitFuture(controller.markShown());
    ASSERT_EQ(progress->marked.size(), 1u);
    // The stored text differs from the enumerator's name, so the comparison uses the literal id.
    EXPECT_EQ(progress->marked[0], QSet<QString>{QStringLiteral("order.client")});
}

TEST_F(TourControllerTest, SkipMissingPassesTheStepOverWithoutStoringItAndKeepsTheCount)
{
    controller.startFull();
    controller.next();
    // The tour stands at index 1 here, and that step is passed over; the next call does the same
    // with index 2 and arrives at index 3.
    controller.skipMissing();
    ASSERT_TRUE(controller.state());
    // The count stays as it was before the first card; the missing step is passed over.
    EXPECT_EQ(controller.state()->steps.size(), 29);
    EXPECT_EQ(controller.state()->index, 2);
    EXPECT_EQ(controller.state()->current(), TourStepId::dashboardOpen);
    controller.skipMissing();
    EXPECT_EQ(controller.state()->current(), TourStepId::dashboardMonth);
    EXPECT_EQ(controller.state()->steps.size(), 29);
    // Back skips the missing steps too, in both directions.
    controller.back();
    EXPECT_EQ(controller.state()->current(), TourStepId::dashboardMenu);
    EXPECT_FALSE(controller.state()->hasPrevious());
    controller.next();
    EXPECT_EQ(controller.state()->current(), TourStepId::dashboardMonth);
    awaitFuture(controller.skip());
    ASSERT_EQ(progress->marked.size(), 1u);
    // Skipping from index 3 stores 26 of the 29 ids. The two missing steps lie before it and are
    // not recorded as seen.
    EXPECT_EQ(progress->marked[0].size(), 29 - 3);
    EXPECT_FALSE(progress->marked[0].contains(tourStepIdText(TourStepId::dashboardOpen)));
    progress->marked.clear();
    controller.startFull();

    while (!controller.state()->isLast()) {
        controller.next();
    }
    // With no step left after the last one, passing it over ends the tour, still without storing
    // anything.
    controller.skipMissing();
    EXPECT_FALSE(controller.state());
    EXPECT_TRUE(progress->marked.empty());
}

TEST_F(TourControllerTest, AFullTourStartedWhileTheSetLoadsWins)
{
    progress->holdLoad = true;
    const QFuture<void> starting = controller.startUnseen();
    controller.startFull();
    controller.next();
    // The pointer is taken after one move, so a late load that restarted or replaced the tour
    // would show up as a different state.
    const TourStatePtr running = controller.state();
    progress->releaseLoad();
    awaitFuture(starting);
    EXPECT_EQ(controller.state(), running);
}

TEST_F(TourControllerTest, StorageFailuresCostOnlyTheMemory)
{
    progress->failLoad = true;
    EXPECT_NO_THROW(startUnseen());
    EXPECT_FALSE(controller.state());

    progress->failMark = true;
    controller.startFull();
    EXPECT_NO_THROW(awaitFuture(controller.markShown()));
    // Failing to record a step leaves the tour running, whereas skip ends it even when nothing
    // could be stored.
    EXPECT_TRUE(controller.state());
    EXPECT_NO_THROW(awaitFuture(controller.skip()));
    EXPECT_FALSE(controller.state());
}

// A store that throws at once (here: none bound) must not throw out of the controller,
// which runs in the host's slots.
TEST(TourControllerUnbound, ThrowingStoreStartsNoTourAndLetsARunningOneGoOn)
{
    Container container;
    TourController controller(container);
    QFuture<void> starting;
    // The call itself and the future it returns are checked separately, since the missing store
    // could surface in either of them.
    EXPECT_NO_THROW(starting = controller.startUnseen());
    EXPECT_NO_THROW(awaitFuture(starting));
    EXPECT_FALSE(controller.state());

    controller.startFull();
    QFuture<void> marking;
    EXPECT_NO_THROW(marking = controller.markShown());
    EXPECT_NO_THROW(awaitFuture(marking));
    EXPECT_TRUE(controller.state());
}

}  // namespace
