#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "Plist.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// Frames are looked up by name while the game runs: the set keeps this from
// scanning the whole list each time.
void noteRequest(std::vector<std::string>& list, std::set<std::string>& seen, const std::string& name) {
    if (seen.insert(name).second) list.push_back(name);
}

SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Surface* s) {
    if (!r || !s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (!t) {
        logLine(std::string("texture: cannot create an SDL texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

// ---------------------------------------------------------------- Texture

Texture::Texture(SDL_Texture* tex, int w, int h, std::string path)
    : tex_(tex), w_(w), h_(h), path_(std::move(path)) {
    if (tex_ && currentRenderer()) owner_ = currentRenderer()->id();
}

Texture::~Texture() {
    // A texture whose renderer is gone was destroyed with it.
    if (tex_ && Renderer::isAlive(owner_)) SDL_DestroyTexture(tex_);
    for (auto& [id, t] : others_) {
        if (Renderer::isAlive(id)) SDL_DestroyTexture(t);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string path) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            logLine("texture " + path + ": cannot convert pixels: " + SDL_GetError());
            return nullptr;
        }
    }
    std::shared_ptr<Texture> t(new Texture());
    t->w_ = rgba->w;
    t->h_ = rgba->h;
    t->path_ = std::move(path);
    t->surface_ = rgba;
    if (Renderer* r = currentRenderer()) {
        t->tex_ = makeTexture(r->sdl(), rgba);
        if (t->tex_) t->owner_ = r->id();
    }
    return t;
}

SDL_Texture* Texture::textureFor(Renderer& r) {
    if (tex_ && owner_ == r.id()) return tex_;
    auto it = others_.find(r.id());
    if (it != others_.end()) return it->second;
    if (!surface_) return nullptr;  // pixels unknown: only its own renderer can draw it
    SDL_Texture* t = makeTexture(r.sdl(), surface_);
    if (!t) return nullptr;
    if (!tex_ || !Renderer::isAlive(owner_)) {
        // The renderer that made tex_ is gone (or there was none): r adopts it.
        tex_ = t;
        owner_ = r.id();
        return t;
    }
    // Forget textures of renderers that no longer exist (SDL freed them).
    for (auto i = others_.begin(); i != others_.end();) {
        i = Renderer::isAlive(i->first) ? std::next(i) : others_.erase(i);
    }
    others_[r.id()] = t;
    return t;
}

const Texture::AlphaRuns* Texture::alphaRuns() const {
    if (alphaRuns_ || !surface_) return alphaRuns_.get();
    auto runs = std::make_unique<AlphaRuns>();
    runs->rowStart.reserve(static_cast<size_t>(surface_->h) + 1);
    const bool mustLock = SDL_MUSTLOCK(surface_);
    if (mustLock && SDL_LockSurface(surface_) != 0) return nullptr;
    for (int y = 0; y < surface_->h; ++y) {
        runs->rowStart.push_back(static_cast<int>(runs->runs.size()));
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < surface_->w;) {
            const uint8_t a = row[x * 4 + 3];
            int end = x + 1;
            if (a == 0) {
                while (end < surface_->w && row[end * 4 + 3] == 0) ++end;
            } else if (a == 255) {
                while (end < surface_->w && row[end * 4 + 3] == 255) ++end;
                runs->runs.push_back({x, end, true});
            } else {
                while (end < surface_->w && row[end * 4 + 3] != 0 && row[end * 4 + 3] != 255) ++end;
                runs->runs.push_back({x, end, false});
            }
            x = end;
        }
    }
    runs->rowStart.push_back(static_cast<int>(runs->runs.size()));
    if (mustLock) SDL_UnlockSurface(surface_);
    alphaRuns_ = std::move(runs);
    return alphaRuns_.get();
}

// ---------------------------------------------------------------- TextureCache

TextureCache& TextureCache::instance() {
    static auto* cache = new TextureCache();  // lives to the end of the run
    return *cache;
}

TexturePtr TextureCache::get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    noteRequest(requested_, requestedSet_, name);
    if (name.empty() || broken_.count(name)) return nullptr;
    const std::string full = FileUtils::instance().fullPath(name);
    if (full.empty()) {
        logMissingOnce("picture", name);
        return nullptr;
    }
    SDL_Surface* s = IMG_Load(full.c_str());
    if (!s) {
        // Not read again: a sprite made from it every frame would log and
        // decode every frame.
        broken_.insert(name);
        logLine("picture " + full + ": " + IMG_GetError());
        logMissingOnce("picture", name);
        return nullptr;
    }
    TexturePtr t = Texture::fromSurface(s, name);
    if (!t) {
        logMissingOnce("picture", name);
        return nullptr;
    }
    cache_[name] = t;
    return t;
}

bool TextureCache::has(const std::string& name) const { return cache_.count(name) != 0; }

void TextureCache::clear() {
    cache_.clear();
    broken_.clear();
}

// ---------------------------------------------------------------- SpriteFrameCache

SpriteFrameCache& SpriteFrameCache::instance() {
    static auto* cache = new SpriteFrameCache();
    return *cache;
}

namespace {

struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

// One frame entry, in either key style. Empty string on success, else why not.
std::string readFrame(const std::string& name, const plist::Value& d, ParsedFrame& out) {
    if (d.kind != plist::Value::Kind::Dict) return "frame \"" + name + "\" is not a dict";
    out.name = name;
    if (const plist::Value* f = d.find("frame")) {
        auto r = plist::parseRect(f->text);
        if (!r) return "frame \"" + name + "\" has a bad rect \"" + f->text + "\"";
        out.rect = *r;
        if (const plist::Value* o = d.find("offset")) {
            auto p = plist::parsePoint(o->text);
            if (!p) return "frame \"" + name + "\" has a bad offset \"" + o->text + "\"";
            out.offset = *p;
        }
        if (const plist::Value* rot = d.find("rotated")) {
            auto b = rot->asBool();
            if (!b) return "frame \"" + name + "\" has a bad rotated value";
            out.rotated = *b;
        }
        out.original = out.rect.size;
        if (const plist::Value* ss = d.find("sourceSize")) {
            auto p = plist::parsePoint(ss->text);
            if (!p) return "frame \"" + name + "\" has a bad sourceSize \"" + ss->text + "\"";
            out.original = {p->x, p->y};
        }
    } else {
        auto num = [&](const char* key, bool required, float& v) -> bool {
            const plist::Value* x = d.find(key);
            if (!x) return !required;
            auto n = x->asNumber();
            if (!n) return false;
            v = static_cast<float>(*n);
            return true;
        };
        float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, ow = -1, oh = -1;
        if (!num("x", true, x) || !num("y", true, y) || !num("width", true, w) || !num("height", true, h))
            return "frame \"" + name + "\" lacks x, y, width or height";
        if (!num("offsetX", false, ox) || !num("offsetY", false, oy) || !num("originalWidth", false, ow) ||
            !num("originalHeight", false, oh))
            return "frame \"" + name + "\" has a bad offset or original size";
        out.rect = Rect{x, y, w, h};
        out.offset = {ox, oy};
        // Some writers store the original height negated; the size is its magnitude.
        out.original = {d.find("originalWidth") ? std::fabs(ow) : w, d.find("originalHeight") ? std::fabs(oh) : h};
    }
    if (out.rect.size.width < 0 || out.rect.size.height < 0 || out.rect.origin.x < 0 || out.rect.origin.y < 0)
        return "frame \"" + name + "\" has a negative rect";
    return {};
}

}  // namespace

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    FileUtils& files = FileUtils::instance();
    const std::string full = files.fullPath(plistPath);
    if (full.empty()) {
        logMissingOnce("sheet", plistPath);
        return 0;
    }
    auto text = files.readFile(full);
    if (!text) {
        logMissingOnce("sheet", plistPath);
        return 0;
    }
    std::string error;
    auto root = plist::parse(*text, error);
    const plist::Value* frames = root ? root->find("frames") : nullptr;
    if (root && (!frames || frames->kind != plist::Value::Kind::Dict)) error = "no \"frames\" dict";
    std::vector<ParsedFrame> parsed;
    if (error.empty()) {
        for (const auto& [name, d] : frames->dict) {
            ParsedFrame pf;
            error = readFrame(name, d, pf);
            if (!error.empty()) break;
            parsed.push_back(std::move(pf));
        }
    }
    if (!error.empty()) {
        logLine("malformed sheet " + full + ": " + error);
        return 0;
    }

    std::string texName;
    if (const plist::Value* meta = root->find("metadata")) {
        if (const plist::Value* t = meta->find("textureFileName"); t && !t->text.empty()) texName = t->text;
        else if (const plist::Value* rt = meta->find("realTextureFileName"); rt && !rt->text.empty())
            texName = rt->text;
    }
    TexturePtr tex;
    if (!texName.empty()) {
        // Beside the plist, as named; else as a packaged name of its own.
        std::string beside = media::dirOf(plistPath) + texName;
        if (files.fullPath(beside).empty()) beside = media::dirOf(full) + texName;
        if (files.fullPath(beside).empty()) beside = texName;
        tex = TextureCache::instance().get(beside);
    } else {
        std::string png = plistPath;
        const size_t dot = png.find_last_of('.');
        const size_t slash = png.find_last_of('/');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) png.erase(dot);
        tex = TextureCache::instance().get(png + ".png");
    }
    if (!tex) {
        logLine("sheet " + full + ": its picture is missing; no frames added");
        return 0;
    }
    for (auto& pf : parsed) {
        auto f = std::make_shared<SpriteFrame>();
        f->name = pf.name;
        f->texture = tex;
        f->rect = pf.rect;
        f->rotated = pf.rotated;
        f->offset = pf.offset;
        f->originalSize = pf.original;
        frames_[f->name] = f;
    }
    loadedSheets_[plistPath] = true;
    return static_cast<int>(parsed.size());
}

bool SpriteFrameCache::isLoaded(const std::string& plistPath) const {
    auto it = loadedSheets_.find(plistPath);
    return it != loadedSheets_.end() && it->second;
}

SpriteFramePtr SpriteFrameCache::getSpriteFrame(const std::string& frameName) const {
    noteRequest(requested_, requestedSet_, frameName);
    auto it = frames_.find(frameName);
    if (it == frames_.end()) {
        logMissingOnce("frame", frameName);
        return nullptr;
    }
    return it->second;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& frameName) const {
    return frames_.count(frameName) != 0;
}

void SpriteFrameCache::addSpriteFrame(const SpriteFramePtr& frame) {
    if (frame && !frame->name.empty()) frames_[frame->name] = frame;
}

void SpriteFrameCache::clear() {
    frames_.clear();
    loadedSheets_.clear();
}

// ---------------------------------------------------------------- animations

std::shared_ptr<Animation> Animation::create(std::vector<SpriteFramePtr> frames, float delayPerUnit, int loops) {
    auto a = std::make_shared<Animation>();
    frames.erase(std::remove(frames.begin(), frames.end(), nullptr), frames.end());
    a->frames_ = std::move(frames);
    a->delay_ = delayPerUnit > 0.f ? delayPerUnit : 0.f;
    a->loops_ = loops;
    return a;
}

AnimationCache& AnimationCache::instance() {
    static auto* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::addAnimation(const AnimationPtr& a, const std::string& name) {
    if (a) anims_[name] = a;
}

AnimationPtr AnimationCache::getAnimation(const std::string& name) const {
    auto it = anims_.find(name);
    if (it == anims_.end()) {
        logMissingOnce("animation", name);
        return nullptr;
    }
    return it->second;
}

bool AnimationCache::has(const std::string& name) const { return anims_.count(name) != 0; }

std::vector<std::string> AnimationCache::names() const {
    std::vector<std::string> out;
    for (const auto& [n, a] : anims_) out.push_back(n);
    return out;
}

void AnimationCache::clear() { anims_.clear(); }

}  // namespace engine
