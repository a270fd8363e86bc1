#pragma once
// Image buttons. A MenuItemImage shows its normal picture, its pressed picture
// while a touch that began on it is held over it, and a disabled picture (or a
// greyed normal one) while disabled. The tap handler runs when a touch that
// began on the item ends on it. Items belong to a Menu; menus take touches
// before layer handlers.
#include <functional>
#include <memory>
#include <string>

#include "engine/Scene.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class MenuItem : public Node {
public:
    using Handler = std::function<void(MenuItem&)>;
    const char* typeName() const override { return "MenuItem"; }
    void setCallback(Handler h) { handler_ = std::move(h); }
    void setEnabled(bool e) { enabled_ = e; updateLook(); }
    bool isEnabled() const { return enabled_; }
    virtual void selected() { selected_ = true; updateLook(); }
    virtual void unselected() { selected_ = false; updateLook(); }
    bool isSelected() const { return selected_; }
    void activate() { if (enabled_ && handler_) handler_(*this); }
    // Hit test in world (design) space.
    bool hitTest(Vec2 world) const;

protected:
    virtual void updateLook() {}
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};
using MenuItemPtr = std::shared_ptr<MenuItem>;

class MenuItemImage : public MenuItem {
public:
    // Picture names are resolved like Sprite::create: a sprite-frame name when
    // the frame cache has it, else a file path. The disabled picture is optional.
    static std::shared_ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                                 Handler handler = nullptr,
                                                 const std::string& disabled = "");
    // From sprite-sheet frames only.
    static std::shared_ptr<MenuItemImage> createWithFrames(const std::string& normal,
                                                           const std::string& pressed,
                                                           Handler handler = nullptr);
    const char* typeName() const override { return "MenuItemImage"; }
    void setNormalImage(const std::string& name);
    void setPressedImage(const std::string& name);
    // Optional; without one a disabled item shows its normal picture greyed.
    void setDisabledImage(const std::string& name, bool framesOnly = false);
    const std::string& normalImage() const { return normalName_; }
    const std::string& pressedImage() const { return pressedName_; }
    void dumpExtra(nlohmann::json& out) const override;

protected:
    void updateLook() override;

private:
    void replacePicture(SpritePtr& slot, const SpritePtr& pic);
    SpritePtr normal_, pressed_, disabled_;
    std::string normalName_, pressedName_, disabledName_;
    bool framesOnly_ = false;
};
using MenuItemImagePtr = std::shared_ptr<MenuItemImage>;

class Menu : public Layer {
public:
    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> create(std::initializer_list<MenuItemPtr> items);
    Menu();
    const char* typeName() const override { return "Menu"; }
    void addItem(const MenuItemPtr& item, int z = 0, int tag = kNoTag) { addChild(item, z, tag); }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

private:
    bool onBegan(const Touch& t);
    void onMoved(const Touch& t);
    void onEnded(const Touch& t);
    std::weak_ptr<MenuItem> active_;
    bool enabled_ = true;
};
using MenuPtr = std::shared_ptr<Menu>;

}  // namespace engine
