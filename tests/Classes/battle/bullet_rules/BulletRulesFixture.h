#pragma once
// A campaign battle run headless up to its running state at time scale 1, with projectiles and
// monsters placed on its play field by hand. A test runs one projectile's field rules directly,
// frame by frame, and reads what they did: the projectile marked spent, the new projectiles,
// the sounds, the task reports and the online reports.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../monsters/MonsterTestSupport.h"
#include "../BattleFixture.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "battle/BattleReports.h"
#include "battle/BattleRunner.h"
#include "battle/CannonBall.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/FaceMaskInfo.h"
#include "maps/Chapter_3.h"
#include "renderer/TextureCache.h"
#include "toolkit/BattleSound.h"
#include "versus/OnlineSenders.h"

namespace rulestest {

// A projectile kind drawn with a stand-in picture and given both boxes, centred, as an init
// would: enough for the ground test, the water test and the monsters' hit tests.
template <class Kind> class Painted : public Kind {
public:
    static Painted* make(e2d::Size body = e2d::Size(30, 30), e2d::Size range = e2d::Size(160, 100),
        const char* image = "bullet_normal_1.png")
    {
        auto* ball = new Painted();
        if (!ball->initWithFile(image)) {
            delete ball;
            return nullptr;
        }
        ball->addBoxes(body, range);
        ball->setOnGroundOffSetY(0.0f);
        ball->autorelease();
        return ball;
    }
};

// The children of the node that show the whole image (their texture is the image's).
inline std::vector<e2d::Sprite*> spritesOf(e2d::Node* parent, const std::string& image)
{
    e2d::Texture2D* texture = e2d::Director::getInstance()->getTextureCache()->addImage(image);
    std::vector<e2d::Sprite*> out;
    for (e2d::Node* child : parent->getChildren()) {
        auto* sprite = dynamic_cast<e2d::Sprite*>(child);
        if (texture && sprite && sprite->getTexture() == texture)
            out.push_back(sprite);
    }
    return out;
}

// The raw value of the random stream that gives the fraction r.
inline std::uint32_t raw(double r) { return static_cast<std::uint32_t>(r * 2147483648.0); }
// The fraction of the highest raw value, 0x7fffffff: a draw at the top end of the stream.
constexpr double kHighestDraw = 2147483647.0 / 2147483648.0;

class RulesFixture : public battletest::BattleFixture {
protected:
    void TearDown() override
    {
        // An explosion holds the battle layer until it has played (1 s): let every one end.
        if (runner)
            runner->run(70);
        battlereports::setListener(nullptr);
        RecordingOnlineSenders::shared()->clear();
        director->getScheduler()->setTimeScale(1.0f);
        newBullets.reset();
        runner.reset();
        frame(); // the battle's scene leaves
        data()->setMineCount(0);
        BattleFixture::TearDown();
    }

    // The battle of the level key in its running state, its own monsters taken off the list.
    void startBattle(int levelKey = 111)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = 5;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        for (int n = 0; n < 600 && runner->battle()->getGameState() != GameScene::kStateRunning; ++n)
            runner->step();
        ASSERT_EQ(runner->battle()->getGameState(), GameScene::kStateRunning);
        battle = runner->battle();
        field = battle->getGame();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(battle->getMonsterArray(), nullptr);
        battle->getMonsterArray()->removeAllObjects();
        director->getScheduler()->setTimeScale(1.0f);
        newBullets = e2d::__Array::create();
        tasks.clear();
        battlereports::setListener([this](float value, int udid) { tasks.emplace_back(udid, value); });
        RecordingOnlineSenders::shared()->clear();
        soundsBefore = runner->sounds().effects().size();
    }

    float ground() const { return field->monsterPointPos.y; }

    // The worn face mask with its property "1".
    void wearMask(int id, float property1)
    {
        battle->setFaceMaskID(id);
        FaceMaskLevelInfo* level = FaceMaskLevelInfo::create();
        e2d::__Dictionary* properties = e2d::__Dictionary::create();
        properties->setObject(e2d::__String::createWithFormat("%g", property1), "1");
        level->setPropertyDic(properties);
        battle->setFaceMaskLevelDTO(level);
    }

    // Puts the projectile on the play field.
    template <class Ball> Ball* place(Ball* ball, e2d::Vec2 at, int z = 300)
    {
        EXPECT_NE(ball, nullptr);
        if (ball) {
            field->addChild(ball, z);
            ball->setPosition(at);
        }
        return ball;
    }

    // A walking monster of the table row at x on the walking line, in the battle's list.
    template <class T = MonsterBase> T* monster(float x, int id = 1101)
    {
        T* m = T::create();
        monstertest::setUpFromRow(m, monstertest::row(id));
        m->setPosition(e2d::Vec2(x, ground()));
        m->isMoveStopped = true;
        field->addChild(m, 500);
        battle->getMonsterArray()->addObject(m);
        return m;
    }

    // One frame of the projectile's field rules.
    void rules(CannonBall* ball, float dt = 1.0f / 60.0f) { battle->runBulletFieldRules(ball, dt, newBullets.get()); }

    bool spent(CannonBall* ball) const
    {
        e2d::__Array* removed = battle->getRemoveBulletArray();
        return removed && removed->containsObject(ball);
    }

    // The sounds asked for since the battle was started (or since the last call).
    std::vector<std::string> sounds()
    {
        const auto& all = runner->sounds().effects();
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(soundsBefore), all.end());
        soundsBefore = all.size();
        return out;
    }

    // The world place of the shore map's land point (the field must be the shore map).
    e2d::Vec2 shore() const
    {
        auto* map = dynamic_cast<Chapter_3*>(field->chapterMap);
        EXPECT_TRUE(map && map->landPoint);
        if (!map || !map->landPoint)
            return e2d::Vec2::ZERO;
        return map->landPoint->getParent()->convertToWorldSpace(map->landPoint->getPosition());
    }

    std::unique_ptr<BattleRunner> runner;
    PlayLayer* field = nullptr;
    e2d::RefPtr<e2d::__Array> newBullets;
    // (task, value) in report order
    std::vector<std::pair<int, float>> tasks;
    std::size_t soundsBefore = 0;
};

} // namespace rulestest
