// The real executable plays a level whose serving list deals one special ball
// of each kind (multicolour, bomb, steel, magic colour, ice): each scripted
// shot's dump tells what the shot did and what it left on the board.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

std::string gExe;
std::string gFixtures;

using e2e::readAll;

class ShotsWalk : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bubblesea-shots-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "save");
        fs::create_directories(dir_ / "assets" / "data");
        fs::path build = fs::path(gExe).parent_path();
        fs::create_directory_symlink(build / "res", dir_ / "assets" / "res");
        fs::copy_file(fs::path(gFixtures) / "play_special_serve.txt", dir_ / "assets" / "data" / "leva_20.txt");
        shots_ = build / "test-artefacts" / "shots";
        fs::create_directories(shots_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Opens level 20, then takes a dump and a screenshot before the first
    // shot and after each aim.
    int play(const std::vector<int>& aims) {
        // A first start writes the save; the introduction cards and the
        // first-time gifts are then marked seen, so that none holds play.
        if (int rc = runScript("wait 1\n"); rc != 0) return rc;
        {
            nlohmann::json rec = nlohmann::json::parse(readAll(dir_ / "save" / "info.txt"));
            for (int c = 1; c <= 82; ++c) rec["x_intro_bub" + std::to_string(c)] = 1;
            rec["x_intro_key"] = 1;
            rec["x_fresh_wavesBall"] = rec["x_fresh_steelBall"] = 1;
            std::ofstream(dir_ / "save" / "info.txt") << rec.dump();
        }
        std::string text = "wait 1\nlevel 20\nwait 6\n";
        for (size_t i = 0; i <= aims.size(); ++i) {
            if (i > 0) text += "aim " + std::to_string(aims[i - 1]) + "\nwait 3\n";
            text += "dump " + (dir_ / ("d" + std::to_string(i) + ".json")).string() + "\n";
            text += "screenshot " + (shots_ / ("shot" + std::to_string(i) + ".png")).string() + "\n";
        }
        return runScript(text);
    }
    int runScript(const std::string& text) {
        fs::path file = dir_ / "walk.script";
        std::ofstream(file) << text << "quit\n";
        return e2e::runHeadless(gExe, dir_, file, dir_ / "stdout.txt", dir_ / "stderr.txt");
    }
    nlohmann::json play(int i) const {
        return nlohmann::json::parse(readAll(dir_ / ("d" + std::to_string(i) + ".json")))["game"]["play"];
    }
    static int occupied(const nlohmann::json& p) {
        int n = 0;
        for (const auto& c : p["cells"]) n += c.get<int>() != 0;
        return n;
    }

    fs::path dir_, shots_;
};

}  // namespace

TEST_F(ShotsWalk, EachSpecialBallOfTheServingListDoesItsOwnThing) {
    // Straight up for the multicolour ball and the bomb, into the left clump
    // for the steel ball, the right one for the magic ball, anywhere for ice.
    ASSERT_EQ(play({90, 90, 70, 115, 90}), 0) << readAll(dir_ / "stderr.txt");
    struct Step { int current; const char* first; };
    const Step steps[] = {{25, "multicolour"}, {31, "bomb"}, {30, "steel"}, {26, "magic"}};
    for (int i = 0; i < 4; ++i) {
        auto before = play(i), after = play(i + 1);
        ASSERT_EQ(before["current"], steps[i].current) << "shot " << i + 1;
        EXPECT_EQ(after["state"], "playing") << "shot " << i + 1;
        ASSERT_FALSE(after["reactions"].empty()) << "shot " << i + 1;
        EXPECT_EQ(after["reactions"][0], steps[i].first) << "shot " << i + 1;
        EXPECT_LE(occupied(after), occupied(before) - 2) << "shot " << i + 1 << " cleared bubbles";
        EXPECT_GT(after["points"].get<int>(), before["points"].get<int>()) << "shot " << i + 1;
        EXPECT_TRUE(after["pending"].empty());
    }
    // The ice ball takes nothing and holds the board where it stands.
    auto before = play(4), after = play(5);
    ASSERT_EQ(before["current"], 29);
    EXPECT_TRUE(after["reactions"].empty());
    EXPECT_EQ(after["cells"], before["cells"]);
    EXPECT_EQ(after["points"], before["points"]);
    const double fell = after["descent"].get<double>() - before["descent"].get<double>();
    const double fellBefore = play(4)["descent"].get<double>() - play(3)["descent"].get<double>();
    EXPECT_LT(fell, fellBefore / 4) << "the freeze holds the descent";
    for (int i = 0; i <= 5; ++i) EXPECT_GT(fs::file_size(shots_ / ("shot" + std::to_string(i) + ".png")), 0u);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BUBBLESEA_EXE FIXTURE_DIR\n", argv[0]);
        return 2;
    }
    gExe = fs::absolute(argv[1]).string();
    gFixtures = argv[2];
    return RUN_ALL_TESTS();
}
