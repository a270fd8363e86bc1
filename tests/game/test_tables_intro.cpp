/*
 * Checks the story, bubble and boss reward texts of InfoIntro in both languages. Most lookups come
 * as a pair, the Chinese form ending in _ch and the English one without it, and expectTwin holds
 * the two against each other. The readers without a language in their name choose a form by the
 * global enviorLanguage, which LanguageGuard sets and restores. The last test covers keys that
 * have no row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/InfoConst.h"
#include "foundation/InfoIntro.h"

using namespace game;

namespace {

// The bytes are read as unsigned char because plain char may be signed, and a signed byte could
// not reach 0x80. Every byte of a Chinese character in UTF-8 is 0x80 or more, so one such byte is
// enough.
bool hasNonAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

// Both forms of a key: the same number of texts, none empty, Chinese in the
// Chinese form and plain text in the English one.
void expectTwin(const TextEntry& zh, const TextEntry& en, size_t texts, const std::string& key) {
    SCOPED_TRACE(key);
    // Both sizes are settled before the loop indexes the two entries together. A failure leaves
    // this helper only, and the caller goes on with its next key.
    ASSERT_EQ(zh.size(), texts);
    ASSERT_EQ(en.size(), texts);
    for (size_t i = 0; i < texts; ++i) {
        // This also catches an empty Chinese text, which has no byte to find. The English text
        // would pass its own byte test when empty, so it gets a separate check.
        EXPECT_TRUE(hasNonAscii(zh[i])) << zh[i];
        EXPECT_FALSE(en[i].empty());
        EXPECT_FALSE(hasNonAscii(en[i])) << en[i];
    }
}

// Sets the language for one scope and restores the former value on every way out, so a failing
// test does not change the language for those that follow.
struct LanguageGuard {
    explicit LanguageGuard(int lang) : saved(enviorLanguage) { enviorLanguage = lang; }
    ~LanguageGuard() { enviorLanguage = saved; }
    int saved;
};

}  // namespace

TEST(TablesIntro, EveryKeyHasItsTextsInBothLanguages) {
    for (int area = 1; area <= 24; ++area)
        expectTwin(InfoIntro::ch_start_ch(area), InfoIntro::ch_start(area), 1, "story_" + std::to_string(area));
    // Ends at 23 because area 24 has no closing story. Its empty entry would fail the size check
    // in expectTwin.
    for (int area = 1; area <= 23; ++area) {
        const std::string key = "end story_" + std::to_string(area);
        expectTwin(InfoIntro::ch_end_ch(area), InfoIntro::ch_end(area), 2, key);
        // The story card sets each paragraph in with four blanks.
        for (const auto* entry : {&InfoIntro::ch_end_ch(area), &InfoIntro::ch_end(area)})
            for (const auto& paragraph : *entry) EXPECT_EQ(paragraph.rfind("    ", 0), 0u) << key;
    }
    // These codes are named one by one, while the loop after it takes its codes from InfoIntro
    // itself, so a code added to that list needs both texts.
    for (int code : {72, 79, 80, 81, 82})
        expectTwin(InfoIntro::ch_new_ch(code), InfoIntro::ch_new(code), 2, "new_" + std::to_string(code));
    for (int code : InfoIntro::newBubbleCodes())
        expectTwin(InfoIntro::ch_new_ch(code), InfoIntro::ch_new(code), 2, "new_" + std::to_string(code));
    for (const char* key : {"key", "boss"})
        expectTwin(InfoIntro::ch_other_ch(key), InfoIntro::ch_other(key), 2, key);
    for (const char* key : {"bomb", "steel", "ice", "bubV"})
        expectTwin(InfoIntro::ch_speBubs_ch(key), InfoIntro::ch_speBubs(key), 3, key);
    for (int row = 1; row <= 6; ++row)
        expectTwin(InfoIntro::ch_stre_ch(row), InfoIntro::ch_stre(row), 1, "stre_" + std::to_string(row));
    // The labels differ by language but the ball code must not, or the reward shown would depend
    // on the language.
    for (int area = 1; area <= 24; ++area)
        EXPECT_EQ(InfoIntro::bossCHIntroBub_ch(area).code, InfoIntro::bossCHIntroBub(area).code) << area;
}

TEST(TablesIntro, BossRewardLinesOfTheAreaPanels) {
    // Area, ball code and Chinese label. Areas left out of this list are expected to have code 0.
    const std::vector<std::tuple<int, int, std::string>> withCode{
        {1, 25, "击败场景怪兽将激活该道具球 彩球"},   {3, 31, "击败场景怪兽将激活该道具球 炸弹"},
        {5, 30, "击败场景怪兽将激活该道具球 钢球"},   {7, 29, "击败场景怪兽将激活该道具球 冰球"},
        {8, 36, "击败场景怪兽将获得该道具球 能量"},   {9, 26, "击败场景怪兽将激活该道具球 魔法彩球"}};
    for (int area = 1; area <= 24; ++area) {
        // Stays 0 unless the list names the area: area 2 expects 0, area 3 expects 31.
        int code = 0;
        for (const auto& [a, c, label] : withCode)
            if (a == area) {
                code = c;
                EXPECT_EQ(InfoIntro::bossCHIntroBub_ch(area).label, label);
            }
        EXPECT_EQ(InfoIntro::bossCHIntroBub_ch(area).code, code) << area;
        // The label has to be there even where the code is 0, as in area 2.
        EXPECT_FALSE(InfoIntro::bossCHIntroBub(area).label.empty()) << area;
    }
}

TEST(TablesIntro, ReadersFollowTheLanguageSwitch) {
    struct Reader {
        // The lambdas below spell out their reference return type. Without it they would return a
        // copy, and the address comparison in this test would no longer look at the stored
        // entries.
        std::function<const TextEntry&()> chosen, zh, en;
    };
    const std::vector<Reader> readers{
        {[]() -> const TextEntry& { return InfoIntro::startStory(4); }, []() -> const TextEntry& { return InfoIntro::ch_start_ch(4); },
         []() -> const TextEntry& { return InfoIntro::ch_start(4); }},
        {[]() -> const TextEntry& { return InfoIntro::endStory(1); }, []() -> const TextEntry& { return InfoIntro::ch_end_ch(1); },
         []() -> const TextEntry& { return InfoIntro::ch_end(1); }},
        {[]() -> const TextEntry& { return InfoIntro::newBubble(81); }, []() -> const TextEntry& { return InfoIntro::ch_new_ch(81); },
         []() -> const TextEntry& { return InfoIntro::ch_new(81); }},
        {[]() -> const TextEntry& { return InfoIntro::other("boss"); }, []() -> const TextEntry& { return InfoIntro::ch_other_ch("boss"); },
         []() -> const TextEntry& { return InfoIntro::ch_other("boss"); }},
        {[]() -> const TextEntry& { return InfoIntro::speBubs("ice"); }, []() -> const TextEntry& { return InfoIntro::ch_speBubs_ch("ice"); },
         []() -> const TextEntry& { return InfoIntro::ch_speBubs("ice"); }},
        {[]() -> const TextEntry& { return InfoIntro::stre(6); }, []() -> const TextEntry& { return InfoIntro::ch_stre_ch(6); },
         []() -> const TextEntry& { return InfoIntro::ch_stre(6); }},
    };
    for (size_t i = 0; i < readers.size(); ++i) {
        {
            // 1 selects Chinese. The guard ends with its braces, before the English half begins.
            LanguageGuard lang(1);
            // Equal addresses show that the reader picked this very entry, which equal text alone
            // would not prove.
            EXPECT_EQ(&readers[i].chosen(), &readers[i].zh()) << i;
            EXPECT_EQ(InfoIntro::bossIntroBub(8).label, InfoIntro::bossCHIntroBub_ch(8).label);
        }
        {
            // Any reader that kept its choice from the first half would fail here.
            LanguageGuard lang(2);
            EXPECT_EQ(&readers[i].chosen(), &readers[i].en()) << i;
            EXPECT_EQ(InfoIntro::bossIntroBub(8).label, InfoIntro::bossCHIntroBub(8).label);
        }
    }
}

TEST(TablesIntro, KeysWithoutARowGiveNothing) {
    EXPECT_TRUE(InfoIntro::ch_end_ch(24).empty());  // the last closing story is never shown
    // Areas count from 1, so 0 has no row, just as 25 has none below. Callers get an empty entry
    // to test and need no range check of their own.
    EXPECT_TRUE(InfoIntro::ch_end(0).empty());
    EXPECT_TRUE(InfoIntro::ch_start_ch(25).empty());
    EXPECT_TRUE(InfoIntro::ch_new_ch(1).empty());
    EXPECT_TRUE(InfoIntro::ch_other("door").empty());
    EXPECT_TRUE(InfoIntro::ch_speBubs_ch("wave").empty());
    EXPECT_TRUE(InfoIntro::ch_stre_ch(7).empty());
    // Code 0 is also what an area without a reward ball gives, so the code alone does not tell an
    // unknown area from such an area.
    EXPECT_EQ(InfoIntro::bossCHIntroBub_ch(0).code, 0);
    EXPECT_EQ(InfoIntro::bossCHIntroBub_ch(30).code, 0);
}
