#pragma once
// Textures, sprite frames and frame animations, with their caches. Frame names
// and file names are separate name spaces. A missing or broken file is logged
// once with its name and gives nullptr; nothing throws.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Types.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Renderer;

// A picture, held once. For a renderer that draws from pixels (offscreen, or
// our own renderer in a window) it keeps the decoded pixels and makes an SDL
// texture from them only when a quad needs SDL's drawing; for a GPU renderer
// the pixels go once the texture holds them, and screenshots read the window
// back.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // tex belongs to currentRenderer().
    Texture(SDL_Texture* tex, int w, int h, std::string path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Takes ownership of surface (any format; kept as RGBA). nullptr on failure.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string path);
    // The SDL texture for drawing with r, made from the kept pixels when needed.
    SDL_Texture* textureFor(Renderer& r);
    // A picture file whose pixels are decoded on first use (or ahead of it,
    // by prefetch()); nullptr when the file is missing or is no PNG or JPEG. Its size
    // comes from the file's header, so laying out its frames decodes nothing.
    static std::shared_ptr<Texture> lazy(const std::string& fullPath, std::string path);
    // Queues the pixels of a lazy texture for decoding on the worker thread.
    void prefetch();
    // Takes over pixels the worker has decoded, spending about budgetMs
    // (uploading them to a GPU renderer costs time). Once a frame.
    static void adoptPrefetched(double budgetMs);
    // False while a lazy texture's pixels wait to be decoded.
    bool isDecoded() const { return lazyFile_.empty(); }
    // The kept pixels (RGBA32), or nullptr for a texture made from an SDL texture
    // only. A lazy texture decodes them now if nothing did yet.
    SDL_Surface* surface() const;
    SDL_Texture* sdl() const { return tex_; }
    int width() const { return w_; }
    int height() const { return h_; }
    const std::string& path() const { return path_; }
    // Unique for the run, never reused (a new picture gets a new one).
    uint64_t uid() const { return uid_; }

    // The kept pixels that are not fully transparent, row by row, as runs of
    // fully opaque pixels and runs of partly transparent ones; drawing skips
    // the rest without reading it. Made on first use (the kept pixels never
    // change); nullptr without kept pixels.
    struct AlphaRun {
        int x0 = 0, x1 = 0;  // columns [x0, x1)
        bool opaque = false;
    };
    struct AlphaRuns {
        std::vector<int> rowStart;  // row y's runs are runs[rowStart[y]] .. runs[rowStart[y + 1]]
        std::vector<AlphaRun> runs;
    };
    const AlphaRuns* alphaRuns() const;

private:
    Texture();
    SDL_Texture* tex_ = nullptr;
    uint64_t uid_ = 0;
    int w_ = 0, h_ = 0;
    std::string path_;
    uint64_t owner_ = 0;             // id of the renderer that made tex_
    SDL_Surface* surface_ = nullptr;
    std::map<uint64_t, SDL_Texture*> others_;  // renderer id -> texture
    mutable std::unique_ptr<AlphaRuns> alphaRuns_;
    // Lazy: the file, until its pixels are in (or failed to decode).
    std::string lazyFile_;
    void adopt(SDL_Surface* rgba);  // takes the decoded pixels (RGBA32) of a lazy texture
    void ensurePixels();
};
using TexturePtr = std::shared_ptr<Texture>;

class TextureCache {
public:
    static TextureCache& instance();
    // `name` is resolved through FileUtils::fullPath.
    TexturePtr get(const std::string& name);
    // The same, decoding the pixels only when first drawn (see Texture::lazy);
    // a file that is no PNG or JPEG is decoded now, as get() does.
    TexturePtr getLazy(const std::string& name);
    bool has(const std::string& name) const;
    void clear();
    // Every name asked for since start (found or not), for asset coverage tests.
    const std::vector<std::string>& requested() const { return requested_; }

private:
    std::map<std::string, TexturePtr> cache_;
    std::vector<std::string> requested_;
    std::set<std::string> requestedSet_;  // the same names, for a quick "seen"
    std::set<std::string> broken_;        // files that exist but do not decode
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
    // Sheets' pictures are decoded when a frame of theirs is first drawn;
    // this has the worker thread decode the picture of a loaded sheet now,
    // ahead of the screen that needs it.
    void prefetch(const std::string& plistPath);
    SpriteFramePtr getSpriteFrame(const std::string& frameName) const;  // nullptr, logged once
    bool hasSpriteFrame(const std::string& frameName) const;
    void addSpriteFrame(const SpriteFramePtr& frame);
    void clear();
    const std::vector<std::string>& requested() const { return requested_; }

private:
    std::map<std::string, SpriteFramePtr> frames_;
    std::map<std::string, bool> loadedSheets_;
    std::map<std::string, TexturePtr> sheetPictures_;  // plist path -> its picture
    mutable std::vector<std::string> requested_;
    mutable std::set<std::string> requestedSet_;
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
