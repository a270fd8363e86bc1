// The rival list of table row 1 with the player's score put in its place.
#include "flow_fixture.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "foundation/InfoConst.h"
#include "levelflow/RankImpl.h"

using namespace game;

namespace {

// What one rival list shows, each vector in the order the children were added. The tests compare
// by index, so entry j of names and heads has to belong to place j + 1.
struct Drawn {
    std::vector<std::string> scores, names, heads;
};

// Builds the list under a bare parent node, with no map or scene open, and reads it back from the
// children. Only the score is passed in; largeLevel and cur_LevNum must be set beforehand.
Drawn draw(long long score) {
    auto parent = engine::Node::create();
    RankImpl::sort_sepLev_rank(score, "sep", parent);
    Drawn d;
    for (const auto& c : parent->getChildren()) {
        if (auto l = std::dynamic_pointer_cast<engine::Label>(c)) d.scores.push_back(l->getString());
        auto s = std::dynamic_pointer_cast<engine::Sprite>(c);
        if (!s) continue;
        const std::string& f = s->getFileName();
        // Pictures are recognised by file name and stored without their folder. For a name without
        // a slash, rfind returns npos, and adding 1 wraps to 0, which keeps the whole name.
        if (f.find("name_") != std::string::npos || f.find("you.png") != std::string::npos)
            d.names.push_back(f.substr(f.rfind('/') + 1));
        if (f.find("hb_") != std::string::npos || f.find("fish_1") != std::string::npos)
            d.heads.push_back(f.substr(f.rfind('/') + 1));
    }
    return d;
}

using V = std::vector<std::string>;

}  // namespace

TEST_F(FlowTest, RivalListOfRowOnePlacesThePlayer) {
    largeLevel = 1;
    cur_LevNum = 1;
    // The list always has five places. A score of 0 leaves the player out, while 120, though lower
    // than every rival, still takes the last place from the 50000. On a tie at 76800 the player
    // stands above the rival.
    const struct {
        long long score;
        V scores, names;
    } cases[] = {
        {0, {"92300", "76800", "64900", "56900", "50000"},
         {"name_1.png", "name_2.png", "name_3.png", "name_4.png", "name_5.png"}},
        {70000, {"92300", "76800", "70000", "64900", "56900"},
         {"name_1.png", "name_2.png", "you.png", "name_3.png", "name_4.png"}},
        {76800, {"92300", "76800", "76800", "64900", "56900"},
         {"name_1.png", "you.png", "name_2.png", "name_3.png", "name_4.png"}},
        {100000, {"100000", "92300", "76800", "64900", "56900"},
         {"you.png", "name_1.png", "name_2.png", "name_3.png", "name_4.png"}},
        {120, {"92300", "76800", "64900", "56900", "120"},
         {"name_1.png", "name_2.png", "name_3.png", "name_4.png", "you.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        Drawn d = draw(c.score);
        EXPECT_EQ(d.scores, c.scores);
        EXPECT_EQ(d.names, c.names);
        // Heads belong to the places: the player's head stands where the player does.
        ASSERT_EQ(d.heads.size(), 5u);
        // Rival heads are numbered by place and not by rival: with 70000 the player is third, so
        // place 4 shows name_3.png beside hb_4.png.
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(d.heads[j], c.names[j] == "you.png" ? "fish_1.png" : "hb_" + std::to_string(j + 1) + ".png");
    }
}

TEST_F(FlowTest, HiddenLevelRanksAgainstTheShownLevelAtTheSameOffset) {
    largeLevel = 1;
    cur_LevNum = 4;  // hidden index 1 of area 1: table row 1
    // A score of 0 keeps the player out of the list, so the five table scores appear untouched and
    // identify the row.
    EXPECT_EQ(draw(0).scores, (V{"92300", "76800", "64900", "56900", "50000"}));
}
