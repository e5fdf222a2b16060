#pragma once
// The engine's version text.

namespace e2d {

// "e2d 3.2".
const char* e2dVersion();

} // namespace e2d
