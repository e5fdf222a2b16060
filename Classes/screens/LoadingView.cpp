/*
 * Runs the loading screen, a state machine that tick advances frame by frame. After a short wait
 * it either opens the menu or walks the numbered preload steps, filling the texture, sprite-frame
 * and sound caches, and then opens the battle. For game types 0, 1 and 3 the battle scene is built
 * over several frames before it replaces this one; type 2 sends the player's levels and waits for
 * the opponent, falling back to the lobby if that fails. LoadState, PreloadStep and PreloadItem
 * carry the progress between frames, so each call resumes where the last one stopped. Callers set
 * the game type after create, because init resets it to 0.
 */
#include "screens/LoadingView.h"

#include <chrono>
#include <cstdio>
#include <map>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "meta/MainTaskManager.h"
#include "renderer/TextureCache.h"
#include "screens/BattleExit.h"
#include "screens/GameScene_HitAirForceMode.h"
#include "screens/GameScene_SnowBallMode.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"
#include "versus/Battle_MenuLayer.h"
#include "versus/GameScene_Battle_1P.h"
#include "versus/OnlineSenders.h"
#include "versus/OnlineSession.h"
#include "versus/OnlineWaits.h"

namespace {

using Preload = LoadingView::Preload;

// One row of a preload list: a name, or a "%d" format filled with first..last.
struct Row {
    Preload::Kind kind;
    // Used as a printf format when the row has a range, so such a name needs exactly one "%d";
    // otherwise it is taken literally.
    const char* name;
    int first = 0;
    // A last below first marks a single file, which the defaults 0 and -1 give to rows that name
    // no range.
    int last = -1;
};
constexpr Preload::Kind T = Preload::Texture;
constexpr Preload::Kind S = Preload::Sheet;

// Steps without an entry give an empty list: 4 gets its rows from chapterRows alone, and 1 loads
// nothing. The rows live in a static map, so the returned reference stays valid.
const std::vector<Row>& stepRows(int step)
{
    static const std::map<int, std::vector<Row>> rows = {
        {2,
            {{T, "fxstraxarrball%d.png", 0, 3}, {T, "fxshadowball%d.png", 0, 2}, {T, "lighting_%d.png", 1, 10},
                {T, "bigBullet_Bomb_%d.png", 1, 17}, {S, "ice_bomb_eft_spr.plist"}, {S, "normal_bomb_eft_spr.plist"},
                {S, "mine_bomb_Eft.plist"}, {S, "cannon_Attack_Fire_spr.plist"}}},
        {3,
            {{S, "wizard_1_cast_Spell_spr.plist"}, {S, "wizard_1_Spell_addSpeed_spr.plist"},
                {S, "wizard_2_cast_Spell_spr.plist"}, {T, "wizard_2_Spell_Big_%d.png", 1, 5}, {T, "ice_forzen.png"},
                {S, "IceBombEffect.plist"}, {S, "DeadSmoke.plist"}, {S, "BombBomb.plist"},
                {S, "Effect_Live_Bomb_spr.plist"}}},
        {5, {{T, "stone_smoke_%d.png", 1, 4}}},
        {6,
            {{T, "Boss1.png"}, {T, "Boss12.png"}, {T, "hong1.png"}, {T, "hong2.png"}, {T, "spurting5.png"},
                {T, "monster%d.png", 1, 9}, {T, "bulletStone_Dust.png"}}},
        {7,
            {{S, "SkillStone.plist"}, {T, "stone_Hit_%d.png", 1, 5}, {T, "Effect_Live_Bomb_1_%d.png", 1, 20},
                {T, "Effect_Ammo_Impact_%d.png", 1, 13}, {S, "snowBall_hit_Boss_spr.plist"}, {T, "effectstar10.png"},
                {T, "boss3door.png"}}},
        {8,
            {{T, "Effect_Bullet_Disappear_%d.png", 0, 10}, {T, "Effect_IronBall_Disappear_%d.png", 0, 15},
                {S, "bullet_bomb_eft.plist"}, {T, "bullet_Mine_Ball_%d.png", 1, 2},
                {T, "bullet_Mine_Ball_Ground_%d.png", 1, 2}, {T, "POW_UP_%d.png", 1, 2}}},
        {9,
            {{T, "airforce_s.png"}, {T, "airforce1.png"}, {T, "airforce2.png"}, {T, "airforce3.png"},
                {T, "airforceHX.png"}, {T, "boss_xueqiu.png"}, {T, "chicken.png"}, {T, "humanoid1.png"},
                {T, "monster2_1.png"}, {T, "monster2_3.png"}, {T, "monster11.png"}, {T, "monster19.png"},
                {T, "panel_lose.png"}, {T, "panel_win_light.png"}, {T, "panel_win.png"}, {T, "warlock.png"},
                {T, "maskSpr70.png"}, {T, "maskSprRed30.png"}, {T, "bg_mask_100.png"}}},
    };
    static const std::vector<Row> none;
    auto it = rows.find(step);
    return it == rows.end() ? none : it->second;
}

// Step 4: the chapter's hazard pictures.
const std::vector<Row>& chapterRows(int chapterId)
{
    static const std::vector<Row> ice = {{S, "chapter_2_fall_ice_spr.plist"}};
    static const std::vector<Row> lava = {{T, "bulletFire_%d.png", 1, 16}, {S, "lava_Injection_spr.plist"}};
    static const std::vector<Row> water = {{S, "stone_water_spr.plist"}};
    // Any other chapter takes the water rows, including the 0 that preloadStepItems passes when no
    // checkpoint is chosen.
    return chapterId == 3 ? ice : chapterId == 4 ? lava : water;
}

// Step 5: the equipped face mask's pictures; masks not listed add nothing.
const std::vector<Row>& faceMaskRows(int maskId)
{
    static const std::map<int, std::vector<Row>> rows = {
        {2, {{T, "effectstar11.png"}}},
        {4, {{T, "boss1_drop_fire.png"}}},
        {5, {{T, "arrow.png"}}},
        {6, {{T, "fxstraxarrball%d.png", 1, 4}}},
        {7, {{T, "fxshadowball%d.png", 1, 3}}},
        {8, {{T, "Ammo_BigBomb_0.png"}}},
        {10, {{T, "fxshield%d.png", 1, 9}}},
        {11, {{T, "Pic_Ammo_Normal_300_Normal_0.png"}}},
        {12, {{T, "fxcrit4.png"}}},
        {13, {{T, "tone5.png"}}},
        {15, {{T, "TreeBullet.png"}, {T, "skillTree.png"}}},
        {16, {{T, "fxsonicboom%d.png", 1, 7}}},
        {17, {{T, "fxcrit4.png"}}},
        {18, {{T, "Ammo_IronBall_5_Normal_0.png"}}},
    };
    static const std::vector<Row> none;
    auto it = rows.find(maskId);
    return it == rows.end() ? none : it->second;
}

// Appends to out without clearing it, so several lists can be joined. A row {T,
// "stone_smoke_%d.png", 1, 4} becomes four textures, stone_smoke_1.png to stone_smoke_4.png, with
// both ends included.
void expand(const std::vector<Row>& rows, std::vector<Preload>& out)
{
    for (const Row& row : rows) {
        if (row.last < row.first) {
            out.push_back({row.kind, row.name});
            continue;
        }
        char name[128];
        for (int n = row.first; n <= row.last; ++n) {
            std::snprintf(name, sizeof name, row.name, n);
            out.push_back({row.kind, name});
        }
    }
}

LoadingView::Caches& defaultCaches()
{
    static LoadingView::Caches caches;
    return caches;
}

// Null means the default caches. The pointer is not owned, so a replacement must outlive its use
// here.
LoadingView::Caches* gCaches = nullptr;

// Seconds a preload step may spend in one frame before it yields to the next; 0 sets no limit, and
// the step then loads its whole list in one frame.
double gStepBudget = 0;

LoadingView::Caches& caches() { return gCaches ? *gCaches : defaultCaches(); }

// Scene makers by game type, which take the place of the built-in scenes. The map is created on
// first use, so a maker can be registered whatever the order in which static objects are
// initialised.
std::map<int, LoadingView::SceneMaker>& modeMakers()
{
    static std::map<int, LoadingView::SceneMaker> makers;
    return makers;
}

// A sprite of the picture, or an empty one where the picture cannot be loaded (logged by the
// cache), so the screen keeps its shape.
e2d::Sprite* pictureOrEmpty(const char* file)
{
    e2d::Sprite* sprite = e2d::Sprite::create(file);
    return sprite ? sprite : e2d::Sprite::create();
}

} // namespace

// Belongs before the first load: preloadResources calls it at step 0, and at a later step it would
// throw away what the earlier ones had cached.
void LoadingView::Caches::purge()
{
    e2d::Director::getInstance()->purgeCachedData();
    e2d::SpriteFrameCache::destroyInstance();
    e2d::TextureCache::purgeSharedTextureCache();
}

void LoadingView::Caches::addImage(const std::string& name)
{
    e2d::Director::getInstance()->getTextureCache()->addImage(name);
}

void LoadingView::Caches::addSpriteFrames(const std::string& plist)
{
    e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

void LoadingView::Caches::unloadEffect(const std::string& file)
{
    SoundKit::SimpleAudioEngine::getInstance()->unloadEffect(file.c_str());
}

void LoadingView::Caches::preloadEffect(const std::string& file)
{
    SoundKit::SimpleAudioEngine::getInstance()->preloadEffect(file.c_str());
}

// A steady clock, so a change of the system time cannot distort the budget. Its origin is
// arbitrary; only the difference of two readings means anything.
double LoadingView::Caches::seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void LoadingView::setCaches(Caches* replacement) { gCaches = replacement; }

void LoadingView::setStepBudget(double seconds) { gStepBudget = seconds > 0 ? seconds : 0; }

// An empty maker removes the entry and brings back the built-in scene. An entry for type 0 has no
// effect, as makeBattle returns before it looks here; the one for type 2 is read by tick when the
// online field opens.
void LoadingView::setModeSceneMaker(int gameType, const SceneMaker& maker)
{
    if (maker)
        modeMakers()[gameType] = maker;
    else
        modeMakers().erase(gameType);
}

// The step's common rows come first, then the chapter's (step 4) or the face mask's (step 5). Step
// 5 with mask 6 gives eight textures: stone_smoke_1 to 4, then fxstraxarrball1 to 4. Equal
// arguments must give an equal list in equal order, because preloadStepItems rebuilds it each
// frame and resumes by index.
std::vector<LoadingView::Preload> LoadingView::stepPreloads(int step, int chapterId, int faceMaskId)
{
    std::vector<Preload> out;
    expand(stepRows(step), out);
    if (step == 4)
        expand(chapterRows(chapterId), out);
    if (step == 5)
        expand(faceMaskRows(faceMaskId), out);
    return out;
}

const std::vector<std::string>& LoadingView::battleEffects()
{
    static const std::vector<std::string> effects = {"airbullet2_fire1.mp3", "airbullet2_fire2.mp3",
        "airbullet2_fire3.mp3", "airbullet2_fire4.mp3", "arrow_fire.mp3", "arrow_hit.caf", "cannon_boom_inwater.caf",
        "cannon_fire.mp3", "canon_boom.mp3", "char1_dead.mp3", "duobao_coinget.mp3", "fight_lose.mp3", "fight_win.mp3",
        "hit_1.mp3", "hit_2.mp3", "hit_3.mp3", "hit_4.mp3", "hit_5.mp3", "hit_6.mp3", "hit_7.mp3", "hit_8.mp3",
        "hit_9.mp3", "hit_10.mp3", "icebullet_freeze.mp3", "lava_eruption.mp3", "mask_equip_sfx.mp3",
        "mask16_char1.mp3", "mine_bomb.mp3", "rock_hit1.mp3", "rock_hit2.mp3", "rock_hit3.mp3", "rock_hitearth.mp3",
        "role_violent_sfx.mp3", "Sound_UI_BoxOpen.mp3", "UI_Click_Skill.mp3", "UI_click.mp3", "UI_LevelUp_Success.mp3",
        "volcano_eruption.mp3", "zi_charge.mp3"};
    return effects;
}

e2d::Scene* LoadingView::scene()
{
    e2d::Scene* scene = e2d::Scene::create();
    if (LoadingView* view = create())
        scene->addChild(view);
    return scene;
}

LoadingView* LoadingView::create()
{
    auto* view = new LoadingView();
    // Set before init, so that the destructor run after a failed init reads type 0 and leaves the
    // online session's flag alone.
    view->GameType = 0;
    view->LoadingType = 0;
    // init does not set the wait, so it has to be given here; initLogoSelector lengthens it.
    view->WaitTime = 0.3f;
    view->IsGotoMenu = false;
    view->IsLogoMode = false;
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// Lowers the flag that openBattle raised, however an online loading screen comes to its end.
LoadingView::~LoadingView()
{
    if (GameType == 2)
        OnlineSession::setAwaitingOpponentLoading(false);
}

void LoadingView::onEnter()
{
    e2d::Layer::onEnter();
    ZBButton::getInstance()->removeAllbutton();
}

bool LoadingView::init()
{
    if (!e2d::Layer::init())
        return false;
    IsGotoMenu = false;
    IsLogoMode = false;
    setLoadingType(0);

    const e2d::Size size = getContentSize();
    e2d::Sprite* background = pictureOrEmpty("maskSpr100.jpg");
    background->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(background);
    const e2d::Size page = background->getContentSize();

    LogoSpr = pictureOrEmpty("loading_tip_logo.png");
    LogoSpr->setPosition(e2d::Vec2(page.width * 0.747f, page.height * 0.651f));
    LogoSpr->setVisible(false);
    LogoSpr->setOpacity(0);
    LogoSpr->setScale(0.6f);
    background->addChild(LogoSpr);
    if (skel::SkeletonAnimation* logo =
            skel::SkeletonAnimation::createWithFile("game_logo.json", "game_logo.atlas", 1.0f)) {
        const e2d::Size holder = LogoSpr->getContentSize();
        logo->setPosition(e2d::Vec2(holder.width * 0.5f, holder.height * 0.5f));
        LogoSpr->addChild(logo, 8);
        logo->setAnimation(0, "logo", false);
    }

    TipSpr = pictureOrEmpty("loading_tip_black.png");
    TipSpr->setPosition(e2d::Vec2(page.width * 0.5f, page.height * 0.211f));
    background->addChild(TipSpr);

    setGameType(0);

    // The largest raw value gives 1.0 and so 23, which the clamp brings back to the last tip.
    const double r = static_cast<double>(GameRandom::getInstance()->next()) / 2147483647.0;
    // Maps r from 0..1 to a tip number counted from 1: r = 0.25 gives 0.25 * 22 + 1 = 6.5, cut to
    // tip 6, and r = 0 gives tip 1.
    int tip = static_cast<int>(r * kTipCount + 1);
    TipNumber = tip < 1 ? 1 : tip > kTipCount ? kTipCount : tip;
    char tipName[32];
    std::snprintf(tipName, sizeof tipName, "loading_tip_%d.png", TipNumber);
    e2d::Sprite* tipPicture = pictureOrEmpty(tipName);
    const e2d::Size panel = TipSpr->getContentSize();
    tipPicture->setPosition(e2d::Vec2(panel.width * 0.5f, panel.height * 0.5f));
    TipSpr->addChild(tipPicture);

    LoadState = kLoadWaiting;
    PreloadStep = 0;
    schedule(E2D_SCHEDULE_SELECTOR(LoadingView::tick));
    return true;
}

// Swaps the tip for the logo and restarts the wait at 1.5 seconds. It has to come while the loader
// is still waiting, since tick looks at WaitTime and IsLogoMode in that state only.
void LoadingView::initLogoSelector()
{
    IsLogoMode = true;
    if (LogoSpr)
        LogoSpr->setVisible(true);
    if (TipSpr)
        TipSpr->setVisible(false);
    WaitTime = 1.5f;
}

void LoadingView::tick(float dt)
{
    GameConfig* config = GameConfig::getInstance();
    // A lost connection freezes the loader where it stands; this frame's step still runs.
    if (config->getGameLostConnectState() == GameConfig::kConnectionLost)
        unschedule(E2D_SCHEDULE_SELECTOR(LoadingView::tick));

    switch (LoadState) {
    case kLoadWaiting:
        // The frame that uses up the wait still returns, and the next one moves on. With 0.3 s and
        // frames of 0.25 s the wait goes to 0.05, then to -0.2, and the third frame leaves this
        // state.
        if (WaitTime > 0.0f) {
            WaitTime -= dt;
            return;
        }
        // The battle's first frames would meet every compile the warm-up has not drawn yet.
        if (!IsGotoMenu && e2d::Director::getInstance()->isWarmingUpDrawing())
            return;
        // Stands after both early returns, so it runs once on leaving the wait and not on every
        // waiting frame.
        if (IsLogoMode)
            MainTaskManager::getInstance()->initTaskBaseInfo();
        if (IsGotoMenu)
            openMenu();
        else
            LoadState = kLoadPreloading;
        break;
    case kLoadPreloading: preloadResources(); break;
    case kLoadOpening: openBattle(); break;
    case kLoadOnlineStart:
        LoadState = kLoadAwaitingOpponent;
        OpponentWait.start(onlinewaits::kOpponentLoading);
        break;
    case kLoadAwaitingOpponent:
        // Checked before the clock advances, so an opponent who becomes ready in the very frame in
        // which the time would run out still gets the match.
        if (config->getGameReadyState() == GameConfig::kOpponentLevels) {
            OnlineSession::setAwaitingOpponentLoading(false);
            LoadState = kLoadOpeningField;
            break;
        }
        OpponentWait.advance(dt);
        if (OpponentWait.ranOut() || OnlineSession::takeOpponentLeftLoading())
            returnToLobby();
        break;
    case kLoadOpeningField: {
        // A loss earlier in this frame has put its dialog on this scene, the only way out of the
        // match: opening the field now would drop the dialog with the scene.
        if (config->getGameLostConnectState() == GameConfig::kConnectionLost)
            break;
        // Set before the scene is made, so a field that cannot be made is logged once and not
        // tried again each frame.
        LoadState = kLoadFieldOpened;
        // This state is reached with game type 2 alone, hence the fixed key.
        auto it = modeMakers().find(2);
        e2d::Scene* field = it != modeMakers().end() ? it->second() : GameScene_Battle_1P::scene();
        if (field)
            e2d::Director::getInstance()->replaceScene(field);
        else
            e2d::log("loading: the online battle's field cannot be made; nothing is opened");
        break;
    }
    default:
        // 3, 7, 8 and the menu's state are final.
        break;
    }
}

// The scene is replaced even if the menu file cannot be read; the new scene is then empty and the
// log tells why.
void LoadingView::openMenu()
{
    LoadState = kMenuOpened;
    e2d::Scene* next = e2d::Scene::create();
    e2d::Node* menu = screens::openScreenFile("menu_new.sbi");
    if (menu) {
        ZBButton::getInstance()->changeLayer(nullptr, menu);
        next->addChild(menu);
    } else {
        e2d::log("loading: the main menu \"menu_new.sbi\" cannot be read");
    }
    e2d::Director::getInstance()->replaceScene(next);
}

void LoadingView::returnToLobby()
{
    LoadState = kLoadBackInLobby;
    unschedule(E2D_SCHEDULE_SELECTOR(LoadingView::tick));
    OnlineSession::setAwaitingOpponentLoading(false);
    const TimedWait& wait = onlinewaits::kOpponentLoading;
    // If the time ran out and the opponent left in the same frame, the timeout is the reason
    // logged.
    if (OpponentWait.ranOut())
        e2d::log("loading: %s ended after %.0f s; back to the lobby", wait.name, wait.seconds);
    else
        e2d::log("loading: the opponent left during %s; back to the lobby", wait.name);
    // Out of the match before the room is left: a late handshake or the opponent's leaving
    // then meets the lobby's state, which opens no lost-connection dialog and no field.
    GameConfig* config = GameConfig::getInstance();
    config->setGameReadyState(GameConfig::kInLobby);
    config->setOtherUserPhoneNum(nullptr);
    OnlineSession::get()->disconnect();
    Battle_MenuLayer::sayOnOpening(wait.words);
    battleexit::openMainMenuUnder(this, "pvp_menu.sbi");
}

// Serves types 0, 1 and 3; type 2 opens its field from tick instead. A registered maker wins over
// the built-in scene, except for type 0. The result may be null, which buildBattle handles.
e2d::Scene* LoadingView::makeBattle()
{
    if (GameType == 0)
        return GameScene::scene();
    auto it = modeMakers().find(GameType);
    if (it != modeMakers().end())
        return it->second();
    return GameType == 1 ? GameScene_SnowBallMode::scene() : GameScene_HitAirForceMode::scene();
}

// Returns false while the battle still has parts to set up, and true once the scene has been
// handed to the director or could not be made. The first call makes the scene and goes straight on
// to its first part.
bool LoadingView::buildBattle()
{
    if (!BattleMade) {
        BattleMade = true;
        Battle = makeBattle();
    }
    // A part a frame: the scene's file with its map, then its HUD; the frame that replaces the
    // scene only enters it.
    const e2d::Vector<e2d::Node*>* children = Battle ? &Battle->getChildren() : nullptr;
    // The battle layer has to be the scene's first child to be set up in parts. With anything else
    // in front the cast gives null and the scene is opened at once.
    auto* layer = children && !children->empty() ? dynamic_cast<GameScene*>(children->front()) : nullptr;
    if (layer && layer->setUpNextPart())
        return false;
    if (Battle)
        e2d::Director::getInstance()->replaceScene(Battle.get());
    else
        e2d::log("loading: the battle scene of game type %d cannot be made; nothing is opened", GameType);
    // Battle keeps the scene alive over the frames in which it is built but not yet running; the
    // reference is dropped only after the director has been given the scene.
    Battle = nullptr;
    return true;
}

void LoadingView::openBattle()
{
    if (GameType == 0 || GameType == 1 || GameType == 3) {
        // Leaves LoadState as it is, so the next frame comes back here; the music changes only
        // once the battle is ready.
        if (!buildBattle())
            return;
    } else if (GameType == 2) {
        UserData* data = UserData::getInstance();
        const int mask = data->getFaceMaskID();
        // Raised before the levels are sent, so the wait is already on record when the opponent
        // can first react. It is lowered when the opponent is ready, on the return to the lobby,
        // and in the destructor.
        OnlineSession::setAwaitingOpponentLoading(true);
        OnlineSenders::get()->sendUserSkillInfo(data->getUserSkill1Level(), data->getUserSkill2Level(),
            data->getUserSkill3Level(), data->getUserSkill4Level(), mask, data->getFaceMaskLevel(mask));
    }

    SoundKit::SimpleAudioEngine* audio = SoundKit::SimpleAudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying())
        audio->stopBackgroundMusic(false);
    audio->playBackgroundMusic("bgm2.mp3", true);
    LoadState = GameType == 2 ? kLoadOnlineStart : kLoadOpened;
}

// Handles one step a frame, from 0 to 12; step 1 does nothing. The effects are unloaded at step 10
// and loaded anew at 11, and step 12 hands over to openBattle on the next frame.
void LoadingView::preloadResources()
{
    const int step = PreloadStep;
    Caches& target = caches();
    switch (step) {
    case 0: target.purge(); break;
    case 10:
        for (const std::string& effect : battleEffects())
            target.unloadEffect(effect);
        break;
    case 11:
        for (const std::string& effect : battleEffects())
            target.preloadEffect(effect);
        break;
    case 12: LoadState = kLoadOpening; break;
    default:
        // An unfinished step returns without advancing PreloadStep, so the next frame continues
        // the same list.
        if (step >= 2 && step <= 9 && !preloadStepItems(target, step))
            return;
        break;
    }
    ++PreloadStep;
}

// Loads the step's items from PreloadItem on and returns true when the list is done. At least one
// item is loaded per call, so even a tiny budget makes progress. The chapter and mask should stay
// the same until then, as the index counts into a list built from them.
bool LoadingView::preloadStepItems(Caches& target, int step)
{
    int chapter = 0;
    if (CheckPointDTO* chosen = GameConfig::getInstance()->getChoosedDto())
        chapter = chosen->getChapterID();
    const int mask = step == 5 ? UserData::getInstance()->getFaceMaskID() : 0;
    const std::vector<Preload> items = stepPreloads(step, chapter, mask);
    const double start = gStepBudget > 0 ? target.seconds() : 0;
    while (PreloadItem < items.size()) {
        const Preload& item = items[PreloadItem++];
        if (item.kind == Preload::Texture)
            target.addImage(item.name);
        else
            target.addSpriteFrames(item.name);
        // Looked at after each item but the last. With a budget of 0.004 s and items of 0.003 s,
        // the first leaves 0.003 spent and the loop goes on; the second makes it 0.006 and the
        // rest waits for the next frame.
        if (gStepBudget > 0 && PreloadItem < items.size() && target.seconds() - start >= gStepBudget)
            return false;
    }
    // The next step counts its own list from the start.
    PreloadItem = 0;
    return true;
}
