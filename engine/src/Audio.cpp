#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Files.h"
#include "engine/Platform.h"

namespace engine {

namespace {
constexpr size_t kRecentEffects = 20;
}

Audio& Audio::instance() {
    // Never destroyed: loaded sounds stay reachable to the end of the run.
    static auto* audio = new Audio();
    return *audio;
}

bool Audio::init() {
    if (open_) return true;
    static bool reported = false;
    auto fail = [&](const std::string& why) {
        if (!reported) logLine("audio: " + why + "; running silently");
        reported = true;
        return false;
    };
    const bool startedSubsystem = !SDL_WasInit(SDL_INIT_AUDIO);
    if (startedSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio device (") + SDL_GetError() + ")");
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) logLine(std::string("audio: no MP3 support: ") + Mix_GetError());
    if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const std::string why = Mix_GetError();
        Mix_Quit();
        // Let a later init() pick the audio driver afresh.
        if (startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("cannot open the mixer (" + why + ")");
    }
    Mix_AllocateChannels(16);
    open_ = true;
    return true;
}

void Audio::shutdown() {
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    for (auto& [name, m] : musicCache_) {
        if (m) Mix_FreeMusic(static_cast<Mix_Music*>(m));
    }
    for (auto& [name, c] : effectCache_) {
        if (c) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    }
    musicCache_.clear();
    effectCache_.clear();
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    open_ = false;
    paused_ = false;
}

namespace {

// The packaged path of a sound, or "" (logged once) when it does not exist.
std::string soundPath(const std::string& file) {
    const std::string full = FileUtils::instance().fullPath(file);
    if (full.empty()) logMissingOnce("sound", file);
    return full;
}

}  // namespace

// A missing file is kept as a null entry, so that playing it again does not
// search the disk each time; without a device nothing is kept, so that a
// later init() still loads what exists.
void Audio::preloadMusic(const std::string& file) {
    if (musicCache_.count(file)) return;
    const std::string full = soundPath(file);
    if (full.empty()) musicCache_[file] = nullptr;
    if (full.empty() || !open_) return;
    Mix_Music* m = Mix_LoadMUS(full.c_str());
    if (!m) {
        logLine("music " + full + ": " + Mix_GetError());
        logMissingOnce("sound", file);
    }
    musicCache_[file] = m;
}

void Audio::playMusic(const std::string& file, bool loop) {
    music_ = file;
    paused_ = false;
    preloadMusic(file);
    if (!open_) return;
    auto it = musicCache_.find(file);
    if (it == musicCache_.end() || !it->second) {
        Mix_HaltMusic();
        return;
    }
    if (Mix_PlayMusic(static_cast<Mix_Music*>(it->second), loop ? -1 : 1) != 0)
        logLine("music " + file + ": " + Mix_GetError());
}

void Audio::stopMusic() {
    if (open_) Mix_HaltMusic();
    music_.clear();
    paused_ = false;
}

void Audio::pauseMusic() {
    if (music_.empty()) return;
    if (open_) Mix_PauseMusic();
    paused_ = true;
}

void Audio::resumeMusic() {
    if (music_.empty()) return;
    if (open_) Mix_ResumeMusic();
    paused_ = false;
}

bool Audio::isMusicPlaying() const { return !music_.empty() && !paused_; }

void Audio::preloadEffect(const std::string& file) {
    if (effectCache_.count(file)) return;
    const std::string full = soundPath(file);
    if (full.empty()) effectCache_[file] = nullptr;
    if (full.empty() || !open_) return;
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (!c) {
        logLine("sound " + full + ": " + Mix_GetError());
        logMissingOnce("sound", file);
    }
    effectCache_[file] = c;
}

void Audio::playEffect(const std::string& file) {
    recent_.push_back(file);
    if (recent_.size() > kRecentEffects) recent_.erase(recent_.begin());
    preloadEffect(file);
    if (!open_) return;
    auto it = effectCache_.find(file);
    if (it == effectCache_.end() || !it->second) return;
    // All channels busy is normal during a burst of effects: that one is dropped.
    Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(it->second), 0);
}

}  // namespace engine
