#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/Platform.h"
#include "engine/Widgets.h"

namespace engine {

// --- action manager ---

struct ActionManager::Item {
    ActionPtr action;
    Node* target = nullptr;
    bool removed = false;
};

namespace {

// Takes the items `pick` chooses out of the list and marks them removed; the
// caller stops them after the list is settled, since a stop effect may add or
// stop actions. `first` takes at most one.
template <class Items, class Pick>
Items takeItems(Items& items, Pick pick, bool first = false) {
    Items gone;
    std::erase_if(items, [&](const auto& i) {
        if ((first && !gone.empty()) || !pick(*i)) return false;
        i->removed = true;
        gone.push_back(i);
        return true;
    });
    return gone;
}

}  // namespace

void ActionManager::add(const ActionPtr& action, Node* target) {
    if (!action || !target) return;
    // Running one action object twice would share its state: restart it instead.
    remove(action);
    action->startWithTarget(target);
    items_.push_back(std::make_shared<Item>(Item{action, target, false}));
}

void ActionManager::remove(const ActionPtr& action) {
    if (!action) return;
    for (auto& i : takeItems(items_, [&](const Item& i) { return i.action == action; }, true)) i->action->stop();
}

void ActionManager::removeAllFor(const Node* target) {
    for (auto& i : takeItems(items_, [&](const Item& i) { return i.target == target; })) i->action->stop();
}

void ActionManager::forgetTarget(const Node* target) {
    if (items_.empty()) return;
    for (auto& i : takeItems(items_, [&](const Item& i) { return i.target == target; })) i->action->detach();
}

void ActionManager::removeByTag(int tag, const Node* target) {
    auto gone = takeItems(
        items_, [&](const Item& i) { return i.target == target && i.action->getTag() == tag; }, true);
    for (auto& i : gone) i->action->stop();
}

ActionPtr ActionManager::getByTag(int tag, const Node* target) const {
    for (const auto& i : items_) {
        if (i->target == target && i->action->getTag() == tag && !i->action->isDone()) return i->action;
    }
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
    return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [&](const auto& i) {
        return i->target == target && !i->action->isDone();
    }));
}

void ActionManager::update(float dt) {
    // A snapshot: steps may add, stop or destroy anything, including the
    // items and nodes still to come in this loop.
    auto snapshot = items_;
    bool finished = false;
    for (auto& item : snapshot) {
        if (item->removed) continue;
        Node* target = item->target;
        if (!target->isRunning()) continue;
        // The node stays alive until its action's step is over, even when the
        // step removes it from the tree.
        NodePtr keep = target->weak_from_this().lock();
        ActionPtr action = item->action;
        action->step(dt);
        if (item->removed || !action->isDone()) continue;
        item->removed = true;
        finished = true;
        action->stop();
    }
    if (finished) std::erase_if(items_, [](const auto& i) { return i->removed; });
}

void ActionManager::clear() {
    std::vector<std::shared_ptr<Item>> gone;
    gone.swap(items_);
    for (auto& i : gone) {
        i->removed = true;
        i->action->detach();
    }
}

size_t ActionManager::size() const { return items_.size(); }

// --- director ---

struct Director::TouchState {
    struct Active {
        Touch touch;
        std::vector<std::weak_ptr<Layer>> claims;
    };
    std::map<int, Active> active;
};

Director& Director::instance() {
    // Never destroyed: nodes held by globals may die after main() returns and
    // still unregister their actions here.
    static Director* d = new Director();
    return *d;
}

Director::Director() : actions_(std::make_unique<ActionManager>()), touch_(std::make_unique<TouchState>()) {}

Director::~Director() = default;

void Director::enterScene(const ScenePtr& s) {
    if (s && !s->isRunning()) s->onEnter();
}

void Director::exitScene(const ScenePtr& s) {
    if (s && s->isRunning()) s->onExit();
}

void Director::retire(const ScenePtr& s) {
    exitScene(s);
    // Gone for good: nodes of it that the game still holds must not keep
    // (or be kept alive by) their actions.
    s->stopAllActionsInTree();
    retired_.push_back(s);
}

void Director::cancelTouches() {
    // Only explicit cancel handlers hear of it (a menu lets go of its pressed
    // button): an "ended" in a scene that is leaving could act on the game.
    std::map<int, TouchState::Active> active;
    active.swap(touch_->active);
    for (auto& [id, a] : active) {
        for (auto& w : a.claims) {
            if (auto l = w.lock(); l && l->isRunning() && l->hasCancelHandler()) l->handleCancelled(a.touch);
        }
    }
}

void Director::runWithScene(const ScenePtr& scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    stack_.push_back(scene);
    enterScene(scene);
}

void Director::replaceScene(const ScenePtr& scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (stack_.back() == scene) return;
    if (std::find(stack_.begin(), stack_.end(), scene) != stack_.end()) {
        logLine("replaceScene refused: the scene is already on the stack");
        return;
    }
    cancelTouches();
    ScenePtr old = stack_.back();
    retire(old);
    stack_.back() = scene;
    enterScene(scene);
}

void Director::pushScene(const ScenePtr& scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (std::find(stack_.begin(), stack_.end(), scene) != stack_.end()) {
        logLine("pushScene refused: the scene is already on the stack");
        return;
    }
    cancelTouches();
    exitScene(stack_.back());
    stack_.push_back(scene);
    enterScene(scene);
}

void Director::popScene() {
    if (stack_.empty()) return;
    cancelTouches();
    ScenePtr top = stack_.back();
    stack_.pop_back();
    retire(top);
    if (stack_.empty())
        ended_ = true;
    else
        enterScene(stack_.back());
}

ScenePtr Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back(); }

void Director::step(float dt) {
    retired_.clear();
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    dt = std::min(dt, kMaxFrameTime);
    scheduler_.update(dt);
    actions_->update(dt);
}

void Director::drawScene(Renderer& renderer) {
    ScenePtr s = getRunningScene();
    if (s) s->visit(renderer, Affine{}, 1.f);
}

// --- touches ---

namespace {

struct Candidate {
    LayerPtr layer;
    int group;  // 0 scroll views, 1 menus, 2 other layers
    int priority;
    size_t order;  // draw order: higher is drawn later, on top
};

// Walks the tree in draw order, skipping hidden subtrees as drawing does.
void collectTouchLayers(const NodePtr& n, std::vector<Candidate>& out, size_t& order) {
    if (!n->isVisible()) return;
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectTouchLayers(kids[i], out, order);
    if (auto* l = dynamic_cast<Layer*>(n.get()); l && l->isTouchEnabled() && l->isRunning()) {
        int group = dynamic_cast<ScrollView*>(l) ? 0 : dynamic_cast<Menu*>(l) ? 1 : 2;
        out.push_back({std::static_pointer_cast<Layer>(n), group, l->getTouchPriority(), order});
    }
    ++order;
    for (; i < kids.size(); ++i) collectTouchLayers(kids[i], out, order);
}

}  // namespace

void Director::touchBegan(Vec2 p, int id) {
    if (touch_->active.count(id)) touchCancelled(id);  // its end never came
    ScenePtr scene = getRunningScene();
    if (!scene) return;
    std::vector<Candidate> cands;
    size_t order = 0;
    collectTouchLayers(scene, cands, order);
    std::stable_sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.order > b.order;
    });

    TouchState::Active a;
    a.touch = Touch{id, p, p, p};
    for (auto& c : cands) {
        // An earlier handler may have hidden, disabled or removed this one.
        const Layer& l = *c.layer;
        if (!l.isRunning() || !l.isTouchEnabled() || !l.isVisibleInTree()) continue;
        if (!c.layer->handleBegan(a.touch)) continue;
        a.claims.push_back(c.layer);
        if (c.layer->isSwallowTouches()) break;
    }
    if (!a.claims.empty()) touch_->active[id] = std::move(a);
}

void Director::touchMoved(Vec2 p, int id) {
    auto it = touch_->active.find(id);
    if (it == touch_->active.end()) return;
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = p;
    Touch t = it->second.touch;
    auto claims = it->second.claims;
    for (auto& w : claims) {
        auto l = w.lock();
        if (!l || !l->isRunning()) continue;
        // An earlier handler may have taken the touch over or ended it.
        auto now = touch_->active.find(id);
        if (now == touch_->active.end()) return;
        const auto& still = now->second.claims;
        if (std::none_of(still.begin(), still.end(), [&](const auto& s) { return s.lock() == l; })) continue;
        l->handleMoved(t);
    }
}

void Director::touchEnded(Vec2 p, int id) {
    auto it = touch_->active.find(id);
    if (it == touch_->active.end()) return;
    TouchState::Active a = std::move(it->second);
    touch_->active.erase(it);
    a.touch.previousLocation = a.touch.location;
    a.touch.location = p;
    for (auto& w : a.claims) {
        if (auto l = w.lock(); l && l->isRunning()) l->handleEnded(a.touch);
    }
}

void Director::touchCancelled(int id) {
    auto it = touch_->active.find(id);
    if (it == touch_->active.end()) return;
    TouchState::Active a = std::move(it->second);
    touch_->active.erase(it);
    for (auto& w : a.claims) {
        if (auto l = w.lock(); l && l->isRunning()) l->handleCancelled(a.touch);
    }
}

void Director::cancelOtherClaims(const Layer* keeper, int id) {
    cancelClaimsIf([keeper](const Layer& l) { return &l != keeper; }, id);
}

void Director::cancelClaimsIf(const std::function<bool(const Layer&)>& which, int id) {
    auto it = touch_->active.find(id);
    if (it == touch_->active.end()) return;
    std::vector<LayerPtr> cancelled;
    auto& claims = it->second.claims;
    std::erase_if(claims, [&](const std::weak_ptr<Layer>& w) {
        auto l = w.lock();
        if (!l) return true;
        if (!which(*l)) return false;
        cancelled.push_back(l);
        return true;
    });
    Touch t = it->second.touch;
    if (claims.empty()) touch_->active.erase(it);
    for (auto& l : cancelled) {
        if (l->isRunning()) l->handleCancelled(t);
    }
}

void Director::reset() {
    touch_->active.clear();
    if (!stack_.empty()) exitScene(stack_.back());
    std::vector<ScenePtr> scenes;
    scenes.swap(stack_);
    scheduler_.reset();
    actions_->clear();
    backKey_ = nullptr;
    ended_ = false;
    scenes.clear();
    retired_.clear();
}

}  // namespace engine
