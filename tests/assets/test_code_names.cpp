// Every asset name written in the game's code is a packaged asset. The walks
// of test_coverage.cpp see only the screens they reach; this reads the code
// itself, so a picture of a screen no walk opens cannot be forgotten either.
//
// A name literal is judged by what stands before it:
//   REPATHAN + "set.png"     a folder constant: the file res/an_ch/set.png must exist
//   "xp_1.png"               a bare name: a sheet frame, or a file in one of the res/ folders
//   ename + "bub_01.png"     the tail of a name built at run time: some asset must end so
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asset_test_util.h"

namespace fs = std::filesystem;

namespace {

// What the tree holds, in the three forms a name can take.
struct Packaged {
    std::set<std::string> files;      // "res/an_ch/set.png", sheet pages and lists included
    std::set<std::string> bareNames;  // file names without their folder, and frame names
    std::vector<std::string> all;     // every file and frame name, for tails
};

Packaged packagedOf(const assetgen::Manifest& m) {
    Packaged p;
    auto file = [&](const std::string& path) {
        p.files.insert(path);
        p.bareNames.insert(fs::path(path).filename().string());
    };
    for (const auto& e : m.entries) {
        if (e.type == "anim") continue;
        file(e.path);
        if (e.type == "frame" || e.type == "bmfont") file(fs::path(e.path).replace_extension(".png").string());
        if (e.type == "particle" && !e.recipe.empty()) file(fs::path(e.path).parent_path().string() + "/" + e.recipe.back());
        if (e.type == "frame") p.bareNames.insert(e.name);
    }
    p.all.assign(p.files.begin(), p.files.end());
    for (const auto& e : m.entries)
        if (e.type == "frame") p.all.push_back(e.name);
    return p;
}

// The folder constants of the game ("REPATHAN" -> "res/an_ch/").
std::map<std::string, std::string> folderConstants(const std::string& header) {
    std::map<std::string, std::string> out;
    static const std::regex def(R"re(inline\s+const\s+std::string\s+(REPATH\w*)\s*=\s*"([^"]*)")re");
    for (std::sregex_iterator it(header.begin(), header.end(), def), end; it != end; ++it) out[(*it)[1]] = (*it)[2];
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Verdict {
    int checked = 0;
    std::vector<std::string> unpackaged;  // "where: name (why)"
};

// Checks every asset name literal of one source text.
void checkSource(const std::string& where, const std::string& text, const std::map<std::string, std::string>& folders,
                 const Packaged& pk, Verdict& v) {
    // An optional "IDENT +" (or just "+") before the literal, then the literal.
    static const std::regex lit(R"re((?:(\w+)\s*)?(\+\s*)?"([^"\\\n]*\.(?:png|jpg|plist|fnt|mp3|ttf))")re");
    for (std::sregex_iterator it(text.begin(), text.end(), lit), end; it != end; ++it) {
        const std::string ident = (*it)[1], name = (*it)[3];
        const bool joined = (*it)[2].matched;
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + it->position(3), '\n'));
        const std::string at = where + ":" + std::to_string(line) + ": ";
        ++v.checked;
        if (joined && folders.count(ident)) {
            const std::string path = folders.at(ident) + name;
            if (!pk.files.count(path)) v.unpackaged.push_back(at + path + " (no such file in the tree)");
        } else if (joined || name.front() == '.' || name.front() == '_') {
            bool any = false;
            for (const auto& n : pk.all) any = any || endsWith(n, name);
            if (!any) v.unpackaged.push_back(at + "..." + name + " (no asset ends so)");
        } else if (name.find('/') != std::string::npos) {
            if (!pk.files.count(name)) v.unpackaged.push_back(at + name + " (no such file in the tree)");
        } else if (!pk.bareNames.count(name)) {
            v.unpackaged.push_back(at + name + " (neither a frame nor a packaged file)");
        }
    }
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

TEST(AssetCodeNames, TheCheckCatchesAWrongFolderAMisspeltFrameAndAnUnknownTail) {
    assetgen::Manifest m;
    std::string err;
    ASSERT_TRUE(assetgen::parseManifest("pic res/an_ch/set.png 96x96 button set\n"
                                        "frame res/totalPic/ppAll.plist:baocibub_01.png 72x72 bubble 1\n"
                                        "sound res/ef/sound_menu1.mp3 0.2s click\n",
                                        m, err))
        << err;
    const Packaged pk = packagedOf(m);
    const std::map<std::string, std::string> folders{{"REPATHAN", "res/an_ch/"}, {"REPATHBJ", "res/bj/"}};
    struct Case {
        std::string code;
        bool packaged;
    };
    const Case cases[] = {
        {R"(Sprite::create(REPATHAN + "set.png");)", true},
        {R"(Sprite::create(REPATHBJ + "set.png");)", false},  // the right name in the wrong folder
        {R"(createWithSpriteFrameName("baocibub_01.png");)", true},
        {R"(createWithSpriteFrameName("baocibub_1.png");)", false},
        {R"(loop(ename + "bub_01.png");)", true},
        {R"(loop(std::to_string(n) + ".png");)", true},
        {R"(loop(ename + "bub_9.png");)", false},
        {R"(play("sound_menu1.mp3"); play("res/ef/sound_menu1.mp3");)", true},
        {R"(play("res/an_ch/sound_menu1.mp3");)", false},
        {R"(preload("sound_menu9.mp3");)", false},
    };
    for (const auto& c : cases) {
        Verdict v;
        checkSource("fixture", c.code, folders, pk, v);
        EXPECT_GE(v.checked, 1) << c.code;
        EXPECT_EQ(v.unpackaged.empty(), c.packaged) << c.code << joined(v.unpackaged);
    }
}

TEST(AssetCodeNames, EveryNameTheGameCodeWritesIsPackaged) {
    const fs::path root(GAME_SOURCE_DIR);
    const auto folders = folderConstants(readText(root / "foundation" / "InfoConst.h"));
    ASSERT_TRUE(folders.count("REPATHAN") && folders.count("REPATHTOTAL")) << "the folder constants moved";
    const Packaged pk = packagedOf(assettest::manifest());
    Verdict v;
    for (const char* dir : {"foundation", "board", "specials", "levelflow", "extras", "host"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / dir, ec), end; !ec && it != end; it.increment(ec)) {
            const auto ext = it->path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            checkSource(fs::relative(it->path(), root).string(), readText(it->path()), folders, pk, v);
        }
    }
    // The game names hundreds of assets; a handful would mean the scan went wrong.
    EXPECT_GT(v.checked, 200);
    EXPECT_TRUE(v.unpackaged.empty()) << "named in the code but not packaged:" << joined(v.unpackaged);
}

}  // namespace
