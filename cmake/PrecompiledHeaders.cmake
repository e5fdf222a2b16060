# Precompiled headers in clang builds: the standard library and the engine's common headers
# are parsed once for the engine and the game (the sanitizer build), and once with GoogleTest
# for the tests, instead of once per source file, which was most of a source's compile time.
# The plain (gcc) build compiles without them: it keeps every source honest about what it
# includes, and lets the header check take a source's first include as proof.
option(E2D_PCH "Precompiled headers in clang builds" ON)
set(E2D_USE_PCH OFF)
if(E2D_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(E2D_USE_PCH ON)
endif()

set(E2D_PCH_HEADERS
  <algorithm> <cmath> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <set>
  <sstream> <string> <unordered_map> <vector>
  <2d/ActionInstant.h> <2d/ActionInterval.h> <2d/Scene.h> <2d/Sprite.h> <2d/Director.h>
  <2d/EventDispatcher.h> <label/Label.h> <platform/FileUtils.h> <renderer/GLProgram.h>
  <renderer/Renderer.h> <renderer/Texture2D.h> <renderer/TextureCache.h>)

# e2d_use_pch(TARGET [REUSE_FROM DONOR] [HEADERS ...]): TARGET compiles with a PCH of its own
# (HEADERS) or with DONOR's, whose compile flags it must share.
function(e2d_use_pch target)
  cmake_parse_arguments(ARG "" "REUSE_FROM" "HEADERS" ${ARGN})
  if(NOT E2D_USE_PCH)
    return()
  endif()
  if(ARG_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
    # Without the headers' times in it the PCH is the same file in every checkout.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "sh;${PROJECT_SOURCE_DIR}/cmake/PchCompilerCache.sh;${CCACHE_PROGRAM}")
  endif()
endfunction()
