/*
 * Reading clockProvider gives a SystemClock until another clock is bound, after which now returns
 * exactly the moment the fake was built with.
 */
#include "core/clock.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockProvider, SystemClockUnlessBound)
{
    Container unbound;
    EXPECT_NE(dynamic_cast<const SystemClock*>(&unbound.read(clockProvider)), nullptr);

    Container bound;
    const QDateTime lastDay(QDate(2026, 12, 31), QTime(23, 59));
    bound.bind<Clock>(clockProvider, std::make_shared<FakeClock>(lastDay));
    EXPECT_EQ(bound.read(clockProvider).now(), lastDay);
}

}  // namespace
