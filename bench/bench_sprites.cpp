// One whole offscreen frame (480 x 800) of 300 sprites from one sheet: the
// cost of drawing a full board of bubbles headless.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

constexpr int kCell = 40;   // frame size in the sheet
constexpr int kFrames = 8;  // one row of frames

// Writes a sheet of kFrames round, coloured frames plus its frame list, and
// returns the list's path.
std::string makeSheet(const std::filesystem::path& dir) {
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, which the
    // byte writes to p[0] through p[3] rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCell * kFrames, kCell, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_LockSurface(s);
    for (int f = 0; f < kFrames; ++f) {
        for (int y = 0; y < kCell; ++y) {
            // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond its visible
            // pixels.
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < kCell; ++x) {
                // The half pixel measures from pixel centres, so x = 0 gives -19.5 and x = 39
                // gives 19.5 and the disc is symmetric in its cell.
                const float dx = x - kCell / 2 + 0.5f, dy = y - kCell / 2 + 0.5f;
                const bool inside = dx * dx + dy * dy < (kCell / 2) * (kCell / 2);
                uint8_t* p = row + (f * kCell + x) * 4;
                // The colour ramps stay within a byte: the last frame, f = 7, gets red 215, green
                // 60 and blue 160.
                p[0] = static_cast<uint8_t>(40 + f * 25);
                p[1] = static_cast<uint8_t>(200 - f * 20);
                p[2] = static_cast<uint8_t>(120 + (f % 3) * 40);
                p[3] = inside ? 255 : 0;
            }
        }
    }
    SDL_UnlockSurface(s);
    IMG_SavePNG(s, (dir / "bench_sheet.png").c_str());
    SDL_FreeSurface(s);

    std::ofstream plist(dir / "bench_sheet.plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (int f = 0; f < kFrames; ++f) {
        plist << "<key>bench_" << f << ".png</key><dict><key>frame</key><string>{{" << f * kCell << ",0},{" << kCell
              << "," << kCell << "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
              << "<key>sourceSize</key><string>{" << kCell << "," << kCell << "}</string></dict>\n";
    }
    plist << "</dict><key>metadata</key><dict><key>textureFileName</key><string>bench_sheet.png</string></dict>"
             "</dict></plist>\n";
    // The stream closes as the function returns, so the whole list is on disk before the caller
    // opens it.
    return (dir / "bench_sheet.plist").string();
}

void BM_Draw300SpritesOffscreen(benchmark::State& state) {
    // The process id keeps two runs at the same time from writing into, or deleting, each other's
    // sheet.
    const auto dir = std::filesystem::temp_directory_path() / ("bubblesea_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto renderer = engine::Renderer::createOffscreen(480, 800);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::setCurrentRenderer(renderer.get());
    if (engine::SpriteFrameCache::instance().addSpriteFramesWithFile(makeSheet(dir)) != kFrames) {
        state.SkipWithError("sheet did not load");
        return;
    }
    auto root = engine::Node::create();
    for (int i = 0; i < 300; ++i) {
        auto s = engine::Sprite::createWithSpriteFrameName("bench_" + std::to_string(i % kFrames) + ".png");
        // Rows of 12 like a board, the odd rows shifted by half a bubble.
        const int row = i / 12, col = i % 12;
        // The 25 rows of 12 fit the 480 x 800 target: the last column of an odd row is centred at
        // x = 20 + 418 + 19 = 457, and the last row at y = 780 - 24 * 31 = 36.
        s->setPosition(20.f + col * 38.f + (row % 2) * 19.f, 780.f - row * 31.f);
        root->addChild(s);
    }
    for (auto _ : state) {
        renderer->beginFrame();
        root->visit(*renderer, engine::Affine{}, 1.f);
        renderer->endFrame();
    }
    // An item is one sprite, so the reported rate is sprites per second rather than frames.
    state.SetItemsProcessed(state.iterations() * 300);
    // The global pointer is cleared first because the renderer is a local that dies at the end of
    // this function. The nodes and the cached frames are let go while it still exists.
    engine::setCurrentRenderer(nullptr);
    root.reset();
    engine::SpriteFrameCache::instance().clear();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_Draw300SpritesOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
