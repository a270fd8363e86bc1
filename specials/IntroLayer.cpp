/*
 * Builds the leave and restart confirmations from one shared routine that differs only in the
 * layer's name and the action run on exit. Opening one holds play and replaces a confirmation
 * already open. From there control goes either back to the pause screen through the close button,
 * or on to the caller's exit action.
 */
#include "specials/IntroLayer.h"

#include <functional>
#include <string>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include "foundation/Util.h"
#include "levelflow/PauseHold.h"
#include "levelflow/SucFailLayer.h"

namespace game {

namespace {

// Under this tag on twoLayer; the pause screen and the result screens use others.
constexpr int kConfirmTag = tagNums.twoLayer.confirm;

// Wraps an action without arguments as a menu callback, so callers need not take the item.
engine::MenuItemImagePtr button(const std::string& normal, const std::string& pressed, float x, float y,
                                const std::string& name, std::function<void()> fn) {
    auto item = engine::MenuItemImage::create(normal, pressed, [fn = std::move(fn)](engine::MenuItem&) { fn(); });
    item->setPosition(x, y);
    item->setScale(0.7f);
    item->setName(name);
    return item;
}

void removeConfirmation() { Util::removeByTagUtil(twoLayer, kConfirmTag); }

void openConfirmation(const std::string& name, std::function<void()> exit) {
    if (!twoLayer) return;
    isTwoLayer = false;
    PauseHold::hold();  // the pause screen holds play already; this keeps it so
    // Both confirmations share one tag, so the earlier one goes first and at most one is open.
    removeConfirmation();
    auto layer = PauseHold::coverLayer(name);
    auto dim = engine::Sprite::create(REPATHBJ + "menghui.png");
    dim->setPosition(240.f, 400.f);
    // Shrinks a 640 by 960 picture to the 480 by 800 screen.
    dim->setScale(480.f / 640.f, 800.f / 960.f);
    layer->addChild(dim, 0);
    auto bg = engine::Sprite::create(REPATHBJ + "menu_bj.png");
    bg->setPosition(240.f, 420.f);
    bg->setScale(0.8f);
    layer->addChild(bg, 1);
    // Closing does not release play: isTwoLayer stays false here and pausePrompt takes over.
    auto close = button(REPATHAN + "cha1.png", REPATHAN + "cha2.png", 420.f, 545.f, "confirmClose", [] {
        soundMenu1();
        removeConfirmation();
        pausePrompt();
    });
    auto leave = button(REPATHAN + "menu_exit_1.png", REPATHAN + "menu_exit_2.png", 240.f, 345.f, "confirmExit",
                        [exit = std::move(exit)] {
                            // Unlike the close button, leaving raises isTwoLayer again before the
                            // exit action runs.
                            isTwoLayer = true;
                            removeConfirmation();
                            exit();
                        });
    layer->addChild(engine::Menu::create({close, leave}), 2);
    twoLayer->addChild(layer, 60, kConfirmTag);
}

}  // namespace

void intro_menu() { openConfirmation("leaveLevel", [] { SucFailLayer::mainBack_pause(); }); }

namespace IntroLayer {
void intro_menu_restart() { openConfirmation("restartLevel", [] { SucFailLayer::gotoPlayUtil(); }); }
}  // namespace IntroLayer

}  // namespace game
