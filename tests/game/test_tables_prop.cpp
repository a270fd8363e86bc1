/*
 * Checks what the shop tables of InfoProp offer, how many balls a purchase gives and what it
 * costs. Ordinary levels take their offers by table row and their prices by area, while the sea
 * altar uses its layer for both. The propSecFor and propMonFor lookups pick between the two by the
 * global limit_sea. Offer flags can be changed at run time, so the test that writes them calls
 * InfoProp::init() before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/InfoConst.h"
#include "foundation/InfoProp.h"
#include "foundation/InfoRes.h"

using namespace game;

namespace {

// Holds limit_sea at a chosen value for one scope and restores it on exit, also after a failed
// ASSERT.
struct SeaGuard {
    explicit SeaGuard(bool on) : saved(limit_sea) { limit_sea = on; }
    ~SeaGuard() { limit_sea = saved; }
    bool saved;
};

// The area whose shown levels hold a table row.
int areaOfRow(int row) {
    // Rows run on through the areas, so each area passed takes its shown count off the row. If
    // area 1 showed 3 levels, row 5 would become 2 and be tried against area 2.
    for (int area = 1; area <= 24; ++area) {
        if (row <= largeToSmall[area].shown) return area;
        row -= largeToSmall[area].shown;
    }
    // A row beyond the last shown level counts as area 24.
    return 24;
}

// Codes that must have a price in each of the 24 areas. 43 and 44 are absent because only the sea
// altar sells them.
const std::vector<int> kPricedEverywhere{25, 26, 29, 30, 31, 37, 42, 56, 59, 60, 61, 67};

}  // namespace

TEST(TablesProp, BallsPerPurchase) {
    // A strengthened code, 30 above its plain one, gives as many balls: 26 and 56 both give 2, 29
    // and 59 both give 3. Codes that are not sold, such as 27, give 0.
    const std::vector<std::pair<int, int>> cases{{25, 4}, {26, 2}, {56, 2}, {29, 3}, {59, 3},
                                                 {30, 2}, {60, 2}, {31, 3}, {61, 3}, {37, 2},
                                                 {67, 2}, {42, 1}, {43, 1}, {44, 1}, {27, 0},
                                                 {0, 0}};
    for (auto [code, n] : cases) EXPECT_EQ(InfoProp::propNum(code), n) << code;
}

TEST(TablesProp, GivenAreaPricesAndARowForEveryCodeOfEveryArea) {
    const std::vector<std::pair<int, int>> given{{1, 320}, {2, 320}, {3, 290}, {4, 320},
                                                 {5, 320}, {6, 380}, {7, 380}};
    for (auto [area, price] : given) {
        for (int code : kPricedEverywhere) {
            const PropPrice* p = InfoProp::propMon(area, code);
            ASSERT_NE(p, nullptr) << area << "_" << code;
            // Code 42 costs 360 in all seven areas, whatever the other codes cost there.
            EXPECT_EQ(p->price, code == 42 ? 360 : price) << "lar_" << area << "_" << code;
        }
    }
    for (int area = 1; area <= 24; ++area) {
        for (int code : kPricedEverywhere) {
            const PropPrice* p = InfoProp::propMon(area, code);
            ASSERT_NE(p, nullptr) << "lar_" << area << "_" << code;
            EXPECT_EQ(p->kind, 1);
            EXPECT_GT(p->price, 0);
        }
        // Time props belong to the sea altar.
        EXPECT_EQ(InfoProp::propMon(area, 43), nullptr);
        EXPECT_EQ(InfoProp::propMon(area, 44), nullptr);
    }
    // Null answers both an area outside 1 to 24 and a code without a price, so callers must test
    // the pointer unless the code is known to be on offer.
    EXPECT_EQ(InfoProp::propMon(0, 25), nullptr);
    EXPECT_EQ(InfoProp::propMon(25, 25), nullptr);
    EXPECT_EQ(InfoProp::propMon(1, 27), nullptr);
}

// The level-start panel and the sea-altar slots read a price for every code
// they offer without a test, strengthened codes included.
TEST(TablesProp, EveryOfferedCodeHasACountAndAPriceWhereItIsOffered) {
    // The price lookup is passed in as a callable, so the same check serves areas and sea layers.
    auto checkOffer = [](const PropSec& sec, auto price, const std::string& where) {
        EXPECT_TRUE(sec.flag == 0 || sec.flag == 1) << where;
        for (int code : sec.codes) {
            // 0 marks an empty slot, which needs neither count nor price.
            if (code == 0) continue;
            // Both forms are checked because a purchase of the upgrade changes the code on offer:
            // a slot with 29 must also have a price for 59.
            for (int offered : {InfoProp::strengthenedCode(code, false), InfoProp::strengthenedCode(code, true)}) {
                EXPECT_GT(InfoProp::propNum(offered), 0) << where << " code " << offered;
                EXPECT_NE(price(offered), nullptr) << where << " code " << offered;
            }
        }
    };
    for (int row = 1; row <= InfoProp::levelRows; ++row) {
        // The offer is found by row but its price by area, so the row is turned into its area
        // first.
        const int area = areaOfRow(row);
        checkOffer(InfoProp::propSec(row), [area](int c) { return InfoProp::propMon(area, c); },
                   "lev_" + std::to_string(row));
    }
    for (int layer = 1; layer <= InfoProp::seaRows; ++layer)
        checkOffer(InfoProp::propSec_sea(layer), [layer](int c) { return InfoProp::propMon_sea(layer, c); },
                   "sea lev_" + std::to_string(layer));
    for (int code : {25, 26, 29, 30, 31, 37, 42, 43, 44, 56, 59, 60, 61, 67})
        EXPECT_NE(InfoProp::propMon_sea(1, code), nullptr) << code;
}

TEST(TablesProp, StrengthenedCodes) {
    // Code, whether the upgrade is bought, and the code then offered. The upgrade adds 30 to 26,
    // 29, 30, 31 and 37, while 25, 42 and 43 stay as they are.
    const std::vector<std::tuple<int, bool, int>> cases{
        {31, true, 61}, {26, true, 56}, {30, true, 60}, {29, true, 59}, {37, true, 67},
        {29, false, 29}, {42, true, 42}, {25, true, 25}, {43, true, 43}};
    for (auto [code, bought, offered] : cases)
        EXPECT_EQ(InfoProp::strengthenedCode(code, bought), offered) << code << " " << bought;
    // Ice offered in area 1 with the ice upgrade bought sells code 59 at 320.
    EXPECT_EQ(InfoProp::propMon(1, InfoProp::strengthenedCode(29, true))->price, 320);
}

TEST(TablesProp, SeaTwinsAndOfferFlags) {
    // Starts from the initial flags, whatever ran before.
    InfoProp::init();
    {
        SeaGuard sea(true);
        EXPECT_EQ(&InfoProp::propSecFor(1), &InfoProp::propSec_sea(1));
        EXPECT_EQ(InfoProp::propMonFor(1, 43), InfoProp::propMon_sea(1, 43));
        EXPECT_NE(InfoProp::propMonFor(1, 44), nullptr);
    }
    {
        SeaGuard sea(false);
        EXPECT_EQ(&InfoProp::propSecFor(5), &InfoProp::propSec(5));
        EXPECT_EQ(InfoProp::propMonFor(1, 43), nullptr);
    }
    // Rows past the end read the last one, 192.
    EXPECT_EQ(&InfoProp::propSec(500), &InfoProp::propSec(192));
    EXPECT_EQ(InfoProp::propSec(5).codes[0], 0);

    // Read rather than written as a literal, so the test holds whichever flag row 10 starts with.
    const int before = InfoProp::propSec(10).flag;
    InfoProp::setPropSecFlag(10, 0);
    InfoProp::setPropSecFlag_sea(1, 0);
    EXPECT_EQ(InfoProp::propSec(10).flag, 0);
    EXPECT_EQ(InfoProp::propSec_sea(1).flag, 0);
    InfoProp::setPropSecFlag_sea(1, 1);
    EXPECT_EQ(InfoProp::propSec_sea(1).flag, 1);
    // Must bring back the flag of row 10 that was cleared above.
    InfoProp::init();
    EXPECT_EQ(InfoProp::propSec(10).flag, before);
}

TEST(TablesProp, TimeRowsOfTheSeaAltar) {
    // The outer parentheses keep the comma in std::array<int, 3> from splitting the macro's
    // arguments.
    EXPECT_EQ(InfoProp::timeSec_sea(1), (std::array<int, 3>{1, 7, 60}));
    EXPECT_EQ(InfoProp::timeSec_sea(24), (std::array<int, 3>{1, 9, 60}));
    for (int row = 1; row <= InfoProp::timeSecRows; ++row) {
        EXPECT_GE(InfoProp::timeSec_sea(row)[1], 7);
        EXPECT_LE(InfoProp::timeSec_sea(row)[1], 9);
    }
}
