#pragma once
// The account client's add-friend screen: a friend's phone number to "AddFriend.ashx".
#include "accounts/StoryboardScreen.h"

class AddFriendViewController : public StoryboardScreen {
public:
    // Null (logged) when its scene "rank_add_friend.sbi" cannot be shown.
    static AddFriendViewController* create();

    void sendFriendInviteSelector();
    void backToMenuSelector();
    bool isValidateEmailAndTel() const;
    ScreenTextField* friendsPhoneNumber() const { return _friendsPhoneNumber.get(); }

protected:
    bool init() override;
    void backgroundTap() override;
    bool shouldChangeText(ScreenTextField* field, size_t start, size_t length, const std::string& text) override;
    bool onReply(const std::string& type, const storyboard::Reply& reply) override;
    void onFailure(const std::string& type) override;

private:
    e2d::RefPtr<ScreenTextField> _friendsPhoneNumber;
};
