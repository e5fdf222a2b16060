# Every outside library the project links, as imported targets. One place, so that
# each area's CMakeLists only names the targets it uses.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(PNG      REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG     REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(TIFF     REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(WEBP     REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(CURL     REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(OPENSSL  REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(ZLIB     REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(MINIZIP  REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(XXHASH   REQUIRED IMPORTED_TARGET libxxhash)
pkg_check_modules(SDL2     REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EGL      REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES2    REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(OPENAL   REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE  REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(SQLITE3  REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(PLIST    REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(AVFORMAT REQUIRED IMPORTED_TARGET libavformat)
pkg_check_modules(AVCODEC  REQUIRED IMPORTED_TARGET libavcodec)
pkg_check_modules(SWSCALE  REQUIRED IMPORTED_TARGET libswscale)
pkg_check_modules(AVUTIL   REQUIRED IMPORTED_TARGET libavutil)
# cpp-httplib is a compiled library: its pkg-config flags make the header match it.
pkg_check_modules(HTTPLIB  REQUIRED IMPORTED_TARGET cpp-httplib)

find_package(RapidJSON CONFIG REQUIRED)
if(NOT TARGET rapidjson)
  add_library(rapidjson INTERFACE IMPORTED)
  set_target_properties(rapidjson PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${RapidJSON_INCLUDE_DIRS}")
endif()

# uthash is header-only.
find_path(UTHASH_INCLUDE_DIR uthash.h REQUIRED)
add_library(uthash INTERFACE IMPORTED)
set_target_properties(uthash PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${UTHASH_INCLUDE_DIR}")

# The strict UTF-8/UTF-16 routines of LLVM's Support library.
find_package(LLVM 14 CONFIG REQUIRED HINTS /usr/lib/llvm-14/lib/cmake/llvm)
add_library(llvm_support INTERFACE IMPORTED)
set_target_properties(llvm_support PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${LLVM_INCLUDE_DIRS}"
  INTERFACE_LINK_LIBRARIES "LLVMSupport")

find_package(GTest REQUIRED)
