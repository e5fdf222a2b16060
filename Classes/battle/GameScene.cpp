/*
 * Sets a battle up and takes it down: the layer, its opening iris, the play field, the HUD, the
 * shared object lists, the clocks and the touch listener. init only resets state, prepares the
 * camera and schedules update; the heavier steps are separate methods. chooseFaceMask has to run
 * before initGameScene, because that method and createPlayLayer read the mask it picks.
 * createPlayLayer also needs the camera scene made in init, since the field hangs there and not
 * under this layer. Game time follows the director's scheduler, whose scale the battle changes and
 * onExit restores.
 */
#include "battle/GameScene.h"

#include <cstdio>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionManager.h"
#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/Cannon.h"
#include "battle/PlayLayer.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/LabelBMFont.h"
#include "meta/MainTaskManager.h"
#include "monsters/BossSupport.h"
#include "monsters/MonsterRobot.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBReader.h"
#include "shell/TDTalkingDataManager.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/QLCamera.h"
#include "toolkit/QLContainer.h"
#include "toolkit/QLScene.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The data dictionaries are keyed by decimal text, so 12 is looked up as "12". Sixteen characters
// hold any 32-bit value with its sign and terminator.
std::string keyOf(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// Face masks lent for a try-out by the level key.
int lentFaceMask(int levelKey)
{
    // The cases are levelKey values: 261 is chapter 2, level 6, difficulty 1. A result of 0 means
    // that nothing is lent and the player's own mask counts.
    switch (levelKey) {
    case 171: return 5;
    case 261: return 18;
    case 361: return 17;
    case 461: return 16;
    default: return 0;
    }
}

} // namespace

GameScene::GameScene()
{
    // Neutral factor: applyBattleTimeScale multiplies it by the game speed, so 1 leaves that speed
    // unchanged.
    m_SlowActionScale = 1.0f;
    m_GameTagAddTimer = -1.0f;
}

GameScene::~GameScene()
{
    // cleanup does this as well; it is repeated here for a layer that is destroyed without cleanup
    // having run.
    bosssupport::releaseThrowLinks(m_MonsterArray.get());
    // The field hangs in the camera's scene, which the camera singleton keeps until the next
    // battle: it goes with this battle, with its monsters and their clocks.
    if (m_Game && m_Game->getParent())
        m_Game->removeFromParentAndCleanup(true);
    // Undoes the two scheduleUpdate calls of initGameScene, so the director's scheduler stops
    // ticking a clock that goes away with this battle. Both pointers are still null if
    // initGameScene never ran.
    if (BattleScheduler)
        e2d::Director::getInstance()->getScheduler()->unscheduleUpdate(BattleScheduler.get());
    if (BattleScheduler && BattleActionManager)
        BattleScheduler->unscheduleUpdate(BattleActionManager.get());
}

e2d::Scene* GameScene::scene()
{
    e2d::Scene* scene = e2d::Scene::create();
    if (!scene)
        return nullptr;
    // When the layer cannot be made, the caller still gets a scene, but an empty one.
    if (GameScene* layer = GameScene::create())
        scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create()
{
    auto* layer = new GameScene();
    // The new layer is not yet in the autorelease pool, so a failed init has to delete it
    // directly.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameScene::init()
{
    if (!e2d::Layer::init())
        return false;
    IsTouchHeld = false;
    MainTaskManager::getInstance()->resetProgressSelector();
    GameConfig::getInstance()->setEndlessWaveCount(0);

    m_IsEndlessMode = false;
    m_GameState = kStateSetUp;
    // An interval of 0 calls update on every frame; the first of these calls finds the set-up
    // state and builds the battle.
    schedule(E2D_SCHEDULE_SELECTOR(GameScene::update), 0.0f);

    // Only stored here. It reaches the scheduler through applyBattleTimeScale, where 1.0 × 1.5
    // makes the battle run at one and a half times normal speed.
    m_GameSpeedScale = 1.5f;
    BulletAttackScale = 1.0f;
    m_GameVSState = kVsSinglePlayer;
    m_GameMode = 0;
    FireRateBonus = 0.0f;
    RobotMonster = nullptr;
    m_IsIronMan = false;
    FurySmokeTimer = 0.05f;
    SmokeTimer = 0.05f;

    QLCamera* camera = QLCamera::getInstance();
    // createPlayLayer later fetches this scene from the camera and hangs the field in it, so it
    // has to exist before the set-up runs.
    camera->setScene(QLScene::create());
    camera->setContainer(QLContainer::create());
    camera->start(this, e2d::Sprite::create());

    // The layer's touches come through the listener onEnter makes; a second listener from
    // the layer's own touch switch would deliver every touch twice.
    isAutoFire = false;
    m_KillMonster = nullptr;
    // There is no wave plan until initGameScene takes one from GameConfig.
    setMonsterRefreshInfo(nullptr);
    AwardBox = nullptr;

    openIris();
    return true;
}

// Covers the screen with an image and opens a growing hole in it. The same stencil also carries
// the timer that moves the battle from its set-up to the start guides.
void GameScene::openIris()
{
    const e2d::Size win = e2d::Director::getInstance()->getWinSize();
    e2d::ClippingNode* iris = e2d::ClippingNode::create();
    if (e2d::Sprite* cover = e2d::Sprite::create("maskSpr100.jpg"))
        iris->addChild(cover);
    e2d::Sprite* stencil = e2d::Sprite::create("person_loading.png");
    // The stencil is needed even without its image, because the timer that starts the battle and
    // the removal of the cover both run on it.
    if (!stencil)
        stencil = e2d::Sprite::create();
    iris->setStencil(stencil);
    // At scale 0 the stencil cuts nothing away, so the cover starts out whole.
    stencil->setScale(0.0f);
    iris->setAlphaThreshold(0.5f);
    // Inverted, the cover is drawn only outside the stencil's shape, and the growing stencil
    // therefore uncovers the battle. The alpha threshold makes that shape follow the image's
    // opaque pixels and not its rectangle.
    iris->setInverted(true);
    iris->setAnchorPoint(e2d::Vec2::ZERO);
    iris->setPosition(e2d::Vec2(win.width * 0.5f, win.height * 0.5f));
    addChild(iris, kIrisZ);

    // The stencil lives on the director's action manager, so both timings follow the
    // director's time scale. The clipping node owns the stencil, so while these actions run
    // the clipping node is alive: it is named in the callback instead of being held by the
    // stencil, which would keep the two alive for ever.
    //
    // The delay goes first: one long frame can end both in the same step, and the manager
    // steps a target's actions in the order they were run. Were the scale first, its removal
    // with clean-up would drop the delay before its callback, and the battle would wait in
    // its set-up state for good.
    stencil->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.6f), e2d::CallFunc::create([this] {
        // A battle whose set-up stopped stays ended.
        if (!SetUpFailed)
            setGameState(kStateGuideStart);
    }),
        nullptr));
    // The hole takes 0.8 s to open and the state changes after 0.6 s, so the guides can start
    // about 0.2 s before the cover is gone.
    stencil->runAction(e2d::Sequence::create(e2d::EaseSineIn::create(e2d::ScaleTo::create(0.8f, 40.0f)),
        e2d::CallFunc::create([iris] { iris->removeFromParentAndCleanup(true); }), nullptr));
}

void GameScene::onEnter()
{
    e2d::Node::onEnter();
    auto* listener = e2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](e2d::Touch* touch, e2d::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](e2d::Touch* touch, e2d::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](e2d::Touch* touch, e2d::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](e2d::Touch* touch, e2d::Event* event) { onTouchCancelled(touch, event); };
    // Kept so that setTouchSwallowing can change the listener after it has been registered.
    TouchListener = listener;
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameScene::onExit()
{
    // The battle's speed, its slow motions and its guides' set the game's time scale: whichever
    // way the battle goes (its result, the pause's exit, a lost connection, a shop), the game
    // after it runs at its own time.
    e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    e2d::Node::onExit();
}

void GameScene::setTouchSwallowing(bool swallow)
{
    if (TouchListener)
        TouchListener->setSwallowTouches(swallow);
}

void GameScene::cleanup()
{
    bosssupport::releaseThrowLinks(m_MonsterArray.get());
    e2d::Layer::cleanup();
}

void GameScene::chosenLevel(int& chapter, int& level, int& difficulty)
{
    // Cleared first, so that callers get zeros and not uninitialised numbers when no level is
    // chosen.
    chapter = level = difficulty = 0;
    if (CheckPointDTO* dto = GameConfig::getInstance()->getChoosedDto()) {
        chapter = dto->getChapterID();
        level = dto->getCheckPointID();
        difficulty = dto->getDifficultLevel();
    } else {
        e2d::log("battle: no level is chosen; the level key is 0");
    }
}

int GameScene::levelKey()
{
    int chapter, level, difficulty;
    chosenLevel(chapter, level, difficulty);
    // Level and difficulty must each stay at one digit for the key to be unique: chapter 1, level
    // 10, difficulty 1 would give 201, the same as chapter 2, level 0, difficulty 1.
    return chapter * 100 + level * 10 + difficulty;
}

std::string GameScene::missionName()
{
    int chapter, level, difficulty;
    chosenLevel(chapter, level, difficulty);
    // In UTF-8 the fixed text takes 27 bytes and three full-length integers at most 33, so the
    // name always fits.
    char name[96];
    std::snprintf(name, sizeof name, "关卡第%d章第%d关第%d难度", chapter, level, difficulty);
    return name;
}

e2d::__String* GameScene::faceMaskPropertyText(int n) const
{
    FaceMaskLevelInfo* info = getFaceMaskLevelDTO();
    e2d::__Dictionary* properties = info ? info->getPropertyDic() : nullptr;
    // The cast turns a missing key and an entry of another type alike into null, which
    // faceMaskProperty then reads as 0.
    return properties ? dynamic_cast<e2d::__String*>(properties->objectForKey(keyOf(n))) : nullptr;
}

float GameScene::faceMaskProperty(int n) const
{
    e2d::__String* text = faceMaskPropertyText(n);
    return text ? text->floatValue() : 0.0f;
}

// Settles the skill levels and the mask for this battle without writing anything back to the
// player's data. A challenge's mask goes before a lent one, and a lent one before the player's
// own.
void GameScene::chooseFaceMask()
{
    UserData* data = UserData::getInstance();
    GameConfig* config = GameConfig::getInstance();
    const bool challenge = config->getIsChallengeEpicMode();
    m_Skill1Level = data->getUserSkill1Level();
    m_Skill2Level = data->getUserSkill2Level();
    m_Skill3Level = data->getUserSkill3Level();
    m_Skill4Level = data->getUserSkill4Level();
    if (challenge) {
        // Only skills the player already has are raised to 9; a skill at level 0 stays locked in a
        // challenge too.
        for (int* level : {&m_Skill1Level, &m_Skill2Level, &m_Skill3Level, &m_Skill4Level})
            if (*level > 0)
                *level = 9;
    }

    const int lent = lentFaceMask(levelKey());
    m_FaceMaskID = lent != 0 ? lent : data->getFaceMaskID();
    if (challenge)
        m_FaceMaskID = config->getComboWinTryFaceMask();

    // Reset before the lookups, so that the early return for a mask without level data leaves
    // level 0 and no record from an earlier choice.
    m_FaceMaskLevel = 0;
    setFaceMaskLevelDTO(nullptr);
    e2d::__Dictionary* masks = config->getFaceMaskInfoDic();
    auto* mask = masks ? dynamic_cast<FaceMaskInfoDTO*>(masks->objectForKey(keyOf(m_FaceMaskID))) : nullptr;
    e2d::__Dictionary* levels = mask ? mask->getFaceMaskLevelDic() : nullptr;
    if (!levels)
        return;
    const bool highest = lent != 0 || challenge;
    // Level keys count from 0, so the highest is the count less one: six levels give 5. A borrowed
    // mask is played at that level, the player's own at its saved one.
    m_FaceMaskLevel = highest ? static_cast<int>(levels->count()) - 1 : data->getFaceMaskLevel(m_FaceMaskID);
    setFaceMaskLevelDTO(dynamic_cast<FaceMaskLevelInfo*>(levels->objectForKey(keyOf(m_FaceMaskLevel))));
}

void GameScene::initGameScene()
{
    // Comes first because the chapter map and the dark mask below are taken from the field.
    // Without a field the rest is still built, with those two left out.
    createPlayLayer();

    // Each battle starts with new, empty lists; the setters hold the references, so the
    // autoreleased arrays outlive this frame.
    setPointArray(e2d::__Array::create());
    setCannonBallArray(e2d::__Array::create());
    setMonsterArray(e2d::__Array::create());
    setScrapArray(e2d::__Array::create());
    setSkillBtnArray(e2d::__Array::create());
    setRemoveBulletArray(e2d::__Array::create());
    setTempBossArray(e2d::__Array::create());
    setTempShipArray(e2d::__Array::create());
    setDropMoneyArray(e2d::__Array::create());

    TDTalkingDataManager::getInstance()->onMissionBegin(missionName().c_str());

    GameConfig* config = GameConfig::getInstance();
    config->setFuryDiamondAttackScale(1.0f);
    config->initWaveInfo();
    setMonsterRefreshInfo(config->setRefreshInfo());

    BattleTime = 0.0f;
    BattleDuration = config->getMaxTimer();
    m_MineCount = UserData::getInstance()->getMineCount();
    m_ChapterBg = m_Game ? m_Game->chapterMap : nullptr;

    if (m_FaceMaskID == 12) {
        MaskSkillCoolDown = 30.0f;
        GodAttackScale = 1.0f;
        GhostCoolDownScale = 1.0f;
        MaskSkillActive = false;
        m_FaceGod_Ghost_State = kMaskPowerNone;
    }
    // The property is a percentage and is stored as a fraction: 20 becomes 0.2. It comes from the
    // level record that chooseFaceMask selected.
    if (m_FaceMaskID == 2)
        FireRateBonus = faceMaskProperty(1) / 100.0f;

    m_AutoFireTimer = 0.0f;
    m_AutoFireTime = static_cast<float>(1.4 / (1.0 + static_cast<double>(FireRateBonus) * 0.01));

    const e2d::Size win = e2d::Director::getInstance()->getWinSize();
    const e2d::Vec2 centre(win.width * 0.5f, win.height * 0.5f);
    // These overlays are created once and stay invisible, by opacity or by visibility, until they
    // are needed. A missing image leaves its pointer null, so users of the getters must check it.
    if ((DimOverlay = e2d::Sprite::create("maskSpr70.png"))) {
        DimOverlay->setPosition(centre);
        DimOverlay->setOpacity(0);
        addChild(DimOverlay, kDimZ);
    }
    if ((DangerFlash = e2d::Sprite::create("maskSprRed30.png"))) {
        DangerFlash->setPosition(centre);
        DangerFlash->setVisible(false);
        addChild(DangerFlash, 101);
    }
    // Added to the play field and not to this layer, so it is drawn among the field's children,
    // below the battle's own overlays.
    if (m_Game && (FieldDarkMask = e2d::Sprite::create("bg_mask_100.png"))) {
        FieldDarkMask->setPosition(centre);
        FieldDarkMask->setOpacity(0);
        m_Game->addChild(FieldDarkMask, 2);
    }

    // The figures below are in image pixels, and the division turns them into points: at a content
    // scale factor of 2, a speed of 550 becomes 275.
    const float scale = e2d::Director::getInstance()->getContentScaleFactor();
    ShotCurveX = -37.0f / scale;
    ShotCurveY = 172.0f / scale;
    ShotSpeedX = (m_GameMode == 1 ? 450.0f : 550.0f) / scale;
    ShotSpeedY = (m_GameMode == 1 ? 470.0f : 570.0f) / scale;

    // An empty holder for the moving sprite and its halos, so that showing, hiding or placing the
    // hint takes one node.
    TouchHint = e2d::Sprite::create();
    TouchHint->setVisible(false);
    addChild(TouchHint, 901);
    if (e2d::Sprite* spurt = e2d::Sprite::create("spurting1.png")) {
        spurt->setRotation(140.0f);
        spurt->setPosition(e2d::Vec2(0.0f, 20.0f / scale));
        TouchHint->addChild(spurt);
        // One cycle lasts 0.2 s and leaves a halo that lives for 0.3 s, so successive halos
        // overlap and the glow does not break off.
        spurt->runAction(
            e2d::RepeatForever::create(e2d::Sequence::create(e2d::MoveBy::create(0.1f, e2d::Vec2(0.0f, -20.0f / scale)),
                e2d::CallFuncN::create([](e2d::Node* node) { showLight(node); }),
                e2d::MoveBy::create(0.1f, e2d::Vec2(0.0f, 20.0f / scale)), nullptr)));
    }

    // The battle's own clocks: the director's scheduler ticks this scheduler, which ticks this
    // layer's action manager, so the layer's actions follow the director's time scale.
    BattleScheduler = e2d::RefPtr<e2d::Scheduler>(new e2d::Scheduler());
    // The RefPtr took a reference of its own in addition to the one from new; giving that one up
    // leaves the RefPtr as sole owner. The action manager below is handled the same way.
    BattleScheduler->release();
    e2d::Director::getInstance()->getScheduler()->scheduleUpdate(BattleScheduler.get(), 0, false);
    BattleActionManager = e2d::RefPtr<e2d::ActionManager>(new e2d::ActionManager());
    BattleActionManager->release();
    BattleScheduler->scheduleUpdate(BattleActionManager.get(), 0, false);
    // Applies to actions run on this layer itself. Child nodes such as the touch hint keep the
    // manager they were created with.
    setActionManager(BattleActionManager.get());

    if ((MineCountLabel = e2d::LabelBMFont::create("x1", "font_white.fnt"))) {
        MineCountLabel->setVisible(false);
        addChild(MineCountLabel);
    }
}

void GameScene::showMinesLeft()
{
    if (!MineCountLabel)
        return;
    const int left = getMineCount();
    char text[24];
    // A negative count is written as 0, though the label is hidden at 0 or below anyway.
    std::snprintf(text, sizeof text, "x%d", left > 0 ? left : 0);
    MineCountLabel->setString(text);
    MineCountLabel->setVisible(left > 0);
}

void GameScene::createPlayLayer()
{
    scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    // Has to be registered before the file is read; this loader is what makes the reader build a
    // PlayLayer, which the cast below requires.
    library->registerNodeLoader("PlayLayer", PlayLayerLoader::loader());
    auto* reader = new scenebuilder::SBReader(library);
    e2d::Node* root = reader->readNodeGraphFromFile("PlayLayer_2.sbi");
    reader->release();
    // Read with the field's own loader, named as the opener names what it reads.
    screens::nameScreenFile(root, "PlayLayer_2.sbi");
    // If the cast fails, m_Game is null and the cannon, ground and person stay unset, so later
    // code has to test for the field before using it.
    m_Game = dynamic_cast<PlayLayer*>(root);
    if (!m_Game) {
        e2d::log("battle: \"PlayLayer_2.sbi\" gives no play field; the battle has none");
        return;
    }

    QLScene* holder = QLCamera::getInstance()->getScene();
    if (holder) {
        const e2d::Size size = holder->getContentSize();
        // The field's origin goes to the middle of the width and 30% of the height: a 1000 by 600
        // scene gives (500, 180).
        m_Game->setPosition(e2d::Vec2(0.5f * size.width, 0.3f * size.height));
        holder->addChild(m_Game);
    } else {
        e2d::log("battle: the camera has no scene node; the play field is added to the battle layer");
        addChild(m_Game);
    }

    m_Game->initElements();
    // Shortcuts into the field, copied once initElements has run. They hold no reference and must
    // not be used after the field is gone.
    m_Cannon = m_Game->cannon;
    m_Ground = m_Game->ground;
    m_Person = m_Game->person;

    // The sprite is found through m_Person, so this must follow the assignment above.
    e2d::Sprite* mask = faceMaskSprite();
    if (!mask)
        return;
    // Mask 0 means none is worn; any other number names its picture, so 12 shows
    // "mask_dress_face_12.png".
    if (m_FaceMaskID == 0) {
        mask->setVisible(false);
    } else {
        char file[48];
        std::snprintf(file, sizeof file, "mask_dress_face_%d.png", m_FaceMaskID);
        screens::showPicture(mask, file);
    }
}

e2d::Sprite* GameScene::faceMaskSprite() const
{
    // A plain node is enough here: the mask is found even if the child is not a SkeletonAnimation,
    // whereas heroSkeleton would return null for it.
    e2d::Node* skeleton = m_Person ? m_Person->getChildByTag(kHeroSkeletonTag) : nullptr;
    return skeleton ? dynamic_cast<e2d::Sprite*>(skeleton->getChildByTag(kFaceMaskTag)) : nullptr;
}

skel::SkeletonAnimation* GameScene::heroSkeleton() const
{
    return m_Person ? dynamic_cast<skel::SkeletonAnimation*>(m_Person->getChildByTag(kHeroSkeletonTag)) : nullptr;
}

void GameScene::initHudLayer()
{
    e2d::Node* hud = screens::openScreenFile("hud.sbi");
    // Stored before the test, so that a HUD that could not be opened reads as null everywhere.
    // configureHud runs only for a HUD that is already in the layer.
    m_Hud = hud;
    if (!hud)
        return;
    addChild(hud, kHudZ);
    configureHud();
}

void GameScene::showLight(e2d::Node* node)
{
    if (!node || !node->getParent())
        return;
    e2d::Sprite* halo = e2d::Sprite::create("Pic_UI_Buttonhalo.png");
    if (!halo)
        return;
    const float scale = e2d::Director::getInstance()->getContentScaleFactor();
    // The halo becomes a sibling of the node, so it stays where it appeared while the node moves
    // on.
    node->getParent()->addChild(halo);
    halo->setScale(0.4f);
    // Must follow setScale, which sets both axes. The halo starts 0.24 wide and 0.4 high, and the
    // growth to 0.9 evens the two out.
    halo->setScaleX(0.4f * 0.6f);
    halo->setRotation(90.0f);
    // A negative order draws the halo behind the node it lights.
    halo->setLocalZOrder(-1);
    halo->setPosition(e2d::Vec2(0.0f, -10.0f / scale));
    halo->runAction(e2d::Sequence::create(
        e2d::Spawn::create(e2d::ScaleTo::create(0.3f, 0.9f), e2d::FadeTo::create(0.3f, 0), nullptr),
        e2d::CallFuncN::create([](e2d::Node* done) { done->removeFromParentAndCleanup(true); }), nullptr));
}

void GameScene::applyBattleTimeScale()
{
    e2d::Director::getInstance()->getScheduler()->setTimeScale(m_SlowActionScale * m_GameSpeedScale);
}
