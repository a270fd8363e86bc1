#include "engine/Menu.h"

#include <nlohmann/json.hpp>

#include "engine/Sprite.h"

namespace engine {

namespace {

constexpr Color3 kGrey{128, 128, 128};
constexpr Color3 kWhite{255, 255, 255};

// A frame name when the frame cache has it, else a file (as Sprite::create).
SpritePtr pictureFor(const std::string& name, bool framesOnly) {
    if (name.empty()) return nullptr;
    return framesOnly ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}

}  // namespace

// --- items ---

bool MenuItem::hitTest(Vec2 world) const {
    const Affine toWorld = nodeToWorldTransform();
    // Scaled to nothing (a button that pops in from scale 0): there is no
    // inverse, and the identity the inverse falls back to would hit near
    // the screen's corner.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.f) return false;
    const Vec2 local = toWorld.inverse().apply(world);
    const Size s = getContentSize();
    return Rect(0.f, 0.f, s.width, s.height).contains(local);
}

static std::shared_ptr<MenuItemImage> makeItem(const std::string& normal, const std::string& pressed,
                                               const std::string& disabled, MenuItem::Handler handler,
                                               bool framesOnly) {
    auto item = std::make_shared<MenuItemImage>();
    item->setAnchorPoint({0.5f, 0.5f});
    item->setCallback(std::move(handler));
    item->setNormalImage(normal);
    item->setPressedImage(pressed);
    if (!disabled.empty()) {
        // Reached through the public setter below: a disabled picture is
        // stored like the others.
        item->setDisabledImage(disabled, framesOnly);
    }
    return item;
}

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                                     Handler handler, const std::string& disabled) {
    return makeItem(normal, pressed, disabled, std::move(handler), false);
}

std::shared_ptr<MenuItemImage> MenuItemImage::createWithFrames(const std::string& normal, const std::string& pressed,
                                                               Handler handler) {
    auto item = std::make_shared<MenuItemImage>();
    item->setAnchorPoint({0.5f, 0.5f});
    item->setCallback(std::move(handler));
    item->framesOnly_ = true;
    item->setNormalImage(normal);
    item->setPressedImage(pressed);
    return item;
}

void MenuItemImage::replacePicture(SpritePtr& slot, const SpritePtr& pic) {
    if (slot) removeChild(slot);
    slot = pic;
    if (!slot) return;
    slot->setAnchorPoint({0.f, 0.f});
    slot->setPosition(0.f, 0.f);
    addChild(slot);
}

void MenuItemImage::setNormalImage(const std::string& name) {
    normalName_ = name;
    replacePicture(normal_, pictureFor(name, framesOnly_));
    // The item is as large as its normal picture.
    setContentSize(normal_ ? normal_->getContentSize() : Size{});
    updateLook();
}

void MenuItemImage::setPressedImage(const std::string& name) {
    pressedName_ = name;
    replacePicture(pressed_, pictureFor(name, framesOnly_));
    updateLook();
}

void MenuItemImage::setDisabledImage(const std::string& name, bool framesOnly) {
    disabledName_ = name;
    replacePicture(disabled_, pictureFor(name, framesOnly || framesOnly_));
    updateLook();
}

void MenuItemImage::updateLook() {
    const SpritePtr* shown = &normal_;
    if (!enabled_) {
        if (disabled_) shown = &disabled_;
    } else if (selected_ && pressed_) {
        shown = &pressed_;
    }
    for (const SpritePtr* s : {&normal_, &pressed_, &disabled_}) {
        if (*s) (*s)->setVisible(s == shown);
    }
    // Without a disabled picture the normal one is greyed.
    if (normal_) normal_->setColor(!enabled_ && !disabled_ ? kGrey : kWhite);
}

void MenuItemImage::dumpExtra(nlohmann::json& out) const {
    out["normal"] = normalName_;
    out["pressed"] = pressedName_;
    if (!disabledName_.empty()) out["disabled"] = disabledName_;
    out["enabled"] = enabled_;
    out["selected"] = selected_;
}

// --- menu ---

MenuPtr Menu::create() { return std::make_shared<Menu>(); }

MenuPtr Menu::create(std::initializer_list<MenuItemPtr> items) {
    auto m = create();
    for (const auto& i : items) {
        if (i) m->addItem(i);
    }
    return m;
}

Menu::Menu() {
    setTouchEnabled(true);
    setTouchPriority(-128);
    setSwallowTouches(true);
    onTouchBegan([this](const Touch& t) { return onBegan(t); });
    onTouchMoved([this](const Touch& t) { onMoved(t); });
    onTouchEnded([this](const Touch& t) { onEnded(t); });
    onTouchCancelled([this](const Touch&) {
        if (auto a = active_.lock()) a->unselected();
        active_.reset();
    });
}

bool Menu::onBegan(const Touch& t) {
    if (!enabled_ || !isVisibleInTree()) return false;
    const auto& kids = getChildren();
    // Topmost first: children are kept in draw order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto item = std::dynamic_pointer_cast<MenuItem>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (!item->hitTest(t.location)) continue;
        active_ = item;
        item->selected();
        return true;
    }
    return false;
}

void Menu::onMoved(const Touch& t) {
    auto item = active_.lock();
    if (!item) return;
    bool over = item->hitTest(t.location);
    if (over && !item->isSelected())
        item->selected();
    else if (!over && item->isSelected())
        item->unselected();
}

void Menu::onEnded(const Touch& t) {
    auto item = active_.lock();
    active_.reset();
    if (!item) return;
    bool over = item->hitTest(t.location);
    item->unselected();
    // A button hidden or disabled while it was held takes no tap. The handler
    // may remove the menu or change the scene: `item` keeps the item alive for
    // the call, and nothing of the menu is touched after it.
    if (over && item->isRunning() && item->isVisibleInTree() && item->isEnabled()) item->activate();
}

}  // namespace engine
