// scene_writer DESCRIPTION.json OUTPUT.sbi: writes the scene file a JSON description gives.
#include "SceneJson.h"
#include "SceneWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Exits with 2 on a wrong argument count, 1 when reading, parsing or writing fails, and 0 on
// success. The output is opened only after the description has parsed, so a faulty description
// leaves an existing output file untouched.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DESCRIPTION.json OUTPUT.sbi\n", argv[0]);
        return 2;
    }
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "scene_writer: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    scenewriter::Document document;
    std::string error;
    if (!scenewriter::documentFromJson(text.str(), document, error)) {
        std::fprintf(stderr, "scene_writer: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!scenewriter::writeFile(argv[2], scenewriter::writeDocument(document))) {
        std::fprintf(stderr, "scene_writer: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
