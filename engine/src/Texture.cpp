/*
 * Loads pictures, cuts sheets into named frames and keeps both, along with animations, in caches
 * that last for the whole run. A lazy texture starts with just the size from its file's header;
 * the pixels follow when it is first drawn or asked for them, or earlier through the prefetch
 * thread. Decoded pixels sit in surface_ until a GPU renderer's SDL texture replaces them. The
 * worker thread handles surfaces alone, while SDL textures are made on the thread that calls into
 * Texture. Loading a sheet gets its picture from the texture cache, and the sheet's frames share
 * that one texture.
 */
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Plist.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

// Frames are looked up by name while the game runs: the set keeps this from
// scanning the whole list each time.
void noteRequest(std::vector<std::string>& list, std::set<std::string>& seen, const std::string& name) {
    // insert reports true for a new name alone, so the list holds names without repeats, in the
    // order of their first request.
    if (seen.insert(name).second) list.push_back(name);
}

// The whole file in one read (a decoder reading through stdio asks the
// kernel for it in small pieces).
bool readWhole(const std::string& path, std::vector<unsigned char>& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Directories, pipes and empty files are refused here, so a true result means at least one
    // byte in out.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (ok && got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            // A signal interrupted the read before it delivered anything; the same piece is asked
            // for again.
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file ended before the size fstat gave, as when it shrinks meanwhile.
            // That counts as failure, so the decoder never gets a buffer with an unfilled tail.
            ok = n > 0;
            if (ok) got += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

// A picture file decoded to RGBA32, or nullptr (why: in *error). Safe on any thread.
SDL_Surface* decodeFile(const std::string& path, std::string* error) {
    std::vector<unsigned char> bytes;
    if (!readWhole(path, bytes)) {
        if (error) *error = "cannot read the file";
        return nullptr;
    }
    // SDL reads straight from bytes without copying, so the vector has to outlive the decoding.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw itself, on failure too, so no path below has to.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        if (error) *error = IMG_GetError();
        return nullptr;
    }
    // From here on the callers can rely on four bytes per pixel in the order R, G, B, A; alphaRuns
    // reads the alpha byte by that layout.
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba && error) *error = SDL_GetError();
    return rgba;
}

// Decodes queued lazy pictures on a thread of its own, so that a sheet the
// next screen needs is ready before it opens. The main thread adopts the
// results; one it needs before the worker got to it is decoded there.
class Prefetcher {
public:
    static Prefetcher& instance() {
        static auto* p = new Prefetcher();  // the thread may still run at exit
        return *p;
    }
    // Takes a weak reference: a queued picture does not keep its texture alive, and the texture's
    // destructor withdraws the entry.
    void queue(uint64_t uid, const std::shared_ptr<Texture>& t, const std::string& file) {
        std::lock_guard<std::mutex> lock(m_);
        // The thread starts with the first job and then runs for good; it is never joined. It
        // can't touch the queue before this lock is released.
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        jobs_.push_back({uid, file});
        waiting_[uid] = t;
        cv_.notify_all();
    }
    // The decoded pixels of uid, or nullptr when it is not queued; waits
    // while the worker is decoding it. Drops it from the queue either way.
    SDL_Surface* claim(uint64_t uid, bool& wasQueued) {
        std::unique_lock<std::mutex> lock(m_);
        wasQueued = waiting_.erase(uid) != 0;
        // Separates "never queued" from "queued but without pixels"; both return nullptr.
        if (!wasQueued) return nullptr;
        // A job the worker has not begun is withdrawn, so the same file is not decoded a second
        // time in the background.
        jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), [uid](const Job& j) { return j.uid == uid; }),
                    jobs_.end());
        cv_.wait(lock, [&] { return busy_ != uid; });
        auto it = done_.find(uid);
        if (it == done_.end()) return nullptr;  // not decoded yet: the caller does it
        SDL_Surface* s = it->second;
        // The surface leaves the map, and the caller now owns it and has to free or adopt it.
        done_.erase(it);
        return s;
    }
    // The textures whose pixels are decoded, in the order they finished.
    std::vector<std::shared_ptr<Texture>> finished() {
        // Entries stay in done_ until claim takes them, so a texture left over is reported again
        // at the next call. The lock ends with this method, which lets the caller go on to claim;
        // m_ is not recursive.
        std::lock_guard<std::mutex> lock(m_);
        std::vector<std::shared_ptr<Texture>> out;
        for (const auto& [uid, s] : done_) {
            auto it = waiting_.find(uid);
            if (it != waiting_.end()) {
                // Gives nothing for a texture that is being destroyed; its destructor claims and
                // frees the pixels.
                if (auto t = it->second.lock()) out.push_back(t);
            }
        }
        return out;
    }

private:
    struct Job {
        uint64_t uid;
        std::string file;
    };
    void work() {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            cv_.wait(lock, [&] { return !jobs_.empty(); });
            Job job = jobs_.front();
            jobs_.pop_front();
            busy_ = job.uid;
            // Decoding is slow, so it runs without the lock; meanwhile other threads can queue,
            // claim and list. busy_ tells them which picture is in work.
            lock.unlock();
            // No error text is taken here. A failed picture leaves nothing in done_, so
            // ensurePixels decodes it again on its own thread and logs the reason.
            SDL_Surface* s = decodeFile(job.file, nullptr);
            lock.lock();
            // Zero stands for idle, which works because texture uids start at 1.
            busy_ = 0;
            if (s && waiting_.count(job.uid)) done_[job.uid] = s;
            else if (s) SDL_FreeSurface(s);  // claimed or gone meanwhile
            // Wakes a claim that is waiting for busy_ to change.
            cv_.notify_all();
        }
    }
    // Guards jobs_, waiting_, done_ and busy_; cv_ signals both new jobs and finished ones.
    std::mutex m_;
    std::condition_variable cv_;
    std::thread worker_;
    std::deque<Job> jobs_;
    std::unordered_map<uint64_t, std::weak_ptr<Texture>> waiting_;
    // Owns the surfaces in it until claim hands them out.
    std::unordered_map<uint64_t, SDL_Surface*> done_;
    uint64_t busy_ = 0;
};

// Width and height from a PNG's or JPEG's header, without decoding it.
bool pictureSize(const std::string& path, int& w, int& h) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A JPEG's frame header follows its tables, which stay well inside this.
    unsigned char head[65536];
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    // A PNG needs 24 bytes here: 8 of signature, 4 of chunk length, 4 of chunk type and 4 each for
    // width and height.
    if (n < 24) return false;
    // Both formats store numbers with the high byte first: the bytes 0x02 0x80 give 640.
    auto be16 = [&](ssize_t at) { return static_cast<uint32_t>(head[at]) << 8 | head[at + 1]; };
    uint32_t bw = 0, bh = 0;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, kPng, 8) == 0) {
        if (std::memcmp(head + 12, "IHDR", 4) != 0) return false;
        bw = be16(16) << 16 | be16(18);
        bh = be16(20) << 16 | be16(22);
    } else if (head[0] == 0xFF && head[1] == 0xD8) {
        // The bound keeps the furthest byte read, at + 8, inside what was read. If the loop ends
        // without a frame header, the sizes stay 0 and are refused below.
        for (ssize_t at = 2; at + 9 < n;) {
            if (head[at] != 0xFF) return false;
            const unsigned char marker = head[at + 1];
            if (marker == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            // C0 to CF start a frame, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
            // coding conditions).
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // Two marker bytes, two of length and one of precision come first; then height,
                // before width.
                bh = be16(at + 5);
                bw = be16(at + 7);
                break;
            }
            if (marker == 0xD9 || marker == 0xDA) return false;  // end, or scan data before any frame
            // The stored length counts its own two bytes but not the marker: a segment at 2 with
            // length 16 is followed by one at 20.
            at += 2 + static_cast<ssize_t>(be16(at + 2));
        }
    } else {
        return false;
    }
    // Sizes out of range make lazy fail, and getLazy then falls back to a full decode through get.
    if (bw == 0 || bh == 0 || bw > 16384 || bh > 16384) return false;
    w = static_cast<int>(bw);
    h = static_cast<int>(bh);
    return true;
}

// Does not take the surface: the caller still owns s, whether or not a texture comes back.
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

namespace {
uint64_t nextTextureUid() {
    // Counts from 1, leaving 0 free as the prefetcher's idle mark. The counter has no lock, so
    // textures have to be created on one thread.
    static uint64_t uids = 0;
    return ++uids;
}
}  // namespace

Texture::Texture() : uid_(nextTextureUid()) {}

// Wraps a finished SDL texture and takes ownership of it. There are no pixels behind it, so
// textureFor returns nullptr for a renderer other than its owner.
Texture::Texture(SDL_Texture* tex, int w, int h, std::string path)
    : tex_(tex), uid_(nextTextureUid()), w_(w), h_(h), path_(std::move(path)) {
    if (tex_ && currentRenderer()) owner_ = currentRenderer()->id();
}

Texture::~Texture() {
    // A name still set means the pixels were never taken over, so a job or a finished surface may
    // be left in the prefetcher.
    if (!lazyFile_.empty()) {
        bool queued = false;
        if (SDL_Surface* s = Prefetcher::instance().claim(uid_, queued)) SDL_FreeSurface(s);
    }
    // A texture whose renderer is gone was destroyed with it.
    if (tex_ && Renderer::isAlive(owner_)) SDL_DestroyTexture(tex_);
    for (auto& [id, t] : others_) {
        if (Renderer::isAlive(id)) SDL_DestroyTexture(t);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

// Takes ownership of surface on every path: it is kept, uploaded and freed, or freed after
// conversion.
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
    // One copy of the pixels: a renderer that draws from them makes an SDL
    // texture only for a quad it hands to SDL (see textureFor); a GPU
    // renderer's texture becomes the only copy.
    Renderer* r = currentRenderer();
    if (r && !r->drawsFromPixels()) {
        t->tex_ = makeTexture(r->sdl(), rgba);
        // If the upload fails the pixels are kept, and textureFor can try again later.
        if (t->tex_) {
            t->owner_ = r->id();
            SDL_FreeSurface(t->surface_);
            t->surface_ = nullptr;
        }
    }
    return t;
}

// Reads just the header, so the size is known for layout at once. Returns nullptr when the header
// gives no usable size.
std::shared_ptr<Texture> Texture::lazy(const std::string& fullPath, std::string path) {
    int w = 0, h = 0;
    if (!pictureSize(fullPath, w, h)) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->w_ = w;
    t->h_ = h;
    t->path_ = std::move(path);
    t->lazyFile_ = fullPath;
    return t;
}

void Texture::prefetch() {
    // Nothing to do for a texture that was not made from a lazy file or has already been through
    // ensurePixels.
    if (lazyFile_.empty() || surface_ || tex_) return;
    Prefetcher::instance().queue(uid_, shared_from_this(), lazyFile_);
}

void Texture::adoptPrefetched(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (const auto& t : Prefetcher::instance().finished()) {
        t->ensurePixels();
        // The time is checked after each picture, so one is adopted even with a budget of 0, and
        // the last may overrun. With 4 ms and pictures of 3 ms each, two are adopted; the rest
        // wait for the next call.
        if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) break;
    }
}

// Const to callers although it may decode first. Still returns nullptr after a failed decode or
// once a GPU texture has replaced the pixels.
SDL_Surface* Texture::surface() const {
    if (!lazyFile_.empty()) const_cast<Texture*>(this)->ensurePixels();
    return surface_;
}

void Texture::ensurePixels() {
    if (lazyFile_.empty()) return;
    const std::string file = std::move(lazyFile_);
    // A moved-from string has no defined content, so it is cleared by hand. Clearing before the
    // decode also means a broken file is tried once, not at every draw.
    lazyFile_.clear();
    bool queued = false;
    SDL_Surface* s = Prefetcher::instance().claim(uid_, queued);
    std::string why;
    if (!s) s = decodeFile(file, &why);
    if (!s) {
        logLine("picture " + file + ": " + why);
        logMissingOnce("picture", path_);
        return;
    }
    if (s->w != w_ || s->h != h_) {  // the header lied: trust the pixels
        w_ = s->w;
        h_ = s->h;
    }
    // The size has to be settled before this, since adopt may free s.
    adopt(s);
}

// Takes ownership of rgba, under the same rule as fromSurface: a GPU renderer's texture replaces
// the pixels, otherwise they stay in surface_.
void Texture::adopt(SDL_Surface* rgba) {
    surface_ = rgba;
    Renderer* r = currentRenderer();
    if (r && !r->drawsFromPixels()) {
        tex_ = makeTexture(r->sdl(), rgba);
        if (tex_) {
            owner_ = r->id();
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
    }
}

// Finds r's texture in three steps: the main one, then those made for other renderers, then a new
// one from the pixels. The result belongs to this Texture, so callers must not destroy it.
SDL_Texture* Texture::textureFor(Renderer& r) {
    ensurePixels();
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
        // erase returns the next valid entry, which keeps the loop going while entries are
        // removed.
        i = Renderer::isAlive(i->first) ? std::next(i) : others_.erase(i);
    }
    others_[r.id()] = t;
    return t;
}

// Lists the stretches of visible pixels row by row, built once and then kept. Alpha 0, 0, 255,
// 255, 128 gives the runs {2, 4, true} and {4, 5, false}; transparent stretches leave no run.
// Returns nullptr while there are no pixels in memory.
const Texture::AlphaRuns* Texture::alphaRuns() const {
    if (!lazyFile_.empty()) const_cast<Texture*>(this)->ensurePixels();
    if (alphaRuns_ || !surface_) return alphaRuns_.get();
    auto runs = std::make_unique<AlphaRuns>();
    runs->rowStart.reserve(static_cast<size_t>(surface_->h) + 1);
    const bool mustLock = SDL_MUSTLOCK(surface_);
    // Nothing is stored on a failed lock, so the next call tries again.
    if (mustLock && SDL_LockSurface(surface_) != 0) return nullptr;
    for (int y = 0; y < surface_->h; ++y) {
        runs->rowStart.push_back(static_cast<int>(runs->runs.size()));
        // Rows are pitch bytes apart, which may be more than w * 4.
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
    // A closing entry, so the runs of row y are rowStart[y] up to rowStart[y + 1], for the last
    // row as well.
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
    // Noted before the checks below, so names that turn out missing or broken are in the list too.
    noteRequest(requested_, requestedSet_, name);
    if (name.empty() || broken_.count(name)) return nullptr;
    const std::string full = FileUtils::instance().fullPath(name);
    if (full.empty()) {
        logMissingOnce("picture", name);
        return nullptr;
    }
    std::string why;
    SDL_Surface* s = decodeFile(full, &why);
    if (!s) {
        // Not read again: a sprite made from it every frame would log and
        // decode every frame.
        broken_.insert(name);
        logLine("picture " + full + ": " + why);
        logMissingOnce("picture", name);
        return nullptr;
    }
    TexturePtr t = Texture::fromSurface(s, name);
    if (!t) {
        logMissingOnce("picture", name);
        return nullptr;
    }
    // Just successes are cached. Later calls return this same object, so its users share one set
    // of pixels.
    cache_[name] = t;
    return t;
}

TexturePtr TextureCache::getLazy(const std::string& name) {
    auto it = cache_.find(name);
    // May be a texture that get decoded in full; lazy or not makes no difference to the caller.
    if (it != cache_.end()) return it->second;
    // get records the request and returns nullptr for such names without touching the disk.
    if (name.empty() || broken_.count(name)) return get(name);
    const std::string full = FileUtils::instance().fullPath(name);
    TexturePtr t = full.empty() ? nullptr : Texture::lazy(full, name);
    if (!t) return get(name);  // missing or no PNG: as get() has it
    // Noted here for lazy successes alone, as get does it on the paths above.
    noteRequest(requested_, requestedSet_, name);
    cache_[name] = t;
    return t;
}

bool TextureCache::has(const std::string& name) const { return cache_.count(name) != 0; }

// Textures still held by sprites or frames live on; a later request loads a fresh copy. Names
// marked broken get another try.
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
    // The presence of "frame" picks the style: rectangles and points as text, or else separate
    // number keys.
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
        // Stands when there is no sourceSize: the picture then counts as untrimmed.
        out.original = out.rect.size;
        if (const plist::Value* ss = d.find("sourceSize")) {
            auto p = plist::parsePoint(ss->text);
            if (!p) return "frame \"" + name + "\" has a bad sourceSize \"" + ss->text + "\"";
            out.original = {p->x, p->y};
        }
    } else {
        auto num = [&](const char* key, bool required, float& v) -> bool {
            const plist::Value* x = d.find(key);
            // A missing optional key succeeds and leaves v at its default; a key that is present
            // but not a number fails in both cases.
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
    // Checks signs alone; the rect is not compared with the picture's size.
    if (out.rect.size.width < 0 || out.rect.size.height < 0 || out.rect.origin.x < 0 || out.rect.origin.y < 0)
        return "frame \"" + name + "\" has a negative rect";
    return {};
}

}  // namespace

// Works all or nothing: the entries are parsed into a list and the picture is found before the
// cache is changed. Returns the number of frames, with 0 for failure and also for an empty sheet,
// which isLoaded tells apart.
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
            // One bad entry rejects the whole sheet.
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
        tex = TextureCache::instance().getLazy(beside);
    } else {
        std::string png = plistPath;
        const size_t dot = png.find_last_of('.');
        const size_t slash = png.find_last_of('/');
        // Only a dot after the last slash starts an extension: "ui/menu.plist" gives
        // "ui/menu.png", while "ui.v2/menu" keeps its dot and gives "ui.v2/menu.png".
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) png.erase(dot);
        tex = TextureCache::instance().getLazy(png + ".png");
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
        // A frame of the same name from an earlier sheet is replaced, but sprites that already
        // hold the old one keep it.
        frames_[f->name] = f;
    }
    // Keyed by the path as passed in, so isLoaded and prefetch have to be given the same spelling.
    loadedSheets_[plistPath] = true;
    sheetPictures_[plistPath] = tex;
    return static_cast<int>(parsed.size());
}

bool SpriteFrameCache::isLoaded(const std::string& plistPath) const {
    auto it = loadedSheets_.find(plistPath);
    return it != loadedSheets_.end() && it->second;
}

SpriteFramePtr SpriteFrameCache::getSpriteFrame(const std::string& frameName) const {
    // Hits and misses are both noted; hasSpriteFrame neither notes nor logs.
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
    // Null and nameless frames are ignored; an existing name is overwritten.
    if (frame && !frame->name.empty()) frames_[frame->name] = frame;
}

void SpriteFrameCache::prefetch(const std::string& plistPath) {
    auto it = sheetPictures_.find(plistPath);
    // Does nothing for a sheet that is not loaded. Otherwise the whole picture is queued, which
    // serves all its frames at once.
    if (it != sheetPictures_.end() && it->second) it->second->prefetch();
}

void SpriteFrameCache::clear() {
    frames_.clear();
    loadedSheets_.clear();
    sheetPictures_.clear();
}

// ---------------------------------------------------------------- animations

std::shared_ptr<Animation> Animation::create(std::vector<SpriteFramePtr> frames, float delayPerUnit, int loops) {
    auto a = std::make_shared<Animation>();
    // A failed frame lookup yields nullptr; dropping those here means the animation holds real
    // frames alone, though perhaps fewer than were passed, or none.
    frames.erase(std::remove(frames.begin(), frames.end(), nullptr), frames.end());
    a->frames_ = std::move(frames);
    // Negative delays become 0, and so does NaN, since it fails the comparison.
    a->delay_ = delayPerUnit > 0.f ? delayPerUnit : 0.f;
    a->loops_ = loops;
    return a;
}

AnimationCache& AnimationCache::instance() {
    static auto* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::addAnimation(const AnimationPtr& a, const std::string& name) {
    // A null animation is ignored and does not remove one stored under that name.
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
