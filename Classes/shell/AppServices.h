#pragma once
// Every call the application's start-up and life-cycle handlers make, one operation per
// step, so that their order can be watched. The base class makes the real calls on the
// director, the GL view, the sound engine, the tables, the player data, the loading screen and
// the running battle's HUD.
namespace e2d {
class Scene;
enum class ResolutionPolicy;
}

class AppServices {
public:
    virtual ~AppServices() = default;

    virtual void startGameAnalytics();
    virtual bool hasOpenGLView();
    // A new GL view of that name, given to the director.
    virtual void createOpenGLView(const char* viewName);
    virtual void setDesignResolutionSize(float width, float height, e2d::ResolutionPolicy policy);
    virtual void setAnimationInterval(double seconds);
    virtual float getDeviceFPS();
    virtual void setGameSetFPS(float fps);
    virtual void registerScreenClasses();
    virtual float getGameEFTVolume();
    virtual float getGameMusicVolume();
    virtual void setEffectsVolume(float volume);
    virtual void setBackgroundMusicVolume(float volume);
    virtual void initTaskBaseInfo();
    virtual void checkSystemTime();
    virtual void saveSystemTime();
    virtual int getFirstTimePlayGame();
    virtual bool isBackgroundMusicPlaying();
    virtual void stopBackgroundMusic();
    virtual void playBackgroundMusic(const char* file, bool loop);
    virtual void pauseBackgroundMusic();
    // A new scene holding the opening comic read from "Cartoon_start2.sbi" (the scene stays
    // empty, logged, when the comic cannot be read).
    virtual e2d::Scene* createOpeningComicScene();
    // A new scene holding the loading screen in its logo mode, set to open the main menu.
    virtual e2d::Scene* createLogoScene();
    virtual void runWithScene(e2d::Scene* scene);
    // Pauses the running single-player battle, when one runs, through its HUD.
    virtual void pauseRunningBattle();
    virtual void stopAnimation();
    virtual void startAnimation();
};
