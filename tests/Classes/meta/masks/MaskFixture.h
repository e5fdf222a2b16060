#pragma once
// The face-mask list as the main menu's banner opens it, with the real detail, shop, shortage
// prompt and equip show read from the resource pack.
#include <string>
#include <vector>

#include "../upgrade/UpgradeFixture.h"
#include "base/LegacyDictionary.h"
#include "data/FaceMaskInfo.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "meta/EquipFaceMaskLayer.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MaskDetailedInfo.h"
#include "meta/MaskItem.h"
#include "toolkit/NodeSupport.h"

namespace masktest {

class MaskFixture : public upgradetest::PanelFixture {
protected:
    void TearDown() override
    {
        list = nullptr;
        PanelFixture::TearDown();
    }

    // Every mask locked but the given ones, which get the state.
    static void setStates(std::initializer_list<std::pair<int, int>> states)
    {
        for (int id = 1; id <= 40; ++id)
            data()->setFaceMaskState(id, UserData::kMaskUnowned);
        for (const auto& s : states)
            data()->setFaceMaskState(s.first, s.second);
    }

    // The list over the main menu, opened by the banner's mask button.
    MaskChooseLayer* openList()
    {
        if (!openMenu() || !banner())
            return nullptr;
        tap(banner()->gotoMaskLayer);
        list = nodes::firstChildOf<MaskChooseLayer>(menu);
        EXPECT_NE(list, nullptr);
        frames(0.3f);
        return list;
    }

    // The mask ids of the list's cells, in list order.
    std::vector<int> listed() const
    {
        std::vector<int> ids;
        for (e2d::Ref* object : *list->getMaskItemArray())
            ids.push_back(static_cast<MaskItem*>(object)->getMaskID());
        return ids;
    }
    MaskItem* cellOf(int id) const
    {
        for (e2d::Ref* object : *list->getMaskItemArray())
            if (static_cast<MaskItem*>(object)->getMaskID() == id)
                return static_cast<MaskItem*>(object);
        return nullptr;
    }
    // The page of the list a mask stands on, from 1.
    int pageOf(int id) const
    {
        const std::vector<int> ids = listed();
        for (size_t n = 0; n < ids.size(); ++n)
            if (ids[n] == id)
                return static_cast<int>(n / 3) + 1;
        return 0;
    }
    // Brings the cell's page into view (the list rebuilt there) and taps the cell.
    MaskDetailedInfo* openDetail(int id)
    {
        list->setPageCount(pageOf(id));
        list->initmoveLayer();
        MaskItem* cell = cellOf(id);
        EXPECT_NE(cell, nullptr) << id;
        if (!cell)
            return nullptr;
        tap(cell);
        auto* detail = nodes::firstChildOf<MaskDetailedInfo>(list);
        EXPECT_NE(detail, nullptr) << id;
        frames(0.3f);
        return detail;
    }
    // Runs the detail's close to its end.
    void closeDetail(MaskDetailedInfo* detail)
    {
        tap(detail->closeLayerBtn);
        frames(0.5f);
    }

    static FaceMaskInfoDTO* entry(int id) { return MaskItem::maskEntry(id); }
    static FaceMaskLevelInfo* row(int id, int level)
    {
        return dynamic_cast<FaceMaskLevelInfo*>(entry(id)->getFaceMaskLevelDic()->objectForKey(std::to_string(level)));
    }
    static std::string picture(const char* format, int id)
    {
        char name[64];
        std::snprintf(name, sizeof name, format, id);
        return name;
    }
    static bool showsName(e2d::Sprite* sprite, const std::string& name) { return shows(sprite, name.c_str()); }

    MaskChooseLayer* list = nullptr;
};

} // namespace masktest
