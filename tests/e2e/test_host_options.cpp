/*
 * Passes argument lists to parseOptions and reads both halves of what it returns: an error text
 * that is empty on success, and the options it filled in. The good cases check the fields after
 * first asserting an empty error, while the bad cases check just that the error is not empty.
 */
#include <gtest/gtest.h>

#include "host/Options.h"

using host::parseOptions;

TEST(HostOptions, EveryOptionTakesItsValueInEitherForm) {
    // Both spellings are mixed on purpose: --seed=42 and --metrics-flag=1 join the value with an
    // equals sign, the other valued options take the next argument, and --headless takes none.
    auto r = parseOptions({"--headless", "--save-dir", "/tmp/s", "--seed=42", "--clock", "1767182400", "--script",
                           "a.txt", "--channel", "wendoral", "--ads", "3", "--metrics-flag=1", "--asset-root", "/opt/b"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.saveDir, "/tmp/s");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.clockStart, 1767182400);
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.channel, "wendoral");
    EXPECT_EQ(o.ads, 3);
    EXPECT_EQ(o.metricsFlag, 1);
    EXPECT_EQ(o.assetRoot, "/opt/b");
}

TEST(HostOptions, DefaultsLeaveEverythingToThePlatform) {
    auto r = parseOptions({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    // These fields can be unset, which is how a caller tells a missing option from a given one;
    // ads and metricsFlag have a plain 0 instead.
    EXPECT_FALSE(r.options.saveDir || r.options.seed || r.options.clockStart || r.options.script ||
                 r.options.channel || r.options.assetRoot);
    EXPECT_EQ(r.options.ads, 0);
    EXPECT_EQ(r.options.metricsFlag, 0);
}

TEST(HostOptions, ClockTakesEveryStartTheCalendarCanHold) {
    // Both ends of the range are inclusive. One more than the upper value, 253402214400, is among
    // the errors in the next test.
    for (const char* ok : {"0", "253402214399"}) {
        auto r = parseOptions({"--clock", ok});
        EXPECT_EQ(r.error, "") << ok;
    }
}

TEST(HostOptions, BadOrMissingValuesAreErrors) {
    // Covers a missing value, an empty one, a sign, trailing characters, a fraction, a number too
    // large, a value given to a flag that takes none, unknown options and a stray word.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},          {"--seed", "-3"},       {"--seed", "12x"},         {"--seed", ""},
        {"--clock", "-1"},   {"--clock", "1.5"},     {"--ads", "many"},         {"--ads", "99999999999"},
        {"--metrics-flag", "2"}, {"--save-dir"},      {"--save-dir="},
        {"--clock", "99999999999999"}, {"--clock", "253402214400"},
        {"--headless=1"},    {"--nope"},             {"-x"},                    {"script.txt"},
    };
    for (const auto& args : bad) {
        auto r = parseOptions(args);
        // Rows of one argument have no args[1], so the size is checked before it goes into the
        // message.
        EXPECT_NE(r.error, "") << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}
