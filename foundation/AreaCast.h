// Who lives where: each area's name, its boss and the creature the boss is
// drawn as. The area titles, the stories and the boss pictures all follow
// this one table, so that a story never names a creature the player does not
// see. Header only and free of the game's other modules, so that the asset
// generator draws the bosses from it too.
#pragma once

#include <array>
#include <string_view>

namespace game {

// The creature bodies the art can draw, in the order of its drawing code.
enum class Creature { fish, crab, octopus, puffer, jellyfish, turtle, squid, whale };
// What a boss wears, setting apart the bosses that share a body.
enum class BossWear { crown, horns, helmet };

struct AreaCast {
    std::string_view name;  // the area's title
    std::string_view boss;  // the boss as the stories call it
    Creature body;
    BossWear wear;
};

// The word every boss name of a body contains.
constexpr std::string_view creatureWord(Creature c) {
    constexpr std::array<std::string_view, 8> words{"鱼", "蟹", "章鱼", "河豚", "水母", "海龟", "乌贼", "鲸"};
    return words[static_cast<size_t>(c)];
}

inline constexpr std::array<AreaCast, 24> kAreaCast{{
    {"珊瑚浅滩", "螃蟹大王", Creature::crab, BossWear::crown},
    {"海草森林", "大嘴鱼怪", Creature::fish, BossWear::horns},
    {"贝壳湾", "寄居蟹将军", Creature::crab, BossWear::helmet},
    {"沉船谷", "大章鱼", Creature::octopus, BossWear::crown},
    {"水母洞", "巨型水母", Creature::jellyfish, BossWear::horns},
    {"月光礁", "月影鱼", Creature::fish, BossWear::crown},
    {"冰晶海峡", "冰壳海龟", Creature::turtle, BossWear::helmet},
    {"火山热泉", "熔岩蟹", Creature::crab, BossWear::horns},
    {"深蓝海沟", "鮟鱇鱼", Creature::fish, BossWear::helmet},
    {"珍珠宫", "水母女王", Creature::jellyfish, BossWear::crown},
    {"风暴海", "风暴乌贼", Creature::squid, BossWear::horns},
    {"迷雾群岛", "迷雾水母", Creature::jellyfish, BossWear::helmet},
    {"海龟岛", "老海龟", Creature::turtle, BossWear::crown},
    {"彩虹潟湖", "彩虹河豚", Creature::puffer, BossWear::crown},
    {"海星原野", "章鱼巫师", Creature::octopus, BossWear::horns},
    {"古代遗迹", "石甲海龟", Creature::turtle, BossWear::horns},
    {"幽灵海域", "幽灵鱼船长", Creature::fish, BossWear::horns},
    {"水晶矿脉", "水晶蟹", Creature::crab, BossWear::crown},
    {"鲸歌海湾", "迷途巨鲸", Creature::whale, BossWear::crown},
    {"黑潮", "黑潮乌贼", Creature::squid, BossWear::crown},
    {"极光冰原", "极光白鲸", Creature::whale, BossWear::horns},
    {"漩涡之眼", "漩涡河豚", Creature::puffer, BossWear::horns},
    {"深渊之门", "守门巨蟹", Creature::crab, BossWear::helmet},
    {"海神殿", "暗潮章鱼王", Creature::octopus, BossWear::helmet},
}};

// The cast of area 1 to 24 (areas outside are clamped).
constexpr const AreaCast& areaCast(int area) {
    return kAreaCast[static_cast<size_t>(area < 1 ? 0 : area > 24 ? 23 : area - 1)];
}

}  // namespace game
