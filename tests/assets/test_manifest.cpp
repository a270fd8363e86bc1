// The manifest's line format, and that it lists the names the game asks for.
#include <gtest/gtest.h>

#include <set>

#include "asset_test_util.h"

using namespace assetgen;
using assettest::manifest;

namespace {

// Feeds small manifests to parseManifest() to pin down the fields it fills and the errors it
// reports, then holds the real manifest against names spelled out here. The parser tests use their
// own Manifest objects, while the later ones share the one behind manifest() and entriesOf().
// Expected names are built from number patterns and looked up in a set or map, so a missing line
// is reported by the name that the game would ask for.
TEST(AssetManifest, ParsesEachKindOfLine) {
    Manifest m;
    std::string err;
    ASSERT_TRUE(parseManifest("# comment\n\n"
                              "pic res/bj/a.png 64x32 bubble 3\n"
                              "frame res/totalPic/s.plist:7.png 72x72 bubble 7\r\n"
                              "anim res/tx/st.plist:st 0.3s st_2.png st_3.png\n"
                              "bmfont res/fnt/f.fnt 30px gold 0123\n"
                              "sound res/ef/a.mp3 1.5s ping\n",
                              m, err))
        << err;
    ASSERT_EQ(m.entries.size(), 5u);
    EXPECT_EQ(m.entries[0].w, 64);
    EXPECT_EQ(m.entries[0].h, 32);
    EXPECT_EQ(m.entries[0].line, 3);
    EXPECT_EQ(m.entries[1].path, "res/totalPic/s.plist");
    EXPECT_EQ(m.entries[1].name, "7.png");
    EXPECT_EQ(m.entries[1].recipe, (std::vector<std::string>{"bubble", "7"}));  // the \r is not part of a word
    EXPECT_DOUBLE_EQ(m.entries[2].seconds, 0.3);
    // For an animation the recipe words are its frame names, in playing order.
    EXPECT_EQ(m.entries[2].recipe.size(), 2u);
    // A font has one size instead of a width and height, and it is kept in w.
    EXPECT_EQ(m.entries[3].w, 30);
    EXPECT_DOUBLE_EQ(m.entries[4].seconds, 1.5);
    // The animation's st.plist is missing from this list although it is a .plist target too: here
    // only the frame line makes a sheet.
    EXPECT_EQ(m.sheets(), std::vector<std::string>{"res/totalPic/s.plist"});
}

TEST(AssetManifest, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* line;
        const char* why;
    };
    // The sizes cover zero, a missing height, a value that is too large, a wrong unit and a
    // negative length. The targets cover a frame without a name, an empty name after the colon, a
    // colon where no sheet is allowed, an absolute path and a path that climbs out with "..".
    const Case cases[] = {
        {"picture res/a.png 10x10 dot", "unknown type"},
        {"pic res/a.png 10x10", "expected"},
        {"pic res/a.png 0x10 dot", "bad size"},
        {"pic res/a.png 10x dot", "bad size"},
        {"pic res/a.png 9999x10 dot", "bad size"},
        {"bmfont res/f.fnt 30pix gold 0", "bad size"},
        {"sound res/a.mp3 -1s ping", "bad size"},
        {"frame res/s.plist 10x10 dot", "sheet.plist:name"},
        {"frame res/s.plist: 10x10 dot", "bad target"},
        {"pic res/a.png:x 10x10 dot", "unexpected ':'"},
        {"pic /etc/a.png 10x10 dot", "bad target"},
        {"pic res/../../a.png 10x10 dot", "bad target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Manifest m;
        std::string err;
        EXPECT_FALSE(parseManifest(std::string("# first\n") + c.line + "\n", m, err));
        EXPECT_NE(err.find("line 2"), std::string::npos) << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        // Nothing but a comment comes before the bad line, so this shows that the bad line itself
        // adds no entry.
        EXPECT_TRUE(m.entries.empty());
    }
}

TEST(AssetManifest, RejectsATargetListedTwiceButAllowsOneFrameNameInTwoSheets) {
    Manifest m;
    std::string err;
    // The two lines differ in size and still clash, because the target alone decides what a
    // duplicate is.
    EXPECT_FALSE(parseManifest("pic res/a.png 1x1 dot\npic res/a.png 2x2 dot\n", m, err));
    EXPECT_NE(err.find("line 2: duplicate"), std::string::npos) << err;
    Manifest ok;
    // For frames the target is the sheet and the name together, so 1.png may appear once in each
    // sheet.
    EXPECT_TRUE(parseManifest("frame res/a.plist:1.png 1x1 dot\nframe res/b.plist:1.png 1x1 dot\n", ok, err)) << err;
}

TEST(AssetManifest, TheRealManifestParses) {
    EXPECT_GT(manifest().entries.size(), 0u);
}

// Names the game builds from patterns, with the sheet or folder they must be in.
TEST(AssetManifest, ListsEveryPatternNameWhereTheGameLooksForIt) {
    std::set<std::string> have;
    // Frames and animations become "sheet:name", as in the manifest itself, and plain files stay a
    // bare path. The names in want must use the same form to be found.
    for (auto& e : manifest().entries) have.insert(e.name.empty() ? e.path : e.path + ":" + e.name);
    std::vector<std::string> want;
    const std::string pp = "res/totalPic/ppAll.plist:";
    // The codes have holes: 1 to 48, five single ones, and 70 to 82, which makes 66. Each asks for
    // two pictures in the sheet. The large ones run from 111 to 192, so they meet neither the
    // small ones nor the area codes 101, 201 and so on added below.
    std::vector<int> codes;
    for (int c = 1; c <= 48; ++c) codes.push_back(c);
    for (int c : {56, 59, 60, 61, 67}) codes.push_back(c);
    for (int c = 70; c <= 82; ++c) codes.push_back(c);
    for (int c : codes) {
        want.push_back(pp + std::to_string(c) + ".png");
        want.push_back(pp + std::to_string(c + 110) + ".png");  // the large introduction picture
    }
    for (int a = 1; a <= 24; ++a) {
        // Area 1 gives 101 and area 24 gives 2401.
        std::string code = std::to_string(a * 100 + 1);
        want.push_back(pp + code + ".png");
        want.push_back(pp + code + "_1.png");
        want.push_back("res/tx/ani_" + code + ".plist:" + code + ".png");
        want.push_back("res/totalPic/bossAll.plist:boss_" + std::to_string(a) + ".png");
        want.push_back("res/totalPic/bossEye.plist:bossEye_" + std::to_string(a) + ".png");
        want.push_back("res/totalPic/ltLev.plist:bTitle_" + std::to_string(a) + ".png");
        // The file type changes with the area: chahua_12 is a .jpg and chahua_13 a .png. The
        // intro_story pictures below split at the same place.
        want.push_back(std::string("res/bj/chahua_") + std::to_string(a) + (a <= 12 ? ".jpg" : ".png"));
        want.push_back(std::string("res/bj/intro_story_") + std::to_string(a) + (a <= 12 ? ".jpg" : ".png"));
    }
    for (int m = 1; m <= 23; ++m) want.push_back("res/totalPic/luxian.plist:luxian_" + std::to_string(m) + ".png");
    for (int k = 1; k <= 12; ++k) {
        want.push_back("res/totalPic/ltSea.plist:seaLevName_" + std::to_string(k) + ".png");
        want.push_back("res/totalPic/ltSea.plist:seaLevEva_" + std::to_string(k) + ".png");
    }
    for (int d = 0; d <= 9; ++d) {
        want.push_back("res/totalPic/szAll.plist:sz5_" + std::to_string(d) + ".png");
        want.push_back("res/totalPic/szAll.plist:sz7_" + std::to_string(d) + ".png");
        want.push_back(pp + "num_" + std::to_string(d) + ".png");  // drawn on limit bubbles, in their batch
    }
    for (int c = 1; c <= 8; ++c) want.push_back("res/totalPic/jtAll.plist:jt" + std::to_string(c) + ".png");
    for (int q = 1; q <= 8; ++q) want.push_back("res/zt/" + std::to_string(q) + ".png");
    for (int k = 1; k <= 5; ++k) {
        want.push_back("res/lt_ch/st_" + std::to_string(k) + ".png");
        want.push_back("res/lt_ch/name_" + std::to_string(k) + ".png");
        want.push_back("res/ot/hb_" + std::to_string(k) + ".png");
    }
    for (const char* p : {"caiwei", "baoci", "guigui", "huor", "momo", "qibing"}) {
        want.push_back(std::string("res/pet/pet_") + p + "1.png");
        want.push_back(std::string("res/pet/pet_") + p + "2.png");
        want.push_back(std::string("res/pet/des_") + p + ".png");
    }
    for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 33, 79}) want.push_back("res/lz/b" + std::to_string(c) + ".plist");
    for (const char* f : {"res/fnt/zt_gold.fnt", "res/fnt/zt_star.fnt", "res/fnt/sz3.fnt", "res/zt/BradBunR.ttf"}) want.push_back(f);
    // No pattern above names a frame of chAll, so this loop is the only check here that the sheet
    // has frames at all.
    for (const char* s : {"ppAll", "szAll", "jtAll", "chAll", "luxian", "bossAll", "ltLev", "ltSea", "bossEye"})
        EXPECT_FALSE(manifest().framesOf(std::string("res/totalPic/") + s + ".plist").empty()) << s;
    // EXPECT instead of ASSERT lets one run list all the missing names.
    for (auto& w : want) EXPECT_TRUE(have.count(w)) << w;
}

// The catalogue's 45 names, each with a first frame fixed by its users.
TEST(AssetManifest, EveryCatalogueAnimationStartsFromTheFrameItsUsersShow) {
    // First frames follow no single rule: st starts at 2, warnLine at 0, and petCw at a picture
    // with another prefix. That is why these eleven are written out.
    std::map<std::string, std::string> first = {
        {"seaWave", "seaWave_1.png"}, {"st", "st_2.png"},       {"warnLine", "warnLine0.png"}, {"fresh", "fresh_1.png"},
        {"seaTimeAni", "sl1.png"},    {"seaAltar", "sa1.png"},  {"petCw", "pao_01.png"},       {"petFh", "pet_01.png"},
        {"petGift_pet", "ds_an_01.png"}, {"tipWave", "tipWave_1.png"}, {"tipSteel", "tipSteel_1.png"}};
    for (int a = 1; a <= 24; ++a) first["ani_" + std::to_string(a * 100 + 1)] = std::to_string(a * 100 + 1) + ".png";
    // caiwei has pictures in the test above but is not among these five. Each name here gives two
    // animations, the plain one and its "bub" partner.
    for (const char* p : {"baoci", "guigui", "huor", "momo", "qibing"}) {
        first[p] = std::string(p) + "_01.png";
        first[std::string(p) + "bub"] = std::string(p) + "bub_01.png";
    }
    // 11 written out, 24 for the areas and 2 for each of 5 pets make 45. A key entered twice would
    // overwrite its twin and show up here as a smaller count.
    ASSERT_EQ(first.size(), 45u);
    std::map<std::string, const ManifestEntry*> anims;
    for (auto* e : assettest::entriesOf("anim")) anims[e->name] = e;
    for (auto& [name, frame] : first) {
        SCOPED_TRACE(name);
        // This has to stop the test: anims[name] on a missing name would insert a null pointer,
        // and the next line dereferences it.
        ASSERT_TRUE(anims.count(name));
        const ManifestEntry& e = *anims[name];
        EXPECT_EQ(e.path, "res/tx/" + name + ".plist");
        EXPECT_DOUBLE_EQ(e.seconds, 0.3);
        EXPECT_EQ(e.recipe.front(), frame);
        EXPECT_GE(e.recipe.size(), 2u);
    }
    // The marker plays forth and back without a jump.
    EXPECT_EQ(anims["st"]->recipe, (std::vector<std::string>{"st_2.png", "st_3.png", "st_4.png", "st_5.png", "st_6.png", "st_5.png",
                                                              "st_4.png", "st_3.png"}));
}

}  // namespace
