/*
 * Implements two kinds of text node. Label renders an outline font through SDL_ttf and keeps the
 * whole block of text as one texture, while LabelBMFont places glyph pictures cut from the pages
 * that a bitmap font file names. Both do their layout on creation and again when a setter changes
 * something, so drawing mostly submits finished results. They share the UTF-8 decoder, and the
 * fonts they open stay cached for the run. A font that cannot be loaded is logged and remembered
 * as a failure.
 */
#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "Plist.h"
#include "engine/Files.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

constexpr const char* kPackagedFont = "res/zt/BradBunR.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// ------------------------------------------------------------ UTF-8

// Decodes one code point at s[i], advancing i. Invalid bytes decode as U+FFFD
// one byte at a time, so any input terminates.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    // The caller must make sure that i is inside the string.
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length, and 0 marks a byte that cannot start a
    // character. For E4 B8 AD, 0xE4 >> 4 is 0xE, so three bytes: the value starts at 4, becomes
    // 0x138 and ends as 0x4E2D.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            // Steps past the first byte alone, so a valid letter right after a broken sequence is
            // still decoded.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

bool isWide(uint32_t cp) {
    // A line may break on either side of these characters. Code points outside the ranges, such as
    // 0x1F600, are treated as parts of a word.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// Punctuation that must not start a line.
bool isClosingPunct(uint32_t cp) {
    static const uint32_t kClosing[] = {0x3001, 0x3002, 0xFF0C, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0xFF09,
                                        0x300D, 0x300F, 0x300B, 0x3009, 0x2026, 0xFF0E, 0x201D, 0x2019};
    return std::find(std::begin(kClosing), std::end(kClosing), cp) != std::end(kClosing);
}

// ------------------------------------------------------------ fonts

bool ensureTtf() {
    // The initializer runs once, so a failed start is logged once and each later call returns the
    // same answer.
    static bool ok = [] {
        if (TTF_WasInit()) return true;
        if (TTF_Init() != 0) {
            logLine(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

std::map<std::pair<std::string, int>, TTF_Font*>& fontCache() {
    // Never freed: fonts stay open for the run (closing them after SDL_ttf
    // has shut down would crash at exit).
    static auto* cache = new std::map<std::pair<std::string, int>, TTF_Font*>();
    return *cache;
}

TTF_Font* openFont(const std::string& file, int px) {
    // SDL_ttf opens a font at one size, so the size belongs in the key. The cache owns the fonts,
    // and callers must not close them.
    auto key = std::make_pair(file, px);
    auto& cache = fontCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f) logLine("font " + file + ": " + TTF_GetError());
    cache[key] = f;  // a failure is remembered too, so it is tried once
    return f;
}

bool hasFontExtension(const std::string& name) {
    // Without this check, the subtraction below would wrap around for short names.
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

std::string g_defaultFont;
// Tells a font chosen by setDefaultFontFile from one that was looked up. Until it is set,
// defaultFontFile overwrites g_defaultFont on each call.
bool g_defaultFontSet = false;

TTF_Font* fontFor(const std::string& name, float size) {
    if (!ensureTtf()) return nullptr;
    // Whole pixels, and at least 1: 20.4 opens size 20 and 0.3 opens size 1.
    const int px = std::max(1, static_cast<int>(std::lround(size)));
    // A name without a font extension skips the file search and gets the default font. So does a
    // named file that is missing or cannot be opened.
    if (hasFontExtension(name)) {
        const std::string full = FileUtils::instance().fullPath(name);
        if (full.empty()) {
            logMissingOnce("font", name);
        } else if (TTF_Font* f = openFont(full, px)) {
            return f;
        }
    }
    const std::string& def = Label::defaultFontFile();
    TTF_Font* f = def.empty() ? nullptr : openFont(def, px);
    if (!f) logMissingOnce("font", def.empty() ? std::string(kSystemFont) : def);
    return f;
}

int textWidth(TTF_Font* f, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    // Text that cannot be measured counts as zero wide, so it is taken to fit.
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks one paragraph into lines no wider than maxWidth: between words of
// Latin text and between any two CJK characters (closing punctuation stays
// with the character before it). A word wider than the line is cut by character.
void breakParagraph(TTF_Font* f, const std::string& para, int maxWidth, std::vector<std::string>& lines) {
    // Works in two passes: the first cuts the paragraph into tokens that must stay together, the
    // second fills lines with as many tokens as fit. "ab cd" gives "ab", " " and "cd", while each
    // wide character becomes a token of its own.
    std::vector<std::string> tokens;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) tokens.push_back(std::move(word));
        word.clear();
    };
    for (size_t i = 0; i < para.size();) {
        const size_t start = i;
        const uint32_t cp = nextCodePoint(para, i);
        const std::string ch = para.substr(start, i - start);
        if (cp == ' ' || cp == '\t') {
            flush();
            // A tab becomes one space, and each blank is a separate token, so runs of spaces keep
            // their width inside a line.
            tokens.push_back(" ");
        } else if (isWide(cp)) {
            flush();
            // Joining the mark to the token before it makes both move to the next line together.
            // After a space or at the start there is nothing to join, so it stands alone.
            if (isClosingPunct(cp) && !tokens.empty() && tokens.back() != " ") tokens.back() += ch;
            else tokens.push_back(ch);
        } else {
            word += ch;
        }
    }
    // The last word has no blank after it to push it out.
    flush();

    std::string line;
    // Spaces at the end are dropped so that centred and right-aligned lines are placed by their
    // visible text.
    auto pushLine = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        line.clear();
    };
    for (const std::string& tok : tokens) {
        // Spaces do not start a line, which also removes any indentation of the paragraph.
        if (tok == " " && line.empty()) continue;
        // The joined text is measured rather than the sum of its parts, so spacing between them
        // counts. A token on an empty line is accepted at any width, and the cut below deals with
        // it.
        if (line.empty() || textWidth(f, line + tok) <= maxWidth) {
            line += tok;
        } else {
            pushLine();
            if (tok == " ") continue;
            line = tok;
        }
        if (textWidth(f, line) > maxWidth) {
            // Only a lone token can overflow: cut it by character.
            const std::string whole = std::move(line);
            // A moved-from string has no guaranteed content, so it is cleared before it is filled
            // again.
            line.clear();
            for (size_t i = 0; i < whole.size();) {
                const size_t start = i;
                nextCodePoint(whole, i);
                const std::string ch = whole.substr(start, i - start);
                // The first character of a line is taken whatever its width, so a box narrower
                // than one character still makes progress, with one character per line. The last
                // piece stays in `line`, where the next token may join it.
                if (!line.empty() && textWidth(f, line + ch) > maxWidth) pushLine();
                line += ch;
            }
        }
    }
    // Runs even for an empty line, so an empty paragraph still takes up one line of height.
    pushLine();
}

// White text with the coverage in alpha; lines are merged by taking the
// larger coverage, so touching lines never cut each other.
void stampLine(SDL_Surface* dst, SDL_Surface* line, int x0, int y0) {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, which is why
    // alpha is at offset 3 below. The target must have the same format.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    SDL_LockSurface(dst);
    for (int y = 0; y < rgba->h; ++y) {
        const int dy = y0 + y;
        // Text larger than its box gets a negative start when centred or aligned to the far edge,
        // so what falls outside is cut here and in the column check below.
        if (dy < 0 || dy >= dst->h) continue;
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        auto* out = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dst->w) continue;
            uint8_t& a = out[dx * 4 + 3];
            // Touches alpha alone and leaves the colour of the target as it was. A coverage of 80
            // landing on 200 leaves 200.
            a = std::max(a, src[x * 4 + 3]);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

// ------------------------------------------------------------ Label

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }
Label::~Label() = default;

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                                     Size dimensions, TextHAlign h, TextVAlign v) {
    auto l = std::make_shared<Label>();
    l->text_ = text;
    l->fontName_ = fontName;
    // A size that is zero, negative or NaN falls back to 20. The fields are set directly, so the
    // text is rendered once rather than once per setter.
    l->fontSize_ = fontSize > 0.f ? fontSize : 20.f;
    l->dimensions_ = dimensions;
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->rebuild();
    return l;
}

// Labels that already have a texture keep it, and they pick up the new font at their next rebuild.
void Label::setDefaultFontFile(const std::string& path) {
    g_defaultFont = path;
    g_defaultFontSet = true;
}

const std::string& Label::defaultFontFile() {
    if (!g_defaultFontSet) {
        // The asset root may be set after the first label, so look again each time.
        const std::string packaged = FileUtils::instance().fullPath(kPackagedFont);
        g_defaultFont = packaged.empty() ? std::string(kSystemFont) : packaged;
    }
    return g_defaultFont;
}

void Label::setString(const std::string& text) {
    // Setting the same text again costs a comparison, not a new rendering, so callers may do it
    // each frame. The other setters follow the same rule.
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setFontSize(float size) {
    // Sizes of zero or less are ignored, and the current size stays.
    if (size <= 0.f || size == fontSize_) return;
    fontSize_ = size;
    rebuild();
}

void Label::setDimensions(Size d) {
    if (d == dimensions_) return;
    dimensions_ = d;
    rebuild();
}

void Label::setHorizontalAlignment(TextHAlign h) {
    if (h == hAlign_) return;
    hAlign_ = h;
    rebuild();
}

void Label::setVerticalAlignment(TextVAlign v) {
    if (v == vAlign_) return;
    vAlign_ = v;
    rebuild();
}

// Picks the font, splits the text into lines, measures them, sets the content size, and draws the
// lines onto one surface that becomes the texture. The old texture is dropped first, so a step
// that fails leaves the label blank rather than showing outdated text.
void Label::rebuild() {
    dirty_ = false;
    texture_.reset();
    // Bounded before the conversion (NaN goes to 0): a huge box would not fit in an int.
    constexpr float kMaxBox = 2048.f;
    // Rounded up, so 100.2 gives 101. Zero means that the text decides this dimension.
    const int boxW = static_cast<int>(std::ceil(std::min(std::max(0.f, dimensions_.width), kMaxBox)));
    const int boxH = static_cast<int>(std::ceil(std::min(std::max(0.f, dimensions_.height), kMaxBox)));
    TTF_Font* font = text_.empty() ? nullptr : fontFor(fontName_, fontSize_);
    if (!font) {
        // Without text or a font, the node still takes the size of its box, so anything placed by
        // that size stays put.
        setContentSize({static_cast<float>(boxW), static_cast<float>(boxH)});
        return;
    }

    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets a text that ends in a newline produce a last empty line: "a\n" gives "a" and "".
    while (start <= text_.size()) {
        size_t nl = text_.find('\n', start);
        if (nl == std::string::npos) nl = text_.size();
        std::string para = text_.substr(start, nl - start);
        // Text with CR LF line ends would otherwise carry the CR into the rendered line.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (boxW > 0) breakParagraph(font, para, boxW, lines);
        else lines.push_back(para);
        start = nl + 1;
    }

    const int skip = std::max(1, TTF_FontLineSkip(font));
    const int height = std::max(1, TTF_FontHeight(font));
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, textWidth(font, l));
    const int n = static_cast<int>(lines.size());
    // Lines are `skip` apart, but the last one needs just its own height: three lines with skip 24
    // and height 22 take 2 * 24 + 22 = 70.
    const int blockH = (n - 1) * skip + height;
    // At least 1, because a text made of blank lines measures zero.
    const int W = boxW > 0 ? boxW : std::max(1, widest);
    const int H = boxH > 0 ? boxH : blockH;
    setContentSize({static_cast<float>(W), static_cast<float>(H)});

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        logLine(std::string("text: cannot make a surface: ") + SDL_GetError());
        return;
    }
    // White with zero alpha: stampLine writes coverage alone, and white under the transparent
    // pixels keeps dark fringes away from the glyph edges when the texture is scaled.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    // A block taller than its box starts above it: with H 50 and blockH 70, Bottom gives -20 and
    // shows the end of the text, while the centred case gives -10 and cuts both ends equally.
    int y = vAlign_ == TextVAlign::Top ? 0 : vAlign_ == TextVAlign::Bottom ? H - blockH : (H - blockH) / 2;
    const SDL_Color white{255, 255, 255, 255};
    for (const auto& l : lines) {
        // SDL_ttf reports an error for text without width, so empty lines are not rendered, yet y
        // still moves down for them.
        if (!l.empty()) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, l.c_str(), white)) {
                const int x = hAlign_ == TextHAlign::Left ? 0 : hAlign_ == TextHAlign::Right ? W - s->w : (W - s->w) / 2;
                stampLine(canvas, s, x, y);
                SDL_FreeSurface(s);
            }
        }
        y += skip;
    }
    texture_ = Texture::fromSurface(canvas, "");
}

void Label::draw(Renderer& renderer, const Affine& world, float opacity) {
    if (dirty_) rebuild();
    if (!texture_) return;
    const Rect src{0.f, 0.f, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    const Size cs = getContentSize();
    // The texture is white and the colour is passed with each draw, so a change of colour needs no
    // rebuild.
    renderer.drawTexture(*texture_, src, false, Rect{0.f, 0.f, cs.width, cs.height}, world, getColor(), opacity);
}

void Label::dumpExtra(nlohmann::json& out) const {
    out["text"] = text_;
    out["fontSize"] = fontSize_;
}

// ------------------------------------------------------------ BMFont

namespace {

// One line of a font file, with its values kept as text until the parser knows which of them must
// be numbers.
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
};

// "tag key=value key="quoted value" ..." -> false when a quote is left open.
bool splitFntLine(const std::string& line, FntLine& out) {
    // `out` must come in empty, because the tag is appended to. For example, char id=65 letter="A
    // B" gives the tag "char" with id "65" and letter "A B". A key without "=" gets an empty
    // value, and a repeated key keeps its last one.
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
    while (true) {
        skipSpace();
        if (i >= line.size()) return true;
        std::string key;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            key += line[i++];
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                if (close == std::string::npos) return false;
                value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        }
        out.values[key] = value;
    }
}

bool toInt(const std::string& s, long& v) {
    if (s.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would look
    // like a failure here.
    errno = 0;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    // The whole string must be used up, so "12px" is refused.
    return errno == 0 && end == s.c_str() + s.size();
}

}  // namespace

std::shared_ptr<BMFont> parseBMFont(const std::string& text, const std::string& path) {
    // Logs the reason, with the line number where there is one, and returns null. Each error
    // leaves through here, so a caller gets a complete font or none.
    auto fail = [&](const std::string& why, int lineNo) -> std::shared_ptr<BMFont> {
        std::string at = path;
        if (lineNo > 0) at += ':' + std::to_string(lineNo);
        logLine("malformed bitmap font " + at + ": " + why);
        return nullptr;
    };
    auto font = std::make_shared<BMFont>();
    font->path = path;
    bool haveCommon = false;
    // -1 means that the file declares no page count, and the comparison after the loop is then
    // skipped.
    int declaredPages = -1;
    std::map<int, std::string> pages;

    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        const std::string raw = text.substr(start, nl - start);
        start = nl + 1;
        ++lineNo;
        FntLine line;
        if (!splitFntLine(raw, line)) return fail("unterminated quote", lineNo);
        if (line.tag.empty()) continue;

        // A missing optional key leaves v at its default. A key that is present but not a number
        // fails even when it is optional.
        auto num = [&](const char* key, bool required, long& v) -> bool {
            auto it = line.values.find(key);
            if (it == line.values.end()) return !required;
            return toInt(it->second, v);
        };
        if (line.tag == "common") {
            long lh = 0, base = 0, sw = 0, sh = 0, np = -1;
            if (!num("lineHeight", true, lh) || !num("base", false, base) || !num("scaleW", false, sw) ||
                !num("scaleH", false, sh) || !num("pages", false, np) || lh <= 0)
                return fail("bad common line", lineNo);
            font->lineHeight = static_cast<float>(lh);
            font->base = static_cast<float>(base);
            font->scaleW = static_cast<int>(sw);
            font->scaleH = static_cast<int>(sh);
            declaredPages = static_cast<int>(np);
            haveCommon = true;
        } else if (line.tag == "page") {
            long id = 0;
            auto file = line.values.find("file");
            // The limit on id also bounds the page list, which is sized by the highest id and so
            // has at most 256 entries.
            if (!num("id", true, id) || id < 0 || id > 255 || file == line.values.end() || file->second.empty())
                return fail("bad page line", lineNo);
            pages[static_cast<int>(id)] = file->second;
        } else if (line.tag == "char") {
            long id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, pg = 0;
            // Offsets and the advance may be negative, while positions, sizes and the page may
            // not. A width of zero is accepted, as a space may have no picture.
            if (!num("id", true, id) || !num("x", true, x) || !num("y", true, y) || !num("width", true, w) ||
                !num("height", true, h) || !num("xoffset", false, xo) || !num("yoffset", false, yo) ||
                !num("xadvance", true, xa) || !num("page", false, pg) || w < 0 || h < 0 || x < 0 || y < 0 || pg < 0)
                return fail("bad char line", lineNo);
            BMFontGlyph g;
            g.id = static_cast<int>(id);
            g.rect = Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
            g.xoffset = static_cast<float>(xo);
            g.yoffset = static_cast<float>(yo);
            g.xadvance = static_cast<float>(xa);
            g.page = static_cast<int>(pg);
            font->glyphs[g.id] = g;
        } else if (line.tag == "kerning") {
            long a = 0, b = 0, amount = 0;
            if (!num("first", true, a) || !num("second", true, b) || !num("amount", true, amount))
                return fail("bad kerning line", lineNo);
            font->kernings[{static_cast<int>(a), static_cast<int>(b)}] = static_cast<float>(amount);
        }
        // info, chars, kernings and unknown tags carry nothing we draw with.
    }
    // Checks that span several lines wait until here, because a char line may come before the page
    // it uses.
    if (!haveCommon) return fail("no common line", 0);
    if (pages.empty()) return fail("no page", 0);
    // The highest id counts, not the number of pages: ids 0 and 2 give three slots with slot 1
    // empty, while the declared count is compared with 2.
    const int pageCount = pages.rbegin()->first + 1;
    if (declaredPages >= 0 && declaredPages != static_cast<int>(pages.size()))
        return fail("common declares " + std::to_string(declaredPages) + " pages, found " +
                        std::to_string(pages.size()), 0);
    font->pages.assign(static_cast<size_t>(pageCount), std::string());
    for (const auto& [id, file] : pages) font->pages[static_cast<size_t>(id)] = file;
    for (const auto& [id, g] : font->glyphs) {
        // The range test must come first, as it guards the index in the second test. A glyph on an
        // empty slot is refused like one past the end.
        if (g.page >= pageCount || font->pages[static_cast<size_t>(g.page)].empty())
            return fail("char " + std::to_string(id) + " uses a missing page", 0);
    }
    if (font->glyphs.empty()) return fail("no chars", 0);
    return font;
}

LabelBMFont::LabelBMFont() { setAnchorPoint({0.5f, 0.5f}); }

namespace {

struct LoadedFont {
    std::shared_ptr<BMFont> font;
    std::vector<TexturePtr> pages;
};

const LoadedFont* loadFnt(const std::string& fntFile) {
    static auto* cache = new std::map<std::string, LoadedFont>();
    auto it = cache->find(fntFile);
    if (it != cache->end()) return it->second.font ? &it->second : nullptr;
    // The entry is made before loading, so a failure stays in the cache with a null font and later
    // calls return at once. Entries of a std::map do not move and none is erased, so the returned
    // pointer stays valid for the run.
    LoadedFont& lf = (*cache)[fntFile];
    FileUtils& files = FileUtils::instance();
    const std::string full = files.fullPath(fntFile);
    auto text = full.empty() ? std::nullopt : files.readFile(full);
    if (!text) {
        logMissingOnce("font", fntFile);
        return nullptr;
    }
    lf.font = parseBMFont(*text, full);
    if (!lf.font) return nullptr;
    for (const auto& page : lf.font->pages) {
        // A page is looked for beside the font name as it was given. If that finds nothing, the
        // folder of the resolved file is used, which covers a bare font name found in a sub-folder
        // of res/.
        std::string name = media::dirOf(fntFile) + page;
        if (files.fullPath(name).empty()) name = media::dirOf(full) + page;
        // Empty slots get a null texture so that page numbers keep matching their index.
        lf.pages.push_back(page.empty() ? nullptr : TextureCache::instance().get(name));
    }
    return &lf;
}

}  // namespace

std::shared_ptr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile, TextHAlign h) {
    auto l = std::make_shared<LabelBMFont>();
    l->text_ = text;
    l->fntFile_ = fntFile;
    l->align_ = h;
    // Without a font the label is still created. It has zero size and draws nothing, but it keeps
    // its text.
    if (const LoadedFont* lf = loadFnt(fntFile)) {
        l->font_ = lf->font;
        l->pages_ = lf->pages;
    }
    l->layout();
    return l;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::layout() {
    // Lines are first laid out from the left with y running down, as the font file measures it.
    // Alignment and the turn to upward y need the widest line and the total height, so they follow
    // in a second pass.
    quads_.clear();
    if (!font_) {
        setContentSize({0.f, 0.f});
        return;
    }
    struct Line {
        std::vector<Quad> quads;
        float width = 0.f;
    };
    std::vector<Line> lines(1);
    // -1 means there is no glyph before this one on the line. It is set again at each newline, so
    // kerning does not reach across lines.
    int prev = -1;
    for (size_t i = 0; i < text_.size();) {
        const uint32_t cp = nextCodePoint(text_, i);
        if (cp == '\n') {
            lines.emplace_back();
            prev = -1;
            continue;
        }
        auto it = font_->glyphs.find(static_cast<int>(cp));
        // `prev` is left alone here, so kerning applies between the glyphs that are really drawn
        // side by side.
        if (it == font_->glyphs.end()) continue;  // a glyph the font lacks is skipped
        const BMFontGlyph& g = it->second;
        Line& line = lines.back();
        if (prev >= 0) {
            auto k = font_->kernings.find({prev, g.id});
            // With an advance of 20 for the first glyph and a kerning of -2, the second starts at
            // 18.
            if (k != font_->kernings.end()) line.width += k->second;
        }
        // dst.y is relative to the line's top for now (y down); fixed below.
        line.quads.push_back(Quad{g.page, g.rect, Rect{line.width + g.xoffset, g.yoffset, g.rect.size.width,
                                                      g.rect.size.height}});
        // The advance moves the pen, while xoffset above shifts the picture alone.
        line.width += g.xadvance;
        prev = g.id;
    }
    float widest = 0.f;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    const float lh = font_->lineHeight;
    const float total = lh * static_cast<float>(lines.size());
    setContentSize({widest, total});
    for (size_t li = 0; li < lines.size(); ++li) {
        const float shift = align_ == TextHAlign::Left    ? 0.f
                            : align_ == TextHAlign::Right ? widest - lines[li].width
                                                          : (widest - lines[li].width) * 0.5f;
        // With two lines of height 30 the total is 60, so the tops are at 60 and 30. On the first
        // line, a glyph with yoffset 4 and height 20 has its top at 56 and its origin at y 36.
        const float top = total - lh * static_cast<float>(li);
        for (Quad q : lines[li].quads) {
            const float topOfGlyph = top - q.dst.origin.y;
            q.dst = Rect{q.dst.origin.x + shift, topOfGlyph - q.dst.size.height, q.dst.size.width, q.dst.size.height};
            quads_.push_back(q);
        }
    }
}

void LabelBMFont::draw(Renderer& renderer, const Affine& world, float opacity) {
    for (const Quad& q : quads_) {
        // Glyphs on a page whose picture is missing are skipped, and the rest of the text is still
        // drawn.
        if (q.page < 0 || static_cast<size_t>(q.page) >= pages_.size() || !pages_[static_cast<size_t>(q.page)])
            continue;
        renderer.drawTexture(*pages_[static_cast<size_t>(q.page)], q.src, false, q.dst, world, getColor(), opacity);
    }
}

void LabelBMFont::dumpExtra(nlohmann::json& out) const {
    out["text"] = text_;
    // Reports the name the label was created with, not the resolved path, so dumps do not depend
    // on where the assets are installed.
    out["font"] = fntFile_;
}

}  // namespace engine
