// The pet records and their rules on a fresh save: the skill numbers play
// asks, the level-up table, prices, feeding and pet food, availability, the
// pet in use, and what the loader makes of records written by older rules.
#include <gtest/gtest.h>

#include "board/LevelTimers.h"
#include "extras/PetBall.h"
#include "extras/PetImpl.h"
#include "foundation/InfoLevs.h"
#include "extras/PetScreen.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoStre.h"
#include "foundation_fixture.h"

using namespace game;
using nlohmann::json;

namespace {

// Works on the records alone, with no scene. Each test starts from a new save, with the strength
// table loaded after it because pet 3's colour depends on an entry there.
class PetRulesTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        InfoGame::saveScoreFirst();
        loadStreFirst();
    }

    // The record as "info.txt" holds it now.
    json saved() const { return json::parse(read("info.txt")); }
    // Parses the file anew on each call, so it shows what was really written, not what memory
    // holds. Pets count from 1 and the array from 0.
    json savedPet(int pet) const { return saved()["petInfos"][pet - 1]; }

    // Changes memory only; a test that needs the file to agree calls saveInfoSep itself. State 0
    // is not yet available, 1 available and 2 owned. The click flags follow the stage: stage 1
    // gives 1 and 0, stage 2 gives 1 and 1.
    static void setPet(int pet, int level, int stage, int stamina, int state = 2) {
        auto& r = petRecord(pet);
        r["state"] = state;
        r["level"] = level;
        r["upgrade"] = stage;
        r["clickUp1"] = stage >= 1 ? 1 : 0;
        r["clickUp2"] = stage >= 2 ? 1 : 0;
        r["delege"] = stamina;
    }
    // Clears the other flags first so that just one pet is flagged. Ownership is not checked here,
    // unlike in updateUsingPet, which lets a test put an unowned pet in use.
    static void use(int pet) {
        PetImpl::resetUsingPet();
        petRecord(pet)["use"] = 1;
    }
};

TEST_F(PetRulesTest, NewSaveOwnsPetsThreeToSixAndFirstAskFlagsTheSlowPet) {
    for (int pet = 1; pet <= 6; ++pet) {
        EXPECT_EQ(PetImpl::isGetPet(pet), pet >= 3) << pet;
        EXPECT_EQ(PetImpl::isUnlockPet(pet), pet <= 2) << pet;
        EXPECT_EQ(PetImpl::petLevel(pet), 1);
        EXPECT_EQ(PetImpl::petStamina(pet), pet >= 3 ? petFullStamina(pet) : 0) << pet;
    }
    // This has to be read before usingPet is called: the question itself sets the flag and writes
    // the file when no pet is flagged.
    EXPECT_EQ(savedPet(4)["use"], 0);
    EXPECT_EQ(PetImpl::usingPet(), 4);
    EXPECT_EQ(savedPet(4)["use"], 1) << "the first question flags guigui and saves";

    // Pet 1 owned and nothing flagged: pet 1, and nothing written.
    PetImpl::resetUsingPet();
    petRecord(1)["state"] = 2;
    saveInfoSep();
    std::string before = read("info.txt");
    // With no flag set, an owned pet 1 comes before guigui. This answer is not written back, so
    // the file stays the same byte for byte.
    EXPECT_EQ(PetImpl::usingPet(), 1);
    EXPECT_EQ(read("info.txt"), before);

    // Only an owned pet can be put in use.
    petRecord(2)["state"] = 1;
    use(5);
    // Pet 2 is available but not owned, so the request is dropped and pet 5 keeps its flag.
    PetImpl::updateUsingPet(2);
    EXPECT_EQ(PetImpl::usingPet(), 5);
    PetImpl::updateUsingPet(6);
    EXPECT_EQ(PetImpl::usingPet(), 6);
    // Adds up the flags in the file. A sum of 1 shows that choosing pet 6 also cleared pet 5's
    // flag and saved both changes.
    int flagged = 0;
    for (int pet = 1; pet <= 6; ++pet) flagged += savedPet(pet)["use"].get<int>();
    EXPECT_EQ(flagged, 1);
    EXPECT_EQ(savedPet(6)["use"], 1);
}

TEST_F(PetRulesTest, SkillNumbersByPetStageLevelOwnershipAndUpgrade) {
    struct Case {
        int pet, stage, level;
        bool owned, vRes1;
        int balls, colour, scope, coolDown;
        double descent;  // of a slow descent value of 1
    };
    // The cool-down is a base less the level: 74 for pets 1 and 2, 76 for pets 3 and 5, 78 for pet
    // 6. Pet 5 at level 11 gives 76 - 11 = 65. The third ball comes only with stage 2, while the
    // scope has already grown at stage 1: pet 1 goes from 2 to 3 and stays there.
    const Case cases[] = {
        // pet stage level owned vRes1 balls colour scope cd descent
        {1, 0, 1, true, false, 2, 47, 2, 73, 1.0},
        {1, 1, 11, true, false, 2, 47, 3, 63, 1.0},
        {1, 2, 20, true, false, 3, 47, 3, 54, 1.0},
        {1, 0, 1, false, false, 0, 47, 2, 0, 1.0},
        {2, 0, 1, true, false, 2, 46, 4, 73, 1.0},
        {2, 2, 20, true, false, 3, 46, 8, 54, 1.0},
        {3, 0, 1, true, false, 2, 26, 0, 75, 1.0},
        {3, 2, 20, true, true, 3, 56, 0, 56, 1.0},
        {4, 0, 1, true, false, 0, 0, 0, 0, 0.7},
        {4, 1, 11, true, false, 0, 0, 0, 0, 0.6},
        {4, 2, 20, true, false, 0, 0, 0, 0, 0.5},
        {5, 0, 1, true, false, 2, 48, 6, 75, 1.0},
        {5, 1, 11, true, false, 2, 48, 10, 65, 1.0},
        {5, 2, 20, true, false, 3, 48, 10, 56, 1.0},
        {6, 0, 1, true, false, 2, 45, 2, 77, 1.0},
        {6, 2, 20, true, false, 3, 45, 3, 58, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pet " + std::to_string(c.pet) + " stage " + std::to_string(c.stage) + " level " +
                     std::to_string(c.level));
        // Each row writes the whole record and moves the use flag, so no row depends on the one
        // before it.
        setPet(c.pet, c.level, c.stage, petFullStamina(c.pet), c.owned ? 2 : 1);
        use(c.pet);
        // Asking for the ball number is enough to move the use from pet 1 to pet 4, so the row's
        // other columns can't be checked. Pet 1 is made owned and put back in use before the next
        // row.
        if (c.pet == 1 && !c.owned) {
            // An unowned pet 1 hands the use to guigui: no pet ball at all.
            EXPECT_EQ(PetImpl::haveBubNum(), 0);
            EXPECT_EQ(PetImpl::usingPet(), 4);
            use(1);
            petRecord(1)["state"] = 2;
            continue;
        }
        // Written for every row, also when off, so the setting of pet 3's second row doesn't leak
        // into the rows after it. That entry turns pet 3's colour from 26 to 56.
        infoStrength[std::to_string(strengthSeq.vRes1)]["x_active"] = c.vRes1 ? 1 : 0;
        EXPECT_EQ(PetImpl::getPetColor(c.pet), c.colour);
        EXPECT_EQ(PetImpl::haveBubNum(), c.balls);
        // Each of pets 1, 2, 5 and 6 has a scope function of its own. Pets 3 and 4 have none and
        // are compared with 0.
        int scope = c.pet == 1 ? PetImpl::bombScope() : c.pet == 2 ? PetImpl::dyeScope()
                  : c.pet == 5 ? PetImpl::iceScope() : c.pet == 6 ? PetImpl::fireScope() : 0;
        EXPECT_EQ(scope, c.scope);
        // Given a descent of 1.0, the answer is the factor itself. Only pet 4 slows it, to 0.7,
        // 0.6 and 0.5 by stage; the others return the value unchanged.
        EXPECT_DOUBLE_EQ(PetImpl::getLastSpeed(1.0), c.descent);
        // The counter is zeroed first, so the value checked comes from this call and a pet without
        // a cool-down has to leave it at 0.
        all_game_pet_skillCd_flag = true;
        all_game_pet_skill_cd = 0;
        infoAll.petMulNum = c.balls;
        PetImpl::petSkillCd();
        EXPECT_EQ(all_game_pet_skill_cd, c.coolDown);
    }
}

TEST_F(PetRulesTest, LevelUpTableOverLevelsOneToTwenty) {
    const int pet = 5, full = petFullStamina(pet);
    setPet(pet, 1, 0, 3);
    // The whole climb costs 9 × 88 + 488 + 9 × 99 + 688 = 2859, so gold never runs out and only
    // the rules decide each step.
    setInfoInt("x_gold", 100000);
    int stamina = 3;
    // From each level: the cost, then the record it leaves.
    for (int step = 0; step < 21; ++step) {
        int level = PetImpl::petLevel(pet);
        int stage = PetImpl::isUpgrade2(pet) ? 2 : PetImpl::isUpgrade1(pet) ? 1 : 0;
        int cost, nextLevel = level + 1, nextStage = stage;
        bool refill = false;
        if (level < 10) {
            cost = 88;
            refill = nextLevel == 10;
        } else if (level == 10) {
            // The first evolution also raises the level, from 10 to 11. The second one leaves it
            // at 20 and changes the stage alone.
            cost = 488, nextLevel = 11, nextStage = 1;
        } else if (level < 20) {
            cost = 99;
            refill = nextLevel == 20;
        } else {
            cost = 688, nextLevel = 20, nextStage = 2;
        }
        SCOPED_TRACE("from level " + std::to_string(level));
        EXPECT_EQ(PetImpl::topStepGold(pet), cost);
        EXPECT_EQ(PetImpl::isUpgradePot(pet), level == 10 || level == 20);
        // Set back to 3 before every step, because after a refill the stamina would stay full and
        // the next steps couldn't show that they leave it alone.
        petRecord(pet)["delege"] = stamina = 3;
        int gold = infoInt("x_gold");
        ASSERT_TRUE(PetImpl::updateTopLev(pet));
        EXPECT_EQ(infoInt("x_gold"), gold - cost);
        EXPECT_EQ(PetImpl::petLevel(pet), nextLevel);
        EXPECT_EQ(petRecord(pet)["upgrade"], nextStage);
        EXPECT_EQ(PetImpl::petStamina(pet), refill ? full : stamina) << "refills only on reaching 10 and 20";
        EXPECT_EQ(savedPet(pet)["level"], nextLevel) << "saved at once";
        EXPECT_EQ(saved()["x_gold"], gold - cost);
        // Only the second evolution gives stage 2, so the loop ends right after it, with the pet
        // at level 20.
        if (nextStage == 2) break;
    }
    EXPECT_TRUE(PetImpl::isClickUp1(pet));
    EXPECT_TRUE(PetImpl::isClickUp2(pet));
    // Level 20 at stage 2: nothing more to buy.
    int gold = infoInt("x_gold");
    // The table has no further step, so the update must refuse even though plenty of gold is left.
    EXPECT_EQ(PetImpl::nextTopStep(pet), PetImpl::TopStep::None);
    EXPECT_FALSE(PetImpl::updateTopLev(pet));
    EXPECT_EQ(infoInt("x_gold"), gold);
}

TEST_F(PetRulesTest, PricesWithExactlyTheGoldAndOneShort) {
    // One purchase per row: setup puts the record just before it, enough asks without spending,
    // act tries to buy, and changed tells whether the record moved.
    struct Case {
        const char* what;
        std::function<void()> setup;
        int price;
        std::function<bool()> enough;
        std::function<bool()> act;
        std::function<bool()> changed;
    };
    const Case cases[] = {
        {"level-up below 10", [] { setPet(6, 4, 0, 1); }, 88, [] { return PetImpl::isEnoughUpgradeGold(6); },
         [] { return PetImpl::updateTopLev(6); }, [] { return PetImpl::petLevel(6) == 5; }},
        {"level-up above 10", [] { setPet(6, 14, 1, 1); }, 99, [] { return PetImpl::isEnoughUpgradeGold(6); },
         [] { return PetImpl::updateTopLev(6); }, [] { return PetImpl::petLevel(6) == 15; }},
        {"first evolution", [] { setPet(6, 10, 0, 1); }, 488, [] { return PetImpl::isEnoughJingHuaGold(6); },
         [] { return PetImpl::updateTopLev(6); }, [] { return PetImpl::isUpgrade1(6); }},
        {"second evolution", [] { setPet(6, 20, 1, 1); }, 688, [] { return PetImpl::isEnoughJingHuaGold(6); },
         [] { return PetImpl::updateTopLev(6); }, [] { return PetImpl::isUpgrade2(6); }},
        {"baoci before area 3 is done", [] { petRecord(1)["state"] = 0; }, 1760,
         [] { return PetImpl::isEnoughGood(1); }, [] { return PetImpl::buyPetRecord(1); },
         [] { return PetImpl::isGetPet(1); }},
        {"baoci once available", [] { petRecord(1)["state"] = 1; }, 880, [] { return PetImpl::isEnoughGood(1); },
         [] { return PetImpl::buyPetRecord(1); }, [] { return PetImpl::isGetPet(1); }},
        {"momo before area 5 is done", [] { petRecord(2)["state"] = 0; }, 1960,
         [] { return PetImpl::isEnoughGood(2); }, [] { return PetImpl::buyPetRecord(2); },
         [] { return PetImpl::isGetPet(2) && PetImpl::petStamina(2) == petFullStamina(2); }},
        {"pet food", [] { setInfoInt("x_haveBeiKe", 0); }, 360, [] { return infoInt("x_gold") >= 360; },
         [] { return PetImpl::buyPetFood(); }, [] { return infoInt("x_haveBeiKe") == 5; }},
    };
    for (const Case& c : cases) {
        // One gold short must refuse and the exact price must succeed, which catches a comparison
        // that is off by one. For the level-up at 88, a purse of 87 stays at 87 and a purse of 88
        // ends at 0.
        for (int gold : {c.price - 1, c.price}) {
            SCOPED_TRACE(std::string(c.what) + " with " + std::to_string(gold));
            InfoGame::saveScoreFirst();
            // Replaces the record in memory, so a purchase made in the round before can't carry
            // over. The setup and the gold come after it and are saved together, which lets the
            // checks below compare both memory and file.
            infoSours = InfoGame::newRecord(kNow, "x");
            c.setup();
            setInfoInt("x_gold", gold);
            saveInfoSep();
            bool exact = gold == c.price;
            // Asked before the purchase, since a successful one leaves no gold and the answer
            // would turn false.
            EXPECT_EQ(c.enough(), exact);
            EXPECT_EQ(c.act(), exact);
            EXPECT_EQ(c.changed(), exact);
            EXPECT_EQ(infoInt("x_gold"), exact ? 0 : gold);
            EXPECT_EQ(saved()["x_gold"], exact ? 0 : gold);
        }
    }
}

TEST_F(PetRulesTest, FeedingAddsTwoCappedAtFullAndUsesOneFood) {
    setInfoInt("x_haveBeiKe", 3);
    // 7 + 2 would be 9, so the cap at 8 cuts the gain to one point. The feeding still uses a whole
    // piece of food: 3 becomes 2.
    setPet(3, 1, 0, 7);  // full 8
    ASSERT_FALSE(PetImpl::isNoFeed(3));
    ASSERT_TRUE(PetImpl::feedOnce(3));
    EXPECT_EQ(PetImpl::petStamina(3), 8);
    EXPECT_EQ(infoInt("x_haveBeiKe"), 2);
    EXPECT_EQ(savedPet(3)["delege"], 8);
    EXPECT_EQ(saved()["x_haveBeiKe"], 2);
    // At full: refused, nothing spent.
    EXPECT_TRUE(PetImpl::isNoFeed(3));
    EXPECT_FALSE(PetImpl::feedOnce(3));
    EXPECT_EQ(infoInt("x_haveBeiKe"), 2);
    // Above full (an edited record in memory) counts as full and is never lowered.
    petRecord(3)["delege"] = 12;
    EXPECT_TRUE(PetImpl::isNoFeed(3));
    EXPECT_FALSE(PetImpl::feedOnce(3));
    EXPECT_EQ(PetImpl::petStamina(3), 12);
    // Hungry with no food: refused.
    petRecord(3)["delege"] = 0;
    setInfoInt("x_haveBeiKe", 0);
    EXPECT_TRUE(PetImpl::isHungry(3));
    EXPECT_FALSE(PetImpl::isEnoughBk());
    EXPECT_FALSE(PetImpl::feedOnce(3));
    EXPECT_EQ(PetImpl::petStamina(3), 0);
}

TEST_F(PetRulesTest, PetsOneAndTwoBecomeAvailableWithTheirAreas) {
    // Sets only the area's mark in memory. The pets' states don't move until initActiveScenePet is
    // called.
    auto bossWon = [](int area) { areaRecord(area)["x_nineopen"] = 1; };
    // Running it with no area won must change nothing, so both pets stay locked.
    PetImpl::initActiveScenePet();
    EXPECT_TRUE(PetImpl::isUnlockPet(1));
    EXPECT_TRUE(PetImpl::isUnlockPet(2));
    bossWon(1), bossWon(2), bossWon(3);
    PetImpl::initActiveScenePet();
    // Being available is not the same as being owned: pet 1 now has state 1, so it is shown as
    // obtainable while isGetPet is still false.
    EXPECT_TRUE(PetImpl::showPetLightOrDark(1));
    EXPECT_FALSE(PetImpl::isGetPet(1));
    EXPECT_TRUE(PetImpl::isUnlockPet(2));
    EXPECT_EQ(savedPet(1)["state"], 1);
    bossWon(4);
    PetImpl::initActiveScenePet();
    EXPECT_TRUE(PetImpl::isUnlockPet(2)) << "area 4 is not momo's area";
    bossWon(5);
    PetImpl::initActiveScenePet();
    EXPECT_EQ(savedPet(2)["state"], 1);
    // An owned pet never goes back.
    petRecord(1)["state"] = 2;
    PetImpl::initActiveScenePet();
    EXPECT_TRUE(PetImpl::isGetPet(1));
}

TEST_F(PetRulesTest, PredicatesReadBadPetNumbersAsFalse) {
    // 0 and 7 lie just outside the valid pets 1 to 6. The calls that would spend or change
    // something are held to the same rule as the questions: they return false and do nothing.
    for (int pet : {0, 7, -1, 1000}) {
        EXPECT_FALSE(PetImpl::isGetPet(pet)) << pet;
        EXPECT_FALSE(PetImpl::showPetLightOrDark(pet)) << pet;
        EXPECT_FALSE(PetImpl::isUnlockPet(pet)) << pet;
        EXPECT_FALSE(PetImpl::isUpgrade0(pet)) << pet;
        EXPECT_FALSE(PetImpl::isNoFeed(pet)) << pet;
        EXPECT_FALSE(PetImpl::isEnoughGood(pet)) << pet;
        EXPECT_FALSE(PetImpl::isEnoughUpgradeGold(pet)) << pet;
        EXPECT_FALSE(PetImpl::updateTopLev(pet)) << pet;
        EXPECT_FALSE(PetImpl::feedOnce(pet)) << pet;
        EXPECT_FALSE(PetImpl::buyPetRecord(pet)) << pet;
    }
    // Record 1 (what a clamped index would have hit) is untouched.
    EXPECT_EQ(petRecord(1)["state"], 0);
}

// Old records are made by editing the saved text, so they pass through the real loader. Array
// indexes 4, 5 and 2 are pets 5, 6 and 3.
TEST_F(PetRulesTest, LoaderMigratesOldLevelUpsAndKeepsStaminaInRange) {
    json r = saved();
    // Written by the older level-up: past 10 with no evolution.
    r["petInfos"][4] = {{"state", 2}, {"use", 1}, {"level", 14}, {"upgrade", 0}, {"clickUp1", 0},
                        {"clickUp2", 0}, {"delege", 25}};
    r["petInfos"][5] = {{"state", 2}, {"use", 0}, {"level", 20}, {"upgrade", 0}, {"clickUp1", 0},
                        {"clickUp2", 0}, {"delege", -3}};
    // A sound record at level 10 before its evolution stays as it is.
    r["petInfos"][2] = {{"state", 2}, {"use", 0}, {"level", 10}, {"upgrade", 0}, {"clickUp1", 0},
                        {"clickUp2", 0}, {"delege", 4}};
    write("info.txt", r.dump());
    // With a file already there, this call reads it instead of starting a new save, and the
    // records are put right on the way in.
    InfoGame::saveScoreFirst();
    EXPECT_EQ(petRecord(5)["level"], 14) << "the level paid for is kept";
    EXPECT_EQ(petRecord(5)["upgrade"], 1);
    EXPECT_EQ(petRecord(5)["clickUp1"], 1);
    // 25 is brought down to pet 5's full stamina, while pet 6's -3 is raised to 0 below.
    EXPECT_EQ(petRecord(5)["delege"], petFullStamina(5));
    EXPECT_EQ(PetImpl::nextTopStep(5), PetImpl::TopStep::LevelUp);
    EXPECT_EQ(PetImpl::topStepGold(5), 99);
    // Level 20 without an evolution becomes stage 1, not stage 2. The first evolution is given
    // because the level is past it, and the second is still to be bought.
    EXPECT_EQ(petRecord(6)["upgrade"], 1);
    EXPECT_EQ(petRecord(6)["delege"], 0);
    EXPECT_EQ(PetImpl::nextTopStep(6), PetImpl::TopStep::Evolve2) << "level 20 can still take its evolution";
    EXPECT_EQ(petRecord(3)["upgrade"], 0);
    EXPECT_EQ(petRecord(3)["clickUp1"], 0);
    EXPECT_EQ(PetImpl::nextTopStep(3), PetImpl::TopStep::Evolve1);
}

TEST_F(PetRulesTest, DumpListsEveryPetTheOneInUseAndTheFood) {
    use(5);
    setInfoInt("x_haveBeiKe", 9);
    json d = PetSys::petsDump();
    ASSERT_EQ(d["pets"].size(), 6u);
    EXPECT_EQ(d["pets"][4]["name"], "qibing");
    EXPECT_EQ(d["pets"][4]["state"], 2);
    // A new save gives pet 5 its full stamina of 10; pet 1 on the same save has state 0, so it is
    // listed as not available.
    EXPECT_EQ(d["pets"][4]["stamina"], 10);
    EXPECT_EQ(d["pets"][0]["available"], false);
    EXPECT_EQ(d["inUse"], 5);
    EXPECT_EQ(d["x_haveBeiKe"], 9);
}

}  // namespace
