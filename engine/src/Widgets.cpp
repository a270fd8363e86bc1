/*
 * Draws a partly revealed sprite, a particle emitter and a horizontally scrolling view. A particle
 * file is parsed into a ParticleConfig once and kept for the run; a system copies that config, and
 * between onEnter and onExit the scheduler calls update, which emits, moves and removes the
 * particles that draw then paints. The scroll view shifts a container child: touches and
 * setContainerWidth both go through setContentOffset, which keeps the offset in range, and visit
 * clips the children to the view. The scheduler entry and the touch handlers refer to their node
 * without owning it.
 */
#include "engine/Widgets.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "Plist.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Menu.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"

namespace engine {

// ------------------------------------------------------------ ProgressTimer

std::shared_ptr<ProgressTimer> ProgressTimer::create(const SpritePtr& sprite) {
    auto p = std::make_shared<ProgressTimer>();
    p->sprite_ = sprite;
    p->setAnchorPoint({0.5f, 0.5f});
    // A null sprite is accepted: the size is then left alone and draw paints nothing.
    if (sprite) p->setContentSize(sprite->getContentSize());
    return p;
}

void ProgressTimer::setPercentage(float percent) {
    if (!(percent >= 0.f)) percent = 0.f;  // also catches NaN
    percent_ = std::min(percent, 100.f);
}

void ProgressTimer::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (!sprite_ || percent_ <= 0.f) return;
    // Per axis, the shown part is 1 where the rate is 0 and the percentage
    // where it is 1, placed so that it grows out of the midpoint.
    const Size cs = sprite_->getContentSize();
    // With midpoint (0.5, 0), rate (1, 0), 25 percent and a 200 by 20 sprite, sx is 0.25 and sy is
    // 1, so the clip starts at 0.5 * 0.75 * 200 = 75 and is 50 wide and the full 20 high. Midpoint
    // x 0 would start it at 0 and fill rightwards.
    const float alpha = percent_ / 100.f;
    const float rx = std::clamp(rate_.x, 0.f, 1.f), ry = std::clamp(rate_.y, 0.f, 1.f);
    const float mx = std::clamp(midpoint_.x, 0.f, 1.f), my = std::clamp(midpoint_.y, 0.f, 1.f);
    const float sx = 1.f - rx * (1.f - alpha), sy = 1.f - ry * (1.f - alpha);
    const Rect clip{mx * (1.f - sx) * cs.width, my * (1.f - sy) * cs.height, sx * cs.width, sy * cs.height};
    // The sprite is held as a member and not added as a child, so its own colour and opacity are
    // multiplied in here; its position plays no part, as the timer's world transform is passed on.
    const Color3 a = getColor(), b = sprite_->getColor();
    const Color3 tint{static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                      static_cast<uint8_t>(a.b * b.b / 255)};
    sprite_->drawPart(renderer, world, opacity * static_cast<float>(sprite_->getOpacity()) / 255.f, clip, tint);
}

void ProgressTimer::dumpExtra(nlohmann::json& out) const {
    out["percentage"] = percent_;
    if (sprite_) {
        if (!sprite_->getFrameName().empty()) out["frame"] = sprite_->getFrameName();
        if (!sprite_->getFileName().empty()) out["file"] = sprite_->getFileName();
    }
}

// ------------------------------------------------------------ particle descriptions

bool parseParticleConfig(const std::string& xml, const std::string& path, ParticleConfig& out) {
    std::string error;
    auto root = plist::parse(xml, error);
    if (!root) {
        logLine("malformed particle description " + path + ": " + error);
        return false;
    }
    ParticleConfig cfg;
    // A missing key counts as success and leaves v at its default; only a value that is present
    // but not a finite number fails.
    auto number = [&](const char* key, float& v) -> bool {
        const plist::Value* x = root->find(key);
        if (!x) return true;
        auto n = x->asNumber();
        if (!n || !std::isfinite(*n)) {
            error = std::string("\"") + key + "\" is not a number";
            return false;
        }
        v = static_cast<float>(*n);
        return true;
    };
    auto colour = [&](const char* prefix, Color4& c) -> bool {
        // Starting from the default bytes lets a file give just some of the channels. Values are
        // fractions, clamped before scaling: 0.5 becomes 127.5 and rounds to 128, and 1.7 becomes
        // 255.
        float ch[4] = {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
        const char* names[4] = {"Red", "Green", "Blue", "Alpha"};
        for (int i = 0; i < 4; ++i) {
            if (!number((std::string(prefix) + names[i]).c_str(), ch[i])) return false;
        }
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        c = Color4{byte(ch[0]), byte(ch[1]), byte(ch[2]), byte(ch[3])};
        return true;
    };
    float maxParticles = static_cast<float>(cfg.maxParticles);
    float additive = cfg.additive ? 1.f : 0.f;
    // The && chain stops at the first bad key, so error names that key when it is logged below.
    const bool ok = number("maxParticles", maxParticles) && number("duration", cfg.duration) &&
                    number("emissionRate", cfg.emissionRate) && number("particleLifespan", cfg.life) &&
                    number("particleLifespanVariance", cfg.lifeVar) && number("angle", cfg.angle) &&
                    number("angleVariance", cfg.angleVar) && number("speed", cfg.speed) &&
                    number("speedVariance", cfg.speedVar) && number("gravityx", cfg.gravity.x) &&
                    number("gravityy", cfg.gravity.y) && number("sourcePositionVariancex", cfg.posVar.x) &&
                    number("sourcePositionVariancey", cfg.posVar.y) &&
                    number("startParticleSize", cfg.startSize) &&
                    number("startParticleSizeVariance", cfg.startSizeVar) &&
                    number("finishParticleSize", cfg.endSize) && colour("startColor", cfg.startColor) &&
                    colour("finishColor", cfg.endColor) && number("rotationStart", cfg.rotationStart) &&
                    number("rotationEnd", cfg.rotationEnd) && number("blendAdditive", additive);
    if (!ok) {
        logLine("malformed particle description " + path + ": " + error);
        return false;
    }
    if (const plist::Value* t = root->find("textureFileName")) {
        if (t->kind != plist::Value::Kind::String) {
            logLine("malformed particle description " + path + ": \"textureFileName\" is not a string");
            return false;
        }
        cfg.textureFile = t->text;
    }
    // Keep the simulation bounded whatever the file says.
    cfg.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.f, 5000.f));
    cfg.emissionRate = std::max(0.f, cfg.emissionRate);
    cfg.life = std::max(0.f, cfg.life);
    cfg.additive = additive != 0.f;
    out = cfg;
    return true;
}

// ------------------------------------------------------------ ParticleSystem

namespace {

std::mt19937& particleRandom() {
    // Particles are decoration: they draw from their own source so that they
    // never shift the game's seeded sequence.
    static std::mt19937 gen(12345u);
    return gen;
}

float spread() {  // uniform in [-1, 1]
    return std::uniform_real_distribution<float>(-1.f, 1.f)(particleRandom());
}

// A white dot whose alpha falls off towards the rim.
TexturePtr softDot() {
    // Built on the first call and kept. A null result is kept too, so a failed surface is not
    // tried again and draw then skips systems without a texture.
    static TexturePtr dot = [] {
        constexpr int n = 32;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return TexturePtr();
        SDL_LockSurface(s);
        for (int y = 0; y < n; ++y) {
            // Rows are stepped by pitch, not by n * 4, because a surface may pad its rows.
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1, which keeps the dot symmetric. Halfway out, d
                // is 0.5 and the squared falloff gives alpha 0.25 * 255, rounded to 64; from d = 1
                // outwards, corners included, it is 0.
                const float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.f - d, 0.f, 1.f);
                row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
                row[x * 4 + 3] = static_cast<uint8_t>(std::lround(a * a * 255.f));
            }
        }
        SDL_UnlockSurface(s);
        return Texture::fromSurface(s, "");
    }();
    return dot;
}

// Needs t in 0..1 for the result to fit a byte; draw clamps it first. The float subtraction lets a
// channel fall as well as rise.
uint8_t mix(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

}  // namespace

namespace {

// A description as read from its file, with the picture it names resolved.
struct ParticleFile {
    bool ok = false;
    ParticleConfig cfg;
    std::string texture;
};

// Each file is read and checked once: bursts are made many times a level,
// and a broken file is reported once.
const ParticleFile& particleFile(const std::string& plistFile, const std::string& full) {
    // Allocated once and not freed, so the references handed out stay valid; std::map also keeps
    // them in place when later files are added.
    static auto* loaded = new std::map<std::string, ParticleFile>();
    // The entry goes in before the file is read, so a failed read leaves ok false under that path
    // and later calls return it without another attempt.
    auto [it, fresh] = loaded->try_emplace(full);
    ParticleFile& pf = it->second;
    if (!fresh) return pf;
    FileUtils& files = FileUtils::instance();
    auto text = files.readFile(full);
    pf.ok = text && parseParticleConfig(*text, full, pf.cfg);
    if (pf.ok && !pf.cfg.textureFile.empty()) {
        // The picture is looked for beside the name the caller gave, then beside the resolved
        // path, and last under its bare name, which is kept even if it resolves to nothing.
        std::string name = media::dirOf(plistFile) + pf.cfg.textureFile;
        if (files.fullPath(name).empty()) name = media::dirOf(full) + pf.cfg.textureFile;
        if (files.fullPath(name).empty()) name = pf.cfg.textureFile;
        pf.texture = name;
    }
    return pf;
}

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    auto p = std::make_shared<ParticleSystem>();
    p->file_ = plistFile;
    const std::string full = FileUtils::instance().fullPath(plistFile);
    const ParticleFile* pf = full.empty() ? nullptr : &particleFile(plistFile, full);
    // A failed load still returns a node, so callers need no null check. It is inactive, and
    // valid_ is set only further down, so resetSystem cannot start it.
    if (!pf || !pf->ok) {
        logMissingOnce("particle", plistFile);
        p->active_ = false;
        return p;
    }
    p->cfg_ = pf->cfg;
    p->valid_ = true;
    if (!pf->texture.empty()) p->texture_ = TextureCache::instance().get(pf->texture);
    return p;
}

// The texture name is used exactly as given, with none of the folder search that particleFile
// does.
std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& cfg) {
    auto p = std::make_shared<ParticleSystem>();
    p->cfg_ = cfg;
    p->valid_ = true;
    if (!cfg.textureFile.empty()) p->texture_ = TextureCache::instance().get(cfg.textureFile);
    return p;
}

ParticleSystem::~ParticleSystem() {
    if (schedule_ != kNoSchedule) Director::instance().getScheduler().unschedule(schedule_);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Guards against a second entry for the same node, which would run update twice a frame.
    if (schedule_ != kNoSchedule) return;
    // The entry holds only a weak reference, so that it never keeps the system
    // alive; a system freed without onExit unschedules it in its destructor.
    std::weak_ptr<ParticleSystem> weak = std::static_pointer_cast<ParticleSystem>(shared());
    schedule_ = Director::instance().getScheduler().schedule(
        [weak](float dt) {
            // Besides testing that the system still exists, self holds it until update returns,
            // even when removeFromParent drops the last other reference.
            if (auto self = weak.lock()) self->update(dt);
        },
        0.f, -1, 0.f, "ParticleSystem");
}

void ParticleSystem::onExit() {
    if (schedule_ != kNoSchedule) {
        Director::instance().getScheduler().unschedule(schedule_);
        // Clearing the handle lets a later onEnter schedule again and keeps the destructor from
        // unscheduling twice.
        schedule_ = kNoSchedule;
    }
    Node::onExit();
}

// Ends emission only: live particles play out, and update removes the node after the last one if
// autoRemove_ is set.
void ParticleSystem::stopSystem() { active_ = false; }

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0.f;
    emitAcc_ = 0.f;
    // Copies valid_ instead of setting true, so a system whose description failed to load stays
    // off.
    active_ = valid_;
}

void ParticleSystem::update(float dt) {
    if (dt < 0.f) dt = 0.f;
    if (active_) {
        elapsed_ += dt;
        if (cfg_.emissionRate > 0.f) {
            // The fraction left over is carried between frames, so slow rates still emit. At 20 a
            // second and dt 0.016 each frame adds 0.32; the fourth reaches 1.28, emits one and
            // keeps 0.28.
            emitAcc_ += dt * cfg_.emissionRate;
            const float due = std::floor(emitAcc_);
            emitAcc_ -= due;
            // Particles due while the system is full are not made up for later.
            const int room = std::max(0, cfg_.maxParticles - static_cast<int>(particles_.size()));
            // The minimum is taken in float, before the cast, so a huge due value cannot overflow
            // the int.
            const int n = static_cast<int>(std::min(due, static_cast<float>(room)));
            for (int k = 0; k < n; ++k) {
                Particle p;
                p.pos = {cfg_.posVar.x * spread(), cfg_.posVar.y * spread()};
                // Angles here are the usual counter-clockwise ones: 90 is up.
                const float a = (cfg_.angle + cfg_.angleVar * spread()) * 3.14159265f / 180.f;
                const float speed = cfg_.speed + cfg_.speedVar * spread();
                p.vel = {std::cos(a) * speed, std::sin(a) * speed};
                // The floor keeps total above zero, since variance can push the lifespan below it
                // and draw divides by total.
                p.total = std::max(0.001f, cfg_.life + cfg_.lifeVar * spread());
                p.life = p.total;
                p.size0 = std::max(0.f, cfg_.startSize + cfg_.startSizeVar * spread());
                // A negative end size means the particle keeps its own randomised start size.
                p.size1 = cfg_.endSize < 0.f ? p.size0 : cfg_.endSize;
                p.rot0 = cfg_.rotationStart;
                p.rot1 = cfg_.rotationEnd;
                particles_.push_back(p);
            }
        }
        // Checked after emission, so a duration of 0 still emits for one update. A negative
        // duration runs until stopSystem.
        if (cfg_.duration >= 0.f && elapsed_ >= cfg_.duration) active_ = false;
    }
    // Particles born in this call are moved and aged by the full dt as well. Velocity is updated
    // before position, so gravity already acts in the same step.
    for (Particle& p : particles_) {
        p.life -= dt;
        p.vel += cfg_.gravity * dt;
        p.pos += p.vel * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.life <= 0.f; }),
                     particles_.end());
    // Last, since removal may let go of this node.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (particles_.empty()) return;
    // Without a texture of its own a system draws the shared dot, which is white so that the
    // particle colour shows unchanged.
    TexturePtr tex = texture_ ? texture_ : softDot();
    if (!tex) return;
    const Rect src{0.f, 0.f, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    const bool wasAdditive = renderer.isAdditiveBlend();
    renderer.setAdditiveBlend(cfg_.additive);
    const Color3 nodeTint = getColor();
    for (const Particle& p : particles_) {
        // t runs from 0 at birth to 1 at death and drives size, colour and rotation alike.
        const float t = std::clamp(1.f - p.life / p.total, 0.f, 1.f);
        const float size = p.size0 + (p.size1 - p.size0) * t;
        if (size <= 0.f) continue;
        const Color4 c{mix(cfg_.startColor.r, cfg_.endColor.r, t), mix(cfg_.startColor.g, cfg_.endColor.g, t),
                       mix(cfg_.startColor.b, cfg_.endColor.b, t), mix(cfg_.startColor.a, cfg_.endColor.a, t)};
        const Color3 tint{static_cast<uint8_t>(c.r * nodeTint.r / 255), static_cast<uint8_t>(c.g * nodeTint.g / 255),
                          static_cast<uint8_t>(c.b * nodeTint.b / 255)};
        const float rot = (p.rot0 + (p.rot1 - p.rot0) * t) * 3.14159265f / 180.f;
        // Clockwise rotation about the particle's centre, y up.
        const float cs = std::cos(rot), sn = std::sin(rot);
        // Positions are relative to the node, so moving the node carries its live particles along.
        const Affine local{cs, -sn, sn, cs, p.pos.x, p.pos.y};
        renderer.drawTexture(*tex, src, false, Rect{-size * 0.5f, -size * 0.5f, size, size}, world * local, tint,
                             opacity * static_cast<float>(c.a) / 255.f);
    }
    // The blend mode is renderer state shared with whatever draws next, so the earlier value is
    // put back.
    renderer.setAdditiveBlend(wasAdditive);
}

void ParticleSystem::dumpExtra(nlohmann::json& out) const {
    out["file"] = file_;
    out["active"] = active_;
    out["particles"] = particles_.size();
}

// ------------------------------------------------------------ ScrollView

namespace {
// Horizontal distance, in touch location units, that a finger must travel before a tap turns into
// a drag.
constexpr float kTapSlop = 10.f;
}

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize) {
    auto v = std::make_shared<ScrollView>();
    v->viewSize_ = viewSize;
    v->setContentSize(viewSize);
    v->container_ = Node::create();
    v->container_->setContentSize(viewSize);
    v->containerWidth_ = viewSize.width;
    v->addChild(v->container_);
    v->setTouchEnabled(true);
    // Never swallow: menus and layers inside or below still get their taps.
    v->setSwallowTouches(false);

    // The handlers belong to the view, and the Director holds a view while it
    // calls them: a plain pointer is safe.
    ScrollView* self = v.get();
    v->onTouchBegan([self](const Touch& t) {
        // Testing in node space keeps the hit area right when the view is moved or scaled.
        // Returning false leaves the touch to others.
        const Vec2 local = self->convertToNodeSpace(t.location);
        if (!Rect(0.f, 0.f, self->viewSize_.width, self->viewSize_.height).contains(local)) return false;
        self->dragging_ = false;
        self->lastTouch_ = t.location;
        return true;
    });
    v->onTouchMoved([self](const Touch& t) {
        // Small moves are part of a tap and leave the content where it is.
        if (!self->dragging_ && std::fabs(t.location.x - t.startLocation.x) < kTapSlop) return;
        if (!self->dragging_) {
            // A drag is no tap: the buttons under the finger let go of it.
            Director::instance().cancelClaimsIf(
                [](const Layer& l) { return dynamic_cast<const Menu*>(&l) != nullptr; }, t.id);
            self->dragging_ = true;
        }
        // Both points are converted before subtracting, so that the content follows the finger
        // when the view is scaled.
        const Vec2 a = self->convertToNodeSpace(self->lastTouch_), b = self->convertToNodeSpace(t.location);
        self->setContentOffset(self->getContentOffset() + (b.x - a.x));
        self->lastTouch_ = t.location;
    });
    v->onTouchEnded([self](const Touch&) { self->dragging_ = false; });
    return v;
}

void ScrollView::setContainerWidth(float w) {
    containerWidth_ = std::max(0.f, w);
    container_->setContentSize({containerWidth_, container_->getContentSize().height});
    // Setting the current offset again clamps it to the new width, so shrinking the content cannot
    // leave the view past its end. It also stops a running scroll animation.
    setContentOffset(getContentOffset());
}

// The leftmost offset: a view of 300 over content of 900 gives -600. Content narrower than the
// view gives 0, which pins it to the left edge; never being above 0 also keeps the clamp bounds in
// order.
float ScrollView::minOffset() const { return std::min(0.f, viewSize_.width - containerWidth_); }

void ScrollView::setContentOffset(float x, bool animated) {
    const float clamped = std::clamp(x, minOffset(), 0.f);
    // An earlier animated scroll must end first, or it would go on moving the container away from
    // the new offset.
    container_->stopAllActions();
    if (animated) {
        container_->runAction(moveTo(0.2f, {clamped, container_->getPositionY()}));
    } else {
        container_->setPositionX(clamped);
    }
}

// Reads the container's live position, so during an animated scroll it gives the point reached so
// far, not the target.
float ScrollView::getContentOffset() const { return container_->getPositionX(); }

void ScrollView::visit(Renderer& renderer, const Affine& parentWorld, float parentOpacity) {
    if (!isVisible()) return;
    const Affine world = parentWorld * nodeToParentTransform();
    // The clip is an upright rectangle, so it is taken as the bounding box of the four transformed
    // corners. For a rotated view it is larger than the view itself.
    Vec2 corners[4] = {world.apply({0.f, 0.f}), world.apply({viewSize_.width, 0.f}),
                       world.apply({viewSize_.width, viewSize_.height}), world.apply({0.f, viewSize_.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    renderer.pushClip(Rect{x0, y0, x1 - x0, y1 - y0});
    // Drawn between push and pop so that the clip covers the view's children and nothing after
    // them. It is handed parentWorld, not world, as this method was.
    Layer::visit(renderer, parentWorld, parentOpacity);
    renderer.popClip();
}

void ScrollView::draw(Renderer&, const Affine&, float) {}

}  // namespace engine
