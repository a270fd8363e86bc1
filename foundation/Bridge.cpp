/*
 * Carries messages both ways between the game and its host. Inbound calls arrive at thin entry
 * points that forward to a handler; androidComImpl_back is the one that acts, changing the channel
 * name, the audio switches, the music or a saved flag according to its first argument. Outbound
 * requests fetch the current HostApi at the moment of the call and do nothing without one. Many
 * are plain numeric commands sent through one helper.
 */
#include "foundation/Bridge.h"

#include "foundation/Audio.h"
#include "foundation/Host.h"
#include "foundation/InfoConst.h"
#include "foundation/InfoGame.h"
#include "foundation/Util.h"

namespace game {

// The first argument selects the branch and an unknown kind is only logged. Of the rest, b matters
// for music and c for operator; e, f and g go to the log alone.
void androidComImpl_back(const std::string& kind, const std::string& b, const std::string& c,
                         const std::string& e, const std::string& f, const std::string& g) {
    devlog("kel androidComImpl_back  flagStr = " + kind + ",b=" + b + ",c=" + c + ",e=" + e +
           ",f=" + f + ",g=" + g);
    if (kind == "operator") {
        // The value kel leaves channel_info as it was.
        if (c != "kel") channel_info = c;
    } else if (kind == "active") {
        // The flag is set before saveInfoSep runs, so that the save comes after the change.
        setInfoInt("x_active_flag", 1);
        saveInfoSep();
    } else if (kind == "onPause") {
        pauseBackMusic();
    } else if (kind == "onResume") {
        // A track the player switched off stays silent after the app comes back.
        if (musicFlag) resumeBackMusic();
    } else if (kind == "music") {
        // Both switches move together, and a b other than suc or fail leaves them alone. The sound
        // functions read them on their next call.
        if (b == "suc") {
            soundFlag = musicFlag = true;
        } else if (b == "fail") {
            soundFlag = musicFlag = false;
        }
    }
}

void androidComImpl(const std::string& kind, const std::string& b, const std::string& c,
                    const std::string& e, const std::string& f, const std::string& g) {
    androidComImpl_back(kind, b, c, e, f, g);
}

void fbGotUserNameAndHeadPic(const std::string& id, const std::string& name,
                             const std::string& picture) {
    fbGotUserNameAndHeadPic_back(id, name, picture);
}
void fbShareGameContent(const std::string& ok, const std::string& content) {
    fbShareGameContent_back(ok, content);
}
void fbInviteFriends() { fbInviteFriends_back(); }
void fbGotUserFriends(const std::string& id, const std::string& name, const std::string& picture) {
    fbGotUserFriends_back(id, name, picture);
}
void fbGetFriendsOver() { fbGetFriendsOver_back(); }
void noticeBack() { noticeFirst(); }
void evaluateBack() { evaluateFirst(); }
void evaluateNOBack() { evaluateNOFirst(); }
void sinaWeiBoShare() { sinaWeiBoShare_back(); }
void weixin_moments() { weixin_moments_back(); }
void weixin_followme() { weixin_followme_back(); }
void WallOneCompleted(const std::string&) {}
void WallTwoCompleted(const std::string&) {}
void WallThreeCompleted(const std::string&) {}
void qqDownImpl() {}

// The forwarding chain ends in these empty bodies, whose unnamed parameters mark the values as
// ignored.
void fbGotUserNameAndHeadPic_back(const std::string&, const std::string&, const std::string&) {}
void fbShareGameContent_back(const std::string&, const std::string&) {}
void fbInviteFriends_back() {}
void fbGotUserFriends_back(const std::string&, const std::string&, const std::string&) {}
void fbGetFriendsOver_back() {}
void noticeFirst() {}
void evaluateFirst() {}
void evaluateNOFirst() {}
void sinaWeiBoShare_back() {}
void weixin_moments_back() {}
void weixin_followme_back() {}

namespace {
// Looks the host up on every call, so a host set later is used from the next command on.
void command(int code) {
    if (HostApi* h = hostApi()) h->hostCommand(code);
}
}  // namespace

// The numbers come from sdkType, which the desktop host reads too: this sends 1 and saveUser sends
// 8.
void getPhoneMetrics() { command(sdkType.phoneMetrics); }
void pauseEntry() { command(sdkType.pauseFlag); }
void moregameEntry() { command(sdkType.moregame); }
void loginEntry() { command(sdkType.loginTarvo); }
void controlActive() { command(sdkType.activeFlag); }
void activeCom() { command(sdkType.activeURL); }
void saveUser() { command(sdkType.uid); }

// Logs before looking for a host, so the id appears in the log even when none is set.
void tallyEntry(const std::string& id) {
    devlog("tally id = " + id);
    if (HostApi* h = hostApi()) h->testTallySelfEvent(id);
}

void androidActiveCount(int code) {
    if (HostApi* h = hostApi()) h->testAndroidActiveCount(code);
}

// Returns 0 without a host, which a caller cannot tell from a host that answers 0.
int getAdsServerConfig() {
    HostApi* h = hostApi();
    return h ? h->getAdsServerConfig() : 0;
}

void showAdsWithScene(const std::string& name) {
    if (HostApi* h = hostApi()) h->showAdsWithScene(name);
}

}  // namespace game
