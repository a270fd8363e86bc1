#pragma once
// Music and sound effects through SDL2_mixer. With no audio device (the dummy
// driver, or none at all) every call still works and nothing is heard.
// A missing file is logged once and plays nothing.
#include <map>
#include <string>
#include <vector>

namespace engine {

class Audio {
public:
    static Audio& instance();
    // Opens the mixer; false (logged) when no device could be opened, in which
    // case the calls below only keep their bookkeeping.
    bool init();
    void shutdown();

    void preloadMusic(const std::string& file);
    void playMusic(const std::string& file, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;       // a track is set and not paused
    const std::string& currentMusic() const { return music_; }  // "" when none

    void preloadEffect(const std::string& file);
    void playEffect(const std::string& file);
    // The last effects played, oldest first (at most 20), for the automation dump.
    const std::vector<std::string>& recentEffects() const { return recent_; }
    void clearRecent() { recent_.clear(); }
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
    std::string music_;
    bool paused_ = false;
    std::map<std::string, void*> musicCache_;   // Mix_Music*
    std::map<std::string, void*> effectCache_;  // Mix_Chunk*
    std::vector<std::string> recent_;
};

}  // namespace engine
