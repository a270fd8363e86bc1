/*
 * Decides whether a bubble colour still needs its introduction and shows that card over the board.
 * Asking and showing are separate steps: isNeedIntro marks the colour as seen when it answers
 * true, and introBubPop then builds the card without testing the flag again. Play stays held from
 * the building of the card until its OK button runs.
 */
#include "specials/IntroCards.h"

#include <algorithm>
#include <string>

#include "board/GameLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "foundation/Audio.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoIntro.h"
#include "foundation/Util.h"

namespace game {

namespace {
constexpr const char* kCardName = "introBubCard";
}

bool isNeedIntro(int color) {
    const auto& codes = InfoIntro::newBubbleCodes();
    if (std::find(codes.begin(), codes.end(), color) == codes.end()) return false;
    const std::string key = "x_intro_bub" + std::to_string(color);
    // A record without the flag never asks: the card belongs to a later save layout.
    if (!infoSours.contains(key) || infoInt(key) == 1) return false;
    // Marked before the card is shown, so a second call for the same colour answers false.
    setInfoInt(key, 1);
    saveInfoSep();
    return true;
}

void introBubPop(int color) {
    if (!twoLayer) return;
    isTwoLayer = false;
    Util::pauseBub();
    auto card = engine::LayerColor::create({0, 0, 30, 160});
    card->setName(kCardName);
    auto bub = makeBubSprite(color);
    bub->setPosition(240.f, 500.f);
    bub->setScale(1.5f);
    card->addChild(bub);
    const auto& lines = InfoIntro::newBubble(color);
    float y = 420.f;
    for (const auto& line : lines) {
        auto text = engine::Label::create(line, letter_ttf_sz, 24);
        text->setPosition(240.f, y);
        card->addChild(text);
        y -= 36.f;
    }
    // The card owns the menu that owns this callback; a strong pointer here would keep the card
    // alive in a cycle.
    std::weak_ptr<engine::Node> weak = card;
    auto ok = engine::MenuItemImage::create(REPATHAN + "menu_ok_1.png", REPATHAN + "menu_ok_2.png", [weak](engine::MenuItem&) {
        auto c = weak.lock();
        // A press after the card has left its parent must not resume play a second time.
        if (!c || !c->getParent()) return;
        Audio::soundMenu2();
        c->removeFromParent();
        isTwoLayer = true;
        resumeBub();
    });
    ok->setName("introBubOk");
    ok->setPosition(240.f, 260.f);
    card->addChild(engine::Menu::create({ok}));
    twoLayer->addChild(card, 40);
}

}  // namespace game
