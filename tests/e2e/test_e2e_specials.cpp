// A door level with a limit bubble and a down bubble, played through the real
// executable: the down bubble drops the board, the limit bubble counts its
// hit on its picture, two ice balls freeze the board while the door timer
// opens a pair beside the bubbles in view, and the pair closes 3 s later.
// Screens are saved under the build tree (test-artefacts/specials/).
// Arguments: the path of bubblesea, then the folder of the fixture levels.
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_game.h"
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

std::string gExe, gFixtures;

int runGame(const fs::path& dir, const fs::path& script) {
    return e2e::runHeadless(gExe, dir, script, dir / "out.txt", dir / "out.txt");
}

nlohmann::json play(const fs::path& dir, const std::string& name) {
    std::ifstream in(dir / (name + ".json"));
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains("game") ? j["game"]["play"] : nlohmann::json();
}

}  // namespace

TEST(SpecialsWalk, DownLimitFreezeAndDoorsOnADoorLevel) {
    fs::path dir = fs::temp_directory_path() / ("bubblesea-specials-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    fs::create_directories(dir / "assets" / "data");
    fs::path build = fs::path(gExe).parent_path();
    fs::create_directory_symlink(build / "res", dir / "assets" / "res");
    // Running number 77: a door level with limit counters of 6.
    fs::copy_file(fs::path(gFixtures) / "walk_doors_limit_down.txt", dir / "assets" / "data" / "leva_77.txt");
    fs::path shots = build / "test-artefacts" / "specials";
    fs::create_directories(shots);

    // A first start writes the save; the introduction cards are then marked
    // seen so that none holds play in the middle of the walk.
    std::ofstream(dir / "first.script") << "wait 1\nquit\n";
    ASSERT_EQ(runGame(dir, dir / "first.script"), 0);
    {
        std::ifstream in(dir / "save" / "info.txt");
        nlohmann::json rec = nlohmann::json::parse(in);
        for (int c = 1; c <= 82; ++c) rec["x_intro_bub" + std::to_string(c)] = 1;
        // So are the first-time gifts, whose dialog would hold play at the first warning.
        rec["x_fresh_wavesBall"] = rec["x_fresh_steelBall"] = 1;
        std::ofstream(dir / "save" / "info.txt") << rec.dump();
    }

    auto snap = [&](const std::string& n) {
        return "dump " + (dir / (n + ".json")).string() + "\nscreenshot " + (shots / (n + ".png")).string() + "\n";
    };
    std::string script = "wait 1\nlevel 77\nwait 4\n" + snap("start") +
                         "aim 90\nwait 0.3\n" + snap("down") +     // straight up onto the down bubble
                         "wait 1.7\naim 90\nwait 2\n" + snap("limit") +  // on to the limit bubble above it
                         "aim 60\nwait 1\n" + snap("ice1") +       // two ice balls hold the board
                         "wait 5.2\naim 60\nwait 1\n" + snap("ice2") +
                         "wait 3.3\n" + snap("doors") +            // the door timer's first call
                         "wait 3.2\n" + snap("closed") + "quit\n";
    std::ofstream(dir / "walk.script") << script;
    ASSERT_EQ(runGame(dir, dir / "walk.script"), 0) << (dir / "out.txt");

    nlohmann::json start = play(dir, "start"), down = play(dir, "down"), limit = play(dir, "limit"),
                   ice1 = play(dir, "ice1"), ice2 = play(dir, "ice2"), doors = play(dir, "doors"),
                   closed = play(dir, "closed");
    ASSERT_TRUE(start.is_object() && closed.is_object());
    const int downCell = 95, limitCell = 86;  // row 11 and row 10, column 5
    EXPECT_EQ(start["cells"][downCell - 1], 41);
    EXPECT_EQ(start["limits"][std::to_string(limitCell)], 6);
    EXPECT_TRUE(start["doors"].is_null());

    EXPECT_EQ(down["cells"][downCell - 1], 0) << "the down bubble goes with the shot";
    ASSERT_TRUE(down["push"].is_object());
    EXPECT_EQ(down["push"]["kind"], "down");
    EXPECT_EQ(down["push"]["moveDis"], 7.0);

    EXPECT_EQ(limit["limits"][std::to_string(limitCell)], 5) << "one hit counted";
    EXPECT_EQ(limit["reactions"], nlohmann::json::array({"limit"}));
    EXPECT_EQ(limit["state"], "playing");

    ASSERT_TRUE(ice1["freeze"].is_number());
    EXPECT_NEAR(ice1["freeze"].get<double>(), 5.1, 0.2);
    ASSERT_TRUE(ice2["freeze"].is_number()) << "the second ice ball froze the board again";
    EXPECT_NEAR(ice2["descent"].get<double>(), ice1["descent"].get<double>(), 3) << "frozen: no descent";

    ASSERT_TRUE(doors["doors"].is_array()) << "a pair opens 15 s after play starts";
    for (const auto& d : doors["doors"]) EXPECT_EQ(doors["cells"][d.get<int>() - 1], 38);
    EXPECT_TRUE(closed["doors"].is_null()) << "and closes 3 s later";
    for (const auto& d : doors["doors"]) EXPECT_EQ(closed["cells"][d.get<int>() - 1], 0);
    EXPECT_EQ(closed["state"], "playing");
    if (!HasFailure()) fs::remove_all(dir);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        fprintf(stderr, "usage: e2e_specials_tests PATH-OF-bubblesea FIXTURE-DIR\n");
        return 2;
    }
    gExe = fs::absolute(argv[1]).string();
    gFixtures = fs::absolute(argv[2]).string();
    return RUN_ALL_TESTS();
}
