// The three HUD buttons of a level (wave, steel charge, pet) on the headless
// engine: what each tap spends and loads, every refusal leaving counts, flags
// and the launcher as they were, and the play-side tests of the in-play tips.
#include <functional>

#include "board/BoardScan.h"
#include "board/LevelEnd.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "extras/PetImpl.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "specials/BoardPushes.h"
#include "specials/HudTips.h"
#include "timers_fixture.h"

using namespace game;

namespace {

// Expected exactly once for a refused steel or pet tap; a refused wave tap must leave the effects
// list empty instead.
constexpr const char* kRefusal = "sound_menuUnable.mp3";
constexpr const char* kClick = "sound_menu1.mp3";
constexpr const char* kJump = "sound_nextBubJump.mp3";
constexpr const char* kWave = "sound_bubSpeWave.mp3";

// Everything a refused tap must leave alone.
struct Snapshot {
    // The stamina is that of the pet in use when the snapshot is taken, so a test that changes
    // pets between two snapshots would compare different records.
    int current, waves, steel, petBalls, stamina;
    bool cdFlag, feedFlag, bubVFlag, waveRuns, aimAllowed;
    // Compared by address only. It catches a launcher sprite that was rebuilt even when the bubble
    // code stayed the same.
    engine::Node* launcherSprite;
    // The defaulted comparison covers every member, so a field added here takes part in the
    // refusal checks without further code.
    bool operator==(const Snapshot&) const = default;
};

// A record without a numeric "delege" counts as 0, so a pet never set up reads the same as a
// hungry one.
int stamina(int pet) {
    const auto& r = petRecord(pet);
    return r.contains("delege") && r["delege"].is_number() ? r["delege"].get<int>() : 0;
}

Snapshot snapshot() {
    int pet = PetImpl::usingPet();
    // Without a play layer the sprite is null rather than an error, so a snapshot can also be
    // taken outside a level.
    engine::Node* cur = jBjLayer ? jBjLayer->getChildByTag(tagNums.jBjLayer.bub1).get() : nullptr;
    // Values are matched to the members by position. A field inserted in the middle of Snapshot
    // needs its value at the same place here, or neighbouring ints and bools would silently swap
    // meaning.
    return {bub1,
            wavesHeld(),
            infoInt("x_steel_num"),
            infoAll.petMulNum,
            stamina(pet),
            all_game_pet_skillCd_flag,
            all_game_pet_feed_flag,
            petCw_bubV_flag,
            waveFlag,
            touchFlag,
            cur};
}

engine::NodePtr hudNamed(const std::string& name) {
    // Looks at direct children of the HUD layer only and gives the first match. Null means either
    // no layer or no such child, so tests that need a button assert on it.
    if (!twoLayer) return nullptr;
    for (const auto& c : twoLayer->getChildren())
        if (c && c->getName() == name) return c;
    return nullptr;
}

// Taps the single item of a HUD menu, as a finger on the button would.
bool tapMenu(const engine::NodePtr& menu) {
    // The result says whether an item was found, not whether the button accepted the tap;
    // acceptance has to be read from sounds and counts.
    if (!menu) return false;
    for (const auto& c : menu->getChildren())
        if (auto item = std::dynamic_pointer_cast<engine::MenuItem>(c)) {
            // The item is activated directly, without a touch event, so hit areas and covering
            // layers play no part in these tests.
            item->activate();
            return true;
        }
    return false;
}

std::string badgeText(const engine::NodePtr& badge) {
    // A missing badge and a badge without a label both give an empty string; tests that care about
    // the difference check the badge pointer itself.
    if (!badge) return "";
    for (const auto& c : badge->getChildren())
        if (auto l = std::dynamic_pointer_cast<engine::LabelBMFont>(c)) return l->getString();
    return "";
}

// A named change of state for a table row and the way back.
struct Row {
    const char* what;
    // on() must be undone completely by off(), because the rows of a table share one level and run
    // one after the other.
    std::function<void()> on, off;
};

}  // namespace

class PlayButtonsTest : public LevelTimersTest {
protected:
    void SetUp() override {
        LevelTimersTest::SetUp();
        // Both first-time gifts are marked as given before any level is built: with the wave flag
        // at 0 no wave button exists, and with the steel flag at 0 the steel tip is never due.
        // Saving keeps the flags through a reload of the record.
        setInfoInt("x_fresh_wavesBall", 1);
        setInfoInt("x_fresh_steelBall", 1);
        saveInfoSep();
    }

    // Baoci (pet 1, ball 47) owned and in use, with the given stamina; its
    // level (20 at most) takes the cool-down from 74 down to 74 - level seconds.
    static void useBallPet(int delege = 5, int level = 20) {
        // Clears the mark on all six pets first, so that pet 1 ends up as the only one in use
        // whatever an earlier setup left behind.
        for (int p = 1; p <= 6; ++p) petRecord(p)["use"] = 0;
        auto& r = petRecord(1);
        r["state"] = 2;
        r["use"] = 1;
        r["delege"] = delege;
        r["upgrade"] = 0;
        r["level"] = level;
        saveInfoSep();
    }

    static engine::NodePtr petButton() {
        // Null stands for both "no HUD" and "no button for this pet", which is what the build test
        // relies on.
        return twoLayer ? twoLayer->getChildByTag(tagNums.twoLayer.petMenu) : nullptr;
    }

    // Steps until the running cool-down has ended and the pet ball is ready.
    static bool untilPetReady(double limit = 60) {
        // The default limit suits the default pet: level 20 cools down in 54 s, under the 60 s
        // allowed. A level 10 pet needs 64 s, so a test using one must pass a larger limit.
        for (double t = 0; t < limit && all_game_pet_skillCd_flag; t += 0.01) stepBy(0.01);
        return !all_game_pet_skillCd_flag;
    }

    // The record as written on disk, read back.
    static nlohmann::json savedRecord() {
        // loadInfo() overwrites the live record, so that is copied first and put back afterwards.
        // Without the swap, changes not yet saved would be lost and later checks would read the
        // disk state.
        nlohmann::json inMemory = infoSours;
        GameImpl::loadInfo();
        nlohmann::json onDisk = infoSours;
        infoSours = inMemory;
        return onDisk;
    }
};

// ---- wave button ----

TEST_F(PlayButtonsTest, WaveButtonRefusesSilentlyAndChangesNothing) {
    play(board(4));
    holdBoard();
    // True means that no push runs. Starting from there makes each row's own condition the reason
    // for the refusal.
    waveFlag = true;
    const Row rows[] = {
        {"nothing held", [] { setInfoInt("x_waveNum", 0); }, [] {}},
        {"before the first bubble", [] { readyGoFlag = false; }, [] { readyGoFlag = true; }},
        {"play held", [] { Util::pauseBub(); }, [] { resumeBub(); }},
        {"push running", [] { waveFlag = false; }, [] { waveFlag = true; }},
        {"level lost", [] { all_lev_fail_flag = true; }, [] { all_lev_fail_flag = false; }},
        {"level won", [] { all_lev_suc_flag = true; }, [] { all_lev_suc_flag = false; }},
    };
    auto menu = hudNamed("waveMenu");
    ASSERT_NE(menu, nullptr);
    for (const Row& r : rows) {
        // Refilled before every row, so the "nothing held" row needs no way back and no other row
        // can be refused for lack of wave balls.
        setInfoInt("x_waveNum", 2);
        r.on();
        // Taken after on(), so the row's own change is part of the starting state and only what
        // the tap does can make a difference.
        Snapshot before = snapshot();
        clearSounds();
        ASSERT_TRUE(tapMenu(menu));
        EXPECT_EQ(snapshot(), before) << r.what;
        EXPECT_TRUE(engine::Audio::instance().recentEffects().empty()) << r.what << ": the wave button never sounds a refusal";
        r.off();
    }
}

TEST_F(PlayButtonsTest, WavePushSpendsPropsFirstAndHoldsShootingTheLoseTestAndTheZonesWhileItRuns) {
    play(board(4));
    setInfoInt("x_waveNum", 1);
    infoAll.waveNum = 1;
    wavePropNum = 1;
    // One ball from each of three sources: the saved count, the level's own count and the bought
    // ones. The checks after the tap show which source paid.
    ASSERT_EQ(wavesHeld(), 3);
    // Kept for comparison because the push later replaces this value with -5.
    double levelDescent = speNums.moveDis;
    clearSounds();
    ASSERT_TRUE(tapMenu(hudNamed("waveMenu")));
    EXPECT_EQ(wavePropNum, 0) << "a bought wave ball goes first";
    EXPECT_EQ(infoAll.waveNum, 1);
    EXPECT_EQ(infoInt("x_waveNum"), 1);
    EXPECT_EQ(badgeText(waveCtSpr), "2");
    EXPECT_EQ(played(kWave), 1);
    EXPECT_FALSE(waveFlag);

    // Sink the board far under the fail line: only the push keeps the level alive.
    double bottom = *getBottomDis();
    // Deep enough that the push cannot rescue the board. With a bottom at 500, a fail line at 200
    // and a push of 150, the sink is 550: the bottom goes to -50, the push lifts it to 100, and it
    // still lies 100 under the line.
    double sink = bottom - (linePot.lastFail - waveBallPushDistance() - 100);
    // The board origin and the drawn layer are lowered by the same amount, so logic and picture
    // stay in step.
    startY -= sink;
    shootLayer->setPositionY(shootLayer->getPositionY() - static_cast<float>(sink));

    shoot(90);
    EXPECT_EQ(runningBubble, nullptr) << "no shot leaves while the push runs";
    double t = 0;
    for (; t < 5 && !waveFlag; t += 0.01) {
        stepBy(0.01);
        // Leaves at once when the push ends, before the lose check below, since from that moment
        // the level may be lost. It also keeps the last step out of t.
        if (waveFlag) break;
        ASSERT_FALSE(all_lev_fail_flag) << "no lose test during the push, at " << t << " s";
        // The change is due at about 0.3 s. The gap from 0.28 to 0.32 is left unchecked, so one
        // step of 0.01 s either way does not fail the test.
        if (t < 0.28) {
            EXPECT_DOUBLE_EQ(speNums.moveDis, levelDescent) << "no zone change before the push, " << t;
        } else if (t > 0.32) {
            EXPECT_DOUBLE_EQ(speNums.moveDis, -5) << "no zone change during the push, " << t;
        }
    }
    ASSERT_TRUE(waveFlag) << "the push ends";
    // A wait of 0.3 s, then the distance at 250 units a second: a push of 100 units would take 0.3
    // + 0.4 = 0.7 s.
    EXPECT_NEAR(t, 0.3 + waveBallPushDistance() / 250, 0.05);
    stepBy(0.02);
    EXPECT_TRUE(all_lev_fail_flag) << "the lose test is back once the push has ended";
}

TEST_F(PlayButtonsTest, WavePropsJoinTheSavedCountAtOnceWhenTheButtonIsBuilt) {
    setInfoInt("x_waveNum", 1);
    saveInfoSep();
    // The prop code and its amount sit at the same index of the two lists: prop 37 in the middle
    // slot, bought twice. Together with the one saved ball that makes 3.
    propSelected = {0, 37, 0};
    propUsedNums = {0, 2, 0};
    play(board(4));
    EXPECT_EQ(badgeText(waveCtSpr), "3");
    // The bought balls are moved, not copied; if this stayed at 2, wavesHeld() would count them
    // twice.
    EXPECT_EQ(wavePropNum, 0);
    EXPECT_EQ(wavesHeld(), 3);
    EXPECT_EQ(savedRecord()["x_waveNum"], 3) << "kept even if the level is left without firing them";
    // These are globals that outlive the level, so they are cleared to keep later tests from
    // starting with bought props.
    propSelected = {0, 0, 0};
    propUsedNums = {0, 0, 0};
}

// ---- steel-charge button ----

TEST_F(PlayButtonsTest, SteelChargeRefusalsSoundAndChangeNothing) {
    // Charges are in hand, so none of the refusals below can come from an empty count.
    setInfoInt("x_steel_num", 2);
    play(board(4));
    holdBoard();
    auto menu = hudNamed("steelMenu");
    ASSERT_NE(menu, nullptr);
    // For the removal and fall rows a single blank bubble in the list is enough, because a list
    // that is not empty already means work in progress.
    const Row refused[] = {
        {"HUD covered", [] { isTwoLayer = false; }, [] { isTwoLayer = true; }},
        {"level won", [] { all_lev_suc_flag = true; }, [] { all_lev_suc_flag = false; }},
        {"level lost", [] { all_lev_fail_flag = true; }, [] { all_lev_fail_flag = false; }},
        {"before the first bubble", [] { readyGoFlag = false; }, [] { readyGoFlag = true; }},
        {"a removal runs", [] { seqTable.push_back(std::make_shared<Bubble>()); }, [] { seqTable.clear(); }},
        {"a fall runs", [] { tmpSB.push_back(std::make_shared<Bubble>()); }, [] { tmpSB.clear(); }},
        {"launcher moving", [] { changeBubFlag = false; }, [] { changeBubFlag = true; }},
        {"tutorial pending", [] { setInfoInt("x_fresh_rebound", 0); }, [] { setInfoInt("x_fresh_rebound", 1); }},
    };
    for (const Row& r : refused) {
        r.on();
        Snapshot before = snapshot();
        clearSounds();
        ASSERT_TRUE(tapMenu(menu));
        EXPECT_EQ(snapshot(), before) << r.what;
        EXPECT_EQ(played(kRefusal), 1) << r.what;
        // The refusal sound replaces the click; hearing both would mean the tap had got past the
        // checks.
        EXPECT_EQ(played(kClick), 0) << r.what;
        r.off();
    }
    // Accepted taps that still spend nothing: the click sounds, nothing else.
    const Row idle[] = {
        {"play halted", [] { Util::pauseBub(); }, [] { resumeBub(); }},
        {"no charge held", [] { setInfoInt("x_steel_num", 0); }, [] { setInfoInt("x_steel_num", 2); }},
    };
    for (const Row& r : idle) {
        r.on();
        Snapshot before = snapshot();
        clearSounds();
        tapMenu(menu);
        EXPECT_EQ(snapshot(), before) << r.what;
        // The click alone does not prove that a bomb was loaded. Only the count, the bubble code
        // and the jump sound tell the two apart.
        EXPECT_EQ(played(kClick), 1) << r.what;
        EXPECT_EQ(played(kRefusal), 0) << r.what;
        r.off();
    }
}

TEST_F(PlayButtonsTest, SteelChargeLoadsTheDeepSeaBombAndIsSavedAtOnce) {
    setInfoInt("x_steel_num", 2);
    play(board(4));
    holdBoard();
    EXPECT_EQ(badgeText(propCtSpr), "2");
    // The empty-charge mark and the number badge exclude each other; the end of this test sees
    // them change places.
    EXPECT_EQ(addSpr_deepsea, nullptr);
    // The aim is not settled: the tap changes neither that nor its own rules.
    touchFlag = false;
    clearSounds();
    tapMenu(hudNamed("steelMenu"));
    EXPECT_EQ(infoInt("x_steel_num"), 1);
    EXPECT_EQ(savedRecord()["x_steel_num"], 1) << "the charge is saved at once";
    EXPECT_EQ(badgeText(propCtSpr), "1");
    // The badge must be reachable by its tag as well as through the global pointer, so a redrawn
    // badge has to update both.
    EXPECT_EQ(twoLayer->getChildByTag(tagNums.twoLayer.steelNum), propCtSpr);
    EXPECT_EQ(bub1, 60);
    EXPECT_EQ(played(kClick), 1);
    EXPECT_EQ(played(kJump), 1);
    auto cur = jBjLayer->getChildByTag(tagNums.jBjLayer.bub1);
    ASSERT_NE(cur, nullptr);
    // Checked without stepping the clock, so the bomb has to be in place as soon as the tap
    // returns.
    EXPECT_NEAR(cur->getPositionX(), bubpos.x, 1e-3);
    EXPECT_NEAR(cur->getPositionY(), bubpos.y, 1e-3);
    EXPECT_FALSE(cur->isRunningAction()) << "the bomb stands at the launch point, no jump";
    ASSERT_NE(headHh, nullptr);
    EXPECT_EQ(headHh->getFrameName(), "jtno.png");
    EXPECT_FLOAT_EQ(headHh->getRotation(), 0.f);
    EXPECT_NE(headSteel, nullptr) << "the steel cone shows with the plain arrow";
    EXPECT_FALSE(touchFlag);
    touchFlag = true;

    // The current bubble already is the bomb: nothing is spent.
    tapMenu(hudNamed("steelMenu"));
    EXPECT_EQ(infoInt("x_steel_num"), 1);

    // The last charge: the badge gives way to the empty-charge mark.
    bub1 = 2;
    // The launcher was given an ordinary colour first: with the bomb still loaded, this tap would
    // spend nothing, as the step above shows.
    tapMenu(hudNamed("steelMenu"));
    EXPECT_EQ(infoInt("x_steel_num"), 0);
    EXPECT_EQ(propCtSpr, nullptr);
    // The old badge must leave the layer too; clearing just the pointer would leave a stale number
    // on screen.
    EXPECT_EQ(twoLayer->getChildByTag(tagNums.twoLayer.steelNum), nullptr);
    ASSERT_NE(addSpr_deepsea, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(addSpr_deepsea)->getFrameName(), "add2.png");
}

// ---- pet button ----

TEST_F(PlayButtonsTest, PetButtonIsBuiltForABallPetWithBallsOnly) {
    struct Case {
        const char* what;
        int pet;
        bool owned, button;
    };
    // The last row marks a pet as in use without owning it, which shows that the use mark alone
    // does not earn a button.
    const Case cases[] = {
        {"ball pet", 1, true, true},
        {"slow pet: animation only", 4, true, false},
        {"pet not owned", 2, false, false},
    };
    for (const Case& c : cases) {
        for (int p = 1; p <= 6; ++p) petRecord(p)["use"] = 0;
        petRecord(1)["state"] = 2;
        petRecord(c.pet)["use"] = 1;
        // Written after pet 1 is made owned, so the case's own value wins when the case is pet 1
        // itself.
        petRecord(c.pet)["state"] = c.owned ? 2 : 0;
        saveInfoSep();
        play(board(4));
        EXPECT_EQ(petButton() != nullptr, c.button) << c.what;
        // Removes the level before the next case builds its own. The button is read before this,
        // while its HUD is still the current one.
        engine::Director::instance().popScene();
    }
}

TEST_F(PlayButtonsTest, PetButtonRefusalsSoundAndChangeNothing) {
    useBallPet();
    play(board(4));
    holdBoard();
    // A level starts with the cool-down running. Unless it ends first, every row would be refused
    // for that reason and prove nothing about its own.
    ASSERT_TRUE(untilPetReady());
    // Any code but 47 will do; with the pet ball loaded, the tap is refused for that alone.
    bub1 = 2;
    const Row rows[] = {
        {"launcher moving", [] { changeBubFlag = false; }, [] { changeBubFlag = true; }},
        {"play halted", [] { Util::pauseBub(); }, [] { resumeBub(); }},
        {"within 2 s of a load", [] { petCw_bubV_flag = false; }, [] { petCw_bubV_flag = true; }},
        {"within 2 s of a load, hungry: no feed popup",
         [] {
             petCw_bubV_flag = false;
             petRecord(1)["delege"] = 0;
         },
         [] {
             petCw_bubV_flag = true;
             petRecord(1)["delege"] = 5;
         }},
        {"the current bubble is the pet ball", [] { bub1 = 47; }, [] { bub1 = 2; }},
        {"cool-down running", [] { all_game_pet_skillCd_flag = true; }, [] { all_game_pet_skillCd_flag = false; }},
    };
    for (const Row& r : rows) {
        r.on();
        Snapshot before = snapshot();
        clearSounds();
        ASSERT_TRUE(tapMenu(petButton()));
        EXPECT_EQ(snapshot(), before) << r.what;
        EXPECT_EQ(played(kRefusal), 1) << r.what;
        // A refused tap opens neither the feed popup nor the pet-balls tip; the hungry row shows
        // that the 2 s lock is tested before stamina.
        EXPECT_EQ(hudNamed("petFeedTop"), nullptr) << r.what;
        EXPECT_EQ(twoLayer->getChildByTag(tagNums.twoLayer.petTips), nullptr) << r.what;
        r.off();
    }

    // A hungry pet opens the feed popup instead of loading a ball.
    petRecord(1)["delege"] = 0;
    // Taken after the stamina is set to 0, so the comparison below shows that opening the popup
    // itself spends nothing.
    Snapshot before = snapshot();
    clearSounds();
    tapMenu(petButton());
    EXPECT_NE(hudNamed("petFeedTop"), nullptr);
    // The flag reads the other way round from its name: false is the held state.
    EXPECT_FALSE(bubPause) << "the popup holds play";
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(played(kRefusal), 0);
}

TEST_F(PlayButtonsTest, PetBallsHonourCooldownStaminaAndTheLastBall) {
    useBallPet(5);
    play(board(4));
    holdBoard();
    // The level's allowance is two balls, which is why the second load further down is also the
    // last.
    ASSERT_EQ(infoAll.petMulNum, 2);
    ASSERT_TRUE(all_game_pet_skillCd_flag);
    clearSounds();
    tapMenu(petButton());
    EXPECT_EQ(played(kRefusal), 1) << "the cool-down of the level start runs";
    ASSERT_TRUE(untilPetReady());

    // First ball: stamina spent once and saved, cool-down restarted, 2 s lock.
    bub1 = 2;
    auto oldSprite = jBjLayer->getChildByTag(tagNums.jBjLayer.bub1);
    clearSounds();
    tapMenu(petButton());
    EXPECT_EQ(bub1, 47);
    EXPECT_EQ(played(kJump), 1);
    EXPECT_EQ(infoAll.petMulNum, 1);
    // From 5 to 4 for the first ball. The second ball must leave it at 4.
    EXPECT_EQ(stamina(1), 4);
    EXPECT_EQ(savedRecord()["petInfos"][0]["delege"], 4) << "stamina is saved at once";
    EXPECT_FALSE(all_game_pet_feed_flag);
    EXPECT_TRUE(all_game_pet_skillCd_flag);
    EXPECT_TRUE(running("petSkillCdHandleId"));
    // Level 20 gives 74 - 20 = 54 seconds.
    EXPECT_EQ(all_game_pet_skill_cd, 74 - 20);
    EXPECT_FALSE(petCw_bubV_flag);
    auto cur = jBjLayer->getChildByTag(tagNums.jBjLayer.bub1);
    ASSERT_NE(cur, nullptr);
    // oldSprite still holds the old node, so its address cannot be reused and the inequality
    // really means a new sprite.
    EXPECT_NE(cur, oldSprite);
    EXPECT_TRUE(cur->isRunningAction()) << "the pet ball jumps from the pet to the launch point";
    stepBy(0.35);
    EXPECT_NEAR(cur->getPositionX(), bubpos.x, 1e-3);
    EXPECT_NEAR(cur->getPositionY(), bubpos.y, 1e-3);
    // With the 0.35 s above, 2.05 s have passed since the load: just beyond the 2 s lock and far
    // short of the 54 s cool-down.
    stepBy(1.7);
    EXPECT_TRUE(petCw_bubV_flag) << "the lock ends 2 s after the load";
    EXPECT_TRUE(all_game_pet_skillCd_flag);

    // Second and last ball: no stamina this time, and no cool-down after it.
    ASSERT_TRUE(untilPetReady());
    bub1 = 3;
    tapMenu(petButton());
    EXPECT_EQ(bub1, 47);
    EXPECT_EQ(infoAll.petMulNum, 0);
    EXPECT_EQ(stamina(1), 4) << "stamina is spent on the level's first pet ball only";
    // The timer is stopped while the flag below stays set, so from here on untilPetReady() would
    // run to its limit and return false.
    EXPECT_FALSE(running("petSkillCdHandleId"));
    EXPECT_TRUE(all_game_pet_skillCd_flag) << "no cool-down ends after the last ball";
    EXPECT_NE(petButton(), nullptr) << "the button stays";

    // Further taps are refused with the pet-balls tip for 4 s.
    stepBy(2.05);
    bub1 = 3;
    Snapshot before = snapshot();
    clearSounds();
    // The lock has run out and the current bubble is a plain one, so what refuses this tap is that
    // no pet ball is left, and that is the case with a tip.
    tapMenu(petButton());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(played(kRefusal), 1);
    EXPECT_NE(twoLayer->getChildByTag(tagNums.twoLayer.petTips), nullptr);
    stepBy(3.9);
    EXPECT_NE(twoLayer->getChildByTag(tagNums.twoLayer.petTips), nullptr);
    // 4.1 s after the tap; the check before it stood at 3.9 s, so the pair brackets the 4 s life
    // of the tip.
    stepBy(0.2);
    EXPECT_EQ(twoLayer->getChildByTag(tagNums.twoLayer.petTips), nullptr);
}

TEST_F(PlayButtonsTest, PetBallOverTheDeepSeaBombLeavesThePlainArrowAndTheCone) {
    useBallPet(5);
    setInfoInt("x_steel_num", 1);
    play(board(4));
    holdBoard();
    ASSERT_TRUE(untilPetReady());
    tapMenu(hudNamed("steelMenu"));
    ASSERT_EQ(bub1, 60);
    auto arrow = headHh;
    tapMenu(petButton());
    EXPECT_EQ(bub1, 47);
    // The same arrow object must survive: going from the bomb to the pet ball does not rebuild it.
    EXPECT_EQ(headHh, arrow);
    EXPECT_EQ(headHh->getFrameName(), "jtno.png");
    EXPECT_NE(headSteel, nullptr);
    // The pointer alone could outlive the removal of the cone; having a parent shows that it is
    // still in the scene.
    EXPECT_NE(headSteel->getParent(), nullptr);
}

TEST_F(PlayButtonsTest, PetStreakShowsOncePerShotAlongTheAimedDirection) {
    play(board(4));
    holdBoard();
    // Stands in for a new shot. petSpeEff() clears the flag when it shows a streak, which is what
    // limits it to one per shot.
    all_petSpeEff_flag = true;
    angle_retain = 30;
    GameImpl::petSpeEff(200, 500);
    auto first = std::dynamic_pointer_cast<engine::Sprite>(all_petEffSpr);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getParent(), nullptr);
    EXPECT_NE(first->getFileName().find("xg_speBub_line.png"), std::string::npos);
    EXPECT_FLOAT_EQ(first->getRotation(), 30.f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.1f) << "flattened to a tenth of its height";
    EXPECT_FALSE(all_petSpeEff_flag);
    GameImpl::petSpeEff(220, 520);
    EXPECT_EQ(all_petEffSpr, first) << "a second dye in the same shot shows nothing";
    // Growth of 0.2 s and fade of 0.1 s end at 0.3 s, so both are over here.
    stepBy(0.35);
    EXPECT_NEAR(first->getScaleX(), 2.f, 1e-3);
    EXPECT_NEAR(first->getOpacity(), 0, 1) << "grown to twice its size in 0.2 s and faded in 0.1 s";

    // The next shot may show it again; the old streak goes first.
    all_petSpeEff_flag = true;
    GameImpl::petSpeEff(220, 520);
    EXPECT_NE(all_petEffSpr, first);
    // The local pointer keeps the old streak alive, so its missing parent can still be checked
    // after removal.
    EXPECT_EQ(first->getParent(), nullptr);
}

// ---- tips ----

TEST_F(PlayButtonsTest, SteelTipIsDueForHardBoardsAndBossesAboveTheWarningZone) {
    struct Case {
        const char* what;
        int wood, stone;
        int place;  // 5 is area 2's boss level
        bool due;
    };
    // The first row holds seven hard bubbles and is still not due: wood and stone have separate
    // thresholds, 6 and 3, and are not added up.
    const Case cases[] = {
        {"5 wood and 2 stone", 5, 2, 1, false}, {"6 wood", 6, 0, 1, true},
        {"3 stone", 0, 3, 1, true},             {"boss level", 0, 0, 5, true},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> at;
        // Each pair is a cell and a bubble code. Wood fills cells from 1 and stone from 10, so a
        // case with more than 9 wood would run into the stone cells.
        for (int i = 0; i < c.wood; ++i) at.emplace_back(1 + i, 27);
        for (int i = 0; i < c.stone; ++i) at.emplace_back(10 + i, 28);
        play(board(4, at), 2, c.place, c.place == 5 ? 10 : 6);
        holdBoard();
        EXPECT_EQ(GameImpl::isTipSteel(), c.due) << c.what;
        setInfoInt("x_fresh_steelBall", 0);
        EXPECT_FALSE(GameImpl::isTipSteel()) << c.what << ": before the first-time gift";
        setInfoInt("x_fresh_steelBall", 1);
        if (c.due) {
            // Lowest bubble inside the warning zone.
            startY -= *getBottomDis() - (linePot.d - 1);
            // The board was lowered until its lowest bubble lies 1 under the zone line: with a
            // bottom at 400 and the line at 300 it drops by 101, to 299.
            EXPECT_FALSE(GameImpl::isTipSteel()) << c.what << ": in the warning zone";
        }
        engine::Director::instance().popScene();
    }
    play(board(4), 2, 5, 10);
    holdBoard();
    // Cells are numbered from 1, so the loop includes size() itself.
    for (int i = 1; i <= sours.size(); ++i) sours.clearCell(i);
    // On this boss level the tip would be due with bubbles present, so the empty board is the sole
    // reason for the refusal.
    EXPECT_FALSE(GameImpl::isTipSteel()) << "an empty board";
}

TEST_F(PlayButtonsTest, WaveAndPetTipPredicatesFollowTheGiftAndTheOwnedPet) {
    useBallPet();
    // No level is opened in this test; the saved record alone decides these answers.
    EXPECT_FALSE(GameImpl::isTipPet());
    petRecord(1)["state"] = 0;
    petRecord(1)["use"] = 0;
    petRecord(2)["use"] = 1;
    petRecord(2)["state"] = 0;
    // Pet 2 is marked as in use but not owned, which makes the pet tip due.
    EXPECT_TRUE(GameImpl::isTipPet());
    EXPECT_TRUE(GameImpl::isTipWave());
    setInfoInt("x_fresh_wavesBall", 0);
    EXPECT_FALSE(GameImpl::isTipWave());
}

TEST_F(PlayButtonsTest, InterruptingPlayStopsTheTipTimersAndTheFireTimerAndRemovesThePetBallsTip) {
    useBallPet();
    play(board(4, {{14, 79}}), 2, 5, 10);
    holdBoard();
    // The fire bubble, code 79 in cell 14, is what makes this timer run; a board without one has
    // no such timer.
    ASSERT_TRUE(running("fireScheHandleId"));
    Effect::warnSteelTipsAni();
    ASSERT_NE(twoLayer->getChildByTag(tagNums.twoLayer.tipSteel), nullptr);
    // With no balls left, the next tap on the button raises the pet-balls tip without two loads
    // being played first.
    infoAll.petMulNum = 0;
    bub1 = 2;
    tapMenu(petButton());
    ASSERT_NE(twoLayer->getChildByTag(tagNums.twoLayer.petTips), nullptr);

    GameImpl::stopAndDelSche();
    EXPECT_FALSE(running("fireScheHandleId"));
    // This tip is removed directly, unlike the steel tip below, which merely loses the timer that
    // would have removed it.
    EXPECT_EQ(twoLayer->getChildByTag(tagNums.twoLayer.petTips), nullptr);
    stepBy(7.1);
    EXPECT_NE(twoLayer->getChildByTag(tagNums.twoLayer.tipSteel), nullptr)
        << "a tip whose removal timer is stopped stays";
    EXPECT_NE(sours.at(14), nullptr) << "no fire is shed";
}

// ---- automation ----

TEST_F(PlayButtonsTest, DumpReportsTheButtonsCountsAndTheRunningTimers) {
    useBallPet();
    setInfoInt("x_waveNum", 2);
    setInfoInt("x_steel_num", 3);
    play(board(4));
    // Set once the level is running, on top of the two saved balls, which gives the 3 held in the
    // dump.
    infoAll.waveNum = 1;
    nlohmann::json d = playDump();
    EXPECT_EQ(d["wavesHeld"], 3);
    EXPECT_EQ(d["steelHeld"], 3);
    EXPECT_EQ(d["petBallsLeft"], 2);
    // Compared with the live counter and not with a fixed 54, so seconds that pass while the level
    // opens do not matter.
    EXPECT_EQ(d["petCooldown"], all_game_pet_skill_cd);
    EXPECT_GT(d["petCooldown"].get<int>(), 0);
    ASSERT_TRUE(d["timers"].is_object());
    // Each timer is reported by name with its interval in seconds, not with the time left.
    EXPECT_NEAR(d["timers"]["gameLayerHandleId"].get<double>(), 0.01, 1e-6);
    EXPECT_NEAR(d["timers"]["introScheHandleId"].get<double>(), 3, 1e-6);
    EXPECT_NEAR(d["timers"]["petSkillCdHandleId"].get<double>(), 1, 1e-6);
    // Stopped timers are left out rather than listed with 0; this board holds no fire bubble.
    EXPECT_FALSE(d["timers"].contains("fireScheHandleId"));
}
