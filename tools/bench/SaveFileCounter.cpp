// A library preloaded into the game (LD_PRELOAD) that counts what the process does to the save
// store's files in one folder: the opens, the bytes written and read, the syncs, renames,
// links and removals, each on the frame thread (the process's first thread) or another one,
// with the time spent in those calls. It also times every frame (from one start of the game's
// loop to the next), notes which frame made each trace write so that a frame can be joined to the
// trace's lines, and times the quit, from the trace's "stop" line to the process's end.
//
// E2D_SAVE_COUNT_DIR  the folder (absolute, as the game names it) whose UserDefault.sqlite* files count
// E2D_SAVE_COUNT_OUT  the report, written at the end
// E2D_SAVE_COUNT_TRACE the trace the game writes (its --trace path), for the frames and the stop
//
// Bytes changed through a mapping (SQLite's -shm index) are no write call and are not counted.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// None is zero, so the static table below starts with each descriptor uncounted until an open says
// otherwise.
enum class Kind : unsigned char { None, Save, Folder, Trace };

// Descriptors at or above this number are left out of both tables: setFd and copyFd skip them and
// fdKind answers None.
constexpr int kMaxFd = 65536;
// Indexed by descriptor: set on open, copied on duplication and reset on close, because the kernel
// hands the same number out again for another file.
Kind g_kinds[kMaxFd];

// The monotonic clock does not jump when the wall clock is set, so two readings can be subtracted.
// 2 s and 5 ns give 2000000005.
long long nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// On Linux the first thread's id equals the process id, so no thread has to be registered
// beforehand.
bool onFrameThread() { return static_cast<pid_t>(syscall(SYS_gettid)) == getpid(); }

// The files of the store's family the bytes go to, by the name after the store's.
enum Family { Store, Journal, Index, RollbackJournal, Copies, SideFile, Others, kFamilies };
// In the order of Family: report() uses one index for both the name and the bytes.
const char* const kFamilyNames[kFamilies] = {"store", "wal", "shm", "journal", "copies", "side_file", "others"};
// Meaningful only while g_kinds holds Save for the same descriptor. Closing resets the kind and
// leaves this value, so check the kind first.
unsigned char g_families[kMaxFd];

// One thread side's running totals. ns grows only with calls that are counted, and it includes the
// time taken here to classify their paths, since note() reads the clock after that.
struct Counts {
    long long opens = 0, bytesWritten = 0, bytesRead = 0, syncs = 0, folderSyncs = 0, renames = 0, links = 0,
              removals = 0, truncations = 0, ns = 0;
    // The entries add up to bytesWritten, because noteWrite changes both together.
    long long bytesTo[kFamilies] = {};
};

// Where a frame starts: the time, and the frame thread's save calls so far.
struct Frame {
    long long start;
    // Like renames below, a running total and not this frame's share: report() subtracts
    // neighbouring frames.
    long long saveNs;
    long long renames;
};

// What all the wrappers share. The lock guards the counts, the frames and the stop. The three
// strings are written once, in setUp, before ready is set, and kindOf then reads them without the
// lock.
struct State {
    std::mutex lock;
    std::string folder;
    std::string out;
    std::string trace;
    Counts counts[2]; // [0] the frame thread, [1] every other thread
    // Taken when state() is first called, by the first wrapper that needs it, and run_ms is
    // measured from there.
    long long start = nowNs();
    // Stays -1 until a trace write holds the stop line, so it also tells whether the stop was
    // seen.
    long long stopAt = -1;
    // The counts at the first frame's start (the launch's) and at the stop (from there on the quit's).
    Counts atFirstFrame[2], atStop[2];
    // The end of the latest counted call on either side, as the quit line needs it whichever
    // thread made it.
    long long lastSaveCallEnd = 0;
    std::vector<Frame> frames;
    // (the trace's frame number, the frame of the loop that wrote it) of each trace write
    std::vector<std::pair<long long, long long>> traceFrames;
    std::atomic<bool> ready{false};
    // Both _exit and the library's destructor call report(); the first to get there writes.
    bool reported = false;
};

// Built on first use, since wrappers can be called by other libraries' start-up code before this
// library's own initialisers have run.
State& state()
{
    static State* s = new State; // never destroyed: the process's last calls still count
    return *s;
}

// RTLD_NEXT finds the definition after this library's, normally libc's or SDL's; a plain call by
// name would come back into the wrapper. F must match the real signature exactly, as nothing
// checks the cast. Each wrapper keeps the result in a static, so the lookup is made once.
template <typename F> F real(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

// Reads the environment once. It may be called from any wrapper and any thread, and after the
// first time costs one atomic load.
void setUp()
{
    State& s = state();
    if (s.ready.load())
        return;
    std::lock_guard<std::mutex> hold(s.lock);
    // Another thread may have finished the set-up while this one waited for the lock.
    if (s.ready.load())
        return;
    // Left unset, the folder stays empty and kindOf finds no save files; without an output path
    // report() writes nothing.
    if (const char* v = getenv("E2D_SAVE_COUNT_DIR"))
        s.folder = v;
    // "/d/save/" becomes "/d/save", the form kindOf compares with. A lone "/" is kept.
    while (s.folder.size() > 1 && s.folder.back() == '/')
        s.folder.pop_back();
    if (const char* v = getenv("E2D_SAVE_COUNT_OUT"))
        s.out = v;
    if (const char* v = getenv("E2D_SAVE_COUNT_TRACE"))
        s.trace = v;
    // Room made beforehand, so that growing the list does not add to a measured frame until this
    // many are exceeded.
    s.frames.reserve(200000);
    // Set last: a thread that sees ready without taking the lock must also see the finished
    // strings.
    s.ready.store(true);
}

// The path as an absolute one: a relative path is taken from the working folder, or from the
// folder its descriptor names.
std::string absolute(int dirfd, const char* path)
{
    // An empty path matches neither the trace nor the folder, so a null path ends up as None.
    if (!path)
        return std::string();
    // Taken as written: links and ".." are not resolved, so the match is by text and the
    // environment must spell the folder as the game does.
    if (path[0] == '/')
        return path;
    char folder[4096];
    ssize_t n = -1;
    if (dirfd == AT_FDCWD) {
        if (getcwd(folder, sizeof folder))
            n = static_cast<ssize_t>(std::strlen(folder));
    } else {
        // The kernel shows each open descriptor as a link to its path. readlink adds no
        // terminator, so its length is kept in n.
        const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
        n = readlink(link.c_str(), folder, sizeof folder - 1);
    }
    // With no folder to put before it the path stays relative, and cannot equal an absolute folder
    // or trace.
    if (n <= 0)
        return path;
    return std::string(folder, static_cast<size_t>(n)) + "/" + path;
}

// Judges by the path's text alone and never looks at the file, so it still works after a rename or
// a removal.
Kind kindOf(int dirfd, const char* path)
{
    setUp();
    State& s = state();
    const std::string full = absolute(dirfd, path);
    // Tested before the folder, so a trace kept inside the save folder is still the trace.
    if (!s.trace.empty() && full == s.trace)
        return Kind::Trace;
    if (s.folder.empty())
        return Kind::None;
    if (full == s.folder)
        return Kind::Folder;
    // The file must lie directly in the folder. With "/d/save", the last slash of
    // "/d/save/UserDefault.sqlite-wal" is at 7, the folder's length;
    // "/d/save/old/UserDefault.sqlite" has it at 11 and is None.
    const size_t slash = full.rfind('/');
    if (slash == std::string::npos || full.compare(0, slash, s.folder) != 0 || slash != s.folder.size())
        return Kind::None;
    // 18 is the length of the store's name. Only the beginning is compared, so "-wal", ".backup"
    // and other endings count too.
    return full.compare(slash + 1, 18, "UserDefault.sqlite") == 0 ? Kind::Save : Kind::None;
}

// The family of a file of the store's, from what follows the store's name.
Family familyOf(int dirfd, const char* path)
{
    const std::string full = absolute(dirfd, path);
    // The last occurrence, so that a folder with the same text in its name is not taken for the
    // file. "UserDefault.sqlite-wal" leaves "-wal".
    const size_t at = full.rfind("UserDefault.sqlite");
    const std::string rest = at == std::string::npos ? std::string() : full.substr(at + 18);
    if (rest.empty())
        return Store;
    if (rest == "-wal")
        return Journal;
    if (rest == "-shm")
        return Index;
    if (rest == "-journal")
        return RollbackJournal;
    // Copies and side files may have more after the ending, so only its 7 or 8 characters are
    // compared: ".backup.1" is a copy.
    if (rest.compare(0, 7, ".backup") == 0)
        return Copies;
    if (rest.compare(0, 8, ".pending") == 0)
        return SideFile;
    return Others;
}

// A failed call's -1 and numbers beyond the table both give None, so callers need no range check.
Kind fdKind(int fd) { return fd >= 0 && fd < kMaxFd ? g_kinds[fd] : Kind::None; }

void setFd(int fd, Kind kind)
{
    if (fd >= 0 && fd < kMaxFd)
        g_kinds[fd] = kind;
}

// A second descriptor of the same file: its kind and family.
void copyFd(int from, int to)
{
    // Also takes in a failed duplication: dup passes its result on unchecked, and -1 stops here.
    if (to < 0 || to >= kMaxFd)
        return;
    g_kinds[to] = fdKind(from);
    g_families[to] = from >= 0 && from < kMaxFd ? g_families[from] : 0;
}

// Adds one call's counts to the calling thread's side.
template <typename Add> void note(long long began, Add add)
{
    State& s = state();
    // Read before taking the lock, so waiting for another thread is not charged to the call.
    const long long ended = nowNs();
    std::lock_guard<std::mutex> hold(s.lock);
    // The side is that of the thread making the call, whichever thread opened the descriptor.
    Counts& c = s.counts[onFrameThread() ? 0 : 1];
    c.ns += ended - began;
    // Runs with the lock held, and the lock is not recursive: add must only change the counts and
    // must not reach note() again.
    add(c);
    s.lastSaveCallEnd = ended;
}

int afterOpen(int fd, int dirfd, const char* path, long long began)
{
    // A failed open is not counted and returns at once, leaving errno as the real call set it.
    if (fd < 0)
        return fd;
    const Kind kind = kindOf(dirfd, path);
    // Written for None as well, so nothing remains from an earlier file with this number.
    setFd(fd, kind);
    if (kind == Kind::Save) {
        if (fd < kMaxFd)
            g_families[fd] = static_cast<unsigned char>(familyOf(dirfd, path));
        note(began, [](Counts& c) { ++c.opens; });
    }
    return fd;
}

void noteWrite(int fd, ssize_t n, long long began)
{
    // n is the real call's result, so a short write counts the bytes accepted, and a failed or
    // empty one adds neither bytes nor time.
    if (n > 0 && fdKind(fd) == Kind::Save) {
        const int family = g_families[fd];
        note(began, [n, family](Counts& c) {
            c.bytesWritten += n;
            c.bytesTo[family] += n;
        });
    }
}

void noteRead(int fd, ssize_t n, long long began)
{
    if (n > 0 && fdKind(fd) == Kind::Save)
        note(began, [n](Counts& c) { c.bytesRead += n; });
}

void noteSync(int fd, long long began)
{
    // Syncs of the folder itself are kept apart from those of files: they make directory changes
    // such as renames durable. The result is not looked at.
    const Kind kind = fdKind(fd);
    if (kind == Kind::Save)
        note(began, [](Counts& c) { ++c.syncs; });
    else if (kind == Kind::Folder)
        note(began, [](Counts& c) { ++c.folderSyncs; });
}

// The frame number of a trace write: the first "frame": field of its lines.
void noteTrace(const void* buf, size_t n)
{
    State& s = state();
    const char* bytes = static_cast<const char*>(buf);
    // The buffer has no terminator, which atoll needs, so it is copied.
    const std::string text(bytes, n);
    std::lock_guard<std::mutex> hold(s.lock);
    const size_t at = text.find("\"frame\":");
    // The field's text is 8 characters long. The second number is the index of the frame now
    // running, or -1 before the first: with three frames begun, a write starting {"frame":12 gives
    // (12, 2).
    if (at != std::string::npos)
        s.traceFrames.emplace_back(std::atoll(text.c_str() + at + 8), static_cast<long long>(s.frames.size()) - 1);
    // Only the first stop line counts. The totals are copied here so that report() can subtract
    // them and leave the quit's share.
    if (s.stopAt < 0 && text.find("\"kind\":\"stop\"") != std::string::npos) {
        s.stopAt = nowNs();
        s.atStop[0] = s.counts[0];
        s.atStop[1] = s.counts[1];
    }
}

int modeOf(int flags, va_list args)
{
    // The caller passes a mode only when the flags can create a file; without them there is no
    // third argument to read, and 0 is handed on.
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? va_arg(args, int) : 0;
}

void report()
{
    State& s = state();
    // Read first, so that writing the report does not lengthen quit_ms.
    const long long ended = nowNs();
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.reported || s.out.empty())
        return;
    // Set before opening the file, so a failed open is not tried again by the second caller.
    s.reported = true;
    // This goes through the fopen wrapper below with the lock held. The output must therefore not
    // be one of the counted save files, or note() would wait for the lock this thread already
    // holds.
    FILE* f = std::fopen(s.out.c_str(), "w");
    if (!f)
        return;
    // In the order of State::counts.
    const char* sides[] = {"frame_thread", "other_threads"};
    for (int i = 0; i < 2; ++i) {
        const Counts& c = s.counts[i];
        std::fprintf(f,
            "{\"kind\":\"save_files\",\"thread\":\"%s\",\"opens\":%lld,\"bytes_written\":%lld,\"bytes_read\":%lld,"
            "\"syncs\":%lld,\"folder_syncs\":%lld,\"renames\":%lld,\"links\":%lld,\"removals\":%lld,"
            "\"truncations\":%lld,\"call_ms\":%.3f}\n",
            sides[i], c.opens, c.bytesWritten, c.bytesRead, c.syncs, c.folderSyncs, c.renames, c.links, c.removals,
            c.truncations, c.ns / 1e6);
    }
    for (int i = 0; i < 2; ++i) {
        std::fprintf(f, "{\"kind\":\"bytes_by_file\",\"thread\":\"%s\"", sides[i]);
        for (int k = 0; k < kFamilies; ++k)
            std::fprintf(f, ",\"%s\":%lld", kFamilyNames[k], s.counts[i].bytesTo[k]);
        std::fprintf(f, "}\n");
    }
    // The launch's part (to the first frame) and the quit's (from the stop), by thread.
    for (int i = 0; i < 2; ++i) {
        // All zero if no frame ever began.
        const Counts& launch = s.atFirstFrame[i];
        const Counts& all = s.counts[i];
        // Without a stop the totals are subtracted from themselves and the quit's numbers are 0.
        // With 12 renames in all and 9 at the stop, quit_renames is 3.
        const Counts& stop = s.stopAt < 0 ? all : s.atStop[i];
        std::fprintf(f,
            "{\"kind\":\"phases\",\"thread\":\"%s\",\"launch_renames\":%lld,\"launch_bytes_written\":%lld,"
            "\"launch_syncs\":%lld,\"quit_renames\":%lld,\"quit_bytes_written\":%lld,\"quit_syncs\":%lld}\n",
            sides[i], launch.renames, launch.bytesWritten, launch.syncs, all.renames - stop.renames,
            all.bytesWritten - stop.bytesWritten, all.syncs - stop.syncs);
    }
    const double quit = s.stopAt < 0 ? -1.0 : (ended - s.stopAt) / 1e6;
    // Below zero when the last save call ended before the stop: 5 ms earlier gives -5.000. A
    // missing stop gives -1 in both fields, so read stop_seen first.
    const double lastSave = s.stopAt < 0 ? -1.0 : (s.lastSaveCallEnd - s.stopAt) / 1e6;
    std::fprintf(f,
        "{\"kind\":\"quit\",\"stop_seen\":%s,\"quit_ms\":%.3f,\"last_save_call_ms\":%.3f,\"run_ms\":%.3f}\n",
        s.stopAt < 0 ? "false" : "true", quit, lastSave, (ended - s.start) / 1e6);
    // One line a frame of the loop but the last (which the quit ends): its length, the save calls'
    // time on the frame thread in it and the renames it made there.
    for (size_t i = 0; i + 1 < s.frames.size(); ++i) {
        // Starts at 10 and 26 ms with save totals of 3 and 5 ms give a 16.000 ms frame with 2.000
        // ms of saving. The loop's i + 1 form also copes with no frames, where size() - 1 would
        // wrap round.
        const Frame& at = s.frames[i];
        const Frame& next = s.frames[i + 1];
        std::fprintf(f, "{\"kind\":\"frame\",\"index\":%zu,\"ms\":%.3f,\"save_ms\":%.3f,\"renames\":%lld}\n", i,
            (next.start - at.start) / 1e6, (next.saveNs - at.saveNs) / 1e6, next.renames - at.renames);
    }
    // loop_frame equals the index of a frame line above, which is how the two are joined.
    for (const auto& t : s.traceFrames)
        std::fprintf(f, "{\"kind\":\"trace_write\",\"frame\":%lld,\"loop_frame\":%lld}\n", t.first, t.second);
    // Needed before _exit goes on, as that does not flush streams. The fclose wrapper takes no
    // lock, so it can be called here.
    std::fclose(f);
}

// Covers a return from main and exit(); _exit runs no destructors and has its own wrapper.
__attribute__((destructor)) void atEnd() { report(); }

} // namespace

extern "C" {

// The pattern of all the open wrappers: read the clock, make the real call, then let afterOpen
// classify the descriptor and count it.
int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    static auto f = real<int (*)(const char*, int, ...)>("open");
    const long long began = nowNs();
    return afterOpen(f(path, flags, mode), AT_FDCWD, path, began);
}

// A symbol of its own, used by code built for large files, so wrapping open alone would not catch
// it.
int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    static auto f = real<int (*)(const char*, int, ...)>("open64");
    const long long began = nowNs();
    return afterOpen(f(path, flags, mode), AT_FDCWD, path, began);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    static auto f = real<int (*)(int, const char*, int, ...)>("openat");
    const long long began = nowNs();
    // dirfd goes along so that a relative path is resolved against the same folder the kernel
    // used.
    return afterOpen(f(dirfd, path, flags, mode), dirfd, path, began);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int mode = modeOf(flags, args);
    va_end(args);
    static auto f = real<int (*)(int, const char*, int, ...)>("openat64");
    const long long began = nowNs();
    return afterOpen(f(dirfd, path, flags, mode), dirfd, path, began);
}

// glibc's checked form, which fortified builds call when open is given no mode; the two after it
// are its large-file and openat counterparts.
int __open_2(const char* path, int flags)
{
    static auto f = real<int (*)(const char*, int)>("__open_2");
    const long long began = nowNs();
    return afterOpen(f(path, flags), AT_FDCWD, path, began);
}

int __open64_2(const char* path, int flags)
{
    static auto f = real<int (*)(const char*, int)>("__open64_2");
    const long long began = nowNs();
    return afterOpen(f(path, flags), AT_FDCWD, path, began);
}

int __openat_2(int dirfd, const char* path, int flags)
{
    static auto f = real<int (*)(int, const char*, int)>("__openat_2");
    const long long began = nowNs();
    return afterOpen(f(dirfd, path, flags), dirfd, path, began);
}

// libc opens the file inside itself without coming through the open wrapper, so the stream's
// descriptor is entered in the tables here.
FILE* fopen(const char* path, const char* mode)
{
    static auto f = real<FILE* (*)(const char*, const char*)>("fopen");
    const long long began = nowNs();
    FILE* file = f(path, mode);
    if (file)
        afterOpen(fileno(file), AT_FDCWD, path, began);
    return file;
}

FILE* fopen64(const char* path, const char* mode)
{
    static auto f = real<FILE* (*)(const char*, const char*)>("fopen64");
    const long long began = nowNs();
    FILE* file = f(path, mode);
    if (file)
        afterOpen(fileno(file), AT_FDCWD, path, began);
    return file;
}

int close(int fd)
{
    static auto f = real<int (*)(int)>("close");
    // Before the real close: once the number is free another thread may open a file under it, and
    // a later reset would wipe out that file's kind.
    setFd(fd, Kind::None);
    return f(fd);
}

int fclose(FILE* file)
{
    static auto f = real<int (*)(FILE*)>("fclose");
    // The descriptor has to be asked for while the stream is still open.
    if (file)
        setFd(fileno(file), Kind::None);
    return f(file);
}

int dup(int fd)
{
    static auto f = real<int (*)(int)>("dup");
    const int got = f(fd);
    copyFd(fd, got);
    return got;
}

int dup2(int fd, int to)
{
    static auto f = real<int (*)(int, int)>("dup2");
    const int got = f(fd, to);
    // The real call closes what was at to, so its old kind is replaced, by None as well. After a
    // failure to keeps its entry.
    if (got >= 0)
        copyFd(fd, got);
    return got;
}

int fcntl(int fd, int cmd, ...)
{
    va_list args;
    va_start(args, cmd);
    // What the argument is depends on cmd, so it is carried as one pointer-sized word and handed
    // on untouched.
    void* arg = va_arg(args, void*);
    va_end(args);
    static auto f = real<int (*)(int, int, ...)>("fcntl");
    const int got = f(fd, cmd, arg);
    // Only these commands return a new descriptor. For others the result may be flags, which must
    // not be taken for an index.
    if ((cmd == F_DUPFD || cmd == F_DUPFD_CLOEXEC) && got >= 0)
        copyFd(fd, got);
    return got;
}

int fcntl64(int fd, int cmd, ...)
{
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    static auto f = real<int (*)(int, int, ...)>("fcntl64");
    const int got = f(fd, cmd, arg);
    if ((cmd == F_DUPFD || cmd == F_DUPFD_CLOEXEC) && got >= 0)
        copyFd(fd, got);
    return got;
}

ssize_t write(int fd, const void* buf, size_t n)
{
    static auto f = real<ssize_t (*)(int, const void*, size_t)>("write");
    const long long began = nowNs();
    const ssize_t got = f(fd, buf, n);
    // Only the bytes actually written are searched. A trace descriptor is not Save, so noteWrite
    // below then adds nothing.
    if (fdKind(fd) == Kind::Trace && got > 0)
        noteTrace(buf, static_cast<size_t>(got));
    noteWrite(fd, got, began);
    return got;
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at)
{
    static auto f = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const long long began = nowNs();
    const ssize_t got = f(fd, buf, n, at);
    noteWrite(fd, got, began);
    return got;
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at)
{
    static auto f = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const long long began = nowNs();
    const ssize_t got = f(fd, buf, n, at);
    noteWrite(fd, got, began);
    return got;
}

ssize_t writev(int fd, const struct iovec* iov, int count)
{
    static auto f = real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    const long long began = nowNs();
    const ssize_t got = f(fd, iov, count);
    // The result is the total over all the buffers, so iov need not be added up.
    noteWrite(fd, got, began);
    return got;
}

ssize_t pwritev(int fd, const struct iovec* iov, int count, off_t at)
{
    static auto f = real<ssize_t (*)(int, const struct iovec*, int, off_t)>("pwritev");
    const long long began = nowNs();
    const ssize_t got = f(fd, iov, count, at);
    noteWrite(fd, got, began);
    return got;
}

ssize_t read(int fd, void* buf, size_t n)
{
    static auto f = real<ssize_t (*)(int, void*, size_t)>("read");
    const long long began = nowNs();
    const ssize_t got = f(fd, buf, n);
    // A read at the end of the file returns 0 and is not counted.
    noteRead(fd, got, began);
    return got;
}

ssize_t pread(int fd, void* buf, size_t n, off_t at)
{
    static auto f = real<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    const long long began = nowNs();
    const ssize_t got = f(fd, buf, n, at);
    noteRead(fd, got, began);
    return got;
}

ssize_t pread64(int fd, void* buf, size_t n, off64_t at)
{
    static auto f = real<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    const long long began = nowNs();
    const ssize_t got = f(fd, buf, n, at);
    noteRead(fd, got, began);
    return got;
}

int fsync(int fd)
{
    static auto f = real<int (*)(int)>("fsync");
    const long long began = nowNs();
    const int got = f(fd);
    noteSync(fd, began);
    return got;
}

int fdatasync(int fd)
{
    static auto f = real<int (*)(int)>("fdatasync");
    const long long began = nowNs();
    const int got = f(fd);
    noteSync(fd, began);
    return got;
}

int ftruncate(int fd, off_t length)
{
    static auto f = real<int (*)(int, off_t)>("ftruncate");
    const long long began = nowNs();
    const int got = f(fd, length);
    // Judged by the descriptor's kind, and counted whatever the result.
    if (fdKind(fd) == Kind::Save)
        note(began, [](Counts& c) { ++c.truncations; });
    return got;
}

int ftruncate64(int fd, off64_t length)
{
    static auto f = real<int (*)(int, off64_t)>("ftruncate64");
    const long long began = nowNs();
    const int got = f(fd, length);
    if (fdKind(fd) == Kind::Save)
        note(began, [](Counts& c) { ++c.truncations; });
    return got;
}

int rename(const char* from, const char* to)
{
    static auto f = real<int (*)(const char*, const char*)>("rename");
    const long long began = nowNs();
    const int got = f(from, to);
    // Either end may be a save file, so a move into, out of or within the family counts, and
    // counts once.
    if (got == 0 && (kindOf(AT_FDCWD, from) == Kind::Save || kindOf(AT_FDCWD, to) == Kind::Save))
        note(began, [](Counts& c) { ++c.renames; });
    return got;
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    static auto f = real<int (*)(int, const char*, int, const char*)>("renameat");
    const long long began = nowNs();
    const int got = f(fromDir, from, toDir, to);
    if (got == 0 && (kindOf(fromDir, from) == Kind::Save || kindOf(toDir, to) == Kind::Save))
        note(began, [](Counts& c) { ++c.renames; });
    return got;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    static auto f = real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    const long long began = nowNs();
    const int got = f(fromDir, from, toDir, to, flags);
    // An exchange of two files through flags is also one rename.
    if (got == 0 && (kindOf(fromDir, from) == Kind::Save || kindOf(toDir, to) == Kind::Save))
        note(began, [](Counts& c) { ++c.renames; });
    return got;
}

int link(const char* from, const char* to)
{
    static auto f = real<int (*)(const char*, const char*)>("link");
    const long long began = nowNs();
    const int got = f(from, to);
    // The link counts if either name belongs to the family.
    if (got == 0 && (kindOf(AT_FDCWD, from) == Kind::Save || kindOf(AT_FDCWD, to) == Kind::Save))
        note(began, [](Counts& c) { ++c.links; });
    return got;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    static auto f = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    const long long began = nowNs();
    const int got = f(fromDir, from, toDir, to, flags);
    if (got == 0 && (kindOf(fromDir, from) == Kind::Save || kindOf(toDir, to) == Kind::Save))
        note(began, [](Counts& c) { ++c.links; });
    return got;
}

int unlink(const char* path)
{
    static auto f = real<int (*)(const char*)>("unlink");
    const long long began = nowNs();
    const int got = f(path);
    if (got == 0 && kindOf(AT_FDCWD, path) == Kind::Save)
        note(began, [](Counts& c) { ++c.removals; });
    return got;
}

int unlinkat(int dirfd, const char* path, int flags)
{
    static auto f = real<int (*)(int, const char*, int)>("unlinkat");
    const long long began = nowNs();
    const int got = f(dirfd, path, flags);
    if (got == 0 && kindOf(dirfd, path) == Kind::Save)
        note(began, [](Counts& c) { ++c.removals; });
    return got;
}

// libc's remove does its work without coming through the unlink wrapper, so a removal is not
// counted twice.
int remove(const char* path)
{
    static auto f = real<int (*)(const char*)>("remove");
    const long long began = nowNs();
    const int got = f(path);
    if (got == 0 && kindOf(AT_FDCWD, path) == Kind::Save)
        note(began, [](Counts& c) { ++c.removals; });
    return got;
}

// The start of a frame: the game's loop takes the window's events first, polling until none is
// left, once a frame (a fixed-step run draws nothing, so no buffer swap marks its frames).
int SDL_PollEvent(void* event)
{
    static auto f = real<int (*)(void*)>("SDL_PollEvent");
    // True while the event queue is being emptied. With three events waiting the calls return 1,
    // 1, 1, 0: the first begins a frame, the 0 ends the polling, and the next call begins another.
    static bool polling = false;
    if (onFrameThread() && !polling) {
        polling = true;
        // The first frame may come before any call that has classified a path.
        setUp();
        State& s = state();
        std::lock_guard<std::mutex> hold(s.lock);
        // What has been counted up to here is the launch's share.
        if (s.frames.empty()) {
            s.atFirstFrame[0] = s.counts[0];
            s.atFirstFrame[1] = s.counts[1];
        }
        // Totals at the frame's start, in the order of Frame's fields. Only the frame thread's
        // side is kept, so work on other threads does not show in a frame's save_ms.
        s.frames.push_back({nowNs(), s.counts[0].ns, s.counts[0].renames});
    }
    const int got = f(event);
    if (got == 0)
        polling = false;
    return got;
}

void _exit(int status)
{
    // Must come first, since the real _exit ends the process without running atEnd.
    report();
    static auto f = real<void (*)(int)>("_exit");
    f(status);
    __builtin_unreachable();
}

} // extern "C"
