#pragma once
// The analytics clients on Linux: each records its events as JSON lines (one object per line)
// in a file of the caches folder, for the maker to collect. App keys and channel ids come from
// the settings file; a recorder notes only whether it was given them, never their values.
#include <initializer_list>
#include <string>

class AnalyticsRecorder {
public:
    // One named value of an event: a text or a number.
    struct Field {
        Field(const char* n, const char* t)
            : name(n)
            , isText(true)
            , text(t ? t : "")
        {
        }
        Field(const char* n, double value) : name(n), isText(false), number(value) {}
        const char* name;
        bool isText;
        std::string text;
        double number = 0.0;
    };

    explicit AnalyticsRecorder(std::string fileName);

    // The game-analytics client (file "game-analytics.jsonl") and the usage-analytics client
    // (file "usage-analytics.jsonl").
    static AnalyticsRecorder& gameAnalytics();
    static AnalyticsRecorder& usageAnalytics();
    // Start both clients with their keys and channel ids from the settings.
    static void startGameAnalytics();
    static void startUsageAnalytics();

    // Records the start; the key and channel are kept in memory only.
    void start(const std::string& appKey, const std::string& channelId);
    bool isStarted() const { return _started; }
    // Appends {"event": name, fields...}; false (logged) when the file cannot be written.
    bool record(const char* event, std::initializer_list<Field> fields);
    // The file in the caches folder; empty when there is no caches folder.
    std::string path() const;

private:
    std::string _fileName;
    std::string _appKey;
    std::string _channelId;
    bool _started = false;
};
