#pragma once
// The account client's first screen: the header, the sign-in row while signed out, and
// while signed in the user row, the add-friend row and the friend ranking from
// "GetFriends.ashx" in the service's order.
#include <string>

#include "StoryboardScreen.h"

class RankViewController : public StoryboardScreen {
public:
    static RankViewController* create();

    // The table as the screen shows it: sections, rows, heights and texts.
    int numberOfSections() const;
    int numberOfRows(int section) const;
    float heightForRow(int section, int row) const;
    std::string headerText(int section) const;
    // The cell's reuse identifier ("loginCell", "infoCell", "addfriendCell", "friendsCell").
    std::string cellIdentifier(int section, int row) const;
    // A ranking row: name, the phone number in the high-score label, the rank r + 1.
    struct FriendRow {
        std::string name, highScore, rank, icon;
    };
    FriendRow friendRow(int row) const;
    // A tap on a row: the user row opens the user-info screen, the add-friend row its screen.
    void didSelectRow(int section, int row);
    // The sign-in row's two buttons.
    void loginSelector();
    void registrationSelector();

    void requestFriendList();
    // The back button: hands the sign-in result to the game and closes.
    void back();

    const std::string& userNameText() const { return _userNameText; }
    const std::string& highScoreText() const { return _highScoreText; }
    const std::string& iconImage() const { return _iconImage; }
    int reloadCount() const { return _reloads; }
    void reloadData() { ++_reloads; }

protected:
    bool init() override;
    bool onReply(const std::string& type, const storyboard::Reply& reply) override;
    void onFailure(const std::string& type) override;

private:
    std::string _userNameText;
    std::string _highScoreText;
    std::string _iconImage;
    int _reloads = 0;
};
