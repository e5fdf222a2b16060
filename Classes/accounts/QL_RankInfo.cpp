/*
 * Holds one sign-in state behind a pointer filled on first access, so the saved values are read
 * again after the instance has been destroyed.
 */
#include "accounts/QL_RankInfo.h"

#include <memory>

#include "base/UserDefault.h"

namespace {
std::unique_ptr<QL_RankInfo> s_rankInfo;
}

QL_RankInfo* QL_RankInfo::getInstance()
{
    if (!s_rankInfo) {
        s_rankInfo.reset(new QL_RankInfo());
        auto* store = e2d::UserDefault::getInstance();
        s_rankInfo->_logState = store->getStringForKey("LOG_STATE");
        // An absent key and the empty text read alike; storing the empty text makes it present.
        if (store->getStringForKey("USERNAME").empty())
            store->setStringForKey("USERNAME", std::string());
    }
    return s_rankInfo.get();
}

// Pointers and references taken from the old instance dangle after this; call getInstance again.
void QL_RankInfo::destroyInstance() { s_rankInfo.reset(); }

// Pass found to tell a stored empty text from a missing key, as both return an empty string.
std::string QL_RankInfo::userInfo(const char* key, bool* found) const
{
    auto it = _userInfoDic.find(key);
    if (found)
        *found = it != _userInfoDic.end();
    return it == _userInfoDic.end() ? std::string() : it->second;
}
