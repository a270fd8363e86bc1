#pragma once
// A bar-type progress indicator, particle systems and a horizontal scroll view.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace engine {

// Shows a part of its sprite as a bar. midpoint: where the bar grows from
// (0..1 of the sprite, e.g. {0,0.5} grows from the left); barChangeRate: which
// axes grow ({1,0} horizontal only).
class ProgressTimer : public Node {
public:
    static std::shared_ptr<ProgressTimer> create(const SpritePtr& sprite);
    const char* typeName() const override { return "ProgressTimer"; }
    void setPercentage(float percent);  // clamped to 0..100
    float getPercentage() const { return percent_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    SpritePtr getSprite() const { return sprite_; }
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    void dumpExtra(nlohmann::json& out) const override;

private:
    SpritePtr sprite_;
    float percent_ = 0.f;
    Vec2 midpoint_{0.f, 0.5f};
    Vec2 rate_{1.f, 0.f};
};
using ProgressTimerPtr = std::shared_ptr<ProgressTimer>;

// Particles from a description file: a plist XML dictionary (keys below, all
// optional with sensible defaults). Simulated with game time; drawn with the
// description's texture (a file name beside the plist) or a soft dot.
//   maxParticles, duration (-1 = forever), emissionRate, particleLifespan,
//   particleLifespanVariance, angle, angleVariance, speed, speedVariance,
//   gravityx, gravityy, sourcePositionVariancex, sourcePositionVariancey,
//   startParticleSize, startParticleSizeVariance, finishParticleSize,
//   startColorRed/Green/Blue/Alpha (0..1), finishColorRed/Green/Blue/Alpha,
//   rotationStart, rotationEnd, textureFileName, blendAdditive (0/1)
struct ParticleConfig {
    int maxParticles = 50;
    float duration = 0.5f;
    float emissionRate = 100.f;
    float life = 0.6f, lifeVar = 0.2f;
    float angle = 90.f, angleVar = 360.f;
    float speed = 120.f, speedVar = 40.f;
    Vec2 gravity{0.f, -200.f};
    Vec2 posVar{4.f, 4.f};
    float startSize = 16.f, startSizeVar = 6.f, endSize = 4.f;
    Color4 startColor{255, 255, 255, 255};
    Color4 endColor{255, 255, 255, 0};
    float rotationStart = 0.f, rotationEnd = 0.f;
    std::string textureFile;
    bool additive = false;
};

// Parses a particle description. nullopt-like: returns false (logged with the
// path) for a missing or malformed file.
bool parseParticleConfig(const std::string& xml, const std::string& pathForErrors, ParticleConfig& out);

class ParticleSystem : public Node {
public:
    // Missing or malformed file: an empty system that emits nothing, logged once.
    static std::shared_ptr<ParticleSystem> create(const std::string& plistFile);
    static std::shared_ptr<ParticleSystem> createWithConfig(const ParticleConfig& cfg);
    ~ParticleSystem() override;
    const char* typeName() const override { return "ParticleSystem"; }
    void onEnter() override;
    void onExit() override;
    // Removes itself from its parent once its duration has passed and every
    // particle has died.
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    size_t particleCount() const { return particles_.size(); }
    const std::string& getFile() const { return file_; }
    void update(float dt);
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    void dumpExtra(nlohmann::json& out) const override;

private:
    struct Particle {
        Vec2 pos, vel;
        float life, total, size0, size1, rot0, rot1;
    };
    ParticleConfig cfg_;
    std::string file_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    float elapsed_ = 0.f, emitAcc_ = 0.f;
    bool active_ = true, autoRemove_ = false, valid_ = false;
    uint64_t schedule_ = 0;
};
using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

// A horizontally scrolling, clipped container. Children go into the container
// node; a drag moves it between the bounds given by the container's width and
// the view's size. Taps (a touch that moves less than 10 units) pass through
// to menus inside; once a touch drags, the menus let go of it (no tap), while
// other layers keep hearing it.
class ScrollView : public Layer {
public:
    static std::shared_ptr<ScrollView> create(Size viewSize);
    const char* typeName() const override { return "ScrollView"; }
    NodePtr getContainer() const { return container_; }
    void setContainerWidth(float w);
    float getContainerWidth() const { return containerWidth_; }
    void setContentOffset(float x, bool animated = false);  // clamped
    float getContentOffset() const;
    float minOffset() const;  // most negative offset
    Size getViewSize() const { return viewSize_; }
    void visit(Renderer& renderer, const Affine& parentWorld, float parentOpacity) override;  // clips
    void draw(Renderer& renderer, const Affine& world, float opacity) override;

private:
    Size viewSize_;
    float containerWidth_ = 0.f;
    NodePtr container_;
    Vec2 lastTouch_;
    bool dragging_ = false;
};
using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine
