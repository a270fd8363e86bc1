// Bubbles, creatures, faces and icons.
#include <algorithm>
#include <cmath>
#include <map>

#include "Art.h"

namespace assetgen {

namespace {
// Angles in the shape code below are written in degrees and turned into radians by rad(). Canvas y
// grows downwards, so 90 points down and -90 points up, and a rising angle runs clockwise on
// screen.
constexpr float kPi = 3.14159265f;
float rad(float deg) { return deg * kPi / 180.f; }
const RGBA kWhite = rgb(255, 255, 255);
const RGBA kInk = rgb(40, 30, 60);
}  // namespace

// Codes 1 to 8 run red, yellow, blue, green, purple, orange, cyan, pink. drawBubble reaches the
// same table by subtracting an offset from its higher codes, so reordering the entries recolours
// the split, dye and limit balls as well.
RGBA baseColour(int code) {
    // Hues apart and lightness apart too: the dark three (red, blue, purple),
    // the middle two (green, orange) and the light three (yellow, cyan, pink)
    // never pair a hue with a neighbour of the same lightness.
    static const RGBA cols[8] = {rgb(215, 20, 45),  rgb(255, 238, 60), rgb(20, 80, 235),  rgb(60, 190, 50),
                                 rgb(155, 40, 215), rgb(248, 112, 0),  rgb(70, 225, 235), rgb(255, 140, 215)};
    // Clamping keeps the index within 0 to 7 for whatever code comes in: 0 gives red and 99 gives
    // pink instead of reading past the array.
    return cols[(std::clamp(code, 1, 8) - 1)];
}

// The faint mark inside each base colour, a second cue for a player who
// cannot tell two hues apart. Plain figures, none of them a special kind's.
void baseSymbol(Canvas& c, int code, float cx, float cy, float r) {
    // A lighter tint of the ball's own colour: it reads as a mark, not as a
    // white spot that would wash the colour out.
    RGBA light = shade(baseColour(code), 1.45f), dark = shade(baseColour(code), 0.5f);
    // Both tints are partly transparent, so the ball's own shading still shows through the mark.
    light.a = 0.75f;
    dark.a = 0.5f;
    Paint ink = solid(light), edge = solid(dark);
    // The figures below are built in units of z, about a third of the radius. With r = 100, z is
    // 32 and the tallest figure, the diamond, reaches 1.1 * 32 = 35 from its centre, well inside
    // the rim.
    float z = r * 0.32f;
    cy -= r * 0.04f;
    switch (std::clamp(code, 1, 8)) {
        case 1:  // heart
            circle(c, cx - z * 0.48f, cy - z * 0.25f, z * 0.56f, ink);
            circle(c, cx + z * 0.48f, cy - z * 0.25f, z * 0.56f, ink);
            // The lobes reach 0.48z + 0.56z = 1.04z to each side, so a triangle 1.0z wide each way
            // picks up their outline and carries it down to the point.
            polygon(c, {{cx - z * 1.0f, cy - z * 0.05f}, {cx + z * 1.0f, cy - z * 0.05f}, {cx, cy + z * 1.0f}}, ink);
            break;
        case 2:  // ring
            ring(c, cx, cy, z * 0.75f, z * 0.38f, ink);
            ring(c, cx, cy, z * 0.98f, z * 0.08f, edge);
            break;
        case 3:  // triangle
            polygon(c, {{cx, cy - z * 1.05f}, {cx + z * 1.0f, cy + z * 0.75f}, {cx - z * 1.0f, cy + z * 0.75f}}, ink);
            break;
        case 4:  // plus
            roundRect(c, cx - z * 0.3f, cy - z * 0.95f, z * 0.6f, z * 1.9f, z * 0.15f, ink);
            roundRect(c, cx - z * 0.95f, cy - z * 0.3f, z * 1.9f, z * 0.6f, z * 0.15f, ink);
            break;
        case 5:  // diamond
            polygon(c, {{cx, cy - z * 1.1f}, {cx + z * 0.75f, cy}, {cx, cy + z * 1.1f}, {cx - z * 0.75f, cy}}, ink);
            break;
        case 6:  // square
            roundRect(c, cx - z * 0.78f, cy - z * 0.78f, z * 1.56f, z * 1.56f, z * 0.2f, ink);
            break;
        case 7: {  // crescent: a disc with a bite taken out
            // One outline makes the crescent. The outer arc runs from 40 to 320 degrees round the
            // left side, then a smaller circle centred 0.55z to the right is walked backwards from
            // 300 to 60. The reversed order matters: walked forwards, the outline would cross
            // itself. The tips nearly meet, with the outer arc starting at (0.77z, 0.64z) and the
            // inner one ending at (0.91z, 0.62z).
            std::vector<Vec> p;
            for (float a = 40; a <= 320; a += 10) p.push_back({cx + std::cos(rad(a)) * z, cy + std::sin(rad(a)) * z});
            for (float a = 300; a >= 60; a -= 10)
                p.push_back({cx + z * 0.55f + std::cos(rad(a)) * z * 0.72f, cy + std::sin(rad(a)) * z * 0.72f});
            polygon(c, p, ink);
            break;
        }
        // After the clamp in the switch, code 8 is the one value that lands here.
        default:  // flower: five petals round a hole
            for (int i = 0; i < 5; ++i) {
                // Starting at -90 puts the first petal at the top; the others follow at -18, 54,
                // 126 and 198 degrees.
                float a = rad(-90.f + 72.f * i);
                circle(c, cx + std::cos(a) * z * 0.62f, cy + std::sin(a) * z * 0.62f, z * 0.42f, ink);
            }
            circle(c, cx, cy, z * 0.3f, edge);
            break;
    }
}

// Looks up a colour by its exact, case-sensitive name. These are separate shades from
// baseColour's: "red" here is not the red of code 1.
RGBA hueNamed(const std::string& n) {
    static const std::map<std::string, RGBA> m = {
        {"red", rgb(236, 70, 70)},     {"orange", rgb(255, 150, 40)}, {"yellow", rgb(250, 205, 50)},
        {"green", rgb(70, 190, 80)},   {"blue", rgb(50, 130, 235)},   {"cyan", rgb(40, 200, 220)},
        {"purple", rgb(150, 90, 220)}, {"pink", rgb(250, 120, 190)},  {"gold", rgb(250, 190, 40)},
        {"grey", rgb(140, 150, 165)},  {"brown", rgb(170, 110, 60)},  {"white", rgb(250, 250, 250)},
        {"navy", rgb(30, 60, 130)},    {"forest", rgb(25, 115, 50)},    {"teal", rgb(30, 160, 160)},   {"black", rgb(30, 30, 40)}};
    auto it = m.find(n);
    // An unknown name gives the same blue as "blue", so a misspelt name shows up as a wrong colour
    // and not as an error.
    return it == m.end() ? rgb(50, 130, 235) : it->second;
}

void glossyBall(Canvas& c, float cx, float cy, float r, RGBA col) {
    // Soft drop shadow, body lit from the top left, rim, two highlights.
    circle(c, cx + r * 0.04f, cy + r * 0.07f, r * 0.98f, solid(rgb(0, 0, 30, 0.25f)));
    circle(c, cx, cy, r * 0.96f,
           radial({cx - r * 0.35f, cy - r * 0.4f}, r * 1.5f, shade(col, 1.25f), shade(col, 0.6f)));
    ring(c, cx, cy, r * 0.93f, r * 0.06f, solid(shade(col, 0.45f)));
    // The gradient's two ends match the ellipse's top and bottom: 0.42r + 0.22r = 0.64r above the
    // centre, and 0.42r - 0.22r = 0.2r above it. The white thus fades over exactly the height of
    // the highlight. The x of both ends is 0 because the fade is purely vertical.
    ellipse(c, cx - r * 0.3f, cy - r * 0.42f, r * 0.38f, r * 0.22f,
            linear({0, cy - r * 0.64f}, rgb(255, 255, 255, 0.95f), {0, cy - r * 0.2f}, rgb(255, 255, 255, 0.1f)));
    circle(c, cx + r * 0.45f, cy + r * 0.42f, r * 0.1f, solid(rgb(255, 255, 255, 0.45f)));
}

// Accepts exactly the codes that have a branch of their own in drawBubble; others there end in the
// plain grey ball. A new bubble kind has to be added in both places, or the two disagree about
// what exists.
bool isBubbleCode(int code) {
    return (code >= 1 && code <= 48) || code == 56 || code == 59 || code == 60 || code == 61 || code == 67 ||
           (code >= 70 && code <= 82);
}

// Gold band with four glints, laid over a finished ball. drawBubble calls it last for codes 56,
// 59, 60, 61 and 67, since a ball painted afterwards would cover it.
static void strengthenedRing(Canvas& c, float cx, float cy, float r) {
    ring(c, cx, cy, r * 0.9f, r * 0.12f, linear({cx, cy - r}, rgb(255, 240, 150), {cx, cy + r}, rgb(200, 130, 20)));
    for (int i = 0; i < 4; ++i) {
        // The glints sit on the diagonals, at 45, 135, 225 and 315 degrees.
        float a = rad(45.f + 90.f * i);
        polygon(c, starPoints(cx + std::cos(a) * r * 0.9f, cy + std::sin(a) * r * 0.9f, r * 0.16f, r * 0.07f, 4, 0),
                solid(rgb(255, 255, 230)));
    }
}

// A pad set below the centre with four toes fanned above it.
static void paw(Canvas& c, float cx, float cy, float s, RGBA col) {
    ellipse(c, cx, cy + s * 0.2f, s * 0.45f, s * 0.35f, solid(col));
    for (int i = 0; i < 4; ++i) {
        // Toes at -150, -110, -70 and -30 degrees are symmetric about straight up, so the paw
        // stands upright.
        float a = rad(-150.f + 40.f * i);
        circle(c, cx + std::cos(a) * s * 0.62f, cy + std::sin(a) * s * 0.62f + s * 0.1f, s * 0.17f, solid(col));
    }
}

// Draws the icon named s, centred on (cx, cy). Here z is a full size and not a radius, so shapes
// reach roughly z / 2 from the centre. Several icons, such as star, coin, lock, gift, shell,
// flame, bomb, finger, crown and door, carry fixed colours and ignore col; question uses it just
// for the outline of its text.
void drawIcon(Canvas& c, const std::string& s, float cx, float cy, float z, RGBA col) {
    RGBA dark = shade(col, 0.55f);
    if (s == "star" || s == "stargrey") {
        RGBA a = s == "star" ? rgb(255, 230, 80) : rgb(150, 150, 160), b = s == "star" ? rgb(245, 150, 20) : rgb(90, 90, 105);
        // A slightly larger, darker star set 0.04z lower shows round the edge of the one painted
        // over it, and so serves as outline and shadow at once.
        polygon(c, starPoints(cx, cy + z * 0.04f, z * 0.52f, z * 0.24f, 5), solid(shade(b, 0.7f)));
        polygon(c, starPoints(cx, cy, z * 0.48f, z * 0.21f, 5), linear({cx, cy - z / 2}, a, {cx, cy + z / 2}, b));
        ellipse(c, cx - z * 0.1f, cy - z * 0.12f, z * 0.1f, z * 0.06f, solid(rgb(255, 255, 255, 0.7f)));
    } else if (s == "heart") {
        circle(c, cx - z * 0.2f, cy - z * 0.1f, z * 0.24f, solid(col));
        circle(c, cx + z * 0.2f, cy - z * 0.1f, z * 0.24f, solid(col));
        // The lobes end at 0.2z + 0.24z = 0.44z from the centre line, so the triangle starts at
        // 0.43z to join their sides without a step.
        polygon(c, {{cx - z * 0.43f, cy - z * 0.02f}, {cx + z * 0.43f, cy - z * 0.02f}, {cx, cy + z * 0.42f}}, solid(col));
        ellipse(c, cx - z * 0.22f, cy - z * 0.18f, z * 0.08f, z * 0.05f, solid(rgb(255, 255, 255, 0.7f)));
    } else if (s == "coin") {
        circle(c, cx, cy, z * 0.46f, linear({cx, cy - z / 2}, rgb(255, 236, 120), {cx, cy + z / 2}, rgb(215, 140, 20)));
        ring(c, cx, cy, z * 0.36f, z * 0.05f, solid(rgb(190, 120, 10)));
        text(c, "金", cx, cy, z * 0.6f, z * 0.5f, solid(rgb(170, 100, 10)), rgb(255, 240, 170), z * 0.02f);
    } else if (s == "lock") {
        // The shackle is a whole ring. It has to come before the body, which starts at cy - 0.08z
        // and hides the lower half.
        ring(c, cx, cy - z * 0.12f, z * 0.18f, z * 0.08f, solid(rgb(170, 170, 185)));
        roundRect(c, cx - z * 0.3f, cy - z * 0.08f, z * 0.6f, z * 0.45f, z * 0.08f,
                  linear({cx, cy}, rgb(255, 210, 70), {cx, cy + z * 0.4f}, rgb(200, 130, 20)));
        circle(c, cx, cy + z * 0.12f, z * 0.06f, solid(kInk));
    } else if (s == "clock") {
        // The dark disc is larger than the white face by 0.07z, and that margin is the clock's
        // rim.
        circle(c, cx, cy, z * 0.45f, solid(dark));
        circle(c, cx, cy, z * 0.38f, solid(kWhite));
        line(c, cx, cy, cx, cy - z * 0.28f, z * 0.06f, solid(kInk));
        line(c, cx, cy, cx + z * 0.2f, cy, z * 0.06f, solid(kInk));
    } else if (s == "music") {
        line(c, cx - z * 0.12f, cy + z * 0.25f, cx - z * 0.12f, cy - z * 0.3f, z * 0.07f, solid(col));
        line(c, cx + z * 0.25f, cy + z * 0.15f, cx + z * 0.25f, cy - z * 0.38f, z * 0.07f, solid(col));
        line(c, cx - z * 0.12f, cy - z * 0.3f, cx + z * 0.25f, cy - z * 0.38f, z * 0.1f, solid(col));
        ellipse(c, cx - z * 0.2f, cy + z * 0.27f, z * 0.13f, z * 0.1f, solid(col));
        ellipse(c, cx + z * 0.17f, cy + z * 0.17f, z * 0.13f, z * 0.1f, solid(col));
    } else if (s == "sound") {
        polygon(c, {{cx - z * 0.35f, cy - z * 0.12f}, {cx - z * 0.15f, cy - z * 0.12f}, {cx + z * 0.08f, cy - z * 0.33f},
                    {cx + z * 0.08f, cy + z * 0.33f}, {cx - z * 0.15f, cy + z * 0.12f}, {cx - z * 0.35f, cy + z * 0.12f}},
                solid(col));
        // Two sound waves with radii 0.15z and 0.3z. Angles from -45 to 45 open them to the right,
        // away from the speaker.
        for (int i = 1; i <= 2; ++i) {
            std::vector<Vec> arc;
            for (float a = -45; a <= 45; a += 10)
                arc.push_back({cx + z * 0.1f + std::cos(rad(a)) * z * 0.15f * i, cy + std::sin(rad(a)) * z * 0.15f * i});
            polyline(c, arc, z * 0.06f, solid(col));
        }
    } else if (s == "close") {
        line(c, cx - z * 0.25f, cy - z * 0.25f, cx + z * 0.25f, cy + z * 0.25f, z * 0.14f, solid(col));
        line(c, cx + z * 0.25f, cy - z * 0.25f, cx - z * 0.25f, cy + z * 0.25f, z * 0.14f, solid(col));
    } else if (s == "check") {
        polyline(c, {{cx - z * 0.3f, cy}, {cx - z * 0.08f, cy + z * 0.22f}, {cx + z * 0.32f, cy - z * 0.25f}}, z * 0.14f, solid(col));
    } else if (s == "pause") {
        roundRect(c, cx - z * 0.25f, cy - z * 0.3f, z * 0.17f, z * 0.6f, z * 0.05f, solid(col));
        roundRect(c, cx + z * 0.08f, cy - z * 0.3f, z * 0.17f, z * 0.6f, z * 0.05f, solid(col));
    } else if (s == "play") {
        polygon(c, {{cx - z * 0.2f, cy - z * 0.32f}, {cx + z * 0.32f, cy}, {cx - z * 0.2f, cy + z * 0.32f}}, solid(col));
    } else if (s == "gear") {
        // A star whose inner radius, 0.34z, is close to its outer one, 0.45z, has points so
        // shallow that they read as teeth.
        polygon(c, starPoints(cx, cy, z * 0.45f, z * 0.34f, 8, 0), solid(col));
        circle(c, cx, cy, z * 0.32f, solid(col));
        // The hub is a darker disc and not a hole, so what lies behind the icon does not show
        // through it.
        circle(c, cx, cy, z * 0.13f, solid(shade(col, 0.5f)));
    } else if (s == "gift") {
        roundRect(c, cx - z * 0.36f, cy - z * 0.1f, z * 0.72f, z * 0.46f, z * 0.05f, solid(rgb(240, 70, 90)));
        roundRect(c, cx - z * 0.4f, cy - z * 0.22f, z * 0.8f, z * 0.16f, z * 0.04f, solid(rgb(255, 100, 120)));
        // The ribbon spans lid and box together: it starts at the lid's top, -0.22z, and ends at
        // -0.22z + 0.58z = 0.36z, the bottom of the box.
        roundRect(c, cx - z * 0.07f, cy - z * 0.22f, z * 0.14f, z * 0.58f, 0, solid(rgb(255, 220, 60)));
        ellipse(c, cx - z * 0.14f, cy - z * 0.3f, z * 0.14f, z * 0.08f, solid(rgb(255, 220, 60)));
        ellipse(c, cx + z * 0.14f, cy - z * 0.3f, z * 0.14f, z * 0.08f, solid(rgb(255, 220, 60)));
    } else if (s == "shell") {
        std::vector<Vec> p;
        // The fan's edge runs from left to right over the top, so the right hinge point has to be
        // added before the left one to keep the outline from crossing itself.
        for (float a = 200; a <= 340; a += 10) p.push_back({cx + std::cos(rad(a)) * z * 0.45f, cy + z * 0.2f + std::sin(rad(a)) * z * 0.55f});
        p.push_back({cx + z * 0.12f, cy + z * 0.35f});
        p.push_back({cx - z * 0.12f, cy + z * 0.35f});
        polygon(c, p, linear({cx, cy - z * 0.4f}, rgb(255, 200, 220), {cx, cy + z * 0.3f}, rgb(240, 120, 160)));
        // Five ribs spread from the hinge. The term with abs(i) ends the outer ones up to 0.1z
        // lower, following the curve of the fan.
        for (int i = -2; i <= 2; ++i)
            line(c, cx, cy + z * 0.3f, cx + i * z * 0.15f, cy - z * 0.25f + std::abs(i) * z * 0.05f, z * 0.04f, solid(rgb(200, 80, 120)));
    } else if (s == "plus") {
        line(c, cx - z * 0.3f, cy, cx + z * 0.3f, cy, z * 0.16f, solid(col));
        line(c, cx, cy - z * 0.3f, cx, cy + z * 0.3f, z * 0.16f, solid(col));
    } else if (s == "arrowdown" || s == "arrowup" || s == "arrowleft" || s == "arrowright") {
        // One arrow, drawn pointing right, serves for four directions by turning it through ang.
        float ang = s == "arrowdown" ? 90.f : s == "arrowup" ? -90.f : s == "arrowleft" ? 180.f : 0.f;
        // Rotates a point given relative to the centre, then moves it to (cx, cy). For "arrowup"
        // the angle is -90, so the tip (0.4z, 0) becomes (0, -0.4z), straight above the centre.
        auto P = [&](float x, float y) {
            float a = rad(ang);
            return Vec{cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a)};
        };
        polygon(c, {P(-z * 0.35f, -z * 0.12f), P(z * 0.05f, -z * 0.12f), P(z * 0.05f, -z * 0.3f), P(z * 0.4f, 0),
                    P(z * 0.05f, z * 0.3f), P(z * 0.05f, z * 0.12f), P(-z * 0.35f, z * 0.12f)},
                solid(col));
    } else if (s == "bolt") {
        polygon(c, {{cx + z * 0.08f, cy - z * 0.45f}, {cx - z * 0.25f, cy + z * 0.05f}, {cx - z * 0.02f, cy + z * 0.05f},
                    {cx - z * 0.1f, cy + z * 0.45f}, {cx + z * 0.25f, cy - z * 0.08f}, {cx + z * 0.02f, cy - z * 0.08f}},
                solid(col));
    } else if (s == "flame") {
        std::vector<Vec> p;
        // The step 0.05 has no exact float value, so the sum can end slightly above 1. The limit
        // 1.001 keeps the last point, which closes the loop.
        for (float t = 0; t <= 1.001f; t += 0.05f) {
            float a = t * 2 * kPi;
            float rr = z * 0.3f * (1 - 0.15f * std::cos(a));
            float y = cy + z * 0.1f + std::sin(a) * rr;
            float x = cx + std::cos(a) * rr * 0.9f;
            // Lifts the upper half into a tip. At 270 degrees the point lies at 0.1z - 0.3z =
            // -0.2z and is raised by the full 0.22z to -0.42z. The lift drops to nothing at the
            // sides, where the cosine is 1 or -1, so the upper half joins the round lower half
            // without a jump.
            if (std::sin(a) < 0) y -= (-std::sin(a)) * z * 0.22f * (1 - std::fabs(std::cos(a)));
            p.push_back({x, y});
        }
        polygon(c, p, linear({cx, cy - z * 0.45f}, rgb(255, 240, 90), {cx, cy + z * 0.4f}, rgb(240, 60, 20)));
        ellipse(c, cx, cy + z * 0.15f, z * 0.12f, z * 0.16f, solid(rgb(255, 250, 200, 0.9f)));
    } else if (s == "snow") {
        for (int i = 0; i < 6; ++i) {
            float a = rad(i * 60.f);
            float ex = cx + std::cos(a) * z * 0.4f, ey = cy + std::sin(a) * z * 0.4f;
            line(c, cx, cy, ex, ey, z * 0.06f, solid(col));
            // The side twigs leave each arm at 0.25z of its 0.4z length.
            float mx = cx + std::cos(a) * z * 0.25f, my = cy + std::sin(a) * z * 0.25f;
            // Steps from -1 to 1 and skips 0, giving one twig on each side of the arm at 45
            // degrees. The same loop mirrors left and right parts in the creature code.
            for (int sgn = -1; sgn <= 1; sgn += 2) {
                float b = a + sgn * rad(45);
                line(c, mx, my, mx + std::cos(b) * z * 0.12f, my + std::sin(b) * z * 0.12f, z * 0.05f, solid(col));
            }
        }
    } else if (s == "key") {
        ring(c, cx - z * 0.18f, cy, z * 0.14f, z * 0.08f, solid(col));
        line(c, cx - z * 0.04f, cy, cx + z * 0.38f, cy, z * 0.09f, solid(col));
        line(c, cx + z * 0.26f, cy, cx + z * 0.26f, cy + z * 0.14f, z * 0.07f, solid(col));
        line(c, cx + z * 0.36f, cy, cx + z * 0.36f, cy + z * 0.1f, z * 0.07f, solid(col));
    } else if (s == "bomb") {
        circle(c, cx, cy + z * 0.06f, z * 0.32f, radial({cx - z * 0.1f, cy - z * 0.05f}, z * 0.4f, rgb(90, 90, 110), rgb(20, 20, 30)));
        roundRect(c, cx + z * 0.1f, cy - z * 0.3f, z * 0.14f, z * 0.12f, z * 0.02f, solid(rgb(120, 120, 130)));
        polyline(c, {{cx + z * 0.18f, cy - z * 0.3f}, {cx + z * 0.26f, cy - z * 0.38f}, {cx + z * 0.32f, cy - z * 0.36f}}, z * 0.04f,
                 solid(rgb(180, 140, 90)));
        polygon(c, starPoints(cx + z * 0.34f, cy - z * 0.4f, z * 0.12f, z * 0.05f, 6), solid(rgb(255, 220, 60)));
    } else if (s == "fish") {
        // The fish looks left, with its tail on the right, as the fish in drawCreature does.
        ellipse(c, cx - z * 0.05f, cy, z * 0.32f, z * 0.22f, solid(col));
        polygon(c, {{cx + z * 0.2f, cy}, {cx + z * 0.45f, cy - z * 0.2f}, {cx + z * 0.45f, cy + z * 0.2f}}, solid(dark));
        circle(c, cx - z * 0.18f, cy - z * 0.04f, z * 0.06f, solid(kWhite));
        circle(c, cx - z * 0.19f, cy - z * 0.04f, z * 0.03f, solid(kInk));
    } else if (s == "finger") {
        // The fingertip lies 0.45z above the icon's centre, so a caller that wants to point at a
        // spot has to place the centre that much lower.
        roundRect(c, cx - z * 0.08f, cy - z * 0.45f, z * 0.16f, z * 0.5f, z * 0.08f, solid(rgb(255, 225, 195)));
        roundRect(c, cx - z * 0.24f, cy - z * 0.05f, z * 0.48f, z * 0.42f, z * 0.15f, solid(rgb(255, 225, 195)));
        // Outlines come after both fills; otherwise the palm's fill would cover part of the
        // finger's edge.
        roundRectStroke(c, cx - z * 0.24f, cy - z * 0.05f, z * 0.48f, z * 0.42f, z * 0.15f, z * 0.03f, solid(rgb(200, 140, 110)));
        roundRectStroke(c, cx - z * 0.08f, cy - z * 0.45f, z * 0.16f, z * 0.5f, z * 0.08f, z * 0.03f, solid(rgb(200, 140, 110)));
    } else if (s == "crown") {
        polygon(c, {{cx - z * 0.4f, cy + z * 0.25f}, {cx - z * 0.42f, cy - z * 0.2f}, {cx - z * 0.2f, cy}, {cx, cy - z * 0.32f},
                    {cx + z * 0.2f, cy}, {cx + z * 0.42f, cy - z * 0.2f}, {cx + z * 0.4f, cy + z * 0.25f}},
                linear({cx, cy - z * 0.3f}, rgb(255, 240, 120), {cx, cy + z * 0.25f}, rgb(220, 140, 20)));
        circle(c, cx, cy + z * 0.08f, z * 0.06f, solid(rgb(240, 60, 80)));
    } else if (s == "wave") {
        for (int k = 0; k < 2; ++k) {
            std::vector<Vec> p;
            // x stays a plain fraction here and is scaled by z afterwards, so the number of
            // ripples is the same at each size: the sine covers 0.8 * 14 = 11.2 radians, not quite
            // two waves. The second row, k = 1, lies 0.22z below the first.
            for (float x = -0.4f; x <= 0.401f; x += 0.04f) p.push_back({cx + x * z, cy + (k * 0.22f - 0.1f) * z + std::sin(x * 14) * z * 0.07f});
            polyline(c, p, z * 0.08f, solid(col));
        }
    } else if (s == "door") {
        // The outline goes from the bottom left corner over the arch to the bottom right, in that
        // order, so the polygon closes along the floor.
        std::vector<Vec> p{{cx - z * 0.26f, cy + z * 0.38f}};
        for (float a = 180; a <= 360; a += 10) p.push_back({cx + std::cos(rad(a)) * z * 0.26f, cy - z * 0.1f + std::sin(rad(a)) * z * 0.3f});
        p.push_back({cx + z * 0.26f, cy + z * 0.38f});
        polygon(c, p, linear({cx, cy - z * 0.4f}, rgb(190, 120, 70), {cx, cy + z * 0.4f}, rgb(120, 70, 30)));
        line(c, cx, cy - z * 0.35f, cx, cy + z * 0.38f, z * 0.03f, solid(rgb(90, 50, 20)));
        circle(c, cx + z * 0.12f, cy + z * 0.08f, z * 0.04f, solid(rgb(255, 220, 80)));
    } else if (s == "question") {
        text(c, "?", cx, cy, z, z * 0.9f, solid(kWhite), shade(col, 0.5f), z * 0.05f);
    } else {
        // A name that matches none of the above still draws something: a plain disc in col.
        circle(c, cx, cy, z * 0.4f, solid(col));
    }
}

// ---- bubbles ------------------------------------------------------------------

void drawBubble(Canvas& c, int code, float cx, float cy, float r) {
    // Paints the whole ball for one code, choosing by ranges and single values. Codes that share a
    // look share a branch and differ by a colour, a label or the gold ring. r is a radius while
    // drawIcon expects a full size, which is why icon sizes below are often larger than r; z, the
    // full diameter, is used by the coin.
    float z = r * 2;
    if (code >= 1 && code <= 8) {
        glossyBall(c, cx, cy, r, baseColour(code));
        baseSymbol(c, code, cx, cy, r);
    } else if (code >= 9 && code <= 16) {  // split: a crack that parts the ball
        // Codes 9 to 16 mirror 1 to 8, so 12 becomes 4, green. The crack and arrows take the place
        // of the base symbol.
        glossyBall(c, cx, cy, r, baseColour(code - 8));
        polyline(c, {{cx - r * 0.05f, cy - r * 0.8f}, {cx + r * 0.12f, cy - r * 0.35f}, {cx - r * 0.12f, cy},
                     {cx + r * 0.12f, cy + r * 0.35f}, {cx - r * 0.05f, cy + r * 0.8f}},
                 r * 0.16f, solid(rgb(255, 255, 255, 0.95f)));
        drawIcon(c, "arrowleft", cx - r * 0.5f, cy, r * 0.5f, rgb(255, 255, 255, 0.9f));
        drawIcon(c, "arrowright", cx + r * 0.5f, cy, r * 0.5f, rgb(255, 255, 255, 0.9f));
    } else if (code >= 17 && code <= 24) {  // dye: a paint drop
        // Codes 17 to 24 map to the same eight colours: 20 - 16 = 4, green again.
        RGBA col = baseColour(code - 16);
        glossyBall(c, cx, cy, r, col);
        std::vector<Vec> drop;
        // From -30 to 210 degrees the arc passes through 90, the bottom, and so forms the round
        // belly of the drop. The single point added after it is the tip on top.
        for (float a = -30; a <= 210; a += 10) drop.push_back({cx + std::cos(rad(a)) * r * 0.34f, cy + r * 0.12f + std::sin(rad(a)) * r * 0.34f});
        drop.push_back({cx, cy - r * 0.55f});
        polygon(c, drop, solid(kWhite));
        circle(c, cx, cy + r * 0.12f, r * 0.22f, solid(shade(col, 0.9f)));
    } else if (code == 25) {  // multicolour: rainbow wedges
        circle(c, cx + r * 0.04f, cy + r * 0.07f, r * 0.98f, solid(rgb(0, 0, 30, 0.25f)));
        // The ball is filled pixel by pixel because its colour depends on the angle. The first
        // function gives the distance to the edge, negative inside the disc; the second gives the
        // colour at a point.
        c.fillSdf(cx - r, cy - r, cx + r, cy + r, [=](float x, float y) { return std::hypot(x - cx, y - cy) - r * 0.95f; },
                  [=](float x, float y) {
                      // atan2 yields -pi to pi, which this maps to 0 to 1. A point straight right
                      // of the centre gives 0.5, hence k = 4 and baseColour(5), purple.
                      float a = std::atan2(y - cy, x - cx) / (2 * kPi) + 0.5f;
                      // On the axis to the left a can be exactly 1, which would give k = 8; the
                      // clamp puts that point in the last wedge.
                      int k = std::clamp(static_cast<int>(a * 8), 0, 7);
                      float d = std::hypot(x - cx, y - cy) / r;
                      // Shading falls from 1.25 at the centre to 1.25 - 0.95 * 0.5 = 0.775 at the
                      // edge, so the flat wedges look round.
                      return shade(baseColour(k + 1), 1.25f - d * 0.5f);
                  });
        // The white disc covers the middle, where eight wedges run together into a point.
        circle(c, cx, cy, r * 0.32f, solid(kWhite));
        polygon(c, starPoints(cx, cy, r * 0.28f, r * 0.12f, 5), solid(rgb(255, 200, 40)));
        ellipse(c, cx - r * 0.3f, cy - r * 0.45f, r * 0.35f, r * 0.18f, solid(rgb(255, 255, 255, 0.6f)));
    } else if (code == 26 || code == 56) {  // magic colour: sparkles on violet
        glossyBall(c, cx, cy, r, rgb(120, 60, 200));
        polygon(c, starPoints(cx, cy + r * 0.05f, r * 0.5f, r * 0.14f, 4, 0), solid(rgb(255, 255, 255)));
        polygon(c, starPoints(cx + r * 0.4f, cy - r * 0.35f, r * 0.2f, r * 0.06f, 4, 0), solid(rgb(255, 240, 160)));
        polygon(c, starPoints(cx - r * 0.4f, cy + r * 0.4f, r * 0.16f, r * 0.05f, 4, 0), solid(rgb(180, 255, 255)));
        if (code == 56) strengthenedRing(c, cx, cy, r);
    } else if (code == 27) {  // wood: grain rings
        // Wood, stone and steel do not go through glossyBall, so they have neither its drop shadow
        // nor its highlights and look duller than the coloured balls.
        circle(c, cx, cy, r * 0.96f, radial({cx - r * 0.3f, cy - r * 0.3f}, r * 1.4f, rgb(225, 170, 100), rgb(130, 80, 35)));
        for (int i = 1; i <= 3; ++i) ring(c, cx + r * 0.08f, cy + r * 0.05f, r * 0.22f * i, r * 0.05f, solid(rgb(120, 70, 30, 0.7f)));
        ring(c, cx, cy, r * 0.92f, r * 0.08f, solid(rgb(100, 60, 25)));
    } else if (code == 28) {  // stone: faceted grey with cracks
        polygon(c, regularPoints(cx, cy, r * 0.98f, 7, -80), radial({cx - r * 0.3f, cy - r * 0.3f}, r * 1.5f, rgb(200, 200, 205), rgb(90, 90, 100)));
        polyline(c, {{cx - r * 0.5f, cy - r * 0.3f}, {cx - r * 0.1f, cy - r * 0.05f}, {cx + r * 0.05f, cy + r * 0.4f}}, r * 0.07f, solid(rgb(70, 70, 80)));
        polyline(c, {{cx - r * 0.1f, cy - r * 0.05f}, {cx + r * 0.45f, cy - r * 0.2f}}, r * 0.06f, solid(rgb(70, 70, 80)));
        circle(c, cx + r * 0.4f, cy + r * 0.35f, r * 0.08f, solid(rgb(120, 120, 130)));
    } else if (code == 29 || code == 59) {  // ice: crystal
        glossyBall(c, cx, cy, r, rgb(150, 220, 250));
        drawIcon(c, "snow", cx, cy, r * 1.3f, rgb(255, 255, 255));
        if (code == 59) strengthenedRing(c, cx, cy, r);
    } else if (code == 30) {  // steel: brushed metal with a cross bolt
        circle(c, cx, cy, r * 0.96f, linear({cx - r, cy - r}, rgb(235, 240, 248), {cx + r, cy + r}, rgb(95, 105, 120)));
        ring(c, cx, cy, r * 0.92f, r * 0.1f, solid(rgb(80, 90, 105)));
        for (int i = 0; i < 4; ++i) {
            float a = rad(45.f + 90 * i);
            circle(c, cx + std::cos(a) * r * 0.62f, cy + std::sin(a) * r * 0.62f, r * 0.09f, solid(rgb(70, 80, 95)));
        }
        line(c, cx - r * 0.35f, cy, cx + r * 0.35f, cy, r * 0.16f, solid(rgb(110, 120, 135)));
        line(c, cx, cy - r * 0.35f, cx, cy + r * 0.35f, r * 0.16f, solid(rgb(110, 120, 135)));
    } else if (code == 60) {  // deep-sea bomb: dark spiked mine
        // The spikes run between 0.72r and 0.98r. The ball's body, 0.96 * 0.78r = 0.75r, just
        // covers the valleys, so no gap shows between mine and spikes.
        polygon(c, starPoints(cx, cy, r * 0.98f, r * 0.72f, 10), solid(rgb(30, 50, 90)));
        glossyBall(c, cx, cy, r * 0.78f, rgb(40, 70, 140));
        drawIcon(c, "bolt", cx, cy, r * 1.0f, rgb(255, 230, 60));
        strengthenedRing(c, cx, cy, r);
    } else if (code == 31 || code == 61 || code == 80) {
        // Three bombs share this branch: 31 is plain, 61 adds the gold ring, and 80 has a red body
        // and an exclamation mark.
        RGBA body = code == 80 ? rgb(220, 60, 40) : rgb(60, 60, 75);
        glossyBall(c, cx, cy, r, body);
        drawIcon(c, "bomb", cx, cy + r * 0.05f, r * 1.3f, kWhite);
        if (code == 61) strengthenedRing(c, cx, cy, r);
        if (code == 80) text(c, "!", cx - r * 0.45f, cy + r * 0.35f, r * 0.6f, r * 0.6f, solid(rgb(255, 240, 80)), kInk, r * 0.06f);
    } else if (code == 32) {
        glossyBall(c, cx, cy, r, rgb(120, 130, 150));
        drawIcon(c, "question", cx, cy + r * 0.05f, r * 1.4f, rgb(80, 90, 110));
    } else if (code == 33) {  // empty: a clear glass shell
        // glossyBall's body would hide the background, so the shell is a thin tint instead, from
        // 0.15 opaque in the middle to 0.5 at the edge.
        circle(c, cx, cy, r * 0.96f, radial({cx, cy}, r, rgb(200, 240, 255, 0.15f), rgb(200, 240, 255, 0.5f)));
        ring(c, cx, cy, r * 0.92f, r * 0.07f, solid(rgb(255, 255, 255, 0.8f)));
        ellipse(c, cx - r * 0.3f, cy - r * 0.42f, r * 0.3f, r * 0.16f, solid(rgb(255, 255, 255, 0.85f)));
    } else if (code == 34) {
        // With r = 100 the icon size is 196 and the coin's radius 0.46 * 196 = 90, which brings it
        // close to the size of the other balls.
        drawIcon(c, "coin", cx, cy, z * 0.98f, kWhite);
    } else if (code == 35) {  // black: dark swirl
        glossyBall(c, cx, cy, r, rgb(35, 25, 50));
        std::vector<Vec> sp;
        // The spiral's radius grows with t. At the limit, 3.5 * pi or about 11, it would be 0.08 *
        // 11 = 0.88r, so the swirl makes one and three quarter turns and stays inside the body at
        // 0.96r.
        for (float t = 0; t < 3.5f * kPi; t += 0.2f) sp.push_back({cx + std::cos(t) * r * 0.08f * t, cy + std::sin(t) * r * 0.08f * t});
        polyline(c, sp, r * 0.08f, solid(rgb(170, 90, 255)));
    } else if (code == 36) {
        glossyBall(c, cx, cy, r, rgb(30, 170, 150));
        drawIcon(c, "bolt", cx, cy, r * 1.5f, rgb(255, 240, 80));
    } else if (code == 37 || code == 67) {
        glossyBall(c, cx, cy, r, rgb(30, 120, 230));
        drawIcon(c, "wave", cx, cy, r * 1.5f, kWhite);
        if (code == 67) strengthenedRing(c, cx, cy, r);
    } else if (code == 38) {
        glossyBall(c, cx, cy, r, rgb(120, 80, 200));
        drawIcon(c, "door", cx, cy + r * 0.05f, r * 1.4f, kWhite);
    } else if (code == 39 || code == 42) {
        // Codes 39 and 42 differ in body colour and in the label under the star.
        glossyBall(c, cx, cy, r, code == 39 ? rgb(250, 170, 30) : rgb(60, 180, 90));
        drawIcon(c, "star", cx, cy - r * 0.1f, r * 1.1f, kWhite);
        text(c, code == 39 ? "500" : "+50", cx, cy + r * 0.5f, r * 1.3f, r * 0.5f, solid(kWhite), kInk, r * 0.06f);
    } else if (code == 40) {
        glossyBall(c, cx, cy, r, rgb(250, 200, 40));
        drawIcon(c, "key", cx, cy, r * 1.5f, rgb(140, 80, 10));
    } else if (code == 41) {
        glossyBall(c, cx, cy, r, rgb(90, 160, 220));
        drawIcon(c, "arrowdown", cx, cy, r * 1.4f, kWhite);
    } else if (code == 43 || code == 44) {
        glossyBall(c, cx, cy, r, code == 43 ? rgb(60, 170, 230) : rgb(90, 200, 120));
        drawIcon(c, "clock", cx, cy - r * 0.15f, r * 1.1f, rgb(40, 80, 140));
        text(c, code == 43 ? "35" : "15", cx, cy + r * 0.52f, r * 1.0f, r * 0.5f, solid(kWhite), kInk, r * 0.06f);
    } else if (code >= 45 && code <= 48) {  // pet balls: the power's symbol over a paw
        // body and sym are both indexed by code - 45, so their entries must stay in the same
        // order. Code 46 never reads its slot in sym, because the branch below draws three small
        // discs for it.
        static const RGBA body[4] = {rgb(240, 90, 40), rgb(240, 100, 200), rgb(70, 70, 90), rgb(120, 200, 245)};
        static const char* sym[4] = {"flame", "", "bomb", "snow"};
        glossyBall(c, cx, cy, r, body[code - 45]);
        paw(c, cx + r * 0.42f, cy + r * 0.45f, r * 0.35f, rgb(255, 255, 255, 0.85f));
        if (code == 46) {
            // i * 2 + 1 gives codes 1, 3 and 5: red, blue and purple.
            for (int i = 0; i < 3; ++i) circle(c, cx - r * 0.25f + i * r * 0.25f, cy - r * 0.05f, r * 0.16f, solid(baseColour(i * 2 + 1)));
        } else {
            drawIcon(c, sym[code - 45], cx - r * 0.05f, cy - r * 0.1f, r * 1.2f, kWhite);
        }
    } else if (code >= 70 && code <= 77) {  // limit: base colour with a counter plate
        // Codes 70 to 77 map to 1 to 8, so 73 is green.
        glossyBall(c, cx, cy, r, baseColour(code - 69));
        ring(c, cx, cy, r * 0.8f, r * 0.08f, solid(rgb(255, 255, 255, 0.6f)));
        // The plate is left blank; no number is drawn on it here.
        roundRect(c, cx - r * 0.42f, cy - r * 0.3f, r * 0.84f, r * 0.6f, r * 0.15f, solid(rgb(40, 40, 60, 0.75f)));
        roundRectStroke(c, cx - r * 0.42f, cy - r * 0.3f, r * 0.84f, r * 0.6f, r * 0.15f, r * 0.05f, solid(rgb(255, 255, 255, 0.9f)));
    } else if (code == 78) {  // new split: four arrows outward
        glossyBall(c, cx, cy, r, rgb(200, 205, 220));
        for (auto d : {"arrowup", "arrowdown", "arrowleft", "arrowright"}) {
            // "arrow" is five letters long, so d[5] is the first letter of the direction: u, d, l
            // or r. It sets which way the arrow is moved from the centre. A name in the list
            // without that prefix would break this.
            float dx = d[5] == 'l' ? -1.f : d[5] == 'r' ? 1.f : 0.f, dy = d[5] == 'u' ? -1.f : d[5] == 'd' ? 1.f : 0.f;
            drawIcon(c, d, cx + dx * r * 0.45f, cy + dy * r * 0.45f, r * 0.6f, rgb(90, 100, 140));
        }
    } else if (code == 79) {
        glossyBall(c, cx, cy, r, rgb(250, 110, 30));
        drawIcon(c, "flame", cx, cy, r * 1.6f, kWhite);
    } else if (code == 81) {  // ugly: a lumpy green blob with a silly face
        for (int i = 0; i < 7; ++i) {
            // Seven steps of 51 degrees make 357, near enough to a full turn for the lumps to look
            // evenly spread.
            float a = rad(i * 51.f);
            circle(c, cx + std::cos(a) * r * 0.45f, cy + std::sin(a) * r * 0.45f, r * 0.5f, solid(rgb(120, 150, 60)));
        }
        circle(c, cx, cy, r * 0.7f, radial({cx - r * 0.2f, cy - r * 0.2f}, r, rgb(170, 200, 90), rgb(110, 140, 50)));
        circle(c, cx - r * 0.28f, cy - r * 0.15f, r * 0.2f, solid(kWhite));
        circle(c, cx + r * 0.25f, cy - r * 0.2f, r * 0.13f, solid(kWhite));
        circle(c, cx - r * 0.24f, cy - r * 0.12f, r * 0.09f, solid(kInk));
        circle(c, cx + r * 0.27f, cy - r * 0.18f, r * 0.06f, solid(kInk));
        polyline(c, {{cx - r * 0.3f, cy + r * 0.3f}, {cx - r * 0.1f, cy + r * 0.4f}, {cx + r * 0.1f, cy + r * 0.28f}, {cx + r * 0.3f, cy + r * 0.4f}},
                 r * 0.08f, solid(kInk));
    } else if (code == 82) {  // cotton: a fluffy white puff
        for (int i = 0; i < 8; ++i) {
            float a = rad(i * 45.f);
            circle(c, cx + std::cos(a) * r * 0.5f, cy + std::sin(a) * r * 0.5f, r * 0.42f, solid(rgb(215, 220, 235)));
        }
        // The white lobes are smaller than the grey ones and shifted up and left, which leaves a
        // grey edge at the lower right as shading. The grey loop has to finish first, or its later
        // lobes would cover white ones.
        for (int i = 0; i < 8; ++i) {
            float a = rad(i * 45.f);
            circle(c, cx + std::cos(a) * r * 0.48f - r * 0.04f, cy + std::sin(a) * r * 0.48f - r * 0.05f, r * 0.37f, solid(rgb(255, 255, 255)));
        }
        // The white lobes leave a hole of 0.48r - 0.37r = 0.11r round the centre, and this disc
        // fills it.
        circle(c, cx, cy, r * 0.5f, solid(rgb(250, 250, 255)));
    } else {
        // Codes that isBubbleCode rejects are drawn as a plain grey ball.
        glossyBall(c, cx, cy, r, rgb(128, 128, 128));
    }
}

// ---- creatures ----------------------------------------------------------------

void drawFace(Canvas& c, float cx, float cy, float s, int frame, int frames, bool boss) {
    // The last frame of a loop is a blink, provided there are at least three frames. In a
    // two-frame loop it would keep the eyes shut half the time.
    bool blink = frames >= 3 && frame == frames - 1;
    float ex = s * 0.2f, er = s * 0.12f;
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        float x = cx + sgn * ex;
        if (blink) {
            line(c, x - er, cy, x + er, cy, s * 0.04f, solid(kInk));
        } else {
            ellipse(c, x, cy, er, er * 1.15f, solid(kWhite));
            // The pupils swing sideways once per loop. With four frames the offsets are 0.3er, 0
            // and -0.3er, and the fourth frame is the blink. A single frame looks straight ahead,
            // and the test also keeps a count of 0 out of the division.
            float look = frames > 1 ? std::cos(frame * 2 * kPi / frames) * er * 0.3f : 0.f;
            circle(c, x + look, cy + er * 0.15f, er * 0.6f, solid(kInk));
            circle(c, x + look - er * 0.2f, cy - er * 0.15f, er * 0.22f, solid(kWhite));
        }
        // Inner ends low: a frown, so a boss reads as a foe and not as worried.
        if (boss) line(c, x - sgn * er * 1.1f, cy - er * 1.05f, x + sgn * er * 1.0f, cy - er * 1.75f, s * 0.05f, solid(kInk));
        else ellipse(c, x + sgn * er * 0.8f, cy + er * 1.6f, er * 0.6f, er * 0.35f, solid(rgb(255, 120, 150, 0.6f)));
    }
    // How far the mouth is open, from 0 to 1. The extra 1 radian puts it out of step with the
    // pupils, and in a two-frame loop it keeps the sine from being 0 in both frames. A still
    // picture uses the middle, 0.5.
    float open = frames > 1 ? 0.5f + 0.5f * std::sin(frame * 2 * kPi / frames + 1.f) : 0.5f;
    if (boss) {
        ellipse(c, cx, cy + s * 0.22f, s * 0.12f, s * (0.03f + 0.07f * open), solid(rgb(120, 20, 40)));
        // The fangs hang at a fixed height while the mouth behind them grows from 0.03s to 0.1s in
        // half-height, so they must be drawn after it.
        polygon(c, {{cx - s * 0.08f, cy + s * 0.2f}, {cx - s * 0.04f, cy + s * 0.2f}, {cx - s * 0.06f, cy + s * 0.25f}}, solid(kWhite));
        polygon(c, {{cx + s * 0.04f, cy + s * 0.2f}, {cx + s * 0.08f, cy + s * 0.2f}, {cx + s * 0.06f, cy + s * 0.25f}}, solid(kWhite));
    } else {
        std::vector<Vec> smile;
        // Angles 20 to 160 trace the lower part of an ellipse, so the corners turn up. The depth
        // varies between 0.04s and 0.08s as the mouth moves.
        for (float a = 20; a <= 160; a += 10) smile.push_back({cx + std::cos(rad(a)) * s * 0.09f, cy + s * 0.15f + std::sin(rad(a)) * s * (0.04f + 0.04f * open)});
        polyline(c, smile, s * 0.035f, solid(kInk));
    }
}

void drawCreature(Canvas& c, int kind, RGBA body, float cx, float cy, float s, int frame, int frames, bool boss, bool dark) {
    // This has to come first, because deep, light and bodyPaint are derived from body. Parts with
    // fixed colours, such as the turtle's shell and the whale's spout, are not darkened. body is a
    // copy, so the caller's colour is unchanged.
    if (dark) body = mix(shade(body, 0.45f), rgb(60, 60, 80), 0.5f);
    // The phase covers one full turn per loop: frame number frames would equal frame 0, so the
    // animation repeats without a jump. A count of 0 or less gives a still pose.
    float ph = frames > 0 ? frame * 2 * kPi / std::max(1, frames) : 0.f;
    // With two frames the phases are 0 and pi; the cosine gives 1 and -1, whereas a sine would
    // give 0 twice and nothing would move.
    float wob = std::cos(ph);  // two-frame loops swing between the extremes
    RGBA deep = shade(body, 0.65f), light = shade(body, 1.35f);
    Paint bodyPaint = radial({cx - s * 0.15f, cy - s * 0.2f}, s * 0.7f, light, deep);
    float faceY = cy - s * 0.02f;
    // Adding 8 and taking the remainder again keeps the result within 0 to 7 for negative kinds
    // too: -3 % 8 is -3, which becomes 5, the turtle. Kind 10 gives 2, the octopus.
    switch (((kind % 8) + 8) % 8) {  // kind / 8 picks a boss variant
        case 0: {  // fish
            float t = wob * s * 0.08f;
            // Tail and fin are drawn before the body so that the body hides where they are
            // attached. The other creatures follow the same order for limbs and tails.
            polygon(c, {{cx + s * 0.25f, cy}, {cx + s * 0.48f, cy - s * 0.22f + t}, {cx + s * 0.42f, cy + t * 0.3f}, {cx + s * 0.48f, cy + s * 0.22f + t}}, solid(deep));
            polygon(c, {{cx - s * 0.1f, cy - s * 0.25f}, {cx + s * 0.05f, cy - s * 0.42f - t * 0.5f}, {cx + s * 0.18f, cy - s * 0.2f}}, solid(deep));
            ellipse(c, cx - s * 0.03f, cy, s * 0.33f, s * 0.27f, bodyPaint);
            for (int i = 0; i < 3; ++i) {  // scales: arcs open towards the tail
                std::vector<Vec> arc;
                for (float a = -70; a <= 70; a += 14)
                    arc.push_back({cx + s * (0.0f + i * 0.08f) + std::cos(rad(a)) * s * 0.07f, cy + std::sin(rad(a)) * s * 0.1f});
                polyline(c, arc, s * 0.018f, solid(shade(body, 0.75f)));
            }
            ellipse(c, cx + s * 0.02f, cy + s * 0.17f + t * 0.3f, s * 0.1f, s * 0.05f, solid(deep));
            drawFace(c, cx - s * 0.12f, faceY, s * 0.55f, frame, frames, boss);
            break;
        }
        case 1: {  // crab
            for (int sgn = -1; sgn <= 1; sgn += 2) {
                for (int l = 0; l < 3; ++l)
                    line(c, cx + sgn * s * 0.2f, cy + s * 0.1f, cx + sgn * s * (0.38f + l * 0.03f), cy + s * (0.15f + l * 0.08f) + wob * sgn * s * 0.02f, s * 0.04f, solid(deep));
                // One claw is raised at a time: sgn * wob is positive on the right when wob is 1
                // and on the left when it is -1.
                float clawY = cy - s * 0.25f - (sgn * wob > 0 ? s * 0.08f : 0.f);
                line(c, cx + sgn * s * 0.25f, cy - s * 0.02f, cx + sgn * s * 0.36f, clawY, s * 0.06f, solid(deep));
                circle(c, cx + sgn * s * 0.38f, clawY - s * 0.04f, s * 0.1f, bodyPaint);
                line(c, cx + sgn * s * 0.1f, cy - s * 0.15f, cx + sgn * s * 0.12f, cy - s * 0.25f, s * 0.03f, solid(deep));
            }
            ellipse(c, cx, cy + s * 0.05f, s * 0.3f, s * 0.2f, bodyPaint);
            // The face sits at the top of the crab, over the eye stalks, and not in the middle of
            // the shell.
            drawFace(c, cx, cy - s * 0.2f, s * 0.45f, frame, frames, boss);
            break;
        }
        case 2: {  // octopus
            for (int i = 0; i < 6; ++i) {
                float bx = cx + (i - 2.5f) * s * 0.1f;
                std::vector<Vec> t;
                // k runs from 0 at the root of an arm to 1 at its tip. Multiplying the sway by k
                // holds the root still and lets the tip move most, and adding i to the phase keeps
                // the arms from moving in unison.
                for (float k = 0; k <= 1.001f; k += 0.1f)
                    t.push_back({bx + (i - 2.5f) * s * 0.06f * k + std::sin(ph + k * 4 + i) * s * 0.04f * k, cy + s * 0.08f + k * s * 0.36f});
                polyline(c, t, s * 0.07f, solid(deep));
            }
            ellipse(c, cx, cy - s * 0.08f, s * 0.3f, s * 0.3f, bodyPaint);
            for (int i = 0; i < 3; ++i) circle(c, cx + (i - 1) * s * 0.15f, cy - s * 0.3f + std::abs(i - 1) * s * 0.05f, s * 0.04f, solid(light));
            drawFace(c, cx, cy - s * 0.02f, s * 0.5f, frame, frames, boss);
            break;
        }
        case 3: {  // puffer
            // The radius breathes between 0.27s and 0.33s. Spikes, belly and tail are measured in
            // pr and swell with it, while the face keeps its size.
            float pr = s * (0.3f + 0.03f * wob);
            polygon(c, starPoints(cx, cy, pr * 1.3f, pr * 0.95f, 14, ph * 10), solid(deep));
            circle(c, cx, cy, pr, bodyPaint);
            ellipse(c, cx, cy + pr * 0.45f, pr * 0.6f, pr * 0.35f, solid(shade(light, 1.2f)));
            polygon(c, {{cx + pr * 0.9f, cy}, {cx + pr * 1.35f, cy - pr * 0.3f + wob * pr * 0.1f}, {cx + pr * 1.35f, cy + pr * 0.3f + wob * pr * 0.1f}}, solid(deep));
            drawFace(c, cx - s * 0.03f, cy - s * 0.05f, s * 0.55f, frame, frames, boss);
            break;
        }
        case 4: {  // jellyfish
            for (int i = 0; i < 5; ++i) {
                std::vector<Vec> t;
                float bx = cx + (i - 2) * s * 0.11f;
                // Unlike the octopus arms, the sway is not multiplied by k, so these threads move
                // along their whole length, roots included.
                for (float k = 0; k <= 1.001f; k += 0.1f) t.push_back({bx + std::sin(ph + k * 6 + i) * s * 0.04f, cy + s * 0.05f + k * s * 0.38f});
                polyline(c, t, s * 0.035f, solid(shade(body, 1.2f)));
            }
            std::vector<Vec> dome;
            for (float a = 180; a <= 360; a += 8) dome.push_back({cx + std::cos(rad(a)) * s * 0.34f, cy + s * 0.05f + std::sin(rad(a)) * s * (0.36f + 0.03f * wob)});
            // Closes the dome from right to left in eight steps of 0.085s, which together make its
            // width of 0.68s. Odd steps lie 0.05s lower and form a scalloped hem.
            for (int i = 0; i <= 8; ++i) dome.push_back({cx + s * 0.34f - i * s * 0.085f, cy + s * 0.05f + ((i % 2) ? s * 0.05f : 0.f)});
            polygon(c, dome, bodyPaint);
            ellipse(c, cx - s * 0.12f, cy - s * 0.2f, s * 0.08f, s * 0.04f, solid(rgb(255, 255, 255, 0.6f)));
            drawFace(c, cx, cy - s * 0.08f, s * 0.48f, frame, frames, boss);
            break;
        }
        case 5: {  // turtle
            for (int sgn = -1; sgn <= 1; sgn += 2) {
                // On each side the front flipper goes up as the rear one goes down, and sgn
                // reverses this on the other side, which gives a paddling motion.
                ellipse(c, cx + sgn * s * 0.28f, cy + s * 0.15f + sgn * wob * s * 0.03f, s * 0.12f, s * 0.07f, solid(shade(body, 1.2f)));
                ellipse(c, cx + sgn * s * 0.26f, cy - s * 0.12f - sgn * wob * s * 0.03f, s * 0.12f, s * 0.07f, solid(shade(body, 1.2f)));
            }
            // The head's lower edge is at -0.12s and the shell's top at -0.2s. Drawing the shell
            // afterwards hides that overlap as a neck.
            circle(c, cx, cy - s * 0.28f, s * 0.16f, solid(shade(body, 1.25f)));
            ellipse(c, cx, cy + s * 0.05f, s * 0.3f, s * 0.25f, radial({cx, cy}, s * 0.35f, rgb(190, 140, 70), rgb(120, 80, 30)));
            polygon(c, regularPoints(cx, cy + s * 0.05f, s * 0.1f, 6, 0), solid(rgb(210, 170, 90)));
            for (int i = 0; i < 6; ++i) {
                float a = rad(i * 60.f);
                polygon(c, regularPoints(cx + std::cos(a) * s * 0.18f, cy + s * 0.05f + std::sin(a) * s * 0.15f, s * 0.06f, 6, 0), solid(rgb(200, 150, 80)));
            }
            drawFace(c, cx, cy - s * 0.3f, s * 0.3f, frame, frames, boss);
            break;
        }
        case 6: {  // squid
            for (int i = 0; i < 4; ++i) {
                std::vector<Vec> t;
                for (float k = 0; k <= 1.001f; k += 0.1f) t.push_back({cx + (i - 1.5f) * s * 0.07f + std::sin(ph + k * 5 + i) * s * 0.05f * k, cy + s * 0.18f + k * s * 0.28f});
                polyline(c, t, s * 0.05f, solid(deep));
            }
            polygon(c, {{cx, cy - s * 0.48f}, {cx + s * 0.3f, cy - s * 0.22f}, {cx - s * 0.3f, cy - s * 0.22f}}, solid(deep));
            // The corner radius, 0.2s, is half the width of 0.4s, so both ends of the mantle are
            // full half circles.
            roundRect(c, cx - s * 0.2f, cy - s * 0.32f, s * 0.4f, s * 0.55f, s * 0.2f, bodyPaint);
            drawFace(c, cx, cy - s * 0.02f, s * 0.42f, frame, frames, boss);
            break;
        }
        default: {  // whale with a spout
            // Maps the swing from -1..1 to 0..1 so that the spout rises from its lowest height and
            // never drops below it.
            float sp = 0.5f + 0.5f * wob;
            for (int i = -1; i <= 1; ++i) circle(c, cx - s * 0.05f + i * s * 0.07f, cy - s * (0.34f + 0.06f * sp) - std::abs(i) * s * 0.02f, s * 0.05f, solid(rgb(180, 230, 255, 0.9f)));
            // The jet starts at -0.22s, just inside the body's top edge at 0.03s - 0.26s = -0.23s,
            // so the body drawn later covers its foot.
            line(c, cx - s * 0.05f, cy - s * 0.22f, cx - s * 0.05f, cy - s * (0.3f + 0.05f * sp), s * 0.04f, solid(rgb(180, 230, 255, 0.9f)));
            polygon(c, {{cx + s * 0.3f, cy}, {cx + s * 0.48f, cy - s * 0.18f - wob * s * 0.05f}, {cx + s * 0.45f, cy + s * 0.05f}}, solid(deep));
            ellipse(c, cx - s * 0.02f, cy + s * 0.03f, s * 0.38f, s * 0.26f, bodyPaint);
            ellipse(c, cx - s * 0.05f, cy + s * 0.17f, s * 0.28f, s * 0.1f, solid(shade(light, 1.3f)));
            drawFace(c, cx - s * 0.15f, cy - s * 0.02f, s * 0.5f, frame, frames, boss);
            break;
        }
    }
    if (boss) {
        // Three bosses share each body; what they wear and their markings set them apart.
        int variant = ((kind / 8) % 3 + 3) % 3;
        // kind / 8 cycles through three outfits: kind 2 is an octopus with a crown, 10 one with
        // horns, 18 one with a pointed hat, and 26 starts again at the crown. They are drawn after
        // the body and the face, at fixed offsets from the centre, so they do not follow the
        // body's swaying.
        if (variant == 0) {
            drawIcon(c, "crown", cx, cy - s * 0.4f, s * 0.3f, kWhite);
        } else if (variant == 1) {
            for (int sgn = -1; sgn <= 1; sgn += 2)
                polygon(c, {{cx + sgn * s * 0.08f, cy - s * 0.3f}, {cx + sgn * s * 0.22f, cy - s * 0.48f}, {cx + sgn * s * 0.18f, cy - s * 0.28f}},
                        solid(rgb(250, 245, 230)));
            for (int i = -1; i <= 1; ++i) ellipse(c, cx + i * s * 0.14f, cy + s * 0.16f, s * 0.04f, s * 0.07f, solid(rgb(40, 30, 60, 0.35f)));
        } else {
            polygon(c, {{cx - s * 0.2f, cy - s * 0.3f}, {cx, cy - s * 0.5f}, {cx + s * 0.2f, cy - s * 0.3f}}, solid(rgb(120, 130, 150)));
            circle(c, cx, cy - s * 0.36f, s * 0.05f, solid(rgb(240, 60, 80)));
            // The different factors, 1.3 and 1.9, scatter the spots without a visible pattern.
            // They depend on i alone, so the spots stay in place from frame to frame, which random
            // positions would not do.
            for (int i = 0; i < 5; ++i)
                circle(c, cx + std::cos(i * 1.3f) * s * 0.2f, cy + std::sin(i * 1.9f) * s * 0.12f + s * 0.08f, s * 0.035f, solid(rgb(255, 255, 255, 0.6f)));
        }
    }
}

}  // namespace assetgen
