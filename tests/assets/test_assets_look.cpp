// Properties of the art that a player relies on: nothing is blank, colours
// and kinds are told apart, pressed buttons read as pressed, animations move.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "asset_test_util.h"
#include "offscreen_suite.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

using namespace assettest;
using assetgen::ManifestEntry;

namespace {

// Judges the art by its pixels. A test reads a picture file, or cuts a frame out of a sheet, into
// a Picture of tightly packed RGBA rows, then takes numbers from it: visible share, brightness,
// mean colour, edges, or the difference to another Picture. Frame rectangles come from the
// engine's cache, but the pixels come from the PNG itself. A picture that cannot be read stays
// empty with width 0, which is why several tests assert on the width first.
struct Picture {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
    // There is no bounds check, so x and y must lie inside the picture. In a picture 10 wide, (2,
    // 1) starts at byte (10 + 2) * 4 = 48.
    const Uint8* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    double visibleShare() const {
        size_t n = 0;
        // Starts at 3 and steps by 4 to visit the alpha bytes alone; faint pixels, with alpha up
        // to 32, do not count as visible.
        for (size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > 32;
        return rgba.empty() ? 0 : static_cast<double>(n) / (rgba.size() / 4);
    }
    // Mean luminance of the visible pixels.
    double luminance() const {
        double sum = 0, n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i + 3] > 128) sum += 0.3 * rgba[i] + 0.59 * rgba[i + 1] + 0.11 * rgba[i + 2], n += 1;
        // A picture with no pixel above the alpha limit gives 0 instead of a division by zero.
        return n ? sum / n : 0;
    }
};

// Mean per-pixel difference of two same-sized pictures: colour, or luminance only.
double difference(const Picture& a, const Picture& b, bool lumaOnly) {
    // Pictures of different sizes count as wholly different: the value lies far above the limits
    // used below.
    if (a.w != b.w || a.h != b.h) return 1e9;
    double d = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const Uint8 *p = a.at(x, y), *q = b.at(x, y);
            // Colours are weighted by alpha, so whatever colour is stored under a fully
            // transparent pixel makes no difference.
            double ka = p[3] / 255.0, kb = q[3] / 255.0;
            if (lumaOnly)
                d += std::fabs((0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) * ka - (0.3 * q[0] + 0.59 * q[1] + 0.11 * q[2]) * kb);
            else
                d += (std::fabs(p[0] * ka - q[0] * kb) + std::fabs(p[1] * ka - q[1] * kb) + std::fabs(p[2] * ka - q[2] * kb)) / 3;
        }
    return d / (a.w * a.h);
}

class AssetLook : public assettest::OffscreenSuite {
protected:
    static Picture file(const std::string& rel) {
        Picture p;
        Pixels px(built(rel));
        if (!px.s) return p;
        p.w = px.s->w;
        p.h = px.s->h;
        // Copied row by row, since a surface may pad its rows and a Picture has no padding.
        for (int y = 0; y < p.h; ++y) p.rgba.insert(p.rgba.end(), px.at(0, y), px.at(0, y) + p.w * 4);
        return p;
    }
    // A frame cut from its sheet's picture, at the rectangle the frame list gives.
    static Picture frame(const std::string& sheet, const std::string& name) {
        auto& cache = engine::SpriteFrameCache::instance();
        cache.addSpriteFramesWithFile(sheet);
        Picture p;
        auto f = cache.getSpriteFrame(name);
        if (!f) return p;
        // Kept between calls so that a sheet's page is decoded once, however many frames are cut
        // from it. A page that failed to load is remembered too and not tried again.
        static std::map<std::string, std::shared_ptr<Pixels>> pages;
        // Drops the six characters of ".plist", so the sheet's path must end so:
        // res/totalPic/ppAll.plist gives res/totalPic/ppAll.png.
        std::string png = sheet.substr(0, sheet.size() - 6) + ".png";
        auto& page = pages[png];
        if (!page) page = std::make_shared<Pixels>(built(png));
        if (!page->s) return p;
        p.w = static_cast<int>(f->rect.size.width);
        p.h = static_cast<int>(f->rect.size.height);
        int x0 = static_cast<int>(f->rect.origin.x), y0 = static_cast<int>(f->rect.origin.y);
        for (int y = 0; y < p.h; ++y) p.rgba.insert(p.rgba.end(), page->at(x0, y0 + y), page->at(x0, y0 + y) + p.w * 4);
        return p;
    }
    static Picture bubble(int code) { return frame("res/totalPic/ppAll.plist", std::to_string(code) + ".png"); }
};

TEST_F(AssetLook, NoPictureOrFrameIsBlank) {
    for (auto& e : manifest().entries) {
        if (e.type != "pic" && e.type != "frame") continue;
        SCOPED_TRACE(e.path + ":" + e.name);
        Picture p = e.type == "pic" ? file(e.path) : frame(e.path, e.name);
        ASSERT_GT(p.w, 0);
        // For a 72 x 72 frame, 5184 pixels, this asks for at least 104 visible ones.
        EXPECT_GT(p.visibleShare(), 0.02);
    }
}

TEST_F(AssetLook, TheEightBaseColoursAreClearlyApart) {
    std::vector<std::array<double, 3>> mean;
    for (int c = 1; c <= 8; ++c) {
        Picture p = bubble(c);
        ASSERT_GT(p.w, 0);
        std::array<double, 3> m{0, 0, 0};
        int n = 0;
        // The body below the centre, where the highlight does not reach.
        for (int y = p.h / 2; y < 3 * p.h / 4; ++y)
            for (int x = p.w * 2 / 5; x < p.w * 3 / 5; ++x, ++n)
                for (int k = 0; k < 3; ++k) m[k] += p.at(x, y)[k];
        // In a 72 x 72 ball the patch is 15 columns by 18 rows, so n is 270.
        for (auto& v : m) v /= n;
        mean.push_back(m);
    }
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) {
            // Straight-line distance in RGB: a difference of 40 in each channel gives about 69.3
            // and fails, 41 gives about 71 and passes.
            double d = std::hypot(mean[a][0] - mean[b][0], mean[a][1] - mean[b][1], mean[a][2] - mean[b][2]);
            EXPECT_GT(d, 70) << "colours " << a + 1 << " and " << b + 1;
        }
}

// A player who cannot tell two hues apart still tells the base colours apart
// by the mark inside. The mark is found by its edges, which the smooth
// shading of a ball does not have: the edge maps of two base colours differ
// far more than those of two balls that carry the same mark (the dye balls).
TEST_F(AssetLook, EachBaseColourCarriesItsOwnMark) {
    auto edges = [](const Picture& p) {
        auto lum = [&](int x, int y) {
            const Uint8* q = p.at(x, y);
            return 0.3 * q[0] + 0.59 * q[1] + 0.11 * q[2];
        };
        std::vector<double> e;
        // Keeps to the middle of the ball, away from its outline, which would be an edge in each
        // colour alike. The margin also keeps the neighbours read at x - 1 and y + 1 inside the
        // picture.
        int x0 = p.w * 3 / 10, x1 = p.w * 7 / 10, y0 = p.h * 3 / 10, y1 = p.h * 7 / 10;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                e.push_back(std::fabs(lum(x + 1, y) - lum(x - 1, y)) + std::fabs(lum(x, y + 1) - lum(x, y - 1)));
        // Edges are measured against the strongest one, so a pale mark counts like a bold one. The
        // tiny addend avoids dividing by zero on a flat patch.
        double top = *std::max_element(e.begin(), e.end()) + 1e-9;
        std::vector<bool> on;
        for (double v : e) on.push_back(v / top > 0.25);
        return on;
    };
    auto apart = [](const std::vector<bool>& a, const std::vector<bool>& b) {
        size_t d = 0;
        for (size_t i = 0; i < a.size(); ++i) d += a[i] != b[i];
        return static_cast<double>(d) / a.size();
    };
    std::vector<std::vector<bool>> base, dye;
    for (int c = 1; c <= 8; ++c) base.push_back(edges(bubble(c)));
    for (int c = 17; c <= 24; ++c) dye.push_back(edges(bubble(c)));
    // The largest difference between two dye balls shows how much colour alone moves the edge map.
    // If that is 0.05, two base colours must differ in more than 0.10 of the patch.
    double sameMark = 0;
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) sameMark = std::max(sameMark, apart(dye[a], dye[b]));
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) {
            EXPECT_GT(apart(base[a], base[b]), 2 * sameMark) << "colours " << a + 1 << " and " << b + 1 << " carry the same mark";
        }
}

// Kinds are told apart by shape: with the colour taken away, no two kinds
// look the same. One code stands for each family that varies only by colour.
TEST_F(AssetLook, EverySpecialKindHasItsOwnShape) {
    std::vector<int> kinds = {1, 9, 17};
    for (int c = 25; c <= 48; ++c) kinds.push_back(c);
    for (int c : {56, 59, 60, 61, 67, 70, 78, 79, 80, 81, 82}) kinds.push_back(c);
    std::map<int, Picture> pics;
    // Read once per kind, as each picture takes part in many comparisons.
    for (int c : kinds) pics[c] = bubble(c);
    for (size_t i = 0; i < kinds.size(); ++i)
        for (size_t j = i + 1; j < kinds.size(); ++j)
            EXPECT_GT(difference(pics[kinds[i]], pics[kinds[j]], true), 4.0) << kinds[i] << " and " << kinds[j] << " look alike";
}

TEST_F(AssetLook, APressedButtonIsDarkerThanItsNormalPicture) {
    std::map<std::string, const ManifestEntry*> byRecipe;
    // The size is part of the key, so a pressed button is matched with a normal one of the same
    // size.
    for (auto* e : entriesOf("pic")) byRecipe[std::to_string(e->w) + "x" + std::to_string(e->h) + " " + assetgen::joinRecipe(e->recipe)] = e;
    int pairs = 0;
    for (auto& [key, e] : byRecipe) {
        std::string normal = key;
        size_t at = normal.find(" pressed");
        if (at == std::string::npos) continue;
        // Removes the eight characters of " pressed", turning "96x96 button set pressed" into the
        // key of its normal picture, "96x96 button set".
        normal.erase(at, 8);
        ASSERT_TRUE(byRecipe.count(normal)) << e->path << " has no normal picture";
        SCOPED_TRACE(e->path);
        EXPECT_LT(file(e->path).luminance(), file(byRecipe[normal]->path).luminance() - 8);
        ++pairs;
    }
    EXPECT_GT(pairs, 0);
}

TEST_F(AssetLook, EveryAnimationFrameDiffersFromTheNext) {
    for (auto* e : entriesOf("anim")) {
        SCOPED_TRACE(e->name);
        for (size_t i = 0; i + 1 < e->recipe.size(); ++i) {
            // A name repeated in a row holds the same picture for longer; its difference would be
            // 0.
            if (e->recipe[i] == e->recipe[i + 1]) continue;
            EXPECT_GT(difference(frame(e->path, e->recipe[i]), frame(e->path, e->recipe[i + 1]), false), 0.3)
                << e->recipe[i] << " -> " << e->recipe[i + 1];
        }
    }
}

TEST_F(AssetLook, BossesAndPetsAreDifferentCreatures) {
    std::vector<Picture> bosses, pets;
    for (int a = 1; a <= 24; ++a) bosses.push_back(frame("res/totalPic/bossAll.plist", "boss_" + std::to_string(a) + ".png"));
    for (const char* p : {"caiwei", "baoci", "guigui", "huor", "momo", "qibing"}) pets.push_back(file(std::string("res/pet/pet_") + p + "1.png"));
    // Bosses may differ by colour alone, whereas the pets below must differ in brightness.
    for (size_t i = 0; i < bosses.size(); ++i)
        for (size_t j = i + 1; j < bosses.size(); ++j) EXPECT_GT(difference(bosses[i], bosses[j], false), 3.0) << "bosses " << i + 1 << ", " << j + 1;
    for (size_t i = 0; i < pets.size(); ++i)
        for (size_t j = i + 1; j < pets.size(); ++j) EXPECT_GT(difference(pets[i], pets[j], true), 4.0) << "pets " << i << ", " << j;
}

}  // namespace
