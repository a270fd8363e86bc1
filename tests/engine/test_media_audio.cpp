// Music and effects through the mixer (dummy driver in tests): bookkeeping,
// missing files, and real sound files loading and playing.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/Audio.h"
#include "media_test_util.h"

using namespace engine;
using namespace mediatest;

namespace {

// Tests are never heard, whoever runs them.
class MediaAudio : public ::testing::Test {
protected:
    // The final 0 keeps a driver that is already set in the environment.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

// A short mono 16-bit sine tone.
void writeWav(const std::string& path, int rate = 22050, float seconds = 0.5f) {
    // With the defaults this is 11025 samples, two bytes each, so 22050 bytes of sound.
    const int n = static_cast<int>(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    // Both helpers write the bytes in the machine's own order, which is the order WAV needs on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples.
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    // The cast goes through int16_t first, since converting a negative floating-point value
    // straight to an unsigned type is undefined.
    for (int i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

TEST_F(MediaAudio, MusicBookkeepingFollowsTheCalls) {
    Audio& a = Audio::instance();
    a.init();  // may fail without a device: the bookkeeping must hold either way
    // The audio object is shared, so music left by an earlier test is cleared first.
    a.stopMusic();
    struct Step {
        const char* what;
        std::function<void()> call;
        std::string current;
        bool playing;
    };
    // The rows run in order and build on each other: resume, for one, relies on the pause before
    // it. A missing file still counts as the current music.
    const Step steps[] = {
        {"play", [&] { a.playMusic("sound/no_such_music.mp3"); }, "sound/no_such_music.mp3", true},
        {"pause", [&] { a.pauseMusic(); }, "sound/no_such_music.mp3", false},
        {"resume", [&] { a.resumeMusic(); }, "sound/no_such_music.mp3", true},
        {"play another", [&] { a.playMusic("sound/other.mp3", false); }, "sound/other.mp3", true},
        {"stop", [&] { a.stopMusic(); }, "", false},
        {"pause with none", [&] { a.pauseMusic(); }, "", false},
        {"resume with none", [&] { a.resumeMusic(); }, "", false},
    };
    for (const Step& s : steps) {
        s.call();
        EXPECT_EQ(a.currentMusic(), s.current) << s.what;
        EXPECT_EQ(a.isMusicPlaying(), s.playing) << s.what;
    }
    EXPECT_EQ(missingCount("sound", "sound/no_such_music.mp3"), 1u);
}

TEST_F(MediaAudio, RecentEffectsKeepTheLastTwentyOldestFirst) {
    Audio& a = Audio::instance();
    a.init();
    a.clearRecent();
    for (int i = 0; i < 25; ++i) a.playEffect("sound/fx_missing_" + std::to_string(i % 3) + ".wav");
    ASSERT_EQ(a.recentEffects().size(), 20u);
    // Of the calls 0 to 24, the last twenty start at 5, and 5 % 3 = 2; the final one is 24 % 3 =
    // 0.
    EXPECT_EQ(a.recentEffects().front(), "sound/fx_missing_2.wav");  // effect 5
    EXPECT_EQ(a.recentEffects().back(), "sound/fx_missing_0.wav");   // effect 24
    // This name was asked for eight times but is logged once.
    EXPECT_EQ(missingCount("sound", "sound/fx_missing_1.wav"), 1u);
}

TEST_F(MediaAudio, RealFilesLoadAndPlayOnAnOpenMixer) {
    Audio& a = Audio::instance();
    if (!a.init()) GTEST_SKIP() << "no audio device, not even the dummy one";
    auto dir = scratchDir();
    const std::string wav = (dir / "tone.wav").string();
    writeWav(wav);
    // Each format is played both as music and as an effect.
    for (const std::string& file : {wav, dataPath("tone.mp3")}) {
        SCOPED_TRACE(file);
        a.playMusic(file);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        a.pauseMusic();
        // SDL_mixer still reports paused music as playing, so pausing is checked with its own
        // query.
        EXPECT_EQ(Mix_PausedMusic(), 1);
        a.resumeMusic();
        EXPECT_EQ(Mix_PausedMusic(), 0);
        a.stopMusic();
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        // Silences effects left from the previous file, which would otherwise satisfy the check
        // below.
        Mix_HaltChannel(-1);
        a.playEffect(file);
        EXPECT_GE(Mix_Playing(-1), 1);
        EXPECT_EQ(missingCount("sound", file), 0u);
    }

    a.shutdown();
    EXPECT_FALSE(a.isOpen());
    a.playEffect(wav);  // closed: only the bookkeeping
    EXPECT_EQ(a.recentEffects().back(), wav);
    // Opening again after a shutdown has to work, and it leaves the mixer open for later tests.
    EXPECT_TRUE(a.init());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
