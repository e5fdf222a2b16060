#pragma once
// What the menu pop-ups share when they close onto the screen beneath: the buttons go back
// to that screen and, on the main menu and the level map, to its banner too.
namespace e2d {
class Node;
}

class BannerUp_Layer1;

namespace menupopup {

// The banner of a main menu or level map; null for any other screen.
BannerUp_Layer1* bannerOf(e2d::Node* screen);

// Has the banner of a main menu or level map register its buttons again; nothing elsewhere.
void reRegisterBanner(e2d::Node* screen);
// The same, and the banner's new-mask badge shows when a face mask is new.
void reviveBanner(e2d::Node* screen);

// reRegisterBanner, and the banner's new-mask badge shown when some face mask is new: what a
// screen that may have changed the masks (a purchase, a reward) does as it closes onto the menu.
void reviveBanner(e2d::Node* screen);

// Keeps the node alive until the end of the frame, so that a screen can remove itself from
// inside its own timeline or button callback.
void keepUntilFrameEnd(e2d::Node* node);

// The plain close: the buttons go back to the parent (and its banner; with `badge`, as
// reviveBanner), the parent removes the pop-up with cleanup. Nothing happens to a pop-up
// without a parent.
void closeOntoParent(e2d::Node* popup, bool badge = false);

// Leaves for a new main menu without its banner's buttons ("menu_new.sbi"; every button is
// dropped) and, 0.4 s later, opens the screen file over it with the menu's buttons handed to
// it: the routes to the endless-mode menu and the duel lobby. Answers the menu (null, logged,
// when it cannot be read: the scene stays).
e2d::Node* openMenuThen(const char* fileName);

// After a try-out battle (a lent mask and its offer state both set): opens the face-mask
// purchase hint ("mask_buy.sbi") on the screen at z-order 999 with the screen's buttons, and
// clears both values. True when the hint opened.
bool openTryOutOffer(e2d::Node* screen);

} // namespace menupopup
