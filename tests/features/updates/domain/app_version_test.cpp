/*
 * Checks that AppVersion::parse either accepts a version and build or throws an error that repeats
 * the rejected input, and that isNewerThan compares the numbers before the build.
 */
#include "features/updates/domain/app_version.h"

#include <gtest/gtest.h>

namespace {

TEST(AppVersion, ParseAcceptsOnlyThreeNumbersAndABuildOfZeroOrMore)
{
    EXPECT_EQ(AppVersion::parse("1.4.0", 12), (AppVersion{"1.4.0", 12}));
    EXPECT_EQ(AppVersion::parse("10.0.7", 0).label(), "10.0.7-0");
    // "%2.%1" has to reach the message unchanged, which filling placeholders one after another
    // would spoil. "1.4.0\n" catches a pattern whose end mark also matches before a final line
    // break.
    for (const auto& [version, build] : {std::pair<QString, qint64>{"1.4", 1}, {"1.4.0\n", 1}, {" 1.4.0", 1},
                                         {"1.4.0.1", 1}, {"1.a.0", 1}, {"", 1}, {"1.4.0", -1}, {"%2.%1", 7}}) {
        try {
            (void)AppVersion::parse(version, build);
            ADD_FAILURE() << version.toStdString();
        } catch (const VersionFormatError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), "Неверная версия: " + version + "-" + QString::number(build));
        }
    }
}

TEST(AppVersion, NewerComparesNumbersThenBuild)
{
    struct Case {
        AppVersion feed;
        AppVersion running;
        bool newer;
    };
    // In the first case 10 beats 9 as a number, though "1.10.0" sorts before "1.9.7" as text, and
    // the larger build 50 does not matter.
    const Case cases[] = {
        {{"1.10.0", 1}, {"1.9.7", 50}, true},
        {{"1.9.7", 50}, {"1.10.0", 1}, false},
        {{"1.4.0", 12}, {"1.4.0", 11}, true},
        {{"1.4.0", 11}, {"1.4.0", 11}, false},
        {{"2.0.0", 0}, {"1.99.99", 999}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.feed.isNewerThan(c.running), c.newer) << c.feed.label().toStdString();
    }
}

}  // namespace
