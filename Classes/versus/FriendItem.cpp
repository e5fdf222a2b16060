/*
 * Fills one user card from a record and turns a downloaded head icon into the picture on it.
 * initFriendItem sends the record's texts and any icon it has through changeFriendItem, and asks
 * HttpGetImg for the picture unless the record is marked as loaded. The reply reaches
 * onHttpRequestRptImg, which decodes it and calls changeFriendItem again with the texture alone;
 * that second pass also stores the icon in the held record. Labels and frame must be bound from
 * the scene file before the card is filled, since an unbound one is skipped.
 */
#include "versus/FriendItem.h"

#include <algorithm>
#include <string>

#include "2d/Layer.h"
#include "2d/LayerColor.h"
#include "accounts/AccountScreens.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/LogLevel.h"
#include "data/GameConfig.h"
#include "extension/ScrollView.h"
#include "label/Label.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"
#include "toolkit/HttpGetImg.h"
#include "toolkit/ScreenSupport.h"

FriendItem::~FriendItem() = default;

bool FriendItem::init()
{
    if (!e2d::Sprite::init())
        return false;
    // The downloads of head icons answer the card that asked.
    HttpGetImg::setImageHandler(E2D_HTTPRESPONSE_SELECTOR(FriendItem::onHttpRequestRptImg));
    setCardType(kFriendCard);
    setIsLock(false);
    setItemDTO(nullptr);
    return true;
}

void FriendItem::onEnter()
{
    e2d::Sprite::onEnter();
    screens::listenToTouches(this, _touchListener, false, E2D_SCREEN_TOUCHES(FriendItem));
}

void FriendItem::onExit() { e2d::Sprite::onExit(); }

bool FriendItem::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    const char* me = "FriendItem";
    // The chain ends at the first bindMember that returns true; a name none of them accepts makes
    // the whole method return false.
    return accounts::bindMember(me, name, "nameSpr", node, &nameSpr) ||
        accounts::bindMember(me, name, "iconSpr", node, &iconSpr) ||
        accounts::bindMember(me, name, "choosedSpr", node, &choosedSpr) ||
        accounts::bindMember(me, name, "nameLab", node, &nameLab) ||
        accounts::bindMember(me, name, "rankScoreLab", node, &rankScoreLab) ||
        accounts::bindMember(me, name, "rankNumLab", node, &rankNumLab) ||
        accounts::bindMember(me, name, "wechatName", node, &wechatName) ||
        accounts::bindMember(me, name, "headFrame", node, &headFrame);
}

void FriendItem::initFriendItem(FriendInfoDTO* record)
{
    if (!record)
        return;
    e2d::__String* name = record->getFriendName();
    e2d::__String* id = record->getFriendPhoneNum();
    // A missing name or id is passed on as null, so a reused card keeps the text it already shows.
    changeFriendItem(name ? name->getCString() : nullptr, id ? id->getCString() : nullptr, record->getWeChatIcon());
    if (record->getFriendState() != FriendInfoDTO::kIconLoaded) {
        e2d::__String* icon = record->getFriendIcon();
        if (icon)
            HttpGetImg::GetHttpImg(this, icon->getCString(), 1);
    }
    if (choosedSpr)
        choosedSpr->setVisible(false);
    // On a new card the record is stored only after changeFriendItem has run, so an icon it came
    // with is shown without being written back. The download's reply relies on this field to find
    // the record that is to keep the texture.
    setItemDTO(record);
}

void FriendItem::changeFriendItem(const char* name, const char* id, e2d::Texture2D* icon)
{
    if (name && wechatName)
        wechatName->setString(name);
    // An empty id shows nothing rather than the label with nothing after it.
    if (id && nameLab)
        nameLab->setString(*id ? std::string("VeltaID:") + id : std::string());
    // The texts are already set here, so a call without an icon is a plain text update and leaves
    // the current picture alone.
    if (!icon || !headFrame)
        return;
    e2d::Sprite* picture = e2d::Sprite::createWithTexture(icon);
    if (!picture)
        return;
    // Clears the picture of an earlier call, and with it the nodes the two raw icon pointers refer
    // to; both are assigned anew below. The new sprite was created first, so a failed creation
    // leaves the old picture standing.
    headFrame->removeAllChildren();
    const e2d::Size frame = headFrame->getContentSize();
    _iconScrollView = e2d::extension::ScrollView::create();
    headFrame->addChild(_iconScrollView);
    _iconScrollView->setViewSize(frame);
    _iconScrollView->setContentSize(frame);
    // The scroll view serves only to clip the picture to the frame, so dragging is turned off.
    _iconScrollView->setTouchEnabled(false);
    _iconContainer = e2d::Layer::create();
    _iconScrollView->setContainer(_iconContainer);
    _iconContainer->addChild(picture);
    // The placeholder is made transparent but stays in place, because its size sets the scale
    // again on a later call.
    const e2d::Size placeholder = iconSpr ? iconSpr->getContentSize() : frame;
    if (iconSpr)
        iconSpr->setOpacity(0);
    picture->setPosition(e2d::Vec2(frame.width / 2, frame.height / 2));
    const e2d::Size size = picture->getContentSize();
    // The larger ratio makes the picture cover the placeholder. For a placeholder of 100 x 100 and
    // a picture of 200 x 50 the ratios are 0.5 and 2; scale 2 gives 400 x 100. The size check
    // avoids a division by zero.
    if (size.width > 0 && size.height > 0)
        picture->setScale(std::max(placeholder.width / size.width, placeholder.height / size.height));
    if (FriendInfoDTO* record = getItemDTO()) {
        record->setFriendState(FriendInfoDTO::kIconLoaded);
        record->setWeChatIcon(icon);
    }
}

void FriendItem::onHttpRequestRptImg(e2d::network::HttpClient*, e2d::network::HttpResponse* response)
{
    if (!response)
        return;
    // Every icon reply says so: a debug listing, like the realtime chatter.
    e2d::logDebug("%s completed", response->getHttpRequest()->getTag());
    if (!response->isSucceed()) {
        e2d::log("response failed");
        e2d::log("error buffer: %s", response->getErrorBuffer());
        return;
    }
    const std::vector<char>* bytes = response->getResponseData();
    e2d::RefPtr<e2d::Image> image(new e2d::Image());
    // The RefPtr has taken its own reference, so the one from new is given back; the image is then
    // freed on every return path.
    image->release();
    if (bytes->empty() ||
        !image->initWithImageData(
            reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<ssize_t>(bytes->size()))) {
        e2d::log("FriendItem: the head icon is no image; the placeholder stays");
        return;
    }
    e2d::RefPtr<e2d::Texture2D> texture(new e2d::Texture2D());
    texture->release();
    if (!texture->initWithImage(image.get())) {
        e2d::log("FriendItem: the head icon cannot be made a texture; the placeholder stays");
        return;
    }
    changeFriendItem(nullptr, nullptr, texture.get());
    // changeFriendItem updates only the record held by the card; the user's own card passes the
    // icon on to the record in GameConfig as well.
    if (getCardType() == kOwnUserCard) {
        if (FriendInfoDTO* own = GameConfig::getInstance()->getUserSelfDto())
            own->setWeChatIcon(texture.get());
    }
}

// Declining the touch here leaves it to the screen that holds the card, and the three handlers
// below receive nothing of it.
bool FriendItem::onTouchBegan(e2d::Touch*, e2d::Event*) { return false; }
void FriendItem::onTouchMoved(e2d::Touch*, e2d::Event*) { }
void FriendItem::onTouchEnded(e2d::Touch*, e2d::Event*) { }
void FriendItem::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
