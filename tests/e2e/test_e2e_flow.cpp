// A new player's first walk through the real bubblesea executable: the world
// map, area 1, its level 1, play. Every tap point is read from the dumps, as
// a script user would find a button by its tag or picture.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Plays the first steps of a new game by starting the executable again for each stage, always from
// an empty save and with a longer script. run() writes the script, lets the game dump its state at
// the end and returns that dump. find() picks a tap point from it, and touch() turns the point
// into the next script line. This needs the same steps to lead to the same screen in each run.
// main() has to set gExe before the tests start, because run() launches it.
std::string gExe;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Point {
    double x = 0, y = 0;
};

// The first node of the tree (depth first) that the test accepts.
std::optional<Point> find(const json& node, const std::function<bool(const json&)>& accept) {
    if (!node.is_object()) return std::nullopt;
    // A hidden match is not returned, but its children and the rest of the tree are still
    // searched. A node without the "visible" key counts as hidden.
    if (accept(node) && node.value("visible", false)) return Point{node["x"].get<double>(), node["y"].get<double>()};
    for (const auto& c : node.value("children", json::array()))
        if (auto p = find(c, accept)) return p;
    return std::nullopt;
}

bool hasPicture(const json& n, const std::string& name) {
    // The name may be any part of the value, so a picture is found whatever folder stands before
    // it.
    for (const char* key : {"frame", "file", "normal"})
        if (n.contains(key) && n[key].is_string() && n[key].get<std::string>().find(name) != std::string::npos)
            return true;
    return false;
}

class FlowWalk : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bubblesea-flow-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // After a failure the folder stays, with the script, the game's output and the last dump
        // to look at.
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Runs a script from a new save and returns the dump it wrote last.
    json run(const std::string& steps) {
        fs::remove_all(dir_ / "save");
        fs::create_directories(dir_ / "save");
        fs::path script = dir_ / "walk.script", state = dir_ / "state.json";
        // Without this, a game that quit before dumping would leave the previous stage's dump to
        // be read as its own.
        fs::remove(state);
        std::ofstream(script) << steps << "dump " << state.string() << "\nquit\n";
        pid_t pid = ::fork();
        if (pid == 0) {
            int o = ::open((dir_ / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(o, 2);
            std::string save = (dir_ / "save").string(), sc = script.string();
            ::execl(gExe.c_str(), gExe.c_str(), "--headless", "--save-dir", save.c_str(), "--script", sc.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The child exits with 127 when the executable cannot be started, so a wrong path fails
        // here too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readAll(dir_ / "out.txt");
        // With exceptions off, a missing or broken dump gives a discarded value, which the next
        // check reports as not being an object.
        auto j = json::parse(readAll(state), nullptr, false);
        EXPECT_TRUE(j.is_object()) << "no dump written";
        return j;
    }

    static std::string touch(Point p) {
        return "touch " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }

    fs::path dir_;
};

}  // namespace

TEST_F(FlowWalk, NewSaveGoesFromTheMapThroughAreaOneAndLevelOneIntoPlay) {
    const std::string toMap = "wait 2\n";
    json map = run(toMap);
    ASSERT_TRUE(map.is_object());
    EXPECT_EQ(map["scenes"], json::array({"logo", "map"}));
    EXPECT_EQ(map["game"]["flow"]["mapOffset"], 0);
    // The default of -1 lets nodes without a tag be passed over instead of throwing.
    auto torch = find(map["tree"], [](const json& n) { return n.value("tag", -1) == 1201; });
    // This must stop the test, since *torch below is valid only when a point was found. The same
    // holds for level1 and play.
    ASSERT_TRUE(torch) << "area 1's torch";
    EXPECT_FALSE(find(map["tree"], [](const json& n) { return n.value("tag", -1) == 1202; })) << "area 2 is not reached";

    const std::string toList = toMap + touch(*torch) + "wait 1.5\n";
    json list = run(toList);
    EXPECT_EQ(list["game"]["flow"]["screens"], json::array({"logo", "map", "levelList"}));
    EXPECT_EQ(list["game"]["flow"]["area"], 1);
    auto level1 = find(list["tree"], [](const json& n) { return hasPicture(n, "paopao_7.png"); });
    ASSERT_TRUE(level1) << "the level to play next";

    const std::string toPanel = toList + touch(*level1) + "wait 1.2\n";
    json panel = run(toPanel);
    // levelStart takes the place of levelList in the list instead of being added after it.
    EXPECT_EQ(panel["game"]["flow"]["screens"], json::array({"logo", "map", "levelStart"}));
    EXPECT_EQ(panel["game"]["flow"]["place"], 1);
    EXPECT_EQ(panel["game"]["globals"]["entryPlayLayer"], true);
    auto play = find(panel["tree"], [](const json& n) { return hasPicture(n, "paopao_8.png"); });
    ASSERT_TRUE(play) << "the play button";
    // This count comes from an earlier run than the one that spends the life. The two can be
    // compared because both start from an empty save.
    int lives = panel["game"]["save"]["x_HP"].get<int>();

    json game = run(toPanel + touch(*play) + "wait 2\n");
    EXPECT_EQ(game["scenes"], json::array({"logo", "map", "play"}));
    EXPECT_EQ(game["game"]["save"]["x_HP"], lives - 1);
    // run() clears the save folder when it starts, not when it ends, so the files of the last run
    // are still there.
    auto saved = json::parse(readAll(dir_ / "save" / "info.txt"), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["x_HP"], lives - 1) << "the spent life is on disk";
    EXPECT_EQ(saved["x_fresh_hj"], 1);
    EXPECT_EQ(saved["x_fresh_every"], 1);
    EXPECT_EQ(saved["x_fresh_play"], 1);

    // The board holds level file 1, cell for cell.
    auto level = json::parse(readAll(fs::path(gExe).parent_path() / "data" / "leva_1.txt"), nullptr, false);
    ASSERT_TRUE(level.is_object());
    const json& balls = level["levballs"]["balls"];
    const json& cells = game["game"]["play"]["cells"];
    // The board may have more cells than the level file lists, and the extra ones are not
    // compared. Fewer would make cells[i] read past the end.
    ASSERT_GE(cells.size(), balls.size());
    for (size_t i = 0; i < balls.size(); ++i) EXPECT_EQ(cells[i], balls[i]) << "cell " << i + 1;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags from argv, so the executable is argv[1]
    // even when test options are given.
    if (argc < 2) {
        fprintf(stderr, "usage: %s BUBBLESEA_EXECUTABLE\n", argv[0]);
        return 2;
    }
    gExe = argv[1];
    return RUN_ALL_TESTS();
}
