/*
 * Covers the platform services: clocks, calendar dates, random numbers and the log of missing
 * assets. These keep state for the whole process, so the tests put back what they change or
 * compare with a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include "engine/Director.h"
#include "engine/Platform.h"

using namespace engine;

TEST(CorePlatform, GameTimeClockMovesWithGameTimeInWholeSeconds) {
    Director::instance().reset();
    GameTimeClock c(1000);
    EXPECT_EQ(c.now(), 1000);
    for (int i = 0; i < 6; ++i) Director::instance().step(0.25f);
    EXPECT_EQ(c.now(), 1001);  // 1.5 s of play
    setClock(std::make_shared<ManualClock>(86400 * 365 + 3600));
    EXPECT_EQ(nowSeconds(), 86400 * 365 + 3600);
    // A null clock brings back real time, so later tests do not see the manual one.
    setClock(nullptr);
    EXPECT_GT(nowSeconds(), 1600000000);
    Director::instance().reset();
}

TEST(CorePlatform, CalendarUsesLocalTime) {
    const char* old = std::getenv("TZ");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    CalendarDate d = calendarOf(86400 * 365 - 3600);  // 1970-12-31 23:00 UTC is 07:00 next day there
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
    EXPECT_EQ(d.text(), "1971-01-01");
    EXPECT_EQ(d.code(), 19710101);
}

TEST(CorePlatform, RandomIsSeededAndStaysInRange) {
    Random& r = Random::instance();
    r.seed(42);
    std::vector<uint32_t> a{r.next(), r.next(), r.next()};
    r.seed(42);
    EXPECT_EQ(a, (std::vector<uint32_t>{r.next(), r.next(), r.next()}));
    // The low 32 bits are still 42; just bit 40 differs from the earlier seed.
    r.seed(42ull | (1ull << 40));
    EXPECT_NE(a[0], r.next()) << "the high half of the seed counts";

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(-10, 10);
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 10);
        seen.insert(v);
        double u = r.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // Both ends are included, so -10 to 10 gives 21 values.
    EXPECT_EQ(seen.size(), 21u);
    // With the bounds reversed, the first one comes back.
    EXPECT_EQ(r.range(5, 3), 5);
}

TEST(CorePlatform, MissingAssetsAreLoggedOncePerKindAndName) {
    size_t before = missingAssets().size();
    logMissingOnce("texture", "core-test-a.png");
    logMissingOnce("texture", "core-test-a.png");
    logMissingOnce("frame", "core-test-a.png");
    EXPECT_EQ(missingAssets().size(), before + 2);
}
