// The pets through the real executable, on a save at area 5 with gold: open
// the pet screen, buy baoci, choose it, feed it, level it up, close; play a
// level with it and fire its ball; back on the map buy pet food and feed it.
// Each screen and popup is saved as a PNG under the build tree
// (test-artefacts/pets/); the dumps and the save file are checked at each step.
// Arguments: the path of bubblesea, then the folder of the fixture levels.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_game.h"
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Both are set in main before the tests run. SetUp takes the parent folder of gExe as the build
// tree and reads the level from gFixtures.
std::string gExe, gFixtures;

using e2e::readAll;

// Keeps save, assets, script and dumps in one temporary folder, while the PNGs go to the build
// tree and outlive the test.
class PetWalk : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid keeps two runs at the same time apart. A failed run leaves its folder behind, so
        // one with a reused pid is cleared first.
        dir_ = fs::temp_directory_path() / ("bubblesea-pets-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "save");
        fs::create_directories(dir_ / "assets" / "data");
        fs::path build = fs::path(gExe).parent_path();
        // A relative link target would be resolved from the link's own folder, so this depends on
        // main having made gExe absolute.
        fs::create_directory_symlink(build / "res", dir_ / "assets" / "res");
        // Alternate rows of two colours served in turn: every straight shot
        // clears the bottom row, so the board lives through the pet's cool-down.
        fs::copy_file(fs::path(gFixtures) / "pet_walk_rows.txt", dir_ / "assets" / "data" / "leva_12.txt");
        shots_ = build / "test-artefacts" / "pets";
        fs::create_directories(shots_);
    }
    void TearDown() override {
        // After a failure the script, dumps, save and both output files stay for inspection.
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // "shot NAME" lines become a screenshot and a dump.
    int run(const std::string& script) {
        std::string text;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test. "shot 07-map" gives 07-map.png in shots_ and 07-map.json in dir_.
            if (line.rfind("shot ", 0) == 0) {
                std::string n = line.substr(5);
                text += "screenshot " + (shots_ / (n + ".png")).string() + "\n";
                text += "dump " + (dir_ / (n + ".json")).string() + "\n";
            } else {
                text += line + "\n";
            }
        }
        fs::path file = dir_ / "walk.script";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the game is launched.
        std::ofstream(file) << text << "quit\n";
        return e2e::runHeadless(gExe, dir_, file, dir_ / "stdout.txt", dir_ / "stderr.txt");
    }

    json dump(const std::string& n) const { return json::parse(readAll(dir_ / (n + ".json"))); }
    json save() const { return json::parse(readAll(dir_ / "save" / "info.txt")); }
    // Pets are numbered from 1 but stored from 0: pet(n, 1) reads pets[0], just as the save check
    // below reads petInfos[0]. Passing 0 would index before the array.
    json pet(const std::string& n, int i) const { return dump(n)["game"]["pets"]["pets"][i - 1]; }
    bool screenOpen(const std::string& n, const std::string& screen) const {
        // Copied by value because the parsed dump is a temporary that ends with this statement.
        // The search accepts the screen at any depth, not just on top.
        json s = dump(n)["game"]["flow"]["screens"];
        return std::find(s.begin(), s.end(), screen) != s.end();
    }

    fs::path dir_, shots_;
};

TEST_F(PetWalk, BuyChooseFeedLevelUpAndFireTheBall) {
    json rec = json::parse(readAll(fs::path(gFixtures) / "new_info_record.txt"));
    // The script has no steps for closing first-time cards or gifts, so these flags are set as
    // already done.
    for (const char* k : {"x_fresh_hj", "x_fresh_every", "x_fresh_play", "x_fresh_click1", "x_fresh_click2",
                          "x_fresh_rebound", "x_fresh_wavesBall"})
        rec[k] = 1;
    // Areas 1 to 5 are finished with three stars a place, which the availability checks on pets 1
    // and 2 rely on. The loops take references so that the record itself changes.
    for (int a = 1; a <= 5; ++a) {
        json& area = rec["maxLev_" + std::to_string(a)];
        area["x_nineopen"] = 1;
        for (auto& v : area["finishInfo"]) v = 1;
        for (auto& v : area["starNum"]) v = 3;
    }
    rec["x_gold"] = 5000;
    // Starting without food makes the later petFeed tap open the buying popup instead of the
    // feeding one.
    rec["x_haveBeiKe"] = 0;
    std::ofstream(dir_ / "save" / "info.txt") << rec.dump();

    std::string script =
        "wait 3\n"
        "tapname pet\n"
        "wait 1\n"
        "shot 01-screen\n"
        "touch 108 120\n"  // baoci's frame in the strip
        "wait 1.2\n"
        "shot 02-baoci-available\n"
        "tapname petGet\n"
        "wait 1.2\n"
        "shot 03-baoci-bought\n"
        "tapname petFeed\n"  // full: refused
        "wait 0.3\n"
        "shot 04-feed-refused\n"
        "tapname petUpgrade\n"
        "wait 0.5\n"
        "shot 05-level-up-popup\n"
        "tapname levelUpButton\n"
        "wait 0.5\n"
        "shot 06-levelled-up\n"
        "tapname levelUpClose\n"
        "wait 0.3\n"
        "tapname petClose\n"
        "wait 0.5\n"
        "shot 07-map\n"
        "level 12\n"
        "wait 5\n";
    // 72 s of cool-down (74 less level 2), and the second that ends it.
    for (int i = 0; i < 16; ++i) script += "aim 90\nwait 4.5\n";
    // The 16 rounds add 72 s to the 5 s waited after "level 12". petFeed is tapped twice further
    // down: with no food it leads to the purchase, and with the food bought it opens the feeding
    // popup.
    script +=
        "shot 08-pet-ready\n"
        "tapname petButton\n"
        "wait 1\n"
        "shot 09-pet-ball\n"
        "aim 90\n"
        "wait 3\n"
        "shot 10-after-ball\n"
        "tapname pauseButton\n"
        "wait 1\n"
        "tapname pauseMenu\n"
        "wait 1\n"
        "tapname confirmExit\n"
        "wait 3\n"
        "tapname pet\n"
        "wait 1\n"
        "tapname petFeed\n"  // no food: the buy-pet-food popup
        "wait 1.2\n"
        "shot 11-food-popup\n"
        "tapname petFoodBuy\n"
        "wait 0.5\n"
        "tapname petTopClose\n"
        "wait 0.3\n"
        "tapname petFeed\n"
        "wait 1.2\n"
        "shot 12-feed-popup\n"
        "tapname petTopFeed\n"
        "wait 1.2\n"
        "shot 13-fed\n"
        "tapname petTopClose\n"
        "wait 0.3\n"
        "tapname petClose\n"
        "wait 0.5\n"
        "shot 14-end\n";
    // The dumps are read only after a clean exit, because a run that stopped early would leave
    // some of them unwritten.
    ASSERT_EQ(run(script), 0) << readAll(dir_ / "stderr.txt");

    EXPECT_TRUE(screenOpen("01-screen", "petScreen"));
    EXPECT_EQ(dump("01-screen")["game"]["pets"]["inUse"], 4) << "a new save plays with guigui";
    EXPECT_EQ(pet("01-screen", 1)["available"], true) << "area 3 is done";
    EXPECT_EQ(pet("01-screen", 2)["available"], true) << "area 5 is done";
    EXPECT_EQ(pet("02-baoci-available", 1)["state"], 1);
    EXPECT_EQ(dump("02-baoci-available")["game"]["pets"]["inUse"], 4) << "showing a pet not owned changes nothing";
    EXPECT_EQ(pet("03-baoci-bought", 1)["state"], 2);
    EXPECT_EQ(pet("03-baoci-bought", 1)["stamina"], 6);
    EXPECT_EQ(dump("03-baoci-bought")["game"]["pets"]["inUse"], 1);
    EXPECT_FALSE(screenOpen("04-feed-refused", "petFeedPopup")) << "a full pet takes no food";
    EXPECT_TRUE(screenOpen("05-level-up-popup", "levelUpPopup"));
    EXPECT_EQ(pet("06-levelled-up", 1)["level"], 2);
    EXPECT_FALSE(screenOpen("07-map", "petScreen"));

    json ready = dump("08-pet-ready")["game"]["play"];
    EXPECT_EQ(ready["state"], "playing");
    EXPECT_EQ(ready["petCooldown"], 0) << "74 - level 2 seconds have passed";
    EXPECT_EQ(ready["petBallsLeft"], 2);
    json loaded = dump("09-pet-ball")["game"]["play"];
    EXPECT_EQ(loaded["current"], 47) << "baoci's bomb on the launcher";
    EXPECT_EQ(loaded["petBallsLeft"], 1);
    // Stamina goes from 6 at purchase to 5 here, which makes room for the feeding that brings it
    // back to 6 in 13-fed.
    EXPECT_EQ(pet("09-pet-ball", 1)["stamina"], 5) << "the first pet ball costs one stamina";
    EXPECT_NE(dump("10-after-ball")["game"]["play"]["current"], 47) << "the bomb was fired";

    EXPECT_TRUE(screenOpen("11-food-popup", "petFoodPopup"));
    EXPECT_TRUE(screenOpen("12-feed-popup", "petFeedPopup"));
    EXPECT_EQ(pet("13-fed", 1)["stamina"], 6);
    EXPECT_FALSE(screenOpen("14-end", "petScreen"));

    // Read after the game has exited, so this is the final record on disk and not a state in
    // between.
    json s = save();
    EXPECT_EQ(s["petInfos"][0]["state"], 2);
    EXPECT_EQ(s["petInfos"][0]["use"], 1);
    EXPECT_EQ(s["petInfos"][0]["level"], 2);
    EXPECT_EQ(s["petInfos"][0]["delege"], 6);
    // Index 3 is pet 4, the one in use at the start: choosing baoci must also clear the old pet's
    // mark.
    EXPECT_EQ(s["petInfos"][3]["use"], 0);
    EXPECT_EQ(s["x_haveBeiKe"], 4) << "5 bought, 1 eaten";
    // 5000 - 880 - 88 = 4032, taken on the map before the level starts so that play cannot affect
    // the sum.
    EXPECT_EQ(dump("07-map")["game"]["save"]["x_gold"], 5000 - 880 - 88) << "baoci and one level-up";
    EXPECT_EQ(s["x_gold"], dump("12-feed-popup")["game"]["save"]["x_gold"]);
    // Compared with the dump taken just before the purchase, not with 4032, so gold gained or
    // spent in the level does not matter. The five pieces of food cost 360.
    EXPECT_EQ(s["x_gold"].get<int>(), dump("11-food-popup")["game"]["save"]["x_gold"].get<int>() - 360);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Counted after InitGoogleTest, which removes its own flags from argv and leaves the two paths
    // at positions 1 and 2.
    if (argc < 3) {
        fprintf(stderr, "usage: e2e_pets_tests PATH-OF-bubblesea FIXTURE-DIR\n");
        return 2;
    }
    gExe = fs::absolute(argv[1]).string();
    gFixtures = fs::absolute(argv[2]).string();
    return RUN_ALL_TESTS();
}
