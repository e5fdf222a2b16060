// Every screen a player can open, as the game opens it, and the dialogs the game carries that no
// screen opens, drawn offscreen by the real game over the pack in each window of the table: each
// kept as a PNG in the build's "contact-sheet" folder (a folder of its own for windows other than
// the design's) beside one sheet of them all. None may be nearly one colour; read back by OCR
// (tesseract with its Chinese data), none may show a file name and each captioned one must show
// its caption.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>

#include "../../ScreenChecks.h"
#include "../panels/PanelFixture.h"
#include "2d/SpriteFrame.h"
#include "DimCover.h"
#include "FieldCover.h"
#include "accounts/AddFriendViewController.h"
#include "accounts/LoginViewController.h"
#include "accounts/RegistrationViewController.h"
#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "harness/Pixels.h"
#include "linux/StoreSignInSheet.h"
#include "meta/BuySuccessSpr.h"
#include "meta/CheckPointInfoLayer.h"
#include "meta/MaskDetailedInfo.h"
#include "meta/NotEnoughSpr.h"
#include "meta/OptionLayer.h"
#include "meta/ShopItem.h"
#include "meta/ShopLayer.h"
#include "meta/SkillGetGuide.h"
#include "meta/Skill_Info_Spr.h"
#include "meta/TaskInfoItem.h"
#include "meta/TaskLayer.h"
#include "rapidjson/document.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "screens/BuyAutoSightLayer.h"
#include "screens/BuyMineLayer.h"
#include "screens/EndLessFaildLayer.h"
#include "screens/GameDeathAnimation.h"
#include "screens/HudLayer.h"
#include "screens/LoadingView.h"
#include "screens/PauseLayer.h"
#include "screens/PointWaringLayer.h"
#include "screens/ResultLayer.h"
#include "shell/AppServices.h"
#include "toolkit/LayoutWatch.h"
#include "toolkit/PresentedScreen.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/TouchReach.h"
#include "tutorials/GuideLayer_BG.h"
#include "tutorials/HelpLayer.h"
#include "versus/OnlineSession.h"

namespace {

// The windows the screens are drawn in, framed as the desktop shell frames them, as wide as the
// design space (1136 points): its own 16:9 first, whose sheet is the one kept in docs/screens/,
// then a 4:3 one (bars above and below) and a wide one (bars at the sides).
struct Window {
    const char* name;
    int width, height;
};
const Window kWindows[] = {{"16x9", 1136, 640}, {"4x3", 1136, 852}, {"21x9", 1136, 487}};
const std::filesystem::path kSheetFolder = std::filesystem::path(E2D_BINARY_DIR) / "contact-sheet";

struct Shot {
    std::string name;
    e2dtest::PixelBuffer pixels;
};

// The share of the picture taken by its most common colour (each channel in steps of 8).
double commonestColourShare(const e2dtest::PixelBuffer& p)
{
    std::vector<int> counts(1 << 15, 0);
    const uint8_t* data = p.data().data();
    for (size_t i = 0; i + 3 < p.data().size(); i += 4)
        ++counts[static_cast<size_t>((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3))];
    const int most = *std::max_element(counts.begin(), counts.end());
    return static_cast<double>(most) / static_cast<double>(p.width() * p.height());
}

// What tesseract reads on each picture in the language and output form asked for (empty where
// it cannot run). One reader per core, each given a list of pictures: a reader loads its model
// once (a quarter of a picture's time) and a reader per picture held all their models at once.
std::vector<std::string> readTexts(const std::vector<std::filesystem::path>& pngs, const std::string& how)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int usable = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    const size_t readers = std::clamp<size_t>(static_cast<size_t>(usable), 1, std::max<size_t>(pngs.size(), 1));
    std::vector<FILE*> pipes;
    std::vector<std::filesystem::path> lists;
    for (size_t r = 0; r < readers && r < pngs.size(); ++r) {
        lists.push_back(pngs[r].parent_path() / ("ocr-list-" + std::to_string(r) + ".txt"));
        std::ofstream list(lists.back(), std::ios::trunc);
        for (size_t k = r; k < pngs.size(); k += readers)
            list << pngs[k].string() << '\n';
        list.close();
        const std::string command =
            "OMP_THREAD_LIMIT=1 tesseract '" + lists.back().string() + "' stdout " + how + " 2>/dev/null";
        pipes.push_back(::popen(command.c_str(), "r"));
    }
    std::vector<std::string> texts(pngs.size());
    for (size_t r = 0; r < pipes.size(); ++r) {
        std::string text;
        if (pipes[r]) {
            std::array<char, 4096> chunk{};
            size_t got = 0;
            while ((got = std::fread(chunk.data(), 1, chunk.size(), pipes[r])) > 0)
                text.append(chunk.data(), got);
            ::pclose(pipes[r]);
        }
        std::filesystem::remove(lists[r]);
        // A list's pages come out in its order, a form feed between two (an empty page included).
        std::vector<std::string> pages(1);
        for (char c : text) {
            if (c == '\f') {
                pages.emplace_back();
            } else {
                pages.back() += c;
            }
        }
        const size_t expected = (pngs.size() - r + readers - 1) / readers;
        if (pipes[r] && pages.size() != expected) {
            ADD_FAILURE() << "tesseract read " << pages.size() << " pages of a list of " << expected;
            continue;
        }
        for (size_t k = r, page = 0; k < pngs.size() && page < pages.size(); k += readers, ++page)
            texts[k] = pages[page];
    }
    return texts;
}

bool tesseractRuns() { return std::system("tesseract --list-langs 2>/dev/null | grep -q chi_sim") == 0; }

class ContactSheetTest : public panelstest::PanelFixture, public ::testing::WithParamInterface<Window> {
protected:
    ContactSheetTest()
    {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
    }
    void SetUp() override
    {
        // The sheet reads each file with the game's own classes; what the game opens in turn
        // (a menu's pop-ups, the battle's panels) goes through the shared registry, which must
        // hold the game's class under each name the fixtures have stand-ins for: the real
        // classes go in first, and a fixture that registered its stand-ins before fails here.
        static const bool registered = [] {
            screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
            return true;
        }();
        (void)registered;
        PanelFixture::SetUp();
        scenebuilder::NodeLoaderLibrary* shared = scenebuilder::NodeLoaderLibrary::getInstance();
        for (const battlescreens::Route& r : battlescreens::kRoutes) {
            scenebuilder::NodeLoader* own = screenchecks::gameClasses()->getNodeLoader(r.className);
            scenebuilder::NodeLoader* opened = shared->getNodeLoader(r.className);
            ASSERT_TRUE(own && opened && typeid(*own) == typeid(*opened))
                << "the game opens " << r.className << " with a stand-in: a fixture registered it first";
        }
        for (const battlescreens::Route& r : battlescreens::kRoutes)
            std::filesystem::remove(folder.path() + "/" + r.file);
        e2d::FileUtils::getInstance()->purgeCachedEntries();
        OnlineSession::install(nullptr);
        // Past the opening guides, with the modes open, as a returning player.
        data()->setGameBeginGuideState(5);
        data()->setFirstTimePlayGame(2);
        data()->setRewardDayCount(31); // no login rewards left to offer over the menu
        store()->setIntegerForKey("userCheckPointState_231", 1);
        // The main tasks open at start-up, from the saved list of open ones.
        AppServices().initTaskBaseInfo();
    }

    // The screen's next frame as the display shows it in the window: opaque, whatever alpha the
    // blending left behind. The frames before it were drawn on the fixture's small target.
    void shoot(const std::string& name)
    {
        const e2dtest::PixelBuffer read = drawnInWindow(1.0f / 60, e2dtest::kBlack);
        std::vector<uint8_t> opaque = read.data();
        for (size_t i = 3; i < opaque.size(); i += 4)
            opaque[i] = 255;
        shots.push_back({name, e2dtest::PixelBuffer(width(), height(), std::move(opaque))});
    }
    static int width() { return GetParam().width; }
    static int height() { return GetParam().height; }
    std::filesystem::path sheetFolder() const
    {
        const std::string name = GetParam().name;
        return name == kWindows[0].name ? kSheetFolder : kSheetFolder / name;
    }
    // The main menu as the only screen, settled.
    // Drawing costs most of the test's time: one menu serves the screens opened over it in turn,
    // each taken off again as its buttons go back to the menu.
    MenuScene_1* menu()
    {
        if (_menu && runningRoot<MenuScene_1>() == _menu) {
            if (_popUp) {
                ZBButton::getInstance()->changeLayer(_popUp, _menu);
                _popUp->removeFromParentAndCleanup(true);
                _popUp = nullptr;
                if (_besidePopUp)
                    _besidePopUp->removeFromParentAndCleanup(true);
                _besidePopUp = nullptr;
                frame();
            }
            return _menu;
        }
        _popUp = nullptr;
        _menu = screenchecks::openMainMenu();
        frames(25);
        return _menu;
    }
    // The next screen opens on a menu of its own (this one's pop-up went its own way).
    void leaveMenu()
    {
        _menu = nullptr;
        _popUp = nullptr;
    }
    // A screen the menu opens over itself, settled; null when it cannot be opened.
    e2d::Node* overMenu(const char* file)
    {
        MenuScene_1* under = menu();
        e2d::Node* screen = under ? screenchecks::openWithGameClasses(file) : nullptr;
        return screen ? overMenu(under, screen) : nullptr;
    }
    e2d::Node* overMenu(MenuScene_1* under, e2d::Node* screen)
    {
        ZBButton::getInstance()->changeLayer(under, screen);
        under->addChild(screen);
        _popUp = screen;
        frames(25);
        return screen;
    }
    // A screen as the screen flow has the game open it: over the place beneath it, which is opened
    // first in turn (the menu and the battle as above), at the place's middle where the flow
    // centres it; settled. Null when it cannot be opened.
    e2d::Node* asTheGameOpens(const char* file, int settle)
    {
        const screenflow::Step* step = screenflow::firstOpening(file);
        if (!step) {
            ADD_FAILURE() << file << " is in no step of the screen flow";
            return nullptr;
        }
        if (std::strcmp(step->over, screenflow::kBattleHud) == 0) {
            GameScene* battle = battleForPanel();
            return battle ? (_panel = overBattle(battle, file, settle)) : nullptr;
        }
        const bool overTheMenu = std::strcmp(step->over, screenflow::kMainMenu) == 0;
        MenuScene_1* menuBeneath = overTheMenu ? menu() : nullptr;
        e2d::Node* under = overTheMenu ? menuBeneath : asTheGameOpens(step->over, 0);
        e2d::Node* screen = under ? screenchecks::openWithGameClasses(file) : nullptr;
        if (!screen)
            return nullptr;
        if (step->placed == screenflow::Placed::kCentred)
            screen->setPosition(e2d::Vec2(under->getContentSize() * 0.5f));
        if (menuBeneath)
            return overMenu(menuBeneath, screen);
        ZBButton::getInstance()->changeLayer(under, screen);
        under->addChild(screen);
        frames(std::max(settle, 25));
        return screen;
    }
    // A pop-up a battle opens over itself, opened as the game opens it, settled after its opening
    // frames; its dim then covers every control of the HUD. Null when the game opened no such
    // pop-up.
    e2d::Node* overBattle(GameScene* battle, const char* file, int settle)
    {
        e2d::Node* panel = openedByTheGame(battle, file);
        if (!panel) {
            ADD_FAILURE() << "the battle opened no " << file;
            return nullptr;
        }
        frames(settle);
        for (const std::string& bright : dimcover::hudOverDim(director->getRunningScene(), battle->getHud(), panel))
            ADD_FAILURE() << "over the dim of " << file << ", the HUD draws " << bright;
        return panel;
    }
    // The pop-up of the file the game's own opener puts over the battle: the pause button's, the
    // battle's state that ends it, the win's and the run's end's panel, the demonstration
    // host's start. Null when none opened.
    e2d::Node* openedByTheGame(GameScene* battle, const char* file)
    {
        struct Opener {
            const char* file;
            std::function<void(GameScene*, HudLayer*)> open;
            std::function<bool(e2d::Node*)> is;
        };
        // Where the game's opener books the battle's end in the save (the win's progress and gold,
        // the run's gold), the pop-up is put where that opener puts it, its figures left unset, so
        // that the screens after it show the returning player's save.
        static const Opener openers[] = {
            {"pause.sbi", [](GameScene*, HudLayer* hud) { hud->closeGame(); }, isA<PauseLayer>},
            {"result.sbi", [](GameScene* b, HudLayer*) { b->openWinPanel(); }, isA<ResultLayer>},
            {"GameFailMaskLayer.sbi", [](GameScene* b, HudLayer*) { b->setGameState(GameScene::kStateLost); },
                isA<GameDeathAnimation>},
            {"EndLessFaildLayer.sbi", [](GameScene* b, HudLayer*) { b->openEndlessResult({}); },
                isA<EndLessFaildLayer>},
            // Over any level, where the battle's start opens it over those it demonstrates: the
            // picture pages of levels it shows no demonstration at are its rows all the same.
            {"GuideLayer_BG_1.sbi", [](GameScene* b, HudLayer*) { b->openDemonstration(); }, isA<GuideLayer_BG>},
        };
        auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
        const auto opener = std::find_if(
            std::begin(openers), std::end(openers), [file](const Opener& o) { return std::strcmp(o.file, file) == 0; });
        if (!hud || opener == std::end(openers))
            return nullptr;
        const std::set<e2d::Node*> before(battle->getChildren().begin(), battle->getChildren().end());
        opener->open(battle, hud);
        frame();
        for (e2d::Node* child : battle->getChildren())
            if (!before.count(child) && opener->is(child))
                return child;
        return nullptr;
    }
    template <class Screen> static bool isA(e2d::Node* node) { return dynamic_cast<Screen*>(node) != nullptr; }
    // The battle the last panel opened over, while it still runs, the panel taken off as its
    // buttons close it (a paused battle resumed); else a new one.
    GameScene* battleForPanel()
    {
        if (_battle && runningRoot<GameScene>() == _battle) {
            if (_panel) {
                auto* hud = dynamic_cast<HudLayer*>(_battle->getHud());
                if (hud && _battle->getGameState() == GameScene::kStatePaused)
                    hud->resumeBattleFrom(_panel);
                else
                    ZBButton::getInstance()->changeLayer(_panel, _battle->getHud());
                _panel->removeFromParentAndCleanup(true);
            }
            _panel = nullptr;
            frame();
            return _battle;
        }
        _battle = runningBattle();
        return _battle;
    }
    GameScene* runningBattle() { return runningBattle(battlescreens::level(1, 2, 1, 120), 0); }
    // The level's battle, in the loading screen's game type, run up to its running state.
    GameScene* runningBattle(CheckPointDTO* level, int gameType)
    {
        // Held over the menu's frames, which drain the pool it came from.
        const e2d::RefPtr<CheckPointDTO> chosen(level);
        // Off the last battle first: its scene goes only when the next one runs.
        _battle = nullptr;
        _panel = nullptr;
        menu();
        leaveMenu();
        GameConfig::getInstance()->setChoosedDto(level);
        e2d::Scene* loading = LoadingView::scene();
        if (auto* view = nodes::firstChildOf<LoadingView>(loading))
            view->setGameType(gameType);
        director->replaceScene(loading);
        GameScene* battle = nullptr;
        for (int n = 0; n < 200 && !(battle = runningRoot<GameScene>()); ++n)
            frame();
        if (!battle)
            return nullptr;
        for (int n = 0; n < 600 && battle->getGameState() != GameScene::kStateRunning; ++n) {
            BattleRunner::endStartScreen(battle);
            frame();
        }
        battle->isAutoFire = true;
        frames(120);
        return battle;
    }

    // The rows in the task screen's list.
    static std::vector<e2d::Node*> listedTaskRows(e2d::Node* node)
    {
        std::vector<e2d::Node*> rows;
        for (e2d::Node* child : node->getChildren()) {
            if (dynamic_cast<TaskInfoItem*>(child))
                rows.push_back(child);
            else
                for (e2d::Node* row : listedTaskRows(child))
                    rows.push_back(row);
        }
        return rows;
    }

    // The level map on the chapter's page, with levels 1 to 3 won at one, two and three
    // difficulties, the campaign open up to chapter 4.
    bool chapterMap(int chapter)
    {
        store()->setIntegerForKey("userchapter", 4);
        store()->setIntegerForKey("usercheckpoint", 8);
        store()->setIntegerForKey("userchapterbgcount", chapter);
        for (int lvl = 1; lvl <= 3; ++lvl)
            for (int d = 1; d <= lvl; ++d)
                setLevelState(chapter * 100 + lvl * 10 + d, 1);
        leaveMenu();
        const bool shown = screenchecks::openLevelMap() != nullptr;
        frames(40);
        return shown;
    }
    // A screen file's root read over a settled level map, not shown yet; null when either fails.
    template <class Screen> Screen* readOverLevelMap(const char* file)
    {
        leaveMenu();
        if (!screenchecks::openLevelMap())
            return nullptr;
        frames(40);
        return dynamic_cast<Screen*>(screenchecks::openWithGameClasses(file));
    }
    // The level pop-up of 1-1 with every difficulty open, its tab of the difficulty (1 easy,
    // 2 normal, 3 hard) chosen by a tap.
    bool levelPopUpChoosing(int difficulty)
    {
        for (int lvl = 1; lvl <= 8; ++lvl)
            for (int d = 1; d <= 2; ++d)
                setLevelState(100 + lvl * 10 + d, 1);
        store()->setIntegerForKey("userchapterbgcount", 1);
        auto* popUp = readOverLevelMap<CheckPointInfoLayer>("point.sbi");
        if (!popUp)
            return false;
        director->getRunningScene()->addChild(popUp, 10);
        popUp->initChapterInfo(1, 1, 1);
        ZBButton::getInstance()->changeLayer(nullptr, popUp);
        frames(20);
        e2d::Sprite* tab = difficulty == 1 ? popUp->easy_spr : difficulty == 2 ? popUp->normal_spr : popUp->hard_spr;
        tap(tab);
        frames(20);
        return true;
    }

    std::vector<Shot> shots;
    e2d::RefPtr<CheckPointDTO> _chosen;
    GameScene* _battle = nullptr;
    e2d::Node* _panel = nullptr;
    MenuScene_1* _menu = nullptr;
    e2d::Node* _popUp = nullptr;
    // A pop-up the game puts beside the one over the menu, taken off with it.
    e2d::RefPtr<e2d::Node> _besidePopUp;
};

// How a player meets an entry of the table.
enum class Reach {
    kPlayer,   // a screen the game opens on a player's way
    kNoScreen, // a dialog the game carries that no screen opens: drawn so that its looks are kept
};

// Every entry: its name, the caption it must show (read back in Chinese; none where OCR does not
// read its stylised words reliably), how the test opens it, and whether a player can reach it.
struct ScreenCase {
    std::string name;
    const char* caption;
    std::function<bool()> open;
    Reach reach = Reach::kPlayer;

    // How a failure names it.
    std::string what() const
    {
        return reach == Reach::kPlayer ? std::string("the screen ") + name
                                       : std::string("the dialog ") + name + " (no screen opens it)";
    }
};

TEST_P(ContactSheetTest, EveryScreenShowsItsOwnWordsAndNoFileName)
{
    // A screen the game opens, as the screen flow has it: over the menu, a screen of it or a battle.
    auto flow = [this](const char* file, int settle = 40) {
        return [this, file, settle] { return asTheGameOpens(file, settle) != nullptr; };
    };
    // The win panel of a battle on the difficulty (1 easy, 2 normal, 3 hard).
    auto winPanel = [this](int difficulty) {
        return [this, difficulty] {
            GameScene* battle = battleForPanel();
            if (!battle)
                return false;
            _chosen = battlescreens::level(1, 2, difficulty, 120);
            GameConfig::getInstance()->setChoosedDto(_chosen.get());
            return (_panel = this->overBattle(battle, "result.sbi", 400)) != nullptr;
        };
    };
    // An option panel's button, as its tap runs it.
    auto fromOptions = [this](void (OptionLayer::*press)()) {
        return [this, press] {
            auto* options = dynamic_cast<OptionLayer*>(this->overMenu("option.sbi"));
            if (!options)
                return false;
            (options->*press)();
            leaveMenu();
            frames(40);
            return true;
        };
    };
    // A pop-up whose opener puts it in the middle of the screen.
    auto centredOverMenu = [this](const char* file) {
        return [this, file] {
            MenuScene_1* under = menu();
            e2d::Node* shown = under ? screenchecks::openWithGameClasses(file) : nullptr;
            if (!shown)
                return false;
            shown->setPosition(e2d::Vec2(568, 320));
            return this->overMenu(under, shown) != nullptr;
        };
    };
    // An account screen in front of the menu, the one before it taken away.
    auto presented = [this](std::function<PresentedScreen*()> make) {
        return [this, make] {
            PresentedScreen::dismissAll();
            if (!menu())
                return false;
            PresentedScreen* screen = make();
            if (!screen)
                return false;
            screen->present();
            leaveMenu();
            frames(5);
            return true;
        };
    };
    // A help page with its demonstration under way, as the page arrows turn to it.
    auto helpPage = [this](int page) {
        return [this, page] {
            MenuScene_1* under = menu();
            auto* help =
                under ? dynamic_cast<HelpLayer*>(screenchecks::openWithGameClasses("HelpLayer_new.sbi")) : nullptr;
            if (!help)
                return false;
            this->overMenu(under, help);
            leaveMenu();
            for (int k = 1; k < page; ++k) {
                help->changeHelpInfo(1);
                frames(30);
            }
            frames(40);
            return true;
        };
    };
    // A shop page, as its tab shows it.
    auto shopPage = [this](int page) {
        return [this, page] {
            auto* shop = dynamic_cast<ShopLayer*>(this->overMenu("shop_new.sbi"));
            if (!shop)
                return false;
            shop->setShopPage(page);
            shop->initCommodityList();
            frames(10);
            return true;
        };
    };
    // The task screen lists the open main tasks, each row on the screen.
    auto tasks = [this] {
        auto* shown = dynamic_cast<TaskLayer*>(this->overMenu("task_new.sbi"));
        if (!shown)
            return false;
        int rows = 0;
        for (e2d::Node* row : listedTaskRows(shown)) {
            ++rows;
            const e2d::Vec2 at = row->convertToWorldSpace(e2d::Vec2(row->getContentSize() * 0.5f));
            EXPECT_TRUE(e2d::Rect(0, 0, 1136, 640).containsPoint(at)) << "a task row lies off the screen";
        }
        EXPECT_GE(rows, 1) << "the task screen lists no task";
        return true;
    };
    std::vector<ScreenCase> screens = {
        {"comic", "怪物",
            [this] {
                AppServices services;
                director->replaceScene(services.createOpeningComicScene());
                frames(60);
                return true;
            }},
        {"loading", nullptr,
            [this] {
                AppServices services;
                director->replaceScene(services.createLogoScene());
                frames(20);
                return true;
            }},
        {"menu", nullptr, [this] { return menu() != nullptr; }},
        {"level-map", nullptr,
            [this] {
                const bool shown = screenchecks::openLevelMap() != nullptr;
                frames(40);
                return shown;
            }},
        {"level-pop-up", nullptr,
            [this] {
                if (!screenchecks::openLevelMap())
                    return false;
                frames(40);
                e2d::Node* popUp = screenchecks::openWithGameClasses("point.sbi");
                if (!popUp)
                    return false;
                director->getRunningScene()->addChild(popUp, 10);
                frames(40);
                return true;
            }},
        {"chapter-2-map", nullptr, [this] { return chapterMap(2); }},
        {"chapter-3-map", nullptr, [this] { return chapterMap(3); }},
        {"chapter-4-map", nullptr, [this] { return chapterMap(4); }},
        {"level-pop-up-easy", nullptr, [this] { return levelPopUpChoosing(1); }},
        {"level-pop-up-normal", nullptr, [this] { return levelPopUpChoosing(2); }},
        {"level-pop-up-hard", nullptr, [this] { return levelPopUpChoosing(3); }},
        // The advice before 2-8 hard with the fly-shot short of its level (OCR reads its name's first
        // character only; the pack's words test holds the name).
        {"level-advice", "把射",
            [this] {
                auto* advice = readOverLevelMap<PointWaringLayer>("point_pay_attention.sbi");
                if (!advice)
                    return false;
                advice->setBoxID(38);
                director->getRunningScene()->addChild(advice, 12);
                frames(40);
                return true;
            }},
        {"battle", nullptr, [this] { return runningBattle() != nullptr; }},
        // The chapter 2 boss's ship sailing in at the right edge, clear of the HUD's buttons.
        {"boss-2-8", nullptr,
            [this] {
                // A strong player's HUD: every skill, auto-fire and fury open; the later screens
                // show the returning player's save again.
                auto strong = [](bool on) {
                    data()->setAutofireUnlockGuideState(on ? 2 : 1);
                    data()->setCannonFurySkillState(on ? 2 : 1);
                    data()->setUserSkill2Level(on ? 3 : 0);
                    data()->setUserSkill3Level(on ? 3 : 0);
                    data()->setUserSkill4Level(on ? 3 : 0);
                };
                strong(true);
                GameScene* battle = runningBattle(battlescreens::level(2, 8, 1, 800), 0);
                strong(false);
                auto* hud = battle ? dynamic_cast<HudLayer*>(battle->getHud()) : nullptr;
                if (!hud)
                    return false;
                battle->addBOSS(1, 993);
                // As the first monster at the warning point offers it.
                hud->powerUpBtn->setVisible(true);
                frames(90);
                return true;
            }},
        // A battle with a face mask worn: its skill's button beside the weapons' in the row.
        {"battle-with-mask", nullptr,
            [this] {
                data()->setUserSkill2Level(3);
                data()->setFaceMaskState(16, UserData::kMaskSeen);
                data()->setFaceMaskID(16);
                GameScene* battle = runningBattle(battlescreens::level(1, 3, 1, 120), 0);
                data()->setFaceMaskID(0);
                data()->setUserSkill2Level(0);
                _battle = nullptr;
                return battle != nullptr;
            }},
        {"pause", "瞄准线", flow("pause.sbi")},
        // The pause button pressed while the opening guide runs: its prompt, by the button in
        // the corner, shows whole (the HUD's test measures it; OCR does not read it over the
        // clouds).
        {"pause-during-guide", nullptr,
            [this] {
                GameScene* battle = battleForPanel();
                auto* hud = battle ? dynamic_cast<HudLayer*>(battle->getHud()) : nullptr;
                if (!hud)
                    return false;
                data()->setGameBeginGuideState(2);
                hud->closeGame();
                data()->setGameBeginGuideState(5);
                frames(10);
                return true;
            }},
        // The win panel's words come in after its award's rays; its ribbon shows the stars the
        // difficulty earns, one to three gold, the rest grey.
        {"win-easy", "关卡奖励", winPanel(1)},
        {"win-normal", "关卡奖励", winPanel(2)},
        {"win-hard", "关卡奖励", winPanel(3)},
        // The defeat panel's words and gold figures come in with its frame, after 3 s (its
        // ribbon's word the panels' test reads: OCR does not, over this picture).
        {"defeat", nullptr, flow("GameFailMaskLayer.sbi", 260)},
        // A snowball run's end: its result panel over the run's HUD.
        {"endless-result", "钻石",
            [this] {
                GameScene* battle = runningBattle(battlescreens::level(8, 9, 8, 3000), 1);
                _battle = battle;
                return battle && (_panel = this->overBattle(battle, "EndLessFaildLayer.sbi", 40)) != nullptr;
            }},
        // An air-force run whose strong cannon downed its planes over the sea: its result says
        // where the coins went.
        {"air-force", nullptr,
            [this] { return (_battle = runningBattle(battlescreens::level(8, 9, 8, 3000), 3)) != nullptr; }},
        {"air-force-result", "沙滩",
            [this] {
                GameScene* battle = _battle;
                if (!battle)
                    return false;
                battle->sunkMoneyCount = 12;
                return (_panel = this->overBattle(battle, "EndLessFaildLayer.sbi", 40)) != nullptr;
            }},
        {"shop", "商店", flow("shop_new.sbi")},
        {"shop-strength", "商店", shopPage(2)},
        {"shop-masks", "小鸡面", shopPage(3)},
        // A face mask touched in the shop: the question names its price and the mask.
        {"mask-purchase", "购买",
            [&shopPage, this] {
                if (!shopPage(3)())
                    return false;
                std::vector<e2d::Node*> shown;
                dimcover::drawOrder(dynamic_cast<ShopLayer*>(this->_popUp), shown);
                ShopItem* first = nullptr;
                for (e2d::Node* node : shown) {
                    auto* cell = dynamic_cast<ShopItem*>(node);
                    if (!first && cell && cell->getItemDTO() && cell->getItemDTO()->getCommodityNum() == 5)
                        first = cell;
                }
                if (!first)
                    return false;
                const e2d::Vec2 at = screens::worldBox(first).origin + screens::worldBox(first).size * 0.5f;
                touch(true, at.x, at.y);
                touch(false, at.x, at.y);
                frames(10);
                return true;
            }},
        {"shop-auto-aim", "商店", shopPage(4)},
        {"upgrades", "未解锁", flow("menu.sbi")},
        {"skill-information", nullptr, flow("Skill_Info_1.sbi")},
        // Short of gold for an upgrade: over the upgrades, where the game opens it, the prompt's
        // buttons say they lead to the shop and, past 2-3, to the endless modes (the pack's word
        // check holds them: OCR does not read them).
        {"not-enough-gold", nullptr,
            [this] {
                e2d::Node* upgrades = this->overMenu("menu.sbi");
                auto* prompt = upgrades
                    ? dynamic_cast<NotEnoughSpr*>(screenchecks::openWithGameClasses("not_enough.sbi"))
                    : nullptr;
                if (!prompt)
                    return false;
                prompt->setBoxID(NotEnoughSpr::kUpgradeGold);
                prompt->setPosition(upgrades->getContentSize() * 0.5f);
                upgrades->addChild(prompt, 20);
                frames(25);
                return true;
            }},
        // Bought in the shop: the pop-up centred over the shop, beside it on the menu as the game
        // puts it, which it dims (OCR does not read its small title).
        {"bought", nullptr,
            [this] {
                e2d::Node* shop = this->overMenu("shop_new.sbi");
                auto* toast = shop ? dynamic_cast<BuySuccessSpr*>(screenchecks::openWithGameClasses("BuySuccess_1.sbi"))
                                   : nullptr;
                if (!toast)
                    return false;
                toast->setBoxID(BuySuccessSpr::kGold);
                toast->setBoxCount(100000);
                toast->setPosition(e2d::Vec2(568, 320));
                shop->getParent()->addChild(toast, shop->getLocalZOrder() + 1300);
                _besidePopUp = toast;
                // Past its growth and its dim's coming in, before its fade-out.
                frames(24);
                return true;
            }},
        {"tasks", "完成第", tasks},
        {"masks", nullptr, flow("mask.sbi")},
        {"mask-detail", "星级", flow("mask_single.sbi")},
        {"options", "恢复购买", flow("option.sbi")},
        {"help", nullptr, fromOptions(&OptionLayer::openHelpLayerSelector)},
        {"help-2", nullptr, helpPage(2)},
        {"help-3", nullptr, helpPage(3)},
        {"help-4", nullptr, helpPage(4)},
        {"about", "守住防线", fromOptions(&OptionLayer::openaboutUsLayerSelector)},
        {"start-over", "清除进度", fromOptions(&OptionLayer::openResetConfirmSelector)},
        {"login-rewards", nullptr, flow("login_reward.sbi")},
        {"endless-menu", "球模式", flow("endless_menu.sbi")},
        {"endless-snowball", nullptr, flow("endless_point.sbi")},
        {"endless-air-force", "沙滩", flow("endless_point_2.sbi")},
        {"endless-mask-choice", "选择", [this] { return this->overMenu("endless_mask_choose.sbi") != nullptr; },
            Reach::kNoScreen},
        {"lobby", "邀请对战", flow("pvp_menu.sbi")},
        {"friend-invite", nullptr, flow("PVP_send.sbi")},
        // The online battle's readiness screen with four masks owned and the worn one chosen: its
        // cell tinted as the chosen one, the others and the empty slots beside it.
        {"readiness", nullptr,
            [this] {
                const int owned[] = {1, 5, 9, 16};
                std::map<int, int> before;
                for (int id : owned) {
                    before[id] = data()->getFaceMaskState(id);
                    data()->setFaceMaskState(id, UserData::kMaskSeen);
                }
                const int worn = data()->getFaceMaskID();
                data()->setFaceMaskID(5);
                const bool shown = asTheGameOpens("pvp2_menu.sbi", 40) != nullptr;
                for (const auto& [id, state] : before)
                    data()->setFaceMaskState(id, state);
                data()->setFaceMaskID(worn);
                return shown;
            }},
        // The phone-number sign-in and registration: the lobby signs in through the store sheet.
        {"sign-in", nullptr, centredOverMenu("user_login.sbi"), Reach::kNoScreen},
        {"registration", nullptr, centredOverMenu("user_register.sbi"), Reach::kNoScreen},
        {"store-sign-in", "商店平台账号登录",
            [this] {
                if (!menu())
                    return false;
                StoreSignInSheet* sheet = StoreSignInSheet::create();
                if (!sheet)
                    return false;
                director->getRunningScene()->addChild(sheet, StoreSignInSheet::kZOrder);
                leaveMenu();
                frames(5);
                return true;
            }},
        // The account centre's own screens, presented in front of the menu as their cells present them.
        {"account-sign-in", nullptr, presented([] { return LoginViewController::create(); })},
        {"account-registration", nullptr, presented([] { return RegistrationViewController::create(); })},
        {"account-add-friend", nullptr, presented([] { return AddFriendViewController::create(); })},
    };

    // Every still picture the host shows before a level, opened over a battle under the level
    // key that shows it; each read for words of its caption (none where OCR misses its line over
    // the picture: the pictures' test holds their captions).
    const std::map<int, const char*> pageWords = {{112, nullptr}, {122, "冲锋的怪物"}, {131, "飞行怪"},
        {212, "船会把怪物送上岸"}, {271, "投下炸弹"}, {311, nullptr}, {331, "加速"}, {371, "俯冲"}, {411, "地上的火"},
        {412, "火山"}, {451, "巫师会给怪物"}};
    for (const int key : GuideLayer_BG::pictureKeys()) {
        const auto word = pageWords.find(key);
        screens.push_back(
            {"picture-page-" + std::to_string(key), word == pageWords.end() ? nullptr : word->second, [this, key] {
                 GameScene* battle = battleForPanel();
                 if (!battle)
                     return false;
                 _chosen = battlescreens::level(key / 100, key / 10 % 10, key % 10, 120);
                 GameConfig::getInstance()->setChoosedDto(_chosen.get());
                 return (_panel = this->overBattle(battle, "GuideLayer_BG_1.sbi", 90)) != nullptr;
             }});
    }

    int fields = 0;
    for (const ScreenCase& screen : screens) {
        PresentedScreen::dismissAll();
        ASSERT_TRUE(screen.open()) << screen.what() << " does not open";
        shoot(screen.name);
        std::vector<e2d::Node*> order;
        dimcover::drawOrder(director->getRunningScene(), order);
        for (const std::string& bare : fieldcover::fieldsWithoutPicture(order))
            ADD_FAILURE() << screen.what() << ": " << bare;
        for (const std::string& unread :
            fieldcover::fieldWordsUnread(order, shots.back().pixels, *director->getOpenGLView()))
            ADD_FAILURE() << screen.what() << ": " << unread;
        fields += static_cast<int>(fieldcover::fieldsIn(order).size());
    }
    PresentedScreen::dismissAll();
    // Sign-in and registration (two each), the friend invite, the store's sign-in sheet (three)
    // and the account centre's sign-in, registration and friend search.
    EXPECT_GE(fields, 11) << "the text fields the sheet opens";

    // Every screen kept, and one sheet of them all at half size, four to a row.
    const std::filesystem::path out = sheetFolder();
    std::filesystem::create_directories(out);
    const int columns = 4, rows = static_cast<int>((shots.size() + columns - 1) / columns);
    const int cellW = width() / 2, cellH = height() / 2;
    std::vector<uint8_t> sheet(static_cast<size_t>(columns * cellW * rows * cellH) * 4, 255);
    for (size_t k = 0; k < shots.size(); ++k) {
        ASSERT_TRUE(shots[k].pixels.writePng((out / (shots[k].name + ".png")).string()));
        const int ox = static_cast<int>(k % columns) * cellW;
        // The buffer's rows run bottom up: the first shot's row is the top one.
        const int oy = (rows - 1 - static_cast<int>(k / columns)) * cellH;
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) {
                const e2dtest::RGBA p = shots[k].pixels.at(x * 2, y * 2);
                uint8_t* px = &sheet[(static_cast<size_t>(oy + y) * static_cast<size_t>(columns * cellW) +
                                         static_cast<size_t>(ox + x)) *
                    4];
                px[0] = p.r;
                px[1] = p.g;
                px[2] = p.b;
                px[3] = 255;
            }
    }
    EXPECT_TRUE(
        e2dtest::PixelBuffer(columns * cellW, rows * cellH, sheet).writePng((out / "contact-sheet.png").string()));

    for (size_t k = 0; k < shots.size(); ++k)
        EXPECT_LT(commonestColourShare(shots[k].pixels), 0.9) << screens[k].what() << " is nearly one colour";
    // Reading costs about a CPU second a screen: the words are read in the design window only,
    // where every other window shows the same screens scaled.
    if (GetParam().name != std::string(kWindows[0].name))
        return;
    ASSERT_TRUE(tesseractRuns()) << "tesseract-ocr and tesseract-ocr-chi-sim are needed (scripts/setup.sh)";
    std::vector<std::filesystem::path> files;
    for (const Shot& shot : shots)
        files.push_back(out / (shot.name + ".png"));
    // One reading of each: Chinese for the caption, whose model also reads Latin file names.
    const std::vector<std::string> texts = readTexts(files, "-l chi_sim --psm 11");
    for (size_t k = 0; k < shots.size(); ++k) {
        std::string text = texts[k];
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* fileWord : {".png", ".jpg", ".jpeg", ".sbi", ".plist", "png", "jpg", "plist"})
            EXPECT_EQ(text.find(fileWord), std::string::npos) << screens[k].what() << " shows a file name:\n" << text;
        if (!screens[k].caption)
            continue;
        // Tesseract spaces Chinese characters apart.
        text.erase(
            std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
        EXPECT_NE(text.find(screens[k].caption), std::string::npos)
            << screens[k].what() << " does not read " << screens[k].caption << ":\n"
            << texts[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ContactSheetTest, ::testing::ValuesIn(kWindows),
    [](const ::testing::TestParamInfo<Window>& window) { return std::string("w") + window.param.name; });

// The pop-ups a battle opens that the sheet does not show, each opened by the game over a running
// battle of 1-1 as a player meets it: its dim covers every control of the HUD.
class BattlePopUpTest : public ContactSheetTest {
protected:
    // The newest child of the battle of the screen's class, else null.
    template <class Screen> Screen* opened(GameScene* battle)
    {
        const auto& children = battle->getChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (auto* screen = dynamic_cast<Screen*>(*child))
                return screen;
        return nullptr;
    }
    void expectHudDimmed(const char* what, GameScene* battle, e2d::Node* popUp)
    {
        ASSERT_NE(popUp, nullptr) << what << " does not open";
        frames(40);
        for (const std::string& bright : dimcover::hudOverDim(director->getRunningScene(), battle->getHud(), popUp))
            ADD_FAILURE() << "over the dim of " << what << ", the HUD draws " << bright;
    }
    // The pop-up closed as its buttons close it, the battle running again.
    void close(GameScene* battle, HudLayer* hud, e2d::Node* popUp)
    {
        if (battle->getGameState() == GameScene::kStatePaused)
            hud->resumeBattleFrom(popUp);
        else
            ZBButton::getInstance()->changeLayer(popUp, hud);
        popUp->removeFromParentAndCleanup(true);
        battle->setGameState(GameScene::kStateRunning);
        frame();
    }
};

TEST_P(BattlePopUpTest, EveryDimTheBattleOpensCoversTheHud)
{
    // The frontier at 1-1, whose first win awards the ice shot.
    data()->setUserChapter(1);
    data()->setUserCheckPoint(1);
    data()->setUserDifficulty(1);
    const e2d::RefPtr<CheckPointDTO> level(battlescreens::level(1, 1, 1, 120));
    GameScene* battle = runningBattle(level.get(), 0);
    auto* hud = battle ? dynamic_cast<HudLayer*>(battle->getHud()) : nullptr;
    ASSERT_NE(hud, nullptr);

    hud->showBuyAutoSightLayerSelector();
    auto* purchase = opened<BuyAutoSightLayer>(battle);
    expectHudDimmed("the auto-aim purchase", battle, purchase);
    close(battle, hud, purchase);

    hud->showShopLayerSelector();
    auto* shop = opened<ShopLayer>(battle);
    expectHudDimmed("the shop", battle, shop);
    close(battle, hud, shop);

    // Before a start, once mines are unlocked.
    data()->setMineUnlockGuideState(2);
    battle->setGameState(GameScene::kStateMineOfferCheck);
    frame();
    auto* offer = opened<BuyMineLayer>(battle);
    expectHudDimmed("the mine offer", battle, offer);
    close(battle, hud, offer);

    // The start of 1-3 that unlocks the mines.
    const e2d::RefPtr<CheckPointDTO> mines(battlescreens::level(1, 3, 1, 120));
    GameConfig::getInstance()->setChoosedDto(mines.get());
    data()->setMineUnlockGuideState(1);
    battle->setGameState(GameScene::kStateGuideStart);
    frame();
    auto* unlock = opened<SkillGetGuide>(battle);
    expectHudDimmed("the mine unlock", battle, unlock);
    close(battle, hud, unlock);

    // The won frontier: the new skill's gift box drops in over the battle's dim, and its tap
    // opens the skill's presentation.
    GameConfig::getInstance()->setChoosedDto(level.get());
    battle->setGameState(GameScene::kStateSkillAwardCheck);
    for (int n = 0; n < 240 && battle->getGameState() != GameScene::kStateSkillBoxArrived; ++n)
        frame();
    ASSERT_EQ(battle->getGameState(), GameScene::kStateSkillBoxArrived);
    expectHudDimmed("the new skill's gift box", battle, battle->getDimOverlay());
    const e2d::Vec2 box(568, 320);
    touch(true, box.x, box.y);
    touch(false, box.x, box.y);
    frames(30);
    expectHudDimmed("the new skill's presentation", battle, opened<SkillGetGuide>(battle));
}

INSTANTIATE_TEST_SUITE_P(DesignWindow, BattlePopUpTest, ::testing::Values(kWindows[0]),
    [](const ::testing::TestParamInfo<Window>& window) { return std::string("w") + window.param.name; });

// Every screen of the screen flow the game opens over the menu or a battle, opened as the game
// opens it, tapped on a grid of points across the design area: each handler a tap fires is of a
// node drawn where the tap landed. A tap that fired one opens the screen anew for the next point.
class FlowTapsTest : public ContactSheetTest {
protected:
    // The scene files the flow opens that this fixture reaches: those over the menu, and those
    // over the battle's HUD a game opener puts there, with the steps between them.
    static bool reachable(const char* file)
    {
        static const std::set<std::string> overTheBattle = {
            "pause.sbi", "result.sbi", "GameFailMaskLayer.sbi", "EndLessFaildLayer.sbi", "GuideLayer_BG_1.sbi"};
        for (int depth = 0; depth < 8; ++depth) {
            const screenflow::Step* step = screenflow::firstOpening(file);
            if (!step)
                return false;
            if (std::strcmp(step->over, screenflow::kMainMenu) == 0)
                return true;
            if (std::strcmp(step->over, screenflow::kBattleHud) == 0)
                return overTheBattle.count(file) > 0;
            file = step->over;
        }
        return false;
    }
    // The screen opened as the game opens it, what the fixture holds of it kept alive: a tap's
    // handler may have taken the last screen away, or the whole scene.
    bool openHeld(const char* file, int settle)
    {
        auto gone = [this](const e2d::RefPtr<e2d::Node>& node) {
            return node && node->getScene() != director->getRunningScene();
        };
        if (gone(_heldPopUp))
            leaveMenu();
        if (gone(_heldPanel)) {
            _battle = nullptr;
            _panel = nullptr;
        }
        const bool shown = asTheGameOpens(file, settle) != nullptr;
        _heldPopUp = _popUp;
        _heldPanel = _panel;
        return shown;
    }
    e2d::RefPtr<e2d::Node> _heldPopUp, _heldPanel;

    // The words of every button face of the pack (none for a face without words), by the
    // texture the face loads as.
    std::map<const e2d::Texture2D*, std::string> faceWords()
    {
        std::map<const e2d::Texture2D*, std::string> words;
        for (const auto& item : std::filesystem::directory_iterator(std::string(E2D_SOURCE_DIR) + "/assets/pack")) {
            if (item.path().extension() != ".json")
                continue;
            std::ifstream in(item.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            rapidjson::Document doc;
            doc.Parse(text.c_str());
            if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("images") || !doc["images"].IsArray())
                continue;
            for (const auto& image : doc["images"].GetArray()) {
                if (!image.IsObject() || !image.HasMember("name") || !image.HasMember("look") ||
                    std::string(image["look"].GetString()) != "button")
                    continue;
                e2d::Texture2D* texture = director->getTextureCache()->addImage(image["name"].GetString());
                if (texture)
                    words[texture] = image.HasMember("caption") ? image["caption"].GetString() : "";
            }
        }
        return words;
    }
    // Each button the manager holds shows the words of its face when held and when greyed. The
    // faces are looked up as the screen has them loaded (a screen's change may purge the cache).
    void expectFacesAgree(const std::string& file)
    {
        const std::map<const e2d::Texture2D*, std::string> words = faceWords();
        int withWords = 0;
        auto of = [&words](e2d::SpriteFrame* face) -> const std::string* {
            const auto known = face ? words.find(face->getTexture()) : words.end();
            return known == words.end() ? nullptr : &known->second;
        };
        for (e2d::Ref* object : *ZBButton::getInstance()->getButtonArray()) {
            auto* entry = static_cast<ButtonConfigDTO*>(object);
            const std::string* shown = of(entry->getNormalFrame());
            if (!shown)
                continue;
            ++withWords;
            const std::string name = entry->getButton()->getName().empty() ? "a button" : entry->getButton()->getName();
            if (const std::string* held = of(entry->getSelectedFrame()); held && *held != *shown)
                ADD_FAILURE() << file << ": " << name << " says \"" << *shown << "\" but \"" << *held << "\" when held";
            if (const std::string* grey = of(entry->getUnAvailableFrame()); grey && *grey != *shown)
                ADD_FAILURE() << file << ": " << name << " says \"" << *shown << "\" but \"" << *grey
                              << "\" when greyed";
        }
        _facesKnown += withWords;
    }
    int _facesKnown = 0;
};

TEST_P(FlowTapsTest, ATapFiresOnlyWhatIsDrawnWhereItLandsAndAHeldButtonKeepsItsWords)
{
    std::vector<std::string> faults;
    int hits = 0;
    touchreach::setHitListener([&](const e2d::Node* node, const e2d::Vec2& p, bool area) {
        ++hits;
        const std::string fault = layoutwatch::undrawnHit(node, p.x, p.y, area);
        if (!fault.empty())
            faults.push_back(fault);
    });
    std::set<std::string> files;
    for (const screenflow::Step& step : screenflow::kSteps)
        if (reachable(step.screen))
            files.insert(step.screen);
    int opened = 0;
    for (const std::string& file : files) {
        const int settle = file == "GameFailMaskLayer.sbi" ? 240 : 40;
        PresentedScreen::dismissAll();
        ::testing::ScopedTrace trace(__FILE__, __LINE__, file);
        if (!openHeld(file.c_str(), settle))
            continue;
        ++opened;
        expectFacesAgree(file);
        bool open = true;
        for (float y = 40; open && y < 640; y += 80)
            for (float x = 40; open && x < 1136; x += 88) {
                const int before = hits;
                touch(true, x, y);
                touch(false, x, y);
                frames(3);
                // A way out switches the scene after its closing motion (the iris, 0.8 s).
                if (hits != before) {
                    frames(90);
                    open = openHeld(file.c_str(), settle);
                }
            }
        for (const std::string& fault : faults)
            ADD_FAILURE() << "a tap on " << file << ": " << fault;
        faults.clear();
        // Off the battle and the menu the taps led to.
        leaveMenu();
        _battle = nullptr;
        _panel = nullptr;
    }
    // The guide battle's defeat, where both of its buttons play 1-1 again.
    data()->setGameBeginGuideState(1);
    if (openHeld("GameFailMaskLayer.sbi", 240))
        expectFacesAgree("GameFailMaskLayer.sbi in the guide");
    data()->setGameBeginGuideState(5);
    touchreach::setHitListener(nullptr);
    EXPECT_GE(opened, 30) << "the screens of the flow opened";
    EXPECT_GT(hits, opened) << "the taps reached the screens' controls";
    // The buttons with words of their own (the close crosses and icons have none).
    EXPECT_GE(_facesKnown, 15) << "the buttons whose faces were held to their words";
}

INSTANTIATE_TEST_SUITE_P(DesignWindow, FlowTapsTest, ::testing::Values(kWindows[0]),
    [](const ::testing::TestParamInfo<Window>& window) { return std::string("w") + window.param.name; });

} // namespace
