// The sound synthesiser and what it wrote: every sound line of the manifest is
// a real mono 22.05 kHz MP3 that the game's mixer decodes, as long as listed,
// at a level close to its neighbours, and the music loops meet themselves.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Synth.h"

#ifndef ASSET_MANIFEST
#error "ASSET_MANIFEST must name the asset manifest"
#endif
#ifndef ASSET_ROOT
#error "ASSET_ROOT must name the folder that holds the generated res/"
#endif

namespace {

// Checks the sounds from two sides. The GeneratedSounds tests take the manifest's sound and music
// lines from soundLines() and examine the finished files under ASSET_ROOT, either as raw MP3
// frames in checkFrames() or as samples from decode(). That fixture opens the audio device once
// for the whole suite, and decode() depends on it and on the channel count it recorded. The
// Synthesiser tests need no device: they call synthesize() and render() directly, and files go to
// a folder of each test's own.
struct SoundLine {
    std::string kind, path;
    double seconds = 0.0;
    int line = 0;
};

std::vector<SoundLine> soundLines() {
    std::vector<SoundLine> out;
    std::ifstream in(ASSET_MANIFEST);
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        std::istringstream ls(text);
        SoundLine s;
        std::string len;
        // Comments, blank lines and other kinds of asset are passed over without an error, but n
        // has already counted them, so label() still gives the true line number.
        if (!(ls >> s.kind >> s.path >> len) || (s.kind != "sound" && s.kind != "music")) continue;
        // atof stops at the unit, so "1.5s" gives 1.5. Text without a leading number gives 0,
        // which the manifest test below rejects.
        s.seconds = std::atof(len.c_str());
        s.line = n;
        out.push_back(s);
    }
    return out;
}

std::string label(const SoundLine& s) { return s.path + " (manifest line " + std::to_string(s.line) + ")"; }

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, so callers test for emptiness.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks every MPEG audio frame of the file. Returns an empty string when each
// one is an MPEG-2 Layer III frame at 22050 Hz in single-channel mode.
std::string checkFrames(const std::vector<uint8_t>& b, int& frames) {
    static const int kMpeg2Layer3Kbps[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1};
    size_t pos = 0;
    frames = 0;
    // An ID3v2 tag may come before the audio. Its length is stored in four bytes of seven bits
    // each and leaves out the 10-byte header: length bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so
    // the first frame is at byte 267.
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        pos = 10 + (size_t(b[6] & 0x7F) << 21 | size_t(b[7] & 0x7F) << 14 | size_t(b[8] & 0x7F) << 7 | (b[9] & 0x7F));
    while (pos + 4 <= b.size()) {
        // An ID3v1 tag is exactly the last 128 bytes and holds no frame, so the walk ends there.
        if (b.size() - pos == 128 && b[pos] == 'T' && b[pos + 1] == 'A' && b[pos + 2] == 'G') break;
        const uint8_t* h = &b[pos];
        // A frame starts with eleven set bits: the whole first byte and the top three bits of the
        // second. Since each frame is found from the length of the one before, a wrong length also
        // ends up here.
        if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return "no frame sync at byte " + std::to_string(pos);
        // These are header codes, not the numbers themselves: version code 2 stands for MPEG-2 and
        // layer code 1 for Layer III.
        int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
        int kbps = kMpeg2Layer3Kbps[h[2] >> 4], rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
        int mode = h[3] >> 6;
        if (version != 2) return "frame " + std::to_string(frames) + " is not MPEG-2";
        if (layer != 1) return "frame " + std::to_string(frames) + " is not Layer III";
        // Index 0 means 22050 Hz only in an MPEG-2 header (in MPEG-1 it is 44100), so the version
        // has to be checked first.
        if (rateIndex != 0) return "frame " + std::to_string(frames) + " is not 22050 Hz";
        if (mode != 3) return "frame " + std::to_string(frames) + " is not mono";
        // Index 0 is the free format and 15 is forbidden. Neither gives a length to step by, so
        // the walk cannot go on.
        if (kbps <= 0) return "frame " + std::to_string(frames) + " has a bad bit rate";
        // A frame holds 576 samples, hence 576 / 8 = 72 in the formula. At 64 kbps that is 72 *
        // 64000 / 22050 = 208 bytes rounded down, or 209 with the padding byte.
        pos += size_t(72 * kbps * 1000 / 22050 + padding);
        ++frames;
    }
    // A cut-off last frame carries pos past the end. The unsigned difference then wraps to a huge
    // number, which is not 128, so the error is returned. One to three stray bytes at the end are
    // caught as well.
    if (pos != b.size() && b.size() - pos != 128) return "the file ends inside a frame";
    return frames > 0 ? "" : "no frames";
}

// The loudest 50 ms of a sound, as RMS in full-scale units.
double loudness(const std::vector<int16_t>& s, int rate) {
    // At 22050 Hz a window is 1102 samples. Windows start every 551, so a burst split by the edge
    // of one window lies nearer the middle of the next.
    size_t win = size_t(rate / 20);
    double top = 0.0;
    for (size_t start = 0; start < s.size(); start += win / 2) {
        double sum = 0.0;
        for (size_t i = start; i < std::min(s.size(), start + win); ++i) sum += double(s[i]) * s[i];
        top = std::max(top, sum);
    }
    // The sum is divided by a full window even where the sound ended earlier, so a sound shorter
    // than 50 ms measures quieter than its samples alone would suggest.
    return std::sqrt(top / double(win)) / 32768.0;
}

class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The dummy driver lets the tests run without sound hardware. The final 0 keeps a driver
        // that is already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        Uint16 format = 0;
        // The device may be opened with another rate or channel count than asked for, so the real
        // values are read back. The format must match exactly, because decode() reads the buffer
        // as 16-bit samples.
        Mix_QuerySpec(&rate_, &format, &channels_);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    static std::string fileOf(const SoundLine& s) { return (std::filesystem::path(ASSET_ROOT) / s.path).string(); }

    // Decodes the whole file through the mixer to mono samples at the device rate.
    static bool decode(const SoundLine& s, std::vector<int16_t>& out) {
        // The mixer converts to the format of the open device while loading, so this works only
        // after Mix_OpenAudio.
        Mix_Chunk* c = Mix_LoadWAV(fileOf(s).c_str());
        if (!c) return false;
        const int16_t* p = reinterpret_cast<const int16_t*>(c->abuf);
        size_t n = c->alen / sizeof(int16_t);
        out.clear();
        // Only the first channel is kept. The loop condition drops an incomplete group at the end,
        // so p[i] stays inside the buffer.
        for (size_t i = 0; i + size_t(channels_) <= n; i += size_t(channels_)) out.push_back(p[i]);
        Mix_FreeChunk(c);
        return true;
    }

    static inline int rate_ = 0, channels_ = 0;
};

TEST_F(GeneratedSounds, ManifestListsSoundsAsMp3FilesUnderTheEffectsFolder) {
    auto lines = soundLines();
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> paths;
    for (const auto& s : lines) {
        // rfind with start 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(s.path.rfind("res/ef/", 0), 0u) << label(s);
        EXPECT_TRUE(s.path.size() > 4 && s.path.substr(s.path.size() - 4) == ".mp3") << label(s);
        EXPECT_GT(s.seconds, 0.0) << label(s);
        paths.push_back(s.path);
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end()) << "a sound file is listed twice";
}

TEST_F(GeneratedSounds, EveryFileIsMonoMpeg2Layer3At22kHz) {
    for (const auto& s : soundLines()) {
        auto bytes = readFile(fileOf(s));
        ASSERT_FALSE(bytes.empty()) << label(s) << " is missing or empty";
        int frames = 0;
        EXPECT_EQ(checkFrames(bytes, frames), "") << label(s);
    }
}

TEST_F(GeneratedSounds, EveryFileDecodesAtItsListedLengthWithoutClipping) {
    for (const auto& s : soundLines()) {
        std::vector<int16_t> pcm;
        ASSERT_TRUE(decode(s, pcm)) << label(s) << ": " << Mix_GetError();
        double seconds = double(pcm.size()) / rate_;
        // MP3 pads to whole frames, so the length is not exact. Up to 1 s the tolerance is a fixed
        // 20 ms; beyond that it is 2%, which is 0.6 s for a 30 s loop.
        EXPECT_NEAR(seconds, s.seconds, std::max(0.02, s.seconds * 0.02)) << label(s);
        int16_t top = 0;
        // The absolute value of -32768 is 32768, which does not fit int16_t. Without the clamp it
        // could turn negative and a clipped sample would go unnoticed.
        for (int16_t x : pcm) top = std::max<int16_t>(top, int16_t(std::min(32767, std::abs(int(x)))));
        EXPECT_GT(top, 32767 / 8) << label(s) << " is nearly silent";
        EXPECT_LT(top, 32700) << label(s) << " reaches full scale";
    }
}

TEST_F(GeneratedSounds, MusicLoadsAsMusicWithItsLoopLength) {
    for (const auto& s : soundLines()) {
        if (s.kind != "music") continue;
        Mix_Music* m = Mix_LoadMUS(fileOf(s).c_str());
        ASSERT_NE(m, nullptr) << label(s) << ": " << Mix_GetError();
        EXPECT_NEAR(Mix_MusicDuration(m), s.seconds, 0.05) << label(s);
        Mix_FreeMusic(m);
    }
}

TEST_F(GeneratedSounds, NoEffectIsMuchLouderOrQuieterThanTheOthers) {
    std::vector<std::pair<double, std::string>> levels;
    for (const auto& s : soundLines()) {
        if (s.kind != "sound") continue;
        std::vector<int16_t> pcm;
        ASSERT_TRUE(decode(s, pcm)) << label(s);
        levels.push_back({loudness(pcm, rate_), label(s)});
    }
    ASSERT_FALSE(levels.empty());
    auto sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2].first;
    for (const auto& [level, name] : levels) {
        // 6 dB is about a factor of two, so each effect must lie between half and double the
        // median. A silent effect gives minus infinity and fails too.
        double db = 20.0 * std::log10(level / median);
        EXPECT_LT(std::fabs(db), 6.0) << name << " is " << db << " dB from the median effect";
    }
}

TEST_F(GeneratedSounds, MusicLoopsJoinWithoutAJump) {
    for (const auto& s : soundLines()) {
        if (s.kind != "music") continue;
        std::vector<int16_t> pcm;
        ASSERT_TRUE(decode(s, pcm)) << label(s);
        ASSERT_GT(pcm.size(), 3u);
        // The step from the last sample back to the first must be one the
        // music itself makes routinely; a seam click is far larger.
        std::vector<int> steps;
        for (size_t i = 1; i < pcm.size(); ++i) steps.push_back(std::abs(pcm[i] - pcm[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The index stays below the size for any non-empty list: 3 steps give index 2, 1000 steps
        // give 990. Using the 99% point instead of the maximum keeps a few sharp attacks from
        // excusing a click at the seam.
        int usual = steps[steps.size() * 99 / 100];
        int seam = std::abs(pcm.front() - pcm.back());
        EXPECT_LE(seam, usual) << label(s) << ": seam step " << seam << ", 99% of steps are at most " << usual;
    }
}

// --- the synthesiser itself ---------------------------------------------

class Synthesiser : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("bubblesea_synth_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(Synthesiser, RejectsBadRequestsWithAReasonAndWritesNothing) {
    struct Case {
        const char* kind;
        const char* recipe;
        double seconds;
    };
    // NaN needs its own case because every comparison with it is false, so a check that only looks
    // for too small or too large would let it through.
    const Case cases[] = {
        {"noise", "pop", 0.2},            // unknown kind
        {"sound", "no_such_recipe", 0.2}, // unknown recipe
        {"sound", "", 0.2},
        {"music", "pop", 30.0},           // an effect's recipe is not music
        {"sound", "pop", 0.0},            // lengths out of range
        {"sound", "pop", -1.0},
        {"sound", "pop", 60.0},
        {"sound", "pop", std::nan("")},
        {"music", "level_bright", 5.0},   // a tempo far too fast for the track
        {"music", "level_bright", 300.0}, // and far too slow
    };
    for (const Case& c : cases) {
        std::string error;
        std::string out = (dir_ / "x.mp3").string();
        EXPECT_FALSE(assetgen::synthesize(c.kind, c.recipe, c.seconds, out, error))
            << c.kind << " " << c.recipe << " " << c.seconds;
        EXPECT_FALSE(error.empty()) << c.kind << " " << c.recipe;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.kind << " " << c.recipe;
    }
}

TEST_F(Synthesiser, AnUnwritableTargetFailsWithoutLeavingAPartialFile) {
    // A plain file where a folder is needed makes the write fail whatever rights the user has; a
    // read-only folder would not stop root.
    std::filesystem::path blocker = dir_ / "file";
    std::ofstream(blocker) << "not a folder";
    std::string error;
    std::string out = (blocker / "pop.mp3").string();
    EXPECT_FALSE(assetgen::synthesize("sound", "pop", 0.12, out, error));
    EXPECT_FALSE(error.empty());
    // The one entry allowed is the blocker itself, so a temporary file left beside it would be
    // counted.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

// The two calls differ only in the target name, so neither that name nor anything left over from
// the first call may affect the bytes.
TEST_F(Synthesiser, SameRequestGivesTheSameBytes) {
    std::string a = (dir_ / "a.mp3").string(), b = (dir_ / "b.mp3").string(), error;
    ASSERT_TRUE(assetgen::synthesize("sound", "bomb_arrive", 0.7, a, error)) << error;
    ASSERT_TRUE(assetgen::synthesize("sound", "bomb_arrive", 0.7, b, error)) << error;
    EXPECT_EQ(readFile(a), readFile(b));
}

TEST_F(Synthesiser, EveryEffectRecipeRendersAudibleAndUnclippedAtTheAskedLength) {
    for (const std::string& recipe : assetgen::soundRecipes()) {
        std::vector<float> pcm;
        std::string error;
        // Every recipe gets the same 0.4 s, whatever length the manifest gives it, so longer
        // sounds are cut short and must still fade out in time.
        ASSERT_TRUE(assetgen::render("sound", recipe, 0.4, pcm, error)) << recipe << ": " << error;
        EXPECT_EQ(pcm.size(), size_t(0.4 * assetgen::sampleRate())) << recipe;
        float top = 0.0f;
        for (float x : pcm) top = std::max(top, std::fabs(x));
        EXPECT_GT(top, 0.1f) << recipe;
        EXPECT_LE(top, 0.9f) << recipe;
        // Cut short or not, an effect starts and ends on silence.
        EXPECT_LT(std::fabs(pcm.front()), 0.01f) << recipe;
        EXPECT_LT(std::fabs(pcm.back()), 0.01f) << recipe;
    }
}

}  // namespace
