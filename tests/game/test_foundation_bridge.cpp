// The host bridge: the general message table and the calls to the host.
#include "foundation_fixture.h"

#include "engine/Audio.h"
#include "foundation/Audio.h"
#include "foundation/Bridge.h"
#include "foundation/InfoGame.h"
#include "foundation/Util.h"

using namespace game;

namespace {

// Logs the calls as text in the order they arrive, with a prefix for the method used.
// getAdsServerConfig only answers from the ads field and leaves no entry in the log.
struct FakeHost : HostApi {
    std::vector<std::string> calls;
    int ads = 0;
    void hostCommand(int code) override { calls.push_back("cmd " + std::to_string(code)); }
    void testTallySelfEvent(const std::string& id) override { calls.push_back("tally " + id); }
    void testAndroidActiveCount(int code) override {
        calls.push_back("active " + std::to_string(code));
    }
    int getAdsServerConfig() override { return ads; }
    void showAdsWithScene(const std::string& name) override { calls.push_back("ads " + name); }
};

// The message takes six texts: the kind selects the action, and the tests vary only the next two.
// The rest are filled with "kel".
void msg(const std::string& kind, const std::string& b = "kel", const std::string& c = "kel") {
    androidComImpl(kind, b, c, "kel", "kel", "kel");
}

}  // namespace

TEST_F(FoundationTest, GeneralMessagesChangeOnlyWhatTheyName) {
    Util::loadSSA();
    // With the filler in the third field the channel reads "dunvaler"; any other text there, as in
    // the next message, becomes the channel itself.
    msg("operator", "kel", "kel");
    EXPECT_EQ(channel_info, "dunvaler");
    msg("operator", "kel", "wendoral");
    EXPECT_EQ(channel_info, "wendoral");

    msg("music", "fail");
    EXPECT_FALSE(soundFlag);
    EXPECT_FALSE(musicFlag);
    // Both switches are off at this point, so an unknown result must not count as a success and
    // turn them on.
    msg("music", "maybe");
    EXPECT_FALSE(soundFlag);
    msg("music", "suc");
    EXPECT_TRUE(soundFlag);
    EXPECT_TRUE(musicFlag);

    // In the second round the flag is already 1 and the file is gone again, so the file can only
    // come back if the message saves even when the value does not change.
    for (int i = 0; i < 2; ++i) {
        fs::remove(path("info.txt"));
        msg("active");
        EXPECT_EQ(infoSours["x_active_flag"], 1);
        EXPECT_EQ(nlohmann::json::parse(read("info.txt"))["x_active_flag"], 1);  // saved each time
    }

    std::string before = read("info.txt");
    msg("Active");  // exact text only
    msg("unknown", "x", "y");
    EXPECT_EQ(read("info.txt"), before);
    EXPECT_EQ(channel_info, "wendoral");
}

TEST_F(FoundationTest, MusicFailKeepsTheTrackAndSilencesEverything) {
    auto& a = engine::Audio::instance();
    // The audio object is shared by the whole process. Clearing it first means the track and the
    // empty effect list checked below come from this test alone.
    a.stopMusic();
    a.clearRecent();
    musicEnterGame();
    ASSERT_EQ(a.currentMusic(), "res/ef/music_bground.mp3");
    msg("music", "fail");
    EXPECT_EQ(a.currentMusic(), "res/ef/music_bground.mp3");
    // With music off, the request for the level music must not replace the current track either.
    Audio::musicComLev();
    EXPECT_EQ(a.currentMusic(), "res/ef/music_bground.mp3");
    soundMenu1();
    soundBomb();
    EXPECT_TRUE(a.recentEffects().empty());
}

// A track switched off by the player stays silent when the app comes back.
TEST_F(FoundationTest, ResumeAfterBackgroundRespectsTheMusicSwitch) {
    auto& a = engine::Audio::instance();
    musicEnterGame();
    msg("onPause");
    EXPECT_FALSE(a.isMusicPlaying());
    msg("onResume");
    EXPECT_TRUE(a.isMusicPlaying());

    // The track is paused here, not stopped, so it could still be resumed. onResume has to look at
    // musicFlag, or coming back to the app would undo the player's choice.
    pauseBackMusic();  // the settings switch turns music off by pausing it
    musicFlag = false;
    msg("onPause");
    msg("onResume");
    EXPECT_FALSE(a.isMusicPlaying());
}

TEST_F(FoundationTest, WrappersReachTheHostWithTheAgreedCodes) {
    // Without a host every wrapper does nothing.
    getPhoneMetrics();
    EXPECT_EQ(getAdsServerConfig(), 0);

    auto host = std::make_shared<FakeHost>();
    // A value other than 0, the answer without a host, shows that the number really comes from the
    // host.
    host->ads = 2;
    setHostApi(host);
    getPhoneMetrics();
    pauseEntry();
    moregameEntry();
    loginEntry();
    tallyEntry("lev12");
    androidActiveCount(sdkType.activeUser);
    showAdsWithScene("zanting");
    EXPECT_EQ(getAdsServerConfig(), 2);
    // Comparing the whole list checks the order and the number of calls as well as the codes. The
    // first getPhoneMetrics ran before the host was set, so it must not appear.
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{
                  "cmd " + std::to_string(sdkType.phoneMetrics),
                  "cmd " + std::to_string(sdkType.pauseFlag),
                  "cmd " + std::to_string(sdkType.moregame),
                  "cmd " + std::to_string(sdkType.loginTarvo), "tally lev12",
                  "active " + std::to_string(sdkType.activeUser), "ads zanting"}));
    // The codes are distinct, so the host can tell the commands apart.
    std::set<int> codes{sdkType.phoneMetrics, sdkType.pauseFlag, sdkType.moregame,
                        sdkType.loginTarvo, sdkType.activeUser, sdkType.activeFlag,
                        sdkType.activeURL, sdkType.uid};
    // A set drops duplicates, so two equal codes would leave fewer than eight.
    EXPECT_EQ(codes.size(), 8u);
}
