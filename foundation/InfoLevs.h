#pragma once
// The vocabulary of play: colour codes, play constants, timer intervals, the
// per-level tallies, the layout tables of the screens and the node tags.
#include <map>
#include <string>

#include "foundation/InfoConst.h"

namespace game {

// Colour codes of the named bubble kinds. Base colours 1-8, split 9-16, dye
// 17-24 and limit 70-77 are ranges (see speNums); boss codes are area*100+1.
struct SpeBubs {
    int mul = 25, bubV = 26, plate1 = 27, plate2 = 28, ice = 29, steel = 30, bomb = 31;
    int ques = 32, empty = 33, bubGold = 34, black = 35, energy = 36, wave = 37;
    int bubDoor = 38, bubScore1 = 39, bubKey = 40, down = 41, bubScore2 = 42;
    int bubTime1 = 43, bubTime2 = 44, petFire = 45, petDye = 46, petBomb = 47, petIce = 48;
    int bubV_s = 56, ice_s = 59, steel_s = 60, bomb_s = 61, wave_s = 67;
    int bub70 = 70, bub71 = 71, bub72 = 72, bub73 = 73, bub74 = 74, bub75 = 75, bub76 = 76,
        bub77 = 77;
    int bubSplitNew = 78, bubFireNew = 79, bubBombNew = 80, bubUglyNew = 81, bubCottonNew = 82;
};
inline constexpr SpeBubs speBubs{};

// The sprite frame of a colour code: the decimal code and ".png".
std::string bubFrameName(int code);
inline bool isBaseColor(int c) { return c >= 1 && c <= 8; }
inline bool isSplitColor(int c) { return c >= 9 && c <= 16; }
inline bool isDyeColor(int c) { return c >= 17 && c <= 24; }
inline bool isLimitColor(int c) { return c >= 70 && c <= 77; }

// Constants of play; moveDis and scoreSingle are working values.
struct SpeNums {
    int baseFirst = 1, baseLast = 8;
    int splitFirst = 9, splitLast = 16;
    int dyeFirst = 17, dyeLast = 24;
    int bubLimitNum = 69;
    double speed = 23, speedSea = 23;
    double reHeight = 8;
    int showLine = 5;
    double gameLayerUp = 18;
    double moveDis = 0.4;
    int scoreSingle = 100;
    int addScore = 50;
    int inScore = 500;
    int conTime = 2;
    int v = 5, upV = 4;
    int energyNum = 6;
    int waveLine = 4;
    int iceTime = 6;
    int bombGe = 2;
    double steelTop = 650;
    double goldTop = 350;
    double jumpTime = 0.3;
    double doorDie = 10, doorRota = 1670;
    double fireSpeedDis = 150;
    double firePause = 2;
    int hpMax = 5;
    int hpTwo = 10;
};
inline SpeNums speNums;

// Timer intervals in seconds.
struct ScheTime {
    float runScheTime = 0.01f;
    float controlScheTime = 0.01f;
    float startScheTime = 0.02f;
    float goldScheTime = 0.5f;
    float seqTimeSche = 0.05f;
    float changeScheTime = 1.f;
    float shakeScheTime = 5.f;
    float doorShceTime = 15.f;
    float fireTime = 7.f;
    float introScheTime = 3.f;
    float letterFlyTime = 10.f;
    float larBossTimeSche = 1.f;
    float nearFailSoundTime = 1.f;
    float backScheTime = 1.f;
    float hpTimeSche = 1.f;
    float hpRevTimeSche = 1.f;
    float larLevShakeTime = 2.f;
    float smaLevShakeTime = 2.f;
    int adScheTime = 60;
};
inline constexpr ScheTime scheTime{};

// Tallies of the level being played.
struct InfoAll {
    int gold = 0;
    int bestScore = 0;
    int energy = 0;
    int waveNum = 0;
    int starNum = 0;
    int petMulNum = 0;
    int dyeBaseBub = 0;
};
inline InfoAll infoAll;

// A keyed table of design-space points, plus the plain numbers some tables hold.
// Reading an unknown key gives (0, 0) or 0 so that layout code never fails.
struct PointTable {
    std::map<std::string, Point> pots;
    std::map<std::string, double> nums;
    Point operator[](const std::string& key) const;
    double num(const std::string& key) const;
    bool has(const std::string& key) const { return pots.count(key) != 0; }
};

inline PointTable smaPots, levUI, playSepUI, sucPromptUI, failPromptUI, pausePromptUI,
    seaAltarUI, twoLayerUI, freshPot, feePot, larPots, larSepPots, firstLinePot, showUIControl;

// Node tags. Members are the tags under which children are added to the node
// (or screen) the group is named after; bases leave room for their index.
// Every tag of the game comes from here, and all values are distinct across
// groups, so no two screens can meet under one parent. Every member is an int:
// the registry test reads them all.
struct TagNums {
    struct GameBg { int wLine = 101, wLine0 = 102; } gameBgLayer;
    struct Shoot {
        int shoot = 100000;  // + cell index
        int shootKey = 111, tLine = 112, bomb = 113, bossAni = 114, bossSep = 115, down = 116,
            uglySep = 117;
    } shootLayer;
    struct JBj { int bub1 = 121, bub2 = 122, iceAir = 123; } jBjLayer;
    struct Two {
        int bLeft = 201, bLt = 202, bMid = 203, bRight = 204, bSelf = 205,
            backSeaTimeLayer = 206, bossRed = 207, exchangeBubBtn = 208, fireFall = 209,
            fishAround = 210, fishWave2 = 211, fresh_click1 = 212, fresh_click2 = 213,
            fresh_rebound = 214, fresh_steel1 = 215, fresh_steel2 = 216, fresh_steel3 = 217,
            fresh_useProp = 218, fresh_wave1 = 219, fresh_wave2 = 220, fresh_wave3 = 221,
            iceAdd = 222, petAniHave = 223, petAniHaveEvy = 224, petCwAni = 225, petFhAni = 226,
            petMenu = 227, petTips = 228, seaTime = 229, seaWave1 = 230, seaWave2 = 231,
            skillCd = 232, steelNum = 233, streTmpLayer = 234, tipPet = 235, tipSteel = 236,
            tipWave = 237;
        // The play scene's overlays; the pause button is the campaign's or the sea altar's.
        int result = 5, pause = 7, confirm = 8, settings = 9, card = 10, pauseButton = 11;
    } twoLayer;
    struct Map {
        int road = 1000, star = 1100, torch = 1200;  // + area (1-24)
        int fire = 301, fresh_hj = 302, goldEff = 303, seaAltarAn = 304, seaAltarBubbtom = 305,
            seaTips = 306;
    } mapLayer;
    struct MapUI {
        int about = 401, pet = 402, petIntro = 403, popAltar = 404, seaSuc = 405, seaTime = 406,
            sep = 407, service = 408, unlockSeal = 409, stre = 410;
        // The not-enough-stars notice, the sea-altar unlocked notice and the area story card.
        int notice = 411, seaNotice = 420, story = 421;
    } mapUILayer;
    struct Bars { int count = 100; } bars;  // the number on the gold and lives bars
    struct SetTc { int content = 901; } setTcLayer;  // the settings popup's page
    struct SettingsRow { int plain = 911, switchButton = 912; } settingsRow;
    struct SeaCountdown { int seconds = 921; } seaCountdown;
    // The success and failure screens' pet area and stars.
    struct ResultScreen { int petPic = 21, petUp = 22, petBtn = 23, streng = 24, star = 30; /* + star 1-3 */ } resultScreen;
    struct HeSec { int levStar = 2000; /* + displayed number (1-192) */ int smaLev = 501; } heSecSpr;
    struct HdSec { int fresh_every = 511; } hdSecSpr;
    struct Papers {
        int failTip = 601, failUpgrade = 602, fresh_failStre = 603, fresh_play = 604,
            fresh_play2 = 605, fresh_prop = 606, fresh_prop16 = 607, fresh_propScore = 608,
            pet1 = 609, pet2 = 610, petBtn = 611, sepUpgrade = 612, streng1 = 613,
            streng2 = 614, tipPassLev = 615, wave = 616;
    } papers;
    struct Other { int pet = 701, time = 702; } otherLayer;
    struct Pet {
        int petBg = 801, petBkFont = 802, petBkSpr = 803;
        int petChoose = 3000, petkuang = 3100, petkuangOk = 3200;  // + pet (1-6)
        int petFeedLt = 804, petInfo = 805, petLevFont = 806, petSkillColdTime = 807,
            petTop = 808, petTopBk = 809, petTopBkFont = 810, petTopBtnFeed = 811,
            petTopLevDes = 812, scroll = 813;
    } petLayer;
};
inline constexpr TagNums tagNums{};

namespace InfoLevs {
// Resets the working values and tallies and builds the layout tables.
void init();
}  // namespace InfoLevs

}  // namespace game
