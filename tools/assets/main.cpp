// Writes every packaged asset listed in the manifest into <out>/res.
//   bubblesea_assetgen <manifest.txt> <out dir> [--stamp <file>] [--font <ttf>]
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "Art.h"
#include "Manifest.h"
#include "Writers.h"
#include "audio/Synth.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Guards g_errors while workers run. The main thread reads the list without the lock, which holds
// only because it does so before parallelFor starts its threads or after they have been joined.
std::mutex g_errMutex;
std::vector<std::string> g_errors;

// Records the problem and returns, so the other jobs go on and one run can report many errors.
// Callable from any worker.
void fail(const ManifestEntry& e, const std::string& why) {
    std::lock_guard<std::mutex> lock(g_errMutex);
    g_errors.push_back("manifest line " + std::to_string(e.line) + " (" + e.path + (e.name.empty() ? "" : ":" + e.name) + "): " + why);
}

// Runs body once for each index below n, in no fixed order, and returns when all are done, so a
// later phase can read what an earlier one made. Body must not let an exception out: on a worker
// thread that would end the whole program.
template <typename F>
void parallelFor(size_t n, F&& body) {
    // hardware_concurrency may return 0 when the count is unknown; one worker is then used.
    unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < workers; ++t)
        pool.emplace_back([&] {
            // fetch_add hands each index to one worker only. With n = 3 and two workers, 0, 1 and
            // 2 are worked on, and the values 3 and 4 end the two loops.
            for (size_t i; (i = next.fetch_add(1)) < n;) body(i);
        });
    for (auto& th : pool) th.join();
}

bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(to).parent_path(), ec);
    // Replaces the ec of the line above, so a folder that could not be made shows up as a failed
    // copy.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) error = "cannot copy " + from + ": " + ec.message();
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <manifest.txt> <out dir> [--stamp <file>] [--font <ttf>]\n", argv[0]);
        return 2;
    }
    std::string manifestPath = argv[1], outDir = argv[2], stamp, font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // Options come in pairs of name and value; a last name without a value is not read.
    for (int i = 3; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        if (k == "--stamp") stamp = argv[i + 1];
        else if (k == "--font") font = argv[i + 1];
    }
    auto t0 = std::chrono::steady_clock::now();
    // A stamp from an earlier run must not outlive a failed one.
    if (!stamp.empty()) {
        std::error_code ec;
        fs::remove(stamp, ec);
    }
    Manifest m;
    std::string err;
    if (!loadManifest(manifestPath, m, err)) {
        std::fprintf(stderr, "%s", err.c_str());
        return 1;
    }
    SDL_SetMainReady();
    if (SDL_Init(0) != 0 || !textInit(font, err)) {
        std::fprintf(stderr, "init failed: %s %s\n", SDL_GetError(), err.c_str());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Turns a manifest path into one below the output folder.
    auto out = [&](const std::string& rel) { return (fs::path(outDir) / rel).string(); };

    // Sheets and bitmap fonts also write a picture beside their list; no two
    // entries may write the same file, or one would silently replace the other.
    {
        std::map<std::string, const ManifestEntry*> writers;
        auto claim = [&](const std::string& file, const ManifestEntry& e) {
            // emplace keeps the first claimant. Frames of one sheet all claim the same list and
            // picture, so entries with equal paths are let through; a clash is, say, a frame of
            // a.plist and a separate picture a.png.
            auto [it, fresh] = writers.emplace(file, &e);
            if (!fresh && it->second->path != e.path)
                fail(e, file + " is written twice (also by manifest line " + std::to_string(it->second->line) + ")");
        };
        for (auto& e : m.entries) {
            // An animation writes nothing; its path names the sheet it takes frames from.
            if (e.type == "anim") continue;
            claim(e.path, e);
            if (e.type == "frame" || e.type == "bmfont") claim(fs::path(e.path).replace_extension(".png").string(), e);
        }
        if (!g_errors.empty()) {
            for (auto& s : g_errors) std::fprintf(stderr, "%s\n", s.c_str());
            return 1;
        }
    }

    // Phase 1: pictures, frames (kept in memory), fonts, particles, copies, sounds.
    std::vector<const ManifestEntry*> jobs;
    for (auto& e : m.entries)
        if (e.type != "anim") jobs.push_back(&e);
    std::map<const ManifestEntry*, Canvas> framePictures;
    // Every slot is made before the threads start. Workers then only look up their own entry and
    // fill it, and the map itself never changes under them, so no lock is needed.
    for (auto* e : jobs)
        if (e->type == "frame") framePictures.emplace(e, Canvas(1, 1));
    parallelFor(jobs.size(), [&](size_t i) {
        const ManifestEntry& e = *jobs[i];
        std::string why;
        if (e.type == "pic" || e.type == "frame") {
            Canvas c(1, 1);
            // A failed frame keeps its 1x1 placeholder, so phase 2 can still pack the sheet; the
            // recorded error fails the run at the end.
            if (!drawRecipe(e.recipe, e.w, e.h, c, why)) return fail(e, why);
            if (e.type == "frame") framePictures.at(&e) = std::move(c);
            else if (!savePicture(c, out(e.path), why)) fail(e, why);
        } else if (e.type == "bmfont") {
            if (e.recipe.size() < 2) return fail(e, "bmfont needs a style and its characters");
            if (!writeBitmapFont(out(e.path), e.w, e.recipe[0], joinRecipe(e.recipe, 1), why)) fail(e, why);
        } else if (e.type == "particle") {
            int code = 0;
            try {
                // A recipe without a second word passes an empty string, which stoi rejects by
                // throwing, so it ends in the same message as a word that is no number.
                code = std::stoi(e.recipe.size() > 1 ? e.recipe[1] : "");
            } catch (...) {
                return fail(e, "particle recipe is 'burst <colour code> <texture>'");
            }
            // At least two words are certain by now, so recipe[0] exists.
            if (e.recipe[0] != "burst" || e.recipe.size() < 3) return fail(e, "particle recipe is 'burst <colour code> <texture>'");
            if (!writeTextFile(out(e.path), particlePlist(code, e.recipe[2], e.w), why)) fail(e, why);
        } else if (e.type == "copy") {
            if (!copyFile(e.recipe[0], out(e.path), why)) fail(e, why);
        } else if (e.type == "sound" || e.type == "music") {
            std::error_code ec;
            fs::create_directories(fs::path(out(e.path)).parent_path(), ec);
            if (!synthesize(e.type, joinRecipe(e.recipe), e.seconds, out(e.path), why)) fail(e, why);
        }
    });

    // Phase 2: sheets from their frames; animations checked against them.
    std::vector<std::string> sheets = m.sheets();
    parallelFor(sheets.size(), [&](size_t i) {
        const std::string& sheet = sheets[i];
        std::vector<PackedFrame> frames;
        // Stores pointers, not copies: framePictures must outlive the packing and keep its entries
        // in place.
        for (auto* e : m.framesOf(sheet)) frames.push_back({e->name, &framePictures.at(e)});
        int w = 0, h = 0;
        // Has to come before the page is made: the page size and each frame's x and y are read
        // from its results.
        shelfPack(frames, w, h);
        Canvas page(w, h);
        for (auto& f : frames) page.draw(*f.picture, f.x, f.y);
        fs::path png = fs::path(sheet).replace_extension(".png");
        std::string why;
        // A sheet has no manifest entry of its own, so its errors are reported against its first
        // frame.
        const ManifestEntry& first = *m.framesOf(sheet).front();
        if (!savePicture(page, out(png.string()), why)) return fail(first, why);
        // The list names its picture by file name alone, so the two must stay in the same folder.
        if (!writeTextFile(out(sheet), sheetPlist(frames, png.filename().string()), why)) fail(first, why);
    });
    std::map<std::string, std::set<std::string>> sheetFrames;
    for (auto& e : m.entries)
        if (e.type == "frame") sheetFrames[e.path].insert(e.name);
    for (auto& e : m.entries)
        if (e.type == "anim")
            for (auto& f : e.recipe)
                if (!sheetFrames[e.path].count(f)) fail(e, "frame " + f + " is not in " + e.path);

    // Covers both phases and the animation check. Files already written stay in the output folder.
    if (!g_errors.empty()) {
        for (auto& s : g_errors) std::fprintf(stderr, "%s\n", s.c_str());
        return 1;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("bubblesea assets: %zu entries, %zu sheets in %.1f s\n", m.entries.size(), sheets.size(), secs);
    // Written last, so a new stamp means that no error was recorded.
    if (!stamp.empty()) {
        std::string why;
        if (!writeTextFile(stamp, "ok\n", why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
    }
    IMG_Quit();
    SDL_Quit();
    return 0;
}
