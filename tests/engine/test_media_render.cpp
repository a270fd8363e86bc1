// Offscreen drawing: where pictures land (y up), letterboxing, sheet frames
// (rotated, trimmed, flipped), bars, clipping and drawing one texture with
// several renderers.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "media_test_util.h"

using namespace engine;
using namespace mediatest;

namespace {

// Builds small node trees, draws them with an offscreen renderer, saves the frame as a PNG and
// reads single pixels back, so what is checked is the finished picture. Design coordinates run 480
// x 800 with y up while image rows run down, so design height y is sampled at row 800 - y. The
// fixture tests hang their nodes under one root and draw it through one helper, and may change the
// tree and draw again. The letterbox and window tests make their own renderers, because there the
// output size is what varies.
class MediaRender : public ::testing::Test {
protected:
    // The renderer is made current before the test body creates any sprite. If the assertion
    // fails, googletest skips the body but still runs TearDown, which copes with a root and a
    // renderer that are still null.
    void SetUp() override {
        dir_ = scratchDir();
        renderer_ = Renderer::createOffscreen();
        ASSERT_TRUE(renderer_);
        setCurrentRenderer(renderer_.get());
        root_ = Node::create();
    }
    // Runs in reverse of SetUp: the nodes go first, then the current renderer is cleared while its
    // object still exists, so it is never left pointing at a destroyed one. A test may already
    // have reset the renderer, and a second reset does nothing. The error_code form of remove_all
    // keeps a file that can't be deleted from throwing here.
    void TearDown() override {
        root_.reset();
        setCurrentRenderer(nullptr);
        renderer_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Draws the whole tree as it stands at the time of the call and returns the path for Image to
    // open. Loops reuse one file name, so each picture has to be read before the next call.
    std::string frame(const std::string& name) { return renderToPng(*renderer_, *root_, dir_ / name); }

    std::filesystem::path dir_;
    std::unique_ptr<Renderer> renderer_;
    NodePtr root_;
};

TEST_F(MediaRender, RedSpriteLandsAtItsDesignPointWithYUp) {
    auto sprite = Sprite::create(writeSolidPng(dir_, "red10.png", 10, 10, kRed));
    ASSERT_TRUE(sprite->getTexture());
    EXPECT_EQ(sprite->getContentSize(), (Size{10.f, 10.f}));
    sprite->setPosition(100.f, 700.f);  // centre anchor: covers x 95..105, y 695..705 (y up)
    root_->addChild(sprite);

    Image img(frame("red.png"));
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.width(), 480);
    EXPECT_EQ(img.height(), 800);
    // Rows and columns 95 to 104 are covered. The samples at 96 and 104 lie just inside and those
    // at 93 and 107 just outside, which pins position and size without testing the exact edge
    // pixels.
    EXPECT_TRUE(near(img.at(100, 100), kRed));   // 800 - 700 = 100 pixels from the top
    EXPECT_TRUE(near(img.at(96, 96), kRed));
    EXPECT_TRUE(near(img.at(104, 104), kRed));
    EXPECT_TRUE(near(img.at(100, 700), kBlack));  // where a y-down mix-up would put it
    EXPECT_TRUE(near(img.at(93, 100), kBlack));
    EXPECT_TRUE(near(img.at(107, 100), kBlack));
    EXPECT_TRUE(near(img.at(100, 93), kBlack));
    EXPECT_TRUE(near(img.at(100, 107), kBlack));
}

TEST_F(MediaRender, TransformsOfTheNodeApply) {
    // A 20x10 red bar rotated 90 degrees clockwise and scaled by 2 becomes 20 wide, 40 tall.
    auto sprite = Sprite::create(writeSolidPng(dir_, "bar.png", 20, 10, kRed));
    sprite->setPosition(240.f, 400.f);
    sprite->setRotation(90.f);
    sprite->setScale(2.f);
    sprite->setOpacity(255);
    root_->addChild(sprite);
    Image img(frame("xf.png"));
    // The turned bar covers x 230..250 and rows 380..420. Unturned it would reach only 10 from the
    // centre vertically, so a lit pixel 17 away proves the rotation, and so does the black one 13
    // to the left. The lit pixel 7 to the left proves the scale, as half the unscaled thickness is
    // 5.
    EXPECT_TRUE(near(img.at(240, 400 - 17), kRed));
    EXPECT_TRUE(near(img.at(240, 400 + 17), kRed));
    EXPECT_TRUE(near(img.at(240 - 7, 400), kRed));
    EXPECT_TRUE(near(img.at(240 - 13, 400), kBlack));
    EXPECT_TRUE(near(img.at(240, 400 - 23), kBlack));
}

TEST_F(MediaRender, TintAndOpacityModulateThePicture) {
    auto sprite = Sprite::create(writeSolidPng(dir_, "white.png", 10, 10, kWhite));
    sprite->setPosition(50.f, 50.f);
    sprite->setColor({0, 255, 0});
    // Names the same file as the tinted sprite. Its expected even grey also shows that the green
    // tint of the first sprite does not carry over to the second.
    auto half = Sprite::create((dir_ / "white.png").string());
    half->setPosition(80.f, 50.f);
    half->setOpacity(128);
    root_->addChild(sprite);
    root_->addChild(half);
    Image img(frame("tint.png"));
    // White has 255 in each channel, so the tint comes out as the tint colour itself. Opacity 128
    // over the black background gives about 255 * 128 / 255 = 128, with a tolerance of 12 for
    // blending.
    EXPECT_TRUE(near(img.at(50, 750), kGreen));
    EXPECT_TRUE(near(img.at(80, 750), Rgba{128, 128, 128, 255}, 12));
}

TEST(MediaLetterbox, OutputOfAnotherShapeKeepsTheDesignAspect) {
    struct Case {
        int w, h;
        float x0, y0, scale;  // where the design area lies in pixels
    };
    // The scale is the smaller of w / 480 and h / 800, and the space left over is split evenly.
    // For 1200 x 1000 that is min(2.5, 1.25) = 1.25, so the design area is 600 pixels wide and
    // starts at (1200 - 600) / 2 = 300.
    const Case cases[] = {{480, 800, 0, 0, 1}, {600, 800, 60, 0, 1}, {480, 1000, 0, 100, 1}, {960, 1600, 0, 0, 2},
                          {1200, 1000, 300, 0, 1.25f}};
    auto dir = scratchDir();
    const std::string red = writeSolidPng(dir, "dot.png", 10, 10, kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto r = Renderer::createOffscreen(c.w, c.h);
        ASSERT_TRUE(r);
        setCurrentRenderer(r.get());
        auto root = Node::create();
        auto dot = Sprite::create(red);
        dot->setAnchorPoint({0.f, 0.f});
        dot->setPosition(0.f, 0.f);  // bottom-left corner of the design area
        root->addChild(dot);
        auto overhang = Sprite::create(red);  // half outside the design area, on the right
        // Centred on the right edge, it covers x 475..485. Its left half must show and its right
        // half must be cut off, even where the output has room for it in a side bar.
        overhang->setPosition(480.f, 400.f);
        root->addChild(overhang);
        Image img(renderToPng(*r, *root, dir / "box.png"));
        ASSERT_TRUE(img.ok());
        EXPECT_EQ(img.width(), c.w);
        EXPECT_EQ(img.height(), c.h);
        EXPECT_EQ(r->outputWidth(), c.w);

        // The y axis turns over in the conversion: design y 0 is the lowest row of the area and
        // design y 800 its top row. For 1200 x 1000 the corners are (300, 1000) and (900, 0).
        const Vec2 bl = r->designToPixels({0.f, 0.f});
        const Vec2 tr = r->designToPixels({480.f, 800.f});
        EXPECT_FLOAT_EQ(bl.x, c.x0);
        EXPECT_FLOAT_EQ(bl.y, c.y0 + 800.f * c.scale);
        EXPECT_FLOAT_EQ(tr.x, c.x0 + 480.f * c.scale);
        EXPECT_FLOAT_EQ(tr.y, c.y0);
        // An inner point must survive the trip to pixels and back, so the two conversions stay
        // inverses of each other at each scale and bar offset.
        const Vec2 back = r->pixelsToDesign(r->designToPixels({123.f, 456.f}));
        EXPECT_NEAR(back.x, 123.f, 1e-3);
        EXPECT_NEAR(back.y, 456.f, 1e-3);

        // The dot sits in the design area's bottom-left corner, the bars are navy.
        const int px = static_cast<int>(c.x0 + 5 * c.scale), py = static_cast<int>(c.y0 + (800 - 5) * c.scale);
        // Five design units in from both edges is the middle of the dot. For 1200 x 1000 that is
        // 300 + 6.25 and 993.75, cut to pixel (306, 993).
        EXPECT_TRUE(near(img.at(px, py), kRed));
        EXPECT_TRUE(near(img.at(static_cast<int>(c.x0 + 240 * c.scale), static_cast<int>(c.y0 + 400 * c.scale)), kBlack));
        const int edge = static_cast<int>(c.x0 + 480 * c.scale);
        EXPECT_TRUE(near(img.at(edge - 2, static_cast<int>(c.y0 + 400 * c.scale)), kRed));
        // Only outputs wider than the design shape have side bars. One pixel from the left bar
        // serves as the reference, and the pixel just right of the design area must equal it
        // exactly, which a spilled red picture would break.
        if (c.x0 > 0) {
            const Rgba bar = img.at(static_cast<int>(c.x0 / 2), c.h / 2);
            EXPECT_FALSE(near(bar, kBlack, 3));
            EXPECT_GT(bar.b, bar.r);  // dark navy
            // Nothing spills into the bars.
            EXPECT_EQ(img.at(edge + 2, static_cast<int>(c.y0 + 400 * c.scale)), bar);
        }
        // Outputs taller than the design shape have their bars above and below instead. Some blue
        // in the top one tells it from the black design area.
        if (c.y0 > 0) {
            EXPECT_GT(img.at(c.w / 2, static_cast<int>(c.y0 / 2)).b, 20);
        }
        setCurrentRenderer(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The fixture sheet holds a 20x10 picture with red, green, blue and white
// quarters (top-left, top-right, bottom-left, bottom-right), once upright and
// once turned clockwise.
TEST_F(MediaRender, SheetFramesDrawUprightRotatedOrFlipped) {
    auto& frames = SpriteFrameCache::instance();
    // Several tests add this same list to the shared cache, so when they run in one process a
    // repeated add must still return a count above 0.
    ASSERT_GT(frames.addSpriteFramesWithFile(dataPath("sheet_frames.plist")), 0);
    struct Case {
        const char* frame;
        bool flipX, flipY;
        float rotation;
        Rgba tl, tr, bl, br;  // as seen on screen
        float scaleX = 1.f;
    };
    // A clockwise quarter turn brings the bottom-left colour to the top left and the top-left one
    // to the top right. The last row fixes the order of the two steps: mirroring gives green, red,
    // white, blue, and turning that gives white, green, blue, red. Turning first and then
    // mirroring would give red, blue, green, white.
    const Case cases[] = {
        {"q_up.png", false, false, 0, kRed, kGreen, kBlue, kWhite},
        {"q_rot.png", false, false, 0, kRed, kGreen, kBlue, kWhite},
        {"q_up.png", true, false, 0, kGreen, kRed, kWhite, kBlue},
        {"q_rot.png", false, true, 0, kBlue, kWhite, kRed, kGreen},
        {"q_up.png", false, false, 90, kBlue, kRed, kWhite, kGreen},  // a quarter turn clockwise
        {"q_rot.png", false, false, 90, kBlue, kRed, kWhite, kGreen},
        {"q_rot.png", false, false, 180, kWhite, kBlue, kGreen, kRed},
        {"q_up.png", false, false, 0, kGreen, kRed, kWhite, kBlue, -1.f},  // mirrored by its scale
        {"q_rot.png", false, false, 90, kWhite, kGreen, kBlue, kRed, -1.f},  // mirrored, then turned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : "") + " turned " +
                     std::to_string(c.rotation) + " scaleX " + std::to_string(c.scaleX));
        root_->removeAllChildren();
        auto s = Sprite::createWithSpriteFrameName(c.frame);
        // The turned frame must report its upright size too. Where a picture is stored sideways on
        // the sheet is not to show in the layout, and the node's own rotation is not part of the
        // content size.
        EXPECT_EQ(s->getContentSize(), (Size{20.f, 10.f}));
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        s->setRotation(c.rotation);
        s->setScaleX(c.scaleX);
        s->setPosition(100.f, 400.f);  // centred there: 20x10 on screen, or 10x20 when turned
        root_->addChild(s);
        Image img(frame("sheet.png"));
        const bool quarter = c.rotation == 90.f;
        // The centre lies on the boundary between pixels 99 and 100, so the samples to the right
        // and below take one off to match those on the other side: with 5 they are columns 95 and
        // 104.
        const int qx = quarter ? 3 : 5, qy = quarter ? 5 : 3;  // quarter centres from the middle
        EXPECT_TRUE(near(img.at(100 - qx, 400 - qy), c.tl));
        EXPECT_TRUE(near(img.at(100 + qx - 1, 400 - qy), c.tr));
        EXPECT_TRUE(near(img.at(100 - qx, 400 + qy - 1), c.bl));
        EXPECT_TRUE(near(img.at(100 + qx - 1, 400 + qy - 1), c.br));
    }
}

TEST_F(MediaRender, TrimmedFrameSitsAtItsOffsetInTheOriginalSize) {
    ASSERT_GT(SpriteFrameCache::instance().addSpriteFramesWithFile(dataPath("sheet_frames.plist")), 0);
    auto s = Sprite::createWithSpriteFrameName("q_trim.png");
    EXPECT_EQ(s->getContentSize(), (Size{30.f, 16.f}));
    // The anchor works on the untrimmed 30 x 16 box, not on the visible 20 x 10 part. That leaves
    // the picture starting at 200 + 5 + 3 = 208 across and 200 + 3 - 1 = 202 up.
    s->setAnchorPoint({0.f, 0.f});
    s->setPosition(200.f, 200.f);
    root_->addChild(s);
    // Centred in 30x16 and moved by {3,-1}: the picture spans x 208..228, y 202..212.
    Image img(frame("trim.png"));
    EXPECT_TRUE(near(img.at(209, 800 - 211), kRed));
    EXPECT_TRUE(near(img.at(227, 800 - 203), kWhite));
    EXPECT_TRUE(near(img.at(206, 800 - 207), kBlack));
    EXPECT_TRUE(near(img.at(230, 800 - 207), kBlack));
    EXPECT_TRUE(near(img.at(215, 800 - 214), kBlack));
}

TEST_F(MediaRender, ProgressTimerShowsTheRightPartOfItsBar) {
    const std::string bar = writeSolidPng(dir_, "bar40.png", 40, 20, kRed);
    struct Case {
        float percent;
        // The midpoint is the place the bar grows from, and the rate says on which axis it is cut.
        // With 25 percent, midpoint x 1 and rate {1, 0}, only x 30..40 of the 40 units is lit. An
        // axis with rate 0 keeps its full extent.
        Vec2 midpoint, rate;
        // Sample points relative to the bar's bottom-left (design units) and whether each is lit.
        std::vector<std::pair<Vec2, bool>> samples;
    };
    const std::vector<Case> cases = {
        {50, {0, 0.5f}, {1, 0}, {{{5, 10}, true}, {{18, 10}, true}, {{22, 10}, false}, {{35, 10}, false}}},
        {25, {1, 0.5f}, {1, 0}, {{{35, 10}, true}, {{25, 10}, false}, {{5, 10}, false}}},
        {50, {0.5f, 0}, {0, 1}, {{{20, 5}, true}, {{20, 15}, false}, {{2, 5}, true}}},
        {0, {0, 0.5f}, {1, 0}, {{{2, 10}, false}, {{20, 10}, false}}},
        {100, {0, 0.5f}, {1, 0}, {{{2, 10}, true}, {{38, 10}, true}}},
        {250, {0, 0.5f}, {1, 0}, {{{38, 10}, true}}},  // clamped to 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("percent " + std::to_string(c.percent));
        root_->removeAllChildren();
        auto timer = ProgressTimer::create(Sprite::create(bar));
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        EXPECT_LE(timer->getPercentage(), 100.f);
        timer->setAnchorPoint({0.f, 0.f});
        timer->setPosition(100.f, 100.f);
        root_->addChild(timer);
        Image img(frame("bar.png"));
        for (const auto& [p, lit] : c.samples) {
            // Samples count up from the bar's corner at (100, 100), so {5, 10} is read at column
            // 105, row 690.
            const Rgba px = img.at(static_cast<int>(100 + p.x), static_cast<int>(800 - (100 + p.y)));
            EXPECT_EQ(near(px, kRed), lit) << "at " << p.x << "," << p.y;
        }
    }
}

TEST_F(MediaRender, ProgressTimerCutsSheetFramesWhetherStoredUprightOrTurned) {
    ASSERT_GT(SpriteFrameCache::instance().addSpriteFramesWithFile(dataPath("sheet_frames.plist")), 0);
    for (const char* name : {"q_up.png", "q_rot.png"}) {
        for (bool flip : {false, true}) {
            SCOPED_TRACE(std::string(name) + (flip ? " flipX" : ""));
            root_->removeAllChildren();
            auto sprite = Sprite::createWithSpriteFrameName(name);
            sprite->setFlipX(flip);
            auto timer = ProgressTimer::create(sprite);
            // The cut has to follow the picture as shown, not as stored: for the turned frame it
            // runs along the sheet's other axis, and with flipX the half that remains is the one
            // drawn on the left.
            timer->setPercentage(50);  // the left half, growing from the left
            timer->setScale(4.f);      // 80 x 40 on screen, centred at (240, 400)
            timer->setPosition(240.f, 400.f);
            root_->addChild(timer);
            Image img(frame("barsheet.png"));
            // Left half of the picture as shown: red over blue (green over white when flipped).
            EXPECT_TRUE(near(img.at(210, 390), flip ? kGreen : kRed));
            // Checked besides 210 because a full picture squeezed into the half would already show
            // its second colour here.
            EXPECT_TRUE(near(img.at(230, 390), flip ? kGreen : kRed));
            EXPECT_TRUE(near(img.at(210, 410), flip ? kWhite : kBlue));
            EXPECT_TRUE(near(img.at(250, 390), kBlack));
            EXPECT_TRUE(near(img.at(270, 410), kBlack));
        }
    }
}

TEST_F(MediaRender, ScrollViewClipsItsContentToTheView) {
    auto view = ScrollView::create({100.f, 50.f});
    view->setPosition(50.f, 300.f);
    auto wide = Sprite::create(writeSolidPng(dir_, "wide.png", 300, 50, kGreen));
    wide->setAnchorPoint({0.f, 0.f});
    view->getContainer()->addChild(wide);
    view->setContainerWidth(300.f);
    root_->addChild(view);
    Image img(frame("clip.png"));
    EXPECT_TRUE(near(img.at(60, 800 - 320), kGreen));
    // The view covers x 50..150 and the picture x 50..350, so 148 and 152 lie on either side of
    // the cut.
    EXPECT_TRUE(near(img.at(148, 800 - 320), kGreen));
    EXPECT_TRUE(near(img.at(152, 800 - 320), kBlack));  // beyond the view's right edge
    EXPECT_TRUE(near(img.at(60, 800 - 352), kBlack));   // above it

    // After the clip is popped, drawing is unclipped again.
    auto after = Sprite::create((dir_ / "wide.png").string());
    after->setAnchorPoint({0.f, 0.f});
    after->setPosition(0.f, 600.f);
    root_->addChild(after);
    Image img2(frame("clip2.png"));
    // Column 250 is past the old view's right edge at 150, so a clip left in force would turn it
    // black.
    EXPECT_TRUE(near(img2.at(250, 800 - 620), kGreen));
}

TEST_F(MediaRender, TexturesDrawOnRenderersOtherThanTheirOwn) {
    // Loaded while one renderer is current, drawn by a screenshot renderer,
    // then by one made after the first is gone.
    auto sprite = Sprite::create(writeSolidPng(dir_, "blue.png", 10, 10, kBlue));
    sprite->setPosition(20.f, 20.f);
    root_->addChild(sprite);
    {
        // This renderer is never made current; it is only passed to the drawing call. SDL textures
        // belong to the renderer that created them, so the sprite's picture needs one for each
        // renderer that draws it.
        auto shot = Renderer::createOffscreen();
        Image img(renderToPng(*shot, *root_, dir_ / "shot.png"));
        EXPECT_TRUE(near(img.at(20, 780), kBlue));
    }
    setCurrentRenderer(nullptr);
    // The sprite outlives the renderer it was loaded under. Its pixels must therefore be available
    // without that renderer when the next one draws.
    renderer_.reset();
    auto later = Renderer::createOffscreen();
    Image img(renderToPng(*later, *root_, dir_ / "later.png"));
    EXPECT_TRUE(near(img.at(20, 780), kBlue));
}

TEST_F(MediaRender, SavePngReportsAnUnwritablePath) {
    // The parent folder doesn't exist, and savePng is expected to return false instead of creating
    // it.
    EXPECT_FALSE(renderer_->savePng((dir_ / "no_such_folder" / "x.png").string()));
}

TEST(MediaWindow, WindowOutputIsLetterboxedAndFollowsResizes) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* win = SDL_CreateWindow("media test", 0, 0, 300, 400, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(win, nullptr) << SDL_GetError();
    auto dir = scratchDir();
    {
        auto r = Renderer::createForWindow(win, true);
        ASSERT_TRUE(r);
        setCurrentRenderer(r.get());
        auto root = Node::create();
        auto dot = Sprite::create(writeSolidPng(dir, "dot20.png", 20, 20, kRed));
        dot->setPosition(240.f, 400.f);
        root->addChild(dot);

        struct Case {
            int w, h;
            float x0, scale;
        };
        // For 300 x 400 the scale is min(0.625, 0.5) = 0.5, the area is 240 wide and the bar (300
        // - 240) / 2 = 30.
        for (const Case& c : {Case{300, 400, 30.f, 0.5f}, Case{600, 500, 150.f, 0.625f}}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
            SDL_SetWindowSize(win, c.w, c.h);
            // No events are polled after the resize, so the renderer must pick up the new size
            // without them.
            r->beginFrame();
            root->visit(*r, Affine{}, 1.f);
            const std::string png = (dir / "win.png").string();
            // Saved while the frame is still open, since SDL doesn't promise the back buffer's
            // contents after a present.
            ASSERT_TRUE(r->savePng(png));
            r->endFrame();
            EXPECT_EQ(r->outputWidth(), c.w);
            Image img(png);
            ASSERT_EQ(img.width(), c.w);
            const int cx = c.w / 2, cy = c.h / 2;
            EXPECT_TRUE(near(img.at(cx, cy), kRed));
            // The scaled dot reaches 10 * scale from the centre, 5 pixels in the first case, and
            // this sample is 7 away.
            EXPECT_TRUE(near(img.at(cx + static_cast<int>(12 * c.scale) + 1, cy), kBlack));
            EXPECT_GT(img.at(static_cast<int>(c.x0 / 2), cy).b, 20);  // the navy bar
            const Vec2 mouse = r->pixelsToDesign({static_cast<float>(cx), static_cast<float>(cy)});
            EXPECT_NEAR(mouse.x, 240.f, 0.01f);
            EXPECT_NEAR(mouse.y, 400.f, 0.01f);
            EXPECT_FLOAT_EQ(r->designToPixels({0.f, 0.f}).x, c.x0);
        }
        setCurrentRenderer(nullptr);
    }
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
