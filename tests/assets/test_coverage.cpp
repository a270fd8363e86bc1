// Every asset the real game asks for on scripted walks is a packaged asset:
// each picture and sprite frame it requested resolves to a manifest entry,
// and the engine reported nothing missing (sounds, fonts and particles
// included).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Manifest.h"

namespace fs = std::filesystem;

namespace {

const assetgen::Manifest& manifest() {
    static assetgen::Manifest m = [] {
        assetgen::Manifest out;
        std::string err;
        if (!assetgen::loadManifest(ASSET_MANIFEST, out, err)) ADD_FAILURE() << err;
        return out;
    }();
    return m;
}

std::string withoutExtension(const std::string& path) { return path.substr(0, path.find_last_of('.')); }
std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// The picture files the packaged tree holds: the pictures themselves, the
// sprite sheets' and bitmap fonts' pages beside their descriptions, and the
// particles' textures beside their plists.
const std::set<std::string>& packagedPictures() {
    static const std::set<std::string> pics = [] {
        std::set<std::string> out;
        for (const auto& e : manifest().entries) {
            if (e.type == "pic") out.insert(e.path);
            else if (e.type == "frame" || e.type == "bmfont") out.insert(withoutExtension(e.path) + ".png");
            else if (e.type == "particle" && !e.recipe.empty()) out.insert(folderOf(e.path) + e.recipe.back());
        }
        return out;
    }();
    return pics;
}

const std::set<std::string>& packagedFrames() {
    static const std::set<std::string> frames = [] {
        std::set<std::string> out;
        for (const auto& e : manifest().entries)
            if (e.type == "frame") out.insert(e.name);
        return out;
    }();
    return frames;
}

// A bare name is looked up in the res/ folders, as the engine's file look-up does.
bool isPackagedPicture(const std::string& name) {
    const auto& pics = packagedPictures();
    if (pics.count(name)) return true;
    if (name.find('/') != std::string::npos) return false;
    for (const auto& p : pics)
        if (p.rfind("res/", 0) == 0 && p.size() > name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
            p[p.size() - name.size() - 1] == '/')
            return true;
    return false;
}

struct WalkResult {
    int exitCode = -1;
    std::string log;
    nlohmann::json dump;
};

// Runs the game headless with the script's lines followed by a dump and quit;
// extraArgs are further command-line words, quoted as the shell needs them.
WalkResult walk(const std::string& name, const std::vector<std::string>& lines, const std::string& extraArgs = "") {
    WalkResult r;
    const fs::path dir = fs::temp_directory_path() / ("bubblesea-coverage-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    const fs::path script = dir / "walk.txt", dumpFile = dir / "dump.json", logFile = dir / "log.txt";
    {
        std::ofstream s(script);
        for (const auto& l : lines) s << l << '\n';
        s << "dump " << dumpFile.string() << "\nquit\n";
    }
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + GAME_BINARY +
                            "' --headless --seed 7 --save-dir '" + (dir / "save").string() + "' --script '" +
                            script.string() + "' " + extraArgs + " > '" + logFile.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream lf(logFile);
    std::stringstream ls;
    ls << lf.rdbuf();
    r.log = ls.str();
    std::ifstream df(dumpFile);
    if (df) r.dump = nlohmann::json::parse(df, nullptr, /*allow_exceptions=*/false);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return r;
}

// Everything the walk asked for that the package lacks, one line each.
std::vector<std::string> unpackaged(const nlohmann::json& assets) {
    std::vector<std::string> out;
    for (const auto& p : assets.value("pictures", nlohmann::json::array()))
        if (!isPackagedPicture(p.get<std::string>())) out.push_back("picture " + p.get<std::string>());
    for (const auto& f : assets.value("frames", nlohmann::json::array()))
        if (!packagedFrames().count(f.get<std::string>())) out.push_back("frame " + f.get<std::string>());
    return out;
}

std::vector<std::string> missing(const nlohmann::json& assets) {
    std::vector<std::string> out;
    for (const auto& m : assets.value("missing", nlohmann::json::array()))
        out.push_back(m.value("kind", "?") + " " + m.value("name", "?"));
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

void checkWalk(const WalkResult& r) {
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_TRUE(r.dump.is_object() && r.dump.contains("assets")) << "no assets member in the dump\n" << r.log;
    const auto& assets = r.dump["assets"];
    // The walk did reach pictures and frames: an empty list would pass vacuously.
    ASSERT_FALSE(assets["pictures"].empty());
    ASSERT_FALSE(assets["frames"].empty());
    auto extra = unpackaged(assets);
    EXPECT_TRUE(extra.empty()) << "asked for but not in the manifest:" << joined(extra);
    auto gone = missing(assets);
    EXPECT_TRUE(gone.empty()) << "reported missing by the engine:" << joined(gone);
}

struct Walk {
    const char* name;
    std::vector<std::string> lines;
    const char* lastScene;
};

bool lacksLevelCommand(const WalkResult& r) {
    return r.exitCode == 2 && r.log.find("unknown command 'level'") != std::string::npos;
}

}  // namespace

TEST(AssetCoverage, StartUpAndTheMapAskOnlyForPackagedAssets) {
    // The taps follow the first start: close the area's story card, open the
    // first area and its first level's start panel. Should the layout move,
    // the taps land elsewhere and the walk covers less, but still checks what
    // it saw.
    const Walk walks[] = {
        {"map", {"wait 3"}, "map"},
        {"levelStart", {"wait 3", "touch 405 684", "wait 1", "touch 81 158", "wait 2", "touch 165 330", "wait 2"},
         "map"},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.name);
        auto r = walk(w.name, w.lines);
        checkWalk(r);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(r.dump["scenes"].is_array());
        EXPECT_EQ(r.dump["scenes"].back(), w.lastScene);
    }
}

TEST(AssetCoverage, PlayingLevelsAsksOnlyForPackagedAssets) {
    std::vector<std::string> toTheEnd{"wait 3", "level 2", "wait 6"};
    // Forty shots fanned across the board: groups pop, bubbles fall and the
    // level ends.
    for (int i = 1; i <= 40; ++i) {
        toTheEnd.push_back("aim " + std::to_string(40 + (i * 37) % 100));
        toTheEnd.push_back("wait 1.5");
    }
    toTheEnd.push_back("wait 5");
    const Walk walks[] = {
        {"level1", {"wait 3", "level 1", "wait 6", "aim 90", "wait 3", "aim 60", "wait 3", "aim 120", "wait 4"},
         "play"},
        {"level2", toTheEnd, "play"},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.name);
        auto r = walk(w.name, w.lines);
        if (lacksLevelCommand(r))
            GTEST_SKIP() << "the game has no 'level' script command yet, so the play scene cannot be walked";
        checkWalk(r);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(r.dump["scenes"].is_array());
        EXPECT_EQ(r.dump["scenes"].back(), w.lastScene);
    }
}

TEST(AssetCoverage, AnAssetTheTreeLacksShowsAsMissing) {
    // A packaged tree without the settings button and the click sound: every
    // folder and file linked from the build but those two.
    const fs::path root = fs::temp_directory_path() / ("bubblesea-coverage-root-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path built(ASSET_BUILD_ROOT);
    fs::create_directories(root / "res");
    fs::create_directory_symlink(built / "data", root / "data");
    const std::set<std::string> left{"res/an_ch/set.png", "res/ef/sound_menu1.mp3"};
    for (const auto& folder : fs::directory_iterator(built / "res")) {
        const std::string rel = "res/" + folder.path().filename().string();
        if (rel != "res/an_ch" && rel != "res/ef") {
            fs::create_directory_symlink(folder.path(), root / rel);
            continue;
        }
        fs::create_directories(root / rel);
        for (const auto& f : fs::directory_iterator(folder.path()))
            if (!left.count(rel + "/" + f.path().filename().string()))
                fs::create_symlink(f.path(), root / rel / f.path().filename());
    }
    auto r = walk("lacking", {"wait 3"}, "--asset-root '" + root.string() + "'");
    std::error_code ec;
    fs::remove_all(root, ec);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_TRUE(r.dump.contains("assets")) << r.log;
    auto gone = missing(r.dump["assets"]);
    EXPECT_NE(std::find(gone.begin(), gone.end(), "picture res/an_ch/set.png"), gone.end()) << joined(gone);
    EXPECT_NE(std::find(gone.begin(), gone.end(), "sound res/ef/sound_menu1.mp3"), gone.end()) << joined(gone);
}
