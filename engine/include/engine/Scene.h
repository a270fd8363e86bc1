#pragma once
// Scenes, layers and touch handling. One touch at a time reaches the game:
// the host turns mouse or finger input into touches in design coordinates.
//
// Dispatch order for a touch that begins: menus (buttons) first, then layer
// handlers; within each group by priority (lower value first), then the node
// drawn on top first. Scroll views, which never swallow, are asked before the
// menus so that a drag that starts on a button inside one still scrolls it.
// A began handler that returns true claims the touch and
// receives its moves and end; a claiming handler that swallows stops the
// touch from reaching anyone after it. Only nodes of the running scene that
// are visible in the tree take part.
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;          // design space
    Vec2 previousLocation;  // design space
    Vec2 startLocation;     // design space
};

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create(std::string name = "Scene");
    explicit Scene(std::string name = "Scene");
    const char* typeName() const override { return "Scene"; }
    // The name by which the automation dump lists the scene stack.
    const std::string& sceneName() const { return sceneName_; }
    void setSceneName(std::string n) { sceneName_ = std::move(n); }

private:
    std::string sceneName_;
};
using ScenePtr = std::shared_ptr<Scene>;

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    ~Layer() override;
    const char* typeName() const override { return "Layer"; }

    using BeganHandler = std::function<bool(const Touch&)>;
    using TouchHandler = std::function<void(const Touch&)>;
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority) { priority_ = priority; }
    int getTouchPriority() const { return priority_; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void onTouchBegan(BeganHandler h) { began_ = std::move(h); }
    void onTouchMoved(TouchHandler h) { moved_ = std::move(h); }
    void onTouchEnded(TouchHandler h) { ended_ = std::move(h); }
    void onTouchCancelled(TouchHandler h) { cancelled_ = std::move(h); }

    // Used by the dispatcher.
    bool handleBegan(const Touch& t) { return began_ ? began_(t) : false; }
    void handleMoved(const Touch& t) { if (moved_) moved_(t); }
    void handleEnded(const Touch& t) { if (ended_) ended_(t); }
    void handleCancelled(const Touch& t) { if (cancelled_) cancelled_(t); else if (ended_) ended_(t); }
    bool hasCancelHandler() const { return static_cast<bool>(cancelled_); }

private:
    bool touchEnabled_ = false;
    bool swallow_ = true;
    int priority_ = 0;
    BeganHandler began_;
    TouchHandler moved_, ended_, cancelled_;
};
using LayerPtr = std::shared_ptr<Layer>;

// A plain coloured rectangle, e.g. a dimming backdrop behind a popup.
class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(Color4 color, float width = kDesignWidth,
                                              float height = kDesignHeight);
    const char* typeName() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    Color4 fill;
};

}  // namespace engine
