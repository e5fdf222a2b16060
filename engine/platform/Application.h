#pragma once
// The engine's side of the running application: the one shared application object, which
// the game's delegate derives, starts the frame loop once the game has launched and answers
// the preferred language and the form factor.

namespace e2d {

enum class LanguageType {
    ENGLISH = 0,
    CHINESE = 1,
    FRENCH = 2,
    ITALIAN = 3,
    GERMAN = 4,
    SPANISH = 5,
    DUTCH = 6,
    RUSSIAN = 7,
    KOREAN = 8,
    JAPANESE = 9,
    HUNGARIAN = 10,
    PORTUGUESE = 11,
    ARABIC = 12,
    NORWEGIAN = 13,
    POLISH = 14,
};

enum class Platform {
    PHONE = 4,
    TABLET = 5,
};

class ApplicationProtocol {
public:
    // Destroys the script-engine manager, then the autorelease pools.
    virtual ~ApplicationProtocol();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The frame loop has ended and the program is about to close; by default nothing.
    virtual void applicationWillTerminate() { }
    virtual void setAnimationInterval(double interval) = 0;
    virtual LanguageType getCurrentLanguage() = 0;
    virtual const char* getCurrentLanguageCode() = 0;
    virtual Platform getTargetPlatform() = 0;
};

class Application : public ApplicationProtocol {
public:
    // Registers this object as the shared application.
    Application();
    virtual ~Application();

    // The shared application, or null before one is constructed.
    static Application* getInstance();

    // Calls applicationDidFinishLaunching and, when it answers true, starts the main loop.
    // Always answers 0.
    int run();

    // Rebuilds the display loop at a frame interval of the integer part of seconds × 60.
    void setAnimationInterval(double interval) override;
    LanguageType getCurrentLanguage() override;
    // At most two ASCII letters in a buffer shared by every call.
    const char* getCurrentLanguageCode() override;
    Platform getTargetPlatform() override;

    virtual void applicationScreenSizeChanged(int newWidth, int newHeight);

    // The language code of one preferred-language entry ("zh_CN.UTF-8", "zh-Hans-CN",
    // "pt"): its two leading letters, lower case; empty when it does not start with a
    // two-letter word.
    static void languageCodeOf(const char* entry, char code[3]);
    // The table's value for a language code; English for one not in the table.
    static LanguageType languageForCode(const char* code);
};

} // namespace e2d
