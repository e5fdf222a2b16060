#pragma once
// The game's configuration settings: one JSON file, "settings.json" in the documents folder,
// written with every default on first launch (and completed when a setting is missing).
// An environment variable of the same setting, when set and not empty at the time of the
// question, overrides the file (tests use that). Values from the file are never written to
// the log. Members the game does not know, and values it cannot use, stay in the file.
#include <string>

class GameSettings {
public:
    enum class Key {
        GameAnalyticsAppKey,
        GameAnalyticsChannelId,
        UsageAnalyticsAppKey,
        UsageAnalyticsChannelId,
        StoreAppId,
        StoreAppKey,
        // The store platform's account client stand-in signs in with this token; empty: the
        // player is not signed in.
        StoreSignInToken,
        // The store platform's sign-in service, which answers the sign-in sheet with a token.
        StorePlatformUrl,
        // 1: with no player confirmed at launch the store platform's sign-in sheet asks for
        // one; 0: the game plays signed out at once (unattended runs).
        StoreSignInSheet,
        UserCentreUrl,
        AccountBridgeUrl,
        RealtimeServerHost,
        RealtimeServerPort,
        DeviceModel,
        // Empty: the machine field of uname.
        DeviceMachine,
        // "info" (every line but the debug listings) or "debug"; the shell's --log-level wins.
        LogLevel,
        Count
    };

    // Loads the file on first use.
    static GameSettings& getInstance();
    // Forgets what was loaded; the next getInstance reads the file again.
    static void purge();

    std::string text(Key key) const;
    // The value of a numeric setting (0 for a text setting).
    int number(Key key) const;

    // The member name in the file and the overriding environment variable.
    static const char* nameOf(Key key);
    static const char* environmentNameOf(Key key);
    // The settings file; empty when there is no documents folder.
    static std::string filePath();

    // Takes the members of a settings text over the current values; members of the wrong
    // type or range are skipped with a log line. False (values unchanged) when the text is
    // no JSON object or larger than 64 KiB. `found` (may be null) receives, per key, whether
    // the text holds that member at all.
    bool parse(const std::string& bytes, bool found[static_cast<int>(Key::Count)] = nullptr);
    // The current values as the file's text.
    std::string serialize() const;
    // The text of a settings file with every missing setting added at its current value;
    // the members it holds, known or not, usable or not, are kept as they are.
    std::string serializeOver(const std::string& original) const;

    GameSettings();

private:
    void load();

    // What parse reads from, for its messages: the file's path once load() chose it.
    std::string _source;
    std::string _text[static_cast<int>(Key::Count)];
    // The junk environment value last reported for each numeric setting.
    mutable std::string _reportedJunk[static_cast<int>(Key::Count)];
    int _number[static_cast<int>(Key::Count)];
};
