// The pet balls as a player gets them: the pet in use at an evolution stage,
// its ball loaded by the play screen's pet button and shot on a small board.
// The bomb and fire balls blast rings of their pet's size, the dye ball
// recolours only up to its reach and the ice ball freezes the board for its
// pet's seconds.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "extras/PetBall.h"
#include "extras/PetImpl.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoRes.h"
#include "foundation/InfoStre.h"
#include "timers_fixture.h"

using namespace game;

namespace {

int occupied() {
    int n = 0;
    for (int i = 1; i <= sours.size(); ++i) n += sours.peek(i) != nullptr;
    return n;
}

// Screen height of a cell's centre.
double cellHeight(int idx) { return startY - hexOf(idx).row * bub_height; }

}  // namespace

class PetBallsTest : public LevelTimersTest {
protected:
    // The owned pet in use at an evolution stage, at a level that stage
    // allows, with full stamina; saved, as the pet screen leaves it.
    static void usePet(int pet, int stage) {
        for (int p = 1; p <= InfoPet::petCount; ++p) petRecord(p)["use"] = 0;
        auto& r = petRecord(pet);
        r["state"] = petState.get;
        r["use"] = 1;
        r["upgrade"] = stage;
        r["level"] = stage == 0 ? 3 : stage == 1 ? 12 : 20;
        r["clickUp1"] = stage >= 1 ? 1 : 0;
        r["clickUp2"] = stage >= 2 ? 1 : 0;
        r["delege"] = InfoPet::petInfos(pet)->delege;
        saveInfoSep();
    }

    // The pet button once the skill cool-down has run out; the ball jumps
    // onto the launcher.
    void loadPetBall(int pet) {
        all_game_pet_skillCd_flag = false;
        auto menu = twoLayer ? twoLayer->getChildByTag(tagNums.twoLayer.petMenu) : nullptr;
        ASSERT_TRUE(menu && !menu->getChildren().empty()) << "no pet button";
        auto item = std::dynamic_pointer_cast<engine::MenuItem>(menu->getChildren().front());
        ASSERT_TRUE(item);
        item->activate();
        ASSERT_EQ(bub1, PetImpl::getPetColor(pet));
        run(0.3);
    }

    // The screen point of a cell's centre.
    static engine::Vec2 cellOnScreen(int row, int col) {
        Point p = new_XY(row, col);
        return {static_cast<float>(p.x), static_cast<float>(p.y - (gStartY - startY))};
    }
};

// Blast counts below or in the bottom row of a full board, where no bubble
// is left hanging: each ring k adds the 3k - 1 cells above a landing cell
// below the board, the 3k + 1 cells above and beside a cell in the bottom row.
TEST_F(PetBallsTest, BombAndFireBallsBlastTheRingsOfTheirPetsStage) {
    struct Case {
        int pet, stage, gone;
    };
    const Case cases[] = {
        {1, 0, 1 + 2 + 5},      // scope 2: blast size 3, two rings
        {1, 1, 1 + 2 + 5 + 8},  // scope 3: blast size 4, three rings
        {1, 2, 1 + 2 + 5 + 8},
        {6, 0, 1 + 4 + 7},
        {6, 2, 1 + 4 + 7 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pet " + std::to_string(c.pet) + " stage " + std::to_string(c.stage));
        usePet(c.pet, c.stage);
        play(board(6));
        loadPetBall(c.pet);
        const int before = occupied();
        if (c.pet == 1) {
            shoot(90);  // lands in row 7 under the middle of the board
            ASSERT_TRUE(untilSettled());
            EXPECT_EQ(before + 1 - occupied(), c.gone) << "the bomb's own bubble and its rings";
        } else {
            const int target = cellIndex(6, 5);
            touchAt(cellOnScreen(6, 5));
            ASSERT_TRUE(isfireBubble);
            ASSERT_TRUE(untilSettled());
            EXPECT_EQ(cellCode(target), 0) << "the blast is centred on the touched cell";
            EXPECT_EQ(before - occupied(), c.gone);
        }
        EXPECT_FALSE(all_lev_fail_flag);
    }
}

TEST_F(PetBallsTest, DyeBallRecoloursOnlyWithinItsRowsOfReach) {
    const double contact = std::sqrt(tBallDis);
    for (int stage : {0, 1, 2}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        usePet(2, stage);
        play(board(14));
        loadPetBall(2);
        isIceFlag = false;  // the board holds still, so heights at the shot are heights now
        const double reach = PetImpl::dyeScope() * bub_height + linePot.b;
        ASSERT_LT(reach + contact, startY - bub_height * 1.5) << "the ceiling is not what stops the ball";
        ASSERT_LT(cellHeight(sours.size()), reach - bub_height) << "the board reaches below the reach";
        // Held, so that a dyed bubble can never share a pointer with the one it replaced.
        std::vector<BubblePtr> was(static_cast<size_t>(sours.size()) + 1);
        for (int i = 1; i <= sours.size(); ++i) was[static_cast<size_t>(i)] = sours.at(i);
        shoot(90);
        ASSERT_TRUE(untilSettled());
        double highest = 0;
        int dyed = 0;
        for (int i = 1; i <= sours.size(); ++i) {
            BubblePtr now = sours.at(i);
            if (!now || now == was[static_cast<size_t>(i)]) continue;
            ++dyed;
            EXPECT_EQ(now->bubColor, infoAll.dyeBaseBub) << "cell " << i;
            highest = std::max(highest, cellHeight(i));
        }
        EXPECT_GE(dyed, stage == 0 ? 3 : 6);
        EXPECT_LE(highest, reach + contact) << "nothing past the reach";
        EXPECT_GT(highest, reach - bub_height) << "the ball goes as far as its reach";
        EXPECT_EQ(occupied(), 14 * 9) << "a dye removes nothing";
    }
}

TEST_F(PetBallsTest, IceBallFreezesForItsPetsSecondsWhateverTheIceUpgrade) {
    loadStreFirst();
    struct Case {
        int stage;
        bool iceUpgrade;
        double seconds;
    };
    for (const Case& c : {Case{0, false, 6}, Case{0, true, 6}, Case{1, false, 10}, Case{2, true, 10}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.iceUpgrade ? " with" : " without") + " the upgrade");
        if (c.iceUpgrade && !isStrength(strengthSeq.iceTime)) updateStre(strengthSeq.iceTime);
        usePet(5, c.stage);
        play(board(4));
        loadPetBall(5);
        shoot(90);
        double flight = 0;
        while (isIceFlag && flight < 3) {
            stepBy(0.01);
            flight += 0.01;
        }
        ASSERT_FALSE(isIceFlag) << "the ball reached the board";
        EXPECT_FALSE(isPetIceFlag) << "a pet freeze";
        const double top = startY;
        stepBy(c.seconds - 0.05);
        EXPECT_FALSE(isIceFlag) << "still frozen just before its time";
        EXPECT_DOUBLE_EQ(startY, top) << "and the board has not moved";
        stepBy(0.1);
        EXPECT_TRUE(isIceFlag) << "running again just after";
        EXPECT_TRUE(isPetIceFlag);
    }
}

// The 2 s lock after loading a pet ball ends by a play timer, which dies with
// its level: a level restarted within it must not keep the next level's pet
// button refusing.
TEST_F(PetBallsTest, ALevelLeftWithinThePetBallLockLeavesTheNextLevelsButtonWorking) {
    usePet(1, 0);
    play(board(6));
    loadPetBall(1);
    play(board(6));
    loadPetBall(1);
}
