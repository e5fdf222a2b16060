#pragma once
// The account client's first screen: the header, the sign-in row while signed out, and
// while signed in the user row, the add-friend row and the friend ranking from
// "GetFriends.ashx" in the service's order.
#include <string>
#include <vector>

#include "accounts/StoryboardScreen.h"

class StoryboardCell;

class RankViewController : public StoryboardScreen {
public:
    // Null (logged) when its scene "rank_list.sbi" cannot be shown.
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
    // The rows drawn in `friendsList` (null outside the table) and the section headers.
    StoryboardCell* cellAt(int section, int row) const;
    e2d::Node* headerView(int section) const;
    e2d::extension::ScrollView* friendsList() const { return _friendsList.get(); }

    void requestFriendList();
    // The back button: hands the sign-in result to the game and closes.
    void back();

    std::string userNameText() const;
    std::string highScoreText() const;
    const std::string& iconImage() const { return _iconImage; }
    int reloadCount() const { return _reloads; }
    // Builds the table's rows again from the sign-in state.
    void reloadData();

protected:
    bool init() override;
    bool onReply(const std::string& type, const storyboard::Reply& reply) override;
    void onFailure(const std::string& type) override;

private:
    void buildTable();
    StoryboardCell* makeCell(int section, int row);

    struct Row {
        int section, row;
        e2d::RefPtr<StoryboardCell> cell;
    };
    e2d::RefPtr<e2d::extension::ScrollView> _friendsList;
    std::vector<Row> _rows;
    std::vector<e2d::RefPtr<e2d::Node>> _headers;
    std::string _iconImage;
    int _reloads = 0;
};
