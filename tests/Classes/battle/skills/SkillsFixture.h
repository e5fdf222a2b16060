#pragma once
// The field rules' battle (run by the headless runner to its running state at time scale 1,
// telling its sounds, task reports and online events) with the face-mask table read from a
// fixture "maskInfo.csv" of chosen property values; the real table is read again afterwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../bullet_rules/BulletRulesFixture.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "battle/BattleReports.h"
#include "battle/BattleRunner.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "monsters/MonsterBase.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "renderer/TextureCache.h"
#include "screens/HudLayer.h"
#include "screens/SkillBtn.h"
#include "toolkit/BattleSound.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/OnlineSenders.h"

namespace skilltest {

// Property texts of one level row: "empty" leaves the property out.
struct MaskRow {
    int mask;
    int level;
    const char* p1;
    const char* p2;
    const char* p3;
};

// Level 1 of each mask holds the numbers the tests use; level 2 holds texts that are no
// numbers; level 3 lacks a property; no mask has a level 7.
const MaskRow kMaskRows[] = {
    {4, 1, "50", "300", "empty"},
    {5, 1, "41", "27", "empty"},
    {5, 3, "41", "empty", "empty"},
    {7, 1, "30", "10", "empty"},
    {8, 1, "222", "23", "empty"},
    {10, 1, "300", "empty", "empty"},
    {11, 1, "19", "empty", "empty"},
    {12, 1, "20", "60", "6"},
    {12, 2, "much", "more", "long"},
    {12, 3, "20", "60", "empty"},
    {13, 1, "5", "empty", "empty"},
    {15, 1, "9", "31", "empty"},
    {16, 1, "30", "8", "40"},
    {16, 2, "strong", "a while", "soon"},
    {17, 1, "30", "9", "44"},
    {17, 2, "fast", "a while", "soon"},
    {18, 1, "333", "25", "empty"},
    {18, 2, "heavy", "soon", "empty"},
    {19, 1, "33", "5", "empty"},
    {20, 1, "7", "empty", "empty"},
    {21, 1, "100", "empty", "empty"},
    {23, 1, "444", "17", "empty"},
};

// The fixture table, without the rows of the mask `leftOut`.
inline std::string maskTable(int leftOut = 0)
{
    std::string text;
    for (const MaskRow& r : kMaskRows) {
        if (r.mask == leftOut)
            continue;
        text += std::to_string(r.mask) + ",mask," + std::to_string(r.level) + ",100,2,3,empty,note," + r.p1 + "," +
            r.p2 + "," + r.p3 + ",empty,empty,empty,0," + std::to_string(r.mask) + ",2,3\n";
    }
    return text;
}

class SkillsFixture : public rulestest::RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        writeMaskTable(maskTable());
        GameConfig_Opponent::getInstance()->setBulletUDID(0);
    }
    void TearDown() override
    {
        own.clear();
        // The field rules' fixture lets the explosions end.
        RulesFixture::TearDown();
        // The real table again, from the pack.
        std::filesystem::remove(folder.path() + "/maskInfo.csv");
        e2d::FileUtils::getInstance()->purgeCachedEntries();
        GameConfig::getInstance()->initFaceMaskInfo();
        GameConfig_Opponent::getInstance()->setBulletUDID(0);
    }

    void writeMaskTable(const std::string& text)
    {
        std::ofstream(folder.path() + "/maskInfo.csv", std::ios::binary | std::ios::trunc) << text;
        e2d::FileUtils::getInstance()->purgeCachedEntries();
        GameConfig::getInstance()->initFaceMaskInfo();
    }

    void endBattle()
    {
        own.clear();
        // An explosion holds the battle layer until it has played (1 s): let every one end.
        if (runner)
            runner->run(70);
        runner.reset();
        battle = nullptr;
        field = nullptr;
        frame(); // the battle's scene leaves
    }

    // The battle of level 1-1 on difficulty 3 (no guides but the start prompts) with the mask
    // worn at the level, in its running state at time scale 1, its own monsters off the list.
    void startBattle(int mask = 0, int level = 1)
    {
        data()->setFaceMaskID(mask);
        if (mask != 0)
            data()->setFaceMaskLevel(mask, level);
        RulesFixture::startBattle(113);
    }

    float line() const { return field->monsterPointPos.y; }
    HudLayer* hud() const { return dynamic_cast<HudLayer*>(battle->getHud()); }

    // The projectiles entered in the battle's list since the mark.
    std::vector<CannonBall*> shotsSince(ssize_t mark) const
    {
        std::vector<CannonBall*> out;
        e2d::__Array* shots = battle->getCannonBallArray();
        for (ssize_t i = mark; i < shots->count(); ++i)
            out.push_back(dynamic_cast<CannonBall*>(shots->getObjectAtIndex(i)));
        return out;
    }
    ssize_t shotCount() const { return battle->getCannonBallArray()->count(); }

    // A button of the skill id on the battle, outside the HUD, as a test's own trigger.
    SkillBtn* button(int skillID, float coolDown = 10.0f)
    {
        SkillBtn* b = SkillBtn::create();
        b->initSkillBtn(nullptr, nullptr, 1, coolDown, skillID);
        b->setView(battle);
        own.emplace_back(b);
        return b;
    }
    // A skill button in the battle's list, as the skill bar makes them.
    SkillBtn* listedButton(int skillID, float coolDown)
    {
        SkillBtn* b = button(skillID, coolDown);
        battle->addChild(b);
        battle->getSkillBtnArray()->addObject(b);
        return b;
    }

    // A touch on the button's centre through the director's view.
    void tap(SkillBtn* b)
    {
        const e2d::Size size = b->getContentSize();
        const e2d::Vec2 at = b->convertToWorldSpace(e2d::Vec2(size.width / 2, size.height / 2));
        e2d::GLView* view = director->getOpenGLView();
        float xs[] = {at.x * view->getScaleX()};
        float ys[] = {(view->getDesignResolutionSize().height - at.y) * view->getScaleY()};
        intptr_t ids[] = {5};
        view->handleTouchesBegin(1, ids, xs, ys);
        view->handleTouchesEnd(1, ids, xs, ys);
    }
    // A listed button of the skill id, touched in the middle of the field and then cooling
    // down with `left` seconds to go.
    SkillBtn* coolingButton(int skillID, float coolDown, float left)
    {
        SkillBtn* b = listedButton(skillID, coolDown);
        b->setPosition(e2d::Vec2(500.0f + 120.0f * static_cast<float>(own.size()), 380.0f));
        tap(b);
        EXPECT_FALSE(b->isButtonReady());
        b->setCoolDownTimer(left);
        return b;
    }

    // A bare walking monster at x on the monsters' line, in the battle's list.
    MonsterBase* walker(float x)
    {
        MonsterBase* m = MonsterBase::create();
        m->setPosition(e2d::Vec2(x, line()));
        m->setSpeed(40.0f);
        field->addChild(m, 500);
        battle->getMonsterArray()->addObject(m);
        return m;
    }

    static std::vector<std::string> events() { return RecordingOnlineSenders::shared()->calls(); }

    // The talk bubbles over the battle (children tagged 98).
    std::vector<e2d::Node*> bubbles() const { return childrenTagged(battle, GameScene::kTalkTag); }

    static bool shows(e2d::Sprite* sprite, const std::string& image)
    {
        return sprite && sprite->getTexture() &&
            sprite->getTexture() == e2d::Director::getInstance()->getTextureCache()->addImage(image);
    }

    // Frames for this many seconds at the fixed step.
    void seconds(float length)
    {
        for (int n = static_cast<int>(length * 60.0f + 0.5f); n > 0; --n)
            runner->step();
    }

    std::vector<e2d::RefPtr<SkillBtn>> own;
};

} // namespace skilltest
