/*
 * Holds the game's story, hint and reward texts in Chinese and English and hands them out by area,
 * row, code or name. Each table is a function-local static that is built at the first call and
 * never changed after it. The public functions pick a table and a language, then pass both to one
 * of four lookup helpers, which return a reference into the table or a shared empty object when
 * nothing matches. The texts can be had in Chinese, in English, or in the language that
 * enviorLanguage selects at the moment of the call. No call order is required: init only moves the
 * building of the tables to a chosen moment.
 */
#include "foundation/InfoIntro.h"

#include <array>
#include <utility>

#include "foundation/InfoConst.h"

namespace game {

namespace {

// A row of a text table in both languages, side by side so that a key can
// never exist in one form only.
struct Twin {
    // The rows below fill these two members by position, so Chinese comes first and English second
    // in each row. Swapping the members, or the two halves of a row, compiles without complaint
    // and shows the wrong language.
    TextEntry zh;
    TextEntry en;
};

// Row of a table searched by name. The order of such rows matters only if a key occurs twice,
// since byName stops at the first match.
struct NamedTwin {
    // A view, not a copy, so the characters must outlive the table. The string literals used as
    // keys below do; a key taken from a temporary string would dangle.
    std::string_view key;
    Twin text;
};

// Row of a table searched by number. The code stands outside the Twin, so both languages share it
// and cannot disagree.
struct CodedTwin {
    int code;
    Twin text;
};

// Boss lines need their own pair because each carries a number beside its text. That number is
// written once per language, so both halves of a row have to be given the same one: area 3 has 31
// in each.
struct BossTwin {
    BossIntroBub zh;
    BossIntroBub en;
};

// Result of every failed text lookup. The helpers return references, so the fallback has to be an
// object that outlives the call; a local one would dangle.
const TextEntry kEmpty;
// The same fallback for boss lines. It is used for areas outside the table, while an area inside
// it without a reward gets the row made by none().
const BossIntroBub kNoBossBub;

// Opening stories, area 1 first.
const std::vector<Twin>& startTable() {
    // Built once, at the first call, and the language guarantees this even if several threads
    // arrive together. Later calls only return the reference. The row position is the area number,
    // so a row inserted in the middle shifts every later area's story. There are 24 rows, matching
    // the areas 1 to 24 of the save record.
    static const std::vector<Twin> t{
        {{"海灯碎成了无数泡泡，散落在大海各处。小汐从珊瑚浅滩出发，听说螃蟹大王抢走了第一颗碎光。"},
         {"The Sea Lantern has burst into countless bubbles scattered across the ocean. Sia sets out from the Coral Shallows, where the Crab King has snatched the first piece of light."}},
        {{"海草森林里光线昏暗，一条大嘴鱼怪躲在摇曳的海草后面。小汐拨开海草，继续向前。"},
         {"The Kelp Forest is dim, and a bigmouth fish hides behind the swaying weeds. Sia parts the kelp and swims on."}},
        {{"贝壳湾的贝壳都紧紧闭着嘴，听说是一位寄居蟹将军下的命令。"},
         {"Every shell in Shell Bay has snapped shut, by order of a hermit crab general, they say."}},
        {{"沉船谷里躺着古老的船骸，一只大章鱼把海灯的碎光当作宝藏守着。"},
         {"Old wrecks lie in Wreck Valley, where a great octopus guards the lantern's light as treasure."}},
        {{"水母洞里到处是发光的水母，小汐要分清哪一束光才是海灯的。"},
         {"The Jellyfish Grotto glows everywhere. Sia must tell which gleam belongs to the lantern."}},
        {{"月光礁只在夜里浮出水面，一条月影鱼在礁石间来回游荡。"},
         {"Moonlight Reef rises only at night, and a moonshadow fish glides between its rocks."}},
        {{"冰晶海峡寒气逼人，泡泡一碰就会结霜，一只海龟把自己冻进了冰壳。小汐裹紧围巾，迎着冷流前进。"},
         {"The Ice Crystal Strait is bitter cold and bubbles frost at a touch; a turtle has frozen itself into a shell of ice. Sia wraps her scarf tight and faces the current."}},
        {{"火山热泉咕嘟咕嘟地冒着泡，一只熔岩蟹把能量泡泡藏进了岩缝。"},
         {"The Volcanic Springs bubble and boil; a lava crab has hidden the energy bubbles in the cracks."}},
        {{"深蓝海沟深不见底，只有鮟鱇鱼的小灯在黑暗里一闪一闪。"},
         {"The Deep Blue Trench has no bottom in sight, only the small lamp of an angler fish blinking in the dark."}},
        {{"珍珠宫金碧辉煌，水母女王把最亮的一颗海灯碎光镶在了王冠上。"},
         {"The Pearl Palace shines with gold; the jellyfish queen has set the brightest piece of the lantern in her crown."}},
        {{"风暴海上浪头一个比一个高，一只乌贼在漩涡里穿梭，搅得泡泡四处乱飞。"},
         {"On the Storm Sea each wave rises higher than the last, and a squid weaves through the swirls, scattering bubbles."}},
        {{"迷雾群岛被浓雾笼罩，雾中飘着一团若有若无的水母幽光。"},
         {"Thick fog wraps the Misty Isles, and the faint glow of a jellyfish drifts through it."}},
        {{"海龟岛的老海龟睡了一百年，醒来后却变得脾气暴躁。"},
         {"The old turtle of Turtle Isle slept for a hundred years and woke up in a foul temper."}},
        {{"彩虹潟湖五光十色，河豚把自己吹得圆滚滚的，挡住了去路。"},
         {"Rainbow Lagoon sparkles in every colour, and a puffer fish has blown itself up to block the way."}},
        {{"海星原野一望无际，海星们排成奇怪的图案，一只章鱼巫师正在阵中施法。"},
         {"The Starfish Plains stretch far and wide, the starfish lying in strange patterns while an octopus wizard casts its spell."}},
        {{"古代遗迹里立着高大的石像，石像脚下一只石甲海龟的眼睛忽然亮了起来。"},
         {"Tall statues stand in the Ancient Ruins, and at their feet the eyes of a stone-shelled turtle suddenly light up."}},
        {{"幽灵海域里漂着一艘没有船员的船，幽灵鱼船长的笑声在水面回荡。"},
         {"A ship without a crew drifts in the Ghost Waters, the laughter of its ghost fish captain echoing over the sea."}},
        {{"水晶矿脉闪闪发亮，一只水晶蟹把碎光和水晶混在了一起。"},
         {"The Crystal Veins glitter, and a crystal crab has mixed the lantern's light among its crystals."}},
        {{"鲸歌海湾里，一头迷途巨鲸唱着悲伤的歌，找不到回家的方向。"},
         {"In Whalesong Bay a lost whale sings a sad song and cannot find its way home."}},
        {{"黑潮翻涌而来，一只黑潮乌贼喷出墨汁，想把海灯的光遮住。"},
         {"The Black Current surges in, and a giant squid sprays ink to hide the lantern's light."}},
        {{"极光冰原上空挂着七彩的光带，冰面下一头白鲸睁着眼睛看着小汐。"},
         {"Bands of colour hang over the Aurora Ice Field, and beneath the ice a white whale watches Sia."}},
        {{"漩涡之眼不停地旋转，一只河豚鼓在漩涡中心，把泡泡统统吸进了肚子。"},
         {"The Eye of the Maelstrom never stops turning; a puffer fish swells at its centre and swallows every bubble."}},
        {{"深渊之门紧紧关着，门后就是暗潮的源头。守门的巨蟹不会轻易让路。"},
         {"The Abyss Gate is shut tight, and behind it lies the source of the dark tide. The giant crab that keeps it will not step aside."}},
        {{"海神殿里只差最后一块碎光。暗潮之主——暗潮章鱼王就在殿中等着小汐。"},
         {"Only the last piece of light is missing in the Sea Temple, where the Lord of the Dark Tide, the octopus king, awaits Sia."}},
    };
    return t;
}

// Closing stories, area 1 first: how the boss fight ended, then what leads on.
const std::vector<Twin>& endTable() {
    // Each entry has two strings, and the four leading spaces are part of the text, so a new line
    // needs them to be indented like the rest. The second string leads into the next area: row 1
    // points to the kelp forest, where row 2 of the opening stories begins, so reordering areas
    // means changing both tables together. The rows end with area 23, whose text leads to the Sea
    // Temple; asking for area 24 yields kEmpty.
    static const std::vector<Twin> t{
        {{"    螃蟹大王被打得横着逃走了，丢下了第一颗海灯碎光。", "    碎光指向一片幽暗的海草森林，小汐决定跟着它走。"},
         {"    The Crab King scuttled off sideways and dropped the first piece of the lantern.", "    The light points toward a dark kelp forest, and Sia follows it."}},
        {{"    大嘴鱼怪吐出了吞下的碎光，林子里又亮了起来。", "    远处传来贝壳开合的声音，下一站是贝壳湾。"},
         {"    The bigmouth fish spat out the light it had swallowed, and the forest brightened again.", "    Shells clap in the distance: Shell Bay is next."}},
        {{"    寄居蟹将军缩回壳里，贝壳们终于张开了嘴。", "    一只小贝壳悄悄说，沉船谷里还有更多碎光。"},
         {"    The hermit crab general hid in his shell, and the shells opened at last.", "    A little shell whispers that more light lies in Wreck Valley."}},
        {{"    大章鱼交出了宝藏，八只触手羞得缠成了一团。", "    水流带着一阵阵微光，把小汐引向水母洞。"},
         {"    The octopus handed over its treasure, its eight arms tangled in shame.", "    The current carries a shimmer that leads Sia to the Jellyfish Grotto."}},
        {{"    巨型水母的光渐渐暗下去，真正的碎光露了出来。", "    洞口外，月亮升起，月光礁正浮出海面。"},
         {"    The giant jelly's glow faded and the true piece of light shone through.", "    Outside the grotto the moon rises, and Moonlight Reef surfaces."}},
        {{"    月影鱼化作一道影子消失了，礁石上留下一片碎光。", "    海水忽然变冷，前方就是冰晶海峡。"},
         {"    The moonshadow fish vanished like a shadow, leaving a piece of light on the rocks.", "    The water turns cold: the Ice Crystal Strait lies ahead."}},
        {{"    冰壳海龟的冰壳裂开了，里面冻着一颗碎光。", "    冰缝里冒出热气，一定是火山热泉在召唤。"},
         {"    The turtle's frozen shell cracked open, and a piece of light was frozen inside.", "    Steam rises from the cracks; the Volcanic Springs are calling."}},
        {{"    熔岩蟹红着脸交出了能量泡泡。", "    热泉的暖流一路向下，流进了深蓝海沟。"},
         {"    The lava crab, red in the face, gave back the energy bubbles.", "    The warm stream flows down into the Deep Blue Trench."}},
        {{"    鮟鱇鱼的小灯被打灭了，海沟里只剩海灯的碎光在闪耀。", "    光芒映出一座宫殿的影子，那是珍珠宫。"},
         {"    The angler's little lamp went out, and only the lantern's light shines in the trench.", "    The glow reveals the outline of a palace: the Pearl Palace."}},
        {{"    水母女王摘下王冠，把碎光还给了小汐。", "    宫外狂风大作，风暴海正在翻腾。"},
         {"    The jellyfish queen took off her crown and gave the light back to Sia.", "    Outside a gale is blowing, and the Storm Sea is churning."}},
        {{"    风暴乌贼累得游不动了，海面渐渐平静下来。", "    风停之后，远方升起一片浓雾。"},
         {"    The storm squid grew too tired to swim, and the sea calmed down.", "    When the wind dies, thick fog rises in the distance."}},
        {{"    迷雾水母的幽光熄灭了，雾也随之散开。", "    雾散处露出一座小岛，岛上趴着一只巨大的海龟。"},
         {"    The mist jellyfish's glow went out, and the fog cleared with it.", "    Where it lifts, an island appears with a huge turtle lying on it."}},
        {{"    老海龟终于消了气，又慢慢睡着了。", "    它的鼾声吹出一串彩色泡泡，飘向彩虹潟湖。"},
         {"    The old turtle calmed down at last and slowly fell asleep again.", "    Its snores blow a string of coloured bubbles toward Rainbow Lagoon."}},
        {{"    彩虹河豚泄了气，变回了一条小鱼。", "    潟湖尽头，海星原野的图案一闪一闪。"},
         {"    The rainbow puffer deflated back into a little fish.", "    At the far end of the lagoon the patterns of the Starfish Plains flicker."}},
        {{"    章鱼巫师的魔法阵被打破了，海星们各自散去。", "    阵心露出一条石阶，通向古代遗迹。"},
         {"    The octopus wizard's circle broke and the starfish wandered off.", "    At its centre a stone stair leads down to the Ancient Ruins."}},
        {{"    石甲海龟重新闭上了眼睛，让出了道路。", "    遗迹深处飘来一阵阴冷的雾气。"},
         {"    The stone-shelled turtle closed its eyes again and let Sia pass.", "    A chill mist drifts from deep inside the ruins."}},
        {{"    幽灵鱼船长大笑着沉入海底，船上的碎光落进了小汐手里。", "    海底的岩壁开始发亮，那是水晶矿脉。"},
         {"    The ghost captain sank laughing, and the light on his ship fell into Sia's hands.", "    The rock walls below begin to glow: the Crystal Veins."}},
        {{"    水晶蟹分出了真正的碎光，乖乖交了出来。", "    水晶里映出一头巨鲸的身影，它好像很伤心。"},
         {"    The crystal crab sorted out the true light and handed it over.", "    The crystals reflect a great whale, and it seems very sad."}},
        {{"    迷途巨鲸找回了方向，唱起了欢快的歌。", "    可歌声还没停，黑色的潮水就涌了过来。"},
         {"    The lost whale found its way and sang a happy song.", "    But before the song ends, a black tide rushes in."}},
        {{"    黑潮乌贼的墨汁用光了，海水重新变得清澈。", "    潮水退去的方向，天空挂起了极光。"},
         {"    The squid ran out of ink, and the water turned clear again.", "    Where the tide withdraws, an aurora lights the sky."}},
        {{"    极光白鲸喷出一道水柱，冰面下的碎光浮了上来。", "    冰原尽头，一个巨大的漩涡正在旋转。"},
         {"    The aurora whale blew a spout, and the light under the ice floated up.", "    At the edge of the ice field a huge whirlpool is turning."}},
        {{"    漩涡河豚被转晕了，吐出了吞下的泡泡。", "    漩涡平息后，深渊之门出现在眼前。"},
         {"    The maelstrom puffer got dizzy and spat out the bubbles it had swallowed.", "    As the whirl settles, the Abyss Gate appears."}},
        {{"    守门巨蟹终于让开了，沉重的大门缓缓打开。", "    门后的台阶一直通向海神殿。"},
         {"    The gatekeeping crab stepped aside, and the heavy gate slowly opened.", "    Beyond it the steps lead all the way to the Sea Temple."}},
    };
    return t;
}

// Hints for special bubbles, found by code rather than by position because the codes have gaps.
// newBubbleCodes derives its list from these rows, so a row added here shows up there too. The
// five codes also occur in the save members x_intro_bub72, x_intro_bub79, x_intro_bub80,
// x_intro_bub81 and x_intro_bub82, which InfoGame.cpp lists by hand; a new row here does not add a
// member there.
const std::vector<CodedTwin>& newTable() {
    static const std::vector<CodedTwin> t{
        {72, {{"数字泡泡：每碰一次，数字就减一。", "数字减到零，它就会变成石头。"},
              {"Number bubble: each hit takes one off its number.", "When the number reaches zero it turns to stone."}}},
        {79, {{"火焰泡泡：它会不时落下火焰。", "射中它就能把火熄灭。"},
              {"Fire bubble: now and then it drops a flame.", "Hit it to put the fire out."}}},
        {80, {{"炸弹泡泡：射中它就会爆炸。", "周围的泡泡会被一起炸掉。"},
              {"Bomb bubble: hit it and it explodes.", "The bubbles around it go with it."}}},
        {81, {{"丑丑泡泡：每次泡泡粘上，", "它都会吐出一个新泡泡。"},
              {"Ugly bubble: every time a shot sticks,", "it spits out a new bubble."}}},
        {82, {{"棉花泡泡：在它旁边放下泡泡，", "它就会变成一种颜色。"},
              {"Cotton bubble: land a shot beside it", "and it takes on a colour."}}},
    };
    return t;
}

// Hints on how a level is won, under the keys "key" and "boss". The spelling must match the
// caller's exactly, as an unknown key gives the empty entry and no error.
const std::vector<NamedTwin>& otherTable() {
    static const std::vector<NamedTwin> t{
        {"key", {{"打到钥匙泡泡就能过关！", "瞄准钥匙，把挡路的泡泡消掉吧。"},
                 {"Reach the key bubble to win the level!", "Aim for the key and clear the bubbles in the way."}}},
        {"boss", {{"怪兽来了！打中它足够的次数就能过关。", "小心它扔过来的泡泡。"},
                  {"A monster is here! Hit it enough times to win.", "Watch out for the bubbles it throws."}}},
    };
    return t;
}

// Unlock messages for the prop balls, three strings per language. The keys are compared with case,
// so "bubV" is found and "bubv" is not.
const std::vector<NamedTwin>& speBubsTable() {
    static const std::vector<NamedTwin> t{
        {"bomb", {{"炸弹球解锁了！", "发射后会把周围的泡泡炸掉。", "可以在开始关卡前购买。"},
                  {"Bomb ball unlocked!", "It blasts the bubbles around where it lands.", "Buy it before a level starts."}}},
        {"steel", {{"钢球解锁了！", "它能穿过一排排泡泡。", "可以在开始关卡前购买。"},
                   {"Steel ball unlocked!", "It smashes straight through rows of bubbles.", "Buy it before a level starts."}}},
        {"ice", {{"冰球解锁了！", "发射后泡泡会暂时停止下落。", "可以在开始关卡前购买。"},
                 {"Ice ball unlocked!", "The bubbles stop coming down for a while.", "Buy it before a level starts."}}},
        {"bubV", {{"魔法彩球解锁了！", "它会消除范围内所有同色的泡泡。", "可以在开始关卡前购买。"},
                  {"Magic colour ball unlocked!", "It clears every bubble of one colour around it.", "Buy it before a level starts."}}},
    };
    return t;
}

// Strengthening rows 1 to 6, in the order of the strengthening entries.
const std::vector<Twin>& streTable() {
    // The amounts in these sentences (three rows, four seconds, two energy) are plain text and not
    // computed. If an effect changes elsewhere, both languages have to be edited here by hand.
    static const std::vector<Twin> t{
        {{"炸弹球的爆炸范围扩大一圈。"}, {"The bomb ball's blast reaches one ring further."}},
        {{"魔法彩球升级为更强的魔法彩球。"}, {"The magic colour ball becomes a stronger one."}},
        {{"钢球可以多穿过三排泡泡。"}, {"The steel ball smashes through three more rows."}},
        {{"冰球的冰冻时间增加四秒。"}, {"The ice ball freezes for four seconds longer."}},
        {{"攒满海浪球所需的能量减少两点。"}, {"A wave ball needs two less energy."}},
        {{"海浪球把泡泡推得更远。"}, {"The wave ball pushes the bubbles further back."}},
    };
    return t;
}

// Boss-reward lines, area 1 first. Areas whose boss unlocks nothing keep a
// placeholder that is never shown.
const std::vector<BossTwin>& bossBubTable() {
    // Makes a filler row with number 0. It keeps the position equal to the area: without the
    // filler for area 2, the bomb line of area 3 would be found under area 2. A caller can tell a
    // filler by its 0, as the real rows all have other numbers.
    auto none = [] { return BossTwin{{0, "none"}, {0, "none"}}; };
    static const std::vector<BossTwin> t{
        {{25, "击败场景怪兽将激活该道具球 彩球"}, {25, "Beat the area monster to unlock this prop ball: multicolour"}},
        none(),
        {{31, "击败场景怪兽将激活该道具球 炸弹"}, {31, "Beat the area monster to unlock this prop ball: bomb"}},
        none(),
        {{30, "击败场景怪兽将激活该道具球 钢球"}, {30, "Beat the area monster to unlock this prop ball: steel"}},
        none(),
        {{29, "击败场景怪兽将激活该道具球 冰球"}, {29, "Beat the area monster to unlock this prop ball: ice"}},
        {{36, "击败场景怪兽将获得该道具球 能量"}, {36, "Beat the area monster to win this prop ball: energy"}},
        {{26, "击败场景怪兽将激活该道具球 魔法彩球"}, {26, "Beat the area monster to unlock this prop ball: magic colour"}},
        none(), none(), none(), none(), none(), none(), none(), none(), none(), none(), none(), none(),
        none(), none(), none(),
    };
    return t;
}

// Lookup for the tables whose row position is the key. The reference points into a static table
// that never grows, so it stays valid after the call and nothing is copied.
const TextEntry& byIndex(const std::vector<Twin>& table, int n, bool zh) {
    // Numbers count from 1, so 0 and negative ones are turned away before n - 1 is used as an
    // index. With the six strengthening rows, 1 to 6 pass, while 0 and 7 give kEmpty. The cast
    // keeps the comparison between signed numbers.
    if (n < 1 || n > static_cast<int>(table.size())) return kEmpty;
    // For example, n = 7 with zh false reads table[6].en, which in the opening stories is the Ice
    // Crystal Strait.
    return zh ? table[n - 1].zh : table[n - 1].en;
}

// Always searches newTable, the one table with codes, so it takes no table argument.
const TextEntry& byCode(int code, bool zh) {
    // A plain scan is enough for five rows. Code 80 matches at the third row; 73 falls in a gap,
    // runs through them all and ends at kEmpty.
    for (const auto& row : newTable())
        if (row.code == code) return zh ? row.text.zh : row.text.en;
    return kEmpty;
}

// Serves both named tables, so the caller's choice of table matters as much as the key: "boss"
// exists only in otherTable and "bomb" only in speBubsTable.
const TextEntry& byName(const std::vector<NamedTwin>& table, std::string_view key, bool zh) {
    for (const auto& row : table)
        if (row.key == key) return zh ? row.text.zh : row.text.en;
    return kEmpty;
}

// Does for boss lines what byIndex does for texts; it is separate because the row and the result
// have other types.
const BossIntroBub& bossBub(int area, bool zh) {
    const auto& t = bossBubTable();
    // Covers only areas off the table. Area 2 passes this check and returns its filler row, so a
    // caller that wants to know whether there is a reward must look at the number and not just for
    // an empty result.
    if (area < 1 || area > static_cast<int>(t.size())) return kNoBossBub;
    return zh ? t[area - 1].zh : t[area - 1].en;
}

// Read again at each lookup, so a language change takes effect with the next call, while a
// reference fetched earlier keeps its old language. Any value other than 1 means English.
bool chinese() { return enviorLanguage == 1; }

}  // namespace

namespace InfoIntro {

// The calls are made for their side effect alone, building the tables now instead of at the first
// lookup during play; the casts mark the results as dropped on purpose. Calling it twice does no
// harm, since the statics are already there. A table left out here would still work and be built
// on first use.
void init() {
    (void)startTable();
    (void)endTable();
    (void)newTable();
    (void)otherTable();
    (void)speBubsTable();
    (void)streTable();
    (void)bossBubTable();
}

// The functions ending in _ch give Chinese whatever enviorLanguage says.
const TextEntry& ch_start_ch(int area) { return byIndex(startTable(), area, true); }
const TextEntry& ch_end_ch(int area) { return byIndex(endTable(), area, true); }
const TextEntry& ch_new_ch(int code) { return byCode(code, true); }
const TextEntry& ch_other_ch(std::string_view key) { return byName(otherTable(), key, true); }
const TextEntry& ch_speBubs_ch(std::string_view key) { return byName(speBubsTable(), key, true); }
const TextEntry& ch_stre_ch(int row) { return byIndex(streTable(), row, true); }
const BossIntroBub& bossCHIntroBub_ch(int area) { return bossBub(area, true); }

// Without the _ch ending the same names give English, in spite of their ch prefix. They ignore
// enviorLanguage as well.
const TextEntry& ch_start(int area) { return byIndex(startTable(), area, false); }
const TextEntry& ch_end(int area) { return byIndex(endTable(), area, false); }
const TextEntry& ch_new(int code) { return byCode(code, false); }
const TextEntry& ch_other(std::string_view key) { return byName(otherTable(), key, false); }
const TextEntry& ch_speBubs(std::string_view key) { return byName(speBubsTable(), key, false); }
const TextEntry& ch_stre(int row) { return byIndex(streTable(), row, false); }
const BossIntroBub& bossCHIntroBub(int area) { return bossBub(area, false); }

// From here on the current language decides. Because both languages sit in one row, a key found in
// one is found in the other, and switching language never turns a hit into a miss.
const TextEntry& startStory(int area) { return byIndex(startTable(), area, chinese()); }
const TextEntry& endStory(int area) { return byIndex(endTable(), area, chinese()); }
const TextEntry& newBubble(int code) { return byCode(code, chinese()); }
const TextEntry& other(std::string_view key) { return byName(otherTable(), key, chinese()); }
const TextEntry& speBubs(std::string_view key) { return byName(speBubsTable(), key, chinese()); }
const TextEntry& stre(int row) { return byIndex(streTable(), row, chinese()); }
// Area 8 gives number 36 with the energy line, in the current language; area 2 gives 0 with
// "none".
const BossIntroBub& bossIntroBub(int area) { return bossBub(area, chinese()); }

// Lists the codes that newBubble can answer, so callers can go through them without keeping a
// second list.
const std::vector<int>& newBubbleCodes() {
    // The lambda runs once, at the first call, and newTable is built by that call if it was not
    // yet. The copy cannot go stale, as the table is constant.
    static const std::vector<int> codes = [] {
        std::vector<int> c;
        // Keeps the order of the table: 72, 79, 80, 81, 82.
        for (const auto& row : newTable()) c.push_back(row.code);
        return c;
    }();
    return codes;
}

}  // namespace InfoIntro

}  // namespace game
