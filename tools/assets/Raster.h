#pragma once
// A small anti-aliased rasteriser. Every shape is a signed distance function
// over its bounding box, so edges get exact one-pixel coverage without
// supersampling, and a paint is any function of the pixel position, which
// makes gradients and shading one-liners in the recipes.
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct RGBA {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1, straight (not premultiplied)
};
RGBA rgb(int r, int g, int b, float a = 1.f);
RGBA mix(const RGBA& x, const RGBA& y, float t);
RGBA shade(const RGBA& c, float k);  // k < 1 darker, k > 1 lighter (towards white)
RGBA hsv(float hDeg, float s, float v, float a = 1.f);

struct Vec {
    float x = 0, y = 0;
};

using Paint = std::function<RGBA(float x, float y)>;
Paint solid(RGBA c);
Paint linear(Vec p0, RGBA c0, Vec p1, RGBA c1);
Paint radial(Vec centre, float radius, RGBA inner, RGBA outer);

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    RGBA& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const RGBA& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    // Source-over blend of colour c with extra coverage cov (0..1).
    void blend(int x, int y, const RGBA& c, float cov);
    // Pixels are y down, origin top left; coordinates are pixel centres + 0.5.
    void fillSdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
                 const Paint& paint);
    void draw(const Canvas& src, int dx, int dy, float opacity = 1.f);
    // Copies src scaled to fit (w, h) at (dx, dy), bilinear.
    void drawScaled(const Canvas& src, float dx, float dy, float w, float h, float opacity = 1.f);
    std::vector<RGBA>& pixels() { return px_; }
    const std::vector<RGBA>& pixels() const { return px_; }

private:
    int w_, h_;
    std::vector<RGBA> px_;
};

// Shapes.
void circle(Canvas& c, float cx, float cy, float r, const Paint& p);
void ring(Canvas& c, float cx, float cy, float r, float width, const Paint& p);
void ellipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& p);
void roundRect(Canvas& c, float x, float y, float w, float h, float radius, const Paint& p);
void roundRectStroke(Canvas& c, float x, float y, float w, float h, float radius, float width, const Paint& p);
void line(Canvas& c, float x0, float y0, float x1, float y1, float width, const Paint& p);
void polyline(Canvas& c, const std::vector<Vec>& pts, float width, const Paint& p);
void polygon(Canvas& c, const std::vector<Vec>& pts, const Paint& p);
std::vector<Vec> starPoints(float cx, float cy, float rOuter, float rInner, int points, float rotDeg = -90.f);
std::vector<Vec> regularPoints(float cx, float cy, float r, int n, float rotDeg = -90.f);

// Text through SDL_ttf with the CJK font. Thread-safe (serialised inside).
bool textInit(const std::string& fontPath, std::string& error);
struct TextMask {
    int w = 0, h = 0;
    std::vector<float> a;  // coverage
};
TextMask renderText(const std::string& utf8, int pixelSize, bool bold = false);
// Draws text centred at (cx, cy) filling at most maxW wide, with an outline.
void text(Canvas& c, const std::string& utf8, float cx, float cy, float maxW, float maxH, const Paint& fill,
          RGBA outline, float outlineW);
// Glyph advance and metrics for bitmap fonts.
struct FontMetrics {
    int ascent = 0, height = 0;
};
FontMetrics fontMetrics(int pixelSize, bool bold);
int glyphAdvance(unsigned codepoint, int pixelSize, bool bold);

bool savePicture(const Canvas& c, const std::string& path, std::string& error);
bool loadPicture(const std::string& path, Canvas& out, std::string& error);

}  // namespace assetgen
