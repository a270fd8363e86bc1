/*
 * Draws in software on a float RGBA canvas, and handles text and picture files. Shapes are given
 * as a signed distance function with a bounding box; fillSdf turns distance into edge coverage,
 * asks a Paint for the colour and passes both to blend. Colours are stored with straight alpha, so
 * blend and drawScaled weight by alpha and divide it out again. Text becomes a coverage mask that
 * is blended the same way, with the font path and font cache shared behind one mutex. Saving and
 * loading convert between floats and 8-bit RGBA.
 */
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

namespace assetgen {

RGBA rgb(int r, int g, int b, float a) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

RGBA mix(const RGBA& x, const RGBA& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Up to 1 the factor darkens by multiplying; above 1 it moves each channel towards white instead.
// So 1.5 goes halfway to white and 2 or more gives pure white. Alpha is left alone.
RGBA shade(const RGBA& c, float k) {
    if (k <= 1.f) return {c.r * k, c.g * k, c.b * k, c.a};
    float t = std::min(1.f, k - 1.f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

RGBA hsv(float h, float s, float v, float a) {
    // The double fmod brings negative hues into range: -30 becomes 330, then 5.5 in sixths of the
    // circle, so sector 5 with f = 0.5.
    h = std::fmod(std::fmod(h, 360.f) + 360.f, 360.f) / 60.f;
    int i = static_cast<int>(h);
    float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

Paint solid(RGBA c) {
    return [c](float, float) { return c; };
}

Paint linear(Vec p0, RGBA c0, Vec p1, RGBA c1) {
    // The floor on len2 avoids dividing by zero when both points coincide; t is then 0 and the
    // paint is c0 everywhere.
    float dx = p1.x - p0.x, dy = p1.y - p0.y, len2 = std::max(1e-6f, dx * dx + dy * dy);
    return [=](float x, float y) {
        float t = std::clamp(((x - p0.x) * dx + (y - p0.y) * dy) / len2, 0.f, 1.f);
        return mix(c0, c1, t);
    };
}

Paint radial(Vec c, float r, RGBA inner, RGBA outer) {
    return [=](float x, float y) {
        float t = std::clamp(std::hypot(x - c.x, y - c.y) / std::max(r, 1e-3f), 0.f, 1.f);
        return mix(inner, outer, t);
    };
}

Canvas::Canvas(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)), px_(static_cast<size_t>(w_) * h_, RGBA{0, 0, 0, 0}) {}

void Canvas::blend(int x, int y, const RGBA& c, float cov) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float sa = std::clamp(c.a * cov, 0.f, 1.f);
    if (sa <= 0.f) return;
    RGBA& d = at(x, y);
    float oa = sa + d.a * (1 - sa);
    if (oa <= 1e-6f) {
        d = {0, 0, 0, 0};
        return;
    }
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

// The sdf must return a distance in pixels, negative inside the shape. The box has to enclose the
// shape, since nothing further than the small margin outside it is visited; that margin leaves
// room for the soft edge.
void Canvas::fillSdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
                     const Paint& paint) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1))), iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1 + 1))), iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Gives a one-pixel soft edge: distance -0.5 or less is full coverage, 0 is half and
            // 0.5 or more is none.
            float cov = std::clamp(0.5f - sdf(px, py), 0.f, 1.f);
            if (cov > 0.f) blend(x, y, paint(px, py), cov);
        }
}

void Canvas::draw(const Canvas& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) blend(dx + x, dy + y, src.at(x, y), opacity);
}

void Canvas::drawScaled(const Canvas& src, float dx, float dy, float w, float h, float opacity) {
    if (w <= 0 || h <= 0) return;
    int x0 = std::max(0, static_cast<int>(dx)), y0 = std::max(0, static_cast<int>(dy));
    int x1 = std::min(w_ - 1, static_cast<int>(dx + w)), y1 = std::min(h_ - 1, static_cast<int>(dy + h));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Maps the centre of the target pixel back into the source, where whole numbers are
            // pixel centres. Doubling a 10-wide picture at dx 0 puts target pixel 0 at sx = 0.5 /
            // 20 * 10 - 0.5 = -0.25, which the clamps below turn into plain source pixel 0.
            float sx = (x + 0.5f - dx) / w * src.width() - 0.5f, sy = (y + 0.5f - dy) / h * src.height() - 0.5f;
            if (sx < -0.5f || sy < -0.5f || sx > src.width() - 0.5f || sy > src.height() - 0.5f) continue;
            int ax = std::clamp(static_cast<int>(std::floor(sx)), 0, src.width() - 1);
            int ay = std::clamp(static_cast<int>(std::floor(sy)), 0, src.height() - 1);
            int bx = std::min(ax + 1, src.width() - 1), by = std::min(ay + 1, src.height() - 1);
            float fx = std::clamp(sx - ax, 0.f, 1.f), fy = std::clamp(sy - ay, 0.f, 1.f);
            // Premultiplied interpolation keeps transparent edges from going dark.
            auto pm = [&](int px, int py, float wgt, float acc[4]) {
                const RGBA& p = src.at(px, py);
                acc[0] += p.r * p.a * wgt;
                acc[1] += p.g * p.a * wgt;
                acc[2] += p.b * p.a * wgt;
                acc[3] += p.a * wgt;
            };
            float acc[4] = {0, 0, 0, 0};
            pm(ax, ay, (1 - fx) * (1 - fy), acc);
            pm(bx, ay, fx * (1 - fy), acc);
            pm(ax, by, (1 - fx) * fy, acc);
            pm(bx, by, fx * fy, acc);
            // Skipping near-zero alpha also protects the division that turns the sums back into
            // straight colour.
            if (acc[3] <= 1e-5f) continue;
            blend(x, y, {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]}, opacity);
        }
}

void circle(Canvas& c, float cx, float cy, float r, const Paint& p) {
    c.fillSdf(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, p);
}

// r is the middle of the band, not its outer edge: r 10 with w 4 covers radii 8 to 12.
void ring(Canvas& c, float cx, float cy, float r, float w, const Paint& p) {
    float o = r + w / 2;
    c.fillSdf(cx - o, cy - o, cx + o, cy + o,
              [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - w / 2; }, p);
}

void ellipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& p) {
    // Scaling by the smaller radius makes this an approximate distance, exact along the short axis
    // only. With radii 20 and 10, a point one pixel past the long end measures 0.5, so the edge is
    // softer there.
    float m = std::min(rx, ry);
    c.fillSdf(cx - rx, cy - ry, cx + rx, cy + ry,
              [=](float x, float y) {
                  float nx = (x - cx) / rx, ny = (y - cy) / ry;
                  return (std::sqrt(nx * nx + ny * ny) - 1.f) * m;
              },
              p);
}

static float roundRectSdf(float x, float y, float rx, float ry, float w, float h, float rad) {
    float cx = rx + w / 2, cy = ry + h / 2;
    // Capping the radius at half the shorter side keeps the corner circles inside the box; a 100 x
    // 20 box with radius 50 uses 10 and becomes a pill.
    rad = std::min({rad, w / 2, h / 2});
    // qx and qy are measured from the inner rectangle joining the corner centres. Where both are
    // positive the distance is to a corner circle; otherwise the nearest straight side decides.
    float qx = std::fabs(x - cx) - (w / 2 - rad), qy = std::fabs(y - cy) - (h / 2 - rad);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - rad;
}

void roundRect(Canvas& c, float x, float y, float w, float h, float rad, const Paint& p) {
    c.fillSdf(x, y, x + w, y + h, [=](float px, float py) { return roundRectSdf(px, py, x, y, w, h, rad); }, p);
}

// The stroke straddles the rectangle's edge, half of sw inside and half outside, so the box must
// grow beyond x, y, w and h.
void roundRectStroke(Canvas& c, float x, float y, float w, float h, float rad, float sw, const Paint& p) {
    c.fillSdf(x - sw, y - sw, x + w + sw, y + h + sw,
              [=](float px, float py) { return std::fabs(roundRectSdf(px, py, x, y, w, h, rad)) - sw / 2; }, p);
}

static float segDist(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    // Clamping t to the segment is what gives lines their round ends. A segment of zero length is
    // treated as a point, so line draws a dot of diameter w.
    float t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.f, 1.f) : 0.f;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void line(Canvas& c, float x0, float y0, float x1, float y1, float w, const Paint& p) {
    float h = w / 2;
    c.fillSdf(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
              [=](float x, float y) { return segDist(x, y, x0, y0, x1, y1) - h; }, p);
}

void polyline(Canvas& c, const std::vector<Vec>& pts, float w, const Paint& p) {
    if (pts.size() < 2) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : pts) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    float h = w / 2;
    // All segments go through one fill using the smallest distance, so a translucent paint is not
    // blended twice at the joints. Capturing pts by reference works because fillSdf calls the
    // function only before it returns.
    c.fillSdf(x0 - h, y0 - h, x1 + h, y1 + h,
              [&](float x, float y) {
                  float d = 1e9f;
                  for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segDist(x, y, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y));
                  return d - h;
              },
              p);
}

void polygon(Canvas& c, const std::vector<Vec>& pts, const Paint& p) {
    if (pts.size() < 3) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : pts) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    c.fillSdf(x0, y0, x1, y1,
              [&](float x, float y) {
                  float d = 1e9f;
                  bool inside = false;
                  // Even-odd test: each edge crossed by a ray towards +x flips inside, so
                  // overlapping parts can become holes. Starting j at the last point closes the
                  // outline. The two height comparisons must differ before the division runs, so
                  // b.y - a.y is never zero there.
                  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                      const Vec &a = pts[i], &b = pts[j];
                      d = std::min(d, segDist(x, y, a.x, a.y, b.x, b.y));
                      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
                  }
                  return inside ? -d : d;
              },
              p);
}

// Points alternate between ro and ri, starting with ro at angle rot in degrees. For n = 5 that is
// ten points 36 degrees apart; since y grows downwards, a rot of -90 puts the first tip at the
// top.
std::vector<Vec> starPoints(float cx, float cy, float ro, float ri, int n, float rot) {
    std::vector<Vec> v;
    for (int i = 0; i < n * 2; ++i) {
        float a = (rot + i * 180.f / n) * static_cast<float>(M_PI) / 180.f;
        float r = (i % 2) ? ri : ro;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return v;
}

std::vector<Vec> regularPoints(float cx, float cy, float r, int n, float rot) {
    std::vector<Vec> v;
    for (int i = 0; i < n; ++i) {
        float a = (rot + i * 360.f / n) * static_cast<float>(M_PI) / 180.f;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return v;
}

// ---- text -------------------------------------------------------------------

namespace {
// Guards the font path, the cache and the SDL_ttf calls. It is not recursive, so a function
// holding it must not call renderText, fontMetrics or glyphAdvance.
std::mutex g_ttfMutex;
std::string g_fontPath;
std::map<std::pair<int, bool>, TTF_Font*> g_fonts;

// The caller must hold g_ttfMutex. A failed open is cached as null too and not retried for that
// size and style, so textInit has to run before anything else asks for a font.
TTF_Font* fontFor(int size, bool bold) {
    auto key = std::make_pair(size, bold);
    auto it = g_fonts.find(key);
    if (it != g_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(g_fontPath.c_str(), size);
    if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    g_fonts[key] = f;
    return f;
}
}  // namespace

bool textInit(const std::string& fontPath, std::string& error) {
    std::lock_guard<std::mutex> lock(g_ttfMutex);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("TTF_Init: ") + TTF_GetError();
        return false;
    }
    g_fontPath = fontPath;
    // Opening one size now reports a bad path here; later a missing font would only show as empty
    // masks and zero metrics.
    if (!fontFor(24, false)) {
        error = "cannot open font " + fontPath + ": " + TTF_GetError();
        return false;
    }
    return true;
}

// The returned mask holds coverage only; the colour comes later from a Paint. Empty text or any
// failure returns a default mask without an error message.
TextMask renderText(const std::string& s, int size, bool bold) {
    TextMask m;
    if (s.empty()) return m;
    std::lock_guard<std::mutex> lock(g_ttfMutex);
    TTF_Font* f = fontFor(std::max(4, size), bold);
    if (!f) return m;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return m;
    // RGBA32 fixes the byte order in memory, so byte 3 of each pixel is alpha on any platform. The
    // text is rendered white, and only that alpha is kept.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!conv) return m;
    m.w = conv->w;
    m.h = conv->h;
    m.a.resize(static_cast<size_t>(m.w) * m.h);
    for (int y = 0; y < m.h; ++y) {
        // Rows are stepped by pitch, which may be larger than width times 4.
        auto* row = static_cast<const Uint8*>(conv->pixels) + y * conv->pitch;
        for (int x = 0; x < m.w; ++x) m.a[static_cast<size_t>(y) * m.w + x] = row[x * 4 + 3] / 255.f;
    }
    SDL_FreeSurface(conv);
    return m;
}

FontMetrics fontMetrics(int size, bool bold) {
    std::lock_guard<std::mutex> lock(g_ttfMutex);
    FontMetrics fm;
    if (TTF_Font* f = fontFor(size, bold)) {
        fm.ascent = TTF_FontAscent(f);
        fm.height = TTF_FontHeight(f);
    }
    return fm;
}

int glyphAdvance(unsigned cp, int size, bool bold) {
    std::lock_guard<std::mutex> lock(g_ttfMutex);
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_Font* f = fontFor(size, bold)) TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv);
    return adv;
}

void text(Canvas& c, const std::string& s, float cx, float cy, float maxW, float maxH, const Paint& fill, RGBA outline,
          float ow) {
    // The bold size starts at the box height and drops by about a tenth a round, for example 40,
    // 36, 32, 28. The height test counts only 0.8 of the mask, so a 45 px mask passes as 36. At
    // size 6 the shrinking stops and the caption is drawn even if it still does not fit.
    int size = static_cast<int>(maxH);
    TextMask m = renderText(s, size, true);
    // Shrink until the caption fits the box, keeping the outline inside too.
    for (int guard = 0; guard < 30 && m.w > 0 && (m.w + 2 * ow > maxW || m.h * 0.8f > maxH); ++guard) {
        size = std::max(6, static_cast<int>(size * 0.9f));
        m = renderText(s, size, true);
        if (size == 6) break;
    }
    if (m.w == 0) return;
    float ox = cx - m.w / 2.f, oy = cy - m.h / 2.f;
    // Returns zero outside the mask, because the outline loop reads up to ow beyond its borders.
    auto sample = [&](float x, float y) {
        int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        if (ix < 0 || iy < 0 || ix >= m.w || iy >= m.h) return 0.f;
        return m.a[static_cast<size_t>(iy) * m.w + ix];
    };
    int pad = static_cast<int>(std::ceil(ow)) + 1;
    int x0 = static_cast<int>(ox) - pad, y0 = static_cast<int>(oy) - pad;
    // The test is also needed for the tap loop: with ow at 0 its step would be 0 and it would
    // never end. For ow = 2 it makes 24 taps, twelve directions at radii 1 and 2.
    if (ow > 0) {
        // Outline: the maximum coverage over a disc of radius ow.
        std::vector<Vec> taps;
        for (float a = 0; a < 360; a += 30)
            for (float r = ow / 2; r <= ow + 0.01f; r += ow / 2)
                taps.push_back({r * std::cos(a * static_cast<float>(M_PI) / 180), r * std::sin(a * static_cast<float>(M_PI) / 180)});
        // Each pixel is blended once with its best tap, so a translucent outline does not build up
        // where taps overlap. It is drawn before the letters so that the fill lies on top.
        for (int y = y0; y < y0 + m.h + 2 * pad; ++y)
            for (int x = x0; x < x0 + m.w + 2 * pad; ++x) {
                float best = 0;
                for (auto& t : taps) best = std::max(best, sample(x - ox - t.x, y - oy - t.y));
                if (best > 0) c.blend(x, y, outline, best);
            }
    }
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float a = m.a[static_cast<size_t>(y) * m.w + x];
            if (a > 0) {
                int px = static_cast<int>(ox) + x, py = static_cast<int>(oy) + y;
                c.blend(px, py, fill(px + 0.5f, py + 0.5f), a);
            }
        }
}

// ---- files ------------------------------------------------------------------

bool savePicture(const Canvas& c, const std::string& path, std::string& error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.width(), c.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    // Only a lower-case ".jpg" ending selects JPEG; other names are written as PNG. The choice is
    // made from path, since the file is first written under a name ending in ".tmp".
    bool jpg = path.size() > 4 && path.substr(path.size() - 4) == ".jpg";
    for (int y = 0; y < c.height(); ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < c.width(); ++x) {
            RGBA p = c.at(x, y);
            if (jpg) p = {p.r * p.a, p.g * p.a, p.b * p.a, 1.f};  // JPEG has no alpha: flatten on black
            row[x * 4 + 0] = static_cast<Uint8>(std::lround(std::clamp(p.r, 0.f, 1.f) * 255));
            row[x * 4 + 1] = static_cast<Uint8>(std::lround(std::clamp(p.g, 0.f, 1.f) * 255));
            row[x * 4 + 2] = static_cast<Uint8>(std::lround(std::clamp(p.b, 0.f, 1.f) * 255));
            row[x * 4 + 3] = static_cast<Uint8>(std::lround(std::clamp(p.a, 0.f, 1.f) * 255));
        }
    }
    std::error_code ec;
    // A failure here is not reported by itself; it shows up when the save below cannot create its
    // file.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Written beside the target and renamed, so an interrupted build never
    // leaves a truncated picture that a later run would take as done.
    std::string tmp = path + ".tmp";
    int rc = jpg ? IMG_SaveJPG(s, tmp.c_str(), 90) : IMG_SavePNG(s, tmp.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        // The error text is built first, and the partly written file is then removed.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot rename " + tmp + ": " + ec.message();
        return false;
    }
    return true;
}

// The reverse of savePicture: bytes are divided by 255 and alpha stays straight. out is replaced
// only after both the load and the conversion succeed, so on failure it keeps its old picture.
bool loadPicture(const std::string& path, Canvas& out, std::string& error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) {
        error = SDL_GetError();
        return false;
    }
    out = Canvas(conv->w, conv->h);
    for (int y = 0; y < conv->h; ++y) {
        auto* row = static_cast<const Uint8*>(conv->pixels) + y * conv->pitch;
        for (int x = 0; x < conv->w; ++x)
            out.at(x, y) = {row[x * 4] / 255.f, row[x * 4 + 1] / 255.f, row[x * 4 + 2] / 255.f, row[x * 4 + 3] / 255.f};
    }
    SDL_FreeSurface(conv);
    return true;
}

}  // namespace assetgen
