// Writes one review picture per res/ folder: every picture and sheet frame of
// the manifest, read back from the generated files, on a checkerboard with
// its name under it.
//   contact_sheet <manifest.txt> <build dir with res/> <out dir>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "Manifest.h"
#include "Raster.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// One cell of a review page: the picture at its full size, shrunk only when drawn, and the name
// printed under it. The 1x1 canvas is a placeholder until a loaded file or a cropped frame takes
// its place.
struct Item {
    std::string label;
    Canvas picture{1, 1};
};

// Finds frames by text match, not by parsing the XML, so the list must have exactly this layout
// with no spaces between tags; a change in how main.cpp's sheetPlist writes it must be matched
// here. A frame given as {{2,4},{30,40}} is stored as x 2, y 4, width 30, height 40. A file that
// can't be opened gives an empty map, and main then counts each frame looked up in it as missing.
std::map<std::string, std::array<int, 4>> readFrames(const std::string& plistPath) {
    std::ifstream f(plistPath);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string s = ss.str();
    std::map<std::string, std::array<int, 4>> out;
    std::regex re(R"(<key>([^<]+)</key><dict><key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    for (std::sregex_iterator it(s.begin(), s.end(), re), end; it != end; ++it)
        out[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])};
    return out;
}

// The result is w by h even where the rectangle runs past the right or bottom edge of src; pixels
// out there are not copied. Only those two edges are checked: x and y come from readFrames, whose
// pattern matches digits without a sign.
Canvas crop(const Canvas& src, int x, int y, int w, int h) {
    Canvas c(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i < src.width() && y + j < src.height()) c.at(i, j) = src.at(x + i, y + j);
    return c;
}

void writeSheet(const std::string& folder, const std::vector<Item>& items, const std::string& outDir) {
    // At least one column, so the divisions by cols below hold for an empty list too, and at most
    // ten.
    const int cell = 150, labelH = 30, cols = std::min<int>(10, std::max<size_t>(1, items.size()));
    // Rounds up: 23 items in 10 columns give (23 + 9) / 10 = 3 rows, and so a page of 1500 by 580
    // with the 40 pixel title strip.
    int rows = static_cast<int>((items.size() + cols - 1) / cols);
    Canvas c(cols * cell, rows * (cell + labelH) + 40);
    // A distance that is negative everywhere counts as inside the shape, so this paints the whole
    // page.
    c.fillSdf(0, 0, c.width(), c.height(), [](float, float) { return -10.f; }, solid(rgb(245, 245, 250)));
    text(c, "res/" + folder + "/  (" + std::to_string(items.size()) + ")", c.width() / 2.f, 20, c.width() - 20, 26, solid(rgb(20, 20, 40)),
         rgb(255, 255, 255), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        // Item 12 of a ten-column page lands in column 2, row 1: cx 300, cy 40 + 180 = 220.
        int cx = static_cast<int>(i % cols) * cell, cy = 40 + static_cast<int>(i / cols) * (cell + labelH);
        for (int y = 0; y < cell - 6; y += 10)
            for (int x = 0; x < cell - 6; x += 10)
                if (((x + y) / 10) % 2)
                    roundRect(c, cx + 3 + x, cy + 3 + y, std::min(10, cell - 6 - x), std::min(10, cell - 6 - y), 0, solid(rgb(210, 210, 220)));
        const Canvas& p = items[i].picture;
        // The 1 keeps small pictures at their real size; larger ones shrink to leave 5 pixels on
        // each side. A 300x100 picture gets k = 140 / 300, about 0.47, and is drawn about 140 by
        // 47.
        float k = std::min({1.f, (cell - 10.f) / p.width(), (cell - 10.f) / p.height()});
        float w = p.width() * k, h = p.height() * k;
        c.drawScaled(p, cx + (cell - w) / 2, cy + (cell - h) / 2, w, h);
        // Gives the picture's own size, not the shrunken one on the page.
        std::string label = items[i].label + " " + std::to_string(p.width()) + "x" + std::to_string(p.height());
        text(c, label, cx + cell / 2.f, cy + cell + labelH / 2.f - 4, cell - 4, 16, solid(rgb(20, 20, 40)), rgb(255, 255, 255), 0);
    }
    std::string err;
    std::string name = folder;
    // Group names can hold slashes, which would otherwise point into subfolders that nobody
    // creates: "a/b" is saved as a_b.png.
    std::replace(name.begin(), name.end(), '/', '_');
    if (!savePicture(c, (fs::path(outDir) / (name + ".png")).string(), err)) std::fprintf(stderr, "%s\n", err.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <manifest.txt> <build dir> <out dir>\n", argv[0]);
        return 2;
    }
    Manifest m;
    std::string err;
    if (!loadManifest(argv[1], m, err)) {
        std::fprintf(stderr, "%s", err.c_str());
        return 1;
    }
    SDL_SetMainReady();
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!textInit("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    fs::path root = argv[2];
    std::map<std::string, std::vector<Item>> byFolder;
    std::map<std::string, Canvas> sheetPages;
    std::map<std::string, std::map<std::string, std::array<int, 4>>> sheetRects;
    int missing = 0;
    for (auto& e : m.entries) {
        std::string folder = fs::path(e.path).parent_path().string().substr(4);  // drop "res/"
        if (e.type == "pic") {
            Item it{fs::path(e.path).filename().string()};
            if (!loadPicture((root / e.path).string(), it.picture, err)) {
                std::fprintf(stderr, "%s\n", err.c_str());
                ++missing;
                continue;
            }
            byFolder[folder].push_back(std::move(it));
        } else if (e.type == "frame") {
            // Page and list are read once, at the sheet's first frame, and kept under the list's
            // path. The page is stored even if loading failed, so the message is printed once and
            // the at() below still finds an entry.
            if (!sheetPages.count(e.path)) {
                Canvas page(1, 1);
                fs::path png = fs::path(e.path).replace_extension(".png");
                if (!loadPicture((root / png).string(), page, err)) std::fprintf(stderr, "%s\n", err.c_str());
                sheetPages.emplace(e.path, std::move(page));
                sheetRects[e.path] = readFrames((root / e.path).string());
            }
            auto& rects = sheetRects[e.path];
            auto r = rects.find(e.name);
            if (r == rects.end()) {
                std::fprintf(stderr, "frame %s missing from %s\n", e.name.c_str(), e.path.c_str());
                ++missing;
                continue;
            }
            // Each sheet gets a page of its own, named after its folder and list file.
            std::string group = folder + "/" + fs::path(e.path).stem().string();
            if (folder == "tx") group = "tx";  // the many small animation sheets share one page
            byFolder[group].push_back({e.name, crop(sheetPages.at(e.path), r->second[0], r->second[1], r->second[2], r->second[3])});
        }
    }
    fs::create_directories(argv[3]);
    for (auto& [folder, items] : byFolder) writeSheet(folder, items, argv[3]);
    std::printf("contact sheets: %zu pages in %s\n", byFolder.size(), argv[3]);
    // Missing pictures fail the run only here, after the pages that could be made are written.
    return missing ? 1 : 0;
}
