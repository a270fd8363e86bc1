/*
 * Lets one ugly bubble add a bubble to the board. All tests that answer 0 come before the first
 * change, so a refused spit leaves no trace. The new bubble owns its cell at once, while its
 * picture needs 0.4 s to get there.
 */
#include "specials/UglyImpl.h"

#include "board/BoardScan.h"
#include "board/GameLayer.h"
#include "board/LevelFile.h"
#include "engine/Actions.h"
#include "foundation/Audio.h"
#include "foundation/InfoLevs.h"
#include "specials/DoorImpl.h"
#include "specials/PlayEffects.h"
#include "specials/PlayHold.h"

namespace game::SpecialImpl {

int uglyBall() {
    BubblePtr ugly = GameImpl::search_uglyBubs();
    if (!ugly) return 0;
    // One row back from the found cell. With colNum 10, a last cell of 10 gives 0 and no spit.
    const int start = searchLastNotZero_Pot() - colNum;
    if (start <= 0) return 0;
    std::vector<int> cands = DoorImpl::candidatesInView(start);
    if (cands.size() < 3) return 0;
    int tries = 0;
    const int target = DoorImpl::pickEmptyBeside(cands, 0, tries);
    if (target < 1 || !DoorImpl::cellFree(target) || !ugly->node || !ugly->node->getParent()) return 0;

    // The two factors multiply to 1, so the bubble returns to whatever scale it had.
    ugly->node->runAction(engine::sequence({engine::scaleBy(0.15f, 1.5f), engine::scaleBy(0.1f, 1.f / 1.5f)}));
    BubblePtr spit = GameImpl::getBub(GameImpl::genRanBub(), target);
    sours.set(target, spit);
    attachBubSprite(spit, {ugly->node->getPositionX(), ugly->node->getPositionY()});
    const Hex h = DoorImpl::getHexagonDoor(target);
    const Point to = DoorImpl::getDoorXY(h.col, h.row);
    if (spit->node) {
        auto fly = engine::moveTo(0.4f, {static_cast<float>(to.x), static_cast<float>(to.y)});
        // The tag makes movingIntoCell true, so the wobble of the same shot leaves this flight
        // alone.
        fly->setTag(kIntoCellActionTag);
        spit->node->runAction(fly);
    }
    soundBossSep();
    // Copied now, since the bubble may have changed or gone when the burst plays.
    const int colour = spit->bubColor;
    playDelay(0.4f, [to, colour] { particleEffect(to.x, to.y, colour); }, "uglySepDropEffect");
    return target;
}

}  // namespace game::SpecialImpl
