#pragma once
// A simple, honest player for the authored levels, on the real play scene of
// the headless engine. Before each shot it traces every aim of the cone with
// the game's own geometry (cell centres, contact distance, walls, rebound
// height), and takes the aim whose landing removes or drops the most bubbles
// (a shot at the key or the boss above all); with none, the aim that lands
// closest to the key. Special balls are played for what they do: a bomb's
// blast (the key in it wins), the steel ball's piercing path, the multicolour
// ball's groups and the magic ball's sweep of the touched colour. A seeded
// random source settles ties; the seed also seeds the game's own random
// source for the launcher's draws.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "tools/levels/LevelCatalog.h"

namespace levels {

// What one play of one level came to.
struct PlayRecord {
    int fileId = 0;
    int seed = 0;
    // Unfinished: the shot limit came with the level still running; Stuck:
    // the game stopped taking shots or a shot never settled.
    enum class End { Won, Lost, Unfinished, Stuck } end = End::Stuck;
    int shots = 0;
    long long score = 0;  // final score, the win's count of what is left included
    int gold = 0;         // gold the level paid out
    // A sea-altar layer: the countdown's seconds left when the play ended
    // (-1 when it ran out, or on a campaign level).
    int secondsLeft = -1;
};
const char* endName(PlayRecord::End e);

// The aim the policy takes for the bubble in the launcher now.
class AutoPlayer {
public:
    explicit AutoPlayer(uint64_t seed);
    ~AutoPlayer();
    engine::Vec2 choose();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A clean game on the headless engine whose assets (res/ and data/) come from
// `assetRoot`, with a fresh save record in a directory of its own. One play
// at a time; each play starts from a clean game.
class PlaySession {
public:
    explicit PlaySession(std::string assetRoot);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Plays the level to its end (at most `maxShots` shots). A sea-altar
    // board is played as the run plays its layer: under the layer's countdown,
    // with no time bonus, won only when the boss falls before the time is up;
    // the countdown, not `maxShots`, bounds it.
    PlayRecord play(const LevelSpec& spec, int seed, int maxShots = 400);
    // Assets the game reported missing during the last play ("frame: x.png"):
    // a play that logs one has shown a broken screen and fails its run.
    const std::vector<std::string>& lastMissing() const { return missing_; }

private:
    void startGame(uint64_t seed);
    void stopGame();
    std::string assetRoot_;
    std::string saveDir_;
    std::vector<std::string> missing_;
};

// The levels the autoplayer plays: the shown and hidden campaign levels of a
// list like "1-192,10001-10076" ("all" for every one); sea-altar boards are
// not campaign levels and are skipped.
std::vector<int> campaignLevels(const std::string& list);

// The three boards of each sea-altar layer in a list like "1-12" ("all" for
// every layer), layer by layer.
std::vector<int> seaLayerFiles(const std::string& layers);

// Per sea-altar layer (its three boards together): plays, plays won and the
// median seconds left on the won plays.
struct LayerSummary {
    int layer = 0;
    int plays = 0;
    int won = 0;
    int medianSecondsLeft = -1;
};
std::vector<LayerSummary> summariseLayers(const std::vector<PlayRecord>& plays);
std::string layerSummaryText(const std::vector<LayerSummary>& layers);

// A run's report: one line per play, tab separated, with a header.
std::string reportText(const std::vector<PlayRecord>& plays);
// Parses a report; false with a reason on the first bad line.
bool readReport(const std::string& text, std::vector<PlayRecord>* out, std::string* error);

// Per area: plays, plays won, levels won in at least one seed, the median
// final score of the won plays.
struct AreaSummary {
    int area = 0;
    int levels = 0;
    int plays = 0;
    int won = 0;
    int levelsWon = 0;
    long long medianScore = 0;
    std::vector<int> neverWon;  // file ids no seed won
};
std::vector<AreaSummary> summarise(const std::vector<PlayRecord>& plays);
std::string summaryText(const std::vector<AreaSummary>& areas);

}  // namespace levels
