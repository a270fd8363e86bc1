// Runs the real bubblesea executable headless, as a script user would.
// The executable's path is the first command-line argument of this program.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

std::string gExe;
std::string gFixtures;

struct RunResult {
    int code = -1;
    std::string out, err;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class E2E : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("bubblesea-e2e-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "save");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    RunResult run(const std::vector<std::string>& args, const fs::path& cwd = {},
                  const std::vector<std::pair<std::string, std::string>>& env = {}) {
        fs::path outFile = dir_ / "stdout.txt", errFile = dir_ / "stderr.txt";
        pid_t pid = ::fork();
        if (pid == 0) {
            if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
            for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
            int o = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, 1);
            ::dup2(e, 2);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(gExe.c_str()));
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(gExe.c_str(), argv.data());
            ::_exit(127);
        }
        RunResult r;
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
        r.out = readAll(outFile);
        r.err = readAll(errFile);
        return r;
    }

    // A headless run of `script` with a save folder of its own.
    RunResult runScript(const std::string& script, std::vector<std::string> extra = {}) {
        fs::path file = dir_ / "run.script";
        std::ofstream(file) << script;
        std::vector<std::string> args = {"--headless", "--save-dir", (dir_ / "save").string(), "--script",
                                         file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }

    fs::path dir_;
};

// Every node of the dump carries the same members, and its children are nodes.
void expectNodeShape(const nlohmann::json& n, const std::string& where) {
    ASSERT_TRUE(n.is_object()) << where;
    for (const char* key : {"type", "tag", "z", "x", "y", "localX", "localY", "scaleX", "scaleY", "rotation",
                            "opacity", "visible", "width", "height", "children"})
        ASSERT_TRUE(n.contains(key)) << where << " lacks " << key;
    ASSERT_TRUE(n["type"].is_string()) << where;
    ASSERT_TRUE(n["visible"].is_boolean()) << where;
    ASSERT_TRUE(n["children"].is_array()) << where;
    for (size_t i = 0; i < n["children"].size(); ++i)
        expectNodeShape(n["children"][i], where + "/" + std::to_string(i));
}

TEST_F(E2E, ScriptWaitsTouchesAndWritesScreenshotAndDump) {
    fs::path shot = dir_ / "shot.png", state = dir_ / "state.json";
    RunResult r = runScript("# a short walk\n"
                            "wait 1\n"
                            "\n"
                            "touch 240 400\n"
                            "wait 0.5\n"
                            "screenshot " + shot.string() + "\n"
                            "dump " + state.string() + "\n"
                            "quit\n"
                            "wait 100\n");
    ASSERT_EQ(r.code, 0) << r.err;

    auto dump = nlohmann::json::parse(readAll(state));
    // Game time: 1.5 s of waits, started on the first frame, in 1/60 s frames.
    ASSERT_TRUE(dump["time"].is_number());
    EXPECT_GE(dump["time"].get<double>(), 1.5);
    EXPECT_LT(dump["time"].get<double>(), 1.5 + 3.0 / 60.0);
    ASSERT_TRUE(dump["scenes"].is_array());
    ASSERT_FALSE(dump["scenes"].empty());
    for (const auto& s : dump["scenes"]) EXPECT_TRUE(s.is_string());
    expectNodeShape(dump["tree"], "tree");
    EXPECT_FALSE(dump["tree"]["children"].empty()) << "the running scene shows nothing";

    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 480);
    EXPECT_EQ(png->h, 800);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h && colours.size() < 4; y += 4) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 4) colours.insert(row[x]);
    }
    EXPECT_GE(colours.size(), 4u) << "the screenshot is (nearly) one flat colour";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST_F(E2E, BadScriptLineStopsBeforeAnythingRunsWithExit2) {
    struct Case {
        std::string script;
        int line;
    };
    const Case cases[] = {
        {"wait 1\nfly 1 2\n", 2},
        {"touch 240\n", 1},
        {"# comment\n\nwait soon\n", 3},
        {"drag 0 0 10 10 -1\n", 1},
        {"key home\n", 1},
        {"quit now\n", 1},
    };
    for (const auto& c : cases) {
        fs::path early = dir_ / "early.json";
        fs::remove(early);
        // The dump on line 1 must not run: the whole script is checked first.
        RunResult r = runScript("dump " + early.string() + "\n" + c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find("script:" + std::to_string(c.line + 1) + ":"), std::string::npos)
            << c.script << "\nstderr: " << r.err;
        EXPECT_FALSE(fs::exists(early)) << c.script;
    }
}

TEST_F(E2E, BadCommandLineExits2WithUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--metrics-flag", "2"}, {"--seed", "-1"}, {"--ads"}, {"--clock", "soon"}, {"stray"},
    };
    for (const auto& args : cases) {
        RunResult r = run(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args[0];
    }
    RunResult missing = run({"--headless", "--script", (dir_ / "no-such.script").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos) << missing.err;

    RunResult v = run({"--version"});
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out.rfind("bubblesea ", 0), 0u) << v.out;
}

// Starts the game refuses with exit 2 and a message naming the problem,
// before any window, save or script: a root without the packaged files, a
// save folder another copy holds, a clock past the calendar's years.
TEST_F(E2E, RefusedStartsExit2WithAClearMessage) {
    fs::create_directories(dir_ / "emptyroot");
    RunResult r = runScript("wait 1\n", {"--asset-root", (dir_ / "emptyroot").string()});
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("holds no packaged game files"), std::string::npos) << r.err;
    r = runScript("wait 1\n", {"--asset-root", (dir_ / "no-such-folder").string()});
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "save" / "info.txt")) << "nothing was started";

    for (const char* clock : {"99999999999999", "253402300800", "-5"}) {
        r = runScript("wait 1\n", {"--clock", clock});
        EXPECT_EQ(r.code, 2) << clock;
        EXPECT_NE(r.err.find("1970 to 9999"), std::string::npos) << clock << ": " << r.err;
    }

    // Another copy of the game holds the folder (the lock is taken here as it would).
    fs::path lockFile = dir_ / "save" / "bubblesea.lock";
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    r = runScript("wait 1\n");
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("another copy of the game is using the save folder"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "save" / "info.txt"));
    ::close(fd);
    r = runScript("wait 1\n");
    EXPECT_EQ(r.code, 0) << "the folder is free again: " << r.err;
}

TEST_F(E2E, TwoCopiesOnOneSaveFolderCannotRunAtOnce) {
    // The first copy waits in game time long enough for the second to try.
    fs::path file = dir_ / "long.script";
    std::ofstream(file) << "wait 3600\n";
    pid_t first = ::fork();
    if (first == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(gExe.c_str(), gExe.c_str(), "--headless", "--save-dir", (dir_ / "save").c_str(), "--script",
                file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(first, 0);
    // The first copy writes info.txt once it holds the folder.
    for (int i = 0; i < 600 && !fs::exists(dir_ / "save" / "info.txt"); ++i) ::usleep(50000);
    RunResult second = runScript("wait 1\n");
    ::kill(first, SIGTERM);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(second.code, 2) << second.err;
    EXPECT_NE(second.err.find("another copy"), std::string::npos) << second.err;
}

TEST_F(E2E, StartUpRemovesTemporaryFilesOfInterruptedSaves) {
    // A process that has ended leaves its pid free: its temporary file is stale.
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const fs::path save = dir_ / "save";
    const std::string stale = "info.txt.tmp-" + std::to_string(gone);
    const std::string live = "info.txt.tmp-" + std::to_string(::getpid());  // this test still runs
    for (const std::string& name : {stale, live, std::string("notes.tmp-x")}) std::ofstream(save / name) << "{";
    RunResult r = runScript("wait 1\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(fs::exists(save / stale));
    EXPECT_TRUE(fs::exists(save / live));
    EXPECT_TRUE(fs::exists(save / "notes.tmp-x"));
    EXPECT_NE(r.err.find("removed 1 leftover temporary file"), std::string::npos) << r.err;
}

// The screen report answers the game's request with the date of the game
// clock and the flag digit, and both halves are in the host's event log.
TEST_F(E2E, ScreenReportCarriesClockDateAndFlag) {
    // Noon UTC keeps the local date the same in every time zone within 11 hours.
    const std::string noon = "1767182400";  // 2025-12-31
    for (int flag : {0, 1}) {
        fs::remove(dir_ / "save" / "host-events.log");
        RunResult r = runScript("wait 0.2\nquit\n", {"--clock", noon, "--metrics-flag", std::to_string(flag)});
        ASSERT_EQ(r.code, 0) << r.err;
        std::istringstream log(readAll(dir_ / "save" / "host-events.log"));
        std::string line;
        int requests = 0, replies = 0;
        while (std::getline(log, line)) {
            auto j = nlohmann::json::parse(line);
            ASSERT_TRUE(j["time"].is_number()) << line;
            if (j["call"] == "hostCommand") ++requests;
            if (j["call"] == "androidFbLoginSuc") {
                ++replies;
                EXPECT_EQ(j["args"], nlohmann::json::array({202512310LL + flag, 480, 800})) << line;
            }
        }
        EXPECT_GE(requests, 1);
        EXPECT_EQ(replies, 1);
    }
}

// The channel given on the command line is the one the game sees.
TEST_F(E2E, ChannelOptionReachesTheGame) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--channel", "wendoral"}, "wendoral"},
        {{}, "dunvaler"},
    };
    for (const auto& [extra, channel] : cases) {
        fs::path state = dir_ / "state.json";
        RunResult r = runScript("wait 1\ndump " + state.string() + "\nquit\n", extra);
        ASSERT_EQ(r.code, 0) << r.err;
        auto dump = nlohmann::json::parse(readAll(state));
        EXPECT_EQ(dump["game"]["globals"]["channel_info"], channel);
    }
}

// A first run from an empty save folder: both save files are written whole
// at start-up, the map stands over the logo by 1 s of game time with its
// track playing, and the host log holds the screen-metrics exchange.
TEST_F(E2E, FirstRunCreatesBothRecordsAndReachesTheMapWithItsTrack) {
    const std::string noon = "1798718400";  // 2026-12-31 12:00 UTC, the fixture's clock
    fs::path state = dir_ / "state.json";
    RunResult r = runScript("wait 1\ndump " + state.string() + "\nquit\n", {"--clock", noon});
    ASSERT_EQ(r.code, 0) << r.err;

    // The new main record, byte for byte as the foundation writes it at that clock.
    std::string expected = readAll(fs::path(gFixtures) / "new_info_record.txt");
    ASSERT_FALSE(expected.empty());
    if (expected.back() == '\n') expected.pop_back();
    EXPECT_EQ(readAll(dir_ / "save" / "info.txt"), expected);

    auto stre = nlohmann::json::parse(readAll(dir_ / "save" / "strength.txt"), nullptr, false);
    ASSERT_TRUE(stre.is_object());
    ASSERT_EQ(stre.size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        const auto& e = stre[std::to_string(i)];
        EXPECT_TRUE(e["con"]["gold"].is_number_integer()) << i;
        EXPECT_EQ(e["x_active"], 0) << i;
        EXPECT_EQ(e["x_before"], 0) << i;
        EXPECT_TRUE(e["x_effect"].is_number_integer()) << i;
    }

    auto dump = nlohmann::json::parse(readAll(state));
    EXPECT_EQ(dump["scenes"], nlohmann::json::array({"logo", "map"}));
    const auto& audio = dump["game"]["audio"];
    ASSERT_TRUE(audio["music"].is_string()) << audio.dump();
    EXPECT_NE(audio["music"].get<std::string>().find("music_bground.mp3"), std::string::npos) << audio.dump();
    EXPECT_EQ(dump["game"]["save"]["ad_date"], 20261231) << "the daily advert reset ran in memory";

    // The request goes out first; the one answer follows it.
    std::istringstream log(readAll(dir_ / "save" / "host-events.log"));
    std::vector<std::string> calls;
    for (std::string line; std::getline(log, line);) calls.push_back(nlohmann::json::parse(line)["call"]);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "hostCommand");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "androidFbLoginSuc"), 1);
    EXPECT_EQ(calls[1], "androidFbLoginSuc");
}

// A save folder given relative to the working directory (by --save-dir, or
// through a relative XDG_DATA_HOME under the default per-user folder) is read
// back on the next run, not mistaken for a packaged name and replaced by a new
// record.
TEST_F(E2E, SaveInARelativeFolderIsReadBackOnTheNextRun) {
    fs::path script = dir_ / "run.script", state = dir_ / "state.json";
    std::ofstream(script) << "wait 1\ndump " << state.string() << "\nquit\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> env;
        fs::path info;
    };
    const Case cases[] = {
        {"--save-dir", {"--headless", "--save-dir", "rel", "--script", script.string()}, {}, dir_ / "rel" / "info.txt"},
        {"XDG_DATA_HOME",
         {"--headless", "--script", script.string()},
         {{"XDG_DATA_HOME", "xdg"}},
         dir_ / "xdg" / "bubblesea" / "bubblesea" / "info.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run(c.args, dir_, c.env).code, 0);
        auto record = nlohmann::json::parse(readAll(c.info), nullptr, false);
        ASSERT_TRUE(record.is_object());
        record["x_gold"] = 777;
        std::ofstream(c.info, std::ios::trunc) << record.dump();

        RunResult r = run(c.args, dir_, c.env);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(readAll(state))["game"]["save"]["x_gold"], 777);
        EXPECT_EQ(nlohmann::json::parse(readAll(c.info))["x_gold"], 777);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        fprintf(stderr, "usage: e2e_tests PATH-OF-bubblesea FIXTURE-DIR\n");
        return 2;
    }
    gExe = fs::absolute(argv[1]).string();
    gFixtures = fs::absolute(argv[2]).string();
    return RUN_ALL_TESTS();
}
