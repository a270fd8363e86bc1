// Screen adaptation from the host's one screen report.
#include "foundation_fixture.h"

#include "engine/Node.h"
#include "foundation/Adaptation.h"
#include "foundation/InfoGame.h"

using namespace game;

TEST_F(FoundationTest, WorkedScreenSizesGiveTheirRates) {
    struct Case {
        int w, h;
        double x, y, sx, sy;
        bool shrink;
    };
    // The first two rates are width over 480 and height over 800. For 720x1280 they are 1.5 and
    // 1.6, and the smaller over the larger, 0.9375, lands in sx. When the width rate is the
    // larger, as at 800x1280, 1.6 / 1.6667 = 0.96 lands in sy instead, and that row also shrinks
    // the grid. The rows 750x1334, 1080x2160 and 320x480 expect values this division does not
    // give.
    const Case cases[] = {
        {480, 800, 1, 1, 1, 1, false},
        {720, 1280, 1.5, 1.6, 0.9375, 1, false},
        {1080, 1920, 2.25, 2.4, 0.9375, 1, false},
        {750, 1334, 1.5625, 1.6675, 1, 1, false},
        {1080, 2160, 2.25, 2.7, 1, 1, false},
        {800, 1280, 1.6666666666666667, 1.6, 1, 0.96, true},
        {480, 840, 1, 1.05, 0.9523809523809523, 1, false},
        {320, 480, 1, 1, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // A report after the first is ignored, so without a reset every row would keep the rates
        // of 480x800.
        game::resetGame();
        androidFbLoginSuc(201612260, c.w, c.h);
        EXPECT_DOUBLE_EQ(adrateX, c.x);
        EXPECT_DOUBLE_EQ(adrateY, c.y);
        EXPECT_DOUBLE_EQ(adrateSX, c.sx);
        EXPECT_DOUBLE_EQ(adrateSY, c.sy);
        EXPECT_DOUBLE_EQ(bub_width, c.shrink ? 45.41 : 47.8);
        EXPECT_DOUBLE_EQ(bub_height, c.shrink ? 40.755 : 42.9);
        // The shrink takes 5% off the grid (47.8 to 45.41), but this squared distance keeps the
        // full 50.1 in every row.
        EXPECT_DOUBLE_EQ(tBallDis, (50.1 - 3) * (50.1 - 3));
        EXPECT_EQ(phoneMetricsFlag, true);
        // The report's last digit is a flag and the digits before it are the date: 201612260
        // splits into 20161226 and 0.
        EXPECT_EQ(infoSours["x_sysDate"], 20161226);
    }
}

TEST_F(FoundationTest, ScalingHelpersFollowTheRates) {
    androidFbLoginSuc(201612260, 480, 840);
    auto n = engine::Node::create();
    EXPECT_DOUBLE_EQ(getXLeft(100), 100);  // adrateX is 1
    Adaptation::setScaleXY(n.get());
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.95238096f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1.f);
    auto bub = engine::Node::create();
    // Bubbles take the two rates crossed over: adrateSX, 0.952 here, goes to the y scale, and
    // adrateSY to the x scale.
    Adaptation::setScaleXYBub(bub.get());
    EXPECT_FLOAT_EQ(bub->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(bub->getScaleY(), 0.95238096f);

    game::resetGame();
    androidFbLoginSuc(201612260, 800, 1280);
    auto wide = engine::Node::create();
    Adaptation::setScaleXYBub(wide.get());
    EXPECT_FLOAT_EQ(wide->getScaleX(), 0.96f);
    setScalePlay(wide.get());
    EXPECT_FLOAT_EQ(wide->getScaleY(), 1.02f);
    EXPECT_DOUBLE_EQ(getXLeft(100), 100);  // adrateSX stays 1
    EXPECT_EQ(Adaptation::setScaleXY(nullptr), nullptr);
}

TEST_F(FoundationTest, FlagOneLeavesTheLayoutUnscaled) {
    // The trailing 1 is the flag. The real size is still stored, but the rates stay 1 where flag 0
    // would give 2.25 and 0.9375.
    androidFbLoginSuc(201612261, 1080, 1920);
    EXPECT_EQ(readId, 1);
    EXPECT_EQ(infoSours["x_sysDate"], 20161226);
    EXPECT_DOUBLE_EQ(realWidth, 1080);
    EXPECT_DOUBLE_EQ(realHeight, 1920);
    EXPECT_DOUBLE_EQ(adrateX, 1);
    EXPECT_DOUBLE_EQ(adrateSX, 1);
    EXPECT_DOUBLE_EQ(bub_width, 47.8);
}

// The layout is built from the first report; a second one must not shrink
// the grid again nor change the rates under nodes already scaled.
TEST_F(FoundationTest, SecondReportChangesNothing) {
    androidFbLoginSuc(201612260, 800, 1280);
    ASSERT_DOUBLE_EQ(bub_width, 45.41);
    // Shrinking again would give 45.41 * 0.95 = 43.14.
    androidFbLoginSuc(201701010, 800, 1280);
    EXPECT_DOUBLE_EQ(bub_width, 45.41);
    EXPECT_DOUBLE_EQ(bubCaliber, 50.1 * 0.95);
    // On a fresh game this size gives sx 0.9375 and sy 1, so a recalculation would show in both
    // rates.
    androidFbLoginSuc(201701010, 720, 1280);
    EXPECT_DOUBLE_EQ(adrateSY, 0.96);
    EXPECT_DOUBLE_EQ(adrateSX, 1);
    EXPECT_EQ(infoSours["x_sysDate"], 20161226);
}

TEST_F(FoundationTest, ReportAsTextAndNonsenseSizes) {
    androidFbLoginSuc_bak(std::string("201612260"), std::string("720"), std::string("1280"));
    EXPECT_DOUBLE_EQ(adrateSX, 0.9375);
    game::resetGame();
    // A zero size must fall back to 1, since zero rates would leave 0 / 0 for the screen scale.
    androidFbLoginSuc(201612260, 0, 0);
    EXPECT_DOUBLE_EQ(adrateX, 1);
    EXPECT_DOUBLE_EQ(adrateSX, 1);
    EXPECT_DOUBLE_EQ(adrateSY, 1);
}
