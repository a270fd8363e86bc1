#pragma once
// Launcher odds: the band starts, the special list of each band, the three
// percentage sets and the threshold tables the launcher colour generator
// draws from. Built once, on first use (start-up calls InfoRate::init), and
// only read afterwards.
#include <array>
#include <string_view>
#include <vector>

namespace game {

// First running number of each difficulty band, plus two generator knobs.
struct RateLev {
    int first = 4;
    int second = 16;
    int third = 30;
    int fourth = 47;
    int fifth = 56;
    int six = 64;    // band 6 is open-ended
    int color = 8;   // highest code the visible-colour scan counts as a base colour
    int con1 = 4;    // combo count read by the rate switch
};
inline constexpr RateLev rateLev{};

// Special codes of each band: band b deals b codes, the i-th with the share
// of the i-th special column of the percentage set.
inline constexpr std::array<int, 1> shootSpeBall1{25};
inline constexpr std::array<int, 2> shootSpeBall2{25, 31};
inline constexpr std::array<int, 3> shootSpeBall3{25, 31, 25};
inline constexpr std::array<int, 4> shootSpeBall4{25, 31, 25, 29};
inline constexpr std::array<int, 5> shootSpeBall5{25, 31, 25, 29, 35};
inline constexpr std::array<int, 6> shootSpeBall6{25, 31, 25, 29, 35, 25};

// Special-kind unlocks, position by position. The running numbers fall from
// first to last; the generator's unlock marks rely on that order.
inline constexpr int unlockNums = 5;
inline constexpr std::array<int, unlockNums> speUnlockBub{26, 36, 29, 30, 31};
inline constexpr std::array<int, unlockNums> speUnlockLev{62, 54, 45, 28, 14};

// Upgrade terms moved from the base share to the special shares when a set is
// turned into thresholds. The multicolour term goes to `mul`, the bomb term
// to `bomb` and the third term to `steel`.
struct RateUpgradeTerms {
    double mulRate = 0;
    double bombRate = 0;
    double iceRate = 0;
};

// Column order of a band's special shares.
enum class RateColumn { base = 0, mul, bomb, steel, ice, blank, v };

// One percentage set. shares[band - 1][column][k - 1], column 0 being the base
// colours and columns 1..band the specials; columns a band lacks are 0.
struct RateSet {
    static constexpr int bands = 6;
    static constexpr int maxK = 5;
    std::array<std::array<std::array<double, maxK>, bands + 1>, bands> shares{};
    int num = 100;   // a threshold is a percentage times num
    int delay = 50;  // seconds, read by the rate switch

    // Share of band 1..6, column 0..6, k 1..5; 0 outside those ranges.
    double share(int band, int column, int k) const;
    // Sum of the band's shares at k (100, or 100.2 for the one odd cell).
    double total(int band, int k) const;
    // The five percentages of a field by its name ("base1", "mul3", "v6"...);
    // nullptr for a name the set does not have.
    const std::array<double, maxK>* field(std::string_view name) const;
};

// One threshold row per band and k: b + k ascending thresholds, percentages
// times num. Base-colour steps keep their fractions.
using ShootRow = std::vector<double>;

struct ShootTable {
    std::array<std::array<ShootRow, RateSet::maxK>, RateSet::bands> rows{};

    // The row keyed "shootRate" + band + "_" + len (len = band + k);
    // nullptr when the table has no such row.
    const ShootRow* row(int band, int len) const;
    // The same, falling back to shootRate1_2 when there is no such row.
    const ShootRow& rowOrFallback(int band, int len) const;
};

namespace InfoRate {

// Builds every table; later calls do nothing.
void init();

// The band's special codes in order; empty outside bands 1..6.
std::vector<int> shootSpeBall(int band);

// Band of a running number (1..6), 0 for running numbers below band 1.
int bandOfRunningNumber(int runningNumber);

const RateSet& srb1();
const RateSet& srb2();
const RateSet& srb3();
const ShootTable& shootTableAlls_up1();
const ShootTable& shootTableAlls_up2();
const ShootTable& shootTableAlls_up3();

// The set with the upgrade terms moved into its fields, so that each band's
// total stays the same.
RateSet withUpgradeTerms(const RateSet& set, const RateUpgradeTerms& terms);
// The threshold table of a set.
ShootTable buildShootTable(const RateSet& set);

}  // namespace InfoRate

}  // namespace game
