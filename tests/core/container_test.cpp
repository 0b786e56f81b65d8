/*
 * Shows how a Container resolves a Provider: a bound object is handed out as it is, otherwise the
 * factory builds one on first read and the container keeps it until invalidate. A provider with
 * neither makes read throw. The data revision, read the same way, announces each bump with a
 * signal.
 */
#include "core/container.h"
#include "core/data_revision.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int answer() const = 0;
};
struct FixedGreeter final : Greeter {
    explicit FixedGreeter(int v) : value(v) {}
    int answer() const override { return value; }
    int value;
};

// Without a factory this provider can be read only after a bind.
const Provider<Greeter> greeterProvider{"greeterProvider"};
int builds = 0;
// Each object holds the number of the build that made it, so the value read tells a kept object
// from a new one.
const Provider<int> countedProvider{"countedProvider", [](Container&) {
                                        ++builds;
                                        return std::make_shared<int>(builds);
                                    }};

TEST(Container, UnboundProviderThrowsNotImplemented)
{
    Container container;
    try {
        (void)container.read(greeterProvider);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("not implemented"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("greeterProvider"), std::string::npos);
    }
}

TEST(Container, BoundObjectIsSharedAndSurvivesInvalidate)
{
    Container container;
    auto greeter = std::make_shared<FixedGreeter>(3);
    container.bind<Greeter>(greeterProvider, greeter);
    EXPECT_EQ(&container.read(greeterProvider), greeter.get());
    // There is no factory to rebuild from, so invalidate has to leave the bound object in place.
    container.invalidate(greeterProvider);
    EXPECT_EQ(container.read(greeterProvider).answer(), 3);
}

TEST(Container, FactoryRunsOnFirstReadAndAgainAfterInvalidate)
{
    Container container;
    // The counter is global and outlives a test run in the same process.
    builds = 0;
    EXPECT_EQ(container.read(countedProvider), 1);
    EXPECT_EQ(container.read(countedProvider), 1);
    container.invalidate(countedProvider);
    EXPECT_EQ(container.read(countedProvider), 2);
    Container other;
    EXPECT_EQ(other.read(countedProvider), 3) << "each container holds its own objects";
}

TEST(DataRevision, BumpsNotifyEveryTime)
{
    Container container;
    DataRevision& revision = container.read(dataRevisionProvider);
    QSignalSpy spy(&revision, &DataRevision::changed);
    EXPECT_EQ(revision.state(), 0);
    revision.bump();
    revision.bump();
    EXPECT_EQ(revision.state(), 2);
    ASSERT_EQ(spy.count(), 2);
    // The second signal carries the new state, 2, as its argument.
    EXPECT_EQ(spy.at(1).at(0).toLongLong(), 2);
}

}  // namespace
