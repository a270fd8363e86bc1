/*
 * Checks the three share sets of InfoRate and the threshold tables that go with them. A set gives
 * the percentage of each ball kind for a band b and a number of base colours k. The table row for
 * that pair is the running sum of those shares times 100, against which a draw up to 10000 is
 * compared. Further tests cover the upgrade terms, access by field name, and the lists that turn a
 * running number into a band and its special balls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/InfoRate.h"

using namespace game;

namespace {

// Pairs a share set with its threshold table so that one loop can cover all three. The name labels
// failures and also decides which set holds the odd cell.
struct NamedSet {
    const char* name;
    const RateSet& set;
    const ShootTable& table;
};

std::vector<NamedSet> allSets() {
    return {{"srb1", InfoRate::srb1(), InfoRate::shootTableAlls_up1()},
            {"srb2", InfoRate::srb2(), InfoRate::shootTableAlls_up2()},
            {"srb3", InfoRate::srb3(), InfoRate::shootTableAlls_up3()}};
}

// The one cell whose shares add up to 100.2, so its last threshold is 10020 and not 10000.
bool isOddCell(const std::string& set, int band, int k) {
    return set == "srb1" && band == 5 && k == 3;
}

}  // namespace

TEST(TablesRate, EveryBandOfEverySetSumsToOneHundredButTheOneOddCell) {
    for (const auto& s : allSets()) {
        for (int b = 1; b <= 6; ++b) {
            for (int k = 1; k <= 5; ++k) {
                const double expected = isOddCell(s.name, b, k) ? 100.2 : 100.0;
                EXPECT_DOUBLE_EQ(s.set.total(b, k), expected) << s.name << " band " << b << " k " << k;
            }
        }
    }
}

TEST(TablesRate, EveryThresholdRowAscendsAndEndsAtTheBandTotalTimesNum) {
    for (const auto& s : allSets()) {
        for (int b = 1; b <= 6; ++b) {
            for (int k = 1; k <= 5; ++k) {
                // Rows are keyed by band and length. The length is k base colours plus b special
                // kinds, so band 3 with k = 3 is row 3_6 and has six thresholds.
                const ShootRow* row = s.table.row(b, b + k);
                ASSERT_NE(row, nullptr) << s.name << " shootRate" << b << "_" << b + k;
                ASSERT_EQ(row->size(), static_cast<size_t>(b + k));
                // Equal neighbours are allowed, because a share of 0 repeats the threshold before
                // it.
                for (size_t i = 1; i < row->size(); ++i) EXPECT_LE((*row)[i - 1], (*row)[i]);
                // Compared exactly: a draw of 10000 must never fall beyond the last threshold.
                EXPECT_EQ(row->back(), isOddCell(s.name, b, k) ? 10020.0 : 10000.0)
                    << s.name << " shootRate" << b << "_" << b + k;
            }
        }
    }
}

TEST(TablesRate, TellingRowsOfTheFirstTable) {
    struct Case {
        int band, len;
        std::vector<double> percents;
    };
    // Running sums in percent. In row 3_6 the base share of 90.8 is split evenly over three
    // colours, then shares of 6, 2 and 1.2 follow: 96.8, 98.8, 100.
    const std::vector<Case> cases{
        {1, 2, {85, 100}},
        {2, 3, {86, 100, 100}},
        {3, 6, {90.8 / 3, 90.8 * 2 / 3, 90.8, 96.8, 98.8, 100}},
        {5, 8, {28, 56, 84, 89, 91, 92.2, 93.7, 100.2}},
        {6, 11, {17, 34, 51, 68, 85, 88, 90, 91.2, 92.5, 99, 100}},
    };
    for (const auto& c : cases) {
        const ShootRow* row = InfoRate::shootTableAlls_up1().row(c.band, c.len);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->size(), c.percents.size()) << "shootRate" << c.band << "_" << c.len;
        // Stored thresholds are percentages times 100, so 85 is 8500. The small tolerance absorbs
        // the rounding of the thirds.
        for (size_t i = 0; i < row->size(); ++i)
            EXPECT_NEAR((*row)[i], c.percents[i] * 100, 1e-9) << "shootRate" << c.band << "_" << c.len
                                                             << " position " << i + 1;
    }
}

TEST(TablesRate, ZeroSharesRepeatTheThresholdBeforeThemInTheFirstTable) {
    const ShootTable& t = InfoRate::shootTableAlls_up1();
    // Positions from 0: base colours 0..k-1, then mul k, bomb k+1, steel k+2,
    // ice k+3, blank k+4, v k+5.
    for (int b = 2; b <= 6; ++b) {
        // With k = 1, index 1 is mul and index 2 is bomb. Equal thresholds leave the bomb no draw.
        const ShootRow& k1 = *t.row(b, b + 1);
        EXPECT_EQ(k1[2], k1[1]) << "bomb ball dealt at k = 1 in band " << b;
    }
    for (int b = 3; b <= 6; ++b) {
        for (int k = 1; k <= 2; ++k) {
            // For k = 2 this compares index 4, steel, with index 3, bomb.
            const ShootRow& r = *t.row(b, b + k);
            EXPECT_EQ(r[k + 2], r[k + 1]) << "third code dealt in band " << b << " k " << k;
            // A row of band 3 ends at k + 2, so the fourth special can be read only from band 4
            // on.
            if (b >= 4) {
                EXPECT_EQ(r[k + 3], r[k + 2]) << "fourth code dealt in band " << b << " k " << k;
            }
            // Only band 6 has a sixth special, so index k + 5 lies past the end in the lower
            // bands.
            if (b == 6) {
                EXPECT_EQ(r[k + 5], r[k + 4]) << "sixth code dealt at k " << k;
            }
        }
    }
    // The opposite case: from band 5 on, the blank at k + 4 must have a share above 0 for every k.
    for (int b = 5; b <= 6; ++b) {
        for (int k = 1; k <= 5; ++k) {
            const ShootRow& r = *t.row(b, b + k);
            EXPECT_LT(r[k + 3], r[k + 4]) << "black bubble share is 0 in band " << b << " k " << k;
        }
    }
}

TEST(TablesRate, MissingRowsFallBackToTheFirstRow) {
    const ShootTable& t = InfoRate::shootTableAlls_up1();
    // Each pair misses in its own way: lengths 1, 3 and 9 stand for k = 0 or k = 6, and bands 0
    // and 7 do not exist.
    for (auto [band, len] : std::vector<std::pair<int, int>>{{1, 1}, {3, 3}, {3, 9}, {0, 2}, {7, 8}}) {
        EXPECT_EQ(t.row(band, len), nullptr) << band << "_" << len;
        // row() reports a miss with null, while rowOrFallback() gives the row of band 1 and length
        // 2, so its callers have a row to read.
        EXPECT_EQ(&t.rowOrFallback(band, len), t.row(1, 2));
    }
}

TEST(TablesRate, UpgradeTermsMoveSharesAndKeepEveryTotal) {
    const RateSet plain = InfoRate::srb1();
    // The three terms raise mul, bomb and steel, and the base share pays for those its band has: 2
    // in band 1, 2 + 1 in band 2, and 2 + 1 + 3 in band 4. Ice does not move.
    const RateSet moved = InfoRate::withUpgradeTerms(plain, {2, 1, 3});
    EXPECT_DOUBLE_EQ(moved.share(1, 0, 2), plain.share(1, 0, 2) - 2);
    EXPECT_DOUBLE_EQ(moved.share(2, 0, 2), plain.share(2, 0, 2) - 3);
    EXPECT_DOUBLE_EQ(moved.share(4, 0, 4), plain.share(4, 0, 4) - 6);
    EXPECT_DOUBLE_EQ((*moved.field("mul6"))[0], (*plain.field("mul6"))[0] + 2);
    EXPECT_DOUBLE_EQ((*moved.field("bomb2"))[0], (*plain.field("bomb2"))[0] + 1);
    EXPECT_DOUBLE_EQ((*moved.field("steel3"))[4], (*plain.field("steel3"))[4] + 3);
    EXPECT_DOUBLE_EQ((*moved.field("ice4"))[2], (*plain.field("ice4"))[2]);
    for (int b = 1; b <= 6; ++b)
        for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(moved.total(b, k), plain.total(b, k));
}

TEST(TablesRate, FieldNamesReachTheRightCells) {
    const RateSet& s = InfoRate::srb1();
    ASSERT_NE(s.field("base3"), nullptr);
    // The index is k - 1, so this is the k = 3 base share that row 3_6 splits in three.
    EXPECT_DOUBLE_EQ((*s.field("base3"))[2], 90.8);
    EXPECT_DOUBLE_EQ((*s.field("ice5"))[2], 1.5);
    EXPECT_DOUBLE_EQ((*s.field("v6"))[4], 1);
    // A field exists only from the band that brings in its kind: v from band 6, bomb from band 2.
    // No band follows 6.
    EXPECT_EQ(s.field("v5"), nullptr);
    EXPECT_EQ(s.field("bomb1"), nullptr);
    EXPECT_EQ(s.field("mul7"), nullptr);
    EXPECT_EQ(s.num, 100);
    EXPECT_EQ(s.delay, 50);
}

TEST(TablesRate, BandsOfRunningNumbersAndTheirSpecialLists) {
    // Both edges of each band, so a limit moved by one fails: 3 is still band 0 and 4 is band 1,
    // up to 64, where band 6 begins.
    const std::vector<std::pair<int, int>> cases{{1, 0},  {3, 0},  {4, 1},  {15, 1}, {16, 2},
                                                 {29, 2}, {30, 3}, {46, 3}, {47, 4}, {55, 4},
                                                 {56, 5}, {63, 5}, {64, 6}, {268, 6}};
    for (auto [r, band] : cases) EXPECT_EQ(InfoRate::bandOfRunningNumber(r), band) << r;
    EXPECT_TRUE(InfoRate::shootSpeBall(0).empty());
    // A code may fill more than one place: 25 stands both first and third in band 5.
    EXPECT_EQ(InfoRate::shootSpeBall(5), (std::vector<int>{25, 31, 25, 29, 35}));
    // One code for each special position, which is why a threshold row is b longer than its k base
    // colours.
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(InfoRate::shootSpeBall(b).size(), static_cast<size_t>(b));
}

TEST(TablesRate, UnlockRunningNumbersFallFromFirstToLast) {
    // Strictly falling, so no two entries unlock at the same number. The two arrays are read by
    // the same index: entry 4 pairs ball 31 with number 14.
    for (int i = 1; i < unlockNums; ++i) EXPECT_GT(speUnlockLev[i - 1], speUnlockLev[i]);
    EXPECT_EQ(speUnlockBub[4], 31);
    EXPECT_EQ(speUnlockLev[4], 14);
}
