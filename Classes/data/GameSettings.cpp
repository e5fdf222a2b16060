/*
 * Answers each setting from three layers: a non-empty environment variable wins, then the value
 * read from the JSON file, then the built-in default. One definition table drives defaults,
 * parsing, range checks and writing, indexed by the key's number. The constructor lays down the
 * defaults, load() parses the file over them, and text() and number() ask the environment at each
 * call, so an override is never stored. After loading, an absent or incomplete file is written
 * with the missing members added. The shared instance lives from the first getInstance() until
 * purge().
 */
#include "data/GameSettings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "base/JsonDepth.h"
#include "base/Log.h"
#include "platform/linux/FileDoor.h"
#include "platform/linux/UserDirectories.h"

namespace {

constexpr size_t kMaxSettingsBytes = 64 * 1024;
constexpr int kMaxNesting = 32;
const char* const kFileName = "settings.json";

// One row per setting. Numeric rows use number, minimum and maximum and leave text empty; text
// rows use text alone, and their three zeros are not consulted as limits.
struct Definition {
    const char* name;
    const char* environment;
    bool isNumber;
    const char* text;
    int number;
    int minimum;
    int maximum;
};

// In the order of GameSettings::Key.
const Definition kDefinitions[] = {
    {"gameAnalyticsAppKey", "E2D_GAME_ANALYTICS_APP_KEY", false, "", 0, 0, 0},
    {"gameAnalyticsChannelId", "E2D_GAME_ANALYTICS_CHANNEL_ID", false, "", 0, 0, 0},
    {"usageAnalyticsAppKey", "E2D_USAGE_ANALYTICS_APP_KEY", false, "", 0, 0, 0},
    {"usageAnalyticsChannelId", "E2D_USAGE_ANALYTICS_CHANNEL_ID", false, "", 0, 0, 0},
    {"storeAppId", "E2D_STORE_APP_ID", true, "", 0, 0, INT_MAX},
    {"storeAppKey", "E2D_STORE_APP_KEY", false, "", 0, 0, 0},
    {"storeSignInToken", "E2D_STORE_SIGNIN_TOKEN", false, "", 0, 0, 0},
    {"storePlatformUrl", "E2D_STORE_PLATFORM_URL", false, "http://127.0.0.1:8080/", 0, 0, 0},
    {"storeSignInSheet", "E2D_STORE_SIGNIN_SHEET", true, "", 1, 0, 1},
    {"userCentreUrl", "E2D_USER_CENTRE_URL", false, "http://127.0.0.1:8080/", 0, 0, 0},
    {"accountBridgeUrl", "E2D_ACCOUNT_BRIDGE_URL", false, "http://127.0.0.1:8080/", 0, 0, 0},
    {"realtimeServerHost", "E2D_REALTIME_SERVER_HOST", false, "127.0.0.1", 0, 0, 0},
    {"realtimeServerPort", "E2D_REALTIME_SERVER_PORT", true, "", 4530, 1, 65535},
    {"deviceModel", "E2D_DEVICE_MODEL", false, "Linux", 0, 0, 0},
    {"deviceMachine", "E2D_DEVICE_MACHINE", false, "", 0, 0, 0},
    {"logLevel", "E2D_LOG_LEVEL", false, "info", 0, 0, 0},
};
// The array takes its length from its rows, so this catches a missing or extra row at compile
// time. It cannot catch two rows in the wrong order, which would swap the settings' names and
// values.
static_assert(sizeof(kDefinitions) / sizeof(kDefinitions[0]) == static_cast<size_t>(GameSettings::Key::Count),
              "one definition per setting");

constexpr int kCount = static_cast<int>(GameSettings::Key::Count);

std::unique_ptr<GameSettings> s_instance;

bool parseNumber(const char* text, const Definition& d, int& out)
{
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be consumed: "4530x" stops at the x and fails, and so does a text
    // without digits. The range is checked while the value is still a long, before the cast to int
    // could cut it short.
    if (errno != 0 || end == text || *end != '\0' || value < d.minimum || value > d.maximum) return false;
    out = static_cast<int>(value);
    return true;
}

// Only a regular file of one name is read (see FileDoor): a named pipe would hold the start
// until something wrote to it, and a link or a device is no settings file of this folder.
bool readWhole(const std::string& path, std::string& out, bool& exists, std::string& why)
{
    bool absent = false;
    const bool read = e2d::linuxplatform::FileDoor::readWhole(path, kMaxSettingsBytes, &out, &absent, &why);
    exists = !absent;
    // An absent file counts as success with exists false, which lets load() tell a first launch,
    // where it writes the file, from a file it cannot read, which it leaves alone.
    return read || absent;
}

// The whole text under a name of its own beside the target, then moved over it, so that a
// failed write never leaves half a file. Owner-only: the file holds app keys.
bool writeWhole(const std::string& path, const std::string& text, std::string& why)
{
    return e2d::linuxplatform::FileDoor::writeWhole(path, text, 0600, "settings", &why);
}

} // namespace

GameSettings::GameSettings()
    : _source("the settings text")
{
    for (int i = 0; i < kCount; ++i) {
        _text[i] = kDefinitions[i].text;
        _number[i] = kDefinitions[i].number;
    }
}

GameSettings& GameSettings::getInstance()
{
    if (!s_instance) {
        // The defaults are in place before load() runs, so each way it can give up early still
        // leaves a usable instance.
        s_instance.reset(new GameSettings());
        s_instance->load();
    }
    return *s_instance;
}

// References handed out by getInstance() dangle after this call; fetch the instance anew instead
// of keeping one.
void GameSettings::purge() { s_instance.reset(); }

// The key indexes the table directly, without the range check of text() and number(), so Count
// must not be passed.
const char* GameSettings::nameOf(Key key) { return kDefinitions[static_cast<int>(key)].name; }

const char* GameSettings::environmentNameOf(Key key) { return kDefinitions[static_cast<int>(key)].environment; }

std::string GameSettings::text(Key key) const
{
    const int i = static_cast<int>(key);
    if (i < 0 || i >= kCount) return std::string();
    // Numeric settings go through number(), so their text form obeys the same override and range
    // rules, for instance "4530" for the default port.
    if (kDefinitions[i].isNumber) return std::to_string(number(key));
    const char* value = std::getenv(kDefinitions[i].environment);
    return (value && *value) ? std::string(value) : _text[i];
}

int GameSettings::number(Key key) const
{
    const int i = static_cast<int>(key);
    if (i < 0 || i >= kCount || !kDefinitions[i].isNumber) return 0;
    const Definition& d = kDefinitions[i];
    const char* value = std::getenv(d.environment);
    int overridden = 0;
    if (value && *value) {
        // A port override of 70000 is above 65535, so it is logged and the stored value is
        // returned. The log line names the variable and leaves out its content.
        if (parseNumber(value, d, overridden)) return overridden;
        // Told once per junk value, not at every question.
        std::string& reported = _reportedJunk[i];
        if (reported != value) {
            reported = value;
            e2d::log("settings: the environment's %s is not a whole number from %d to %d; ignored, %s's "
                     "value is used",
                d.environment, d.minimum, d.maximum, _source.c_str());
        }
    }
    return _number[i];
}

std::string GameSettings::filePath()
{
    const std::string folder = e2d::linuxplatform::documentsDirectory();
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

bool GameSettings::parse(const std::string& bytes, bool found[])
{
    // Cleared before the first early return, so a rejected text reports no member as found.
    if (found)
        for (int i = 0; i < kCount; ++i) found[i] = false;
    if (bytes.size() > kMaxSettingsBytes) {
        e2d::log("settings: %s is larger than %u bytes; defaults used", _source.c_str(),
            static_cast<unsigned>(kMaxSettingsBytes));
        return false;
    }
    // The settings are one flat object; deep nesting would only feed the parser's recursion.
    if (!e2d::jsonNestingWithin(bytes.data(), bytes.size(), kMaxNesting)) {
        e2d::log("settings: arrays and objects nest deeper than %d levels; defaults used", kMaxNesting);
        return false;
    }
    rapidjson::Document document;
    document.Parse(bytes.data(), bytes.size());
    if (document.HasParseError()) {
        e2d::log("settings: %s is not JSON (%s at byte %u); defaults used, the file is left as it is", _source.c_str(),
            rapidjson::GetParseError_En(document.GetParseError()), static_cast<unsigned>(document.GetErrorOffset()));
        return false;
    }
    if (!document.IsObject()) {
        e2d::log("settings: %s holds no JSON object; defaults used, the file is left as it is", _source.c_str());
        return false;
    }
    for (int i = 0; i < kCount; ++i) {
        const Definition& d = kDefinitions[i];
        const auto member = document.FindMember(d.name);
        if (member == document.MemberEnd()) continue;
        // Marked before the value is checked: a member of the wrong type or range still counts as
        // present, so load() does not take the file for incomplete on its account.
        if (found) found[i] = true;
        const rapidjson::Value& v = member->value;
        if (d.isNumber) {
            // A number written as 4530.0 is read as a double and fails IsInt. A skipped member
            // leaves the current value, which during load() is still the default.
            if (!v.IsInt() || v.GetInt() < d.minimum || v.GetInt() > d.maximum) {
                e2d::log("settings: \"%s\" in %s must be a whole number from %d to %d; the default %d is used "
                         "and the file keeps its text",
                    d.name, _source.c_str(), d.minimum, d.maximum, d.number);
                continue;
            }
            _number[i] = v.GetInt();
        } else {
            if (!v.IsString()) {
                e2d::log("settings: \"%s\" in %s must be a text; the default \"%s\" is used and the file keeps "
                         "its value",
                    d.name, _source.c_str(), d.text);
                continue;
            }
            // The length is passed along so that a text with an embedded zero character is kept
            // whole.
            _text[i].assign(v.GetString(), v.GetStringLength());
        }
    }
    return true;
}

std::string GameSettings::serialize() const { return serializeOver(std::string()); }

std::string GameSettings::serializeOver(const std::string& original) const
{
    // The file's own members come first and unchanged: keys this version does not know and
    // values it could not use stay for the player. Missing settings are added.
    rapidjson::Document document;
    if (!original.empty())
        document.Parse(original.data(), original.size());
    // An empty original never reaches the parser and leaves the document null, so it needs
    // SetObject before members can be added.
    if (original.empty() || document.HasParseError() || !document.IsObject())
        document.SetObject();
    auto& allocator = document.GetAllocator();
    for (int i = 0; i < kCount; ++i) {
        // AddMember does not look for an existing name, so without this test a setting already in
        // the file would appear twice.
        if (document.HasMember(kDefinitions[i].name))
            continue;
        rapidjson::Value name(kDefinitions[i].name, allocator);
        rapidjson::Value value;
        // The stored fields are written, not the results of number() and text(), which would make
        // a passing environment override permanent in the file.
        if (kDefinitions[i].isNumber)
            value.SetInt(_number[i]);
        else
            value.SetString(_text[i].c_str(), static_cast<rapidjson::SizeType>(_text[i].size()), allocator);
        document.AddMember(name, value, allocator);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

void GameSettings::load()
{
    const std::string path = filePath();
    if (path.empty()) {
        e2d::log("settings: no documents folder; defaults used");
        return;
    }
    // Set before reading so that the messages of parse() and number() name the file.
    _source = path;
    std::string bytes;
    bool exists = false;
    std::string why;
    if (!readWhole(path, bytes, exists, why)) {
        e2d::log("settings: cannot read %s (%s); defaults used", path.c_str(), why.c_str());
        return;
    }
    // Left uninitialised on purpose of the guard below: parse() fills it whenever it runs, and the
    // loop reads it only when parse() succeeded.
    bool found[kCount];
    const bool parsed = exists && parse(bytes, found);
    bool complete = parsed;
    for (int i = 0; parsed && i < kCount; ++i)
        complete = complete && found[i];
    // First launch, or a file from before a setting existed: add what is missing. A file
    // that does not read is left as it is for the player to mend.
    if (!exists || (parsed && !complete)) {
        if (!writeWhole(path, serializeOver(exists ? bytes : std::string()), why))
            e2d::log("settings: cannot write %s (%s)", path.c_str(), why.c_str());
    }
}
