#pragma once
// The account client's user-info screen: the signed-in user's name and phone number, and
// the sign-out row.
#include <string>
#include <vector>

#include "accounts/AccountAlert.h"
#include "toolkit/PresentedScreen.h"

class AccountActionSheet;
class StoryboardCell;

class UserInfoViewController : public PresentedScreen {
public:
    // Null (logged) when its scene "rank_user_info.sbi" cannot be shown.
    static UserInfoViewController* create();
    void setParentController(PresentedScreen* parent)
    {
        _parentController = parent ? parent->weakSelf() : std::weak_ptr<PresentedScreen*>();
    }

    int numberOfSections() const;
    int numberOfRows(int section) const;
    float heightForRow(int section, int row) const;
    std::string cellIdentifier(int section, int row) const;
    // The name row's and the phone row's label.
    std::string nameLabel() const;
    std::string phoneNumberLabel() const;
    // Section 0 row 0 shows the photo choice; section 1 signs out.
    void didSelectRow(int section, int row);
    // The photo choice's buttons while it shows (empty otherwise); choosing changes nothing.
    std::vector<std::string> actionSheetButtons() const;
    AccountActionSheet* actionSheet() const { return _sheet.get(); }
    void backToMainSelector() { dismiss(); }
    // The rows drawn in `infoList` (null outside the table).
    StoryboardCell* cellAt(int section, int row) const;
    e2d::extension::ScrollView* infoList() const { return _infoList.get(); }

protected:
    bool init() override;

private:
    void buildTable();

    struct Row {
        int section, row;
        e2d::RefPtr<StoryboardCell> cell;
    };
    std::weak_ptr<PresentedScreen*> _parentController;
    e2d::RefPtr<e2d::extension::ScrollView> _infoList;
    std::vector<Row> _rows;
    e2d::RefPtr<AccountActionSheet> _sheet;
};
