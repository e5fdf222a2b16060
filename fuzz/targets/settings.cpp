// The game's settings file.
#include "FuzzTarget.h"
#include "data/GameSettings.h"
#include <string>

E2D_FUZZ_TARGET(settings)
{
    GameSettings settings;
    // The length is passed along, so zero bytes inside the input do not cut it short.
    settings.parse(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
