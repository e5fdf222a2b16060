# Every header of the engine, the game, the realtime client and the online handler must
# compile on its own. A header whose own source file (Foo.h beside Foo.cpp) includes it
# before any other line of the preprocessor is proven so by compiling that source, unless
# the sources are compiled in batches; every other header gets a generated source file that
# includes it and nothing else, built with the include paths and definitions of the library
# it belongs to. Object libraries (one per area) in the plain build only: the sanitizer build
# would compile the same text again. `header_check` builds just them.
option(E2D_HEADER_CHECK "Compile every header alone" ON)

include(HeaderIncludedFirst)

set(E2D_HEADER_CHECK_ACTIVE OFF)
if(E2D_HEADER_CHECK AND NOT E2D_SANITIZE)
  set(E2D_HEADER_CHECK_ACTIVE ON)
endif()

function(e2d_header_check)
  if(NOT E2D_HEADER_CHECK_ACTIVE)
    return()
  endif()
  set(areas engine e2d Classes game_core realtime relay online online)
  set(libs "")
  list(LENGTH areas n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET areas ${i} dir)
    list(GET areas ${j} lib)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    # The realtime client is included as "realtime/...", from above its own folder.
    set(roots ${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_SOURCE_DIR})
    # A header that another header of its library includes first is compiled alone by that
    # header's check (or by whatever proves that header in turn), so it needs none of its own.
    set(real "")
    foreach(h ${headers})
      file(REAL_PATH ${h} r)
      list(APPEND real ${r})
    endforeach()
    set(led "")
    foreach(h ${headers})
      e2d_first_include(${h} first ${roots})
      if(first IN_LIST real)
        list(FIND real ${first} i)
        list(GET headers ${i} first)
        if(NOT first STREQUAL h)
          list(APPEND led ${first})
          set(leader_of_${first} ${h})
        endif()
      endif()
    endforeach()
    foreach(h ${headers})
      # In a batched build a source follows others in its batch and proves nothing of its header.
      if(NOT E2D_UNITY)
        e2d_header_included_first(${h} proven ${roots})
        if(proven)
          continue()
        endif()
      endif()
      if(h IN_LIST led)
        # Up the chain of first includes to a header that is checked; a chain that comes back
        # to where it began proves nothing.
        set(at ${leader_of_${h}})
        set(seen ${h})
        while(at IN_LIST led AND NOT at IN_LIST seen)
          list(APPEND seen ${at})
          set(at ${leader_of_${at}})
        endwhile()
        if(NOT at IN_LIST seen)
          continue()
        endif()
      endif()
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${h})
      string(MAKE_C_IDENTIFIER ${rel} id)
      set(src ${CMAKE_BINARY_DIR}/header_check/${id}.cpp)
      # Written only when the text changes, so a new configure rebuilds nothing.
      file(CONFIGURE OUTPUT ${src} CONTENT "#include \"${h}\"\n" @ONLY)
      list(APPEND per_lib_${lib} ${src})
    endforeach()
    if(per_lib_${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  # Per area, so each header sees exactly its own library's paths and nothing more.
  add_custom_target(header_check)
  foreach(lib ${libs})
    add_library(header_check_${lib} OBJECT ${per_lib_${lib}})
    target_link_libraries(header_check_${lib} PRIVATE ${lib})
    add_dependencies(header_check header_check_${lib})
  endforeach()
endfunction()

e2d_header_check()
