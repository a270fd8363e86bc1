// Every text label a popup draws reads against the picture behind it: the
// frame is drawn without the label, the colours under it are measured, and
// the label's colour must stand out from them as plain text needs.
#include <SDL.h>

#include <cmath>

#include "flow_fixture.h"

#include "engine/Label.h"
#include "engine/Renderer.h"
#include "extras/PetScreen.h"
#include "extras/PetImpl.h"
#include "levelflow/LevEveryImpl.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoLevs.h"
#include "levelflow/LevSepImpl.h"
#include "levelflow/MapLayout.h"

using namespace game;

namespace {

double channel(double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); }
// The order of the arguments does not matter. The 0.05 keeps the divisor above zero on pure black
// and bounds the result: equal luminances give 1, and white on black gives 1.05 / 0.05 = 21.
double contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

// One 480 by 800 picture, four bytes a pixel, rows packed without padding and the top row first.
struct Frame {
    std::vector<Uint8> px;
    // The mean luminance of a design-space rectangle (y up).
    double meanLuminance(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        // Design space counts y upwards but rows count downwards, so the top edge y1 gives the
        // first row: y 700 to 750 reads rows 50 to 99. The clamps keep a rectangle that hangs over
        // the screen from indexing outside px.
        for (int y = std::max(0, static_cast<int>(800 - y1)); y < std::min(800, static_cast<int>(800 - y0)); ++y)
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(480, static_cast<int>(x1)); ++x, ++n) {
                const Uint8* p = &px[(static_cast<size_t>(y) * 480 + x) * 4];
                // Each pixel is made linear before the averaging; the luminance of an averaged
                // colour would differ on a patterned background.
                sum += luminance(p[0], p[1], p[2]);
            }
        // A rectangle that covers no pixel counts as black instead of dividing by zero.
        return n ? sum / n : 0;
    }
};

Frame draw() {
    engine::Renderer* r = engine::currentRenderer();
    r->beginFrame();
    engine::Director::instance().drawScene(*r);
    Frame f;
    f.px.resize(480 * 800 * 4);
    // The row length of 480 * 4 has to agree with the indexing in meanLuminance, and this format
    // puts red, green and blue in the first three bytes of a pixel on a little-endian machine.
    SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, f.px.data(), 480 * 4);
    return f;
}

void labelsUnder(const engine::NodePtr& n, std::vector<std::shared_ptr<engine::Label>>& out) {
    // An invisible node ends the search for its whole subtree, so a visible label inside a hidden
    // panel is not collected.
    if (!n || !n->isVisible()) return;
    if (auto l = std::dynamic_pointer_cast<engine::Label>(n); l && !l->getString().empty()) out.push_back(l);
    for (const auto& c : n->getChildren()) labelsUnder(c, out);
}

// The worst contrast of the labels under a node, with the label that has it.
std::pair<double, std::string> worstContrast(const engine::NodePtr& root) {
    std::vector<std::shared_ptr<engine::Label>> labels;
    labelsUnder(root, labels);
    // 99 lies above the highest possible ratio of 21, so the first label found always replaces it.
    // With no visible text the pair comes back unchanged and would pass a check of the ratio
    // alone; the text tells the two cases apart.
    std::pair<double, std::string> worst{99, "no label"};
    for (const auto& l : labels) {
        engine::Size s = l->getContentSize();
        engine::Vec2 a = l->convertToWorldSpace({0, 0}), b = l->convertToWorldSpace({s.width, s.height});
        // Only the label being measured is hidden, and it is shown again straight after the frame
        // is taken, so the frames for the later labels still contain it.
        l->setVisible(false);
        Frame f = draw();
        l->setVisible(true);
        // The two corners can swap sides under a flip or a rotation, so they are sorted before
        // being used as edges.
        double bg = f.meanLuminance(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        engine::Color3 c = l->getColor();
        double ratio = contrast(luminance(c.r, c.g, c.b), bg);
        if (ratio < worst.first) worst = {ratio, l->getString()};
    }
    return worst;
}

}  // namespace

class PopupContrast : public FlowTest {};

TEST_F(PopupContrast, PetScreenAndItsLevelUpPopupReadOnTheirPanels) {
    petRecord(1)["state"] = 2;
    petRecord(1)["use"] = 1;
    setInfoInt("x_gold", 12345);
    openMap();
    PetSys::petEntry();
    step(0.2);
    // Measured before the level-up popup opens, because that popup becomes a child of the same
    // layer and its labels would be mixed in with the screen's own.
    auto [screen, screenText] = worstContrast(mapUILayer);
    // At a ratio of 3, white text needs a background luminance of at most 1.05 / 3 - 0.05 = 0.30.
    EXPECT_GE(screen, 3.0) << "'" << screenText << "' on the pet screen";
    PetImpl::top_upgrade(mapUILayer, 1);
    step(0.2);
    auto popup = mapUILayer->getChildByTag(tagNums.petLayer.petTop);
    ASSERT_TRUE(popup);
    auto [ratio, text] = worstContrast(popup);
    EXPECT_NE(text, "no label");
    EXPECT_GE(ratio, 3.0) << "'" << text << "' on the level-up popup";
}

TEST_F(PopupContrast, LevelStartPanelAndItsRivalListReadOnThePaper) {
    win(1, 1, 1);
    win(1, 2, 1);
    win(1, 3, 1);
    bossWon(1);
    finishGuide();
    setInfoInt("x_intro_lar2", 1);
    setInfoInt("x_wave_top", 1);
    setInfoInt("x_score_top", 1);
    setInfoInt("x_gold", 12345);
    openMap();
    Point t = MapLayout::torch(2);
    tap(static_cast<float>(t.x + (mapLayer ? mapLayer->getPositionX() : 0)), static_cast<float>(t.y));
    step(1.5);
    Point b = MapLayout::listBubble(1);
    // The bubble's position is relative to the list column, which moves vertically, so the
    // column's y is added to get the screen point; the torch above needs the map's x instead.
    tap(static_cast<float>(b.x), static_cast<float>(b.y + hdSecSpr->getPositionY()));
    step(0.8);
    ASSERT_TRUE(levMenuLayer);
    auto [ratio, text] = worstContrast(levMenuLayer);
    EXPECT_NE(text, "no label");
    EXPECT_GE(ratio, 3.0) << "'" << text << "' on the level-start panel";
}

TEST_F(PopupContrast, AreaListStoryAndRewardReadOnTheirCard) {
    finishGuide();
    setInfoInt("x_intro_lar1", 1);
    openMap();
    Point t = MapLayout::torch(1);
    tap(static_cast<float>(t.x + (mapLayer ? mapLayer->getPositionX() : 0)), static_cast<float>(t.y));
    step(1.5);
    ASSERT_TRUE(sepIsLayer);
    auto [ratio, text] = worstContrast(sepIsLayer);
    EXPECT_NE(text, "no label");
    EXPECT_GE(ratio, 3.0) << "'" << text << "' on the area list";
}
