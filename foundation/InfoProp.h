#pragma once
// Prop tables: which props a level or sea-altar layer offers, what each costs
// in an area or layer, and how many balls or uses one purchase gives. Built
// once; only the offer flags change during a run.
#include <array>

namespace game {

// What one purchase of a prop costs: the kind is 1 (gold) in every row.
struct PropPrice {
    int kind = 1;
    int price = 0;
};

// A level's or layer's offer: flag 1 when it offers props, then the codes of
// slots 1, 2 and 3 (0 for an empty slot). Slot 1 is never shown.
struct PropSec {
    int flag = 0;
    std::array<int, 3> codes{};
};

namespace InfoProp {

inline constexpr int levelRows = 192;
inline constexpr int seaRows = 12;
inline constexpr int timeSecRows = 24;

// Builds the tables; also puts every offer flag back to its built value.
void init();

// Balls or uses that one purchase of a prop gives ("bub_" + code); 0 when the
// code is no prop.
int propNum(int code);

// Price of a prop in an area ("lar_<area>_<code>"); nullptr when the area or
// the code has no row.
const PropPrice* propMon(int area, int code);
// The same for a sea-altar layer, which also prices the time props 43 and 44.
const PropPrice* propMon_sea(int layer, int code);
// The price play reads: n is the area, or the layer while limit_sea is set.
const PropPrice* propMonFor(int n, int code);

// Offer of a table row ("lev_" + row; a row above 192 reads row 192, one below
// 1 reads row 1) and of a sea-altar layer (outside 1-12 the nearest layer).
const PropSec& propSec(int tableRow);
const PropSec& propSec_sea(int layer);
// The offer play reads: n is the table row, or the layer while limit_sea is set.
const PropSec& propSecFor(int n);

// The offer flags are the one part of these tables a run changes.
void setPropSecFlag(int tableRow, int flag);
void setPropSecFlag_sea(int layer, int flag);

// {1, 7..9, 60} per layer row 1-24; kept with the tables and read by nothing.
const std::array<int, 3>& timeSec_sea(int row);

// The strengthening entry whose purchase turns a prop code into its
// strengthened code (31 bomb, 26 magic colour, 30 steel, 29 ice, 37 wave);
// 0 for a code without one.
int upgradeOf(int code);
// The code a slot offers: the strengthened code (code + 30) once the matching
// upgrade is bought, else the code itself.
int strengthenedCode(int code, bool upgradeBought);
// The same, asking the strengthening record whether the upgrade is bought.
int offeredCode(int code);

}  // namespace InfoProp

}  // namespace game
