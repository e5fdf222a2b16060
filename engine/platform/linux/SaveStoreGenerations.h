#pragma once
// The save store's generations beside its file. Every commit grows a counter kept inside the
// store; two copies of it, checked and written in turn at moments no player feels, carry the
// counter of what they copied, and so does the side file of values the last close could not
// write. At launch the newest intact generation is read: a copy newer than the store (the
// store absent, emptied, older or damaged) is put in its place, and the side file is written
// over it only when it is newer still.
#include "platform/linux/SqliteFiles.h"

#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace e2d {
namespace linuxplatform {

class SaveStoreGuard;

class SaveStoreGenerations {
public:
    SaveStoreGenerations(const std::string& path, const SaveStoreGuard& guard)
        : _path(path)
        , _guard(guard)
    {
    }

    // The two copies, written in turn, and the side file of values refused at close.
    static std::string copyPathOf(const std::string& path) { return path + ".backup"; }
    static std::string secondCopyPathOf(const std::string& path) { return path + ".backup2"; }
    static std::string pendingPathOf(const std::string& path) { return path + ".pending"; }

    // What a file of the store's holds, as far as was looked: its counter and rows are known
    // only when `readable`; `checked` when the database's quick check found it sound.
    struct Generation {
        std::string path;
        bool present = false;
        bool readable = false;
        bool checked = false;
        long long number = 0;
        long long rows = 0;
        // Whose store it is a generation of (see historyOf); empty when not known.
        std::string history;
    };
    // The store's own history: a copy of another one is never taken over it.
    void setHistory(const std::string& history) { _history = history; }
    // Read alone, without its journals, and checked when `check`.
    static Generation lookAt(const std::string& path, bool check);
    // The same, answered from what was seen of the file last while it is the same file, with the
    // same size and times: a file is read, and checked, again only once it changed.
    Generation look(const std::string& path, bool check) const;
    // Newer: a greater counter, or as great a counter and more of the player's rows.
    static bool newer(const Generation& a, const Generation& b)
    {
        return a.number != b.number ? a.number > b.number : a.rows > b.rows;
    }

    // The newest intact copy newer than `than` (each one checked before it is trusted), among the
    // copies and the whole stores a crash left at temporary names; false when none is.
    bool newestCopyOver(const Generation& than, Generation* found) const;
    // After the launch chose: the whole stores at temporary names beside it that are not newer
    // than the one in place go.
    void dropTemporariesNotNewer(const Generation& inPlace) const;
    // Puts the copy in the store's place (nothing is there now); what was restored, for the
    // log line, or why it could not be.
    bool restore(const Generation& copy, std::string* said) const;
    // The line's words for an intact copy that is missing or damaged too.
    std::string noCopyWords() const;

    // Writes the store's file as its last checkpoint left it, read through `source` (a descriptor
    // of it that stays open), with what the first `frames` frames of its journal (open at
    // `journal`, -1 for none) commit written over it, as the copy, the last copy kept as the one before; a stranger at
    // a copy's name is moved aside first. The bytes are checked first: Damaged with *finding
    // when they are no sound database, and no copy is kept. A copy that cannot be replaced is
    // said once (the other name then takes the new one), and no copy written at all is said
    // once, until one is again. Safe off the frame thread while nothing else uses this object.
    enum class Kept { Kept, NotKept, Damaged };
    Kept keepCopy(int source, int journal, long long frames, std::string* finding);
    // Whether a copy of counter `number` is there already (then it is the current one).
    bool holdsCopyOf(long long number);
    // Whether a copy looks to hold as much as a store at counter `number` of `rows` values.
    bool holdsAsMuchAs(long long number, long long rows) const;
    // The path of the copy written (or found current) last; empty when none was.
    const std::string& currentCopy() const { return _current; }
    // The newest intact copy of the store's history newer than counter `over` (any, when none is
    // given), its bytes into the new file open at `out` and its counter in *number; false when
    // none can be.
    bool copyNewestInto(int out, long long over, long long* number, std::string* why) const;
    // The row of `key` in the current copy.
    bool readFromCopy(const std::string& key, StoredValue* value) const;

    // The values the last close left in the side file, when they are newer than `store`;
    // false when there is none, or it cannot be read or is older (then it is moved aside with
    // a line).
    bool readPending(long long store, StoredRows* rows) const;
    // After readPending: the store took them (the side file goes) or not (it stays), said once.
    void pendingRead(size_t count, bool written) const;
    // At close: `rows` go to the side file with the counter of what memory holds; false with
    // *why when they cannot.
    bool keepPending(const StoredRows& rows, long long number, std::string* why) const;

private:
    // The folder's temporaries of `base` (see makeTemporary), by name.
    std::vector<std::string> temporariesOf(const std::string& base) const;
    // The files beside the store that hold a whole store: its copies and such temporaries.
    std::vector<std::string> wholeStoresBeside() const;
    // A side file whole at a temporary name takes the side file's name when newer.
    void takeWholePendingTemporaries() const;
    // Moves a copy of another history aside, with a line.
    void setAsideOtherHistory(const Generation& copy) const;
    // Moves the file at `from` aside under a name not taken, with a line naming `what`.
    void setAside(const std::string& from, const std::string& what) const;

    // What look saw of a file, and the file's identity then.
    struct Seen {
        Generation generation;
        struct stat st;
    };
    // What is now at `path`, as seen at `as`, is `generation`: no need to read it again.
    void remember(const std::string& path, const Generation& generation) const;

    std::string _path;
    const SaveStoreGuard& _guard;
    mutable std::map<std::string, Seen> _seen;
    std::string _current;
    std::string _history;
    // The copy that cannot be replaced was said; cleared when it is written again.
    bool _refusalTold = false;
    // No copy could be written, said; cleared when one is.
    bool _staleTold = false;
};

} // namespace linuxplatform
} // namespace e2d
