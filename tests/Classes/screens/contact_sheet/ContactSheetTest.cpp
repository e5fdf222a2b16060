// The main screens as a player first sees them, drawn offscreen by the real game over the pack:
// each is kept as a PNG in the build's "contact-sheet" folder beside one sheet of them all, and
// read back by OCR (tesseract with its Chinese and English data). No screen may show a file
// name, and none may be nearly one colour.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../ScreenChecks.h"
#include "../panels/PanelFixture.h"
#include "harness/Pixels.h"
#include "meta/TaskInfoItem.h"
#include "meta/TaskLayer.h"
#include "shell/AppServices.h"
#include "versus/OnlineSession.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640;
const std::filesystem::path kSheetFolder = std::filesystem::path(E2D_BINARY_DIR) / "contact-sheet";

struct Shot {
    std::string name;
    e2dtest::PixelBuffer pixels;
};

// The share of the picture taken by its most common colour (each channel in steps of 8).
double commonestColourShare(const e2dtest::PixelBuffer& p)
{
    std::map<int, int> counts;
    for (size_t i = 0; i + 3 < p.data().size(); i += 4)
        ++counts[(p.data()[i] >> 3) << 10 | (p.data()[i + 1] >> 3) << 5 | (p.data()[i + 2] >> 3)];
    int most = 0;
    for (const auto& [colour, count] : counts)
        most = std::max(most, count);
    return static_cast<double>(most) / static_cast<double>(p.width() * p.height());
}

// What tesseract reads on each picture in the language and output form asked for (empty where
// it cannot run), the readers running side by side, one thread each.
std::vector<std::string> readTexts(const std::vector<std::filesystem::path>& pngs, const std::string& how)
{
    std::vector<FILE*> pipes;
    for (const auto& png : pngs) {
        const std::string command =
            "OMP_THREAD_LIMIT=1 tesseract '" + png.string() + "' stdout " + how + " 2>/dev/null";
        pipes.push_back(::popen(command.c_str(), "r"));
    }
    std::vector<std::string> texts;
    for (FILE* pipe : pipes) {
        std::string text;
        if (pipe) {
            std::array<char, 4096> chunk{};
            size_t got = 0;
            while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
                text.append(chunk.data(), got);
            ::pclose(pipe);
        }
        texts.push_back(text);
    }
    return texts;
}

// The cells of the sheet in which tesseract's word boxes (its "tsv" lines) hold Chinese.
std::set<int> cellsWithChinese(const std::string& tsv, int cellW, int cellH, int columns)
{
    std::set<int> cells;
    std::istringstream lines(tsv);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string f; std::getline(split, f, '\t');)
            fields.push_back(f);
        if (fields.size() < 12 || fields[0] != "5")
            continue;
        // A Chinese character is three bytes of UTF-8 starting at 0xE4 to 0xE9.
        const bool chinese = std::any_of(fields[11].begin(), fields[11].end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b >= 0xE4 && b <= 0xE9;
        });
        if (chinese)
            cells.insert(std::stoi(fields[7]) / cellH * columns + std::stoi(fields[6]) / cellW);
    }
    return cells;
}

bool tesseractRuns() { return std::system("tesseract --list-langs 2>/dev/null | grep -q chi_sim") == 0; }

class ContactSheetTest : public panelstest::PanelFixture {
protected:
    void SetUp() override
    {
        // The real screens go first, so the fixture's stand-ins name nothing the game has.
        static const bool registered = [] {
            screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
            return true;
        }();
        (void)registered;
        PanelFixture::SetUp();
        for (const battlescreens::Route& r : battlescreens::kRoutes)
            std::filesystem::remove(folder.path() + "/" + r.file);
        e2d::FileUtils::getInstance()->purgeCachedEntries();
        OnlineSession::install(nullptr);
        ASSERT_TRUE(e2dtest::HeadlessGL::shared()->bindTarget(kWidth, kHeight));
        // Past the opening guides, with the modes open, as a returning player.
        data()->setGameBeginGuideState(5);
        data()->setFirstTimePlayGame(2);
        data()->setRewardDayCount(31); // no login rewards left to offer over the menu
        store()->setIntegerForKey("userCheckPointState_231", 1);
        // The main tasks open at start-up, from the saved list of open ones.
        AppServices().initTaskBaseInfo();
    }

    // The screen as the display shows it: opaque, whatever alpha the blending left behind.
    void shoot(const std::string& name)
    {
        const e2dtest::PixelBuffer read = e2dtest::PixelBuffer::readFramebuffer(0, 0, kWidth, kHeight);
        std::vector<uint8_t> opaque = read.data();
        for (size_t i = 3; i < opaque.size(); i += 4)
            opaque[i] = 255;
        shots.push_back({name, e2dtest::PixelBuffer(kWidth, kHeight, std::move(opaque))});
    }
    // The main menu as the only screen, settled.
    MenuScene_1* menu()
    {
        MenuScene_1* shown = screenchecks::openMainMenu();
        frames(25);
        return shown;
    }
    // A screen the menu opens over itself, settled; null when it cannot be opened.
    e2d::Node* overMenu(const char* file)
    {
        MenuScene_1* under = menu();
        e2d::Node* screen = under ? screens::openScreenFile(file) : nullptr;
        if (!screen)
            return nullptr;
        ZBButton::getInstance()->changeLayer(under, screen);
        under->addChild(screen);
        frames(25);
        return screen;
    }
    // A panel a battle opens over itself, settled.
    e2d::Node* overBattle(GameScene* battle, const char* file)
    {
        e2d::Node* panel = screens::openScreenFile(file);
        if (!panel)
            return nullptr;
        battle->addChild(panel, 100);
        frames(40);
        return panel;
    }
    GameScene* runningBattle()
    {
        GameConfig::getInstance()->setChoosedDto(battlescreens::level(1, 2, 1, 120));
        director->replaceScene(LoadingView::scene());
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

    std::vector<Shot> shots;
};

TEST_F(ContactSheetTest, EveryMainScreenShowsWordsAndPicturesButNoFileName)
{
    AppServices services;
    director->replaceScene(services.createOpeningComicScene());
    frames(60);
    shoot("comic");

    menu();
    shoot("menu");

    CheckPointChooseLayer* map = screenchecks::openLevelMap();
    frames(40);
    shoot("level-map");
    ASSERT_NE(map, nullptr);
    e2d::Node* popUp = screens::openScreenFile("point.sbi");
    ASSERT_NE(popUp, nullptr);
    director->getRunningScene()->addChild(popUp, 10);
    frames(40);
    shoot("level-pop-up");

    GameScene* battle = runningBattle();
    ASSERT_NE(battle, nullptr);
    shoot("battle");
    for (const auto& [name, file] : {std::pair<const char*, const char*>{"pause", "pause.sbi"}, {"win", "result.sbi"},
             {"defeat", "GameFailMaskLayer.sbi"}}) {
        e2d::Node* panel = overBattle(battle, file);
        ASSERT_NE(panel, nullptr) << file;
        shoot(name);
        panel->removeFromParentAndCleanup(true);
        frame();
    }

    const std::pair<const char*, const char*> overTheMenu[] = {{"shop", "shop_new.sbi"}, {"upgrades", "menu.sbi"},
        {"tasks", "task_new.sbi"}, {"masks", "mask.sbi"}, {"options", "option.sbi"},
        {"endless-snowball", "endless_point.sbi"}, {"endless-air-force", "endless_point_2.sbi"},
        {"lobby", "pvp_menu.sbi"}};
    for (const auto& [name, file] : overTheMenu) {
        e2d::Node* screen = overMenu(file);
        ASSERT_NE(screen, nullptr) << file;
        if (auto* tasks = dynamic_cast<TaskLayer*>(screen)) {
            // The open main tasks are listed, each row on the screen.
            int rows = 0;
            for (e2d::Node* row : listedTaskRows(tasks)) {
                ++rows;
                const e2d::Vec2 at = row->convertToWorldSpace(e2d::Vec2(row->getContentSize() * 0.5f));
                EXPECT_TRUE(e2d::Rect(0, 0, kWidth, kHeight).containsPoint(at)) << "a task row lies off the screen";
            }
            EXPECT_GE(rows, 1) << "the task screen lists no task";
        }
        shoot(name);
    }

    // Every screen kept, and one sheet of them all at half size, four to a row.
    std::filesystem::create_directories(kSheetFolder);
    const int columns = 4, rows = static_cast<int>((shots.size() + columns - 1) / columns);
    const int cellW = kWidth / 2, cellH = kHeight / 2;
    std::vector<uint8_t> sheet(static_cast<size_t>(columns * cellW * rows * cellH) * 4, 255);
    for (size_t k = 0; k < shots.size(); ++k) {
        ASSERT_TRUE(shots[k].pixels.writePng((kSheetFolder / (shots[k].name + ".png")).string()));
        const int ox = static_cast<int>(k % columns) * cellW;
        // The buffer's rows run bottom up: the first shot's row is the top one.
        const int oy = (rows - 1 - static_cast<int>(k / columns)) * cellH;
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) {
                const e2dtest::RGBA p = shots[k].pixels.at(x * 2, y * 2);
                uint8_t* out = &sheet[(static_cast<size_t>(oy + y) * static_cast<size_t>(columns * cellW) +
                                          static_cast<size_t>(ox + x)) *
                    4];
                out[0] = p.r;
                out[1] = p.g;
                out[2] = p.b;
                out[3] = 255;
            }
    }
    EXPECT_TRUE(e2dtest::PixelBuffer(columns * cellW, rows * cellH, sheet)
                    .writePng((kSheetFolder / "contact-sheet.png").string()));

    ASSERT_TRUE(tesseractRuns()) << "tesseract-ocr and tesseract-ocr-chi-sim are needed (scripts/setup.sh)";
    // File names are Latin: each screen is read whole in English. The captions are read in
    // Chinese off the sheet, each word placed in its screen's cell.
    std::vector<std::filesystem::path> files;
    for (const Shot& shot : shots)
        files.push_back(kSheetFolder / (shot.name + ".png"));
    std::vector<std::string> texts = readTexts(files, "-l eng --psm 11");
    const std::string sheetWords = readTexts({kSheetFolder / "contact-sheet.png"}, "-l chi_sim --psm 11 tsv").front();
    for (size_t k = 0; k < shots.size(); ++k) {
        const Shot& shot = shots[k];
        EXPECT_LT(commonestColourShare(shot.pixels), 0.9) << shot.name << " is nearly one colour";
        std::string text = texts[k];
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* fileWord : {".png", ".jpg", ".jpeg", ".sbi", ".plist", "png", "jpg", "plist"})
            EXPECT_EQ(text.find(fileWord), std::string::npos) << shot.name << " shows a file name:\n" << text;
    }
    const std::set<int> captioned = cellsWithChinese(sheetWords, cellW, cellH, columns);
    EXPECT_GE(captioned.size(), shots.size() * 2 / 3) << "the screens' captions are read:\n" << sheetWords;
}

} // namespace
