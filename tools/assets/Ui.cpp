// Screens, panels, buttons, texts, effects and the recipe dispatcher.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "Art.h"
#include "foundation/AreaCast.h"

namespace assetgen {

namespace {
constexpr float kPi = 3.14159265f;
// Angles grow clockwise on the picture, because y points down: -90 is straight up, 90 straight
// down.
float rad(float d) { return d * kPi / 180.f; }
const RGBA kWhite = rgb(255, 255, 255);
const RGBA kInk = rgb(50, 35, 70);

using Args = std::vector<std::string>;
// What a recipe function works with: the canvas to paint, the recipe's words and the picture's
// size in pixels. The canvas and the words are held by reference, so both must outlive the Ctx. W,
// H and S give the sizes as floats, S being the shorter side, which round shapes use to fit into
// pictures that are not square.
struct Ctx {
    Canvas& c;
    const Args& a;
    int w, h;
    float W() const { return static_cast<float>(w); }
    float H() const { return static_cast<float>(h); }
    float S() const { return static_cast<float>(std::min(w, h)); }
    // Word 0 is the recipe's kind, so parameters start at 1. The default stands in only for a
    // missing word; a word that is present but empty comes back empty.
    std::string arg(size_t i, const std::string& def = "") const { return i < a.size() ? a[i] : def; }
    // std::stoi reads leading digits and ignores the rest, so "12px" gives 12. A word without a
    // number, or one too large for an int, throws and ends up as the default, just like a missing
    // word.
    int num(size_t i, int def = 0) const {
        try {
            return i < a.size() ? std::stoi(a[i]) : def;
        } catch (...) {
            return def;
        }
    }
    // Compares whole words at every position, so flags such as "pressed" or "plain" may stand
    // anywhere in the recipe.
    bool has(const std::string& word) const { return std::find(a.begin(), a.end(), word) != a.end(); }
};

// Maps a pet's name to the body code that drawCreature takes. Codes here stay below 8, so no wear
// is added as bossKind does; an unknown name gets body 4 and is not an error.
int petKind(const std::string& n) {
    static const std::map<std::string, int> m = {{"caiwei", 0}, {"baoci", 3}, {"guigui", 5}, {"huor", 1}, {"momo", 2}, {"qibing", 6}};
    auto it = m.find(n);
    return it == m.end() ? 4 : it->second;
}
RGBA petColour(const std::string& n) {
    // The names must match those in petKind, or a pet gets its own body with the grey fallback
    // colour, or the reverse.
    static const std::map<std::string, RGBA> m = {{"caiwei", rgb(255, 130, 180)}, {"baoci", rgb(80, 170, 250)}, {"guigui", rgb(90, 200, 110)},
                                                  {"huor", rgb(250, 100, 50)},   {"momo", rgb(170, 100, 230)},  {"qibing", rgb(250, 200, 50)}};
    auto it = m.find(n);
    return it == m.end() ? rgb(200, 200, 200) : it->second;
}
// Areas that share a body (area, area + 8, area + 16) get hues far apart.
RGBA areaColour(int area) {
    // Out-of-range areas are pulled to 1 or 24, so the index runs from 0 to 23.
    int i = std::clamp(area, 1, 24) - 1;
    // The eight bodies step the hue by 45 degrees, and each further group of eight turns it by
    // 125. Areas 1, 9 and 17 thus get hues 0, 125 and 250. The sum may pass 360: area 24 gives 315
    // + 250 = 565.
    return hsv(static_cast<float>(i % 8) * 45.f + static_cast<float>(i / 8) * 125.f, 0.6f, 0.95f);
}
// The body and the wear of an area's boss come from the cast table the
// stories follow: a drawing code of body + 8 x wear.
int bossKind(int area) {
    const game::AreaCast& c = game::areaCast(area);
    // Body 3 with wear 2 gives 3 + 16 = 19. The factor 8 keeps the codes distinct as long as body
    // values stay below 8.
    return static_cast<int>(c.body) + 8 * static_cast<int>(c.wear);
}

// A panel: shadow, coloured border, cream face, a soft top sheen.
void panelShape(Canvas& c, float x, float y, float w, float h, float r, RGBA hue, bool face = true) {
    // The shadow ends exactly at y + h while the coloured shape over it is 4 shorter, so a thin
    // dark strip stays visible along the bottom. The calls run from back to front; another order
    // would bury the later layers.
    roundRect(c, x + 2, y + 5, w - 4, h - 5, r, solid(rgb(0, 20, 50, 0.3f)));
    roundRect(c, x, y, w, h - 4, r, linear({0, y}, shade(hue, 1.25f), {0, y + h}, shade(hue, 0.7f)));
    // Border width: 5% of the shorter side but at least 4 pixels, so a 300 x 200 panel gets 10.
    // The areacard recipe works out the same width again, so the two must change together.
    float b = std::max(4.f, std::min(w, h) * 0.05f);
    // Without the face, the coloured shape stays visible over the whole area, as it is filled and
    // not just an outline.
    if (face)
        roundRect(c, x + b, y + b, w - 2 * b, h - 4 - 2 * b, std::max(2.f, r - b),
                  linear({0, y}, rgb(255, 252, 236), {0, y + h}, rgb(250, 232, 196)));
    // The sheen starts at 0.4 of the border width, so it lies partly on the border and partly on
    // the face. Its height stops at 24 pixels to keep tall panels from getting a broad white band.
    roundRect(c, x + b, y + b * 0.4f, w - 2 * b, std::min(h * 0.12f, 24.f), r * 0.6f, solid(rgb(255, 255, 255, 0.25f)));
}

// Words: 1 colour, 2 caption, 3 icon, with "-" holding the place of a caption or icon that is not
// wanted. The flags "pressed" and "round" may stand anywhere. The button body is painted first,
// then the icon, then the caption, whose place depends on whether there is an icon.
void button(Ctx& k) {
    RGBA hue = hueNamed(k.arg(1, "green"));
    bool pressed = k.has("pressed");
    // Darkening the base colour here carries over to everything derived from it below: the
    // gradient and the outline of the caption.
    if (pressed) hue = shade(hue, 0.78f);
    std::string caption = k.arg(2, "");
    if (caption == "-") caption.clear();
    float W = k.W(), H = k.H();
    bool round = k.has("round");
    // A pressed button moves its body, rim, shine, icon and caption down 2 pixels while the shadow
    // stays put, so less of the shadow shows and the button seems to sink.
    float off = pressed ? 2.f : 0.f;
    if (round) {
        float r = k.S() / 2 - 2;
        circle(k.c, W / 2, H / 2 + 2, r, solid(rgb(0, 20, 50, 0.35f)));
        circle(k.c, W / 2, H / 2 + off, r * 0.98f, radial({W / 2 - r * 0.3f, H / 2 - r * 0.4f}, r * 1.6f, shade(hue, 1.35f), shade(hue, 0.6f)));
        ring(k.c, W / 2, H / 2 + off, r * 0.92f, r * 0.07f, solid(rgb(255, 255, 255, 0.7f)));
        ellipse(k.c, W / 2 - r * 0.2f, H / 2 - r * 0.5f + off, r * 0.45f, r * 0.2f, solid(rgb(255, 255, 255, 0.35f)));
    } else {
        float r = std::min(H * 0.45f, 30.f);
        roundRect(k.c, 2, 5, W - 4, H - 6, r, solid(rgb(0, 20, 50, 0.35f)));
        // The body is 7 shorter than the picture to leave room for the press. With H = 80 it ends
        // at 75, or at 77 when pressed, and the shadow ends at 79, so it shows in both states.
        roundRect(k.c, 2, 2 + off, W - 4, H - 7, r, linear({0, 2}, shade(hue, 1.4f), {0, H - 5}, shade(hue, 0.62f)));
        roundRectStroke(k.c, 3.5f, 3.5f + off, W - 7, H - 10, r, 2.f, solid(rgb(255, 255, 255, 0.65f)));
        roundRect(k.c, 8, 5 + off, W - 16, (H - 10) * 0.4f, r * 0.7f, solid(rgb(255, 255, 255, 0.28f)));
    }
    std::string icon = k.arg(3, "");
    // The labels sit 2 pixels above the middle of the picture, since the body also ends short of
    // the bottom edge.
    float tcx = W / 2, tcy = H / 2 - 2 + off;
    // A flag may directly follow the caption and so land in the icon's place; the flag words are
    // therefore not taken as icon names.
    if (!icon.empty() && icon != "-" && icon != "pressed" && icon != "round") {
        float is = std::min(H * 0.6f, W * 0.5f);
        // Without a caption, the shape of the picture decides: wider than 2.5 times its height
        // makes a bar, anything else gets one centred icon.
        if (caption.empty() && W > H * 2.5f) {
            // A bar: its icon sits at the left end, the rest holds a counter.
            float r = H * 0.42f;
            // The disc keeps 4 pixels from the left edge. With H = 60 its radius is 25.2, so it
            // spans 4 to 54.4, and the counter's slot starts at 62.4 and ends 12 pixels before the
            // right edge.
            circle(k.c, r + 4, tcy, r, solid(rgb(255, 255, 255, 0.9f)));
            drawIcon(k.c, icon, r + 4, tcy, r * 1.6f, icon == "heart" ? rgb(235, 60, 80) : kWhite);
            roundRect(k.c, r * 2 + 12, H * 0.22f + off, W - r * 2 - 24, H * 0.45f, H * 0.2f, solid(rgb(0, 30, 70, 0.3f)));
        } else if (caption.empty()) {
            drawIcon(k.c, icon, W / 2, tcy, is, kWhite);
        } else {
            drawIcon(k.c, icon, is * 0.6f + 6, tcy, is, kWhite);
            // Moving the caption's centre right makes room for the icon at the left; the width
            // limit below is cut to match.
            tcx = W / 2 + is * 0.3f;
        }
    }
    // The text is centred on tcx, so moving the centre costs twice the shift in width. For a 200 x
    // 80 button with an icon, the icon size is 48, tcx is 114.4 and the limit is 180 - 28.8 =
    // 151.2, so the longest caption ends at 190, 10 pixels from the edge.
    if (!caption.empty())
        text(k.c, caption, tcx, tcy, (round ? W * 0.8f : W - 20) - (tcx - W / 2) * 2, (round ? H * 0.36f : H * 0.55f),
             solid(kWhite), shade(hue, 0.45f), std::max(1.5f, H * 0.04f));
}

void textPicture(Ctx& k) {
    RGBA hue = hueNamed(k.arg(1, "gold"));
    std::string caption = k.arg(2, "");
    // The gradient runs from 15% to 85% of the height, about the band the letters may fill, so
    // that they show nearly the full change of colour.
    Paint fill = linear({0, k.H() * 0.15f}, shade(hue, 1.5f), {0, k.H() * 0.85f}, hue);
    text(k.c, caption, k.W() / 2, k.H() / 2, k.W() - 8, k.H() * 0.78f, fill, shade(hue, 0.35f), std::max(2.f, k.H() * 0.07f));
}

// Words: 1 colour, 2 title, 3 and up the lines of text. "hollow" leaves out the cream face and
// "plain" the corner bubbles; both may stand anywhere and are skipped wherever a title or a line
// is read. The areacard recipe calls this too, with a word list of its own.
void panel(Ctx& k) {
    RGBA hue = hueNamed(k.arg(1, "blue"));
    float r = std::min(k.S() * 0.12f, 40.f);
    panelShape(k.c, 0, 0, k.W(), k.H(), r, hue, !k.has("hollow"));
    std::string title = k.arg(2, "");
    // A "-" keeps the title's place empty so that lines can follow from word 3.
    if (!title.empty() && title != "-" && title != "hollow" && title != "plain") {
        // The title's pill grows with the panel up to 380 x 64 pixels; a 400 x 300 panel gets 288
        // x 48.
        float bw = std::min(k.W() * 0.72f, 380.f), bh = std::min(64.f, k.H() * 0.16f);
        roundRect(k.c, (k.W() - bw) / 2, -0.f + 6, bw, bh, bh / 2, linear({0, 6}, shade(hue, 1.3f), {0, 6 + bh}, shade(hue, 0.8f)));
        text(k.c, title, k.W() / 2, 6 + bh / 2, bw - 20, bh * 0.7f, solid(kWhite), shade(hue, 0.4f), 2.f);
    }
    // Further words are lines of text painted on the panel's face.
    std::vector<std::string> lines;
    for (size_t i = 3; i < k.a.size(); ++i)
        if (k.a[i] != "plain" && k.a[i] != "hollow") lines.push_back(k.a[i]);
    // Lines stand 1.5 line heights apart, and the block is centred at 55% of the height, a little
    // low to leave room for the title. With H = 400 and three lines the line height is 40, y0 is
    // 220 - 60 = 160, and the lines sit at 160, 220 and 280. y0 counts only when there is at least
    // one line.
    float lineH = std::min(40.f, k.H() * 0.1f);
    float y0 = k.H() * 0.55f - (lines.size() - 1) * lineH * 0.75f;
    for (size_t i = 0; i < lines.size(); ++i)
        text(k.c, lines[i], k.W() / 2, y0 + i * lineH * 1.5f, k.W() * 0.8f, lineH, solid(rgb(40, 70, 130)), rgb(255, 255, 255), 1.5f);
    // A few bubbles in the corner keep the popups in the game's look.
    if (!k.has("plain") && k.S() > 120) {
        // These offsets are in pixels and not shares of the size, which is why the bubbles are
        // left out when the shorter side is 120 or less.
        circle(k.c, k.W() - 28, k.H() - 34, 9, solid(rgb(120, 200, 255, 0.5f)));
        circle(k.c, k.W() - 46, k.H() - 26, 5, solid(rgb(120, 200, 255, 0.5f)));
    }
}

void frameRecipe(Ctx& k) {
    RGBA hue = hueNamed(k.arg(1, "gold"));
    // The band is 3.5% of the shorter side but at least 6 pixels; a 400 pixel side gives 14. The
    // other measures of the frame are multiples of it, so the ornament scales as one piece.
    float b = std::max(6.f, k.S() * 0.035f);
    roundRectStroke(k.c, b / 2 + 1, b / 2 + 1, k.W() - b - 2, k.H() - b - 2, b * 2, b, linear({0, 0}, shade(hue, 1.3f), {0, k.H()}, shade(hue, 0.7f)));
    roundRectStroke(k.c, b * 1.2f, b * 1.2f, k.W() - b * 2.4f, k.H() - b * 2.4f, b * 1.5f, b * 0.25f, solid(rgb(255, 255, 255, 0.6f)));
    // Centred b from each corner with tips 1.6 b long, the four-pointed stars run 0.6 b past the
    // edge of the picture, so their outer tips are cut off.
    for (auto [x, y] : std::vector<std::pair<float, float>>{{b, b}, {k.W() - b, b}, {b, k.H() - b}, {k.W() - b, k.H() - b}})
        polygon(k.c, starPoints(x, y, b * 1.6f, b * 0.7f, 4, 0), solid(shade(hue, 1.4f)));
}

// Paints from back to front: water, light rays, far reefs and fish, sand, plants and stones, then
// bubbles. One random generator feeds all of it in turn, so adding, removing or moving a single
// draw changes everything painted after it.
void background(Ctx& k) {
    std::string theme = k.arg(1, "sea");
    static const std::map<std::string, std::pair<RGBA, RGBA>> themes = {
        {"sea", {rgb(120, 220, 250), rgb(20, 90, 180)}},   {"deep", {rgb(40, 120, 200), rgb(10, 30, 90)}},
        {"sky", {rgb(170, 230, 255), rgb(80, 170, 240)}},  {"sand", {rgb(255, 240, 200), rgb(240, 190, 120)}},
        {"dusk", {rgb(255, 190, 150), rgb(120, 90, 190)}}, {"altar", {rgb(90, 60, 180), rgb(20, 20, 80)}},
        {"logo", {rgb(100, 210, 255), rgb(30, 110, 210)}}, {"play", {rgb(140, 225, 250), rgb(30, 110, 190)}},
        {"panel", {rgb(130, 210, 245), rgb(40, 120, 200)}}};
    auto it = themes.find(theme);
    // An unknown theme takes the colours of "sea", but the word itself stays in use below: it
    // still goes into the seed, and the picture still gets a sea floor.
    auto [top, bottom] = it == themes.end() ? themes.at("sea") : it->second;
    float W = k.W(), H = k.H();
    // A constant distance of -10 counts as deep inside everywhere, so the box is covered fully up
    // to the picture's border, with no softened edge.
    k.c.fillSdf(0, 0, W, H, [](float, float) { return -10.f; }, linear({0, 0}, top, {0, H}, bottom));
    // Seeding from the recipe's words makes a recipe give the same picture each time with the same
    // standard library; another library may hash or draw numbers differently. Word 2 only varies
    // the layout: scene passes the area number there, so areas sharing a theme still differ.
    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(theme + k.arg(2))));
    std::uniform_real_distribution<float> u(0, 1);
    // Light rays from the surface.
    for (int i = 0; i < 5; ++i) {
        float x = u(rng) * W;
        // Each ray starts 6% of the width wide at the surface, leans right and widens to 15%,
        // fading to nothing at 70% of the depth, so it has no visible lower end.
        polygon(k.c, {{x - W * 0.03f, 0}, {x + W * 0.03f, 0}, {x + W * 0.2f, H * 0.7f}, {x + W * 0.05f, H * 0.7f}},
                linear({0, 0}, rgb(255, 255, 255, 0.18f), {0, H * 0.7f}, rgb(255, 255, 255, 0)));
    }
    // Sea floor: far reef silhouettes, sand hills, coral, weed, rocks, shells.
    if (theme != "sky" && theme != "panel") {
        bool altar = theme == "altar";
        RGBA far = altar ? rgb(60, 40, 120, 0.7f) : rgb(30, 90, 170, 0.45f);
        for (int i = 0; i < 5; ++i) {
            // Each reef has its own slot a quarter of the width long and moves up to 0.6 of a slot
            // within it, which spreads the five out without a regular pattern. At W = 400 the
            // third lies between 200 and 260.
            float cx = (i + u(rng) * 0.6f) * W / 4.f, hh = H * (0.12f + u(rng) * 0.1f);
            ellipse(k.c, cx, H * 0.93f, W * (0.14f + u(rng) * 0.08f), hh, solid(far));
        }
        for (int i = 0; i < 4; ++i) {  // little fish far away
            float fx = u(rng) * W, fy = H * (0.25f + u(rng) * 0.45f), fs = W * 0.025f;
            ellipse(k.c, fx, fy, fs, fs * 0.45f, solid(rgb(20, 60, 130, 0.35f)));
            // The tail is on the right, so the fish swim left.
            polygon(k.c, {{fx + fs * 0.8f, fy}, {fx + fs * 1.5f, fy - fs * 0.5f}, {fx + fs * 1.5f, fy + fs * 0.5f}}, solid(rgb(20, 60, 130, 0.35f)));
        }
        RGBA floor = altar ? rgb(80, 50, 130) : theme == "sand" ? rgb(235, 180, 110) : rgb(245, 215, 150);
        for (int i = 0; i < 4; ++i) {
            float cx = (i + u(rng) * 0.5f) * W / 3.f;
            // The centres lie just below the bottom edge, so only the tops of the wide ellipses
            // show, as overlapping hills.
            ellipse(k.c, cx, H * 1.02f, W * 0.36f, H * (0.07f + u(rng) * 0.05f),
                    linear({0, H * 0.9f}, shade(floor, 1.1f), {0, H}, shade(floor, 0.85f)));
        }
        for (int i = 0; i < 3; ++i) {  // branching coral
            float bx = W * (0.1f + 0.38f * i + u(rng) * 0.1f), by = H * 0.97f, sc = W * (0.05f + u(rng) * 0.03f);
            RGBA cc = altar ? hsv(280 + i * 20.f, 0.5f, 0.9f) : hsv(i == 1 ? 20.f : 345.f, 0.6f, 1.f);
            // Draws one piece of coral and calls itself for two shorter ones. It is a
            // std::function because a plain lambda cannot name itself. It captures by reference,
            // which holds since it is used only within this pass of the loop. Depth 3 gives 1 + 2
            // + 4 + 8 = 15 pieces, thinning from 0.37 to 0.09 of sc.
            std::function<void(float, float, float, float, int)> branch = [&](float x, float y, float ang, float len, int depth) {
                float ex = x + std::cos(rad(ang)) * len, ey = y + std::sin(rad(ang)) * len;
                line(k.c, x, y, ex, ey, sc * 0.28f * (depth + 1) / 3.f, solid(cc));
                // The last pieces end in a light knob; this return is also what stops the
                // recursion.
                if (depth == 0) {
                    circle(k.c, ex, ey, sc * 0.12f, solid(shade(cc, 1.3f)));
                    return;
                }
                // Each fork turns 25 to 40 degrees to its side. The whole first side is drawn
                // before the second starts, so the random numbers are used in that order.
                branch(ex, ey, ang - 25 - u(rng) * 15, len * 0.75f, depth - 1);
                branch(ex, ey, ang + 25 + u(rng) * 15, len * 0.75f, depth - 1);
            };
            branch(bx, by, -90, sc * 1.2f, 3);
        }
        for (int i = 0; i < 7; ++i) {  // weed with leaves
            float bx = u(rng) * W, hh = H * (0.08f + u(rng) * 0.12f);
            RGBA wc = altar ? hsv(170 + u(rng) * 40, 0.5f, 0.7f) : hsv(100 + u(rng) * 40, 0.65f, 0.75f);
            std::vector<Vec> weed;
            // The limit of 1.001 allows for rounding in the repeated addition of 0.1; with a plain
            // 1 the tip could be lost. The loop gives 11 points, from the bottom edge up to height
            // hh.
            for (float t = 0; t <= 1.001f; t += 0.1f) weed.push_back({bx + std::sin(t * 6 + i) * W * 0.015f, H - t * hh});
            polyline(k.c, weed, W * 0.014f, solid(wc));
            // Leaves sit on points 2, 4, 6, 8 and 10 and alternate sides: j = 2 goes right, j = 4
            // left.
            for (size_t j = 2; j < weed.size(); j += 2)
                ellipse(k.c, weed[j].x + ((j / 2) % 2 ? 1 : -1) * W * 0.015f, weed[j].y, W * 0.016f, W * 0.007f, solid(shade(wc, 1.2f)));
        }
        for (int i = 0; i < 3; ++i) {  // rocks with light on top
            float rx = u(rng) * W, rw = W * (0.04f + u(rng) * 0.04f);
            ellipse(k.c, rx, H * 0.975f, rw, rw * 0.6f, radial({rx - rw * 0.3f, H * 0.96f}, rw * 1.3f, rgb(170, 165, 180), rgb(90, 85, 105)));
        }
        for (int i = 0; i < 2; ++i) {  // a starfish and a shell on the sand
            float sx = W * (0.2f + 0.55f * i + u(rng) * 0.1f), sy = H * 0.985f;
            if (i == 0) polygon(k.c, starPoints(sx, sy, W * 0.03f, W * 0.013f, 5), solid(rgb(255, 140, 90)));
            else drawIcon(k.c, "shell", sx, sy - W * 0.01f, W * 0.06f, kWhite);
        }
    }
    // Floating bubbles.
    for (int i = 0; i < 24; ++i) {
        // The bubbles are drawn for all themes, also for those without a floor. They keep to the
        // upper 90% of the picture, and their radius runs from 3 pixels to 3 plus 2% of the width.
        float r = 3 + u(rng) * W * 0.02f, x = u(rng) * W, y = u(rng) * H * 0.9f;
        ring(k.c, x, y, r, std::max(1.f, r * 0.2f), solid(rgb(255, 255, 255, 0.35f)));
        circle(k.c, x - r * 0.35f, y - r * 0.35f, r * 0.25f, solid(rgb(255, 255, 255, 0.5f)));
    }
    if (theme == "logo") {
        text(k.c, "泡泡海洋", W / 2, H * 0.35f, W * 0.85f, H * 0.14f, linear({0, H * 0.3f}, rgb(255, 250, 180), {0, H * 0.4f}, rgb(255, 170, 40)),
             rgb(20, 60, 140), 6);
        // Eight balls show base colours 1 to 8, from 15% to 85% of the width, with the sine
        // lifting and lowering them in a gentle wave.
        for (int i = 0; i < 8; ++i) glossyBall(k.c, W * (0.15f + 0.1f * i), H * 0.5f + std::sin(i * 1.3f) * H * 0.03f, W * 0.045f, baseColour(i + 1));
    }
}

void dim(Ctx& k) {
    // The word is the opacity in percent: 60, the default, gives an alpha of 0.6.
    float a = k.num(1, 60) / 100.f;
    k.c.fillSdf(0, 0, k.W(), k.H(), [](float, float) { return -10.f; }, solid(rgb(0, 10, 30, a)));
}

void badge(Ctx& k) {
    RGBA hue = hueNamed(k.arg(1, "gold"));
    float r = k.S() / 2 - 2;
    circle(k.c, k.W() / 2, k.H() / 2, r, radial({k.W() / 2 - r * 0.3f, k.H() / 2 - r * 0.3f}, r * 1.5f, shade(hue, 1.4f), shade(hue, 0.6f)));
    ring(k.c, k.W() / 2, k.H() / 2, r * 0.85f, r * 0.08f, solid(rgb(255, 255, 255, 0.8f)));
    text(k.c, k.arg(2, "1"), k.W() / 2, k.H() / 2, r * 1.5f, r * 1.2f, solid(kWhite), shade(hue, 0.4f), std::max(1.5f, r * 0.08f));
}

void digit(Ctx& k) {
    std::string style = k.arg(1, "gold");
    // A style other than "white" or "red" is drawn as gold. The same order of tests picks all
    // three colours, so a new style has to be added to each line.
    RGBA top = style == "white" ? rgb(255, 255, 255) : style == "red" ? rgb(255, 160, 140) : rgb(255, 250, 190);
    RGBA bottom = style == "white" ? rgb(200, 220, 255) : style == "red" ? rgb(230, 40, 40) : rgb(255, 160, 20);
    RGBA edge = style == "white" ? rgb(30, 60, 120) : style == "red" ? rgb(90, 10, 10) : rgb(120, 60, 10);
    text(k.c, k.arg(2, "0"), k.W() / 2, k.H() / 2, k.W() - 2, k.H() * 0.95f, linear({0, k.H() * 0.2f}, top, {0, k.H() * 0.8f}, bottom), edge,
         std::max(1.5f, k.H() * 0.08f));
}

// "empty" draws the dark trough with a light rim; without it comes the coloured filling, set 2
// pixels in on each side. Word 2 may name an icon for the left end.
void bar(Ctx& k) {
    RGBA hue = hueNamed(k.arg(1, "green"));
    bool empty = k.has("empty");
    float r = k.H() / 2 - 1;
    if (empty) {
        roundRect(k.c, 0, 0, k.W(), k.H(), r, solid(rgb(30, 40, 70, 0.85f)));
        roundRectStroke(k.c, 1.5f, 1.5f, k.W() - 3, k.H() - 3, r, 2, solid(rgb(255, 255, 255, 0.8f)));
    } else {
        roundRect(k.c, 2, 2, k.W() - 4, k.H() - 4, r - 2, linear({0, 2}, shade(hue, 1.45f), {0, k.H() - 2}, shade(hue, 0.7f)));
        roundRect(k.c, 6, 3, k.W() - 12, (k.H() - 4) * 0.35f, r * 0.5f, solid(rgb(255, 255, 255, 0.4f)));
    }
    std::string icon = k.arg(2, "");
    // Word 2 may also be the flag "empty", which must not be looked up as an icon. The icon is red
    // whatever the colour of the bar.
    if (!icon.empty() && icon != "empty") drawIcon(k.c, icon, k.H() * 0.55f, k.H() / 2, k.H() * 1.1f, hueNamed("red"));
}

// Draws the light effects, one branch for each kind. Word 1 is the colour, but "burst" and "cold"
// have fixed colours and ignore it. drawRecipe lists the kinds that come here, so a new branch
// also needs its name there.
void glowLike(Ctx& k, const std::string& kind) {
    RGBA hue = hueNamed(k.arg(1, "white"));
    float cx = k.W() / 2, cy = k.H() / 2, r = k.S() / 2;
    if (kind == "ring") {
        ring(k.c, cx, cy, r * 0.8f, r * 0.12f, solid(rgb(255, 255, 255, 0.6f)));
        ring(k.c, cx, cy, r * 0.8f, r * 0.05f, solid(hue));
        for (int i = 0; i < 8; ++i) {
            float a = rad(i * 45.f);
            polygon(k.c, starPoints(cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f, r * 0.12f, r * 0.04f, 4, 0), solid(kWhite));
        }
    } else if (kind == "glow") {
        // The rim keeps the hue and only its alpha drops to 0. Colours here are not premultiplied,
        // so fading towards another colour would tint the edge of the glow.
        circle(k.c, cx, cy, r, radial({cx, cy}, r, {hue.r, hue.g, hue.b, 0.9f}, {hue.r, hue.g, hue.b, 0}));
    } else if (kind == "spark") {
        circle(k.c, cx, cy, r, radial({cx, cy}, r, {hue.r, hue.g, hue.b, 0.7f}, {hue.r, hue.g, hue.b, 0}));
        polygon(k.c, starPoints(cx, cy, r * 0.9f, r * 0.2f, 4, 0), solid(kWhite));
    } else if (kind == "burst") {
        polygon(k.c, starPoints(cx, cy, r * 0.98f, r * 0.55f, 12), radial({cx, cy}, r, rgb(255, 250, 200), rgb(255, 120, 20, 0.7f)));
        circle(k.c, cx, cy, r * 0.45f, radial({cx, cy}, r * 0.45f, rgb(255, 255, 255), rgb(255, 220, 80)));
    } else if (kind == "splash") {
        for (int i = 0; i < 10; ++i) {
            float a = rad(i * 36.f + 10);
            // The drops cycle through three sizes, 0.12, 0.20 and 0.28 of the radius, so the ring
            // looks uneven without any random numbers.
            circle(k.c, cx + std::cos(a) * r * 0.6f, cy + std::sin(a) * r * 0.6f, r * (0.12f + 0.08f * (i % 3)), solid({hue.r, hue.g, hue.b, 0.8f}));
        }
        circle(k.c, cx, cy, r * 0.5f, radial({cx, cy}, r * 0.5f, shade(hue, 1.5f), hue));
    } else if (kind == "streak") {
        // The streak is clear at the left and strongest at the right; a white core follows over
        // the right 70%. The beam below does the same from top to bottom, with its bright end at
        // the top.
        roundRect(k.c, 0, cy - k.H() * 0.3f, k.W(), k.H() * 0.6f, k.H() * 0.3f, linear({0, 0}, {hue.r, hue.g, hue.b, 0}, {k.W(), 0}, hue));
        roundRect(k.c, k.W() * 0.3f, cy - k.H() * 0.1f, k.W() * 0.7f, k.H() * 0.2f, k.H() * 0.1f, linear({k.W() * 0.3f, 0}, rgb(255, 255, 255, 0), {k.W(), 0}, kWhite));
    } else if (kind == "beam") {  // vertical streak
        roundRect(k.c, cx - k.W() * 0.3f, 0, k.W() * 0.6f, k.H(), k.W() * 0.3f, linear({0, 0}, hue, {0, k.H()}, {hue.r, hue.g, hue.b, 0}));
        roundRect(k.c, cx - k.W() * 0.1f, 0, k.W() * 0.2f, k.H() * 0.8f, k.W() * 0.1f, linear({0, 0}, kWhite, {0, k.H() * 0.8f}, rgb(255, 255, 255, 0)));
    } else if (kind == "line") {
        float y = cy;
        // Dashes 12 long start every 18 pixels, which leaves gaps of 6.
        for (float x = 4; x < k.W() - 4; x += 18) roundRect(k.c, x, y - k.H() * 0.2f, 12, k.H() * 0.4f, k.H() * 0.2f, solid(hue));
    } else if (kind == "cold") {
        k.c.fillSdf(0, 0, k.W(), k.H(), [](float, float) { return -10.f; },
                    [=](float x, float y) {
                        // The distance to the nearest edge, counted in quarters of the shorter
                        // side. The frost has alpha 0.7 at the edge and reaches 0 where d is 0.7:
                        // on a 400 pixel side, 70 pixels in. The middle stays clear.
                        float d = std::min({x, y, k.W() - x, k.H() - y}) / (k.S() * 0.25f);
                        return RGBA{0.75f, 0.92f, 1.f, std::clamp(0.7f - d, 0.f, 0.7f)};
                    });
        // Even flakes go down the right side and odd ones down the left, from 5% to 95% of the
        // height.
        for (int i = 0; i < 10; ++i) drawIcon(k.c, "snow", (i % 2 ? 0.08f : 0.92f) * k.W(), (0.05f + i * 0.1f) * k.H(), k.S() * 0.12f, rgb(255, 255, 255, 0.8f));
    }
}

void scene(Ctx& k) {
    // An area out of range is clamped here, unlike the boss recipes in drawRecipe, which report an
    // error.
    int area = std::clamp(k.num(1, 1), 1, 24);
    // Runs the background recipe on the same canvas with a word list made up here. Ctx keeps only
    // a reference to that list, and the braces extend the temporary's life to that of bgk; a
    // constructor in Ctx taking the list would end that. The area number as word 2 gives each area
    // its own layout.
    Ctx bgk{k.c, Args{"bg", area > 12 ? "deep" : "sea", std::to_string(area)}, k.w, k.h};
    background(bgk);
    drawCreature(k.c, bossKind(area), areaColour(area), k.W() * 0.5f, k.H() * 0.48f, k.S() * 0.7f, 0, 1, true, false);
    text(k.c, "第" + std::to_string(area) + "海域", k.W() / 2, k.H() * 0.1f, k.W() * 0.8f, k.H() * 0.09f, solid(kWhite), rgb(20, 60, 140), 3);
}

void title(Ctx& k) {
    RGBA hue = hueNamed(k.arg(1, "blue"));
    float W = k.W(), H = k.H();
    // The two tails come first, so the banner, starting at 7% of the width, covers their inner
    // ends at 12%. The fifth point, at 5% of the width, cuts the swallowtail notch.
    polygon(k.c, {{0, H * 0.3f}, {W * 0.12f, H * 0.3f}, {W * 0.12f, H * 0.9f}, {0, H * 0.9f}, {W * 0.05f, H * 0.6f}}, solid(shade(hue, 0.6f)));
    polygon(k.c, {{W, H * 0.3f}, {W * 0.88f, H * 0.3f}, {W * 0.88f, H * 0.9f}, {W, H * 0.9f}, {W * 0.95f, H * 0.6f}}, solid(shade(hue, 0.6f)));
    roundRect(k.c, W * 0.07f, H * 0.1f, W * 0.86f, H * 0.7f, H * 0.15f, linear({0, H * 0.1f}, shade(hue, 1.35f), {0, H * 0.8f}, shade(hue, 0.75f)));
    roundRectStroke(k.c, W * 0.09f, H * 0.16f, W * 0.82f, H * 0.58f, H * 0.12f, 2, solid(rgb(255, 255, 255, 0.7f)));
    text(k.c, k.arg(2, ""), W / 2, H * 0.45f, W * 0.76f, H * 0.5f, linear({0, H * 0.2f}, rgb(255, 255, 255), {0, H * 0.7f}, rgb(255, 240, 170)),
         shade(hue, 0.4f), std::max(1.5f, H * 0.04f));
}

// Takes no words: the map is the same each time. Islands and creatures use fixed pixel positions
// for a 1280 x 960 picture, so another size would crop the map or leave part of it empty, not
// scale it.
void worldMap(Ctx& k) {
    float W = k.W(), H = k.H();
    k.c.fillSdf(0, 0, W, H, [](float, float) { return -10.f; },
                [=](float x, float y) {
                    float t = y / H;
                    RGBA a = mix(rgb(110, 215, 245), rgb(40, 140, 220), t);
                    // The product of two sines stays within -1 and 1, so the water's brightness
                    // shifts by at most 4% either way.
                    float ripple = 0.04f * std::sin(x * 0.05f + y * 0.11f) * std::sin(y * 0.07f);
                    return shade(a, 1.f + ripple);
                });
    // A fixed seed keeps the strokes on the water in the same places on each run.
    std::mt19937 rng(24);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 90; ++i) {
        float x = u(rng) * W, y = u(rng) * H, l = 10 + u(rng) * 20;
        line(k.c, x, y, x + l, y, 2, solid(rgb(255, 255, 255, 0.35f)));
    }
    // Roads first, so the islands sit on them.
    for (int a = 1; a < 24; ++a) {
        Vec p = islandCentre(a), q = islandCentre(a + 1);
        float d = std::hypot(q.x - p.x, q.y - p.y);
        // The step is 14 pixels turned into a share of the distance, so dots are equally spaced on
        // long and short stretches. For islands 190 apart it is about 0.074, which gives 10 dots.
        // Starting at 0.15 and stopping before 0.86 avoids dots that the islands would hide.
        for (float t = 0.15f; t < 0.86f; t += 14.f / d)
            circle(k.c, p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, 3.5f, solid(rgb(255, 250, 230, 0.75f)));
    }
    for (int a = 1; a <= 24; ++a) {
        Vec p = islandCentre(a);
        RGBA grass = hsv(95 + a * 3.f, 0.55f, 0.8f);
        float z = 1.35f;  // island scale: about 150 x 75 pixels of sand
        // Pale shallows, sand and grass are stacked, each smaller and higher than the one below,
        // so the lower layers show mostly along the front and the island looks seen at a slant.
        ellipse(k.c, p.x, p.y + 12 * z, 62 * z, 30 * z, solid(rgb(255, 255, 255, 0.45f)));
        ellipse(k.c, p.x, p.y + 6 * z, 56 * z, 26 * z, linear({0, p.y - 20 * z}, rgb(250, 230, 170), {0, p.y + 30 * z}, rgb(225, 190, 120)));
        ellipse(k.c, p.x - 4 * z, p.y - 2 * z, 44 * z, 19 * z, radial({p.x - 10 * z, p.y - 10 * z}, 50 * z, shade(grass, 1.3f), shade(grass, 0.75f)));
        // A palm, a hut in the area's colour and a rock make every island a place.
        line(k.c, p.x + 18 * z, p.y - 4 * z, p.x + 24 * z, p.y - 40 * z, 5 * z, solid(rgb(150, 100, 50)));
        for (int l = 0; l < 5; ++l) {
            // Five leaves fan out at -170, -130, -90, -50 and -10 degrees, all upwards. The height
            // is squashed to 12 against a reach of 22, and the extra 6 makes the tips droop.
            float ang = rad(-170.f + l * 40.f);
            line(k.c, p.x + 24 * z, p.y - 40 * z, p.x + (24 + std::cos(ang) * 22) * z, p.y + (-40 + std::sin(ang) * 12 + 6) * z, 5 * z,
                 solid(rgb(60, 165, 60)));
        }
        circle(k.c, p.x + 24 * z, p.y - 38 * z, 3.5f * z, solid(rgb(140, 90, 40)));
        // The roof takes its colour from areaColour, as the area's boss does, so a change there
        // alters both.
        polygon(k.c, {{p.x - 30 * z, p.y - 8 * z}, {p.x - 14 * z, p.y - 28 * z}, {p.x + 2 * z, p.y - 8 * z}}, solid(shade(areaColour(a), 0.9f)));
        roundRect(k.c, p.x - 27 * z, p.y - 9 * z, 26 * z, 13 * z, 2, solid(rgb(250, 240, 220)));
        roundRect(k.c, p.x - 17 * z, p.y - 6 * z, 6 * z, 10 * z, 1, solid(rgb(140, 90, 50)));
        ellipse(k.c, p.x + 36 * z, p.y + 10 * z, 9 * z, 6 * z, radial({p.x + 33 * z, p.y + 7 * z}, 10 * z, rgb(190, 185, 195), rgb(110, 105, 120)));
        // A padlock where the torch stands: the torch of a reached area
        // covers it, so only the islands still locked show it.
        drawIcon(k.c, "lock", p.x, p.y - 22, 40, kWhite);
        // The number plate sits below the island's centre, clear of the padlock above it; the
        // white disc is slightly larger and forms the rim.
        circle(k.c, p.x, p.y + 24 * z, 12 * z, solid(rgb(255, 255, 255)));
        circle(k.c, p.x, p.y + 24 * z, 10.5f * z, solid(rgb(30, 90, 170)));
        text(k.c, std::to_string(a), p.x, p.y + 24 * z, 18 * z, 15 * z, solid(kWhite), rgb(20, 40, 90), 1);
    }
    // A few sea creatures between the islands.
    // Spots in the open water between the rows of islands.
    const Vec spots[6] = {{330, 745}, {900, 540}, {560, 320}, {1000, 95}, {160, 300}, {700, 760}};
    // The spots are map pixels chosen by hand to fit islandCentre's layout; moving the islands
    // means checking them again. Odd entries become whales, even ones starfish.
    for (int i = 0; i < 6; ++i) {
        float x = spots[i].x, y = spots[i].y;
        if (i % 2) {
            ellipse(k.c, x, y, 26, 10, solid(rgb(40, 80, 150, 0.6f)));  // a whale's back
            line(k.c, x - 6, y - 10, x - 6, y - 26, 3, solid(rgb(220, 245, 255, 0.8f)));
        } else {
            polygon(k.c, starPoints(x, y, 12, 5, 5), solid(rgb(255, 150, 90, 0.9f)));
        }
    }
}

void road(Ctx& k) {
    float W = k.W(), H = k.H();
    // The beads are spaced by the height, so a longer picture gets more beads, not larger ones.
    // They stop before the centre of the arrow, which is painted last at the right end.
    for (float x = H * 0.5f; x < W - H * 0.4f; x += H * 0.9f) {
        circle(k.c, x, H / 2, H * 0.34f, solid(rgb(160, 90, 30)));
        circle(k.c, x, H / 2, H * 0.26f, solid(rgb(255, 220, 120)));
    }
    drawIcon(k.c, "arrowright", W - H * 0.4f, H / 2, H * 0.9f, rgb(255, 150, 40));
}

void torch(Ctx& k) {
    // Only the word "lit", or no word at all, lights the flame; anything else shows the torch
    // cold.
    bool lit = k.arg(1, "lit") == "lit";
    float W = k.W(), H = k.H();
    // A stone plate under the torch, over the padlock the map shows for a
    // locked island.
    circle(k.c, W / 2, H / 2, W * 0.46f, radial({W * 0.42f, H * 0.45f}, W * 0.5f, rgb(215, 205, 185), rgb(150, 140, 125)));
    ring(k.c, W / 2, H / 2, W * 0.44f, W * 0.05f, solid(rgb(120, 110, 95)));
    roundRect(k.c, W * 0.42f, H * 0.45f, W * 0.16f, H * 0.5f, W * 0.05f, solid(rgb(140, 90, 40)));
    roundRect(k.c, W * 0.3f, H * 0.4f, W * 0.4f, H * 0.12f, W * 0.05f, solid(rgb(110, 70, 30)));
    if (lit) {
        circle(k.c, W / 2, H * 0.28f, W * 0.45f, radial({W / 2, H * 0.28f}, W * 0.45f, rgb(255, 220, 100, 0.6f), rgb(255, 200, 80, 0)));
        drawIcon(k.c, "flame", W / 2, H * 0.25f, W * 0.8f, kWhite);
    } else {
        ellipse(k.c, W / 2, H * 0.36f, W * 0.18f, H * 0.05f, solid(rgb(80, 80, 90)));
    }
}

// The rock ledge the board hangs from: solid above the ceiling row (given as
// a share of the picture's height), a lit rim on it and short drips below, so
// the top of the board reads as a ceiling and not as open water.
void ceiling(Ctx& k) {
    float W = k.W(), H = k.H();
    // The word is a percentage, kept within 20 and 100: with H = 100 and the default 70 the rim
    // lies at 70. At 100 the rock fills the whole height.
    float edge = std::clamp(k.num(1, 70) / 100.f, 0.2f, 1.f) * H;
    bool boss = k.has("boss");
    RGBA top = boss ? rgb(70, 40, 90) : rgb(40, 70, 110), low = boss ? rgb(120, 70, 140) : rgb(80, 120, 160);
    std::vector<Vec> rock{{0, 0}, {W, 0}};
    // Goes back from right to left, so the points run once around the rock; the other direction
    // would make the outline cross itself. The limit of -0.1 allows for rounding, so the left
    // corner is not lost. The edge stays between 4.5 above and 0.5 below the rim's height.
    for (float x = W; x >= -0.1f; x -= W / 48) rock.push_back({x, edge - 2 + 2.5f * std::sin(x * 0.09f) * std::sin(x * 0.023f)});
    polygon(k.c, rock, linear({0, 0}, top, {0, edge}, low));
    // Pebbles in the rock face.
    std::mt19937 rng(boss ? 7 : 3);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 26; ++i) {
        // Pebble centres stay between 2 and edge - 4, above the rim. A thin ledge also gets
        // smaller pebbles: with an edge of 20 the radius stops at 5.6, otherwise at 7.
        float x = u(rng) * W, y = u(rng) * (edge - 6) + 2, r = 2 + u(rng) * std::min(5.f, edge * 0.18f);
        ellipse(k.c, x, y, r * 1.4f, r, solid(shade(low, 0.75f + 0.4f * u(rng))));
    }
    // Painted after the rock and the pebbles, the straight bright line covers the wavy lower edge
    // and marks the height of the ceiling.
    line(k.c, 0, edge - 1.5f, W, edge - 1.5f, 3.f, solid(rgb(190, 230, 255, 0.9f)));
    for (float x = 12; x < W; x += 37) {  // drips hanging from the rim
        // The length varies with x alone, so no random numbers are needed: x = 12, 49 and 86 give
        // 4, 5 and 6. It is cut to the room below the rim; when the rock fills the picture nothing
        // is left and no drip is drawn.
        float len = std::min(H - edge, 4.f + std::fmod(x * 7.f, 6.f));
        if (len > 1) polygon(k.c, {{x - 4, edge - 1}, {x + 4, edge - 1}, {x, edge + len}}, solid(low));
    }
}

void arrowRecipe(Ctx& k) {
    std::string code = k.arg(1, "no");
    // "no", also the default, gives a pale neutral arrow. Other words are read as a base colour,
    // clamped to 1 to 8, and a word that is not a number counts as 1.
    RGBA col = code == "no" ? rgb(230, 235, 245) : baseColour(std::clamp(k.num(1, 1), 1, 8));
    float W = k.W(), H = k.H();
    for (float y = H * 0.38f; y < H - 4; y += H * 0.11f) circle(k.c, W / 2, y, W * 0.12f, solid({col.r, col.g, col.b, 0.85f}));
    polygon(k.c, {{W / 2, 2}, {W - 2, H * 0.34f}, {W / 2, H * 0.26f}, {2, H * 0.34f}}, linear({0, 0}, shade(col, 1.3f), {0, H * 0.34f}, shade(col, 0.8f)));
}

void head(Ctx& k) {
    int n = k.num(1, 1);
    float cx = k.W() / 2, cy = k.H() / 2, r = k.S() / 2 - 2;
    circle(k.c, cx, cy, r, solid(rgb(255, 255, 255)));
    circle(k.c, cx, cy, r * 0.9f, solid(hsv(n * 67.f, 0.35f, 1.f)));
    // The number picks one of eight bodies and a hue opposite the background's, 180 degrees away,
    // so the creature stands out. Numbers 1 and 9 share a body, but their hues differ by 8 x 67 =
    // 536 degrees, which is 176 on the colour circle.
    drawCreature(k.c, n % 8, hsv(n * 67.f + 180, 0.6f, 0.95f), cx, cy + r * 0.05f, r * 1.7f, 0, 1, false, false);
}

void animFrame(Ctx& k, const std::string& kind) {
    // Word 1 is the frame, counted from 0, and word 2 the number of frames. The count is at least
    // 1 because the phase is divided by it.
    int f = k.num(1, 0), n = std::max(1, k.num(2, 1));
    // One loop is one full turn: frame 2 of 8 is a quarter turn, and frame 8 would equal frame 0.
    // Movements built on sines and cosines of ph therefore join up without a jump.
    float ph = f * 2 * kPi / n, W = k.W(), H = k.H(), S = k.S();
    if (kind == "finger") {
        float dy = std::sin(ph) * H * 0.08f;
        ring(k.c, W * 0.4f, H * 0.25f, S * (0.12f + 0.06f * (0.5f + 0.5f * std::cos(ph))), 3, solid(rgb(255, 255, 255, 0.8f)));
        drawIcon(k.c, "finger", W * 0.5f, H * 0.55f + dy, S * 0.75f, kWhite);
    } else if (kind == "clock") {
        circle(k.c, W / 2, H / 2, S * 0.45f, solid(rgb(70, 120, 200)));
        circle(k.c, W / 2, H / 2, S * 0.38f, solid(kWhite));
        for (int i = 0; i < 12; ++i) {
            float a = rad(i * 30.f);
            circle(k.c, W / 2 + std::cos(a) * S * 0.32f, H / 2 + std::sin(a) * S * 0.32f, S * 0.02f, solid(kInk));
        }
        // Subtracting a quarter turn makes frame 0 point to twelve. Only this red hand turns; the
        // dark one stays upright.
        float a = ph - kPi / 2;
        line(k.c, W / 2, H / 2, W / 2 + std::cos(a) * S * 0.28f, H / 2 + std::sin(a) * S * 0.28f, S * 0.05f, solid(rgb(230, 60, 60)));
        line(k.c, W / 2, H / 2, W / 2, H / 2 - S * 0.18f, S * 0.06f, solid(kInk));
    } else if (kind == "altar") {
        float glow = 0.5f + 0.5f * std::sin(ph);
        circle(k.c, W / 2, H / 2, S * 0.48f, radial({W / 2, H / 2}, S * 0.48f, rgb(200, 160, 255, 0.3f + 0.4f * glow), rgb(120, 80, 255, 0)));
        for (int i = 0; i < 6; ++i) {
            // The six stars are 60 degrees apart and make one whole turn in a loop, while the glow
            // swells and fades once.
            float a = ph + rad(i * 60.f);
            polygon(k.c, starPoints(W / 2 + std::cos(a) * S * 0.36f, H / 2 + std::sin(a) * S * 0.36f, S * 0.06f, S * 0.02f, 4, 0), solid(rgb(255, 250, 200)));
        }
    } else if (kind == "marker") {  // current-area marker: a bouncing star flag
        float s = 0.75f + 0.25f * std::sin(ph);
        ellipse(k.c, W / 2, H * 0.9f, W * 0.25f * s, H * 0.05f, solid(rgb(0, 0, 0, 0.25f)));
        drawIcon(k.c, "star", W / 2, H * (0.45f - 0.1f * std::sin(ph)), S * 0.8f * (0.9f + 0.1f * s), kWhite);
    } else if (kind == "warnline") {
        // The colour follows the frame's parity, not ph, so an even number of frames is needed for
        // the colours to keep alternating where the loop starts again.
        RGBA col = f % 2 ? rgb(255, 220, 60) : rgb(255, 60, 60);
        roundRect(k.c, 0, H * 0.2f, W, H * 0.6f, H * 0.3f, solid({col.r, col.g, col.b, 0.3f}));
        for (float x = 6; x < W - 6; x += 26) roundRect(k.c, x, H * 0.32f, 16, H * 0.36f, H * 0.18f, solid(col));
    } else if (kind == "seawave") {
        for (int layer = 0; layer < 3; ++layer) {
            std::vector<Vec> p{{0, H}};
            // Adding the layer to the phase keeps the three waves out of step. Each later one lies
            // 20% lower and is painted over the one before. The bottom corners close each line
            // into a filled shape.
            for (float x = 0; x <= W + 1; x += 6) p.push_back({x, H * (0.3f + layer * 0.2f) + std::sin(x * 0.03f + ph + layer) * H * 0.08f});
            p.push_back({W, H});
            polygon(k.c, p, solid(hsv(200 - layer * 10.f, 0.5f + layer * 0.15f, 1.f, 0.55f + layer * 0.15f)));
        }
    } else if (kind == "tip") {
        // "steel" shows a bolt; any other word, or none, shows the wave.
        std::string what = k.arg(3, "wave");
        float s = 0.85f + 0.15f * std::sin(ph);
        circle(k.c, W / 2, H / 2, S * 0.46f * s, radial({W / 2, H / 2}, S * 0.46f, rgb(255, 255, 180, 0.8f), rgb(255, 200, 60, 0)));
        drawIcon(k.c, "arrowdown", W / 2, H * 0.3f + std::sin(ph) * H * 0.06f, S * 0.4f, rgb(255, 120, 40));
        drawIcon(k.c, what == "steel" ? "bolt" : "wave", W / 2, H * 0.68f, S * 0.4f, rgb(40, 100, 200));
    }
}

}  // namespace

// The one place that decides where an island lies. worldMap uses it for the roads as well as the
// islands, so the two stay aligned.
Vec islandCentre(int area) {
    // A winding route over the 1280 x 960 map: four rows of six islands,
    // alternating direction, with a gentle wobble so the sea looks natural.
    int i = std::clamp(area, 1, 24) - 1, row = i / 6, col = i % 6;
    // Odd rows run from right to left, so area 7 lies just above area 6 and the road never crosses
    // the whole map.
    if (row % 2) col = 5 - col;
    float x = 120.f + col * 190.f + ((i * 37) % 50) - 25.f;  // as the map layout has it
    // The remainders shift x by -25 to 24 and y by -20 to 19, the same way for the same area each
    // time. Area 6 lands at (1080, 865) and area 7 at (1067, 663). Rows climb from the bottom, so
    // area 1 starts at the lower left.
    float y = 860.f - row * 215.f + ((i * 53) % 40) - 20.f;
    return {x, y};
}

// Picks the drawing by word 0 and returns true when something was drawn. It returns false and sets
// error for an empty recipe, a bad bubble code, a boss area out of range or an unknown kind. out
// is replaced by a new canvas in any case, also on failure, while error is left alone on success.
bool drawRecipe(const std::vector<std::string>& r, int w, int h, Canvas& out, std::string& error) {
    out = Canvas(w, h);
    if (r.empty()) {
        error = "empty recipe";
        return false;
    }
    Ctx k{out, r, w, h};
    const std::string& kind = r[0];
    float cx = k.W() / 2, cy = k.H() / 2;
    if (kind == "bubble") {
        int code = k.num(1, -1);
        if (!isBubbleCode(code)) {
            error = "no bubble with code " + k.arg(1);
            return false;
        }
        drawBubble(out, code, cx, cy, k.S() / 2 - 1);
    } else if (kind == "boss" || kind == "bosseye" || kind == "portrait") {
        // The default of 0 lies outside the range on purpose of the check below: a missing or
        // unreadable number is reported and does not become area 1.
        int area = k.num(1, 0);
        if (area < 1 || area > 24) {
            error = "boss area out of 1..24: " + k.arg(1);
            return false;
        }
        if (kind == "boss") {
            // Words 2 and 3 are the animation frame and the number of frames; still pictures such
            // as the portrait pass 0 and 1.
            drawCreature(out, bossKind(area), areaColour(area), cx, cy + k.H() * 0.04f, k.S() * 0.95f, k.num(2, 0), k.num(3, 1), true, false);
        } else if (kind == "portrait") {
            circle(out, cx, cy, k.S() / 2 - 2, solid(rgb(255, 240, 200)));
            circle(out, cx, cy, k.S() / 2 - 6, radial({cx, cy}, k.S() / 2, rgb(120, 200, 250), rgb(30, 90, 180)));
            drawCreature(out, bossKind(area), areaColour(area), cx, cy + k.H() * 0.05f, k.S() * 0.8f, 0, 1, true, false);
        } else {
            ellipse(out, cx, cy, k.W() * 0.48f, k.H() * 0.45f, solid(shade(areaColour(area), 0.8f)));
            drawFace(out, cx, cy - k.H() * 0.12f, k.W() * 1.4f, 1, 3, true);
        }
    } else if (kind == "pet" || kind == "petbub") {
        std::string name = k.arg(1, "");
        if (kind == "pet") {
            ellipse(out, cx, k.H() * 0.92f, k.W() * 0.3f, k.H() * 0.05f, solid(rgb(0, 0, 40, 0.2f)));
            drawCreature(out, petKind(name), petColour(name), cx, cy, k.S() * 0.9f, k.num(2, 0), k.num(3, 1), false, k.has("dark"));
        } else {
            int f = k.num(2, 0), n = std::max(1, k.num(3, 1));
            // The pulse runs between 0.8 and 1, so the ball never grows past its full radius and
            // stays inside the glow. Ball and creature share the factor and swell together.
            float pulse = 0.9f + 0.1f * std::sin(f * 2 * kPi / n);
            circle(out, cx, cy, k.S() / 2 - 1, radial({cx, cy}, k.S() / 2, rgb(255, 255, 200, 0.7f), rgb(255, 220, 80, 0)));
            glossyBall(out, cx, cy, (k.S() / 2 - 4) * pulse, petColour(name));
            drawCreature(out, petKind(name), shade(petColour(name), 1.3f), cx, cy, k.S() * 0.8f * pulse, f, n, false, false);
        }
    } else if (kind == "button") {
        button(k);
    } else if (kind == "textpic") {
        textPicture(k);
    } else if (kind == "panel") {
        panel(k);
    } else if (kind == "areacard") {
        // An area's card: a panel with a dark pill at the top left, under the
        // gold star counter the list writes there.
        Ctx pk{out, Args{"panel", k.arg(1, "cyan")}, w, h};
        // The panel gets only the colour, so further words of the card are not drawn as title or
        // text. It has to come first, since the face and the pill are painted on top of it.
        panel(pk);
        // A flat, light face where the story is written, so that its
        // blue-grey words keep their contrast to the bottom of the card.
        float b = std::max(4.f, k.S() * 0.05f);
        // Using panelShape's border width keeps this face 6 pixels inside the border at the left
        // and right. It starts at 45% of the height and ends at 95% less b and 6.
        roundRect(out, b + 6, k.H() * 0.45f, k.W() - 2 * b - 12, k.H() * 0.5f - b - 6, 14, solid(rgb(255, 254, 248)));
        float px = k.W() * 0.05f, py = k.H() * 0.06f, pw = k.W() * 0.21f, ph = k.H() * 0.068f;
        roundRect(out, px, py, pw, ph, ph / 2, solid(rgb(30, 55, 95, 0.9f)));
        roundRectStroke(out, px + 1, py + 1, pw - 2, ph - 2, ph / 2, 1.5f, solid(rgb(255, 255, 255, 0.7f)));
    } else if (kind == "frame") {
        frameRecipe(k);
    } else if (kind == "bg") {
        background(k);
    } else if (kind == "dim") {
        dim(k);
    } else if (kind == "icon") {
        drawIcon(out, k.arg(1, "star"), cx, cy, k.S() * 0.95f, hueNamed(k.arg(2, "white")));
    } else if (kind == "badge") {
        badge(k);
    } else if (kind == "digit") {
        digit(k);
    } else if (kind == "bar") {
        bar(k);
    } else if (kind == "ring" || kind == "glow" || kind == "spark" || kind == "burst" || kind == "splash" || kind == "streak" ||
               kind == "beam" || kind == "line" || kind == "cold") {
        glowLike(k, kind);
    } else if (kind == "scene") {
        scene(k);
    } else if (kind == "title") {
        title(k);
    } else if (kind == "worldmap") {
        worldMap(k);
    } else if (kind == "ceiling") {
        ceiling(k);
    } else if (kind == "road") {
        road(k);
    } else if (kind == "torch") {
        torch(k);
    } else if (kind == "arrow") {
        arrowRecipe(k);
    } else if (kind == "head") {
        head(k);
    } else if (kind == "finger" || kind == "clock" || kind == "altar" || kind == "marker" || kind == "warnline" || kind == "seawave" ||
               kind == "tip") {
        animFrame(k, kind);
    } else if (kind == "plate") {
        roundRect(out, 2, 2, k.W() - 4, k.H() - 4, k.S() * 0.25f, solid(rgb(40, 40, 60, 0.8f)));
        roundRectStroke(out, 3, 3, k.W() - 6, k.H() - 6, k.S() * 0.25f, 2, solid(rgb(255, 255, 255, 0.9f)));
    } else if (kind == "pip") {
        bool full = k.arg(1, "full") == "full";
        // The dark base is always drawn and the red filling only for "full", so both states have
        // the same outline.
        roundRect(out, 1, 1, k.W() - 2, k.H() - 2, k.H() * 0.3f, solid(rgb(60, 20, 30)));
        if (full) roundRect(out, 3, 3, k.W() - 6, k.H() - 6, k.H() * 0.25f, linear({0, 0}, rgb(255, 120, 120), {0, k.H()}, rgb(200, 20, 40)));
    } else if (kind == "switch") {
        // The word alone: the face under it says which side is chosen.
        bool on = k.arg(1, "on") == "on";
        // Any word but "on" shows the off side; a missing word counts as on.
        text(out, on ? "开" : "关", cx, cy, k.W() * 0.8f, k.H() * 0.7f, solid(kWhite), rgb(30, 40, 60), 2.5f);
    } else if (kind == "choice") {
        // A side of a two-way switch: the chosen side lit with a tick, the
        // other flat and dim, so that the choice reads at a glance.
        bool chosen = k.arg(1, "chosen") == "chosen";
        float W = k.W(), H = k.H(), r = H / 2 - 2;
        if (chosen) {
            // The pale shape shows as a 3 pixel rim around the gold one. The radii follow the
            // insets to keep the ends round: with H = 60 they are 29 and 26, half of the heights
            // 58 and 52.
            roundRect(out, 1, 1, W - 2, H - 2, r + 1, solid(rgb(255, 250, 200)));
            roundRect(out, 4, 4, W - 8, H - 8, r - 2, linear({0, 4}, rgb(255, 215, 70), {0, H - 4}, rgb(230, 130, 10)));
            roundRect(out, 8, 6, W - 16, (H - 12) * 0.4f, r * 0.6f, solid(rgb(255, 255, 255, 0.35f)));
            drawIcon(out, "check", H * 0.45f, H / 2, H * 0.55f, rgb(255, 255, 255));
        } else {
            // Only the side that is not chosen has a pressed look; the chosen one ignores the
            // flag.
            RGBA face = k.has("pressed") ? rgb(75, 85, 105) : rgb(105, 115, 135);
            roundRect(out, 2, 2, W - 4, H - 4, r, solid(face));
            roundRectStroke(out, 3, 3, W - 6, H - 6, r, 1.5f, solid(rgb(60, 70, 90)));
        }
    } else if (kind == "stars") {
        int n = std::clamp(k.num(1, 0), 0, 3);
        // The earned stars fill from the left: n = 2 gives two gold ones and a grey one. The size
        // is limited by the height and by the width over 3.2, so three fit side by side.
        for (int i = 0; i < 3; ++i) drawIcon(out, i < n ? "star" : "stargrey", k.W() * (0.2f + 0.3f * i), cy, std::min(k.H(), k.W() / 3.2f), kWhite);
    } else if (kind == "dot") {
        circle(out, cx, cy, k.S() / 2, radial({cx, cy}, k.S() / 2, rgb(255, 255, 255, 1), rgb(255, 255, 255, 0)));
    } else if (kind == "pedestal") {
        // The darker ellipse, 15% lower, stays visible below the top one and reads as the
        // thickness of the stone.
        ellipse(out, cx, cy + k.H() * 0.15f, k.W() * 0.48f, k.H() * 0.3f, solid(rgb(120, 80, 160)));
        ellipse(out, cx, cy, k.W() * 0.48f, k.H() * 0.3f, radial({cx, cy - k.H() * 0.1f}, k.W() * 0.5f, rgb(250, 220, 255), rgb(170, 120, 220)));
    } else {
        error = "unknown recipe '" + kind + "'";
        return false;
    }
    // The recipe functions return nothing, so words they cannot use do not fail the recipe: they
    // fall back to defaults or are ignored.
    return true;
}

}  // namespace assetgen
