#pragma once
// Reads every description of a folder and writes the whole pack into the output folder.
#include <string>

#include "Manifest.h"

namespace pack {

// The fontconfig pattern of the face captions are drawn with.
extern const char* const kCaptionFont;

// Every "*.json" file of the folder, in name order, into one manifest; false with a
// message when one cannot be read, breaks a rule, or two entries make the same file.
bool loadDescriptions(const std::string& folder, Manifest& manifest, std::string& error);

// The description of a scene as the pack writes it, read from `descriptionsFolder`: with the
// picture it shows in its own place. False, with a message, when it cannot be read or does not
// show the picture it is said to.
bool sceneDescription(const SceneSpec& scene, const std::string& descriptionsFolder, std::string& json);

// Writes every file of the manifest into `outFolder`. Scene descriptions are read from
// `descriptionsFolder`, copies and sealed copies from `assetsFolder`. `fontPattern`
// chooses the label and bitmap-font face.
bool buildPack(const Manifest& manifest, const std::string& descriptionsFolder, const std::string& assetsFolder,
               const std::string& outFolder, const std::string& key, const std::string& fontPattern);

}  // namespace pack
