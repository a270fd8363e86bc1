// Walks on a fresh save through the real executable: win level 1 and take
// "next" to level 2's panel; lose level 2 and restart it from the failure
// screen; pause level 2 and leave for the map. Each screen is saved as a PNG
// under the build tree (test-artefacts/result/) and checked in the dump's
// node tree for its own pictures; the save file is checked against what the
// screens showed.
// Arguments: the path of bubblesea, then the folder of the fixture levels.
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_game.h"
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

std::string gExe, gFixtures;

using e2e::readAll;

// Every picture (file, frame or button image) of a visible node under `n`.
void pictures(const nlohmann::json& n, std::multiset<std::string>& out) {
    if (!n.value("visible", false)) return;
    for (const char* key : {"file", "frame", "normal"})
        if (n.contains(key) && n[key].is_string()) {
            std::string s = n[key];
            out.insert(s.substr(s.find_last_of("/:") + 1));
        }
    for (const auto& c : n["children"]) pictures(c, out);
}

// Level 1: the key alone on the right, a block on the left for the three
// tutorial shots; level 2: a tall board that reaches the fail line.
// The seed and the clock make every run of a script the same game.
const char* kPrefix =
    "wait 3\n"
    "tapname #1101\n"        // area 1's star counter lies on its island
    "wait 1.5\n"
    "tapname #502\n"         // level 1 in the area's list
    "wait 1\n"
    "tapname play\n"
    "wait 5\n"
    "tapname menu_ok_1.png\n"  // the key card
    "wait 1\n"
    "touch 240 400\n"        // the three tutorial shots
    "wait 3\n"
    "touch 160 400\n"
    "wait 3\n"
    "touch 60 300\n"
    "wait 3\n"
    "aim 61\n"               // straight on to the key
    "wait 4\n";

class ResultWalk : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("bubblesea-walk-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "save");
        fs::create_directories(dir_ / "assets" / "data");
        fs::path build = fs::path(gExe).parent_path();
        fs::create_directory_symlink(build / "res", dir_ / "assets" / "res");
        // The game refuses levels without a file: the build's files, with two walks' own.
        // (The sea-altar files, leva_1000 and up below the hidden levels, are the walks' own.)
        for (const auto& e : fs::directory_iterator(build / "data")) {
            int id = std::atoi(e.path().stem().string().substr(5).c_str());
            if (id < 1000 || id > 9999) fs::copy_file(e.path(), dir_ / "assets" / "data" / e.path().filename());
        }
        const auto over = fs::copy_options::overwrite_existing;
        fs::copy_file(fs::path(gFixtures) / "walk_key_right_block_left.txt", dir_ / "assets" / "data" / "leva_1.txt", over);
        fs::copy_file(fs::path(gFixtures) / "walk_tall_board_loses.txt", dir_ / "assets" / "data" / "leva_2.txt", over);
        // Area 1's boss level: the boss over an open lane, so that a shot straight up meets it.
        fs::copy_file(fs::path(gFixtures) / "walk_boss_open_lane.txt", dir_ / "assets" / "data" / "leva_3.txt", over);
        shots_ = build / "test-artefacts" / "result";
        fs::create_directories(shots_);
        prefix_ = name + "-";
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Runs the script; "shot NAME" lines become a screenshot and a dump.
    int run(const std::string& script, const std::vector<std::string>& extra = {}) {
        std::string text;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("shot ", 0) == 0) {
                std::string n = line.substr(5);
                text += "screenshot " + (shots_ / (prefix_ + n + ".png")).string() + "\n";
                text += "dump " + (dir_ / (n + ".json")).string() + "\n";
            } else {
                text += line + "\n";
            }
        }
        fs::path file = dir_ / "walk.script";
        std::ofstream(file) << text << "quit\n";
        return e2e::runHeadless(gExe, dir_, file, dir_ / "stdout.txt", dir_ / "stderr.txt", extra);
    }
    std::string err() const { return readAll(dir_ / "stderr.txt"); }

    // A new record whose first steps are done.
    nlohmann::json guideDoneRecord() const {
        nlohmann::json rec = nlohmann::json::parse(readAll(fs::path(gFixtures) / "new_info_record.txt"));
        for (const char* k : {"x_fresh_hj", "x_fresh_every", "x_fresh_play"}) rec[k] = 1;
        return rec;
    }

    nlohmann::json dump(const std::string& n) const { return nlohmann::json::parse(readAll(dir_ / (n + ".json"))); }
    nlohmann::json save() const { return nlohmann::json::parse(readAll(dir_ / "save" / "info.txt")); }

    std::multiset<std::string> shown(const nlohmann::json& d) const {
        std::multiset<std::string> out;
        pictures(d["tree"], out);
        return out;
    }
    void expectPictures(const std::string& n, const std::vector<std::string>& pics) const {
        auto all = shown(dump(n));
        for (const auto& p : pics) EXPECT_TRUE(all.count(p)) << n << " shows no " << p;
        EXPECT_TRUE(fs::file_size(shots_ / (prefix_ + n + ".png")) > 0);
    }

    fs::path dir_, shots_;
    std::string prefix_;
};

}  // namespace

TEST_F(ResultWalk, WinLevelOneShowsItsStarsAndNextOpensLevelTwosPanel) {
    ASSERT_EQ(run(std::string(kPrefix) + "shot success\nwait 2\ntapname sucNext\nwait 2\nshot next\n"), 0) << err();
    nlohmann::json won = dump("success");
    ASSERT_TRUE(won["game"]["result"].is_object()) << "the level has not ended";
    const nlohmann::json r = won["game"]["result"];
    EXPECT_EQ(r["won"], true);
    EXPECT_EQ(r["folded"], 1);
    expectPictures("success", {"paperEnd.png", "fishSuc.png", "completed.png", "paopao_8.png", "next.png",
                               "menu_restart_1.png", "cha1.png"});
    const int stars = r["stars"];
    ASSERT_GE(stars, 1);
    // The stars land one by one; after 2 s every won star is there and the rest are empty.
    auto later = dump("next");
    EXPECT_EQ(later["scenes"], nlohmann::json::array({"logo", "map"}));
    EXPECT_EQ(later["game"]["flow"]["screens"].back(), "levelStart");
    EXPECT_EQ(later["game"]["flow"]["place"], 2);
    expectPictures("next", {"paper.png", "play.png"});

    nlohmann::json s = save();
    EXPECT_EQ(s["maxLev_1"]["finishInfo"][0], 1);
    EXPECT_EQ(s["maxLev_1"]["starNum"][0], stars);
    EXPECT_EQ(s["maxLev_1"]["curScore"][0], r["points"]);
    EXPECT_EQ(s["x_gold"], 100 + r["gold"].get<int>());
    EXPECT_EQ(s["x_success_count"], 1);
    EXPECT_EQ(s["x_HP"], 5) << "level 1's life came back; level 2 has not started";
}

TEST_F(ResultWalk, SuccessScreenStarsMatchTheRating) {
    ASSERT_EQ(run(std::string(kPrefix) + "wait 2\nshot stars\n"), 0) << err();
    auto d = dump("stars");
    const int stars = d["game"]["result"]["stars"];
    auto pics = shown(d);
    EXPECT_EQ(static_cast<int>(pics.count("xingxing1.png")), stars);
    EXPECT_EQ(static_cast<int>(pics.count("xingxing2.png")), 3 - stars);
}

TEST_F(ResultWalk, LoseLevelTwoAndRestartItFromTheFailureScreen) {
    ASSERT_EQ(run(std::string(kPrefix) + "tapname sucNext\nwait 2\ntapname play\nwait 25\n"
                                         // the first warning ever brings the wave-ball gift
                                         "tapname giftOk\nwait 1\ntapname giftWaveUse\nwait 90\nshot failure\n"
                                         "tapname failRestart\nwait 2\nshot restart\n"),
              0)
        << err();
    auto lost = dump("failure");
    const nlohmann::json r = lost["game"]["result"];
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["won"], false);
    EXPECT_EQ(r["folded"], 1);
    expectPictures("failure", {"paper.png", "fishFail.png", "failureLetter.png", "restart_01.png", "cha1.png",
                               "bql_01.png", "levelProLetter.png"});
    EXPECT_EQ(shown(lost).count("xingxing2.png"), 3u);
    auto back = dump("restart");
    EXPECT_EQ(back["scenes"], nlohmann::json::array({"logo", "map"}));
    EXPECT_EQ(back["game"]["flow"]["screens"].back(), "levelStart");
    EXPECT_EQ(back["game"]["flow"]["place"], 2);

    nlohmann::json s = save();
    EXPECT_EQ(s["maxLev_1"]["finishInfo"][1], 0);
    EXPECT_EQ(s["maxLev_1"]["curScore"][1], r["points"]);
    EXPECT_EQ(s["x_failed_count"], 1);
    EXPECT_EQ(s["x_HP"], 4) << "level 2's life stays spent";
}

TEST_F(ResultWalk, PauseLeaveLandsOnTheMapWithTheLevelFoldedOnce) {
    ASSERT_EQ(run(std::string(kPrefix) +
                  "tapname sucNext\nwait 2\ntapname play\nwait 5\n"
                  "tapname pauseButton\nwait 0.5\nshot pause\n"
                  "tapname pauseOptions\nwait 0.5\nshot settings\n"
                  "tapname soundSwitch\ntapname settingsBack\nwait 0.3\n"
                  "tapname pauseRestart\nwait 0.3\nshot restartConfirm\n"
                  "tapname confirmClose\nwait 0.3\n"
                  "tapname pauseMenu\nwait 0.3\nshot leave\n"
                  "tapname confirmExit\nwait 2\nshot map\n"
                  "tapname settings\nwait 0.5\nshot mapSettings\ntapname back\nwait 0.3\n"),
              0)
        << err();
    expectPictures("pause", {"paper.png", "pauseLetter.png", "levelProLetter.png", "option.png", "resume.png",
                             "menu_restart_1.png", "menu.png"});
    expectPictures("settings", {"ais_bj.jpg", "ais_ui.png", "ais_outer.png", "options.png", "set_bj.png",
                                "prop1.png", "music.png", "sound.png", "qh_4.png", "qh_1.png", "on.png", "off.png",
                                "menu_ais_back.png", "phone.png", "ver.png"});
    expectPictures("restartConfirm", {"menu_bj.png", "cha1.png", "menu_exit_1.png"});
    expectPictures("leave", {"menu_bj.png", "cha1.png", "menu_exit_1.png"});
    expectPictures("mapSettings", {"menghui.png", "ais_bj.jpg", "ais_ui.png", "ais_outer.png", "options.png",
                                   "set_bj.png", "prop1.png", "music_t.png", "sound_t.png", "music.png", "sound.png",
                                   "qh_4.png", "qh_1.png", "on.png", "off.png", "menu_ais_back.png", "ver.png"});
    auto map = dump("map");
    EXPECT_EQ(map["scenes"], nlohmann::json::array({"logo", "map"}));
    EXPECT_EQ(map["game"]["flow"]["screens"], nlohmann::json::array({"logo", "map"}));
    const nlohmann::json r = map["game"]["result"];
    EXPECT_EQ(r["won"], false);
    EXPECT_EQ(r["folded"], 1);

    nlohmann::json s = save();
    EXPECT_EQ(s["maxLev_1"]["finishInfo"][1], 0);
    EXPECT_EQ(s["maxLev_1"]["curScore"][1], r["points"]);
    EXPECT_EQ(s["x_sound_flag"], 0) << "the settings panel saved its switch";
    EXPECT_EQ(s["x_HP"], 4);
}

TEST_F(ResultWalk, MapPopupsOpenOverTheWorldMapAndCloseAgain) {
    // A save whose first steps are done and whose area 1 is finished with no
    // stars: area 2 is reached but short of them. The about button exists on
    // the "wendoral" channel only.
    nlohmann::json rec = guideDoneRecord();
    rec["maxLev_1"]["x_nineopen"] = 1;
    std::ofstream(dir_ / "save" / "info.txt") << rec.dump();
    ASSERT_EQ(run("wait 3\nshot map\n"
                  "tapname settings\nwait 0.5\nshot settings\ntapname back\nwait 0.3\n"
                  "tapname about\nwait 0.3\nshot about\ntapname an_sure1.png\nwait 0.3\n"
                  "tapname #1202\nwait 0.3\nshot noStars\ntapname cha1.png\nwait 0.3\nshot closed\n",
                  {"--channel", "wendoral"}),
              0)
        << err();
    auto screens = [&](const std::string& n) { return dump(n)["game"]["flow"]["screens"]; };
    EXPECT_TRUE(dump("map")["game"]["result"].is_null()) << "no level has ended in this run";
    expectPictures("settings", {"ais_bj.jpg", "ais_ui.png", "ais_outer.png", "options.png", "qh_4.png", "ver.png"});
    EXPECT_EQ(screens("settings").back(), "settings");
    expectPictures("about", {"menghui.png", "cwds_bg.png", "about_txt.png", "an_sure1.png"});
    EXPECT_EQ(screens("about").back(), "about");
    expectPictures("noStars", {"star_bj.png", "cha1.png"});
    EXPECT_EQ(screens("noStars").back(), "noEnoughStars");
    EXPECT_EQ(screens("closed"), screens("map")) << "every popup closed again";
    // The missing stars are drawn on the notice: area 2 needs some, area 1 holds none.
    int missing = 0;
    std::function<void(const nlohmann::json&, bool)> find = [&](const nlohmann::json& n, bool onNotice) {
        std::string file = n.value("file", "");
        onNotice = onNotice || file.find("star_bj.png") != std::string::npos;
        if (onNotice && n.contains("text") && n["text"].is_string()) {
            std::string t = n["text"];
            if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos) missing = std::stoi(t);
        }
        for (const auto& c : n["children"]) find(c, onNotice);
    };
    find(dump("noStars")["tree"], false);
    EXPECT_GT(missing, 0);
    EXPECT_EQ(save()["x_music_flag"], 1) << "the settings popup saved its switches on close";
}

TEST_F(ResultWalk, FirstWaveBallBuyShowsItsTipOnceOverTheLevelStartPanel) {
    // Area 1 won with three stars a place and its boss beaten, the first wave
    // gift taken: area 2's panel offers the wave ball.
    nlohmann::json rec = guideDoneRecord();
    rec["x_fresh_wavesBall"] = 1;
    rec["x_intro_lar2"] = 1;  // area 2's story card was seen
    rec["x_gold"] = 1000;
    for (int p = 0; p < 3; ++p) {
        rec["maxLev_1"]["finishInfo"][p] = 1;
        rec["maxLev_1"]["starNum"][p] = 3;
    }
    rec["maxLev_1"]["x_nineopen"] = 1;
    std::ofstream(dir_ / "save" / "info.txt") << rec.dump();
    ASSERT_EQ(run("wait 3\ntapname #1102\nwait 1.5\ntapname #1003\nwait 1.2\n"  // area 2, place 1
                  "touch 172 480\nwait 0.6\nshot propTip\ntapname an_sure1.png\nwait 0.3\n"  // the wave ball's slot
                  "touch 172 480\nwait 0.4\ntouch 172 480\nwait 0.6\nshot secondBuy\n"),  // refund, buy again
              0)
        << err();
    auto screens = [&](const std::string& n) { return dump(n)["game"]["flow"]["screens"]; };
    EXPECT_EQ(screens("propTip").back(), "propTip");
    expectPictures("propTip", {"menghui.png", "wave_intro.png", "an_sure1.png"});
    EXPECT_EQ(screens("secondBuy").back(), "levelStart") << "the tip shows once per save";
    EXPECT_EQ(save()["x_wave_top"], 1);
    EXPECT_EQ(save()["x_gold"], 680);
}

TEST_F(ResultWalk, FirstBossLevelShowsItsBannerCardAndSteelGiftAndAnswersAHit) {
    ASSERT_EQ(run(std::string(kPrefix) + "tapname sucClose\nwait 2\nlevel 3\nwait 3.6\nshot banner\nwait 1.9\n"
                                         "shot bossCard\ntapname cardOk\nwait 0.4\nshot steelGift\ntapname giftOk\n"
                                         "wait 0.6\nshot steelUse\ntapname giftSteelUse\nwait 0.5\naim 90\nwait 1.5\n"
                                         "shot hit\nwait 12\nshot charge\n"),
              0)
        << err();
    auto boss = [&](const std::string& n) { return dump(n)["game"]["play"]["boss"]; };
    EXPECT_TRUE(boss("banner")["banner"].get<bool>());
    expectPictures("banner", {"boss_left.png", "boss_right.png", "boss_mid.png", "boss_go.png", "boss_1.png"});
    EXPECT_EQ(dump("bossCard")["game"]["flow"]["card"]["kind"], "bossCard");
    EXPECT_EQ(dump("steelGift")["game"]["flow"]["guide"], "steelDialog");
    EXPECT_EQ(dump("steelUse")["game"]["flow"]["guide"], "steelUse");
    auto hit = dump("hit")["game"]["play"];
    EXPECT_EQ(hit["boss"]["hp"], 1) << "the deep-sea bomb of the gift met the boss";
    EXPECT_EQ(hit["cells"][4], 101);
    // Counter-attack bubbles: cells of columns 4-6 filled or recoloured since
    // the level loaded (the deep-sea bomb may have pierced a bubble first).
    const auto start = nlohmann::json::parse(readAll(fs::path(gFixtures) / "walk_boss_open_lane.txt"))["levballs"]["balls"];
    int thrown = 0;
    for (int i = 0; i < static_cast<int>(hit["cells"].size()); ++i) {
        int col = i % 9 + 1;
        const int was = i < static_cast<int>(start.size()) ? start[i].get<int>() : 0;
        if (hit["cells"][i] != 0 && hit["cells"][i] != was && col >= 4 && col <= 6) ++thrown;
    }
    EXPECT_GE(thrown, 4) << "the counter-attack fills the lane under the boss";
    EXPECT_LE(thrown, 5);
    EXPECT_GT(boss("charge")["bar"].get<int>(), 0) << "the charge bar fills while play runs";
    EXPECT_EQ(save()["x_intro_boss"], 1);
    EXPECT_EQ(save()["x_fresh_steelBall"], 1);
    EXPECT_EQ(save()["x_steel_num"], 1);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        fprintf(stderr, "usage: e2e_result_tests PATH-OF-bubblesea FIXTURE-DIR\n");
        return 2;
    }
    gExe = fs::absolute(argv[1]).string();
    gFixtures = fs::absolute(argv[2]).string();
    return RUN_ALL_TESTS();
}

// The sea altar through the real executable: unlock it, buy a time prop, lose
// layer 1 to its countdown or the board, see the failed screen and the time
// tip, then buy an upgrade on the strengthening panel.
TEST_F(ResultWalk, SeaAltarUnlockRunLossAndAStrengtheningPurchase) {
    nlohmann::json rec = guideDoneRecord();
    rec["maxLev_2"]["x_nineopen"] = 1;  // area 3 reached
    rec["maxLev_3"]["curScore"][1] = 1000;  // and its second place scored: the altar is offered
    rec["x_pet_tips"] = 1;
    rec["x_seaTips"] = 1;
    rec["x_gold"] = 3000;
    rec["x_HP"] = 5;
    std::ofstream(dir_ / "save" / "info.txt") << rec.dump();
    fs::path build = fs::path(gExe).parent_path();
    for (int layer = 1; layer <= 12; ++layer)
        for (int k = 1; k <= 3; ++k) {
            const std::string name = "leva_" + std::to_string(1000 + 10 * layer + k) + ".txt";
            fs::copy_file(build / "data" / name, dir_ / "assets" / "data" / name);
        }
    ASSERT_EQ(run("wait 3\n"
                  "tapname seaAltar\nwait 0.5\nshot unlockScreen\n"
                  "tapname seaUnlock\nwait 0.5\nshot unlocked\n"
                  "tapname seaUnlockedOk\nwait 0.5\nshot entryFirst\n"
                  "tapname seaEntryClose\nwait 0.5\n"
                  "tapname seaAltar\nwait 0.5\n"
                  "tapname seaSlot2\nwait 0.5\nshot entryBought\n"
                  "tapname seaPlay\nwait 6\nshot layer1\n"
                  "tapname seaPauseButton\nwait 0.5\nshot paused\n"
                  "tapname seaPauseResume\nwait 400\nshot failed\n"
                  "tapname seaFailedBack\nwait 0.5\nshot timeTip\n"
                  "tapname seaTimeOk\nwait 0.3\n"
                  "tapname seaEntryClose\nwait 0.5\n"
                  "tapname strengthen\nwait 0.6\n"
                  "tapname streBuy1\nwait 0.3\nshot strengthen\n"
                  "tapname streBack\nwait 0.5\nshot map\n"),
              0)
        << err();
    EXPECT_EQ(dump("unlockScreen")["game"]["flow"]["screens"].back(), "seaAltarUnlock");
    EXPECT_EQ(dump("unlocked")["game"]["flow"]["screens"].back(), "seaUnlocked");
    auto first = dump("entryFirst");
    EXPECT_EQ(first["game"]["flow"]["screens"].back(), "seaAltarEntry");
    EXPECT_EQ(first["game"]["flow"]["props"][1]["offered"], 0) << "the first opening offers nothing";
    auto bought = dump("entryBought");
    EXPECT_EQ(bought["game"]["flow"]["props"][1]["bought"], 43);
    auto layer1 = dump("layer1");
    EXPECT_EQ(layer1["game"]["sea"]["limit_sea"], true);
    EXPECT_EQ(layer1["game"]["sea"]["bonus"], 35);
    EXPECT_GT(layer1["game"]["sea"]["secondsLeft"].get<int>(), 176);
    expectPictures("paused", {"seaBj_pause.png", "paopao_8.png", "seaBack.png", "seaQuit.png"});
    EXPECT_EQ(dump("paused")["game"]["flow"]["screens"].back(), "seaAltarPause");
    auto failed = dump("failed");
    EXPECT_EQ(failed["game"]["flow"]["screens"].back(), "seaAltarFailed");
    expectPictures("failed", {"seaBj_fail.png", "seaLevEva_1.png"});
    EXPECT_EQ(dump("timeTip")["game"]["flow"]["screens"].back(), "seaTimeTip");
    expectPictures("strengthen", {"qh_btn_03.png", "qh_btn_01.png", "qhIncrease.png"});
    auto saved = save();
    EXPECT_EQ(saved["x_seaAltar_unlock"], 1);
    EXPECT_EQ(saved["x_intro_time"], 1);
    EXPECT_EQ(saved["x_HP"], 4) << "the run spent one life";
    const int gold = saved["x_gold"];
    EXPECT_EQ(gold, 3000 - 960 - 420 - bought["game"]["flow"]["props"][1]["goldHeld"].get<int>() * -1 +
                        failed["game"]["play"]["gold"].get<int>());
    auto stre = nlohmann::json::parse(readAll(dir_ / "save" / "strength.txt"));
    EXPECT_EQ(stre["1"]["x_active"], 1);
}
