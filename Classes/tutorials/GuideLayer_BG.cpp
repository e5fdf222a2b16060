/*
 * Picks what to show from the battle's level key and later closes back into the battle. onEnter
 * searches the demonstration rows first and the picture table second, then schedules the inherited
 * tick. Closing is a chain: the skip button calls moveoutLayerAction, the end of "fadeout" arrives
 * in completedAnimationSequenceNamed, and that calls gameGuideEndSelector, which needs a GameScene
 * as this layer's parent.
 */
#include "tutorials/GuideLayer_BG.h"

#include <cstring>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/GameScene.h"
#include "data/tables/DemonstrationRows.h"

namespace {

// The level keys that show a still picture. The battle opens the host for neither 131 nor
// 141; their rows stay for a host opened under them.
struct Picture {
    int key;
    const char* file;
};
// The first row is also what pictureOf falls back to, so its place matters.
const Picture kPictures[] = {{112, "guide_event_1_1_2.jpeg"}, {122, "guide_enemy_4_2_1.jpeg"},
    {131, "guide_enemy_2_2_1.jpeg"}, {212, "guide_event_2_1_2.jpeg"}, {271, "guide_enemy_2_3_2.jpeg"},
    {311, "guide_event_3_1_1.jpeg"}, {331, "guide_enemy_3_2_2.jpeg"}, {371, "guide_enemy_3_4_1.jpeg"},
    {411, "guide_event_4_1_1.jpeg"}, {412, "guide_event_4_1_2.jpeg"}, {451, "guide_enemy_4_2_2.jpeg"}};

// Null tells a key without a picture apart, which pictureOf cannot: for 113 it gives the file of
// 112.
const Picture* findPicture(int key)
{
    for (const Picture& p : kPictures)
        if (p.key == key)
            return &p;
    return nullptr;
}

constexpr float kBackdropFade = 0.2f;
} // namespace

GuideLayer_BG::~GuideLayer_BG() = default;

std::vector<scenemembers::Slot> GuideLayer_BG::memberSlots()
{
    // Starting from the base list keeps the shared members assigned and checked along with the
    // skip button.
    std::vector<scenemembers::Slot> slots = GuideHost::memberSlots();
    slots.push_back(scenemembers::slot("skipGuide", skipGuide));
    return slots;
}

const char* GuideLayer_BG::pictureOf(int levelKey)
{
    const Picture* picture = findPicture(levelKey);
    return picture ? picture->file : kPictures[0].file;
}

std::vector<int> GuideLayer_BG::pictureKeys()
{
    std::vector<int> keys;
    for (const Picture& p : kPictures)
        keys.push_back(p.key);
    return keys;
}

void GuideLayer_BG::onEnter()
{
    e2d::Node::onEnter();
    openArea(true);
    bg_mask->setOpacity(0);
    bg_mask->runAction(e2d::FadeTo::create(kBackdropFade, 255));

    const int key = GameScene::levelKey();
    int number = 0;
    // The loop runs to the end, so the last row with the key would win. A number of 0 stands for
    // no demonstration.
    for (const tables::DemonstrationRow& d : tables::kDemonstrationRows)
        if (d.key == key)
            number = d.number;
    if (number) {
        guideIndex = number;
        loadGuide(number);
    } else if (findPicture(key)) {
        // A key in neither table loads nothing; guideLayer stays null and tick has nothing to
        // watch.
        addGuideLayerPic();
    }
    // The panel comes in with its dim, already showing what it demonstrates: a cover fading off
    // the area would stand as an empty dark box over the battle before the dim is there.
    maskBG->stopAllActions();
    // This has to follow the load, which has just started its own fade on the cover. A replay does
    // not pass here and keeps the one-second fade.
    maskBG->setOpacity(0);
    for (e2d::Node* part : {static_cast<e2d::Node*>(guideLayerBG), static_cast<e2d::Node*>(up_frame),
             static_cast<e2d::Node*>(skipGuide)}) {
        // The opacity from the scene file is read before it is zeroed, so a part set to 180 there
        // fades back to 180 and not to 255.
        const uint8_t shown = part->getOpacity();
        part->setOpacity(0);
        part->runAction(e2d::FadeTo::create(kBackdropFade, shown));
    }
    // An interval of 0 calls tick on every frame.
    schedule(E2D_SCHEDULE_SELECTOR(GuideLayer_BG::tick), 0.0f);
}

// A further number needs a case here and a row in kEndValues of the host.
void GuideLayer_BG::loadGuide(int number)
{
    switch (number) {
    case 1: addGuideLayer1(); break;
    case 2: addGuideLayer2(); break;
    case 3: addGuideLayer3(); break;
    case 4: addGuideLayer4(); break;
    case 5: addGuideLayer5(); break;
    default: break;
    }
}

// These loaders leave guideIndex alone. A caller that loads another number directly must set it
// too, or a replay brings back the old one.
void GuideLayer_BG::addGuideLayer1() { loadIntoArea(tables::demonstrationScene(1).c_str()); }
void GuideLayer_BG::addGuideLayer2() { loadIntoArea(tables::demonstrationScene(2).c_str()); }
void GuideLayer_BG::addGuideLayer3() { loadIntoArea(tables::demonstrationScene(3).c_str()); }
void GuideLayer_BG::addGuideLayer4() { loadIntoArea(tables::demonstrationScene(4).c_str()); }
void GuideLayer_BG::addGuideLayer5() { loadIntoArea(tables::demonstrationScene(5).c_str()); }

void GuideLayer_BG::addGuideLayerPic() { loadPicture(pictureOf(GameScene::levelKey())); }

void GuideLayer_BG::addButton()
{
    // The callback holds a bare this, so the entry must not outlive the layer.
    ZBButton::getInstance()->addButton(skipGuide, e2d::CallFunc::create([this] { moveoutLayerAction(); }), nullptr,
        nullptr, e2d::__String::create("back_12.png"), e2d::__String::create("back_11.png"));
}

void GuideLayer_BG::removeButton()
{
    ZBButton::getInstance()->removeButton(skipGuide);
    ZBButton::getInstance()->removeButton(replayGuide);
}

void GuideLayer_BG::moveoutLayerAction()
{
    // Emptying the area first ends the demonstration, so nothing of it runs on during "fadeout".
    clearArea();
    if (wayOnHint)
        wayOnHint->setVisible(false);
    playFadeout();
}

void GuideLayer_BG::completedAnimationSequenceNamed(const char* name)
{
    // Other sequences of the layer also report here and are ignored; the null test protects
    // strcmp.
    if (name && std::strcmp(name, "fadeout") == 0)
        gameGuideEndSelector();
}

void GuideLayer_BG::gameGuideEndSelector()
{
    auto* battle = dynamic_cast<GameScene*>(getParent());
    if (!battle) {
        e2d::log("GuideLayer_BG: closing without a battle beneath; nothing is handed back");
        return;
    }
    battle->setGameState(GameScene::kStateMineOfferCheck);
    ZBButton::getInstance()->changeLayer(this, battle->getHud());
    // The skip has already done this in clearArea; here it also covers a "fadeout" started in
    // another way.
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    // Last, because the steps above need this layer still attached: the battle is found through
    // getParent and the registry is switched over from this layer.
    removeFromParentSafely();
}
