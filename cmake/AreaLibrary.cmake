# e2d_area_library(NAME DIR [LINKS ...]): a static library of every .cpp/.c below DIR.
# An area with no sources yet is an interface library, so dependants can name it already.
#
# The sanitizer build compiles each library in batches of sources (one translation unit
# reads the headers once for eight sources), which is most of that build's compile time. The
# plain build compiles every source alone: it keeps each source honest about what it includes,
# and the header check relies on that. Names private to a source (anonymous namespaces) must
# therefore be unique within its area.
option(E2D_UNITY "Compile the libraries' sources in batches" ${E2D_SANITIZE})
# The sanitizer build links the libraries as shared objects: its ninety test binaries then each
# link in a moment rather than copying the whole engine and game into themselves.
option(E2D_SHARED_LIBS "Link the libraries as shared objects" ${E2D_SANITIZE})
# The sanitizer build optimises the libraries a little (-O1): unoptimised sanitized code ran the
# tests at half the speed, while compiling the libraries at -O1 costs less than that saves. The
# test sources stay at -O0, where the compile time goes and little of the run time does.
option(E2D_OPTIMISE_LIBS "Compile the libraries at -O1 in a debug build" ${E2D_SANITIZE})

# e2d_optimise_library(NAME...): the same -O1 for a library not made by e2d_area_library (the
# tools' and the test harness's), whose loops over pixels and frames the tests run.
function(e2d_optimise_library)
  if(E2D_OPTIMISE_LIBS)
    foreach(name ${ARGN})
      target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O1>)
    endforeach()
  endif()
endfunction()
function(e2d_area_library name dir)
  cmake_parse_arguments(ARG "" "" "LINKS;INCLUDES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(srcs)
    if(E2D_SHARED_LIBS)
      add_library(${name} SHARED ${srcs})
    else()
      add_library(${name} STATIC ${srcs})
    endif()
    target_include_directories(${name} PUBLIC ${dir} ${ARG_INCLUDES})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    if(E2D_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    e2d_optimise_library(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${dir} ${ARG_INCLUDES})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()
