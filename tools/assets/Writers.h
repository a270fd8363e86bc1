#pragma once
// Writers of the packaged formats: sprite sheets (frame list + picture),
// bitmap fonts (text descriptor + page), particle descriptions.
#include <string>
#include <vector>

#include "Manifest.h"
#include "Raster.h"

namespace assetgen {

struct PackedFrame {
    std::string name;
    const Canvas* picture = nullptr;
    int x = 0, y = 0;
};

// Shelf packing: tallest first, rows of a width near the square root of the
// total area. Returns the sheet size.
void shelfPack(std::vector<PackedFrame>& frames, int& sheetW, int& sheetH, int padding = 2);

std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& textureFile);

// Writes path (a .fnt) and its page png beside it. style: gold, star, white.
bool writeBitmapFont(const std::string& path, int pixelSize, const std::string& style, const std::string& chars,
                     std::string& error);

// A burst in the colour of bubble code `code`, textured with `texture` (a
// file name beside the description).
std::string particlePlist(int code, const std::string& texture, int sizePx);

bool writeTextFile(const std::string& path, const std::string& content, std::string& error);
std::vector<unsigned> utf8Codepoints(const std::string& s);

}  // namespace assetgen
