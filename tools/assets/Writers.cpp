/*
 * Packs pictures into one sheet and writes the text descriptions that go with it, for sprite
 * frames, bitmap fonts and particle bursts. The packer stores positions in the frame list it is
 * given, and both the plist writer and the font writer read them back, so packing has to come
 * first. The font writer runs the whole chain itself: decode the characters, draw a glyph for
 * each, pack, save the page, then write the descriptor. The plist functions only build strings,
 * and writeTextFile puts text on disk through a temporary file.
 */
#include "Writers.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Art.h"

namespace assetgen {

// Frames hold borrowed pointers, so the canvases must outlive this call. Padding goes to the right
// and bottom of each frame. For 10x10 and 20x5 with pad 2, the area is 144 + 154 = 298, which
// suggests a width of 19, but the widest frame needs 22. The taller one lands at 0,0, the other no
// longer fits beside it and goes to 0,12, so the sheet is 22x19. An empty list gives 1x1.
void shelfPack(std::vector<PackedFrame>& frames, int& sheetW, int& sheetH, int pad) {
    long area = 0;
    int widest = 1;
    for (auto& f : frames) {
        area += static_cast<long>(f.picture->width() + pad) * (f.picture->height() + pad);
        widest = std::max(widest, f.picture->width() + pad);
    }
    // The extra 10 % allows for gaps at row ends. Taking at least the widest frame guarantees that
    // every frame fits a row of its own.
    sheetW = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.1)));
    // Sort pointers, not the frames: writeBitmapFont matches frames to its glyphs by index, so the
    // caller's order must survive. The stable sort keeps frames of equal height in input order,
    // which makes the layout repeatable.
    std::vector<PackedFrame*> order;
    for (auto& f : frames) order.push_back(&f);
    std::stable_sort(order.begin(), order.end(),
                     [](const PackedFrame* a, const PackedFrame* b) { return a->picture->height() > b->picture->height(); });
    int x = 0, y = 0, rowH = 0;
    for (auto* f : order) {
        int fw = f->picture->width() + pad, fh = f->picture->height() + pad;
        if (x + fw > sheetW) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        f->x = x;
        f->y = y;
        x += fw;
        rowH = std::max(rowH, fh);
    }
    sheetH = std::max(1, y + rowH);
}

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again.
static std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char ch : s) {
        if (ch == '&') o += "&amp;";
        else if (ch == '<') o += "&lt;";
        else if (ch == '>') o += "&gt;";
        else if (ch == '"') o += "&quot;";
        else o += ch;
    }
    return o;
}

// Sizes are written without the packing padding. Frame names become dictionary keys, so they
// should be unique within a sheet.
std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& texture) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n";
    for (auto& f : frames) {
        int w = f.picture->width(), h = f.picture->height();
        o << "<key>" << xmlEscape(f.name) << "</key><dict>"
          << "<key>frame</key><string>{{" << f.x << "," << f.y << "},{" << w << "," << h << "}}</string>"
          << "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
          << "<key>sourceSize</key><string>{" << w << "," << h << "}</string></dict>\n";
    }
    o << "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>"
      << xmlEscape(texture) << "</string></dict>\n</dict></plist>\n";
    return o.str();
}

bool writeTextFile(const std::string& path, const std::string& content, std::string& error) {
    std::error_code ec;
    // The result is not checked here: if the directory is missing, opening the temporary file
    // fails and reports it. The rename below sets ec afresh.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary);
        f << content;
        if (!f) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot rename " + tmp + ": " + ec.message();
        return false;
    }
    return true;
}

// The lead byte gives the sequence length. Stray continuation bytes and sequences cut off by the
// end of the string are skipped one byte at a time, so decoding resumes at the next lead byte.
std::vector<unsigned> utf8Codepoints(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;  // skip a broken byte
            continue;
        }
        // Keep the payload bits of the lead byte, then append six per continuation byte. E2 82 AC
        // has length 3 and mask 0x0F: 2, then 130, then 8364, which is U+20AC.
        unsigned cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The inverse of utf8Codepoints for one character: U+00E9 becomes C3 A9.
static std::string utf8Encode(unsigned cp) {
    std::string s;
    if (cp < 0x80) s += static_cast<char>(cp);
    else if (cp < 0x800) s += static_cast<char>(0xC0 | (cp >> 6)), s += static_cast<char>(0x80 | (cp & 0x3F));
    else if (cp < 0x10000)
        s += static_cast<char>(0xE0 | (cp >> 12)), s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), s += static_cast<char>(0x80 | (cp & 0x3F));
    else
        s += static_cast<char>(0xF0 | (cp >> 18)), s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

bool writeBitmapFont(const std::string& path, int size, const std::string& style, const std::string& chars, std::string& error) {
    std::vector<unsigned> cps = utf8Codepoints(chars);
    // The set drops repeated characters and sorts the rest, so glyph order does not depend on how
    // chars was written. The space is added even when chars lacks it.
    std::set<unsigned> uniq(cps.begin(), cps.end());
    uniq.insert(' ');
    // These colours serve any style other than the two tested below.
    RGBA top = rgb(255, 250, 190), bottom = rgb(255, 160, 20), edge = rgb(110, 50, 10);
    if (style == "star") top = rgb(255, 255, 255), bottom = rgb(255, 230, 90), edge = rgb(150, 70, 0);
    if (style == "white") top = rgb(255, 255, 255), bottom = rgb(200, 225, 255), edge = rgb(20, 50, 120);
    int outline = std::max(1, size / 12);
    FontMetrics fm = fontMetrics(size, true);
    // All cells share one height with room for the outline above and below, which is why yoffset
    // can be 0 for each glyph.
    int cellH = fm.height + outline * 2;
    std::vector<Canvas> glyphs;
    std::vector<unsigned> ids;
    std::vector<int> advances;
    for (unsigned cp : uniq) {
        // A space has no ink, so it is measured as empty text and gets a blank cell as wide as its
        // advance.
        TextMask m = renderText(cp == ' ' ? std::string("") : utf8Encode(cp), size, true);
        int adv = glyphAdvance(cp, size, true);
        int gw = std::max(1, (m.w > 0 ? m.w : adv) + outline * 2);
        Canvas g(gw, cellH);
        if (m.w > 0)
            text(g, utf8Encode(cp), gw / 2.f, cellH / 2.f, 1e6f, static_cast<float>(size) * 1.25f,
                 linear({0, cellH * 0.2f}, top, {0, cellH * 0.85f}, bottom), edge, static_cast<float>(outline));
        glyphs.push_back(std::move(g));
        ids.push_back(cp);
        // The cell grew by two outlines but the pen moves by only one more, so the outlines of
        // neighbouring letters may overlap.
        advances.push_back(adv + outline);
    }
    std::vector<PackedFrame> frames;
    // Take addresses only now that glyphs is complete; a later push_back could move the canvases
    // and leave the pointers dangling.
    for (size_t i = 0; i < glyphs.size(); ++i) frames.push_back({std::to_string(i), &glyphs[i]});
    int sw = 0, sh = 0;
    shelfPack(frames, sw, sh, 2);
    Canvas page(sw, sh);
    for (auto& f : frames) page.draw(*f.picture, f.x, f.y);
    std::filesystem::path p(path);
    std::string pageName = p.stem().string() + ".png";
    // The page goes first, so a failure here leaves the descriptor unwritten. It is named after
    // the descriptor's stem: gold.fnt gets gold.png.
    if (!savePicture(page, (p.parent_path() / pageName).string(), error)) return false;
    std::ostringstream o;
    o << "info face=\"BradBunR\" size=" << size << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    o << "common lineHeight=" << cellH << " base=" << fm.ascent + outline << " scaleW=" << sw << " scaleH=" << sh
      << " pages=1 packed=0\n";
    o << "page id=0 file=\"" << pageName << "\"\n";
    o << "chars count=" << ids.size() << "\n";
    for (size_t i = 0; i < ids.size(); ++i) {
        const PackedFrame& f = frames[i];
        o << "char id=" << ids[i] << " x=" << f.x << " y=" << f.y << " width=" << glyphs[i].width() << " height=" << glyphs[i].height()
          << " xoffset=0 yoffset=0 xadvance=" << advances[i] << " page=0 chnl=15\n";
    }
    return writeTextFile(path, o.str(), error);
}

// Codes 1 to 8 take their base colour, 33 and all others a fixed one. Code 79 also moves slower,
// has gravity of the opposite sign and blends additively.
std::string particlePlist(int code, const std::string& texture, int sizePx) {
    RGBA c = code >= 1 && code <= 8 ? baseColour(code) : code == 33 ? rgb(200, 240, 255) : rgb(255, 140, 40);
    std::ostringstream o;
    auto key = [&](const char* k, double v) { o << "<key>" << k << "</key><real>" << v << "</real>\n"; };
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    key("maxParticles", 40);
    key("duration", 0.15);
    // 260 per second over 0.15 seconds is 39 particles, just within the maximum of 40.
    key("emissionRate", 260);
    key("particleLifespan", 0.55);
    key("particleLifespanVariance", 0.2);
    key("angle", 90);
    // A spread of 180 either side of the angle covers the full circle.
    key("angleVariance", 180);
    key("speed", code == 79 ? 90 : 160);
    key("speedVariance", 60);
    key("gravityx", 0);
    key("gravityy", code == 79 ? 120 : -260);
    key("sourcePositionVariancex", 10);
    key("sourcePositionVariancey", 10);
    key("startParticleSize", sizePx);
    key("startParticleSizeVariance", sizePx / 3.0);
    key("finishParticleSize", sizePx / 5.0);
    key("startColorRed", c.r);
    key("startColorGreen", c.g);
    key("startColorBlue", c.b);
    key("startColorAlpha", 1.0);
    // Particles fade towards a lighter tint while turning transparent; the cap keeps a component
    // such as 0.9 + 0.3 at 1.
    key("finishColorRed", std::min(1.f, c.r + 0.3f));
    key("finishColorGreen", std::min(1.f, c.g + 0.3f));
    key("finishColorBlue", std::min(1.f, c.b + 0.3f));
    key("finishColorAlpha", 0.0);
    key("rotationStart", 0);
    key("rotationEnd", 180);
    key("blendAdditive", code == 79 ? 1 : 0);
    o << "<key>textureFileName</key><string>" << texture << "</string>\n</dict></plist>\n";
    return o.str();
}

}  // namespace assetgen
