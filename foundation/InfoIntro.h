#pragma once
// Texts of the area stories, the one-time introduction cards, the
// strengthening panel's rows and the boss-reward line of every area panel.
// Each table has a Chinese form (name ending in _ch) and an English twin with
// the same keys and entries; readers take the Chinese form while
// enviorLanguage is 1. Built once; never written.
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One to three texts, shown as separate paragraphs in separate boxes.
using TextEntry = std::vector<std::string>;

// The boss-reward line of an area panel: the code of the prop ball the
// area's boss unlocks (0: none) and its label.
struct BossIntroBub {
    int code = 0;
    std::string label;
};

namespace InfoIntro {

void init();

// Chinese forms. A key without a row gives an empty entry.
const TextEntry& ch_start_ch(int area);             // "story_" + 1-24: {opening story}
const TextEntry& ch_end_ch(int area);               // "story_" + 1-23: {outcome, bridge}
const TextEntry& ch_new_ch(int code);               // "new_" + colour code: two lines
const TextEntry& ch_other_ch(std::string_view key);  // "key", "boss": two lines
const TextEntry& ch_speBubs_ch(std::string_view key);  // "bomb", "steel", "ice", "bubV": three lines
const TextEntry& ch_stre_ch(int row);               // "stre_" + 1-6: {description}
const BossIntroBub& bossCHIntroBub_ch(int area);    // "lar_" + 1-24

// English twins.
const TextEntry& ch_start(int area);
const TextEntry& ch_end(int area);
const TextEntry& ch_new(int code);
const TextEntry& ch_other(std::string_view key);
const TextEntry& ch_speBubs(std::string_view key);
const TextEntry& ch_stre(int row);
const BossIntroBub& bossCHIntroBub(int area);

// Readers: the form the language switch selects.
const TextEntry& startStory(int area);
const TextEntry& endStory(int area);
const TextEntry& newBubble(int code);
const TextEntry& other(std::string_view key);
const TextEntry& speBubs(std::string_view key);
const TextEntry& stre(int row);
const BossIntroBub& bossIntroBub(int area);

// Colour codes that have a new-bubble card.
const std::vector<int>& newBubbleCodes();

}  // namespace InfoIntro

}  // namespace game
