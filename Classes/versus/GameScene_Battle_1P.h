#pragma once
// The local field of an online battle (game mode 2, GameVSState 1): the battle the player plays,
// with the online HUD on top and the opponent's mirror field as a hidden child that the HUD
// slides in and out. On top of the battle step it runs an endless chain of online wave plans,
// spawns the monsters the opponent sends (numbered by the shared spawn counter and announced),
// tells the opponent its cannon angle every 0.5 s, feeds the HUD's two progress bars, freezes
// on a lost connection and settles the result with the opponent.
#include "battle/GameScene.h"
#include "extension/ScrollView.h"

class GameScene_Battle_1P : public GameScene, public e2d::extension::ScrollViewDelegate {
public:
    // Local z-orders and tags of what the field adds over itself.
    static constexpr int kMirrorZ = 900;
    static constexpr int kWaitPanelZ = 999;
    static constexpr int kWaitPanelTag = 1050;
    static constexpr int kResultPanelZ = 998;
    // The daily-task slot every online battle counts.
    static constexpr int kDailySlot = 6;
    // The wave count the plans are drawn for.
    static constexpr int kWaveCount = 14;

    static e2d::Scene* scene();
    // Null when the battle layer's set-up fails.
    static GameScene_Battle_1P* create();

    bool init() override;
    void update(float dt) override;

    virtual int getWaveCount() const { return WaveCount; }
    virtual void setWaveCount(int count) { WaveCount = count; }
    // The mirror field; a child of this field, so not held here.
    virtual e2d::Node* getOpponentScene() const { return OpponentScene; }
    virtual void setOpponentScene(e2d::Node* scene) { OpponentScene = scene; }

    // State 1's building steps: the HUD "1v1_1p.sbi" and the mirror field.
    void initHudLayer();
    void init2PGameScene();

    // Time left until the next cannon-angle event.
    float moveCannonTimer = 0.0f;
    // The HUD shows the mirror field (read and written by the HUD).
    bool isOpponentShown = false;

protected:
    GameScene_Battle_1P() = default;

private:
    void setUpField();
    void runningWork(float dt);
    void updateProgressBars();
    void spawnSentMonsters();
    void reportDefeat();
    void awaitResult();
    void openResultPanel(int resultType);

    int WaveCount = 0;
    e2d::Node* OpponentScene = nullptr;
};
