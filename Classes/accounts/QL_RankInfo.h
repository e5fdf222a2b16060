#pragma once
// The account screens' sign-in state, one for the process and only in memory: every screen
// of the ranking client reads it, sign-in and registration fill it, sign-out empties it.
#include <map>
#include <string>
#include <vector>

#include "accounts/StoryboardReplies.h"

class QL_RankInfo {
public:
    // Made at the first call: the state starts from the saved "LOG_STATE" (read only) and
    // "USERNAME" is stored as the empty text when it is missing.
    static QL_RankInfo* getInstance();
    // Forgets the instance (tests: a new process).
    static void destroyInstance();

    // "1" signed in, "0" signed out; empty before the first change when "LOG_STATE" is absent.
    const std::string& logState() const { return _logState; }
    void setLogState(const std::string& state) { _logState = state; }
    bool isSignedIn() const { return _logState == "1"; }

    // Declared by the client, never set or read by it.
    const std::string& userName() const { return _userName; }
    void setUserName(const std::string& name) { _userName = name; }
    const std::string& userPword() const { return _userPword; }
    void setUserPword(const std::string& pword) { _userPword = pword; }

    // "UserName", "UserIcon", "UserPhoneNum"; empty while nobody is signed in.
    const std::map<std::string, std::string>& userInfoDic() const { return _userInfoDic; }
    void setUserInfoDic(const std::map<std::string, std::string>& info) { _userInfoDic = info; }
    // The member's text; empty and `found` false when absent.
    std::string userInfo(const char* key, bool* found = nullptr) const;

    const std::vector<storyboard::FriendEntry>& gameFriendsArray() const { return _gameFriendsArray; }
    void setGameFriendsArray(const std::vector<storyboard::FriendEntry>& list) { _gameFriendsArray = list; }

private:
    QL_RankInfo() = default;

    std::string _logState;
    std::string _userName;
    std::string _userPword;
    std::map<std::string, std::string> _userInfoDic;
    std::vector<storyboard::FriendEntry> _gameFriendsArray;
};
