#pragma once
// Every shared global of the game with its starting value: build switches,
// the design space and the sizes derived from it, asset folders, fonts, the
// economy constants, the sea-altar defaults, and the run flags, input gates,
// counters and handles that the play and map modules change at run time.
// InfoConst::init() puts them all back to these values.
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace game {

// ---- build switches and settings ----
inline bool limit_ios = false;
inline bool limit_log = false;
inline bool limit_off = false;
inline bool limit_pet = false;
inline int enviorLanguage = 1;
inline std::string channel_info = "dunvaler";
inline bool phoneMetricsFlag = true;
inline bool limit_sea = false;

// Command codes agreed with the host (hostCommand); the desktop host reads them from here.
struct SdkType {
    int phoneMetrics = 1;
    int pauseFlag = 2;
    int moregame = 3;
    int loginTarvo = 4;
    int activeUser = 5;
    int activeFlag = 6;
    int activeURL = 7;
    int uid = 8;
};
inline constexpr SdkType sdkType{};

// ---- design space and layout sizes ----
inline double screenWidth = 480, screenHeight = 800;
inline double gameWidth = 640, gameHeight = 960;
inline double adrate = 0.7;
inline double bubScale = 1;
inline double adrateX = 1, adrateY = 1, adrateSX = 1, adrateSY = 1;
inline double realWidth = 480, realHeight = 800;
inline double bubCaliber = 63 * 0.7 + 6;
inline double bub_width = 64 * 0.7 + 3;
inline double bub_height = 57 * 0.7 + 3;
inline double tBallDis = (63 * 0.7 + 6 - 3) * (63 * 0.7 + 6 - 3);
inline double _x_py = 16 * 0.7;
struct Point {
    double x = 0, y = 0;
};
inline Point bubpos{343 * 0.7, 49 * 0.7};
inline Point readypos{155 * 0.7, 40 * 0.7};
inline double s_dx = 0, s_dy = 0;
inline std::string device;
inline double dx = 343 * 0.7, dy = 49 * 0.7;
inline double bottomHD = 550 * 0.7;
inline constexpr int UITextAlignmentLeft = 0;
inline constexpr int UITextAlignmentCenter = 1;

// ---- folder prefixes of the packaged assets ----
inline const std::string REPATH = "res/ot/";
inline const std::string REPATHTOTAL = "res/totalPic/";
inline const std::string REPATHLT = "res/lt_ch/";
inline const std::string REPATHBJ = "res/bj/";
inline const std::string REPATHAN = "res/an_ch/";
inline const std::string REPATHEF = "res/ef/";
inline const std::string REPATHTX = "res/tx/";
inline const std::string REPATHLZ = "res/lz/";
inline const std::string REPATHXG = "res/xg/";
inline const std::string REPATHZT = "res/zt/";
inline const std::string REPATHCH = "res/bj/";
inline const std::string REPATHFEE = "res/fee/";
inline const std::string REPATHFNT = "res/fnt/";
inline const std::string REPATHPET = "res/pet/";

// ---- fonts and text ----
inline const std::string letter_ttf = "res/zt/BradBunR.ttf";
inline const std::string letter_ttf_sz = "res/zt/BradBunR.ttf";
inline const std::string head_ttf;
inline constexpr int intro_lar_bub = 110;

// ---- economy and numbering ----
inline constexpr int goldBase = 10;
inline constexpr int goldNumLimit = 99999;
inline constexpr int hideLevBase = 10000;

// ---- sea altar ----
inline constexpr int seaAltarAllLev = 12;
inline int seaAltarSeq = 1;
inline int seaAltarBackTime = 0;
inline int seaAltarScore = 0;
inline constexpr int seaAddTimeSepLev = 35;
inline constexpr int seaAddTimeAllLev = 15;
inline int seaAddTimeAll = 0;
inline bool seaAddTimeAllLevFlag = false;
inline bool seaLast10WarnFlag = false;
inline bool seaTimeIntroFlag = true;
inline bool seaUnlockFlag = true;
// Set when layer 12 is won, cleared when a run is reset: the run reward tells
// a complete run from one lost on layer 12 by it.
inline bool seaRunComplete = false;
// The entry screen's start lock: false from an accepted play tap until layer 1 starts.
inline bool heartMoveFlag = true;

// ---- audio switches ----
inline bool soundFlag = true;
inline bool musicFlag = true;

// ---- run flags of play (true while play runs / no freeze / no push) ----
inline bool isGameLayerPause = true;
inline bool isShootLayerPause = true;
inline bool bubPause = true;
inline bool isIceFlag = true;
inline bool isPetIceFlag = true;
inline bool downFlag = true;
inline bool all_fire_down_flag = true;
inline bool bossRedFlag = true;
inline bool waveFlag = true;
inline bool scheFlag = false;
inline bool twoCurScoreScheFlag = true;
inline bool readyGoFlag = true;
inline bool changeBubFlag = true;
inline bool shootFlag = true;
inline bool touchFlag = false;
inline bool shootReadyOk = true;
inline bool steelBossFlag = true;
inline bool steelMulFlag = true;
inline bool lastDelFlag = true;
inline bool dealRunFlag = true;
inline bool runFlyFlag = true;
inline bool all_lev_suc_flag = false;
inline bool all_lev_fail_flag = false;
inline bool scoreAddFlag = false;
inline bool mainBestScoreFlag = true;
inline bool scoreCurMaxFlag = true;
inline bool bossIntroFlag = true;
inline bool mainGameFlag = false;
inline bool playGameFlag = false;
inline bool all_game_pet_feed_flag = true;
inline bool all_game_pet_skillCd_flag = true;
inline bool petCw_bubV_flag = true;
inline bool sucStarFlag = true;
inline bool setPause = true;

// ---- input gates and screen flags (true: no such popup open) ----
inline bool tcFlag = true;
inline bool hpBuyFlag = true;
inline bool larEndFlag = true;
inline bool seaLevTouchFlag = true;
inline bool isTwoLayer = true;
inline bool sepIsFlag = false;
inline bool sepLevFlag = true;
inline bool sepLevTouchFlag = true;
inline bool larLevTouchFlag = true;
inline bool nextOkFlag = false;
inline bool playLayerFlag = false;
inline bool menuFlag = false;
inline bool next_lev_touch_flag = true;
inline bool noEnoughStarFlag = true;
inline bool passLev_sea_flag = false;
inline bool entryPlayLayer = false;
inline bool entrySucFailLayer = false;
inline bool entrySepUI = false;
inline int top_waveScore_color = 1;
inline bool helpFlag = true;
inline bool aboutFlag = true;

// ---- level and score ----
inline int retryLev = 0;
inline int largeLevel = 0;
inline int cur_LevNum = 0;
inline int curScores = 0;
inline int conNum = 1;
inline double barPer = 0;
inline int x_nineopen = 0;
inline int stars_tmp = 0;
inline int info_sour_gold = 0;
// The board's top reference line for the level and its descended position (set by the level load).
inline double gStartY = 0;
inline double startY = 0;

// ---- props, pet, boss ----
inline int wavePropNum = 0;
inline int otherPropNum = 0;
inline int otherPropBub = 0;
inline int all_game_pet_skill_cd = 0;
inline int boss_hpNum = 1;
inline int boss_xpNum = 0;
inline double bossBarPer = 0;
inline int drop_Sep_Nums = 0;
inline int drop_Lar_Nums = 1;
inline double bossInit_x = 0, bossInit_y = 0;
inline double bossSeq_x1_ef = 0, bossSeq_y1_ef = 0;
inline double uglySeq_x1_ef = 0, uglySeq_y1_ef = 0;

// ---- layer handles (play scene bottom to top, then the world map) ----
inline engine::LayerPtr gameBgLayer;
inline engine::LayerPtr shootLayer;
inline engine::LayerPtr jBjLayer;
inline engine::LayerPtr twoLayer;
inline engine::LayerPtr mapLayer;
inline engine::LayerPtr mapUILayer;

// ---- effects ----
inline std::vector<engine::NodePtr> goldEffTable;
inline std::vector<engine::NodePtr> keyEffTable;

// ---- start-up ----
inline bool loadResourseFlag = true;

namespace InfoConst {
// Sets every global above back to its starting value.
void init();
}  // namespace InfoConst

}  // namespace game
