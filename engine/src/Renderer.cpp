#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Texture.h"

namespace engine {

// A quad that is an upright rectangle on screen, and where each pixel centre
// falls in the texture: u = u0 + (x - ox) * dudx + (y - oy) * dudy (v alike).
struct UprightQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // on screen, pixels
    double ox = 0, oy = 0, u0 = 0, v0 = 0, dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
};

namespace {

// Bars around the 3:5 design area when the output has another shape.
constexpr SDL_Color kLetterbox{10, 14, 38, 255};
// The design area itself before anything is drawn on it.
constexpr SDL_Color kBackground{0, 0, 0, 255};

Renderer* g_current = nullptr;
uint64_t g_nextId = 1;

std::set<uint64_t>& liveRenderers() {
    static auto* live = new std::set<uint64_t>();  // outlives every static destructor
    return *live;
}

uint8_t toByte(float v) {
    if (v <= 0.f) return 0;
    if (v >= 255.f) return 255;
    return static_cast<uint8_t>(std::lround(v));
}

// ---- Direct drawing into an offscreen RGBA32 output.
// SDL's software renderer draws a textured quad as two triangles, sampling
// and blending pixel by pixel through its general path; most of a frame is
// upright pictures (backgrounds, bubbles, text), for which a plain nearest
// sample per pixel with the same blend arithmetic gives the same picture.

// x / 255 rounded down, exact for x <= 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
// The same for the two 16-bit halves of x at once (each at most 255 * 255).
inline uint32_t div255x2(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }



// True when the corners p[0..3] (in order round the quad) make a rectangle
// whose sides run along the screen axes. uv: texel positions of the corners.
bool uprightQuad(const SDL_FPoint p[4], const SDL_FPoint uv[4], UprightQuad& q) {
    // A side leaning by less than a thousandth of a pixel is drawn upright.
    constexpr float kEps = 1e-3f;
    const double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y;
    const double e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    const double du1 = uv[1].x - uv[0].x, dv1 = uv[1].y - uv[0].y;
    const double du2 = uv[3].x - uv[0].x, dv2 = uv[3].y - uv[0].y;
    if (std::fabs(e1y) < kEps && std::fabs(e2x) < kEps && std::fabs(e1x) >= kEps && std::fabs(e2y) >= kEps) {
        q.dudx = du1 / e1x;
        q.dvdx = dv1 / e1x;
        q.dudy = du2 / e2y;
        q.dvdy = dv2 / e2y;
    } else if (std::fabs(e1x) < kEps && std::fabs(e2y) < kEps && std::fabs(e1y) >= kEps && std::fabs(e2x) >= kEps) {
        q.dudy = du1 / e1y;
        q.dvdy = dv1 / e1y;
        q.dudx = du2 / e2x;
        q.dvdx = dv2 / e2x;
    } else {
        return false;
    }
    q.x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    q.x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    q.y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    q.y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    q.ox = p[0].x;
    q.oy = p[0].y;
    q.u0 = uv[0].x;
    q.v0 = uv[0].y;
    return true;
}

inline int clampInt(double v, int lo, int hi) {
    const double f = std::floor(v);
    if (f <= lo) return lo;
    if (f >= hi) return hi;
    return static_cast<int>(f);
}

// One pixel: the source colour (already modulated) over or added to d, with
// the arithmetic of SDL's blend modes.
template <bool kAdd>
inline void blendPixel(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if constexpr (kAdd) {
        d[0] = static_cast<uint8_t>(std::min<uint32_t>(255, d[0] + div255(r * a)));
        d[1] = static_cast<uint8_t>(std::min<uint32_t>(255, d[1] + div255(g * a)));
        d[2] = static_cast<uint8_t>(std::min<uint32_t>(255, d[2] + div255(b * a)));
    } else if (a == 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
    } else {
        // d = s * a + d * (1 - a) channel by channel (alpha: a + d * (1 - a)),
        // two channels at a time in the halves of a word.
        const uint32_t ia = 255 - a;
        uint32_t px;
        std::memcpy(&px, d, 4);
        const uint32_t rb = div255x2((r | b << 16) * a) + div255x2((px & 0x00FF00FFu) * ia);
        const uint32_t ga = (div255(g * a) | a << 16) + div255x2(((px >> 8) & 0x00FF00FFu) * ia);
        px = rb | ga << 8;
        std::memcpy(d, &px, 4);
    }
}

template <bool kAdd>
void fillRows(SDL_Surface* dst, const SDL_Rect& area, SDL_Color c) {
    auto* out = static_cast<uint8_t*>(dst->pixels) + area.y * dst->pitch + area.x * 4;
    for (int y = 0; y < area.h; ++y, out += dst->pitch) {
        uint8_t* d = out;
        for (int x = 0; x < area.w; ++x, d += 4) blendPixel<kAdd>(d, c.r, c.g, c.b, c.a);
    }
}

// The output pixels whose centres lie inside the quad, within clip.
bool quadPixels(const UprightQuad& q, const SDL_Rect& clip, SDL_Rect& area) {
    const int px0 = std::max(clip.x, static_cast<int>(std::ceil(q.x0 - 0.5f)));
    const int px1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(q.x1 - 0.5f)));
    const int py0 = std::max(clip.y, static_cast<int>(std::ceil(q.y0 - 0.5f)));
    const int py1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(q.y1 - 0.5f)));
    if (px1 <= px0 || py1 <= py0) return false;
    area = {px0, py0, px1 - px0, py1 - py0};
    return true;
}

// The pixels [i0, i1) of one output row from texels of one picture row
// (srow + colOff[i]): blended one by one, or copied when they are known to be
// opaque and drawn as they are.
template <bool kAdd, bool kPlain>
inline void blendSpan(uint8_t* out, const uint8_t* srow, const int* colOff, int i0, int i1, SDL_Color mod) {
    uint8_t* d = out + i0 * 4;
    for (int i = i0; i < i1; ++i, d += 4) {
        const uint8_t* s = srow + colOff[i];
        uint32_t a = s[3];
        if constexpr (!kPlain) a = div255(a * mod.a);
        if (a == 0) continue;
        if (kPlain && !kAdd && a == 255) {
            std::memcpy(d, s, 4);
            continue;
        }
        uint32_t r = s[0], g = s[1], b = s[2];
        if constexpr (!kPlain) {
            r = div255(r * mod.r);
            g = div255(g * mod.g);
            b = div255(b * mod.b);
        }
        blendPixel<kAdd>(d, r, g, b, a);
    }
}

// The pixels of the quad, from the texels picked by rowOff[y] + colOff[x].
template <bool kAdd, bool kPlain>
void blitRows(SDL_Surface* dst, const SDL_Rect& area, const uint8_t* texels, const int* rowOff,
              const int* colOff, SDL_Color mod) {
    auto* out = static_cast<uint8_t*>(dst->pixels) + area.y * dst->pitch + area.x * 4;
    for (int y = 0; y < area.h; ++y, out += dst->pitch)
        blendSpan<kAdd, kPlain>(out, texels + rowOff[y], colOff, 0, area.w, mod);
}

// Opaque texels drawn as they are: copied, in one piece when the output
// shows neighbouring texels side by side.
inline void copySpan(uint8_t* out, const uint8_t* srow, const int* colOff, int i0, int i1, bool contiguous) {
    if (contiguous) {
        std::memcpy(out + i0 * 4, srow + colOff[i0], static_cast<size_t>(i1 - i0) * 4);
        return;
    }
    for (int i = i0; i < i1; ++i) std::memcpy(out + i * 4, srow + colOff[i], 4);
}

// Texture rows along screen rows: only the picture's runs of pixels that are
// not fully transparent are visited. Output column i shows picture column
// colIdx[i], which runs one way across the quad; outAt[c - cLo] (for c in
// [cLo, cHi + 1]) is where the output columns showing picture columns from c
// on (increasing) or below c (decreasing) begin.
template <bool kAdd, bool kPlain>
void blitRuns(SDL_Surface* dst, const SDL_Rect& area, const uint8_t* texels, int pitch, const int* rowIdx,
              const int* colOff, const int* outAt, int cLo, int cHi, bool increasing, bool contiguous,
              const Texture::AlphaRuns& ar, SDL_Color mod) {
    auto* out = static_cast<uint8_t*>(dst->pixels) + area.y * dst->pitch + area.x * 4;
    for (int y = 0; y < area.h; ++y, out += dst->pitch) {
        const int r = rowIdx[y];
        const uint8_t* srow = texels + r * pitch;
        const auto* first = ar.runs.data() + ar.rowStart[static_cast<size_t>(r)];
        const auto* last = ar.runs.data() + ar.rowStart[static_cast<size_t>(r) + 1];
        first = std::partition_point(first, last, [cLo](const Texture::AlphaRun& run) { return run.x1 <= cLo; });
        for (const auto* run = first; run != last && run->x0 <= cHi; ++run) {
            const int c0 = std::max(run->x0, cLo), c1 = std::min(run->x1, cHi + 1);
            const int i0 = increasing ? outAt[c0 - cLo] : outAt[c1 - cLo];
            const int i1 = increasing ? outAt[c1 - cLo] : outAt[c0 - cLo];
            if (i1 <= i0) continue;
            if (kPlain && !kAdd && run->opaque) copySpan(out, srow, colOff, i0, i1, contiguous);
            else blendSpan<kAdd, kPlain>(out, srow, colOff, i0, i1, mod);
        }
    }
}

void fillSurface(SDL_Surface* dst, uint32_t pixel) {
    auto* row = static_cast<uint8_t*>(dst->pixels);
    for (int y = 0; y < dst->h; ++y, row += dst->pitch) std::fill_n(reinterpret_cast<uint32_t*>(row), dst->w, pixel);
}

// True when the texels shown, picture rows rowIdx[0 .. rows) by columns
// [cLo, cHi], are all opaque.
bool opaqueThroughout(const Texture::AlphaRuns& ar, const int* rowIdx, int rows, int cLo, int cHi) {
    for (int j = 0; j < rows; ++j) {
        const auto r = static_cast<size_t>(rowIdx[j]);
        const auto* first = ar.runs.data() + ar.rowStart[r];
        const auto* last = ar.runs.data() + ar.rowStart[r + 1];
        first = std::partition_point(first, last, [cLo](const Texture::AlphaRun& run) { return run.x1 <= cLo; });
        if (first == last || !first->opaque || first->x0 > cLo || first->x1 <= cHi) return false;
    }
    return true;
}

// Draws the quad from src's texels inside [tx0, tx1) x [ty0, ty1), modulated
// by mod. False when the mapping is not one this can draw (the caller then
// lets SDL draw it). clearPixel: the whole output is still to be filled with
// this pixel first, which is left out when the picture covers it all with
// opaque texels.
bool blitTextured(SDL_Surface* dst, const SDL_Rect& clip, const UprightQuad& q, const Texture& tex, SDL_Surface* src,
                  int tx0, int ty0, int tx1, int ty1, SDL_Color mod, bool additive, bool skipRuns,
                  const uint32_t* clearPixel) {
    const bool straight = q.dvdx == 0.0 && q.dudy == 0.0;  // texture rows run along screen rows
    const bool turned = q.dudx == 0.0 && q.dvdy == 0.0;    // a quarter turn between them
    if (!straight && !turned) return false;
    const auto clearFirst = [&] {
        if (clearPixel) fillSurface(dst, *clearPixel);
    };
    SDL_Rect area;
    if (tx1 <= tx0 || ty1 <= ty0 || !quadPixels(q, clip, area)) {  // nothing of the picture to show
        clearFirst();
        return true;
    }
    const Texture::AlphaRuns* runs = straight && skipRuns ? tex.alphaRuns() : nullptr;
    static thread_local std::vector<int> offsets;
    const int spread = runs ? tx1 - tx0 + 1 : 0;
    offsets.resize(static_cast<size_t>(2 * area.w + 2 * area.h + spread));
    int* colOff = offsets.data();
    int* rowOff = colOff + area.w;
    int* colIdx = rowOff + area.h;
    int* rowIdx = colIdx + area.w;
    int* outAt = rowIdx + area.h;
    const int pitch = src->pitch;
    for (int i = 0; i < area.w; ++i) {
        const double cx = area.x + i + 0.5 - q.ox;
        colIdx[i] = straight ? clampInt(q.u0 + cx * q.dudx, tx0, tx1 - 1) : clampInt(q.v0 + cx * q.dvdx, ty0, ty1 - 1);
        colOff[i] = straight ? colIdx[i] * 4 : colIdx[i] * pitch;
    }
    for (int j = 0; j < area.h; ++j) {
        const double cy = area.y + j + 0.5 - q.oy;
        rowIdx[j] = straight ? clampInt(q.v0 + cy * q.dvdy, ty0, ty1 - 1) : clampInt(q.u0 + cy * q.dudy, tx0, tx1 - 1);
        rowOff[j] = straight ? rowIdx[j] * pitch : rowIdx[j] * 4;
    }
    const bool mustLock = SDL_MUSTLOCK(src);
    if (mustLock && SDL_LockSurface(src) != 0) return false;
    const auto* texels = static_cast<const uint8_t*>(src->pixels);
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    if (runs) {
        // The picture columns the output shows, and where each begins.
        const bool increasing = colIdx[area.w - 1] >= colIdx[0];
        const int cLo = std::min(colIdx[0], colIdx[area.w - 1]), cHi = std::max(colIdx[0], colIdx[area.w - 1]);
        bool contiguous = true;
        for (int i = 1; i < area.w && contiguous; ++i) contiguous = colIdx[i] == colIdx[i - 1] + 1;
        int i = 0;
        if (increasing) {
            for (int c = cLo; c <= cHi + 1; ++c) {
                while (i < area.w && colIdx[i] < c) ++i;
                outAt[c - cLo] = i;
            }
        } else {
            for (int c = cHi + 1; c >= cLo; --c) {
                while (i < area.w && colIdx[i] >= c) ++i;
                outAt[c - cLo] = i;
            }
        }
        const bool whole = area.x == 0 && area.y == 0 && area.w == dst->w && area.h == dst->h;
        if (!(clearPixel && whole && plain && !additive && opaqueThroughout(*runs, rowIdx, area.h, cLo, cHi)))
            clearFirst();
        const auto go = [&](auto add, auto plainMod) {
            blitRuns<decltype(add)::value, decltype(plainMod)::value>(dst, area, texels, pitch, rowIdx, colOff, outAt,
                                                                       cLo, cHi, increasing, contiguous, *runs, mod);
        };
        if (additive) {
            plain ? go(std::true_type{}, std::true_type{}) : go(std::true_type{}, std::false_type{});
        } else {
            plain ? go(std::false_type{}, std::true_type{}) : go(std::false_type{}, std::false_type{});
        }
    } else if (clearFirst(), additive) {
        plain ? blitRows<true, true>(dst, area, texels, rowOff, colOff, mod)
              : blitRows<true, false>(dst, area, texels, rowOff, colOff, mod);
    } else {
        plain ? blitRows<false, true>(dst, area, texels, rowOff, colOff, mod)
              : blitRows<false, false>(dst, area, texels, rowOff, colOff, mod);
    }
    if (mustLock) SDL_UnlockSurface(src);
    return true;
}

}  // namespace

struct Renderer::ClipStack {
    // The design area in pixels: nothing is drawn into the letterbox bars.
    SDL_Rect base{0, 0, 0, 0};
    bool hasBase = false;
    std::vector<SDL_Rect> rects;  // pixels, already intersected with the one below
};

// What each node drew in a frame, for telling what changed in the next.
struct Renderer::Damage {
    struct Record {
        uint64_t hash = 0;
        SDL_Rect box{0, 0, 0, 0};  // output pixels the node's draws may touch
    };
    // A node being visited while measuring.
    struct Open {
        uint64_t uid = 0;
        uint64_t path = 0;  // its place in the drawing order (see NodeScope)
        Record rec;
        bool drew = false;
    };
    std::unordered_map<uint64_t, Record> last, now;
    std::vector<Open> open;
    std::vector<SDL_Rect> areas;
    // last describes what the output shows: false until a tracked frame was
    // drawn, and after anything else drew into the output.
    bool valid = false;
    int width = 0, height = 0;  // output size of last
};

namespace {

inline uint64_t mixHash(uint64_t h, uint64_t v) {
    // splitmix64 of the combination: cheap and well spread.
    uint64_t x = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

inline uint64_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

void unite(SDL_Rect& into, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (into.w <= 0 || into.h <= 0) {
        into = r;
        return;
    }
    SDL_UnionRect(&into, &r, &into);
}

uint64_t areaKey(const SDL_Rect& r) {
    return static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32 | static_cast<uint32_t>(r.y);
}

long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Few rectangles covering the given ones: overlapping or nearly touching
// ones are joined, and past a handful the pair whose union wastes least.
void mergeAreas(std::vector<SDL_Rect>& rs) {
    constexpr long long kSlack = 32 * 32;  // a rectangle's fixed cost, in pixels
    constexpr size_t kMaxAreas = 8;
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rs.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rs.size(); ++j) {
                SDL_Rect u;
                SDL_UnionRect(&rs[i], &rs[j], &u);
                if (areaOf(u) <= areaOf(rs[i]) + areaOf(rs[j]) + kSlack) {
                    rs[i] = u;
                    rs.erase(rs.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    while (rs.size() > kMaxAreas) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rs.size(); ++i) {
            for (size_t j = i + 1; j < rs.size(); ++j) {
                SDL_Rect u;
                SDL_UnionRect(&rs[i], &rs[j], &u);
                const long long waste = areaOf(u) - areaOf(rs[i]) - areaOf(rs[j]);
                if (best < 0 || waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        }
        SDL_UnionRect(&rs[bi], &rs[bj], &rs[bi]);
        rs.erase(rs.begin() + static_cast<long>(bj));
    }
}

}  // namespace

Renderer::NodeScope::NodeScope(Renderer& r, const Node& n) {
    if (!r.measuring_) return;
    r_ = &r;
    auto& open = r.damage_->open;
    // The drawing order of two nodes follows from the (z, arrival) keys on
    // their paths from the root: while neither path changes, their order
    // holds whatever else is added or removed.
    const uint64_t parentPath = open.empty() ? 0 : open.back().path;
    const uint64_t path = mixHash(mixHash(parentPath, static_cast<uint64_t>(static_cast<int64_t>(n.getLocalZOrder()))),
                                  n.arrivalOrder());
    open.push_back({n.uid(), path, {path, {0, 0, 0, 0}}, false});
}

Renderer::NodeScope::~NodeScope() {
    if (!r_ || !r_->measuring_) return;
    auto& d = *r_->damage_;
    if (d.open.empty()) return;
    Damage::Open o = d.open.back();
    d.open.pop_back();
    if (o.drew) d.now[o.uid] = o.rec;
}

void Renderer::noteDraw(const SDL_Vertex v[4], uint64_t texture, const float* extra, int extraCount) {
    auto& d = *damage_;
    if (d.open.empty()) d.open.push_back({0, 0, {}, false});  // a draw from outside any node
    Damage::Open& o = d.open.back();
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    uint64_t h = mixHash(o.rec.hash, texture);
    for (int i = 0; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
        h = mixHash(h, floatBits(v[i].position.x) | floatBits(v[i].position.y) << 32);
        h = mixHash(h, floatBits(v[i].tex_coord.x) | floatBits(v[i].tex_coord.y) << 32);
        uint32_t c;
        std::memcpy(&c, &v[i].color, 4);
        h = mixHash(h, c);
    }
    for (int i = 0; i < extraCount; ++i) h = mixHash(h, floatBits(extra[i]));
    h = mixHash(h, additive_ ? 1u : 0u);
    // A pixel of margin round the quad: whatever SDL's triangles or the
    // direct path touch lies inside.
    SDL_Rect box{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    box.w = static_cast<int>(std::ceil(x1)) + 1 - box.x;
    box.h = static_cast<int>(std::ceil(y1)) + 1 - box.y;
    SDL_Rect clip{0, 0, outputWidth(), outputHeight()};
    const SDL_Rect* c = !clips_->rects.empty() ? &clips_->rects.back() : clips_->hasBase ? &clips_->base : nullptr;
    if (c) {
        if (!SDL_IntersectRect(c, &clip, &clip)) return;
        h = mixHash(mixHash(h, static_cast<uint32_t>(c->x) | static_cast<uint64_t>(static_cast<uint32_t>(c->y)) << 32),
                    static_cast<uint32_t>(c->w) | static_cast<uint64_t>(static_cast<uint32_t>(c->h)) << 32);
    }
    if (!SDL_IntersectRect(&box, &clip, &box)) return;
    o.rec.hash = h;
    unite(o.rec.box, box);
    o.drew = true;
}

void Renderer::noteArea(const SDL_Rect& area, uint64_t hash) {
    auto& d = *damage_;
    if (d.open.empty()) d.open.push_back({0, 0, {}, false});
    Damage::Open& o = d.open.back();
    o.rec.hash = mixHash(o.rec.hash, hash);
    unite(o.rec.box, area);
    o.drew = true;
}

bool Renderer::noteDirectDraw(const UprightQuad& q, const SDL_Rect& clip, uint64_t texture, int tx0, int ty0, int tx1,
                              int ty1, SDL_Color mod) {
    // The same choices and texel picks as blitTextured.
    const bool straight = q.dvdx == 0.0 && q.dudy == 0.0;
    const bool turned = q.dudx == 0.0 && q.dvdy == 0.0;
    if (!straight && !turned) return false;
    SDL_Rect area;
    if (tx1 <= tx0 || ty1 <= ty0 || !quadPixels(q, clip, area)) return true;  // draws nothing
    uint64_t h = mixHash(mixHash(texture, areaKey(area)), static_cast<uint64_t>(area.w) << 32 | static_cast<uint32_t>(area.h));
    uint32_t c;
    std::memcpy(&c, &mod, 4);
    h = mixHash(h, c | static_cast<uint64_t>(straight) << 32 | static_cast<uint64_t>(additive_) << 33);
    for (int i = 0; i < area.w; ++i) {
        const double cx = area.x + i + 0.5 - q.ox;
        h = mixHash(h, static_cast<uint64_t>(straight ? clampInt(q.u0 + cx * q.dudx, tx0, tx1 - 1)
                                                      : clampInt(q.v0 + cx * q.dvdx, ty0, ty1 - 1)));
    }
    for (int j = 0; j < area.h; ++j) {
        const double cy = area.y + j + 0.5 - q.oy;
        h = mixHash(h, static_cast<uint64_t>(straight ? clampInt(q.v0 + cy * q.dvdy, ty0, ty1 - 1)
                                                      : clampInt(q.u0 + cy * q.dudy, tx0, tx1 - 1)));
    }
    noteArea(area, h);
    return true;
}

void Renderer::invalidate() { damage_->valid = false; }

const std::vector<SDL_Rect>& Renderer::changedAreas() const { return damage_->areas; }

bool Renderer::drawChanged(const std::function<void()>& draw) {
    if (!renderer_) return false;
    auto& d = *damage_;
    if (followWindowSize()) d.valid = false;
    updateViewport();
    const int w = outputWidth(), h = outputHeight();
    if (w != d.width || h != d.height) d.valid = false;

    // Measure: what would every node draw now?
    resetClips();
    additive_ = false;
    d.now.clear();
    d.open.clear();
    measuring_ = true;
    draw();
    measuring_ = false;
    while (!d.open.empty()) {  // the draws from outside any node
        if (d.open.back().drew) d.now[d.open.back().uid] = d.open.back().rec;
        d.open.pop_back();
    }
    d.areas.clear();
    if (d.valid) {
        for (const auto& [uid, rec] : d.now) {
            auto it = d.last.find(uid);
            if (it == d.last.end()) {
                d.areas.push_back(rec.box);
            } else if (it->second.hash != rec.hash || !SDL_RectEquals(&it->second.box, &rec.box)) {
                d.areas.push_back(rec.box);
                d.areas.push_back(it->second.box);
            }
        }
        for (const auto& [uid, rec] : d.last) {
            if (!d.now.count(uid)) d.areas.push_back(rec.box);
        }
        d.areas.erase(std::remove_if(d.areas.begin(), d.areas.end(), [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
                      d.areas.end());
        mergeAreas(d.areas);
    } else {
        d.areas.push_back({0, 0, w, h});
    }
    std::swap(d.last, d.now);
    d.width = w;
    d.height = h;
    if (d.areas.empty()) return false;

    const bool whole = d.areas.size() == 1 && d.areas[0].x <= 0 && d.areas[0].y <= 0 && d.areas[0].w >= w &&
                       d.areas[0].h >= h;
    if (whole || !surface_) {
        // A GPU back buffer holds nothing after a present: all of it again.
        d.areas.assign(1, SDL_Rect{0, 0, w, h});
        beginFrame();
        draw();
        endFrame();
    } else {
        for (const SDL_Rect& a : d.areas) {
            beginArea(a);
            draw();
        }
        flushClear();
        SDL_RenderFlush(renderer_);
        presentAreas(d.areas.data(), static_cast<int>(d.areas.size()));
    }
    d.valid = true;
    return true;
}

void Renderer::resetClips() {
    const float scale = viewport_.scale;
    SDL_FRect area{viewport_.x, viewport_.y, kDesignWidth * scale, kDesignHeight * scale};
    clips_->rects.clear();
    clips_->hasBase = false;
    if (viewport_.x >= 1.f || viewport_.y >= 1.f) {
        clips_->base = SDL_Rect{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                                static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))};
        clips_->hasBase = true;
    }
}

void Renderer::beginArea(const SDL_Rect& area) {
    pendingClear_ = false;
    additive_ = false;
    clips_->rects.clear();
    clips_->base = area;
    clips_->hasBase = true;
    applyClip();
    SDL_Rect direct;
    if (directTarget(direct)) {
        fillRows<false>(surface_, area, SDL_Color{kBackground.r, kBackground.g, kBackground.b, 255});
    } else {
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

void Renderer::presentAreas(const SDL_Rect* areas, int count) {
    if (!windowSurface_ || !window_ || !surface_ || count <= 0) return;
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) {
        logLine(std::string("renderer: no window surface: ") + SDL_GetError());
        return;
    }
    std::vector<SDL_Rect> shown;
    for (int i = 0; i < count; ++i) {
        SDL_Rect from = areas[i], to = areas[i];
        if (SDL_BlitSurface(surface_, &from, out, &to) == 0) shown.push_back(areas[i]);
    }
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

Renderer* currentRenderer() { return g_current; }
void setCurrentRenderer(Renderer* r) { g_current = r; }

bool Renderer::isAlive(uint64_t id) { return id != 0 && liveRenderers().count(id) != 0; }

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, bool vsync) {
    if (!window) {
        logLine("renderer: no window");
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, flags);
    if (!sdl) {
        logLine(std::string("renderer: accelerated renderer unavailable (") + SDL_GetError() +
                "), using the software renderer");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        logLine(std::string("renderer: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return adopt(sdl, window, nullptr);
}

std::unique_ptr<Renderer> Renderer::createForWindowSurface(SDL_Window* window) {
    if (!window) {
        logLine("renderer: no window");
        return nullptr;
    }
    // Left to itself, SDL backs a window surface with a texture of its GL
    // renderer: the very rasteriser this path exists to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (!out) {
        logLine(std::string("renderer: no window surface: ") + SDL_GetError());
        return nullptr;
    }
    auto r = createOffscreen(out->w, out->h);
    if (!r) return nullptr;
    r->window_ = window;
    r->windowSurface_ = true;
    return r;
}

bool Renderer::remakeSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        logLine(std::string("renderer: cannot follow the window's size: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    liveRenderers().erase(id_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = sdl;
    surface_ = surface;
    id_ = g_nextId++;
    liveRenderers().insert(id_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);  // presented as it is
    updateViewport();
    return true;
}

bool Renderer::followWindowSize() {
    if (!windowSurface_ || !window_) return false;
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out || out->w <= 0 || out->h <= 0 || (out->w == surface_->w && out->h == surface_->h)) return false;
    return remakeSurface(out->w, out->h);
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        logLine("renderer: bad offscreen size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logLine(std::string("renderer: cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        logLine(std::string("renderer: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return adopt(sdl, nullptr, surface);
}

std::unique_ptr<Renderer> Renderer::adopt(SDL_Renderer* sdl, SDL_Window* window, SDL_Surface* surface) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->renderer_ = sdl;
    r->window_ = window;
    r->surface_ = surface;
    r->clips_ = std::make_unique<ClipStack>();
    r->damage_ = std::make_unique<Damage>();
    if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // presented as it is
    r->id_ = g_nextId++;
    liveRenderers().insert(r->id_);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    r->software_ = surface || (SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
    r->updateViewport();
    return r;
}

Renderer::~Renderer() {
    if (g_current == this) g_current = nullptr;
    liveRenderers().erase(id_);
    // Destroying the SDL renderer also destroys every texture made with it;
    // Texture checks isAlive() so it never destroys one twice.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int Renderer::outputWidth() const {
    int w = 0, h = 0;
    if (surface_) return surface_->w;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::outputHeight() const {
    int w = 0, h = 0;
    if (surface_) return surface_->h;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::updateViewport() {
    const float w = static_cast<float>(outputWidth());
    const float h = static_cast<float>(outputHeight());
    const float scale = std::max(0.0001f, std::min(w / kDesignWidth, h / kDesignHeight));
    viewport_.scale = scale;
    viewport_.x = (w - kDesignWidth * scale) * 0.5f;
    viewport_.y = (h - kDesignHeight * scale) * 0.5f;
}

void Renderer::beginFrame() {
    if (!renderer_) return;
    // Drawn whole, outside drawChanged (a screenshot): what the output shows
    // is no longer what drawChanged last measured.
    damage_->valid = false;
    followWindowSize();
    updateViewport();
    const float scale = viewport_.scale;
    clips_->rects.clear();
    clips_->hasBase = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_FRect area{viewport_.x, viewport_.y, kDesignWidth * scale, kDesignHeight * scale};
    pendingClear_ = false;
    SDL_Rect direct;
    if (area.x <= 0.f && area.y <= 0.f && area.x + area.w >= static_cast<float>(outputWidth()) &&
        area.y + area.h >= static_cast<float>(outputHeight())) {
        // No bars: the design area's colour is the whole output's. Drawn
        // directly, the fill waits for the first picture, which often covers
        // the whole output with opaque pixels and makes it needless.
        if (directTarget(direct)) {
            pendingClear_ = true;
            clearPixel_ = SDL_MapRGBA(surface_->format, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        } else {
            SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
            SDL_RenderClear(renderer_);
        }
    } else {
        SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        // Opaque: a plain fill gives the same pixels as blending, far quicker.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    if (viewport_.x >= 1.f || viewport_.y >= 1.f) {
        clips_->base = SDL_Rect{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                                static_cast<int>(std::lround(area.w)), static_cast<int>(std::lround(area.h))};
        clips_->hasBase = true;
    }
    applyClip();
    additive_ = false;
}

void Renderer::flushClear() {
    if (!pendingClear_) return;
    pendingClear_ = false;
    SDL_RenderFlush(renderer_);
    fillSurface(surface_, clearPixel_);
}

void Renderer::endFrame() {
    if (!renderer_) return;
    flushClear();
    if (windowSurface_) {
        SDL_RenderFlush(renderer_);
        const SDL_Rect all{0, 0, surface_->w, surface_->h};
        presentAreas(&all, 1);
    } else if (window_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
}

void Renderer::flush() {
    if (!renderer_) return;
    flushClear();
    SDL_RenderFlush(renderer_);
}

bool Renderer::directClip(SDL_Rect& clip) const {
    if (!directBlit_ || !surface_ || surface_->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(surface_))
        return false;
    clip = SDL_Rect{0, 0, surface_->w, surface_->h};
    const SDL_Rect* c = !clips_->rects.empty() ? &clips_->rects.back() : clips_->hasBase ? &clips_->base : nullptr;
    if (c && !SDL_IntersectRect(c, &clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    return true;
}

bool Renderer::directTarget(SDL_Rect& clip) {
    if (!directClip(clip)) return false;
    // Whatever SDL still holds must land first.
    SDL_RenderFlush(renderer_);
    return true;
}

bool Renderer::outsideClip(const SDL_Vertex v[4]) const {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    SDL_Rect area{0, 0, outputWidth(), outputHeight()};
    const SDL_Rect* c = !clips_->rects.empty() ? &clips_->rects.back() : clips_->hasBase ? &clips_->base : nullptr;
    if (c && !SDL_IntersectRect(c, &area, &area)) return true;
    // A pixel of margin: only a quad that surely covers no pixel centre is dropped.
    return x1 < static_cast<float>(area.x) - 1.f || y1 < static_cast<float>(area.y) - 1.f ||
           x0 > static_cast<float>(area.x + area.w) + 1.f || y0 > static_cast<float>(area.y + area.h) + 1.f;
}

Vec2 Renderer::designToPixels(Vec2 p) const {
    return {viewport_.x + p.x * viewport_.scale, viewport_.y + (kDesignHeight - p.y) * viewport_.scale};
}

Vec2 Renderer::pixelsToDesign(Vec2 px) const {
    const float s = viewport_.scale > 0.f ? viewport_.scale : 1.f;
    return {(px.x - viewport_.x) / s, kDesignHeight - (px.y - viewport_.y) / s};
}

void Renderer::drawTexture(Texture& tex, const Rect& src, bool rotated, const Rect& dst, const Affine& world,
                           Color3 tint, float opacity, bool flipX, bool flipY) {
    if (!renderer_ || opacity <= 0.f || dst.size.width == 0.f || dst.size.height == 0.f) return;
    if (tex.width() <= 0 || tex.height() <= 0) return;

    const float tw = static_cast<float>(tex.width());
    const float th = static_cast<float>(tex.height());
    // Texture coordinates of the picture's corners: top-left, top-right,
    // bottom-right, bottom-left, as the picture is seen upright.
    SDL_FPoint uv[4];
    const float x0 = src.origin.x, y0 = src.origin.y;
    if (!rotated) {
        const float x1 = x0 + src.size.width, y1 = y0 + src.size.height;
        uv[0] = {x0, y0};
        uv[1] = {x1, y0};
        uv[2] = {x1, y1};
        uv[3] = {x0, y1};
    } else {
        // Stored turned clockwise: the picture's top edge runs down the
        // region's right side.
        const float x1 = x0 + src.size.height, y1 = y0 + src.size.width;
        uv[0] = {x1, y0};
        uv[1] = {x1, y1};
        uv[2] = {x0, y1};
        uv[3] = {x0, y0};
    }
    if (flipX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[3], uv[2]);
    }
    if (flipY) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }

    const Vec2 corners[4] = {{dst.minX(), dst.maxY()}, {dst.maxX(), dst.maxY()},
                             {dst.maxX(), dst.minY()}, {dst.minX(), dst.minY()}};
    const float a = std::clamp(opacity, 0.f, 1.f) * 255.f;
    const SDL_Color color{tint.r, tint.g, tint.b, toByte(a)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 px = designToPixels(world.apply(corners[i]));
        v[i].position = {px.x, px.y};
        v[i].color = color;
        // A rectangle reaching past the picture (a bad sheet or font) is cut
        // to it rather than read beyond its pixels.
        v[i].tex_coord = {std::clamp(uv[i].x / tw, 0.f, 1.f), std::clamp(uv[i].y / th, 0.f, 1.f)};
    }
    if (outsideClip(v)) return;  // off screen (most of a tall board): nothing to draw
    SDL_Surface* texels = tex.surface();
    SDL_Rect clip;
    UprightQuad q;
    bool upright = false;
    float u0 = 0, u1 = 0, w0 = 0, w1 = 0;
    if (texels && texels->format->format == SDL_PIXELFORMAT_RGBA32 && texels->w == tex.width() &&
        texels->h == tex.height()) {
        SDL_FPoint pos[4], at[4];
        for (int i = 0; i < 4; ++i) {
            pos[i] = v[i].position;
            at[i] = {v[i].tex_coord.x * tw, v[i].tex_coord.y * th};
        }
        upright = uprightQuad(pos, at, q);
        u0 = std::min({at[0].x, at[1].x, at[2].x, at[3].x});
        u1 = std::max({at[0].x, at[1].x, at[2].x, at[3].x});
        w0 = std::min({at[0].y, at[1].y, at[2].y, at[3].y});
        w1 = std::max({at[0].y, at[1].y, at[2].y, at[3].y});
    }
    if (measuring_) {
        // Drawn directly, the pixels follow from which texels land where:
        // a move far below a pixel that picks the same texels changes nothing.
        if (!(upright && directClip(clip) &&
              noteDirectDraw(q, clip, tex.uid(), static_cast<int>(std::floor(u0)), static_cast<int>(std::floor(w0)),
                             static_cast<int>(std::ceil(u1)), static_cast<int>(std::ceil(w1)), color)))
            noteDraw(v, tex.uid(), nullptr, 0);
        return;
    }
    {
        if (upright && directTarget(clip)) {
            if (blitTextured(surface_, clip, q, tex, texels, static_cast<int>(std::floor(u0)),
                             static_cast<int>(std::floor(w0)), static_cast<int>(std::ceil(u1)),
                             static_cast<int>(std::ceil(w1)), color, additive_, skipRuns_,
                             pendingClear_ ? &clearPixel_ : nullptr)) {
                pendingClear_ = false;
                return;
            }
        }
    }
    SDL_Texture* sdlTex = tex.textureFor(*this);
    if (!sdlTex) return;
    SDL_SetTextureBlendMode(sdlTex, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    flushClear();
    if (software_) {
        // SDL's software renderer turns a quad that is an upright rectangle on
        // screen into a plain copy, and then loses a quarter turn between the
        // picture and the screen (a rotated sheet frame, or a node turned by
        // 90 degrees). A nudge far below a pixel keeps such a quad a real pair
        // of triangles.
        const float ex = v[1].position.x - v[0].position.x, ey = v[1].position.y - v[0].position.y;
        const float fx = uv[1].x - uv[0].x, fy = uv[1].y - uv[0].y;
        const bool screenAxis = std::fabs(ex) < 1e-4f || std::fabs(ey) < 1e-4f;
        const bool turned = (std::fabs(ey) < 1e-4f && std::fabs(fx) < 1e-4f) ||
                            (std::fabs(ex) < 1e-4f && std::fabs(fy) < 1e-4f);
        if (screenAxis && turned) v[0].position.x += 0.01f;
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, sdlTex, v, 4, kIndices, 6);
}

void Renderer::fillRect(const Rect& local, const Affine& world, Color4 color) {
    if (!renderer_ || color.a == 0) return;
    const Vec2 corners[4] = {{local.minX(), local.maxY()}, {local.maxX(), local.maxY()},
                             {local.maxX(), local.minY()}, {local.minX(), local.minY()}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 px = designToPixels(world.apply(corners[i]));
        v[i].position = {px.x, px.y};
        v[i].color = {color.r, color.g, color.b, color.a};
        v[i].tex_coord = {0.f, 0.f};
    }
    if (outsideClip(v)) return;
    SDL_FPoint pos[4];
    const SDL_FPoint none[4] = {};
    for (int i = 0; i < 4; ++i) pos[i] = v[i].position;
    UprightQuad q;
    SDL_Rect clip, area;
    const bool upright = uprightQuad(pos, none, q);
    if (measuring_) {
        if (upright && directClip(clip)) {
            if (quadPixels(q, clip, area)) noteArea(area, mixHash(mixHash(0, areaKey(area)), [&] {
                uint32_t c;
                std::memcpy(&c, &v[0].color, 4);
                return c;
            }()));
        } else {
            noteDraw(v, 0, nullptr, 0);  // 0: no picture, a plain fill
        }
        return;
    }
    flushClear();
    if (upright && directTarget(clip)) {
        // Plain colours blend as SDL draws them, whatever the textures do.
        if (quadPixels(q, clip, area)) fillRows<false>(surface_, area, v[0].color);
        return;
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

void Renderer::applyClip() {
    if (!renderer_) return;
    if (clips_->rects.empty()) {
        SDL_RenderSetClipRect(renderer_, clips_->hasBase ? &clips_->base : nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_->rects.back());
    }
}

void Renderer::pushClip(const Rect& designRect) {
    if (!renderer_) return;
    const Vec2 a = designToPixels({designRect.minX(), designRect.maxY()});
    const Vec2 b = designToPixels({designRect.maxX(), designRect.minY()});
    SDL_Rect r;
    r.x = static_cast<int>(std::floor(std::min(a.x, b.x)));
    r.y = static_cast<int>(std::floor(std::min(a.y, b.y)));
    r.w = std::max(0, static_cast<int>(std::ceil(std::max(a.x, b.x))) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(std::max(a.y, b.y))) - r.y);
    const SDL_Rect* below = !clips_->rects.empty() ? &clips_->rects.back() : clips_->hasBase ? &clips_->base : nullptr;
    if (below) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&r, below, &out)) out = {r.x, r.y, 0, 0};
        r = out;
    }
    // An empty clip rectangle would mean "no clipping" to SDL; keep one pixel
    // outside the output instead so that nothing is drawn.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    clips_->rects.push_back(r);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_->rects.empty()) clips_->rects.pop_back();
    applyClip();
}

bool Renderer::savePng(const std::string& path) {
    if (!renderer_) {
        logLine("savePng " + path + ": no renderer");
        return false;
    }
    flushClear();
    SDL_RenderFlush(renderer_);
    if (surface_) {
        if (IMG_SavePNG(surface_, path.c_str()) != 0) {
            logLine("savePng " + path + ": " + IMG_GetError());
            return false;
        }
        return true;
    }
    const int w = outputWidth(), h = outputHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        logLine("savePng " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) {
        logLine("savePng " + path + ": cannot read pixels: " + SDL_GetError());
    } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
        logLine("savePng " + path + ": " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
