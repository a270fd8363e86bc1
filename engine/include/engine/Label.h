#pragma once
// Text. Label draws a TrueType font (the game's font is a CJK font, so every
// Chinese text renders); LabelBMFont draws a bitmap font in the BMFont text
// format. Both are anchored at their centre by default.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Label : public Node {
public:
    Label();
    ~Label() override;
    // fontName: a .ttf/.ttc file resolved by FileUtils, or a system font name
    // ("" or anything without an extension), which maps to the default CJK font.
    // dimensions: a box to wrap and align in; {0,0} = one line as wide as the text.
    static std::shared_ptr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                                         Size dimensions = {}, TextHAlign h = TextHAlign::Center,
                                         TextVAlign v = TextVAlign::Center);
    const char* typeName() const override { return "Label"; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(Size d);
    void setHorizontalAlignment(TextHAlign h);
    void setVerticalAlignment(TextVAlign v);
    // The rendered text (white, tinted when drawn); nullptr for an empty label.
    TexturePtr getTexture() const { return texture_; }
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    void dumpExtra(nlohmann::json& out) const override;

    // The font file used when a name does not resolve (set by the host from
    // the packaged font, falling back to the system's CJK font).
    static void setDefaultFontFile(const std::string& path);
    static const std::string& defaultFontFile();

private:
    void rebuild();
    std::string text_;
    std::string fontName_;
    float fontSize_ = 20.f;
    Size dimensions_;
    TextHAlign hAlign_ = TextHAlign::Center;
    TextVAlign vAlign_ = TextVAlign::Center;
    TexturePtr texture_;
    bool dirty_ = true;
};
using LabelPtr = std::shared_ptr<Label>;

struct BMFontGlyph {
    int id = 0;
    Rect rect;  // in the page, pixels, y down
    float xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

struct BMFont {
    std::string path;
    float lineHeight = 0, base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  // page file names, relative to the .fnt
    std::map<int, BMFontGlyph> glyphs;
    std::map<std::pair<int, int>, float> kernings;
};

// Parses BMFont text format. Returns nullptr (logged with the path) when the
// file is missing or malformed.
std::shared_ptr<BMFont> parseBMFont(const std::string& text, const std::string& pathForErrors);

class LabelBMFont : public Node {
public:
    LabelBMFont();
    static std::shared_ptr<LabelBMFont> create(const std::string& text, const std::string& fntFile,
                                               TextHAlign h = TextHAlign::Center);
    const char* typeName() const override { return "LabelBMFont"; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFntFile() const { return fntFile_; }
    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    void dumpExtra(nlohmann::json& out) const override;

private:
    void layout();
    std::string text_;
    std::string fntFile_;
    TextHAlign align_ = TextHAlign::Center;
    std::shared_ptr<BMFont> font_;
    std::vector<TexturePtr> pages_;
    struct Quad { int page; Rect src; Rect dst; };
    std::vector<Quad> quads_;
};
using LabelBMFontPtr = std::shared_ptr<LabelBMFont>;

}  // namespace engine
