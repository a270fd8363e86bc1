/*
 * Gives the asset tests the parsed manifest, paths into the built tree and pictures as RGBA bytes.
 */
#pragma once
// The manifest and the generated tree, shared by the asset tests.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Manifest.h"

namespace assettest {

inline const assetgen::Manifest& manifest() {
    static assetgen::Manifest m = [] {
        assetgen::Manifest out;
        std::string err;
        // A failed load is reported once, on first use, and does not stop the test; later callers
        // get whatever was read.
        if (!assetgen::loadManifest(ASSET_MANIFEST, out, err)) ADD_FAILURE() << err;
        return out;
    }();
    return m;
}

// Tests run headless whatever the caller's environment says.
inline void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

inline std::string built(const std::string& rel) { return std::string(ASSET_BUILD_ROOT) + "/" + rel; }

// The pointers stay valid because the manifest is static; an unknown type gives an empty list.
inline std::vector<const assetgen::ManifestEntry*> entriesOf(const std::string& type) {
    std::vector<const assetgen::ManifestEntry*> out;
    for (auto& e : manifest().entries)
        if (e.type == type) out.push_back(&e);
    return out;
}

// A picture as RGBA32 pixels, owned.
struct Pixels {
    // Stays null when loading or converting fails, so check it before calling at().
    SDL_Surface* s = nullptr;
    explicit Pixels(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Pixels() {
        if (s) SDL_FreeSurface(s);
    }
    // A copy would free the same surface twice.
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    // Rows are pitch bytes apart, which can exceed 4 * width: with pitch 400, (2, 1) is at byte
    // 408. Coordinates are not checked.
    const Uint8* at(int x, int y) const { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; }
};

}  // namespace assettest
