#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace e2dtest {

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "e2d-test-XXXXXX").string();
        char* made = mkdtemp(&tmpl[0]);
        _path = made ? made : "";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return _path; }

    // Writes a file below the folder (making its folders); returns its full path.
    std::string write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path full = std::filesystem::path(_path) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return full.string();
    }
    std::string write(const std::string& relative, const std::vector<unsigned char>& bytes) const {
        return write(relative, std::string(bytes.begin(), bytes.end()));
    }

private:
    std::string _path;
};

}  // namespace e2dtest
