/*
 * Builds the parts of a settings screen as loose nodes, which the caller places in its own layer.
 * It keeps no state: drawSwitch is told which state to show and calls the given flip when the
 * other side is pressed. The caller's flip changes its flag and calls drawSwitch again to show the
 * change.
 */
#include "levelflow/SettingsPage.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Adaptation.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"

namespace game::SettingsPage {

namespace {

// The bar is drawn wider than the art scale so that both switch places,
// 330 and 450 art units from its left end, fall on it.
constexpr float kBarScale = 0.8f;
// 460 * 0.8 gives a bar 368 wide, so its left end lies at 240 - 184 = 56.
constexpr float kBarWidth = 460.f * kBarScale;
constexpr float kBarLeft = 240.f - kBarWidth / 2;

float art(double v) { return static_cast<float>(v * adrate); }

engine::SpritePtr at(const std::string& file, float x, float y, float scale) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

// A switch face with its word centred on it.
void addWord(const engine::NodePtr& face, bool on) {
    auto w = engine::Sprite::create(REPATHAN + (on ? "on.png" : "off.png"));
    w->setPosition(55.f, 25.f);
    face->addChild(w, 1);
}

}  // namespace

engine::NodePtr page(const std::string& device) {
    std::string bj = "ais_bj.jpg", ui = "ais_ui.png", outer = "ais_outer.png";
    // A device name other than these two keeps the default pictures.
    if (device == "ipad") bj = "ais_bj_ipad.jpg", ui = "ais_ui_ipad.png", outer = "ais_outer_ipad.png";
    if (device == "iphone5") bj = "ais_bj_ip5.jpg", ui = "ais_ui_ip5.png", outer = "ais_outer_ip5.png";
    auto node = engine::Node::create();
    node->setName("settingsPage");
    // The background and the outer frame fill the screen; the page keeps the art scale.
    for (const std::string& pic : {bj, outer}) {
        auto s = at(REPATHBJ + pic, 240.f, 400.f, 1.f);
        // The adaptation must come first, since the next line reads back the scale it set and
        // multiplies it by 0.75 across and 0.833 down, the ratio of a 640 by 960 picture to the
        // 480 by 800 screen.
        Adaptation::setScaleXY(s.get());
        s->setScale(s->getScaleX() * 480.f / 640.f, s->getScaleY() * 800.f / 960.f);
        node->addChild(s, pic == outer ? 2 : 0);
    }
    node->addChild(at(REPATHBJ + ui, 240.f, 410.f, 0.75f), 1);
    return node;
}

// The row's origin is the left end of its bar at mid height, so the x values inside it count from
// there.
engine::NodePtr row(const std::string& name, float y) {
    auto r = engine::Node::create();
    r->setName(name + "Row");
    r->setPosition(kBarLeft, y);
    r->addChild(at(REPATHBJ + "set_bj.png", kBarWidth / 2, 0.f, kBarScale), 0);
    auto holder = at(REPATHAN + "prop1.png", art(62), 0.f, 0.6f);
    auto icon = engine::Sprite::createWithSpriteFrameName(name + "_t.png");
    icon->setPosition(40.f, 40.f);
    holder->addChild(icon);
    r->addChild(holder, 1);
    r->addChild(at(REPATHLT + name + ".png", art(170), 0.f, 0.7f), 1);
    return r;
}

void drawSwitch(const engine::NodePtr& row, bool on, std::function<void()> flip, const std::string& name) {
    if (!row) return;
    // Both old pieces go first, which lets the same row be redrawn any number of times without
    // piling up switches.
    row->removeChildByTag(tagNums.settingsRow.plain);
    row->removeChildByTag(tagNums.settingsRow.switchButton);
    const float onX = art(330), offX = art(450);
    auto plain = at(REPATHAN + "qh_4.png", on ? onX : offX, 0.f, 0.6f);
    plain->setName(name + (on ? "On" : "Off"));
    addWord(plain, on);
    row->addChild(plain, 2, tagNums.settingsRow.plain);
    auto other = engine::MenuItemImage::create(REPATHAN + "qh_1.png", REPATHAN + "qh_2.png",
                                               [flip = std::move(flip)](engine::MenuItem&) { flip(); });
    other->setPosition(on ? offX : onX, 0.f);
    other->setScale(0.6f);
    other->setName(name + "Switch");
    // The button bears the word of the state it leads to, the opposite of the plain picture's.
    addWord(other, !on);
    row->addChild(engine::Menu::create({other}), 3, tagNums.settingsRow.switchButton);
}

}  // namespace game::SettingsPage
