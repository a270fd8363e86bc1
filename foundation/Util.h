#pragma once
// Small operations every module uses: the debug log, guarded node removal,
// ready-made actions, digit pictures, holding and resuming play, frame
// animations, one-shot delays, level numbering and the start-up loads.
// A caller never has to test first whether a node is there.
#include <functional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Texture.h"
#include "foundation/SaveFile.h"

namespace game {

// Writes the text as one line to the console while limit_log is on.
void devlog(const std::string& text);

// One-shot delay: runs fn once after `delay` seconds of game time, whether or
// not play runs. stopSepSche cancels it (or any scheduler entry) by handle.
engine::ScheduleHandle performWithDelay(float delay, std::function<void()> fn,
                                        std::string name = "performWithDelay");
void stopSepSche(engine::ScheduleHandle handle);

// How many overlays hold play right now (see Util::pauseBub).
inline int playHoldCount = 0;

// Holds play: clears isGameLayerPause, isShootLayerPause and bubPause.
// Holds nest, so every pauseBub must be matched by exactly one resumeBub: a
// banner that hands play over to a card which holds play itself releases its
// own hold when the card opens. Scene switches clear any hold left over.
namespace Util {
void pauseBub();
}
// Ends one hold; play runs again (flags set, and 3 s later a running freeze
// ends) only once every overlay that held play has let go.
void resumeBub();

void resetTable();
void waveEverLevs();
int changeHeadSite(int j);
std::string checkDevice();
std::string getIpadAndIp5Pic(const std::string& name);
void showLoading(bool flag);
void clearMemory();
inline bool loadingShow = false;

// ---- level numbering (area a, place p) ----
int areaShownBefore(int area);   // S(a)
int areaHiddenBefore(int area);  // H(a)
int displayedNumberOf(int area, int place);
int tableRowOf(int area, int place);
int fileIdOf(int area, int place);
int runningNumberOf(int area, int place, bool hiddenOpen);
// Over the globals largeLevel, cur_LevNum and x_seaAltar_lev:
int getAllSepLevsByLarLevel(int area);
int getRunningLevels();
int getRetryLevByCurLevNum();
int getShowHideLevRunning();
int showHideLev_dis();

namespace Util {

void removeByTagUtil(const engine::NodePtr& parent, int tag);
void removeSepNodeUtil(const engine::NodePtr& parent, const engine::NodePtr& child);
void removeAllChildrenUtil(const engine::NodePtr& node);
void stopAllActionsUtil(const engine::NodePtr& node);
// Sets a Label's or LabelBMFont's text; a hidden label keeps its old text.
void labelSetStringUtil(const engine::NodePtr& label, const std::string& value);
void labelSetStringUtil(const engine::NodePtr& label, long long value);

void shakeUtil(const engine::NodePtr& node);
engine::ActionPtr larSmaActionUtil(float outTime, float inTime);
engine::ActionPtr scaleToActionUtil(float t1, float s1, float t2, float s2, bool repeatForever);
engine::ActionPtr tdlrShakeUtil();

std::vector<std::string> scoresPicAll(const std::string& prefix, long long n);

// The frame animation of a catalogue row (its sheet loaded first); nullptr
// without a row.
engine::AnimationPtr buildAnimViaName(const std::string& name);
engine::ActionPtr getAnimViaName(const std::string& name);

bool isOpenHideLev();

// Initialises batches 1 to 10 of the modules; a second call does nothing.
void requireScript();
inline int requireProgress = 0;

// Start-up load: the main record, then the strengthening record.
void loadSSA();

// Fold the running level's result for display, then re-read "info.txt".
void calSaveLoadScore();
void fileAll();
// Replaces the play rules' fold of the running level when set (tests).
inline std::function<void()> foldLevelForDisplay;

// Applies the saved sound and music switches (x_sound_flag, x_music_flag):
// 1 sets a switch on, any other value off, an absent field leaves it.
// Start-up does not call it: both switches start on.
void loadSour_musicSound();

// Redraws the world map's gold counter.
void itemGoldAdd_update();

void init();

}  // namespace Util
}  // namespace game
