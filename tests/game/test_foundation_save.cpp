// The two save records: the new records' exact text, the migration of older
// records, damaged files, and the re-read.
#include "foundation_fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "foundation/InfoGame.h"
#include "foundation/InfoStre.h"
#include "foundation/SaveFile.h"
#include "foundation/Util.h"

using namespace game;
using json = nlohmann::json;

namespace {

// A fixture that cannot be read comes back as an empty string, so callers have to rule that out
// before they compare.
std::string fixture(const std::string& name) {
    auto t = engine::FileUtils::instance().readFile(std::string(FIXTURE_DIR) + "/" + name);
    return t ? *t : std::string();
}

json parse(const std::string& text) { return json::parse(text); }

// An older record: only what an early version wrote.
json olderRecord() {
    // The switches, pets, area lists and advert counters are all absent, so each migration case
    // starts from the same gaps and adds only what it tests.
    json r = json::object();
    r["x_gold"] = 250;
    r["x_HP"] = 7;
    r["x_HP_second"] = 100;
    r["x_today"] = "01/02/17";
    return r;
}

}  // namespace

TEST_F(FoundationTest, NewMainRecordIsWrittenByteForByte) {
    Util::loadSSA();
    std::string expected = fixture("new_info_record.txt");
    ASSERT_FALSE(expected.empty());
    // The fixture file may end in one newline, which the saved text does not have; only that one
    // character is dropped.
    if (!expected.empty() && expected.back() == '\n') expected.pop_back();
    EXPECT_EQ(read("info.txt"), expected);

    json r = parse(read("info.txt"));
    EXPECT_EQ(r["x_gold"], 100);
    EXPECT_EQ(r["x_HP"], 5);
    EXPECT_EQ(r["x_haveBeiKe"], 4);
    EXPECT_EQ(r["x_sound_flag"], 1);
    EXPECT_EQ(r["x_music_flag"], 1);
    EXPECT_EQ(r["x_HP_second"], kNow);
    EXPECT_EQ(r["x_today"], "12/31/26");
    // Indexed from 0, so pets 3 to 6 sit at indexes 2 to 5. Those four start owned (state 2) with
    // 8, 8, 10 and 10; the first two start at 0.
    const int delege[] = {0, 0, 8, 8, 10, 10};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r["petInfos"][i]["state"], i >= 2 ? 2 : 0) << i;
        EXPECT_EQ(r["petInfos"][i]["delege"], delege[i]) << i;
    }
    // Areas differ in length: 9 entries for area 2, 7 for area 13. Code that walks an area's lists
    // must not assume one common size.
    EXPECT_EQ(r["maxLev_2"]["starNum"].size(), 9u);
    EXPECT_EQ(r["maxLev_13"]["curScore"].size(), 7u);
}

TEST_F(FoundationTest, NewStrengthRecordHasTenUnboughtEntries) {
    Util::loadSSA();
    // Keys sort as text, not as numbers, which is why "10" comes between "1" and "2".
    EXPECT_EQ(read("strength.txt"),
              R"({"1":{"con":{"gold":420},"x_active":0,"x_before":0,"x_effect":1},)"
              R"("10":{"con":{"gold":560},"x_active":0,"x_before":0,"x_effect":0},)"
              R"("2":{"con":{"gold":560},"x_active":0,"x_before":0,"x_effect":1},)"
              R"("3":{"con":{"gold":560},"x_active":0,"x_before":0,"x_effect":3},)"
              R"("4":{"con":{"gold":560},"x_active":0,"x_before":0,"x_effect":4},)"
              R"("5":{"con":{"gold":560},"x_active":0,"x_before":0,"x_effect":2},)"
              R"("6":{"con":{"gold":560},"x_active":0,"x_before":0,"x_effect":90},)"
              R"("7":{"con":{"gold":560},"x_active":0,"x_before":0,"x_effect":0},)"
              R"("8":{"con":{"gold":560},"x_active":0,"x_before":0,"x_effect":0},)"
              R"("9":{"con":{"gold":560},"x_active":0,"x_before":0,"x_effect":0}})");
}

TEST(FoundationSaveText, EncodesTheSaveFilesTextForm) {
    json v = {{"b", 1.5}, {"B", "a\"\\\n\r\t\b\f/\x01é"}, {"a", json::array({1, 2})},
              {"e", json::object()}, {"f", -3}, {"g", 0.1 + 0.2}, {"h", 2.0}};
    EXPECT_EQ(encodeSaveText(v),
              "{\"B\":\"a\\\"\\\\\\n\\r\\t\\b\\f/\\u0001é\",\"a\":[1,2],\"b\":1.5,\"e\":[],"
              "\"f\":-3,\"g\":0.3,\"h\":2}");
    // An empty object and an empty array share one text, so a reader cannot tell them apart. This
    // is why the loaders must accept "[]" as an empty record.
    EXPECT_EQ(encodeSaveText(json::object()), "[]");
}

TEST_F(FoundationTest, MigrationCompletesAnOlderRecord) {
    // before edits the older record ahead of the load; check sees what the migration wrote to
    // disk, not the record in memory.
    struct Case {
        const char* name;
        std::function<void(json&)> before;
        std::function<void(const json&)> check;
    };
    const Case cases[] = {
        {"steel charges move from the older name",
         [](json& r) { r["x_deepSeaBombNum"] = 3; r["x_steel_num"] = 1; },
         [](const json& r) {
             // The old count replaces the new one and is not added to it: 3 over 1 gives 3, not 4.
             // Zeroing the older name keeps a later start from moving the charges again, which the
             // next case relies on.
             EXPECT_EQ(r["x_steel_num"], 3);
             EXPECT_EQ(r["x_deepSeaBombNum"], 0);
         }},
        {"an emptied older name leaves the steel charges",
         [](json& r) { r["x_deepSeaBombNum"] = 0; r["x_steel_num"] = 4; },
         [](const json& r) { EXPECT_EQ(r["x_steel_num"], 4); }},
        {"missing switches are off, kept members stay",
         [](json&) {},
         [](const json& r) {
             // A missing switch becomes 0 here, although a brand new record starts with 1. The two
             // sets of defaults are not interchangeable.
             EXPECT_EQ(r["x_sound_flag"], 0);
             EXPECT_EQ(r["x_music_flag"], 0);
             EXPECT_EQ(r["x_gold"], 250);
             EXPECT_EQ(r["x_HP"], 7);
             EXPECT_EQ(r["x_today"], "01/02/17");
             EXPECT_EQ(r["x_getLift_first_flag"], 1);
         }},
        {"missing pets are created with 3 to 6 owned",
         [](json&) {},
         [](const json& r) {
             ASSERT_EQ(r["petInfos"].size(), 6u);
             EXPECT_EQ(r["petInfos"][0]["state"], 0);
             EXPECT_EQ(r["petInfos"][5]["state"], 2);
             EXPECT_EQ(r["petInfos"][5]["delege"], 10);
         }},
        {"an available pet becomes owned, an owned one keeps its stamina",
         [](json& r) {
             // All six pets start owned with stamina 3, then the one at index 4 is set back to
             // available. Its neighbour at index 3 shows that the migration touches only the
             // available pet.
             r["petInfos"] = json::array();
             for (int i = 0; i < 6; ++i)
                 r["petInfos"].push_back({{"state", 2}, {"use", 0}, {"level", 4}, {"upgrade", 1},
                                          {"delege", 3}, {"clickUp1", 0}, {"clickUp2", 0}});
             r["petInfos"][4]["state"] = 1;
             r["petInfos"][4]["level"] = 1;
         },
         [](const json& r) {
             const json& p5 = r["petInfos"][4];
             EXPECT_EQ(p5["state"], 2);
             // Becoming owned also clears upgrade from 1 to 0 and fills delege from 3 to 10, while
             // the level is kept.
             EXPECT_EQ(p5["upgrade"], 0);
             EXPECT_EQ(p5["delege"], 10);
             EXPECT_EQ(p5["level"], 1);
             EXPECT_EQ(r["petInfos"][3]["delege"], 3);
             EXPECT_EQ(r["petInfos"][3]["upgrade"], 1);
         }},
        {"short area lists are completed and wins copied",
         [](json& r) {
             // Area 2 needs nine entries; these lists have six, six and seven, and curScore and
             // x_nineopen are missing altogether.
             r["maxLev_2"] = {{"finishInfo", {1, 1, 0, 1, 0, 0}}, {"starNum", {3, 2, 0, 1, 0, 0}},
                              {"activities", {0, 0, 0, 0, 0, 0, 7}}};
         },
         [](const json& r) {
             const json& a = r["maxLev_2"];
             // Zeros are added at the end, so stored entries keep their index and still belong to
             // the same level.
             EXPECT_EQ(a["starNum"], json({3, 2, 0, 1, 0, 0, 0, 0, 0}));
             EXPECT_EQ(a["finishInfo"], json({1, 1, 0, 1, 0, 0, 0, 0, 0}));
             // A stored entry with no win to copy stays as it is.
             EXPECT_EQ(a["activities"], json({1, 1, 0, 1, 0, 0, 7, 0, 0}));
             EXPECT_EQ(a["curScore"].size(), 9u);
             EXPECT_EQ(a["x_nineopen"], 0);
         }},
        {"advert counters come in pairs",
         [](json& r) { r["ad_date"] = 20991231; r["x_adok_flag"] = 0; r["x_failed_count"] = 9; },
         [](const json& r) {
             // Each counter here lacks its partner, so the stored half is dropped and the pair
             // restarts from defaults: ad_date goes from 20991231 to 20171018 with ad_times 5, and
             // x_failed_count falls from 9 to 0.
             EXPECT_EQ(r["ad_date"], 20171018);
             EXPECT_EQ(r["ad_times"], 5);
             EXPECT_EQ(r["x_adok_flag"], 1);
             EXPECT_EQ(r["x_failed_count"], 0);
         }},
        {"a lift flag of 0 becomes 1", [](json& r) { r["x_getLift_first_flag"] = 0; },
         [](const json& r) { EXPECT_EQ(r["x_getLift_first_flag"], 1); }},
        {"marks that nothing reads are not added, what readers need is",
         [](json&) {},
         [](const json& r) {
             // The test is for the key itself, since a member added with value 0 would also be
             // wrong.
             for (const char* k : {"x_unlock_bub26", "x_unlock_bub31", "x_unlock_bub36", "x_bubble_evaluate",
                                   "x_intro_click", "x_intro_rebound"})
                 EXPECT_FALSE(r.contains(k)) << k;
             EXPECT_EQ(r["x_energy"], 0);
             EXPECT_EQ(r["x_intro_key"], 0);
             EXPECT_EQ(r["x_fresh_click1"], 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json r = olderRecord();
        c.before(r);
        write("info.txt", r.dump());
        InfoGame::saveScoreFirst();
        json disk = parse(read("info.txt"));
        c.check(disk);
        // The migrated record is written during the load, so file and memory must agree without a
        // further save.
        EXPECT_EQ(disk, infoSours);
    }
}

// Values used as indexes or counts are checked; a wrong type takes the member's default.
TEST_F(FoundationTest, MigrationChecksTypesAndRanges) {
    // Two different repairs are mixed here. A wrong type falls back to the default, as with "lots"
    // giving 100 gold, while a number out of range is moved to the nearest limit: 99 becomes 12
    // and -4 becomes 0.
    json r = olderRecord();
    r["x_gold"] = "lots";
    r["x_seaAltar_lev"] = 99;
    r["x_HP"] = -4;
    r["x_haveBeiKe"] = true;
    r["maxLev_3"] = "broken";
    // Entries are mended one by one: "x" becomes 0, 9 is cut to 3 and 2.5 loses its fraction to
    // give 2. The list then grows to the area's 11 entries.
    r["maxLev_4"] = {{"starNum", {"x", 9, 2.5}}, {"finishInfo", "no"}};
    // The first pet is not an object and is rebuilt. The second has level 50 cut to 20, and its
    // state "2" is text, so it does not count as owned and becomes 0. The four missing pets are
    // added.
    r["petInfos"] = json::array({"bad", {{"level", 50}, {"upgrade", -1}, {"state", "2"}}});
    write("info.txt", r.dump());
    InfoGame::saveScoreFirst();
    const json& s = infoSours;
    EXPECT_EQ(s["x_gold"], 100);
    EXPECT_EQ(s["x_seaAltar_lev"], 12);
    EXPECT_EQ(s["x_HP"], 0);
    EXPECT_EQ(s["x_haveBeiKe"], 4);
    EXPECT_EQ(s["maxLev_3"]["starNum"].size(), 13u);
    EXPECT_EQ(s["maxLev_4"]["starNum"][0], 0);
    EXPECT_EQ(s["maxLev_4"]["starNum"][1], 3);
    EXPECT_EQ(s["maxLev_4"]["starNum"][2], 2);
    EXPECT_EQ(s["maxLev_4"]["finishInfo"].size(), 11u);
    EXPECT_EQ(s["petInfos"][0]["level"], 1);
    EXPECT_EQ(s["petInfos"][1]["level"], 20);
    // Past level 10 the first evolution must have been taken.
    EXPECT_EQ(s["petInfos"][1]["upgrade"], 1);
    EXPECT_EQ(s["petInfos"][1]["state"], 0);
    ASSERT_EQ(s["petInfos"].size(), 6u);
}

TEST_F(FoundationTest, DamagedFilesAreKeptAsideAndReplacedByDefaults) {
    struct Case {
        const char* name;
        std::string text;
        bool keptAside;
    };
    // Text that holds no progress (empty, blank, "[]" or "{}") is replaced without a copy.
    // Anything else that is not a usable record is kept aside first, including well-formed JSON of
    // the wrong kind, such as 42.
    const Case cases[] = {
        {"empty", "", false},
        {"blank", " \n\t", false},
        {"empty table", "[]", false},
        {"empty object", "{}", false},
        {"truncated", R"({"x_gold":500,"x_HP":)", true},
        {"not JSON", "gold=500", true},
        {"an array", "[1,2,3]", true},
        {"a number", "42", true},
        {"nested beyond any record", std::string(5000, '[') + std::string(5000, ']'), true},
    };
    for (const auto& c : cases) {
        for (const char* file : {"info.txt", "strength.txt"}) {
            SCOPED_TRACE(std::string(c.name) + " " + file);
            // All cases share one fixture folder, so it is emptied each time; a copy set aside by
            // an earlier case would upset the count below.
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            std::string other = file == std::string("info.txt") ? "strength.txt" : "info.txt";
            // The other file is a good record with progress of its own.
            Util::loadSSA();
            // updateStre writes its file itself, whereas setInfoInt changes only memory and needs
            // saveInfoSep to reach the disk.
            if (other == "strength.txt") updateStre(3);
            else { setInfoInt("x_gold", 777); saveInfoSep(); }
            std::string otherBefore = read(other);
            write(file, c.text);

            // Only the loader of the damaged file runs, so any change to the other file would be
            // its doing.
            if (file == std::string("info.txt")) InfoGame::saveScoreFirst();
            else saveStreFirst();

            auto aside = filesStartingWith(std::string(file) + ".bad-");
            if (c.keptAside) {
                ASSERT_EQ(aside.size(), 1u);
                EXPECT_EQ(read(aside[0]), c.text);
            } else {
                EXPECT_TRUE(aside.empty());
            }
            EXPECT_EQ(read(other), otherBefore);
            if (file == std::string("info.txt")) {
                EXPECT_EQ(infoSours["x_gold"], 100);
                EXPECT_EQ(parse(read(file))["x_gold"], 100);
            } else {
                EXPECT_FALSE(isStrength(3));
                EXPECT_EQ(parse(read(file))["3"]["x_active"], 0);
            }
        }
    }
}

// A damaged record that cannot be moved aside (the folder takes no writes at
// start) is the player's only copy: no later save may replace it until it has
// been moved aside.
TEST_F(FoundationTest, DamagedFileIsNeverOverwrittenBeforeItIsKeptAside) {
    const std::string damaged = R"({"x_gold":5000,"maxLev_1":{"finishInfo":[1,1,1)";
    write("info.txt", damaged);
    // Permission bits bind only a user who is not root: run the game as one.
    const uid_t player = ::geteuid() == 0 ? 65534 : ::geteuid();
    ASSERT_EQ(::chown(dir_.c_str(), player, player), 0);
    // Mode 0555 lets the folder be listed and entered but not changed, so a file in it can be
    // neither renamed nor created.
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    // The child gives up root for good and changes its own copy of the record, which leaves the
    // test process untouched. It reports by exit code: 0 saved, 1 save failed, 77 could not change
    // user, 78 folder still writable.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group has to be changed first: once the user is no longer root, setgid would be
        // refused.
        if (::geteuid() == 0 && (::setgid(player) != 0 || ::setuid(player) != 0)) ::_exit(77);
        InfoGame::saveScoreFirst();  // neither moved aside nor replaced: the folder is read-only
        if (::access(dir_.c_str(), W_OK) == 0) ::_exit(78);
        ::chmod(dir_.c_str(), 0755);  // the folder takes writes again
        // This save must first move the damaged file aside and only then write its own record, in
        // that order.
        setInfoInt("x_gold", 200);
        ::_exit(saveInfoSep() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child killed by a signal has no exit code, so this must hold before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot run as an unprivileged user";
    ASSERT_NE(WEXITSTATUS(status), 78) << "the folder was not read-only";
    ::chmod(dir_.c_str(), 0755);
    auto aside = filesStartingWith("info.txt.bad-");
    ASSERT_EQ(aside.size(), 1u) << "the damaged record was not kept";
    // The copy must match byte for byte; a successful save alone would not prove that the old text
    // survived.
    EXPECT_EQ(read(aside[0]), damaged);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(parse(read("info.txt"))["x_gold"], 200);
}

TEST_F(FoundationTest, ReReadKeepsTheRecordWhenTheFileIsGone) {
    Util::loadSSA();
    setInfoInt("x_gold", 300);
    saveInfoSep();
    setInfoInt("x_gold", 999);  // not saved: a re-read drops it
    GameImpl::loadInfo();
    EXPECT_EQ(infoInt("x_gold"), 300);

    fs::remove(path("info.txt"));
    // With no file to read, the last saved record stays in use instead of falling back to the 100
    // gold of a new one.
    GameImpl::loadInfo();
    EXPECT_EQ(infoInt("x_gold"), 300);
    EXPECT_EQ(infoSours["maxLev_24"]["starNum"].size(), 9u);

    // A cut-off file is handled like a missing one: the re-read keeps 300.
    write("info.txt", "{\"x_gold\":");
    GameImpl::loadInfo();
    EXPECT_EQ(infoInt("x_gold"), 300);
}

// The re-read takes the file as this run's saves wrote it: an older name or an
// available pet that only the start-up migration would change stays as it is.
TEST_F(FoundationTest, ReReadRunsNoMigration) {
    Util::loadSSA();
    json disk = infoSours;
    // The start-up migration would turn each of these edits into something else: the 3 would move
    // to x_steel_num and state 1 would become 2. The erased key shows that missing members are not
    // filled in either.
    disk["x_deepSeaBombNum"] = 3;
    disk["petInfos"][4]["state"] = 1;
    disk.erase("x_unlock_bub26");
    write("info.txt", disk.dump());
    GameImpl::loadInfo();
    EXPECT_EQ(infoSours, disk);
}

// While the save folder takes no writes (full disk, read-only folder) the
// in-memory record keeps every saved change; a re-read must not undo them, so
// that the first save that gets through writes them all. What was never saved
// (a fold for display) is still dropped.
TEST_F(FoundationTest, ReReadKeepsChangesWhoseSaveFailed) {
    Util::loadSSA();
    setInfoInt("x_gold", 300);
    ASSERT_TRUE(saveInfoSep());

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit is lowered. The hard limit is copied unchanged, so the old value can be
    // put back without special rights.
    rlimit tiny = before;
    tiny.rlim_cur = 64;  // far below one record: every save fails
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the save code can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // Levels are counted from 1 here, so this entry is finishInfo[0] in the file.
    setAreaEntry(1, "finishInfo", 1, 1);
    setInfoInt("x_gold", 450);
    // The result is only stored for now and is checked after the limit is lifted, because the
    // limit applies to every file this process writes, test output included.
    bool saved = saveInfoSep();
    // Three values of gold are now in play: 300 on disk, 450 from the failed save and 999 never
    // handed to a save. The re-read has to settle on 450.
    setInfoInt("x_gold", 999);  // folded for display only
    GameImpl::loadInfo();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(parse(read("info.txt"))["x_gold"], 300) << "the failed save left the file as it was";
    EXPECT_EQ(infoInt("x_gold"), 450);
    EXPECT_EQ(areaEntry(1, "finishInfo", 1), 1);

    // One new change is enough to show that the next save writes the whole record: the gold and
    // the finished level from the failed save go out with it.
    setInfoInt("x_energy", 2);
    ASSERT_TRUE(saveInfoSep());
    json disk = parse(read("info.txt"));
    EXPECT_EQ(disk["x_gold"], 450);
    EXPECT_EQ(disk["maxLev_1"]["finishInfo"][0], 1);
    EXPECT_EQ(disk["x_energy"], 2);

    // Once a save got through, a re-read reads the file again.
    disk["x_gold"] = 600;
    // A value that exists only in the file proves the re-read has stopped using the kept record;
    // otherwise gold would still read 450.
    write("info.txt", disk.dump());
    GameImpl::loadInfo();
    EXPECT_EQ(infoInt("x_gold"), 600);
}

TEST_F(FoundationTest, StrengthRecordRefreshesColumnsKeepsBoughtMarks) {
    EXPECT_FALSE(isStrength(2));  // before start-up loads it
    // An entry that is not bought gives a neutral value, not the effect in its column: 1 for
    // goldSale and 0 for waveRes, although entries 1 to 6 all have effects above 0.
    EXPECT_EQ(getStrengthEveryData(strengthSeq.goldSale), 1);
    EXPECT_EQ(getStrengthEveryData(strengthSeq.waveRes), 0);

    json s = json::object();
    // Price and effect are refreshed from the game's own table (999 to 560, 7 to 1), while the
    // bought mark is the one thing taken from the file.
    s["2"] = {{"con", {{"gold", 999}}}, {"x_effect", 7}, {"x_active", 1}, {"x_before", 0}};
    s["6"] = {{"x_active", 1}};  // no "con": rebuilt unbought
    s["4"] = "junk";
    write("strength.txt", s.dump());
    std::string before = read("strength.txt");
    saveStreFirst();
    EXPECT_EQ(infoStrength["2"]["con"]["gold"], 560);
    EXPECT_EQ(infoStrength["2"]["x_effect"], 1);
    EXPECT_TRUE(isStrength(2));
    EXPECT_FALSE(isStrength(6));
    EXPECT_FALSE(isStrength(4));
    EXPECT_EQ(read("strength.txt"), before);  // the refresh is not written

    // Buying entry 6 writes the complete record, so the refreshed price of entry 2 reaches the
    // disk at the same time.
    updateStre(6);
    EXPECT_EQ(getStrengthEveryData(6), 90);
    json disk = parse(read("strength.txt"));
    EXPECT_EQ(disk["2"]["con"]["gold"], 560);
    EXPECT_EQ(disk["6"]["x_active"], 1);
    // Entries run from 1 to 10. Numbers just outside count as not bought and have effect 0, so
    // callers need no range check of their own.
    EXPECT_FALSE(isStrength(0));
    EXPECT_FALSE(isStrength(11));
    EXPECT_EQ(getStrengthEveryData(11), 0);
}

// Every upgrade the panel sells changes play.
TEST(FoundationStrengthSeq, SoldEntriesCarryEffectsThatChangePlay) {
    EXPECT_TRUE(streColumn(strengthSeq.bombRes).effect == 1 || streColumn(strengthSeq.bombRes).effect == 2);
    EXPECT_LE(streColumn(strengthSeq.eneryRes).effect, 5);
    // A new record gives entries 1 to 6 an effect above 0 and entries 7 to 10 an effect of 0. The
    // upgrades on sale must therefore stay within 1 to 6, and the four in the next loop must stay
    // above.
    for (int e : {strengthSeq.waveRes, strengthSeq.bombRes, strengthSeq.vRes1, strengthSeq.steelDis,
                  strengthSeq.iceTime, strengthSeq.eneryRes}) {
        EXPECT_GE(e, 1);
        EXPECT_LE(e, 6);
    }
    for (int e : {strengthSeq.mulRate, strengthSeq.bombRate, strengthSeq.iceRate, strengthSeq.goldSale})
        EXPECT_GT(e, 6);
}
