#pragma once
// The hero dressed in a face mask, as the equip show and the try-out notice present it: the
// hair of the hero's look, the mask on the face with its large glow at the centre and, 1.4 s
// later, the equip effect of "facemask_equip_eft_spr.sbi" on the mask. And the end the equip
// show and the obtained-mask notice share.
namespace e2d {
class Node;
class Sprite;
}

namespace maskdress {

// When the equip effect joins the dressed mask, from the start of the show.
inline constexpr float kEffectSeconds = 1.4f;
// The z-order of the equip effect on the mask.
inline constexpr int kEffectZ = 20;

// Shows "mask_dress_hair_%d.png" of the saved hero look on `hair`, "mask_dress_face_%d.png" of
// the mask on `face` and adds the glow "mask_dress_effect_big_%d.png" at the face's centre;
// `timer`, which holds `face` among its descendants (so the face outlives the step), adds the
// equip effect after kEffectSeconds. Missing sprites are skipped.
void dress(e2d::Node* timer, e2d::Sprite* hair, e2d::Sprite* face, int mask);

// Adds the equip effect to the mask at (0.625, 0.25) of its size; nothing for no mask sprite
// or an unreadable file.
void addEquipEffect(e2d::Sprite* face);

// The screen's buttons go back by the kind of its parent: a battle goes on towards its win
// panel (GameScene::kStateAwardsDone, the HUD's buttons, the level table rebuilt), the main menu
// and its banner register theirs, any other screen takes them back; then the parent removes
// the screen with cleanup. Nothing for a screen without a parent.
void handBackAfterAward(e2d::Node* screen);

} // namespace maskdress
