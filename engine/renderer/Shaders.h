#pragma once
// GLSL ES sources of the engine's eighteen built-in programs, by program type.
#include <cstddef>

namespace e2d {

struct BuiltinShaderSource {
    const char* key;
    const char* vertex;
    const char* fragment;
};

const size_t kBuiltinShaderCount = 18;

// The source pair of program type 0..17, or null for another type.
const BuiltinShaderSource* builtinShaderSource(int type);

}  // namespace e2d
