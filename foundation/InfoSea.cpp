/*
 * Answers lookups into fixed twelve-entry tables for the sea altar. Array index i holds layer i +
 * 1, so the layer lookups pass their argument through one clamp and subtract 1. The reward lookup
 * has its own rule, because zero passed layers must pay nothing. No function here changes state.
 */
#include "foundation/InfoSea.h"

#include <algorithm>

namespace game::InfoSea {

namespace {

// Both tables need exactly twelve values: a thirteenth fails to compile, but a left-out one
// silently becomes 0 at the end, which would give layer 12 no time or no reward.
constexpr std::array<int, 12> kSeconds{176, 192, 242, 246, 214, 234, 216, 222, 232, 229, 222, 242};
constexpr std::array<int, 12> kReward{2, 4, 7, 10, 14, 18, 23, 28, 34, 40, 47, 54};

int clampLayer(int layer) { return std::clamp(layer, 1, 12); }

// Built on the first call and kept until exit, so the references handed out by the story getters
// stay valid. Keep the order in step with storiesEn, since both are read with the same index.
const std::array<std::string, 12>& storiesZh() {
    static const std::array<std::string, 12> t{
        "恭喜你通过第1层考验！祭坛的大门为你缓缓打开。【珊瑚湾】的新关卡已经开放。",
        "恭喜你通过第2层考验！你的泡泡越打越准了。【海星滩】的新关卡已经开放。",
        "恭喜你通过第3层考验！海浪也为你欢呼。【贝壳岛】的新关卡已经开放。",
        "恭喜你通过第4层考验！深海的守卫开始注意你了。【海草林】的新关卡已经开放。",
        "恭喜你通过第5层考验！你已走过祭坛的一小半。【珍珠港】的新关卡已经开放。",
        "恭喜你通过第6层考验！一半的考验已被你征服。【水母湖】的新关卡已经开放。",
        "恭喜你通过第7层考验！越往深处，光芒越亮。【章鱼洞】的新关卡已经开放。",
        "恭喜你通过第8层考验！古老的海神在注视着你。【海龟礁】的新关卡已经开放。",
        "恭喜你通过第9层考验！很少有人能走到这里。【鲸歌海】的新关卡已经开放。",
        "恭喜你通过第10层考验！祭坛之巅就在眼前。【沉船谷】的新关卡已经开放。",
        "恭喜你通过第11层考验！只差最后一步了。【冰晶海】的新关卡已经开放。",
        "恭喜你通过海之祭坛的全部考验！你是真正的泡泡勇士。【火山口】的新关卡已经开放。",
    };
    return t;
}

const std::array<std::string, 12>& storiesEn() {
    static const std::array<std::string, 12> t{
        "You passed trial 1! The altar's gate slowly opens for you. New levels of [Coral Bay] are open.",
        "You passed trial 2! Your aim is getting sharper. New levels of [Starfish Beach] are open.",
        "You passed trial 3! Even the waves cheer for you. New levels of [Shell Island] are open.",
        "You passed trial 4! The guardians of the deep have noticed you. New levels of [Kelp Forest] are open.",
        "You passed trial 5! Almost half of the altar lies behind you. New levels of [Pearl Harbour] are open.",
        "You passed trial 6! Half of the trials are yours. New levels of [Jellyfish Lake] are open.",
        "You passed trial 7! The deeper you go, the brighter the light. New levels of [Octopus Cave] are open.",
        "You passed trial 8! The old sea god is watching you. New levels of [Turtle Reef] are open.",
        "You passed trial 9! Few have come this far. New levels of [Whale Song Sea] are open.",
        "You passed trial 10! The top of the altar is in sight. New levels of [Shipwreck Valley] are open.",
        "You passed trial 11! Only one step is left. New levels of [Ice Crystal Sea] are open.",
        "You passed every trial of the sea altar! You are a true bubble hero. New levels of [Volcano Crater] are open.",
    };
    return t;
}

}  // namespace

int seaBackTimes(int layer) { return kSeconds[clampLayer(layer) - 1]; }

// The entry is the whole reward for that many layers, not a per-layer amount to add up: 4 passed
// gives 10, 0 gives 0, and 15 reads the last entry, 54.
int seaOverReward(int passed) { return passed < 1 ? 0 : kReward[std::min(passed, 12) - 1]; }

// Layer 7 gives base 1070 and files 1071, 1072 and 1073; layer 0 is clamped to 1 and gives 1011 to
// 1013.
std::array<int, 3> seaLevels(int layer) {
    const int base = 1000 + 10 * clampLayer(layer);
    return {base + 1, base + 2, base + 3};
}

const std::string& seaOverStory_zh(int layer) { return storiesZh()[clampLayer(layer) - 1]; }
const std::string& seaOverStory(int layer) { return storiesEn()[clampLayer(layer) - 1]; }

}  // namespace game::InfoSea
