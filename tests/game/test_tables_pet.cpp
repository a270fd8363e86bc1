/*
 * Pins the pet catalogue, the skill values for each stage, the price constants and the run-time
 * state of InfoPet. Pets are reached by number or by name, and petSeq links the two. The last test
 * changes shared static state and leaves it as InfoPet::init() sets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/InfoPet.h"

using namespace game;

TEST(TablesPet, CatalogueRowsByPetNumber) {
    struct Case {
        std::string ename;
        int scene, gold, starNum, delege, color;
        std::array<double, 3> skill;
        std::array<int, 3> scope;
        int cd;
    };
    // Ordered by pet number, as petSeq must return it. The guigui row differs from the others: its
    // skill values are fractions that fall from 0.7 to 0.5, and its scope, cd and colour are 0.
    const std::vector<Case> cases{
        {"baoci", 3, 880, 1, 6, 47, {2, 2, 3}, {2, 3, 3}, 74},
        {"momo", 5, 980, 2, 8, 46, {2, 2, 3}, {4, 8, 8}, 74},
        {"caiwei", 7, 0, 3, 8, 26, {2, 2, 3}, {6, 8, 8}, 76},
        {"guigui", 7, 1488, 3, 8, 0, {0.7, 0.6, 0.5}, {0, 0, 0}, 0},
        {"qibing", 9, 1288, 3, 10, 48, {2, 2, 3}, {6, 10, 10}, 76},
        {"huor", 11, 1288, 3, 10, 45, {2, 2, 3}, {2, 3, 3}, 78},
    };
    // Driven by petCount, so a further pet also needs a row in cases.
    for (int pet = 1; pet <= InfoPet::petCount; ++pet) {
        const Case& c = cases[pet - 1];
        const PetInfo* info = InfoPet::petInfos(pet);
        // Ends the test before a null pointer is read below.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->ename, c.ename);
        EXPECT_EQ(info->scene, c.scene) << c.ename;
        EXPECT_EQ(info->gold, c.gold) << c.ename;
        EXPECT_EQ(info->starNum, c.starNum) << c.ename;
        EXPECT_EQ(info->delege, c.delege) << c.ename;
        EXPECT_EQ(info->midLev, 10);
        EXPECT_EQ(info->maxLev, 20);
        EXPECT_EQ(info->color, c.color) << c.ename;
        EXPECT_EQ(InfoPet::petSeq(c.ename), pet);
        const PetSkill* skill = InfoPet::petSkill(c.ename);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->skill, c.skill) << c.ename;
        EXPECT_EQ(skill->scope, c.scope) << c.ename;
        EXPECT_EQ(skill->cd, c.cd) << c.ename;
        EXPECT_FALSE(InfoPet::petZhIntro(c.ename).empty()) << c.ename;
        EXPECT_FALSE(InfoPet::petUpgrade(c.ename).up1.empty()) << c.ename;
        EXPECT_FALSE(InfoPet::petUpgrade(c.ename).up2.empty()) << c.ename;
    }
}

TEST(TablesPet, StageLookupsAndUnknownPets) {
    // Stages count from 0: guigui holds {0.7, 0.6, 0.5}, so stage 1 reads 0.6.
    EXPECT_DOUBLE_EQ(InfoPet::skillAt("guigui", 1), 0.6);
    EXPECT_DOUBLE_EQ(InfoPet::skillAt("guigui", 2), 0.5);
    EXPECT_EQ(InfoPet::scopeAt("qibing", 1), 10);
    EXPECT_EQ(InfoPet::scopeAt("momo", 0), 4);
    // A stage out of range read from a damaged record takes the nearest stage.
    EXPECT_DOUBLE_EQ(InfoPet::skillAt("guigui", 7), 0.5);
    EXPECT_DOUBLE_EQ(InfoPet::skillAt("guigui", -1), 0.7);
    // Numbers run from 1 to 6. Outside them the result is null, not the nearest pet, unlike the
    // stages above.
    for (int pet : {0, 7, -3}) EXPECT_EQ(InfoPet::petInfos(pet), nullptr) << pet;
    EXPECT_EQ(InfoPet::petSeq("nobody"), 0);
    EXPECT_EQ(InfoPet::petSkill("nobody"), nullptr);
    EXPECT_EQ(InfoPet::skillAt("nobody", 0), 0);
    EXPECT_TRUE(InfoPet::petZhIntro("nobody").empty());
}

TEST(TablesPet, ConstantsNamesAndRunTimeValues) {
    EXPECT_EQ(petConst.goldLev1, 88);
    EXPECT_EQ(petConst.goldLev2, 99);
    EXPECT_EQ(petConst.upgrade1Gold, 488);
    EXPECT_EQ(petConst.upgrade2Gold, 688);
    EXPECT_EQ(petConst.buyBkGold, 360);
    EXPECT_EQ(petConst.getBKNum, 5);
    // petSeq gives 0 for an unknown name, so this ties each name constant to a catalogue row.
    for (auto name : {petConst.bcName, petConst.mmName, petConst.cwName, petConst.ggName,
                      petConst.qbName, petConst.hrName})
        EXPECT_NE(InfoPet::petSeq(name), 0) << name;
    EXPECT_EQ(InfoPet::petSeq(petConst.ggName), 4);
    EXPECT_EQ(InfoPet::beikeIntro().num, " x5");
    // Both values are first moved off their starting state, otherwise the checks after init()
    // would pass even if it did nothing.
    InfoPet::pet_cur_i = 5;
    InfoPet::topFUFlag = true;
    InfoPet::init();
    EXPECT_EQ(InfoPet::pet_cur_i, 1);
    EXPECT_FALSE(InfoPet::topFUFlag);
}
