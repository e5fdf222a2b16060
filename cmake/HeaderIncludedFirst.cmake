# e2d_first_include(FILE OUT ROOT...): sets OUT to the real path of the file that FILE's first
# line of the preprocessor (after a header's "#pragma once") includes in quotes, looked up as
# the compiler does: beside FILE, then in each include root in turn; empty when that line is
# anything else or names no file found. Whatever FILE's compile begins with is compiled with
# nothing before it.
function(e2d_first_include file out)
  set(${out} "" PARENT_SCOPE)
  file(STRINGS ${file} lines REGEX "^[ \t]*#" LIMIT_COUNT 2)
  list(POP_FRONT lines first)
  if(first MATCHES "^[ \t]*#[ \t]*pragma[ \t]+once[ \t]*$")
    list(POP_FRONT lines first)
  endif()
  if(NOT first MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
    return()
  endif()
  set(included ${CMAKE_MATCH_1})
  get_filename_component(dir ${file} DIRECTORY)
  foreach(root ${dir} ${ARGN})
    if(EXISTS ${root}/${included})
      file(REAL_PATH ${root}/${included} found)
      set(${out} ${found} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# e2d_header_included_first(HEADER OUT ROOT...): sets OUT to TRUE when HEADER's own source
# file (Foo.h beside Foo.cpp) includes it before any other line of the preprocessor, so that
# compiling the source proves the header compiles on its own.
function(e2d_header_included_first header out)
  set(${out} FALSE PARENT_SCOPE)
  string(REGEX REPLACE "\\.h$" ".cpp" source ${header})
  if(NOT EXISTS ${source})
    return()
  endif()
  e2d_first_include(${source} found ${ARGN})
  file(REAL_PATH ${header} wanted)
  if(found STREQUAL wanted)
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()
