// TrueType labels (Chinese, wrapping, alignment, font fallback) and bitmap
// fonts (parsing and layout).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/Label.h"
#include "media_test_util.h"

using namespace engine;
using namespace mediatest;

namespace {

// The box of lit (alpha > 0) pixels in a label's rendered text.
struct LitBox {
    // The box starts inside out, so the first lit pixel sets all four edges. With no lit pixel it
    // stays that way, with count 0, maxX -1 and minX at 2^30.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    long count = 0;
};

// Scans the label's surface from its top-left corner, so y grows downwards here. A label without a
// texture or a surface gives the untouched box.
LitBox litBox(const Label& label) {
    LitBox b;
    TexturePtr t = label.getTexture();
    if (!t || !t->surface()) return b;
    SDL_Surface* s = t->surface();
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, their length in bytes, which may be more than w * 4 when the
        // surface pads them.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            // Four bytes a pixel, with alpha in the last. The threshold of 64 leaves out faint
            // edge pixels, which would otherwise widen the box or count as text.
            if (row[x * 4 + 3] > 64) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
        }
    }
    return b;
}

// Tests that need real glyphs skip themselves when this file is absent, since the font comes from
// the machine.
bool haveDefaultFont() { return std::filesystem::exists(Label::defaultFontFile()); }

TEST(MediaLabel, ChineseTextRendersOnScreen) {
    if (!haveDefaultFont()) GTEST_SKIP() << "no CJK font installed";
    auto r = Renderer::createOffscreen();
    setCurrentRenderer(r.get());
    auto label = Label::create("泡泡海洋，开始游戏！", "", 28);
    ASSERT_TRUE(label->getTexture());
    // Ten characters at size 28 are about 280 units wide. The bound of 140 allows for narrower
    // fonts but still fails if most of the characters are missing.
    EXPECT_GT(label->getContentSize().width, 28.f * 5);
    EXPECT_GT(label->getContentSize().height, 20.f);
    EXPECT_GT(litBox(*label).count, 200);

    label->setPosition(240.f, 400.f);
    label->setColor({255, 0, 0});
    auto dir = scratchDir();
    Image img(renderToPng(*r, *label, dir / "zh.png"));
    long red = 0, other = 0;
    // The window is centred on the label's position. In a picture 800 pixels high, y 400 is the
    // same row counted from the top or from the bottom, so no flip is needed.
    for (int y = 370; y < 430; ++y)
        for (int x = 80; x < 400; ++x) {
            const Rgba p = img.at(x, y);
            // Dark blends of red and the black background count as neither. A pixel of (60, 0, 0)
            // is skipped, while a white one, left by a lost tint, lands in other.
            if (p.r > 100 && p.g < 40 && p.b < 40) ++red;
            else if (p.g > 60 || p.b > 60) ++other;
        }
    EXPECT_GT(red, 200);    // the tint colours the text
    EXPECT_EQ(other, 0);
    // The global holds a plain pointer to a renderer that r owns, so it is cleared while r still
    // lives.
    setCurrentRenderer(nullptr);
    // With an error_code the removal reports a failure instead of throwing, so clearing up cannot
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(MediaLabel, LongTextWrapsInItsBoxBetweenChineseCharacters) {
    if (!haveDefaultFont()) GTEST_SKIP() << "no CJK font installed";
    auto one = Label::create("泡", "", 20);
    // One unwrapped character gives the height of a line in whatever font is installed, and the
    // checks below are multiples of it.
    const float line = one->getContentSize().height;
    // The box fixes only the width. A height of 0 lets the label grow with its lines.
    auto wrapped = Label::create("消除所有泡泡即可过关，加油吧朋友们", "", 20, {100.f, 0.f}, TextHAlign::Left);
    EXPECT_EQ(wrapped->getContentSize().width, 100.f);
    EXPECT_GE(wrapped->getContentSize().height, line * 3.f);  // 17 characters of ~20 units: at least 4 lines
    const LitBox b = litBox(*wrapped);
    // maxX is the index of a pixel, so the last column of a box 100 wide is 99.
    EXPECT_LT(b.maxX, 100);
    EXPECT_GT(b.maxX, 60);  // lines are filled, not one character each

    // Explicit line breaks and Latin words that do not fit are kept whole where they can be.
    auto latin = Label::create("bubble bubble bubble", "", 20, {90.f, 0.f});
    EXPECT_GE(latin->getContentSize().height, line * 2.f);
    auto longWord = Label::create("abcdefghijklmnopqrstuvwxyz", "", 20, {60.f, 0.f});
    EXPECT_GE(longWord->getContentSize().height, line * 2.f);
    EXPECT_LT(litBox(*longWord).maxX, 60);  // cut by character, nothing past the box
    // No box is given, so only the line break can make the second line. One unit is allowed for
    // rounding in the line height.
    auto lines = Label::create("第一行\n第二行", "", 20);
    EXPECT_GE(lines->getContentSize().height, line * 2.f - 1.f);
}

TEST(MediaLabel, TextIsAlignedInItsBox) {
    if (!haveDefaultFont()) GTEST_SKIP() << "no CJK font installed";
    struct Case {
        TextHAlign h;
        TextVAlign v;
        bool left, right, top, bottom;  // which box edges the text touches (within 12 pixels)
    };
    // Two characters of size 20 take about 40 by 20 in a box of 160 by 120. Centred, they sit near
    // x 60 to 100 and y 50 to 70, far from the 12 pixel margins.
    const Case cases[] = {
        {TextHAlign::Left, TextVAlign::Top, true, false, true, false},
        {TextHAlign::Right, TextVAlign::Bottom, false, true, false, true},
        {TextHAlign::Center, TextVAlign::Center, false, false, false, false},
    };
    for (const Case& c : cases) {
        auto label = Label::create("泡泡", "", 20, {160.f, 120.f}, c.h, c.v);
        EXPECT_EQ(label->getContentSize(), (Size{160.f, 120.f}));
        const LitBox b = litBox(*label);
        // Needed before the edge checks: an empty LitBox has minX at 2^30 and maxX at -1, which
        // would pass as touching no edge, just what the centred case expects.
        ASSERT_GT(b.count, 0);
        // Comparing the two truth values tests both ways, so left-aligned text must touch the left
        // edge and also stay clear of the right one.
        EXPECT_EQ(b.minX < 12, c.left);
        EXPECT_EQ(b.maxX > 160 - 12, c.right);
        EXPECT_EQ(b.minY < 12, c.top);
        EXPECT_EQ(b.maxY > 120 - 12, c.bottom);
    }
}

TEST(MediaLabel, RendersAgainOnlyWhenSomethingChanged) {
    if (!haveDefaultFont()) GTEST_SKIP() << "no CJK font installed";
    auto label = Label::create("得分", "", 20);
    TexturePtr first = label->getTexture();
    label->setString("得分");
    label->setFontSize(20);
    // Setting the values the label already has must keep the very same texture object, not an
    // equal new one.
    EXPECT_EQ(label->getTexture(), first);
    const float w = label->getContentSize().width;
    label->setString("得分 123456");
    EXPECT_NE(label->getTexture(), first);
    EXPECT_GT(label->getContentSize().width, w);
    // Empty text gives no texture at all, so code that draws or measures one has to expect null.
    label->setString("");
    EXPECT_FALSE(label->getTexture());
}

TEST(MediaLabel, AnUnknownFontFallsBackToTheDefaultAndIsLoggedOnce) {
    if (!haveDefaultFont()) GTEST_SKIP() << "no CJK font installed";
    auto a = Label::create("你好", "fonts/missing_font.ttf", 20);
    auto b = Label::create("你好", "fonts/missing_font.ttf", 24);
    auto sys = Label::create("你好", "Arial", 20);  // no extension: a system name, the default font
    EXPECT_TRUE(a->getTexture());
    EXPECT_TRUE(b->getTexture());
    EXPECT_TRUE(sys->getTexture());
    // Two labels of different sizes asked for this file, yet it counts once: the record goes by
    // the file name, not by name and size.
    EXPECT_EQ(missingCount("font", "fonts/missing_font.ttf"), 1u);
    EXPECT_EQ(missingCount("font", "Arial"), 0u);
}

TEST(MediaLabel, ABoxOfNoSensibleSizeIsBoundedNotConverted) {
    // The text is empty, so this runs without a font. The width is cut to 2048 and the NaN height
    // becomes 0. Converting either value to int directly would be undefined behaviour.
    auto l = Label::create("", "", 20, {1e12f, std::nanf("")});
    EXPECT_EQ(l->getContentSize(), (Size{2048.f, 0.f}));
}

// ------------------------------------------------------------ bitmap fonts

TEST(MediaBMFont, ParsesTheTextFormat) {
    // One text mixes the forms a line may take: a quoted name with a space, a bare name, a line
    // ending in \r\n, negative offsets and keys that nothing here reads, such as chnl.
    const std::string text =
        "info face=\"A Font\" size=10 padding=0,0,0,0\n"
        "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=2\n"
        "page id=0 file=\"page zero.png\"\n"
        "page id=1 file=p1.png\n"
        "chars count=2\r\n"
        "char id=65 x=1 y=2 width=8 height=10 xoffset=-1 yoffset=3 xadvance=9 page=1 chnl=15\n"
        "char id=22909 x=10 y=0 width=12 height=12 xoffset=0 yoffset=0 xadvance=13 page=0 chnl=15\n"
        "kernings count=1\n"
        "kerning first=65 second=22909 amount=-2\n";
    auto font = parseBMFont(text, "inline.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight, 12.f);
    EXPECT_EQ(font->base, 10.f);
    EXPECT_EQ(font->scaleW, 32);
    // Stops the test here if a page is missing, because the next lines index into the vector.
    ASSERT_EQ(font->pages.size(), 2u);
    EXPECT_EQ(font->pages[0], "page zero.png");
    EXPECT_EQ(font->pages[1], "p1.png");
    ASSERT_EQ(font->glyphs.count(65), 1u);
    const BMFontGlyph& g = font->glyphs.at(65);
    EXPECT_EQ(g.rect.origin, (Vec2{1, 2}));
    EXPECT_EQ(g.rect.size, (Size{8, 10}));
    EXPECT_EQ(g.xoffset, -1.f);
    EXPECT_EQ(g.yoffset, 3.f);
    EXPECT_EQ(g.xadvance, 9.f);
    EXPECT_EQ(g.page, 1);
    EXPECT_EQ(font->glyphs.count(22909), 1u);
    // Kernings are keyed by the ordered pair of ids, first then second.
    EXPECT_EQ(font->kernings.at({65, 22909}), -2.f);
}

TEST(MediaBMFont, MalformedFontsGiveNothing) {
    // Each case below leaves out or spoils one of these three pieces, or adds one bad line to
    // them, so a failure points to a single rule.
    const std::string common = "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string ch = "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=9 page=0\n";
    struct Case {
        const char* why;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"no common line", page + ch},
        {"no page", common + ch},
        {"no chars", common + page},
        {"a number that is not one", common + page + "char id=6x x=0 y=0 width=8 height=10 xadvance=9\n"},
        {"a char without its size", common + page + "char id=65 x=0 y=0 xadvance=9\n"},
        {"an open quote", common + "page id=0 file=\"p.png\n" + ch},
        {"a char on a missing page", common + page + "char id=66 x=0 y=0 width=8 height=10 xadvance=9 page=1\n"},
        {"more pages declared than given", "common lineHeight=12 base=10 pages=2\n" + page + ch},
        {"a zero line height", "common lineHeight=0 base=10 pages=1\n" + page + ch},
        {"a bad kerning", common + page + ch + "kerning first=65 second=x amount=1\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parseBMFont(c.text, "bad.fnt")) << c.why;
    }
}

TEST(MediaBMFont, LabelLaysOutGlyphsWithKerningAndSkipsMissingOnes) {
    auto r = Renderer::createOffscreen();
    setCurrentRenderer(r.get());
    // A advances 9, kerning A->B is -2, B advances 10; '?' is not in the font.
    auto label = LabelBMFont::create("AB?A", dataPath("digits.fnt"));
    // The width is 9 - 2 + 10 + 9 = 26. The missing '?' adds neither an advance nor a gap, and the
    // height is one line of 12.
    EXPECT_EQ(label->getContentSize(), (Size{26.f, 12.f}));
    label->setString("A\nBB");
    // The widest line sets the width: BB is 10 + 10 = 20, against 9 for A. Two lines of 12 give
    // 24.
    EXPECT_EQ(label->getContentSize(), (Size{20.f, 24.f}));

    // Glyph A (8x10, yoffset 1 below the line's top at 12) drawn at the bottom-left anchor.
    label->setString("A");
    label->setAnchorPoint({0.f, 0.f});
    label->setPosition(100.f, 100.f);
    auto dir = scratchDir();
    Image img(renderToPng(*r, *label, dir / "fnt.png"));
    // Pictures count y from the top, hence 800 - y. The line covers y 100 to 112, so the glyph, 10
    // high and 1 below the top, covers 101 to 111.
    EXPECT_TRUE(near(img.at(104, 800 - 106), kWhite));
    EXPECT_TRUE(near(img.at(104, 800 - 100), kBlack));  // below the glyph's bottom edge at y 101
    EXPECT_TRUE(near(img.at(110, 800 - 106), kBlack));  // right of its 8 pixels
    EXPECT_TRUE(near(img.at(104, 800 - 112), kBlack));  // above it

    // Right-aligned: the short first line ends where the longer second one does.
    auto right = LabelBMFont::create("A\nBB", dataPath("digits.fnt"), TextHAlign::Right);
    right->setAnchorPoint({0.f, 0.f});
    right->setPosition(100.f, 100.f);
    Image img2(renderToPng(*r, *right, dir / "fnt2.png"));
    // A: 9 wide in a 20 wide box, so it starts at x 111; its line is the top one (y 112..124).
    EXPECT_TRUE(near(img2.at(115, 800 - 118), kWhite));
    // Left-aligned, A would cover x 100 to 108 and light this pixel. Together with the lit one at
    // 115, it pins the line to the right.
    EXPECT_TRUE(near(img2.at(105, 800 - 118), kBlack));
    setCurrentRenderer(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(MediaBMFont, AMissingFontFileIsLoggedOnceAndDrawsNothing) {
    auto a = LabelBMFont::create("123", "fonts/no_such_font.fnt");
    auto b = LabelBMFont::create("456", "fonts/no_such_font.fnt");
    EXPECT_EQ(a->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(b->getString(), "456");
    EXPECT_EQ(missingCount("font", "fonts/no_such_font.fnt"), 1u);
    auto r = Renderer::createOffscreen();
    r->beginFrame();
    // Drawing a label whose font never loaded has to pass quietly. There is nothing to compare, so
    // reaching the end of the frame is the check.
    a->visit(*r, Affine{}, 1.f);
    r->endFrame();
}

}  // namespace
