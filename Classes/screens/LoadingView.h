#pragma once
// The loading screen, built in code: every battle is entered through it. As a battle loader it
// shows one of 22 tip pictures, empties the texture and sprite-frame caches, preloads the
// battle's textures, sheets and effects one step a frame, builds the battle scene of its game
// type (0 campaign, 1 snowball, 2 online, 3 air-force) over its next frames, opens it and starts
// the battle music. In its logo variant it shows the logo skeleton for 1.5 s, loads the main
// tasks and then either opens the main menu or loads the chosen battle. The online battle
// waits for the opponent to have loaded for a limit (onlinewaits), and then returns to the lobby.
//
// On a first launch the frames of a software rasteriser's compiles are spent here, where the
// player does not act: the battle waits until the director's drawing warm-up is done, and with
// a step budget set a preload step longer than it goes on in the next frame.
#include <functional>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "accounts/TimedWait.h"
#include "base/RefPtr.h"

namespace e2d {
class Scene;
class Sprite;
}

class LoadingView : public e2d::Layer {
public:
    // The values of LoadState.
    enum LoadStateValue : int {
        kLoadWaiting = 0,
        kLoadPreloading = 1,
        kLoadOpening = 2,
        kLoadOpened = 3, // the battle scene takes over
        // The online handshake, then the online field opened.
        kLoadOnlineStart = 4,
        kLoadAwaitingOpponent = 5,
        kLoadOpeningField = 6,
        kLoadFieldOpened = 7,
        // The opponent had not loaded when its wait ended: the player is back in the lobby.
        kLoadBackInLobby = 8,
        kMenuOpened = 9999,
    };
    static constexpr int kTipCount = 22;

    // A new scene holding a new loader (game type 0).
    static e2d::Scene* scene();
    // Null when init fails.
    static LoadingView* create();
    ~LoadingView() override;

    virtual int getGameType() const { return GameType; }
    virtual void setGameType(int type) { GameType = type; }
    virtual int getLoadingType() const { return LoadingType; }
    virtual void setLoadingType(int type) { LoadingType = type; }

    bool init() override;
    // Every way into a battle passes here, from screens whose buttons the manager still holds:
    // none of them takes a touch once this screen shows.
    void onEnter() override;
    // The logo variant: the logo holder shows, the tips hide, the wait is 1.5 s.
    void initLogoSelector();
    void setIsGotoMenu(bool gotoMenu) { IsGotoMenu = gotoMenu; }
    bool getIsGotoMenu() const { return IsGotoMenu; }
    bool getIsLogoMode() const { return IsLogoMode; }
    int getLoadState() const { return LoadState; }
    int getPreloadStep() const { return PreloadStep; }
    float getWaitTime() const { return WaitTime; }
    e2d::Sprite* getLogoSpr() const { return LogoSpr; }
    e2d::Sprite* getTipSpr() const { return TipSpr; }
    // The tip picture's number, 1 to 22.
    int getTipNumber() const { return TipNumber; }

    void tick(float dt);
    // Performs step PreloadStep and moves to the next one (with a step budget, the part of it
    // the budget allows, and moves on once the step is whole).
    void preloadResources();

    // One preload of a step: a texture (the director's texture cache) or a sprite sheet.
    struct Preload {
        enum Kind { Texture, Sheet };
        Kind kind;
        std::string name;
    };
    // What step 2 to 9 loads for the chosen level's chapter and the equipped face mask.
    static std::vector<Preload> stepPreloads(int step, int chapterId, int faceMaskId);
    // The 39 battle effects, unloaded by step 10 and preloaded again by step 11.
    static const std::vector<std::string>& battleEffects();

    // Where the loader's cache and sound calls go; the default reaches the real caches and the
    // sound engine. Tests record through a subclass of it. Null restores the default; not owned.
    class Caches {
    public:
        virtual ~Caches() = default;
        virtual void purge();
        virtual void addImage(const std::string& name);
        virtual void addSpriteFrames(const std::string& plist);
        virtual void unloadEffect(const std::string& file);
        virtual void preloadEffect(const std::string& file);
        // The clock the step budget is spent on, in seconds (the monotonic clock).
        virtual double seconds();
    };
    static void setCaches(Caches* caches);

    // The time a frame's preloads may take: a step of textures and sheets that has taken it
    // loads the rest of its list in the next frames, in order. 0, the default, loads each step
    // whole in its frame; the game program sets kStepBudget, its drawn frames are timed.
    static constexpr double kStepBudget = 0.025;
    static void setStepBudget(double seconds);

    // Replaces the battle scene of game type 1 to 3 (snowball, online local field, air-force):
    // without a maker types 1 and 3 open their mode scenes and type 2 opens nothing (logged).
    // An empty maker restores that.
    typedef std::function<e2d::Scene*()> SceneMaker;
    static void setModeSceneMaker(int gameType, const SceneMaker& maker);

protected:
    LoadingView() = default;

private:
    void openMenu();
    void openBattle();
    // The online handshake's wait ran out: out of the match, to the lobby, which says why.
    void returnToLobby();

    // Builds the battle of the game type a part a frame, then opens it: true once it is opened
    // (or could not be made).
    bool buildBattle();
    // Loads the textures and sheets of step 2 to 9 from PreloadItem on, while the step budget
    // lasts: true once the step's list is done.
    bool preloadStepItems(Caches& target, int step);
    e2d::Scene* makeBattle();

    int LoadState = kLoadWaiting;
    e2d::Sprite* LogoSpr = nullptr;
    e2d::Sprite* TipSpr = nullptr;
    int PreloadStep = 0;
    int GameType = 0;
    int LoadingType = 0;
    float WaitTime = 0.3f;
    // Time left for the opponent to have loaded, in state 5.
    WaitCountdown OpponentWait;
    bool IsGotoMenu = false;
    bool IsLogoMode = false;
    int TipNumber = 1;
    // The next preload of step PreloadStep where a frame's budget ended it.
    size_t PreloadItem = 0;
    // The battle built in state 2 until it is opened.
    e2d::RefPtr<e2d::Scene> Battle;
    bool BattleMade = false;
};
