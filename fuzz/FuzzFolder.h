#pragma once
// A folder of the process's own under the temporary folder, with the user's data and caches
// folders pointed into it, for readers that take their bytes from a file: no run reads or
// changes the player's files. Made once per process and removed at its end. It lies in shared
// memory where the system has it: the readers' files are made, synced and deleted at every
// input, which on a disk costs a flush of the disk's cache each time (the save store's inputs
// ran at a tenth of their speed).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace e2dfuzz {

inline const std::string& scratchFolder()
{
    struct Folder {
        std::string path;
        Folder()
        {
            for (const char* base : {"/dev/shm", "/tmp"}) {
                std::string name = std::string(base) + "/e2d-fuzz-XXXXXX";
                if (mkdtemp(&name[0])) {
                    path = name;
                    break;
                }
            }
            setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
            setenv("XDG_CACHE_HOME", (path + "/cache").c_str(), 1);
        }
        ~Folder()
        {
            std::error_code ignored;
            if (!path.empty())
                std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Writes the input to the file, its folders made first; false when it cannot.
inline bool writeInput(const std::string& path, const uint8_t* data, size_t size)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// A file in memory that readers open by its path like any other, rewritten for each input: a
// file on the disk made (or cut short) and written for every input cost more than reading most
// of them. Its path is empty when the system makes no such file.
class MemoryFile {
public:
    MemoryFile()
    {
        _fd = memfd_create("e2d-fuzz-input", 0);
        if (_fd >= 0)
            _path = "/proc/self/fd/" + std::to_string(_fd);
    }
    ~MemoryFile()
    {
        if (_fd >= 0)
            close(_fd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const std::string& path() const { return _path; }

    // Holds exactly the input afterwards; false when it cannot.
    bool write(const uint8_t* data, size_t size)
    {
        if (_fd < 0)
            return false;
        size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(_fd, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        // Cut to length after writing: the pages the input reuses are not given back and made again.
        return ftruncate(_fd, static_cast<off_t>(size)) == 0;
    }

private:
    int _fd = -1;
    std::string _path;
};

} // namespace e2dfuzz
