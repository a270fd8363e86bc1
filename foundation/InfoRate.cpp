/*
 * Turns three literal percentage sets into cumulative threshold rows and hands out references to
 * the results. The named fields are parsed into band and column positions, the upgrade terms are
 * shifted from base to special shares, and each adjusted set is then summed into its own table.
 * All six results sit in one static object that is filled by whichever accessor runs first. The
 * other functions are plain look-ups by band, by k or by running number.
 */
#include "foundation/InfoRate.h"

#include <cmath>
#include <string>

#include "foundation/InfoStre.h"

namespace game {

namespace {

// One named field of a set; byK[0] holds the value for k = 1. The name decides where the values
// land, so it has to be one that parseFieldName accepts.
struct FieldValues {
    const char* name;
    std::array<double, RateSet::maxK> byK;
};

// The 27 fields of a set in band order, each over k = 1..5.
using SetValues = std::array<FieldValues, 27>;

constexpr SetValues kSrb1{{
    {"base1", {85, 90, 91, 92, 94}},
    {"mul1", {15, 10, 9, 8, 6}},
    {"base2", {86, 90, 91, 92, 93}},
    {"mul2", {14, 8, 7, 6, 5}},
    {"bomb2", {0, 2, 2, 2, 2}},
    {"base3", {86, 90, 90.8, 91.8, 91.8}},
    {"mul3", {14, 8, 6, 5, 5}},
    {"bomb3", {0, 2, 2, 2, 2}},
    {"steel3", {0, 0, 1.2, 1.2, 1.2}},
    {"base4", {90, 90, 90.5, 91.5, 91.5}},
    {"mul4", {10, 8, 5, 4, 4}},
    {"bomb4", {0, 2, 2, 2, 2}},
    {"steel4", {0, 0, 1.2, 1.2, 1.2}},
    {"ice4", {0, 0, 1.3, 1.3, 1.3}},
    {"base5", {84, 85, 84, 85, 86}},
    {"mul5", {10, 7, 5, 4, 3}},
    {"bomb5", {0, 2, 2, 2, 2}},
    {"steel5", {0, 0, 1.2, 1.2, 1.2}},
    {"ice5", {0, 0, 1.5, 1.3, 1.3}},
    {"blank5", {6, 6, 6.5, 6.5, 6.5}},
    {"base6", {85, 86, 83, 84, 85}},
    {"mul6", {10, 7, 5, 4, 3}},
    {"bomb6", {0, 2, 2, 2, 2}},
    {"steel6", {0, 0, 1.2, 1.2, 1.2}},
    {"ice6", {0, 0, 1.3, 1.3, 1.3}},
    {"blank6", {5, 5, 6.5, 6.5, 6.5}},
    {"v6", {0, 0, 1, 1, 1}},
}};

constexpr SetValues kSrb2{{
    {"base1", {85, 90, 91, 92, 80}},
    {"mul1", {15, 10, 9, 8, 20}},
    {"base2", {86, 90, 92, 82, 80}},
    {"mul2", {14, 8, 6, 12, 14}},
    {"bomb2", {0, 2, 2, 6, 6}},
    {"base3", {86, 90, 91, 92, 92}},
    {"mul3", {14, 8, 6, 5, 5}},
    {"bomb3", {0, 2, 2, 2, 2}},
    {"steel3", {0, 0, 1, 1, 1}},
    {"base4", {90, 90, 91, 92, 92}},
    {"mul4", {10, 8, 5, 4, 4}},
    {"bomb4", {0, 2, 2, 2, 2}},
    {"steel4", {0, 0, 1, 1, 1}},
    {"ice4", {0, 0, 1, 1, 1}},
    {"base5", {84, 85, 85, 85, 86}},
    {"mul5", {10, 7, 5, 4, 3}},
    {"bomb5", {0, 2, 2, 2, 2}},
    {"steel5", {0, 0, 1, 1, 1}},
    {"ice5", {0, 0, 0, 1, 1}},
    {"blank5", {6, 6, 7, 7, 7}},
    {"base6", {84, 85, 84, 84, 84}},
    {"mul6", {10, 7, 5, 4, 4}},
    {"bomb6", {0, 2, 2, 2, 2}},
    {"steel6", {0, 0, 1, 1, 1}},
    {"ice6", {0, 0, 0, 1, 1}},
    {"blank6", {6, 6, 7, 7, 7}},
    {"v6", {0, 0, 1, 1, 1}},
}};

constexpr SetValues kSrb3{{
    {"base1", {85, 90, 91, 82, 80}},
    {"mul1", {15, 10, 9, 18, 20}},
    {"base2", {86, 90, 91, 82, 80}},
    {"mul2", {14, 8, 6, 12, 12}},
    {"bomb2", {0, 2, 3, 6, 8}},
    {"base3", {86, 90, 91, 80, 80}},
    {"mul3", {14, 8, 6, 12, 11}},
    {"bomb3", {0, 2, 2, 6, 6}},
    {"steel3", {0, 0, 1, 2, 3}},
    {"base4", {90, 90, 91, 82, 80}},
    {"mul4", {10, 8, 5, 9, 10}},
    {"bomb4", {0, 2, 2, 5, 5}},
    {"steel4", {0, 0, 1, 2, 3}},
    {"ice4", {0, 0, 1, 2, 2}},
    {"base5", {84, 85, 77, 74, 73}},
    {"mul5", {10, 7, 9, 10, 10}},
    {"bomb5", {0, 2, 5, 5, 5}},
    {"steel5", {0, 0, 2, 2, 3}},
    {"ice5", {0, 0, 0, 2, 2}},
    {"blank5", {6, 6, 7, 7, 7}},
    {"base6", {84, 85, 76, 73, 73}},
    {"mul6", {10, 7, 8, 9, 9}},
    {"bomb6", {0, 2, 5, 5, 5}},
    {"steel6", {0, 0, 2, 2, 2}},
    {"ice6", {0, 0, 1, 2, 2}},
    {"blank6", {6, 6, 7, 7, 7}},
    {"v6", {0, 0, 1, 2, 2}},
}};

// The position in this list is the column number, so the order has to match RateColumn and the
// order of codes in the shootSpeBall lists.
constexpr std::array<std::string_view, 7> kColumnNames{"base", "mul", "bomb", "steel",
                                                       "ice",  "blank", "v"};

// Parses "mul3" into column 1, band 3. Returns false for anything else.
bool parseFieldName(std::string_view name, int& band, int& column) {
    // Rejects an empty name before back() is called, and a lone digit that would leave no stem.
    if (name.size() < 2) return false;
    char last = name.back();
    if (last < '1' || last > '6') return false;
    std::string_view stem = name.substr(0, name.size() - 1);
    for (int c = 0; c < static_cast<int>(kColumnNames.size()); ++c) {
        if (kColumnNames[c] == stem) {
            // Both outputs are written before the final check, so they can be set even when the
            // result is false. "steel2" yields band 2 and column 3, which is refused because band
            // 2 ends at column 2. Callers must test the result first.
            band = last - '0';
            column = c;
            // Band b has the base column and b special columns.
            return column <= band;
        }
    }
    return false;
}

// Cells that no field names stay 0, and a field whose name does not parse is skipped without any
// error.
RateSet makeSet(const SetValues& values) {
    RateSet set;
    for (const auto& f : values) {
        int band = 0, column = 0;
        if (parseFieldName(f.name, band, column)) set.shares[band - 1][column] = f.byK;
    }
    return set;
}

// Percentages carry at most one decimal; working in tenths keeps the running
// sums exact, so a row's last threshold is exactly its total times num.
long long tenths(double percent) { return std::llround(percent * 10.0); }

struct Tables {
    RateSet srb1, srb2, srb3;
    ShootTable up1, up2, up3;
};

// The upgrade terms are read once, when the tables are built. Start-up builds
// them before "strength.txt" is loaded, so the look-up answers 0 for all three
// and the tables hold the plain percentages for the whole run.
RateUpgradeTerms readUpgradeTerms() {
    // The values are matched to RateUpgradeTerms by position, so their order must follow its
    // fields.
    return {static_cast<double>(getStrengthEveryData(strengthSeq.mulRate)),
            static_cast<double>(getStrengthEveryData(strengthSeq.bombRate)),
            static_cast<double>(getStrengthEveryData(strengthSeq.iceRate))};
}

const Tables& tables() {
    // The static initialiser runs once, so references handed out stay valid and later changes to
    // the strengthening data do not reach these tables.
    static const Tables t = [] {
        Tables built;
        const RateUpgradeTerms terms = readUpgradeTerms();
        built.srb1 = InfoRate::withUpgradeTerms(makeSet(kSrb1), terms);
        built.srb2 = InfoRate::withUpgradeTerms(makeSet(kSrb2), terms);
        built.srb3 = InfoRate::withUpgradeTerms(makeSet(kSrb3), terms);
        built.up1 = InfoRate::buildShootTable(built.srb1);
        built.up2 = InfoRate::buildShootTable(built.srb2);
        built.up3 = InfoRate::buildShootTable(built.srb3);
        return built;
    }();
    return t;
}

}  // namespace

double RateSet::share(int band, int column, int k) const {
    if (band < 1 || band > bands || column < 0 || column > band || k < 1 || k > maxK) return 0;
    return shares[band - 1][column][k - 1];
}

// Adds in whole tenths, so shares such as 90.8 and 1.2 leave no floating-point residue in the sum.
double RateSet::total(int band, int k) const {
    if (band < 1 || band > bands || k < 1 || k > maxK) return 0;
    long long sum = 0;
    for (int c = 0; c <= band; ++c) sum += tenths(shares[band - 1][c][k - 1]);
    return static_cast<double>(sum) / 10.0;
}

// The pointer refers into this set and is valid only while the set exists.
const std::array<double, RateSet::maxK>* RateSet::field(std::string_view name) const {
    int band = 0, column = 0;
    if (!parseFieldName(name, band, column)) return nullptr;
    return &shares[band - 1][column];
}

// Recovers k from the length: band 3 with len 5 gives k = 2, stored at rows[2][1].
const ShootRow* ShootTable::row(int band, int len) const {
    const int k = len - band;
    if (band < 1 || band > RateSet::bands || k < 1 || k > RateSet::maxK) return nullptr;
    return &rows[band - 1][k - 1];
}

const ShootRow& ShootTable::rowOrFallback(int band, int len) const {
    const ShootRow* r = row(band, len);
    return r ? *r : rows[0][0];
}

namespace InfoRate {

void init() { (void)tables(); }

std::vector<int> shootSpeBall(int band) {
    switch (band) {
        case 1: return {shootSpeBall1.begin(), shootSpeBall1.end()};
        case 2: return {shootSpeBall2.begin(), shootSpeBall2.end()};
        case 3: return {shootSpeBall3.begin(), shootSpeBall3.end()};
        case 4: return {shootSpeBall4.begin(), shootSpeBall4.end()};
        case 5: return {shootSpeBall5.begin(), shootSpeBall5.end()};
        case 6: return {shootSpeBall6.begin(), shootSpeBall6.end()};
        default: return {};
    }
}

// Tests the highest start first, so the first match is the right band. 50 fails 64 and 56, then
// passes 47 and gives 4; 3 passes nothing and gives 0.
int bandOfRunningNumber(int r) {
    if (r >= rateLev.six) return 6;
    if (r >= rateLev.fifth) return 5;
    if (r >= rateLev.fourth) return 4;
    if (r >= rateLev.third) return 3;
    if (r >= rateLev.second) return 2;
    if (r >= rateLev.first) return 1;
    return 0;
}

const RateSet& srb1() { return tables().srb1; }
const RateSet& srb2() { return tables().srb2; }
const RateSet& srb3() { return tables().srb3; }
const ShootTable& shootTableAlls_up1() { return tables().up1; }
const ShootTable& shootTableAlls_up2() { return tables().up2; }
const ShootTable& shootTableAlls_up3() { return tables().up3; }

// Works on a copy, which also carries num and delay over. With terms 2, 1 and 0.5, band 3 at k = 1
// goes from 86/14/0/0 to 82.5/16/1/0.5, still 100.
RateSet withUpgradeTerms(const RateSet& set, const RateUpgradeTerms& terms) {
    RateSet out = set;
    const int mulCol = static_cast<int>(RateColumn::mul);
    const int bombCol = static_cast<int>(RateColumn::bomb);
    const int steelCol = static_cast<int>(RateColumn::steel);
    for (int b = 1; b <= RateSet::bands; ++b) {
        auto& band = out.shares[b - 1];
        for (int k = 0; k < RateSet::maxK; ++k) {
            double moved = terms.mulRate;
            band[mulCol][k] += terms.mulRate;
            // Band 1 has no bomb column and band 2 no steel column. Those terms are neither added
            // nor taken from the base there, which keeps the total unchanged.
            if (b >= 2) {
                band[bombCol][k] += terms.bombRate;
                moved += terms.bombRate;
            }
            if (b >= 3) {
                band[steelCol][k] += terms.iceRate;
                moved += terms.iceRate;
            }
            band[0][k] -= moved;
        }
    }
    return out;
}

// Each row holds k equal steps up to the base share, then b running sums for the specials. With
// the plain percentages, band 2 at k = 2 of the first set (90, 8, 2) becomes 4500, 9000, 9800,
// 10000.
ShootTable buildShootTable(const RateSet& set) {
    ShootTable table;
    for (int b = 1; b <= RateSet::bands; ++b) {
        for (int k = 1; k <= RateSet::maxK; ++k) {
            ShootRow& row = table.rows[b - 1][k - 1];
            row.reserve(static_cast<size_t>(b + k));
            const long long base = tenths(set.share(b, 0, k));
            // Splits the base share evenly among k entries; a share of 91 at k = 3 gives about
            // 3033.33, 6066.67 and exactly 9100.
            for (int i = 1; i <= k; ++i) {
                // i == k lands exactly on the base share; the steps between keep fractions.
                row.push_back(i == k ? static_cast<double>(base * set.num) / 10.0
                                     : static_cast<double>(base * set.num) * i / k / 10.0);
            }
            long long running = base;
            // Column c lands at index k + c - 1, in the same order as the band's special codes. A
            // share of 0 repeats the threshold before it: band 2 at k = 1 ends 8600, 10000, 10000.
            for (int c = 1; c <= b; ++c) {
                running += tenths(set.share(b, c, k));
                row.push_back(static_cast<double>(running * set.num) / 10.0);
            }
        }
    }
    return table;
}

}  // namespace InfoRate

}  // namespace game
