#pragma once
// A folder of the process's own under the temporary folder, with the user's data and caches
// folders pointed into it, for readers that take their bytes from a file: no run reads or
// changes the player's files. Made once per process and removed at its end. It lies in shared
// memory where the system has it: the readers' files are made, synced and deleted at every
// input, which on a disk costs a flush of the disk's cache each time (the save store's inputs
// ran at a tenth of their speed).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

} // namespace e2dfuzz
