#include "CampaignRun.h"

#include "CampaignPolicy.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "battle/BattleRunner.h"
#include "battle/BattleTrace.h"
#include "battle/GameScene.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/ShopItemDTO.h"
#include "data/UserData.h"
#include "data/WeaponRecords.h"
#include "data/tables/ClockGuard.h"
#include "extension/ScrollView.h"
#include "meta/BuyConfirmSpr.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/CheckPointInfoLayer.h"
#include "meta/CheckPointItem.h"
#include "meta/CheckPointLayer.h"
#include "meta/EquipFaceMaskLayer.h"
#include "meta/FaceMaskGetGuide.h"
#include "meta/LevelStart.h"
#include "meta/LoginRewardLayer.h"
#include "meta/MainMenu.h"
#include "meta/MainTaskManager.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MaskDetailedInfo.h"
#include "meta/MaskItem.h"
#include "meta/MenuScene_1.h"
#include "meta/Purchase.h"
#include "meta/ShopItem.h"
#include "meta/ShopLayer.h"
#include "meta/TaskFinishSpr.h"
#include "meta/TaskInfoItem.h"
#include "meta/TaskLayer.h"
#include "meta/UpgradeItem.h"
#include "monsters/MonsterBase.h"
#include "platform/GLView.h"
#include "screens/Banner_Up.h"
#include "screens/EndlessEntryPopup.h"
#include "screens/EndlessPointChooseLayer.h"
#include "screens/PointWaringLayer.h"
#include "screens/ResultLayer.h"
#include "toolkit/BattleSound.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"
#include "waves/CheckPointInfo/WavePlans.h"

// The game's clocks for a run: a fixed start, moved on by the battles played and by waits
// for strength, so a run gives the same strength and tasks every time.
class CampaignRun::Clock : public clockguard::Clocks {
public:
    int uptimeSeconds() override { return _uptime; }
    int wallSeconds() override { return _wall; }
    void advance(int seconds)
    {
        _wall += seconds;
        _uptime += seconds;
    }

private:
    // 2027-01-01 00:00 UTC.
    int _wall = 1798761600;
    int _uptime = 1000;
};

namespace {

constexpr float kCampaignStep = 1.0f / 60.0f;
// Frames a screen gets to enter and to answer a tap.
constexpr int kSettleFrames = 3;
// Frames a menu takes to fade in and take taps (0.4 s).
constexpr int kMenuFrames = 24;
// Frames until the win panel's buttons are there (4.1 s).
constexpr int kPanelFrames = 60 * 4 + 20;
// Frames a started level may take on its road (iris, loading) before its battle shows.
constexpr int kRoadFrames = 60 * 30;
// Frames between two taps on a presentation that waits for one.
constexpr int kPresentationPatience = 60;
constexpr int kSnowballType = 1;
constexpr int kAirForceType = 3;
// Rounds of replays for gold before a level is left, and replays in one round.
constexpr int kReplayRounds = 4;
constexpr int kMaxReplays = 12;
// Passes over the levels left after the last chapter, while each wins one or buys something.
constexpr int kLastChapterPasses = 6;
// Purchases a level's advice may take (a mask from its first star to its third takes two).
constexpr int kAdviceSteps = 4;
// Task rewards claimed on one page of the task screen at most (the open tasks are fewer).
constexpr int kMostClaims = 40;
// Frames a page slide of the face-mask list takes, the equip show and a screen's fade-out at most.
constexpr int kSlideFrames = static_cast<int>(MaskChooseLayer::kSlideSeconds * 60) + 6;
constexpr int kEquipShowFrames = static_cast<int>(EquipFaceMaskLayer::kEndAt * 60) + 30;
constexpr int kCloseFrames = 60 * 3;
constexpr int kSecondsPerDay = 24 * 60 * 60;

// A tap through the view at a point of the design space, as a finger gives it.
void campaignTap(e2d::Vec2 at)
{
    e2d::GLView* view = e2d::Director::getInstance()->getOpenGLView();
    float xs[] = {at.x * view->getScaleX()};
    float ys[] = {(view->getDesignResolutionSize().height - at.y) * view->getScaleY()};
    intptr_t ids[] = {11};
    view->handleTouchesBegin(1, ids, xs, ys);
    view->handleTouchesEnd(1, ids, xs, ys);
}

void campaignTapNode(e2d::Node* node)
{
    if (node && node->getParent())
        campaignTap(node->getParent()->convertToWorldSpace(node->getPosition()));
}

// A screen file as the only content of a new running scene.
e2d::Node* campaignShowScreen(const char* file)
{
    e2d::Node* root = screens::openScreenFile(file);
    if (!root) {
        e2d::log("campaign: the screen %s cannot be read", file);
        return nullptr;
    }
    e2d::Scene* scene = e2d::Scene::create();
    // As the game's own openers do, the registry of buttons is emptied and the screen registers
    // its own: a button of the screen before would take the taps first.
    ZBButton::getInstance()->removeAllbutton();
    ZBButton::getInstance()->changeLayer(nullptr, root);
    scene->addChild(root);
    e2d::Director* director = e2d::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    return root;
}

// The price of raising the weapon from its saved level, read from the upgrade table as the
// upgrade row reads it; 0 when it cannot be raised (not owned, or at its top level).
int campaignUpgradePrice(int skill)
{
    const int level = UpgradeItem::savedSkillLevel(skill);
    if (level < 1 || level >= UpgradeItem::kTopLevel)
        return 0;
    e2d::__Array* weapons = GameConfig::getInstance()->getSkillDtoArray();
    auto* rows = weapons ? dynamic_cast<e2d::__Array*>(weapons->getObjectAtIndex(skill - 1)) : nullptr;
    auto* row = rows ? dynamic_cast<UpgradeItemDTO*>(rows->getObjectAtIndex(level - 1)) : nullptr;
    return row ? row->getLevelUpCost() : 0;
}

// The face mask a level's advice asks to wear (41: level 2, 42: level 3), and its level.
constexpr int kAdvisedMask = 1;
int campaignAdvisedMaskLevel(int advice) { return advice == 41 ? 2 : advice == 42 ? 3 : 0; }

bool campaignOwnsMask(int mask) { return UserData::getInstance()->getFaceMaskState(mask) >= MaskItem::kNewlyOwned; }

// The price of the mask's next star in the currency as its detail reads it; 0 when it cannot
// be raised, or not for that currency.
int campaignMaskPrice(int mask, int currency = purchase::kGold)
{
    FaceMaskInfoDTO* entry = MaskItem::maskEntry(mask);
    const int level = MaskItem::shownLevel(entry, mask);
    if (!entry || !campaignOwnsMask(mask) || level >= MaskItem::levelRowCount(entry) - 1)
        return 0;
    FaceMaskLevelInfo* row = MaskItem::levelRow(entry, level);
    if (!row || static_cast<int>(row->getUpgradePriceType()) != currency)
        return 0;
    return static_cast<int>(row->getUpgradePriceCount());
}

// A purchase of the policy: weapons 1 to 4, or kMaskPurchase + a face mask's number.
constexpr int kMaskPurchase = 100;
int campaignPrice(int item)
{
    return item > kMaskPurchase ? campaignMaskPrice(item - kMaskPurchase) : campaignUpgradePrice(item);
}

// The shop's good of the face mask (its page of masks), null when the shop sells no such mask.
constexpr int kFaceMaskGood = 5;
ShopItemDTO* campaignMaskGood(int mask)
{
    e2d::__Dictionary* goods = GameConfig::getInstance()->getShopFaceMaskInfoDic();
    e2d::DictElement* element = nullptr;
    E2DDICT_FOREACH(goods, element)
    {
        auto* good = dynamic_cast<ShopItemDTO*>(element->getObject());
        if (good && good->getCommodityType() == kFaceMaskGood && static_cast<int>(good->getCommodityNum()) == mask)
            return good;
    }
    return nullptr;
}

// A level whose plan closes with a boss.
bool campaignBossLevel(int key)
{
    GameWaveInfo* plan = waveplans::createCampaignPlan(key);
    return plan && plan->getBossArray() && plan->getBossArray()->count() > 0;
}

// What stood on the field when a battle was lost: the monster past the line and the rest.
void logLoss(const std::string& traceName, GameScene* battle)
{
    auto* crossed = dynamic_cast<MonsterBase*>(battle->getKillMonster());
    int count = 0;
    float blood = 0;
    if (e2d::__Array* monsters = battle->getMonsterArray()) {
        for (ssize_t i = 0; i < monsters->count(); ++i) {
            auto* monster = dynamic_cast<MonsterBase*>(monsters->getObjectAtIndex(i));
            if (!monster)
                break;
            ++count;
            blood += monster->getBlood();
        }
    }
    e2d::log("campaign: %s lost at %.1f s to monster %d (blood %.0f left); %d monsters on the field, blood %.0f",
        traceName.c_str(), battle->getBattleTime(), crossed ? crossed->getMonsterID() : 0,
        crossed ? crossed->getBlood() : 0.0f, count, blood);
}

// "1-2 normal" for the key 122.
std::string campaignLevelName(int key)
{
    const int difficulty = key % 10;
    return std::to_string(key / 100) + "-" + std::to_string(key / 10 % 10) + " " +
        (difficulty == 1          ? "easy"
                : difficulty == 2 ? "normal"
                                  : "hard");
}

std::string campaignFormat(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

CampaignRun::CampaignRun(const CampaignSettings& settings, Player player)
    : _settings(settings)
    , _player(std::move(player))
    , _clock(new Clock())
{
    UserData::setClocks(_clock.get());
}

CampaignRun::~CampaignRun() { UserData::setClocks(nullptr); }

void CampaignRun::frames(int n)
{
    e2d::Director* director = e2d::Director::getInstance();
    for (int i = 0; i < n; ++i)
        director->runFrame(kCampaignStep, false);
}

void CampaignRun::openMap()
{
    _map = dynamic_cast<CheckPointChooseLayer*>(campaignShowScreen("map.sbi"));
    frames(kSettleFrames);
    // The opening guide points at the task button and leaves no other button: the player
    // follows it (the task screen is left again with the map).
    const int guide = UserData::getInstance()->getGameBeginGuideState();
    auto* banner = _map ? dynamic_cast<BannerUp_Layer1*>(_map->getBanner()) : nullptr;
    if (banner && (guide == 2 || guide == 4)) {
        campaignTapNode(banner->taskBtn);
        frames(kSettleFrames);
        _map = dynamic_cast<CheckPointChooseLayer*>(campaignShowScreen("map.sbi"));
        frames(kSettleFrames);
    }
}

BannerUp_Layer1* CampaignRun::openMapBanner()
{
    openMap();
    return _map ? dynamic_cast<BannerUp_Layer1*>(_map->getBanner()) : nullptr;
}

std::vector<int> CampaignRun::offeredDifficulties(int chapter, int level)
{
    UserData* data = UserData::getInstance();
    // Until the campaign is cleared on easy the map pages run from 1 to the frontier chapter.
    if (data->getUserCheckPointLevel1State() == 0 && chapter > data->getUserChapter())
        return {};
    auto* page = dynamic_cast<CheckPointLayer*>(screens::openScreenFile("checkpointLayer.sbi"));
    if (!page)
        return {};
    page->initChapterInfo(chapter);
    CheckPointItem* icon = page->levelIcon(level);
    if (!icon || icon->getIsLock())
        return {};
    auto* popup = dynamic_cast<CheckPointInfoLayer*>(screens::openScreenFile("point.sbi"));
    if (!popup)
        return {};
    popup->initChapterInfo(chapter, level, data->getUserDifficulty());
    std::vector<int> offered{1};
    if (!popup->getIsNormalLock())
        offered.push_back(2);
    if (!popup->getIsHardLock())
        offered.push_back(3);
    return offered;
}

void CampaignRun::waitForStrength(int cost)
{
    UserData* data = UserData::getInstance();
    const int now = clockguard::timerNow();
    const int full = data->getStrengthFullTime();
    // While refilling the banner shows 15 less a point for every started 300 s still to go.
    if (full > now && data->getStrength() < cost) {
        const int due = full - (levelstart::kFullStrength - cost) * levelstart::kSecondsPerPoint;
        if (due > now)
            _clock->advance(due - now);
    }
}

bool CampaignRun::upgradeOnce(int skill)
{
    BannerUp_Layer1* banner = openMapBanner();
    if (!banner)
        return false;
    banner->gotoUpgradeLayerSelector();
    frames(kSettleFrames);
    MainMenu* panel = nodes::firstChildOf<MainMenu>(_map);
    if (!panel || !panel->upgradeItemLayer)
        return false;
    auto* row = dynamic_cast<UpgradeItem*>(panel->upgradeItemLayer->getChildByTag(skill));
    if (!row || !row->isLive())
        return false;
    const int before = UpgradeItem::savedSkillLevel(skill);
    campaignTapNode(row->upgradeBtn);
    frames(kSettleFrames);
    return UpgradeItem::savedSkillLevel(skill) == before + 1;
}

int CampaignRun::advisedPurchase(int key) const
{
    // The weapon level (advice 10 x (skill - 1) + level - 1) or the face-mask star the level
    // advises, when the player owns what it names.
    const int advice = levelstart::adviceFor(key);
    int advised = 0;
    if (advice > 0 && advice < 40)
        advised = advice / 10 + 1;
    else if (campaignAdvisedMaskLevel(advice) > UserData::getInstance()->getFaceMaskLevel(kAdvisedMask))
        advised = kMaskPurchase + kAdvisedMask;
    return advised && campaignPrice(advised) > 0 ? advised : 0;
}

int CampaignRun::nextPurchase(int key, bool affordableOnly) const
{
    // What the level advises is saved for.
    const int gold = UserData::getInstance()->getUserMoney();
    if (const int advised = advisedPurchase(key))
        return !affordableOnly || campaignPrice(advised) <= gold ? advised : 0;
    int skill = 0;
    int cheapest = 0;
    for (int s = 1; s <= 4; ++s) {
        const int price = campaignUpgradePrice(s);
        if (price == 0 || (affordableOnly && price > gold))
            continue;
        if (cheapest == 0 || price < cheapest) {
            cheapest = price;
            skill = s;
        }
    }
    return skill;
}

void CampaignRun::spendGold(int key)
{
    for (int item = nextPurchase(key, true); item != 0; item = nextPurchase(key, true)) {
        const bool bought = item > kMaskPurchase ? raiseMask(item - kMaskPurchase) : upgradeOnce(item);
        if (!bought)
            return;
        ++_purchases;
        _replaysLost.clear();
    }
}

bool CampaignRun::framesUntil(const std::function<bool()>& done, int most)
{
    for (int n = 0; n < most && !done(); ++n)
        frames(1);
    return done();
}

MaskDetailedInfo* CampaignRun::openMaskDetail(int mask)
{
    BannerUp_Layer1* banner = openMapBanner();
    if (!banner)
        return nullptr;
    campaignTapNode(banner->gotoMaskLayer);
    frames(kMenuFrames);
    auto* list = nodes::firstChildOf<MaskChooseLayer>(_map);
    e2d::__Array* cells = list ? list->getMaskItemArray() : nullptr;
    if (!cells) {
        e2d::log("campaign: the banner's mask button opened no face-mask list");
        return nullptr;
    }
    MaskItem* chosen = nullptr;
    int index = 0;
    for (e2d::Ref* object : *cells) {
        auto* cell = static_cast<MaskItem*>(object);
        if (cell->getMaskID() == mask) {
            chosen = cell;
            break;
        }
        ++index;
    }
    if (!chosen) {
        e2d::log("campaign: the face-mask list shows no cell of mask %d", mask);
        return nullptr;
    }
    // The list opens on the worn mask's page: a cell on another page is off the screen until
    // the arrows slide it in.
    const int page = index / MaskChooseLayer::kCellsPerPage + 1;
    for (int slides = 0; slides < list->getPageTotal() && list->getPageCount() != page; ++slides) {
        campaignTapNode(page > list->getPageCount() ? list->rightMaskLayer : list->leftMaskLayer);
        framesUntil([list] { return !list->getIsMoving(); }, kSlideFrames);
        frames(kSettleFrames);
    }
    if (list->getPageCount() != page) {
        e2d::log("campaign: the face-mask list did not slide to page %d", page);
        return nullptr;
    }
    campaignTapNode(chosen);
    frames(kMenuFrames);
    auto* detail = nodes::firstChildOf<MaskDetailedInfo>(list);
    if (!detail)
        e2d::log("campaign: the face-mask list opened no detail of mask %d", mask);
    return detail;
}

void CampaignRun::closeMaskScreens(MaskDetailedInfo* detail)
{
    const e2d::RefPtr<MaskDetailedInfo> held(detail);
    const e2d::RefPtr<MaskChooseLayer> list(dynamic_cast<MaskChooseLayer*>(detail->getParent()));
    // Putting a mask on plays its show, which holds the detail's buttons until it ends.
    framesUntil([detail] { return !nodes::firstChildOf<EquipFaceMaskLayer>(detail); }, kEquipShowFrames);
    campaignTapNode(detail->closeLayerBtn);
    if (!framesUntil([detail] { return !detail->getParent(); }, kCloseFrames)) {
        e2d::log("campaign: the face-mask detail did not close");
        return;
    }
    frames(kSettleFrames);
    if (!list)
        return;
    campaignTapNode(list->closeLayerBtn);
    if (!framesUntil([&list] { return !list->getParent(); }, kCloseFrames))
        e2d::log("campaign: the face-mask list did not close");
    frames(kSettleFrames);
}

bool CampaignRun::raiseMask(int mask)
{
    MaskDetailedInfo* detail = openMaskDetail(mask);
    if (!detail)
        return false;
    const int before = UserData::getInstance()->getFaceMaskLevel(mask);
    campaignTapNode(detail->upGradeBtn);
    frames(kSettleFrames);
    closeMaskScreens(detail);
    return UserData::getInstance()->getFaceMaskLevel(mask) == before + 1;
}

bool CampaignRun::wearMask(int mask)
{
    if (UserData::getInstance()->getFaceMaskID() == mask)
        return true;
    MaskDetailedInfo* detail = openMaskDetail(mask);
    if (!detail)
        return false;
    campaignTapNode(detail->chooseTheMask);
    frames(kSettleFrames);
    closeMaskScreens(detail);
    return UserData::getInstance()->getFaceMaskID() == mask;
}

void CampaignRun::wearForLevel(int key)
{
    // A level that asks for a mask star wears that mask once it has the star.
    const int level = campaignAdvisedMaskLevel(levelstart::adviceFor(key));
    if (level > 0) {
        if (UserData::getInstance()->getFaceMaskLevel(kAdvisedMask) >= level)
            wearMask(kAdvisedMask);
        return;
    }
    const int mask = campaignpolicy::maskToWear(campaignBossLevel(key), campaignOwnsMask(campaignpolicy::kSkillMask),
        campaignOwnsMask(campaignpolicy::kCatapultMask), campaignOwnsMask(campaignpolicy::kTwinMask));
    if (mask != 0)
        wearMask(mask);
}

bool CampaignRun::savingForSkillMask(int key) const
{
    const bool stepLeft = !campaignOwnsMask(campaignpolicy::kSkillMask) ||
        campaignMaskPrice(campaignpolicy::kSkillMask, purchase::kDiamond) > 0;
    const bool calendarSpent = UserData::getInstance()->getRewardDayCount() > LoginRewardLayer::kRewardDays;
    return campaignpolicy::savesForSkillMask(stepLeft, calendarSpent, _outOfPurchases.count(key) > 0);
}

int CampaignRun::skillMaskStepPrice() const
{
    if (!campaignOwnsMask(campaignpolicy::kSkillMask)) {
        ShopItemDTO* good = campaignMaskGood(campaignpolicy::kSkillMask);
        return good && static_cast<int>(good->getCommodityPriceType()) == purchase::kDiamond
            ? static_cast<int>(good->getCommodityPrice())
            : 0;
    }
    return campaignMaskPrice(campaignpolicy::kSkillMask, purchase::kDiamond);
}

bool CampaignRun::buyMaskInShop(int mask)
{
    ShopItemDTO* good = campaignMaskGood(mask);
    if (!good || UserData::getInstance()->getFaceMaskState(mask) != UserData::kMaskOnSale)
        return false;
    BannerUp_Layer1* banner = openMapBanner();
    if (!banner)
        return false;
    // The banner's shop button, the page of masks, the mask's cell, the confirmation's yes.
    campaignTapNode(banner->gotoShop);
    frames(kMenuFrames);
    const e2d::RefPtr<ShopLayer> shop(nodes::firstChildOf<ShopLayer>(_map));
    if (!shop) {
        e2d::log("campaign: the banner's shop button opened no shop");
        return false;
    }
    campaignTapNode(shop->pageTag3);
    frames(kSettleFrames);
    ShopItem* cell = nullptr;
    if (e2d::Layer* list = shop->getContainer())
        for (e2d::Node* child : list->getChildren())
            if (auto* item = dynamic_cast<ShopItem*>(child); item && item->getItemDTO() &&
                item->getItemDTO()->getCommodityType() == kFaceMaskGood &&
                static_cast<int>(item->getItemDTO()->getCommodityNum()) == mask)
                cell = item;
    if (cell) {
        // A swipe brings the cell into the list's window first: a touch reaches no cell out of it.
        e2d::extension::ScrollView* view = shop->getScrollView();
        const e2d::Rect window = view->getViewRect();
        const float x = cell->getParent()->convertToWorldSpace(cell->getPosition()).x;
        view->setContentOffset(view->getContentOffset() + e2d::Vec2(window.getMidX() - x, 0));
        frames(kSettleFrames);
        campaignTapNode(cell);
    }
    frames(kSettleFrames);
    if (auto* confirm = nodes::firstChildOf<BuyConfirmSpr>(shop.get())) {
        campaignTapNode(confirm->btn2);
        frames(kMenuFrames);
    } else {
        e2d::log("campaign: the shop's cell of mask %d opened no confirmation", mask);
    }
    // The award of the new mask, closed; then the shop.
    if (auto* award = nodes::firstChildOf<FaceMaskGetGuide>(shop.get())) {
        const e2d::RefPtr<FaceMaskGetGuide> held(award);
        framesUntil([&held] { return held->closeLayer && held->closeLayer->isVisible(); }, kCloseFrames);
        campaignTapNode(award->closeLayer);
        if (!framesUntil([&held] { return !held->getParent(); }, kCloseFrames))
            e2d::log("campaign: the award of mask %d did not close", mask);
        frames(kSettleFrames);
    }
    campaignTapNode(shop->closeShopLayer);
    if (!framesUntil([&shop] { return !shop->getParent(); }, kCloseFrames))
        e2d::log("campaign: the shop did not close");
    frames(kSettleFrames);
    return campaignOwnsMask(mask);
}

void CampaignRun::spendDiamonds()
{
    // The skill mask first: bought in the shop, then its stars on its detail.
    for (int price = skillMaskStepPrice(); price > 0 && price <= UserData::getInstance()->getUserDiamond();
         price = skillMaskStepPrice()) {
        const bool bought = campaignOwnsMask(campaignpolicy::kSkillMask) ? raiseMask(campaignpolicy::kSkillMask)
                                                                         : buyMaskInShop(campaignpolicy::kSkillMask);
        if (!bought)
            break;
        ++_purchases;
    }
}

bool CampaignRun::comeBackForDiamonds()
{
    // The player comes back on the days after, for each day's login reward and tasks, until
    // the diamonds pay for the skill mask's next step or the login calendar is spent.
    const int purchases = _purchases;
    for (int day = 0; day < LoginRewardLayer::kRewardDays && savingForSkillMask() &&
         skillMaskStepPrice() > UserData::getInstance()->getUserDiamond() &&
         UserData::getInstance()->getRewardDayCount() <= LoginRewardLayer::kRewardDays;
         ++day) {
        _clock->advance(kSecondsPerDay);
        claimTasks();
        visitMenuOnNewDay();
    }
    spendDiamonds();
    return _purchases > purchases;
}

int CampaignRun::bestPayingClearedLevel(const std::set<int>& passedOver) const
{
    int best = 0;
    float reward = 0;
    for (int chapter = 1; chapter <= 4; ++chapter)
        for (int level = 1; level <= 8; ++level)
            for (int difficulty = 1; difficulty <= 3; ++difficulty) {
                const int key = chapter * 100 + level * 10 + difficulty;
                if (!levelstart::isCleared(key) || passedOver.count(key))
                    continue;
                CheckPointDTO* record = levelstart::levelForKey(key, "campaign");
                if (record && record->getRewardMoney() > reward) {
                    reward = record->getRewardMoney();
                    best = key;
                }
            }
    return best;
}

bool CampaignRun::playBattle(
    const std::string& traceName, std::uint32_t seed, int keepDiamonds, CampaignRow& row, bool& won)
{
    std::ofstream file;
    std::unique_ptr<battletrace::Writer> trace;
    if (!_settings.traceFolder.empty()) {
        file.open(_settings.traceFolder + "/" + traceName + ".jsonl", std::ios::binary | std::ios::trunc);
        if (file)
            trace = std::make_unique<battletrace::Writer>(file);
        else
            e2d::log("campaign: cannot write the trace %s", traceName.c_str());
    }
    BattleRunSettings settings;
    settings.seed = seed;
    settings.closeStartScreens = !_settings.playerAnswersStartScreens;
    BattleRunner runner(settings, trace.get());
    if (!runner.startRoute(e2d::Director::getInstance()->getRunningScene()))
        return false;
    const BattlePlay play = _player(seed, keepDiamonds);
    for (int n = 0; n < kRoadFrames && !runner.battle(); ++n)
        runner.step();
    if (!runner.battle()) {
        e2d::log("campaign: %s never reached its battle", traceName.c_str());
        return false;
    }

    std::vector<std::pair<e2d::RefPtr<MonsterBase>, float>> seen;
    int waited = 0;
    int lastState = -1;
    long frame = 0;
    for (; frame < _settings.frameLimit; ++frame) {
        GameScene* battle = runner.battle();
        const int state = battle->getGameState();
        if (state == GameScene::kStateEnded)
            break;
        play(battle);
        // The award steps wait for a tap; the player gives it if the play has not.
        waited = state == lastState ? waited + 1 : 0;
        lastState = state;
        if (waited > 0 && waited % kPresentationPatience == 0) {
            if (state == GameScene::kStateSkillBoxArrived || state == GameScene::kStateMaskBoxArrived) {
                // The award box comes down to the middle of the window.
                const e2d::Size window = e2d::Director::getInstance()->getWinSize();
                campaignTap(e2d::Vec2(window.width * 0.5f, window.height * 0.5f));
            } else if (state == GameScene::kStateMaskBoxTouched) {
                // The new face mask is put on.
                if (FaceMaskGetGuide* notice = nodes::firstChildOf<FaceMaskGetGuide>(battle))
                    campaignTapNode(notice->gotoShop);
            }
        }
        runner.step();

        std::vector<std::pair<e2d::RefPtr<MonsterBase>, float>> now;
        if (e2d::__Array* monsters = battle->getMonsterArray()) {
            for (ssize_t i = 0; i < monsters->count(); ++i) {
                auto* monster = dynamic_cast<MonsterBase*>(monsters->getObjectAtIndex(i));
                if (!monster)
                    break;
                const float blood = monster->getBlood();
                for (const auto& before : seen)
                    if (before.first.get() == monster && blood < before.second)
                        ++row.hits;
                now.emplace_back(monster, blood);
            }
        }
        seen.swap(now);
    }
    GameScene* battle = runner.battle();
    ResultLayer* panel = nodes::firstChildOf<ResultLayer>(battle);
    won = panel != nullptr;
    // An endless mode ends when its time is up: only a monster past the line is a loss to tell.
    if (!won && battle->getKillMonster())
        logLoss(traceName, battle);
    if (panel) {
        // The win panel's buttons come after its presentation; the player goes on to the map.
        runner.run(kPanelFrames);
        campaignTapNode(panel->nextGame);
        runner.run(kSettleFrames);
    }
    row.battleTime = battle->getBattleTime();
    const std::vector<std::string>& effects = runner.sounds().effects();
    row.shots = static_cast<int>(std::count(effects.begin(), effects.end(), std::string("cannon_fire.mp3")));
    if (frame == _settings.frameLimit)
        e2d::log("campaign: %s did not end in %ld frames", traceName.c_str(), frame);
    // The time the battle took passes on the game's clock too.
    _clock->advance(static_cast<int>(frame * kCampaignStep) + 1);
    return true;
}

void CampaignRun::claimTasks()
{
    BannerUp_Layer1* banner = openMapBanner();
    if (!banner || !banner->taskBtn || !banner->taskBtn->isVisible() || !banner->getParent())
        return;
    campaignTapNode(banner->taskBtn);
    frames(kMenuFrames);
    auto* tasks = nodes::firstChildOf<TaskLayer>(banner->getParent());
    if (!tasks)
        return;
    for (e2d::Sprite* tab : {tasks->pageTag2, tasks->pageTag1}) {
        campaignTapNode(tab);
        frames(kSettleFrames);
        // A claim rebuilds the list and may open the next tasks: the rows are read anew.
        for (int claims = 0; claims < kMostClaims; ++claims) {
            e2d::Layer* list = tasks->getContainer();
            TaskInfoItem* claimable = nullptr;
            if (list)
                for (e2d::Node* child : list->getChildren()) {
                    auto* item = dynamic_cast<TaskInfoItem*>(child);
                    if (item && item->getTaskState() == TaskInfoItem::kTaskClaimable && item->receiveAwards &&
                        item->receiveAwards->isVisible()) {
                        claimable = item;
                        break;
                    }
                }
            // The day's claims are counted: past them a daily row pays nothing.
            if (!claimable || (claimable->getTaskKind() == 1 && UserData::getInstance()->getDailyTaskLeaveCount() < 1))
                break;
            const e2d::RefPtr<TaskInfoItem> tapped(claimable);
            const e2d::RefPtr<MainTaskItemInfo> task(claimable->getItemDTO());
            campaignTapNode(claimable->receiveAwards);
            frames(kMenuFrames);
            // The pop-up of what the claim paid takes every touch until it has faded out.
            framesUntil([&tasks] { return !nodes::firstChildOf<TaskFinishSpr>(tasks); }, kCloseFrames);
            // A claim takes the row off the list (or the list off the screen), or gives a daily
            // row the slot's next task.
            if (tasks->getContainer() == list && tapped->getParent() == list && tapped->getItemDTO() == task.get()) {
                e2d::log("campaign: the reward of task %d (row %d of the %s page) could not be claimed on its row",
                    task ? task->getTaskID() : 0, tapped->getTaskIndex(), tab == tasks->pageTag1 ? "daily" : "main");
                break;
            }
        }
    }
    campaignTapNode(tasks->backToMenuBtn);
    frames(kMenuFrames);
}

bool CampaignRun::playLevel(int key, int attempt, bool spend, CampaignRow& row)
{
    const int chapter = key / 100, level = key / 10 % 10, difficulty = key % 10;
    CheckPointDTO* record = levelstart::levelForKey(key, "campaign");
    if (!record)
        return false;
    e2d::RefPtr<CheckPointDTO> kept(record);
    const int advice = levelstart::adviceFor(key);
    if (spend) {
        claimTasks();
        visitMenuOnNewDay();
        spendGold(key);
        spendDiamonds();
    }
    wearForLevel(key);
    waitForStrength(record->getCostStrength());

    openMap();
    auto* popup = dynamic_cast<CheckPointInfoLayer*>(screens::openScreenFile("point.sbi"));
    if (!_map || !popup)
        return false;
    _map->addChild(popup);
    popup->initChapterInfo(chapter, level, UserData::getInstance()->getUserDifficulty());
    frames(kSettleFrames);
    e2d::Sprite* tabs[] = {popup->easy_spr, popup->normal_spr, popup->hard_spr};
    campaignTapNode(tabs[difficulty - 1]);
    frames(1);
    CheckPointDTO* chosen = popup->getChoosesDto();
    if (!chosen || chosen->levelKey() != key) {
        e2d::log("campaign: the pop-up of %d-%d did not take the tab of difficulty %d", chapter, level, difficulty);
        return false;
    }
    const levelstart::Outcome outcome = levelstart::startFromLevelPopup(chosen, popup);
    if (outcome == levelstart::Outcome::Advice) {
        auto* warning = nodes::firstChildOf<PointWaringLayer>(_map);
        if (!warning || PointWaringLayer::isMaskBox(advice)) {
            e2d::log("campaign: %d asks for advice %d, which the player cannot follow", key, advice);
            return false;
        }
        // Started anyway from the advice screen.
        warning->startGame();
    } else if (outcome != levelstart::Outcome::Started) {
        e2d::log("campaign: %d did not start: %s", key, levelstart::outcomeName(outcome));
        return false;
    }
    bool won = false;
    const std::uint32_t seed =
        _settings.seed * 7919u + static_cast<std::uint32_t>(key) * 1000u + static_cast<std::uint32_t>(attempt);
    const int keep = campaignpolicy::diamondsToKeep(UserData::getInstance()->getUserDiamond(), _triesLost[key],
        nextPurchase(key, false) == 0, savingForSkillMask(key));
    if (!playBattle(std::to_string(key) + "-" + std::to_string(attempt), seed, keep, row, won))
        return false;
    row.result = won ? "won" : "lost";
    if (!won)
        ++_triesLost[key];
    return true;
}

void CampaignRun::takeLoginReward(e2d::Node* menu)
{
    auto* rewards = nodes::firstChildOf<LoginRewardLayer>(menu);
    if (!rewards)
        return;
    // The day's cell, then the close button.
    if (rewards->itemLayer)
        campaignTapNode(rewards->itemLayer->getChildByTag(UserData::getInstance()->getRewardDayCount()));
    frames(kSettleFrames);
    campaignTapNode(rewards->closeLayerBtn);
    frames(kMenuFrames);
}

void CampaignRun::visitMenuOnNewDay()
{
    // The first launch leads into 1-1 without the main menu.
    if (!levelstart::isCleared(111) || !LoginRewardLayer::isClaimOpenToday() ||
        UserData::getInstance()->getRewardDayCount() > LoginRewardLayer::kRewardDays)
        return;
    BannerUp_Layer1* banner = openMapBanner();
    if (!banner)
        return;
    campaignTapNode(banner->backToMenu);
    frames(kMenuFrames);
    e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
    auto* menu = scene ? nodes::firstChildOf<MenuScene_1>(scene) : nullptr;
    if (!menu)
        return;
    takeLoginReward(menu);
    // Back to the map by the menu's own button: it hands the buttons over to the map.
    campaignTapNode(menu->startCheckPoint);
    frames(kMenuFrames);
}

bool CampaignRun::playEndless(int gameType, CampaignRow& row)
{
    waitForStrength(EndlessEntryPopup::kStartStrength);
    // The player's road: the main menu (its banner brings the strength up to date), its
    // endless button, the mode's button on the endless-modes menu, the pop-up's start.
    BannerUp_Layer1* banner = openMapBanner();
    if (!banner)
        return false;
    campaignTapNode(banner->backToMenu);
    frames(kMenuFrames);
    e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
    auto* menu = scene ? nodes::firstChildOf<MenuScene_1>(scene) : nullptr;
    if (!menu) {
        e2d::log("campaign: the banner's menu button opened no main menu");
        return false;
    }
    takeLoginReward(menu);
    campaignTapNode(menu->openEndLessBtn);
    frames(kMenuFrames);
    auto* modes = nodes::firstChildOf<EndlessPointChooseLayer>(menu);
    if (!modes) {
        e2d::log("campaign: the main menu's endless button opened no endless-modes menu");
        return false;
    }
    campaignTapNode(gameType == kSnowballType ? modes->startSnowmanGameBtn : modes->startHitAirForceGameBtn);
    frames(kMenuFrames);
    auto* popup = nodes::firstChildOf<EndlessEntryPopup>(modes);
    if (!popup) {
        e2d::log("campaign: the endless-modes menu opened no pop-up for game type %d", gameType);
        return false;
    }
    const int before = UserData::getInstance()->getStrength();
    campaignTapNode(popup->startSnowmanGameBtn);
    frames(kSettleFrames);
    if (UserData::getInstance()->getStrength() != before - EndlessEntryPopup::kStartStrength) {
        e2d::log("campaign: the pop-up of game type %d did not start (strength %d)", gameType, before);
        return false;
    }
    bool won = false;
    const int keep =
        campaignpolicy::diamondsToKeep(UserData::getInstance()->getUserDiamond(), 0, false, savingForSkillMask());
    if (!playBattle(
            std::to_string(row.key) + "-1", _settings.seed + static_cast<std::uint32_t>(row.key), keep, row, won))
        return false;
    UserData* data = UserData::getInstance();
    const int wave = gameType == kSnowballType ? data->getSnowBallModeWaveLevel() : data->getHitAirForceModeWaveLevel();
    row.result = "wave " + std::to_string(wave);
    return true;
}

bool CampaignRun::replayForGold(int key, const std::function<void(CampaignRow)>& book)
{
    const int item = nextPurchase(key, false);
    const int price = item ? campaignPrice(item) : 0;
    if (price == 0 || bestPayingClearedLevel({}) == 0)
        return false;
    for (int n = 0; n < kMaxReplays && UserData::getInstance()->getUserMoney() < price; ++n) {
        // A level whose replay was lost gives way to the next best paying ones until gold
        // buys something (spendGold forgets the losses).
        int replay = bestPayingClearedLevel(_replaysLost);
        if (replay == 0)
            replay = bestPayingClearedLevel({});
        CampaignRow row;
        row.key = replay;
        ++_replays;
        if (!playLevel(replay, 100 + _replays, false, row))
            return false;
        if (row.result == "won")
            _replaysLost.erase(replay);
        else
            _replaysLost.insert(replay);
        row.tries = 1;
        row.result += " (replay for gold)";
        book(row);
    }
    return UserData::getInstance()->getUserMoney() >= price;
}

std::vector<CampaignRow> CampaignRun::run(std::ostream* progress)
{
    // The open main tasks, as the game's start-up loads them: the task screen lists them.
    MainTaskManager::getInstance()->initTaskBaseInfo();
    std::vector<CampaignRow> rows;
    const std::function<void(CampaignRow)> book = [&](CampaignRow row) {
        UserData* data = UserData::getInstance();
        row.goldAfter = data->getUserMoney();
        row.diamondsAfter = data->getUserDiamond();
        for (int skill = 1; skill <= 4; ++skill)
            row.weapons += (skill > 1 ? " " : "") + std::to_string(UpgradeItem::savedSkillLevel(skill));
        const int mask = data->getFaceMaskID();
        row.mask =
            mask ? std::to_string(mask) + " (level " + std::to_string(data->getFaceMaskLevel(mask)) + ")" : "none";
        if (progress)
            *progress << tableLine(row) << std::endl;
        rows.push_back(row);
    };
    // The tries of a level, in rounds: a level lost in all its tries sends the player to replay
    // the cleared level that pays most until the next weapon level is affordable, to buy it
    // and try again. The row of the last try is booked; true when it was won.
    auto tryLevel = [&](int key, int rounds) {
        CampaignRow row;
        row.key = key;
        // A level that advises a weapon or a face mask the player does not own yet waits until
        // a later level brings it: gold cannot buy it.
        const int advice = levelstart::adviceFor(key);
        const bool maskAdvice = campaignAdvisedMaskLevel(advice) > 0;
        if ((advice > 0 && advice < 40 && UpgradeItem::savedSkillLevel(advice / 10 + 1) < 1) ||
            (maskAdvice && !campaignOwnsMask(kAdvisedMask)))
            return false;
        // Buys what the level advises, replaying for the gold it needs; false when nothing was.
        auto followAdvice = [&](bool masksOnly) {
            bool bought = false;
            for (int n = 0; n < kAdviceSteps; ++n) {
                const int item = advisedPurchase(key);
                if (!item || (masksOnly && item <= kMaskPurchase) ||
                    (campaignPrice(item) > UserData::getInstance()->getUserMoney() && !replayForGold(key, book)))
                    break;
                spendGold(key);
                bought = true;
            }
            return bought;
        };
        // A level that asks for a face mask starts only with it: its stars are bought first. A
        // weapon's advice is only advice: the level is tried first, and once lost the player
        // follows the advice whole before trying again.
        followAdvice(true);
        // Lost with nothing left to buy for it: the diamonds saved for a step of the skill mask
        // the days can no longer pay for go into the level's next round.
        auto takeSavedDiamonds = [&] {
            if (!savingForSkillMask(key) || !_outOfPurchases.insert(key).second)
                return false;
            return !savingForSkillMask(key) && UserData::getInstance()->getUserDiamond() > 0;
        };
        for (int round = 0; round <= rounds && row.result != "won"; ++round) {
            if (round > 0 && !followAdvice(false) && !replayForGold(key, book) && !comeBackForDiamonds() &&
                !takeSavedDiamonds())
                break;
            for (int attempt = 0; attempt < _settings.tries; ++attempt) {
                CampaignRow played;
                played.key = key;
                // Each try of the level has a seed of its own, a later taking-up's too.
                if (!playLevel(key, ++_attempts[key], true, played))
                    break;
                played.tries = row.tries + 1;
                row = played;
                if (row.result == "won")
                    break;
            }
            // A level that asks for a mask star starts only once it is bought.
            if (row.tries == 0 && !maskAdvice)
                break;
        }
        if (row.tries == 0)
            row.result = "not started";
        book(row);
        return row.result == "won";
    };
    auto offers = [&](int key) {
        const std::vector<int> offered = offeredDifficulties(key / 100, key / 10 % 10);
        return std::find(offered.begin(), offered.end(), key % 10) != offered.end();
    };
    // Levels not won yet, in the campaign's order: what a later chapter brings (a weapon, a
    // face mask, gold) may win them, so they are tried again after every chapter.
    std::vector<int> open;
    for (int chapter = 1; chapter <= _settings.lastChapter; ++chapter) {
        const int levels = chapter == _settings.lastChapter ? _settings.lastLevel : 8;
        for (int difficulty = 1; difficulty <= _settings.lastDifficulty; ++difficulty) {
            for (int level = 1; level <= levels; ++level) {
                const int key = chapter * 100 + level * 10 + difficulty;
                if (!offers(key) || !tryLevel(key, kReplayRounds))
                    open.push_back(key);
            }
        }
        // After the last chapter the levels left are taken up again while a pass wins one or
        // makes the player stronger: a level won late brings what the ones before it lacked.
        const int passes = chapter == _settings.lastChapter ? kLastChapterPasses : 1;
        for (int pass = 0; pass < passes && !open.empty(); ++pass) {
            const int purchases = _purchases;
            std::vector<int> left;
            for (int key : open)
                if (!offers(key) || !tryLevel(key, 1))
                    left.push_back(key);
            const bool wonAny = left.size() < open.size();
            open.swap(left);
            if (!wonAny && purchases == _purchases)
                break;
        }
    }
    for (int key : open) {
        const bool offered = offers(key);
        const bool booked =
            std::any_of(rows.begin(), rows.end(), [key](const CampaignRow& row) { return row.key == key; });
        if (offered && booked)
            continue;
        CampaignRow row;
        row.key = key;
        row.result = offered ? "not started: its advice names what the player does not own" : "not offered";
        book(row);
    }
    if (_settings.endless) {
        for (int type : {kSnowballType, kAirForceType}) {
            CampaignRow row;
            row.key = type == kSnowballType ? 999 : 898;
            row.tries = 1;
            if (!playEndless(type, row))
                row.result = "not started";
            book(row);
        }
    }
    return rows;
}

const char* CampaignRun::tableHeader()
{
    return "| level | tries | result | battle time (s) | shots | hits | gold after | diamonds after | weapon levels | "
           "face mask |\n"
           "|---|---|---|---|---|---|---|---|---|---|";
}

std::string CampaignRun::tableLine(const CampaignRow& row)
{
    std::string name = std::to_string(row.key);
    if (row.key == 999)
        name = "snowball mode";
    else if (row.key == 898)
        name = "air-force mode";
    else
        name += " (" + campaignLevelName(row.key) + ")";
    return "| " + name + " | " + std::to_string(row.tries) + " | " + row.result + " | " +
        campaignFormat("%.1f", row.battleTime) + " | " + std::to_string(row.shots) + " | " + std::to_string(row.hits) +
        " | " + std::to_string(row.goldAfter) + " | " + std::to_string(row.diamondsAfter) + " | " + row.weapons +
        " | " + row.mask + " |";
}

CampaignSummary CampaignRun::summarize(const std::vector<CampaignRow>& rows)
{
    CampaignSummary summary;
    // A level ends won when its last row is (a level lost first may be won later); an
    // endless row counts as played.
    std::map<int, std::string> last;
    std::map<int, int> tries;
    for (const CampaignRow& row : rows) {
        // A replay for gold is of a level cleared already: a lost one leaves it cleared.
        if (row.result.find("replay for gold") == std::string::npos || !last.count(row.key))
            last[row.key] = row.result;
        summary.battleTime += row.battleTime;
        if (row.key == 999 || row.key == 898) {
            ++summary.battles;
            continue;
        }
        if (row.result.find("replay for gold") != std::string::npos) {
            ++summary.replays;
            ++summary.battles;
            continue;
        }
        tries[row.key] += row.tries;
        summary.tries += row.tries;
        summary.battles += row.tries;
    }
    summary.allWon = true;
    for (const auto& level : last) {
        const bool done = level.second.rfind("won", 0) == 0 || level.second.rfind("wave ", 0) == 0;
        summary.allWon = summary.allWon && done;
        if (level.first == 999 || level.first == 898)
            continue;
        ++summary.levels;
        if (done)
            ++summary.won;
    }
    for (const auto& level : tries)
        if (level.second > summary.mostTries) {
            summary.mostTries = level.second;
            summary.mostTriedKey = level.first;
        }
    return summary;
}

void CampaignRun::writeTable(const std::vector<CampaignRow>& rows, std::ostream& out)
{
    out << tableHeader() << "\n";
    for (const CampaignRow& row : rows)
        out << tableLine(row) << "\n";
    out << "\n" << summaryLine(rows) << "\n";
}

std::string CampaignRun::summaryLine(const std::vector<CampaignRow>& rows)
{
    const CampaignSummary summary = summarize(rows);
    std::string line = std::to_string(summary.won) + " of " + std::to_string(summary.levels) + " levels won in " +
        std::to_string(summary.tries) + " tries";
    if (summary.mostTries > 1)
        line += " (most: " + campaignLevelName(summary.mostTriedKey) + ", " + std::to_string(summary.mostTries) + ")";
    return line + "; " + std::to_string(summary.replays) + " replays for gold; " + std::to_string(summary.battles) +
        " battles, " + campaignFormat("%.0f", summary.battleTime / 60.0) + " min of battle time.";
}
