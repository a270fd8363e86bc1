#include "extras/PetBall.h"

#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "extras/PetImpl.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoPet.h"
#include "foundation/InfoStre.h"
#include "foundation/Util.h"

namespace game {

namespace PetImpl {

int getPetColor(int pet) {
    const PetInfo* info = InfoPet::petInfos(pet);
    if (!info) return 0;
    if (info->ename == petConst.cwName) return isStrength(strengthSeq.vRes1) ? 56 : 26;
    if (info->ename == petConst.ggName) return 0;
    return info->color;
}

int getPetSeqByName(std::string_view ename) { return InfoPet::petSeq(ename); }

}  // namespace PetImpl

namespace PopImpl {

void petFeedTop(const engine::LayerPtr& layer) {
    if (!layer) return;
    constexpr const char* kName = "petFeedTop";
    for (const auto& c : layer->getChildren())
        if (c && c->getName() == kName) return;
    Util::pauseBub();
    hpBuyFlag = false;
    auto pop = engine::LayerColor::create({0, 0, 30, 160});
    pop->setName(kName);
    int pet = PetImpl::usingPet();
    const auto& rec = petRecord(pet);
    auto stamina = rec.find("delege");
    auto text = engine::Label::create(
        "体力 " + std::to_string(stamina != rec.end() && stamina->is_number() ? stamina->get<int>() : 0),
        letter_ttf_sz, 26);
    text->setPosition(240.f, 420.f);
    pop->addChild(text);
    std::weak_ptr<engine::Node> weak = pop;
    auto close = engine::MenuItemImage::create(REPATHAN + "an_close1.png", REPATHAN + "an_close2.png",
                                               [weak](engine::MenuItem&) {
                                                   auto p = weak.lock();
                                                   if (!p || !p->getParent()) return;
                                                   p->removeFromParent();
                                                   waveFlag = true;
                                                   isTwoLayer = true;
                                                   hpBuyFlag = true;
                                                   resumeBub();
                                               });
    close->setName("petFeedClose");
    close->setPosition(380.f, 520.f);
    pop->addChild(engine::Menu::create({close}));
    layer->addChild(pop, 45);
}

}  // namespace PopImpl

}  // namespace game
