// The shop pages, the login-reward calendar, the endless rewards and the wizard heals.
#include "data/GameConfig.h"
#include "data/RewardRecords.h"
#include "data/ShopItemDTO.h"
#include "data/tables/BuilderSupport.h"
#include "data/tables/ShopRows.h"

// Builds one shop item and returns it without storing it; initShopIAPInfo puts it into its page.
ShopItemDTO* GameConfig::addIAPInfo(int commodityId, int commodityType, float price, int priceType, float num,
                                    e2d::__String* name, e2d::__String* picName, e2d::__String* picName2, int uid)
{
    ShopItemDTO* item = ShopItemDTO::create();
    item->setCommodityID(commodityId);
    item->setCommodityType(commodityType);
    item->setCommodityPrice(price);
    item->setCommodityPriceType(priceType);
    item->setCommodityNum(num);
    item->setCommodityName(name);
    item->setCommodityPicName(picName);
    item->setCommodityPicName2(picName2);
    item->setCommodityUID(uid);
    return item;
}

// Shares the item type with the shop but leaves price, price type, name and uid unset, so those
// fields mean nothing on a reward.
ShopItemDTO* GameConfig::addEndlessReward(int commodityId, int commodityType, int num, e2d::__String* picName,
                                          e2d::__String* picName2)
{
    ShopItemDTO* item = ShopItemDTO::create();
    item->setCommodityID(commodityId);
    item->setCommodityType(commodityType);
    // The item's amount field is a float because shop rows use it too; whole reward amounts are
    // converted.
    item->setCommodityNum(static_cast<float>(num));
    item->setCommodityPicName(picName);
    item->setCommodityPicName2(picName2);
    return item;
}

void GameConfig::initShopIAPInfo()
{
    tables::traceBuilder("initShopIAPInfo");
    // Setter and page are matched by position alone, so this list must follow the order of
    // kShopPages. If the page count grew without a new entry here, the last pointers would be
    // null.
    void (GameConfig::*setters[tables::kShopPageCount])(e2d::__Dictionary*) = {
        &GameConfig::setShopIAPInfoDic, &GameConfig::setShopNormalInfoDic,
        &GameConfig::setShopFaceMaskInfoDic, &GameConfig::setShopAutoSightInfoDic};
    for (int page = 0; page < tables::kShopPageCount; ++page) {
        // The dictionary is installed while still empty and filled through this pointer, which
        // relies on the setter keeping the same object.
        e2d::__Dictionary* dic = e2d::__Dictionary::create();
        (this->*setters[page])(dic);
        for (const tables::ShopRow& r : tables::kShopPages[page]) {
            ShopItemDTO* item = addIAPInfo(r.id, r.type, r.price, r.priceType, r.num, e2d::__String::create(r.name),
                                           e2d::__String::create(r.picture), e2d::__String::create(r.icon), r.uid);
            // Each page has its own dictionary, so a commodity id has to be unique within its page
            // but may appear on another.
            dic->setObject(item, tables::idKey(item->getCommodityID()));
        }
    }
}

void GameConfig::initDailyRewardInfo()
{
    tables::traceBuilder("initDailyRewardInfo");
    e2d::__Array* days = e2d::__Array::create();
    for (const tables::DailyRewardRow& r : tables::kDailyRewardRows) {
        DailyRewardInfo* day = DailyRewardInfo::create();
        day->setRewardCount(r.count);
        day->setRewardID(r.day);
        // Every day starts in state 1 on each build; what the player has already collected is not
        // read here.
        day->setRewardState(1);
        day->setRewardType(r.type);
        days->addObject(day);
    }
    setDailyRewardDic(e2d::__Dictionary::create());
    for (ssize_t i = 0; i < days->count(); ++i) {
        auto* day = static_cast<DailyRewardInfo*>(days->getObjectAtIndex(i));
        // The key is the day number from the row, so a day is looked up by number and not by
        // position.
        getDailyRewardDic()->setObject(day, tables::idKey(day->getRewardID()));
    }
}

void GameConfig::initEndlessRewardList()
{
    tables::traceBuilder("initEndlessRewardList");
    e2d::__Array* rewards = e2d::__Array::create();
    for (const tables::EndlessRewardRow& r : tables::kEndlessRewardRows) {
        rewards->addObject(addEndlessReward(r.id, r.type, r.num, e2d::__String::create(""), e2d::__String::create("")));
    }
    setEndlessRewardDic(e2d::__Dictionary::create());
    // Keyed by commodity id in a dictionary of its own, so reward ids cannot clash with those on
    // the shop pages.
    for (ssize_t i = 0; i < rewards->count(); ++i) {
        auto* item = static_cast<ShopItemDTO*>(rewards->getObjectAtIndex(i));
        getEndlessRewardDic()->setObject(item, tables::idKey(item->getCommodityID()));
    }
}

// Stores one heal per monster id, so a second row for the same monster could not be kept beside
// the first.
void GameConfig::initWizardInfoDic()
{
    tables::traceBuilder("initWizardInfoDic");
    e2d::__Array* heals = e2d::__Array::create();
    for (const tables::WizardHealRow& r : tables::kWizardHealRows) {
        Wizard_Hot_Info* heal = Wizard_Hot_Info::create();
        heal->setMonsterID(r.monsterId);
        heal->setHotBlood(r.hotBlood);
        heal->setHotTime(r.hotTime);
        heals->addObject(heal);
    }
    setWizard_Hot_InfoDic(e2d::__Dictionary::create());
    for (ssize_t i = 0; i < heals->count(); ++i) {
        auto* heal = static_cast<Wizard_Hot_Info*>(heals->getObjectAtIndex(i));
        getWizard_Hot_InfoDic()->setObject(heal, tables::idKey(heal->getMonsterID()));
    }
}
