#pragma once
// The save store's files at a launch, drawn from one input: the store, its two copies, the side
// file the last close left and the store's journal. An input that begins with kTag holds a
// choice for each file after it, then the bytes the choices draw on:
//
//   "gens" | store:2 | copy:2 | second copy:2 | side file:2 | journal:1 | bytes...
//
// A file's first byte: bits 0-1 what is there (absent, the bytes as they are, a sound file, a
// sound file damaged), bits 2-4 its counter (0: a file made before the counter was kept, n:
// counter n - 1), bits 5-7 how many of the player's rows it holds. Its second byte, for a
// damaged file: bits 0-1 how (the bytes written over it, cut short, a page zeroed, the bytes
// added at its end), bits 2-7 where, in 64ths of its length. The journal's byte: 0 none, else
// the bytes. Sound files are written as the store writes its files, so counters and rows are
// the ones drawn, and equal counters come often.
//
// Any other input is the file as it was always given: the same bytes as the store, its copy
// and its side file (the corpus kept from before reads as it did).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/linux/SaveStoreGenerations.h"
#include "platform/linux/SqliteFiles.h"

namespace e2dfuzz {
namespace savestore {

constexpr char kTag[4] = {'g', 'e', 'n', 's'};
constexpr size_t kChoiceBytes = 9;

enum class Source { Absent = 0, Bytes = 1, Sound = 2, Damaged = 3 };
enum class Damage { Overwritten = 0, CutShort = 1, PageZeroed = 2, Lengthened = 3 };

// One file's choice, as its two bytes say.
struct Choice {
    Source source = Source::Absent;
    long long counter = -1; // -1: no counter table
    int rows = 0;
    Damage damage = Damage::Overwritten;
    int where = 0; // in 64ths of the file's length

    static Choice of(uint8_t what, uint8_t how)
    {
        Choice c;
        c.source = static_cast<Source>(what & 3);
        c.counter = static_cast<long long>((what >> 2) & 7) - 1;
        c.rows = (what >> 5) & 7;
        c.damage = static_cast<Damage>(how & 3);
        c.where = how >> 2;
        return c;
    }
    // The two bytes of this choice (the inverse of `of`, for tests and seeds).
    void bytes(uint8_t out[2]) const
    {
        out[0] = static_cast<uint8_t>(static_cast<int>(source) | ((counter + 1) & 7) << 2 | (rows & 7) << 5);
        out[1] = static_cast<uint8_t>(static_cast<int>(damage) | (where & 63) << 2);
    }
};

// The player's keys a sound file may hold, in order; the target reads these.
inline const char* const* keys()
{
    static const char* const all[] = {"a", "b", "c", "userMoney", "d", "e", "f"};
    return all;
}
constexpr int kKeyCount = 7;

// The rows of a sound file: the first `count` keys, each of a kind and value drawn from the
// bytes (or from the counter when there are none, so that files of other counters differ).
inline e2d::linuxplatform::StoredRows rowsOf(int count, long long counter, const std::string& bytes)
{
    using e2d::linuxplatform::StoredKind;
    e2d::linuxplatform::StoredRows rows;
    for (int i = 0; i < count && i < kKeyCount; ++i) {
        e2d::linuxplatform::StoredValue v;
        const unsigned char b = bytes.empty()
            ? static_cast<unsigned char>(counter + i)
            : static_cast<unsigned char>(bytes[static_cast<size_t>(i) % bytes.size()]);
        v.kind = static_cast<StoredKind>(b % 3 + 1);
        v.i = b;
        v.r = b / 4.0;
        v.s = bytes.substr(static_cast<size_t>(i) % (bytes.size() + 1), 8);
        rows.emplace_back(keys()[i], v);
    }
    return rows;
}

inline bool writeBytes(const std::string& path, const std::string& bytes, std::ios::openmode mode)
{
    std::ofstream out(path, std::ios::binary | mode);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Damages the file at `path` as `c` says, from `bytes`.
inline bool damage(const std::string& path, const Choice& c, const std::string& bytes)
{
    std::string file = readBytes(path);
    const size_t at = file.size() * static_cast<size_t>(c.where) / 64;
    // A damage of no bytes would leave the file sound: some are always there.
    const std::string junk = bytes.empty() ? std::string(16, '\xff') : bytes.substr(0, 64);
    switch (c.damage) {
    case Damage::Overwritten: file.replace(at, std::min(junk.size(), file.size() - at), junk); break;
    case Damage::CutShort: file.resize(at); break;
    case Damage::PageZeroed: {
        const size_t page = 4096, pages = (file.size() + page - 1) / page;
        const size_t from = pages ? static_cast<size_t>(c.where) % pages * page : 0;
        std::fill(file.begin() + static_cast<std::ptrdiff_t>(from),
            file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), from + page)), '\0');
        break;
    }
    case Damage::Lengthened: file += junk; break;
    }
    return writeBytes(path, file, std::ios::trunc);
}

// Puts one file at `path` as `c` says.
inline bool put(const std::string& path, const Choice& c, const std::string& bytes)
{
    std::string why;
    switch (c.source) {
    case Source::Absent: return true;
    case Source::Bytes: return writeBytes(path, bytes, std::ios::trunc);
    case Source::Sound:
    case Source::Damaged:
        if (!e2d::linuxplatform::sqlitefile::writeRowsInto(path, rowsOf(c.rows, c.counter, bytes), c.counter, &why))
            return false;
        return c.source == Source::Sound || damage(path, c, bytes);
    }
    return false;
}

// Writes the files of the store at `path` that the input draws; false when one cannot be written.
inline bool writeFiles(const std::string& path, const uint8_t* data, size_t size)
{
    using Files = e2d::linuxplatform::SaveStoreGenerations;
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (size < sizeof kTag + kChoiceBytes || std::memcmp(data, kTag, sizeof kTag) != 0) {
        for (const std::string& file : {path, Files::copyPathOf(path), Files::pendingPathOf(path)})
            if (!writeBytes(file, input, std::ios::trunc))
                return false;
        return true;
    }
    const uint8_t* choice = data + sizeof kTag;
    const std::string bytes = input.substr(sizeof kTag + kChoiceBytes);
    const std::string files[] = {
        path, Files::copyPathOf(path), Files::secondCopyPathOf(path), Files::pendingPathOf(path)};
    for (int i = 0; i < 4; ++i)
        if (!put(files[i], Choice::of(choice[2 * i], choice[2 * i + 1]), bytes))
            return false;
    return choice[8] == 0 || writeBytes(path + "-wal", bytes, std::ios::trunc);
}

} // namespace savestore
} // namespace e2dfuzz
