/*
 * Takes a test from made-up input to checked pixels. One-colour PNG files are written for the
 * engine to load, a node tree is drawn through the Renderer and saved, and the saved file is read
 * back so that single pixels can be compared with a tolerance. SDL surfaces are owned here by
 * hand, so each path that creates one also frees it.
 */
#pragma once
// Helpers shared by the media tests: an offscreen renderer, pictures made on
// the fly, and reading a saved frame back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace mediatest {

inline std::string dataPath(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }

// The process id in the name keeps test programs that run side by side from overwriting each
// other's files. Calls within one process share the directory, so file names must differ between
// tests; an existing directory is no error.
inline std::filesystem::path scratchDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("bubblesea_media_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(dir);
    return dir;
}

// Equality is exact and includes alpha, unlike near below, which allows a tolerance and leaves
// alpha out.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// A picture file of one colour.
inline std::string writeSolidPng(const std::filesystem::path& dir, const std::string& name, int w, int h, Rgba c) {
    // RGBA32 means the bytes lie in the order r, g, b, a on any machine, whatever its endianness.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    const std::string path = (dir / name).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// A picture read back as RGBA.
class Image {
public:
    // If the load or the conversion fails, surface_ stays null: ok() is then false, the sizes are
    // 0 and at() returns zeros. The loaded surface is freed once converted, so the object owns
    // just the converted one.
    explicit Image(const std::string& path) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Image() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    // A copy would hold the same pointer and free the surface twice.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgba at(int x, int y) const {
        // A point outside the picture gives the zero colour, with alpha 0, instead of reading past
        // the pixels.
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
        // Rows are pitch bytes apart, which may be more than 4 times the width. With a pitch of
        // 32, pixel (2, 1) starts at byte 32 + 8 = 40.
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// The colour channels are near the expected ones.
inline ::testing::AssertionResult near(Rgba a, Rgba b, int tol = 8) {
    // The channels are promoted to int before subtracting, so a smaller a.r gives a negative
    // number and does not wrap. A difference equal to tol still passes: 247 against 255 is near at
    // 8, 246 is not.
    if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ") vs ("
                                         << int(b.r) << "," << int(b.g) << "," << int(b.b) << ")";
}

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};

// Draws root into r as one whole frame and returns the saved file's path.
inline std::string renderToPng(engine::Renderer& r, engine::Node& root, const std::filesystem::path& file) {
    // The visit must lie between beginFrame and endFrame, and the picture is saved after the frame
    // is closed.
    r.beginFrame();
    root.visit(r, engine::Affine{}, 1.f);
    r.endFrame();
    r.savePng(file.string());
    return file.string();
}

inline size_t missingCount(const std::string& kind, const std::string& name) {
    const auto& all = engine::missingAssets();
    // Kind and name must both match exactly. Repeats are counted, so a test can tell an asset
    // reported once from one reported several times.
    return static_cast<size_t>(std::count(all.begin(), all.end(), std::make_pair(kind, name)));
}

}  // namespace mediatest
