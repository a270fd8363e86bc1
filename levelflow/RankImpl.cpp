/*
 * Draws five ranked places, each a badge, a head, a name picture and a score, at points taken from
 * the calling screen's own table. InfoScore::rankList supplies the order and marks which place is
 * the player's. The nodes get numbered names under the parent, by which a caller can find and
 * restyle them afterwards.
 */
#include "levelflow/RankImpl.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include "foundation/InfoScore.h"
#include "foundation/Util.h"

namespace game::RankImpl {

namespace {

// A name other than the three tested, "sep" included, gets the level-start panel's table.
const PointTable& positionsOf(const std::string& screen) {
    if (screen == "pause") return pausePromptUI;
    if (screen == "suc") return sucPromptUI;
    if (screen == "fail") return failPromptUI;
    return playSepUI;
}

// The art pictures show at this size on every screen; the panel enlarges
// badges and heads by its own scales.
constexpr float kBase = 0.45f;

}  // namespace

void sort_sepLev_rank(long long score, const std::string& screen, const engine::NodePtr& parent) {
    if (!parent) return;
    const PointTable& ui = positionsOf(screen);
    bool sep = screen == "sep";
    // scaleProp and scaleHead are read just for "sep"; the other screens keep 0.45 for both.
    float badgeScale = kBase * (sep ? static_cast<float>(ui.num("scaleProp")) : 1.f);
    float headScale = kBase * (sep ? static_cast<float>(ui.num("scaleHead")) : 1.f);
    auto places = InfoScore::rankList(getRetryLevByCurLevNum(), score);
    int rivalRank = 0;
    // The loop reads places[0] to places[4], so rankList has to return at least five entries.
    for (int j = 1; j <= 5; ++j) {
        const RankPlace& place = places[j - 1];
        std::string i = std::to_string(j);
        Point r = ui["rank" + i], h = ui["head" + i], nm = ui["name" + i], sc = ui["bScore" + i];
        auto badge = engine::Sprite::create(REPATHLT + "st_" + i + ".png");
        badge->setPosition(static_cast<float>(r.x), static_cast<float>(r.y));
        badge->setColor({255, 255, 0});
        badge->setScale(badgeScale);
        badge->setName("rank" + i);
        parent->addChild(badge, 2);
        auto head = engine::Sprite::create(REPATH + (place.isPlayer ? std::string("fish_1.png") : "hb_" + i + ".png"));
        head->setPosition(static_cast<float>(h.x), static_cast<float>(h.y));
        head->setScale(headScale);
        head->setName("head" + i);
        parent->addChild(head, 2);
        // Counts rivals alone, so the player's place uses up no name picture: with the player
        // third, places 1, 2, 4 and 5 show name_1 to name_4.
        if (!place.isPlayer) ++rivalRank;
        auto name = engine::Sprite::create(REPATHLT + (place.isPlayer ? std::string("you.png")
                                                                       : "name_" + std::to_string(rivalRank) + ".png"));
        name->setPosition(static_cast<float>(nm.x), static_cast<float>(nm.y));
        name->setScale(kBase * 1.2f);
        name->setName(place.isPlayer ? "you" : "name" + std::to_string(rivalRank));
        // The level-start panel's paper is light: its white names and scores read in ink.
        if (sep && !place.isPlayer) name->setColor({60, 100, 160});
        parent->addChild(name, 2);
        auto label = engine::Label::create(std::to_string(place.score), letter_ttf, 20);
        label->setAnchorPoint({0.f, 0.5f});
        label->setPosition(static_cast<float>(sc.x), static_cast<float>(sc.y));
        // The success, failure and pause screens recolour these labels by the names "score1" to
        // "score5", so the pattern must stay.
        label->setName("score" + i);
        if (sep) label->setColor(place.isPlayer ? engine::Color3{230, 110, 20} : engine::Color3{60, 100, 160});
        parent->addChild(label, 2);
    }
}

}  // namespace game::RankImpl
