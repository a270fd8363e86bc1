/*
 * Exercises file reading, atomic writing and path lookup against real files in a scratch folder
 * made afresh for each test. The fixture makes that folder, remembers the asset root and puts it
 * back afterwards, because the file helper is one shared instance and a root left behind would
 * reach later tests. A test sets up its files, calls the helper, then checks the returned value as
 * well as what is on disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class CoreFiles : public ::testing::Test {
protected:
    // mkdtemp writes the real name over the X's in place, so the template has to be a mutable
    // string and dir is copied only after the call.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "bubblesea-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        oldRoot = files().assetRoot();
    }
    void TearDown() override {
        files().setAssetRoot(oldRoot);
        // With an error code, remove_all reports failure instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static FileUtils& files() { return FileUtils::instance(); }
    static void put(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::vector<std::string> listing() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order; sorting makes the list comparable. Subfolders
        // are listed too, but not entered.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string dir;
    std::string oldRoot;
};

}  // namespace

TEST_F(CoreFiles, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    std::string p = dir + "/save.json";
    // The long text comes first: overwriting it in place with five bytes would leave a tail of
    // a's.
    ASSERT_TRUE(files().writeFileAtomic(p, std::string(10000, 'a')));
    ASSERT_TRUE(files().writeFileAtomic(p, "short"));
    EXPECT_EQ(files().readFile(p), std::optional<std::string>("short"));
    EXPECT_EQ(listing(), (std::vector<std::string>{"save.json"}));
    EXPECT_FALSE(files().readFile(dir + "/absent.json").has_value());
}

TEST_F(CoreFiles, AFailedWriteKeepsTheOldFileAndCleansUp) {
    // Into a folder that does not exist: refused, nothing created.
    EXPECT_FALSE(files().writeFileAtomic(dir + "/missing/save.json", "x"));
    EXPECT_FALSE(fs::exists(dir + "/missing"));

    // Over a directory: the rename fails after the data was written.
    fs::create_directories(dir + "/taken");
    EXPECT_FALSE(files().writeFileAtomic(dir + "/taken", "x"));
    EXPECT_TRUE(fs::is_directory(dir + "/taken"));

    // The disk fills up mid-write (a file-size limit stands in for it).
    std::string p = dir + "/save.json";
    ASSERT_TRUE(files().writeFileAtomic(p, "old contents"));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Lowering just the soft limit lets an unprivileged process raise it again. The 100000 bytes
    // below cannot fit in 4096.
    small.rlim_cur = 4096;
    // The default action of SIGXFSZ ends the process; when ignored, the write returns an error
    // instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool wrote = files().writeFileAtomic(p, std::string(100000, 'n'));
    // The limit is lifted before anything is checked, so reading back and reporting run under
    // normal conditions.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(files().readFile(p), std::optional<std::string>("old contents"));

    EXPECT_EQ(listing(), (std::vector<std::string>{"save.json", "taken"})) << "no temporary file is left";
}

TEST_F(CoreFiles, FullPathResolvesUnderTheAssetRootAndItsPictureFolders) {
    put(fs::path(dir) / "data/levels/1.json", "{}");
    put(fs::path(dir) / "res/ui/button.png", "png");
    put(fs::path(dir) / "res/bubbles/red.png", "png");
    files().setAssetRoot(dir);
    struct Row {
        std::string name, expected;
    };
    const Row rows[] = {
        {"data/levels/1.json", dir + "/data/levels/1.json"},
        {"button.png", dir + "/res/ui/button.png"},
        {"red.png", dir + "/res/bubbles/red.png"},
        {"res/ui/button.png", dir + "/res/ui/button.png"},
        {dir + "/res/ui/button.png", dir + "/res/ui/button.png"},
        {"levels/1.json", ""},  // a path with folders is not searched for
        {"nothing.png", ""},
        {"res/../data/levels/1.json", ""},  // no climbing out of the asset root
        {dir + "/nothing.png", ""},
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(files().fullPath(r.name), r.expected) << r.name;
    EXPECT_EQ(files().readFile("data/levels/1.json"), std::optional<std::string>("{}"));
}

TEST_F(CoreFiles, WritablePathIsCreatedWithATrailingSlash) {
    files().setWritablePath(dir + "/saves/deep");
    EXPECT_EQ(files().writablePath(), dir + "/saves/deep/");
    EXPECT_TRUE(fs::is_directory(dir + "/saves/deep"));
}
