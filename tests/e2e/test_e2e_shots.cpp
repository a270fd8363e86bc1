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
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

std::string gExe;
std::string gFixtures;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
        std::string text = "wait 1\nlevel 20\nwait 6\n";
        for (size_t i = 0; i <= aims.size(); ++i) {
            if (i > 0) text += "aim " + std::to_string(aims[i - 1]) + "\nwait 3\n";
            text += "dump " + (dir_ / ("d" + std::to_string(i) + ".json")).string() + "\n";
            text += "screenshot " + (shots_ / ("shot" + std::to_string(i) + ".png")).string() + "\n";
        }
        fs::path file = dir_ / "walk.script";
        std::ofstream(file) << text << "quit\n";
        pid_t pid = ::fork();
        if (pid == 0) {
            int e = ::open((dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(e, 2);
            std::vector<std::string> args = {gExe,          "--headless", "--save-dir", (dir_ / "save").string(),
                                             "--asset-root", (dir_ / "assets").string(), "--seed", "5",
                                             "--clock",      "1798718400", "--script",   file.string()};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(gExe.c_str(), argv.data());
            ::_exit(127);
        }
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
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
