#pragma once
// One cell of a shop list (root of "shop_commodity.sbi"): a good's picture, icon and price in
// its currency, and for face masks the lock or owned mark. It works out the flags that tell
// the list screen what a tap on it does; the cell itself never reacts to a touch.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "data/ShopItemDTO.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Layer;
class __Dictionary;
namespace extension {
class ScrollView;
class ScrollViewDelegate;
}
}

class ShopItem : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner {
public:
    E2D_CREATE_FUNC(ShopItem)
    ~ShopItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // Stored only.
    virtual int getMaskID() const { return _maskID; }
    virtual void setMaskID(int id) { _maskID = id; }
    // A tap on the cell starts no purchase.
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    // The balance in the price's currency is below the price.
    virtual bool getNotEnoughMoney() const { return _notEnoughMoney; }
    virtual void setNotEnoughMoney(bool lacking) { _notEnoughMoney = lacking; }
    // A tap on the (locked) cell of an owned face mask opens its info pop-up.
    virtual bool getIsShowFaceMaskInfo() const { return _isShowFaceMaskInfo; }
    virtual void setIsShowFaceMaskInfo(bool show) { _isShowFaceMaskInfo = show; }
    virtual ShopItemDTO* getItemDTO() const { return _itemDTO.get(); }
    virtual void setItemDTO(ShopItemDTO* dto) { _itemDTO = dto; }

    // Fills the cell from the record; called before the cell is added to its list.
    void initShopItem(ShopItemDTO* dto);

    e2d::Label* priceLab = nullptr;
    e2d::Sprite* nameSpr = nullptr;
    e2d::Sprite* priceTypeSpr = nullptr;
    e2d::Sprite* iconSpr = nullptr;
    e2d::Label* nameLab = nullptr;
    e2d::Sprite* alreadyGetSpr = nullptr;
    e2d::Sprite* shopItemLockSpr = nullptr;

protected:
    ShopItem() = default;

private:
    int _maskID = 0;
    bool _isLock = false;
    bool _notEnoughMoney = false;
    bool _isShowFaceMaskInfo = false;
    e2d::RefPtr<ShopItemDTO> _itemDTO;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(ShopItem, SpriteLoader)

// The horizontal list of shop cells, built the same way by the shop and by the in-battle
// auto-aim purchase: cells w wide with 30-point gaps before, between and after them.
namespace shopcells {

constexpr float kCellGap = 30.0f;

struct CellList {
    e2d::extension::ScrollView* view = nullptr;
    e2d::Layer* container = nullptr;
    // The width of a cell of "shop_commodity.sbi"; 0 when that file holds no cell.
    float cellWidth = 0.0f;
};

// Empties the area and puts in it a horizontal scroll view of the area's size (anchor (0, 1),
// the delegate, its own dragging on or off) over a new container, which stands at the saved
// offset when its x is not 0. The old list stays alive until the frame ends, so a cell's own
// touch may rebuild it.
CellList openList(
    e2d::Node* area, e2d::extension::ScrollViewDelegate* delegate, const e2d::Vec2& savedOffset, bool dragging);

// One cell per good of the dictionary, keys "1" to its count in that order: the content
// size becomes (n(w + 30) + 30, the area's height) and cell k stands at (30k + (k - 0.5)w,
// half that height). Answers the number of cells added.
int fillList(const CellList& list, e2d::__Dictionary* goods);

} // namespace shopcells
