// make_resource_pack: writes the game's placeholder resources from their descriptions.
//   make_resource_pack --descriptions DIR --assets DIR --out DIR [--stamp FILE] [--font PATTERN]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "Pack.h"

#ifndef E2D_RESOURCE_KEY
#error "E2D_RESOURCE_KEY (the resource key setting of the build) must be defined"
#endif

// Exits with 2 for a wrong command line, 1 when loading or building fails, and 0 on success.
int main(int argc, char** argv)
{
    std::string descriptions, assets, out, stamp, font = "sans-serif";
    // Options are read as flag and value pairs, and a repeated flag keeps its last value. A flag
    // left without a value is not reached by this loop; it makes argc even, which the check below
    // turns into the usage message.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--descriptions") descriptions = value;
        else if (flag == "--assets") assets = value;
        else if (flag == "--out") out = value;
        else if (flag == "--stamp") stamp = value;
        else if (flag == "--font") font = value;
        else {
            std::fprintf(stderr, "make_resource_pack: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    if (descriptions.empty() || assets.empty() || out.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "usage: make_resource_pack --descriptions DIR --assets DIR --out DIR [--stamp FILE] [--font PATTERN]\n");
        return 2;
    }
    pack::Manifest manifest;
    std::string error;
    if (!pack::loadDescriptions(descriptions, manifest, error)) {
        std::fprintf(stderr, "make_resource_pack: %s\n", error.c_str());
        return 1;
    }
    if (!pack::buildPack(manifest, descriptions, assets, out, E2D_RESOURCE_KEY, font)) return 1;
    // Reached only after the whole pack was built, so a failed run leaves an earlier stamp
    // untouched. It holds the number of output names.
    if (!stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << manifest.outputNames().size() << " files\n";
    }
    return 0;
}
