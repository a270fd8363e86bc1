/*
 * Puts cards over a running level and holds play while one is open. Each is assembled from
 * introCardBase, introCardTexts and an OK button, then handed to openInPlayCard, which pauses
 * play; closeInPlayCard takes it away and resumes. The card is found by one shared tag and told
 * apart by its name. The unlock cards stand before the success prompt, so each path through
 * introOnly_speBubs leads to sucPrompt, either at once or from the card's button.
 */
#include "specials/Cards.h"

#include <algorithm>
#include <array>

#include "board/GameLayer.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/InfoIntro.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "levelflow/SucFailLayer.h"
#include "specials/PlayEffects.h"

namespace game {

namespace {

// One unlock: the level number that triggers it, the saved flag that marks it as seen, the key of
// its texts and the bubble code of its picture.
struct Unlock {
    int running;
    const char* flag;
    const char* texts;
    int ball;
};
// introOnly_speBubs finds its row again by the flag, so no two rows may share one.
constexpr std::array<Unlock, 4> kUnlocks{{{15, "x_intro_bomb", "bomb", 31},
                                          {29, "x_intro_steel", "steel", 30},
                                          {46, "x_intro_ice", "ice", 29},
                                          {63, "x_intro_bubV", "bubV", 26}}};

// What the open card shows, for the dump.
std::string openKind, openKey;

engine::MenuItemImagePtr okButton(const std::string& pressed, std::function<void()> fn) {
    auto ok = engine::MenuItemImage::create(REPATHAN + "menu_ok_1.png", REPATHAN + pressed,
                                            [fn = std::move(fn)](engine::MenuItem&) { fn(); });
    ok->setName("cardOk");
    return ok;
}

}  // namespace

// twoLayer is used here without a test, so callers check it first.
void openInPlayCard(const engine::NodePtr& card, const std::string& kind, const std::string& key) {
    isTwoLayer = false;
    Util::pauseBub();
    openKind = kind;
    openKey = key;
    twoLayer->addChild(card, 40, kInPlayCardTag);
}

engine::NodePtr introCardBase(const std::string& picture, const std::string& name) {
    auto card = engine::Node::create();
    card->setName(name);
    auto dim = engine::Sprite::create(REPATHBJ + "menghui.png");
    dim->setPosition(static_cast<float>(screenWidth / 2), static_cast<float>(screenHeight / 2));
    // The factor works out at 0.75 for an adrate of 0.7 and grows in step with it.
    dim->setScale(static_cast<float>(adrate) * 1.0f / 0.7f * 0.75f);
    card->addChild(dim, 0);
    auto pic = engine::Sprite::create(REPATHBJ + picture);
    pic->setPosition(240.f, 430.f);
    pic->setScale(0.8f);
    card->addChild(pic, 1);
    return card;
}

void introCardTexts(const engine::NodePtr& card, std::string_view key, float size, float x, float y) {
    // A key with no entry among the other texts is looked up among the special bubbles.
    const TextEntry& lines = InfoIntro::other(key).empty() ? InfoIntro::speBubs(key) : InfoIntro::other(key);
    for (const auto& line : lines) {
        // Boxes as wide as the card's inside: a long line wraps and pushes the next one down.
        auto text = engine::Label::create(line, letter_ttf_sz, size, {480.f - 2 * x, 0.f}, engine::TextHAlign::Left);
        // Anchored at the top left, so y is the upper edge of the text and moves down by its
        // height.
        text->setAnchorPoint({0.f, 1.f});
        text->setColor({40, 60, 110});
        text->setPosition(x, y);
        card->addChild(text, 2);
        // Size 20 with a label 24 high moves down by 26 + 10 = 36; a wrapped label 48 high moves
        // down by 58.
        y -= std::max(text->getContentSize().height, size * 1.3f) + size * 0.5f;
    }
}

void closeInPlayCard(const std::string& name) {
    if (!twoLayer) return;
    auto card = twoLayer->getChildByTag(kInPlayCardTag);
    // A button can close only its own card; with another card open, or none, play stays as it is.
    if (!card || card->getName() != name) return;
    card->removeFromParent();
    openKind.clear();
    openKey.clear();
    isTwoLayer = true;
    resumeBub();
}

nlohmann::json openCard() {
    if (!twoLayer) return nullptr;
    auto card = twoLayer->getChildByTag(kInPlayCardTag);
    if (!card || !card->getParent()) {
        // An in-play card is gone with its scene or closed.
        return nullptr;
    }
    // The kind comes from the node's name, the key from what openInPlayCard stored.
    return {{"kind", card->getName()}, {"key", openKey}};
}

// ---- the key card ----

void intro_key() {
    // A second card under the shared tag would confuse closing, so this one gives way to a card
    // that is already open.
    if (!twoLayer || twoLayer->getChildByTag(kInPlayCardTag)) return;
    auto card = introCardBase("newBubIntro_bj.png", "keyCard");
    auto key = engine::Sprite::createWithSpriteFrameName(bubFrameName(speBubs.bubKey + intro_lar_bub));
    key->setPosition(240.f, 475.f);
    key->setScale(0.75f);
    card->addChild(key, 2);
    introCardTexts(card, "key", 20, 120.f, 410.f);
    auto ok = okButton("menu_ok_2.png", [] {
        Audio::soundMenu2();
        setInfoInt("x_intro_key", 1);
        saveInfoSep();
        closeInPlayCard("keyCard");
    });
    ok->setPosition(240.f, 300.f);
    card->addChild(engine::Menu::create({ok}), 3);
    openInPlayCard(card, "keyCard", "key");
}

// ---- unlock cards ----

std::string unlockCardDue(int running) {
    // Level 29 with x_intro_steel at 0 answers that flag; once OK has stored 1, the answer is
    // empty and the card stays away.
    for (const auto& u : kUnlocks)
        if (u.running == running && infoInt(u.flag) == 0) return u.flag;
    return "";
}

void intro_speBubs_unlock(std::string_view texts, const std::string& flag, int ball) {
    if (!twoLayer) {
        // With no layer to hold the card, the success prompt must still come, so it is called
        // directly.
        sucPrompt();
        return;
    }
    auto card = introCardBase("activePropBj.png", "unlockCard");
    auto title = engine::Sprite::create(REPATHLT + "activationProps.png");
    title->setPosition(240.f, 560.f);
    card->addChild(title, 2);
    auto pic = engine::Sprite::createWithSpriteFrameName(bubFrameName(ball + intro_lar_bub));
    pic->setPosition(240.f, 475.f);
    pic->setScale(0.75f);
    card->addChild(pic, 2);
    introCardTexts(card, texts, 20, 110.f, 420.f);
    // The flag is captured by copy, because the button is pressed long after this function has
    // returned.
    auto ok = okButton("menu_ok_2.png", [flag] {
        Audio::soundMenu2();
        setInfoInt(flag, 1);
        saveInfoSep();
        closeInPlayCard("unlockCard");
        sucPrompt();
    });
    ok->setPosition(240.f, 280.f);
    card->addChild(engine::Menu::create({ok}), 3);
    openInPlayCard(card, "unlockCard", std::string(texts));
}

void introOnly_speBubs() {
    std::string flag = unlockCardDue(retryLev);
    for (const auto& u : kUnlocks)
        if (!flag.empty() && flag == u.flag) {
            intro_speBubs_unlock(u.texts, u.flag, u.ball);
            return;
        }
    // Reached when no card is due, so the level's end goes straight to its prompt.
    sucPrompt();
}

}  // namespace game
