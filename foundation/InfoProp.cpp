#include "foundation/InfoProp.h"

#include <algorithm>
#include <utility>

#include "foundation/InfoConst.h"
#include "foundation/InfoStre.h"

namespace game {

namespace {

// Every area prices the same twelve codes; the sea altar adds the time props.
constexpr std::array<int, 12> kAreaCodes{25, 26, 29, 30, 31, 37, 42, 56, 59, 60, 61, 67};
constexpr std::array<int, 14> kSeaCodes{25, 26, 29, 30, 31, 37, 42, 43, 44, 56, 59, 60, 61, 67};
constexpr int kScoreProp = 42;

constexpr std::array<std::pair<int, int>, 14> kPropNum{{{25, 4},
                                                        {26, 2},
                                                        {56, 2},
                                                        {29, 3},
                                                        {59, 3},
                                                        {30, 2},
                                                        {60, 2},
                                                        {31, 3},
                                                        {61, 3},
                                                        {37, 2},
                                                        {67, 2},
                                                        {42, 1},
                                                        {43, 1},
                                                        {44, 1}}};

// Gold price of every prop but the score prop, by area (index 0 unused).
// The score prop costs 360 everywhere.
constexpr std::array<int, 25> kAreaPrice{{0,   320, 320, 290, 320, 320, 380, 380, 380,
                                          400, 400, 400, 400, 420, 420, 420, 420, 440,
                                          440, 440, 440, 460, 460, 460, 460}};
constexpr int kScorePrice = 360;

// Sea-altar prices, the same on every layer.
constexpr int kSeaPrice = 380;
constexpr int kSeaTimePrice35 = 300;  // code 43, +35 s
constexpr int kSeaTimePrice15 = 200;  // code 44, +15 s

struct Tables {
    std::array<std::array<PropPrice, kAreaCodes.size()>, 25> areaPrices{};
    std::array<std::array<PropPrice, kSeaCodes.size()>, InfoProp::seaRows + 1> seaPrices{};
    std::array<PropSec, InfoProp::levelRows + 1> propSec{};
    std::array<PropSec, InfoProp::seaRows + 1> propSecSea{};
    std::array<std::array<int, 3>, InfoProp::timeSecRows + 1> timeSec{};
};

// Offers sell only props that act in play without a launcher button: the
// wave ball (pushed into the player's wave balls when the level is built) and
// the score prop. Ball props are priced but not offered, so no gold is taken
// for balls the player could never fire. Area 1 (the first three rows) is the
// shooting tutorial and offers nothing.
PropSec levelOffer(int row) {
    if (row <= 3) return {0, {0, 0, 0}};
    return {1, {0, 37, kScoreProp}};
}

// The sea altar sells extra time and a bomb ball (the boss's bane) for its
// first layer, the only row its entry screen reads.
PropSec seaOffer(int) { return {1, {0, 43, 31}}; }

Tables build() {
    Tables t;
    for (int area = 1; area <= 24; ++area)
        for (size_t i = 0; i < kAreaCodes.size(); ++i)
            t.areaPrices[area][i] = {1, kAreaCodes[i] == kScoreProp ? kScorePrice : kAreaPrice[area]};
    for (int layer = 1; layer <= InfoProp::seaRows; ++layer) {
        for (size_t i = 0; i < kSeaCodes.size(); ++i) {
            const int code = kSeaCodes[i];
            const int price = code == 43 ? kSeaTimePrice35
                              : code == 44 ? kSeaTimePrice15
                              : code == kScoreProp ? kScorePrice
                                                   : kSeaPrice;
            t.seaPrices[layer][i] = {1, price};
        }
    }
    for (int row = 1; row <= InfoProp::levelRows; ++row) t.propSec[row] = levelOffer(row);
    for (int layer = 1; layer <= InfoProp::seaRows; ++layer) t.propSecSea[layer] = seaOffer(layer);
    for (int row = 1; row <= InfoProp::timeSecRows; ++row) t.timeSec[row] = {1, 7 + (row - 1) / 8, 60};
    return t;
}

Tables& tables() {
    static Tables t = build();
    return t;
}

template <size_t N>
int codeIndex(const std::array<int, N>& codes, int code) {
    for (size_t i = 0; i < N; ++i)
        if (codes[i] == code) return static_cast<int>(i);
    return -1;
}

}  // namespace

namespace InfoProp {

void init() { tables() = build(); }

int propNum(int code) {
    for (const auto& [c, n] : kPropNum)
        if (c == code) return n;
    return 0;
}

const PropPrice* propMon(int area, int code) {
    const int i = codeIndex(kAreaCodes, code);
    if (area < 1 || area > 24 || i < 0) return nullptr;
    return &tables().areaPrices[area][i];
}

const PropPrice* propMon_sea(int layer, int code) {
    const int i = codeIndex(kSeaCodes, code);
    if (layer < 1 || layer > seaRows || i < 0) return nullptr;
    return &tables().seaPrices[layer][i];
}

const PropPrice* propMonFor(int n, int code) { return limit_sea ? propMon_sea(n, code) : propMon(n, code); }

const PropSec& propSec(int tableRow) { return tables().propSec[std::clamp(tableRow, 1, levelRows)]; }

const PropSec& propSec_sea(int layer) { return tables().propSecSea[std::clamp(layer, 1, seaRows)]; }

const PropSec& propSecFor(int n) { return limit_sea ? propSec_sea(n) : propSec(n); }

void setPropSecFlag(int tableRow, int flag) {
    tables().propSec[std::clamp(tableRow, 1, levelRows)].flag = flag ? 1 : 0;
}

void setPropSecFlag_sea(int layer, int flag) {
    tables().propSecSea[std::clamp(layer, 1, seaRows)].flag = flag ? 1 : 0;
}

const std::array<int, 3>& timeSec_sea(int row) { return tables().timeSec[std::clamp(row, 1, timeSecRows)]; }

int upgradeOf(int code) {
    switch (code) {
        case 31: return strengthSeq.bombRes;
        case 26: return strengthSeq.vRes1;
        case 30: return strengthSeq.steelDis;
        case 29: return strengthSeq.iceTime;
        case 37: return strengthSeq.waveRes;
        default: return 0;
    }
}

int strengthenedCode(int code, bool upgradeBought) {
    return upgradeOf(code) != 0 && upgradeBought ? code + 30 : code;
}

int offeredCode(int code) {
    const int entry = upgradeOf(code);
    return strengthenedCode(code, entry != 0 && isStrength(entry));
}

}  // namespace InfoProp

}  // namespace game
