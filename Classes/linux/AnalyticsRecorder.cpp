/*
 * Turns each event into one JSON object and appends it as a line to a file in the caches folder.
 * The two shared recorders differ only in file name; their start functions read the settings and
 * pass the values to start, which stores them and records a first line through record. Each call
 * of record finds the path, opens, writes and closes anew, so no descriptor is held between events
 * and a failure costs just the event at hand.
 */
#include "linux/AnalyticsRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/Log.h"
#include "data/GameSettings.h"
#include "platform/linux/FileDoor.h"
#include "platform/linux/UserDirectories.h"

AnalyticsRecorder::AnalyticsRecorder(std::string fileName) : _fileName(std::move(fileName)) {}

AnalyticsRecorder& AnalyticsRecorder::gameAnalytics()
{
    // Built on the first call and shared by later ones, so the account calls and the start line go
    // through the same object.
    static AnalyticsRecorder recorder("game-analytics.jsonl");
    return recorder;
}

AnalyticsRecorder& AnalyticsRecorder::usageAnalytics()
{
    static AnalyticsRecorder recorder("usage-analytics.jsonl");
    return recorder;
}

void AnalyticsRecorder::startGameAnalytics()
{
    const GameSettings& settings = GameSettings::getInstance();
    gameAnalytics().start(settings.text(GameSettings::Key::GameAnalyticsAppKey),
                          settings.text(GameSettings::Key::GameAnalyticsChannelId));
}

void AnalyticsRecorder::startUsageAnalytics()
{
    const GameSettings& settings = GameSettings::getInstance();
    usageAnalytics().start(settings.text(GameSettings::Key::UsageAnalyticsAppKey),
                           settings.text(GameSettings::Key::UsageAnalyticsChannelId));
}

void AnalyticsRecorder::start(const std::string& appKey, const std::string& channelId)
{
    _appKey = appKey;
    _channelId = channelId;
    // record does not look at this flag, so an event recorded before start is written as well.
    _started = true;
    record("start", {Field("hasAppKey", appKey.empty() ? "no" : "yes"),
                     Field("hasChannel", channelId.empty() ? "no" : "yes")});
}

std::string AnalyticsRecorder::path() const
{
    const std::string folder = e2d::linuxplatform::cachesDirectory();
    return folder.empty() ? std::string() : folder + "/" + _fileName;
}

bool AnalyticsRecorder::record(const char* event, std::initializer_list<Field> fields)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("event");
    writer.String(event ? event : "");
    // Fields keep the order the caller gave them, after "event"; a name given twice is written
    // twice.
    for (const Field& field : fields) {
        writer.Key(field.name);
        if (field.isText) {
            writer.String(field.text.c_str(), static_cast<rapidjson::SizeType>(field.text.size()));
        } else {
            // Numbers go out as doubles, so an account type of 2 appears as 2.0.
            writer.Double(field.number);
        }
    }
    writer.EndObject();

    const std::string file = path();
    // Without this check the open below would be handed an empty path.
    if (file.empty()) {
        e2d::log("analytics: no caches folder, event \"%s\" dropped", event ? event : "");
        return false;
    }
    // Through the door: a pipe at the name would hold the game, a link would take the events
    // into the file it names.
    std::string why;
    // O_APPEND puts each line at the file's current end, and 0600 lets only the owner read a file
    // created here.
    const int out =
        e2d::linuxplatform::FileDoor::openMakingWay(file, O_WRONLY | O_APPEND | O_CREAT, 0600, "analytics", &why);
    if (out < 0) {
        e2d::log("analytics: cannot open %s (%s), event dropped", file.c_str(), why.c_str());
        return false;
    }
    // One write of the whole line: appended at once, never mixed with another writer's.
    std::string line(buffer.GetString(), buffer.GetSize());
    line += '\n';
    // The result is kept rather than returned at once, because the descriptor has to be closed
    // either way.
    const bool written = e2d::linuxplatform::FileDoor::writeAll(out, line.data(), line.size());
    // close stands first so that it runs even after a failed write; the other order would skip it
    // and leak the descriptor.
    if (::close(out) != 0 || !written) {
        e2d::log("analytics: cannot write %s", file.c_str());
        return false;
    }
    return true;
}
