#pragma once
// The rows of the account screens' tables. Each is drawn from a scene file of its own (its
// nib, named as the cell's nib) whose named nodes are its outlets; a row's owner sizes it.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "2d/Layer.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/PresentedScreen.h"

namespace e2d {
class Label;
class Sprite;
}

class StoryboardCell : public e2d::Layer, public scenebuilder::SBMemberVariableAssigner {
public:
    // A cell with no class of its own, as its nib makes it; null (logged) when the nib
    // cannot be read.
    static StoryboardCell* createFromNib(const char* nib, const char* reuseIdentifier);

    const std::string& reuseIdentifier() const { return _reuseIdentifier; }
    // A named node of the nib; null when absent.
    e2d::Node* member(const std::string& name) const { return _scene.get(name); }
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;

protected:
    // Reads the nib; false (logged) when it cannot be read or lacks one of the outlets.
    bool initWithNib(const char* nib, const char* reuseIdentifier, std::initializer_list<const char*> outlets);
    e2d::Label* label(const char* outlet) const;
    e2d::Sprite* sprite(const char* outlet) const;

    OwnedScene _scene;
    std::string _reuseIdentifier;
};

// A cell class: create() reads its nib and checks its outlets, null when that fails.
#define E2D_STORYBOARD_CELL_CREATE(CLASS)                                                                              \
    static CLASS* create()                                                                                             \
    {                                                                                                                  \
        auto* cell = new CLASS();                                                                                      \
        if (!cell->init()) {                                                                                           \
            delete cell;                                                                                               \
            return nullptr;                                                                                            \
        }                                                                                                              \
        cell->autorelease();                                                                                           \
        return cell;                                                                                                   \
    }

// A friend of the ranking: icon, name, rank and the phone number in the high-score label.
class FriendsTableViewCell : public StoryboardCell {
public:
    E2D_STORYBOARD_CELL_CREATE(FriendsTableViewCell)
    bool init() override;
    e2d::Sprite* icon() const { return sprite("icon"); }
    e2d::Label* name() const { return label("name"); }
    e2d::Node* background() const { return member("background"); }
    e2d::Label* rank() const { return label("rank"); }
    e2d::Label* highScore() const { return label("highScore"); }
    e2d::Label* datetime() const { return label("datetime"); }
};

// Registered for the ranking, shown by no row.
class FriendsShareTableViewCell : public StoryboardCell {
public:
    E2D_STORYBOARD_CELL_CREATE(FriendsShareTableViewCell)
    bool init() override;
    e2d::Sprite* icon() const { return sprite("icon"); }
    e2d::Label* name() const { return label("name"); }
    e2d::Node* background() const { return member("background"); }
    void inviteFriends() { }
};

// The signed-in user's row of the ranking.
class UserInfoTableViewCell : public StoryboardCell {
public:
    E2D_STORYBOARD_CELL_CREATE(UserInfoTableViewCell)
    bool init() override;
    void setParentController(PresentedScreen* parent);
    // Null once the parent is released.
    PresentedScreen* parentController() const;
    e2d::Label* userName() const { return label("userName"); }
    e2d::Sprite* userIcon() const { return sprite("userIcon"); }

private:
    std::weak_ptr<PresentedScreen*> _parentController;
};

// The signed-out row of the ranking: its two buttons open the sign-in and registration
// screens over the cell's parent.
class UserLoginTableViewCell : public StoryboardCell {
public:
    E2D_STORYBOARD_CELL_CREATE(UserLoginTableViewCell)
    bool init() override;
    void setParentController(PresentedScreen* parent);
    PresentedScreen* parentController() const;
    void loginSelector();
    void registrationSelector();

private:
    std::weak_ptr<PresentedScreen*> _parentController;
};

class UserInfo_IconCell : public StoryboardCell {
public:
    E2D_STORYBOARD_CELL_CREATE(UserInfo_IconCell)
    bool init() override;
};

class UserInfo_NameCell : public StoryboardCell {
public:
    E2D_STORYBOARD_CELL_CREATE(UserInfo_NameCell)
    bool init() override;
    e2d::Label* nameLabel() const { return label("nameLabel"); }
};

class UserInfo_PhoneNumCell : public StoryboardCell {
public:
    E2D_STORYBOARD_CELL_CREATE(UserInfo_PhoneNumCell)
    bool init() override;
    e2d::Label* phoneNumberLabel() const { return label("phoneNumberLabel"); }
};

namespace storyboard {

// A table's section header: a light band of the given height, its text in a 180 x 24 label
// at (10, labelY) from the band's top.
e2d::Node* sectionHeader(const std::string& text, float width, float height, float labelY, float fontSize);

// Replaces the table's rows by the nodes with their heights, stacked from the top, the top
// scrolled into view.
void stackRows(e2d::extension::ScrollView* table, const std::vector<std::pair<e2d::Node*, float>>& rows);

} // namespace storyboard
