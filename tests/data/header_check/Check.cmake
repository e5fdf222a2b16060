# Which fixture headers their own source proves whole (cmake -P, ROOT: the project).
cmake_minimum_required(VERSION 3.20)
include(${ROOT}/cmake/HeaderIncludedFirst.cmake)
set(area ${CMAKE_CURRENT_LIST_DIR}/area)
set(cases
  Alone.h TRUE        # own header first, after a comment
  Later.h FALSE       # another include first
  NoSource.h FALSE    # no source of its own
  Defined.h FALSE     # a macro defined before it
  Spaced.h TRUE       # spaces around the directive
  Angled.h FALSE      # an angled include is left to a generated source
  sub/Rooted.h TRUE   # found through the include root
  sub/Same.h FALSE)   # the source includes a same-named header elsewhere
set(failed 0)
list(LENGTH cases n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET cases ${i} header)
  list(GET cases ${j} expected)
  e2d_header_included_first(${area}/${header} proven ${area})
  if(NOT proven STREQUAL expected)
    message("header_check: ${header} proven ${proven}, expected ${expected}")
    math(EXPR failed "${failed} + 1")
  endif()
endforeach()
# The first include of a header, which its own check then compiles alone.
file(REAL_PATH ${area}/Alone.h alone)
set(first_cases
  Leads.h ${alone}     # after the pragma and a comment
  sub/LeadsRooted.h "" # a macro defined before it
  Later.h "")          # no include at all
list(LENGTH first_cases n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET first_cases ${i} header)
  list(GET first_cases ${j} expected)
  e2d_first_include(${area}/${header} first ${area})
  if(NOT first STREQUAL expected)
    message("header_check: ${header} leads with \"${first}\", expected \"${expected}\"")
    math(EXPR failed "${failed} + 1")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "header_check: ${failed} case(s) wrong")
endif()
message("header_check: every case right")
