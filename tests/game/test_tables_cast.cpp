// The authored texts and the art agree on who is who: each area's title, its
// stories and its boss name the same place and the same creature, and each
// rival's name is the creature its picture shows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "foundation/AreaCast.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoIntro.h"

using namespace game;

namespace {

std::string joined(const TextEntry& lines) {
    std::string all;
    for (const auto& l : lines) all += l;
    return all;
}

// The recipe words of every manifest line, keyed by the picture or frame name.
std::map<std::string, std::vector<std::string>> manifestRecipes() {
    std::ifstream in(std::string(FIXTURE_DIR) + "/../../tools/assets/manifest.txt");
    std::map<std::string, std::vector<std::string>> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string type, target, size, w;
        if (!(words >> type >> target >> size) || (type != "pic" && type != "frame")) continue;
        std::string name = target.substr(target.find_last_of(":/") + 1);
        std::vector<std::string> recipe;
        while (words >> w) recipe.push_back(w);
        out[name] = recipe;
    }
    return out;
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(AreaCastTable, TitlesStoriesAndBossesNameTheSamePlaceAndCreature) {
    InfoIntro::init();
    enviorLanguage = 1;
    auto recipes = manifestRecipes();
    ASSERT_FALSE(recipes.empty()) << "the manifest is readable";
    for (int a = 1; a <= 24; ++a) {
        SCOPED_TRACE("area " + std::to_string(a));
        const AreaCast& c = areaCast(a);
        EXPECT_TRUE(contains(std::string(c.boss), creatureWord(c.body))) << c.boss << " is drawn as " << creatureWord(c.body);
        auto& title = recipes["bTitle_" + std::to_string(a) + ".png"];
        ASSERT_GE(title.size(), 3u);
        EXPECT_EQ(title.back(), c.name) << "the map's title";
        std::string opening = joined(InfoIntro::ch_start_ch(a));
        EXPECT_TRUE(contains(opening, c.name)) << opening;
        EXPECT_TRUE(contains(opening, creatureWord(c.body))) << "the opening shows the boss to come: " << opening;
        if (a < 24) {
            std::string ending = joined(InfoIntro::ch_end_ch(a));
            EXPECT_TRUE(contains(ending, c.boss)) << ending;
        }
    }
}

TEST(AreaCastTable, EachRivalsNameIsTheCreatureItsHeadShows) {
    auto recipes = manifestRecipes();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("rival " + std::to_string(k));
        auto& head = recipes["hb_" + std::to_string(k) + ".png"];
        auto& name = recipes["name_" + std::to_string(k) + ".png"];
        ASSERT_EQ(head.size(), 2u);
        ASSERT_EQ(head[0], "head");
        ASSERT_GE(name.size(), 3u);
        // A head's number picks its body as a boss drawing code does.
        auto body = static_cast<Creature>(std::stoi(head[1]) % 8);
        EXPECT_TRUE(contains(name.back(), creatureWord(body))) << name.back() << " shows " << creatureWord(body);
    }
}
