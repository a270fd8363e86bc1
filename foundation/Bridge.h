#pragma once
// The bridge between the game and its native host. Entry points (EngineBack)
// forward the host's calls to their handlers (HostToScript, the screen
// report, or the empty BindNet handlers); the game reaches the host only
// through the ScriptToHost wrappers.
#include <string>

namespace game {

// ---- HostToScript ----
void androidComImpl_back(const std::string& kind, const std::string& b, const std::string& c,
                         const std::string& e, const std::string& f, const std::string& g);

// ---- EngineBack: further entry points, accepted and doing nothing ----
void fbGotUserNameAndHeadPic(const std::string& id, const std::string& name,
                             const std::string& picture);
void fbShareGameContent(const std::string& ok, const std::string& content);
void fbInviteFriends();
void fbGotUserFriends(const std::string& id, const std::string& name, const std::string& picture);
void fbGetFriendsOver();
void noticeBack();
void evaluateBack();
void evaluateNOBack();
void sinaWeiBoShare();
void weixin_moments();
void weixin_followme();
void WallOneCompleted(const std::string& value);
void WallTwoCompleted(const std::string& value);
void WallThreeCompleted(const std::string& value);
void qqDownImpl();

// ---- BindNet: the handlers of those entry points, and helpers nothing calls ----
void fbGotUserNameAndHeadPic_back(const std::string& id, const std::string& name,
                                  const std::string& picture);
void fbShareGameContent_back(const std::string& ok, const std::string& content);
void fbInviteFriends_back();
void fbGotUserFriends_back(const std::string& id, const std::string& name,
                           const std::string& picture);
void fbGetFriendsOver_back();
void noticeFirst();
void evaluateFirst();
void evaluateNOFirst();
void sinaWeiBoShare_back();
void weixin_moments_back();
void weixin_followme_back();

// ---- ScriptToHost ----
void getPhoneMetrics();
void pauseEntry();
void moregameEntry();
void loginEntry();
void tallyEntry(const std::string& id);
void androidActiveCount(int code);
int getAdsServerConfig();
void showAdsWithScene(const std::string& name);
void controlActive();
void activeCom();
void saveUser();

}  // namespace game
