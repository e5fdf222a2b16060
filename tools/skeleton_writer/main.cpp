// skeleton_writer LIST.json FOLDER: writes the placeholder skeletons, atlases and images the
// list names into FOLDER (created when missing).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "PlaceholderList.h"
#include "PlaceholderWriter.h"

int main(int argc, char** argv) {
    // A wrong call exits with 2, a failure while reading or writing with 1, so a script can tell
    // them apart.
    if (argc != 3) {
        std::fprintf(stderr, "usage: skeleton_writer LIST.json FOLDER\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "skeleton_writer: %s cannot be read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<skelwriter::PlaceholderSkeleton> skeletons;
    std::string error;
    if (!skelwriter::readPlaceholderList(text.str(), &skeletons, &error)) {
        std::fprintf(stderr, "skeleton_writer: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // The result is ignored on purpose of the usual case: mkdir also fails when the folder is
    // already there. Only the last folder of the path is created, so its parents must exist.
    mkdir(argv[2], 0755);
    if (!skelwriter::writePlaceholders(skeletons, argv[2], &error)) {
        std::fprintf(stderr, "skeleton_writer: %s\n", error.c_str());
        return 1;
    }
    // Counted from the list that was read, and printed only once the writing has reported success.
    size_t atlases = 0;
    for (const auto& s : skeletons) atlases += s.atlases.size();
    std::printf("skeleton_writer: %zu skeletons, %zu atlases in %s\n", skeletons.size(), atlases, argv[2]);
    return 0;
}
