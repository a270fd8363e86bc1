// The authored levels played to their end by the autoplayer on the real play
// scene: a sample of each area (its first level, one from the middle, its
// boss level and a hidden level) must each be won in one of five seeds, and
// no play may hang. The full run over every level is level_autoplay_all
// (with --sea, the sea-altar layers under their countdowns).
// BUBBLESEA_AUTOPLAY="1-192,10001" plays other levels in the sample's place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/InfoConst.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoSea.h"
#include "tools/levels/Autoplay.h"
#include "tools/levels/LevelCatalog.h"

using namespace levels;

namespace {

std::vector<int> sampleOf(int area) {
    if (const char* env = std::getenv("BUBBLESEA_AUTOPLAY"); env && *env) {
        std::vector<int> out;
        for (int id : campaignLevels(env))
            if (levelById(id)->area == area) out.push_back(id);
        return out;
    }
    std::vector<int> shown, hidden;
    for (const auto& s : allLevels()) {
        if (s.area != area) continue;
        (s.kind == LevelKind::Shown ? shown : hidden).push_back(s.fileId);
    }
    std::vector<int> out{shown.front()};
    if (shown.size() > 2) out.push_back(shown[shown.size() / 2]);
    out.push_back(shown.back());
    if (!hidden.empty()) out.push_back(hidden[hidden.size() / 2]);
    return out;
}

class LevelAutoplay : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(LevelAutoplay, SampleOfTheAreaIsWonInOneOfFiveSeeds) {
    PlaySession session(BUILD_ROOT);
    for (int id : sampleOf(GetParam())) {
        const LevelSpec& spec = *levelById(id);
        bool won = false;
        for (int seed = 1; seed <= 5 && !won; ++seed) {
            PlayRecord p = session.play(spec, seed);
            std::printf("autoplay %-16s seed %d %-5s shots %3d score %7lld gold %4d\n",
                        levelFileBase(id).c_str(), seed, endName(p.end), p.shots, p.score, p.gold);
            EXPECT_NE(p.end, PlayRecord::End::Stuck) << levelFileBase(id) << " seed " << seed << " hung";
            EXPECT_TRUE(session.lastMissing().empty())
                << levelFileBase(id) << " seed " << seed << " missing " << session.lastMissing().front();
            EXPECT_GT(p.shots, 0) << levelFileBase(id) << " seed " << seed;
            if (p.end == PlayRecord::End::Won) {
                won = true;
                EXPECT_GT(p.score, 0) << levelFileBase(id);
            }
            // the teaching levels are won at the first try
            if (spec.kind == LevelKind::Shown && spec.running <= 3) {
                EXPECT_EQ(p.end, PlayRecord::End::Won) << levelFileBase(id) << " is a teaching level";
            }
        }
        EXPECT_TRUE(won) << levelFileBase(id) << " won in none of five seeds";
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, LevelAutoplay, ::testing::Range(1, 25),
                         [](const auto& info) { return "area" + std::to_string(info.param); });

TEST(LevelAutoplayReport, ReadsBackWhatItWritesAndSummarisesPerArea) {
    using E = PlayRecord::End;
    std::vector<PlayRecord> plays{
        {1, 1, E::Won, 10, 50000, 3},  {1, 2, E::Lost, 30, 9000, 0},   {2, 1, E::Won, 12, 70000, 5},
        {2, 2, E::Won, 11, 90000, 0},  {3, 1, E::Lost, 40, 1000, 0},   {3, 2, E::Stuck, 2, 0, 0},     {3, 3, E::Unfinished, 400, 5000, 0},
        {10001, 1, E::Won, 9, 30000, 1}, {4, 1, E::Won, 20, 60000, 2},
    };
    std::vector<PlayRecord> back;
    std::string why;
    ASSERT_TRUE(readReport(reportText(plays), &back, &why)) << why;
    ASSERT_EQ(back.size(), plays.size());
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(back[i].fileId, plays[i].fileId);
        EXPECT_EQ(back[i].seed, plays[i].seed);
        EXPECT_EQ(back[i].end, plays[i].end);
        EXPECT_EQ(back[i].shots, plays[i].shots);
        EXPECT_EQ(back[i].score, plays[i].score);
        EXPECT_EQ(back[i].gold, plays[i].gold);
    }
    auto areas = summarise(back);
    ASSERT_EQ(areas.size(), 2u);
    // area 1: levels 1, 2, 3 and hidden 10001; won plays 50000, 70000, 90000, 30000
    EXPECT_EQ(areas[0].area, 1);
    EXPECT_EQ(areas[0].levels, 4);
    EXPECT_EQ(areas[0].plays, 8);
    EXPECT_EQ(areas[0].won, 4);
    EXPECT_EQ(areas[0].levelsWon, 3);
    EXPECT_EQ(areas[0].medianScore, 60000);
    EXPECT_EQ(areas[0].neverWon, std::vector<int>{3});
    EXPECT_EQ(areas[1].medianScore, 60000);

    EXPECT_FALSE(readReport("1\t1\t1\t1\t1\twon\t5\n", &back, &why));  // a short line
    EXPECT_FALSE(readReport("77777\t1\t1\t1\t1\twon\t5\t100\t0\n", &back, &why));  // no such level
    EXPECT_FALSE(readReport("1\t1\t1\t1\t1\tdrawn\t5\t100\t0\n", &back, &why));
}

TEST(LevelAutoplayReport, CampaignListsSkipTheSeaAltarAndRepeats) {
    EXPECT_EQ(campaignLevels("1-3,2,1011,10001"), (std::vector<int>{1, 2, 3, 10001}));
    EXPECT_EQ(campaignLevels("all").size(), 268u);
}

TEST(LevelAutoplayReport, SeaLayersSummariseTheirThreeBoardsAndSecondsLeft) {
    EXPECT_EQ(seaLayerFiles("2,12"), (std::vector<int>{1021, 1022, 1023, 1121, 1122, 1123}));
    EXPECT_EQ(seaLayerFiles("all").size(), 36u);
    using E = PlayRecord::End;
    std::vector<PlayRecord> plays{
        {1011, 1, E::Won, 15, 90000, 0, 160}, {1012, 1, E::Won, 40, 80000, 0, 100},
        {1013, 1, E::Lost, 500, 70000, 0, -1}, {1021, 1, E::Lost, 20, 10000, 0, 150},
    };
    std::vector<PlayRecord> back;
    std::string why;
    ASSERT_TRUE(readReport(reportText(plays), &back, &why)) << why;
    ASSERT_EQ(back.size(), plays.size());
    for (size_t i = 0; i < plays.size(); ++i) EXPECT_EQ(back[i].secondsLeft, plays[i].secondsLeft);
    // a report from before the seconds left were kept still reads, with none
    ASSERT_TRUE(readReport("1\t1\t1\t1\t1\twon\t5\t100\t0\n", &back, &why)) << why;
    EXPECT_EQ(back.at(0).secondsLeft, -1);

    auto layers = summariseLayers(plays);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].layer, 1);
    EXPECT_EQ(layers[0].plays, 3);
    EXPECT_EQ(layers[0].won, 2);
    EXPECT_EQ(layers[0].medianSecondsLeft, 130);  // of the won plays only
    EXPECT_EQ(layers[1].won, 0);                   // lost on the board with time to spare
    std::string text = layerSummaryText(layers);
    EXPECT_NE(text.find("never won: layer 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("never won: layer 1"), std::string::npos) << text;
}

// A sea-altar board plays as its layer of a run: under the layer's countdown,
// ended won or lost, and the sea mode does not leak into the next play.
TEST(LevelAutoplay, SeaLayerPlaysUnderItsCountdownAndLeavesTheCampaignAlone) {
    PlaySession session(BUILD_ROOT);
    const LevelSpec& sea = *levelById(1011);
    PlayRecord p = session.play(sea, 1);
    EXPECT_TRUE(p.end == PlayRecord::End::Won || p.end == PlayRecord::End::Lost) << endName(p.end);
    EXPECT_TRUE(session.lastMissing().empty()) << session.lastMissing().front();
    EXPECT_FALSE(game::limit_sea);
    const int countdown = game::InfoSea::seaBackTimes(1);
    if (p.end == PlayRecord::End::Won) {
        EXPECT_GE(p.secondsLeft, 0);
        EXPECT_LT(p.secondsLeft, countdown);  // the clock ran while it played
    } else {
        EXPECT_LE(p.secondsLeft, countdown);
    }
    // the teaching level right after is still a campaign play, won at once
    PlayRecord next = session.play(*levelById(1), 1);
    EXPECT_EQ(next.end, PlayRecord::End::Won);
    EXPECT_EQ(next.secondsLeft, -1);
    EXPECT_FALSE(game::limit_sea);
}
