// The loading screen: the logo variant that opens the main menu, the battle loader's thirteen
// preload steps one a frame through recording wrappers over the real caches (and spread over
// frames by a step budget), the battle built over the frames before it opens, the wait for the
// drawing warm-up, the tip picture, the dispatch by game type, the online handshake and a lost
// connection.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "../../BattleScreenFixture.h"
#include "2d/Sprite.h"
#include "base/Scheduler.h"
#include "battle/BattleRunner.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "meta/MenuScene_1.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"
#include "versus/LostConnectLayer.h"
#include "versus/OnlineSession.h"

namespace {

using battlescreens::BattleScreenFixture;
using Preload = LoadingView::Preload;

// Forwards every call to the real caches and the sound engine, and keeps it with the frame it
// was made in.
class RecordingCaches : public LoadingView::Caches {
public:
    // The recorder keeps only the pointer, so a call is filed under the number the counter holds
    // at that moment. The counter has to outlive the recorder.
    explicit RecordingCaches(const long* frame)
        : _frame(frame)
    {
    }
    void purge() override
    {
        keep("purge");
        LoadingView::Caches::purge();
    }
    // keep() recognises the "texture " and "sheet " prefixes to move the clock, and
    // expectedCalls() builds the same words, so a change of wording has to be made in all these
    // places.
    void addImage(const std::string& name) override
    {
        keep("texture " + name);
        LoadingView::Caches::addImage(name);
    }
    void addSpriteFrames(const std::string& plist) override
    {
        keep("sheet " + plist);
        LoadingView::Caches::addSpriteFrames(plist);
    }
    void unloadEffect(const std::string& file) override
    {
        keep("unload " + file);
        LoadingView::Caches::unloadEffect(file);
    }
    void preloadEffect(const std::string& file) override
    {
        keep("preload " + file);
        LoadingView::Caches::preloadEffect(file);
    }
    // A scripted clock: each texture or sheet takes `loadSeconds` of it.
    double seconds() override { return clock; }

    // Scripted seconds, moved only by keep(). With loadSeconds at 0 time stands still, and a step
    // never appears to use up its budget.
    double clock = 0;
    double loadSeconds = 0;

    // The whole run in call order, for comparing against expectedCalls(); byFrame holds the same
    // strings split by frame number, and a frame without calls has no entry.
    std::vector<std::string> calls;
    std::map<long, std::vector<std::string>> byFrame;

private:
    void keep(const std::string& call)
    {
        calls.push_back(call);
        byFrame[*_frame].push_back(call);
        // Only textures and sheets cost time. The purge and the effect calls are free, so a step
        // of 39 effects still fits in one frame under a budget. The clock moves before the real
        // load is forwarded, which makes no difference to a loader that reads it between loads.
        if (call.rfind("texture ", 0) == 0 || call.rfind("sheet ", 0) == 0)
            clock += loadSeconds;
    }
    const long* _frame;
};

// A scene that stands for a battle mode of a later item.
struct ModeScene {
    int made = 0;
    // Not owned: it is good for comparing with the running scene while the director holds that
    // scene.
    e2d::Scene* last = nullptr;
    LoadingView::SceneMaker maker()
    {
        // The lambda captures this, so the ModeScene must stay alive for as long as a loader may
        // still call the maker registered with it.
        return [this] {
            ++made;
            last = e2d::Scene::create();
            return last;
        };
    }
};

// Drives a LoadingView frame by frame with the recorder in place of the default caches. The
// loader's state getters say where it stands, and the recorder says what it loaded and in which
// frame.
class LoadingViewTest : public BattleScreenFixture {
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        // The loader is given a pointer to the fixture's own recorder, and this happens before a
        // test creates its first view.
        LoadingView::setCaches(&caches);
    }

    // The loader as a battle's opener runs it: LoadingView::scene() replacing the running one.
    LoadingView* openLoader(int gameType = 0)
    {
        e2d::Scene* loading = LoadingView::scene();
        // Relies on scene() putting the LoadingView first among the scene's children.
        auto* view = dynamic_cast<LoadingView*>(loading->getChildren().front());
        // The type is set before the scene is shown, so it is in place when the loader's first
        // update runs.
        view->setGameType(gameType);
        // The loader goes with its scene when the battle replaces it; the tests still read it.
        kept.emplace_back(view);
        director->replaceScene(loading);
        // The director swaps scenes within a frame, not inside replaceScene(), so one frame is run
        // here. The counts in the tests start after it.
        step();
        return view;
    }
    void step()
    {
        // The number goes up before the frame runs, so calls made during the frame are filed under
        // the new number. Only this method moves frameNo, so tests that read byFrame must advance
        // with step() and not with frame() or frames().
        ++frameNo;
        frame();
    }
    // Frames until the loader leaves its wait (the frame that ends it included).
    int waitFrames(LoadingView* view)
    {
        int n = 0;
        // The cap of 200 keeps a loader that never leaves its wait from hanging the test; a caller
        // that compares the count then fails. A view already past its wait gives 0.
        while (view->getLoadState() == LoadingView::kLoadWaiting && n < 200) {
            step();
            ++n;
        }
        return n;
    }
    // What the loader is expected to ask for, step by step, for the chapter and the mask.
    static std::vector<std::string> expectedCalls(int chapter, int mask)
    {
        // The purge is step 0, and step 1 asks for nothing, which is why the loop below begins at
        // step 2.
        std::vector<std::string> out = {"purge"};
        for (int stepNo = 2; stepNo <= 9; ++stepNo)
            for (const Preload& p : LoadingView::stepPreloads(stepNo, chapter, mask))
                out.push_back((p.kind == Preload::Texture ? "texture " : "sheet ") + p.name);
        // Steps 10 and 11 are two separate passes: the whole list is unloaded before the first
        // effect is preloaded again, so the two loops must not be merged.
        for (const std::string& e : LoadingView::battleEffects())
            out.push_back("unload " + e);
        for (const std::string& e : LoadingView::battleEffects())
            out.push_back("preload " + e);
        return out;
    }

    long frameNo = 0;
    RecordingCaches caches{&frameNo};
    // Holds a reference to the views, so their getters can still be read after their scene is
    // gone. Declared after caches, it is destroyed first, and the views are let go while the
    // recorder still exists.
    std::vector<e2d::RefPtr<LoadingView>> kept;
};

// Builds the logo variant by hand instead of through openLoader(), because it needs
// initLogoSelector() and the menu flag set before its scene is shown.
TEST_F(LoadingViewTest, TheLogoVariantWaitsLoadsTheMainTasksAndOpensTheMenuWithoutLoadingAnything)
{
    e2d::Scene* logoScene = e2d::Scene::create();
    LoadingView* view = LoadingView::create();
    ASSERT_NE(view, nullptr);
    kept.emplace_back(view);
    logoScene->addChild(view);
    view->initLogoSelector();
    view->setIsGotoMenu(true);
    director->replaceScene(logoScene);
    step();

    ASSERT_TRUE(view->getLogoSpr()->isVisible());
    EXPECT_FALSE(view->getTipSpr()->isVisible());
    EXPECT_FLOAT_EQ(view->getLogoSpr()->getScale(), 0.6f);
    e2d::Node* page = view->getLogoSpr()->getParent();
    EXPECT_FLOAT_EQ(view->getLogoSpr()->getPositionX(), page->getContentSize().width * 0.747f);
    EXPECT_FLOAT_EQ(view->getLogoSpr()->getPositionY(), page->getContentSize().height * 0.651f);
    skel::SkeletonAnimation* logo = nullptr;
    // Keeps the first skeleton animation found among the logo's children and skips children of
    // other types.
    for (e2d::Node* child : view->getLogoSpr()->getChildren())
        logo = logo ? logo : dynamic_cast<skel::SkeletonAnimation*>(child);
    ASSERT_NE(logo, nullptr) << "game_logo";
    EXPECT_EQ(logo->getLocalZOrder(), 8);

    // The frame the loader enters (its schedule only starts), 1.5 s of sixtieths, then the frame
    // that ends the wait.
    EXPECT_EQ(waitFrames(view), 1 + 90 + 1);
    EXPECT_EQ(view->getLoadState(), LoadingView::kMenuOpened);
    EXPECT_GT(MainTaskManager::getInstance()->getExistTaskArr()->count(), 0) << "the main tasks are loaded";
    // The state changes in the frame that asks for the menu; one more frame is run before the
    // running scene is checked.
    step();
    EXPECT_NE(runningRoot<MenuScene_1>(), nullptr);
    EXPECT_TRUE(caches.calls.empty()) << "nothing is purged or preloaded";
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "the music is not touched";
    // A few extra frames show that the opened state is final and the loader does not start again.
    frames(5);
    EXPECT_EQ(view->getLoadState(), LoadingView::kMenuOpened);
}

TEST_F(LoadingViewTest, ACampaignBattleLoadsOneStepAFrameInOrderAndOpensTheBattleWithItsMusic)
{
    audio()->playBackgroundMusic("bgm1.mp3", true);
    // Mask 16 has a picture of its own in step 5, so this run covers the mask's part of the list
    // as well as the chapter's.
    data()->setFaceMaskID(16);
    LoadingView* view = openLoader();
    EXPECT_TRUE(view->getTipSpr()->isVisible());
    EXPECT_FALSE(view->getLogoSpr()->isVisible());

    // 0.3 s at sixty frames a second is 18 frames, plus the two at the ends.
    EXPECT_EQ(waitFrames(view), 1 + 18 + 1) << "entering, 0.3 s of sixtieths, the frame that ends the wait";
    // The base for the frame checks below. Steps count from 0, so step n runs in frame waitEnd + 1
    // + n: the purge in waitEnd + 1, step 4 in waitEnd + 5, step 11 in waitEnd + 12.
    const long waitEnd = frameNo;
    EXPECT_TRUE(caches.calls.empty()) << "nothing loads while the tip is shown";
    int further = 0;
    while (!runningRoot<GameScene>() && further < 40) {
        step();
        ++further;
    }
    // Steps 0 to 12 take 13 frames, the field and the HUD one each, and the opening one: 13 + 2 +
    // 1 = 16. The cap of 40 only stops the loop when no battle appears.
    EXPECT_EQ(further, 16) << "thirteen steps, the battle's field and its HUD, and the opening frame";
    EXPECT_EQ(view->getLoadState(), LoadingView::kLoadOpened);
    // The counter ends one past the last step, which is 12.
    EXPECT_EQ(view->getPreloadStep(), 13);
    EXPECT_EQ(caches.calls, expectedCalls(1, 16));

    // One step a frame: step n's calls come in the n-th frame after the wait.
    EXPECT_EQ(caches.byFrame[waitEnd + 1], std::vector<std::string>{"purge"});
    // count() is used because operator[] would insert an empty entry and could not tell a frame
    // without calls from one that was never recorded.
    EXPECT_EQ(caches.byFrame.count(waitEnd + 2), 0u) << "step 1 lets a frame pass";
    // Step 4 is the chapter's hazard sheet, here the one for chapter 1.
    EXPECT_EQ(caches.byFrame[waitEnd + 5].back(), "sheet stone_water_spr.plist");
    EXPECT_EQ(caches.byFrame[waitEnd + 6].back(), "texture fxsonicboom7.png") << "mask 16";
    // Step 10 unloads the 39 battle effects in a single frame, and step 11 preloads the same 39 in
    // the next.
    EXPECT_EQ(caches.byFrame[waitEnd + 11].size(), 39u);
    EXPECT_EQ(caches.byFrame[waitEnd + 11].front(), "unload airbullet2_fire1.mp3");
    EXPECT_EQ(caches.byFrame[waitEnd + 12].size(), 39u);
    EXPECT_EQ(caches.byFrame[waitEnd + 12].back(), "preload zi_charge.mp3");
    EXPECT_EQ(caches.byFrame.count(waitEnd + 13), 0u) << "step 12 only moves on";

    EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "bgm2.mp3 replaces the menu music";
    // The loaded sheet's frames are in the fresh cache.
    EXPECT_NE(e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("stone_water_1.png"), nullptr);
}

TEST_F(LoadingViewTest, TheBattleIsBuiltBeforeItIsShownAndItsFirstUpdateOnlyStartsIt)
{
    LoadingView* view = openLoader();
    waitFrames(view);
    // Stops at the frame that finishes step 12, so the three steps that follow are exactly the
    // field, the HUD and the opening.
    while (view->getLoadState() == LoadingView::kLoadPreloading)
        step();
    // The frames of state 2: the field with its map, the HUD, then the opening.
    step();
    EXPECT_NE(runningRoot<LoadingView>(), nullptr) << "the loading screen stays while the battle is built";
    EXPECT_EQ(view->getLoadState(), LoadingView::kLoadOpening);
    step();
    step();
    auto* battle = runningRoot<GameScene>();
    ASSERT_NE(battle, nullptr);
    PlayLayer* field = battle->getGame();
    e2d::Node* hud = battle->getHud();
    ASSERT_NE(field, nullptr) << "built by the loading screen";
    ASSERT_NE(hud, nullptr);
    // The battle is already the running scene with its parts in place, but still in its first
    // state: being built and being started are separate.
    EXPECT_EQ(battle->getGameState(), GameScene::kStateSetUp) << "its first update has not run";
    // A false return means no part was left to build. The pointers compared further down would
    // show a second build, since it would replace the field or the HUD.
    EXPECT_FALSE(battle->setUpNextPart()) << "nothing is left to build";
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
    // The update's timer starts in the scene's first tick and fires from the next.
    step();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateSetUp);
    step();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateWaitingForIris);
    EXPECT_EQ(battle->getGame(), field) << "the first update builds nothing again";
    EXPECT_EQ(battle->getHud(), hud);
    // The time scale stays at 1.0 until this update. Setting it while the battle is being built
    // would speed up the loading screen too.
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.5f) << "the battle's speed is set by its first update";
}

// Runs the same campaign load with a scripted cost per load, then checks three things: no frame
// goes over its share, the order is that of an unbudgeted load, and a step takes just the frames
// its loads need.
TEST_F(LoadingViewTest, AStepBudgetSpreadsAStepOverFramesInItsOrderAndEachFrameLoadsOneAtLeast)
{
    struct Case {
        double loadSeconds;
        size_t perFrame;
    };
    // 25 ms: three loads of 10 ms reach it; one of 40 ms passes it alone.
    for (const Case& c : {Case{0.010, 3}, Case{0.040, 1}}) {
        SCOPED_TRACE(c.loadSeconds);
        // One recorder serves both cases, so its lists are emptied here. The clock is not reset,
        // so the expected counts hold only if the loader measures time elapsed within a frame.
        caches.calls.clear();
        caches.byFrame.clear();
        caches.loadSeconds = c.loadSeconds;
        LoadingView::setStepBudget(LoadingView::kStepBudget);
        GameConfig::getInstance()->setChoosedDto(battlescreens::level(1, 1, 1));
        data()->setFaceMaskID(16);
        LoadingView* view = openLoader();
        waitFrames(view);
        std::map<int, int> framesOfStep;
        for (int n = 0; n < 400 && view->getLoadState() == LoadingView::kLoadPreloading; ++n) {
            // Read before the frame runs, because the frame may move the counter on; the frame is
            // counted for the step it worked on.
            const int stepNo = view->getPreloadStep();
            step();
            ++framesOfStep[stepNo];
            // The effect steps cost no scripted time, so up to 39 calls may share a frame there.
            EXPECT_LE(caches.byFrame[frameNo].size(), stepNo >= 10 ? 39u : c.perFrame) << "step " << stepNo;
        }
        EXPECT_EQ(caches.calls, expectedCalls(1, 16)) << "the same loads in the same order";
        for (int stepNo = 2; stepNo <= 9; ++stepNo) {
            const size_t loads = LoadingView::stepPreloads(stepNo, 1, stepNo == 5 ? 16 : 0).size();
            // Division rounded up: 4 loads at 3 a frame give (4 + 3 - 1) / 3 = 2 frames, and at 1
            // a frame (4 + 1 - 1) / 1 = 4. A step without loads would come out as 0 although it
            // still takes a frame, which is why step 1 is counted separately below.
            EXPECT_EQ(framesOfStep[stepNo], static_cast<int>((loads + c.perFrame - 1) / c.perFrame))
                << "step " << stepNo;
        }
        EXPECT_EQ(framesOfStep[0] + framesOfStep[1] + framesOfStep[10] + framesOfStep[11] + framesOfStep[12], 5)
            << "the purge, the empty step, the effects and the move on: a frame each";
    }
}

TEST_F(LoadingViewTest, ABattleWaitsForTheDrawingWarmUpAndTheMenuDoesNot)
{
    // One step a frame: the warm-up outlasts the frames below.
    director->setWarmUpBudget(0);
    director->setWarmsUpDrawing(true);
    LoadingView* view = openLoader();
    // 24 frames are 0.4 s, longer than the tip needs, so only the warm-up can still be holding the
    // loader.
    frames(24);
    ASSERT_TRUE(director->isWarmingUpDrawing());
    EXPECT_EQ(view->getLoadState(), LoadingView::kLoadWaiting) << "0.4 s, past the tip's 0.3 s";
    EXPECT_TRUE(caches.calls.empty());
    // With the tip's time already used up, ending the warm-up lets the loader go in the very next
    // frame; the purge follows one frame later.
    director->setWarmsUpDrawing(false);
    step();
    EXPECT_EQ(view->getLoadState(), LoadingView::kLoadPreloading);
    step();
    EXPECT_EQ(caches.calls, std::vector<std::string>{"purge"});

    e2d::Scene* logoScene = e2d::Scene::create();
    LoadingView* logo = LoadingView::create();
    kept.emplace_back(logo);
    logoScene->addChild(logo);
    logo->initLogoSelector();
    logo->setIsGotoMenu(true);
    director->replaceScene(logoScene);
    seconds(1.4f);
    // Switched on only 0.1 s before the logo's wait ends, so the warm-up is still running when the
    // menu is due. A menu that waited for it would not be open at 1.6 s.
    director->setWarmsUpDrawing(true);
    seconds(0.2f);
    EXPECT_TRUE(director->isWarmingUpDrawing());
    EXPECT_EQ(logo->getLoadState(), LoadingView::kMenuOpened) << "the menu opens after the logo's 1.5 s";
    director->setWarmsUpDrawing(false);
    // Puts the default budget back, as the 0 set at the start would otherwise stay with the
    // director.
    director->setWarmUpBudget(e2d::Director::kWarmUpBudget);
}

TEST_F(LoadingViewTest, TheChapterChoosesTheHazardSheetsAndTheMaskItsPictures)
{
    struct Case {
        int chapter, mask;
        std::vector<std::string> step4, step5;
    };
    const std::vector<std::string> smoke = {"texture stone_smoke_1.png", "texture stone_smoke_2.png",
        "texture stone_smoke_3.png", "texture stone_smoke_4.png"};
    // Works on a copy of the smoke pictures, so the shared list stays as it is. A mask's own
    // pictures are expected after the smoke.
    auto with = [&smoke](std::vector<std::string> extra) {
        std::vector<std::string> out = smoke;
        out.insert(out.end(), extra.begin(), extra.end());
        return out;
    };
    std::vector<std::string> lava;
    // Sixteen numbered pictures come first and the sheet last; the comparison below is sensitive
    // to that order.
    for (int n = 1; n <= 16; ++n)
        lava.push_back("texture bulletFire_" + std::to_string(n) + ".png");
    lava.push_back("sheet lava_Injection_spr.plist");
    // Chapters 3 and 4 have their own hazard files, and 1, 2 and 9 share the water sheet. Masks 15
    // and 2 add pictures to step 5, while 3, 9, 14 and 0 leave it at the smoke alone.
    const Case cases[] = {
        {3, 3, {"sheet chapter_2_fall_ice_spr.plist"}, smoke},
        {4, 9, lava, smoke},
        {2, 14, {"sheet stone_water_spr.plist"}, smoke},
        {9, 0, {"sheet stone_water_spr.plist"}, smoke},
        {1, 15, {"sheet stone_water_spr.plist"}, with({"texture TreeBullet.png", "texture skillTree.png"})},
        {1, 2, {"sheet stone_water_spr.plist"}, with({"texture effectstar11.png"})},
    };
    for (const Case& c : cases) {
        caches.byFrame.clear();
        GameConfig::getInstance()->setChoosedDto(battlescreens::level(c.chapter, 1, 1));
        data()->setFaceMaskID(c.mask);
        LoadingView* view = openLoader();
        waitFrames(view);
        const long waitEnd = frameNo;
        // Six frames cover steps 0 to 5, just far enough for the two steps compared. The
        // half-finished loader is then replaced by the next case's.
        for (int n = 0; n < 6; ++n)
            step();
        EXPECT_EQ(caches.byFrame[waitEnd + 5], c.step4) << "chapter " << c.chapter;
        EXPECT_EQ(caches.byFrame[waitEnd + 6], c.step5) << "mask " << c.mask;
    }
}

TEST_F(LoadingViewTest, TheTipIsOneOfTheTwentyTwoAndAFractionOfOneGivesTheLast)
{
    // The raw numbers cover the generator's range up to 2147483647. Half of it is a fraction of
    // about 0.5, and 0.5 * 22 + 1 gives tip 12. The top value is a fraction of exactly 1, which
    // would give 23 and has to be held at 22.
    const struct {
        std::uint32_t raw;
        int tip;
    } cases[] = {{0, 1}, {1073741824, 12}, {2147483646, 22}, {2147483647, 22}};
    for (const auto& c : cases) {
        // The number is scripted before create(), because the tip is already chosen when create()
        // returns.
        GameRandom::getInstance()->script({c.raw});
        LoadingView* view = LoadingView::create();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getTipNumber(), c.tip) << c.raw;
        ASSERT_EQ(view->getTipSpr()->getChildrenCount(), 1);
        auto* picture = dynamic_cast<e2d::Sprite*>(view->getTipSpr()->getChildren().front());
        ASSERT_NE(picture, nullptr);
        // The texture cache returns the same object for a file it has already loaded, so equal
        // pointers mean the same picture.
        EXPECT_EQ(picture->getTexture(),
            director->getTextureCache()->addImage("loading_tip_" + std::to_string(c.tip) + ".png"));
    }
}

TEST_F(LoadingViewTest, EachGameTypeOpensItsOwnBattleAndAnUnknownOneOnlyStartsTheMusic)
{
    ModeScene snowball, airForce;
    LoadingView::setModeSceneMaker(1, snowball.maker());
    LoadingView::setModeSceneMaker(3, airForce.maker());
    struct Case {
        int type;
        ModeScene* mode;
    };
    // Type 7 has no maker registered here, so it shows what happens when the loader finds no
    // battle to open: it still ends in the opened state.
    for (const Case& c : {Case{1, &snowball}, Case{3, &airForce}, Case{7, nullptr}}) {
        // Silences what the previous case started, so that the check below is about this loader's
        // music.
        audio()->stopBackgroundMusic(false);
        LoadingView* view = openLoader(c.type);
        waitFrames(view);
        frames(15);
        EXPECT_EQ(view->getLoadState(), LoadingView::kLoadOpened) << c.type;
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << c.type;
        if (c.mode) {
            EXPECT_EQ(c.mode->made, 1) << c.type;
            EXPECT_EQ(director->getRunningScene(), c.mode->last) << c.type;
        } else {
            EXPECT_NE(dynamic_cast<LoadingView*>(director->getRunningScene()->getChildren().front()), nullptr)
                << "no scene opens";
        }
    }
    // One call for each of the two known types; the unknown type called neither maker.
    EXPECT_EQ(snowball.made + airForce.made, 2);
}

TEST_F(LoadingViewTest, TheOnlineBattleSendsItsSkillsOnceAndOpensItsFieldOnlyAtReadyStateEight)
{
    ModeScene field;
    LoadingView::setModeSceneMaker(2, field.maker());
    // The levels differ from one another, so a swapped argument would show in the recorded call:
    // the four skills 3 2 1 4, then mask 6 and its level 5.
    data()->setUserSkill1Level(3);
    data()->setUserSkill2Level(2);
    data()->setUserSkill3Level(1);
    data()->setUserSkill4Level(4);
    data()->setFaceMaskID(6);
    data()->setFaceMaskLevel(6, 5);
    LoadingView* view = openLoader(2);
    waitFrames(view);
    // The thirteen preload steps and one frame more, in which the skills are sent and the music
    // starts.
    frames(14);
    EXPECT_EQ(view->getLoadState(), LoadingView::kLoadOnlineStart);
    EXPECT_EQ(RecordingOnlineSenders::shared()->calls(), std::vector<std::string>{"sendUserSkillInfo 3 2 1 4 6 5"});
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying()) << "the battle music starts at once";
    frames(30);
    EXPECT_EQ(view->getLoadState(), LoadingView::kLoadAwaitingOpponent) << "waits for the opponent";
    EXPECT_EQ(field.made, 0);
    // The test plays the session's part here. Without this ready state the loader has stayed in
    // its wait for 30 frames.
    GameConfig::getInstance()->setGameReadyState(GameConfig::kOpponentLevels);
    frames(2);
    EXPECT_EQ(view->getLoadState(), LoadingView::kLoadFieldOpened);
    EXPECT_EQ(field.made, 1);
    frame();
    EXPECT_EQ(director->getRunningScene(), field.last);
    EXPECT_EQ(RecordingOnlineSenders::shared()->calls().size(), 1u) << "sent once";
}

TEST_F(LoadingViewTest, ALostConnectionFreezesTheLoaderWhereItStands)
{
    ModeScene field;
    LoadingView::setModeSceneMaker(2, field.maker());
    struct Case {
        const char* when;
        // Tells when the loader has reached the point at which the case cuts the connection.
        std::function<bool(LoadingView*)> reached;
    };
    const Case cases[] = {
        {"in the wait", [](LoadingView* v) { return v->getWaitTime() < 0.2f; }},
        {"mid-preload",
            [](LoadingView* v) {
                return v->getLoadState() == LoadingView::kLoadPreloading && v->getPreloadStep() == 6;
            }},
        {"in the handshake", [](LoadingView* v) { return v->getLoadState() == LoadingView::kLoadAwaitingOpponent; }},
    };
    for (const Case& c : cases) {
        // The previous case left the connection lost and the ready state at the opponent's levels;
        // both have to go back before a new loader can run.
        GameConfig::getInstance()->setGameLostConnectState(GameConfig::kConnected);
        GameConfig::getInstance()->setGameReadyState(GameConfig::kInLobby);
        LoadingView* view = openLoader(2);
        for (int n = 0; n < 100 && !c.reached(view); ++n)
            step();
        ASSERT_TRUE(c.reached(view)) << c.when;
        GameConfig::getInstance()->setGameLostConnectState(GameConfig::kConnectionLost);
        const int stepBefore = view->getPreloadStep();
        step();
        // This frame's step still ran; from here on nothing moves.
        const int state = view->getLoadState();
        const int preload = view->getPreloadStep();
        const float wait = view->getWaitTime();
        EXPECT_LE(preload - stepBefore, 1) << c.when;
        // The opponent's levels arrive after the loss. A loader that was still running would take
        // them as its sign to open the field, so made staying at 0 shows the loss wins.
        GameConfig::getInstance()->setGameReadyState(GameConfig::kOpponentLevels);
        frames(60);
        EXPECT_EQ(view->getLoadState(), state) << c.when;
        EXPECT_EQ(view->getPreloadStep(), preload) << c.when;
        EXPECT_FLOAT_EQ(view->getWaitTime(), wait) << c.when;
        EXPECT_EQ(field.made, 0) << c.when;
    }
}

// Stands for the online session's per-frame service. Scheduled before the loader exists, as the
// lobby's connect schedules the session, so its step runs before the loader's in every frame:
// it receives the opponent's levels (ready state 8) once the loader waits for them, and the
// room's leave or a dropped connection `dropAfter` frames later.
class SessionServiceStandIn : public e2d::Ref {
public:
    void service(float)
    {
        // The view is set only after openLoader() returns, so earlier ticks do nothing and are not
        // counted.
        if (!view)
            return;
        GameConfig* config = GameConfig::getInstance();
        // A negative levelsFrame means the levels have not been sent yet, which keeps this to a
        // single delivery.
        if (levelsFrame < 0 && view->getLoadState() == LoadingView::kLoadAwaitingOpponent) {
            config->setGameReadyState(GameConfig::kOpponentLevels);
            levelsFrame = frameNo;
        }
        // The test for equality makes the loss happen once. With dropAfter at 0 it comes in the
        // same call that delivered the levels.
        if (levelsFrame >= 0 && frameNo == levelsFrame + dropAfter) {
            if (byLeave)
                ScriptedOnlineSession::shared()->receiveRoomLeave();
            else
                ScriptedOnlineSession::shared()->dropConnection();
        }
        ++frameNo;
    }
    LoadingView* view = nullptr;
    int dropAfter = 0;
    bool byLeave = true;
    // A count of its own, separate from the fixture's: it runs from the first tick with a view,
    // whichever helper advances the frames.
    long frameNo = 0;
    long levelsFrame = -1;
};

// Whatever frame of the hand-over the loss lands on, the dialog ends up in the scene that is
// shown, and the field opens only if it came before the loss.
TEST_F(LoadingViewTest, ALossOnAnyFrameOfTheHandOverLeavesItsDialogOnTheSceneShown)
{
    ModeScene field;
    LoadingView::setModeSceneMaker(2, field.maker());
    const struct {
        const char* when;
        int dropAfter;
        bool byLeave;
        // The service runs ahead of the loader, so a loss one frame after the levels still comes
        // before the loader opens the field in that frame. Two frames after, the field is already
        // open.
        bool fieldOpens;
    } cases[] = {
        {"the leave with the levels", 0, true, false},
        {"the leave on the frame the loader would open the field", 1, true, false},
        {"the drop on the frame the loader would open the field", 1, false, false},
        {"the leave once the field has opened", 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        GameConfig::getInstance()->setGameLostConnectState(GameConfig::kConnected);
        GameConfig::getInstance()->setGameReadyState(GameConfig::kReadinessOpen);
        ScriptedOnlineSession::shared()->reset();
        ScriptedOnlineSession::shared()->connect();
        field.made = 0;
        e2d::RefPtr<SessionServiceStandIn> session(new SessionServiceStandIn);
        // A new Ref starts with a count of one and the RefPtr adds another; dropping the first
        // leaves the RefPtr as sole owner.
        session->release();
        session->dropAfter = c.dropAfter;
        session->byLeave = c.byLeave;
        // An interval of 0 means a call in each frame. This must stay ahead of openLoader(), since
        // the cases depend on the service running before the loader.
        director->getScheduler()->schedule(
            E2D_SCHEDULE_SELECTOR(SessionServiceStandIn::service), session.get(), 0.0f, false);
        session->view = openLoader(2);
        for (int n = 0; n < 100 && session->levelsFrame < 0; ++n)
            step();
        // Ten frames are more than the longest dropAfter of 2, so the loss and the scene change
        // have both happened before the checks.
        frames(10);
        // Taken off the scheduler before the RefPtr goes out of scope at the end of the case.
        director->getScheduler()->unschedule(E2D_SCHEDULE_SELECTOR(SessionServiceStandIn::service), session.get());

        EXPECT_EQ(GameConfig::getInstance()->getGameLostConnectState(), GameConfig::kConnectionLost);
        EXPECT_EQ(field.made, c.fieldOpens ? 1 : 0);
        e2d::Scene* shown = director->getRunningScene();
        // When no field opens, the scene shown is still the loader's own, which is its parent.
        EXPECT_EQ(shown, c.fieldOpens ? field.last : session->view->getParent());
        int dialogs = 0;
        for (e2d::Node* child : shown->getChildren())
            dialogs += dynamic_cast<LostConnectLayer*>(child) != nullptr;
        // Exactly one: 0 would mean the dialog went away with a replaced scene, 2 that the loss
        // was reported twice.
        EXPECT_EQ(dialogs, 1);
    }
    ScriptedOnlineSession::shared()->reset();
}

TEST_F(LoadingViewTest, EveryNameTheLoaderAsksForIsAFileOfThePack)
{
    namespace fs = std::filesystem;
    const fs::path pack = fs::path(E2D_BINARY_DIR) / "resources";
    std::vector<std::string> missing;
    // Chapters 1 to 4 and 9 take in the three hazard sets, with 9 as a chapter that falls back to
    // the water sheet.
    for (int chapter : {1, 2, 3, 4, 9})
        for (int mask = 0; mask <= 40; ++mask)
            for (int stepNo = 0; stepNo <= 12; ++stepNo)
                for (const Preload& p : LoadingView::stepPreloads(stepNo, chapter, mask))
                    if (!fs::is_regular_file(pack / p.name))
                        missing.push_back(p.name);
    for (const std::string& effect : LoadingView::battleEffects())
        if (!fs::is_regular_file(pack / effect))
            missing.push_back(effect);
    for (int tip = 1; tip <= LoadingView::kTipCount; ++tip)
        if (!fs::is_regular_file(pack / ("loading_tip_" + std::to_string(tip) + ".png")))
            missing.push_back("tip " + std::to_string(tip));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
    EXPECT_EQ(LoadingView::battleEffects().size(), 39u);
}

TEST_F(LoadingViewTest, TheHeadlessRunnersSheetsAreSheetsTheLoaderLoads)
{
    std::vector<std::string> loaderSheets;
    // Chapters 1, 3 and 4 bring in the water, ice and lava sheets, so together they cover the
    // hazard choices of step 4.
    for (int chapter : {1, 3, 4})
        for (int stepNo = 2; stepNo <= 9; ++stepNo)
            for (const Preload& p : LoadingView::stepPreloads(stepNo, chapter, 0))
                if (p.kind == Preload::Sheet)
                    loaderSheets.push_back(p.name);
    // Checked in one direction only: the loader may load sheets that the runner does without.
    for (const std::string& sheet : BattleRunner::preloadedSheets())
        EXPECT_NE(std::find(loaderSheets.begin(), loaderSheets.end(), sheet), loaderSheets.end()) << sheet;
    // Every chapter's hazard sheet: a headless battle of any chapter has its frames.
    for (const char* hazard : {"chapter_2_fall_ice_spr.plist", "lava_Injection_spr.plist"})
        EXPECT_NE(std::find(BattleRunner::preloadedSheets().begin(), BattleRunner::preloadedSheets().end(), hazard),
            BattleRunner::preloadedSheets().end())
            << hazard;
}

} // namespace
