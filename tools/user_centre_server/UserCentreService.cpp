/*
 * Plays a user centre and a store platform for tests, keeping accounts, friendships, text-message
 * codes and sign-in tokens in memory. The install method puts the routes on an HTTP server; its
 * handlers turn each request into a RecordedRequest and pass it to handle, which records it,
 * applies a hold if one is set, and answers with a picture, a plain text or the JSON that
 * handleJson builds. Faults are kept by path and spoil the reply late, so the state changes as it
 * would without them. One non-recursive mutex guards the shared state, so code that holds it must
 * not call the public accessors, which lock it themselves.
 */
#include "UserCentreService.h"

#include "GatedServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "accounts/UserCentreProtocol.h"
#include "base/JsonDepth.h"
#include "linux/StorePlatformProtocol.h"

namespace usercentreserver {

namespace {

// Larger than any reply the game reads, and than an icon it accepts.
constexpr std::size_t kOversizedReplyBytes = 300u * 1024u;
constexpr std::size_t kOversizedIconBytes = 3u * 1024u * 1024u;
// A held reply gives up after this long, so that no broken test hangs on it.
constexpr auto kLongestHold = std::chrono::seconds(30);

std::string digestOf(const std::string& text)
{
    // The client's digest: MD5 of the bytes as lower-case hex (OpenSSL is linked through httplib).
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), md, &length, EVP_md5(), nullptr);
    // Sixteen digest bytes make 32 digits, and the 33rd place holds the ending zero. Each snprintf
    // writes two digits and a zero, and the next call overwrites that zero.
    char hex[33] = {};
    for (unsigned i = 0; i < 16 && i < length; ++i)
        std::snprintf(hex + 2 * i, 3, "%02x", md[i]);
    return std::string(hex, 32);
}

// A missing member and one that is no string both give an empty text, so callers treat the two
// alike. The length is passed on, so a text with a zero byte inside is not cut there. The value
// must be an object.
std::string stringMember(const rapidjson::Value& object, const char* name)
{
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return std::string();
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

std::string written(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Sets a text member, replacing one of the same name rather than adding a second. Both name and
// value are copied into d's allocator, so the caller's strings may go away, but the object must
// belong to d.
void putString(rapidjson::Document& d, rapidjson::Value& object, const char* name, const std::string& value)
{
    rapidjson::Value text(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), d.GetAllocator());
    // In place when present: members keep their order.
    auto it = object.FindMember(name);
    if (it != object.MemberEnd()) {
        // RapidJSON assignment moves: the text leaves its source null, so nothing may read it
        // afterwards.
        it->value = text;
        return;
    }
    object.AddMember(rapidjson::Value(name, d.GetAllocator()), text, d.GetAllocator());
}

// Adds one PNG chunk: length, four-letter type, data, checksum. The length counts the data alone
// while the CRC covers type and data, which is why the two are joined first. For the 13 bytes of
// IHDR the length is written 00 00 00 0d; for IEND it is zero and the CRC covers just the type.
void appendChunk(std::string& png, const char* type, const std::string& data)
{
    const uint32_t length = static_cast<uint32_t>(data.size());
    const unsigned char len[4] = {static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
        static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
    png.append(reinterpret_cast<const char*>(len), 4);
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    const unsigned char c[4] = {static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
        static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
    png.append(reinterpret_cast<const char*>(c), 4);
}

std::string bigEndian32(uint32_t v)
{
    // Shifts fix the byte order whatever the machine's own is: 96 becomes 00 00 00 60.
    const char b[4] = {
        static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    return std::string(b, 4);
}

} // namespace

struct UserCentreService::Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    // Tells the serving code to send half the body and then end the connection; the rest of the
    // reply is filled in as usual.
    bool closeEarly = false;
};

UserCentreService::UserCentreService() = default;

UserCentreService::~UserCentreService()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _ending = true;
    _released.notify_all();
}

// Ends a base that is not empty with a slash, since icon addresses are made by appending to it.
// Users store their icon's full address when they are made, so a later change of base does not
// reach those already there.
void UserCentreService::setPublicBase(const std::string& base)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _base = base.empty() || base.back() == '/' ? base : base + "/";
}

std::string UserCentreService::publicBase() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _base;
}

std::string UserCentreService::iconAddress(int width, int height) const
{
    return publicBase() + "icons/" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

void UserCentreService::addUser(const std::string& id, const std::string& password, const std::string& name)
{
    // Worked out before the lock is taken: iconAddress goes through publicBase, which locks the
    // same mutex, and a second lock in one thread would never return.
    const std::string icon = iconAddress(96, 96);
    std::lock_guard<std::mutex> lock(_mutex);
    _users[id] = User{digestOf(password), name, icon};
}

bool UserCentreService::hasUser(const std::string& id) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _users.count(id) != 0;
}

User UserCentreService::user(const std::string& id) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _users.find(id);
    return it == _users.end() ? User() : it->second;
}

std::vector<std::string> UserCentreService::friendsOf(const std::string& id) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _friends.find(id);
    return it == _friends.end() ? std::vector<std::string>() : it->second;
}

// Ties the openid to a fixed id, so that a later login with it finds this id instead of drawing a
// new one. The empty password digest shuts the account out of the password login, which refuses
// empty digests.
void UserCentreService::addWeChatUser(const std::string& openid, const std::string& id, const std::string& name)
{
    const std::string icon = iconAddress(96, 96);
    std::lock_guard<std::mutex> lock(_mutex);
    _weChatIds[openid] = id;
    _users[id] = User{std::string(), name, icon};
}

// Returns true when the two are friends afterwards, also if they were before, and false for an
// unknown user or a user paired with itself. Friendship is kept in both lists, so finding the
// first entry is enough to stop. The count goes up once for each pair, not for each list entry.
bool UserCentreService::makeFriends(const std::string& id, const std::string& otherId)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (id == otherId || !_users.count(id) || !_users.count(otherId))
        return false;
    for (const auto& pair : {std::make_pair(id, otherId), std::make_pair(otherId, id)}) {
        std::vector<std::string>& list = _friends[pair.first];
        if (std::find(list.begin(), list.end(), pair.second) == list.end())
            list.push_back(pair.second);
        else
            return true;
    }
    ++_friendships;
    return true;
}

std::string UserCentreService::weChatIdOf(const std::string& openid) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _weChatIds.find(openid);
    return it == _weChatIds.end() ? std::string() : it->second;
}

void UserCentreService::addBridgeToken(
    const std::string& token, int status, const std::string& userName, const std::string& userId)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _tokens[token] = BridgeEntry{status, userName, userId};
}

void UserCentreService::addStoreAccount(
    const std::string& account, const std::string& password, const std::string& name, const std::string& userId)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _storeAccounts[account] = StoreAccount{digestOf(password), name, userId};
}

std::vector<std::string> UserCentreService::issuedTokens() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _issuedTokens;
}

std::string UserCentreService::smsCodeOf(const std::string& phone) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _smsCodes.find(phone);
    return it == _smsCodes.end() ? std::string() : it->second;
}

// The path is written without its leading slash, as handle sees it; the one key "icons" covers the
// pictures of every size. A path has one fault at a time, and a new one replaces it.
void UserCentreService::setFault(const std::string& path, Fault fault)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _faults[path] = fault;
}

void UserCentreService::clearFaults()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _faults.clear();
}

Fault UserCentreService::faultOf(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _faults.find(path);
    return it == _faults.end() ? Fault::None : it->second;
}

void UserCentreService::releaseHeldReplies()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A counter rather than a flag: it frees the replies held now, while a request recorded later
    // notes the new number and waits for the next release.
    ++_releases;
    _released.notify_all();
}

// Waits until the release count differs from the one noted when the request was recorded. If it
// was 4 then and is already 5 here, the test passes at once and there is no wait. The mutex is
// given up while waiting, so other requests and the test's own calls go on.
void UserCentreService::hold(unsigned releasesSeen)
{
    std::unique_lock<std::mutex> lock(_mutex);
    _released.wait_for(lock, kLongestHold, [&] { return _ending || _releases != releasesSeen; });
}

std::vector<RecordedRequest> UserCentreService::requests() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

// Filters the copy that requests makes, so it takes no lock itself. The path has no leading slash
// and must match exactly; the query is kept apart from it.
std::vector<RecordedRequest> UserCentreService::requestsTo(const std::string& path) const
{
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : requests())
        if (r.path == path)
            out.push_back(r);
    return out;
}

void UserCentreService::clearRequests()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _requests.clear();
}

// Call with the mutex held: it reads the users and moves the counter without locking. A counter at
// 12 gives "90000012"; if that id is taken, the loop goes on to the next number.
std::string UserCentreService::newWeChatId()
{
    // Never an id an account made ahead already has.
    for (;;) {
        char id[16];
        std::snprintf(id, sizeof(id), "9%07u", _nextWeChatId++);
        if (!_users.count(id))
            return id;
    }
}

// Draws the picture as raw rows, packs them with zlib and wraps them in the three chunks a small
// PNG needs. Sizes are held to 1 to 1024 on each side, so odd numbers in an address still give a
// picture and cannot ask for a huge one.
std::string UserCentreService::pngImage(int width, int height)
{
    width = std::clamp(width, 1, 1024);
    height = std::clamp(height, 1, 1024);
    std::string rows;
    // One filter byte and three colour bytes a pixel for each row: 96 by 96 takes 96 * (1 + 288) =
    // 27744 bytes.
    rows.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
    // A head and shoulders on blue, as a player's own picture stands in a friend card's frame.
    const float side = static_cast<float>(std::min(width, height));
    const float cx = static_cast<float>(width) / 2, headY = static_cast<float>(height) * 0.42f;
    // The shoulders' centre lies just below the lower edge, so only the upper part of their
    // ellipse shows. At 96 by 96 it is at 97.92, and the head is centred at 40.32 with a radius of
    // 23.04.
    const float headR = side * 0.24f, shoulderY = static_cast<float>(height) * 1.02f;
    auto inside = [](float dx, float dy, float rx, float ry) { return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1; };
    for (int y = 0; y < height; ++y) {
        rows += '\0'; // no filter
        for (int x = 0; x < width; ++x) {
            // Tested at the pixel's middle, which keeps the drawing even on both sides of the
            // centre line.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float eyeR = std::max(0.8f, side * 0.035f);
            const char* rgb = "\x40\x90\xd0"; // the backdrop
            // Later shapes paint over earlier ones, so the order of these tests matters: face over
            // shoulders, hair over face, eyes last.
            if (inside(px - cx, py - shoulderY, side * 0.42f, side * 0.36f))
                rgb = "\x30\x50\x80"; // the shoulders
            if (inside(px - cx, py - headY, headR, headR * 1.1f))
                rgb = "\xf0\xc8\xa0"; // the face
            if (inside(px - cx, py - (headY - headR * 0.75f), headR * 1.05f, headR * 0.5f) && py < headY - headR * 0.3f)
                rgb = "\x50\x38\x28"; // the hair
            if (inside(px - (cx - headR * 0.4f), py - headY, eyeR, eyeR) ||
                inside(px - (cx + headR * 0.4f), py - headY, eyeR, eyeR))
                rgb = "\x20\x20\x28"; // the eyes
            rows.append(rgb, 3);
        }
    }
    // The size goes in as the room available and comes back as the bytes used; the resize below
    // cuts the unused end, which would otherwise become part of IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
        static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    // The explicit lengths here and in IHDR matter: IHDR's last five bytes contain zeros, at which
    // a plain C string would end.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // 8-bit RGB, no interlace.
    appendChunk(png, "IHDR",
        bigEndian32(static_cast<uint32_t>(width)) + bigEndian32(static_cast<uint32_t>(height)) +
            std::string("\x08\x02\x00\x00\x00", 5));
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", std::string());
    return png;
}

// Records the request before anything else, so a test can see a request whose reply is still held.
// The hold, the picture faults and the early close are dealt with here; faults that change JSON
// are left to handleJson. No lock is held across the hold or the drawing.
UserCentreService::Reply UserCentreService::handle(const RecordedRequest& request)
{
    unsigned releasesSeen = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_limits.recordedRequests == 0)
            _requests.clear();
        else if (_requests.size() >= _limits.recordedRequests)
            _requests.erase(_requests.begin(), _requests.end() - static_cast<long>(_limits.recordedRequests - 1));
        if (_limits.recordedRequests > 0) {
            _requests.push_back(request);
            // Only the recorded copy is cut; the request being answered keeps its whole body, and
            // bodySize still tells the full length.
            _requests.back().body.resize(std::min(request.body.size(), kRecordedBodyBytes));
            _requests.back().body.shrink_to_fit();
        }
        // A release that comes once the request is on record lets it go, even if it comes
        // before the reply starts waiting.
        releasesSeen = _releases;
    }
    const std::string& path = request.path;
    const bool icon = path.rfind("icons/", 0) == 0;
    const Fault fault = faultOf(icon ? std::string("icons") : path);
    if (fault == Fault::HoldReply)
        hold(releasesSeen);

    Reply reply;
    if (icon) {
        int w = 0, h = 0;
        char tail = 0;
        // The last letter is read as a character so that the count proves the whole ending was
        // there: "icons/96x96.png" gives 96, 96 and 'g', while "icons/96x96" stops after two and
        // is answered with 404.
        if (std::sscanf(path.c_str(), "icons/%dx%d.pn%c", &w, &h, &tail) != 3 || tail != 'g') {
            reply.status = 404;
            reply.contentType = "text/plain";
            reply.body = "no such icon";
            return reply;
        }
        reply.contentType = "image/png";
        reply.body = pngImage(w, h);
        if (fault == Fault::NotAnImage)
            reply.body = "this is not a picture";
        if (fault == Fault::OversizedBody)
            reply.body.resize(kOversizedIconBytes, '\0');
    } else if (path == usercentre::kActivationPath) {
        reply.contentType = "text/plain";
        reply.body = "ok";
    } else {
        reply = handleJson(request, path);
    }
    if (fault == Fault::CloseConnection)
        reply.closeEarly = true;
    return reply;
}

// Call before adding, with the number of entries there now: at a bound of 100 the hundredth is
// still taken, and the next is refused. When it returns true the reply already holds the refusal,
// and the caller has only to return it. The caller holds the mutex.
bool UserCentreService::full(std::size_t entries, const char* kind, Reply& reply) const
{
    if (entries < _limits.maxEntriesPerKind)
        return false;
    reply.status = 507;
    reply.contentType = "text/plain";
    reply.body = "the stand-in keeps at most " + std::to_string(_limits.maxEntriesPerKind) + " " + kind;
    return true;
}

// Checks the body, changes the state under the lock, then bends the finished answer if a fault is
// set. The answer is gathered in out and written at the end; early returns send reply as it stands
// instead.
UserCentreService::Reply UserCentreService::handleJson(const RecordedRequest& request, const std::string& path)
{
    namespace uc = usercentre;
    Reply reply;
    rapidjson::Document out;
    out.SetObject();
    const bool bridge = path == uc::kBridgeLoginPath;

    rapidjson::Document in;
    if (bridge) {
        // The bridge login reads its token from the query, so its body is neither parsed nor
        // checked; an empty object lets the member reads below work unchanged.
        in.SetObject();
    } else {
        // The parser recurses once per level: a body nested deeper is refused before it.
        if (request.body.size() > _limits.maxBodyBytes ||
            !e2d::jsonNestingWithin(request.body.data(), request.body.size(), _limits.maxNesting)) {
            reply.status = 400;
            reply.contentType = "text/plain";
            reply.body = "the body is larger or nests deeper than a request may";
            return reply;
        }
        // Whatever the content type, the body is read as UTF-8 JSON.
        in.Parse(request.body.data(), request.body.size());
        if (in.HasParseError() || !in.IsObject()) {
            reply.status = 400;
            reply.contentType = "text/plain";
            reply.body = "the body is no JSON object";
            return reply;
        }
        // Texts are kept: none longer than a phone number, a name or an address may be.
        for (const auto& m : in.GetObject())
            if (m.value.IsString() && m.value.GetStringLength() > _limits.maxTextBytes) {
                reply.status = 400;
                reply.contentType = "text/plain";
                reply.body = std::string(m.name.GetString(), m.name.GetStringLength()) + " is longer than " +
                    std::to_string(_limits.maxTextBytes) + " bytes";
                return reply;
            }
    }
    const std::string phone = stringMember(in, "PhoneNum");
    const std::string other = stringMember(in, "FriendsPhoneNum");
    auto flags = [&](const char* value) { putString(out, out, "Flags", value); };

    // A unique_lock, because it has to be given up before the fault is looked up below. Until then
    // the check for an entry and its addition are one step, so two requests cannot both register
    // the same phone.
    std::unique_lock<std::mutex> lock(_mutex);
    if (path == uc::kLoginPath) {
        auto it = _users.find(phone);
        // Pword arrives already digested and is compared as it is. The test for an empty digest
        // comes first because a missing Pword also reads as empty, and would otherwise match
        // accounts made without a password.
        if (it != _users.end() && !it->second.passwordDigest.empty() &&
            it->second.passwordDigest == stringMember(in, "Pword")) {
            flags("0");
            putString(out, out, "Name", it->second.name);
            putString(out, out, "Icon", it->second.icon);
        } else {
            flags("1");
        }
    } else if (path == uc::kRegisterPath) {
        if (phone.empty() || _users.count(phone)) {
            flags("1");
        } else if (full(_users.size(), "users", reply)) {
            return reply;
        } else {
            // A new user is named after the phone number. The icon's address is put together from
            // _base here because iconAddress would lock the mutex again.
            const User made{stringMember(in, "Pword"), phone, _base + "icons/96x96.png"};
            _users[phone] = made;
            flags("0");
            putString(out, out, "Name", made.name);
            putString(out, out, "Icon", made.icon);
        }
    } else if (path == uc::kSendSmsPath) {
        // A phone that already has a code gets a new one in its place, which needs no room, so the
        // bound applies to new phones alone.
        if (!_smsCodes.count(phone) && full(_smsCodes.size(), "text-message codes", reply))
            return reply;
        char code[8];
        // Spreads a running number over six digits: 1 gives 007919, 2 gives 015838, and 130 gives
        // 1029470, cut to 029470. Such codes differ from request to request, yet tests can repeat
        // them.
        std::snprintf(code, sizeof(code), "%06u", (_nextSmsCode++ * 7919u) % 1000000u);
        _smsCodes[phone] = code;
        flags("0");
        putString(out, out, "SmsCode", code);
    } else if (path == uc::kWeChatAddFriendPath || path == uc::kAddFriendPath) {
        auto mine = _friends.find(phone);
        // Looking in one list is enough, as friendships are entered on both sides. Unlike
        // makeFriends, a pair that are friends already is answered with "1" here.
        const bool known =
            mine != _friends.end() && std::find(mine->second.begin(), mine->second.end(), other) != mine->second.end();
        if (_users.count(phone) && _users.count(other) && phone != other && !known) {
            if (full(_friendships, "friendships", reply))
                return reply;
            _friends[phone].push_back(other);
            _friends[other].push_back(phone);
            ++_friendships;
            flags("0");
        } else {
            flags("1");
        }
    } else if (path == uc::kWeChatGetFriendsPath || path == uc::kGetFriendsPath) {
        // An unknown phone gets "1" but still an empty friendsInfo array, so the member is there
        // in either case.
        flags(_users.count(phone) ? "0" : "1");
        rapidjson::Value list(rapidjson::kArrayType);
        // Asking never adds an entry.
        auto mine = _friends.find(phone);
        for (const std::string& id : mine == _friends.end() ? std::vector<std::string>() : mine->second) {
            // Finds an existing user: both places that add friends check first that the two are
            // known.
            const User& u = _users[id];
            rapidjson::Value entry(rapidjson::kObjectType);
            putString(out, entry, "Name", u.name);
            putString(out, entry, "PhoneNum", id);
            putString(out, entry, "Icon", u.icon);
            list.PushBack(entry, out.GetAllocator());
        }
        out.AddMember("friendsInfo", list, out.GetAllocator());
    } else if (path == uc::kWeChatGetUserInfoPath) {
        auto it = _users.find(phone);
        if (it != _users.end()) {
            flags("0");
            putString(out, out, "Icon", it->second.icon);
            putString(out, out, "Name", it->second.name);
            putString(out, out, "PhoneNum", phone);
        } else {
            flags("1");
        }
    } else if (path == uc::kLoginWeChatPath) {
        const std::string openid = stringMember(in, "openid");
        if (openid.empty()) {
            flags("1");
        } else if (!_weChatIds.count(openid) &&
            (full(_weChatIds.size(), "WeChat-style accounts", reply) || full(_users.size(), "users", reply))) {
            return reply;
        } else {
            std::string& id = _weChatIds[openid];
            // An empty id means that the line above has just made the entry; a returning openid
            // keeps its id.
            if (id.empty())
                id = newWeChatId();
            const std::string headImage = stringMember(in, "headimgurl");
            // Written at each login, so a changed nickname or picture replaces the old one. The
            // digest stays empty, which keeps the password login closed to this id.
            _users[id] = User{
                std::string(), stringMember(in, "nickname"), headImage.empty() ? _base + "icons/96x96.png" : headImage};
            flags("0");
            putString(out, out, "WCID", id);
        }
    } else if (path == storeplatform::kSignInPath) {
        auto it = _storeAccounts.find(stringMember(in, storeplatform::kAccountMember));
        // Unlike Pword above, the password comes here as plain text and is digested before it is
        // compared.
        if (it != _storeAccounts.end() &&
            it->second.passwordDigest == digestOf(stringMember(in, storeplatform::kPasswordMember))) {
            if (full(_issuedTokens.size(), "tokens", reply))
                return reply;
            // Unguessable, as a platform's tokens are.
            std::random_device source;
            // "st-" and four groups of eight hex digits make 35 characters, which fits with the
            // ending zero.
            char token[40];
            std::snprintf(token, sizeof(token), "st-%08x%08x%08x%08x", source(), source(), source(), source());
            // Entering the token here is what links the two logins: the bridge login looks it up
            // in the same map and answers with this name and user id.
            _tokens[token] = BridgeEntry{uc::kBridgeStatusConfirmed, it->second.name, it->second.userId};
            _issuedTokens.push_back(token);
            putString(out, out, storeplatform::kResultMember, storeplatform::kSignedIn);
            putString(out, out, storeplatform::kTokenMember, token);
        } else {
            putString(out, out, storeplatform::kResultMember, storeplatform::kRefused);
        }
    } else if (bridge) {
        std::string sid;
        const size_t at = request.query.find("sid=");
        // The query has to begin with "sid="; what follows is taken as the token. Percent escapes
        // are decoded, and the false keeps a plus sign a plus instead of a space.
        if (at == 0)
            sid = httplib::detail::decode_url(request.query.substr(4), false);
        auto it = _tokens.find(sid);
        // An unknown or missing token is no error in HTTP terms: it is answered with status 0 and
        // empty name and id.
        const BridgeEntry entry = it == _tokens.end() ? BridgeEntry{0, "", ""} : it->second;
        out.AddMember("status", entry.status, out.GetAllocator());
        putString(out, out, "username", entry.userName);
        putString(out, out, "userid", entry.userId);
    } else {
        reply.status = 404;
        reply.contentType = "text/plain";
        reply.body = "no such endpoint";
        return reply;
    }
    // faultOf locks the mutex itself, so keeping it here would block this thread for good.
    lock.unlock();

    // The work is done by now: a registration answered with a broken reply has still taken place.
    // Faults that end in return replace the whole body, the others change out before it is
    // written.
    switch (faultOf(path)) {
    case Fault::NotJson:
        reply.contentType = "text/html";
        reply.body = "<html>busy</html>";
        return reply;
    case Fault::Array: reply.body = "[{\"Flags\":\"0\"}]"; return reply;
    case Fault::EmptyObject: reply.body = "{}"; return reply;
    case Fault::FlagsTwo: flags("2"); break;
    case Fault::FlagsNumber: out["Flags"].SetInt(0); break;
    case Fault::NameNotText: {
        // Spoils the name wherever the answer carries one, at the top or in each friend's entry.
        auto numberName = [&](rapidjson::Value& object) {
            if (object.HasMember("Name"))
                object["Name"].SetInt(7);
        };
        numberName(out);
        if (out.HasMember("friendsInfo"))
            for (rapidjson::Value& entry : out["friendsInfo"].GetArray())
                numberName(entry);
        break;
    }
    case Fault::WeChatIdNotText:
        if (out.HasMember("WCID"))
            out["WCID"].SetInt(12345);
        break;
    case Fault::FriendsNotArray:
        if (out.HasMember("friendsInfo")) {
            out["friendsInfo"].SetObject();
            out["friendsInfo"].AddMember("Name", "x", out.GetAllocator());
        }
        break;
    case Fault::DuplicateFriends:
        if (out.HasMember("friendsInfo")) {
            rapidjson::Value twice(rapidjson::kArrayType);
            for (const rapidjson::Value& entry : out["friendsInfo"].GetArray()) {
                // PushBack takes its value over, so each entry is copied in full twice: friends A,
                // B become A, A, B, B.
                twice.PushBack(rapidjson::Value(entry, out.GetAllocator()), out.GetAllocator());
                twice.PushBack(rapidjson::Value(entry, out.GetAllocator()), out.GetAllocator());
            }
            out["friendsInfo"] = twice;
        }
        break;
    case Fault::OversizedBody: {
        const std::string padding(kOversizedReplyBytes, 'x');
        putString(out, out, "padding", padding);
        break;
    }
    // Holding and closing early belong to handle, so they leave the JSON as it is.
    default: break;
    }
    reply.body = written(out);
    return reply;
}

// Call before the server starts listening. The handlers keep a pointer to this service, so it must
// outlive the server's use of them.
void UserCentreService::install(httplib::Server& server, const Limits& limits)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _limits = limits;
    }
    const long readMicroseconds = static_cast<long>(std::chrono::microseconds(limits.readTimeout).count());
    // The server wants whole seconds and the remaining microseconds: 1500 ms becomes 1 and 500000.
    server.set_read_timeout(readMicroseconds / 1000000, readMicroseconds % 1000000);
    server.set_keep_alive_timeout(std::max<time_t>(1, static_cast<time_t>(limits.idleTimeout.count())));
    server.set_payload_max_length(limits.maxBodyBytes);
    const size_t workers = static_cast<size_t>(std::max(1, limits.workers));
    // A GatedServer gets the time-outs and bounds for its gate thread; a plain server gets a pool
    // of at least one worker instead.
    if (GatedServer* gated = dynamic_cast<GatedServer*>(&server)) {
        GateLimits gate;
        gate.maxBodyBytes = limits.maxBodyBytes;
        gate.requestTimeout = limits.requestTimeout;
        gate.readTimeout = limits.readTimeout;
        gate.idleTimeout = std::chrono::duration_cast<std::chrono::milliseconds>(limits.idleTimeout);
        gate.workers = limits.workers;
        gated->setGateLimits(gate);
    } else {
        server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    }
    auto serve = [this](const httplib::Request& req, std::string body, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        // Drops the leading slash, so that paths compare equal to the protocol's constants and to
        // the keys of the faults.
        r.path = req.path.size() > 1 ? req.path.substr(1) : std::string();
        const size_t q = req.target.find('?');
        if (q != std::string::npos)
            r.query = req.target.substr(q + 1);
        // Taken before the swap, which leaves body empty.
        r.bodySize = body.size();
        r.body.swap(body);
        r.contentType = req.get_header_value("Content-Type");
        for (const auto& h : req.headers)
            r.headers.emplace_back(h.first, h.second);
        Reply reply = handle(r);
        res.status = reply.status;
        if (!reply.closeEarly) {
            res.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        // Half the reply, then the connection ends.
        const std::string half = reply.body.substr(0, reply.body.size() / 2);
        // Promises one byte more than the whole reply, so the client always sees it cut short,
        // even when the reply is empty. For a body of 100 bytes, 101 are announced and 50 sent;
        // returning false then ends the transfer. The half is captured by value because the server
        // asks for it after this function has returned.
        res.set_content_provider(
            reply.body.size() + 1, reply.contentType.c_str(), [half](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0 && !half.empty())
                    sink.write(half.data(), half.size());
                return false;
            });
    };
    // Bodies are read as they come, so one sent in chunks is bounded like one with a length.
    const size_t maxBody = limits.maxBodyBytes;
    auto post = [serve, maxBody](
                    const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        std::string body;
        bool tooLarge = false;
        reader([&](const char* data, size_t length) {
            // Checked before the piece is added, so the body kept never passes the bound: with 8
            // bytes held and a bound of 10, a piece of 3 is refused. Returning false stops the
            // reading.
            tooLarge = body.size() + length > maxBody;
            if (!tooLarge)
                body.append(data, length);
            return !tooLarge;
        });
        if (tooLarge) {
            res.status = 413;
            // The rest of the body was not read, and on a kept connection it would be taken for
            // the next request.
            res.set_header("Connection", "close");
            res.set_content("the body is larger than " + std::to_string(maxBody) + " bytes", "text/plain");
            return;
        }
        serve(req, std::move(body), res);
    };
    auto get = [serve](const httplib::Request& req, httplib::Response& res) { serve(req, req.body, res); };
    // An unknown name of letters with this ending still reaches handle, and is recorded before its
    // 404. Paths that fit none of these patterns are turned away by the server itself and leave no
    // record.
    server.Post(R"(/[A-Za-z]+\.ashx)", post);
    server.Get(R"(/[A-Za-z]+\.ashx)", get);
    server.Get(R"(/icons/[^/]+)", get);
    server.Post(std::string("/") + storeplatform::kSignInPath, post);
}

} // namespace usercentreserver
