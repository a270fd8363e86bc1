// Save records that load but need mending: each bad member is mended alone,
// the file as it was is kept aside and named on standard error, and the
// result counters keep room to count on.
#include "foundation_fixture.h"

#include "foundation/InfoGame.h"
#include "foundation/InfoStre.h"
#include "foundation/SaveFile.h"
#include "foundation/Util.h"

using namespace game;
using json = nlohmann::json;

namespace {

json validRecord(int64_t now) {
    json r = InfoGame::newRecord(now, "12/31/26");
    r["x_failed_count"] = 2;
    r["x_success_count"] = 6;
    r["ad_date"] = 20261230;
    r["ad_times"] = 3;
    r["x_adok_times"] = 2;
    r["x_adok_flag"] = 0;
    r["x_ad_second"] = 1798700000;
    return r;
}

}  // namespace

TEST_F(FoundationTest, WrongTypedMemberIsMendedAloneAndItsPartnerKept) {
    struct Case {
        const char* member;
        json bad;
        const char* partner;
        int partnerValue;
        int mended;  // what the bad member becomes
    };
    const Case cases[] = {
        {"x_success_count", true, "x_failed_count", 2, 0},
        {"ad_times", "five", "ad_date", 20261230, 5},
        {"x_adok_times", json::array(), "x_adok_flag", 0, 5},
        {"x_adok_times", 0.5, "x_ad_second", 1798700000, 0},
        {"x_nope", 1, "x_failed_count", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.bad.dump());
        json r = validRecord(kNow);
        r[c.member] = c.bad;
        // Members the game does not know are left as they are, unmended.
        EXPECT_EQ(InfoGame::updateInfoPartValue(r, kNow, "12/31/26"), c.member != std::string("x_nope"));
        EXPECT_EQ(r[c.member], c.mended);
        EXPECT_EQ(r[c.partner], c.partnerValue);
    }
    json good = validRecord(kNow);
    EXPECT_FALSE(InfoGame::updateInfoPartValue(good, kNow, "12/31/26")) << "a sound record needs no mending";
}

// Found by the save fuzzer: the copy took the flag before its check, so the
// next start changed the record again.
TEST_F(FoundationTest, ActivitiesCopyTheCheckedFinishFlag) {
    json r = validRecord(kNow);
    r["maxLev_1"]["finishInfo"][0] = 2;
    EXPECT_TRUE(InfoGame::updateInfoPartValue(r, kNow, "12/31/26"));
    EXPECT_EQ(r["maxLev_1"]["finishInfo"][0], 1);
    EXPECT_EQ(r["maxLev_1"]["activities"][0], 1);
}

TEST_F(FoundationTest, ResultCountersLoadWithRoomAndSaturate) {
    json r = validRecord(kNow);
    r["x_success_count"] = 2147483647;
    r["x_failed_count"] = 1e300;
    EXPECT_TRUE(InfoGame::updateInfoPartValue(r, kNow, "12/31/26"));
    EXPECT_EQ(r["x_success_count"], kResultCountMax);
    EXPECT_EQ(r["x_failed_count"], kResultCountMax);

    infoSours = r;
    EXPECT_EQ(addResultCount("x_success_count"), kResultCountMax);
    setInfoInt("x_failed_count", 41);
    EXPECT_EQ(addResultCount("x_failed_count"), 42);
    setInfoInt("x_failed_count", -7);
    EXPECT_EQ(addResultCount("x_failed_count"), 1);
}

TEST_F(FoundationTest, RepairedSaveIsKeptAsideAndNamedOnStandardError) {
    Util::loadSSA();
    json r = validRecord(kNow);
    r["x_success_count"] = true;
    const std::string infoText = r.dump();
    write("info.txt", infoText);
    json s = infoStrength;
    s["3"]["x_active"] = "yes";
    const std::string streText = s.dump();
    write("strength.txt", streText);

    ::testing::internal::CaptureStderr();
    Util::loadSSA();
    std::string log = ::testing::internal::GetCapturedStderr();

    auto infoAside = filesStartingWith("info.txt.bad-");
    auto streAside = filesStartingWith("strength.txt.bad-");
    ASSERT_EQ(infoAside.size(), 1u);
    ASSERT_EQ(streAside.size(), 1u);
    EXPECT_EQ(read(infoAside[0]), infoText);
    EXPECT_EQ(read(streAside[0]), streText);
    EXPECT_NE(log.find("info.txt was repaired"), std::string::npos) << log;
    EXPECT_NE(log.find(path(infoAside[0])), std::string::npos) << log;
    EXPECT_NE(log.find(path(streAside[0])), std::string::npos) << log;
    // The mended info.txt is written at once; strength.txt stays until the next purchase.
    EXPECT_EQ(json::parse(read("info.txt"))["x_success_count"], 0);
    EXPECT_EQ(json::parse(read("info.txt"))["x_failed_count"], 2);
    EXPECT_EQ(read("strength.txt"), streText);

    // A damaged file is named too; a sound one is left where it is.
    write("info.txt", "{\"x_gold\":");
    ::testing::internal::CaptureStderr();
    InfoGame::saveScoreFirst();
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("info.txt was damaged"), std::string::npos) << log;
    EXPECT_EQ(filesStartingWith("info.txt.bad-").size(), 2u);
    InfoGame::saveScoreFirst();
    EXPECT_EQ(filesStartingWith("info.txt.bad-").size(), 2u);
}
