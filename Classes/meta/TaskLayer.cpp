/*
 * Shows the task rows of one page in a scroll view and switches between the daily and the main
 * page. Entering the screen builds the list, and so does a touch ending on a tab: the page number
 * is set first, then initCommodityList drops the old scroll view with its rows and makes new ones
 * from saved daily slots or the open main tasks. Rows get this screen as their parent node.
 * Closing runs through the fade-out, after which the screen beneath gets its buttons back and is
 * refreshed before this layer leaves it.
 */
#include "meta/TaskLayer.h"

#include <cstdio>
#include <string>

#include "2d/Layer.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MainTaskManager.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MenuPopupSupport.h"
#include "meta/MenuScene_1.h"
#include "meta/TaskInfoItem.h"
#include "screens/Banner_Up.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

constexpr int kDailySlots = 6;
// The task system is open at this "tasksystemopenstate".
constexpr int kTaskSystemOpen = 2;
// The main page always has room for this many rows.
constexpr int kMainRows = 3;

// Only state 2 counts as open; with any other value the daily page gets no rows and its tab leads
// to a prompt.
bool taskSystemOpen() { return UserData::getInstance()->getTaskSystemOpenState() == kTaskSystemOpen; }

// The row template's file, read for every row.
TaskInfoItem* readRow()
{
    // The cast gives null both for a failed read and for a root of another type, so callers must
    // check the result.
    auto* row = dynamic_cast<TaskInfoItem*>(screens::openScreenFile("task_item_daily_1.sbi"));
    if (!row)
        e2d::log("task screen: \"task_item_daily_1.sbi\" holds no task row");
    return row;
}

} // namespace

bool TaskLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    // Replaces the field's initial 1, so the main page shows first unless the page is set again
    // before the screen enters.
    setShopPage(2);
    return true;
}

void TaskLayer::onEnter()
{
    ScenePanel::onEnter();
    listenToTimelines();
    initCommodityList();
    if (dailyTaskLeaveCount) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", UserData::getInstance()->getDailyTaskLeaveCount());
        dailyTaskLeaveCount->setString(text);
    }
    // Runs after the list is built, because the daily page sets no tab pictures while the task
    // system is closed.
    if (UserData::getInstance()->getTaskSystemOpenState() == 1)
        screens::showPicture(pageTag1, "UI_task_daily_0.png");
}

// A member may be missing from the screen, which is why the other methods test these pointers
// before use.
std::vector<scenemembers::Slot> TaskLayer::members()
{
    using scenemembers::slot;
    return {slot("dailyTaskLeaveCount", dailyTaskLeaveCount), slot("moveLayerBG", moveLayerBG),
        slot("pageTag1", pageTag1), slot("pageTag2", pageTag2), slot("backToMenuBtn", backToMenuBtn)};
}

void TaskLayer::addButton()
{
    screens::registerButton(
        backToMenuBtn, [this] { moveoutLayerAction(); }, "login_close_2.png", "login_close.png");
}

void TaskLayer::scrollViewDidScroll(e2d::extension::ScrollView*) { }

void TaskLayer::initCommodityList()
{
    if (!moveLayerBG) {
        e2d::log("task screen: no list area; the list is not built");
        return;
    }
    // A row that rebuilds the list from its own touch handler is one of the rows dropped here.
    if (_scrollView)
        menupopup::keepUntilFrameEnd(_scrollView.get());
    moveLayerBG->removeAllChildrenWithCleanup(true);
    const e2d::Size area = moveLayerBG->getContentSize();
    _scrollView = e2d::extension::ScrollView::create();
    moveLayerBG->addChild(_scrollView.get());
    _scrollView->setViewSize(area);
    _scrollView->setAnchorPoint(e2d::Vec2(0, 1));
    _scrollView->setDelegate(this);
    _scrollView->setTouchEnabled(true);
    _container = e2d::Layer::create();
    _scrollView->setContainer(_container.get());

    // This row is read only for its height and never joins the list. Without it the scroll view
    // stays empty.
    TaskInfoItem* templateRow = readRow();
    if (!templateRow)
        return;
    const float h = templateRow->getContentSize().height;
    if (dailyTaskLeaveCount && dailyTaskLeaveCount->getParent())
        dailyTaskLeaveCount->getParent()->setVisible(false);

    const float width = area.width;
    // Rows are placed downwards from the content's top, 1.2 row heights apart, so the content size
    // must be set first. With h = 100 and three rows the content is 3 * 130 + 30 = 420 high, and
    // the rows sit at y = 340, 220 and 100.
    auto place = [&](TaskInfoItem* row, int i) {
        const float height = _scrollView->getContentSize().height;
        row->setPosition(e2d::Vec2(width * 0.5f, height + (i + 1) * h * -1.2f + 40));
    };
    if (_shopPage == 1) {
        _scrollView->setDirection(e2d::extension::ScrollView::Direction::VERTICAL);
        if (taskSystemOpen()) {
            std::vector<int> slots;
            // Slots without a saved id above 0 are skipped, so row and slot numbers can differ:
            // with slots 2 and 5 empty, the third row shows slot 4.
            for (int slot = 1; slot <= kDailySlots; ++slot) {
                char key[32];
                std::snprintf(key, sizeof key, "dailyTask_ID_%d", slot);
                if (e2d::UserDefault::getInstance()->getIntegerForKey(key, 0) > 0)
                    slots.push_back(slot);
            }
            screens::showPicture(pageTag1, "UI_task_daily_1.png");
            screens::showPicture(pageTag2, "UI_task_main_2.png");
            _scrollView->setContentSize(e2d::Size(width, slots.size() * (h + 30) + 30));
            for (size_t i = 0; i < slots.size(); ++i) {
                TaskInfoItem* row = readRow();
                // A failed read ends the list but keeps the rows already added.
                if (!row)
                    break;
                row->setParentNode(this);
                row->initDailyTaskInfo(slots[i]);
                _container->addChild(row);
                place(row, static_cast<int>(i));
            }
        }
    } else if (_shopPage == 2) {
        _scrollView->setDirection(e2d::extension::ScrollView::Direction::VERTICAL);
        // Three rows always fit: the main page does not scroll.
        _scrollView->setTouchEnabled(false);
        std::vector<int> ids;
        if (e2d::__Array* open = MainTaskManager::getInstance()->getExistTaskArr()) {
            for (e2d::Ref* object : *open) {
                auto* text = dynamic_cast<e2d::__String*>(object);
                // Text that is not a number converts to 0 and is dropped here.
                if (text && text->intValue() >= 1)
                    ids.push_back(text->intValue());
            }
        }
        screens::showPicture(pageTag1, taskSystemOpen() ? "UI_task_daily_2.png" : "UI_task_daily_0.png");
        screens::showPicture(pageTag2, "UI_task_main_1.png");
        _scrollView->setContentSize(e2d::Size(width, kMainRows * (h + 30) + 30));
        for (size_t i = 0; i < ids.size(); ++i) {
            TaskInfoItem* row = readRow();
            if (!row)
                break;
            row->setParentNode(this);
            // Earlier rows draw above later ones: the first has order 9, the third 7.
            row->setLocalZOrder(9 - static_cast<int>(i));
            row->initMainTaskInfo(ids[i]);
            _container->addChild(row, 9 - static_cast<int>(i));
            place(row, static_cast<int>(i));
        }
    }
    // Lines up the content's top with the area's top: an area 300 high with content 420 high puts
    // the container at y = -120.
    _container->setPosition(e2d::Vec2(0, area.height - _scrollView->getContentSize().height));
}

void TaskLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    // The first tab is tested first and wins where the two overlap. Touching the tab of the page
    // already shown builds its list again.
    if (pageTag1 && touchreach::hits(pageTag1, point)) {
        if (taskSystemOpen()) {
            setShopPage(1);
            initCommodityList();
            return;
        }
        if (e2d::Node* prompt = screens::openScreenFile("prompt14.sbi")) {
            const e2d::Size size = pageTag1->getContentSize();
            // The prompt sits at the tab's middle and 80% of its height, in the tab's own
            // coordinates: (100, 80) on a tab of 200 by 100.
            prompt->setPosition(e2d::Vec2(0.5f * size.width, 0.5f * size.height + 0.3f * size.height));
            pageTag1->addChild(prompt);
            screens::keepInsideDesignArea(prompt);
            screens::removeWhenRead(prompt);
        }
    } else if (pageTag2 && touchreach::hits(pageTag2, point)) {
        setShopPage(2);
        initCommodityList();
    }
}

void TaskLayer::moveoutLayerAction() { playFadeout(); }

// The parent's type decides what is refreshed. All of this must come before the removal, which
// detaches the layer from that parent.
void TaskLayer::closeLayerSelector()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    if (auto* map = dynamic_cast<CheckPointChooseLayer*>(parent)) {
        menupopup::reviveBanner(map);
        // Claims may have opened levels: the page draws its icons again once the opening
        // guide has reached the task screen.
        if (UserData::getInstance()->getGameBeginGuideState() >= 3)
            map->refreshLevelIcons();
    } else if (dynamic_cast<MenuScene_1*>(parent)) {
        menupopup::reviveBanner(parent);
    } else if (auto* masks = dynamic_cast<MaskChooseLayer*>(parent)) {
        masks->checkNewMaskTag();
    }
    // The parent's reference goes with removeChild, so the layer is held until the frame ends
    // while its own method is still running.
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}
