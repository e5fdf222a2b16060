#pragma once
// The readable description of a scene file (JSON, see README.md) turned into a Document.
#include "SceneWriter.h"

#include <string>

namespace scenewriter {

// False with a message naming the place of the first fault.
bool documentFromJson(const std::string& json, Document& document, std::string& error);

} // namespace scenewriter
