// Where the play screen puts its HUD and the ledge the board hangs from: no
// label or button over a cell the player can still aim at, the waiting bubble
// clear of the pet, the top line at the ceiling, the boss pips on it.
#include <algorithm>
#include <cmath>

#include "board/Removal.h"
#include "specials/BossImpl.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "extras/PetImpl.h"
#include "foundation/Bridge.h"
#include "foundation/Host.h"
#include "foundation/InfoBoss.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoRes.h"
#include "specials/PlayEffects.h"
#include "play_fixture.h"

using namespace game;

namespace {

// Corners in world coordinates with y growing upwards, so y1 is the top edge. The checks rely on
// x0 <= x1 and y0 <= y1, which worldBox ensures.
struct Box {
    float x0, y0, x1, y1;
};

// Maps two opposite corners of the node's content through its parents' transforms. A negative
// scale can swap them, so min and max put them back in order.
Box worldBox(const engine::Node& n) {
    engine::Size s = n.getContentSize();
    engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Every visible label and button of the HUD, with a name to report.
void collect(const engine::NodePtr& n, std::vector<std::pair<std::string, Box>>& out) {
    // Returning here skips the children too, so a button inside a hidden panel is not reported
    // even if its own flag says visible.
    if (!n || !n->isVisible()) return;
    std::string type = n->typeName();
    if (type == "Label" || type == "LabelBMFont" || type == "MenuItemImage" || type == "MenuItem") {
        std::string what = n->getName().empty() ? type : n->getName();
        if (auto l = std::dynamic_pointer_cast<engine::Label>(n)) what += " '" + l->getString() + "'";
        out.push_back({what, worldBox(*n)});
    }
    for (const auto& c : n->getChildren()) collect(c, out);
}

// Gap from a point to the nearest edge of the box. On each axis the 0.0 wins while the point lies
// within the box's span: for a box from 100 to 140, x = 90 gives 10 and x = 120 gives 0. A point
// inside therefore yields 0 and fails any "greater than the radius" check.
double distanceToBox(double x, double y, const Box& b) {
    double dx = std::max({b.x0 - x, 0.0, x - b.x1}), dy = std::max({b.y0 - y, 0.0, y - b.y1});
    return std::hypot(dx, dy);
}

struct Tallies : HostApi {
    std::vector<std::string> ids;
    void hostCommand(int) override {}
    void testTallySelfEvent(const std::string& id) override { ids.push_back(id); }
    void testAndroidActiveCount(int) override {}
    int getAdsServerConfig() override { return 0; }
    void showAdsWithScene(const std::string&) override {}
};

// Level text with nine cells a row and the colours 1 to 4 in turn. Nine is not a multiple of four,
// so row 1 starts with 1 and row 2 with 2. Every code is a single digit; the boss test counts
// characters on that basis.
std::string rows(int lines) {
    std::string balls;
    for (int i = 0; i < lines * 9; ++i) {
        if (i) balls += ',';
        balls += std::to_string(1 + i % 4);
    }
    return R"({"levballs":{"lines":)" + std::to_string(lines) + R"(,"oneline":9,"balls":[)" + balls + "]}}";
}

}  // namespace

class PlayHud : public PlayTest {
protected:
    // Every button of the HUD unlocked: wave, steel charge and an owned pet.
    void unlockEverything() {
        setInfoInt("x_fresh_wavesBall", 1);
        setInfoInt("x_fresh_steelBall", 1);
        setInfoInt("x_gold", 99999);
        // State 2 together with use 1 makes pet 1 both owned and in use.
        petRecord(1)["state"] = 2;
        petRecord(1)["use"] = 1;
        saveInfoSep();
    }
};

TEST_F(PlayHud, NoLabelOrButtonCoversACellAboveTheFailLine) {
    unlockEverything();
    useLevelText(50, rows(12));
    open(50);
    ASSERT_TRUE(untilReady());
    // Put a six-figure score on the plate before the boxes are collected, so that the wide text is
    // what gets measured.
    mainScorePic(123456);
    std::vector<std::pair<std::string, Box>> items;
    collect(twoLayer, items);
    // Without a minimum count, an empty list would let the loop below pass with nothing checked.
    ASSERT_GE(items.size(), 8u) << "counters and buttons are on the HUD";
    // A cell is still in play down to the fail line; its lower edge is half a row below.
    const double lowestCellEdge = linePot.lastFail - bub_height / 2;
    for (const auto& [what, b] : items) {
        // The pet's button point comes with the pet rules, not with the HUD layout.
        if (what == "petButton") continue;
        // The top edge of the item is what could reach into the board. Half a point of slack here
        // and at the sides absorbs rounding.
        EXPECT_LE(b.y1, lowestCellEdge + 0.5) << what << " reaches up to " << b.y1;
        EXPECT_GE(b.x0, -0.5) << what;
        EXPECT_LE(b.x1, 480.5) << what;
    }
    // The counters stay clear of each other's buttons: the largest score fits its plate.
    Box plate{}, pause{};
    for (const auto& [what, b] : items) {
        if (what == "pauseButton") pause = b;
    }
    // The score label is found by identity, because the names made by collect contain the text
    // shown.
    for (const auto& c : twoLayer->getChildren())
        if (c && mainScoreLabel_two && c.get() == mainScoreLabel_two.get()) plate = worldBox(*c);
    EXPECT_LT(plate.x1, pause.x0) << "a six-figure score ends before the pause button";
}

TEST_F(PlayHud, TheWaitingBubbleIsClearOfThePetAndItsButton) {
    unlockEverything();
    useLevelText(50, rows(6));
    open(50);
    ASSERT_TRUE(untilReady());
    // Radius of the waiting bubble as drawn, scale included.
    const double r = bub_width / 2 * bubScale, wx = readypos.x, wy = readypos.y;
    int seen = 0;
    // The pet's picture can stand under either tag. Counting the hits proves that exactly one was
    // there and was measured.
    for (int tag : {tagNums.twoLayer.petFhAni, tagNums.twoLayer.petAniHaveEvy}) {
        auto pet = twoLayer->getChildByTag(tag);
        if (!pet) continue;
        ++seen;
        EXPECT_GT(distanceToBox(wx, wy, worldBox(*pet)), r) << "the pet's picture reaches the waiting bubble";
    }
    EXPECT_EQ(seen, 1) << "the owned pet stands on the HUD";
    // The pet's pedestal belongs to the frame, which is drawn above the bubble.
    int pedestals = 0;
    // The pedestal is a grandchild of the HUD layer, so the search goes one level below the
    // layer's own children.
    for (const auto& frame : twoLayer->getChildren())
        for (const auto& c : frame->getChildren())
            if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c); s && s->getFileName().find("pet_bj.png") != std::string::npos) {
                ++pedestals;
                EXPECT_GT(distanceToBox(wx, wy, worldBox(*s)), r) << "the pedestal covers the waiting bubble";
            }
    EXPECT_EQ(pedestals, 1);
    auto menu = twoLayer->getChildByTag(tagNums.twoLayer.petMenu);
    ASSERT_TRUE(menu);
    ASSERT_FALSE(menu->getChildren().empty());
    Box b = worldBox(*menu->getChildren().front());
    // The button is round: its disc must stay off the bubble.
    double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2, br = (b.x1 - b.x0) / 2;
    // Two discs are apart when their centres are further away than both radii together: radii of
    // 30 and 20 need more than 50. The corners of the button's box are empty and do not count.
    EXPECT_GT(std::hypot(cx - wx, cy - wy), br + r);
}

TEST_F(PlayHud, TheTopLineHangsAtTheCeilingAndMovesWithTheBoard) {
    auto tallies = std::make_shared<Tallies>();
    setHostApi(tallies);
    struct Case {
        int area, place;
        const char* picture;
        double aboveCeiling;
    };
    const Case cases[] = {{2, 1, "topLine.png", 7}, {1, areaLevels(1).shown, "topLine1.png", 24.5}};
    for (const Case& c : cases) {
        useLevelText(50, rows(8));
        open(50, c.area, c.place);
        auto line = std::dynamic_pointer_cast<engine::Sprite>(shootLayer->getChildByTag(tagNums.shootLayer.tLine));
        ASSERT_TRUE(line) << c.picture;
        // The two names cannot be confused: "topLine.png" is not a part of "topLine1.png".
        EXPECT_NE(line->getFileName().find(c.picture), std::string::npos) << line->getFileName();
        // Row 1's cell centre lies half a row under the ceiling.
        double ceiling = new_XY(1, 1).y + bub_height / 2;
        // Both heights are in the board layer's own coordinates, so the check holds without
        // waiting for the board to rise.
        EXPECT_NEAR(line->getPositionY(), ceiling + c.aboveCeiling, 1e-3);
        EXPECT_EQ(line->getParent(), shootLayer.get()) << "it moves with the board";
        // Take the level off the stack so the next case does not open on top of it.
        engine::Director::instance().popScene();
    }
    // One tally for each of the two openings, whatever the area and place.
    EXPECT_EQ(std::count(tallies->ids.begin(), tallies->ids.end(), "lev50"), 2);
    setHostApi(nullptr);
}

TEST_F(PlayHud, BossPipsOnTheTopLineEmptyOneByOneAsTheBossIsHit) {
    std::string balls(rows(6));
    // A boss in the middle of row 1.
    balls.replace(balls.find("balls\":[") + 8 + 8, 1, "101");
    useLevelText(50, balls);
    const int place = areaLevels(1).shown;
    open(50, 1, place);
    auto line = shootLayer->getChildByTag(tagNums.shootLayer.tLine);
    ASSERT_TRUE(line);
    // Reads the frame names afresh at each call, in child order, so the lists from before and
    // after the hit can be compared place by place.
    auto pips = [&] {
        std::vector<std::string> out;
        for (const auto& c : line->getChildren())
            for (const auto& p : c->getChildren())
                if (auto s = std::dynamic_pointer_cast<engine::Sprite>(p)) out.push_back(s->getFrameName());
        return out;
    };
    const int hp = InfoBoss::bossOfArea(1).bossHp;
    // With two pieces or more, front and back are different pips, so one can change while the
    // other stays.
    ASSERT_GE(hp, 2);
    std::vector<std::string> full = pips();
    ASSERT_EQ(static_cast<int>(full.size()), hp);
    EXPECT_EQ(full.front(), "boss_hp_1.png");
    EXPECT_EQ(full.back(), "boss_hp_5.png");
    EXPECT_TRUE(bossBarGo) << "the charge bar stands on the boss ledge";
    int boss = 0;
    // Cells are numbered from 1, which leaves 0 free to mean that no boss was found.
    for (int i = 1; i <= 9; ++i)
        if (cellCode(i) == 101) boss = i;
    ASSERT_GT(boss, 0);
    bossEntry(boss);
    std::vector<std::string> hit = pips();
    // A hit changes a pip's frame and does not remove the pip, so the count stays at the boss's
    // full strength.
    ASSERT_EQ(static_cast<int>(hit.size()), hp);
    EXPECT_EQ(hit.front(), "boss_hp_2.png") << "the first piece empties first";
    EXPECT_EQ(hit.back(), "boss_hp_5.png");
}

namespace {

// Looks at direct children only and keeps their order, so the label added last is expected at the
// back.
std::vector<std::shared_ptr<engine::LabelBMFont>> figuresIn(const engine::NodePtr& layer, const std::string& font) {
    std::vector<std::shared_ptr<engine::LabelBMFont>> out;
    for (const auto& c : layer->getChildren())
        if (auto l = std::dynamic_pointer_cast<engine::LabelBMFont>(c); l && l->getFntFile().find(font) != std::string::npos)
            out.push_back(l);
    return out;
}

int framesIn(const engine::NodePtr& layer, const std::string& frame) {
    int n = 0;
    for (const auto& c : layer->getChildren())
        if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c); s && s->getFrameName() == frame) ++n;
    return n;
}

}  // namespace

TEST_F(PlayHud, FloatingPointsPopInTheGoldFontAndSettle) {
    useLevelText(50, rows(6));
    open(50);
    ASSERT_TRUE(untilReady());
    // The HUD may already hold labels in this font, so the test looks for one more, not for
    // exactly one.
    const size_t before = figuresIn(twoLayer, "zt_gold.fnt").size();
    scoreAway(200, 400, 300, 1.f);
    auto figures = figuresIn(twoLayer, "zt_gold.fnt");
    ASSERT_EQ(figures.size(), before + 1);
    auto l = figures.back();
    EXPECT_EQ(l->getString(), "300");
    EXPECT_NEAR(l->getScaleX(), 0.3f, 1e-3);
    const float x0 = l->getPositionX(), y0 = l->getPositionY();
    // The times add up: largest near 0.3 s, back to normal size near 0.5 s, faded out by 1.7 s.
    run(0.3);
    EXPECT_NEAR(l->getScaleX(), 1.5f, 0.08f);
    run(0.2);
    EXPECT_NEAR(l->getScaleX(), 1.f, 0.08f);
    EXPECT_TRUE(l->getPositionX() != x0 || l->getPositionY() != y0) << "the label wobbles";
    run(1.2);
    EXPECT_EQ(l->getOpacity(), 0) << "faded, though kept until the next launch sweeps it";
    EXPECT_TRUE(l->getParent());
}

// A popped group of five with the score prop on shows its "+" figures on the
// board and the praise banner; a blast of four shows the banner too.
TEST_F(PlayHud, AGroupAndABlastShowPraiseAndTheScorePropFigures) {
    useLevelText(50, rows(6));
    open(50);
    ASSERT_TRUE(untilReady());
    scoreAddFlag = true;
    seqTable.clear();
    for (int i = 1; i <= 5; ++i) seqTable.push_back(sours.at(i));
    seqDelSchedule();
    // The group is removed over several ticks. The limit of 600 steps, ten seconds of play, keeps
    // a stuck removal from hanging the test.
    for (int t = 0; t < 600 && !seqTable.empty(); ++t) engine::Director::instance().step(1.f / 60);
    ASSERT_TRUE(seqTable.empty());
    scoreAddFlag = false;
    auto plus = figuresIn(shootLayer, "sz3.fnt");
    ASSERT_EQ(plus.size(), 1u) << "the score prop's figures move with the board";
    EXPECT_EQ(plus.front()->getString(), '+' + std::to_string(5 * speNums.addScore));
    EXPECT_EQ(framesIn(twoLayer, "link1.png"), 1) << "praise for a group of five";

    seqTable.clear();
    // Row 2 is untouched by the first group, so these cells still hold bubbles.
    for (int i = 10; i <= 13; ++i) seqTable.push_back(sours.at(i));
    seqImpl();
    // The counts are running totals: the first banner is still on the layer, so the blast brings
    // the number to 2, and three bubbles must leave it there.
    EXPECT_EQ(framesIn(twoLayer, "link1.png"), 2) << "praise for a blast of four";
    seqTable.clear();
    for (int i = 14; i <= 16; ++i) seqTable.push_back(sours.at(i));
    seqImpl();
    EXPECT_EQ(framesIn(twoLayer, "link1.png"), 2) << "no praise for three";
}
