#pragma once
// What the panels that end or leave a battle share: the iris that closes over the battle
// before the scene switch, the menus they switch to, the menu music, and the opacity walk
// over a panel's sprites and labels.
#include <functional>

namespace e2d {
class Node;
class Scene;
}

namespace battleexit {

// Closes the iris on `parent` (local z-order `z`, at the window's centre): the stencil
// "person_loading.png" shrinks from scale 40 to 0 in 0.8 s (sine-out) over "maskSpr100.jpg",
// then `then` runs. Nothing happens without a parent.
void closeIris(e2d::Node* parent, std::function<void()> then, int z = 2000);
// The other way round, on a menu screen entered from a battle: the stencil grows from 0 to 40
// in 0.8 s (sine-in); then the iris is removed and `then` runs.
void openIris(e2d::Node* parent, std::function<void()> then);

// A new scene holding the root of the scene file (null root: the scene stays empty and the
// file is logged by the reader); `root` receives it.
e2d::Scene* sceneWithScreen(const char* fileName, e2d::Node** root);

// A new scene holding the main menu or the level map of the scene file, entered from a battle
// (its from-game flag set); the buttons are handed over from `from` to it.
e2d::Scene* fromGameScene(const char* fileName, e2d::Node* from);

// Stops the background music if it plays and starts "bgm1.mp3" looping.
void restartMenuMusic();

// Leaves the battle for the main menu: the director's caches purged, a new scene of
// "menu_new.sbi" entered from a battle (the buttons handed over from `from`) replaces the
// running one, with the endless-modes menu "endless_menu.sbi" over the main menu when asked;
// then the menu music starts again.
void openMainMenu(e2d::Node* from, bool endlessMenuOver);
// The same with the screen of the file over the main menu (none when null), its buttons handed
// over from the menu.
void openMainMenuUnder(e2d::Node* from, const char* screenOver);
// The endless-modes menu's (or any screen's) local z-order over the main menu.
constexpr int kEndlessMenuZ = 10;

// The nine light effects of a won battle's panel: the i-th (0 to 8) waits i × r seconds (r a
// fresh fraction), then reads "result_eft_spr.sbi" into the panel at local z-order `z`, placed
// at a fresh point of the middle 60 % of the panel's content size.
void scheduleSparkles(e2d::Node* panel, int z);

// Sets the opacity of every sprite and label beneath the node (not the node itself).
void setChildOpacity(e2d::Node* node, unsigned char opacity);
// Fades every sprite and label beneath the node to the opacity over the time.
void runChildOpacityAction(e2d::Node* node, unsigned char opacity, float seconds);

} // namespace battleexit
