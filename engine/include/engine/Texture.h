#pragma once
// Textures, sprite frames and frame animations, with their caches. Frame names
// and file names are separate name spaces. A missing or broken file is logged
// once with its name and gives nullptr; nothing throws.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

struct SDL_Texture;

namespace engine {

class Texture {
public:
    Texture(SDL_Texture* tex, int w, int h, std::string path);
    ~Texture();
    SDL_Texture* sdl() const { return tex_; }
    int width() const { return w_; }
    int height() const { return h_; }
    const std::string& path() const { return path_; }

private:
    SDL_Texture* tex_;
    int w_, h_;
    std::string path_;
};
using TexturePtr = std::shared_ptr<Texture>;

class TextureCache {
public:
    static TextureCache& instance();
    // `name` is resolved through FileUtils::fullPath.
    TexturePtr get(const std::string& name);
    bool has(const std::string& name) const;
    void clear();
    // Every name asked for since start (found or not), for asset coverage tests.
    const std::vector<std::string>& requested() const { return requested_; }

private:
    std::map<std::string, TexturePtr> cache_;
    std::vector<std::string> requested_;
};

struct SpriteFrame {
    std::string name;
    TexturePtr texture;
    Rect rect;            // in the sheet, pixels, y down (origin top left)
    bool rotated = false; // stored rotated 90 degrees clockwise
    Vec2 offset;          // centre offset of the trimmed picture
    Size originalSize;    // untrimmed size
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    // Loads "sheet.plist" (XML frame list) and its texture, named in the
    // plist's metadata or, failing that, the same path with ".png". Returns
    // the number of frames added; a malformed file is logged with its path
    // and adds nothing.
    int addSpriteFramesWithFile(const std::string& plistPath);
    bool isLoaded(const std::string& plistPath) const;
    SpriteFramePtr getSpriteFrame(const std::string& frameName) const;  // nullptr, logged once
    bool hasSpriteFrame(const std::string& frameName) const;
    void addSpriteFrame(const SpriteFramePtr& frame);
    void clear();
    const std::vector<std::string>& requested() const { return requested_; }

private:
    std::map<std::string, SpriteFramePtr> frames_;
    std::map<std::string, bool> loadedSheets_;
    mutable std::vector<std::string> requested_;
};

class Animation {
public:
    static std::shared_ptr<Animation> create(std::vector<SpriteFramePtr> frames, float delayPerUnit,
                                             int loops = 1);
    const std::vector<SpriteFramePtr>& frames() const { return frames_; }
    float delayPerUnit() const { return delay_; }
    int loops() const { return loops_; }
    float duration() const { return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_ < 1 ? 1 : loops_); }
    bool flipX = false;
    bool flipY = false;

private:
    std::vector<SpriteFramePtr> frames_;
    float delay_ = 0.1f;
    int loops_ = 1;
};
using AnimationPtr = std::shared_ptr<Animation>;

class AnimationCache {
public:
    static AnimationCache& instance();
    void addAnimation(const AnimationPtr& a, const std::string& name);
    AnimationPtr getAnimation(const std::string& name) const;  // nullptr, logged once
    bool has(const std::string& name) const;
    std::vector<std::string> names() const;
    void clear();

private:
    std::map<std::string, AnimationPtr> anims_;
};

}  // namespace engine
