#pragma once
// The meeting point of the game and its host application. The host (host/)
// implements HostApi and calls the entry points below; the game reaches the
// host only through the ScriptToHost wrappers, which use HostApi.
#include <memory>
#include <string>

namespace game {

// What the game asks of its host. None of these waits for an answer, except
// getAdsServerConfig, whose answer is its return value.
class HostApi {
public:
    virtual ~HostApi() = default;
    virtual void hostCommand(int code) = 0;
    virtual void testTallySelfEvent(const std::string& id) = 0;
    virtual void testAndroidActiveCount(int code) = 0;
    virtual int getAdsServerConfig() = 0;
    virtual void showAdsWithScene(const std::string& name) = 0;
};

// The host in use; nullptr (the default) makes every wrapper do nothing.
void setHostApi(std::shared_ptr<HostApi> host);
HostApi* hostApi();

// Starts the game: module initialisation, seeding, GameStart.entry and the
// timed walk to the world map. Called once by the host after the engine is up.
void startGame();

// Entry points the host calls, on the game's thread.
void androidComImpl(const std::string& kind, const std::string& b, const std::string& c,
                    const std::string& e, const std::string& f, const std::string& g);
void androidFbLoginSuc(long long code, int width, int height);

// Clears every game global back to its start value (tests and repeated runs).
void resetGame();

}  // namespace game
