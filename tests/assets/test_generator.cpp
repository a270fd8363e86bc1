// The generator's contract with the build: a good manifest gives its files
// and the stamp; any bad entry fails the run, names its line, and leaves no
// stamp, so the next build tries again instead of shipping a hole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "asset_test_util.h"

namespace fs = std::filesystem;

namespace {

// Each test lays out a scratch folder, runs the generator on it through the shell, then judges the
// run by its exit code, its captured log and the files on disk. generate() fixes the layout
// (manifest.txt, out, stamp and log.txt), and the tests look for results under those same names.
// scratch() has to run first, because generate() creates the folder but clears nothing in it. The
// failure test relies on that to plant an old stamp before the run.
struct GenRun {
    int code = -1;
    std::string output;
};

GenRun generate(const fs::path& dir, const std::string& manifestText) {
    fs::create_directories(dir);
    std::ofstream(dir / "manifest.txt") << manifestText;
    std::string cmd = std::string(ASSET_GENERATOR) + " " + (dir / "manifest.txt").string() + " " + (dir / "out").string() +
                      " --stamp " + (dir / "stamp").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    GenRun r;
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, so the exit code has to be unpacked from it. When the
    // shell does not exit normally the code becomes -1, which matches neither the 0 nor the 1 that
    // the tests expect.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(dir / "log.txt");
    std::stringstream ss;
    ss << log.rdbuf();
    r.output = ss.str();
    return r;
}

fs::path scratch(const std::string& name) {
    // The process id keeps two test runs at the same time out of each other's folders.
    fs::path p = fs::temp_directory_path() / ("bubblesea_assetgen_" + std::to_string(::getpid())) / name;
    fs::remove_all(p);
    return p;
}

TEST(AssetGenerator, AGoodManifestWritesEveryKindOfAssetAndTheStamp) {
    fs::path dir = scratch("good");
    GenRun r = generate(dir,
                     "pic res/ot/a.png 40x30 bubble 3\n"
                     "frame res/totalPic/s.plist:1.png 20x20 bubble 1\n"
                     "frame res/totalPic/s.plist:2.png 30x10 icon star\n"
                     "anim res/totalPic/s.plist:twinkle 0.3s 1.png 2.png\n"
                     "bmfont res/fnt/f.fnt 20px gold 0123\n"
                     "particle res/lz/b1.plist 20px burst 1 dot.png\n");
    ASSERT_EQ(r.code, 0) << r.output;
    // Six manifest lines give six files, but not one each: both frame lines and the anim line
    // share s.plist with its picture s.png, while the bmfont line gives a .fnt and a .png.
    for (const char* f : {"res/ot/a.png", "res/totalPic/s.plist", "res/totalPic/s.png", "res/fnt/f.fnt", "res/fnt/f.png", "res/lz/b1.plist"})
        EXPECT_TRUE(fs::exists(dir / "out" / f)) << f;
    EXPECT_TRUE(fs::exists(dir / "stamp"));
    // No temporary file is left behind by the atomic writes.
    for (auto& e : fs::recursive_directory_iterator(dir / "out")) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST(AssetGenerator, ABadEntryFailsTheRunNamingItsLineAndWritesNoStamp) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"pic res/ot/a.png 10x10 sparkle", "unknown recipe 'sparkle'"},
        {"pic res/ot/a.png 10x10 bubble 99", "no bubble with code 99"},
        {"pic res/ot/a.png 10x10 boss 25 0 2", "boss area out of 1..24"},
        {"anim res/ot/s.plist:x 0.3s 1.png", "frame 1.png is not in res/ot/s.plist"},
        {"particle res/lz/b.plist 10px burst x dot.png", "particle recipe"},
        {"copy res/zt/f.ttf - /nonexistent/font.ttf", "cannot copy"},
        {"pic res/ot/a.png 10x10", "expected"},
        {"frame res/ot/ok.plist:1.png 10x10 dot", "res/ot/ok.png is written twice"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fs::path dir = scratch("bad" + std::to_string(i++));
        fs::create_directories(dir);
        std::ofstream(dir / "stamp") << "ok\n";  // left by an earlier good run
        GenRun r = generate(dir, std::string("pic res/ot/ok.png 10x10 dot\n") + c.line + "\n");
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << r.output;
        // A failing run must delete the old stamp; merely not writing a new one would leave the
        // planted file here.
        EXPECT_FALSE(fs::exists(dir / "stamp"));
    }
}

}  // namespace
